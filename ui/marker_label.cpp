/*
 * Gates QLabel's painting on isShown(), leaving the widget's text and geometry untouched.
 */
#include "ui/marker_label.h"

namespace murkfall {

MarkerLabel::MarkerLabel(QWidget* parent) : QLabel(parent), CompassMarker(this) {}

void MarkerLabel::paintEvent(QPaintEvent* event) {
  if (isShown()) QLabel::paintEvent(event);
}

}  // namespace murkfall
