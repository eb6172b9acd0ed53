// A plain model of GameWindow and the windows over it: its screen
// elements, Timer1, its width and whether it takes input. The game writes
// only into this model; the Qt window and the replay driver read it after
// every event. What an event did beyond the new state is its Outcome
// (game/outcome.h).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/colours.h"
#include "game/game_state.h"
#include "game/reading.h"

namespace murkfall {

// In the order of the main window's element table; lblWin4 is kept last.
enum class Element : std::uint8_t {
  lblStart1,
  lblStart2,
  lblOK,
  cmdOK,
  lblCaption,
  lblExits,
  lblToDo,
  Text1,
  lblAI,
  shpTrack,
  shpN,
  shpS,
  shpE,
  shpW,
  lblU,
  lblD,
  lblExplode,
  lblComment,
  lblTheEnd,
  lblWin1,
  lblWin2,
  lblWin3,
  lblWin4,
};
inline constexpr int kElementCount = static_cast<int>(Element::lblWin4) + 1;

// Every element, in element order.
constexpr std::array<Element, kElementCount> allElements() {
  std::array<Element, kElementCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Element>(i);
  return all;
}

// True when `rows` holds one row per element, in element order, so that
// the table can be indexed by Element: every table of the elements (their
// design here, GameWindow's layout, their accessible names) checks itself
// with this.
template <typename Row, std::size_t N>
constexpr bool rowsInElementOrder(const std::array<Row, N>& rows) {
  if (N != static_cast<std::size_t>(kElementCount)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].element) != i) return false;
  }
  return true;
}

// The compass markers, as bits of a marker set. The markers take the bits
// in element order (see markerBit).
enum Marker : std::uint8_t {
  kMarkN = 1 << 0,  // shpN
  kMarkS = 1 << 1,  // shpS
  kMarkE = 1 << 2,  // shpE
  kMarkW = 1 << 3,  // shpW
  kMarkU = 1 << 4,  // lblU
  kMarkD = 1 << 5,  // lblD
};

// What an element is to the game and to whatever shows it. An element has
// one or more of these; the element table declares them, and every rule
// about a kind of element asks it here.
enum class Role : std::uint8_t {
  Intro,    // the introduction of a new game
  Play,     // in view while the player plays: the start view shows it, every ending hides it
  Prompt,   // tells the player what to do next
  Room,     // the room as the screen shows it: its description and exits line
  Marker,   // a compass marker, on or off by the room's exits
  Shape,    // drawn, with no text
  Ending,   // a display of the losing endings (lblTheEnd also closes a win)
  Winning,  // a paragraph of the winning sequence
  // A text of the story (the intro, a room, the companion, an ending): one
  // that is news when it comes into view. The prompts, the command box, the
  // button and the compass are at the player's hand instead. Kept last.
  Story,
};
inline constexpr std::size_t kRoleCount = static_cast<std::size_t>(Role::Story) + 1;

class Roles {
  static_assert(kRoleCount <= 16, "a role is one bit of the set");

 public:
  constexpr Roles(std::initializer_list<Role> roles) {
    for (Role r : roles) m_bits = static_cast<std::uint16_t>(m_bits | bit(r));
  }
  constexpr bool has(Role r) const { return (m_bits & bit(r)) != 0; }

 private:
  static constexpr std::uint16_t bit(Role r) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(r)); }
  std::uint16_t m_bits = 0;
};

struct ElementDesign {
  Element element;
  std::string_view name;
  std::string_view caption;  // the caption (or text) at design time
  bool visible;              // visible at program start
  Roles roles;
};

const ElementDesign& elementDesign(Element e);
std::string_view elementName(Element e);
bool hasRole(Element e, Role r);
// The elements with role `r`, in element order.
std::span<const Element> elementsWith(Role r);
// A compass marker's bit in a marker set; 0 for an element that is none.
std::uint8_t markerBit(Element e);

// What lblOK says in each phase of a game (game/game_state.h).
std::string_view okPrompt(Phase phase);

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
  // What the command box holds: the player's typing, or the command the
  // grammar converter made of it.
  const std::string& typed() const { return (*this)[Element::Text1].text; }

  std::array<ElementState, kElementCount> elements;
  Bgr explodeColour = kRed;  // lblExplode's text colour
  Timer1State timer1;
  std::optional<int> outerWidth;             // as the game last set it, twips; empty before that
  bool enabled = true;                       // GameWindow takes input
  std::optional<InfoWindowKind> infoWindow;  // the information window shown over GameWindow
  Place focus = Place::Elsewhere;            // where the keyboard is (game/reading.h)
};

}  // namespace murkfall
