// The single-block programs as translated blocks (generated/vu/) against the interpreter running
// the same words: program 4 (VU1 0x1810, the packet kick at VI8 that ends every family-C image),
// the empty programs 31 (VU0) and 32 (VU1) at 0x0000, the zero slides 13, 16, 19 and 23 into the
// kick stub at 0x2800, and program 36, that stub entered by itself. Their registry rows by value,
// their signatures against the game's words, whole runs from the state short stretches of random
// microcode leave (results, flag updates, a Q and a P in flight, a pending branch or end; registers
// with infinities, NaN and denormals), a budget stop at every pair and its resumption, the costs
// and exits as a table, plain and Fast, and proof that the blocks ran.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_13.h"
#include "generated/vu/vu_blocks_16.h"
#include "generated/vu/vu_blocks_19.h"
#include "generated/vu/vu_blocks_23.h"
#include "generated/vu/vu_blocks_31.h"
#include "generated/vu/vu_blocks_32.h"
#include "generated/vu/vu_blocks_36.h"
#include "generated/vu/vu_blocks_4.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu_block.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::vu::Lines;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x10000;

struct Program {
  int number;
  u32 row, unit, entry;
  u32 words;     // in the one signature segment
  u64 cost;      // pairs: the whole program
  u32 end_pc;    // the pair after the E bit's delay slot
  u32 kick_at;   // the data quadword the kick reads (program 4: VI8's); ~0u: no kick
  VuBlock plain, fast;
};

// clang-format off
const Program kSingle[] = {
    {4, 4, 1, 0x1810, 10, 5, 0x1838, 0x0F0, vu_generated::Vu1Program4Block1810, vu_generated::Vu1Program4Block1810Fast},
    {13, 14, 1, 0x20D8, 470, 235, 0x2830, 0, vu_generated::Vu1Program13Block20D8,
     vu_generated::Vu1Program13Block20D8Fast},
    {16, 17, 1, 0x18E0, 980, 490, 0x2830, 0, vu_generated::Vu1Program16Block18E0,
     vu_generated::Vu1Program16Block18E0Fast},
    {19, 20, 1, 0x2138, 446, 223, 0x2830, 0, vu_generated::Vu1Program19Block2138,
     vu_generated::Vu1Program19Block2138Fast},
    {23, 24, 1, 0x2210, 392, 196, 0x2830, 0, vu_generated::Vu1Program23Block2210,
     vu_generated::Vu1Program23Block2210Fast},
    {31, 32, 0, 0x0000, 6, 3, 0x0018, ~0u, vu_generated::Vu0Program31Block0000, nullptr},
    {32, 33, 1, 0x0000, 6, 3, 0x0018, ~0u, vu_generated::Vu1Program32Block0000,
     vu_generated::Vu1Program32Block0000Fast},
    {36, 37, 1, 0x2800, 12, 6, 0x2830, 0, vu_generated::Vu1Program36Block2800, vu_generated::Vu1Program36Block2800Fast},
};
// clang-format on

Vu& UnitOf(const Program& p) { return p.unit == 0 ? Vu0() : Vu1(); }

// Where the random prelude lies: clear of the program's pairs and within a branch's reach.
u32 PreludeAt(const Program& p) { return p.entry == 0 ? 0x0100 : 0x1000; }

