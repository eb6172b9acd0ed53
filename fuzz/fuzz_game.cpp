// fuzz_game: plays the bytes of an input as a settings file and a run of
// player actions through the replay driver, and checks after every action
// what a player relies on. The game refuses what a player could not do at
// that moment (OK while cmdOK is hidden, anything through GameWindow while
// it is disabled, ...), so every run is one a player could have played;
// the checks take the game's own answer for what happened.
//
// Input, readable on purpose so that seeds can be written by hand:
//   byte 0       the settings file: 'A' absent, 'D' a directory, 'F' a named
//                pipe, 'L' a link to nowhere, anything else a regular file;
//   for a regular file:
//   byte 1       its size: a digit d, or any other byte by its value % 10,
//                picks one of 0, 1, 2, 127, 128, 129, 1409, 1410, 1535 and
//                1536 bytes;
//   bytes 2-13   records 1 to 12: '0'..'9' that value, 'N' -1, 'M' -32768,
//                'X' 32767, any other byte its lowest bit;
//   then one action a byte, some followed by argument bytes:
//     n new            o ok            t tick          O options
//     T tab (arg %2)   c check (box %12, value %2)     K options-ok
//     X options-close  g type a canonical command (arg %6)
//     w type a phrase (arg)            h type a hidden word (arg)
//     a type "advice" in some form (arg)               e type nothing
//     r type raw bytes (length %48, then the bytes)
//     p pick (count %4 + 1, then each value %10, 0 and 9 out of range)
//     s show           S state         f file
//     l a raw line (length %48, then the bytes)
//     m a move: type a canonical command (arg %6), then ok
//     A ask: type "advice", then ok, (arg %16 + 1) times
//   any other byte stands for one of these, by its value. The last two
//   take the player deep into the cave and the companion's answers, which
//   coverage alone would not lead to: rooms and answers are rows of tables.

// Picks that the input does not queue come from a generator seeded by the
// input, queued ahead of every New Game and OK, so a run never falls back
// to the time of day and replays exactly.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_directory.h"
#include "game/switches.h"
#include "tools/replay/replay.h"

