// The events Qt's widgets raise for a screen reader, passed on as they come
// but at two moments where Qt's own events would have the reader speak a
// text twice:
//
//   - A command brought back into the command box with Up or Down. Qt moves
//     the caret first and then replaces the text. Orca 48 (with Qt 6.8)
//     reads the line at a caret moved by Up or Down, and reads text that
//     came into an edit box after them as well: so the caret's move is not
//     passed on, and the command is heard once, as the text that came in.
//     Orca 43 (with Qt 6.4) reads no such text, only the line at a caret
//     that moved, and Qt sends no move when the caret stays where it was
//     (a command as long as the one before): so the caret is taken to the
//     start of the line, which Orca 43 reads once, as the line, and back to
//     the end unsaid.
//   - A key or click that chooses in the menus. Before the command runs,
//     Qt moves the focus to the item chosen and, as the menu closes, back
//     to GameWindow; when the command opens a window over GameWindow, those
//     moves are out of date by the time a reader comes to them, and Orca 48,
//     which takes the new window's activation first, reads GameWindow again
//     behind it and then the new window a second time. So the focus moves
//     Qt makes while the menus take such a key are held, and passed on once
//     the command is known, unless it opened a window over GameWindow: then
//     they are dropped, with those Qt makes as GameWindow is disabled under
//     the new window, whose own focus is what the reader meets.
#pragma once

#include <QString>

class QAccessibleEvent;
class QLineEdit;

namespace murkfall {

namespace reader_events {

// Made part of the accessibility layer once (accessibility/install.h).
void install();

// While one exists, what `box` is given is a command brought back from
// its history.
class Recall {
 public:
  explicit Recall(QLineEdit& box);
  ~Recall();
  Recall(const Recall&) = delete;
  Recall& operator=(const Recall&) = delete;

 private:
  QLineEdit& m_box;
  int m_caretBefore;
  QString m_textBefore;
};

// From a key or click in the menus on: Qt's focus moves are held until
// `passOnHeldFocus` or `dropHeldFocus`, or the next turn of the event loop,
// whichever comes first (a key that chose nothing).
void holdFocus();
// The command chosen leaves GameWindow as it was for the reader, or it
// opened a window over it.
void passOnHeldFocus();
void dropHeldFocus();

// Where the events go: to the platform's accessibility, or, given a
// function, to it (offscreen Qt has no bridge to take them; a test catches
// them this way). nullptr goes back to the platform.
using Sender = void (*)(QAccessibleEvent*);
void sendThroughForTesting(Sender sender);

// What becomes of an event Qt raises; the handler installed does this.
void handle(QAccessibleEvent* event);

}  // namespace reader_events

}  // namespace murkfall
