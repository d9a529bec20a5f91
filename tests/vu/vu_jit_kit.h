// What the VU JIT's tests share: the VU's floating-point mode for a scope, a stand-in compiler
// for the tests of the entry and the cache (each program it makes runs one pair and tells which
// program ran, or calls one runtime routine that keeps an exception), compiling at the first
// run, and for the cache's tests a family of distinct programs with their comparison against the
// interpreter.
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/vu/vu_jit.h"
#include "host/vu/vu_jit_access.h"
#include "tests/support/vu_encoder.h"

namespace zo2zori::testing::vu_jit {

// The VU runner's floating-point mode (flush-to-zero, denormals-are-zero, rounding toward zero).
class VuMode {
 public:
  VuMode() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0xE040u); }
  ~VuMode() { _mm_setcsr(saved_); }
  VuMode(const VuMode&) = delete;
  VuMode& operator=(const VuMode&) = delete;

 private:
  u32 saved_;
};

inline std::string Hex(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
  return text;
}

// What a run leaves that the rest of a program can observe, for comparing compiled code with the
// interpreter: what is due at the unit's cycle lands first (the interpreter lands at every pair,
// compiled code when something reads), a lane ready by now counts as ready whenever it became so
// (compiled code records ready cycles only where a reader or a block edge is near), and the flag
// ring is what waits in it, oldest first, wherever it starts. Lands the unit's due results.
inline vu::RunResult Observe(Vu& vu, u64 pairs) {
  vu.LandFlags(vu.cycle);
  vu.LandQp(vu.cycle);
  vu::RunResult r = vu::Capture(vu, pairs);
  for (auto& lanes : r.ready) {
    for (u64& ready : lanes) ready = std::max(ready, vu.cycle);
  }
  r.ring_head = 0;
  return r;
}

// What the stand-in compiler's programs do.
enum class Shape {
  kOnePair,      // run the start pair: VI1 = the program's serial, VI2 = its start, VI3 + 1, pc + 8;
                 // stop when the pair has the E bit; nothing when the limit leaves no room
  kRefusedWord,  // LowerCop2Begin with a word the macro-mode routines refuse
  kFailedKick,   // XGKICK of data quadword 0
};

inline Shape g_shape = Shape::kOnePair;
inline u32 g_serial = 0;  // programs made so far
// The word kRefusedWord hands over: no macro-mode operation has special code 0x50.
inline constexpr u32 kRefused = 0x80000000u | 0x14u << 6 | 0x3C;

// A start pair whose lower word is this gets no program.
inline constexpr u32 kNoProgram = 0x80000000u | 15u << 16 | 0x1Au << 6 | 0x3C | 1;  // XITOP VI15

