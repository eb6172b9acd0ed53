#include "widgets/enter_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>

namespace murkfall {

namespace {

bool isEnter(const QKeyEvent& key) {
  return withoutModifiers(key) && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

// The main window's own default button, not one of a dialog over it.
QPushButton* defaultButtonOf(QMainWindow& window) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->isDefault() && button->window() == &window) return button;
  }
  return nullptr;
}

class EnterKeyRule final : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Qt hands a key that a widget leaves unused on to its parents, and each
  // of them comes past this filter in turn: the button first, the main
  // window last.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    if (!isEnter(*static_cast<QKeyEvent*>(event))) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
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
    if (auto* window = qobject_cast<QMainWindow*>(watched)) {
      QPushButton* button = defaultButtonOf(*window);
      if (button == nullptr) return false;
      if (press) button->click();
      event->accept();
      return true;
    }
    return false;
  }
};

}  // namespace

bool withoutModifiers(const QKeyEvent& key) {
  return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void pressFocusedButtonsOnEnter() {
  static EnterKeyRule* const rule = [] {
    auto* filter = new EnterKeyRule(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
    return filter;
  }();
  (void)rule;
}

}  // namespace murkfall
