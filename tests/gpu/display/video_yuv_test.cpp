// The GPU conversion of YUV 4:2:0 movie frames on lavapipe under the validation layer: against
// ffmpeg's BT.601 studio-range conversion of the same planes, the range's ends, the chroma's
// placement, pitches, an odd width and the refused arguments.
#include "gpu/display/video_yuv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using zo2zori::testing::CommandOutput;
using zo2zori::testing::FreshTestFolder;
using zo2zori::testing::RemoveTestFolder;
using zo2zori::testing::RequireTool;

// The tests fill the three planes of a Frame, convert them on the GPU and compare the returned
// words, one per pixel with red in the lowest byte. The expected values come from fixed colours,
// from an ffmpeg run over the same planes, or from the conversion formula worked out on the CPU.
// Most cases run with both nearest and linear chroma.
struct Frame {
  u32 width, height, cw, ch;
  std::vector<u8> y, cb, cr;
  // Odd sizes round up, so a width of 161 has 81 chroma columns. cw and ch must stay declared
  // before cb and cr, whose sizes are computed from them.
  Frame(u32 w, u32 h) : width(w), height(h), cw((w + 1) / 2), ch((h + 1) / 2), y(w * h), cb(cw * ch), cr(cw * ch) {}
};

int Channel(u32 pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xFF); }

class VideoYuv : public testing::GpuTest {
 protected:
  // Passes the widths as pitches, so the planes must be tightly packed. A failed conversion is
  // recorded but does not stop the caller, which gets whatever out holds.
  std::vector<u32> Convert(const Frame& f, bool nearest) {
    std::vector<u32> out;
    EXPECT_TRUE(ConvertYuv420OnGpu(Gpu(), f.y.data(), f.width, f.cb.data(), f.cr.data(), f.cw, f.width, f.height,
                                   nearest, &out));
    EXPECT_EQ(out.size(), size_t{f.width} * f.height);
    return out;
  }
};

// Each plane holds a single value, so both chroma filters must give the same exact colour at every
// pixel.
TEST_F(VideoYuv, StudioRangeEndsAreBlackAndWhite) {
  const struct {
    u8 y, cb, cr;
    u32 rgba;
  } rows[] = {
      {16, 128, 128, 0xFF000000},  {0, 128, 128, 0xFF000000},    // below the range: black as well
      {235, 128, 128, 0xFFFFFFFF}, {255, 128, 128, 0xFFFFFFFF},  // 219 x 1.1640625 / 255 = 0.99998
  };
  for (const auto& row : rows) {
    Frame f(4, 4);
    std::fill(f.y.begin(), f.y.end(), row.y);
    std::fill(f.cb.begin(), f.cb.end(), row.cb);
    std::fill(f.cr.begin(), f.cr.end(), row.cr);
    for (bool nearest : {false, true}) {
      for (u32 pixel : Convert(f, nearest)) ASSERT_EQ(pixel, row.rgba) << int{row.y} << (nearest ? " nearest" : "");
    }
  }
}

