// New Game, the OK button's press (start view and turn), File, Exit, the
// information windows over GameWindow, and the frame every event shares:
// what the player may do at the moment, and what the event brought into
// view.
#include "game/game.h"

#include <utility>

#include "game/start_rooms.h"
#include "game/text.h"

namespace murkfall {

using enum Element;

namespace {

constexpr std::string_view kWinWord = "qzvx";
constexpr std::string_view kBombWord = "wubq";
constexpr std::string_view kResetWord = "zx";

constexpr int kBombLimit = 45;  // the bomb goes off above this

// New Game's exit variants, by the pick of 1 to 3.
constexpr std::array<std::int16_t, 3> kExitVariants{56, 42, 2};

}  // namespace

Game::Game(RandomSource& random, SettingsFile settings) : m_random(random), m_settings(std::move(settings)) {}

// ---------------------------------------------------------------- events

void Game::beginEvent() {
  // Marks and flags of the previous event must go first, and the timer's state is noted before
  // anything changes it, because endEvent compares against it.
  m_outcome = Outcome{};
  m_newlyWritten.reset();
  m_timer1WasEnabled = m_screen.timer1.enabled;
  m_timer1IntervalSet = false;
}

// Turns the marks left by show and setCaption into news. The order is that of allElements, not of
// the writes, and an element written but hidden again by now, or left empty, brings none.
Outcome Game::endEvent() {
  for (const Element e : allElements()) {
    if (m_newlyWritten[static_cast<std::size_t>(e)] && hasRole(e, Role::Story) && m_screen.visible(e) &&
        !m_screen.caption(e).empty())
      m_outcome.news.push_back(m_screen.caption(e));
  }
  m_outcome.reading = readAfterEvent(m_screen, m_outcome.news, m_outcome.focusGameWindow);
  m_screen.focus = m_outcome.reading.focus;
  const bool enabled = m_screen.timer1.enabled;
  // Only the states at the start and end of the event count. A winning tick that sets 2500 on a
  // running timer reports Restarted; one whose row gives 0 reports nothing; New Game during the
  // sequence reports Disabled, although it also sets the interval.
  if (enabled && !m_timer1WasEnabled) {
    m_outcome.timer1 = Timer1Change::Enabled;
  } else if (!enabled && m_timer1WasEnabled) {
    m_outcome.timer1 = Timer1Change::Disabled;
  } else if (enabled && m_timer1IntervalSet) {
    m_outcome.timer1 = Timer1Change::Restarted;
  }
  return std::exchange(m_outcome, Outcome{});
}

Outcome Game::refuse(std::string reason) {
  // Built apart from m_outcome, so a refusal made before beginEvent leaves the game untouched.
  Outcome refused;
  refused.refusal = std::move(reason);
  return refused;
}

// GameWindow takes no input while a window lies over it.
std::optional<std::string> Game::refusalThroughGameWindow() const {
  if (!m_screen.enabled) return "GameWindow is disabled";
  return std::nullopt;
}

void Game::leaveMenus() {
  if (m_screen.focus == Place::Menus) m_screen.focus = Place::Elsewhere;
}

// ------------------------------------------------------- screen writes

void Game::show(Element e) {
  ElementState& element = m_screen[e];
  // An element already visible is not marked, so showing it twice is no news; hiding it first
  // makes it news again.
  if (!element.visible) m_newlyWritten.set(static_cast<std::size_t>(e));
  element.visible = true;
}

void Game::hide(Element e) {
  m_screen[e].visible = false;
}

void Game::setCaption(Element e, std::string_view text) {
  m_screen[e].text = text;
  // Marked even when the text is the same or the element is hidden; endEvent decides by what is
  // visible at the end.
  m_newlyWritten.set(static_cast<std::size_t>(e));
}

void Game::showMarkers(std::uint8_t set) {
  for (Element marker : elementsWith(Role::Marker)) {
    if ((set & markerBit(marker)) != 0) {
      show(marker);
    } else {
      hide(marker);
    }
  }
}

void Game::enterPhase(Phase phase) {
  m_state.phase = phase;
  setCaption(lblOK, okPrompt(phase));
}

void Game::setTimer1Enabled(bool enabled) {
  m_screen.timer1.enabled = enabled;
}

void Game::setTimer1Interval(int ms) {
  m_screen.timer1.interval = ms;
  // Setting the same value counts too, so a running timer is still reported as Restarted.
  m_timer1IntervalSet = true;
}

void Game::setOuterWidth(int twips) {
  m_screen.outerWidth = twips;
  m_outcome.outerWidth = twips;
}

void Game::tell(std::string message) {
  m_outcome.messages.push_back(std::move(message));
}

int Game::pick(int n) {
  const int drawn = m_random.pick(n);
  // Callers use the result minus 1 as an array index, so a stray 0 or 4 from pick(3) must become
  // 1, not reach past the table.
  return drawn >= 1 && drawn <= n ? drawn : 1;
}

// ---------------------------------------------------------- settings

void Game::LoadSwitches() {
  if (m_unsaved) {
    for (const SwitchRow& row : kSwitches) m_state.*row.member = (*m_unsaved)[recordSlot(row.record)];
    return;
  }
  StoredSwitches stored;
  // On failure the switches keep the values they had in m_state, and the player gets the message;
  // a notice, by contrast, comes with values that were applied.
  if (auto failure = m_settings.load(stored)) {
    tell(std::move(*failure));
    return;
  }
  for (const SwitchRow& row : kSwitches) m_state.*row.member = stored.values[recordSlot(row.record)];
  if (stored.notice) tell(std::move(*stored.notice));
}

void Game::SaveSwitches() {
  std::array<std::int16_t, kSwitchCount> values{};
  // Slots follow the record number, not the row order of kSwitches; LoadSwitches reads them back
  // by the same recordSlot.
  for (const SwitchRow& row : kSwitches) values[recordSlot(row.record)] = m_state.*row.member;
  if (auto failure = m_settings.save(values)) {
    m_unsaved = values;
    tell(std::move(*failure));
    return;
  }
  m_unsaved.reset();
}

void Game::applyWidthRule() {
  setOuterWidth(m_state.UseGraphicalTracker != 0 ? kWideWidth : kNarrowWidth);
}

// ---------------------------------------------------------- New Game

Outcome Game::mnuFileNew_Click() {
  if (auto refusal = refusalThroughGameWindow()) return refuse(std::move(*refusal));
  beginEvent();
  leaveMenus();
  // Loaded before the lines below, since they read m_state, which the load may change.
  LoadSwitches();
  // Zero stays zero; otherwise a pick of 2, for example, takes index 1 and gives 42.
  if (m_state.ExitRoom != 0) m_state.ExitRoom = kExitVariants[static_cast<std::size_t>(pick(3) - 1)];
  applyWidthRule();
  m_state.TimeUsed = 0;

  hide(lblAI);
  setCaption(lblAI, "");
  for (Element e : elementsWith(Role::Winning)) hide(e);
  setTimer1Enabled(false);
  // StartWinningSequence sets no interval of its own, so this is the wait before its first
  // paragraph.
  setTimer1Interval(100);
  for (Element e : {lblCaption, lblExits, Text1}) hide(e);
  for (Element e : elementsWith(Role::Prompt)) hide(e);
  enterPhase(Phase::Intro);
  hide(lblTheEnd);
  hide(lblExplode);
  // ShowBombEnding writes no caption to lblExplode and relies on this one, which a fatal step may
  // have replaced.
  setCaption(lblExplode, elementDesign(lblExplode).caption);
  m_screen.explodeColour = kRed;
  hide(lblComment);
  setCaption(lblComment, elementDesign(lblComment).caption);
  setCaption(cmdOK, elementDesign(cmdOK).caption);
  // Hidden and shown again: the introduction is news with every new game.
  for (Element e : elementsWith(Role::Intro)) hide(e);
  for (Element e : elementsWith(Role::Intro)) show(e);
  show(lblOK);
  show(cmdOK);
  return endEvent();
}

// ------------------------------------------------------ the OK press

Outcome Game::setText1(std::string_view text) {
  if (auto refusal = refusalThroughGameWindow()) return refuse(std::move(*refusal));
  if (!m_screen.visible(Text1)) return refuse("Text1 is hidden");
  beginEvent();
  setCaption(Text1, text);
  return endEvent();
}

Outcome Game::cmdOK_Click() {
  if (auto refusal = refusalThroughGameWindow()) return refuse(std::move(*refusal));
  if (!m_screen.visible(cmdOK)) return refuse("cmdOK is hidden");
  beginEvent();
  // Copied: the press may empty the box.
  const std::string typed = m_screen.typed();
  if (m_screen.visible(Text1)) m_outcome.confirmedCommand = typed;
  // Compared as typed, before lowerAscii, so capitals do not match. Returning here keeps the press
  // from also counting as a turn.
  if (typed == kWinWord) {
    StartWinningSequence();
    return endEvent();
  }
  // 50 lies above kBombLimit, so the check in runTurn can set the bomb off within this same press.
  if (typed == kBombWord) m_state.TimeUsed = 50;
  if (typed == kResetWord) m_state.TimeUsed = 0;
  m_state.RawCommand = lowerAscii(typed);

  // The press that leaves the introduction only shows the start room; showStartView enters
  // Phase::Turns, so the next press is the first to run a turn.
  switch (m_state.phase) {
    case Phase::Intro:
      showStartView();
      break;
    case Phase::Turns:
      runTurn();
      break;
  }
  return endEvent();
}

void Game::showStartView() {
  enterPhase(Phase::Turns);
  for (Element e : elementsWith(Role::Intro)) hide(e);
  for (Element e : elementsWith(Role::Play)) show(e);

  const StartRoom* row = &kStartRooms[0];  // the fixed start in room 3
  // A pick of 1 to 8 becomes index 0 to 7, so kStartRooms must keep at least eight rows. A pick of
  // 1 gives the same row as the fixed start.
  if (m_state.UseRandomPosition == 1) row = &kStartRooms[static_cast<std::size_t>(pick(8) - 1)];
  m_state.CurrentRoom = static_cast<std::int16_t>(row->room);
  setCaption(lblCaption, startText(*row));
  setCaption(lblExits, row->exits);
  showMarkers(row->markers);
}

// Plays one turn in a fixed order: grammar, move, bomb or room description, companion, clock, and
// the emptied box last.
void Game::runTurn() {
  if (m_state.UseGrammarConverter == 1) ConvertGrammar();
  // The box is read again instead of reusing RawCommand, so a change ConvertGrammar makes to it
  // counts.
  m_state.CommandText = lowerAscii(m_screen.typed());
  // Must be taken before MoveByMap, or the comparison below could not tell that the player moved.
  m_state.RoomBeforeMove = m_state.CurrentRoom;
  // A turn that is over skips everything below, including the emptying of Text1.
  if (MoveByMap() == MoveOutcome::TurnIsOver) return;

  // A count of 45 passes and 46 does not. The bomb comes before the description, so a player who
  // moved on that turn sees the ending, not the new room.
  if (m_state.TimeUsed > kBombLimit) {
    ShowBombEnding();
  } else if (m_state.CurrentRoom != m_state.RoomBeforeMove) {
    DescribeRoom();
  }
  if (m_state.ActivateCompanion == 1) CompanionRemark();
  // Reset only after the bomb check, so a count raised in cmdOK_Click still takes effect with the
  // timer switched off.
  if (m_state.UseTimer == 0) m_state.TimeUsed = 0;
  setCaption(Text1, "");
}

// -------------------------------------------- leaving and other windows

Outcome Game::mnuFileExit_Click() {
  if (auto refusal = refusalThroughGameWindow()) return refuse(std::move(*refusal));
  beginEvent();
  leaveMenus();
  m_outcome.endsProgram = true;
  return endEvent();
}

Outcome Game::Form_Unload() {
  // Goes through the same check as the menu item, so closing is refused while another window lies
  // over GameWindow.
  return mnuFileExit_Click();
}

Outcome Game::windowShown() {
  // Nothing changes in between; endEvent alone works out the reading and the focus.
  beginEvent();
  return endEvent();
}

Outcome Game::keyboardAt(Place place) {
  // Qt may leave the keyboard on the menu bar once its menus are done with
  // it (after Esc, then the bar's own key again): no place of the player's,
  // so it goes back to the place, as after a command of the menus.
  if (m_screen.focus == Place::Menus && place == Place::Elsewhere && m_screen.enabled) {
    beginEvent();
    leaveMenus();
    return endEvent();
  }
  // No beginEvent here: the outcome is a local one that carries only the reading.
  m_screen.focus = place;
  Outcome outcome;
  outcome.reading = readWhereTheKeyboardIs(m_screen, place);
  return outcome;
}

Outcome Game::mnuInfo_Click(InfoWindowKind kind) {
  if (auto refusal = refusalThroughGameWindow()) return refuse(std::move(*refusal));
  beginEvent();
  leaveMenus();
  // This flag is what refusalThroughGameWindow tests, so GameWindow's commands are refused until
  // infoWindow_Close sets it again. Timer1_Timer does not ask it, so a running sequence goes on
  // behind the window.
  m_screen.enabled = false;
  m_screen.infoWindow = kind;
  return endEvent();
}

Outcome Game::infoWindow_Close() {
  // Asks for the window itself, not refusalThroughGameWindow, which would refuse every close while
  // GameWindow is disabled.
  if (!m_screen.infoWindow) return refuse("no information window is shown");
  beginEvent();
  m_screen.infoWindow.reset();
  m_screen.enabled = true;
  // Set before endEvent, which hands it to readAfterEvent.
  m_outcome.focusGameWindow = true;
  return endEvent();
}

}  // namespace murkfall
