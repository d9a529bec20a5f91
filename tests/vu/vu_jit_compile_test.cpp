// The VU JIT's compiler on small programs, one row per edge case: the VU's
// float rules in the upper operations, the lower operations' addressing, links and staging, the
// code's entry, limit check, delay slots and ends, and the timing: stalls, ready-cycle records,
// the flag ring, dead flags and fast mode. Results are checked against values worked out by hand
// and against the interpreter. Also: a program of every inline operation takes no macro-mode
// routine, and a failing GS feed under compiled code ends the run with its exception.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
using testing::vu_jit::Hex;
using testing::vu_jit::VuMode;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

const Pair kNop{lo::Nop(), up::Nop()};
const Pair kEnd{lo::Nop(), up::Nop() | up::kE};
constexpr u32 kPosInf = 0x7F800000, kNegInf = 0xFF800000, kFltMax = 0x7F7FFFFF;

class JitCompile : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  testing::vu_jit::CompileAtFirstRun first_run;

  void Vf(u32 r, u32 x, u32 y, u32 z, u32 w) { vu.regs.vf[r] = lifted::Vector{.u = {x, y, z, w}}; }
  void Vf(u32 r, float x, float y, float z, float w) { vu.regs.vf[r] = lifted::Vector{.f = {x, y, z, w}}; }
  u32 U(u32 r, u32 lane) const { return vu.regs.vf[r].u[lane]; }

  // Runs from pc on a run state: the interpreter alone, or the JIT (the interpreter for what the
  // JIT leaves). Nothing of the end of a whole run (no landing, no +64).
  VuRunState Go(bool jit, u32 pc, u64 limit, VuRunState rs = {}) {
    rs.pc = pc;
    const VuMode mode;
    if (jit && VuJitRun(vu, rs, limit) && (rs.stop || rs.cycles >= limit)) return rs;
    if (!rs.stop) vu.Interpret(rs, limit);
    return rs;
  }

  // The same program from the same state both ways; the outcome of the JIT's, after checking
  // that the unit agrees with the interpreter's on everything a run can observe.
  VuRunState Both(const std::function<void()>& setup, u32 pc, u64 limit, VuRunState rs = {}) {
    testing::ResetRuntime();
    setup();
    const VuRunState a = Go(false, pc, limit, rs);
    const RunResult oracle = testing::vu_jit::Observe(vu, a.cycles);
    testing::ResetRuntime();
    setup();
    const VuRunState b = Go(true, pc, limit, rs);
    const RunResult jit = testing::vu_jit::Observe(vu, b.cycles);
    const std::vector<std::string> d = Differences(oracle, jit);
    EXPECT_TRUE(d.empty()) << "interpreter / JIT: " << d.front();
    EXPECT_EQ(a.pc, b.pc);
    EXPECT_EQ(a.branch_target, b.branch_target);
    EXPECT_EQ(a.stop, b.stop);
    return b;
  }
};

// ---- upper operations ----

