// The Vulkan display's composition through the offscreen seam on lavapipe under the validation
// layer: the HDR compute pass into A2B10G10R10 (HDR10 PQ, dithered) and RGBA16F (scRGB, and PQ in
// half floats) images against SMPTE ST 2084, ITU-R BT.2087 and IEC 61966-2-1 computed here in
// double precision, a saturated colour's codes worked out by hand, its fallback after a failed
// build; the reticle and the overlay drawn over the picture (placement, runs, clipping, the slice
// limits, the per-slot conversions) with their placement and run tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gpu/display/vulkan_display.h"
#include "tests/gpu/display/display_seam.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::OffscreenFinish;
using testing::ScopedFunction;
using zo2zori::testing::OutputCapture;

// ---- the reference, in double precision ----

double SrgbToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Pq(double nits) {
  const double m1 = 0.1593017578125, m2 = 78.84375, c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
  const double p = std::pow(std::clamp(nits / 10000.0, 0.0, 1.0), m1);
  return std::pow((c1 + c2 * p) / (1 + c3 * p), m2);
}

// The composition's light for a grey sRGB level (R = G = B): highlight expansion towards the peak
// with diffuse white at paper white; a grey keeps its BT.2020 value (the matrix rows sum to 1).
double GreyNits(double sdr, double peak, double paper) {
  const double lin = SrgbToLinear(sdr);
  const double white = std::min(paper, peak);
  const double headroom = std::max(peak / white, 1.0);
  const double t = lin > 0 ? std::pow(lin, 2.6) : 0;
  return std::min(lin * (1 + (headroom - 1) * t) * white, peak);
}

float Half(u16 h) {
  const int exponent = h >> 10 & 0x1F, mantissa = h & 0x3FF;
  const float sign = h & 0x8000 ? -1.0f : 1.0f;
  if (exponent == 0) return sign * std::ldexp(static_cast<float>(mantissa), -24);
  return sign * std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
}

TEST(HdrReference, TheWorkedRowsOfTheFormulas) {
  // White at peak 1000 and paper white 200 reaches the peak: PQ about 0.7518, code 769.
  EXPECT_NEAR(GreyNits(1.0, 1000, 200), 1000.0, 1e-9);
  EXPECT_NEAR(Pq(1000), 0.7518, 5e-5);
  EXPECT_EQ(std::lround(Pq(1000) * 1023), 769);
  // Mid grey 0.5: about 45.9 nits.
  EXPECT_NEAR(GreyNits(0.5, 1000, 200), 45.9, 0.05);
  // No headroom: shown at paper white; paper white above the peak: the peak.
  EXPECT_NEAR(GreyNits(1.0, 200, 200), 200.0, 1e-9);
  EXPECT_NEAR(GreyNits(1.0, 300, 500), 300.0, 1e-9);
  EXPECT_EQ(std::lround(Pq(200) * 1023), 592);
}

class DisplayHdr : public OffscreenFinish {
 protected:
  // A 64 x 32 picture: white on the left, grey 128 on the right, a black column band in the
  // middle, shown 1:1 in an 80 x 32 target (8-pixel borders left and right).
  static constexpr u32 kW = 64, kH = 32, kTargetW = 80;
  std::vector<u32> Picture() const {
    std::vector<u32> p(size_t{kW} * kH);
    for (u32 y = 0; y < kH; ++y) {
      for (u32 x = 0; x < kW; ++x) p[size_t{y} * kW + x] = x < 28 ? Grey(255) : x < 36 ? Grey(0) : Grey(128);
    }
    return p;
  }
  std::vector<u32> Compose(VkFormat format, VkColorSpaceKHR space, float peak, float paper) {
    return Compose(format, space, peak, paper, Picture());
  }
  std::vector<u32> Compose(VkFormat format, VkColorSpaceKHR space, float peak, float paper,
                           const std::vector<u32>& picture) {
    EXPECT_TRUE(seam_->UseTargets(kTargetW, kH, format, space));
    D().SetAspect(2.0f);
    D().SetHdr({false, peak, paper});
    D().hdr_active = true;
    return seam_->FinishPixels(picture.data(), kW, kH);
  }
  void TearDown() override {
    if (seam_ != nullptr) D().hdr_active = false;
    OffscreenFinish::TearDown();
  }
};

