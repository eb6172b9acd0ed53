// For tests only: the game's state, open for writing. A test reaches
// through here to start from a room, a clock or a switch that the events
// would take long to reach; the program itself has const access alone
// (Game::state()) and changes the state only through the game's events.
#pragma once

#include "game/game.h"

namespace murkfall {

class GameTestAccess {
 public:
  static GameState& state(Game& game) { return game.m_state; }
};

}  // namespace murkfall
