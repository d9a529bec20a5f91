// VU microcode for tests: an encoder of upper and lower instruction words from their fields, a
// writer of instruction pairs into micro memory, and the equivalence harness that runs one
// program with translated code off and on and compares everything the run leaves in the unit.
//
// Upper word: bit 31 I, 30 E, 29 M, 28 D, 27 T, 21-24 dest (x 24, y 23, z 22, w 21), 16-20 ft,
// 11-15 fs, 6-10 fd, 0-5 function; functions 0x3C-0x3F are the special group, whose operation
// op = bits 6-10 * 4 + bits 0-1.
// Lower word: 25-31 opcode, 21-24 dest, 16-20 ft / it, 11-15 fs / is, 6-10 fd / id or a 5-bit
// immediate, 0-10 an 11-bit immediate; fsf = bits 21-22, ftf = bits 23-24. Opcode 0x40 with bits
// 2-5 set is the special group, op2 = bits 6-10 * 4 + bits 0-1.
#pragma once

#include <xmmintrin.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "zo2zori/vu.h"

namespace zo2zori::testing::vu {

// Lane masks as in dest, and lane numbers as in fsf, ftf and bc.
enum : u32 { kW = 1, kZ = 2, kY = 4, kX = 8, kXY = 12, kXYZ = 14, kXYZW = 15 };
enum : u32 { kLaneX = 0, kLaneY = 1, kLaneZ = 2, kLaneW = 3 };

inline u32 Bits(float f) { return std::bit_cast<u32>(f); }
inline float Float(u32 u) { return std::bit_cast<float>(u); }

namespace upper {

constexpr u32 kI = 1u << 31;
constexpr u32 kE = 1u << 30;
constexpr u32 kM = 1u << 29;
constexpr u32 kD = 1u << 28;
constexpr u32 kT = 1u << 27;

constexpr u32 Word(u32 function, u32 dest, u32 fd, u32 fs, u32 ft) {
  return (dest & 15) << 21 | (ft & 31) << 16 | (fs & 31) << 11 | (fd & 31) << 6 | (function & 0x3F);
}
// A special-group operation (0x00-0x7F).
constexpr u32 Special(u32 op, u32 dest, u32 fs, u32 ft) {
  return (dest & 15) << 21 | (ft & 31) << 16 | (fs & 31) << 11 | ((op >> 2) & 31) << 6 | 0x3C | (op & 3);
}

// Vector forms: fd = fs op ft lane by lane.
constexpr u32 Add(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x28, dest, fd, fs, ft); }
constexpr u32 Madd(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x29, dest, fd, fs, ft); }
constexpr u32 Mul(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x2A, dest, fd, fs, ft); }
constexpr u32 Max(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x2B, dest, fd, fs, ft); }
constexpr u32 Sub(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x2C, dest, fd, fs, ft); }
constexpr u32 Msub(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x2D, dest, fd, fs, ft); }
constexpr u32 Opmsub(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x2E, dest, fd, fs, ft); }
constexpr u32 Mini(u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x2F, dest, fd, fs, ft); }
// Broadcast forms: the second operand is lane bc of ft.
constexpr u32 AddBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x00 | bc, dest, fd, fs, ft); }
constexpr u32 SubBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x04 | bc, dest, fd, fs, ft); }
constexpr u32 MaddBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x08 | bc, dest, fd, fs, ft); }
constexpr u32 MsubBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x0C | bc, dest, fd, fs, ft); }
constexpr u32 MaxBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x10 | bc, dest, fd, fs, ft); }
constexpr u32 MiniBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x14 | bc, dest, fd, fs, ft); }
constexpr u32 MulBc(u32 bc, u32 dest, u32 fd, u32 fs, u32 ft) { return Word(0x18 | bc, dest, fd, fs, ft); }
// Q and I forms.
constexpr u32 MulQ(u32 dest, u32 fd, u32 fs) { return Word(0x1C, dest, fd, fs, 0); }
constexpr u32 MaxI(u32 dest, u32 fd, u32 fs) { return Word(0x1D, dest, fd, fs, 0); }
constexpr u32 MulI(u32 dest, u32 fd, u32 fs) { return Word(0x1E, dest, fd, fs, 0); }
constexpr u32 MiniI(u32 dest, u32 fd, u32 fs) { return Word(0x1F, dest, fd, fs, 0); }
constexpr u32 AddQ(u32 dest, u32 fd, u32 fs) { return Word(0x20, dest, fd, fs, 0); }
constexpr u32 MaddQ(u32 dest, u32 fd, u32 fs) { return Word(0x21, dest, fd, fs, 0); }
constexpr u32 AddI(u32 dest, u32 fd, u32 fs) { return Word(0x22, dest, fd, fs, 0); }
constexpr u32 MaddI(u32 dest, u32 fd, u32 fs) { return Word(0x23, dest, fd, fs, 0); }
constexpr u32 SubQ(u32 dest, u32 fd, u32 fs) { return Word(0x24, dest, fd, fs, 0); }
constexpr u32 MsubQ(u32 dest, u32 fd, u32 fs) { return Word(0x25, dest, fd, fs, 0); }
constexpr u32 SubI(u32 dest, u32 fd, u32 fs) { return Word(0x26, dest, fd, fs, 0); }
constexpr u32 MsubI(u32 dest, u32 fd, u32 fs) { return Word(0x27, dest, fd, fs, 0); }
// The ACC forms (special group).
constexpr u32 AddaBc(u32 bc, u32 dest, u32 fs, u32 ft) { return Special(0x00 | bc, dest, fs, ft); }
constexpr u32 SubaBc(u32 bc, u32 dest, u32 fs, u32 ft) { return Special(0x04 | bc, dest, fs, ft); }
constexpr u32 MaddaBc(u32 bc, u32 dest, u32 fs, u32 ft) { return Special(0x08 | bc, dest, fs, ft); }
constexpr u32 MsubaBc(u32 bc, u32 dest, u32 fs, u32 ft) { return Special(0x0C | bc, dest, fs, ft); }
constexpr u32 MulaBc(u32 bc, u32 dest, u32 fs, u32 ft) { return Special(0x18 | bc, dest, fs, ft); }
constexpr u32 MulaQ(u32 dest, u32 fs) { return Special(0x1C, dest, fs, 0); }
constexpr u32 MulaI(u32 dest, u32 fs) { return Special(0x1E, dest, fs, 0); }
constexpr u32 AddaQ(u32 dest, u32 fs) { return Special(0x20, dest, fs, 0); }
constexpr u32 MaddaQ(u32 dest, u32 fs) { return Special(0x21, dest, fs, 0); }
constexpr u32 AddaI(u32 dest, u32 fs) { return Special(0x22, dest, fs, 0); }
constexpr u32 MaddaI(u32 dest, u32 fs) { return Special(0x23, dest, fs, 0); }
constexpr u32 SubaQ(u32 dest, u32 fs) { return Special(0x24, dest, fs, 0); }
constexpr u32 MsubaQ(u32 dest, u32 fs) { return Special(0x25, dest, fs, 0); }
constexpr u32 SubaI(u32 dest, u32 fs) { return Special(0x26, dest, fs, 0); }
constexpr u32 MsubaI(u32 dest, u32 fs) { return Special(0x27, dest, fs, 0); }
constexpr u32 Adda(u32 dest, u32 fs, u32 ft) { return Special(0x28, dest, fs, ft); }
constexpr u32 Madda(u32 dest, u32 fs, u32 ft) { return Special(0x29, dest, fs, ft); }
constexpr u32 Mula(u32 dest, u32 fs, u32 ft) { return Special(0x2A, dest, fs, ft); }
constexpr u32 Suba(u32 dest, u32 fs, u32 ft) { return Special(0x2C, dest, fs, ft); }
constexpr u32 Msuba(u32 dest, u32 fs, u32 ft) { return Special(0x2D, dest, fs, ft); }
constexpr u32 Opmula(u32 dest, u32 fs, u32 ft) { return Special(0x2E, dest, fs, ft); }
// ITOF0/4/12/15 and FTOI0/4/12/15 (n = 0-3): ft = converted fs.
constexpr u32 Itof(u32 n, u32 dest, u32 ft, u32 fs) { return Special(0x10 | n, dest, fs, ft); }
constexpr u32 Ftoi(u32 n, u32 dest, u32 ft, u32 fs) { return Special(0x14 | n, dest, fs, ft); }
constexpr u32 Abs(u32 dest, u32 ft, u32 fs) { return Special(0x1D, dest, fs, ft); }
// CLIPw.xyz fs, ft.
constexpr u32 Clip(u32 fs, u32 ft) { return Special(0x1F, kXYZ, fs, ft); }
constexpr u32 Nop() { return Special(0x2F, 0, 0, 0); }

}  // namespace upper

