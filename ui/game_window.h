// GameWindow: the main window. It builds its widgets once from the layout
// table, forwards every event to the game core and shows the screen model
// after it. It decides nothing about the game.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>

#include "game/game.h"
#include "game/random.h"
#include "game/settings_file.h"
#include "options/options_window.h"
#include "ui/announcer.h"
#include "ui/command_history.h"
#include "ui/info_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace murkfall {

class CompassMarker;
class SpokenNews;
class Timer1Driver;
struct MenuRow;

class GameWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The game on its own time-of-day random source, with the settings file
  // in the working directory.
  explicit GameWindow(QWidget* parent = nullptr);
  // The game on the given random source and settings file.
  GameWindow(RandomSource& random, SettingsFile settings, QWidget* parent = nullptr);
  ~GameWindow() override;

  Game& game() { return m_game; }

  // Shows the whole screen model and tells a screen reader what the event
  // brought into view; runs after every event.
  void render(Occasion occasion = Occasion::Other);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  GameWindow(std::unique_ptr<RandomSource> ownRandom, RandomSource* random, SettingsFile settings, QWidget* parent);

  void buildElements();
  void buildAccessibility();
  void buildMenus();
  void choose(const MenuRow& row);

  void openInfoWindow(InfoWindowKind kind);
  void closeInfoWindow(InfoWindow* window);
  void endProgram();

  void showElements();
  void showEnabled(bool enabled);
  void showOuterWidth(int twips);
  void takeFocus();
  void showMessages();

  QWidget* focusCarrier() const;
  void placeFocus();
  void pressOK();
  void showFromHistory(const std::optional<std::string>& command);

  std::unique_ptr<RandomSource> m_ownRandom;
  Game m_game;

  std::array<QWidget*, kElementCount> m_elements{};
  std::array<CompassMarker*, kElementCount> m_markers{};  // null: an element that Qt shows and hides
  QLabel* m_lblExplode = nullptr;
  QLineEdit* m_text1 = nullptr;
  QPushButton* m_cmdOK = nullptr;
  Timer1Driver* m_timer1 = nullptr;

  // Takes the focus while neither the text box nor the OK button is shown.
  QWidget* m_storySpot = nullptr;
  SpokenNews* m_news = nullptr;
  View m_shownView;  // the model as the reader was last told of it
  CommandHistory m_history;

  std::unique_ptr<OptionsWindow> m_optionsWindow;
  QPointer<InfoWindow> m_infoWindow;

  // What the window shows of the model's counters and flags.
  bool m_enabled = true;
  std::uint32_t m_outerWidthWrites = 0;
  std::uint32_t m_focusRequests = 0;
  bool m_placed = false;
  bool m_ending = false;
};

}  // namespace murkfall