TEST_F(VideoYuv, ColoursMatchFfmpegWithinOne) {
  const std::string ffmpeg = RequireTool("ffmpeg", "ffmpeg");
  if (ffmpeg.empty()) return;
  // An odd width; the chroma constant over 8 x 8 texel regions (16 x 16 pixels), compared in each
  // region's inside, where any placement of the chroma samples reads the same value.
  Frame f(161, 98);
  std::mt19937 random(420);
  // Luma in the studio range: below 16 the conversion holds black where ffmpeg goes on darker.
  for (u8& v : f.y) v = static_cast<u8>(16 + random() % 220);
  // The 81 x 49 chroma samples need 11 x 7 regions of 8 x 8; the last column and row of regions
  // are cut short.
  std::vector<u8> region_cb(11 * 7), region_cr(11 * 7);
  for (size_t i = 0; i < region_cb.size(); ++i) {
    region_cb[i] = static_cast<u8>(16 + random() % 225);
    region_cr[i] = static_cast<u8>(16 + random() % 225);
  }
  for (u32 j = 0; j < f.ch; ++j) {
    for (u32 i = 0; i < f.cw; ++i) {
      f.cb[j * f.cw + i] = region_cb[(j / 8) * 11 + i / 8];
      f.cr[j * f.cw + i] = region_cr[(j / 8) * 11 + i / 8];
    }
  }
  const std::filesystem::path folder = FreshTestFolder("video_yuv");
  const std::string in = (folder / "frame.yuv").string(), out = (folder / "frame.rgba").string();
  {
    // The inner scope closes the file, so all three planes are flushed before ffmpeg opens it.
    // They follow each other in yuv420p order: Y, Cb, Cr.
    std::ofstream file(in, std::ios::binary);
    file.write(reinterpret_cast<const char*>(f.y.data()), static_cast<std::streamsize>(f.y.size()));
    file.write(reinterpret_cast<const char*>(f.cb.data()), static_cast<std::streamsize>(f.cb.size()));
    file.write(reinterpret_cast<const char*>(f.cr.data()), static_cast<std::streamsize>(f.cr.size()));
  }
  int status = 0;
  const std::string said =
      CommandOutput(ffmpeg + " -v error -threads 1 -f rawvideo -pix_fmt yuv420p -s 161x98 -i " + in +
                        " -vf scale=in_range=tv:in_color_matrix=bt601:flags=bilinear+accurate_rnd+"
                        "full_chroma_int -pix_fmt rgba -threads 1 -f rawvideo -y " + out + " 2>&1",
                    &status);
  ASSERT_EQ(status, 0) << said;
  std::vector<u32> reference(f.width * f.height);
  {
    std::ifstream file(out, std::ios::binary);
    file.read(reinterpret_cast<char*>(reference.data()), static_cast<std::streamsize>(reference.size() * 4));
    // A short file would leave zeros at the end of reference and show up as wrong colours, so the
    // byte count is checked first.
    ASSERT_EQ(file.gcount(), static_cast<std::streamsize>(reference.size() * 4));
  }
  RemoveTestFolder(folder);
  for (bool nearest : {false, true}) {
    const std::vector<u32> shown = Convert(f, nearest);
    ASSERT_EQ(shown.size(), reference.size());
    int compared = 0;
    for (u32 py = 0; py < 96; ++py) {
      for (u32 px = 0; px < 160; ++px) {
        // Keeps pixels 4 to 11 of every 16 in both directions. The four left out at each side are
        // two chroma samples, enough to keep a linear filter from reaching the next region.
        if (px % 16 < 4 || px % 16 > 11 || py % 16 < 4 || py % 16 > 11) continue;
        const u32 a = shown[py * f.width + px], b = reference[py * f.width + px];
        for (int c = 0; c < 3; ++c) {
          ASSERT_LE(std::abs(Channel(a, c) - Channel(b, c)), 1)
              << "pixel " << px << "," << py << " channel " << c << (nearest ? " nearest" : "") << std::hex << " "
              << a << " " << b << std::dec << " y " << int{f.y[py * f.width + px]} << " cb "
              << int{f.cb[(py / 2) * f.cw + px / 2]} << " cr " << int{f.cr[(py / 2) * f.cw + px / 2]};
        }
        ASSERT_EQ(Channel(a, 3), 255);
        ++compared;
      }
    }
    // Guards against a skip condition that drops too much and lets the test pass on few pixels.
    EXPECT_EQ(compared, 60 * 64);  // 10 x 6 whole regions, 8 x 8 pixels inside each
  }
}

