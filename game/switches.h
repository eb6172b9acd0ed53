// The twelve switches: one table ties together the settings-file record,
// the GameState variable, the Options window's check box and everything
// the Options window needs to draw that box.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/game_state.h"

namespace murkfall {

inline constexpr int kSwitchCount = 12;

enum class BoxArray : std::uint8_t { chkS, chkA };

struct BoxPlace {
  int left, top, width, height;  // twips, from the tab control's top-left corner
};

// A switch's field in GameState.
using SwitchField = std::int16_t GameState::*;

struct SwitchRow {
  int record;  // 1 to 12: the record in murkfall.nfo
  std::string_view name;
  SwitchField member;
  BoxArray box;
  int index;  // the check box's index within its array
  std::string_view boxName;
  std::string_view caption;  // '&' marks the access key
  int tab;                   // 0 Standard Features, 1 Experimental Features
  BoxPlace place;
  std::int16_t designValue;  // the box's design value; the window always shows the loaded switch
  bool enabled;
};

// Switch arrays are kept in record order: slot r - 1 holds record r.
constexpr std::size_t recordSlot(int record) {
  return static_cast<std::size_t>(record - 1);
}

namespace switch_rows {

using enum BoxArray;
constexpr int kStandard = 0, kExperimental = 1;

// clang-format off
inline constexpr std::array<SwitchRow, kSwitchCount> kSwitches{{
  {.record = 1,  .name = "UseTimer",                 .member = &GameState::UseTimer,                 .box = chkS, .index = 0, .boxName = "chkS(0)", .caption = "Use &Timer",                         .tab = kStandard,     .place = {600, 720, 1455, 255},   .designValue = 1, .enabled = true},
  {.record = 2,  .name = "UseRandomPosition",        .member = &GameState::UseRandomPosition,        .box = chkS, .index = 1, .boxName = "chkS(1)", .caption = "Use &RandomPosition",                .tab = kStandard,     .place = {600, 1080, 1935, 255},  .designValue = 1, .enabled = true},
  {.record = 3,  .name = "UseGrammarConverter",      .member = &GameState::UseGrammarConverter,      .box = chkS, .index = 2, .boxName = "chkS(2)", .caption = "Use &Grammar Converter",             .tab = kStandard,     .place = {600, 1440, 2175, 255},  .designValue = 1, .enabled = true},
  {.record = 4,  .name = "ActivateTimer",            .member = &GameState::ActivateTimer,            .box = chkS, .index = 3, .boxName = "chkS(3)", .caption = "Activate &Timer",                    .tab = kStandard,     .place = {3120, 720, 1455, 255},  .designValue = 1, .enabled = true},
  {.record = 5,  .name = "UseLosingComments",        .member = &GameState::UseLosingComments,        .box = chkS, .index = 4, .boxName = "chkS(4)", .caption = "Use Losing Comments",                .tab = kStandard,     .place = {3120, 1080, 1935, 255}, .designValue = 1, .enabled = true},
  {.record = 6,  .name = "UseGraphicalTracker",      .member = &GameState::UseGraphicalTracker,      .box = chkS, .index = 5, .boxName = "chkS(5)", .caption = "Use Graphical Tracker",              .tab = kStandard,     .place = {3120, 1440, 1815, 375}, .designValue = 1, .enabled = true},
  {.record = 7,  .name = "ActivateCompanion",        .member = &GameState::ActivateCompanion,        .box = chkA, .index = 0, .boxName = "chkA(0)", .caption = "Activate the &Companion",            .tab = kExperimental, .place = {480, 480, 1455, 375},   .designValue = 0, .enabled = true},
  {.record = 8,  .name = "ActivateTracking",         .member = &GameState::ActivateTracking,         .box = chkA, .index = 1, .boxName = "chkA(1)", .caption = "Activate &Tracking (for companion)", .tab = kExperimental, .place = {480, 960, 1815, 375},   .designValue = 1, .enabled = false},
  {.record = 9,  .name = "ActivateExitFinder",       .member = &GameState::ActivateExitFinder,       .box = chkA, .index = 2, .boxName = "chkA(2)", .caption = "Activate Exit Finder",               .tab = kExperimental, .place = {2760, 1440, 1695, 375}, .designValue = 0, .enabled = false},
  {.record = 10, .name = "ActivateSimpleRoomActs",   .member = &GameState::ActivateSimpleRoomActs,   .box = chkA, .index = 3, .boxName = "chkA(3)", .caption = "Activate Simple Room Acts",          .tab = kExperimental, .place = {2760, 480, 1455, 375},  .designValue = 0, .enabled = false},
  {.record = 11, .name = "ActivateAdvancedRoomActs", .member = &GameState::ActivateAdvancedRoomActs, .box = chkA, .index = 4, .boxName = "chkA(4)", .caption = "Activate Advanced  Room Acts",       .tab = kExperimental, .place = {2760, 960, 1815, 375},  .designValue = 0, .enabled = false},
  {.record = 12, .name = "ExitRoom",                 .member = &GameState::ExitRoom,                 .box = chkA, .index = 5, .boxName = "chkA(5)", .caption = "Randomize Available Room Exits",     .tab = kExperimental, .place = {480, 1440, 1935, 375},  .designValue = 0, .enabled = true},
}};
// clang-format on

}  // namespace switch_rows

using switch_rows::kSwitches;

constexpr const SwitchRow& switchOfRecord(int record) {
  return kSwitches[recordSlot(record)];
}  // record 1 to 12

constexpr bool recordsFollowBoxes() {
  for (int r = 1; r <= kSwitchCount; ++r) {
    const SwitchRow& row = kSwitches[recordSlot(r)];
    const int expected = row.box == BoxArray::chkS ? row.index + 1 : row.index + 7;
    if (row.record != r || expected != r || row.tab != (row.box == BoxArray::chkS ? 0 : 1)) return false;
  }
  return true;
}
static_assert(recordsFollowBoxes(), "chkS(i) feeds record i + 1 and chkA(i) record i + 7");

// The switches in the order GameState declares them (the replay tool
// writes them in that order). C++ cannot list a struct's members, but
// non-static members of one access level lie at rising addresses in the
// order they are declared, so sorting the table by where each member lies
// in a GameState gives that order, and a switch moved in GameState moves
// here with no second list to keep in step.
inline std::array<const SwitchRow*, kSwitchCount> switchesInDeclaredOrder() {
  static const GameState probe{};
  std::array<const SwitchRow*, kSwitchCount> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = &kSwitches[i];
  std::sort(rows.begin(), rows.end(), [](const SwitchRow* a, const SwitchRow* b) {
    return std::less<>()(&(probe.*a->member), &(probe.*b->member));
  });
  return rows;
}

}  // namespace murkfall
