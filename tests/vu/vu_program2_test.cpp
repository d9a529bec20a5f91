// VU1 program 2 as translated blocks (generated/vu/vu_blocks_2.cpp) against the interpreter: its
// registry row and signature, whole runs of random batches, entries with the pipeline state real
// code leaves, the first pair as the delay slot of an end or a branch, budget stops and their
// resumption, the costs, the 16-bit counter's wrap, and the arithmetic's edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/block_sources.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::vu::Capture;
using testing::vu::Lines;
using testing::vu::ContinueBothWays;
using testing::vu::Differences;
using testing::vu::Equivalence;
using testing::vu::FastEquivalence;
using testing::vu::RunPlainAndFast;
using testing::vu::RunBothWays;
using testing::vu::RunResult;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x1000000;

const VuCompiled& Row() { return vu_generated::kPrograms[2]; }

// Pairs from 0x3CC0 to the end of a batch of n >= 3 vertices: the empty run, the set-up, 22 a pass
// and the loop's end, with or without the vertex packet.
u64 BatchPairs(u32 n, bool drawn) { return 104 + 71 + 22 * static_cast<u64>(n) + (drawn ? 13 : 5); }

// The set-up's state at 0x0238: the interpreter runs the empty run and the set-up.
void ToTheLoop(Vu& vu, VuRunState& rs) {
  rs = VuRunState{};
  rs.pc = 0x3CC0;
  vu.Interpret(rs, 175);
}

struct BlockCase {
  const char* name;
  VuBlock block;
  u32 start;
  u32 cost;
  bool entry_copy;
};

const BlockCase kBlocks[] = {
    {"3CC0", vu_generated::Vu1Program2Block3CC0, 0x3CC0, 104, false},
    {"0000", vu_generated::Vu1Program2Block0000, 0x0000, 71, false},
    {"0238", vu_generated::Vu1Program2Block0238, 0x0238, 77, false},
    {"0238Safe", vu_generated::Vu1Program2Block0238Safe, 0x0238, 77, false},
    {"0238E0", vu_generated::Vu1Program2Block0238E0, 0x0238, 77, true},
    {"04A0", vu_generated::Vu1Program2Block04A0, 0x04A0, 2, false},
    {"04A0E0", vu_generated::Vu1Program2Block04A0E0, 0x04A0, 2, true},
};

class Program2 : public ::testing::Test {
 protected:
  Vu& vu = Vu1();

  // A batch of n vertices that all pass the window test (drawn), or all fail it.
  static Batch Plain(u32 n, bool drawn, u32 seed = 7) {
    Random r(seed);
    BatchOptions o;
    o.n = n;
    o.fail_percent = drawn ? 0 : 100;
    return RandomBatch(r, o);
  }
  static std::function<void(Vu&)> Loading(const Batch& b) {
    return [b](Vu& unit) {
      LoadCode(unit, vu_generated::kVu1Program2Code);
      Lay(unit, b);
    };
  }
  // Prepares the state in which the tail calls of its callers enter an entry copy: the interpreter
  // runs the program up to the copy's start.
  static void ToEntryCopy(const BlockCase& c, u32 n, bool drawn, Vu& unit, VuRunState& rs) {
    rs = VuRunState{};
    rs.pc = 0x3CC0;
    unit.Interpret(rs, c.start == 0x0238 ? 175 : BatchPairs(n, drawn) - 2);
  }
};

// ---- the program's row ----

