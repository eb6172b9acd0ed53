// Start-up: create GameWindow and show it. --help and --version are
// answered on the terminal before any window system is touched, so they
// work without a display. Qt's own options (the platform, the display, the
// session a session manager restarts the game in, ...) go to Qt; any other
// argument is refused, also before a display is needed.
#include <QApplication>
#include <QIcon>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "accessibility/install.h"
#include "game/version.h"
#include "ui/game_window.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: murkfall [--help | --version] [QT-OPTION...]\n"
    "A text adventure: find the way out of a cave before the time bomb goes off.\n"
    "\n"
    "Without options the game opens its window. It keeps its switches in the\n"
    "settings file murkfall.nfo in the current directory; murkfall-launcher\n"
    "starts it in ~/.local/share/murkfall instead, as the desktop menu does.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options are accepted, among them -platform NAME (xcb, wayland),\n"
    "-display DISPLAY, -session ID, -style NAME and -reverse.\n"
    "\n"
    "See murkfall(6).\n";

constexpr std::string_view kVersion = "murkfall " MURKFALL_PROJECT_VERSION "\n";

// The options QGuiApplication and QApplication take off the command line,
// and whether each is followed by a value (which may also be joined to it
// by '=').
struct QtOption {
  std::string_view name;
  bool takesValue;
};
constexpr std::array kQtOptions{
    QtOption{"platform", true},        QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},   QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},    QtOption{"session", true},
    QtOption{"display", true},         QtOption{"geometry", true},
    QtOption{"style", true},           QtOption{"stylesheet", true},
    QtOption{"qmljsdebugger", true},   QtOption{"reverse", false},
    QtOption{"widgetcount", false},
};

// How many arguments a Qt option at argv[i] spans (1 or 2), or 0 when it is
// none. Qt takes them with one dash or two.
int qtOptionSpan(int argc, char** argv, int i) {
  std::string_view arg = argv[i];
  if (!arg.starts_with('-')) return 0;
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  for (const QtOption& option : kQtOptions) {
    if (option.name != name) continue;
    if (equals != std::string_view::npos) return option.takesValue ? 1 : 0;
    if (!option.takesValue) return 1;
    return i + 1 < argc ? 2 : 0;
  }
  return 0;
}

// Writes an answer to standard output; a failed write (a full disk, a closed
// pipe) is an error the caller must hear of.
int answer(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::perror("murkfall: standard output");
    return 1;
  }
  return 0;
}

int refuse(const char* arg) {
  const std::string_view word = arg;
  std::fprintf(stderr, "murkfall: %s '%s'\nTry 'murkfall --help' for more information.\n",
               word.starts_with('-') ? "unknown option" : "unexpected argument", arg);
  return 2;
}

// What the command line asks for before the game starts: -1 to start it,
// or the exit status of an answer (the first of --help and --version
// decides) or of a refusal (any argument that is neither ours nor Qt's).
int answerCommandLine(int argc, char** argv) {
  std::string_view request;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      if (request.empty()) request = arg;
      continue;
    }
    if (const int span = qtOptionSpan(argc, argv, i); span > 0) {
      i += span - 1;
      continue;
    }
    return refuse(argv[i]);
  }
  if (request.empty()) return -1;
  return answer(request == "--version" ? kVersion : kUsage);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = answerCommandLine(argc, argv); status >= 0) return status;
  // Under GNOME and Xfce, where qt6-gtk-platformtheme is installed (as an
  // ordinary install of Qt brings it), Qt takes GTK's platform theme, and
  // GTK's own accessibility bridge would come into the process with it: a
  // second, empty application of the game's on the accessibility bus,
  // beside Qt's, which holds the windows. Qt's bridge alone tells a screen
  // reader of the game; GTK's is kept out (GTK reads this before it starts).
  setenv("NO_AT_BRIDGE", "1", 1);
  QApplication app(argc, argv);
  // Whatever Qt left is an option this Qt does not know.
  if (argc > 1) return refuse(argv[1]);
  // The desktop entry's name, which a Wayland shell gets as the window's
  // app id, so that it shows the window with the entry's name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.murkfall.murkfall"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/io.murkfall.murkfall.png")));
  murkfall::installAccessibility();
  murkfall::GameWindow window;
  window.show();
  return app.exec();
}
