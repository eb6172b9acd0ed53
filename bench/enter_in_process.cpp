// bench-enter in the game's own process: the time from the Enter key in
// the command box to the end of the paint that shows the new room, beside
// the same time for the bare baseline window (Enter to the repaint of its
// label), one command each in turn. The command is typed with
// QTest::keyClicks, then Enter (QTest::keyClick) to the end of the watched
// label's Paint event, to the end of the top level's UpdateRequest that
// carried it and, on X11, to a server round trip after it; and how long
// the key event itself took.
//
// The windows stand side by side. With the pointer inside it is moved into
// each window before its turn. It matters on X11: while the pointer is in
// a window, every child widget it shows costs Qt a round trip to the
// server to ask where the pointer is.
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "accessibility/install.h"
#include "baseline_window.h"
#include "enter.h"
#include "game_handles.h"
#include "paint_probe.h"
#include "quantiles.h"
#include "ui/game_window.h"

namespace murkfall::bench {
namespace {

struct Samples {
  std::vector<double> toPaint;   // Enter to the end of the watched widget's paint
  std::vector<double> toFrame;   // Enter to the end of the frame that carried it
  std::vector<double> handled;   // Enter to the return of the key event
  std::vector<double> anyFrame;  // Enter to the end of the first frame, whatever it held
  std::vector<double> toServer;  // Enter to the X server's having taken that frame in
  int unpainted = 0;             // turns whose watched widget did not repaint
};

// One window under test: where Enter goes, which widget shows the answer,
// and what to type before each Enter.
class Subject {
 public:
  Subject(QWidget* window, QLineEdit* edit, QWidget* watched, std::vector<QString> commands)
      : m_window(window), m_edit(edit), m_probe(watched, window), m_commands(std::move(commands)) {
    // On X11 the flush only sends the frame; a round trip right after it
    // tells when the server has drawn it.
    // (The offscreen platform may answer for X11 too, without a server.)
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && QGuiApplication::platformName() == QLatin1String("xcb") && x11->connection() != nullptr) {
      xcb_connection_t* connection = x11->connection();
      m_probe.setAfterFrame([this, connection] {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        m_serverEnd = Clock::now();
      });
    }
  }

  // Types the next command and lets every paint it causes go out, then
  // presses Enter and waits for the answer to be painted.
  void turn(Samples* samples, bool pointerInside) {
    const QRect screen = m_window->screen()->geometry();
    QCursor::setPos(pointerInside ? m_window->geometry().center() : screen.bottomRight() - QPoint(2, 2));
    QApplication::setActiveWindow(m_window);
    m_edit->setFocus();
    QTest::keyClicks(m_edit, m_commands[m_next++ % m_commands.size()]);
    QTest::qWait(15);

    m_probe.arm();
    m_serverEnd.reset();
    const Clock::time_point start = Clock::now();
    QTest::keyClick(m_edit, Qt::Key_Return);
    const Clock::time_point handled = Clock::now();
    waitForPaint(start);
    if (samples == nullptr) return;
    samples->handled.push_back(msBetween(start, handled));
    if (m_probe.anyFrameEnd()) samples->anyFrame.push_back(msBetween(start, *m_probe.anyFrameEnd()));
    if (m_probe.watchedEnd() && m_probe.frameEnd()) {
      samples->toPaint.push_back(msBetween(start, *m_probe.watchedEnd()));
      samples->toFrame.push_back(msBetween(start, *m_probe.frameEnd()));
      if (m_serverEnd) samples->toServer.push_back(msBetween(start, *m_serverEnd));
    } else {
      ++samples->unpainted;
    }
  }

