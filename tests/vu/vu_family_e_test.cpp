// Family E's program 33 (VU1 0x1000: the set-up, then one position-only strip with the window and
// depth flags and the ADC marks) as rebuilt words and as translated blocks (generated/vu/). The
// rebuilt words run by the interpreter against a model of what the game's program is known to
// compute (tests/vu/family_e_model.h); the blocks against the interpreter on the same words from
// random unit states (registers with infinities, NaN and denormals, flag updates, a Q and lanes in
// flight, a pending branch or end), counts from 3 to 63, a budget stop at every pair with its
// resumption, plain and Fast; the registry row by value, the costs, paths and clocks as tables,
// and proof that the blocks ran.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_33.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_e_kit.h"
#include "tests/vu/family_e_model.h"
#include "zo2zori/vu.h"
#include "zo2zori/vu_block.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::family_e::Batch;
using testing::family_e::LayBatch;
using testing::family_e::RandomBatch;
using testing::vu::Lines;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x100000;
constexpr u32 kRow = 34;
constexpr u32 kPreludeFrom = 0x2000;

Quad At(const Vu& vu, u32 q) {
  Quad r;
  std::memcpy(r.w, vu.data.bytes + 16 * (q & 1023), 16);
  return r;
}
bool Same(const Quad& a, const Quad& b) { return std::memcmp(a.w, b.w, 16) == 0; }
std::string Hex(const Quad& q) {
  char s[64];
  std::snprintf(s, sizeof s, "%08X %08X %08X %08X", q.w[0], q.w[1], q.w[2], q.w[3]);
  return s;
}

std::vector<u32> Words(const Vu& vu, u32 from, u32 qwords) {
  std::vector<u32> w;
  for (u32 i = 0; i < qwords; ++i) {
    const Quad q = At(vu, from + i);
    w.insert(w.end(), q.w, q.w + 4);
  }
  return w;
}

// ---- the rebuilt words against the model ----

struct Kicked {
  std::vector<u32> kicked;  // every word the kicks handed over, in order
};

Kicked Interpret(Vu& vu, const Batch& b) {
  Kicked run;
  vu.packet_sink = [&](const u32* w, u32 count) { run.kicked.insert(run.kicked.end(), w, w + count); };
  LoadCode(vu, vu_generated::kPrograms[kRow].code);
  LayBatch(vu, b);
  vu.translated_on = 0;
  vu.jit_on = 0;
  VuRunState rs;
  rs.pc = 0x1000;
  {
    const VuFloatMode mode;
    vu.Interpret(rs, kBudget);
  }
  vu.translated_on = 1, vu.jit_on = 1;
  vu.packet_sink = nullptr;
  EXPECT_EQ(rs.stop, 1);
  EXPECT_EQ(rs.pc, 0x1608u);
  return run;
}

// Checks a run's data memory and kicks against the model; what: the case.
void Check(const Vu& vu, const Batch& b, const std::string& what, u64 kicks) {
  testing::family_e::Result m;
  {
    const VuFloatMode mode;
    m = testing::family_e::Model(b.fixed, b.tag, b.positions);
  }
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_TRUE(Same(At(vu, 8 + i), m.c[i]))
        << what << " C row " << i << ": " << Hex(At(vu, 8 + i)) << " / " << Hex(m.c[i]);
    EXPECT_TRUE(Same(At(vu, 0x4A + i), m.turned[i])) << what << " light " << i;
    EXPECT_TRUE(Same(At(vu, 0x4E + i), b.fixed[0x45 + i])) << what << " colour " << i;
  }
  EXPECT_TRUE(Same(At(vu, 0x49), b.fixed[0x40])) << what;
  const Quad rgba{{0, 128, 0, 128}};
  EXPECT_TRUE(Same(At(vu, b.top + 0x10A), rgba)) << what;
  EXPECT_TRUE(Same(At(vu, b.top + 0x10B), b.tag)) << what;
  const u32 n = static_cast<u32>(b.positions.size());
  for (u32 k = 0; k < n; ++k) {
    const u32 slot = b.top + 0x10C + 3 * k;
    EXPECT_EQ(At(vu, slot).w[0], 0xF1F0F1F0u + slot) << what << " vertex " << k << ": the first qword is not written";
    EXPECT_TRUE(Same(At(vu, slot + 1), rgba)) << what << " vertex " << k;
    if (k + 1 == n && !m.strip_kicked) continue;
    EXPECT_TRUE(Same(At(vu, slot + 2), m.third[k])) << what << " vertex " << k << ": " << Hex(At(vu, slot + 2)) << " / "
                                                    << Hex(m.third[k]);
  }
  EXPECT_EQ(vu.kicks - kicks, m.strip_kicked ? 2u : 1u) << what;
}

