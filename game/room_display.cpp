// DescribeRoom: shows the room just entered and counts the visit.
#include "game/game.h"
#include "game/room_texts.h"

#include <limits>

namespace murkfall {

using enum Element;

void Game::DescribeRoom() {
  const int room = m_state.CurrentRoom;
  const RoomDisplay* row = roomDisplay(room, m_state.ExitRoom);
  if (row == nullptr) return;
  if (m_state.ActivateTracking == 1) {
    // The counter stops at its largest value rather than wrapping around.
    std::int16_t& visits = m_state.VisitCount[static_cast<std::size_t>(room)];
    if (visits < std::numeric_limits<std::int16_t>::max()) ++visits;
  }
  setCaption(lblCaption, row->description);
  setCaption(lblExits, row->exits);
  showMarkers(row->markers);
}

}  // namespace murkfall
