// bench-map-watch: starts a program and times it from the exec to the
// moment the X server maps its top-level window and to the first damage of
// that window (its first frame reaching the screen), then reads its
// resident memory once the window has had time to paint, and stops it.
//
//   bench-map-watch [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]
//
// Prints one line: map_ms=... damage_ms=... rss_kib=... hwm_kib=...
// maxrss_kib=... The watch on the root window is in place before the fork
// and the damage watch from the window's creation, so neither the map nor
// the first frame can be missed; both are seen the moment the server
// reports them (no polling).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "x_watch.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: bench-map-watch [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace murkfall::bench;
  int settleMs = 500;
  int timeoutMs = 20000;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (arg == "--settle" && first + 1 < argc) {
      settleMs = std::atoi(argv[++first]);
    } else if (arg == "--timeout" && first + 1 < argc) {
      timeoutMs = std::atoi(argv[++first]);
    } else {
      return usage();
    }
  }
  if (first >= argc) return usage();

  try {
    XWatch watch;
    const pid_t pid = watch.launch(argv + first);
    const auto mapped = watch.waitForMap(pid, timeoutMs);
    if (!mapped) {
      std::fprintf(stderr, "bench-map-watch: no window mapped in time, or the program ended\n");
      return 1;
    }
    const XClock::time_point start = watch.started(pid);
    const Window window = watch.window(pid);
    watch.pump(*mapped + std::chrono::milliseconds(settleMs));
    const DamageReport* painted = watch.firstDamage(window, *mapped);
    const long rss = statusKib(pid, "VmRSS");
    const long hwm = statusKib(pid, "VmHWM");
    const long maxRss = watch.stop(pid);
    std::printf("map_ms=%.3f damage_ms=%.3f rss_kib=%ld hwm_kib=%ld maxrss_kib=%ld\n", elapsedMs(start, *mapped),
                painted != nullptr ? elapsedMs(start, painted->at) : -1.0, rss, hwm, maxRss);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bench-map-watch: %s\n", failure.what());
    return 1;
  }
  return 0;
}
