// Program 35 (family E's batch entry 0x1608, the translated blocks of generated/vu/vu_blocks_35)
// and its rebuilt words (tools/vu_translator/family_e.vus): a model of what the game's program is
// known to compute for a batch (written apart from the words) against
// the interpreter running the rebuilt words; the blocks against the interpreter on seeded random
// unit states (matrices and old registers with infinities, NaN and denormals, Q and flag updates in
// flight from a prelude, ready cycles ahead, a pending branch or end, counts at the limits, TOP at
// the end of data memory) with a budget stop at every pair and its resumption, and resumed runs
// whose Safe forms meet an infinity in VF31; the successors, costs and exits as tables; plain and
// Fast forms, and proof that the blocks ran.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_35.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_a_kit.h"
#include "tests/vu/family_a_model.h"
#include "tests/vu/family_b_model.h"
#include "zo2zori/vu_block.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_a;
using testing::family_b::Judge;
using testing::vu::Lines;
using testing::vu::VuFloatMode;

constexpr u32 kEntry = 0x1608;
constexpr u64 kBudget = 0x100000;
const VuCompiled& Row() { return vu_generated::kPrograms[36]; }

struct Shape {
  u32 n;
  char pattern;  // 'i' every vertex inside, 'o' every vertex culled, 'm' mixed, 'w' inside but zero w's
  u32 s;         // the suppress value (header w, low 16 bits)
  u32 top;
  bool specials = false;  // special lanes in the matrix, the guard band and the old registers
};

// The unit as a batch of program 35 finds it: the set-up member's registers (M near the identity,
// the guard band (2048, 2048, 0, R), the depth limit in VF24.w), the header, the vertex records,
// the set-up packet at TOP+0x100 (ending by TOP+0x109), random data elsewhere, the words in micro
// memory (zeros elsewhere).
void Lay(Vu& vu, u32 seed, const Shape& s) {
  Random r(seed);
  std::memset(vu.micro.bytes, 0, vu.micro.size);
  LoadCode(vu, Row().code);
  for (u32 q = 0; q <= vu.data_mask; ++q) Put(vu, q, Quad{{r.Word(), r.Word(), r.Word(), r.Word()}});
  const u32 special = s.specials ? 8 : 0;
  for (u32 v = 1; v < 32; ++v) SetQuad(vu.regs.vf[v], r.Lanes(-300, 300, special));
  SetQuad(vu.regs.acc, r.Lanes(-300, 300, special));
  for (u32 i = 1; i < 16; ++i) vu.regs.vi[i] = r.Word() & 0xFFFF;
  for (u32 c = 0; c < 4; ++c) {
    Quad col =
        Floats(r.Between(-1e-4f, 1e-4f), r.Between(-1e-4f, 1e-4f), r.Between(-1e-4f, 1e-4f), r.Between(-1e-4f, 1e-4f));
    col.w[c] = Bits(r.Between(0.9999f, 1.0001f));
    if (c < 3) col.w[3] = 0;  // w stays the vertex's w, so the pattern holds
    if (s.specials && r.Chance(20)) col.w[r.Below(4)] = r.Lane(0, 0, 100);
    SetQuad(vu.regs.vf[1 + c], col);
  }
  const float guard = r.Chance(20) ? -1024.0f : 2047.0f;  // |R| is the half-size
  Quad g = Floats(2048.0f, 2048.0f, 0.0f, guard);
  if (s.specials && r.Chance(20)) g.w[r.Below(4)] = r.Lane(0, 0, 100);
  SetQuad(vu.regs.vf[18], g);
  Quad depth = r.Lanes(-5, 5, special);
  depth.w[3] = Bits(r.Chance(25) ? -50.0f : 0.0f);
  SetQuad(vu.regs.vf[24], depth);
  vu.top = s.top;
  Quad header = Tag(s.n, true, 0, 3);
  header.w[0] |= (r.Word() & 0x3FFu) << 16;  // the tag's other fields, not read
  header.w[2] = 0x512;
  header.w[3] = (r.Word() & 0xFFFF0000u) | s.s;
  Put(vu, s.top, header);
  const float half = std::fabs(guard);
  for (u32 k = 0; k < s.n; ++k) {
    const bool out = s.pattern == 'o' || (s.pattern == 'm' && r.Chance(30));
    const float w = r.Between(0.5f, 2.0f);
    float x = 2048.0f + r.Between(-half + 5, half - 5), y = 2048.0f + r.Between(-half + 5, half - 5),
          z = r.Between(1, 1000);
    if (out) {
      switch (r.Below(3)) {
        case 0:
          x = 2048.0f + (r.Chance(50) ? 1.0f : -1.0f) * (half + r.Between(30, 500));
          break;
        case 1:
          y = 2048.0f + (r.Chance(50) ? 1.0f : -1.0f) * (half + r.Between(30, 500));
          break;
        default:
          z = -r.Between(80, 500);
          break;
      }
    }
    const u32 at = s.top + 1 + 4 * k;
    Put(vu, at, Floats(x * w, y * w, z * w, w));
    // 'w': every third vertex with a clip w of +0.0 or -0.0 (Q = +-FLT_MAX)
    if (s.pattern == 'w' && k % 3 == 1) Put(vu, at, Floats(x, y, z, r.Chance(50) ? 0.0f : -0.0f));
  }
  const std::vector<Quad> packet = r.Packet(10);
  for (u32 i = 0; i < packet.size(); ++i) Put(vu, s.top + 0x100 + i, packet[i]);
  vu.cycle = 1000 + r.Below(100);
}

