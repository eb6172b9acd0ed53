// How a screen reader hears what an event brought into view.
//
// Orca, the reader on this platform, speaks a text when the focus lands on
// the object holding it, or when an object whose role is Notification is
// shown; a changed text anywhere else, the focused object's own name and
// description included, it leaves unsaid. So each telling gives a
// notification of no size the news for its name and tells the reader that
// it appeared; the focus stays where the player is.
//
// Orca reads a notification when it comes to the event, not when the event
// was sent, and passes over a notification shown again before it got
// there. So the news of one event is one notification, its texts joined in
// their order, and the tellings take turns among a few notifications, so
// that none is renamed before Orca has read it. Orca queues what it says,
// so a telling never cuts off the one before; only the player's next key
// does.
//
// While the window is not the one with the keyboard focus (another window
// of the program is, or a window of another program) the news waits, and
// is told, in order, when the window has the focus again; only the most
// recent waits, should the player stay away long.
#pragma once

#include <QObject>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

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

 signals:
  // A notification was shown with `news`, the texts of one or more
  // tellings.
  void told(const QString& news);

 private:
  bool windowHasFocus() const;
  void showWaiting();

  QWidget* m_window;
  std::array<QWidget*, 4> m_notices{};
  std::size_t m_next = 0;
  QStringList m_waiting;  // texts not yet told, in order
};

// The accessible interface of a notification, for QAccessible::installFactory.
QAccessibleInterface* newsNoticeAccessible(const QString& className, QObject* object);

}  // namespace murkfall