namespace lower {

constexpr u32 Op(u32 opcode) { return (opcode & 0x7F) << 25; }
constexpr u32 Imm11(i32 imm) { return static_cast<u32>(imm) & 0x7FF; }
// Fields: dest 21-24, ft/it 16-20, fs/is 11-15.
constexpr u32 Fields(u32 dest, u32 t, u32 s) { return (dest & 15) << 21 | (t & 31) << 16 | (s & 31) << 11; }
// A special-group operation (op2 0x00-0x7F).
constexpr u32 Special(u32 op2, u32 dest, u32 t, u32 s) {
  return Op(0x40) | Fields(dest, t, s) | ((op2 >> 2) & 31) << 6 | 0x3C | (op2 & 3);
}
// The lane selectors of DIV, SQRT, RSQRT and the one-lane EFU operations, in the dest field.
constexpr u32 Lanes(u32 fsf, u32 ftf) { return (ftf & 3) << 2 | (fsf & 3); }

// Loads and stores: the quadword at VI[base] + imm11.
constexpr u32 Lq(u32 dest, u32 ft, u32 is, i32 imm) { return Op(0x00) | Fields(dest, ft, is) | Imm11(imm); }
constexpr u32 Sq(u32 dest, u32 fs, u32 it, i32 imm) { return Op(0x01) | Fields(dest, it, fs) | Imm11(imm); }
constexpr u32 Ilw(u32 dest, u32 it, u32 is, i32 imm) { return Op(0x04) | Fields(dest, it, is) | Imm11(imm); }
constexpr u32 Isw(u32 dest, u32 it, u32 is, i32 imm) { return Op(0x05) | Fields(dest, it, is) | Imm11(imm); }
// imm15: bits 0-10 in the word, bits 11-14 in dest.
constexpr u32 Iaddiu(u32 it, u32 is, u32 imm15) {
  return Op(0x08) | Fields((imm15 >> 11) & 15, it, is) | (imm15 & 0x7FF);
}
constexpr u32 Isubiu(u32 it, u32 is, u32 imm15) {
  return Op(0x09) | Fields((imm15 >> 11) & 15, it, is) | (imm15 & 0x7FF);
}
// Flag instructions; imm12: bits 0-10 in the word, bit 11 in bit 21.
constexpr u32 Imm12(u32 imm12) { return (imm12 & 0x7FF) | ((imm12 >> 11) & 1) << 21; }
constexpr u32 Fceq(u32 imm24) { return Op(0x10) | (imm24 & 0xFFFFFF); }
constexpr u32 Fcset(u32 imm24) { return Op(0x11) | (imm24 & 0xFFFFFF); }
constexpr u32 Fcand(u32 imm24) { return Op(0x12) | (imm24 & 0xFFFFFF); }
constexpr u32 Fcor(u32 imm24) { return Op(0x13) | (imm24 & 0xFFFFFF); }
constexpr u32 Fseq(u32 it, u32 imm12) { return Op(0x14) | Fields(0, it, 0) | Imm12(imm12); }
constexpr u32 Fsset(u32 imm12) { return Op(0x15) | Imm12(imm12); }
constexpr u32 Fsand(u32 it, u32 imm12) { return Op(0x16) | Fields(0, it, 0) | Imm12(imm12); }
constexpr u32 Fsor(u32 it, u32 imm12) { return Op(0x17) | Fields(0, it, 0) | Imm12(imm12); }
constexpr u32 Fmeq(u32 it, u32 is) { return Op(0x18) | Fields(0, it, is); }
constexpr u32 Fmand(u32 it, u32 is) { return Op(0x1A) | Fields(0, it, is); }
constexpr u32 Fmor(u32 it, u32 is) { return Op(0x1B) | Fields(0, it, is); }
constexpr u32 Fcget(u32 it) { return Op(0x1C) | Fields(0, it, 0); }
// Branches: the target is pc + 8 + imm11 * 8.
constexpr u32 B(i32 imm) { return Op(0x20) | Imm11(imm); }
constexpr u32 Bal(u32 it, i32 imm) { return Op(0x21) | Fields(0, it, 0) | Imm11(imm); }
constexpr u32 Jr(u32 is) { return Op(0x24) | Fields(0, 0, is); }
constexpr u32 Jalr(u32 it, u32 is) { return Op(0x25) | Fields(0, it, is); }
constexpr u32 Ibeq(u32 it, u32 is, i32 imm) { return Op(0x28) | Fields(0, it, is) | Imm11(imm); }
constexpr u32 Ibne(u32 it, u32 is, i32 imm) { return Op(0x29) | Fields(0, it, is) | Imm11(imm); }
constexpr u32 Ibltz(u32 is, i32 imm) { return Op(0x2C) | Fields(0, 0, is) | Imm11(imm); }
constexpr u32 Ibgtz(u32 is, i32 imm) { return Op(0x2D) | Fields(0, 0, is) | Imm11(imm); }
constexpr u32 Iblez(u32 is, i32 imm) { return Op(0x2E) | Fields(0, 0, is) | Imm11(imm); }
constexpr u32 Ibgez(u32 is, i32 imm) { return Op(0x2F) | Fields(0, 0, is) | Imm11(imm); }
// The imm11 that branches from the pair at pc to the pair at to.
constexpr i32 Offset(u32 pc, u32 to) { return (static_cast<i32>(to) - static_cast<i32>(pc) - 8) / 8; }
// Integer arithmetic of opcode 0x40.
constexpr u32 Iadd(u32 id, u32 is, u32 it) { return Op(0x40) | Fields(0, it, is) | (id & 31) << 6 | 0x30; }
constexpr u32 Isub(u32 id, u32 is, u32 it) { return Op(0x40) | Fields(0, it, is) | (id & 31) << 6 | 0x31; }
constexpr u32 Iaddi(u32 it, u32 is, i32 imm5) {
  return Op(0x40) | Fields(0, it, is) | (static_cast<u32>(imm5) & 31) << 6 | 0x32;
}
constexpr u32 Iand(u32 id, u32 is, u32 it) { return Op(0x40) | Fields(0, it, is) | (id & 31) << 6 | 0x34; }
constexpr u32 Ior(u32 id, u32 is, u32 it) { return Op(0x40) | Fields(0, it, is) | (id & 31) << 6 | 0x35; }
// The special group.
constexpr u32 Move(u32 dest, u32 ft, u32 fs) { return Special(0x30, dest, ft, fs); }
constexpr u32 Mr32(u32 dest, u32 ft, u32 fs) { return Special(0x31, dest, ft, fs); }
constexpr u32 Lqi(u32 dest, u32 ft, u32 is) { return Special(0x34, dest, ft, is); }
constexpr u32 Sqi(u32 dest, u32 fs, u32 it) { return Special(0x35, dest, it, fs); }
constexpr u32 Lqd(u32 dest, u32 ft, u32 is) { return Special(0x36, dest, ft, is); }
constexpr u32 Sqd(u32 dest, u32 fs, u32 it) { return Special(0x37, dest, it, fs); }
constexpr u32 Div(u32 fs, u32 fsf, u32 ft, u32 ftf) { return Special(0x38, Lanes(fsf, ftf), ft, fs); }
constexpr u32 Sqrt(u32 ft, u32 ftf) { return Special(0x39, Lanes(0, ftf), ft, 0); }
constexpr u32 Rsqrt(u32 fs, u32 fsf, u32 ft, u32 ftf) { return Special(0x3A, Lanes(fsf, ftf), ft, fs); }
constexpr u32 Waitq() { return Special(0x3B, 0, 0, 0); }
constexpr u32 Mtir(u32 it, u32 fs, u32 fsf) { return Special(0x3C, Lanes(fsf, 0), it, fs); }
constexpr u32 Mfir(u32 dest, u32 ft, u32 is) { return Special(0x3D, dest, ft, is); }
constexpr u32 Ilwr(u32 dest, u32 it, u32 is) { return Special(0x3E, dest, it, is); }
constexpr u32 Iswr(u32 dest, u32 it, u32 is) { return Special(0x3F, dest, it, is); }
constexpr u32 Rnext(u32 dest, u32 ft) { return Special(0x40, dest, ft, 0); }
constexpr u32 Rget(u32 dest, u32 ft) { return Special(0x41, dest, ft, 0); }
constexpr u32 Rinit(u32 fs, u32 fsf) { return Special(0x42, Lanes(fsf, 0), 0, fs); }
constexpr u32 Rxor(u32 fs, u32 fsf) { return Special(0x43, Lanes(fsf, 0), 0, fs); }
constexpr u32 Mfp(u32 dest, u32 ft) { return Special(0x64, dest, ft, 0); }
constexpr u32 Xtop(u32 it) { return Special(0x68, 0, it, 0); }
constexpr u32 Xitop(u32 it) { return Special(0x69, 0, it, 0); }
constexpr u32 Xgkick(u32 is) { return Special(0x6C, 0, 0, is); }
// The EFU: the whole-vector forms take fs, the others fs lane fsf.
constexpr u32 Esadd(u32 fs) { return Special(0x70, 0, 0, fs); }
constexpr u32 Ersadd(u32 fs) { return Special(0x71, 0, 0, fs); }
constexpr u32 Eleng(u32 fs) { return Special(0x72, 0, 0, fs); }
constexpr u32 Erleng(u32 fs) { return Special(0x73, 0, 0, fs); }
constexpr u32 Eatanxy(u32 fs) { return Special(0x74, 0, 0, fs); }
constexpr u32 Eatanxz(u32 fs) { return Special(0x75, 0, 0, fs); }
constexpr u32 Esum(u32 fs) { return Special(0x76, 0, 0, fs); }
constexpr u32 Esqrt(u32 fs, u32 fsf) { return Special(0x78, Lanes(fsf, 0), 0, fs); }
constexpr u32 Ersqrt(u32 fs, u32 fsf) { return Special(0x79, Lanes(fsf, 0), 0, fs); }
constexpr u32 Ercpr(u32 fs, u32 fsf) { return Special(0x7A, Lanes(fsf, 0), 0, fs); }
constexpr u32 Waitp() { return Special(0x7B, 0, 0, 0); }
constexpr u32 Esin(u32 fs, u32 fsf) { return Special(0x7C, Lanes(fsf, 0), 0, fs); }
constexpr u32 Eatan(u32 fs, u32 fsf) { return Special(0x7D, Lanes(fsf, 0), 0, fs); }
constexpr u32 Eexp(u32 fs, u32 fsf) { return Special(0x7E, Lanes(fsf, 0), 0, fs); }
// MOVE without lanes.
constexpr u32 Nop() { return Move(0, 0, 0); }

}  // namespace lower

