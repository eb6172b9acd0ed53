#include "options/options_window.h"

namespace murkfall {

OptionsWindow::OptionsWindow(QWidget* parent) : QWidget(parent) {}

}  // namespace murkfall
