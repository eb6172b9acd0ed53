// fuzz_settings: any bytes as the settings file, with or without a journal
// beside it as a save cut short leaves one. Loading reads exactly the
// twelve switches the bytes hold, or, after a save cut short, those the
// journal kept, puts them back and removes the journal; saving changes
// only the 24 bytes that hold them, never shortens the file, leaves no
// journal and loads back as saved; the Options window, opened and
// confirmed, writes back what it loaded.
//
// Input: byte 0 chooses the values to save; byte 1 what lies beside the
// file: nothing (0), a complete journal (1) of the old length in the next
// 8 bytes and the old switches' bytes in the next 24, or (2) as many raw
// bytes as the next byte says; the rest is the file.
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/scratch_directory.h"
#include "game/game.h"
#include "testkit/picks.h"
#include "testkit/settings_writer.h"

namespace murkfall::fuzz {
namespace {

constexpr std::size_t kOwnedEnd = (kSwitchCount - 1) * kRecordLength + 2;
constexpr const char* kJournalName = "murkfall.nfo-journal";

bool owned(std::size_t offset) {
  return offset < kOwnedEnd && offset % kRecordLength < 2;
}

std::string fileBytes() {
  std::ifstream in(kSettingsFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Record r + 1 as the bytes hold it, decoded here independently.
bool recordAt(const std::string& bytes, std::size_t r, std::int16_t& value) {
  const std::size_t at = r * kRecordLength;
  if (at + 2 > bytes.size()) return false;
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
  return true;
}

bool exists(const char* name) {
  return std::ifstream(name).good();
}

// A journal as the input asks for it: its bytes, and whether a load must
// take it as complete, with the old length and switch bytes it holds.
struct Beside {
  bool present = false;
  bool complete = false;
  std::uint64_t length = 0;
  std::string switches;
  std::string bytes;
};

Beside besideFrom(const std::uint8_t*& data, std::size_t& size) {
  Beside b;
  if (size == 0) return b;
  const std::uint8_t kind = *data++ % 3;
  --size;
  if (kind == 1 && size >= 32) {
    for (int i = 0; i < 8; ++i) b.length |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    b.switches.assign(reinterpret_cast<const char*>(data) + 8, 24);
    data += 32;
    size -= 32;
    b.bytes = testkit::journalBytes(b.length, b.switches);
    b.present = b.complete = true;
  } else if (kind == 2 && size >= 1) {
    const std::size_t count = std::min<std::size_t>(*data, size - 1);
    b.bytes.assign(reinterpret_cast<const char*>(data) + 1, count);
    data += 1 + count;
    size -= 1 + count;
    b.present = true;
    // Complete only when it is byte for byte what a save writes.
    if (count == 52) {
      std::uint64_t length = 0;
      for (int i = 0; i < 8; ++i)
        length |= static_cast<std::uint64_t>(static_cast<unsigned char>(b.bytes[16 + i])) << (8 * i);
      b.complete = testkit::journalBytes(length, b.bytes.substr(24, 24)) == b.bytes;
      b.length = length;
      b.switches = b.bytes.substr(24, 24);
    }
  }
  return b;
}

// The file once a complete journal's bytes went back: the old switch bytes
// the old length held, and the old length where the save had lengthened
// the file (or, when it has since grown past the switches, zeros in the
// switches the old file did not hold).
std::string mended(std::string file, const Beside& j) {
  const std::size_t before = file.size();
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    const std::size_t at = r * kRecordLength;
    for (std::size_t b = 0; b < 2 && at + b < j.length; ++b) {
      if (file.size() <= at + b) file.resize(at + b + 1, '\0');
      file[at + b] = j.switches[2 * r + b];
    }
  }
  if (j.length < kOwnedEnd && before > j.length) {
    if (before <= kOwnedEnd) {
      file.resize(j.length);
    } else {
      for (std::size_t r = 0; r < kSwitchCount; ++r) {
        const std::size_t at = r * kRecordLength;
        if (at + 2 <= j.length) continue;
        file[at] = file[at + 1] = '\0';
      }
    }
  }
  return file;
}

}  // namespace
}  // namespace murkfall::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  murkfall::fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace murkfall;
  using namespace murkfall::fuzz;
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  ++data;
  --size;
  const Beside beside = besideFrom(data, size);
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::ofstream(kSettingsFileName, std::ios::binary | std::ios::trunc) << original;
  std::remove(kJournalName);
  if (beside.present) std::ofstream(kJournalName, std::ios::binary | std::ios::trunc) << beside.bytes;

  const SettingsFile file;
  StoredSwitches loaded;
  if (file.load(loaded)) violated("a regular, readable file did not load");
  if (loaded.notice.has_value() != beside.present) violated("the player was not told of a save cut short, or wrongly");
  if (exists(kJournalName)) violated("loading left the journal");
  const std::string held = beside.complete ? mended(original, beside) : original;
  if (fileBytes() != held) violated("loading did not leave the file as it held, or as the journal put back");
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    std::int16_t value = 0;
    const bool present = beside.complete ? (r * kRecordLength + 2 <= beside.length) : recordAt(original, r, value);
    if (beside.complete && present) {
      value = static_cast<std::int16_t>(
          static_cast<std::uint16_t>(static_cast<unsigned char>(beside.switches[2 * r]) |
                                     static_cast<unsigned char>(beside.switches[2 * r + 1]) << 8));
    }
    if (loaded.present[r] != present || loaded.values[r] != (present ? value : 0))
      violated("a switch loaded other than stored");
  }

  std::array<std::int16_t, kSwitchCount> values{};
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    values[r] = static_cast<std::int16_t>(loaded.values[r] * (choice | 1) + static_cast<int>(r) * (choice >> 4));
  }
  if (file.save(values)) violated("a regular, writable file did not save");
  const std::string saved = fileBytes();
  if (exists(kJournalName)) violated("saving left its journal");
  if (saved.size() < held.size()) violated("saving shortened the file");
  if (saved.size() != std::max(held.size(), kOwnedEnd)) violated("saving wrote past the twelfth switch");
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (owned(i)) continue;
    const char expected = i < held.size() ? held[i] : '\0';
    if (saved[i] != expected) violated("saving changed a byte the program does not own");
  }
  StoredSwitches reloaded;
  if (file.load(reloaded)) violated("the saved file did not load");
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    std::int16_t value = 0;
    if (!recordAt(saved, r, value) || value != values[r]) violated("a saved switch is not in its bytes");
    if (!reloaded.present[r] || reloaded.values[r] != values[r]) violated("a saved switch loaded back otherwise");
  }

  // Through the game: the Options window loads every switch into its box,
  // odd values included, and OK writes the same bytes back.
  testkit::FirstPicks picks;
  Game game(picks);
  if (!game.mnuOptions_Click().messages.empty()) violated("the Options window could not load a good file");
  if (game.optionsWindow().boxes != values) violated("the Options window's boxes differ from the file");
  if (!game.frmFeatures_cmdOK_Click().messages.empty()) violated("the Options window's OK could not save");
  if (fileBytes() != saved) violated("the Options window's OK changed the file without a change of box");
  return 0;
}
