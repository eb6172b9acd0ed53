/*
 * Builds the bytes of a settings file in memory, then writes them in one go over whatever the file
 * held.
 */
#include "testkit/settings_writer.h"

#include <fstream>

namespace murkfall::testkit {

namespace {

constexpr std::size_t kRecord = 128;

}  // namespace

bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes, so a failure at the last write also shows in the result.
  out.close();
  return static_cast<bool>(out);
}

std::string switchBytes(const SwitchValues& values, char filler) {
  std::string bytes(values.size() * kRecord, filler);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Unsigned, so -2 becomes 0xFFFE and is stored as FE, then FF.
    const auto v = static_cast<std::uint16_t>(values[i]);
    bytes[i * kRecord] = static_cast<char>(v & 0xFF);
    bytes[i * kRecord + 1] = static_cast<char>(v >> 8);
  }
  return bytes;
}

bool writeSwitches(const std::filesystem::path& file, const SwitchValues& values, char filler) {
  return writeFile(file, switchBytes(values, filler));
}

}  // namespace murkfall::testkit
