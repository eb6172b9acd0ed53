// The grammar converter: free movement phrases become canonical commands,
// through the word scan alone and through the real turn.
#include <optional>
#include <ostream>
#include <string>

#include "core/game_test_access.h"
#include "core/test_support.h"
#include "game/grammar.h"
#include "game/text.h"

namespace murkfall::testing {
namespace {

using enum Element;

struct Phrase {
  const char* name;
  std::string typed;
  std::optional<std::string> rewrittenTo;  // none: Text1 keeps the text as typed
};

void PrintTo(const Phrase& p, std::ostream* os) {
  *os << '"' << p.typed << '"';
}

const Phrase kPhrases[] = {
    // Every motion verb and every direction word.
    {"WalkNorth", "walk north", "go north"},
    {"GoN", "go n", "go north"},
    {"GoEast", "go east", "go east"},
    {"GE", "g e", "go east"},
    {"WalkWest", "walk west", "go west"},
    {"RunW", "run w", "go west"},
    {"CrawlSouth", "crawl south", "go south"},
    {"GoS", "go s", "go south"},
    {"ClimbUpTheRope", "climb up the rope", "go up"},
    {"ClimbU", "climb u", "go up"},
    {"CrawlDown", "crawl down", "go down"},
    {"GD", "g d", "go down"},

    // Letter case: lower-cased before the scan, written back in lower case.
    {"Capitals", "Go North", "go north"},
    {"AllCapitals", "CLIMB UP", "go up"},
    {"MixedCase", "g nORTH", "go north"},

    // Which words count.
    {"WordsBetween", "go to the north", "go north"},
    {"LastDirectionWins", "walk east then north", "go north"},
    {"SeveralDirections", "go north south east west up down", "go down"},
    {"DirectionBeforeVerbIgnored", "east go west", "go west"},
    {"LaterVerbPassedOver", "go go north", "go north"},
    {"VerbLast", "north go", std::nullopt},
    {"NoVerb", "North", std::nullopt},
    {"NoVerbPhrase", "to the north please", std::nullopt},
    {"VerbAlone", "run", std::nullopt},
    {"VerbThenVerb", "walk go", std::nullopt},
    {"LongerWord", "go northeast", std::nullopt},
    {"VerbGlued", "gonorth", std::nullopt},
    {"FullStop", "go north.", std::nullopt},
    {"CommaAfterVerb", "go, north", std::nullopt},
    {"TabIsNoSpace", "go\tnorth", std::nullopt},
    {"OtherLettersStay", "GO N\xC3\x96RTH", std::nullopt},
    {"Advice", "advice", std::nullopt},
    {"AdviceInCapitals", "ADVICE", std::nullopt},

    // Spaces: only the space character separates, and empty words match nothing.
    {"DoubledSpace", "go  east", "go east"},
    {"LeadingSpace", " go east", "go east"},
    {"TrailingSpace", "go east ", "go east"},
    {"TrailingSpaces", "GO EAST   ", "go east"},
    {"SpacesOnly", "   ", std::nullopt},
    {"OneSpace", " ", std::nullopt},
    {"Empty", "", std::nullopt},
};

class GrammarScan : public ::testing::TestWithParam<Phrase> {};

TEST_P(GrammarScan, FindsTheCommand) {
  const Phrase& p = GetParam();
  const std::optional<std::string_view> found = canonicalCommandFor(lowerAscii(p.typed));
  ASSERT_EQ(found.has_value(), p.rewrittenTo.has_value());
  if (found) {
    EXPECT_EQ(*found, *p.rewrittenTo);
  }
}

INSTANTIATE_TEST_SUITE_P(Phrases, GrammarScan, ::testing::ValuesIn(kPhrases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switch records 3 (the converter) and nothing else: the fixed start in room
// 3, no companion, no picks.
constexpr std::array<std::int16_t, 12> kConverterOn{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::int16_t, 12> kConverterOff{};

class GrammarTurn : public GameTest, public ::testing::WithParamInterface<Phrase> {
 protected:
  void playOneTurn(const std::array<std::int16_t, 12>& switches, const std::string& typed) {
    newGameWith(switches);
    press("");  // the start view
    press(typed);
  }
};

TEST_P(GrammarTurn, ConverterOnRewritesBeforeTheMove) {
  const Phrase& p = GetParam();
  playOneTurn(kConverterOn, p.typed);
  EXPECT_EQ(state().RawCommand, lowerAscii(p.typed)) << "RawCommand is the phrase as typed";
  EXPECT_EQ(state().CommandText, p.rewrittenTo ? *p.rewrittenTo : lowerAscii(p.typed));
  EXPECT_EQ(screen().caption(Text1), "");
}

TEST_P(GrammarTurn, ConverterOffLeavesThePhraseAlone) {
  const Phrase& p = GetParam();
  playOneTurn(kConverterOff, p.typed);
  EXPECT_EQ(state().RawCommand, lowerAscii(p.typed));
  EXPECT_EQ(state().CommandText, lowerAscii(p.typed));
}

INSTANTIATE_TEST_SUITE_P(Phrases, GrammarTurn, ::testing::ValuesIn(kPhrases),
                         [](const auto& info) { return std::string(info.param.name); });

using GrammarTest = GameTest;

TEST_F(GrammarTest, TheStartViewConvertsNothing) {
  newGameWith(kConverterOn);
  carryIntoIntro("Walk North");
  press("Walk North");
  EXPECT_EQ(screen().caption(Text1), "Walk North") << "the start view keeps Text1 as typed";
  EXPECT_EQ(state().CommandText, "");
}

// A way out ends the turn before Text1 is emptied, so Text1 shows what the
// converter left there.
TEST_F(GrammarTest, AWayOutShowsText1AsTheConverterLeftIt) {
  struct Win {
    std::array<std::int16_t, 12> switches;
    const char* typed;
    const char* text1;
  };
  const Win wins[] = {
      {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "Walk  SOUTH ", "go south"},
      {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "go south", "go south"},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "GO South", "GO South"},
  };
  for (const Win& w : wins) {
    SCOPED_TRACE(w.typed);
    picks.queue({3});  // the way out of room 2
    newGameWith(w.switches);
    press("");
    GameTestAccess::state(game).CurrentRoom = 2;
    press(w.typed);
    EXPECT_TRUE(screen().timer1.enabled) << "the winning sequence has started";
    EXPECT_EQ(screen().caption(Text1), w.text1);
  }
}

TEST_F(GrammarTest, ConvertedPhrasesMoveThroughTheMap) {
  newGameWith(kConverterOn);
  press("");
  press("walk to the north");
  EXPECT_EQ(state().CurrentRoom, 5);
  EXPECT_EQ(screen().caption(lblExits), "DIRECTIONS: NORTH, SOUTH.");
  press("go south.");
  EXPECT_EQ(state().CurrentRoom, 5) << "not a direction word: no move";
  press("CRAWL S");
  EXPECT_EQ(state().CurrentRoom, 3);
  newGameWith(kConverterOff);
  press("");
  press("walk north");
  EXPECT_EQ(state().CurrentRoom, 3);
  press("Go North");
  EXPECT_EQ(state().CurrentRoom, 5) << "the map compares the lower-cased text";
}

// A pasted megabyte is one turn like any other: the converter finds the verb
// and the last direction however far apart they lie, and leaves a text that
// holds none as it was typed. (How long such a turn takes is for the
// benchmarks.)
TEST_F(GrammarTest, APastedMegabyteConvertsLikeAShortPhrase) {
  constexpr std::size_t kMegabyte = 1 << 20;
  struct Pasted {
    std::string text;
    std::string command;
  };
  std::string manyWords;
  for (std::size_t i = 0; manyWords.size() < kMegabyte; ++i) manyWords += i % 2 == 0 ? "G " : "x ";
  std::string directions = "walk";
  while (directions.size() < kMegabyte) directions += " e";
  const Pasted cases[] = {
      {"walk" + std::string(kMegabyte, ' ') + "North", "go north"},
      {std::string(kMegabyte, ' '), std::string(kMegabyte, ' ')},
      {manyWords, lowerAscii(manyWords)},
      {manyWords + "d", "go down"},
      {directions + " n", "go north"},
  };
  newGameWith(kConverterOn);
  press("");
  for (const Pasted& c : cases) {
    press(c.text);
    EXPECT_EQ(state().CommandText, c.command);
    EXPECT_EQ(state().RawCommand.size(), c.text.size());
  }
}

}  // namespace
}  // namespace murkfall::testing
