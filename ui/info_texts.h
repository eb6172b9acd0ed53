// The contents of the five information windows as data: for each window its
// frame (caption, client size, button) and one row per label. Positions and
// sizes are in twips within the client area, colours BGR constants
// (&H00BBGGRR&). InfoWindow turns a content row into widgets.
#pragma once

#include <span>
#include <string_view>

#include "accessibility/read_together.h"
#include "game/colours.h"
#include "game/screen.h"
#include "widgets/text_style.h"

namespace murkfall {

// The font of the button and of every label that names no font of its own.
inline constexpr FontSpec kInfoWindowFont = kWindowFont;

struct InfoLabel {
  std::string_view name;  // control name, e.g. "lblInfo(3)"
  std::string_view text;
  int left, top, width, height;
  Bgr colour;
  FontSpec font;
  TextAlign align;
};

struct InfoButton {
  std::string_view name;  // "cmdOK" or "Command1"
  std::string_view caption;
  int left, top, width, height;
  bool isDefault;  // Enter presses it
};

struct InfoWindowContent {
  InfoWindowKind kind;
  std::string_view name;  // the window's own name, e.g. "Instruct"
  std::string_view caption;
  int clientWidth, clientHeight;
  InfoButton button;
  std::span<const InfoLabel> labels;
  // Labels a screen reader reads as one text (accessibility/read_together.h).
  std::span<const InfoReadTogether> readTogether = {};
};

// A box holds more than one line, and so wraps its text, when it is at least
// two font heights tall (a point is 20 twips).
constexpr bool isMultiLine(const InfoLabel& label) {
  return label.height >= 2 * label.font.points * 20;
}

const InfoWindowContent& infoWindowContent(InfoWindowKind kind);

inline constexpr InfoWindowKind kAllInfoWindowKinds[] = {
    InfoWindowKind::Instruct,  InfoWindowKind::AboutGame,    InfoWindowKind::AboutQuenvale,
    InfoWindowKind::AuthorsOG, InfoWindowKind::QuenvaleSoft,
};

}  // namespace murkfall
