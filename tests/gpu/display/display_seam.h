// The Vulkan display's offscreen seam, for the finishing's tests and benchmarks: a VulkanDisplay
// made without a window or surface on the test driver (lavapipe under the validation layer, as
// the harness sets it up), whose swapchain images are offscreen images of a chosen format. A
// picture is finished into one of them exactly as a present would record it, and read back.
//
//   OffscreenDisplay seam;
//   ASSERT_TRUE(seam.Make());
//   ASSERT_TRUE(seam.UseTargets(640, 448, VK_FORMAT_B8G8R8A8_UNORM));
//   std::vector<u32> shown = seam.FinishPixels(pixels.data(), 640, 448);
#pragma once

#include <gtest/gtest.h>
#include <volk.h>

#include <memory>
#include <string>
#include <vector>

#include "gpu/display/vulkan_display.h"
#include "tests/support/vulkan_harness.h"
#include "zo2zori/types.h"

namespace ps2gpu::testing {

class OffscreenDisplay {
 public:
  OffscreenDisplay();
  ~OffscreenDisplay();
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

  // The instance (with the debug messenger when labels are on), the first device that can draw,
  // and the display's MakeDevice; false with the reason in *why.
  bool Make(std::string* why = nullptr);
  // `count` offscreen images of width x height in `format` (usable as transfer destination and
  // source) become the display's swapchain images, with `space` as its colour space.
  bool UseTargets(u32 width, u32 height, VkFormat format, VkColorSpaceKHR space = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR,
                  u32 count = 3);

  // Begins the next frame slot as BeginPresent would (without an acquire), uploads the CPU picture
  // (0xAARRGGBB words) as Present does, finishes it into target `index`, submits it (the present
  // tag going to the GPU-done watch as Submit hands it) and reads the target back: width x height
  // pixels of the target's format, as 32-bit words (two per pixel of an 8-byte format). Empty when
  // something failed (with a test failure).
  std::vector<u32> FinishPixels(const u32* pixels, u32 width, u32 height, u32 index = 0);
  // The same for an image of the display's device in `layout`, brought in as PresentImage does.
  std::vector<u32> FinishImage(VkImage picture, VkImageLayout layout, u32 width, u32 height, u32 index = 0);

  // The display's ResetDevice with the targets made again on the new device.
  bool Reset();

  // A 4-byte-a-texel image of the display's (as the SMAA passes leave theirs: in
  // SHADER_READ_ONLY_OPTIMAL) read back, width x height words; left in that layout.
  std::vector<u32> ReadSampled(VkImage image, u32 width, u32 height);

  VulkanDisplay& display() { return *display_; }

 private:
  bool Begin();
  std::vector<u32> ReadAndSubmit(u32 index);
  void DropTargets();

  std::unique_ptr<VulkanDisplay> display_;
  struct Target {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
  };
  std::vector<Target> targets_;
  VkExtent2D size_{0, 0};
  VkFormat format_ = VK_FORMAT_UNDEFINED;
  VkColorSpaceKHR space_ = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
  u32 bytes_per_pixel_ = 4;
  VkBuffer readback_ = VK_NULL_HANDLE;
  VkDeviceMemory readback_memory_ = VK_NULL_HANDLE;
  void* readback_map_ = nullptr;
};

// The fixture of the finishing's tests: a seam made on the harness's driver (the display's own
// instance gets the debug messenger, so the harness's device is dropped first).
class OffscreenFinish : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DropGpu();
    seam_ = std::make_unique<OffscreenDisplay>();
    std::string why;
    ASSERT_TRUE(seam_->Make(&why)) << why;
  }
  void TearDown() override {
    seam_.reset();
    GpuTest::TearDown();
  }
  VulkanDisplay& D() { return seam_->display(); }

  // A picture of 0xAARRGGBB words.
  static std::vector<u32> Flat(u32 w, u32 h, u32 colour) { return std::vector<u32>(size_t{w} * h, colour); }
  static u32 Grey(u32 v) { return 0xFF000000u | v << 16 | v << 8 | v; }

  std::unique_ptr<OffscreenDisplay> seam_;
};

// The anti-aliasing tests' picture: the line y = x / 4, black above and white below, each pixel
// sampled at its centre (0xAARRGGBB words), with each pixel's share below the line worked out
// from the geometry.
struct Staircase {
  Staircase(u32 w, u32 h);
  // The mean difference of a shown picture's blue channel from the coverage, over the pixels the
  // line crosses (two rows and eight columns from the borders left out).
  double Error(const std::vector<u32>& shown) const;
  u32 width, height;
  std::vector<u32> picture;
  std::vector<double> coverage;
};

// The bytes per pixel of the formats the finishing writes (4, or 8 for R16G16B16A16_SFLOAT).
u32 BytesPerPixel(VkFormat format);

}  // namespace ps2gpu::testing
