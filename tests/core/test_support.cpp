/*
 * Hands out scratch directory paths while a static list keeps the owning objects. A listener
 * registered during static initialisation clears that list after each test, and the directories go
 * with it.
 */
#include "core/test_support.h"

#include <vector>

#include "testkit/scratch_directory.h"

namespace murkfall::testing {

namespace {

std::vector<testkit::ScratchDirectory>& madeForThisTest() {
  static std::vector<testkit::ScratchDirectory> dirs;
  return dirs;
}

class RemoveScratchDirectories final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { madeForThisTest().clear(); }
};

// GoogleTest's listener list takes ownership of the object, so nothing here deletes it.
const bool kRemovesScratchDirectories = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveScratchDirectories);
  return true;
}();

}  // namespace

std::filesystem::path scratchDirectory() {
  testkit::ScratchDirectory dir("murkfall-test");
  if (!dir.valid()) {
    ADD_FAILURE() << "no scratch directory under " << std::filesystem::temp_directory_path();
    return {};
  }
  return madeForThisTest().emplace_back(std::move(dir)).path();
}

}  // namespace murkfall::testing
