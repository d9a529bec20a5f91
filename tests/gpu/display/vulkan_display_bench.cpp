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
//   median_off_ms, p90_off_ms   paced presents: |shown - due| (target: median at most 0.5 ms
//                       with spare cores; on lavapipe it holds present_ms, the finishing and
//                       present drawn on the CPU); wake_late_ms the pacing thread's waking after
//                       the due time; spin_ms/picture its yielding (at most 0.7)
//   conversions/change, conversions/picture   reticle and overlay slices converted after they
//                       are set (one per frame slot each) and per steady picture (target 0)
//   BM_KeptCopy1080p    copy:1 less copy:0 is what the copy of a 1920 x 1080 renderer picture
//                       into the display's own costs a frame
#include <benchmark/benchmark.h>

#include <volk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/display/vulkan_counting.h"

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

// A picture of the GS renderer on the display's shared device (640 x 448 unless asked).
struct RendererPicture {
  std::unique_ptr<VulkanGsRenderer> renderer;
  VulkanGpu* gpu = nullptr;
  u64 image = 0;
  int layout = 0;
  RendererPicture(benchmark::State& state, VulkanDisplay* d, u32 width = 640, u32 height = 448) {
    gpu = dynamic_cast<VulkanGpu*>(d->SharedGpu());
    if (gpu == nullptr) {
      state.SkipWithError("no shared device");
      return;
    }
    renderer = std::make_unique<VulkanGsRenderer>(*gpu);
    Texture* tex = renderer->TextureImage(1, width, height, 1);
    const std::vector<u32> picture = Picture(width, height);
    renderer->Fill(*tex, picture.data());
    gpu->Submit("a picture for the display");
    image = reinterpret_cast<u64>(tex->image.image);
    layout = static_cast<int>(tex->image.layout);
  }
};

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
  state.counters["idle_waits/present"] =
      static_cast<double>(testing::g_calls.idle_waits.load()) / static_cast<double>(presents);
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
  const RendererPicture shown(state, d);
  if (shown.renderer == nullptr) return;
  const u64 image = shown.image;
  const int layout = shown.layout;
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