// The 10-bit codes of an A2B10G10R10 word.
struct Codes {
  int r, g, b, a;
};
Codes Unpack(u32 w) {
  return {static_cast<int>(w & 0x3FF), static_cast<int>(w >> 10 & 0x3FF), static_cast<int>(w >> 20 & 0x3FF),
          static_cast<int>(w >> 30)};
}

TEST_F(DisplayHdr, Hdr10PqInTenBitsDitheredBlackStaysBlack) {
  const std::vector<u32> shown =
      Compose(VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 1000, 200);
  ASSERT_EQ(shown.size(), size_t{kTargetW} * kH);
  const double white = Pq(GreyNits(1.0, 1000, 200)) * 1023;   // 769.1
  const double grey = Pq(GreyNits(128 / 255.0, 1000, 200)) * 1023;
  double white_sum = 0, grey_sum = 0;
  int white_n = 0, grey_n = 0, white_low = 1023, white_high = 0;
  for (u32 y = 0; y < kH; ++y) {
    for (u32 x = 0; x < kTargetW; ++x) {
      const Codes c = Unpack(shown[size_t{y} * kTargetW + x]);
      ASSERT_EQ(c.a, 3) << x << "," << y;
      const u32 px = x - 8;
      if (x < 8 || x >= 72 || (px >= 29 && px < 35)) {
        // The borders and the black band: exactly 0 whatever the dither.
        ASSERT_EQ(c.r | c.g | c.b, 0) << x << "," << y;
      } else if (px < 27) {
        for (int v : {c.r, c.g, c.b}) {
          EXPECT_LE(std::fabs(v - white), 1.5) << x << "," << y;
          white_low = std::min(white_low, v);
          white_high = std::max(white_high, v);
          white_sum += v;
          ++white_n;
        }
      } else if (px > 36) {
        for (int v : {c.r, c.g, c.b}) {
          EXPECT_LE(std::fabs(v - grey), 1.5) << x << "," << y;
          grey_sum += v;
          ++grey_n;
        }
      }
    }
  }
  // The dither is a triangular noise of one code around the value: unbiased, and not flat.
  EXPECT_NEAR(white_sum / white_n, white, 0.25);
  EXPECT_NEAR(grey_sum / grey_n, grey, 0.25);
  EXPECT_LT(white_low, white_high);
}