// ---- the model: what the game's program computes for a batch ----

struct Model {
  std::vector<std::pair<u32, Quad>> stores;  // qword, value: every quadword the batch writes
  std::vector<u32> first, strip;             // the two packets' words (strip: empty when not kicked)
  u64 cycles = 0;
  u32 vi[16] = {};
  Quad vf20, vf21, vf25, vf30, vf31, acc;
  u32 q = 0, i = 0, clip12 = 0;  // clip12: the last two judgements, older in bits 6-11
};

Quad At(const Vu& vu, u32 q) {
  Quad v;
  std::memcpy(v.w, const_cast<Vu&>(vu).Quad(q), 16);
  return v;
}

Model RunModel(const Vu& vu) {
  Model m;
  const u32 top = vu.top & 0xFFFF;
  const Quad header = At(vu, top);
  const u32 n = header.w[0] & 0x7FFF, s = header.w[3] & 0xFFFF;
  Quad mat[4];
  for (u32 c = 0; c < 4; ++c) std::memcpy(mat[c].w, vu.regs.vf[1 + c].u, 16);
  Quad guard, depth;
  std::memcpy(guard.w, vu.regs.vf[18].u, 16);
  std::memcpy(depth.w, vu.regs.vf[24].u, 16);
  const Quad constant{{0, 128, 0, 128}};
  std::vector<u32> cull(n), adc(n), wword(n);
  std::vector<Quad> xyz(n), p(n), d(n);
  std::vector<u32> judged_old(n), judged_new(n), qs(n);
  u32 v = 0;
  for (u32 k = 0; k < n; ++k) {
    const Quad pos = At(vu, top + 1 + 4 * k);
    const Quad c = Apply(mat, pos);
    qs[k] = Reciprocal(c.w[3]);
    for (u32 l = 0; l < 4; ++l) p[k].w[l] = Bits(F(c.w[l]) * F(qs[k]));
    d[k] = Quad{{Bits(F(p[k].w[0]) - F(guard.w[0])), Bits(F(p[k].w[1]) - F(guard.w[1])),
                 Bits(F(p[k].w[2]) - F(guard.w[2])), 0}};
    judged_old[k] = Judge(d[k], guard.w[3]);
    judged_new[k] = Judge(d[k], depth.w[3]);
    cull[k] = ((judged_old[k] & 0xF) != 0 || (judged_new[k] & 0x20) != 0) ? 1 : 0;
    const u32 a = s | (k >= 2 ? cull[k - 2] : 0) | (k >= 1 ? cull[k - 1] : 0) | cull[k];
    adc[k] = ((a + 0x7FFF) & 0xFFFF) >> 15;
    for (u32 l = 0; l < 4; ++l) xyz[k].w[l] = ToInt(F(p[k].w[l]), 16.0f);
    wword[k] = (xyz[k].w[3] & 0xFFFF) | adc[k] << 15;
    v += cull[k];
  }
  v = (v - n) & 0xFFFF;
  const bool kicked = (v & 0x8000) != 0;
  // the stores, in the order the batch makes them (later ones replace earlier ones)
  m.stores.emplace_back((top + 0x10A) & 1023, constant);
  for (u32 k = 0; k < n; ++k) {
    m.stores.emplace_back((top + 0x10D + 3 * k) & 1023, constant);
    if (k + 1 < n || kicked) {
      Quad out = xyz[k];
      out.w[3] = wword[k];
      m.stores.emplace_back((top + 0x10E + 3 * k) & 1023, out);
    }
  }
  m.stores.emplace_back((top + 0x10B) & 1023, header);
  // the packets: the set-up packet as laid, then the strip: the header and three qwords a vertex
  Packet(vu, top + 0x100, &m.first);
  if (kicked) {
    m.strip.assign(header.w, header.w + 4);
    for (u32 k = 0; k < n; ++k) {
      const Quad firstq = At(vu, top + 0x10C + 3 * k);
      Quad out = xyz[k];
      out.w[3] = wword[k];
      for (const Quad& q : {firstq, constant, out}) m.strip.insert(m.strip.end(), q.w, q.w + 4);
    }
  }
  m.cycles = 19 * n + 39 + (kicked ? 7 : 0);
  const u32 last = n - 1;
  m.vi[1] = cull[last];
  m.vi[2] = kicked ? wword[last] : wword[last - 1];
  m.vi[3] = 0x8000;
  m.vi[4] = (top + 0x10B) & 0xFFFF;
  m.vi[5] = top;
  m.vi[6] = v;
  m.vi[7] = (top + 4 * n + 1) & 0xFFFF;
  m.vi[8] = cull[last - 1];
  const u32 a_last = s | cull[last - 2] | cull[last - 1] | cull[last];
  m.vi[9] = kicked ? adc[last] << 15 : (a_last + 0x7FFF) & 0xFFFF;
  m.vi[10] = s;
  m.vi[11] = 0;
  m.vi[12] = (top + 0x109 + 3 * n) & 0xFFFF;
  m.vi[13] = n;
  m.vf20 = constant;
  m.vf21 = xyz[last];
  m.vf25 = header;
  std::memcpy(m.vf30.w, vu.regs.vf[30].u, 16);
  for (u32 l = 0; l < 3; ++l) m.vf30.w[l] = d[last].w[l];
  m.vf31 = p[last];
  const Quad pos = At(vu, top + 1 + 4 * last);
  for (u32 l = 0; l < 4; ++l) {
    float acc = F(mat[0].w[l]) * F(pos.w[0]);
    acc = acc + F(mat[1].w[l]) * F(pos.w[1]);
    acc = acc + F(mat[2].w[l]) * F(pos.w[2]);
    m.acc.w[l] = Bits(acc);
  }
  m.q = qs[last];
  m.i = Bits(128.0f);
  m.clip12 = judged_old[last] << 6 | judged_new[last];
  return m;
}

