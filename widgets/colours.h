// Colours as the layout tables give them: &H00BBGGRR& constants, blue in
// the high byte and red in the low one.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <cstdint>

namespace murkfall {

inline QColor bgrColour(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// The colour in every colour group, so that a disabled window keeps its
// look: only its input stops.
inline void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

}  // namespace murkfall
