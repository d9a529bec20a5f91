// The Vulkan display's swapchain: its size and transform, image count, format and colour space
// (sRGB, or HDR10 PQ and scRGB when the instance has VK_EXT_swapchain_colorspace), present mode
// from vsync and VRR, HDR metadata and the low-latency boost, and the settings that feed them
// (see vulkan_display.h). The swapchain images are only ever transfer destinations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// The present mode and the HDR outcome last written to the log, and the boost request last logged.
int g_logged_mode = 2147483647;
// The swapchain is made again at each resize or switch, so its log lines are written only when the
// outcome differs from the last one. -1 is no outcome's code, so the first swapchain counts as a
// change; an SDR outcome (0) is then remembered without a line.
int g_logged_hdr = -1;
int g_said_boost = -1;

// Format and colour space must match in the same entry: a surface offers pairs, and a format
// listed with one space does not imply it with another.
bool Offers(const std::vector<VkSurfaceFormatKHR>& offered, VkFormat format, VkColorSpaceKHR space) {
  return std::any_of(offered.begin(), offered.end(),
                     [&](const VkSurfaceFormatKHR& f) { return f.format == format && f.colorSpace == space; });
}

// Whether the display can write a format as its HDR output: a storage image it copies from.
bool Storable(VkPhysicalDevice device, VkFormat format) {
  VkFormatProperties properties{};
  vkGetPhysicalDeviceFormatProperties(device, format, &properties);
  const VkFormatFeatureFlags wanted = VK_FORMAT_FEATURE_STORAGE_IMAGE_BIT | VK_FORMAT_FEATURE_TRANSFER_DST_BIT;
  return (properties.optimalTilingFeatures & wanted) == wanted;
}

}  // namespace

// Needs the pixel size of the window only when the surface reports no extent of its own;
// CreateSwapchain passes zeros otherwise. A zero side in the result means there is nothing to make
// a swapchain for.
SwapchainSize SwapchainSizeFor(const VkSurfaceCapabilitiesKHR& caps, int window_width, int window_height) {
  SwapchainSize size;
  // In Vulkan an extent of UINT32_MAX means that the swapchain decides the surface's size. A
  // negative window size becomes 0 rather than a huge unsigned number.
  if (caps.currentExtent.width == UINT32_MAX) {
    size.width = static_cast<u32>(std::max(window_width, 0));
    size.height = static_cast<u32>(std::max(window_height, 0));
  } else {
    size.width = caps.currentExtent.width;
    size.height = caps.currentExtent.height;
  }
  if (caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR) {
    size.pre_transform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    // A quarter turn exchanges the sides: an extent of 1920 x 1080 under ROTATE_90 gives 1080 x
    // 1920. The swap happens only on the identity path; otherwise the surface's own transform goes
    // with its extent as reported.
    if (caps.currentTransform & (VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR | VK_SURFACE_TRANSFORM_ROTATE_270_BIT_KHR)) {
      std::swap(size.width, size.height);
    }
  } else {
    size.pre_transform = caps.currentTransform;
  }
  return size;
}

u32 SwapchainImageCount(const VkSurfaceCapabilitiesKHR& caps) {
  u32 count = std::max<u32>(caps.minImageCount, 2);
  // With a minimum of 2 and a maximum of 8 this asks for 3 images; with both at 3 the cap keeps it
  // at 3.
  if (caps.maxImageCount != 0) count = std::min(count + 1, caps.maxImageCount);
  return count;
}

VkPresentModeKHR ChoosePresentMode(const std::vector<VkPresentModeKHR>& offered, bool vsync, bool vrr) {
  // FIFO is the one mode Vulkan requires of every presentable surface, so it needs no look at the
  // list and also serves when the list is empty because the query failed.
  VkPresentModeKHR mode = VK_PRESENT_MODE_FIFO_KHR;
  if (vsync) return mode;
  const VkPresentModeKHR order[2] = {vrr ? VK_PRESENT_MODE_MAILBOX_KHR : VK_PRESENT_MODE_IMMEDIATE_KHR,
                                     vrr ? VK_PRESENT_MODE_IMMEDIATE_KHR : VK_PRESENT_MODE_MAILBOX_KHR};
  for (VkPresentModeKHR candidate : order) {
    if (std::find(offered.begin(), offered.end(), candidate) != offered.end()) mode = candidate;
  }
  return mode;
}

