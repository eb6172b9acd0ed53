// GameWindow's outer width, frame included, which the game sets (the narrow
// window without the compass, the wide one with it): the width of the
// window as the player sees it, its frame but no shadow around it. A maximised window is
// first given back its normal state, and the width applied once the window
// manager has restored it; on Wayland the width is held for a moment
// against a compositor that sends back an older size.
#pragma once

#include <optional>

class QMargins;
class QTimer;
class QWidget;

namespace murkfall {

// How much of a window's width its frame (Qt's frame margins of a window in
// its normal state) takes as the player sees it: the whole frame, but on
// Wayland (`wayland`) less the shadow of Qt's own title bar, which the
// compositor does not count as the window either.
int visibleFrameWidth(const QMargins& frame, bool wayland);

class OuterWidth {
 public:
  // Its timers are children of `window`.
  explicit OuterWidth(QWidget& window);

  // The game set the outer width to `twips`.
  void set(int twips);

  // What the window hears of itself: after a resize, and when it becomes
  // the active window.
  void windowResized();
  void windowActivated();

 private:
  void apply();
  void noteFrame();
  void hold(int width);

  QWidget& m_window;
  // The outer width the game set, in pixels, waiting for a maximised window
  // to come back to its normal state (until its next resize, or until the
  // timer gives up waiting).
  std::optional<int> m_toApply;
  bool m_awaitingNormalSize = false;
  QTimer* m_normalSizeLate = nullptr;
  // The frame's width as last seen in the normal state: a maximised window
  // may have no side borders.
  int m_normalFrameWidth = 0;
  // The client width the game set, held against a compositor that sends
  // back an older size (see hold), and the end of that holding.
  std::optional<int> m_heldWidth;
  QTimer* m_holdEnds = nullptr;
};

}  // namespace murkfall
