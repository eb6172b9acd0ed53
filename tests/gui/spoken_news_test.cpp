// What a screen reader is told: the news of each event, as the game reports
// it, through an announcement or a notification, once per event, on every kind of screen, the
// focus left where the player is.
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "accessibility/spoken_news.h"
#include "gui_support.h"
#include "options/options_window.h"
#include "ui/info_window.h"
#include "ui/timer1_driver.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;
using Texts = std::vector<std::string>;

// ---- GameWindow telling it.

// Every telling of GameWindow's, as SpokenNews reports it, and what the
// accessibility layer was sent for it: an announcement (Qt 6.8 and later) or
// a notification shown. Offscreen no bridge takes the events, so they are
// caught on their way; the a11y test plays the game with Orca and checks
// what it speaks.
struct SentToReader {
  QAccessible::Event type;
  QObject* object;
  QString text;
  bool polite;
};

// What a notification says: the text of its label, which Orca reads and
// shows on a braille display.
QString noticeText(const QObject* notice) {
  const auto* label = notice->findChild<QLabel*>(QStringLiteral("newsText"));
  return label != nullptr ? label->text() : QString();
}

// The news as one line, as a notification's label holds it.
QString oneLine(QString texts) {
  return texts.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

class Listener {
 public:
  Listener() {
    s_sent = &m_sent;
    SpokenNews::sendThroughForTesting(&Listener::catchEvent);
  }
  ~Listener() {
    SpokenNews::sendThroughForTesting(nullptr);
    s_sent = nullptr;
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  void listenTo(SpokenNews* news) {
    QObject::connect(news, &SpokenNews::told, [this](const QString& text) { m_heard.push_back(text); });
  }
  std::vector<QString> take() {
    m_sent.clear();
    return std::exchange(m_heard, {});
  }
  // What went to the reader since the last take() for news, in order.
  std::vector<SentToReader> sent() const { return m_sent; }

 private:
  static void catchEvent(QAccessibleEvent* event) {
    if (s_sent == nullptr) return;
#if MURKFALL_ANNOUNCEMENTS
    if (event->type() == QAccessible::Announcement) {
      const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
      s_sent->push_back({event->type(), event->object(), announcement->message(),
                         announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite});
      return;
    }
#endif
    if (event->type() != QAccessible::ObjectShow) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface == nullptr || iface->role() != QAccessible::Notification) return;
    EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty()) << "a notification says its news by its label alone";
    s_sent->push_back({event->type(), event->object(), noticeText(event->object()), true});
  }

  static inline std::vector<SentToReader>* s_sent = nullptr;
  std::vector<QString> m_heard;
  std::vector<SentToReader> m_sent;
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
  // What a reader reads of the command box besides its name and text.
  QString readAsPlace() const {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(text1());
    return box != nullptr ? box->text(QAccessible::Description) : QString();
  }
  // What a reader reads of the story spot: its name.
  QString story() const {
    QAccessibleInterface* spot = QAccessible::queryAccessibleInterface(storySpot());
    return spot != nullptr ? spot->text(QAccessible::Name) : QString();
  }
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
      if (notice->isVisible() && noticeText(notice) == oneLine(text)) found.push_back(notice);
    }
    return found;
  }

  // Exactly one telling since the last check, of `texts`, sent to the
  // reader once (a polite announcement of the window, or a shown
  // notification saying it), with the focus left on `focus`.
  void expectTold(const QString& texts, QWidget* focus) {
    const std::vector<SentToReader> sent = listener.sent();
    const std::vector<QString> told = listener.take();
    ASSERT_EQ(told.size(), 1u) << "told " << told.size() << " times";
    EXPECT_EQ(told[0], texts);
    ASSERT_EQ(sent.size(), 1u) << "sent to the reader " << sent.size() << " times";
#if MURKFALL_ANNOUNCEMENTS
    EXPECT_EQ(sent[0].text, oneLine(texts)) << "one line, as a braille display shows it whole";
    EXPECT_EQ(sent[0].type, QAccessible::Announcement);
    EXPECT_EQ(sent[0].object, window.get()) << "the window announces it";
    EXPECT_TRUE(sent[0].polite) << "news waits for what the reader is saying";
    EXPECT_TRUE(window->findChildren<QWidget*>(QStringLiteral("newsNotice")).empty()) << "no stand-in objects";
#else
    EXPECT_EQ(sent[0].text, oneLine(texts));
    EXPECT_EQ(sent[0].type, QAccessible::ObjectShow);
    EXPECT_FALSE(noticesSaying(texts).empty()) << "a shown notification says it";
#endif
    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays where the player is";
  }
  void expectNothingTold() {
    const std::vector<SentToReader> sent = listener.sent();
    const std::vector<QString> told = listener.take();
    EXPECT_TRUE(told.empty()) << "told " << told.front().toStdString();
    EXPECT_TRUE(sent.empty()) << "sent " << sent.front().text.toStdString();
  }

  Listener listener;
};

