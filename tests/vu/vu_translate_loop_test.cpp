// The translator's loop copies, a Fast copy that carries its successor and Q told at run time, on a
// small program (tests/vu/vu_translate_loop/loop.vus, assembled and translated at build time): a
// head that leaves a Q and a load in flight for a loop whose entry copy runs the first pass and
// whose loop copy the others (the Fast head running the first pass inside itself), with a Q reader
// on another run-time base than its DIV. Its blocks in every form against the interpreter on random
// old registers with infinities, NaN and denormals, a P from before the run due around the head's
// Q, flag updates in the ring, pass counts from one to several, a budget stop at every pair and
// resumption; proof that the blocks ran. A second program (0x3D00) for an exit that leaves a lane in
// flight on another run-time base than the entry copy's, and a loop that neither divides (Q stays in
// the unit) nor touches a flag while MAC updates are in flight at its back branch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_91.h"
#include "generated/vu/vu_blocks_92.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using testing::family_a::Random;
using testing::vu::ContinueBothWays;
using testing::vu::Equivalence;
using testing::vu::Lines;
using testing::vu::RunBothWays;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x100000;
constexpr u32 kTop = 0x80;
constexpr u64 kNoP = 0;  // no P in flight from before the run

const VuCompiled& Row() {
  static const VuCompiled row = [] {
    const VuCompiled r{1,
                       0x3E00,
                       vu_generated::kVu1Program91Code,
                       vu_generated::kVu1Program91Starts,
                       vu_generated::kVu1Program91Blocks,
                       vu_generated::kVu1Program91BlockCount,
                       vu_generated::kVu1Program91FastBlocks,
                       vu_generated::kVu1Program91Knows,
                       vu_generated::kVu1Program91SafeBlocks,
                       vu_generated::kVu1Program91FastSafeBlocks};
    return r;
  }();
  return row;
}

// The program alone in micro memory; old registers, a batch at TOP with the pass count (VI11 from
// the x lane of TOP + 1), VF01 at TOP + 2 and VF02's first value at TOP + 3, and what earlier work
// left in flight: a P due at p_due (the head's ESADD waits for it; its DIV is due at cycle 1012 when
// nothing else stalls the head, and its MULq reads that Q when the ESADD issues at 1011 or later), a
// Q, ready cycles ahead, flag updates in the ring.
void Lay(Vu& unit, u32 seed, u32 passes, u64 p_due) {
  Random r(seed);
  std::memset(unit.micro.bytes, 0, unit.micro.size);
  const u32* segment = Row().code + 1;
  std::memcpy(unit.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++unit.code_generation;
  for (u32 v = 1; v < 32; ++v) {
    for (u32 i = 0; i < 4; ++i) unit.regs.vf[v].u[i] = r.Lane(-3.0e4f, 3.0e4f, 25);
  }
  for (u32 i = 0; i < 4; ++i) unit.regs.acc.u[i] = r.Lane(-10.0f, 10.0f, 20);
  unit.regs.vi[lifted::kVuQ] = r.Lane(-2.0f, 2.0f, 0);
  unit.p = r.Lane(0.0f, 9.0f, 0);
  unit.top = kTop;
  unit.cycle = 1000;
  for (u32 q = 0; q < 48; ++q) {
    for (u32 i = 0; i < 4; ++i) unit.Quad(kTop + q)[i] = r.Chance(80) ? r.Lane(-40.0f, 40.0f, 25) : r.Word();
  }
  unit.Quad(kTop + 1)[0] = passes;
  if (p_due != kNoP) unit.p_pending = 1, unit.p_next = r.Lane(0.0f, 5.0f, 0), unit.p_due = p_due;
  if (r.Chance(50)) unit.q_pending = 1, unit.q_next = r.Lane(-5.0f, 5.0f, 0), unit.q_due = 1000 + r.Below(9);
  unit.next_landing = std::min(unit.q_pending ? unit.q_due : ~u64{0}, unit.p_pending ? unit.p_due : ~u64{0});
  for (const u32 v : {1u, 2u, 3u}) {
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

class TranslatedLoop : public ::testing::Test {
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

// P due before, around and after the head's Q (so its MULq sees the new Q, the old one, or is told
// at run time), pass counts from one to several; plain and Fast, whole runs against the
// interpreter.
TEST_F(TranslatedLoop, RunsAreTheInterpretersRuns) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (const u64 p_due : {kNoP, u64{1003}, u64{1010}, u64{1011}, u64{1016}}) {
      for (const u32 passes : {1u, 2u, 3u, 6u}) {
        for (u32 seed = 1; seed <= 25; ++seed) {
          vu.fast = fast;
          const Equivalence e =
              RunBothWays(vu, [&](Vu& unit) { Lay(unit, seed * 37 + passes, passes, p_due); }, 0x3E00, kBudget);
          const std::string at = "fast " + std::to_string(fast) + " p_due " + std::to_string(p_due) + " passes " +
                                 std::to_string(passes) + " seed " + std::to_string(seed);
          const std::vector<std::string> differences =
              fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
          ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
          // to the end: the drain's stores run, or are skipped when every judgement failed
          const u64 pairs = 9 + 8 * passes + 2;
          EXPECT_TRUE(e.interpreted.pairs == pairs + 7 || e.interpreted.pairs == pairs + 5) << at;
        }
      }
    }
  }
}

// A budget stop before every pair of a run and its resumption (the loop re-entered through its
// Safe copy, the interpreter running whatever does not fit: among them the Fast head's stop after
// its own pairs, when the loop's first pass does not fit, and the loop copy's stops between
// passes) end as one interpreted run.
TEST_F(TranslatedLoop, AStopAtEveryPairAndItsResumptionIsOneRun) {
  constexpr u64 kPairs = 9 + 8 * 4 + 7 + 2;
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (u64 stop = 1; stop < kPairs; ++stop) {
      for (const u64 p_due : {kNoP, u64{1010}, u64{1016}}) {
        const auto prepare = [](Vu&, VuRunState& rs) { rs.pc = 0x3E00; };
        const Equivalence e = ContinueBothWays(vu, [&](Vu& unit) { Lay(unit, 900 + static_cast<u32>(stop), 4, p_due); },
                                               prepare, kBudget, nullptr, {stop});
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << "fast " << int{fast} << " stop " << stop << " p_due "
                                                           << p_due << "\n" << Lines(differences);
      }
    }
  }
}

// The block runner takes the whole run from the entry in the plain and the Fast forms: RunCompiled
// true, every pair counted as a translated pair.
TEST_F(TranslatedLoop, TheBlocksRun) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    testing::vu::Clear(vu);
    Lay(vu, 9, 4, 1010);
    vu.fast = fast;
    const u64 aot = vu.aot_pairs;
    VuRunState rs;
    rs.pc = 0x3E00;
    const VuFloatMode mode;
    EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
    EXPECT_EQ(rs.stop, 1);
    EXPECT_GE(rs.cycles, 9u + 8 * 4 + 5 + 2);
    EXPECT_EQ(vu.aot_pairs - aot, rs.cycles);
    EXPECT_EQ(vu.last_row, &Row());
  }
}

