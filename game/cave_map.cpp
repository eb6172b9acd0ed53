// The cave map and the movement step. The table reads like the map: one
// line per room, its tests in the order they run, a pair such as U/W being
// one test that accepts either command.
#include "game/cave_map.h"

#include <initializer_list>

#include "game/ending_texts.h"
#include "game/game.h"

namespace murkfall {

namespace {

// The fullest row, room 3, has five tests. Rows are built in constant evaluation, so a sixth test
// would index past the array and stop the build; raise this number before adding one.
constexpr std::size_t kMaxTests = 5;

// The defaults let row 0 be written as {}, with room 0 and no tests.
struct MapRow {
  std::int16_t room = 0;
  std::uint8_t count = 0;
  std::array<MapTest, kMaxTests> tests{};
};

// Copies the tests in the order given, with count as both the write position and the final size.
// Slots from count on stay zeroed and look like a move north to room 0, so every reader must stop
// at count.
constexpr MapRow row(int room, std::initializer_list<MapTest> tests) {
  MapRow out;
  out.room = static_cast<std::int16_t>(room);
  for (const MapTest& test : tests) out.tests[out.count++] = test;
  return out;
}

// Storing the command twice lets accepts() treat single commands and pairs alike, and makes
// isPair() false.
constexpr MapTest go(Command c, int to, int charge = 1) {
  return {c, c, Action::Move, static_cast<std::int16_t>(to), static_cast<std::int16_t>(charge)};
}
// Command is a scoped enum and does not convert to int, so the second argument picks the overload:
// go(U, W, 8) is a pair leading to room 8, while go(U, 16, 2) is one command leading to room 16 at
// a charge of 2.
constexpr MapTest go(Command a, Command b, int to, int charge = 1) {
  return {a, b, Action::Move, static_cast<std::int16_t>(to), static_cast<std::int16_t>(charge)};
}
constexpr MapTest wayOut(Command c) {
  return {c, c, Action::WayOut};
}
// Destination and charge stay 0, since a fatal step neither changes the room nor adds time;
// testsAreWellFormed rejects a charge here.
constexpr MapTest fatal(Command c, std::int16_t ending) {
  return {c, c, Action::Fatal, 0, 0, ending};
}

constexpr Command N = Command::North, S = Command::South, E = Command::East, W = Command::West, U = Command::Up,
                  D = Command::Down;

// Index = room; row 0 is no room.
constexpr std::array<MapRow, kRoomSlots> kMap{{
    {},
    row(1, {go(N, 51), go(E, 2)}),
    row(2, {go(E, 44), go(W, 1), wayOut(S)}),
    row(3, {go(N, 5), go(S, 6), go(E, 7), go(W, 4), go(U, 16, 2)}),
    row(4, {go(E, 3), go(U, W, 8)}),
    row(5, {go(N, 50), go(S, 3)}),
    row(6, {go(N, 3), go(S, 37), go(E, 9), go(W, 10)}),
    row(7, {go(W, 3), go(U, 11, 2)}),
    row(8, {go(D, 4), go(N, 13)}),
    row(9, {go(W, 6), go(S, 22)}),
    row(10, {go(D, W, 18), go(E, 6)}),
    row(11, {go(D, S, 7), go(E, 17), go(W, 12)}),
    row(12, {go(U, 14), go(S, 27), go(E, 11), go(W, 35)}),
    row(13, {go(S, 8)}),
    row(14, {go(D, 12), go(E, 15)}),
    row(15, {go(W, 14)}),
    row(16, {go(D, 3, 2)}),
    row(17, {go(E, 31), go(W, 11)}),
    row(18, {go(W, 19), go(N, 20), go(S, 21), go(U, E, 10, 2)}),
    row(19, {go(E, 18)}),
    row(20, {go(S, 18)}),
    row(21, {go(N, 18)}),
    row(22, {go(N, 9), go(S, 25), go(E, 23)}),
    row(23, {go(N, 24), go(W, 22)}),
    row(24, {go(S, 23)}),
    row(25, {go(N, 22), go(S, 26)}),
    row(26, {go(N, 25), go(D, S, 42)}),
    row(27, {go(N, 12), go(S, 28)}),
    row(28, {go(N, 27), go(S, 29), go(E, 30)}),
    row(29, {go(N, 28)}),
    row(30, {go(W, 28)}),
    row(31, {go(N, 32), go(E, 33), go(W, 17)}),
    row(32, {go(E, 46), go(S, 31)}),
    row(33, {go(E, 34), go(W, 31)}),
    row(34, {go(W, 33)}),
    row(35, {go(E, 12), go(W, 36)}),
    row(36, {go(E, 35)}),
    row(37, {go(N, 6), go(S, 38)}),
    row(38, {go(N, 37), go(S, 39), go(W, 40)}),
    row(39, {go(N, 38)}),
    row(40, {go(E, 38), go(W, 41)}),
    row(41, {go(E, 40)}),
    row(42, {go(N, U, 26, 2), wayOut(E), fatal(S, kCaveIn), go(W, 43)}),
    row(43, {go(E, 42), go(W, 45)}),
    row(44, {go(W, 2)}),
    row(45, {go(E, 43)}),
    row(46, {go(N, 49), go(E, 47), go(W, 32)}),
    row(47, {go(N, 48), go(W, 46), fatal(E, kFall)}),
    row(48, {go(S, 47)}),
    row(49, {go(S, 46)}),
    row(50, {go(S, 5), go(E, 51), go(W, 53)}),
    row(51, {go(E, 52), go(W, 50), go(S, 1)}),
    row(52, {go(W, 51), fatal(S, kPit)}),
    row(53, {go(N, D, 54, 2), go(E, 50)}),
    row(54, {go(N, D, 55, 2), go(S, U, 53, 2), go(E, 57)}),
    row(55, {go(N, D, 56, 2), go(S, U, 54, 2)}),
    row(56, {go(S, U, 55, 2), wayOut(N)}),
    row(57, {go(W, 54)}),
}};

// What the game relies on, checked where the table is compiled. The finer
// shape of the map (which command leads where, the costs, reachability) is
// held against the map's description by the tests.

constexpr bool rowsAreRooms() {
  // mapRow and everyMoveHasAWayBack index kMap by room number without searching, so a row out of
  // place would give one room another room's exits.
  if (kMap[0].count != 0) return false;
  for (int r = 1; r < kRoomSlots; ++r) {
    if (kMap[static_cast<std::size_t>(r)].room != r) return false;
  }
  return true;
}
static_assert(rowsAreRooms(), "row r of the map is room r, and row 0 is empty");

// Keeps one bit per command already named. In room 4, go(E, 3) sets bit 2 (value 4) and go(U, W,
// 8) sets bits 4 and 3 (value 24); they share no bit, so the row passes with seen at 28. A single
// command yields the same bit twice, which the OR absorbs.
constexpr bool noCommandTwice(const MapRow& row) {
  int seen = 0;
  for (std::size_t i = 0; i < row.count; ++i) {
    const MapTest& t = row.tests[i];
    const int bits = (1 << static_cast<int>(t.first)) | (1 << static_cast<int>(t.second));
    if ((seen & bits) != 0) return false;
    seen |= bits;
  }
  return true;
}

constexpr bool testsAreWellFormed() {
  for (const MapRow& row : kMap) {
    if (!noCommandTwice(row)) return false;
    bool hasMove = false;
    for (std::size_t i = 0; i < row.count; ++i) {
      const MapTest& t = row.tests[i];
      switch (t.action) {
        case Action::Move:
          // This range keeps CurrentRoom a real room after a move, and keeps the destination
          // usable as an index into kMap.
          if (t.destination < 1 || t.destination > kRoomCount || (t.charge != 1 && t.charge != 2)) return false;
          if (t.ending != 0) return false;
          hasMove = true;
          break;
        case Action::WayOut:
          if (t.isPair() || (row.room != 2 && row.room != 42 && row.room != 56)) return false;
          break;
        case Action::Fatal:
          if (t.isPair() || t.charge != 0) return false;
          if (t.ending != kCaveIn && t.ending != kFall && t.ending != kPit) return false;
          break;
      }
    }
    // Row 0 is exempt because it stands for no room and has no tests.
    if (row.room != 0 && !hasMove) return false;
  }
  return true;
}
static_assert(testsAreWellFormed(),
              "every room has a move; no row names a command twice; moves go to a room and charge 1 or 2; "
              "ways out only in rooms 2, 42 and 56; fatal steps are single commands with an ending");

struct Totals {
  int pairs = 0, moves = 0, waysOut = 0, fatalSteps = 0;
};

// Counts accepted commands, not tests, so a pair adds two. Room 42 has four tests but adds five:
// three moves (N, U and W), one way out and one fatal step.
constexpr Totals countPairs() {
  Totals totals;
  for (const MapRow& row : kMap) {
    for (std::size_t i = 0; i < row.count; ++i) {
      const MapTest& t = row.tests[i];
      const int commands = t.isPair() ? 2 : 1;
      totals.pairs += commands;
      if (t.action == Action::Move) totals.moves += commands;
      if (t.action == Action::WayOut) totals.waysOut += commands;
      if (t.action == Action::Fatal) totals.fatalSteps += commands;
    }
  }
  return totals;
}
// Any added or removed exit changes these totals, so a deliberate change to the map must update
// them too.
static_assert(countPairs().pairs == 130 && countPairs().moves == 124 && countPairs().waysOut == 3 &&
                  countPairs().fatalSteps == 3,
              "130 pairs of room and accepted command: 124 moves, 3 ways out, 3 fatal steps");

constexpr bool hasMoveTo(const MapRow& row, int room) {
  for (std::size_t i = 0; i < row.count; ++i) {
    if (row.tests[i].action == Action::Move && row.tests[i].destination == room) return true;
  }
  return false;
}

// Asks only for some move back, not for the opposite direction or an equal charge: room 10 to 18
// charges 1, while 18 to 10 charges 2.
constexpr bool everyMoveHasAWayBack() {
  for (const MapRow& row : kMap) {
    for (std::size_t i = 0; i < row.count; ++i) {
      const MapTest& t = row.tests[i];
      if (t.action == Action::Move && !hasMoveTo(kMap[static_cast<std::size_t>(t.destination)], row.room)) return false;
    }
  }
  return true;
}
static_assert(everyMoveHasAWayBack(), "no one-way links: every move has a move back to where it came from");

}  // namespace

// The span points into the static table, so it stays valid for the whole run. Outside the range it
// is empty, and a loop over it does nothing.
std::span<const MapTest> mapRow(int room) {
  if (room < 1 || room > kRoomCount) return {};
  const MapRow& row = kMap[static_cast<std::size_t>(room)];
  return {row.tests.data(), row.count};
}

// The index found becomes the Command, so kCommandTexts must keep the order of the enum: "go east"
// is at index 2, which is East. Without a match, out is left as it was.
bool parseCommand(std::string_view text, Command& out) {
  for (std::size_t i = 0; i < kCommandTexts.size(); ++i) {
    if (text == kCommandTexts[i]) {
      out = static_cast<Command>(i);
      return true;
    }
  }
  return false;
}

// Picks the row by RoomBeforeMove, so a change to CurrentRoom during the loop cannot bring in
// another room's tests. Text that is no canonical command leaves the state untouched. Only the
// winning sequence returns TurnIsOver.
MoveOutcome Game::MoveByMap() {
  const int room = m_state.RoomBeforeMove;
  Command command{};
  if (!parseCommand(m_state.CommandText, command)) return MoveOutcome::TurnGoesOn;

  // Every test of the row is tried against the same command, even after a
  // move has changed CurrentRoom; no row names a command twice, so at most
  // one of them matches.
  for (const MapTest& test : mapRow(room)) {
    if (!test.accepts(command)) continue;
    switch (test.action) {
      case Action::Move:
        m_state.CurrentRoom = test.destination;
        // The sum is computed as int and narrowed back to 16 bits. Going up from room 3 with
        // TimeUsed at 10 leaves it at 12.
        m_state.TimeUsed = static_cast<std::int16_t>(m_state.TimeUsed + test.charge);
        break;
      case Action::WayOut:
        // When ExitRoom is another room, the command does nothing here: no move, no charge, and
        // the turn goes on.
        if (m_state.ExitRoom == room) {
          StartWinningSequence();
          return MoveOutcome::TurnIsOver;
        }
        break;
      case Action::Fatal:
        // The break leaves only the switch, so after a fatal ending the function still returns
        // TurnGoesOn, as it does after a move.
        ShowFatalEnding(test.ending);
        break;
    }
  }
  return MoveOutcome::TurnGoesOn;
}

}  // namespace murkfall
