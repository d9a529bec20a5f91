// The Vulkan display without a window: the swapchain's rules on synthetic surfaces (present modes,
// image counts, formats and colour spaces, size and transform), the HDR settings and metadata, the
// device choice, the picture rectangle, and the finishing through the offscreen seam on lavapipe
// under the validation layer: the letterbox pixel for pixel, FXAA on a flat picture and on an
// aliased line against its analytic coverage, the supersampling downsample against a CPU box
// filter, the work recorded per picture and the idle waits per size change, a failing FXAA build,
// and the boost and HDR-metadata logic with the driver calls stood in for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/display/vulkan_display.h"
#include "tests/gpu/display/display_seam.h"
#include "tests/gpu/display/vulkan_counting.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::OffscreenDisplay;
using testing::ScopedFunction;
using zo2zori::testing::OutputCapture;

// ---- the swapchain's rules ----

TEST(SwapchainRules, PresentModeFollowsVsyncAndVrr) {
  const VkPresentModeKHR F = VK_PRESENT_MODE_FIFO_KHR, M = VK_PRESENT_MODE_MAILBOX_KHR,
                         I = VK_PRESENT_MODE_IMMEDIATE_KHR, R = VK_PRESENT_MODE_FIFO_RELAXED_KHR;
  const struct {
    std::vector<VkPresentModeKHR> offered;
    bool vsync, vrr;
    VkPresentModeKHR chosen;
  } rows[] = {
      // clang-format off
      {{I, M, F, R}, true, false, F}, {{I, M, F, R}, true, true, F},  {{I, M, F}, false, false, M},
      {{I, F}, false, false, I},      {{F, R}, false, false, F},       {{I, M, F}, false, true, I},
      {{M, F}, false, true, M},       {{F}, false, true, F},           {{M, I, F}, false, false, M},
      // clang-format on
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ChoosePresentMode(row.offered, row.vsync, row.vrr), row.chosen)
        << "vsync " << row.vsync << " vrr " << row.vrr << " among " << row.offered.size();
  }
  EXPECT_STREQ(PresentModeName(F), "FIFO");
  EXPECT_STREQ(PresentModeName(M), "MAILBOX");
  EXPECT_STREQ(PresentModeName(I), "IMMEDIATE");
  EXPECT_STREQ(PresentModeName(R), "IMMEDIATE");
}

TEST(SwapchainRules, ImageCountTable) {
  const struct {
    u32 min, max, count;
  } rows[] = {{2, 3, 3}, {2, 0, 2}, {3, 0, 3}, {1, 8, 3}, {1, 0, 2}, {4, 4, 4}, {0, 0, 2}};
  for (const auto& row : rows) {
    VkSurfaceCapabilitiesKHR caps{};
    caps.minImageCount = row.min;
    caps.maxImageCount = row.max;
    EXPECT_EQ(SwapchainImageCount(caps), row.count) << "min " << row.min << " max " << row.max;
  }
}

TEST(SwapchainRules, SizeAndTransform) {
  VkSurfaceCapabilitiesKHR caps{};
  caps.currentExtent = {1280, 720};
  caps.supportedTransforms = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR | VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
  caps.currentTransform = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
  SwapchainSize size = SwapchainSizeFor(caps, 999, 999);
  EXPECT_EQ(size.width, 720u);
  EXPECT_EQ(size.height, 1280u);
  EXPECT_EQ(size.pre_transform, VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR);
  // Without IDENTITY the current transform is kept and so is the size.
  caps.supportedTransforms = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
  size = SwapchainSizeFor(caps, 999, 999);
  EXPECT_EQ(size.width, 1280u);
  EXPECT_EQ(size.pre_transform, VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR);
  // A surface that leaves the size to the swapchain takes the window's.
  caps.currentExtent = {UINT32_MAX, UINT32_MAX};
  caps.supportedTransforms = caps.currentTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
  size = SwapchainSizeFor(caps, 800, 600);
  EXPECT_EQ(size.width, 800u);
  EXPECT_EQ(size.height, 600u);
  // A minimised window.
  caps.currentExtent = {0, 0};
  size = SwapchainSizeFor(caps, 800, 600);
  EXPECT_EQ(size.width, 0u);
  EXPECT_EQ(size.height, 0u);
}

