// The native video frame: the conversion's own examples and its identity with the IPU model's
// colour conversion over every (Y, Cb, Cr), the smooth chroma's weights, the IPU macroblock
// layout with its edges, the switch and its settings, publishing, clearing and presenting on a
// display that takes YUV planes and on one that does not, the capture, the timing record, and a
// presenter thread beside the publishing one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/devices.h"
#include "host/movie/native_video.h"
#include "tests/movie/ipu_driver.h"
#include "tests/support/fake_display.h"

namespace zo2zori::testing {
namespace {

// A picture of the given planes, rows packed (the strides are the widths).
Yuv420Frame Picture(u32 w, u32 h, std::vector<u8> y, std::vector<u8> cb, std::vector<u8> cr) {
  Yuv420Frame f;
  f.width = w;
  f.height = h;
  f.y_stride = w;
  f.c_stride = (w + 1) / 2;
  f.y = std::move(y);
  f.cb = std::move(cb);
  f.cr = std::move(cr);
  return f;
}

Yuv420Frame Flat(u32 w, u32 h, u8 y, u8 cb, u8 cr) {
  const size_t chroma = size_t{(w + 1) / 2} * ((h + 1) / 2);
  return Picture(w, h, std::vector<u8>(size_t{w} * h, y), std::vector<u8>(chroma, cb), std::vector<u8>(chroma, cr));
}

// The IPU layout's words of a whole picture, back in raster order (R in the low byte).
std::vector<u32> IpuRaster(const Yuv420Frame& f, bool nearest) {
  const u32 mbw = (f.width + 15) / 16, mbh = (f.height + 15) / 16;
  std::vector<u32> blocks(size_t{mbw} * mbh * 256);
  Yuv420ToIpuMacroblocks(f, blocks.data(), mbw * mbh, nearest);
  std::vector<u32> raster(size_t{f.width} * f.height);
  for (u32 y = 0; y < f.height; ++y) {
    for (u32 x = 0; x < f.width; ++x)
      raster[size_t{y} * f.width + x] = blocks[((y / 16) * mbw + x / 16) * 256 + (y % 16) * 16 + x % 16];
  }
  return raster;
}

u32 Rgb(u32 word) { return word & 0xFFFFFF; }

class NativeVideo : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("ZO2ZORI_NATIVE_VIDEO");
    unsetenv("ZO2ZORI_NATIVE_VIDEO_NEAREST");
  }
};

// ---- the conversion ----

TEST_F(NativeVideo, TheConversionsExamplesInBothLayouts) {
  struct Case {
    u8 y, cb, cr;
    u32 r, g, b;
  };
  // clang-format off
  const Case cases[] = {
      {16, 128, 128, 0, 0, 0},       {126, 128, 128, 128, 128, 128}, {235, 128, 128, 255, 255, 255},
      {81, 90, 240, 254, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + " " + std::to_string(c.cb) + " " + std::to_string(c.cr));
    const Yuv420Frame f = Flat(2, 2, c.y, c.cb, c.cr);
    for (const bool nearest : {true, false}) {
      const std::vector<u32> ipu = IpuRaster(f, nearest);
      for (const u32 word : ipu) EXPECT_EQ(word, c.r | c.g << 8 | c.b << 16 | 0x80u << 24);
    }
    PublishNativeVideoFrame(f);
    std::vector<u32> bgra;
    u32 w = 0, h = 0;
    ASSERT_TRUE(NativeVideoBgra(&bgra, &w, &h));
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 2u);
    for (const u32 word : bgra) EXPECT_EQ(word, c.b | c.g << 8 | c.r << 16 | 0xFFu << 24);
  }
}

