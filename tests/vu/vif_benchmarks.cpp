// UNPACK throughput: whole runs through Words (the bulk and fast paths) beside the same data
// word by word through Word, for plain V4-32, the decoded formats and masked UNPACKs. Figures,
// not limits: tests/vu/vif_perf_check.py checks the ratios by instruction counts
// (tests/vu/vif_perf_counts.cpp).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/vu/vif.h"
#include "tests/vu/vif_perf_scenarios.h"
#include "zo2zori/vu.h"

namespace {

using zo2zori::testing::vif_perf::Scenario;

void Run(benchmark::State& state, u32 format, bool masked, bool bulk) {
  Scenario s(format, masked);
  for (auto _ : state) {
    if (bulk) {
      s.Bulk();
    } else {
      s.WordByWord();
    }
    benchmark::DoNotOptimize(s.unit.vu->data.bytes[0]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * s.Elements());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4 * s.DataWords());
}

void Register() {
  struct Row {
    const char* name;
    u32 format;
    bool masked;
  };
  // clang-format off
  const Row rows[] = {
      {"V4-32", 0xC, false}, {"V4-16", 0xD, false}, {"V4-8", 0xE, false},   {"V4-5", 0xF, false},
      {"V3-32", 0x8, false}, {"V3-16", 0x9, false}, {"V3-8", 0xA, false},   {"V2-32", 0x4, false},
      {"V2-16", 0x5, false}, {"V2-8", 0x6, false},  {"S-32", 0x0, false},   {"S-16", 0x1, false},
      {"S-8", 0x2, false},   {"masked V4-32", 0xC, true}, {"masked V3-32", 0x8, true}, {"masked V4-8", 0xE, true},
  };
  // clang-format on
  for (const Row& r : rows) {
    for (const bool bulk : {true, false}) {
      const std::string name = std::string("Unpack/") + r.name + (bulk ? "/bulk" : "/word");
      benchmark::RegisterBenchmark(name.c_str(),
                                   [r, bulk](benchmark::State& state) { Run(state, r.format, r.masked, bulk); });
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
