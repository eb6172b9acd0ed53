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
#pragma once

class QWidget;

namespace murkfall {

// Centres `window` at its first showing and puts it back at its last place
// at every later one.
void placeWhenShown(QWidget& window);

}  // namespace murkfall
