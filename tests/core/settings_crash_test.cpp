// Every state a crash can leave the settings file in, counted. A real save
// (or a load that finds a save cut short) runs in a scratch folder through
// FileCalls, which records what each call did to the folder. From that
// record every state the folder may be left in by a crash at any moment is
// built, under a model of what reaches the disk before a power cut, and
// the game's own loader (the Options window opening) runs on each. Every
// state must load the switches wholly as they were before or wholly as
// saved, keep every byte the game does not own, leave no journal behind
// once loaded, and, from the moment the call has returned, hold what it
// reported. Beside the built states, the same scenarios in real processes
// killed with SIGKILL: before each of the call's system calls in turn, and
// at random moments of calls back to back.
//
// Each case prints one line of counts ("crash states: ...").
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "core/settings_bytes.h"
#include "core/test_support.h"
#include "game/file_calls.h"

namespace murkfall::testing {
namespace {

namespace fs = std::filesystem;

using Values = std::array<std::int16_t, kSwitchCount>;
using Folder = std::map<std::string, std::string>;  // the regular files in a folder, by name

constexpr const char* kFile = "murkfall.nfo";

constexpr Values kA{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
constexpr Values kB{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

// --- Recording a call's effects -----------------------------------------

// What one system call did to the folder, in terms of names and file
// objects (a file stays the same object under another name or none).
struct Effect {
  enum class Kind : std::uint8_t { Create, Remove, Write, Resize, Grow, Sync, SyncNames };
  explicit Effect(Kind k) : kind(k) {}
  Kind kind;
  int object = -1;           // Create, Write, Resize, Grow, Sync
  std::string name;          // Create, Remove
  std::uint64_t offset = 0;  // Write
  std::string bytes;         // Write
  std::uint64_t length = 0;  // Resize: the new length; Grow: at least this long
};

struct Recording {
  std::vector<std::string> initial;  // each object's bytes before the call (empty for one made by it)
  std::map<std::string, int> names;  // the folder's names before the call
  std::vector<Effect> effects;
};

Folder readFolder(const fs::path& dir) {
  Folder out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) out[entry.path().filename().string()] = readBytes(entry.path());
  }
  return out;
}

void writeFolder(const fs::path& dir, const Folder& folder) {
  for (const auto& [name, bytes] : folder) ASSERT_TRUE(writeFile(dir / name, bytes));
}

// The real calls, each effect on the folder written down as it happens.
class RecordingCalls final : public FileCalls {
 public:
  explicit RecordingCalls(const fs::path& dir) {
    struct stat info = {};
    EXPECT_EQ(::stat(dir.c_str(), &info), 0);
    m_folderInode = info.st_ino;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(::stat(entry.path().c_str(), &info), 0);
      m_byInode[info.st_ino] = static_cast<int>(record.initial.size());
      record.names[entry.path().filename().string()] = static_cast<int>(record.initial.size());
      record.initial.push_back(readBytes(entry.path()));
    }
  }

  Recording record;