// The copy PresentImage makes of every renderer picture (into the display's `kept` picture, which
// ShowHostPictures finishes again under a changed overlay), alone, for a 1920 x 1080 picture: one
// submission a picture that brings the picture into TRANSFER_SRC_OPTIMAL and back, with the copy
// (copy:1) or without it (copy:0), each waited for. The difference of the two is what the copy
// costs a frame.
void BM_KeptCopy1080p(benchmark::State& state) {
  VulkanDisplay* d = Bench(state);
  if (d == nullptr) return;
  const RendererPicture shown(state, d, 1920, 1080);
  if (shown.renderer == nullptr) return;
  const bool copy = state.range(0) == 1;
  VkImage picture = reinterpret_cast<VkImage>(shown.image);
  const VkImageLayout held = static_cast<VkImageLayout>(shown.layout);
  VulkanGpu& gpu = *shown.gpu;
  const auto once = [&] {
    gpu.Record([&](VkCommandBuffer cmd) {
      DisplayBarrier(cmd, picture, held, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_MEMORY_WRITE_BIT,
                     VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
      if (copy) {
        // RecordKeep records into the display's frame slot buffer: lent this one.
        const VkCommandBuffer slot = d->cmd;
        d->cmd = cmd;
        d->RecordKeep(picture, 1920, 1080);
        d->cmd = slot;
      }
      DisplayBarrier(cmd, picture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, held, VK_ACCESS_TRANSFER_READ_BIT,
                     VK_ACCESS_MEMORY_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
    });
    return gpu.Submit("a kept copy");
  };
  once();  // the kept picture made for the size
  for (auto _ : state) benchmark::DoNotOptimize(once());
  WaitForDeviceIdle(d->device);
}
BENCHMARK(BM_KeptCopy1080p)->Arg(0)->Arg(1)->ArgNames({"copy"})->Unit(benchmark::kMillisecond);

// Paced presents of a renderer picture, each due 40 ms after it is handed over (the window's
// present mode is MAILBOX: Xvfb has no vertical blank). The present observer's shown time against
// the due time: their median and 90th-percentile distance (target: median at most 0.5 ms with
// spare cores), which on lavapipe holds the picture's finishing and present, drawn on the CPU
// (present_ms: the same measured from the thread's waking); the thread's own waking against the
// due time (wake_late_ms, median), and its yielding per picture (at most 0.7 ms).
void BM_PacedPresent(benchmark::State& state) {
  VulkanDisplay* d = Bench(state);
  if (d == nullptr) return;
  const RendererPicture shown(state, d);
  if (shown.renderer == nullptr) return;
  const u64 image = shown.image;
  const int layout = shown.layout;
  std::mutex lock;
  std::condition_variable heard;
  std::vector<double> off_ms, late_ms, present_ms;
  u64 shown_count = 0;
  d->SetPresentObserver([&](u64 due, u64 shown, bool dropped) {
    std::lock_guard<std::mutex> hold(lock);
    if (!dropped) {
      off_ms.push_back(std::abs(static_cast<double>(shown) - static_cast<double>(due)) / 1e6);
      ++shown_count;
    }
    heard.notify_all();
  });
  // The pictures and the thread made first.
  d->PresentImageAt(image, layout, 640, 448, 0);
  {
    std::unique_lock<std::mutex> hold(lock);
    heard.wait_for(hold, std::chrono::seconds(5), [&] { return shown_count > 0; });
    off_ms.clear();
    shown_count = 0;
  }
  const u64 spun = d->spin_ns.load();
  u64 presents = 0;
  for (auto _ : state) {
    const u64 due = SteadyNs() + 40'000'000;
    d->PresentImageAt(image, layout, 640, 448, due);
    ++presents;
    std::unique_lock<std::mutex> hold(lock);
    heard.wait_for(hold, std::chrono::seconds(5), [&] { return shown_count >= presents; });
    const double late = static_cast<double>(d->last_wake_late_ns.load()) / 1e6;
    late_ms.push_back(late);
    if (!off_ms.empty()) present_ms.push_back(off_ms.back() - late);
  }
  d->SetPresentObserver(nullptr);
  std::sort(off_ms.begin(), off_ms.end());
  if (!off_ms.empty()) {
    state.counters["median_off_ms"] = off_ms[off_ms.size() / 2];
    state.counters["p90_off_ms"] = off_ms[off_ms.size() * 9 / 10];
  }
  for (auto* figures : {&late_ms, &present_ms}) std::sort(figures->begin(), figures->end());
  if (!late_ms.empty()) state.counters["wake_late_ms"] = late_ms[late_ms.size() / 2];
  if (!present_ms.empty()) state.counters["present_ms"] = present_ms[present_ms.size() / 2];
  state.counters["spin_ms/picture"] =
      static_cast<double>(d->spin_ns.load() - spun) / 1e6 / static_cast<double>(std::max<u64>(presents, 1));
  state.counters["spare_cores"] = SpareCores() ? 1 : 0;
  WaitForDeviceIdle(d->device);
}
BENCHMARK(BM_PacedPresent)->Unit(benchmark::kMillisecond)->Iterations(60);

// The reticle and a 300 x 120 overlay over steady presents: slices converted after a change (one
// per frame slot and picture: 6) and per picture afterwards (target 0: copies only).
void BM_HostPictures(benchmark::State& state) {
  VulkanDisplay* d = Bench(state);
  if (d == nullptr) return;
  const std::vector<u32> picture = Picture(640, 448);
  d->Present(picture.data(), 640, 448);
  d->SetOverlay(Picture(300, 120), 300, 120);
  d->SetReticle(Picture(32, 32), 32, 32);
  const u64 before = d->host_conversions.load();
  for (int i = 0; i < 3; ++i) d->Present(picture.data(), 640, 448);
  const u64 after_change = d->host_conversions.load() - before;
  u64 presents = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d->Present(picture.data(), 640, 448));
    ++presents;
  }
  state.counters["conversions/change"] = static_cast<double>(after_change);
  state.counters["conversions/picture"] = static_cast<double>(d->host_conversions.load() - before - after_change) /
                                          static_cast<double>(std::max<u64>(presents, 1));
  d->SetOverlay({}, 0, 0);
  d->SetReticle({}, 0, 0);
}
BENCHMARK(BM_HostPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
