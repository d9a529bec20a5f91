// The window's turn of every frame on the shared fake display: the pump's hot keys (capture,
// frame-rate counter, the texture key's table), banners and their end, the fullscreen setting kept
// in step, the pipelines line, the hang test; the present's choice of picture and its failures;
// the overlay's layout and colours, and the settings panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/run/frame_end.h"
#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using testing::OutputCapture;

constexpr u32 kBackground = 0xff101420;
constexpr u32 kFirstLine = 0xff78beff;
constexpr u32 kOtherLine = 0xffebebeb;
constexpr u32 kPrompt = 0xffffd23c;

TEST_F(WindowTest, WithoutAWindowThePumpAnswersTheClosedFlag) {
  EXPECT_TRUE(PumpWindow());
  PresentFrame();
  g_closed = true;
  EXPECT_FALSE(PumpWindow());
}

TEST_F(WindowTest, ThePumpServesTheCaptureAndTheFrameRateKeys) {
  testing::FakeDisplay* d = Open();
  EXPECT_TRUE(PumpWindow());
  EXPECT_EQ(d->Pumps(), 1u);
  EXPECT_EQ(S().menu_steps, 1) << "the PC menu's step runs in every pump";
  d->capture_key = true;
  PumpWindow();
  EXPECT_TRUE(RequestCapture()) << "the pump asked for a capture already";

  // The counter key turns "fps_counter" on; a display that has not presented shows "FPS --".
  d->fps_key = true;
  PumpWindow();
  EXPECT_EQ(Setting("fps_counter", ""), "on");
  u32 w = 0, h = 0;
  EXPECT_FALSE(d->Overlay(&w, &h).empty());
  EXPECT_EQ(h, 14u + 7u) << "one line at the smallest pitch (448-pixel window: 14)";
  // The rate line is redrawn at most every half second, only when it changed.
  d->presents_per_second = 59.9;
  const size_t calls = d->Calls().size();
  S().now += 400000000;
  PumpWindow();
  EXPECT_EQ(d->Calls().size(), calls) << "not yet";
  S().now += 100000000;
  PumpWindow();
  EXPECT_GT(d->Calls().size(), calls);
  const u32 first_width = w;
  d->Overlay(&w, &h);
  EXPECT_GT(w, first_width) << "\"FPS 59.9\" is wider than \"FPS --\"";
  d->fps_key = true;
  PumpWindow();
  EXPECT_EQ(Setting("fps_counter", ""), "off");
  EXPECT_TRUE(d->Overlay(&w, &h).empty());
  EXPECT_EQ(d->Calls().back(), "SetOverlay(0x0)");
}

// The texture key over what is loaded: a pack, the upscaler, both or neither.
TEST_F(WindowTest, TheTextureKeyTable) {
  testing::FakeDisplay* d = Open();
  const struct {
    u64 pack;
    bool upscaler, pack_on, upscaler_on;
    bool pack_after, upscaler_after;
    const char* banner;  // null: the key does nothing
    const char* saved;   // the settings saved, "texture_pack=..,hd_textures=.."
  } kCases[] = {
      {5, true, false, false, true, true, "HD TEXTURES ON  (Tab)", "on,on"},
      {5, true, true, true, false, false, "HD TEXTURES OFF  (Tab)", "off,off"},
      {5, true, true, false, false, false, "HD TEXTURES OFF  (Tab)", "off,off"},
      {0, true, false, false, false, true, "HD TEXTURES ON  (Tab)", "-,on"},
      {0, true, true, false, true, true, "HD TEXTURES ON  (Tab)", "-,on"},  // no textures: the upscaler decides
      {5, false, false, false, true, false, "TEXTURE PACK ON  (Tab)", "on,-"},
      {5, false, true, false, false, false, "TEXTURE PACK OFF  (Tab)", "off,-"},
      {0, false, false, false, false, false, nullptr, "-,-"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.banner != nullptr ? c.banner : "nothing");
    RemoveSetting("texture_pack");
    RemoveSetting("hd_textures");
    S().pack_count = c.pack;
    S().upscaler = c.upscaler;
    S().pack_on = c.pack_on;
    S().upscaler_on = c.upscaler_on;
    SetWindowOverlay({});
    d->texture_key = true;
    PumpWindow();
    EXPECT_EQ(S().pack_on, c.pack_after);
    EXPECT_EQ(S().upscaler_on, c.upscaler_after);
    EXPECT_EQ(Setting("texture_pack", "-") + "," + Setting("hd_textures", "-"), c.saved);
    u32 w = 0, h = 0;
    EXPECT_EQ(d->Overlay(&w, &h).empty(), c.banner == nullptr);
    S().now += 3000000000;  // past any banner
    PumpWindow();
  }
}

