// Where the program's windows stand. Every window starts in the middle of
// its screen's available area, frame included: GameWindow when the program
// starts, the Options window each time it is created, an information
// window when it opens. A window shown again comes back where it was.
//
// A window manager frames a window only after it is shown, so the frame
// is not known at the first Show event. The window is centred then with
// the frame Qt knows (none, the first time), and once more when the window
// manager has told the frame's size; that happens within a moment of the
// showing, and the window is only moved when its frame turned out other
// than assumed. On Wayland a program cannot place its windows: there the
// compositor does.
//
// A window never starts with a side beyond the available area: one too
// large to be centred in it starts at its top left corner, title bar in
// view. A window that can be shortened is told the room it has there
// before each placing (widgets/scrolling_client.h).
#pragma once

#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace murkfall {

// Where a frame of `outer` size starts on a screen whose available area is
// `available`: its middle on the area's middle, moved in so that no side
// lies beyond the area; one larger than the area at the area's top left.
QRect placedOnScreen(QSize outer, const QRect& available);

// Centres `window` at its first showing and puts it back at its last place
// at every later one. `fitRoom`, when given, is first told how large the
// client area may be on the window's screen (its available area less the
// window's frame, or before the window manager has framed it, the frame of
// the window it belongs to), each time the window is placed.
void placeWhenShown(QWidget& window, std::function<void(QSize room)> fitRoom = {});

}  // namespace murkfall
