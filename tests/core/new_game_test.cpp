// New Game: switches loaded, exit variant, width, clock, and the intro state.
#include "core/game_test_access.h"
#include "core/test_support.h"

#include <filesystem>

namespace murkfall::testing {

namespace {

using enum Element;

// Every other record is 0, so an effect seen in a test comes from this one switch. The record must
// lie in 1 to 12.
std::array<std::int16_t, 12> withRecord(int record, std::int16_t value) {
  std::array<std::int16_t, 12> values{};
  values[static_cast<std::size_t>(record - 1)] = value;
  return values;
}

constexpr int kExitRecord = 12;
constexpr int kTrackerRecord = 6;

}  // namespace

// No New Game has run here: the width has no value yet, and room 0 stands until the start view
// puts the player in room 3.
TEST_F(GameTest, ProgramStartIsTheDesignState) {
  EXPECT_FALSE(screen().outerWidth.has_value());
  EXPECT_TRUE(screen().enabled);
  for (Element e : {shpTrack, shpN, shpS, shpE, shpW}) EXPECT_TRUE(screen().visible(e)) << elementName(e);
  for (Element e : {lblStart1, lblOK, cmdOK, Text1, lblCaption, lblU, lblD, lblExplode, lblWin1})
    EXPECT_FALSE(screen().visible(e)) << elementName(e);
  EXPECT_EQ(screen().caption(lblOK), "Hit OK:");
  EXPECT_EQ(screen().caption(lblExits), "DIRECTIONS: NORH, SOUTH, EAST, WEST, UP");
  EXPECT_FALSE(screen().timer1.enabled);
  EXPECT_EQ(screen().timer1.interval, 100);
  EXPECT_EQ(state().CurrentRoom, 0);
}

TEST_F(GameTest, NewGameShowsTheIntroAndHidesEverythingElse) {
  newGameWith({});
  for (Element e : {lblStart1, lblStart2, lblOK, cmdOK}) EXPECT_TRUE(screen().visible(e)) << elementName(e);
  for (Element e : {lblAI, lblCaption, lblExits, lblToDo, Text1, lblExplode, lblComment, lblTheEnd, lblWin1, lblWin2,
                    lblWin3, lblWin4})
    EXPECT_FALSE(screen().visible(e)) << elementName(e);
  EXPECT_EQ(screen().caption(lblOK), "Hit OK:");
  EXPECT_EQ(screen().caption(cmdOK), "&OK");
  EXPECT_EQ(screen().outerWidth, kNarrowWidth);
  EXPECT_EQ(state().TimeUsed, 0);
  EXPECT_EQ(state().ExitRoom, 0);
  EXPECT_TRUE(picks.draws.empty()) << "no exit variant is drawn while ExitRoom is 0";
}

TEST_F(GameTest, NewGameDrawsTheExitVariantFromTheStoredValueEachTime) {
  // The file is written once for all three rounds. ExitRoom holds a room number after the first
  // round, yet each New Game reads the stored 1 again and draws afresh from a range of 3.
  writeSwitches(dir / "murkfall.nfo", withRecord(kExitRecord, 1));
  const std::pair<int, std::int16_t> cases[] = {{1, 56}, {2, 42}, {3, 2}};
  for (const auto& [pick, room] : cases) {
    picks.queue({pick});
    game.mnuFileNew_Click();
    EXPECT_EQ(state().ExitRoom, room) << "pick " << pick;
  }
  EXPECT_EQ(picks.draws, (std::vector<int>{3, 3, 3}));
}

TEST_F(GameTest, AnyNonzeroStoredExitValueOpensAWayOut) {
  picks.queue({2});
  // The stored number does not choose the room. Any nonzero value causes a draw, and pick 2 gives
  // room 42.
  newGameWith(withRecord(kExitRecord, -7));
  EXPECT_EQ(state().ExitRoom, 42);
}

TEST_F(GameTest, WidthFollowsTheTrackerSwitchNonzeroTest) {
  for (std::int16_t value : {0, 1, 2, -1, 32767}) {
    newGameWith(withRecord(kTrackerRecord, value));
    EXPECT_EQ(screen().outerWidth, value != 0 ? kWideWidth : kNarrowWidth) << value;
  }
}

TEST_F(GameTest, NewGameLoadsOddValuesUnchanged) {
  std::array<std::int16_t, 12> values{};
  // Gives -4000 for record 1, 0 for record 5 and 6000 for record 11. All eleven differ, so two
  // records read into each other's switches would show. Record 12 stays 0, so no pick is needed.
  for (int r = 1; r <= 11; ++r) values[static_cast<std::size_t>(r - 1)] = static_cast<std::int16_t>(r * 1000 - 5000);
  newGameWith(values);
  for (const SwitchRow& row : kSwitches) {
    // New Game may replace this switch with a room number, so it is no plain copy of its record.
    if (row.record == kExitRecord) continue;
    EXPECT_EQ(state().*row.member, values[static_cast<std::size_t>(row.record - 1)]) << row.name;
  }
}

TEST_F(GameTest, NewGameCreatesAMissingSettingsFileEmpty) {
  EXPECT_TRUE(game.mnuFileNew_Click().messages.empty());
  ASSERT_TRUE(std::filesystem::exists(dir / "murkfall.nfo"));
  // New Game creates the file but writes no records into it.
  EXPECT_EQ(std::filesystem::file_size(dir / "murkfall.nfo"), 0u);
  EXPECT_TRUE(screen().visible(cmdOK));
}

TEST_F(GameTest, AnUnreadableSettingsFileIsReportedAndTheGameGoesOn) {
  // A directory under the file's name makes the load fail even for a user whom file permissions
  // would not stop.
  std::filesystem::create_directory(dir / "murkfall.nfo");
  // A value of 1 can be told from the 0 that a load of missing records would leave.
  GameTestAccess::state(game).UseTimer = 1;
  const std::vector<std::string> messages = game.mnuFileNew_Click().messages;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("murkfall.nfo"), std::string::npos) << messages[0];
  EXPECT_EQ(state().UseTimer, 1) << "a failed load leaves the switches as they were";
  EXPECT_TRUE(screen().visible(cmdOK));
  press("");
  EXPECT_EQ(state().CurrentRoom, 3);
}

TEST_F(GameTest, NewGameLeavesTheLastRoomOnScreenAndTheCountersAlone) {
  newGameWith({});
  press("");
  // Set straight in the state, since reaching these counts by play would take many turns.
  GameTestAccess::state(game).VisitCount[5] = 4;
  GameTestAccess::state(game).AdviceCount[42] = 3;
  game.setText1("left behind");
  // Taken before the second New Game, which hides lblCaption but must leave its text alone.
  const std::string caption = screen().caption(lblCaption);
  newGameWith({});
  EXPECT_EQ(screen().caption(lblCaption), caption);
  EXPECT_EQ(screen().caption(Text1), "left behind");
  EXPECT_EQ(state().CurrentRoom, 3);
  EXPECT_EQ(state().VisitCount[5], 4);
  EXPECT_EQ(state().AdviceCount[42], 3);
  // lblD is hidden at program start, so its being visible here comes from room 3.
  EXPECT_TRUE(screen().visible(lblD)) << "the compass keeps the last room's markers";
}

}  // namespace murkfall::testing
