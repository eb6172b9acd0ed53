// bench-win-control: the yardstick for the winning sequence as the player
// sees it. A window of the game's design size shows the four winning
// paragraphs and "THE END" where the game shows them, in the same colours
// and the same bold sans serif at the same sizes; Return starts five
// precise single-shot timers at once, each showing one of them at its
// ideal time after the press (0.1, 2.6, 5.1, 8.6 and 12.6 s). Its fonts
// are loaded and its glyphs drawn once before the window is shown, and a
// timer that does nothing wakes its event loop every 50 ms: the system
// lets a wait run late by a thousandth of its length (a lone wait of 4 s
// by up to 4 ms), which short waits escape. So what it puts on the screen
// is on time as far as Qt and the X server allow.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <array>

#include "game/screen.h"
#include "ui/game_window_layout.h"
#include "widgets/alignment.h"
#include "widgets/centring.h"
#include "widgets/colours.h"
#include "widgets/twips.h"

namespace murkfall::bench {
namespace {

struct Shown {
  Element element;
  int afterMs;  // after the Return press
};

constexpr std::array<Shown, 5> kSchedule{{
    {Element::lblWin1, 100},
    {Element::lblWin2, 2600},
    {Element::lblWin3, 5100},
    {Element::lblWin4, 8600},
    {Element::lblTheEnd, 12600},
}};

class ControlWindow : public QMainWindow {
 public:
  ControlWindow() {
    setWindowTitle(QStringLiteral("Winning sequence on time"));
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::black);
    client->setPalette(palette);
    setCentralWidget(client);
    for (std::size_t i = 0; i < kSchedule.size(); ++i) {
      const ElementLayout& row = elementLayout(kSchedule[i].element);
      auto* label = new QLabel(QString::fromUtf8(elementDesign(row.element).caption.data(),
                                                 static_cast<qsizetype>(elementDesign(row.element).caption.size())),
                               client);
      QFont font(QStringLiteral("Liberation Sans"));
      font.setPointSizeF(row.font.points);
      font.setBold(true);
      label->setFont(font);
      label->setWordWrap(row.sizing == Sizing::WrapInBox);
      label->setAlignment(qtAlignment(row.align));
      QPalette text = label->palette();
      text.setColor(QPalette::WindowText, bgrColour(row.foreColour));
      label->setPalette(text);
      label->setGeometry(twipsToRect(row.left, row.top, row.width, row.height, *this));
      label->hide();
      // Drawn once off the screen: the font engine is loaded and the glyphs
      // are in the cache before the first tick.
      QImage warm(label->size(), QImage::Format_ARGB32_Premultiplied);
      label->render(&warm);
      m_labels[i] = label;
    }
    resize(twipsToPixelsX(kDesignClientWidth, *this), twipsToPixelsY(kDesignClientHeight, *this));
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.start(50);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Return || m_started) {
      QMainWindow::keyPressEvent(event);
      return;
    }
    m_started = true;
    for (std::size_t i = 0; i < kSchedule.size(); ++i)
      QTimer::singleShot(kSchedule[i].afterMs, Qt::PreciseTimer, m_labels[i], &QWidget::show);
  }

 private:
  std::array<QLabel*, kSchedule.size()> m_labels{};
  QTimer m_heartbeat;
  bool m_started = false;
};

}  // namespace
}  // namespace murkfall::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  murkfall::bench::ControlWindow window;
  murkfall::placeWhenShown(window);
  window.show();
  return app.exec();
}
