// The companion as the player meets it: a turn in a room that does not
// move, then lblAI's caption, AdviceCount and the picks drawn.
#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_test_access.h"
#include "core/test_support.h"

namespace murkfall::testing {
namespace {

using enum Element;

// The companion's words, as the player reads them.
constexpr const char* kRightTrack = "You are on the right track. Keep it up!";
constexpr const char* kCloseToDisaster =
    "You're really close to disaster, so be careful. One false sneeze can ruin everything.";
// Room 26 picks its text by VisitCount(42): at 0 the first visits get this one, above 0 they get
// kMedal. The pick of 3 is still drawn but does not change the words.
constexpr const char* kLongWayDown =
    "Looks a long way down to me. Ugh, it gives me the shivers, just looking down that long hole. To even THINK of "
    "climbing down it...";
constexpr const char* kMedal =
    "To think that you actually had me climb all the way down that creepy hole! You should give me a medal...";
constexpr const char* kReadTheSign = "Hey, what are you doing in here? Didn't you read the sign?";
constexpr const char* kAngels = "Fools rush in where angels fear to tread...";
constexpr const char* kWarningSigns =
    "Always one to disregard warning signs, eh? Well, if you fall into a pit don't say I didn't warn you!";
constexpr const char* kNote =
    "Hmmm. I wonder who dropped that note... it could mean something, unless (of course) it wasn't meant for here.";
// Room 10 uses this while VisitCount(18) is 0 and kBackDownTheGully once it is above 0. Both texts
// serve first and repeat visits; what changes is the pick that brings them, 2 on visits 1 to 3 and
// 3 from the fifth visit on.
constexpr const char* kDownTheGully = "Surely you don't want me to climb all the way down the gully, do you?";
constexpr const char* kBackDownTheGully = "You don't want me to climb back down the gully, right? RIGHT?";
constexpr const char* kClimbing =
    "Surely there must be SOME way of avoiding climbing all the way back up, right? Couldn't you just...";
// The remark for rooms without words of their own, on visits 1 to 3 and with pick 3. From the
// fifth visit on such a room still draws its pick but stays silent, as the row RepeatOtherPick3
// shows.
constexpr const char* kDally = "Like to dally, don't you? Don't you know there's a BOMB here?!?!";
constexpr const char* kTemptFate =
    "Always one to tempt fate, eh? Why are you here again? Is it because you love the smell of danger, or just want to "
    "drive me nuts?";
constexpr const char* kBackToTheEdge =
    "Why do you keep coming back to the edge? Make up your mind -- will you go down, or won't you?";
constexpr const char* kHereAgain =
    "Here again! Tell me, what is it you like about this place that you keep coming back?";
constexpr const char* kReadSigns = "What are you doing back in here? Don't you ever read signs?";
constexpr const char* kFoolsBefore = "Fools rush in where fools have been before...";
constexpr const char* kEnjoyTheView = "So you're here again, eh? Well, I hope you enjoy the view.";
// Differs from kClimbing in a single letter. Captions are compared exactly, so the two must stay
// separate: room 18 shows kClimbing on visits 1 to 3 and this one from the fifth visit on.
constexpr const char* kClimbinb =
    "Surely there must be SOME way of avoiding climbinb all the way back up, right? Couldn't you just...";

// Openings go directly in front of the advice, so the trailing blank is part of the text, and it
// stays in the caption when the opening stands alone. With AdviceCount 2 to 4 before the turn,
// pick 1 gives this one and pick 2 gives kLastTime.
constexpr const char* kSaidBefore = "What I said before, I say again: ";
constexpr const char* kLastTime = "Like I said last time: ";
// Used when AdviceCount is 5 before the turn, the last request that still gets advice: pick 1
// gives this opening, pick 2 gives kOneMoreTime.
constexpr const char* kOnceMore = "I'll say it once more: ";
constexpr const char* kOneMoreTime = "I'll say it one more time: ";
// A refusal replaces the advice altogether, so just one pick is drawn: 1 gives this text, 2 gives
// kFigureItOut.
constexpr const char* kSameQuestion = "Hey, why do you keep on asking me the same question?";
constexpr const char* kFigureItOut = "YOU figure it out. I refuse to repeat what I've already told you 3 times.";
constexpr const char* kQuitBugging = "Quit bugging me! Can't you leave a guy alone?";

constexpr const char* kLookElsewhere =
    "You've been here before, so why not try looking somewhere else in this general area?";
constexpr const char* kWatchMyNose =
    "I'm not going to give anything away, but I'd watch myself -- and my nose -- down here if I were you.";
// The early-visit text of room 26. kChanceCommaThen, for visits 6 or more, has one comma more, and
// since captions are compared in full neither can stand in for the other.
constexpr const char* kChanceThen =
    "I'm not going to tell you what you should do. If you want to take the chance then go down. If you don't want to "
    "go down, then don't.";
constexpr const char* kChanceCommaThen =
    "I'm not going to tell you what you should do. If you want to take the chance, then go down. If you don't want to "
    "go down, then don't.";
constexpr const char* kBeenDownThere =
    "What do you want me to tell you? You've already been down there -- you know what it's like.";
constexpr const char* kOwnMind = "I'm not going to tell you what to do -- you have to make up your own mind.";
constexpr const char* kRereadTheSign =
    "o back into the other room and re-read that sign -- perhaps you didn't see it the first time around.";
// Ends with one full stop, as it is said after an opening. Without an opening the table adds two
// more, so the caption ends in three dots. kNotAsTheyAppear works the same way.
constexpr const char* kGlitters = "Just remember that all that glitters isn't necessarily gold.";
constexpr const char* kYourDescision =
    "Hey -- you're playing this game, not me. It's completely your descision. Remember that.";
constexpr const char* kMakeTheDescision =
    "You're playing this game, not me. It's up to you to make the descision -- I won't do it for you.";
constexpr const char* kPerfectlySafe =
    "Going down is perfectly safe, so don't worry about that. Instead, worry about poor me who has to do all of the "
    "work...";
constexpr const char* kAbsolutelySafe = "It's perfectly, absolutely safe to go down -- I think.";
constexpr const char* kClimbBackUp =
    "It's perfectly safe for you to climb back up, but it sure doesn't do me any good!";
// Follows an opening as it stands; without one the table puts "Look -- " in front. kSitThisOneOut
// and kWearMeOut get their lead-ins under the same condition.
constexpr const char* kGuarentee =
    "I guarentee that the exit to this cave is NOT located in this room. So why not try somewhere else?";
// Has a sentence in front of it with or without an opening, but never the opening itself: with
// AdviceCount 3 before the turn, the opening pick is still drawn and its words are then dropped.
constexpr const char* kDownThatShaft = "You've already been down that shaft.";
// Completed like kRereadTheSign, but here the opening is dropped: with AdviceCount 5 both picks
// are drawn, and the caption is just "Get out of here fast...", without kOneMoreTime.
constexpr const char* kGetOut = "et out of here fast. You never know about these places...";
constexpr const char* kNotAsTheyAppear = "Just remember that things aren't always as they appear to be.";
constexpr const char* kToGoEast =
    "To go east, or not to go east -- that is the question, and don't look at me to give you the answer.";
constexpr const char* kSitThisOneOut = "Do whatever you think best -- I'll sit this one out.";
constexpr const char* kWearMeOut =
    "I suppose that you can go down if you really want to, but you're going to wear me out -- and run out of time -- "
    "if you keep on doing this forever.";
constexpr const char* kMoveOnAndUp = "What is it about this spot that you particularly like? I say move on -- and up.";

// Stands for a turn that is not a request for advice and leaves the player in place, so the
// companion falls back on its room remark.
constexpr const char* kRemark = "xyzzy";  // no room accepts it
constexpr const char* kAsk = "advice";

// A pick: its range (1 to n) and the value it gives.
struct Draw {
  // Compared with the range the game asks for, so a pick made from the wrong range fails even if
  // its value would give the right words.
  int n;
  int value;
};

// One advice request: the picks it draws and the answer.
struct Request {
  // In the order they are drawn: the pick for the opening or refusal comes first, the one for the
  // advice second. An empty list claims that nothing is drawn.
  std::vector<Draw> draws;
  std::string caption;
};

// Companion and tracking on, everything else off: the fixed start in room
// 3 and no pick outside the companion's.
constexpr std::array<std::int16_t, 12> kCompanionOn{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};

// Tests set up a room and its counts with placeIn, then play turns with turn, which checks the
// room and the picks itself and hands back the caption for the test to compare.
class CompanionTest : public GameTest {
 protected:
  void SetUp() override { startWith(kCompanionOn); }

