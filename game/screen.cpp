// GameWindow's elements as they stand when the program starts.
#include "game/screen.h"

#include "game/endings.h"

#include <utility>

namespace murkfall {

using enum Element;

namespace {

constexpr std::string_view kStart1Text =
    "You are in a huge room, deep inside some cave. Somebody left you a lantern.  You also have a rope, "
    "extra batteries, and a thick rod, made of oak. Your object: GET OUT.";
constexpr std::string_view kStart2Text =
    "You don't know how you got here, or where you are. But you know that somebody has it in for you, "
    "stranding you in a huge cave like this. You also hear a time bomb ticking, echoing...";

constexpr std::array<ElementDesign, kElementCount> kElementDesign{{
    {lblStart1, "lblStart1", kStart1Text, false},
    {lblStart2, "lblStart2", kStart2Text, false},
    {lblOK, "lblOK", "Hit OK:", false},
    {cmdOK, "cmdOK", "&OK", false},
    {lblCaption, "lblCaption", "", false},
    {lblExits, "lblExits", "DIRECTIONS: NORH, SOUTH, EAST, WEST, UP", false},
    {lblToDo, "lblToDo", ">>>>>>>", false},
    {Text1, "Text1", "", false},
    {lblAI, "lblAI", "", false},
    {shpTrack, "shpTrack", "", true},
    {shpN, "shpN", "", true},
    {shpS, "shpS", "", true},
    {shpE, "shpE", "", true},
    {shpW, "shpW", "", true},
    {lblU, "lblU", "Up", false},
    {lblD, "lblD", "Down", false},
    {lblExplode, "lblExplode", kBombText, false},
    {lblComment, "lblComment", kDefaultComment, false},
    {lblTheEnd, "lblTheEnd", "THE END", false},
    {lblWin1, "lblWin1", kWin1Text, false},
    {lblWin2, "lblWin2", kWin2Text, false},
    {lblWin3, "lblWin3", kWin3Text, false},
    {lblWin4, "lblWin4", kWin4Text, false},
}};

constexpr bool designRowsInOrder() {
  for (int i = 0; i < kElementCount; ++i) {
    if (static_cast<int>(kElementDesign[static_cast<std::size_t>(i)].element) != i) return false;
  }
  return true;
}
static_assert(designRowsInOrder(), "one design row per element, in element order");

}  // namespace

Screen::Screen() {
  for (const ElementDesign& row : kElementDesign) {
    ElementState& state = (*this)[row.element];
    state.visible = row.visible;
    state.text = row.caption;
  }
}

void Screen::showMarkers(std::uint8_t set) {
  const std::pair<Element, std::uint8_t> markers[] = {{shpE, kMarkE}, {shpN, kMarkN}, {shpS, kMarkS},
                                                      {shpW, kMarkW}, {lblU, kMarkU}, {lblD, kMarkD}};
  for (const auto& [element, bit] : markers) (*this)[element].visible = (set & bit) != 0;
}

const ElementDesign& elementDesign(Element e) { return kElementDesign[static_cast<std::size_t>(e)]; }

std::string_view elementName(Element e) { return elementDesign(e).name; }

}  // namespace murkfall
