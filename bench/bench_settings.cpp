// bench-settings: writes the settings file the window benchmarks give the
// game (bench_switches.h) into a folder, for the Python drivers.
//
//   bench-settings [--tracker on|off] FOLDER     (default: the tracker on)
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_switches.h"
#include "game/settings_file.h"

int main(int argc, char** argv) {
  bool tracker = true;
  int i = 1;
  if (argc == 4 && std::string(argv[1]) == "--tracker") {
    tracker = std::string(argv[2]) != "off";
    i = 3;
  }
  if (argc - i != 1) {
    std::fprintf(stderr, "usage: bench-settings [--tracker on|off] FOLDER\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[i]) / murkfall::kSettingsFileName;
  if (!murkfall::testkit::writeSwitches(file, murkfall::bench::windowSwitches(tracker))) {
    std::fprintf(stderr, "bench-settings: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}
