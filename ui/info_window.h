// The five information windows: one window class, five content tables
// (ui/info_texts.h). The window only shows its texts and reports its own
// closing; what follows (GameWindow enabled and focused again, this window
// discarded) is the game's answer to that, which its owner asks for and
// GameWindow carries out (ui/windows_over.h).
#pragma once

#include <QDialog>

#include "game/screen.h"

namespace murkfall {

// A screen reader takes it for an alert
// (accessibility/info_window_accessible.h).
class InfoWindow : public QDialog {
  Q_OBJECT
  Q_CLASSINFO("murkfallReadAs", "alert")

 public:
  // A top-level window over `parent`, which owns it.
  InfoWindow(InfoWindowKind kind, QWidget* parent = nullptr);

  InfoWindowKind kind() const { return m_kind; }

  // There is no cancel button: Esc, and any other request to cancel, leaves
  // the window open.
  void reject() override;

 signals:
  // The player closed the window, by its button or by the window system.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  InfoWindowKind m_kind;
};

}  // namespace murkfall
