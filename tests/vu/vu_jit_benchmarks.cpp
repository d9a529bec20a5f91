// Google Benchmark programs of the VU JIT, for the figures by hand:
//   vu_jit_benchmarks [--benchmark_filter=REGEX]
// TransformAndLight/{interpreter,jit,jit_fast}: a VU1 vertex loop as the game's programs have
// it (matrix transform, normal transform, a light, the perspective divide, conversions, stores),
// in ns_per_pair; the JIT's speed-up is the interpreter's figure over the JIT's (timing and flags
// exact without fast mode; flags dropped where nothing reads them with it). Compile2048: one
// compile of a 2,048-pair program into a fresh arena, with its cost per pair. FirstRuns: 6,000
// distinct programs (the vertex loop, two vertices each) run once each through the VU's run
// entry: interpreted, with the JIT (which leaves first runs to the interpreter) and with the JIT
// compiling every program before its first run; the time is that of all 6,000. CacheHit: VuJitRun on a cached program
// whose first block does not fit the limit (lookup, compares, entry and exit), and on a
// two-pair program. Timings are never checked.
#include <benchmark/benchmark.h>

#include <random>

#include "host/vu/vu_jit.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::vu;
namespace up = zo2zori::testing::vu::upper;
namespace lo = zo2zori::testing::vu::lower;
using zo2zori::Vu;
using zo2zori::VuRunState;

