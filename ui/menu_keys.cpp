// MenuKeys: the menus keep a chord's late Alt from closing them, and a
// letter shared by several items starts from the top.
#include "ui/menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "accessibility/reader_events.h"

namespace murkfall {

namespace {

bool isAlt(const QEvent* event) {
  return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt;
}

// How many items of `menu` have `letter` as their access key.
int itemsWithKey(const QMenu& menu, QChar letter) {
  const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
  int count = 0;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (!mnemonic.isEmpty() && mnemonic[0].key() == key) ++count;
  }
  return count;
}

}  // namespace

MenuKeys::MenuKeys(QMenuBar& bar) : QObject(&bar), m_bar(bar) {
  // Every widget's keys, after a screen reader's bridge has let them
  // through (it holds them back at the window, before any widget).
  qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys() {
  qApp->removeEventFilter(this);
}

void MenuKeys::watch(QMenu& menu) {
  connect(&menu, &QMenu::aboutToShow, this, [this, menu = &menu] { m_justOpened = menu; });
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  const bool inTheMenus = watched == &m_bar || qobject_cast<QMenu*>(watched) != nullptr;
  switch (event->type()) {
    case QEvent::Shortcut:
      // The bar's shortcuts are its chords, Alt held; whether their Alt
      // press has come yet.
      if (watched == &m_bar) {
        m_chordAltOwed = !m_altDown;
        reader_events::holdFocus();
      }
      return false;
    case QEvent::MouseButtonRelease:
      // A click that may choose a command.
      if (inTheMenus) reader_events::holdFocus();
      return false;
    case QEvent::KeyRelease:
      if (isAlt(event)) m_altDown = false;
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      // A key's release goes where the keyboard is when it comes: an Alt
      // whose window lost the keyboard on the way (Alt+F4, which the
      // window manager takes, closing the window the Alt press went to)
      // never tells its release here.
      m_altDown = false;
      return false;
    case QEvent::KeyPress:
      break;
    default:
      return false;
  }
  auto* menu = qobject_cast<QMenu*>(watched);
  // A key that may choose a command.
  if (inTheMenus) reader_events::holdFocus();
  if (isAlt(event)) {
    m_altDown = true;
    const bool owed = std::exchange(m_chordAltOwed, false);
    return owed && menu != nullptr;
  }
  if (menu == nullptr || menu != m_justOpened) return false;
  m_justOpened = nullptr;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  // With no item picked out, Qt's menu takes the letter to the first item
  // that has it.
  if (text.size() == 1 && itemsWithKey(*menu, text.at(0)) > 1) menu->setActiveAction(nullptr);
  return false;
}

}  // namespace murkfall