// Marks every first qword of the output slots, which the program leaves alone.
void MarkSlots(Vu& vu, const Batch& b) {
  for (u32 k = 0; k < 64; ++k) {
    const u32 slot = b.top + 0x10C + 3 * k;
    Put(vu, slot & 1023, Quad{{0xF1F0F1F0u + slot, 0, 0, 0}});
  }
}

TEST(FamilyEWords, ProgramThirtyThreeWritesWhatTheModelWrites) {
  Vu& vu = Vu1();
  for (u32 seed = 1; seed <= 40; ++seed) {
    Random r(seed);
    const u32 n = seed == 1 ? 3 : seed == 2 ? 63 : 3 + r.Below(61);
    const u32 hide = seed % 7 == 0 ? r.Below(3) : 0;
    testing::vu::Clear(vu);
    const Batch b = RandomBatch(r, n, 0x60 + r.Below(0x1D0), hide);
    MarkSlots(vu, b);
    const u64 kicks = vu.kicks;
    const Kicked run = Interpret(vu, b);
    Check(vu, b, "seed " + std::to_string(seed), kicks);
    // The strip kick: the tag and its 3N qwords as data memory holds them.
    testing::family_e::Result m;
    {
      const VuFloatMode mode;
      m = testing::family_e::Model(b.fixed, b.tag, b.positions);
    }
    std::vector<u32> expected = Words(vu, b.top + 0x100, 3);
    if (m.strip_kicked) {
      const std::vector<u32> strip = Words(vu, b.top + 0x10B, 1 + 3 * n);
      expected.insert(expected.end(), strip.begin(), strip.end());
    }
    EXPECT_EQ(run.kicked, expected) << seed;
    // The registers later batches rely on.
    EXPECT_EQ(vu.regs.vf[18].u[0], Bits(2048.0f));
    EXPECT_EQ(vu.regs.vf[18].u[1], Bits(2048.0f));
    EXPECT_EQ(vu.regs.vf[18].u[2], 0u);
    EXPECT_EQ(vu.regs.vf[18].u[3], Bits(2047.0f));
    for (u32 l = 0; l < 4; ++l) EXPECT_EQ(vu.regs.vf[24].u[l], 0u);
    EXPECT_EQ(vu.regs.vi[lifted::kVuI], Bits(128.0f));
  }
}