// One instruction pair as it lies in micro memory: the lower word first.
struct Pair {
  u32 lower;
  u32 upper;
};

// Writes pairs into the unit's micro memory from byte address pc and raises the code generation,
// as an upload does.
inline void Write(Vu& unit, u32 pc, std::initializer_list<Pair> pairs) {
  for (const Pair& p : pairs) {
    std::memcpy(unit.micro.bytes + (pc & (unit.micro.size - 1)), &p.lower, 4);
    std::memcpy(unit.micro.bytes + ((pc + 4) & (unit.micro.size - 1)), &p.upper, 4);
    pc += 8;
  }
  ++unit.code_generation;
}

// ---- the equivalence harness ----

// Everything a run leaves in a unit that another run path must reproduce.
struct RunResult {
  u64 pairs = 0;  // Run's result
  lifted::Vector vf[32] = {};
  u32 vi[32] = {};
  lifted::Vector acc = {};
  u32 mac = 0, status = 0, clip = 0, p = 0, tpc = 0;
  u64 cycle = 0;
  u64 ready[32][4] = {};
  u32 q_next = 0, p_next = 0;
  u64 q_due = 0, p_due = 0;
  u8 q_pending = 0, p_pending = 0;
  u64 next_landing = 0;
  u32 mac_next = 0, status_next = 0, clip_next = 0;
  u32 ring_head = 0, ring_count = 0;
  std::vector<FlagUpdate> ring;  // the entries still waiting, oldest first
  std::vector<u8> data;
  u64 kicks = 0;
  // What XGKICK handed the packet sink, call by call: the calls, every word's hash and the first
  // kKeptWords words.
  static constexpr size_t kKeptWords = 1 << 16;
  u64 sink_calls = 0;
  u64 sink_words = 0;
  u64 sink_hash = 0xCBF29CE484222325ull;
  std::vector<u32> sink_kept;
  // The run state where a run was continued by hand (ContinueBothWays); as constructed after Run.
  // The dynamic-entry flag is the block runner's hint alone and not compared.
  VuRunState rs;
};

