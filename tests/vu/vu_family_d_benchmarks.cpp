// Google Benchmark of the family-D VU1 programs on 100 vertices: program 0 (the set-up and a batch
// of 50) and then program 1 (the next 50 on the same constants; one batch holds at most 81), as
// translated blocks, plain and Fast, against the interpreter alone and the JIT, for looking at
// timings by hand:
//   vu_family_d_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_chain (both batches) and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_d_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_d;
using zo2zori::Vu;

enum class Mode { kInterpreted, kJit, kJitFast, kBlocks, kBlocksFast };

void Batches100(benchmark::State& state, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  Random r(100);
  const Batch batches[2] = {RandomBatch(r, 50, 0x40), RandomBatch(r, 50, 0x40 + 0x100)};
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  zo2zori::testing::family_a::LoadCode(vu, vu_generated::kPrograms[0].code);
  zo2zori::testing::family_a::LoadCode(vu, vu_generated::kPrograms[1].code);
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.blocks_on = mode == Mode::kJit || mode == Mode::kJitFast ? 0 : 1;
  vu.jit_on = mode == Mode::kJit || mode == Mode::kJitFast ? 1 : 0;
  vu.fast = mode == Mode::kJitFast || mode == Mode::kBlocksFast ? 1 : 0;
  vu.packet_sink = [](const u32*, u32) {};
  u64 pairs = 0;
  const auto chain = [&] {
    LayBatch(vu, batches[0], true);
    pairs += vu.Run(0x0000, 0x1000000);
    LayBatch(vu, batches[1], false);
    pairs += vu.Run(0x0458, 0x1000000);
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

BENCHMARK_CAPTURE(Batches100, programs0and1_interpreter, Mode::kInterpreted);
BENCHMARK_CAPTURE(Batches100, programs0and1_jit, Mode::kJit);
BENCHMARK_CAPTURE(Batches100, programs0and1_jit_fast, Mode::kJitFast);
BENCHMARK_CAPTURE(Batches100, programs0and1_blocks, Mode::kBlocks);
BENCHMARK_CAPTURE(Batches100, programs0and1_blocks_fast, Mode::kBlocksFast);

}  // namespace

BENCHMARK_MAIN();