TEST_F(Program2, TheRegistryRowNamesTheTablesAndTheSignatureHoldsTheImage) {
  const VuCompiled& row = Row();
  EXPECT_EQ(row.vu, 1u);
  EXPECT_EQ(row.entry, 0x3CC0u);
  ASSERT_EQ(row.block_count, 4u);
  EXPECT_EQ(std::vector<u32>(row.starts, row.starts + 4), (std::vector<u32>{0x0000, 0x0238, 0x04A0, 0x3CC0}));
  EXPECT_EQ(std::vector<u8>(row.knows, row.knows + 4), (std::vector<u8>{0, 1, 0, 0}));
  using namespace vu_generated;
  EXPECT_EQ(std::vector<VuBlock>(row.blocks, row.blocks + 4),
            (std::vector<VuBlock>{Vu1Program2Block0000, Vu1Program2Block0238, Vu1Program2Block04A0,
                                  Vu1Program2Block3CC0}));
  EXPECT_EQ(std::vector<VuBlock>(row.safe_blocks, row.safe_blocks + 4),
            (std::vector<VuBlock>{Vu1Program2Block0000, Vu1Program2Block0238Safe, Vu1Program2Block04A0,
                                  Vu1Program2Block3CC0}));
  EXPECT_TRUE(KnowsAt(&row, 0x0238));
  EXPECT_FALSE(KnowsAt(&row, 0x0000));
  // Two segments: the image's 150 pairs at 0x0000 and 104 pairs of zeros at 0x3CC0.
  const u32* code = row.code;
  ASSERT_EQ(code[0], 2u);
  EXPECT_EQ(code[1], 0x0000u);
  ASSERT_EQ(code[2], 300u);
  const u32* image = code + 3;
  const u32* zeros = image + 300;
  EXPECT_EQ(zeros[0], 0x3CC0u);
  ASSERT_EQ(zeros[1], 208u);
  for (u32 i = 0; i < 208; ++i) EXPECT_EQ(zeros[2 + i], 0u);
  // Words of the image as the game's microcode has them: (pair, lower, upper).
  const struct {
    u32 pc, lower, upper;
  } kSamples[] = {{0x0000, 0x01E10000, 0x01E004EC}, {0x0238, 0x03ECA001, 0x000002FF},
                  {0x0250, 0x240003E0, 0x01F909BC}, {0x04A0, 0x8000033C, 0x400002FF}};
  for (const auto& s : kSamples) {
    EXPECT_EQ(image[s.pc / 4], s.lower) << std::hex << s.pc;
    EXPECT_EQ(image[s.pc / 4 + 1], s.upper) << std::hex << s.pc;
  }
  EXPECT_EQ(image[0x0068 / 4], 0x800076FCu);  // XGKICK VI14
  EXPECT_EQ(image[0x0128 / 4], 0x800506BCu);  // XTOP VI05
  EXPECT_EQ(image[0x02D8 / 4], 0x520B07EBu);  // IBNE VI11, VI00 to 0x0238
  EXPECT_EQ(image[0x0450 / 4], 0x5E003009u);  // IBGEZ VI06 to 0x04A0
}

TEST_F(Program2, AWholeBatchRunsInTranslatedBlocks) {
  const Batch b = Plain(12, true);
  Loading(b)(vu);
  vu.jit_on = 0;
  EXPECT_EQ(vu.Run(0x3CC0, kBudget), BatchPairs(12, true));
  EXPECT_EQ(vu.aot_pairs, BatchPairs(12, true));
  EXPECT_EQ(vu.entered, 1u);
  // The runner finds the program by its entry and takes the run.
  Lay(vu, b);
  VuRunState rs;
  rs.pc = 0x3CC0;
  {
    const VuFloatMode mode;
    EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
  }
  EXPECT_EQ(rs.stop, 1);
  EXPECT_EQ(rs.pc, 0x04B0u);
  EXPECT_EQ(rs.cycles, BatchPairs(12, true));
  // In fast mode the row's Fast forms take the run, with the plain forms' results.
  const FastEquivalence f = RunPlainAndFast(vu, Loading(b), 0x3CC0, kBudget);
  EXPECT_EQ(f.differences, std::vector<std::string>{});
  EXPECT_EQ(vu.last_plain[0x3CC0 / 8], &vu_generated::Vu1Program2Block3CC0Fast);
  EXPECT_EQ(vu.aot_pairs, 4 * BatchPairs(12, true));  // the run, the runner, the plain and the Fast run
}

