// The register file of one guest EE thread as translated code sees it, and the few entry points
// every translated function uses: guest calls, kernel calls and the loop-head check.
//
// Translated function contract (every F_XXXXXXXX follows it):
//  - Registers may live in host locals between call boundaries; before any call out (a guest call,
//    a kernel call, a runtime primitive that reads registers) every changed register is written
//    back, and after it what is used is reloaded.
//  - JAL/JALR: ra = address after the delay slot, write back, zo2zori::Dispatch(ctx, target).
//  - J/JR into another function: zo2zori::Dispatch(ctx, target), then return.
//  - JR ra: return from the host function.
//  - SYSCALL: v1 = service number, write back, lifted::Syscall(ctx); v0 holds the result.
//  - At the top of every loop whose head address in the game's code is known (loops that poll a
//    device register, a word that a handler or another thread changes, or a frame counter)
//    lifted::LoopHead(ctx, head), on every arrival, the first included. A loop without a known
//    head charges nothing, except a wait that must let the device or another thread move on,
//    which charges each pass.
//  - A function in the per-instruction form (below) charges every guest instruction instead.
#pragma once

#include <atomic>
#include <cstddef>

#include "zo2zori/types.h"

namespace lifted {

// One 128-bit VU vector: four single-precision lanes x, y, z, w (also seen as bit patterns).
union alignas(16) Vector {
  float f[4];
  u32 u[4];
  u64 d[2];
};
static_assert(sizeof(Vector) == 16 && alignof(Vector) == 16);

// MIPS general register numbers (index into Context::gpr / Context::gpr_hi).
enum Gpr : unsigned {
  kZero = 0, kAt = 1, kV0 = 2, kV1 = 3,
  kA0 = 4, kA1 = 5, kA2 = 6, kA3 = 7,
  kT0 = 8, kT1 = 9, kT2 = 10, kT3 = 11, kT4 = 12, kT5 = 13, kT6 = 14, kT7 = 15,
  kS0 = 16, kS1 = 17, kS2 = 18, kS3 = 19, kS4 = 20, kS5 = 21, kS6 = 22, kS7 = 23,
  kT8 = 24, kT9 = 25, kK0 = 26, kK1 = 27, kGp = 28, kSp = 29, kFp = 30, kRa = 31,
};

// VU0 integer and control registers, by COP2 control-register number (index into Context::vi).
enum VuControl : unsigned {
  kVuStatus = 16, kVuMac = 17, kVuClip = 18, kVuR = 20, kVuI = 21, kVuQ = 22,
  kVuCmsar0 = 27, kVuFbrst = 28, kVuVpuStat = 29,
};

// A plain structure: a new context is all zero bytes. Only `budget` and `preempt` are touched by
// other host threads; go through the helpers below for them.
struct Context {
  u64 gpr[32];     // bits 0-63 of r0-r31; 32-bit results are kept sign-extended
  u64 gpr_hi[32];  // bits 64-127 of r0-r31 (quadword and multimedia instructions)
  u64 hi;          // HI of pipeline 0
  u64 lo;          // LO of pipeline 0
  u64 hi1;         // HI of pipeline 1 (upper half of the 128-bit HI)
  u64 lo1;         // LO of pipeline 1
  u32 fpr[32];     // f0-f31 as single-precision bit patterns
  i32 fcc;         // COP1 condition: C.cond.S stores 1 or 0, BC1T/BC1F test nonzero
  i64 budget;      // loop budget, counted down at every loop head
  Vector vf[32];   // VU0 VF0-VF31 (macro mode)
  u32 vi[32];      // VU0 integer/control registers by COP2 control number
  Vector acc;      // VU0 accumulator
  i32 preempt;     // nonzero: stop at the next loop head
};

static_assert(offsetof(Context, gpr) == 0);
static_assert(offsetof(Context, gpr_hi) == 256);
static_assert(offsetof(Context, hi) == 512);
static_assert(offsetof(Context, lo) == 520);
static_assert(offsetof(Context, hi1) == 528);
static_assert(offsetof(Context, lo1) == 536);
static_assert(offsetof(Context, fpr) == 544);
static_assert(offsetof(Context, fcc) == 672);
static_assert(offsetof(Context, budget) == 680);
static_assert(offsetof(Context, vf) == 688 && offsetof(Context, vf) % 16 == 0);
static_assert(offsetof(Context, vi) == 1200);
static_assert(offsetof(Context, acc) == 1328 && offsetof(Context, acc) % 16 == 0);
static_assert(offsetof(Context, preempt) == 1344);
static_assert(sizeof(Context) == 1360 && alignof(Context) == 16);
// VCALLMS copies VF, the control words and ACC as one block.
static_assert(offsetof(Context, acc) + sizeof(Vector) - offsetof(Context, vf) == 32 * 16 + 32 * 4 + 16);

// Budget and preempt word: relaxed atomics. On x86-64 the loads and stores are plain moves.
inline i64 LoadBudget(Context& c) { return std::atomic_ref<i64>(c.budget).load(std::memory_order_relaxed); }
inline void StoreBudget(Context& c, i64 value) {
  std::atomic_ref<i64>(c.budget).store(value, std::memory_order_relaxed);
}
// Used from other host threads (watchdog, vertical-blank timer, interrupt waits).
inline i64 ExchangeBudget(Context& c, i64 value) {
  return std::atomic_ref<i64>(c.budget).exchange(value, std::memory_order_relaxed);
}
inline i32 LoadPreempt(Context& c) { return std::atomic_ref<i32>(c.preempt).load(std::memory_order_relaxed); }
inline void StorePreempt(Context& c, i32 value) {
  std::atomic_ref<i32>(c.preempt).store(value, std::memory_order_relaxed);
}

// Translated code's function type.
using Function = void (*)(Context&);

// Called at a loop head when the budget ran out or the preempt word is set; returns when the
// loop may go on. Hands control to loop_head_hook, or throws Abort{loop_head, 2} without one.
void BudgetSpent(Context& c, u32 loop_head);

// Installed by the scheduler; null until then.
extern void (*loop_head_hook)(Context&, u32 loop_head);

// The loop-head check, made on every arrival at a loop head: the budget is counted down in
// memory (one unlocked subtract, so another thread's exchange is seen at the next arrival), and
// a budget that was 0 or less before the subtract, or a preempt request, hands over.
inline void LoopHead(Context& c, u32 loop_head) {
  bool spent;
  asm volatile("subq $1, %[budget]" : [budget] "+m"(c.budget), "=@ccl"(spent));
  if (spent || LoadPreempt(c) != 0) [[unlikely]] {
    BudgetSpent(c, loop_head);
  }
}

// ---- per-instruction form ----
// A function whose guest code jumps through a table of its own code addresses has one entry per
// guest instruction and one budget unit per instruction (a branch and its delay slot are one
// unit), each checked as a loop head at that instruction's address.

// A straight run of `units` guest instructions from pc (4 bytes apart, one unit each), charged as
// a LoopHead at each of them would be: when the budget runs out at the k-th, BudgetSpent(c,
// pc + 4k) is called and the run goes on. With budget to spare it is one subtract.
inline void ChargeStretch(Context& c, u32 pc, u32 units) {
  if (LoadBudget(c) >= static_cast<i64>(units) && LoadPreempt(c) == 0) [[likely]] {
    asm volatile("subq %[units], %[budget]" : [budget] "+m"(c.budget) : [units] "r"(static_cast<i64>(units)));
    return;
  }
  for (u32 k = 0; k < units; ++k) LoopHead(c, pc + 4 * k);
}

// The instruction index of a computed jump's target t in a function that starts at start:
// (t - start) rotated right by 2, so that a target below start or not a multiple of 4 lands far
// outside every function. An index past the function's last instruction is a tail call.
inline u32 EntryIndex(u32 target, u32 start) {
  const u32 d = target - start;
  return d >> 2 | d << 30;
}

// An in-range jump target for which the translation has no entry (a function whose only known
// entries are its named addresses, and that instruction is none of them, so what the game's
// code does from there is not known): ends the run with zo2zori::Unimplemented naming both
// addresses.
[[noreturn]] void UnknownEntry(u32 function, u32 target);

// A case or phase index of a table dispatch whose stage is not known (or whose stage's result is
// not known): ends the run with zo2zori::Unimplemented naming the routine and the index.
[[noreturn]] void UnknownCase(u32 function, u32 index);

// A table row that starts inside another translated function's code and runs on its frame, which
// no routine enters there: ends the run with zo2zori::Unimplemented naming both addresses.
[[noreturn]] void UnenteredEntry(u32 function, u32 entry);

// A guest call (JAL/JALR): exactly zo2zori::Dispatch.
void Call(Context& c, u32 target);
// A guest jump into another function: exactly zo2zori::Dispatch; the last two arguments are unused.
void TailCall(Context& c, u32 target, u32 unused1 = 0, u32 unused2 = 0);
// SYSCALL: exactly zo2zori::KernelSyscall, which reads the service number from v1.
void Syscall(Context& c);
// A conditional trap whose condition holds: throws Abort{address, 1}.
[[noreturn]] void Trap(u32 address);

// A branch of a translated function that its own construction rules out (a step that none of its
// cases has, where every place it can go to has one): a fault of the translation, not of the
// game. Ends the run with a host error (std::logic_error) naming the function and the place;
// kept apart from the stops above, which are known readings of the game's code.
[[noreturn]] void Unreachable(u32 function, u32 at);

}  // namespace lifted
