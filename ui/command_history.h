// The commands confirmed in this run, for walking back and forth through
// them in the command box with Up and Down, as in a shell. It only
// remembers and hands out texts; the box shows what it hands out as any
// edit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace murkfall {

class CommandHistory {
 public:
  // The most recent commands kept, and the most text they may hold in all:
  // far more than a player types in a run, yet a bound however long the
  // run and whatever is pasted.
  static constexpr std::size_t kMostCommands = 500;
  static constexpr std::size_t kMostBytes = 64 * 1024;

  // A command the player confirmed with OK becomes the newest; the same
  // command typed before leaves its old place. The oldest go when there
  // are more than kMostCommands or more than kMostBytes of text. An empty
  // command, or one longer than kMostBytes, adds nothing. The walk starts
  // over past the newest.
  void record(const std::string& command);

  // Up: the command before the one shown; nothing at the oldest.
  std::optional<std::string> older();
  // Down: the command after the one shown, an empty box past the newest;
  // nothing when already past it.
  std::optional<std::string> newer();

  const std::vector<std::string>& commands() const { return m_commands; }

 private:
  std::vector<std::string> m_commands;  // oldest first
  std::size_t m_bytes = 0;              // of all the commands together
  std::size_t m_position = 0;           // m_commands.size(): past the newest
};

}  // namespace murkfall
