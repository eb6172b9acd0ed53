/*
 * Splits one reading among three receivers: room texts to the command box, story texts to the
 * story spot, told texts to the news.
 */
#include "accessibility/reader_view.h"

#include <QStringList>

#include "accessibility/line_edit_accessible.h"
#include "accessibility/spoken_news.h"
#include "accessibility/story_spot.h"
#include "widgets/qt_text.h"

namespace murkfall {

namespace {

// An empty list gives an empty string, which the story spot takes as no story.
QString joined(const std::vector<std::string>& texts, QChar between) {
  QStringList all;
  for (const std::string& text : texts) all << toQString(text);
  return all.join(between);
}

}  // namespace

void ReaderView::describe(const Reading& reading) {
  setReadAsPlace(m_text1, joined(reading.room, QLatin1Char('\n')));
  // One line, as a braille display shows it.
  m_storySpot.setStory(joined(reading.story, QLatin1Char(' ')));
}

void ReaderView::tell(const Reading& reading) {
  m_news.tell(reading.told);
}

}  // namespace murkfall