// A saturated colour, where the saturation lift of the highlights shows (a grey has none): sRGB
// (64, 255, 64) at peak 1000 and paper white 200 (headroom 5), worked out by hand from the
// formulas of IEC 61966-2-1, ITU-R BT.2087 and SMPTE ST 2084:
//   linear 64/255 -> ((0.25098 + 0.055) / 1.055)^2.4 = 0.051269, 255 -> 1;
//   luminance y = 0.2126 x 0.051269 + 0.7152 + 0.0722 x 0.051269 = 0.729802, maximum 1;
//   energy 0.45 y + 0.55 = 0.878411, t = energy^2.6 = 0.713861;
//   gain 1 + 4t = 3.855445, saturation 1 + 0.08t = 1.057109;
//   lifted: R = B = y + (0.051269 - y) x 1.057109 = 0.012519, G = y + (1 - y) x 1.057109 = 1.015431;
//   x gain x 200: (9.6534, 782.9875, 9.6534) nits in BT.709;
//   BT.2020: (264.298, 720.765, 77.717) nits; PQ (0.608433, 0.716187, 0.483000);
//   codes x 1023: (622.43, 732.66, 494.11).
// Without the lift (saturation 1) they would be (628.84, 731.34, 523.72), with twice it
// (621.38, 734.22, 483.55).
TEST_F(DisplayHdr, ASaturatedColourIsLiftedInSaturationToo) {
  const std::vector<u32> green(size_t{kW} * kH, 0xFF40FF40u);
  const std::vector<u32> shown =
      Compose(VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 1000, 200, green);
  ASSERT_EQ(shown.size(), size_t{kTargetW} * kH);
  const double expected[3] = {622.43, 732.66, 494.11};
  double sum[3] = {};
  int n = 0;
  for (u32 y = 0; y < kH; ++y) {
    for (u32 x = 8; x < 72; ++x) {
      const Codes c = Unpack(shown[size_t{y} * kTargetW + x]);
      const int codes[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k) {
        ASSERT_LE(std::fabs(codes[k] - expected[k]), 1.5) << "channel " << k << " at " << x << "," << y;
        sum[k] += codes[k];
      }
      ++n;
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(sum[k] / n, expected[k], 0.25) << "channel " << k;
}

TEST_F(DisplayHdr, ScrgbWhiteIsTwelveAndAHalf) {
  const std::vector<u32> shown =
      Compose(VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT, 1000, 200);
  ASSERT_EQ(shown.size(), size_t{kTargetW} * kH * 2);
  const auto channel = [&](u32 x, u32 y, int c) {
    const u32 word = shown[(size_t{y} * kTargetW + x) * 2 + c / 2];
    return static_cast<u16>(c % 2 ? word >> 16 : word & 0xFFFF);
  };
  for (u32 y : {0u, 15u, 31u}) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(channel(0, y, c), 0u);       // border
      EXPECT_EQ(channel(10, y, c), 0x4A40u);  // white: 1000 nits / 80 = 12.5
      EXPECT_EQ(channel(40, y, c), 0u);      // black
      EXPECT_NEAR(Half(channel(60, y, c)), GreyNits(128 / 255.0, 1000, 200) / 80, 2e-3);
    }
    EXPECT_EQ(channel(0, y, 3), 0x3C00u);
    EXPECT_EQ(channel(10, y, 3), 0x3C00u);
  }
}

TEST_F(DisplayHdr, PqInHalfFloatsWithoutDitherAndTheBrightnessRows) {
  const struct {
    float peak, paper;
  } rows[] = {{1000, 200}, {200, 200}, {300, 500}, {10000, 80}};
  for (const auto& row : rows) {
    const std::vector<u32> shown =
        Compose(VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_HDR10_ST2084_EXT, row.peak, row.paper);
    ASSERT_EQ(shown.size(), size_t{kTargetW} * kH * 2);
    const double white = Pq(GreyNits(1.0, row.peak, row.paper));
    const double grey = Pq(GreyNits(128 / 255.0, row.peak, row.paper));
    for (u32 y = 0; y < kH; ++y) {
      for (u32 x : {10u, 20u, 60u, 70u}) {
        const u32 lo = shown[(size_t{y} * kTargetW + x) * 2], hi = shown[(size_t{y} * kTargetW + x) * 2 + 1];
        const double expected = x < 36 ? white : grey;
        for (u16 h : {static_cast<u16>(lo), static_cast<u16>(lo >> 16), static_cast<u16>(hi)}) {
          EXPECT_NEAR(Half(h), expected, 1e-3) << "peak " << row.peak << " paper " << row.paper << " x " << x;
        }
        EXPECT_EQ(hi >> 16, 0x3C00u);
      }
      // Without dither every pixel of a flat area is the same.
      EXPECT_EQ(shown[(size_t{y} * kTargetW + 10) * 2], shown[(size_t{0} * kTargetW + 20) * 2]);
    }
  }
}

VKAPI_ATTR VkResult VKAPI_CALL FailHdrPipelines(VkDevice, VkPipelineCache, u32, const VkComputePipelineCreateInfo*,
                                                const VkAllocationCallbacks*, VkPipeline*) {
  return VK_ERROR_OUT_OF_HOST_MEMORY;
}

