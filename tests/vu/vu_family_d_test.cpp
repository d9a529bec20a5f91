// Family D (VU1 programs 0 and 1: the set-up with its choice of window, then a batch of lit,
// textured vertices with the window test and the ADC marks) as rebuilt words and as translated
// blocks (generated/vu/). The rebuilt words run by the interpreter against a model of what the
// game's program is known to compute (tests/vu/family_d_model.h); the blocks against the
// interpreter on the same words from random unit states (registers with infinities, NaN and
// denormals, flag updates, a Q and lanes in flight, a pending branch or end), counts from 1 to
// 81, a budget stop at every pair with its resumption, plain and Fast; the registry rows by value,
// the costs, paths and successors as tables, and proof that the blocks ran.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_0.h"
#include "generated/vu/vu_blocks_1.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_d_kit.h"
#include "tests/vu/family_d_model.h"
#include "zo2zori/vu.h"
#include "zo2zori/vu_block.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::family_d::Batch;
using testing::family_d::LayBatch;
using testing::family_d::RandomBatch;
using testing::family_d::Packet;
using testing::vu::Lines;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x100000;
constexpr u32 kPreludeFrom = 0x1000;

u32 Words(u32 q) { return q * 4; }

Quad At(const Vu& vu, u32 q) {
  Quad r;
  std::memcpy(r.w, vu.data.bytes + 16 * (q & 1023), 16);
  return r;
}

std::vector<Quad> OutputOf(const Vu& vu, const Batch& b) {
  std::vector<Quad> out;
  const u32 n = b.header[5].w[0] & 0x7FFF;
  for (u32 i = 0; i < 6 + 3 * n; ++i) out.push_back(At(vu, b.top + 250 + i));
  return out;
}

std::string Show(const std::vector<Quad>& a, const std::vector<Quad>& b) {
  std::string s;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (std::memcmp(a[i].w, b[i].w, 16) == 0) continue;
    char line[160];
    std::snprintf(line, sizeof line, "qword %zu: %08X %08X %08X %08X / %08X %08X %08X %08X\n", i, a[i].w[0], a[i].w[1],
                  a[i].w[2], a[i].w[3], b[i].w[0], b[i].w[1], b[i].w[2], b[i].w[3]);
    s += line;
    if (s.size() > 1200) break;
  }
  return s;
}

bool Same(const std::vector<Quad>& a, const std::vector<Quad>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(a[i].w, b[i].w, 16) != 0) return false;
  }
  return true;
}

// The interpreter alone from pc, on the unit as it stands.
u64 Interpret(Vu& vu, u32 pc) {
  vu.translated_on = 0;
  vu.jit_on = 0;
  VuRunState rs;
  rs.pc = pc;
  {
    const VuFloatMode mode;
    vu.Interpret(rs, kBudget);
  }
  vu.translated_on = 1;
  vu.jit_on = 1;
  EXPECT_EQ(rs.stop, 1);
  EXPECT_EQ(rs.pc, 0x0458u);
  return rs.cycles;
}

// ---- the rebuilt words against the model ----

// Program 0 (set-up and a batch) and then program 1 (the next batch on the same constants, even
// after data memory's constants changed) write the packet the model gives and kick it once each.
TEST(FamilyDWords, ProgramsZeroAndOneWriteWhatTheModelWrites) {
  Vu& vu = Vu1();
  for (u32 seed = 1; seed <= 40; ++seed) {
    Random r(seed);
    const u32 n = seed <= 2 ? (seed == 1 ? 1u : 81u) : 1 + r.Below(81);
    const u32 top = seed % 5 == 0 ? 700u : 16 + r.Below(200);
    testing::vu::Clear(vu);
    LoadCode(vu, vu_generated::kPrograms[0].code);
    LoadCode(vu, vu_generated::kPrograms[1].code);
    std::vector<u32> kicked;
    vu.packet_sink = [&](const u32* w, u32 count) { kicked.insert(kicked.end(), w, w + count); };
    Batch b = RandomBatch(r, n, top);
    LayBatch(vu, b, true);
    Interpret(vu, 0x0000);
    std::vector<Quad> expected;
    {
      const VuFloatMode mode;
      expected = Packet(b.constants, b);
    }
    const std::vector<Quad> got = OutputOf(vu, b);
    ASSERT_TRUE(Same(got, expected)) << "seed " << seed << " n " << n << "\n" << Show(got, expected);
    EXPECT_EQ(vu.kicks, 1u) << "seed " << seed;
    EXPECT_EQ(kicked.size(), Words(6 + 3 * n)) << "seed " << seed;
    EXPECT_EQ(vu.regs.vi[4], 0u) << "seed " << seed;

    // The next batch by program 1: the constants of the first, whatever data memory holds now.
    Batch next = RandomBatch(r, 1 + r.Below(81), 16 + r.Below(200));
    LayBatch(vu, next, true);
    kicked.clear();
    Interpret(vu, 0x0458);
    {
      const VuFloatMode mode;
      expected = Packet(b.constants, next);
    }
    const std::vector<Quad> again = OutputOf(vu, next);
    ASSERT_TRUE(Same(again, expected)) << "seed " << seed << " program 1\n" << Show(again, expected);
    EXPECT_EQ(vu.kicks, 2u) << "seed " << seed;
    vu.packet_sink = nullptr;
  }
}

