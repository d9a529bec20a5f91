// Google Benchmark of VU1 program 2 on a batch of 100 vertices: the translated blocks against the
// interpreter alone, for looking at timings by hand:
//   vu_program2_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_batch and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include "generated/vu/vu_blocks_2.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_a;
using zo2zori::Vu;

void Batch100(benchmark::State& state, bool translated) {
  Vu& vu = zo2zori::Vu1();
  Random r(100);
  BatchOptions o;
  o.n = 100;
  o.fail_percent = 10;
  const Batch b = RandomBatch(r, o);
  LoadCode(vu, vu_generated::kVu1Program2Code);
  vu.translated_on = translated ? 1 : 0;
  vu.jit_on = 0;
  vu.packet_sink = [](const u32*, u32) {};
  u64 pairs = 0, batches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Lay(vu, b);
    state.ResumeTiming();
    pairs += vu.Run(0x3CC0, 0x1000000);
    ++batches;
  }
  if (translated && vu.aot_pairs == 0) state.SkipWithError("the translated blocks did not run");
  state.counters["ns_per_batch"] =
      benchmark::Counter(static_cast<double>(batches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Translated(benchmark::State& state) { Batch100(state, true); }
void Interpreted(benchmark::State& state) { Batch100(state, false); }
BENCHMARK(Translated);
BENCHMARK(Interpreted);

}  // namespace

BENCHMARK_MAIN();