TEST_F(Announcing, IntroStartViewAndMovesAreToldOnceWithoutTheCommand) {
  newGame();
  expectTold(caption(lblStart1) + "\n" + caption(lblStart2), cmdOK());

  // The focus comes to the command box, which is read with the room in
  // view: the room is left to it rather than told twice.
  QTest::keyClick(cmdOK(), Qt::Key_Return);
  expectNothingTold();
  EXPECT_EQ(QApplication::focusWidget(), text1());
  EXPECT_EQ(readAsPlace(), caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.");

  type("go north");
  expectTold(caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH.", text1());
  EXPECT_FALSE(caption(lblCaption).contains("go north"));
  EXPECT_EQ(readAsPlace(), caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH.") << "where the player now is";

  type("go nowhere");  // no move, and the companion is off
  expectNothingTold();
  // The news never goes through the box's own description, which a reader
  // would be sent as a change.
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
#if MURKFALL_ANNOUNCEMENTS
  GTEST_SKIP() << "announcements need no notifications";
#endif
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

// The focus comes to the story spot with the ending, and a reader reads the
// spot with the story in view: the ending is left to it rather than told
// twice, and it stays there to be read again, without the hidden remark.
TEST_F(Announcing, AnEndingIsReadWithTheStorySpotAndStaysThere) {
  Switches values{};
  values[6] = 1;  // ActivateCompanion
  startPlay(values);
  listener.take();
  EXPECT_TRUE(story().isEmpty());
  type("wubq");
  ASSERT_TRUE(screen().visible(lblExplode));
  ASSERT_FALSE(text1()->isVisible());
  EXPECT_TRUE(storySpot()->isVisible());
  expectNothingTold();
  EXPECT_EQ(QApplication::focusWidget(), storySpot());
  EXPECT_EQ(story(),
            "The last thing you see is a wall of flame coming towards you... TIME BOMB!!!!!!!! "
            "Maybe you should have stayed in bed this morning... THE END");
  EXPECT_TRUE(storySpot()->accessibleName().isEmpty()) << "never sent to a reader as a change";

  // The next game hides the spot again and gives the focus to the button.
  newGame(values);
  EXPECT_FALSE(storySpot()->isVisible());
  EXPECT_TRUE(story().isEmpty());
  expectTold(caption(lblStart1) + "\n" + caption(lblStart2), cmdOK());
}

TEST_F(Announcing, EachWinningParagraphIsToldAsItAppears) {
  auto* timer = window->findChild<Timer1Driver*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  startPlay();
  listener.take();
  type("qzvx");
  expectNothingTold();  // the play elements went, nothing came yet
  EXPECT_NE(QApplication::focusWidget(), storySpot()) << "the focus waits for the story";
  // The focus comes to the spot with the first paragraph, which is read
  // with it; each later one is told as it appears.
  timer->fire();
  ASSERT_TRUE(screen().visible(lblWin1));
  expectNothingTold();
  EXPECT_EQ(QApplication::focusWidget(), storySpot());
  QString shown = caption(lblWin1);
  EXPECT_EQ(story(), shown);
  for (const Element e : {lblWin2, lblWin3, lblWin4, lblTheEnd}) {
    SCOPED_TRACE(std::string(elementName(e)));
    timer->fire();
    ASSERT_TRUE(screen().visible(e));
    expectTold(caption(e), storySpot());
    shown += " " + caption(e);
    EXPECT_EQ(story(), shown) << "the spot is read with all of it so far";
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
  // open, and both are there to be read when GameWindow is active again.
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
  // Both are read with the story spot, which the focus comes back to, and
  // so not told again.
  EXPECT_EQ(QApplication::focusWidget(), storySpot());
  EXPECT_EQ(story(), caption(lblWin1) + " " + caption(lblWin2));
  expectNothingTold();
}

// Kept for the player's return, the news does not pile up without end: of
// what comes while the window lacks the focus, the most recent is told.
TEST(SpokenNewsAlone, WhatWaitsForTheReturnIsTheMostRecent) {
  QWidget window;
  SpokenNews news(&window);
  std::vector<QString> told;
  QObject::connect(&news, &SpokenNews::told, [&](const QString& text) { told.push_back(text); });
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

  for (int i = 1; i <= 1000; ++i) news.tell({"news " + std::to_string(i)});
  EXPECT_TRUE(told.empty()) << "nothing is told while the player is elsewhere";

  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
  ASSERT_EQ(told.size(), 1u);
  const QStringList lines = told.front().split(QLatin1Char('\n'));
  EXPECT_EQ(lines.size(), 24);
  EXPECT_EQ(lines.front(), "news 977");
  EXPECT_EQ(lines.back(), "news 1000");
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

// A reader that keeps what it first read of a label (Orca) must find it
// again once it is shown: a label of GameWindow is never invisible to a
// reader, and while hidden it is nothing there, no text and no place.
TEST_F(Announcing, AHiddenLabelIsNothingToAReaderAndStaysVisibleToIt) {
  QWidget* exits = element("lblExits");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(exits);
  ASSERT_NE(iface, nullptr);
  ASSERT_FALSE(exits->isVisible());
  EXPECT_FALSE(iface->state().invisible);
  EXPECT_EQ(iface->text(QAccessible::Name), "");
  EXPECT_EQ(iface->text(QAccessible::Description), "");
  EXPECT_TRUE(iface->rect().isEmpty());
  EXPECT_EQ(iface->textInterface(), nullptr) << "one text, read whole";

  // (That its coming into view is told, offscreen Qt cannot show: it has no
  // bridge. The a11y run finds it with Orca.)
  startPlay();
  EXPECT_FALSE(iface->state().invisible);
  EXPECT_EQ(iface->text(QAccessible::Name), "DIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.");
  EXPECT_FALSE(iface->rect().isEmpty());
  // The companion's line in view with no remark is nothing either, not
  // "companion".
  QWidget* companion = element("lblAI");
  ASSERT_TRUE(companion->isVisible());
  ASSERT_TRUE(static_cast<QLabel*>(companion)->text().isEmpty());
  QAccessibleInterface* remark = QAccessible::queryAccessibleInterface(companion);
  EXPECT_EQ(remark->text(QAccessible::Description), "");
  EXPECT_TRUE(remark->rect().isEmpty());
  // The prompt beside the OK button is the button's label.
  QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(cmdOK());
  const auto labels = ok->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Press Enter:");
}

// The story spot holds the focus on an ending and is read as the story; it
// has no place on the screen, where the story's own labels are.
TEST_F(Announcing, TheStorySpotIsReadAsTheStoryAndIsNowhereOnTheScreen) {
  // Before the first game there is no story: the spot reads as nothing,
  // no "Story".
  EXPECT_EQ(QApplication::focusWidget(), storySpot());
  EXPECT_EQ(story(), "");
  startPlay();
  type("wubq");
  ASSERT_EQ(QApplication::focusWidget(), storySpot());
  QAccessibleInterface* spot = QAccessible::queryAccessibleInterface(storySpot());
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(story().startsWith("The last thing you see"));
  EXPECT_TRUE(spot->text(QAccessible::Description).isEmpty());
  EXPECT_TRUE(spot->rect().isEmpty());
}

}  // namespace
}  // namespace murkfall::gui_testing
