#include "widgets/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "widgets/x11_frame.h"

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
      if (wasOnScreen()) m_lastPlace = m_window.geometry().topLeft();
    }
    return false;
  }

 private:
  // On X11 as the window manager tells it now (widgets/x11_frame.h),
  // elsewhere as Qt knows it.
  QMargins frameMargins() const {
    const QWindow* handle = m_window.windowHandle();
    if (handle == nullptr) return QMargins();
    return x11FrameExtents(*handle).value_or(handle->frameMargins());
  }

  // The middle of the screen, frame included, the first time; where the
  // window was afterwards. Placed by its client area: Qt asks for the
  // client's position (static gravity), and the frame that QWidget::move
  // would allow for is only brought up to date with the next Move event.
  void place() {
    if (m_lastPlace) {
      m_window.setGeometry(QRect(*m_lastPlace, m_window.size()));
      return;
    }
    const QScreen* screen = m_window.screen() != nullptr ? m_window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QMargins frame = frameMargins();
    QRect outer(QPoint(0, 0), m_window.size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    m_window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), m_window.size()));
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

  // Whether the window being hidden was ever on the screen: Qt may hide a
  // window again at once after its first Show event, before the window
  // system has shown (and framed) it; its place then is no place the
  // window was seen at, and it is centred anew at the next showing.
  bool wasOnScreen() const {
    const QWindow* handle = m_window.windowHandle();
    return handle != nullptr && handle->isExposed();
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
