// Targets and depth buffers to and from the host on the driver: GS depths through the image and
// back (both ranges, and the centre sample of a scaled cell), uploads cut to the target at the
// caller's pitch, ReadTarget against ReadTargetFull, textures read back, HasTarget making
// nothing, DisplayTarget's rules, and read-backs with nothing to record into.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vulkan_gpu.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::Counters;
using testing::SpriteVertices;
using testing::TargetState;
using zo2zori::testing::OutputCapture;

class TargetTransfersTest : public testing::RendererTest {};

std::vector<u32> Pattern(u32 n, u32 seed) {
  std::vector<u32> v(n);
  u32 x = seed * 2654435761u + 1;
  for (u32& p : v) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    p = x;
  }
  return v;
}

TEST_F(TargetTransfersTest, DepthsGoThroughTheImageAndBackInBothRanges) {
  VulkanGsRenderer& r = R();
  // The two ends of the top range, stored as the floats the GS's encoding gives them.
  EXPECT_EQ(DepthOfZ(0xFF800000u), 0.4990234375f);
  EXPECT_EQ(DepthOfZ(0xFFFFFFFFu), static_cast<float>(0.4990234375 + 8388607.0 / 16777216.0));
  // Values a float holds exactly (at most 24 significant bits in the lower range).
  const std::vector<u32> z = {0,          1,          0x00FFFFFFu, 0x12345600u, 0xFF7FFF00u,
                              0xFF800000u, 0xFF800001u, 0xFFABCDEFu, 0xFFFFFFFEu, 0xFFFFFFFFu,
                              0x80000000u, 0x0000A5A5u, 0x7FFFFF80u, 0xFF000000u, 0xFFC00000u, 2};
  r.UploadDepth(0x100, 4, 4, z.data());
  std::vector<u32> back = {7};
  ASSERT_TRUE(r.ReadDepth(0x100, 4, 4, &back));
  EXPECT_EQ(back, z);
  // An unknown buffer reads nothing.
  std::vector<u32> untouched = {7};
  EXPECT_FALSE(r.ReadDepth(0x200, 4, 4, &untouched));
  EXPECT_EQ(untouched, std::vector<u32>{7});
}

TEST_F(TargetTransfersTest, AtScaleTwoUploadsGoTexelForTexelAndReadsTakeEachCellsCentre) {
  VulkanGsRenderer& r = R();
  r.SetScale(2);
  // A depth buffer of 640 x 448 is scaled; its upload fills the image's top-left 640 x 448 texels.
  std::vector<u32> z(640 * 448);
  for (u32 i = 0; i < z.size(); ++i) z[i] = 0xFF800000u + i;
  r.UploadDepth(0x100, 640, 448, z.data());
  ASSERT_EQ(r.depths.at({0x100, 640, 448}).scale, 2u);
  std::vector<u32> back;
  ASSERT_TRUE(r.ReadDepth(0x100, 640, 448, &back));
  ASSERT_EQ(back.size(), 640u * 448u);
  for (u32 y = 0; y < 224; ++y) {
    for (u32 x = 0; x < 320; ++x) ASSERT_EQ(back[y * 640 + x], z[(2 * y + 1) * 640 + 2 * x + 1]) << x << "," << y;
  }
  EXPECT_EQ(back[300 * 640 + 400], 0u);  // outside the uploaded quarter: the cleared depth
  // The same for a colour target.
  const std::vector<u32> pixels = Pattern(640 * 448, 3);
  r.UploadTarget(0, 10, 0, pixels.data(), 640, 448);
  std::vector<u32> centre, full;
  u32 w = 0, h = 0, fw = 0, fh = 0;
  ASSERT_TRUE(r.ReadTarget(0, 10, 0, &centre, &w, &h));
  ASSERT_TRUE(r.ReadTargetFull(0, 10, 0, &full, &fw, &fh));
  EXPECT_EQ(fw, 2 * w);
  EXPECT_EQ(fh, 2 * h);
  ASSERT_EQ(w, 640u);
  for (u32 y = 0; y < 448; ++y) {
    for (u32 x = 0; x < 640; ++x) ASSERT_EQ(full[y * fw + x], pixels[y * 640 + x]);
  }
  for (u32 y = 0; y < 224; ++y) {
    for (u32 x = 0; x < 320; ++x) ASSERT_EQ(centre[y * w + x], pixels[(2 * y + 1) * 640 + 2 * x + 1]);
  }
}

TEST_F(TargetTransfersTest, UploadsAreCutToTheTargetAtTheCallersPitchAndBothReadsAgreeAtScaleOne) {
  VulkanGsRenderer& r = R();
  r.UploadTarget(0, 10, 0, Pattern(640 * 448, 1).data(), 640, 448);
  ASSERT_EQ(r.targets.at({0, 10, 0}).width, 640u);
  const std::vector<u32> wide = Pattern(700 * 20, 2);
  r.UploadTarget(0, 10, 0, wide.data(), 700, 20);
  std::vector<u32> got, full;
  u32 w = 0, h = 0, fw = 0, fh = 0;
  ASSERT_TRUE(r.ReadTarget(0, 10, 0, &got, &w, &h));
  EXPECT_EQ(w, 640u);  // the target keeps its size
  EXPECT_EQ(h, 448u);
  for (u32 y = 0; y < 20; ++y) {
    for (u32 x = 0; x < 640; ++x) ASSERT_EQ(got[y * 640 + x], wide[y * 700 + x]) << x << "," << y;
  }
  ASSERT_TRUE(r.ReadTargetFull(0, 10, 0, &full, &fw, &fh));
  EXPECT_EQ(fw, w);
  EXPECT_EQ(fh, h);
  EXPECT_EQ(full, got);
}

