// The GS-memory mirror and the texture decoders on the driver (figures, not limits): a 4 MiB
// write and read-back against a bare copy of 4 MiB with one wait, a 640 x 448 target to memory
// through the specialised swizzle against the generic one, a set of textures decoded straight into
// their images against the buffer path, and a steady frame of decodes (its waits for a resized
// texture and its images made); a steady frame of upscaled decodes (its waits for resized scratch
// images, the upscaler's output texels a second) and a GPU local copy against the software GS's
// LocalToLocal of the same rectangle; 2x upscales against ImageMagick's resize of the same
// pictures on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "host/gs/gs_memory.h"
#include "tests/gpu/renderer/bench_device.h"
#include "tests/gpu/renderer/memory_kit.h"

namespace ps2gpu {
namespace {

u64 WaitsFor(const char* reason) {
  for (const GpuWaits& w : g_waits) {
    const char* r = w.reason.load();
    if (r != nullptr && std::strcmp(r, reason) == 0) return w.count.load();
  }
  return 0;
}

void BM_MemoryWrite4MiB(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  const std::vector<u8> bytes = testing::RandomBytes(1, 0x400000);
  for (auto _ : state) {
    r->MemoryWrite(0, kMemoryBlocks, bytes.data());
    r->gpu.Submit("other");
  }
  state.SetBytesProcessed(state.iterations() * 0x400000);
}
BENCHMARK(BM_MemoryWrite4MiB)->Unit(benchmark::kMillisecond);

void BM_MemoryRead4MiB(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  std::vector<u8> out(0x400000);
  for (auto _ : state) r->MemoryRead(0, kMemoryBlocks, out.data());
  state.SetBytesProcessed(state.iterations() * 0x400000);
}
BENCHMARK(BM_MemoryRead4MiB)->Unit(benchmark::kMillisecond);

// The baseline: the mirror copied into a host buffer made once, and one wait (Arg 1: and the
// 4 MiB copied out of it, as a read-back hands them over).
void BM_RawCopy4MiB(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  if (!r->Buffer(0x400000, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &buffer, &memory, &mapped)) {
    state.SkipWithError("no host buffer");
    return;
  }
  std::vector<u8> out(0x400000);
  for (auto _ : state) {
    r->gpu.Record([&](VkCommandBuffer cmd) {
      const VkBufferCopy copy{0, 0, 0x400000};
      vkCmdCopyBuffer(cmd, r->mirror_buffer, buffer, 1, &copy);
    });
    r->gpu.Submit("other");
    if (state.range(0) == 1) std::memcpy(out.data(), mapped, out.size());
  }
  vkUnmapMemory(r->device, memory);
  vkDestroyBuffer(r->device, buffer, nullptr);
  vkFreeMemory(r->device, memory, nullptr);
  state.SetBytesProcessed(state.iterations() * 0x400000);
}
BENCHMARK(BM_RawCopy4MiB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: the specialised pipelines; 1: the generic one. Arg 2: PSMCT32 or PSMCT16.
void BM_TargetToMemory(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  const u32 psm = static_cast<u32>(state.range(1));
  const std::vector<u32> pixels = testing::RandomWords(2, 640 * 448);
  r->UploadTarget(0, 10, psm, pixels.data(), 640, 448);
  VkPipeline kept[32];
  std::memcpy(kept, r->specialised_swizzles, sizeof kept);
  if (state.range(0) == 1) std::memset(r->specialised_swizzles, 0, sizeof kept);
  for (auto _ : state) {
    r->TargetToMemory(0, 10, psm, 640, 448, 0, 0);
    r->gpu.Submit("other");
  }
  std::memcpy(r->specialised_swizzles, kept, sizeof kept);
}
BENCHMARK(BM_TargetToMemory)->Args({0, 0})->Args({1, 0})->Args({0, 2})->Args({1, 2})->Unit(benchmark::kMillisecond);

// Sixteen 256 x 256 PSMT8 textures and sixteen 128 x 128 PSMCT16 ones. Arg 0: straight into the
// images; 1: the buffer path.
void BM_DecodeTextures(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  const std::vector<u8> bytes = testing::RandomBytes(3, 0x400000);
  r->MemoryWrite(0, kMemoryBlocks, bytes.data());
  const VkPipeline direct = r->decode_image_pipeline;
  if (state.range(0) == 1) r->decode_image_pipeline = VK_NULL_HANDLE;
  GsClutLoad load;
  load.cbp = 0x3F00, load.eight_bit = 1;
  r->ClutFromMemory(load);
  const auto frame = [&] {
    for (u32 i = 0; i < 32; ++i) {
      GsTextureDecode d;
      d.tbp = 0x200 * i, d.tbw = 4;
      d.psm = i < 16 ? 19 : 2;
      d.tw = d.th = i < 16 ? 256 : 128;
      r->TextureFromMemory(100 + i, d);
    }
    r->gpu.Submit("other");
  };
  frame();  // the images made
  const u64 resized = WaitsFor("a texture resized");
  for (auto _ : state) frame();
  state.counters["resized_waits_per_frame"] =
      benchmark::Counter(static_cast<double>(WaitsFor("a texture resized") - resized) / state.iterations());
  r->decode_image_pipeline = direct;
}
BENCHMARK(BM_DecodeTextures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Eight 128 x 128 PSMCT32 textures upscaled 4x (512 x 512 with 8 levels) and one 256 x 64 2x, a
// frame: after the first, no scratch image grows and no texture changes size.
void BM_UpscaleTextures(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  if (!r->CanUpscaleTextures()) {
    state.SkipWithError("no upscaler");
    return;
  }
  const std::vector<u8> bytes = testing::RandomBytes(5, 0x400000);
  r->MemoryWrite(0, kMemoryBlocks, bytes.data());
  u64 texels = 0;
  const auto frame = [&] {
    texels = 0;
    for (u32 i = 0; i < 9; ++i) {
      GsTextureDecode d;
      d.tbp = 0x200 * i, d.tbw = 2, d.psm = 0;
      d.tw = i < 8 ? 128 : 256, d.th = i < 8 ? 128 : 64, d.upscale = i < 8 ? 4 : 2;
      r->TextureFromMemory(200 + i, d);
      texels += u64{d.tw} * d.th * (i < 8 ? 16 : 4);
    }
    r->gpu.Submit("other");
  };
  frame();
  const u64 scratch = WaitsFor("upscale scratch resized"), resized = WaitsFor("a texture resized");
  for (auto _ : state) frame();
  state.counters["scratch_resized_waits_per_frame"] =
      benchmark::Counter(static_cast<double>(WaitsFor("upscale scratch resized") - scratch) / state.iterations());
  state.counters["resized_waits_per_frame"] =
      benchmark::Counter(static_cast<double>(WaitsFor("a texture resized") - resized) / state.iterations());
  state.counters["output_texels"] =
      benchmark::Counter(static_cast<double>(texels * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpscaleTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

// A painted 256 x 256 picture (smooth waves, grain, a few hard edges), RGBA words.
std::vector<u32> Painting(u32 seed) {
  std::vector<u32> texels(256 * 256);
  std::mt19937 random(seed);
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) {
      const double u = x / 256.0, v = y / 256.0;
      u32 texel = 0;
      for (u32 c = 0; c < 3; ++c) {
        double value = 128 + 60 * std::sin(u * (7 + c + seed) + 3 * v) + 40 * std::cos(v * (11 - c) - 5 * u * v) +
                       static_cast<double>(random() % 9);
        if (std::fmod(u * 6 + v * 2, 1.0) < 0.15) value = 30 + 50 * c;  // stripes with hard edges
        texel |= static_cast<u32>(std::clamp(value, 0.0, 255.0)) << (8 * c);
      }
      texels[y * 256 + x] = texel | (x < 16 ? 0x40u : 0xFFu) << 24;
    }
  }
  return texels;
}

// ImageMagick's resize to 200% of a 256 x 256 RGBA picture on one thread, from its own -bench
// figures for one thread: milliseconds a resize takes, and of processor time (both 0 when it
// cannot be run).
struct ImageMagickFigures {
  double ms = 0, cpu_ms = 0;
};
ImageMagickFigures ImageMagickResize(const std::vector<u32>& texels) {
  const std::string raw = "/tmp/kv2_upscale_bench_" + std::to_string(getpid()) + ".rgba";
  std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char*>(texels.data()),
                                             static_cast<std::streamsize>(texels.size() * 4));
  const std::string command = std::string(ZO2ZORI_CONVERT) + " -size 256x256 -depth 8 rgba:" + raw +
                              " -limit thread 1 -bench 20 -resize 200% null: 2>&1";
  ImageMagickFigures figures;
  if (FILE* out = popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr) {
      double ips = 0, user = 0;
      unsigned iterations = 0;
      if (std::sscanf(line, " Performance[1]: %ui %lfips %*s %lfu", &iterations, &ips, &user) == 3 &&
          ips > 0 && iterations > 0) {
        figures.ms = 1000 / ips;
        figures.cpu_ms = 1000 * user / iterations;
      }
    }
    pclose(out);
  }
  std::remove(raw.c_str());
  return figures;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Eight painted 256 x 256 PSMCT32 textures upscaled 2x (512 x 512 with 8 levels) a frame, against
// ImageMagick resizing the same pictures to 200% on one thread, measured in the same run:
// of_imagemagick is the upscaler's speed as a share of ImageMagick's, of_imagemagick_cpu the same
// by the processor time of all the program's threads (on lavapipe the driver's own threads do the
// GPU's work; figures, not limits).
void BM_Upscale2x(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  if (!r->CanUpscaleTextures()) {
    state.SkipWithError("no upscaler");
    return;
  }
  constexpr u32 kTextures = 8;
  zo2zori::gs::Memory memory;
  std::vector<std::vector<u32>> pictures;
  for (u32 i = 0; i < kTextures; ++i) {
    pictures.push_back(Painting(i));
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) memory.Write(i * 1024, 4, x, y, 0, pictures[i][y * 256 + x]);
    }
  }
  r->MemoryWrite(0, kMemoryBlocks, memory.Data());
  const auto frame = [&] {
    for (u32 i = 0; i < kTextures; ++i) {
      GsTextureDecode d;
      d.tbp = i * 1024, d.tbw = 4, d.psm = 0, d.tw = 256, d.th = 256, d.upscale = 2;
      r->TextureFromMemory(300 + i, d);
    }
    r->gpu.Submit("other");
  };
  frame();
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double cpu_start = ProcessCpuSeconds();
  for (auto _ : state) frame();
  const double upscales = static_cast<double>(state.iterations()) * kTextures;
  const double ours_ms = 1000 * std::chrono::duration<double>(Clock::now() - start).count() / upscales;
  const double ours_cpu_ms = 1000 * (ProcessCpuSeconds() - cpu_start) / upscales;
  const ImageMagickFigures magick = ImageMagickResize(pictures[0]);
  state.counters["upscale_ms"] = ours_ms;
  state.counters["upscale_cpu_ms"] = ours_cpu_ms;
  if (magick.ms > 0) {
    state.counters["imagemagick_ms"] = magick.ms;
    state.counters["imagemagick_cpu_ms"] = magick.cpu_ms;
    state.counters["of_imagemagick"] = magick.ms / ours_ms;
    state.counters["of_imagemagick_cpu"] = magick.cpu_ms / ours_cpu_ms;
  } else {
    state.SetLabel("ImageMagick's convert could not be run");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTextures * 512 * 512);
}
BENCHMARK(BM_Upscale2x)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 512 x 512 PSMCT32 local copy. Arg 0: on the GPU's mirror, with the wait for it; 1: the
// software GS's LocalToLocal in its own memory.
void BM_LocalCopy(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  auto owned = testing::BenchRenderer(state, &r);
  if (r == nullptr) return;
  const std::vector<u8> bytes = testing::RandomBytes(6, 0x400000);
  r->MemoryWrite(0, kMemoryBlocks, bytes.data());
  zo2zori::gs::Memory memory;
  std::memcpy(memory.Data(), bytes.data(), bytes.size());
  const GsLocalCopy c{0x0, 8, 0x00, 0, 0, 0x2000, 8, 0x00, 0, 0, 512, 512};
  zo2zori::gs::TransferRect rect{c.sbp, c.sbw, c.spsm, c.dbp, c.dbw, c.dpsm, c.sx, c.sy, c.dx, c.dy, c.w, c.h};
  for (auto _ : state) {
    if (state.range(0) == 0) {
      r->LocalCopy(c);
      r->gpu.Submit("other");
    } else {
      zo2zori::gs::LocalToLocal(memory, rect);
      benchmark::DoNotOptimize(memory.Data());
    }
  }
  state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_LocalCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
