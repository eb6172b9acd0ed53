// The program's colours, one name each, as &H00BBGGRR& constants: blue in
// the high byte, red in the low one. The game sets lblExplode's colour from
// these; the windows draw every text and shape in them.
#pragma once

#include <cstdint>

namespace murkfall {

using Bgr = std::uint32_t;

inline constexpr Bgr kBlack = 0x00000000;
inline constexpr Bgr kWhite = 0x00FFFFFF;
inline constexpr Bgr kGrey = 0x00808080;
inline constexpr Bgr kLightGrey = 0x00C0C0C0;
inline constexpr Bgr kRed = 0x000000FF;
inline constexpr Bgr kGreen = 0x0000FF00;
inline constexpr Bgr kBlue = 0x00FF0000;
inline constexpr Bgr kYellow = 0x0000FFFF;
inline constexpr Bgr kCyan = 0x00FFFF00;
inline constexpr Bgr kMagenta = 0x00FF00FF;
inline constexpr Bgr kOlive = 0x00008080;
inline constexpr Bgr kOrange = 0x000080FF;
inline constexpr Bgr kPink = 0x008080FF;
inline constexpr Bgr kLightBlue = 0x00FF8080;
inline constexpr Bgr kLightGreen = 0x0080FF80;
inline constexpr Bgr kLightCyan = 0x00FFFF80;

}  // namespace murkfall
