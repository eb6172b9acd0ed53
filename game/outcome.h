// What one event did, as the game reports it to whichever front end passed
// the event on: either it was refused, with the reason, because the player
// could not have done it at that moment, or what it did beyond the screen
// model's new state: the texts that came into view, the effects that are no
// state (a width set, Timer1's countdown started or stopped, the focus
// given back to GameWindow, the end of the program) and messages for the
// player. Front ends act on this and decide nothing themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/reading.h"

namespace murkfall {

enum class Timer1Change : std::uint8_t {
  None,       // as it was: running on at its interval, or stopped
  Enabled,    // it was stopped and now counts down its interval
  Restarted,  // it ran and its interval was set: the countdown starts over
  Disabled,   // it ran and now stops
};

struct Outcome {
  // Set when the event was refused; then nothing changed and the rest is
  // empty.
  std::optional<std::string> refusal;

  // The texts that came into view, in reading order: a story text shown
  // anew, or given its words anew while shown (a room entered again is told
  // whole, a repeated remark is told again).
  std::vector<std::string> news;

  // Where the focus is now, what each place reads, and which of the news a
  // screen reader is told (game/reading.h).
  Reading reading;

  // GameWindow's outer width in twips, when the event set it, also to the
  // width it already had: a setting undoes a resize by hand.
  std::optional<int> outerWidth;

  Timer1Change timer1 = Timer1Change::None;

  // Messages for the player, oldest first (the settings file could not be
  // used).
  std::vector<std::string> messages;

  // The command the player confirmed with OK from the shown text box.
  std::optional<std::string> confirmedCommand;

  // A window over GameWindow closed: GameWindow takes the focus again.
  bool focusGameWindow = false;

  // File, Exit or GameWindow closed: the program ends now, saving nothing.
  bool endsProgram = false;

  bool refused() const { return refusal.has_value(); }
};

}  // namespace murkfall
