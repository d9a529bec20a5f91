// The VU run entry: start addresses, the end of every run (cycle + 64, everything landed, tpc,
// the pair counts), the long-run message and its limit of 20, runs done by translated blocks
// alone and runs that pass between translated blocks and the interpreter, the floating-point
// mode around every path, what keeps a run out of translated code, and the equivalence harness
// on a program whose translation is written here by hand.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/vu/vu_jit.h"
#include "lifted/primitives.h"
#include "tests/support/capture.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

// The counts of compiled pairs below are those of programs compiled before their first run.
const bool kCompileAtFirstRun = (SetJitInterpretedRuns(0), true);

using namespace testing::vu;
using testing::SectionNanoseconds;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

constexpr u64 kLongRun = 0x200000;

const Pair kNop{lo::Nop(), up::Nop()};

// A registry row of one program and the arrays it points at; its signature is what micro memory
// holds when it is registered.
struct Program {
  std::vector<u32> code;
  std::vector<u32> starts;
  std::vector<VuBlock> blocks;
  VuCompiled row{};

  void Register(Vu& vu, u32 entry, u32 code_bytes) {
    const u32 unit = vu.data_mask == 1023 ? 1 : 0;
    code = {1, entry, code_bytes / 4};
    for (u32 a = entry; a < entry + code_bytes; a += 4) {
      u32 w;
      std::memcpy(&w, vu.micro.bytes + a, 4);
      code.push_back(w);
    }
    row = {unit, entry, code.data(), starts.data(), blocks.data(), starts.size(), nullptr, nullptr, nullptr, nullptr};
    RegisterVuProgram(&row);
  }
};

// Translated blocks for the tests. Each keeps the block contract: it starts only when its pairs
// fit the limit, and advances the run state's cycles and the unit's cycle by one per pair.

// Pairs pairs that stay at the same pc (a loop the translation runs in one go).
template <u64 Pairs>
void Loop(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + Pairs > limit) return;
  rs.cycles += Pairs;
  vu.cycle += Pairs;
  vu.regs.vi[0] = 0;
}

// kLongRun pairs, the last two an E bit and its delay slot; a flag update still in flight.
void LongToTheEnd(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + kLongRun > limit) return;
  rs.cycles += kLongRun;
  vu.cycle += kLongRun;
  vu.regs.vi[0] = 0;
  vu.mac_next = 0x80;
  vu.status_next = 0x82;
  vu.flag_ring[(vu.ring_head + vu.ring_count) & 7] = FlagUpdate{vu.cycle + 3, 0x80, 0x82, 0, 1, 0};
  ++vu.ring_count;
  rs.pc = 0x210;
  rs.end_pending = 1;
  rs.stop = 1;
}

// kLongRun pairs, the last one a branch to 0x300 whose delay slot (0x208) is the next pair.
void LongToABranch(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + kLongRun > limit) return;
  rs.cycles += kLongRun;
  vu.cycle += kLongRun;
  vu.regs.vi[0] = 0;
  rs.pc = 0x208;
  rs.branch_target = 0x300;
}

// ---- the mixed program ----
//
//   0x000  IADDIU VI1, VI0, 5    ADD.xyzw VF3, VF1, VF2     block A
//   0x008  NOP                   NOP                        block A
//   0x010  B 0x100               NOP                        block A, its branch left pending
//   0x018  IADDI VI2, VI2, 1     ADD.x VF4, VF3, VF3        the delay slot: interpreted, stalls
//   0x020  NOP                   NOP [E]                    block B
//   0x028  NOP                   NOP                        block B, the end
//   0x100  IADDIU VI3, VI0, 7    MUL.xyzw VF5, VF4, VF4     interpreted, stalls
//   0x108  B 0x020               NOP
//   0x110  IADDI VI2, VI2, 2     NOP                        the delay slot; then block B

