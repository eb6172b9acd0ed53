// The settings file's bytes as the tests see them, decoded here on their
// own rather than through the program's code.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "testkit/settings_writer.h"

namespace murkfall::testing {

inline constexpr std::size_t kOwnedEnd = 11 * 128 + 2;  // one past record 12's switch

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testkit::writeFile;

// `size` bytes that differ from run to run of the seed only.
inline std::string noise(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(generator() & 0xFF);
  return out;
}

// Whether the byte at `offset` is one of the twelve switches' 24.
inline bool isOwned(std::size_t offset) {
  return offset < kOwnedEnd && offset % 128 < 2;
}

// The switch of record r as the bytes say.
inline std::optional<std::int16_t> recordIn(const std::string& bytes, int record) {
  const std::size_t at = static_cast<std::size_t>(record - 1) * 128;
  if (at + 2 > bytes.size()) return std::nullopt;
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

// Every switch in `bytes` holds its value in `values` (record order).
inline ::testing::AssertionResult holdsSwitches(const std::string& bytes, const std::array<std::int16_t, 12>& values) {
  for (int record = 1; record <= 12; ++record) {
    const std::optional<std::int16_t> held = recordIn(bytes, record);
    const std::int16_t wanted = values[static_cast<std::size_t>(record - 1)];
    if (held != wanted) {
      return ::testing::AssertionFailure()
             << "record " << record << " holds " << (held ? std::to_string(*held) : std::string("nothing")) << ", not "
             << wanted;
    }
  }
  return ::testing::AssertionSuccess();
}

// Every byte of `after` that is not a switch's is as in `before`, or a zero
// past the end `before` had.
inline ::testing::AssertionResult keepsOtherBytes(const std::string& before, const std::string& after) {
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (isOwned(at)) continue;
    const char was = at < before.size() ? before[at] : '\0';
    if (after[at] != was) {
      return ::testing::AssertionFailure() << "byte " << at << " of " << after.size() << " changed";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace murkfall::testing
