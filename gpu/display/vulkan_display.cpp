// The Vulkan display's creation (volk, the window, the instance, the surface, the device choice),
// its device with the frame slots, the result check and failure report, the fence wait, the
// shared GPU device, the reset after a lost device, teardown and the release of each resource
// group (see vulkan_display.h).
#include "gpu/display/vulkan_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

// The error text is copied out before the display is destroyed on return, so the reason outlives
// it. On success *error is left as it was.
std::unique_ptr<Display> CreateVulkanDisplay(const char* title, int width, int height, std::string* error) {
  auto display = std::make_unique<VulkanDisplay>();
  if (display->Create(title, width, height)) return display;
  if (error != nullptr) *error = display->LastError();
  return nullptr;  // the half-made display goes completely, its window with it
}

// Answers the index of the usable candidate with a present family and the highest score, or -1
// with the reason in *error. A tie keeps the earlier one, since only a strictly higher score
// replaces the best: scores 3, 7, 7 give index 1. A score of 0 can still win, as the search starts
// from -1.
int ChooseDisplayDevice(const std::vector<DisplayCandidate>& candidates, std::string* error) {
  std::string passed_over;
  int best = -1;
  int best_score = -1;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const DisplayCandidate& c = candidates[i];
    if (!c.usable) {
      if (!passed_over.empty()) passed_over += ", ";
      passed_over += c.name + " (" + c.why + ")";
      continue;
    }
    if (c.present_family < 0) continue;  // nothing to present with: passed over silently
    if (c.score > best_score) {
      best = static_cast<int>(i);
      best_score = c.score;
    }
  }
  // passed_over is empty when there were no devices, or when those there were usable but had no
  // family to present with; the first message covers both.
  if (best < 0 && error != nullptr) {
    *error = passed_over.empty() ? "no Vulkan device can draw and present to the window"
                                 : "no Vulkan 1.1 GPU; passed over: " + passed_over;
  }
  return best;
}

