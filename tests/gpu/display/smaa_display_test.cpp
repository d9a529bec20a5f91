// SMAA in the Vulkan display's finishing, through the offscreen seam on lavapipe under the
// validation layer: pictures without edges and a long straight edge pass unchanged (alpha 1), the
// aliased y = x / 4 staircase moves toward its analytic coverage and beats FXAA there, each of the
// three passes against a CPU model of the published algorithm's high preset (tests/gpu/display/
// smaa_model.h) on edge test pictures, the work
// recorded per picture (copy, uploads once, three passes) and the idle waits and remakes per size
// or mode change, and a failing build that leaves SMAA off until the device is made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gpu/display/vulkan_display.h"
#include "tests/gpu/display/display_seam.h"
#include "tests/gpu/display/smaa_model.h"
#include "tests/gpu/display/vulkan_counting.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::OffscreenDisplay;
using testing::ScopedFunction;
using zo2zori::testing::OutputCapture;
using AA = Display::AntiAliasing;

class SmaaFinish : public testing::OffscreenFinish {
 protected:
  // A window of the picture's size, so the composition copies pixel for pixel.
  void Window(u32 w, u32 h) {
    ASSERT_TRUE(seam_->UseTargets(w, h, VK_FORMAT_B8G8R8A8_UNORM));
    D().SetAspect(static_cast<float>(w) / static_cast<float>(h));
  }
};

TEST_F(SmaaFinish, PicturesWithoutEdgesAndAStraightEdgePassUnchanged) {
  const u32 w = 256, h = 64;
  Window(w, h);
  D().SetAntiAliasing(AA::Smaa);
  for (u32 colour : {0x80336699u, 0x00FFFFFFu, 0x7F000000u}) {
    const std::vector<u32> picture(size_t{w} * h, colour);
    const std::vector<u32> shown = seam_->FinishPixels(picture.data(), w, h);
    ASSERT_EQ(shown.size(), picture.size());
    u64 wrong = 0;
    for (u32 p : shown) wrong += p != (colour | 0xFF000000u);
    EXPECT_EQ(wrong, 0u) << std::hex << colour;
  }
  // A horizontal step edge across the picture: a run with no crossing edges has no area to blend.
  std::vector<u32> step(size_t{w} * h);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) step[size_t{y} * w + x] = y < 30 ? Grey(20) : Grey(230);
  }
  const std::vector<u32> shown = seam_->FinishPixels(step.data(), w, h);
  ASSERT_EQ(shown.size(), step.size());
  u64 wrong = 0;
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 40; x + 40 < w; ++x) wrong += shown[size_t{y} * w + x] != step[size_t{y} * w + x];
  }
  EXPECT_EQ(wrong, 0u) << "pixels changed away from the edge's ends";
}

TEST_F(SmaaFinish, TheStaircaseMovesTowardItsCoverageAndBeatsFxaa) {
  // Black above the line y = x / 4, white below it; the reference is each pixel's share below
  // the line, from the geometry.
  const u32 w = 256, h = 64;
  const testing::Staircase stairs(w, h);
  const std::vector<u32>& picture = stairs.picture;
  Window(w, h);
  const auto error = [&](const std::vector<u32>& shown) { return stairs.Error(shown); };
  D().SetAntiAliasing(AA::None);
  const std::vector<u32> aliased = seam_->FinishPixels(picture.data(), w, h);
  ASSERT_EQ(aliased, picture);
  D().SetAntiAliasing(AA::Fxaa);
  const std::vector<u32> fxaa = seam_->FinishPixels(picture.data(), w, h);
  D().SetAntiAliasing(AA::Smaa);
  const std::vector<u32> smaa = seam_->FinishPixels(picture.data(), w, h);
  ASSERT_EQ(fxaa.size(), picture.size());
  ASSERT_EQ(smaa.size(), picture.size());
  const double before = error(aliased), with_fxaa = error(fxaa), with_smaa = error(smaa);
  // (0.25 aliased, 0.048 with FXAA and 0.0093 with SMAA on lavapipe.)
  EXPECT_LT(with_smaa, 0.1 * before) << "aliased " << before << ", SMAA " << with_smaa;
  EXPECT_LT(with_smaa, with_fxaa) << "FXAA " << with_fxaa << ", SMAA " << with_smaa;
  // Away from the line nothing changes, and alpha is 1 everywhere.
  EXPECT_EQ(smaa[size_t{60} * w + 8], Grey(255));
  EXPECT_EQ(smaa[size_t{2} * w + 250], Grey(0));
  for (u32 p : smaa) ASSERT_EQ(p >> 24, 0xFFu);
}

