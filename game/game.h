// Game: the play logic of GameWindow and the windows over it. It takes the
// player's events (menu commands, the OK button, edits of the command box,
// Timer1's ticks, the Options window's controls, windows closed), decides
// whether the player could perform each one at that moment, and leaves
// GameState and the screen model in the state the player must see. Each
// event returns its Outcome: refused, with the reason, or what it did. The
// game owns no timer, window or dialog.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/options_model.h"
#include "game/outcome.h"
#include "game/random.h"
#include "game/screen.h"
#include "game/settings_file.h"

namespace murkfall {

// What the movement step tells the turn.
enum class MoveOutcome : std::uint8_t { TurnGoesOn, TurnIsOver };

class Game {
 public:
  explicit Game(RandomSource& random, SettingsFile settings = SettingsFile());
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  const GameState& state() const { return m_state; }
  const Screen& screen() const { return m_screen; }
  const OptionsWindowModel& optionsWindow() const { return m_options; }
  const SettingsFile& settingsFile() const { return m_settings; }

  // GameWindow's events. All but Timer1's tick come through GameWindow and
  // are refused while it is disabled.
  Outcome mnuFileNew_Click();
  Outcome mnuFileExit_Click();
  Outcome Form_Unload();                    // GameWindow closed by the window system
  Outcome setText1(std::string_view text);  // the player edits the command box
  Outcome cmdOK_Click();
  Outcome Timer1_Timer();
  Outcome mnuOptions_Click();
  // The menu items of the five information windows, and the closing of the
  // one shown, by its button or by the window system.
  Outcome mnuInfo_Click(InfoWindowKind kind);
  Outcome infoWindow_Close();

  // GameWindow shown at program start: the focus goes to the player's
  // place.
  Outcome windowShown();
  // The keyboard moved by itself: the player moved the focus, or a menu of
  // GameWindow's took it or gave it back. Nothing changes but where the
  // game knows the keyboard to be, and the outcome carries nothing to do;
  // but the menus, let go for none of the places, give the keyboard back
  // to the player's place.
  Outcome keyboardAt(Place place);

  // The Options window's events.
  Outcome frmFeatures_selectTab(int tab);
  Outcome frmFeatures_clickCheck(int record);                    // a click on the box of the record
  Outcome frmFeatures_setCheck(int record, std::int16_t value);  // the box set to 0 or 1
  Outcome frmFeatures_cmdOK_Click();
  Outcome frmFeatures_Form_Unload();

 private:
  // Tests alone reach the state to write into it (tests/core/game_test_access.h).
  friend class GameTestAccess;

  // An event starts with an empty outcome and ends by handing it over.
  void beginEvent();
  Outcome endEvent();
  static Outcome refuse(std::string reason);
  std::optional<std::string> refusalThroughGameWindow() const;
  // A command of GameWindow's menus was chosen: the menus have let the
  // keyboard go, and it goes where the command leaves the player.
  void leaveMenus();
  std::optional<std::string> refusalForBox(int record) const;

  // Every write into the screen model goes through these, so that the
  // outcome learns what came into view and what the timer and width did.
  void show(Element e);
  void hide(Element e);
  void setCaption(Element e, std::string_view text);
  void showMarkers(std::uint8_t set);
  void enterPhase(Phase phase);  // and lblOK says which
  void setTimer1Enabled(bool enabled);
  void setTimer1Interval(int ms);
  void setOuterWidth(int twips);
  void tell(std::string message);

  // A random pick of 1 to n; a source that breaks its word gives 1.
  int pick(int n);

  // Settings file.
  void LoadSwitches();
  void SaveSwitches();
  void applyWidthRule();

  // Turn processing.
  void showStartView();
  void runTurn();

  // Cave map and room display.
  MoveOutcome MoveByMap();
  void DescribeRoom();

  // Endings.
  void HidePlayElements();
  void ShowBombEnding();
  void ShowFatalEnding(std::int16_t kind);
  void ShowLosingComment();
  void StartWinningSequence();

  // Grammar converter and companion.
  void ConvertGrammar();
  void CompanionRemark();
  void roomRemark();
  void answerAdvice();

  // Options window.
  void closeOptionsWindow(bool save);

  RandomSource& m_random;
  SettingsFile m_settings;
  GameState m_state;
  Screen m_screen;
  OptionsWindowModel m_options;
  // The switches of the last OK whose save failed. Until a save succeeds
  // they stand in for the settings file: every load (New Game, the Options
  // window opening) takes them, so the run keeps what the player was told
  // applies to it; the file is not read meanwhile, and each OK tries to
  // save again.
  std::optional<std::array<std::int16_t, kSwitchCount>> m_unsaved;

  // The event under way.
  Outcome m_outcome;
  std::bitset<kElementCount> m_newlyWritten;  // shown anew, or given a caption
  bool m_timer1WasEnabled = false;
  bool m_timer1IntervalSet = false;
};

}  // namespace murkfall
