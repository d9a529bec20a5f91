// Google Benchmark of VU1 programs 2 and 15 on a batch of 100 vertices: the translated blocks, plain
// and Fast, against the interpreter alone, for looking at timings by hand:
//   vu_program2_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_batch and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/vu/vu_blocks_15.h"
#include "generated/vu/vu_blocks_2.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_a;
using zo2zori::Vu;

enum class Mode { kInterpreted, kPlain, kFast };

// Program 15 runs on registers as program 2 leaves them at 0x00A0 (VI01 0: matrix A, which projects
// the batch as A·B does; VI03 8; I 2047), laid again before every batch.
void Batch100(benchmark::State& state, int program, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  Random r(100);
  BatchOptions o;
  o.n = 100;
  o.fail_percent = 10;
  const Batch b = RandomBatch(r, o);
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  LoadCode(vu, program == 2 ? vu_generated::kVu1Program2Code : vu_generated::kVu1Program15Code);
  const u32 entry = program == 2 ? 0x3CC0 : 0x00A0;
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.fast = mode == Mode::kFast ? 1 : 0;
  vu.jit_on = 0;
  vu.packet_sink = [](const u32*, u32) {};
  u64 pairs = 0, batches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Lay(vu, b);
    vu.regs.vi[1] = 0;
    vu.regs.vi[3] = 8;
    vu.regs.vi[lifted::kVuI] = Bits(2047.0f);
    for (const u32 v : {17u, 18u, 19u, 24u}) std::memset(vu.regs.vf[v].u, 0, 16);
    state.ResumeTiming();
    pairs += vu.Run(entry, 0x1000000);
    ++batches;
  }
  if (mode != Mode::kInterpreted && vu.aot_pairs == 0) state.SkipWithError("the translated blocks did not run");
  vu.fast = 0;
  state.counters["ns_per_batch"] =
      benchmark::Counter(static_cast<double>(batches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Translated(benchmark::State& state) { Batch100(state, 2, Mode::kPlain); }
void TranslatedFast(benchmark::State& state) { Batch100(state, 2, Mode::kFast); }
void Interpreted(benchmark::State& state) { Batch100(state, 2, Mode::kInterpreted); }
void Program15Translated(benchmark::State& state) { Batch100(state, 15, Mode::kPlain); }
void Program15TranslatedFast(benchmark::State& state) { Batch100(state, 15, Mode::kFast); }
void Program15Interpreted(benchmark::State& state) { Batch100(state, 15, Mode::kInterpreted); }
BENCHMARK(Translated);
BENCHMARK(TranslatedFast);
BENCHMARK(Interpreted);
BENCHMARK(Program15Translated);
BENCHMARK(Program15TranslatedFast);
BENCHMARK(Program15Interpreted);

}  // namespace

BENCHMARK_MAIN();
