// frmFeatures, the Options window: twelve check boxes on two tabs and an OK
// button. It shows the core's model of the window and forwards the
// player's actions to the core; it makes no decision of its own. It is a
// modal dialog window over GameWindow, which owns it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "game/game.h"

namespace murkfall {

class OptionsWindow : public QWidget {
  Q_OBJECT

 public:
  // `present` takes the outcome of every action forwarded to the game, so
  // that the owner shows the new model (this window's included).
  OptionsWindow(Game& game, std::function<void(const Outcome&)> present, QWidget* parent);
  ~OptionsWindow() override;

  // Shows the model's tab and check-box values.
  void showModel(const OptionsWindowModel& model);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Widgets;

  Game& m_game;
  std::function<void(const Outcome&)> m_present;
  std::unique_ptr<Widgets> m_widgets;
};

}  // namespace murkfall
