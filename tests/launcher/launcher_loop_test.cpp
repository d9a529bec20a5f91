// The launcher's entry and frame loop on the fake display with the clock stepped by hand: the null
// context, the context's defaults and the updater's view, key repeat, the mouse mapping of a
// letter-boxed window, the hit rectangles of every screen, the update screen's buttons, the screen
// dumps (only once the disc check has ended), the end of the loop and what it stores, the stand-in
// of the update screen, the SYSTEM screen's settings screen, and the navigation inputs.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/nav_inputs.h"
#include "game/launcher/settings_screen.h"
#include "host/base/settings.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "tests/launcher/launcher_kit.h"
#include "tests/support/capture.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;

constexpr int kVkEnter = 0x0D, kVkEscape = 0x1B, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr u64 kMs = 1000000;

TEST_F(LauncherTest, ANullContextStartsTheGameWithoutAWindow) {
  EXPECT_TRUE(RunKv2Launcher(nullptr));
  EXPECT_FALSE(zo2zori::g_launcher_active);
  EXPECT_EQ(zo2zori::g_display.load(), nullptr);
}

TEST_F(LauncherTest, StartUpFillsTheContextDefaultsAndTheUpdatersView) {
  OpenDisplay();
  setenv("APPIMAGE", "/opt/kv2/KV2.AppImage", 1);
  context = {};
  context.data_dir = (folder_ / "data").string();
  context.program_dir = (folder_ / "program").string();
  VelloranLauncher l(&context);
  zo2zori::testing::OutputCapture err;
  l.Begin();
  EXPECT_EQ(context.title, "Karvath 2");
  EXPECT_EQ(context.version, "0.0.1-dev");
  EXPECT_EQ(context.boot_file, "KRVX_319.07");
  EXPECT_EQ(context.boot_sha256, "");
  EXPECT_EQ(l.config.title, "Karvath 2");
  EXPECT_EQ(l.config.current_version, "0.0.1-dev");
  EXPECT_EQ(l.config.product, "kv2");
  EXPECT_EQ(l.config.asset_prefix, "KV2-PC");
  EXPECT_EQ(l.config.install_dir, context.program_dir);
  EXPECT_EQ(l.config.appimage_path, "/opt/kv2/KV2.AppImage");
  EXPECT_EQ(l.package_kind, updater::PackageKind::LinuxAppImage);
  // Dev and test builds name no repository: no update check at start.
  EXPECT_EQ(l.config.repository, "");
  EXPECT_FALSE(l.checking);
  // The AppImage's folder decides whether an install can go in place.
  EXPECT_FALSE(l.can_install);
  EXPECT_EQ(l.install_blocker, "The AppImage folder isn't writable (/opt/kv2).");
  // No image anywhere: nothing to check, the cursor on ASSEMBLY.
  EXPECT_EQ(l.disc.state, DiscState::NotSet);
  EXPECT_EQ(l.title_item, 1);
  EXPECT_TRUE(zo2zori::g_launcher_active);
  EXPECT_FLOAT_EQ(zo2zori::g_launcher_aspect, 16.0f / 9.0f);
  EXPECT_EQ(display->Calls().at(display->Calls().size() - 5), "SetTitle(Orvane \xC2\xB7 Velloran Launcher)");
  EXPECT_EQ(err.Text(), "");
  // A frame presents the whole 1280 x 720 picture.
  ASSERT_TRUE(l.Pass());
  u32 w = 0, h = 0;
  EXPECT_EQ(display->LastPicture(&w, &h).size(), 921600u);
  EXPECT_EQ(w, 1280u);
  EXPECT_EQ(h, 720u);
  unsetenv("APPIMAGE");
  VelloranLauncher tar(&context);
  tar.Begin();
  EXPECT_EQ(tar.package_kind, updater::PackageKind::LinuxTarGz);
  EXPECT_TRUE(tar.can_install);
}

