// A journal left beside the settings file by a save cut short: what a load
// makes of each kind (complete, cut short itself, something else in its
// place), where it may not mend the file or remove the journal, what the
// player is told, and what the next save does.
#include <fcntl.h>

#include <cerrno>

#include "core/settings_bytes.h"
#include "core/test_support.h"
#include "game/file_calls.h"

namespace murkfall::testing {
namespace {

namespace fs = std::filesystem;

using Values = std::array<std::int16_t, kSwitchCount>;

constexpr Values kA{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
constexpr Values kB{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

// `bytes` with the first `records` switches set from `values`.
std::string withSwitches(std::string bytes, const Values& values, int records = kSwitchCount) {
  for (int r = 0; r < records; ++r) {
    const std::size_t at = static_cast<std::size_t>(r) * 128;
    if (at + 2 > bytes.size()) break;
    const auto v = static_cast<std::uint16_t>(values[static_cast<std::size_t>(r)]);
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
  }
  return bytes;
}

// A full file holding kA, and the same with a 700-byte file (records 1 to
// 6 only); the states a save of kB cut short leaves of each.
const std::string kFull = withSwitches(noise(1536, 21), kA);
const std::string kShort = withSwitches(noise(700, 22), kA);
std::string lengthened(const std::string& bytes) {
  std::string out = bytes;
  out.resize(kOwnedEnd, '\0');
  return out;
}

const std::string kCompleteJournal = testkit::journalBytes(1536, testkit::switchBytesOf(kFull));
const std::string kShortJournal = testkit::journalBytes(700, testkit::switchBytesOf(kShort));

std::string flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return bytes;
}

// The real calls, but removing a name, writing, or opening for writing is
// refused.
class RefusingCalls final : public FileCalls {
 public:
  enum class Refuse : std::uint8_t { Nothing, Unlink, Writes, OpeningForWriting } refuse = Refuse::Nothing;

  int open(const char* path, int flags, mode_t mode) override {
    if (refuse == Refuse::OpeningForWriting && (flags & O_ACCMODE) == O_RDWR) return fail(EACCES);
    return FileCalls::open(path, flags, mode);
  }

  int unlinkat(int directory, const char* name, int flags) override {
    if (refuse == Refuse::Unlink) return fail(EACCES);
    return FileCalls::unlinkat(directory, name, flags);
  }
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    if (refuse == Refuse::Writes) return fail(EROFS);
    return FileCalls::pwrite(fd, buffer, count, offset);
  }
  int ftruncate(int fd, off_t length) override {
    if (refuse == Refuse::Writes) return fail(EROFS);
    return FileCalls::ftruncate(fd, length);
  }

 private:
  static int fail(int error) {
    errno = error;
    return -1;
  }
};

// The real calls; the journal's bytes read at the first, or the last,
// write of a switch.
class JournalPeek final : public FileCalls {
 public:
  enum When : std::uint8_t { AtTheFirst, AtTheLast };
  JournalPeek(fs::path journal, std::string& seen, When when)
      : m_journal(std::move(journal)), m_seen(seen), m_when(when) {}
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    if (count == 2 && (m_when == AtTheLast || !m_peeked)) {
      m_seen = readBytes(m_journal);
      m_peeked = true;
    }
    return FileCalls::pwrite(fd, buffer, count, offset);
  }

