// The Options window's logic: opening loads the switches into the check
// boxes; OK applies and saves them; the close box applies them only.
//
// The boxes hold the exact values they were filled with, so a stored value
// other than 0 and 1 survives a round trip through the window untouched
// unless the player clicks its box. A settings file that cannot be read or
// written is reported (LoadSwitches and SaveSwitches tell the player) and
// the window carries on with the switches the game already has.
#include "game/game.h"

namespace murkfall {

namespace {

std::size_t slot(const SwitchRow& row) { return static_cast<std::size_t>(row.record - 1); }

}  // namespace

void Game::mnuOptions_Click() {
  // Only GameWindow's menu opens the window, and GameWindow takes no input
  // while this or another window is over it.
  if (!m_screen.enabled || m_options.shown()) return;
  LoadSwitches();
  if (m_options.presence == OptionsWindowPresence::NotCreated) {
    m_options.tab = 0;
    for (const SwitchRow& row : kSwitches) m_options.boxes[slot(row)] = row.designValue;
  }
  for (const SwitchRow& row : kSwitches) m_options.boxes[slot(row)] = m_state.*row.member;
  m_screen.enabled = false;
  m_options.presence = OptionsWindowPresence::Shown;
}

void Game::frmFeatures_selectTab(int tab) {
  if (!m_options.shown() || (tab != 0 && tab != 1)) return;
  m_options.tab = tab;
}

void Game::frmFeatures_setCheck(int record, std::int16_t value) {
  if (!m_options.shown() || record < 1 || record > kSwitchCount) return;
  const SwitchRow& row = kSwitches[static_cast<std::size_t>(record - 1)];
  // The player reaches only the enabled boxes of the selected tab, and a
  // click leaves a box checked or unchecked, never in between.
  if (!row.enabled || row.tab != m_options.tab || (value != 0 && value != 1)) return;
  m_options.boxes[slot(row)] = value;
}

// OK and the close box share every step but the save and what becomes of
// the window: OK keeps it (tab included), the close box discards it.
void Game::closeOptionsWindow(bool save) {
  for (const SwitchRow& row : kSwitches) m_state.*row.member = m_options.boxes[slot(row)];
  // A failed save has already told the player; the boxes still apply to
  // this run, and the window closes as usual.
  if (save) SaveSwitches();
  applyWidthRule();
  m_screen.enabled = true;
  if (save) {
    m_options.presence = OptionsWindowPresence::Hidden;
  } else {
    m_options.presence = OptionsWindowPresence::NotCreated;
    m_options.tab = 0;
  }
  ++m_screen.focusRequests;
}

void Game::frmFeatures_cmdOK_Click() {
  if (m_options.shown()) closeOptionsWindow(true);
}

void Game::frmFeatures_Form_Unload() {
  if (m_options.shown()) closeOptionsWindow(false);
}

}  // namespace murkfall
