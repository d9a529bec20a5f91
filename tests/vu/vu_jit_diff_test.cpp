// JIT-compiled VU code against the interpreter (the oracle) on random programs: every upper and
// lower encoding, branches anywhere (delay slots included), E and I bits, WAITQ/WAITP, divider
// chains, flag reads and writes and XGKICK into a capture sink, from random states with signed
// zeros, denormals, infinities and NaNs and with results still in flight. Programs run from a few
// pairs up to the whole of micro memory; the long ones have loops that run many times and chains
// of branches (branches in delay slots among them). Each program runs once in the interpreter
// alone and once in segments of random length that alternate between the JIT and the
// interpreter; the whole unit state must agree. In VU1 fast mode, where the JIT computes MAC and
// status only for programs that read them, every flag read writes the whole flag into a VI
// register and the pairs after it store that register into a log in data memory, so every value
// a read gave is compared. One configuration runs with a small cache, which starts afresh many
// times within the runs. A failing seed is shrunk and printed.
//
// ZO2ZORI_VU_JIT_SEEDS=<n> runs more seeds than the fixed set (a longer run by hand or in a
// scheduled job); ZO2ZORI_VU_JIT_SEED=<n> runs one seed with its program listed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
using testing::vu_jit::VuMode;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

// ---- random programs ----

struct Program {
  u32 base = 0;  // byte address of the first pair
  std::vector<Pair> pairs;
};

struct Case {
  int unit = 1;
  bool fast = false;
  Program program;
  u64 budget = 0;
  std::vector<u64> segments;  // pairs per segment, JIT first, then alternating
  u64 state_seed = 0;
};

const u32 kSpecialBits[] = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x3F800000, 0xBF800000,
                            0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFFFFFFF, 0x4F000000,
                            0xCF000000, 0x47000000, 0x40000000};

u32 RandomFloatBits(std::mt19937_64& rng) {
  switch (rng() % 6) {
    case 0:
      return kSpecialBits[rng() % std::size(kSpecialBits)];
    case 1:
      return static_cast<u32>(rng());
    case 2:  // small integers, for ITOF and the integer moves
      return static_cast<u32>(static_cast<i32>(rng() % 2001) - 1000);
    default: {
      const u32 exponent = 110 + rng() % 30;
      return (rng() & 0x80000000u) | exponent << 23 | (rng() & 0x7FFFFF);
    }
  }
}

class Generator {
 public:
  Generator(u64 seed, int unit) : rng_(seed), unit_(unit) {}

  Case Make(bool fast) {
    Case c;
    c.unit = unit_;
    c.fast = fast;
    fast_ = fast;
    const u32 most = (unit_ == 1 ? 0x4000 : 0x1000) / 8;  // pairs of micro memory
    const u64 size = rng_() % 20;
    u32 n;
    if (size == 0) {
      n = most - static_cast<u32>(rng_() % 8);  // up to the whole of micro memory
    } else if (size <= 2) {
      n = 48 + static_cast<u32>(rng_() % (most / 4));
    } else {
      n = 4 + static_cast<u32>(rng_() % 44);
    }
    const bool large = n >= 48;
    // A short program has four pairs of room after it; a long one may end at micro memory's end.
    c.program.base = static_cast<u32>(rng_() % (large ? most - n + 1 : most - n - 4)) * 8;
    base_ = c.program.base;
    n_ = n;
    end_odds_ = large ? 400 : 50;
    log_left_ = 0;
    for (u32 i = 0; i < n; ++i) c.program.pairs.push_back(RandomPair(i));
    if (large) {
      for (u64 k = 1 + rng_() % 3; k > 0; --k) AddStraight(c.program);
      for (u64 k = 1 + rng_() % 4; k > 0; --k) AddLoop(c.program);
      for (u64 k = rng_() % 4; k > 0; --k) AddChain(c.program);
    }
    c.budget = large ? 2000 + rng_() % 20000 : 20 + rng_() % 600;
    const u64 longest = large ? 2000 : 60;
    for (u64 left = c.budget; left > 0;) {
      const u64 s = std::min<u64>(left, 1 + rng_() % (rng_() % 4 == 0 ? 3 : longest));
      c.segments.push_back(s);
      left -= s;
    }
    c.state_seed = rng_();
    return c;
  }

