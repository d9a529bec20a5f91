// Tests of the preview mesh lighting F_00242D28 (generated/guest/lifted_016/00242b00.cpp): every
// colour of meshes of 0 to 8 normals against an independent model of the VU0 operations
// (00242b00_lighting_model.py), worked cases in whole numbers (a normal facing away, light above
// 1.0, the ceiling, negative colours, the w lane, saturation), the loop heads, the registers
// written and kept, the bytes written, overlapping and unaligned tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kV0;
using lifted::kV1;

// The three tables lie 0x1000 bytes apart, so kArea spans all of them and each has room for 256
// quadwords before it would run into the next.
constexpr u32 kColour = 0x01000000, kNormals = 0x01001000, kColours = 0x01002000, kArea = 0x3000;

using Quad = std::array<u32, 4>;
Quad Vec(float x, float y, float z, float w) { return {Bits(x), Bits(y), Bits(z), Bits(w)}; }
// Results are compared as raw words, so a negative lane is written as its two's complement: -220
// becomes ffffff24.
Quad Ints(i32 r, i32 g, i32 b, i32 a) {
  return {static_cast<u32>(r), static_cast<u32>(g), static_cast<u32>(b), static_cast<u32>(a)};
}

// The rows go into registers, the two quads into guest memory. Rows 0 to 2 are light directions, 3
// to 5 the colours of those lights and 6 the ambient term; colour multiplies the lit sum, and
// ceiling caps the product before it becomes an integer.
struct Lights {
  std::array<Quad, 7> rows;  // vf5 ... vf11
  Quad colour, ceiling;
};

// Directions along the axes, light colours 100 (red), 50 (green), 25 (blue), ambient (10, 20, 30).
const Lights kAxes = {{Vec(1, 0, 0, 0), Vec(0, 1, 0, 0), Vec(0, 0, 1, 0), Vec(100, 0, 0, 0), Vec(0, 50, 0, 0),
                       Vec(0, 0, 25, 0), Vec(10, 20, 30, 0)},
                      Vec(2, 2, 2, 128),
                      Vec(255, 255, 255, 128)};

// Tilted directions with fractions, so that every rounding shows.
const Lights kTilted = {{Vec(0.7f, -0.31f, 0.2f, 0.05f), Vec(0.13f, 0.9f, -0.44f, 0.1f),
                         Vec(-0.5f, 0.27f, 0.81f, 0.3f), Vec(97.3f, 12.1f, 3.7f, 0), Vec(5.5f, 88.8f, 9.1f, 0),
                         Vec(1.25f, 7.75f, 66.6f, 0), Vec(20.2f, 18.9f, 33.3f, 0)},
                        Vec(1.1f, 0.95f, 1.3f, 101.7f),
                        Vec(250.5f, 180.0f, 255.0f, 120.0f)};

// Eight normals, the largest count tested. They are not all of unit length (the fifth has x =
// 1.5), and the second has w = 1, so neither a length of 1 nor a zero w is taken for granted.
const std::vector<Quad> kNormalsList = {Vec(0.6f, 0.64f, 0.48f, 0), Vec(-0.3f, 0.9f, 0.1f, 1),
                                        Vec(0.0f, -1.0f, 0.0f, 0), Vec(0.577f, 0.577f, 0.577f, 0),
                                        Vec(1.5f, 0.2f, -0.9f, 0), Vec(-0.8f, -0.6f, 0.0f, 0),
                                        Vec(0.1f, 0.2f, 0.97f, 0), Vec(0.33f, -0.33f, 0.88f, 0)};

struct Lit {
  Context before{}, after{};
  RecordList<u32> heads;
  std::string outside;
};

