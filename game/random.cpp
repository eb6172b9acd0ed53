#include "game/random.h"

#include <bit>
#include <chrono>
#include <ctime>
#include <random>

namespace murkfall {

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
  if (n < 1) return 1;
  // The float's bits, so that two times within one second seed differently.
  std::mt19937 generator(std::bit_cast<std::uint32_t>(m_clock()));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int drawn = static_cast<int>(unit(generator) * n) + 1;
  return drawn > n ? n : drawn;
}

}  // namespace murkfall