// The interpreter runs the rebuilt words from 0x1608 to the end; everything then in flight lands.
struct Ran {
  std::vector<u32> words;  // every word the kicks handed on, in order
  u64 kicks = 0;
  u64 cycles = 0;
  u32 pc = 0;
};
Ran Interpret(Vu& vu) {
  Ran ran;
  vu.packet_sink = [&ran](const u32* w, u32 count) { ran.words.insert(ran.words.end(), w, w + count); };
  const u64 kicks = vu.kicks;
  vu.translated_on = 0, vu.jit_on = 0;
  VuRunState rs;
  rs.pc = kEntry;
  {
    const VuFloatMode mode;
    vu.Interpret(rs, kBudget);
  }
  testing::vu::LandEverything(vu);
  vu.packet_sink = nullptr;
  vu.translated_on = 1, vu.jit_on = 1;
  ran.cycles = rs.cycles;
  ran.pc = rs.pc;
  ran.kicks = vu.kicks - kicks;
  return ran;
}

std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// The model against the interpreter running the rebuilt words: every store of
// the batch and nothing else, both packets word for word, the cycle count and the clock (its one
// wait), the end, and the
// registers known after a batch. Finite inputs only (the model's range), a clip w
// of zero among them.
TEST(FamilyE, TheRebuiltWordsComputeWhatTheModelComputes) {
  // clang-format off
  const Shape kShapes[] = {
      {3, 'i', 0, 0x80},     {3, 'm', 0, 0x80},    {4, 'm', 0, 0x200},   {5, 'o', 0, 0x80},    {7, 'm', 1, 0x80},
      {9, 'm', 0x7FFF, 0x80}, {9, 'm', 0x8000, 0x80}, {9, 'm', 0x8001, 0x80}, {12, 'm', 0xFFFF, 0x80},
      {63, 'm', 0, 0x80},    {63, 'i', 0, 0x3F0},  {20, 'm', 0, 0x3F0},  {3, 'o', 0, 0x3F0},   {30, 'm', 0x1234, 0x140},
      {10, 'w', 0, 0x80},
  };
  // clang-format on
  Vu& vu = Vu1();
  u32 seed = 1;
  for (const Shape& s : kShapes) {
    for (int round = 0; round < 6; ++round, ++seed) {
      const std::string at = "n " + std::to_string(s.n) + " pattern " + s.pattern + " S " + Hex(s.s) + " top " +
                             Hex(s.top) + " seed " + std::to_string(seed);
      testing::vu::Clear(vu);
      Lay(vu, seed, s);
      std::vector<u8> before(vu.data.bytes, vu.data.bytes + vu.data.size);
      Model m;
      {
        const VuFloatMode mode;
        m = RunModel(vu);
      }
      const u64 clock = vu.cycle;
      const Ran ran = Interpret(vu);
      EXPECT_EQ(ran.cycles, m.cycles) << at;
      // one wait in a batch: two cycles at 0x15C8 on the strip's road
      EXPECT_EQ(vu.cycle - clock, m.cycles + (m.strip.empty() ? 0 : 2)) << at;
      EXPECT_EQ(ran.pc, 0x1608u) << at;
      std::vector<u32> packets = m.first;
      packets.insert(packets.end(), m.strip.begin(), m.strip.end());
      EXPECT_EQ(ran.words, packets) << at;
      EXPECT_EQ(ran.kicks, m.strip.empty() ? 1u : 2u) << at;
      std::vector<u8> expected = before;
      for (const auto& [q, value] : m.stores) std::memcpy(&expected[16 * q], value.w, 16);
      for (u32 q = 0; q < 1024; ++q) {
        ASSERT_EQ(std::memcmp(&expected[16 * q], vu.data.bytes + 16 * q, 16), 0) << at << " qword " << Hex(q);
      }
      for (u32 i = 1; i < 14; ++i) {
        EXPECT_EQ(vu.regs.vi[i], m.vi[i]) << at << " vi" << i;
      }
      const auto same = [&](const char* name, const lifted::Vector& reg, const Quad& want) {
        for (u32 l = 0; l < 4; ++l) EXPECT_EQ(reg.u[l], want.w[l]) << at << " " << name << " lane " << l;
      };
      same("vf20", vu.regs.vf[20], m.vf20);
      same("vf21", vu.regs.vf[21], m.vf21);
      same("vf25", vu.regs.vf[25], m.vf25);
      same("vf30", vu.regs.vf[30], m.vf30);
      same("vf31", vu.regs.vf[31], m.vf31);
      same("acc", vu.regs.acc, m.acc);
      same("vf12", vu.regs.vf[12], At(vu, 20));
      EXPECT_EQ(vu.regs.vi[lifted::kVuQ], m.q) << at;
      EXPECT_EQ(vu.regs.vi[lifted::kVuI], m.i) << at;
      EXPECT_EQ(vu.clip & 0xFFF, m.clip12) << at;
    }
  }
}

