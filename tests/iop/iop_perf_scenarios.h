// What the instruction counts of iop_perf_counts.cpp and the timings of iop_benchmarks.cpp both
// run: a thread made by hand, and the interpreted loop of loads, stores, ALU work and branches.
#pragma once

#include "host/iop/iop_vm.h"

namespace zo2zori::testing::iop_perf {

// A thread of priority 10 at entry, its stack at 0x1E0000, made ready.
inline iop::Thread& AddThread(iop::Vm& vm, u32 entry) {
  const u32 id = vm.next_id++;
  iop::Thread& t = vm.threads[id];
  t.id = id;
  t.priority = 10;
  t.entry = entry;
  t.ctx.pc = entry;
  t.ctx.npc = entry + 4;
  t.ctx.gpr[29] = 0x1E0000;
  vm.MakeReady(t);
  return t;
}

constexpr u32 R(u32 funct, u32 rs, u32 rt, u32 rd, u32 sa = 0) {
  return (rs << 21) | (rt << 16) | (rd << 11) | (sa << 6) | funct;
}
constexpr u32 I(u32 op, u32 rs, u32 rt, u32 imm) { return (op << 26) | (rs << 21) | (rt << 16) | (imm & 0xFFFF); }

// The loop's body of loads, stores, ALU work and branches: t0 walks a 16 KiB window at s1, and
// the branch goes back to the body's first word. tests/fixtures/iop/r3000/loop.S has the same
// words, for qemu-mipsel's run of them.
constexpr u32 kLoopBody[] = {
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
};

// Lays the loop at 0x100000 (s1 = 0x40000, then the body, then a jump back to it) and adds a
// thread that runs it for ever.
inline void StartInterpretLoop(iop::Vm& vm) {
  constexpr u32 kLoop = 0x100000;
  u32 at = kLoop;
  vm.Write(at, I(15, 0, 17, 0x0004));  // lui s1, 4
  for (u32 word : kLoopBody) vm.Write(at += 4, word);
  vm.Write(at += 4, (2u << 26) | ((kLoop + 4) >> 2));  // j L
  vm.Write(at += 4, 0);                                 // nop
  AddThread(vm, kLoop);
}

}  // namespace zo2zori::testing::iop_perf
