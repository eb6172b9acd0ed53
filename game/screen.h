// A plain model of GameWindow's screen elements. The game writes only into
// this model; the Qt window and the replay driver read it after every event.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
};

const ElementDesign& elementDesign(Element e);

inline constexpr std::uint32_t kRed = 0x000000FF;
inline constexpr std::uint32_t kYellow = 0x0000FFFF;

inline constexpr int kNarrowWidth = 7410;  // outer width, twips
inline constexpr int kWideWidth = 9165;

struct ElementState {
  bool visible = false;
  std::string text;  // caption of a label or button, text of Text1
};

struct Timer1State {
  bool enabled = false;
  int interval = 100;  // milliseconds
  // Counts every write of the interval. A running timer restarts its
  // countdown exactly when this changes (or when it is enabled).
  std::uint32_t intervalWrites = 0;
};

// GameWindow's outer width as the game last set it (twips; empty until the
// first setting). Every setting is counted, also one that repeats the
// current value, because each one undoes a resize by hand.
struct OuterWidth : std::optional<int> {
  OuterWidth& operator=(int twips) {
    std::optional<int>::operator=(twips);
    ++writes;
    return *this;
  }
  std::uint32_t writes = 0;
};

struct Screen {
  Screen();

  ElementState& operator[](Element e) { return elements[static_cast<std::size_t>(e)]; }
  const ElementState& operator[](Element e) const { return elements[static_cast<std::size_t>(e)]; }

  void show(Element e) { (*this)[e].visible = true; }
  void hide(Element e) { (*this)[e].visible = false; }
  void setCaption(Element e, std::string_view text) { (*this)[e].text = text; }
  bool visible(Element e) const { return (*this)[e].visible; }
  const std::string& caption(Element e) const { return (*this)[e].text; }

  // Shows the markers in `set` and hides the others, in the order E, N, S,
  // W, U, D.
  void showMarkers(std::uint8_t set);

  void setTimerInterval(int ms) {
    timer1.interval = ms;
    ++timer1.intervalWrites;
  }

  std::array<ElementState, kElementCount> elements;
  std::uint32_t explodeColour = kRed;  // lblExplode's text colour, &H00BBGGRR&
  Timer1State timer1;
  OuterWidth outerWidth;
  bool enabled = true;            // GameWindow takes input
  std::uint32_t focusRequests = 0;  // bumped each time GameWindow is to take the focus
};

std::string_view elementName(Element e);

}  // namespace murkfall