void WriteMixedProgram(Vu& vu) {
  Write(vu, 0,
        {{lo::Iaddiu(1, 0, 5), up::Add(kXYZW, 3, 1, 2)},
         kNop,
         {lo::B(lo::Offset(0x010, 0x100)), up::Nop()},
         {lo::Iaddi(2, 2, 1), up::Add(kX, 4, 3, 3)},
         {lo::Nop(), up::Nop() | up::kE},
         kNop});
  Write(vu, 0x100,
        {{lo::Iaddiu(3, 0, 7), up::Mul(kXYZW, 5, 4, 4)},
         {lo::B(lo::Offset(0x108, 0x020)), up::Nop()},
         {lo::Iaddi(2, 2, 2), up::Nop()}});
}

// A pair's issue as translated code does it: cycle brought up to the issue cycle, then LandNow.
u64 Issue(Vu& vu, std::initializer_list<u32> registers) {
  u64 t = vu.cycle;
  for (const u32 r : registers) t = std::max({t, vu.ready[r][0], vu.ready[r][1], vu.ready[r][2], vu.ready[r][3]});
  vu.cycle = t;
  vu.LandNow();
  return t;
}

void Retire(Vu& vu, VuRunState& rs, u64 t) {
  vu.regs.vi[0] = 0;
  vu.cycle = t + 1;
  rs.cycles += 1;
}

// Block A. Without Ready it forgets that VF3 is busy for four cycles: the fault the equivalence
// harness is there to find.
template <bool Ready>
void MixedBlockA(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + 3 > limit) return;
  // 0x000: the FMAC arithmetic (inline in real translations) and its flags, due four cycles on.
  u64 t = Issue(vu, {1, 2});
  vu.regs.vi[1] = 5;
  lifted::FmacOp op;
  lifted::DecodeFmac((up::Add(kXYZW, 3, 1, 2) & 0x1FFFFFF) | 0x4A000000, &op);
  lifted::RunFmac(vu.regs, op);
  u32 zero = 0, sign = 0;
  for (u32 i = 0; i < 4; ++i) {
    if ((vu.regs.vf[3].u[i] & 0x7FFFFFFF) == 0) zero |= 8u >> i;
    if (vu.regs.vf[3].u[i] & 0x80000000) sign |= 8u >> i;
  }
  vu.mac_next = sign << 4 | zero;
  const u32 flags = (zero ? 1u : 0u) | (sign ? 2u : 0u);
  vu.status_next = (vu.status_next & ~3u) | flags | flags << 6;
  if (vu.ring_count < 8) {
    vu.flag_ring[(vu.ring_head + vu.ring_count) & 7] = FlagUpdate{t + 4, vu.mac_next, vu.status_next, 0, 1, 0};
    ++vu.ring_count;
  }
  if (Ready) {
    for (u64& r : vu.ready[3]) r = t + 4;
  }
  Retire(vu, rs, t);
  // 0x008
  t = Issue(vu, {});
  Retire(vu, rs, t);
  // 0x010: B 0x100
  t = Issue(vu, {});
  Retire(vu, rs, t);
  rs.pc = 0x018;
  rs.branch_target = 0x100;
}

// Block B: the E bit and its delay slot.
void MixedBlockB(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  for (int pair = 0; pair < 2; ++pair) Retire(vu, rs, Issue(vu, {}));
  rs.pc = 0x030;
  rs.end_pending = 1;
  rs.stop = 1;
}

template <bool Ready>
void RegisterMixedProgram(Program& p, Vu& vu) {
  p.starts = {0x000, 0x020};
  p.blocks = {MixedBlockA<Ready>, MixedBlockB};
  p.Register(vu, 0, 0x30);
}

void MixedSetup(Vu& vu) {
  vu.regs.vf[1].f[0] = 1, vu.regs.vf[1].f[1] = -2, vu.regs.vf[1].f[2] = 3, vu.regs.vf[1].f[3] = 0;
  vu.regs.vf[2].f[0] = 1, vu.regs.vf[2].f[1] = 2, vu.regs.vf[2].f[2] = -5, vu.regs.vf[2].f[3] = 0;
}

