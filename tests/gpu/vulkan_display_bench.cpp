// The Vulkan display's presents in a real window (lavapipe's X11 surface on the run's Xvfb, no
// validation: the figures are the driver's own). lavapipe draws on the CPU this benchmark runs
// on, so times are for comparison within one run; counts are exact:
//   idle_waits/present  vkDeviceWaitIdle calls per Present at an unchanged size (target 0)
//   blits/picture, dispatches/picture   per finished picture with FXAA, supersampling or SMAA
//                       (the copy in and the composition's blit; one dispatch, three for SMAA)
//   idle_waits/new_size for a picture of a new size: one for the CPU picture's objects, one for
//                       the post images (target 2), one more for SMAA's edge and weight images
//                       (target 3)
//   longest_ms          the longest single PresentImage of the run; with the GPU held back
//                       (BM_PresentImageGpuBehind) a renderer picture waits at most 2 x 25 ms
//                       plus its recording before it is skipped
#include <benchmark/benchmark.h>

#include <volk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gpu/vulkan_display.h"
#include "gpu/vulkan_gpu.h"
#include "gpu/vulkan_gs_renderer.h"
#include "tests/gpu/vulkan_counting.h"

namespace ps2gpu {
namespace {

// The program's one display (SDL allows one), in a 1280 x 720 window on the run's Xvfb, with the
// counting wrappers installed after its creation.
struct BenchDisplay {
  std::unique_ptr<Display> owned;
  VulkanDisplay* display = nullptr;
  std::unique_ptr<testing::CountedCalls> counted;
  std::string why;
  BenchDisplay() {
    if (std::getenv("DISPLAY") == nullptr) {
      std::ifstream state(ZO2ZORI_XVFB_STATE);
      for (std::string line; std::getline(state, line);) {
        if (line.rfind("DISPLAY=", 0) == 0) ::setenv("DISPLAY", line.c_str() + 8, 1);
      }
    }
    if (std::getenv("DISPLAY") == nullptr) {
      why = "no X display (run it under the ctest fixture xvfb, or with DISPLAY set)";
      return;
    }
#ifdef ZO2ZORI_LAVAPIPE_ICD
    ::setenv("VK_ICD_FILENAMES", ZO2ZORI_LAVAPIPE_ICD, 0);
#endif
    UseControllers(false);
    owned = CreateVulkanDisplay("display benchmark", 1280, 720, &why);
    display = dynamic_cast<VulkanDisplay*>(owned.get());
    if (display == nullptr) return;
    counted = std::make_unique<testing::CountedCalls>();
    display->Pump();
  }
};

VulkanDisplay* Bench(benchmark::State& state) {
  static BenchDisplay bench;
  if (bench.display == nullptr) state.SkipWithError(("no Vulkan display: " + bench.why).c_str());
  return bench.display;
}

std::vector<u32> Picture(u32 w, u32 h) {
  std::vector<u32> picture(size_t{w} * h);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<u32>(i * 2654435761u);
  return picture;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Present640x448(benchmark::State& state) {
  VulkanDisplay* d = Bench(state);
  if (d == nullptr) return;
  d->SetAntiAliasing(Display::AntiAliasing::None);
  const std::vector<u32> picture = Picture(640, 448);
  d->Present(picture.data(), 640, 448);  // the CPU picture's objects made
  testing::g_calls.idle_waits = 0;
  u64 presents = 0;
  double longest = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(d->Present(picture.data(), 640, 448));
    longest = std::max(longest, Ms(std::chrono::steady_clock::now() - t0));
    ++presents;
  }
  state.counters["idle_waits/present"] = static_cast<double>(testing::g_calls.idle_waits.load()) / static_cast<double>(presents);
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_Present640x448)->Unit(benchmark::kMillisecond);

// FXAA (mode 0) or SMAA (mode 2) of a 640 x 448 picture, or supersampling (mode 1) of a 2560 x
// 1792 one, into the window; SMAA's time against FXAA's is the ratio of modes 2 and 0.
void BM_FinishedPicture(benchmark::State& state) {
  VulkanDisplay* d = Bench(state);
  if (d == nullptr) return;
  const bool supersampled = state.range(0) == 1;
  const Display::AntiAliasing modes[3] = {Display::AntiAliasing::Fxaa, Display::AntiAliasing::Supersampling,
                                          Display::AntiAliasing::Smaa};
  const u32 w = supersampled ? 2560 : 640, h = supersampled ? 1792 : 448;
  d->SetAntiAliasing(modes[state.range(0)]);
  const std::vector<u32> picture = Picture(w, h);
  // First another size (larger than the window for supersampling, so that it is downsampled too).
  const u32 other_w = supersampled ? 2000 : 16, other_h = supersampled ? 1400 : 16;
  const std::vector<u32> other = Picture(other_w, other_h);
  d->Present(other.data(), other_w, other_h);
  testing::g_calls.idle_waits = 0;
  d->Present(picture.data(), w, h);  // a new size: the CPU picture's objects and the post images
  const u64 made_waits = testing::g_calls.idle_waits.exchange(0);
  testing::g_calls.blits = 0;
  testing::g_calls.dispatches = 0;
  u64 presents = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d->Present(picture.data(), w, h));
    ++presents;
  }
  const double n = static_cast<double>(presents);
  state.counters["blits/picture"] = static_cast<double>(testing::g_calls.blits.load()) / n;
  state.counters["dispatches/picture"] = static_cast<double>(testing::g_calls.dispatches.load()) / n;
  state.counters["idle_waits/present"] = static_cast<double>(testing::g_calls.idle_waits.load()) / n;
  state.counters["idle_waits/new_size"] = static_cast<double>(made_waits);
  d->SetAntiAliasing(Display::AntiAliasing::None);
}
BENCHMARK(BM_FinishedPicture)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"mode"})->Unit(benchmark::kMillisecond);

