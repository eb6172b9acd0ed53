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
};

}  // namespace murkfall
