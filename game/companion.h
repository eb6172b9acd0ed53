// The companion's tables: its room remarks and its answers to "advice".
// Each table has one row per room and condition, in the order a reader
// would look them up; rows of room kAnyOtherRoom speak for every room that
// has no rows of its own. CompanionRemark (companion.cpp) walks them.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace murkfall {

inline constexpr std::string_view kAdviceWord = "advice";

// The rooms the companion knows; only here do advice requests count.
inline constexpr std::array<std::int16_t, 7> kTellingRooms{45, 42, 26, 51, 47, 10, 18};

inline constexpr std::int16_t kAnyOtherRoom = 0;

// The values of the deciding pick that select a row, one bit per value.
using PickSet = std::uint8_t;
template <class... Values>
constexpr PickSet onPick(Values... values) {
  return static_cast<PickSet>(((1u << values) | ...));
}
inline constexpr PickSet kAnyPick = 0xFF;

// Some rows depend on whether the player has ever entered another room
// (the mine shaft's bottom, 42, or the gully's bottom, 18).
enum class Been : std::uint8_t { Either, NotYet, Already };
struct Gate {
  std::int16_t room;
  Been been;
};
inline constexpr Gate kNoGate{kAnyOtherRoom, Been::Either};
constexpr Gate notYet(std::int16_t room) {
  return {room, Been::NotYet};
}
constexpr Gate already(std::int16_t room) {
  return {room, Been::Already};
}

// ---------------------------------------------------------------------------
// Room remarks, made after every turn that is no advice request.

inline constexpr int kRemarkPick = 3;  // the remark's pick is of 1 to 3

// On a first visit this room draws a second pick, of 1 to 4, after the
// usual one; only the second decides.
inline constexpr std::int16_t kSecondPickRoom = 45;
inline constexpr int kSecondPick = 4;

struct RemarkRow {
  std::int16_t room;
  PickSet picks;
  Gate gate;
  std::string_view caption;
};

// VisitCount of the room 1 to 3.
inline constexpr std::array<RemarkRow, 16> kFirstVisitRemarks{{
    {45, onPick(4), kNoGate, "You are on the right track. Keep it up!"},
    {45, onPick(1, 2, 3), kNoGate, ""},
    {42, kAnyPick, kNoGate, "You're really close to disaster, so be careful. One false sneeze can ruin everything."},
    {26, kAnyPick, notYet(42),
     "Looks a long way down to me. Ugh, it gives me the shivers, just looking down that long hole. To even THINK of "
     "climbing down it..."},
    {26, kAnyPick, already(42),
     "To think that you actually had me climb all the way down that creepy hole! You should give me a medal..."},
    {51, onPick(1), kNoGate, "Hey, what are you doing in here? Didn't you read the sign?"},
    {51, onPick(2), kNoGate, "Fools rush in where angels fear to tread..."},
    {51, onPick(3), kNoGate,
     "Always one to disregard warning signs, eh? Well, if you fall into a pit don't say I didn't warn you!"},
    {47, kAnyPick, kNoGate,
     "Hmmm. I wonder who dropped that note... it could mean something, unless (of course) it wasn't meant for here."},
    {10, onPick(2), notYet(18), "Surely you don't want me to climb all the way down the gully, do you?"},
    {10, onPick(2), already(18), "You don't want me to climb back down the gully, right? RIGHT?"},
    {10, onPick(1, 3), kNoGate, ""},
    {18, onPick(2), kNoGate,
     "Surely there must be SOME way of avoiding climbing all the way back up, right? Couldn't you just..."},
    {18, onPick(1, 3), kNoGate, ""},
    {kAnyOtherRoom, onPick(3), kNoGate, "Like to dally, don't you? Don't you know there's a BOMB here?!?!"},
    {kAnyOtherRoom, onPick(1, 2), kNoGate, ""},
}};