  int open(const char* path, int flags, mode_t mode) override {
    struct stat info = {};
    const bool existed = ::lstat(path, &info) == 0;
    const int fd = ::open(path, flags, mode);
    opened(fd, (flags & O_CREAT) != 0 && !existed, fs::path(path).filename().string());
    return fd;
  }
  int openat(int directory, const char* name, int flags, mode_t mode) override {
    struct stat info = {};
    const bool existed = ::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
    const int fd = ::openat(directory, name, flags, mode);
    opened(fd, (flags & O_CREAT) != 0 && !existed, name);
    return fd;
  }
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    const ssize_t n = ::pwrite(fd, buffer, count, offset);
    if (n > 0 && m_objects.count(fd) != 0) {
      Effect e(Effect::Kind::Write);
      e.object = m_objects[fd];
      e.offset = static_cast<std::uint64_t>(offset);
      e.bytes.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(n));
      record.effects.push_back(e);
    }
    return n;
  }
  int fallocate(int fd, int mode, off_t offset, off_t length) override {
    const int result = ::fallocate(fd, mode, offset, length);
    if (result == 0 && (mode & FALLOC_FL_KEEP_SIZE) == 0 && m_objects.count(fd) != 0) {
      Effect e(Effect::Kind::Grow);
      e.object = m_objects[fd];
      e.length = static_cast<std::uint64_t>(offset + length);
      record.effects.push_back(e);
    }
    return result;
  }
  int ftruncate(int fd, off_t length) override {
    const int result = ::ftruncate(fd, length);
    if (result == 0 && m_objects.count(fd) != 0) {
      Effect e(Effect::Kind::Resize);
      e.object = m_objects[fd];
      e.length = static_cast<std::uint64_t>(length);
      record.effects.push_back(e);
    }
    return result;
  }
  int fdatasync(int fd) override { return synced(fd, ::fdatasync(fd)); }
  int fsync(int fd) override { return synced(fd, ::fsync(fd)); }
  int unlinkat(int directory, const char* name, int flags) override {
    const int result = ::unlinkat(directory, name, flags);
    if (result == 0) {
      Effect e(Effect::Kind::Remove);
      e.name = name;
      record.effects.push_back(e);
    }
    return result;
  }
  int close(int fd) override {
    m_objects.erase(fd);
    m_folders.erase(fd);
    return ::close(fd);
  }

 private:
  void opened(int fd, bool created, const std::string& name) {
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
      if (info.st_ino == m_folderInode) m_folders.insert(fd);
      return;
    }
    if (!S_ISREG(info.st_mode)) return;
    auto known = m_byInode.find(info.st_ino);
    if (known == m_byInode.end() || created) {
      const int object = static_cast<int>(record.initial.size());
      record.initial.emplace_back();
      m_byInode[info.st_ino] = object;
      Effect e(Effect::Kind::Create);
      e.object = object;
      e.name = name;
      record.effects.push_back(e);
      known = m_byInode.find(info.st_ino);
    }
    m_objects[fd] = known->second;
  }
  int synced(int fd, int result) {
    if (result != 0) return result;
    if (m_objects.count(fd) != 0) {
      Effect e(Effect::Kind::Sync);
      e.object = m_objects[fd];
      record.effects.push_back(e);
    } else if (m_folders.count(fd) != 0) {
      record.effects.emplace_back(Effect::Kind::SyncNames);
    }
    return result;
  }

  ino_t m_folderInode = 0;
  std::map<ino_t, int> m_byInode;
  std::map<int, int> m_objects;  // descriptor to object
  std::set<int> m_folders;       // descriptors of the folder itself
};

// --- What reaches the disk ------------------------------------------------

struct Model {
  const char* name;
  enum class Kind : std::uint8_t { Built, KillEachCall, KillRandom } kind;
  // Built models: every effect up to the crash in the order made, or the
  // choices below.
  bool inOrder = false;
  // The unit in which data reaches the disk whole: a page or a sector.
  std::uint64_t unit = 0;
  // Whether a write that lengthens a file does so only together with its
  // data (delayed allocation, data=ordered), rather than on its own.
  bool growsWithData = false;
};

// Names and lengths are journalled in the order made: a crash keeps a
// prefix of them, at least up to the last that a sync made durable (a
// file's sync its length, a folder's sync its names). Data reaches the disk
// in units, each unit as it was at any moment since its file was last
// synced, independently of the others.
const Model kModels[] = {
    {"in order", Model::Kind::Built, true},
    {"ext4 ordered", Model::Kind::Built, false, 4096, true},
    {"writeback", Model::Kind::Built, false, 512, false},
    {"SIGKILL at each call", Model::Kind::KillEachCall},
    {"SIGKILL at random", Model::Kind::KillRandom},
};

void PrintTo(const Model& m, std::ostream* os) {
  *os << m.name;
}

