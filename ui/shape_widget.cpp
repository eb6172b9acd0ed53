#include "ui/shape_widget.h"

#include <QPainter>

namespace murkfall {

namespace {

// The device pixels that make up a widget of `size`, as Qt paints it: Qt
// takes the widget's place in its window, in logical pixels, times the
// scale, rounded, for each edge; at a scale of 1.25 or 1.5 the first
// device row need not lie where the first logical row begins. `toDevice` is
// the painter's own transform, from the widget to the device. Worked out in
// the same steps as Qt's, so that an edge that lies on a half pixel falls
// on the same side.
QRect devicePixels(const QSize& size, const QTransform& toDevice) {
  const qreal scaleX = toDevice.m11();
  const qreal scaleY = toDevice.m22();
  const int left = qRound(toDevice.dx() / scaleX);
  const int top = qRound(toDevice.dy() / scaleY);
  return QRect(QPoint(qRound(scaleX * left), qRound(scaleY * top)),
               QPoint(qRound(scaleX * (left + size.width())) - 1, qRound(scaleY * (top + size.height())) - 1));
}

}  // namespace

ShapeWidget::ShapeWidget(QColor border, QColor fill, QWidget* parent)
    : QWidget(parent), CompassMarker(this), m_border(border), m_fill(fill) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

// Drawn in device pixels, inside the widget's own. A line drawn along the
// box's first logical row lands on the scaled row rounded down, while the
// widget's device pixels begin at it rounded to the nearest: wherever the
// two differ (the place times the scale ends in a half or more: 1.25, 1.5,
// 1.75 and most other fractional scales have such places) the line fell
// outside and the compass lost its top or left side.
void ShapeWidget::paintEvent(QPaintEvent*) {
  if (!isShown()) return;
  QPainter painter(this);
  const QTransform toDevice = painter.deviceTransform();
  const QRect box = devicePixels(size(), toDevice);
  if (box.isEmpty()) return;
  painter.setWorldTransform(toDevice.inverted());
  if (m_fill.isValid()) painter.fillRect(box, m_fill);
  // The border: the box's own first and last device rows and columns.
  for (const QRect& side :
       {QRect(box.left(), box.top(), box.width(), 1), QRect(box.left(), box.bottom(), box.width(), 1),
        QRect(box.left(), box.top(), 1, box.height()), QRect(box.right(), box.top(), 1, box.height())})
    painter.fillRect(side, m_border);
}

}  // namespace murkfall