// The native conversion (nearest chroma) and the IPU model's CSC to RGB32 are one rule written
// twice: every (Y, Cb, Cr) gives the same colour. Macroblock m holds Cb = m mod 256 and Cr =
// m / 256 and every Y once.
TEST_F(NativeVideo, NearestIsTheIpusColourConversionForEveryTriple) {
  InstallDevices();
  constexpr u32 kBlocks = 65536;
  std::vector<u8> ipu_input(size_t{kBlocks} * 384);
  Yuv420Frame f = Flat(16, 16 * kBlocks, 0, 0, 0);
  for (u32 m = 0; m < kBlocks; ++m) {
    u8* mb = ipu_input.data() + size_t{m} * 384;
    for (u32 p = 0; p < 256; ++p) {
      const u8 y = static_cast<u8>(p * 7 + m);  // every value once in each macroblock
      mb[p] = y;
      f.y[size_t{m} * 256 + p] = y;
    }
    std::memset(mb + 256, static_cast<int>(m & 0xFF), 64);
    std::memset(mb + 320, static_cast<int>(m >> 8), 64);
    std::memset(f.cb.data() + size_t{m} * 64, static_cast<int>(m & 0xFF), 64);
    std::memset(f.cr.data() + size_t{m} * 64, static_cast<int>(m >> 8), 64);
  }
  const std::vector<u8> ipu = IpuDriver(IpuDriver::Feed::kDma).Csc(ipu_input, false, false);
  ASSERT_EQ(ipu.size(), size_t{kBlocks} * 1024);
  std::vector<u32> native(size_t{kBlocks} * 256);
  Yuv420ToIpuMacroblocks(f, native.data(), kBlocks, true);
  size_t differ = 0;
  for (size_t i = 0; i < native.size(); ++i) {
    u32 word;
    std::memcpy(&word, ipu.data() + 4 * i, 4);
    if (Rgb(word) != Rgb(native[i]) && ++differ <= 5) {
      ADD_FAILURE() << "macroblock " << i / 256 << " pixel " << i % 256 << ": IPU " << std::hex << word << " native "
                    << native[i];
    }
    if ((native[i] >> 24) != 0x80) ++differ;
  }
  EXPECT_EQ(differ, 0u);
}

// The smooth chroma's weights on a 1 x 5, a 3 x 3 and a 4 x 4 picture: each pixel's chroma is the
// rounded mix of the samples the hand table names, which the nearest conversion of that value
// must give.
TEST_F(NativeVideo, SmoothChromaMixesTheNeighbouringSamples) {
  struct Tap {
    u32 c0, c1, w0, w1;
  };
  const std::vector<Tap> one = {{0, 0, 4, 0}};
  const std::vector<Tap> three = {{0, 1, 4, 0}, {0, 1, 3, 1}, {0, 1, 1, 3}};
  const std::vector<Tap> four = {{0, 1, 4, 0}, {0, 1, 3, 1}, {0, 1, 1, 3}, {1, 1, 4, 0}};
  const std::vector<Tap> five = {{0, 1, 4, 0}, {0, 1, 3, 1}, {0, 1, 1, 3}, {1, 2, 3, 1}, {1, 2, 1, 3}};
  struct Size {
    u32 w, h;
    const std::vector<Tap>& columns;
    const std::vector<Tap>& rows;
  };
  for (const Size& s : {Size{1, 5, one, five}, Size{3, 3, three, three}, Size{4, 4, four, four}}) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    const u32 cw = (s.w + 1) / 2, ch = (s.h + 1) / 2;
    std::vector<u8> cb(cw * ch), cr(cw * ch);
    for (u32 i = 0; i < cw * ch; ++i) {
      cb[i] = static_cast<u8>(70 + 37 * i);
      cr[i] = static_cast<u8>(180 - 29 * i);
    }
    const Yuv420Frame f = Picture(s.w, s.h, std::vector<u8>(s.w * s.h, 120), cb, cr);
    const std::vector<u32> smooth = IpuRaster(f, false);
    const std::vector<u32> nearest = IpuRaster(f, true);
    for (u32 y = 0; y < s.h; ++y) {
      for (u32 x = 0; x < s.w; ++x) {
        const Tap& tx = s.columns[x];
        const Tap& ty = s.rows[y];
        const auto mix = [&](const std::vector<u8>& p) {
          const u32 top = tx.w0 * p[ty.c0 * cw + tx.c0] + tx.w1 * p[ty.c0 * cw + tx.c1];
          const u32 bottom = tx.w0 * p[ty.c1 * cw + tx.c0] + tx.w1 * p[ty.c1 * cw + tx.c1];
          return static_cast<u8>((ty.w0 * top + ty.w1 * bottom + 8) >> 4);
        };
        const u32 want = IpuRaster(Flat(2, 2, 120, mix(cb), mix(cr)), true)[0];
        EXPECT_EQ(smooth[y * s.w + x], want) << "smooth (" << x << ", " << y << ")";
        const u32 want_nearest =
            IpuRaster(Flat(2, 2, 120, cb[(y / 2) * cw + x / 2], cr[(y / 2) * cw + x / 2]), true)[0];
        EXPECT_EQ(nearest[y * s.w + x], want_nearest) << "nearest (" << x << ", " << y << ")";
      }
    }
  }
}

