// GameWindow's layout: the window's own design values and one row per
// screen element, in the order of the element table. Positions and sizes
// are twips within the client area; colours are &H00BBGGRR& constants. The
// elements' names, design captions and visibility at start are the game's
// (game/screen.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/colours.h"
#include "game/screen.h"
#include "game/version.h"
#include "widgets/text_style.h"

namespace murkfall {

inline constexpr std::string_view kGameWindowTitle =
    "Murkfall v" MURKFALL_PROJECT_VERSION " (blow-for-blow conversion of original)";
inline constexpr int kDesignClientWidth = 7320;  // twips
inline constexpr int kDesignClientHeight = 4365;
inline constexpr Bgr kGameWindowBackground = kBlack;

enum class ElementKind : std::uint8_t {
  Label,
  CommandButton,
  TextBox,
  Outline,       // rectangle outline, no fill
  FilledSquare,  // filled square with a one-pixel border
};

enum class Sizing : std::uint8_t {
  WrapInBox,   // the box stays; the text wraps within it
  SelfSizing,  // one line; the box takes the caption's size
};

// Colours that are not constants of the program.
inline constexpr Bgr kNoColour = 0xFFFFFFFF;          // transparent, or the toolkit's own
inline constexpr Bgr kSystemWindowText = 0x80000008;  // the system's window-text colour

struct ElementLayout {
  Element element;
  ElementKind kind;
  int left, top, width, height;
  Bgr foreColour;  // text colour; a shape's border
  Bgr backColour;  // the text box's background; a marker's fill
  FontSpec font;
  TextAlign align;
  Sizing sizing;
};

namespace game_window_rows {

using enum Element;
using enum ElementKind;
using enum TextAlign;
using enum Sizing;

// clang-format off
inline constexpr std::array<ElementLayout, kElementCount> kGameWindowLayout{{
  // element   kind           left   top  width   ht  text or border     back/fill  font           align   sizing
  {lblStart1,  Label,         1260,  360, 4695, 1095, kOlive,            kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblStart2,  Label,         1260, 1665, 4695, 1230, kOlive,            kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblOK,      Label,         1845, 3780,  720,  240, kLightGrey,        kNoColour, kSansBold975,  Right,  SelfSizing},
  {cmdOK,      CommandButton, 2655, 3690, 1860,  525, kNoColour,         kNoColour, kWindowFont,   Centre, WrapInBox},
  {lblCaption, Label,           90,  225, 6945, 1950, kLightGrey,        kNoColour, kSansBold975,  Left,   WrapInBox},
  {lblExits,   Label,           90, 2205, 4215,  195, kWhite,            kNoColour, kWindowFont,   Left,   SelfSizing},
  {lblToDo,    Label,          135, 2475, 1065,  300, kLightGrey,        kNoColour, kSansBold12,   Left,   SelfSizing},
  {Text1,      TextBox,       1260, 2475, 2940,  330, kBlack,            kWhite,    kArialBold975, Left,   WrapInBox},
  {lblAI,      Label,          135, 2880, 6945,  780, kLightGrey,        kNoColour, kSansBold975,  Left,   WrapInBox},
  {shpTrack,   Outline,       7440,  480, 1455, 1335, kGrey,             kNoColour, kWindowFont,   Left,   WrapInBox},
  {shpN,       FilledSquare,  7920,  240,  495,  495, kSystemWindowText, kBlack,    kWindowFont,   Left,   WrapInBox},
  {shpS,       FilledSquare,  7920, 1560,  495,  495, kSystemWindowText, kBlack,    kWindowFont,   Left,   WrapInBox},
  {shpE,       FilledSquare,  8520,  840,  495,  495, kSystemWindowText, kBlack,    kWindowFont,   Left,   WrapInBox},
  {shpW,       FilledSquare,  7200,  840,  495,  495, kSystemWindowText, kBlack,    kWindowFont,   Left,   WrapInBox},
  {lblU,       Label,         8040,  960,  255,  195, kLightGrey,        kNoColour, kWindowFont,   Left,   WrapInBox},
  {lblD,       Label,         7920, 1200,  495,  195, kLightGrey,        kNoColour, kWindowFont,   Left,   WrapInBox},
  {lblExplode, Label,          495, 1260, 6405,  915, kRed,              kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblComment, Label,          900, 2880, 5430,  600, kCyan,             kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblTheEnd,  Label,         2880, 3510, 1380,  360, kBlue,             kNoColour, kSansBold135,  Left,   WrapInBox},
  {lblWin1,    Label,          270,  225, 6630,  555, kYellow,           kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblWin2,    Label,           90,  900, 7125, 1005, kMagenta,          kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblWin3,    Label,          270, 1935, 6630,  780, kGreen,            kNoColour, kSansBold975,  Centre, WrapInBox},
  {lblWin4,    Label,           45, 2700, 7080,  780, kCyan,             kNoColour, kSansBold975,  Centre, WrapInBox},
}};
// clang-format on

}  // namespace game_window_rows

using game_window_rows::kGameWindowLayout;

static_assert(rowsInElementOrder(kGameWindowLayout), "one layout row per element, in element order");

inline const ElementLayout& elementLayout(Element e) {
  return kGameWindowLayout[static_cast<std::size_t>(e)];
}

}  // namespace murkfall
