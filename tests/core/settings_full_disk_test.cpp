// The settings file on a file system that is full: a small ext4 image with
// 1 KiB blocks, mounted through a loop device, every free block but none or
// one taken by another file. A save needs a block for its journal, and the
// file one more for each 1 KiB it grows; a save that finds too few fails
// and leaves the file, its blocks and the free ones as they were. One that
// finds enough goes through. Mounting needs root (and a kernel and
// container that allow loop devices); elsewhere the tests skip.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings_bytes.h"
#include "core/test_support.h"

namespace murkfall::testing {
namespace {

namespace fs = std::filesystem;

using Values = std::array<std::int16_t, kSwitchCount>;

constexpr Values kSaved{1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0};

// Runs a program with its output thrown away; its exit status, or -1 when
// it could not be started or died of a signal.
int runQuietly(const std::vector<std::string>& argv) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct FullDiskCase {
  const char* name;
  std::size_t size;     // of the settings file before the save
  unsigned freeBlocks;  // left free on the disk
  bool saveWorks;       // whether the journal and the file's growth fit in them
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
  *os << c.name;
}

const FullDiskCase kFullDiskCases[] = {
    {"EmptyFile", 0, 0, false},
    {"Bytes1536", 1536, 0, false},  // the file needs nothing, its journal a block
    {"EmptyFileOneFree", 0, 1, false},
    {"Bytes1000OneFree", 1000, 1, false},  // record 9 onwards need a second block of the file's
    {"Bytes1024OneFree", 1024, 1, false},
    {"Bytes1410OneFree", 1410, 1, true},  // two blocks, every switch inside: the one free is the journal's
    {"Bytes1536OneFree", 1536, 1, true},
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system image needs root";
    const fs::path scratch = scratchDirectory();
    const fs::path image = scratch / "disk.img";
    {
      const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::ftruncate(fd, 1 << 20), 0);
      ::close(fd);
    }
    if (runQuietly({"mkfs.ext4", "-q", "-F", "-b", "1024", "-m", "0", image.string()}) != 0)
      GTEST_SKIP() << "mkfs.ext4 could not make a file system image (is e2fsprogs installed?)";
    const fs::path mountPoint = scratch / "mount";
    ASSERT_TRUE(fs::create_directory(mountPoint));
    m_mountPoint = mountPoint;
    if (runQuietly({"mount", "-t", "ext4", "-o", "loop", image.string(), m_mountPoint.string()}) != 0)
      GTEST_SKIP() << "cannot mount a file system image through a loop device here";
    m_mounted = true;
  }

  void TearDown() override {
    if (m_mounted) {
      // The loop device goes with the mount (mount -o loop sets it to clear
      // itself).
      EXPECT_EQ(::umount2(m_mountPoint.c_str(), 0), 0) << std::strerror(errno);
    }
    if (!m_mountPoint.empty()) fs::remove(m_mountPoint);
  }

  fs::path file() const { return m_mountPoint / "murkfall.nfo"; }
  fs::path filler() const { return m_mountPoint / "filler"; }

  // Takes every free block but `left` with a file of its own.
  void fillTheDisk(unsigned left) {
    const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(1024, 'F');
    for (std::size_t chunk : {std::size_t{1024}, std::size_t{1}}) {
      ssize_t written = 0;
      do {
        written = ::write(fd, block.data(), chunk);
      } while (written > 0);
      ASSERT_EQ(written, -1);
      ASSERT_EQ(errno, ENOSPC);
    }
    struct stat info = {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    const off_t whole = (info.st_size + 1023) / 1024 * 1024;
    ASSERT_EQ(::ftruncate(fd, whole - 1024 * static_cast<off_t>(left)), 0);
    ASSERT_EQ(::fsync(fd), 0);
    ::close(fd);
  }

  // Free as the file system counts them, its own reserve included.
  unsigned long freeBlocks() const {
    struct statvfs info = {};
    EXPECT_EQ(::statvfs(m_mountPoint.c_str(), &info), 0);
    return info.f_bfree;
  }

  static blkcnt_t blocksOf(const fs::path& path) {
    struct stat info = {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_blocks;
  }

  fs::path m_mountPoint;
  bool m_mounted = false;
};

TEST_P(FullDisk, ASaveFailsWhenItsBlocksAreNotFreeAndThenChangesNothing) {
  const FullDiskCase& c = GetParam();
  const std::string before = noise(c.size, 1000);
  writeFile(file(), before);
  fillTheDisk(c.freeBlocks);
  const blkcnt_t blocksBefore = blocksOf(file());
  const unsigned long freeBefore = freeBlocks();

  const auto told = SettingsFile(file().string()).save(kSaved);
  EXPECT_FALSE(fs::exists(m_mountPoint / "murkfall.nfo-journal"));
  if (c.saveWorks) {
    ASSERT_EQ(told, std::nullopt) << *told;
    const std::string after = readBytes(file());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(keepsOtherBytes(before, after));
    EXPECT_TRUE(holdsSwitches(after, kSaved));
    EXPECT_EQ(freeBlocks(), freeBefore) << "the journal's block was not given back";
    return;
  }
  ASSERT_NE(told, std::nullopt);
  EXPECT_NE(told->find("No space left on device"), std::string::npos) << *told;
  EXPECT_NE(told->find("the file was left as it was"), std::string::npos) << *told;
  EXPECT_EQ(fs::file_size(file()), c.size);
  EXPECT_TRUE(readBytes(file()) == before) << "the file's bytes changed";
  EXPECT_EQ(blocksOf(file()), blocksBefore) << "the failed save kept blocks for the file";
  EXPECT_EQ(freeBlocks(), freeBefore) << "the failed save kept blocks";

  // With room again, the same save goes through.
  fs::remove(filler());
  ASSERT_EQ(SettingsFile(file().string()).save(kSaved), std::nullopt);
  const std::string after = readBytes(file());
  EXPECT_EQ(after.size(), std::max(c.size, kOwnedEnd));
  EXPECT_TRUE(keepsOtherBytes(before, after));
  EXPECT_TRUE(holdsSwitches(after, kSaved));
}

INSTANTIATE_TEST_SUITE_P(Files, FullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace murkfall::testing
