// The room display: every row of the display table against a transcription
// of the cave's rooms, the rules the descriptions keep, the rows for an open
// way out, and DescribeRoom in real turns (visit counts included).
#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "core/game_test_access.h"
#include "core/test_support.h"
#include "game/cave_map.h"
#include "game/room_texts.h"
#include "game/start_rooms.h"

namespace murkfall::testing {
namespace {

using Switches = std::array<std::int16_t, 12>;
// Records are numbered from 1 and the array from 0, so visit tracking, record 8, is at index 7.
constexpr std::size_t kTrackingRecord = 8 - 1;

// One row of the room display as the cave's plan gives it: the markers as
// letters (U and D for lblU and lblD); the direction words the description
// must name (`only`: and no other); the texts it must hold exactly.
struct RoomPlan {
  int room;
  // True only for the second row of rooms 2, 42 and 56, the one shown when ExitRoom is that very
  // room.
  bool wayOutOpen;
  std::string_view title;
  std::string_view exits;
  // Only which letters occur counts; the blanks and the order are for the reader.
  std::string_view markers;
  // Lower-case words parted by single blanks. They may go beyond the exits line: room 22 must name
  // west although its exits line does not. Empty, as for room 3, means that no word is asked for.
  std::string_view names;
  bool only;
  // Unused places are empty views, which the test skips. A fifth quote would need a larger array.
  std::array<std::string_view, 4> quotes;
};

// Fifty-seven closed rows and three open ones make 60. Quotes are searched for letter by letter,
// so their spelling has to match the game's descriptions exactly, odd spellings included.
const std::vector<RoomPlan> kRoomPlan{
    {1, false, "Pool cavern", "DIRECTIONS: NORTH.", "N", "north", true, {"there might be more"}},
    {2, false, "Secret canyon", "DIRECTIONS: EAST, WEST.", "E W", "east west", false, {}},
    {2, true, "Secret canyon", "DIRECTIONS: EAST, WEST, SOUTH.", "S E W", "east west south", false, {}},
    {3, false, "Crystal hall", "DIRECTIONS: NORTH, SOUTH, EAST, WEST, UP.", "N S E W U", "", false, {}},
    {4, false, "Great wall", "DIRECTIONS: UP, EAST.", "E U", "east", true, {}},
    {5, false, "Dark wall", "DIRECTIONS: NORTH, SOUTH.", "N S", "north south", false, {}},
    {6,
     false,
     "Waterfall gallery",
     "DIRECTIONS: NORTH, SOUTH, EAST, WEST.",
     "N S E W",
     "north south east west",
     false,
     {}},
    {7, false, "Chimney room", "DIRECTIONS: UP, WEST.", "W U", "west up", false, {"There are not any other exits."}},
    {8, false, "Top of the wall", "DIRECTIONS: NORTH, DOWN.", "N D", "north down", false, {}},
    {9, false, "Blocked passage", "DIRECTIONS: WEST, SOUTH.", "S W", "west south east", false, {"\"Exit\""}},
    {10, false, "Gully edge", "DIRECTIONS: DOWN, EAST.", "E D", "east down", false, {}},
    {11, false, "Abyss top", "DIRECTIONS: EAST, WEST, DOWN.", "E W D", "east west down", false, {}},
    {12,
     false,
     "Bat cavern",
     "DIRECTIONS: EAST, WEST, SOUTH, UP.",
     "S E W U",
     "east west south up",
     false,
     {"about 356 bats"}},
    {13, false, "Ticking dead end", "DIRECTIONS: SOUTH.", "S", "south", false, {}},
    {14, false, "Fire cavern", "DIRECTIONS: DOWN, EAST.", "E D", "down east", false, {"It is VERY hot."}},
    {15, false, "Snake room", "DIRECTIONS: WEST.", "W", "west", false, {}},
    {16, false, "Rope", "DIRECTIONS: DOWN.", "D", "down", false, {}},
    {17, false, "Dark passage", "DIRECTIONS: EAST, WEST.", "E W", "east west", false, {}},
    {18, false, "Gully bottom", "DIRECTIONS: NORTH, SOUTH, WEST, UP.", "N S W U", "north south west up", false, {}},
    {19, false, "Gully-wall room", "DIRECTIONS: EAST.", "E", "east", false, {}},
    {20, false, "Waterfall top", "DIRECTIONS: SOUTH.", "S", "south", false, {}},
    {21, false, "Gully head", "DIRECTIONS: NORTH.", "N", "north", false, {}},
    {22,
     false,
     "Mine entrance",
     "DIRECTIONS: NORTH, SOUTH, EAST.",
     "N S E",
     "north south east west",
     false,
     {"\"Mount Horaldinger Gold Mine\""}},
    {23, false, "Buried-track corridor", "DIRECTIONS: NORTH, WEST.", "N W", "north west", false, {}},
    {24, false, "Mine office", "DIRECTIONS: SOUTH.", "S", "south", false, {}},
    {25, false, "Abandoned mine", "DIRECTIONS: NORTH, SOUTH.", "N S", "north south", false, {}},
    {26,
     false,
     "Shaft head",
     "DIRECTIONS: NORTH, DOWN.",
     "N D",
     "north down",
     false,
     {"I would definately advise against it"}},
    {27, false, "Indian room", "DIRECTIONS: NORTH, SOUTH.", "N S", "north south", false, {}},
    {28, false, "Torch hallway", "DIRECTIONS: NORTH, SOUTH, EAST.", "N S E", "north south east", false, {}},
    {29, false, "Cave mouth", "DIRECTIONS: NORTH.", "N", "north", false, {}},
    {30, false, "Treasure room", "DIRECTIONS: WEST.", "W", "west", false, {"\"Private Treasure: Do Not Touch\""}},
    {31, false, "Long hallway", "DIRECTIONS: NORTH, EAST, WEST.", "N E W", "north east west", false, {}},
    {32, false, "Fossil passage", "DIRECTIONS: EAST, SOUTH.", "S E", "east south", false, {"\"DO NOT TOUCH\""}},
    {33, false, "Gold shaft", "DIRECTIONS: EAST, WEST.", "E W", "east west north", false, {}},
    {34, false, "Gold shaft end", "DIRECTIONS: WEST.", "W", "west", false, {}},
    {35, false, "Bat room", "DIRECTIONS: EAST, WEST.", "E W", "east west", false, {}},
    {36, false, "Western bat room", "DIRECTIONS: EAST.", "E", "east", false, {}},
    {37, false, "Lake path", "DIRECTIONS: NORTH, SOUTH.", "N S", "north south", false, {}},
    {38, false, "Rowboat path", "DIRECTIONS: NORTH, SOUTH, WEST.", "N S W", "north south west", false, {}},
    {39, false, "Bay", "DIRECTIONS: NORTH.", "N", "north", false, {}},
    {40,
     false,
     "Plant door",
     "DIRECTIONS: EAST, WEST.",
     "E W",
     "east west",
     false,
     {"\"GeoThermal Plant -- Authorized Personnel Only\""}},
    {41,
     false,
     "Hall of locked doors",
     "DIRECTIONS: EAST.",
     "E",
     "east",
     false,
     {"\"POWER MANAGEMENT\"", "\"JANITOR\"", "\"GENERATORS\"", "\"EXIT\""}},
    {42,
     false,
     "Shaft bottom",
     "DIRECTIONS: UP and WEST; SOUTH is uncertain.",
     "S W U",
     "east south west up",
     false,
     {"but I would advise against it"}},
    {42,
     true,
     "Shaft bottom",
     "DIRECTIONS: UP and WEST; EAST and SOUTH are uncertain.",
     "S E W U",
     "east south west up",
     false,
     {"but I would advise against it"}},
    {43, false, "Coal shaft", "DIRECTIONS: EAST, WEST.", "E W", "east west", false, {}},
    {44, false, "Canyon end", "DIRECTIONS: WEST.", "W", "west", false, {}},
    {45, false, "Coal shaft end", "DIRECTIONS: EAST.", "E", "east", false, {}},
    {46,
     false,
     "Dig site",
     "DIRECTIONS: NORTH, EAST, WEST.",
     "N E W",
     "north south east west",
     false,
     {"\"CAUTION: MEN AT WORK\""}},
    {47,
     false,
     "Exitway",
     "DIRECTIONS: NORTH, WEST, EAST.",
     "N E W",
     "north east west",
     false,
     {"exitway", "\"Do not go East\""}},
    {48, false, "Storage shed", "DIRECTIONS: SOUTH.", "S", "south", false, {}},
    {49, false, "Strange dig site", "DIRECTIONS: SOUTH.", "S", "south", false, {"\"CAUTION: DO NOT TOUCH\""}},
    {50,
     false,
     "Signpost fork",
     "DIRECTIONS: EAST, WEST, SOUTH.",
     "S E W",
     "east west south",
     false,
     {"\"WEST: STEPS\"", "\"EAST: DANGER\"", "\"SOUTH: MINE\""}},
    {51, false, "Beautiful room", "DIRECTIONS: EAST, WEST, SOUTH.", "S E W", "east west south", false, {}},
    {52, false, "Misty half", "DIRECTIONS: WEST, SOUTH.", "S W", "west south", false, {}},
    {53,
     false,
     "Top of the steps",
     "DIRECTIONS: DOWN, EAST.",
     "E D",
     "north east down",
     false,
     {"\"CHURCH: DOWN\"", "\"MINE: EAST\""}},
    {54, false, "Middle of the stairs", "DIRECTIONS: DOWN, UP, EAST.", "E U D", "north south east down up", false, {}},
    {55, false, "Foot of the stairs", "DIRECTIONS: NORTH, UP.", "N U", "north south up", false, {}},
    {56, false, "Stone church", "DIRECTIONS: SOUTH.", "S", "north south", false, {}},
    {56, true, "Stone church", "DIRECTIONS: NORTH, SOUTH.", "N S", "north south", false, {}},
    {57, false, "Maintenance room", "DIRECTIONS: WEST.", "W", "west", false, {"\"MAINTENCE ROOM\""}},
};

// Ties together the four forms of one direction: the letter in the plan, the bit in a display row,
// the element on the screen and the word in the exits line.
struct MarkerElement {
  char letter;
  std::uint8_t bit;
  Element element;
  std::string_view word;  // as the exits line names it
};
// Plan parsing, the row checks and the screen checks all loop over this table, so a direction
// missing here would go unchecked in all three.
constexpr std::array<MarkerElement, 6> kMarkers{{
    {'N', kMarkN, Element::shpN, "NORTH"},
    {'S', kMarkS, Element::shpS, "SOUTH"},
    {'E', kMarkE, Element::shpE, "EAST"},
    {'W', kMarkW, Element::shpW, "WEST"},
    {'U', kMarkU, Element::lblU, "UP"},
    {'D', kMarkD, Element::lblD, "DOWN"},
}};

// For example "N D" gives kMarkN | kMarkD. Blanks and letters without an entry in kMarkers add
// nothing, so a mistyped letter shows up only as a difference from the row's bits.
std::uint8_t markerBits(std::string_view letters) {
  std::uint8_t bits = 0;
  for (const MarkerElement& m : kMarkers) {
    if (letters.find(m.letter) != std::string_view::npos) bits |= m.bit;
  }
  return bits;
}

// Plain ASCII ranges, so the answer does not depend on the locale. Digits, blanks, quotes and
// punctuation all end a word.
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `word` stands in `text` as a whole word; `caseBlind` compares
// letters without regard to case.
bool hasWord(std::string_view text, std::string_view word, bool caseBlind) {
  // Working copies, because folding the case writes into the characters and a string_view cannot
  // be written through.
  std::string haystack(text);
  std::string needle(word);
  if (caseBlind) {
    // std::tolower is defined only for values of unsigned char and EOF; a negative char passed
    // directly would be undefined behaviour, hence the cast.
    for (char& c : haystack) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : needle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // A hit inside a longer word does not end the search; it goes on one character further. In "cup
  // up" the hit at 1 is turned down because 'c' stands before it, and the hit at 4 is accepted.
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
    // Testing for position 0 first keeps the index from going below the start; the test for the
    // end below does the same at the other side.
    const bool before = at == 0 || !isLetter(haystack[at - 1]);
    const std::size_t end = at + needle.size();
    const bool after = end == haystack.size() || !isLetter(haystack[end]);
    if (before && after) return true;
  }
  return false;
}

// Gives for example "Room2" and "Room2WayOutOpen". It also serves as the test name suffix, so it
// must stay unique per row and free of blanks and punctuation.
std::string label(const RoomPlan& plan) {
  return "Room" + std::to_string(plan.room) + (plan.wayOutOpen ? "WayOutOpen" : "");
}

// GoogleTest finds this overload through the namespace of RoomPlan and uses it to print the
// parameter. It therefore has to stay in the same namespace as the type.
void PrintTo(const RoomPlan& plan, std::ostream* os) {
  *os << label(plan);
}

// Passes the room's own number as the exit room to get the open row, otherwise 0: the plan {2,
// true} asks for roomDisplay(2, 2), and {2, false} for roomDisplay(2, 0).
const RoomDisplay& rowOf(const RoomPlan& plan) {
  const RoomDisplay* row = roomDisplay(plan.room, plan.wayOutOpen ? static_cast<std::int16_t>(plan.room) : 0);
  // ASSERT_NE cannot stand in a function that returns a value. The failure is recorded here and an
  // empty row is returned, so the caller's checks fail without reading through a null pointer.
  EXPECT_NE(row, nullptr);
  // Static because a reference to it is returned and must outlive the call.
  static const RoomDisplay kNone{};
  return row ? *row : kNone;
}

TEST(RoomTable, HoldsOneRowPerRoomAndOneForEachOpenWayOut) {
  const auto rows = roomDisplayRows();
  // Equal sizes together with a count of one for each plan row mean that the table has no row the
  // plan does not know, as long as the plan itself repeats none.
  ASSERT_EQ(rows.size(), 60u);
  ASSERT_EQ(kRoomPlan.size(), 60u);
  for (const RoomPlan& plan : kRoomPlan) {
    const auto count = std::count_if(rows.begin(), rows.end(), [&](const RoomDisplay& row) {
      return row.room == plan.room && row.wayOutOpen == plan.wayOutOpen;
    });
    EXPECT_EQ(count, 1) << label(plan);
  }
  // The values just outside the rooms 1 to 57, and a negative one, must yield null and not a
  // neighbouring row.
  for (int room : {-1, 0, 58}) EXPECT_EQ(roomDisplay(room, 0), nullptr) << room;
}

class RoomRowTest : public ::testing::TestWithParam<RoomPlan> {};

TEST_P(RoomRowTest, ExitsLineAndMarkersAreThePlans) {
  const RoomPlan& plan = GetParam();
  const RoomDisplay& row = rowOf(plan);
  EXPECT_EQ(row.room, plan.room);
  EXPECT_EQ(row.wayOutOpen, plan.wayOutOpen);
  EXPECT_EQ(row.title, plan.title);
  EXPECT_EQ(row.exits, plan.exits);
  EXPECT_EQ(row.markers, markerBits(plan.markers));
  // The markers show exactly the directions the exits line names.
  for (const MarkerElement& m : kMarkers) {
    // Whole upper-case words are searched for instead of splitting at commas, because room 42
    // words its line differently: "UP and WEST; SOUTH is uncertain." still gives U, W and S.
    EXPECT_EQ(hasWord(row.exits, m.word, false), (row.markers & m.bit) != 0) << m.word;
  }
}

TEST_P(RoomRowTest, DescriptionIsOnePlainParagraphToThePlayer) {
  const RoomPlan& plan = GetParam();
  const std::string_view text = rowOf(plan).description;
  // Both limits are inclusive. A description edited to be shorter than 114 or longer than 487
  // characters fails here.
  EXPECT_GE(text.size(), 114u);
  EXPECT_LE(text.size(), 487u);
  EXPECT_TRUE(text.starts_with("You ")) << text;
  EXPECT_TRUE(text.ends_with(".")) << text;
  for (char c : text) {
    // This also rules out tabs and line breaks. A byte above 127 fails whether char is signed or
    // not: as a negative value it is below the blank, as a positive one above '~'.
    EXPECT_TRUE(c >= ' ' && c <= '~') << "not plain printable ASCII: " << static_cast<int>(c);
  }
  EXPECT_EQ(text.find("  "), std::string_view::npos) << "doubled blank";
}

TEST_P(RoomRowTest, DescriptionNamesItsWaysAndHoldsItsTexts) {
  const RoomPlan& plan = GetParam();
  const std::string_view text = rowOf(plan).description;
  std::vector<std::string_view> named;
  for (std::size_t at = 0; at < plan.names.size();) {
    // The last word has no blank after it, so find gives npos and min turns that into the end of
    // the text. For "east west" the words end at 4 and 9, and at = 10 then stops the loop.
    const std::size_t end = std::min(plan.names.find(' ', at), plan.names.size());
    named.push_back(plan.names.substr(at, end - at));
    at = end + 1;
  }
  // Case is ignored because a description may name a direction inside a quoted sign, in capitals.
  for (std::string_view word : named) EXPECT_TRUE(hasWord(text, word, true)) << "does not name " << word;
  // Set for rooms 1 and 4. Room 1 names only north, so each of the other five words must be absent
  // from its description.
  if (plan.only) {
    for (std::string_view word : {"north", "south", "east", "west", "up", "down"}) {
      if (std::find(named.begin(), named.end(), word) == named.end()) {
        EXPECT_FALSE(hasWord(text, word, true)) << "names " << word;
      }
    }
  }
  for (std::string_view quote : plan.quotes) {
    if (!quote.empty()) {
      EXPECT_NE(text.find(quote), std::string_view::npos) << "lacks " << quote;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRows, RoomRowTest, ::testing::ValuesIn(kRoomPlan),
                         [](const auto& info) { return label(info.param); });

// Each start text is held against the closed row of its room, so changing such a description means
// changing the start text with it, or the other way round.
TEST(RoomTable, StartTextsAreEditsOfTheirRoomsDescriptions) {
  for (const StartRoom& start : kStartRooms) {
    SCOPED_TRACE(start.room);
    const std::string regular(roomDisplay(start.room, 0)->description);
    const std::string text = startText(start);
    switch (start.room) {
      case 3:
        // Room 3's start text is the regular description without its last sentence; putting that
        // sentence back must give the whole.
        EXPECT_EQ(text + " You can go in all directions, except down.", regular);
        break;
      case 51:
        EXPECT_TRUE(text.ends_with(" You can go go the west or to the east.")) << text;
        // Without its final full stop the start text must be the beginning of the regular
        // description, which runs on at that point. The next check finds the south exit in the
        // part that follows.
        EXPECT_TRUE(regular.starts_with(text.substr(0, text.size() - 1))) << regular;
        EXPECT_NE(regular.find("south", text.size() - 1), std::string::npos);
        break;
      case 15:
        EXPECT_TRUE(text.starts_with("You are standing in a cool and dark room. ")) << text;
        EXPECT_TRUE(regular.starts_with("You walk east into a suddenly cool and dark room. ")) << regular;
        // The two differ only in their first sentence. Comparing from the first ". " onwards
        // leaves it out and requires the rest to be identical.
        EXPECT_EQ(text.substr(text.find(". ")), regular.substr(regular.find(". ")));
        break;
      default:
        EXPECT_EQ(text, regular);
    }
  }
}

// DescribeRoom in real turns, from the fixed start in room 3 with the clock
// off.
class Display : public GameTest {
 protected:
  // By default all twelve switches are 0, so neither clock nor tracking is on. The empty command
  // leaves the intro for the start view.
  void play(Switches switches = {}) {
    newGameWith(switches);
    press("");
  }
  void enter(int from, std::string_view command, std::int16_t exitRoom = 0) {
    // The player is put into the room behind the game's back, and the screen still shows the old
    // one. What is seen after the press must therefore come from the arrival itself.
    GameTestAccess::state(game).CurrentRoom = static_cast<std::int16_t>(from);
    // Written on every call, 0 by default, so a way out opened by an earlier call cannot carry
    // over.
    GameTestAccess::state(game).ExitRoom = exitRoom;
    press(command);
    // Guards against a command that did not move the player. In a helper ASSERT leaves only the
    // helper, so the calling test goes on after a failure here.
    ASSERT_NE(state().CurrentRoom, from) << command << " from " << from;
  }
  void expectShown(const RoomDisplay& row) {
    EXPECT_EQ(screen().caption(Element::lblCaption), row.description);
    EXPECT_EQ(screen().caption(Element::lblExits), row.exits);
    // All six markers are checked both ways, so one left lit from the room before fails just as a
    // missing one does.
    for (const MarkerElement& m : kMarkers) {
      EXPECT_EQ(screen().visible(m.element), (row.markers & m.bit) != 0) << elementName(m.element);
    }
  }
};

TEST_F(Display, EveryRoomIsShownOnArrival) {
  play();
  for (int room = 1; room <= kRoomCount; ++room) {
    SCOPED_TRACE(room);
    // Arrive from any room with a move into this one.
    int from = 0;
    std::string_view command;
    // The break below leaves only the inner loop; the from == 0 condition then ends this one, so
    // the first move found is the one used.
    for (int r = 1; r <= kRoomCount && from == 0; ++r) {
      for (const MapTest& t : mapRow(r)) {
        // Only plain moves are taken; map entries with another action are passed over even if they
        // lead to the room.
        if (t.action == Action::Move && t.destination == room) {
          from = r;
          command = commandText(t.first);
          break;
        }
      }
    }
    // A room that no plain move leads to cannot be tested this way, and the test stops here
    // instead of entering from room 0.
    ASSERT_NE(from, 0);
    enter(from, command);
    expectShown(*roomDisplay(room, 0));
  }
}

TEST_F(Display, OpenWayOutRowsOnlyForTheirOwnExitRoom) {
  struct Arrival {
    int room, from;
    std::string_view command;
  };
  play();
  // The three rooms with two display rows, each entered by a command from a neighbouring room.
  for (const Arrival a : {Arrival{2, 44, "go west"}, Arrival{42, 43, "go east"}, Arrival{56, 55, "go north"}}) {
    for (std::int16_t exitRoom : {0, 1, 2, 42, 56}) {
      SCOPED_TRACE(::testing::Message() << "room " << a.room << ", ExitRoom " << exitRoom);
      enter(a.from, a.command, exitRoom);
      const RoomDisplay& row = *roomDisplay(a.room, exitRoom);
      // Guards the choice of row before the screen is compared with it. Of the fifteen
      // combinations only the three where ExitRoom is the room itself are open: room 42 with
      // ExitRoom 2 still shows its closed row.
      EXPECT_EQ(row.wayOutOpen, exitRoom == a.room);
      expectShown(row);
    }
  }
  // The way out's own marker is the difference.
  enter(44, "go west", 2);
  EXPECT_EQ(screen().caption(Element::lblExits), "DIRECTIONS: EAST, WEST, SOUTH.");
  EXPECT_TRUE(screen().visible(Element::shpS));
  enter(44, "go west", 42);
  // The same arrival with another room's way out open: SOUTH must leave the line and its marker
  // must go dark again, after both were shown a moment ago.
  EXPECT_EQ(screen().caption(Element::lblExits), "DIRECTIONS: EAST, WEST.");
  EXPECT_FALSE(screen().visible(Element::shpS));
}

TEST_F(Display, TrackingCountsEachArrivalButNotTheStart) {
  Switches tracking{};
  tracking[kTrackingRecord] = 1;
  play(tracking);
  press("go north");
  press("go south");
  RoomCounters expected{};
  // The counters are indexed by room number. The start in room 3 adds nothing, so its 1 comes from
  // the way back: 3 to 5 counts room 5, and 5 to 3 counts room 3.
  expected[3] = 1;
  expected[5] = 1;
  EXPECT_EQ(state().VisitCount, expected);

  // The counts live as long as the program: a new game adds to them.
  play(tracking);
  press("go north");
  // Room 5 goes from 1 to 2. Room 3 stays at 1, because starting there again is not an arrival.
  expected[5] = 2;
  EXPECT_EQ(state().VisitCount, expected);
}

TEST_F(Display, OnlyTrackingEqualToOneCounts) {
  // Tracking is tested for the value 1, not for being nonzero, so 2 and -1 leave it off just as 0
  // does.
  for (std::int16_t value : {0, 2, -1}) {
    SCOPED_TRACE(value);
    Switches switches{};
    switches[kTrackingRecord] = value;
    play(switches);
    press("go north");
    EXPECT_EQ(state().CurrentRoom, 5);
    // Counts outlive a new game, so all zeros in the last pass also vouch for the passes before
    // it.
    EXPECT_EQ(state().VisitCount, RoomCounters{});
    expectShown(*roomDisplay(5, 0));
  }
}

TEST_F(Display, VisitCountStopsAtItsLargestValue) {
  Switches tracking{};
  tracking[kTrackingRecord] = 1;
  play(tracking);
  constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
  // One below the limit, so the first arrival still counts (32766 to 32767) and the second has to
  // stop there; one more would not fit into an int16_t.
  GameTestAccess::state(game).VisitCount[5] = kMax - 1;
  press("go north");
  EXPECT_EQ(state().VisitCount[5], kMax);
  press("go south");
  press("go north");
  EXPECT_EQ(state().VisitCount[5], kMax);
  // Room 3's counter still moves, so only the full counter stands still and counting as such goes
  // on.
  EXPECT_EQ(state().VisitCount[3], 1);
  expectShown(*roomDisplay(5, 0));
}

TEST_F(Display, NoRedisplayWithoutAMoveOrWhenTheBombGoesOff) {
  Switches switches{1};  // UseTimer
  switches[kTrackingRecord] = 1;
  play(switches);
  const std::string startCaption = screen().caption(Element::lblCaption);
  // If the two texts were equal, a needless redisplay could not be told from none, and the caption
  // checks below would prove nothing.
  ASSERT_NE(startCaption, roomDisplay(3, 0)->description);  // the start text differs from room 3's own

  // None of these moves the player: "north" lacks the "go", and the last one has a blank at its
  // end, which keeps it from counting as "go north".
  for (std::string_view command : {"go down", "advice", "north", "go north "}) {
    press(command);
    EXPECT_EQ(screen().caption(Element::lblCaption), startCaption) << command;
    // The start view lists DOWN where room 3's own row lists UP, so the exits line and the U and D
    // markers would also give away a redisplay.
    EXPECT_EQ(screen().caption(Element::lblExits), "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.");
    EXPECT_TRUE(screen().visible(Element::lblD));
    EXPECT_FALSE(screen().visible(Element::lblU));
  }

  // A move that brings the clock to 46 shows the bomb, not the room.
  GameTestAccess::state(game).TimeUsed = 45;
  press("go north");
  EXPECT_EQ(state().CurrentRoom, 5);
  EXPECT_TRUE(screen().visible(Element::lblExplode));
  EXPECT_EQ(screen().caption(Element::lblCaption), startCaption);
  // Tracking is on and the player did reach room 5, yet nothing is counted: the count belongs to
  // showing the room, which the bomb prevents.
  EXPECT_EQ(state().VisitCount, RoomCounters{});
}

}  // namespace
}  // namespace murkfall::testing