// The program's known edge cases on one strip of nine vertices with S = 0: only vertex 0 culled sets
// ADC on vertices 0, 1 and 2; a projected x or y of exactly 2048 ± 2047 is kept and a little
// further out culled, on each side; a projected z of -0.0 is kept, -1.0 culled.
TEST(FamilyE, CullAndSuppressAtTheEdges) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 3>> projected;  // x, y, z of each vertex (w = 1)
    u32 adc_mask;                                 // bit k: ADC of vertex k
    bool kicked;
  };
  const auto inside = std::array<float, 3>{2048.0f, 2048.0f, 10.0f};
  std::vector<std::array<float, 3>> nine(9, inside);
  auto with = [&](u32 k, std::array<float, 3> v) {
    auto copy = nine;
    copy[k] = v;
    return copy;
  };
  const Case kCases[] = {
      {"nothing culled", nine, 0x000, true},
      {"vertex 0 culled", with(0, {5000.0f, 2048.0f, 10.0f}), 0x007, true},
      {"vertex 4 at x = 4095.0, kept", with(4, {4095.0f, 2048.0f, 10.0f}), 0x000, true},
      {"vertex 4 at x = 4095.5, culled", with(4, {4095.5f, 2048.0f, 10.0f}), 0x070, true},
      {"vertex 4 at y = 1.0, kept", with(4, {2048.0f, 1.0f, 10.0f}), 0x000, true},
      {"vertex 4 at y = 0.5, culled", with(4, {2048.0f, 0.5f, 10.0f}), 0x070, true},
      {"vertex 4 at x = 1.0, kept", with(4, {1.0f, 2048.0f, 10.0f}), 0x000, true},
      {"vertex 4 at x = 0.5, culled", with(4, {0.5f, 2048.0f, 10.0f}), 0x070, true},
      {"vertex 4 at y = 4095.0, kept", with(4, {2048.0f, 4095.0f, 10.0f}), 0x000, true},
      {"vertex 4 at y = 4095.5, culled", with(4, {2048.0f, 4095.5f, 10.0f}), 0x070, true},
      {"vertex 8 at z = -0.0, kept", with(8, {2048.0f, 2048.0f, -0.0f}), 0x000, true},
      {"vertex 8 at z = -1.0, culled", with(8, {2048.0f, 2048.0f, -1.0f}), 0x100, true},
      {"every vertex culled", std::vector<std::array<float, 3>>(9, {2048.0f, 2048.0f, -5.0f}), 0x1FF, false},
  };
  Vu& vu = Vu1();
  for (const Case& c : kCases) {
    testing::vu::Clear(vu);
    Lay(vu, 77, Shape{9, 'i', 0, 0x80});
    for (u32 col = 0; col < 4; ++col) {
      lifted::Vector unit{};
      unit.f[col] = 1.0f;
      vu.regs.vf[1 + col] = unit;
    }
    SetQuad(vu.regs.vf[18], Floats(2048.0f, 2048.0f, 0.0f, 2047.0f));
    SetQuad(vu.regs.vf[24], Floats(0, 0, 0, 0));
    for (u32 k = 0; k < 9; ++k)
      Put(vu, 0x81 + 4 * k, Floats(c.projected[k][0], c.projected[k][1], c.projected[k][2], 1.0f));
    const Quad before_last = At(vu, 0x80 + 0x10E + 3 * 8);
    const Ran ran = Interpret(vu);
    u32 adc = 0;
    for (u32 k = 0; k < 9; ++k) adc |= ((At(vu, 0x80 + 0x10E + 3 * k).w[3] >> 15) & 1) << k;
    if (!c.kicked) {
      // the last vertex's XYZ qword keeps its old content; the others carry their ADC bits
      const Quad now = At(vu, 0x80 + 0x10E + 3 * 8);
      EXPECT_EQ(std::memcmp(now.w, before_last.w, 16), 0) << c.what;
      adc = (adc & 0xFF) | 0x100;
      EXPECT_EQ(ran.cycles, 19u * 9 + 39) << c.what;
    } else {
      EXPECT_EQ(ran.cycles, 19u * 9 + 46) << c.what;
    }
    EXPECT_EQ(adc, c.adc_mask) << c.what;
    EXPECT_EQ(ran.kicks, c.kicked ? 2u : 1u) << c.what;
  }
}

