// What a screen reader is told: the news of each event, as the game reports
// it, through the focused control's accessible description, once per event,
// on every kind of screen.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gui_support.h"
#include "options/options_window.h"
#include "ui/announcer.h"
#include "ui/timer1_driver.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;
using Texts = std::vector<std::string>;

// ---- GameWindow telling it.

// Every telling of GameWindow's, as the description a reader receives.
// (Offscreen, Qt sends no accessibility events at all; the a11y test on a
// real bus checks that each telling reaches the reader as one event.)
class Listener {
 public:
  struct Told {
    QPointer<QWidget> carrier;
    QString text;
  };

  void listenTo(Announcer* announcer) {
    QObject::connect(announcer, &Announcer::told, [this](QWidget* carrier, const QString& text) {
      m_heard.push_back({carrier, text});
    });
  }
  std::vector<Told> take() { return std::exchange(m_heard, {}); }

 private:
  std::vector<Told> m_heard;
};

class Announcing : public GameWindowTest {
 protected:
  Announcing() {
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* announcer = window->findChild<Announcer*>(QStringLiteral("announcer"));
    EXPECT_NE(announcer, nullptr);
    if (announcer != nullptr) listener.listenTo(announcer);
  }

  QWidget* storySpot() const { return element("storySpot"); }
  QString caption(Element e) const { return QString::fromStdString(screen().caption(e)); }

  void type(const char* command) {
    QTest::keyClicks(text1(), command);
    QTest::keyClick(text1(), Qt::Key_Return);
  }

  // Exactly one telling since the last check, on the focused `carrier`,
  // of `texts` (a repeat may end in a blank).
  void expectTold(QWidget* carrier, const QString& texts) {
    const std::vector<Listener::Told> told = listener.take();
    ASSERT_EQ(told.size(), 1u) << "told " << told.size() << " times";
    EXPECT_EQ(told[0].carrier, carrier) << "told on " << told[0].carrier->objectName().toStdString();
    EXPECT_EQ(told[0].text.trimmed(), texts);
    EXPECT_EQ(carrier->accessibleDescription(), told[0].text);
    EXPECT_EQ(QApplication::focusWidget(), carrier) << "the carrier has the focus";
  }
  void expectNothingTold() {
    const std::vector<Listener::Told> told = listener.take();
    EXPECT_TRUE(told.empty()) << "told " << told.front().text.toStdString();
  }

  Listener listener;
};

TEST_F(Announcing, IntroStartViewAndMovesAreToldOnceWithoutTheCommand) {
  newGame();
  expectTold(cmdOK(), caption(lblStart1) + "\n" + caption(lblStart2));

  QTest::keyClick(cmdOK(), Qt::Key_Return);
  expectTold(text1(), caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH, EAST, WEST, DOWN.");

  type("go north");
  expectTold(text1(), caption(lblCaption) + "\nDIRECTIONS: NORTH, SOUTH.");
  EXPECT_FALSE(text1()->accessibleDescription().contains("go north"));

  type("go nowhere");  // no move, and the companion is off
  expectNothingTold();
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
  expectTold(text1(), remark);
  const QString first = text1()->accessibleDescription();
  type("look");
  expectTold(text1(), remark);
  EXPECT_NE(text1()->accessibleDescription(), first) << "an unchanged description is not spoken";

  // The same for a whole screen: New Game twice over.
  newGame(values);
  expectTold(cmdOK(), caption(lblStart1) + "\n" + caption(lblStart2));
  newGame(values);
  expectTold(cmdOK(), caption(lblStart1) + "\n" + caption(lblStart2));
}

TEST_F(Announcing, AnEndingIsToldOnTheStorySpotWithoutTheHiddenRemark) {
  Switches values{};
  values[6] = 1;  // ActivateCompanion
  startPlay(values);
  listener.take();
  type("wubq");
  ASSERT_TRUE(screen().visible(lblExplode));
  ASSERT_FALSE(text1()->isVisible());
  EXPECT_TRUE(storySpot()->isVisible());
  expectTold(storySpot(), caption(lblExplode) + "\n" + caption(lblComment) + "\nTHE END");

  // The next game hides the spot again and gives the focus to the button.
  newGame(values);
  EXPECT_FALSE(storySpot()->isVisible());
  expectTold(cmdOK(), caption(lblStart1) + "\n" + caption(lblStart2));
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
    expectTold(storySpot(), caption(e));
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
  EXPECT_TRUE(text1()->accessibleDescription().isEmpty()) << "forgotten on losing the focus";
  emit info->closed();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(QApplication::focusWidget(), text1());
  expectNothingTold();

  // Winning behind an information window: two paragraphs come while it is
  // open, and the story spot holds both when the focus comes back.
  auto* timer = window->findChild<Timer1Driver*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  type("qzvx");
  action("mnuInstruct")->trigger();
  info = window->findChild<InfoWindow*>();
  ASSERT_NE(info, nullptr);
  timer->fire();
  timer->fire();
  emit info->closed();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(QApplication::focusWidget(), storySpot());
  EXPECT_EQ(storySpot()->accessibleDescription(), caption(lblWin1) + "\n" + caption(lblWin2));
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
