// Program 6 (family C from its set-up block 0x1110) as translated blocks (generated/vu/) against
// the interpreter running the same rebuilt words: the registry row by value; random batches from
// the register state the image's code ahead of 0x1110 leaves, with old registers and matrix lanes
// holding infinities, NaN and denormals, a Q and a P still in flight, ready cycles ahead and flag
// updates in the ring, counts at the limits (three vertices, four point lights, a negative light
// count), clipped, kept and all-clipped batches; a budget stop at every pair and resumption (the
// Safe and FastSafe entries of resumed loops); plain and Fast forms; proof that the blocks ran.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_6.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_c_model.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_c;
using testing::vu::ContinueBothWays;
using testing::vu::Equivalence;
using testing::vu::Lines;
using testing::vu::RunBothWays;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x100000;

const VuCompiled& Row() { return vu_generated::kPrograms[6]; }

// The row's code signature into micro memory (one segment at 0x1110).
void LoadCode(Vu& vu) {
  const u32* segment = Row().code + 1;
  std::memcpy(vu.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++vu.code_generation;
}

struct Shape {
  u32 n;
  u32 lights;
  char pattern;  // 'i' every vertex inside, 'o' every vertex out, 'm' mixed
};

// A batch as the stream and the image's set-up leave it, with what earlier work left in the unit:
// registers program 6 does not take from its set-up (and, by chance, a lane of the matrices and
// colours) with special patterns, a Q and a P in flight, ready cycles ahead on the registers its
// first pairs read, flag updates in the ring.
void Lay(Vu& vu, u32 seed, const Shape& s, bool specials = true) {
  Random r(seed);
  LoadCode(vu);
  for (u32 v = 1; v < 32; ++v) {
    for (u32 i = 0; i < 4; ++i) vu.regs.vf[v].u[i] = r.Lane(-3.0e4f, 3.0e4f, 20);
  }
  for (u32 i = 0; i < 4; ++i) vu.regs.acc.u[i] = r.Lane(-10.0f, 10.0f, 20);
  Batch b;
  b.top = r.Chance(25) ? 0x3F0 : 0x80 + 4 * r.Below(8);  // 0x3F0: the output wraps past the end
  for (u32 i = 0; i < 4; ++i) {
    b.c[i] = Lanes(r, -1, 1);
    b.transform[i] = Quad{};
    b.transform[i].w[i] = Bits(1.0f);
    b.point_colour[i] = Lanes(r, 0, 120);
    b.model[i] = Lanes(r, -1, 1);
  }
  b.model[3].w[3] = Bits(1.0f);
  for (u32 i = 0; i < 3; ++i) b.light[i] = Lanes(r, 0, 1);
  b.ambient = Lanes(r, 0, 40);
  b.fog = Floats(0, 0, r.Between(-100, 100), r.Between(-200, 400));
  b.lights = s.lights;
  b.vf29 = Lanes(r, -5, 5);
  b.header[0] = Tag(1, true, 0, 1);
  b.header[1] = Lanes(r, 0, 1);
  for (u32 k = 0; k < s.n; ++k) {
    const bool out = s.pattern == 'o' || (s.pattern == 'm' && r.Chance(30));
    const float w = r.Between(0.5f, 2.0f);
    float x = 2048.0f + r.Between(-1500, 1500), y = 2048.0f + r.Between(-1500, 1500), z = r.Between(1, 1000);
    if (out) x = 2048.0f + 2047.0f + r.Between(1, 500);
    Vertex v;
    v.position = Floats(x * w, y * w, z * w, w);
    v.normal = Lanes(r, -1, 1);
    v.texture = Lanes(r, 0, 1);
    v.colour = Lanes(r, 0, 2);
    b.vertices.push_back(v);
  }
  for (u32 j = 0; j < 4; ++j) b.point[j] = Floats(r.Between(-500, 500), r.Between(-500, 500), r.Between(-500, 500), r.Between(1e-6f, 2e-5f));
  // now and then a special lane in a matrix, a light colour or a vertex
  Quad* odd[] = {&b.transform[r.Below(4)], &b.c[r.Below(4)], &b.light[r.Below(3)], &b.point_colour[r.Below(4)],
                      &b.vertices[r.Below(s.n)].normal, &b.vertices[r.Below(s.n)].colour};
  for (Quad* q : odd) {
    if (r.Chance(specials ? 15 : 0)) q->w[r.Below(4)] = r.Lane(0, 0, 100);
  }
  for (u32 q = 0; q < 0x52; ++q) Put(vu, q, Lanes(r, -9, 9));
  Lay(vu, b);
  Program6Registers(vu, b);
  vu.cycle = 1000;
  vu.regs.vi[lifted::kVuQ] = r.Lane(-2.0f, 2.0f, 0);
  vu.p = r.Lane(0.0f, 9.0f, 0);
  if (r.Chance(50)) vu.q_pending = 1, vu.q_next = r.Lane(-5.0f, 5.0f, 0), vu.q_due = 1000 + r.Below(9);
  if (r.Chance(50)) vu.p_pending = 1, vu.p_next = r.Lane(0.0f, 5.0f, 0), vu.p_due = 1000 + r.Below(14);
  vu.next_landing = std::min(vu.q_pending ? vu.q_due : ~u64{0}, vu.p_pending ? vu.p_due : ~u64{0});
  for (const u32 v : {10u, 11u, 12u, 20u, 21u, 22u, 23u}) {
    for (u32 i = 0; i < 4; ++i) vu.ready[v][i] = 1000 + r.Below(4);  // at most three on, as any write leaves
  }
  vu.ring_head = r.Below(8);
  vu.ring_count = r.Below(4);
  for (u32 i = 0; i < vu.ring_count; ++i) {
    vu.flag_ring[(vu.ring_head + i) & 7] = FlagUpdate{1000 + r.Below(4), r.Below(256), r.Below(256), r.Below(0x1000000),
                                                      static_cast<u8>(r.Below(2)), static_cast<u8>(r.Below(2))};
  }
}

class Program6 : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  void TearDown() override {
    vu.fast = 0;
    vu.jit_on = 1;
    vu.translated_on = 1;
  }
};

