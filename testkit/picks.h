// Random sources for set-up: the same pick every time, or picks that
// repeat for one seed.
#pragma once

#include <cstdint>
#include <random>

#include "game/random.h"

namespace murkfall::testkit {

// Every pick is 1: the fixed start, the first exit variant, the first
// comment.
class FirstPicks final : public RandomSource {
 public:
  int pick(int) override { return 1; }
};

// Every pick is n, the highest it may be.
class LastPicks final : public RandomSource {
 public:
  int pick(int n) override { return n; }
};

// Deterministic picks, so that two runs with one seed play the same games.
class SeededPicks final : public RandomSource {
 public:
  explicit SeededPicks(std::uint32_t seed) : m_generator(seed) {}
  int pick(int n) override { return std::uniform_int_distribution<int>(1, n)(m_generator); }
  // A raw draw from the same generator, for choices of the caller's own.
  std::uint32_t draw() { return m_generator(); }

 private:
  std::mt19937 m_generator;
};

}  // namespace murkfall::testkit
