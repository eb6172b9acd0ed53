// The settings file's system calls, watched one by one: what a save writes,
// what another program writing the same file at the same time keeps, what
// a failure half-way leaves behind, and what a pipe put in the file's place
// at any moment gets.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_bytes.h"
#include "core/test_support.h"
#include "game/file_calls.h"

namespace murkfall::testing {
namespace {

namespace fs = std::filesystem;

using Values = std::array<std::int16_t, kSwitchCount>;

constexpr Values kSaved{1, -1, 0x1234, -32768, 32767, 0, 2, 0x0100, 0x00FF, -2, 7, 1};

// The real calls, each logged, with a hook that runs before each one and a
// way to make the calls that change the folder or sync it fail.
class WatchedCalls final : public FileCalls {
 public:
  struct Call {
    std::string name;
    int flags = 0;        // open, openat; fallocate's mode
    off_t offset = 0;     // pwrite, fallocate
    off_t length = 0;     // pwrite, fallocate, ftruncate
    std::string bytes;    // pwrite
    bool onPipe = false;  // open: the descriptor is a named pipe's, opened for reading or writing
    // Where the call acts: "file" (the settings file), "journal", "folder".
    std::string on;
  };

  std::vector<Call> log;
  // Runs before each call with the call's number (from 0) and name.
  std::function<void(std::size_t, const std::string&)> before;
  // The number (from 0), among the calls that change the folder or sync it
  // (pwrite, fallocate, ftruncate, fdatasync, fsync, unlinkat and an openat
  // that may create), of the one to fail, and its errno. With `failOn`,
  // that one and every such call after it fail.
  std::optional<std::size_t> failChange;
  int failError = ENOSPC;
  bool failOn = false;
  // As on a system without /proc.
  bool hideProc = false;

  int open(const char* path, int flags, mode_t mode) override {
    start("open").flags = flags;
    if (hideProc && std::string_view(path).substr(0, 6) == "/proc/") {
      errno = ENOENT;
      return -1;
    }
    const int fd = ::open(path, flags, mode);
    struct stat info = {};
    if (fd >= 0 && (flags & O_PATH) == 0 && ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
      log.back().onPipe = true;
    }
    opened(fd);
    return fd;
  }
  int openat(int directory, const char* name, int flags, mode_t mode) override {
    Call& call = start("openat");
    call.flags = flags;
    const bool journal = std::string_view(name).ends_with("-journal");
    call.on = journal ? "journal" : "file";
    if ((flags & O_CREAT) != 0 && failsNow()) return -1;
    const int fd = ::openat(directory, name, flags, mode);
    if (fd >= 0) m_on[fd] = call.on;
    return fd;
  }
  int fstat(int fd, struct stat* info) override {
    start("fstat");
    return ::fstat(fd, info);
  }
  ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override {
    start("pread", fd);
    return ::pread(fd, buffer, count, offset);
  }
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    Call& call = start("pwrite", fd);
    call.offset = offset;
    call.length = static_cast<off_t>(count);
    call.bytes.assign(static_cast<const char*>(buffer), count);
    if (failsNow()) return -1;
    return ::pwrite(fd, buffer, count, offset);
  }
  int fallocate(int fd, int mode, off_t offset, off_t length) override {
    Call& call = start("fallocate", fd);
    call.flags = mode;
    call.offset = offset;
    call.length = length;
    if (failsNow()) return -1;
    return ::fallocate(fd, mode, offset, length);
  }
  int ftruncate(int fd, off_t length) override {
    start("ftruncate", fd).length = length;
    if (failsNow()) return -1;
    return ::ftruncate(fd, length);
  }
  int fdatasync(int fd) override {
    start("fdatasync", fd);
    if (failsNow()) return -1;
    return ::fdatasync(fd);
  }
  int fsync(int fd) override {
    start("fsync", fd);
    if (failsNow()) return -1;
    return ::fsync(fd);
  }
  int unlinkat(int directory, const char* name, int flags) override {
    start("unlinkat").on = std::string_view(name).ends_with("-journal") ? "journal" : "file";
    if (failsNow()) return -1;
    return ::unlinkat(directory, name, flags);
  }
  int flock(int fd, int operation) override {
    start("flock", fd).flags = operation;
    return ::flock(fd, operation);
  }
  int close(int fd) override {
    start("close", fd);
    m_on.erase(fd);
    return ::close(fd);
  }

