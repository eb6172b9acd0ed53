#include "accessibility/info_window_accessible.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "accessibility/read_as.h"
#include "accessibility/read_together.h"

namespace murkfall {

namespace {

// A label read with the first of its group. Left out on its own, else Orca
// would read a title by its letters ("Q U X", dropping the "O" that the
// window's caption holds) and drop a table's text that it has already read
// once ("Kettleburn" in a second row).
class LabelReadWithAnother final : public QAccessibleWidget {
 public:
  explicit LabelReadWithAnother(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    return state;
  }
};

}  // namespace

QAccessibleInterface* infoWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(object->metaObject()->className()) || !object->isWidgetType() ||
      !readsAs(*object, kReadAsAlert))
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

QAccessibleInterface* labelReadWithAnotherAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(QLabel::staticMetaObject.className()) ||
      !object->property(kReadWithAnotherProperty).toBool())
    return nullptr;
  return new LabelReadWithAnother(static_cast<QWidget*>(object));
}

}  // namespace murkfall
