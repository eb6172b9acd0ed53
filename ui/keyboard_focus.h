// Where the keyboard focus goes after every event, as the game's reading
// says (game/reading.h): on the place it names, the story spot in the
// window only while it is the place. It also tells the game where the
// keyboard is whenever it moves by itself (the player's Tab or click, a
// menu of the window opening or closing), so that the game knows where the
// focus is when the next event comes.
//
// The menus hold the keyboard while one of them is open or the menu bar
// has an item picked out for the keyboard (after Alt, or Esc in a menu).
// Qt may leave the focus on the bar with neither (Esc, then Alt and a
// letter, then Esc twice: the bar takes itself for the widget to give the
// keyboard back to); that is no place, and the game is told so, once Qt
// is done with the key.
#pragma once

#include <QObject>
#include <functional>

#include "game/game.h"

class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace murkfall {

class StorySpot;

class KeyboardFocus : public QObject {
  Q_OBJECT

 public:
  // The focus moves among `text1`, `cmdOK` and `storySpot` in `window`.
  // The game learns where the keyboard went through `keyboardMoved`, which
  // carries out what the game answers.
  KeyboardFocus(const Game& game, QMainWindow& window, QLineEdit& text1, QPushButton& cmdOK, StorySpot& storySpot,
                std::function<void(Place)> keyboardMoved);

  // A menu of the window's menu bar, whose opening and closing move the
  // keyboard.
  void watch(QMenu& menu);

  // Around carrying out an event's outcome: the keyboard moves that Qt
  // makes meanwhile are the event's, and the game hears where the keyboard
  // ended up once it is over.
  void beginPresenting() { ++m_presenting; }
  void endPresenting();

  // After an event that was not refused: the focus where the reading says.
  void place(const Reading& reading);

 protected:
  // The keys the menu bar takes while it holds the keyboard.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* widgetOf(Place place) const;
  Place whereTheKeyboardIs() const;
  void keyboardMayHaveMoved();

  const Game& m_game;
  QMainWindow& m_window;
  QLineEdit* m_text1;
  QPushButton* m_cmdOK;
  // Takes the focus while neither the text box nor the OK button is shown.
  StorySpot* m_storySpot;
  std::function<void(Place)> m_keyboardMoved;
  int m_openMenus = 0;
  int m_presenting = 0;  // outcomes being carried out
};

}  // namespace murkfall
