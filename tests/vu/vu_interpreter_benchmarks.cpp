// Google Benchmark programs of the VU interpreter, for looking at timings by hand:
//   vu_interpreter_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_pair, the host time of one interpreted instruction pair (shown as seconds
// with an SI prefix, e.g. "30n"). Timings are never checked.
#include <benchmark/benchmark.h>

#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::vu;
namespace up = zo2zori::testing::vu::upper;
namespace lo = zo2zori::testing::vu::lower;

using zo2zori::Vu;

void Report(benchmark::State& state, u64 pairs) {
  state.SetItemsProcessed(static_cast<int64_t>(pairs));
  state.counters["ns_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Prepare(Vu& vu) {
  vu.jit_on = 0;  // the interpreter alone
  for (int r = 1; r < 32; ++r) {
    for (int i = 0; i < 4; ++i) vu.regs.vf[r].f[i] = 0.25f * static_cast<float>(r + i);
  }
  for (u32 q = 0; q < 1024; ++q) {
    for (int i = 0; i < 4; ++i) vu.Quad(q)[i] = Bits(1.0f + 0.001f * static_cast<float>(q));
  }
}

// A vertex loop as VU1 programs have them: load, a matrix product through ACC, a divide for the
// perspective, store; an endless loop with a delay slot.
void VertexLoop(benchmark::State& state) {
  Vu& vu = zo2zori::Vu1();
  Prepare(vu);
  Write(vu, 0,
        {{lo::Lqi(kXYZW, 1, 1), up::MulaBc(kLaneX, kXYZW, 10, 1)},
         {lo::Nop(), up::MaddaBc(kLaneY, kXYZW, 11, 1)},
         {lo::Nop(), up::MaddaBc(kLaneZ, kXYZW, 12, 1)},
         {lo::Iaddi(3, 3, -1), up::MaddBc(kLaneW, kXYZW, 2, 13, 1)},
         {lo::Div(0, kLaneW, 2, kLaneW), up::Nop()},
         {lo::Waitq(), up::MulQ(kXYZ, 2, 2)},
         {lo::Sqi(kXYZW, 2, 2), up::Nop()},
         {lo::B(lo::Offset(0x38, 0)), up::Nop()},
         {lo::Nop(), up::Nop()}});
  u64 pairs = 0;
  for (auto _ : state) pairs += vu.Run(0, 100000);
  Report(state, pairs);
}
BENCHMARK(VertexLoop);

// Straight FMAC work with lower NOPs, the most common pair.
void FmacPairs(benchmark::State& state) {
  Vu& vu = zo2zori::Vu1();
  Prepare(vu);
  Write(vu, 0,
        {{lo::Nop(), up::Mul(kXYZW, 4, 1, 2)},
         {lo::Nop(), up::AddBc(kLaneX, kXYZW, 5, 3, 2)},
         {lo::Nop(), up::Madd(kXYZW, 6, 7, 8)},
         {lo::Nop(), up::Sub(kXYZ, 9, 10, 11)},
         {lo::Nop(), up::Max(kXYZW, 12, 13, 14)},
         {lo::Nop(), up::Adda(kXYZW, 15, 16)},
         {lo::B(lo::Offset(0x30, 0)), up::Mul(kXYZW, 17, 18, 19)},
         {lo::Nop(), up::Nop()}});
  u64 pairs = 0;
  for (auto _ : state) pairs += vu.Run(0, 100000);
  Report(state, pairs);
}
BENCHMARK(FmacPairs);

// Integer work, loads, stores and branches, with the EE-routine moves.
void LowerPairs(benchmark::State& state) {
  Vu& vu = zo2zori::Vu1();
  Prepare(vu);
  Write(vu, 0,
        {{lo::Lq(kXYZW, 1, 1, 4), up::Nop()},
         {lo::Iaddiu(1, 1, 3), up::Nop()},
         {lo::Move(kXYZW, 3, 4), up::Nop()},
         {lo::Mr32(kXYZW, 5, 6), up::Nop()},
         {lo::Sq(kXYZW, 7, 2, 1), up::Nop()},
         {lo::Fmand(4, 1), up::Nop()},
         {lo::Ibeq(4, 4, lo::Offset(0x30, 0)), up::Nop()},
         {lo::Iadd(5, 5, 1), up::Nop()}});
  u64 pairs = 0;
  for (auto _ : state) pairs += vu.Run(0, 100000);
  Report(state, pairs);
}
BENCHMARK(LowerPairs);

}  // namespace

BENCHMARK_MAIN();
