/*
 * Raises accessibility events for a widget without changing the widget.
 */
#include "accessibility/read_anew.h"

#include <QAccessible>
#include <QWidget>

namespace murkfall {

void readAnewWhenAsked(QWidget& widget) {
  // An unfocused widget would be reported as having gained the focus.
  if (!widget.hasFocus()) return;
  QAccessibleEvent focus(&widget, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void tellNameChanged(QWidget& widget) {
  QAccessibleEvent changed(&widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace murkfall
