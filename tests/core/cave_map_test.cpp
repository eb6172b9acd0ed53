// The cave map and the movement step: the whole map against a transcription
// of the cave's plan, its shape (links, costs, reachability, dead ends,
// cheapest routes), and movement through real turns.
#include <algorithm>
#include <array>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "core/game_test_access.h"
#include "core/test_support.h"
#include "game/cave_map.h"
#include "game/ending_texts.h"
#include "game/start_rooms.h"

namespace murkfall::testing {
namespace {

using Switches = std::array<std::int16_t, 12>;
constexpr Switches kClockOn{1};  // UseTimer only: the clock keeps what the moves charge

// In the order of the columns of PlanRow::byCommand: PlanRowTest walks both with one index, so
// reordering either alone would check commands against the wrong cells.
constexpr std::array<Command, kCommandCount> kAllCommands{Command::North, Command::South, Command::East,
                                                          Command::West,  Command::Up,    Command::Down};

// What each canonical command does in a room, in the plan's notation: "51+1"
// is a move to room 51 charging 1, "-" no match, "way out", or the fatal
// step's name; then the row's tests in order, a pair such as U/W being one
// test.
struct PlanRow {
  int room;
  std::array<std::string_view, kCommandCount> byCommand;  // north, south, east, west, up, down
  // Compared as plain text with what renderOrder makes, so the ", " between tests and the order of
  // the letters inside a pair count: "D/W" does not match "W/D".
  std::string_view order;
};

// A pair fills two cells of its row but is one entry in the order: in room 18 east and up both
// read "10+2", and the order ends with the single test "U/E".
constexpr std::array<PlanRow, 57> kPlan{{
    {1, {"51+1", "-", "2+1", "-", "-", "-"}, "N, E"},
    {2, {"-", "way out", "44+1", "1+1", "-", "-"}, "E, W, S"},
    {3, {"5+1", "6+1", "7+1", "4+1", "16+2", "-"}, "N, S, E, W, U"},
    {4, {"-", "-", "3+1", "8+1", "8+1", "-"}, "E, U/W"},
    {5, {"50+1", "3+1", "-", "-", "-", "-"}, "N, S"},
    {6, {"3+1", "37+1", "9+1", "10+1", "-", "-"}, "N, S, E, W"},
    {7, {"-", "-", "-", "3+1", "11+2", "-"}, "W, U"},
    {8, {"13+1", "-", "-", "-", "-", "4+1"}, "D, N"},
    {9, {"-", "22+1", "-", "6+1", "-", "-"}, "W, S"},
    {10, {"-", "-", "6+1", "18+1", "-", "18+1"}, "D/W, E"},
    {11, {"-", "7+1", "17+1", "12+1", "-", "7+1"}, "D/S, E, W"},
    {12, {"-", "27+1", "11+1", "35+1", "14+1", "-"}, "U, S, E, W"},
    {13, {"-", "8+1", "-", "-", "-", "-"}, "S"},
    {14, {"-", "-", "15+1", "-", "-", "12+1"}, "D, E"},
    {15, {"-", "-", "-", "14+1", "-", "-"}, "W"},
    {16, {"-", "-", "-", "-", "-", "3+2"}, "D"},
    {17, {"-", "-", "31+1", "11+1", "-", "-"}, "E, W"},
    {18, {"20+1", "21+1", "10+2", "19+1", "10+2", "-"}, "W, N, S, U/E"},
    {19, {"-", "-", "18+1", "-", "-", "-"}, "E"},
    {20, {"-", "18+1", "-", "-", "-", "-"}, "S"},
    {21, {"18+1", "-", "-", "-", "-", "-"}, "N"},
    {22, {"9+1", "25+1", "23+1", "-", "-", "-"}, "N, S, E"},
    {23, {"24+1", "-", "-", "22+1", "-", "-"}, "N, W"},
    {24, {"-", "23+1", "-", "-", "-", "-"}, "S"},
    {25, {"22+1", "26+1", "-", "-", "-", "-"}, "N, S"},
    {26, {"25+1", "42+1", "-", "-", "-", "42+1"}, "N, D/S"},
    {27, {"12+1", "28+1", "-", "-", "-", "-"}, "N, S"},
    {28, {"27+1", "29+1", "30+1", "-", "-", "-"}, "N, S, E"},
    {29, {"28+1", "-", "-", "-", "-", "-"}, "N"},
    {30, {"-", "-", "-", "28+1", "-", "-"}, "W"},
    {31, {"32+1", "-", "33+1", "17+1", "-", "-"}, "N, E, W"},
    {32, {"-", "31+1", "46+1", "-", "-", "-"}, "E, S"},
    {33, {"-", "-", "34+1", "31+1", "-", "-"}, "E, W"},
    {34, {"-", "-", "-", "33+1", "-", "-"}, "W"},
    {35, {"-", "-", "12+1", "36+1", "-", "-"}, "E, W"},
    {36, {"-", "-", "35+1", "-", "-", "-"}, "E"},
    {37, {"6+1", "38+1", "-", "-", "-", "-"}, "N, S"},
    {38, {"37+1", "39+1", "-", "40+1", "-", "-"}, "N, S, W"},
    {39, {"38+1", "-", "-", "-", "-", "-"}, "N"},
    {40, {"-", "-", "38+1", "41+1", "-", "-"}, "E, W"},
    {41, {"-", "-", "40+1", "-", "-", "-"}, "E"},
    {42, {"26+2", "cave-in", "way out", "43+1", "26+2", "-"}, "N/U, E, S, W"},
    {43, {"-", "-", "42+1", "45+1", "-", "-"}, "E, W"},
    {44, {"-", "-", "-", "2+1", "-", "-"}, "W"},
    {45, {"-", "-", "43+1", "-", "-", "-"}, "E"},
    {46, {"49+1", "-", "47+1", "32+1", "-", "-"}, "N, E, W"},
    {47, {"48+1", "-", "fall", "46+1", "-", "-"}, "N, W, E"},
    {48, {"-", "47+1", "-", "-", "-", "-"}, "S"},
    {49, {"-", "46+1", "-", "-", "-", "-"}, "S"},
    {50, {"-", "5+1", "51+1", "53+1", "-", "-"}, "S, E, W"},
    {51, {"-", "1+1", "52+1", "50+1", "-", "-"}, "E, W, S"},
    {52, {"-", "pit", "-", "51+1", "-", "-"}, "W, S"},
    {53, {"54+2", "-", "50+1", "-", "-", "54+2"}, "N/D, E"},
    {54, {"55+2", "53+2", "57+1", "-", "53+2", "55+2"}, "N/D, S/U, E"},
    {55, {"56+2", "54+2", "-", "-", "54+2", "56+2"}, "N/D, S/U"},
    {56, {"way out", "55+2", "-", "-", "55+2", "-"}, "S/U, N"},
    {57, {"-", "-", "-", "54+1", "-", "-"}, "W"},
}};

// GoogleTest finds this by argument-dependent lookup, so a failing parameter is shown by its room
// number and not as raw bytes.
void PrintTo(const PlanRow& row, std::ostream* os) {
  *os << "room " << row.room;
}

char letter(Command c) {
  // Indexes by the enumerator's value, so it relies on Command counting from 0 in the order north,
  // south, east, west, up, down.
  return "NSEWUD"[static_cast<int>(c)];
}

Command opposite(Command c) {
  switch (c) {
    case Command::North:
      return Command::South;
    case Command::South:
      return Command::North;
    case Command::East:
      return Command::West;
    case Command::West:
      return Command::East;
    case Command::Up:
      return Command::Down;
    case Command::Down:
      return Command::Up;
  }
  // Not reached for the six commands above; it gives the path past the switch a value to return.
  return c;
}

// Looks the text up by kind, so the tests compare the label with the game's own table. An unknown
// kind marks the running test as failed but does not stop it; the empty view returned lets the
// caller carry on to its comparison.
std::string_view fatalText(std::int16_t kind) {
  for (const FatalEnding& ending : kFatalEndings) {
    if (ending.kind == kind) return ending.text;
  }
  ADD_FAILURE() << "no fatal ending of kind " << kind;
  return {};
}

// Writes a row in the notation of PlanRow::order. Room 18 has four tests and comes out as "W, N,
// S, U/E"; an empty row gives an empty string.
std::string renderOrder(std::span<const MapTest> row) {
  std::string out;
  for (const MapTest& t : row) {
    if (!out.empty()) out += ", ";
    out += letter(t.first);
    if (t.isPair()) (out += '/') += letter(t.second);
  }
  return out;
}

// The test of `room` that accepts `c`, or nullptr.
const MapTest* testFor(int room, Command c) {
  // The first test that accepts the command decides, and later ones in the row are not looked at.
  for (const MapTest& t : mapRow(room)) {
    if (t.accepts(c)) return &t;
  }
  return nullptr;
}

struct Link {
  int from;
  Command command;
  int to;
  int charge;
};

// Lists one link for each command that moves, not for each test, so a pair gives two links with
// the same ends: room 18 yields 18 to 10 once for up and once for east. Ways out and fatal steps
// are left out, as they join no two rooms.
std::vector<Link> allMoves() {
  std::vector<Link> links;
  for (int room = 1; room <= kRoomCount; ++room) {
    for (Command c : kAllCommands) {
      const MapTest* t = testFor(room, c);
      if (t != nullptr && t->action == Action::Move) links.push_back({room, c, t->destination, t->charge});
    }
  }
  return links;
}

// The cheapest charge from `from` to every room; -1 for a room not reached.
std::array<int, kRoomSlots> cheapestFrom(int from) {
  // Indexed by room number. Rooms count from 1, so slot 0 belongs to none, and callers that scan
  // the whole array begin at cost.begin() + 1.
  std::array<int, kRoomSlots> cost;
  cost.fill(-1);
  using Entry = std::pair<int, int>;  // charge so far, room
  // Dijkstra's search. std::greater turns the queue round so that the lowest charge is on top;
  // with the default order the dearest entry would come off first and the costs settled below
  // would be too high.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({0, from});
  while (!open.empty()) {
    const auto [charge, room] = open.top();
    open.pop();
    // A room is settled the first time it comes off the queue, when its charge is the lowest
    // possible because no move has a negative charge. An entry left over from a dearer route to
    // the same room is dropped here.
    if (cost[static_cast<std::size_t>(room)] != -1) continue;
    cost[static_cast<std::size_t>(room)] = charge;
    for (const MapTest& t : mapRow(room)) {
      if (t.action == Action::Move && cost[static_cast<std::size_t>(t.destination)] == -1)
        open.push({charge + t.charge, t.destination});
    }
  }
  return cost;
}

TEST(CaveMap, CommandsAreRecognisedOnlyAsTheExactCanonicalTexts) {
  for (Command c : kAllCommands) {
    Command parsed{};
    // ASSERT, because after a failed parse the comparison below would look at a value that means
    // nothing.
    ASSERT_TRUE(parseCommand(commandText(c), parsed)) << commandText(c);
    EXPECT_EQ(parsed, c);
  }
  // Near misses that each break the exact match in one way: a missing "go", a capital, a blank
  // before, after or doubled inside, a trailing newline, and a direction that runs on or stops a
  // letter short.
  for (std::string_view text : {"", "north", "n", "Go north", "go north ", " go north", "go  north", "go north\n",
                                "go northwest", "go", "go nort"}) {
    Command parsed{};
    EXPECT_FALSE(parseCommand(text, parsed)) << '"' << text << '"';
  }
}

TEST(CaveMap, RoomsOutsideOneToFiftySevenHaveNoRow) {
  // 0 and 58 lie just outside the range at either end; -1 and 32767, the largest signed 16-bit
  // number, show that a lookup far outside it also gives an empty row.
  for (int room : {-1, 0, 58, 32767}) EXPECT_TRUE(mapRow(room).empty()) << room;
  for (int room = 1; room <= kRoomCount; ++room) EXPECT_FALSE(mapRow(room).empty()) << room;
}

// Counts pairs of a room and a command that some test accepts, so a test for two commands counts
// twice. As 124 + 3 + 3 = 130, no accepted command is left with a fourth kind of action.
TEST(CaveMap, TotalsAre130PairsOf124Moves3WaysOutAnd3FatalSteps) {
  int pairs = 0, moves = 0, waysOut = 0, fatal = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    for (Command c : kAllCommands) {
      const MapTest* t = testFor(room, c);
      if (t == nullptr) continue;
      ++pairs;
      // A comparison adds 1 when true and 0 when false.
      moves += t->action == Action::Move;
      waysOut += t->action == Action::WayOut;
      fatal += t->action == Action::Fatal;
    }
  }
  EXPECT_EQ(pairs, 130);
  EXPECT_EQ(moves, 124);
  EXPECT_EQ(waysOut, 3);
  EXPECT_EQ(fatal, 3);
}

TEST(CaveMap, ElevenMovesChargeTwoAndAllOthersOne) {
  struct Steep {
    int room;
    Command a, b;
  };
  using enum Command;
  // One entry for each test that charges 2. A test for a single command names it twice, as {3, Up,
  // Up}; rooms 54 and 55 appear twice because both of their pairs are steep.
  const std::vector<Steep> steep{{3, Up, Up},       {16, Down, Down},  {7, Up, Up},       {18, Up, East},
                                 {42, North, Up},   {53, North, Down}, {54, North, Down}, {54, South, Up},
                                 {55, North, Down}, {55, South, Up},   {56, South, Up}};
  int steepTests = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    for (const MapTest& t : mapRow(room)) {
      if (t.action != Action::Move) continue;
      // Both commands must be accepted by the same test. So in room 54 the entry for north and
      // down cannot match the test for south and up, and a listed pair that had been split into
      // two tests would match neither.
      const bool listed = std::any_of(steep.begin(), steep.end(), [&](const Steep& s) {
        return s.room == room && t.accepts(s.a) && t.accepts(s.b);
      });
      EXPECT_EQ(t.charge, listed ? 2 : 1) << "room " << room << " " << commandText(t.first);
      steepTests += t.charge == 2;
    }
  }
  // Counts tests, not commands: a pair adds one here, though it covers two commands. Counted by
  // command, the steep moves of the plan would come to 19.
  EXPECT_EQ(steepTests, 11);

