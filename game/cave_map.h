// The cave map: one row per room, each an ordered list of tests. A test
// names one canonical command or a pair of them, and what happens when the
// command matches: a move, the way out, or a fatal step.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace murkfall {

// The six canonical commands, the only texts the map compares.
enum class Command : std::uint8_t { North, South, East, West, Up, Down };
inline constexpr int kCommandCount = 6;

// Indexed by Command.
inline constexpr std::array<std::string_view, kCommandCount> kCommandTexts{
    "go north", "go south", "go east", "go west", "go up", "go down",
};

constexpr std::string_view commandText(Command c) {
  return kCommandTexts[static_cast<std::size_t>(c)];
}

enum class Action : std::uint8_t {
  Move,    // to `destination`, charging `charge` to the bomb clock
  WayOut,  // the winning sequence, only while ExitRoom is this room
  Fatal,   // the losing ending `ending` (cave-in, fall or pit)
};

struct MapTest {
  Command first;
  Command second;  // the same as `first` for a single command
  Action action;
  std::int16_t destination = 0;  // Move only
  std::int16_t charge = 0;       // Move only: 1 or 2
  std::int16_t ending = 0;       // Fatal only: an EndingKind

  constexpr bool accepts(Command c) const { return c == first || c == second; }
  constexpr bool isPair() const { return first != second; }
};

// The tests of `room` (1 to 57) in the order they run; empty outside 1 to 57.
std::span<const MapTest> mapRow(int room);

// Whether `text` is exactly one of the canonical commands (whole text,
// case-sensitive, no trimming); if so, `out` receives it.
bool parseCommand(std::string_view text, Command& out);

}  // namespace murkfall
