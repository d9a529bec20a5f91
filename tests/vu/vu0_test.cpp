// VU0 macro mode: COP2 words run on a context's VU0 registers, the FMAC decoder shared with the
// VU interpreter, the COP2 moves and VCALLMS. Every test knows both modes: CTest runs this program
// once as it is and once with PS2RT_EE_ROUND_NEAREST set to an empty value.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "tests/fixtures/fixture.h"
#include "tests/oracle/ee_float_vectors.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/errors.h"
#include "zo2zori/vu.h"

namespace {

using lifted::Context;
using lifted::FmacForm;
using lifted::FmacOp;

// Eight digits with leading zeros keep the width fixed: "0x", the digits and the terminator take
// 11 of the 16 bytes. The digits are upper case, and FmacSecondOperands compares this output with
// literal strings, so a change of format breaks its table.
std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// ---- COP2 words ----

constexpr u32 kX = 8, kY = 4, kZ = 2, kW = 1, kXYZW = 15;

// First opcode space: funct, destination mask, ft, fs, fd.
constexpr u32 Word(u32 funct, u32 dest, u32 ft, u32 fs, u32 fd) {
  // The fields are joined by OR without masking, so an argument wider than its field would spill
  // into its neighbour. Word(0x28, kXYZW, 2, 1, 3) gives 0x4BE208E8.
  return 0x4A000000u | dest << 21 | ft << 16 | fs << 11 | fd << 6 | funct;
}
// Second opcode space: op = bits 6-10 * 4 + bits 0-1, with funct 0x3C-0x3F.
constexpr u32 Op(u32 op, u32 dest, u32 ft, u32 fs) {
  // The opcode is split because its low two bits take the place of the low funct bits. For op 0x15
  // the upper part is 5, which lands as 0x140, and 0x3C | 1 completes the low bits to 0x17D. There
  // is no fd field left, since bits 6-10 hold part of the opcode.
  return 0x4A000000u | dest << 21 | ft << 16 | fs << 11 | (op >> 2) << 6 | 0x3C | (op & 3);
}
// The divide unit's lane selectors sit in the mask bits: fsf bits 21-22, ftf bits 23-24.
constexpr u32 Lanes(u32 fsf, u32 ftf) { return ftf << 2 | fsf; }

// Two words from the game's code, as the assembler makes them.
static_assert(Op(0x15, kXYZW, 16, 16) == 0x4BF0817D, "VFTOI4.xyzw vf16, vf16");
// 0x2F splits into 0xB << 6 = 0x2C0 and 0x3F, so with no registers and no mask the low bits are
// 0x2FF.
static_assert(Op(0x2F, 0, 0, 0) == 0x4A0002FF, "VNOP");

// Values are written as bit patterns, because the tests compare bits: that keeps -0 apart from +0
// and lets a NaN be checked for its exact payload.
constexpr u32 kOne = 0x3F800000, kTwo = 0x40000000, kMax = 0x7F7FFFFF, kInf = 0x7F800000;

// A context whose VU0 registers are all distinct, recognisable values.
Context Filled(u32 seed = 1) {
  // The generator is seeded by the argument alone, so two calls with the same seed give identical
  // contexts. Tests use this to build a second starting state equal to the first.
  Context c{};
  std::mt19937 rng(seed);
  for (auto& v : c.vf) {
    // The mask clears the sign and the top exponent bit and the OR sets the next five bits, which
    // leaves exponents 0x7C to 0x7F. Each lane is therefore a positive float from 0.125 to just
    // under 2.0, with no zero, denormal, infinity or NaN among them.
    for (u32& lane : v.u) lane = (rng() & 0x3FFFFFFF) | 0x3E000000;  // ordinary floats
  }
  // VF0 holds the constant (0, 0, 0, 1), so the random lanes given to it by the loop are replaced.
  c.vf[0] = {};
  c.vf[0].u[3] = kOne;
  for (u32 i = 0; i < 32; ++i) c.vi[i] = rng();
  // VI1 to VI15 are 16-bit registers held in 32-bit slots, so their upper halves must be clear.
  // The control registers from 16 up keep all 32 random bits.
  for (u32 i = 1; i < 16; ++i) c.vi[i] &= 0xFFFF;
  c.vi[0] = 0;
  for (u32& lane : c.acc.u) lane = (rng() & 0x3FFFFFFF) | 0x3E000000;
  return c;
}

// Stores raw bits straight into the context, with no check for VF0 and no float conversion, so NaN
// and denormal patterns arrive unchanged.
void SetVf(Context& c, u32 reg, u32 x, u32 y, u32 z, u32 w) {
  c.vf[reg].u[0] = x, c.vf[reg].u[1] = y, c.vf[reg].u[2] = z, c.vf[reg].u[3] = w;
}

// The lanes are listed in the order x, y, z, w. One string per register lets a failed EXPECT_EQ
// show all four lanes at once.
std::string Lanes4(const lifted::Vector& v) {
  return Hex(v.u[0]) + " " + Hex(v.u[1]) + " " + Hex(v.u[2]) + " " + Hex(v.u[3]);
}

// Compares bytes and not floats, so equal NaN patterns match and zeros of different sign do not.
// The general registers are left out; a test that cares about them has to compare them itself.
bool SameVu(const Context& a, const Context& b) {
  return std::memcmp(a.vf, b.vf, sizeof a.vf) == 0 && std::memcmp(a.vi, b.vi, sizeof a.vi) == 0 &&
         std::memcmp(&a.acc, &b.acc, sizeof a.acc) == 0;
}

// Runs Cop2Slow and reports the abort reason, 0 when it returned.
u32 Slow(Context& c, u32 word) {
  // Only lifted::Abort is turned into a return value. Any other exception goes on to the test
  // framework and fails the test.
  try {
    lifted::Cop2Slow(c, word);
  } catch (const lifted::Abort& abort) {
    // This check sits here so that each aborting word that goes through Slow is also tested for
    // the address it reports, without the caller asking for it.
    EXPECT_EQ(Hex(abort.address), Hex(word)) << "the abort carries the instruction word";
    return abort.reason;
  }
  // Zero stands for a normal return, so callers that expect success compare with 0u and a failure
  // prints the abort reason.
  return 0;
}

// ---- the mode ----

TEST(Vu0, RoundingModeComesFromTheEnvironment) {
  // Presence of the variable decides, not its contents: getenv gives a non-null pointer for an
  // empty value too, and that must select rounding to nearest.
  EXPECT_EQ(lifted::kMacroNearest, std::getenv("PS2RT_EE_ROUND_NEAREST") != nullptr);
  EXPECT_EQ(lifted::kMacroNearest, generated::kNearest) << "one variable for the FPU and VU0";
  // This variable lets the test runner state which mode it meant to start. Without it, a run whose
  // rounding variable got lost would still pass, since the tests adapt their expected values to
  // the active mode.
  if (const char* expected = std::getenv("ZO2ZORI_TEST_ROUNDING")) {
    ASSERT_STREQ(expected, "nearest");
    EXPECT_TRUE(lifted::kMacroNearest);
  }
}

// ---- the documented edge cases ----

TEST(Vu0, FmacEdgeCases) {
  // Each row has one expected value per rounding mode. For 0x00FFFFFF * 0.5 the exact product lies
  // just under the smallest normal number: to nearest it rounds up to 0x00800000, while toward
  // zero it stays below the normal range and becomes 0. The VMAX and VMINI rows have equal columns
  // because they select an operand and do not round.
  struct Case {
    const char* what;
    u32 word;
    u32 s, t;         // VF1 lanes (all four) and VF2 lanes
    u32 truncating, nearest;  // VF3 lanes afterwards
  } const cases[] = {
      {"VADD inf + 1.0", Word(0x28, kXYZW, 2, 1, 3), kInf, kOne, kMax, kMax},
      // -FLT_MAX + 1.0 lies just inside the range: toward zero that is the next value down.
      {"VADD -inf + 1.0", Word(0x28, kXYZW, 2, 1, 3), 0xFF800000, kOne, 0xFF7FFFFE, 0xFF7FFFFF},
      {"VADD inf + inf", Word(0x28, kXYZW, 2, 1, 3), kInf, kInf, kMax, kMax},
      {"VSUB inf - inf", Word(0x2C, kXYZW, 2, 1, 3), kInf, kInf, 0, 0},
      {"VADD NaN + 1.0", Word(0x28, kXYZW, 2, 1, 3), 0x7FC00000, kOne, kMax, kMax},
      {"VADD denormal + 0", Word(0x28, kXYZW, 2, 1, 3), 0x00400000, 0, 0, 0},
      {"VADD -denormal + -0", Word(0x28, kXYZW, 2, 1, 3), 0x80400000, 0x80000000, 0x80000000, 0x80000000},
      {"VSUB 1.0 - 1.0", Word(0x2C, kXYZW, 2, 1, 3), kOne, kOne, 0, 0},
      {"VMUL FLT_MAX * 2", Word(0x2A, kXYZW, 2, 1, 3), kMax, kTwo, kMax, kMax},
      {"VMUL -FLT_MAX * 2", Word(0x2A, kXYZW, 2, 1, 3), 0xFF7FFFFF, kTwo, 0xFF7FFFFF, 0xFF7FFFFF},
      {"VMUL 1.5 * (1 + 2^-23)", Word(0x2A, kXYZW, 2, 1, 3), 0x3FC00000, 0x3F800001, 0x3FC00001, 0x3FC00002},
      {"VMUL smallest normal * 0.5", Word(0x2A, kXYZW, 2, 1, 3), 0x00800000, 0x3F000000, 0, 0},
      {"VMUL just above: 0x00FFFFFF * 0.5", Word(0x2A, kXYZW, 2, 1, 3), 0x00FFFFFF, 0x3F000000, 0, 0x00800000},
      {"VMUL inf * 0", Word(0x2A, kXYZW, 2, 1, 3), kInf, 0, 0, 0},
      {"VMAX -0, +0", Word(0x2B, kXYZW, 2, 1, 3), 0x80000000, 0, 0x80000000, 0x80000000},
      {"VMAX +0, -0", Word(0x2B, kXYZW, 2, 1, 3), 0, 0x80000000, 0, 0},
      {"VMAX -inf, 1.0", Word(0x2B, kXYZW, 2, 1, 3), 0xFF800000, kOne, kOne, kOne},
      {"VMAX NaN, 1.0: raw patterns", Word(0x2B, kXYZW, 2, 1, 3), 0x7FC00000, kOne, 0x7FC00000, 0x7FC00000},
      {"VMAX -1.0, -2.0", Word(0x2B, kXYZW, 2, 1, 3), 0xBF800000, 0xC0000000, 0xBF800000, 0xBF800000},
      {"VMINI -1.0, -2.0", Word(0x2F, kXYZW, 2, 1, 3), 0xBF800000, 0xC0000000, 0xC0000000, 0xC0000000},
      {"VMINI -0, +0", Word(0x2F, kXYZW, 2, 1, 3), 0x80000000, 0, 0x80000000, 0x80000000},
      {"VMINI 1.0, 0xFF800001", Word(0x2F, kXYZW, 2, 1, 3), kOne, 0xFF800001, 0xFF800001, 0xFF800001},
      {"VMINI denormal, +0", Word(0x2F, kXYZW, 2, 1, 3), 0x00000001, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Context ctx = Filled();
    // All four lanes get the same operands, so one expected value serves the whole register and a
    // lane that is handled differently shows up in the string comparison.
    SetVf(ctx, 1, c.s, c.s, c.s, c.s);
    SetVf(ctx, 2, c.t, c.t, c.t, c.t);
    ASSERT_EQ(Slow(ctx, c.word), 0u) << c.what;
    // The row 1.5 * (1 + 2^-23) shows the difference: the exact product is 1.5 units above
    // 0x3FC00000 in the last place, so truncation gives 0x3FC00001 and the tie to even gives
    // 0x3FC00002.
    const u32 want = lifted::kMacroNearest ? c.nearest : c.truncating;
    lifted::Vector expected;
    expected.u[0] = expected.u[1] = expected.u[2] = expected.u[3] = want;
    EXPECT_EQ(Lanes4(ctx.vf[3]), Lanes4(expected)) << c.what << " (Cop2Slow)";

    // The same through MacroFmac<true>, with the form translated code would pass.
    FmacOp op;
    ASSERT_TRUE(lifted::DecodeFmac(c.word, &op)) << c.what;
    // A fresh context is needed so that VF3 starts with its old random lanes. Reusing ctx would
    // leave the right answer in place even if MacroFmac wrote nothing.
    Context again = Filled();
    SetVf(again, 1, c.s, c.s, c.s, c.s);
    SetVf(again, 2, c.t, c.t, c.t, c.t);
    // The form carries the kind, the source and the ACC flag, while the register numbers and the
    // lane mask are still taken from the instruction word.
    lifted::MacroFmac<true>(again, c.word, FmacForm{op.kind, op.source, op.accumulate});
    EXPECT_EQ(Lanes4(again.vf[3]), Lanes4(expected)) << c.what << " (MacroFmac<true>)";
  }
}

TEST(Vu0, FmacDestinations) {
  // VADDAx with fd = 5 writes ACC, not VF5: through MacroFmac (the form says ACC), through
  // RunFmac with a decoded operation, and through Cop2Slow (where bits 6-10 are the opcode).
  for (int path = 0; path < 3; ++path) {
    // The context is rebuilt for every path, otherwise a later path could pass on the ACC value
    // left by an earlier one.
    Context c = Filled();
    const Context before = c;
    SetVf(c, 1, kOne, kTwo, 0x40400000, 0x40800000);
    // Only x is nonzero, which separates the broadcast from the lane-by-lane form: adding x
    // everywhere gives 2, 3, 4, 5, while a vector add would give 2, 2, 3, 4.
    SetVf(c, 2, kOne, 0, 0, 0);
    if (path == 0) {
      // The word has funct 0x00, which on its own means VADDx into VF5. The accumulate flag in the
      // form has to win over the fd field.
      lifted::MacroFmac<true>(c, Word(0x00, kXYZW, 2, 1, 5), FmacForm{lifted::kFmacAdd, lifted::kFmacLaneX, true});
    } else if (path == 1) {
      // The initialiser follows the member order kind, source, accumulate, fd, fs, ft, dest, so 5,
      // 1, 2 are fd, fs and ft.
      lifted::RunFmac(c, FmacOp{lifted::kFmacAdd, lifted::kFmacLaneX, true, 5, 1, 2, kXYZW});
    } else {
      ASSERT_EQ(Slow(c, Op(0x00, kXYZW, 2, 1)), 0u);
    }
    EXPECT_EQ(Lanes4(c.acc), "0x40000000 0x40400000 0x40800000 0x40A00000") << "path " << path;
    EXPECT_EQ(Lanes4(c.vf[5]), Lanes4(before.vf[5])) << "path " << path;
  }
  // VADD with fd = 0 writes nothing.
  {
    Context c = Filled();
    const Context before = c;
    ASSERT_EQ(Slow(c, Word(0x28, kXYZW, 2, 1, 0)), 0u);
    // The whole VU state is compared, so the discarded result must not turn up in ACC or in
    // another register either.
    EXPECT_TRUE(SameVu(c, before));
  }
  // Only the masked lanes change.
  for (u32 dest = 0; dest < 16; ++dest) {
    // The mask 0 is part of the loop and must leave the register wholly unchanged.
    Context c = Filled();
    const Context before = c;
    SetVf(c, 1, kOne, kOne, kOne, kOne);
    SetVf(c, 2, kOne, kOne, kOne, kOne);
    ASSERT_EQ(Slow(c, Word(0x28, dest, 2, 1, 7)), 0u);
    for (u32 i = 0; i < 4; ++i) {
      // Mask bit 8 stands for x, which is lane 0, so the bit moves down as the lane number goes
      // up. Filled gives only values below 2.0, so the sum kTwo can't be mistaken for an old lane.
      EXPECT_EQ(Hex(c.vf[7].u[i]), Hex((dest & (8 >> i)) ? kTwo : before.vf[7].u[i]))
          << "dest " << dest << " lane " << i;
    }
  }
}

TEST(Vu0, FmacSecondOperands) {
  // The operands are small whole numbers whose sums and products are exact, so a single expected
  // string is right in both rounding modes.
  Context base = Filled();
  SetVf(base, 1, kOne, kTwo, 0x40400000, 0x40800000);            // 1 2 3 4
  SetVf(base, 2, 0x40A00000, 0x40C00000, 0x40E00000, 0x41000000);  // 5 6 7 8
  base.vi[lifted::kVuQ] = 0x41100000;                               // 9
  base.vi[lifted::kVuI] = 0x41200000;                               // 10
  SetVf(base, 4, kOne, kOne, kOne, kOne);                           // ACC-like addend for MADD forms
  // ACC is 1 in every lane. The multiply-add rows can then be worked out by hand: VMSUBx gives 1 -
  // 1 * 5 = -4, which is 0xC0800000, in its first lane.
  base.acc = base.vf[4];
  struct Case {
    const char* what;
    u32 word;
    // Chooses which register holds the result, and by that also which one has to stay as it was.
    bool to_acc;
    const char* want;
  } const cases[] = {
      {"VADDx", Word(0x00, kXYZW, 2, 1, 3), false, "0x40C00000 0x40E00000 0x41000000 0x41100000"},
      {"VADDw", Word(0x03, kXYZW, 2, 1, 3), false, "0x41100000 0x41200000 0x41300000 0x41400000"},
      {"VSUBy", Word(0x05, kXYZW, 2, 1, 3), false, "0xC0A00000 0xC0800000 0xC0400000 0xC0000000"},
      {"VMULz", Word(0x1A, kXYZW, 2, 1, 3), false, "0x40E00000 0x41600000 0x41A80000 0x41E00000"},
      {"VMADDx = ACC + s * t.x", Word(0x08, kXYZW, 2, 1, 3), false, "0x40C00000 0x41300000 0x41800000 0x41A80000"},
      {"VMSUBx = ACC - s * t.x", Word(0x0C, kXYZW, 2, 1, 3), false, "0xC0800000 0xC1100000 0xC1600000 0xC1980000"},
      {"VMULq", Word(0x1C, kXYZW, 0, 1, 3), false, "0x41100000 0x41900000 0x41D80000 0x42100000"},
      {"VADDi", Word(0x22, kXYZW, 0, 1, 3), false, "0x41300000 0x41400000 0x41500000 0x41600000"},
      {"VMAXi", Word(0x1D, kXYZW, 0, 1, 3), false, "0x41200000 0x41200000 0x41200000 0x41200000"},
      {"VMINIi", Word(0x1F, kXYZW, 0, 1, 3), false, "0x3F800000 0x40000000 0x40400000 0x40800000"},
      {"VMADDq", Word(0x21, kXYZW, 0, 1, 3), false, "0x41200000 0x41980000 0x41E00000 0x42140000"},
      {"VMSUBi", Word(0x27, kXYZW, 0, 1, 3), false, "0xC1100000 0xC1980000 0xC1E80000 0xC21C0000"},
      {"VMUL", Word(0x2A, kXYZW, 2, 1, 3), false, "0x40A00000 0x41400000 0x41A80000 0x42000000"},
      {"VMULAw", Op(0x1B, kXYZW, 2, 1), true, "0x41000000 0x41800000 0x41C00000 0x42000000"},
      {"VMADDAz", Op(0x0A, kXYZW, 2, 1), true, "0x41000000 0x41700000 0x41B00000 0x41E80000"},
      {"VSUBAq", Op(0x24, kXYZW, 0, 1), true, "0xC1000000 0xC0E00000 0xC0C00000 0xC0A00000"},
      {"VMSUBA", Op(0x2D, kXYZW, 2, 1), true, "0xC0800000 0xC1300000 0xC1A00000 0xC1F80000"},
  };
  for (const Case& k : cases) {
    // Each row starts from a copy of base, so an ACC written by one row is not the addend of the
    // next.
    Context c = base;
    ASSERT_EQ(Slow(c, k.word), 0u) << k.what;
    EXPECT_EQ(Lanes4(k.to_acc ? c.acc : c.vf[3]), k.want) << k.what;
    if (k.to_acc) {
      EXPECT_EQ(Lanes4(c.vf[3]), Lanes4(base.vf[3])) << k.what << " leaves VF[fd]";
    } else {
      EXPECT_EQ(Lanes4(c.acc), Lanes4(base.acc)) << k.what << " leaves ACC";
    }
    // FmacResult gives the same lanes without writing, masked lanes only.
    FmacOp op;
    ASSERT_TRUE(lifted::DecodeFmac(k.word | (kXYZW << 21), &op));
    // Only x and z are requested here. The array out starts with nonzero values, so the zeros
    // expected in y and w show that FmacResult clears lanes outside the mask and doesn't skip
    // them.
    op.dest = kX | kZ;
    u32 out[4] = {1, 2, 3, 4};
    // The inputs must come from base and not from c, whose ACC may already hold the result.
    // VMADDAz on c would start from 8 and give 15 in x, where 1 + 1 * 7 = 8 is wanted.
    Context untouched = base;
    lifted::FmacResult(untouched, op, out);
    EXPECT_TRUE(SameVu(untouched, base)) << k.what;
    const lifted::Vector& full = k.to_acc ? c.acc : c.vf[3];
    EXPECT_EQ(Hex(out[0]), Hex(full.u[0])) << k.what;
    EXPECT_EQ(out[1], 0u) << k.what;
    EXPECT_EQ(Hex(out[2]), Hex(full.u[2])) << k.what;
    EXPECT_EQ(out[3], 0u) << k.what;
  }
}

// ---- the decoder, against the instruction tables ----

struct Expected {
  // When this is false the word is not an FMAC operation, and the kind and source below are
  // placeholders that the test does not compare.
  bool fmac;
  u32 kind, source;
};

// A second, table-like statement of the first opcode space, kept apart from DecodeFmac so that the
// two can be checked against each other. A change to the decoder's coverage has to be made here as
// well.
Expected ExpectedFirst(u32 funct) {
  using namespace lifted;
  const u32 lane_kinds[7] = {kFmacAdd, kFmacSub, kFmacMadd, kFmacMsub, kFmacMax, kFmacMin, kFmacMul};
  // These codes come in groups of four, one per broadcast lane, and the lane number itself is used
  // as the source value. Funct 0x1A is group 6, VMUL, with lane 2, so VMULz.
  if (funct <= 0x1B) return {true, lane_kinds[funct / 4], funct % 4};
  switch (funct) {
    case 0x1C: return {true, kFmacMul, kFmacQ};     // VMULq
    case 0x1E: return {true, kFmacMul, kFmacI};     // VMULi
    case 0x1D: return {true, kFmacMax, kFmacI};     // VMAXi
    case 0x1F: return {true, kFmacMin, kFmacI};     // VMINIi
    case 0x20: return {true, kFmacAdd, kFmacQ};     // VADDq
    case 0x22: return {true, kFmacAdd, kFmacI};     // VADDi
    case 0x21: return {true, kFmacMadd, kFmacQ};    // VMADDq
    case 0x23: return {true, kFmacMadd, kFmacI};    // VMADDi
    case 0x24: return {true, kFmacSub, kFmacQ};     // VSUBq
    case 0x26: return {true, kFmacSub, kFmacI};     // VSUBi
    case 0x25: return {true, kFmacMsub, kFmacQ};    // VMSUBq
    case 0x27: return {true, kFmacMsub, kFmacI};    // VMSUBi
    case 0x28: return {true, kFmacAdd, kFmacVector};
    case 0x29: return {true, kFmacMadd, kFmacVector};
    case 0x2A: return {true, kFmacMul, kFmacVector};
    case 0x2B: return {true, kFmacMax, kFmacVector};
    case 0x2C: return {true, kFmacSub, kFmacVector};
    case 0x2D: return {true, kFmacMsub, kFmacVector};
    case 0x2F: return {true, kFmacMin, kFmacVector};
    // Funct 0x2E falls in here: it is VOPMSUB, whose operands are crossed between lanes, so the
    // decoder is expected to refuse it. The same goes for the integer operations from 0x30 up.
    default: return {false, 0, 0};
  }
}

// The ACC forms follow the layout of the first space only in part, so they have their own table.
Expected ExpectedSecond(u32 op) {
  using namespace lifted;
  const u32 lane_kinds[4] = {kFmacAdd, kFmacSub, kFmacMadd, kFmacMsub};
  // Only four groups are regular here, as 0x10 to 0x17 are the conversions between integer and
  // float. The multiply group follows at 0x18.
  if (op <= 0x0F) return {true, lane_kinds[op / 4], op % 4};
  if (op >= 0x18 && op <= 0x1B) return {true, kFmacMul, op % 4};
  switch (op) {
    case 0x1C: return {true, kFmacMul, kFmacQ};
    case 0x1E: return {true, kFmacMul, kFmacI};
    case 0x20: return {true, kFmacAdd, kFmacQ};
    case 0x22: return {true, kFmacAdd, kFmacI};
    case 0x21: return {true, kFmacMadd, kFmacQ};
    case 0x23: return {true, kFmacMadd, kFmacI};
    case 0x24: return {true, kFmacSub, kFmacQ};
    case 0x26: return {true, kFmacSub, kFmacI};
    case 0x25: return {true, kFmacMsub, kFmacQ};
    case 0x27: return {true, kFmacMsub, kFmacI};
    case 0x28: return {true, kFmacAdd, kFmacVector};
    case 0x29: return {true, kFmacMadd, kFmacVector};
    case 0x2A: return {true, kFmacMul, kFmacVector};
    case 0x2C: return {true, kFmacSub, kFmacVector};
    case 0x2D: return {true, kFmacMsub, kFmacVector};
    // Codes 0x1D and 0x1F end here, although the same numbers mean VMAXi and VMINIi in the first
    // space. Code 0x2B has no ACC form, and 0x2E is the outer product VOPMULA.
    default: return {false, 0, 0};
  }
}

TEST(Vu0, DecodeFmacFollowsTheInstructionTables) {
  // The loop stops at 0x3C because the last four funct values select the second space, which has
  // its own loop below.
  for (u32 funct = 0; funct < 0x3C; ++funct) {
    const Expected e = ExpectedFirst(funct);
    // The three register numbers and the mask all differ, so swapped or wrongly shifted fields in
    // the decoder can't cancel out.
    const u32 word = Word(funct, kX | kW, 21, 13, 7);
    // The value 99 fits none of the expected fields, and accumulate starts as true where false is
    // expected. A field that the decoder forgets to fill is therefore noticed.
    FmacOp op{99, 99, true, 99, 99, 99, 99};
    ASSERT_EQ(lifted::DecodeFmac(word, &op), e.fmac) << "funct " << Hex(funct);
    if (!e.fmac) {
      // A refused word must leave the output alone; kind is sampled as the witness for that.
      EXPECT_EQ(op.kind, 99u) << "out untouched";
      continue;
    }
    EXPECT_EQ(op.kind, e.kind) << "funct " << Hex(funct);
    EXPECT_EQ(op.source, e.source) << "funct " << Hex(funct);
    EXPECT_FALSE(op.accumulate);
    EXPECT_EQ(op.fd, 7u);
    EXPECT_EQ(op.fs, 13u);
    EXPECT_EQ(op.ft, 21u);
    EXPECT_EQ(op.dest, kX | kW);
  }
  // Five bits from the fd position and two from funct give 128 codes.
  for (u32 op_code = 0; op_code < 128; ++op_code) {
    const Expected e = ExpectedSecond(op_code);
    // Here accumulate starts as false, the opposite of the first loop, since the second space must
    // set it to true. The fd member isn't compared, because its bits are opcode in these words.
    FmacOp op{99, 99, false, 99, 99, 99, 99};
    ASSERT_EQ(lifted::DecodeFmac(Op(op_code, kY, 30, 2), &op), e.fmac) << "op " << Hex(op_code);
    if (!e.fmac) continue;
    EXPECT_EQ(op.kind, e.kind) << "op " << Hex(op_code);
    EXPECT_EQ(op.source, e.source) << "op " << Hex(op_code);
    EXPECT_TRUE(op.accumulate);
    EXPECT_EQ(op.fs, 2u);
    EXPECT_EQ(op.ft, 30u);
    EXPECT_EQ(op.dest, kY);
  }
}

// ---- every word: implemented, or an abort that changes nothing ----

bool Unimplemented(bool second, u32 code) {
  // This is the list of codes that Cop2Slow is expected to refuse, separately for the two spaces.
  // Whoever adds an instruction there has to take its code out of here, or the sweep below fails
  // because the word no longer aborts.
  if (!second) return code >= 0x36 && code <= 0x3B;
  return code == 0x2B || (code >= 0x32 && code <= 0x37) || code == 0x3E || code == 0x3F || code > 0x43;
}

TEST(Vu0, EveryUnimplementedWordAbortsAndChangesNothing) {
  // An unusual control word (round down, a sticky flag) must come back exactly.
  const u32 saved = _mm_getcsr();
  // Bits 0x6000 select the rounding mode, where 0x2000 means round down, and 0x0020 is the sticky
  // inexact flag. Neither emulated mode uses round down, so a routine that restores some standard
  // value in place of the old one is caught.
  const u32 unusual = (saved & ~0x6000u) | 0x2000u | 0x0020u;
  for (int space = 0; space < 2; ++space) {
    for (u32 code = 0; code < (space ? 128u : 0x3Cu); ++code) {
      // Each code runs once with its operand fields empty and once with them full, so a decision
      // that wrongly depends on a register number or on the mask shows up.
      for (u32 fields : {0u, 0x01FFFFC0u}) {
        // The second space may only fill bits 11-24: bits 6-10 are part of its opcode, and setting
        // them would test a different instruction.
        const u32 word = (space ? Op(code, 0, 0, 0) : Word(code, 0, 0, 0, 0)) |
                         (fields & (space ? 0x01FFF800u : 0x01FFFFC0u));
        Context c = Filled(code + 17);
        const Context before = c;
        _mm_setcsr(unusual);
        const u32 reason = Slow(c, word);
        // Read directly after the call, before the saved mode is put back in the next step,
        // otherwise the comparison would always see the wrong value.
        const u32 after = _mm_getcsr();
        _mm_setcsr(saved);
        EXPECT_EQ(Hex(after), Hex(unusual)) << "MXCSR after " << Hex(word);
        if (Unimplemented(space == 1, code)) {
          EXPECT_EQ(reason, lifted::kAbortCop2) << Hex(word);
          // The check covers all VF and VI registers and ACC, so an instruction may not do half
          // its work and then give up.
          EXPECT_TRUE(SameVu(c, before)) << Hex(word) << " aborted after changing registers";
        } else {
          EXPECT_EQ(reason, 0u) << Hex(word);
        }
      }
    }
  }
  // VLQI: funct 0x3C-0x3F with op 0x34.
  Context c = Filled();
  // The sweep reaches this code only with all operand fields empty or all full. Here it runs with
  // a full mask and ordinary registers.
  EXPECT_EQ(Slow(c, Op(0x34, kXYZW, 1, 2)), lifted::kAbortCop2);
  EXPECT_EQ(Hex(_mm_getcsr()), Hex(saved));
}

TEST(Vu0, TruncatingModeIsRestoredAfterEveryOperation) {
  const u32 saved = _mm_getcsr();
  Context c = Filled();
  // 1.5 * (1 + 2^-23) is a tie, so the result alone tells which rounding mode was in force during
  // the multiplication.
  SetVf(c, 1, 0x3FC00000, 0x3FC00000, 0x3FC00000, 0x3FC00000);
  SetVf(c, 2, 0x3F800001, 0x3F800001, 0x3F800001, 0x3F800001);
  lifted::MacroFmac<true>(c, Word(0x2A, kXYZW, 2, 1, 3), FmacForm{lifted::kFmacMul, lifted::kFmacVector, false});
  EXPECT_EQ(Hex(_mm_getcsr()), Hex(saved));
  // Shows that the mode was really switched for the calculation; an unchanged control word alone
  // would also fit a routine that never touched it.
  EXPECT_EQ(Hex(c.vf[3].u[0]), Hex(lifted::kMacroNearest ? 0x3FC00002 : 0x3FC00001));
  ASSERT_EQ(Slow(c, Op(0x38, Lanes(0, 0), 2, 1)), 0u);  // VDIV
  EXPECT_EQ(Hex(_mm_getcsr()), Hex(saved));
  // MacroFmac<false> computes in the host's mode, whatever the variable says, and leaves it.
  for (u32 mode : {saved & ~0xE040u, saved | 0xE040u}) {
    // The bits 0xE040 are flush to zero, the two rounding bits and denormals as zero. The first
    // value clears them all, which means rounding to nearest, and the second sets them all, which
    // means toward zero with both flush options.
    _mm_setcsr(mode);
    lifted::MacroFmac<false>(c, Word(0x2A, kXYZW, 2, 1, 4), FmacForm{lifted::kFmacMul, lifted::kFmacVector, false});
    // The low six bits are sticky exception flags. The inexact product sets one of them, so they
    // are left out of the comparison on both sides.
    const u32 after = _mm_getcsr() & ~0x3Fu;
    _mm_setcsr(saved);
    EXPECT_EQ(Hex(after), Hex(mode & ~0x3Fu));
    // The expected value follows the host mode chosen in this loop and not kMacroNearest, which is
    // the difference from MacroFmac<true> above.
    EXPECT_EQ(Hex(c.vf[4].u[0]), Hex((mode & 0x6000u) == 0x6000u ? 0x3FC00001 : 0x3FC00002));
  }
}

// ---- the other instructions ----

TEST(Vu0, DivideUnit) {
  // The rows use Lanes(1, 2), so the dividend is read from y and the divisor from z. A zero
  // divisor gives FLT_MAX with the combined sign of both operands, so +0 / -0 becomes 0xFF7FFFFF.
  // Roots use the magnitude: 5 / sqrt(-25) is 1. An infinite operand counts as FLT_MAX, and inf /
  // 2 is 0x7EFFFFFF.
  struct Case {
    const char* what;
    u32 word;
    u32 s, t;  // VF1.y (dividend) and VF2.z (divisor or root operand)
    u32 truncating, nearest;
  } const cases[] = {
      {"VDIV 1 / 3", Op(0x38, Lanes(1, 2), 2, 1), kOne, 0x40400000, 0x3EAAAAAA, 0x3EAAAAAB},
      {"VDIV -1 / 0", Op(0x38, Lanes(1, 2), 2, 1), 0xBF800000, 0, 0xFF7FFFFF, 0xFF7FFFFF},
      {"VDIV +0 / -0", Op(0x38, Lanes(1, 2), 2, 1), 0, 0x80000000, 0xFF7FFFFF, 0xFF7FFFFF},
      {"VDIV 1 / -denormal", Op(0x38, Lanes(1, 2), 2, 1), kOne, 0x80000001, 0xFF7FFFFF, 0xFF7FFFFF},
      {"VDIV inf / 2", Op(0x38, Lanes(1, 2), 2, 1), kInf, kTwo, 0x7EFFFFFF, 0x7EFFFFFF},
      {"VDIV FLT_MAX / 0.5", Op(0x38, Lanes(1, 2), 2, 1), kMax, 0x3F000000, kMax, kMax},
      {"VDIV smallest normal / 4", Op(0x38, Lanes(1, 2), 2, 1), 0x00800000, 0x40800000, 0, 0},
      {"VDIV 1 / inf", Op(0x38, Lanes(1, 2), 2, 1), kOne, kInf, 0x00000000, 0x00000000},
      {"VSQRT -4", Op(0x39, Lanes(1, 2), 2, 1), 0, 0xC0800000, kTwo, kTwo},
      {"VSQRT 2", Op(0x39, Lanes(1, 2), 2, 1), 0, kTwo, 0x3FB504F3, 0x3FB504F3},
      {"VSQRT 5", Op(0x39, Lanes(1, 2), 2, 1), 0, 0x40A00000, 0x400F1BBC, 0x400F1BBD},
      {"VSQRT -0", Op(0x39, Lanes(1, 2), 2, 1), 0, 0x80000000, 0, 0},
      {"VSQRT denormal", Op(0x39, Lanes(1, 2), 2, 1), 0, 0x00000001, 0, 0},
      {"VSQRT inf: of FLT_MAX", Op(0x39, Lanes(1, 2), 2, 1), 0, kInf, 0x5F7FFFFF, 0x5F7FFFFF},
      {"VRSQRT 1 / 0", Op(0x3A, Lanes(1, 2), 2, 1), kOne, 0, kMax, kMax},
      {"VRSQRT -3 / sqrt(-0)", Op(0x3A, Lanes(1, 2), 2, 1), 0xC0400000, 0x80000000, 0xFF7FFFFF, 0xFF7FFFFF},
      {"VRSQRT 1 / sqrt(4)", Op(0x3A, Lanes(1, 2), 2, 1), kOne, 0x40800000, 0x3F000000, 0x3F000000},
      {"VRSQRT 1 / sqrt(2)", Op(0x3A, Lanes(1, 2), 2, 1), kOne, kTwo, 0x3F3504F3, 0x3F3504F3},
      {"VRSQRT 1 / sqrt(3)", Op(0x3A, Lanes(1, 2), 2, 1), kOne, 0x40400000, 0x3F13CD3A, 0x3F13CD3A},
      {"VRSQRT 5 / sqrt(-25)", Op(0x3A, Lanes(1, 2), 2, 1), 0x40A00000, 0xC1C80000, kOne, kOne},
  };
  for (const Case& k : cases) {
    Context c = Filled();
    // Only the selected lanes are replaced. The others keep their random values, so a mix-up of
    // the selectors gives a wrong quotient.
    c.vf[1].u[1] = k.s;
    c.vf[2].u[2] = k.t;
    Context expected = c;
    // The expected context differs from the start in Q alone, which makes the comparison at the
    // end of the loop a check for stray writes.
    expected.vi[lifted::kVuQ] = lifted::kMacroNearest ? k.nearest : k.truncating;
    ASSERT_EQ(Slow(c, k.word), 0u) << k.what;
    EXPECT_EQ(Hex(c.vi[lifted::kVuQ]), Hex(expected.vi[lifted::kVuQ])) << k.what;
    EXPECT_TRUE(SameVu(c, expected)) << k.what << " writes Q only";
  }
}

TEST(Vu0, ConversionsAbsAndMoves) {
  // One expected column is enough because these rows don't depend on the mode. VITOF0 of 16777217
  // is a tie that goes to 16777216 both ways, and VFTOI cuts off the fraction in either mode, so
  // -1.5 gives -1. Values out of range, infinities and NaNs become the largest or the smallest
  // integer according to their sign.
  struct Case {
    const char* what;
    u32 word;
    lifted::Vector in;    // VF1
    lifted::Vector want;  // VF2 afterwards (it starts as 0xAAAAAAAA in every lane)
  } const cases[] = {
      // clang-format off
      {"VFTOI4 inf, -inf, NaN, -NaN", Op(0x15, kXYZW, 2, 1), {.u = {kInf, 0xFF800000, 0x7FC00000, 0xFFC00000}},
       {.u = {0x7FFFFFFF, 0x80000000, 0x7FFFFFFF, 0x80000000}}},
      {"VFTOI0 1.5, -1.5, denormal, 2^31", Op(0x14, kXYZW, 2, 1),
       {.u = {0x3FC00000, 0xBFC00000, 0x00000001, 0x4F000000}},
       {.u = {1, 0xFFFFFFFF, 0, 0x7FFFFFFF}}},
      {"VFTOI12 2^-12, 0.5, -2^19, 2^19 - 2^-4", Op(0x16, kXYZW, 2, 1),
       {.u = {0x39800000, 0x3F000000, 0xC9000000, 0x48FFFFFE}}, {.u = {1, 0x800, 0x80000000, 0x7FFFFF00}}},
      {"VFTOI15 -1.0, 65536.0, x and w", Op(0x17, kX | kW, 2, 1), {.u = {0xBF800000, 0, 0, 0x47800000}},
       {.u = {0xFFFF8000, 0xAAAAAAAA, 0xAAAAAAAA, 0x7FFFFFFF}}},
      {"VITOF4 16, -8, 1, 0x1234560", Op(0x11, kXYZW, 2, 1), {.u = {16, 0xFFFFFFF8, 1, 0x1234560}},
       {.u = {kOne, 0xBF000000, 0x3D800000, 0x4991A2B0}}},
      {"VITOF0 16777217, -16777217, 0, 3", Op(0x10, kXYZW, 2, 1), {.u = {16777217, 0xFEFFFFFF, 0, 3}},
       {.u = {0x4B800000, 0xCB800000, 0, 0x40400000}}},
      {"VITOF15 32768, 1", Op(0x13, kX | kY, 2, 1), {.u = {32768, 1, 5, 5}},
       {.u = {kOne, 0x38000000, 0xAAAAAAAA, 0xAAAAAAAA}}},
      {"VITOF12 -4096", Op(0x12, kZ, 2, 1), {.u = {0, 0, 0xFFFFF000, 0}},
       {.u = {0xAAAAAAAA, 0xAAAAAAAA, 0xBF800000, 0xAAAAAAAA}}},
      {"VABS", Op(0x1D, kXYZW, 2, 1), {.u = {0xBF800000, 0x80000001, 0xFF800000, 0x7FC00000}},
       {.u = {kOne, 0, kMax, kMax}}},
      {"VMOVE x and z, bit for bit", Op(0x30, kX | kZ, 2, 1), {.u = {0x7FC00001, 1, 0x00000001, 4}},
       {.u = {0x7FC00001, 0xAAAAAAAA, 0x00000001, 0xAAAAAAAA}}},
      {"VMR32", Op(0x31, kXYZW, 2, 1), {.u = {1, 2, 3, 0xFF800000}}, {.u = {2, 3, 0xFF800000, 1}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    Context c = Filled();
    c.vf[1] = k.in;
    // The pattern 0xAA in every byte marks lanes outside the mask, which must still hold it
    // afterwards.
    SetVf(c, 2, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA);
    ASSERT_EQ(Slow(c, k.word), 0u) << k.what;
    EXPECT_EQ(Lanes4(c.vf[2]), Lanes4(k.want)) << k.what;
  }
  // ITOF rounds like the arithmetic: 0x7FFFFFFF / 16 toward zero or to nearest.
  {
    Context c = Filled();
    // 0x7FFFFFFF / 16 is 2^27 - 1/16, which needs more than the 24 significant bits of a float. To
    // nearest it becomes 2^27, or 0x4D000000, and toward zero the value below it, 0x4CFFFFFF. The
    // second lane is the negative of the first.
    SetVf(c, 1, 0x7FFFFFFF, 0x80000001, 0, 0);
    ASSERT_EQ(Slow(c, Op(0x11, kX | kY, 2, 1)), 0u);
    EXPECT_EQ(Hex(c.vf[2].u[0]), Hex(lifted::kMacroNearest ? 0x4D000000 : 0x4CFFFFFF));
    EXPECT_EQ(Hex(c.vf[2].u[1]), Hex(lifted::kMacroNearest ? 0xCD000000 : 0xCCFFFFFF));
  }
  // VMR32 onto itself reads before it writes; nothing ever writes VF0.
  Context c = Filled();
  SetVf(c, 5, 1, 2, 3, 4);
  // With source and target the same, a lane-by-lane copy would overwrite x with 2 before w reads
  // it and end in 2, 3, 4, 2.
  ASSERT_EQ(Slow(c, Op(0x31, kXYZW, 5, 5)), 0u);
  EXPECT_EQ(Lanes4(c.vf[5]), Lanes4({.u = {2, 3, 4, 1}}));
  // These are the writers outside the FMAC group, each aimed at VF0: moves, VABS, both directions
  // of conversion, VMFIR and VRGET through ft, and VOPMSUB through fd.
  for (u32 word : {Op(0x30, kXYZW, 0, 5), Op(0x31, kXYZW, 0, 5), Op(0x1D, kXYZW, 0, 5), Op(0x11, kXYZW, 0, 5),
                   Op(0x15, kXYZW, 0, 5), Op(0x3D, kXYZW, 0, 5), Op(0x41, kXYZW, 0, 5), Word(0x2E, kXYZW, 5, 5, 0)}) {
    Context d = Filled();
    const Context before = d;
    ASSERT_EQ(Slow(d, word), 0u) << Hex(word);
    EXPECT_EQ(Lanes4(d.vf[0]), Lanes4(before.vf[0])) << Hex(word) << " wrote VF0";
  }
}

TEST(Vu0, OuterProducts) {
  Context c = Filled();
  SetVf(c, 1, kOne, kTwo, 0x40400000, 0x40800000);            // s = 1 2 3 4
  SetVf(c, 2, 0x40A00000, 0x40C00000, 0x40E00000, 0x41000000);  // t = 5 6 7 8
  // The random w lane of ACC is kept so that the comparison below can show that VOPMULA does not
  // write it.
  const u32 acc_w = c.acc.u[3];
  // VOPMULA: ACC = (s.y t.z, s.z t.x, s.x t.y) = (14, 15, 6); w stays.
  ASSERT_EQ(Slow(c, Op(0x2E, kXYZW & ~kW, 2, 1)), 0u);
  EXPECT_EQ(Lanes4(c.acc), Lanes4({.u = {0x41600000, 0x41700000, 0x40C00000, acc_w}}));
  // VOPMSUB: VF3 = ACC - (s.y t.z, s.z t.x, s.x t.y) with s = VF2, t = VF1:
  // (14 - 6*3, 15 - 7*1, 6 - 5*2) = (-4, 8, -4); w is not written.
  const u32 w = c.vf[3].u[3];
  // The mask includes w on purpose: the instruction must leave that lane alone even when the word
  // asks for it.
  ASSERT_EQ(Slow(c, Word(0x2E, kXYZW, 1, 2, 3)), 0u);
  EXPECT_EQ(Lanes4(c.vf[3]), Lanes4({.u = {0xC0800000, 0x41000000, 0xC0800000, w}}));
  // The product is rounded (and clamped) before the subtraction: FLT_MAX * 2 clamps to FLT_MAX,
  // and ACC (-FLT_MAX) minus it clamps again.
  SetVf(c, 4, 0, kMax, 0, 0);
  // With x alone in the mask, the result is ACC.x - VF4.y * VF5.z, so just these two lanes need
  // values.
  SetVf(c, 5, 0, 0, kTwo, 0);
  c.acc.u[0] = 0xFF7FFFFF;
  ASSERT_EQ(Slow(c, Word(0x2E, kX, 5, 4, 6)), 0u);
  EXPECT_EQ(Hex(c.vf[6].u[0]), Hex(0xFF7FFFFF));
  // Rounding of the product: 1.5 * (1 + 2^-23) toward zero, then ACC (0) minus it.
  SetVf(c, 4, 0, 0x3FC00000, 0, 0);
  SetVf(c, 5, 0, 0, 0x3F800001, 0);
  // Subtracting from zero is exact, so the last bit of the result shows how the product was
  // rounded before the subtraction.
  c.acc.u[0] = 0;
  ASSERT_EQ(Slow(c, Word(0x2E, kX, 5, 4, 6)), 0u);
  EXPECT_EQ(Hex(c.vf[6].u[0]), Hex(lifted::kMacroNearest ? 0xBFC00002 : 0xBFC00001));
}

TEST(Vu0, IntegerRegisters) {
  // In the VIADDI rows the fd position carries a signed five-bit number: 0x1F is -1, 0x0F is 15
  // and 0x10 is -16. Rows that must change nothing give the register's present value as the
  // expected one, so they pass through the same checks as the others.
  struct Case {
    const char* what;
    u32 word;
    u32 reg, want;  // a VI register and its value afterwards
  } const cases[] = {
      {"VIADD vi3 = vi1 + vi2", Word(0x30, 0, 2, 1, 3), 3, (0x1234 + 0xFFFF) & 0xFFFF},
      {"VISUB vi3 = vi1 - vi2", Word(0x31, 0, 2, 1, 3), 3, (0x1234 - 0xFFFF) & 0xFFFF},
      {"VIAND", Word(0x34, 0, 2, 1, 3), 3, 0x1234 & 0xFFFF},
      {"VIOR (0x35)", Word(0x35, 0, 2, 1, 3), 3, 0xFFFF},
      {"VIOR (0x33)", Word(0x33, 0, 4, 1, 3), 3, 0x1234 | 0x0F00},
      {"VIADDI vi2 = vi1 - 1", Word(0x32, 0, 2, 1, 0x1F), 2, 0x1233},
      {"VIADDI vi2 = vi1 + 15", Word(0x32, 0, 2, 1, 0x0F), 2, 0x1243},
      {"VIADDI vi2 = vi1 - 16", Word(0x32, 0, 2, 1, 0x10), 2, 0x1224},
      {"VIADDI wraps in 16 bits", Word(0x32, 0, 2, 5, 0x01), 2, 0},
      {"VIADD reads a control register, keeps 16 bits", Word(0x30, 0, 1, 16, 3), 3, (0xABCD5678 + 0x1234) & 0xFFFF},
      {"VIADD with id = 0 changes nothing", Word(0x30, 0, 2, 1, 0), 0, 0},
      {"VIADD with id = 16 changes nothing", Word(0x30, 0, 2, 1, 16), 16, 0xABCD5678},
      {"VMTIR vi7 = low half of vf1.z", Op(0x3C, Lanes(2, 0), 7, 1), 7, 0x9ABC},
      {"VMTIR to vi0 changes nothing", Op(0x3C, Lanes(2, 0), 0, 1), 0, 0},
  };
  for (const Case& k : cases) {
    Context c = Filled();
    // VI2 and VI5 are 0xFFFF to force a wrap at 16 bits: 0x1234 + 0xFFFF leaves 0x1233. VI16 has
    // bits in its upper half, which shows that a control register is read but not truncated or
    // overwritten.
    c.vi[1] = 0x1234, c.vi[2] = 0xFFFF, c.vi[4] = 0x0F00, c.vi[5] = 0xFFFF, c.vi[16] = 0xABCD5678;
    SetVf(c, 1, 0, 0, 0x12349ABC, 0);
    Context expected = c;
    expected.vi[k.reg] = k.want;
    ASSERT_EQ(Slow(c, k.word), 0u) << k.what;
    EXPECT_EQ(Hex(c.vi[k.reg]), Hex(k.want)) << k.what;
    // For the rows with id 0 or 16 this is the real test, since there the whole context must equal
    // its starting state.
    EXPECT_TRUE(SameVu(c, expected)) << k.what << " changed another register";
  }
  // VMFIR: masked lanes = the low 16 bits of vi[is] sign-extended.
  Context c = Filled();
  // Bit 15 is set, so sign extension gives 0xFFFF8001, where a plain copy would leave the upper
  // half zero.
  c.vi[9] = 0x8001;
  SetVf(c, 4, 1, 2, 3, 4);
  ASSERT_EQ(Slow(c, Op(0x3D, kY | kW, 4, 9)), 0u);
  EXPECT_EQ(Lanes4(c.vf[4]), Lanes4({.u = {1, 0xFFFF8001, 3, 0xFFFF8001}}));
}

TEST(Vu0, RandomNumbers) {
  Context c = Filled();
  const u32 r = lifted::kVuR;
  SetVf(c, 1, 0xFFFFFFFF, 0x00000010, 0x12345678, 0);
  // Only the low 23 bits of the lane go into R, under the exponent of 1.0, so R always reads as a
  // float from 1.0 to just under 2.0.
  ASSERT_EQ(Slow(c, Op(0x42, Lanes(1, 0), 0, 1)), 0u);  // VRINIT from vf1.y
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3F800010));
  // R = 0x3F800000 + (R AND 0x3FFFFF) * 2 + (bit 22 XOR bit 4).
  ASSERT_EQ(Slow(c, Op(0x40, kX | kZ, 3, 0)), 0u);  // VRNEXT vf3
  // From 0x10 the shift gives 0x20, and bit 4 is set while bit 22 is clear, which adds 1. The
  // target lanes receive the value after the step, not the one before it.
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3F800021));
  EXPECT_EQ(Hex(c.vf[3].u[0]), Hex(0x3F800021));
  EXPECT_EQ(Hex(c.vf[3].u[2]), Hex(0x3F800021));
  ASSERT_EQ(Slow(c, Op(0x40, kXYZW, 3, 0)), 0u);
  // 0x21 has both feedback bits clear, so this step is a plain doubling to 0x42.
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3F800042));
  c.vi[r] = 0x3FC00000;  // bit 22 set, bit 4 clear
  ASSERT_EQ(Slow(c, Op(0x40, kXYZW, 3, 0)), 0u);
  // Bit 22 falls out of the field and comes back only through the XOR, which leaves a fraction of
  // 1.
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3F800001));
  c.vi[r] = 0x3FFFFFFF;  // both set: the top bit of the field drops out
  ASSERT_EQ(Slow(c, Op(0x40, kXYZW, 3, 0)), 0u);
  // 0x3FFFFF * 2 is 0x7FFFFE, and two equal feedback bits add nothing.
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3FFFFFFE));
  // With ft = 0 nothing happens and R does not advance.
  ASSERT_EQ(Slow(c, Op(0x40, kXYZW, 0, 0)), 0u);
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3FFFFFFE));
  // VRGET copies R to the masked lanes.
  SetVf(c, 6, 1, 2, 3, 4);
  // The source of VRGET is R as it stands, so it must show the value of the last real step.
  ASSERT_EQ(Slow(c, Op(0x41, kW, 6, 0)), 0u);
  EXPECT_EQ(Lanes4(c.vf[6]), Lanes4({.u = {1, 2, 3, 0x3FFFFFFE}}));
  // VRXOR with vf1.x (all ones): the low 23 bits flip.
  ASSERT_EQ(Slow(c, Op(0x43, Lanes(0, 0), 0, 1)), 0u);
  // The fraction 0x7FFFFE with all 23 bits flipped is 1. The exponent part is set again afterwards
  // and is not affected by the upper bits of the operand.
  EXPECT_EQ(Hex(c.vi[r]), Hex(0x3F800001));
  ASSERT_EQ(Slow(c, Op(0x43, Lanes(2, 0), 0, 1)), 0u);  // with 0x12345678
  EXPECT_EQ(Hex(c.vi[r]), Hex(((0x12345678u ^ 0x3F800001u) & 0x7FFFFFu) | 0x3F800000u));
}

