// A settings file that can be read but not written: OK tells the player the
// switches apply to this run only, and from then on the run keeps them. The
// Options window opens with them and New Game plays with them, whatever the
// file still holds, until an OK manages to save.
#include <cerrno>
#include <fstream>
#include <string>

#include "core/test_support.h"
#include "game/file_calls.h"

namespace murkfall::testing {
namespace {

using Values = std::array<std::int16_t, kSwitchCount>;

// The real calls, except that while `refuseWrites` is set every call that
// would change the file fails as on a read-only file system.
class ReadOnlyCalls final : public FileCalls {
 public:
  bool refuseWrites = true;

  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    if (refuseWrites) return refuse();
    return FileCalls::pwrite(fd, buffer, count, offset);
  }
  int fallocate(int fd, int mode, off_t offset, off_t length) override {
    if (refuseWrites) return refuse();
    return FileCalls::fallocate(fd, mode, offset, length);
  }
  int ftruncate(int fd, off_t length) override {
    if (refuseWrites) return refuse();
    return FileCalls::ftruncate(fd, length);
  }

 private:
  static int refuse() {
    errno = EROFS;
    return -1;
  }
};

// In the file: bomb clock on, fixed start, narrow window, companion off,
// no way out.
constexpr Values kInFile{1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0};

// What the player sets and OK fails to save: the other way round wherever a
// box is enabled.
constexpr Values kSetByPlayer{0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};

class UnsavedSwitchesTest : public ::testing::Test {
 protected:
  UnsavedSwitchesTest() : dir(scratchDirectory()), game(picks, SettingsFile(file().string(), calls)) {
    writeSwitches(file(), kInFile);
  }

  std::filesystem::path file() const { return dir / "murkfall.nfo"; }

  std::string fileBytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  Values boxes() const { return game.optionsWindow().boxes; }

  Values switches() const {
    Values out{};
    for (const SwitchRow& row : kSwitches) out[recordSlot(row.record)] = game.state().*row.member;
    return out;
  }

  // Opens the Options window, sets every enabled box to `values` and
  // presses OK; returns OK's messages.
  std::vector<std::string> okWith(const Values& values) {
    EXPECT_TRUE(game.mnuOptions_Click().messages.empty());
    for (const SwitchRow& row : kSwitches) {
      if (!row.enabled) continue;
      game.frmFeatures_selectTab(row.tab);
      EXPECT_FALSE(game.frmFeatures_setCheck(row.record, values[recordSlot(row.record)]).refused()) << row.boxName;
    }
    return game.frmFeatures_cmdOK_Click().messages;
  }

  std::filesystem::path dir;
  ReadOnlyCalls calls;
  ScriptedPicks picks;
  Game game;
};

TEST_F(UnsavedSwitchesTest, TheOptionsWindowReopensWithTheSwitchesOkCouldNotSave) {
  ASSERT_FALSE(game.mnuFileNew_Click().refused());
  const std::string before = fileBytes();
  const std::vector<std::string> told = okWith(kSetByPlayer);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("The switches apply to this run only; the file was left as it was."), std::string::npos)
      << told[0];
  EXPECT_EQ(fileBytes(), before);

  // Opened again, and again after the close box: the boxes show what the
  // player set, and nothing more is said.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening == 0 ? "reopened after OK" : "reopened after the close box");
    const Outcome opened = game.mnuOptions_Click();
    EXPECT_TRUE(opened.messages.empty()) << opened.messages[0];
    EXPECT_EQ(boxes(), kSetByPlayer);
    EXPECT_EQ(switches(), kSetByPlayer);
    game.frmFeatures_Form_Unload();
  }
  EXPECT_EQ(fileBytes(), before);
}

TEST_F(UnsavedSwitchesTest, NewGamePlaysWithTheSwitchesOkCouldNotSave) {
  ASSERT_FALSE(game.mnuFileNew_Click().refused());
  ASSERT_EQ(okWith(kSetByPlayer).size(), 1u);

  picks.queue({2});  // the way out set by the player draws its variant
  const Outcome started = game.mnuFileNew_Click();
  EXPECT_TRUE(started.messages.empty());
  EXPECT_EQ(started.outerWidth, kWideWidth);
  const GameState& s = game.state();
  EXPECT_EQ(s.UseTimer, 0);
  EXPECT_EQ(s.UseRandomPosition, 1);
  EXPECT_EQ(s.ActivateCompanion, 1);
  EXPECT_EQ(s.ExitRoom, 42);
  EXPECT_EQ(picks.draws, (std::vector<int>{3}));
}

TEST_F(UnsavedSwitchesTest, AChangeByTheCloseBoxLastsUntilTheNextOpeningAsWithAFile) {
  ASSERT_FALSE(game.mnuFileNew_Click().refused());
  ASSERT_EQ(okWith(kSetByPlayer).size(), 1u);
  game.mnuOptions_Click();
  game.frmFeatures_selectTab(0);
  game.frmFeatures_clickCheck(1);
  EXPECT_TRUE(game.frmFeatures_Form_Unload().messages.empty());
  EXPECT_EQ(game.state().UseTimer, 1) << "the close box applies at once";

  game.mnuOptions_Click();
  EXPECT_EQ(game.optionsWindow().box(1), 0) << "and the next opening shows what OK was told";
}

TEST_F(UnsavedSwitchesTest, OnceASaveWorksTheFileIsWrittenAndReadAgain) {
  ASSERT_FALSE(game.mnuFileNew_Click().refused());
  ASSERT_EQ(okWith(kSetByPlayer).size(), 1u);

  calls.refuseWrites = false;
  EXPECT_TRUE(okWith(kSetByPlayer).empty());
  Values inFile{};
  const std::string bytes = fileBytes();
  for (std::size_t i = 0; i < inFile.size(); ++i) {
    inFile[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i * kRecordLength]) |
                                          (static_cast<unsigned char>(bytes[i * kRecordLength + 1]) << 8));
  }
  EXPECT_EQ(inFile, kSetByPlayer);

  // The file is the settings' home again: what another program writes into
  // it is what the next opening shows.
  writeSwitches(file(), kInFile);
  game.mnuOptions_Click();
  EXPECT_EQ(boxes(), kInFile);
}

TEST_F(UnsavedSwitchesTest, WithoutAFailedSaveEveryOpeningReadsTheFile) {
  ASSERT_FALSE(game.mnuFileNew_Click().refused());
  game.mnuOptions_Click();
  game.frmFeatures_selectTab(0);
  game.frmFeatures_clickCheck(1);
  game.frmFeatures_Form_Unload();
  EXPECT_EQ(game.state().UseTimer, 0);

  game.mnuOptions_Click();
  EXPECT_EQ(boxes(), kInFile) << "the close box saves nothing, and nothing stands in for the file";
}

}  // namespace
}  // namespace murkfall::testing
