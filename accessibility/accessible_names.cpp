/*
 * Copies two constant tables onto the live widgets, names and descriptions first and label pairs
 * second, using each row's element as the index into the widget array.
 */
#include "accessibility/accessible_names.h"

#include <QLabel>
#include <QWidget>

#include "widgets/qt_text.h"

namespace murkfall {

void nameForReaders(const std::array<QWidget*, kElementCount>& elements) {
  for (const AccessibleRow& row : kAccessibleElements) {
    QWidget* widget = elements[static_cast<std::size_t>(row.element)];
    // An empty entry leaves the widget's present value alone; it does not clear it.
    if (!row.name.empty()) widget->setAccessibleName(toQString(row.name));
    if (!row.description.empty()) widget->setAccessibleDescription(toQString(row.description));
  }
  // A label's buddy is read with it (Qt's "labelled by").
  for (const ReadWithLabel& row : kReadWithLabel) {
    auto* label = qobject_cast<QLabel*>(elements[static_cast<std::size_t>(row.label)]);
    if (label != nullptr) label->setBuddy(elements[static_cast<std::size_t>(row.control)]);
  }
}

}  // namespace murkfall
