// How a screen reader hears what an event brought into view.
//
// Orca, the reader on this platform, speaks a text when the focus lands on
// the object holding it, or when it is told news; a changed text anywhere
// else, the focused object's own name and description included, it leaves
// unsaid. So the news is told, and the focus stays where the player is.
//
// With Qt 6.8 and later the window announces the news (an AT-SPI
// announcement, which Orca 48 says as a message, with no role word before
// it). Older Qt has no announcements: there each telling gives a
// notification of no size the news as the text of a label in it, and
// tells the reader that it appeared; Orca says "notification" before it,
// and a braille display shows the label's text for a few seconds. Orca
// reads a notification when it comes to the event, not when the event was
// sent, and passes over a notification shown again before it got there;
// so the tellings take turns among a few notifications, so that none is
// renamed before Orca has read it.
//
// Either way the news of one event is one telling, its texts joined in
// their order into one line: Orca shows a telling on a braille display up
// to its first line break. Orca queues what it says, so a telling never
// cuts off the one before; only the player's next key does.
//
// While the window is not the one with the keyboard focus (another window
// of the program is, or a window of another program) the news of every
// event meanwhile waits, up to 24 texts in all, and is told, in order and
// as one telling, when the window has the focus again. Should more come
// while the player stays away, the oldest are dropped: the 24 most recent
// texts wait.
#pragma once

#include <QObject>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <string>
#include <vector>

// Announcements came with Qt 6.8.
#define MURKFALL_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

namespace murkfall {

class SpokenNews : public QObject {
  Q_OBJECT

 public:
  // The notifications live in `window`, a top-level widget.
  explicit SpokenNews(QWidget* window);

  // Tells `texts` once, in order; nothing when there are none.
  void tell(const std::vector<std::string>& texts);
  // Tells `text` now, whichever window has the focus, before any news that
  // waits: for what belongs to the moment, such as a menu opening over the
  // window (which may take the focus), and would mislead said later.
  void tellAtOnce(const std::string& text);

  // Where the events for the reader go: to the accessibility layer, or,
  // given a function, to it (offscreen Qt has no bridge to take them; a
  // test catches them this way). nullptr goes back to the layer.
  using Sender = void (*)(QAccessibleEvent*);
  static void sendThroughForTesting(Sender sender);

 signals:
  // A notification was shown with `news`, the texts of one or more
  // tellings.
  void told(const QString& news);

 private:
  bool windowHasFocus() const;
  void showWaiting();
  void show(const QString& news);

  QWidget* m_window;
  std::array<QWidget*, 4> m_notices{};
  std::size_t m_next = 0;
  QStringList m_waiting;  // texts not yet told, in order
};

// The accessible interface of a notification, for QAccessible::installFactory.
QAccessibleInterface* newsNoticeAccessible(const QString& className, QObject* object);

}  // namespace murkfall
