// What the window tests share: a fresh settings file, the shared fake display made by the window's
// own OpenWindow (through the window's table of neighbours), a clock stepped by hand, and a texture
// pack, a PC menu and pipeline progress the test scripts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/window/window.h"
#include "tests/support/capture.h"
#include "tests/support/fake_display.h"
#include "tests/support/folders.h"

namespace zo2zori::window_test {

// The scripted neighbours.
struct Script {
  u64 now = 10000000000;  // the clock, ns
  u64 slept = 0;          // ns slept in all
  std::string vulkan_error;  // empty: the Vulkan factory makes a fake display
  bool sdl_fails = false;
  std::string made_title;    // the title the last display was made with
  std::string made_by;       // "vulkan" or "sdl"
  testing::FakeDisplay* display = nullptr;  // the last one made
  u64 made = 0, total = 0;   // pipeline warm-up progress
  bool outstanding = false;
  bool device_lost = false;
  bool native_video = false;
  std::vector<u32> gs_picture;  // empty: the GS has nothing to show
  u64 pack_count = 0;
  bool pack_on = false;
  bool upscaler = false;
  bool upscaler_on = false;
  bool menu_open = false;
  int menu_steps = 0;
  // Called at every sleep of the window, with the time already advanced.
  void (*on_sleep)(Script&) = nullptr;
};

Script& S();

// Points the window's neighbours at the script (after a runtime reset).
void UseScript();

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // OpenWindow on the script's fake display; the display made.
  testing::FakeDisplay* Open();
  std::string ReadSettingsFile() const;

  std::filesystem::path folder_;
  std::string settings_;
};

}  // namespace zo2zori::window_test