// 300 x 200: 19 x 13 macroblocks, the right column repeating picture column 299 and the bottom
// row picture row 199; no word past the macroblocks asked for is written.
TEST_F(NativeVideo, IpuMacroblocksRepeatTheEdgesAndStopAtTheRoomGiven) {
  const u32 w = 300, h = 200;
  Yuv420Frame f = Flat(w, h, 0, 128, 128);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) f.y[y * w + x] = static_cast<u8>(16 + (x * 3 + y * 5) % 220);
  }
  setenv("ZO2ZORI_NATIVE_VIDEO_NEAREST", "1", 1);
  PublishNativeVideoFrame(f);
  std::vector<u32> bgra;
  u32 bw = 0, bh = 0;
  ASSERT_TRUE(NativeVideoBgra(&bgra, &bw, &bh));
  const auto picture = [&](u32 x, u32 y) {
    const u32 p = bgra[std::min(y, h - 1) * w + std::min(x, w - 1)];
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16 | 0x80u << 24;  // BGRA to the IPU's RGBA
  };
  constexpr u32 kCanary = 0xDEADBEEF;
  for (const u32 room : {247u, 300u, 10u}) {
    SCOPED_TRACE(room);
    std::vector<u32> out(300 * 256, kCanary);
    Yuv420ToIpuMacroblocks(f, out.data(), room, true);
    const u32 n = std::min(room, 247u);
    for (u32 j = 0; j < n; ++j) {
      for (u32 r = 0; r < 16; ++r) {
        for (u32 c = 0; c < 16; ++c) {
          ASSERT_EQ(out[j * 256 + r * 16 + c], picture((j % 19) * 16 + c, (j / 19) * 16 + r))
              << j << " " << r << " " << c;
        }
      }
    }
    for (u32 i = n * 256; i < out.size(); ++i) ASSERT_EQ(out[i], kCanary) << "word " << i;
  }
  // The last macroblock column: picture columns 288-299, then 299 four times more.
  std::vector<u32> out(247 * 256);
  Yuv420ToIpuMacroblocks(f, out.data(), 247, true);
  for (u32 c = 12; c < 16; ++c) EXPECT_EQ(out[18 * 256 + c], picture(299, 0));
  EXPECT_EQ(out[18 * 256 + 11], picture(299, 0));
  EXPECT_NE(out[18 * 256 + 10], out[18 * 256 + 11]);
  // Nothing for no room, no buffer or an empty picture.
  std::vector<u32> untouched(256, kCanary);
  Yuv420ToIpuMacroblocks(f, untouched.data(), 0, true);
  Yuv420ToIpuMacroblocks(Yuv420Frame{}, untouched.data(), 1, true);
  Yuv420ToIpuMacroblocks(f, nullptr, 1, true);
  EXPECT_EQ(untouched, std::vector<u32>(256, kCanary));
}

// ---- the switch ----

TEST_F(NativeVideo, TheSwitchFollowsTheVariableThenTheSetting) {
  struct Case {
    const char* variable;  // null: unset
    const char* setting;   // null: absent
    bool on;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, nullptr, true}, {nullptr, "no", false},   {nullptr, "0", false},   {nullptr, "off", false},
      {nullptr, "yes", true},   {nullptr, "on", true},    {nullptr, "true", true}, {"", "off", true},
      {"OFF", "off", true},     {"00", nullptr, true},    {"1", "off", true},      {"0", "on", false},
      {"off", nullptr, false},  {"false", "yes", false},  {"FALSE", "off", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " / " + (c.setting ? c.setting : "(absent)"));
    if (c.variable != nullptr) {
      setenv("ZO2ZORI_NATIVE_VIDEO", c.variable, 1);
    } else {
      unsetenv("ZO2ZORI_NATIVE_VIDEO");
    }
    ResetAreas({"settings"});
    if (c.setting != nullptr) RunSetting("native_video", c.setting);
    EXPECT_EQ(NativeVideoEnabled(), c.on);
  }
  unsetenv("ZO2ZORI_NATIVE_VIDEO");
  PublishNativeVideoFrame(Flat(2, 2, 16, 128, 128));
  SetNativeVideoEnabled(true);
  EXPECT_EQ(Setting("native_video", ""), "on");
  EXPECT_TRUE(HasNativeVideoFrame());
  SetNativeVideoEnabled(false);
  EXPECT_EQ(Setting("native_video", ""), "off");
  EXPECT_FALSE(NativeVideoEnabled());
  EXPECT_FALSE(HasNativeVideoFrame()) << "turning it off clears the frame";

  struct Nearest {
    const char* value;
    bool nearest;
  };
  for (const Nearest& n : {Nearest{"1", true}, Nearest{"on", true}, Nearest{"true", false}, Nearest{"ON", false},
                           Nearest{"", false}, Nearest{"1 ", false}, Nearest{"on1", false}, Nearest{nullptr, false}}) {
    if (n.value != nullptr) {
      setenv("ZO2ZORI_NATIVE_VIDEO_NEAREST", n.value, 1);
    } else {
      unsetenv("ZO2ZORI_NATIVE_VIDEO_NEAREST");
    }
    EXPECT_EQ(NativeVideoNearestChroma(), n.nearest) << (n.value ? n.value : "(unset)");
  }
}

