// frmFeatures, the Options window: twelve check boxes on two tabs and an OK
// button. It shows the core's model of the window and reports what the
// player does in it by its signals; it makes no decision of its own and
// never calls the game. It is a modal dialog window over GameWindow, which
// owns it (ui/windows_over.h), forwards its reports to the game and shows
// the model it answers with.
#pragma once

#include <QWidget>
#include <memory>

#include "game/options_model.h"

namespace murkfall {

// A screen reader takes it for a window of its own
// (accessibility/options_window_accessible.h).
class OptionsWindow : public QWidget {
  Q_OBJECT
  Q_CLASSINFO("murkfallReadAs", "window")

 public:
  // Its boxes show nothing until the first showModel, which comes before
  // the window is first shown.
  explicit OptionsWindow(QWidget* parent);
  ~OptionsWindow() override;

  // Shows the model's tab and check-box values.
  void showModel(const OptionsWindowModel& model);

 signals:
  // The player clicked the check box that feeds `record`.
  void boxClicked(int record);
  // The player chose the tab of index `tab`.
  void tabChosen(int tab);
  // The player pressed OK.
  void okPressed();
  // The player asked the window system to close the window. The closing
  // goes ahead when the owner answers by hiding the window.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The window's own keys, wherever the focus is in it: Ctrl+Tab and
  // Ctrl+Shift+Tab turn the page, Esc closes the window as its close box
  // does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Widgets;

  std::unique_ptr<Widgets> m_widgets;
};

}  // namespace murkfall
