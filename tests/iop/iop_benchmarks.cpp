// Timings of the IOP model's hot paths by hand (Google Benchmark). No test is timed: the limits
// are checked as instruction counts (tests/iop/iop_perf_check.py). Run with
// build/tests/iop_benchmarks; items per second of BM_IopInterpret are IOP instructions a second.
#include <benchmark/benchmark.h>

#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/iop/iop_perf_scenarios.h"

namespace {

using zo2zori::iop::Thread;
using zo2zori::iop::Vm;
using zo2zori::testing::iop_perf::AddThread;
using zo2zori::testing::iop_perf::StartInterpretLoop;

// The same loop as the iop-interpret count: loads, stores, ALU work and branches.
void BM_IopInterpret(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  Vm& vm = zo2zori::iop::TheVm();  // fills in the RAM view again
  StartInterpretLoop(vm);
  u64 total = 0;
  for (auto _ : state) {
    const u64 before = vm.instructions;
    zo2zori::iop::Run(1000000);
    total += vm.instructions - before;
  }
  state.SetItemsProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_IopInterpret);

void BM_IopQuietRun(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  for (auto _ : state) zo2zori::iop::Run(50000);
}
BENCHMARK(BM_IopQuietRun);

void BM_IopIdlePass(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  Vm& vm = zo2zori::iop::TheVm();  // fills in the RAM view again
  Thread& t = AddThread(vm, 0x100000);
  t.ready = false;
  t.wait = zo2zori::iop::Wait::Dormant;
  for (auto _ : state) zo2zori::iop::Run(50000);
}
BENCHMARK(BM_IopIdlePass);

}  // namespace

int main(int argc, char** argv) {
  zo2zori::SetVirtualClock(true);  // a still clock, as for the instruction counts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