// The program's known edge cases with C the identity (s = position / w): the window edge, depth 0
// and below, the hide values, every vertex flagged, h.w = 2 and 3.
TEST(FamilyEWords, TheKnownEdgeCases) {
  Vu& vu = Vu1();
  const auto identity = [](u32 n, u32 hide) {
    Random r(9);
    Batch b = RandomBatch(r, n, 0x80, hide);
    for (u32 i = 0; i < 4; ++i) {
      b.fixed[i] = b.fixed[4 + i] = Quad{};
      b.fixed[i].w[i] = b.fixed[4 + i].w[i] = Bits(1.0f);
    }
    for (auto& p : b.positions) p = Floats(2048, 2048, 5, 1);
    return b;
  };
  const struct {
    const char* what;
    u32 n, hide;
    void (*change)(Batch&);
    std::vector<u32> w_words;  // per vertex the third qword's w word
  } kCases[] = {
      // clang-format off
      {"all inside", 4, 0, [](Batch&) {}, {16, 16, 16, 16}},
      {"n = 3, vertex 0 flagged", 3, 0, [](Batch& b) { b.positions[0].w[0] = Bits(4096.0f); },
       {0x8010, 0x8010, 0x8010}},
      {"x = 1 and 4095 pass, 0 is flagged", 5, 0,
       [](Batch& b) {
         b.positions[0].w[0] = Bits(1.0f), b.positions[1].w[1] = Bits(4095.0f), b.positions[2].w[0] = Bits(0.0f);
       },
       {16, 16, 0x8010, 0x8010, 0x8010}},
      {"depth 0 passes, below 0 is flagged", 5, 0,
       [](Batch& b) { b.positions[0].w[2] = Bits(0.0f), b.positions[4].w[2] = Bits(-0.5f); },
       {16, 16, 16, 16, 0x8010}},
      {"H = 1: every vertex", 3, 1, [](Batch&) {}, {0x8010, 0x8010, 0x8010}},
      {"H = 0x8000: every vertex", 3, 0x8000, [](Batch&) {}, {0x8010, 0x8010, 0x8010}},
      {"H = 0x8001: none", 3, 0x8001, [](Batch&) {}, {16, 16, 16}},
      {"h.w = 2 and 3", 3, 0, [](Batch& b) {
         b.positions[1] = Floats(4096, 4096, 10, 2), b.positions[2] = Floats(6144, 6144, 15, 3);
       },
       {16, 16, 15}},
      {"every vertex flagged", 3, 0, [](Batch& b) {
         for (auto& p : b.positions) p.w[2] = Bits(-1.0f);
       },
       {0x8010, 0x8010}},
      // clang-format on
  };
  for (const auto& c : kCases) {
    Batch b = identity(c.n, c.hide);
    c.change(b);
    testing::vu::Clear(vu);
    MarkSlots(vu, b);
    const u64 kicks = vu.kicks;
    Interpret(vu, b);
    Check(vu, b, c.what, kicks);
    for (size_t k = 0; k < c.w_words.size(); ++k) {
      EXPECT_EQ(At(vu, b.top + 0x10C + 3 * static_cast<u32>(k) + 2).w[3], c.w_words[k]) << c.what << " vertex " << k;
    }
  }
}

// Every side of the window crossed by one vertex at each place of a batch of 3 and of 4, and all
// of them in a batch of 63 (the most the layout holds), with C the identity: x and y below 1 and
// above 4095, a depth below 0, a clip w of 0 (whose products saturate FTOI4).
TEST(FamilyEWords, EverySideOfTheWindow) {
  Vu& vu = Vu1();
  std::vector<std::string> patterns;
  for (const u32 n : {3u, 4u}) {
    for (const char side : std::string("lrduzw")) {
      for (u32 k = 0; k < n; ++k) {
        std::string pattern(n, 'i');
        pattern[k] = side;
        patterns.push_back(pattern);
      }
    }
  }
  patterns.push_back("iiiliiiriiidiiiuiiiziiiwiiilrduzwiiiiiiiiiiiiiiiiiiiiiiiiiiiil");
  for (const std::string& pattern : patterns) {
    const u32 n = static_cast<u32>(pattern.size());
    Random r(n);
    Batch b = RandomBatch(r, n, 0x80, 0);
    for (u32 i = 0; i < 4; ++i) {
      b.fixed[i] = b.fixed[4 + i] = Quad{};
      b.fixed[i].w[i] = b.fixed[4 + i].w[i] = Bits(1.0f);
    }
    for (u32 k = 0; k < n; ++k) {
      float x = 200.0f + 30.0f * static_cast<float>(k), y = 3000.0f - 30.0f * static_cast<float>(k), z = 5.0f, w = 1.5f;
      switch (pattern[k]) {
        case 'l': x = 0.5f; break;
        case 'r': x = 4095.5f; break;
        case 'd': y = 0.5f; break;
        case 'u': y = 4096.0f; break;
        case 'z': z = -1.0f; break;
        case 'w': w = 0.0f; break;
        default: break;
      }
      const float scale = w == 0.0f ? 1.0f : w;
      b.positions[k] = Floats(x * scale, y * scale, z * scale, w);
    }
    testing::vu::Clear(vu);
    MarkSlots(vu, b);
    const u64 kicks = vu.kicks;
    Interpret(vu, b);
    Check(vu, b, pattern, kicks);
    testing::family_e::Result m;
    {
      const VuFloatMode mode;
      m = testing::family_e::Model(b.fixed, b.tag, b.positions);
    }
    for (u32 k = 0; k < n; ++k) EXPECT_EQ(m.flagged[k], pattern[k] != 'i') << pattern << " vertex " << k;
  }
}