// A build that names a repository (as a release build does) checks for updates at start, unless
// the player turned the check off; the check runs the updater's, here a fake one.
TEST_F(LauncherTest, ANamedRepositoryChecksForUpdatesAtStartUnlessTurnedOff) {
  OpenDisplay();
  static int checks;
  checks = 0;
  testing::LauncherCalls& calls = testing::LauncherNeighbours();
  calls.repository = "owner/kv2";
  calls.check_for_updates = [](const updater::Config& config, const std::atomic<bool>*) {
    ++checks;
    EXPECT_EQ(config.repository, "owner/kv2");
    return updater::CheckResult{};
  };
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "update_check on" : "update_check off");
    zo2zori::SetSetting("update_check", on ? "on" : "off");
    checks = 0;
    VelloranLauncher l(&context);
    l.Begin();
    EXPECT_EQ(l.config.repository, "owner/kv2");
    EXPECT_EQ(l.checking, on);
    ASSERT_TRUE(WaitFor([&] {
      EXPECT_TRUE(l.Pass());
      return !l.checking;
    }));
    EXPECT_EQ(checks, on ? 1 : 0);
  }
}

// Runs passes while holding keys; the pass times (the clock at each pass's start) and the title
// item after each pass.
struct Trace {
  std::vector<u64> times;
  std::vector<int> items;
};
Trace Passes(VelloranLauncher& l, int count) {
  Trace trace;
  for (int i = 0; i < count; ++i) {
    trace.times.push_back(g_now);
    EXPECT_TRUE(l.Pass());
    trace.items.push_back(l.title_item);
  }
  return trace;
}

TEST_F(LauncherTest, AHeldKeyFiresAtOnceThenAfter340MsThenEvery95Ms) {
  OpenDisplay();
  VelloranLauncher l(&context);
  l.Begin();
  ASSERT_EQ(l.title_item, 1);
  // Passes 16 to 18 ms apart: the pacing sleep, plus up to 2 ms more.
  g_on_sleep = [](u64 sleeps) { g_now += (sleeps % 3) * kMs; };
  Key(kVkDown, true);
  const Trace trace = Passes(l, 80);
  std::vector<u64> moved, expected;
  for (size_t i = 0; i < trace.items.size(); ++i) {
    if (trace.items[i] != (i == 0 ? 1 : trace.items[i - 1])) moved.push_back(trace.times[i]);
  }
  // The rule by hand over the same pass times: the first pass, the first at or after 340 ms, then
  // the first at or after 95 ms from the previous repeat.
  u64 due = trace.times[0];
  for (const u64 t : trace.times) {
    if (t < due) continue;
    expected.push_back(t);
    due = t + (expected.size() == 1 ? 340 : 95) * kMs;
  }
  EXPECT_EQ(moved, expected);
  ASSERT_GE(moved.size(), 5u);
  EXPECT_GE(moved[1] - moved[0], 340 * kMs);
  EXPECT_LT(moved[1] - moved[0], 359 * kMs);
  EXPECT_TRUE(l.touched);
  // Released, then held with up as well: the two cancel out, every pass.
  Key(kVkDown, false);
  Passes(l, 2);
  const int before = l.title_item;
  Key(kVkDown, true);
  Key(kVkUp, true);
  for (const int item : Passes(l, 60).items) EXPECT_EQ(item, before);
}

TEST_F(LauncherTest, TheMouseMapsOntoThePictureLetterBoxedAt16By9) {
  OpenDisplay();
  VelloranLauncher l(&context);
  struct Case {
    int w, h;
    float x, y;
    bool inside;
    float cx, cy;
  } cases[] = {
      // clang-format off
      {2560, 1080, 320, 0, true, 0, 0},          // wide: shown 1920 x 1080 from x 320
      {2560, 1080, 2240, 1080, true, 1280, 720},
      {2560, 1080, 1280, 540, true, 640, 360},
      {1000, 1000, 500, 218.75f, true, 640, 0},  // tall: shown 1000 x 562.5 from y 218.75
      {1000, 1000, 0, 781.25f, true, 0, 720},
      {1280, 720, 10, 20, false, -1, -1},        // outside the window: absent
      // clang-format on
  };
  for (const Case& c : cases) {
    display->pixel_width = c.w;
    display->pixel_height = c.h;
    display->panel_mouse = {c.inside, c.x, c.y, 1, 4, 2.0f, true};
    const LauncherPointer p = l.ReadPointer();
    EXPECT_EQ(p.present, c.inside) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.x, c.cx) << c.w << "x" << c.h << " at " << c.x;
    EXPECT_FLOAT_EQ(p.y, c.cy) << c.w << "x" << c.h << " at " << c.y;
    // The buttons come as they are, inside or not.
    EXPECT_EQ(p.held, 1u);
    EXPECT_EQ(p.clicks, 4u);
    EXPECT_FLOAT_EQ(p.wheel, 2.0f);
    EXPECT_TRUE(p.moved);
  }
  display->pixel_width = 0;
  display->panel_mouse = {true, 5, 5, 1, 1, 0, true};
  EXPECT_FALSE(l.ReadPointer().present);
}