// VisitCount of the room 5 or more.
inline constexpr std::array<RemarkRow, 16> kRepeatVisitRemarks{{
    {45, onPick(3), kNoGate, "You are on the right track. Keep it up!"},
    {45, onPick(1, 2), kNoGate, ""},
    {42, onPick(2), kNoGate,
     "Always one to tempt fate, eh? Why are you here again? Is it because you love the smell of danger, or just want "
     "to drive me nuts?"},
    {42, onPick(1, 3), kNoGate, ""},
    {26, kAnyPick, notYet(42),
     "Why do you keep coming back to the edge? Make up your mind -- will you go down, or won't you?"},
    {26, kAnyPick, already(42), "Here again! Tell me, what is it you like about this place that you keep coming back?"},
    {51, onPick(1), kNoGate, "What are you doing back in here? Don't you ever read signs?"},
    {51, onPick(2), kNoGate, "Fools rush in where fools have been before..."},
    {51, onPick(3), kNoGate, ""},
    {47, kAnyPick, kNoGate, "So you're here again, eh? Well, I hope you enjoy the view."},
    {10, onPick(3), notYet(18), "Surely you don't want me to climb all the way down the gully, do you?"},
    {10, onPick(3), already(18), "You don't want me to climb back down the gully, right? RIGHT?"},
    {10, onPick(1, 2), kNoGate, ""},
    {18, onPick(2), kNoGate,
     "Surely there must be SOME way of avoiding climbinb all the way back up, right? Couldn't you just..."},
    {18, onPick(1, 3), kNoGate, ""},
    {kAnyOtherRoom, kAnyPick, kNoGate, ""},
}};

// ---------------------------------------------------------------------------
// Answers to "advice": an opening chosen by the room's AdviceCount, then
// advice chosen by its VisitCount.

enum class AfterOpening : std::uint8_t {
  GoOn,          // count the request and add the advice
  RaiseAndStop,  // count the request; no advice
  Stop,          // neither count nor advise
};

struct OpeningRow {
  std::int16_t from, to;  // AdviceCount at the start of the request
  bool prefix;            // the opening is a repeat prefix that advice may follow
  int pick;               // 2: a pick of 1 to 2 chooses between the texts; 0: no pick
  std::array<std::string_view, 2> texts;
  AfterOpening then;
};

// clang-format off
inline constexpr std::array<OpeningRow, 5> kOpenings{{
    {0, 1, false, 0, {"", ""}, AfterOpening::GoOn},
    {2, 4, true, 2, {"What I said before, I say again: ", "Like I said last time: "}, AfterOpening::GoOn},
    {5, 5, true, 2, {"I'll say it once more: ", "I'll say it one more time: "}, AfterOpening::GoOn},
    {6, 12, false, 2,
     {"Hey, why do you keep on asking me the same question?",
      "YOU figure it out. I refuse to repeat what I've already told you 3 times."},
     AfterOpening::RaiseAndStop},
    {13, std::numeric_limits<std::int16_t>::max(), false, 0, {"Quit bugging me! Can't you leave a guy alone?", ""},
     AfterOpening::Stop},
}};
// clang-format on

inline constexpr int kAdvicePick = 2;  // the advice's pick is of 1 to 2

// Whether the caption already holds a repeat prefix.
enum class Opening : std::uint8_t { Either, None, Given };

// Append adds the pieces to the caption as it stands (empty when there is
// no opening); Replace sets the caption to the pieces, dropping an opening.
enum class Edit : std::uint8_t { Append, Replace };

struct AdviceRow {
  std::int16_t room;
  PickSet picks;
  Gate gate;
  Opening opening;
  Edit edit;
  std::string_view first, second;  // joined in this order
};