// ---- the registry row ----

TEST(FamilyEBlocks, TheRegistryRow) {
  const VuCompiled& row = vu_generated::kPrograms[kRow];
  EXPECT_EQ(row.vu, 1u);
  EXPECT_EQ(row.entry, 0x1000u);
  ASSERT_NE(row.code, nullptr);
  EXPECT_EQ(row.code[0], 1u);
  EXPECT_EQ(row.code[1], 0x1000u);
  EXPECT_EQ(row.code[2], 386u);
  ASSERT_EQ(row.block_count, 3u);
  const u32 starts[] = {0x1000, 0x13B0, 0x15F8};
  const u8 knows[] = {0, 1, 0};
  const VuBlock blocks[] = {vu_generated::Vu1Program33Block1000, vu_generated::Vu1Program33Block13B0,
                            vu_generated::Vu1Program33Block15F8};
  const VuBlock fast[] = {vu_generated::Vu1Program33Block1000Fast, vu_generated::Vu1Program33Block13B0Fast,
                          vu_generated::Vu1Program33Block15F8Fast};
  const VuBlock safe[] = {vu_generated::Vu1Program33Block1000, vu_generated::Vu1Program33Block13B0Safe,
                          vu_generated::Vu1Program33Block15F8};
  const VuBlock fast_safe[] = {vu_generated::Vu1Program33Block1000Fast, vu_generated::Vu1Program33Block13B0FastSafe,
                               vu_generated::Vu1Program33Block15F8Fast};
  ASSERT_NE(row.knows, nullptr);
  ASSERT_NE(row.fast_blocks, nullptr);
  ASSERT_NE(row.safe_blocks, nullptr);
  ASSERT_NE(row.fast_safe_blocks, nullptr);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(row.starts[i], starts[i]) << i;
    EXPECT_EQ(row.knows[i], knows[i]) << i;
    EXPECT_EQ(row.blocks[i], blocks[i]) << i;
    EXPECT_EQ(row.fast_blocks[i], fast[i]) << i;
    EXPECT_EQ(row.safe_blocks[i], safe[i]) << i;
    EXPECT_EQ(row.fast_safe_blocks[i], fast_safe[i]) << i;
  }
  // The E bit on 0x15F8 alone.
  const u32* words = row.code + 3;
  for (u32 pc = 0x1000; pc <= 0x1600; pc += 8) {
    EXPECT_EQ((words[(pc - 0x1000) / 4 + 1] & up::kE) != 0, pc == 0x15F8) << std::hex << pc;
  }
}

// ---- blocks against the interpreter ----

