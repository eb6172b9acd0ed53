// What a screen reader is told: the comparison of the model before and
// after an event, and GameWindow telling it through a notification, once
// per event, on every kind of screen, the focus left where the player is.
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gui_support.h"
#include "options/options_window.h"
#include "ui/announcer.h"
#include "ui/info_window.h"
#include "ui/spoken_news.h"
#include "ui/timer1_driver.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;
using Texts = std::vector<std::string>;

// ---- The comparison alone, on hand-made screens.

View playing(std::int16_t room, std::string description, std::string exits, std::string remark = "") {
  View view;
  Screen& s = view.screen;
  s.setCaption(lblOK, "Press Enter:");
  for (const Element e : {lblOK, cmdOK, lblCaption, lblExits, lblToDo, Text1, lblAI}) s.show(e);
  s.setCaption(lblCaption, description);
  s.setCaption(lblExits, exits);
  s.setCaption(lblAI, remark);
  view.room = room;
  return view;
}

View intro() {
  View view;
  for (const Element e : {lblStart1, lblStart2, lblOK, cmdOK}) view.screen.show(e);
  return view;
}

View ended(View view, std::initializer_list<Element> shown) {
  for (const Element e : {lblAI, lblCaption, lblExits, lblToDo, Text1, lblOK, cmdOK}) view.screen.hide(e);
  for (const Element e : shown) view.screen.show(e);
  return view;
}

View companionOn(View view) {
  view.companionOn = true;
  return view;
}

struct NewsCase {
  const char* name;
  View before;
  View after;
  Occasion occasion;
  Texts expected;
};
void PrintTo(const NewsCase& c, std::ostream* os) {
  *os << c.name;
}

class WhatIsNew : public ::testing::TestWithParam<NewsCase> {};

TEST_P(WhatIsNew, TellsOnlyWhatTheEventBroughtIntoView) {
  EXPECT_EQ(whatIsNew(GetParam().before, GetParam().after, GetParam().occasion), GetParam().expected);
}

const Screen kDesign;
const std::string kIntro1 = kDesign.caption(lblStart1);
const std::string kIntro2 = kDesign.caption(lblStart2);
const std::string kBomb = kDesign.caption(lblExplode);
const std::string kBed = kDesign.caption(lblComment);

