// Shared fixtures for the core tests: a scripted random source that fails
// the test on any draw it was not given, and a game in a scratch directory.
// The set-up the benchmarks and fuzz targets share comes from testkit/.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "testkit/picks.h"
#include "testkit/settings_writer.h"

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

// A fresh, empty directory of this test's own: a new name under the
// system's temporary folder, so that runs at once, or by other users,
// never meet, and removed when the test ends.
std::filesystem::path scratchDirectory();

using testkit::LastPicks;
using testkit::writeSwitches;

class GameTest : public ::testing::Test {
 protected:
  GameTest() : dir(scratchDirectory()), game(picks, SettingsFile((dir / "murkfall.nfo").string())) {}

  // Stores `values` as the settings file and starts a new game with them.
  Outcome newGameWith(const std::array<std::int16_t, 12>& values) {
    EXPECT_TRUE(writeSwitches(dir / "murkfall.nfo", values));
    return game.mnuFileNew_Click();
  }
  // Types `text` into the command box and presses OK. The box takes typing
  // only while it is shown: in the intro the press acts on what the box
  // still holds from the game before, which an empty `text` accepts (and
  // carryIntoIntro sets).
  Outcome press(std::string_view text) {
    if (screen().visible(Element::Text1)) {
      EXPECT_FALSE(game.setText1(text).refused());
    } else if (!text.empty()) {
      EXPECT_EQ(screen().caption(Element::Text1), text) << "the hidden command box takes no typing";
    }
    return game.cmdOK_Click();
  }
  // Leaves `text` in the command box for the next game's intro as a player
  // would: typed in play, not confirmed, then New Game. Starts from the
  // intro with the fixed start and no way out (no picks drawn).
  void carryIntoIntro(std::string_view text) {
    game.cmdOK_Click();
    EXPECT_FALSE(game.setText1(text).refused());
    game.mnuFileNew_Click();
    EXPECT_EQ(screen().caption(Element::Text1), text);
  }
  const Screen& screen() const { return game.screen(); }
  const GameState& state() const { return game.state(); }

  std::filesystem::path dir;
  ScriptedPicks picks;
  Game game;
};

}  // namespace murkfall::testing
