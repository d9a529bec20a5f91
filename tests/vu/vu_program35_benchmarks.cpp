// Google Benchmark of program 35 (family E's batch entry 0x1608) on 100 vertices: two batches of
// 50 (one batch holds at most 63), each run from 0x1608 on the registers the set-up member leaves
// (the matrix, the guard band (2048, 2048, 0, 2047), the depth limit 0), about one vertex in ten
// culled, as translated blocks, plain and Fast, against the interpreter alone and the JIT, for
// looking at timings by hand:
//   vu_family_e_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_chain (both batches) and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_a;
using zo2zori::Vu;

enum class Mode { kInterpreted, kJit, kJitFast, kBlocks, kBlocksFast };

struct Batch {
  u32 top;
  Quad header;
  std::vector<Quad> positions;
  std::vector<Quad> setup;
};

Batch RandomBatch(Random& r, u32 n, u32 top) {
  Batch b;
  b.top = top;
  b.header = Tag(n, true, 0, 3);
  b.header.w[2] = 0x512;
  for (u32 k = 0; k < n; ++k) {
    const float w = r.Between(0.5f, 2.0f);
    float x = 2048.0f + r.Between(-1500, 1500);
    if (r.Chance(10)) x = 2048.0f + 2047.0f + r.Between(1, 500);
    b.positions.push_back(Floats(x * w, (2048.0f + r.Between(-1500, 1500)) * w, r.Between(1, 1000) * w, w));
  }
  b.setup = {Tag(1, true, 0, 1), Quad{{r.Word(), r.Word(), r.Word(), r.Word()}}};
  return b;
}

void Lay(Vu& vu, const Batch& b) {
  vu.top = b.top;
  Put(vu, b.top, b.header);
  for (u32 k = 0; k < b.positions.size(); ++k) Put(vu, b.top + 1 + 4 * k, b.positions[k]);
  for (u32 i = 0; i < b.setup.size(); ++i) Put(vu, b.top + 0x100 + i, b.setup[i]);
}

void Batches100(benchmark::State& state, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  const zo2zori::VuCompiled& program = vu_generated::kPrograms[36];
  Random r(100);
  const Batch batches[2] = {RandomBatch(r, 50, 0x80), RandomBatch(r, 50, 0x80 + 0x180)};
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  LoadCode(vu, program.code);
  for (u32 c = 0; c < 4; ++c) {
    for (u32 l = 0; l < 4; ++l) vu.regs.vf[1 + c].f[l] = c == l ? 1.0f : 0.0f;
  }
  vu.regs.vf[18].f[0] = 2048.0f, vu.regs.vf[18].f[1] = 2048.0f, vu.regs.vf[18].f[2] = 0.0f,
  vu.regs.vf[18].f[3] = 2047.0f;
  for (u32 l = 0; l < 4; ++l) vu.regs.vf[24].f[l] = 0.0f;
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.blocks_on = mode == Mode::kJit || mode == Mode::kJitFast ? 0 : 1;
  vu.jit_on = mode == Mode::kJit || mode == Mode::kJitFast ? 1 : 0;
  vu.fast = mode == Mode::kJitFast || mode == Mode::kBlocksFast ? 1 : 0;
  vu.packet_sink = [](const u32*, u32) {};
  u64 pairs = 0;
  const auto chain = [&] {
    for (const Batch& b : batches) {
      Lay(vu, b);
      pairs += vu.Run(program.entry, 0x1000000);
    }
  };
  // The JIT compiles a program at its third run: three chains before the timed ones.
  for (int warm = 0; warm < 3; ++warm) chain();
  const u64 aot = vu.aot_pairs, jit = vu.jit_pairs;
  pairs = 0;
  u64 chains = 0;
  for (auto _ : state) {
    chain();
    ++chains;
  }
  if ((mode == Mode::kBlocks || mode == Mode::kBlocksFast) && vu.aot_pairs == aot) {
    state.SkipWithError("the translated blocks did not run");
  }
  if ((mode == Mode::kJit || mode == Mode::kJitFast) && vu.jit_pairs == jit) state.SkipWithError("the JIT did not run");
  vu.fast = 0;
  vu.blocks_on = 1;
  vu.jit_on = 1;
  vu.translated_on = 1;
  vu.packet_sink = nullptr;
  state.counters["ns_per_chain"] =
      benchmark::Counter(static_cast<double>(chains), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Batches100, program35_interpreter, Mode::kInterpreted);
BENCHMARK_CAPTURE(Batches100, program35_jit, Mode::kJit);
BENCHMARK_CAPTURE(Batches100, program35_jit_fast, Mode::kJitFast);
BENCHMARK_CAPTURE(Batches100, program35_blocks, Mode::kBlocks);
BENCHMARK_CAPTURE(Batches100, program35_blocks_fast, Mode::kBlocksFast);

}  // namespace

BENCHMARK_MAIN();