INSTANTIATE_TEST_SUITE_P(
    Events, WhatIsNew,
    ::testing::Values(NewsCase{"NewGameFromProgramStart", View{}, intro(), Occasion::NewGame, {kIntro1, kIntro2}},
                      // The same intro on the screen before: a new game all the same.
                      NewsCase{"NewGameOverTheIntro", intro(), intro(), Occasion::NewGame, {kIntro1, kIntro2}},
                      NewsCase{"StartView",
                               intro(),
                               playing(3, "Hall.", "DIRECTIONS: UP."),
                               Occasion::OkPress,
                               {"Hall.", "DIRECTIONS: UP."}},
                      NewsCase{"MoveToARoomWithTheSameExitsLine",
                               playing(50, "Fork.", "DIRECTIONS: EAST, WEST, SOUTH."),
                               playing(51, "Beautiful.", "DIRECTIONS: EAST, WEST, SOUTH."),
                               Occasion::OkPress,
                               {"Beautiful.", "DIRECTIONS: EAST, WEST, SOUTH."}},
                      NewsCase{"MoveWithARemark",
                               companionOn(playing(25, "Mine.", "DIRECTIONS: NORTH, SOUTH.")),
                               companionOn(playing(26, "Shaft.", "DIRECTIONS: NORTH, DOWN.", "Looks a long way down.")),
                               Occasion::OkPress,
                               {"Shaft.", "DIRECTIONS: NORTH, DOWN.", "Looks a long way down."}},
                      // The companion said the same again: it is said again.
                      NewsCase{"SameRemarkAgainWithoutAMove",
                               companionOn(playing(42, "Bottom.", "DIRECTIONS: UP.", "Careful.")),
                               companionOn(playing(42, "Bottom.", "DIRECTIONS: UP.", "Careful.")),
                               Occasion::OkPress,
                               {"Careful."}},
                      // A companion switched off leaves its last remark; that is old.
                      NewsCase{"OldRemarkOfACompanionSwitchedOff",
                               playing(42, "Bottom.", "DIRECTIONS: UP.", "Careful."),
                               playing(42, "Bottom.", "DIRECTIONS: UP.", "Careful."),
                               Occasion::OkPress,
                               {}},
                      NewsCase{"EmptyRemarkAndNoMove",
                               companionOn(playing(5, "Wall.", "DIRECTIONS: NORTH, SOUTH.", "Hm.")),
                               companionOn(playing(5, "Wall.", "DIRECTIONS: NORTH, SOUTH.")),
                               Occasion::OkPress,
                               {}},
                      NewsCase{"EditOfTheCommand",
                               playing(5, "Wall.", "DIRECTIONS: NORTH, SOUTH."),
                               playing(5, "Wall.", "DIRECTIONS: NORTH, SOUTH."),
                               Occasion::Other,
                               {}},
                      // The bomb's turn ends with a remark in the hidden companion line.
                      NewsCase{"BombEnding",
                               companionOn(playing(5, "Wall.", "DIRECTIONS: NORTH, SOUTH.")),
                               ended(companionOn(playing(5, "Wall.", "DIRECTIONS: NORTH, SOUTH.", "Bomb!")),
                                     {lblExplode, lblTheEnd, lblComment}),
                               Occasion::OkPress,
                               {kBomb, kBed, "THE END"}},
                      NewsCase{"WinningTick",
                               ended(playing(2, "Canyon.", "DIRECTIONS: EAST, WEST."), {lblWin1}),
                               ended(playing(2, "Canyon.", "DIRECTIONS: EAST, WEST."), {lblWin1, lblWin2}),
                               Occasion::Other,
                               {kDesign.caption(lblWin2)}},
                      NewsCase{
                          "LastWinningTick",
                          ended(playing(2, "Canyon.", "DIRECTIONS: EAST, WEST."), {lblWin1, lblWin2, lblWin3, lblWin4}),
                          ended(playing(2, "Canyon.", "DIRECTIONS: EAST, WEST."),
                                {lblWin1, lblWin2, lblWin3, lblWin4, lblTheEnd}),
                          Occasion::Other,
                          {"THE END"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- GameWindow telling it.

// Every telling of GameWindow's, as the notification a reader is shown.
// (Offscreen, Qt sends no accessibility events at all; the a11y test plays
// the game with Orca and checks what it speaks.)
class Listener {
 public:
  void listenTo(SpokenNews* news) {
    QObject::connect(news, &SpokenNews::told, [this](const QString& text) { m_heard.push_back(text); });
  }
  std::vector<QString> take() { return std::exchange(m_heard, {}); }

 private:
  std::vector<QString> m_heard;
};

class Announcing : public GameWindowTest {
 protected:
  Announcing() {
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* news = window->findChild<SpokenNews*>(QStringLiteral("spokenNews"));
    EXPECT_NE(news, nullptr);
    if (news != nullptr) listener.listenTo(news);
  }

  QWidget* storySpot() const { return element("storySpot"); }
  QString caption(Element e) const { return QString::fromStdString(screen().caption(e)); }

  void type(const char* command) {
    QTest::keyClicks(text1(), command);
    QTest::keyClick(text1(), Qt::Key_Return);
  }

  // The shown notifications whose name is `text`.
  std::vector<QWidget*> noticesSaying(const QString& text) const {
    std::vector<QWidget*> found;
    for (QWidget* notice : window->findChildren<QWidget*>(QStringLiteral("newsNotice"))) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notice);
      if (iface == nullptr || iface->role() != QAccessible::Notification) continue;
      if (notice->isVisible() && iface->text(QAccessible::Name) == text) found.push_back(notice);
    }
    return found;
  }

  // Exactly one telling since the last check, of `texts`, on a shown
  // notification, with the focus left on `focus`.
  void expectTold(const QString& texts, QWidget* focus) {
    const std::vector<QString> told = listener.take();
    ASSERT_EQ(told.size(), 1u) << "told " << told.size() << " times";
    EXPECT_EQ(told[0], texts);
    EXPECT_FALSE(noticesSaying(texts).empty()) << "a shown notification says it";
    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays where the player is";
  }
  void expectNothingTold() {
    const std::vector<QString> told = listener.take();
    EXPECT_TRUE(told.empty()) << "told " << told.front().toStdString();
  }

  Listener listener;
};

TEST_F(Announcing, IntroStartViewAndMovesAreToldOnceWithoutTheCommand) {
  newGame();
  expectTold(caption(lblStart1) + "\n" + caption(lblStart2), cmdOK());

  QTest::keyClick(cmdOK(), Qt::Key_Return);
  expectTold(caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.", text1());

  type("go north");
  expectTold(caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH.", text1());
  EXPECT_FALSE(caption(lblCaption).contains("go north"));

  type("go nowhere");  // no move, and the companion is off
  expectNothingTold();
  // The command box is read by what it holds, not by the news.
  EXPECT_TRUE(text1()->accessibleDescription().isEmpty());
}

TEST_F(Announcing, TheSameNewsTwiceIsToldTwice) {
  Switches values{};
  values[6] = 1;  // ActivateCompanion
  values[7] = 1;  // ActivateTracking
  startPlay(values);
  for (const char* move : {"go south", "go east", "go south", "go south", "go south"}) type(move);
  ASSERT_EQ(state().CurrentRoom, 26);
  const QString remark = caption(lblAI);
  ASSERT_FALSE(remark.isEmpty()) << "the first visit to the shaft head has a remark for any pick";
  listener.take();

  type("look");  // no move; the companion says the same again
  expectTold(remark, text1());
  type("look");
  expectTold(remark, text1());

  // The same for a whole screen: New Game twice over.
  newGame(values);
  expectTold(caption(lblStart1) + "\n" + caption(lblStart2), cmdOK());
  newGame(values);
  expectTold(caption(lblStart1) + "\n" + caption(lblStart2), cmdOK());
}

// Orca passes over a notification that changes before it read it, so a
// notification is not used again before the others had their turn.
TEST_F(Announcing, TellingsInQuickSuccessionEachKeepANotificationOfTheirOwn) {
  startPlay();
  listener.take();
  std::vector<QString> told;
  for (const char* move : {"go north", "go north", "go east", "go east"}) {
    type(move);
    const std::vector<QString> now = listener.take();
    ASSERT_EQ(now.size(), 1u) << move;
    told.push_back(now[0]);
  }
  for (const QString& news : told) EXPECT_EQ(noticesSaying(news).size(), 1u) << news.toStdString();
}

TEST_F(Announcing, AnEndingIsToldWithoutTheHiddenRemark) {
  Switches values{};
  values[6] = 1;  // ActivateCompanion
  startPlay(values);
  listener.take();
  type("wubq");
  ASSERT_TRUE(screen().visible(lblExplode));
  ASSERT_FALSE(text1()->isVisible());
  EXPECT_TRUE(storySpot()->isVisible());
  expectTold(caption(lblExplode) + "\n" + caption(lblComment) + "\nTHE END", storySpot());

  // The next game hides the spot again and gives the focus to the button.
  newGame(values);
  EXPECT_FALSE(storySpot()->isVisible());
  expectTold(caption(lblStart1) + "\n" + caption(lblStart2), cmdOK());
}

TEST_F(Announcing, EachWinningParagraphIsToldAsItAppears) {
  auto* timer = window->findChild<Timer1Driver*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  startPlay();
  listener.take();
  type("qzvx");
  expectNothingTold();  // the play elements went, nothing came yet
  for (const Element e : {lblWin1, lblWin2, lblWin3, lblWin4, lblTheEnd}) {
    SCOPED_TRACE(std::string(elementName(e)));
    timer->fire();
    ASSERT_TRUE(screen().visible(e));
    expectTold(caption(e), storySpot());
  }
  EXPECT_FALSE(screen().timer1.enabled);
}

// A reader meeting the command box again after another window must not hear
// the last news again; news that came meanwhile waits for its return.
TEST_F(Announcing, AWindowInBetweenRepeatsNothingAndKeepsWhatCameMeanwhile) {
  startPlay();
  listener.take();
  action("mnuInstruct")->trigger();
  auto* info = window->findChild<InfoWindow*>();
  ASSERT_NE(info, nullptr);
  emit info->closed();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(QApplication::focusWidget(), text1());
  expectNothingTold();

  // Winning behind an information window: two paragraphs come while it is
  // open, and both are told, in order, when GameWindow is active again.
  auto* timer = window->findChild<Timer1Driver*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  type("qzvx");
  action("mnuInstruct")->trigger();
  info = window->findChild<InfoWindow*>();
  ASSERT_NE(info, nullptr);
  // The dialog shares its activation with GameWindow; the keyboard focus
  // is what tells them apart.
  ASSERT_TRUE(QTest::qWaitFor([info] { return QGuiApplication::focusWindow() == info->windowHandle(); }));
  timer->fire();
  timer->fire();
  expectNothingTold();
  emit info->closed();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
  expectTold(caption(lblWin1) + "\n" + caption(lblWin2), storySpot());
}

// The names a reader gives what has no text of its own, and the Options
// window taken for a window, not for a pane.
TEST_F(Announcing, ControlsAndCompassMarkersHaveNamesAndOptionsIsAWindow) {
  EXPECT_EQ(text1()->accessibleName(), "Command");
  const struct {
    const char* element;
    const char* name;
  } named[] = {{"shpN", "north exit"}, {"shpS", "south exit"}, {"shpE", "east exit"},  {"shpW", "west exit"},
               {"lblU", "way up"},     {"lblD", "way down"},   {"shpTrack", "compass"}};
  for (const auto& row : named) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(element(row.element));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), row.name) << row.element;
  }
  QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(cmdOK());
  EXPECT_EQ(ok->text(QAccessible::Name), "OK");
  // A label is read by its text.
  startPlay();
  QAccessibleInterface* exits = QAccessible::queryAccessibleInterface(element("lblExits"));
  EXPECT_EQ(exits->text(QAccessible::Name), "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.");
  EXPECT_EQ(exits->text(QAccessible::Description), "exits");

  action("mnuOptions")->trigger();
  OptionsWindow* options = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = qobject_cast<OptionsWindow*>(w); o != nullptr && o->isVisible()) options = o;
  ASSERT_NE(options, nullptr);
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(options);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), "Murkfall Special Features");
}

}  // namespace
}  // namespace murkfall::gui_testing
