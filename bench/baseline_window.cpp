// The yardstick program for the start-up and memory figures: shows the
// bare window centred, as the game shows its own, and waits.
#include <QApplication>
#include <QScreen>

#include "baseline_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  murkfall::bench::BaselineWindow window;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  window.show();
  return app.exec();
}
