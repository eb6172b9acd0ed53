// FocusAndNews: the focus put back on the player's place after every event,
// and the news told apart from what the focus reads.
#include "ui/focus_and_news.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "ui/line_edit_accessible.h"
#include "ui/spoken_news.h"
#include "ui/story_spot.h"
#include "widgets/qt_text.h"

namespace murkfall {

namespace {

QString lines(const std::vector<std::string>& texts) {
  QStringList joined;
  for (const std::string& text : texts) joined << toQString(text);
  return joined.join(QLatin1Char('\n'));
}

}  // namespace

FocusAndNews::FocusAndNews(const Game& game, QMainWindow& window, QLineEdit& text1, QPushButton& cmdOK,
                           StorySpot& storySpot, SpokenNews& news)
    : m_game(game), m_window(window), m_text1(&text1), m_cmdOK(&cmdOK), m_storySpot(&storySpot), m_news(&news) {}

void FocusAndNews::follow(const Outcome& outcome) {
  const QWidget* focusBefore = m_window.focusWidget();
  setReadAsPlace(*m_text1, lines(roomInView()));
  m_storySpot->setStory(lines(storyInView()));
  placeFocus();
  // A reader reads the focused carrier anew when the focus comes to it,
  // when GameWindow takes the focus back, and, while a window lies over
  // GameWindow, on the player's return.
  if (!m_game.screen().enabled) {
    tellNews(outcome.news, focusCarrier());
  } else {
    const bool readAnew = m_window.focusWidget() != focusBefore || outcome.focusGameWindow;
    tellNews(outcome.news, readAnew ? m_window.focusWidget() : nullptr);
  }
}

// The room as the screen shows it: its description and exits line.
std::vector<std::string> FocusAndNews::roomInView() const {
  std::vector<std::string> room;
  for (const Element e : elementsWith(Role::Room)) {
    if (m_game.screen().visible(e)) room.push_back(m_game.screen().caption(e));
  }
  return room;
}

// The ending or winning texts in view, in reading order.
std::vector<std::string> FocusAndNews::storyInView() const {
  std::vector<std::string> story;
  for (const Element e : {Element::lblWin1, Element::lblWin2, Element::lblWin3, Element::lblWin4, Element::lblExplode,
                          Element::lblComment, Element::lblTheEnd}) {
    if (m_game.screen().visible(e)) story.push_back(m_game.screen().caption(e));
  }
  return story;
}

// What a reader reads with `focus`: the command box with the room in
// view, the story spot with the story.
std::vector<std::string> FocusAndNews::readWith(const QWidget* focus) const {
  if (focus == m_text1) return roomInView();
  if (focus == m_storySpot) return storyInView();
  return {};
}

// A reader tells the news when it comes, and reads the command box with
// the room in view, or the story spot with the story, when the focus comes
// to it (and when the player asks where they are). So when the focus is
// read anew with this event, what it reads is left to it, and only the
// rest is told. `readAnew` is the widget read anew, if any.
void FocusAndNews::tellNews(std::vector<std::string> news, const QWidget* readAnew) {
  if (readAnew != nullptr) {
    const std::vector<std::string> read = readWith(readAnew);
    std::erase_if(news,
                  [&](const std::string& text) { return std::find(read.begin(), read.end(), text) != read.end(); });
  }
  m_news->tell(news);
}

// The text box when it is shown, else the OK button when it is, else the
// story spot.
QWidget* FocusAndNews::focusCarrier() const {
  if (m_text1->isVisibleTo(m_window.centralWidget())) return m_text1;
  if (m_cmdOK->isVisibleTo(m_window.centralWidget())) return m_cmdOK;
  return m_storySpot;
}

// The player's place is the command box: after every event the focus goes
// back to it, or to what stands in for it while it is hidden. An open menu
// keeps the focus, and a disabled window takes it back when it is enabled.
void FocusAndNews::placeFocus() {
  QWidget* carrier = focusCarrier();
  m_storySpot->setVisible(carrier == m_storySpot);
  if (!m_game.screen().enabled) return;
  if (QApplication::activePopupWidget() != nullptr || m_window.menuBar()->hasFocus()) return;
  // The winning word clears the screen a moment before Timer1 brings the
  // first paragraph. The focus waits for it, so that a reader meets the
  // story spot with the paragraph and reads it once, not as an empty spot
  // whose story it then reads as well as being told it.
  if (carrier == m_storySpot && storyInView().empty() && m_game.screen().timer1.enabled) return;
  if (m_window.focusWidget() != carrier) carrier->setFocus(Qt::OtherFocusReason);
}

}  // namespace murkfall
