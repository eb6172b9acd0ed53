// The contents of the five information windows as data: for each window its
// frame (caption, client size, button) and one row per label. Positions and
// sizes are in twips within the client area, colours BGR constants
// (&H00BBGGRR&). InfoWindow turns a content row into widgets.
#pragma once

#include <span>
#include <string_view>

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

// Labels that a screen reader reads as one text, as the eye reads them:
// the letters of a title spelt one to a label, the cells of a table's row.
// The first label is read with all their texts; the others are left out.
// A group may hold whole groups listed before it, each read as the one
// text it became: the spelt title with the text beside it, a heading with
// the row under it.
struct InfoReadTogether {
  std::size_t first;  // index into the window's labels
  std::size_t count;
  std::string_view separator;  // between two labels' texts
  std::string_view end;        // after the last, so that a row ends as a line does
};

struct InfoWindowContent {
  InfoWindowKind kind;
  std::string_view name;  // the window's own name, e.g. "Instruct"
  std::string_view caption;
  int clientWidth, clientHeight;
  InfoButton button;
  std::span<const InfoLabel> labels;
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
