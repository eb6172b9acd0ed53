// The settings file on disk. The file lies in a directory the player (or
// anybody) may have put anything into, so every way in is checked on the
// object itself. The name is first opened as a path only (O_PATH), which
// reads nothing and starts no pipe or device; only once that very object is
// known to be a regular file is it opened for reading or writing, through
// its descriptor rather than its name, so a pipe or a device put in the
// file's place meanwhile is never opened. Nothing blocks, a link is never
// followed to create a file elsewhere, and a save writes nothing but the
// switches' own bytes (and zeros to lengthen a short file).
//
// A save is one unit, and on the disk when it returns. Its calls, in order:
//   1. the file opened (created empty when absent) and locked (flock), so
//      that another game's save or load waits (a second at most);
//   2. its folder opened; a journal found there from a save cut short is
//      undone first (as a load does, below);
//   3. the journal written beside the file, fdatasync'd, closed, and the
//      folder fsync'd: from here a crash leaves the old switches to be put
//      back;
//   4. the file lengthened if short, the twelve switches written in place,
//      the file fdatasync'd;
//   5. the journal removed and the folder fsync'd: from here the file holds
//      the new switches for good. Only then does the save report success.
// A failure at 3 removes the journal; a failure at 4 or 5 puts the old
// bytes back, syncs, and removes the journal (or leaves it, when putting
// back fails, for the next load). Every load looks for a journal first:
// a complete one has its bytes put back (fdatasync), then goes (unlink,
// folder fsync); one cut short while being written just goes. Either way
// the player is told the last change of the switches was cut short.
#include "game/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace murkfall {

namespace {

// The bytes that hold switches: up to and including record 12's two bytes.
constexpr std::size_t kOwnedSpan = (kSwitchCount - 1) * kRecordLength + 2;

std::size_t switchOffset(int index) {
  return static_cast<std::size_t>(index) * kRecordLength;
}

class Fd {
 public:
  Fd(FileCalls& calls, int fd) : m_calls(calls), m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) m_calls.close(m_fd);
  }
  int get() const { return m_fd; }

 private:
  FileCalls& m_calls;
  int m_fd;
};

// Why the file could not be used, in words for the player.
struct Trouble {
  std::string what;  // "read", "written", "created"
  std::string why;
  int error = 0;  // the system's, when it gave one
};

Trouble fromErrno(std::string what, int error) {
  return {std::move(what), std::strerror(error), error};
}

std::string loadMessage(const std::string& path, const Trouble& t) {
  return "The settings file \"" + path + "\" could not be " + t.what + " (" + t.why +
         "). The game goes on with the switches it had.";
}

// What a failed save left in the file.
enum class Left : std::uint8_t {
  AsItWas,
  // The old bytes could not be put back, but the journal beside the file
  // will, at the next load.
  ForTheNextLoad,
  // The journal had gone when the disk failed: the file holds the new
  // switches, and, should the disk have kept the journal, will hold the old.
  EitherWhole,
};

std::string saveMessage(const std::string& path, const Trouble& t, Left left = Left::AsItWas) {
  const char* ending = left == Left::AsItWas ? "the file was left as it was."
                       : left == Left::ForTheNextLoad
                           ? "the file is set back as it was the next time the game reads it."
                           : "the file may hold either them or the switches it had.";
  return "The settings file \"" + path + "\" could not be " + t.what + " (" + t.why +
         "). The switches apply to this run only; " + ending;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISLNK(mode)) return "it is a link to a file that does not exist";
  return "it is not a regular file";
}

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY;

// What the file is opened for: loading reads a file it may not write,
// saving needs both, inspecting only reads and never creates.
enum class Purpose : std::uint8_t { Load, Save, Inspect };

bool isDenial(int error) {
  return error == EACCES || error == EROFS || error == EPERM;
}

// Whether what stands at the name itself, not followed, is a link.
bool isLink(FileCalls& calls, const std::string& path) {
  const Fd object(calls, calls.open(path.c_str(), O_PATH | O_NOFOLLOW | kOpenFlags, 0));
  struct stat info = {};
  return object.get() >= 0 && calls.fstat(object.get(), &info) == 0 && S_ISLNK(info.st_mode);
}

