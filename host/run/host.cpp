// Run flags, one-time notes and the game identity.
#include "host/run/host.h"

#include <cstdio>
#include <set>

#include "host/guest/dispatch.h"
#include "host/base/reset.h"

namespace zo2zori {

bool g_trace = false;
bool g_all_notes = false;
bool g_fast_disc = false;
bool g_vu_fast_default = false;
std::mutex g_notes_mutex;

namespace {

std::set<std::string> g_noted;

void ResetHostFlags() {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  g_noted.clear();
  g_trace = g_all_notes = g_fast_disc = g_vu_fast_default = false;
}

const testing::ResetHook kReset("host", 10, ResetHostFlags);

}  // namespace

void Note(const std::string& key, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  if (g_noted.insert(key).second) {
    RunStats().notes.push_back(text);
    std::fprintf(stderr, "[host] %s\n", text.c_str());
  } else if (g_all_notes) {
    std::fprintf(stderr, "[host] %s (again)\n", text.c_str());
  }
}

bool Noting(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  return g_all_notes || g_noted.count(key) == 0;
}

bool Tracing() { return g_trace; }
bool NotingAll() { return g_all_notes; }
bool FastDisc() { return g_fast_disc; }
void SetTracing(bool on) { g_trace = on; }
void SetNotingAll(bool on) { g_all_notes = on; }
void SetFastDisc(bool on) { g_fast_disc = on; }
void SetVuFastDefault(bool on) { g_vu_fast_default = on; }
bool FramePacingDefault() { return true; }

}  // namespace zo2zori

namespace zo2zori {
namespace {

LauncherContext g_identity;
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
  if (!data_dir.empty()) g_identity.data_dir = data_dir;
  if (!program_dir.empty()) g_identity.program_dir = program_dir;
}

const LauncherContext& GameIdentity() { return g_identity; }

void SetCustomLauncher(const CustomLauncher& launcher) { g_launcher = launcher; }
bool HasCustomLauncher() { return g_launcher.run != nullptr; }
CustomLauncher TheCustomLauncher() { return g_launcher; }

}  // namespace zo2zori