class VuRun : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
};

// ---- start and end ----

TEST_F(VuRun, TheStartAddressIsMaskedToMicroMemoryAndAlignedToAPair) {
  struct Case {
    int unit;
    u32 start;
    u32 pc;
  };
  for (const Case c : {Case{1, 0x4003, 0x000}, Case{1, 0x4107, 0x100}, Case{0, 0x1005, 0x000}, Case{0, 0xFF8, 0xFF8}}) {
    SCOPED_TRACE("VU" + std::to_string(c.unit) + " at " + std::to_string(c.start));
    testing::ResetRuntime();
    Vu& unit = c.unit == 1 ? Vu1() : Vu0();
    Write(unit, c.pc, {{lo::Iaddiu(1, 0, 1), up::Nop() | up::kE}, kNop});
    EXPECT_EQ(unit.Run(c.start, 100), 2u);
    EXPECT_EQ(unit.start_counts[c.pc / 8], 1u);
    EXPECT_EQ(unit.regs.vi[1], 1u);
    EXPECT_EQ(unit.tpc, (c.pc + 0x10) & (unit.micro.size - 1));
    EXPECT_EQ(unit.starts().size(), 1u);
  }
}

TEST_F(VuRun, RunsAreTimedUnderTheirUnitsProfileSection) {
  Write(vu, 0, {{lo::B(-1), up::Nop()}, kNop});
  Write(Vu0(), 0, {{lo::B(-1), up::Nop()}, kNop});
  const u64 vu1 = SectionNanoseconds(Section::kVu1), vu0 = SectionNanoseconds(Section::kVu0);
  vu.Run(0, 100000);
  const u64 vu1_after = SectionNanoseconds(Section::kVu1);
  EXPECT_GT(vu1_after, vu1);
  EXPECT_EQ(SectionNanoseconds(Section::kVu0), vu0);
  Vu0().Run(0, 100000);
  EXPECT_GT(SectionNanoseconds(Section::kVu0), vu0);
  EXPECT_EQ(SectionNanoseconds(Section::kVu1), vu1_after);
}

TEST_F(VuRun, EveryRunEndsWithSixtyFourCyclesAndTheCounts) {
  Write(vu, 0x100, {{lo::Div(0, 0, 0, 0), up::Nop()}, {lo::Nop(), up::Nop() | up::kE}, kNop});
  EXPECT_EQ(vu.Run(0x100, 100), 3u);
  EXPECT_EQ(vu.cycle, 3u + 64);
  EXPECT_EQ(vu.q_pending, 0);
  EXPECT_EQ(vu.next_landing, ~u64{0});
  EXPECT_EQ(vu.tpc, 0x118u);
  EXPECT_EQ(vu.Run(0x100, 100), 3u);
  EXPECT_EQ(vu.pairs, 6u);
  EXPECT_EQ(vu.aot_pairs, 0u);
  EXPECT_EQ(vu.start_counts[0x100 / 8], 2u);
  // A budget of nothing runs nothing, yet the run still ends.
  EXPECT_EQ(vu.Run(0x208, 0), 0u);
  EXPECT_EQ(vu.tpc, 0x208u);
  EXPECT_EQ(vu.cycle, 2 * (3u + 64) + 64);
}

// ---- the long-run message ----

TEST_F(VuRun, AnInterpretedRunThatSpendsItsBudgetSaysSo) {
  vu.jit_on = 0;  // an interpreted run
  Write(vu, 0x100, {{lo::B(-1), up::Nop()}, kNop});  // an endless loop
  testing::OutputCapture err;
  EXPECT_EQ(vu.Run(0x100, kLongRun - 1), kLongRun - 1);  // too short to be reported
  EXPECT_EQ(vu.tpc, 0x108u);
  const u64 cycle = vu.cycle;
  EXPECT_EQ(vu.Run(0x100, kLongRun), kLongRun);
  EXPECT_EQ(vu.cycle - cycle, kLongRun + 64);
  EXPECT_EQ(vu.tpc, 0x100u);
  EXPECT_EQ(err.Lines(),
            std::vector<std::string>{
                "[vu] VU1 run from 0x100: 2097152 pairs (2097152 interpreted), ended at 0x100 - its limit"});
}