// VisitCount of the room 1 to 4.
inline constexpr std::array<AdviceRow, 15> kEarlyVisitAdvice{{
    {45, kAnyPick, kNoGate, Opening::Either, Edit::Append,
     "You've been here before, so why not try looking somewhere else in this general area?", ""},
    {42, kAnyPick, kNoGate, Opening::Either, Edit::Append,
     "I'm not going to give anything away, but I'd watch myself -- and my nose -- down here if I were you.", ""},
    {26, kAnyPick, notYet(42), Opening::Either, Edit::Append,
     "I'm not going to tell you what you should do. If you want to take the chance then go down. If you don't want "
     "to go down, then don't.",
     ""},
    {26, kAnyPick, already(42), Opening::None, Edit::Replace,
     "What do you want me to tell you? You've already been down there -- you know what it's like.", ""},
    {26, kAnyPick, already(42), Opening::Given, Edit::Append,
     "I'm not going to tell you what to do -- you have to make up your own mind.", ""},
    {51, onPick(1), kNoGate, Opening::None, Edit::Replace, "I say g",
     "o back into the other room and re-read that sign -- perhaps you didn't see it the first time around."},
    {51, onPick(1), kNoGate, Opening::Given, Edit::Append, "G",
     "o back into the other room and re-read that sign -- perhaps you didn't see it the first time around."},
    {51, onPick(2), kNoGate, Opening::None, Edit::Replace,
     "Just remember that all that glitters isn't necessarily gold.", ".."},
    {51, onPick(2), kNoGate, Opening::Given, Edit::Append,
     "Just remember that all that glitters isn't necessarily gold.", ""},
    {47, kAnyPick, kNoGate, Opening::None, Edit::Replace,
     "Hey -- you're playing this game, not me. It's completely your descision. Remember that.", ""},
    {47, kAnyPick, kNoGate, Opening::Given, Edit::Append,
     "You're playing this game, not me. It's up to you to make the descision -- I won't do it for you.", ""},
    {10, kAnyPick, kNoGate, Opening::None, Edit::Replace,
     "Going down is perfectly safe, so don't worry about that. Instead, worry about poor me who has to do all of the "
     "work...",
     ""},
    {10, kAnyPick, kNoGate, Opening::Given, Edit::Append, "It's perfectly, absolutely safe to go down -- I think.", ""},
    {18, kAnyPick, kNoGate, Opening::Either, Edit::Append,
     "It's perfectly safe for you to climb back up, but it sure doesn't do me any good!", ""},
    {kAnyOtherRoom, kAnyPick, kNoGate, Opening::Either, Edit::Append, "", ""},
}};

// VisitCount of the room 6 or more.
inline constexpr std::array<AdviceRow, 17> kFrequentVisitAdvice{{
    {45, kAnyPick, kNoGate, Opening::None, Edit::Replace, "Look -- ",
     "I guarentee that the exit to this cave is NOT located in this room. So why not try somewhere else?"},
    {45, kAnyPick, kNoGate, Opening::Given, Edit::Append,
     "I guarentee that the exit to this cave is NOT located in this room. So why not try somewhere else?", ""},
    {42, kAnyPick, kNoGate, Opening::Either, Edit::Append,
     "I'm not going to give anything away, but I'd watch myself -- and my nose -- down here if I were you.", ""},
    {26, kAnyPick, notYet(42), Opening::Either, Edit::Append,
     "I'm not going to tell you what you should do. If you want to take the chance, then go down. If you don't "
     "want to go down, then don't.",
     ""},
    {26, kAnyPick, already(42), Opening::None, Edit::Replace, "What do you want me to tell you? ",
     "You've already been down that shaft."},
    {26, kAnyPick, already(42), Opening::Given, Edit::Replace, "I don't have anything to tell you! ",
     "You've already been down that shaft."},
    {51, onPick(1), kNoGate, Opening::None, Edit::Replace, "I say g",
     "et out of here fast. You never know about these places..."},
    {51, onPick(1), kNoGate, Opening::Given, Edit::Replace, "G",
     "et out of here fast. You never know about these places..."},
    {51, onPick(2), kNoGate, Opening::None, Edit::Replace,
     "Just remember that things aren't always as they appear to be.", ".."},
    {51, onPick(2), kNoGate, Opening::Given, Edit::Append,
     "Just remember that things aren't always as they appear to be.", ""},
    {47, onPick(1), kNoGate, Opening::Either, Edit::Append,
     "To go east, or not to go east -- that is the question, and don't look at me to give you the answer.", ""},
    {47, onPick(2), kNoGate, Opening::None, Edit::Replace, "Oh, I dunno. ",
     "Do whatever you think best -- I'll sit this one out."},
    {47, onPick(2), kNoGate, Opening::Given, Edit::Append, "Do whatever you think best -- I'll sit this one out.", ""},
    {10, kAnyPick, kNoGate, Opening::None, Edit::Replace, "Oh, ",
     "I suppose that you can go down if you really want to, but you're going to wear me out -- and run out of time "
     "-- if you keep on doing this forever."},
    {10, kAnyPick, kNoGate, Opening::Given, Edit::Append,
     "I suppose that you can go down if you really want to, but you're going to wear me out -- and run out of time "
     "-- if you keep on doing this forever.",
     ""},
    {18, kAnyPick, kNoGate, Opening::Either, Edit::Append,
     "What is it about this spot that you particularly like? I say move on -- and up.", ""},
    {kAnyOtherRoom, kAnyPick, kNoGate, Opening::Either, Edit::Append, "", ""},
}};

