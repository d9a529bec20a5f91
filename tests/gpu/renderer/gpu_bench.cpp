// The GPU device and the renderer's memory in steady frames on the driver (lavapipe shares the
// CPU with the benchmark, so the times are ratios to a bare frame of the same run):
//   allocs/frame    vkAllocateMemory calls per frame after the warm-up (target 0)
//   submits/flush   vkQueueSubmit calls per VulkanGpu::Flush (target 1)
//   full_ring/frame waits of "a full ring" the CPU blocked in (over 0.1 ms) per frame: near 0 while
//                   the GPU keeps up (BM_SteadyFrame/3: 3 ms of CPU work a frame beside the GPU's)
//   vs_bare         the frame's time over the bare frame's (BM_BareFrame: one empty submission)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/bench_device.h"

namespace ps2gpu {
namespace {

u64 g_allocations = 0;
u64 g_submits_seen = 0;
u64 g_full_ring_waits = 0;
PFN_vkAllocateMemory g_real_allocate = nullptr;
PFN_vkQueueSubmit g_real_submit = nullptr;
double g_bare_ns = 0;

VKAPI_ATTR VkResult VKAPI_CALL CountAllocate(VkDevice d, const VkMemoryAllocateInfo* i, const VkAllocationCallbacks* a,
                                             VkDeviceMemory* m) {
  ++g_allocations;
  return g_real_allocate(d, i, a, m);
}
VKAPI_ATTR VkResult VKAPI_CALL CountSubmit(VkQueue q, u32 n, const VkSubmitInfo* s, VkFence f) {
  ++g_submits_seen;
  return g_real_submit(q, n, s, f);
}
void ObserveWait(const char* reason, u64, u64) {
  if (std::strcmp(reason, "a full ring") == 0) ++g_full_ring_waits;
}

// The counting wrappers and the wait observer, installed once for the program's device.
VulkanGpu* CountingGpu(benchmark::State& state) {
  VulkanGpu* gpu = testing::BenchGpu(state);
  static const bool installed = [&] {
    if (gpu == nullptr) return false;
    g_real_allocate = vkAllocateMemory;
    g_real_submit = vkQueueSubmit;
    vkAllocateMemory = CountAllocate;
    vkQueueSubmit = CountSubmit;
    SetGpuWaitObserver(ObserveWait);
    return true;
  }();
  return installed ? gpu : nullptr;
}

void BM_BareFrame(benchmark::State& state) {
  VulkanGpu* device = CountingGpu(state);
  if (device == nullptr) return;
  const u64 waits = g_full_ring_waits;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    device->Record([](VkCommandBuffer) {});
    device->Flush();
  }
  device->Submit("other");
  state.counters["full_ring/frame"] =
      static_cast<double>(g_full_ring_waits - waits) / static_cast<double>(state.iterations());
  g_bare_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
              static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareFrame);

// One frame of a texture-heavy scene: 24 textures uploaded under fresh handles and released,
// vertex data in the ring, a target cleared, and every fourth frame the targets dropped; with
// the argument's milliseconds of CPU work (the game's frame) beside it.
void BM_SteadyFrame(benchmark::State& state) {
  VulkanGpu* device = CountingGpu(state);
  if (device == nullptr) return;
  VulkanGpu& gpu = *device;
  auto renderer = std::make_unique<VulkanGsRenderer>(gpu);
  std::vector<u32> pixels(64 * 64, 0x80402010u);
  u64 handle = 0;
  u64 frame = 0;
  const auto cpu_work = std::chrono::milliseconds(state.range(0));
  const auto run_frame = [&] {
    const auto until = std::chrono::steady_clock::now() + cpu_work;
    while (std::chrono::steady_clock::now() < until) {
    }
    for (int i = 0; i < 24; ++i) {
      Texture* tex = renderer->TextureImage(++handle, 64, 64, 1);
      if (tex != nullptr) renderer->Fill(*tex, pixels.data());
    }
    VkBuffer buffer;
    u64 offset;
    renderer->RingAlloc(renderer->vertex_rings, 0xE0, 20000 * 32, &buffer, &offset);
    Image& target = renderer->targets[{0, 10, 0}];
    if (target.image == VK_NULL_HANDLE) {
      renderer->MakeImage(target, 640, 448, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                          VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT);
    }
    gpu.Record([&](VkCommandBuffer cmd) {
      Transition(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
      VkClearColorValue colour{};
      VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
      vkCmdClearColorImage(cmd, target.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &colour, 1, &range);
    });
    for (u64 k = handle - 23; k <= handle; ++k) renderer->ReleaseTexture(k);
    gpu.Flush();
    if (++frame % 4 == 0) renderer->DropImages();
  };
  for (int warm = 0; warm < 8; ++warm) run_frame();
  const u64 allocations = g_allocations;
  const u64 submits = g_submits_seen;
  const u64 frames_before = frame;
  const u64 waits = g_full_ring_waits;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) run_frame();
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  // One flush a frame (DropImages finds nothing left to submit).
  const double frames = static_cast<double>(frame - frames_before);
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - allocations) / frames;
  state.counters["submits/flush"] = static_cast<double>(g_submits_seen - submits) / frames;
  state.counters["full_ring/frame"] = static_cast<double>(g_full_ring_waits - waits) / frames;
  if (g_bare_ns > 0 && cpu_work.count() == 0) state.counters["vs_bare"] = ns / g_bare_ns;
  renderer.reset();
}
BENCHMARK(BM_SteadyFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
