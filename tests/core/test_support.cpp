#include "core/test_support.h"

#include <stdlib.h>

#include <fstream>
#include <vector>

namespace murkfall::testing {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path>& madeForThisTest() {
  static std::vector<fs::path> dirs;
  return dirs;
}

// Removes `dir` whole, also where a test took its own permissions away.
void removeTree(const fs::path& dir) {
  std::error_code ignored;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(dir, ignored);
}

class RemoveScratchDirectories final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const fs::path& dir : madeForThisTest()) removeTree(dir);
    madeForThisTest().clear();
  }
};

const bool kRemovesScratchDirectories = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveScratchDirectories);
  return true;
}();

}  // namespace

fs::path scratchDirectory() {
  std::string name = (fs::temp_directory_path() / "murkfall-test-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "no scratch directory under " << fs::temp_directory_path();
    return {};
  }
  madeForThisTest().emplace_back(name);
  return name;
}

void writeSwitches(const std::filesystem::path& file, const std::array<std::int16_t, 12>& values) {
  std::string bytes(12 * 128, '\0');
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(values[i]);
    bytes[i * 128] = static_cast<char>(v & 0xFF);
    bytes[i * 128 + 1] = static_cast<char>(v >> 8);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace murkfall::testing
