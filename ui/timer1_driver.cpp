#include "ui/timer1_driver.h"

#include <algorithm>
#include <climits>

namespace murkfall {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

// How late a wait may end: the event loop rounds it up to whole
// milliseconds, and the system lets it run late by a thousandth of its
// length, a two-hundredth in a process of lowered priority, and never by
// less than 50 microseconds.
nanoseconds mostLate(nanoseconds wait) {
  return 1ms + std::max<nanoseconds>(50us, wait / 200);
}

}  // namespace

Timer1Driver::Timer1Driver(std::function<void()> onTick, QObject* parent)
    : QObject(parent), m_onTick(std::move(onTick)) {
  setObjectName(QStringLiteral("Timer1"));
  m_elapsed.start();
  m_clock = [this] { return nanoseconds(m_elapsed.nsecsElapsed()); };
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &Timer1Driver::wake);
}

void Timer1Driver::apply(Timer1Change change, int interval) {
  switch (change) {
    case Timer1Change::None:
      return;
    case Timer1Change::Disabled:
      m_enabled = false;
      m_timer.stop();
      return;
    case Timer1Change::Enabled:
    case Timer1Change::Restarted:
      break;
  }
  // A timer with no interval never fires.
  m_enabled = interval > 0;
  m_interval = interval;
  if (!m_enabled) {
    m_timer.stop();
    return;
  }
  // A restart inside a tick counts from the moment the tick was due, not
  // from when it was delivered.
  m_deadline = (m_inTick ? m_tickDue : now()) + std::chrono::milliseconds(m_interval);
  if (!m_inTick) schedule();
}

void Timer1Driver::wake() {
  if (!m_enabled) return;
  if (now() < m_deadline) {
    schedule();
    return;
  }
  fire();
}

void Timer1Driver::fire() {
  if (!m_enabled) return;
  m_inTick = true;
  m_tickDue = m_deadline;
  m_deadline = m_tickDue + std::chrono::milliseconds(m_interval);
  m_onTick();
  m_inTick = false;
  if (m_enabled) schedule();
}

void Timer1Driver::schedule() {
  // A wait that ends before the tick is due however late it runs. One or
  // two of them leave about two milliseconds, which pass in waits of no
  // length, each of which reads the clock again: the tick comes within
  // microseconds of its time.
  const nanoseconds remaining = m_deadline - now();
  const qint64 ms = std::chrono::floor<std::chrono::milliseconds>(remaining - mostLate(remaining)).count();
  m_timer.start(static_cast<int>(std::clamp<qint64>(ms, 0, INT_MAX)));
}

}  // namespace murkfall
