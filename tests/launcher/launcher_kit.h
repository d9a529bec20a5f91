// What the launcher tests share: the window kit's fake display and fresh settings file, the
// launcher's clock stepped by hand (its pacing sleep advances the clock, so no test sleeps), a
// context whose folders lie in the test's own folder (the current folder too, so the image search
// at start looks nowhere else), key holds on the fake display, and waiting for a worker.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "game/launcher/launcher.h"
#include "tests/window/window_kit.h"

namespace kv2::launcher_test {

// The launcher's clock, ns; each pacing sleep adds what it was asked for.
extern std::atomic<u64> g_now;
// Called at every pacing sleep after the clock moved (null: nothing), with the sleeps so far.
extern std::function<void(u64 sleeps)> g_on_sleep;

class LauncherTest : public zo2zori::window_test::WindowTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // A file with content (the folders made).
  static void WriteFile(const std::filesystem::path& path, const std::string& content = "");

 protected:
  // Holds or releases a key of the fake display (a Windows virtual-key code).
  void Key(int code, bool down);
  // Waits (in real time, without a limit: what never comes hangs the test) until done() holds;
  // always true.
  static bool WaitFor(const std::function<bool()>& done);
  zo2zori::LauncherContext context;
  zo2zori::testing::FakeDisplay* display = nullptr;  // null until OpenDisplay
  std::filesystem::path previous_folder_;
  std::string previous_path_;

  // Opens the window on the fake display.
  zo2zori::testing::FakeDisplay* OpenDisplay();
};

}  // namespace kv2::launcher_test