 private:
  fs::path m_journal;
  std::string& m_seen;
  When m_when;
  bool m_peeked = false;
};

struct LeftoverCase {
  const char* name;
  std::string file;     // as the save left it
  std::string journal;  // as the save left it
  RefusingCalls::Refuse refuse;
  Values loaded;          // what the load reads
  std::string fileAfter;  // the file once loaded
  bool journalStays;      // whether the journal is still there after the load
  // The file once a load that is refused nothing has mended it, when that
  // is not fileAfter.
  std::string mended = {};
};

void PrintTo(const LeftoverCase& c, std::ostream* os) {
  *os << c.name;
}

const LeftoverCase kLeftovers[] = {
    // Complete journals: the save was cut short after the journal was
    // written. The old bytes go back, and the journal goes.
    {"CompleteNothingWrittenYet", kFull, kCompleteJournal, RefusingCalls::Refuse::Nothing, kA, kFull, false},
    {"CompleteHalfWritten", withSwitches(kFull, kB, 6), kCompleteJournal, RefusingCalls::Refuse::Nothing, kA, kFull,
     false},
    {"CompleteAllWritten", withSwitches(kFull, kB), kCompleteJournal, RefusingCalls::Refuse::Nothing, kA, kFull, false},
    // The save had lengthened the file: it gets its old length back.
    {"CompleteLengthened",
     withSwitches(lengthened(kShort), kB, 9),
     kShortJournal,
     RefusingCalls::Refuse::Nothing,
     {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
     kShort,
     false},
    // The file cannot be mended: the switches are the journal's all the
    // same, and the journal stays for a load that can.
    {"CompleteFileCannotBeWritten", withSwitches(kFull, kB, 6), kCompleteJournal, RefusingCalls::Refuse::Writes, kA,
     withSwitches(kFull, kB, 6), true, kFull},
    {"CompleteFileMayOnlyBeRead", withSwitches(kFull, kB, 6), kCompleteJournal,
     RefusingCalls::Refuse::OpeningForWriting, kA, withSwitches(kFull, kB, 6), true, kFull},
    // The journal cannot be removed: the file is mended, the journal stays.
    {"CompleteCannotBeRemoved", withSwitches(kFull, kB, 6), kCompleteJournal, RefusingCalls::Refuse::Unlink, kA, kFull,
     true},
    // Journals cut short themselves: the save never reached the file, which
    // is read as it is, and the journal goes.
    {"Empty", kFull, "", RefusingCalls::Refuse::Nothing, kA, kFull, false},
    {"HalfWritten", kFull, kCompleteJournal.substr(0, 30), RefusingCalls::Refuse::Nothing, kA, kFull, false},
    {"ZerosInPlaceOfItsBytes", kFull, std::string(52, '\0'), RefusingCalls::Refuse::Nothing, kA, kFull, false},
    {"ChecksumFails", kFull, flipped(kCompleteJournal, 20), RefusingCalls::Refuse::Nothing, kA, kFull, false},
    {"ChecksumItselfFails", kFull, flipped(kCompleteJournal, 50), RefusingCalls::Refuse::Nothing, kA, kFull, false},
    {"OneByteTooMany", kFull, kCompleteJournal + "x", RefusingCalls::Refuse::Nothing, kA, kFull, false},
};

class LeftoverJournal : public ::testing::TestWithParam<LeftoverCase> {
 protected:
  LeftoverJournal() : m_dir(scratchDirectory()) {}
  fs::path file() const { return m_dir / "murkfall.nfo"; }
  fs::path journal() const { return m_dir / "murkfall.nfo-journal"; }
  fs::path m_dir;
};

TEST_P(LeftoverJournal, TheLoadReadsTheSwitchesFromBeforeTheSaveAndSaysSo) {
  const LeftoverCase& c = GetParam();
  ASSERT_TRUE(writeFile(file(), c.file));
  ASSERT_TRUE(writeFile(journal(), c.journal));
  RefusingCalls calls;
  calls.refuse = c.refuse;

  StoredSwitches loaded;
  ASSERT_EQ(SettingsFile(file().string(), calls).load(loaded), std::nullopt);
  EXPECT_EQ(loaded.values, c.loaded);
  ASSERT_TRUE(loaded.notice.has_value());
  const std::string cut = "The last change of the switches was cut short before it was saved in \"" + file().string() +
                          "\" (the game or the computer stopped while saving it). ";
  // Why the file could not be set back, where it could not.
  const std::string unmended = c.refuse == RefusingCalls::Refuse::Writes              ? "Read-only file system"
                               : c.refuse == RefusingCalls::Refuse::OpeningForWriting ? "it may only be read"
                                                                                      : "";
  const std::string told = unmended.empty()
                               ? "The file holds the switches from before that change, and the game goes on with them."
                               : "The game goes on with the switches from before that change; the file could not be "
                                 "set back to them (" +
                                     unmended + ") and will be the next time the game reads it.";
  EXPECT_EQ(*loaded.notice, cut + told);
  EXPECT_TRUE(readBytes(file()) == c.fileAfter) << "the file is not as the load should leave it";
  EXPECT_EQ(fs::exists(journal()), c.journalStays);

  // The next load, where nothing is refused, finishes what was left.
  StoredSwitches again;
  ASSERT_EQ(SettingsFile(file().string()).load(again), std::nullopt);
  EXPECT_EQ(again.values, c.loaded);
  EXPECT_EQ(again.notice.has_value(), c.journalStays);
  EXPECT_FALSE(fs::exists(journal()));
}

// A save over a journal left behind undoes it first, so that a crash of
// this save cannot put back the half-written switches of that one.
TEST_P(LeftoverJournal, ASaveUndoesItFirstThenSaves) {
  const LeftoverCase& c = GetParam();
  const std::string mended = c.mended.empty() ? c.fileAfter : c.mended;
  ASSERT_TRUE(writeFile(file(), c.file));
  ASSERT_TRUE(writeFile(journal(), c.journal));
  std::string journalDuringTheSave;  // as the save writes its last switch
  JournalPeek peek(journal(), journalDuringTheSave, JournalPeek::AtTheLast);

  ASSERT_EQ(SettingsFile(file().string(), peek).save(kB), std::nullopt);
  const std::string after = readBytes(file());
  EXPECT_TRUE(holdsSwitches(after, kB));
  EXPECT_TRUE(keepsOtherBytes(mended, after));
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_EQ(journalDuringTheSave, testkit::journalBytes(mended.size(), testkit::switchBytesOf(mended)))
      << "the new journal does not hold the switches from before the save cut short";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeftoverJournal, ::testing::ValuesIn(kLeftovers),
                         [](const ::testing::TestParamInfo<LeftoverCase>& info) {
                           return std::string(info.param.name);
                         });

// The journal's bytes while a save runs, written out: "murkfall-save-1\n",
// the file's old length (1536) in 8 bytes little-endian, the twelve old
// switches' 24 bytes, and their CRC-32 (0xAE92ED8E, as zlib computes it).
TEST(LeftoverJournalFile, TheJournalHoldsTheOldLengthAndSwitchesWithTheirChecksum) {
  const fs::path dir = scratchDirectory();
  const Values old{1, -1, 0x1234, -32768, 32767, 0, 2, 0x0100, 0x00FF, -2, 7, 1};
  ASSERT_TRUE(writeFile(dir / "murkfall.nfo", withSwitches(noise(1536, 23), old)));
  std::string seen;
  JournalPeek peek(dir / "murkfall.nfo-journal", seen, JournalPeek::AtTheFirst);
  ASSERT_EQ(SettingsFile((dir / "murkfall.nfo").string(), peek).save(kB), std::nullopt);

  const std::string expected =
      std::string("murkfall-save-1\n") + std::string("\x00\x06\x00\x00\x00\x00\x00\x00", 8) +
      std::string("\x01\x00\xFF\xFF\x34\x12\x00\x80\xFF\x7F\x00\x00\x02\x00\x00\x01\xFF\x00\xFE\xFF\x07\x00\x01\x00",
                  24) +
      std::string("\x8E\xED\x92\xAE", 4);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(testkit::journalBytes(1536, testkit::switchBytesOf(withSwitches(noise(1536, 23), old))), expected)
      << "the test kit writes journals otherwise";
}

// Another program had lengthened the file past the switches after the
// save cut short: its bytes stay, and the switches the old file did not
// hold are zeroed rather than cut off (they read as 0, as missing ones).
TEST(LeftoverJournalFile, GrownSinceByAnotherProgramKeepsItsBytes) {
  const fs::path dir = scratchDirectory();
  std::string grown = withSwitches(lengthened(kShort), kB);
  grown += std::string(590, 'X');
  ASSERT_TRUE(writeFile(dir / "murkfall.nfo", grown));
  ASSERT_TRUE(writeFile(dir / "murkfall.nfo-journal", kShortJournal));

  StoredSwitches loaded;
  ASSERT_EQ(SettingsFile((dir / "murkfall.nfo").string()).load(loaded), std::nullopt);
  EXPECT_EQ(loaded.values, (Values{1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  const std::string after = readBytes(dir / "murkfall.nfo");
  ASSERT_EQ(after.size(), 2000u);
  EXPECT_TRUE(keepsOtherBytes(grown, after));
  EXPECT_TRUE(holdsSwitches(after, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(fs::exists(dir / "murkfall.nfo-journal"));
}

// What stands at the journal's name is not a file: it is no journal of
// the game's. A load leaves it alone and reads the file; a save, which
// would need the name, is refused and changes nothing.
TEST(LeftoverJournalFile, SomethingElseInItsPlaceIsLeftAloneAndStopsSaves) {
  const fs::path dir = scratchDirectory();
  ASSERT_TRUE(writeFile(dir / "murkfall.nfo", kFull));
  fs::create_directory(dir / "murkfall.nfo-journal");
  const SettingsFile settings((dir / "murkfall.nfo").string());

  StoredSwitches loaded;
  ASSERT_EQ(settings.load(loaded), std::nullopt);
  EXPECT_EQ(loaded.values, kA);
  EXPECT_FALSE(loaded.notice.has_value());

  const auto told = settings.save(kB);
  ASSERT_TRUE(told.has_value());
  EXPECT_NE(told->find("murkfall.nfo-journal"), std::string::npos) << *told;
  EXPECT_NE(told->find("The switches apply to this run only; the file was left as it was."), std::string::npos)
      << *told;
  EXPECT_TRUE(readBytes(dir / "murkfall.nfo") == kFull);
  EXPECT_TRUE(fs::is_directory(dir / "murkfall.nfo-journal"));
}

// The journal lies beside the file itself, wherever a link leads: a load
// through the link finds it there, and one beside the link is no journal
// of this file's.
TEST(LeftoverJournalFile, ALinkLeadsToTheJournalBesideItsFile) {
  const fs::path scratch = scratchDirectory();
  fs::create_directories(scratch / "game");
  fs::create_directories(scratch / "dotfiles");
  ASSERT_TRUE(writeFile(scratch / "dotfiles" / "murkfall.nfo", withSwitches(kFull, kB, 6)));
  ASSERT_TRUE(writeFile(scratch / "dotfiles" / "murkfall.nfo-journal", kCompleteJournal));
  ASSERT_TRUE(writeFile(scratch / "game" / "murkfall.nfo-journal", "not this file's"));
  fs::create_symlink("../dotfiles/murkfall.nfo", scratch / "game" / "murkfall.nfo");

  StoredSwitches loaded;
  ASSERT_EQ(SettingsFile((scratch / "game" / "murkfall.nfo").string()).load(loaded), std::nullopt);
  EXPECT_EQ(loaded.values, kA);
  EXPECT_TRUE(loaded.notice.has_value());
  EXPECT_TRUE(readBytes(scratch / "dotfiles" / "murkfall.nfo") == kFull);
  EXPECT_FALSE(fs::exists(scratch / "dotfiles" / "murkfall.nfo-journal"));
  EXPECT_EQ(readBytes(scratch / "game" / "murkfall.nfo-journal"), "not this file's");
  EXPECT_TRUE(fs::is_symlink(scratch / "game" / "murkfall.nfo"));
}

// --- Through the game ---------------------------------------------------

// The player starts the game again after a save was cut short: the first
// New Game says so, once, and plays with the switches from before; the
// game goes on as ever, and the next OK saves.
TEST_F(GameTest, NewGameAfterASaveCutShortSaysSoOnceAndPlaysTheSwitchesFromBefore) {
  const fs::path file = dir / "murkfall.nfo";
  ASSERT_TRUE(writeFile(file, withSwitches(kFull, kB, 6)));
  ASSERT_TRUE(writeFile(dir / "murkfall.nfo-journal", kCompleteJournal));

  const Outcome started = game.mnuFileNew_Click();
  ASSERT_EQ(started.messages.size(), 1u);
  EXPECT_NE(started.messages[0].find("The last change of the switches was cut short"), std::string::npos)
      << started.messages[0];
  EXPECT_EQ(state().UseTimer, 1);
  EXPECT_EQ(state().UseRandomPosition, 0);
  EXPECT_EQ(state().ActivateCompanion, 1);
  EXPECT_TRUE(screen().visible(Element::cmdOK));
  EXPECT_EQ(screen().caption(Element::lblOK), "Hit OK:");

  EXPECT_TRUE(game.mnuOptions_Click().messages.empty()) << "told once";
  EXPECT_EQ(game.optionsWindow().boxes, kA);
  game.frmFeatures_setCheck(1, 0);
  EXPECT_TRUE(game.frmFeatures_cmdOK_Click().messages.empty());
  EXPECT_EQ(recordIn(readBytes(file), 1), 0);
  EXPECT_FALSE(fs::exists(dir / "murkfall.nfo-journal"));
}

}  // namespace
}  // namespace murkfall::testing
