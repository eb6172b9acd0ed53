// bench-win through the X server: starts the program, gives its window
// the keyboard and plays the keys; from the XTest Return press that starts
// the sequence to the first damage of the window at each of the five ticks,
// through the X server alone.
//
// Prints one line "RESULT {json}": per tick its ideal time, the first and
// the last damage of the burst that showed it (ms after the press), how
// many rectangles and how many pixels it drew; and how many rectangles
// were drawn between the ticks.
#include <cstdio>
#include <string>

#include "win.h"
#include "x_watch.h"

namespace murkfall::bench {
namespace {

// A tick's burst: damage from a little before its ideal time to well after
// it; nothing else is due in between.
constexpr double kBefore = 40;
constexpr double kAfter = 400;

}  // namespace

int winThroughServer(bool game, char** argv) {
  XWatch watch;
  const pid_t pid = watch.launch(argv);
  if (!watch.waitForMap(pid, 20000)) {
    std::fprintf(stderr, "bench-win: no window mapped\n");
    return 1;
  }
  const Window window = watch.window(pid);
  watch.waitQuiet(window, 200, 3000);
  watch.focus(window);
  watch.waitQuiet(window, 200, 3000);
  if (game) {
    watch.chord(XK_Alt_L, XK_f);
    watch.waitQuiet(window, 150, 3000);
    watch.tap(XK_n);
    watch.waitQuiet(window, 150, 3000);
    watch.tap(XK_Return);  // the start view, with the command box
    watch.waitQuiet(window, 150, 3000);
    watch.type(kWinWord);
    watch.waitQuiet(window, 150, 3000);
  }
  watch.forgetDamage();
  const XClock::time_point press = watch.key(XK_Return, true);
  watch.pumpFor(5);
  watch.key(XK_Return, false);
  watch.pump(press + std::chrono::milliseconds(static_cast<int>(kWinTicks.back().idealMs + kAfter + 100)));

  auto at = [press](double ms) {
    return press + std::chrono::duration_cast<XClock::duration>(std::chrono::duration<double, std::milli>(ms));
  };
  std::string json = "{\"ticks\": [";
  int between = 0;
  for (const DamageReport& d : watch.damage()) {
    if (d.window != window || d.at < at(kBefore)) continue;
    bool inTick = false;
    for (const WinTick& tick : kWinTicks)
      inTick = inTick || (d.at >= at(tick.idealMs - kBefore) && d.at < at(tick.idealMs + kAfter));
    if (!inTick) ++between;
  }
  for (std::size_t i = 0; i < kWinTicks.size(); ++i) {
    const double ideal = kWinTicks[i].idealMs;
    double first = -1, last = -1;
    long rects = 0, pixels = 0;
    for (const DamageReport& d : watch.damage()) {
      if (d.window != window || d.at < at(ideal - kBefore) || d.at >= at(ideal + kAfter)) continue;
      const double ms = elapsedMs(press, d.at);
      if (first < 0) first = ms;
      last = ms;
      ++rects;
      pixels += static_cast<long>(d.width) * d.height;
    }
    char row[200];
    std::snprintf(row, sizeof row,
                  "%s{\"ideal\": %.0f, \"first\": %.3f, \"last\": %.3f, \"rects\": %ld, \"pixels\": %ld}",
                  i == 0 ? "" : ", ", ideal, first, last, rects, pixels);
    json += row;
  }
  json += "], \"between\": " + std::to_string(between) + "}";
  watch.stop(pid);
  std::printf("RESULT %s\n", json.c_str());
  return 0;
}

}  // namespace murkfall::bench
