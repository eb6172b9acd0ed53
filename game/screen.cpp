// GameWindow's elements as they stand when the program starts.
#include "game/screen.h"

#include "game/endings.h"

namespace murkfall {

using enum Element;

namespace {

constexpr std::string_view kStart1Text =
    "You are in a huge room, deep inside some cave. Somebody left you a lantern.  You also have a rope, "
    "extra batteries, and a thick rod, made of oak. Your object: GET OUT.";
constexpr std::string_view kStart2Text =
    "You don't know how you got here, or where you are. But you know that somebody has it in for you, "
    "stranding you in a huge cave like this. You also hear a time bomb ticking, echoing...";

constexpr bool kShown = true, kHidden = false;
constexpr bool kStory = true, kAtHand = false;

// clang-format off
constexpr std::array<ElementDesign, kElementCount> kElementDesign{{
    {lblStart1,  "lblStart1",  kStart1Text,                               kHidden, kStory},
    {lblStart2,  "lblStart2",  kStart2Text,                               kHidden, kStory},
    {lblOK,      "lblOK",      "Hit OK:",                                 kHidden, kAtHand},
    {cmdOK,      "cmdOK",      "&OK",                                     kHidden, kAtHand},
    {lblCaption, "lblCaption", "",                                        kHidden, kStory},
    {lblExits,   "lblExits",   "DIRECTIONS: NORH, SOUTH, EAST, WEST, UP", kHidden, kStory},
    {lblToDo,    "lblToDo",    ">>>>>>>",                                 kHidden, kAtHand},
    {Text1,      "Text1",      "",                                        kHidden, kAtHand},
    {lblAI,      "lblAI",      "",                                        kHidden, kStory},
    {shpTrack,   "shpTrack",   "",                                        kShown,  kAtHand},
    {shpN,       "shpN",       "",                                        kShown,  kAtHand},
    {shpS,       "shpS",       "",                                        kShown,  kAtHand},
    {shpE,       "shpE",       "",                                        kShown,  kAtHand},
    {shpW,       "shpW",       "",                                        kShown,  kAtHand},
    {lblU,       "lblU",       "Up",                                      kHidden, kAtHand},
    {lblD,       "lblD",       "Down",                                    kHidden, kAtHand},
    {lblExplode, "lblExplode", kBombText,                                 kHidden, kStory},
    {lblComment, "lblComment", kDefaultComment,                           kHidden, kStory},
    {lblTheEnd,  "lblTheEnd",  "THE END",                                 kHidden, kStory},
    {lblWin1,    "lblWin1",    kWin1Text,                                 kHidden, kStory},
    {lblWin2,    "lblWin2",    kWin2Text,                                 kHidden, kStory},
    {lblWin3,    "lblWin3",    kWin3Text,                                 kHidden, kStory},
    {lblWin4,    "lblWin4",    kWin4Text,                                 kHidden, kStory},
}};
// clang-format on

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

const ElementDesign& elementDesign(Element e) { return kElementDesign[static_cast<std::size_t>(e)]; }

std::string_view elementName(Element e) { return elementDesign(e).name; }

}  // namespace murkfall