// The row as the registry lays it out for program 6.
TEST_F(Program6, TheRegistryRow) {
  const VuCompiled& row = Row();
  EXPECT_EQ(row.vu, 1u);
  EXPECT_EQ(row.entry, 0x1110u);
  ASSERT_EQ(row.block_count, 6u);
  const u32 starts[] = {0x1110, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828};
  const u8 knows[] = {0, 1, 1, 1, 0, 0};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(row.starts[i], starts[i]) << i;
    EXPECT_EQ(row.knows[i], knows[i]) << i;
  }
  EXPECT_EQ(row.code[0], 1u);  // one segment
  EXPECT_EQ(row.code[1], 0x1110u);
  EXPECT_EQ(row.code[2], 458u);
  // the anchors: the first pair, the E bit's pair at 0x1828 and the last pair
  EXPECT_EQ(row.code[3], 0x8000033Cu);
  EXPECT_EQ(row.code[4], 0x011451BCu);
  EXPECT_EQ(row.code[3 + (0x1828 - 0x1110) / 4 + 1], 0x400002FFu);
  EXPECT_EQ(row.code[3 + 457], 0x000002FFu);
  const VuBlock blocks[] = {vu_generated::Vu1Program6Block1110, vu_generated::Vu1Program6Block13A0,
                            vu_generated::Vu1Program6Block1660, vu_generated::Vu1Program6Block16D0,
                            vu_generated::Vu1Program6Block1810, vu_generated::Vu1Program6Block1828};
  const VuBlock fast[] = {vu_generated::Vu1Program6Block1110Fast, vu_generated::Vu1Program6Block13A0Fast,
                          vu_generated::Vu1Program6Block1660Fast, vu_generated::Vu1Program6Block16D0Fast,
                          vu_generated::Vu1Program6Block1810Fast, vu_generated::Vu1Program6Block1828Fast};
  const VuBlock safe[] = {vu_generated::Vu1Program6Block1110, vu_generated::Vu1Program6Block13A0Safe,
                          vu_generated::Vu1Program6Block1660Safe, vu_generated::Vu1Program6Block16D0Safe,
                          vu_generated::Vu1Program6Block1810, vu_generated::Vu1Program6Block1828};
  const VuBlock fast_safe[] = {vu_generated::Vu1Program6Block1110Fast, vu_generated::Vu1Program6Block13A0FastSafe,
                               vu_generated::Vu1Program6Block1660FastSafe, vu_generated::Vu1Program6Block16D0FastSafe,
                               vu_generated::Vu1Program6Block1810Fast, vu_generated::Vu1Program6Block1828Fast};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(row.blocks[i], blocks[i]) << i;
    EXPECT_EQ(row.fast_blocks[i], fast[i]) << i;
    EXPECT_EQ(row.safe_blocks[i], safe[i]) << i;
    EXPECT_EQ(row.fast_safe_blocks[i], fast_safe[i]) << i;
  }
}