// Every folder a crash after the first `crash` effects may leave.
class CrashStates {
 public:
  CrashStates(const Recording& record, const Model& model, std::size_t crash)
      : m_record(record), m_model(model), m_crash(crash) {
    std::vector<std::uint64_t> size;
    for (const std::string& bytes : record.initial) size.push_back(bytes.size());
    std::map<int, std::size_t> lastSync;  // object to the index of its last sync before the crash
    std::size_t lastNameSync = 0;         // one past the folder's last sync
    for (std::size_t i = 0; i < crash; ++i) {
      const Effect& e = record.effects[i];
      if (e.kind == Effect::Kind::Sync) lastSync[e.object] = i + 1;
      if (e.kind == Effect::Kind::SyncNames) lastNameSync = i + 1;
    }
    const auto syncedBefore = [&](int object, std::size_t i) {
      const auto it = lastSync.find(object);
      return it != lastSync.end() && i < it->second;
    };
    m_grows.assign(crash, false);
    std::size_t forcedPrefix = 0;
    for (std::size_t i = 0; i < crash; ++i) {
      const Effect& e = record.effects[i];
      bool meta = false;
      bool forced = false;
      switch (e.kind) {
        case Effect::Kind::Create:
          size[static_cast<std::size_t>(e.object)] = 0;
          meta = true;
          forced = i < lastNameSync;
          break;
        case Effect::Kind::Remove:
          meta = true;
          forced = i < lastNameSync;
          break;
        case Effect::Kind::Resize:
        case Effect::Kind::Grow: {
          std::uint64_t& s = size[static_cast<std::size_t>(e.object)];
          s = e.kind == Effect::Kind::Resize ? e.length : std::max(s, e.length);
          meta = true;
          forced = syncedBefore(e.object, i);
          break;
        }
        case Effect::Kind::Write: {
          std::uint64_t& s = size[static_cast<std::size_t>(e.object)];
          const std::uint64_t end = e.offset + e.bytes.size();
          m_grows[i] = end > s;
          s = std::max(s, end);
          meta = m_grows[i] && !model.growsWithData;
          forced = syncedBefore(e.object, i);
          if (!model.inOrder) {
            for (std::uint64_t u = e.offset / model.unit; u <= (end - 1) / model.unit; ++u) {
              Unit& unit = m_units[{e.object, u}];
              unit.writes.push_back(i);
              if (forced) unit.forced = unit.writes.size();
            }
          }
          break;
        }
        case Effect::Kind::Sync:
        case Effect::Kind::SyncNames:
          break;
      }
      if (meta) {
        m_meta.push_back(i);
        if (forced) forcedPrefix = m_meta.size();
      }
    }
    m_forcedPrefix = model.inOrder ? m_meta.size() : forcedPrefix;
  }

  // Calls `each` with every state, once for each choice (the same state may
  // come from several choices).
  template <typename Each>
  void forEach(Each&& each) {
    std::vector<Unit*> units;
    for (auto& [key, unit] : m_units) {
      unit.chosen = unit.forced;
      units.push_back(&unit);
    }
    for (std::size_t prefix = m_forcedPrefix; prefix <= m_meta.size(); ++prefix) {
      for (Unit* u : units) u->chosen = u->forced;
      for (;;) {
        each(build(prefix));
        // The next choice of units, as an odometer counts.
        std::size_t k = 0;
        for (; k < units.size(); ++k) {
          if (units[k]->chosen < units[k]->writes.size()) {
            ++units[k]->chosen;
            break;
          }
          units[k]->chosen = units[k]->forced;
        }
        if (k == units.size()) break;
      }
    }
  }

 private:
  struct Unit {
    std::vector<std::size_t> writes;  // the indices of the writes into it, in order
    std::size_t forced = 0;           // how many of them a sync made durable
    std::size_t chosen = 0;           // how many of them reach the disk in this state
  };

  bool reaches(std::size_t i, std::size_t u, int object) const {
    if (m_model.inOrder) return true;
    const Unit& unit = m_units.at({object, u});
    const auto at = std::find(unit.writes.begin(), unit.writes.end(), i) - unit.writes.begin();
    return static_cast<std::size_t>(at) < unit.chosen;
  }

