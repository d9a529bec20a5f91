// VU1 program 15 as translated blocks (generated/vu/vu_blocks_15.cpp) against the interpreter: its
// registry row and signature, runs on random register files an earlier run may leave (old values
// that are infinite or NaN, lanes still in flight, work of a prelude in flight, budget stops), the
// state in which it gives what program 2 gives, the run right after a whole program 2 run, and the
// entry block's cost and waits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_15.h"
#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_a_model.h"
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
using testing::vu::RunBothWays;
using testing::vu::RunResult;
using testing::vu::SameResultsDifferences;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x1000000;

const VuCompiled& Row() { return vu_generated::kPrograms[16]; }

// Pairs from 0x00A0 to the end of a batch of n >= 3 vertices.
u64 BatchPairs(u32 n, bool drawn) { return 51 + 22 * static_cast<u64>(n) + (drawn ? 13 : 5); }

Quad QuadOf(const lifted::Vector& v) {
  Quad q;
  std::memcpy(q.w, v.u, 16);
  return q;
}

class Program15 : public ::testing::Test {
 protected:
  Vu& vu = Vu1();

  static Batch Plain(u32 n, bool drawn, u32 seed = 7) {
    Random r(seed);
    BatchOptions o;
    o.n = n;
    o.fail_percent = drawn ? 0 : 100;
    return RandomBatch(r, o);
  }
  // Program 15's code alone in micro memory and the batch, with old VI01 0 (the loads take matrix
  // A, which projects the batch's vertices to the same places as A·B), old VI03 8 (the stores go
  // to qwords 8 and 9) and old I 2047 (on cleared registers the window is then program 2's).
  static void Load(Vu& unit, const Batch& b) {
    std::memset(unit.micro.bytes, 0, unit.micro.size);
    LoadCode(unit, vu_generated::kVu1Program15Code);
    Lay(unit, b);
    unit.regs.vi[1] = 0;
    unit.regs.vi[3] = 8;
    unit.regs.vi[lifted::kVuI] = Bits(2047.0f);
  }
};

// ---- the program's row ----

TEST_F(Program15, TheRegistryRowNamesTheTablesAndTheSignatureIsProgram2sImageFrom0x00A0) {
  const VuCompiled& row = Row();
  EXPECT_EQ(row.vu, 1u);
  EXPECT_EQ(row.entry, 0x00A0u);
  ASSERT_EQ(row.block_count, 3u);
  EXPECT_EQ(std::vector<u32>(row.starts, row.starts + 3), (std::vector<u32>{0x00A0, 0x0238, 0x04A0}));
  EXPECT_EQ(std::vector<u8>(row.knows, row.knows + 3), (std::vector<u8>{0, 1, 0}));
  using namespace vu_generated;
  EXPECT_EQ(std::vector<VuBlock>(row.blocks, row.blocks + 3),
            (std::vector<VuBlock>{Vu1Program15Block00A0, Vu1Program15Block0238, Vu1Program15Block04A0}));
  EXPECT_EQ(std::vector<VuBlock>(row.safe_blocks, row.safe_blocks + 3),
            (std::vector<VuBlock>{Vu1Program15Block00A0, Vu1Program15Block0238Safe, Vu1Program15Block04A0}));
  EXPECT_TRUE(KnowsAt(&row, 0x0238));
  EXPECT_FALSE(KnowsAt(&row, 0x00A0));
  // One segment: 130 pairs from 0x00A0, words 40 to 299 of program 2's segment at 0x0000.
  const u32* code = row.code;
  ASSERT_EQ(code[0], 1u);
  EXPECT_EQ(code[1], 0x00A0u);
  ASSERT_EQ(code[2], 260u);
  const u32* program2 = vu_generated::kVu1Program2Code;
  ASSERT_EQ(program2[1], 0x0000u);
  ASSERT_EQ(program2[2], 300u);
  EXPECT_EQ(std::vector<u32>(code + 3, code + 3 + 260), std::vector<u32>(program2 + 3 + 40, program2 + 3 + 300));
  // Words as the game's microcode has them: (pair, lower, upper).
  const struct {
    u32 pc, lower, upper;
  } kSamples[] = {{0x00A0, 0x81E35B7D, 0x01E8230B}, {0x0238, 0x03ECA001, 0x000002FF},
                  {0x0250, 0x240003E0, 0x01F909BC}, {0x04A0, 0x8000033C, 0x400002FF}};
  for (const auto& s : kSamples) {
    EXPECT_EQ(code[3 + (s.pc - 0x00A0) / 4], s.lower) << std::hex << s.pc;
    EXPECT_EQ(code[3 + (s.pc - 0x00A0) / 4 + 1], s.upper) << std::hex << s.pc;
  }
  // Nothing below 0x00A0 is asked of micro memory: program 15 runs over any words there.
  Load(vu, Plain(5, true));
  std::memset(vu.micro.bytes, 0xA5, 0x00A0);
  ++vu.code_generation;
  vu.jit_on = 0;
  EXPECT_EQ(vu.Run(0x00A0, kBudget), BatchPairs(5, true));
  EXPECT_EQ(vu.aot_pairs, BatchPairs(5, true));
  EXPECT_EQ(vu.last_row, &row);
  // One bit of one word from 0x00A0 on: another program, which the runner declines.
  for (const u32 at : {0x00A4u, 0x0300u, 0x04ACu}) {
    Load(vu, Plain(5, true));
    vu.micro.bytes[at] ^= 0x01;
    ++vu.code_generation;
    VuRunState rs;
    rs.pc = 0x00A0;
    const VuFloatMode mode;
    EXPECT_FALSE(vu.RunCompiled(rs, kBudget)) << std::hex << at;
    EXPECT_EQ(rs.cycles, 0u) << std::hex << at;
  }
}

