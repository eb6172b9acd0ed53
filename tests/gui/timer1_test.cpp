// Timer1 as GameWindow drives it, on a clock of the test's own: the
// winning sequence keeps its exact times however late each tick arrives
// and however late the system ends each wait, the countdown restarts only
// when the game writes the interval or enables the timer, and it keeps
// running behind a disabled window.
#include <chrono>
#include <vector>

#include "gui_support.h"
#include "ui/timer1_driver.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;
using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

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
  // The tick is delivered `late` after it is due.
  void tickLate(milliseconds late) {
    now = timer->deadline() + late;
    timer->fire();
  }
  milliseconds wait() const { return milliseconds(timer->timer().interval()); }
  // Scheduled at `now` for `due`: the wait ends before the tick is due,
  // even when the system lets it run late by a two-hundredth of its length
  // and the event loop rounds it up by a millisecond.
  void expectScheduledFor(milliseconds due) const {
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(timer->deadline(), due);
    EXPECT_TRUE(timer->timer().isActive());
    EXPECT_TRUE(timer->timer().isSingleShot());
    EXPECT_EQ(timer->timer().timerType(), Qt::PreciseTimer);
    if (due <= now) {
      EXPECT_EQ(wait(), 0ms) << "a tick already due follows at once";
    } else {
      EXPECT_LE(now + wait() + wait() / 200 + 1ms, due);
    }
  }

  nanoseconds now = 1000ms;
  Timer1Driver* timer = nullptr;
};

TEST_F(Timer1Test, WinningSequenceKeepsItsTimesDespiteLateTicks) {
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(timer->timer().isActive());
  win();
  expectScheduledFor(1100ms);

  struct Step {
    Element shown;
    milliseconds late;
    milliseconds nextDue;  // counted from the win start at 1000
  };
  const std::vector<Step> steps = {{lblWin1, 40ms, 1000ms + 2600ms},
                                   {lblWin2, 3ms, 1000ms + 5100ms},
                                   {lblWin3, 250ms, 1000ms + 8600ms},
                                   {lblWin4, 0ms, 1000ms + 12600ms}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(elementName(step.shown)));
    EXPECT_FALSE(element(std::string(elementName(step.shown)).c_str())->isVisible());
    tickLate(step.late);
    EXPECT_TRUE(element(std::string(elementName(step.shown)).c_str())->isVisible());
    expectScheduledFor(step.nextDue);
  }
  tickLate(7ms);
  EXPECT_TRUE(element("lblTheEnd")->isVisible());
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(timer->timer().isActive());
}

// How late the system ends a wait of a given length.
struct Lateness {
  const char* name;
  nanoseconds (*of)(milliseconds wait);
};

class Timer1OnTime : public Timer1Test, public ::testing::WithParamInterface<Lateness> {};

// Plays the whole sequence by the timer's own waits alone: each wait ends
// as late as the system may make it; a wait of no length takes 20 us. Every
// tick comes within one such step of its ideal time, after a few waits and
// a few milliseconds at most of waits of no length.
TEST_P(Timer1OnTime, EveryTickComesAtItsIdealTime) {
  ASSERT_NE(timer, nullptr);
  win();
  const nanoseconds start = now;
  struct Tick {
    Element shown;
    milliseconds ideal;  // after the win start
  };
  for (const Tick& tick : std::vector<Tick>{
           {lblWin1, 100ms}, {lblWin2, 2600ms}, {lblWin3, 5100ms}, {lblWin4, 8600ms}, {lblTheEnd, 12600ms}}) {
    SCOPED_TRACE(std::string(elementName(tick.shown)));
    int waits = 0;
    nanoseconds waitedOutInTheLoop{0};
    while (!screen().visible(tick.shown) && waits < 20 && waitedOutInTheLoop < 10ms) {
      ASSERT_TRUE(timer->timer().isActive());
      if (wait() == 0ms) {
        now += 20us;
        waitedOutInTheLoop += 20us;
      } else {
        now += wait() + GetParam().of(wait());
        ++waits;
      }
      timer->wake();
    }
    ASSERT_TRUE(screen().visible(tick.shown));
    EXPECT_GE(now - start, tick.ideal) << "never early";
    EXPECT_LT(now - start, tick.ideal + 20us) << "late by " << (now - start - tick.ideal).count() << " ns";
    EXPECT_LE(waits, 3);
    EXPECT_LT(waitedOutInTheLoop, 3ms);
  }
  EXPECT_FALSE(timer->running());
}