 private:
  u32 Reg() { return rng_() % 8 == 0 ? static_cast<u32>(rng_() % 32) : static_cast<u32>(rng_() % 8); }
  // VI1-VI6 mostly; now and then any register, Q (22) and I (21) among them.
  u32 Vi() {
    const u64 r = rng_() % 20;
    return r < 2    ? static_cast<u32>(rng_() % 32)
           : r == 2 ? 21 + static_cast<u32>(rng_() % 2)
                    : 1 + static_cast<u32>(rng_() % 6);
  }
  u32 DestMask() { return rng_() % 3 == 0 ? kXYZW : static_cast<u32>(rng_() % 16); }
  // A branch offset to a pair of the program, now and then one outside it.
  i32 Offset(u32 i) {
    const u32 to = rng_() % 10 == 0 ? static_cast<u32>(rng_() % (n_ + 8)) : static_cast<u32>(rng_() % n_);
    return static_cast<i32>(to) - static_cast<i32>(i) - 1;
  }

  // A stretch of 20 to 400 pairs as vertex code has it: arithmetic, moves, loads and stores,
  // no branch and no call of a runtime routine, so that the compiled code runs long without
  // bringing its clocks up to date.
  void AddStraight(Program& p) {
    const u32 n = static_cast<u32>(p.pairs.size());
    const u32 length = std::min<u32>(n, 20 + static_cast<u32>(rng_() % 381));
    const u32 from = static_cast<u32>(rng_() % (n - length + 1));
    for (u32 i = from; i < from + length; ++i) p.pairs[i] = StraightPair();
  }

  Pair StraightPair() {
    const u32 dest = DestMask(), fd = Reg(), fs = Reg(), ft = Reg();
    u32 upper;
    switch (rng_() % 10) {
      case 0: upper = up::Clip(fs, ft); break;
      case 1: {  // conversions, ABS and the ACC forms, all inline
        static constexpr u32 kInline[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A,
                                          0x1B, 0x1D, 0x1E, 0x22, 0x23, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2C,
                                          0x2D, 0x2E, 0x2F};
        upper = up::Special(kInline[rng_() % std::size(kInline)], dest, fs, ft);
        break;
      }
      default: {  // the first space without the Q forms (their landing check brings the clocks up)
        u32 funct;
        do {
          funct = static_cast<u32>(rng_() % 0x30);
        } while (funct == 0x1C || funct == 0x20 || funct == 0x21 || funct == 0x24 || funct == 0x25);
        upper = up::Word(funct, dest, fd, fs, ft);
        break;
      }
    }
    const u32 it = 1 + static_cast<u32>(rng_() % 6), is = 1 + static_cast<u32>(rng_() % 6);
    const i32 imm = static_cast<i32>(rng_() % 64) - 32;
    u32 lower;
    switch (rng_() % 10) {
      case 0: case 1: case 2: lower = lo::Nop(); break;
      case 3: lower = lo::Lq(DestMask(), Reg(), is, imm); break;
      case 4: lower = lo::Sq(DestMask(), Reg(), it, imm); break;
      case 5: lower = rng_() % 2 ? lo::Lqi(DestMask(), Reg(), is) : lo::Sqi(DestMask(), Reg(), it); break;
      case 6: lower = lo::Iadd(it, is, 1 + static_cast<u32>(rng_() % 6)); break;
      case 7: lower = lo::Iaddiu(it, is, static_cast<u32>(rng_() % 64)); break;
      case 8: lower = rng_() % 2 ? lo::Move(DestMask(), Reg(), Reg()) : lo::Mr32(DestMask(), Reg(), Reg()); break;
      default: lower = lo::Mfir(DestMask(), Reg(), is); break;
    }
    return {lower, upper};
  }