// ---- runs on what earlier runs leave ----

// Old register files, now and then with a prelude of random work whose results, flag updates and
// Q are still in flight when the program starts (after a branch, or as the delay slot of an end or
// of another branch), VF11 ready ten cycles ahead, and budget stops: the plain and Safe forms
// against the interpreter in every field, the Fast forms in every field but MAC and status.
TEST_F(Program15, RandomOldRegisterFilesRunAsTheInterpreterRunsThem) {
  Random r(15015);
  for (int round = 0; round < 160; ++round) {
    BatchOptions o;
    o.n = 3 + r.Below(round % 2 == 0 ? 40 : 100);
    o.special_percent = round % 3 == 0 ? 4 : 0;
    o.fail_percent = round % 5 == 0 ? 95 : r.Below(60);
    o.header_flag = r.Chance(50);
    const Batch b = RandomBatch(r, o);
    const u32 seed = r.Word();
    const u32 special = round % 4 == 0 ? 0 : 6;
    const bool wild = round % 2 == 1;
    const bool late_vf11 = round % 3 == 1;
    const int how = round % 7;  // 0-2: a prelude hands over (branch, pending end, pending branch)
    const Handover handover = how == 0   ? Handover::kBranch
                              : how == 1 ? Handover::kPendingEnd
                                         : Handover::kPendingBranch;
    const u32 elsewhere = r.Chance(50) ? 0x0238 : 0x04A0;
    const u64 prelude = how <= 2 ? PreludePairs(seed) : 0;
    static constexpr u64 kStops[] = {50, 51, 52, 72, 73, 128, 129};
    const u64 budget = round % 4 == 3   ? prelude + kStops[r.Below(7)]
                       : round % 4 == 2 ? prelude + r.Below(300)
                                        : kBudget;
    const auto setup = [&](Vu& unit) {
      Load(unit, b);
      Random old(seed ^ 0x5EED);
      OldRegisters(unit, old, b, special, wild);
      if (late_vf11) {
        for (u32 l = 0; l < 4; ++l) unit.ready[11][l] = unit.cycle + 10;
      }
      if (how <= 2) {
        Random p(seed);
        WritePrelude(unit, p, 0x00A0, handover, elsewhere, {11});
      }
    };
    const u32 start = how <= 2 ? kPreludeAt : 0x00A0;
    for (const u8 fast : {u8{0}, u8{1}}) {
      const u64 aot = vu.aot_pairs;
      const Equivalence e = RunBothWays(
          vu,
          [&](Vu& unit) {
            setup(unit);
            unit.fast = fast;
          },
          start, budget);
      const std::vector<std::string> differences =
          fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      ASSERT_EQ(differences, std::vector<std::string>{}) << "round " << round << " fast " << int{fast} << "\n"
                                                         << Lines(differences);
      if (budget == kBudget && how != 1) {
        EXPECT_GT(vu.aot_pairs, aot) << "round " << round;  // the blocks ran
        EXPECT_EQ(vu.last_row, &Row()) << "round " << round;
      }
    }
    vu.fast = 0;
  }
}

