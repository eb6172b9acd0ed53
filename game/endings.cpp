// The endings: the bomb, the three fatal steps, the losing comment, and the
// winning sequence that Timer1 plays, from the tables in
// game/ending_texts.h.
#include "game/game.h"

#include "game/ending_texts.h"

namespace murkfall {

using enum Element;

void Game::HidePlayElements() {
  for (Element e : elementsWith(Role::Play)) hide(e);
}

void Game::ShowBombEnding() {
  HidePlayElements();
  show(lblExplode);
  show(lblTheEnd);
  if (m_state.UseLosingComments == 1) {
    m_state.EndingKind = kBomb;
    ShowLosingComment();
  }
  show(lblComment);
}

// A kind without a row in kFatalEndings leaves the caption of lblExplode as it was.
void Game::ShowFatalEnding(std::int16_t kind) {
  HidePlayElements();
  m_screen.explodeColour = kYellow;
  for (const FatalEnding& ending : kFatalEndings) {
    if (ending.kind == kind) setCaption(lblExplode, ending.text);
  }
  // With losing comments off, only kFall writes lblComment here; the other kinds show whatever
  // caption it already holds, which New Game resets to the design text.
  if (m_state.UseLosingComments == 1) {
    m_state.EndingKind = kind;
    ShowLosingComment();
  } else if (kind == kFall) {
    setCaption(lblComment, kFallCallOut);
  }
  show(lblExplode);
  show(lblComment);
  show(lblTheEnd);
}

void Game::ShowLosingComment() {
  // pick gives 1 to 4, so the column is 0 to 3 and fits byPick: a pick of 4 for kFall reads column
  // 3, kFallCallOut.
  const auto column = static_cast<std::size_t>(pick(4) - 1);
  for (const LosingComments& row : kLosingComments) {
    if (row.kind == m_state.EndingKind) setCaption(lblComment, row.byPick[column]);
  }
}

void Game::StartWinningSequence() {
  HidePlayElements();
  setTimer1Enabled(true);
}

Outcome Game::Timer1_Timer() {
  if (!m_screen.timer1.enabled) return refuse("Timer1 is disabled");
  beginEvent();
  // Visibility is the sequence's only progress counter. The first tick shows lblWin1 and sets
  // 2500; the second skips it, shows lblWin2 and keeps 2500; the fifth finds all four visible and
  // falls through to the end.
  for (const WinningStep& step : kWinningSteps) {
    if (m_screen.visible(step.label)) continue;
    show(step.label);
    if (step.nextInterval != 0) setTimer1Interval(step.nextInterval);
    return endEvent();
  }
  show(lblTheEnd);
  setTimer1Enabled(false);
  return endEvent();
}

}  // namespace murkfall