TEST_F(VideoYuv, ChromaIsSampledBetweenTheLumaOrFetchedPerBlock) {
  // Grey luma, a chroma ramp along x: red follows the sampled Cr.
  Frame f(8, 2);
  std::fill(f.y.begin(), f.y.end(), 126);
  std::fill(f.cb.begin(), f.cb.end(), 128);
  const u8 ramp[4] = {128, 160, 192, 224};
  for (u32 i = 0; i < 4; ++i) f.cr[i] = ramp[i];
  // For a Cr of 160: 110 x 1.1640625 = 128.05, plus 32 x 1.59375 = 51, gives a red of 179. The
  // last ramp value, 224, goes past 255 and is clamped.
  const auto red = [](double cr) {
    const double r = ((126 - 16) * 1.1640625 + 1.59375 * (cr - 128)) / 255;
    return static_cast<int>(std::lround(std::clamp(r, 0.0, 1.0) * 255));
  };
  const std::vector<u32> nearest = Convert(f, true), linear = Convert(f, false);
  for (u32 x = 0; x < 8; ++x) {
    EXPECT_NEAR(Channel(nearest[x], 0), red(ramp[x / 2]), 1) << x;
    // The chroma sample sits at the centre of its 2 x 2 block: pixel x reads a quarter of the way
    // towards its neighbour block (clamped at the edges).
    const double at = (x + 0.5) / 2 - 0.5;
    // Pixel 3 gives at = 1.25, so it reads 160 + 0.25 x 32 = 168. At pixel 7 left and right are
    // both 3, which holds the last value.
    const int left = std::clamp(static_cast<int>(std::floor(at)), 0, 3), right = std::min(left + 1, 3);
    const double t = std::clamp(at - std::floor(at), 0.0, 1.0);
    // Pixel 0 has at = -0.25, whose fraction is 0.75; without its own case it would mix in most of
    // ramp[1] instead of holding ramp[0].
    const double cr = at < 0 ? ramp[0] : ramp[left] + (ramp[right] - ramp[left]) * t;
    EXPECT_NEAR(Channel(linear[x], 0), red(cr), 1) << x;
  }
}

TEST_F(VideoYuv, PitchesWiderThanTheRowsAreRead) {
  Frame f(6, 4);
  const u32 y_pitch = 16, c_pitch = 9;
  // Reading rows at the image width would take luma row 1 from the zero padding. Linear chroma
  // must also stop at column 2, as column 3 is padding and would tint the last pixel.
  std::vector<u8> y(y_pitch * 4, 0), cb(c_pitch * 2, 0), cr(c_pitch * 2, 0);  // padding: 0, far off black
  for (u32 row = 0; row < 4; ++row) {
    for (u32 x = 0; x < 6; ++x) y[row * y_pitch + x] = 235;
  }
  for (u32 row = 0; row < 2; ++row) {
    for (u32 x = 0; x < 3; ++x) cb[row * c_pitch + x] = cr[row * c_pitch + x] = 128;
  }
  std::vector<u32> out;
  ASSERT_TRUE(ConvertYuv420OnGpu(Gpu(), y.data(), y_pitch, cb.data(), cr.data(), c_pitch, 6, 4, false, &out));
  for (u32 pixel : out) EXPECT_EQ(pixel, 0xFFFFFFFFu);
}

TEST_F(VideoYuv, BadArgumentsAreRefusedAndLeaveTheOutputAlone) {
  Frame f(4, 4);
  std::vector<u32> out{1, 2, 3};
  // Each row has one bad argument and is otherwise valid: a null plane, a width or height of 1, or
  // no output.
  const struct {
    const u8 *y, *cb, *cr;
    u32 w, h;
    std::vector<u32>* out;
  } rows[] = {
      {nullptr, f.cb.data(), f.cr.data(), 4, 4, &out}, {f.y.data(), nullptr, f.cr.data(), 4, 4, &out},
      {f.y.data(), f.cb.data(), nullptr, 4, 4, &out},  {f.y.data(), f.cb.data(), f.cr.data(), 1, 4, &out},
      {f.y.data(), f.cb.data(), f.cr.data(), 4, 1, &out}, {f.y.data(), f.cb.data(), f.cr.data(), 4, 4, nullptr},
  };
  for (const auto& row : rows) {
    EXPECT_FALSE(ConvertYuv420OnGpu(Gpu(), row.y, row.w, row.cb, row.cr, (row.w + 1) / 2, row.w, row.h, false,
                                    row.out));
  }
  // The rows share out, so a write by any refused call would show here.
  EXPECT_EQ(out, (std::vector<u32>{1, 2, 3}));
}

}  // namespace
}  // namespace ps2gpu
