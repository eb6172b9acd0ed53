// OuterWidth: the width the game sets, through maximising and the window
// manager's answers.
#include "ui/outer_width.h"

#include <QGuiApplication>
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>

#include "widgets/twips.h"

namespace murkfall {

namespace {

// How long the width the game set is held once GameWindow is the active
// window again.
constexpr int kWidthHoldMilliseconds = 1500;
// How long the width waits for a maximised window's normal size.
constexpr int kNormalSizeWaitMilliseconds = 1000;

bool maximisedOrFullScreen(const QWidget& window) {
  return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

bool onWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Qt's own title bars on Wayland (no compositor here draws them for it), by
// the frame Qt reports for a window in its normal state, and the shadow
// around each that the compositor is told is no part of the window
// (xdg_surface.set_window_geometry leaves it out) and the player does not
// see as one. Adwaita is Qt 6.8's choice under GNOME: a 1 px border and a
// 38 px title bar inside a 10 px shadow; Bradient, Qt's older one, has no
// shadow.
struct QtTitleBar {
  QMargins frame;  // left, top, right, bottom
  int shadow;      // on each side
};
constexpr std::array kQtTitleBars{
    QtTitleBar{QMargins(11, 49, 11, 11), 10},  // Adwaita (Qt 6.8)
    QtTitleBar{QMargins(3, 30, 3, 3), 0},      // Bradient (Qt 6.4 and 6.8)
};

}  // namespace

int visibleFrameWidth(const QMargins& frame, bool wayland) {
  int width = frame.left() + frame.right();
  if (!wayland) return width;
  for (const QtTitleBar& bar : kQtTitleBars) {
    if (bar.frame == frame) return width - 2 * bar.shadow;
  }
  return width;
}

OuterWidth::OuterWidth(QWidget& window) : m_window(window) {
  m_holdEnds = new QTimer(&window);
  m_holdEnds->setSingleShot(true);
  m_holdEnds->setInterval(kWidthHoldMilliseconds);
  QObject::connect(m_holdEnds, &QTimer::timeout, &window, [this] { m_heldWidth.reset(); });
  // A window manager that does not answer un-maximising with a new size
  // gets the width all the same.
  m_normalSizeLate = new QTimer(&window);
  m_normalSizeLate->setSingleShot(true);
  m_normalSizeLate->setInterval(kNormalSizeWaitMilliseconds);
  QObject::connect(m_normalSizeLate, &QTimer::timeout, &window, [this] { apply(); });
}

// Set on a maximised window, the window manager would keep a window as
// high as the screen that un-maximising cannot restore, or measure the
// frame of the maximised window (xfwm4 has no side borders then).
void OuterWidth::set(int twips) {
  m_toApply = twipsToPixelsX(twips, m_window);
  if (!maximisedOrFullScreen(m_window)) {
    noteFrame();
    apply();
    return;
  }
  m_awaitingNormalSize = true;
  m_normalSizeLate->start();
  m_window.showNormal();
}

// Before the window system has framed the window the frame counts as Qt
// reports it.
void OuterWidth::apply() {
  m_awaitingNormalSize = false;
  m_normalSizeLate->stop();
  if (!m_toApply) return;
  int frame = m_normalFrameWidth;
  if (frame <= 0 && m_window.windowHandle() != nullptr)
    frame = visibleFrameWidth(m_window.windowHandle()->frameMargins(), onWayland());
  const int width = std::max(1, *m_toApply - frame);
  m_toApply.reset();
  m_window.resize(width, m_window.height());
  hold(width);
}

// The frame of the normal state, measured whenever the game sets the width
// of a window in that state.
void OuterWidth::noteFrame() {
  const QRect outer = m_window.frameGeometry();
  const QRect inner = m_window.geometry();
  m_normalFrameWidth = visibleFrameWidth(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                                  outer.right() - inner.right(), outer.bottom() - inner.bottom()),
                                         onWayland());
}

// On Wayland, mutter answers the activation of a window with the size it
// last acknowledged, which undoes a width set while another window was
// active (the Options window's OK). Until the window has been active for
// a moment, any other width is put back. Elsewhere a size the game sets
// stays.
void OuterWidth::hold(int width) {
  m_heldWidth.reset();
  m_holdEnds->stop();
  if (!onWayland()) return;
  m_heldWidth = width;
  if (m_window.isActiveWindow()) m_holdEnds->start();
}

void OuterWidth::windowResized() {
  // The window manager's answer to un-maximising: the normal place and
  // size, which the width is applied to.
  if (m_awaitingNormalSize && !maximisedOrFullScreen(m_window)) {
    m_awaitingNormalSize = false;
    QTimer::singleShot(0, &m_window, [this] { apply(); });
    return;
  }
  if (m_heldWidth && m_window.width() != *m_heldWidth && !maximisedOrFullScreen(m_window)) {
    QTimer::singleShot(0, &m_window, [this] {
      if (m_heldWidth && m_window.width() != *m_heldWidth && !maximisedOrFullScreen(m_window))
        m_window.resize(*m_heldWidth, m_window.height());
    });
  }
}

void OuterWidth::windowActivated() {
  if (m_heldWidth && !m_holdEnds->isActive()) m_holdEnds->start();
}

}  // namespace murkfall