int openFor(FileCalls& calls, const char* path, Purpose purpose, int extraFlags) {
  int fd = purpose == Purpose::Inspect ? -1 : calls.open(path, O_RDWR | kOpenFlags | extraFlags, 0);
  if (purpose == Purpose::Inspect || (fd < 0 && purpose == Purpose::Load && isDenial(errno))) {
    fd = calls.open(path, O_RDONLY | kOpenFlags | extraFlags, 0);
  }
  return fd;
}

// Opens for reading (and writing) the regular file that `object`, a path
// descriptor, stands for. Through /proc the descriptor's own object is
// opened, whatever the name holds by now. Without /proc the name is opened
// again, non-blocking, and the descriptor turned away unless it is the
// same file.
int reopen(FileCalls& calls, const std::string& path, int object, Purpose purpose, Trouble& trouble) {
  struct stat info = {};
  if (calls.fstat(object, &info) != 0) {
    trouble = fromErrno("opened", errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    trouble = {"opened", kindOf(info.st_mode)};
    return -1;
  }
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", object);
  int fd = openFor(calls, self, purpose, 0);
  if (fd >= 0 || errno != ENOENT) {
    if (fd < 0) trouble = fromErrno("opened", errno);
    return fd;
  }
  fd = openFor(calls, path.c_str(), purpose, O_NONBLOCK);
  if (fd < 0) {
    trouble = fromErrno("opened", errno);
    return -1;
  }
  struct stat opened = {};
  if (calls.fstat(fd, &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
    trouble = {"opened",
               S_ISREG(opened.st_mode) ? "it was replaced while it was being opened" : kindOf(opened.st_mode)};
    calls.close(fd);
    return -1;
  }
  return fd;
}

// Opens the settings file for record access, creating it empty when there
// is none (except to inspect it).
int openSettings(FileCalls& calls, const std::string& path, Purpose purpose, Trouble& trouble) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Fd object(calls, calls.open(path.c_str(), O_PATH | kOpenFlags, 0));
    if (object.get() >= 0) return reopen(calls, path, object.get(), purpose, trouble);
    if (errno != ENOENT) {
      trouble = fromErrno("opened", errno);
      return -1;
    }
    if (purpose == Purpose::Inspect) {
      trouble = fromErrno("opened", ENOENT);
      return -1;
    }
    // Nothing there, or a link to nothing. O_EXCL creates a file only where
    // nothing stands, and never through a link: creating a link's target
    // would put a file wherever the link points.
    const int fd = calls.open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      trouble = fromErrno("created", errno);
      return -1;
    }
    if (isLink(calls, path)) {
      trouble = {"opened", kindOf(S_IFLNK)};
      return -1;
    }
    // Something was put there in between: look at it afresh.
  }
  trouble = {"opened", "it changed while it was being opened"};
  return -1;
}

