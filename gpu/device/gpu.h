// The GPU device the GS renderer draws with, and the GPU layer's process-wide settings and
// shared state: the queue lock, the device-lost flag, the wait observer, the renderer threads'
// start function, the mesh enhancements, the MSAA sample count, the edge-reach switch and the
// steady clock.
//
// `Gpu` is backend-neutral: the Vulkan device (VulkanGpu) derives from it beside its own
// implementation, and so do the test doubles. The factories return an empty pointer with the
// failure text in *why.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "zo2zori/types.h"

namespace ps2gpu {

class GsRenderer;

// The API kinds `Gpu::api` returns.
inline constexpr int kGpuVulkan = 0;
inline constexpr int kGpuD3D11 = 1;

class Gpu {
 public:
  virtual ~Gpu() = default;
  // The GPU's name and API path, for messages.
  virtual std::string Describe() const = 0;
  // The API kind: kGpuVulkan or kGpuD3D11.
  virtual int api() const { return kGpuVulkan; }
};

// A stand-alone Vulkan device; empty, with *why saying why, when none can be made.
std::unique_ptr<Gpu> CreateGpu(std::string* why);
// Always empty: *why = "no Direct3D 11 in this build".
std::unique_ptr<Gpu> CreateD3D11Gpu(std::string* why);
// Always empty: *why = "no Direct3D 11 GS renderer in this build".
std::unique_ptr<GsRenderer> CreateD3D11GsRenderer(Gpu& gpu, std::string* why);

// Held around every submission on the one queue and around device-wide waits.
extern std::mutex g_queue_lock;
// The device counts as lost (set by exchange, so that only the first finder reports it).
extern std::atomic<bool> g_device_lost;

// Told about every wait for the GPU: the reason and the wait's start and end (steady-clock ns).
using GpuWaitObserver = void (*)(const char* reason, u64 start_ns, u64 end_ns);
void SetGpuWaitObserver(GpuWaitObserver observer);
extern std::atomic<GpuWaitObserver> g_wait_observer;
// Called first by every thread the renderer starts (null: none).
void SetRendererThreadStart(void (*start)());
extern std::atomic<void (*)()> g_renderer_thread_start;
// The native-mesh enhancement bits.
void SetMeshEnhancements(u32 bits);
u32 MeshEnhancements();
// The sample count of GS targets (0 is stored as 1).
void SetGpuMsaa(u32 samples);
u32 GpuMsaa();
// The edge-reach switch of the renderer's flush (on by default).
void SetGpuEdgeReach(bool on);
bool GpuEdgeReach();
// The GPU layer's steady clock in nanoseconds.
u64 SteadyNs();

}  // namespace ps2gpu