TEST_F(JitCompile, UpperOperationsKeepTheVusFloatRules) {
  struct Row {
    const char* what;
    u32 upper;
    lifted::Vector vf1, vf2;
    u32 reg;  // where to look
    lifted::Vector expected;
    u32 lanes;  // which lanes to check
  };
  const auto v = [](u32 x, u32 y = 0, u32 z = 0, u32 w = 0) { return lifted::Vector{.u = {x, y, z, w}}; };
  const u32 one = 0x3F800000, two = 0x40000000;
  const Row rows[] = {
      {"ADD of +inf and -inf gives 0", up::Add(kX, 3, 1, 2), v(kPosInf), v(kNegInf), 3, v(0), kX},
      {"MUL of a NaN by 2 gives the largest finite value with the NaN's sign", up::Mul(kX, 3, 1, 2), v(0xFFC00000),
       v(two), 3, v(0xFF7FFFFF), kX},
      {"MAX of +0 and -0 gives the first operand, either way round", up::Max(kXY, 3, 1, 2), v(0, 0x80000000),
       v(0x80000000, 0), 3, v(0, 0x80000000), kXY},
      {"MINI likewise", up::Mini(kXY, 3, 1, 2), v(0, 0x80000000), v(0x80000000, 0), 3, v(0, 0x80000000), kXY},
      {"MAX of a quiet NaN and 1.0 gives the NaN's bits", up::Max(kX, 3, 1, 2), v(0x7FC00000), v(one), 3,
       v(0x7FC00000), kX},
      {"MINI of -inf and 1.0 gives -inf", up::Mini(kX, 3, 1, 2), v(kNegInf), v(one), 3, v(kNegInf), kX},
      {"FTOI0 of 3e9, -3e9 and a positive NaN", up::Ftoi(0, kXYZ, 3, 1), v(0x4F32D05E, 0xCF32D05E, 0x7FC00000),
       v(0), 3, v(0x7FFFFFFF, 0x80000000, 0x7FFFFFFF), kXYZ},
      {"ITOF15 of 32768 gives 1.0", up::Itof(3, kX, 3, 1), v(32768), v(0), 3, v(one), kX},
      {"OPMULA writes x, y and z of ACC whatever its dest (the interpreter's rule)", up::Opmula(kW, 1, 2),
       v(two, two, two, two), v(two, two, two, two), 32, v(0x40800000, 0x40800000, 0x40800000), kXYZ},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const VuRunState rs = Both(
        [&] {
          vu.regs.vf[1] = r.vf1;
          vu.regs.vf[2] = r.vf2;
          Write(vu, 0, {{lo::Nop(), r.upper}, kEnd, kNop});
        },
        0, 100);
    EXPECT_EQ(rs.stop, 1);
    const lifted::Vector& got = r.reg == 32 ? vu.regs.acc : vu.regs.vf[r.reg];
    for (u32 lane = 0; lane < 4; ++lane) {
      if ((r.lanes & (8u >> lane)) != 0) {
        EXPECT_EQ(Hex(got.u[lane]), Hex(r.expected.u[lane])) << "lane " << lane;
      }
    }
  }
}

TEST_F(JitCompile, ClipJudgesAgainstWAndAResultForVf0StillSetsFlags) {
  Both(
      [&] {
        Vf(1, 2.0f, -2.0f, 0.5f, 0.0f);
        Vf(2, 0.0f, 0.0f, 0.0f, -1.0f);
        Write(vu, 0, {{lo::Nop(), up::Clip(1, 2)}, kEnd, kNop});
      },
      0, 100);
  EXPECT_EQ(vu.clip_next & 63, 9u);
  Both(
      [&] {
        Vf(1, -1.0f, 1.0f, 0.0f, 0.0f);
        Write(vu, 0, {{lo::Nop(), up::Add(kX, 0, 1, 2)}, kEnd, kNop});
      },
      0, 100);
  EXPECT_EQ(Hex(vu.mac_next), Hex(0x80));
  EXPECT_EQ(U(0, 0), 0u);
  EXPECT_EQ(U(0, 3), 0x3F800000u);
}

// ---- lower operations ----

