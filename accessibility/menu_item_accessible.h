// A command inside an open menu, as a screen reader reads it. Qt gives such
// an item the key binding "Alt+" and its access key, and a reader that is
// told to speak access keys says "Alt+x" for Exit; but inside an open menu
// the key is the letter alone, and Alt with it does nothing there. This
// interface is Qt's in all else, with the letter given as the access key
// in the form readers look for: "access key;full path;shortcut". The
// items of the menu bar itself keep Qt's "Alt+" and letter, which is the
// key that opens them from the window.
#pragma once

class QAccessibleInterface;
class QMenu;
class QObject;
class QString;

namespace murkfall {

class SpokenNews;

// A menu of the menu bar, named for a screen reader: by its caption as the
// bar shows it, since a reader names the menu that opens by the menu's own
// name, which Qt leaves empty. And Orca takes the focus to the menu's first
// item and says only that item (no role of Qt's has it name the menu
// around it), so the menu tells its name through `news` as it opens, at
// once: said once the menu has closed again it would mislead.
void nameForReaders(QMenu& menu, SpokenNews& news);

// For QAccessible::installFactory: the interface of every command of a
// QMenu (not a separator, not an item that opens a further menu).
QAccessibleInterface* menuItemAccessible(const QString& className, QObject* object);

}  // namespace murkfall