// The program's known edge cases on a fixed batch: the window from qwords 12-13 or 14-15, a bound
// met exactly (outside), the first vertex outside marking vertices 0-2, the colour clamp at 255
// with negative lanes left, bit 15 of 16·w at w = 2048, the EOP bit not counted.
TEST(FamilyDWords, TheKnownEdgeCases) {
  Vu& vu = Vu1();
  const auto base = [] {
    Batch b;
    b.top = 40;
    b.constants[0] = Floats(1, 0, 0, 0);
    b.constants[1] = Floats(0, 1, 0, 0);
    b.constants[2] = Floats(0, 0, 1, 0);
    b.constants[3] = Floats(0, 0, 0, 1);
    b.constants[4] = Floats(1, 0, 0, 0);
    b.constants[5] = Floats(0, 1, 0, 0);
    b.constants[6] = Floats(0, 0, 1, 0);
    b.constants[7] = Floats(100, 100, 100, 64);
    b.constants[8] = Floats(1, 0, 0, 0);
    b.constants[9] = Floats(0, 1, 0, 0);
    b.constants[10] = Floats(0, 0, 1, 0);
    b.constants[11] = Floats(0, 0, 0, 0);
    b.constants[12] = Floats(100, 100, 0, 0.5f);
    b.constants[13] = Floats(3000, 3000, 0, 5000);
    b.constants[14] = Floats(-10, -10, 0, -1);
    b.constants[15] = Floats(10, 10, 0, 10);
    b.header[0] = Tag(4, false, 0, 1);
    b.header[5] = Tag(4, true, 0, 3);
    for (int k = 0; k < 4; ++k) {
      b.vertices.push_back({Floats(200.0f + 10.0f * static_cast<float>(k), 300, 7, 1), Floats(0.5f, 0.25f, 1, 0),
                            Floats(0.5f, 0.75f, 1, 2)});
    }
    return b;
  };
  // Each case: a change to the base batch; per vertex the expected fourth XYZ word (0xFF7FFFFF
  // for ADC) and the expected RGBA.
  const struct {
    const char* what;
    void (*change)(Batch&);
    u32 w_word[4];
    u32 red[4];
  } kCases[] = {
      {"all inside the first window", [](Batch&) {}, {16, 16, 16, 16}, {50, 50, 50, 50}},
      {"the first vertex outside", [](Batch& b) { b.vertices[0].position.w[0] = Bits(50.0f); },
       {0xFF7FFFFF, 0xFF7FFFFF, 0xFF7FFFFF, 16}, {50, 50, 50, 50}},
      {"a bound met exactly is outside", [](Batch& b) { b.vertices[3].position.w[1] = Bits(100.0f); },
       {16, 16, 16, 0xFF7FFFFF}, {50, 50, 50, 50}},
      {"zero qwords 12-13: the fallback window", [](Batch& b) {
         b.constants[12] = b.constants[13] = Quad{};
         b.constants[14] = Floats(-1000, -1000, 0, 0.5f), b.constants[15] = Floats(205, 5000, 0, 2);
       },
       {16, 0xFF7FFFFF, 0xFF7FFFFF, 0xFF7FFFFF}, {50, 50, 50, 50}},
      {"one w bound above 1 keeps qwords 12-13", [](Batch& b) {
         b.constants[12] = Quad{}, b.constants[13] = Floats(0, 0, 0, 1.5f);
         b.constants[14] = Floats(-1000, -1000, 0, -1), b.constants[15] = Floats(5000, 5000, 0, 10);
       },
       {0xFF7FFFFF, 0xFF7FFFFF, 0xFF7FFFFF, 0xFF7FFFFF}, {50, 50, 50, 50}},
      {"colour clamped at 255, negative lanes kept", [](Batch& b) {
         b.vertices[1].normal = Floats(9, -1, 0, 0);
         b.constants[11] = Floats(0, -0.5f, 0, 0);
       },
       {16, 16, 16, 16}, {50, 255, 50, 50}},
      {"w = 2048: bit 15 of 16·w", [](Batch& b) {
         for (auto& v : b.vertices) v.position = Floats(2048.0f * 1000.0f, 2048.0f * 300.0f, 7, 2048);
       },
       {32768, 32768, 32768, 32768}, {50, 50, 50, 50}},
  };
  for (const auto& c : kCases) {
    Batch b = base();
    c.change(b);
    testing::vu::Clear(vu);
    LoadCode(vu, vu_generated::kPrograms[0].code);
    LayBatch(vu, b, true);
    Interpret(vu, 0x0000);
    const std::vector<Quad> got = OutputOf(vu, b);
    std::vector<Quad> model;
    {
      const VuFloatMode mode;
      model = Packet(b.constants, b);
    }
    EXPECT_TRUE(Same(got, model)) << c.what << "\n" << Show(got, model);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(got[6 + 3 * k + 2].w[3], c.w_word[k]) << c.what << " vertex " << k;
      EXPECT_EQ(got[6 + 3 * k + 1].w[0], c.red[k]) << c.what << " vertex " << k;
    }
  }
  // The EOP bit of the tag does not count, and n = 1 writes one vertex.
  Batch b = base();
  b.header[5] = Tag(1, true, 0, 3);
  testing::vu::Clear(vu);
  LoadCode(vu, vu_generated::kPrograms[0].code);
  LayBatch(vu, b, true);
  Put(vu, b.top + 250 + 9, Quad{{0xABCD, 0, 0, 0}});
  Interpret(vu, 0x0000);
  EXPECT_EQ(At(vu, b.top + 250 + 9).w[0], 0xABCDu);  // the second vertex's slot is left alone
  EXPECT_EQ(At(vu, b.top + 250 + 8).w[3], 16u);
}