// The pointer moved to (x, y) in one pass of input.
LauncherPointer At(float x, float y, u32 clicks = 0) {
  LauncherPointer p;
  p.present = true;
  p.x = x;
  p.y = y;
  p.clicks = clicks;
  p.moved = true;
  return p;
}

TEST_F(LauncherTest, HitRectanglesIncludeLeftAndTopAndExcludeRightAndBottom) {
  VelloranLauncher l(&context);
  l.disc.state = DiscState::Verified;  // all four setup buttons
  l.checked = true;                    // three update buttons
  l.check.update_available = true;
  l.check.release.asset_name = "KV2-PC-linux-x64.tar.gz";
  l.check.release.asset_url = "https://example.invalid/a";
  l.can_install = true;
  struct Rect {
    LauncherScreen screen;
    int item;
    float x, y, w, h;
  } rects[] = {
      // clang-format off
      {LauncherScreen::Title, 0, 52, 144, 380, 60},    {LauncherScreen::Title, 3, 52, 348, 380, 60},
      {LauncherScreen::Title, 5, 52, 484, 380, 60},    {LauncherScreen::Setup, 0, 996, 148, 114, 42},
      {LauncherScreen::Setup, 1, 1118, 148, 100, 42},  {LauncherScreen::Setup, 2, 866, 542, 204, 42},
      {LauncherScreen::Setup, 3, 1082, 542, 136, 42},  {LauncherScreen::Mods, 0, 476, 148, 742, 64},
      {LauncherScreen::Mods, 1, 476, 214, 742, 52},    {LauncherScreen::Mods, 2, 476, 316, 742, 64},
      {LauncherScreen::Mods, 3, 1018, 540, 200, 42},   {LauncherScreen::Update, 0, 640, 542, 178, 42},
      {LauncherScreen::Update, 1, 830, 542, 194, 42},  {LauncherScreen::Update, 2, 1036, 542, 182, 42},
      // clang-format on
  };
  const auto selection = [&](LauncherScreen s) -> int& {
    return s == LauncherScreen::Title ? l.title_item
           : s == LauncherScreen::Setup ? l.setup_item
           : s == LauncherScreen::Mods ? l.mods_item
                                       : l.update_item;
  };
  const std::array<bool, ui::kNavInputCount> none{};
  for (const Rect& r : rects) {
    const struct {
      float x, y;
      bool hit;
    } probes[] = {{r.x, r.y, true},
                  {r.x + r.w - 0.01f, r.y + r.h - 0.01f, true},
                  {r.x + r.w, r.y, false},
                  {r.x, r.y + r.h, false},
                  {r.x - 0.01f, r.y + 1, false},
                  {r.x + 1, r.y - 0.01f, false}};
    for (const auto& probe : probes) {
      l.screen = r.screen;
      const int other = r.item == 0 ? 1 : 0;
      selection(r.screen) = other;
      l.HandleScreenInput(none, none, At(probe.x, probe.y));
      EXPECT_EQ(selection(r.screen), probe.hit ? r.item : other)
          << LauncherScreenName(r.screen) << " item " << r.item << " at (" << probe.x << ", " << probe.y << ")";
    }
  }
  // A right click on the title screen does nothing.
  l.screen = LauncherScreen::Title;
  l.title_item = 2;
  l.HandleScreenInput(none, none, At(5, 5, 4));
  EXPECT_EQ(l.screen, LauncherScreen::Title);
  EXPECT_EQ(l.title_item, 2);
  // The BACK hint (1148, 672, 96, 30) takes a left click back to the title, edges alike.
  for (const auto& [x, y, back] : std::vector<std::tuple<float, float, bool>>{
           // clang-format off
           {1148, 672, true}, {1243.99f, 701.99f, true}, {1244, 680, false}, {1150, 702, false},
           {1147.99f, 680, false}}) {
           // clang-format on
    l.screen = LauncherScreen::Mods;
    l.mods_item = 3;
    l.HandleScreenInput(none, none, At(x, y, 1));
    EXPECT_EQ(l.screen == LauncherScreen::Title, back) << x << ", " << y;
  }
}