// A packet sink that records into r.
inline void CapturePackets(Vu& unit, RunResult& r) {
  unit.packet_sink = [&r](const u32* words, u32 count) {
    ++r.sink_calls;
    r.sink_words += count;
    for (u32 i = 0; i < count; ++i) {
      r.sink_hash = (r.sink_hash ^ words[i]) * 0x100000001B3ull;
      if (r.sink_kept.size() < RunResult::kKeptWords) r.sink_kept.push_back(words[i]);
    }
  };
}

inline void Capture(const Vu& unit, u64 pairs, RunResult& r) {
  r.pairs = pairs;
  std::memcpy(r.vf, unit.regs.vf, sizeof r.vf);
  std::memcpy(r.vi, unit.regs.vi, sizeof r.vi);
  r.acc = unit.regs.acc;
  r.mac = unit.mac, r.status = unit.status, r.clip = unit.clip, r.p = unit.p, r.tpc = unit.tpc;
  r.cycle = unit.cycle;
  std::memcpy(r.ready, unit.ready, sizeof r.ready);
  r.q_next = unit.q_next, r.p_next = unit.p_next, r.q_due = unit.q_due, r.p_due = unit.p_due;
  r.q_pending = unit.q_pending, r.p_pending = unit.p_pending, r.next_landing = unit.next_landing;
  r.mac_next = unit.mac_next, r.status_next = unit.status_next, r.clip_next = unit.clip_next;
  r.ring_head = unit.ring_head, r.ring_count = unit.ring_count;
  for (u32 i = 0; i < unit.ring_count && i < 8; ++i) r.ring.push_back(unit.flag_ring[(unit.ring_head + i) & 7]);
  r.data.assign(unit.data.bytes, unit.data.bytes + unit.data.size);
  r.kicks = unit.kicks;
}
inline RunResult Capture(const Vu& unit, u64 pairs) {
  RunResult r;
  Capture(unit, pairs, r);
  return r;
}

