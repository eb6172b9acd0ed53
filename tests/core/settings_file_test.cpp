// The settings file: its bytes, what New Game and the Options window do
// with it, and a table of hostile files that the game must survive.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/settings_bytes.h"
#include "core/test_support.h"
#include "game/switches.h"

namespace murkfall::testing {
namespace {

namespace fs = std::filesystem;

using Values = std::array<std::int16_t, kSwitchCount>;

// Places each value by its record number, not by the row's position in kSwitches, so the result
// lines up with the file: record 1 lands in slot 0 and record 12 in slot 11. A slot that no row
// names would stay 0.
Values switchesOf(const GameState& state) {
  Values out{};
  for (const SwitchRow& row : kSwitches) out[static_cast<std::size_t>(row.record - 1)] = state.*row.member;
  return out;
}

// --- The file's bytes --------------------------------------------------

TEST(SettingsFileBytes, SaveWritesTwelveLittleEndianRecordsOf128Bytes) {
  const fs::path file = scratchDirectory() / "murkfall.nfo";
  // The values are picked so that a swapped byte order or a lost sign shows up. 0x1234 must become
  // 34 12, -32768 is 0x8000 and becomes 00 80, and 0x0100 beside 0x00FF tells the high byte from
  // the low one.
  const Values values{1, -1, 0x1234, -32768, 32767, 0, 2, 0x0100, 0x00FF, -2, 7, 1};
  ASSERT_EQ(SettingsFile(file.string()).save(values), std::nullopt);

  const std::string bytes = readBytes(file);
  ASSERT_EQ(bytes.size(), kOwnedEnd);  // ends with record 12's switch
  const std::array<std::array<unsigned char, 2>, 12> expected{{{0x01, 0x00},
                                                               {0xFF, 0xFF},
                                                               {0x34, 0x12},
                                                               {0x00, 0x80},
                                                               {0xFF, 0x7F},
                                                               {0x00, 0x00},
                                                               {0x02, 0x00},
                                                               {0x00, 0x01},
                                                               {0xFF, 0x00},
                                                               {0xFE, 0xFF},
                                                               {0x07, 0x00},
                                                               {0x01, 0x00}}};
  // i / 128 is the record and i % 128 the byte within it, so offset 257 is byte 1 of the third
  // record, 0x12. The isOwned check has to come first: each row of the expected table holds just
  // two bytes, and a larger remainder would index past it. The rest of every record must be zero
  // in a newly made file.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (isOwned(i)) {
      EXPECT_EQ(byte, expected[i / 128][i % 128]) << "offset " << i;
    } else {
      EXPECT_EQ(byte, 0) << "offset " << i;
    }
  }
}

TEST(SettingsFileBytes, LoadReadsTheFirstTwoBytesOfEachRecord) {
  const fs::path file = scratchDirectory() / "murkfall.nfo";
  // The filler is not zero, so reading at a wrong offset gives a value built from 0xEE instead of
  // passing by luck as 0.
  std::string bytes(12 * 128, '\xEE');
  const std::array<std::pair<unsigned char, unsigned char>, 12> raw{{{0x01, 0x00},
                                                                     {0x00, 0x00},
                                                                     {0xFF, 0xFF},
                                                                     {0x00, 0x80},
                                                                     {0xFF, 0x7F},
                                                                     {0x02, 0x00},
                                                                     {0x00, 0x01},
                                                                     {0x34, 0x12},
                                                                     {0x80, 0x00},
                                                                     {0x01, 0x80},
                                                                     {0xEE, 0xEE},
                                                                     {0x01, 0x00}}};
  for (std::size_t r = 0; r < raw.size(); ++r) {
    bytes[r * 128] = static_cast<char>(raw[r].first);
    bytes[r * 128 + 1] = static_cast<char>(raw[r].second);
  }
  writeFile(file, bytes);

  StoredSwitches stored;
  ASSERT_EQ(SettingsFile(file.string()).load(stored), std::nullopt);
  // Each pair is read low byte first and then taken as signed: 01 80 is 0x8001, or -32767, and EE
  // EE is -4370. The pair 80 00 must give 128, which fails if the low byte is sign-extended before
  // the two are joined.
  const Values expected{1, 0, -1, -32768, 32767, 2, 256, 0x1234, 128, -32767, -4370, 1};
  EXPECT_EQ(stored.values, expected);
  for (bool present : stored.present) EXPECT_TRUE(present);
}

