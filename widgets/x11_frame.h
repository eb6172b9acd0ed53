// The frame an X11 window manager says a window has (_NET_FRAME_EXTENTS),
// read from the X server each time. Qt keeps the frame it measured until
// the window is next configured, so a window measured before the window
// manager framed it (as a dialog is, centred over its parent as it is
// shown) may go on reporting no frame for a while.
#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace murkfall {

// The frame of `window` as the window manager last set it, or nothing off
// X11, before the window manager has framed the window, or when it says
// nothing of frames.
std::optional<QMargins> x11FrameExtents(const QWindow& window);

}  // namespace murkfall