// One line per field that differs: "<field>: <a> / <b>".
inline std::vector<std::string> Differences(const RunResult& a, const RunResult& b) {
  std::vector<std::string> out;
  const auto number = [&](const std::string& name, unsigned long long x, unsigned long long y) {
    if (x == y) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s: 0x%llX / 0x%llX", name.c_str(), x, y);
    out.emplace_back(text);
  };
  number("pairs", a.pairs, b.pairs);
  for (int r = 0; r < 32; ++r) {
    for (int i = 0; i < 4; ++i) {
      number("vf[" + std::to_string(r) + "][" + std::to_string(i) + "]", a.vf[r].u[i], b.vf[r].u[i]);
      number("ready[" + std::to_string(r) + "][" + std::to_string(i) + "]", a.ready[r][i], b.ready[r][i]);
    }
    number("vi[" + std::to_string(r) + "]", a.vi[r], b.vi[r]);
  }
  for (int i = 0; i < 4; ++i) number("acc[" + std::to_string(i) + "]", a.acc.u[i], b.acc.u[i]);
  number("mac", a.mac, b.mac);
  number("status", a.status, b.status);
  number("clip", a.clip, b.clip);
  number("p", a.p, b.p);
  number("tpc", a.tpc, b.tpc);
  number("cycle", a.cycle, b.cycle);
  number("q_next", a.q_next, b.q_next);
  number("p_next", a.p_next, b.p_next);
  number("q_due", a.q_due, b.q_due);
  number("p_due", a.p_due, b.p_due);
  number("q_pending", a.q_pending, b.q_pending);
  number("p_pending", a.p_pending, b.p_pending);
  number("next_landing", a.next_landing, b.next_landing);
  number("mac_next", a.mac_next, b.mac_next);
  number("status_next", a.status_next, b.status_next);
  number("clip_next", a.clip_next, b.clip_next);
  number("ring_head", a.ring_head, b.ring_head);
  number("ring_count", a.ring_count, b.ring_count);
  for (size_t i = 0; i < a.ring.size() && i < b.ring.size(); ++i) {
    const std::string at = "ring entry " + std::to_string(i);
    number(at + " due", a.ring[i].due, b.ring[i].due);
    number(at + " mac", a.ring[i].mac, b.ring[i].mac);
    number(at + " status", a.ring[i].status, b.ring[i].status);
    number(at + " clip", a.ring[i].clip, b.ring[i].clip);
    number(at + " has_mac", a.ring[i].has_mac, b.ring[i].has_mac);
    number(at + " has_clip", a.ring[i].has_clip, b.ring[i].has_clip);
  }
  for (size_t i = 0; i < a.data.size() && i < b.data.size(); i += 4) {
    u32 x, y;
    std::memcpy(&x, &a.data[i], 4);
    std::memcpy(&y, &b.data[i], 4);
    char name[48];
    std::snprintf(name, sizeof name, "data quadword %zu lane %zu", i / 16, (i / 4) % 4);
    number(name, x, y);
  }
  number("kicks", a.kicks, b.kicks);
  number("sink calls", a.sink_calls, b.sink_calls);
  number("sink words", a.sink_words, b.sink_words);
  number("sink hash", a.sink_hash, b.sink_hash);
  for (size_t i = 0; i < a.sink_kept.size() && i < b.sink_kept.size(); ++i) {
    if (a.sink_kept[i] == b.sink_kept[i]) continue;
    number("sink word " + std::to_string(i), a.sink_kept[i], b.sink_kept[i]);
    break;
  }
  number("rs.pc", a.rs.pc, b.rs.pc);
  number("rs.branch_target", a.rs.branch_target, b.rs.branch_target);
  number("rs.end_pending", a.rs.end_pending, b.rs.end_pending);
  number("rs.cycles", a.rs.cycles, b.rs.cycles);
  number("rs.stop", a.rs.stop, b.rs.stop);
  number("rs.leave_compiled", a.rs.leave_compiled, b.rs.leave_compiled);
  return out;
}

// The state a run starts from before setup fills it: registers, flags, clock, pipeline and data
// memory cleared (VF0 = (0, 0, 0, 1)); micro memory, the counters and the caches stay.
inline void Clear(Vu& unit) {
  std::memset(&unit.regs, 0, sizeof unit.regs);
  unit.regs.vf[0].f[3] = 1.0f;
  unit.mac = unit.status = unit.clip = unit.p = unit.top = unit.itop = unit.tpc = 0;
  std::memset(unit.flag_result, 0, sizeof unit.flag_result);
  unit.cycle = 0;
  std::memset(unit.ready, 0, sizeof unit.ready);
  unit.q_next = unit.p_next = 0;
  unit.q_due = unit.p_due = 0;
  unit.q_pending = unit.p_pending = 0;
  unit.next_landing = ~u64{0};
  unit.mac_next = unit.status_next = unit.clip_next = 0;
  std::memset(unit.flag_ring, 0, sizeof unit.flag_ring);
  unit.ring_head = unit.ring_count = 0;
  unit.kicks = 0;
  std::memset(unit.data.bytes, 0, unit.data.size);
}

struct Equivalence {
  RunResult interpreted;  // translated_on 0
  RunResult translated;   // translated_on 1
  std::vector<std::string> differences;
};

// Runs the program at pc with budget twice on the unit, from the state setup builds on a cleared
// unit: first with translated_on 0 (interpreter only), then with translated_on 1 (translated
// blocks and the interpreter as they take the run), and compares the results. The JIT stays out
// of both: it leaves out ready-cycle records and flag-ring entries that nothing can read, so its
// own differential test (tests/vu/vu_jit_diff_test.cpp) compares what a run can observe. setup
// may also write micro memory; the unit's translated_on and jit_on are restored afterwards.
inline Equivalence RunBothWays(Vu& unit, const std::function<void(Vu&)>& setup, u32 pc, u64 budget) {
  const u8 saved = unit.translated_on, saved_jit = unit.jit_on;
  auto saved_sink = std::move(unit.packet_sink);
  Equivalence e;
  for (const u8 on : {u8{0}, u8{1}}) {
    RunResult& r = on ? e.translated : e.interpreted;
    Clear(unit);
    CapturePackets(unit, r);
    setup(unit);
    unit.translated_on = on;
    unit.jit_on = 0;
    const u64 pairs = unit.Run(pc, budget);
    Capture(unit, pairs, r);
  }
  unit.packet_sink = std::move(saved_sink);
  unit.translated_on = saved;
  unit.jit_on = saved_jit;
  e.differences = Differences(e.interpreted, e.translated);
  return e;
}

