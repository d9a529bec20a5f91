// Folders of their own for tests that write files.
#pragma once

#include <filesystem>
#include <string>

namespace zo2zori::testing {

// <temp>/<stem>_<pid>_<running test's name>, emptied and created afresh.
std::filesystem::path FreshTestFolder(const std::string& stem);

// Removes the folder with everything in it, owner permissions restored first (a test may have
// locked it); errors are ignored.
void RemoveTestFolder(const std::filesystem::path& folder);

}  // namespace zo2zori::testing