// Every block form called directly in the state the program leaves at its start, from old
// registers with infinities and NaN in VF24 and VF18.z: the table forms behind a prelude's work in
// flight (a taken branch to the block, or the block's first pair as the delay slot of an end or of
// a branch), the entry copies as their callers leave them, with an end or a branch pending or not.
// The plain copy of the loop clamps VF24 and VF18, which the set-up does not compute.
TEST_F(Program15, EveryBlockRunsFromWhatTheProgramAndAPreludeLeave) {
  using namespace vu_generated;
  const struct {
    const char* name;
    VuBlock block;
    u32 start;
    bool entry_copy, fast;
  } kForms[] = {
      {"00A0", Vu1Program15Block00A0, 0x00A0, false, false},
      {"00A0Fast", Vu1Program15Block00A0Fast, 0x00A0, false, true},
      {"0238", Vu1Program15Block0238, 0x0238, false, false},
      {"0238Fast", Vu1Program15Block0238Fast, 0x0238, false, true},
      {"0238Safe", Vu1Program15Block0238Safe, 0x0238, false, false},
      {"0238FastSafe", Vu1Program15Block0238FastSafe, 0x0238, false, true},
      {"0238E0", Vu1Program15Block0238E0, 0x0238, true, false},
      {"0238FastE0", Vu1Program15Block0238FastE0, 0x0238, true, true},
      {"04A0", Vu1Program15Block04A0, 0x04A0, false, false},
      {"04A0Fast", Vu1Program15Block04A0Fast, 0x04A0, false, true},
      {"04A0E0", Vu1Program15Block04A0E0, 0x04A0, true, false},
      {"04A0FastE0", Vu1Program15Block04A0FastE0, 0x04A0, true, true},
  };
  Random r(4215);
  for (const auto& c : kForms) {
    for (int round = 0; round < 12; ++round) {
      const Batch b = Plain(round % 3 == 0 ? 3 : 4 + r.Below(12), round % 4 != 3, r.Word());  // 3: no pass back
      const u32 seed = r.Word();
      const int how = round % 4;  // 0 branch, 1 pending end, 2 pending branch, 3 (entry copies) none
      const u32 elsewhere = r.Chance(50) ? 0x0238 : 0x04A0;
      const auto setup = [&](Vu& unit) {
        Load(unit, b);
        Random old(seed);
        OldRegisters(unit, old, b, 0, true);
        unit.regs.vi[1] = 0;
        unit.regs.vf[18].u[3] = 0;  // the bound: 2047 with I
        unit.regs.vi[lifted::kVuI] = Bits(2047.0f);
        unit.fast = c.fast;
      };
      const auto prepare = [&](Vu& unit, VuRunState& rs) {
        rs = VuRunState{};
        rs.pc = 0x00A0;
        while (rs.pc != c.start && !rs.stop) unit.Interpret(rs, rs.cycles + 1);
        ASSERT_EQ(rs.pc, c.start);
        if (c.entry_copy) {
          if (how == 1) rs.end_pending = 1;
          if (how == 2) rs.branch_target = elsewhere;
          return;
        }
        Random p(seed);
        const Handover handover =
            how == 1 ? Handover::kPendingEnd : how == 2 ? Handover::kPendingBranch : Handover::kBranch;
        const Prelude prelude = WritePrelude(unit, p, c.start, handover, elsewhere, {18, 19, 31});
        rs = VuRunState{};
        rs.pc = kPreludeAt;
        unit.Interpret(rs, prelude.pairs);
      };
      const Equivalence e = ContinueBothWays(vu, setup, prepare, kBudget, c.block);
      const std::vector<std::string> differences =
          c.fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      ASSERT_EQ(differences, std::vector<std::string>{}) << c.name << " round " << round << "\n" << Lines(differences);
    }
  }
  vu.fast = 0;
}