TEST_F(WindowTest, ABannerGoesAfterTwoSecondsUnlessTheMenuHoldsTheScreen) {
  testing::FakeDisplay* d = Open();
  S().upscaler = true;
  d->texture_key = true;
  PumpWindow();
  EXPECT_FALSE(d->Overlay().empty());
  S().now += 1999999999;
  PumpWindow();
  EXPECT_FALSE(d->Overlay().empty());
  S().now += 1;
  PumpWindow();
  EXPECT_TRUE(d->Overlay().empty()) << "2 s after the key";

  d->texture_key = true;
  PumpWindow();
  S().menu_open = true;
  S().now += 2000000000;
  PumpWindow();
  EXPECT_FALSE(d->Overlay().empty()) << "the menu's lines are left to it";
}

TEST_F(WindowTest, AFullscreenChangeMadeInTheWindowIsSaved) {
  testing::FakeDisplay* d = Open();
  d->fullscreen = true;  // already so at the first pump: not saved
  PumpWindow();
  EXPECT_EQ(Setting("fullscreen", "unset"), "unset");
  d->fullscreen = false;  // Alt+Enter in the window
  PumpWindow();
  EXPECT_EQ(Setting("fullscreen", ""), "off");
  d->fullscreen = true;
  PresentFrame();
  EXPECT_EQ(Setting("fullscreen", ""), "on");
  EXPECT_NE(ReadSettingsFile().find("fullscreen=on\n"), std::string::npos);
}

TEST_F(WindowTest, AClosedWindowEndsTheTurn) {
  testing::FakeDisplay* d = Open();
  d->closed = true;
  EXPECT_FALSE(PumpWindow());
  EXPECT_TRUE(WindowClosed());
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(PumpWindow());
}

TEST_F(WindowTest, ThePipelinesLineFollowsTheWarmUp) {
  testing::FakeDisplay* d = Open();
  g_pipelines_behind = true;
  S().outstanding = true;
  S().made = 250;
  S().total = 1000;
  PumpWindow();
  u32 w = 0, h = 0;
  EXPECT_FALSE(d->Overlay(&w, &h).empty());
  EXPECT_EQ(h, 21u);
  S().made = 400;
  S().now += 400000000;
  PumpWindow();
  const auto calls = d->Calls().size();
  S().now += 100000001;
  PumpWindow();
  EXPECT_GT(d->Calls().size(), calls) << "redrawn half a second later with the new count";
  S().outstanding = false;
  S().made = 1000;
  OutputCapture err;
  S().now += 600000000;
  PumpWindow();
  EXPECT_EQ(err.Text(), "[window] first start: all 1000 GPU pipelines made\n");
  EXPECT_FALSE(g_pipelines_behind);
  EXPECT_TRUE(d->Overlay().empty());
}

TEST_F(WindowTest, TheHangTestStopsTheWindowOnce) {
  Open();
  ::setenv("ZO2ZORI_TEST_HANG", "5:2", 1);
  OutputCapture err;
  PumpWindow();
  S().now += 4999999999;
  PumpWindow();
  EXPECT_EQ(err.Text(), "");
  S().now += 1;
  PumpWindow();
  S().now += 10000000000;
  PumpWindow();
  ::unsetenv("ZO2ZORI_TEST_HANG");
  EXPECT_EQ(err.Text(),
            "[test] the window's thread stops answering for 2 s\n[test] the window's thread answers again\n");
  EXPECT_EQ(S().slept, 2000000000u);
}

