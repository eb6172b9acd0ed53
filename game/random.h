// The random pick of 1 to n, behind one small interface so that tests and
// the replay driver can script every draw.
#pragma once

#include <cstdint>
#include <functional>

namespace murkfall {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number from 1 to n (n >= 1).
  virtual int pick(int n) = 0;
};

// The local time of day in seconds since midnight, with its fraction, as a
// single-precision number.
float secondsSinceMidnight();

// The game's own source: every pick reseeds the generator from the time of
// day and then draws once. The reseed sets only part of the generator's
// state; the rest runs on from pick to pick, so picks drawn within one tick
// of the clock are independent of each other.
class TimeOfDayRandom final : public RandomSource {
 public:
  using Clock = std::function<float()>;

  explicit TimeOfDayRandom(Clock clock = secondsSinceMidnight) : m_clock(std::move(clock)) {}
  int pick(int n) override;

 private:
  Clock m_clock;
  std::uint64_t m_seed = 0;     // from the time of day, at every pick
  std::uint64_t m_counter = 0;  // steps on at every pick, never reseeded
};

}  // namespace murkfall
