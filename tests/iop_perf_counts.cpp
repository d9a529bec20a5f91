// Deterministic cost figures of the IOP model's hot paths, counted by callgrind (run under
// valgrind --tool=callgrind --collect-atstart=no; tests/iop_perf_check.py does). Each scenario
// prints one line:
//
//   <scenario> operations <n> allocations <operator new calls inside the measured part>
//
// Scenarios:
//   iop-interpret   a thread's loop of loads, stores, ALU work and branches under iop::Run;
//                   operations are IOP instructions
//   iop-quiet-run   iop::Run on a model that has nothing (no module was ever loaded)
//   iop-idle-pass   iop::Run on a model whose only thread is dormant: one whole pass that finds
//                   nothing to do
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/iop_vm.h"
#include "tests/support/allocations.h"

namespace {

using zo2zori::iop::Thread;
using zo2zori::iop::Vm;

struct Measured {
  u64 operations;
  u64 allocations;
};

template <typename Loop>
Measured Measure(Loop loop) {
  const u64 before = zo2zori::testing::Allocations();
  CALLGRIND_TOGGLE_COLLECT;
  const u64 operations = loop();
  CALLGRIND_TOGGLE_COLLECT;
  return {operations, zo2zori::testing::Allocations() - before};
}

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

Measured Interpret() {
  Vm& vm = zo2zori::iop::TheVm();
  constexpr u32 kLoop = 0x100000;
  // s1 = 0x40000; t0 walks a 16 KiB window.
  const u32 code[] = {
      I(15, 0, 17, 0x0004),   // lui s1, 4
      R(33, 17, 8, 15),       // L: addu t7, s1, t0
      I(35, 15, 9, 0),        // lw t1, 0(t7)
      I(9, 8, 8, 4),          // addiu t0, t0, 4
      I(12, 8, 8, 0x3FFC),    // andi t0, t0, 0x3FFC
      R(33, 10, 9, 10),       // addu t2, t2, t1
      R(0, 0, 9, 11, 3),      // sll t3, t1, 3
      R(38, 10, 11, 10),      // xor t2, t2, t3
      I(43, 15, 10, 0x4000),  // sw t2, 0x4000(t7)
      I(5, 8, 0, 0xFFF7),     // bne t0, zero, L
      I(9, 12, 12, 1),        // addiu t4, t4, 1
      (2u << 26) | ((kLoop + 4) >> 2),  // j L
      0,                                 // nop
  };
  for (u32 i = 0; i < sizeof code / 4; ++i) vm.Write(kLoop + 4 * i, code[i]);
  AddThread(vm, kLoop);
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s iop-interpret|iop-quiet-run|iop-idle-pass\n", argv[0]);
    return 64;
  }
  const std::string scenario = argv[1];
  Measured m{};
  if (scenario == "iop-interpret") {
    m = Interpret();
  } else if (scenario == "iop-quiet-run") {
    m = QuietRun();
  } else if (scenario == "iop-idle-pass") {
    m = IdlePass();
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
    return 64;
  }
  std::printf("%s operations %llu allocations %llu\n", scenario.c_str(), static_cast<unsigned long long>(m.operations),
              static_cast<unsigned long long>(m.allocations));
  return 0;
}
