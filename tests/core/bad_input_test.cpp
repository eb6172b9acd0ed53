// Whatever lands in the text box, the press goes through and the game goes
// on: only the letters A to Z are lower-cased, and only the exact hidden
// words count.
#include <string>

#include "core/test_support.h"

namespace murkfall::testing {
namespace {

using namespace std::string_literals;

struct BadInput {
  const char* name;
  std::string typed;
  std::string rawCommand;   // what RawCommand must hold
  std::string commandText;  // what the map is given, after the converter
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

std::string repeated(std::string_view piece, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + piece.size());
  while (out.size() < bytes) out += piece;
  return out;
}

constexpr std::size_t kMiB = 1 << 20;

const BadInput kBadInputs[] = {
    {"Empty", "", "", ""},
    {"SpacesOnly", "      ", "      ", "      "},
    {"Tabs", "GO\tNORTH", "go\tnorth", "go\tnorth"},
    {"TabBetweenVerbAndDirection", "walk \tnorth", "walk \tnorth", "walk \tnorth"},
    {"ControlCharacters", "\x01\x02\x1b[1mLOOK\x1b[0m\x7f\x08\r\v\f", "\x01\x02\x1b[1mlook\x1b[0m\x7f\x08\r\v\f",
     "\x01\x02\x1b[1mlook\x1b[0m\x7f\x08\r\v\f"},
    {"NewlineInside", "GO\nNORTH", "go\nnorth", "go\nnorth"},
    {"NulBytes", "WALK\0 NOWHERE\0"s, "walk\0 nowhere\0"s, "walk\0 nowhere\0"s},
    {"NulAfterWinWord", "qzvx\0"s, "qzvx\0"s, "qzvx\0"s},
    {"NulBeforeWinWord", "\0qzvx"s, "\0qzvx"s, "\0qzvx"s},
    {"AccentedCapitals", "ÀÉÎÕÜ ÆØÅ Ω", "ÀÉÎÕÜ ÆØÅ Ω", "ÀÉÎÕÜ ÆØÅ Ω"},
    // U+0130 lower-cases to a longer sequence elsewhere; here it stays.
    {"DottedCapitalI", "İSTANBUL", "İstanbul", "İstanbul"},
    {"DottedCapitalIInAdvice", "ADVİCE", "advİce", "advİce"},
    {"KelvinSign", "\u212A\u212A WALK", "\u212A\u212A walk", "\u212A\u212A walk"},
    {"FullwidthLetters", "ＧＯ ＮＯＲＴＨ", "ＧＯ ＮＯＲＴＨ", "ＧＯ ＮＯＲＴＨ"},
    {"InvalidUtf8", "\xff\xfe\xfd \xc0\xaf \xed\xa0\x80 CAF\xc3", "\xff\xfe\xfd \xc0\xaf \xed\xa0\x80 caf\xc3",
     "\xff\xfe\xfd \xc0\xaf \xed\xa0\x80 caf\xc3"},
    {"WinWordInCapitals", "QZVX", "qzvx", "qzvx"},
    {"WinWordMixedCase", "QzVx", "qzvx", "qzvx"},
    {"WinWordLeadingBlank", " qzvx", " qzvx", " qzvx"},
    {"WinWordTrailingBlank", "qzvx ", "qzvx ", "qzvx "},
    {"WinWordTrailingNewline", "qzvx\n", "qzvx\n", "qzvx\n"},
    {"BombWordInCapitals", "WUBQ", "wubq", "wubq"},
    {"BombWordTrailingBlank", "wubq ", "wubq ", "wubq "},
    {"ResetWordInCapitals", "ZX", "zx", "zx"},
    {"AMegabyteOfText", repeated("ABC ", kMiB), repeated("abc ", kMiB), repeated("abc ", kMiB)},
    {"AMegabyteOfVerbs", repeated("WALK ", kMiB), repeated("walk ", kMiB), repeated("walk ", kMiB)},
    {"AMegabyteOfOneWord", std::string(kMiB, 'Q'), std::string(kMiB, 'q'), std::string(kMiB, 'q')},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  BadInputTest() : dir(scratchDirectory()), game(picks, SettingsFile((dir / "murkfall.nfo").string())) {
    // The bomb clock, the converter, losing comments, the wide window, the
    // companion and tracking on; the fixed start; no way out.
    writeSwitches(dir / "murkfall.nfo", {1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0});
    game.mnuFileNew_Click();
  }

  void expectGameGoesOn(const char* when) {
    const Screen& screen = game.screen();
    EXPECT_TRUE(screen.visible(Element::cmdOK)) << when;
    EXPECT_TRUE(screen.visible(Element::Text1)) << when;
    EXPECT_EQ(screen.caption(Element::lblOK), "Press Enter:") << when;
    EXPECT_FALSE(screen.timer1.enabled) << when << ": no hidden word may have won";
    EXPECT_FALSE(screen.visible(Element::lblExplode)) << when << ": no ending";
    EXPECT_EQ(game.state().CurrentRoom, 3) << when << ": nothing here is a move";
    EXPECT_EQ(game.state().TimeUsed, 0) << when << ": no hidden word set the clock";
  }

  std::filesystem::path dir;
  LastPicks picks;
  Game game;
};

TEST_P(BadInputTest, PressGoesThroughAndGameGoesOn) {
  const BadInput& c = GetParam();

  // As the first press, which makes the start view and keeps the text: the
  // text typed in the game before, and left in the box by New Game.
  game.cmdOK_Click();
  game.setText1(c.typed);
  EXPECT_TRUE(game.mnuFileNew_Click().messages.empty());
  game.cmdOK_Click();
  EXPECT_TRUE(game.state().RawCommand == c.rawCommand) << "RawCommand at the start view";
  EXPECT_TRUE(game.screen().caption(Element::Text1) == c.typed) << "the start view keeps the text";
  expectGameGoesOn("start view");

  // And as a turn.
  game.cmdOK_Click();
  EXPECT_TRUE(game.state().RawCommand == c.rawCommand) << "RawCommand in the turn";
  EXPECT_TRUE(game.state().CommandText == c.commandText) << "CommandText in the turn";
  EXPECT_EQ(game.screen().caption(Element::Text1), "") << "the turn empties the text box";
  expectGameGoesOn("turn");
}

INSTANTIATE_TEST_SUITE_P(Texts, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// A run of megabyte turns made of nothing but word breaks, or of verb after
// verb, completes, each as a turn that matches nothing. (How long they take
// is for the benchmarks.)
TEST_F(GameTest, MegabyteTurnsComplete) {
  newGameWith({1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  press("");
  const std::string texts[] = {std::string(kMiB, ' '), repeated("g ", kMiB), repeated("go to the ", kMiB)};
  int completed = 0;
  for (int round = 0; round < 4; ++round) {
    for (const std::string& text : texts) {
      press(text);
      if (screen().caption(Element::Text1).empty() && screen().visible(Element::cmdOK)) ++completed;
    }
  }
  EXPECT_EQ(completed, 12);
  EXPECT_EQ(state().CurrentRoom, 3);
}

}  // namespace
}  // namespace murkfall::testing
