// The SDL display and the window half without an X server (SDL's dummy video driver): the
// factory's failures and their texts, the display operations the SDL display leaves at their
// defaults, and what the window half keeps of overlay, reticle and cursor pictures that are too
// large or too short.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/display/window_display.h"
#include "tests/support/capture.h"

namespace ps2gpu {
namespace {

class SdlDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::unsetenv("SDL_RENDER_DRIVER");
    UseControllers(false);
  }
  void TearDown() override {
    ::unsetenv("SDL_RENDER_DRIVER");
    UseControllers(true);
  }
};

TEST_F(SdlDisplay, FactoryFailuresSayWhichStepFailed) {
  const auto starts_with = [](const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0 && text.size() > head.size();
  };
  std::string why;
  // No X display to talk to.
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  ::setenv("DISPLAY", ":65000", 1);
  EXPECT_EQ(CreateSdlDisplay("no display", 640, 448, &why), nullptr);
  EXPECT_TRUE(starts_with(why, "SDL_Init: ")) << why;
  if (saved.empty()) {
    ::unsetenv("DISPLAY");
  } else {
    ::setenv("DISPLAY", saved.c_str(), 1);
  }
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);

  // A window SDL refuses to make.
  why.clear();
  EXPECT_EQ(CreateSdlDisplay("too large", 100000, 448, &why), nullptr);
  EXPECT_TRUE(starts_with(why, "SDL_CreateWindow: ")) << why;

  // No renderer: SDL2 falls back from any renderer asked for to the next that works, down to the
  // software one, which fails only when the window's pixels cannot be had. A child process with
  // too little address space for a 16384 x 16384 window shows that (not under the sanitizers,
  // which need the address space themselves).
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  int status = 0;
  const std::string text = zo2zori::testing::ChildOutput(
      [] {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = 512ull << 20;
        ::setrlimit(RLIMIT_AS, &limit);
        std::string why;
        const bool made = CreateSdlDisplay("no renderer", 16384, 16384, &why) != nullptr;
        // The texts the window half prints go to the same pipe: the reason comes last, alone.
        std::fprintf(stdout, "\n%s", made ? "made" : why.c_str());
        return 0;
      },
      &status);
  const std::string reason = text.substr(text.rfind('\n') + 1);
  EXPECT_TRUE(starts_with(reason, "SDL_CreateRenderer: ")) << text;
#endif

  why.clear();
  const std::unique_ptr<Display> display = CreateSdlDisplay("works", 640, 448, &why);
  ASSERT_NE(display, nullptr) << why;
  EXPECT_EQ(why, "");
  EXPECT_EQ(display->Describe(), "SDL's software renderer (no GPU display)");
}

TEST_F(SdlDisplay, GpuOperationsKeepTheirDefaults) {
  std::string why;
  const std::unique_ptr<Display> display = CreateSdlDisplay("defaults", 640, 448, &why);
  ASSERT_NE(display, nullptr) << why;
  EXPECT_EQ(display->SharedGpu(), nullptr);
  EXPECT_FALSE(display->PresentImage(1, 2, 640, 448));
  EXPECT_FALSE(display->PresentImageAt(1, 2, 640, 448, 0));
  EXPECT_EQ(display->HoldImage(1, 2, 640, 448), -1);
  display->ShowHeld(0, 0);
  EXPECT_FALSE(display->ResetDevice());
  Display::HdrConfig hdr;
  hdr.enabled = true;
  hdr.peak_nits = 4000;
  display->SetHdr(hdr);
  const Display::HdrConfig now = display->Hdr();
  EXPECT_FALSE(now.enabled);
  EXPECT_EQ(now.peak_nits, 1000);
  EXPECT_EQ(now.paper_white_nits, 200);
  EXPECT_FALSE(display->HdrActive());
  EXPECT_FALSE(display->HdrSupported());
  const PacingStats pacing = display->TakePacing();
  EXPECT_EQ(pacing.presents, 0u);
  EXPECT_EQ(pacing.mean_ms, 0);
  EXPECT_EQ(pacing.jitter_ms, 0);
  EXPECT_EQ(pacing.longest_ms, 0);
  display->SetVrr(true);
  EXPECT_FALSE(display->Vrr());
  display->SetGpuBoost(true);
  EXPECT_FALSE(display->GpuBoosted());
  double period = 7;
  u64 next = 9;
  EXPECT_FALSE(display->RefreshTiming(&period, &next));
  EXPECT_EQ(period, 7);
  EXPECT_EQ(next, 9u);
  EXPECT_FALSE(display->Vsync());
  display->SetVsync(true);
  EXPECT_TRUE(display->Vsync());

  // Pictures of no size show nothing; a picture is shown; the rate is 0 until half a second ends.
  const std::vector<u32> picture(640 * 448, 0xFF336699);
  EXPECT_TRUE(display->Present(picture.data(), 0, 448));
  EXPECT_TRUE(display->Present(picture.data(), 640, 448));
  EXPECT_EQ(display->PresentsPerSecond(), 0);
  const std::vector<u8> luma(64 * 48, 16), chroma(32 * 24, 128);
  EXPECT_TRUE(display->PresentYuv420(luma.data(), 64, chroma.data(), chroma.data(), 32, 1, 48, false));
  EXPECT_TRUE(display->PresentYuv420(luma.data(), 64, nullptr, chroma.data(), 32, 64, 48, false));
  EXPECT_TRUE(display->PresentYuv420(luma.data(), 64, chroma.data(), chroma.data(), 32, 64, 48, true));
  EXPECT_TRUE(display->Pump());
}

// The window half on its own, without a window, with its stores in view.
class Probe : public SdlWindowDisplay {
 public:
  bool Present(const u32*, u32, u32) override { return true; }
  bool PresentImage(u64, int, u32, u32) override {
    ++images;
    return true;
  }
  std::string Describe() const override { return "probe"; }
  Gpu* SharedGpu() override { return nullptr; }

  struct Stored {
    size_t pixels;
    u32 width, height;
    u64 version;
  };
  Stored Reticle() const {
    std::lock_guard<std::mutex> lock(overlay_lock);
    return {reticle.pixels.size(), reticle.width, reticle.height, reticle.version};
  }
  Stored Overlay() const {
    std::lock_guard<std::mutex> lock(overlay_lock);
    return {overlay.pixels.size(), overlay.width, overlay.height, overlay.version};
  }
  size_t CursorArt() const {
    std::lock_guard<std::mutex> lock(mouse_lock);
    return cursor_art.pixels.size();
  }
  int images = 0;
};

TEST(WindowHalf, PicturesTooLargeOrTooShortAreCleared) {
  Probe probe;
  // The reticle is at most 64 x 64; neither picture may hold fewer than width x height pixels.
  const struct {
    bool reticle;
    const char* what;
    u32 width, height;
    size_t pixels;
    bool kept;
  } kPictures[] = {
      {true, "64 x 64", 64, 64, 4096, true},
      {true, "one pixel short", 64, 64, 4095, false},
      {true, "65 wide", 65, 10, 650, false},
      {true, "65 high", 10, 65, 650, false},
      {true, "larger vector", 8, 8, 100, true},
      {true, "empty", 0, 0, 0, false},
      {false, "whole", 300, 200, 60000, true},
      {false, "short", 300, 200, 59999, false},
      {false, "large", 2000, 100, 200000, true},
      {false, "size overflowing 32 bits", 0x10000, 0x10000, 16, false},
  };
  EXPECT_EQ(probe.Reticle().version, 1u);
  EXPECT_EQ(probe.Overlay().version, 1u);
  for (const auto& c : kPictures) {
    const u64 version = (c.reticle ? probe.Reticle() : probe.Overlay()).version;
    std::vector<u32> pixels(c.pixels, 0xFF00FF00);
    if (c.reticle) {
      probe.SetReticle(std::move(pixels), c.width, c.height);
    } else {
      probe.SetOverlay(std::move(pixels), c.width, c.height);
    }
    const Probe::Stored stored = c.reticle ? probe.Reticle() : probe.Overlay();
    EXPECT_EQ(stored.version, version + 1) << c.what;
    EXPECT_EQ(stored.pixels, c.kept ? c.pixels : 0) << c.what;
    EXPECT_EQ(stored.width, c.kept ? c.width : 0) << c.what;
    EXPECT_EQ(stored.height, c.kept ? c.height : 0) << c.what;
  }

  probe.SetCursorArt(std::vector<u32>(32 * 32, 0xFFFFFFFF), 32, 32, 0, 0);
  EXPECT_EQ(probe.CursorArt(), 1024u);
  probe.SetCursorArt(std::vector<u32>(31 * 32, 0xFFFFFFFF), 32, 32, 0, 0);
  EXPECT_EQ(probe.CursorArt(), 0u) << "short cursor art counts as none";

  // Without a window: nothing to measure, nothing to toggle, no latch set.
  EXPECT_EQ(probe.PixelWidth(), 0);
  EXPECT_EQ(probe.PixelHeight(), 0);
  EXPECT_EQ(probe.WindowAspect(), 0);
  EXPECT_FALSE(probe.Fullscreen());
  probe.SetFullscreen(true);
  EXPECT_FALSE(probe.Fullscreen());
  Display::PanelMouse panel;
  EXPECT_FALSE(probe.TakePanelMouse(&panel));
  Display::MouseState mouse;
  EXPECT_TRUE(probe.TakeMouse(&mouse));
  EXPECT_FALSE(mouse.inside);
  int x = 1, y = 1, w = 1, h = 1;
  EXPECT_FALSE(probe.DesktopArea(&x, &y, &w, &h));
  EXPECT_FALSE(probe.TakeCapture());
  EXPECT_FALSE(probe.KeyDown(-1));

  // PresentImageAt of a display that shows GPU images only at once shows it at once.
  EXPECT_TRUE(probe.PresentImageAt(1, 2, 3, 4, 123456789));
  EXPECT_EQ(probe.images, 1);
}

}  // namespace
}  // namespace ps2gpu
