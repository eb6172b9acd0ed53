#include "accessibility/reader_view.h"

#include <QStringList>

#include "accessibility/line_edit_accessible.h"
#include "accessibility/spoken_news.h"
#include "accessibility/story_spot.h"
#include "widgets/qt_text.h"

namespace murkfall {

namespace {

QString lines(const std::vector<std::string>& texts) {
  QStringList joined;
  for (const std::string& text : texts) joined << toQString(text);
  return joined.join(QLatin1Char('\n'));
}

}  // namespace

void ReaderView::describe(const Reading& reading) {
  setReadAsPlace(m_text1, lines(reading.room));
  m_storySpot.setStory(lines(reading.story));
}

void ReaderView::tell(const Reading& reading) {
  m_news.tell(reading.told);
}

}  // namespace murkfall
