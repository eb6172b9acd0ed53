// murkfall-replay SCRIPT, or murkfall-replay < SCRIPT
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/replay/replay.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::string script;
  if (argc > 2) {
    std::cerr << "usage: murkfall-replay [SCRIPT]\n";
    return 2;
  }
  if (argc == 2) {
    std::ifstream in(argv[1], std::ios::binary);
    if (in) script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
      std::cerr << "murkfall-replay: cannot read " << argv[1] << "\n";
      return 2;
    }
  } else {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      std::cerr << "murkfall-replay: cannot read standard input\n";
      return 2;
    }
  }
  murkfall::Replay replay(std::cout);
  const int status = replay.run(script);
  std::cout.flush();
  return status;
}
