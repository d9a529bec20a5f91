// What JIT-compiled VU code reaches outside its own instructions: the byte positions of the
// unit's and the run state's members (Layout, taken from the real types), the runtime routines
// it calls for what it does not do inline (landing Q, P and flags, XGKICK, the EFU, the divider,
// and the macro-mode COP2 routines for words without an inline form), and four small emitters
// the compiler shares.
//
// Compiled code holds the unit in RBX, the run state in R12, the cycle limit in R13, the data
// memory in RBP, the unit's cycle in R14 and the run's cycles in R15, and calls the routines with
// the System V convention (the unit first). The routines that can meet an exception (XGKICK into
// a failed GS feed, a COP2 word the macro-mode routines refuse) never let it unwind into the
// compiled frame, which has no unwind information: they keep it in Vu::jit_error and set
// Vu::jit_fault, which the code tests after the call (EmitFaultCheck), and VuJitRun rethrows it.
//
// Everything here runs in the VU's floating-point mode (flush-to-zero, denormals-are-zero,
// rounding toward zero), set by the VU runner for the whole run.
#pragma once

#include <atomic>

#include "host/vu/vu_jit_asm.h"
#include "zo2zori/vu.h"

namespace zo2zori {

struct VuJitAccess {
  // Byte positions: in Vu unless noted. Member names are the fields'.
  struct Layout {
    u32 data;           // the data-memory pointer (Vu::data.bytes)
    u32 vf;             // VF0-VF31, 16 bytes each
    u32 vi;             // the 32 integer and control registers (I at 21, Q at 22)
    u32 acc;
    u32 mac, status, clip, p, top, itop;
    u32 flag_result;    // 16 bytes: where a result aimed at VF0 goes
    u32 cycle;
    u32 ready;          // u64 [32][4]
    u32 q_next, p_next, q_due, p_due, q_pending, p_pending;
    u32 next_landing;
    u32 mac_next, status_next, clip_next;
    u32 flag_ring, ring_head, ring_count;
    u32 entry_size;     // of one FlagUpdate, and the positions inside it:
    u32 due, entry_mac, entry_status, entry_clip, has_mac, has_clip;
    // In VuRunState.
    u32 pc, branch_target, end_pending, cycles, stop;
    u32 jit_fault;      // byte
  };

  // Built once, on first use (any thread).
  static const Layout& Offsets();

  // Calls of LowerCop2Begin and UpperCop2Helper so far: compiled code takes the macro-mode
  // routines only for words without an inline form.
  static std::atomic<u64> cop2_calls;

  // Sets the unit's cycle to cycle and lands the Q, P and flag results due then.
  static void LandNowHelper(Vu& vu, u64 cycle) noexcept;
  // Lands the flag updates due at cycle.
  static void LandFlagsHelper(Vu& vu, u64 cycle) noexcept;
  // XGKICK of the data quadword (masked by Vu::Kick).
  static void KickHelper(Vu& vu, u32 quadword) noexcept;
  // The EFU operation of the lower word into the pending P, due its latency after cycle. A code
  // that is no EFU operation changes nothing (as the interpreter has it).
  static void EfuHelper(Vu& vu, u32 word, u64 cycle) noexcept;
  // DIV, SQRT or RSQRT into the pending Q: packed = fs | fsf << 5 | ft << 7 | ftf << 12 |
  // kind << 14 (0 DIV, 1 SQRT, 2 RSQRT).
  static void DivHelper(Vu& vu, u32 packed, u64 cycle) noexcept;
  // A lower word through the macro-mode routines with its VF[written & 31] result (lanes
  // written >> 5 & 15) and its integer and control register results held back until
  // LowerCop2End, so that the upper instruction of the pair still reads the old values.
  static void LowerCop2Begin(Vu& vu, u32 word, u32 written) noexcept;
  // An upper word through the macro-mode routines; its results take effect at once.
  static void UpperCop2Helper(Vu& vu, u32 word) noexcept;
  // Commits what LowerCop2Begin held back: packed bits 0-5 the upper's destination VF + 1 (0:
  // none), bits 6-9 its lanes (which win over the lower's), bit 10: set the written lanes' ready
  // cycle to cycle + 4. VF0 is never written; VI0 is 0 afterwards.
  static void LowerCop2End(Vu& vu, u64 cycle, u32 packed) noexcept;
};

// Packs DivHelper's operands.
constexpr u32 PackDiv(u32 fs, u32 fsf, u32 ft, u32 ftf, u32 kind) {
  return (fs & 31) | (fsf & 3) << 5 | (ft & 31) << 7 | (ftf & 3) << 12 | (kind & 3) << 14;
}

// What EmitFlagsFromXmm computes.
enum class FlagWork : u32 {
  kMac = 0,           // MAC into mac_next
  kMacAndStatus = 1,  // MAC, and Z, S and their sticky bits into status_next
  kSticky = 2,        // only the sticky bits ORed into status_next (the flags are replaced unseen)
};

// Calls LandFlagsHelper(unit, R14) when the ring holds an entry. keep: XMM6 (bit 0) and XMM7
// (bit 1) survive the call, through the frame's first 32 bytes.
void EmitLandFlagsIfAny(Asm& a, const VuJitAccess::Layout& l, u32 keep = 0);
// A call of the routine at address, with XMM6 and XMM7 kept as for EmitLandFlagsIfAny.
void EmitCallKeeping(Asm& a, u64 address, u32 keep);
// Jumps to label when a runtime routine just kept an exception.
void EmitFaultCheck(Asm& a, const VuJitAccess::Layout& l, i32 label);
// The flags of the FMAC result in value under the dest field lanes; clobbers EAX, ECX, EDX,
// value and spare.
void EmitFlagsFromXmm(Asm& a, const VuJitAccess::Layout& l, u32 lanes, FlagWork work, Xmm value, Xmm spare);
// value = value in the dest field's lanes, old in the others (dest 0-15, not 15). Clobbers mask.
void EmitMerge(Asm& a, u32 lanes, Xmm value, Xmm old, Xmm mask);
// Stores the dest lanes of value into [base + disp]: nothing for 0, a whole store for 15, else a
// merge with the memory's other lanes through s1 and s2. Clobbers value, s1 and s2.
void EmitBlendStore(Asm& a, Reg base, i32 disp, u32 lanes, Xmm value, Xmm s1, Xmm s2);
// The VU's operand clean-up of value, lane by lane: zero or denormal to a zero of its sign,
// infinity or NaN to 0x7F7FFFFF of its sign, the rest unchanged. Clobbers s1 and s2.
void EmitCleanLanes(Asm& a, Xmm value, Xmm s1, Xmm s2);

}  // namespace zo2zori