// A unit as earlier runs may leave it: random registers with special lanes, flags, the clock
// ahead, the program's words, random data memory and a batch of n vertices.
void LayUnit(Vu& vu, u32 seed, u32 n) {
  Random r(seed);
  LoadCode(vu, vu_generated::kPrograms[kRow].code);
  for (u32 v = 1; v < 32; ++v) SetQuad(vu.regs.vf[v], r.Lanes(-300, 300, 20));
  SetQuad(vu.regs.acc, r.Lanes(-300, 300, 20));
  for (u32 i = 1; i < 16; ++i) vu.regs.vi[i] = r.Word() & 0xFFFF;
  vu.regs.vi[lifted::kVuI] = r.Lane(-10, 10, 20);
  vu.regs.vi[lifted::kVuQ] = r.Lane(-10, 10, 20);
  vu.mac = r.Word() & 0xFFFF, vu.status = r.Word() & 0xFFF, vu.clip = r.Word() & 0xFFFFFF;
  vu.mac_next = r.Word() & 0xFFFF, vu.status_next = r.Word() & 0xFFF, vu.clip_next = r.Word() & 0xFFFFFF;
  vu.cycle = 1000 + r.Below(1000);
  for (u32 q = 0; q <= vu.data_mask; ++q) Put(vu, q, Quad{{r.Word(), r.Word(), r.Word(), r.Word()}});
  const u32 top = r.Chance(20) ? 0x240 + r.Below(0x1B0) : 0x60 + r.Below(0x1D0);
  Batch b = RandomBatch(r, n, top, r.Chance(20) ? r.Word() & 0xFFFF : 0);
  if (r.Chance(15)) {
    for (auto& p : b.positions) p.w[2] = Bits(-1.0f);  // every vertex flagged
  }
  LayBatch(vu, b);
  for (u32 k = 0; k < 6; ++k) {
    const u32 q = b.top + 1 + 4 * r.Below(n);
    Quad v = At(vu, q);
    v.w[r.Below(4)] = r.Lane(-1, 1, 100);
    Put(vu, q & 1023, v);
  }
}

testing::vu::RunResult OneWay(u32 seed, u32 n, Handover how, u8 fast, u8 translated, u64 stop,
                              u64* translated_pairs = nullptr) {
  Vu& vu = Vu1();
  testing::vu::RunResult r;
  testing::vu::Clear(vu);
  testing::vu::CapturePackets(vu, r);
  LayUnit(vu, seed, n);
  Random pr(seed * 7 + 1);
  const Prelude prelude = WritePrelude(vu, pr, 0x1000, how, 0x1000, {}, kPreludeFrom);
  vu.fast = fast;
  vu.jit_on = 0;
  VuRunState rs;
  {
    const VuFloatMode mode;
    vu.translated_on = 0;
    rs.pc = kPreludeFrom;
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

// Whole runs from each hand-over against the interpreter's, plain and Fast (no instruction reads
// the MAC or status flags, so the Fast forms leave them out), counts 3 to 63; after a taken branch
// the blocks take the whole run.
TEST(FamilyEBlocks, RunsAreTheInterpretersRuns) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (const Handover how : {Handover::kBranch, Handover::kPendingBranch, Handover::kPendingEnd}) {
      for (u32 seed = 1; seed <= 20; ++seed) {
        const u32 n = seed == 1 ? 3 : seed == 2 ? 63 : 3 + (seed * 37) % 61;
        const auto interpreted = OneWay(seed, n, how, fast, 0, kBudget);
        u64 translated_pairs = 0;
        const auto translated = OneWay(seed, n, how, fast, 1, kBudget, &translated_pairs);
        if (how == Handover::kBranch) {
          EXPECT_EQ(translated_pairs, translated.rs.cycles - PreludePairs(seed * 7 + 1)) << "seed " << seed;
        }
        const std::vector<std::string> d = Compare(interpreted, translated, fast);
        ASSERT_EQ(d, std::vector<std::string>{}) << "fast " << int{fast} << " handover " << static_cast<int>(how)
                                                 << " seed " << seed << "\n" << Lines(d);
      }
    }
  }
}