// A stop at the loop and its resumption: the Safe copy, and the FastSafe one, take the run at
// 0x0238 and clamp what the old registers hold there.
TEST_F(Program15, AResumedLoopTakesTheSafeCopy) {
  Random r(1515);
  for (const u64 stop : {51ull, 51ull + 22, 51ull + 44}) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      const Batch b = Plain(8, true, 3 + static_cast<u32>(stop));
      const u32 seed = r.Word();
      const Equivalence e = ContinueBothWays(
          vu,
          [&](Vu& unit) {
            Load(unit, b);
            Random old(seed);
            OldRegisters(unit, old, b, 0, true);
            unit.regs.vi[1] = 0;
            unit.fast = fast;
          },
          [stop](Vu& unit, VuRunState& rs) {
            rs = VuRunState{};
            rs.pc = 0x00A0;
            unit.Interpret(rs, stop);
            unit.regs.vf[19].u[3] = 0x7F800000u;
            unit.regs.vf[31].u[1] = 0xFFC00000u;
          },
          kBudget);
      const std::vector<std::string> differences =
          fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      ASSERT_EQ(differences, std::vector<std::string>{}) << stop << " fast " << int{fast} << "\n" << Lines(differences);
      EXPECT_EQ(e.translated.rs.stop, 1);
      EXPECT_EQ(vu.last_safe[0x0238 / 8], fast ? &vu_generated::Vu1Program15Block0238FastSafe
                                               : &vu_generated::Vu1Program15Block0238Safe);
    }
  }
  vu.fast = 0;
}

// ---- program 15 after program 2 ----

// Right after a whole program 2 run: old VI03 is 0x8000, so the two stores go to qwords 0 and 1;
// old VI01 is the last vertex's test result, the first of the four qwords loaded; old I is 1.0.
TEST_F(Program15, AfterAWholeProgram2RunItBuildsOnWhatThatRunLeft) {
  for (const bool last_fails : {false, true}) {
    Batch b = Plain(9, true, 21);
    if (last_fails) {  // behind the near bound: z' = -1000
      Quad& p = b.vertices.back().position;
      p.w[2] = Bits(-1000.0f * Float(p.w[3]));
    }
    // (Its inputs stay in place for program 15: the records start above them.)
    const auto program2 = [&](Vu& unit) {
      LoadCode(unit, vu_generated::kVu1Program2Code);
      Lay(unit, b);
      unit.translated_on = 1;
      unit.jit_on = 0;
      unit.fast = 0;
      unit.Run(0x3CC0, kBudget);
    };
    // Program 2 leaves:
    program2(vu);
    ASSERT_EQ(vu.regs.vi[3], 0x8000u);
    ASSERT_EQ(vu.regs.vi[1], last_fails ? 1u : 0u);
    const Quad old_vf11 = QuadOf(vu.regs.vf[11]);
    Quad expected_vf12;
    {
      const VuFloatMode mode;
      for (u32 l = 0; l < 4; ++l) {
        const volatile float product = vu.regs.vf[4].f[l] * vu.regs.vf[8].f[3];
        const volatile float sum = vu.regs.acc.f[l] + product;
        expected_vf12.w[l] = Bits(sum);
      }
    }
    vu.jit_on = 0;
    vu.Run(0x00A0, kBudget);
    EXPECT_EQ(vu.last_row, &Row());
    const std::vector<u32> vf18(vu.regs.vf[18].u, vu.regs.vf[18].u + 4);
    EXPECT_EQ(vf18, (std::vector<u32>{Bits(4096.0f), Bits(4096.0f), 0u, Bits(2048.0f)}));
    for (u32 l = 0; l < 4; ++l) EXPECT_EQ(vu.regs.vf[19].f[l], 510.0f) << l;
    EXPECT_EQ(vu.regs.vf[17].f[3], 33554432.0f);
    EXPECT_EQ(std::vector<u32>(vu.Quad(0), vu.Quad(0) + 4), std::vector<u32>(old_vf11.w, old_vf11.w + 4));
    EXPECT_EQ(std::vector<u32>(vu.Quad(1), vu.Quad(1) + 4), std::vector<u32>(expected_vf12.w, expected_vf12.w + 4));
    // VF01-VF04: the four qwords from old VI01 on (data qwords 0-4 are not written afterwards).
    const u32 from = last_fails ? 1 : 0;
    for (u32 c = 0; c < 4; ++c) {
      EXPECT_EQ(std::vector<u32>(vu.regs.vf[1 + c].u, vu.regs.vf[1 + c].u + 4),
                std::vector<u32>(vu.Quad(from + c), vu.Quad(from + c) + 4))
          << "VF0" << 1 + c;
    }
    // And both ways, the Fast forms too.
    for (const u8 fast : {u8{0}, u8{1}}) {
      const Equivalence e = RunBothWays(
          vu,
          [&](Vu& unit) {
            program2(unit);
            unit.fast = fast;
          },
          0x00A0, kBudget);
      const std::vector<std::string> differences =
          fast ? SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      EXPECT_EQ(differences, std::vector<std::string>{}) << last_fails << " fast " << int{fast} << "\n"
                                                         << Lines(differences);
    }
    vu.fast = 0;
  }
}

