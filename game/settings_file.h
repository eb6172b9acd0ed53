// The settings file: twelve records of 128 bytes, record n holding switch n
// as a little-endian signed 16-bit number in its first two bytes. Only those
// 24 bytes belong to the program; every other byte of the file is left as
// it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/file_calls.h"
#include "game/switches.h"

namespace murkfall {

inline constexpr int kRecordLength = 128;
inline constexpr const char* kSettingsFileName = "murkfall.nfo";

// Record r's switch is values[r - 1]; a switch whose two bytes the file
// does not hold reads as 0 and is marked absent.
struct StoredSwitches {
  std::array<std::int16_t, kSwitchCount> values{};
  std::array<bool, kSwitchCount> present{};
  // What the player is told of a load that went through: that the last
  // save had been cut short and was undone.
  std::optional<std::string> notice;
};

class SettingsFile {
 public:
  explicit SettingsFile(std::string path = kSettingsFileName, FileCalls& calls = systemFileCalls())
      : m_path(std::move(path)), m_calls(&calls) {}

  const std::string& path() const { return m_path; }

  // Reads the twelve switches, creating an empty file when there is none.
  // A file that may be read but not written is read all the same. Anything
  // but a regular file (a directory, a named pipe, a device, a link to
  // nowhere) is refused without being opened and without blocking. A save
  // found cut short (its journal beside the file) is undone first, and
  // `out.notice` says so; the switches are then those from before it, even
  // where the file cannot be mended. On failure returns a message for the
  // player and leaves `out` untouched.
  std::optional<std::string> load(StoredSwitches& out) const;

  // Writes the twelve switches in record order, each into its own two
  // bytes and nothing else, after lengthening a shorter file with zeros to
  // the end of the last switch; never shortens it. A save is all or
  // nothing, and lasting once it returns: the switches' old bytes and the
  // old length are first kept in a journal beside the file
  // ("NAME-journal"), so the file must be readable and its folder
  // writable. On failure returns a message for the player; the file then
  // has its old length and bytes again. A link to a file is read and
  // written through, wherever the file lies; the journal lies beside the
  // file itself.
  std::optional<std::string> save(const std::array<std::int16_t, kSwitchCount>& values) const;

  // Reads without creating anything (for inspection). Empty when the file
  // is absent; `readable` false when it exists but cannot be read.
  struct Inspection {
    bool exists = false;
    bool readable = false;
    std::uint64_t size = 0;
    StoredSwitches switches;
  };
  Inspection inspect() const;

 private:
  std::string m_path;
  FileCalls* m_calls;
};

}  // namespace murkfall
