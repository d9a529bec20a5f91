// The Fast forms of VU1 programs 2 and 15 (generated/vu) against their plain twins from the same
// states: their tables, whole and continued runs from random states (entries with work in flight,
// budget stops and resumptions), the MAC and status flags they leave alone, the first pair run as
// a delay slot, and the costs and budget checks, which are the twins'.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_15.h"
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
using testing::vu::ContinuePlainAndFast;
using testing::vu::Differences;
using testing::vu::FastEquivalence;
using testing::vu::RunPlainAndFast;
using testing::vu::RunResult;
using testing::vu::SameResultsDifferences;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x1000000;

// The two programs: their rows, entries, code and the set-up's cost before the loop.
struct Program {
  const char* name;
  const VuCompiled* row;
  u32 entry;
  const u32* code;
  u64 setup;  // pairs from the entry to 0x0238
};

const Program kProgram2{"program 2", &vu_generated::kPrograms[2], 0x3CC0, vu_generated::kVu1Program2Code, 175};
const Program kProgram15{"program 15", &vu_generated::kPrograms[16], 0x00A0, vu_generated::kVu1Program15Code, 51};

// A plain block and its Fast twin, with the twin's cost.
struct Twin {
  const char* name;
  VuBlock plain, fast;
  const Program* program;
  u32 start;
  u64 cost;
  bool entry_copy;
};

using namespace vu_generated;
const Twin kTwins[] = {
    {"2:3CC0", Vu1Program2Block3CC0, Vu1Program2Block3CC0Fast, &kProgram2, 0x3CC0, 104, false},
    {"2:0000", Vu1Program2Block0000, Vu1Program2Block0000Fast, &kProgram2, 0x0000, 71, false},
    {"2:0238", Vu1Program2Block0238, Vu1Program2Block0238Fast, &kProgram2, 0x0238, 77, false},
    {"2:0238Safe", Vu1Program2Block0238Safe, Vu1Program2Block0238FastSafe, &kProgram2, 0x0238, 77, false},
    {"2:0238E0", Vu1Program2Block0238E0, Vu1Program2Block0238FastE0, &kProgram2, 0x0238, 77, true},
    {"2:04A0", Vu1Program2Block04A0, Vu1Program2Block04A0Fast, &kProgram2, 0x04A0, 2, false},
    {"2:04A0E0", Vu1Program2Block04A0E0, Vu1Program2Block04A0FastE0, &kProgram2, 0x04A0, 2, true},
    {"15:00A0", Vu1Program15Block00A0, Vu1Program15Block00A0Fast, &kProgram15, 0x00A0, 51, false},
    {"15:0238", Vu1Program15Block0238, Vu1Program15Block0238Fast, &kProgram15, 0x0238, 77, false},
    {"15:0238Safe", Vu1Program15Block0238Safe, Vu1Program15Block0238FastSafe, &kProgram15, 0x0238, 77, false},
    {"15:0238E0", Vu1Program15Block0238E0, Vu1Program15Block0238FastE0, &kProgram15, 0x0238, 77, true},
    {"15:04A0", Vu1Program15Block04A0, Vu1Program15Block04A0Fast, &kProgram15, 0x04A0, 2, false},
    {"15:04A0E0", Vu1Program15Block04A0E0, Vu1Program15Block04A0FastE0, &kProgram15, 0x04A0, 2, true},
};

class FastForms : public ::testing::Test {
 protected:
  Vu& vu = Vu1();

  static Batch Plain(u32 n, bool drawn, u32 seed = 7) {
    Random r(seed);
    BatchOptions o;
    o.n = n;
    o.fail_percent = drawn ? 0 : 100;
    return RandomBatch(r, o);
  }
  // The program's code alone in micro memory and the batch; for program 15 with old VI01 0 (the
  // loads take matrix A, which projects as A·B does), old VI03 8 and old I 2047 (the window is
  // then program 2's on cleared registers).
  static void Load(Vu& unit, const Program& p, const Batch& b) {
    std::memset(unit.micro.bytes, 0, unit.micro.size);
    LoadCode(unit, p.code);
    Lay(unit, b);
    unit.regs.vi[1] = 0;
    unit.regs.vi[3] = 8;
    unit.regs.vi[lifted::kVuI] = Bits(2047.0f);
  }
  // The interpreter runs the program from its entry up to start (an entry copy's start as its
  // callers reach it; the last pass of the loop for 0x04A0).
  static void ToStart(Vu& unit, const Program& p, u32 start, u32 n, VuRunState& rs) {
    rs = VuRunState{};
    rs.pc = p.entry;
    if (start == p.entry) return;
    const u8 saved = unit.translated_on;
    unit.translated_on = 0;
    unit.Interpret(rs, start == 0x0000 ? 104 : start == 0x0238 ? p.setup : p.setup + 22 * (n - 3) + 77);
    unit.translated_on = saved;
  }
};

