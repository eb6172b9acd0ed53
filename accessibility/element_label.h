// GameWindow's labels as a screen reader meets them. Orca keeps what it
// has read of an object, and Qt tells it only that a label comes into or
// goes out of view ("showing"), never that it became "visible": a label
// Orca first read while hidden stayed invisible to it for good, and its
// flat review passed over the room, the exits line and the endings. So a
// label of GameWindow is always "visible" to a reader, and a hidden one,
// or one in view with no text, is nothing there: no text and no place on
// the screen, which every reader passes over. Each label is one text to a reader, read whole, as one
// line of Orca's flat review.
#pragma once

class QAccessibleInterface;
class QLabel;
class QObject;
class QString;

namespace murkfall {

// Marks `label` as one of GameWindow's and tells a reader whenever it comes
// into view or goes out of it, since its text comes and goes with it. Call
// it first thing on the new label: a reader's interface of a label is made
// once, as soon as a reader is first told about it.
void readAsElementLabel(QLabel& label);

// For QAccessible::installFactory (accessibility/install.h).
QAccessibleInterface* elementLabelAccessible(const QString& className, QObject* object);

}  // namespace murkfall
