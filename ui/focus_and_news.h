// Where the keyboard focus goes after every event, and what a screen reader
// is told of it. The player's place is the command box: after every event
// the focus goes back to it, or to what stands in for it while it is hidden
// (the OK button, else the story spot). A reader reads the command box with
// the room in view and the story spot with the story when the focus comes
// to them; the rest of an event's news it is told (ui/spoken_news.h).
#pragma once

#include <string>
#include <vector>

#include "game/game.h"

class QLineEdit;
class QMainWindow;
class QPushButton;
class QWidget;

namespace murkfall {

class SpokenNews;
class StorySpot;

class FocusAndNews {
 public:
  // The focus moves among `text1`, `cmdOK` and `storySpot` in `window`;
  // the news is told through `news`.
  FocusAndNews(const Game& game, QMainWindow& window, QLineEdit& text1, QPushButton& cmdOK, StorySpot& storySpot,
               SpokenNews& news);

  // After an event that was not refused, once the windows over GameWindow
  // follow the model: what the focused carrier reads, the focus, and the
  // news told.
  void follow(const Outcome& outcome);

 private:
  QWidget* focusCarrier() const;
  void placeFocus();
  std::vector<std::string> roomInView() const;
  std::vector<std::string> storyInView() const;
  std::vector<std::string> readWith(const QWidget* focus) const;
  void tellNews(std::vector<std::string> news, const QWidget* readAnew);

  const Game& m_game;
  QMainWindow& m_window;
  QLineEdit* m_text1;
  QPushButton* m_cmdOK;
  // Takes the focus while neither the text box nor the OK button is shown.
  StorySpot* m_storySpot;
  SpokenNews* m_news;
};

}  // namespace murkfall
