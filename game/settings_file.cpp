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

std::size_t switchOffset(int index) { return static_cast<std::size_t>(index) * kRecordLength; }

class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int get() const { return m_fd; }

 private:
  int m_fd;
};

std::string reason(int error) { return std::strerror(error); }

std::string readFailure(const std::string& path, int error) {
  return "The settings file \"" + path + "\" could not be read (" + reason(error) +
         "). The game goes on with the switches it had.";
}

std::string writeFailure(const std::string& path, int error) {
  return "The settings file \"" + path + "\" could not be written (" + reason(error) +
         "). The switches apply to this run only; the file was left as it was.";
}

// Opens without blocking on a FIFO or device, and accepts regular files only.
int openRegular(const std::string& path, int flags, int& error) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads up to kOwnedSpan bytes from the start; returns the count or -1.
ssize_t readHead(int fd, std::vector<unsigned char>& buffer) {
  buffer.assign(kOwnedSpan, 0);
  std::size_t got = 0;
  while (got < kOwnedSpan) {
    const ssize_t n = ::pread(fd, buffer.data() + got, kOwnedSpan - got, static_cast<off_t>(got));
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
  int error = 0;
  int fd = openRegular(m_path, O_RDWR | O_CREAT, error);
  // A file we may read but not write still holds good switches.
  if (fd < 0 && (error == EACCES || error == EROFS || error == EPERM)) fd = openRegular(m_path, O_RDONLY, error);
  if (fd < 0) return readFailure(m_path, error);
  const Fd file(fd);
  std::vector<unsigned char> head;
  const ssize_t length = readHead(file.get(), head);
  if (length < 0) return readFailure(m_path, errno);
  out = decode(head, static_cast<std::size_t>(length));
  return std::nullopt;
}

std::optional<std::string> SettingsFile::save(const std::array<std::int16_t, kSwitchCount>& values) const {
  int error = 0;
  const int fd = openRegular(m_path, O_RDWR | O_CREAT, error);
  if (fd < 0) return writeFailure(m_path, error);
  const Fd file(fd);
  std::vector<unsigned char> head;
  const ssize_t length = readHead(file.get(), head);
  if (length < 0) return writeFailure(m_path, errno);
  for (int i = 0; i < kSwitchCount; ++i) {
    const auto value = static_cast<std::uint16_t>(values[static_cast<std::size_t>(i)]);
    head[switchOffset(i)] = static_cast<unsigned char>(value & 0xFF);
    head[switchOffset(i) + 1] = static_cast<unsigned char>(value >> 8);
  }
  // Reserve the space first, so that a full disk fails before anything is
  // written rather than half-way through.
  if (static_cast<std::size_t>(length) < kOwnedSpan) {
    const int reserved = ::posix_fallocate(file.get(), 0, static_cast<off_t>(kOwnedSpan));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) return writeFailure(m_path, reserved);
  }
  std::size_t done = 0;
  while (done < kOwnedSpan) {
    const ssize_t n = ::pwrite(file.get(), head.data() + done, kOwnedSpan - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return writeFailure(m_path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

SettingsFile::Inspection SettingsFile::inspect() const {
  Inspection result;
  struct stat info {};
  if (::stat(m_path.c_str(), &info) != 0) {
    // A dangling symbolic link is there, but cannot be read as a file.
    result.exists = errno != ENOENT || ::lstat(m_path.c_str(), &info) == 0;
    return result;
  }
  result.exists = true;
  int error = 0;
  const int fd = openRegular(m_path, O_RDONLY, error);
  if (fd < 0) return result;
  const Fd file(fd);
  std::vector<unsigned char> head;
  const ssize_t length = readHead(file.get(), head);
  if (length < 0) return result;
  result.readable = true;
  result.size = static_cast<std::uint64_t>(info.st_size);
  result.switches = decode(head, static_cast<std::size_t>(length));
  return result;
}

}  // namespace murkfall
