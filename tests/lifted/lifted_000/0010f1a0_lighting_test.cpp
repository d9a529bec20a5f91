// Tests of the object lighting matrix pair and the part light rotation of
// generated/guest/lifted_000/0010f1a0.cpp: the copy case's record chain, the blend's weights and
// rows against an independent model of the VU0 rules (each operation in double precision, rounded
// toward zero to single precision, denormals as zero, results clamped), the scale removal through
// the SDK's own division routine, and the 3x3 product in place and apart.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRotate = 0x00111740;
// kCol lies 64 bytes after kDir, so the two matrices are adjacent and the blend test can poison
// and read both from kDir.
constexpr u32 kObject = 0x00200000, kDir = 0x00210000, kCol = 0x00210040;
constexpr u32 kA = 0x00220000, kB = 0x00220100;

// ---- the independent model ----

constexpr double kMax = 3.4028234663852886e38;
// Brings an operand into the range the model computes with: a denormal becomes a zero of the same
// sign, and an infinity or NaN becomes the largest float of the same sign.
double Safe(float v) {
  if (std::fabs(v) < std::numeric_limits<float>::min()) return std::copysign(0.0, v);
  if (std::isinf(v) || std::isnan(v)) return std::copysign(kMax, v);
  return v;
}
// The cast rounds to nearest, so a result that grew in magnitude is moved back one step. For 1/12
// the cast gives 0x3DAAAAAB and the step gives 0x3DAAAAAA. Range is tested first because casting a
// double beyond the float range is undefined.
float TowardZero(double d) {
  if (d > kMax) return static_cast<float>(kMax);
  if (d < -kMax) return static_cast<float>(-kMax);
  float f = static_cast<float>(d);
  if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = std::nextafter(f, 0.0f);
  if (std::fabs(f) < std::numeric_limits<float>::min()) f = std::copysign(0.0f, f);
  return f;
}
// Product and sum are rounded separately, so a multiply-add must be written as VAdd of a VMul and
// not as one expression.
float VMul(float a, float b) { return TowardZero(Safe(a) * Safe(b)); }
float VAdd(float a, float b) { return TowardZero(Safe(a) + Safe(b)); }

void PutRows(u32 at, const std::vector<float>& v) {
  for (size_t i = 0; i < v.size(); ++i) PutF32(at + 4 * static_cast<u32>(i), v[i]);
}
std::vector<float> Pair(float seed) {
  std::vector<float> v;
  for (int i = 0; i < 32; ++i) v.push_back(seed * (i + 1) * (i % 3 == 0 ? -1.0f : 0.37f));
  return v;
}

TEST(LightingPair, TheCopyCaseFollowsTheLinkedRecordsAndDividesOutTheScale) {
  GuestTable table;
  AddGameRow(table, game::kHeaderMatrices);
  table.Register();
  StandIns s;
  s.Add(game::kMatrixCopy);
  s.Add(game::kDivideRow);
  const u32 records = 0x00230000, second = 0x00240000, pair = 0x00250000;
  Put32(game::kObjectTableWord, records);
  Put16(kObject + 280, 0x8001);  // taken unsigned
  // The index 0x8001 times 384 is 0xC00180, so the pointer is read at 0xE30240. Read as signed,
  // the index would be negative and lead below the table.
  Put32(records + 384 * 0x8001 + 192, second);
  Put32(second + 56, pair);
  // A zero second pointer selects the copy case; the blend test sets both pointers.
  Put32(kObject + 148, 0);
  Put32(kObject + 144, 0xDEAD0000);  // not read in the copy case
  Put8(kObject + 143, 12);
  PutF32(kObject + 48, 2.0f);
  PutF32(kObject + 52, 0.0f);
  PutF32(kObject + 56, -3.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, kDir, kCol});
  CallGuest(ctx, game::kHeaderMatrices);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kMatrixCopy, game::kMatrixCopy, game::kDivideRow, game::kDivideRow,
                                         game::kDivideRow}));
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(0), kDir);
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), pair);
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[1].Arg(0), kCol);
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[1].Arg(1), pair + 64);
  const float scale[3] = {2.0f, 0.0f, -3.0f};
  // Rows 0 to 2 of the first matrix are divided in place. The zero scale is handed on unchanged,
  // so the division routine has to deal with it.
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(s.Calls(game::kDivideRow)[i].Arg(0), kDir + 16 * i);
    EXPECT_EQ(s.Calls(game::kDivideRow)[i].Arg(1), kDir + 16 * i);
    EXPECT_EQ(s.Calls(game::kDivideRow)[i].fpr[0], Bits(scale[i]));
    // The s registers the routine keeps its arguments in across the calls.
    EXPECT_EQ(s.Calls(game::kDivideRow)[i].gpr[lifted::kS2], kDir);
  }
  const RecordedCall& first = s.Calls(game::kMatrixCopy)[0];
  EXPECT_EQ(first.Sp(), kTestSp - 0x150);
}

struct BlendCase {
  i8 count;
  u32 t, u;  // the weights' bits where they are known (0: from the model only)
};

