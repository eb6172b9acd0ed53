// Scratch folders: a fresh, empty directory of one's own under the
// system's temporary folder, with a new name each time, so that runs at
// once, or by other users, never meet; removed whole when it goes.
#pragma once

#include <filesystem>
#include <string>

namespace murkfall::testkit {

class ScratchDirectory {
 public:
  // A directory named PREFIX-XXXXXX; path() is empty when none could be
  // made.
  explicit ScratchDirectory(const std::string& prefix = "murkfall-test");
  ~ScratchDirectory();
  ScratchDirectory(ScratchDirectory&& other) noexcept;
  ScratchDirectory& operator=(ScratchDirectory&& other) noexcept;
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  bool valid() const { return !m_path.empty(); }

 private:
  std::filesystem::path m_path;
};

// A scratch directory made the working directory; the one before is the
// working directory again, and the scratch directory gone, when it goes.
class ScratchWorkingDirectory {
 public:
  explicit ScratchWorkingDirectory(const std::string& prefix = "murkfall-test");
  ~ScratchWorkingDirectory();
  ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
  ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

  const std::filesystem::path& path() const { return m_dir.path(); }
  // Whether the directory was made and entered.
  bool valid() const { return m_entered; }

 private:
  std::filesystem::path m_previous;
  ScratchDirectory m_dir;
  bool m_entered = false;
};

// Removes `dir` whole, also where permissions were taken away inside it.
void removeTree(const std::filesystem::path& dir);

}  // namespace murkfall::testkit
