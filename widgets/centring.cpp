#include "widgets/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace murkfall {

namespace {

// Waits for the window's first Show event, centres it and goes.
class FirstShowCentring final : public QObject {
 public:
  explicit FirstShowCentring(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_window && event->type() == QEvent::Show) {
      centre();
      m_window.removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  void centre() {
    const QScreen* screen = m_window.screen() != nullptr ? m_window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = m_window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window.move(frame.topLeft());
  }

  QWidget& m_window;
};

}  // namespace

void centreWhenFirstShown(QWidget& window) { new FirstShowCentring(window); }

}  // namespace murkfall
