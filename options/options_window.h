// frmFeatures: the Options window.
#pragma once

#include <QWidget>

namespace murkfall {

class OptionsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsWindow(QWidget* parent = nullptr);
};

}  // namespace murkfall
