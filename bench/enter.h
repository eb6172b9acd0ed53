// bench-enter: Enter in the command box to the repainted window, the game
// beside the bare baseline window, the two taking turns so that a busy
// moment of the machine hits both alike. Through the X server, from
// outside (enter_watch.cpp): the figure that counts; or in the game's own
// process (enter_in_process.cpp): where the time goes.
#pragma once

#include <array>

namespace murkfall::bench {

struct EnterRun {
  int turns = 0;
  bool pointerInside = true;
};

// Every turn types one of these, in turn: room 3 to room 5 and back, so
// that every turn shows another room.
inline constexpr std::array<const char*, 2> kEnterCommands{"go north", "go south"};

// Starts GAME and BASELINE and times them through the X server.
int enterThroughServer(const EnterRun& run, char* game, char* baseline);

// GameWindow and the baseline in this process, on the platform Qt picks.
int enterInProcess(int& argc, char** argv, const EnterRun& run);

}  // namespace murkfall::bench
