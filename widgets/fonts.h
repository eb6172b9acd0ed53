// The program's fonts, by family, point size and weight. "MS Sans Serif"
// and "Arial" are asked for first; where a machine lacks them they are
// mapped explicitly to metric-compatible faces, so that every text keeps to
// the box it was laid out for.
#pragma once

#include <QFont>
#include <string_view>

namespace murkfall {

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

// Registers the substitutes of the two families, which Qt consults only
// for a family the machine lacks; repeated calls do nothing more. Asks the
// font database nothing, so it costs nothing at start-up.
void installFontSubstitutes();

QFont makeFont(const FontSpec& wanted);

}  // namespace murkfall
