// What JIT-compiled VU code reaches outside its own instructions (vu_jit_access.h): the layout of
// the unit's and the run state's members, the runtime routines it calls, and the emitters the
// compiler shares.
#include "host/vu/vu_jit_access.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>

#include "host/vu/vu_fields.h"
#include "host/vu/vu_pipeline.h"
#include "lifted/primitives.h"

namespace zo2zori {
namespace {

using namespace vu_fields;

VuJitAccess::Layout BuildLayout() {
  constexpr u32 regs = offsetof(Vu, regs);
  VuJitAccess::Layout l{};
  l.data = offsetof(Vu, data) + offsetof(Vu::Span, bytes);
  l.vf = regs + offsetof(lifted::Context, vf);
  l.vi = regs + offsetof(lifted::Context, vi);
  l.acc = regs + offsetof(lifted::Context, acc);
  l.mac = offsetof(Vu, mac);
  l.status = offsetof(Vu, status);
  l.clip = offsetof(Vu, clip);
  l.p = offsetof(Vu, p);
  l.top = offsetof(Vu, top);
  l.itop = offsetof(Vu, itop);
  l.flag_result = offsetof(Vu, flag_result);
  l.cycle = offsetof(Vu, cycle);
  l.ready = offsetof(Vu, ready);
  l.q_next = offsetof(Vu, q_next);
  l.p_next = offsetof(Vu, p_next);
  l.q_due = offsetof(Vu, q_due);
  l.p_due = offsetof(Vu, p_due);
  l.q_pending = offsetof(Vu, q_pending);
  l.p_pending = offsetof(Vu, p_pending);
  l.next_landing = offsetof(Vu, next_landing);
  l.mac_next = offsetof(Vu, mac_next);
  l.status_next = offsetof(Vu, status_next);
  l.clip_next = offsetof(Vu, clip_next);
  l.flag_ring = offsetof(Vu, flag_ring);
  l.ring_head = offsetof(Vu, ring_head);
  l.ring_count = offsetof(Vu, ring_count);
  l.entry_size = sizeof(FlagUpdate);
  l.due = offsetof(FlagUpdate, due);
  l.entry_mac = offsetof(FlagUpdate, mac);
  l.entry_status = offsetof(FlagUpdate, status);
  l.entry_clip = offsetof(FlagUpdate, clip);
  l.has_mac = offsetof(FlagUpdate, has_mac);
  l.has_clip = offsetof(FlagUpdate, has_clip);
  l.pc = offsetof(VuRunState, pc);
  l.branch_target = offsetof(VuRunState, branch_target);
  l.end_pending = offsetof(VuRunState, end_pending);
  l.cycles = offsetof(VuRunState, cycles);
  l.stop = offsetof(VuRunState, stop);
  l.jit_fault = offsetof(Vu, jit_fault);
  return l;
}

// What LowerCop2Begin held back, per thread: VF[vf] lanes with value (vf -1: nothing), and the
// integer and control registers.
struct Staging {
  i32 vf = -1;
  u32 lanes = 0;
  u32 value[4] = {};
  bool words_staged = false;
  u32 words[32] = {};
};

thread_local Staging t_staging;

// A VU instruction word as the macro-mode COP2 word it is.
void RunMacro(lifted::Context& c, u32 word) {
  const u32 macro = 0x4A000000u | (word & 0x1FFFFFFu);
  lifted::FmacOp op;
  if (lifted::DecodeFmac(macro, &op)) {
    lifted::MacroFmac<true>(c, macro, lifted::FmacForm{op.kind, op.source, op.accumulate});
  } else {
    lifted::Cop2Slow(c, macro);
  }
}

void Keep(Vu& vu) {
  vu.jit_error = std::current_exception();
  vu.jit_fault = 1;
}

inline u64 Address(auto function) { return reinterpret_cast<u64>(function); }

}  // namespace

std::atomic<u64> VuJitAccess::cop2_calls{0};

const VuJitAccess::Layout& VuJitAccess::Offsets() {
  static const Layout layout = BuildLayout();
  return layout;
}

void VuJitAccess::LandNowHelper(Vu& vu, u64 cycle) noexcept {
  vu.cycle = cycle;
  vu.LandNow();
}

void VuJitAccess::LandFlagsHelper(Vu& vu, u64 cycle) noexcept { vu.LandFlags(cycle); }

void VuJitAccess::KickHelper(Vu& vu, u32 quadword) noexcept {
  try {
    vu.Kick(quadword);
  } catch (...) {
    Keep(vu);
  }
}

void VuJitAccess::EfuHelper(Vu& vu, u32 word, u64 cycle) noexcept {
  const u32 op2 = ((word >> 6) & 31) * 4 + (word & 3);
  u32 value;
  if (!VuEfu(op2, vu.regs.vf[Fs(word)], Fsf(word), &value)) return;
  vu.p_next = value;
  vu.p_pending = 1;
  vu.p_due = cycle + VuEfuLatency(op2);
  vu.next_landing = std::min(vu.next_landing, vu.p_due);
}

void VuJitAccess::DivHelper(Vu& vu, u32 packed, u64 cycle) noexcept {
  const u32 fs = packed & 31, fsf = (packed >> 5) & 3, ft = (packed >> 7) & 31, ftf = (packed >> 12) & 3;
  const u32 kind = (packed >> 14) & 3;
  vu.q_next = VuDivide(kind, vu.regs.vf[fs].u[fsf], vu.regs.vf[ft].u[ftf]);
  vu.q_pending = 1;
  vu.q_due = cycle + (kind == 2 ? kVuRsqrtLatency : kVuDivLatency);
  vu.next_landing = std::min(vu.next_landing, vu.q_due);
}

void VuJitAccess::LowerCop2Begin(Vu& vu, u32 word, u32 written) noexcept {
  cop2_calls.fetch_add(1, std::memory_order_relaxed);
  Staging& s = t_staging;
  s.vf = -1;
  s.words_staged = false;
  lifted::Context& c = vu.regs;
  const u32 reg = written & 31;
  u32 words[32];
  std::memcpy(words, c.vi, sizeof words);
  const lifted::Vector before = c.vf[reg];
  try {
    RunMacro(c, word);
  } catch (...) {
    Keep(vu);  // the macro-mode routines refuse a word before they change anything
    return;
  }
  if (std::memcmp(&c.vf[reg], &before, sizeof before) != 0) {
    s.vf = static_cast<i32>(reg);
    s.lanes = (written >> 5) & 15;
    std::memcpy(s.value, c.vf[reg].u, sizeof s.value);
    c.vf[reg] = before;
  }
  if (std::memcmp(c.vi, words, sizeof words) != 0) {
    s.words_staged = true;
    std::memcpy(s.words, c.vi, sizeof words);
    std::memcpy(c.vi, words, sizeof words);
  }
}

void VuJitAccess::UpperCop2Helper(Vu& vu, u32 word) noexcept {
  cop2_calls.fetch_add(1, std::memory_order_relaxed);
  try {
    RunMacro(vu.regs, word);
  } catch (...) {
    Keep(vu);
  }
}

void VuJitAccess::LowerCop2End(Vu& vu, u64 cycle, u32 packed) noexcept {
  Staging& s = t_staging;
  if (s.vf > 0) {
    u32 lanes = s.lanes;
    const u32 upper = packed & 63;
    if (upper != 0 && static_cast<i32>(upper - 1) == s.vf) lanes &= ~((packed >> 6) & 15);
    for (u32 i = 0; i < 4; ++i) {
      if ((lanes & (8u >> i)) == 0) continue;
      vu.regs.vf[s.vf].u[i] = s.value[i];
      if ((packed & (1u << 10)) != 0) vu.ready[s.vf][i] = cycle + kVuResultLatency;
    }
  }
  if (s.words_staged) std::memcpy(vu.regs.vi, s.words, sizeof s.words);
  vu.regs.vi[0] = 0;
  s.vf = -1;
  s.words_staged = false;
}

// ---- emitters ----

void EmitCallKeeping(Asm& a, u64 address, u32 keep) {
  if (keep & 1) a.MovdquStore(RSP, 0, XMM6);
  if (keep & 2) a.MovdquStore(RSP, 16, XMM7);
  a.MovImm64(RAX, address);
  a.CallReg(RAX);
  if (keep & 1) a.MovdquLoad(XMM6, RSP, 0);
  if (keep & 2) a.MovdquLoad(XMM7, RSP, 16);
}

void EmitLandFlagsIfAny(Asm& a, const VuJitAccess::Layout& l, u32 keep) {
  const i32 none = a.NewLabel();
  a.CmpMemImm32(RBX, static_cast<i32>(l.ring_count), 0);
  a.Jcc(kE, none);
  a.Mov64(RSI, R14);
  a.Mov64(RDI, RBX);
  EmitCallKeeping(a, Address(&VuJitAccess::LandFlagsHelper), keep);
  a.Bind(none);
}

void EmitFaultCheck(Asm& a, const VuJitAccess::Layout& l, i32 label) {
  a.CmpMemImm8(RBX, static_cast<i32>(l.jit_fault), 0);
  a.Jcc(kNe, label);
}

namespace {

// By the MAC flag of a result (Z of the lanes in bits 0-3, S in bits 4-7): Z and S of status
// (any lane zero, any negative) and the same bits again as its sticky ZS and SS.
struct StatusBits {
  u8 bits[256];
  constexpr StatusBits() : bits{} {
    for (u32 mac = 0; mac < 256; ++mac) {
      const u32 v = ((mac & 0x0F) != 0 ? 1u : 0u) | ((mac & 0xF0) != 0 ? 2u : 0u);
      bits[mac] = static_cast<u8>(v | v << 6);
    }
  }
};
constexpr StatusBits kStatusBits;

}  // namespace

void EmitFlagsFromXmm(Asm& a, const VuJitAccess::Layout& l, u32 lanes, FlagWork work, Xmm value, Xmm spare) {
  lanes &= 15;
  // kSticky looks at the lanes in register order (x in bit 0), the others turn the value around
  // first so that the lane masks come out in dest order (x in bit 3), as MAC has them.
  const u32 mask = work == FlagWork::kSticky
                       ? ((lanes & 8) >> 3 | (lanes & 4) >> 1 | (lanes & 2) << 1 | (lanes & 1) << 3)
                       : lanes;
  if (work != FlagWork::kSticky) a.Pshufd(value, value, 0x1B);
  a.Movmskps(RDX, value);  // signs
  a.PandConst(value, kPoolAbs);
  a.Pxor(spare, spare);
  a.Pcmpeqd(value, spare);
  a.Movmskps(RAX, value);  // zeros
  a.And32Imm(RAX, mask);
  a.And32Imm(RDX, mask);
  a.Shl32Imm(RDX, 4);
  a.Or32(RAX, RDX);  // MAC (for kSticky with its lanes in another order, which Z and S ignore)
  if (work == FlagWork::kMac) {
    a.Store32(RBX, static_cast<i32>(l.mac_next), RAX);
    return;
  }
  if (work == FlagWork::kMacAndStatus) a.Store32(RBX, static_cast<i32>(l.mac_next), RAX);
  a.MovImm64(RCX, reinterpret_cast<u64>(kStatusBits.bits));
  a.Movzx8Sib(RAX, RCX, RAX);
  if (work == FlagWork::kSticky) {
    a.And32Imm(RAX, 0xC0);
    a.Or32ToMem(RBX, static_cast<i32>(l.status_next), RAX);
    return;
  }
  // Z and S replaced, the sticky bits added, the other status bits kept.
  a.Load32(RCX, RBX, static_cast<i32>(l.status_next));
  a.And32Imm(RCX, ~3u);
  a.Or32(RCX, RAX);
  a.Store32(RBX, static_cast<i32>(l.status_next), RCX);
}

void EmitMerge(Asm& a, u32 lanes, Xmm value, Xmm old, Xmm mask) {
  a.MovdqaConst(mask, kPoolLaneMask + 16 * static_cast<i32>(lanes & 15));
  a.Pand(value, mask);
  a.Pandn(mask, old);
  a.Por(value, mask);
}

void EmitBlendStore(Asm& a, Reg base, i32 disp, u32 lanes, Xmm value, Xmm s1, Xmm s2) {
  lanes &= 15;
  if (lanes == 0) return;
  if (lanes != 15) {
    a.MovdquLoad(s1, base, disp);
    EmitMerge(a, lanes, value, s1, s2);
  }
  a.MovdquStore(base, disp, value);
}

void EmitCleanLanes(Asm& a, Xmm value, Xmm s1, Xmm s2) {
  a.Movdqa(s1, value);
  a.PandConst(s1, kPoolAbs);
  a.Pxor(value, s1);  // the signs alone
  a.MovdqaConst(s2, kPoolSmallestNormal);
  a.Pcmpgtd(s2, s1);  // lanes below the smallest normal
  a.PminudConst(s1, kPoolFltMax);
  a.Pandn(s2, s1);
  a.Por(value, s2);
}

}  // namespace zo2zori
