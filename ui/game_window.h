// GameWindow: the main window. It builds its widgets once from the layout
// table, passes every event on to the game core and, after each one, shows
// the screen model and carries out what the core says the event did. It
// decides nothing about the game.
//
// Windows over GameWindow (the Options window and the information windows)
// are modal dialogs of it, created, shown and discarded as the core's
// model says; when a click makes GameWindow the active window while one is
// shown, GameWindow hands the keyboard back to it. While one is shown the core keeps GameWindow disabled, which
// this window shows by disabling its client area and menu bar: the windows
// over it keep their input.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

#include "game/game.h"
#include "game/random.h"
#include "game/settings_file.h"
#include "options/options_window.h"
#include "ui/command_history.h"
#include "ui/info_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace murkfall {

class CompassMarker;
class SpokenNews;
class StorySpot;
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

  // The game as this window shows it. The window changes it only by
  // passing on the player's events.
  const Game& game() const { return m_game; }

  // Runs after every event: shows the model (also after a refused event,
  // which puts back what a widget changed on its own) and carries out the
  // rest of what the event did.
  void present(const Outcome& outcome);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  GameWindow(std::unique_ptr<RandomSource> ownRandom, RandomSource* random, SettingsFile settings, QWidget* parent);

  void buildElements();
  void buildAccessibility();
  void buildMenus();
  void choose(const MenuRow& row);
  void pressOK();
  void editText1(const std::string& text);

  void showElements();
  void showEnabled(bool enabled);
  void showOuterWidth(int twips);
  void applyOuterWidth();
  void noteFrame();
  void holdWidth(int width);
  void showWindowsOver();
  void showMessagesLater(const std::vector<std::string>& messages);
  void takeFocus();
  void endProgram();

  QWidget* focusCarrier() const;
  void placeFocus();
  std::vector<std::string> roomInView() const;
  std::vector<std::string> storyInView() const;
  std::vector<std::string> readWith(const QWidget* focus) const;
  void tellNews(std::vector<std::string> news, const QWidget* readAnew);

  std::unique_ptr<RandomSource> m_ownRandom;
  Game m_game;

  std::array<QWidget*, kElementCount> m_elements{};
  std::array<CompassMarker*, kElementCount> m_markers{};  // null: an element that Qt shows and hides
  QLabel* m_lblExplode = nullptr;
  QLineEdit* m_text1 = nullptr;
  QPushButton* m_cmdOK = nullptr;
  Timer1Driver* m_timer1 = nullptr;

  // Takes the focus while neither the text box nor the OK button is shown.
  StorySpot* m_storySpot = nullptr;
  SpokenNews* m_news = nullptr;
  CommandHistory m_history;

  QPointer<OptionsWindow> m_optionsWindow;
  QPointer<InfoWindow> m_infoWindow;

  // The outer width the game set, in pixels, waiting for a maximised window
  // to come back to its normal state (until its next resize, or until the
  // timer gives up waiting).
  std::optional<int> m_outerWidthToApply;
  bool m_awaitingNormalSize = false;
  QTimer* m_normalSizeLate = nullptr;
  // The frame's width as last seen in the normal state: a maximised window
  // may have no side borders.
  int m_normalFrameWidth = 0;
  // The client width the game set, held against a compositor that sends
  // back an older size (see holdWidth), and the end of that holding.
  std::optional<int> m_heldWidth;
  QTimer* m_holdEnds = nullptr;

  bool m_enabled = true;  // as last shown
  bool m_ending = false;  // the program is ending: nothing more is shown
};

}  // namespace murkfall