// ---- the tables ----

TEST_F(FastForms, TheRowsPointAtTablesOfTheFastFormsInTheOrderOfTheStarts) {
  const VuCompiled& p2 = *kProgram2.row;
  EXPECT_EQ(p2.fast_blocks, kVu1Program2FastBlocks);
  EXPECT_EQ(p2.fast_safe_blocks, kVu1Program2FastSafeBlocks);
  EXPECT_EQ(std::vector<VuBlock>(p2.fast_blocks, p2.fast_blocks + 4),
            (std::vector<VuBlock>{Vu1Program2Block0000Fast, Vu1Program2Block0238Fast, Vu1Program2Block04A0Fast,
                                  Vu1Program2Block3CC0Fast}));
  EXPECT_EQ(std::vector<VuBlock>(p2.fast_safe_blocks, p2.fast_safe_blocks + 4),
            (std::vector<VuBlock>{Vu1Program2Block0000Fast, Vu1Program2Block0238FastSafe, Vu1Program2Block04A0Fast,
                                  Vu1Program2Block3CC0Fast}));
  const VuCompiled& p15 = *kProgram15.row;
  EXPECT_EQ(p15.fast_blocks, kVu1Program15FastBlocks);
  EXPECT_EQ(p15.fast_safe_blocks, kVu1Program15FastSafeBlocks);
  EXPECT_EQ(std::vector<VuBlock>(p15.fast_blocks, p15.fast_blocks + 3),
            (std::vector<VuBlock>{Vu1Program15Block00A0Fast, Vu1Program15Block0238Fast, Vu1Program15Block04A0Fast}));
  EXPECT_EQ(std::vector<VuBlock>(p15.fast_safe_blocks, p15.fast_safe_blocks + 3),
            (std::vector<VuBlock>{Vu1Program15Block00A0Fast, Vu1Program15Block0238FastSafe,
                                  Vu1Program15Block04A0Fast}));
  // Every Fast form differs from its twin (and so is one of its own).
  for (const Twin& t : kTwins) EXPECT_NE(t.plain, t.fast) << t.name;
}

// ---- results ----

// Whole runs and runs continued by hand from random states: a prelude's work in flight when the
// program is entered after a branch or as the delay slot of an end or of another branch, old
// registers of any kind for program 15, entries at each set-up block and at the loop, stops for
// the budget anywhere and their resumption. Fast and plain agree on everything but MAC and status.
TEST_F(FastForms, RandomStatesGiveThePlainFormsResults) {
  Random r(105105);
  for (int round = 0; round < 240; ++round) {
    const Program& p = round % 2 == 0 ? kProgram2 : kProgram15;
    BatchOptions o;
    o.n = 3 + r.Below(round % 3 == 0 ? 110 : 30);
    o.special_percent = round % 5 == 0 ? 4 : 0;
    o.fail_percent = round % 7 == 0 ? 95 : r.Below(60);
    o.header_flag = r.Chance(50);
    const Batch b = RandomBatch(r, o);
    const u32 seed = r.Word();
    static constexpr u32 kEntries2[] = {0x3CC0, 0x0000, 0x0238};
    const u32 entry = &p == &kProgram2 ? kEntries2[r.Below(3)] : r.Chance(70) ? 0x00A0 : 0x0238;
    const int how = static_cast<int>(r.Below(4));  // 3: no prelude
    const Handover handover = how == 0   ? Handover::kBranch
                              : how == 1 ? Handover::kPendingEnd
                                         : Handover::kPendingBranch;
    const u32 elsewhere = r.Chance(50) ? 0x0238 : 0x04A0;
    const bool old = &p == &kProgram15 && r.Chance(70);
    const auto setup = [&](Vu& unit) {
      Load(unit, p, b);
      if (old) {
        Random q(seed ^ 0x01D);
        for (u32 v = 1; v < 32; ++v) {
          const Quad lanes = q.Lanes(-300, 300, 8);
          std::memcpy(unit.regs.vf[v].u, lanes.w, 16);
        }
        const Quad acc = q.Lanes(-300, 300, 8);
        std::memcpy(unit.regs.acc.u, acc.w, 16);
        unit.regs.vi[lifted::kVuI] = q.Lane(-10, 10, 10);
      }
      unit.mac = 0x3C, unit.status = 0x0C5, unit.mac_next = 0xC3, unit.status_next = 0x082;
    };
    const auto prepare = [&](Vu& unit, VuRunState& rs) {
      // Up to the entry with the interpreter, then a prelude that hands over to it.
      ToStart(unit, p, entry, o.n, rs);
      if (how == 3) return;
      Random q(seed);
      const Prelude prelude = WritePrelude(unit, q, entry, handover, elsewhere, {11});
      rs = VuRunState{};
      rs.pc = kPreludeAt;
      unit.Interpret(rs, prelude.pairs);
    };
    std::vector<u64> stops;
    if (round % 3 != 0) {
      const u64 at = entry == p.entry ? 0 : entry == 0x0000 ? 104 : p.setup;
      for (u32 k = 0; k < 1 + r.Below(3); ++k) stops.push_back(at + r.Below(260));
      std::sort(stops.begin(), stops.end());
    }
    const FastEquivalence e = ContinuePlainAndFast(vu, setup, prepare, kBudget, nullptr, nullptr, stops);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << p.name << " round " << round << " entry " << std::hex
                                                         << entry << "\n"
                                                         << Lines(e.differences);
    EXPECT_EQ(e.fast.rs.stop, 1) << round;
    // The Fast side's blocks came from the Fast tables.
    if (vu.last_row == p.row) {
      for (u64 i = 0; i < p.row->block_count; ++i) {
        EXPECT_EQ(vu.last_plain[p.row->starts[i] / 8], p.row->fast_blocks[i]) << round;
      }
    }
  }
}

