#include "ui/timer1_driver.h"

#include <algorithm>
#include <climits>

namespace murkfall {

Timer1Driver::Timer1Driver(std::function<void()> onTick, QObject* parent)
    : QObject(parent), m_onTick(std::move(onTick)) {
  setObjectName(QStringLiteral("Timer1"));
  m_elapsed.start();
  m_clock = [this] { return m_elapsed.elapsed(); };
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &Timer1Driver::fire);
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
  m_deadline = (m_inTick ? m_tickDue : now()) + m_interval;
  if (!m_inTick) schedule();
}

void Timer1Driver::fire() {
  if (!m_enabled) return;
  m_inTick = true;
  m_tickDue = m_deadline;
  m_deadline = m_tickDue + m_interval;
  m_onTick();
  m_inTick = false;
  if (m_enabled) schedule();
}

void Timer1Driver::schedule() {
  const qint64 remaining = std::max<qint64>(0, m_deadline - now());
  m_timer.start(static_cast<int>(std::min<qint64>(remaining, INT_MAX)));
}

}  // namespace murkfall