  std::vector<Call> named(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& call : log) {
      if (call.name == name) out.push_back(call);
    }
    return out;
  }
  std::size_t changes() const { return m_changes; }

 private:
  Call& start(const std::string& name, int fd = -1) {
    if (before) before(log.size(), name);
    Call call;
    call.name = name;
    if (const auto it = m_on.find(fd); it != m_on.end()) call.on = it->second;
    log.push_back(call);
    return log.back();
  }
  void opened(int fd) {
    struct stat info = {};
    if (fd >= 0 && ::fstat(fd, &info) == 0) m_on[fd] = S_ISDIR(info.st_mode) ? "folder" : "file";
  }
  bool failsNow() {
    const std::size_t number = m_changes++;
    const bool fails = failChange && (failOn ? number >= *failChange : number == *failChange);
    if (fails) errno = failError;
    return fails;
  }

  std::map<int, std::string> m_on;  // what each descriptor is open on
  std::size_t m_changes = 0;
};

struct SizeCase {
  const char* name;
  std::size_t size;  // of the file before the save; SIZE_MAX: no file
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr std::size_t kNoFile = SIZE_MAX;

const SizeCase kSizes[] = {
    {"NoFile", kNoFile}, {"Empty", 0},        {"OneByte", 1},      {"Bytes129", 129},         {"Bytes1000", 1000},
    {"Bytes1409", 1409}, {"Bytes1410", 1410}, {"Bytes1536", 1536}, {"OneMebibyte", 1u << 20},
};

std::string nameOf(const ::testing::TestParamInfo<SizeCase>& info) {
  return info.param.name;
}

class SaveWrites : public ::testing::TestWithParam<SizeCase> {
 protected:
  SaveWrites() : m_dir(scratchDirectory()), m_file(m_dir / "murkfall.nfo") {
    if (GetParam().size != kNoFile) writeFile(m_file, noise(GetParam().size, 15));
    m_before = fs::exists(m_file) ? readBytes(m_file) : std::string();
  }

  std::optional<std::string> save(WatchedCalls& calls) { return SettingsFile(m_file.string(), calls).save(kSaved); }
  fs::path journal() const { return m_dir / "murkfall.nfo-journal"; }
  // The file as the test began, or none again.
  void putTheFileBack() const {
    if (GetParam().size == kNoFile) {
      fs::remove(m_file);
    } else {
      writeFile(m_file, m_before);
    }
  }