TEST_F(LauncherTest, TheUpdateScreenShowsOneTwoOrThreeButtons) {
  VelloranLauncher l(&context);
  struct Case {
    const char* what;
    std::function<void(VelloranLauncher&)> set;
    int count;
  } cases[] = {
      {"nothing checked", [](VelloranLauncher&) {}, 2},
      {"an update with a package that can be installed", [](VelloranLauncher&) {}, 3},
      {"the same without an install in place", [](VelloranLauncher& v) { v.can_install = false; }, 2},
      {"the same while a check runs", [](VelloranLauncher& v) { v.checking = true; }, 2},
      {"the same without a package address", [](VelloranLauncher& v) { v.check.release.asset_url.clear(); }, 2},
      {"the same without a package name", [](VelloranLauncher& v) { v.check.release.asset_name.clear(); }, 2},
      {"no update", [](VelloranLauncher& v) { v.check.update_available = false; }, 2},
      {"not checked yet", [](VelloranLauncher& v) { v.checked = false; }, 2},
      {"an install running", [](VelloranLauncher& v) { v.installing = true; }, 1},
  };
  bool first = true;
  for (const Case& c : cases) {
    l.checking = l.installing = false;
    l.checked = !first;
    l.check.update_available = !first;
    l.check.release.asset_name = first ? "" : "KV2-PC-linux-x64.tar.gz";
    l.check.release.asset_url = first ? "" : "https://example.invalid/a";
    l.can_install = !first;
    first = false;
    c.set(l);
    EXPECT_EQ(l.UpdateButtonCount(), c.count) << c.what;
  }
  // While installing, back only cancels (the screen stays); otherwise it leaves.
  std::array<bool, ui::kNavInputCount> back{};
  back[ui::kNavBack] = true;
  l.screen = LauncherScreen::Update;
  l.installing = true;
  l.HandleScreenInput(back, back, LauncherPointer{});
  EXPECT_EQ(l.screen, LauncherScreen::Update);
  EXPECT_TRUE(l.cancel_install);
  EXPECT_EQ(l.notice, "Cancelling download...");
  EXPECT_FALSE(l.notice_is_problem);
  l.installing = false;
  l.HandleScreenInput({}, {}, At(5, 5, 4));  // a right click
  EXPECT_EQ(l.screen, LauncherScreen::Title);
}

// A disc check that waits until the test lets it finish.
std::mutex g_gate_mutex;
std::condition_variable g_gate_changed;
bool g_gate_open = false;
DiscInfo GatedInspect(const std::string& path, const std::string&, const std::string&) {
  std::unique_lock<std::mutex> lock(g_gate_mutex);
  g_gate_changed.wait(lock, [] { return g_gate_open; });
  DiscInfo info;
  info.path = path;
  info.state = DiscState::Verified;
  info.message = "Verified: KRVX_319.07.";
  return info;
}

std::vector<std::string> DumpFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const char* screen : {"title", "setup", "mods", "settings", "update"}) {
    const fs::path file = folder / (std::string("launcher_") + screen + ".bmp");
    if (fs::exists(file)) names.push_back(file.string());
  }
  return names;
}