// Every side of the window crossed by one vertex at each place of a batch of 1 and of 3, and all of
// them in a batch of 81 (the most the layout holds): x and y below the lower and above the upper
// bound, w below the lower (near) and above the upper (far) bound, a clip w of 0. Every clamp acts:
// every third vertex's lit colour lies far above 255 (the others below), alpha (the scale's w) is
// above 255, and one light lane of every other vertex is negative (made 0). Program 0 runs the
// batch, then program 1 the same batch again on the registers program 0 left.
TEST(FamilyDWords, EverySideOfTheWindowAndEveryClamp) {
  Vu& vu = Vu1();
  const auto batch = [](const std::string& pattern) {
    Batch b;
    b.top = 40;
    b.constants[0] = Floats(1, 0, 0, 0);
    b.constants[1] = Floats(0, 1, 0, 0);
    b.constants[2] = Floats(0, 0, 1, 0);
    b.constants[3] = Floats(0, 0, 0, 1);
    b.constants[4] = Floats(1, 0, 0, 0);
    b.constants[5] = Floats(0, 1, 0, 0);
    b.constants[6] = Floats(0, 0, 1, 0);
    b.constants[7] = Floats(100, 90, 80, 300);
    b.constants[8] = Floats(1, 0.25f, 0, 0);
    b.constants[9] = Floats(0, 1, 0.5f, 0);
    b.constants[10] = Floats(0.125f, 0, 1, 0);
    b.constants[11] = Floats(0.5f, -0.25f, 0.75f, 0);
    b.constants[12] = Floats(100, 100, 0, 0.5f);
    b.constants[13] = Floats(3000, 3000, 0, 5000);
    b.constants[14] = Floats(-10, -10, 0, -1);
    b.constants[15] = Floats(10, 10, 0, 10);
    b.header[0] = Tag(4, false, 0, 1);
    const u32 n = static_cast<u32>(pattern.size());
    b.header[5] = Tag(n, true, 0, 3);
    for (u32 k = 0; k < n; ++k) {
      float x = 200.0f + 30.0f * static_cast<float>(k), y = 2900.0f - 30.0f * static_cast<float>(k), w = 1.5f;
      switch (pattern[k]) {
        case 'l': x = 99.0f; break;
        case 'r': x = 3001.0f; break;
        case 'd': y = 50.0f; break;
        case 'u': y = 3500.0f; break;
        case 'n': w = 0.25f; break;
        case 'f': w = 6000.0f; break;
        case 'w': w = 0.0f; break;
        default: break;
      }
      const float scale = w == 0.0f ? 1.0f : w;
      const Quad normal = k % 3 == 1 ? Floats(9, 6, 8, 0) : k % 2 == 0 ? Floats(-0.5f, 0.5f, 0.25f, 0)
                                                                       : Floats(0.5f, 0.25f, 0.5f, 0);
      b.vertices.push_back({Floats(x * scale, y * scale, 7 * scale, w), normal, Floats(0.5f, 0.75f, 1, 2)});
    }
    return b;
  };
  std::vector<std::string> patterns;
  for (const u32 n : {1u, 3u}) {
    for (const char side : std::string("lrdunfw")) {
      for (u32 k = 0; k < n; ++k) {
        std::string pattern(n, 'i');
        pattern[k] = side;
        patterns.push_back(pattern);
      }
    }
  }
  patterns.push_back("iiiliiiriiidiiiuiiiniiifiiiwiiilrdunfwiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil");
  for (const std::string& pattern : patterns) {
    const Batch b = batch(pattern);
    const u32 n = static_cast<u32>(pattern.size());
    std::vector<Quad> model;
    {
      const VuFloatMode mode;
      model = Packet(b.constants, b);
    }
    for (const u32 entry : {0x0000u, 0x0458u}) {
      if (entry == 0x0000) {
        testing::vu::Clear(vu);
        LoadCode(vu, vu_generated::kPrograms[0].code);
        LoadCode(vu, vu_generated::kPrograms[1].code);
      }
      LayBatch(vu, b, true);
      Interpret(vu, entry);
      const std::vector<Quad> got = OutputOf(vu, b);
      EXPECT_TRUE(Same(got, model)) << pattern << " from 0x" << std::hex << entry << "\n" << Show(got, model);
    }
    // The case means what it says: a vertex of a side letter is outside, and marks itself and the
    // two after it; the clamps acted.
    for (u32 k = 0; k < n; ++k) {
      bool marked = false;
      for (u32 j = k >= 2 ? k - 2 : 0; j <= k; ++j) marked = marked || pattern[j] != 'i';
      EXPECT_EQ(model[6 + 3 * k + 2].w[3] == 0xFF7FFFFFu, marked) << pattern << " vertex " << k;
      EXPECT_EQ(model[6 + 3 * k + 1].w[3], 255u) << pattern << " vertex " << k;
      if (k % 3 == 1) {
        EXPECT_EQ(model[6 + 3 * k + 1].w[0], 255u) << pattern << " vertex " << k;
      } else {
        EXPECT_LT(model[6 + 3 * k + 1].w[0], 255u) << pattern << " vertex " << k;
      }
    }
  }
}