// ---------------------------------------------------------------------------
// Every table answers each case of its room exactly once: every pick value,
// whether rooms 42 and 18 were entered, and (for advice) whether an opening
// was given. So the order of the rows decides nothing and no case is left
// without an answer.

namespace companion_detail {

constexpr bool isTellingRoom(std::int16_t room) {
  for (std::int16_t telling : kTellingRooms) {
    if (room == telling) return true;
  }
  return false;
}

constexpr bool gateHolds(const Gate& gate, bool been42, bool been18) {
  if (gate.been == Been::Either) return true;
  const bool been = gate.room == 42 ? been42 : been18;
  return been == (gate.been == Been::Already);
}

constexpr bool openingHolds(Opening opening, bool given) {
  return opening == Opening::Either || (opening == Opening::Given) == given;
}

template <class Row>
constexpr bool rowMatches(const Row& row, int pick, bool been42, bool been18, bool given) {
  if ((row.picks & (1u << pick)) == 0 || !gateHolds(row.gate, been42, been18)) return false;
  if constexpr (requires { row.opening; }) return openingHolds(row.opening, given);
  return true;
}

inline constexpr std::int16_t kNoRoom = -1;

template <class Row, std::size_t N>
constexpr bool hasRowsFor(const std::array<Row, N>& table, std::int16_t room) {
  for (const Row& row : table) {
    if (row.room == room) return true;
  }
  return false;
}

// `pickRange` is the table's pick; `secondPickRoom` decides by a pick of
// 1 to kSecondPick instead.
template <class Row, std::size_t N>
constexpr bool coversEachCaseOnce(const std::array<Row, N>& table, int pickRange, std::int16_t secondPickRoom) {
  if (!hasRowsFor(table, kAnyOtherRoom)) return false;
  for (std::int16_t room : kTellingRooms) {
    if (!hasRowsFor(table, room)) return false;
  }
  for (const Row& row : table) {
    if (row.room != kAnyOtherRoom && !isTellingRoom(row.room)) return false;
    if (row.gate.been != Been::Either && row.gate.room != 42 && row.gate.room != 18) return false;
    const int range = row.room == secondPickRoom ? kSecondPick : pickRange;
    for (int pick = 1; pick <= range; ++pick) {
      for (int cases = 0; cases < 8; ++cases) {
        const bool been42 = (cases & 1) != 0, been18 = (cases & 2) != 0, given = (cases & 4) != 0;
        int answers = 0;
        for (const Row& other : table) {
          if (other.room == row.room && rowMatches(other, pick, been42, been18, given)) ++answers;
        }
        if (answers != 1) return false;
      }
    }
  }
  return true;
}

}  // namespace companion_detail

static_assert(companion_detail::coversEachCaseOnce(kFirstVisitRemarks, kRemarkPick, kSecondPickRoom));
static_assert(companion_detail::coversEachCaseOnce(kRepeatVisitRemarks, kRemarkPick, companion_detail::kNoRoom));
static_assert(companion_detail::coversEachCaseOnce(kEarlyVisitAdvice, kAdvicePick, companion_detail::kNoRoom));
static_assert(companion_detail::coversEachCaseOnce(kFrequentVisitAdvice, kAdvicePick, companion_detail::kNoRoom));

constexpr bool openingsFollowOneAnother() {
  int next = 0;
  for (const OpeningRow& row : kOpenings) {
    if (row.from != next || row.to < row.from) return false;
    if ((row.pick == 0) != row.texts[1].empty()) return false;
    if (row.pick < 0 || static_cast<std::size_t>(row.pick) > row.texts.size()) return false;
    next = row.to + 1;
  }
  return next == std::numeric_limits<std::int16_t>::max() + 1;
}
static_assert(openingsFollowOneAnother(),
              "the openings cover every AdviceCount from 0 up, each once, with a text for every pick");

}  // namespace murkfall