TEST_F(WindowTest, PresentFrameChoosesThePicture) {
  testing::FakeDisplay* d = Open();
  S().gs_picture.assign(64 * 32, 0xff00ff00);
  PresentFrame();
  u32 w = 0, h = 0;
  EXPECT_EQ(d->LastPicture(&w, &h)[0], 0xff00ff00u) << "the GS's picture";
  EXPECT_EQ(w, 64u);
  EXPECT_EQ(h, 32u);

  // The picture source comes first; one that has nothing leaves it to the GS.
  bool offer = true;
  SetPictureSource([&offer](std::vector<u32>* pixels, u32* width, u32* height) {
    if (!offer) return false;
    pixels->assign(8 * 4, 0xffff0000);
    *width = 8;
    *height = 4;
    return true;
  });
  PresentFrame();
  EXPECT_EQ(d->LastPicture(&w, &h)[0], 0xffff0000u);
  EXPECT_EQ(w, 8u);
  offer = false;
  PresentFrame();
  EXPECT_EQ(d->LastPicture(&w, &h)[0], 0xff00ff00u);

  // A native video frame presents itself: nothing else is shown.
  const u64 pictures = d->Pictures();
  S().native_video = true;
  PresentFrame();
  EXPECT_EQ(d->Pictures(), pictures);
  S().native_video = false;

  // A source whose picture is smaller than its size is not shown.
  SetPictureSource([](std::vector<u32>* pixels, u32* width, u32* height) {
    pixels->assign(10, 0);
    *width = 8;
    *height = 4;
    return true;
  });
  PresentFrame();
  EXPECT_EQ(d->Pictures(), pictures);
  SetPictureSource(nullptr);

  // A refused picture closes the window, unless the GPU device is lost.
  d->refuse_pictures = true;
  S().device_lost = true;
  OutputCapture err;
  PresentFrame();
  EXPECT_FALSE(WindowClosed());
  EXPECT_EQ(err.Text(), "");
  S().device_lost = false;
  PresentFrame();
  EXPECT_TRUE(WindowClosed());
  EXPECT_EQ(err.Text(), "[window] a picture could not be shown: the window closed\n");
}

TEST_F(WindowTest, PresentFrameWithAClosedWindowPresentsNothing) {
  testing::FakeDisplay* d = Open();
  S().gs_picture.assign(64, 1);
  d->closed = true;
  PresentFrame();
  EXPECT_TRUE(WindowClosed());
  EXPECT_EQ(d->Pictures(), 0u);
}

// The overlay's layout from the window's height: 720 pixels give a pitch of 15 and text at scale
// 1, 1080 a pitch of 22 at scale 2. Lines start at p/4 + 1 + p*i, p/2 from the left; the first
// line is blue, the others white, a line starting with '>' yellow, on a dark ground.
struct Drawn {
  u32 width = 0, height = 0;
  std::vector<u32> pixels;
  // The first and last rows and columns holding the colour, and the narrowest horizontal run of it.
  void Extent(u32 colour, int* top, int* bottom, int* left, int* right, int* thinnest) const {
    *top = *left = 1 << 30;
    *bottom = *right = -1;
    *thinnest = 1 << 30;
    for (u32 y = 0; y < height; ++y) {
      int run = 0;
      for (u32 x = 0; x <= width; ++x) {
        const bool on = x < width && pixels[y * width + x] == colour;
        if (on) {
          *top = std::min(*top, static_cast<int>(y));
          *bottom = std::max(*bottom, static_cast<int>(y));
          *left = std::min(*left, static_cast<int>(x));
          *right = std::max(*right, static_cast<int>(x));
          ++run;
        } else if (run != 0) {
          *thinnest = std::min(*thinnest, run);
          run = 0;
        }
      }
    }
  }
};