  // Three links cost a different amount each way.
  EXPECT_EQ(testFor(7, Up)->charge, 2);
  EXPECT_EQ(testFor(11, Down)->charge, 1);
  EXPECT_EQ(testFor(10, Down)->charge, 1);
  EXPECT_EQ(testFor(18, Up)->charge, 2);
  EXPECT_EQ(testFor(26, Down)->charge, 1);
  EXPECT_EQ(testFor(42, Up)->charge, 2);
}

TEST(CaveMap, EveryMoveCanBeUndoneByTheOppositeCommandSaveTwo) {
  for (const Link& link : allMoves()) {
    SCOPED_TRACE(::testing::Message() << link.from << " " << commandText(link.command) << " -> " << link.to);
    // Both exceptions come from pairs. Room 4 reaches 8 by up or west, but 8 leads back by down
    // alone; room 11 reaches 7 by down or south, but 7 leads back by up alone. So up and down undo
    // each other there, while west and south have no opposite.
    const bool exception =
        (link.from == 4 && link.command == Command::West) || (link.from == 11 && link.command == Command::South);
    const MapTest* back = testFor(link.to, opposite(link.command));
    if (exception) {
      // The way back exists, but by another command, and the opposite one
      // is not accepted at all.
      EXPECT_EQ(back, nullptr);
      const bool returns = std::any_of(kAllCommands.begin(), kAllCommands.end(), [&](Command c) {
        const MapTest* t = testFor(link.to, c);
        return t != nullptr && t->action == Action::Move && t->destination == link.from;
      });
      EXPECT_TRUE(returns);
    } else {
      // ASSERT, as the two lines below read through the pointer.
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->action, Action::Move);
      EXPECT_EQ(back->destination, link.from);
    }
  }
  // The two ways back named for the exceptions.
  EXPECT_EQ(testFor(8, Command::Down)->destination, 4);
  EXPECT_EQ(testFor(7, Command::Up)->destination, 11);
}