// A switch counts only when both of its bytes are in the file.
TEST(SettingsFileBytes, ShortFilesHoldOnlyTheirWholeSwitches) {
  struct Row {
    std::size_t size;
    int present;  // how many leading records the file holds
  };
  // Sizes sit on both sides of the points where a switch becomes whole. Record 2 starts at offset
  // 128, so 129 bytes hold only half of it and 130 hold it all; record 12 starts at 1408, so 1409
  // bytes still count as 11 records.
  const Row rows[] = {{0, 0}, {1, 0}, {2, 1}, {127, 1}, {128, 1}, {129, 1}, {130, 2}, {1409, 11}, {1410, 12}};
  const fs::path file = scratchDirectory() / "murkfall.nfo";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    writeFile(file, std::string(row.size, '\x01'));
    StoredSwitches stored;
    // A value the file cannot produce, since two 0x01 bytes read as 0x0101. If load skipped the
    // missing records instead of zeroing them, 99 would still be there.
    stored.values.fill(99);
    ASSERT_EQ(SettingsFile(file.string()).load(stored), std::nullopt);
    for (int i = 0; i < kSwitchCount; ++i) {
      const auto at = static_cast<std::size_t>(i);
      EXPECT_EQ(stored.present[at], i < row.present) << "record " << i + 1;
      EXPECT_EQ(stored.values[at], i < row.present ? 0x0101 : 0) << "record " << i + 1;
    }
    EXPECT_EQ(fs::file_size(file), row.size) << "loading never changes the file";
  }
}

