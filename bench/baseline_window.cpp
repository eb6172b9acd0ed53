// The yardstick program for the start-up and memory figures: shows the
// bare window and waits, as the game does.
#include <QApplication>

#include "baseline_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  murkfall::bench::BaselineWindow window;
  window.show();
  return app.exec();
}
