#include "accessibility/element_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>

namespace murkfall {

namespace {

constexpr const char* kElementLabelProperty = "murkfallElementLabel";

class ElementLabelAccessible final : public QAccessibleWidget {
 public:
  explicit ElementLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (!shown()) return {};
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text();
    return QAccessibleWidget::text(t);
  }

  QRect rect() const override { return shown() ? QAccessibleWidget::rect() : QRect(); }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = false;
    return state;
  }

 private:
  // Shown by the game, with a text (the companion's line is in view with
  // none when it has no remark); the window itself may be out of view.
  bool shown() const { return label()->isVisibleTo(label()->parentWidget()) && !label()->text().isEmpty(); }
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// Tells a reader that the label's text came or went with it.
class ComingAndGoing final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && QAccessible::isActive()) {
      QAccessibleEvent changed(watched, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
    return false;
  }
};

}  // namespace

void readAsElementLabel(QLabel& label) {
  label.setProperty(kElementLabelProperty, true);
  label.installEventFilter(new ComingAndGoing(&label));
}

QAccessibleInterface* elementLabelAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(QLabel::staticMetaObject.className()) ||
      !object->property(kElementLabelProperty).toBool())
    return nullptr;
  return new ElementLabelAccessible(static_cast<QLabel*>(object));
}

}  // namespace murkfall