  // A loop of 8 to 200 pairs that runs 2 to 41 times: its counter (one of VI7-VI14, which the
  // random words seldom touch) set in the pair before its head, counted down and tested at its
  // end.
  void AddLoop(Program& p) {
    const u32 n = static_cast<u32>(p.pairs.size());
    const u32 length = 8 + static_cast<u32>(rng_() % std::min<u32>(193, n / 2 - 8));
    const u32 head = 1 + static_cast<u32>(rng_() % (n - length - 2));
    const u32 tail = head + length;  // the branch; its delay slot follows
    const u32 counter = 7 + static_cast<u32>(rng_() % 8);
    const auto set = [&](u32 at, u32 lower) {
      p.pairs[at].lower = lower;
      p.pairs[at].upper &= ~(up::kI | up::kE);
    };
    set(head - 1, lo::Iaddiu(counter, 0, 2 + static_cast<u32>(rng_() % 40)));
    set(tail - 1, lo::Iaddi(counter, counter, -1));
    set(tail, lo::Ibne(counter, 0, lo::Offset(8 * tail, 8 * head)));
  }

  // 3 to 8 branches, each to the next (forwards or backwards), now and then the next in the
  // delay slot of the one before; B, BAL, an IBEQ that is always taken, or a test of a VI register.
  void AddChain(Program& p) {
    const u32 n = static_cast<u32>(p.pairs.size());
    const u32 count = 3 + static_cast<u32>(rng_() % 6);
    std::vector<u32> at;
    for (u32 k = 0; k < count; ++k) {
      at.push_back(k > 0 && rng_() % 3 == 0 ? (at.back() + 1) % n : static_cast<u32>(rng_() % n));
    }
    for (u32 k = 0; k < count; ++k) {
      const u32 from = at[k], to = k + 1 < count ? at[k + 1] : static_cast<u32>(rng_() % n);
      const i32 offset = lo::Offset(8 * from, 8 * to);
      u32 lower;
      switch (rng_() % 4) {
        case 0: lower = lo::B(offset); break;
        case 1: lower = lo::Bal(Vi(), offset); break;
        case 2: lower = lo::Ibeq(0, 0, offset); break;
        default: lower = lo::Ibne(Vi(), Vi(), offset); break;
      }
      p.pairs[from].lower = lower;
      p.pairs[from].upper &= ~(up::kI | up::kE);
    }
  }

  u32 Upper() {
    const u32 dest = DestMask(), fd = Reg(), fs = Reg(), ft = Reg();
    switch (rng_() % 10) {
      case 0:
        return up::Nop();
      case 1:  // the special group, reserved codes among them
        return up::Special(static_cast<u32>(rng_() % 0x80), dest, fs, ft);
      case 2:
        return up::Clip(fs, ft);
      case 3:  // conversions, ABS, OPMULA
        switch (rng_() % 4) {
          case 0: return up::Itof(static_cast<u32>(rng_() % 4), dest, ft, fs);
          case 1: return up::Ftoi(static_cast<u32>(rng_() % 4), dest, ft, fs);
          case 2: return up::Abs(dest, ft, fs);
          default: return up::Opmula(dest, fs, ft);
        }
      case 4:  // the ACC forms
        return up::Special(rng_() % 3 == 0 ? static_cast<u32>(0x18 + rng_() % 4) : static_cast<u32>(rng_() % 0x30),
                           dest, fs, ft);
      default:  // the first space, with the no-operation functions 0x30-0x3B now and then
        return up::Word(static_cast<u32>(rng_() % 12 == 0 ? 0x30 + rng_() % 12 : rng_() % 0x30), dest, fd, fs, ft);
    }
  }