TEST_F(DisplayHdr, AFailedBuildFallsBackToThePlainCompositionUntilTheReset) {
  std::vector<std::string> lines;
  std::vector<u32> shown;
  {
    ScopedFunction fail(vkCreateComputePipelines, FailHdrPipelines);
    OutputCapture errors;
    shown = Compose(VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 1000, 200);
    const std::vector<u32> picture = Picture();
    EXPECT_FALSE(seam_->FinishPixels(picture.data(), kW, kH).empty());
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] HDR pipeline failed (VkResult -1)");
  EXPECT_TRUE(D().hdr_failed);
  // The SDR picture blitted without a transfer function: white is code 1023.
  ASSERT_EQ(shown.size(), size_t{kTargetW} * kH);
  EXPECT_EQ(Unpack(shown[10]).r, 1023);
  EXPECT_EQ(Unpack(shown[0]).r, 0);
  {
    OutputCapture quiet;
    ASSERT_TRUE(seam_->Reset());
  }
  EXPECT_FALSE(D().hdr_failed);
  shown = Compose(VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 1000, 200);
  ASSERT_EQ(shown.size(), size_t{kTargetW} * kH);
  EXPECT_NEAR(Unpack(shown[10]).r, 769, 1);
}

// ---- the reticle and the overlay ----

TEST(HostPictures, OverlayPlacementTable) {
  const struct {
    u32 W, H, w, h;
    bool right, centred;
    u32 x, y, cw, ch;
  } rows[] = {
      // clang-format off
      {1280, 720, 300, 200, false, false, 16, 16, 300, 200},
      {1280, 720, 300, 200, true, false, 964, 16, 300, 200},
      {1280, 720, 300, 200, false, true, 490, 260, 300, 200},
      {1280, 720, 300, 200, true, true, 490, 260, 300, 200},
      {1280, 720, 1270, 100, true, false, 16, 16, 1264, 100},   // 1280 is not above 1302: clipped
      {1280, 720, 1300, 800, false, true, 16, 16, 1264, 704},   // too big to centre: top left, clipped
      {1280, 720, 1248, 100, true, false, 16, 16, 1248, 100},   // 1280 is not above 1280
      {1281, 720, 1248, 100, true, false, 17, 16, 1248, 100},
      {20, 20, 10, 10, false, false, 16, 16, 4, 4},
      {16, 16, 10, 10, false, false, 16, 16, 0, 0},             // wholly outside
      {10, 200, 8, 8, false, true, 16, 96, 0, 8},               // x + 16 beyond the window
      // clang-format on
  };
  for (const auto& r : rows) {
    const OverlayPlace p = OverlayPlacement(r.W, r.H, r.w, r.h, r.right, r.centred);
    EXPECT_EQ(p.x, r.x) << r.W << "x" << r.H << " " << r.w << "x" << r.h << " right " << r.right << " centred "
                        << r.centred;
    EXPECT_EQ(p.y, r.y) << r.W << "x" << r.H << " " << r.w << "x" << r.h;
    EXPECT_EQ(p.width, r.cw) << r.W << "x" << r.H << " " << r.w << "x" << r.h;
    EXPECT_EQ(p.height, r.ch) << r.W << "x" << r.H << " " << r.w << "x" << r.h;
  }
}

