// The commands of a run, as Up and Down hand them out: in the order typed,
// each command once at the place it was last typed, the most recent 500
// and at most 64 KiB of text in all.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "ui/command_history.h"

namespace murkfall::gui_testing {
namespace {

using Commands = std::vector<std::string>;

std::size_t bytesOf(const Commands& commands) {
  return std::accumulate(commands.begin(), commands.end(), std::size_t{0},
                         [](std::size_t sum, const std::string& c) { return sum + c.size(); });
}

// Walks Up from past the newest to the oldest.
Commands walkUp(CommandHistory& history) {
  Commands seen;
  while (auto command = history.older()) seen.push_back(*command);
  return seen;
}

TEST(CommandHistoryTest, WalksLikeAShell) {
  CommandHistory history;
  EXPECT_EQ(history.older(), std::nullopt);
  EXPECT_EQ(history.newer(), std::nullopt);
  for (const char* c : {"a", "", "b", "b", "c"}) history.record(c);
  EXPECT_EQ(history.commands(), (Commands{"a", "b", "c"}));
  EXPECT_EQ(history.older(), "c");
  EXPECT_EQ(history.older(), "b");
  EXPECT_EQ(history.older(), "a");
  EXPECT_EQ(history.older(), std::nullopt);
  EXPECT_EQ(history.newer(), "b");
  history.record("b");  // a press starts the walk over past the newest
  EXPECT_EQ(history.commands(), (Commands{"a", "c", "b"}));
  EXPECT_EQ(history.newer(), std::nullopt);
  EXPECT_EQ(history.older(), "b");
  EXPECT_EQ(history.newer(), "");
  EXPECT_EQ(history.newer(), std::nullopt);
}

// As a shell that erases duplicates: a command typed again leaves its old
// place and becomes the newest.
TEST(CommandHistoryTest, ARepeatedCommandIsKeptOnceAtItsNewestPlace) {
  CommandHistory history;
  for (const char* c : {"go north", "go east", "go north", "advice", "go east", "advice", "advice"}) {
    history.record(c);
  }
  EXPECT_EQ(history.commands(), (Commands{"go north", "go east", "advice"}));
  EXPECT_EQ(walkUp(history), (Commands{"advice", "go east", "go north"}));
  // Commands that differ in case or blanks are different commands.
  history.record("Go North");
  history.record("go north ");
  EXPECT_EQ(history.commands(), (Commands{"go north", "go east", "advice", "Go North", "go north "}));
}

TEST(CommandHistoryTest, KeepsTheMostRecent500Commands) {
  CommandHistory history;
  for (int i = 0; i < 1200; ++i) history.record("go north " + std::to_string(i));
  ASSERT_EQ(history.commands().size(), 500u);
  EXPECT_EQ(history.commands().front(), "go north 700");
  EXPECT_EQ(history.commands().back(), "go north 1199");
  const Commands up = walkUp(history);
  ASSERT_EQ(up.size(), 500u);
  EXPECT_EQ(up.front(), "go north 1199");
  EXPECT_EQ(up.back(), "go north 700");
  EXPECT_EQ(history.older(), std::nullopt) << "the oldest kept stays";

  // A repeat of a command that fell out comes back as the newest, and the
  // oldest goes to make room.
  history.record("go north 3");
  EXPECT_EQ(history.commands().size(), 500u);
  EXPECT_EQ(history.commands().front(), "go north 701");
  EXPECT_EQ(history.commands().back(), "go north 3");
}

// Pasted texts of 20,000 characters: the oldest commands go to keep the
// text within 64 KiB, and a text longer than that is not kept at all.
TEST(CommandHistoryTest, KeepsAtMost64KiBOfText) {
  CommandHistory history;
  history.record("look");
  const std::string pastes[] = {std::string(20000, 'a'), std::string(20000, 'b'), std::string(20000, 'c'),
                                std::string(20000, 'd')};
  for (const std::string& paste : pastes) history.record(paste);
  // 20,004 + 20,000 bytes had to go to bring 80,004 within 65,536.
  EXPECT_EQ(history.commands(), (Commands{pastes[1], pastes[2], pastes[3]}));

  history.record("go north");
  EXPECT_EQ(bytesOf(history.commands()), 60008u);
  history.record(std::string(65537, 'e'));
  EXPECT_EQ(history.commands(), (Commands{pastes[1], pastes[2], pastes[3], "go north"}));
  EXPECT_EQ(history.older(), "go north") << "the walk starts over all the same";
  history.record(std::string(65536, 'f'));
  EXPECT_EQ(history.commands(), (Commands{std::string(65536, 'f')})) << "a text of just 64 KiB fits alone";

  for (int i = 0; i < 2000; ++i) history.record(std::string(1000, static_cast<char>('A' + i % 50)) + std::to_string(i));
  EXPECT_LE(bytesOf(history.commands()), 65536u);
  EXPECT_EQ(history.commands().back(), std::string(1000, static_cast<char>('A' + 1999 % 50)) + "1999");
}

}  // namespace
}  // namespace murkfall::gui_testing
