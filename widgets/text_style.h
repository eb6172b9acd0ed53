// How the layout tables write a text's font and its place in its box: plain
// data with no Qt in it, so that a window's contents and layout can be read
// (and compiled) without the toolkit. widgets/fonts.h and
// widgets/alignment.h turn them into Qt's fonts and alignments.
#pragma once

#include <cstdint>
#include <string_view>

namespace murkfall {

// The program's fonts, by family, point size and weight. "MS Sans Serif"
// and "Arial" are asked for first; where a machine lacks them they are
// mapped explicitly to metric-compatible faces (widgets/fonts.h), so that
// every text keeps to the box it was laid out for.
struct FontSpec {
  std::string_view family;
  double points;
  bool bold;
};

inline constexpr std::string_view kSansSerif = "MS Sans Serif";
inline constexpr std::string_view kArial = "Arial";

// The window font of every window, for the elements that name none.
inline constexpr FontSpec kWindowFont{kSansSerif, 8.25, true};
inline constexpr FontSpec kSansBold975{kSansSerif, 9.75, true};
inline constexpr FontSpec kSansBold12{kSansSerif, 12, true};
inline constexpr FontSpec kSansBold135{kSansSerif, 13.5, true};
inline constexpr FontSpec kArialBold825{kArial, 8.25, true};
inline constexpr FontSpec kArialBold975{kArial, 9.75, true};
inline constexpr FontSpec kArialBold12{kArial, 12, true};

// How a label's text sits in its box.
enum class TextAlign : std::uint8_t { Left, Right, Centre };

}  // namespace murkfall
