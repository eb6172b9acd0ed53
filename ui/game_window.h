// GameWindow: the main window. It builds its widgets from the layout table,
// forwards every event to the game core and shows the screen model after it.
#pragma once

#include <QMainWindow>

namespace murkfall {

class GameWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit GameWindow(QWidget* parent = nullptr);
};

}  // namespace murkfall
