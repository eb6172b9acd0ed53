#include "widgets/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace murkfall {

namespace {

// How often, and for how long after a showing, the frame is looked at.
constexpr int kFramePollMilliseconds = 20;
constexpr int kFramePolls = 100;

class WindowPlacement final : public QObject {
 public:
  explicit WindowPlacement(QWidget& window) : QObject(&window), m_window(window) {
    window.installEventFilter(this);
    m_poll.setInterval(kFramePollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &WindowPlacement::lookAtFrame);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_window) return false;
    if (event->type() == QEvent::Show) {
      m_assumedFrame = frameMargins();
      place();
      m_polls = 0;
      m_poll.start();
    } else if (event->type() == QEvent::Hide) {
      m_poll.stop();
      m_lastPlace = m_window.frameGeometry().topLeft();
    }
    return false;
  }

 private:
  QMargins frameMargins() const {
    const QWindow* handle = m_window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
  }

  // The frame's top-left corner: the middle of the screen the first time,
  // where it was afterwards. QWidget::move places a window by its frame.
  void place() {
    if (m_lastPlace) {
      m_window.move(*m_lastPlace);
      return;
    }
    const QScreen* screen = m_window.screen() != nullptr ? m_window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QMargins frame = frameMargins();
    QRect outer(QPoint(0, 0), m_window.size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    m_window.move(outer.topLeft());
  }

  void lookAtFrame() {
    const QMargins frame = frameMargins();
    if (frame != m_assumedFrame) {
      m_assumedFrame = frame;
      place();
      m_poll.stop();
      return;
    }
    if (++m_polls >= kFramePolls) m_poll.stop();
  }

  QWidget& m_window;
  QTimer m_poll;
  int m_polls = 0;
  QMargins m_assumedFrame;
  std::optional<QPoint> m_lastPlace;
};

}  // namespace

void placeWhenShown(QWidget& window) {
  new WindowPlacement(window);
}

}  // namespace murkfall