// The VU's floating-point mode, as a run sets it (Vu::RunTimed), for the lifetime of the object.
class VuFloatMode {
 public:
  VuFloatMode() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0xE040u); }
  ~VuFloatMode() { _mm_setcsr(saved_); }
  VuFloatMode(const VuFloatMode&) = delete;
  VuFloatMode& operator=(const VuFloatMode&) = delete;

 private:
  u32 saved_;
};

// Lands every pending flag update, Q and P, whatever their due cycles (the clock stays).
inline void LandEverything(Vu& unit) {
  unit.LandFlags(~u64{0});
  unit.LandQp(~u64{0});
}

// One side of a continued run (ContinueBothWays, ContinuePlainAndFast): on a cleared unit with the
// fast flag given, setup, then prepare with translated code off, then, with translated code on,
// first (when given) and the block runner and the interpreter as RunEmulated orders them, stopping
// at each of stops and resuming, up to limit; with it off the interpreter alone up to limit.
// Everything still pending lands at the end.
inline void ContinueOneWay(Vu& unit, RunResult& r, const std::function<void(Vu&)>& setup,
                           const std::function<void(Vu&, VuRunState&)>& prepare, u64 limit, u8 translated,
                           u8 fast, VuBlock first, const std::vector<u64>& stops) {
  Clear(unit);
  CapturePackets(unit, r);
  unit.fast = fast;  // setup may change it
  setup(unit);
  unit.jit_on = 0;
  VuRunState rs;
  {
    const VuFloatMode mode;
    unit.translated_on = 0;
    prepare(unit, rs);
    unit.translated_on = translated;
    if (translated) {
      if (first != nullptr) first(unit, rs, limit);
      std::vector<u64> limits = stops;
      limits.push_back(limit);
      for (const u64 l : limits) {
        if (!rs.stop) unit.RunCompiled(rs, l);
        if (!rs.stop) unit.Interpret(rs, l);
      }
    } else if (!rs.stop) {
      unit.Interpret(rs, limit);
    }
  }
  LandEverything(unit);
  Capture(unit, rs.cycles, r);
  r.rs = rs;
}