// ---- the blocks against the interpreter ----

// One side: Lay, a random prelude at 0x1000 handing over to the entry, run by the interpreter;
// then with translated code on or off the block runner and the interpreter as a run orders them,
// stopping at stop and resuming, up to the budget; then everything in flight lands.
testing::vu::RunResult OneWay(const Shape& s, u32 seed, Handover how, u8 fast, u8 translated, u64 stop,
                              u64* translated_pairs = nullptr) {
  Vu& vu = Vu1();
  testing::vu::RunResult r;
  testing::vu::Clear(vu);
  testing::vu::CapturePackets(vu, r);
  Lay(vu, seed, s);
  Random pr(seed * 7 + 1);
  const Prelude prelude = WritePrelude(vu, pr, kEntry, how, 0x12E0, {}, 0x1000);
  vu.fast = fast;
  vu.jit_on = 0;
  VuRunState rs;
  {
    const VuFloatMode mode;
    vu.translated_on = 0;
    rs.pc = 0x1000;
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

// clang-format off
const Shape kSweep[] = {
    {3, 'm', 0, 0x80, true},   {4, 'i', 0, 0x80, true},   {5, 'o', 0, 0x200, true}, {8, 'm', 1, 0x3F0, true},
    {17, 'm', 0x8000, 0x80, true}, {63, 'm', 0, 0x80, true}, {2, 'm', 0, 0x80, true},
};
// clang-format on

// Whole runs from each hand-over (after a branch, as a pending branch's delay slot, as an E bit's
// delay slot), plain and Fast, against the interpreter; after a taken branch the blocks run the
// whole batch. N = 2 runs its 65536 passes over wrapped data memory up to the budget.
TEST(FamilyE, RunsAreTheInterpretersRuns) {
  for (const Shape& s : kSweep) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (const Handover how : {Handover::kBranch, Handover::kPendingBranch, Handover::kPendingEnd}) {
        for (u32 seed = 1; seed <= (s.n == 2 ? 1u : 8u); ++seed) {
          const auto interpreted = OneWay(s, seed, how, fast, 0, kBudget);
          u64 translated_pairs = 0;
          const auto translated = OneWay(s, seed, how, fast, 1, kBudget, &translated_pairs);
          const std::vector<std::string> d = Compare(interpreted, translated, fast);
          ASSERT_EQ(d, std::vector<std::string>{}) << "n " << s.n << " fast " << int{fast} << " handover "
                                                   << static_cast<int>(how) << " seed " << seed << "\n" << Lines(d);
          if (how == Handover::kBranch && s.n > 2) {
            EXPECT_EQ(translated_pairs, translated.rs.cycles - PreludePairs(seed * 7 + 1))
                << "n " << s.n << " seed " << seed;
          }
        }
      }
    }
  }
}

