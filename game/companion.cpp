// The companion: a remark on the room after each turn, or an answer to
// "advice". The words and the conditions are the tables in companion.h;
// this file decides which table speaks and which picks are drawn.
#include "game/companion.h"

#include <span>
#include <string>

#include "game/game.h"

namespace murkfall {

using companion_detail::hasRowsFor;
using companion_detail::isTellingRoom;
using companion_detail::rowMatches;

namespace {

// The row that answers the current room, or nothing.
template <class Row, std::size_t N>
const Row* lookUp(const std::array<Row, N>& table, const GameState& state, int pick, bool opened) {
  const std::int16_t room = hasRowsFor(table, state.CurrentRoom) ? state.CurrentRoom : kAnyOtherRoom;
  const bool been42 = state.VisitCount[42] != 0;
  const bool been18 = state.VisitCount[18] != 0;
  for (const Row& row : table) {
    if (row.room == room && rowMatches(row, pick, been42, been18, opened)) return &row;
  }
  return nullptr;
}

const OpeningRow* openingFor(std::int16_t adviceCount) {
  for (const OpeningRow& row : kOpenings) {
    if (adviceCount >= row.from && adviceCount <= row.to) return &row;
  }
  return nullptr;
}

}  // namespace

void Game::CompanionRemark() {
  setCaption(Element::lblAI, "");
  if (m_state.RawCommand == kAdviceWord) {
    answerAdvice();
  } else {
    roomRemark();
  }
}

void Game::roomRemark() {
  const std::int16_t visits = m_state.VisitCount[static_cast<std::size_t>(m_state.CurrentRoom)];
  const bool firstVisits = visits >= 1 && visits <= 3;
  if (!firstVisits && visits < 5) return;  // no remark on no visit or the 4th

  // The pick comes before the room is looked at, so every room draws it.
  int drawn = pick(kRemarkPick);
  if (firstVisits && m_state.CurrentRoom == kSecondPickRoom) drawn = pick(kSecondPick);

  const RemarkRow* row = firstVisits ? lookUp(kFirstVisitRemarks, m_state, drawn, false)
                                     : lookUp(kRepeatVisitRemarks, m_state, drawn, false);
  if (row != nullptr) setCaption(Element::lblAI, row->caption);
}

void Game::answerAdvice() {
  std::int16_t& requests = m_state.AdviceCount[static_cast<std::size_t>(m_state.CurrentRoom)];
  std::string caption;
  bool opened = false;

  if (const OpeningRow* opening = openingFor(requests)) {
    const int drawn = opening->pick != 0 ? pick(opening->pick) : 1;
    caption = opening->texts[static_cast<std::size_t>(drawn - 1)];
    opened = opening->prefix;
    if (opening->then != AfterOpening::GoOn) {
      if (opening->then == AfterOpening::RaiseAndStop) ++requests;
      setCaption(Element::lblAI, caption);
      return;
    }
  }
  if (isTellingRoom(m_state.CurrentRoom)) ++requests;

  const std::int16_t visits = m_state.VisitCount[static_cast<std::size_t>(m_state.CurrentRoom)];
  const bool earlyVisits = visits >= 1 && visits <= 4;
  if (earlyVisits || visits >= 6) {
    // Drawn in every room and for every row, also where the pick decides nothing.
    const int drawn = pick(kAdvicePick);
    const AdviceRow* row = earlyVisits ? lookUp(kEarlyVisitAdvice, m_state, drawn, opened)
                                       : lookUp(kFrequentVisitAdvice, m_state, drawn, opened);
    if (row != nullptr) {
      if (row->edit == Edit::Replace) caption.clear();
      caption.append(row->first).append(row->second);
    }
  }
  setCaption(Element::lblAI, caption);
}

}  // namespace murkfall
