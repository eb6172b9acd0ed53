// What Enter does in every window of the program, the same on every
// desktop: it presses the push button that has the focus; with the focus
// anywhere else it goes to the window, where only a default button takes
// it. It never toggles a check box. (Left to Qt, a GNOME or Xfce session
// makes Enter press any focused button, check boxes included, and other
// desktops make it press none that is not a default.)
#pragma once

namespace murkfall {

// Sets the rule for the whole program; calling it again changes nothing.
void pressFocusedButtonsOnEnter();

}  // namespace murkfall