// A changed word below 0x0020 leaves the rest of the image program 8's (the first row whose
// signature lies in what is left): the interpreter hands the run to program 8's blocks at the
// loop's first taken branch, and the run is still the interpreter's. A changed word in the shared
// part leaves no program.
TEST_F(Program2, MicroMemoryUnlikeTheSignatureLeavesTheRunToTheInterpreter) {
  const Batch b = Plain(6, true);
  const auto changed = [&](u32 at) {
    return [&b, at](Vu& unit) {
      Loading(b)(unit);
      unit.micro.bytes[at] ^= 0x01;  // one bit of one word: another program
      ++unit.code_generation;
    };
  };
  for (const u32 at : {0x3FFCu, 0x0004u, 0x04ACu}) {
    changed(at)(vu);
    const u64 entered = vu.entered, aot = vu.aot_pairs;
    VuRunState rs;
    rs.pc = 0x3CC0;
    {
      const VuFloatMode mode;
      EXPECT_FALSE(vu.RunCompiled(rs, kBudget)) << std::hex << at;
    }
    EXPECT_EQ(rs.cycles, 0u);
    vu.jit_on = 0;
    vu.Run(0x3CC0, kBudget);
    if (at == 0x04AC) {
      EXPECT_EQ(vu.entered, entered);
      EXPECT_EQ(vu.aot_pairs, aot);
    } else {
      EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[8]) << std::hex << at;
      EXPECT_GT(vu.aot_pairs, aot) << std::hex << at;
    }
    const Equivalence e = RunBothWays(vu, changed(at), 0x3CC0, kBudget);
    EXPECT_EQ(e.differences, std::vector<std::string>{}) << std::hex << at << "\n" << Lines(e.differences);
  }
}

// ---- whole runs ----

TEST_F(Program2, RandomBatchesRunAsTheInterpreterRunsThem) {
  Random r(20240601);
  for (int round = 0; round < 120; ++round) {
    BatchOptions o;
    o.n = 3 + r.Below(round % 2 == 0 ? 61 : 118);  // above 63 the records overwrite the input as it goes
    o.special_percent = round % 3 == 0 ? 5 : 0;
    o.fail_percent = round % 4 == 0 ? 95 : r.Below(60);
    o.header_flag = r.Chance(50);
    const Batch b = RandomBatch(r, o);
    const Equivalence e = RunBothWays(vu, Loading(b), 0x3CC0, kBudget);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << "round " << round << "\n" << Lines(e.differences);
    EXPECT_NE(e.translated.sink_calls, 0u);
  }
}

// The run reaches the program through a taken branch at the end of a prelude, with results, flag
// updates and a Q of the prelude still in flight; at 0x0238 (the Safe copy) the registers are the
// set-up's, changed by the prelude.
TEST_F(Program2, EntriesWithWorkStillInFlightRunAsInterpreted) {
  Random r(77);
  for (int round = 0; round < 180; ++round) {
    const u32 entry = round % 4 == 0 ? 0x0238 : round % 4 == 1 ? 0x0000 : 0x3CC0;
    BatchOptions o;
    o.n = 3 + r.Below(40);
    o.special_percent = round % 2 == 0 ? 3 : 0;
    o.fail_percent = r.Below(50);
    const Batch b = RandomBatch(r, o);
    const u32 seed = r.Word();
    // Every third run stops for its budget after the entry: at the end of the empty run, of the
    // set-up or of a pass, or anywhere.
    static constexpr u64 kStops[] = {104, 105, 175, 176, 197, 198};
    const u64 budget = round % 3 != 2 ? kBudget
                       : round % 2 == 0 ? PreludePairs(seed) + kStops[r.Below(6)]
                                        : PreludePairs(seed) + r.Below(220);
    const Equivalence e = RunBothWays(
        vu,
        [&](Vu& unit) {
          Loading(b)(unit);
          if (entry == 0x0238) {
            VuRunState rs;
            const VuFloatMode mode;
            ToTheLoop(unit, rs);
          }
          Random p(seed);
          WritePrelude(unit, p, entry, Handover::kBranch);
        },
        kPreludeAt, budget);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << "round " << round << " entry " << std::hex << entry << "\n"
                                                         << Lines(e.differences);
  }
}

TEST_F(Program2, BatchesOfTwoOrFewerVerticesWrapTheLoopCounter) {
  for (const u32 n : {2u, 1u, 0u}) {
    Batch b = Plain(n, true, 11 + n);
    for (Quad& q : b.a) q = Quad{};  // C = 0: every w is 0 and the records stay tame GIF data
    const Equivalence e = RunBothWays(vu, Loading(b), 0x3CC0, kBudget);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << "n " << n << "\n" << Lines(e.differences);
    const u64 passes = (n - 2u) & 0xFFFF ? (n - 2u) & 0xFFFF : 0x10000;
    const u64 pairs = 104 + 71 + 22 * (passes - 1);
    EXPECT_TRUE(e.interpreted.pairs == pairs + 79 || e.interpreted.pairs == pairs + 71) << e.interpreted.pairs;
    EXPECT_EQ(e.interpreted.vi[11], 0u);
  }
}

