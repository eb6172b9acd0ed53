// The room display table: for each room its description, exits line and
// the compass markers it shows; rooms 2, 42 and 56 have a second row that
// is used while their way out is open.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/screen.h"

namespace murkfall {

struct RoomDisplay {
  int room;
  bool wayOutOpen;  // the second row of rooms 2, 42 and 56
  std::string_view title;
  std::string_view description;
  std::string_view exits;
  std::uint8_t markers;  // Marker bits
};

// Every row: the 57 regular rows in room order, then the three rows for
// an open way out.
std::span<const RoomDisplay> roomDisplayRows();

// The row shown for `room` (1 to 57) given ExitRoom; nullptr outside 1 to 57.
const RoomDisplay* roomDisplay(int room, std::int16_t exitRoom);

}  // namespace murkfall
