// The replay driver: plays a script of player actions against the game
// core and prints what the player would see. One action a line.
#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"

namespace murkfall {

// Picks come from a queue the script fills; an empty queue falls back to
// the game's own time-of-day source, with a warning.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::ostream& out) : m_out(out) {}
  int pick(int n) override;
  void queue(long long value) { m_queued.push_back(value); }
  std::size_t queued() const { return m_queued.size(); }

 private:
  std::ostream& m_out;
  std::deque<long long> m_queued;
  TimeOfDayRandom m_fallback;
};

class Replay {
 public:
  explicit Replay(std::ostream& out, SettingsFile settings = SettingsFile());

  // Runs a whole script; returns the exit status (0, or 2 when a line held
  // an unknown action).
  int run(std::string_view script);

  // Carries out one line (without its line end). Returns false at `exit`.
  bool perform(std::string_view line);

  // Prints the end-of-script warnings; call once when the script is over.
  void finish();

  const Game& game() const { return m_game; }
  bool sawUnknownAction() const { return m_unknown; }

 private:
  bool act(std::string_view line);
  void refuse(std::string_view reason);
  void printShow();
  void printState();
  void printFile();

  std::ostream& m_out;
  ScriptedRandom m_random;
  Game m_game;
  bool m_unknown = false;
  bool m_finished = false;
};

}  // namespace murkfall