  u32 Lower(u32 i) {
    const u32 dest = DestMask(), ft = Reg(), fs = Reg();
    const u32 it = Vi(), is = Vi(), id = Vi();
    const i32 imm = static_cast<i32>(rng_() % 64) - 32;
    switch (rng_() % 24) {
      case 0: return lo::Nop();
      case 1: return lo::Lq(dest, ft, is, imm);
      case 2: return lo::Sq(dest, fs, it, imm);
      case 3: return rng_() % 2 ? lo::Ilw(dest, it, is, imm) : lo::Isw(dest, it, is, imm);
      case 4:
        return rng_() % 2 ? lo::Iaddiu(it, is, static_cast<u32>(rng_() % 0x8000))
                          : lo::Isubiu(it, is, static_cast<u32>(rng_() % 64));
      case 5: {  // the flag instructions
        const u32 imm24 = static_cast<u32>(rng_()) & 0xFFFFFF, imm12 = static_cast<u32>(rng_()) & 0xFFF;
        switch (rng_() % 12) {
          case 0: return lo::Fceq(imm24);
          case 1: return lo::Fcset(imm24);
          case 2: return lo::Fcand(imm24);
          case 3: return lo::Fcor(imm24);
          case 4: return Logged(it, lo::Fseq(it, imm12));
          case 5: return lo::Fsset(imm12);
          // In fast mode mostly the forms that give the whole flag: status AND 0xFFF, MAC OR VI0.
          case 6: return Logged(it, lo::Fsand(it, fast_ && rng_() % 3 != 0 ? 0xFFF : imm12));
          case 7: return Logged(it, lo::Fsor(it, imm12));
          case 8: return Logged(it, lo::Fmeq(it, is));
          case 9: return Logged(it, lo::Fmand(it, is));
          case 10: return Logged(it, lo::Fmor(it, fast_ && rng_() % 3 != 0 ? 0 : is));
          default: return lo::Fcget(it);
        }
      }
      case 6:
      case 7: {  // branches; seldom in long programs, which have their loops and chains
        if (end_odds_ != 50 && rng_() % 8 != 0) return lo::Nop();
        switch (rng_() % 9) {
          case 0: return lo::B(Offset(i));
          case 1: return lo::Bal(it, Offset(i));
          case 2: return lo::Jr(is);
          case 3: return lo::Jalr(it, is);
          case 4: return lo::Ibeq(it, is, Offset(i));
          case 5: return lo::Ibne(it, is, Offset(i));
          case 6: return lo::Ibltz(is, Offset(i));
          case 7: return lo::Ibgtz(is, Offset(i));
          default: return rng_() % 2 ? lo::Iblez(is, Offset(i)) : lo::Ibgez(is, Offset(i));
        }
      }
      case 8: {  // integer arithmetic of opcode 0x40, 0x33 among them
        const u32 funct = 0x30 + static_cast<u32>(rng_() % 6);
        if (funct == 0x32) return lo::Iaddi(it, is, imm % 16);
        return lo::Op(0x40) | lo::Fields(0, it, is) | (id & 31) << 6 | funct;
      }
      case 9:  // FMAC and undefined words in the lower slot
        return lo::Op(0x40) | (static_cast<u32>(rng_()) & 0x1FFFFC0u) | static_cast<u32>(rng_() % 0x3C);
      case 10:
      case 11: {  // the special group: moves, loads, stores with increments
        switch (rng_() % 9) {
          case 0: return lo::Move(dest, ft, fs);
          case 1: return lo::Mr32(dest, ft, fs);
          case 2: return lo::Lqi(dest, ft, is);
          case 3: return lo::Sqi(dest, fs, it);
          case 4: return lo::Lqd(dest, ft, is);
          case 5: return lo::Sqd(dest, fs, it);
          case 6: return lo::Mfir(dest, ft, is);
          case 7: return lo::Mtir(it, fs, static_cast<u32>(rng_() % 4));
          default: return rng_() % 2 ? lo::Ilwr(dest, it, is) : lo::Iswr(dest, it, is);
        }
      }
      case 12:
      case 13: {  // the divider, chains of it and its wait
        switch (rng_() % 4) {
          case 0: return lo::Div(fs, static_cast<u32>(rng_() % 4), ft, static_cast<u32>(rng_() % 4));
          case 1: return lo::Sqrt(ft, static_cast<u32>(rng_() % 4));
          case 2: return lo::Rsqrt(fs, static_cast<u32>(rng_() % 4), ft, static_cast<u32>(rng_() % 4));
          default: return lo::Waitq();
        }
      }
      case 14: {  // the EFU and its wait, 0x77 and 0x7F among them
        const u32 op2 = 0x70 + static_cast<u32>(rng_() % 16);
        return lo::Special(op2, lo::Lanes(static_cast<u32>(rng_() % 4), 0), 0, fs);
      }
      case 15:
        return rng_() % 2 ? lo::Mfp(dest, ft) : lo::Waitp();
      case 16:
        return rng_() % 2 ? lo::Xtop(it) : lo::Xitop(it);
      case 17:  // seldom in long programs: their stores make tags of long packets that kicks walk
        return end_odds_ == 50 || rng_() % 8 == 0 ? lo::Xgkick(is) : lo::Nop();
      case 18: {  // the R register and the other special codes, defined or not
        switch (rng_() % 5) {
          case 0: return lo::Rnext(dest, ft);
          case 1: return lo::Rget(dest, ft);
          case 2: return lo::Rinit(fs, static_cast<u32>(rng_() % 4));
          case 3: return lo::Rxor(fs, static_cast<u32>(rng_() % 4));
          default: return lo::Special(0x30 + static_cast<u32>(rng_() % 0x50), dest, ft, fs);
        }
      }
      case 19:
        return static_cast<u32>(rng_());  // any word at all
      default:
        return lo::Nop();
    }
  }