// The edge test pictures (0xAARRGGBB words, w x h): stairs of long and of short runs (the runs'
// lengths need the full search reach; every step is a corner), a box with a notch (corners and
// crossing edges) and crossing grey lines (two edge directions at one pixel).
std::vector<std::pair<const char*, std::vector<u32>>> EdgePictures(u32 w, u32 h) {
  std::vector<std::pair<const char*, std::vector<u32>>> pictures;
  for (u32 run : {24u, 4u}) {
    std::vector<u32> p(size_t{w} * h);
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) p[size_t{y} * w + x] = y >= 4 + x / run ? 0xFFFFFFFFu : 0xFF000000u;
    }
    pictures.emplace_back(run == 24 ? "long stairs" : "short stairs", std::move(p));
  }
  std::vector<u32> box(size_t{w} * h, 0xFF202020u);
  for (u32 y = 10; y < 50; ++y) {
    for (u32 x = 30; x < 200; ++x) {
      if (!(y < 20 && x >= 90 && x < 110)) box[size_t{y} * w + x] = 0xFFE0E0E0u;
    }
  }
  pictures.emplace_back("box with a notch", std::move(box));
  std::vector<u32> lines(size_t{w} * h, 0xFF404040u);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      if (y == 30 || y == 31 || x == 100 || (x > 150 && y * 5 > (x - 150) * 2)) lines[size_t{y} * w + x] = 0xFFC8C8C8u;
    }
  }
  pictures.emplace_back("crossing lines", std::move(lines));
  return pictures;
}

// The largest channel difference of two 8-bit texels, and how many texels differ by more than
// `tolerance`.
struct Off {
  u32 largest = 0;
  u64 beyond = 0;
};
Off Compare(const std::vector<u32>& gpu, const std::vector<testing::Texel>& model, bool argb, u32 tolerance) {
  Off off;
  for (size_t i = 0; i < model.size() && i < gpu.size(); ++i) {
    for (int c = 0; c < (argb ? 3 : 4); ++c) {
      const u32 shift = argb ? 16 - 8 * c : 8 * c;
      const int got = static_cast<int>((gpu[i] >> shift) & 0xFF);
      const int want = static_cast<int>(std::lround(model[i][c] * 255.0f));
      const u32 d = static_cast<u32>(std::abs(got - want));
      off.largest = std::max(off.largest, d);
      if (d > tolerance) ++off.beyond;
    }
  }
  return off;
}

TEST_F(SmaaFinish, TheThreePassesAreTheHighPresetsOfTheCpuModel) {
  const u32 w = 256, h = 64;
  Window(w, h);
  D().SetAntiAliasing(AA::Smaa);
  u64 short_off = 0, square_off = 0;
  for (const auto& [name, picture] : EdgePictures(w, h)) {
    SCOPED_TRACE(name);
    const std::vector<u32> shown = seam_->FinishPixels(picture.data(), w, h);
    ASSERT_EQ(shown.size(), picture.size());
    const std::vector<u32> edges = seam_->ReadSampled(D().smaa_edges.image, w, h);
    const std::vector<u32> weights = seam_->ReadSampled(D().smaa_weights.image, w, h);
    ASSERT_EQ(edges.size(), picture.size());
    ASSERT_EQ(weights.size(), picture.size());
    const testing::SmaaPasses model = testing::SmaaModel(picture, w, h);
    const Off e = Compare(edges, model.edges, false, 0);
    EXPECT_EQ(e.beyond, 0u) << "edge channels off (largest " << e.largest << ")";
    // The weights and the result through bilinear lookups, whose weights the driver keeps to
    // fewer bits than a float: a few 255ths.
    const Off wt = Compare(weights, model.weights, false, 3);
    EXPECT_EQ(wt.beyond, 0u) << "weight channels off by more than 3 (largest " << wt.largest << ")";
    const Off out = Compare(shown, model.result, true, 3);
    EXPECT_EQ(out.beyond, 0u) << "result channels off by more than 3 (largest " << out.largest << ")";
    // What a shorter search or no corner rounding would have given, as far off as that is.
    testing::SmaaSettings short_search;
    short_search.max_search_steps = 4;
    testing::SmaaSettings square_corners;
    square_corners.corner_rounding = 0;
    short_off += Compare(weights, testing::SmaaModel(picture, w, h, short_search).weights, false, 3).beyond;
    square_off += Compare(weights, testing::SmaaModel(picture, w, h, square_corners).weights, false, 3).beyond;
    std::printf("[ smaa ] %s: edges off by at most %u, weights %u, result %u; a 4-step search %llu weights off, "
                "square corners %llu\n",
                name, e.largest, wt.largest, out.largest, static_cast<unsigned long long>(short_off),
                static_cast<unsigned long long>(square_off));
  }
  // The pictures tell the preset's settings apart.
  EXPECT_GT(short_off, 100u);
  EXPECT_GT(square_off, 100u);
}

