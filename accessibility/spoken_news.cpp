#include "accessibility/spoken_news.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include "widgets/qt_text.h"

namespace murkfall {

namespace {

// The texts of a telling, one a line, as one line: a braille display
// shows a line of the reader's up to its first line break.
QString oneLine(QString news) {
  return news.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// A widget of no size that draws nothing, with a label of no size that
// holds the news. Orca reads a notification by its name and the labels in
// it, and shows the labels alone on a braille display: so the news is the
// label's text, one line, and the notification has no name.
class NewsNotice final : public QWidget {
  Q_OBJECT

 public:
  explicit NewsNotice(QWidget* parent) : QWidget(parent), m_text(new QLabel(this)) {
    setObjectName(QStringLiteral("newsNotice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    m_text->setObjectName(QStringLiteral("newsText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(0, 0, 0, 0);
  }

  void say(const QString& news) { m_text->setText(oneLine(news)); }

 private:
  QLabel* m_text;
};

// A notification that is nowhere on the screen: a review of the screen
// (Orca's flat review) passes over it, while its label, which the reader
// reads when told it appeared, is there to read.
class NewsNoticeAccessible final : public QAccessibleWidget {
 public:
  explicit NewsNoticeAccessible(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    return state;
  }
};

// The texts kept for the player's return to the window, as many as one
// would have read out at once; beyond them the oldest go.
constexpr qsizetype kMostWaiting = 24;

SpokenNews::Sender g_sender = &QAccessible::updateAccessibility;

}  // namespace

QAccessibleInterface* newsNoticeAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(NewsNotice::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new NewsNoticeAccessible(static_cast<QWidget*>(object));
}

SpokenNews::SpokenNews(QWidget* window) : QObject(window), m_window(window) {
#if !MURKFALL_ANNOUNCEMENTS
  for (QWidget*& notice : m_notices) notice = new NewsNotice(window);
#endif
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (windowHasFocus()) showWaiting();
  });
}

// The window itself, not one of its dialogs: a style that shares the
// activation with a window's dialogs calls the window active as well.
bool SpokenNews::windowHasFocus() const {
  const QWindow* own = m_window->windowHandle();
  return own != nullptr && QGuiApplication::focusWindow() == own;
}

void SpokenNews::sendThroughForTesting(Sender sender) {
  g_sender = sender != nullptr ? sender : &QAccessible::updateAccessibility;
}

void SpokenNews::tell(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) m_waiting.push_back(toQString(text));
  if (m_waiting.size() > kMostWaiting) m_waiting.erase(m_waiting.begin(), m_waiting.end() - kMostWaiting);
  if (windowHasFocus()) showWaiting();
}

void SpokenNews::tellAtOnce(const std::string& text) {
  show(toQString(text));
}

void SpokenNews::showWaiting() {
  if (m_waiting.isEmpty()) return;
  const QString news = m_waiting.join(QLatin1Char('\n'));
  m_waiting.clear();
  show(news);
}

void SpokenNews::show(const QString& news) {
#if MURKFALL_ANNOUNCEMENTS
  // A polite announcement waits for what the reader is saying.
  QAccessibleAnnouncementEvent announcement(m_window, oneLine(news));
  announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
  g_sender(&announcement);
#else
  auto* notice = static_cast<NewsNotice*>(m_notices[m_next]);
  m_next = (m_next + 1) % m_notices.size();
  // The reader is told that the notification appeared. The widget itself
  // stays shown (it has no size): showing a widget would make Qt ask the
  // window system where the pointer is, and wait for the answer.
  notice->say(news);
  QAccessibleEvent appeared(notice, QAccessible::ObjectShow);
  g_sender(&appeared);
#endif
  emit told(news);
}

}  // namespace murkfall

#include "spoken_news.moc"