// A budget stop before every pair of a run (the block does not fit, the interpreter runs up to the
// stop, then the rest: a resumed 0x13B0 in its Safe or FastSafe form) ends as the interpreter's
// run.
TEST(FamilyE, AStopAtEveryPairAndItsResumptionIsOneRun) {
  for (const Shape& s : {Shape{3, 'm', 0, 0x80, true}, Shape{5, 'm', 0, 0x80, true}}) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (u64 stop = 0; stop <= 19 * s.n + 46; ++stop) {
        const u32 seed = 100 + static_cast<u32>(stop);
        const auto interpreted = OneWay(s, seed, Handover::kBranch, fast, 0, stop);
        const auto translated = OneWay(s, seed, Handover::kBranch, fast, 1, stop);
        const std::vector<std::string> d = Compare(interpreted, translated, fast);
        ASSERT_EQ(d, std::vector<std::string>{}) << "n " << s.n << " fast " << int{fast} << " stop " << stop << "\n"
                                                 << Lines(d);
      }
    }
  }
}

// A run resumed at 0x13B0 between passes with an infinity or NaN in VF31 (a value the program's
// own MADDw never leaves): the Safe and FastSafe forms clamp it at the MULq as the interpreter
// does, and the block runner takes them (knows 1 at a resumed pc).
TEST(FamilyE, AResumedLoopTakesTheSafeFormsWhichClampVf31) {
  const u32 kSpecial[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFFFFFFFu};
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (u32 i = 0; i < 4; ++i) {
      for (const u32 passes : {0u, 2u}) {
        const Shape s{6, 'm', 0, 0x80, false};
        const auto setup = [&](Vu& vu) { Lay(vu, 300 + i, s); };
        const auto prepare = [&](Vu& vu, VuRunState& rs) {
          rs.pc = kEntry;
          vu.Interpret(rs, 28 + 19 * passes);  // stops at 0x13B0
          vu.regs.vf[31].u[i] = kSpecial[i];
          ++vu.code_generation;                // no memo of an earlier row
        };
        Vu& vu = Vu1();
        vu.fast = fast;
        const u64 aot = vu.aot_pairs;
        const auto e = testing::vu::ContinueBothWays(vu, setup, prepare, kBudget);
        // every pair after the stop ran as translated code
        EXPECT_EQ(vu.aot_pairs - aot, e.translated.rs.cycles - (28 + 19 * passes));
        const std::vector<std::string> d = fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated)
                                                : e.differences;
        EXPECT_EQ(d, std::vector<std::string>{})
            << "fast " << int{fast} << " lane " << i << " passes " << passes << "\n"
            << Lines(d);
        EXPECT_EQ(e.translated.rs.pc, 0x1608u);
        const Vu::CacheEntry& c = vu.block_cache[0x13B0 / 8];
        EXPECT_EQ(c.row, &Row());
        EXPECT_EQ(c.safe_entry, 1);
        EXPECT_EQ(c.safe[0x13B0 / 8],
                  fast ? vu_generated::Vu1Program35Block13B0FastSafe : vu_generated::Vu1Program35Block13B0Safe);
        vu.fast = 0;
      }
    }
  }
}