const VuCompiled& Row92() {
  static const VuCompiled row = [] {
    const VuCompiled r{1,
                       0x3D00,
                       vu_generated::kVu1Program92Code,
                       vu_generated::kVu1Program92Starts,
                       vu_generated::kVu1Program92Blocks,
                       vu_generated::kVu1Program92BlockCount,
                       vu_generated::kVu1Program92FastBlocks,
                       vu_generated::kVu1Program92Knows,
                       vu_generated::kVu1Program92SafeBlocks,
                       vu_generated::kVu1Program92FastSafeBlocks};
    return r;
  }();
  return row;
}

// Program 92 alone in micro memory, on what Lay leaves otherwise (a Q in flight by chance), with
// VF01-VF04 ready up to three cycles on so that the head's first and third pairs wait by different
// amounts, and the pass count at TOP + 1.
void Lay92(Vu& unit, u32 seed, u32 passes) {
  Lay(unit, seed, passes, kNoP);
  std::memset(unit.micro.bytes, 0, unit.micro.size);
  const u32* segment = Row92().code + 1;
  std::memcpy(unit.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++unit.code_generation;
  Random r(seed + 1);
  for (const u32 v : {1u, 2u, 3u, 4u}) {
    for (u32 i = 0; i < 4; ++i) unit.ready[v][i] = 1000 + r.Below(4);
  }
}

class TranslatedLoop92 : public TranslatedLoop {
 protected:
  void SetUp() override { RegisterVuProgram(&Row92()); }
};

// No pass (0, 0x8000: the head leaves for the end with VF13 in flight), one and several; whole runs
// and a stop at every pair with its resumption, plain and Fast, against the interpreter.
TEST_F(TranslatedLoop92, RunsAndStopsAreTheInterpretersRuns) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (const u32 passes : {0u, 0x8000u, 1u, 4u}) {
      for (u32 seed = 1; seed <= 30; ++seed) {
        const Equivalence e = RunBothWays(
            vu, [&](Vu& unit) { Lay92(unit, seed * 13 + passes, passes); }, 0x3D00, kBudget);
        const std::string at = "fast " + std::to_string(fast) + " passes " + std::to_string(passes) + " seed " +
                               std::to_string(seed);
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
        const u64 pairs = 3 + (passes == 0 || passes >= 0x8000 ? 0 : 4 * passes) + 2;
        EXPECT_EQ(e.interpreted.pairs, pairs) << at;
      }
      for (u64 stop = 1; stop < 3 + 4 * 4 + 2; ++stop) {
        const auto prepare = [](Vu&, VuRunState& rs) { rs.pc = 0x3D00; };
        const Equivalence e = ContinueBothWays(vu, [&](Vu& unit) { Lay92(unit, 500 + static_cast<u32>(stop), passes); },
                                               prepare, kBudget, nullptr, {stop});
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << "fast " << int{fast} << " passes " << passes << " stop "
                                                           << stop << "\n" << Lines(differences);
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori
