// What a screen reader reads and is told after each event: where the focus
// goes, what the command box and the story spot are read with, and which
// of the news is told because the focus does not read it anyway.
#include <functional>

#include "core/story_texts.h"
#include "core/test_support.h"

namespace murkfall::testing {

namespace {

using enum Element;
using Texts = std::vector<std::string>;

const std::string kHall =
    "You stand in a vast hall whose walls are lost in the dark beyond your lantern's reach. Everywhere its light "
    "touches, crystals flash back at you: white needles underfoot, violet clusters on the pillars, a glittering "
    "crust on the ceiling far above.";
const std::string kHallExits = "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.";
const std::string kHallAgain = kHall + " You can go in all directions, except down.";
const std::string kHallAgainExits = "DIRECTIONS: NORTH, SOUTH, EAST, WEST, UP.";

class ReadingTest : public GameTest {
 protected:
  // Into the start view in room 3, then south and back north, where the
  // companion remarks on the dallying (its two picks of 1 to 3).
  Outcome backInTheHall() {
    newGameWith(kCompanion);
    press("");
    picks.queue({1, 3});
    press("go south");
    return press("go north");
  }
};

TEST_F(ReadingTest, AtStartTheFocusWaitsOnTheStorySpot) {
  const Reading r = game.windowShown().reading;
  EXPECT_EQ(r.place, Place::Story);
  EXPECT_EQ(r.focus, Place::Story);
  EXPECT_TRUE(r.readAnew);
  EXPECT_EQ(r.story, Texts{});
  EXPECT_EQ(r.told, Texts{});
}

// The OK button reads nothing of its own, so the intro is told; the start
// view's room is read by the command box the focus comes to, so it is not.
TEST_F(ReadingTest, WhereTheFocusGoesItsTextsAreReadNotTold) {
  game.windowShown();
  const Reading intro = newGameWith({}).reading;
  EXPECT_EQ(intro.focus, Place::cmdOK);
  EXPECT_TRUE(intro.readAnew);
  EXPECT_EQ(intro.told, (Texts{kIntro1, kIntro2}));

  const Outcome start = press("");
  EXPECT_EQ(start.news, (Texts{kHall, kHallExits}));
  EXPECT_EQ(start.reading.focus, Place::Text1);
  EXPECT_TRUE(start.reading.readAnew);
  EXPECT_EQ(start.reading.room, (Texts{kHall, kHallExits}));
  EXPECT_EQ(start.reading.told, Texts{});
}

TEST_F(ReadingTest, WithTheFocusStayingATurnTellsAllItBrought) {
  game.windowShown();
  const Reading r = backInTheHall().reading;
  EXPECT_EQ(r.focus, Place::Text1);
  EXPECT_FALSE(r.readAnew);
  EXPECT_EQ(r.room, (Texts{kHallAgain, kHallAgainExits, kDally})) << "the companion's remark is read with the room";
  EXPECT_EQ(r.told, (Texts{kHallAgain, kHallAgainExits, kDally}));
}

// Coming back from another window, the command box is read anew with the
// room and the remark on screen, and tells nothing.
TEST_F(ReadingTest, BackFromAWindowTheRemarkIsReadWithTheRoom) {
  game.windowShown();
  backInTheHall();
  game.mnuInfo_Click(InfoWindowKind::Instruct);
  game.keyboardAt(Place::Elsewhere);
  const Reading back = game.infoWindow_Close().reading;
  EXPECT_EQ(back.focus, Place::Text1);
  EXPECT_TRUE(back.readAnew);
  EXPECT_EQ(back.room, (Texts{kHallAgain, kHallAgainExits, kDally}));
  EXPECT_EQ(back.told, Texts{});
}

// The companion's line is in view with no remark on a quiet turn: it
// reads as nothing.
TEST_F(ReadingTest, AnEmptyRemarkIsNotRead) {
  game.windowShown();
  newGameWith(kCompanion);
  const Outcome start = press("");
  ASSERT_TRUE(screen().visible(lblAI));
  ASSERT_EQ(screen().caption(lblAI), "");
  EXPECT_EQ(start.reading.room, (Texts{kHall, kHallExits}));
}

// The player moved the focus to the OK button; the turn puts it back in
// the command box, which then reads the room itself.
TEST_F(ReadingTest, TheFocusComesBackFromWhereThePlayerTookIt) {
  game.windowShown();
  newGameWith(kCompanion);
  press("");
  picks.queue({1, 3});
  press("go south");
  ASSERT_FALSE(game.setText1("go north").refused());
  const Outcome moved = game.keyboardAt(Place::cmdOK);
  EXPECT_EQ(moved.reading.focus, Place::cmdOK);
  EXPECT_EQ(moved.reading.told, Texts{});
  EXPECT_EQ(screen().focus, Place::cmdOK);

  // The command box reads the room and the remark on its return.
  const Reading r = game.cmdOK_Click().reading;
  EXPECT_EQ(r.focus, Place::Text1);
  EXPECT_TRUE(r.readAnew);
  EXPECT_EQ(r.room, (Texts{kHallAgain, kHallAgainExits, kDally}));
  EXPECT_EQ(r.told, Texts{});
}

// While the player looks through the menus, what Timer1 brings is told
// and the keyboard stays in the menus.
TEST_F(ReadingTest, AnOpenMenuKeepsTheKeyboardAndHearsEverything) {
  game.windowShown();
  newGameWith({});
  press("");
  press("qzvx");
  game.Timer1_Timer();
  game.keyboardAt(Place::Menus);
  const Reading tick = game.Timer1_Timer().reading;
  EXPECT_EQ(tick.focus, Place::Menus);
  EXPECT_FALSE(tick.readAnew);
  EXPECT_EQ(tick.told, Texts{kWin2});
  EXPECT_EQ(screen().focus, Place::Menus);
}

// A command of the menus takes the keyboard out of them, to where the
// command leaves the player, whether Qt gave the keyboard back before the
// command came or left it on the menu bar.
TEST_F(ReadingTest, AMenuCommandTakesTheKeyboardOutOfTheMenus) {
  game.windowShown();
  newGameWith({});
  press("");
  game.keyboardAt(Place::Menus);
  const Reading intro = game.mnuFileNew_Click().reading;
  EXPECT_EQ(intro.focus, Place::cmdOK);
  EXPECT_TRUE(intro.readAnew);
  EXPECT_EQ(intro.told, (Texts{kIntro1, kIntro2}));

  struct Case {
    const char* what;
    std::function<Outcome()> open;
    std::function<Outcome()> close;
  };
  const Case windows[] = {
      {"Options", [&] { return game.mnuOptions_Click(); }, [&] { return game.frmFeatures_cmdOK_Click(); }},
      {"About", [&] { return game.mnuInfo_Click(InfoWindowKind::AboutGame); }, [&] { return game.infoWindow_Close(); }},
  };
  for (const Case& c : windows) {
    SCOPED_TRACE(c.what);
    game.keyboardAt(Place::Menus);
    EXPECT_EQ(c.open().reading.focus, Place::Elsewhere) << "the window over GameWindow has it";
    EXPECT_EQ(screen().focus, Place::Elsewhere);
    const Reading back = c.close().reading;
    EXPECT_EQ(back.focus, Place::cmdOK);
    EXPECT_TRUE(back.readAnew);
  }
}

// Qt may leave the keyboard on the menu bar with no menu of it open (Esc,
// the bar's key, Esc twice): the keyboard goes back to the player's place.
// Off the menus by the player's own hand, it stays where it went.
TEST_F(ReadingTest, MenusThatLetTheKeyboardGoGiveItBackToThePlace) {
  game.windowShown();
  newGameWith({});
  press("");
  game.keyboardAt(Place::Menus);
  const Outcome back = game.keyboardAt(Place::Elsewhere);
  EXPECT_FALSE(back.refused());
  EXPECT_EQ(back.reading.focus, Place::Text1);
  EXPECT_TRUE(back.reading.readAnew);
  EXPECT_EQ(back.reading.told, Texts{});
  EXPECT_EQ(screen().focus, Place::Text1);

  game.keyboardAt(Place::Menus);
  const Outcome toOK = game.keyboardAt(Place::cmdOK);
  EXPECT_EQ(toOK.reading.focus, Place::cmdOK);
  EXPECT_FALSE(toOK.reading.readAnew);

  game.mnuInfo_Click(InfoWindowKind::Instruct);
  const Outcome away = game.keyboardAt(Place::Elsewhere);
  EXPECT_EQ(away.reading.focus, Place::Elsewhere) << "in the window over GameWindow";
  EXPECT_FALSE(away.reading.readAnew);
}

TEST_F(ReadingTest, AnEndingIsReadByTheStorySpotInReadingOrder) {
  game.windowShown();
  newGameWith({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  press("");
  const Outcome bomb = press("wubq");
  EXPECT_EQ(bomb.reading.place, Place::Story);
  EXPECT_EQ(bomb.reading.focus, Place::Story);
  EXPECT_TRUE(bomb.reading.readAnew);
  EXPECT_EQ(bomb.reading.story, (Texts{kBomb, kBed, "THE END"}));
  EXPECT_EQ(bomb.reading.told, Texts{});
  EXPECT_EQ(bomb.reading.room, Texts{}) << "the room left the screen with the ending";
}

// The winning word empties the screen before the first paragraph comes:
// the focus waits for it, on no place, and then meets the story spot with
// the paragraph; later paragraphs join the story and are told.
TEST_F(ReadingTest, TheFocusWaitsForTheFirstWinningParagraph) {
  game.windowShown();
  newGameWith({});
  press("");
  const Reading word = press("qzvx").reading;
  EXPECT_EQ(word.focus, Place::Elsewhere);
  EXPECT_FALSE(word.readAnew);

  const Reading first = game.Timer1_Timer().reading;
  EXPECT_EQ(first.focus, Place::Story);
  EXPECT_TRUE(first.readAnew);
  EXPECT_EQ(first.told, Texts{});

  const Reading second = game.Timer1_Timer().reading;
  EXPECT_FALSE(second.readAnew);
  EXPECT_EQ(second.story, (Texts{kWin1, kWin2}));
  EXPECT_EQ(second.told, Texts{kWin2});
}

// While a window lies over GameWindow the place is read on the player's
// return, so its texts are not told meanwhile; the return reads it anew.
// The winning word typed at the intro wins at once, with the intro still
// in view: the story spot reads it first, then the win.
TEST_F(ReadingTest, AWinFromTheIntroIsReadWithTheIntro) {
  game.windowShown();
  newGameWith({});
  carryIntoIntro("qzvx");
  const Reading word = press("qzvx").reading;
  EXPECT_EQ(word.focus, Place::Elsewhere) << "the focus waits for the first paragraph";
  EXPECT_EQ(word.story, Texts{}) << "the intro alone is no story to read";
  const Reading first = game.Timer1_Timer().reading;
  EXPECT_EQ(first.focus, Place::Story);
  EXPECT_EQ(first.story, (Texts{kIntro1, kIntro2, kWin1}));
  EXPECT_EQ(first.told, Texts{});
}

TEST_F(ReadingTest, BehindAnotherWindowThePlaceIsLeftToTheReturn) {
  game.windowShown();
  newGameWith({});
  press("");
  press("qzvx");
  game.Timer1_Timer();
  game.mnuInfo_Click(InfoWindowKind::AboutGame);
  game.keyboardAt(Place::Elsewhere);
  const Reading behind = game.Timer1_Timer().reading;
  EXPECT_EQ(behind.told, Texts{});
  EXPECT_EQ(behind.focus, Place::Elsewhere);

  const Reading back = game.infoWindow_Close().reading;
  EXPECT_EQ(back.focus, Place::Story);
  EXPECT_TRUE(back.readAnew);
  EXPECT_EQ(back.story, (Texts{kWin1, kWin2}));
}

}  // namespace

}  // namespace murkfall::testing
