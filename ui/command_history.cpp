/*
 * Keeps distinct commands in one list and walks them by a shared position, which each record
 * resets to the end.
 */
#include "ui/command_history.h"

#include <algorithm>

namespace murkfall {

void CommandHistory::record(const std::string& command) {
  if (!command.empty() && command.size() <= kMostBytes) {
    const auto earlier = std::find(m_commands.begin(), m_commands.end(), command);
    if (earlier != m_commands.end()) {
      m_bytes -= earlier->size();
      m_commands.erase(earlier);
    }
    m_commands.push_back(command);
    m_bytes += command.size();
    std::size_t dropped = 0;
    // Ends before the command just added, since that one alone fits kMostBytes.
    while (m_commands.size() - dropped > kMostCommands || m_bytes > kMostBytes) {
      m_bytes -= m_commands[dropped++].size();
    }
    m_commands.erase(m_commands.begin(), m_commands.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  // Reached for a rejected command too; after the erasures the old position could lie out of
  // range.
  m_position = m_commands.size();
}

std::optional<std::string> CommandHistory::older() {
  if (m_position == 0) return std::nullopt;
  return m_commands[--m_position];
}

std::optional<std::string> CommandHistory::newer() {
  if (m_position >= m_commands.size()) return std::nullopt;
  ++m_position;
  // With two commands, a step from position 1 gives the empty text, and the next call nothing.
  if (m_position == m_commands.size()) return std::string();
  return m_commands[m_position];
}

}  // namespace murkfall