TEST_F(FastForms, WholeBatchesRunInTheFastFormsWithThePlainFormsResults) {
  Random r(77);
  for (int round = 0; round < 60; ++round) {
    const Program& p = round % 2 == 0 ? kProgram2 : kProgram15;
    BatchOptions o;
    o.n = round < 6 ? static_cast<u32>(round % 3) : 3 + r.Below(118);  // 0-2: the loop counter wraps
    o.special_percent = round % 3 == 0 ? 5 : 0;
    o.fail_percent = round % 4 == 0 ? 95 : r.Below(60);
    o.header_flag = r.Chance(50);
    Batch b = RandomBatch(r, o);
    if (o.n < 3) {
      for (Quad& q : b.a) q = Quad{};  // C = 0: the records of 65,536 passes stay tame GIF data
    }
    const u64 aot = vu.aot_pairs;
    const FastEquivalence e = RunPlainAndFast(vu, [&](Vu& unit) { Load(unit, p, b); }, p.entry, kBudget);
    ASSERT_EQ(e.differences, std::vector<std::string>{}) << p.name << " round " << round << "\n"
                                                         << Lines(e.differences);
    EXPECT_EQ(vu.aot_pairs - aot, e.plain.pairs + e.fast.pairs) << round;  // both runs in translated blocks
    EXPECT_EQ(vu.last_plain[p.entry / 8], p.row->fast_blocks[p.entry == 0x3CC0 ? 3 : 0]) << round;
    EXPECT_NE(e.fast.sink_calls, 0u);
  }
}

// ---- the MAC and status flags ----

// Landing an earlier run's flag updates, in ring order, as the interpreter lands them.
void LandInOrder(u32& mac, u32& status, const std::vector<FlagUpdate>& ring) {
  for (const FlagUpdate& e : ring) {
    if (e.has_mac) {
      mac = e.mac;
      status = (status & ~3u) | (e.status & 0xC3u);
    }
  }
}

