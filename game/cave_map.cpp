// The cave map and the movement step.
#include "game/cave_map.h"

#include "game/game.h"

namespace murkfall {

std::span<const MapTest> mapRow(int) { return {}; }

bool parseCommand(std::string_view, Command&) { return false; }

MoveOutcome Game::MoveByMap() { return MoveOutcome::TurnGoesOn; }

}  // namespace murkfall