// ---- the costs ----

TEST_F(Program2, ABatchCostsTwentyTwoPairsAVertexAndOneStall) {
  for (const u32 n : {3u, 4u, 17u, 63u}) {
    for (const bool drawn : {true, false}) {
      const Equivalence e = RunBothWays(vu, Loading(Plain(n, drawn)), 0x3CC0, kBudget);
      ASSERT_EQ(e.differences, std::vector<std::string>{}) << n << Lines(e.differences);
      EXPECT_EQ(e.translated.pairs, BatchPairs(n, drawn)) << n << " " << drawn;
      // The one stall, at 0x0378; the run's end adds 64.
      EXPECT_EQ(e.translated.cycle, BatchPairs(n, drawn) + 1 + 64) << n << " " << drawn;
      EXPECT_EQ(e.translated.kicks, drawn ? 3u : 2u);
    }
  }
}

TEST_F(Program2, TheBlocksChargeTheirPathsAndStopWhereTheBudgetEnds) {
  const Batch b = Plain(9, true);
  struct Step {
    VuBlock block;
    u32 pc;
    u64 limit;
    u64 cycles;   // after
    u32 next_pc;  // after
  };
  using namespace vu_generated;
  const Step kSteps[] = {
      {Vu1Program2Block3CC0, 0x3CC0, 103, 0, 0x3CC0},   // declined
      {Vu1Program2Block3CC0, 0x3CC0, 104, 104, 0x0000},  // the empty run only
      {Vu1Program2Block3CC0, 0x3CC0, 174, 104, 0x0000},
      {Vu1Program2Block3CC0, 0x3CC0, 175, 175, 0x0238},  // and the set-up; the loop declines
      {Vu1Program2Block0000, 0x0000, 71, 71, 0x0238},
      {Vu1Program2Block0238E0, 0x0238, 98, 22, 0x0238},  // one pass, the next does not fit
      {Vu1Program2Block0238E0, 0x0238, 99, 44, 0x0238},
      {Vu1Program2Block0238E0, 0x0238, 22 * 6 + 76, 22 * 6, 0x0238},       // the six passes back
      {Vu1Program2Block0238E0, 0x0238, 22 * 6 + 77, 22 * 6 + 77, 0x04A0},  // the last: the end does not fit
      {Vu1Program2Block0238E0, 0x0238, 22 * 6 + 78, 22 * 6 + 77, 0x04A0},
      {Vu1Program2Block0238E0, 0x0238, 22 * 6 + 79, 22 * 6 + 79, 0x04B0},
  };
  for (const Step& s : kSteps) {
    Loading(b)(vu);
    VuRunState rs;
    rs.pc = s.pc;
    const VuFloatMode mode;
    if (s.pc == 0x0238) ToTheLoop(vu, rs);
    if (s.pc == 0x0000) {
      rs.pc = 0x3CC0;
      vu.Interpret(rs, 104);
    }
    rs.cycles = 0;
    const u64 cycle = vu.cycle;
    s.block(vu, rs, s.limit);
    EXPECT_EQ(rs.cycles, s.cycles) << std::hex << s.pc << std::dec << " " << s.limit;
    EXPECT_EQ(rs.pc, s.next_pc) << std::hex << s.pc << std::dec << " " << s.limit;
    // No stall before the loop's end (0x0378 stalls once).
    EXPECT_EQ(vu.cycle - cycle, s.cycles + (s.next_pc == 0x04B0 || (s.next_pc == 0x04A0) ? 1 : 0));
  }
}

// ---- budget stops ----

std::vector<u64> SweepLimits(u32 n) {
  std::vector<u64> limits;
  for (u64 l = 0; l <= 200; ++l) limits.push_back(l);
  for (u32 k = 0; k + 3 <= n; ++k) {
    const u64 pass = 175 + 22 * static_cast<u64>(k);
    for (const u64 l : {pass - 1, pass, pass + 1, pass + 76, pass + 77, pass + 78, pass + 79}) limits.push_back(l);
  }
  return limits;
}

