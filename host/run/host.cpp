// The game identity and the custom launcher.
#include "host/run/host.h"

#include "host/base/reset.h"

namespace zo2zori {
namespace {

LauncherContext g_identity;
// A null run function means that no custom launcher is set.
CustomLauncher g_launcher{nullptr};

void ResetIdentity() {
  g_identity = LauncherContext{};
  g_launcher = CustomLauncher{nullptr};
}

const testing::ResetHook kResetIdentity("identity", 10, ResetIdentity);

}  // namespace

void SetGameIdentity(const std::string& title, const std::string& version, const std::string& boot_file,
                     const std::string& boot_sha256, const std::string& data_dir, const std::string& program_dir) {
  g_identity.title = title;
  g_identity.version = version;
  g_identity.boot_file = boot_file;
  g_identity.boot_sha256 = boot_sha256;
  // An empty folder keeps the one set earlier, whereas the four texts above are overwritten even
  // with empty ones.
  if (!data_dir.empty()) g_identity.data_dir = data_dir;
  if (!program_dir.empty()) g_identity.program_dir = program_dir;
}

// A reference to the live record, so a caller that keeps it sees later changes, including a reset.
const LauncherContext& GameIdentity() { return g_identity; }

void SetCustomLauncher(const CustomLauncher& launcher) { g_launcher = launcher; }
bool HasCustomLauncher() { return g_launcher.run != nullptr; }
// Returned by value, unlike the identity.
CustomLauncher TheCustomLauncher() { return g_launcher; }

}  // namespace zo2zori
