// The start view's rooms: the fixed start and the eight random starts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace murkfall {

// How a start text is made from the room's regular description: the text
// `from` at its start (or end) is replaced by `to`.
struct StartTextEdit {
  bool atEnd;
  std::string_view from;
  std::string_view to;
};

struct StartRoom {
  int pick;  // 1 to 8
  int room;
  StartTextEdit edit;  // an empty `from` keeps the regular description
  std::string_view exits;
  std::uint8_t markers;  // Marker bits, see room_texts.h
};

extern const std::array<StartRoom, 8> kStartRooms;

// The start text of the row: its room's regular description, edited.
std::string startText(const StartRoom& row);

}  // namespace murkfall