// From the state pairs 0x0000-0x0098 of the image leave, program 15 leaves the registers, flags
// and data memory a whole program 2 run leaves, and hands on the same packets after program 2's
// fixed packet.
TEST_F(Program15, FromTheStateTheSetUpsFirstPairsLeaveItGivesProgram2sRun) {
  Random r(2015);
  for (int round = 0; round < 24; ++round) {
    BatchOptions o;
    o.n = 3 + r.Below(50);
    o.fail_percent = r.Below(60);
    o.header_flag = r.Chance(50);
    const Batch b = RandomBatch(r, o);
    for (const u8 fast : {u8{0}, u8{1}}) {
      // Program 2's whole run.
      RunResult whole;
      testing::vu::Clear(vu);
      testing::vu::CapturePackets(vu, whole);
      LoadCode(vu, vu_generated::kVu1Program2Code);
      Lay(vu, b);
      vu.jit_on = 0;
      vu.fast = fast;
      Capture(vu, vu.Run(0x3CC0, kBudget), whole);
      // The set-up's first 20 pairs by the interpreter, then program 15's run.
      RunResult from_a0;
      testing::vu::Clear(vu);
      vu.packet_sink = [](const u32*, u32) {};
      LoadCode(vu, vu_generated::kVu1Program2Code);
      Lay(vu, b);
      {
        const VuFloatMode mode;
        VuRunState rs;
        vu.translated_on = 0;
        vu.Interpret(rs, 20);
        vu.translated_on = 1;
        ASSERT_EQ(rs.pc, 0x00A0u);
      }
      testing::vu::LandEverything(vu);
      // The state at program 15's entry: A and B the data qwords 0-7.
      EXPECT_EQ(vu.regs.vi[1], 8u);
      EXPECT_EQ(vu.regs.vi[3], 10u);
      EXPECT_EQ(vu.regs.vi[lifted::kVuI], Bits(2047.0f));
      EXPECT_EQ(std::vector<u32>(vu.regs.vf[4].u, vu.regs.vf[4].u + 4), std::vector<u32>(b.a[3].w, b.a[3].w + 4));
      for (const u32 zero : {17u, 18u, 19u, 24u}) {
        for (u32 l = 0; l < 4; ++l) EXPECT_EQ(vu.regs.vf[zero].u[l], 0u) << zero;
      }
      {
        const VuFloatMode mode;
        const Quad c2 = Apply(b.a, b.b[2]);
        EXPECT_EQ(std::vector<u32>(vu.regs.vf[11].u, vu.regs.vf[11].u + 4), std::vector<u32>(c2.w, c2.w + 4));
        for (u32 l = 0; l < 4; ++l) {
          float acc = F(b.a[0].w[l]) * F(b.b[3].w[0]);
          acc = acc + F(b.a[1].w[l]) * F(b.b[3].w[1]);
          acc = acc + F(b.a[2].w[l]) * F(b.b[3].w[2]);
          EXPECT_EQ(vu.regs.acc.u[l], Bits(acc)) << l;
        }
      }
      for (u32 c = 0; c < 4; ++c) {
        EXPECT_EQ(std::vector<u32>(vu.regs.vf[5 + c].u, vu.regs.vf[5 + c].u + 4),
                  std::vector<u32>(b.b[c].w, b.b[c].w + 4));
      }
      testing::vu::CapturePackets(vu, from_a0);
      const u64 aot = vu.aot_pairs;
      Capture(vu, vu.Run(0x00A0, kBudget), from_a0);
      EXPECT_EQ(vu.aot_pairs - aot, from_a0.pairs);
      EXPECT_EQ(vu.last_row, &Row());
      // The registers, flags and data memory; in fast mode without the MAC and status flags.
      const std::string at = "round " + std::to_string(round) + " fast " + std::to_string(fast);
      for (u32 v = 0; v < 32; ++v) {
        EXPECT_EQ(std::vector<u32>(whole.vf[v].u, whole.vf[v].u + 4),
                  std::vector<u32>(from_a0.vf[v].u, from_a0.vf[v].u + 4))
            << at << " VF" << v;
      }
      EXPECT_EQ(std::vector<u32>(whole.vi, whole.vi + 32), std::vector<u32>(from_a0.vi, from_a0.vi + 32)) << at;
      EXPECT_EQ(std::vector<u32>(whole.acc.u, whole.acc.u + 4), std::vector<u32>(from_a0.acc.u, from_a0.acc.u + 4))
          << at;
      EXPECT_EQ(whole.clip, from_a0.clip) << at;
      EXPECT_EQ(whole.clip_next, from_a0.clip_next) << at;
      if (!fast) {
        EXPECT_EQ(whole.mac, from_a0.mac) << at;
        EXPECT_EQ(whole.status, from_a0.status) << at;
        EXPECT_EQ(whole.mac_next, from_a0.mac_next) << at;
        EXPECT_EQ(whole.status_next, from_a0.status_next) << at;
      }
      EXPECT_TRUE(whole.data == from_a0.data) << at;
      // The packets: program 2's fixed one first, then the same.
      std::vector<u32> fixed;
      Packet(vu, 21, &fixed);
      ASSERT_GE(whole.sink_kept.size(), fixed.size()) << at;
      EXPECT_EQ(std::vector<u32>(whole.sink_kept.begin() + static_cast<long>(fixed.size()), whole.sink_kept.end()),
                from_a0.sink_kept)
          << at;
      EXPECT_EQ(whole.kicks, from_a0.kicks) << at;  // the fixed packet's kick among the first 20 pairs
      EXPECT_EQ(whole.pairs, from_a0.pairs + 104 + 20) << at;
      vu.packet_sink = nullptr;
    }
    vu.fast = 0;
  }
}

