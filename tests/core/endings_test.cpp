// The endings: the bomb, the fatal steps' texts and comments, the winning
// sequence tick by tick, and the hand-over to the next game.
#include "core/game_test_access.h"
#include "core/test_support.h"

#include "game/ending_texts.h"

#include <set>

namespace murkfall::testing {

namespace {

using enum Element;

// Records are numbered from 1, so record 1 is the first of the twelve switch values.
constexpr int kTimerRecord = 1;
constexpr int kCommentsRecord = 5;
constexpr int kTrackerRecord = 6;

// Records left out of the list stay 0, and a record given twice keeps its last value. {5, 1} sets
// values[4]. The index isn't checked, so a record must lie between 1 and 12.
std::array<std::int16_t, 12> switches(std::initializer_list<std::pair<int, std::int16_t>> set) {
  std::array<std::int16_t, 12> values{};
  for (const auto& [record, value] : set) values[static_cast<std::size_t>(record - 1)] = value;
  return values;
}

constexpr Element kPlayElements[] = {lblAI, lblCaption, lblExits, lblToDo, Text1, lblOK, cmdOK};

class EndingsTest : public GameTest {
 protected:
  // A new game opens in the intro, so the empty press is needed to reach the turns; the next press
  // then plays one.
  void startPlaying(std::int16_t comments) {
    newGameWith(switches({{kTimerRecord, 1}, {kCommentsRecord, comments}, {kTrackerRecord, 1}}));
    press("");
  }
  // Take the snapshot after startPlaying and before the press that ends the game, or the
  // comparison proves nothing.
  void expectPlayElementsHiddenOthersKept(const std::array<bool, kElementCount>& before) {
    for (const Element e : allElements()) {
      bool play = false;
      for (Element p : kPlayElements) play = play || p == e;
      if (play) {
        EXPECT_FALSE(screen().visible(e)) << elementName(e);
      } else if (e != lblExplode && e != lblComment && e != lblTheEnd) {
        // A losing ending shows these three itself, so they are left out here and each test checks
        // them as it needs.
        EXPECT_EQ(screen().visible(e), before[static_cast<std::size_t>(e)]) << elementName(e);
      }
    }
  }
  std::array<bool, kElementCount> visibility() const {
    std::array<bool, kElementCount> out{};
    for (const Element e : allElements()) out[static_cast<std::size_t>(e)] = screen().visible(e);
    return out;
  }
  void bomb() { press("wubq"); }
};

struct CommentCase {
  const char* name;
  int pick;
  std::string_view comment;
  friend void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter, because the fixture already brings in the gtest base
// class through GameTest.
class BombComments : public EndingsTest, public ::testing::WithParamInterface<CommentCase> {};

}  // namespace

TEST_F(EndingsTest, BombWithoutCommentsShowsTheRedTextAndTheDefaultComment) {
  startPlaying(0);
  // A bomb with comments on writes 1 here, so starting from 3 makes an unwanted write visible.
  GameTestAccess::state(game).EndingKind = 3;
  const auto before = visibility();
  bomb();
  expectPlayElementsHiddenOthersKept(before);
  EXPECT_TRUE(screen().visible(lblExplode));
  EXPECT_EQ(screen().caption(lblExplode), kBombText);
  EXPECT_EQ(screen().explodeColour, kRed);
  EXPECT_EQ(screen().caption(lblComment), "Maybe you should have stayed in bed this morning...");
  EXPECT_TRUE(screen().visible(lblComment));
  EXPECT_TRUE(screen().visible(lblTheEnd));
  EXPECT_EQ(state().EndingKind, 3) << "EndingKind is written only with comments on";
  EXPECT_TRUE(picks.draws.empty());
}

TEST_P(BombComments, PickChoosesTheComment) {
  startPlaying(1);
  picks.queue({GetParam().pick});
  bomb();
  EXPECT_EQ(state().EndingKind, 1);
  EXPECT_EQ(screen().caption(lblComment), GetParam().comment);
  // Exactly one draw is made, with 4 as its argument; the queued pick then selects the text.
  EXPECT_EQ(picks.draws, std::vector<int>{4});
}

// Picks 1 and 4 give the same text. It begins with "Perhaps", which tells it apart from the
// default comment's "Maybe".
INSTANTIATE_TEST_SUITE_P(
    Picks, BombComments,
    ::testing::Values(CommentCase{"One", 1, "Perhaps you should have stayed in bed this morning..."},
                      CommentCase{"Two", 2, "So much for the idea that the time bomb wasn't activated..."},
                      CommentCase{"Three", 3, "So you didn't have time to kill after all, did you?"},
                      CommentCase{"Four", 4, "Perhaps you should have stayed in bed this morning..."}),
    [](const auto& info) { return std::string(info.param.name); });

// The set drops repeats, so 14 counts different wordings, not table entries. The indices start at
// 0: [2].byPick[3] is the third row's fourth text.
TEST(LosingComments, FourteenDistinctTexts) {
  std::set<std::string_view> texts;
  for (const LosingComments& row : kLosingComments) texts.insert(row.byPick.begin(), row.byPick.end());
  EXPECT_EQ(texts.size(), 14u);
  EXPECT_EQ(kLosingComments[2].byPick[3], kFallCallOut);
}

TEST_F(EndingsTest, CommentsOnlyWithTheValueOne) {
  // 2 and -1 are there to show that a nonzero value isn't enough to turn comments on.
  for (std::int16_t value : {0, 2, -1}) {
    startPlaying(value);
    bomb();
    EXPECT_EQ(screen().caption(lblComment), kDefaultComment) << value;
  }
  EXPECT_TRUE(picks.draws.empty());
}

TEST_F(EndingsTest, TurnEndsNormallyAfterALosingEnding) {
  // startPlaying would switch the timer on, and the clock check at the end needs it at 0.
  newGameWith(switches({{kCommentsRecord, 0}}));
  press("");
  GameTestAccess::state(game).ActivateCompanion = 1;
  bomb();
  EXPECT_FALSE(screen().visible(lblAI));
  // A losing ending lets the turn run on to where Text1 is emptied, whereas a win leaves the typed
  // word there.
  EXPECT_EQ(screen().caption(Text1), "");
  EXPECT_EQ(state().TimeUsed, 0) << "UseTimer is 0, so the clock is reset after the ending";
}

TEST_F(EndingsTest, WinningSequenceTickByTick) {
  startPlaying(0);
  const auto before = visibility();
  press("qzvx");
  expectPlayElementsHiddenOthersKept(before);
  EXPECT_TRUE(screen().timer1.enabled);
  EXPECT_EQ(screen().timer1.interval, 100);
  struct Tick {
    Element shown;
    int interval;
  };
  const Tick ticks[] = {{lblWin1, 2500}, {lblWin2, 2500}, {lblWin3, 3500}, {lblWin4, 4000}, {lblTheEnd, 4000}};
  // The second tick leaves the interval at 2500, so nothing restarts; the third changes it to 3500
  // and does. The last tick disables the timer and leaves 4000 in place.
  const Timer1Change kChanges[] = {Timer1Change::Restarted, Timer1Change::None, Timer1Change::Restarted,
                                   Timer1Change::Restarted, Timer1Change::Disabled};
  for (std::size_t i = 0; i < std::size(ticks); ++i) {
    const Outcome tick = game.Timer1_Timer();
    EXPECT_TRUE(screen().visible(ticks[i].shown)) << "tick " << i;
    EXPECT_EQ(screen().timer1.interval, ticks[i].interval) << "tick " << i;
    EXPECT_EQ(tick.timer1, kChanges[i]) << "tick " << i << ": setting the interval restarts the countdown";
  }
  EXPECT_EQ(game.Timer1_Timer().refusal, "Timer1 is disabled");
  EXPECT_FALSE(screen().timer1.enabled);
  EXPECT_EQ(screen().caption(lblWin3),
            "\"How did you make it out of the cave, sir?\" \"What do you eat for breakfast, sir?\" \"Do you like "
            "oranges?\" \"What's your advice for future adventurers?\"");
  EXPECT_FALSE(screen().visible(lblExplode));
}

TEST_F(EndingsTest, NewGameStopsTheSequenceAndTheNextWinStartsAfresh) {
  startPlaying(0);
  press("qzvx");
  // Two ticks stop the sequence midway, with two texts shown and the interval at 2500, so New Game
  // has something to undo.
  game.Timer1_Timer();
  game.Timer1_Timer();
  newGameWith({});
  EXPECT_FALSE(screen().timer1.enabled);
  EXPECT_EQ(screen().timer1.interval, 100);
  for (Element e : {lblWin1, lblWin2, lblWin3, lblWin4, lblTheEnd}) EXPECT_FALSE(screen().visible(e));
  press("qzvx");
  EXPECT_TRUE(screen().timer1.enabled);
  EXPECT_EQ(screen().timer1.interval, 100);
  // One tick must show lblWin1 alone; a step carried over from the last game would show a later
  // text.
  game.Timer1_Timer();
  EXPECT_TRUE(screen().visible(lblWin1));
  EXPECT_FALSE(screen().visible(lblWin2));
}

TEST_F(EndingsTest, WinWordLeftInTextOneWinsTheNextGameFromTheIntro) {
  startPlaying(0);
  press("qzvx");
  newGameWith({});
  EXPECT_EQ(screen().caption(Text1), "qzvx");
  // Calling the click directly types nothing, so the win can come only from the word left in
  // Text1.
  game.cmdOK_Click();
  EXPECT_TRUE(screen().timer1.enabled);
  // The intro texts aren't among the play elements a win hides, so they stay visible while cmdOK
  // goes.
  EXPECT_TRUE(screen().visible(lblStart1));
  EXPECT_TRUE(screen().visible(lblStart2));
  EXPECT_FALSE(screen().visible(cmdOK));
}

TEST_F(EndingsTest, NewGameRestoresTheEndingDisplays) {
  startPlaying(0);
  bomb();
  game.mnuFileNew_Click();
  for (Element e : {lblExplode, lblComment, lblTheEnd}) EXPECT_FALSE(screen().visible(e));
  EXPECT_EQ(screen().caption(lblExplode), kBombText);
  EXPECT_EQ(screen().explodeColour, kRed);
  EXPECT_EQ(screen().caption(lblComment), kDefaultComment);
}

}  // namespace murkfall::testing
