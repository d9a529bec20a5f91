// Google Benchmark of the family-B VU1 programs 5, 10, 14, 22, 24, 25, 26 and 30 on 100 vertices: a
// chain of two batches of 50 (a batch holds at most 63), the first through the program's entry and
// the second through program 10 at 0x3438 where the first stopped (program 10: both through it),
// as translated blocks, plain and Fast, against the interpreter alone and the JIT, for looking at
// timings by hand:
//   vu_family_b_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_chain and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_b_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_b;
using zo2zori::Vu;

enum class Mode { kInterpreted, kJit, kJitFast, kBlocks, kBlocksFast };

void Chain100(benchmark::State& state, u32 row, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  const zo2zori::VuCompiled& program = vu_generated::kPrograms[row];
  Random r(100);
  Options o;
  o.n = 50;
  o.fail_percent = 10;
  Batch first = RandomBatch(r, o), second = RandomBatch(r, o);
  // Both batches stay in data memory: the program writes only above their inputs.
  first.top = 40;
  second.top = 460;
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  LoadCode(vu, program.code);
  LoadCode(vu, vu_generated::kPrograms[11].code);
  Lay(vu, second);
  Lay(vu, first);
  SetUpRegisters(vu, first);
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.blocks_on = mode == Mode::kJit || mode == Mode::kJitFast ? 0 : 1;
  vu.jit_on = mode == Mode::kJit || mode == Mode::kJitFast ? 1 : 0;
  vu.fast = mode == Mode::kJitFast || mode == Mode::kBlocksFast ? 1 : 0;
  vu.packet_sink = [](const u32*, u32) {};
  const u32 entry = program.entry == 0x3430 ? 0x3438 : program.entry;
  u64 pairs = 0;
  const auto chain = [&] {
    vu.top = first.top;
    pairs += vu.Run(entry, 0x1000000);
    vu.top = second.top;
    pairs += vu.Run(0x3438, 0x1000000);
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

#define FAMILY_B_BENCHMARKS(N, ROW)                                               \
  BENCHMARK_CAPTURE(Chain100, program##N##_interpreter, ROW, Mode::kInterpreted); \
  BENCHMARK_CAPTURE(Chain100, program##N##_jit, ROW, Mode::kJit);                 \
  BENCHMARK_CAPTURE(Chain100, program##N##_jit_fast, ROW, Mode::kJitFast);        \
  BENCHMARK_CAPTURE(Chain100, program##N##_blocks, ROW, Mode::kBlocks);           \
  BENCHMARK_CAPTURE(Chain100, program##N##_blocks_fast, ROW, Mode::kBlocksFast)

FAMILY_B_BENCHMARKS(5, 5);
FAMILY_B_BENCHMARKS(10, 11);
FAMILY_B_BENCHMARKS(14, 15);
FAMILY_B_BENCHMARKS(22, 23);
FAMILY_B_BENCHMARKS(24, 25);
FAMILY_B_BENCHMARKS(25, 26);
FAMILY_B_BENCHMARKS(26, 27);
FAMILY_B_BENCHMARKS(30, 31);

}  // namespace

BENCHMARK_MAIN();
