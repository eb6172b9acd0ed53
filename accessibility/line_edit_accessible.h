// A line edit as a screen reader reads it. Qt 6.4's own interface for a
// QLineEdit reports every character's text attributes as a run of no
// length, and Orca, which reads a line by those runs, leaves out the last
// character: a command brought back with Up is heard as "go sout". This
// interface is Qt's in all else, with the whole text as one run.
//
// A line edit may also carry a place of its own to be read as its
// description: what a screen reader says of it when the focus comes to it
// and when the player asks where they are (Orca's Where Am I). It is read
// when asked for and never sent as a change, so a reader does not speak it
// again each time it changes.
#pragma once

class QAccessibleInterface;
class QLineEdit;
class QObject;
class QString;

namespace murkfall {

// For QAccessible::installFactory: the interface of every QLineEdit.
QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object);

// The description `edit` is read with from now on (empty: none).
void setReadAsPlace(QLineEdit& edit, const QString& place);

}  // namespace murkfall
