// The GPU layer's fault switch: counting stand-ins for five Vulkan entry points while armed.
#include "gpu/device/fault_switch.h"

#include <volk.h>

#include <cstdio>
#include <cstdlib>

namespace ps2gpu {

namespace {

struct Armed {
  std::atomic<bool> on{false};
  GpuFault kind = GpuFault::kImage;
  u64 nth = 0, count = 0;
  std::atomic<u64> calls{0}, failed{0};
  PFN_vkCreateImage create_image = nullptr;
  PFN_vkAllocateMemory allocate_memory = nullptr;
  PFN_vkAllocateDescriptorSets allocate_sets = nullptr;
  PFN_vkCreateDescriptorPool create_pool = nullptr;
  PFN_vkQueueSubmit queue_submit = nullptr;
  PFN_vkAllocateCommandBuffers allocate_buffers = nullptr;
};

Armed g_armed;

// This call of the armed kind fails.
bool Fails() {
  // fetch_add returns the old value, so the first call after arming is number 1, and concurrent
  // calls each get their own number.
  const u64 n = g_armed.calls.fetch_add(1) + 1;
  // The failing window is nth up to, but not including, nth + count. With nth 3 and count 2, calls
  // 3 and 4 fail and call 5 goes through; with count 0 the window has no end.
  if (n < g_armed.nth || (g_armed.count != 0 && n >= g_armed.nth + g_armed.count)) return false;
  g_armed.failed.fetch_add(1);
  return true;
}

VKAPI_ATTR VkResult VKAPI_CALL CreateImage(VkDevice d, const VkImageCreateInfo* i, const VkAllocationCallbacks* a,
                                           VkImage* out) {
  if (Fails()) {
    *out = VK_NULL_HANDLE;
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  }
  return g_armed.create_image(d, i, a, out);
}

VKAPI_ATTR VkResult VKAPI_CALL AllocateMemory(VkDevice d, const VkMemoryAllocateInfo* i, const VkAllocationCallbacks* a,
                                              VkDeviceMemory* out) {
  if (Fails()) {
    *out = VK_NULL_HANDLE;
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  }
  return g_armed.allocate_memory(d, i, a, out);
}

VKAPI_ATTR VkResult VKAPI_CALL AllocateSets(VkDevice d, const VkDescriptorSetAllocateInfo* i, VkDescriptorSet* out) {
  if (Fails()) {
    // One call can ask for several sets, so every handle in the caller's array is nulled, not just
    // the first.
    for (u32 k = 0; k < i->descriptorSetCount; ++k) out[k] = VK_NULL_HANDLE;
    return VK_ERROR_OUT_OF_POOL_MEMORY;
  }
  return g_armed.allocate_sets(d, i, out);
}

VKAPI_ATTR VkResult VKAPI_CALL CreatePool(VkDevice d, const VkDescriptorPoolCreateInfo* i,
                                          const VkAllocationCallbacks* a, VkDescriptorPool* out) {
  if (Fails()) {
    *out = VK_NULL_HANDLE;
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  }
  return g_armed.create_pool(d, i, a, out);
}

VKAPI_ATTR VkResult VKAPI_CALL QueueSubmit(VkQueue q, u32 n, const VkSubmitInfo* s, VkFence f) {
  if (Fails()) return VK_ERROR_OUT_OF_HOST_MEMORY;
  return g_armed.queue_submit(q, n, s, f);
}

VKAPI_ATTR VkResult VKAPI_CALL AllocateBuffers(VkDevice d, const VkCommandBufferAllocateInfo* i, VkCommandBuffer* out) {
  if (Fails()) {
    for (u32 k = 0; k < i->commandBufferCount; ++k) out[k] = VK_NULL_HANDLE;
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  }
  return g_armed.allocate_buffers(d, i, out);
}

}  // namespace

GpuFaultSwitch::GpuFaultSwitch(GpuFault kind, u64 nth, u64 count) {
  if (g_armed.on.exchange(true)) {
    std::fputs("[ps2gpu] a second fault switch armed beside the first\n", stderr);
    std::abort();
  }
  g_armed.kind = kind;
  // Calls count from 1, so an nth of 0 is taken as the next call.
  g_armed.nth = nth == 0 ? 1 : nth;
  g_armed.count = count;
  g_armed.calls = 0;
  g_armed.failed = 0;
  switch (kind) {
    case GpuFault::kImage:
      g_armed.create_image = vkCreateImage;
      vkCreateImage = CreateImage;
      break;
    case GpuFault::kMemory:
      g_armed.allocate_memory = vkAllocateMemory;
      vkAllocateMemory = AllocateMemory;
      break;
    case GpuFault::kDescriptor:
      g_armed.allocate_sets = vkAllocateDescriptorSets;
      // Both descriptor calls share one counter, so a pool creation followed by a set allocation
      // are calls 1 and 2.
      g_armed.create_pool = vkCreateDescriptorPool;
      vkAllocateDescriptorSets = AllocateSets;
      vkCreateDescriptorPool = CreatePool;
      break;
    case GpuFault::kSubmit:
      g_armed.queue_submit = vkQueueSubmit;
      vkQueueSubmit = QueueSubmit;
      break;
    case GpuFault::kCommandBuffer:
      g_armed.allocate_buffers = vkAllocateCommandBuffers;
      vkAllocateCommandBuffers = AllocateBuffers;
      break;
  }
}

GpuFaultSwitch::~GpuFaultSwitch() {
  switch (g_armed.kind) {
    case GpuFault::kImage:
      vkCreateImage = g_armed.create_image;
      break;
    case GpuFault::kMemory:
      vkAllocateMemory = g_armed.allocate_memory;
      break;
    case GpuFault::kDescriptor:
      vkAllocateDescriptorSets = g_armed.allocate_sets;
      vkCreateDescriptorPool = g_armed.create_pool;
      break;
    case GpuFault::kSubmit:
      vkQueueSubmit = g_armed.queue_submit;
      break;
    case GpuFault::kCommandBuffer:
      vkAllocateCommandBuffers = g_armed.allocate_buffers;
      break;
  }
  // Cleared last, so that no new switch can arm and save pointers before the real ones are back.
  g_armed.on = false;
}

u64 GpuFaultSwitch::calls() const { return g_armed.calls.load(); }
u64 GpuFaultSwitch::failed() const { return g_armed.failed.load(); }

}  // namespace ps2gpu