  // In fast mode a flag read is followed by ISW.x of its result to the log at VI15 and by
  // VI15 + 1, so that a later write of the register does not hide what the read gave.
  u32 Logged(u32 it, u32 read) {
    if (fast_) {
      log_reg_ = it;
      log_left_ = 2;
    }
    return read;
  }

  Pair RandomPair(u32 i) {
    u32 upper = Upper();
    u32 lower;
    if (log_left_ > 0) {
      lower = log_left_-- == 2 ? lo::Isw(kX, log_reg_, 15, 0) : lo::Iaddiu(15, 15, 1);
    } else if (rng_() % 12 == 0) {
      upper |= up::kI;
      lower = RandomFloatBits(rng_);
    } else {
      lower = Lower(i);
    }
    if (rng_() % end_odds_ == 0) upper |= up::kE;
    return {lower, upper};
  }

  std::mt19937_64 rng_;
  int unit_;
  bool fast_ = false;
  u32 base_ = 0, n_ = 0;
  u64 end_odds_ = 50;
  u32 log_left_ = 0, log_reg_ = 0;
};

// ---- one run ----

struct Sink {
  std::vector<u64> calls;  // count << 32 | a hash of the words, per call
};

// The first 64 words of a piece (a kick of random data may hand over megabytes).
u64 HashWords(const u32* words, u32 count) {
  u64 h = 0xCBF29CE484222325ull;
  for (u32 i = 0; i < count && i < 64; ++i) h = (h ^ words[i]) * 0x100000001B3ull;
  return h;
}

