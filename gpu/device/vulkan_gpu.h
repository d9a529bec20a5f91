// The Vulkan GPU device: instance, device and graphics queue (its own, or borrowed from the
// Vulkan display), and the renderer's submission engine: a ring of three primary command buffers
// with one fence each, recording on demand, submissions timed by GPU timestamps, waits with a
// time-out that turns a hung GPU into a lost device, callbacks run once the GPU has finished the
// work they guard, pooled secondary command buffers and optional per-category GPU profiling.
//
// One thread at a time records and submits on a VulkanGpu (the renderer's thread); the wait
// observer and every callback run on it, inside Flush, Retire or Submit.
//
// A device lost has two kinds here. Taken as lost (LoseDevice, or a fence that stayed unsignalled
// past the time-out): the driver may still be running the work, so every teardown still waits for
// it and callbacks still wait (bounded) for their fence. Dead (the driver returned
// VK_ERROR_DEVICE_LOST): nothing runs any more and nothing is waited for.
#pragma once

#include <volk.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "gpu/device/gpu.h"
#include "zo2zori/types.h"

namespace ps2gpu {

// How long a fence may stay unsignalled before its device counts as lost: 15 s, which tests
// shorten through g_fence_timeout_ns.
inline constexpr u64 kFenceTimeoutNs = 15'000'000'000ull;
extern std::atomic<u64> g_fence_timeout_ns;
// The driver reported VK_ERROR_DEVICE_LOST (g_device_lost is then set too); cleared with it by
// DeviceMadeAgain.
extern std::atomic<bool> g_device_dead;

// Marks the device dead (and lost); the first to mark it lost prints
// "[ps2gpu] the GPU's device was lost (VK_ERROR_DEVICE_LOST)".
void MarkDeviceDead();
// Waits, under g_queue_lock, until the device is idle, unless it is dead; a VK_ERROR_DEVICE_LOST
// from the wait marks it dead. Every teardown of objects the GPU may use goes through here.
void WaitForDeviceIdle(VkDevice device);

// Books one wait in the sixteen wait records (by reason; a seventeenth reason is not itemised).
void CountWait(const char* reason, double seconds);
// The index of the first memory type in type_bits whose flags hold all of property_flags, else
// 0xFFFFFFFF.
u32 FindMemoryType(const VkPhysicalDeviceMemoryProperties& memory, u32 type_bits, u32 property_flags);

// A 2D colour image (one level, layer and sample, optimal tiling, exclusive, UNDEFINED) in the
// first device-local memory type it allows, bound at 0, with a view of the whole image when `view`
// is given. A failure answers its result with the step through *failed; what was made before it
// stays in the handles for the caller to release.
enum class ImageStep { Image, Memory, View };
VkResult MakeColourImage(VkDevice device, VkPhysicalDevice physical, VkFormat format, VkImageUsageFlags usage,
                         u32 width, u32 height, VkImage* image, VkDeviceMemory* memory, VkImageView* view,
                         ImageStep* failed);

// The number of per-slot profile marks (more are dropped) and timestamp slots.
inline constexpr u32 kProfileMarks = 8192;

class VulkanGpu final : public Gpu {
 public:
  VulkanGpu() = default;
  ~VulkanGpu() override;
  VulkanGpu(const VulkanGpu&) = delete;
  VulkanGpu& operator=(const VulkanGpu&) = delete;

  std::string Describe() const override { return summary; }

  // Stand-alone start: instance, the best device, its queue, the ring; false with *why.
  bool Init(std::string* why);
  // Adopts a device the display made (it has chosen the path already).
  bool InitShared(VkInstance instance, VkPhysicalDevice physical, VkDevice device, u32 queue_family, VkQueue queue,
                  bool dual_source_blend, const std::string& summary, std::string* why);

  u32 FindMemory(u32 type_bits, u32 property_flags) const {
    return FindMemoryType(memory_properties, type_bits, property_flags);
  }

