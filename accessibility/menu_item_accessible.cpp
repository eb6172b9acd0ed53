/*
 * Describes a menu command to a screen reader through an interface that pairs one QMenu with one
 * QAction and reads their current state on each call. menuItemAccessible decides which actions get
 * it and returns null for the rest, leaving them to other factories or to Qt. nameForReaders works
 * on the menu itself: it sets the accessible name and has SpokenNews tell it at each opening.
 */
#include "accessibility/menu_item_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <algorithm>

#include "accessibility/spoken_news.h"
#include "widgets/qt_text.h"

namespace murkfall {

namespace {

class AccessibleMenuCommand final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleMenuCommand(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

  bool isValid() const override { return !m_menu.isNull() && !m_action.isNull(); }
  QObject* object() const override { return m_action; }
  QWindow* window() const override { return m_menu ? m_menu->window()->windowHandle() : nullptr; }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return withoutAccessKey(m_action->text());
    if (t == QAccessible::Accelerator) return m_action->shortcut().toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // actionGeometry is relative to the menu, so the menu's screen position is added: an item at
    // (0, 20) in a menu at (100, 50) is reported at (100, 70).
    return m_menu->actionGeometry(m_action).translated(m_menu->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override { return QAccessible::MenuItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    if (!m_menu->isVisible() || !m_action->isVisible()) s.invisible = true;
    if (m_menu->activeAction() == m_action) s.focused = true;
    if (m_menu->style()->styleHint(QStyle::SH_Menu_MouseTracking)) s.hotTracked = true;
    if (!m_action->isEnabled()) s.disabled = true;
    if (m_action->isCheckable()) s.checkable = true;
    if (m_action->isChecked()) s.checked = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& name) override {
    if (isValid() && name == pressAction() && m_action->isEnabled()) m_action->trigger();
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (!isValid() || name != pressAction()) return {};
    // Lower case: a reader says a capital as "capital N".
    const QString key = accessKey(m_action->text()).toLower();
    const QString shortcut = m_action->shortcut().toString();
    if (key.isEmpty() && shortcut.isEmpty()) return {};
    // The place in the list carries the meaning, so the unused full path stays as an empty string:
    // access key X with Ctrl+Q gives "x", "", "Ctrl+Q".
    return {key, QString(), shortcut};
  }

 private:
  // A reader may hold this interface longer than the menu or the action lives. QPointer turns null
  // when its object is destroyed, and isValid() relies on that.
  QPointer<QMenu> m_menu;
  QPointer<QAction> m_action;
};

}  // namespace

QAccessibleInterface* menuItemAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(object);
  if (action == nullptr || action->isSeparator() || action->menu() != nullptr) return nullptr;
  // A command of the bar is in the bar's own menu for items that do not
  // fit as well: it stays the bar's, with Qt's interface.
  const QList<QObject*> shownIn = action->associatedObjects();
  if (std::any_of(shownIn.begin(), shownIn.end(), [](QObject* o) { return qobject_cast<QMenuBar*>(o) != nullptr; })) {
    return nullptr;
  }
  for (QObject* in : shownIn) {
    // The first menu found becomes the item's parent and the source of its geometry and focus,
    // even when the action stands in several.
    if (auto* menu = qobject_cast<QMenu*>(in)) return new AccessibleMenuCommand(menu, action);
  }
  return nullptr;
}

void nameForReaders(QMenu& menu, SpokenNews& news) {
  const QString shown = withoutAccessKey(menu.title());
  menu.setAccessibleName(shown);
  // The text is built once, here, so a later change of title is not told. With `news` as the
  // context object, Qt drops the connection when it is destroyed, so the captured reference is not
  // used after that.
  QObject::connect(&menu, &QMenu::aboutToShow, &news,
                   [&news, told = (shown + QStringLiteral(" menu")).toStdString()] { news.tellAtOnce(told); });
}

}  // namespace murkfall
