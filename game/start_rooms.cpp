/*
 * Keeps a table of eight start rows and builds a row's start text by looking up its room's regular
 * description and swapping one fixed phrase at either end.
 */
#include "game/start_rooms.h"

#include "game/room_texts.h"

namespace murkfall {

namespace {
// startText returns on the empty from before it looks at atEnd or to.
constexpr StartTextEdit kKeep{false, "", ""};
}  // namespace

// The start view's own exits lines and markers differ from the regular
// display of rooms 3, 22, 51 and 12 on purpose.
const std::array<StartRoom, 8> kStartRooms{{
    {1,
     3,
     {true, " You can go in all directions, except down.", ""},
     "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.",
     kMarkN | kMarkS | kMarkE | kMarkW | kMarkD},
    {2, 18, kKeep, "DIRECTIONS: NORTH, SOUTH, WEST, UP.", kMarkN | kMarkS | kMarkW | kMarkU},
    {3, 38, kKeep, "DIRECTIONS: NORTH, SOUTH, WEST.", kMarkN | kMarkS | kMarkW},
    {4, 22, kKeep, "DIRECTIONS: NORTH, SOUTH(?), EAST.", kMarkN | kMarkS | kMarkE},
    {5,
     51,
     {true, ", or squeeze into a very small passage to the south.", "."},
     "DIRECTIONS: EAST, WEST.",
     kMarkE | kMarkW},
    {6, 12, kKeep, "DIRECTIONS: SOUTH, EAST, WEST, UP.", kMarkS | kMarkE | kMarkW | kMarkU},
    {7, 32, kKeep, "DIRECTIONS: EAST, SOUTH.", kMarkS | kMarkE},
    {8,
     15,
     {false, "You walk east into a suddenly cool and dark room.", "You are standing in a cool and dark room."},
     "DIRECTIONS: WEST.",
     kMarkW},
}};

std::string startText(const StartRoom& row) {
  const RoomDisplay* display = roomDisplay(row.room, 0);
  // A room without a display gives an empty text.
  std::string text(display ? display->description : std::string_view{});
  const StartTextEdit& edit = row.edit;
  // The size test also keeps the subtraction below from wrapping around.
  if (edit.from.empty() || text.size() < edit.from.size()) return text;
  // Row 5's phrase has 52 characters, so in a 200-character description it is sought at 148.
  const std::size_t at = edit.atEnd ? text.size() - edit.from.size() : 0;
  // If the description's wording differs, it is returned unedited.
  if (text.compare(at, edit.from.size(), edit.from) == 0) text.replace(at, edit.from.size(), edit.to);
  return text;
}

}  // namespace murkfall