// ---- the registry rows ----

struct Row {
  int number;
  u32 row, entry, address, words;
  std::vector<u32> starts;
  std::vector<u8> knows;
  std::vector<VuBlock> blocks, fast, safe, fast_safe;
};

const Row kRows[] = {
    {0, 0, 0x0000, 0x0000, 278, {0x0000, 0x0110, 0x0250, 0x03C0, 0x0408}, {0, 0, 1, 1, 0},
     {vu_generated::Vu1Program0Block0000, vu_generated::Vu1Program0Block0110, vu_generated::Vu1Program0Block0250,
      vu_generated::Vu1Program0Block03C0, vu_generated::Vu1Program0Block0408},
     {vu_generated::Vu1Program0Block0000Fast, vu_generated::Vu1Program0Block0110Fast,
      vu_generated::Vu1Program0Block0250Fast, vu_generated::Vu1Program0Block03C0Fast,
      vu_generated::Vu1Program0Block0408Fast},
     {vu_generated::Vu1Program0Block0000, vu_generated::Vu1Program0Block0110, vu_generated::Vu1Program0Block0250Safe,
      vu_generated::Vu1Program0Block03C0Safe, vu_generated::Vu1Program0Block0408},
     {vu_generated::Vu1Program0Block0000Fast, vu_generated::Vu1Program0Block0110Fast,
      vu_generated::Vu1Program0Block0250FastSafe, vu_generated::Vu1Program0Block03C0FastSafe,
      vu_generated::Vu1Program0Block0408Fast}},
    {1, 1, 0x0458, 0x0168, 192, {0x0168, 0x0250, 0x03C0, 0x0408, 0x0458}, {0, 1, 1, 0, 0},
     {vu_generated::Vu1Program1Block0168, vu_generated::Vu1Program1Block0250, vu_generated::Vu1Program1Block03C0,
      vu_generated::Vu1Program1Block0408, vu_generated::Vu1Program1Block0458},
     {vu_generated::Vu1Program1Block0168Fast, vu_generated::Vu1Program1Block0250Fast,
      vu_generated::Vu1Program1Block03C0Fast, vu_generated::Vu1Program1Block0408Fast,
      vu_generated::Vu1Program1Block0458Fast},
     {vu_generated::Vu1Program1Block0168, vu_generated::Vu1Program1Block0250Safe,
      vu_generated::Vu1Program1Block03C0Safe, vu_generated::Vu1Program1Block0408, vu_generated::Vu1Program1Block0458},
     {vu_generated::Vu1Program1Block0168Fast, vu_generated::Vu1Program1Block0250FastSafe,
      vu_generated::Vu1Program1Block03C0FastSafe, vu_generated::Vu1Program1Block0408Fast,
      vu_generated::Vu1Program1Block0458Fast}},
};

