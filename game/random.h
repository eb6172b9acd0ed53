// The random pick of 1 to n, behind one small interface so that tests and
// the replay driver can script every draw.
#pragma once

#include <cstdint>
#include <random>

namespace murkfall {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number from 1 to n (n >= 1).
  virtual int pick(int n) = 0;
};

// The game's own source: every pick reseeds the generator from the time of
// day (seconds since midnight, with its fraction) and then draws once.
class TimeOfDayRandom final : public RandomSource {
 public:
  int pick(int n) override;

  // The draw itself, for a given time of day; exposed for tests.
  static int pickAt(float secondsSinceMidnight, int n);
};

}  // namespace murkfall
