// Twips (1/1440 inch), the unit of every layout table, converted to the
// device's logical pixels, so that the layout scales with the screen's DPI
// (15 twips a pixel at 96 DPI).
#pragma once

#include <QPaintDevice>
#include <QRect>
#include <QtMath>

namespace murkfall {

inline constexpr int kTwipsPerInch = 1440;

inline int twipsToPixels(int twips, int dpi) {
  return qRound(twips * static_cast<qreal>(dpi) / kTwipsPerInch);
}

inline int twipsToPixelsX(int twips, const QPaintDevice& device) {
  return twipsToPixels(twips, device.logicalDpiX());
}
inline int twipsToPixelsY(int twips, const QPaintDevice& device) {
  return twipsToPixels(twips, device.logicalDpiY());
}

// A rectangle given as left, top, width and height in twips.
inline QRect twipsToRect(int left, int top, int width, int height, const QPaintDevice& device) {
  return QRect(twipsToPixelsX(left, device), twipsToPixelsY(top, device), twipsToPixelsX(width, device),
               twipsToPixelsY(height, device));
}

}  // namespace murkfall