TEST(FamilyDBlocks, TheRegistryRows) {
  for (const Row& w : kRows) {
    const VuCompiled& row = vu_generated::kPrograms[w.row];
    const std::string at = "program " + std::to_string(w.number);
    EXPECT_EQ(row.vu, 1u) << at;
    EXPECT_EQ(row.entry, w.entry) << at;
    ASSERT_NE(row.code, nullptr) << at;
    EXPECT_EQ(row.code[0], 1u) << at;
    EXPECT_EQ(row.code[1], w.address) << at;
    EXPECT_EQ(row.code[2], w.words) << at;
    ASSERT_EQ(row.block_count, w.starts.size()) << at;
    ASSERT_NE(row.knows, nullptr) << at;
    ASSERT_NE(row.fast_blocks, nullptr) << at;
    ASSERT_NE(row.safe_blocks, nullptr) << at;
    ASSERT_NE(row.fast_safe_blocks, nullptr) << at;
    for (size_t i = 0; i < w.starts.size(); ++i) {
      EXPECT_EQ(row.starts[i], w.starts[i]) << at << " block " << i;
      EXPECT_EQ(row.knows[i], w.knows[i]) << at << " block " << i;
      EXPECT_EQ(row.blocks[i], w.blocks[i]) << at << " block " << i;
      EXPECT_EQ(row.fast_blocks[i], w.fast[i]) << at << " block " << i;
      EXPECT_EQ(row.safe_blocks[i], w.safe[i]) << at << " block " << i;
      EXPECT_EQ(row.fast_safe_blocks[i], w.fast_safe[i]) << at << " block " << i;
    }
  }
}

// The two signatures agree on 0x0168-0x0457; program 1's last pair is B 0x0168 with a NOP delay
// slot; the E bit stands on 0x0448 alone.
TEST(FamilyDBlocks, TheSignatures) {
  const u32* zero = vu_generated::kPrograms[0].code + 3;
  const u32* one = vu_generated::kPrograms[1].code + 3;
  EXPECT_EQ(std::vector<u32>(zero + 0x168 / 4, zero + 0x458 / 4), std::vector<u32>(one, one + (0x458 - 0x168) / 4));
  const u32* last = one + (0x458 - 0x168) / 4;
  EXPECT_EQ(last[0], lo::B(lo::Offset(0x0458, 0x0168)));
  EXPECT_EQ(last[1], up::Nop());
  EXPECT_EQ(last[2], lo::Nop());
  EXPECT_EQ(last[3], up::Nop());
  for (u32 pc = 0; pc < 0x458; pc += 8) {
    EXPECT_EQ((zero[pc / 4 + 1] & up::kE) != 0, pc == 0x0448) << std::hex << pc;
  }
}

// ---- blocks against the interpreter ----

struct Program {
  int number;
  u32 row, entry;
};
const Program kPrograms[] = {{0, 0, 0x0000}, {1, 1, 0x0458}};

