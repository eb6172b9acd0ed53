// The room texts. Each description is one paragraph addressed to the
// player; each exits line is exact.
#include "game/room_texts.h"

#include <array>

#include "game/game_state.h"

namespace murkfall {

namespace {

// One-letter aliases of the marker bits, so that the last column of the table reads like a
// compass. A row's set is the bitwise OR of them: N | S | E is 1 + 2 + 4 = 7, and W | U is 8 + 16
// = 24. OR yields an int, but each result is a constant that fits eight bits, so the braces of a
// row accept it for the std::uint8_t field without a cast.
constexpr std::uint8_t N = kMarkN, S = kMarkS, E = kMarkE, W = kMarkW, U = kMarkU, D = kMarkD;

// The rooms whose way out can be open, each with a second row.
constexpr std::array<int, 3> kWayOutRooms{2, 42, 56};

// The position of a row matters as much as its content: the regular row of a room sits at index
// room - 1, and the second rows follow from index kRoomCount in the order of kWayOutRooms, so room
// 42 has its regular row at 41 and its open row at 58. An open row replaces the regular one as a
// whole, so a change to text that both share has to be made twice. The compiler joins neighbouring
// string literals with nothing between them, which is why each broken line ends in a space. The
// views point at literals, which live as long as the program.
constexpr std::array<RoomDisplay, kRoomCount + kWayOutRooms.size()> kRows{{
    {1, false, "Pool cavern",
     "You are in a small cavern. Long stalactites hang from the ceiling, and beneath them lies a deep, clear pool "
     "ringed by small stones, so still that it mirrors your lantern. The walls are lost in shadow. You can make out "
     "an exit to the north, but there might be more.",
     "DIRECTIONS: NORTH.", N},
    {2, false, "Secret canyon",
     "You are in a small, narrow secret canyon. Its walls are smooth and straight, worn by an underground river that "
     "once ran through here, and the ceiling is so low that you have to stoop. The canyon leads away to the east and "
     "to the west.",
     "DIRECTIONS: EAST, WEST.", E | W},
    {3, false, "Crystal hall",
     "You stand in a vast hall whose walls are lost in the dark beyond your lantern's reach. Everywhere its "
     "light touches, crystals flash back at you: white needles underfoot, violet clusters on the pillars, a "
     "glittering crust on the ceiling far above. You can go in all directions, except down.",
     "DIRECTIONS: NORTH, SOUTH, EAST, WEST, UP.", N | S | E | W | U},
    {4, false, "Great wall",
     "You are at the foot of a huge wall of rock that blocks every way except east. It rises sheer and smooth, and "
     "its top is lost in the shadows far beyond the reach of your lantern. The only way you can see is back to the "
     "east.",
     "DIRECTIONS: UP, EAST.", E | U},
    {5, false, "Dark wall",
     "You are beside a huge dark wall that seems to swallow the light; only your lantern shows where the rock is. A "
     "bat screeches past your head and vanishes into the gloom. You can go back south, or north to a fork in the "
     "path.",
     "DIRECTIONS: NORTH, SOUTH.", N | S},
    {6, false, "Waterfall gallery",
     "You are in a huge gallery. At its far end a massive waterfall thunders down into a lake, filling the air with "
     "spray and a roar that drowns out every other sound. Long dark hallways lead off to the east and to the west, "
     "north is back the way you came, and a thin trail skirts the lake to the south.",
     "DIRECTIONS: NORTH, SOUTH, EAST, WEST.", N | S | E | W},
    {7, false, "Chimney room",
     "You are in a room about ten feet square whose walls rise straight up like a chimney, hundreds of feet into the "
     "dark. A faint draught sighs down from somewhere far above. West is back the way you came, and up is up. There "
     "are not any other exits.",
     "DIRECTIONS: UP, WEST.", W | U},
    {8, false, "Top of the wall",
     "You are on top of the huge wall, on a ledge lost in shadows. Somewhere in the distance you can hear a faint, "
     "steady ticking. A small passage leads off to the north, or you can climb back down.",
     "DIRECTIONS: NORTH, DOWN.", N | D},
    {9, false, "Blocked passage",
     "You are in a passage that once ran wide from east to west, but an old cave-in has blocked it to the east with "
     "a mound of rubble. On the wall someone has written \"Exit\", with an arrow pointing east, straight into the "
     "fallen rock. The way back is to the west, and a dark corridor leads south to an old mine entrance.",
     "DIRECTIONS: WEST, SOUTH.", S | W},
    {10, false, "Gully edge",
     "You are at the edge of a deep gully that falls away into blackness; a pebble you kick loose takes a long time "
     "to land. A thin trail winds down the side of the gully. You can go back east, or follow the trail down.",
     "DIRECTIONS: DOWN, EAST.", E | D},
    {11, false, "Abyss top",
     "You are at the top of a deep abyss that drops away like a chimney into the rock below, breathing cold air up "
     "at you. Passages lead off to the east and to the west, and a way leads down into the abyss.",
     "DIRECTIONS: EAST, WEST, DOWN.", E | W | D},
    {12, false, "Bat cavern",
     "You are in a little cavern. On the ceiling hang about 356 bats, rustling and squeaking in your lantern "
     "light, and the west wall is covered with faded cave paintings of hunters and beasts. East leads back and "
     "up leads up; a large passage opens to the south and a narrow tunnel to the west.",
     "DIRECTIONS: EAST, WEST, SOUTH, UP.", S | E | W | U},
    {13, false, "Ticking dead end",
     "You are in a small dead-end room. Here the ticking of the time bomb is especially loud, as if it were right "
     "beside you, yet search as you might, you cannot see the bomb anywhere. The only exit is back to the south.",
     "DIRECTIONS: SOUTH.", S},
    {14, false, "Fire cavern",
     "You are in a cavern at the edge of a natural gas pocket, and a huge fire rages along the walls where the gas "
     "seeps out of the rock. It is VERY hot. The air shimmers and your skin stings. You can go back down, or hurry "
     "east past the flames.",
     "DIRECTIONS: DOWN, EAST.", E | D},
    {15, false, "Snake room",
     "You walk east into a suddenly cool and dark room. A dead snake lies coiled on the ground, rotting, and "
     "the smell of it hangs in the still air. There is no way on from here; the only exit is back to the west.",
     "DIRECTIONS: WEST.", W},
    {16, false, "Rope",
     "You are hanging from a rope tied to a stalactite high above the crystal hall. The rope creaks and turns slowly "
     "as you cling to it, and there is nothing up here but rock and darkness. The only way is back down.",
     "DIRECTIONS: DOWN.", D},
    {17, false, "Dark passage",
     "You are in a dark passage. There is no light here but your own, and the black rock drinks most of it. A small "
     "passage leads off to the west, and an even smaller one to the east.",
     "DIRECTIONS: EAST, WEST.", E | W},
    {18, false, "Gully bottom",
     "You are at the bottom of a dark gully. A thin, cold stream runs over the stones at your feet, flowing "
     "from the south towards the north, and the walls rise steeply into blackness on either side. You can climb "
     "back up, follow the stream north, wade upstream to the south, or crawl into a small hole in the west wall.",
     "DIRECTIONS: NORTH, SOUTH, WEST, UP.", N | S | W | U},
    {19, false, "Gully-wall room",
     "You are in a small room hollowed out of the gully wall. In one corner are the remains of an old fire, and "
     "beside them lies an old, battered cup. Someone once drew a map of the cave on the wall, but it has almost "
     "faded away. The only way out is back to the east.",
     "DIRECTIONS: EAST.", E},
    {20, false, "Waterfall top",
     "You are at the top of a large waterfall, where the stream pours out of the cave and plunges down the "
     "mountainside. Far below you can see a stream bed and green trees in the daylight; to leave this way, you would "
     "need wings. The only exit is back to the south.",
     "DIRECTIONS: SOUTH.", S},
    {21, false, "Gully head",
     "You are at the end of the gully, where the stream flows out of a crack in a sheer rock wall. There is nothing "
     "else here. The only exit is back to the north.",
     "DIRECTIONS: NORTH.", N},
    {22, false, "Mine entrance",
     "You stand before a boarded-up mine entrance. Above it hangs an old, weathered sign that reads \"Mount "
     "Horaldinger Gold Mine\". Railroad tracks run out of the mine past an old coal car rusted to the rails and "
     "head off through a passageway to the west. You can go north, east along the tracks, or perhaps south "
     "through the boarded-up entrance.",
     "DIRECTIONS: NORTH, SOUTH, EAST.", N | S | E},
    {23, false, "Buried-track corridor",
     "You are in a dark corridor. The railroad tracks from the mine entrance run along the floor and disappear under "
     "a wall of rock left by an old cave-in. You can go back west along the tracks, or north through a small wooden "
     "door.",
     "DIRECTIONS: NORTH, WEST.", N | W},
    {24, false, "Mine office",
     "You are in an old, abandoned office. Nothing is left but dust, thick on the floor and on the empty shelves, "
     "and an old map of a mine pinned to the north wall, its paper brown and curling. The only exit is to the south.",
     "DIRECTIONS: SOUTH.", S},
    {25, false, "Abandoned mine",
     "You are inside an old mine. Seams of coal show black in the walls, and rotting beams sag overhead. Tracks run "
     "along the floor to the north and to the south. South leads further into the mine, north leads out of it.",
     "DIRECTIONS: NORTH, SOUTH.", N | S},
    {26, false, "Shaft head",
     "You are beside a very deep mine shaft. The tracks stop right at its edge, and a broken cable hangs down into "
     "the darkness below. The mine goes back to the north. You could go down the hole, but I would definately advise "
     "against it.",
     "DIRECTIONS: NORTH, DOWN.", N | D},
    {27, false, "Indian room",
     "You are in a very large room where Indians might once have lived. Pictures of buffalo and deer cover the west "
     "walls, and among small fireplaces stand the remains of wooden huts, with animal bones scattered between them. "
     "You can go north, back to the bats, or south.",
     "DIRECTIONS: NORTH, SOUTH.", N | S},
    {28, false, "Torch hallway",
     "You are in a long hallway with a dirt floor. Old torches are fixed along the walls, long burnt out, yet there "
     "is light to the south, and writing on the wall points that way with an arrow. You can go north back to the "
     "Indian room, south, or east into a small side-room.",
     "DIRECTIONS: NORTH, SOUTH, EAST.", N | S | E},
    {29, false, "Cave mouth",
     "You are at the mouth of the cave, high above a picturesque canyon bathed in daylight. A landslide has carried "
     "the path away, and the cliff below is now a sheer drop; to leave this way, you would need wings. The only way "
     "is back north.",
     "DIRECTIONS: NORTH.", N},
    {30, false, "Treasure room",
     "You are in a small, dark room. A burnt-out torch hangs on the wall, and above a carved face are the words "
     "\"Private Treasure: Do Not Touch\". Beneath them stand a locked oak treasure chest, two rusted pistols and "
     "some old leather bags. The only exit is back to the west.",
     "DIRECTIONS: WEST.", W},
    {31, false, "Long hallway",
     "You are in a long, empty hallway. Your footsteps echo off the bare walls and come back to you from far away. "
     "You can continue west, return east, or take a small passage to the north.",
     "DIRECTIONS: NORTH, EAST, WEST.", N | E | W},
    {32, false, "Fossil passage",
     "You are in a passage cut into the limestone. The skeleton of a triceratops juts from the wall, half freed "
     "from the rock, and geologists' tools lie where they were dropped. A row of smaller fossils rests beneath a "
     "hand-painted sign: \"DO NOT TOUCH\". You can go back south, or east towards more excavations.",
     "DIRECTIONS: EAST, SOUTH.", S | E},
    {33, false, "Gold shaft",
     "You are in a long mine shaft. Chunks of gold glint in the walls, a pick is still stuck in the south wall where "
     "a miner left it, and thick oak beams hold up the roof. The shaft runs east and west, and a narrow gap seems to "
     "lead north.",
     "DIRECTIONS: EAST, WEST.", E | W},
    {34, false, "Gold shaft end",
     "You are at the end of the gold shaft, where an old cave-in blocks the way east. Sticks of TNT, a pickaxe and a "
     "bag of gold lie by the rubble, and someone began to widen a passage to the south but gave up. The only exit is "
     "to the west.",
     "DIRECTIONS: WEST.", W},
    {35, false, "Bat room",
     "You are in a very large room. The ceiling is black with millions of bats, and their restless chittering fills "
     "the air. The floor is slick with what they leave behind. You can go west, or back east.",
     "DIRECTIONS: EAST, WEST.", E | W},
    {36, false, "Western bat room",
     "You are in the western half of the bat room. A wide hole in the ceiling lets in a shaft of daylight, but it is "
     "far too high up for you to reach. The only way is back to the east.",
     "DIRECTIONS: EAST.", E},
    {37, false, "Lake path",
     "You are on a very thin path skirting the edge of the lake; one wrong step and you would be in the black water. "
     "The path widens to the south, or you can go back north.",
     "DIRECTIONS: NORTH, SOUTH.", N | S},
    {38, false, "Rowboat path",
     "You are on a small dirt path that winds around the edge of the lake. A rowboat lies upside down on the "
     "bank, its planks rotted through and its oars crumbling beside it; it will never float again. The path goes "
     "on to the south and to the west, or back north along the shore.",
     "DIRECTIONS: NORTH, SOUTH, WEST.", N | S | W},
    {39, false, "Bay",
     "You are on the shore of a large bay ringed by sheer cliffs. To the south lies the open sea, and far out on it "
     "you can see an island in the distance. The only exit is back north into the cave.",
     "DIRECTIONS: NORTH.", N},
    {40, false, "Plant door",
     "You are on a thin dirt path cut into the limestone. To the west is an unlocked door with a sign: \"GeoThermal "
     "Plant -- Authorized Personnel Only\". Warm air seeps from under it. You can go west through the door, or east.",
     "DIRECTIONS: EAST, WEST.", E | W},
    {41, false, "Hall of locked doors",
     "You are in the middle of a long hall lined with rows of locked doors to the north and south, with signs such "
     "as \"POWER MANAGEMENT\", \"JANITOR\" and \"GENERATORS\". At the west end is another locked door, marked "
     "\"EXIT\". The only way is back to the east.",
     "DIRECTIONS: EAST.", E},
    {42, false, "Shaft bottom",
     "You are at the bottom of a very deep mine shaft. The rotting beams of the ceiling groan overhead and could "
     "collapse at any moment. A dark passage leads east, and a foreboding one leads south. You can climb up the "
     "shaft or go west. You could go south, but I would advise against it.",
     "DIRECTIONS: UP and WEST; SOUTH is uncertain.", S | W | U},
    {43, false, "Coal shaft",
     "You are in the middle of a long mine shaft carved out of solid rock. A rich vein of coal runs along one wall, "
     "and the air is cold and dry. The shaft runs east and west.",
     "DIRECTIONS: EAST, WEST.", E | W},
    {44, false, "Canyon end",
     "You are at the end of the secret canyon, where a limestone wall left by an old cave-in closes the way. The "
     "canyon has been widened here to house some old, broken equipment, and you recognise it as a transporter. The "
     "only way is back to the west.",
     "DIRECTIONS: WEST.", W},
    {45, false, "Coal shaft end",
     "You are at the end of the coal shaft. An abandoned helmet lies on the ground beside a note you cannot read, "
     "and a pickaxe is buried in the wall. The only way is back to the east.",
     "DIRECTIONS: EAST.", E},
    {46, false, "Dig site",
     "You are in a large dirt room strewn with old pottery, stones and arrowheads. Archaeologists have dug pits all "
     "over the floor and left their tools beside them, under a sign that says \"CAUTION: MEN AT WORK\". More "
     "diggings lie to the north, a path leads south, and you can go back west or on to the east.",
     "DIRECTIONS: NORTH, EAST, WEST.", N | E | W},
    {47, false, "Exitway",
     "You are in the exitway of the cave. Light pours in from the exit to the east, warm and bright after so long in "
     "the dark. A torn note lies on the floor; it says \"Do not go East\". You can go north, east or west.",
     "DIRECTIONS: NORTH, WEST, EAST.", N | E | W},
    {48, false, "Storage shed",
     "You are in a small storage shed. Its shelves are lined with lanterns, ropes, batteries, flashlights and "
     "pickaxes, all thick with dust. The only exit is to the south.",
     "DIRECTIONS: SOUTH.", S},
    {49, false, "Strange dig site",
     "You are in a dig site much like the one to the south, but the artifacts here are stranger: rusted "
     "hovermobiles, micro-androids and thermonuclear warheads lie half buried in the dirt, under a sign that says "
     "\"CAUTION: DO NOT TOUCH\". The only way is back south.",
     "DIRECTIONS: SOUTH.", S},
    {50, false, "Signpost fork",
     "You are at a fork where paths lead west, east and south. An old wooden signpost stands in the middle, its "
     "three arms pointing the ways: \"WEST: STEPS\", \"EAST: DANGER\", \"SOUTH: MINE\".",
     "DIRECTIONS: EAST, WEST, SOUTH.", S | E | W},
    {51, false, "Beautiful room",
     "You are in a very large and truly beautiful room. Stalactites and stalagmites meet in slender columns, "
     "purple and white crystals sparkle along every wall, and a light mist drifts across the floor, catching "
     "your lantern's glow. You can go go the west or to the east, or squeeze into a very small passage to the "
     "south.",
     "DIRECTIONS: EAST, WEST, SOUTH.", S | E | W},
    {52, false, "Misty half",
     "You are in the other half of the beautiful room, but here the mist is so thick that you can hardly see your "
     "own hands, and somewhere beneath it water drips. You can just make out an exit to the west, and another to the "
     "south.",
     "DIRECTIONS: WEST, SOUTH.", S | W},
    {53, false, "Top of the steps",
     "You are in a small square room hewn out of the rock. Stone steps lead down to the north, and a sign beside "
     "them reads \"CHURCH: DOWN\" and \"MINE: EAST\". The steps are slippery, and going down them will take much "
     "time. You can go down the steps to the north, or back east.",
     "DIRECTIONS: DOWN, EAST.", E | D},
    {54, false, "Middle of the stairs",
     "You are halfway along a long, slippery stone staircase. In the east wall is a small door, so low and dark that "
     "you barely notice it. You can go down the steps to the north, back up to the south, or through the door to the "
     "east.",
     "DIRECTIONS: DOWN, UP, EAST.", E | U | D},
    {55, false, "Foot of the stairs",
     "You are at the bottom of the staircase. A large wooden door stands to the north, and it is not locked. You can "
     "go through the door to the north, or back up the steps to the south.",
     "DIRECTIONS: NORTH, UP.", N | U},
    {56, false, "Stone church",
     "You are in a magnificent church carved entirely out of the rock. Rows of stone pews face a pulpit where an old "
     "Bible lies open, and statues watch from niches in the walls. In the north wall is a small wooden door, but it "
     "is locked. The church can only be left to the south.",
     "DIRECTIONS: SOUTH.", S},
    {57, false, "Maintenance room",
     "You are in a small chamber carved out of the rock. A mop and a bucket stand in one corner, and a hammer, a "
     "chisel and some TNT lie on a shelf beneath a sign reading \"MAINTENCE ROOM\". You can leave to the west.",
     "DIRECTIONS: WEST.", W},
    {2, true, "Secret canyon",
     "You are in a small, narrow secret canyon. Its walls are smooth and straight, worn by an underground river that "
     "once ran through here, and the ceiling is so low that you have to stoop. The canyon leads away to the east and "
     "to the west, and a small tunnel you had not noticed before opens to the south.",
     "DIRECTIONS: EAST, WEST, SOUTH.", S | E | W},
    {42, true, "Shaft bottom",
     "You are at the bottom of a very deep mine shaft. The rotting beams of the ceiling groan overhead and could "
     "collapse at any moment. Dark passages lead east and west, and a foreboding one leads south. You can climb up "
     "the shaft or go west. You could go east or south, but I would advise against it.",
     "DIRECTIONS: UP and WEST; EAST and SOUTH are uncertain.", S | E | W | U},
    {56, true, "Stone church",
     "You are in a magnificent church carved entirely out of the rock. Rows of stone pews face a pulpit where an old "
     "Bible lies open, and statues watch from niches in the walls. In the north wall is a small wooden door, and it "
     "stands open. You can go north through the door, or south.",
     "DIRECTIONS: NORTH, SOUTH.", N | S},
}};

// Proves at compile time the layout that roomDisplay depends on when it indexes instead of
// searching. It reads just room and wayOutOpen: a row whose exits line and markers disagree still
// passes, so those two columns have to be kept in step by hand. A forgotten row is caught, because
// the array's size is fixed and the unfilled places at its end are value-initialised, with room 0,
// which matches no expected number.
constexpr bool rowsInOrder() {
  // The first pass covers the regular part, indexes 0 to kRoomCount - 1. The index is an int
  // because it is compared with the int room number below.
  for (int i = 0; i < kRoomCount; ++i) {
    // The cast makes the signed index the unsigned type that std::array takes; i starts at 0 and
    // only grows, so the conversion cannot change its value.
    const RoomDisplay& row = kRows[static_cast<std::size_t>(i)];
    // Rooms count from 1 and indexes from 0, hence the + 1: at i = 41 the row has to be that of
    // room 42. The flag is tested too, because an open row of room 42 put here by mistake would
    // have the right number and yet show the way out as open all the time.
    if (row.room != i + 1 || row.wayOutOpen) return false;
  }
  // The second pass covers the rows behind the regular ones. It takes its length from
  // kWayOutRooms, as the size of kRows does, so a room added to that list without a row of its own
  // fails here and stops the build.
  for (std::size_t i = 0; i < kWayOutRooms.size(); ++i) {
    // The open rows start right after the regular ones: with 57 rooms, i = 0, 1 and 2 give the
    // indexes 57, 58 and 59.
    const RoomDisplay& row = kRows[kRoomCount + i];
    // Here the flag has to be set, the reverse of the first pass. The expected room comes from
    // kWayOutRooms, so the list and the rows must keep the same order: at i = 1 both have to say
    // 42.
    if (row.room != kWayOutRooms[i] || !row.wayOutOpen) return false;
  }
  // Reached only when both passes have looked at their whole range, which together is the whole
  // table.
  return true;
}
// Turns a misplaced, missing or wrongly flagged row into a build error, so the lookup below needs
// no check of the row it finds. The message names the open-way rooms in words; when kWayOutRooms
// changes, the message has to be changed with it, since nothing derives it from the list.
static_assert(rowsInOrder(), "one row for each room in room order, then the open-way rows of 2, 42 and 56");

}  // namespace

// Returns a view of the static table and copies no row, so the span stays valid for the whole run
// and its rows cannot be written through it. A caller that walks it meets rooms 2, 42 and 56
// twice, and has to look at wayOutOpen to tell the two rows of such a room apart; to find the one
// row that applies now, use roomDisplay.
std::span<const RoomDisplay> roomDisplayRows() { return kRows; }

// Picks between the two parts of the table: the second row when the room is the one named by
// exitRoom and has such a row, otherwise the regular row by direct index. So (42, 42) gives index
// 58, (42, 2) gives index 41, and (3, 3) gives index 2, because room 3 has no second row. The
// pointer leads into the static table: the caller must not delete it and may keep it, but it does
// not follow a later change of the exit room, so the lookup has to be repeated then.
// Game::DescribeRoom does so at each call.
const RoomDisplay* roomDisplay(int room, std::int16_t exitRoom) {
  // This test has to come first. It keeps room - 1 from going below zero, where the cast in the
  // last line would turn it into a huge index, and it makes a call with 0 for both arguments
  // return null instead of treating them as a match. Game::DescribeRoom relies on the null: it
  // returns before it counts a visit or touches the screen.
  if (room < 1 || room > kRoomCount) return nullptr;
  // Equality is the whole test for an open way, so at most one room at a time can show its second
  // row. An exitRoom outside 1 to kRoomCount matches no room that gets this far, and every room
  // then shows its regular row. The 16-bit value is widened to int for the comparison, so nothing
  // is cut off.
  if (room == exitRoom) {
    // The search starts behind the regular rows. From index 0 it would meet the regular row of the
    // same room first and never reach the open one. It runs over three rows at most, so a plain
    // loop is enough.
    for (std::size_t i = kRoomCount; i < kRows.size(); ++i) {
      // A match returns at once. If none of these rows is for the room, the loop ends and control
      // falls through to the regular row, so an exitRoom without a second row is no error and does
      // not yield null.
      if (kRows[i].room == room) return &kRows[i];
    }
  }
  // The shared path for a closed way and for a room without a second row. The range test above
  // leaves room - 1 between 0 and kRoomCount - 1, and the order checked at compile time makes that
  // the room's own regular row: room 1 is at index 0, room 57 at index 56.
  return &kRows[static_cast<std::size_t>(room - 1)];
}

}  // namespace murkfall
