// The translator's P pipeline and the other instructions that only family C uses (ITOF0, ESADD,
// MFP, IBLEZ), on a small program (tests/vu/vu_translate_efu/efu.vus, assembled and translated at
// build time): its blocks in every form against the interpreter on random old registers with
// infinities, NaN and denormals, a P and a Q still in flight from before, flag updates in the ring,
// pass counts around IBLEZ's sign test, a budget stop at every pair and resumption; the IBLEZ pair
// as the delay slot of a pending branch; proof that the blocks ran.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_90.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using testing::family_a::Random;
using testing::vu::Capture;
using testing::vu::ContinueBothWays;
using testing::vu::Equivalence;
using testing::vu::Lines;
using testing::vu::RunBothWays;
using testing::vu::RunResult;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x100000;
constexpr u32 kTop = 0x80;

const VuCompiled& Row() {
  static const VuCompiled row = [] {
    const VuCompiled r{1,
                       0x3F00,
                       vu_generated::kVu1Program90Code,
                       vu_generated::kVu1Program90Starts,
                       vu_generated::kVu1Program90Blocks,
                       vu_generated::kVu1Program90BlockCount,
                       vu_generated::kVu1Program90FastBlocks,
                       vu_generated::kVu1Program90Knows,
                       vu_generated::kVu1Program90SafeBlocks,
                       vu_generated::kVu1Program90FastSafeBlocks};
    return r;
  }();
  return row;
}

// The program alone in micro memory; old registers, a batch at TOP with the pass count (VI11 is
// read from the x lane of TOP + 1), and what earlier work left in flight: a P and a Q due a few
// cycles on, ready cycles ahead, flag updates in the ring.
void Lay(Vu& unit, u32 seed, u32 passes) {
  Random r(seed);
  std::memset(unit.micro.bytes, 0, unit.micro.size);
  const u32* segment = Row().code + 1;
  std::memcpy(unit.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++unit.code_generation;
  for (u32 v = 1; v < 32; ++v) {
    for (u32 i = 0; i < 4; ++i) unit.regs.vf[v].u[i] = r.Lane(-3.0e4f, 3.0e4f, 25);
  }
  for (u32 i = 0; i < 4; ++i) unit.regs.vf[7].u[i] = r.Chance(50) ? r.Word() : r.Below(2000) - 1000;
  for (u32 i = 0; i < 4; ++i) unit.regs.acc.u[i] = r.Lane(-10.0f, 10.0f, 20);
  unit.regs.vi[12] = 0x200 + r.Below(32);
  unit.regs.vi[lifted::kVuQ] = r.Lane(-2.0f, 2.0f, 0);
  unit.p = r.Lane(0.0f, 9.0f, 0);
  unit.top = kTop;
  unit.cycle = 1000;
  for (u32 q = 0; q < 48; ++q) {
    for (u32 i = 0; i < 4; ++i) unit.Quad(kTop + q)[i] = r.Chance(50) ? r.Lane(-1.0e3f, 1.0e3f, 25) : r.Below(3000);
  }
  unit.Quad(kTop + 1)[0] = passes;
  if (r.Chance(60)) unit.p_pending = 1, unit.p_next = r.Lane(0.0f, 5.0f, 0), unit.p_due = 1000 + r.Below(14);
  if (r.Chance(60)) unit.q_pending = 1, unit.q_next = r.Lane(-5.0f, 5.0f, 0), unit.q_due = 1000 + r.Below(9);
  unit.next_landing = std::min(unit.q_pending ? unit.q_due : ~u64{0}, unit.p_pending ? unit.p_due : ~u64{0});
  for (const u32 v : {1u, 3u, 7u, 10u}) {
    for (u32 i = 0; i < 4; ++i) unit.ready[v][i] = 1000 + r.Below(4);
  }
  unit.ring_head = r.Below(8);
  unit.ring_count = r.Below(4);
  for (u32 i = 0; i < unit.ring_count; ++i) {
    unit.flag_ring[(unit.ring_head + i) & 7] = FlagUpdate{
        1000 + r.Below(4),          r.Below(256), r.Below(256), r.Below(0x1000000), static_cast<u8>(r.Below(2)),
        static_cast<u8>(r.Below(2))};
  }
}

class TranslatedEfu : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  // The registry goes back to its own rows after every test: the row is registered for each.
  void SetUp() override { RegisterVuProgram(&Row()); }
  void TearDown() override {
    vu.fast = 0;
    vu.jit_on = 1;
    vu.translated_on = 1;
  }
};