TEST_F(TargetTransfersTest, TexturesReadBackAsUploadedAndUnknownOnesWriteNothing) {
  VulkanGsRenderer& r = R();
  const std::vector<u32> texels = Pattern(24 * 10, 4);
  r.UploadTexture(5, texels.data(), 24, 10);
  std::vector<u32> got;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTexture(5, &got, &w, &h));
  EXPECT_EQ(w, 24u);
  EXPECT_EQ(h, 10u);
  EXPECT_EQ(got, texels);
  u32 uw = 77, uh = 88;
  std::vector<u32> untouched = {1, 2};
  EXPECT_FALSE(r.ReadTexture(6, &untouched, &uw, &uh));
  EXPECT_EQ(uw, 77u);
  EXPECT_EQ(uh, 88u);
  EXPECT_EQ(untouched, (std::vector<u32>{1, 2}));
}

TEST_F(TargetTransfersTest, HasTargetMakesNothingAndDisplayTargetKicksOnlyForAHeldImage) {
  VulkanGsRenderer& r = R();
  EXPECT_FALSE(r.HasTarget(0, 10, 0));
  EXPECT_TRUE(r.targets.empty());
  u64 image = 1;
  i32 layout = 2;
  u32 w = 3, h = 4;
  Counters before = Counters::Now();
  EXPECT_FALSE(r.DisplayTarget(0, 10, 0, &image, &layout, &w, &h));
  EXPECT_EQ(image, 1u);
  EXPECT_EQ(layout, 2);
  EXPECT_EQ(w, 3u);
  EXPECT_EQ(h, 4u);
  EXPECT_EQ((Counters::Now() - before).submits, 0u);
  // A target made by a draw at scale 2: the image itself, its layout and its scaled size, the
  // frame's work submitted once.
  r.SetScale(2);
  r.DrawTriangles(TargetState(0, 10), SpriteVertices(0, 0, 64, 64, 0x80FFFFFFu).data(), 6);
  r.Flush();  // the target is made when its batch is flushed
  r.DrawTriangles(TargetState(0, 10), SpriteVertices(64, 0, 128, 64, 0x80FF00FFu).data(), 6);
  EXPECT_TRUE(r.HasTarget(0, 10, 0));
  EXPECT_FALSE(r.HasTarget(0, 10, 1));
  before = Counters::Now();
  ASSERT_TRUE(r.DisplayTarget(0, 10, 0, &image, &layout, &w, &h));
  const Counters d = Counters::Now() - before;
  EXPECT_EQ(d.submits, 1u);
  EXPECT_EQ(d.draws, 1u);
  const Image& target = r.targets.at({0, 10, 0});
  EXPECT_EQ(image, reinterpret_cast<u64>(target.image));
  EXPECT_EQ(layout, static_cast<i32>(target.layout));
  EXPECT_NE(layout, static_cast<i32>(VK_IMAGE_LAYOUT_UNDEFINED));
  EXPECT_EQ(w, 1280u);
  EXPECT_EQ(h, 2 * target.height);
  // The target stays where it was.
  EXPECT_TRUE(r.HasTarget(0, 10, 0));
}

TEST_F(TargetTransfersTest, WithNothingToRecordIntoReadBacksFailAndLeaveTheirOutputs) {
  VulkanGsRenderer& r = R();
  VulkanGpu& gpu = Gpu();
  r.UploadTarget(0, 4, 0, Pattern(256 * 256, 5).data(), 256, 256);
  const std::vector<u32> z(16, 0x1234);
  r.UploadDepth(0x40, 4, 4, z.data());
  r.UploadTexture(1, Pattern(64, 6).data(), 8, 8);
  ASSERT_TRUE(gpu.Submit("other"));
  const VkCommandBuffer spare = gpu.spare;
  {
    OutputCapture quiet;
    LoseDevice();
  }
  gpu.spare = VK_NULL_HANDLE;
  const Counters before = Counters::Now();
  const std::vector<u32> was = {9, 9, 9};
  std::vector<u32> out = was;
  u32 w = 5, h = 6;
  EXPECT_FALSE(r.ReadTarget(0, 4, 0, &out, &w, &h));
  EXPECT_FALSE(r.ReadTargetFull(0, 4, 0, &out, &w, &h));
  EXPECT_FALSE(r.ReadDepth(0x40, 4, 4, &out));
  EXPECT_EQ(out, was);
  EXPECT_EQ(w, 5u);
  EXPECT_EQ(h, 6u);
  EXPECT_FALSE(r.ReadTexture(1, &out, &w, &h));
  EXPECT_EQ(out, was);
  EXPECT_EQ((Counters::Now() - before).submits, 0u);  // nothing was waited for
  gpu.spare = spare;
  EXPECT_TRUE(DeviceMadeAgain());
  // Recording again, the same read-back works.
  EXPECT_TRUE(r.ReadDepth(0x40, 4, 4, &out));
  EXPECT_EQ(out, z);
}

}  // namespace
}  // namespace ps2gpu