TEST_F(SmaaFinish, WorkPerPictureAndRemakesPerChange) {
  // A window smaller than the larger picture, so that supersampling has something to do.
  Window(320, 224);
  std::vector<u32> big(size_t{640} * 448, Grey(128));
  for (u32 x = 0; x < 640; ++x) big[size_t{(x / 4) % 448} * 640 + x] = Grey(250);
  const std::vector<u32> small(size_t{320} * 224, Grey(128));
  // The CPU picture's objects first, so that only the post-processing and SMAA waits count.
  ASSERT_FALSE(seam_->FinishPixels(big.data(), 640, 448).empty());
  testing::CountedCalls counted;
  const auto finish = [&](AA mode, const std::vector<u32>& p, u32 w) {
    testing::g_calls.Clear();
    D().SetAntiAliasing(mode);
    ASSERT_FALSE(seam_->FinishPixels(p.data(), w, static_cast<u32>(p.size() / w)).empty());
  };
  const auto expect = [](u64 blits, u64 uploads, u64 dispatches, u64 waits, const char* what) {
    EXPECT_EQ(testing::g_calls.blits.load(), blits) << what;
    EXPECT_EQ(testing::g_calls.uploads.load(), 1 + uploads) << what;  // the CPU picture's own, and the tables
    EXPECT_EQ(testing::g_calls.dispatches.load(), dispatches) << what;
    EXPECT_EQ(testing::g_calls.idle_waits.load(), waits) << what;
  };

  // FXAA first: the post images at the picture size.
  finish(AA::Fxaa, big, 640);
  expect(2, 0, 1, 1, "FXAA made");
  const VkImageView fxaa_view = D().post_in_view;
  // SMAA at the same size reuses the post images; its own images cost one wait, and the first
  // picture uploads the two tables.
  finish(AA::Smaa, big, 640);
  expect(2, 2, 3, 1, "the first SMAA picture");
  EXPECT_EQ(D().post_in_view, fxaa_view);
  const VkPipeline edge_pipeline = D().smaa_pipelines[0];
  const VkImage area = D().smaa_area.image;
  finish(AA::Smaa, big, 640);
  expect(2, 0, 3, 0, "a steady SMAA picture");
  // Another picture size: the CPU picture, the post images and the edge and weight images again
  // (a wait each), nothing else.
  finish(AA::Smaa, small, 320);
  expect(2, 0, 3, 3, "another picture size");
  EXPECT_EQ(D().smaa_pipelines[0], edge_pipeline);
  EXPECT_EQ(D().smaa_area.image, area);
  EXPECT_EQ(D().smaa_key.width, 320u);
  EXPECT_EQ(D().smaa_key.height, 224u);
  // Leaving SMAA releases nothing; FXAA and back at the same size cost no wait.
  finish(AA::None, small, 320);
  expect(1, 0, 0, 0, "off");
  finish(AA::Fxaa, small, 320);
  expect(2, 0, 1, 0, "FXAA at the same size");
  finish(AA::Smaa, small, 320);
  expect(2, 0, 3, 0, "SMAA again at the same size");
  // Supersampling makes the post images at other sizes: back in SMAA, post_in is new and the
  // SMAA sets are written again (one wait for the post images, one for SMAA's).
  finish(AA::Supersampling, big, 640);
  expect(2, 0, 1, 2, "supersampling");
  finish(AA::Smaa, big, 640);
  expect(2, 0, 3, 2, "SMAA after supersampling");
  EXPECT_EQ(D().smaa_key.post_in_view, D().post_in_view);
}

VKAPI_ATTR VkResult VKAPI_CALL FailBuffers(VkDevice, const VkBufferCreateInfo*, const VkAllocationCallbacks*,
                                           VkBuffer* buffer) {
  *buffer = VK_NULL_HANDLE;
  return VK_ERROR_OUT_OF_HOST_MEMORY;
}

TEST_F(SmaaFinish, AFailingBuildLeavesSmaaOffUntilTheDeviceIsMadeAgain) {
  const u32 w = 64, h = 32;
  Window(w, h);
  const std::vector<u32> picture = testing::Staircase(w, h).picture;  // a staircase to smooth
  // The CPU picture's staging buffer first, so that only SMAA's staging buffer fails.
  ASSERT_EQ(seam_->FinishPixels(picture.data(), w, h), picture);
  D().SetAntiAliasing(AA::Smaa);
  std::vector<std::string> lines;
  {
    ScopedFunction fail(vkCreateBuffer, FailBuffers);
    OutputCapture errors;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seam_->FinishPixels(picture.data(), w, h), picture);
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] SMAA staging buffer failed (VkResult -1)");
  EXPECT_EQ(D().LastError(), "SMAA staging buffer failed (VkResult -1)");
  EXPECT_TRUE(D().smaa_failed);
  // No further attempt without the failure either; FXAA still works.
  EXPECT_EQ(seam_->FinishPixels(picture.data(), w, h), picture);
  D().SetAntiAliasing(AA::Fxaa);
  EXPECT_NE(seam_->FinishPixels(picture.data(), w, h), picture);
  {
    OutputCapture quiet;
    ASSERT_TRUE(seam_->Reset());
  }
  EXPECT_FALSE(D().smaa_failed);
  EXPECT_FALSE(D().smaa_uploaded);
  D().SetAntiAliasing(AA::Smaa);
  EXPECT_NE(seam_->FinishPixels(picture.data(), w, h), picture);
  EXPECT_TRUE(D().smaa_uploaded);
}

}  // namespace
}  // namespace ps2gpu
