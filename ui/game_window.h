// GameWindow: the main window. It builds its widgets once from the layout
// table, passes every event on to the game core and, after each one, shows
// the screen model and carries out what the core says the event did. It
// decides nothing about the game.
//
// Its jobs, each in a part of its own:
//   ui/game_window.cpp        the events in, to the game; after each, the
//                             outcome carried out, step by step (present)
//   ui/game_window_build.cpp  the widgets, accessible names and menus,
//                             built once from the tables
//   ui/game_window_show.cpp   the screen model shown in the widgets
//   ui/windows_over.h         the Options and information windows over it
//   ui/message_boxes.h        the game's messages
//   ui/keyboard_focus.h       the focus after each event, and its own
//                             moves told to the game
//   accessibility/            what a screen reader is told and reads
//                             (accessibility/reader_view.h)
//   ui/outer_width.h          the window's width, as the game sets it
//
// Windows over GameWindow (the Options window and the information windows)
// are modal dialogs of it, created, shown and discarded as the core's
// model says (ui/windows_over.h); when a click makes GameWindow the active
// window while one is shown, the keyboard goes back to it. While one is
// shown the core keeps GameWindow disabled, which this window shows by
// disabling its client area and menu bar: the windows over it keep their
// input.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "game/game.h"
#include "game/random.h"
#include "game/settings_file.h"
#include "ui/command_history.h"
#include "ui/message_boxes.h"
#include "ui/windows_over.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace murkfall {

class CompassMarker;
class KeyboardFocus;
class OuterWidth;
class ReaderView;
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

  // The game as this window shows it. The window changes it only by
  // passing on the player's events.
  const Game& game() const { return m_game; }

  // Runs after every event: shows the model (also after a refused event,
  // which puts back what a widget changed on its own) and carries out the
  // rest of what the event did.
  void present(const Outcome& outcome);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  GameWindow(std::unique_ptr<RandomSource> ownRandom, RandomSource* random, SettingsFile settings, QWidget* parent);

  // The events in (game_window.cpp).
  void choose(const MenuRow& row);
  void pressOK();
  void editText1(const std::string& text);
  void carryOut(const Outcome& outcome);
  void takeFocus();
  void endProgram();

  // Building (game_window_build.cpp).
  void buildClientArea();
  void buildElements();
  void buildAccessibility();
  void buildMenus();

  // Showing the model (game_window_show.cpp).
  void showElements();
  void showEnabled(bool enabled);

  std::unique_ptr<RandomSource> m_ownRandom;
  Game m_game;

  std::array<QWidget*, kElementCount> m_elements{};
  std::array<CompassMarker*, kElementCount> m_markers{};  // null: an element that Qt shows and hides
  QLabel* m_lblExplode = nullptr;
  QLineEdit* m_text1 = nullptr;
  QPushButton* m_cmdOK = nullptr;
  Timer1Driver* m_timer1 = nullptr;

  SpokenNews* m_news = nullptr;  // what a screen reader is told
  CommandHistory m_history;
  WindowsOver m_windowsOver;
  MessageBoxes m_messages;
  std::unique_ptr<ReaderView> m_reader;      // made once the elements are
  std::unique_ptr<KeyboardFocus> m_focus;    // made once the elements are
  std::unique_ptr<OuterWidth> m_outerWidth;  // made once the menus are

  bool m_enabled = true;  // as last shown
  bool m_ending = false;  // the program is ending: nothing more is shown
};

}  // namespace murkfall
