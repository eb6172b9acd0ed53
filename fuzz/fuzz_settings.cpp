// fuzz_settings: any bytes as the settings file. Loading reads exactly the
// twelve switches the bytes hold; saving changes only the 24 bytes that
// hold them, never shortens the file, and loads back as saved; the Options
// window, opened and confirmed, writes back what it loaded.
//
// Input: byte 0 chooses the values to save; the rest is the file.
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/scratch_directory.h"
#include "game/game.h"
#include "testkit/picks.h"

namespace murkfall::fuzz {
namespace {

constexpr std::size_t kOwnedEnd = (kSwitchCount - 1) * kRecordLength + 2;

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
  const std::string original(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::ofstream(kSettingsFileName, std::ios::binary | std::ios::trunc) << original;

  const SettingsFile file;
  StoredSwitches loaded;
  if (file.load(loaded)) violated("a regular, readable file did not load");
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    std::int16_t value = 0;
    const bool present = recordAt(original, r, value);
    if (loaded.present[r] != present || loaded.values[r] != value) violated("a switch loaded other than stored");
  }
  if (fileBytes() != original) violated("loading changed the file");

  std::array<std::int16_t, kSwitchCount> values{};
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    values[r] = static_cast<std::int16_t>(loaded.values[r] * (choice | 1) + static_cast<int>(r) * (choice >> 4));
  }
  if (file.save(values)) violated("a regular, writable file did not save");
  const std::string saved = fileBytes();
  if (saved.size() < original.size()) violated("saving shortened the file");
  if (saved.size() != std::max(original.size(), kOwnedEnd)) violated("saving wrote past the twelfth switch");
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (owned(i)) continue;
    const char expected = i < original.size() ? original[i] : '\0';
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
