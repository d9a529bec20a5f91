// Google Benchmark of the family-E VU1 program 33 on 100 vertices: two runs of 50 (a batch holds
// at most 63), each with its set-up, as translated blocks, plain and Fast, against the interpreter
// alone and the JIT, for looking at timings by hand:
//   vu_family_e_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_chain (both batches) and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_e_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_e;
using zo2zori::Vu;

enum class Mode { kInterpreted, kJit, kJitFast, kBlocks, kBlocksFast };

void Batches100(benchmark::State& state, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  Random r(100);
  const Batch batches[2] = {RandomBatch(r, 50, 0x60, 0), RandomBatch(r, 50, 0x60 + 0xD0, 0)};
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  zo2zori::testing::family_a::LoadCode(vu, vu_generated::kPrograms[34].code);
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.blocks_on = mode == Mode::kJit || mode == Mode::kJitFast ? 0 : 1;
  vu.jit_on = mode == Mode::kJit || mode == Mode::kJitFast ? 1 : 0;
  vu.fast = mode == Mode::kJitFast || mode == Mode::kBlocksFast ? 1 : 0;
  vu.packet_sink = [](const u32*, u32) {};
  u64 pairs = 0;
  const auto chain = [&] {
    for (const Batch& b : batches) {
      LayBatch(vu, b);
      pairs += vu.Run(0x1000, 0x1000000);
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

BENCHMARK_CAPTURE(Batches100, program33_interpreter, Mode::kInterpreted);
BENCHMARK_CAPTURE(Batches100, program33_jit, Mode::kJit);
BENCHMARK_CAPTURE(Batches100, program33_jit_fast, Mode::kJitFast);
BENCHMARK_CAPTURE(Batches100, program33_blocks, Mode::kBlocks);
BENCHMARK_CAPTURE(Batches100, program33_blocks_fast, Mode::kBlocksFast);

}  // namespace

BENCHMARK_MAIN();