INSTANTIATE_TEST_SUITE_P(
    Systems, Timer1OnTime,
    ::testing::Values(Lateness{"OnTheDot", [](milliseconds) { return nanoseconds{0}; }},
                      // the event loop's rounding, and a thousandth of the wait
                      Lateness{"Ordinary", [](milliseconds w) { return 1ms + std::max<nanoseconds>(50us, w / 1000); }},
                      // a two-hundredth, in a process of lowered priority
                      Lateness{"Lowered", [](milliseconds w) { return 1ms + std::max<nanoseconds>(50us, w / 200); }}),
    [](const ::testing::TestParamInfo<Lateness>& info) { return std::string(info.param.name); });

TEST_F(Timer1Test, AWakeBeforeTheTickIsDueOnlyWaitsOn) {
  ASSERT_NE(timer, nullptr);
  win();
  now = 1050ms;  // woken early, by whatever
  timer->wake();
  EXPECT_FALSE(screen().visible(lblWin1));
  expectScheduledFor(1100ms);
  now = 1100ms;
  timer->wake();
  EXPECT_TRUE(screen().visible(lblWin1));
  expectScheduledFor(3600ms);
}

TEST_F(Timer1Test, OtherEventsLeaveTheCountdownAlone) {
  ASSERT_NE(timer, nullptr);
  win();
  tickLate(0ms);  // lblWin1 at 1100; the next tick is due at 3600
  const milliseconds scheduled = wait();
  now = 2000ms;
  action("mnuInstruct")->trigger();  // the window is disabled, the timer runs on
  ASSERT_FALSE(screen().enabled);
  EXPECT_EQ(timer->deadline(), 3600ms);
  EXPECT_EQ(wait(), scheduled) << "as the tick at 1100 scheduled it";
  tickLate(0ms);
  EXPECT_TRUE(element("lblWin2")->isVisible()) << "ticks arrive behind the disabled window";
  expectScheduledFor(6100ms);
}

TEST_F(Timer1Test, NewGameStopsTheSequenceAndTheNextWinStartsAfresh) {
  ASSERT_NE(timer, nullptr);
  win();
  tickLate(0ms);
  tickLate(0ms);
  now = 4321ms;
  action("mnuFileNew")->trigger();
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(timer->timer().isActive());
  EXPECT_FALSE(element("lblWin1")->isVisible());
  timer->wake();  // a timeout already on its way changes nothing
  EXPECT_FALSE(element("lblWin1")->isVisible());

  // The win word is still in the hidden box, and wins again from the intro.
  now = 9000ms;
  ASSERT_EQ(screen().caption(Text1), "qzvx");
  QTest::mouseClick(cmdOK(), Qt::LeftButton);
  expectScheduledFor(9100ms);
  tickLate(0ms);
  EXPECT_TRUE(element("lblWin1")->isVisible());
  EXPECT_FALSE(element("lblWin2")->isVisible());
}

TEST_F(Timer1Test, ATickDueLongAgoFollowsAtOnce) {
  ASSERT_NE(timer, nullptr);
  win();
  tickLate(0ms);  // next due at 3600
  tickLate(5000ms);
  EXPECT_TRUE(element("lblWin2")->isVisible());
  expectScheduledFor(6100ms);  // already past: no wait
}

}  // namespace
}  // namespace murkfall::gui_testing