inline std::unique_ptr<JitProgram> StandInCompiler(Vu::Span code, int vu1, u32 start, bool fast, ExecArena& arena) {
  u32 lower;
  std::memcpy(&lower, code.bytes + start, 4);
  if (lower == kNoProgram) return nullptr;
  auto program = std::make_unique<JitProgram>();
  const std::vector<u32> reachable = ReachableFrom(code, start);
  program->hash = JitKey(code, vu1, start, fast, reachable);
  program->segments = JitSignature(code, reachable);
  const VuJitAccess::Layout& l = VuJitAccess::Offsets();
  const u32 mask = static_cast<u32>(code.size - 1);
  const auto at = [](u32 position) { return static_cast<i32>(position); };
  const u32 serial = g_serial + 1;
  Asm a;
  if (g_shape == Shape::kOnePair) {
    u32 upper;
    std::memcpy(&upper, code.bytes + start + 4, 4);
    const i32 out = a.NewLabel();
    a.Load64(RAX, RSI, at(l.cycles));
    a.Add64Imm(RAX, 1);
    a.Cmp64(RAX, RDX);
    a.Jcc(kA, out);
    a.Store64(RSI, at(l.cycles), RAX);
    a.Load64(RAX, RDI, at(l.cycle));
    a.Add64Imm(RAX, 1);
    a.Store64(RDI, at(l.cycle), RAX);
    a.StoreMemImm32(RDI, at(l.vi + 4), serial);
    a.StoreMemImm32(RDI, at(l.vi + 8), start);
    a.Load32(RAX, RDI, at(l.vi + 12));
    a.Add32Imm(RAX, 1);
    a.Store32(RDI, at(l.vi + 12), RAX);
    a.StoreMemImm32(RSI, at(l.pc), (start + 8) & mask);
    if (((upper >> 30) & 1) != 0) a.StoreMemImm8(RSI, at(l.stop), 1);
    a.Bind(out);
    a.Ret();
  } else {
    const i32 fault = a.NewLabel();
    a.Push(RBX);
    a.Push(R12);
    a.Add64Imm(RSP, -8);
    a.Mov64(RBX, RDI);
    a.Mov64(R12, RSI);
    a.Mov64(RDI, RBX);
    if (g_shape == Shape::kRefusedWord) {
      a.MovImm32(RSI, kRefused);
      a.MovImm32(RDX, 15u << 5 | 2);
      a.MovImm64(RAX, reinterpret_cast<u64>(&VuJitAccess::LowerCop2Begin));
    } else {
      a.MovImm32(RSI, 0);
      a.MovImm64(RAX, reinterpret_cast<u64>(&VuJitAccess::KickHelper));
    }
    a.CallReg(RAX);
    EmitFaultCheck(a, l, fault);
    a.Load64(RAX, R12, at(l.cycles));  // no fault: one pair
    a.Add64Imm(RAX, 1);
    a.Store64(R12, at(l.cycles), RAX);
    a.StoreMemImm8(R12, at(l.stop), 1);
    a.Bind(fault);
    a.StoreMemImm32(R12, at(l.pc), start);
    a.Add64Imm(RSP, 8);
    a.Pop(R12);
    a.Pop(RBX);
    a.Ret();
  }
  const u8* entry = arena.Install(a);
  if (entry == nullptr) return nullptr;
  g_serial = serial;
  program->entry = reinterpret_cast<JitProgram::Entry>(const_cast<u8*>(entry));
  return program;
}

// Every program compiled before its first run, for the scope (the JIT's own tests run each
// program once or twice, which the interpreter alone would take otherwise).
class CompileAtFirstRun {
 public:
  CompileAtFirstRun() : saved_(SetJitInterpretedRuns(0)) {}
  ~CompileAtFirstRun() { SetJitInterpretedRuns(saved_); }
  CompileAtFirstRun(const CompileAtFirstRun&) = delete;
  CompileAtFirstRun& operator=(const CompileAtFirstRun&) = delete;

 private:
  u32 saved_;
};

// Puts the stand-in compiler in for the scope, compiling at the first run.
class WithStandInCompiler {
 public:
  WithStandInCompiler() : saved_(SetJitCompiler(&StandInCompiler)) { g_shape = Shape::kOnePair; }
  ~WithStandInCompiler() { SetJitCompiler(saved_); }

 private:
  JitCompiler saved_;
  CompileAtFirstRun first_;
};

// ---- distinct programs, for the cache's tests ----

