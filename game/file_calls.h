// The system calls through which the settings file reaches the disk, behind
// one small interface so that a test can watch every call, make one fail,
// or change the directory in between. The game uses the real calls.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace murkfall {

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Each behaves as the system call of its name: a result below 0 with
  // errno set on failure.
  virtual int open(const char* path, int flags, mode_t mode);
  // `name` within the folder open as `directory`.
  virtual int openat(int directory, const char* name, int flags, mode_t mode);
  virtual int fstat(int fd, struct stat* info);
  virtual ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset);
  virtual ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset);
  virtual int fallocate(int fd, int mode, off_t offset, off_t length);
  virtual int ftruncate(int fd, off_t length);
  // Until these return, what was written may still be lost with the power:
  // fdatasync for a file's bytes and length, fsync for a folder's names.
  virtual int fdatasync(int fd);
  virtual int fsync(int fd);
  virtual int unlinkat(int directory, const char* name, int flags);
  virtual int flock(int fd, int operation);
  virtual int close(int fd);
};

// The calls as the kernel answers them.
FileCalls& systemFileCalls();

}  // namespace murkfall
