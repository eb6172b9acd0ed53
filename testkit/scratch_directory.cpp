/*
 * Creates, hands over and removes scratch directories. An empty path stands for owning nothing, so
 * an object whose directory could not be made, or was moved away, removes nothing when it goes.
 */
#include "testkit/scratch_directory.h"

#include <stdlib.h>

#include <system_error>
#include <utility>

namespace murkfall::testkit {

namespace fs = std::filesystem;

void removeTree(const fs::path& dir) {
  std::error_code ignored;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  // A directory gets its permissions back when the walk reaches it, before the next increment
  // opens it, so a locked one is entered too.
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Links are passed over because changing permissions follows them, to a target that may lie
    // outside dir.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(dir, ignored);
}

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  if (error) return;
  std::string name = (temp / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(name.data()) != nullptr) m_path = name;
}

ScratchDirectory::~ScratchDirectory() {
  if (valid()) removeTree(m_path);
}

ScratchDirectory::ScratchDirectory(ScratchDirectory&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

ScratchDirectory& ScratchDirectory::operator=(ScratchDirectory&& other) noexcept {
  if (this != &other) {
    if (valid()) removeTree(m_path);
    m_path = std::exchange(other.m_path, {});
  }
  return *this;
}

ScratchWorkingDirectory::ScratchWorkingDirectory(const std::string& prefix) : m_dir(prefix) {
  std::error_code error;
  m_previous = fs::current_path(error);
  if (error || !m_dir.valid()) return;
  fs::current_path(m_dir.path(), error);
  m_entered = !error;
}

ScratchWorkingDirectory::~ScratchWorkingDirectory() {
  std::error_code ignored;
  // This runs before m_dir is destroyed, so the directory is no longer the working one when it is
  // removed.
  if (m_entered) fs::current_path(m_previous, ignored);
}

}  // namespace murkfall::testkit
