// Soak run: a million random turns through the core, with the grammar
// converter, the companion and visit tracking on, a New Game after every
// ending. Reports turns per second and the resident memory at the start
// and the end, which must stay flat however long the program runs.
//
//   soak [TURNS [SEED]]     (defaults: 1000000 turns, seed 1)
//
// Exits 1 when the resident memory grew by more than kAllowedGrowthKiB.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench_switches.h"
#include "game/game.h"
#include "soak_support.h"
#include "testkit/picks.h"
#include "testkit/scratch_directory.h"

namespace {

using namespace murkfall;

using bench::residentKiB;

// What a restless player types: mostly moves, in every form the converter
// takes, some requests for advice, some nonsense, now and then a hidden word.
constexpr std::array<std::string_view, 24> kCommands{"go north",
                                                     "go south",
                                                     "go east",
                                                     "go west",
                                                     "go up",
                                                     "go down",
                                                     "walk north",
                                                     "g e",
                                                     "climb up",
                                                     "crawl down",
                                                     "run west",
                                                     "Go South",
                                                     "walk to the east",
                                                     "n",
                                                     "advice",
                                                     "ADVICE",
                                                     "look",
                                                     "go northeast",
                                                     "",
                                                     "   ",
                                                     "walk east then north",
                                                     "xyzzy",
                                                     "go  west",
                                                     "g s"};
// The clock words only: the win word stays in the hidden command box after
// its win, and, as the game's rules have it, wins every later game at its
// first press, which would leave nothing else to soak. Wins come by the
// ways out.
constexpr std::array<std::string_view, 2> kHiddenWords{"wubq", "zx"};

// The Options window's design values, with ActivateTimer off, the
// companion on and ExitRoom on (a way out of the cave).
bench::SwitchValues soakSwitches() {
  return bench::designSwitchesWith(
      {{&GameState::ActivateTimer, 0}, {&GameState::ActivateCompanion, 1}, {&GameState::ExitRoom, 1}});
}

struct Tally {
  long turns = 0, games = 0, wins = 0, losses = 0, ticks = 0, messages = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const long turns = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1'000'000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  if (turns <= 0) {
    std::fprintf(stderr, "usage: soak [TURNS [SEED]]\n");
    return 2;
  }

  const testkit::ScratchDirectory dir("murkfall-soak");
  const std::filesystem::path file = dir.path() / kSettingsFileName;
  if (!dir.valid() || !testkit::writeSwitches(file, soakSwitches())) {
    std::perror("soak: scratch directory");
    return 2;
  }

  testkit::SeededPicks random(seed);
  Game game(random, SettingsFile(file.string()));
  const Screen& screen = game.screen();
  Tally tally;
  const auto newGame = [&] {
    tally.messages += static_cast<long>(game.mnuFileNew_Click().messages.size());
    tally.messages += static_cast<long>(game.cmdOK_Click().messages.size());  // the start view
    ++tally.games;
  };

  newGame();
  const long rssStart = residentKiB();
  long rssPeak = rssStart;
  const auto started = std::chrono::steady_clock::now();
  for (long i = 0; i < turns; ++i) {
    const std::uint32_t roll = random.draw();
    const std::string_view typed =
        roll % 200 == 0 ? kHiddenWords[roll / 200 % kHiddenWords.size()] : kCommands[roll % kCommands.size()];
    game.setText1(typed);
    game.cmdOK_Click();
    ++tally.turns;
    if (screen.visible(Element::cmdOK)) continue;

    // An ending: play out a win to its last tick, then start again.
    if (screen.timer1.enabled) {
      ++tally.wins;
      while (screen.timer1.enabled) {
        game.Timer1_Timer();
        ++tally.ticks;
      }
    } else {
      ++tally.losses;
    }
    newGame();
    if (tally.games % 1024 == 0) rssPeak = std::max(rssPeak, residentKiB());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const long rssEnd = residentKiB();
  rssPeak = std::max(rssPeak, rssEnd);

  const GameState& s = game.state();
  long visits = 0;
  for (std::int16_t v : s.VisitCount) visits += v;
  std::printf("soak: %ld turns in %.2f s: %.0f turns/s\n", tally.turns, seconds, tally.turns / seconds);
  std::printf("soak: %ld games, %ld won (%ld timer ticks), %ld lost; %ld room visits counted; %ld messages\n",
              tally.games, tally.wins, tally.ticks, tally.losses, visits, tally.messages);
  return bench::memoryVerdict("soak", rssStart, rssEnd, rssPeak);
}
