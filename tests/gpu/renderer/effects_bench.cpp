// The compute effects on the driver (figures, not limits; lavapipe runs the GPU's work on the CPU
// the benchmark shares):
//   BM_EffectType/T        one request of type T on a 1280 x 896 target with its depth buffer,
//                          recorded and waited for: ms per request, and allocs/request
//                          (vkAllocateMemory and vkAllocateDescriptorSets after the first
//                          request of the size; target 0)
//   BM_Trace/K             the occlusion trace (DepthDown and AmbientOcclusion) and the reflection
//                          trace at the reduced size the effects run them at (K = 1, 3) against
//                          full-size variants (K = 0, 2): vs_full is the reduced variant's time
//                          over the full one (target 0.35 or less). The reflection trace has its
//                          own full-size variant (p16); the occlusion shader always halves, so its
//                          full-size variant is the same scene drawn twice as large (2544 x 1792,
//                          still halved), which runs one occlusion invocation per pixel of the
//                          1272 x 896 picture it stands for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/bench_device.h"

namespace ps2gpu {
namespace {

constexpr u32 kFbp = 0, kZbp = 0x400;
u64 g_allocations = 0;
PFN_vkAllocateMemory g_real_memory = nullptr;
PFN_vkAllocateDescriptorSets g_real_sets = nullptr;
double g_full_ns[2] = {};

VKAPI_ATTR VkResult VKAPI_CALL CountMemory(VkDevice d, const VkMemoryAllocateInfo* i, const VkAllocationCallbacks* a,
                                           VkDeviceMemory* m) {
  ++g_allocations;
  return g_real_memory(d, i, a, m);
}
VKAPI_ATTR VkResult VKAPI_CALL CountSets(VkDevice d, const VkDescriptorSetAllocateInfo* i, VkDescriptorSet* s) {
  ++g_allocations;
  return g_real_sets(d, i, s);
}

// A renderer with the 1280 x 896 scene: a floor with a box on it, every pixel marked reflective.
struct Scene {
  std::unique_ptr<GsRenderer> owned;
  VulkanGsRenderer* r = nullptr;
  u32 width = 1280, height = 896;
  // factor 2: the same scene at twice the size (2544 x 1792: the divisor stays 2).
  explicit Scene(benchmark::State& state, u32 factor = 1) {
    if (factor == 2) width = 2544, height = 1792;
    owned = testing::BenchRenderer(state, &r);
    if (r == nullptr) return;
    static const bool counting = [] {
      g_real_memory = vkAllocateMemory;
      g_real_sets = vkAllocateDescriptorSets;
      vkAllocateMemory = CountMemory;
      vkAllocateDescriptorSets = CountSets;
      return true;
    }();
    (void)counting;
    std::vector<u32> pixels(width * height), z(width * height);
    for (u32 y = 0; y < height; ++y) {
      for (u32 x = 0; x < width; ++x) {
        pixels[y * width + x] = (x & 0xFF) | (y & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16 | 0x80000000u;
        const u32 sx = x / factor, sy = y / factor;
        const bool box = sx >= 400 && sx < 880 && sy >= 200 && sy < 500;
        const float view = box ? 6.0f : 2.5f + static_cast<float>(height / factor - 1 - sy) * 0.05f;
        z[y * width + x] = static_cast<u32>(8589934592.0 / view);
      }
    }
    r->UploadTarget(kFbp, (width + 63) / 64, 0, pixels.data(), width, height);
    r->UploadDepth(kZbp, width, height, z.data());
    Image& depth = r->depths.begin()->second;
    r->gpu.Record([&](VkCommandBuffer cmd) {
      Transition(cmd, depth, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
      const VkClearDepthStencilValue marks{0.0f, 2};
      const VkImageSubresourceRange range{VK_IMAGE_ASPECT_STENCIL_BIT, 0, 1, 0, 1};
      vkCmdClearDepthStencilImage(cmd, depth.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &marks, 1, &range);
    });
    r->gpu.Submit("other");
  }
  GsEffect Request(u32 type) const {
    GsEffect e;
    e.type = type;
    e.target_base = kFbp;
    e.target_width = (width + 63) / 64;
    e.has_depth = 1;
    e.depth_base = kZbp;
    e.depth_width = width;
    e.depth_height = height;
    e.x1 = width;
    e.y1 = height;
    const float p[22] = {8589934592.0f, 0, 1, 1, 0.8f, 1, 60, 0, 0.6f, -0.8f, 0.5f, 1.5f, 0.3f, 1.1f, 0.9f, 0.3f,
                         0.1f, 2.0f, 0, 1.5f, 0, 0};
    for (int i = 0; i < 22; ++i) e.p[i] = p[i];
    if (type == 7) {
      e.p[6] = 100, e.p[10] = 4, e.p[11] = 1, e.p[12] = 0.04f, e.p[13] = 1, e.p[14] = 0, e.p[16] = 0;
    }
    if (type == 2) {
      const float m[12] = {1, 0, 0, 0.3f, 0, 1, 0, 0, 0, 0, 1, 0};
      for (int i = 0; i < 12; ++i) e.p[4 + i] = m[i];
      e.p[16] = 1, e.p[17] = 0.05f, e.p[21] = 0;
    }
    if (type == 240) e.p[0] = 0.9f, e.p[1] = 0.8f, e.p[2] = 0.7f;
    return e;
  }
};

void BM_EffectType(benchmark::State& state) {
  Scene scene(state);
  if (scene.r == nullptr) return;
  const GsEffect e = scene.Request(static_cast<u32>(state.range(0)));
  scene.r->RunEffect(e);  // makes the sizes' images and sets
  scene.r->gpu.Submit("other");
  const u64 before = g_allocations;
  u64 runs = 0;
  for (auto _ : state) {
    scene.r->RunEffect(e);
    scene.r->gpu.Submit("other");
    ++runs;
  }
  state.counters["allocs/request"] = static_cast<double>(g_allocations - before) / static_cast<double>(runs);
}
BENCHMARK(BM_EffectType)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(240)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// K: 0 occlusion over every pixel, 1 occlusion at the reduced size, 2 reflection trace over every
// pixel, 3 at the reduced size.
void BM_Trace(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const bool reflect = k >= 2, reduced = (k & 1) != 0;
  Scene scene(state, !reflect && !reduced ? 2 : 1);
  if (scene.r == nullptr) return;
  VulkanGsRenderer& r = *scene.r;
  const u32 width = scene.width, height = scene.height;
  const GsEffect e = scene.Request(reflect ? 7 : 1);
  r.RunEffect(e);  // placeholders, the size's images, the layouts
  r.gpu.Submit("other");
  GsEffects& fx = *r.effects;
  Image& target = r.targets.begin()->second;
  Image& depth = r.depths.begin()->second;
  const GsEffects::Target t = VulkanGsRenderer::EffectTarget(target, &depth);
  GsEffects::Set& set = fx.sets.begin()->second;
  GsEffects::Push push{};
  push.rect[2] = width, push.rect[3] = height;
  for (int i = 0; i < 22; ++i) push.p[i] = e.p[i];
  push.p[15] = 1;
  const bool full_trace = reflect && !reduced;
  const u32 w = full_trace ? width : set.reduced[0].width, h = full_trace ? height : set.reduced[0].height;
  push.size[0] = static_cast<i32>(w), push.size[1] = static_cast<i32>(h);
  push.size[3] = full_trace ? 1 : static_cast<i32>(set.divisor);
  const auto record = [&] {
    const VkCommandBuffer cmd = r.MemoryCommands();
    Transition(cmd, depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    Transition(cmd, target, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT,
               VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    if (reflect) {
      const GsEffects::Scratch& trace = full_trace ? set.full : set.reduced[0];
      fx.Dispatch(cmd, GsEffects::kReflectTrace, fx.Descriptors(t, trace.view, VK_NULL_HANDLE, VK_NULL_HANDLE), push, w,
                  h);
    } else {
      fx.Dispatch(cmd, GsEffects::kDepthDown, fx.Descriptors(t, set.reduced[1].view, VK_NULL_HANDLE, VK_NULL_HANDLE),
                  push, w, h);
      fx.Barrier(cmd);
      fx.Dispatch(cmd, GsEffects::kAmbientOcclusion,
                  fx.Descriptors(t, set.reduced[0].view, set.reduced[1].view, VK_NULL_HANDLE), push, w, h);
    }
    r.FullBarrier(cmd);
    r.gpu.Submit("other");
  };
  record();
  double total_ns = 0;
  u64 runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    record();
    total_ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  const double mean = total_ns / static_cast<double>(runs);
  if (!reduced) {
    g_full_ns[reflect ? 1 : 0] = mean;
  } else if (g_full_ns[reflect ? 1 : 0] > 0) {
    state.counters["vs_full"] = mean / g_full_ns[reflect ? 1 : 0];
  }
}
BENCHMARK(BM_Trace)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