TEST(HostPictures, ReticleRunTable) {
  std::vector<VkBufferImageCopy> regions(kReticleRegions + 8);
  // All alpha 0 (colour bits set): no region.
  std::vector<u32> clear(16 * 16, 0x00FFFFFF);
  EXPECT_EQ(ReticleRuns(clear.data(), 16, 16, 0, 0, 0, 4, regions.data(), kReticleRegions), 0u);
  // One row's runs [a, b): offsets from the slice, row length the width, one row high.
  const u32 W = 0xFF000000, T = 0x00000000, A = 0x01000000;  // A: alpha 1 is visible
  const std::vector<u32> rows = {W, W, T, A, T, T, W, W, W, T,
                                 T, T, T, T, T, T, T, T, T, W};
  ASSERT_EQ(ReticleRuns(rows.data(), 10, 2, 100, 50, 32768, 8, regions.data(), kReticleRegions), 4u);
  const struct {
    u64 offset;
    i32 x, y;
    u32 w;
  } want[] = {{32768 + 0 * 8, 100, 50, 2}, {32768 + 3 * 8, 103, 50, 1}, {32768 + 6 * 8, 106, 50, 3},
              {32768 + 19 * 8, 109, 51, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(regions[i].bufferOffset, want[i].offset) << i;
    EXPECT_EQ(regions[i].bufferRowLength, 10u) << i;
    EXPECT_EQ(regions[i].bufferImageHeight, 0u) << i;
    EXPECT_EQ(regions[i].imageOffset.x, want[i].x) << i;
    EXPECT_EQ(regions[i].imageOffset.y, want[i].y) << i;
    EXPECT_EQ(regions[i].imageExtent.width, want[i].w) << i;
    EXPECT_EQ(regions[i].imageExtent.height, 1u) << i;
    EXPECT_EQ(regions[i].imageSubresource.aspectMask, static_cast<VkImageAspectFlags>(VK_IMAGE_ASPECT_COLOR_BIT));
  }
  // A 64 x 64 checkerboard: 2048 one-pixel runs, all kept; a tighter capacity drops the rest.
  std::vector<u32> board(64 * 64);
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 64; ++x) board[y * 64 + x] = (x + y) % 2 ? W : T;
  }
  ASSERT_EQ(ReticleRuns(board.data(), 64, 64, 0, 0, 0, 4, regions.data(), kReticleRegions + 8), 2048u);
  for (u32 i = 0; i < 2048; ++i) ASSERT_EQ(regions[i].imageExtent.width, 1u);
  EXPECT_EQ(regions[2047].imageOffset.x, 62);
  EXPECT_EQ(regions[2047].imageOffset.y, 63);
  EXPECT_EQ(ReticleRuns(board.data(), 64, 64, 0, 0, 0, 4, regions.data(), 100), 100u);
}

TEST(HostPictures, FormatKeysAndPixelSizes) {
  EXPECT_EQ(HostPictureKey(false, VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_HDR10_ST2084_EXT, 200), 1u);
  const u64 pq = HostPictureKey(true, VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 200);
  EXPECT_EQ(pq, (u64{64} << 40 ^ u64{1000104008} << 20 ^ 2002));
  // A tenth of a nit makes another key; less does not.
  EXPECT_NE(HostPictureKey(true, VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 200.1f), pq);
  EXPECT_EQ(HostPictureKey(true, VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT, 200.02f), pq);
  EXPECT_EQ(HostPixelBytes(true, VK_FORMAT_R16G16B16A16_SFLOAT), 8u);
  EXPECT_EQ(HostPixelBytes(false, VK_FORMAT_R16G16B16A16_SFLOAT), 4u);
  EXPECT_EQ(HostPixelBytes(true, VK_FORMAT_A2B10G10R10_UNORM_PACK32), 4u);
}

using DisplayHostPictures = OffscreenFinish;

constexpr u32 kBack = 0xFF203040;