TEST_F(Program2, AStopForBudgetAndItsResumptionEqualOneRun) {
  for (const bool drawn : {true, false}) {
    const u32 n = 6;
    for (const u64 limit : SweepLimits(n)) {
      const Equivalence e = ContinueBothWays(
          vu, Loading(Plain(n, drawn)),
          [](Vu&, VuRunState& rs) {
            rs = VuRunState{};
            rs.pc = 0x3CC0;
          },
          kBudget, nullptr, {limit});
      ASSERT_EQ(e.differences, std::vector<std::string>{}) << "stop at " << limit << "\n" << Lines(e.differences);
      EXPECT_EQ(e.translated.rs.cycles, BatchPairs(n, drawn));
    }
  }
}

// Stopped runs continued by the VIF as a new run from where they stopped.
TEST_F(Program2, ARunStoppedForBudgetAndStartedAgainAtItsPcRunsAsInterpreted) {
  const Batch b = Plain(5, true);
  for (const u64 limit : SweepLimits(5)) {
    RunResult results[2];
    for (const u8 on : {u8{0}, u8{1}}) {
      testing::vu::Clear(vu);
      testing::vu::CapturePackets(vu, results[on]);
      Loading(b)(vu);
      vu.translated_on = on;
      vu.jit_on = 0;
      vu.Run(0x3CC0, limit);
      Capture(vu, vu.Run(vu.tpc, kBudget), results[on]);
    }
    vu.packet_sink = nullptr;
    vu.translated_on = 1;
    ASSERT_EQ(Differences(results[0], results[1]), std::vector<std::string>{}) << "stop at " << limit;
  }
}

// At 0x0238 a continued run takes the Safe copy: an infinity in VF18 is clamped as the
// interpreter clamps it (the plain copy takes VF18 as the set-up's finite result).
TEST_F(Program2, AResumedLoopTakesTheSafeCopy) {
  for (const u64 stop : {175ull, 175ull + 22, 175ull + 44}) {
    const Equivalence e = ContinueBothWays(
        vu, Loading(Plain(8, true)),
        [stop](Vu& unit, VuRunState& rs) {
          rs = VuRunState{};
          rs.pc = 0x3CC0;
          unit.Interpret(rs, stop);
          unit.regs.vf[18].u[0] = 0x7F800000u;
          unit.regs.vf[31].u[1] = 0xFFC00000u;
        },
        kBudget);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << stop << "\n" << Lines(e.differences);
    EXPECT_EQ(e.translated.rs.stop, 1);
  }
}