  // Starts a new game on top of the one from SetUp when a test needs other switches. It suits only
  // switches that start in room 3 and draw nothing; a test with a random start or way out must set
  // up its own game. A failed ASSERT here leaves this function, not the calling test.
  void startWith(const std::array<std::int16_t, 12>& switches) {
    newGameWith(switches);
    press("");  // the start view
    ASSERT_EQ(state().CurrentRoom, 3);
    ASSERT_TRUE(picks.draws.empty());
  }

  // Puts the player into `room` as if it had been entered `visits` times.
  void placeIn(std::int16_t room, std::int16_t visits, std::int16_t requests = 0) {
    // Writes the state directly, so no room display runs and no visit is counted. The counts of
    // other rooms stay as they are, which matters for rooms 26 and 10, whose texts depend on rooms
    // 42 and 18.
    GameTestAccess::state(game).CurrentRoom = room;
    GameTestAccess::state(game).VisitCount[static_cast<std::size_t>(room)] = visits;
    GameTestAccess::state(game).AdviceCount[static_cast<std::size_t>(room)] = requests;
  }

  // One turn that ends in room `after` (by default where it starts);
  // checks that exactly `draws` were drawn.
  std::string turn(std::string_view command, const std::vector<Draw>& draws, std::int16_t after = 0) {
    // Forgets ranges recorded earlier, such as the pick for a random start, so that the comparison
    // below covers this turn alone.
    picks.draws.clear();
    std::vector<int> expectedRanges;
    for (const Draw& d : draws) {
      // Each Draw is split in two: its value is queued for the game to receive, its range is kept
      // to compare with what the game asked for. {{3, 1}, {4, 4}} queues 1 and 4 and expects the
      // ranges 3 and 4.
      picks.queued.push_back(d.value);
      expectedRanges.push_back(d.n);
    }
    // Has to come before the command is entered, as it takes the room the player is in now. 0
    // means "stays here" and so cannot be given as a destination.
    if (after == 0) after = state().CurrentRoom;
    press(command);
    // These checks are EXPECT and not ASSERT because an ASSERT needs a function that returns void.
    // A failed turn therefore still returns its caption.
    EXPECT_EQ(state().CurrentRoom, after);
    EXPECT_EQ(picks.draws, expectedRanges) << "the ranges of the picks drawn, in order";
    EXPECT_TRUE(picks.queued.empty()) << picks.queued.size() << " queued picks left undrawn";
    // Values left over from a failed turn would otherwise be handed to the next one and make that
    // fail too.
    picks.queued.clear();
    return screen().caption(lblAI);
  }