  Folder build(std::size_t prefix) const {
    const std::set<std::size_t> meta(m_meta.begin(), m_meta.begin() + static_cast<std::ptrdiff_t>(prefix));
    std::vector<std::string> data = m_record.initial;
    std::vector<std::uint64_t> size;
    for (const std::string& bytes : data) size.push_back(bytes.size());
    std::map<std::string, int> names = m_record.names;
    for (std::size_t i = 0; i < m_crash; ++i) {
      const Effect& e = m_record.effects[i];
      const auto o = static_cast<std::size_t>(e.object);
      switch (e.kind) {
        case Effect::Kind::Create:
          if (meta.count(i) != 0) names[e.name] = e.object;
          break;
        case Effect::Kind::Remove:
          if (meta.count(i) != 0) names.erase(e.name);
          break;
        case Effect::Kind::Resize:
          if (meta.count(i) != 0) {
            size[o] = e.length;
            if (data[o].size() > e.length) data[o].resize(e.length);
          }
          break;
        case Effect::Kind::Grow:
          if (meta.count(i) != 0) size[o] = std::max(size[o], e.length);
          break;
        case Effect::Kind::Write: {
          const std::uint64_t end = e.offset + e.bytes.size();
          bool whole = true;
          for (std::uint64_t at = e.offset; at < end;) {
            const std::uint64_t u = m_model.inOrder ? 0 : at / m_model.unit;
            const std::uint64_t stop = m_model.inOrder ? end : std::min(end, (u + 1) * m_model.unit);
            if (reaches(i, u, e.object)) {
              if (data[o].size() < stop) data[o].resize(stop, '\0');
              data[o].replace(at, stop - at, e.bytes, at - e.offset, stop - at);
            } else {
              whole = false;
            }
            at = stop;
          }
          if (m_grows[i] && (m_model.growsWithData ? whole : meta.count(i) != 0)) size[o] = std::max(size[o], end);
          break;
        }
        case Effect::Kind::Sync:
        case Effect::Kind::SyncNames:
          break;
      }
    }
    Folder out;
    for (const auto& [name, object] : names) {
      std::string bytes = data[static_cast<std::size_t>(object)];
      bytes.resize(size[static_cast<std::size_t>(object)], '\0');
      out[name] = bytes;
    }
    return out;
  }

  const Recording& m_record;
  const Model& m_model;
  std::size_t m_crash;
  std::vector<bool> m_grows;        // by effect: a write that lengthens its file
  std::vector<std::size_t> m_meta;  // the effects on names and lengths, in order
  std::size_t m_forcedPrefix = 0;
  std::map<std::pair<int, std::uint64_t>, Unit> m_units;
};

// --- The scenarios ----------------------------------------------------------

struct Scenario {
  const char* name;
  Folder (*initial)();
  bool save;      // a save of kB; otherwise a load
  Values before;  // what the folder loads as before the call
  Values after;   // what it loads as once the call has returned
};

Values firstSix(const Values& v) {
  Values out{};
  std::copy(v.begin(), v.begin() + 6, out.begin());
  return out;
}

std::string withSwitches(std::string bytes, const Values& values) {
  for (std::size_t r = 0; r < values.size(); ++r) {
    const std::size_t at = r * 128;
    if (at + 2 > bytes.size()) break;
    const auto v = static_cast<std::uint16_t>(values[r]);
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
  }
  return bytes;
}

Folder fullFile() {
  return {{kFile, withSwitches(noise(1536, 5), kA)}};
}
Folder noFile() {
  return {};
}
Folder shortFile() {
  return {{kFile, withSwitches(noise(700, 6), kA)}};
}

// Runs a save of kB, or a load, on `folder` in a scratch folder: what it
// did there.
Recording record(const Folder& folder, bool save) {
  const fs::path dir = scratchDirectory();
  writeFolder(dir, folder);
  RecordingCalls calls(dir);
  const SettingsFile file((dir / kFile).string(), calls);
  StoredSwitches ignored;
  EXPECT_EQ(save ? file.save(kB) : file.load(ignored), std::nullopt);
  return std::move(calls.record);
}

// The full file's save cut short by a crash in order before its seventh
// switch: the state a killed save leaves for the next start to find.
Folder interruptedSave() {
  static const Folder cut = [] {
    const Recording saved = record(fullFile(), true);
    std::size_t switchWrites = 0;
    const int object = saved.names.at(kFile);
    for (std::size_t i = 0; i < saved.effects.size(); ++i) {
      const Effect& e = saved.effects[i];
      if (e.kind != Effect::Kind::Write || e.object != object || e.bytes.size() != 2) continue;
      if (++switchWrites < 7) continue;
      Folder out;
      CrashStates(saved, kModels[0], i).forEach([&](const Folder& f) { out = f; });
      return out;
    }
    ADD_FAILURE() << "the save wrote fewer than seven switches";
    return Folder{};
  }();
  return cut;
}

const Scenario kScenarios[] = {
    {"save over a full file", fullFile, true, kA, kB},
    {"first save, no file", noFile, true, Values{}, kB},
    {"save lengthening a 700-byte file", shortFile, true, firstSix(kA), kB},
    {"load after a save cut short", interruptedSave, false, kA, kA},
    {"save after a save cut short", interruptedSave, true, kA, kB},
};