// The unit's state before the prelude: the program's words in micro memory, random registers with
// special lanes, flags, the clock ahead, random data memory with a GIF packet where the kick reads.
void Lay(Vu& vu, const Program& p, u32 seed) {
  Random r(seed);
  const u32* segment = vu_generated::kPrograms[p.row].code + 1;
  std::memcpy(vu.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++vu.code_generation;
  for (u32 v = 1; v < 32; ++v) SetQuad(vu.regs.vf[v], r.Lanes(-300, 300, 25));
  SetQuad(vu.regs.acc, r.Lanes(-300, 300, 25));
  for (u32 i = 1; i < 16; ++i) vu.regs.vi[i] = r.Word() & 0xFFFF;
  vu.regs.vi[lifted::kVuI] = r.Lane(-10, 10, 25);
  vu.regs.vi[lifted::kVuQ] = r.Lane(-10, 10, 25);
  vu.mac = r.Word() & 0xFFFF, vu.status = r.Word() & 0xFFF, vu.clip = r.Word() & 0xFFFFFF;
  vu.mac_next = r.Word() & 0xFFFF, vu.status_next = r.Word() & 0xFFF, vu.clip_next = r.Word() & 0xFFFFFF;
  vu.cycle = 1000 + r.Below(1000);
  for (u32 q = 0; q <= vu.data_mask; ++q) Put(vu, q, Quad{{r.Word(), r.Word(), r.Word(), r.Word()}});
  if (p.kick_at != ~0u) {
    // Program 4 kicks at VI8 (its high bits dropped by the kick: 0x1234 reads quadword 0x234).
    const u32 at = p.number == 4 ? 0x010 + r.Below(0x300) : 0;
    if (p.number == 4) vu.regs.vi[8] = at | (r.Chance(50) ? 0x1000u * (1 + r.Below(15)) : 0u);
    const std::vector<Quad> packet = r.Packet(12);
    for (size_t i = 0; i < packet.size(); ++i) Put(vu, at + static_cast<u32>(i), packet[i]);
  }
}

// One side of a run: Lay, the prelude run by the interpreter up to the hand-over, then with
// translated code on or off the block runner and the interpreter as the unit's run orders them,
// stopping at stop and resuming, up to the budget; then everything still pending lands (the block
// contract: once it has, a block's state is the interpreter's) and the state is taken.
testing::vu::RunResult OneWay(const Program& p, u32 seed, Handover how, u8 fast, u8 translated, u64 stop,
                              u64* translated_pairs = nullptr) {
  Vu& vu = UnitOf(p);
  testing::vu::RunResult r;
  testing::vu::Clear(vu);
  testing::vu::CapturePackets(vu, r);
  Lay(vu, p, seed);
  Random pr(seed * 7 + 1);
  const Prelude prelude = WritePrelude(vu, pr, p.entry, how, p.entry, {}, PreludeAt(p));
  vu.fast = fast;
  vu.jit_on = 0;
  VuRunState rs;
  {
    const VuFloatMode mode;
    vu.translated_on = 0;
    rs.pc = PreludeAt(p);
    vu.Interpret(rs, prelude.pairs);
    vu.translated_on = translated;
    const u64 aot = vu.aot_pairs;
    for (const u64 limit : {prelude.pairs + stop, kBudget}) {
      if (translated && !rs.stop) vu.RunCompiled(rs, limit);
      if (!rs.stop) vu.Interpret(rs, limit);
    }
    if (translated_pairs != nullptr) *translated_pairs = vu.aot_pairs - aot;
  }
  testing::vu::LandEverything(vu);
  testing::vu::Capture(vu, rs.cycles, r);
  r.rs = rs;
  vu.packet_sink = nullptr;
  vu.translated_on = 1, vu.jit_on = 1, vu.fast = 0;
  return r;
}

std::vector<std::string> Compare(const testing::vu::RunResult& interpreted, const testing::vu::RunResult& translated,
                                 u8 fast) {
  return fast ? testing::vu::SameResultsDifferences(interpreted, translated)
              : testing::vu::Differences(interpreted, translated);
}

std::vector<u8> Fasts(const Program& p) { return p.unit == 1 ? std::vector<u8>{0, 1} : std::vector<u8>{0}; }

// The rows at their indices: unit, entry, one signature segment from the entry, the one block
// start, the plain and Fast functions, and no Knows, SafeBlocks or FastSafeBlocks (VU0: no Fast
// table either).
TEST(SingleBlockPrograms, TheRegistryRows) {
  for (const Program& p : kSingle) {
    const VuCompiled& row = vu_generated::kPrograms[p.row];
    const std::string at = "program " + std::to_string(p.number);
    EXPECT_EQ(row.vu, p.unit) << at;
    EXPECT_EQ(row.entry, p.entry) << at;
    ASSERT_NE(row.code, nullptr) << at;
    EXPECT_EQ(row.code[0], 1u) << at;
    EXPECT_EQ(row.code[1], p.entry) << at;
    EXPECT_EQ(row.code[2], p.words) << at;
    ASSERT_EQ(row.block_count, 1u) << at;
    EXPECT_EQ(row.starts[0], p.entry) << at;
    EXPECT_EQ(row.blocks[0], p.plain) << at;
    if (p.fast == nullptr) {
      EXPECT_EQ(row.fast_blocks, nullptr) << at;
    } else {
      ASSERT_NE(row.fast_blocks, nullptr) << at;
      EXPECT_EQ(row.fast_blocks[0], p.fast) << at;
    }
    EXPECT_EQ(row.knows, nullptr) << at;
    EXPECT_EQ(row.safe_blocks, nullptr) << at;
    EXPECT_EQ(row.fast_safe_blocks, nullptr) << at;
  }
}

// The signatures hold the game's words: the kick pairs of 0x1810-0x1830, the empty program's three
// pairs, and zeros up to 0x27FC before the stub's twelve words (listed lower word first).
TEST(SingleBlockPrograms, TheSignaturesHoldTheGamesWords) {
  const std::vector<u32> kKick = {0x8000033c, 0x000002ff, 0x800046fc, 0x000002ff, 0x8000033c,
                                  0x000002ff, 0x8000033c, 0x400002ff, 0x8000033c, 0x000002ff};
  const std::vector<u32> kEmpty = {0x8000033c, 0x000002ff, 0x8000033c, 0x400002ff, 0x8000033c, 0x000002ff};
  const std::vector<u32> kStub = {0x100e0000, 0x000002ff, 0x8000033c, 0x000002ff, 0x800076fc, 0x000002ff,
                                  0x8000033c, 0x000002ff, 0x8000033c, 0x400002ff, 0x8000033c, 0x000002ff};
  for (const Program& p : kSingle) {
    std::vector<u32> expected;
    if (p.number == 4) {
      expected = kKick;
    } else if (p.entry == 0) {
      expected = kEmpty;
    } else {
      expected.assign((0x2800 - p.entry) / 4, 0u);
      expected.insert(expected.end(), kStub.begin(), kStub.end());
    }
    const u32* code = vu_generated::kPrograms[p.row].code;
    EXPECT_EQ(std::vector<u32>(code + 3, code + 3 + code[2]), expected) << "program " << p.number;
  }
}

// Whole runs from each hand-over against the interpreter's, plain and Fast; after a taken branch
// the block takes the whole program.
TEST(SingleBlockPrograms, RunsAreTheInterpretersRuns) {
  for (const Program& p : kSingle) {
    for (const u8 fast : Fasts(p)) {
      for (const Handover how : {Handover::kBranch, Handover::kPendingBranch, Handover::kPendingEnd}) {
        for (u32 seed = 1; seed <= 24; ++seed) {
          const auto interpreted = OneWay(p, seed, how, fast, 0, kBudget);
          u64 translated_pairs = 0;
          const auto translated = OneWay(p, seed, how, fast, 1, kBudget, &translated_pairs);
          if (how == Handover::kBranch) {
            EXPECT_EQ(translated_pairs, p.cost) << "program " << p.number << " seed " << seed;
          }
          const std::vector<std::string> d = Compare(interpreted, translated, fast);
          ASSERT_EQ(d, std::vector<std::string>{}) << "program " << p.number << " fast " << int{fast} << " handover "
                                                   << static_cast<int>(how) << " seed " << seed << "\n" << Lines(d);
        }
      }
    }
  }
}

// A budget stop before every pair of the run (the block does not fit, the interpreter runs up to
// the stop and then the rest) ends as the interpreter's run.
TEST(SingleBlockPrograms, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const Program& p : kSingle) {
    for (const u8 fast : Fasts(p)) {
      for (u64 stop = 0; stop <= p.cost; ++stop) {
        const u32 seed = 100 + static_cast<u32>(stop);
        const auto interpreted = OneWay(p, seed, Handover::kBranch, fast, 0, stop);
        const auto translated = OneWay(p, seed, Handover::kBranch, fast, 1, stop);
        const std::vector<std::string> d = Compare(interpreted, translated, fast);
        ASSERT_EQ(d, std::vector<std::string>{}) << "program " << p.number << " fast " << int{fast} << " stop " << stop
                                                 << "\n" << Lines(d);
      }
    }
  }
}

