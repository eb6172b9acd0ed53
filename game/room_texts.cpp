// The room texts. Each description is one paragraph addressed to the
// player; each exits line is exact.
#include "game/room_texts.h"

#include <array>

namespace murkfall {

namespace {

constexpr std::uint8_t N = kMarkN, S = kMarkS, E = kMarkE, W = kMarkW, U = kMarkU, D = kMarkD;

constexpr std::array<RoomDisplay, 60> kRows{{
    {1, false, "Pool cavern", "", "DIRECTIONS: NORTH.", N},
    {2, false, "Secret canyon", "", "DIRECTIONS: EAST, WEST.", E | W},
    {3, false, "Crystal hall",
     "You stand in a vast hall whose walls are lost in the dark beyond your lantern's reach. Everywhere its "
     "light touches, crystals flash back at you: white needles underfoot, violet clusters on the pillars, a "
     "glittering crust on the ceiling far above. You can go in all directions, except down.",
     "DIRECTIONS: NORTH, SOUTH, EAST, WEST, UP.", N | S | E | W | U},
    {4, false, "Great wall", "", "DIRECTIONS: UP, EAST.", E | U},
    {5, false, "Dark wall", "", "DIRECTIONS: NORTH, SOUTH.", N | S},
    {6, false, "Waterfall gallery", "", "DIRECTIONS: NORTH, SOUTH, EAST, WEST.", N | S | E | W},
    {7, false, "Chimney room", "", "DIRECTIONS: UP, WEST.", W | U},
    {8, false, "Top of the wall", "", "DIRECTIONS: NORTH, DOWN.", N | D},
    {9, false, "Blocked passage", "", "DIRECTIONS: WEST, SOUTH.", S | W},
    {10, false, "Gully edge", "", "DIRECTIONS: DOWN, EAST.", E | D},
    {11, false, "Abyss top", "", "DIRECTIONS: EAST, WEST, DOWN.", E | W | D},
    {12, false, "Bat cavern",
     "You are in a little cavern. On the ceiling hang about 356 bats, rustling and squeaking in your lantern "
     "light, and the west wall is covered with faded cave paintings of hunters and beasts. East leads back and "
     "up leads up; a large passage opens to the south and a narrow tunnel to the west.",
     "DIRECTIONS: EAST, WEST, SOUTH, UP.", S | E | W | U},
    {13, false, "Ticking dead end", "", "DIRECTIONS: SOUTH.", S},
    {14, false, "Fire cavern", "", "DIRECTIONS: DOWN, EAST.", E | D},
    {15, false, "Snake room",
     "You walk east into a suddenly cool and dark room. A dead snake lies coiled on the ground, rotting, and "
     "the smell of it hangs in the still air. There is no way on from here; the only exit is back to the west.",
     "DIRECTIONS: WEST.", W},
    {16, false, "Rope", "", "DIRECTIONS: DOWN.", D},
    {17, false, "Dark passage", "", "DIRECTIONS: EAST, WEST.", E | W},
    {18, false, "Gully bottom",
     "You are at the bottom of a dark gully. A thin, cold stream runs over the stones at your feet, flowing "
     "from the south towards the north, and the walls rise steeply into blackness on either side. You can climb "
     "back up, follow the stream north, wade upstream to the south, or crawl into a small hole in the west wall.",
     "DIRECTIONS: NORTH, SOUTH, WEST, UP.", N | S | W | U},
    {19, false, "Gully-wall room", "", "DIRECTIONS: EAST.", E},
    {20, false, "Waterfall top", "", "DIRECTIONS: SOUTH.", S},
    {21, false, "Gully head", "", "DIRECTIONS: NORTH.", N},
    {22, false, "Mine entrance",
     "You stand before a boarded-up mine entrance. Above it hangs an old, weathered sign that reads \"Mount "
     "Horaldinger Gold Mine\". Railroad tracks run out of the mine past an old coal car rusted to the rails and "
     "head off through a passageway to the west. You can go north, east along the tracks, or perhaps south "
     "through the boarded-up entrance.",
     "DIRECTIONS: NORTH, SOUTH, EAST.", N | S | E},
    {23, false, "Buried-track corridor", "", "DIRECTIONS: NORTH, WEST.", N | W},
    {24, false, "Mine office", "", "DIRECTIONS: SOUTH.", S},
    {25, false, "Abandoned mine", "", "DIRECTIONS: NORTH, SOUTH.", N | S},
    {26, false, "Shaft head", "", "DIRECTIONS: NORTH, DOWN.", N | D},
    {27, false, "Indian room", "", "DIRECTIONS: NORTH, SOUTH.", N | S},
    {28, false, "Torch hallway", "", "DIRECTIONS: NORTH, SOUTH, EAST.", N | S | E},
    {29, false, "Cave mouth", "", "DIRECTIONS: NORTH.", N},
    {30, false, "Treasure room", "", "DIRECTIONS: WEST.", W},
    {31, false, "Long hallway", "", "DIRECTIONS: NORTH, EAST, WEST.", N | E | W},
    {32, false, "Fossil passage",
     "You are in a passage cut into the limestone. The skeleton of a triceratops juts from the wall, half freed "
     "from the rock, and geologists' tools lie where they were dropped. A row of smaller fossils rests beneath a "
     "hand-painted sign: \"DO NOT TOUCH\". You can go back south, or east towards more excavations.",
     "DIRECTIONS: EAST, SOUTH.", S | E},
    {33, false, "Gold shaft", "", "DIRECTIONS: EAST, WEST.", E | W},
    {34, false, "Gold shaft end", "", "DIRECTIONS: WEST.", W},
    {35, false, "Bat room", "", "DIRECTIONS: EAST, WEST.", E | W},
    {36, false, "Western bat room", "", "DIRECTIONS: EAST.", E},
    {37, false, "Lake path", "", "DIRECTIONS: NORTH, SOUTH.", N | S},
    {38, false, "Rowboat path",
     "You are on a small dirt path that winds around the edge of the lake. A rowboat lies upside down on the "
     "bank, its planks rotted through and its oars crumbling beside it; it will never float again. The path goes "
     "on to the south and to the west, or back north along the shore.",
     "DIRECTIONS: NORTH, SOUTH, WEST.", N | S | W},
    {39, false, "Bay", "", "DIRECTIONS: NORTH.", N},
    {40, false, "Plant door", "", "DIRECTIONS: EAST, WEST.", E | W},
    {41, false, "Hall of locked doors", "", "DIRECTIONS: EAST.", E},
    {42, false, "Shaft bottom", "", "DIRECTIONS: UP and WEST; SOUTH is uncertain.", S | W | U},
    {43, false, "Coal shaft", "", "DIRECTIONS: EAST, WEST.", E | W},
    {44, false, "Canyon end", "", "DIRECTIONS: WEST.", W},
    {45, false, "Coal shaft end", "", "DIRECTIONS: EAST.", E},
    {46, false, "Dig site", "", "DIRECTIONS: NORTH, EAST, WEST.", N | E | W},
    {47, false, "Exitway", "", "DIRECTIONS: NORTH, WEST, EAST.", N | E | W},
    {48, false, "Storage shed", "", "DIRECTIONS: SOUTH.", S},
    {49, false, "Strange dig site", "", "DIRECTIONS: SOUTH.", S},
    {50, false, "Signpost fork", "", "DIRECTIONS: EAST, WEST, SOUTH.", S | E | W},
    {51, false, "Beautiful room",
     "You are in a very large and truly beautiful room. Stalactites and stalagmites meet in slender columns, "
     "purple and white crystals sparkle along every wall, and a light mist drifts across the floor, catching "
     "your lantern's glow. You can go go the west or to the east, or squeeze into a very small passage to the "
     "south.",
     "DIRECTIONS: EAST, WEST, SOUTH.", S | E | W},
    {52, false, "Misty half", "", "DIRECTIONS: WEST, SOUTH.", S | W},
    {53, false, "Top of the steps", "", "DIRECTIONS: DOWN, EAST.", E | D},
    {54, false, "Middle of the stairs", "", "DIRECTIONS: DOWN, UP, EAST.", E | U | D},
    {55, false, "Foot of the stairs", "", "DIRECTIONS: NORTH, UP.", N | U},
    {56, false, "Stone church", "", "DIRECTIONS: SOUTH.", S},
    {57, false, "Maintenance room", "", "DIRECTIONS: WEST.", W},
    {2, true, "Secret canyon", "", "DIRECTIONS: EAST, WEST, SOUTH.", S | E | W},
    {42, true, "Shaft bottom", "", "DIRECTIONS: UP and WEST; EAST and SOUTH are uncertain.", S | E | W | U},
    {56, true, "Stone church", "", "DIRECTIONS: NORTH, SOUTH.", N | S},
}};

constexpr bool rowsInOrder() {
  for (int i = 0; i < 57; ++i) {
    if (kRows[static_cast<std::size_t>(i)].room != i + 1 || kRows[static_cast<std::size_t>(i)].wayOutOpen) return false;
  }
  return kRows[57].room == 2 && kRows[58].room == 42 && kRows[59].room == 56;
}
static_assert(rowsInOrder(), "rows 0 to 56 are rooms 1 to 57, then the open-way rows of 2, 42 and 56");

}  // namespace

std::span<const RoomDisplay> roomDisplayRows() { return kRows; }

const RoomDisplay* roomDisplay(int room, std::int16_t exitRoom) {
  if (room < 1 || room > 57) return nullptr;
  if (room == exitRoom) {
    for (std::size_t i = 57; i < kRows.size(); ++i) {
      if (kRows[i].room == room) return &kRows[i];
    }
  }
  return &kRows[static_cast<std::size_t>(room - 1)];
}

}  // namespace murkfall