// The state every run starts from: registers, flags, memory, clock and results still in flight.
void Prepare(Vu& vu, const Case& c) {
  std::mt19937_64 rng(c.state_seed);
  vu.regs = lifted::Context{};
  for (u32 r = 1; r < 32; ++r) {
    for (u32 lane = 0; lane < 4; ++lane) vu.regs.vf[r].u[lane] = RandomFloatBits(rng);
  }
  vu.regs.vf[0] = lifted::Vector{.u = {0, 0, 0, 0x3F800000}};
  for (u32& lane : vu.regs.acc.u) lane = RandomFloatBits(rng);
  const u32 pairs = static_cast<u32>(vu.micro.size / 8);
  for (u32 r = 1; r < 16; ++r) {
    // Some point into the program (for JR), some at small data addresses, some anywhere.
    switch (rng() % 3) {
      case 0:
        vu.regs.vi[r] = (c.program.base / 8 + static_cast<u32>(rng() % (c.program.pairs.size() + 2))) % pairs;
        break;
      case 1: vu.regs.vi[r] = static_cast<u32>(rng() % 64); break;
      default: vu.regs.vi[r] = static_cast<u32>(rng()) & 0xFFFF; break;
    }
  }
  for (u32 r = 16; r < 32; ++r) vu.regs.vi[r] = RandomFloatBits(rng);
  vu.regs.vi[0] = 0;
  vu.mac = static_cast<u32>(rng()) & 0xFF;
  vu.status = static_cast<u32>(rng()) & 0xFFF;
  vu.clip = static_cast<u32>(rng()) & 0xFFFFFF;
  vu.p = RandomFloatBits(rng);
  vu.top = static_cast<u32>(rng()) & 0x3FF;
  vu.itop = static_cast<u32>(rng()) & 0x3FF;
  const u64 cycle = 1000 + rng() % 1000;
  vu.cycle = cycle;
  for (auto& lanes : vu.ready) {
    for (u64& r : lanes) r = rng() % 4 == 0 ? cycle - 2 + rng() % 6 : cycle - 50;
  }
  vu.q_pending = rng() % 3 == 0;
  vu.q_next = RandomFloatBits(rng);
  vu.q_due = cycle + rng() % 14;
  vu.p_pending = rng() % 3 == 0;
  vu.p_next = RandomFloatBits(rng);
  vu.p_due = cycle + rng() % 30;
  vu.next_landing = std::min(vu.q_pending ? vu.q_due : ~u64{0}, vu.p_pending ? vu.p_due : ~u64{0});
  vu.mac_next = static_cast<u32>(rng()) & 0xFF;
  vu.status_next = static_cast<u32>(rng()) & 0xFFF;
  vu.clip_next = static_cast<u32>(rng()) & 0xFFFFFF;
  std::memset(vu.flag_ring, 0, sizeof vu.flag_ring);
  vu.ring_head = static_cast<u32>(rng() % 8);
  vu.ring_count = static_cast<u32>(rng() % 4);
  for (u32 e = 0; e < vu.ring_count; ++e) {
    const bool clip = rng() % 3 == 0;
    vu.flag_ring[(vu.ring_head + e) & 7] = FlagUpdate{cycle + 1 + e,
                                                      clip ? 0 : static_cast<u32>(rng()) & 0xFF,
                                                      clip ? 0 : static_cast<u32>(rng()) & 0xFFF,
                                                      clip ? static_cast<u32>(rng()) & 0xFFFFFF : 0,
                                                      static_cast<u8>(clip ? 0 : 1),
                                                      static_cast<u8>(clip ? 1 : 0)};
  }
  // Data memory: random, with GIF tags that end soon (EOP, few loops) where XGKICK may look.
  for (u32 q = 0; q <= vu.data_mask; ++q) {
    u32* lanes = vu.Quad(q);
    for (u32 lane = 0; lane < 4; ++lane) lanes[lane] = RandomFloatBits(rng);
    if (rng() % 8 != 0) lanes[0] = (lanes[0] & ~0xFFFFu) | 0x8000u | static_cast<u32>(rng() % 4);
  }
  // Micro memory: the program, an ending pair everywhere else.
  for (u32 pc = 0; pc < vu.micro.size; pc += 8) {
    const u32 end[2] = {lo::Nop(), up::Nop() | up::kE};
    std::memcpy(vu.micro.bytes + pc, end, 8);
  }
  for (size_t i = 0; i < c.program.pairs.size(); ++i) {
    std::memcpy(vu.micro.bytes + c.program.base + 8 * i, &c.program.pairs[i], 8);
  }
  ++vu.code_generation;
  vu.fast = c.fast ? 1 : 0;
  vu.kicks = 0;
}

// Pairs run so far by the JIT and in all by the segmented runs (printed at the end of a set).
u64 g_jit_run = 0, g_all_run = 0;

struct Outcome {
  RunResult state;
  VuRunState run;
  std::vector<u64> kicked;
};

Outcome RunCase(const Case& c, bool jit) {
  Vu& vu = c.unit == 1 ? Vu1() : Vu0();
  Prepare(vu, c);
  Sink sink;
  vu.packet_sink = [&sink](const u32* words, u32 count) {
    sink.calls.push_back(u64{count} << 32 ^ HashWords(words, count));
  };
  VuRunState rs;
  rs.pc = c.program.base;
  {
    const VuMode mode;
    if (!jit) {
      vu.Interpret(rs, c.budget);
    } else {
      u64 limit = 0;
      for (size_t s = 0; s < c.segments.size() && !rs.stop; ++s) {
        limit += c.segments[s];
        if (s % 2 == 0) {
          VuJitRun(vu, rs, limit);
        } else {
          vu.Interpret(rs, limit);
        }
      }
      if (!rs.stop) vu.Interpret(rs, c.budget);
    }
  }
  if (jit) {
    g_jit_run += vu.jit_pairs;
    g_all_run += rs.cycles;
    vu.jit_pairs = 0;
  }
  Outcome o;
  o.state = testing::vu_jit::Observe(vu, rs.cycles);
  o.run = rs;
  o.kicked = sink.calls;
  vu.packet_sink = nullptr;
  return o;
}