// Knows just the three modes ChoosePresentMode can return; any other value would be called
// IMMEDIATE.
const char* PresentModeName(VkPresentModeKHR mode) {
  if (mode == VK_PRESENT_MODE_FIFO_KHR) return "FIFO";
  if (mode == VK_PRESENT_MODE_MAILBOX_KHR) return "MAILBOX";
  return "IMMEDIATE";
}

SurfaceChoice ChooseSurfaceFormat(const std::vector<VkSurfaceFormatKHR>& offered, bool colorspace_ext,
                                  bool hdr_requested, bool pq10_storable, bool f16_storable) {
  SurfaceChoice choice;
  bool candidate = false;
  VkSurfaceFormatKHR hdr_pair{};
  // Without the extension the HDR colour spaces may not be used in a swapchain, so HDR stays
  // unsupported whatever the list says.
  if (colorspace_ext) {
    const struct {
      bool storable;
      VkFormat format;
      VkColorSpaceKHR space;
    } kinds[3] = {
        {pq10_storable, VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT},
        {f16_storable, VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT},
        {f16_storable, VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_HDR10_ST2084_EXT},
    };
    // The first storable pair offered wins: 10-bit PQ, then scRGB in half floats, then PQ in half
    // floats. If a format cannot be stored to, its rows are passed over even when the surface
    // offers them.
    for (const auto& kind : kinds) {
      if (kind.storable && Offers(offered, kind.format, kind.space)) {
        candidate = true;
        hdr_pair = {kind.format, kind.space};
        break;
      }
    }
  }
  // Set whether or not HDR was requested, so support can be reported while the output is SDR.
  choice.hdr_supported = candidate;
  if (hdr_requested && candidate) {
    choice.pair = hdr_pair;
    choice.hdr_active = true;
    return choice;
  }
  if (Offers(offered, VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR)) {
    choice.pair = {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    return choice;
  }
  for (auto it = offered.rbegin(); it != offered.rend(); ++it) {
    if (it->format == VK_FORMAT_B8G8R8A8_UNORM) {
      choice.pair = *it;
      return choice;
    }
  }
  // The surface's first pair is the last resort. An empty list leaves the pair as SurfaceChoice
  // initialises it.
  if (!offered.empty()) choice.pair = offered.front();
  return choice;
}

// The finite test comes first because clamp would pass a NaN through. Infinity takes the default
// as well: it gives 1000 nits, while 20000 gives 10000.
float ClampPeakNits(float nits) { return std::isfinite(nits) ? std::clamp(nits, 200.0f, 10000.0f) : 1000.0f; }
// Same range and default as PaperWhite in hdr_convert.cpp, so the overlay's conversion and the GPU
// composition agree on where white lies.
float ClampPaperWhite(float nits) { return std::isfinite(nits) ? std::clamp(nits, 80.0f, 1000.0f) : 200.0f; }

// Clamps again, so it can be called with raw values; values SetHdr has already clamped pass
// unchanged.
VkHdrMetadataEXT HdrMetadataFor(float peak_nits, float paper_white) {
  const float peak = ClampPeakNits(peak_nits);
  const float white = ClampPaperWhite(paper_white);
  VkHdrMetadataEXT metadata{VK_STRUCTURE_TYPE_HDR_METADATA_EXT};
  metadata.displayPrimaryRed = {0.708f, 0.292f};
  metadata.displayPrimaryGreen = {0.170f, 0.797f};
  metadata.displayPrimaryBlue = {0.131f, 0.046f};
  metadata.whitePoint = {0.3127f, 0.3290f};
  metadata.maxLuminance = peak;
  metadata.minLuminance = 0.0001f;
  metadata.maxContentLightLevel = peak;
  // The frame average may not exceed the peak: a peak of 200 with a paper white of 400 gives 200.
  metadata.maxFrameAverageLightLevel = std::min(peak, white);
  return metadata;
}

// Queries the surface, chooses size, format and mode, then makes the swapchain and its semaphores.
// True does not mean that a swapchain exists: without a surface, or with an empty window, it
// returns early with success. On failure the error is recorded and swapchain_stale is left as it
// was.
bool VulkanDisplay::CreateSwapchain() {
  // A display made without a surface (the finishing's offscreen tests) has no swapchain: its
  // pictures go to the images put in `images`.
  if (surface == VK_NULL_HANDLE) return true;
  VkSurfaceCapabilitiesKHR caps{};
  VkResult r = vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical_device, surface, &caps);
  if (r != VK_SUCCESS) return Check(r, "vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
  int window_width = 0, window_height = 0;
  if (caps.currentExtent.width == UINT32_MAX) sdl::GetWindowSizeInPixels(window, &window_width, &window_height);
  const SwapchainSize size = SwapchainSizeFor(caps, window_width, window_height);
  // ComposeHdr sizes its output image, dispatch and final copy by this extent, so it must equal
  // the imageExtent given to the swapchain below.
  extent = {size.width, size.height};
  // A minimised window: nothing changes and the stale flag stays, so every present tries again.
  if (size.width == 0 || size.height == 0) return true;
  // Pictures reach the swapchain images by transfer alone, so a surface without this usage cannot
  // be presented to at all.
  if ((caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_DST_BIT) == 0) {
    std::lock_guard<std::mutex> lock(error_lock);
    error = "the swapchain cannot be a transfer destination";
    return false;
  }

  u32 count = 0;
  std::vector<VkSurfaceFormatKHR> formats;
  if (vkGetPhysicalDeviceSurfaceFormatsKHR(physical_device, surface, &count, nullptr) == VK_SUCCESS) {
    formats.resize(count);
    // Only negative results are errors. VK_INCOMPLETE is positive and leaves count at the entries
    // really written, hence the second resize, which also empties the list after an error.
    if (vkGetPhysicalDeviceSurfaceFormatsKHR(physical_device, surface, &count, formats.data()) < 0) count = 0;
    formats.resize(count);
  }
  // The 10-bit composition stores through the extended storage formats.
  const SurfaceChoice choice = ChooseSurfaceFormat(
      formats, colorspace_ext, hdr.load(),
      colorspace_ext && storage_extended_formats && Storable(physical_device, VK_FORMAT_A2B10G10R10_UNORM_PACK32),
      colorspace_ext && Storable(physical_device, VK_FORMAT_R16G16B16A16_SFLOAT));
  hdr_supported = choice.hdr_supported;
  hdr_active = choice.hdr_active;
  format = choice.pair.format;
  color_space = choice.pair.colorSpace;

  // Outcome codes: 0 SDR as asked, 1 PQ in either format, 2 scRGB, 3 HDR asked for but not
  // available.
  int hdr_code = 0;
  if (choice.hdr_active) {
    hdr_code = color_space == VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT ? 2 : 1;
  } else if (hdr.load()) {
    hdr_code = 3;
  }
  if (hdr_code != g_logged_hdr) {
    if (hdr_code == 1 || hdr_code == 2) {
      std::fprintf(stderr, "[display] HDR active: %s (%s, peak %.0f nits, paper white %.0f nits)\n",
                   hdr_code == 2 ? "scRGB linear" : "HDR10 PQ",
                   format == VK_FORMAT_R16G16B16A16_SFLOAT ? "RGBA16F" : "A2B10G10R10",
                   static_cast<double>(hdr_peak_nits.load()), static_cast<double>(hdr_paper_white.load()));
    } else if (hdr_code == 3) {
      std::fputs("[display] HDR requested, but the display offers no HDR surface format; staying in SDR\n", stderr);
    }
    g_logged_hdr = hdr_code;
  }

  std::vector<VkPresentModeKHR> modes;
  if (vkGetPhysicalDeviceSurfacePresentModesKHR(physical_device, surface, &count, nullptr) == VK_SUCCESS) {
    modes.resize(count);
    if (vkGetPhysicalDeviceSurfacePresentModesKHR(physical_device, surface, &count, modes.data()) < 0) count = 0;
    modes.resize(count);
  }
  present_mode = ChoosePresentMode(modes, vsync.load(), vrr.load());
  if (static_cast<int>(present_mode) != g_logged_mode) {
    g_logged_mode = static_cast<int>(present_mode);
    std::fprintf(stderr, "[display] presenting %s (vsync %s, vrr %s)\n", PresentModeName(present_mode),
                 vsync.load() ? "on" : "off", vrr.load() ? "on" : "off");
  }

  // Chained only with low_latency. A swapchain must be made with latency mode enabled before
  // ApplyBoost may set its sleep mode, and the structure has to live until vkCreateSwapchainKHR
  // returns.
  VkSwapchainLatencyCreateInfoNV latency{VK_STRUCTURE_TYPE_SWAPCHAIN_LATENCY_CREATE_INFO_NV};
  latency.latencyModeEnable = VK_TRUE;
  VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
  info.pNext = low_latency ? &latency : nullptr;
  info.surface = surface;
  info.minImageCount = SwapchainImageCount(caps);
  info.imageFormat = format;
  info.imageColorSpace = color_space;
  info.imageExtent = extent;
  info.imageArrayLayers = 1;
  info.imageUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT;
  info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.preTransform = size.pre_transform;
  info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  info.presentMode = present_mode;
  info.clipped = VK_TRUE;

  static const bool hand_on = std::getenv("ZO2ZORI_SWAPCHAIN_HAND_ON") != nullptr;
  // Both flags are taken before the test below. Exchanging them inside its || would leave the
  // second one set whenever the first was true, and cause another full rebuild later.
  const bool hdr_switched = hdr_changed.exchange(false);
  const bool mode_switched = mode_changed.exchange(false);
  // A new present mode or HDR state is made with no old swapchain (unless asked otherwise); a new
  // size hands the old one on.
  if (swapchain != VK_NULL_HANDLE && (hdr_switched || mode_switched) && !hand_on) DestroySwapchain();
  info.oldSwapchain = swapchain;

  VkSwapchainKHR made = VK_NULL_HANDLE;
  r = vkCreateSwapchainKHR(device, &info, nullptr, &made);
  if (r != VK_SUCCESS) return Check(r, "vkCreateSwapchainKHR");  // a handed-on swapchain stays in use
  // Must come before the semaphores are made, since it clears present_ready and images along with
  // the old swapchain. If that one is already gone, it finds nothing left to destroy.
  DestroySwapchain();
  swapchain = made;
  // Sleep mode and HDR metadata belong to a swapchain handle, so each new one has to be given them
  // again.
  if (low_latency) ApplyBoost();
  if (hdr_active.load() && hdr_metadata_ext && set_hdr_metadata != nullptr) SendHdrMetadata();

  u32 image_count = 0;
  vkGetSwapchainImagesKHR(device, swapchain, &image_count, nullptr);
  images.resize(image_count);
  vkGetSwapchainImagesKHR(device, swapchain, &image_count, images.data());
  images.resize(image_count);
  VkSemaphoreCreateInfo semaphore_info{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
  for (u32 i = 0; i < image_count; ++i) {
    VkSemaphore semaphore = VK_NULL_HANDLE;
    r = vkCreateSemaphore(device, &semaphore_info, nullptr, &semaphore);
    if (r != VK_SUCCESS) return Check(r, "vkCreateSemaphore");
    // Stored one by one, so that if a later creation fails DestroySwapchain still finds and frees
    // those already made.
    present_ready.push_back(semaphore);
  }
  swapchain_stale = false;
  return true;
}

// Can be called repeatedly: handles are reset and the lists emptied. The images belong to the
// swapchain, so their handles are just forgotten, while the semaphores are destroyed one by one.
void VulkanDisplay::DestroySwapchain() {
  if (device == VK_NULL_HANDLE) return;
  // Also when the device is only taken as lost: its queue may still be using the images.
  WaitForDeviceIdle(device);
  for (VkSemaphore semaphore : present_ready) vkDestroySemaphore(device, semaphore, nullptr);
  present_ready.clear();
  images.clear();
  if (swapchain != VK_NULL_HANDLE) vkDestroySwapchainKHR(device, swapchain, nullptr);
  swapchain = VK_NULL_HANDLE;
}

// Takes no lock itself; SetGpuBoost calls it with present_lock held, and the mutex is not
// recursive.
void VulkanDisplay::ApplyBoost() {
  if (!low_latency || swapchain == VK_NULL_HANDLE || set_latency_sleep_mode == nullptr) return;
  const bool on = boost.load();
  VkLatencySleepModeInfoNV info{VK_STRUCTURE_TYPE_LATENCY_SLEEP_MODE_INFO_NV};
  info.lowLatencyMode = on ? VK_TRUE : VK_FALSE;
  info.lowLatencyBoost = on ? VK_TRUE : VK_FALSE;
  info.minimumIntervalUs = 0;
  const VkResult r = set_latency_sleep_mode(device, swapchain, &info);
  // Reports what is in force, not what was asked: a refused request leaves it false.
  boosted = r == VK_SUCCESS && on;
  if (static_cast<int>(on) != g_said_boost) {
    g_said_boost = on;
    std::fprintf(stderr, "[display] the GPU's low-latency boost %s%s\n", on ? "on" : "off",
                 r != VK_SUCCESS ? " (the driver refused)" : "");
  }
}

// Checks nothing: callers first make sure of the extension, its function pointer and a live
// swapchain.
void VulkanDisplay::SendHdrMetadata() {
  const VkHdrMetadataEXT metadata = HdrMetadataFor(hdr_peak_nits.load(), hdr_paper_white.load());
  set_hdr_metadata(device, 1, &swapchain, &metadata);
}

void VulkanDisplay::SetVsync(bool on) {
  if (on == vsync.load()) return;
  vsync = on;
  // The new value is stored before the flags, so whoever sees them set reads the new setting.
  // mode_changed makes CreateSwapchain drop the old swapchain instead of handing it on.
  mode_changed = true;
  swapchain_stale = true;
}

void VulkanDisplay::SetVrr(bool on) {
  if (on == vrr.load()) return;
  vrr = on;
  // Under vsync ChoosePresentMode returns FIFO without looking at VRR, so a rebuild would change
  // nothing.
  if (vsync.load()) return;  // kept for when vsync goes off
  mode_changed = true;
  swapchain_stale = true;
}

void VulkanDisplay::SetGpuBoost(bool on) {
  if (on == boost.load()) return;
  boost = on;
  std::lock_guard<std::mutex> lock(present_lock);
  if (low_latency && swapchain != VK_NULL_HANDLE) ApplyBoost();
}

void VulkanDisplay::SetHdr(const HdrConfig& config) {
  // Clamped before the comparison, so asking twice for 20000 nits compares 10000 with 10000 and
  // counts as no change.
  const float peak = ClampPeakNits(config.peak_nits);
  const float paper = ClampPaperWhite(config.paper_white_nits);
  // Each exchange is its own statement; joined by || the new paper white would not be stored when
  // the peak had changed.
  const bool peak_changed = hdr_peak_nits.exchange(peak) != peak;
  const bool paper_changed = hdr_paper_white.exchange(paper) != paper;
  const bool values_changed = peak_changed || paper_changed;
  const bool was = hdr.exchange(config.enabled);
  if (was != config.enabled) {
    // The next present makes a new swapchain, which chooses the format again and logs it.
    hdr_changed = true;
    swapchain_stale = true;
    return;
  }
  // A change of brightness needs no new swapchain. ComposeHdr reads both values for every picture,
  // so only the metadata is sent again; while HDR is inactive they are just kept for later.
  if (!values_changed || !hdr_active.load()) return;
  std::lock_guard<std::mutex> lock(present_lock);
  // hdr_active is tested again because it may have changed while this thread waited for the lock.
  if (hdr_metadata_ext && set_hdr_metadata != nullptr && swapchain != VK_NULL_HANDLE && hdr_active.load()) {
    SendHdrMetadata();
  }
}

// Returns the request with its values clamped, not the outcome: enabled can be true while the
// swapchain is SDR.
Display::HdrConfig VulkanDisplay::Hdr() const {
  HdrConfig config;
  config.enabled = hdr.load();
  config.peak_nits = hdr_peak_nits.load();
  config.paper_white_nits = hdr_paper_white.load();
  return config;
}

}  // namespace ps2gpu
