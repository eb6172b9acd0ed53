// Where the keyboard focus goes after every event, and what a screen reader
// is told of it, as the game's reading says (game/reading.h): the focus put
// on the place it names, the command box and the story spot given what
// they are read with, and the news told (ui/spoken_news.h). It also tells
// the game where the keyboard is whenever it moves by itself (the player's
// Tab or click, a menu of the window opening or closing).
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

class SpokenNews;
class StorySpot;

class FocusAndNews : public QObject {
  Q_OBJECT

 public:
  // The focus moves among `text1`, `cmdOK` and `storySpot` in `window`;
  // the news is told through `news`. The game learns where the keyboard
  // went through `keyboardMoved`.
  FocusAndNews(const Game& game, QMainWindow& window, QLineEdit& text1, QPushButton& cmdOK, StorySpot& storySpot,
               SpokenNews& news, std::function<void(Place)> keyboardMoved);

  // A menu of the window's menu bar, whose opening and closing move the
  // keyboard.
  void watch(QMenu& menu);

  // Around carrying out an event's outcome: the keyboard moves that Qt
  // makes meanwhile are the event's, and the game hears where the keyboard
  // ended up once it is over.
  void beginPresenting() { ++m_presenting; }
  void endPresenting();

  // After an event that was not refused, once the windows over GameWindow
  // follow the model: what the focused carrier reads, the focus, and the
  // news told.
  void follow(const Outcome& outcome);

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
  SpokenNews* m_news;
  std::function<void(Place)> m_keyboardMoved;
  int m_openMenus = 0;
  int m_presenting = 0;  // outcomes being carried out
};

}  // namespace murkfall