class BlendedPair : public ::testing::TestWithParam<BlendCase> {};
// The counts cover both ends, the middle, and values outside 0 to 12, where the blend
// extrapolates. Test names may not contain a minus sign, so 128 is added: -1 becomes c127.
INSTANTIATE_TEST_SUITE_P(Counts, BlendedPair,
                         ::testing::Values(BlendCase{12, 0x3F800000, 0}, BlendCase{0, 0, 0x3F800000},
                                           BlendCase{6, 0x3F000000, 0x3F000000}, BlendCase{1, 0x3DAAAAAA, 0x3F6AAAAA},
                                           BlendCase{-1, 0xBDAAAAAA, 0}, BlendCase{-128, 0, 0}, BlendCase{127, 0, 0}),
                         [](const auto& info) { return "c" + std::to_string(info.param.count + 128); });

TEST_P(BlendedPair, RowsAreBlendedByTheCounterThenRowsZeroToTwoDividedByTheScale) {
  const BlendCase& k = GetParam();
  GuestTable table;
  AddGameRow(table, game::kHeaderMatrices);
  AddGameRow(table, game::kDivideRow);
  table.Register();
  const std::vector<float> a = Pair(1.5f), b = Pair(-0.75f);
  PutRows(kA, a);
  PutRows(kB, b);
  Put32(kObject + 144, kA);
  Put32(kObject + 148, kB);
  // The counter is read as signed: 0xFF must give a weight of -1/12, not 255/12.
  Put8(kObject + 143, static_cast<u8>(k.count));
  PutF32(kObject + 48, 1.0f);
  PutF32(kObject + 52, 4.0f);
  PutF32(kObject + 56, 0.0f);
  Poison(kDir, 128);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, kDir, kCol});
  CallGuest(ctx, game::kHeaderMatrices);
  // t = c / 12, u = 1 - t, both rounded toward zero.
  const float t = TowardZero(static_cast<double>(static_cast<float>(k.count)) / 12.0);
  const float u = TowardZero(1.0 - static_cast<double>(t));
  if (k.t != 0) { EXPECT_EQ(Bits(t), k.t); }
  if (k.u != 0) { EXPECT_EQ(Bits(u), k.u); }
  const float q[3] = {1.0f, 0.25f, static_cast<float>(kMax)};  // 1/scale; 1/0 is the largest float
  for (u32 m = 0; m < 2; ++m) {
    for (u32 r = 0; r < 4; ++r) {
      for (u32 l = 0; l < 4; ++l) {
        const u32 i = 16 * m + 4 * r + l;
        float want = VAdd(VMul(a[i], t), VMul(b[i], u));
        // Only the 3x3 part of the first matrix is scaled; its w lane, its fourth row and the
        // second matrix keep the plain blend. For count 6, row 1, lane 2: a is -10.5 and b is
        // 5.25, the blend is -2.625, and a scale of 4 leaves -0.65625.
        if (m == 0 && r < 3 && l < 3) want = VMul(want, q[r]);
        EXPECT_EQ(Get32(kDir + 4 * i), Bits(want)) << "matrix " << m << " row " << r << " lane " << l;
      }
    }
  }
}

// ---- the part light rotation ----

TEST(PartLightRotation, GivesTheThreeRowsOfSTimesMApartAndInPlace) {
  GuestTable table;
  AddGameRow(table, kRotate);
  table.Register();
  const u32 m = 0x00260000, src = 0x00260100, out = 0x00260200;
  std::vector<float> mv, sv;
  for (int i = 0; i < 16; ++i) {
    mv.push_back(0.1f * (i + 1) * (i % 2 ? -1.0f : 1.0f));
    sv.push_back(1.7f * (i + 3) - 9.0f);
  }
  // sv[0] is about -3.9, so the product is near -1.17e39 and clamps to the negative largest float.
  mv[0] = 3.0e38f;  // a product that clamps
  sv[4] = 1.0e-40f;  // a denormal operand that counts as zero
  for (bool in_place : {false, true}) {
    SCOPED_TRACE(in_place);
    // Both inputs are laid again for each pass, as the in-place run overwrites its source.
    PutRows(m, mv);
    PutRows(src, sv);
    const u32 to = in_place ? src : out;
    if (!in_place) Poison(out, 64);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {to, m, src});
    CallGuest(ctx, kRotate);
    for (u32 i = 0; i < 3; ++i) {
      const float* s = &sv[4 * i];
      for (u32 l = 0; l < 3; ++l) {
        // The order of the sums matters: each step rounds and clamps, so adding the third product
        // first could change the bits.
        const float acc = VAdd(VMul(mv[l], s[0]), VMul(mv[4 + l], s[1]));
        const float want = VAdd(acc, VMul(mv[8 + l], s[2]));
        EXPECT_EQ(Get32(to + 16 * i + 4 * l), Bits(want)) << "row " << i << " lane " << l;
      }
      EXPECT_EQ(Get32(to + 16 * i + 12), Bits(s[3])) << "w is the source row's";
    }
    // Only three rows are written. In place the fourth row keeps the source's values, and apart it
    // keeps the fill that Poison left.
    if (in_place) { EXPECT_EQ(GetF32(src + 48), sv[12]) << "the fourth row is kept"; }
    else EXPECT_EQ(Get32(out + 48), 0xCDCDCDCDu);
  }
}

}  // namespace
