// The Options window's logic: what opening, OK and the close box do to the
// switches, the settings file, GameWindow and the window's own state, in
// every phase of a game, with odd stored values and with a settings file
// that fails.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "core/game_test_access.h"
#include "core/test_support.h"
#include "game/switches.h"

namespace murkfall::testing {
namespace {

using Values = std::array<std::int16_t, kSwitchCount>;

// Record order. The switches a test does not care about are on, except
// those whose effects would draw picks the test did not queue.
constexpr Values kPlain{1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1};

// Record r holds 100 + r, so every box and switch shows which record fed it.
constexpr Values kDistinct{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};

// Every value a box holds from the file beyond 0 and 1.
constexpr Values kOdd{2, -1, 300, 1, 0, 7, 1, 5, 32767, -32768, 3, 2};

constexpr char kFiller = '\xAB';

const SwitchRow& box(std::string_view name) {
  for (const SwitchRow& row : kSwitches) {
    if (row.boxName == name) return row;
  }
  ADD_FAILURE() << "no box " << name;
  return kSwitches[0];
}

class OptionsTest : public GameTest {
 protected:
  std::filesystem::path file() const { return dir / "murkfall.nfo"; }

  // A settings file whose bytes beyond the switches are all kFiller, so a
  // save that touches more than the switches shows.
  void writeWithFiller(const Values& values) { writeSwitches(file(), values, kFiller); }

  std::string fileBytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  Values storedSwitches() const {
    const std::string bytes = fileBytes();
    Values out{};
    EXPECT_GE(bytes.size(), static_cast<std::size_t>((kSwitchCount - 1) * kRecordLength + 2));
    if (bytes.size() < static_cast<std::size_t>((kSwitchCount - 1) * kRecordLength + 2)) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const auto low = static_cast<unsigned char>(bytes[i * kRecordLength]);
      const auto high = static_cast<unsigned char>(bytes[i * kRecordLength + 1]);
      out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    return out;
  }

  Values switches() const {
    Values out{};
    for (const SwitchRow& row : kSwitches) out[static_cast<std::size_t>(row.record - 1)] = state().*row.member;
    return out;
  }

  const OptionsWindowModel& window() const { return game.optionsWindow(); }