// A settings file kept elsewhere, say in a folder of configuration files,
// with a link to it in the game's folder: the game reads and writes the
// file through the link, and the link stays a link.
TEST(SettingsFileLink, ALinkToAFileInAnotherFolderIsReadAndWrittenThrough) {
  const fs::path scratch = scratchDirectory();
  fs::create_directories(scratch / "game");
  fs::create_directories(scratch / "dotfiles");
  const fs::path target = scratch / "dotfiles" / "murkfall.nfo";
  const fs::path link = scratch / "game" / "murkfall.nfo";
  // 200 bytes hold records 1 and 2 whole, while record 3 would start at offset 256. The later save
  // therefore has to keep existing bytes and also lengthen the file.
  std::string original = noise(200, 3);
  original[0] = 1;  // record 1: 1
  original[1] = 0;
  original[128] = 0;  // record 2: 256
  original[129] = 1;
  writeFile(target, original);
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory of the test.
  fs::create_symlink("../dotfiles/murkfall.nfo", link);

  const SettingsFile settings(link.string());
  StoredSwitches stored;
  ASSERT_EQ(settings.load(stored), std::nullopt);
  EXPECT_EQ(stored.values[0], 1);
  EXPECT_EQ(stored.values[1], 256);
  EXPECT_FALSE(stored.present[2]);

  const Values saved{0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1};
  ASSERT_EQ(settings.save(saved), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../dotfiles/murkfall.nfo");
  const std::string after = readBytes(target);
  EXPECT_EQ(after.size(), kOwnedEnd);
  EXPECT_TRUE(keepsOtherBytes(original, after));
  EXPECT_TRUE(holdsSwitches(after, saved));
  // Counts the folder's entries, so a temporary file or journal left behind by the save would
  // raise the number above 1.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "game"), fs::directory_iterator()), 1)
      << "nothing but the link in the game's folder";
}

// --- New Game and the Options window with the file ---------------------

class SettingsGameTest : public GameTest {
 protected:
  fs::path file() const { return dir / "murkfall.nfo"; }
};

TEST_F(SettingsGameTest, NewGameCreatesAnEmptyFileAndReadsMissingSwitchesAsZero) {
  // Starts from nonzero switches so that the zeros expected later must come from the second New
  // Game and not from a fresh state. Record 12 is 0 here, which leaves the exit variant and its
  // room pick out of this test.
  newGameWith({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
  ASSERT_EQ(state().UseTimer, 1);
  fs::remove(file());

  // A missing file is not a failure: no message is shown, and the file is created with no bytes in
  // it.
  EXPECT_TRUE(game.mnuFileNew_Click().messages.empty());
  ASSERT_TRUE(fs::is_regular_file(file()));
  EXPECT_EQ(fs::file_size(file()), 0u);
  EXPECT_EQ(switchesOf(state()), Values{});
  EXPECT_EQ(screen().outerWidth, kNarrowWidth);
  EXPECT_TRUE(screen().visible(Element::cmdOK));
}

// Values other than 0 and 1 are loaded as they are, each consumer applying
// its own test, and the Options window writes untouched ones back as read.
TEST_F(SettingsGameTest, OddValuesLoadUnchangedAndGoBackUnchanged) {
  const Values odd{2, -1, 3, 5, 7, 256, 2, -7, 300, 1000, -32768, 32767};
  picks.queue({2});  // ExitRoom is nonzero: the exit variant
  EXPECT_TRUE(newGameWith(odd).messages.empty());
  Values expected = odd;
  // The queued pick of 2 turns the stored ExitRoom of 32767 into room 42 in the game's state. The
  // other eleven switches must arrive exactly as stored.
  expected[11] = 42;
  EXPECT_EQ(switchesOf(state()), expected);
  EXPECT_EQ(screen().outerWidth, kWideWidth);  // any nonzero tracker value
  EXPECT_EQ(picks.draws, std::vector<int>{3});

  // UseRandomPosition is -1, not 1: the fixed start, with no pick.
  press("");
  EXPECT_EQ(state().CurrentRoom, 3);

  const std::string before = readBytes(file());
  game.mnuOptions_Click();
  // The boxes show the file's values, not the running game's: record 12 reads 32767 here although
  // the state holds 42. That is why OK can leave the file byte for byte the same, and why the
  // state then holds 32767 again.
  EXPECT_EQ(game.optionsWindow().boxes, odd);
  EXPECT_TRUE(game.frmFeatures_cmdOK_Click().messages.empty());
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_EQ(switchesOf(state()), odd);
}

TEST_F(SettingsGameTest, OptionsOkChangesOnlyTheSwitchBytes) {
  // 1536 bytes are twelve full records, so the file runs on past the last switch. Both the padding
  // between switches and this tail must survive the save.
  const std::string original = noise(1536, 7);
  writeFile(file(), original);
  game.mnuOptions_Click();
  // Odd records get 1 and even ones 0, so neighbouring switches differ and a value written to the
  // wrong record is noticed.
  for (int record : {1, 2, 3, 4, 5, 6}) game.frmFeatures_setCheck(record, static_cast<std::int16_t>(record % 2));
  game.frmFeatures_selectTab(1);
  for (int record : {7, 12}) game.frmFeatures_setCheck(record, static_cast<std::int16_t>(record % 2));
  EXPECT_TRUE(game.frmFeatures_cmdOK_Click().messages.empty());

  const std::string after = readBytes(file());
  ASSERT_EQ(after.size(), original.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!isOwned(i)) {
      ASSERT_EQ(after[i], original[i]) << "offset " << i;
    }
  }
  for (int record : {1, 2, 3, 4, 5, 6, 7, 12}) EXPECT_EQ(recordIn(after, record), record % 2) << "record " << record;
  // These four boxes were never set, so whatever 16-bit values the noise gave them have to come
  // back unaltered, even when they are neither 0 nor 1.
  for (int record : {8, 9, 10, 11}) EXPECT_EQ(recordIn(after, record), recordIn(original, record));
}

TEST_F(SettingsGameTest, FailedLoadLeavesEverySwitchAsItWas) {
  // ExitRoom is 0 so that New Game has no exit room to pick, and the state can be compared with
  // these values exactly.
  const Values stored{1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0};
  newGameWith(stored);
  // The regular file must go first, since a directory cannot be made over it. A directory at that
  // name makes the load fail, unlike an absent file, which counts as empty.
  fs::remove(file());
  fs::create_directory(file());

  const auto told = game.mnuFileNew_Click().messages;
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("murkfall.nfo"), std::string::npos) << told[0];
  EXPECT_EQ(switchesOf(state()), stored);
  EXPECT_TRUE(screen().visible(Element::cmdOK)) << "New Game goes on";

  EXPECT_EQ(game.mnuOptions_Click().messages.size(), 1u);
  // With the file unreadable, the window fills its boxes from the switches in memory rather than
  // with zeros.
  EXPECT_EQ(game.optionsWindow().boxes, stored);
}

TEST_F(SettingsGameTest, FailedSaveKeepsTheAppliedSwitchesAndWritesNothing) {
  // A directory at the file's name defeats both the load on opening the window and the save on OK,
  // so one message is expected from each.
  fs::create_directory(file());
  EXPECT_EQ(game.mnuOptions_Click().messages.size(), 1u);
  game.frmFeatures_setCheck(1, 1);
  game.frmFeatures_setCheck(6, 1);
  EXPECT_EQ(game.frmFeatures_cmdOK_Click().messages.size(), 1u);
  EXPECT_EQ(state().UseTimer, 1);
  EXPECT_EQ(state().UseGraphicalTracker, 1);
  EXPECT_EQ(screen().outerWidth, kWideWidth);
  EXPECT_TRUE(screen().enabled);
  EXPECT_TRUE(fs::is_directory(file()));
  // Nothing may be written inside the directory either, such as a temporary file placed under the
  // wrong path.
  EXPECT_TRUE(fs::is_empty(file()));
}

// --- Hostile files ------------------------------------------------------

// Which access the case takes away; the kernel must really refuse it.
enum class Denial : std::uint8_t { None, Read, Write, DirectoryWrite };

// One row of the table. prepare sets up the file's name in an otherwise empty scratch folder;
// being a plain function pointer, it takes only lambdas without captures. loadWorks and saveWorks
// say whether the game should stay silent or show one message. name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct HostileCase {
  const char* name;
  void (*prepare)(const fs::path& file);
  bool loadWorks;
  bool saveWorks;
  Denial denial = Denial::None;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HostileCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

void sized(const fs::path& file, std::size_t size) {
  writeFile(file, noise(size, static_cast<unsigned>(size)));
}

// lo is stored first: 0x00, 0x80 gives -32768 in every record and 0xFF, 0x7F gives 32767. The
// bytes around the switches stay noise, so a save that touches them is caught.
void allRecords(const fs::path& file, unsigned char lo, unsigned char hi) {
  std::string bytes = noise(1536, 99);
  for (std::size_t r = 0; r < 12; ++r) {
    bytes[r * 128] = static_cast<char>(lo);
    bytes[r * 128 + 1] = static_cast<char>(hi);
  }
  writeFile(file, bytes);
}

// The sizes cluster around the record length of 128 and the full 1536 bytes, with one file far
// longer than the game needs. The last row relies on the child's time limit, as an ordinary open
// of a pipe for reading waits until somebody writes to it.
const HostileCase kHostileCases[] = {
    {"Absent", [](const fs::path&) {}, true, true},
    {"Empty", [](const fs::path& f) { sized(f, 0); }, true, true},
    {"OneByte", [](const fs::path& f) { sized(f, 1); }, true, true},
    {"Bytes127", [](const fs::path& f) { sized(f, 127); }, true, true},
    {"Bytes128", [](const fs::path& f) { sized(f, 128); }, true, true},
    {"Bytes129", [](const fs::path& f) { sized(f, 129); }, true, true},
    {"Bytes1535", [](const fs::path& f) { sized(f, 1535); }, true, true},
    {"Bytes1536", [](const fs::path& f) { sized(f, 1536); }, true, true},
    {"OneMebibyte", [](const fs::path& f) { sized(f, 1 << 20); }, true, true},
    {"RandomBytes", [](const fs::path& f) { writeFile(f, noise(4099, 12345)); }, true, true},
    {"AllMinus32768", [](const fs::path& f) { allRecords(f, 0x00, 0x80); }, true, true},
    {"All32767", [](const fs::path& f) { allRecords(f, 0xFF, 0x7F); }, true, true},
    {"Directory", [](const fs::path& f) { fs::create_directory(f); }, false, false},
    {"NoReadPermission",
     [](const fs::path& f) {
       // The content is written before the permissions are cut; in the other order an ordinary
       // user could be refused here. The same order holds in the cases below.
       sized(f, 1536);
       // The owner may still write, yet the save is expected to fail as well as the load.
       fs::permissions(f, fs::perms::owner_write);
     },
     false, false, Denial::Read},
    {"NoWritePermission",
     [](const fs::path& f) {
       sized(f, 1536);
       fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     true, false, Denial::Write},
    {"LinkToMissingTarget", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "missing-target", f); }, false,
     false},
    {"LinkToFile",
     [](const fs::path& f) {
       // The test body looks for the linked content under this same name, so the two must be
       // changed together.
       sized(f.parent_path() / "elsewhere.nfo", 1536);
       fs::create_symlink(f.parent_path() / "elsewhere.nfo", f);
     },
     true, true},
    {"ReadOnlyDirectory",
     [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); }, false,
     false, Denial::DirectoryWrite},
    // The file may be written, but no journal can be made beside it, and a
    // save without one could be cut short half-way: none is made.
    {"ReadOnlyDirectoryWithFile",
     [](const fs::path& f) {
       sized(f, 1536);
       // Read and execute without write lets the game find and open the file but not create
       // another one next to it.
       fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     true, false, Denial::DirectoryWrite},
    {"NamedPipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false, false},
};

// What the game did with the file, as a forked child saw it.
struct Report {
  // The two values other than Ran mean the case could not be set up on this machine; the parent
  // then skips the test instead of failing it.
  enum Status : int { Ran, CannotDropPrivileges, AccessNotDenied };
  Status status = Ran;
  char failure[256] = {};  // the first step at which the game did not go on
  char firstMessage[512] = {};
  int loadMessages = 0;     // New Game
  int optionsMessages = 0;  // opening the Options window
  int saveMessages = 0;     // its OK button
  int reloadMessages = 0;   // the next New Game
  Values loaded{};          // after the first New Game
  Values saved{};           // what OK applied and tried to save
  Values reloaded{};        // after the second New Game
};

constexpr uid_t kNobody = 65534;

// The order matters: groups first, then the group id, and the user id last, since a process that
// has given up root may no longer change its groups. Setting the real, effective and saved ids
// together leaves no way back to root.
bool dropToNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
         ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// access() judges by the real user id, which dropToNobody changes too, so this must run after the
// drop. Root would usually be granted access whatever the permission bits say, and the case would
// then prove nothing.
bool accessIsDenied(Denial denial, const fs::path& file) {
  switch (denial) {
    case Denial::None:
      return true;
    case Denial::Read:
      return ::access(file.c_str(), R_OK) != 0;
    case Denial::Write:
      return ::access(file.c_str(), W_OK) != 0;
    case Denial::DirectoryWrite:
      return ::access(file.parent_path().c_str(), W_OK) != 0;
  }
  return false;
}

// The player's road through one run: New Game, the start view, a turn, the
// Options window with changed boxes and OK, another turn, New Game.
void play(const fs::path& file, Report& report) {
  LastPicks picks;
  Game game(picks, SettingsFile(file.string()));
  const auto fail = [&](const char* what) {
    // Only the first failure is kept, since later ones may merely follow from it. snprintf cuts
    // long text to fit and still terminates it.
    if (report.failure[0] == '\0') std::snprintf(report.failure, sizeof report.failure, "%s", what);
  };
  // Stores how many messages a step gave and keeps the text of the first message of the whole run,
  // whichever step it came from.
  const auto count = [&](int& into, const Outcome& outcome) {
    const std::vector<std::string>& told = outcome.messages;
    into = static_cast<int>(told.size());
    if (!told.empty() && report.firstMessage[0] == '\0')
      std::snprintf(report.firstMessage, sizeof report.firstMessage, "%s", told[0].c_str());
  };
  const Screen& screen = game.screen();
  // A turn counts as finished when the input box is back, emptied, and the prompt asks for the
  // next entry.
  const auto turnGoesOn = [&](const char* text, const char* what) {
    game.setText1(text);
    game.cmdOK_Click();
    if (!screen.visible(Element::cmdOK) || !screen.visible(Element::Text1) || !screen.caption(Element::Text1).empty() ||
        screen.caption(Element::lblOK) != "Press Enter:")
      fail(what);
  };

  count(report.loadMessages, game.mnuFileNew_Click());
  report.loaded = switchesOf(game.state());
  if (!screen.visible(Element::cmdOK) || screen.caption(Element::lblOK) != "Hit OK:") fail("New Game");
  game.cmdOK_Click();
  // The start room may be any from 1 to 57, since the hostile file decides which start variant is
  // used.
  if (game.state().CurrentRoom < 1 || game.state().CurrentRoom > 57 || !screen.visible(Element::Text1))
    fail("the start view");
  turnGoesOn("go north", "the first turn");

  count(report.optionsMessages, game.mnuOptions_Click());
  // The main screen must be disabled for as long as the Options window is open, and enabled again
  // after OK.
  if (!game.optionsWindow().shown() || screen.enabled) fail("opening the Options window");
  // Even records are set to 1 and odd ones to 0. Rows that are not enabled keep the values the
  // window loaded, so hostile values also pass through the save.
  for (const SwitchRow& row : kSwitches) {
    if (row.enabled)
      game.frmFeatures_setCheck(row.record, static_cast<std::int16_t>(row.record % 2 == 0 || row.record == 12));
  }
  count(report.saveMessages, game.frmFeatures_cmdOK_Click());
  report.saved = switchesOf(game.state());
  // OK must apply exactly what the boxes show, whether or not the save succeeds; a save that fails
  // is reported only through its message.
  if (report.saved != game.optionsWindow().boxes || !screen.enabled || game.optionsWindow().shown())
    fail("the Options window's OK");
  turnGoesOn("look around", "the turn after the Options window");

  count(report.reloadMessages, game.mnuFileNew_Click());
  report.reloaded = switchesOf(game.state());
  if (!screen.visible(Element::cmdOK)) fail("the second New Game");
}

// What stands at the file's name, kept to compare after the run.
struct Snapshot {
  fs::file_type type = fs::file_type::not_found;
  std::string bytes;  // a regular file's content, as root may read it
  std::string linkTarget;
};

Snapshot snapshot(const fs::path& file) {
  Snapshot s;
  // symlink_status describes the link itself, while is_regular_file below follows it, so for a
  // link to a file the snapshot holds the link's type and target together with the target's bytes.
  // Pipes and directories are not read, which keeps the parent from blocking.
  s.type = fs::symlink_status(file).type();
  if (s.type == fs::file_type::symlink) s.linkTarget = fs::read_symlink(file).string();
  if (fs::is_regular_file(file)) s.bytes = readBytes(file);
  return s;
}

// Hands the folder and its direct entries to the user the child will become, so that the owner
// permission bits set by a case apply to it. lchown changes a link itself and does not fail when
// its target is missing.
void chownTree(const fs::path& dir) {
  ASSERT_EQ(::lchown(dir.c_str(), kNobody, kNobody), 0);
  for (const auto& entry : fs::directory_iterator(dir)) ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
}

class HostileFileTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  // Gives the owner full rights again, because an ordinary user cannot remove entries from a
  // folder left without write permission. Errors are ignored since some cases leave nothing at the
  // file's name.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(m_dir, fs::perms::owner_all, ignored);
    fs::permissions(m_dir / "murkfall.nfo", fs::perms::owner_all, ignored);
  }

  // Runs `play` in a child, as an ordinary user, with a time limit so that
  // a file that blocks fails the test instead of hanging it.
  Report runChild(const fs::path& file, Denial denial) {
    int channel[2];
    // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
    // function that returns a Report.
    EXPECT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      ::alarm(30);
      Report report;
      // A process that is not root keeps its own user. If root cannot drop its rights, that
      // matters only for cases that depend on a denied access; the others run as root.
      if (::geteuid() == 0 && !dropToNobody() && denial != Denial::None) report.status = Report::CannotDropPrivileges;
      if (report.status == Report::Ran && !accessIsDenied(denial, file)) report.status = Report::AccessNotDenied;
      if (report.status == Report::Ran) play(file, report);
      // The child leaves through _exit so that it neither runs the test program's exit handlers
      // nor flushes output buffers copied by the fork. Code 3 tells the parent that the report was
      // not written whole.
      const ssize_t written = ::write(channel[1], &report, sizeof report);
      ::_exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 3);
    }
    ::close(channel[1]);
    Report report;
    ssize_t got = 0;
    // A pipe may deliver the report in pieces, so reading goes on until it is complete. If the
    // child dies early, read returns 0 and the loop ends, but only because the parent has already
    // closed its own writing end.
    while (got < static_cast<ssize_t>(sizeof report)) {
      const ssize_t n =
          ::read(channel[0], reinterpret_cast<char*>(&report) + got, sizeof report - static_cast<std::size_t>(got));
      if (n <= 0) break;
      got += n;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child stopped by its alarm ends by SIGALRM and is reported as a hang; any other signal is
    // reported as a crash with its number. The exit code has meaning only when no signal ended the
    // process.
    if (WIFSIGNALED(status)) {
      ADD_FAILURE() << (WTERMSIG(status) == SIGALRM ? "the game hung" : "the game died of signal ")
                    << (WTERMSIG(status) == SIGALRM ? "" : std::to_string(WTERMSIG(status)));
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(got, static_cast<ssize_t>(sizeof report)) << "no report from the game";
    return report;
  }

  fs::path m_dir;
};

