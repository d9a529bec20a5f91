// The launcher tests' kit (see launcher_kit.h).
#include "tests/launcher/launcher_kit.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "host/window/window.h"

namespace kv2::launcher_test {

// Gives each launcher test its own clock, folders and environment. SetUp routes the launcher's
// time and pacing sleep to g_now, so time moves only by a sleep or a test's own write, and
// TearDown puts the current folder and PATH back. Key needs OpenDisplay first, since it writes to
// the display set there.
std::atomic<u64> g_now{0};
std::function<void(u64 sleeps)> g_on_sleep;

namespace {
std::atomic<u64> g_sleeps{0};
}  // namespace

void LauncherTest::SetUp() {
  WindowTest::SetUp();
  g_now = 5000000000000ull;
  g_sleeps = 0;
  g_on_sleep = nullptr;
  testing::LauncherCalls& calls = testing::LauncherNeighbours();
  // As a dev build, whatever repository this build names: a test that needs one sets it.
  calls.repository = "";
  calls.now_ns = [] { return g_now.load(); };
  calls.sleep_ns = [](u64 ns) {
    g_now += ns;
    // Counted before the hook runs, so the first sleep of a test passes 1.
    const u64 sleeps = ++g_sleeps;
    if (g_on_sleep) g_on_sleep(sleeps);
  };
  std::filesystem::create_directories(folder_ / "data");
  std::filesystem::create_directories(folder_ / "program");
  std::filesystem::create_directories(folder_ / "here");
  previous_folder_ = std::filesystem::current_path();
  const char* path = std::getenv("PATH");
  // Copied, because a later setenv can invalidate getenv's pointer; an unset PATH comes back as
  // empty.
  previous_path_ = path != nullptr ? path : "";
  std::filesystem::current_path(folder_ / "here");
  context.data_dir = (folder_ / "data").string();
  context.program_dir = (folder_ / "program").string();
  context.title = "Karvath 2";
  context.version = "0.1";
  context.boot_file = "KRVX_319.07";
  unsetenv("ZO2ZORI_LAUNCHER_DUMP");
  unsetenv("APPIMAGE");
}

void LauncherTest::TearDown() {
  // Dropped first: a test's hook may capture locals that are already gone.
  g_on_sleep = nullptr;
  std::filesystem::current_path(previous_folder_);
  setenv("PATH", previous_path_.c_str(), 1);
  unsetenv("ZO2ZORI_LAUNCHER_DUMP");
  WindowTest::TearDown();
}

zo2zori::testing::FakeDisplay* LauncherTest::OpenDisplay() {
  display = Open();
  // The launcher picture's own size, so pointer positions map one to one.
  display->pixel_width = 1280;
  display->pixel_height = 720;
  return display;
}

void LauncherTest::Key(int code, bool down) {
  const int scancode = zo2zori::KeyScancode(code);
  if (down) {
    display->keys_down.insert(scancode);
  } else {
    display->keys_down.erase(scancode);
  }
}

// done() runs on the calling thread, so it may make launcher passes itself.
bool LauncherTest::WaitFor(const std::function<bool()>& done) {
  while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LauncherTest::WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace kv2::launcher_test
