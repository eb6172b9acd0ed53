// Start-up: create GameWindow and show it. The only options, --help and
// --version, are answered on the terminal before any window system is
// touched, so they work without a display.
#include <QApplication>

#include <cstdio>
#include <string_view>

#include "ui/game_window.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: murkfall [--help | --version]\n"
    "A text adventure: find the way out of a cave before the time bomb goes off.\n"
    "\n"
    "Without options the game opens its window. It keeps its switches in the\n"
    "settings file murkfall.nfo in the current directory; murkfall-launcher\n"
    "starts it in ~/.local/share/murkfall instead, as the desktop menu does.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "See murkfall(6).\n";

constexpr std::string_view kVersion = "murkfall " MURKFALL_VERSION "\n";

// Writes an answer to standard output; a failed write (a full disk, a closed
// pipe) is an error the caller must hear of.
int answer(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::perror("murkfall: standard output");
    return 1;
  }
  return 0;
}

// Answers a command line with arguments: the first of --help and --version
// decides, and any other argument anywhere is refused.
int answerCommandLine(int argc, char** argv) {
  std::string_view request;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      if (request.empty()) request = arg;
      continue;
    }
    std::fprintf(stderr, "murkfall: %s '%s'\nTry 'murkfall --help' for more information.\n",
                 arg.starts_with('-') ? "unknown option" : "unexpected argument", argv[i]);
    return 2;
  }
  return answer(request == "--version" ? kVersion : kUsage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return answerCommandLine(argc, argv);
  QApplication app(argc, argv);
  murkfall::GameWindow window;
  window.show();
  return app.exec();
}
