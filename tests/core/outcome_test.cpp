// What each event answers: refused (and why) when the player could not
// have done it at that moment, otherwise the texts it brought into view,
// the width it set, what it did to Timer1, and the rest.
#include "core/game_test_access.h"
#include "core/story_texts.h"
#include "core/test_support.h"

namespace murkfall::testing {

namespace {

using enum Element;
using Texts = std::vector<std::string>;

// Fixture for checking the Outcome an event returns against the screen it leaves behind. look() is
// taken before and after events that must change nothing, while room() gives the two texts that
// entering a room is expected to report.
class OutcomeTest : public GameTest {
 protected:
  // The screen as the player sees it: every element's visibility and text.
  std::vector<std::pair<bool, std::string>> look() const {
    // Only visibility and text are compared. The enabled flag, the width and Timer1 are not part
    // of this picture, so tests that care about them check them separately.
    std::vector<std::pair<bool, std::string>> out;
    for (const ElementState& e : screen().elements) out.emplace_back(e.visible, e.text);
    return out;
  }
  // Read from the live screen, so call it after the event under test. The order, caption and then
  // exits, is also the order expected in news.
  Texts room() const { return {screen().caption(lblCaption), screen().caption(lblExits)}; }
};

// ---- Refusals -----------------------------------------------------------

TEST_F(OutcomeTest, AtProgramStartOnlyTheMenusAct) {
  const auto before = look();
  EXPECT_EQ(game.cmdOK_Click().refusal, "cmdOK is hidden");
  EXPECT_EQ(game.setText1("go north").refusal, "Text1 is hidden");
  EXPECT_EQ(game.Timer1_Timer().refusal, "Timer1 is disabled");
  EXPECT_EQ(game.infoWindow_Close().refusal, "no information window is shown");
  EXPECT_EQ(look(), before) << "a refused event changes nothing";
  // The typed command is not among the elements look() compares, so the refused edit is checked
  // here on its own.
  EXPECT_EQ(state().RawCommand, "");
  EXPECT_FALSE(game.mnuFileNew_Click().refused());
}

// Behind another window GameWindow takes no input at all, and that reason
// comes first; Timer1 ticks on behind it.
TEST_F(OutcomeTest, BehindAnotherWindowGameWindowRefusesEverything) {
  for (const bool options : {true, false}) {
    SCOPED_TRACE(options ? "the Options window" : "an information window");
    newGameWith({});
    press("");
    press("qzvx");  // Text1 and cmdOK hidden, Timer1 running
    const Outcome opened = options ? game.mnuOptions_Click() : game.mnuInfo_Click(InfoWindowKind::AboutGame);
    ASSERT_FALSE(opened.refused());
    EXPECT_FALSE(screen().enabled);
    const auto before = look();
    // The braced list runs all seven events, left to right, before the loop body first executes.
    // The comparison with before after the loop therefore covers their combined effect.
    for (const Outcome& refused :
         {game.mnuFileNew_Click(), game.cmdOK_Click(), game.setText1("x"), game.mnuOptions_Click(),
          game.mnuInfo_Click(InfoWindowKind::Instruct), game.mnuFileExit_Click(), game.Form_Unload()}) {
      EXPECT_EQ(refused.refusal, "GameWindow is disabled");
      EXPECT_TRUE(refused.news.empty());
      EXPECT_FALSE(refused.endsProgram);
    }
    EXPECT_EQ(look(), before);
    // infoWindow records information windows only, so it stays empty while the Options window is
    // what disables GameWindow.
    EXPECT_EQ(screen().infoWindow, options ? std::nullopt : std::optional(InfoWindowKind::AboutGame));
    // This tick has to come after the comparison with before, because it brings lblWin1 into view.
    EXPECT_FALSE(game.Timer1_Timer().refused());
    EXPECT_TRUE(screen().visible(lblWin1));

    const Outcome closed = options ? game.frmFeatures_Form_Unload() : game.infoWindow_Close();
    EXPECT_TRUE(closed.focusGameWindow);
    EXPECT_TRUE(screen().enabled);
    EXPECT_FALSE(screen().infoWindow);
  }
}

TEST_F(OutcomeTest, ExitAndTheCloseBoxEndTheProgram) {
  EXPECT_TRUE(game.mnuFileExit_Click().endsProgram);
  // Accepted even after Exit: endsProgram is only reported to the caller, and the game object goes
  // on answering events.
  EXPECT_TRUE(game.Form_Unload().endsProgram);
  EXPECT_FALSE(game.mnuFileNew_Click().endsProgram);
}

// ---- What came into view --------------------------------------------------

TEST_F(OutcomeTest, TheIntroIsNewsAtEveryNewGame) {
  // The parentheses around Texts{...} are needed because the macro would otherwise split its
  // arguments at the comma inside the braces.
  EXPECT_EQ(newGameWith({}).news, (Texts{kIntro1, kIntro2}));
  EXPECT_EQ(game.mnuFileNew_Click().news, (Texts{kIntro1, kIntro2})) << "over the intro, a new game all the same";
}

TEST_F(OutcomeTest, TheStartViewAndEachRoomEnteredAreToldWhole) {
  // Record 7 is 0, so no companion remark joins the room texts, and record 12 is 0, so New Game
  // draws no exit variant and no pick is queued.
  newGameWith({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const Outcome start = press("");
  EXPECT_EQ(start.news, room());
  EXPECT_EQ(start.news.back(), "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.");

  EXPECT_EQ(press("go north").news.back(), "DIRECTIONS: NORTH, SOUTH.");
  // This exits line is the same as the one expected after the next move, so news cannot be found
  // by comparing a label's old and new text.
  EXPECT_EQ(press("go north").news.back(), "DIRECTIONS: EAST, WEST, SOUTH.");
  // Into a room whose exits line reads as the one before: told all the same.
  const Outcome beautiful = press("go east");
  EXPECT_EQ(state().CurrentRoom, 51);
  EXPECT_EQ(beautiful.news, room());
  EXPECT_EQ(beautiful.news.back(), "DIRECTIONS: EAST, WEST, SOUTH.");

  EXPECT_TRUE(press("go nowhere").news.empty()) << "no move, no companion: nothing new";
  EXPECT_TRUE(game.setText1("go w").news.empty()) << "an edit brings nothing into view";
}

TEST_F(OutcomeTest, TheCompanionIsToldAfterEachTurnThatMadeARemark) {
  newGameWith(kCompanion);
  press("");
  // Pick 3 yields the remark kDally; further down, pick 1 yields the empty one.
  picks.queue({3});
  const Outcome moved = press("go north");
  Texts expected = room();
  expected.push_back(kDally);
  EXPECT_EQ(moved.news, expected) << "the room, then the remark";

  picks.queue({3});
  EXPECT_EQ(press("go nowhere").news, Texts{kDally}) << "the same remark again is told again";
  picks.queue({1});
  EXPECT_TRUE(press("go nowhere").news.empty()) << "an empty remark is nothing to tell";

  // Switched off, the companion leaves its last words, which are old.
  GameTestAccess::state(game).ActivateCompanion = 0;
  picks.queue({3});
  press("go nowhere");
  GameTestAccess::state(game).ActivateCompanion = 1;
  // The line needs a real remark in it again before the companion is switched off. With the empty
  // remark of pick 1 still there, the last check would pass without showing that old words are
  // ignored.
  picks.queue({3});
  press("go nowhere");
  GameTestAccess::state(game).ActivateCompanion = 0;
  EXPECT_TRUE(press("go nowhere").news.empty());
}

TEST_F(OutcomeTest, AnEndingIsToldInReadingOrderWithoutTheHiddenRemark) {
  newGameWith(kCompanion);
  press("");
  picks.queue({3});  // the remark, into the hidden companion line
  const Outcome bomb = press("wubq");
  // The remark drawn by pick 3 is missing from this list because its line is hidden at an ending.
  EXPECT_EQ(bomb.news, (Texts{kBomb, kBed, "THE END"}));
  EXPECT_EQ(bomb.confirmedCommand, "wubq");
}

TEST_F(OutcomeTest, EachWinningTickTellsItsParagraphAndTimer1SaysWhatItDoes) {
  newGameWith({});
  press("");
  const Outcome won = press("qzvx");
  // The winning command shows no text itself; it only starts Timer1, and the ticks bring the
  // paragraphs.
  EXPECT_TRUE(won.news.empty());
  EXPECT_EQ(won.timer1, Timer1Change::Enabled);

  const Outcome first = game.Timer1_Timer();
  EXPECT_EQ(first.news.size(), 1u);
  EXPECT_EQ(first.timer1, Timer1Change::Restarted);
  const Outcome second = game.Timer1_Timer();
  EXPECT_EQ(second.news, Texts{kWin2});
  EXPECT_EQ(second.timer1, Timer1Change::None) << "the interval stays, so the countdown runs on";
  // Ticks three and four are run without checks to reach the fifth, which shows THE END and stops
  // Timer1.
  game.Timer1_Timer();
  game.Timer1_Timer();
  const Outcome last = game.Timer1_Timer();
  EXPECT_EQ(last.news, Texts{"THE END"});
  EXPECT_EQ(last.timer1, Timer1Change::Disabled);
}

TEST_F(OutcomeTest, NewGameStopsARunningSequenceAndSetsTheWidthEachTime) {
  const Outcome first = newGameWith({});
  EXPECT_EQ(first.timer1, Timer1Change::None) << "a stopped timer stays stopped";
  EXPECT_EQ(first.outerWidth, 7410);
  EXPECT_EQ(game.mnuFileNew_Click().outerWidth, 7410) << "set again: it undoes a resize by hand";
  press("");
  press("qzvx");
  // Disabled is reported here because the winning command left Timer1 running; the first New Game
  // above found it stopped and reported None.
  EXPECT_EQ(game.mnuFileNew_Click().timer1, Timer1Change::Disabled);
  // This tests that the optional is empty, not that a width is zero.
  EXPECT_FALSE(game.cmdOK_Click().outerWidth) << "a turn leaves the width alone";
}

TEST_F(OutcomeTest, WindowsOverGameWindowBringNothingIntoView) {
  newGameWith({});
  press("");
  // The order matters, as the list is evaluated left to right. Box 7 is on the second tab, so
  // selectTab(1) must precede the click, and OK must close the Options window before GameWindow
  // accepts mnuInfo_Click.
  for (const Outcome& outcome :
       {game.mnuOptions_Click(), game.frmFeatures_selectTab(1), game.frmFeatures_clickCheck(7),
        game.frmFeatures_cmdOK_Click(), game.mnuInfo_Click(InfoWindowKind::Instruct), game.infoWindow_Close()}) {
    // A refused event has no news either, so without this check the next one could pass for the
    // wrong reason.
    EXPECT_FALSE(outcome.refused());
    EXPECT_TRUE(outcome.news.empty());
  }
}

TEST_F(OutcomeTest, OnlyACommandTypedInTheShownBoxIsConfirmed) {
  newGameWith({});
  carryIntoIntro("go south");
  EXPECT_FALSE(press("go south").confirmedCommand) << "the intro's box is hidden";
  // The press before this one left the intro, so the box is now shown and the same kind of command
  // is confirmed.
  EXPECT_EQ(press("go north").confirmedCommand, "go north");
}

}  // namespace
}  // namespace murkfall::testing
