#include "ui/command_history.h"

namespace murkfall {

void CommandHistory::record(const std::string& command) {
  if (!command.empty() && (m_commands.empty() || m_commands.back() != command)) m_commands.push_back(command);
  m_position = m_commands.size();
}

std::optional<std::string> CommandHistory::older() {
  if (m_position == 0) return std::nullopt;
  return m_commands[--m_position];
}

std::optional<std::string> CommandHistory::newer() {
  if (m_position >= m_commands.size()) return std::nullopt;
  ++m_position;
  if (m_position == m_commands.size()) return std::string();
  return m_commands[m_position];
}

}  // namespace murkfall