// ---- publishing, clearing, presenting ----

TEST_F(NativeVideo, OnlyAWholePictureOfTwoByTwoOrMoreIsPublished) {
  Yuv420Frame torn = Flat(64, 48, 16, 128, 128);
  torn.y.resize(64 * 47);
  Yuv420Frame narrow_stride = Flat(64, 48, 16, 128, 128);
  narrow_stride.y_stride = 63;
  for (const Yuv420Frame& f : {Flat(1, 1, 16, 128, 128), Flat(2, 1, 16, 128, 128), Flat(1, 2, 16, 128, 128),
                               Picture(2, 2, {}, {1}, {1}), Picture(2, 2, {1, 1, 1, 1}, {}, {1}), torn,
                               narrow_stride}) {
    PublishNativeVideoFrame(f);
    EXPECT_FALSE(HasNativeVideoFrame()) << f.width << " x " << f.height;
  }
  PublishNativeVideoFrame(Flat(2, 2, 235, 128, 128));
  EXPECT_TRUE(HasNativeVideoFrame());
  PublishNativeVideoFrame(Flat(1, 1, 16, 128, 128));
  std::vector<u32> bgra;
  u32 w = 0, h = 0;
  ASSERT_TRUE(NativeVideoBgra(&bgra, &w, &h));
  EXPECT_EQ(bgra, std::vector<u32>(4, 0xFFFFFFFFu)) << "the 2 x 2 white picture stays";
  EXPECT_FALSE(NativeVideoBgra(nullptr, &w, &h));
  EXPECT_FALSE(NativeVideoBgra(&bgra, nullptr, &h));
  EXPECT_FALSE(NativeVideoBgra(&bgra, &w, nullptr));
}

TEST_F(NativeVideo, PresentsThePlanesOrPixelsWhenTheDisplayTakesNoPlanes) {
  FakeDisplay display;
  EXPECT_FALSE(PresentNativeVideoFrame(display, 0)) << "nothing published";
  // A picture with strides wider than its rows, as the decoder makes them.
  Yuv420Frame f = Flat(6, 4, 0, 0, 0);
  f.y_stride = 16;
  f.c_stride = 8;
  f.y.assign(16 * 16, 0);
  f.cb.assign(8 * 8, 0);
  f.cr.assign(8 * 8, 0);
  for (u32 y = 0; y < 4; ++y) {
    for (u32 x = 0; x < 6; ++x) f.y[y * 16 + x] = static_cast<u8>(40 + 20 * x + 5 * y);
  }
  for (u32 i = 0; i < 8 * 8; ++i) {
    f.cb[i] = static_cast<u8>(100 + i);
    f.cr[i] = static_cast<u8>(150 - i);
  }
  f.pts = 1234;
  f.has_pts = true;
  PublishNativeVideoFrame(f);
  f.y.assign(f.y.size(), 0);  // the caller may reuse its frame at once

  ASSERT_TRUE(PresentNativeVideoFrame(display, 987654321));
  EXPECT_EQ(display.YuvPictures(), 1u);
  EXPECT_EQ(display.Pictures(), 0u);
  const FakeDisplay::YuvPicture p = display.LastYuvPicture();
  EXPECT_EQ(p.width, 6u);
  EXPECT_EQ(p.height, 4u);
  EXPECT_EQ(p.y_stride, 16u);
  EXPECT_EQ(p.c_stride, 8u);
  EXPECT_FALSE(p.nearest);
  for (u32 y = 0; y < 4; ++y) {
    for (u32 x = 0; x < 6; ++x) EXPECT_EQ(p.y[y * 6 + x], 40 + 20 * x + 5 * y);
  }
  EXPECT_EQ(p.cb[0], 100);
  EXPECT_EQ(p.cb[3], 108) << "chroma row 1";
  setenv("ZO2ZORI_NATIVE_VIDEO_NEAREST", "on", 1);
  ASSERT_TRUE(PresentNativeVideoFrame(display, 0));
  EXPECT_TRUE(display.LastYuvPicture().nearest);
  EXPECT_EQ(display.YuvPictures(), 2u) << "shown again at every frame end";

  // A display without YUV planes gets the capture's pixels, alpha 255.
  display.takes_yuv = false;
  ASSERT_TRUE(PresentNativeVideoFrame(display, 0));
  u32 w = 0, h = 0;
  const std::vector<u32> shown = display.LastPicture(&w, &h);
  EXPECT_EQ(w, 6u);
  EXPECT_EQ(h, 4u);
  std::vector<u32> bgra;
  ASSERT_TRUE(NativeVideoBgra(&bgra, &w, &h));
  EXPECT_EQ(shown, bgra);
  for (const u32 pixel : shown) EXPECT_EQ(pixel >> 24, 0xFFu);
  display.refuse_pictures = true;
  EXPECT_FALSE(PresentNativeVideoFrame(display, 0)) << "the display's answer as it is";

  // Cleared: nothing is shown, the display is not asked, the capture has nothing.
  display.refuse_pictures = false;
  display.takes_yuv = true;
  ClearNativeVideoFrame();
  EXPECT_FALSE(HasNativeVideoFrame());
  EXPECT_FALSE(PresentNativeVideoFrame(display, 0));
  EXPECT_EQ(display.YuvPictures(), 2u);
  EXPECT_FALSE(NativeVideoBgra(&bgra, &w, &h));
}