// From an empty ring, a Fast run leaves the visible and the latest MAC and status as they were;
// from a ring holding an earlier run's updates, the visible ones as those updates leave them. The
// plain run leaves its own last flags, and the clip flag is the same in both.
TEST_F(FastForms, AFastRunLeavesMacAndStatusToWhatCameBefore) {
  for (const Program* p : {&kProgram2, &kProgram15}) {
    for (const u32 queued : {0u, 1u, 3u, 8u}) {
      const Batch b = Plain(10, true, 31 + queued);
      std::vector<FlagUpdate> ring;
      for (u32 i = 0; i < queued; ++i) {
        // Due by the program's third cycle, as what issued before it; every other one with a clip.
        ring.push_back(FlagUpdate{900 + i * 3 / 8, 0x10u + i, 0x40u | (i & 3), 0x111u * i, 1,
                                  static_cast<u8>(i % 2)});
      }
      const auto setup = [&](Vu& unit) {
        Load(unit, *p, b);
        unit.cycle = 900;
        unit.mac = 0x5A, unit.status = 0x0A5, unit.mac_next = 0xA5, unit.status_next = 0x05A;
        unit.clip = 0x123456, unit.clip_next = 0x654321;
        for (u32 i = 0; i < queued; ++i) unit.flag_ring[(5 + i) & 7] = ring[i];
        unit.ring_head = 5;
        unit.ring_count = queued;
      };
      const FastEquivalence e = RunPlainAndFast(vu, setup, p->entry, kBudget);
      ASSERT_EQ(e.differences, std::vector<std::string>{}) << p->name << " " << queued << "\n" << Lines(e.differences);
      u32 mac = 0x5A, status = 0x0A5;
      LandInOrder(mac, status, ring);
      EXPECT_EQ(e.fast.mac, mac) << p->name << " " << queued;
      EXPECT_EQ(e.fast.status, status) << p->name << " " << queued;
      EXPECT_EQ(e.fast.mac_next, 0xA5u) << p->name << " " << queued;
      EXPECT_EQ(e.fast.status_next, 0x05Au) << p->name << " " << queued;
      EXPECT_EQ(e.fast.ring_count, 0u);
      EXPECT_EQ(e.fast.ring_head, (5 + queued) & 7);  // past the landed entries, none of its own
      // The plain run: its last flag-setting instruction's MAC, the sticky bits it gathered.
      EXPECT_EQ(e.plain.mac, e.plain.mac_next);
      EXPECT_EQ(e.plain.status & 0xC3, e.plain.status_next & 0xC3);
      EXPECT_NE(e.plain.mac_next, 0xA5u);
    }
  }
}

// The entry block of program 2 stopped after its empty run (a budget of 104 to 174): the plain form
// leaves MAC 0 with Z and S clear, the Fast form MAC and status untouched.
TEST_F(FastForms, TheEntryBlockStoppedAfterItsEmptyRunLeavesMacAndStatusAlone) {
  const Batch b = Plain(5, true);
  for (const u64 limit : {104ull, 140ull, 174ull}) {
    for (const bool fast : {false, true}) {
      testing::vu::Clear(vu);
      Load(vu, kProgram2, b);
      vu.mac = 0x5A, vu.status = 0x0A7, vu.mac_next = 0xA5, vu.status_next = 0x05B;
      VuRunState rs;
      rs.pc = 0x3CC0;
      const VuFloatMode mode;
      (fast ? Vu1Program2Block3CC0Fast : Vu1Program2Block3CC0)(vu, rs, limit);
      EXPECT_EQ(rs.pc, 0x0000u) << limit;
      EXPECT_EQ(rs.cycles, 104u) << limit;
      if (fast) {
        EXPECT_EQ(vu.mac, 0x5Au);
        EXPECT_EQ(vu.status, 0x0A7u);
        EXPECT_EQ(vu.mac_next, 0xA5u);
        EXPECT_EQ(vu.status_next, 0x05Bu);
      } else {
        EXPECT_EQ(vu.mac, 0u);
        EXPECT_EQ(vu.mac_next, 0u);
        EXPECT_EQ(vu.status_next, 0x058u);  // Z and S clear, the sticky bits kept
        EXPECT_EQ(vu.status, (0x0A7u & ~3u) | (0x058u & 0xC3u));
      }
    }
  }
}

// ---- the first pair as a delay slot ----