TEST_F(JitCompile, LowerOperationsAddressLinkAndStageAsTheyShould) {
  struct Row {
    const char* what;
    std::vector<Pair> program;
    std::function<void()> setup;
    std::function<void()> check;
  };
  const auto quad = [&](u32 q, u32 x, u32 y, u32 z, u32 w) {
    u32* p = vu.Quad(q);
    p[0] = x, p[1] = y, p[2] = z, p[3] = w;
  };
  const Row rows[] = {
      {"LQ at VI 0xFFFF + 1 reads quadword 0 on VU1",
       {{lo::Lq(kXYZW, 3, 1, 1), up::Nop()}, kEnd, kNop},
       [&] {
         vu.regs.vi[1] = 0xFFFF;
         quad(0, 1, 2, 3, 4);
       },
       [&] { EXPECT_EQ(U(3, 3), 4u); }},
      {"LQI into VF0 still counts up; LQD from VI0 loads quadword 0 and counts nothing",
       {{lo::Lqi(kXYZW, 0, 1), up::Nop()}, {lo::Lqd(kXYZW, 4, 0), up::Nop()}, kEnd, kNop},
       [&] {
         vu.regs.vi[1] = 7;
         quad(0, 9, 9, 9, 9);
       },
       [&] {
         EXPECT_EQ(vu.regs.vi[1], 8u);
         EXPECT_EQ(vu.regs.vi[0], 0u);
         EXPECT_EQ(U(4, 0), 9u);
         EXPECT_EQ(U(0, 3), 0x3F800000u);
       }},
      {"LQ and ADD into the same register: the ADD's lanes win",
       {{lo::Lq(kXYZW, 3, 0, 2), up::Add(kX, 3, 1, 1)}, {lo::Lq(kXYZW, 5, 0, 2), up::Add(kXYZW, 5, 1, 1)}, kEnd, kNop},
       [&] {
         Vf(1, 1.0f, 1.0f, 1.0f, 1.0f);
         quad(2, 10, 20, 30, 40);
       },
       [&] {
         EXPECT_EQ(vu.regs.vf[3].f[0], 2.0f);
         EXPECT_EQ(U(3, 1), 20u);
         EXPECT_EQ(U(3, 3), 40u);
         EXPECT_EQ(vu.regs.vf[5].f[3], 2.0f);
       }},
      {"an ADD reads the register as it was before the LQ of its pair",
       {{lo::Lq(kXYZW, 5, 0, 2), up::Add(kX, 6, 5, 5)}, kEnd, kNop},
       [&] {
         Vf(5, 3.0f, 0.0f, 0.0f, 0.0f);
         quad(2, 0x41200000, 0, 0, 0);
       },
       [&] {
         EXPECT_EQ(vu.regs.vf[6].f[0], 6.0f);
         EXPECT_EQ(vu.regs.vf[5].f[0], 10.0f);
       }},
      {"ILW with dest yz reads y; ISW with dest yz writes y and z",
       {{lo::Ilw(kY | kZ, 2, 0, 3), up::Nop()}, {lo::Isw(kY | kZ, 2, 0, 4), up::Nop()}, kEnd, kNop},
       [&] { quad(3, 0x11111, 0x22222, 0x33333, 0x44444); },
       [&] {
         EXPECT_EQ(vu.regs.vi[2], 0x2222u);
         EXPECT_EQ(vu.Quad(4)[0], 0u);
         EXPECT_EQ(vu.Quad(4)[1], 0x2222u);
         EXPECT_EQ(vu.Quad(4)[2], 0x2222u);
         EXPECT_EQ(vu.Quad(4)[3], 0u);
       }},
      {"IBLTZ on 0x8000 branches; IADDI with imm5 0x1F subtracts 1",
       {{lo::Ibltz(1, 2), up::Nop()}, {lo::Iaddi(2, 2, -1), up::Nop()}, kEnd, kNop, {lo::Iaddiu(3, 0, 1), up::Nop()},
        kEnd, kNop},
       [&] {
         vu.regs.vi[1] = 0x8000;
         vu.regs.vi[2] = 5;
       },
       [&] {
         EXPECT_EQ(vu.regs.vi[2], 4u);
         EXPECT_EQ(vu.regs.vi[3], 1u);
       }},
      {"IADD, ILW and BAL aimed at registers 16 and above write nothing; IADD of I cuts to 16 bits",
       {{lo::Iadd(17, 1, 1), up::Nop()}, {lo::Ilw(kX, 18, 0, 0), up::Nop()}, {lo::Iadd(4, 21, 0), up::Nop()},
        {lo::Bal(19, 1), up::Nop()}, kNop, kEnd, kNop},
       [&] {
         vu.regs.vi[1] = 3;
         vu.regs.vi[17] = vu.regs.vi[18] = vu.regs.vi[19] = 0xAAAA;
         vu.regs.vi[lifted::kVuI] = 0x12345678;
         quad(0, 77, 0, 0, 0);
       },
       [&] {
         EXPECT_EQ(vu.regs.vi[17], 0xAAAAu);
         EXPECT_EQ(vu.regs.vi[18], 0xAAAAu);
         EXPECT_EQ(vu.regs.vi[19], 0xAAAAu);
         EXPECT_EQ(vu.regs.vi[4], 0x5678u);
       }},
      {"MOVE of a register onto itself writes nothing and leaves its ready cycle",
       {{lo::Move(kXYZW, 5, 5), up::Nop()}, kEnd, kNop},
       [&] { vu.ready[5][0] = 3; },
       [&] { EXPECT_EQ(vu.ready[5][0], 3u); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Both(
        [&] {
          r.setup();
          Write(vu, 0x100, {});
          for (size_t i = 0; i < r.program.size(); ++i) std::memcpy(vu.micro.bytes + 0x100 + 8 * i, &r.program[i], 8);
        },
        0x100, 100);
    r.check();
  }
  // BAL at the last pair of VU1 micro memory links 0x801: the link is not masked, the target is.
  Both([&] { Write(vu, 0x3FF8, {{lo::Bal(1, 1), up::Nop()}}), Write(vu, 0, {kNop, kEnd, kNop}); }, 0x3FF8, 100);
  EXPECT_EQ(vu.regs.vi[1], 0x801u);
}

// ---- entry, limit, delay slots and ends ----

TEST_F(JitCompile, ProgramsStopAtTheirLimitsAndCarryBranchesAndEndsAcrossExits) {
  // A limit the start block does not fit: nothing runs, nothing changes.
  Write(vu, 0, {kNop, kNop, kEnd, kNop});
  const u64 cycle = vu.cycle;
  VuRunState rs = Go(true, 0, 3);
  EXPECT_EQ(rs.cycles, 3u);  // the interpreter ran them
  EXPECT_EQ(vu.jit_entries, 0u);
  {
    const VuMode mode;
    VuRunState fresh;
    EXPECT_FALSE(VuJitRun(vu, fresh, 3));
    EXPECT_EQ(fresh.pc, 0u);
    EXPECT_EQ(fresh.cycles, 0u);
  }
  EXPECT_EQ(vu.cycle, cycle + 3);

  // A block of ten pairs runs from 90 cycles with a limit of 100, not with 99.
  Write(vu, 0x200, {kNop, kNop, kNop, kNop, kNop, kNop, kNop, kNop, kEnd, kNop});
  for (const u64 limit : {u64{100}, u64{99}}) {
    SCOPED_TRACE(limit);
    VuRunState start;
    start.pc = 0x200;
    start.cycles = 90;
    const VuMode mode;
    EXPECT_EQ(VuJitRun(vu, start, limit), limit == 100);
    EXPECT_EQ(start.cycles, limit == 100 ? 100u : 90u);
  }

  struct Row {
    const char* what;
    std::vector<std::pair<u32, Pair>> code;
    u32 pc;
    u64 limit;
    VuRunState in;
    u32 pc_after;
    u32 branch_after;
    u8 stop;
    u64 entries;  // programs entered
  };
  VuRunState ending;
  ending.end_pending = 1;
  VuRunState branching;
  branching.branch_target = 0x100;
  const Row rows[] = {
      {"an end pending at a delay slot: that pair, then the stop", {{0x40, kNop}, {0x48, kNop}}, 0x40, 100, ending,
       0x48, 0xFFFFFFFF, 1, 1},
      {"a branch pending: after the first pair the program leaves for it, and another runs there",
       {{0x40, kNop}, {0x48, kNop}, {0x100, kEnd}, {0x108, kNop}}, 0x40, 100, branching, 0x110, 0xFFFFFFFF, 1, 2},
      {"B at 0x40 to 0x80: 0x48 runs, then the block at 0x80 in the same program",
       {{0x40, {lo::B(lo::Offset(0x40, 0x80)), up::Nop()}}, {0x48, kNop}, {0x80, kEnd}, {0x88, kNop}}, 0x40, 100, {},
       0x90, 0xFFFFFFFF, 1, 1},
      {"JR at 0x40 to VI 0x20: after 0x48 the program leaves for 0x100",
       {{0x40, {lo::Jr(1), up::Nop()}}, {0x48, kNop}, {0x100, kEnd}, {0x108, kNop}}, 0x40, 2, {}, 0x100, 0xFFFFFFFF, 0,
       1},
      {"a branch in a delay slot: one pair at the first target, then the second",
       {{0x40, {lo::B(lo::Offset(0x40, 0x80)), up::Nop()}},
        {0x48, {lo::B(lo::Offset(0x48, 0xC0)), up::Nop()}},
        {0x80, kNop},
        {0x88, kEnd},
        {0xC0, kEnd},
        {0xC8, kNop}},
       0x40, 3, {}, 0xC0, 0xFFFFFFFF, 0, 1},
      {"an end whose delay slot branches: the run stops after the slot, no branch left",
       {{0x40, kEnd}, {0x48, {lo::B(lo::Offset(0x48, 0x80)), up::Nop()}}, {0x80, kEnd}, {0x88, kNop}}, 0x40, 100, {},
       0x50, 0xFFFFFFFF, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const VuRunState out = Both(
        [&] {
          vu.regs.vi[1] = 0x20;
          for (u32 pc = 0; pc < 0x200; pc += 8) std::memcpy(vu.micro.bytes + pc, &kEnd, 8);
          for (const auto& [pc, pair] : r.code) std::memcpy(vu.micro.bytes + pc, &pair, 8);
          ++vu.code_generation;
        },
        r.pc, r.limit, r.in);
    EXPECT_EQ(Hex(out.pc), Hex(r.pc_after));
    EXPECT_EQ(Hex(out.branch_target), Hex(r.branch_after));
    EXPECT_EQ(out.stop, r.stop);
    EXPECT_EQ(vu.jit_entries, r.entries);
  }
}

// ---- timing and flags ----

TEST_F(JitCompile, StallsReadyRecordsAndFlagsFollowTheInterpreter) {
  const Pair add{lo::Nop(), up::Add(kXYZW, 1, 2, 3)};
  const Pair mul{lo::Nop(), up::Mul(kXYZW, 4, 1, 1)};
  struct Row {
    const char* what;
    std::vector<Pair> program;
    u64 stall;  // cycles beyond the pairs
  };
  const Row rows[] = {
      {"a MUL right after the ADD it reads waits three cycles", {add, mul, kEnd, kNop}, 3},
      {"three pairs apart: one cycle", {add, kNop, kNop, mul, kEnd, kNop}, 1},
      {"four pairs apart: none", {add, kNop, kNop, kNop, mul, kEnd, kNop}, 0},
      {"a DIV right after a DIV waits for the first one's Q",
       {{lo::Div(2, kLaneX, 3, kLaneX), up::Nop()}, {lo::Div(2, kLaneX, 3, kLaneX), up::Nop()}, kEnd, kNop}, 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    u64 before = 0;
    const VuRunState rs = Both(
        [&] {
          Vf(2, 1.0f, 2.0f, 3.0f, 4.0f);
          Vf(3, 1.0f, 1.0f, 1.0f, 1.0f);
          Write(vu, 0, {});
          for (size_t i = 0; i < r.program.size(); ++i) std::memcpy(vu.micro.bytes + 8 * i, &r.program[i], 8);
          before = vu.cycle;
        },
        0, 100);
    EXPECT_EQ(vu.cycle - before, rs.cycles + r.stall);
  }

  // Four pairs apart and away from the block's edges, the ADD's ready cycle is not even recorded;
  // the MUL's, near the block's end, is (issued at cycle 5, ready at 9).
  testing::ResetRuntime();
  Write(vu, 0, {kNop, add, kNop, kNop, kNop, mul, kEnd, kNop});
  vu.ready[1][0] = 5;
  Go(true, 0, 100);
  EXPECT_EQ(vu.cycle, 8u);
  EXPECT_EQ(vu.ready[1][0], 5u);
  EXPECT_EQ(vu.ready[4][0], 9u);

  // FSAND three pairs after an ADD sees the status before it; four pairs after, the ADD's.
  for (const u32 gap : {2u, 3u}) {
    SCOPED_TRACE(gap);
    std::vector<Pair> program{{lo::Nop(), up::Sub(kXYZW, 1, 2, 2)}};
    for (u32 i = 0; i < gap; ++i) program.push_back(kNop);
    program.push_back({lo::Fsand(5, 0xFFF), up::Nop()});
    program.push_back(kEnd);
    program.push_back(kNop);
    Both(
        [&] {
          Vf(2, 1.0f, 1.0f, 1.0f, 1.0f);
          vu.status = 0;
          Write(vu, 0, {});
          for (size_t i = 0; i < program.size(); ++i) std::memcpy(vu.micro.bytes + 8 * i, &program[i], 8);
        },
        0, 100);
    EXPECT_EQ(Hex(vu.regs.vi[5]), Hex(gap == 2 ? 0 : 0x41));  // Z and its sticky bit
  }
}

TEST_F(JitCompile, FlagsNothingCanSeeAreLeftOutAndTheRingMakesRoom) {
  // ADDs at pairs 0, 1 and 2 of a twelve-pair block: the flags of pair 1 are replaced unseen by
  // pair 2's (only its sticky bits count); pair 0's are the block's first and stay.
  std::vector<Pair> program{{lo::Nop(), up::Sub(kX, 1, 2, 2)}, {lo::Nop(), up::Add(kX, 1, 2, 2)},
                            {lo::Nop(), up::Add(kX, 1, 2, 2)}};
  while (program.size() < 10) program.push_back(kNop);
  program.push_back(kEnd);
  program.push_back(kNop);
  const auto load = [&] {
    Vf(2, 1.0f, 1.0f, 1.0f, 1.0f);
    Write(vu, 0, {});
    for (size_t i = 0; i < program.size(); ++i) std::memcpy(vu.micro.bytes + 8 * i, &program[i], 8);
  };
  Both(load, 0, 100);
  testing::ResetRuntime();
  load();
  Go(true, 0, 100);
  ASSERT_EQ(vu.ring_count, 2u);
  EXPECT_EQ(vu.flag_ring[vu.ring_head].mac, 0x08u);               // pair 0: zero in x
  EXPECT_EQ(vu.flag_ring[(vu.ring_head + 1) & 7].mac, 0x00u);     // pair 2
  EXPECT_EQ(vu.flag_ring[(vu.ring_head + 1) & 7].status, 0x40u);  // with pair 0's sticky Z

  // A flag update while eight wait: those due land first and make room; with none due it is
  // dropped, as the interpreter drops it.
  for (const bool any_due : {true, false}) {
    SCOPED_TRACE(any_due);
    Both(
        [&] {
          Vf(2, 1.0f, 1.0f, 1.0f, 1.0f);
          vu.cycle = 100;
          vu.ring_count = 8;
          for (u32 e = 0; e < 8; ++e) vu.flag_ring[e] = FlagUpdate{(any_due && e < 3 ? 100u : 104u) + e, e, 0, 0, 1, 0};
          Write(vu, 0, {{lo::Nop(), up::Add(kX, 1, 2, 2)}, kEnd, kNop});
        },
        0, 100);
  }
}

TEST_F(JitCompile, FastModeDropsOnlyFlagsNoInstructionCanRead) {
  struct Row {
    const char* what;
    int unit;
    Pair reader;  // in the program after the flag operations, or a NOP
    bool flags_kept;
  };
  const Row rows[] = {
      {"VU1 without FS, FM or JR: only CLIP's entry", 1, kNop, false},
      {"one FSAND anywhere keeps them", 1, {lo::Fsand(3, 1), up::Nop()}, true},
      {"a JALR keeps them", 1, {lo::Jalr(3, 4), up::Nop()}, true},
      {"an I-bit pair is no reader, whatever its lower word", 1, {lo::Fsand(3, 1), up::Nop() | up::kI}, false},
      {"VU0 keeps them in fast mode too", 0, kNop, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testing::ResetRuntime();
    Vu& unit = r.unit == 1 ? Vu1() : Vu0();
    unit.fast = 1;
    unit.regs.vi[4] = 0x28 / 8;  // the JALR's target: the end
    Vf(2, 1.0f, 1.0f, 1.0f, 1.0f);
    unit.regs.vf[2] = vu.regs.vf[2];
    // (Not in the first pair: a program's entry pair keeps its flags in fast mode.)
    Write(unit, 0, {kNop, {lo::Nop(), up::Sub(kX, 1, 2, 2)}, {lo::Nop(), up::Clip(2, 2)}, r.reader, kNop, kEnd, kNop});
    VuRunState rs;
    const VuMode mode;
    ASSERT_TRUE(VuJitRun(unit, rs, 100));
    EXPECT_EQ(unit.ring_count, r.flags_kept ? 2u : 1u);
    EXPECT_EQ(unit.flag_ring[(unit.ring_head + unit.ring_count - 1) & 7].has_clip, 1);
    if (r.flags_kept) {
      EXPECT_EQ(unit.mac_next, 0x08u);
    }
  }
}

TEST_F(JitCompile, FastModeAndPlainModeAreProgramsOfTheirOwn) {
  Write(vu, 0, {{lo::Nop(), up::Add(kXYZW, 1, 2, 3)}, {lo::Nop(), up::Mul(kXYZW, 4, 1, 1)}, kEnd, kNop});
  ExecArena arena;
  const auto plain = CompileProgram(vu.micro, 1, 0, false, arena);
  const u64 plain_bytes = arena.used();
  const auto fast = CompileProgram(vu.micro, 1, 0, true, arena);
  const u64 fast_bytes = arena.used() - plain_bytes;
  ASSERT_TRUE(plain && fast);
  EXPECT_NE(plain->hash, fast->hash);
  EXPECT_LT(fast_bytes + 64, plain_bytes - 512);  // no flag work
  Vu& vu0 = Vu0();
  Write(vu0, 0, {{lo::Nop(), up::Add(kXYZW, 1, 2, 3)}, kEnd, kNop});
  const auto vu0_plain = CompileProgram(vu0.micro, 0, 0, false, arena);
  const u64 at = arena.used();
  const auto vu0_fast = CompileProgram(vu0.micro, 0, 0, true, arena);
  EXPECT_NE(vu0_plain->hash, vu0_fast->hash);
  EXPECT_EQ(arena.used() - at, (at - plain_bytes - fast_bytes));  // the same code
  // A start pair with the E bit: it and its delay slot, then the stop.
  Write(vu, 0x80, {kEnd, {lo::Iaddiu(1, 0, 9), up::Nop()}, {lo::Iaddiu(1, 0, 7), up::Nop()}});
  const VuRunState rs = Both([&] { Write(vu, 0x80, {kEnd, {lo::Iaddiu(1, 0, 9), up::Nop()}}); }, 0x80, 100);
  EXPECT_EQ(rs.cycles, 2u);
  EXPECT_EQ(rs.stop, 1);
  EXPECT_EQ(rs.pc, 0x90u);
  EXPECT_EQ(vu.regs.vi[1], 9u);
}

TEST_F(JitCompile, AnImmediateIsNoBranchAndNoLoad) {
  Both(
      [&] {
        Vf(5, 1.0f, 1.0f, 1.0f, 1.0f);
        Write(vu, 0, {{lo::B(4), up::Nop() | up::kI}, {lo::Lq(kXYZW, 5, 0, 0), up::Nop() | up::kI}, kEnd, kNop});
      },
      0, 100);
  EXPECT_EQ(vu.regs.vf[5].f[0], 1.0f);
  EXPECT_EQ(vu.regs.vi[lifted::kVuI], lo::Lq(kXYZW, 5, 0, 0));
}

// ---- no quiet fallback ----

TEST_F(JitCompile, EveryInlineOperationRunsWithoutTheMacroModeRoutines) {
  std::vector<u32> uppers;
  for (u32 f = 0; f < 0x30; ++f) uppers.push_back(up::Word(f, kXYZW, 1 + f % 7, 2, 3));
  for (u32 s = 0; s < 0x30; ++s) {
    if (s == 0x2B) continue;  // reserved
    uppers.push_back(up::Special(s, kXYZ, 2, 3 + s % 5));
  }
  const std::vector<u32> lowers = {
      lo::Lq(kXYZW, 8, 1, 2), lo::Sq(kXYZW, 8, 1, 3), lo::Ilw(kX, 2, 1, 1), lo::Isw(kY, 2, 1, 4),
      lo::Iaddiu(3, 3, 5), lo::Isubiu(3, 3, 1), lo::Fceq(5), lo::Fcset(0x123), lo::Fcand(1), lo::Fcor(2),
      lo::Fseq(4, 1), lo::Fsset(0x40), lo::Fsand(4, 3), lo::Fsor(4, 2), lo::Fmeq(4, 1), lo::Fmand(4, 1),
      lo::Fmor(4, 1), lo::Fcget(4), lo::Iadd(5, 1, 2), lo::Isub(5, 1, 2), lo::Iaddi(5, 5, 3), lo::Iand(5, 1, 2),
      lo::Ior(5, 1, 2), lo::Move(kXYZW, 9, 2), lo::Mr32(kXYZW, 10, 2), lo::Lqi(kXYZW, 11, 1), lo::Sqi(kXYZW, 2, 6),
      lo::Lqd(kXYZW, 12, 1), lo::Sqd(kXYZW, 2, 6), lo::Div(2, 0, 3, 1), lo::Sqrt(3, 2), lo::Rsqrt(2, 1, 3, 0),
      lo::Waitq(), lo::Mtir(7, 2, 1), lo::Mfir(kXYZW, 13, 1), lo::Ilwr(kZ, 7, 1), lo::Iswr(kW, 7, 1),
      lo::Mfp(kXYZW, 14), lo::Xtop(7), lo::Xitop(7), lo::Xgkick(6), lo::Esadd(2), lo::Ersadd(2), lo::Eleng(2),
      lo::Erleng(2), lo::Eatanxy(2), lo::Eatanxz(2), lo::Esum(2), lo::Esqrt(2, 1), lo::Ersqrt(2, 1), lo::Ercpr(2, 1),
      lo::Esin(2, 1), lo::Eatan(2, 1), lo::Eexp(2, 1), lo::Waitp(),
  };
  std::vector<Pair> program;
  for (size_t i = 0; i < std::max(uppers.size(), lowers.size()); ++i) {
    program.push_back({i < lowers.size() ? lowers[i] : lo::Nop(), i < uppers.size() ? uppers[i] : up::Nop()});
  }
  // And the branches, each taken to the pair after its delay slot.
  for (const u32 b : {lo::B(1), lo::Bal(15, 1), lo::Ibeq(1, 1, 1), lo::Ibne(1, 2, 1), lo::Ibltz(0, 1), lo::Ibgtz(1, 1),
                      lo::Iblez(0, 1), lo::Ibgez(0, 1)}) {
    program.push_back({b, up::Nop()});
    program.push_back(kNop);
    program.push_back(kNop);
  }
  program.push_back({lo::Iaddiu(14, 0, static_cast<u32>(program.size() + 3)), up::Nop()});
  program.push_back({lo::Jr(14), up::Nop()});
  program.push_back(kNop);
  program.push_back(kEnd);
  program.push_back(kNop);
  const auto load = [&] {
    for (u32 r = 1; r < 32; ++r) Vf(r, 1.5f * static_cast<float>(r), -2.0f, 0.25f, 3.0f);
    vu.regs.vi[1] = 2;
    vu.regs.vi[2] = 3;
    vu.regs.vi[6] = 0x40;
    vu.Quad(0x40)[0] = 1u << 15;
    Write(vu, 0, {});
    for (size_t i = 0; i < program.size(); ++i) std::memcpy(vu.micro.bytes + 8 * i, &program[i], 8);
  };
  Both(load, 0, 10000);
  testing::ResetRuntime();
  load();
  const u64 calls = VuJitAccess::cop2_calls.load();
  const VuRunState rs = Go(true, 0, 10000);
  EXPECT_EQ(rs.stop, 1);
  EXPECT_EQ(VuJitAccess::cop2_calls.load(), calls);
  EXPECT_EQ(vu.jit_pairs, rs.cycles);
  EXPECT_GE(vu.jit_entries, 2u);  // the JR left for another program
  // The macro-mode routines are there for the rest, a lower RNEXT for one.
  Write(vu, 0x800, {{lo::Rnext(kXYZW, 3), up::Nop()}, kEnd, kNop});
  Go(true, 0x800, 100);
  EXPECT_EQ(VuJitAccess::cop2_calls.load(), calls + 1);
}

// ---- exceptions ----

TEST_F(JitCompile, AFailingGsFeedEndsTheRunWithItsExceptionAndUndefinedWordsDoNothing) {
  Write(vu, 0, {{lo::Iaddiu(1, 0, 3), up::Nop()}, {lo::Xgkick(0), up::Nop()}, kNop, kEnd, kNop});
  vu.Quad(0)[0] = 1u << 15;
  vu.packet_sink = [](const u32*, u32) { throw std::runtime_error("the GS thread stopped: no memory"); };
  try {
    vu.Run(0, 100);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the GS thread stopped: no memory");
  }
  EXPECT_EQ(vu.jit_fault, 0);
  EXPECT_EQ(vu.regs.vi[1], 3u);
  EXPECT_EQ(vu.jit_pairs, 1u);  // the pair before the kick
  // A word the macro-mode routines refuse changes nothing, in compiled code as in the interpreter.
  vu.packet_sink = nullptr;
  Both(
      [&] {
        Write(vu, 0x100, {{lo::Special(0x50, kXYZW, 1, 2), up::Special(0x50, kXYZW, 1, 2)}, kEnd, kNop});
      },
      0x100, 100);
}

}  // namespace
}  // namespace zo2zori
