// How a screen reader meets an information window: as an alert, which Orca
// reads by every label in the order they stand on the window (a dialog it
// reads by its labels of three words or more, so of the Instructions it
// would read "To go west, type:" and leave out "GO WEST"), with the labels
// of a read-together group as one text (accessibility/read_together.h).
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace murkfall {

// For QAccessible::installFactory (accessibility/install.h).
QAccessibleInterface* infoWindowAccessible(const QString& className, QObject* object);
QAccessibleInterface* labelReadWithAnotherAccessible(const QString& className, QObject* object);

}  // namespace murkfall
