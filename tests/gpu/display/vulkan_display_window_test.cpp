// The Vulkan display in a real window: lavapipe's X11 surface on the run's Xvfb, under the
// validation layer with synchronisation validation. Creation and its summary, a test card
// letterboxed on screen as xwd reads it back, resizing, a minimised window, the present modes,
// the frame slots in turn, a present the driver calls suboptimal, a picture of the renderer on
// the shared device, bounded presents and the missed-picture lines, a lost device made again,
// failures after the acquire, the observers and statistics (the hitch line at its 25 ms bound and
// the rate over its window as measured, on a clock stepped by hand), the failures of creation;
// movie frames converted on the GPU and shown; paced pictures (due times, drops, held pictures,
// size changes, the empty turn, lost devices and resets).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "gpu/device/fault_switch.h"
#include "gpu/device/gpu_reports.h"
#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"
#include "gpu/display/video_yuv.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/display/vulkan_counting.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"
#include "tests/support/xvfb.h"

namespace ps2gpu {
namespace {

using testing::ScopedEnv;
using testing::ScopedFunction;
using zo2zori::testing::CommandOutput;
using zo2zori::testing::OutputCapture;
using zo2zori::testing::Screenshot;

constexpr u32 kFrame = 0xE03020;   // the test card's 8-pixel frame
constexpr u32 kInside = 0x2060C0;  // and its inside

std::vector<u32> TestCard() {
  std::vector<u32> card(640 * 448);
  for (u32 y = 0; y < 448; ++y) {
    for (u32 x = 0; x < 640; ++x) {
      const bool frame = x < 8 || y < 8 || x >= 632 || y >= 440;
      card[y * 640 + x] = 0xFF000000u | (frame ? kFrame : kInside);
    }
  }
  return card;
}

// ---- counters of the loader's functions, installed by the tests that need them ----
std::atomic<int> g_submits{0}, g_swapchains{0};
std::atomic<int> g_fail_submits{0};  // submissions of command buffers still to fail
std::vector<VkSwapchainKHR> g_old_swapchains;
std::vector<VkSwapchainCreateInfoKHR> g_swapchain_infos;
PFN_vkQueueSubmit g_real_submit = nullptr;
PFN_vkCreateSwapchainKHR g_real_create_swapchain = nullptr;
PFN_vkQueuePresentKHR g_real_present = nullptr;
PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR g_real_caps = nullptr;
PFN_vkWaitForFences g_real_wait = nullptr;
PFN_vkAcquireNextImageKHR g_real_acquire = nullptr;
PFN_vkCreateBuffer g_real_create_buffer = nullptr;

VKAPI_ATTR VkResult VKAPI_CALL CountSubmit(VkQueue q, u32 n, const VkSubmitInfo* s, VkFence f) {
  if (n == 1 && s[0].commandBufferCount == 1 && g_fail_submits.load() > 0) {
    --g_fail_submits;
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  }
  if (n > 0 && s[0].commandBufferCount > 0) ++g_submits;
  return g_real_submit(q, n, s, f);
}
VKAPI_ATTR VkResult VKAPI_CALL CountSwapchain(VkDevice d, const VkSwapchainCreateInfoKHR* info,
                                              const VkAllocationCallbacks* a, VkSwapchainKHR* out) {
  ++g_swapchains;
  g_old_swapchains.push_back(info->oldSwapchain);
  g_swapchain_infos.push_back(*info);
  return g_real_create_swapchain(d, info, a, out);
}
VKAPI_ATTR VkResult VKAPI_CALL Suboptimal(VkQueue q, const VkPresentInfoKHR* info) {
  const VkResult r = g_real_present(q, info);
  return r == VK_SUCCESS ? VK_SUBOPTIMAL_KHR : r;
}
VKAPI_ATTR VkResult VKAPI_CALL Minimised(VkPhysicalDevice p, VkSurfaceKHR s, VkSurfaceCapabilitiesKHR* caps) {
  const VkResult r = g_real_caps(p, s, caps);
  caps->currentExtent = {0, 0};
  return r;
}
// A GPU that is behind: every bounded wait for a slot runs out.
std::vector<u64> g_timeouts;
VKAPI_ATTR VkResult VKAPI_CALL Behind(VkDevice d, u32 n, const VkFence* f, VkBool32 all, u64 timeout) {
  g_timeouts.push_back(timeout);
  if (timeout == kBoundedWaitNs) return VK_TIMEOUT;
  return g_real_wait(d, n, f, all, timeout);
}
VKAPI_ATTR VkResult VKAPI_CALL SeeWait(VkDevice d, u32 n, const VkFence* f, VkBool32 all, u64 timeout) {
  g_timeouts.push_back(timeout);
  return g_real_wait(d, n, f, all, timeout);
}
VKAPI_ATTR VkResult VKAPI_CALL SeeAcquire(VkDevice d, VkSwapchainKHR s, u64 timeout, VkSemaphore sem, VkFence f,
                                          u32* index) {
  g_timeouts.push_back(timeout);
  return g_real_acquire(d, s, timeout, sem, f, index);
}
VKAPI_ATTR VkResult VKAPI_CALL FailBuffer(VkDevice, const VkBufferCreateInfo*, const VkAllocationCallbacks*,
                                          VkBuffer*) {
  return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}

class VulkanWindow : public testing::GpuTest {
 protected:
  void SetUp() override {
    testing::GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DropGpu();  // the display's instance gets the debug messenger
    if (!zo2zori::testing::UseXvfb()) return;
    UseControllers(false);
    g_fence_timeout_ns = 3'000'000'000ull;  // a slot left unsignalled shows as a lost device quickly
    Open(640, 448);
  }
  void TearDown() override {
    renderer_.reset();
    display_.reset();
    UseControllers(true);
    testing::GpuTest::TearDown();
  }
  void Open(int width, int height) {
    std::string why;
    {
      OutputCapture quiet;
      display_ = CreateVulkanDisplay("vulkan display test", width, height, &why);
    }
    ASSERT_NE(display_, nullptr) << why;
    d_ = dynamic_cast<VulkanDisplay*>(display_.get());
    ASSERT_NE(d_, nullptr);
    d_->SetAspect(static_cast<float>(width) / static_cast<float>(height));
    display_->Pump();
  }
  // Presents `picture` until the window shows it (the X server gets it a little after the
  // present; a picture never shown hangs the test); `shown` decides from the screenshot.
  Screenshot ShowUntil(const std::vector<u32>& picture, u32 w, u32 h,
                       const std::function<bool(const Screenshot&)>& shown) {
    Screenshot shot;
    for (;;) {
      EXPECT_TRUE(display_->Present(picture.data(), w, h));
      display_->Pump();
      shot = zo2zori::testing::CaptureWindow(d_->Window());
      if (shot.width > 0 && shown(shot)) return shot;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  // A picture of the GS renderer's on the display's shared device (through its own upload).
  VkImage RendererPicture(const std::vector<u32>& rgba, u32 w, u32 h) {
    VulkanGpu* gpu = dynamic_cast<VulkanGpu*>(display_->SharedGpu());
    EXPECT_NE(gpu, nullptr);
    if (gpu == nullptr) return VK_NULL_HANDLE;
    renderer_ = std::make_unique<VulkanGsRenderer>(*gpu);
    Texture* tex = renderer_->TextureImage(1, w, h, 1);
    EXPECT_NE(tex, nullptr);
    if (tex == nullptr) return VK_NULL_HANDLE;
    renderer_->Fill(*tex, rgba.data());
    EXPECT_TRUE(gpu->Submit("a picture for the display"));
    EXPECT_EQ(tex->image.layout, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    return tex->image.image;
  }

  std::unique_ptr<Display> display_;
  VulkanDisplay* d_ = nullptr;
  std::unique_ptr<VulkanGsRenderer> renderer_;
};

TEST_F(VulkanWindow, CreatesWithItsSummaryAndDevice) {
  VkPhysicalDeviceProperties p{};
  vkGetPhysicalDeviceProperties(d_->physical_device, &p);
  char expected[320];
  std::snprintf(expected, sizeof expected, "%s (Vulkan %u.%u.%u, driver %u; drawn with %s)", p.deviceName,
                VK_API_VERSION_MAJOR(p.apiVersion), VK_API_VERSION_MINOR(p.apiVersion),
                VK_API_VERSION_PATCH(p.apiVersion), p.driverVersion, VkPathName(d_->path, d_->states_in_pipelines));
  EXPECT_EQ(display_->Describe(), expected);
  EXPECT_NE(display_->Describe().find("llvmpipe"), std::string::npos);
  // lavapipe under Xvfb: SDR only (HdrSupported false is this machine's answer, not a pass).
  EXPECT_FALSE(display_->HdrSupported());
  EXPECT_EQ(d_->format, VK_FORMAT_B8G8R8A8_UNORM);
  EXPECT_EQ(d_->color_space, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR);
  EXPECT_EQ(d_->extent.width, 640u);
  EXPECT_EQ(d_->extent.height, 448u);
  EXPECT_EQ(d_->present_mode, VK_PRESENT_MODE_MAILBOX_KHR);
  EXPECT_EQ(d_->slot, 0);
  // One device for drawing and presenting; asked twice, the same object.
  ps2gpu::Gpu* shared = display_->SharedGpu();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(display_->SharedGpu(), shared);
  auto* vulkan = dynamic_cast<VulkanGpu*>(shared);
  ASSERT_NE(vulkan, nullptr);
  EXPECT_EQ(vulkan->device, d_->device);
  EXPECT_EQ(vulkan->queue, d_->queue);
  EXPECT_FALSE(vulkan->owns_device);
  EXPECT_EQ(shared->Describe(), display_->Describe());
}

TEST_F(VulkanWindow, ATestCardLiesLetterboxedOnScreen) {
  display_.reset();
  Open(1920, 1080);
  d_->SetAspect(4.0f / 3.0f);
  const std::vector<u32> card = TestCard();
  // 4:3 in 1920 x 1080: 1440 x 1080 at x 240.
  const Screenshot shot =
      ShowUntil(card, 640, 448, [](const Screenshot& s) { return s.Pixel(960, 540) == kInside; });
  ASSERT_EQ(shot.width, 1920);
  ASSERT_EQ(shot.height, 1080);
  for (int y : {0, 17, 540, 1062, 1079}) {
    EXPECT_EQ(shot.Pixel(0, y), 0u) << y;
    EXPECT_EQ(shot.Pixel(239, y), 0u) << y;
    EXPECT_EQ(shot.Pixel(240, y), kFrame) << y;
    EXPECT_EQ(shot.Pixel(1679, y), kFrame) << y;
    EXPECT_EQ(shot.Pixel(1680, y), 0u) << y;
    EXPECT_EQ(shot.Pixel(1919, y), 0u) << y;
  }
  EXPECT_EQ(shot.Pixel(960, 0), kFrame);
  EXPECT_EQ(shot.Pixel(960, 1079), kFrame);
  EXPECT_EQ(shot.Pixel(300, 100), kInside);
  const PictureRect rect = d_->PublishedRect();
  EXPECT_EQ(rect.x, 240);
  EXPECT_EQ(rect.y, 0);
  EXPECT_EQ(rect.width, 1440);
  EXPECT_EQ(rect.height, 1080);
}


TEST_F(VulkanWindow, SmaaShowsTheTestCardWithItsStraightEdgesKept) {
  display_.reset();
  Open(1280, 896);
  d_->SetAspect(640.0f / 448.0f);
  d_->SetAntiAliasing(Display::AntiAliasing::Smaa);
  // 640 x 448 doubled: the frame's inner edges are long straight runs, which SMAA leaves alone.
  const Screenshot shot =
      ShowUntil(TestCard(), 640, 448, [](const Screenshot& s) { return s.Pixel(640, 448) == kInside; });
  ASSERT_EQ(shot.width, 1280);
  EXPECT_TRUE(d_->smaa_uploaded);
  EXPECT_FALSE(d_->smaa_failed);
  for (int y : {40, 448, 850}) {
    EXPECT_EQ(shot.Pixel(4, y), kFrame) << y;
    EXPECT_EQ(shot.Pixel(12, y), kFrame) << y;  // two pixels from the (scaled) edge
    EXPECT_EQ(shot.Pixel(20, y), kInside) << y;
    EXPECT_EQ(shot.Pixel(1268, y), kFrame) << y;
  }
  EXPECT_EQ(shot.Pixel(640, 12), kFrame);
  EXPECT_EQ(shot.Pixel(640, 20), kInside);
  d_->SetAntiAliasing(Display::AntiAliasing::None);
}

// Installs the counting stand-ins for the test's life (after the display exists: its creation
// loads the function table afresh).
class Counting {
 public:
  Counting()
      : submit_((g_real_submit = vkQueueSubmit, vkQueueSubmit), CountSubmit),
        swapchain_((g_real_create_swapchain = vkCreateSwapchainKHR, vkCreateSwapchainKHR), CountSwapchain) {
    g_submits = g_swapchains = 0;
    g_fail_submits = 0;
    g_old_swapchains.clear();
    g_swapchain_infos.clear();
  }

 private:
  ScopedFunction<PFN_vkQueueSubmit> submit_;
  ScopedFunction<PFN_vkCreateSwapchainKHR> swapchain_;
  testing::CountedCalls calls_;  // blits, dispatches, idle waits
};

TEST_F(VulkanWindow, PresentModesFollowVsyncAndVrrAndRemakeWithoutTheOldSwapchain) {
  Counting counting;
  const std::vector<u32> card = TestCard();
  const struct {
    bool vsync, vrr;
    VkPresentModeKHR mode;
    const char* line;
  } rows[] = {
      {true, false, VK_PRESENT_MODE_FIFO_KHR, "[display] presenting FIFO (vsync on, vrr off)"},
      {true, true, VK_PRESENT_MODE_FIFO_KHR, nullptr},  // VRR kept, nothing remade
      {false, true, VK_PRESENT_MODE_IMMEDIATE_KHR, "[display] presenting IMMEDIATE (vsync off, vrr on)"},
      {false, false, VK_PRESENT_MODE_MAILBOX_KHR, "[display] presenting MAILBOX (vsync off, vrr off)"},
  };
  for (const auto& row : rows) {
    g_swapchains = 0;
    g_swapchain_infos.clear();
    std::vector<std::string> lines;
    {
      OutputCapture errors;
      display_->SetVsync(row.vsync);
      display_->SetVrr(row.vrr);
      EXPECT_TRUE(display_->Present(card.data(), 640, 448));
      lines = errors.Lines();
    }
    EXPECT_EQ(d_->present_mode, row.mode);
    if (row.line == nullptr) {
      EXPECT_EQ(g_swapchains.load(), 0);
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(g_swapchains.load(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], row.line);
    const VkSwapchainCreateInfoKHR& info = g_swapchain_infos[0];
    // A new mode is made with no old swapchain; 3 images asked for (lavapipe: minimum 3, no
    // maximum), transfer destination only, opaque, clipped.
    EXPECT_EQ(info.oldSwapchain, VK_NULL_HANDLE);
    EXPECT_EQ(info.minImageCount, 3u);
    EXPECT_EQ(info.imageUsage, static_cast<VkImageUsageFlags>(VK_IMAGE_USAGE_TRANSFER_DST_BIT));
    EXPECT_EQ(info.compositeAlpha, VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
    EXPECT_EQ(info.preTransform, VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR);
    EXPECT_EQ(info.clipped, VK_TRUE);
    EXPECT_EQ(info.presentMode, row.mode);
  }
}

TEST_F(VulkanWindow, AResizeRemakesTheSwapchainHandingTheOldOneOn) {
  const std::vector<u32> card = TestCard();
  ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  Counting counting;
  const VkSwapchainKHR old = d_->swapchain;
  EXPECT_FALSE(d_->swapchain_stale.load());
  SDL_SetWindowSize(d_->Window(), 800, 600);
  d_->SetAspect(4.0f / 3.0f);
  // The window half marks the swapchain stale; the next present makes it at the new size.
  while (!d_->swapchain_stale.load()) {
    display_->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(d_->swapchain_stale.load());
  ASSERT_EQ(display_->PixelWidth(), 800);
  ASSERT_EQ(display_->PixelHeight(), 600);
  const Screenshot shot = ShowUntil(card, 640, 448, [](const Screenshot& s) {
    return s.width == 800 && s.Pixel(0, 300) == kFrame && s.Pixel(799, 300) == kFrame;
  });
  EXPECT_EQ(d_->extent.width, 800u);
  EXPECT_EQ(d_->extent.height, 600u);
  ASSERT_GE(g_swapchains.load(), 1);
  EXPECT_EQ(g_old_swapchains[0], old);
  EXPECT_EQ(g_swapchain_infos[0].imageExtent.width, 800u);
  // 4:3 in 800 x 600 fills the window.
  EXPECT_EQ(shot.Pixel(400, 0), kFrame);
  EXPECT_EQ(shot.Pixel(400, 599), kFrame);
  EXPECT_EQ(shot.Pixel(400, 300), kInside);
}

TEST_F(VulkanWindow, AMinimisedWindowPresentsTrueWithoutDrawing) {
  const std::vector<u32> card = TestCard();
  ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  Counting counting;
  const VkImage image = RendererPicture(std::vector<u32>(640 * 448, 0xFF00FF00), 640, 448);
  g_submits = 0;
  {
    // What a minimised window's surface reports: no pixels (SDL's event marks the swapchain).
    g_real_caps = vkGetPhysicalDeviceSurfaceCapabilitiesKHR;
    ScopedFunction caps(vkGetPhysicalDeviceSurfaceCapabilitiesKHR, Minimised);
    d_->swapchain_stale = true;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(display_->Present(card.data(), 640, 448));
      EXPECT_TRUE(display_->PresentImage(reinterpret_cast<u64>(image), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640,
                                         448));
    }
    EXPECT_EQ(g_submits.load(), 0);
    EXPECT_EQ(g_swapchains.load(), 0);
    EXPECT_EQ(d_->extent.width, 0u);
    EXPECT_TRUE(d_->swapchain_stale.load());
  }
  // Pixels again: the first present makes the swapchain and draws.
  EXPECT_TRUE(display_->Present(card.data(), 640, 448));
  EXPECT_EQ(g_swapchains.load(), 1);
  EXPECT_EQ(g_submits.load(), 1);
  EXPECT_EQ(d_->extent.width, 640u);
  EXPECT_FALSE(d_->swapchain_stale.load());
}

TEST_F(VulkanWindow, SlotsTurnOneTwoZeroAndAPresentWaitsOnlyForItsSlot) {
  const std::vector<u32> card = TestCard();
  for (int expected : {1, 2, 0}) {
    ASSERT_TRUE(display_->Present(card.data(), 640, 448));
    EXPECT_EQ(d_->slot, expected);
  }
  // The fourth waits for slot 1's last submission (and, since the CPU picture is shared, for the
  // other two slots' too): fences only, never the device.
  Counting counting;
  g_timeouts.clear();
  std::vector<VkFence> waited;
  g_real_wait = vkWaitForFences;
  {
    ScopedFunction wait(vkWaitForFences, +[](VkDevice d, u32 n, const VkFence* f, VkBool32 all, u64 timeout) {
      g_timeouts.push_back(reinterpret_cast<u64>(f[0]));
      return g_real_wait(d, n, f, all, timeout);
    });
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  }
  EXPECT_EQ(d_->slot, 0);
  ASSERT_GE(g_timeouts.size(), 1u);
  EXPECT_EQ(g_timeouts[0], reinterpret_cast<u64>(d_->slot_done[1]));
  // No idle wait for presents of an unchanged size.
  EXPECT_EQ(testing::g_calls.idle_waits.load(), 0u);
  EXPECT_EQ(g_submits.load(), 6);
}

TEST_F(VulkanWindow, ASuboptimalPresentCountsAsShownAndRemakesTheSwapchain) {
  const std::vector<u32> card = TestCard();
  std::vector<u64> shown;
  display_->SetShownObserver([&](u64 when) { shown.push_back(when); });
  Counting counting;
  {
    g_real_present = vkQueuePresentKHR;
    ScopedFunction present(vkQueuePresentKHR, Suboptimal);
    EXPECT_TRUE(display_->Present(card.data(), 640, 448));
    EXPECT_TRUE(display_->Present(card.data(), 640, 448));
  }
  EXPECT_EQ(shown.size(), 2u);
  // The second present found the swapchain stale and made it again (handing the old one on).
  EXPECT_EQ(g_swapchains.load(), 1);
  EXPECT_TRUE(d_->swapchain_stale.load());
  EXPECT_TRUE(display_->Present(card.data(), 640, 448));
  EXPECT_EQ(g_swapchains.load(), 2);
  EXPECT_FALSE(d_->swapchain_stale.load());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_LT(shown[0], shown[1]);
  EXPECT_LT(shown[1], shown[2]);
  display_->SetShownObserver(nullptr);
}

TEST_F(VulkanWindow, ARendererPictureOnTheSharedDeviceIsShownAsItIs) {
  std::vector<u32> rgba(640 * 448);
  for (u32 y = 0; y < 448; ++y) {
    for (u32 x = 0; x < 640; ++x)
      rgba[y * 640 + x] = 0xFF000000u | (x * 3 & 0xFF) | (y & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16;
  }
  const VkImage image = RendererPicture(rgba, 640, 448);
  ASSERT_NE(image, VK_NULL_HANDLE);
  // The window is 640 x 448 at the picture's aspect: the blit is 1:1 and exact. xwd gives
  // 0xRRGGBB; the renderer's words are R in the low byte.
  const auto expected = [&](int x, int y) {
    const u32 p = rgba[y * 640 + x];
    return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
  };
  Screenshot shot;
  for (;;) {
    ASSERT_TRUE(display_->PresentImage(reinterpret_cast<u64>(image), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640,
                                       448));
    display_->Pump();
    shot = zo2zori::testing::CaptureWindow(d_->Window());
    if (shot.width == 640 && shot.Pixel(321, 222) == expected(321, 222)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 448);
  u64 wrong = 0;
  for (int y = 0; y < 448; ++y) {
    for (int x = 0; x < 640; ++x) wrong += shot.Pixel(x, y) != expected(x, y);
  }
  EXPECT_EQ(wrong, 0u) << "pixels unlike the renderer's picture";
}

TEST_F(VulkanWindow, RendererPicturesWaitBoundedAndMissedOnesAreCounted) {
  const VkImage image = RendererPicture(std::vector<u32>(640 * 448, 0xFF336699), 640, 448);
  ASSERT_NE(image, VK_NULL_HANDLE);
  const u64 handle = reinterpret_cast<u64>(image);
  // Every wait of a renderer picture is bounded to 25 ms.
  g_timeouts.clear();
  g_real_wait = vkWaitForFences;
  g_real_acquire = vkAcquireNextImageKHR;
  {
    ScopedFunction wait(vkWaitForFences, SeeWait);
    ScopedFunction acquire(vkAcquireNextImageKHR, SeeAcquire);
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(display_->PresentImage(handle, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
  }
  ASSERT_GE(g_timeouts.size(), 8u);  // a slot's fence and an acquire per picture, and its acquire fence
  int bounded = 0;
  for (u64 t : g_timeouts) bounded += t == kBoundedWaitNs;
  EXPECT_GE(bounded, 8);
  // A GPU more than three pictures behind: each picture is skipped after its bounded wait, and
  // the 30th in a row says so once.
  Counting counting;
  std::vector<std::string> lines;
  {
    ScopedFunction wait(vkWaitForFences, Behind);
    OutputCapture errors;
    for (int i = 0; i < 31; ++i)
      EXPECT_TRUE(display_->PresentImage(handle, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
    lines = errors.Lines();
  }
  EXPECT_EQ(g_submits.load(), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] 30 pictures not shown one after another: the slot's last present not done (result 2, "
                      "MAILBOX, 640x448)");
  {
    OutputCapture errors;
    EXPECT_TRUE(display_->PresentImage(handle, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] pictures shown again (31 not)");
  EXPECT_EQ(g_submits.load(), 1);
}

TEST_F(VulkanWindow, ALostDeviceIsMadeAgainAndPresentsResume) {
  std::vector<std::pair<u64, u64>> done;
  std::mutex done_lock;
  display_->SetGpuDoneObserver([&](u64 tag, u64 when) {
    std::lock_guard<std::mutex> lock(done_lock);
    done.emplace_back(tag, when);
  });
  VkImage image = RendererPicture(std::vector<u32>(640 * 448, 0xFF0000FF), 640, 448);
  ASSERT_TRUE(display_->PresentImage(reinterpret_cast<u64>(image), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
  {
    OutputCapture quiet;
    LoseDevice();
  }
  // Taken as lost: presents are skipped and answer true, the caller carries on to the reset.
  {
    Counting counting;
    EXPECT_TRUE(
        display_->PresentImage(reinterpret_cast<u64>(image), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
    const std::vector<u32> card = TestCard();
    EXPECT_TRUE(display_->Present(card.data(), 640, 448));
    EXPECT_EQ(g_submits.load(), 0);
  }
  // The bridge lets its renderer go, then resets; the device is waited for although only taken
  // as lost.
  renderer_.reset();
  std::vector<std::string> lines;
  {
    testing::CountedCalls counted;
    OutputCapture errors;
    ASSERT_TRUE(display_->ResetDevice());
    lines = errors.Lines();
    EXPECT_GE(testing::g_calls.idle_waits.load(), 1u);
  }
  EXPECT_FALSE(DeviceLost());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "[display] the device made again (" + display_->Describe() + ")");
  EXPECT_EQ(d_->shared_gpu, nullptr);
  // A new shared device, a new picture on it, shown; the GPU-done observer survives the reset.
  image = RendererPicture(std::vector<u32>(640 * 448, 0xFF00FF00), 640, 448);
  ASSERT_NE(image, VK_NULL_HANDLE);
  const Screenshot shot =
      ShowUntil(TestCard(), 640, 448, [](const Screenshot& s) { return s.Pixel(320, 224) == kInside; });
  display_->SetPresentTag(77);
  ASSERT_TRUE(display_->PresentImage(reinterpret_cast<u64>(image), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(done_lock);
      if (!done.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard<std::mutex> lock(done_lock);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].first, 77u);
}

TEST_F(VulkanWindow, AFailureAfterTheAcquireLeavesNoBrokenSlot) {
  const std::vector<u32> card = TestCard();
  ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  Counting counting;
  // A failed submission: reported, answered false; the slot still gets its fence signalled and
  // its image back, so no later present waits for it until the device counts as lost.
  std::vector<std::string> lines;
  {
    OutputCapture errors;
    g_fail_submits = 1;
    EXPECT_FALSE(display_->Present(card.data(), 640, 448));
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] vkQueueSubmit failed (VkResult -2)");
  EXPECT_EQ(d_->LastError(), "vkQueueSubmit failed (VkResult -2)");
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(display_->Present(card.data(), 640, 448)) << i;
  EXPECT_FALSE(DeviceLost());
  // A failed remaking of Present's objects (a new picture size), the same.
  {
    OutputCapture errors;
    g_real_create_buffer = vkCreateBuffer;
    ScopedFunction buffer(vkCreateBuffer, FailBuffer);
    EXPECT_FALSE(display_->Present(card.data(), 320, 224 * 2));
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] vkCreateBuffer failed (VkResult -2)");
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(display_->Present(card.data(), 640, 448)) << i;
  EXPECT_FALSE(DeviceLost());
}

TEST_F(VulkanWindow, PacingStatisticsAndThePresentRate) {
  const std::vector<u32> card = TestCard();
  // Three presents after a take: three intervals, the first measured from the present before it.
  ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  display_->TakePacing();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  const PacingStats stats = display_->TakePacing();
  EXPECT_EQ(stats.presents, 3u);
  EXPECT_GT(stats.mean_ms, 0.0);
  EXPECT_GE(stats.longest_ms, stats.mean_ms);
  EXPECT_GE(stats.jitter_ms, 0.0);
  const PacingStats again = display_->TakePacing();
  EXPECT_EQ(again.presents, 0u);
  EXPECT_EQ(again.mean_ms, 0.0);
  EXPECT_EQ(again.longest_ms, 0.0);
  // The rate: known once a window of half a second has closed.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1100)) {
    ASSERT_TRUE(display_->Present(card.data(), 640, 448));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(display_->PresentsPerSecond(), 0.0);
}

// The window layer's clock stepped by hand: presents exactly so far apart, however long each
// takes on a busy machine.
std::atomic<u64> g_clock_ns{0};
u64 SteppedClock() { return g_clock_ns.load(); }

// The stepped clock for the scope of a test, at 1000 s to begin with.
class SteppedTicks {
 public:
  SteppedTicks() {
    g_clock_ns = 1'000'000'000'000ull;
    sdl::SetTickSource(&SteppedClock);
  }
  ~SteppedTicks() { sdl::SetTickSource(nullptr); }
  SteppedTicks(const SteppedTicks&) = delete;
  SteppedTicks& operator=(const SteppedTicks&) = delete;
};

// The hitch switch is read once per process: this test runs in the default entry (unset: no
// line) and again in an entry of its own with ZO2ZORI_HITCH set.
TEST_F(VulkanWindow, AHitchLineAndThePresentRateByTheWindowsClock) {
  const bool hitch = std::getenv("ZO2ZORI_HITCH") != nullptr;
  const std::vector<u32> card = TestCard();
  const SteppedTicks ticks;
  const auto hitches = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      if (line.rfind("[hitch]", 0) == 0) out.push_back(line);
    }
    return out;
  };
  // Presents so far apart after the one before: over 25 ms is a hitch, 25 ms itself is not.
  const struct {
    u64 ns;
    const char* line;  // with ZO2ZORI_HITCH set; null: none
  } steps[] = {
      {24'900'000, nullptr},
      {25'000'000, nullptr},
      {25'100'000, "[hitch] present: 25.1 ms since the last"},
      {40'000'000, "[hitch] present: 40.0 ms since the last"},
  };
  ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  display_->TakePacing();
  std::vector<std::string> lines;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.ns);
    {
      OutputCapture errors;
      g_clock_ns += step.ns;
      ASSERT_TRUE(display_->Present(card.data(), 640, 448));
      lines = errors.Lines();
    }
    EXPECT_EQ(hitches(lines),
              hitch && step.line != nullptr ? std::vector<std::string>{step.line} : std::vector<std::string>{});
  }
  EXPECT_EQ(display_->TakePacing().longest_ms, 40.0);
  // Presents 16.7 ms apart: no hitch, and a rate of 30 presents over 0.501 s (a rate window
  // closes at the first present half a second or more after it opened: the first here at the
  // 24th present, the second, all of it at 16.7 ms, at the 54th).
  {
    OutputCapture errors;
    for (int i = 0; i < 60; ++i) {
      g_clock_ns += 16'700'000;
      ASSERT_TRUE(display_->Present(card.data(), 640, 448)) << i;
    }
    lines = errors.Lines();
  }
  EXPECT_EQ(hitches(lines), std::vector<std::string>{});
  EXPECT_GE(display_->PresentsPerSecond(), 55.0);
  EXPECT_LE(display_->PresentsPerSecond(), 65.0);
}

// The rate is the presents of a window over the window's length as the clock measured it, the
// window closing at its first present half a second or more after it opened. Each row opens a
// window with a present a second after the last one (which closes the window before), then
// presents at the steps given; the last closes the new window.
TEST_F(VulkanWindow, ThePresentRateIsAWindowsPresentsOverItsMeasuredLength) {
  const std::vector<u32> card = TestCard();
  const SteppedTicks ticks;
  const struct {
    const char* name;
    std::vector<u64> us;  // the steps from the present that opened the window, in microseconds
    double rate;
  } rows[] = {
      {"30 presents 16.7 ms apart", std::vector<u64>(30, 16'700), 30 / 0.501},
      {"two presents 300 ms apart", {300'000, 300'000}, 2 / 0.6},
      {"two presents 400 ms apart", {400'000, 400'000}, 2 / 0.8},
      {"a window of half a second exactly", {200'000, 200'000, 100'000}, 3 / 0.5},
      {"one present after 1.5 s", {1'500'000}, 1 / 1.5},
  };
  ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    g_clock_ns += 1'000'000'000;
    ASSERT_TRUE(display_->Present(card.data(), 640, 448));
    for (const u64 us : row.us) {
      g_clock_ns += us * 1000;
      ASSERT_TRUE(display_->Present(card.data(), 640, 448));
    }
    EXPECT_DOUBLE_EQ(display_->PresentsPerSecond(), row.rate);
  }
}

TEST_F(VulkanWindow, AClosedWindowAnswersFalse) {
  const std::vector<u32> card = TestCard();
  const VkImage image = RendererPicture(card, 640, 448);
  d_->closed = true;
  EXPECT_FALSE(display_->Present(card.data(), 640, 448));
  EXPECT_FALSE(display_->Present(card.data(), 0, 448));
  EXPECT_FALSE(
      display_->PresentImage(reinterpret_cast<u64>(image), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
  d_->closed = false;
  EXPECT_TRUE(display_->Present(card.data(), 0, 448));
  EXPECT_TRUE(display_->PresentImage(0, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 640, 448));
}

TEST_F(VulkanWindow, WithoutADriverCreationSaysSoAndLeavesNoWindow) {
  display_.reset();
  std::string why;
  {
    ScopedEnv icd("VK_ICD_FILENAMES", "/nonexistent/no_icd.json");
    ScopedEnv drivers("VK_DRIVER_FILES", "/nonexistent/no_icd.json");
    OutputCapture quiet;
    EXPECT_EQ(CreateVulkanDisplay("no driver here", 640, 448, &why), nullptr);
  }
  // SDL itself refuses a Vulkan window without a driver; past it, the instance or the device
  // choice would say so.
  EXPECT_TRUE(why == "SDL_CreateWindow: Installed Vulkan doesn't implement the VK_KHR_surface extension" ||
              why == "vkCreateInstance failed (VkResult -9)" ||
              why == "no Vulkan device can draw and present to the window")
      << why;
  EXPECT_EQ(CommandOutput("xwininfo -root -tree | grep -c 'no driver here' || true"), "0\n");
  // A null error pointer is allowed.
  {
    ScopedEnv icd("VK_ICD_FILENAMES", "/nonexistent/no_icd.json");
    ScopedEnv drivers("VK_DRIVER_FILES", "/nonexistent/no_icd.json");
    OutputCapture quiet;
    EXPECT_EQ(CreateVulkanDisplay("no driver here", 640, 448, nullptr), nullptr);
  }
  Open(640, 448);
}

// ---- movie frames ----

// A 640 x 448 frame: black (Y 16) on the left, white (Y 235) on the right, neutral chroma, and a
// coloured band below; chroma rows and columns padded when the pitches ask.
struct YuvFrame {
  u32 width = 640, height = 448, y_pitch = 640, c_pitch = 320;
  std::vector<u8> y, cb, cr;
  explicit YuvFrame(u32 y_pitch_ = 640, u32 c_pitch_ = 320) : y_pitch(y_pitch_), c_pitch(c_pitch_) {
    y.assign(size_t{y_pitch} * height, 0xEE);
    cb.assign(size_t{c_pitch} * height / 2, 0xEE);
    cr.assign(size_t{c_pitch} * height / 2, 0xEE);
    for (u32 r = 0; r < height; ++r) {
      for (u32 c = 0; c < width; ++c) y[size_t{r} * y_pitch + c] = r >= 384 ? 81 : c < 320 ? 16 : 235;
    }
    for (u32 r = 0; r < height / 2; ++r) {
      for (u32 c = 0; c < width / 2; ++c) {
        cb[size_t{r} * c_pitch + c] = r >= 192 ? 90 : 128;
        cr[size_t{r} * c_pitch + c] = r >= 192 ? 240 : 128;
      }
    }
  }
  bool Present(Display& display) const {
    return display.PresentYuv420(y.data(), y_pitch, cb.data(), cr.data(), c_pitch, width, height, false);
  }
};

TEST_F(VulkanWindow, MovieFramesAreConvertedOnTheGpuAndShown) {
  // The conversion of the same planes on the shared device, read back: the picture to be shown.
  const YuvFrame frame;
  std::vector<u32> converted;
  ASSERT_TRUE(ConvertYuv420OnGpu(*display_->SharedGpu(), frame.y.data(), 640, frame.cb.data(), frame.cr.data(), 320,
                                 640, 448, false, &converted));
  const auto expected = [&](int x, int y) {
    const u32 p = converted[static_cast<size_t>(y) * 640 + x];
    return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
  };
  EXPECT_EQ(expected(10, 10), 0x000000u);
  EXPECT_EQ(expected(600, 10), 0xFFFFFFu);
  for (const YuvFrame& shown : {YuvFrame(), YuvFrame(704, 352)}) {
    Screenshot shot;
    for (;;) {
      ASSERT_TRUE(shown.Present(*display_));
      display_->Pump();
      shot = zo2zori::testing::CaptureWindow(d_->Window());
      if (shot.width == 640 && shot.Pixel(600, 10) == 0xFFFFFF && shot.Pixel(10, 10) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(shot.width, 640);
    u64 wrong = 0;
    for (int y = 0; y < 448; ++y) {
      for (int x = 0; x < 640; ++x) wrong += shot.Pixel(x, y) != expected(x, y);
    }
    EXPECT_EQ(wrong, 0u) << "pitches " << shown.y_pitch << ", " << shown.c_pitch;
  }
  EXPECT_EQ(d_->video_upload_size, 640u * 448 + 2 * 320 * 224);
}

TEST_F(VulkanWindow, MovieFramesRefuseBadInputAndAFailedSetUpUntilTheReset) {
  const YuvFrame frame;
  Counting counting;
  // A side below 2 or a missing plane: nothing shown, true while the window is open.
  EXPECT_TRUE(display_->PresentYuv420(frame.y.data(), 640, frame.cb.data(), frame.cr.data(), 320, 640, 1, false));
  EXPECT_TRUE(display_->PresentYuv420(nullptr, 640, frame.cb.data(), frame.cr.data(), 320, 640, 448, false));
  EXPECT_EQ(g_submits.load(), 0);
  // An odd width: chroma planes of 321 columns.
  {
    std::vector<u8> y(641 * 2, 235), c(321, 128);
    EXPECT_TRUE(display_->PresentYuv420(y.data(), 641, c.data(), c.data(), 321, 641, 2, true));
    EXPECT_EQ(d_->video_upload_size, 641u * 2 + 642);
  }
  // A new size: the device is waited for once and the objects made again.
  {
    testing::g_calls.Clear();  // counted by `counting`
    ASSERT_TRUE(frame.Present(*display_));
    EXPECT_EQ(testing::g_calls.idle_waits.load(), 1u);
    EXPECT_EQ(d_->video_size.width, 640u);
    ASSERT_TRUE(frame.Present(*display_));
    EXPECT_EQ(testing::g_calls.idle_waits.load(), 1u);
  }
  // A failed set-up: reported once, false; later frames false without touching Vulkan.
  std::vector<std::string> lines;
  static std::atomic<int> buffers{0};
  buffers = 0;
  {
    ScopedFunction buffer(vkCreateBuffer, +[](VkDevice, const VkBufferCreateInfo*, const VkAllocationCallbacks*,
                                              VkBuffer*) {
      ++buffers;
      return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    });
    OutputCapture errors;
    std::vector<u8> y(320 * 224, 16), c(160 * 112, 128);
    EXPECT_FALSE(display_->PresentYuv420(y.data(), 320, c.data(), c.data(), 160, 320, 224, false));
    EXPECT_FALSE(display_->PresentYuv420(y.data(), 320, c.data(), c.data(), 160, 320, 224, false));
    EXPECT_FALSE(frame.Present(*display_));
    lines = errors.Lines();
  }
  EXPECT_EQ(buffers.load(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] vkCreateBuffer (video YUV) failed (VkResult -2)");
  EXPECT_TRUE(d_->video_failed);
  // The refused frames gave their images back: pictures go on.
  const std::vector<u32> card = TestCard();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(display_->Present(card.data(), 640, 448));
  {
    OutputCapture quiet;
    ASSERT_TRUE(display_->ResetDevice());
  }
  EXPECT_FALSE(d_->video_failed);
  EXPECT_TRUE(frame.Present(*display_));
  EXPECT_FALSE(DeviceLost());
}

// ---- paced pictures ----

// What the present observer heard, from the pacing thread and the caller's.
struct Heard {
  std::mutex lock;
  std::vector<std::tuple<u64, u64, bool>> calls;
  void Listen(Display& display) {
    display.SetPresentObserver([this](u64 due, u64 shown, bool dropped) {
      std::lock_guard<std::mutex> hold(lock);
      calls.emplace_back(due, shown, dropped);
    });
  }
  // The calls once there are at least count of them (fewer never end the wait).
  std::vector<std::tuple<u64, u64, bool>> Wait(size_t count) {
    for (;;) {
      {
        std::lock_guard<std::mutex> hold(lock);
        if (calls.size() >= count) return calls;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

class PacedWindow : public VulkanWindow {
 protected:
  void SetUp() override {
    VulkanWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    image_ = RendererPicture(std::vector<u32>(640 * 448, 0xFF0080FF), 640, 448);
    ASSERT_NE(image_, VK_NULL_HANDLE);
    heard_.Listen(*display_);
  }
  void TearDown() override {
    if (display_ != nullptr) display_->SetPresentObserver(nullptr);
    VulkanWindow::TearDown();
  }
  bool At(u64 due, u32 w = 640, u32 h = 448) {
    return display_->PresentImageAt(reinterpret_cast<u64>(image_), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, w, h, due);
  }
  int Hold(u32 w = 640, u32 h = 448) {
    return display_->HoldImage(reinterpret_cast<u64>(image_), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, w, h);
  }
  VkImage image_ = VK_NULL_HANDLE;
  Heard heard_;
};

TEST_F(PacedWindow, APictureDueNowIsShownAtOnceAndLiesOnScreen) {
  Screenshot shot;
  for (;;) {
    ASSERT_TRUE(At(0));
    shot = zo2zori::testing::CaptureWindow(d_->Window());
    if (shot.width == 640 && shot.Pixel(320, 224) == 0xFF8000) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(shot.Pixel(320, 224), 0xFF8000u);  // the renderer's R in the low byte; xwd's 0xRRGGBB
  ASSERT_EQ(shot.Pixel(0, 0), 0xFF8000u);
  const auto calls = heard_.Wait(1);
  ASSERT_FALSE(calls.empty());
  for (const auto& [due, shown, dropped] : calls) {
    EXPECT_EQ(due, 0u);
    EXPECT_GT(shown, 0u);
    EXPECT_FALSE(dropped);
  }
}

TEST_F(PacedWindow, ADueTimeFarAheadIsHeldAtMostFiftyMilliseconds) {
  const u64 called = SteadyNs();
  const u64 due = called + 10'000'000'000ull;
  ASSERT_TRUE(At(due));
  const auto calls = heard_.Wait(1);
  ASSERT_EQ(calls.size(), 1u);
  const auto [heard_due, shown, dropped] = calls[0];
  EXPECT_EQ(heard_due, due);
  EXPECT_FALSE(dropped);
  // Taken up after the call, then held 50 ms (never less), and shown long before it was due.
  EXPECT_GE(shown, called + kPacedHoldNs);
  EXPECT_LT(shown, due - 5'000'000'000ull);
}

TEST_F(PacedWindow, AFifthPictureReplacesTheOldestWaitingOneAndIsReportedDropped) {
  ASSERT_TRUE(At(0));  // the pictures and the thread made
  heard_.Wait(1);
  {
    // The pacing thread cannot present meanwhile.
    std::lock_guard<std::mutex> busy(d_->present_lock);
    for (u64 due = 1; due <= 5; ++due) ASSERT_TRUE(At(due));
    const auto calls = heard_.Wait(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_tuple(u64{1}, u64{0}, true));
  }
  const auto calls = heard_.Wait(6);
  ASSERT_EQ(calls.size(), 6u);
  for (size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(std::get<0>(calls[i]), i) << i;  // dues 2 to 5, in order
    EXPECT_FALSE(std::get<2>(calls[i]));
  }
}

TEST_F(PacedWindow, ACopyWhoseSubmitFailsIsReportedAndTheNextOneIsShown) {
  ASSERT_TRUE(At(0));  // the pictures and the thread made, and one picture shown
  ASSERT_EQ(heard_.Wait(1).size(), 1u);
  {
    GpuFaultSwitch fault(GpuFault::kSubmit, 1);
    zo2zori::testing::OutputCapture errors;
    EXPECT_FALSE(At(0));
    EXPECT_EQ(fault.failed(), 1u);
    EXPECT_EQ(errors.Text(), "[display] vkQueueSubmit (paced) failed (VkResult -1)\n");
  }
  EXPECT_EQ(d_->LastError(), "vkQueueSubmit (paced) failed (VkResult -1)");
  EXPECT_FALSE(DeviceLost());
  // The failed copy queued nothing; the next one is shown as usual.
  ASSERT_TRUE(At(5));
  const auto calls = heard_.Wait(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(std::get<0>(calls[1]), 5u);
  EXPECT_FALSE(std::get<2>(calls[1]));
}

TEST_F(PacedWindow, HeldPicturesAreShownOnlyThroughTheirIndex) {
  const int first = Hold();
  ASSERT_GE(first, 0);
  const int second = Hold();  // the first becomes free without being shown
  ASSERT_GE(second, 0);
  EXPECT_NE(second, first);
  display_->ShowHeld(first, 0);
  display_->ShowHeld(-1, 0);
  display_->ShowHeld(4, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(heard_.Wait(0).empty());
  display_->ShowHeld(second, 33);
  display_->ShowHeld(second, 44);  // not held any more: nothing
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto calls = heard_.Wait(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(std::get<0>(calls[0]), 33u);
  // The first is free again: four more pictures go without a drop.
  for (int i = 0; i < 4; ++i) ASSERT_GE(Hold(), 0);
  EXPECT_EQ(heard_.Wait(1).size(), 1u);
}

TEST_F(PacedWindow, ASizeChangeDropsTheQueueSilentlyAndAnEmptyTurnShowsBlack) {
  ASSERT_TRUE(At(0));
  heard_.Wait(1);
  std::vector<std::string> lines;
  int held = -1;
  {
    OutputCapture errors;
    {
      std::lock_guard<std::mutex> busy(d_->present_lock);
      const u64 turns = d_->pacing_turns.load();
      ASSERT_TRUE(At(7));
      ASSERT_TRUE(At(8));
      // The thread has taken up its turn for the first and waits for the present lock.
      while (d_->pacing_turns.load() == turns) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ASSERT_GT(d_->pacing_turns.load(), turns);
      // Another size: the queue goes, unreported, and four pictures of 320 x 224 are made.
      testing::CountedCalls counted;
      held = Hold(320, 224);
      ASSERT_GE(held, 0);
      EXPECT_EQ(testing::g_calls.idle_waits.load(), 1u);
      EXPECT_EQ(d_->paced_size.width, 320u);
    }
    // The thread took its turn for a picture that went: after 250 ms, a black screen.
    while (errors.Lines().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    lines = errors.Lines();
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[display] a picture's turn with none to show: the screen black once");
  EXPECT_EQ(heard_.Wait(1).size(), 1u);
  display_->ShowHeld(held, 9);
  const auto calls = heard_.Wait(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], std::make_tuple(u64{9}, std::get<1>(calls[1]), false));
}

TEST_F(PacedWindow, LostDevicesClosedWindowsAndResets) {
  ASSERT_TRUE(At(0));
  heard_.Wait(1);
  {
    OutputCapture quiet;
    LoseDevice();
  }
  // Lost: nothing copied, the caller carries on to the reset.
  EXPECT_TRUE(At(0));
  EXPECT_EQ(Hold(), -1);
  renderer_.reset();
  {
    OutputCapture quiet;
    ASSERT_TRUE(display_->ResetDevice());  // stops and joins the pacing thread
  }
  EXPECT_FALSE(d_->pacing_thread.joinable());
  EXPECT_EQ(d_->paced[0].image, VK_NULL_HANDLE);
  image_ = RendererPicture(std::vector<u32>(640 * 448, 0xFF0080FF), 640, 448);
  ASSERT_TRUE(At(0));  // made again, the thread started again
  EXPECT_TRUE(d_->pacing_thread.joinable());
  EXPECT_EQ(heard_.Wait(2).size(), 2u);
  d_->closed = true;
  EXPECT_FALSE(At(0));
  EXPECT_EQ(Hold(), -1);
  EXPECT_FALSE(display_->PresentImageAt(0, 0, 640, 448, 0));
  d_->closed = false;
  EXPECT_TRUE(display_->PresentImageAt(0, 0, 640, 448, 0));
}

}  // namespace
}  // namespace ps2gpu