  fs::path m_dir;
  fs::path m_file;
  std::string m_before;
};

// Every byte a save writes is one of a switch's two, or a zero past the
// end the file had: the twelve switches go one record at a time, in record
// order, each in a write of its own two bytes.
TEST_P(SaveWrites, OnlyTheTwelveSwitchesAndZerosPastTheOldEnd) {
  WatchedCalls calls;
  ASSERT_EQ(save(calls), std::nullopt);

  std::vector<off_t> switchWrites;
  for (const WatchedCalls::Call& call : calls.named("pwrite")) {
    if (call.on == "journal") continue;
    EXPECT_EQ(call.on, "file");
    const auto from = static_cast<std::size_t>(call.offset);
    bool touchesSwitch = false;
    std::optional<std::size_t> stray;  // the first byte it had no business writing
    for (std::size_t i = 0; i < call.bytes.size(); ++i) {
      const std::size_t at = from + i;
      touchesSwitch = touchesSwitch || isOwned(at);
      if (!stray && !isOwned(at) && !(at >= m_before.size() && call.bytes[i] == '\0')) stray = at;
    }
    EXPECT_EQ(stray, std::nullopt) << "a write of " << call.bytes.size() << " bytes at " << call.offset;
    if (touchesSwitch) {
      EXPECT_EQ(call.bytes.size(), 2u) << "the write at " << call.offset;
      switchWrites.push_back(call.offset);
    }
  }
  EXPECT_EQ(switchWrites, (std::vector<off_t>{0, 128, 256, 384, 512, 640, 768, 896, 1024, 1152, 1280, 1408}));
  for (const WatchedCalls::Call& call : calls.named("ftruncate")) {
    EXPECT_GE(static_cast<std::size_t>(call.length), m_before.size()) << "a successful save shortened the file";
  }

  const std::string after = readBytes(m_file);
  EXPECT_EQ(after.size(), std::max(m_before.size(), kOwnedEnd));
  EXPECT_TRUE(keepsOtherBytes(m_before, after));
  EXPECT_TRUE(holdsSwitches(after, kSaved));
  EXPECT_FALSE(fs::exists(journal())) << "the journal outlived the save";
}

// The order of a save's writes and syncs, each on what it acts on: the
// journal made and synced and its name synced before the file is touched;
// the file synced before the journal goes; the folder synced after that.
// A short file is lengthened first, its blocks reserved before its end moves.
TEST_P(SaveWrites, JournalThenFileThenTheJournalGoneEachSyncedInTurn) {
  WatchedCalls calls;
  ASSERT_EQ(save(calls), std::nullopt);
  std::vector<std::string> steps;
  for (const WatchedCalls::Call& call : calls.log) {
    const bool creates = call.name == "openat" && (call.flags & O_CREAT) != 0;
    if (creates || call.name == "pwrite" || call.name == "fallocate" || call.name == "ftruncate" ||
        call.name == "fdatasync" || call.name == "fsync" || call.name == "unlinkat") {
      std::string step = (creates ? std::string("create") : call.name) + " " + call.on;
      if (steps.empty() || steps.back().rfind(step, 0) != 0) {
        steps.push_back(step);
      } else if (steps.back() == step) {
        steps.back() += " x2";
      } else {
        steps.back() = step + " x" + std::to_string(std::stoi(steps.back().substr(step.size() + 2)) + 1);
      }
    }
  }
  std::vector<std::string> expected{"create journal", "pwrite journal", "fdatasync journal", "fsync folder"};
  if (m_before.size() < kOwnedEnd) expected.push_back("fallocate file x2");  // reserved, then the end moved
  for (const char* step : {"pwrite file x12", "fdatasync file", "unlinkat journal", "fsync folder"})
    expected.push_back(step);
  EXPECT_EQ(steps, expected);
}

// From its lock to its end no other save or load may come between: the
// file is locked whenever the save writes or syncs, and free once it ends.
TEST_P(SaveWrites, TheFileIsLockedWhileTheSaveChangesAnything) {
  WatchedCalls calls;
  int probed = 0;
  const auto lockedByAnother = [&] {
    const int other = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(other, 0);
    const bool locked = ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(other);
    return locked;
  };
  calls.before = [&](std::size_t, const std::string& name) {
    if (name == "pwrite" || name == "fdatasync" || name == "fsync" || name == "unlinkat" || name == "fallocate") {
      ++probed;
      EXPECT_TRUE(lockedByAnother()) << "the file was not locked at a " << name;
    }
  };
  ASSERT_EQ(save(calls), std::nullopt);
  EXPECT_GE(probed, 16);
  EXPECT_FALSE(lockedByAnother()) << "the lock outlived the save";
}

// A lock some other program holds and never lets go of does not freeze
// the game: the save waits a moment, then goes ahead unlocked.
TEST_P(SaveWrites, ALockThatIsNeverLetGoDoesNotHoldTheSaveForever) {
  if (GetParam().size == kNoFile) GTEST_SKIP() << "no file to hold a lock on before the save";
  const int holder = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  WatchedCalls calls;
  EXPECT_EQ(save(calls), std::nullopt);
  ::close(holder);
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_TRUE(holdsSwitches(readBytes(m_file), kSaved));
}

// Each call that may change the file fails in turn: the file keeps its
// length and every byte, and the player is told it was left as it was.
TEST_P(SaveWrites, AFailureAtAnyStepLeavesTheFileAsItWas) {
  WatchedCalls dryRun;
  ASSERT_EQ(save(dryRun), std::nullopt);
  const std::size_t steps = dryRun.changes();

  for (const int error : {ENOSPC, EIO}) {
    for (std::size_t failing = 0; failing < steps; ++failing) {
      SCOPED_TRACE("change " + std::to_string(failing) + " fails with " + std::to_string(error));
      putTheFileBack();
      WatchedCalls calls;
      calls.failChange = failing;
      calls.failError = error;
      const auto told = save(calls);
      ASSERT_NE(told, std::nullopt);
      EXPECT_NE(told->find("the file was left as it was"), std::string::npos) << *told;
      EXPECT_EQ(fs::file_size(m_file), m_before.size());
      EXPECT_TRUE(readBytes(m_file) == m_before) << "the file's bytes changed";
      EXPECT_FALSE(fs::exists(journal())) << "a journal was left behind";
    }
  }
}

// From some call on, every call that changes or syncs fails (a disk gone
// read-only, or gone): the save cannot put the old bytes back either. Its
// journal does, at the next load, which reads the switches from before.
// Only when the disk fails at the very end, the journal already removed,
// may the file keep the new switches, and the player is told so.
TEST_P(SaveWrites, AFailureThatLastsIsMendedByTheNextLoad) {
  WatchedCalls dryRun;
  ASSERT_EQ(save(dryRun), std::nullopt);
  const std::size_t steps = dryRun.changes();
  const Values old = [&] {
    Values v{};
    for (int r = 1; r <= kSwitchCount; ++r) v[static_cast<std::size_t>(r - 1)] = recordIn(m_before, r).value_or(0);
    return v;
  }();

  for (std::size_t failing = 0; failing < steps; ++failing) {
    SCOPED_TRACE("every change from " + std::to_string(failing) + " on fails");
    putTheFileBack();
    WatchedCalls calls;
    calls.failChange = failing;
    calls.failOn = true;
    calls.failError = EIO;
    const auto told = save(calls);
    ASSERT_NE(told, std::nullopt);
    const bool journalLeft = fs::exists(journal());
    const bool either = told->find("the file may hold either them or the switches it had") != std::string::npos;
    EXPECT_EQ(either, failing + 1 == steps) << *told;

    StoredSwitches loaded;
    ASSERT_EQ(SettingsFile(m_file.string()).load(loaded), std::nullopt);
    EXPECT_EQ(loaded.notice.has_value(), journalLeft) << "the player is told of the save cut short";
    EXPECT_FALSE(fs::exists(journal())) << "the load left the journal";
    const std::string after = readBytes(m_file);
    if (either) {
      EXPECT_EQ(loaded.values, kSaved);
      EXPECT_TRUE(keepsOtherBytes(m_before, after));
      continue;
    }
    EXPECT_EQ(loaded.values, old);
    EXPECT_EQ(after.size(), m_before.size());
    EXPECT_TRUE(after == m_before) << "the file's bytes are not as before the save";
  }
}

// Another program writes every byte the game does not own before each of
// the save's system calls. Before its next round, and after the save, they
// hold what it wrote last, never an older copy the game read earlier.
class SaveBesideAnotherProgram : public SaveWrites {};

TEST_P(SaveBesideAnotherProgram, ItsWritesMeanwhileAreKept) {
  const int other = ::open(m_file.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  const std::size_t span = std::min(m_before.size(), kOwnedEnd + 200);
  char generation = 'A';
  std::vector<std::string> clobbered;
  const auto findLastRound = [&](const std::string& when) {
    std::string now(span, '\0');
    ASSERT_EQ(::pread(other, now.data(), span, 0), static_cast<ssize_t>(span));
    for (std::size_t at = 0; at < span; ++at) {
      if (!isOwned(at) && now[at] != generation) {
        clobbered.push_back("byte " + std::to_string(at) + " " + when);
        return;
      }
    }
  };
  WatchedCalls calls;
  calls.before = [&](std::size_t, const std::string& name) {
    if (generation != 'A') findLastRound("before " + name);
    ++generation;
    for (std::size_t at = 0; at < span; ++at) {
      if (!isOwned(at)) {
        ASSERT_EQ(::pwrite(other, &generation, 1, static_cast<off_t>(at)), 1);
      }
    }
  };
  ASSERT_EQ(save(calls), std::nullopt);
  ::close(other);
  EXPECT_EQ(clobbered, std::vector<std::string>{}) << "the save put back bytes it had read earlier";

  const std::string after = readBytes(m_file);
  std::string lastWritten = m_before;
  lastWritten.replace(0, span, span, generation);
  EXPECT_TRUE(keepsOtherBytes(lastWritten, after));
  EXPECT_TRUE(holdsSwitches(after, kSaved));
}

INSTANTIATE_TEST_SUITE_P(Files, SaveWrites, ::testing::ValuesIn(kSizes), nameOf);
// Every row but the first two (no file, an empty one): files with bytes for
// the other program to write.
INSTANTIATE_TEST_SUITE_P(Files, SaveBesideAnotherProgram, ::testing::ValuesIn(kSizes + 2, std::end(kSizes)), nameOf);

// --- A named pipe swapped in --------------------------------------------

enum class Operation : std::uint8_t { Load, Save, Inspect };

struct SwapCase {
  const char* name;
  Operation operation;
  bool withoutProc = false;
};

void PrintTo(const SwapCase& c, std::ostream* os) {
  *os << c.name;
}

class PipeSwappedIn : public ::testing::TestWithParam<SwapCase> {
 protected:
  PipeSwappedIn() : m_dir(scratchDirectory()) {}

  // Runs the operation on a regular file; the pipe takes the file's name
  // just before call number `swapAt` (never, past the last call).
  // Returns whether the file was turned away, and the player's message.
  struct Result {
    bool refused = false;
    std::string message;
  };
  Result run(WatchedCalls& calls, std::size_t swapAt) {
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    writeSwitches(file(), kStored);
    fs::create_hard_link(file(), kept());
    EXPECT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    calls.hideProc = GetParam().withoutProc;
    calls.before = [&](std::size_t index, const std::string&) {
      if (index == swapAt) fs::rename(m_dir / "pipe", file());
    };
    const SettingsFile settings(file().string(), calls);
    switch (GetParam().operation) {
      case Operation::Load: {
        StoredSwitches stored;
        const auto told = settings.load(stored);
        if (!told) {
          EXPECT_EQ(stored.values, kStored);
        }
        return {told.has_value(), told.value_or("")};
      }
      case Operation::Save: {
        const auto told = settings.save(kSaved);
        return {told.has_value(), told.value_or("")};
      }
      case Operation::Inspect: {
        const SettingsFile::Inspection seen = settings.inspect();
        EXPECT_TRUE(seen.exists);
        if (seen.readable) {
          EXPECT_EQ(seen.switches.values, kStored);
        }
        return {!seen.readable, ""};
      }
    }
    return {};
  }

  fs::path file() const { return m_dir / "murkfall.nfo"; }
  fs::path kept() const { return m_dir / "kept.nfo"; }

  static constexpr Values kStored{1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1};
  fs::path m_dir;
};

// Whenever the pipe arrives, either the regular file is used to the end,
// or the pipe is found and refused by name, and nothing blocks. No
// descriptor for reading or writing is ever opened on the pipe; without
// /proc the name has to be opened a second time, so there the pipe may be
// opened (non-blocking) before it is turned away.
TEST_P(PipeSwappedIn, ArrivingAtAnyMomentItIsNeverUsed) {
  WatchedCalls undisturbed;
  ASSERT_FALSE(run(undisturbed, SIZE_MAX).refused);
  const std::size_t calls = undisturbed.log.size();

  bool pipeOpenedByName = false;
  for (std::size_t swapAt = 0; swapAt <= calls; ++swapAt) {
    SCOPED_TRACE("the pipe arrives before call " + std::to_string(swapAt));
    WatchedCalls watched;
    const Result result = run(watched, swapAt);
    bool openedThePipe = false;
    for (const WatchedCalls::Call& call : watched.log) openedThePipe = openedThePipe || call.onPipe;
    if (GetParam().withoutProc) {
      EXPECT_TRUE(!openedThePipe || result.refused) << "a pipe opened by name was used";
      pipeOpenedByName = pipeOpenedByName || openedThePipe;
    } else {
      EXPECT_FALSE(openedThePipe) << "an open landed on the pipe";
    }
    if (result.refused && GetParam().operation != Operation::Inspect) {
      EXPECT_NE(result.message.find("it is a named pipe, not a file"), std::string::npos) << result.message;
    }
    EXPECT_EQ(fs::symlink_status(file()).type(), swapAt < calls ? fs::file_type::fifo : fs::file_type::regular);
    const bool saved = GetParam().operation == Operation::Save && !result.refused;
    EXPECT_TRUE(holdsSwitches(readBytes(kept()), saved ? kSaved : kStored));
  }
  EXPECT_TRUE(!GetParam().withoutProc || pipeOpenedByName) << "no swap reached the second open by name";
}

INSTANTIATE_TEST_SUITE_P(Operations, PipeSwappedIn,
                         ::testing::Values(SwapCase{"Load", Operation::Load}, SwapCase{"Save", Operation::Save},
                                           SwapCase{"Inspect", Operation::Inspect},
                                           SwapCase{"LoadWithoutProc", Operation::Load, true},
                                           SwapCase{"SaveWithoutProc", Operation::Save, true}),
                         [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace murkfall::testing