// Reads up to kOwnedSpan bytes from the start; returns the count, or -1
// with errno set.
ssize_t readHead(FileCalls& calls, int fd, std::vector<unsigned char>& buffer) {
  buffer.assign(kOwnedSpan, 0);
  std::size_t got = 0;
  while (got < kOwnedSpan) {
    const ssize_t n = calls.pread(fd, buffer.data() + got, kOwnedSpan - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

StoredSwitches decode(const std::vector<unsigned char>& head, std::size_t length) {
  StoredSwitches out;
  for (int i = 0; i < kSwitchCount; ++i) {
    const std::size_t at = switchOffset(i);
    if (at + 2 > length) continue;
    const auto value = static_cast<std::uint16_t>(head[at] | (head[at + 1] << 8));
    out.values[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
    out.present[static_cast<std::size_t>(i)] = true;
  }
  return out;
}

// Writes `count` bytes at `offset`; 0, or the errno of the failure.
int writeAt(FileCalls& calls, int fd, const unsigned char* bytes, std::size_t count, std::size_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = calls.pwrite(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

bool unsupported(int error) {
  return error == EOPNOTSUPP || error == ENOSYS;
}

// Waits for the file to be free of another game's save or recovery, which
// takes a few milliseconds. A lock held for longer is some other program's
// that may never let go: rather than freeze the game, the file is then used
// unlocked, as on a file system that keeps no such locks (some network
// ones).
void lock(FileCalls& calls, int fd) {
  constexpr int kTries = 100;
  constexpr timespec kPause{0, 10'000'000};  // 10 ms: a second in all
  for (int tries = 0; tries < kTries; ++tries) {
    if (calls.flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return;
    nanosleep(&kPause, nullptr);
  }
}

// --- The journal ----------------------------------------------------------
//
// Before a save changes the file, the switches' old bytes and the file's
// old length are kept in a journal beside it, "NAME-journal" in the same
// folder, which lasts only until the save is complete. Its 52 bytes: the
// 16 of kJournalMagic, the old length (8 bytes, little-endian), the 24
// bytes of the twelve switches (zeros past the old length), and a CRC-32
// of all that (4 bytes, little-endian). A journal found complete means a
// save was cut short: its bytes go back. One that is short or fails its
// checksum was cut short while being written, before the file was
// touched, and is simply removed.

constexpr std::string_view kJournalMagic = "murkfall-save-1\n";
constexpr std::size_t kJournalSize = kJournalMagic.size() + 8 + 2 * kSwitchCount + 4;

std::uint32_t crc32(const unsigned char* bytes, std::size_t count) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// What the file held before a save: its length and the switches' bytes.
struct Journal {
  std::uint64_t length = 0;
  std::array<unsigned char, 2 * kSwitchCount> switches{};

  // How many of record `index`'s two bytes the file held.
  std::size_t held(int index) const {
    const std::size_t at = switchOffset(index);
    return length <= at ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(2, length - at));
  }
};

Journal journalOf(std::uint64_t length, const std::vector<unsigned char>& head) {
  Journal j;
  j.length = length;
  for (int i = 0; i < kSwitchCount; ++i) {
    for (std::size_t b = 0; b < j.held(i); ++b)
      j.switches[2 * static_cast<std::size_t>(i) + b] = head[switchOffset(i) + b];
  }
  return j;
}

std::array<unsigned char, kJournalSize> encode(const Journal& j) {
  std::array<unsigned char, kJournalSize> out{};
  std::size_t at = 0;
  for (const char c : kJournalMagic) out[at++] = static_cast<unsigned char>(c);
  for (int b = 0; b < 8; ++b) out[at++] = static_cast<unsigned char>(j.length >> (8 * b));
  for (const unsigned char c : j.switches) out[at++] = c;
  const std::uint32_t crc = crc32(out.data(), at);
  for (int b = 0; b < 4; ++b) out[at++] = static_cast<unsigned char>(crc >> (8 * b));
  return out;
}

std::optional<Journal> decodeJournal(const unsigned char* bytes, std::size_t count) {
  if (count != kJournalSize) return std::nullopt;
  if (std::memcmp(bytes, kJournalMagic.data(), kJournalMagic.size()) != 0) return std::nullopt;
  std::uint32_t crc = 0;
  for (int b = 0; b < 4; ++b)
    crc |= static_cast<std::uint32_t>(bytes[kJournalSize - 4 + static_cast<std::size_t>(b)]) << (8 * b);
  if (crc != crc32(bytes, kJournalSize - 4)) return std::nullopt;
  Journal j;
  std::size_t at = kJournalMagic.size();
  for (int b = 0; b < 8; ++b) j.length |= static_cast<std::uint64_t>(bytes[at++]) << (8 * b);
  for (unsigned char& c : j.switches) c = bytes[at++];
  return j;
}

// The switches as the journal says the file held them.
StoredSwitches switchesOf(const Journal& j) {
  StoredSwitches out;
  for (int i = 0; i < kSwitchCount; ++i) {
    if (j.held(i) < 2) continue;
    const auto at = 2 * static_cast<std::size_t>(i);
    const auto value = static_cast<std::uint16_t>(j.switches[at] | (j.switches[at + 1] << 8));
    out.values[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
    out.present[static_cast<std::size_t>(i)] = true;
  }
  return out;
}

// Where the file lies: the folder that holds its name, open, and its
// journal's name there. Links are followed to the file itself, so that
// every name that leads to it finds the same journal.
struct Place {
  int folder = -1;
  std::string journalName;
  std::string journalPath;  // for messages
};

// Finds the folder of the file open as `fd`, under the name `path`. The
// name must still lead to that very file. `folderUsable` is false when
// the folder itself cannot be opened (the name was good).
bool locate(FileCalls& calls, const std::string& path, int fd, Place& place, bool& folderUsable, Trouble& trouble) {
  folderUsable = false;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    trouble = fromErrno("opened", errno);
    return false;
  }
  const std::string real(resolved);
  std::free(resolved);
  const std::size_t slash = real.rfind('/');
  const std::string folder = slash == 0 ? std::string("/") : real.substr(0, slash);
  const std::string name = real.substr(slash + 1);
  place.journalName = name + "-journal";
  place.journalPath = real + "-journal";
  place.folder = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags, 0);
  if (place.folder < 0) {
    trouble = {"written", "its folder could not be opened: " + std::string(std::strerror(errno))};
    return true;
  }
  folderUsable = true;
  const Fd named(calls, calls.openat(place.folder, name.c_str(), O_PATH | O_NOFOLLOW | kOpenFlags, 0));
  struct stat there = {};
  struct stat opened = {};
  if (named.get() < 0 || calls.fstat(named.get(), &there) != 0 || calls.fstat(fd, &opened) != 0) {
    trouble = fromErrno("opened", errno);
    return false;
  }
  if (there.st_dev != opened.st_dev || there.st_ino != opened.st_ino) {
    trouble = {"opened", S_ISREG(there.st_mode) ? "it was replaced while it was being opened" : kindOf(there.st_mode)};
    return false;
  }
  return true;
}

// What stands where the journal goes.
struct Found {
  enum Kind : std::uint8_t { Nothing, Complete, Incomplete, Foreign } kind = Nothing;
  Journal journal;
  int error = 0;  // Foreign: why it cannot be used
};

Found findJournal(FileCalls& calls, const Place& place) {
  Found found;
  const Fd journal(
      calls, calls.openat(place.folder, place.journalName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | kOpenFlags, 0));
  if (journal.get() < 0) {
    if (errno != ENOENT) found = {Found::Foreign, {}, errno};
    return found;
  }
  struct stat info = {};
  if (calls.fstat(journal.get(), &info) != 0) return {Found::Foreign, {}, errno};
  if (!S_ISREG(info.st_mode)) return {Found::Foreign, {}, EEXIST};
  std::array<unsigned char, kJournalSize + 1> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = calls.pread(journal.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {Found::Foreign, {}, errno};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  const std::optional<Journal> j = decodeJournal(bytes.data(), got);
  if (!j) return {Found::Incomplete, {}, 0};
  return {Found::Complete, *j, 0};
}

// Puts the switches' bytes and the length in the journal back into the
// file, and syncs it; 0, or the errno of the step that failed. Zeros that
// a save added past the old end go again; should the file have grown past
// the switches since, by another program's hand, its bytes stay and the
// switches the old file did not hold are zeroed instead (they read as 0,
// as missing ones do).
int rollBack(FileCalls& calls, int fd, const Journal& j) {
  struct stat info = {};
  if (calls.fstat(fd, &info) != 0) return errno;
  const auto length = static_cast<std::uint64_t>(info.st_size);
  for (int i = 0; i < kSwitchCount; ++i) {
    const std::size_t held = j.held(i);
    if (held == 0) continue;
    if (const int error = writeAt(calls, fd, j.switches.data() + 2 * i, held, switchOffset(i))) return error;
  }
  if (j.length < kOwnedSpan && length > j.length) {
    if (length <= kOwnedSpan) {
      if (calls.ftruncate(fd, static_cast<off_t>(j.length)) != 0) return errno;
    } else {
      const unsigned char zeros[2] = {0, 0};
      for (int i = 0; i < kSwitchCount; ++i) {
        if (j.held(i) == 2) continue;
        if (const int error = writeAt(calls, fd, zeros, 2, switchOffset(i))) return error;
      }
    }
  }
  return calls.fdatasync(fd) == 0 ? 0 : errno;
}

// Removes the journal and makes that last; 0, or the errno.
int removeJournal(FileCalls& calls, const Place& place) {
  if (calls.unlinkat(place.folder, place.journalName.c_str(), 0) != 0) return errno;
  return calls.fsync(place.folder) == 0 ? 0 : errno;
}

// Mends the file after a save cut short: a complete journal's bytes go
// back, then the journal goes; an incomplete one just goes. Returns 0 when
// the file is mended (or needed nothing), else the errno; a journal whose
// bytes could not be put back is kept for the next time.
int recover(FileCalls& calls, int fd, const Place& place, const Found& found) {
  if (found.kind == Found::Complete) {
    if (const int error = rollBack(calls, fd, found.journal)) return error;
  }
  if (found.kind == Found::Complete || found.kind == Found::Incomplete) return removeJournal(calls, place);
  return 0;
}

// What the player is told of a save found cut short; `unmended` is why
// the file itself could not be set back, when it could not.
std::string cutShortNotice(const std::string& path, const char* unmended = nullptr) {
  const std::string cut = "The last change of the switches was cut short before it was saved in \"" + path +
                          "\" (the game or the computer stopped while saving it). ";
  if (unmended == nullptr)
    return cut + "The file holds the switches from before that change, and the game goes on with them.";
  return cut + "The game goes on with the switches from before that change; the file could not be set back to them (" +
         unmended + ") and will be the next time the game reads it.";
}

// One save on an open file: lengthens a short file with zeros, then
// writes each switch into its own two bytes, in record order.
class Save {
 public:
  Save(FileCalls& calls, int fd, std::size_t length) : m_calls(calls), m_fd(fd), m_length(length) {}

  // 0, or the errno of the step that failed.
  int run(const std::array<std::int16_t, kSwitchCount>& values) {
    if (m_length < kOwnedSpan) {
      if (const int error = lengthen()) return error;
    }
    for (int i = 0; i < kSwitchCount; ++i) {
      const auto value = static_cast<std::uint16_t>(values[static_cast<std::size_t>(i)]);
      const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>(value >> 8)};
      if (const int error = writeAt(m_calls, m_fd, bytes, 2, switchOffset(i))) return error;
    }
    return 0;
  }

 private:
  // Reserves the blocks first without changing the length, so that a full
  // disk fails before anything is changed, then moves the end. Where the
  // file system cannot reserve, the end is moved all the same and a full
  // disk shows at a switch's write.
  int lengthen() {
    const auto end = static_cast<off_t>(kOwnedSpan);
    if (m_calls.fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, end) != 0 && !unsupported(errno)) return errno;
    const auto length = static_cast<off_t>(m_length);
    if (m_calls.fallocate(m_fd, 0, length, end - length) == 0) return 0;
    if (!unsupported(errno)) return errno;
    return m_calls.ftruncate(m_fd, end) == 0 ? 0 : errno;
  }

  FileCalls& m_calls;
  int m_fd;
  std::size_t m_length;
};

// Writes the journal of a save; 0, or the errno. On failure nothing of it
// is left that could be taken for a complete one.
int writeJournal(FileCalls& calls, const Place& place, const Journal& j, mode_t mode) {
  const int fd = calls.openat(place.folder, place.journalName.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | kOpenFlags, mode);
  if (fd < 0) return errno;
  const std::array<unsigned char, kJournalSize> bytes = encode(j);
  int error = writeAt(calls, fd, bytes.data(), bytes.size(), 0);
  if (error == 0 && calls.fdatasync(fd) != 0) error = errno;
  calls.close(fd);
  if (error == 0 && calls.fsync(place.folder) != 0) error = errno;
  if (error != 0) removeJournal(calls, place);
  return error;
}

}  // namespace

std::optional<std::string> SettingsFile::load(StoredSwitches& out) const {
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, Purpose::Load, trouble));
  if (file.get() < 0) return loadMessage(m_path, trouble);
  lock(*m_calls, file.get());
  Place place;
  bool folderUsable = false;
  const bool located = locate(*m_calls, m_path, file.get(), place, folderUsable, trouble);
  const Fd folder(*m_calls, place.folder);
  if (!located) return loadMessage(m_path, trouble);
  // A folder that cannot be opened cannot hold a journal of this game's:
  // a save needs it as well.
  const Found found = folderUsable ? findJournal(*m_calls, place) : Found{};
  if (found.kind == Found::Complete) {
    // The file is mended where it may be written; either way the switches
    // are the journal's. A journal that cannot be removed stays, harmless:
    // the file holds what it would put back.
    const int unmended = rollBack(*m_calls, file.get(), found.journal);
    if (unmended == 0) removeJournal(*m_calls, place);
    out = switchesOf(found.journal);
    // A file opened for reading only (it may not be written) refuses writes
    // as a bad descriptor.
    const char* why = unmended == EBADF ? "it may only be read" : std::strerror(unmended);
    out.notice = cutShortNotice(m_path, unmended == 0 ? nullptr : why);
    return std::nullopt;
  }
  std::vector<unsigned char> head;
  const ssize_t length = readHead(*m_calls, file.get(), head);
  if (length < 0) return loadMessage(m_path, fromErrno("read", errno));
  out = decode(head, static_cast<std::size_t>(length));
  if (found.kind == Found::Incomplete) {
    recover(*m_calls, file.get(), place, found);
    out.notice = cutShortNotice(m_path);
  }
  return std::nullopt;
}

std::optional<std::string> SettingsFile::save(const std::array<std::int16_t, kSwitchCount>& values) const {
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, Purpose::Save, trouble));
  if (file.get() < 0) return saveMessage(m_path, trouble);
  lock(*m_calls, file.get());
  Place place;
  bool folderUsable = false;
  const bool located = locate(*m_calls, m_path, file.get(), place, folderUsable, trouble);
  const Fd folder(*m_calls, place.folder);
  if (!located || !folderUsable) return saveMessage(m_path, trouble);
  const auto journalTrouble = [&](const char* what, int error) {
    return saveMessage(m_path, {"written", "its journal \"" + place.journalPath + "\" could not be " + what + ": " +
                                               std::strerror(error)});
  };

  // A save of before, cut short, is undone first: its journal must not be
  // taken for this one's.
  const Found found = findJournal(*m_calls, place);
  if (found.kind == Found::Foreign) return journalTrouble("made", found.error);
  if (const int error = recover(*m_calls, file.get(), place, found)) return journalTrouble("removed", error);

  struct stat info = {};
  if (m_calls->fstat(file.get(), &info) != 0) return saveMessage(m_path, fromErrno("written", errno));
  std::vector<unsigned char> before;
  if (readHead(*m_calls, file.get(), before) < 0) return saveMessage(m_path, fromErrno("read", errno));
  const Journal journal = journalOf(static_cast<std::uint64_t>(info.st_size), before);
  if (const int error = writeJournal(*m_calls, place, journal, (info.st_mode & 0666) | 0600))
    return journalTrouble("made", error);

  // From here until the journal is gone for good, a crash leaves the old
  // switches to be put back. A step that fails puts them back now; should
  // that fail too, the journal stays for the next load to finish.
  int error = Save(*m_calls, file.get(), static_cast<std::size_t>(info.st_size)).run(values);
  if (error == 0 && m_calls->fdatasync(file.get()) != 0) error = errno;
  bool journalGone = false;
  if (error == 0) {
    if (m_calls->unlinkat(place.folder, place.journalName.c_str(), 0) != 0) {
      error = errno;
    } else {
      journalGone = true;
      if (m_calls->fsync(place.folder) != 0) error = errno;
    }
  }
  if (error == 0) return std::nullopt;
  const bool putBack = rollBack(*m_calls, file.get(), journal) == 0;
  if (putBack && !journalGone) removeJournal(*m_calls, place);
  const Left left = putBack ? Left::AsItWas : journalGone ? Left::EitherWhole : Left::ForTheNextLoad;
  return saveMessage(m_path, fromErrno("written", error), left);
}

SettingsFile::Inspection SettingsFile::inspect() const {
  Inspection result;
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, Purpose::Inspect, trouble));
  if (file.get() < 0) {
    result.exists = trouble.error != ENOENT || isLink(*m_calls, m_path);
    return result;
  }
  result.exists = true;
  struct stat info = {};
  std::vector<unsigned char> head;
  if (m_calls->fstat(file.get(), &info) != 0) return result;
  const ssize_t length = readHead(*m_calls, file.get(), head);
  if (length < 0) return result;
  result.readable = true;
  result.size = static_cast<std::uint64_t>(info.st_size);
  result.switches = decode(head, static_cast<std::size_t>(length));
  return result;
}

}  // namespace murkfall
