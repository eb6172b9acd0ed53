// How a screen reader meets the Options window: a window of its own, each
// check box as a box whose place is the whole box, each page as a panel
// named after its tab while it is in view, and the stack that holds the
// pages as nothing a player meets.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace murkfall {

// For QAccessible::installFactory (accessibility/install.h).
QAccessibleInterface* optionsWindowAccessible(const QString& className, QObject* object);
QAccessibleInterface* switchBoxAccessible(const QString& className, QObject* object);
QAccessibleInterface* tabPageAccessible(const QString& className, QObject* object);
QAccessibleInterface* pageStackAccessible(const QString& className, QObject* object);

}  // namespace murkfall
