// Watches a window's paints from inside the process: when one widget's
// paint ends and when the frame that carried it has gone out to the
// platform. It wraps the widget's Paint event and the top level's
// UpdateRequest (the event in which the backing store paints the dirty
// widgets and flushes them), so both times are taken after the work, not
// before it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <optional>

namespace murkfall::bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

class PaintProbe : public QObject {
 public:
  PaintProbe(QWidget* watched, QWidget* top) : m_watched(watched) {
    watched->installEventFilter(this);
    top->installEventFilter(this);
    if (QWindow* window = top->windowHandle()) window->installEventFilter(this);
  }

  // Forget what was seen; the next paints count.
  void arm() {
    m_watchedEnd.reset();
    m_frameEnd.reset();
    m_anyFrameEnd.reset();
    m_watchedPainted = false;
  }

  const std::optional<Clock::time_point>& watchedEnd() const { return m_watchedEnd; }
  // The end of the frame that carried the watched widget's paint.
  const std::optional<Clock::time_point>& frameEnd() const { return m_frameEnd; }
  // The end of the first frame of any content.
  const std::optional<Clock::time_point>& anyFrameEnd() const { return m_anyFrameEnd; }
  // Runs right after the frame that carried the watched widget's paint.
  void setAfterFrame(std::function<void()> hook) { m_afterFrame = std::move(hook); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    const bool paint = object == m_watched && event->type() == QEvent::Paint;
    const bool frame = object != m_watched && event->type() == QEvent::UpdateRequest;
    if ((!paint && !frame) || m_inside == object) return false;

    // Deliver the event now, past this filter, and take the time when it
    // has been handled; then swallow the original.
    QObject* outer = m_inside;
    m_inside = object;
    ++m_depth;
    QCoreApplication::sendEvent(object, event);
    --m_depth;
    m_inside = outer;
    const Clock::time_point now = Clock::now();
    if (paint && !m_watchedEnd) {
      m_watchedEnd = now;
      m_watchedPainted = true;
    }
    if (frame && m_depth == 0) {
      if (!m_anyFrameEnd) m_anyFrameEnd = now;
      if (m_watchedPainted && !m_frameEnd) {
        m_frameEnd = now;
        if (m_afterFrame) m_afterFrame();
      }
    }
    return true;
  }

 private:
  QWidget* m_watched;
  QObject* m_inside = nullptr;
  int m_depth = 0;
  bool m_watchedPainted = false;
  std::optional<Clock::time_point> m_watchedEnd;
  std::optional<Clock::time_point> m_frameEnd;
  std::optional<Clock::time_point> m_anyFrameEnd;
  std::function<void()> m_afterFrame;
};

}  // namespace murkfall::bench
