// GameWindow's elements as they stand when the program starts.
#include "game/screen.h"

#include "game/ending_texts.h"

namespace murkfall {

using enum Element;

namespace {

constexpr std::string_view kStart1Text =
    "You are in a huge room, deep inside some cave. Somebody left you a lantern.  You also have a rope, "
    "extra batteries, and a thick rod, made of oak. Your object: GET OUT.";
constexpr std::string_view kStart2Text =
    "You don't know how you got here, or where you are. But you know that somebody has it in for you, "
    "stranding you in a huge cave like this. You also hear a time bomb ticking, echoing...";

// This prompt serves twice, as lblOK's caption in the design table and as okPrompt's answer for
// Phase::Intro, so a new Screen already agrees with the phase a new GameState starts in.
constexpr std::string_view kIntroPrompt = "Hit OK:";
constexpr std::string_view kTurnPrompt = "Press Enter:";

// Names for the visible column of the table below, where only the Shape rows start shown.
constexpr bool kShown = true, kHidden = false;

using enum Role;

// clang-format off
constexpr std::array<ElementDesign, kElementCount> kElementDesign{{
    {lblStart1,  "lblStart1",  kStart1Text,                               kHidden, {Intro, Story}},
    {lblStart2,  "lblStart2",  kStart2Text,                               kHidden, {Intro, Story}},
    {lblOK,      "lblOK",      kIntroPrompt,                              kHidden, {Play, Prompt}},
    {cmdOK,      "cmdOK",      "&OK",                                     kHidden, {Play}},
    {lblCaption, "lblCaption", "",                                        kHidden, {Play, Room, Story}},
    {lblExits,   "lblExits",   "DIRECTIONS: NORH, SOUTH, EAST, WEST, UP", kHidden, {Play, Room, Story}},
    {lblToDo,    "lblToDo",    ">>>>>>>",                                 kHidden, {Play, Prompt}},
    {Text1,      "Text1",      "",                                        kHidden, {Play}},
    {lblAI,      "lblAI",      "",                                        kHidden, {Play, Story}},
    {shpTrack,   "shpTrack",   "",                                        kShown,  {Shape}},
    {shpN,       "shpN",       "",                                        kShown,  {Shape, Marker}},
    {shpS,       "shpS",       "",                                        kShown,  {Shape, Marker}},
    {shpE,       "shpE",       "",                                        kShown,  {Shape, Marker}},
    {shpW,       "shpW",       "",                                        kShown,  {Shape, Marker}},
    {lblU,       "lblU",       "Up",                                      kHidden, {Marker}},
    {lblD,       "lblD",       "Down",                                    kHidden, {Marker}},
    {lblExplode, "lblExplode", kBombText,                                 kHidden, {Ending, Story}},
    {lblComment, "lblComment", kDefaultComment,                           kHidden, {Ending, Story}},
    {lblTheEnd,  "lblTheEnd",  "THE END",                                 kHidden, {Ending, Story}},
    {lblWin1,    "lblWin1",    kWin1Text,                                 kHidden, {Winning, Story}},
    {lblWin2,    "lblWin2",    kWin2Text,                                 kHidden, {Winning, Story}},
    {lblWin3,    "lblWin3",    kWin3Text,                                 kHidden, {Winning, Story}},
    {lblWin4,    "lblWin4",    kWin4Text,                                 kHidden, {Winning, Story}},
}};
// clang-format on

static_assert(rowsInElementOrder(kElementDesign), "one design row per element, in element order");

// The elements of each role, in element order: a count and the first
// `count` slots of a full-size array.
struct ElementList {
  // Slots from `count` on hold the zero value, which is lblStart1, so a reader must stop at
  // `count` or it would take lblStart1 for a member of the role.
  std::array<Element, kElementCount> elements{};
  std::size_t count = 0;
};

// Goes through the whole design table once per role, so an element lands in the list of each role
// it has: lblCaption is in Play, Room and Story. The lists come out in element order because the
// table is in that order.
constexpr std::array<ElementList, kRoleCount> listByRole() {
  std::array<ElementList, kRoleCount> lists{};
  for (std::size_t r = 0; r < lists.size(); ++r) {
    for (const ElementDesign& row : kElementDesign) {
      // A row adds at most one entry to a list, and a list has a slot for each row, so `count`
      // cannot run past the array.
      if (row.roles.has(static_cast<Role>(r))) lists[r].elements[lists[r].count++] = row.element;
    }
  }
  return lists;
}
// Built at compile time and kept for the whole run, which is why elementsWith can hand out views
// into it.
constexpr auto kElementsByRole = listByRole();

// The bit comes from the element's position among the markers: shpE is third, so i is 2 and the
// bit is 1 << 2 = 4, kMarkE. The result has eight bits, so a ninth marker would be cut to 0.
constexpr std::uint8_t markerBitOf(Element e) {
  // Marker here is the role, brought in by the using enum above, not the enum of marker bits in
  // screen.h.
  const ElementList& markers = kElementsByRole[static_cast<std::size_t>(Marker)];
  for (std::size_t i = 0; i < markers.count; ++i) {
    if (markers.elements[i] == e) return static_cast<std::uint8_t>(1u << i);
  }
  return 0;
}
// Moving a marker among the elements, or giving one more element the role ahead of these, shifts
// the computed bits away from the kMark constants; the build then stops here.
static_assert(markerBitOf(shpN) == kMarkN && markerBitOf(shpS) == kMarkS && markerBitOf(shpE) == kMarkE &&
                  markerBitOf(shpW) == kMarkW && markerBitOf(lblU) == kMarkU && markerBitOf(lblD) == kMarkD,
              "the marker bits follow the markers' element order");

}  // namespace

// Copies the starting visibility and text out of the table, so later changes to a Screen never
// touch the design. The other members start from their own initialisers in screen.h.
Screen::Screen() {
  for (const ElementDesign& row : kElementDesign) {
    ElementState& state = (*this)[row.element];
    state.visible = row.visible;
    state.text = row.caption;
  }
}

const ElementDesign& elementDesign(Element e) {
  return kElementDesign[static_cast<std::size_t>(e)];
}

std::string_view elementName(Element e) {
  return elementDesign(e).name;
}

bool hasRole(Element e, Role r) {
  return elementDesign(e).roles.has(r);
}

// The view covers just the filled slots and stays valid for the whole run.
std::span<const Element> elementsWith(Role r) {
  const ElementList& list = kElementsByRole[static_cast<std::size_t>(r)];
  return {list.elements.data(), list.count};
}

std::uint8_t markerBit(Element e) {
  return markerBitOf(e);
}

std::string_view okPrompt(Phase phase) {
  return phase == Phase::Intro ? kIntroPrompt : kTurnPrompt;
}

}  // namespace murkfall
