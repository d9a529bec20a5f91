// Timings of the IOP model's hot paths by hand (Google Benchmark). No test is timed: the limits
// are checked as instruction counts (tests/iop_perf_check.py). Run with
// build/tests/iop_benchmarks; items per second of BM_IopInterpret are IOP instructions a second.
#include <benchmark/benchmark.h>

#include "host/iop_vm.h"

namespace {

using zo2zori::iop::Thread;
using zo2zori::iop::Vm;

constexpr u32 R(u32 funct, u32 rs, u32 rt, u32 rd, u32 sa = 0) {
  return (rs << 21) | (rt << 16) | (rd << 11) | (sa << 6) | funct;
}
constexpr u32 I(u32 op, u32 rs, u32 rt, u32 imm) { return (op << 26) | (rs << 21) | (rt << 16) | (imm & 0xFFFF); }

Thread& AddThread(Vm& vm, u32 entry) {
  const u32 id = vm.next_id++;
  Thread& t = vm.threads[id];
  t.id = id;
  t.priority = 10;
  t.entry = entry;
  t.ctx.pc = entry;
  t.ctx.npc = entry + 4;
  t.ctx.gpr[29] = 0x1E0000;
  vm.MakeReady(t);
  return t;
}

// The same loop as the iop-interpret count: loads, stores, ALU work and branches.
void BM_IopInterpret(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  Vm& vm = zo2zori::iop::TheVm();  // fills in the RAM view again
  constexpr u32 kLoop = 0x100000;
  const u32 code[] = {
      I(15, 0, 17, 0x0004), R(33, 17, 8, 15), I(35, 15, 9, 0),        I(9, 8, 8, 4),
      I(12, 8, 8, 0x3FFC),  R(33, 10, 9, 10), R(0, 0, 9, 11, 3),      R(38, 10, 11, 10),
      I(43, 15, 10, 0x4000), I(5, 8, 0, 0xFFF7), I(9, 12, 12, 1), (2u << 26) | ((kLoop + 4) >> 2), 0,
  };
  for (u32 i = 0; i < sizeof code / 4; ++i) vm.Write(kLoop + 4 * i, code[i]);
  AddThread(vm, kLoop);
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

BENCHMARK_MAIN();
