// The endings: the bomb, the three fatal steps, the losing comment, and the
// winning sequence that Timer1 plays.
#include "game/endings.h"

#include "game/game.h"

namespace murkfall {

using enum Element;

void Game::HidePlayElements() {
  for (Element e : {lblAI, lblCaption, lblExits, lblToDo, Text1, lblOK, cmdOK}) m_screen.hide(e);
}

void Game::ShowBombEnding() {
  HidePlayElements();
  m_screen.show(lblExplode);
  m_screen.show(lblTheEnd);
  if (m_state.UseLosingComments == 1) {
    m_state.EndingKind = kBomb;
    ShowLosingComment();
  }
  m_screen.show(lblComment);
}

void Game::ShowFatalEnding(std::int16_t kind) {
  HidePlayElements();
  m_screen.explodeColour = kYellow;
  for (const FatalEnding& ending : kFatalEndings) {
    if (ending.kind == kind) m_screen.setCaption(lblExplode, ending.text);
  }
  if (m_state.UseLosingComments == 1) {
    m_state.EndingKind = kind;
    ShowLosingComment();
  } else if (kind == kFall) {
    m_screen.setCaption(lblComment, kFallCallOut);
  }
  m_screen.show(lblExplode);
  m_screen.show(lblComment);
  m_screen.show(lblTheEnd);
}

void Game::ShowLosingComment() {
  const int pick = m_random.pick(4);
  for (const LosingComments& row : kLosingComments) {
    if (row.kind == m_state.EndingKind && pick >= 1 && pick <= 4)
      m_screen.setCaption(lblComment, row.byPick[static_cast<std::size_t>(pick - 1)]);
  }
}

void Game::StartWinningSequence() {
  HidePlayElements();
  m_screen.timer1.enabled = true;
}

void Game::Timer1_Timer() {
  struct Step {
    Element label;
    int nextInterval;  // 0: the interval is left as it is
  };
  static constexpr Step kSteps[] = {{lblWin1, 2500}, {lblWin2, 0}, {lblWin3, 3500}, {lblWin4, 4000}};
  for (const Step& step : kSteps) {
    if (m_screen.visible(step.label)) continue;
    m_screen.show(step.label);
    if (step.nextInterval != 0) m_screen.setTimerInterval(step.nextInterval);
    return;
  }
  m_screen.show(lblTheEnd);
  m_screen.timer1.enabled = false;
}

}  // namespace murkfall
