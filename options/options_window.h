// frmFeatures, the Options window: twelve check boxes on two tabs and an OK
// button. It shows the core's model of the window and forwards the
// player's actions to the core; it makes no decision of its own.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "game/game.h"

class QScreen;

namespace murkfall {

class OptionsWindow : public QWidget {
  Q_OBJECT

 public:
  // `afterEvent` runs after every action forwarded to the core, so that the
  // owner can show the new model (GameWindow's width, its enabled state).
  OptionsWindow(Game& game, std::function<void()> afterEvent, QWidget* parent = nullptr);
  ~OptionsWindow() override;

  // Shows the model's tab and check-box values.
  void showModel(const OptionsWindowModel& model);

  // Places the window in the middle of `screen`.
  void centreOn(const QScreen* screen);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Widgets;
  void forward(const std::function<void()>& event);

  Game& m_game;
  std::function<void()> m_afterEvent;
  std::unique_ptr<Widgets> m_widgets;
  bool m_showingModel = false;  // the boxes change by the model, not by the player
};

// Brings the Qt window in line with the core's model: creates it when the
// model says it exists, shows or hides it, and discards it when the model
// says it was discarded. Called by GameWindow after every event.
//
// The window is a top-level of its own, only stacked over `gameWindow`:
// were it GameWindow's child, disabling GameWindow would disable it too.
void syncOptionsWindow(std::unique_ptr<OptionsWindow>& window, Game& game, QWidget* gameWindow,
                       const std::function<void()>& afterEvent);

}  // namespace murkfall
