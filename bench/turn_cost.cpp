// The cost of the core's events, with no window: a turn that moves and
// redisplays, one that matches nothing, a phrase the grammar converter
// rewrites, a request for advice, New Game, and a whole game played from
// New Game to "THE END". Every game runs on a scratch settings file and a
// random source that always picks 1, so each iteration does the same work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench_switches.h"
#include "game/game.h"
#include "testkit/picks.h"
#include "testkit/scratch_directory.h"

namespace murkfall {
namespace {

// The switches in record order, starting from the Options window's design
// values. UseTimer is off so that a long run of moves never sets off the
// bomb, the start is fixed in room 3 and the grammar converter is off;
// then `changes`.
bench::SwitchValues switches(std::initializer_list<bench::SwitchChange> changes = {}) {
  const bench::SwitchValues base = bench::designSwitchesWith(
      {{&GameState::UseTimer, 0}, {&GameState::UseRandomPosition, 0}, {&GameState::UseGrammarConverter, 0}});
  return bench::changedSwitches(base, changes);
}

// A game past its start view, standing in room 3.
class Played {
 public:
  Played(std::string_view name, const bench::SwitchValues& values)
      : m_dir("murkfall-bench-" + std::string(name)),
        m_game(m_random, SettingsFile((m_dir.path() / kSettingsFileName).string())) {
    if (!m_dir.valid() || !testkit::writeSwitches(m_dir.path() / kSettingsFileName, values))
      throw std::runtime_error("cannot write the settings file");
    m_game.mnuFileNew_Click();
    m_game.cmdOK_Click();
  }

  // One OK press with `text` in the text box; true when the room changed.
  bool press(std::string_view text) {
    const std::int16_t before = m_game.state().CurrentRoom;
    m_game.setText1(text);
    m_game.cmdOK_Click();
    return m_game.state().CurrentRoom != before;
  }
  Game& game() { return m_game; }

 private:
  testkit::FirstPicks m_random;
  testkit::ScratchDirectory m_dir;
  Game m_game;
};

// Alternates between two commands and counts the turns that moved, so
// that a map which does not move the player shows up in the figures.
void alternate(benchmark::State& state, Played& played, std::string_view there, std::string_view back) {
  std::int64_t moves = 0;
  bool out = true;
  for (auto _ : state) {
    moves += played.press(out ? there : back) ? 1 : 0;
    out = !out;
    benchmark::DoNotOptimize(played.game().screen());
  }
  state.counters["moved"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}

void BM_TurnMove(benchmark::State& state) {
  Played played("move", switches());
  alternate(state, played, "go north", "go south");  // room 3 to 5 and back
}

void BM_TurnNoMatch(benchmark::State& state) {
  Played played("nomatch", switches());
  alternate(state, played, "dance a jig", "go nowhere");
}

void BM_TurnGrammar(benchmark::State& state) {
  Played played("grammar", switches({{&GameState::UseGrammarConverter, 1}}));
  alternate(state, played, "walk to the north", "walk to the south");
}

void BM_TurnAdvice(benchmark::State& state) {
  Played played("advice", switches({{&GameState::ActivateCompanion, 1}}));
  for (auto _ : state) {
    played.press("advice");
    benchmark::DoNotOptimize(played.game().screen());
  }
}

void BM_TurnCompanionMove(benchmark::State& state) {
  Played played("companion", switches({{&GameState::ActivateCompanion, 1}, {&GameState::UseGrammarConverter, 1}}));
  alternate(state, played, "go north", "go south");
}

// New Game reads the settings file, so this one includes a file open, a
// read and a close.
void BM_NewGame(benchmark::State& state) {
  Played played("newgame", switches());
  for (auto _ : state) {
    played.game().mnuFileNew_Click();
    benchmark::DoNotOptimize(played.game().screen());
  }
}

// From room 3 round about to room 56 and out of the cave (the way out
// there is open: ExitRoom is on and the pick of 1 chooses room 56), then
// the five ticks of the winning sequence. "won" is the share of games that
// reached "THE END".
constexpr std::array<std::string_view, 11> kWalk{
    "go east", "go west",  "go south", "go north",   "walk to the north", "go north",
    "go west", "go north", "go north", "climb down", "go north",
};
constexpr int kTicks = 5;

void BM_Walkthrough(benchmark::State& state) {
  Played played("walk", switches({{&GameState::UseTimer, 1},
                                  {&GameState::UseGrammarConverter, 1},
                                  {&GameState::ActivateCompanion, 1},
                                  {&GameState::ExitRoom, 1}}));
  Game& game = played.game();
  std::int64_t wins = 0;
  for (auto _ : state) {
    game.mnuFileNew_Click();
    game.setText1("");
    game.cmdOK_Click();
    for (std::string_view command : kWalk) played.press(command);
    // Timer1 ticks only while it is enabled, so an unfinished map ticks not at all.
    for (int i = 0; i < kTicks && game.screen().timer1.enabled; ++i) game.Timer1_Timer();
    wins += game.screen().visible(Element::lblTheEnd) && game.screen().visible(Element::lblWin4) ? 1 : 0;
    benchmark::DoNotOptimize(game.screen());
  }
  // New Game, the start view, the walk and the ticks.
  state.counters["events"] = static_cast<double>(2 + kWalk.size() + kTicks);
  state.counters["won"] = benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_TurnMove);
BENCHMARK(BM_TurnNoMatch);
BENCHMARK(BM_TurnGrammar);
BENCHMARK(BM_TurnAdvice);
BENCHMARK(BM_TurnCompanionMove);
BENCHMARK(BM_NewGame);
BENCHMARK(BM_Walkthrough);

}  // namespace
}  // namespace murkfall

BENCHMARK_MAIN();
