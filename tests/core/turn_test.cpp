// The OK button: hidden words, the start view and the turn's steps.
#include "core/game_test_access.h"
#include "core/test_support.h"

#include "game/room_texts.h"
#include "game/start_rooms.h"

namespace murkfall::testing {

namespace {

using enum Element;

constexpr int kTimerRecord = 1;
constexpr int kRandomRecord = 2;

// Twelve zero switches with one set. Records count from 1, so record 2 lands in values[1].
std::array<std::int16_t, 12> withRecord(int record, std::int16_t value) {
  std::array<std::int16_t, 12> values{};
  values[static_cast<std::size_t>(record - 1)] = value;
  return values;
}

struct StartCase {
  const char* name;
  int pick;
  int room;
  std::string_view exits;
  // Visibility of shpE, shpN, shpS, shpW, lblU, lblD.
  std::array<bool, 6> markers;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

// pick is also the 1-based row of kStartRooms, so pick 8 is checked against kStartRooms[7]. The
// first row doubles as the expected compass of the fixed start.
const StartCase kStartCases[] = {
    {"CrystalHall", 1, 3, "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.", {1, 1, 1, 1, 0, 1}},
    {"GullyBottom", 2, 18, "DIRECTIONS: NORTH, SOUTH, WEST, UP.", {0, 1, 1, 1, 1, 0}},
    {"RowboatPath", 3, 38, "DIRECTIONS: NORTH, SOUTH, WEST.", {0, 1, 1, 1, 0, 0}},
    {"MineEntrance", 4, 22, "DIRECTIONS: NORTH, SOUTH(?), EAST.", {1, 1, 1, 0, 0, 0}},
    {"BeautifulRoom", 5, 51, "DIRECTIONS: EAST, WEST.", {1, 0, 0, 1, 0, 0}},
    {"BatCavern", 6, 12, "DIRECTIONS: SOUTH, EAST, WEST, UP.", {1, 0, 1, 1, 1, 0}},
    {"FossilPassage", 7, 32, "DIRECTIONS: EAST, SOUTH.", {1, 0, 1, 0, 0, 0}},
    {"SnakeRoom", 8, 15, "DIRECTIONS: WEST.", {0, 0, 0, 1, 0, 0}},
};

class RandomStart : public GameTest, public ::testing::WithParamInterface<StartCase> {};

void expectMarkers(const Screen& screen, const std::array<bool, 6>& markers) {
  // Same order as StartCase::markers, east before north; changing one without the other would
  // compare the wrong markers.
  const Element order[] = {shpE, shpN, shpS, shpW, lblU, lblD};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(screen.visible(order[i]), markers[i]) << elementName(order[i]);
}

}  // namespace

TEST_P(RandomStart, PlacesThePlayerByTheStartRoomTable) {
  const StartCase& c = GetParam();
  newGameWith(withRecord(kRandomRecord, 1));
  // Queued only after New Game, so a draw made there would find the script empty and fail; the one
  // draw, of 1 to 8, belongs to OK.
  picks.queue({c.pick});
  press("");
  EXPECT_EQ(picks.draws, std::vector<int>{8});
  EXPECT_EQ(state().CurrentRoom, c.room);
  EXPECT_EQ(screen().caption(lblExits), c.exits);
  expectMarkers(screen(), c.markers);
  EXPECT_EQ(screen().caption(lblCaption), startText(kStartRooms[static_cast<std::size_t>(c.pick - 1)]));
  EXPECT_FALSE(screen().caption(lblCaption).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryRow, RandomStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartTexts, DeriveFromTheRegularDescriptions) {
  const auto regular = [](int room) { return std::string(roomDisplay(room, 0)->description); };
  EXPECT_EQ(startText(kStartRooms[0]) + " You can go in all directions, except down.", regular(3));
  EXPECT_TRUE(startText(kStartRooms[4]).ends_with("You can go go the west or to the east."))
      << startText(kStartRooms[4]);
  EXPECT_NE(startText(kStartRooms[4]), regular(51));
  const std::string snake = startText(kStartRooms[7]);
  EXPECT_TRUE(snake.starts_with("You are standing in a cool and dark room.")) << snake;
  EXPECT_EQ(snake.substr(std::string_view("You are standing in a cool and dark room.").size()),
            regular(15).substr(std::string_view("You walk east into a suddenly cool and dark room.").size()));
  // Indices 0, 4 and 7 have wording of their own, tested above; these five starts reuse the room's
  // description unchanged.
  for (int i : {1, 2, 3, 5, 6}) {
    EXPECT_EQ(startText(kStartRooms[static_cast<std::size_t>(i)]),
              regular(kStartRooms[static_cast<std::size_t>(i)].room));
  }
}

TEST_F(GameTest, StartViewShowsThePlayElementsAndChangesThePhase) {
  newGameWith({});
  // Needs a game fresh in its intro: the helper plays into the start view, types, and starts
  // another game, so the next press is again an intro press.
  carryIntoIntro("not a word");
  press("not a word");
  EXPECT_EQ(screen().caption(lblOK), "Press Enter:");
  for (Element e : {lblStart1, lblStart2}) EXPECT_FALSE(screen().visible(e));
  for (Element e : {lblExits, lblToDo, lblCaption, Text1, lblAI, lblOK, cmdOK}) EXPECT_TRUE(screen().visible(e));
  EXPECT_EQ(state().CurrentRoom, 3);
  expectMarkers(screen(), kStartCases[0].markers);
  EXPECT_EQ(screen().caption(Text1), "not a word") << "the start view keeps Text1's text";
  EXPECT_EQ(state().RawCommand, "not a word");
  EXPECT_EQ(state().VisitCount[3], 0) << "the start view is no visit";
  EXPECT_TRUE(picks.draws.empty());
}

TEST_F(GameTest, OnlyTheValueOneGivesARandomStart) {
  // 2 and -1 show that the switch is compared with one, not merely tested for non-zero. With
  // nothing queued, a draw would fail the test.
  for (std::int16_t value : {0, 2, -1}) {
    newGameWith(withRecord(kRandomRecord, value));
    press("");
    EXPECT_EQ(state().CurrentRoom, 3) << value;
  }
  EXPECT_TRUE(picks.draws.empty());
}

TEST_F(GameTest, StartViewNeitherChargesNorResetsTheClock) {
  newGameWith({});
  // The word sets the clock to 50, above the bomb's limit of 45, and an ordinary turn with
  // UseTimer 0 would then zero it. The start view skips both steps, so 50 remains and nothing
  // explodes.
  carryIntoIntro("wubq");
  press("wubq");
  EXPECT_EQ(state().TimeUsed, 50) << "UseTimer is 0, yet the start view keeps the clock";
  EXPECT_TRUE(screen().visible(Text1));
  EXPECT_FALSE(screen().visible(lblExplode));
}

TEST_F(GameTest, UnrecognisedCommandChangesNothingButEmptiesTheBox) {
  // The timer is on, so a clock still at 0 means an unrecognised command costs no time, not that
  // the end-of-turn reset hid a charge.
  newGameWith(withRecord(kTimerRecord, 1));
  press("");
  const std::string caption = screen().caption(lblCaption);
  press("Go Nowhere");
  EXPECT_EQ(state().RawCommand, "go nowhere");
  EXPECT_EQ(state().CommandText, "go nowhere");
  EXPECT_EQ(state().RoomBeforeMove, 3);
  EXPECT_EQ(state().CurrentRoom, 3);
  EXPECT_EQ(state().TimeUsed, 0);
  EXPECT_EQ(screen().caption(lblCaption), caption);
  EXPECT_EQ(screen().caption(Text1), "");
}

TEST_F(GameTest, TheBombGoesOffAboveFortyFive) {
  newGameWith(withRecord(kTimerRecord, 1));
  press("");
  // Set directly because an unrecognised command adds no time. 45 is the last value that survives;
  // 46 sets the bomb off.
  GameTestAccess::state(game).TimeUsed = 45;
  press("xyzzy");
  EXPECT_FALSE(screen().visible(lblExplode));
  EXPECT_EQ(state().TimeUsed, 45);
  GameTestAccess::state(game).TimeUsed = 46;
  press("xyzzy");
  EXPECT_TRUE(screen().visible(lblExplode));
  EXPECT_FALSE(screen().visible(cmdOK));
}

TEST_F(GameTest, BombWordSetsItOffEvenWithTheTimerOff) {
  newGameWith({});
  press("");
  // The word puts the clock at 50, the test against 45 fires, and only then does UseTimer 0 set it
  // back to 0. Resetting first would defuse the word.
  press("wubq");
  EXPECT_TRUE(screen().visible(lblExplode)) << "the reset comes after the clock test";
  EXPECT_EQ(state().TimeUsed, 0);
  EXPECT_EQ(screen().caption(Text1), "");
}

TEST_F(GameTest, ResetWordRestartsTheClock) {
  newGameWith(withRecord(kTimerRecord, 1));
  press("");
  // Below the bomb's limit, and with the timer on, so the 0 can come only from the reset word.
  GameTestAccess::state(game).TimeUsed = 40;
  press("zx");
  EXPECT_EQ(state().TimeUsed, 0);
  EXPECT_EQ(state().RawCommand, "zx");
  EXPECT_EQ(state().CurrentRoom, 3);
}

TEST_F(GameTest, ClockIsResetAfterEveryTurnOnlyWhenTheTimerIsZero) {
  for (std::int16_t value : {0, 1, 2, -1}) {
    newGameWith(withRecord(kTimerRecord, value));
    press("");
    GameTestAccess::state(game).TimeUsed = 10;
    press("xyzzy");
    EXPECT_EQ(state().TimeUsed, value == 0 ? 0 : 10) << value;
  }
}

TEST_F(GameTest, WinWordEndsThePressAtOnce) {
  newGameWith({});
  press("");
  // A marker value: if it survives, the press returned before copying the command, which is also
  // why the box still holds the word.
  GameTestAccess::state(game).RawCommand = "before";
  press("qzvx");
  EXPECT_EQ(state().RawCommand, "before");
  EXPECT_EQ(screen().caption(Text1), "qzvx");
  EXPECT_TRUE(screen().timer1.enabled);
  EXPECT_FALSE(screen().visible(cmdOK));
}

TEST_F(GameTest, HiddenWordsAreExactAndCaseSensitive) {
  newGameWith(withRecord(kTimerRecord, 1));
  press("");
  for (std::string_view text : {"QZVX", " qzvx", "qzvx ", "Wubq", "wubq ", "ZX"}) {
    // 7 tells the outcomes apart: a matched reset word would leave 0 and a matched bomb word 50,
    // while the timer being on preserves it otherwise.
    GameTestAccess::state(game).TimeUsed = 7;
    press(text);
    EXPECT_FALSE(screen().timer1.enabled) << text;
    EXPECT_EQ(state().TimeUsed, 7) << text;
    EXPECT_TRUE(screen().visible(cmdOK)) << text;
  }
}

TEST_F(GameTest, WinWordInTheIntroStartsTheSequenceWithTheIntroStillShown) {
  newGameWith({});
  // The win word is tested before the start view is built, so the press returns with the intro
  // labels and the OK caption untouched.
  carryIntoIntro("qzvx");
  press("qzvx");
  EXPECT_TRUE(screen().timer1.enabled);
  EXPECT_TRUE(screen().visible(lblStart1));
  EXPECT_TRUE(screen().visible(lblStart2));
  EXPECT_EQ(screen().caption(lblOK), "Hit OK:");
}

}  // namespace murkfall::testing