TEST(CaveMap, EveryRoomReachesEveryRoom) {
  // The start rooms serve two ends: the table must hold exactly these eight, and a failure below
  // is marked when it concerns one of them. The reachability check itself runs from every room,
  // not from these alone.
  std::set<int> startRooms;
  for (const StartRoom& row : kStartRooms) startRooms.insert(row.room);
  EXPECT_EQ(startRooms, (std::set<int>{3, 12, 15, 18, 22, 32, 38, 51}));
  for (int room = 1; room <= kRoomCount; ++room) {
    const auto cost = cheapestFrom(room);
    // Starts past slot 0, which belongs to no room and would otherwise be counted as unreached.
    const auto unreached = std::count(cost.begin() + 1, cost.end(), -1);
    EXPECT_EQ(unreached, 0) << "from room " << room << (startRooms.count(room) ? " (a start room)" : "");
  }
}

TEST(CaveMap, DeadEndsAreTheRoomsWithOneNeighbour) {
  std::set<int> deadEnds;
  for (int room = 1; room <= kRoomCount; ++room) {
    // A set, so that two commands leading to the same room count as one neighbour.
    std::set<int> neighbours;
    for (const MapTest& t : mapRow(room)) {
      // Only moves count, so room 52 is a dead end in spite of the pit to its south, and room 56
      // in spite of the way out to its north.
      if (t.action == Action::Move) neighbours.insert(t.destination);
    }
    if (neighbours.size() == 1) deadEnds.insert(room);
  }
  EXPECT_EQ(deadEnds, (std::set<int>{13, 15, 16, 19, 20, 21, 24, 29, 30, 34, 36, 39, 41, 44, 45, 48, 49, 52, 56, 57}));
}

