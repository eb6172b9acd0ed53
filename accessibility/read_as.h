// How a widget class of the program's own asks a screen reader to take it:
// it declares Q_CLASSINFO("murkfallReadAs", KIND) with one of the kinds
// below, and the interface made for that kind (accessibility/install.h)
// goes by it. moc takes only written-out strings in the class, so the
// kinds are written out there too; a kind no interface knows is read as Qt
// reads the class.
#pragma once

#include <string_view>

class QObject;

namespace murkfall {

inline constexpr char kReadAsKey[] = "murkfallReadAs";

// The Options window: a top-level plain widget that a reader would take
// for a pane inside some window and not announce; it is a window.
inline constexpr std::string_view kReadAsWindow = "window";
// An information window: a message with one button, an alert.
inline constexpr std::string_view kReadAsAlert = "alert";
// A check box of the Options window.
inline constexpr std::string_view kReadAsSwitchBox = "switch box";
// A page of the Options window's tab control.
inline constexpr std::string_view kReadAsTabPage = "tab page";

// Whether the class of `object` itself (not a base) declares `kind`.
bool readsAs(const QObject& object, std::string_view kind);

}  // namespace murkfall