TEST(Vu0, NoOperations) {
  // Op 0x1F carries registers and a full mask and must still leave every VF and VI register and
  // ACC alone. The last word is the encoding of op 0x2F written out as a number.
  for (u32 word : {Op(0x1F, kXYZW, 2, 1), Op(0x2F, 0, 0, 0), Op(0x3B, 0, 0, 0), 0x4A0002FFu}) {
    Context c = Filled();
    const Context before = c;
    ASSERT_EQ(Slow(c, word), 0u) << Hex(word);
    EXPECT_TRUE(SameVu(c, before)) << Hex(word);
  }
}

// ---- COP2 moves ----

TEST(Vu0, Cop2Moves) {
  // The operation number sits in bits 21-25, which makes these four 1, 2, 5 and 6, the same
  // numbers that the abort loop at the end of this test leaves out.
  constexpr u32 kQmfc2 = 0x48200000, kCfc2 = 0x48400000, kQmtc2 = 0x48A00000, kCtc2 = 0x48C00000;
  // Places the VU0 register number in bits 11-15. The general register is passed to Cop2Move as a
  // separate argument.
  const auto rd = [](u32 r) { return r << 11; };
  Context c = Filled();
  c.gpr[8] = 0x1111222233334444, c.gpr_hi[8] = 0x5555666677778888;
  // The upper 32 bits are all ones so that a move into a 32-bit control register has something to
  // drop.
  c.gpr[9] = 0xFFFFFFFF8000ABCD, c.gpr_hi[9] = 0x9999;
  SetVf(c, 7, 0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
  // VI18 has its top bit set to test the sign extension, and VI29 is nonzero so that reading it as
  // 0 can't be a coincidence.
  c.vi[18] = 0x80001234, c.vi[29] = 0xFFFF;

  lifted::Cop2Move(c, kQmfc2 | rd(7), 10);
  // A 128-bit register is kept as two 64-bit halves, with x in the low bits of the first: y and x
  // form gpr, w and z form gpr_hi.
  EXPECT_EQ(c.gpr[10], 0x0506070801020304u);
  EXPECT_EQ(c.gpr_hi[10], 0x0D0E0F10090A0B0Cu);
  lifted::Cop2Move(c, kCfc2 | rd(18), 11);
  EXPECT_EQ(c.gpr[11], 0xFFFFFFFF80001234u) << "sign-extended from 32 bits";
  // The upper half is remembered after the first CFC2, because the second one must replace only
  // the lower 64 bits.
  const u64 high = c.gpr_hi[11];
  lifted::Cop2Move(c, kCfc2 | rd(29), 11);
  EXPECT_EQ(c.gpr[11], 0u) << "VPU-STAT reads 0";
  EXPECT_EQ(c.gpr_hi[11], high) << "the high half does not change";
  // General register 0 is constant, so both kinds of read with it as the target must be dropped.
  const u64 zero_low = c.gpr[0], zero_high = c.gpr_hi[0];
  lifted::Cop2Move(c, kQmfc2 | rd(7), 0);
  lifted::Cop2Move(c, kCfc2 | rd(18), 0);
  EXPECT_EQ(c.gpr[0], zero_low);
  EXPECT_EQ(c.gpr_hi[0], zero_high);

  lifted::Cop2Move(c, kQmtc2 | rd(12), 8);
  EXPECT_EQ(Lanes4(c.vf[12]), Lanes4({.u = {0x33334444, 0x11112222, 0x77778888, 0x55556666}}));
  const lifted::Vector vf0 = c.vf[0];
  lifted::Cop2Move(c, kQmtc2 | rd(0), 8);
  EXPECT_EQ(Lanes4(c.vf[0]), Lanes4(vf0)) << "VF0 is not written";

  // The row for register 20 follows from the mask: 0x8000ABCD keeps 0x00ABCD of its low 23 bits,
  // and the exponent of 1.0 is added on top.
  struct Ctc2 {
    u32 reg;
    u32 want;
  } const ctc2[] = {
      // clang-format off
      {3, 0xABCD},                // VI: the low 16 bits
      {15, 0xABCD},
      {20, 0x3F80ABCD},           // R: the low 23 bits with the exponent of 1.0
      {21, 0x8000ABCD},           // I and every other control register: the low 32 bits
      {16, 0x8000ABCD},
      {28, 0x8000ABCD},
      {31, 0x8000ABCD},
      // clang-format on
  };
  for (const Ctc2& k : ctc2) {
    // The same source value is used for every row, so differences in the results come only from
    // the rule for the target register.
    lifted::Cop2Move(c, kCtc2 | rd(k.reg), 9);
    EXPECT_EQ(Hex(c.vi[k.reg]), Hex(k.want)) << "CTC2 to " << k.reg;
  }
  const u32 vi0 = c.vi[0];
  lifted::Cop2Move(c, kCtc2 | rd(0), 9);
  EXPECT_EQ(c.vi[0], vi0);

  const u32 saved = _mm_getcsr();
  for (u32 code = 0; code < 32; ++code) {
    if (code == 1 || code == 2 || code == 5 || code == 6) continue;
    const u32 word = 0x48000000u | code << 21 | rd(3);
    Context d = Filled();
    const Context before = d;
    try {
      // The call has to throw. If it returns, the next statement records a failure, and the
      // comparisons after the try block run in either case.
      lifted::Cop2Move(d, word, 4);
      ADD_FAILURE() << Hex(word) << " did not abort";
    } catch (const lifted::Abort& abort) {
      EXPECT_EQ(Hex(abort.address), Hex(word));
      EXPECT_EQ(abort.reason, lifted::kAbortCop2);
    }
    EXPECT_TRUE(SameVu(d, before));
    // SameVu doesn't look at the general registers, and an aborted move must not have written its
    // target there.
    EXPECT_EQ(std::memcmp(d.gpr, before.gpr, sizeof d.gpr), 0);
  }
  EXPECT_EQ(Hex(_mm_getcsr()), Hex(saved));
}

// ---- VCALLMS ----

TEST(Vu0, VcallmsHandsTheRegistersToVu0AndRunsIt) {
  namespace up = zo2zori::testing::vu::upper;
  namespace lo = zo2zori::testing::vu::lower;
  // This is a reference to the emulator's own VU0 object and not a copy, so the program written
  // here is what Vcallms runs and the registers can be inspected in it afterwards.
  zo2zori::Vu& vu = zo2zori::Vu0();
  // At 0x200: VI1 = VI2 + 0x1234 and VF3 = VF1 + VF2, with the E bit; then its delay slot.
  zo2zori::testing::vu::Write(vu, 0x200,
                              {{lo::Iaddiu(1, 2, 0x1234), up::Add(kXYZW, 3, 1, 2) | up::kE},
                               {lo::Nop(), up::Nop()}});
  Context c{};
  c.vf[0].f[3] = 1.0f;
  // 1.5, 3, 4.5 and 6 plus 2 are exact sums, so the expected lanes are the same in both rounding
  // modes.
  for (int i = 0; i < 4; ++i) c.vf[1].f[i] = 1.5f * static_cast<float>(i + 1), c.vf[2].f[i] = 2.0f;
  c.vf[7].u[2] = 0xDEADBEEF;
  c.vi[2] = 0x10;
  c.vi[lifted::kVuI] = 0x12345678;
  c.acc.u[1] = 0xCAFEF00D;
  c.gpr[4] = 0x1111;
  Context expected = c;
  for (int i = 0; i < 4; ++i) expected.vf[3].f[i] = c.vf[1].f[i] + 2.0f;
  // 0x10 + 0x1234, the result of the lower instruction in the same pair as the vector add.
  expected.vi[1] = 0x1244;
  // The start address is in bytes: instruction pair 0x40 with 8 bytes per pair is 0x200, where the
  // program was written.
  lifted::Vcallms(c, 0x40 * 8);
  EXPECT_EQ(std::memcmp(c.vf, expected.vf, sizeof c.vf), 0);
  EXPECT_EQ(std::memcmp(c.vi, expected.vi, sizeof c.vi), 0);
  EXPECT_EQ(std::memcmp(&c.acc, &expected.acc, sizeof c.acc), 0);
  EXPECT_EQ(c.gpr[4], 0x1111u);
  // VU0 itself holds the same registers afterwards, and the run started at 0x200.
  EXPECT_EQ(std::memcmp(vu.regs.vf, expected.vf, sizeof expected.vf), 0);
  // The counters are indexed by instruction pair, hence the division by 8.
  EXPECT_EQ(vu.start_counts[0x200 / 8], 1u);
  // The E bit ends the run after the following pair, so 0x200 and 0x208 have run and the address
  // stands at 0x210.
  EXPECT_EQ(vu.tpc, 0x210u);
}

// ---- against the exact oracle ----

using zo2zori::testing::LoadVectors;
using zo2zori::testing::Vectors;

TEST(Vu0, FmacLanesMatchTheExactOracle) {
  const std::string path = zo2zori::testing::RequireFixture("oracle/ee_float_vectors.bin");
  // An empty path means there are no vectors to compare with, so the test ends here without
  // looking at any lane.
  if (path.empty()) return;
  Vectors v;
  ASSERT_TRUE(LoadVectors(path, v)) << path;
  // The column numbers below rest on this record layout: s, t and acc in words 0 to 2, ten results
  // for truncation from word 3 and ten for nearest from word 13.
  ASSERT_EQ(v.words, 23u);
  ASSERT_GE(v.count, 200000u);
  // This test reads the second five of the ten results of its mode, in the order of the names
  // array.
  const u32 column = lifted::kMacroNearest ? 13 + 5 : 3 + 5;
  const char* names[5] = {"VADD", "VSUB", "VMUL", "VMADD", "VMSUB"};
  const u32 kinds[5] = {lifted::kFmacAdd, lifted::kFmacSub, lifted::kFmacMul, lifted::kFmacMadd, lifted::kFmacMsub};
  // The words of the vector and the broadcast forms (Cop2Slow decodes them).
  const u32 vector_words[5] = {Word(0x28, kXYZW, 2, 1, 3), Word(0x2C, kXYZW, 2, 1, 3), Word(0x2A, kXYZW, 2, 1, 3),
                               Word(0x29, kXYZW, 2, 1, 3), Word(0x2D, kXYZW, 2, 1, 3)};
  const u32 broadcast_words[5] = {Word(0x01, kXYZW, 2, 1, 3), Word(0x05, kXYZW, 2, 1, 3), Word(0x19, kXYZW, 2, 1, 3),
                                  Word(0x09, kXYZW, 2, 1, 3), Word(0x0D, kXYZW, 2, 1, 3)};
  u64 mismatches[5] = {};
  Context c{};
  // Four records at a time, one per lane, through MacroFmac<true> with the vector form.
  for (u32 first = 0; first + 4 <= v.count; first += 4) {
    for (u32 lane = 0; lane < 4; ++lane) {
      const u32* r = &v.data[static_cast<std::size_t>(first + lane) * v.words];
      c.vf[1].u[lane] = r[0], c.vf[2].u[lane] = r[1];
    }
    for (int f = 0; f < 5; ++f) {
      // ACC is loaded again for each operation, so that the addend of VMADD and VMSUB comes from
      // the record whatever ran before it.
      for (u32 lane = 0; lane < 4; ++lane) c.acc.u[lane] = v.data[static_cast<std::size_t>(first + lane) * v.words + 2];
      // Alternating the entry points covers both with one pass: VADD, VMUL and VMSUB go through
      // MacroFmac, VSUB and VMADD through Cop2Slow.
      if (f % 2 == 0) {
        lifted::MacroFmac<true>(c, vector_words[f], FmacForm{kinds[f], lifted::kFmacVector, false});
      } else {
        lifted::Cop2Slow(c, vector_words[f]);
      }
      for (u32 lane = 0; lane < 4; ++lane) {
        const u32* r = &v.data[static_cast<std::size_t>(first + lane) * v.words];
        if (c.vf[3].u[lane] == r[column + f]) continue;
        // Every mismatch is counted, but only the first five per operation are printed, since a
        // systematic error would otherwise produce an enormous log.
        if (++mismatches[f] <= 5) {
          ADD_FAILURE() << names[f] << " s " << Hex(r[0]) << " t " << Hex(r[1]) << " acc " << Hex(r[2]) << " = "
                        << Hex(c.vf[3].u[lane]) << ", the oracle says " << Hex(r[column + f]);
        }
      }
    }
  }
  // A share of the records through the broadcast (y lane) forms of Cop2Slow.
  for (u32 i = 0; i < v.count; i += 7) {
    const u32* r = &v.data[static_cast<std::size_t>(i) * v.words];
    SetVf(c, 1, r[0], r[0], r[0], r[0]);
    // Only y holds the real operand. The other lanes are decoys that give different results if the
    // wrong lane is broadcast.
    SetVf(c, 2, 0x12345678, r[1], 0x9ABCDEF0, 0);
    for (int f = 0; f < 5; ++f) {
      SetVf(c, 3, 0, 0, 0, 0);
      c.acc.u[0] = c.acc.u[1] = c.acc.u[2] = c.acc.u[3] = r[2];
      lifted::Cop2Slow(c, broadcast_words[f]);
      for (u32 lane = 0; lane < 4; ++lane) {
        // The count goes up only after a real mismatch, because && doesn't evaluate its right side
        // otherwise. The limit of five printed lines is shared with the first pass.
        if (c.vf[3].u[lane] != r[column + f] && ++mismatches[f] <= 5) {
          ADD_FAILURE() << names[f] << "y s " << Hex(r[0]) << " t " << Hex(r[1]) << " acc " << Hex(r[2]) << " lane "
                        << lane << " = " << Hex(c.vf[3].u[lane]) << ", the oracle says " << Hex(r[column + f]);
        }
      }
    }
  }
  // This is the check that covers mismatches beyond the printed ones.
  for (int f = 0; f < 5; ++f) EXPECT_EQ(mismatches[f], 0u) << names[f];
}

// ---- no infinity, NaN (or, toward zero, denormal) ever comes out of the arithmetic ----

std::vector<u32> ClassPatterns() {
  std::vector<u32> patterns;
  // 13 exponents, 6 fractions and 2 signs give 156 patterns. Exponent 0 supplies zeros and
  // denormals, 0xFF supplies infinities and NaNs, and the rest sit at the ends of the range and
  // around 1.0 and the integer limits.
  for (u32 e : {0u, 1u, 2u, 0x3Fu, 0x7Eu, 0x7Fu, 0x80u, 0x96u, 0x9Eu, 0xBFu, 0xFDu, 0xFEu, 0xFFu}) {
    for (u32 m : {0u, 1u, 0x3FFFFFu, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) {
      for (u32 s : {0u, 0x80000000u}) patterns.push_back(s | e << 23 | m);
    }
  }
  return patterns;
}

bool Bad(u32 r) {
  // An exponent of all ones covers infinities and NaNs alike, whatever the fraction and the sign.
  if ((r & 0x7F800000) == 0x7F800000) return true;
  return (r & 0x7F800000) == 0 && (r & 0x7FFFFF) != 0;  // a denormal: never, in either mode
}

TEST(Vu0, NoPatternGivesAnInfinityOrANaN) {
  const std::vector<u32> patterns = ClassPatterns();
  // FMAC arithmetic (the comparisons move raw patterns and are not arithmetic).
  const u32 fmac_words[] = {Word(0x28, kXYZW, 2, 1, 3), Word(0x2C, kXYZW, 2, 1, 3), Word(0x2A, kXYZW, 2, 1, 3),
                            Word(0x29, kXYZW, 2, 1, 3), Word(0x2D, kXYZW, 2, 1, 3), Word(0x1C, kXYZW, 2, 1, 3),
                            Word(0x22, kXYZW, 2, 1, 3)};
  // The other floating-point instructions: outer products, ITOF, ABS, DIV, SQRT, RSQRT.
  const u32 other_words[] = {Word(0x2E, kXYZW, 2, 1, 3), Op(0x2E, kXYZW, 2, 1), Op(0x10, kXYZW, 3, 1),
                             Op(0x13, kXYZW, 3, 2), Op(0x1D, kXYZW, 3, 1), Op(0x38, Lanes(1, 2), 2, 1),
                             Op(0x39, Lanes(1, 2), 2, 1), Op(0x3A, Lanes(1, 2), 2, 1)};
  Context c{};
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // j advances by four while the lanes take j to j + 3, so each pattern still meets every other
    // one as the second operand. The size 156 is a multiple of four, so the last group is full.
    for (std::size_t j = 0; j < patterns.size(); j += 4) {
      for (u32 lane = 0; lane < 4; ++lane) {
        c.vf[1].u[lane] = patterns[i];
        c.vf[2].u[lane] = patterns[(j + lane) % patterns.size()];
        c.acc.u[lane] = patterns[(i + j + lane * 5) % patterns.size()];
      }
      c.vi[lifted::kVuQ] = patterns[(i * 7 + j) % patterns.size()];
      c.vi[lifted::kVuI] = patterns[(i * 3 + j + 1) % patterns.size()];
      for (u32 word : fmac_words) {
        ASSERT_EQ(Slow(c, word), 0u);
        for (u32 lane = 0; lane < 4; ++lane) {
          ASSERT_FALSE(Bad(c.vf[3].u[lane])) << Hex(word) << " s " << Hex(c.vf[1].u[lane]) << " t "
                                             << Hex(c.vf[2].u[lane]) << " = " << Hex(c.vf[3].u[lane]);
        }
      }
      for (u32 word : other_words) {
        // VOPMULA overwrites ACC, so the value is saved here and put back after each word.
        // Otherwise the following instructions would see its result and not the chosen pattern.
        const lifted::Vector acc = c.acc;
        ASSERT_EQ(Slow(c, word), 0u);
        for (u32 lane = 0; lane < 4; ++lane) {
          ASSERT_FALSE(Bad(c.vf[3].u[lane])) << Hex(word) << " = " << Hex(c.vf[3].u[lane]);
          // The w lane is excluded because VOPMULA doesn't write it, and it may still hold an
          // infinity or NaN pattern loaded as input.
          if (word == Op(0x2E, kXYZW, 2, 1) && lane < 3) {
            ASSERT_FALSE(Bad(c.acc.u[lane])) << Hex(word) << " ACC = " << Hex(c.acc.u[lane]);
          }
        }
        // Reverses the packing done by Op: bits 6-10 give the upper part of the code and bits 0-1
        // the lower.
        const u32 op = ((word >> 6) & 31) * 4 + (word & 3);
        // The first half of the condition makes sure that the word is in the second space, where
        // the code just computed has a meaning. These words leave VF3 alone, so Q is where their
        // result has to be checked.
        if ((word & 0x3C) == 0x3C && op >= 0x38 && op <= 0x3A) {  // DIV, SQRT, RSQRT write Q
          ASSERT_FALSE(Bad(c.vi[lifted::kVuQ])) << Hex(word) << " Q = " << Hex(c.vi[lifted::kVuQ]) << " s "
                                               << Hex(c.vf[1].u[1]) << " t " << Hex(c.vf[2].u[2]);
        }
        c.acc = acc;
      }
    }
  }
}

}  // namespace