// A run continued by hand on both paths, in the VU's floating-point mode, to compare what the run
// state carries between the run paths: the interpreter alone (the reference) and the translated
// blocks with the interpreter (ContinueOneWay), from the same setup and prepare.
inline Equivalence ContinueBothWays(Vu& unit, const std::function<void(Vu&)>& setup,
                                    const std::function<void(Vu&, VuRunState&)>& prepare, u64 limit,
                                    VuBlock first = nullptr, const std::vector<u64>& stops = {}) {
  const u8 saved = unit.translated_on, saved_jit = unit.jit_on, saved_fast = unit.fast;
  auto saved_sink = std::move(unit.packet_sink);
  Equivalence e;
  for (const u8 on : {u8{0}, u8{1}}) {
    ContinueOneWay(unit, on ? e.translated : e.interpreted, setup, prepare, limit, on, saved_fast,
                   on ? first : nullptr, stops);
  }
  unit.packet_sink = std::move(saved_sink);
  unit.translated_on = saved;
  unit.jit_on = saved_jit;
  unit.fast = saved_fast;
  e.differences = Differences(e.interpreted, e.translated);
  return e;
}

// ---- fast mode ----

// The differences a Fast form may leave against its plain twin, from the same state, are in the
// MAC and status flags alone: visible and latest, and the ring's head, which does not move past
// updates a Fast form never queues. Every other line of Differences stays.
inline std::vector<std::string> SameResultsDifferences(const RunResult& plain, const RunResult& fast) {
  std::vector<std::string> out;
  for (const std::string& line : Differences(plain, fast)) {
    const std::string field = line.substr(0, line.find(':'));
    if (field == "mac" || field == "status" || field == "mac_next" || field == "status_next" ||
        field == "ring_head") {
      continue;
    }
    out.push_back(line);
  }
  return out;
}

struct FastEquivalence {
  RunResult plain;  // fast 0
  RunResult fast;   // fast 1
  std::vector<std::string> differences;  // SameResultsDifferences
};

// Runs the program at pc with budget twice on the unit, translated code on and the JIT out, from
// the state setup builds on a cleared unit: with fast 0 (the plain forms) and with fast 1 (the
// Fast forms), and compares them as SameResultsDifferences does.
inline FastEquivalence RunPlainAndFast(Vu& unit, const std::function<void(Vu&)>& setup, u32 pc, u64 budget) {
  const u8 saved = unit.translated_on, saved_jit = unit.jit_on, saved_fast = unit.fast;
  auto saved_sink = std::move(unit.packet_sink);
  FastEquivalence e;
  for (const u8 fast : {u8{0}, u8{1}}) {
    RunResult& r = fast ? e.fast : e.plain;
    Clear(unit);
    CapturePackets(unit, r);
    setup(unit);
    unit.translated_on = 1;
    unit.jit_on = 0;
    unit.fast = fast;
    const u64 pairs = unit.Run(pc, budget);
    Capture(unit, pairs, r);
  }
  unit.packet_sink = std::move(saved_sink);
  unit.translated_on = saved;
  unit.jit_on = saved_jit;
  unit.fast = saved_fast;
  e.differences = SameResultsDifferences(e.plain, e.fast);
  return e;
}

// The same for a run continued by hand (ContinueOneWay), translated code on both sides: first_plain
// and first_fast are the blocks called directly on each side, when given.
inline FastEquivalence ContinuePlainAndFast(Vu& unit, const std::function<void(Vu&)>& setup,
                                            const std::function<void(Vu&, VuRunState&)>& prepare, u64 limit,
                                            VuBlock first_plain = nullptr, VuBlock first_fast = nullptr,
                                            const std::vector<u64>& stops = {}) {
  const u8 saved = unit.translated_on, saved_jit = unit.jit_on, saved_fast = unit.fast;
  auto saved_sink = std::move(unit.packet_sink);
  FastEquivalence e;
  for (const u8 fast : {u8{0}, u8{1}}) {
    ContinueOneWay(unit, fast ? e.fast : e.plain, setup, prepare, limit, 1, fast, fast ? first_fast : first_plain,
                   stops);
  }
  unit.packet_sink = std::move(saved_sink);
  unit.translated_on = saved;
  unit.jit_on = saved_jit;
  unit.fast = saved_fast;
  e.differences = SameResultsDifferences(e.plain, e.fast);
  return e;
}

}  // namespace zo2zori::testing::vu
