// What the two soak programs share: the process's resident memory, and the
// verdict on its growth. Their picks repeat for one seed
// (testkit::SeededPicks).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace murkfall::bench {

// The most the resident memory may grow from the start of a soak to its end.
inline constexpr long kAllowedGrowthKiB = 1024;

// VmRSS in KiB, or -1.
inline long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Prints the memory line of soak `name` and returns its exit status: 1 when
// the memory grew by more than allowed.
inline int memoryVerdict(const char* name, long start, long end, long peak) {
  std::printf("%s: VmRSS %ld KiB at the start, %ld KiB at the end, %ld KiB at most\n", name, start, end, peak);
  if (start < 0 || end - start > kAllowedGrowthKiB) {
    std::printf("%s: resident memory grew by %ld KiB, more than %ld KiB allowed\n", name, end - start,
                kAllowedGrowthKiB);
    return 1;
  }
  return 0;
}

}  // namespace murkfall::bench
