// The GPU layer's process-wide shared state and settings: the queue lock, the device-lost flags,
// the fence time-out, the wait observer, the renderer threads' start function, the mesh
// enhancements, the MSAA sample count, the edge-reach switch and the steady clock (see gpu.h).
#include "gpu/device/gpu.h"

#include <chrono>

#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

std::mutex g_queue_lock;
std::atomic<bool> g_device_lost{false};
std::atomic<bool> g_device_dead{false};
std::atomic<u64> g_fence_timeout_ns{kFenceTimeoutNs};
std::atomic<GpuWaitObserver> g_wait_observer{nullptr};
std::atomic<void (*)()> g_renderer_thread_start{nullptr};

namespace {

std::atomic<u32> g_mesh_enhancements{0};
std::atomic<u32> g_msaa{1};
std::atomic<bool> g_edge_reach{true};

}  // namespace

void SetGpuWaitObserver(GpuWaitObserver observer) { g_wait_observer.store(observer); }
void SetRendererThreadStart(void (*start)()) { g_renderer_thread_start.store(start); }
void SetMeshEnhancements(u32 bits) { g_mesh_enhancements.store(bits); }
u32 MeshEnhancements() { return g_mesh_enhancements.load(); }
void SetGpuMsaa(u32 samples) { g_msaa.store(samples == 0 ? 1 : samples); }
u32 GpuMsaa() { return g_msaa.load(); }
void SetGpuEdgeReach(bool on) { g_edge_reach.store(on); }
bool GpuEdgeReach() { return g_edge_reach.load(); }

u64 SteadyNs() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace ps2gpu
