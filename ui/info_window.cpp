#include "ui/info_window.h"

namespace murkfall {

InfoWindow::InfoWindow(InfoWindowKind, QWidget* parent) : QDialog(parent) {}

}  // namespace murkfall