namespace murkfall::fuzz {
namespace {

using enum Element;

constexpr std::array<std::string_view, 6> kCanonical{"go north", "go south", "go east", "go west", "go up", "go down"};
constexpr std::array<std::string_view, 20> kPhrases{"walk to the north",
                                                    "g e",
                                                    "climb up the rope",
                                                    "crawl down",
                                                    "Go North",
                                                    "run",
                                                    "north",
                                                    "walk east then north",
                                                    "go  east",
                                                    " go east",
                                                    "go east ",
                                                    "go northeast",
                                                    "go north.",
                                                    "east go west",
                                                    "g",
                                                    "GO SOUTH",
                                                    "run w",
                                                    "climb u",
                                                    "walk s s s n",
                                                    "g d"};
constexpr std::array<std::string_view, 9> kHiddenWords{"qzvx",  "wubq", "zx",   "QZVX", " qzvx",
                                                       "qzvx ", "Zx",   "WUBQ", "zx "};
constexpr std::array<std::string_view, 5> kAdvice{"advice", "ADVICE", "advice ", " advice", "Advice"};
constexpr std::array<std::size_t, 10> kFileSizes{0, 1, 2, 127, 128, 129, 1409, 1410, 1535, 1536};
constexpr std::string_view kActionLetters = "noooottOTcKXggwwhaerpsSflmmmmA";

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool done() const { return m_at >= m_size; }
  std::uint8_t next() { return done() ? 0 : m_data[m_at++]; }
  std::string bytes(std::size_t count) {
    std::string out;
    while (count-- > 0 && !done()) out += static_cast<char>(next());
    return out;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

std::int16_t recordValue(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') return static_cast<std::int16_t>(byte - '0');
  if (byte == 'N') return -1;
  if (byte == 'M') return -32768;
  if (byte == 'X') return 32767;
  return static_cast<std::int16_t>(byte & 1);
}

// Puts the input's settings file in place; returns record 12 as stored, the
// one odd value ExitRoom may take besides its own.
std::int16_t prepareSettingsFile(Input& in) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::remove_all(kSettingsFileName, ignored);
  const std::uint8_t kind = in.next();
  switch (kind) {
    case 'A':
      return 0;
    case 'D':
      fs::create_directory(kSettingsFileName, ignored);
      return 0;
    case 'F':
      ::mkfifo(kSettingsFileName, 0644);
      return 0;
    case 'L':
      fs::create_symlink("nowhere/murkfall.nfo", kSettingsFileName, ignored);
      return 0;
    default:
      break;
  }
  const std::uint8_t sizeByte = in.next();
  const unsigned sizeIndex = sizeByte >= '0' && sizeByte <= '9' ? sizeByte - '0' : sizeByte;
  const std::size_t size = kFileSizes[sizeIndex % kFileSizes.size()];
  std::string bytes(size, '\xA5');
  std::int16_t exitRoom = 0;
  for (std::size_t r = 0; r < kSwitchCount; ++r) {
    const auto value = static_cast<std::uint16_t>(recordValue(in.next()));
    if (r * kRecordLength + 2 > size) continue;
    bytes[r * kRecordLength] = static_cast<char>(value & 0xFF);
    bytes[r * kRecordLength + 1] = static_cast<char>(value >> 8);
    if (r == kSwitchCount - 1) exitRoom = static_cast<std::int16_t>(value);
  }
  std::ofstream(kSettingsFileName, std::ios::binary | std::ios::trunc) << bytes;
  return exitRoom;
}

// One action line for the letter `op`, with its arguments from the input.
std::string nextLine(std::uint8_t op, Input& in) {
  const auto boxName = [](std::uint8_t i) {
    i %= kSwitchCount;
    return std::string(kSwitches[i].boxName);
  };
  switch (op) {
    case 'n':
      return "new";
    case 'o':
      return "ok";
    case 't':
      return "tick";
    case 'O':
      return "options";
    case 'T':
      return "tab " + std::to_string(in.next() % 2);
    case 'c': {
      std::string line = "check " + boxName(in.next());
      return line + " " + std::to_string(in.next() % 2);
    }
    case 'K':
      return "options-ok";
    case 'X':
      return "options-close";
    case 'g':
      return "type " + std::string(kCanonical[in.next() % kCanonical.size()]);
    case 'w':
      return "type " + std::string(kPhrases[in.next() % kPhrases.size()]);
    case 'h':
      return "type " + std::string(kHiddenWords[in.next() % kHiddenWords.size()]);
    case 'a':
      return "type " + std::string(kAdvice[in.next() % kAdvice.size()]);
    case 'e':
      return "type";
    case 'r':
      return "type " + in.bytes(in.next() % 48);
    case 'p': {
      std::string line = "pick";
      for (int count = in.next() % 4 + 1; count > 0; --count) line += " " + std::to_string(in.next() % 10);
      return line;
    }
    case 's':
      return "show";
    case 'S':
      return "state";
    case 'f':
      return "file";
    default:
      return in.bytes(in.next() % 48);  // 'l'
  }
}

// The next action, from the input: one line, or a few for the compound
// actions.
std::vector<std::string> nextLines(Input& in) {
  std::uint8_t op = in.next();
  if (kActionLetters.find(static_cast<char>(op)) == std::string_view::npos)
    op = static_cast<std::uint8_t>(kActionLetters[op % kActionLetters.size()]);
  if (op == 'm') return {"type " + std::string(kCanonical[in.next() % kCanonical.size()]), "ok"};
  if (op == 'A') {
    std::vector<std::string> lines;
    for (int count = in.next() % 16 + 1; count > 0; --count) {
      lines.emplace_back("type advice");
      lines.emplace_back("ok");
    }
    return lines;
  }
  return {nextLine(op, in)};
}

// Picks for the draws the input leaves unscripted.
class PickStream {
 public:
  explicit PickStream(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
  // A New Game or an OK press draws at most three picks: the start room or
  // the exit room, a losing comment, and the companion's two.
  std::string line() {
    std::string out = "pick";
    for (int i = 0; i < 4; ++i) out += " " + std::to_string(next() % 8 + 1);
    return out;
  }

 private:
  std::uint32_t next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  std::uint32_t m_state;
};

// What the checks remember from one action to the next.
struct Track {
  bool startViewSeen = false;  // CurrentRoom may be 0 only before this
  bool ended = false;          // an ending since the last New Game
  int winTicksLeft = 0;        // ticks until the winning sequence ends
  std::int16_t storedExitRoom = 0;
};

void checkAfter(const Game& game, const Screen& before, std::string_view line, const std::optional<Outcome>& outcome,
                Track& track) {
  const Screen& now = game.screen();
  const GameState& s = game.state();
  const bool happened = outcome && !outcome->refused();
  const bool newGame = line == "new" && happened;
  const bool pressed = line == "ok" && happened;
  const bool ticked = line == "tick" && happened;

  if (outcome && outcome->refused()) {
    for (const Element e : allElements()) {
      if (now[e].visible != before[e].visible || now[e].text != before[e].text)
        violated("a refused action changed the screen");
    }
    if (!outcome->news.empty() || !outcome->messages.empty() || outcome->outerWidth ||
        outcome->timer1 != Timer1Change::None)
      violated("a refused action reported what it did");
  }

  if (newGame) {
    track.ended = false;
    track.winTicksLeft = 0;
  }
  if (ticked) --track.winTicksLeft;
  if (pressed && !now.visible(cmdOK)) {
    // An ending: the seven play elements and nothing else go; a losing one
    // brings its three displays, a win starts the timer afresh.
    track.ended = true;
    const bool win = now.timer1.enabled;
    if (win) {
      if (before.timer1.enabled) violated("a win started while the winning sequence ran");
      if (outcome->timer1 != Timer1Change::Enabled) violated("a win did not report Timer1 enabled");
      if (now.timer1.interval != 100) violated("a win started with Timer1's interval other than 100 ms");
      track.winTicksLeft = 5;
    }
    for (const Element e : allElements()) {
      const bool play = hasRole(e, Role::Play);
      const bool losing = hasRole(e, Role::Ending);
      if (play) {
        if (now.visible(e)) violated("a play element is still shown after an ending");
      } else if (losing && !win) {
        if (!now.visible(e)) violated("a losing ending did not show lblExplode, lblComment and lblTheEnd");
      } else if (now.visible(e) != before.visible(e)) {
        violated("an ending changed an element other than the play elements and its own displays");
      }
    }
  }

  if (s.CurrentRoom < 0 || s.CurrentRoom > kRoomCount) violated("CurrentRoom outside 0 to 57");
  if (s.phase == Phase::Turns) track.startViewSeen = true;
  if (track.startViewSeen && s.CurrentRoom == 0) violated("CurrentRoom is 0 after a start view");
  if (s.TimeUsed < 0) violated("TimeUsed is negative");
  for (std::size_t room = 0; room < s.AdviceCount.size(); ++room) {
    if (s.AdviceCount[room] < 0 || s.AdviceCount[room] > 13) violated("AdviceCount outside 0 to 13");
    if (s.VisitCount[room] < 0) violated("VisitCount is negative");
  }
  const std::int16_t exit = s.ExitRoom;
  if (exit != 0 && exit != 1 && exit != 2 && exit != 42 && exit != 56 && exit != track.storedExitRoom)
    violated("ExitRoom is neither an exit variant, 0, 1 nor the value stored in the file");
  if (track.ended && (now.visible(cmdOK) || now.visible(Text1)))
    violated("cmdOK or Text1 shown between an ending and the next New Game");
  if (now.timer1.enabled != (track.winTicksLeft > 0))
    violated(now.timer1.enabled ? "Timer1 enabled outside a winning sequence"
                                : "Timer1 stopped before the winning sequence's last tick");
  if (now.enabled == game.optionsWindow().shown())
    violated("GameWindow enabled while the Options window is shown, or disabled without it");
  if (now.caption(lblOK) != okPrompt(s.phase)) violated("lblOK is no phase");
  if (now.outerWidth && *now.outerWidth != kNarrowWidth && *now.outerWidth != kWideWidth)
    violated("GameWindow's width is neither 7410 nor 9165 twips");
}

}  // namespace
}  // namespace murkfall::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  murkfall::fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace murkfall;
  using namespace murkfall::fuzz;
  Input in(data, size);
  Track track;
  track.storedExitRoom = prepareSettingsFile(in);

  std::uint32_t seed = 0;
  for (std::size_t i = 0; i < size; ++i) seed = seed * 31 + data[i];
  PickStream picks(seed);

  std::ostringstream out;
  Replay replay(out);
  bool goOn = true;
  while (goOn && !in.done()) {
    for (const std::string& line : nextLines(in)) {
      const bool draws = line == "new" || line == "ok";
      if (draws) replay.perform(picks.line());
      out.str({});
      const Screen before = replay.game().screen();
      goOn = replay.perform(line);
      checkAfter(replay.game(), before, line, replay.lastOutcome(), track);
      // New Game and OK print nothing but warnings after their echo.
      if (draws && out.str().find("drawn with none queued") != std::string::npos)
        violated("a pick was drawn with none queued: the harness no longer replays exactly");
      out.str({});
      if (!goOn) break;
    }
  }
  replay.finish();
  return 0;
}