// Blocks 0x3CC0, 0x0000 and 0x00A0 entered with an end or a branch pending run their first pair
// and return: the plain form appends that pair's flag update to the ring (landing the due entries
// first when all eight are taken), the Fast form leaves the ring as it found it. Everything else,
// pc, cycles, the clock and the registers, is the same.
TEST_F(FastForms, AFirstPairRunAsADelaySlotQueuesNothing) {
  const Twin* const kEntries[] = {&kTwins[0], &kTwins[1], &kTwins[7]};
  for (const Twin* t : kEntries) {
    for (const bool end : {true, false}) {
      for (const u32 queued : {0u, 3u, 8u}) {
        const Batch b = Plain(5, true);
        RunResult results[2];
        u32 latest[2] = {};
        for (const bool fast : {false, true}) {
          testing::vu::Clear(vu);
          Load(vu, *t->program, b);
          VuRunState rs;
          ToStart(vu, *t->program, t->start, 5, rs);
          rs.cycles = 0;
          vu.cycle = 700;
          for (u32 i = 0; i < queued; ++i) {
            vu.flag_ring[(2 + i) & 7] = FlagUpdate{699 + i / 2, 0x20u + i, 0x80u | (i & 3), 0x40u << i, 1,
                                                   static_cast<u8>(i % 2)};
          }
          latest[fast] = vu.mac_next;
          vu.ring_head = 2;
          vu.ring_count = queued;
          if (end) {
            rs.end_pending = 1;
          } else {
            rs.branch_target = 0x0238;
          }
          const VuFloatMode mode;
          (fast ? t->fast : t->plain)(vu, rs, kBudget);
          Capture(vu, 0, results[fast]);
          results[fast].rs = rs;
          EXPECT_EQ(rs.cycles, 1u) << t->name;
          EXPECT_EQ(rs.pc, end ? t->start + 8 : 0x0238u) << t->name;
          EXPECT_EQ(rs.stop, end ? 1 : 0) << t->name;
          EXPECT_EQ(rs.enter_safe, end ? 0 : 1) << t->name;
        }
        const RunResult& plain = results[0];
        const RunResult& fast = results[1];
        const std::string at = std::string(t->name) + (end ? " end " : " branch ") + std::to_string(queued);
        // Fast: the ring as it was.
        ASSERT_EQ(fast.ring.size(), queued) << at;
        for (u32 i = 0; i < queued; ++i) EXPECT_EQ(fast.ring[i].due, 699 + i / 2) << at;
        EXPECT_EQ(fast.ring_head, 2u) << at;
        EXPECT_EQ(fast.mac_next, latest[1]) << at;
        // Plain: one more, the first pair's, due four cycles after its issue (after the due ones
        // have landed when the ring was full).
        const u32 landed = queued == 8 ? 4 : 0;  // due at 699 and 700 (the issue is 700)
        ASSERT_EQ(plain.ring.size(), queued - landed + 1) << at;
        EXPECT_EQ(plain.ring.back().due, 704u) << at;
        EXPECT_EQ(plain.ring.back().has_mac, 1) << at;
        EXPECT_EQ(plain.ring.back().has_clip, 0) << at;
        // The rest is the same, but for the clip landed from the full ring.
        std::vector<std::string> rest;
        for (const std::string& line : SameResultsDifferences(plain, fast)) {
          if (line.rfind("ring", 0) == 0) continue;
          if (queued == 8 && line.rfind("clip:", 0) == 0) continue;
          rest.push_back(line);
        }
        EXPECT_EQ(rest, std::vector<std::string>{}) << at << "\n" << Lines(rest);
      }
    }
  }
}

// ---- costs and budget checks ----

// Every Fast form charges what its twin charges and declines where its twin declines: for every
// limit from none to past the block's paths, from the state the program reaches the block in, the
// run state, the clock and everything but MAC and status are the twin's. Block 0x04A0 ends the
// program: pc 0x04B0, stop and end pending set, two pairs.
TEST_F(FastForms, EveryFastFormChargesAndStopsAsItsTwin) {
  const Batch b = Plain(4, true, 5);
  for (const Twin& t : kTwins) {
    std::vector<u64> limits;
    for (u64 l = 0; l <= 200; ++l) limits.push_back(l);
    for (const u64 l : {t.cost - 1, t.cost, t.cost + 1, u64{174}, u64{175}, u64{176}, u64{300}, kBudget}) {
      limits.push_back(l);
    }
    for (const u64 limit : limits) {
      RunResult results[2];
      for (const bool fast : {false, true}) {
        testing::vu::Clear(vu);
        Load(vu, *t.program, b);
        VuRunState rs;
        const VuFloatMode mode;
        ToStart(vu, *t.program, t.start, 4, rs);
        rs.cycles = 0;
        (fast ? t.fast : t.plain)(vu, rs, limit);
        Capture(vu, rs.cycles, results[fast]);
        results[fast].rs = rs;
      }
      const std::vector<std::string> d = SameResultsDifferences(results[0], results[1]);
      ASSERT_EQ(d, std::vector<std::string>{}) << t.name << " limit " << limit << "\n" << Lines(d);
      const VuRunState& rs = results[1].rs;
      if (limit < t.cost) {
        EXPECT_EQ(rs.cycles, 0u) << t.name << " " << limit;
      }
      if (t.start == 0x04A0 && limit >= 2) {
        EXPECT_EQ(rs.pc, 0x04B0u) << t.name;
        EXPECT_EQ(rs.stop, 1) << t.name;
        EXPECT_EQ(rs.end_pending, 1) << t.name;
        EXPECT_EQ(rs.cycles, 2u) << t.name;
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori
