#include "accessibility/compass_marker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace murkfall {

namespace {

const CompassMarker* markerOf(QObject* object) {
  return dynamic_cast<const CompassMarker*>(object);
}

class AccessibleMarker final : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Looked up each time: a widget on its way out is a marker no more.
    const CompassMarker* marker = markerOf(object());
    if (marker != nullptr && !marker->isShown()) state.invisible = true;
    return state;
  }
};

}  // namespace

void CompassMarker::setShown(bool shown) {
  if (shown == m_shown) return;
  m_shown = shown;
  m_self->update();
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.invisible = true;
  QAccessibleStateChangeEvent stateChange(m_self, changed);
  QAccessible::updateAccessibility(&stateChange);
  // The AT-SPI bridge passes no change of `invisible` on; these it turns
  // into the "showing" state change that a Qt show or hide would send.
  QAccessibleEvent showOrHide(m_self, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&showOrHide);
}

QAccessibleInterface* compassMarkerAccessible(const QString& className, QObject* object) {
  // Asked for the object's own class only: its base classes have their
  // interfaces elsewhere.
  if (className != QLatin1String(object->metaObject()->className())) return nullptr;
  if (markerOf(object) == nullptr) return nullptr;
  // A label keeps the role of Qt's own label interface; a shape, that of
  // a plain widget.
  const QAccessible::Role role =
      qobject_cast<QLabel*>(object) != nullptr ? QAccessible::StaticText : QAccessible::Client;
  return new AccessibleMarker(static_cast<QWidget*>(object), role);
}

}  // namespace murkfall
