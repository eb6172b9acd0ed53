#include "ui/shape_widget.h"

#include <QPainter>

namespace murkfall {

ShapeWidget::ShapeWidget(QColor border, QColor fill, QWidget* parent)
    : QWidget(parent), CompassMarker(this), m_border(border), m_fill(fill) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  if (!isShown()) return;
  QPainter painter(this);
  if (m_fill.isValid()) painter.fillRect(rect(), m_fill);
  // A one-pixel cosmetic pen inside the box: the last row and column are
  // the box's own.
  painter.setPen(QPen(m_border, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace murkfall
