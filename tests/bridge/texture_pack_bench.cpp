// Texture-pack speeds, per thread: Find for a held image, for a name still loading and for a name
// the pack lacks (targets: at most 1 us each); BC1, BC2 and BC3 decoding of a 256 x 256 level
// (target: at least 200 Mtexel/s) and BC7; the BC1-BC3 encoder (target: at least 100 Mtexel/s);
// PNG files loaded as the pack loads them (read, decoded, the chain completed) against Debian's
// stb_image alone reading and decoding the same files, the two taking turns in one run
// (of_stb: the pack's speed as a share of stb_image's; target: at least 0.95).
// Texels per second are the items per second; the figures are read by hand, nothing here is a
// limit.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/base/png_decode.h"
#include "host/bridge/texture_pack.h"
#include "host/bridge/texture_pack_images.h"
#include "tests/bridge/texture_pack_png.h"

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
    for (u32 x = 0; x < kSide; ++x)
      pixels[y * kSide + x] = (x | y << 8 | (x ^ y) << 16 | 0xFF000000u) ^ (random() & 0x0F0F0F);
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

// ---- PNG files ----

// The pictures: a painted look (smooth waves with grain), or flat shapes with soft edges (art).
std::vector<u8> Painting(u32 width, u32 height, u32 channels, bool flat) {
  std::vector<u8> texels(static_cast<std::size_t>(width) * height * channels);
  std::mt19937 random(9);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      u8* t = texels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
      const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
      for (u32 c = 0; c < channels; ++c) {
        double value;
        if (flat) {
          const double d = std::hypot(u - 0.3 - 0.2 * c, v - 0.5);
          value = (d < 0.25 ? 220.0 : 40.0 + 60.0 * c) + (std::fmod(u * 8, 1.0) < 0.1 ? 30.0 : 0.0);
        } else {
          value = 128 + 60 * std::sin(u * (7 + c) + 3 * v) + 40 * std::cos(v * (11 - c) - 5 * u * v) +
                  static_cast<double>(random() % 13);
        }
        t[c] = static_cast<u8>(std::clamp(value, 0.0, 255.0));
      }
    }
  }
  return texels;
}

// The allocator keeps what is freed: no decoder's time then includes the kernel's first touch of
// fresh pages, which depends only on how the allocator happened to trim between iterations (a
// loaded image pays it once in the program, whoever decoded it).
const bool kKeepFreedMemory = [] {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

struct PngCase {
  const char* what;
  u32 width, height, channels;
  bool flat;
};
const PngCase kPngCases[] = {
    {"painted 1024x1024 RGBA", 1024, 1024, 4, false},
    {"painted 512x512 RGB", 512, 512, 3, false},
    {"flat 512x512 RGBA", 512, 512, 4, true},
    {"painted 256x256 grey", 256, 256, 1, false},
};

// Arg: the case. The pack's Load of the file, Debian's stb_image reading and decoding it, and the
// program's own PNG decoder (the same decoder, built into the runtime) reading and decoding it
// take turns; their medians and the pack's speed as a share of each are the counters (of_stb,
// of_decoder: what the pack's own work beside the decoder costs).
void BM_PngLoad(benchmark::State& state) {
  const PngCase& c = kPngCases[state.range(0)];
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kv2_png_bench_" + std::to_string(getpid()) + ".png");
  const std::string png =
      zo2zori::testing::pack_png::Png(Painting(c.width, c.height, c.channels, c.flat), c.width, c.height, c.channels);
  std::ofstream(file, std::ios::binary) << png;
  using Clock = std::chrono::steady_clock;
  // The file read whole in one call, as the pack reads it.
  const auto read = [&] {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  };
  const auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  std::vector<double> pack, stb, decoder;
  bool failed = false;
  // The three in turn, the order rotated each iteration so that none always runs first.
  const std::function<void()> runs[3] = {
      [&] {
        const auto start = Clock::now();
        std::shared_ptr<Image> image = Load(file.string());
        pack.push_back(ms(start, Clock::now()));
        failed |= image == nullptr;
      },
      [&] {
        const auto start = Clock::now();
        const std::string bytes = read();
        int w = 0, h = 0, n = 0;
        stbi_uc* texels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
        stbi_image_free(texels);
        stb.push_back(ms(start, Clock::now()));
        failed |= texels == nullptr;
      },
      [&] {
        const auto start = Clock::now();
        const std::string bytes = read();
        png::Picture picture;
        failed |= !png::Decode(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), png::kMaxSide, &picture);
        picture.rgba.reset();
        decoder.push_back(ms(start, Clock::now()));
      },
  };
  u32 turn = 0;
  for (auto _ : state) {
    for (u32 i = 0; i < 3; ++i) runs[(turn + i) % 3]();
    ++turn;
    if (failed) {
      state.SkipWithError("a PNG did not load");
      break;
    }
  }
  std::filesystem::remove(file);
  if (pack.empty()) return;
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double pack_ms = median(pack), stb_ms = median(stb), decoder_ms = median(decoder);
  state.counters["pack_ms"] = pack_ms;
  state.counters["stb_ms"] = stb_ms;
  state.counters["decoder_ms"] = decoder_ms;
  state.counters["of_stb"] = stb_ms / pack_ms;
  state.counters["of_decoder"] = decoder_ms / pack_ms;
  state.SetLabel(c.what + std::string(", ") + std::to_string(png.size() / 1024) + " KiB");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * c.width * c.height);
}
BENCHMARK(BM_PngLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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
