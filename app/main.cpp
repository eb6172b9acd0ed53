// Start-up: create GameWindow and show it.
#include <QApplication>

#include "ui/game_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  murkfall::GameWindow window;
  window.show();
  return app.exec();
}