// The block called at the entry with a limit one pair short of its cost changes nothing; with the
// cost it runs the whole program: cycles and the clock by the cost, the pc past the E bit's delay
// slot, stop and end pending, and one kick (programs 31 and 32: none). The block runner finds the
// row by its entry and words and counts every pair as translated.
TEST(SingleBlockPrograms, CostsExitsAndTheBlocksRun) {
  for (const Program& p : kSingle) {
    for (const u8 fast : Fasts(p)) {
      const std::string at = "program " + std::to_string(p.number) + " fast " + std::to_string(fast);
      Vu& vu = UnitOf(p);
      const VuBlock block = fast ? p.fast : p.plain;
      testing::vu::Clear(vu);
      Lay(vu, p, 5);
      testing::vu::RunResult sink;
      testing::vu::CapturePackets(vu, sink);
      VuRunState rs;
      rs.pc = p.entry;
      rs.cycles = 40;
      const auto before = testing::vu::Capture(vu, 0);
      const u64 clock = vu.cycle;
      block(vu, rs, 40 + p.cost - 1);
      EXPECT_EQ(testing::vu::Differences(before, testing::vu::Capture(vu, 0)), std::vector<std::string>{}) << at;
      EXPECT_EQ(rs.pc, p.entry) << at;
      EXPECT_EQ(rs.cycles, 40u) << at;
      EXPECT_EQ(rs.stop, 0) << at;
      {
        const VuFloatMode mode;
        block(vu, rs, 40 + p.cost);
      }
      EXPECT_EQ(rs.cycles, 40 + p.cost) << at;
      EXPECT_EQ(vu.cycle, clock + p.cost) << at;
      EXPECT_EQ(rs.pc, p.end_pc) << at;
      EXPECT_EQ(rs.stop, 1) << at;
      EXPECT_EQ(rs.end_pending, 1) << at;
      EXPECT_EQ(rs.branch_target, vu_block::kNoBranch) << at;
      EXPECT_EQ(vu.kicks, p.kick_at == ~0u ? 0u : 1u) << at;

      testing::vu::Clear(vu);
      Lay(vu, p, 6);
      vu.fast = fast;
      VuRunState run;
      run.pc = p.entry;
      const u64 aot = vu.aot_pairs;
      {
        const VuFloatMode mode;
        EXPECT_TRUE(vu.RunCompiled(run, kBudget)) << at;
      }
      EXPECT_EQ(run.cycles, p.cost) << at;
      EXPECT_EQ(vu.aot_pairs - aot, p.cost) << at;
      EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[p.row]) << at;
      vu.packet_sink = nullptr;
      vu.fast = 0;
    }
  }
}