TEST_F(VuRun, TheLongRunMessageIsPrintedAtMostTwentyTimes) {
  Write(vu, 0x200, {kNop});
  Program p;
  p.starts = {0x200};
  p.blocks = {Loop<0x1000>};
  p.Register(vu, 0x200, 8);
  testing::OutputCapture err;
  for (int run = 0; run < 25; ++run) {
    EXPECT_EQ(vu.Run(0x200, kLongRun), kLongRun);
    EXPECT_EQ(vu.tpc, 0x200u);
  }
  const std::vector<std::string> lines = err.Lines();
  EXPECT_EQ(lines.size(), 20u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line, "[vu] VU1 run from 0x200: 2097152 pairs (0 interpreted), ended at 0x200 - its limit");
  }
  EXPECT_EQ(vu.aot_pairs, 25 * kLongRun);
}

TEST_F(VuRun, TheGamesBudgetIsReportedWhenARunSpendsIt) {
  Write(vu, 0x200, {kNop});
  Program p;
  p.starts = {0x200};
  p.blocks = {Loop<0x10000>};
  p.Register(vu, 0x200, 8);
  testing::OutputCapture err;
  EXPECT_EQ(vu.Run(0x200, 0x1000000), 0x1000000u);
  EXPECT_EQ(err.Lines(), std::vector<std::string>{
                             "[vu] VU1 run from 0x200: 16777216 pairs (0 interpreted), ended at 0x200 - its limit"});
}

// ---- translated blocks and the interpreter ----

TEST_F(VuRun, ARunDoneByTranslatedBlocksAloneInterpretsNothingAndStillEnds) {
  Write(vu, 0x200, {kNop, kNop});
  Program p;
  p.starts = {0x200};
  p.blocks = {LongToTheEnd};
  p.Register(vu, 0x200, 16);
  testing::OutputCapture err;
  EXPECT_EQ(vu.Run(0x200, 0x1000000), kLongRun);
  EXPECT_EQ(err.Lines(),
            std::vector<std::string>{"[vu] VU1 run from 0x200: 2097152 pairs (0 interpreted), ended at 0x210"});
  EXPECT_EQ(vu.cycle, kLongRun + 64);
  EXPECT_EQ(vu.ring_count, 0u);
  EXPECT_EQ(vu.mac, 0x80u);
  EXPECT_EQ(vu.status, 0x82u);
  EXPECT_EQ(vu.tpc, 0x210u);
  EXPECT_EQ(vu.pairs, kLongRun);
  EXPECT_EQ(vu.aot_pairs, kLongRun);
  EXPECT_EQ(vu.entered, 1u);
}

TEST_F(VuRun, ALongMixedRunCountsOnlyTheInterpretedPairsAsSuch) {
  vu.jit_on = 0;  // translated blocks and the interpreter alone
  Write(vu, 0x200, {kNop, kNop});
  Write(vu, 0x300, {{lo::Nop(), up::Nop() | up::kE}, kNop});
  Program p;
  p.starts = {0x200};
  p.blocks = {LongToABranch};
  p.Register(vu, 0x200, 8);
  testing::OutputCapture err;
  EXPECT_EQ(vu.Run(0x200, 0x1000000), kLongRun + 3);
  EXPECT_EQ(err.Lines(),
            std::vector<std::string>{"[vu] VU1 run from 0x200: 2097155 pairs (3 interpreted), ended at 0x310"});
  EXPECT_EQ(vu.aot_pairs, kLongRun);
}

