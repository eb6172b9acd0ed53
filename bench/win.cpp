// bench-win: one winning sequence of the game, timed at each tick (win.h).
//
//   bench-win --game -- PROGRAM      through the X server: File, New Game
//                                    (Alt+F, N), Return for the start
//                                    view, "qzvx" typed, then the timed
//                                    Return
//   bench-win --control -- PROGRAM   through the X server: the timed
//                                    Return only
//   bench-win --in-process           GameWindow in this process
//
// Prints, last, one line "RESULT {json}".
#include <cstdio>
#include <exception>
#include <string>

#include "win.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: bench-win --game|--control -- PROGRAM [ARGS...]\n       bench-win --in-process\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--in-process") return murkfall::bench::winInProcess(argc, argv);
  if (argc < 4 || std::string(argv[2]) != "--") return usage();
  const std::string kind = argv[1];
  if (kind != "--game" && kind != "--control") return usage();
  try {
    return murkfall::bench::winThroughServer(kind == "--game", argv + 3);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bench-win: %s\n", failure.what());
    return 1;
  }
}
