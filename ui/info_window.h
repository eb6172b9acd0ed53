// The five information windows: one window class, five content tables.
#pragma once

#include <QDialog>

namespace murkfall {

enum class InfoWindowKind { Instruct, AboutGame, AboutQuenvale, AuthorsOG, QuenvaleSoft };

class InfoWindow : public QDialog {
  Q_OBJECT

 public:
  explicit InfoWindow(InfoWindowKind kind, QWidget* parent = nullptr);

 signals:
  // The window was closed, by its button or by the window system.
  void closed();
};

}  // namespace murkfall
