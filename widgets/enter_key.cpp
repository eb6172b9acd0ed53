#include "widgets/enter_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace murkfall {

namespace {

bool isEnter(const QKeyEvent& key) {
  const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

class EnterKeyRule final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !isEnter(*static_cast<QKeyEvent*>(event))) return false;
    // The release is nobody's: the press alone did what Enter does.
    if (!press) return true;
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      if (push->isEnabled()) push->click();
      return true;
    }
    // A check box or the like passes the key on, as a widget that does
    // not use it would.
    if (QWidget* parent = button->parentWidget()) QCoreApplication::sendEvent(parent, event);
    return true;
  }
};

}  // namespace

void pressFocusedButtonsOnEnter() {
  static EnterKeyRule* const rule = [] {
    auto* filter = new EnterKeyRule(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
    return filter;
  }();
  (void)rule;
}

}  // namespace murkfall