// Lays the tables and registers, runs the routine once and returns the contexts around the call,
// the loop heads and a report of stray writes. The colours stay in guest memory, where the tests
// read them afterwards.
Lit Light(const Lights& l, const std::vector<Quad>& normals, i64 count, u32 normals_at = kNormals,
          u32 colours_at = kColours) {
  Rows rows({game::kLight});
  Poison(kColour, kArea);
  for (int k = 0; k < 4; ++k) {
    Put32(kColour + 4 * k, l.colour[k]);
    Put32(game::kCeiling + 4 * k, l.ceiling[k]);
  }
  // The normals are laid at the address rounded down to 16, because the routine's quadword
  // accesses drop the low four bits. With normals_at = kNormals + 4 they still start at kNormals.
  for (size_t i = 0; i < normals.size(); ++i)
    for (int k = 0; k < 4; ++k) Put32((normals_at & ~15u) + 16 * static_cast<u32>(i) + 4 * k, normals[i][k]);
  // Taken after the inputs are laid, so that the differences are the routine's own. The margins
  // around the tables and the ceiling catch a store just before or just after them.
  MemorySnapshot snapshot({{kColour - 0x100, kArea + 0x200}, {game::kCeiling - 0x40, 0x80}});
  Context ctx = NewGuestContext();
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 4; ++k) ctx.vf[5 + r].u[k] = l.rows[r][k];
  // Each lane gets its own pattern, such as 0x40000203 for lane 3 of vf2, so a lane that was
  // overwritten or swapped shows up in the comparison with the entry state.
  for (unsigned v = 1; v <= 4; ++v)
    for (int k = 0; k < 4; ++k) ctx.vf[v].u[k] = 0x40000000 + 0x100 * v + k;
  for (unsigned v = 16; v <= 18; ++v)
    for (int k = 0; k < 4; ++k) ctx.vf[v].u[k] = 0x3F000000 + 0x100 * v + k;
  ctx.vi[lifted::kVuQ] = Bits(0.25f);
  SetArgs(ctx, {kColour, normals_at, colours_at, static_cast<u64>(count)});
  Lit lit;
  // Copied once the arguments are in place, so before is the exact state the routine starts from.
  lit.before = ctx;
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kLight);
    lit.heads = heads.Heads();
  }
  lit.after = ctx;
  // A count of zero or below permits no writes: the allowed range is then empty and any change in
  // the snapshot is reported.
  const u32 n = count > 0 ? static_cast<u32>(count) : 0;
  lit.outside = snapshot.ChangesOutside({{colours_at & ~15u, 16 * n}});
  return lit;
}

Quad Words(u32 a) { return {Get32(a), Get32(a + 4), Get32(a + 8), Get32(a + 12)}; }
std::string Hex(const Quad& q) {
  char text[64];
  std::snprintf(text, sizeof text, "%08x %08x %08x %08x", q[0], q[1], q[2], q[3]);
  return text;
}

// Sends the model one line per normal: seven rows, colour, ceiling and normal, 40 hexadecimal
// words in all. Each answer row is the four words of one colour, in the order of the normals.
std::vector<Quad> Model(const Lights& l, const std::vector<Quad>& normals) {
  std::vector<std::string> lines;
  for (const Quad& n : normals) {
    std::string line;
    for (const Quad& q : l.rows) line += Hex(q) + " ";
    lines.push_back(line + Hex(l.colour) + " " + Hex(l.ceiling) + " " + Hex(n));
  }
  std::vector<Quad> out;
  for (const auto& row :
       ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00242b00_lighting_model.py", lines)) {
    EXPECT_EQ(row.size(), 4u);
    Quad q{};
    // The size check above does not stop the test, so the loop is bounded by the row as well;
    // lanes that a short row lacks stay 0.
    for (size_t k = 0; k < 4 && k < row.size(); ++k) q[k] = row[k];
    out.push_back(q);
  }
  return out;
}

// v0 = 1, v1 = the ceiling's address, vf26/vf27 loaded; every other general register, vf1-vf4, Q
// and (below three normals) vf17 and vf18 as on entry.
void ExpectRegisters(const Lit& lit, const Lights& l, i64 count) {
  EXPECT_EQ(lit.after.gpr[kV0], 1u);
  EXPECT_EQ(lit.after.gpr[kV1], game::kCeiling);
  for (unsigned r = 0; r < 32; ++r) {
    if (r != kV0 && r != kV1) {
      EXPECT_EQ(lit.after.gpr[r], lit.before.gpr[r]) << "gpr " << r;
    }
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(lit.after.vf[26].u[k], l.colour[k]);
    EXPECT_EQ(lit.after.vf[27].u[k], l.ceiling[k]);
    for (unsigned v = 0; v <= 11; ++v) EXPECT_EQ(lit.after.vf[v].u[k], lit.before.vf[v].u[k]) << "vf" << v;
    // The loop that takes three normals at a time is the one that uses vf17 and vf18, so with
    // fewer than three they must come back unchanged.
    if (count < 3) {
      EXPECT_EQ(lit.after.vf[17].u[k], lit.before.vf[17].u[k]);
      EXPECT_EQ(lit.after.vf[18].u[k], lit.before.vf[18].u[k]);
    }
  }
  EXPECT_EQ(lit.after.vi[lifted::kVuQ], lit.before.vi[lifted::kVuQ]);
}

class LightingCount : public testing::TestWithParam<u32> {};

