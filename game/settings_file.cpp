// The settings file on disk. The file lies in a directory the player (or
// anybody) may have put anything into, so every way in is checked on the
// object itself. The name is first opened as a path only (O_PATH), which
// reads nothing and starts no pipe or device; only once that very object is
// known to be a regular file is it opened for reading or writing, through
// its descriptor rather than its name, so a pipe or a device put in the
// file's place meanwhile is never opened. Nothing blocks, a link is never
// followed to create a file elsewhere, a save writes nothing but the
// switches' own bytes (and zeros to lengthen a short file), and a save that
// fails puts back what it had changed.
#include "game/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

std::string saveMessage(const std::string& path, const Trouble& t) {
  return "The settings file \"" + path + "\" could not be " + t.what + " (" + t.why +
         "). The switches apply to this run only; the file was left as it was.";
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

// One save on an open file: lengthens a short file with zeros, then
// writes each switch into its own two bytes, in record order. Should a
// step fail, undo() puts back the switches already written and the old
// length, so that the file is as it was.
class Save {
 public:
  Save(FileCalls& calls, int fd, std::size_t length, std::vector<unsigned char> before)
      : m_calls(calls), m_fd(fd), m_length(length), m_before(std::move(before)) {}

  // 0, or the errno of the step that failed.
  int run(const std::array<std::int16_t, kSwitchCount>& values) {
    if (m_length < kOwnedSpan) {
      if (const int error = lengthen()) return error;
    }
    for (int i = 0; i < kSwitchCount; ++i) {
      const auto value = static_cast<std::uint16_t>(values[static_cast<std::size_t>(i)]);
      const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>(value >> 8)};
      if (const int error = writeAt(m_calls, m_fd, bytes, 2, switchOffset(i))) return error;
      m_written = i + 1;
    }
    return 0;
  }

  void undo() {
    for (int i = 0; i < m_written; ++i) {
      const std::size_t at = switchOffset(i);
      if (at >= m_length) break;
      writeAt(m_calls, m_fd, m_before.data() + at, std::min<std::size_t>(2, m_length - at), at);
    }
    // Also gives back blocks reserved past the end.
    if (m_length < kOwnedSpan) m_calls.ftruncate(m_fd, static_cast<off_t>(m_length));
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
  std::vector<unsigned char> m_before;
  int m_written = 0;  // switches written so far
};

}  // namespace

std::optional<std::string> SettingsFile::load(StoredSwitches& out) const {
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, Purpose::Load, trouble));
  if (file.get() < 0) return loadMessage(m_path, trouble);
  std::vector<unsigned char> head;
  const ssize_t length = readHead(*m_calls, file.get(), head);
  if (length < 0) return loadMessage(m_path, fromErrno("read", errno));
  out = decode(head, static_cast<std::size_t>(length));
  return std::nullopt;
}

std::optional<std::string> SettingsFile::save(const std::array<std::int16_t, kSwitchCount>& values) const {
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, Purpose::Save, trouble));
  if (file.get() < 0) return saveMessage(m_path, trouble);
  struct stat info = {};
  if (m_calls->fstat(file.get(), &info) != 0) return saveMessage(m_path, fromErrno("written", errno));
  // The switches as they are, to put back should the save fail half-way.
  std::vector<unsigned char> before;
  if (readHead(*m_calls, file.get(), before) < 0) return saveMessage(m_path, fromErrno("read", errno));

  Save save(*m_calls, file.get(), static_cast<std::size_t>(info.st_size), std::move(before));
  if (const int error = save.run(values)) {
    save.undo();
    return saveMessage(m_path, fromErrno("written", error));
  }
  return std::nullopt;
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
