// bench-enter through the X server: each turn gives the window the
// keyboard, types the command through XTest, waits until the window is
// still, then presses Return: from the press to the first damage of the
// window and to the last damage of that burst. The command is typed well
// inside the text cursor's blink, so a blink never counts as the answer.
//
// The game plays File, New Game (Alt+F, N) and Return for the start view
// first; its settings file (in the working directory) must keep the bomb
// clock off.
//
// Prints a line for people per window and one line "RESULT {json}".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "enter.h"
#include "quantiles.h"
#include "x_watch.h"

namespace murkfall::bench {
namespace {

struct Samples {
  std::vector<double> first;  // press to the first damage
  std::vector<double> last;   // press to the end of the burst
  int unanswered = 0;
};

class EnterWatch {
 public:
  EnterWatch(XWatch& watch, bool pointerInside) : m_watch(watch), m_pointerInside(pointerInside) {}

  void turn(Window window, const std::string& command, Samples* samples) {
    m_watch.focus(window);
    if (!m_pointerInside) {
      const Screen* screen = DefaultScreenOfDisplay(m_watch.display());
      XTestFakeMotionEvent(m_watch.display(), DefaultScreen(m_watch.display()), WidthOfScreen(screen) - 2,
                           HeightOfScreen(screen) - 2, CurrentTime);
      XSync(m_watch.display(), False);
    }
    m_watch.waitQuiet(window, 60, 2000);
    m_watch.type(command);
    m_watch.waitQuiet(window, 60, 2000);
    m_watch.forgetDamage();
    const XClock::time_point press = m_watch.key(XK_Return, true);
    // The answer, a burst that has ended with 40 ms of stillness, comes
    // while the key is still down, as under a finger.
    const XClock::time_point limit = press + std::chrono::milliseconds(500);
    while (XClock::now() < limit && !m_watch.lastDamage(window)) m_watch.pumpFor(1);
    m_watch.waitQuiet(window, 40, 500);
    const DamageReport* first = m_watch.firstDamage(window, press);
    const std::optional<XClock::time_point> last = m_watch.lastDamage(window);
    m_watch.key(XK_Return, false);
    if (samples == nullptr) return;
    if (first == nullptr) {
      ++samples->unanswered;
      return;
    }
    samples->first.push_back(elapsedMs(press, first->at));
    samples->last.push_back(elapsedMs(press, *last));
  }

 private:
  XWatch& m_watch;
  bool m_pointerInside;
};

void print(const char* name, const Samples& s) {
  std::printf(
      "%-9s Return->first damage median %7.3f ms  p90 %7.3f  max %7.3f | ->end of burst median %7.3f ms "
      "| n=%zu unanswered=%d\n",
      name, quantile(s.first, 0.5), quantile(s.first, 0.9), quantile(s.first, 1.0), quantile(s.last, 0.5),
      s.first.size(), s.unanswered);
}

}  // namespace

int enterThroughServer(const EnterRun& run, char* game, char* baseline) {
  const int turns = run.turns;
  const bool pointerInside = run.pointerInside;
  XWatch watch;
  char* gameArgv[] = {game, nullptr};
  char* baselineArgv[] = {baseline, nullptr};
  const pid_t gamePid = watch.launch(gameArgv);
  const pid_t baselinePid = watch.launch(baselineArgv);
  if (!watch.waitForMap(gamePid, 20000) || !watch.waitForMap(baselinePid, 20000)) {
    std::fprintf(stderr, "bench-enter: a window was not mapped\n");
    return 1;
  }
  const Window gameWindow = watch.window(gamePid);
  const Window baselineWindow = watch.window(baselinePid);
  watch.move(baselineWindow, 20, 40);
  XWindowAttributes attributes{};
  XGetWindowAttributes(watch.display(), baselineWindow, &attributes);
  watch.move(gameWindow, 20 + attributes.width + 40, 40);
  watch.waitQuiet(gameWindow, 200, 3000);

  watch.focus(gameWindow);
  watch.waitQuiet(gameWindow, 150, 3000);
  watch.chord(XK_Alt_L, XK_f);
  watch.waitQuiet(gameWindow, 150, 3000);
  watch.tap(XK_n);
  watch.waitQuiet(gameWindow, 150, 3000);
  watch.tap(XK_Return);  // the start view: room 3
  watch.waitQuiet(gameWindow, 150, 3000);

  EnterWatch enter(watch, pointerInside);
  constexpr int kWarmUp = 4;
  Samples gameSamples, baselineSamples;
  for (int i = 0; i < kWarmUp + turns; ++i) {
    const bool counted = i >= kWarmUp;
    const std::string command = kEnterCommands[static_cast<std::size_t>(i) % kEnterCommands.size()];
    // Who goes first alternates, so that neither always follows the other.
    if (i % 2 == 0) {
      enter.turn(gameWindow, command, counted ? &gameSamples : nullptr);
      enter.turn(baselineWindow, command, counted ? &baselineSamples : nullptr);
    } else {
      enter.turn(baselineWindow, command, counted ? &baselineSamples : nullptr);
      enter.turn(gameWindow, command, counted ? &gameSamples : nullptr);
    }
  }
  std::printf("through the X server, %d turns each, pointer %s the windows\n", turns,
              pointerInside ? "inside" : "outside");
  print("game", gameSamples);
  print("baseline", baselineSamples);
  std::printf(
      "RESULT {\"pointer_inside\": %s, \"game\": {\"first\": %s, \"last\": %s, \"unanswered\": %d}, "
      "\"baseline\": {\"first\": %s, \"last\": %s, \"unanswered\": %d}}\n",
      pointerInside ? "true" : "false", summary(gameSamples.first).c_str(), summary(gameSamples.last).c_str(),
      gameSamples.unanswered, summary(baselineSamples.first).c_str(), summary(baselineSamples.last).c_str(),
      baselineSamples.unanswered);
  return 0;
}

}  // namespace murkfall::bench