 private:
  // Until the frame with the watched widget is out; or, when a frame went
  // out without it, a little longer in case it comes in a second one.
  void waitForPaint(Clock::time_point start) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      const double waited = msBetween(start, Clock::now());
      const bool done = m_probe.frameEnd().has_value();
      const bool givenUp = (m_probe.anyFrameEnd() && waited > 60) || waited > 500;
      if (done || givenUp) loop.quit();
    });
    poll.start();
    loop.exec();
  }

  QWidget* m_window;
  QLineEdit* m_edit;
  PaintProbe m_probe;
  std::vector<QString> m_commands;
  std::size_t m_next = 0;
  std::optional<Clock::time_point> m_serverEnd;
};

void print(const char* name, const Samples& s) {
  std::printf(
      "%-9s Enter->paint median %7.3f ms  p90 %7.3f  max %7.3f | Enter->frame median %7.3f ms | "
      "on server median %7.3f ms | key handled median %7.3f ms | first frame median %7.3f ms | n=%zu "
      "unpainted=%d\n",
      name, quantile(s.toPaint, 0.5), quantile(s.toPaint, 0.9), quantile(s.toPaint, 1.0), quantile(s.toFrame, 0.5),
      quantile(s.toServer, 0.5), quantile(s.handled, 0.5), quantile(s.anyFrame, 0.5), s.toPaint.size(), s.unpainted);
}

std::string json(const Samples& s) {
  return "{\"paint\": " + summary(s.toPaint) + ", \"frame\": " + summary(s.toFrame) +
         ", \"handled\": " + summary(s.handled) + ", \"any_frame\": " + summary(s.anyFrame) +
         ", \"server\": " + summary(s.toServer) + ", \"unpainted\": " + std::to_string(s.unpainted) + "}";
}

}  // namespace

int enterInProcess(int& argc, char** argv, const EnterRun& run) {
  QApplication app(argc, argv);
  murkfall::installAccessibility();
  const int turns = run.turns;
  const bool pointerInside = run.pointerInside;
  auto scratch = enterScratchDirectory();
  if (!scratch) return 1;

  BaselineWindow baseline;
  baseline.show();
  GameWindow game;
  game.show();
  if (!QTest::qWaitForWindowExposed(&baseline) || !QTest::qWaitForWindowExposed(&game)) {
    std::fprintf(stderr, "a window was not exposed\n");
    return 1;
  }
  baseline.move(20, 60);
  game.move(baseline.frameGeometry().right() + 40, 60);

  const GameHandles handles = findGameHandles(&game);
  const QString missing = handles.missing();
  std::vector<QString> commands;
  for (const char* command : kEnterCommands) commands.push_back(QString::fromLatin1(command));
  std::optional<Subject> gameSubject;
  if (missing.isEmpty()) {
    handles.newGame->trigger();
    QTest::qWait(20);
    handles.cmdOK->click();  // the start view: room 3
    QTest::qWait(20);
    gameSubject.emplace(&game, handles.Text1, handles.lblCaption, commands);
  } else {
    std::printf("GameWindow lacks %s so far: game figures skipped\n", qPrintable(missing));
  }
  Subject baselineSubject(&baseline, baseline.edit(), baseline.label(), commands);

  constexpr int kWarmUp = 6;
  Samples gameSamples, baselineSamples;
  for (int i = 0; i < kWarmUp + turns; ++i) {
    const bool counted = i >= kWarmUp;
    if (gameSubject) gameSubject->turn(counted ? &gameSamples : nullptr, pointerInside);
    baselineSubject.turn(counted ? &baselineSamples : nullptr, pointerInside);
  }

  std::printf("platform %s, %d turns each, pointer %s the windows\n", qPrintable(QGuiApplication::platformName()),
              turns, pointerInside ? "inside" : "outside");
  if (gameSubject) print("game", gameSamples);
  print("baseline", baselineSamples);
  std::printf("RESULT {\"platform\": \"%s\", \"pointer_inside\": %s, \"game\": %s, \"baseline\": %s}\n",
              qPrintable(QGuiApplication::platformName()), pointerInside ? "true" : "false",
              gameSubject ? json(gameSamples).c_str() : "null", json(baselineSamples).c_str());
  return 0;
}

}  // namespace murkfall::bench
