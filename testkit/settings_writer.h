// Writing a settings file for set-up, byte by byte, without the program's
// own code: twelve records of 128 bytes, record r holding switch r as a
// little-endian signed 16-bit number in its first two bytes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace murkfall::testkit {

using SwitchValues = std::array<std::int16_t, 12>;  // record order

// Writes `bytes` as the whole of `file`; false when it could not.
bool writeFile(const std::filesystem::path& file, const std::string& bytes);

// The twelve records holding `values`, every other byte `filler`.
std::string switchBytes(const SwitchValues& values, char filler = '\0');

// Writes a settings file of twelve whole records holding `values`, every
// other byte `filler`; false when it could not.
bool writeSwitches(const std::filesystem::path& file, const SwitchValues& values, char filler = '\0');

// The journal a save keeps beside the settings file until it is complete
// ("murkfall.nfo-journal"), and so what a save cut short leaves there: the
// 16 bytes "murkfall-save-1\n", the file's length before the save (8 bytes,
// little-endian), the 24 bytes its twelve switches had (zeros past that
// length), and the CRC-32 of those 48 bytes (4 bytes, little-endian).
std::string journalBytes(std::uint64_t length, const std::string& switches);

// The 24 switch bytes of `file` as `journalBytes` takes them: zeros where
// the file holds none.
std::string switchBytesOf(const std::string& file);

}  // namespace murkfall::testkit
