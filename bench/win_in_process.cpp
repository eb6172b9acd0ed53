// bench-win in the game's own process: plays one winning sequence in
// GameWindow and records when each of its texts appears, counted from the
// OK press that typed the hidden win word. A text appears when its label
// gets its Show event; the end of its first paint after that is recorded
// too.
//
// Prints a table for people and, last, one line "RESULT {json}".
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "accessibility/install.h"
#include "game_handles.h"
#include "paint_probe.h"
#include "ui/game_window.h"
#include "win.h"

namespace murkfall::bench {
namespace {

class AppearanceLog : public QObject {
 public:
  std::array<QWidget*, kWinTicks.size()> labels{};
  std::array<std::optional<Clock::time_point>, kWinTicks.size()> shown;
  std::array<std::optional<Clock::time_point>, kWinTicks.size()> painted;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (object != labels[i]) continue;
      if (event->type() == QEvent::Show && !shown[i]) shown[i] = Clock::now();
      if (event->type() == QEvent::Paint && shown[i] && !painted[i] && m_inside != object) {
        m_inside = object;
        QCoreApplication::sendEvent(object, event);
        m_inside = nullptr;
        painted[i] = Clock::now();
        return true;
      }
    }
    return false;
  }

 private:
  QObject* m_inside = nullptr;
};

}  // namespace

int winInProcess(int& argc, char** argv) {
  QApplication app(argc, argv);
  murkfall::installAccessibility();
  auto scratch = enterScratchDirectory();
  if (!scratch) return 1;

  GameWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "GameWindow was not exposed\n");
    return 1;
  }
  const GameHandles handles = findGameHandles(&window);
  AppearanceLog log;
  QString missing = handles.missing();
  for (std::size_t i = 0; i < kWinTicks.size() && missing.isEmpty(); ++i) {
    log.labels[i] = window.findChild<QWidget*>(QString::fromLatin1(kWinTicks[i].label));
    if (log.labels[i] == nullptr)
      missing = QString::fromLatin1(kWinTicks[i].label);
    else
      log.labels[i]->installEventFilter(&log);
  }
  if (!missing.isEmpty()) {
    std::printf("GameWindow lacks %s so far: no winning sequence to time\nRESULT null\n", qPrintable(missing));
    return 0;
  }

  handles.newGame->trigger();
  QTest::qWait(20);
  handles.cmdOK->click();  // the start view shows the text box
  QTest::qWait(20);
  QTest::keyClicks(handles.Text1, QString::fromLatin1(kWinWord));
  QTest::qWait(50);

  const Clock::time_point start = Clock::now();
  handles.cmdOK->click();

  // Until "THE END" has been painted, with room to spare for a late one.
  QEventLoop loop;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
    const double waited = msBetween(start, Clock::now());
    if ((log.painted.back() && waited > kWinTicks.back().idealMs + 200) || waited > kWinTicks.back().idealMs + 5000) {
      loop.quit();
    }
  });
  watch.start();
  loop.exec();

  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
  std::string json = "{\"platform\": \"" + QGuiApplication::platformName().toStdString() + "\", \"ticks\": [";
  for (std::size_t i = 0; i < kWinTicks.size(); ++i) {
    const double shownMs = log.shown[i] ? msBetween(start, *log.shown[i]) : -1;
    const double paintedMs = log.painted[i] ? msBetween(start, *log.painted[i]) : -1;
    std::printf("%-10s ideal %7.1f ms  shown %9.3f ms (%+7.3f)  painted %9.3f ms (%+7.3f)\n", kWinTicks[i].label,
                kWinTicks[i].idealMs, shownMs, shownMs - kWinTicks[i].idealMs, paintedMs,
                paintedMs - kWinTicks[i].idealMs);
    char row[200];
    std::snprintf(row, sizeof row, "%s{\"label\": \"%s\", \"ideal\": %.1f, \"shown\": %.3f, \"painted\": %.3f}",
                  i == 0 ? "" : ", ", kWinTicks[i].label, kWinTicks[i].idealMs, shownMs, paintedMs);
    json += row;
  }
  json += "]}";
  std::printf("RESULT %s\n", json.c_str());
  return 0;
}

}  // namespace murkfall::bench
