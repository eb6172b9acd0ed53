// What a screen reader is told after each event: the words come from
// comparing the screen model before and after the event (`whatIsNew`, no
// Qt); GameWindow hands them to SpokenNews (ui/spoken_news.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/screen.h"

namespace murkfall {

// What the comparison needs of the game after an event.
struct View {
  Screen screen;
  std::int16_t room = 0;     // CurrentRoom
  bool companionOn = false;  // ActivateCompanion equals 1: a turn leaves a fresh remark
};

View viewOf(const Game& game);

enum class Occasion : std::uint8_t {
  NewGame,  // a new game: all it shows is news, even where it looks as before
  OkPress,  // the OK button was pressed
  Other,    // a timer tick, a window opened or closed, an edit
};

// The texts the event brought into view, in reading order, one entry per
// element; empty when there is nothing new. A room shown anew is told whole
// (description and exits line, although the exits line may read as in the
// room before); the companion's remark is told after every turn that made
// one, also when the words repeat. The command box, the OK button, the
// prompts and the compass are never told: the player has them at hand.
std::vector<std::string> whatIsNew(const View& before, const View& after, Occasion occasion);

}  // namespace murkfall
