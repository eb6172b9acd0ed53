// What a screen reader is told after each event: the texts the game says
// the event brought into view (Outcome::news), handed to the reader as the
// accessible description of the focused control.
#pragma once

#include <QObject>
#include <string>
#include <vector>

class QWidget;

namespace murkfall {

// Tells texts through the accessible description of a control that has the
// keyboard focus. Readers speak a changed description of the focused object
// only, and speak nothing when it did not change, so a repeat of the same
// words is told apart by a blank at the end. A control forgets what it said
// when it loses the focus, so coming back to it repeats nothing; what is
// told while it lacks the focus is kept for its return.
class Announcer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Watches `carrier`'s focus, to forget on losing it.
  void adopt(QWidget* carrier);

  void tell(QWidget* carrier, const std::vector<std::string>& texts);

 signals:
  // The description `carrier` took to tell something, after Qt sent the
  // reader its description-changed event.
  void told(QWidget* carrier, const QString& description);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace murkfall
