// What the VU JIT's tests share: the VU's floating-point mode for a scope, and a stand-in
// compiler for the tests of the entry and the cache: each program it makes runs one pair and
// tells which program ran, or calls one runtime routine that keeps an exception.
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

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

}  // namespace zo2zori::testing::vu_jit
