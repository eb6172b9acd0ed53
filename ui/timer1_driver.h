// Timer1 of GameWindow: one precise single-shot QTimer that does what each
// event's outcome says of Timer1. Each tick is scheduled against one monotonic clock
// from the ideal time of the tick before, so the delivery latency of one
// tick never delays the next and the winning sequence keeps its times.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "game/outcome.h"

namespace murkfall {

class Timer1Driver : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<qint64()>;  // milliseconds, monotonic

  // `onTick` forwards the tick to the core and presents its outcome, which
  // comes back here through apply().
  explicit Timer1Driver(std::function<void()> onTick, QObject* parent = nullptr);

  // Carries out what an event did to Timer1: the countdown of `interval`
  // starts (enabled or restarted) or stops; with no change a running timer
  // runs on at the interval it has.
  void apply(Timer1Change change, int interval);

  // One tick, as the QTimer delivers it.
  void fire();

  // Replaces the monotonic clock (tests run on a clock of their own).
  void setClock(Clock clock) { m_clock = std::move(clock); }

  bool running() const { return m_enabled; }
  // When the next tick is due, on the clock; meaningful while running.
  qint64 deadline() const { return m_deadline; }
  const QTimer& timer() const { return m_timer; }

 private:
  qint64 now() const { return m_clock(); }
  void schedule();

  std::function<void()> m_onTick;
  QTimer m_timer;
  QElapsedTimer m_elapsed;
  Clock m_clock;

  bool m_enabled = false;
  int m_interval = 0;
  qint64 m_deadline = 0;
  bool m_inTick = false;
  qint64 m_tickDue = 0;  // the ideal time of the tick being delivered
};

}  // namespace murkfall
