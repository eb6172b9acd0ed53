#include "accessibility/accessible_names.h"

#include <QWidget>

#include "widgets/qt_text.h"

namespace murkfall {

void nameForReaders(const std::array<QWidget*, kElementCount>& elements) {
  for (const AccessibleRow& row : kAccessibleElements) {
    QWidget* widget = elements[static_cast<std::size_t>(row.element)];
    if (!row.name.empty()) widget->setAccessibleName(toQString(row.name));
    if (!row.description.empty()) widget->setAccessibleDescription(toQString(row.description));
  }
}

}  // namespace murkfall
