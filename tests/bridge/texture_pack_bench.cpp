// Texture-pack speeds, per thread: Find for a held image, for a name still loading and for a name
// the pack lacks (targets: at most 1 us each); BC1, BC2 and BC3 decoding of a 256 x 256 level
// (target: at least 200 Mtexel/s) and BC7; the BC1-BC3 encoder (target: at least 100 Mtexel/s).
// Texels per second are the items per second; the figures are read by hand, nothing here is a
// limit.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/bridge/texture_pack.h"
#include "host/bridge/texture_pack_images.h"

namespace zo2zori::texture_pack {
namespace {

constexpr u32 kSide = 256;

// Set when the benchmarks are over: the file held on its way may load.
std::atomic<bool> g_done{false};

std::vector<u8> RandomBytes(std::size_t size) {
  std::mt19937 random(5);
  std::vector<u8> bytes(size);
  for (u8& b : bytes) b = static_cast<u8>(random());
  return bytes;
}

std::vector<u32> Picture() {
  std::vector<u32> pixels(kSide * kSide);
  std::mt19937 random(6);
  for (u32 y = 0; y < kSide; ++y) {
    for (u32 x = 0; x < kSide; ++x) pixels[y * kSide + x] = (x | y << 8 | (x ^ y) << 16 | 0xFF000000u) ^ (random() & 0x0F0F0F);
  }
  return pixels;
}

void BM_DecodeLevel(benchmark::State& state) {
  const u32 format = static_cast<u32>(state.range(0));
  const std::vector<u8> blocks = RandomBytes((kSide / 4) * (kSide / 4) * (format == kBc1 ? 8 : 16));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLevel(blocks.data(), kSide, kSide, format));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_DecodeLevel)->Arg(kBc1)->Arg(kBc2)->Arg(kBc3);

void BM_DecodeBc7(benchmark::State& state) {
  std::vector<u8> blocks = RandomBytes((kSide / 4) * (kSide / 4) * 16);
  for (std::size_t i = 0; i < blocks.size(); i += 16) blocks[i] |= 1u << ((i / 16) % 8);
  u32 texels[16];
  for (auto _ : state) {
    for (std::size_t i = 0; i < blocks.size(); i += 16) {
      DecodeBc7Block(blocks.data() + i, texels);
      benchmark::DoNotOptimize(texels);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_DecodeBc7);

void BM_EncodeLevel(benchmark::State& state) {
  const u32 format = static_cast<u32>(state.range(0));
  const std::vector<u32> pixels = Picture();
  std::vector<u8> out;
  for (auto _ : state) {
    out.clear();
    EncodeLevel(pixels.data(), kSide, kSide, format, &out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_EncodeLevel)->Arg(kBc1)->Arg(kBc2)->Arg(kBc3);

// A pack of one loaded file, one file that never finishes loading, and a name it lacks.
class BenchPack {
 public:
  BenchPack() : folder_(std::filesystem::temp_directory_path() / ("kv2_pack_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    held_.texture = 1;
    loading_.texture = 2;
    missing_.texture = 3;
    std::string dds(128, '\0');
    std::memcpy(dds.data(), "DDS ", 4);
    const u32 fields[][2] = {{8, 0x1007}, {12, 4}, {16, 4}, {80, 0x41}, {88, 32}, {92, 0xFF}};
    for (const auto& f : fields) std::memcpy(dds.data() + f[0], &f[1], 4);
    dds += std::string(64, '\x40');
    for (const Name& n : {held_, loading_}) std::ofstream(folder_ / (n.Text() + ".dds"), std::ios::binary) << dds;
    // The second file's load waits until the pack is gone: it stays on its way.
    testing::SetLoadObserver([this](const std::string& path) {
      if (path.find(loading_.Text()) != std::string::npos) {
        while (!g_done) usleep(1000);
      }
    });
    Open(folder_.string());
    bool found = false;
    Find(held_, &found);
    testing::WaitForLoaders();
    Find(loading_, &found);
  }
  ~BenchPack() {
    g_done = true;
    testing::WaitForLoaders();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  Name held_, loading_, missing_;

 private:
  std::filesystem::path folder_;
};

BenchPack& ThePackForBenchmarks() {
  static BenchPack pack;
  return pack;
}

void BM_Find(benchmark::State& state) {
  BenchPack& pack = ThePackForBenchmarks();
  const Name& name = state.range(0) == 0 ? pack.held_ : state.range(0) == 1 ? pack.loading_ : pack.missing_;
  bool found = false;
  for (auto _ : state) benchmark::DoNotOptimize(Find(name, &found));
  state.SetLabel(state.range(0) == 0 ? "held" : state.range(0) == 1 ? "loading" : "not in the pack");
}
BENCHMARK(BM_Find)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace zo2zori::texture_pack

BENCHMARK_MAIN();