// ---- the entry block ----

// 51 pairs to 0x0238; its first pair waits for VF04, VF08.w and VF11, its second for VF18.w; a
// VF11 ten cycles ahead moves every cycle point by ten and the pairs not at all.
TEST_F(Program15, TheEntryBlockCostsFiftyOnePairsAndWaitsForWhatItTakesOver) {
  using namespace vu_generated;
  const Batch b = Plain(6, true);
  struct Case {
    const char* name;
    u32 reg, lane;
    u64 ahead;
    u64 delay;  // of every cycle point
  };
  // clang-format off
  const Case kCases[] = {
      {"nothing in flight", 0, 0, 0, 0},       {"VF11 ten ahead", 11, 0, 10, 10},
      {"VF11.w ten ahead", 11, 3, 10, 10},     {"VF04.z four ahead", 4, 2, 4, 4},
      {"VF08.w three ahead", 8, 3, 3, 3},      {"VF18.w three ahead", 18, 3, 3, 2},
      {"VF08.x (not read) ten ahead", 8, 0, 10, 0},
  };
  // clang-format on
  for (const VuBlock block : {Vu1Program15Block00A0, Vu1Program15Block00A0Fast}) {
    for (const Case& c : kCases) {
      testing::vu::Clear(vu);
      Load(vu, b);
      vu.cycle = 500;
      if (c.reg != 0) vu.ready[c.reg][c.lane] = vu.cycle + c.ahead;
      VuRunState rs;
      rs.pc = 0x00A0;
      const VuFloatMode mode;
      // Budget for the set-up block alone: the loop's entry copy declines.
      block(vu, rs, 51 + 76);
      EXPECT_EQ(rs.cycles, 51u) << c.name;
      EXPECT_EQ(rs.pc, 0x0238u) << c.name;
      EXPECT_EQ(vu.cycle, 500 + 51 + c.delay) << c.name;
      // The Q of the DIV at 0x0188 issued 28 pairs after pair 0x00A8, due 7 later.
      EXPECT_EQ(vu.q_due, 500 + 1 + c.delay + 28 + 7) << c.name;
    }
  }
  // The whole batch: 51 + 22n + 13 pairs, or 51 + 22n + 5 without the vertex packet.
  vu.jit_on = 0;
  for (const bool drawn : {true, false}) {
    testing::vu::Clear(vu);
    Load(vu, Plain(6, drawn));
    EXPECT_EQ(vu.Run(0x00A0, kBudget), BatchPairs(6, drawn));
    EXPECT_EQ(vu.kicks, drawn ? 2u : 1u);
  }
}