// A budget stop before every pair of a four-vertex run (118 + 2·19 + 54 + 2 pairs) and its
// resumption through the tables ends as the interpreter's run.
TEST(FamilyEBlocks, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (u64 stop = 0; stop <= 215; ++stop) {
      const u32 seed = 500 + static_cast<u32>(stop);
      const auto interpreted = OneWay(seed, 4, Handover::kBranch, fast, 0, stop);
      const auto translated = OneWay(seed, 4, Handover::kBranch, fast, 1, stop);
      const std::vector<std::string> d = Compare(interpreted, translated, fast);
      ASSERT_EQ(d, std::vector<std::string>{}) << "fast " << int{fast} << " stop " << stop << "\n" << Lines(d);
    }
  }
}

// ---- costs, paths and clocks ----

// Each block called by itself on a laid-out batch at a clean clock: one pair short of its cost it
// changes nothing; with its cost it runs its path (its successor not fitting) with the pairs and
// clock advance the block table gives.
TEST(FamilyEBlocks, CostsPathsAndClocks) {
  Vu& vu = Vu1();
  const struct {
    const char* what;
    VuBlock block;
    u32 start;
    u64 cost;
    u32 vi11;     // the loop counter at 0x13B0
    bool flagged;  // every vertex flagged
    u64 pairs, clock;
    u32 pc;
    u64 kicks;
  } kCases[] = {
      {"1000", vu_generated::Vu1Program33Block1000, 0x1000, 118, 0, false, 118, 118, 0x13B0, 0},
      {"1000Fast", vu_generated::Vu1Program33Block1000Fast, 0x1000, 118, 0, false, 118, 118, 0x13B0, 0},
      {"13B0 loop", vu_generated::Vu1Program33Block13B0, 0x13B0, 73, 2, false, 19, 19, 0x13B0, 0},
      // the end block's two pairs fit behind the 66 of the all-flagged path
      {"13B0 all flagged", vu_generated::Vu1Program33Block13B0, 0x13B0, 73, 1, true, 66 + 2, 66 + 2, 0x1608, 1},
      {"13B0 strip", vu_generated::Vu1Program33Block13B0, 0x13B0, 73, 1, false, 73, 75, 0x15F8, 2},
      {"13B0Safe strip", vu_generated::Vu1Program33Block13B0Safe, 0x13B0, 73, 1, false, 73, 75, 0x15F8, 2},
      {"13B0FastSafe strip", vu_generated::Vu1Program33Block13B0FastSafe, 0x13B0, 73, 1, false, 73, 75, 0x15F8, 2},
      {"15F8", vu_generated::Vu1Program33Block15F8, 0x15F8, 2, 0, false, 2, 2, 0x1608, 0},
  };
  for (const auto& c : kCases) {
    testing::vu::Clear(vu);
    Random r(3);
    Batch b = RandomBatch(r, 3, 0x80, 0);
    LoadCode(vu, vu_generated::kPrograms[kRow].code);
    LayBatch(vu, b);
    vu.packet_sink = [](const u32*, u32) {};
    vu.cycle = 500;
    vu.regs.vi[4] = 0x180, vu.regs.vi[5] = 0x80, vu.regs.vi[12] = 0x189, vu.regs.vi[11] = c.vi11;
    vu.regs.vi[13] = 3, vu.regs.vi[6] = c.flagged ? 2 : 0;  // the count before the last vertex's flag
    if (c.flagged) vu.clip = 0x20, vu.regs.vf[30].f[2] = -1.0f;  // the last vertices below depth 0
    vu.regs.vf[31].f[3] = 1.0f;
    VuRunState rs;
    rs.pc = c.start;
    rs.cycles = 40;
    const auto before = testing::vu::Capture(vu, 0);
    c.block(vu, rs, 40 + c.cost - 1);
    EXPECT_EQ(testing::vu::Differences(before, testing::vu::Capture(vu, 0)), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(rs.pc, c.start) << c.what;
    {
      const VuFloatMode mode;
      c.block(vu, rs, 40 + c.cost);
    }
    EXPECT_EQ(rs.cycles, 40 + c.pairs) << c.what;
    EXPECT_EQ(vu.cycle, 500 + c.clock) << c.what;
    EXPECT_EQ(rs.pc, c.pc) << c.what;
    EXPECT_EQ(vu.kicks, c.kicks) << c.what;
    EXPECT_EQ(rs.stop, c.pc == 0x1608 ? 1 : 0) << c.what;
    vu.packet_sink = nullptr;
  }
}

// A Q pending at entry past the DIV's issue moves the DIV of 0x1000 (pair 105) and of 0x13B0 (pair
// 2) and every later clock by the wait; the exit of 0x1000 leaves vf30.xyz and vf12 in flight at
// c105 + 15 and c105 + 16.
TEST(FamilyEBlocks, AWaitForQAndTheReadyCyclesLeft) {
  Vu& vu = Vu1();
  for (const u64 q_due : {0ull, 604ull, 620ull}) {
    testing::vu::Clear(vu);
    Random r(4);
    LoadCode(vu, vu_generated::kPrograms[kRow].code);
    LayBatch(vu, RandomBatch(r, 3, 0x80, 0));
    vu.cycle = 500;
    if (q_due != 0) vu.q_pending = 1, vu.q_due = q_due, vu.q_next = Bits(2.0f), vu.next_landing = q_due;
    VuRunState rs;
    rs.pc = 0x1000;
    {
      const VuFloatMode mode;
      vu_generated::Vu1Program33Block1000(vu, rs, 118);
    }
    const u64 c105 = std::max<u64>(604, q_due);
    EXPECT_EQ(vu.cycle, c105 + 14) << q_due;
    EXPECT_EQ(vu.q_due, c105 + 7) << q_due;
    for (u32 l = 0; l < 3; ++l) EXPECT_EQ(vu.ready[30][l], c105 + 15) << q_due;
    for (u32 l = 0; l < 4; ++l) EXPECT_EQ(vu.ready[12][l], c105 + 16) << q_due;
  }
}

// The runner finds the program by its entry (beside programs 28 and 34, by its words) and runs it
// in blocks, plain and Fast, every pair translated; entered at 0x13B0 it starts with the Safe form.
TEST(FamilyEBlocks, TheBlocksRan) {
  Vu& vu = Vu1();
  for (const u8 fast : {u8{0}, u8{1}}) {
    testing::vu::Clear(vu);
    LayUnit(vu, 77, 10);
    vu.fast = fast;
    VuRunState rs;
    rs.pc = 0x1000;
    const u64 aot = vu.aot_pairs;
    {
      const VuFloatMode mode;
      EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
    }
    EXPECT_EQ(rs.stop, 1);
    EXPECT_EQ(rs.pc, 0x1608u);
    // 92 + 26 + 19·(N - 2) + 54 + 2 with the strip kicked, 7 fewer without
    EXPECT_EQ(rs.cycles, 92u + 26 + 19 * 8 + 54 + 2 - (vu.kicks == 2 ? 0 : 7));
    EXPECT_EQ(vu.aot_pairs - aot, rs.cycles);
    EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[kRow]);
    vu.regs.vi[11] = 2;
    VuRunState in;
    in.pc = 0x13B0;
    const u64 before = vu.aot_pairs;
    {
      const VuFloatMode mode;
      EXPECT_TRUE(vu.RunCompiled(in, kBudget));
    }
    EXPECT_EQ(in.stop, 1);
    EXPECT_EQ(vu.aot_pairs - before, in.cycles);
    vu.fast = 0;
  }
}

}  // namespace
}  // namespace zo2zori
