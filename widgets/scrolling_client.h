// A window whose client area is drawn to a design size, its widgets placed
// by hand, on a screen too small for it: at 200 % a 1366 × 768 screen holds
// no window taller than 365 logical pixels with its title bar. There the
// window is shortened (or narrowed) to the room it has and its widgets lie
// in a scrolling view of the design size, which starts at the top; the
// keyboard focus stays where it was, the Page Up and Page Down keys scroll
// the view wherever the focus is, and Tab to a widget brings it into view.
// A window that has room for its design is left exactly as it was built.
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace murkfall {

// Sizes `window`, whose client area is `design` large, to `room` (the size
// its client area may have on its screen): the design size where it fits,
// else as much of the design as fits, with scroll bars. A window of a fixed
// size keeps a fixed size.
void fitClientArea(QWidget& window, QSize design, QSize room);

// The scrolling view `fitClientArea` made for `window`, if it made one.
QScrollArea* scrollingView(const QWidget& window);

}  // namespace murkfall
