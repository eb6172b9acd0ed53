#include "widgets/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <utility>

#include "widgets/x11_frame.h"

namespace murkfall {

namespace {

// How often, and for how long after a showing, the frame is looked at.
constexpr int kFramePollMilliseconds = 20;
constexpr int kFramePolls = 100;

// On X11 as the window manager tells it now (widgets/x11_frame.h),
// elsewhere as Qt knows it; in Qt's logical pixels, as every other length
// here. The X server counts the screen's own pixels: at 200 % mutter's
// title bar of 37 is 18.5 logical pixels, which Qt rounds to 19 as it does
// its own frame margins.
QMargins frameOf(const QWindow& window) {
  const std::optional<QMargins> x11 = x11FrameExtents(window);
  if (!x11) return window.frameMargins();
  const qreal scale = window.devicePixelRatio();
  const auto logical = [scale](int pixels) { return qRound(pixels / scale); };
  return QMargins(logical(x11->left()), logical(x11->top()), logical(x11->right()), logical(x11->bottom()));
}

class WindowPlacement final : public QObject {
 public:
  WindowPlacement(QWidget& window, std::function<void(QSize)> fitRoom)
      : QObject(&window), m_window(window), m_fitRoom(std::move(fitRoom)) {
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
  QMargins frameMargins() const {
    const QWindow* handle = m_window.windowHandle();
    return handle != nullptr ? frameOf(*handle) : QMargins();
  }

  // The middle of the screen, frame included, the first time; where the
  // window was afterwards. Placed by its client area: Qt asks for the
  // client's position (static gravity), and the frame that QWidget::move
  // would allow for is only brought up to date with the next Move event.
  void place() {
    fitRoom();
    if (m_lastPlace) {
      m_window.setGeometry(QRect(*m_lastPlace, m_window.size()));
      return;
    }
    const QScreen* on = screen();
    if (on == nullptr) return;
    const QMargins frame = frameMargins();
    const QRect outer = placedOnScreen(m_window.size().grownBy(frame), on->availableGeometry());
    m_window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), m_window.size()));
  }

  const QScreen* screen() const {
    return m_window.screen() != nullptr ? m_window.screen() : QGuiApplication::primaryScreen();
  }

  // The frame the window has, or before it is framed the one the window it
  // belongs to has: a window manager frames a dialog much as its owner.
  QMargins expectedFrame() const {
    const QMargins own = frameMargins();
    if (!own.isNull()) return own;
    const QWidget* owner = m_window.parentWidget() != nullptr ? m_window.parentWidget()->window() : nullptr;
    const QWindow* handle = owner != nullptr ? owner->windowHandle() : nullptr;
    return handle != nullptr ? frameOf(*handle) : QMargins();
  }

  void fitRoom() {
    const QScreen* on = screen();
    if (!m_fitRoom || on == nullptr) return;
    const QMargins frame = expectedFrame();
    const QSize room = on->availableGeometry().size().shrunkBy(frame);
    m_fitRoom(room.expandedTo(QSize(1, 1)));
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
  std::function<void(QSize)> m_fitRoom;
  QTimer m_poll;
  int m_polls = 0;
  QMargins m_assumedFrame;
  std::optional<QPoint> m_lastPlace;
};

}  // namespace

QRect placedOnScreen(QSize outer, const QRect& available) {
  QRect placed(QPoint(0, 0), outer);
  placed.moveCenter(available.center());
  // The bottom and right sides first, so that a frame larger than the area
  // ends up with its top left corner, and title bar, inside it.
  if (placed.right() > available.right()) placed.moveRight(available.right());
  if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
  if (placed.left() < available.left()) placed.moveLeft(available.left());
  if (placed.top() < available.top()) placed.moveTop(available.top());
  return placed;
}

void placeWhenShown(QWidget& window, std::function<void(QSize room)> fitRoom) {
  new WindowPlacement(window, std::move(fitRoom));
}

}  // namespace murkfall
