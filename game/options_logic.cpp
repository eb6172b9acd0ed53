// The Options window's logic: opening loads the switches into the check
// boxes; OK applies and saves them; the close box applies them only.
#include "game/game.h"

namespace murkfall {

void Game::mnuOptions_Click() {
  LoadSwitches();
  if (m_options.presence == OptionsWindowPresence::NotCreated) {
    m_options.tab = 0;
    for (const SwitchRow& row : kSwitches) m_options.boxes[static_cast<std::size_t>(row.record - 1)] = row.designValue;
  }
  for (const SwitchRow& row : kSwitches) m_options.boxes[static_cast<std::size_t>(row.record - 1)] = m_state.*row.member;
  m_screen.enabled = false;
  m_options.presence = OptionsWindowPresence::Shown;
}

void Game::frmFeatures_selectTab(int tab) {
  if (tab == 0 || tab == 1) m_options.tab = tab;
}

void Game::frmFeatures_setCheck(int record, std::int16_t value) {
  if (record < 1 || record > kSwitchCount) return;
  if (!kSwitches[static_cast<std::size_t>(record - 1)].enabled) return;
  m_options.boxes[static_cast<std::size_t>(record - 1)] = value;
}

void Game::applyBoxes() {
  for (const SwitchRow& row : kSwitches) m_state.*row.member = m_options.boxes[static_cast<std::size_t>(row.record - 1)];
}

void Game::frmFeatures_cmdOK_Click() {
  applyBoxes();
  SaveSwitches();
  applyWidthRule();
  m_screen.enabled = true;
  m_options.presence = OptionsWindowPresence::Hidden;
  ++m_screen.focusRequests;
}

void Game::frmFeatures_Form_Unload() {
  applyBoxes();
  applyWidthRule();
  m_screen.enabled = true;
  m_options.presence = OptionsWindowPresence::NotCreated;
  m_options.tab = 0;
  ++m_screen.focusRequests;
}

}  // namespace murkfall
