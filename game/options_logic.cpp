// The Options window's logic: opening loads the switches into the check
// boxes; OK applies and saves them; the close box applies them only.
//
// The boxes hold the exact values they were filled with, so a stored value
// other than 0 and 1 survives a round trip through the window untouched
// unless the player changes its box. A settings file that cannot be read or
// written is reported (LoadSwitches and SaveSwitches tell the player) and
// the window carries on with the switches the game already has. After a
// failed save the boxes of that OK stay what the window opens with, and
// what New Game plays with, until an OK saves: the message said they apply
// to this run, and a file still holding other values must not undo that.
#include "game/game.h"

namespace murkfall {

Outcome Game::mnuOptions_Click() {
  // Only GameWindow's menu opens the window, and GameWindow takes no input
  // while this or another window is over it.
  if (auto refusal = refusalThroughGameWindow()) return refuse(std::move(*refusal));
  beginEvent();
  leaveMenus();
  LoadSwitches();
  // A window made anew opens on its first tab; every opening shows the
  // switches as loaded.
  if (m_options.presence == OptionsWindowPresence::NotCreated) m_options.tab = 0;
  for (const SwitchRow& row : kSwitches) m_options.boxes[recordSlot(row.record)] = m_state.*row.member;
  m_screen.enabled = false;
  m_options.presence = OptionsWindowPresence::Shown;
  return endEvent();
}

Outcome Game::frmFeatures_selectTab(int tab) {
  if (!m_options.shown()) return refuse("the Options window is not shown");
  if (tab != 0 && tab != 1) return refuse("the Options window has no tab " + std::to_string(tab));
  beginEvent();
  m_options.tab = tab;
  return endEvent();
}

// The player reaches only the enabled boxes of the selected tab.
std::optional<std::string> Game::refusalForBox(int record) const {
  if (!m_options.shown()) return "the Options window is not shown";
  if (record < 1 || record > kSwitchCount) return "no check box feeds record " + std::to_string(record);
  const SwitchRow& row = switchOfRecord(record);
  if (row.tab != m_options.tab) return std::string(row.boxName) + " is on the other tab";
  if (!row.enabled) return std::string(row.boxName) + " is disabled";
  return std::nullopt;
}

Outcome Game::frmFeatures_clickCheck(int record) {
  if (auto refusal = refusalForBox(record)) return refuse(std::move(*refusal));
  beginEvent();
  std::int16_t& box = m_options.boxes[recordSlot(record)];
  box = clickedValue(box);
  return endEvent();
}

Outcome Game::frmFeatures_setCheck(int record, std::int16_t value) {
  if (auto refusal = refusalForBox(record)) return refuse(std::move(*refusal));
  // A box is checked or unchecked by the player, never in between.
  if (value != 0 && value != 1) return refuse("a check box is set to 0 or 1, not " + std::to_string(value));
  beginEvent();
  m_options.boxes[recordSlot(record)] = value;
  return endEvent();
}

// OK and the close box share every step but the save and what becomes of
// the window: OK keeps it (tab included), the close box discards it.
void Game::closeOptionsWindow(bool save) {
  for (const SwitchRow& row : kSwitches) m_state.*row.member = m_options.boxes[recordSlot(row.record)];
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
  m_outcome.focusGameWindow = true;
}

Outcome Game::frmFeatures_cmdOK_Click() {
  if (!m_options.shown()) return refuse("the Options window is not shown");
  beginEvent();
  closeOptionsWindow(true);
  return endEvent();
}

Outcome Game::frmFeatures_Form_Unload() {
  if (!m_options.shown()) return refuse("the Options window is not shown");
  beginEvent();
  closeOptionsWindow(false);
  return endEvent();
}

}  // namespace murkfall
