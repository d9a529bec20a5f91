// What the IOP model's tests share: MIPS I instruction words, code laid into IOP RAM, host
// handlers bound to syscall slots, and threads made by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing::iop_kit {

using iop::Context;
using iop::LibraryHandler;
using iop::Outcome;
using iop::Thread;
using iop::Vm;
using iop::Wait;

// Registers by number.
enum : u32 { zero = 0, at = 1, v0 = 2, v1 = 3, a0 = 4, a1 = 5, a2 = 6, a3 = 7, t0 = 8, t1 = 9, t2 = 10,
             t3 = 11, s0 = 16, s1 = 17, sp = 29, ra = 31 };

constexpr u32 R(u32 funct, u32 rs, u32 rt, u32 rd, u32 sa = 0) {
  return (rs << 21) | (rt << 16) | (rd << 11) | (sa << 6) | funct;
}
constexpr u32 I(u32 op, u32 rs, u32 rt, u32 imm) { return (op << 26) | (rs << 21) | (rt << 16) | (imm & 0xFFFF); }

constexpr u32 Nop() { return 0; }
constexpr u32 Addu(u32 rd, u32 rs, u32 rt) { return R(33, rs, rt, rd); }
constexpr u32 Add(u32 rd, u32 rs, u32 rt) { return R(32, rs, rt, rd); }
constexpr u32 Sub(u32 rd, u32 rs, u32 rt) { return R(34, rs, rt, rd); }
constexpr u32 Div(u32 rs, u32 rt) { return R(26, rs, rt, 0); }
constexpr u32 Divu(u32 rs, u32 rt) { return R(27, rs, rt, 0); }
constexpr u32 Mfhi(u32 rd) { return R(16, 0, 0, rd); }
constexpr u32 Mflo(u32 rd) { return R(18, 0, 0, rd); }
constexpr u32 Jr(u32 rs) { return R(8, rs, 0, 0); }
constexpr u32 Jalr(u32 rd, u32 rs) { return R(9, rs, 0, rd); }
constexpr u32 Break() { return 13; }
constexpr u32 Addi(u32 rt, u32 rs, u32 imm) { return I(8, rs, rt, imm); }
constexpr u32 Addiu(u32 rt, u32 rs, u32 imm) { return I(9, rs, rt, imm); }
constexpr u32 Ori(u32 rt, u32 rs, u32 imm) { return I(13, rs, rt, imm); }
constexpr u32 Lui(u32 rt, u32 imm) { return I(15, 0, rt, imm); }
constexpr u32 Beq(u32 rs, u32 rt, i32 offset) { return I(4, rs, rt, static_cast<u32>(offset)); }
constexpr u32 Lb(u32 rt, u32 rs, u32 imm) { return I(32, rs, rt, imm); }
constexpr u32 Lh(u32 rt, u32 rs, u32 imm) { return I(33, rs, rt, imm); }
constexpr u32 Lw(u32 rt, u32 rs, u32 imm) { return I(35, rs, rt, imm); }
constexpr u32 Sb(u32 rt, u32 rs, u32 imm) { return I(40, rs, rt, imm); }
constexpr u32 Sw(u32 rt, u32 rs, u32 imm) { return I(43, rs, rt, imm); }
constexpr u32 Swl(u32 rt, u32 rs, u32 imm) { return I(42, rs, rt, imm); }
constexpr u32 Mfc0(u32 rt, u32 rd) { return (16u << 26) | (rt << 16) | (rd << 11); }
constexpr u32 Mtc0(u32 rt, u32 rd) { return (16u << 26) | (4u << 21) | (rt << 16) | (rd << 11); }
constexpr u32 Rfe() { return (16u << 26) | (16u << 21) | 0x10; }
constexpr u32 Syscall(u32 slot) { return ((iop::kSyscallBase + slot) << 6) | 12; }
// A branch to itself.
constexpr u32 Spin() { return Beq(zero, zero, -1); }
// A 32-bit constant into reg: LiHigh, then LiLow.
constexpr u32 LiHigh(u32 reg, u32 value) { return Lui(reg, value >> 16); }
constexpr u32 LiLow(u32 reg, u32 value) { return Ori(reg, reg, value & 0xFFFF); }

inline Vm& TheVm() { return iop::TheVm(); }

// Lays words into IOP RAM from address on.
inline void Put(u32 address, std::initializer_list<u32> words) {
  Vm& vm = TheVm();
  for (u32 w : words) {
    vm.Write(address, w);
    address += 4;
  }
}

// Binds a host handler to the next slot; returns the syscall word that calls it.
inline u32 Bind(LibraryHandler handler) {
  Vm& vm = TheVm();
  vm.handlers.push_back(std::move(handler));
  return Syscall(static_cast<u32>(vm.handlers.size() - 1));
}

// A ready thread that starts at entry with its stack below sp_top.
inline Thread& NewThread(u32 entry, i32 priority, u32 sp_top = 0) {
  Vm& vm = TheVm();
  const u32 id = vm.next_id++;
  Thread& t = vm.threads[id];
  t.id = id;
  t.priority = priority;
  t.entry = entry;
  t.ctx.pc = entry;
  t.ctx.npc = entry + 4;
  t.ctx.gpr[29] = sp_top != 0 ? sp_top : 0x1F0000 - 0x1000 * id;
  t.ctx.gpr[31] = iop::kThreadReturn;
  vm.MakeReady(t);
  return t;
}

// The text of the stop that fn ends with, or "" when it returns.
template <typename Fn>
std::string StopText(Fn&& fn) {
  try {
    fn();
  } catch (const Unimplemented& stop) {
    return stop.text;
  }
  return "";
}

}  // namespace zo2zori::testing::iop_kit
