// The picture blend's costs against its targets, read by hand (no limit is checked here), on a
// picture of 10,000 drawing packets with 200,000 vertices (a third each Gouraud strips, textured
// strips with perspective and batches of sprites, 20 vertices a packet, an A+D packet before every
// 20 of them), every vertex moved between the two pictures by its group's small turn and shift:
// - the blend of the moved pictures: the steps after the alignment at most 2 ms, the alignment
//   at most 0.3 ms (the counters blend_ms and align_ms);
// - the same with 40 packets in the middle replaced by others (the alignment's table in use;
//   the counter cells is its largest table, never above 65,536);
// - the blend of two identical pictures, at most twice a plain copy of the picture (BM_Copy), each
//   with the pictures in the caches (/0) and not (/1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "host/gs/gs.h"
#include "host/gs/gs_blend.h"
#include "tests/gs/blend_kit.h"

namespace zo2zori {
namespace {

using namespace testing::blend_kit;
using testing::gs_kit::Float;
using testing::gs_kit::Gif;
using testing::gs_kit::Regs;

constexpr int kPackets = 10000, kVertices = 20, kGroup = 20;

struct Pair {
  GsPicture a, b;
};

// The two pictures; with `changed`, b's packets 5000 to 5039 are of a shape a does not have.
Pair MakePair(bool changed) {
  std::mt19937 rng(82);
  std::uniform_real_distribution<double> unit(0, 1);
  Gif ga, gb;
  double turn = 0, sx = 0, sy = 0;
  for (int i = 0; i < kPackets; ++i) {
    if (i % kGroup == 0) {
      ga.AD({{0x06, static_cast<u64>(i)}});
      gb.AD({{0x06, static_cast<u64>(i)}});
      turn = (unit(rng) - 0.5) * 0.05;
      sx = (unit(rng) - 0.5) * 320;
      sy = (unit(rng) - 0.5) * 320;
    }
    const int kind = i % 3;
    const bool replaced = changed && i >= 5000 && i < 5040;
    const u32 loops = kind == 2 ? kVertices / 2 : kVertices;
    const u64 regs = kind == 0 ? Regs({1, 5}) : kind == 1 ? Regs({2, 1, 5}) : Regs({1, 5, 5});
    const u32 nreg = kind == 0 ? 2 : 3;
    ga.TagQ(loops, 0, nreg, regs);
    gb.TagQ(replaced ? loops + 1 : loops, 0, nreg, regs);
    const double cx = X(40 + unit(rng) * 560), cy = Y(40 + unit(rng) * 368);
    for (u32 k = 0; k < (replaced ? loops + 1 : loops); ++k) {
      for (u32 v = 0; v < (kind == 2 ? 2u : 1u); ++v) {
        const double x = cx + (unit(rng) - 0.5) * 800, y = cy + (unit(rng) - 0.5) * 800;
        const double xb = cx + std::cos(turn) * (x - cx) - std::sin(turn) * (y - cy) + sx;
        const double yb = cy + std::sin(turn) * (x - cx) + std::cos(turn) * (y - cy) + sy;
        const u32 c = static_cast<u32>(unit(rng) * 255);
        const float q = static_cast<float>(0.5 + unit(rng));
        if (kind == 1 && v == 0) {
          if (k < loops) ga.St(0.5f * q, 0.25f * q, q);
          gb.St(0.5f * q * 1.01f, 0.25f * q * 1.01f, q * 1.01f);
        }
        if (v == 0) {
          if (k < loops) ga.Rgbaq(c, 255 - c, 128, 128);
          gb.Rgbaq(255 - c, c, 128, 128);
        }
        if (k < loops) ga.Xyz2(static_cast<u32>(x), static_cast<u32>(y), 0x1000 + k);
        gb.Xyz2(static_cast<u32>(xb), static_cast<u32>(yb), 0x1000 + k);
      }
    }
  }
  return Pair{Picture().Reg(0x18, kXyoffset).Run(3, ga).p, Picture().Reg(0x18, kXyoffset).Run(3, gb).p};
}

const Pair& Moved() {
  static const Pair pair = MakePair(false);
  return pair;
}

const Pair& Changed() {
  static const Pair pair = MakePair(true);
  return pair;
}

void Report(benchmark::State& state, const GsBlendStats& s) {
  state.counters["copy_ms"] = s.copy_ms;
  state.counters["align_ms"] = s.align_ms;
  state.counters["blend_ms"] = s.blend_ms;
  state.counters["packets_ms"] = s.packets_ms;
  state.counters["snap_ms"] = s.snap_ms;
  state.counters["carry_ms"] = s.carry_ms;
  state.counters["blended"] = s.blended;
  state.counters["vertices"] = s.vertices;
  state.counters["cells"] = static_cast<double>(testing::LastGsBlendTables().first);
}

void Blend(benchmark::State& state, const Pair& pair) {
  GsPicture out;
  GsBlendStats s;
  for (auto _ : state) {
    s = BlendGsPictures(pair.a, pair.b, 0.5f, out, Options());
    benchmark::DoNotOptimize(out.words[2].data());
  }
  Report(state, s);
}

void BM_BlendMoved(benchmark::State& state) { Blend(state, Moved()); }
BENCHMARK(BM_BlendMoved)->Unit(benchmark::kMillisecond);

void BM_BlendChanged(benchmark::State& state) { Blend(state, Changed()); }
BENCHMARK(BM_BlendChanged)->Unit(benchmark::kMillisecond);

// With range 1 the caches are emptied of the pictures before each pass (outside the timing), as
// when the pictures were made a frame apart.
void Evict(benchmark::State& state) {
  if (state.range(0) == 0) return;
  static std::vector<u64> other(8 << 20);
  state.PauseTiming();
  for (u64& v : other) v += 1;
  state.ResumeTiming();
}

void BM_BlendIdentical(benchmark::State& state) {
  const Pair& pair = Moved();
  const GsPicture same = pair.b;
  GsPicture out;
  GsBlendStats s;
  for (auto _ : state) {
    Evict(state);
    s = BlendGsPictures(same, pair.b, 0.5f, out, Options());
    benchmark::DoNotOptimize(out.words[2].data());
  }
  Report(state, s);
}
BENCHMARK(BM_BlendIdentical)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State& state) {
  const Pair& pair = Moved();
  GsPicture out;
  for (auto _ : state) {
    Evict(state);
    out = pair.b;
    benchmark::DoNotOptimize(out.words[2].data());
  }
}
BENCHMARK(BM_Copy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zo2zori

BENCHMARK_MAIN();