TEST_P(LightingCount, EveryColourAsTheModelAndTheLoopsByCount) {
  const u32 n = GetParam();
  const std::vector<Quad> normals(kNormalsList.begin(), kNormalsList.begin() + n);
  const std::vector<Quad> expected = Model(kTilted, normals);
  const Lit lit = Light(kTilted, normals, n);
  for (u32 i = 0; i < n; ++i) EXPECT_EQ(Hex(Words(kColours + 16 * i)), Hex(expected[i])) << "colour " << i;
  // The triples run first and the single loop takes the remainder: n = 8 gives two triple heads,
  // then two single heads.
  std::vector<u32> heads(n / 3, game::kLightTripleHead);
  heads.insert(heads.end(), n % 3, game::kLightSingleHead);
  EXPECT_EQ(lit.heads, heads);
  EXPECT_EQ(lit.outside, "");
  ExpectRegisters(lit, kTilted, n);
}

// Count 0 enters neither loop, 1 and 2 just the single one, 3 and 6 just the triple one, and 4, 5
// and 8 both.
INSTANTIATE_TEST_SUITE_P(Counts, LightingCount, testing::Values(0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u));

struct LightCase {
  const char* name;
  Quad normal, colour;
  Quad expected;
};

// Each lane is colour * (sum of light * max(dot, 0) + ambient). For the red light that is 2 * (100
// + 10) = 220, 2 * 20 = 40 and 2 * 30 = 60; with x = 3 the red lane would be 2 * 310 = 620 and is
// capped at 255. The w lane is the colour's own w as an integer.
const LightCase kCases[] = {
    {"facing away: colour * ambient", Vec(-1, -1, -1, 0), Vec(2, 2, 2, 128), Ints(20, 40, 60, 128)},
    {"red light", Vec(1, 0, 0, 0), Vec(2, 2, 2, 128), Ints(220, 40, 60, 128)},
    {"mixed lights", Vec(0.5f, 1, 2, 0), Vec(1, 1, 1, 64), Ints(60, 70, 80, 64)},
    {"above 1.0, capped only by the ceiling", Vec(3, 0, 0, 0), Vec(2, 2, 2, 128), Ints(255, 40, 60, 128)},
    {"w lane has no effect", Vec(1, 0, 0, 99), Vec(2, 2, 2, 128), Ints(220, 40, 60, 128)},
    {"negative colour", Vec(1, 0, 0, 0), Vec(-2, -1, 0.5f, -3), Ints(-220, -20, 15, -3)},
    {"fraction truncated", Vec(0, 0, 0, 0), Vec(0.33f, 0.33f, 0.33f, 0.999f), Ints(3, 6, 9, 0)},
    {"saturates", Vec(1, 0, 0, 0), Vec(1e10f, -1e10f, 1, 1), Ints(2147483647, -2147483647 - 1, 30, 1)},
};

TEST(LightingCases, WorkedCasesInWholeNumbers) {
  for (const LightCase& lc : kCases) {
    SCOPED_TRACE(lc.name);
    Lights l = kAxes;
    l.colour = lc.colour;
    // Under the usual ceiling of 255 the large value would never reach the conversion. 3e9 lies
    // above 2147483647, so here the conversion itself has to saturate.
    if (lc.colour[0] == Bits(1e10f)) l.ceiling = Vec(3e9f, 3e9f, 3e9f, 3e9f);
    const Lit lit = Light(l, {lc.normal}, 1);
    EXPECT_EQ(Hex(Words(kColours)), Hex(lc.expected));
    EXPECT_EQ(lit.outside, "");
  }
}

TEST(LightingCases, TablesMayOverlapOrBeUnaligned) {
  const std::vector<Quad> expected = Model(kTilted, kNormalsList);
  {
    SCOPED_TRACE("colours over the normals");
    // Each colour replaces the normal of the same index, so a normal must be read before its own
    // slot is stored. The expected values come from the host's list and are not affected.
    Light(kTilted, kNormalsList, 8, kNormals, kNormals);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Hex(Words(kNormals + 16 * i)), Hex(expected[i])) << i;
  }
  {
    SCOPED_TRACE("addresses not multiples of 16");
    // Both addresses round down to the table starts, so the colours are looked for at kColours and
    // not 12 bytes further on.
    const Lit lit = Light(kTilted, kNormalsList, 8, kNormals + 4, kColours + 12);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Hex(Words(kColours + 16 * i)), Hex(expected[i])) << i;
    EXPECT_EQ(lit.outside, "");
  }
}

}  // namespace
