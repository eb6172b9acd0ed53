// How the menus of GameWindow's menu bar take the keys, where Qt's own way
// would lose the player's key:
//
//   - A menu opened by its chord (Alt and the letter) stays open when the
//     chord's own Alt press reaches it late. A screen reader's bridge holds
//     every key press back until the reader has seen it (Qt's AT-SPI
//     bridge, while Orca runs), but not the chord's shortcut, which opens
//     the menu at once; sent as one burst (a macro, an on-screen or braille
//     keyboard), the Alt press then comes after the menu opened, and Qt's
//     menu takes a pressed Alt for leaving the menus. Pressed on its own
//     in an open menu, Alt still leaves it.
//   - A letter that several items of a menu share goes first to the first
//     of them, then on down the menu, also when the menu has just opened
//     with its first item picked out (Qt would start from the item after
//     the picked one).
#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;

namespace murkfall {

class MenuKeys : public QObject {
  Q_OBJECT

 public:
  // The keys of `bar`'s menus, as each is added with `watch`.
  explicit MenuKeys(QMenuBar& bar);
  ~MenuKeys() override;

  void watch(QMenu& menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar& m_bar;
  // The last Alt that reached a widget was pressed, not released, and no
  // window of the game has gained or lost the keyboard since.
  bool m_altDown = false;
  // A chord opened a menu before its Alt press reached any widget: that
  // press is still to come, and is no key of the player's for the menu.
  bool m_chordAltOwed = false;
  // The menu that opened last, until the player presses a key in it.
  QPointer<QMenu> m_justOpened;
};

}  // namespace murkfall
