// The five information windows: one window class, five content tables
// (ui/info_texts.h). The window only shows its texts and reports its own
// closing; disabling and re-enabling GameWindow is the opener's job.
#pragma once

#include <QDialog>

namespace murkfall {

enum class InfoWindowKind { Instruct, AboutGame, AboutQuenvale, AuthorsOG, QuenvaleSoft };

class InfoWindow : public QDialog {
  Q_OBJECT

 public:
  explicit InfoWindow(InfoWindowKind kind, QWidget* parent = nullptr);

  // There is no cancel button: Esc, and any other request to cancel, leaves
  // the window open.
  void reject() override;

 signals:
  // The window was closed, by its button or by the window system.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void dismiss();

  bool m_open = false;    // shown and not yet closed: closed() is still due
  bool m_placed = false;  // centred on the screen at its first showing
};

}  // namespace murkfall