// The record values the file held before the run, 0 where it held none.
Values valuesIn(const Snapshot& s) {
  Values out{};
  for (int r = 1; r <= kSwitchCount; ++r) out[static_cast<std::size_t>(r - 1)] = recordIn(s.bytes, r).value_or(0);
  return out;
}

// New Game replaces a nonzero ExitRoom by an exit room.
void expectLoadedAs(const Values& actual, const Values& stored, const char* when) {
  // The bound stops before the last slot, so records 1 to 11 must match exactly and ExitRoom is
  // judged separately below.
  for (std::size_t i = 0; i + 1 < stored.size(); ++i) EXPECT_EQ(actual[i], stored[i]) << when << ", record " << i + 1;
  if (stored[11] == 0) {
    EXPECT_EQ(actual[11], 0) << when;
  } else {
    EXPECT_TRUE(actual[11] == 56 || actual[11] == 42 || actual[11] == 2) << when << ": ExitRoom " << actual[11];
  }
}

TEST_P(HostileFileTest, GameGoesOnAndFileKeepsEveryByteItDoesNotOwn) {
  const HostileCase& c = GetParam();
  m_dir = scratchDirectory();
  const fs::path file = m_dir / "murkfall.nfo";
  c.prepare(file);
  // The file as it is, read through a link when there is one.
  const fs::path content = fs::is_symlink(file) ? m_dir / "elsewhere.nfo" : file;
  const Snapshot before = snapshot(file);
  const std::string contentBefore = fs::is_regular_file(content) ? readBytes(content) : std::string();
  // Ownership changes only after the snapshots are taken, and only as root; an ordinary user
  // already owns what it created.
  if (::geteuid() == 0) chownTree(m_dir);

  const Report report = runChild(file, c.denial);
  if (report.status == Report::CannotDropPrivileges)
    GTEST_SKIP() << "running as root, which ignores permission bits, and cannot switch to uid " << kNobody;
  if (report.status == Report::AccessNotDenied)
    GTEST_SKIP() << "the file system grants the access this case takes away, so it proves nothing here";

  EXPECT_STREQ(report.failure, "") << "the game did not go on at this step";
  // Each failing operation is expected to give exactly one message. A directory at the file's
  // name, for example, gives one for New Game, one for opening the window and one for OK.
  const int expectLoad = c.loadWorks ? 0 : 1;
  const int expectSave = c.saveWorks ? 0 : 1;
  EXPECT_EQ(report.loadMessages, expectLoad);
  EXPECT_EQ(report.optionsMessages, expectLoad);
  EXPECT_EQ(report.saveMessages, expectSave);
  // After a failed save the file is not read again in this run.
  EXPECT_EQ(report.reloadMessages, c.saveWorks ? expectLoad : 0);
  if (!c.loadWorks || !c.saveWorks) {
    EXPECT_NE(std::strstr(report.firstMessage, "murkfall.nfo"), nullptr) << report.firstMessage;
  }

  Snapshot stored;
  stored.bytes = contentBefore;
  const Values original = valuesIn(stored);
  // The child's game is new, so a failed load leaves its switches at their starting zeros.
  expectLoadedAs(report.loaded, c.loadWorks ? original : Values{}, "first New Game");
  // A failed load keeps what OK applied, and what a failed save could not
  // write stands in for the file: either way the next game plays with OK's.
  expectLoadedAs(report.reloaded, report.saved, "second New Game");

  // Whatever stood at the name still stands there.
  const Snapshot after = snapshot(file);
  // The type may change in one way only: an absent file becomes a regular one when the save works.
  // In a read-only folder the name must stay absent.
  EXPECT_EQ(after.type, before.type == fs::file_type::not_found && c.saveWorks ? fs::file_type::regular : before.type);
  EXPECT_EQ(after.linkTarget, before.linkTarget);
  EXPECT_FALSE(fs::exists(m_dir / "missing-target")) << "nothing is created through a link to nowhere";
  if (!fs::is_regular_file(content)) return;

  const std::string bytes = readBytes(content);
  // A failed save has to leave the old content whole, not partly updated.
  if (!c.saveWorks) {
    EXPECT_TRUE(bytes == contentBefore) << "a failed save changed the file";
    return;
  }
  ASSERT_GE(bytes.size(), contentBefore.size()) << "the file was truncated";
  // Short files grow to the end of the last switch and longer ones keep their length: 129 bytes
  // become 1410, while 1535 stay 1535.
  ASSERT_EQ(bytes.size(), std::max(contentBefore.size(), kOwnedEnd));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (isOwned(i)) continue;
    // Bytes beyond the old end that belong to no switch must be zero. After a 129-byte file,
    // offsets 2 to 127 keep their noise and offsets 130 to 255 are new zeros.
    const char expected = i < contentBefore.size() ? contentBefore[i] : '\0';
    ASSERT_EQ(bytes[i], expected) << "offset " << i;
  }
  // The file must hold what OK applied, which includes the records whose boxes were not enabled.
  for (int r = 1; r <= kSwitchCount; ++r) EXPECT_EQ(recordIn(bytes, r), report.saved[static_cast<std::size_t>(r - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           // Names each test after its case instead of its index, so a failure
                           // reads as NamedPipe rather than as a number.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace murkfall::testing
