// bench-enter: Enter in the command box to the repainted window (enter.h).
//
//   bench-enter [--turns N] [--pointer inside|outside] -- GAME BASELINE
//   bench-enter --in-process [--turns N] [--pointer inside|outside]
//
// The first starts the two programs and watches them through the X server
// (60 turns each unless told); the second runs GameWindow and the baseline
// in this process (100 turns each unless told). With the pointer inside (a
// player with a hand on the mouse) it rests in the window that takes the
// turn; outside, in a corner of the screen away from both.
//
// Prints lines for people and, last, one line "RESULT {json}".
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "enter.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: bench-enter [--turns N] [--pointer inside|outside] -- GAME BASELINE\n"
               "       bench-enter --in-process [--turns N] [--pointer inside|outside]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  murkfall::bench::EnterRun run;
  bool inProcess = false;
  int turns = -1;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--in-process") {
      inProcess = true;
    } else if (arg == "--turns" && i + 1 < argc) {
      turns = std::atoi(argv[++i]);
    } else if (arg == "--pointer" && i + 1 < argc) {
      run.pointerInside = std::string(argv[++i]) != "outside";
    } else {
      return usage();
    }
  }
  run.turns = turns >= 0 ? turns : inProcess ? 100 : 60;
  if (inProcess != (i == argc)) return usage();
  if (!inProcess && argc - i != 2) return usage();
  try {
    if (inProcess) return murkfall::bench::enterInProcess(argc, argv, run);
    return murkfall::bench::enterThroughServer(run, argv[i], argv[i + 1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bench-enter: %s\n", failure.what());
    return 1;
  }
}
