// The game's reading (game/reading.h) handed to a screen reader: the
// command box and the story spot given what they are read with, and the
// news told. A text reaches Orca one of two ways: it is told (an ordinary
// turn, whose focus stays in the command box, tells all it brought), or it
// is read with the place the focus comes to (the start view's room with the
// command box, an ending with the story spot), and also whenever the
// player asks where they are. The way:
//
//   the game's event ─► Outcome::reading (game/reading.cpp: the focus, what
//   each place reads, what is told) ─► GameWindow carries it out
//   (ui/game_window.cpp) ─► ReaderView::describe: the command box's
//   description (accessibility/line_edit_accessible.h) and the story spot's
//   (accessibility/story_spot.h) ─► the focus placed (ui/keyboard_focus.h),
//   which a reader reads with that description ─► ReaderView::tell ─►
//   SpokenNews (accessibility/spoken_news.h): an announcement on Qt 6.8, a
//   notification before, held while the window is not the active one.
#pragma once

#include "game/reading.h"

class QLineEdit;

namespace murkfall {

class SpokenNews;
class StorySpot;

class ReaderView {
 public:
  ReaderView(QLineEdit& text1, StorySpot& storySpot, SpokenNews& news)
      : m_text1(text1), m_storySpot(storySpot), m_news(news) {}

  // Before the focus is placed: what the command box and the story spot
  // are read with.
  void describe(const Reading& reading);
  // Once the focus is placed: the news the focus does not read.
  void tell(const Reading& reading);

 private:
  QLineEdit& m_text1;
  StorySpot& m_storySpot;
  SpokenNews& m_news;
};

}  // namespace murkfall
