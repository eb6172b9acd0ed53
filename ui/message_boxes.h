// The game's messages to the player: a warning box each, titled as
// GameWindow. Each waits until the event that raised it is over and then
// shows without a loop of its own, so that nothing (a tick of Timer1 among
// them) runs inside the event. It stands over the window the player was
// using.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace murkfall {

class MessageBoxes {
 public:
  // Boxes take `window`'s title and stand over `over()`, asked as each
  // one shows.
  MessageBoxes(QWidget& window, std::function<QWidget*()> over);

  void showLater(const std::vector<std::string>& messages);

  // The program is ending: no box waiting shows.
  void stop() { m_stopped = true; }

 private:
  QWidget& m_window;
  std::function<QWidget*()> m_over;
  bool m_stopped = false;
};

}  // namespace murkfall