  // Clicks a box as the player would: on its own tab.
  void click(std::string_view name) {
    const SwitchRow& row = box(name);
    game.frmFeatures_selectTab(row.tab);
    game.frmFeatures_clickCheck(row.record);
  }
  void set(std::string_view name, std::int16_t value) {
    const SwitchRow& row = box(name);
    game.frmFeatures_selectTab(row.tab);
    game.frmFeatures_setCheck(row.record, value);
  }
};

// --- The table behind the window ------------------------------------------

struct ExpectedBox {
  std::string_view boxName;
  int record;
  SwitchField member;
  std::string_view caption;
  bool enabled;
};

// Written out independently of the switch table, from the window's design.
constexpr ExpectedBox kExpectedBoxes[] = {
    {"chkS(0)", 1, &GameState::UseTimer, "Use &Timer", true},
    {"chkS(1)", 2, &GameState::UseRandomPosition, "Use &RandomPosition", true},
    {"chkS(2)", 3, &GameState::UseGrammarConverter, "Use &Grammar Converter", true},
    {"chkS(3)", 4, &GameState::ActivateTimer, "Activate &Timer", true},
    {"chkS(4)", 5, &GameState::UseLosingComments, "Use Losing Comments", true},
    {"chkS(5)", 6, &GameState::UseGraphicalTracker, "Use Graphical Tracker", true},
    {"chkA(0)", 7, &GameState::ActivateCompanion, "Activate the &Companion", true},
    {"chkA(1)", 8, &GameState::ActivateTracking, "Activate &Tracking (for companion)", false},
    {"chkA(2)", 9, &GameState::ActivateExitFinder, "Activate Exit Finder", false},
    {"chkA(3)", 10, &GameState::ActivateSimpleRoomActs, "Activate Simple Room Acts", false},
    {"chkA(4)", 11, &GameState::ActivateAdvancedRoomActs, "Activate Advanced  Room Acts", false},
    {"chkA(5)", 12, &GameState::ExitRoom, "Randomize Available Room Exits", true},
};

TEST_F(OptionsTest, EachBoxShowsItsOwnRecordAndFeedsItsOwnSwitch) {
  writeSwitches(file(), kDistinct);
  game.mnuOptions_Click();
  for (const ExpectedBox& expected : kExpectedBoxes) {
    SCOPED_TRACE(expected.boxName);
    const SwitchRow& row = box(expected.boxName);
    EXPECT_EQ(row.record, expected.record);
    EXPECT_EQ(row.member, expected.member);
    EXPECT_EQ(row.caption, expected.caption);
    EXPECT_EQ(row.enabled, expected.enabled);
    EXPECT_EQ(row.tab, expected.boxName.starts_with("chkS") ? 0 : 1);
    EXPECT_EQ(window().box(row.record), 100 + expected.record);
    EXPECT_EQ(state().*expected.member, 100 + expected.record);
  }

  // Applying writes each box back into its own switch and record.
  for (const ExpectedBox& expected : kExpectedBoxes) GameTestAccess::state(game).*expected.member = 0;
  game.frmFeatures_cmdOK_Click();
  EXPECT_EQ(switches(), kDistinct);
  EXPECT_EQ(storedSwitches(), kDistinct);
}

// --- Open, OK and the close box in every phase of a game ------------------

// The moments of a game at which the window is opened.
enum class Moment { Intro, Play, AfterEnding, WinningSequence };
enum class Closing { OK, CloseBox };

struct MomentCase {
  Moment moment;
  Closing closing;
};

std::string momentCaseName(const ::testing::TestParamInfo<MomentCase>& info) {
  static constexpr std::array<const char*, 4> kMoments{"Intro", "Play", "AfterEnding", "WinningSequence"};
  return std::string(kMoments[static_cast<std::size_t>(info.param.moment)]) +
         (info.param.closing == Closing::OK ? "_OK" : "_CloseBox");
}

// Every element's visibility and caption, to compare two moments.
std::vector<std::pair<bool, std::string>> look(const Screen& screen) {
  std::vector<std::pair<bool, std::string>> out;
  for (const ElementState& e : screen.elements) out.emplace_back(e.visible, e.text);
  return out;
}

class OptionsAtMomentTest : public OptionsTest, public ::testing::WithParamInterface<MomentCase> {
 protected:
  void reach(Moment moment) {
    picks.queue({2});  // the exit variant: room 42
    newGameWith(kPlain);
    ASSERT_EQ(state().ExitRoom, 42);
    if (moment == Moment::Intro) return;
    press("");  // the start view, in room 3
    ASSERT_EQ(screen().caption(Element::lblOK), "Press Enter:");
    if (moment == Moment::Play) return;
    if (moment == Moment::AfterEnding) {
      press("wubq");  // the bomb goes off at this turn's clock test
      ASSERT_TRUE(screen().visible(Element::lblExplode));
    } else {
      press("qzvx");
      ASSERT_TRUE(screen().timer1.enabled);
    }
  }
};

TEST_P(OptionsAtMomentTest, OpensOverGameWindowAndClosesBackToIt) {
  const auto [moment, closing] = GetParam();
  reach(moment);
  const auto elementsBefore = look(screen());

  game.mnuOptions_Click();
  EXPECT_FALSE(screen().enabled);
  EXPECT_EQ(window().presence, OptionsWindowPresence::Shown);
  EXPECT_EQ(window().tab, 0);
  // Opening reloads every switch, so the exit variant is gone already.
  EXPECT_EQ(switches(), kPlain);
  for (const SwitchRow& row : kSwitches)
    EXPECT_EQ(window().box(row.record), kPlain[static_cast<std::size_t>(row.record - 1)]);

  if (moment == Moment::WinningSequence) {
    // Timer1 goes on behind the window.
    game.Timer1_Timer();
    EXPECT_TRUE(screen().visible(Element::lblWin1));
  }
  const auto elementsWhileShown = look(screen());

  click("chkS(5)");  // clear Use Graphical Tracker
  Outcome closed;
  if (closing == Closing::OK) {
    closed = game.frmFeatures_cmdOK_Click();
    EXPECT_EQ(window().presence, OptionsWindowPresence::Hidden);
    EXPECT_EQ(storedSwitches()[5], 0);
  } else {
    closed = game.frmFeatures_Form_Unload();
    EXPECT_EQ(window().presence, OptionsWindowPresence::NotCreated);
    EXPECT_EQ(storedSwitches()[5], 1);
  }
  EXPECT_TRUE(screen().enabled);
  EXPECT_TRUE(closed.focusGameWindow);
  EXPECT_EQ(closed.outerWidth, kNarrowWidth);
  EXPECT_EQ(screen().outerWidth, kNarrowWidth);
  EXPECT_EQ(state().UseGraphicalTracker, 0);
  EXPECT_EQ(state().ExitRoom, 1);  // no way out is open until New Game
  EXPECT_EQ(elementsWhileShown, look(screen()));
  if (moment != Moment::WinningSequence) {
    EXPECT_EQ(elementsBefore, look(screen()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    , OptionsAtMomentTest,
    ::testing::Values(MomentCase{Moment::Intro, Closing::OK}, MomentCase{Moment::Intro, Closing::CloseBox},
                      MomentCase{Moment::Play, Closing::OK}, MomentCase{Moment::Play, Closing::CloseBox},
                      MomentCase{Moment::AfterEnding, Closing::OK}, MomentCase{Moment::AfterEnding, Closing::CloseBox},
                      MomentCase{Moment::WinningSequence, Closing::OK},
                      MomentCase{Moment::WinningSequence, Closing::CloseBox}),
    momentCaseName);

// --- What OK saves ---------------------------------------------------------

TEST_F(OptionsTest, OkWritesTheBoxesAndLeavesTheRestOfTheFileAlone) {
  writeWithFiller(kPlain);
  const std::string before = fileBytes();
  game.mnuOptions_Click();
  game.frmFeatures_cmdOK_Click();
  EXPECT_EQ(fileBytes(), before) << "OK without a change rewrites the same bytes";

  game.mnuOptions_Click();
  click("chkS(0)");  // 1 -> 0
  click("chkA(0)");  // 0 -> 1
  click("chkA(5)");  // 1 -> 0
  game.frmFeatures_cmdOK_Click();
  std::string expected = before;
  expected[0] = 0;
  expected[6 * kRecordLength] = 1;
  expected[11 * kRecordLength] = 0;
  EXPECT_EQ(fileBytes(), expected);
}

TEST_F(OptionsTest, OkCreatesTheRecordsWhenTheFileIsEmpty) {
  game.mnuOptions_Click();  // creates the file, empty
  EXPECT_EQ(fileBytes(), "");
  EXPECT_EQ(switches(), Values{});
  click("chkS(2)");
  game.frmFeatures_cmdOK_Click();
  Values expected{};
  expected[2] = 1;
  EXPECT_EQ(storedSwitches(), expected);
}

// --- Values other than 0 and 1 --------------------------------------------

TEST_F(OptionsTest, OddValuesAreShownPartlyCheckedAndWrittenBackUntouched) {
  writeWithFiller(kOdd);
  const std::string before = fileBytes();
  game.mnuOptions_Click();
  for (const SwitchRow& row : kSwitches) {
    const std::int16_t stored = kOdd[static_cast<std::size_t>(row.record - 1)];
    EXPECT_EQ(window().box(row.record), stored) << row.boxName;
  }
  EXPECT_EQ(boxLook(0), BoxLook::Unchecked);
  EXPECT_EQ(boxLook(1), BoxLook::Checked);
  for (std::int16_t odd : {2, -1, 300, 32767, -32768}) EXPECT_EQ(boxLook(odd), BoxLook::PartiallyChecked) << odd;

  game.frmFeatures_cmdOK_Click();
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(switches(), kOdd);

  // Only the box the player clicks changes; a click on an odd value checks it.
  game.mnuOptions_Click();
  click("chkS(0)");
  EXPECT_EQ(window().box(1), 1);
  click("chkS(2)");
  EXPECT_EQ(window().box(3), 1);
  click("chkS(2)");
  EXPECT_EQ(window().box(3), 0);
  game.frmFeatures_Form_Unload();
  Values applied = kOdd;
  applied[0] = 1;
  applied[2] = 0;
  EXPECT_EQ(switches(), applied);
  EXPECT_EQ(fileBytes(), before);
}

// --- What the player can and cannot change --------------------------------

TEST_F(OptionsTest, OnlyEnabledBoxesOfTheSelectedTabTakeAPlayersValue) {
  writeSwitches(file(), kOdd);
  game.mnuOptions_Click();
  for (const SwitchRow& row : kSwitches) {
    if (row.enabled) continue;
    click(row.boxName);
    set(row.boxName, 0);
    set(row.boxName, 1);
    EXPECT_EQ(window().box(row.record), kOdd[static_cast<std::size_t>(row.record - 1)]) << row.boxName;
  }

  EXPECT_EQ(game.frmFeatures_clickCheck(9).refusal, "chkA(2) is disabled");
  game.frmFeatures_selectTab(1);
  EXPECT_EQ(game.frmFeatures_setCheck(1, 0).refusal, "chkS(0) is on the other tab");
  EXPECT_EQ(game.frmFeatures_clickCheck(1).refusal, "chkS(0) is on the other tab");
  EXPECT_EQ(window().box(1), 2);
  game.frmFeatures_selectTab(0);
  EXPECT_TRUE(game.frmFeatures_setCheck(1, 5).refused()) << "a box is set to 0 or 1 only";
  EXPECT_EQ(window().box(1), 2);
  EXPECT_TRUE(game.frmFeatures_selectTab(2).refused());
  EXPECT_EQ(window().tab, 0);
  EXPECT_TRUE(game.frmFeatures_setCheck(0, 1).refused());
  EXPECT_TRUE(game.frmFeatures_setCheck(13, 1).refused());
  EXPECT_TRUE(game.frmFeatures_clickCheck(13).refused());
  EXPECT_EQ(window().boxes, kOdd);

  game.frmFeatures_cmdOK_Click();
  EXPECT_EQ(storedSwitches(), kOdd);
}

TEST_F(OptionsTest, TheWindowsEventsDoNothingWhileItIsNotShown) {
  picks.queue({1});
  newGameWith(kDistinct);
  const Values loaded = switches();
  for (const Outcome& refused :
       {game.frmFeatures_cmdOK_Click(), game.frmFeatures_Form_Unload(), game.frmFeatures_selectTab(1),
        game.frmFeatures_setCheck(1, 0), game.frmFeatures_clickCheck(1)}) {
    EXPECT_EQ(refused.refusal, "the Options window is not shown");
    EXPECT_FALSE(refused.focusGameWindow);
    EXPECT_FALSE(refused.outerWidth);
  }
  EXPECT_EQ(window().presence, OptionsWindowPresence::NotCreated);
  EXPECT_EQ(switches(), loaded);
  EXPECT_EQ(storedSwitches(), kDistinct);

  // Behind an information window GameWindow takes no menu command.
  game.mnuInfo_Click(InfoWindowKind::Instruct);
  EXPECT_EQ(game.mnuOptions_Click().refusal, "GameWindow is disabled");
  EXPECT_EQ(window().presence, OptionsWindowPresence::NotCreated);
  EXPECT_TRUE(game.infoWindow_Close().focusGameWindow);

  // Opened once, it cannot be opened over itself: that would refill boxes
  // the player is editing.
  game.mnuOptions_Click();
  click("chkS(0)");
  game.mnuOptions_Click();
  EXPECT_EQ(window().box(1), 1);
}

// --- The selected tab ------------------------------------------------------

TEST_F(OptionsTest, OkKeepsTheTabAndTheCloseBoxStartsOverOnTheFirst) {
  writeSwitches(file(), kPlain);
  game.mnuOptions_Click();
  game.frmFeatures_selectTab(1);
  game.frmFeatures_cmdOK_Click();
  EXPECT_EQ(window().tab, 1);

  // The file changes behind the hidden window: the boxes follow the file,
  // the tab stays.
  Values changed = kPlain;
  changed[6] = 1;
  writeSwitches(file(), changed);
  game.mnuOptions_Click();
  EXPECT_EQ(window().tab, 1);
  EXPECT_EQ(window().box(7), 1);

  game.frmFeatures_Form_Unload();
  game.mnuOptions_Click();
  EXPECT_EQ(window().tab, 0);
}

// --- The width rule --------------------------------------------------------

struct WidthCase {
  const char* name;
  std::int16_t stored;
  std::optional<std::int16_t> setTo;  // the player's value for chkS(5)
  Closing closing;
  int width;
};

class OptionsWidthTest : public OptionsTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(OptionsWidthTest, GameWindowTakesItsWidthFromUseGraphicalTracker) {
  const WidthCase& c = GetParam();
  Values values = kPlain;
  values[5] = c.stored;
  writeSwitches(file(), values);
  game.mnuOptions_Click();
  if (c.setTo) set("chkS(5)", *c.setTo);
  if (c.closing == Closing::OK) {
    game.frmFeatures_cmdOK_Click();
  } else {
    game.frmFeatures_Form_Unload();
  }
  EXPECT_EQ(screen().outerWidth, c.width);
}

INSTANTIATE_TEST_SUITE_P(, OptionsWidthTest,
                         ::testing::Values(WidthCase{"Cleared", 1, 0, Closing::OK, kNarrowWidth},
                                           WidthCase{"Ticked", 0, 1, Closing::OK, kWideWidth},
                                           WidthCase{"ClearedByCloseBox", 1, 0, Closing::CloseBox, kNarrowWidth},
                                           WidthCase{"TickedByCloseBox", 0, 1, Closing::CloseBox, kWideWidth},
                                           WidthCase{"UntouchedOff", 0, std::nullopt, Closing::OK, kNarrowWidth},
                                           WidthCase{"UntouchedOdd", 5, std::nullopt, Closing::OK, kWideWidth},
                                           WidthCase{"UntouchedNegative", -1, std::nullopt, Closing::CloseBox,
                                                     kWideWidth}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// --- A change applied by the close box ------------------------------------

TEST_F(OptionsTest, ACloseBoxChangeActsAtOnceLastsUntilNewGameAndIsNeverSaved) {
  Values quiet = kPlain;  // losing comments off
  quiet[11] = 0;          // and no exit variant to draw
  newGameWith(quiet);
  const std::string before = fileBytes();
  press("");

  game.mnuOptions_Click();
  click("chkS(4)");  // Use Losing Comments
  game.frmFeatures_Form_Unload();
  EXPECT_EQ(state().UseLosingComments, 1);
  EXPECT_EQ(fileBytes(), before);

  // The very next ending shows a losing comment, which draws a pick of 4.
  picks.queue({3});
  press("wubq");
  EXPECT_EQ(picks.draws, std::vector<int>{4});
  EXPECT_EQ(state().EndingKind, 1);

  game.mnuFileNew_Click();
  EXPECT_EQ(state().UseLosingComments, 0);
  EXPECT_EQ(fileBytes(), before);
  press("");
  press("wubq");
  EXPECT_EQ(picks.draws, std::vector<int>{4}) << "no losing comment after New Game";
}

TEST_F(OptionsTest, ExitRoomIsZeroOrOneAfterEitherClosingUntilTheNextNewGame) {
  for (const Closing closing : {Closing::OK, Closing::CloseBox}) {
    SCOPED_TRACE(closing == Closing::OK ? "OK" : "close box");
    picks.queue({1});
    newGameWith(kPlain);
    ASSERT_EQ(state().ExitRoom, 56);
    game.mnuOptions_Click();
    EXPECT_EQ(window().box(12), 1);
    closing == Closing::OK ? game.frmFeatures_cmdOK_Click() : game.frmFeatures_Form_Unload();
    EXPECT_EQ(state().ExitRoom, 1);
    EXPECT_EQ(storedSwitches()[11], 1);
  }
  picks.queue({3});
  game.mnuFileNew_Click();
  EXPECT_EQ(state().ExitRoom, 2);
}

// --- A settings file that fails -------------------------------------------

TEST_F(OptionsTest, AnUnreadableFileIsReportedAndTheWindowOpensWithTheSwitchesAsTheyWere) {
  // The close box first: after OK's failed save the file is not read again.
  for (const Closing closing : {Closing::CloseBox, Closing::OK}) {
    SCOPED_TRACE(closing == Closing::OK ? "OK" : "close box");
    std::filesystem::remove_all(file());
    picks.queue({1});  // ExitRoom 112 draws the exit variant
    newGameWith(kDistinct);
    const Values loaded = switches();
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());

    std::vector<std::string> messages = game.mnuOptions_Click().messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("goes on with the switches it had"), std::string::npos) << messages[0];
    EXPECT_EQ(window().presence, OptionsWindowPresence::Shown);
    EXPECT_FALSE(screen().enabled);
    EXPECT_EQ(switches(), loaded);
    for (const SwitchRow& row : kSwitches) EXPECT_EQ(window().box(row.record), state().*row.member) << row.boxName;

    click("chkS(0)");
    if (closing == Closing::OK) {
      messages = game.frmFeatures_cmdOK_Click().messages;
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find("apply to this run only"), std::string::npos) << messages[0];
    } else {
      EXPECT_TRUE(game.frmFeatures_Form_Unload().messages.empty());
    }
    EXPECT_EQ(state().UseTimer, 1);
    EXPECT_TRUE(screen().enabled);
    EXPECT_NE(window().presence, OptionsWindowPresence::Shown);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
  }
}

TEST_F(OptionsTest, AFailedSaveIsReportedAndTheBoxesStillApplyForThisRun) {
  picks.queue({1});
  newGameWith(kPlain);
  game.mnuOptions_Click();
  click("chkS(5)");
  click("chkA(0)");
  // The file goes away while the window is open, and nothing can take its place.
  std::filesystem::remove(file());
  std::filesystem::create_directory(file());
  const Outcome closed = game.frmFeatures_cmdOK_Click();
  ASSERT_EQ(closed.messages.size(), 1u);
  EXPECT_NE(closed.messages[0].find("apply to this run only"), std::string::npos) << closed.messages[0];
  EXPECT_EQ(state().UseGraphicalTracker, 0);
  EXPECT_EQ(state().ActivateCompanion, 1);
  EXPECT_EQ(closed.outerWidth, kNarrowWidth);
  EXPECT_TRUE(screen().enabled);
  EXPECT_EQ(window().presence, OptionsWindowPresence::Hidden);
  EXPECT_TRUE(closed.focusGameWindow);

  // The game goes on: the next opening shows what applies, without reading
  // the file again, and has nothing to report.
  EXPECT_TRUE(game.mnuOptions_Click().messages.empty());
  EXPECT_EQ(window().box(6), 0);
  EXPECT_EQ(window().box(7), 1);
}

TEST_F(OptionsTest, AReadOnlyFileOpensTheWindowAndOkReportsTheFailedSave) {
  writeSwitches(file(), kPlain);
  ::chmod(file().c_str(), 0444);
  EXPECT_TRUE(game.mnuOptions_Click().messages.empty()) << "a file that may only be read still holds good switches";
  EXPECT_EQ(switches(), kPlain);
  click("chkS(3)");

  if (::access(file().c_str(), W_OK) == 0) {
    game.frmFeatures_Form_Unload();
    GTEST_SKIP() << "this user may write a read-only file, so the save cannot fail here";
  }
  const std::vector<std::string> messages = game.frmFeatures_cmdOK_Click().messages;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("apply to this run only"), std::string::npos) << messages[0];
  EXPECT_EQ(state().ActivateTimer, 0);
  EXPECT_EQ(storedSwitches(), kPlain);
  EXPECT_TRUE(screen().enabled);
}

}  // namespace
}  // namespace murkfall::testing