TEST(CaveMap, CheapestRoutesFromTheFixedStart) {
  const auto cost = cheapestFrom(3);
  // By 5, 50, 51 and 1 to 2, five moves at 1 each.
  EXPECT_EQ(cost[2], 5);
  // By 6, 9, 22, 25 and 26 to 42, six moves at 1 each.
  EXPECT_EQ(cost[42], 6);
  // By 5, 50 and 53 at 1 each, then 54, 55 and 56 at 2 each: 3 + 6 = 9.
  EXPECT_EQ(cost[56], 9);
  const int most = *std::max_element(cost.begin() + 1, cost.end());
  EXPECT_EQ(most, 9);
  std::set<int> dearest;
  for (int room = 1; room <= kRoomCount; ++room) {
    if (cost[static_cast<std::size_t>(room)] == most) dearest.insert(room);
  }
  // Room 48 costs as much as 56 by a longer way: 7, 11, 17, 31, 32, 46, 47, 48 is eight moves, of
  // which only the climb from 7 to 11 charges 2.
  EXPECT_EQ(dearest, (std::set<int>{48, 56}));
}

// Movement through real turns: a game with the bomb clock on and every other
// switch off, past its start view in room 3.
class Movement : public GameTest {
 protected:
  // Puts a running game into a chosen room by writing to its state. The order matters: the new
  // game and the empty press that passes the start view come first, since a new game begins in
  // room 3 and would undo the values set here. The default clock of 10 lets a turn that wrongly
  // reset the clock, or set it to the bare charge, show up.
  void startIn(int room, std::int16_t exitRoom = 0, std::int16_t timeUsed = 10) {
    newGameWith(kClockOn);
    press("");
    GameTestAccess::state(game).CurrentRoom = static_cast<std::int16_t>(room);
    GameTestAccess::state(game).ExitRoom = exitRoom;
    GameTestAccess::state(game).TimeUsed = timeUsed;
  }
  // Checks the room and the clock together with the signs that the turn ran to its end and brought
  // no ending: the OK button still there, timer1 off and the text box emptied. A win differs in
  // all of these signs, as the way-out case of PlanRowTest shows.
  void expectStillPlaying(int room, int timeUsed) {
    EXPECT_EQ(state().CurrentRoom, room);
    EXPECT_EQ(state().TimeUsed, timeUsed);
    EXPECT_TRUE(screen().visible(Element::cmdOK));
    EXPECT_FALSE(screen().timer1.enabled);
    EXPECT_EQ(screen().caption(Element::Text1), "");
  }
};

