// The Vulkan GPU device: start-up (stand-alone or on the display's device), the submission ring,
// waits, callbacks, secondary buffers, GPU time and profile marks (see vulkan_gpu.h).
#include "gpu/device/vulkan_gpu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"

namespace ps2gpu {

namespace {

// "%s failed (VkResult %d)" into *why; false.
bool Failed(std::string* why, const char* step, VkResult result) {
  // A null `why` drops the text. The result is false so that a bool start-up step can report and
  // leave in one return statement.
  if (why != nullptr) {
    char text[160];
    std::snprintf(text, sizeof text, "%s failed (VkResult %d)", step, static_cast<int>(result));
    *why = text;
  }
  return false;
}

// Shared by all devices of the process and not reset here, so Flush's limit on printed submit
// failures spans a change of device.
std::atomic<int> g_failed_submits{0};

}  // namespace

// The dead flag is set before the lost one, so a thread that sees the loss marked here also finds
// the device dead and does not wait for its work. If a time-out had already set the lost flag,
// nothing is printed.
void MarkDeviceDead() {
  g_device_dead.store(true);
  if (!g_device_lost.exchange(true)) std::fputs("[ps2gpu] the GPU's device was lost (VK_ERROR_DEVICE_LOST)\n", stderr);
}

void WaitForDeviceIdle(VkDevice device) {
  if (device == VK_NULL_HANDLE) return;
  // Vulkan wants no other thread using the device's queues during vkDeviceWaitIdle, hence the lock
  // that Flush also submits under. The dead flag is read after taking it, so a loss found by the
  // previous holder is seen. Unlike Retire's fence wait, this one has no time-out.
  std::lock_guard<std::mutex> lock(g_queue_lock);
  if (g_device_dead.load()) return;
  if (vkDeviceWaitIdle(device) == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
}

// Finds the record by pointer first and by text second, so equal literals at different addresses
// share one. The first record without a reason is claimed for a new one. The pointer itself is
// stored, so the string must live as long as the records.
void CountWait(const char* reason, double seconds) {
  for (GpuWaits& wait : g_waits) {
    const char* held = wait.reason.load(std::memory_order_relaxed);
    if (held == nullptr) {
      wait.reason.store(reason);
    } else if (held != reason && (reason == nullptr || std::strcmp(held, reason) != 0)) {
      continue;
    }
    // Each load and store pair is not one atomic step: the sums rely on one thread booking at a
    // time, while other threads may read them at any moment.
    wait.count.store(wait.count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    wait.seconds.store(wait.seconds.load(std::memory_order_relaxed) + seconds, std::memory_order_relaxed);
    return;
  }
}

// With type_bits 0b0110, type 0 is refused by the mask; if type 1 lacks a wanted flag and type 2
// has them all, the answer is 2. The bound of 32 keeps the shift within the width of the mask.
// Callers must check for 0xFFFFFFFF before using the result as an index.
u32 FindMemoryType(const VkPhysicalDeviceMemoryProperties& memory, u32 type_bits, u32 property_flags) {
  for (u32 i = 0; i < memory.memoryTypeCount && i < 32; ++i) {
    if ((type_bits & (1u << i)) != 0 && (memory.memoryTypes[i].propertyFlags & property_flags) == property_flags) {
      return i;
    }
  }
  return 0xFFFFFFFFu;
}

VkResult MakeColourImage(VkDevice device, VkPhysicalDevice physical, VkFormat format, VkImageUsageFlags usage,
                         u32 width, u32 height, VkImage* image, VkDeviceMemory* memory, VkImageView* view,
                         ImageStep* failed) {
  VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
  info.imageType = VK_IMAGE_TYPE_2D;
  info.format = format;
  info.extent = {width, height, 1};
  info.mipLevels = 1;
  info.arrayLayers = 1;
  info.samples = VK_SAMPLE_COUNT_1_BIT;
  info.tiling = VK_IMAGE_TILING_OPTIMAL;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  // The image starts without defined contents, so the caller has to move it to another layout
  // before its first use.
  info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  *failed = ImageStep::Image;
  VkResult r = vkCreateImage(device, &info, nullptr, image);
  if (r != VK_SUCCESS) {
    *image = VK_NULL_HANDLE;
    return r;
  }
  VkMemoryRequirements requirements{};
  vkGetImageMemoryRequirements(device, *image, &requirements);
  VkPhysicalDeviceMemoryProperties types{};
  vkGetPhysicalDeviceMemoryProperties(physical, &types);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = requirements.size;
  alloc.memoryTypeIndex = FindMemoryType(types, requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
  // No device-local type: the allocation fails without handing the driver an invalid index.
  *failed = ImageStep::Memory;
  r = alloc.memoryTypeIndex == UINT32_MAX ? VK_ERROR_OUT_OF_DEVICE_MEMORY
                                          : vkAllocateMemory(device, &alloc, nullptr, memory);
  if (r != VK_SUCCESS) {
    *memory = VK_NULL_HANDLE;
    return r;
  }
  // A failed bind is reported under ImageStep::Memory, since *failed is not changed before it.
  // After a success *failed merely holds the last step tried, so it means something only beside an
  // error result.
  r = vkBindImageMemory(device, *image, *memory, 0);
  if (r != VK_SUCCESS || view == nullptr) return r;
  VkImageViewCreateInfo view_info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
  view_info.image = *image;
  view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  view_info.format = format;
  view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  *failed = ImageStep::View;
  r = vkCreateImageView(device, &view_info, nullptr, view);
  if (r != VK_SUCCESS) *view = VK_NULL_HANDLE;
  return r;
}

std::unique_ptr<Gpu> CreateGpu(std::string* why) {
  auto gpu = std::make_unique<VulkanGpu>();
  // A failed start needs no clean-up here: the destructor tests each handle and releases just what
  // Init had made by then.
  if (!gpu->Init(why)) return nullptr;
  return gpu;
}

bool VulkanGpu::Init(std::string* why) {
  VkResult r = volkInitialize();
  if (r != VK_SUCCESS) return Failed(why, "volkInitialize (is there a Vulkan driver?)", r);

  std::vector<const char*> extensions;
  VkDebugExtensions(&extensions);
  r = VkMakeInstance("ps2gpu", extensions, &instance);
  if (r != VK_SUCCESS) return Failed(why, "vkCreateInstance", r);
  // Instance-level entry points are null in volk until this call, so it must come before the
  // devices are listed or queried.
  volkLoadInstance(instance);
  VkDebugStart(instance);

  const std::vector<VkPhysicalDevice> devices = VkPhysicalDeviceList(instance);
  // What the path check learns about one device. `devices`, `candidates` and `choices` share one
  // index, so the number VkPickDevice returns selects from all three; do not filter or sort one of
  // them alone.
  struct Choice {
    VkPath path = VkPath::Vulkan13;
    bool states = false;
    std::string summary;
  };
  std::vector<VkCandidate> candidates(devices.size());
  std::vector<Choice> choices(devices.size());
  for (size_t i = 0; i < devices.size(); ++i) {
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(devices[i], &properties);
    VkCandidate& c = candidates[i];
    c.name = properties.deviceName;
    c.usable = VkDevicePath(devices[i], &choices[i].path, &choices[i].states, &c.why);
    // A refused device stays in the list with its reason in c.why, which keeps the indices aligned
    // and lets VkPickDevice see it.
    if (!c.usable) continue;
    const std::vector<VkQueueFamilyProperties> family_list = VkQueueFamilyList(devices[i]);
    for (u32 f = 0; f < family_list.size(); ++f) {
      if (family_list[f].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
        c.graphics_family = static_cast<int>(f);
        break;
      }
    }
    c.score = VkDeviceScore(properties);
    choices[i].summary = c.name + " (" + VkPathName(choices[i].path, choices[i].states) + ")";
  }
  // `why` goes straight to VkPickDevice, so a negative answer returns without composing a message
  // here.
  const int picked = VkPickDevice(candidates, why);
  if (picked < 0) return false;
  physical_device = devices[picked];
  queue_family = static_cast<u32>(candidates[picked].graphics_family);
  const VkPath path = choices[picked].path;
  const bool states = choices[picked].states;
  summary = choices[picked].summary;

  VkDeviceSetup setup;
  setup.Fill(physical_device, path, states);
  dual_source_blend = setup.supported.dualSrcBlend;
  logic_op = setup.supported.logicOp;
  bc_textures = setup.supported.textureCompressionBC;
  cull_distance = setup.supported.shaderCullDistance;
  clip_distance = setup.supported.shaderClipDistance;
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(physical_device, &properties);
  // Without anisotropic filtering the field keeps its initial 1.0.
  if (setup.supported.samplerAnisotropy) max_anisotropy = properties.limits.maxSamplerAnisotropy;

  r = VkMakeDevice(physical_device, queue_family, setup, &device);
  if (r != VK_SUCCESS) return Failed(why, "vkCreateDevice", r);
  g_load_op_none = setup.load_store_op_none != nullptr;
  VkUseLegacyFunctions(path, states);
  vkGetDeviceQueue(device, queue_family, 0, &queue);
  vkGetPhysicalDeviceMemoryProperties(physical_device, &memory_properties);

  r = VkMakeCommandPool(device, queue_family, &command_pool);
  if (r != VK_SUCCESS) return Failed(why, "vkCreateCommandPool", r);
  const char* failed = nullptr;
  // MakeRing passes back only the name of the call that failed, so the result code in this message
  // is a fixed one, not the driver's answer.
  if (!MakeRing(&failed)) return Failed(why, failed, VK_ERROR_OUT_OF_DEVICE_MEMORY);
  // Has no result to check: without timestamps the device still works, only GPU time and profile
  // marks are missing.
  MakeTimestamps();
  return true;
}

bool VulkanGpu::InitShared(VkInstance shared_instance, VkPhysicalDevice physical, VkDevice shared_device,
                           u32 family, VkQueue shared_queue, bool dual_source, const std::string& text,
                           std::string* why) {
  // Set before anything can fail, so that the destructor leaves the borrowed device and instance
  // alone even after a half-finished start. The command pool, fences and query pools made below
  // still belong to this object.
  owns_device = false;
  instance = shared_instance;
  physical_device = physical;
  device = shared_device;
  queue_family = family;
  queue = shared_queue;
  dual_source_blend = dual_source;
  ReadFeatures();
  vkGetPhysicalDeviceMemoryProperties(physical_device, &memory_properties);
  summary = text;
  if (VkMakeCommandPool(device, queue_family, &command_pool) != VK_SUCCESS) {
    if (why != nullptr) *why = "vkCreateCommandPool failed";
    return false;
  }
  const char* failed = nullptr;
  if (!MakeRing(&failed)) {
    if (why != nullptr) *why = "no command buffer or fence";
    return false;
  }
  MakeTimestamps();
  return true;
}

// Fills for a borrowed device what Init takes from its VkDeviceSetup. Dual-source blending is left
// out because InitShared is handed it by its caller.
void VulkanGpu::ReadFeatures() {
  VkPhysicalDeviceFeatures features{};
  vkGetPhysicalDeviceFeatures(physical_device, &features);
  logic_op = features.logicOp;
  bc_textures = features.textureCompressionBC;
  cull_distance = features.shaderCullDistance;
  clip_distance = features.shaderClipDistance;
  if (features.samplerAnisotropy) {
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(physical_device, &properties);
    max_anisotropy = properties.limits.maxSamplerAnisotropy;
  }
}

bool VulkanGpu::MakeRing(const char** failed) {
  VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  alloc.commandPool = command_pool;
  alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  alloc.commandBufferCount = 3;
  if (vkAllocateCommandBuffers(device, &alloc, ring) != VK_SUCCESS) {
    // Nulled so that BeginRecording's check for a missing buffer holds.
    ring[0] = ring[1] = ring[2] = VK_NULL_HANDLE;
    *failed = "vkAllocateCommandBuffers";
    return false;
  }
  cmd = ring[0];
  alloc.commandBufferCount = 1;
  // A missing spare is not a start-up failure. It matters only once the device counts as lost,
  // when BeginRecording then returns false and Record skips its recorder.
  if (vkAllocateCommandBuffers(device, &alloc, &spare) != VK_SUCCESS) spare = VK_NULL_HANDLE;
  // The fences start unsignalled. That cannot stall the first round, because Retire waits only for
  // slots that Flush has marked in flight.
  VkFenceCreateInfo fence_info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
  for (VkFence& fence : fences) {
    if (vkCreateFence(device, &fence_info, nullptr, &fence) != VK_SUCCESS) {
      fence = VK_NULL_HANDLE;
      *failed = "vkCreateFence";
      return false;
    }
  }
  return true;
}

void VulkanGpu::MakeTimestamps() {
  const std::vector<VkQueueFamilyProperties> list = VkQueueFamilyList(physical_device);
  const u32 families = static_cast<u32>(list.size());
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(physical_device, &properties);
  // Zero valid bits means this queue family cannot write timestamps. The negated comparison
  // refuses a NaN period as well as zero.
  if (queue_family >= families || list[queue_family].timestampValidBits == 0 ||
      !(properties.limits.timestampPeriod > 0)) {
    return;
  }
  VkQueryPoolCreateInfo info{VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
  info.queryType = VK_QUERY_TYPE_TIMESTAMP;
  // Two queries for each of the three slots: slot s writes 2s when recording begins and 2s + 1
  // when it ends, so slot 2 owns queries 4 and 5.
  info.queryCount = 6;
  if (vkCreateQueryPool(device, &info, nullptr, &timestamps) != VK_SUCCESS) {
    timestamps = VK_NULL_HANDLE;
    return;
  }
  timestamp_period = properties.limits.timestampPeriod;
  // Only the variable's presence counts; its value is not looked at. Profiling also needs the
  // timestamp pool made above, since a failure there returns earlier.
  if (std::getenv("ZO2ZORI_GPU_PROFILE") == nullptr) return;
  info.queryCount = 3 * kProfileMarks;
  if (vkCreateQueryPool(device, &info, nullptr, &profile_pool) != VK_SUCCESS) profile_pool = VK_NULL_HANDLE;
}

VulkanGpu::~VulkanGpu() {
  if (device != VK_NULL_HANDLE) {
    // Nothing below may be destroyed while the GPU still uses it. Callbacks still held are not run
    // here, so an owner that needs them calls Drain first.
    WaitForDeviceIdle(device);
    for (VkFence fence : fences) {
      if (fence != VK_NULL_HANDLE) vkDestroyFence(device, fence, nullptr);
    }
    if (timestamps != VK_NULL_HANDLE) vkDestroyQueryPool(device, timestamps, nullptr);
    if (profile_pool != VK_NULL_HANDLE) vkDestroyQueryPool(device, profile_pool, nullptr);
    // Destroying the pool also frees the ring, the spare and all secondary buffers allocated from
    // it, so none of them is freed singly.
    if (command_pool != VK_NULL_HANDLE) vkDestroyCommandPool(device, command_pool, nullptr);
    if (owns_device) vkDestroyDevice(device, nullptr);
  }
  if (owns_device && instance != VK_NULL_HANDLE) {
    VkDebugStop(instance);
    vkDestroyInstance(instance, nullptr);
  }
}

bool VulkanGpu::BeginRecording() {
  if (recording) return true;
  on_spare = g_device_lost.load();
  // A slot whose wait timed out stays in flight; its buffer is not reused before it finishes.
  if (!on_spare && in_flight[slot]) Retire(slot, "a full ring");
  // Read again because the Retire above may itself have timed out and marked the device lost. The
  // slot's buffer is then still in flight, and recording has to go to the spare.
  on_spare = g_device_lost.load();
  cmd = on_spare ? spare : ring[slot];
  if (cmd == VK_NULL_HANDLE) return false;
  // Resetting a single buffer is allowed only if the pool was created with the
  // reset-command-buffer flag, so VkMakeCommandPool has to set it.
  vkResetCommandBuffer(cmd, 0);
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(cmd, &begin);
  recording = true;
  ++begun;
  // The slot has retired, so its secondary buffers can be handed out again from the first. Index 3
  // belongs to the spare buffer.
  secondaries_used[on_spare ? 3 : slot] = 0;
  if (!on_spare && timestamps != VK_NULL_HANDLE) {
    // Queries must be reset before they are written again, and outside a render pass, which the
    // start of the buffer guarantees.
    vkCmdResetQueryPool(cmd, timestamps, 2 * slot, 2);
    vkCmdWriteTimestamp(cmd, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, timestamps, 2 * slot);
  }
  if (!on_spare && profile_pool != VK_NULL_HANDLE) {
    vkCmdResetQueryPool(cmd, profile_pool, slot * kProfileMarks, kProfileMarks);
    mark_kinds[slot].clear();
    mark_keys[slot].clear();
    // The opening mark is only a starting point: Retire books intervals from the second mark on,
    // so without it the first category's time would be lost.
    Mark(cmd, 0);
  }
  return true;
}

// The number of marks so far picks the query: the sixth mark of slot 2 goes to 2 * 8192 + 5 =
// 16389. Kind and label are kept in the same order as the queries, which is how Retire matches
// them up. Work on the spare buffer is not submitted, so it gets no marks.
void VulkanGpu::Mark(VkCommandBuffer cb, int kind, u32 label) {
  if (profile_pool == VK_NULL_HANDLE || on_spare || mark_kinds[slot].size() >= kProfileMarks) return;
  vkCmdWriteTimestamp(cb, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, profile_pool,
                      slot * kProfileMarks + static_cast<u32>(mark_kinds[slot].size()));
  mark_kinds[slot].push_back(static_cast<u32>(kind));
  mark_keys[slot].push_back(label);
}

// Call it while `cmd` is recording, as BeginRecording has then settled which slot's pool applies
// and reset its count. The pool grows by one buffer when all are in use and keeps them for later
// rounds. The buffer comes back begun, and the caller has to end it before executing it.
VkCommandBuffer VulkanGpu::BeginSecondary(VkFormat colour, VkFormat depth, VkRenderPass pass) {
  const int v = on_spare ? 3 : slot;
  if (secondaries_used[v] == secondaries[v].size()) {
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = command_pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
    alloc.commandBufferCount = 1;
    VkCommandBuffer buffer = VK_NULL_HANDLE;
    if (vkAllocateCommandBuffers(device, &alloc, &buffer) != VK_SUCCESS) return VK_NULL_HANDLE;
    secondaries[v].push_back(buffer);
  }
  VkCommandBuffer buffer = secondaries[v][secondaries_used[v]++];
  vkResetCommandBuffer(buffer, 0);
  VkCommandBufferInheritanceRenderingInfo rendering{VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_RENDERING_INFO};
  VkCommandBufferInheritanceInfo inheritance{VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO};
  if (pass != VK_NULL_HANDLE) {
    inheritance.renderPass = pass;
    inheritance.subpass = 0;
  } else {
    // No render pass means dynamic rendering, where the formats must match those of the rendering
    // it runs in. `depth` serves as the stencil format too, so it has to be a combined format or
    // undefined.
    rendering.colorAttachmentCount = 1;
    rendering.pColorAttachmentFormats = &colour;
    rendering.depthAttachmentFormat = depth;
    rendering.stencilAttachmentFormat = depth;
    rendering.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    inheritance.pNext = &rendering;
  }
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT | VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT;
  begin.pInheritanceInfo = &inheritance;
  vkBeginCommandBuffer(buffer, &begin);
  return buffer;
}

// The list is emptied before the first call, so a callback may append to it without upsetting the
// loop; what it adds waits for the next run.
void VulkanGpu::RunAll(std::vector<std::function<void()>>& callbacks) {
  std::vector<std::function<void()>> taken;
  taken.swap(callbacks);
  for (std::function<void()>& callback : taken) callback();
}

int VulkanGpu::NewestInFlight() const {
  // `slot` is the next one to record into, so the one before it was submitted last. With slot 1
  // the search goes 0, 2, 1, from newest to oldest.
  for (int back = 2; back >= 0; --back) {
    const int s = (slot + back) % 3;
    if (in_flight[s]) return s;
  }
  return -1;
}

void VulkanGpu::RunOrDefer(std::vector<std::function<void()>>& callbacks) {
  const int newest = g_device_dead.load() ? -1 : NewestInFlight();
  if (newest < 0) {
    RunAll(callbacks);
    return;
  }
  // Work in flight may still read what these guard: they run when its newest slot retires.
  std::vector<std::function<void()>>& later = slot_callbacks[newest];
  for (std::function<void()>& callback : callbacks) later.push_back(std::move(callback));
  callbacks.clear();
}

// True means that the work was submitted and the next slot's wait succeeded, or that nothing was
// being recorded. It does not mean this work has finished; Submit waits for that.
bool VulkanGpu::Flush() {
  if (!recording) return true;
  // Runs while `cmd` is still recording, so the hook can add its last commands.
  if (hook) hook(cmd);
  Mark(cmd, 0);
  recording = false;
  // The recorded commands are dropped here, also when the loss came in the middle of recording
  // into a ring buffer. `slot` does not advance, as nothing was submitted from it.
  if (on_spare || g_device_lost.load()) {
    vkEndCommandBuffer(cmd);
    on_spare = false;
    // Taken as lost, the GPU may still run what is in flight, which the callbacks guard too: it
    // is waited for (bounded) first. A dead device runs nothing, so they run at once.
    if (!g_device_dead.load()) {
      Retire((slot + 1) % 3, "a full ring");
      Retire((slot + 2) % 3, "a full ring");
    }
    // `slot` itself was not waited for above. If it is still in flight after an earlier time-out,
    // RunOrDefer finds it and leaves the callbacks with it.
    RunOrDefer(pending_callbacks);
    return false;
  }
  if (timestamps != VK_NULL_HANDLE) {
    vkCmdWriteTimestamp(cmd, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, timestamps, 2 * slot + 1);
    timestamped[slot] = true;
  }
  vkEndCommandBuffer(cmd);
  vkResetFences(device, 1, &fences[slot]);
  VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &cmd;
  VkResult r;
  {
    // A queue may be used by one thread at a time, and waits for device idle take the same lock.
    std::lock_guard<std::mutex> lock(g_queue_lock);
    r = vkQueueSubmit(queue, 1, &submit, fences[slot]);
  }
  const bool ok = r == VK_SUCCESS;
  if (!ok) {
    if (r == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
    // fetch_add gives the old count, so 0, 1 and 2 print and later failures stay silent.
    if (g_failed_submits.fetch_add(1) < 3) {
      std::fprintf(stderr, "[ps2gpu] vkQueueSubmit failed: %d (the device lost?)\n", static_cast<int>(r));
    }
  }
  Count(g_submits);
  // From here the callbacks belong to this submission and run when its slot retires.
  pending_callbacks.swap(slot_callbacks[slot]);
  if (!ok) {
    timestamped[slot] = false;
    // The fence was reset but will not be signalled, so this slot cannot carry callbacks. It is
    // not marked in flight yet, so RunOrDefer can only pass them to an older slot or run them now.
    std::vector<std::function<void()>> failed;
    failed.swap(slot_callbacks[slot]);
    RunOrDefer(failed);
  }
  in_flight[slot] = ok;
  slot = (slot + 1) % 3;
  cmd = ring[slot];
  // After filling slots 0, 1 and 2 the ring is back at 0 and waits for the oldest submission, so
  // the CPU stays at most two submissions ahead unless a wait times out.
  const bool retired = Retire(slot, "a full ring");
  return ok && retired;
}

// A slot that is not in flight answers true at once and books no wait. Otherwise true needs a
// signalled fence on a device that did not already count as lost. Timings are read only in that
// case, while callbacks run after a failed wait too, except a time-out.
bool VulkanGpu::Retire(int s, const char* reason) {
  if (!in_flight[s]) return true;
  const u64 t0 = SteadyNs();
  const bool was_lost = g_device_lost.load();
  // Read once, so the wait and the seconds printed below agree even if the setting changes
  // meanwhile.
  const u64 timeout = g_fence_timeout_ns.load();
  // A device only taken as lost may still run the slot, so its fence is still waited for (the
  // wait counts as failed all the same); a dead one runs nothing.
  const VkResult r = g_device_dead.load() ? VK_ERROR_DEVICE_LOST
                                          : vkWaitForFences(device, 1, &fences[s], VK_TRUE, timeout);
  if (r == VK_TIMEOUT) {
    if (!g_device_lost.exchange(true)) {
      std::fprintf(stderr, "[ps2gpu] the GPU answered nothing for %d s (%s): its device counted as lost\n",
                   static_cast<int>(timeout / 1'000'000'000ull), reason);
    }
  } else if (r == VK_ERROR_DEVICE_LOST && !g_device_dead.load()) {
    MarkDeviceDead();
  }
  const u64 t1 = SteadyNs();
  const double seconds = static_cast<double>(t1 - t0) / 1e9;
  g_wait_seconds.store(g_wait_seconds.load(std::memory_order_relaxed) + seconds, std::memory_order_relaxed);
  // The observer hears only of waits above 0.1 ms: one of 0.04 ms is still added to the totals but
  // not reported.
  if (GpuWaitObserver observer = g_wait_observer.load(); observer != nullptr && seconds > 0.0001) {
    observer(reason, t0, t1);
  }
  CountWait(reason, seconds);
  // Unsignalled: the slot stays in flight with its callbacks until a later wait sees it finish
  // (or Drain waits for the whole device).
  if (r == VK_TIMEOUT) return false;
  in_flight[s] = false;
  const bool ok = r == VK_SUCCESS && !was_lost;
  if (!ok) {
    timestamped[s] = false;
  } else if (timestamped[s]) {
    u64 stamps[2] = {};
    // No wait flag is needed, since the signalled fence means both stamps are written. A second
    // stamp that is not larger, as after a counter wrap, is skipped. At a period of 40 ns,
    // 1,000,000 ticks add 40 ms.
    if (vkGetQueryPoolResults(device, timestamps, 2 * s, 2, sizeof stamps, stamps, sizeof(u64),
                              VK_QUERY_RESULT_64_BIT) == VK_SUCCESS &&
        stamps[1] > stamps[0]) {
      g_gpu_ns.fetch_add(static_cast<u64>(static_cast<double>(stamps[1] - stamps[0]) * timestamp_period));
    }
    timestamped[s] = false;
  }
  if (ok && profile_pool != VK_NULL_HANDLE && mark_kinds[s].size() >= 2) {
    const size_t n = mark_kinds[s].size();
    std::vector<u64> t(n);
    if (vkGetQueryPoolResults(device, profile_pool, s * kProfileMarks, static_cast<u32>(n), n * sizeof(u64), t.data(),
                              sizeof(u64), VK_QUERY_RESULT_64_BIT) == VK_SUCCESS) {
      // Each interval is booked to the mark that ends it. At a period of 1 ns, stamps 100, 400,
      // 900 with kinds 0, 1, 2 add 300 ns to kind 1 and 500 ns to kind 2.
      for (size_t j = 1; j < n; ++j) {
        if (t[j] <= t[j - 1]) continue;
        const u64 ns = static_cast<u64>(static_cast<double>(t[j] - t[j - 1]) * timestamp_period);
        const u32 kind = mark_kinds[s][j];
        if (kind >= kProfileKinds) continue;
        g_profile_ns[kind].fetch_add(ns);
        if (kind == 1) {
          std::lock_guard<std::mutex> lock(g_draw_ns_lock);
          g_draw_ns[mark_keys[s][j]] += ns;
        }
      }
    }
  }
  mark_kinds[s].clear();
  mark_keys[s].clear();
  // Last on purpose: the slot is already free and its marks are read and cleared, so a callback
  // sees the slot as finished.
  RunAll(slot_callbacks[s]);
  return ok;
}

bool VulkanGpu::Submit(const char* reason) {
  // Flush has moved on, so slot + 1 is now the older submission and slot + 2 the one just made.
  // Each result is kept in a variable first, because chaining the calls with && would skip the
  // remaining waits after a failure.
  const bool flushed = Flush();
  const bool older = Retire((slot + 1) % 3, reason);
  const bool newer = Retire((slot + 2) % 3, reason);
  const bool current = Retire(slot, reason);
  // Callbacks added while nothing was being recorded were not given a slot by Flush, so they are
  // settled here.
  RunOrDefer(pending_callbacks);
  return flushed && older && newer && current;
}

// Starts at `slot`, the oldest, so callbacks run in submission order, with those not yet tied to a
// submission last. Timestamps and marks of the drained slots are discarded unread.
void VulkanGpu::Drain() {
  WaitForDeviceIdle(device);
  for (int back = 0; back < 3; ++back) {
    const int s = (slot + back) % 3;
    in_flight[s] = false;
    timestamped[s] = false;
    mark_kinds[s].clear();
    mark_keys[s].clear();
    RunAll(slot_callbacks[s]);
  }
  RunAll(pending_callbacks);
}

}  // namespace ps2gpu
