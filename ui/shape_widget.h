// A shape of GameWindow: a rectangle outline (the compass frame) or a
// filled square with a one-pixel border (a compass marker). The outline is
// one device pixel wide on the box's own first and last device rows and
// columns, at every scale. It takes no input and draws nothing outside its
// box, nor anything at all while it is off (accessibility/compass_marker.h).
#pragma once

#include <QColor>
#include <QWidget>

#include "accessibility/compass_marker.h"

namespace murkfall {

class ShapeWidget : public QWidget, public CompassMarker {
  Q_OBJECT

 public:
  // An invalid `fill` draws the outline alone.
  ShapeWidget(QColor border, QColor fill, QWidget* parent = nullptr);

  QColor borderColour() const { return m_border; }
  QColor fillColour() const { return m_fill; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_border;
  QColor m_fill;
};

}  // namespace murkfall
