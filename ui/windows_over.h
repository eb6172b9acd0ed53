// The windows over GameWindow: the Options window and the information
// windows. WindowsOver makes, shows and discards them as the core's model
// says, and is where what the player does in them reaches the game: each
// window only reports the player's intent by its signals, WindowsOver calls
// the game, and GameWindow shows the outcome (the windows' models
// included). While one of them is shown the core keeps GameWindow disabled;
// they keep their input.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "game/game.h"
#include "options/options_window.h"
#include "ui/info_window.h"

namespace murkfall {

class WindowsOver : public QObject {
  Q_OBJECT

 public:
  // The windows are children of `gameWindow`; the outcome of everything
  // forwarded to `game` goes to `present`.
  WindowsOver(Game& game, QWidget& gameWindow, std::function<void(const Outcome&)> present);

  // After an event: the windows the model says exist, shown or hidden as
  // it says; the others discarded.
  void show();
  // After a refused event: the Options window's tab and boxes as the model
  // still has them, which puts back what a click changed on its own.
  void showOptionsModel();

  // The window the player was using: the Options window while it is
  // shown, else GameWindow.
  QWidget* inUse() const;

  // GameWindow became the active window. A window over it holds its input;
  // a click on GameWindow may still have given it the keyboard (mutter
  // does), which goes back to the window that takes input.
  void gameWindowActivated();

 private:
  void showOptionsWindow();
  void showInfoWindow();

  Game& m_game;
  QWidget& m_gameWindow;
  std::function<void(const Outcome&)> m_present;
  QPointer<OptionsWindow> m_optionsWindow;
  QPointer<InfoWindow> m_infoWindow;
};

}  // namespace murkfall