// Program 4 hands the kick VI8 as it stands: 0x1234 sends the packet at quadword 0x234. The zero
// slides set VI14 to 0 and send the packet at quadword 0 whatever VI14 held.
TEST(SingleBlockPrograms, WhereTheKicksRead) {
  const struct {
    const Program* program;
    u32 vi, value;  // the register the kick reads and what it holds before the run
    u32 qword;      // where the packet is read
  } kCases[] = {
      {&kSingle[0], 8, 0x1234, 0x234}, {&kSingle[0], 8, 0x0040, 0x040}, {&kSingle[1], 14, 0xBEEF, 0},
      {&kSingle[2], 14, 0x0123, 0},    {&kSingle[3], 14, 0xFFFF, 0},    {&kSingle[4], 14, 0x0001, 0},
      {&kSingle[7], 14, 0x0ABC, 0},
  };
  for (const auto& c : kCases) {
    const Program& p = *c.program;
    for (const u8 fast : Fasts(p)) {
      Vu& vu = UnitOf(p);
      testing::vu::Clear(vu);
      Lay(vu, p, 9);
      vu.regs.vi[c.vi] = c.value;
      for (u32 q = 0; q <= vu.data_mask; ++q) Put(vu, q, Quad{{0x8000u | q, 0, 0, 0}});  // each an empty last tag
      Put(vu, c.qword, Tag(1, true, 0, 1));
      Put(vu, c.qword + 1, Quad{{0xA1, 0xB2, 0xC3, 0xD4}});
      std::vector<u32> words;
      vu.packet_sink = [&](const u32* w, u32 n) { words.insert(words.end(), w, w + n); };
      vu.fast = fast;
      VuRunState rs;
      rs.pc = p.entry;
      {
        const VuFloatMode mode;
        (fast ? p.fast : p.plain)(vu, rs, kBudget);
      }
      const Quad tag = Tag(1, true, 0, 1);
      const std::vector<u32> expected = {tag.w[0], tag.w[1], tag.w[2], tag.w[3], 0xA1, 0xB2, 0xC3, 0xD4};
      EXPECT_EQ(words, expected) << "program " << p.number << " fast " << int{fast} << " vi" << c.vi << " 0x"
                                 << std::hex << c.value;
      EXPECT_EQ(vu.regs.vi[c.vi], p.number == 4 ? c.value : 0u) << "program " << p.number;
      vu.packet_sink = nullptr;
      vu.fast = 0;
    }
  }
}

