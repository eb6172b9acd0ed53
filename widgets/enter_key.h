// What Enter does in every window of the program, the same on every
// desktop, decided here and nowhere else. Enter is Return or the keypad's
// Enter with no modifier but the keypad's (as Qt's dialogs take it).
//
// Where it goes:
//   - a focused push button, in any window: pressed;
//   - a focused check box: passed on to the box's parent, as a key the box
//     does not use; it never toggles the box (Space does);
//   - anything else in a main window (GameWindow's command box, which
//     leaves Return unused so that Qt hands it on to the box's parents,
//     its client area, the window itself): the window's default button,
//     GameWindow's OK, which the game presses or refuses;
//   - anything else in a dialog: Qt's own default button rule (the
//     Instructions window, About MURKFALL and the list of the author's
//     games have one; the Options window and the other two have none).
//
// (Left to Qt, a GNOME or Xfce session makes Enter press any focused
// button, check boxes included, and other desktops make it press none that
// is not a default; and a main window has no default button at all.)
#pragma once

class QKeyEvent;

namespace murkfall {

// Sets the rule for the whole program; calling it again changes nothing.
void pressFocusedButtonsOnEnter();

// A key pressed with no modifier but the keypad's: Enter as above, and the
// command box's Up and Down.
bool withoutModifiers(const QKeyEvent& key);

}  // namespace murkfall