TEST_F(DisplayHostPictures, TheReticleIsCentredWithItsClearPixelsLeftOut) {
  ASSERT_TRUE(seam_->UseTargets(128, 96, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(128.0f / 96);
  const std::vector<u32> back = Flat(128, 96, kBack);
  // A 64 x 64 checkerboard: 2048 one-pixel runs, every one drawn.
  std::vector<u32> board(64 * 64);
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 64; ++x) board[y * 64 + x] = (x + y) % 2 ? 0x80FF0000u : 0x00FFFFFFu;
  }
  D().SetReticle(board, 64, 64);
  std::vector<u32> shown = seam_->FinishPixels(back.data(), 128, 96);
  ASSERT_EQ(shown.size(), size_t{128} * 96);
  u64 wrong = 0;
  for (u32 y = 0; y < 96; ++y) {
    for (u32 x = 0; x < 128; ++x) {
      const bool inside = x >= 32 && x < 96 && y >= 16 && y < 80;
      // A visible pixel replaces the picture's, alpha included.
      const u32 expected = inside && (x - 32 + y - 16) % 2 ? 0x80FF0000u : kBack;
      wrong += shown[size_t{y} * 128 + x] != expected;
    }
  }
  EXPECT_EQ(wrong, 0u);
  // All clear: nothing drawn; larger than the window: not drawn.
  D().SetReticle(std::vector<u32>(64 * 64, 0x00FFFFFF), 64, 64);
  EXPECT_EQ(seam_->FinishPixels(back.data(), 128, 96), back);
  D().SetReticle(board, 64, 64);
  ASSERT_TRUE(seam_->UseTargets(50, 50, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(1.0f);
  const std::vector<u32> small = Flat(50, 50, kBack);
  EXPECT_EQ(seam_->FinishPixels(small.data(), 50, 50), small);
}

TEST_F(DisplayHostPictures, TheOverlayIsPlacedClippedAndCopiedOpaque) {
  ASSERT_TRUE(seam_->UseTargets(200, 100, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(2.0f);
  const std::vector<u32> back = Flat(200, 100, kBack);
  std::vector<u32> panel(40 * 20);
  for (u32 i = 0; i < panel.size(); ++i) panel[i] = 0x00000000u | (i * 7919u & 0xFFFFFF);  // alpha 0 too
  D().SetOverlay(panel, 40, 20);
  const struct {
    bool right, centred;
    u32 x, y;
  } places[] = {{false, false, 16, 16}, {true, false, 144, 16}, {false, true, 80, 40}};
  for (const auto& place : places) {
    D().SetOverlayRight(place.right);
    D().SetOverlayCentred(place.centred);
    const std::vector<u32> shown = seam_->FinishPixels(back.data(), 200, 100);
    ASSERT_EQ(shown.size(), back.size());
    u64 wrong = 0;
    for (u32 y = 0; y < 100; ++y) {
      for (u32 x = 0; x < 200; ++x) {
        const bool inside = x >= place.x && x < place.x + 40 && y >= place.y && y < place.y + 20;
        wrong += shown[size_t{y} * 200 + x] != (inside ? panel[(y - place.y) * 40 + x - place.x] : kBack);
      }
    }
    EXPECT_EQ(wrong, 0u) << "at " << place.x << "," << place.y;
  }
  // Partly outside: clipped at the window's edge.
  D().SetOverlayRight(false);
  D().SetOverlayCentred(false);
  ASSERT_TRUE(seam_->UseTargets(40, 30, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(40.0f / 30);
  const std::vector<u32> small = Flat(40, 30, kBack);
  const std::vector<u32> shown = seam_->FinishPixels(small.data(), 40, 30);
  ASSERT_EQ(shown.size(), small.size());
  EXPECT_EQ(shown[16 * 40 + 16], panel[0]);
  EXPECT_EQ(shown[29 * 40 + 39], panel[13 * 40 + 23]);
  EXPECT_EQ(shown[15 * 40 + 39], kBack);
}

TEST_F(DisplayHostPictures, ShortPicturesAndOversizedOverlaysAreNotDrawn) {
  ASSERT_TRUE(seam_->UseTargets(64, 48, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(64.0f / 48);
  const std::vector<u32> back = Flat(64, 48, kBack);
  // Stored around the setters' checks: the drawing side reads only pictures that hold their pixels.
  {
    std::lock_guard<std::mutex> lock(D().overlay_lock);
    D().overlay.pixels.assign(10, 0xFFFFFFFF);
    D().overlay.width = 300;
    D().overlay.height = 300;
    ++D().overlay.version;
    D().reticle.pixels.assign(10, 0xFFFFFFFF);
    D().reticle.width = 32;
    D().reticle.height = 32;
    ++D().reticle.version;
  }
  EXPECT_EQ(seam_->FinishPixels(back.data(), 64, 48), back);
  D().SetReticle({}, 0, 0);
  // 1920 x 960 fills a slice exactly: drawn outside HDR; in RGBA16F HDR it takes twice that.
  const std::vector<u32> big(size_t{1920} * 960, 0xFFFFFFFF);
  D().SetOverlay(big, 1920, 960);
  ASSERT_TRUE(seam_->UseTargets(1952, 992, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(1952.0f / 992);
  const std::vector<u32> wide = Flat(64, 32, kBack);
  std::vector<u32> shown = seam_->FinishPixels(wide.data(), 64, 32);
  ASSERT_EQ(shown.size(), size_t{1952} * 992);
  EXPECT_EQ(shown[size_t{500} * 1952 + 1000], 0xFFFFFFFFu);
  EXPECT_EQ(shown[size_t{975} * 1952 + 1935], 0xFFFFFFFFu);
  EXPECT_EQ(shown[size_t{5} * 1952 + 5], kBack);
  ASSERT_TRUE(seam_->UseTargets(1952, 992, VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT));
  D().hdr_active = true;
  shown = seam_->FinishPixels(wide.data(), 64, 32);
  D().hdr_active = false;
  ASSERT_EQ(shown.size(), size_t{1952} * 992 * 2);
  // Not drawn: the picture's white would be 12.5, the overlay's 2.5 (paper white 200 / 80).
  const size_t at = (size_t{500} * 1952 + 1000) * 2;
  EXPECT_NE(static_cast<u16>(shown[at]), 0x4100u);
}

TEST_F(DisplayHostPictures, ConvertedOncePerSlotAfterEachChangeThenOnlyCopied) {
  ASSERT_TRUE(seam_->UseTargets(96, 64, VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT));
  D().SetAspect(1.5f);
  D().SetHdr({false, 1000, 200});
  D().hdr_active = true;
  const std::vector<u32> back = Flat(96, 64, Grey(0));
  D().SetOverlay(std::vector<u32>(8 * 4, 0xFFFFFFFF), 8, 4);
  D().SetReticle(std::vector<u32>(4 * 4, 0xFFFFFFFF), 4, 4);
  const auto conversions_over = [&](int pictures) {
    const u64 before = D().host_conversions.load();
    std::vector<u32> shown;
    for (int i = 0; i < pictures; ++i) shown = seam_->FinishPixels(back.data(), 96, 64);
    EXPECT_FALSE(shown.empty());
    return std::make_pair(D().host_conversions.load() - before, shown);
  };
  auto [count, shown] = conversions_over(6);
  EXPECT_EQ(count, 6u);  // three slots for each of the two pictures
  // The opaque white host pixel at paper white 200: PQ code 592 in each channel, alpha 3.
  const u32 white200 = 592u | 592u << 10 | 592u << 20 | 3u << 30;
  EXPECT_EQ(shown[size_t{17} * 96 + 17], white200);
  EXPECT_EQ(shown[size_t{32} * 96 + 48], white200);
  EXPECT_EQ(conversions_over(6).first, 0u);
  // Another paper white converts each slot again, once.
  D().SetHdr({false, 1000, 100});
  EXPECT_EQ(conversions_over(6).first, 6u);
  D().SetOverlay(std::vector<u32>(8 * 4, 0xFF000000), 8, 4);
  EXPECT_EQ(conversions_over(3).first, 3u);
  D().hdr_active = false;
}

}  // namespace
}  // namespace ps2gpu