// WithParamInterface adds only the parameter; the fixture already brings in ::testing::Test, which
// TestWithParam would bring in a second time.
class PlanRowTest : public Movement, public ::testing::WithParamInterface<PlanRow> {};

TEST_P(PlanRowTest, EveryCommandDoesWhatThePlanSays) {
  const PlanRow& plan = GetParam();
  // The order is checked on the table itself; the turns below can show what a command does but not
  // the place of its test in the row.
  EXPECT_EQ(renderOrder(mapRow(plan.room)), plan.order);

  for (std::size_t i = 0; i < kAllCommands.size(); ++i) {
    const std::string_view command = commandText(kAllCommands[i]);
    const std::string_view expected = plan.byCommand[i];
    SCOPED_TRACE(command);
    // A fresh game for each command, as the one before may have moved the player, charged the
    // clock or ended the game.
    startIn(plan.room);
    press(command);
    if (expected == "-" || expected == "way out") {
      // A way out is closed while ExitRoom is 0.
      expectStillPlaying(plan.room, 10);
    } else if (expected == "cave-in" || expected == "fall" || expected == "pit") {
      const std::int16_t kind = expected == "cave-in" ? kCaveIn : expected == "fall" ? kFall : kPit;
      EXPECT_EQ(state().CurrentRoom, plan.room);
      EXPECT_EQ(state().TimeUsed, 10);
      EXPECT_TRUE(screen().visible(Element::lblExplode));
      EXPECT_FALSE(screen().visible(Element::cmdOK));
      EXPECT_EQ(screen().caption(Element::lblExplode), fatalText(kind));
    } else {
      const auto plus = expected.find('+');
      // "26+2" splits at the plus into room 26 and charge 2, so the clock must go from 10 to 12.
      const int to = std::stoi(std::string(expected.substr(0, plus)));
      const int charge = std::stoi(std::string(expected.substr(plus + 1)));
      expectStillPlaying(to, 10 + charge);
    }

    if (expected == "way out") {
      // The same command again, now with ExitRoom naming this very room, which opens the way out.
      // Leaving wins without a move: the room stays and nothing is charged.
      startIn(plan.room, static_cast<std::int16_t>(plan.room));
      press(command);
      EXPECT_TRUE(screen().timer1.enabled);
      EXPECT_FALSE(screen().visible(Element::cmdOK));
      EXPECT_EQ(state().CurrentRoom, plan.room);
      EXPECT_EQ(state().TimeUsed, 10);
      EXPECT_EQ(screen().caption(Element::Text1), command);  // the turn ended before the box was emptied
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRooms, PlanRowTest, ::testing::ValuesIn(kPlan),
                         [](const auto& info) { return "Room" + std::to_string(info.param.room); });

TEST_F(Movement, EachWayOutOpensOnlyForItsOwnExitRoom) {
  struct Place {
    int room;
    std::string_view command;
  };
  for (const Place place : {Place{2, "go south"}, Place{42, "go east"}, Place{56, "go north"}}) {
    // 0 opens no way out, 1 is a room that has none, and the other three are the rooms that have
    // one. Of the five values, just the one equal to the room itself may win.
    for (std::int16_t exitRoom : {0, 1, 2, 42, 56}) {
      SCOPED_TRACE(::testing::Message() << "room " << place.room << ", ExitRoom " << exitRoom);
      startIn(place.room, exitRoom);
      press(place.command);
      EXPECT_EQ(screen().timer1.enabled, exitRoom == place.room);
      EXPECT_EQ(screen().visible(Element::cmdOK), exitRoom != place.room);
      EXPECT_EQ(state().CurrentRoom, place.room);
      EXPECT_EQ(state().TimeUsed, 10);
    }
  }
}

TEST_F(Movement, FatalStepsLeaveRoomAndClockAsTheyWere) {
  // The cave-in comes even while room 42's way out is open. The turn goes on
  // after a fatal step: the text box is emptied and, with the clock off, the
  // clock is still reset.
  struct Step {
    int room;
    std::string_view command;
    std::int16_t kind;
  };
  for (const Step step : {Step{42, "go south", kCaveIn}, Step{47, "go east", kFall}, Step{52, "go south", kPit}}) {
    SCOPED_TRACE(step.room);
    // ExitRoom is the step's own room, which in room 42 opens the way out to the east, and the
    // clock stands at 30 so that any charge or reset would show.
    startIn(step.room, static_cast<std::int16_t>(step.room), 30);
    press(step.command);
    EXPECT_EQ(state().CurrentRoom, step.room);
    EXPECT_EQ(state().TimeUsed, 30);
    EXPECT_EQ(screen().caption(Element::lblExplode), fatalText(step.kind));
    EXPECT_FALSE(screen().timer1.enabled);
    EXPECT_EQ(screen().caption(Element::Text1), "");

    // startIn always begins with the clock on, so this half sets the state by hand. With the same
    // step and the same 30 on the clock, the turn must now end at 0.
    newGameWith({});  // clock off
    press("");
    GameTestAccess::state(game).CurrentRoom = static_cast<std::int16_t>(step.room);
    GameTestAccess::state(game).TimeUsed = 30;
    press(step.command);
    EXPECT_EQ(state().CurrentRoom, step.room);
    EXPECT_EQ(state().TimeUsed, 0);
  }
}

TEST_F(Movement, OnlyTheLowerCasedCanonicalTextMoves) {
  struct Typed {
    std::string_view text;
    int room;
  };
  // From room 3, north leads to 5 and south to 6, so an expected room of 3 means that nothing
  // moved. The last case, "go down", is a proper command, but room 3 has no test for it.
  const Typed cases[] = {{"go north", 5},  {"GO NORTH", 5},  {"Go North", 5},  {"gO sOuTh", 6},
                         {"go north ", 3}, {" go north", 3}, {"go  north", 3}, {"north", 3},
                         {"n", 3},         {"", 3},          {"go", 3},        {"go down", 3}};
  for (const Typed& typed : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << typed.text << '"');
    startIn(3);
    press(typed.text);
    // Staying leaves the clock at 10; the moves listed above each charge 1, which makes 11.
    expectStillPlaying(typed.room, typed.room == 3 ? 10 : 11);
  }
}

TEST_F(Movement, RoundTripsChargeBothWays) {
  startIn(3, 0, 0);
  press("go up");
  press("go down");
  EXPECT_EQ(state().CurrentRoom, 3);
  // Up from 3 to 16 charges 2 and down again charges 2.
  EXPECT_EQ(state().TimeUsed, 4);

  startIn(7, 0, 0);
  press("go up");
  press("go down");
  EXPECT_EQ(state().CurrentRoom, 7);
  // Up from 7 to 11 charges 2, but down again only 1, so the round trip costs 3.
  EXPECT_EQ(state().TimeUsed, 3);
}

TEST_F(Movement, ARoomWithoutARowTakesNoCommand) {
  for (std::int16_t room : {0, 58, -1}) {
    for (Command c : kAllCommands) {
      // The room is forced into the state, as no move leads to such a number. Its row is empty, so
      // each command must pass as a turn that matches nothing.
      startIn(room);
      press(commandText(c));
      expectStillPlaying(room, 10);
    }
  }
}

// The cheapest routes from the fixed start, walked in real turns after a New
// Game that opens the way out at their end.
struct Route {
  std::string_view name;
  int pick;  // the New Game pick that opens this way out
  // The moves as far as the room with the way out; the step through it is kept apart in wayOut, so
  // that room and charge can be checked both before and after it.
  std::vector<std::string_view> commands;
  int room;
  int charge;
  std::string_view wayOut;
};

void PrintTo(const Route& route, std::ostream* os) {
  *os << "route to " << route.room;
}

class RouteTest : public GameTest, public ::testing::WithParamInterface<Route> {};

TEST_P(RouteTest, CheapestRouteEndsAtTheOpenWayOut) {
  const Route& route = GetParam();
  Switches switches = kClockOn;
  switches[11] = 1;  // ExitRoom: a way out is chosen at random
  // Queued before the New Game, which draws the pick when it chooses the way out.
  picks.queue({route.pick});
  newGameWith(switches);
  // ASSERT, since with another way out open the last step could not win and the rest would only
  // repeat the failure.
  ASSERT_EQ(state().ExitRoom, route.room);
  press("");
  for (std::string_view command : route.commands) press(command);
  EXPECT_EQ(state().CurrentRoom, route.room);
  EXPECT_EQ(state().TimeUsed, route.charge);
  press(route.wayOut);
  EXPECT_TRUE(screen().timer1.enabled);
  EXPECT_EQ(state().CurrentRoom, route.room);
  // The step out charges nothing, so the total is still that of the moves alone.
  EXPECT_EQ(state().TimeUsed, route.charge);
}

// The picks 1, 2 and 3 open the ways out of rooms 56, 42 and 2. The charges are the ones
// CheapestRoutesFromTheFixedStart works out from the table, here paid in played turns.
INSTANTIATE_TEST_SUITE_P(
    FromRoom3, RouteTest,
    ::testing::Values(
        Route{"Room2", 3, {"go north", "go north", "go east", "go south", "go east"}, 2, 5, "go south"},
        Route{"Room42", 2, {"go south", "go east", "go south", "go south", "go south", "go down"}, 42, 6, "go east"},
        Route{"Room56", 1, {"go north", "go north", "go west", "go north", "go north", "go north"}, 56, 9, "go north"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace murkfall::testing