// A renderer picture on the shared device. With range 1 the slot it would use is still busy: its
// fence waits for a host event that is set only after the present (GPU work the display itself
// submitted, as a GPU three pictures behind would leave it); the present waits its bounded 25 ms
// and skips the picture. (lavapipe never runs out of swapchain images, so the acquire's own
// 25 ms are not reached here.)
void BM_PresentImage(benchmark::State& state) {
  VulkanDisplay* d = Bench(state);
  if (d == nullptr) return;
  auto* gpu = dynamic_cast<VulkanGpu*>(d->SharedGpu());
  if (gpu == nullptr) {
    state.SkipWithError("no shared device");
    return;
  }
  VulkanGsRenderer renderer(*gpu);
  Texture* tex = renderer.TextureImage(1, 640, 448, 1);
  const std::vector<u32> picture = Picture(640, 448);
  renderer.Fill(*tex, picture.data());
  gpu->Submit("a picture for the display");
  const u64 image = reinterpret_cast<u64>(tex->image.image);
  const int layout = static_cast<int>(tex->image.layout);
  const bool behind = state.range(0) == 1;
  VkEvent gate = VK_NULL_HANDLE;
  VkCommandPool pool = VK_NULL_HANDLE;
  VkCommandBuffer held = VK_NULL_HANDLE;
  if (behind) {
    VkEventCreateInfo info{VK_STRUCTURE_TYPE_EVENT_CREATE_INFO};
    vkCreateEvent(d->device, &info, nullptr, &gate);
    VkCommandPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool_info.queueFamilyIndex = d->queue_family;
    vkCreateCommandPool(d->device, &pool_info, nullptr, &pool);
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    vkAllocateCommandBuffers(d->device, &alloc, &held);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    vkBeginCommandBuffer(held, &begin);
    vkCmdWaitEvents(held, 1, &gate, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, nullptr, 0,
                    nullptr, 0, nullptr);
    vkEndCommandBuffer(held);
  }
  double longest = 0;
  for (auto _ : state) {
    VkFence busy = VK_NULL_HANDLE;
    if (behind) {
      state.PauseTiming();
      d->PresentImage(image, layout, 640, 448);  // a picture shown, so the next slot is known
      busy = d->slot_done[(d->slot + 1) % kFrameSlots];
      vkWaitForFences(d->device, 1, &busy, VK_TRUE, UINT64_MAX);
      vkResetEvent(d->device, gate);
      vkResetFences(d->device, 1, &busy);
      VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
      submit.commandBufferCount = 1;
      submit.pCommandBuffers = &held;
      {
        std::lock_guard<std::mutex> lock(g_queue_lock);
        vkQueueSubmit(d->queue, 1, &submit, busy);
      }
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(d->PresentImage(image, layout, 640, 448));
    longest = std::max(longest, Ms(std::chrono::steady_clock::now() - t0));
    if (behind) {
      state.PauseTiming();
      vkSetEvent(d->device, gate);
      vkWaitForFences(d->device, 1, &busy, VK_TRUE, UINT64_MAX);
      state.ResumeTiming();
    }
  }
  state.counters["longest_ms"] = longest;
  WaitForDeviceIdle(d->device);
  if (pool != VK_NULL_HANDLE) vkDestroyCommandPool(d->device, pool, nullptr);
  if (gate != VK_NULL_HANDLE) vkDestroyEvent(d->device, gate, nullptr);
}
BENCHMARK(BM_PresentImage)->Arg(0)->Arg(1)->ArgNames({"behind"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