  std::int16_t requests(std::int16_t room) const { return state().AdviceCount[static_cast<std::size_t>(room)]; }

  // Asks for advice in the current room once per row of `expected`,
  // starting from its first request.
  void expectRequests(const std::vector<Request>& expected) {
    const std::int16_t room = state().CurrentRoom;
    // The rows count from the first request, so an earlier count would shift each expected
    // opening.
    ASSERT_EQ(requests(room), 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("request " + std::to_string(i + 1));
      EXPECT_EQ(turn(kAsk, expected[i].draws), expected[i].caption);
      // AdviceCount goes up by one per request and stops at 13: the 13th request brings it to 13,
      // and the 14th and 15th leave it there. This holds for rooms that count requests, so the
      // helper does not suit a room such as 3.
      EXPECT_EQ(requests(room), std::min<int>(static_cast<int>(i) + 1, 13));
    }
  }
};

// ---------------------------------------------------------------------------
// Every row of the four tables, and the counts around them.

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  std::int16_t room;
  std::int16_t visits;    // VisitCount of the room
  std::int16_t requests;  // AdviceCount of the room before the turn
  // Ignored in a row for room 42 itself, because placeIn then writes the row's visits over it. The
  // same goes for visits18 and room 18.
  std::int16_t visits42;  // VisitCount(42), for a room other than 42
  std::int16_t visits18;  // VisitCount(18), for a room other than 18
  const char* command;
  // Picks can be drawn although nothing is said: First45SecondPick3 draws from 3 and then from 4
  // and leaves the label empty, as room 45 speaks only when the second pick is 4.
  std::vector<Draw> draws;
  std::string caption;
  std::int16_t requestsAfter;
};

// clang-format off
const Case kCases[] = {
    // Room remarks: no remark and no pick on no visit or on the 4th.
    {"NoVisitNoRemark", 47, 0, 0, 0, 0, kRemark, {}, "", 0},
    {"FourthVisitNoRemark", 47, 4, 0, 0, 0, kRemark, {}, "", 0},
    {"FourthVisitOtherRoom", 3, 4, 0, 0, 0, kRemark, {}, "", 0},

    // First visits (1 to 3).
    {"First45SecondPick4", 45, 1, 0, 0, 0, kRemark, {{3, 1}, {4, 4}}, kRightTrack, 0},
    {"First45SecondPick3", 45, 3, 0, 0, 0, kRemark, {{3, 3}, {4, 3}}, "", 0},
    {"First45SecondPick1", 45, 2, 0, 0, 0, kRemark, {{3, 2}, {4, 1}}, "", 0},
    {"First42", 42, 1, 0, 0, 0, kRemark, {{3, 2}}, kCloseToDisaster, 0},
    {"First42Pick3", 42, 3, 0, 0, 0, kRemark, {{3, 3}}, kCloseToDisaster, 0},
    {"First26Before42", 26, 1, 0, 0, 0, kRemark, {{3, 1}}, kLongWayDown, 0},
    {"First26After42", 26, 2, 0, 1, 0, kRemark, {{3, 3}}, kMedal, 0},
    {"First51Pick1", 51, 1, 0, 0, 0, kRemark, {{3, 1}}, kReadTheSign, 0},
    {"First51Pick2", 51, 2, 0, 0, 0, kRemark, {{3, 2}}, kAngels, 0},
    {"First51Pick3", 51, 3, 0, 0, 0, kRemark, {{3, 3}}, kWarningSigns, 0},
    {"First47", 47, 1, 0, 0, 0, kRemark, {{3, 3}}, kNote, 0},
    {"First10Pick2Before18", 10, 1, 0, 0, 0, kRemark, {{3, 2}}, kDownTheGully, 0},
    {"First10Pick2After18", 10, 3, 0, 0, 2, kRemark, {{3, 2}}, kBackDownTheGully, 0},
    {"First10Pick1", 10, 1, 0, 0, 0, kRemark, {{3, 1}}, "", 0},
    {"First10Pick3", 10, 2, 0, 0, 1, kRemark, {{3, 3}}, "", 0},
    {"First18Pick2", 18, 1, 0, 0, 0, kRemark, {{3, 2}}, kClimbing, 0},
    {"First18Pick1", 18, 2, 0, 0, 0, kRemark, {{3, 1}}, "", 0},
    {"First18Pick3", 18, 3, 0, 0, 0, kRemark, {{3, 3}}, "", 0},
    {"FirstOtherPick3", 3, 1, 0, 0, 0, kRemark, {{3, 3}}, kDally, 0},
    {"FirstOtherRoom57Pick3", 57, 3, 0, 0, 0, kRemark, {{3, 3}}, kDally, 0},
    {"FirstOtherPick1", 3, 2, 0, 0, 0, kRemark, {{3, 1}}, "", 0},
    {"FirstOtherPick2", 3, 1, 0, 0, 0, kRemark, {{3, 2}}, "", 0},

    // Repeat visits (5 or more).
    {"Repeat45Pick3", 45, 5, 0, 0, 0, kRemark, {{3, 3}}, kRightTrack, 0},
    {"Repeat45Pick1", 45, 6, 0, 0, 0, kRemark, {{3, 1}}, "", 0},
    {"Repeat45Pick2", 45, 9, 0, 0, 0, kRemark, {{3, 2}}, "", 0},
    {"Repeat42Pick2", 42, 5, 0, 0, 0, kRemark, {{3, 2}}, kTemptFate, 0},
    {"Repeat42Pick1", 42, 5, 0, 0, 0, kRemark, {{3, 1}}, "", 0},
    {"Repeat42Pick3", 42, 8, 0, 0, 0, kRemark, {{3, 3}}, "", 0},
    {"Repeat26Before42", 26, 5, 0, 0, 0, kRemark, {{3, 2}}, kBackToTheEdge, 0},
    {"Repeat26After42", 26, 7, 0, 3, 0, kRemark, {{3, 1}}, kHereAgain, 0},
    {"Repeat51Pick1", 51, 5, 0, 0, 0, kRemark, {{3, 1}}, kReadSigns, 0},
    {"Repeat51Pick2", 51, 6, 0, 0, 0, kRemark, {{3, 2}}, kFoolsBefore, 0},
    {"Repeat51Pick3", 51, 5, 0, 0, 0, kRemark, {{3, 3}}, "", 0},
    {"Repeat47", 47, 5, 0, 0, 0, kRemark, {{3, 1}}, kEnjoyTheView, 0},
    {"Repeat47MostVisits", 47, 32767, 0, 0, 0, kRemark, {{3, 2}}, kEnjoyTheView, 0},
    {"Repeat10Pick3Before18", 10, 5, 0, 0, 0, kRemark, {{3, 3}}, kDownTheGully, 0},
    {"Repeat10Pick3After18", 10, 5, 0, 0, 1, kRemark, {{3, 3}}, kBackDownTheGully, 0},
    {"Repeat10Pick2", 10, 6, 0, 0, 0, kRemark, {{3, 2}}, "", 0},
    {"Repeat10Pick1", 10, 5, 0, 0, 1, kRemark, {{3, 1}}, "", 0},
    {"Repeat18Pick2", 18, 5, 0, 0, 0, kRemark, {{3, 2}}, kClimbinb, 0},
    {"Repeat18Pick1", 18, 5, 0, 0, 0, kRemark, {{3, 1}}, "", 0},
    {"Repeat18Pick3", 18, 7, 0, 0, 0, kRemark, {{3, 3}}, "", 0},
    {"RepeatOtherPick3", 3, 5, 0, 0, 0, kRemark, {{3, 3}}, "", 0},

    // Openings by AdviceCount. 6 to 12 and 13 or more say no advice.
    {"RefuseAt6Pick1", 47, 2, 6, 0, 0, kAsk, {{2, 1}}, kSameQuestion, 7},
    {"RefuseAt12Pick2", 47, 7, 12, 0, 0, kAsk, {{2, 2}}, kFigureItOut, 13},
    {"RefuseWithoutVisits", 10, 0, 9, 0, 0, kAsk, {{2, 2}}, kFigureItOut, 10},
    {"QuitAt13", 47, 2, 13, 0, 0, kAsk, {}, kQuitBugging, 13},
    {"QuitAt13Frequent", 45, 9, 13, 0, 0, kAsk, {}, kQuitBugging, 13},

    // Visits 0 or 5: the opening alone, or nothing, and no advice pick.
    {"NoVisitFirstRequest", 47, 0, 0, 0, 0, kAsk, {}, "", 1},
    {"NoVisitSecondRequest", 47, 0, 1, 0, 0, kAsk, {}, "", 2},
    {"NoVisitPrefixAlone", 47, 0, 2, 0, 0, kAsk, {{2, 2}}, kLastTime, 3},
    {"NoVisitOnceMore", 47, 0, 5, 0, 0, kAsk, {{2, 1}}, kOnceMore, 6},
    {"FifthVisitNothing", 51, 5, 0, 0, 0, kAsk, {}, "", 1},
    {"FifthVisitPrefixAlone", 51, 5, 4, 0, 0, kAsk, {{2, 1}}, kSaidBefore, 5},

    // Early-visit advice (visits 1 to 4).
    {"Early45", 45, 1, 0, 0, 0, kAsk, {{2, 2}}, kLookElsewhere, 1},
    {"Early45Opening", 45, 4, 3, 0, 0, kAsk, {{2, 1}, {2, 2}}, kSaidBefore + std::string(kLookElsewhere), 4},
    {"Early42", 42, 2, 1, 0, 0, kAsk, {{2, 1}}, kWatchMyNose, 2},
    {"Early42Opening", 42, 3, 5, 0, 0, kAsk, {{2, 1}, {2, 1}}, kOnceMore + std::string(kWatchMyNose), 6},
    {"Early26Before42", 26, 1, 0, 0, 0, kAsk, {{2, 1}}, kChanceThen, 1},
    {"Early26Before42Opening", 26, 2, 2, 0, 0, kAsk, {{2, 2}, {2, 2}}, kLastTime + std::string(kChanceThen), 3},
    {"Early26After42", 26, 1, 1, 1, 0, kAsk, {{2, 2}}, kBeenDownThere, 2},
    {"Early26After42Opening", 26, 4, 4, 2, 0, kAsk, {{2, 2}, {2, 1}}, kLastTime + std::string(kOwnMind), 5},
    {"Early51Pick1", 51, 1, 0, 0, 0, kAsk, {{2, 1}}, "I say g" + std::string(kRereadTheSign), 1},
    {"Early51Pick1Opening", 51, 2, 5, 0, 0, kAsk, {{2, 2}, {2, 1}}, kOneMoreTime + ("G" + std::string(kRereadTheSign)),
     6},
    {"Early51Pick2", 51, 3, 1, 0, 0, kAsk, {{2, 2}}, kGlitters + std::string(".."), 2},
    {"Early51Pick2Opening", 51, 4, 2, 0, 0, kAsk, {{2, 1}, {2, 2}}, kSaidBefore + std::string(kGlitters), 3},
    {"Early47", 47, 1, 0, 0, 0, kAsk, {{2, 1}}, kYourDescision, 1},
    {"Early47Opening", 47, 2, 3, 0, 0, kAsk, {{2, 2}, {2, 2}}, kLastTime + std::string(kMakeTheDescision), 4},
    {"Early10", 10, 1, 1, 0, 0, kAsk, {{2, 2}}, kPerfectlySafe, 2},
    {"Early10Opening", 10, 4, 5, 0, 0, kAsk, {{2, 1}, {2, 1}}, kOnceMore + std::string(kAbsolutelySafe), 6},
    {"Early18", 18, 1, 0, 0, 0, kAsk, {{2, 1}}, kClimbBackUp, 1},
    {"Early18Opening", 18, 2, 2, 0, 0, kAsk, {{2, 1}, {2, 2}}, kSaidBefore + std::string(kClimbBackUp), 3},
    {"EarlyOtherRoom", 3, 2, 0, 0, 0, kAsk, {{2, 1}}, "", 0},

    // Frequent-visit advice (visits 6 or more).
    {"Frequent45", 45, 6, 0, 0, 0, kAsk, {{2, 1}}, "Look -- " + std::string(kGuarentee), 1},
    {"Frequent45Opening", 45, 7, 2, 0, 0, kAsk, {{2, 2}, {2, 1}}, kLastTime + std::string(kGuarentee), 3},
    {"Frequent42", 42, 6, 1, 0, 0, kAsk, {{2, 2}}, kWatchMyNose, 2},
    {"Frequent42Opening", 42, 12, 5, 0, 0, kAsk, {{2, 2}, {2, 2}}, kOneMoreTime + std::string(kWatchMyNose), 6},
    {"Frequent26Before42", 26, 6, 0, 0, 0, kAsk, {{2, 2}}, kChanceCommaThen, 1},
    {"Frequent26Before42Opening", 26, 6, 4, 0, 0, kAsk, {{2, 1}, {2, 1}}, kSaidBefore + std::string(kChanceCommaThen),
     5},
    {"Frequent26After42", 26, 6, 0, 1, 0, kAsk, {{2, 1}},
     "What do you want me to tell you? " + std::string(kDownThatShaft), 1},
    {"Frequent26After42DropsOpening", 26, 8, 3, 1, 0, kAsk, {{2, 1}, {2, 2}},
     "I don't have anything to tell you! " + std::string(kDownThatShaft), 4},
    {"Frequent51Pick1", 51, 6, 1, 0, 0, kAsk, {{2, 1}}, "I say g" + std::string(kGetOut), 2},
    {"Frequent51Pick1DropsOpening", 51, 6, 5, 0, 0, kAsk, {{2, 2}, {2, 1}}, "G" + std::string(kGetOut), 6},
    {"Frequent51Pick2", 51, 9, 0, 0, 0, kAsk, {{2, 2}}, kNotAsTheyAppear + std::string(".."), 1},
    {"Frequent51Pick2Opening", 51, 6, 2, 0, 0, kAsk, {{2, 1}, {2, 2}}, kSaidBefore + std::string(kNotAsTheyAppear), 3},
    {"Frequent47Pick1", 47, 6, 0, 0, 0, kAsk, {{2, 1}}, kToGoEast, 1},
    {"Frequent47Pick1Opening", 47, 6, 5, 0, 0, kAsk, {{2, 1}, {2, 1}}, kOnceMore + std::string(kToGoEast), 6},
    {"Frequent47Pick2", 47, 7, 1, 0, 0, kAsk, {{2, 2}}, "Oh, I dunno. " + std::string(kSitThisOneOut), 2},
    {"Frequent47Pick2Opening", 47, 6, 3, 0, 0, kAsk, {{2, 2}, {2, 2}}, kLastTime + std::string(kSitThisOneOut), 4},
    {"Frequent10", 10, 6, 0, 0, 0, kAsk, {{2, 2}}, "Oh, " + std::string(kWearMeOut), 1},
    {"Frequent10Opening", 10, 6, 4, 0, 0, kAsk, {{2, 1}, {2, 1}}, kSaidBefore + std::string(kWearMeOut), 5},
    {"Frequent18", 18, 6, 1, 0, 0, kAsk, {{2, 1}}, kMoveOnAndUp, 2},
    {"Frequent18Opening", 18, 32767, 5, 0, 0, kAsk, {{2, 1}, {2, 2}}, kOnceMore + std::string(kMoveOnAndUp), 6},
    {"FrequentOtherRoom", 3, 6, 0, 0, 0, kAsk, {{2, 2}}, "", 0},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class CompanionTableTest : public CompanionTest, public ::testing::WithParamInterface<Case> {};

// Plays one row as one turn. Early45Opening, for example, puts the player in room 45 with 4 visits
// and 3 requests; picks 1 and 2 give kSaidBefore followed by kLookElsewhere, and the count ends at
// 4.
TEST_P(CompanionTableTest, SaysTheRowsWords) {
  const Case& c = GetParam();
  // Set before placeIn, so that in a row for room 42 or 18 the room's own visits have the last
  // word.
  GameTestAccess::state(game).VisitCount[42] = c.visits42;
  GameTestAccess::state(game).VisitCount[18] = c.visits18;
  placeIn(c.room, c.visits, c.requests);

  EXPECT_EQ(turn(c.command, c.draws), c.caption);
  EXPECT_EQ(requests(c.room), c.requestsAfter);
  // The rows with 32767 visits depend on this too: that is the largest 16-bit count, and one more
  // visit would not fit.
  EXPECT_EQ(state().VisitCount[static_cast<std::size_t>(c.room)], c.visits) << "a turn that does not move is no visit";
}

// Names each test after its row instead of its index, so a failure points to the row and rows can
// be inserted without renaming the others.
INSTANTIATE_TEST_SUITE_P(Rows, CompanionTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Requests in one room, from the first on.

TEST_F(CompanionTest, RequestsInOneRoomFromFirstToFifteenth) {
  // The turns do not move, so the visits stay at 2 and each piece of advice is the early-visit
  // one. Only AdviceCount changes the answer.
  placeIn(10, 2);
  // These are std::string because two plain string constants cannot be joined with +.
  const std::string advice = kPerfectlySafe;
  const std::string repeated = kAbsolutelySafe;
  // One pick for requests 1 and 2 (advice), two for 3 to 6 (opening, then advice), one for 7 to 13
  // (refusal), none after that. Request 5 draws 1 and then 2 and gets kSaidBefore, which shows
  // that the first pick chooses the opening.
  const std::vector<Request> expected{
      {{{2, 1}}, advice},
      {{{2, 2}}, advice},
      {{{2, 1}, {2, 1}}, kSaidBefore + repeated},
      {{{2, 2}, {2, 2}}, kLastTime + repeated},
      {{{2, 1}, {2, 2}}, kSaidBefore + repeated},
      {{{2, 2}, {2, 1}}, kOneMoreTime + repeated},
      {{{2, 1}}, kSameQuestion},
      {{{2, 2}}, kFigureItOut},
      {{{2, 1}}, kSameQuestion},
      {{{2, 1}}, kSameQuestion},
      {{{2, 2}}, kFigureItOut},
      {{{2, 2}}, kFigureItOut},
      {{{2, 1}}, kSameQuestion},
      {{}, kQuitBugging},
      {{}, kQuitBugging},
  };
  expectRequests(expected);
  EXPECT_EQ(state().TimeUsed, 0) << "a request is not charged";
}

TEST_F(CompanionTest, WithTrackingOffRequestsGetTheOpeningAlone) {
  // Same switches as kCompanionOn but for the eighth, which turns tracking off.
  startWith({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  placeIn(51, 0);
  // Requests are counted even without visits, so openings and refusals come at the usual numbers.
  // Requests 3 to 6 draw one pick instead of two, because no advice is chosen.
  const std::vector<Request> expected{
      {{}, ""},
      {{}, ""},
      {{{2, 2}}, kLastTime},
      {{{2, 1}}, kSaidBefore},
      {{{2, 2}}, kLastTime},
      {{{2, 1}}, kOnceMore},
      {{{2, 2}}, kFigureItOut},
      {{{2, 1}}, kSameQuestion},
      {{{2, 1}}, kSameQuestion},
      {{{2, 1}}, kSameQuestion},
      {{{2, 1}}, kSameQuestion},
      {{{2, 1}}, kSameQuestion},
      {{{2, 2}}, kFigureItOut},
      {{}, kQuitBugging},
      {{}, kQuitBugging},
  };
  expectRequests(expected);
  EXPECT_EQ(turn(kRemark, {}), "") << "no visits, so no room remark either";
}

TEST_F(CompanionTest, RequestWordInAnyLetterCaseCounts) {
  for (const char* typed : {"ADVICE", "Advice", "aDvIcE"}) {
    SCOPED_TRACE(typed);
    // Resets AdviceCount on each pass. Without that the third spelling would meet a count of 2 and
    // draw an opening pick as well.
    placeIn(47, 1, 0);
    EXPECT_EQ(turn(typed, {{2, 1}}), kYourDescision);
    EXPECT_EQ(requests(47), 1);
  }
}

TEST_F(CompanionTest, RequestWordWithBlanksOrInAPhraseGetsTheRoomRemark) {
  // The word must be the whole input: a blank or a full stop is enough to make it an ordinary
  // turn, which draws from 3 for the remark instead of from 2 for advice.
  for (const char* typed : {" advice", "advice ", "advice please", "give advice", "advice."}) {
    SCOPED_TRACE(typed);
    placeIn(47, 1, 0);
    EXPECT_EQ(turn(typed, {{3, 2}}), kNote);
    EXPECT_EQ(requests(47), 0);
  }
}

TEST_F(CompanionTest, RequestsOutsideTheTellingRoomsNeverCount) {
  // Seven visits put the room in the range for frequent-visit advice, so a pick is drawn although
  // the room has nothing to say.
  placeIn(3, 7);
  // Twenty requests go well past both limits. If they counted, the third would draw a second pick
  // and the 14th none at all.
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("request " + std::to_string(i + 1));
    EXPECT_EQ(turn(kAsk, {{2, i % 2 + 1}}), "");
    EXPECT_EQ(requests(3), 0);
  }
  // With no visits even the silent advice pick is left out.
  placeIn(12, 0);
  EXPECT_EQ(turn(kAsk, {}), "");
  EXPECT_EQ(requests(12), 0);
}

TEST_F(CompanionTest, EachTurnEmptiesTheLabelBeforeSpeaking) {
  placeIn(10, 1);
  EXPECT_EQ(turn(kRemark, {{3, 2}}), kDownTheGully);
  EXPECT_EQ(turn(kRemark, {{3, 1}}), "") << "same room, new pick, nothing said";
  EXPECT_EQ(turn(kRemark, {{3, 2}}), kDownTheGully);
  // Changes the visits in place to step through the ranges: 4 is the gap between first and repeat
  // remarks, and at 5 the same words need pick 3 instead of 2.
  GameTestAccess::state(game).VisitCount[10] = 4;
  EXPECT_EQ(turn(kRemark, {}), "");
  GameTestAccess::state(game).VisitCount[10] = 5;
  EXPECT_EQ(turn(kRemark, {{3, 3}}), kDownTheGully);
  EXPECT_EQ(turn(kAsk, {}), "") << "a request at the fifth visit adds no advice";
}

TEST_F(CompanionTest, SwitchedOffItKeepsItsLastRemarkAndDrawsNothing) {
  placeIn(51, 2);
  EXPECT_EQ(turn(kRemark, {{3, 2}}), kAngels);
  // While the companion is off a turn does not touch the label, so kAngels stays through a remark
  // turn and a request, and the request is not counted.
  GameTestAccess::state(game).ActivateCompanion = 0;
  EXPECT_EQ(turn(kRemark, {}), kAngels);
  EXPECT_EQ(turn(kAsk, {}), kAngels);
  EXPECT_EQ(requests(51), 0);
  GameTestAccess::state(game).ActivateCompanion = 1;
  // The visits are still 2, so the room goes on with its first-visit remarks.
  EXPECT_EQ(turn(kRemark, {{3, 1}}), kReadTheSign);
}

TEST_F(CompanionTest, CountsSurviveNewGame) {
  placeIn(42, 6, 5);
  // Raises AdviceCount from 5 to 6, so that the next request in this room, in the new game, is the
  // first to be refused.
  EXPECT_EQ(turn(kAsk, {{2, 1}, {2, 1}}), kOnceMore + std::string(kWatchMyNose));
  newGameWith(kCompanionOn);
  EXPECT_EQ(screen().caption(lblAI), "");
  press("");
  // Sets the room alone: placeIn would overwrite the very counts that have to survive.
  GameTestAccess::state(game).CurrentRoom = 42;
  EXPECT_EQ(turn(kAsk, {{2, 2}}), kFigureItOut) << "the new game starts with a refusal";
  // Shows that the visits survived as well: with 6 of them pick 2 brings a repeat remark, while
  // with none no pick would be drawn.
  EXPECT_EQ(turn(kRemark, {{3, 2}}), kTemptFate);
}

// ---------------------------------------------------------------------------
// Through the cave: visits come from the room display, as the player moves.

struct Step {
  const char* command;
  // Given for each step, also for requests that do not move, since turn receives it as the
  // expected room.
  std::int16_t room;  // where the player is after the turn
  std::vector<Draw> draws;
  std::string caption;
};

// No count is set by hand here. The first climb to room 18 makes VisitCount(18) 1, so the return
// to room 10 gets kBackDownTheGully; going down to room 42 switches room 26 from kLongWayDown to
// kMedal in the same way. A remark belongs to the room the move ends in.
TEST_F(CompanionTest, MovesCountVisitsAndSwitchTheGullyAndShaftTexts) {
  const Step walk[] = {
      {"go south", 6, {{3, 1}}, ""},
      {"go west", 10, {{3, 2}}, kDownTheGully},
      {"go down", 18, {{3, 2}}, kClimbing},
      {"go up", 10, {{3, 2}}, kBackDownTheGully},
      {"advice", 10, {{2, 1}}, kPerfectlySafe},
      {"go east", 6, {{3, 3}}, kDally},
      {"go east", 9, {{3, 1}}, ""},
      {"go south", 22, {{3, 2}}, ""},
      {"go south", 25, {{3, 3}}, kDally},
      {"go south", 26, {{3, 1}}, kLongWayDown},
      {"ADVICE", 26, {{2, 2}}, kChanceThen},
      {"go down", 42, {{3, 3}}, kCloseToDisaster},
      {"go up", 26, {{3, 1}}, kMedal},
      {"Advice", 26, {{2, 2}}, kBeenDownThere},
  };
  for (const Step& step : walk) {
    SCOPED_TRACE(step.command);
    EXPECT_EQ(turn(step.command, step.draws, step.room), step.caption);
  }
  // Two arrivals each; the requests made in these rooms add no visits.
  EXPECT_EQ(state().VisitCount[10], 2);
  EXPECT_EQ(state().VisitCount[26], 2);
  EXPECT_EQ(state().VisitCount[3], 0) << "the start view is no visit";
  EXPECT_EQ(requests(10), 1);
  EXPECT_EQ(requests(26), 2);
}

TEST_F(CompanionTest, WithTrackingOffMovesBringNoRemark) {
  startWith({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  const Step walk[] = {
      {"go south", 6, {}, ""},
      {"go west", 10, {}, ""},
      {"go down", 18, {}, ""},
      {"advice", 18, {}, ""},
  };
  for (const Step& step : walk) {
    SCOPED_TRACE(step.command);
    EXPECT_EQ(turn(step.command, step.draws, step.room), step.caption);
  }
  // Compares the counts of all rooms at once with a fresh, zeroed set, so a visit counted in a
  // room along the way would show up too.
  EXPECT_EQ(state().VisitCount, RoomCounters{});
  EXPECT_EQ(requests(18), 1);
}

TEST_F(CompanionTest, ARandomStartInTheGullyIsNoVisitToIt) {
  // Must be queued before the game is set up, as the start room is drawn before the first turn.
  // startWith cannot be used here, since it insists on room 3 and no picks.
  picks.queue({2});  // start in room 18
  newGameWith({0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0});
  press("");
  ASSERT_EQ(state().CurrentRoom, 18);
  // The start view left VisitCount(18) at 0, so no remark pick is drawn in room 18. For the same
  // reason the climb to room 10 below gets kDownTheGully, not kBackDownTheGully.
  EXPECT_EQ(turn(kRemark, {}, 18), "");
  EXPECT_EQ(turn("go up", {{3, 2}}, 10), kDownTheGully) << "the gully is not yet climbed";
}

TEST_F(CompanionTest, SpeaksAfterAFatalStepButNotAfterAWayOut) {
  placeIn(47, 1);
  // The player stays in room 47 and the remark is still drawn and written. The caption therefore
  // has its text even though the label is hidden, which is why visibility is checked separately.
  EXPECT_EQ(turn("go east", {{3, 1}}, 47), kNote);
  EXPECT_FALSE(screen().visible(lblAI)) << "the ending hides the remark";

  picks.queue({2});  // the way out of room 42
  newGameWith({0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1});
  press("");
  placeIn(42, 3);
  EXPECT_EQ(turn(kRemark, {{3, 1}}), kCloseToDisaster);
  // A new remark on this visit could have the same words, so the caption alone would prove little.
  // The empty list of picks is what shows that the companion did not speak.
  EXPECT_EQ(turn("go east", {}, 42), kCloseToDisaster) << "the way out leaves the last remark";
  EXPECT_TRUE(screen().timer1.enabled);
}

}  // namespace
}  // namespace murkfall::testing
