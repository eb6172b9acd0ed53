// The outside view of a program's window, as the X server reports it: the
// watcher starts the program, sees its top-level window created and
// mapped (SubstructureNotify on the root window), sees every change to the
// window's contents (XDamage, one report per rectangle drawn), and plays
// the player's keys and pointer (XTest). Every event is timed on the
// watcher's monotonic clock as it is read from the connection, so two
// programs watched alike compare fairly.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace murkfall::bench {

using XClock = std::chrono::steady_clock;

inline double elapsedMs(XClock::time_point from, XClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct DamageReport {
  XClock::time_point at;
  Window window;
  int x, y, width, height;
};

// A field of /proc/PID/status in KiB, or -1.
inline long statusKib(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
      return std::strtol(line.c_str() + length + 1, nullptr, 10);
  }
  return -1;
}

class XWatch {
 public:
  XWatch() {
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) throw std::runtime_error("cannot open the display");
    int error = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
      throw std::runtime_error("the X server lacks the DAMAGE extension");
    if (!XTestQueryExtension(m_display, &error, &error, &major, &minor))
      throw std::runtime_error("the X server lacks the XTEST extension");
    // A window may go before its damage watch is in place; that is no
    // failure of the watcher.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
  }
  ~XWatch() {
    for (const Child& child : m_children) stop(child.pid);
    XCloseDisplay(m_display);
  }
  XWatch(const XWatch&) = delete;
  XWatch& operator=(const XWatch&) = delete;

  Display* display() const { return m_display; }

  // Forks and execs `argv` (null-terminated) in `directory`, or in the
  // current directory; the start time is taken just before the fork.
  pid_t launch(char* const* argv, const char* directory = nullptr) {
    const XClock::time_point start = XClock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
      close(ConnectionNumber(m_display));
      if (directory != nullptr && chdir(directory) != 0) {
        std::perror("chdir");
        _exit(127);
      }
      execvp(argv[0], argv);
      std::perror("exec");
      _exit(127);
    }
    m_children.push_back(Child{pid, start, None, {}});
    return pid;
  }

  XClock::time_point started(pid_t pid) const { return child(pid).start; }

  // Reads events until `pid`'s top-level window is mapped; returns the time
  // of the map, or nothing when the program ended or `timeoutMs` passed.
  std::optional<XClock::time_point> waitForMap(pid_t pid, int timeoutMs) {
    Child& c = child(pid);
    const XClock::time_point until = c.start + std::chrono::milliseconds(timeoutMs);
    while (c.window == None) {
      int status = 0;
      if (XClock::now() >= until || waitpid(pid, &status, WNOHANG) == pid) return std::nullopt;
      pump(std::min(until, XClock::now() + std::chrono::milliseconds(50)));
    }
    return c.mapped;
  }

  Window window(pid_t pid) const { return child(pid).window; }

  // Every map and unmap of a top-level window the server reported, in order.
  struct MapReport {
    XClock::time_point at;
    Window window;
    long pid;     // the window's _NET_WM_PID, 0 when it has none
    bool mapped;  // false: unmapped
  };
  const std::vector<MapReport>& maps() const { return m_maps; }

  // Reads events until a report after `from` of `window` (or of any window
  // of `pid` but `except`, when `window` is None) being mapped or unmapped
  // as `mapped` says; the report, or nothing after `timeoutMs`.
  std::optional<MapReport> waitForMapping(bool mapped, XClock::time_point from, Window window, long pid, Window except,
                                          int timeoutMs) {
    const XClock::time_point until = XClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      for (const MapReport& m : m_maps) {
        if (m.at < from || m.mapped != mapped) continue;
        if (window != None ? m.window == window : m.pid == pid && m.window != except) return m;
      }
      if (XClock::now() >= until) return std::nullopt;
      pump(std::min(until, XClock::now() + std::chrono::milliseconds(20)));
    }
  }

  // Reads and times events until `until`.
  void pump(XClock::time_point until) {
    pollfd watched{ConnectionNumber(m_display), POLLIN, 0};
    for (;;) {
      drain();
      const double left = elapsedMs(XClock::now(), until);
      if (left <= 0) return;
      poll(&watched, 1, static_cast<int>(left) + 1);
    }
  }
  void pumpFor(double ms) { pump(XClock::now() + toDuration(ms)); }

  // Reads events until `window` has had no damage for `quietMs`, or until
  // `limitMs` have passed.
  void waitQuiet(Window window, double quietMs, double limitMs) {
    const XClock::time_point limit = XClock::now() + toDuration(limitMs);
    while (XClock::now() < limit) {
      pump(std::min(limit, XClock::now() + toDuration(quietMs / 4)));
      const std::optional<XClock::time_point> last = lastDamage(window);
      if (!last || elapsedMs(*last, XClock::now()) >= quietMs) return;
    }
  }

  const std::vector<DamageReport>& damage() const { return m_damage; }
  void forgetDamage() { m_damage.clear(); }

  std::optional<XClock::time_point> lastDamage(Window window) const {
    for (auto it = m_damage.rbegin(); it != m_damage.rend(); ++it)
      if (it->window == window) return it->at;
    return std::nullopt;
  }

  // The first damage of `window` at or after `from`.
  const DamageReport* firstDamage(Window window, XClock::time_point from) const {
    for (const DamageReport& d : m_damage)
      if (d.window == window && d.at >= from) return &d;
    return nullptr;
  }

  // Gives `window` the keyboard, with the pointer in its middle, as a
  // player's click would.
  void focus(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0, y = 0;
    Window unused = None;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), attributes.width / 2, attributes.height / 2,
                          &x, &y, &unused);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
  }

  void move(Window window, int x, int y) {
    XMoveWindow(m_display, window, x, y);
    XSync(m_display, False);
  }

  // One key down or up; the time is taken just before it leaves.
  XClock::time_point key(KeySym sym, bool down) {
    const KeyCode code = XKeysymToKeycode(m_display, sym);
    const XClock::time_point at = XClock::now();
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    XFlush(m_display);
    return at;
  }
  // A key pressed and let go; returns the time of the press.
  XClock::time_point tap(KeySym sym, double holdMs = 5) {
    const XClock::time_point at = key(sym, true);
    pumpFor(holdMs);
    key(sym, false);
    return at;
  }
  // A key pressed with a modifier held.
  void chord(KeySym modifier, KeySym sym) {
    key(modifier, true);
    pumpFor(5);
    tap(sym);
    key(modifier, false);
    XFlush(m_display);
  }
  // Lower-case letters and spaces, as a player types them.
  void type(const std::string& text, double gapMs = 8) {
    for (const char c : text) {
      tap(c == ' ' ? XK_space : static_cast<KeySym>(XK_a + (c - 'a')));
      pumpFor(gapMs);
    }
  }

  // SIGTERM, and the child's peak resident memory from wait4 (KiB).
  long stop(pid_t pid) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [pid](const Child& c) { return c.pid == pid; });
    if (it == m_children.end()) return -1;
    m_children.erase(it);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    return usage.ru_maxrss;
  }

 private:
  struct Child {
    pid_t pid;
    XClock::time_point start;
    Window window;
    XClock::time_point mapped;
  };

  static XClock::duration toDuration(double ms) {
    return std::chrono::duration_cast<XClock::duration>(std::chrono::duration<double, std::milli>(ms));
  }

  Child& child(pid_t pid) { return const_cast<Child&>(static_cast<const XWatch*>(this)->child(pid)); }
  const Child& child(pid_t pid) const {
    for (const Child& c : m_children)
      if (c.pid == pid) return c;
    throw std::runtime_error("no such child");
  }

  // The _NET_WM_PID of a window, or 0 when it has none.
  long windowPid(Window window) const {
    const Atom kPid = XInternAtom(m_display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(m_display, window, kPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
      if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
      XFree(data);
    }
    return pid;
  }

  void drain() {
    while (XEventsQueued(m_display, QueuedAfterReading) > 0) {
      XEvent event;
      XNextEvent(m_display, &event);
      const XClock::time_point at = XClock::now();
      if (event.type == m_damageEvent + XDamageNotify) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
        m_damage.push_back({at, d.drawable, d.area.x, d.area.y, d.area.width, d.area.height});
      } else if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        // Watched from its creation, so that not even the first paint after
        // the map can come before the watch.
        XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportRawRectangles);
        XFlush(m_display);
      } else if (event.type == UnmapNotify) {
        m_maps.push_back({at, event.xunmap.window, 0, false});
      } else if (event.type == MapNotify && !event.xmap.override_redirect) {
        const long pid = windowPid(event.xmap.window);
        m_maps.push_back({at, event.xmap.window, pid, true});
        for (Child& c : m_children) {
          if (c.window == None && (pid == c.pid || (pid == 0 && m_children.size() == 1))) {
            c.window = event.xmap.window;
            c.mapped = at;
            break;
          }
        }
      }
    }
  }

  Display* m_display = nullptr;
  int m_damageEvent = 0;
  std::vector<Child> m_children;
  std::vector<DamageReport> m_damage;
  std::vector<MapReport> m_maps;
};

}  // namespace murkfall::bench