void Report(benchmark::State& state, u64 pairs) {
  state.SetItemsProcessed(static_cast<int64_t>(pairs));
  state.counters["ns_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The vertex loop: position and normal in, clip flags, a lit colour and the screen position out.
const std::vector<Pair> kTransformAndLight = {
    {lo::Lqi(kXYZW, 1, 1), up::Nop()},
    {lo::Lqi(kXYZW, 2, 1), up::MulaBc(kLaneX, kXYZW, 10, 1)},
    {lo::Nop(), up::MaddaBc(kLaneY, kXYZW, 11, 1)},
    {lo::Nop(), up::MaddaBc(kLaneZ, kXYZW, 12, 1)},
    {lo::Nop(), up::MaddBc(kLaneW, kXYZW, 3, 13, 1)},
    {lo::Nop(), up::MulaBc(kLaneX, kXYZ, 14, 2)},
    {lo::Nop(), up::MaddaBc(kLaneY, kXYZ, 15, 2)},
    {lo::Nop(), up::MaddBc(kLaneZ, kXYZ, 4, 16, 2)},
    {lo::Div(0, kLaneW, 3, kLaneW), up::Clip(3, 3)},
    {lo::Nop(), up::Mul(kXYZ, 5, 4, 17)},
    {lo::Nop(), up::AddBc(kLaneY, kX, 5, 5, 5)},
    {lo::Nop(), up::AddBc(kLaneZ, kX, 5, 5, 5)},
    {lo::Nop(), up::MaxBc(kLaneX, kX, 5, 5, 0)},
    {lo::Nop(), up::MulBc(kLaneX, kXYZ, 6, 18, 5)},
    {lo::Waitq(), up::Add(kXYZ, 6, 6, 19)},
    {lo::Nop(), up::MulQ(kXYZ, 7, 3)},
    {lo::Nop(), up::Ftoi(1, kXYZ, 8, 7)},
    {lo::Nop(), up::Ftoi(0, kXYZ, 9, 6)},
    {lo::Sqi(kXYZW, 9, 2), up::Nop()},
    {lo::Sqi(kXYZW, 8, 2), up::Nop()},
    {lo::Iaddi(3, 3, -1), up::Nop()},
    {lo::Ibne(3, 0, lo::Offset(21 * 8, 0)), up::Nop()},
    {lo::Nop(), up::Nop()},
};

void Prepare(Vu& vu) {
  for (u32 r = 1; r < 32; ++r) {
    for (u32 i = 0; i < 4; ++i) vu.regs.vf[r].f[i] = 0.125f * static_cast<float>(r) - 0.5f * static_cast<float>(i);
  }
  for (u32 q = 0; q < 1024; ++q) {
    for (u32 i = 0; i < 4; ++i) vu.Quad(q)[i] = Bits(1.0f + 0.001f * static_cast<float>(q + i));
  }
  vu.regs.vi[1] = 0;
  vu.regs.vi[2] = 512;
  vu.regs.vi[3] = 0x7FFF;
  for (size_t i = 0; i < kTransformAndLight.size(); ++i) {
    std::memcpy(vu.micro.bytes + 8 * i, &kTransformAndLight[i], 8);
  }
  ++vu.code_generation;
}

void TransformAndLight(benchmark::State& state, bool jit, bool fast) {
  Vu& vu = zo2zori::Vu1();
  Prepare(vu);
  vu.jit_on = jit ? 1 : 0;
  vu.fast = fast ? 1 : 0;
  u64 pairs = 0;
  for (auto _ : state) pairs += vu.Run(0, 100000);
  Report(state, pairs);
  vu.jit_on = 1;
  vu.fast = 0;
}
BENCHMARK_CAPTURE(TransformAndLight, interpreter, false, false);
BENCHMARK_CAPTURE(TransformAndLight, jit, true, false);
BENCHMARK_CAPTURE(TransformAndLight, jit_fast, true, true);

// 2,047 pairs of the vertex loop's words without its branch, and an end.
void Compile2048(benchmark::State& state) {
  Vu vu(1);
  for (u32 i = 0; i < 2047; ++i) {
    Pair p = kTransformAndLight[i % 20];
    std::memcpy(vu.micro.bytes + 8 * i, &p, 8);
  }
  const Pair end{lo::Nop(), up::Nop() | up::kE};
  std::memcpy(vu.micro.bytes + 8 * 2047, &end, 8);
  u64 bytes = 0;
  for (auto _ : state) {
    zo2zori::ExecArena arena;
    const auto program = zo2zori::CompileProgram(vu.micro, 1, 0, false, arena);
    bytes = arena.used();
    benchmark::DoNotOptimize(program.get());
  }
  state.counters["code_bytes"] = static_cast<double>(bytes);
  state.counters["time_per_pair"] = benchmark::Counter(2048.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Compile2048)->Unit(benchmark::kMicrosecond)->Iterations(40);

// Programs never run before: every one differs from all earlier ones (in the count of its
// loop's vertices' base address), so no run finds a cached program.
u32 g_first_runs_serial = 0;

void FirstRuns(benchmark::State& state, bool jit, bool compile_first) {
  constexpr u32 kPrograms = 6000;
  Vu& vu = zo2zori::Vu1();
  Prepare(vu);
  vu.jit_on = jit ? 1 : 0;
  const u32 interpreted = zo2zori::SetJitInterpretedRuns(compile_first ? 0 : zo2zori::kJitInterpretedRuns);
  vu.fast = 0;
  u64 pairs = 0;
  for (auto _ : state) {
    for (u32 i = 0; i < kPrograms; ++i) {
      const u32 serial = g_first_runs_serial++;
      // VI1 = serial's low bits (the input), VI2 = 512 (the output), VI3 = 2 (vertices), then the
      // loop, ended after its last vertex.
      const Pair head[3] = {{lo::Iaddiu(1, 0, serial & 0x1FF), up::Nop()},
                            {lo::Iaddiu(2, 0, 512 + (serial >> 9 & 0x1FF)), up::Nop()},
                            {lo::Iaddiu(3, 0, 2), up::Nop()}};
      std::memcpy(vu.micro.bytes, head, sizeof head);
      for (size_t k = 0; k < kTransformAndLight.size(); ++k) {
        std::memcpy(vu.micro.bytes + 8 * (3 + k), &kTransformAndLight[k], 8);
      }
      const Pair end[2] = {{lo::Nop(), up::Nop() | up::kE}, {lo::Nop(), up::Nop()}};
      std::memcpy(vu.micro.bytes + 8 * (3 + kTransformAndLight.size()), end, sizeof end);
      ++vu.code_generation;
      pairs += vu.Run(0, 100000);
    }
  }
  state.counters["pairs_per_program"] =
      static_cast<double>(pairs) / (static_cast<double>(state.iterations()) * kPrograms);
  vu.jit_on = 1;
  zo2zori::SetJitInterpretedRuns(interpreted);
}
BENCHMARK_CAPTURE(FirstRuns, interpreter, false, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FirstRuns, jit, true, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FirstRuns, jit_compiling_each, true, true)->Unit(benchmark::kMillisecond)->Iterations(3);

void CacheHit(benchmark::State& state, bool runs) {
  Vu& vu = zo2zori::Vu1();
  Write(vu, 0x3000, {{lo::Nop(), up::Nop() | up::kE}, {lo::Nop(), up::Nop()}});
  const zo2zori::testing::vu_jit::VuMode mode;
  VuRunState warm;
  warm.pc = 0x3000;
  zo2zori::VuJitRun(vu, warm, 10);
  for (auto _ : state) {
    VuRunState rs;
    rs.pc = 0x3000;
    rs.cycles = runs ? 0 : 9;
    benchmark::DoNotOptimize(zo2zori::VuJitRun(vu, rs, 10));
  }
}
BENCHMARK_CAPTURE(CacheHit, no_room, false);
BENCHMARK_CAPTURE(CacheHit, two_pairs, true);

}  // namespace

BENCHMARK_MAIN();