// A unit as earlier runs may leave it: random registers with special lanes, flags, the clock
// ahead, the program's words, a batch of n vertices at TOP with its constants.
Batch LayUnit(Vu& vu, const Program& p, u32 seed, u32 n) {
  Random r(seed);
  LoadCode(vu, vu_generated::kPrograms[p.row].code);
  for (u32 v = 1; v < 32; ++v) SetQuad(vu.regs.vf[v], r.Lanes(-300, 300, 20));
  SetQuad(vu.regs.acc, r.Lanes(-300, 300, 20));
  for (u32 i = 1; i < 16; ++i) vu.regs.vi[i] = r.Word() & 0xFFFF;
  if (p.number == 1) {
    // The masks a program-0 run leaves (the count's mask keeps the batch at its size); the other
    // registers it leaves are taken as found.
    vu.regs.vi[6] = 0xD0, vu.regs.vi[7] = 7, vu.regs.vi[8] = 0x7FFF;
  }
  vu.regs.vi[lifted::kVuI] = r.Lane(-10, 10, 20);
  vu.regs.vi[lifted::kVuQ] = r.Lane(-10, 10, 20);
  vu.mac = r.Word() & 0xFFFF, vu.status = r.Word() & 0xFFF, vu.clip = r.Word() & 0xFFFFFF;
  vu.mac_next = r.Word() & 0xFFFF, vu.status_next = r.Word() & 0xFFF, vu.clip_next = r.Word() & 0xFFFFFF;
  vu.cycle = 1000 + r.Below(1000);
  for (u32 q = 0; q <= vu.data_mask; ++q) Put(vu, q, Quad{{r.Word(), r.Word(), r.Word(), r.Word()}});
  Batch b = RandomBatch(r, n, r.Chance(20) ? 600 + r.Below(300) : 16 + r.Below(250));
  LayBatch(vu, b, true);
  // Some lanes of the batch special: the arithmetic clamps them alike on both sides.
  for (u32 k = 0; k < 6; ++k) {
    const u32 q = b.top + 6 + r.Below(3 * n);
    Quad v = At(vu, q);
    v.w[r.Below(4)] = r.Lane(-1, 1, 100);
    Put(vu, q & 1023, v);
  }
  return b;
}

// One side: LayUnit, a prelude the interpreter runs up to the hand-over, then with translated code
// on or off the block runner and the interpreter as the unit's run orders them, stopping at stop
// and resuming, up to the budget; everything still pending lands and the state is taken.
testing::vu::RunResult OneWay(const Program& p, u32 seed, u32 n, Handover how, u8 fast, u8 translated, u64 stop,
                              u64* translated_pairs = nullptr) {
  Vu& vu = Vu1();
  testing::vu::RunResult r;
  testing::vu::Clear(vu);
  testing::vu::CapturePackets(vu, r);
  LayUnit(vu, p, seed, n);
  Random pr(seed * 7 + 1);
  const Prelude prelude = WritePrelude(vu, pr, p.entry, how, p.entry, {}, kPreludeFrom);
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

// Everything, but in fast mode the MAC and status flags and the ring's head: the Fast forms keep
// the MAC work of the operations the program's FMANDs read (each of its own block) and leave the
// rest out.
std::vector<std::string> Compare(const testing::vu::RunResult& interpreted, const testing::vu::RunResult& translated,
                                 u8 fast) {
  return fast ? testing::vu::SameResultsDifferences(interpreted, translated)
              : testing::vu::Differences(interpreted, translated);
}

// Whole runs from each hand-over against the interpreter's, plain and Fast, counts 1 to 81; after a
// taken branch the blocks take the whole run.
TEST(FamilyDBlocks, RunsAreTheInterpretersRuns) {
  for (const Program& p : kPrograms) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (const Handover how : {Handover::kBranch, Handover::kPendingBranch, Handover::kPendingEnd}) {
        for (u32 seed = 1; seed <= 16; ++seed) {
          const u32 n = seed == 1 ? 1 : seed == 2 ? 81 : 1 + (seed * 37) % 81;
          const auto interpreted = OneWay(p, seed, n, how, fast, 0, kBudget);
          u64 translated_pairs = 0;
          const auto translated = OneWay(p, seed, n, how, fast, 1, kBudget, &translated_pairs);
          if (how == Handover::kBranch) {
            EXPECT_EQ(translated_pairs, translated.rs.cycles - PreludePairs(seed * 7 + 1))
                << "program " << p.number << " seed " << seed;
          }
          const std::vector<std::string> d = Compare(interpreted, translated, fast);
          ASSERT_EQ(d, std::vector<std::string>{}) << "program " << p.number << " fast " << int{fast} << " handover "
                                                   << static_cast<int>(how) << " seed " << seed << "\n" << Lines(d);
        }
      }
    }
  }
}

// A budget stop before every pair of a three-vertex run (the block there does not fit; the
// interpreter runs up to the stop, the blocks resume, through the Safe tables inside the program)
// ends as the interpreter's run.
TEST(FamilyDBlocks, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const Program& p : kPrograms) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (u64 stop = 0; stop <= 260; ++stop) {
        const u32 seed = 300 + static_cast<u32>(stop);
        const auto interpreted = OneWay(p, seed, 3, Handover::kBranch, fast, 0, stop);
        const auto translated = OneWay(p, seed, 3, Handover::kBranch, fast, 1, stop);
        const std::vector<std::string> d = Compare(interpreted, translated, fast);
        ASSERT_EQ(d, std::vector<std::string>{}) << "program " << p.number << " fast " << int{fast} << " stop " << stop
                                                 << "\n" << Lines(d);
      }
    }
  }
}

