// New Game, the OK button's press (start view and turn), the settings file
// as the game uses it, and GameWindow's enabled state around other windows.
#include "game/game.h"

#include "game/start_rooms.h"
#include "game/text.h"

namespace murkfall {

using enum Element;

namespace {

constexpr std::string_view kHitOK = "Hit OK:";
constexpr std::string_view kPressEnter = "Press Enter:";

constexpr std::string_view kWinWord = "qzvx";
constexpr std::string_view kBombWord = "wubq";
constexpr std::string_view kResetWord = "zx";

constexpr int kBombLimit = 45;  // the bomb goes off above this

}  // namespace

Game::Game(RandomSource& random, SettingsFile settings) : m_random(random), m_settings(std::move(settings)) {}

std::vector<std::string> Game::takeMessages() {
  std::vector<std::string> out;
  out.swap(m_messages);
  return out;
}

void Game::tell(std::string message) {
  if (m_messageSink) {
    m_messageSink(message);
  } else {
    m_messages.push_back(std::move(message));
  }
}

void Game::setText1(std::string_view text) { m_screen.setCaption(Text1, text); }

void Game::LoadSwitches() {
  StoredSwitches stored;
  if (auto failure = m_settings.load(stored)) {
    tell(std::move(*failure));
    return;
  }
  for (const SwitchRow& row : kSwitches) m_state.*row.member = stored.values[static_cast<std::size_t>(row.record - 1)];
}

void Game::SaveSwitches() {
  std::array<std::int16_t, kSwitchCount> values{};
  for (const SwitchRow& row : kSwitches) values[static_cast<std::size_t>(row.record - 1)] = m_state.*row.member;
  if (auto failure = m_settings.save(values)) tell(std::move(*failure));
}

void Game::applyWidthRule() { m_screen.outerWidth = m_state.UseGraphicalTracker != 0 ? kWideWidth : kNarrowWidth; }

void Game::mnuFileNew_Click() {
  LoadSwitches();
  if (m_state.ExitRoom != 0) {
    static constexpr std::array<std::int16_t, 3> kVariants{56, 42, 2};
    m_state.ExitRoom = kVariants[static_cast<std::size_t>(m_random.pick(3) - 1)];
  }
  applyWidthRule();
  m_state.TimeUsed = 0;

  m_screen.hide(lblAI);
  m_screen.setCaption(lblAI, "");
  for (Element e : {lblWin1, lblWin2, lblWin3, lblWin4}) m_screen.hide(e);
  m_screen.timer1.enabled = false;
  m_screen.setTimerInterval(100);
  for (Element e : {lblCaption, lblExits, Text1}) m_screen.hide(e);
  m_screen.hide(lblOK);
  m_screen.setCaption(lblOK, kHitOK);
  m_screen.hide(lblToDo);
  m_screen.hide(lblTheEnd);
  m_screen.hide(lblExplode);
  m_screen.setCaption(lblExplode, elementDesign(lblExplode).caption);
  m_screen.explodeColour = kRed;
  m_screen.hide(lblComment);
  m_screen.setCaption(lblComment, elementDesign(lblComment).caption);
  m_screen.setCaption(cmdOK, "&OK");
  m_screen.hide(lblStart1);
  m_screen.hide(lblStart2);
  m_screen.show(lblStart1);
  m_screen.show(lblStart2);
  m_screen.show(lblOK);
  m_screen.show(cmdOK);
}

void Game::cmdOK_Click() {
  const std::string& typed = m_screen.caption(Text1);
  if (typed == kWinWord) {
    StartWinningSequence();
    return;
  }
  if (typed == kBombWord) m_state.TimeUsed = 50;
  if (typed == kResetWord) m_state.TimeUsed = 0;
  m_state.RawCommand = lowerAscii(typed);

  const std::string& phase = m_screen.caption(lblOK);
  if (phase == kHitOK) {
    showStartView();
  } else if (phase == kPressEnter) {
    runTurn();
  }
}

void Game::showStartView() {
  m_screen.setCaption(lblOK, kPressEnter);
  m_screen.hide(lblStart1);
  m_screen.hide(lblStart2);
  for (Element e : {lblExits, lblToDo, lblCaption, Text1}) m_screen.show(e);

  const StartRoom* row = &kStartRooms[0];  // the fixed start in room 3
  if (m_state.UseRandomPosition == 1) row = &kStartRooms[static_cast<std::size_t>(m_random.pick(8) - 1)];
  m_state.CurrentRoom = static_cast<std::int16_t>(row->room);
  m_screen.setCaption(lblCaption, startText(*row));
  m_screen.setCaption(lblExits, row->exits);
  m_screen.showMarkers(row->markers);

  m_screen.show(lblAI);
}

void Game::runTurn() {
  if (m_state.UseGrammarConverter == 1) ConvertGrammar();
  m_state.CommandText = lowerAscii(m_screen.caption(Text1));
  m_state.RoomBeforeMove = m_state.CurrentRoom;
  if (MoveByMap() == MoveOutcome::TurnIsOver) return;

  if (m_state.TimeUsed > kBombLimit) {
    ShowBombEnding();
  } else if (m_state.CurrentRoom != m_state.RoomBeforeMove) {
    DescribeRoom();
  }
  if (m_state.ActivateCompanion == 1) CompanionRemark();
  if (m_state.UseTimer == 0) m_state.TimeUsed = 0;
  m_screen.setCaption(Text1, "");
}

void Game::infoWindowOpened() { m_screen.enabled = false; }

void Game::infoWindowClosed() {
  m_screen.enabled = true;
  ++m_screen.focusRequests;
}

}  // namespace murkfall