// Pass counts around IBLEZ's signed test: none (0, 0x8000, 0xFFFF: straight to the end), one,
// several; each on many random states, plain and Fast, whole runs against the interpreter.
TEST_F(TranslatedEfu, RunsAreTheInterpretersRuns) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (const u32 passes : {0u, 0x8000u, 0xFFFFu, 1u, 2u, 5u}) {
      for (u32 seed = 1; seed <= 40; ++seed) {
        vu.fast = fast;
        const Equivalence e = RunBothWays(
            vu, [&](Vu& unit) { Lay(unit, seed * 31 + passes, passes); }, 0x3F00, kBudget);
        const std::string at = "fast " + std::to_string(fast) + " passes " + std::to_string(passes) + " seed " +
                               std::to_string(seed);
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
        const u64 pairs = 11 + (passes == 0 || passes >= 0x8000 ? 2 : 14 * passes + 2) + 2;
        EXPECT_EQ(e.interpreted.pairs, pairs) << at;
      }
    }
  }
}

// A budget stop before every pair of a run and its resumption (the loop re-entered through its
// plain copy, the interpreter running whatever does not fit) end as one interpreted run.
TEST_F(TranslatedEfu, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (u64 stop = 1; stop < 11 + 14 * 3 + 2 + 2; ++stop) {
      const auto prepare = [](Vu&, VuRunState& rs) { rs.pc = 0x3F00; };
      const Equivalence e = ContinueBothWays(vu, [&](Vu& unit) { Lay(unit, 700 + static_cast<u32>(stop), 3); }, prepare,
                                             kBudget, nullptr, {stop});
      const std::vector<std::string> differences =
          fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      ASSERT_EQ(differences, std::vector<std::string>{}) << "fast " << int{fast} << " stop " << stop << "\n"
                                                         << Lines(differences);
    }
  }
}

// The loop's first pair (IBLEZ VI11, 0x3FC8) run as the delay slot of a pending branch: control
// goes to the pending target and 0x3FC8 becomes the pending branch when VI11 <= 0 as a signed
// 16-bit value; every copy, alone and with the run going on to where the interpreter takes it.
TEST_F(TranslatedEfu, TheIblezPairAsADelaySlotLeavesItsOwnBranchPending) {
  const struct {
    u32 vi11;
    bool taken;
  } kCases[] = {{0, true}, {0x8000, true}, {0xFFFF, true}, {1, false}, {0x7FFF, false}};
  const struct {
    VuBlock block;
    u8 fast, entry_copy;
  } kCopies[] = {{vu_generated::Vu1Program90Block3F58, 0, 0}, {vu_generated::Vu1Program90Block3F58Fast, 1, 0},
                 {vu_generated::Vu1Program90Block3F58E0, 0, 1}, {vu_generated::Vu1Program90Block3F58FastE0, 1, 1}};
  constexpr u64 kCost = 14;
  for (const auto& c : kCases) {
    for (const auto& [copy, fast, entry_copy] : kCopies) {
      vu.fast = fast;
      const auto prepare = [&](Vu& unit, VuRunState& rs) {
        // An entry copy is called as its callers leave the unit: nothing in flight.
        if (entry_copy) {
          testing::vu::LandEverything(unit);
          std::memset(unit.ready, 0, sizeof unit.ready);
        }
        unit.regs.vi[11] = c.vi11;
        rs.pc = 0x3F58;
        rs.branch_target = 0x0010;
      };
      {
        testing::vu::Clear(vu);
        Lay(vu, 5, 2);
        VuRunState rs;
        prepare(vu, rs);
        const VuFloatMode mode;
        copy(vu, rs, kCost);
        const std::string at = std::to_string(c.vi11) + (fast ? " fast" : "") + (entry_copy ? " entry copy" : "");
        EXPECT_EQ(rs.pc, 0x0010u) << at;
        EXPECT_EQ(rs.branch_target, c.taken ? 0x3FC8u : 0xFFFFFFFFu) << at;
        EXPECT_EQ(rs.cycles, 1u) << at;
        EXPECT_EQ(rs.enter_safe, 1) << at;
      }
      const Equivalence e = ContinueBothWays(vu, [&](Vu& unit) { Lay(unit, 5, 2); }, prepare, 2 * kCost, copy);
      const std::vector<std::string> differences =
          fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      ASSERT_EQ(differences, std::vector<std::string>{})
          << c.vi11 << (fast ? " fast" : "") << (entry_copy ? " entry copy" : "") << "\n"
          << Lines(differences);
    }
  }
}

// The block runner takes the whole run from the entry in the plain and the Fast forms: RunCompiled
// true, every pair counted as a translated pair.
TEST_F(TranslatedEfu, TheBlocksRun) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    testing::vu::Clear(vu);
    Lay(vu, 9, 4);
    vu.fast = fast;
    const u64 aot = vu.aot_pairs;
    VuRunState rs;
    rs.pc = 0x3F00;
    const VuFloatMode mode;
    EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
    EXPECT_EQ(rs.stop, 1);
    EXPECT_EQ(rs.cycles, 11u + 14 * 4 + 2 + 2);
    EXPECT_EQ(vu.aot_pairs - aot, rs.cycles);
    EXPECT_EQ(vu.last_row, &Row());
  }
}

}  // namespace
}  // namespace zo2zori
