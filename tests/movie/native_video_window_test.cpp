// The native video frame on the plain SDL display in a real window on the run's Xvfb: a
// published picture of eight colour bars (BT.601 studio range) presented through its YUV planes,
// as xwd reads the window back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/display/window_display.h"
#include "host/movie/native_video.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/xvfb.h"

namespace zo2zori::testing {
namespace {

struct Bar {
  u8 y, cb, cr;
  u32 rgb;  // 0xRRGGBB
};
// White, yellow, cyan, green, magenta, red, blue and black: 75 % bars (RGB 191 or 0) in 8-bit
// BT.601, with the colour the native conversion gives each.
const Bar kBars[8] = {
    {180, 128, 128, 0xBFBFBF}, {161, 44, 142, 0xBFBE00}, {131, 156, 44, 0x00BFBE}, {112, 72, 58, 0x00BE00},
    {84, 184, 198, 0xBF00C0},  {65, 100, 212, 0xBF0001}, {35, 212, 114, 0x0000BF}, {16, 128, 128, 0x000000},
};

TEST(NativeVideoWindow, ColourBarsShowOnTheSdlDisplay) {
  if (!UseXvfb()) return;
  if (RequireTool("xwd", "x11-apps").empty() || RequireTool("convert", "imagemagick").empty()) return;
  ps2gpu::UseControllers(false);
  std::string why;
  std::unique_ptr<ps2gpu::Display> display = ps2gpu::CreateSdlDisplay("native video", 640, 448, &why);
  ASSERT_NE(display, nullptr) << why;
  SDL_Window* window = dynamic_cast<ps2gpu::SdlWindowDisplay*>(display.get())->Window();
  while (!(display->PixelWidth() == 640 && display->Focused())) {
    display->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(display->PixelWidth(), 640);

  // 640 x 448 as the decoder lays it out: each bar 80 pixels wide.
  Yuv420Frame f;
  f.width = 640;
  f.height = 448;
  f.y_stride = 640;
  f.c_stride = 320;
  f.y.resize(640 * 448);
  f.cb.resize(320 * 224);
  f.cr.resize(320 * 224);
  for (u32 row = 0; row < 448; ++row) {
    for (u32 x = 0; x < 640; ++x) f.y[row * 640 + x] = kBars[x / 80].y;
  }
  for (u32 row = 0; row < 224; ++row) {
    for (u32 x = 0; x < 320; ++x) {
      f.cb[row * 320 + x] = kBars[x / 40].cb;
      f.cr[row * 320 + x] = kBars[x / 40].cr;
    }
  }
  PublishNativeVideoFrame(f);
  ASSERT_TRUE(PresentNativeVideoFrame(*display, 0));
  display->Pump();
  const Screenshot shot = CaptureWindow(window);
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 448);
  // The picture fills the window's height: 4:3 in 640 x 448 is 597 x 448 at x 21.
  const auto near = [](u32 got, u32 want) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
      if (std::abs(a - b) > 6) return false;
    }
    return true;
  };
  for (int bar = 0; bar < 8; ++bar) {
    const int x = 21 + static_cast<int>((bar * 80 + 40) * 597 / 640);
    EXPECT_PRED2(near, shot.Pixel(x, 224), kBars[bar].rgb) << "bar " << bar;
  }
  EXPECT_EQ(shot.Pixel(5, 224), 0u) << "the letterbox";
  ClearNativeVideoFrame();
  EXPECT_FALSE(PresentNativeVideoFrame(*display, 0));
  display.reset();
  ps2gpu::UseControllers(true);
}

}  // namespace
}  // namespace zo2zori::testing