std::vector<std::string> Compare(const Case& c, const Outcome& oracle, const Outcome& jit) {
  RunResult a = oracle.state, b = jit.state;
  if (c.fast) {
    // VU1 fast mode keeps MAC and status only where a program can read them: each compiled
    // program decides from what it reaches, so the flags a run leaves behind may differ. What
    // the reads gave (the VI registers and the log in data memory) and the clip flags must not.
    a.mac = b.mac = a.mac_next = b.mac_next = a.status = b.status = a.status_next = b.status_next = 0;
    std::erase_if(a.ring, [](const FlagUpdate& e) { return e.has_clip == 0; });
    std::erase_if(b.ring, [](const FlagUpdate& e) { return e.has_clip == 0; });
    a.ring_count = static_cast<u32>(a.ring.size());
    b.ring_count = static_cast<u32>(b.ring.size());
  }
  std::vector<std::string> out = Differences(a, b);
  if (a.ring.size() != b.ring.size()) out.push_back("ring entries differ in number");
  const auto field = [&](const char* name, u64 x, u64 y) {
    if (x != y) out.push_back(std::string(name) + ": " + std::to_string(x) + " / " + std::to_string(y));
  };
  field("run pc", oracle.run.pc, jit.run.pc);
  field("run branch_target", oracle.run.branch_target, jit.run.branch_target);
  field("run end_pending", oracle.run.end_pending, jit.run.end_pending);
  field("run stop", oracle.run.stop, jit.run.stop);
  field("kick calls", oracle.kicked.size(), jit.kicked.size());
  if (oracle.kicked != jit.kicked) out.push_back("kicked data differs");
  return out;
}

std::vector<std::string> Check(const Case& c) { return Compare(c, RunCase(c, false), RunCase(c, true)); }

std::string Listing(const Case& c) {
  std::string text = "VU" + std::to_string(c.unit) + (c.fast ? " fast" : "") + ", budget " + std::to_string(c.budget) +
                     ", state seed " + std::to_string(c.state_seed) + ", segments";
  for (const u64 s : c.segments) text += " " + std::to_string(s);
  char line[96];
  for (size_t i = 0; i < c.program.pairs.size(); ++i) {
    std::snprintf(line, sizeof line, "\n  0x%04zX: lower 0x%08X upper 0x%08X", c.program.base + 8 * i,
                  c.program.pairs[i].lower, c.program.pairs[i].upper);
    text += line;
  }
  return text;
}

// The smallest program, segment list and budget that still fail: pairs become NOPs (first in
// runs, halving, for the long programs), segments merge, the budget shrinks.
Case Shrink(Case c) {
  const Pair nop{lo::Nop(), up::Nop()};
  for (size_t run = c.program.pairs.size() / 2; run >= 8; run /= 2) {
    for (size_t from = 0; from < c.program.pairs.size(); from += run) {
      Case t = c;
      bool changed = false;
      for (size_t i = from; i < std::min(from + run, t.program.pairs.size()); ++i) {
        Pair& p = t.program.pairs[i];
        const Pair quiet{nop.lower, (p.upper & (up::kE | up::kI)) | nop.upper};
        changed |= p.lower != quiet.lower || p.upper != quiet.upper;
        p = quiet;
      }
      if (changed && !Check(t).empty()) c = t;
    }
  }
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t i = 0; i < c.program.pairs.size(); ++i) {
      for (const bool keep_upper : {false, true}) {
        Case t = c;
        Pair& p = t.program.pairs[i];
        const Pair before = p;
        if (keep_upper) {
          if ((p.upper & up::kI) != 0 || p.lower == nop.lower) continue;
          p.lower = nop.lower;
        } else {
          if (p.upper == nop.upper || (p.upper & ~(up::kE | up::kI)) == nop.upper) continue;
          p.upper = (p.upper & (up::kE | up::kI)) | nop.upper;
        }
        if (p.lower == before.lower && p.upper == before.upper) continue;
        if (!Check(t).empty()) {
          c = t;
          progress = true;
        }
      }
    }
    while (c.budget > 1) {
      Case t = c;
      t.budget = c.budget - 1;
      u64 total = 0;
      t.segments.clear();
      for (const u64 s : c.segments) {
        if (total >= t.budget) break;
        t.segments.push_back(std::min(s, t.budget - total));
        total += t.segments.back();
      }
      if (Check(t).empty()) break;
      c = t;
      progress = true;
    }
  }
  return c;
}

