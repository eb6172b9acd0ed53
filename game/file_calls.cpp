/*
 * Passes every call straight to the global system function of the same name and returns its
 * result, with errno left as that function set it. No state is kept between calls, so closing a
 * descriptor is up to the caller.
 */
#include "game/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace murkfall {

int FileCalls::open(const char* path, int flags, mode_t mode) {
  // The leading :: is needed here and below: without it the name would find the member itself and
  // recurse.
  return ::open(path, flags, mode);
}
int FileCalls::openat(int directory, const char* name, int flags, mode_t mode) {
  return ::openat(directory, name, flags, mode);
}
int FileCalls::fstat(int fd, struct stat* info) {
  return ::fstat(fd, info);
}
ssize_t FileCalls::pread(int fd, void* buffer, std::size_t count, off_t offset) {
  return ::pread(fd, buffer, count, offset);
}
ssize_t FileCalls::pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
  return ::pwrite(fd, buffer, count, offset);
}
int FileCalls::fallocate(int fd, int mode, off_t offset, off_t length) {
  return ::fallocate(fd, mode, offset, length);
}
int FileCalls::ftruncate(int fd, off_t length) {
  return ::ftruncate(fd, length);
}
int FileCalls::fdatasync(int fd) {
  return ::fdatasync(fd);
}
int FileCalls::fsync(int fd) {
  return ::fsync(fd);
}
int FileCalls::unlinkat(int directory, const char* name, int flags) {
  return ::unlinkat(directory, name, flags);
}
int FileCalls::flock(int fd, int operation) {
  return ::flock(fd, operation);
}
int FileCalls::close(int fd) {
  return ::close(fd);
}

FileCalls& systemFileCalls() {
  // Built at the first call and kept until the program ends, so the reference stays valid
  // meanwhile.
  static FileCalls calls;
  return calls;
}

}  // namespace murkfall
