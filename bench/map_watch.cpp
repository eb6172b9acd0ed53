// bench-map-watch: starts a program and times it from the exec to the
// moment the X server maps its top-level window, then reads its resident
// memory once the window has had time to paint, and stops it.
//
//   bench-map-watch [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]
//
// Prints one line: map_ms=... rss_kib=... hwm_kib=... maxrss_kib=...
// The watch on the root window is in place before the fork, so no map can
// be missed, and the map is seen the moment the server reports it (no
// polling).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The _NET_WM_PID of a window, or 0 when it has none.
long windowPid(Display* display, Window window) {
  static const Atom kPid = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, kPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// A field of /proc/PID/status in KiB, or -1.
long statusKib(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
  }
  return -1;
}

int usage() {
  std::fprintf(stderr, "usage: bench-map-watch [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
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

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "bench-map-watch: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[first], argv + first);
    std::perror("exec");
    _exit(127);
  }

  double mapMs = -1;
  pollfd watched{ConnectionNumber(display), POLLIN, 0};
  while (mapMs < 0) {
    while (XPending(display) > 0 && mapMs < 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      const double at = msSince(start);
      // A window of another client (none should be here, but the server
      // may be shared) does not count.
      const long pid = windowPid(display, event.xmap.window);
      if (pid == 0 || pid == child) mapMs = at;
    }
    if (mapMs >= 0) break;
    const int left = timeoutMs - static_cast<int>(msSince(start));
    int status = 0;
    if (left <= 0 || waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "bench-map-watch: %s\n", left <= 0 ? "no window mapped in time" : "program ended unmapped");
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return 1;
    }
    poll(&watched, 1, 50);
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long rss = statusKib(child, "VmRSS");
  const long hwm = statusKib(child, "VmHWM");

  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  XCloseDisplay(display);
  std::printf("map_ms=%.3f rss_kib=%ld hwm_kib=%ld maxrss_kib=%ld\n", mapMs, rss, hwm, usage.ru_maxrss);
  return 0;
}