u64 EnvNumber(const char* name, u64 fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : fallback;
}

struct Config {
  const char* name;
  int unit;
  bool fast;
  u64 salt;
  bool small_cache = false;  // a cache bound that a few programs fill
};

class VuJitDiff : public ::testing::TestWithParam<Config> {};

TEST_P(VuJitDiff, RandomProgramsLeaveTheUnitAsTheInterpreterDoes) {
  const Config cfg = GetParam();
  const testing::vu_jit::CompileAtFirstRun first_run;
  const JitCacheLimits limits = SetJitCacheLimits(cfg.small_cache ? JitCacheLimits{u64{512} << 10, u64{64} << 10}
                                                                  : JitCacheLimits{kJitCodeBytes, kJitRecordBytes});
  const u64 fresh_starts = JitCacheUsage().fresh_starts;
  const u64 only = EnvNumber("ZO2ZORI_VU_JIT_SEED", ~u64{0});
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr u64 kFixedSeeds = 400;  // the same programs, fewer of them, under the sanitizers
#else
  constexpr u64 kFixedSeeds = 2000;
#endif
  // The small cache's runs recompile much more often: half as many of them.
  const u64 seeds = EnvNumber("ZO2ZORI_VU_JIT_SEEDS", cfg.small_cache ? kFixedSeeds / 2 : kFixedSeeds);
  int failures = 0;
  u64 long_programs = 0, longest = 0;
  for (u64 seed = only != ~u64{0} ? only : 1; seed <= (only != ~u64{0} ? only : seeds) && failures < 3; ++seed) {
    Generator g(seed * 0x9E3779B97F4A7C15ull ^ cfg.salt, cfg.unit);
    const Case c = g.Make(cfg.fast);
    long_programs += c.program.pairs.size() >= 48 ? 1 : 0;
    longest = std::max<u64>(longest, c.program.pairs.size());
    const std::vector<std::string> d = Check(c);
    if (d.empty() && only == ~u64{0}) continue;
    if (d.empty()) {
      std::printf("%s\n", Listing(c).c_str());
      continue;
    }
    ++failures;
    const Case small = Shrink(c);
    const std::vector<std::string> why = Check(small);
    std::string text;
    for (size_t i = 0; i < why.size() && i < 12; ++i) text += "\n  " + why[i];
    ADD_FAILURE() << "seed " << seed << " (" << cfg.name << "), shrunk to " << Listing(small) << "\ninterpreter / JIT:"
                  << text;
  }
  const u64 fresh = JitCacheUsage().fresh_starts - fresh_starts;
  std::printf("[%s] %llu of %llu pairs ran as compiled code; %llu programs of 48 pairs or more, the longest %llu; the "
              "cache started afresh %llu times\n",
              cfg.name, static_cast<unsigned long long>(g_jit_run), static_cast<unsigned long long>(g_all_run),
              static_cast<unsigned long long>(long_programs), static_cast<unsigned long long>(longest),
              static_cast<unsigned long long>(fresh));
  if (cfg.small_cache && only == ~u64{0}) {
    EXPECT_GT(fresh, seeds / 50);  // fresh starts within the runs, many of them
  }
  g_jit_run = g_all_run = 0;
  SetJitCacheLimits(limits);
}

INSTANTIATE_TEST_SUITE_P(Units, VuJitDiff,
                         ::testing::Values(Config{"VU1", 1, false, 0x1111}, Config{"VU1Fast", 1, true, 0x2222},
                                           Config{"VU0", 0, false, 0x3333},
                                           Config{"VU1SmallCache", 1, false, 0x4444, true}),
                         [](const ::testing::TestParamInfo<Config>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zo2zori
