// What a screen reader is told after each event. The words come from
// comparing the screen model before and after the event (`whatIsNew`, no
// Qt); `Announcer` hands them to the reader as the accessible description
// of the focused control, which is what readers on this platform speak.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/screen.h"

class QWidget;

namespace murkfall {

// What the comparison needs of the game after an event.
struct View {
  Screen screen;
  std::int16_t room = 0;     // CurrentRoom
  bool companionOn = false;  // ActivateCompanion equals 1: a turn leaves a fresh remark
};

View viewOf(const Game& game);

enum class Occasion : std::uint8_t {
  NewGame,  // a new game: all it shows is news, even where it looks as before
  OkPress,  // the OK button was pressed
  Other,    // a timer tick, a window opened or closed, an edit
};

// The texts the event brought into view, in reading order, one entry per
// element; empty when there is nothing new. A room shown anew is told whole
// (description and exits line, although the exits line may read as in the
// room before); the companion's remark is told after every turn that made
// one, also when the words repeat. The command box, the OK button, the
// prompts and the compass are never told: the player has them at hand.
std::vector<std::string> whatIsNew(const View& before, const View& after, Occasion occasion);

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
