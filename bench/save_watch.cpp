// bench-save: the Options window's OK, through the X server, as the player
// meets it: from the release of a click on the OK button (a button acts
// on the release) to the server's unmap of that window, the save being
// done in between. Each round opens the window from GameWindow (Alt+O, the
// menu command Options), waits until it is mapped and still, then clicks
// OK. (OK's access key is no good here: Qt shows a button pressed by its
// key for 100 ms before it acts.) Two builds of the game may be watched side by
// side on one server, each in a folder of its own, taking turns; which
// goes first alternates.
//
//   bench-save [--saves N] [--warm-up K] -- FOLDER GAME [FOLDER GAME]
//
// The settings file is the one in each FOLDER, so put them on the disk to
// be measured; a round after which it was not written anew counts as
// unsaved. Prints a line for people per game and one line "RESULT {json}".
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "quantiles.h"
#include "x_watch.h"

namespace murkfall::bench {
namespace {

struct Subject {
  std::string folder;
  char* program = nullptr;
  pid_t pid = 0;
  Window gameWindow = None;
  Window options = None;   // the Options window, once it was first shown
  std::vector<double> ok;  // OK to the window's unmap, ms
  int unanswered = 0;
  int unsaved = 0;  // rounds after which the settings file was not written anew
};

// When the settings file in `folder` was last written.
timespec writtenAt(const std::string& folder) {
  struct stat info = {};
  if (stat((folder + "/murkfall.nfo").c_str(), &info) != 0) return {};
  return info.st_mtim;
}

// Alt held, `key` pressed: the time of the press.
XClock::time_point altPress(XWatch& watch, KeySym key) {
  watch.key(XK_Alt_L, true);
  watch.pumpFor(5);
  return watch.key(key, true);
}

void altRelease(XWatch& watch, KeySym key) {
  watch.key(key, false);
  watch.key(XK_Alt_L, false);
  XFlush(watch.display());
}

// Where the Options window has its OK button, in pixels of the window: the
// button's place in twips (options/options_layout.h) scaled as the window
// is, 5370 x 2850 twips.
void pointAtOk(XWatch& watch, Window options) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(watch.display(), options, &attributes);
  const int x = (3240 + 2055 / 2) * attributes.width / 5370;
  const int y = (2280 + 495 / 2) * attributes.height / 2850;
  int rootX = 0, rootY = 0;
  Window unused = None;
  XTranslateCoordinates(watch.display(), options, DefaultRootWindow(watch.display()), x, y, &rootX, &rootY, &unused);
  XTestFakeMotionEvent(watch.display(), DefaultScreen(watch.display()), rootX, rootY, CurrentTime);
  XSync(watch.display(), False);
}

// One round: opens the Options window and clicks its OK; false when the
// window did not open.
bool round(XWatch& watch, Subject& s, bool counted) {
  watch.focus(s.gameWindow);
  watch.waitQuiet(s.gameWindow, 60, 2000);
  const XClock::time_point opening = altPress(watch, XK_o);
  const auto shown = watch.waitForMapping(true, opening, s.options, s.pid, s.gameWindow, 5000);
  altRelease(watch, XK_o);
  if (!shown) return false;
  s.options = shown->window;
  watch.pumpFor(30);
  const timespec before = writtenAt(s.folder);
  watch.focus(s.options);
  pointAtOk(watch, s.options);
  watch.waitQuiet(s.options, 60, 2000);
  XTestFakeButtonEvent(watch.display(), 1, True, CurrentTime);
  XFlush(watch.display());
  watch.pumpFor(20);
  const XClock::time_point press = XClock::now();
  XTestFakeButtonEvent(watch.display(), 1, False, CurrentTime);
  XFlush(watch.display());
  const auto closed = watch.waitForMapping(false, press, s.options, 0, None, 5000);
  if (!counted) return true;
  const timespec after = writtenAt(s.folder);
  if (after.tv_sec == before.tv_sec && after.tv_nsec == before.tv_nsec) ++s.unsaved;
  if (!closed) {
    ++s.unanswered;
    return true;
  }
  s.ok.push_back(elapsedMs(press, closed->at));
  return true;
}

int usage() {
  std::fprintf(stderr, "usage: bench-save [--saves N] [--warm-up K] -- FOLDER GAME [FOLDER GAME]\n");
  return 2;
}

}  // namespace
}  // namespace murkfall::bench

int main(int argc, char** argv) {
  using namespace murkfall::bench;
  int saves = 100;
  int warmUp = 5;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--saves" && i + 1 < argc) {
      saves = std::atoi(argv[++i]);
    } else if (arg == "--warm-up" && i + 1 < argc) {
      warmUp = std::atoi(argv[++i]);
    } else {
      return usage();
    }
  }
  const int rest = argc - i;
  if (rest != 2 && rest != 4) return usage();
  try {
    XWatch watch;
    std::vector<Subject> subjects;
    for (int k = i; k < argc; k += 2) {
      Subject& s = subjects.emplace_back();
      s.folder = argv[k];
      s.program = argv[k + 1];
    }
    int x = 20;
    for (Subject& s : subjects) {
      char* args[] = {s.program, nullptr};
      s.pid = watch.launch(args, s.folder.c_str());
      if (!watch.waitForMap(s.pid, 20000)) {
        std::fprintf(stderr, "bench-save: %s mapped no window\n", s.program);
        return 1;
      }
      s.gameWindow = watch.window(s.pid);
      watch.move(s.gameWindow, x, 40);
      x += 640;
    }
    for (int r = 0; r < warmUp + saves; ++r) {
      for (std::size_t k = 0; k < subjects.size(); ++k) {
        Subject& s = subjects[(k + static_cast<std::size_t>(r)) % subjects.size()];
        if (!round(watch, s, r >= warmUp)) {
          std::fprintf(stderr, "bench-save: %s showed no Options window\n", s.program);
          return 1;
        }
      }
    }
    std::string json = "RESULT {\"saves\": " + std::to_string(saves) + ", \"games\": [";
    for (std::size_t k = 0; k < subjects.size(); ++k) {
      const Subject& s = subjects[k];
      std::printf(
          "%-40s OK -> window closed median %7.3f ms  p90 %7.3f  worst %7.3f | n=%zu unanswered=%d unsaved=%d\n",
          s.program, quantile(s.ok, 0.5), quantile(s.ok, 0.9), quantile(s.ok, 1.0), s.ok.size(), s.unanswered,
          s.unsaved);
      json += std::string(k == 0 ? "" : ", ") + "{\"program\": \"" + s.program + "\", \"ok\": " + summary(s.ok) +
              ", \"unanswered\": " + std::to_string(s.unanswered) + ", \"unsaved\": " + std::to_string(s.unsaved) + "}";
    }
    std::printf("%s]}\n", json.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bench-save: %s\n", failure.what());
    return 1;
  }
  return 0;
}