TEST_F(VuRun, AMixedRunPassesBetweenBlocksAndTheInterpreterAtPairBoundaries) {
  vu.jit_on = 0;  // translated blocks and the interpreter alone
  WriteMixedProgram(vu);
  Program p;
  RegisterMixedProgram<true>(p, vu);
  MixedSetup(vu);
  EXPECT_EQ(vu.Run(0, 1000), 9u);
  EXPECT_EQ(vu.pairs, 9u);
  EXPECT_EQ(vu.aot_pairs, 5u);  // blocks A and B
  EXPECT_EQ(vu.entered, 2u);    // at 0, and at 0x020 after the interpreted branch
  EXPECT_EQ(vu.cycle, 13u + 64);
  EXPECT_EQ(vu.tpc, 0x030u);
  EXPECT_EQ(vu.regs.vi[1], 5u);
  EXPECT_EQ(vu.regs.vi[2], 3u);
  EXPECT_EQ(vu.regs.vi[3], 7u);
  EXPECT_EQ(vu.regs.vf[5].f[0], 16.0f);
}

TEST_F(VuRun, ObserversAndTheInterpretOptionKeepARunOutOfTranslatedCode) {
  vu.jit_on = 0;  // translated blocks and the interpreter alone
  WriteMixedProgram(vu);
  Program p;
  RegisterMixedProgram<true>(p, vu);
  struct Quiet : Vu::Accesses {
    void Read(u32, u32) override {}
    void Write(u32, u32) override {}
  } quiet;
  vu.accesses = &quiet;
  EXPECT_EQ(vu.Run(0, 1000), 9u);
  vu.accesses = nullptr;
  EXPECT_EQ(vu.entered, 0u);
  vu.translated_on = 0;
  EXPECT_EQ(vu.Run(0, 1000), 9u);
  EXPECT_EQ(vu.entered, 0u);
  vu.translated_on = 1;
  EXPECT_EQ(vu.Run(0, 1000), 9u);
  EXPECT_EQ(vu.entered, 2u);
  EXPECT_EQ(vu.aot_pairs, 5u);
}

// ---- the floating-point mode ----

class SavedMxcsr {
 public:
  SavedMxcsr() : saved_(_mm_getcsr()) {}
  ~SavedMxcsr() { _mm_setcsr(saved_); }

 private:
  u32 saved_;
};

u32 g_block_mxcsr = 0;

void RecordMxcsr(Vu& vu, VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  g_block_mxcsr = _mm_getcsr();
  rs.cycles += 2;
  vu.cycle += 2;
  rs.pc += 16;
  rs.end_pending = 1;
  rs.stop = 1;
}

TEST_F(VuRun, EveryPathRunsInTheVuModeAndMxcsrComesBackEvenWhenASinkThrows) {
  const SavedMxcsr saved;
  _mm_setcsr(0x1F80);
  // The interpreter, and the sink it calls.
  u32 in_sink = 0;
  vu.packet_sink = [&](const u32*, u32) { in_sink = _mm_getcsr(); };
  vu.Quad(0)[0] = 1u << 15;
  Write(vu, 0, {{lo::Xgkick(0), up::Nop() | up::kE}, kNop});
  vu.Run(0, 100);
  EXPECT_EQ(in_sink, 0x1F80u | 0xE040u);
  EXPECT_EQ(_mm_getcsr(), 0x1F80u);
  // A translated block.
  Write(vu, 0x100, {kNop, kNop});
  Program p;
  p.starts = {0x100};
  p.blocks = {RecordMxcsr};
  p.Register(vu, 0x100, 16);
  vu.Run(0x100, 100);
  EXPECT_EQ(g_block_mxcsr, 0x1F80u | 0xE040u);
  EXPECT_EQ(_mm_getcsr(), 0x1F80u);
  // A sink that throws: the exception passes, the mode does not stay.
  vu.packet_sink = [](const u32*, u32) { throw std::runtime_error("the GS feed is closed"); };
  EXPECT_THROW(vu.Run(0, 100), std::runtime_error);
  EXPECT_EQ(_mm_getcsr(), 0x1F80u);
}

