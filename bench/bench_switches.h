// The switches the benchmarks give the game, taken from the switch table
// (game/switches.h): the Options window's design values, with the changes
// each benchmark names by the switch's GameState field.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "game/switches.h"
#include "testkit/settings_writer.h"

namespace murkfall::bench {

using testkit::SwitchValues;
using SwitchChange = std::pair<SwitchField, std::int16_t>;

// `values` (record order) with `changes` made.
inline SwitchValues changedSwitches(SwitchValues values, std::initializer_list<SwitchChange> changes) {
  for (const auto& [member, value] : changes) {
    for (const SwitchRow& row : kSwitches) {
      if (row.member == member) values[recordSlot(row.record)] = value;
    }
  }
  return values;
}

// The design values, in record order, with `changes` made.
inline SwitchValues designSwitchesWith(std::initializer_list<SwitchChange> changes) {
  SwitchValues values{};
  for (const SwitchRow& row : kSwitches) values[recordSlot(row.record)] = row.designValue;
  return changedSwitches(values, changes);
}

// What the window benchmarks play with: the bomb clock off, so that a long
// run of moves never ends the game, the start fixed in room 3, and the
// graphical tracker as asked.
inline SwitchValues windowSwitches(bool tracker = true) {
  return designSwitchesWith({{&GameState::UseTimer, 0},
                             {&GameState::UseRandomPosition, 0},
                             {&GameState::UseGraphicalTracker, tracker ? 1 : 0}});
}

}  // namespace murkfall::bench
