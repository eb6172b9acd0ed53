#include "accessibility/options_window_accessible.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QStackedWidget>
#include <QTabWidget>

#include "accessibility/read_as.h"
#include "widgets/qt_text.h"

namespace murkfall {

namespace {

// Asked for the object's own class only, and for a widget of the kind.
bool isOwnClassOfKind(const QString& className, QObject* object, std::string_view kind) {
  return className == QLatin1String(object->metaObject()->className()) && object->isWidgetType() &&
         readsAs(*object, kind);
}

// What a screen reader is told of a switch box: a check box whose place is
// the whole box (which takes the click), not only its mark and caption,
// and whose toggle is the player's click, so that the game decides the
// value as for any click.
class SwitchBoxAccessible final : public QAccessibleWidget {
 public:
  explicit SwitchBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::CheckBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && box()->accessibleName().isEmpty()) return withoutAccessKey(box()->text());
    return QAccessibleWidget::text(t);
  }

  // Visible as long as the box itself is, whether its page is in view or
  // not. A reader's bus caches "visible" and "showing" as it first reads
  // them, and Qt tells only "showing" anew as a page comes into view: a box
  // first read while its page lay behind the other would stay invisible to
  // a reader for good, and the boxes the player cannot change, which never
  // take the focus, would never be found at all (Orca's flat review passed
  // them over). A box of the page out of view still has no place on the
  // screen, so nothing reads it there.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = !box()->isVisibleTo(box()->parentWidget());
    state.checkable = true;
    state.checked = box()->checkState() == Qt::Checked;
    state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
    return state;
  }

  QStringList actionNames() const override { return {toggleAction()}; }

  void doAction(const QString& name) override {
    if (name == toggleAction() || name == pressAction()) box()->click();
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    const QString key = accessKey(box()->text());
    if (name != toggleAction() || key.isEmpty()) return {};
    return {QStringLiteral("Alt+") + key.toUpper()};
  }

 private:
  QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }
};

// A page as a screen reader knows it: always visible to it, for the same
// reason as a switch box, and named only while in view, so that the page
// out of view, which has no place on the screen, is not read as one.
class TabPageAccessible final : public QAccessibleWidget {
 public:
  explicit TabPageAccessible(QWidget* page) : QAccessibleWidget(page, QAccessible::Pane) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !widget()->isVisible()) return {};
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = false;
    return state;
  }
};

}  // namespace

QAccessibleInterface* optionsWindowAccessible(const QString& className, QObject* object) {
  if (!isOwnClassOfKind(className, object, kReadAsWindow)) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

QAccessibleInterface* switchBoxAccessible(const QString& className, QObject* object) {
  if (!isOwnClassOfKind(className, object, kReadAsSwitchBox)) return nullptr;
  return new SwitchBoxAccessible(static_cast<QWidget*>(object));
}

QAccessibleInterface* tabPageAccessible(const QString& className, QObject* object) {
  if (!isOwnClassOfKind(className, object, kReadAsTabPage)) return nullptr;
  return new TabPageAccessible(static_cast<QWidget*>(object));
}

// The stack that holds the tab control's pages is a layout and nothing a
// player meets: shown to a screen reader as Qt's layered pane, it would be
// named each time the focus comes into a page.
QAccessibleInterface* pageStackAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(QStackedWidget::staticMetaObject.className()) || !object->isWidgetType() ||
      qobject_cast<QTabWidget*>(object->parent()) == nullptr || object->parent()->parent() == nullptr ||
      !readsAs(*object->parent()->parent(), kReadAsWindow))
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
}

}  // namespace murkfall