void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

// --- The verdict on one state -------------------------------------------

struct Tally {
  int states = 0;
  int old = 0;
  int saved = 0;
  int mixed = 0;
  int unloadable = 0;     // the loader reported a failure
  int othersChanged = 0;  // a byte the game does not own differs after the load
  int unsettled = 0;      // a journal left behind, or a second load that differs
  int told = 0;           // the player was told of a save cut short
  int afterReturn = 0;    // states once the call had returned
  int afterReturnWrong = 0;
};

// Loads the state as the game does (the Options window opening) and counts
// what came of it.
void judge(const Scenario& scenario, const Folder& state, bool afterReturn, Tally& tally) {
  const fs::path dir = scratchDirectory();
  writeFolder(dir, state);
  const std::string file = (dir / kFile).string();
  ScriptedPicks picks;
  Game game(picks, SettingsFile(file));
  const Outcome opened = game.mnuOptions_Click();
  const Values loaded = game.optionsWindow().boxes;
  ++tally.states;
  bool failed = false;
  for (const std::string& m : opened.messages) {
    if (m.find("could not be") != std::string::npos) failed = true;
    if (m.find("cut short") != std::string::npos) ++tally.told;
  }
  const bool right = !failed && (loaded == scenario.before || loaded == scenario.after);
  if (failed) {
    ++tally.unloadable;
  } else if (loaded == scenario.before) {
    ++tally.old;
  } else if (loaded == scenario.after) {
    ++tally.saved;
  } else {
    ++tally.mixed;
  }
  if (afterReturn) {
    ++tally.afterReturn;
    if (failed || loaded != scenario.after) ++tally.afterReturnWrong;
  }
  const Folder initial = scenario.initial();
  const auto was = initial.find(kFile);
  if (!keepsOtherBytes(was == initial.end() ? std::string() : was->second, readBytes(file))) ++tally.othersChanged;

  // Loaded once, the folder is settled: nothing is left beside the file,
  // and the next load reads the same switches and has nothing to tell.
  Game again(picks, SettingsFile(file));
  const Outcome reopened = again.mnuOptions_Click();
  if (right && (!reopened.messages.empty() || again.optionsWindow().boxes != loaded || readFolder(dir).size() != 1))
    ++tally.unsettled;
}

// --- Real processes killed ------------------------------------------------

// The real calls, but the process kills itself before call number `at`.
class KillingCalls final : public FileCalls {
 public:
  explicit KillingCalls(std::size_t at) : m_at(at) {}
  std::size_t calls = 0;

  int open(const char* p, int f, mode_t m) override {
    step();
    return FileCalls::open(p, f, m);
  }
  int openat(int d, const char* n, int f, mode_t m) override {
    step();
    return FileCalls::openat(d, n, f, m);
  }
  int fstat(int fd, struct stat* s) override {
    step();
    return FileCalls::fstat(fd, s);
  }
  ssize_t pread(int fd, void* b, std::size_t c, off_t o) override {
    step();
    return FileCalls::pread(fd, b, c, o);
  }
  ssize_t pwrite(int fd, const void* b, std::size_t c, off_t o) override {
    step();
    return FileCalls::pwrite(fd, b, c, o);
  }
  int fallocate(int fd, int m, off_t o, off_t l) override {
    step();
    return FileCalls::fallocate(fd, m, o, l);
  }
  int ftruncate(int fd, off_t l) override {
    step();
    return FileCalls::ftruncate(fd, l);
  }
  int fdatasync(int fd) override {
    step();
    return FileCalls::fdatasync(fd);
  }
  int fsync(int fd) override {
    step();
    return FileCalls::fsync(fd);
  }
  int unlinkat(int d, const char* n, int f) override {
    step();
    return FileCalls::unlinkat(d, n, f);
  }
  int flock(int fd, int op) override {
    step();
    return FileCalls::flock(fd, op);
  }
  int close(int fd) override {
    step();
    return FileCalls::close(fd);
  }

 private:
  void step() {
    if (calls++ == m_at) ::kill(::getpid(), SIGKILL);
  }
  std::size_t m_at;
};

