#include "ui/game_window.h"

namespace murkfall {

GameWindow::GameWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Murkfall v1.2 (blow-for-blow conversion of original)"));
}

}  // namespace murkfall
