// The threaded renderer against the renderer it wraps, on the CPU reference renderer (figures, not
// limits). One frame: 3000 small triangles in draws of one or two triangles, the state changing
// every 24 draws, a GS-memory write and a write-back, then Kick.
//   BM_Producer/0 and /1   the frame's renderer calls straight into the renderer (0) and into the
//                          wrapper (1, the producer's time only; the queue is drained outside the
//                          timing): producer_vs_direct is /1 over /0 (target 0.25 or less)
//   BM_Stream              the wrapper around a renderer that draws nothing: locks taken against
//                          the frame's payload bytes / 65536 + waits (locks_vs_chunks: about 1, the
//                          rest being each Kick's hand-over of a part-filled chunk), heap
//                          allocations per frame after the warm-up (allocs_per_frame, target 0)
//   BM_Replay/0 and /1     a GS replay's frame: each draw decoded first (a fixed amount of work
//                          standing in for the GS's decode), directly (0) and with the wrapper
//                          (1): replay_vs_direct is /1 over /0 (target 0.8 or less with 4 or
//                          more cores), queue_full_waits per frame (target 0)
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "gpu/renderer/threaded_renderer.h"
#include "tests/support/allocations.h"
#include "tests/support/cpu_reference_renderer.h"

namespace ps2gpu {
namespace {

using zo2zori::testing::CpuReferenceRenderer;

// A renderer that takes the calls and draws nothing (the CPU reference for the rest).
class QuietRenderer : public CpuReferenceRenderer {
 public:
  void DrawTriangles(const GsDrawState&, const GsVertex*, u64) override {}
  void DrawTriangleRun(const GsDrawState&, const GsVertex*, u64, u64) override {}
  void MemoryWrite(u32, u32, const u8*) override {}
  bool TargetToMemory(u32, u32, u32, u32, u32, u32, u32) override { return true; }
  void Kick() override {}
};

struct Frame {
  std::vector<GsVertex> vertices;
  std::vector<u8> blocks;
  u64 bytes = 0;  // what the frame's records hold, about
};

const Frame& TheFrame() {
  static const Frame frame = [] {
    Frame f;
    for (u32 i = 0; i < 3000; ++i) {
      const float x = static_cast<float>((i * 7) % 600), y = static_cast<float>((i * 11) % 420);
      const u32 rgba = 0x80000000u | (i * 0x00010307u & 0xFFFFFF);
      for (int k = 0; k < 3; ++k) {
        GsVertex v;
        v.x = x + (k == 1 ? 6.0f : 0.0f);
        v.y = y + (k == 2 ? 6.0f : 0.0f);
        v.rgba = rgba;
        v.q = 1;
        v.fog = 255;
        f.vertices.push_back(v);
      }
    }
    f.blocks.assign(64 * 256, 0x5A);
    f.bytes = f.vertices.size() * sizeof(GsVertex) + f.blocks.size();
    return f;
  }();
  return frame;
}

// A fixed amount of arithmetic per draw, standing in for the GS's decode of its packets.
u32 Decode(const GsVertex* v, u32 rounds) {
  u32 h = 2166136261u;
  for (u32 r = 0; r < rounds; ++r) {
    for (int k = 0; k < 3; ++k) h = (h ^ v[k].rgba ^ static_cast<u32>(v[k].x) ^ r) * 16777619u;
  }
  return h;
}

// One frame's calls; decode rounds per draw before each (0: none).
u32 PlayFrame(GsRenderer& r, u32 rounds) {
  const Frame& f = TheFrame();
  GsDrawState state;
  state.fbw = 10;
  u32 sink = 0;
  u64 drawn = 0;
  for (u32 draw = 0; drawn < 3000; ++draw) {
    if (draw % 24 == 0) state.fbmsk = (draw / 24) & 1 ? 0xFF000000u : 0;
    const u64 triangles = draw % 3 == 0 ? 2 : 1;
    const GsVertex* v = f.vertices.data() + drawn * 3;
    if (rounds != 0) sink += Decode(v, rounds);
    r.DrawTriangles(state, v, triangles * 3);
    drawn += triangles;
  }
  r.MemoryWrite(2000, 2064, f.blocks.data());
  r.TargetToMemory(0, 10, 0, 640, 448, 0, 0);
  r.Kick();
  return sink;
}

// The decode's rounds per draw in the replay: about as long as the CPU reference's drawing of it,
// so that both halves of the frame are significant.
constexpr u32 kDecodeRounds = 1500;

double g_direct_ns = 0;
double g_replay_direct_ns = 0;

double NsPerFrame(const benchmark::State& state, std::chrono::nanoseconds spent) {
  return state.iterations() != 0 ? static_cast<double>(spent.count()) / static_cast<double>(state.iterations()) : 0;
}

void BM_Producer(benchmark::State& state) {
  const bool threaded = state.range(0) == 1;
  std::unique_ptr<GsRenderer> r = std::make_unique<CpuReferenceRenderer>();
  if (threaded) r = MakeThreadedGsRenderer(std::move(r));
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PlayFrame(*r, 0);
    spent += std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    r->HasTarget(0, 0, 0);  // the frame's replay, outside the timing
    state.ResumeTiming();
  }
  const double ns = NsPerFrame(state, spent);
  if (!threaded) {
    g_direct_ns = ns;
  } else if (g_direct_ns > 0) {
    state.counters["producer_vs_direct"] = ns / g_direct_ns;
  }
}
BENCHMARK(BM_Producer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Stream(benchmark::State& state) {
  ThreadedGsRenderer t(std::make_unique<QuietRenderer>());
  for (int i = 0; i < 8; ++i) PlayFrame(t, 0);  // warm-up: the spare chunks exist
  t.HasTarget(0, 0, 0);
  const u64 chunks = t.Chunks();
  const u64 allocations = zo2zori::testing::Allocations();
  u64 frames = 0;
  for (auto _ : state) {
    PlayFrame(t, 0);
    ++frames;
  }
  const u64 allocated = zo2zori::testing::Allocations() - allocations;
  t.HasTarget(0, 0, 0);
  const double waits = static_cast<double>(t.QueueFullWaits());
  const double expected = static_cast<double>(TheFrame().bytes) * static_cast<double>(frames) / 65536.0 + waits;
  state.counters["locks_vs_chunks"] = static_cast<double>(t.Chunks() - chunks) / expected;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_Stream)->Unit(benchmark::kMicrosecond);

void BM_Replay(benchmark::State& state) {
  const bool threaded = state.range(0) == 1;
  std::unique_ptr<GsRenderer> inner = std::make_unique<CpuReferenceRenderer>();
  ThreadedGsRenderer* wrapper = nullptr;
  std::unique_ptr<GsRenderer> r;
  if (threaded) {
    auto made = std::make_unique<ThreadedGsRenderer>(std::move(inner));
    wrapper = made.get();
    r = std::move(made);
  } else {
    r = std::move(inner);
  }
  PlayFrame(*r, kDecodeRounds);
  r->HasTarget(0, 0, 0);
  const u64 waits = wrapper != nullptr ? wrapper->QueueFullWaits() : 0;
  u32 sink = 0;
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sink += PlayFrame(*r, kDecodeRounds);
    spent += std::chrono::steady_clock::now() - start;
  }
  benchmark::DoNotOptimize(sink);
  r->HasTarget(0, 0, 0);
  const double ns = NsPerFrame(state, spent);
  if (!threaded) {
    g_replay_direct_ns = ns;
  } else {
    if (g_replay_direct_ns > 0) state.counters["replay_vs_direct"] = ns / g_replay_direct_ns;
    state.counters["queue_full_waits"] =
        static_cast<double>(wrapper->QueueFullWaits() - waits) / static_cast<double>(state.iterations());
  }
}
BENCHMARK(BM_Replay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
