// The window tests' shared kit (see window_kit.h).
#include "tests/window/window_kit.h"

#include <fstream>
#include <sstream>

namespace zo2zori::window_test {
namespace {

// One global holds a test's scripted state, because the neighbours below are plain functions with
// no object to carry it. They read it at each call, so a test may change a field after the window
// is open.
Script g_script;

std::unique_ptr<ps2gpu::Display> Make(const char* title, std::string* error, const char* by) {
  auto display = std::make_unique<testing::FakeDisplay>();
  // The script only borrows the display. The caller owns it, so this pointer is good only while
  // that owner keeps the object.
  g_script.display = display.get();
  g_script.made_title = title;
  g_script.made_by = by;
  return display;
}

std::unique_ptr<ps2gpu::Display> MakeVulkan(const char* title, int, int, std::string* error) {
  if (!g_script.vulkan_error.empty()) {
    *error = g_script.vulkan_error;
    return nullptr;
  }
  return Make(title, error, "vulkan");
}

std::unique_ptr<ps2gpu::Display> MakeSdl(const char* title, int, int, std::string* error) {
  if (g_script.sdl_fails) {
    *error = "SDL_Init: no display";
    return nullptr;
  }
  return Make(title, error, "sdl");
}

bool Lost() { return g_script.device_lost; }

bool Progress(u64* made, u64* total) {
  *made = g_script.made;
  *total = g_script.total;
  return g_script.outstanding;
}

bool NativeVideo(ps2gpu::Display&, u64) { return g_script.native_video; }

// Rows are 64 pixels wide, so 1792 pixels give a height of 28. A size that is no multiple of 64
// leaves its last, partial row out of the height.
bool GsPicture(std::vector<u32>* pixels, u32* width, u32* height) {
  if (g_script.gs_picture.empty()) return false;
  *pixels = g_script.gs_picture;
  *width = 64;
  *height = static_cast<u32>(g_script.gs_picture.size() / 64);
  return true;
}

u64 PackCount() { return g_script.pack_count; }
bool PackOn() { return g_script.pack_on; }
void SetPackOn(bool on) { g_script.pack_on = on; }
bool Upscaler() { return g_script.upscaler; }
bool UpscalerOn() { return g_script.upscaler_on; }
void SetUpscalerOn(bool on) { g_script.upscaler_on = on; }
void MenuStep() { ++g_script.menu_steps; }
bool MenuOpen() { return g_script.menu_open; }
u64 Now() { return g_script.now; }

// No real time passes. The hook runs last, so it sees the advanced clock, and it can end a wait by
// clearing outstanding. Time that a hook itself adds to now does not count in slept.
void Sleep(u64 ns) {
  g_script.now += ns;
  g_script.slept += ns;
  if (g_script.on_sleep != nullptr) g_script.on_sleep(g_script);
}

}  // namespace

Script& S() { return g_script; }

void UseScript() {
  testing::WindowCalls& calls = testing::WindowNeighbours();
  calls.create_vulkan_display = MakeVulkan;
  calls.create_sdl_display = MakeSdl;
  calls.device_lost = Lost;
  calls.pipeline_warm_progress = Progress;
  calls.present_native_video = NativeVideo;
  calls.gs_picture = GsPicture;
  calls.texture_pack_count = PackCount;
  calls.texture_pack_enabled = PackOn;
  calls.set_texture_pack_enabled = SetPackOn;
  calls.upscale_available = Upscaler;
  calls.upscale_enabled = UpscalerOn;
  calls.set_upscale_enabled = SetUpscalerOn;
  calls.update_pc_menu = MenuStep;
  calls.pc_menu_open = MenuOpen;
  calls.now_ns = Now;
  calls.sleep_ns = Sleep;
}

void WindowTest::SetUp() {
  // Assigning in place keeps references from S() valid and drops the previous test's display
  // pointer and sleep hook.
  g_script = Script{};
  UseScript();
  folder_ = testing::FreshTestFolder("window_test");
  settings_ = (folder_ / "pc_settings.ini").string();
  LoadSettings(settings_);
}

void WindowTest::TearDown() {
  // The reset comes first, while the folder with the settings file still exists.
  testing::ResetRuntime();
  testing::RemoveTestFolder(folder_);
}

testing::FakeDisplay* WindowTest::Open() {
  // A fresh script has no display, so a first open that fails before making one returns null here.
  EXPECT_TRUE(OpenWindow(L"PS2 port", 1280, 720));
  return g_script.display;
}

std::string WindowTest::ReadSettingsFile() const {
  std::ifstream in(settings_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zo2zori::window_test
