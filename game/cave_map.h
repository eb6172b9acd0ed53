// The cave map: one row per room, each an ordered list of tests. A test
// names one canonical command or a pair of them, and an action.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace murkfall {

// The six canonical commands, the only texts the map compares.
enum class Command : std::uint8_t { North, South, East, West, Up, Down };

enum class Action : std::uint8_t { Move, WayOut, Fatal };

struct MapTest {
  Command first;
  Command second;  // the same as `first` for a single command
  Action action;
  std::int16_t destination;  // Move: the room; Fatal: the ending kind
  std::int16_t charge;       // Move: 1 or 2
};

// The tests of `room` (1 to 57) in order; empty outside 1 to 57.
std::span<const MapTest> mapRow(int room);

// The canonical command for a text, if it is one exactly.
bool parseCommand(std::string_view text, Command& out);

}  // namespace murkfall