// ---- VU0 ----

TEST_F(VuRun, Vu0RunsOnItsOwnMemoriesAndReportsAsVu0) {
  Vu& vu0 = Vu0();
  Write(vu0, 0x100, {{lo::B(-1), up::Nop()}, kNop});
  testing::OutputCapture err;
  EXPECT_EQ(vu0.Run(0x100, kLongRun), kLongRun);
  EXPECT_EQ(err.Lines(),
            std::vector<std::string>{
                "[vu] VU0 run from 0x100: 2097152 pairs (0 interpreted), ended at 0x100 - its limit"});
  EXPECT_EQ(vu.pairs, 0u);
}

// ---- the equivalence harness ----

TEST_F(VuRun, TheEquivalenceHarnessFindsTheMixedRunEqualToTheInterpretedOne) {
  WriteMixedProgram(vu);
  Program p;
  RegisterMixedProgram<true>(p, vu);
  const Equivalence e = RunBothWays(vu, MixedSetup, 0, 1000);
  EXPECT_EQ(e.differences, std::vector<std::string>{});
  EXPECT_EQ(e.interpreted.pairs, 9u);
  EXPECT_EQ(e.interpreted.cycle, 13u + 64);
  EXPECT_EQ(vu.aot_pairs, 5u);  // only the second run used the blocks
  EXPECT_EQ(vu.translated_on, 1);
}

TEST_F(VuRun, TheEquivalenceHarnessFindsABlockThatForgetsALatency) {
  WriteMixedProgram(vu);
  Program p;
  RegisterMixedProgram<false>(p, vu);
  const Equivalence e = RunBothWays(vu, MixedSetup, 0, 1000);
  const auto has = [&](const std::string& field) {
    return std::any_of(e.differences.begin(), e.differences.end(),
                       [&](const std::string& d) { return d.rfind(field + ":", 0) == 0; });
  };
  EXPECT_TRUE(has("cycle"));
  EXPECT_TRUE(has("ready[3][0]"));
  EXPECT_TRUE(has("ready[5][0]"));
  EXPECT_FALSE(has("vf[5][0]"));
}

TEST_F(VuRun, TheEquivalenceHarnessComparesTheFlagsAndTheDividerToo) {
  // No translation at all: both runs interpret, and so must agree on everything in flight.
  Write(vu, 0,
        {{lo::Div(1, kLaneX, 2, kLaneY), up::Add(kXYZW, 3, 1, 2)},
         {lo::Eexp(1, kLaneZ), up::Clip(1, 2)},
         {lo::Waitq(), up::MulQ(kXYZW, 4, 3) | up::kE},
         {lo::Sq(kXYZW, 4, 0, 7), up::Nop()}});
  const Equivalence e = RunBothWays(
      vu, [](Vu& unit) { unit.regs.vf[1].f[0] = 3, unit.regs.vf[2].f[1] = 4, unit.regs.vf[1].f[2] = 0.5f; }, 0, 100);
  EXPECT_EQ(e.differences, std::vector<std::string>{});
  EXPECT_EQ(e.interpreted.pairs, 4u);
  EXPECT_NE(e.interpreted.p, 0u);
  EXPECT_EQ(e.interpreted.vi[lifted::kVuQ], Bits(0.75f));
  // And a difference anywhere is named.
  RunResult other = e.translated;
  other.ring_head ^= 1;
  other.data[7 * 16 + 4] ^= 1;
  const std::vector<std::string> d = Differences(e.interpreted, other);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].rfind("ring_head:", 0), 0u);
  EXPECT_EQ(d[1].rfind("data quadword 7 lane 1:", 0), 0u);
}

}  // namespace
}  // namespace zo2zori
