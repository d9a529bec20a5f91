// The launcher borrowing the window: its title, aspect and no anti-aliasing while it runs, the
// settings changed meanwhile applied only at its end, a minimised window, a closed window with the
// reopen that follows, and the launcher without any window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

std::vector<std::string> CallsSince(testing::FakeDisplay* d, size_t first) {
  const auto all = d->Calls();
  return {all.begin() + static_cast<long>(first), all.end()};
}

TEST_F(WindowTest, TheLauncherBorrowsTheWindowAndGivesItBack) {
  SetSetting("antialiasing", "smaa");
  SetSetting("vsync", "on");
  testing::FakeDisplay* d = Open();
  size_t mark = d->Calls().size();
  BeginLauncherWindow("Launcher", 16.0f / 9.0f);
  EXPECT_EQ(CallsSince(d, mark),
            (std::vector<std::string>{"SetTitle(Launcher)", "SetOverlay(0x0)", "SetOverlayCentred(1)",
                                      "SetAspect(1.7778)", "SetAntiAliasing(0)"}));
  // The launcher's settings screen changes aspect and anti-aliasing: saved, not applied.
  mark = d->Calls().size();
  SetWindowAspect("4:3");
  SetWindowAntiAliasing("fxaa");
  EXPECT_TRUE(CallsSince(d, mark).empty());
  EXPECT_NE(ReadSettingsFile().find("aspect=4:3\n"), std::string::npos);
  const std::vector<u32> picture(32 * 18, 0xff102030u);
  EXPECT_TRUE(PumpLauncherWindow());
  EXPECT_TRUE(PresentLauncherFrame(picture.data(), 32, 18));
  EXPECT_EQ(d->Calls().back(), "SetAspect(1.7778)");
  EXPECT_EQ(d->LastPicture(), picture);
  // Minimised: nothing shown, the launcher goes on.
  d->minimized = true;
  const size_t shown = d->Images().size();
  EXPECT_TRUE(PresentLauncherFrame(picture.data(), 32, 18));
  EXPECT_EQ(d->Images().size(), shown);
  d->minimized = false;
  mark = d->Calls().size();
  EndLauncherWindow(false);
  EXPECT_EQ(CallsSince(d, mark),
            (std::vector<std::string>{"SetOverlayCentred(0)", "SetOverlay(0x0)", "SetTitle(PS2 port)",
                                      "SetAspect(1.3333)", "SetAntiAliasing(1)", "SetKeepRefresh(1)", "SetVrr(0)",
                                      "SetGpuBoost(1)", "SetVsync(1)", "SetHdr(0,1000,200)"}));
  u32 w = 0, h = 0;
  EXPECT_EQ(d->LastPicture(&w, &h), std::vector<u32>(16 * 9, 0xff000000u));
  EXPECT_EQ(w, 16u);
  EXPECT_EQ(h, 9u);
  EXPECT_FALSE(g_launcher_active);
  // Anti-aliasing applies to the display again.
  SetWindowAntiAliasing("off");
  EXPECT_EQ(d->Calls().back(), "SetAntiAliasing(0)");
}

TEST_F(WindowTest, AClosedLauncherWindowEndsTheLauncherAndAReopenClearsIt) {
  testing::FakeDisplay* d = Open();
  BeginLauncherWindow("", 16.0f / 9.0f);
  for (const std::string& call : d->Calls()) EXPECT_EQ(call.rfind("SetTitle(", 0), std::string::npos) << call;
  d->closed = true;
  EXPECT_FALSE(PumpLauncherWindow());
  EXPECT_TRUE(g_closed);
  const std::vector<u32> picture(4, 0xffffffffu);
  EXPECT_FALSE(PresentLauncherFrame(picture.data(), 2, 2));
  EndLauncherWindow(true);
  EXPECT_FALSE(g_closed);
  for (const std::string& call : S().display->Calls()) EXPECT_NE(call, "SetOverlayCentred(1)") << "a new display";
  EXPECT_EQ(g_display.load(), S().display);
  EXPECT_EQ(S().made_title, "PS2 port");
  EXPECT_TRUE(WindowOpen());
  EXPECT_FALSE(g_launcher_active);
}

// A refused picture is a closed window, unless the GPU device was lost.
TEST_F(WindowTest, ARefusedLauncherPictureClosesUnlessTheDeviceWasLost) {
  testing::FakeDisplay* d = Open();
  BeginLauncherWindow("L", 1.5f);
  d->refuse_pictures = true;
  const std::vector<u32> picture(4, 0xffffffffu);
  S().device_lost = true;
  EXPECT_TRUE(PresentLauncherFrame(picture.data(), 2, 2));
  S().device_lost = false;
  EXPECT_FALSE(PresentLauncherFrame(picture.data(), 2, 2));
  EXPECT_TRUE(g_closed);
}

TEST_F(WindowTest, TheLauncherRunsWithoutAWindow) {
  BeginLauncherWindow("L", 1.5f);
  EXPECT_TRUE(g_launcher_active);
  EXPECT_EQ(g_launcher_aspect, 1.5f);
  EXPECT_TRUE(PumpLauncherWindow());
  const u32 pixel = 0;
  EXPECT_TRUE(PresentLauncherFrame(&pixel, 1, 1));
  EndLauncherWindow(true);
  EXPECT_FALSE(g_launcher_active);
  EXPECT_EQ(g_display.load(), nullptr);
}

}  // namespace
}  // namespace zo2zori::window_test