// The first pair run as a delay slot: after a branch's, one pair, pc = the target, the branch
// cleared and enter_safe left 0 (these rows have no Safe tables); after an E bit's, pc = the start
// + 8 and the run stopped. Either way nothing is kicked, and the stub's VI14 is 0.
TEST(SingleBlockPrograms, TheFirstPairAsADelaySlot) {
  for (const Program& p : kSingle) {
    for (const u8 fast : Fasts(p)) {
      for (const bool end : {false, true}) {
        const std::string at = "program " + std::to_string(p.number) + " fast " + std::to_string(fast) +
                               (end ? " end pending" : " branch pending");
        Vu& vu = UnitOf(p);
        testing::vu::Clear(vu);
        Lay(vu, p, 13);
        vu.regs.vi[14] = 0x5A5A;
        VuRunState rs;
        rs.pc = p.entry;
        rs.cycles = 7;
        if (end) {
          rs.end_pending = 1;
        } else {
          rs.branch_target = 0x0A48;
        }
        const u64 clock = vu.cycle;
        {
          const VuFloatMode mode;
          (fast ? p.fast : p.plain)(vu, rs, 7 + p.cost);
        }
        EXPECT_EQ(rs.pc, end ? p.entry + 8 : 0x0A48u) << at;
        EXPECT_EQ(rs.branch_target, vu_block::kNoBranch) << at;
        EXPECT_EQ(rs.enter_safe, 0) << at;
        EXPECT_EQ(rs.stop, end ? 1 : 0) << at;
        EXPECT_EQ(rs.cycles, 8u) << at;
        EXPECT_EQ(vu.cycle, clock + 1) << at;
        EXPECT_EQ(vu.kicks, 0u) << at;
        if (p.entry == 0x2800) {
          EXPECT_EQ(vu.regs.vi[14], 0u) << at;
        }
      }
    }
  }
}

// After a zero slide's plain block MAC is 0, status bits 0 and 1 are clear, and bits 6 and 7 hold
// every sticky bit that was pending (in the staged status or a ring entry); the ring is empty. The
// Fast block leaves MAC and status, visible and staged, as they were. The empty programs and
// program 36 leave the flags alone in both forms.
TEST(SingleBlockPrograms, WhatTheZeroPairsDoToTheFlags) {
  for (const Program& p : kSingle) {
    if (p.number == 4) continue;
    for (const u8 fast : Fasts(p)) {
      const std::string at = "program " + std::to_string(p.number) + " fast " + std::to_string(fast);
      Vu& vu = UnitOf(p);
      testing::vu::Clear(vu);
      Lay(vu, p, 11);
      vu.mac = 0x00F3, vu.status = 0x0F03;  // Z, S and O set; sticky bits 8-11
      vu.mac_next = 0x0011, vu.status_next = 0x0041;  // staged: Z with its sticky ZS
      vu.ring_count = 0, vu.ring_head = 3;
      if (!fast) {
        // a pending update with SS, due long after the run would have reached it
        vu.flag_ring[3] =
            FlagUpdate{.due = vu.cycle + 2, .mac = 0x0022, .status = 0x0082, .clip = 0, .has_mac = 1, .has_clip = 0};
        vu.ring_count = 1;
      }
      VuRunState rs;
      rs.pc = p.entry;
      {
        const VuFloatMode mode;
        (fast ? p.fast : p.plain)(vu, rs, kBudget);
      }
      if (p.entry == 0 || p.number == 36 || fast) {
        EXPECT_EQ(vu.mac_next, 0x0011u) << at;
        EXPECT_EQ(vu.status_next, 0x0041u) << at;
        if (fast) {
          EXPECT_EQ(vu.mac, 0x00F3u) << at;
          EXPECT_EQ(vu.status, 0x0F03u) << at;
        }
        continue;
      }
      EXPECT_EQ(vu.mac, 0u) << at;
      EXPECT_EQ(vu.status & 0x3u, 0u) << at;
      EXPECT_EQ(vu.status & 0xC0u, 0xC0u) << at;
      EXPECT_EQ(vu.ring_count, 0u) << at;
    }
  }
}

}  // namespace
}  // namespace zo2zori
