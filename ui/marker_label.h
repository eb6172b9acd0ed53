// The way-up and way-down labels: a plain label that paints nothing while
// its marker is off (accessibility/compass_marker.h).
#pragma once

#include <QLabel>

#include "accessibility/compass_marker.h"

namespace murkfall {

class MarkerLabel : public QLabel, public CompassMarker {
  Q_OBJECT

 public:
  explicit MarkerLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace murkfall