  // Makes sure `cmd` is recording (step one of Record, without the hook): false when the device
  // counts as lost and there is no spare buffer to record into.
  bool BeginRecording();
  // Hands `cmd` to the recorder, begun when needed, after running the hook. Nothing is called when
  // there is no buffer to record into.
  template <typename F>
  void Record(F&& recorder) {
    if (!BeginRecording()) return;
    if (hook) hook(cmd);
    recorder(cmd);
  }
  // One profile timestamp of the kind (0 to 11), booked to that kind from the previous mark; a
  // draw mark (kind 1) carries its draw label.
  void Mark(VkCommandBuffer cb, int kind, u32 label = 0);
  // A begun secondary buffer that continues the pass (or dynamic rendering with one colour
  // attachment of `colour` and depth/stencil `depth`); null when none could be allocated.
  VkCommandBuffer BeginSecondary(VkFormat colour, VkFormat depth, VkRenderPass pass);
  // Ends and submits `cmd`, moves to the next slot and waits for it ("a full ring").
  bool Flush();
  // Flushes and waits until the GPU has finished everything.
  bool Submit(const char* reason);
  // Waits for one slot and runs its callbacks. A slot whose fence stays unsignalled past the
  // time-out stays in flight with its callbacks (the device then counts as lost).
  bool Retire(int s, const char* reason);
  // Waits until the device is idle (unless it is dead) and runs every callback still held: what
  // a teardown does before it destroys what the callbacks guard.
  void Drain();

  // ---- fields (the renderer reads and appends to them directly) ----
  std::function<void(VkCommandBuffer)> hook;
  VkInstance instance = VK_NULL_HANDLE;
  VkPhysicalDevice physical_device = VK_NULL_HANDLE;
  VkDevice device = VK_NULL_HANDLE;
  u32 queue_family = 0;
  VkQueue queue = VK_NULL_HANDLE;
  VkCommandPool command_pool = VK_NULL_HANDLE;
  VkCommandBuffer cmd = VK_NULL_HANDLE;
  VkCommandBuffer ring[3] = {};
  VkFence fences[3] = {};
  bool dual_source_blend = false;
  bool logic_op = false;
  bool bc_textures = false;
  bool cull_distance = false;
  bool clip_distance = false;
  float max_anisotropy = 1.0f;
  bool owns_device = true;
  std::string summary;
  bool recording = false;
  u64 begun = 0;  // command buffers begun so far (what was bound in the last one is gone)
  std::vector<VkCommandBuffer> secondaries[4];
  u64 secondaries_used[4] = {};
  VkCommandBuffer spare = VK_NULL_HANDLE;
  bool on_spare = false;
  VkQueryPool timestamps = VK_NULL_HANDLE;
  double timestamp_period = 0;
  bool timestamped[3] = {};
  VkQueryPool profile_pool = VK_NULL_HANDLE;
  std::vector<u32> mark_kinds[3];
  std::vector<u32> mark_keys[3];
  std::vector<std::function<void()>> pending_callbacks;
  int slot = 0;
  bool in_flight[3] = {};
  std::vector<std::function<void()>> slot_callbacks[3];
  // The device's memory types and heaps (read once at start).
  VkPhysicalDeviceMemoryProperties memory_properties{};

 private:
  // The ring, the spare buffer and the fences on `command_pool`'s family; false with the name of
  // the call that failed in *failed.
  bool MakeRing(const char** failed);
  void ReadFeatures();
  void MakeTimestamps();
  static void RunAll(std::vector<std::function<void()>>& callbacks);
  // The most recently submitted slot still in flight, or -1.
  int NewestInFlight() const;
  // Runs the callbacks, or, while work is in flight on a device that is not dead, hands them to
  // its newest slot.
  void RunOrDefer(std::vector<std::function<void()>>& callbacks);
};

}  // namespace ps2gpu
