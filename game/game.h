// Game: the play logic of GameWindow. It takes the window's events (menu
// commands, the OK button, Timer1's ticks, the Options window's buttons)
// and leaves GameState and the screen model in the state the player must
// see. It owns no timer, window or dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "game/options_model.h"
#include "game/random.h"
#include "game/screen.h"
#include "game/settings_file.h"

namespace murkfall {

// What the movement step tells the turn.
enum class MoveOutcome : std::uint8_t { TurnGoesOn, TurnIsOver };

class Game {
 public:
  Game(RandomSource& random, SettingsFile settings = SettingsFile());

  const GameState& state() const { return m_state; }
  GameState& state() { return m_state; }
  const Screen& screen() const { return m_screen; }
  const OptionsWindowModel& optionsWindow() const { return m_options; }
  const SettingsFile& settingsFile() const { return m_settings; }

  // Messages for the player (settings-file failures), oldest first; the
  // front end shows them and clears the list.
  std::vector<std::string> takeMessages();
  // Alternatively, a sink that receives each message the moment it arises.
  void setMessageSink(std::function<void(const std::string&)> sink) { m_messageSink = std::move(sink); }

  // GameWindow's events.
  void mnuFileNew_Click();
  void cmdOK_Click();
  void Timer1_Timer();
  void mnuOptions_Click();
  void setText1(std::string_view text);  // the player edits the text box

  // An information window opens or closes over GameWindow.
  void infoWindowOpened();
  void infoWindowClosed();

  // The Options window's events.
  void frmFeatures_selectTab(int tab);
  void frmFeatures_setCheck(int record, std::int16_t value);
  void frmFeatures_cmdOK_Click();
  void frmFeatures_Form_Unload();

 private:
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

  void tell(std::string message);

  RandomSource& m_random;
  SettingsFile m_settings;
  GameState m_state;
  Screen m_screen;
  OptionsWindowModel m_options;
  std::vector<std::string> m_messages;
  std::function<void(const std::string&)> m_messageSink;
};

}  // namespace murkfall
