/*
 * Gives a test its own scratch folder, named by pid and test so that test processes running side
 * by side keep apart.
 */
#include "tests/support/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace zo2zori::testing {

namespace fs = std::filesystem;

fs::path FreshTestFolder(const std::string& stem) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::temp_directory_path() /
                          (stem + "_" + std::to_string(getpid()) + "_" + (test != nullptr ? test->name() : "x"));
  // Files left under the same name by an earlier run must not be seen by this one.
  RemoveTestFolder(folder);
  fs::create_directories(folder);
  return folder;
}

void RemoveTestFolder(const fs::path& folder) {
  std::error_code error;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(folder, error);
}

}  // namespace zo2zori::testing