Drawn DrawOverlay(testing::FakeDisplay* d, int window_height, const std::vector<std::string>& lines) {
  d->pixel_height = window_height;
  SetWindowOverlay({});
  SetWindowOverlay(lines);
  Drawn drawn;
  drawn.pixels = d->Overlay(&drawn.width, &drawn.height);
  return drawn;
}

TEST_F(WindowTest, TheOverlaysLayoutAndColours) {
  testing::FakeDisplay* d = Open();
  const std::vector<std::string> lines = {"HD TEXTURES ON  (Tab)", "FPS --", "> PRESS ENTER"};
  const struct {
    int window;
    int pitch;
    int scale;
  } kLayouts[] = {{720, 15, 1}, {1080, 22, 2}, {300, 14, 1}, {2160, 45, 4}};
  int text_width_720 = 0;
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.window);
    const Drawn o = DrawOverlay(d, c.window, lines);
    ASSERT_EQ(o.height, static_cast<u32>(3 * c.pitch + c.pitch / 2));
    EXPECT_EQ(o.pixels[0], kBackground);
    EXPECT_EQ(o.pixels.back(), kBackground);
    const u32 colours[] = {kFirstLine, kOtherLine, kPrompt};
    for (int i = 0; i < 3; ++i) {
      int top, bottom, left, right, thinnest;
      o.Extent(colours[i], &top, &bottom, &left, &right, &thinnest);
      const int line_top = c.pitch / 4 + 1 + c.pitch * i;
      EXPECT_GE(top, line_top) << "line " << i;
      EXPECT_LE(bottom, line_top + 12 * c.scale) << "line " << i;
      EXPECT_LT(bottom, line_top + c.pitch) << "line " << i;
      EXPECT_EQ(left, c.pitch / 2) << "line " << i << ": its first letter's stem";
      EXPECT_EQ(thinnest, c.scale) << "line " << i << ": the thinnest stroke is one font pixel";
    }
    // The widest line plus a pitch: the text's width scales with the text.
    const int text = static_cast<int>(o.width) - c.pitch;
    if (c.window == 720) text_width_720 = text;
    EXPECT_EQ(text, text_width_720 * c.scale) << "the widest line scaled";
  }
  // Text of bytes the font does not have is drawn, not read past its tables.
  const Drawn odd = DrawOverlay(d, 720, {std::string("\x01\xff\x7f\xc3\xa9", 5)});
  EXPECT_GT(odd.width, 15u);
}

TEST_F(WindowTest, TheOverlayAtMostFillsA1280By720Picture) {
  testing::FakeDisplay* d = Open();
  const Drawn o = DrawOverlay(d, 1080, std::vector<std::string>(60, std::string(400, 'W')));
  EXPECT_EQ(o.width, 1280u);
  EXPECT_EQ(o.height, 720u);
}

TEST_F(WindowTest, ASettingsPanelTakesTheOverlaysPlace) {
  testing::FakeDisplay* d = Open();
  SetWindowOverlay({"FPS 60.0"});
  SetWindowPanel(std::vector<u32>(300 * 200, 0xff123456), 300, 200);
  EXPECT_TRUE(g_panel_shown);
  auto calls = d->Calls();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"SetOverlayCentred(1)", "SetOverlayRight(0)", "SetOverlay(300x200)"}));
  SetWindowOverlay({"other"});
  EXPECT_EQ(d->Calls().size(), calls.size()) << "the text waits while the panel shows";
  SetWindowPanel({}, 0, 0);
  EXPECT_FALSE(g_panel_shown);
  calls = d->Calls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[calls.size() - 4], "SetOverlayCentred(0)");
  EXPECT_EQ(calls[calls.size() - 3], "SetOverlay(0x0)");
  EXPECT_EQ(calls[calls.size() - 2], "SetOverlayRight(0)");
  EXPECT_EQ(calls.back().rfind("SetOverlay(", 0), 0u) << "the text is drawn again";
  EXPECT_NE(calls.back(), "SetOverlay(0x0)");
  SetWindowPanel({}, 0, 0);
  EXPECT_EQ(d->Calls().size(), calls.size()) << "no panel: nothing to take down";
}

}  // namespace
}  // namespace zo2zori::window_test
