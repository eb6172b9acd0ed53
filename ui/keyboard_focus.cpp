// KeyboardFocus: the focus placed as the game's reading says, and the
// keyboard's own moves reported to the game.
#include "ui/keyboard_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "accessibility/story_spot.h"

namespace murkfall {

KeyboardFocus::KeyboardFocus(const Game& game, QMainWindow& window, QLineEdit& text1, QPushButton& cmdOK,
                             StorySpot& storySpot, std::function<void(Place)> keyboardMoved)
    : m_game(game),
      m_window(window),
      m_text1(&text1),
      m_cmdOK(&cmdOK),
      m_storySpot(&storySpot),
      m_keyboardMoved(std::move(keyboardMoved)) {
  // The signal covers the whole application, so focus changes in other windows arrive here too;
  // keyboardMayHaveMoved looks only at m_window and its menus.
  connect(qApp, &QApplication::focusChanged, this, &KeyboardFocus::keyboardMayHaveMoved);
  m_window.menuBar()->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == m_window.menuBar() && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
    // Once the bar has done with the key.
    QTimer::singleShot(0, this, &KeyboardFocus::keyboardMayHaveMoved);
  }
  // The key is only observed: the base class returns false, so the bar still receives it.
  return QObject::eventFilter(watched, event);
}

void KeyboardFocus::watch(QMenu& menu) {
  connect(&menu, &QMenu::aboutToShow, this, [this] {
    // Counted before asking, so that whereTheKeyboardIs already answers Menus. With a submenu open
    // the count is 2, and closing it leaves 1, still Menus.
    ++m_openMenus;
    keyboardMayHaveMoved();
  });
  connect(&menu, &QMenu::aboutToHide, this, [this] {
    --m_openMenus;
    keyboardMayHaveMoved();
  });
}

void KeyboardFocus::endPresenting() {
  // Calls may nest: after two beginPresenting calls the first end takes 2 to 1 and stays silent,
  // the second reports.
  if (--m_presenting == 0) keyboardMayHaveMoved();
}

QWidget* KeyboardFocus::widgetOf(Place place) const {
  switch (place) {
    case Place::Text1:
      return m_text1;
    case Place::cmdOK:
      return m_cmdOK;
    case Place::Story:
      return m_storySpot;
    case Place::Elsewhere:
    case Place::Menus:
      return nullptr;
  }
  return nullptr;
}

Place KeyboardFocus::whereTheKeyboardIs() const {
  const QMenuBar* bar = m_window.menuBar();
  // Asked first, because the window's focus widget can still be the text box while a menu is open.
  if (m_openMenus > 0 || (bar->hasFocus() && bar->activeAction() != nullptr)) return Place::Menus;
  const QWidget* focus = m_window.focusWidget();
  for (const Place place : {Place::Text1, Place::cmdOK, Place::Story}) {
    if (focus != nullptr && focus == widgetOf(place)) return place;
  }
  return Place::Elsewhere;
}

void KeyboardFocus::keyboardMayHaveMoved() {
  if (m_presenting > 0) return;
  const Place now = whereTheKeyboardIs();
  // Only a difference from the game's own record is reported, so repeated signals for one place
  // call nothing.
  if (now != m_game.screen().focus) m_keyboardMoved(now);
}

void KeyboardFocus::place(const Reading& reading) {
  // Done before the focus moves, since a hidden widget cannot take it, and even while the screen
  // is disabled.
  m_storySpot->setVisible(reading.place == Place::Story);
  if (!m_game.screen().enabled) return;
  QWidget* focus = widgetOf(reading.focus);
  // Elsewhere and Menus give null and leave the focus where it is.
  if (focus != nullptr && m_window.focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace murkfall
