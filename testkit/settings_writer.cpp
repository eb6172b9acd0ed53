/*
 * Builds the bytes of settings files and journals in memory, with writeFile as the one step that
 * touches the disk. switchBytes lays out whole records, and switchBytesOf picks the switch bytes
 * back out of them, in the form journalBytes takes as its second argument.
 */
#include "testkit/settings_writer.h"

#include <fstream>

namespace murkfall::testkit {

namespace {

constexpr std::size_t kRecord = 128;

// CRC-32 as zlib and PNG have it (reflected, polynomial 0xEDB88320).
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
    // upset the upper bits of crc.
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

void appendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
}

}  // namespace

bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  // close has flushed by now, so a failed open, write or flush reads as false here.
  return static_cast<bool>(out);
}

std::string switchBytes(const SwitchValues& values, char filler) {
  std::string bytes(values.size() * kRecord, filler);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(values[i]);
    bytes[i * kRecord] = static_cast<char>(v & 0xFF);
    bytes[i * kRecord + 1] = static_cast<char>(v >> 8);
  }
  return bytes;
}

bool writeSwitches(const std::filesystem::path& file, const SwitchValues& values, char filler) {
  return writeFile(file, switchBytes(values, filler));
}

std::string journalBytes(std::uint64_t length, const std::string& switches) {
  std::string out = "murkfall-save-1\n";
  appendLittleEndian(out, length, 8);
  out += switches;
  appendLittleEndian(out, crc32(out), 4);
  return out;
}

std::string switchBytesOf(const std::string& file) {
  std::string out(24, '\0');
  for (std::size_t i = 0; i < 24; ++i) {
    // For i = 5 this is 2 * 128 + 1 = 257, the high byte of switch 2.
    const std::size_t at = i / 2 * kRecord + i % 2;
    if (at < file.size()) out[i] = file[at];
  }
  return out;
}

}  // namespace murkfall::testkit
