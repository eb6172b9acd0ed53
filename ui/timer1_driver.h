// Timer1 of GameWindow: one precise single-shot QTimer that does what each
// event's outcome says of Timer1. Each tick is due at the ideal time of the
// tick before plus the interval, on one monotonic clock to the nanosecond,
// so the delivery latency of one tick never delays the next and the
// winning sequence keeps its times.
//
// The system lets a long wait run late by up to a thousandth of its length
// (a wait of 4 s by 4 ms), and the event loop waits in whole milliseconds.
// So each wait is one that ends before the tick is due however late it
// runs; one or two of them bring the tick to within two milliseconds, and
// those pass in waits of no length, so the tick comes within microseconds
// of its time.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "game/outcome.h"

namespace murkfall {

class Timer1Driver : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::nanoseconds()>;  // monotonic

  // `onTick` forwards the tick to the core and presents its outcome, which
  // comes back here through apply().
  explicit Timer1Driver(std::function<void()> onTick, QObject* parent = nullptr);

  // Carries out what an event did to Timer1: the countdown of `interval`
  // starts (enabled or restarted) or stops; with no change a running timer
  // runs on at the interval it has.
  void apply(Timer1Change change, int interval);

  // The QTimer's timeout: the tick, once it is due; before that, the next
  // step of the wait.
  void wake();

  // One tick, now.
  void fire();

  // Replaces the monotonic clock (tests run on a clock of their own).
  void setClock(Clock clock) { m_clock = std::move(clock); }

  bool running() const { return m_enabled; }
  // When the next tick is due, on the clock; meaningful while running.
  std::chrono::nanoseconds deadline() const { return m_deadline; }
  const QTimer& timer() const { return m_timer; }

 private:
  std::chrono::nanoseconds now() const { return m_clock(); }
  void schedule();

  std::function<void()> m_onTick;
  QTimer m_timer;
  QElapsedTimer m_elapsed;
  Clock m_clock;

  bool m_enabled = false;
  int m_interval = 0;
  std::chrono::nanoseconds m_deadline{0};
  bool m_inTick = false;
  std::chrono::nanoseconds m_tickDue{0};  // the ideal time of the tick being delivered
};

}  // namespace murkfall