TEST(SwapchainRules, FormatAndColourSpace) {
  const VkSurfaceFormatKHR pq10{VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT};
  const VkSurfaceFormatKHR scrgb{VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT};
  const VkSurfaceFormatKHR pq16{VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_HDR10_ST2084_EXT};
  const VkSurfaceFormatKHR srgb{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
  const VkSurfaceFormatKHR srgb_view{VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
  const VkSurfaceFormatKHR bgra_p3{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT};
  const VkSurfaceFormatKHR bgra_709{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_BT709_NONLINEAR_EXT};
  const VkSurfaceFormatKHR rgba{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
  const auto same = [](VkSurfaceFormatKHR a, VkSurfaceFormatKHR b) {
    return a.format == b.format && a.colorSpace == b.colorSpace;
  };
  // What lavapipe offers under Xvfb: SDR whatever is asked.
  SurfaceChoice c = ChooseSurfaceFormat({srgb_view, srgb}, true, true, true, true);
  EXPECT_TRUE(same(c.pair, srgb));
  EXPECT_FALSE(c.hdr_supported);
  EXPECT_FALSE(c.hdr_active);
  // Both HDR pairs with the features: HDR10 PQ in 10 bits.
  c = ChooseSurfaceFormat({srgb, scrgb, pq10}, true, true, true, true);
  EXPECT_TRUE(same(c.pair, pq10));
  EXPECT_TRUE(c.hdr_active);
  // Not asked for: SDR, but HDR is there to be had.
  c = ChooseSurfaceFormat({srgb, scrgb, pq10}, true, false, true, true);
  EXPECT_TRUE(same(c.pair, srgb));
  EXPECT_TRUE(c.hdr_supported);
  EXPECT_FALSE(c.hdr_active);
  // The 10-bit format without its storage feature: scRGB, then PQ in half floats.
  c = ChooseSurfaceFormat({pq10, pq16, scrgb, srgb}, true, true, false, true);
  EXPECT_TRUE(same(c.pair, scrgb));
  c = ChooseSurfaceFormat({pq10, pq16, srgb}, true, true, false, true);
  EXPECT_TRUE(same(c.pair, pq16));
  c = ChooseSurfaceFormat({pq10, pq16, scrgb, srgb}, true, true, false, false);
  EXPECT_TRUE(same(c.pair, srgb));
  EXPECT_FALSE(c.hdr_supported);
  // An instance without the colour-space extension never offers HDR.
  c = ChooseSurfaceFormat({pq10, scrgb, srgb}, false, true, true, true);
  EXPECT_TRUE(same(c.pair, srgb));
  EXPECT_FALSE(c.hdr_supported);
  // Without (B8G8R8A8_UNORM, sRGB): the last B8G8R8A8_UNORM pair, else the first pair.
  c = ChooseSurfaceFormat({rgba, bgra_p3, srgb_view, bgra_709}, false, false, false, false);
  EXPECT_TRUE(same(c.pair, bgra_709));
  c = ChooseSurfaceFormat({rgba, srgb_view}, false, false, false, false);
  EXPECT_TRUE(same(c.pair, rgba));
  c = ChooseSurfaceFormat({}, true, true, true, true);
  EXPECT_EQ(c.pair.format, VK_FORMAT_UNDEFINED);
  EXPECT_EQ(c.pair.colorSpace, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR);
}

TEST(SwapchainRules, HdrSettingsClampAndMetadata) {
  EXPECT_EQ(ClampPeakNits(50), 200.0f);
  EXPECT_EQ(ClampPeakNits(20000), 10000.0f);
  EXPECT_EQ(ClampPeakNits(std::numeric_limits<float>::infinity()), 1000.0f);
  EXPECT_EQ(ClampPeakNits(std::nanf("")), 1000.0f);
  EXPECT_EQ(ClampPaperWhite(5000), 1000.0f);
  EXPECT_EQ(ClampPaperWhite(5), 80.0f);
  EXPECT_EQ(ClampPaperWhite(-std::numeric_limits<float>::infinity()), 200.0f);
  const VkHdrMetadataEXT m = HdrMetadataFor(50, 300);
  EXPECT_EQ(m.sType, VK_STRUCTURE_TYPE_HDR_METADATA_EXT);
  EXPECT_FLOAT_EQ(m.displayPrimaryRed.x, 0.708f);
  EXPECT_FLOAT_EQ(m.displayPrimaryRed.y, 0.292f);
  EXPECT_FLOAT_EQ(m.displayPrimaryGreen.x, 0.170f);
  EXPECT_FLOAT_EQ(m.displayPrimaryGreen.y, 0.797f);
  EXPECT_FLOAT_EQ(m.displayPrimaryBlue.x, 0.131f);
  EXPECT_FLOAT_EQ(m.displayPrimaryBlue.y, 0.046f);
  EXPECT_FLOAT_EQ(m.whitePoint.x, 0.3127f);
  EXPECT_FLOAT_EQ(m.whitePoint.y, 0.3290f);
  EXPECT_EQ(m.maxLuminance, 200.0f);  // the peak clamped up
  EXPECT_EQ(m.minLuminance, 0.0001f);
  EXPECT_EQ(m.maxContentLightLevel, 200.0f);
  EXPECT_EQ(m.maxFrameAverageLightLevel, 200.0f);  // min(peak, paper white)
  EXPECT_EQ(HdrMetadataFor(1000, 203).maxFrameAverageLightLevel, 203.0f);
}

TEST(DisplayDeviceChoice, ScoreRefusalsAndPresentation) {
  const auto usable = [](const char* name, int family, int score) {
    DisplayCandidate c;
    c.name = name;
    c.usable = true;
    c.present_family = family;
    c.score = score;
    return c;
  };
  DisplayCandidate refused;
  refused.name = "old GPU";
  refused.why = "Vulkan 1.0.0, 1.1 needed";
  std::string error;
  // The second rated higher wins; equal ratings keep the first.
  EXPECT_EQ(ChooseDisplayDevice({usable("a", 0, 1), usable("b", 0, 2)}, &error), 1);
  EXPECT_EQ(ChooseDisplayDevice({usable("a", 0, 2), usable("b", 1, 2)}, &error), 0);
  // A device that cannot present is never chosen and not named.
  EXPECT_EQ(ChooseDisplayDevice({usable("a", -1, 12), usable("b", 0, 1)}, &error), 1);
  EXPECT_EQ(ChooseDisplayDevice({usable("a", -1, 12)}, &error), -1);
  EXPECT_EQ(error, "no Vulkan device can draw and present to the window");
  // Refused devices are listed in order, also beside one that cannot present.
  DisplayCandidate second = refused;
  second.name = "other GPU";
  second.why = "Vulkan 1.0.61, 1.1 needed";
  EXPECT_EQ(ChooseDisplayDevice({refused, usable("a", -1, 1), second}, &error), -1);
  EXPECT_EQ(error,
            "no Vulkan 1.1 GPU; passed over: old GPU (Vulkan 1.0.0, 1.1 needed), other GPU (Vulkan 1.0.61, 1.1 "
            "needed)");
  EXPECT_EQ(ChooseDisplayDevice({}, &error), -1);
  EXPECT_EQ(error, "no Vulkan device can draw and present to the window");
}

// Where a picture lies in a window at an aspect (hand-computed from the rule).
struct RectRow {
  u32 w, h;
  float aspect;
  int x, y, width, height;
};
const RectRow kRects[] = {
    {1920, 1080, 4.0f / 3.0f, 240, 0, 1440, 1080},
    {1280, 1024, 16.0f / 9.0f, 0, 152, 1280, 720},
    {640, 480, 4.0f / 3.0f, 0, 0, 640, 480},
    {800, 600, 0.0f, 0, 0, 800, 600},
    {800, 600, -1.0f, 0, 0, 800, 600},
    {800, 600, std::nanf(""), 0, 0, 800, 600},
    {1921, 1080, 4.0f / 3.0f, 240, 0, 1440, 1080},  // the odd pixel on the right
    {1280, 721, 16.0f / 9.0f, 0, 0, 1280, 720},     // ... or at the bottom
};

TEST(PictureRectangle, FollowsTheAspect) {
  for (const RectRow& row : kRects) {
    const PictureRect rect = PictureRectFor(row.w, row.h, row.aspect);
    EXPECT_EQ(rect.x, row.x) << row.w << "x" << row.h << " at " << row.aspect;
    EXPECT_EQ(rect.y, row.y) << row.w << "x" << row.h << " at " << row.aspect;
    EXPECT_EQ(rect.width, row.width) << row.w << "x" << row.h << " at " << row.aspect;
    EXPECT_EQ(rect.height, row.height) << row.w << "x" << row.h << " at " << row.aspect;
  }
}

// ---- the finishing on the driver ----

VKAPI_ATTR VkResult VKAPI_CALL FailPipelines(VkDevice, VkPipelineCache, u32, const VkComputePipelineCreateInfo*,
                                             const VkAllocationCallbacks*, VkPipeline*) {
  return VK_ERROR_OUT_OF_HOST_MEMORY;
}

using DisplayFinish = testing::OffscreenFinish;

TEST_F(DisplayFinish, TheLetterboxLiesWhereTheAspectPutsIt) {
  const u32 colour = 0xFF20C040;
  const std::vector<u32> card = Flat(640, 448, colour);
  for (const RectRow& row : {kRects[0], kRects[1], kRects[2], kRects[3], kRects[7]}) {
    ASSERT_TRUE(seam_->UseTargets(row.w, row.h, VK_FORMAT_B8G8R8A8_UNORM));
    D().SetAspect(row.aspect);
    const std::vector<u32> shown = seam_->FinishPixels(card.data(), 640, 448);
    ASSERT_EQ(shown.size(), size_t{row.w} * row.h);
    const PictureRect published = D().PublishedRect();
    EXPECT_EQ(published.x, row.x);
    EXPECT_EQ(published.y, row.y);
    EXPECT_EQ(published.width, row.width);
    EXPECT_EQ(published.height, row.height);
    u64 wrong = 0;
    for (u32 y = 0; y < row.h; ++y) {
      for (u32 x = 0; x < row.w; ++x) {
        const bool inside = static_cast<int>(x) >= row.x && static_cast<int>(x) < row.x + row.width &&
                            static_cast<int>(y) >= row.y && static_cast<int>(y) < row.y + row.height;
        if (shown[size_t{y} * row.w + x] != (inside ? colour : 0u)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0u) << row.w << "x" << row.h << ": pixels off the letterbox";
  }
}

TEST_F(DisplayFinish, FxaaKeepsAFlatPictureExactlyWithAlphaOne) {
  ASSERT_TRUE(seam_->UseTargets(320, 224, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(320.0f / 224.0f);
  D().SetAntiAliasing(Display::AntiAliasing::Fxaa);
  for (u32 colour : {0x80336699u, 0x00FFFFFFu, 0x7F000000u}) {
    const std::vector<u32> picture = Flat(320, 224, colour);
    const std::vector<u32> shown = seam_->FinishPixels(picture.data(), 320, 224);
    ASSERT_EQ(shown.size(), picture.size());
    u64 wrong = 0;
    for (u32 p : shown) wrong += p != (colour | 0xFF000000u);
    EXPECT_EQ(wrong, 0u) << std::hex << colour;
  }
}

TEST_F(DisplayFinish, FxaaBringsAnAliasedLineCloserToItsCoverage) {
  // Black above the line y = x / 4, white below it; each pixel sampled at its centre.
  const u32 w = 256, h = 64;
  const testing::Staircase stairs(w, h);
  const std::vector<u32>& picture = stairs.picture;
  ASSERT_TRUE(seam_->UseTargets(w, h, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(static_cast<float>(w) / h);
  const auto error = [&](const std::vector<u32>& shown) { return stairs.Error(shown); };
  D().SetAntiAliasing(Display::AntiAliasing::None);
  const std::vector<u32> aliased = seam_->FinishPixels(picture.data(), w, h);
  ASSERT_EQ(aliased, picture);
  D().SetAntiAliasing(Display::AntiAliasing::Fxaa);
  const std::vector<u32> smoothed = seam_->FinishPixels(picture.data(), w, h);
  ASSERT_EQ(smoothed.size(), picture.size());
  const double before = error(aliased), after = error(smoothed);
  // (0.25 and 0.048 on lavapipe; the sub-pixel term alone reaches only about half.)
  EXPECT_LT(after, 0.4 * before) << "mean error against the coverage: aliased " << before << ", FXAA " << after;
  // Away from the line nothing changes.
  EXPECT_EQ(smoothed[size_t{60} * w + 8], Grey(255));
  EXPECT_EQ(smoothed[size_t{2} * w + 250], Grey(0));
}

TEST_F(DisplayFinish, SupersamplingEqualsABoxFilter) {
  // A 2560 x 1792 checker of 3-pixel cells into a 640 x 448 window: a 4 x 4 box per pixel.
  const u32 w = 2560, h = 1792, out_w = 640, out_h = 448;
  const u32 dark = 0xFF102030, light = 0xFFF0E0D0;
  std::vector<u32> picture(size_t{w} * h);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) picture[size_t{y} * w + x] = ((x / 3 + y / 3) & 1) ? light : dark;
  }
  ASSERT_TRUE(seam_->UseTargets(out_w, out_h, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(static_cast<float>(out_w) / out_h);
  D().SetAntiAliasing(Display::AntiAliasing::Supersampling);
  const std::vector<u32> shown = seam_->FinishPixels(picture.data(), w, h);
  ASSERT_EQ(shown.size(), size_t{out_w} * out_h);
  int worst = 0;
  for (u32 y = 0; y < out_h; ++y) {
    for (u32 x = 0; x < out_w; ++x) {
      const u32 got = shown[size_t{y} * out_w + x];
      ASSERT_EQ(got >> 24, 0xFFu);
      for (int shift = 0; shift < 24; shift += 8) {
        u32 sum = 0;
        for (u32 j = 0; j < 4; ++j) {
          for (u32 i = 0; i < 4; ++i) sum += picture[size_t{y * 4 + j} * w + x * 4 + i] >> shift & 0xFF;
        }
        const int box = static_cast<int>(std::lround(sum / 16.0));
        worst = std::max(worst, std::abs(static_cast<int>(got >> shift & 0xFF) - box));
      }
    }
  }
  EXPECT_LE(worst, 1) << "the largest difference from the 4 x 4 box average";
  // A picture no larger than the window is only scaled by the blit: a flat one stays flat.
  const std::vector<u32> small = Flat(320, 224, 0xFF336699);
  const std::vector<u32> scaled = seam_->FinishPixels(small.data(), 320, 224);
  ASSERT_EQ(scaled.size(), size_t{out_w} * out_h);
  EXPECT_EQ(scaled[size_t{200} * out_w + 300], 0xFF336699u);
}

TEST_F(DisplayFinish, OnePassPerPictureAndOneIdleWaitPerSizeChange) {
  ASSERT_TRUE(seam_->UseTargets(640, 448, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(640.0f / 448.0f);
  const std::vector<u32> picture = Flat(1280, 896, 0xFF808080);
  // The CPU picture's objects first, so that only the post-processing waits are counted.
  ASSERT_FALSE(seam_->FinishPixels(picture.data(), 1280, 896).empty());
  testing::CountedCalls counted;
  const struct {
    Display::AntiAliasing mode;
    u64 blits, dispatches, idle_waits;
  } steps[] = {
      // clang-format off
      {Display::AntiAliasing::Fxaa, 2, 1, 1},           // made: one wait
      {Display::AntiAliasing::Fxaa, 2, 1, 0},           // steady
      {Display::AntiAliasing::Supersampling, 2, 1, 1},  // other sizes: the images again
      {Display::AntiAliasing::Supersampling, 2, 1, 0},
      {Display::AntiAliasing::Fxaa, 2, 1, 1},
      {Display::AntiAliasing::None, 1, 0, 0},           // nothing released
      {Display::AntiAliasing::Fxaa, 2, 1, 0},
      // clang-format on
  };
  for (const auto& step : steps) {
    testing::g_calls.Clear();
    D().SetAntiAliasing(step.mode);
    ASSERT_FALSE(seam_->FinishPixels(picture.data(), 1280, 896).empty());
    EXPECT_EQ(testing::g_calls.blits.load(), step.blits) << "mode " << static_cast<int>(step.mode);
    EXPECT_EQ(testing::g_calls.dispatches.load(), step.dispatches) << "mode " << static_cast<int>(step.mode);
    EXPECT_EQ(testing::g_calls.idle_waits.load(), step.idle_waits) << "mode " << static_cast<int>(step.mode);
  }
}

TEST_F(DisplayFinish, AFailingFxaaBuildIsReportedOnceAndPicturesKeepComing) {
  ASSERT_TRUE(seam_->UseTargets(64, 32, VK_FORMAT_B8G8R8A8_UNORM));
  D().SetAspect(2.0f);
  D().SetAntiAliasing(Display::AntiAliasing::Fxaa);
  std::vector<u32> picture = Flat(64, 32, 0xFF000000);
  for (u32 x = 32; x < 64; ++x) picture[x] = 0xFFFFFFFF;  // an edge FXAA would touch
  std::vector<std::string> lines;
  {
    ScopedFunction fail(vkCreateComputePipelines, FailPipelines);
    OutputCapture errors;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seam_->FinishPixels(picture.data(), 64, 32), picture);
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] anti-aliasing pipeline failed (VkResult -1)");
  EXPECT_EQ(D().LastError(), "anti-aliasing pipeline failed (VkResult -1)");
  // No further attempt without the injected failure either, until the device is made again.
  EXPECT_EQ(seam_->FinishPixels(picture.data(), 64, 32), picture);
  {
    OutputCapture quiet;
    ASSERT_TRUE(seam_->Reset());
  }
  EXPECT_NE(seam_->FinishPixels(picture.data(), 64, 32), picture);
}

TEST_F(DisplayFinish, TaggedPicturesAreReportedFromTheWatchThreadAcrossAReset) {
  ASSERT_TRUE(seam_->UseTargets(64, 32, VK_FORMAT_B8G8R8A8_UNORM));
  std::mutex lock;
  std::vector<std::pair<u64, u64>> done;
  const auto reported = [&] {
    std::lock_guard<std::mutex> hold(lock);
    return done;
  };
  D().SetGpuDoneObserver([&](u64 tag, u64 when) {
    std::lock_guard<std::mutex> hold(lock);
    done.emplace_back(tag, when);
  });
  // A second observer does not replace the first.
  std::atomic<int> second{0};
  D().SetGpuDoneObserver([&](u64, u64) { ++second; });
  const std::vector<u32> picture = Flat(64, 32, 0xFF204060);
  const u64 before = SteadyNs();
  D().SetPresentTag(5);
  ASSERT_FALSE(seam_->FinishPixels(picture.data(), 64, 32).empty());
  ASSERT_FALSE(seam_->FinishPixels(picture.data(), 64, 32).empty());  // no new tag: nothing
  D().SetPresentTag(6);
  D().SetPresentTag(7);  // only the last one set before a picture
  ASSERT_FALSE(seam_->FinishPixels(picture.data(), 64, 32).empty());
  while (reported().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Every picture was waited for: whatever is reported has been by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<std::pair<u64, u64>> seen = reported();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 5u);
  EXPECT_EQ(seen[1].first, 7u);
  EXPECT_GE(seen[0].second, before);
  EXPECT_LE(seen[0].second, seen[1].second);
  // The reset stops the watch and starts it again with the same observer.
  {
    OutputCapture quiet;
    ASSERT_TRUE(seam_->Reset());
  }
  D().SetPresentTag(8);
  ASSERT_FALSE(seam_->FinishPixels(picture.data(), 64, 32).empty());
  while (reported().size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  seen = reported();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].first, 8u);
  EXPECT_EQ(second.load(), 0);
}

// ---- the settings' driver calls, stood in for (lavapipe has neither extension) ----

std::vector<VkLatencySleepModeInfoNV> g_sleep_modes;
VkResult g_sleep_answer = VK_SUCCESS;
VKAPI_ATTR VkResult VKAPI_CALL SleepMode(VkDevice, VkSwapchainKHR, const VkLatencySleepModeInfoNV* info) {
  g_sleep_modes.push_back(*info);
  return g_sleep_answer;
}
std::vector<VkHdrMetadataEXT> g_metadata;
VKAPI_ATTR void VKAPI_CALL Metadata(VkDevice, u32 count, const VkSwapchainKHR*, const VkHdrMetadataEXT* records) {
  for (u32 i = 0; i < count; ++i) g_metadata.push_back(records[i]);
}

class DisplaySettings : public DisplayFinish {
 protected:
  void TearDown() override {
    if (seam_ != nullptr) D().swapchain = VK_NULL_HANDLE;  // the stand-in handle goes before teardown
    DisplayFinish::TearDown();
  }
  // A swapchain handle for the logic that only asks whether one exists.
  void FakeSwapchain() { D().swapchain = reinterpret_cast<VkSwapchainKHR>(uintptr_t{0x5C0FFEE}); }
};

TEST_F(DisplaySettings, GpuBoostAppliesToTheSwapchainAndLogsChanges) {
  g_sleep_modes.clear();
  g_sleep_answer = VK_SUCCESS;
  D().low_latency = true;
  D().set_latency_sleep_mode = SleepMode;
  FakeSwapchain();
  std::vector<std::string> lines;
  {
    OutputCapture errors;
    D().SetGpuBoost(false);
    D().SetGpuBoost(false);  // the same value: nothing
    lines = errors.Lines();
  }
  ASSERT_EQ(g_sleep_modes.size(), 1u);
  EXPECT_EQ(g_sleep_modes[0].sType, VK_STRUCTURE_TYPE_LATENCY_SLEEP_MODE_INFO_NV);
  EXPECT_EQ(g_sleep_modes[0].lowLatencyMode, VK_FALSE);
  EXPECT_EQ(g_sleep_modes[0].lowLatencyBoost, VK_FALSE);
  EXPECT_EQ(g_sleep_modes[0].minimumIntervalUs, 0u);
  EXPECT_FALSE(D().GpuBoosted());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] the GPU's low-latency boost off");
  // Asked for again, the driver refusing.
  g_sleep_answer = VK_ERROR_INITIALIZATION_FAILED;
  {
    OutputCapture errors;
    D().SetGpuBoost(true);
    lines = errors.Lines();
  }
  ASSERT_EQ(g_sleep_modes.size(), 2u);
  EXPECT_EQ(g_sleep_modes[1].lowLatencyMode, VK_TRUE);
  EXPECT_EQ(g_sleep_modes[1].lowLatencyBoost, VK_TRUE);
  EXPECT_FALSE(D().GpuBoosted());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] the GPU's low-latency boost on (the driver refused)");
  g_sleep_answer = VK_SUCCESS;
  D().ApplyBoost();
  EXPECT_TRUE(D().GpuBoosted());
  // The swapchain is not remade for the boost.
  EXPECT_FALSE(D().swapchain_stale.load());
}

TEST_F(DisplaySettings, HdrStoresClampedValuesAndSendsMetadataWithoutARemake) {
  g_metadata.clear();
  Display& display = D();
  display.SetHdr({false, 50, 5000});
  EXPECT_EQ(display.Hdr().peak_nits, 200.0f);
  EXPECT_EQ(display.Hdr().paper_white_nits, 1000.0f);
  EXPECT_FALSE(D().swapchain_stale.load());
  display.SetHdr({false, std::numeric_limits<float>::infinity(), 203});
  EXPECT_EQ(display.Hdr().peak_nits, 1000.0f);
  EXPECT_EQ(display.Hdr().paper_white_nits, 203.0f);
  // Switching HDR on remakes the swapchain at the next present.
  display.SetHdr({true, 1000, 203});
  EXPECT_TRUE(display.Hdr().enabled);
  EXPECT_TRUE(D().swapchain_stale.load());
  EXPECT_TRUE(D().hdr_changed.load());
  // While HDR is active a new brightness only sends new metadata.
  D().swapchain_stale = false;
  D().hdr_changed = false;
  D().hdr_active = true;
  D().hdr_metadata_ext = true;
  D().set_hdr_metadata = Metadata;
  FakeSwapchain();
  display.SetHdr({true, 600, 203});
  ASSERT_EQ(g_metadata.size(), 1u);
  EXPECT_EQ(g_metadata[0].maxLuminance, 600.0f);
  EXPECT_EQ(g_metadata[0].maxFrameAverageLightLevel, 203.0f);
  display.SetHdr({true, 600, 203});  // no change: nothing sent
  EXPECT_EQ(g_metadata.size(), 1u);
  display.SetHdr({true, 800, 100});  // both in one call
  ASSERT_EQ(g_metadata.size(), 2u);
  EXPECT_EQ(g_metadata[1].maxLuminance, 800.0f);
  EXPECT_EQ(g_metadata[1].maxFrameAverageLightLevel, 100.0f);
  EXPECT_EQ(display.Hdr().paper_white_nits, 100.0f);
  EXPECT_FALSE(D().swapchain_stale.load());
  D().hdr_active = false;
}

TEST_F(DisplaySettings, VsyncAndVrrMarkTheSwapchainStale) {
  D().SetVsync(true);
  EXPECT_TRUE(D().swapchain_stale.exchange(false));
  EXPECT_TRUE(D().mode_changed.exchange(false));
  D().SetVsync(true);
  EXPECT_FALSE(D().swapchain_stale.load());
  // VRR under vsync is only kept.
  D().SetVrr(true);
  EXPECT_TRUE(D().Vrr());
  EXPECT_FALSE(D().swapchain_stale.load());
  EXPECT_FALSE(D().mode_changed.load());
  D().SetVsync(false);
  EXPECT_TRUE(D().swapchain_stale.exchange(false));
  D().mode_changed = false;
  D().SetVrr(false);
  EXPECT_TRUE(D().swapchain_stale.load());
  EXPECT_TRUE(D().mode_changed.load());
}

// ---- the pacing thread's spin ----

// ZO2ZORI_SPIN decides for the process whatever the processor count: "1..." spins, anything else
// only sleeps (run in entries of its own with the variable set); unset, four hardware threads
// or more spin.
TEST(PacingSpin, SpinSwitchDecides) {
  const char* forced = std::getenv("ZO2ZORI_SPIN");
  const bool expected = forced != nullptr ? forced[0] == '1' : std::thread::hardware_concurrency() >= 4;
  for (int i = 0; i < 130; ++i) ASSERT_EQ(SpareCores(), expected) << i;
}

}  // namespace
}  // namespace ps2gpu
