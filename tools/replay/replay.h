// The replay driver: plays a script of player actions against the game
// core and prints what the player would see. One action a line. It only
// reads the script and prints: whether an action may happen at that
// moment, and what it does, is the game's answer.
//
// As a transcript (tools/replay/TRANSCRIPT.md) it also prints, under each
// action, the whole of what the game answered: the elements it changed,
// the news, where the focus went and what a screen reader reads and is
// told, the timer, the width, the windows over GameWindow and the end of
// the program. Those lines are indented, so the plain output is the
// transcript without them.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace murkfall {

// Picks come from a queue the script fills; an empty queue falls back to
// the game's own time-of-day source, with a warning. Warnings wait until
// the action that drew the pick has printed its messages.
class ScriptedRandom final : public RandomSource {
 public:
  int pick(int n) override;
  void queue(long long value) { m_queued.push_back(value); }
  std::size_t queued() const { return m_queued.size(); }
  std::vector<std::string> takeWarnings();

 private:
  std::deque<long long> m_queued;
  std::vector<std::string> m_warnings;
  TimeOfDayRandom m_fallback;
};

enum class Output : std::uint8_t { Plain, Transcript };

// The first line of a transcript: the format and its version.
inline constexpr std::string_view kTranscriptHeader = "murkfall transcript 1";

class Replay {
 public:
  explicit Replay(std::ostream& out, SettingsFile settings = SettingsFile(), Output output = Output::Plain);
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  // Runs a whole script; returns the exit status (0, or 2 when a line held
  // an unknown action).
  int run(std::string_view script);

  // Carries out one line (without its line end). Returns false at `exit`.
  bool perform(std::string_view line);

  // Prints the end-of-script warnings; call once when the script is over.
  void finish();

  const Game& game() const { return m_game; }
  // What the game answered to the last line that reached it; empty for a
  // line that did not (show, pick, an unknown action, ...).
  const std::optional<Outcome>& lastOutcome() const { return m_lastOutcome; }
  bool sawUnknownAction() const { return m_unknown; }

 private:
  bool act(std::string_view line);
  void report(Outcome outcome);
  void transcribe(const Outcome& outcome);
  void printShow();
  void printState();
  void printFile();

  std::ostream& m_out;
  Output m_output;
  ScriptedRandom m_random;
  Game m_game;
  // The game as the last transcribed event left it.
  Screen m_screenBefore;
  OptionsWindowModel m_optionsBefore;
  Place m_placeBefore = Place::Elsewhere;  // none before the window is shown
  std::optional<Outcome> m_lastOutcome;
  bool m_unknown = false;
  bool m_finished = false;
};

}  // namespace murkfall
