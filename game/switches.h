// The twelve switches: one table ties together the settings-file record,
// the GameState variable, the Options window's check box and everything
// the Options window needs to draw that box.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/game_state.h"

namespace murkfall {

inline constexpr int kSwitchCount = 12;

enum class BoxArray : std::uint8_t { chkS, chkA };

struct SwitchRow {
  int record;  // 1 to 12: the record in murkfall.nfo
  std::string_view name;
  std::int16_t GameState::*member;
  BoxArray box;
  int index;  // the check box's index within its array
  std::string_view boxName;
  std::string_view caption;  // '&' marks the access key
  int tab;                   // 0 Standard Features, 1 Experimental Features
  int left, top, width, height;  // twips, from the tab control's corner
  std::int16_t designValue;
  bool enabled;
};

// In record order: kSwitches[r - 1] is record r.
inline constexpr std::array<SwitchRow, kSwitchCount> kSwitches{{
    {1, "UseTimer", &GameState::UseTimer, BoxArray::chkS, 0, "chkS(0)", "Use &Timer", 0, 600, 720, 1455, 255, 1, true},
    {2, "UseRandomPosition", &GameState::UseRandomPosition, BoxArray::chkS, 1, "chkS(1)", "Use &RandomPosition", 0, 600, 1080, 1935, 255, 1, true},
    {3, "UseGrammarConverter", &GameState::UseGrammarConverter, BoxArray::chkS, 2, "chkS(2)", "Use &Grammar Converter", 0, 600, 1440, 2175, 255, 1, true},
    {4, "ActivateTimer", &GameState::ActivateTimer, BoxArray::chkS, 3, "chkS(3)", "Activate &Timer", 0, 3120, 720, 1455, 255, 1, true},
    {5, "UseLosingComments", &GameState::UseLosingComments, BoxArray::chkS, 4, "chkS(4)", "Use Losing Comments", 0, 3120, 1080, 1935, 255, 1, true},
    {6, "UseGraphicalTracker", &GameState::UseGraphicalTracker, BoxArray::chkS, 5, "chkS(5)", "Use Graphical Tracker", 0, 3120, 1440, 1815, 375, 1, true},
    {7, "ActivateCompanion", &GameState::ActivateCompanion, BoxArray::chkA, 0, "chkA(0)", "Activate the &Companion", 1, 480, 480, 1455, 375, 0, true},
    {8, "ActivateTracking", &GameState::ActivateTracking, BoxArray::chkA, 1, "chkA(1)", "Activate &Tracking (for companion)", 1, 480, 960, 1815, 375, 1, false},
    {9, "ActivateExitFinder", &GameState::ActivateExitFinder, BoxArray::chkA, 2, "chkA(2)", "Activate Exit Finder", 1, 2760, 1440, 1695, 375, 0, false},
    {10, "ActivateSimpleRoomActs", &GameState::ActivateSimpleRoomActs, BoxArray::chkA, 3, "chkA(3)", "Activate Simple Room Acts", 1, 2760, 480, 1455, 375, 0, false},
    {11, "ActivateAdvancedRoomActs", &GameState::ActivateAdvancedRoomActs, BoxArray::chkA, 4, "chkA(4)", "Activate Advanced  Room Acts", 1, 2760, 960, 1815, 375, 0, false},
    {12, "ExitRoom", &GameState::ExitRoom, BoxArray::chkA, 5, "chkA(5)", "Randomize Available Room Exits", 1, 480, 1440, 1935, 375, 0, true},
}};

// The order in which GameState declares the switches, as records.
inline constexpr std::array<int, kSwitchCount> kDeclaredSwitchOrder{1, 4, 2, 5, 3, 6, 7, 8, 9, 12, 10, 11};

constexpr bool recordsFollowBoxes() {
  for (int r = 1; r <= kSwitchCount; ++r) {
    const SwitchRow& row = kSwitches[static_cast<std::size_t>(r - 1)];
    const int expected = row.box == BoxArray::chkS ? row.index + 1 : row.index + 7;
    if (row.record != r || expected != r || row.tab != (row.box == BoxArray::chkS ? 0 : 1)) return false;
  }
  return true;
}
static_assert(recordsFollowBoxes(), "chkS(i) feeds record i + 1 and chkA(i) record i + 7");

}  // namespace murkfall
