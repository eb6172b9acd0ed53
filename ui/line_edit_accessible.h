// A line edit as a screen reader reads it. Qt 6.4's own interface for a
// QLineEdit reports every character's text attributes as a run of no
// length, and Orca, which reads a line by those runs, leaves out the last
// character: a command brought back with Up is heard as "go sout". This
// interface is Qt's in all else, with the whole text as one run.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace murkfall {

// For QAccessible::installFactory: the interface of every QLineEdit.
QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object);

}  // namespace murkfall