TEST_F(LauncherTest, ScreenDumpsAppearOnceTheDiscCheckHasEnded) {
  OpenDisplay();
  const fs::path dumps = folder_ / "dumps";
  fs::create_directories(dumps);
  setenv("ZO2ZORI_LAUNCHER_DUMP", dumps.c_str(), 1);
  g_gate_open = false;
  testing::LauncherNeighbours().inspect_disc = GatedInspect;
  context.disc = (folder_ / "game.iso").string();
  VelloranLauncher l(&context);
  struct Gate {
    // Lets the check end before the launcher joins it, whatever happens below.
    ~Gate() { Open(); }
    static void Open() {
      {
        std::lock_guard<std::mutex> lock(g_gate_mutex);
        g_gate_open = true;
      }
      g_gate_changed.notify_all();
    }
  } gate;
  l.Begin();
  EXPECT_EQ(l.disc.state, DiscState::Checking);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(l.Pass());
  EXPECT_TRUE(DumpFiles(dumps).empty());
  Gate::Open();
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.verify_ready;
  }));
  EXPECT_TRUE(DumpFiles(dumps).empty());
  ASSERT_TRUE(l.Pass());  // takes the result, then dumps
  EXPECT_EQ(l.disc.state, DiscState::Verified);
  const std::vector<std::string> files = DumpFiles(dumps);
  ASSERT_EQ(files.size(), 5u);
  // Each: the 54-byte header of a 1280 x 720 top-down 32-bit picture, then the frame of its
  // screen drawn at phase 0.25 with blink on.
  const LauncherScreen shown = l.screen;
  for (int i = 0; i < kLauncherScreenCount; ++i) {
    l.screen = static_cast<LauncherScreen>(i);
    std::vector<u32> frame;
    l.RenderFrame(&frame, 0.25f, true);
    const std::string file = (dumps / (std::string("launcher_") + LauncherScreenName(l.screen) + ".bmp")).string();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 3686454u) << file;
    const auto le32 = [&](size_t at) {
      u32 v = 0;
      for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<u8>(bytes[at + i]);
      return v;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(2), 3686454u);
    EXPECT_EQ(le32(6), 0u);
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 1280u);
    EXPECT_EQ(static_cast<i32>(le32(22)), -720);
    EXPECT_EQ(le32(26), 1u | 32u << 16);
    EXPECT_EQ(le32(30), 0u);
    EXPECT_EQ(le32(34), 3686400u);
    EXPECT_EQ(bytes.compare(54, std::string::npos, reinterpret_cast<const char*>(frame.data()), 3686400), 0) << file;
  }
  l.screen = shown;
  // Written once per call; the launcher goes on, and the shown screen is the one it was.
  fs::remove_all(dumps);
  fs::create_directories(dumps);
  EXPECT_EQ(l.screen, LauncherScreen::Title);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(l.Pass());
  EXPECT_TRUE(DumpFiles(dumps).empty());
}

TEST_F(LauncherTest, ADumpFolderThatCannotBeWrittenOrIsEmptyWritesNothing) {
  OpenDisplay();
  setenv("ZO2ZORI_LAUNCHER_DUMP", (folder_ / "no such folder").c_str(), 1);
  VelloranLauncher missing(&context);
  missing.Begin();
  ASSERT_TRUE(missing.Pass());
  ASSERT_TRUE(missing.Pass());
  EXPECT_TRUE(missing.dumped);
  EXPECT_FALSE(fs::exists(folder_ / "no such folder"));
  // An empty value names no folder: nothing lands at the file system's root.
  const bool there = fs::exists("/launcher_title.bmp");
  setenv("ZO2ZORI_LAUNCHER_DUMP", "", 1);
  VelloranLauncher empty(&context);
  empty.Begin();
  ASSERT_TRUE(empty.Pass());
  if (!there) {
    EXPECT_FALSE(fs::exists("/launcher_title.bmp"));
    std::error_code ignored;
    for (const char* s : {"title", "setup", "mods", "settings", "update"}) {
      fs::remove(std::string("/launcher_") + s + ".bmp", ignored);
    }
  }
}

TEST_F(LauncherTest, EndingTheLoop) {
  // EXIT from the keys ends the launcher without the game.
  OpenDisplay();
  context.disc = "";
  Key(kVkUp, true);
  g_on_sleep = [this](u64 sleeps) {
    if (sleeps == 2) Key(kVkUp, false);
    if (sleeps == 3) Key(kVkUp, true);  // item 1 -> 0 -> 5
    if (sleeps == 4) Key(kVkEnter, true);
  };
  EXPECT_FALSE(RunKv2Launcher(&context));
  EXPECT_FALSE(zo2zori::WindowClosed());
  EXPECT_EQ(zo2zori::Setting("disc", ""), "");

  // A closed window ends it with false, as does a picture that cannot be shown.
  VelloranLauncher closed(&context);
  closed.Begin();
  display->closed = true;
  EXPECT_FALSE(closed.Pass());
  EXPECT_FALSE(closed.Finish());
}

