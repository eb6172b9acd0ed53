// GameState: the variables that every part of the game reads and writes.
// Numbers are signed 16-bit, as the settings file stores them; the two
// per-room arrays are indexed by room number (0 is never used).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace murkfall {

inline constexpr int kRoomCount = 57;
inline constexpr int kRoomSlots = kRoomCount + 1;

using RoomCounters = std::array<std::int16_t, kRoomSlots>;

// What the OK button does next: after New Game its press shows the start
// view, and from there on each press plays a turn. lblOK tells the player
// which (okPrompt in game/screen.h).
enum class Phase : std::uint8_t { Intro, Turns };

struct GameState {
  Phase phase = Phase::Intro;
  std::int16_t CurrentRoom = 0;
  std::int16_t RoomBeforeMove = 0;
  std::string CommandText;
  std::int16_t TimeUsed = 0;
  std::int16_t EndingKind = 0;
  std::string RawCommand;
  RoomCounters VisitCount{};
  RoomCounters AdviceCount{};

  // The twelve switches, in declared order; see switches.h for the record
  // each one is stored in.
  std::int16_t UseTimer = 0;
  std::int16_t ActivateTimer = 0;
  std::int16_t UseRandomPosition = 0;
  std::int16_t UseLosingComments = 0;
  std::int16_t UseGrammarConverter = 0;
  std::int16_t UseGraphicalTracker = 0;
  std::int16_t ActivateCompanion = 0;
  std::int16_t ActivateTracking = 0;
  std::int16_t ActivateExitFinder = 0;
  std::int16_t ExitRoom = 0;
  std::int16_t ActivateSimpleRoomActs = 0;
  std::int16_t ActivateAdvancedRoomActs = 0;
};

}  // namespace murkfall
