// Google Benchmark of the family-A VU1 programs 3, 8, 18, 20, 21 and 29 on a batch of 100
// vertices: the translated blocks, plain and Fast, against the interpreter alone and the JIT, for
// looking at timings by hand:
//   vu_family_a_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_batch and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_a_model.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_a;
using zo2zori::Vu;

enum class Mode { kInterpreted, kJit, kJitFast, kBlocks, kBlocksFast };

// The registers the initialisation sets up, and those a program adds its constants to cleared
// (program 8 to VF17-VF19, program 20 2048 to VF18.xy, program 21 1.0): laid before every batch, so
// that every batch is the same.
void Registers(Vu& vu, const Batch& b, int program) {
  for (u32 c = 0; c < 4; ++c) SetQuad(vu.regs.vf[1 + c], Apply(b.a, b.b[c]));
  for (u32 c = 0; c < 3; ++c) SetQuad(vu.regs.vf[5 + c], b.b[c]);
  SetQuad(vu.regs.vf[17], Floats(0, 0, 0, 16777216.0f));
  SetQuad(vu.regs.vf[18], Floats(2048.0f, 2048.0f, 0, 2047.0f));
  SetQuad(vu.regs.vf[19], Floats(255.0f, 255.0f, 255.0f, 255.0f));
  SetQuad(vu.regs.vf[24], Floats(0, 0, 0, 0));
  if (program == 8) {
    for (const u32 v : {17u, 18u, 19u}) std::memset(vu.regs.vf[v].u, 0, 16);
  }
  if (program == 20) vu.regs.vf[18].f[0] = vu.regs.vf[18].f[1] = 0.0f;
  if (program == 21) vu.regs.vf[18].f[0] = vu.regs.vf[18].f[1] = 2047.0f;
  vu.regs.vi[3] = 0x8000;
  vu.regs.vi[lifted::kVuI] = Bits(1.0f);
}

void Batch100(benchmark::State& state, u32 row, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  const zo2zori::VuCompiled& program = vu_generated::kPrograms[row];
  const int number = row == 3 ? 3 : row == 8 ? 8 : row == 19 ? 18 : row == 21 ? 20 : row == 22 ? 21 : 29;
  Random r(100);
  BatchOptions o;
  o.n = 100;
  o.fail_percent = 10;
  const Batch b = RandomBatch(r, o);
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  LoadCode(vu, program.code);
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.blocks_on = mode == Mode::kJit || mode == Mode::kJitFast ? 0 : 1;
  vu.jit_on = mode == Mode::kJit || mode == Mode::kJitFast ? 1 : 0;
  vu.fast = mode == Mode::kJitFast || mode == Mode::kBlocksFast ? 1 : 0;
  vu.packet_sink = [](const u32*, u32) {};
  // The JIT compiles a program at its third run: three batches before the timed ones.
  for (int warm = 0; warm < 3; ++warm) {
    Lay(vu, b);
    Registers(vu, b, number);
    vu.Run(program.entry, 0x1000000);
  }
  const u64 aot = vu.aot_pairs, jit = vu.jit_pairs;
  u64 pairs = 0, batches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Lay(vu, b);
    Registers(vu, b, number);
    state.ResumeTiming();
    pairs += vu.Run(program.entry, 0x1000000);
    ++batches;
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
  state.counters["ns_per_batch"] =
      benchmark::Counter(static_cast<double>(batches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_pair"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#define FAMILY_A_BENCHMARKS(N, ROW)                                                        \
  BENCHMARK_CAPTURE(Batch100, program##N##_interpreter, ROW, Mode::kInterpreted);        \
  BENCHMARK_CAPTURE(Batch100, program##N##_jit, ROW, Mode::kJit);                        \
  BENCHMARK_CAPTURE(Batch100, program##N##_jit_fast, ROW, Mode::kJitFast);               \
  BENCHMARK_CAPTURE(Batch100, program##N##_blocks, ROW, Mode::kBlocks);                  \
  BENCHMARK_CAPTURE(Batch100, program##N##_blocks_fast, ROW, Mode::kBlocksFast)

FAMILY_A_BENCHMARKS(3, 3);
FAMILY_A_BENCHMARKS(8, 8);
FAMILY_A_BENCHMARKS(18, 19);
FAMILY_A_BENCHMARKS(20, 21);
FAMILY_A_BENCHMARKS(21, 22);
FAMILY_A_BENCHMARKS(29, 30);

}  // namespace

BENCHMARK_MAIN();
