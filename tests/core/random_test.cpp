// The game's own random source on a clock the test sets: every pick reads
// the time of day, yields 1 to n, follows the time, and two picks drawn in
// one tick of the clock are independent of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/random.h"

namespace murkfall::testing {
namespace {

// Pearson's statistic of `counts` against an even spread.
double chiSquare(const std::vector<int>& counts) {
  double total = 0;
  for (int c : counts) total += c;
  const double expected = total / static_cast<double>(counts.size());
  double sum = 0;
  for (int c : counts) sum += (c - expected) * (c - expected) / expected;
  return sum;
}

// Far above what an even spread gives (the statistic's mean is the degrees
// of freedom, its standard deviation the root of twice that), so that only
// a lopsided spread fails; the sequences are fixed, so nothing is left to
// chance from run to run.
double generousBound(std::size_t cells) {
  const double freedom = static_cast<double>(cells) - 1;
  return freedom + 8 * std::sqrt(2 * freedom);
}

class RandomPick : public ::testing::TestWithParam<int> {};

// The clock as the game reads it: single-precision seconds since midnight,
// here at the resolution a float has in the afternoon (1/256 s).
constexpr float kAfternoon = 50000.0f;
constexpr float kTick = 1.0f / 256;

// Two picks back to back in one tick, then the clock moves on, as in one
// companion remark (an opening and the advice after it).
TEST_P(RandomPick, PairsDrawnInOneTickCoverEveryCombinationEvenly) {
  const int n = GetParam();
  float now = kAfternoon;
  TimeOfDayRandom random([&] { return now; });
  std::vector<int> pairs(static_cast<std::size_t>(n * n));
  const int rounds = 300 * n * n;
  for (int i = 0; i < rounds; ++i) {
    const int first = random.pick(n);
    const int second = random.pick(n);
    ASSERT_GE(first, 1);
    ASSERT_LE(first, n);
    ASSERT_GE(second, 1);
    ASSERT_LE(second, n);
    ++pairs[static_cast<std::size_t>((first - 1) * n + (second - 1))];
    now += kTick;
  }
  for (std::size_t cell = 0; cell < pairs.size(); ++cell) {
    EXPECT_GT(pairs[cell], 0) << "the pair (" << cell / static_cast<std::size_t>(n) + 1 << ", "
                              << cell % static_cast<std::size_t>(n) + 1 << ") never came";
  }
  EXPECT_LT(chiSquare(pairs), generousBound(pairs.size()));
}

// A clock that does not move at all between many picks: each pick is
// still independent of the one before.
TEST_P(RandomPick, ConsecutivePicksOnAStoppedClockAreIndependent) {
  const int n = GetParam();
  TimeOfDayRandom random([] { return kAfternoon; });
  std::vector<int> pairs(static_cast<std::size_t>(n * n));
  int previous = random.pick(n);
  for (int i = 0; i < 300 * n * n; ++i) {
    const int next = random.pick(n);
    ++pairs[static_cast<std::size_t>((previous - 1) * n + (next - 1))];
    previous = next;
  }
  EXPECT_LT(chiSquare(pairs), generousBound(pairs.size()));
}

// Over a whole day of clock readings, every pick is 1 to n and each of
// them comes about equally often.
TEST_P(RandomPick, YieldsOneToNEvenlyAtEveryTimeOfDay) {
  const int n = GetParam();
  float now = 0;
  TimeOfDayRandom random([&] { return now; });
  std::vector<int> counts(static_cast<std::size_t>(n));
  constexpr int kReadings = 24000;
  for (int i = 0; i < kReadings; ++i) {
    now = 86399.996f * static_cast<float>(i) / (kReadings - 1);  // from midnight to the day's last reading
    const int drawn = random.pick(n);
    ASSERT_GE(drawn, 1) << "at " << now;
    ASSERT_LE(drawn, n) << "at " << now;
    ++counts[static_cast<std::size_t>(drawn - 1)];
  }
  EXPECT_LT(chiSquare(counts), generousBound(counts.size()));
}

// A source that has drawn nothing yet (the game just started) draws its
// first pick from the time of day alone: over many starts at different
// times the first picks spread evenly.
TEST_P(RandomPick, TheFirstPickOfARunFollowsTheTimeOfDay) {
  const int n = GetParam();
  std::vector<int> counts(static_cast<std::size_t>(n));
  for (int i = 0; i < 2000 * n; ++i) {
    TimeOfDayRandom random([i] { return kAfternoon + static_cast<float>(i) * kTick; });
    ++counts[static_cast<std::size_t>(random.pick(n) - 1)];
  }
  for (int c : counts) EXPECT_GT(c, 0);
  EXPECT_LT(chiSquare(counts), generousBound(counts.size()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomPick, ::testing::Values(2, 3, 4, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "OneTo" + std::to_string(info.param);
                         });

TEST(RandomPickClock, EveryPickReadsTheClockOnce) {
  int readings = 0;
  TimeOfDayRandom random([&] {
    ++readings;
    return kAfternoon;
  });
  for (int n : {2, 3, 4, 8, 1}) random.pick(n);
  EXPECT_EQ(readings, 5);
}

TEST(RandomPickClock, APickOfOneToOneIsOne) {
  TimeOfDayRandom random([] { return kAfternoon; });
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.pick(1), 1);
}

}  // namespace
}  // namespace murkfall::testing