// Whole runs from 0x1110 against the interpreter, plain and Fast, over batch sizes from the
// smallest the loop takes (three) and light counts from none to four and a negative one.
TEST_F(Program6, RunsAreTheInterpretersRuns) {
  const Shape kShapes[] = {{3, 0, 'i'}, {3, 4, 'm'}, {4, 1, 'o'}, {5, 0x8001, 'i'}, {7, 2, 'm'}, {20, 4, 'm'}, {12, 3, 'o'}};
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (const Shape& s : kShapes) {
      for (u32 seed = 1; seed <= 12; ++seed) {
        vu.fast = fast;
        const Equivalence e = RunBothWays(vu, [&](Vu& unit) { Lay(unit, seed * 131 + s.n * 7 + s.lights, s); }, 0x1110, kBudget);
        const std::string at = "fast " + std::to_string(fast) + " n " + std::to_string(s.n) + " lights " +
                               std::to_string(s.lights) + " " + s.pattern + " seed " + std::to_string(seed);
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
      }
    }
  }
}

// A budget stop before every pair of a run and its resumption (the loops re-entered through their
// Safe or FastSafe copies, the interpreter running whatever does not fit) end as one interpreted run.
TEST_F(Program6, AStopAtEveryPairAndItsResumptionIsOneRun) {
  const Shape kShapes[] = {{4, 2, 'm'}, {3, 0, 'o'}};
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (const Shape& s : kShapes) {
      const Equivalence whole = RunBothWays(vu, [&](Vu& unit) { Lay(unit, 77, s); }, 0x1110, kBudget);
      for (u64 stop = 1; stop < whole.interpreted.pairs; ++stop) {
        const auto prepare = [](Vu&, VuRunState& rs) { rs.pc = 0x1110; };
        const Equivalence e = ContinueBothWays(
            vu, [&](Vu& unit) { Lay(unit, 300 + static_cast<u32>(stop), s); }, prepare, kBudget, nullptr, {stop});
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << "fast " << int{fast} << " n " << s.n << " stop " << stop
                                                           << "\n" << Lines(differences);
      }
    }
  }
}

// The block runner takes the whole run from the entry in the plain and the Fast forms: RunCompiled
// true, every pair counted as a translated pair, the row found by its entry and code.
TEST_F(Program6, TheBlocksRun) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    testing::vu::Clear(vu);
    Lay(vu, 9, Shape{10, 2, 'i'}, false);
    vu.fast = fast;
    const u64 aot = vu.aot_pairs;
    VuRunState rs;
    rs.pc = 0x1110;
    const VuFloatMode mode;
    EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
    EXPECT_EQ(rs.stop, 1);
    EXPECT_EQ(rs.pc, 0x1838u);
    EXPECT_EQ(vu.aot_pairs - aot, rs.cycles);
    EXPECT_EQ(vu.last_row, &Row());
    EXPECT_EQ(vu.kicks, 2u);
  }
}

}  // namespace
}  // namespace zo2zori