TEST_F(LauncherTest, StartingTheGameWritesTheDiscPathBack) {
  OpenDisplay();
  const std::string image = (folder_ / "game.iso").string();
  testing::LauncherNeighbours().inspect_disc = [](const std::string& path, const std::string&, const std::string&) {
    DiscInfo info;
    info.path = path;
    info.state = DiscState::Verified;
    return info;
  };
  zo2zori::SetSetting("disc", "old.iso");
  context.disc = image;
  VelloranLauncher l(&context);
  l.Begin();
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.verify_ready;
  }));
  ASSERT_TRUE(l.Pass());
  EXPECT_EQ(l.title_item, 0);  // the cursor stays on SORTIE
  l.ActivateTitleItem(0);
  EXPECT_TRUE(l.done);
  EXPECT_TRUE(l.Pass() == false);
  context.disc.clear();
  EXPECT_TRUE(l.Finish());
  EXPECT_EQ(context.disc, image);
  EXPECT_EQ(zo2zori::Setting("disc", ""), image);
  EXPECT_NE(ReadSettingsFile().find("disc=" + image + "\n"), std::string::npos);
}

TEST_F(LauncherTest, EveryScreenDrawsSilentlyAndAnUnknownOneShowsTheBackdrop) {
  OpenDisplay();
  VelloranLauncher l(&context);
  l.Begin();
  zo2zori::testing::OutputCapture err;
  for (int screen = 0; screen < kLauncherScreenCount; ++screen) {
    l.screen = static_cast<LauncherScreen>(screen);
    ASSERT_TRUE(l.Pass());
  }
  EXPECT_EQ(err.Text(), "");
  std::vector<u32> bare = ui::GetSpaceBackdrop(1280, 720);
  ui::Canvas canvas(1280, 720, &bare);
  ui::DrawTunnelRings(canvas, 0.25f);
  // A screen value outside 0 to 4 shows the backdrop and rings and says nothing; an empty picture
  // vector comes out 1280 x 720.
  l.screen = static_cast<LauncherScreen>(9);
  std::vector<u32> odd;
  l.RenderFrame(&odd, 0.25f, false);
  EXPECT_EQ(odd, bare);
}

TEST_F(LauncherTest, TheSystemScreenIsTheSettingsScreen) {
  OpenDisplay();
  VelloranLauncher l(&context);
  l.Begin();
  l.ActivateTitleItem(3);
  ASSERT_EQ(l.screen, LauncherScreen::Settings);
  // The loop hands the screen its keys: down to Frame rate, right steps it, and the screen's
  // messages count launcher frames.
  zo2zori::testing::OutputCapture err;
  Key(kVkDown, true);
  ASSERT_TRUE(l.Pass());
  Key(kVkDown, false);
  EXPECT_EQ(l.settings.row, 1);
  EXPECT_EQ(l.settings.tick, l.frame);
  Key(kVkRight, true);
  ASSERT_TRUE(l.Pass());
  Key(kVkRight, false);
  EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] frame_rate = 120"});
  EXPECT_EQ(zo2zori::Setting("frame_rate", ""), "120");
  // And its pointer, in picture pixels: a click on the DEFAULT hint resets the row.
  display->panel_mouse = {true, 960, 687, 0, 1, 0, true};
  ASSERT_TRUE(l.Pass());
  EXPECT_EQ(l.settings.status, "Frame rate reset to default.");
  EXPECT_EQ(l.settings.status_until, l.frame + 240);
  EXPECT_EQ(zo2zori::Setting("frame_rate", "absent"), "absent");
  // The frame is the backdrop with the rings and the settings screen over them, without the
  // launcher's footer.
  std::vector<u32> expected = ui::GetSpaceBackdrop(1280, 720);
  ui::Canvas canvas(1280, 720, &expected);
  ui::DrawTunnelRings(canvas, 0.25f);
  ui::SettingsScreenState copy = l.settings;
  ui::RenderSettingsOnCanvas(canvas, copy, true, nullptr);
  std::vector<u32> frame;
  l.RenderFrame(&frame, 0.25f, true);
  EXPECT_EQ(frame, expected);
  // Back goes to the title.
  Key(kVkEscape, true);
  ASSERT_TRUE(l.Pass());
  EXPECT_EQ(l.screen, LauncherScreen::Title);
}

TEST_F(LauncherTest, NavigationInputsFromKeysAndTheFirstController) {
  OpenDisplay();
  using namespace ui;
  const struct {
    int key;
    int input;
  } keys[] = {{0x78, kNavPanel}, {0x26, kNavUp},       {0x28, kNavDown},    {0x25, kNavLeft},
              {0x27, kNavRight}, {0x0D, kNavAccept},   {0x1B, kNavBack},    {0x2E, kNavReset},
              {0x08, kNavReset}, {0x21, kNavPrevTab},  {0x51, kNavPrevTab}, {0x22, kNavNextTab},
              {0x45, kNavNextTab}};
  for (const auto& k : keys) {
    Key(k.key, true);
    std::array<bool, kNavInputCount> expected{};
    expected[k.input] = true;
    EXPECT_EQ(ReadNavInputs(), expected) << "key " << k.key;
    Key(k.key, false);
  }
  const struct {
    u16 buttons;
    u8 lx, ly;
    int input;  // -1: none
  } pads[] = {{1u << 1 | 1u << 2, 128, 128, kNavPanel}, {1u << 1, 128, 128, -1},  {1u << 4, 128, 128, kNavUp},
              {1u << 6, 128, 128, kNavDown},            {1u << 7, 128, 128, kNavLeft}, {1u << 5, 128, 128, kNavRight},
              {1u << 14, 128, 128, kNavAccept},         {1u << 13, 128, 128, kNavBack}, {1u << 12, 128, 128, kNavReset},
              {1u << 10, 128, 128, kNavPrevTab},        {1u << 11, 128, 128, kNavNextTab},
              {0, 128, 63, kNavUp},                     {0, 128, 64, -1},           {0, 128, 193, kNavDown},
              {0, 128, 192, -1},                        {0, 63, 128, kNavLeft},     {0, 193, 128, kNavRight}};
  display->controllers.resize(1);
  for (const auto& p : pads) {
    display->controllers[0].state = {};
    display->controllers[0].state.buttons = p.buttons;
    display->controllers[0].state.left_x = p.lx;
    display->controllers[0].state.left_y = p.ly;
    std::array<bool, kNavInputCount> expected{};
    if (p.input >= 0) expected[p.input] = true;
    EXPECT_EQ(ReadNavInputs(), expected) << "buttons " << p.buttons << " stick " << int{p.lx} << ", " << int{p.ly};
  }
  // Without the focus nothing counts, unless a key script drives the keys.
  display->controllers[0].state = {};
  display->controllers[0].state.buttons = 1u << 14;
  Key(kVkDown, true);
  display->focused = false;
  EXPECT_EQ(ReadNavInputs(), (std::array<bool, kNavInputCount>{}));
  ASSERT_TRUE(zo2zori::ScriptKey("up", 0, 5));
  std::array<bool, kNavInputCount> scripted{};
  scripted[kNavUp] = true;       // the script stands in for the keyboard ...
  scripted[kNavAccept] = true;   // ... and the controller still counts
  EXPECT_EQ(ReadNavInputs(), scripted);
}

// A key pressed and let go since the last read counts once; presses made while the window has no
// focus, or while a key script stands in for the keyboard, are dropped, not kept for later.
TEST_F(LauncherTest, NavigationInputsTakeKeyPressesBetweenReadsOnce) {
  OpenDisplay();
  using namespace ui;
  const int down = zo2zori::KeyScancode(kVkDown), enter = zo2zori::KeyScancode(kVkEnter);
  std::array<bool, kNavInputCount> both{};
  both[kNavDown] = both[kNavAccept] = true;
  display->key_presses = {down, enter};
  EXPECT_EQ(ReadNavInputs(), both);
  EXPECT_EQ(ReadNavInputs(), (std::array<bool, kNavInputCount>{})) << "once";
  display->focused = false;
  display->key_presses = {down};
  EXPECT_EQ(ReadNavInputs(), (std::array<bool, kNavInputCount>{}));
  display->focused = true;
  EXPECT_EQ(ReadNavInputs(), (std::array<bool, kNavInputCount>{})) << "dropped without the focus";
  ASSERT_TRUE(zo2zori::ScriptKey("up", 0, 5));
  display->key_presses = {down};
  std::array<bool, kNavInputCount> scripted{};
  scripted[kNavUp] = true;
  EXPECT_EQ(ReadNavInputs(), scripted) << "the script stands in for the keyboard";
  EXPECT_TRUE(display->key_presses.empty());
}

}  // namespace
}  // namespace kv2::launcher_test
