// The settings file on disk. The file lies in a directory the player (or
// anybody) may have put anything into, so every way in is checked: only a
// regular file is ever opened for reading, nothing blocks, a link is never
// followed to create a file elsewhere, and a write happens only once it can
// complete.
#include "game/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
};

Trouble fromErrno(std::string what, int error) {
  return {std::move(what), std::strerror(error)};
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
  return "it is not a regular file";
}

constexpr int kOpenFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Reads and writes on the file are to block as usual once it is known to be
// a regular file.
int blocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Opens the settings file for record access, creating it empty when there
// is none. `readOnlyWillDo` lets a file that may be read but not written
// still be read. Anything but a regular file is turned away before it is
// opened, so a named pipe or a device never sees an open(); the check is
// made again on the open descriptor in case the name changed in between.
int openSettings(FileCalls& calls, const std::string& path, bool readOnlyWillDo, Trouble& trouble) {
  struct stat info {};
  if (calls.lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      trouble = fromErrno("opened", errno);
      return -1;
    }
    // O_EXCL also refuses a link that appeared meanwhile.
    const int fd = calls.open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
    if (fd >= 0) return blocking(fd);
    if (errno != EEXIST) {
      trouble = fromErrno("created", errno);
      return -1;
    }
    if (calls.lstat(path.c_str(), &info) != 0) {
      trouble = fromErrno("opened", errno);
      return -1;
    }
  }
  if (S_ISLNK(info.st_mode) && calls.stat(path.c_str(), &info) != 0) {
    // A link to nowhere: creating its target would put a file wherever the
    // link points.
    trouble =
        errno == ENOENT ? Trouble{"opened", "it is a link to a file that does not exist"} : fromErrno("opened", errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    trouble = {"opened", kindOf(info.st_mode)};
    return -1;
  }

  int fd = calls.open(path.c_str(), O_RDWR | kOpenFlags, 0);
  if (fd < 0 && readOnlyWillDo && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = calls.open(path.c_str(), O_RDONLY | kOpenFlags, 0);
  }
  if (fd < 0) {
    trouble = fromErrno("opened", errno);
    return -1;
  }
  if (calls.fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    trouble = {"opened", kindOf(info.st_mode)};
    calls.close(fd);
    return -1;
  }
  return blocking(fd);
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

}  // namespace

std::optional<std::string> SettingsFile::load(StoredSwitches& out) const {
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, true, trouble));
  if (file.get() < 0) return loadMessage(m_path, trouble);
  std::vector<unsigned char> head;
  const ssize_t length = readHead(*m_calls, file.get(), head);
  if (length < 0) return loadMessage(m_path, fromErrno("read", errno));
  out = decode(head, static_cast<std::size_t>(length));
  return std::nullopt;
}

std::optional<std::string> SettingsFile::save(const std::array<std::int16_t, kSwitchCount>& values) const {
  Trouble trouble;
  const Fd file(*m_calls, openSettings(*m_calls, m_path, false, trouble));
  if (file.get() < 0) return saveMessage(m_path, trouble);
  // The bytes between the switches are the file's own: read them so that
  // the one write below puts them back as they were.
  std::vector<unsigned char> head;
  const ssize_t length = readHead(*m_calls, file.get(), head);
  if (length < 0) return saveMessage(m_path, fromErrno("read", errno));
  for (int i = 0; i < kSwitchCount; ++i) {
    const auto value = static_cast<std::uint16_t>(values[static_cast<std::size_t>(i)]);
    head[switchOffset(i)] = static_cast<unsigned char>(value & 0xFF);
    head[switchOffset(i) + 1] = static_cast<unsigned char>(value >> 8);
  }
  // Reserve the space first, so that a full disk fails before anything is
  // written rather than half-way through.
  if (static_cast<std::size_t>(length) < kOwnedSpan) {
    const int reserved = m_calls->posix_fallocate(file.get(), 0, static_cast<off_t>(kOwnedSpan));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
      return saveMessage(m_path, fromErrno("written", reserved));
    }
  }
  std::size_t done = 0;
  while (done < kOwnedSpan) {
    const ssize_t n = m_calls->pwrite(file.get(), head.data() + done, kOwnedSpan - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return saveMessage(m_path, fromErrno("written", n < 0 ? errno : EIO));
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

SettingsFile::Inspection SettingsFile::inspect() const {
  Inspection result;
  struct stat info {};
  if (m_calls->lstat(m_path.c_str(), &info) != 0) return result;
  result.exists = true;
  if (m_calls->stat(m_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return result;
  const Fd file(*m_calls, m_calls->open(m_path.c_str(), O_RDONLY | kOpenFlags, 0));
  if (file.get() < 0 || m_calls->fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;
  std::vector<unsigned char> head;
  const ssize_t length = readHead(*m_calls, file.get(), head);
  if (length < 0) return result;
  result.readable = true;
  result.size = static_cast<std::uint64_t>(info.st_size);
  result.switches = decode(head, static_cast<std::size_t>(length));
  return result;
}

}  // namespace murkfall
