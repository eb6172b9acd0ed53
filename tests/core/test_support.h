// Shared fixtures for the core tests: a scripted random source that fails
// the test on any draw it was not given, and a game in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"

namespace murkfall::testing {

class ScriptedPicks final : public RandomSource {
 public:
  int pick(int n) override {
    draws.push_back(n);
    if (queued.empty()) {
      ADD_FAILURE() << "unexpected pick of 1 to " << n;
      return 1;
    }
    const int value = queued.front();
    queued.pop_front();
    EXPECT_GE(value, 1);
    EXPECT_LE(value, n);
    return value;
  }
  void queue(std::initializer_list<int> values) { queued.insert(queued.end(), values); }

  std::deque<int> queued;
  std::vector<int> draws;  // the n of every pick drawn, in order
};

// A fresh, empty directory for one test's settings file.
inline std::filesystem::path scratchDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const auto dir = std::filesystem::temp_directory_path() / "murkfall-tests" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes a settings file whose twelve switches are `values` (record order).
void writeSwitches(const std::filesystem::path& file, const std::array<std::int16_t, 12>& values);

class GameTest : public ::testing::Test {
 protected:
  GameTest() : dir(scratchDirectory()), game(picks, SettingsFile((dir / "murkfall.nfo").string())) {}

  // Stores `values` as the settings file and starts a new game with them.
  void newGameWith(const std::array<std::int16_t, 12>& values) {
    writeSwitches(dir / "murkfall.nfo", values);
    game.mnuFileNew_Click();
  }
  void press(std::string_view text) {
    game.setText1(text);
    game.cmdOK_Click();
  }
  const Screen& screen() const { return game.screen(); }
  const GameState& state() const { return game.state(); }

  std::filesystem::path dir;
  ScriptedPicks picks;
  Game game;
};

}  // namespace murkfall::testing
