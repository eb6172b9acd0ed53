// What a screen reader calls GameWindow's elements. A label is read by its
// text, so it gets no name of its own, only a description of what it is; a
// control and a compass marker, which have no text to read, get a name.
// The command box is read by its name and the command typed into it; the
// news of each turn reaches the reader apart from it (accessibility/spoken_news.h).
#pragma once

#include <array>
#include <string_view>

#include "game/screen.h"

class QWidget;

namespace murkfall {

struct AccessibleRow {
  Element element;
  std::string_view name;         // empty: the element's own text
  std::string_view description;  // what the element is
};

namespace accessible_rows {

using enum Element;

// clang-format off
inline constexpr std::array<AccessibleRow, kElementCount> kAccessibleElements{{
  {lblStart1,  "",           "introduction"},
  {lblStart2,  "",           "introduction"},
  {lblOK,      "",           "prompt"},
  {cmdOK,      "",           ""},
  {lblCaption, "",           "room description"},
  {lblExits,   "",           "exits"},
  {lblToDo,    "",           "prompt"},
  {Text1,      "Command",    ""},
  {lblAI,      "",           "companion"},
  {shpTrack,   "compass",    ""},
  {shpN,       "north exit", ""},
  {shpS,       "south exit", ""},
  {shpE,       "east exit",  ""},
  {shpW,       "west exit",  ""},
  {lblU,       "way up",     ""},
  {lblD,       "way down",   ""},
  {lblExplode, "",           "ending"},
  {lblComment, "",           "losing comment"},
  {lblTheEnd,  "",           "ending"},
  {lblWin1,    "",           "winning text"},
  {lblWin2,    "",           "winning text"},
  {lblWin3,    "",           "winning text"},
  {lblWin4,    "",           "winning text"},
}};
// clang-format on

// A control read with the label beside it, which tells the player what to
// do with it: "Hit OK:", "Press Enter:".
struct ReadWithLabel {
  Element control;
  Element label;
};
inline constexpr std::array<ReadWithLabel, 1> kReadWithLabel{{{cmdOK, lblOK}}};

}  // namespace accessible_rows

using accessible_rows::kAccessibleElements;
using accessible_rows::kReadWithLabel;
using accessible_rows::ReadWithLabel;

static_assert(rowsInElementOrder(kAccessibleElements), "one row per element, in element order");

// Gives GameWindow's elements, one per element, their names and
// descriptions from the table, and the controls of kReadWithLabel their
// labels.
void nameForReaders(const std::array<QWidget*, kElementCount>& elements);

}  // namespace murkfall
