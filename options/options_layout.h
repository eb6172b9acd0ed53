// frmFeatures' own layout, in twips: the window, the tab control and the OK
// button. The check boxes are laid out by the switch table (switches.h),
// their positions measured from the tab control's top-left corner.
#pragma once

#include <array>
#include <string_view>

namespace murkfall {

struct OptionsControl {
  std::string_view name;
  std::string_view caption;  // '&' marks the access key
  int left, top, width, height;
};

inline constexpr std::string_view kOptionsName = "frmFeatures";
inline constexpr std::string_view kOptionsTitle = "Murkfall Special Features";
inline constexpr int kOptionsClientWidth = 5370;
inline constexpr int kOptionsClientHeight = 2850;

inline constexpr OptionsControl kTabControl{"SSTab1", "", 120, 120, 5175, 2055};
inline constexpr OptionsControl kOptionsOK{"cmdOK", "&OK", 3240, 2280, 2055, 495};

// By tab index, as the switch table's `tab` counts them.
inline constexpr std::array<std::string_view, 2> kTabCaptions{"Standard Features", "Experimental Features"};

}  // namespace murkfall