// ---- costs, paths and successors ----

// Each block called by itself at a clean clock: one pair short of its cost it changes nothing;
// with exactly its cost it runs its path (its successor does not fit) and leaves cycles, the
// clock and pc as the path gives them. The state set-ups pick the path.
TEST(FamilyDBlocks, CostsPathsAndExits) {
  Vu& vu = Vu1();
  const struct {
    const char* what;
    VuBlock block;
    u32 start;
    u64 cost;
    void (*setup)(Vu&);
    u64 pairs, clock;
    u32 pc;
    u8 stop;
  } kCases[] = {
      {"0000 first window by qword 12", vu_generated::Vu1Program0Block0000, 0x0000, 34,
       [](Vu& u) { Put(u, 12, Floats(5, 0, 0, 0)); }, 29, 31, 0x0110, 0},
      {"0000 first window by qword 13", vu_generated::Vu1Program0Block0000, 0x0000, 34,
       [](Vu& u) { Put(u, 13, Floats(0, 0, 0, 2)); }, 31, 33, 0x0110, 0},
      {"0000 fallback window", vu_generated::Vu1Program0Block0000, 0x0000, 34, [](Vu&) {}, 34, 36, 0x0110, 0},
      {"0000Fast fallback window", vu_generated::Vu1Program0Block0000Fast, 0x0000, 34, [](Vu&) {}, 34, 36, 0x0110, 0},
      {"0110", vu_generated::Vu1Program0Block0110, 0x0110, 40, [](Vu&) {}, 40, 40, 0x0250, 0},
      {"0250 inside (IBEQ taken)", vu_generated::Vu1Program0Block0250, 0x0250, 46,
       [](Vu& u) {
         u.regs.vi[1] = 100, u.regs.vi[6] = 0xD0;
         Put(u, 100, Floats(1, 1, 1, 1));
         SetQuad(u.regs.vf[4], Floats(0, 0, 0, 1));
         SetQuad(u.regs.vf[8], Floats(-1, -1, 0, -1));
         SetQuad(u.regs.vf[9], Floats(1, 1, 0, 2));
       },
       42, 43, 0x03C0, 0},
      {"0250 outside", vu_generated::Vu1Program0Block0250, 0x0250, 46,
       [](Vu& u) { u.regs.vi[6] = 0xD0; }, 46, 47, 0x03C0, 0},
      {"0250Safe outside", vu_generated::Vu1Program0Block0250Safe, 0x0250, 46,
       [](Vu& u) { u.regs.vi[6] = 0xD0; }, 46, 47, 0x03C0, 0},
      {"03C0 all inside (IBEQ taken)", vu_generated::Vu1Program0Block03C0, 0x03C0, 9,
       [](Vu& u) { u.regs.vi[7] = 7; }, 7, 7, 0x0408, 0},
      {"03C0 one outside", vu_generated::Vu1Program0Block03C0, 0x03C0, 9,
       [](Vu& u) { u.regs.vi[7] = 7, u.regs.vf[11].f[1] = 1.0f; }, 9, 9, 0x0408, 0},
      {"03C0 waits for vf12.y in flight", vu_generated::Vu1Program0Block03C0, 0x03C0, 9,
       [](Vu& u) { u.regs.vi[7] = 7, u.ready[12][1] = 503; }, 7, 10, 0x0408, 0},
      {"0408 loop", vu_generated::Vu1Program0Block0408, 0x0408, 10, [](Vu& u) { u.regs.vi[4] = 2; }, 6, 6, 0x0250, 0},
      // the third store waits for vf05.w of 0x03C0's ADD: T2 = 505, the loop exit at T2 + 4
      {"0408 loop, vf05.w in flight", vu_generated::Vu1Program0Block0408, 0x0408, 10,
       [](Vu& u) { u.regs.vi[4] = 2, u.ready[5][3] = 505; }, 6, 9, 0x0250, 0},
      {"0408 end", vu_generated::Vu1Program0Block0408, 0x0408, 10, [](Vu& u) { u.regs.vi[4] = 1; }, 10, 10, 0x0458, 1},
      {"1 0458", vu_generated::Vu1Program1Block0458, 0x0458, 2, [](Vu&) {}, 2, 2, 0x0168, 0},
      {"1 0168", vu_generated::Vu1Program1Block0168, 0x0168, 29, [](Vu&) {}, 29, 29, 0x0250, 0},
      {"1 0168Fast", vu_generated::Vu1Program1Block0168Fast, 0x0168, 29, [](Vu&) {}, 29, 29, 0x0250, 0},
  };
  for (const auto& c : kCases) {
    testing::vu::Clear(vu);
    LoadCode(vu, vu_generated::kPrograms[0].code);
    LoadCode(vu, vu_generated::kPrograms[1].code);
    vu.cycle = 500;
    c.setup(vu);
    VuRunState rs;
    rs.pc = c.start;
    rs.cycles = 40;
    const auto before = testing::vu::Capture(vu, 0);
    c.block(vu, rs, 40 + c.cost - 1);
    EXPECT_EQ(testing::vu::Differences(before, testing::vu::Capture(vu, 0)), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(rs.pc, c.start) << c.what;
    EXPECT_EQ(rs.cycles, 40u) << c.what;
    {
      const VuFloatMode mode;
      c.block(vu, rs, 40 + c.cost);
    }
    EXPECT_EQ(rs.cycles, 40 + c.pairs) << c.what;
    EXPECT_EQ(vu.cycle, 500 + c.clock) << c.what;
    EXPECT_EQ(rs.pc, c.pc) << c.what;
    EXPECT_EQ(rs.stop, c.stop) << c.what;
    EXPECT_EQ(rs.branch_target, vu_block::kNoBranch) << c.what;
    EXPECT_EQ(vu.kicks, c.stop ? 1u : 0u) << c.what;
  }
}

// The fallback path of 0x0000 leaves the loads of vf08 and vf09 in flight: ready at C+38 and C+39
// with the exit at C+36. A Q still pending at 0x0250's DIV moves the block's exit by its wait.
TEST(FamilyDBlocks, ReadyCyclesLeftAndAWaitForQ) {
  Vu& vu = Vu1();
  testing::vu::Clear(vu);
  LoadCode(vu, vu_generated::kPrograms[0].code);
  vu.cycle = 500;
  VuRunState rs;
  {
    const VuFloatMode mode;
    vu_generated::Vu1Program0Block0000(vu, rs, 34);
  }
  for (u32 l = 0; l < 4; ++l) {
    EXPECT_EQ(vu.ready[8][l], 538u) << l;
    EXPECT_EQ(vu.ready[9][l], 539u) << l;
  }
  for (const u64 q_due : {0ull, 516ull, 530ull}) {
    testing::vu::Clear(vu);
    LoadCode(vu, vu_generated::kPrograms[0].code);
    vu.cycle = 500;
    vu.regs.vi[6] = 0xD0;
    if (q_due != 0) {
      vu.q_pending = 1, vu.q_due = q_due, vu.q_next = Bits(3.0f), vu.next_landing = q_due;
    }
    VuRunState s;
    s.pc = 0x0250;
    {
      const VuFloatMode mode;
      vu_generated::Vu1Program0Block0250(vu, s, 46);
    }
    EXPECT_EQ(vu.cycle, 500 + 47 + (q_due > 516 ? q_due - 516 : 0)) << q_due;
    EXPECT_EQ(vu.q_due, std::max<u64>(516, q_due) + 7) << q_due;
  }
}

// The runner finds each program by its entry and runs it in blocks, plain and Fast, every pair
// translated; entered at 0x0250 or 0x03C0 inside a run it starts with the Safe form.
TEST(FamilyDBlocks, TheBlocksRan) {
  Vu& vu = Vu1();
  for (const Program& p : kPrograms) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      testing::vu::Clear(vu);
      LayUnit(vu, p, 77, 10);
      vu.fast = fast;
      VuRunState rs;
      rs.pc = p.entry;
      const u64 aot = vu.aot_pairs;
      {
        const VuFloatMode mode;
        EXPECT_TRUE(vu.RunCompiled(rs, kBudget)) << p.number;
      }
      EXPECT_EQ(rs.stop, 1) << p.number;
      EXPECT_EQ(rs.pc, 0x0458u) << p.number;
      EXPECT_EQ(vu.aot_pairs - aot, rs.cycles) << p.number;
      EXPECT_EQ(vu.last_row, &vu_generated::kPrograms[p.row]) << p.number;
      EXPECT_EQ(vu.kicks, 1u) << p.number;
      for (const u32 inside : {0x0250u, 0x03C0u}) {
        vu.regs.vi[4] = 2;
        VuRunState in;
        in.pc = inside;
        const u64 before = vu.aot_pairs;
        {
          const VuFloatMode mode;
          EXPECT_TRUE(vu.RunCompiled(in, kBudget)) << p.number;
        }
        EXPECT_EQ(in.stop, 1) << p.number;
        EXPECT_GT(vu.aot_pairs, before) << p.number;
      }
      vu.fast = 0;
    }
  }
}

}  // namespace
}  // namespace zo2zori