// Every function's tail calls, as the program's blocks hand over: 0x1608 to the set-up's table
// form, the set-up to the loop's entry copy, the loop's table forms back to the entry copy and on
// to 0x15F8's entry copy; the entry copies and 0x15F8 call nothing. The copies of 0x13B0 and 0x15F8
// that are program 33's code stand for program 33's.
TEST(FamilyE, EachFunctionCallsTheSuccessorsOfItsTable) {
  testing::vu::BlockCalls calls = testing::vu::ReadBlockCalls({33, 35});
  const std::map<std::string, std::set<std::string>> kSuccessors = {
      {"1608", {"12E0"}},
      {"1608Fast", {"12E0Fast"}},
      {"12E0", {"13B0E0"}},
      {"12E0Fast", {"13B0FastE0"}},
      {"13B0", {"13B0E0", "15F8E0"}},
      {"13B0Safe", {"13B0E0", "15F8E0"}},
      {"13B0Fast", {"13B0FastE0", "15F8FastE0"}},
      {"13B0FastSafe", {"13B0FastE0", "15F8FastE0"}},
      {"13B0E0", {}},
      {"13B0FastE0", {}},
      {"15F8", {}},
      {"15F8E0", {}},
      {"15F8Fast", {}},
      {"15F8FastE0", {}},
  };
  for (const auto& [suffix, successors] : kSuccessors) EXPECT_EQ(calls.Successors(35, suffix), successors) << suffix;
  size_t own = 0;  // program 35's functions, each listed
  for (const auto& entry : calls.calls) own += entry.first.rfind("35 ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(own, kSuccessors.size());
}

// The costs and exits: each table function called at its start after the interpreter ran up to
// there, with a limit; what it leaves (pc, cycles added, stop).
TEST(FamilyE, CostsAndExits) {
  using namespace vu_generated;
  struct Case {
    const char* what;
    VuBlock plain, fast;
    u32 n;
    char pattern;
    u64 before;   // pairs the interpreter runs from 0x1608 first
    u64 room;     // the limit: cycles + room
    u32 pc;       // after the call
    u64 added;    // cycles
    u8 stop;
  };
  // clang-format off
  const Case kCases[] = {
      {"0x1608, one pair short", Vu1Program35Block1608, Vu1Program35Block1608Fast, 5, 'm', 0, 1, 0x1608, 0, 0},
      {"0x1608, then 0x12E0 does not fit", Vu1Program35Block1608, Vu1Program35Block1608Fast, 5, 'm', 0, 27, 0x12E0, 2,
       0},
      {"0x1608 and 0x12E0, then 0x13B0 does not fit", Vu1Program35Block1608, Vu1Program35Block1608Fast, 5, 'm', 0, 100,
       0x13B0, 28, 0},
      {"0x12E0, one pair short", Vu1Program35Block12E0, Vu1Program35Block12E0Fast, 5, 'm', 2, 25, 0x12E0, 0, 0},
      {"0x12E0 and its entry copy's passes, each checked at 73", Vu1Program35Block12E0, Vu1Program35Block12E0Fast, 5,
       'm', 2, 26 + 19 + 72, 0x13B0, 45, 0},
      {"a whole batch of five from 0x12E0", Vu1Program35Block12E0, Vu1Program35Block12E0Fast, 5, 'i', 2, 200, 0x1608,
       26 + 19 * 3 + 54 + 2, 1},
      {"the entry copy's end does not fit", Vu1Program35Block12E0, Vu1Program35Block12E0Fast, 5, 'i', 2,
       26 + 19 * 3 + 54 + 1, 0x15F8, 26 + 19 * 3 + 54, 0},
      {"0x13B0, one pair short", Vu1Program35Block13B0, Vu1Program35Block13B0Fast, 5, 'm', 28, 72, 0x13B0, 0, 0},
      {"0x13B0, one pass, then the entry copy does not fit", Vu1Program35Block13B0, Vu1Program35Block13B0Fast, 5, 'm',
       28, 73 + 18, 0x13B0, 19, 0},
      {"0x13B0 with n = 3: the drain and both kicks, 0x15F8 does not fit", Vu1Program35Block13B0,
       Vu1Program35Block13B0Fast, 3, 'i', 28, 74, 0x15F8, 73, 0},
      {"0x13B0 with n = 3, all culled: the branch to 0x15F8 and the end", Vu1Program35Block13B0,
       Vu1Program35Block13B0Fast, 3, 'o', 28, 73, 0x1608, 68, 1},
      {"0x13B0 with n = 3 to the end", Vu1Program35Block13B0, Vu1Program35Block13B0Fast, 3, 'i', 28, 75, 0x1608, 75, 1},
      {"0x15F8, one pair short", Vu1Program35Block15F8, Vu1Program35Block15F8Fast, 3, 'i', 28 + 73, 1, 0x15F8, 0, 0},
      {"0x15F8 ends the run", Vu1Program35Block15F8, Vu1Program35Block15F8Fast, 3, 'i', 28 + 73, 2, 0x1608, 2, 1},
      {"0x13B0's Safe form, n = 3", Vu1Program35Block13B0Safe, Vu1Program35Block13B0FastSafe, 3, 'i', 28, 75, 0x1608,
       75, 1},
  };
  // clang-format on
  Vu& vu = Vu1();
  for (const Case& c : kCases) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      const std::string at = std::string(c.what) + (fast ? " (Fast)" : "");
      testing::vu::Clear(vu);
      Lay(vu, 55, Shape{c.n, c.pattern, 0, 0x80});
      vu.packet_sink = [](const u32*, u32) {};
      vu.translated_on = 0, vu.jit_on = 0;
      VuRunState rs;
      rs.pc = kEntry;
      {
        const VuFloatMode mode;
        if (c.before > 0) vu.Interpret(rs, c.before);
        const u64 cycles = rs.cycles;
        const u64 kicks = vu.kicks;
        (fast ? c.fast : c.plain)(vu, rs, cycles + c.room);
        EXPECT_EQ(rs.pc, c.pc) << at;
        EXPECT_EQ(rs.cycles - cycles, c.added) << at;
        EXPECT_EQ(rs.stop, c.stop) << at;
        EXPECT_EQ(rs.branch_target, vu_block::kNoBranch) << at;
        if (c.added == 0) {
          EXPECT_EQ(vu.kicks, kicks) << at;
        }
      }
      vu.packet_sink = nullptr;
      vu.translated_on = 1, vu.jit_on = 1;
    }
  }
}

