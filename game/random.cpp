#include "game/random.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace murkfall {

namespace {

// Stafford's variant 13 of the 64-bit finaliser: every input bit reaches
// every output bit, so neighbouring inputs give unrelated outputs.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The step of the counter: an odd number near 2^64 / golden ratio, so that
// the counter visits every value before it repeats.
constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;

}  // namespace

float secondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto fraction = duration_cast<microseconds>(now.time_since_epoch()) % seconds(1);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction.count() / 1e6;
  return static_cast<float>(seconds);
}

int TimeOfDayRandom::pick(int n) {
  // The reseed: the time of day (the float's bits, so that two times within
  // one second differ) becomes the seed half of the state. The counter half
  // runs on from pick to pick, so a second pick in the same clock tick is
  // drawn from a new state, not the first pick again.
  m_seed = mix(std::bit_cast<std::uint32_t>(m_clock()));
  m_counter += kStep;
  if (n < 1) return 1;
  // r uniform in [0, 1) from the top 53 bits, then the integer part of r * n.
  const double r = static_cast<double>(mix(m_seed ^ m_counter) >> 11) * 0x1.0p-53;
  const int drawn = static_cast<int>(r * n) + 1;
  return drawn > n ? n : drawn;
}

}  // namespace murkfall
