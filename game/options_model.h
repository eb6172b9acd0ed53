// A plain model of the Options window (frmFeatures): whether it exists and
// is shown, its selected tab and the values its twelve check boxes hold.
#pragma once

#include <array>
#include <cstdint>

#include "game/switches.h"

namespace murkfall {

enum class OptionsWindowPresence : std::uint8_t { NotCreated, Hidden, Shown };

struct OptionsWindowModel {
  OptionsWindowPresence presence = OptionsWindowPresence::NotCreated;
  int tab = 0;
  // In record order: boxes[r - 1] is the value that the check box feeding
  // record r would give its switch. A box the player has not touched keeps
  // the value it was loaded with, odd values included.
  std::array<std::int16_t, kSwitchCount> boxes{};

  bool shown() const { return presence == OptionsWindowPresence::Shown; }
  std::int16_t box(int record) const { return boxes[recordSlot(record)]; }
};

// What a box shows for the value it holds.
enum class BoxLook : std::uint8_t { Unchecked, Checked, PartiallyChecked };

constexpr BoxLook boxLook(std::int16_t value) {
  if (value == 0) return BoxLook::Unchecked;
  if (value == 1) return BoxLook::Checked;
  return BoxLook::PartiallyChecked;
}

// The value a click gives a box: a checked box clears; an unchecked one,
// or one showing an odd stored value, becomes checked.
constexpr std::int16_t clickedValue(std::int16_t current) { return current == 1 ? 0 : 1; }

}  // namespace murkfall
