// Google Benchmark of the family-C VU1 programs 6, 7, 9, 11, 12, 17, 28, 27 and 34 on 100 vertices:
// two batches of 50 (the input and output of one batch of 100 would overlap in data memory), each
// run from the program's entry on the registers the image's code ahead of it leaves (programs 9, 17
// and 28 from data memory alone, program 27 on those program 6 starts from, their matrix A the
// model matrix's near inverse; program 12 on what one interpreted run of program 6 left before the
// timing starts), with two point lights, as translated blocks, plain and Fast, against the
// interpreter alone and the JIT, for looking at timings by hand:
//   vu_family_c_benchmarks [--benchmark_filter=REGEX]
// Each reports ns_per_chain (both batches) and ns_per_pair. Timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_c_model.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing::family_c;
using zo2zori::Vu;

enum class Mode { kInterpreted, kJit, kJitFast, kBlocks, kBlocksFast };

// A batch of n vertices at top, about one in ten out of the guard band, two point lights; for
// program 9 also matrix A and the packet its first stage kicks, the model matrix near the unit
// axes so that A·B places the vertices as for the others.
Batch RandomBatch(Random& r, u32 n, u32 top, int number) {
  Batch b;
  b.top = top;
  for (u32 i = 0; i < 4; ++i) {
    b.c[i] = Lanes(r, -1, 1);
    b.transform[i] = Quad{};
    b.transform[i].w[i] = Bits(1.0f);
    b.point_colour[i] = Lanes(r, 0, 120);
    b.model[i] = Lanes(r, -1, 1);
    b.point[i] = Floats(r.Between(-500, 500), r.Between(-500, 500), r.Between(-500, 500), r.Between(1e-6f, 2e-5f));
  }
  b.model[3].w[3] = Bits(1.0f);
  if (number == 9 || number == 17 || number == 28 || number == 34) {
    for (u32 i = 0; i < 3; ++i) {
      b.model[i] = Lanes(r, -0.01f, 0.01f);
      b.model[i].w[i] = Bits(r.Between(0.99f, 1.01f));
    }
    b.model[3] = Floats(r.Between(-50, 50), r.Between(-50, 50), r.Between(-50, 50), 1.0f);
    NearInverseA(b);
    b.first[0] = Tag(1, true, 0, 1);
    b.first[1] = Lanes(r, -1, 1);
  }
  for (u32 i = 0; i < 3; ++i) b.light[i] = Lanes(r, 0, 1);
  b.ambient = Lanes(r, 0, 40);
  b.fog = Floats(0, 0, r.Between(-100, 100), r.Between(-200, 400));
  b.lights = 2;
  b.header[0] = Tag(1, true, 0, 1);
  b.header[1] = Lanes(r, 0, 1);
  for (u32 k = 0; k < n; ++k) {
    const float w = r.Between(0.5f, 2.0f);
    float x = 2048.0f + r.Between(-1500, 1500);
    if (r.Chance(10)) x = 2048.0f + 2047.0f + r.Between(1, 500);
    Vertex v;
    v.position = Floats(x * w, (2048.0f + r.Between(-1500, 1500)) * w, r.Between(1, 1000) * w, w);
    v.normal = Lanes(r, -1, 1);
    v.texture = Lanes(r, 0, 1);
    v.colour = Lanes(r, 0, 2);
    b.vertices.push_back(v);
  }
  return b;
}

void Batches100(benchmark::State& state, int number, Mode mode) {
  Vu& vu = zo2zori::Vu1();
  // programs 11, 12, 17, 27, 28 and 34 at rows 12, 13, 18, 28, 29 and 35
  const zo2zori::VuCompiled& program =
      vu_generated::kPrograms[number == 11   ? 12
                              : number == 12 ? 13
                              : number == 17 ? 18
                              : number == 27 ? 28
                              : number == 28 ? 29
                              : number == 34 ? 35
                                             : static_cast<u32>(number)];
  Random r(100);
  const Batch batches[2] = {RandomBatch(r, 50, 0x80, number), RandomBatch(r, 50, 0x80 + 0x180, number)};
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  const u32* segment = program.code + 1;
  if (number == 12) {
    // program 6's code (the same words from 0x12E8 on) and one run of it, for the registers
    const u32* six = vu_generated::kPrograms[6].code + 1;
    std::memcpy(vu.micro.bytes + six[0], six + 2, 4 * six[1]);
  }
  std::memcpy(vu.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++vu.code_generation;
  if (number == 12) {
    vu.translated_on = 0;
    vu.jit_on = 0;
    vu.packet_sink = [](const u32*, u32) {};
    Lay(vu, batches[0]);
    Program6Registers(vu, batches[0]);
    vu.Run(0x1110, 0x1000000);
  }
  vu.translated_on = mode == Mode::kInterpreted ? 0 : 1;
  vu.blocks_on = mode == Mode::kJit || mode == Mode::kJitFast ? 0 : 1;
  vu.jit_on = mode == Mode::kJit || mode == Mode::kJitFast ? 1 : 0;
  vu.fast = mode == Mode::kJitFast || mode == Mode::kBlocksFast ? 1 : 0;
  vu.packet_sink = [](const u32*, u32) {};
  u64 pairs = 0;
  const auto chain = [&] {
    for (const Batch& b : batches) {
      Lay(vu, b);
      if (number == 7) {
        Program7Registers(vu, b);
      } else if (number == 11) {
        Program11Registers(vu, b);
      } else if (number == 9 || number == 17 || number == 28 || number == 34) {
        Program9Data(vu, b);
      } else if (number == 12) {
        // the registers as the previous run left them
      } else {
        Program6Registers(vu, b);
      }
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

#define FAMILY_C_BENCHMARKS(N)                                                     \
  BENCHMARK_CAPTURE(Batches100, program##N##_interpreter, N, Mode::kInterpreted); \
  BENCHMARK_CAPTURE(Batches100, program##N##_jit, N, Mode::kJit);                 \
  BENCHMARK_CAPTURE(Batches100, program##N##_jit_fast, N, Mode::kJitFast);        \
  BENCHMARK_CAPTURE(Batches100, program##N##_blocks, N, Mode::kBlocks);           \
  BENCHMARK_CAPTURE(Batches100, program##N##_blocks_fast, N, Mode::kBlocksFast)

FAMILY_C_BENCHMARKS(6);
FAMILY_C_BENCHMARKS(7);
FAMILY_C_BENCHMARKS(9);
FAMILY_C_BENCHMARKS(11);
FAMILY_C_BENCHMARKS(12);
FAMILY_C_BENCHMARKS(17);
FAMILY_C_BENCHMARKS(28);
FAMILY_C_BENCHMARKS(27);
FAMILY_C_BENCHMARKS(34);

}  // namespace

BENCHMARK_MAIN();
