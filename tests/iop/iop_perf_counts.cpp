// Deterministic cost figures of the IOP model's hot paths, counted by callgrind
// (tests/perf/measure.h; tests/iop/iop_perf_check.py runs them).
//
// Scenarios:
//   iop-interpret   a thread's loop of loads, stores, ALU work and branches under iop::Run;
//                   operations are IOP instructions
//   iop-quiet-run   iop::Run on a model that has nothing (no module was ever loaded)
//   iop-idle-pass   iop::Run on a model whose only thread is dormant: one whole pass that finds
//                   nothing to do
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/iop/iop_perf_scenarios.h"
#include "tests/perf/measure.h"

namespace {

using zo2zori::iop::Thread;
using zo2zori::iop::Vm;
using zo2zori::testing::iop_perf::AddThread;
using zo2zori::testing::iop_perf::StartInterpretLoop;

using zo2zori::testing::perf::Measure;
using zo2zori::testing::perf::Measured;

Measured Interpret() {
  Vm& vm = zo2zori::iop::TheVm();
  StartInterpretLoop(vm);
  zo2zori::iop::Run(1000000);  // warm up
  return Measure([&] {
    const u64 before = vm.instructions;
    zo2zori::iop::Run(50000000);
    return vm.instructions - before;
  });
}

constexpr u64 kRuns = 1000000;

Measured QuietRun() {
  zo2zori::iop::TheVm();
  for (int i = 0; i < 1000; ++i) zo2zori::iop::Run(50000);
  return Measure([] {
    for (u64 i = 0; i < kRuns; ++i) zo2zori::iop::Run(50000);
    return kRuns;
  });
}

Measured IdlePass() {
  Vm& vm = zo2zori::iop::TheVm();
  Thread& t = AddThread(vm, 0x100000);
  t.ready = false;
  t.wait = zo2zori::iop::Wait::Dormant;
  for (int i = 0; i < 1000; ++i) zo2zori::iop::Run(50000);
  return Measure([] {
    for (u64 i = 0; i < kRuns / 10; ++i) zo2zori::iop::Run(50000);
    return kRuns / 10;
  });
}

}  // namespace

int main(int argc, char** argv) {
  // A still virtual clock: the sound model each pass drives has nothing to make, so only its
  // per-pass check counts here (its own costs are counted in tests/sound/sound_perf_counts.cpp).
  zo2zori::SetVirtualClock(true);
  return zo2zori::testing::perf::Main(
      argc, argv, {{"iop-interpret", Interpret}, {"iop-quiet-run", QuietRun}, {"iop-idle-pass", IdlePass}});
}