TEST_F(Program2, OnePairShortOfItsCostABlockChangesNothing) {
  const Batch b = Plain(7, true);
  for (const BlockCase& c : kBlocks) {
    for (const u64 shortfall : {1u, 0u}) {
      Loading(b)(vu);
      VuRunState rs;
      const VuFloatMode mode;
      if (c.entry_copy) {
        ToEntryCopy(c, 7, true, vu, rs);
      } else {
        rs.pc = c.start;
      }
      rs.cycles = 1000;
      vu.regs.vi[0] = 0x1234;  // not even VI00 is written
      RunResult before = Capture(vu, 0);
      before.rs = rs;
      c.block(vu, rs, rs.cycles + c.cost - shortfall);
      if (shortfall == 1) {
        RunResult after = Capture(vu, 0);
        after.rs = rs;
        EXPECT_EQ(Differences(before, after), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(rs.enter_safe, before.rs.enter_safe) << c.name;
      } else {
        EXPECT_GT(rs.cycles, 1000u) << c.name;  // the cost fits: it runs
        EXPECT_EQ(vu.regs.vi[0], 0u) << c.name;
      }
    }
  }
}

// The plain and Safe copies called directly, in the state a prelude of random work leaves behind a
// taken branch to their start: entry stalls on the lanes, the Q and the flag updates still in
// flight. (The runner takes the Safe copy at 0x0238 whenever it arrives there itself; the plain
// copy runs from the tail calls that stored its pc.)
TEST_F(Program2, ThePlainCopiesRunFromWhatAPreludeLeavesInFlight) {
  Random r(1717);
  for (const BlockCase& c : kBlocks) {
    if (c.entry_copy) continue;
    for (int round = 0; round < 16; ++round) {
      const u32 seed = r.Word();
      BatchOptions o;
      o.n = 3 + r.Below(20);
      o.fail_percent = r.Below(50);
      const Batch b = RandomBatch(r, o);
      const auto prepare = [&](Vu& unit, VuRunState& rs) {
        ToTheLoop(unit, rs);
        Random p(seed);
        const Prelude prelude = WritePrelude(unit, p, c.start, Handover::kBranch, 0, {18, 19, 24, 31});
        rs = VuRunState{};
        rs.pc = kPreludeAt;
        unit.Interpret(rs, prelude.pairs);
      };
      const Equivalence e = ContinueBothWays(vu, Loading(b), prepare, kBudget, c.block);
      ASSERT_EQ(e.differences, std::vector<std::string>{}) << c.name << " round " << round << "\n"
                                                           << Lines(e.differences);
    }
  }
}

// ---- the first pair as a delay slot ----

// Every block and copy entered with an E bit's delay slot or a branch's pending at its first pair:
// the plain and Safe copies after a prelude of random work, the entry copies in the state their
// callers leave.
TEST_F(Program2, EveryBlockRunsItsFirstPairAsTheDelaySlotOfAnEndOrABranch) {
  Random r(4242);
  static constexpr u32 kTargets[] = {0x0000, 0x0238, 0x04A0, 0x3CC0, 0x0100, 0x02E8};
  for (const BlockCase& c : kBlocks) {
    for (int round = 0; round < 12; ++round) {
      const bool end = round % 2 == 0;
      const u32 elsewhere = kTargets[r.Below(6)];
      const u32 seed = r.Word();
      const bool drawn = round % 3 != 0;
      const Batch b = Plain(5, drawn, seed);
      const auto prepare = [&](Vu& unit, VuRunState& rs) {
        if (c.entry_copy) {
          ToEntryCopy(c, 5, drawn, unit, rs);
          if (end) {
            rs.end_pending = 1;
          } else {
            rs.branch_target = elsewhere;
          }
          return;
        }
        ToTheLoop(unit, rs);
        Random p(seed);
        const Prelude prelude = WritePrelude(unit, p, c.start, end ? Handover::kPendingEnd : Handover::kPendingBranch,
                                             elsewhere);
        rs = VuRunState{};
        rs.pc = kPreludeAt;
        unit.Interpret(rs, prelude.pairs);
      };
      const Equivalence e = ContinueBothWays(vu, Loading(b), prepare, kBudget, c.block);
      ASSERT_EQ(e.differences, std::vector<std::string>{}) << c.name << " round " << round << "\n"
                                                           << Lines(e.differences);
      // The copy alone: one pair, then the end or the branch's target as a dynamic entry.
      Loading(b)(vu);
      VuRunState rs;
      const VuFloatMode mode;
      prepare(vu, rs);
      const u64 cycles = rs.cycles, cycle = vu.cycle;
      c.block(vu, rs, kBudget);
      EXPECT_EQ(rs.cycles, cycles + 1) << c.name;
      EXPECT_GE(vu.cycle, cycle + 1) << c.name;
      if (end) {
        EXPECT_EQ(rs.stop, 1) << c.name;
        EXPECT_EQ(rs.pc, c.start + 8) << c.name;
      } else {
        EXPECT_EQ(rs.stop, 0) << c.name;
        EXPECT_EQ(rs.pc, elsewhere) << c.name;
        EXPECT_EQ(rs.enter_safe, 1) << c.name;
        EXPECT_EQ(rs.branch_target, 0xFFFFFFFFu) << c.name;
        EXPECT_EQ(rs.end_pending, c.start == 0x04A0 ? 1 : 0) << c.name;  // its first pair carries the E bit
      }
    }
  }
}

// ---- the arithmetic's edge cases, through the program ----

class Program2Probes : public Program2 {
 protected:
  // A batch of identity matrices, so that each vertex projects to its own position / its w.
  static Batch Identity(u32 n) {
    Batch b = Plain(n, true, 3);
    for (u32 c = 0; c < 4; ++c) {
      b.a[c] = b.b[c] = Quad{};
      b.a[c].w[c] = b.b[c].w[c] = Bits(1.0f);
    }
    for (Vertex& v : b.vertices) v.position = Floats(1000, 1000, 10, 1);
    return b;
  }
  // The record words of vertex k after a run.
  const u32* Record(const Batch& b, u32 k, u32 word) { return vu.Quad(b.top + 0x107 + 3 * k + word); }
  RunResult Both(const Batch& b) {
    const Equivalence e = RunBothWays(vu, Loading(b), 0x3CC0, kBudget);
    EXPECT_EQ(e.differences, std::vector<std::string>{}) << Lines(e.differences);
    return e.translated;
  }
};

TEST_F(Program2Probes, FtoiSaturatesAtTheIntegerLimits) {
  Batch b = Identity(4);
  b.vertices[1].colour = Floats(3.0e9f, -3.0e9f, 1.0e-40f, 255.9f);
  Both(b);
  EXPECT_EQ(Record(b, 1, 1)[0], 0x7FFFFFFFu);
  EXPECT_EQ(Record(b, 1, 1)[1], 0x80000000u);
  EXPECT_EQ(Record(b, 1, 1)[2], 0u);
  EXPECT_EQ(Record(b, 1, 1)[3], 255u);
  EXPECT_EQ(Record(b, 0, 2)[0], 1000u * 16);  // FTOI4
}

TEST_F(Program2Probes, DivisionByZeroGivesTheLargestValueWithTheQuotientsSign) {
  Batch b = Identity(4);
  b.vertices[1].position = Floats(0, 0, 0, 0.0f);
  b.vertices[3].position = Floats(-0.0f, -0.0f, -0.0f, -0.0f);  // every product and sum -0
  b.vertices[1].st = b.vertices[3].st = Floats(1.0f, -1.0f, 0.0f, 0);
  const RunResult r = Both(b);
  EXPECT_EQ(Record(b, 1, 0)[0], 0x7F7FFFFFu);  // s·Q with Q = +FLT_MAX
  EXPECT_EQ(Record(b, 1, 0)[1], 0xFF7FFFFFu);
  EXPECT_EQ(Record(b, 3, 0)[0], 0xFF7FFFFFu);  // Q = -FLT_MAX
  EXPECT_EQ(r.vi[lifted::kVuQ], 0xFF7FFFFFu);  // the last vertex's 1 / -0
}

TEST_F(Program2Probes, ClipJudgesStrictlyAndShiftsOlderJudgementsUp) {
  Batch b = Identity(5);
  b.vertices[2].position = Floats(4095.0f, 1.0f, -0.0f, 1);  // 2047 off the centre both ways, z -0: inside
  b.vertices[3].position = Floats(4095.5f, 2048, 10, 1);      // +x outside
  b.vertices[4].position = Floats(2048, 0.5f, -1.0f, 1);      // -y outside and z below 0
  const RunResult r = Both(b);
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(Record(b, k, 2)[3] & 0x8000u, k >= 3 ? 0x8000u : 0u) << k;  // ADC from vertex 3 on
  }
  // Vertex 3's two tests in bits 12-23, vertex 4's in bits 0-11, each pair as (against 2047) << 6 |
  // (against 0): vertex 3 (2047.5, 0, 10): +x, and +x +z; vertex 4 (0, -2047.5, -1): -y, and -y -z.
  EXPECT_EQ(r.clip, (0x01u << 18) | (0x11u << 12) | (0x08u << 6) | 0x28u);
}

TEST_F(Program2Probes, TheIntegerRegistersWrapAtSixteenBits) {
  Batch b = Identity(4);
  b.top = 0xFF00;  // XTOP reads 0xFF00; TOP + 0x104 wraps to 4, and data addresses to 0x300 and on
  const RunResult r = Both(b);
  EXPECT_EQ(r.vi[5], 0xFF00u);
  EXPECT_EQ(r.vi[12], (0xFF00u + 0x104 + 3 * 4) & 0xFFFF);
  EXPECT_EQ(r.vi[7], (0xFF00u + 1 + 4 * 4) & 0xFFFF);
}

}  // namespace
}  // namespace zo2zori
