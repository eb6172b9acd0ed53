// Timer1 as GameWindow drives it, on a clock of the test's own: the
// winning sequence keeps its exact times however late each tick arrives,
// the countdown restarts only when the game writes the interval or enables
// the timer, and it keeps running behind a disabled window.
#include <vector>

#include "gui_support.h"
#include "ui/timer1_driver.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;

class Timer1Test : public GameWindowTest {
 protected:
  Timer1Test() {
    timer = window->findChild<Timer1Driver*>(QStringLiteral("Timer1"));
    EXPECT_NE(timer, nullptr);
    if (timer != nullptr) timer->setClock([this] { return now; });
  }

  // The win word in play: the winning sequence starts at `now`.
  void win() {
    startPlay();
    QTest::keyClicks(text1(), "qzvx");
    QTest::mouseClick(cmdOK(), Qt::LeftButton);
    ASSERT_TRUE(screen().timer1.enabled);
  }
  // The QTimer fires `late` ms after the tick is due.
  void tickLate(qint64 late) {
    now = timer->deadline() + late;
    timer->fire();
  }
  // Scheduled at `now` for `due`.
  void expectScheduledFor(qint64 due) const { expectScheduled(due, std::max<qint64>(0, due - now)); }
  void expectScheduled(qint64 due, qint64 wait) const {
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(timer->deadline(), due);
    EXPECT_TRUE(timer->timer().isActive());
    EXPECT_TRUE(timer->timer().isSingleShot());
    EXPECT_EQ(timer->timer().interval(), wait);
    EXPECT_EQ(timer->timer().timerType(), Qt::PreciseTimer);
  }

  qint64 now = 1000;
  Timer1Driver* timer = nullptr;
};

TEST_F(Timer1Test, WinningSequenceKeepsItsTimesDespiteLateTicks) {
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(timer->timer().isActive());
  win();
  expectScheduledFor(1100);

  struct Step {
    Element shown;
    qint64 late;
    qint64 nextDue;  // counted from the win start at 1000
  };
  const std::vector<Step> steps = {
      {lblWin1, 40, 1000 + 2600}, {lblWin2, 3, 1000 + 5100}, {lblWin3, 250, 1000 + 8600}, {lblWin4, 0, 1000 + 12600}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(elementName(step.shown)));
    EXPECT_FALSE(element(std::string(elementName(step.shown)).c_str())->isVisible());
    tickLate(step.late);
    EXPECT_TRUE(element(std::string(elementName(step.shown)).c_str())->isVisible());
    expectScheduledFor(step.nextDue);
  }
  tickLate(7);
  EXPECT_TRUE(element("lblTheEnd")->isVisible());
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(timer->timer().isActive());
}

TEST_F(Timer1Test, OtherEventsLeaveTheCountdownAlone) {
  ASSERT_NE(timer, nullptr);
  win();
  tickLate(0);  // lblWin1; the next tick is due at 3600
  now = 2000;
  action("mnuInstruct")->trigger();  // the window is disabled, the timer runs on
  ASSERT_FALSE(screen().enabled);
  expectScheduled(3600, 2500);  // as the tick at 1100 scheduled it
  tickLate(0);
  EXPECT_TRUE(element("lblWin2")->isVisible()) << "ticks arrive behind the disabled window";
  expectScheduledFor(6100);
}

TEST_F(Timer1Test, NewGameStopsTheSequenceAndTheNextWinStartsAfresh) {
  ASSERT_NE(timer, nullptr);
  win();
  tickLate(0);
  tickLate(0);
  now = 4321;
  action("mnuFileNew")->trigger();
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(timer->timer().isActive());
  EXPECT_FALSE(element("lblWin1")->isVisible());

  // The win word is still in the hidden box, and wins again from the intro.
  now = 9000;
  ASSERT_EQ(screen().caption(Text1), "qzvx");
  QTest::mouseClick(cmdOK(), Qt::LeftButton);
  expectScheduledFor(9100);
  tickLate(0);
  EXPECT_TRUE(element("lblWin1")->isVisible());
  EXPECT_FALSE(element("lblWin2")->isVisible());
}

TEST_F(Timer1Test, ATickDueLongAgoFollowsAtOnce) {
  ASSERT_NE(timer, nullptr);
  win();
  tickLate(0);  // next due at 3600
  tickLate(5000);
  EXPECT_TRUE(element("lblWin2")->isVisible());
  expectScheduledFor(6100);  // already past: no wait
  EXPECT_EQ(timer->timer().interval(), 0);
}

}  // namespace
}  // namespace murkfall::gui_testing