// The scenario's call, in this process; `flip` saves the values before
// rather than kB.
void perform(const Scenario& scenario, const std::string& file, FileCalls& calls, bool flip = false) {
  const SettingsFile settings(file, calls);
  if (scenario.save) {
    settings.save(flip ? scenario.before : kB);
  } else {
    StoredSwitches ignored;
    settings.load(ignored);
  }
}

// Forks a child that runs `body` and is killed in it, or ends; waits.
template <typename Body, typename Parent>
void inChild(Body&& body, Parent&& whileItRuns) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(3);
    body();
    ::_exit(0);
  }
  ::close(ready[1]);
  char go = 0;
  EXPECT_EQ(::read(ready[0], &go, 1), 1);
  ::close(ready[0]);
  whileItRuns(child);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
      << "status " << status;
}

// --- The table ----------------------------------------------------------------

class CrashStatesTest : public ::testing::TestWithParam<std::tuple<Model, Scenario>> {};

TEST_P(CrashStatesTest, EveryStateLoadsWhollyAsBeforeOrWhollyAsSaved) {
  const auto& [model, scenario] = GetParam();
  Tally tally;
  int runs = 0;
  if (model.kind == Model::Kind::Built) {
    const Recording recorded = record(scenario.initial(), scenario.save);
    std::set<Folder> seen;
    std::set<Folder> final;
    for (std::size_t crash = 0; crash <= recorded.effects.size(); ++crash) {
      CrashStates(recorded, model, crash).forEach([&](const Folder& f) {
        ++runs;
        if (crash == recorded.effects.size()) final.insert(f);
        seen.insert(f);
      });
    }
    for (const Folder& f : seen) judge(scenario, f, final.count(f) != 0, tally);
  } else if (model.kind == Model::Kind::KillEachCall) {
    const fs::path counting = scratchDirectory();
    writeFolder(counting, scenario.initial());
    KillingCalls counter(SIZE_MAX);
    perform(scenario, (counting / kFile).string(), counter);
    for (std::size_t at = 0; at <= counter.calls; ++at) {
      const fs::path dir = scratchDirectory();
      writeFolder(dir, scenario.initial());
      inChild(
          [&] {
            KillingCalls calls(at);
            perform(scenario, (dir / kFile).string(), calls);
          },
          [](pid_t) {});
      ++runs;
      judge(scenario, readFolder(dir), at == counter.calls, tally);
    }
  } else {
    // How long the first call from the scenario's folder takes here, so
    // that the kills fall across it and a few after it.
    std::vector<double> took;
    for (int i = 0; i < 21; ++i) {
      const fs::path timing = scratchDirectory();
      writeFolder(timing, scenario.initial());
      const auto start = std::chrono::steady_clock::now();
      perform(scenario, (timing / kFile).string(), systemFileCalls());
      took.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(took.begin(), took.end());
    const double span = 3 * took[took.size() / 2];
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
      const fs::path dir = scratchDirectory();
      writeFolder(dir, scenario.initial());
      const auto delay =
          std::chrono::duration<double, std::micro>(std::uniform_real_distribution<double>(0, span)(random));
      inChild(
          [&] {
            for (bool flip = false;; flip = !flip) perform(scenario, (dir / kFile).string(), systemFileCalls(), flip);
          },
          [&](pid_t child) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
          });
      ++runs;
      judge(scenario, readFolder(dir), false, tally);
    }
  }
  std::printf(
      "crash states: %-34s %-20s %5d runs, %4d states: %4d old, %4d saved, %4d mixed, %d unloadable, %d with "
      "others' bytes changed, %d unsettled, %d told; after the call returned %d, %d not as it reported\n",
      scenario.name, model.name, runs, tally.states, tally.old, tally.saved, tally.mixed, tally.unloadable,
      tally.othersChanged, tally.unsettled, tally.told, tally.afterReturn, tally.afterReturnWrong);
  EXPECT_EQ(tally.mixed, 0);
  EXPECT_EQ(tally.unloadable, 0);
  EXPECT_EQ(tally.othersChanged, 0);
  EXPECT_EQ(tally.unsettled, 0);
  EXPECT_EQ(tally.afterReturnWrong, 0);
  EXPECT_GT(tally.old + tally.saved, 0);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Model, Scenario>>& info) {
  std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Models, CrashStatesTest,
                         ::testing::Combine(::testing::ValuesIn(kModels), ::testing::ValuesIn(kScenarios)), caseName);

}  // namespace
}  // namespace murkfall::testing
