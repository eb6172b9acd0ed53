// The endings as data: the texts of the bomb and the three fatal steps,
// the fourteen losing comments, and the winning sequence with the times
// Timer1 waits between its paragraphs. What the endings do with them is in
// game/endings.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/screen.h"

namespace murkfall {

inline constexpr std::string_view kBombText =
    "The last thing you see is a wall of flame coming towards you... TIME BOMB!!!!!!!!";
inline constexpr std::string_view kDefaultComment = "Maybe you should have stayed in bed this morning...";
inline constexpr std::string_view kFallCallOut =
    "As you hit the ground you hear a voice call out, 'Maybe you'll listen to me next time!'";

// EndingKind values.
inline constexpr std::int16_t kBomb = 1, kCaveIn = 2, kFall = 3, kPit = 4;

struct FatalEnding {
  std::int16_t kind;
  std::string_view text;  // lblExplode's text
};

inline constexpr std::array<FatalEnding, 3> kFatalEndings{{
    {kCaveIn,
     "As you begin to walk south, you suddenly inhale a few dust particles. As you begin to violently sneeze, "
     "you accidently run into one of the supporting roof beams, which then gives way and buries you under 20 "
     "tons of rock..."},
    {kFall,
     "As you begin to walk east, the path beneath your feat crumbles away and sends you falling hundreds of "
     "feet down the mountain..."},
    {kPit, "As you grope to the south, you suddenly find youself falling down a pit that you hadn't seen........."},
}};

// One row per ending kind; column p - 1 holds the comment for pick p.
struct LosingComments {
  std::int16_t kind;
  std::array<std::string_view, 4> byPick;
};

inline constexpr std::array<LosingComments, 4> kLosingComments{{
    {kBomb,
     {"Perhaps you should have stayed in bed this morning...",
      "So much for the idea that the time bomb wasn't activated...",
      "So you didn't have time to kill after all, did you?", "Perhaps you should have stayed in bed this morning..."}},
    {kCaveIn,
     {"I told you that passage was dangerous...", "Don't say that I didn't warn you...",
      "Rats! And we were doing so well...", "I told you that passage was dangerous..."}},
    {kFall,
     {"I guess it's a bit late now to tell you to watch your step, isn't it?", "It DID look too easy, didn't it?",
      "This...is the end. Of your game, anyhow.", kFallCallOut}},
    {kPit,
     {"So the sign wasn't a trick after all, was it?", "This...is the end.", "Like they said, all that glitters...",
      "Ah well, it could have been worse. At least you get another chance..."}},
}};

inline constexpr std::string_view kWin1Text =
    "As you walk, you suddenly see a way out of the cave. Picking up your speed, you run out of the exit.";
inline constexpr std::string_view kWin2Text =
    "As you run out of the entrance, you suddenly notice a bunch of movie cameras all around you, centered "
    "around the cave exit. Reporters instantly gather all around you and ask a barrage of questions as they "
    "snap pictures of you.";
inline constexpr std::string_view kWin3Text =
    "\"How did you make it out of the cave, sir?\" \"What do you eat for breakfast, sir?\" "
    "\"Do you like oranges?\" \"What's your advice for future adventurers?\"";
inline constexpr std::string_view kWin4Text =
    "While answering their questions, a huge crowd of people suddenly shows up and, carrying you on their "
    "shounders, sweeps you off into the sunset.";

// The winning sequence: at each tick of Timer1 the first paragraph not yet
// shown appears, and the interval to the next tick changes where a row
// gives one (0: it stays); the tick after the last shows THE END.
struct WinningStep {
  Element label;
  int nextInterval;  // milliseconds
};

inline constexpr std::array<WinningStep, 4> kWinningSteps{{
    {Element::lblWin1, 2500},
    {Element::lblWin2, 0},
    {Element::lblWin3, 3500},
    {Element::lblWin4, 4000},
}};

}  // namespace murkfall