TEST_F(Program15, OnePairShortOfItsCostABlockChangesNothing) {
  using namespace vu_generated;
  const Batch b = Plain(7, true);
  const struct {
    const char* name;
    VuBlock block;
    u32 start;
    u64 cost;
  } kBlocks[] = {
      // clang-format off
      {"00A0", Vu1Program15Block00A0, 0x00A0, 51},         {"00A0Fast", Vu1Program15Block00A0Fast, 0x00A0, 51},
      {"0238", Vu1Program15Block0238, 0x0238, 77},         {"0238Safe", Vu1Program15Block0238Safe, 0x0238, 77},
      {"0238E0", Vu1Program15Block0238E0, 0x0238, 77},     {"0238Fast", Vu1Program15Block0238Fast, 0x0238, 77},
      {"0238FastSafe", Vu1Program15Block0238FastSafe, 0x0238, 77},
      {"0238FastE0", Vu1Program15Block0238FastE0, 0x0238, 77},
      {"04A0", Vu1Program15Block04A0, 0x04A0, 2},          {"04A0E0", Vu1Program15Block04A0E0, 0x04A0, 2},
      {"04A0Fast", Vu1Program15Block04A0Fast, 0x04A0, 2},  {"04A0FastE0", Vu1Program15Block04A0FastE0, 0x04A0, 2},
      // clang-format on
  };
  for (const auto& c : kBlocks) {
    for (const u64 shortfall : {1u, 0u}) {
      testing::vu::Clear(vu);
      Load(vu, b);
      VuRunState rs;
      const VuFloatMode mode;
      rs.pc = 0x00A0;
      if (c.start != 0x00A0) vu.Interpret(rs, c.start == 0x0238 ? 51 : 51 + 22 * 4 + 77);
      ASSERT_EQ(rs.pc, c.start) << c.name;
      rs.cycles = 1000;
      vu.regs.vi[0] = 0x1234;  // not even VI00 is written
      RunResult before = Capture(vu, 0);
      before.rs = rs;
      c.block(vu, rs, rs.cycles + c.cost - shortfall);
      if (shortfall == 1) {
        RunResult after = Capture(vu, 0);
        after.rs = rs;
        EXPECT_EQ(Differences(before, after), std::vector<std::string>{}) << c.name;
      } else {
        EXPECT_GT(rs.cycles, 1000u) << c.name;
        EXPECT_EQ(vu.regs.vi[0], 0u) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori
