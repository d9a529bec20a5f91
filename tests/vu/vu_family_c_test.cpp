// The family-C microcode (programs 6, 7, 9 and 11) as we rebuilt it, run by the interpreter: the
// rebuilt words against the model of what the game's blocks are known to
// compute (the point lights in model space, the light matrix, every vertex's output record with
// its clip test, fog and ADC window, the tag copy, the visibility test, the point-light pass and
// the packets kicked), and the pair counts and the VU cycle at every block start known of the
// game's program for a whole run (the schedule the rebuilt pairs must keep). The batches make
// every clamp act (colours and alphas far above 255, fog beyond both ends, lights below 0) and
// cross every side of the window (+x, -x, +y, -y, behind, a clip w of 0) at every place of a batch
// of 3 and of 4 and in one of 63.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vu/block_sources.h"
#include "tests/vu/family_c_model.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_c;
using testing::vu::ReadSource;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x1000000;

// The rebuilt image into micro memory.
void LoadImage(Vu& vu, int program) {
  std::istringstream lines(
      ReadSource(program == 34 ? "tools/vu_translator/family_c_1024.txt" : "tools/vu_translator/family_c.txt"));
  u32 pairs = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string a, l, u;
    f >> a >> l >> u;
    const u32 at = static_cast<u32>(std::stoul(a, nullptr, 16));
    const u32 words[2] = {static_cast<u32>(std::stoul(l, nullptr, 16)), static_cast<u32>(std::stoul(u, nullptr, 16))};
    std::memcpy(vu.micro.bytes + at, words, 8);
    ++pairs;
  }
  ASSERT_EQ(pairs, 265u);  // 0x1000-0x1840
  ++vu.code_generation;
}

std::vector<u32> Words(const Quad& q) { return std::vector<u32>(q.w, q.w + 4); }
std::vector<u32> Words(Vu& vu, u32 qword) { return std::vector<u32>(vu.Quad(qword), vu.Quad(qword) + 4); }

class FamilyC : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  void TearDown() override {
    vu.jit_on = 1;
    vu.translated_on = 1;
    vu.packet_sink = nullptr;
  }
};

struct Case {
  std::string what;
  int program;
  u32 n;
  u32 lights;
  // per vertex: 'i' inside the guard band, 'o' out of it at +x, 'l' at -x, 'u' at +y, 'd' at -y,
  // 'z' behind (z/w below 0), 'w' a clip w of 0, 'e' exactly on the bound (x/w = 2048 + 2047,
  // inside); the last letter repeats
  std::string pattern;
  bool zero_w = false;  // vertex 1's clip w is 0
  u32 end_bits = 0;     // programs 9, 17: the low 16 bits of qword 7's w lane (0: those of 1.0)
  bool sides = false;   // 'i' within the program's own half-width, the sides just beyond it
};

// Every side of the window crossed by one vertex at each place of a batch of 3 and of 4 (the
// sizes whose passes differ: the single pass, and one pass in each loop copy) and all of them in a
// batch of 63 (the most the layout holds), for the programs with their own set-up words ahead of
// the shared loop: 7, 28 and 34 (its own half-width), each with one point light.
std::vector<Case> SideCases() {
  std::vector<Case> cases;
  for (const int program : {7, 28, 34}) {
    for (const u32 n : {3u, 4u}) {
      for (const char side : std::string("oludzw")) {
        for (u32 k = 0; k < n; ++k) {
          std::string pattern(n, 'i');
          pattern[k] = side;
          cases.push_back(
              {"program " + std::to_string(program) + ": " + pattern, program, n, 1, pattern, false, 0, true});
        }
      }
    }
    const std::string mixed = "iiioiiliiiuiiidiiiziiiwiiioliudzwiiiiiiiiiiiiiiiiiiiiiiiiiiiiiio";
    cases.push_back(
        {"program " + std::to_string(program) + ": sixty-three, every side", program, 63, 2, mixed, false, 0, true});
  }
  return cases;
}

// Programs 9, 17 and 28 compute everything from data memory (9 and 17 are 28 behind 114 and 230
// empty pairs).
bool FromData(int program) { return program == 9 || program == 17 || program == 28 || program == 34; }

u32 EntryOf(int program) {
  switch (program) {
    case 9:
      return 0x0C70;
    case 17:
      return 0x08D0;
    case 28:
    case 34:
      return 0x1000;
    case 12:
      return 0x1838;
    case 11:
      return 0x10F0;
    case 7:
      return 0x10C0;
    default:
      return 0x1110;
  }
}

// Program 7 from 0x10C0 on the set-up's registers, program 6 from 0x1110 on those program 7's first
// 20 pairs leave and program 11 from 0x10F0 on those its first six leave, and program 9 from 0x0C70
// on data memory alone (matrix A the model matrix's near inverse, so that the A·B its first stage
// writes places the vertices as the pattern says), programs 17 and 28 as program 9 from 0x08D0 and
// from 0x1000, and program
// 12 from 0x1838 on the registers a whole run of program 6 on the same batch left, the batch then
// laid again at another TOP: random matrices, lights and colours, positions placed by the pattern.
TEST_F(FamilyC, TheRebuiltWordsComputeWhatTheModelComputes) {
  std::vector<Case> kCases = {
      {"three in, no light", 7, 3, 0, "i"},
      {"three in, one light", 7, 3, 1, "i"},
      {"four in, two lights", 7, 4, 2, "i"},
      {"twenty random, four lights", 7, 20, 4, "iioiizio"},
      {"only vertex 5 out", 7, 9, 1, "iiiiioi"},
      {"all out, lights", 7, 6, 2, "o"},
      {"all behind", 7, 5, 0, "z"},
      {"on the bound", 7, 5, 1, "e"},
      {"negative light count", 7, 5, 0x8001, "i"},
      {"w 0 on vertex 1", 7, 5, 1, "i", true},
      {"program 6: three in, one light", 6, 3, 1, "i"},
      {"program 6: thirty, three lights", 6, 30, 3, "iiiiiiiiiiioiii"},
      {"program 6: all out", 6, 4, 1, "o"},
      {"program 11: three in, one light", 11, 3, 1, "i"},
      {"program 11: four in, no light", 11, 4, 0, "i"},
      {"program 11: twenty random, four lights", 11, 20, 4, "iioiizio"},
      {"program 11: all out", 11, 5, 2, "o"},
      {"program 9: three in, no light", 9, 3, 0, "i"},
      {"program 9: four in, two lights", 9, 4, 2, "i"},
      {"program 9: twenty random, four lights", 9, 20, 4, "iioiizio"},
      {"program 9: all out", 9, 6, 2, "o"},
      {"program 9: negative light count", 9, 5, 0x8001, "i"},
      {"program 9: end bits 0x7FFF", 9, 4, 1, "i", false, 0x7FFF},
      {"program 9: end bits 0xFFFE", 9, 4, 0, "i", false, 0xFFFE},
      {"program 9: end bits 0xFFFF, no end", 9, 4, 1, "i", false, 0xFFFF},
      {"program 17: three in, no light", 17, 3, 0, "i"},
      {"program 17: twenty random, four lights", 17, 20, 4, "iioiizio"},
      {"program 17: all out", 17, 6, 2, "o"},
      {"program 17: end bits 0xFFFE", 17, 4, 0, "i", false, 0xFFFE},
      {"program 17: end bits 0xFFFF, no end", 17, 4, 1, "i", false, 0xFFFF},
      {"program 12: three in, one light", 12, 3, 1, "i"},
      {"program 12: twenty random, four lights", 12, 20, 4, "iioiizio"},
      {"program 12: all out", 12, 5, 2, "o"},
      {"program 12: negative light count", 12, 5, 0x8001, "i"},
      // program 28: program 9's first stage from its own first pair, without the empty pairs
      {"program 28: three in, no light", 28, 3, 0, "i"},
      {"program 28: four in, two lights", 28, 4, 2, "i"},
      {"program 28: twenty random, four lights", 28, 20, 4, "iioiizio"},
      {"program 28: all out", 28, 6, 2, "o"},
      {"program 28: negative light count", 28, 5, 0x8001, "i"},
      {"program 28: end bits 0x7FFF", 28, 4, 1, "i", false, 0x7FFF},
      {"program 28: end bits 0xFFFE", 28, 4, 0, "i", false, 0xFFFE},
      {"program 28: end bits 0xFFFF, no end", 28, 4, 1, "i", false, 0xFFFF},
      // program 34: program 28 with the half-width 1024.0 (x and y from 2048 - 1500 to 2048 + 1500:
      // some vertices beyond it), and on program 28's bound, out of program 34's
      {"program 34: three in, no light", 34, 3, 0, "i"},
      {"program 34: twenty random, four lights", 34, 20, 4, "iioiizio"},
      {"program 34: on program 28's bound", 34, 5, 1, "e"},
      {"program 34: all out", 34, 6, 2, "o"},
      {"program 34: end bits 0x7FFF", 34, 4, 1, "i", false, 0x7FFF},
  };
  for (const Case& c : SideCases()) kCases.push_back(c);
  Random r(6007);
  u32 fog_floor = 0, fog_ceiling = 0;  // vertices whose fog the clamp took to 0 and to 255
  for (const Case& c : kCases) {
    Batch b;
    for (u32 i = 0; i < 4; ++i) {
      b.c[i] = Lanes(r, -1, 1);
      b.transform[i] = Quad{};
      b.transform[i].w[i] = Bits(1.0f);  // the clip position is the input position
      b.point_colour[i] = Lanes(r, 0, 120);
    }
    // Model axes near the unit axes, each with a random sign, so that a point light placed by its
    // position in the stream lands near the vertex it is meant for once moved into model space.
    float sign[3];
    for (u32 i = 0; i < 3; ++i) {
      sign[i] = r.Chance(50) ? 1.0f : -1.0f;
      b.model[i] = Lanes(r, -0.01f, 0.01f);
      b.model[i].w[i] = Bits(sign[i] * r.Between(0.99f, 1.01f));
    }
    b.model[3] = Floats(r.Between(-50, 50), r.Between(-50, 50), r.Between(-50, 50), 1.0f);
    if (c.end_bits != 0) b.model[3].w[3] = (b.model[3].w[3] & 0xFFFF0000u) | c.end_bits;
    if (FromData(c.program)) {
      NearInverseA(b);
      b.first[0] = Tag(1, true, 0, 1);
      b.first[1] = Lanes(r, -1, 1);
    }
    for (u32 i = 0; i < 3; ++i) b.light[i] = Lanes(r, 0, 1);
    b.ambient = Lanes(r, 0, 40);
    b.fog = Floats(0, 0, r.Between(-100, 100), r.Between(-200, 400));
    b.lights = c.lights;
    b.vf29 = Lanes(r, -5, 5);
    b.header[0] = Tag(1, true, 0, 1);
    b.header[1] = Lanes(r, 0, 1);
    const size_t letters = c.pattern.size();
    const auto letter = [&](u32 k) { return c.pattern[std::min<size_t>(k, letters - 1)]; };
    std::vector<bool> bright(c.n);
    for (u32 k = 0; k < c.n; ++k) {
      const char want = letter(k);
      const float w = r.Between(0.5f, 2.0f);
      const float half = c.sides && c.program == 34 ? 1024.0f : 2047.0f;
      const float spread = c.sides ? half - 100.0f : 1500.0f;
      float x = 2048.0f + r.Between(-spread, spread), y = 2048.0f + r.Between(-spread, spread), z = r.Between(1, 1000);
      if (want == 'o') x = 2048.0f + (c.sides ? half : 2047.0f) + r.Between(1, 500);
      if (want == 'l') x = 2048.0f - half - r.Between(1, 500);
      if (want == 'u') y = 2048.0f + half + r.Between(1, 500);
      if (want == 'd') y = 2048.0f - half - r.Between(1, 500);
      if (want == 'z') z = -r.Between(1, 1000);
      if (want == 'e') x = 2048.0f + 2047.0f;
      Vertex v;
      v.position = Floats(x * w, y * w, z * w, w);
      if (want == 'e') v.position = Floats(x * 2, y * 2, z * 2, 2.0f);
      if ((c.zero_w && k == 1) || want == 'w') v.position = Floats(x, y, z, 0.0f);
      v.normal = Lanes(r, -1, 1);
      v.texture = Lanes(r, 0, 1);
      // Most colours in [0, 2]; every third vertex's far above what the clamp at 255 lets through
      // (its alpha as well, which only the clamp limits).
      bright[k] = k % 3 == 1;
      v.colour = bright[k] ? Floats(r.Between(200, 400), r.Between(200, 400), r.Between(200, 400), r.Between(256, 1000))
                           : Lanes(r, 0, 2);
      b.vertices.push_back(v);
    }
    // Point lights among the vertices of the model, falling off over a few hundred units.
    for (u32 j = 0; j < 4; ++j) {
      const Quad& near = b.vertices[r.Below(c.n)].position;
      float at[3];
      for (u32 l = 0; l < 3; ++l) at[l] = (F(near.w[l]) + r.Between(-100, 100)) * sign[l] + F(b.model[3].w[l]);
      b.point[j] = Floats(at[0], at[1], at[2], r.Between(1e-6f, 2e-5f));
    }
    const std::string at = std::string(c.what);
    const VuFloatMode mode;
    if (FromData(c.program)) Stage1Transform(b);  // A·B in the VU's rounding
    testing::vu::Clear(vu);
    LoadImage(vu, c.program);
    Lay(vu, b);
    for (u32 q = 0x4A; q < 0x52; ++q) Put(vu, q, Floats(-7, -7, -7, -7));  // what a run without lights keeps
    if (c.program == 7) {
      Program7Registers(vu, b);
    } else if (c.program == 11) {
      Program11Registers(vu, b);
    } else if (c.program == 6) {
      Program6Registers(vu, b);
    } else if (c.program == 12) {
      // program 6's whole run, its packets not kept, then the batch again at the other TOP
      Program6Registers(vu, b);
      vu.translated_on = 0;
      vu.jit_on = 0;
      vu.packet_sink = [](const u32*, u32) {};
      VuRunState before;
      before.pc = 0x1110;
      vu.Interpret(before, kBudget);
      ASSERT_TRUE(before.stop) << at;
      b.top = 0x240;
      Lay(vu, b);
      vu.kicks = 0;
      std::memcpy(b.vf29.w, vu.regs.vf[29].u, 16);  // what that run left in VF29 (the second pass writes it)
    } else {
      Program9Data(vu, b);
      // Its entry block reads no register; VF29's w lane, which the vertex loop never writes,
      // reaches every STQ qword, as in every program of the family.
      for (u32 v = 1; v < 32; ++v) Set(vu.regs.vf[v], Floats(-5, -5, -5, -5));
      Set(vu.regs.vf[29], b.vf29);
      for (u32 v = 1; v < 16; ++v) vu.regs.vi[v] = 0x1234;
    }
    vu.translated_on = 0;
    vu.jit_on = 0;
    std::vector<u32> gif;
    vu.packet_sink = [&gif](const u32* words, u32 count) { gif.insert(gif.end(), words, words + count); };
    const Result m = Model(b, c.program);
    VuRunState rs;
    rs.pc = EntryOf(c.program);
    // Pair by pair, with the VU cycle at which the run reaches each block start.
    std::vector<std::pair<u32, u64>> reached;
    const u64 start = vu.cycle;
    for (u32 last = rs.pc; !rs.stop && rs.cycles < kBudget;) {
      vu.Interpret(rs, rs.cycles + 1);
      const bool loop_again = rs.pc == 0x13A0 && last == 0x1468;  // the vertex loop's back edge
      if (rs.pc != last && !loop_again &&
          ((rs.pc == 0x1230 && (c.program == 7 || FromData(c.program))) || rs.pc == 0x13A0 || rs.pc == 0x1660 ||
           rs.pc == 0x1810 || rs.pc == 0x1828)) {
        reached.push_back({rs.pc, vu.cycle});
      }
      last = rs.pc;
    }
    EXPECT_TRUE(rs.stop) << at;
    EXPECT_EQ(rs.pc, 0x1838u) << at;
    EXPECT_EQ(rs.cycles, m.pairs) << at;
    EXPECT_EQ(gif, m.gif) << at;
    // the empty pairs ahead of the first stage at 0x1000
    const u64 lead = c.program == 17 ? 230 : c.program == 9 ? 114 : 0;
    if (FromData(c.program)) {
      // the first stage: A·B, the header copy, the clip bound and the cleared registers
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Words(vu, 8 + i), Words(b.transform[i])) << at << " A·B column " << i;
      EXPECT_EQ(Words(vu, 0x49), Words(vu, 0x40)) << at;
      if (EndsAtOnce(b)) {
        // the registers the stage clears, and the clip bound
        EXPECT_EQ(std::vector<u32>(vu.regs.vf[18].u, vu.regs.vf[18].u + 4),
                  Words(Floats(0, 0, 0, c.program == 34 ? 1024.0f : 2047.0f)))
            << at;
        for (const u32 v : {17u, 19u, 24u}) {
          EXPECT_EQ(std::vector<u32>(vu.regs.vf[v].u, vu.regs.vf[v].u + 4), Words(Quad{})) << at << " VF" << v;
        }
        EXPECT_EQ(vu.kicks, 1u) << at;
        EXPECT_EQ(reached, (std::vector<std::pair<u32, u64>>{{0x1828, start + lead + 25}})) << at;
        EXPECT_EQ(vu.cycle, start + lead + 27) << at;
        EXPECT_EQ(vu.regs.vi[11], c.lights & 0xFFFF) << at;
        EXPECT_EQ(vu.regs.vi[12], (c.end_bits - 0x7FFF) & 0xFFFF) << at;
        continue;
      }
    }
    EXPECT_EQ(vu.kicks, (m.drawn ? 2u : 1u) + (FromData(c.program) ? 1u : 0u)) << at;
    const bool lights = static_cast<int16_t>(c.lights) > 0;
    for (u32 j = 0; j < 4; ++j) {
      if (c.program == 6 || c.program == 11 || c.program == 12 || lights) {
        EXPECT_EQ(Words(vu, 0x4A + j), Words(m.point_model[j])) << at << " light " << j;
        EXPECT_EQ(Words(vu, 0x4E + j), Words(m.point_colour[j])) << at << " light colour " << j;
      } else {
        if (j < 3) {
          EXPECT_EQ(Words(vu, 0x4A + j), Words(Floats(-7, -7, -7, -7))) << at << " light " << j;
        }
        EXPECT_EQ(Words(vu, 0x4E + j), Words(Floats(-7, -7, -7, -7))) << at << " light colour " << j;
      }
    }
    EXPECT_EQ(Words(vu, b.top + 0x10B), Words(BatchTag(c.n))) << at;
    for (u32 k = 0; k < c.n; ++k) {
      // A batch that is not drawn leaves the last vertex with only its STQ qword.
      const u32 qwords = !m.drawn && k == c.n - 1 ? 1 : 3;
      for (u32 i = 0; i < qwords; ++i) {
        EXPECT_EQ(Words(vu, b.top + 0x10C + 3 * k + i), Words(m.records[3 * k + i]))
            << at << " vertex " << k << " qword " << i;
      }
    }
    EXPECT_EQ(vu.regs.vi[6], m.vi06) << at;
    EXPECT_EQ(vu.regs.vi[5], b.top) << at;
    EXPECT_EQ(vu.regs.vi[13], c.n) << at;
    EXPECT_EQ(vu.regs.vi[8], b.top + 0x10B) << at;
    if (!m.drawn || !lights) {
      EXPECT_EQ(vu.regs.vi[7], b.top + 1 + 4 * c.n) << at;  // the point-light pass takes VI07 over
    }
    // The schedule: the set-up without a stall but the one at 0x10E8, a pass of 28 cycles, the drain
    // to 0x1660 (or 0x1828), 14 cycles a vertex and 54 more for each point light, then the two
    // pairs of the light loop's head and the five of the kick and the end.
    std::vector<std::pair<u32, u64>> want;
    u64 t = start;
    if (c.program == 7) want.push_back({0x1230, t += lights ? 47 : 3});
    if (FromData(c.program)) want.push_back({0x1230, t += lead + (lights ? 71 : 27)});  // one stall at 0x10E8
    // program 12: the entry's branch pair and its slot, then the front end's 23 pairs
    want.push_back({0x13A0, t += c.program == 7 || FromData(c.program) ? 46
                                 : c.program == 11                     ? 86
                                 : c.program == 12                     ? 25
                                                                       : 82});
    if (m.drawn) {
      want.push_back({0x1660, t += 28 * c.n + 6});
      for (u32 j = 0; lights && j < c.lights; ++j) want.push_back({0x1660, t += 14 * c.n + 54});
      want.push_back({0x1810, t += 2});
      want.push_back({0x1828, t += 3});
    } else {
      want.push_back({0x1828, t += 28 * c.n - 3});
    }
    EXPECT_EQ(reached, want) << at;
    EXPECT_EQ(vu.cycle, t + 2) << at;
    // The cases mean what they say.
    const std::string what = c.what;
    if (what == "only vertex 5 out") {
      EXPECT_EQ(m.adc, (std::vector<bool>{false, false, false, false, false, true, true, true, false})) << at;
    }
    if (what == "all out, lights" || what == "all behind" || what.find("all out") != std::string::npos ||
        what == "program 34: on program 28's bound") {
      EXPECT_FALSE(m.drawn) << at;
    } else {
      EXPECT_TRUE(m.drawn) << at;
    }
    if (what == "on the bound") {
      EXPECT_FALSE(m.out[0]) << at;
    }
    if (what == "program 34: on program 28's bound") {
      EXPECT_TRUE(m.out[0]) << at;  // 2047 from the centre: beyond 1024
    }
    if (c.zero_w) {
      EXPECT_EQ(F(m.records[3].w[0]), F(b.vertices[1].texture.w[0]) * F(0x7F7FFFFFu)) << at;
    }
    for (u32 k = 0; k < c.n; ++k) {
      const char want = letter(k);
      if (want == 'o' || want == 'l' || want == 'u' || want == 'd' || want == 'z') {
        EXPECT_TRUE(m.out[k]) << at << " vertex " << k;
      }
      if (want == 'i' && !(c.zero_w && k == 1) && (c.sides || c.program != 34)) {
        EXPECT_FALSE(m.out[k]) << at << " vertex " << k;
      }
      // The clamps act: alpha from the colour alone, the others from the lit colour.
      if (bright[k]) {
        EXPECT_EQ(m.records[3 * k + 1].w[3], 255u) << at << " vertex " << k;
      } else {
        EXPECT_LT(m.records[3 * k + 1].w[3], 255u) << at << " vertex " << k;
      }
      const u32 fog = m.records[3 * k + 2].w[3] & 0x7FFF;
      fog_floor += fog == 0, fog_ceiling += fog == 4080;
    }
  }
  EXPECT_GT(fog_floor, 0u);
  EXPECT_GT(fog_ceiling, 0u);
}

}  // namespace
}  // namespace zo2zori