// Bounds the wait, so that a hung GPU cannot stop the thread for good. A timeout comes back as
// VK_ERROR_DEVICE_LOST, which gives callers one kind of loss to handle, but the work may in truth
// still be running: its objects must be kept until the device is idle.
VkResult WaitForFence(VkDevice device, VkFence fence, const char* what) {
  // Once the device counts as lost, each further wait fails at once and does not sit out the whole
  // timeout again.
  if (g_device_lost.load()) return VK_ERROR_DEVICE_LOST;
  const u64 timeout = g_fence_timeout_ns.load();
  const VkResult r = vkWaitForFences(device, 1, &fence, VK_TRUE, timeout);
  if (r == VK_TIMEOUT) {
    // The exchange both sets the flag and tells whether it was set before, so when several threads
    // time out together only the first prints.
    if (!g_device_lost.exchange(true)) {
      // The division drops fractions: a timeout of 2500000000 ns prints as 2 s.
      std::fprintf(stderr, "[ps2gpu] the GPU answered nothing for %d s (%s): its device counted as lost\n",
                   static_cast<int>(timeout / 1'000'000'000ull), what);
    }
    return VK_ERROR_DEVICE_LOST;
  }
  if (r == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
  return r;
}

// Moves a colour image from one layout to another and orders the accesses on either side.
// UNDEFINED as `from` lets the driver discard the contents. Only mip level 0 and layer 0 are
// covered, so an image with more would keep the rest in the old layout.
void DisplayBarrier(VkCommandBuffer cb, VkImage image, VkImageLayout from, VkImageLayout to, VkAccessFlags src_access,
                    VkAccessFlags dst_access, VkPipelineStageFlags src_stages, VkPipelineStageFlags dst_stages) {
  VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
  barrier.srcAccessMask = src_access;
  barrier.dstAccessMask = dst_access;
  barrier.oldLayout = from;
  barrier.newLayout = to;
  barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.image = image;
  barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vkCmdPipelineBarrier(cb, src_stages, dst_stages, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

// Fills the image and leaves it ready for sampling in a compute shader. Starting from UNDEFINED
// drops the old texels, so the copy should cover the whole image. The top-of-pipe source waits for
// no earlier work: earlier GPU use of the image must already be over, which PresentYuv420 ensures
// by waiting for the other slots' fences.
void RecordUploadForCompute(VkCommandBuffer cb, VkBuffer buffer, u64 offset, VkImage image, u32 width, u32 height) {
  DisplayBarrier(cb, image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  // The row length stays zero, so the buffer's rows are read packed, at exactly `width` texels
  // each.
  VkBufferImageCopy copy{};
  copy.bufferOffset = offset;
  copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.imageExtent = {width, height, 1};
  vkCmdCopyBufferToImage(cb, buffer, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
  DisplayBarrier(cb, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
}

// `picture` must already be in TRANSFER_SRC_OPTIMAL and stays there. Unlike the upload's, the
// first barrier waits for the compute stage, so an earlier dispatch in the queue that still reads
// `image` finishes before the blit overwrites it.
void RecordBlitForCompute(VkCommandBuffer cb, VkImage picture, VkImage image, u32 width, u32 height) {
  DisplayBarrier(cb, image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkImageBlit copy{};
  copy.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.srcOffsets[1] = {static_cast<i32>(width), static_cast<i32>(height), 1};
  copy.dstSubresource = copy.srcSubresource;
  copy.dstOffsets[1] = copy.srcOffsets[1];
  // A blit converts between formats where a plain image copy moves raw bits, so the two images may
  // differ in format. Both rectangles are the same size, so nearest filtering carries texels over
  // one to one.
  vkCmdBlitImage(cb, picture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                 &copy, VK_FILTER_NEAREST);
  DisplayBarrier(cb, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
}

VulkanDisplay::VulkanDisplay() = default;

// Puts the failure on record for LastError and prints it. A message longer than the 160-byte
// buffer is cut short by snprintf. The lock covers the string alone, so printing does not hold up
// a reader.
void VulkanDisplay::Report(const char* what, VkResult result) {
  if (result == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
  char text[160];
  std::snprintf(text, sizeof text, "%s failed (VkResult %d)", what, static_cast<int>(result));
  {
    std::lock_guard<std::mutex> lock(error_lock);
    error = text;
  }
  std::fprintf(stderr, "[display] %s\n", text);
}

// Returns a copy made under the lock: a reference would still be in use after the lock is gone,
// while another thread's Report may be rewriting the string.
std::string VulkanDisplay::LastError() const {
  std::lock_guard<std::mutex> lock(error_lock);
  return error;
}

// Answers whether the result was a success, so a caller can report and give up in one step with
// `return Check(r, ...)`.
bool VulkanDisplay::Check(VkResult result, const char* what) {
  if (result == VK_SUCCESS) return true;
  Report(what, result);
  return false;
}

// The order matters: the window comes before the instance because SDL names the extensions it
// needs, and the surface before the device choice because presenting is asked of a device and a
// surface together. A failure leaves what was made for the destructor to release.
bool VulkanDisplay::Create(const char* title_text, int width, int height) {
  // volk's function pointers are null until this succeeds, so no Vulkan call may come before it.
  VkResult r = volkInitialize();
  if (r != VK_SUCCESS) return Check(r, "volkInitialize (is there a Vulkan driver?)");
  if (!OpenWindow(title_text, width, height, SDL_WINDOW_VULKAN)) return false;

  std::vector<const char*> extensions;
  if (!sdl::VulkanInstanceExtensions(window, &extensions)) {
    error = std::string("SDL_Vulkan_GetInstanceExtensions: ") + sdl::GetError();
    return false;
  }
  // Added by hand only if SDL has not already named it, so the extension is not listed twice.
  if (VkExtensionListed(VkInstanceExtensionList(), VK_EXT_SWAPCHAIN_COLOR_SPACE_EXTENSION_NAME)) {
    colorspace_ext = true;
    const bool named = std::any_of(extensions.begin(), extensions.end(), [](const char* name) {
      return std::strcmp(name, VK_EXT_SWAPCHAIN_COLOR_SPACE_EXTENSION_NAME) == 0;
    });
    if (!named) extensions.push_back(VK_EXT_SWAPCHAIN_COLOR_SPACE_EXTENSION_NAME);
  }
  VkDebugExtensions(&extensions);

  r = VkMakeInstance(title_text, extensions, &instance);
  if (r != VK_SUCCESS) return Check(r, "vkCreateInstance");
  // Loads the instance-level entry points that the physical-device queries below are called
  // through.
  volkLoadInstance(instance);
  VkDebugStart(instance);

  if (!sdl::VulkanCreateSurface(window, instance, &surface)) {
    // The destructor destroys a surface that is not null, so a failed creation must not leave a
    // value here.
    surface = VK_NULL_HANDLE;
    error = std::string("SDL_Vulkan_CreateSurface: ") + sdl::GetError();
    return false;
  }

  const std::vector<VkPhysicalDevice> devices = VkPhysicalDeviceList(instance);
  struct Path {
    VkPath path = VkPath::Vulkan13;
    bool states = false;
  };
  // The two vectors run in step with `devices`, so the one index that ChooseDisplayDevice answers
  // picks the device, its family and its path.
  std::vector<DisplayCandidate> candidates(devices.size());
  std::vector<Path> paths(devices.size());
  for (size_t i = 0; i < devices.size(); ++i) {
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(devices[i], &properties);
    DisplayCandidate& c = candidates[i];
    c.name = properties.deviceName;
    c.usable = VkDevicePath(devices[i], &paths[i].path, &paths[i].states, &c.why);
    if (!c.usable) continue;
    const std::vector<VkQueueFamilyProperties> list = VkQueueFamilyList(devices[i]);
    for (u32 f = 0; f < list.size(); ++f) {
      // Looks for a single family that both draws and presents, since the display makes one queue
      // for the two. The first match is taken; a device whose graphics and presenting lie in
      // separate families finds none here.
      if ((list[f].queueFlags & VK_QUEUE_GRAPHICS_BIT) == 0) continue;
      VkBool32 presents = VK_FALSE;
      // A failed query counts as being unable to present, so one bad answer does not keep the
      // other families and devices from being tried.
      if (vkGetPhysicalDeviceSurfaceSupportKHR(devices[i], f, surface, &presents) != VK_SUCCESS) presents = VK_FALSE;
      if (presents) {
        c.present_family = static_cast<int>(f);
        break;
      }
    }
    c.score = VkDeviceScore(properties);
  }
  std::string why;
  const int chosen = ChooseDisplayDevice(candidates, &why);
  if (chosen < 0) {
    error = why;
    return false;
  }
  physical_device = devices[chosen];
  queue_family = static_cast<u32>(candidates[chosen].present_family);
  path = paths[chosen].path;
  states_in_pipelines = paths[chosen].states;

  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(physical_device, &properties);
  char text[320];
  // Unpacks the version word: major from bit 22, minor from bit 12, patch in the low 12 bits, so
  // 0x403000 prints as 1.3.0. The masks keep higher fields out of each number.
  std::snprintf(text, sizeof text, "%s (Vulkan %u.%u.%u, driver %u; drawn with %s)", properties.deviceName,
                properties.apiVersion >> 22 & 0x7F, properties.apiVersion >> 12 & 0x3FF, properties.apiVersion & 0xFFF,
                properties.driverVersion, VkPathName(path, states_in_pipelines));
  summary = text;
  if (!MakeDevice()) return false;
  // The drawable size the swapchain was made for: the window half marks it stale when it changes.
  sdl::GetWindowSizeInPixels(window, &last_pixel_width, &last_pixel_height);
  return true;
}

// Runs at creation and again from ResetDevice, so it works from what outlasts a device: the
// instance, the surface, the physical device, the queue family and the chosen path. A failure
// leaves the objects made so far in the members, for the destroy calls to release.
bool VulkanDisplay::MakeDevice() {
  VkDeviceSetup setup;
  setup.Fill(physical_device, path, states_in_pipelines);
  setup.extensions.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
  dual_source_blend = setup.supported.dualSrcBlend == VK_TRUE;
  storage_extended_formats = setup.supported.shaderStorageImageExtendedFormats == VK_TRUE;
  if (setup.load_store_op_none != nullptr) {
    g_load_op_none = true;
    std::fprintf(stderr, "[display] %s: a pass's unread attachments not loaded\n", setup.load_store_op_none);
  }
  const std::vector<VkExtensionProperties> offered = VkDeviceExtensionList(physical_device);
  low_latency = VkExtensionListed(offered, "VK_NV_low_latency2");
  hdr_metadata_ext = VkExtensionListed(offered, VK_EXT_HDR_METADATA_EXTENSION_NAME);
  // Only the first character counts: a leading 0 turns the extension off, while an unset or empty
  // variable leaves the device's own answer standing.
  if (const char* boost_env = std::getenv("ZO2ZORI_GPU_BOOST"); boost_env != nullptr && boost_env[0] == '0') {
    low_latency = false;
  }
  // Creating a device fails when an extension it lacks is asked for, so both optional ones are
  // added only after they were found in the list.
  if (low_latency) setup.extensions.push_back("VK_NV_low_latency2");
  if (hdr_metadata_ext) setup.extensions.push_back(VK_EXT_HDR_METADATA_EXTENSION_NAME);

  VkResult r = VkMakeDevice(physical_device, queue_family, setup, &device);
  if (r != VK_SUCCESS) return Check(r, "vkCreateDevice");
  VkUseLegacyFunctions(path, states_in_pipelines);
  if (low_latency) {
    set_latency_sleep_mode =
        reinterpret_cast<PFN_vkSetLatencySleepModeNV>(vkGetDeviceProcAddr(device, "vkSetLatencySleepModeNV"));
    // Drops the flag again if the entry point is missing, so that a true low_latency means the
    // pointer can be called. The HDR metadata below follows the same rule.
    low_latency = set_latency_sleep_mode != nullptr;
  }
  if (hdr_metadata_ext) {
    set_hdr_metadata = reinterpret_cast<PFN_vkSetHdrMetadataEXT>(vkGetDeviceProcAddr(device, "vkSetHdrMetadataEXT"));
    hdr_metadata_ext = set_hdr_metadata != nullptr;
  }
  vkGetDeviceQueue(device, queue_family, 0, &queue);

  r = VkMakeCommandPool(device, queue_family, &command_pool);
  if (r != VK_SUCCESS) return Check(r, "vkCreateCommandPool");
  VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  alloc.commandPool = command_pool;
  alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  alloc.commandBufferCount = kFrameSlots;
  r = vkAllocateCommandBuffers(device, &alloc, slot_commands);
  if (r != VK_SUCCESS) {
    std::fill(std::begin(slot_commands), std::end(slot_commands), VK_NULL_HANDLE);
    return Check(r, "vkAllocateCommandBuffers");
  }
  VkSemaphoreCreateInfo semaphore_info{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
  VkFenceCreateInfo signalled{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
  // slot_done starts signalled because it may be waited for before the slot has ever submitted:
  // the first PresentYuv420 waits for the other slots' fences and would otherwise sit out the
  // timeout and count the device as lost. acquire_fence starts unsignalled, as a fence must be
  // when it is handed to Vulkan to signal.
  signalled.flags = VK_FENCE_CREATE_SIGNALED_BIT;
  VkFenceCreateInfo unsignalled{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
  for (int s = 0; s < kFrameSlots; ++s) {
    r = vkCreateSemaphore(device, &semaphore_info, nullptr, &image_ready[s]);
    // Null marks where creation stopped, and DestroyDevice skips it.
    if (r != VK_SUCCESS) {
      image_ready[s] = VK_NULL_HANDLE;
      return Check(r, "vkCreateSemaphore");
    }
    r = vkCreateFence(device, &signalled, nullptr, &slot_done[s]);
    if (r != VK_SUCCESS) {
      slot_done[s] = VK_NULL_HANDLE;
      return Check(r, "vkCreateFence");
    }
    r = vkCreateFence(device, &unsignalled, nullptr, &acquire_fence[s]);
    if (r != VK_SUCCESS) {
      acquire_fence[s] = VK_NULL_HANDLE;
      return Check(r, "vkCreateFence");
    }
  }
  // These four stand for the current slot and start at slot 0. The handles are borrowed from the
  // arrays: DestroyDevice destroys the arrays' objects and merely clears these.
  slot = 0;
  cmd = slot_commands[0];
  wait_semaphore = image_ready[0];
  submit_fence = slot_done[0];
  return CreateSwapchain();
}

u32 VulkanDisplay::FindMemory(u32 type_bits, u32 property_flags) const {
  VkPhysicalDeviceMemoryProperties memory{};
  vkGetPhysicalDeviceMemoryProperties(physical_device, &memory);
  return FindMemoryType(memory, type_bits, property_flags);
}

// Made at the first request and kept. The display owns it, and it runs on the display's own device
// and queue, so the pointer goes stale at a ResetDevice or when the display is destroyed. A failed
// InitShared stores nothing, so the next call tries again.
Gpu* VulkanDisplay::SharedGpu() {
  if (shared_gpu != nullptr) return shared_gpu.get();
  // After a failed reset there is no device to lend.
  if (device == VK_NULL_HANDLE) return nullptr;
  auto gpu = std::make_unique<VulkanGpu>();
  std::string why;
  if (!gpu->InitShared(instance, physical_device, device, queue_family, queue, dual_source_blend, summary, &why)) {
    return nullptr;
  }
  shared_gpu = std::move(gpu);
  return shared_gpu.get();
}

// Releases what was made from the old device, then builds a new one with MakeDevice; the window,
// the instance and the surface stay. A pointer obtained from SharedGpu must not be used afterwards
// but asked for again.
bool VulkanDisplay::ResetDevice() {
  StopPacing();
  std::lock_guard<std::mutex> lock(present_lock);
  // The renderer's holder (the bridge) has let its renderer go already.
  shared_gpu.reset();
  // The observer is copied out before the watch is stopped, so that it can be set again on the new
  // device.
  std::function<void(u64, u64)> observer;
  if (done_watch != nullptr) observer = done_watch->observer;
  StopDoneWatch();
  // A device only taken as lost may still be running the display's work: it is waited for (a dead
  // one is not).
  WaitForDeviceIdle(device);
  DestroyPaced();
  if (paced_pool != VK_NULL_HANDLE) vkDestroyCommandPool(device, paced_pool, nullptr);
  paced_pool = VK_NULL_HANDLE;
  DestroyCpuPicture();
  DestroyKept();
  DestroyVideoYuv();
  // The failed flags are lowered so that each of these features gets a fresh try. With this one
  // left up, PresentYuv420 would go on refusing movie frames on a device that may well manage
  // them.
  video_failed = false;
  DestroyPostImages();
  DestroyHdr();
  hdr_failed = false;
  hdr_active = false;
  // The extension and its function pointer belong to the old device; MakeDevice looks both up
  // again.
  hdr_metadata_ext = false;
  set_hdr_metadata = nullptr;
  DestroyPostShared();
  post_failed = false;
  DestroySmaa();
  smaa_uploaded = false;
  smaa_failed = false;
  smaa_key = {};
  DestroyHostStaging();
  // The swapchain is a child of the device and has to go before it, while the surface stays for
  // the next swapchain.
  DestroySwapchain();
  DestroyDevice();
  device = VK_NULL_HANDLE;
  queue = VK_NULL_HANDLE;
  slot = 0;
  // The old command buffers went with their pool, so a slot left half recorded must not be taken
  // up again.
  slot_open = cmd_open = false;
  {
    // The pacing state is put back to its start under its own lock, as it described pictures that
    // DestroyPaced has released.
    std::lock_guard<std::mutex> pacing(pacing_lock);
    stop_pacing = false;
    queued.clear();
    showing = -1;
    held = -1;
  }

  DeviceMadeAgain();
  if (!MakeDevice()) {
    // Raised so that WaitForFence fails at once and ConvertYuv420OnGpu refuses, since MakeDevice
    // may have stopped halfway with a device that is not fully set up.
    g_device_lost.store(true);
    std::fprintf(stderr, "[display] the device could not be made again: %s\n", LastError().c_str());
    return false;
  }
  if (observer) SetGpuDoneObserver(std::move(observer));
  if (low_latency && swapchain != VK_NULL_HANDLE) ApplyBoost();
  std::fprintf(stderr, "[display] the device made again (%s)\n", summary.c_str());
  return true;
}

// Follows the order of ResetDevice and then lets the surface go before the instance it came from.
// It also runs for a display whose Create failed, hence the tests for null. It takes no
// present_lock, so no other thread may still be using the display.
VulkanDisplay::~VulkanDisplay() {
  StopPacing();
  // The shared Gpu works on this device, so it goes while the device is still alive.
  shared_gpu.reset();
  WaitForDeviceIdle(device);
  StopDoneWatch();
  DestroyPaced();
  if (paced_pool != VK_NULL_HANDLE) vkDestroyCommandPool(device, paced_pool, nullptr);
  if (device != VK_NULL_HANDLE) {
    DestroyCpuPicture();
    DestroyKept();
    DestroyVideoYuv();
  }
  DestroyPostImages();
  DestroyHdr();
  DestroyPostShared();
  DestroySmaa();
  DestroyHostStaging();
  DestroySwapchain();
  DestroyDevice();
  if (surface != VK_NULL_HANDLE) vkDestroySurfaceKHR(instance, surface, nullptr);
  if (instance != VK_NULL_HANDLE) {
    VkDebugStop(instance);
    vkDestroyInstance(instance, nullptr);
  }
}

// The last step of a teardown: the GPU must be idle, and the swapchain, images and pipelines made
// from the device must be gone already. Only the slots' fences and semaphores, the command pool
// and the device itself are released here. A second call returns at once, because the device is
// null by then.
void VulkanDisplay::DestroyDevice() {
  if (device == VK_NULL_HANDLE) return;
  for (int s = 0; s < kFrameSlots; ++s) {
    if (slot_done[s] != VK_NULL_HANDLE) vkDestroyFence(device, slot_done[s], nullptr);
    if (acquire_fence[s] != VK_NULL_HANDLE) vkDestroyFence(device, acquire_fence[s], nullptr);
    if (image_ready[s] != VK_NULL_HANDLE) vkDestroySemaphore(device, image_ready[s], nullptr);
    slot_done[s] = acquire_fence[s] = VK_NULL_HANDLE;
    image_ready[s] = VK_NULL_HANDLE;
    // The command buffers are freed along with their pool below, so their handles only need
    // clearing.
    slot_commands[s] = VK_NULL_HANDLE;
  }
  cmd = VK_NULL_HANDLE;
  wait_semaphore = VK_NULL_HANDLE;
  submit_fence = VK_NULL_HANDLE;
  if (command_pool != VK_NULL_HANDLE) vkDestroyCommandPool(device, command_pool, nullptr);
  command_pool = VK_NULL_HANDLE;
  vkDestroyDevice(device, nullptr);
  device = VK_NULL_HANDLE;
}

// Takes back the note of the last picture first, so that it cannot name an image about to be
// destroyed. Without a device nothing is released but the handles are still cleared, and the size
// of 0 x 0 no longer describes a real picture.
void VulkanDisplay::DestroyCpuPicture() {
  ForgetLastPicture(LastPicture::kCpu);
  if (device != VK_NULL_HANDLE) {
    if (cpu_staging_map != nullptr) vkUnmapMemory(device, cpu_staging_memory);
    if (cpu_staging != VK_NULL_HANDLE) vkDestroyBuffer(device, cpu_staging, nullptr);
    if (cpu_staging_memory != VK_NULL_HANDLE) vkFreeMemory(device, cpu_staging_memory, nullptr);
    if (cpu_picture != VK_NULL_HANDLE) vkDestroyImage(device, cpu_picture, nullptr);
    if (cpu_picture_memory != VK_NULL_HANDLE) vkFreeMemory(device, cpu_picture_memory, nullptr);
  }
  cpu_staging_map = nullptr;
  cpu_staging = VK_NULL_HANDLE;
  cpu_staging_memory = VK_NULL_HANDLE;
  cpu_picture = VK_NULL_HANDLE;
  cpu_picture_memory = VK_NULL_HANDLE;
  cpu_picture_size = {0, 0};
}

// Releases views, then images, then memory, once the GPU has finished with them. The key is zeroed
// along with the handles, so it no longer describes images that are gone. The pipelines that work
// on them are separate, in DestroyPostShared.
void VulkanDisplay::DestroyPostImages() {
  if (device == VK_NULL_HANDLE) return;
  if (post_in_view != VK_NULL_HANDLE) vkDestroyImageView(device, post_in_view, nullptr);
  if (post_out_view != VK_NULL_HANDLE) vkDestroyImageView(device, post_out_view, nullptr);
  if (post_in != VK_NULL_HANDLE) vkDestroyImage(device, post_in, nullptr);
  if (post_out != VK_NULL_HANDLE) vkDestroyImage(device, post_out, nullptr);
  if (post_in_memory != VK_NULL_HANDLE) vkFreeMemory(device, post_in_memory, nullptr);
  if (post_out_memory != VK_NULL_HANDLE) vkFreeMemory(device, post_out_memory, nullptr);
  post_in_view = post_out_view = VK_NULL_HANDLE;
  post_in = post_out = VK_NULL_HANDLE;
  post_in_memory = post_out_memory = VK_NULL_HANDLE;
  std::fill(std::begin(post_key), std::end(post_key), 0u);
}

// Releases the pipelines before the layout, pool and sampler they work with. The handles are
// cleared afterwards, so a repeated call finds nothing to destroy; without a device it returns
// with them unchanged.
void VulkanDisplay::DestroyPostShared() {
  if (device == VK_NULL_HANDLE) return;
  if (fxaa_pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, fxaa_pipeline, nullptr);
  if (downsample_pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, downsample_pipeline, nullptr);
  if (post_layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, post_layout, nullptr);
  if (post_pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, post_pool, nullptr);  // frees post_set
  if (post_set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, post_set_layout, nullptr);
  if (post_sampler != VK_NULL_HANDLE) vkDestroySampler(device, post_sampler, nullptr);
  fxaa_pipeline = downsample_pipeline = VK_NULL_HANDLE;
  post_layout = VK_NULL_HANDLE;
  post_pool = VK_NULL_HANDLE;
  post_set = VK_NULL_HANDLE;
  post_set_layout = VK_NULL_HANDLE;
  post_sampler = VK_NULL_HANDLE;
}

}  // namespace ps2gpu