TEST_F(NativeVideo, TheTimingRecordsRate) {
  struct Case {
    double rate, want;
  };
  for (const Case& c : {Case{0, 30000.0 / 1001}, Case{1, 30000.0 / 1001}, Case{240, 30000.0 / 1001}, Case{120, 120},
                        Case{25, 25}, Case{-5, 30000.0 / 1001}}) {
    NativeVideoSync sync;
    sync.first_flag = sync.second_flag = 1;
    sync.bytes[15] = 9;
    sync.word = 7;
    sync.Reset(c.rate);
    EXPECT_DOUBLE_EQ(sync.frame_rate, c.want) << c.rate;
    EXPECT_DOUBLE_EQ(30000.0 / 1001, 29.97002997002997);
    EXPECT_EQ(sync.first_flag + sync.second_flag + sync.bytes[15] + sync.word, 0u);
  }
}

// One thread publishes and clears pictures of many sizes while another presents and captures:
// every picture shown is one of those published, whole (its planes and size belong together).
TEST_F(NativeVideo, APresenterThreadSeesOnlyWholePictures) {
  FakeDisplay display;
  std::atomic<bool> done{false};
  std::atomic<int> shown{0};
  std::atomic<int> torn{0};
  std::thread presenter([&] {
    std::vector<u32> bgra;
    u32 w = 0, h = 0;
    while (!done.load()) {
      if (PresentNativeVideoFrame(display, 0)) {
        const FakeDisplay::YuvPicture p = display.LastYuvPicture();
        const u8 k = p.y.empty() ? 0 : p.y[0];
        bool whole = p.width == 2u + k % 30 && p.height == 2u + k % 17;
        for (const u8 v : p.y) whole = whole && v == k;
        for (const u8 v : p.cb) whole = whole && v == static_cast<u8>(k + 1);
        for (const u8 v : p.cr) whole = whole && v == static_cast<u8>(k + 2);
        if (!whole) ++torn;
        ++shown;
      }
      if (NativeVideoBgra(&bgra, &w, &h) && bgra.size() != size_t{w} * h) ++torn;
    }
  });
  for (int i = 0; i < 1000000 && (i < 3000 || shown.load() < 500); ++i) {
    const u8 k = static_cast<u8>(i);
    PublishNativeVideoFrame(Flat(2 + k % 30, 2 + k % 17, k, static_cast<u8>(k + 1), static_cast<u8>(k + 2)));
    if (i % 7 == 0) ClearNativeVideoFrame();
    if (i % 100 == 0) std::this_thread::yield();
  }
  done.store(true);
  presenter.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GE(shown.load(), 500);
}

}  // namespace
}  // namespace zo2zori::testing
