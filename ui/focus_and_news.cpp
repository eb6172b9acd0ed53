// FocusAndNews: the game's reading carried out, and the keyboard's own
// moves reported to the game.
#include "ui/focus_and_news.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <utility>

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
                           StorySpot& storySpot, SpokenNews& news, std::function<void(Place)> keyboardMoved)
    : m_game(game),
      m_window(window),
      m_text1(&text1),
      m_cmdOK(&cmdOK),
      m_storySpot(&storySpot),
      m_news(&news),
      m_keyboardMoved(std::move(keyboardMoved)) {
  // The signal covers the whole application, so it also fires for other windows;
  // keyboardMayHaveMoved sorts out whether anything changed for the game.
  connect(qApp, &QApplication::focusChanged, this, &FocusAndNews::keyboardMayHaveMoved);
}

void FocusAndNews::watch(QMenu& menu) {
  connect(&menu, &QMenu::aboutToShow, this, [this] {
    // A count rather than a flag, so one menu closing while another is open still leaves the
    // keyboard in the menus. It changes before the check, which reads it.
    ++m_openMenus;
    keyboardMayHaveMoved();
  });
  connect(&menu, &QMenu::aboutToHide, this, [this] {
    --m_openMenus;
    keyboardMayHaveMoved();
  });
}

void FocusAndNews::endPresenting() {
  // Presentations may nest; only the end of the outermost one reports.
  if (--m_presenting == 0) keyboardMayHaveMoved();
}

QWidget* FocusAndNews::widgetOf(Place place) const {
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

Place FocusAndNews::whereTheKeyboardIs() const {
  // Menus come first because the window can still name the text box as its focus widget while a
  // menu is open.
  if (m_openMenus > 0 || m_window.menuBar()->hasFocus()) return Place::Menus;
  const QWidget* focus = m_window.focusWidget();
  for (const Place place : {Place::Text1, Place::cmdOK, Place::Story}) {
    if (focus != nullptr && focus == widgetOf(place)) return place;
  }
  return Place::Elsewhere;
}

void FocusAndNews::keyboardMayHaveMoved() {
  if (m_presenting > 0) return;
  const Place now = whereTheKeyboardIs();
  // A move the game already knows of, such as one made by follow, is not reported back to it.
  if (now != m_game.screen().focus) m_keyboardMoved(now);
}

void FocusAndNews::follow(const Outcome& outcome) {
  const Reading& reading = outcome.reading;
  setReadAsPlace(*m_text1, lines(reading.room));
  // Texts and visibility are set before the focus moves: a reader arriving there finds the new
  // text, and a hidden spot could not take the focus.
  m_storySpot->setStory(lines(reading.story));
  m_storySpot->setVisible(reading.place == Place::Story);
  if (m_game.screen().enabled) {
    QWidget* focus = widgetOf(reading.focus);
    if (focus != nullptr && m_window.focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
  }
  // Told last, once the focus has settled.
  m_news->tell(reading.told);
}

}  // namespace murkfall
