// Texts of the story as the player reads them, written out for the tests
// that check what an event brought into view and what a reader is told.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace murkfall::testing {

inline const std::string kIntro1 =
    "You are in a huge room, deep inside some cave. Somebody left you a lantern.  You also have a rope, extra "
    "batteries, and a thick rod, made of oak. Your object: GET OUT.";
inline const std::string kIntro2 =
    "You don't know how you got here, or where you are. But you know that somebody has it in for you, stranding "
    "you in a huge cave like this. You also hear a time bomb ticking, echoing...";
inline const std::string kBomb = "The last thing you see is a wall of flame coming towards you... TIME BOMB!!!!!!!!";
inline const std::string kBed = "Maybe you should have stayed in bed this morning...";
inline const std::string kDally = "Like to dally, don't you? Don't you know there's a BOMB here?!?!";
inline const std::string kWin1 =
    "As you walk, you suddenly see a way out of the cave. Picking up your speed, you run out of the exit.";
inline const std::string kWin2 =
    "As you run out of the entrance, you suddenly notice a bunch of movie cameras all around you, centered around "
    "the cave exit. Reporters instantly gather all around you and ask a barrage of questions as they snap pictures "
    "of you.";

// Records 1 to 12: the bomb clock, the companion and visit tracking on.
inline constexpr std::array<std::int16_t, 12> kCompanion{1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};

}  // namespace murkfall::testing