// Every table function's first pair as a delay slot: after an E bit's, pc = start + 8 and the run
// stops; after a branch's, pc = the branch's target and enter_safe set (this row has Safe tables),
// but block 0x1608, whose first pair is itself a taken branch, leaves that branch pending.
TEST(FamilyE, TheFirstPairAsADelaySlot) {
  using namespace vu_generated;
  struct Case {
    VuBlock plain, fast;
    u32 start;
    u64 before;
  };
  const Case kCases[] = {
      {Vu1Program35Block1608, Vu1Program35Block1608Fast, 0x1608, 0},
      {Vu1Program35Block12E0, Vu1Program35Block12E0Fast, 0x12E0, 2},
      {Vu1Program35Block13B0, Vu1Program35Block13B0Fast, 0x13B0, 28},
      {Vu1Program35Block13B0Safe, Vu1Program35Block13B0FastSafe, 0x13B0, 28},
      {Vu1Program35Block15F8, Vu1Program35Block15F8Fast, 0x15F8, 28 + 66},
  };
  Vu& vu = Vu1();
  for (const Case& c : kCases) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      for (const bool end : {false, true}) {
        const std::string at = Hex(c.start) + (fast ? " Fast" : "") + (end ? " end pending" : " branch pending");
        testing::vu::Clear(vu);
        Lay(vu, 56, Shape{3, 'o', 0, 0x80});
        vu.translated_on = 0, vu.jit_on = 0;
        VuRunState rs;
        rs.pc = kEntry;
        const VuFloatMode mode;
        if (c.before > 0) vu.Interpret(rs, c.before);
        ASSERT_EQ(rs.pc, c.start) << at;
        if (end) {
          rs.end_pending = 1;
        } else {
          rs.branch_target = 0x0A48;
        }
        const u64 cycles = rs.cycles, clock = vu.cycle;
        (fast ? c.fast : c.plain)(vu, rs, kBudget);
        EXPECT_EQ(rs.cycles, cycles + 1) << at;
        EXPECT_GE(vu.cycle, clock + 1) << at;
        if (end) {
          EXPECT_EQ(rs.pc, c.start + 8) << at;
          EXPECT_EQ(rs.stop, 1) << at;
        } else {
          EXPECT_EQ(rs.pc, 0x0A48u) << at;
          EXPECT_EQ(rs.enter_safe, 1) << at;
          EXPECT_EQ(rs.branch_target, c.start == 0x1608 ? 0x12E0u : vu_block::kNoBranch) << at;
          EXPECT_EQ(rs.end_pending, c.start == 0x15F8 ? 1 : 0) << at;
        }
        vu.translated_on = 1, vu.jit_on = 1;
      }
    }
  }
}

// The block runner finds row 36 at 0x1608 by its words and runs the whole batch as translated
// pairs, plain and Fast; the Fast run leaves MAC and status as they were (no flag update of its
// own was queued) and everything else as the plain run.
TEST(FamilyE, TheBlocksRan) {
  Vu& vu = Vu1();
  testing::vu::RunResult results[2];
  for (const u8 fast : {u8{0}, u8{1}}) {
    testing::vu::Clear(vu);
    testing::vu::CapturePackets(vu, results[fast]);
    Lay(vu, 91, Shape{10, 'i', 0, 0x80});
    vu.mac = 0x00A5, vu.status = 0x0042, vu.mac_next = 0x00A5, vu.status_next = 0x0042;
    vu.fast = fast;
    vu.jit_on = 0;
    VuRunState rs;
    rs.pc = kEntry;
    const u64 aot = vu.aot_pairs;
    {
      const VuFloatMode mode;
      EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
    }
    EXPECT_EQ(vu.last_row, &Row());
    EXPECT_EQ(vu.aot_pairs - aot, rs.cycles);
    EXPECT_EQ(rs.pc, 0x1608u);
    EXPECT_EQ(rs.stop, 1);
    EXPECT_EQ(rs.cycles, 19u * 10 + 46);
    testing::vu::Capture(vu, rs.cycles, results[fast]);
    if (fast) {
      EXPECT_EQ(vu.mac, 0x00A5u);
      EXPECT_EQ(vu.status, 0x0042u);
      EXPECT_EQ(vu.mac_next, 0x00A5u);
    }
    vu.packet_sink = nullptr;
    vu.fast = 0;
    vu.jit_on = 1;
  }
  EXPECT_EQ(testing::vu::SameResultsDifferences(results[0], results[1]), std::vector<std::string>{});
  EXPECT_EQ(results[0].kicks, 2u);
}

}  // namespace
}  // namespace zo2zori
