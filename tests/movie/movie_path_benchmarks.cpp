// Speed of the native movie path on one thread (figures, not limits):
//  - the PSS demultiplexer over an ffmpeg program stream fed one 2048-byte pack at a time, in
//    MB/s, with the allocations it makes per pack;
//  - the CPU colour conversion of a 640 x 448 picture, nearest and smooth chroma, as the capture
//    takes it (NativeVideoBgra: the copy under the mutex and the conversion), in ms per picture,
//    and the IPU macroblock layout of the same picture;
//  - the picture routine, per picture, with the movie sent towards the IPU by the game's kind-1
//    callback 2048 bytes at a time (the drains, the callbacks and the decoding).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "host/guest/dispatch.h"
#include "host/kernel/devices.h"
#include "host/movie/native_video.h"
#include "host/movie/pss_demux.h"
#include "host/movie/sce_mpeg.h"
#include "lifted/context.h"
#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_kit.h"
#include "tests/support/allocations.h"
#include "zo2zori/memory.h"

namespace {

using zo2zori::GuestMemory;

// On false the state is already marked as skipped, and the caller must return without entering its
// benchmark loop.
bool Fixture(benchmark::State& state, const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return true;
  state.SkipWithError(("fixture " + path + " is not built (ffmpeg)").c_str());
  return false;
}

void BM_DemuxPacks(benchmark::State& state) {
  const std::string path = zo2zori::testing::FixturePath("movie/pss_ac3_threads1.vob");
  if (!Fixture(state, path)) return;
  const std::vector<u8> stream = zo2zori::testing::ReadBytes(path);
  zo2zori::PssDemuxer demuxer;
  std::size_t delivered = 0;
  // Both callbacks only add up sizes, so the figures show the demultiplexer's work and not that of
  // a consumer.
  demuxer.SetVideoCallback([&](const u8*, std::size_t size, u64, bool) { delivered += size; });
  demuxer.SetAudioCallback([&](u8, const u8*, std::size_t size, u64, bool) { delivered += size; });
  u64 allocations = 0, packs = 0;
  for (auto _ : state) {
    demuxer.Reset();
    // Read after Reset, so allocations made by the reset itself are left out of the count.
    const u64 before = zo2zori::testing::Allocations();
    for (std::size_t at = 0; at < stream.size(); at += 2048) {
      // The last piece may be shorter than a pack, but it still counts as one in the average.
      demuxer.Feed(stream.data() + at, std::min<std::size_t>(2048, stream.size() - at));
      ++packs;
    }
    allocations += zo2zori::testing::Allocations() - before;
  }
  benchmark::DoNotOptimize(delivered);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  // An average over all iterations, so allocations made only in the first one fade as the
  // iterations grow; an empty file gives 0.
  state.counters["allocations_per_pack"] = packs == 0 ? 0 : static_cast<double>(allocations) / packs;
}

// The fixed seed gives the same picture on every run, which keeps timings comparable. Width and
// height must be even, since the chroma sizes are halved without rounding up.
zo2zori::Yuv420Frame NoisePicture(u32 w, u32 h) {
  std::mt19937 random(5);
  zo2zori::Yuv420Frame f;
  f.width = w;
  f.height = h;
  f.y_stride = w;
  f.c_stride = w / 2;
  f.y.resize(std::size_t{w} * h);
  f.cb.resize(std::size_t{w / 2} * (h / 2));
  f.cr.resize(f.cb.size());
  for (u8& v : f.y) v = static_cast<u8>(random());
  for (u8& v : f.cb) v = static_cast<u8>(random());
  for (u8& v : f.cr) v = static_cast<u8>(random());
  return f;
}

// The variable is set before the picture is published and removed at the end, so the choice does
// not carry over into the next benchmark.
void Capture(benchmark::State& state, bool nearest) {
  if (nearest) {
    setenv("ZO2ZORI_NATIVE_VIDEO_NEAREST", "1", 1);
  } else {
    unsetenv("ZO2ZORI_NATIVE_VIDEO_NEAREST");
  }
  // Published once, outside the loop: each iteration fetches and converts the same picture again.
  zo2zori::PublishNativeVideoFrame(NoisePicture(640, 448));
  std::vector<u32> pixels;
  u32 w = 0, h = 0;
  for (auto _ : state) {
    zo2zori::NativeVideoBgra(&pixels, &w, &h);
    benchmark::DoNotOptimize(pixels.data());
  }
  unsetenv("ZO2ZORI_NATIVE_VIDEO_NEAREST");
}
void BM_Convert640x448Nearest(benchmark::State& state) { Capture(state, true); }
void BM_Convert640x448Smooth(benchmark::State& state) { Capture(state, false); }

void BM_IpuMacroblocks640x448(benchmark::State& state) {
  const zo2zori::Yuv420Frame f = NoisePicture(640, 448);
  // 640 x 448 is 40 x 28 = 1120 macroblocks, each of 16 x 16 = 256 pixels with one word per pixel.
  std::vector<u32> out(1120 * 256);
  for (auto _ : state) {
    zo2zori::Yuv420ToIpuMacroblocks(f, out.data(), 1120, state.range(0) != 0);
    benchmark::DoNotOptimize(out.data());
  }
}

// ---- the picture routine ----

constexpr u32 kGetPicture = 0x28ed48, kCreate = 0x28eac8, kAddCallback = 0x28ef28, kIsEnd = 0x28ee60;
constexpr u32 kFeeder = 0x00300000, kRecord = 0x00400000, kWork = 0x00410000, kStream = 0x00800000;
constexpr u32 kSp = 0x01E00000;

// The offset of the next byte to send and the stream's size, shared between the benchmark and
// Feeder, which as a guest callback receives nothing but the context.
u32 g_next = 0, g_size = 0;

// The game's kind-1 callback: the next 2048 bytes towards the IPU, normal mode.
void Feeder(lifted::Context& ctx) {
  zo2zori::Memory& m = GuestMemory();
  // A result of 0 tells the caller that the stream is used up; otherwise it is 1, even when the
  // channel was busy and nothing was sent.
  if (g_next >= g_size) {
    ctx.gpr[lifted::kV0] = 0;
    return;
  }
  // Bit 0x100 is set while a transfer runs; the address and count must not be changed until it
  // clears.
  if ((m.Read(0x1000B400, 4) & 0x100) == 0) {
    const u32 n = std::min<u32>(2048, g_size - g_next);
    m.Write(0x1000B410, kStream + g_next, 4);
    // The count is in quadwords, so 2048 bytes are 128. The stream's size is a multiple of 16, so
    // the last piece loses nothing in the division.
    m.Write(0x1000B420, n / 16, 4);
    // Written last, because this write starts the transfer with the address and count set above.
    m.Write(0x1000B400, 0x101, 4);
    g_next += n;
  }
  ctx.gpr[lifted::kV0] = 1;
}

void Leaf(lifted::Context&) {}

// In guest-address order.
const zo2zori::FunctionEntry kTable[] = {
    {kCreate, Leaf, nullptr, 0},
    {kFeeder, Feeder, nullptr, 0},
};

// Puts the arguments in consecutive registers from a0 and resets the stack pointer, so that each
// call starts from the same stack. The guest function's result is left in v0 of the context.
void Call(lifted::Context& ctx, u32 address, std::initializer_list<u32> args) {
  int n = 0;
  for (const u32 a : args) ctx.gpr[lifted::kA0 + n++] = a;
  ctx.gpr[lifted::kSp] = kSp;
  zo2zori::Dispatch(ctx, address);
}

void BM_GetPicture640x448(benchmark::State& state) {
  const std::string path = zo2zori::testing::FixturePath("movie/bench_6m.m2v");
  if (!Fixture(state, path)) return;
  std::vector<u8> stream = zo2zori::testing::ReadBytes(path);
  // The MPEG sequence end code goes straight after the movie, before the zeros that fill the last
  // quadword: 1000 bytes become 1004, then 1008.
  stream.insert(stream.end(), {0, 0, 1, 0xB7});
  stream.resize((stream.size() + 15) / 16 * 16);
  // From kStream at 0x00800000, 0x01000000 bytes reach 0x01800000, which stays below the stack at
  // kSp.
  if (stream.size() > 0x01000000) {
    state.SkipWithError("the stream does not fit");
    return;
  }
  zo2zori::InstallDevices();
  zo2zori::RegisterFunctions(kTable, 2);
  for (const auto& [name, address] :
       {std::pair{"sceMpegGetPicture", kGetPicture}, std::pair{"sceMpegCreate", kCreate},
        std::pair{"sceMpegAddCallback", kAddCallback}, std::pair{"sceMpegIsEnd", kIsEnd}}) {
    zo2zori::RegisterSceMpegFunction(name, address);
  }
  // Written once for all iterations, since Feeder only reads from it; rewinding g_next is enough
  // to play the movie again.
  GuestMemory().WriteBytes(kStream, stream.data(), stream.size());
  g_size = static_cast<u32>(stream.size());
  lifted::Context ctx{};
  u64 pictures = 0;
  double seconds = 0;
  for (auto _ : state) {
    g_next = 0;
    Call(ctx, kCreate, {kRecord, kWork, 0x10000});
    Call(ctx, kAddCallback, {kRecord, 1, kFeeder, 0});
    // The clock starts after the set-up calls, so ms_per_picture leaves them out, while the
    // benchmark's own time includes them.
    const auto start = std::chrono::steady_clock::now();
    // The bound ends the loop even if the end of the movie is never reported.
    for (int i = 0; i < 1000; ++i) {
      Call(ctx, kGetPicture, {kRecord, 0, 0});
      Call(ctx, kIsEnd, {kRecord});
      // v0 now holds the result of the kIsEnd call, which replaced that of kGetPicture.
      if (ctx.gpr[lifted::kV0] != 0) break;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pictures += GuestMemory().Read(kRecord + 8, 4);
  }
  // The max avoids a division by zero when no iteration ran.
  state.counters["pictures"] = static_cast<double>(pictures) / std::max<u64>(1, state.iterations());
  state.counters["ms_per_picture"] = pictures == 0 ? 0 : 1000 * seconds / pictures;
}

// By hand: build/tests/movie_path_benchmarks --benchmark_min_time=2
BENCHMARK(BM_DemuxPacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Convert640x448Nearest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Convert640x448Smooth)->Unit(benchmark::kMicrosecond);
// Two runs of the same conversion, with its last argument true and then false.
BENCHMARK(BM_IpuMacroblocks640x448)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
// In milliseconds because one iteration plays the whole movie; the time for one picture is in the
// ms_per_picture counter.
BENCHMARK(BM_GetPicture640x448)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