// Distinct program number serial: VI1, VI2 from its number, then a loop of transforms, two
// iterations, stores into data memory, and an end (28 pairs, about 5 KiB of code).
inline void WriteDistinctProgram(Vu& vu, u32 serial) {
  using namespace testing::vu;
  namespace up = testing::vu::upper;
  namespace lo = testing::vu::lower;
  const u32 a = serial & 0x7FFF, b = serial >> 15 & 0x3F;
  Write(vu, 0,
        {{lo::Iaddiu(1, 0, a & 0x1FF), up::Nop()},
         {lo::Iaddiu(2, 0, 512 + b), up::Nop()},
         {lo::Iaddiu(3, 0, 2), up::AddBc(kLaneX, kXYZW, 20, 0, 0)},
         {lo::Iaddiu(4, 0, a >> 9), up::Nop()},
         // the loop
         {lo::Lqi(kXYZW, 1, 1), up::Nop()},
         {lo::Lqi(kXYZW, 2, 1), up::MulaBc(kLaneX, kXYZW, 10, 1)},
         {lo::Nop(), up::MaddaBc(kLaneY, kXYZW, 11, 1)},
         {lo::Nop(), up::MaddaBc(kLaneZ, kXYZW, 12, 1)},
         {lo::Nop(), up::MaddBc(kLaneW, kXYZW, 3, 13, 1)},
         {lo::Nop(), up::MulaBc(kLaneX, kXYZ, 14, 2)},
         {lo::Nop(), up::MaddaBc(kLaneY, kXYZ, 15, 2)},
         {lo::Nop(), up::MaddBc(kLaneZ, kXYZ, 4, 16, 2)},
         {lo::Div(0, kLaneW, 3, kLaneW), up::Clip(3, 3)},
         {lo::Nop(), up::Mul(kXYZ, 5, 4, 17)},
         {lo::Nop(), up::AddBc(kLaneY, kX, 5, 5, 5)},
         {lo::Fsand(6, 0xFFF), up::MaxBc(kLaneX, kX, 5, 5, 0)},
         {lo::Nop(), up::MulBc(kLaneX, kXYZ, 6, 18, 5)},
         {lo::Waitq(), up::Add(kXYZ, 6, 6, 19)},
         {lo::Iadd(7, 7, 4), up::MulQ(kXYZ, 7, 3)},
         {lo::Nop(), up::Ftoi(1, kXYZ, 8, 7)},
         {lo::Nop(), up::Ftoi(0, kXYZ, 9, 6)},
         {lo::Sqi(kXYZW, 9, 2), up::Nop()},
         {lo::Sqi(kXYZW, 8, 2), up::Nop()},
         {lo::Iaddi(3, 3, -1), up::Nop()},
         {lo::Ibne(3, 0, lo::Offset(24 * 8, 4 * 8)), up::Nop()},
         {lo::Nop(), up::Nop()},
         {lo::Nop(), up::Nop() | up::kE},
         {lo::Nop(), up::Nop()}});
}

// The state those programs start from: VF registers and data memory filled, the rest cleared.
inline void StartState(Vu& vu) {
  vu::Clear(vu);
  for (u32 r = 1; r < 32; ++r) {
    for (u32 i = 0; i < 4; ++i) vu.regs.vf[r].f[i] = 0.25f * static_cast<float>(r) - 0.5f * static_cast<float>(i);
  }
  for (u32 q = 0; q < 1024; ++q) {
    for (u32 i = 0; i < 4; ++i) vu.Quad(q)[i] = vu::Bits(1.0f + 0.001f * static_cast<float>(q * 4 + i));
  }
}

// What the interpreter's run left against the JIT's, as Differences has it (only worked out
// when a quick comparison finds something: a hundred thousand runs are compared).
inline std::vector<std::string> Against(Vu& oracle, u64 oracle_pairs, Vu& jit, u64 jit_pairs) {
  const vu::RunResult a = Observe(oracle, oracle_pairs), b = Observe(jit, jit_pairs);
  const auto same_ring = [&] {
    if (a.ring.size() != b.ring.size()) return false;
    for (size_t i = 0; i < a.ring.size(); ++i) {
      const FlagUpdate &x = a.ring[i], &y = b.ring[i];
      if (x.due != y.due || x.mac != y.mac || x.status != y.status || x.clip != y.clip || x.has_mac != y.has_mac ||
          x.has_clip != y.has_clip) {
        return false;
      }
    }
    return true;
  };
  const bool same = a.pairs == b.pairs && std::memcmp(a.vf, b.vf, sizeof a.vf) == 0 &&
                    std::memcmp(a.vi, b.vi, sizeof a.vi) == 0 && std::memcmp(&a.acc, &b.acc, sizeof a.acc) == 0 &&
                    a.mac == b.mac && a.status == b.status && a.clip == b.clip && a.p == b.p && a.tpc == b.tpc &&
                    a.cycle == b.cycle && std::memcmp(a.ready, b.ready, sizeof a.ready) == 0 &&
                    a.q_next == b.q_next && a.p_next == b.p_next && a.q_due == b.q_due && a.p_due == b.p_due &&
                    a.q_pending == b.q_pending && a.p_pending == b.p_pending && a.next_landing == b.next_landing &&
                    a.mac_next == b.mac_next && a.status_next == b.status_next && a.clip_next == b.clip_next &&
                    a.ring_count == b.ring_count && same_ring() && a.data == b.data && a.kicks == b.kicks;
  return same ? std::vector<std::string>{} : vu::Differences(a, b);
}

}  // namespace zo2zori::testing::vu_jit
