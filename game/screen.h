// A plain model of GameWindow and the windows over it: its screen
// elements, Timer1, its width and whether it takes input. The game writes
// only into this model; the Qt window and the replay driver read it after
// every event. What an event did beyond the new state is its Outcome
// (game/outcome.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/colours.h"

namespace murkfall {

// In the order of the main window's element table.
enum class Element : std::uint8_t {
  lblStart1, lblStart2, lblOK, cmdOK, lblCaption, lblExits, lblToDo, Text1,
  lblAI, shpTrack, shpN, shpS, shpE, shpW, lblU, lblD, lblExplode,
  lblComment, lblTheEnd, lblWin1, lblWin2, lblWin3, lblWin4,
};
inline constexpr int kElementCount = 23;

// The compass markers, as bits of a marker set.
enum Marker : std::uint8_t {
  kMarkN = 1 << 0,  // shpN
  kMarkS = 1 << 1,  // shpS
  kMarkE = 1 << 2,  // shpE
  kMarkW = 1 << 3,  // shpW
  kMarkU = 1 << 4,  // lblU
  kMarkD = 1 << 5,  // lblD
};

struct ElementDesign {
  Element element;
  std::string_view name;
  std::string_view caption;  // the caption (or text) at design time
  bool visible;              // visible at program start
  // A text of the story (the intro, a room, the companion, an ending): one
  // that is news when it comes into view. The prompts, the command box, the
  // button and the compass are at the player's hand instead.
  bool story;
};

const ElementDesign& elementDesign(Element e);
std::string_view elementName(Element e);

inline constexpr int kNarrowWidth = 7410;  // outer width, twips
inline constexpr int kWideWidth = 9165;

// The five information windows that GameWindow's menus open.
enum class InfoWindowKind : std::uint8_t { Instruct, AboutGame, AboutQuenvale, AuthorsOG, QuenvaleSoft };

struct ElementState {
  bool visible = false;
  std::string text;  // caption of a label or button, text of Text1
};

struct Timer1State {
  bool enabled = false;
  int interval = 100;  // milliseconds
};

struct Screen {
  Screen();

  ElementState& operator[](Element e) { return elements[static_cast<std::size_t>(e)]; }
  const ElementState& operator[](Element e) const { return elements[static_cast<std::size_t>(e)]; }
  bool visible(Element e) const { return (*this)[e].visible; }
  const std::string& caption(Element e) const { return (*this)[e].text; }

  std::array<ElementState, kElementCount> elements;
  Bgr explodeColour = kRed;  // lblExplode's text colour
  Timer1State timer1;
  std::optional<int> outerWidth;  // as the game last set it, twips; empty before that
  bool enabled = true;            // GameWindow takes input
  std::optional<InfoWindowKind> infoWindow;  // the information window shown over GameWindow
};

}  // namespace murkfall
