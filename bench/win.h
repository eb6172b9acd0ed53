// bench-win: one winning sequence of the game, timed at each of its five
// ticks. Through the X server, from outside (win_watch.cpp): the Return
// press to the first damage of the window at each tick, for the game and
// for the control program alike, the figure that counts; or in the game's
// own process (win_in_process.cpp): when each text gets its Show event and
// its first paint, for where the time goes.
#pragma once

#include <array>
#include <string>

namespace murkfall::bench {

struct WinTick {
  const char* label;  // the element that appears
  double idealMs;     // after the press that starts the sequence
};

inline constexpr std::array<WinTick, 5> kWinTicks{{
    {"lblWin1", 100},
    {"lblWin2", 2600},
    {"lblWin3", 5100},
    {"lblWin4", 8600},
    {"lblTheEnd", 12600},
}};

// The hidden word that wins at once, typed into the command box.
inline constexpr const char* kWinWord = "qzvx";

// Starts `argv` and watches one winning sequence through the X server; the
// game is first taken to the start view and given the win word.
int winThroughServer(bool game, char** argv);

// GameWindow in this process, on the platform Qt picks.
int winInProcess(int& argc, char** argv);

}  // namespace murkfall::bench
