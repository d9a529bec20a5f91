// Tests of the SDK slice 0x2894b0-0x28db58 (generated/guest/lifted_021/002894b0.cpp) as far as it
// is built: the VU0 library's products, normalisation and transpose. Each routine is called
// through the dispatcher on Vector4 and Matrix4 fixtures; expected values come from a small
// independent model of the VU0 arithmetic (operands bounded, each step formed exactly in double
// precision under the host's round-toward-zero mode, then flushed and clamped), not from the
// runtime's VU0 primitives. The VU0 registers each routine leaves are checked lane by lane, and
// every other VU0 register must keep its canary.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <random>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest entry points, passed to CallGuest as the call target and listed in each test's Rows. The
// remaining routines are named through game::.
constexpr u32 kVecTimesMat = 0x0028A540, kDot = 0x0028A5D8, kDivide = 0x0028A6F0, kBlend = 0x0028A730,
              kVecAdd = 0x0028A758, kVecSub = 0x0028A770, kVecMul = 0x0028A788, kFtoi4 = 0x0028A820,
              kFtoi0 = 0x0028A830, kItof4 = 0x0028A840, kItof0 = 0x0028A850, kShadow = 0x0028AE50, kClamp = 0x0028AB48,
              kProjectMany = 0x0028AFE0, kCopyXyz = 0x0028B080, kBlendXyz = 0x0028B0A0, kScaleXyz = 0x0028B0D0;
// Bit pattern of the largest finite single. The model saturates to it and ORs in the sign, so the
// negative limit is 0xFF7FFFFF.
constexpr u32 kFltMax = 0x7F7FFFFF;
// The three blocks lie 0x100 bytes apart, so a 64-byte matrix with a 16-byte guard, or a copy
// shifted by one row, stays clear of the next block.
constexpr u32 kResult = 0x00500000, kLeft = 0x00500100, kRight = 0x00500200;

// ---- the model of the VU0 arithmetic ----

double Bound(u32 bits) {
  // Operands are read by exponent alone. A zero exponent makes a signed zero, so the denormal
  // 0x00000123 counts as +0. Exponent 255 makes a signed FLT_MAX, so 0x7FC00001, a NaN, counts as
  // +FLT_MAX. No infinity or NaN therefore enters the double arithmetic below.
  const u32 e = (bits >> 23) & 0xFF;
  if (e == 0) return (bits >> 31) != 0 ? -0.0 : 0.0;
  if (e == 255) return (bits >> 31) != 0 ? -static_cast<double>(Float(kFltMax)) : static_cast<double>(Float(kFltMax));
  return Float(bits);
}
// A step's result: f, the single nearest to it, moved one place toward zero when it lies farther
// from zero than the exact value (beyond(f) says so, computed exactly); then flushed and clamped.
// The host's rounding mode plays no part.
template <typename Beyond>
u32 TowardZero(double nearest, Beyond beyond) {
  float f = static_cast<float>(nearest);
  // The cast lands on one of the two singles around the exact value, so a single step toward zero
  // is enough to turn any rounding into truncation.
  if (f != 0 && beyond(f)) f = std::nextafter(f, 0.0f);
  u32 u = Bits(f);
  const u32 magnitude = u & 0x7FFFFFFF;
  // Anything below the smallest normal single becomes zero but keeps its sign.
  if (magnitude < 0x00800000) u &= 0x80000000;
  // Infinity, 0x7F800000, compares above kFltMax as an integer, so this one test also brings an
  // overflowed cast back to the limit.
  if (magnitude >= kFltMax) u = (u & 0x80000000) | kFltMax;
  return u;
}
// Multiplies two lanes after bounding them. A zero product keeps the combined sign of its
// operands: 0x80000000 times 1.0f gives 0x80000000, which several expected vectors below depend
// on.
u32 Mul(u32 a, u32 b) {
  const double p = Bound(a) * Bound(b);  // exact: 24 by 24 bits
  const u32 u = TowardZero(p, [&](float f) { return std::fabs(static_cast<double>(f)) > std::fabs(p); });
  return p == 0 ? (Bits(static_cast<float>(p)) & 0x80000000) : u;
}
// Exponents can lie too far apart for a double to hold the sum, so err recovers what s lost and
// the comparison uses both. For 1.0f plus -2^-60 the answer must be 0x3F7FFFFF: with s rounded to
// 1, the negative err shows that 1.0f is too large and one step down follows.
u32 Add(u32 a, u32 b) {
  const double x = Bound(a), y = Bound(b);
  const double s = x + y;  // with its exact error (two-sum)
  const double yy = s - x;
  const double err = (x - (s - yy)) + (y - yy);
  // Exact cancellation gives +0, and -0 comes out only when both operands are -0. Expected vectors
  // that compare zeros bit for bit rely on this.
  if (s == 0) return Bits(static_cast<float>(s));
  return TowardZero(s, [&](float f) {
    const double t = (static_cast<double>(f) - s) - err;  // f minus the exact sum
    return s > 0 ? t > 0 : t < 0;
  });
}
// Subtraction flips the sign bit before bounding, so it applies to NaN patterns as well, and a
// value minus itself gives +0.
u32 Sub(u32 a, u32 b) { return Add(a, b ^ 0x80000000); }
// The product is truncated to a single before it is added, so there are two roundings. Replacing
// this with a fused multiply-add would change the low bits.
u32 Madd(u32 acc, u32 a, u32 b) { return Add(acc, Mul(a, b)); }
u32 Msub(u32 acc, u32 a, u32 b) { return Sub(acc, Mul(a, b)); }
// The sign is ignored: the root is taken of the magnitude. ModelSineCosine needs this, because 1 -
// p*p can fall slightly below zero. The square of a 24-bit f is exact in double, so the truncation
// test is exact too.
u32 Sqrt(u32 a) {
  if (((a >> 23) & 0xFF) == 0) return 0;
  const double x = std::fabs(Bound(a));
  return TowardZero(std::sqrt(x), [&](float f) { return static_cast<double>(f) * f > x; });
}
u32 Div(u32 a, u32 b) {
  // The divisor is tested before the dividend, so 0 / 0 gives a signed FLT_MAX and not zero. A
  // denormal divisor counts as zero as well.
  if (((b >> 23) & 0xFF) == 0) return ((a ^ b) & 0x80000000) | kFltMax;
  const double x = Bound(a), y = Bound(b);
  if (x == 0) return (a ^ b) & 0x80000000;
  // The quotient is checked by multiplying back: f times y is exact in double, whereas x / y
  // itself is already rounded.
  return TowardZero(x / y, [&](float f) { return std::fabs(static_cast<double>(f) * y) > std::fabs(x); });
}

using Vec = std::array<u32, 4>;
using Mat = std::array<Vec, 4>;

// Row vector v times M, with ACC the sum of the first three terms.
Vec Transform(const Vec& v, const Mat& m, Vec* acc = nullptr) {
  // The terms are added strictly in the order of rows 0, 1, 2, 3. Each step truncates, so another
  // order could give other low bits. The partial sum before the w term is kept apart because the
  // guest routines leave it in ACC.
  Vec out, a;
  for (int j = 0; j < 4; ++j) {
    a[j] = Madd(Madd(Mul(m[0][j], v[0]), m[1][j], v[1]), m[2][j], v[2]);
    out[j] = Madd(a[j], m[3][j], v[3]);
  }
  if (acc != nullptr) *acc = a;
  return out;
}

// ---- fixtures ----

void PutLanes(u32 address, const Vec& v) {
  for (int i = 0; i < 4; ++i) Put32(address + 4 * i, v[i]);
}
Vec GetLanes(u32 address) { return {Get32(address), Get32(address + 4), Get32(address + 8), Get32(address + 12)}; }
void PutMat(u32 address, const Mat& m) {
  for (int i = 0; i < 4; ++i) PutLanes(address + 16 * i, m[i]);
}
Mat GetMat(u32 address) {
  return {GetLanes(address), GetLanes(address + 16), GetLanes(address + 32), GetLanes(address + 48)};
}
Vec Of(const lifted::Vector& v) { return {v.u[0], v.u[1], v.u[2], v.u[3]}; }

// Floats of moderate size with the odd denormal, infinity, NaN or zero lane.
struct Random {
  // The fixed seed makes every test that builds a Random start from the same sequence, so a
  // failing round number can be run again.
  std::mt19937 rng{0x28A540};
  u32 Lane() {
    // Each special kind turns up in about one lane of sixteen. The other twelve cases give a value
    // from -1 up to just under 1, scaled by a power of two from 2^-20 to 2^19.
    switch (rng() % 16) {
      case 0: return 0x00000123 | (rng() % 2) << 31;  // denormal
      case 1: return 0x7F800000 | (rng() % 2) << 31;  // infinity
      case 2: return 0x7FC00001;                       // NaN
      case 3: return (rng() % 2) << 31;                // zero
      default:
        return Bits(
            std::ldexp(static_cast<float>(rng() % 2000000) / 1000000.0f - 1.0f, static_cast<int>(rng() % 40) - 20));
    }
  }
  // Brace initialisation evaluates left to right, so lanes are drawn in the order x, y, z, w.
  // Drawing them as function arguments would leave the order open.
  Vec Vector() { return {Lane(), Lane(), Lane(), Lane()}; }
  Mat Matrix() { return {Vector(), Vector(), Vector(), Vector()}; }
};

// A context with canaries in every VU0 register a routine may not change.
Context VuContext() {
  Context c = NewGuestContext();
  // The loop starts at 1 because vf0 is the constant (0, 0, 0, 1). Every other lane gets its own
  // value, vf5.w being 0x3F000053, so a value moved to the wrong register or lane shows up.
  for (u32 r = 1; r < 32; ++r) {
    for (u32 lane = 0; lane < 4; ++lane) c.vf[r].u[lane] = 0x3F000000 + r * 16 + lane;
  }
  // ACC has its own pattern. Routines that work on x, y and z only must leave 0x40400003 in ACC.w,
  // which is why that number appears in expected accumulators.
  for (u32 lane = 0; lane < 4; ++lane) c.acc.u[lane] = 0x40400000 + lane;
  for (u32 r = 0; r < 32; ++r) c.vi[r] = 0x100 + r;
  return c;
}
// Every VU0 register but those listed (by number, 32 = ACC, 33 = Q) has its canary.
void ExpectOthersKept(const Context& c, std::initializer_list<u32> changed) {
  // Listing a register only exempts it from the canary check. The calling test has to compare its
  // contents itself, or a wrong value there goes unnoticed.
  const auto listed = [&](u32 r) {
    for (const u32 x : changed) {
      if (x == r) return true;
    }
    return false;
  };
  EXPECT_EQ(Of(c.vf[0]), (Vec{0, 0, 0, Bits(1.0f)}));
  for (u32 r = 1; r < 32; ++r) {
    if (listed(r)) continue;
    for (u32 lane = 0; lane < 4; ++lane) EXPECT_EQ(c.vf[r].u[lane], 0x3F000000 + r * 16 + lane) << "vf" << r;
  }
  if (!listed(32)) {
    for (u32 lane = 0; lane < 4; ++lane) EXPECT_EQ(c.acc.u[lane], 0x40400000 + lane) << "ACC";
  }
  for (u32 r = 0; r < 32; ++r) {
    // Q is one of the vi entries, so number 33 exempts just that index. All the other vi entries
    // must keep their canary whatever the list says.
    if (r == lifted::kVuQ && listed(33)) continue;
    EXPECT_EQ(c.vi[r], 0x100 + r) << "vi" << r;
  }
}

// Checks v M on random operands against Transform, then on small integers. The registers are part
// of the contract: rows of M in vf4 to vf7, v in vf8, the result in vf9 and the three-term sum in
// ACC.
TEST(Vu0Products, VectorTimesMatrixSumsTheRowsInOrderAndLeavesItsRegisters) {
  Rows rows({kVecTimesMat});
  Random random;
  for (int n = 0; n < 200; ++n) {
    const Mat m = random.Matrix();
    const Vec v = random.Vector();
    PutMat(kLeft, m);
    PutLanes(kRight, v);
    // The poison covers 32 bytes but the result takes 16, so the byte at kResult + 16 shows
    // whether the store ran past the vector.
    Poison(kResult, 32);
    Context c = VuContext();
    SetArgs(c, {kResult + 4, kLeft + 12, kRight + 8});  // the low four bits do not count
    CallGuest(c, kVecTimesMat);
    Vec acc;
    const Vec want = Transform(v, m, &acc);
    ASSERT_EQ(GetLanes(kResult), want) << n;
    EXPECT_EQ(Get8(kResult + 16), 0xCD);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Of(c.vf[4 + i]), m[i]);
    EXPECT_EQ(Of(c.vf[8]), v);
    EXPECT_EQ(Of(c.vf[9]), want);
    EXPECT_EQ(Of(c.acc), acc);
    ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 32});
  }
  // A point picks up the translation row; a direction does not.
  const Mat m = {Vec{Bits(1), Bits(2), Bits(3), Bits(4)}, Vec{Bits(5), Bits(6), Bits(7), Bits(8)},
                 Vec{Bits(9), Bits(10), Bits(11), Bits(12)}, Vec{Bits(13), Bits(14), Bits(15), Bits(16)}};
  PutMat(kLeft, m);
  // (0, 0, 0, 1) selects row 3 alone. (1, 1, 0, 0) adds rows 0 and 1, so the first lane is 1 + 5 =
  // 6 and the last 4 + 8 = 12, with nothing from row 3.
  for (const auto& [v, want] : {std::pair{Vec{0, 0, 0, Bits(1)}, m[3]},
                                std::pair{Vec{Bits(1), Bits(1), 0, 0}, Vec{Bits(6), Bits(8), Bits(10), Bits(12)}}}) {
    PutLanes(kRight, v);
    Context c = VuContext();
    SetArgs(c, {kResult, kLeft, kRight});
    CallGuest(c, kVecTimesMat);
    EXPECT_EQ(GetLanes(kResult), want);
  }
}

// Each row of the product is the matching row of the left factor a pushed through b, so the model
// is four calls of Transform. The registers end up holding what the last row left behind.
TEST(Vu0Products, TheMatrixProductAppliesTheLeftFactorFirstAndMayOverwriteEither) {
  Rows rows({game::kMatrixProduct, kVecTimesMat});
  Random random;
  for (int n = 0; n < 60; ++n) {
    const Mat a = random.Matrix(), b = random.Matrix();
    Mat want;
    Vec acc;
    // acc is overwritten on each pass, leaving row 3's partial sum, the one expected in ACC after
    // the call.
    for (int i = 0; i < 4; ++i) want[i] = Transform(a[i], b, &acc);
    // Both factors are written again for each destination, since an in-place call destroys one of
    // them. With the result over b, the product is right only if b is fully loaded before the
    // first store.
    for (const u32 result : {kResult, kLeft, kRight}) {
      PutMat(kLeft, a);
      PutMat(kRight, b);
      Context c = VuContext();
      // The right factor b, at kRight, goes in the second argument and the left factor a in the
      // third. Swapping them gives a different product, as the matrices do not commute.
      SetArgs(c, {result, kRight, kLeft});
      CallGuest(c, game::kMatrixProduct);
      ASSERT_EQ(GetMat(result), want) << n << " result at " << std::hex << result;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Of(c.vf[4 + i]), b[i]);
      EXPECT_EQ(Of(c.vf[8]), a[3]);
      EXPECT_EQ(Of(c.vf[9]), want[3]);
      EXPECT_EQ(Of(c.acc), acc);
      ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 32});
    }
  }
  // The identity on the right gives A back for normal floats and +0.
  Mat identity{};
  // A -0 lane would not survive this check: -0 times 1 stays -0, but adding the +0 products of the
  // other rows turns it into +0. The matrix below therefore has only +0 zeros.
  for (int i = 0; i < 4; ++i) identity[i][i] = Bits(1.0f);
  const Mat a = {Vec{Bits(1.5f), Bits(-2), 0, Bits(3e-5f)}, Vec{Bits(7), Bits(8), Bits(9), Bits(10)},
                 Vec{0, 0, Bits(1), 0}, Vec{Bits(-4), Bits(5), Bits(6), Bits(1)}};
  PutMat(kLeft, a);
  PutMat(kRight, identity);
  Context c = VuContext();
  SetArgs(c, {kResult, kRight, kLeft});
  CallGuest(c, game::kMatrixProduct);
  EXPECT_EQ(GetMat(kResult), a);
}

// Compares the cross product with a model that forms one product in ACC and subtracts the other
// from it, so only the final lanes see two truncations per step. The w lanes of the inputs must
// not matter.
TEST(Vu0Products, TheCrossProductIsUTimesVWithWZero) {
  Rows rows({game::kCrossProduct});
  Random random;
  for (int n = 0; n < 200; ++n) {
    const Vec u = random.Vector(), v = random.Vector();
    PutLanes(kLeft, u);
    PutLanes(kRight, v);
    Context c = VuContext();
    SetArgs(c, {kResult, kLeft, kRight});
    CallGuest(c, game::kCrossProduct);
    // The first products are uy vz, uz vx and ux vy. ACC.w stays at its canary because the
    // accumulator is written in x, y and z only, while w of the result is a plain zero.
    const Vec acc = {Mul(u[1], v[2]), Mul(u[2], v[0]), Mul(u[0], v[1]), 0x40400003};
    const Vec want = {Msub(acc[0], v[1], u[2]), Msub(acc[1], v[2], u[0]), Msub(acc[2], v[0], u[1]), 0};
    ASSERT_EQ(GetLanes(kResult), want) << n;
    EXPECT_EQ(Of(c.vf[4]), u);
    EXPECT_EQ(Of(c.vf[5]), v);
    EXPECT_EQ(Of(c.vf[6]), want);
    EXPECT_EQ(Of(c.acc), acc);
    ExpectOthersKept(c, {4, 5, 6, 32});
  }
  // The x axis times the y axis must give the z axis. The infinities in w would spoil the result
  // if w took part.
  PutLanes(kLeft, {Bits(1), 0, 0, 0x7F800000});
  PutLanes(kRight, {0, Bits(1), 0, 0xFF800000});
  Context c = VuContext();
  SetArgs(c, {kResult, kLeft, kRight});
  CallGuest(c, game::kCrossProduct);
  EXPECT_EQ(GetLanes(kResult), (Vec{0, 0, Bits(1), 0}));
}

// The dot product is returned twice: as a float in f0 and, with leftovers of the calculation, as
// the full 128 bits of v0.
TEST(Vu0Products, TheDotProductTakesXYZAndComesBackInF0AndV0) {
  Rows rows({kDot});
  Random random;
  for (int n = 0; n < 200; ++n) {
    const Vec u = random.Vector(), v = random.Vector();
    PutLanes(kLeft, u);
    PutLanes(kRight, v);
    // The snapshot spans 0x200 bytes from kLeft and so takes in both operand blocks, which the
    // routine may read but not write.
    MemorySnapshot memory({{kLeft, 0x200}});
    Context c = VuContext();
    SetArgs(c, {kLeft, kRight});
    const GuestResult r = CallGuest(c, kDot, Returns::kFloat);
    const u32 dot = Add(Add(Mul(u[0], v[0]), Mul(u[1], v[1])), Mul(u[2], v[2]));
    // vf5 first receives the lane products and then the sum in x, so y and z still hold the second
    // and third product and w still holds v.w.
    const Vec vf5 = {dot, Mul(u[1], v[1]), Mul(u[2], v[2]), v[3]};
    ASSERT_EQ(r.f0, dot) << n;
    EXPECT_EQ(c.gpr[lifted::kV0], vf5[0] | static_cast<u64>(vf5[1]) << 32);
    EXPECT_EQ(c.gpr_hi[lifted::kV0], vf5[2] | static_cast<u64>(vf5[3]) << 32);
    EXPECT_EQ(Of(c.vf[4]), u);
    EXPECT_EQ(Of(c.vf[5]), vf5);
    EXPECT_EQ(memory.Describe(), "");
    ExpectOthersKept(c, {4, 5});
  }
  // The infinite lane is read as FLT_MAX, so the product with 1 and the sum stay finite at the
  // limit.
  PutLanes(kLeft, {0x7F800000, 0, 0, 0});
  PutLanes(kRight, {Bits(1), 0, 0, 0});
  Context c = VuContext();
  SetArgs(c, {kLeft, kRight});
  EXPECT_EQ(CallGuest(c, kDot, Returns::kFloat).f0, kFltMax);
}

TEST(Vu0Products, NormalisationMultipliesByTheReciprocalLength) {
  Rows rows({game::kNorm});
  Random random;
  // The model returns the intermediate Q and length as well, because the routine leaves them in
  // registers. The vector is multiplied by a truncated reciprocal; dividing each lane by the
  // length would differ in the last bits.
  const auto expected = [](const Vec& v, u32* q, u32* length) {
    const u32 s = Add(Add(Mul(v[0], v[0]), Mul(v[1], v[1])), Mul(v[2], v[2]));
    *length = Add(0, Sqrt(s));
    *q = Div(Bits(1.0f), *length);
    return Vec{Mul(v[0], *q), Mul(v[1], *q), Mul(v[2], *q), 0};
  };
  // clang-format off
  std::vector<Vec> cases = {
      {0x80000000, 0, 0, Bits(5)},                 // a zero vector keeps its signs, w = +0
      {Bits(1e-20f), 0, 0, 0},                     // squares flush: Q = FLT_MAX
      {Bits(1e20f), 0, 0, 0},                      // the squared length saturates
      {Bits(3), Bits(4), 0, 0x7FC00000},
  };
  // clang-format on
  for (int n = 0; n < 200; ++n) cases.push_back(random.Vector());
  for (const Vec& v : cases) {
    SCOPED_TRACE(Float(v[0]));
    PutLanes(kRight, v);
    Context c = VuContext();
    // A pattern of its own in vf5.w shows that the squares are written to x, y and z only. It is
    // looked for again after the call.
    c.vf[5].u[3] = 0x12345678;
    SetArgs(c, {kResult, kRight});
    CallGuest(c, game::kNorm);
    u32 q, length;
    const Vec want = expected(v, &q, &length);
    ASSERT_EQ(GetLanes(kResult), want);
    EXPECT_EQ(Of(c.vf[4]), v);
    EXPECT_EQ(Of(c.vf[5]), (Vec{length, Mul(v[1], v[1]), Mul(v[2], v[2]), 0x12345678}));
    EXPECT_EQ(Of(c.vf[6]), want);
    EXPECT_EQ(c.vi[lifted::kVuQ], q);
    c.vf[5].u[3] = 0x3F000000 + 5 * 16 + 3;
    ExpectOthersKept(c, {4, 5, 6, 33});
  }
  // Cases worked out by hand.
  PutLanes(kRight, {0x80000000, 0, 0, Bits(5)});
  Context c = VuContext();
  SetArgs(c, {kResult, kRight});
  CallGuest(c, game::kNorm);
  EXPECT_EQ(GetLanes(kResult), (Vec{0x80000000, 0, 0, 0}));
  // The square, 1e-40, is below the smallest normal single and flushes to 0. The length is then 0
  // and Q saturates to FLT_MAX, so the result is 1e-20 times 3.4e38, about 3.4e18, and not a unit
  // vector.
  PutLanes(kRight, {Bits(1e-20f), 0, 0, 0});
  SetArgs(c, {kResult, kRight});
  CallGuest(c, game::kNorm);
  EXPECT_NEAR(Float(Get32(kResult)), 3.4e18f, 0.01e18f);
  // The square, 1e40, saturates at about 3.4e38, whose root is about 1.84e19. The result is 1e20 /
  // 1.84e19, about 5.42.
  PutLanes(kRight, {Bits(1e20f), 0, 0, 0});
  SetArgs(c, {kResult, kRight});
  CallGuest(c, game::kNorm);
  EXPECT_NEAR(Float(Get32(kResult)), 5.42f, 0.01f);
  PutLanes(kRight, {Bits(3), Bits(4), 0, 0});
  SetArgs(c, {kResult, kRight});
  CallGuest(c, game::kNorm);
  EXPECT_NEAR(Float(Get32(kResult)), 0.6f, 1e-6f);
  EXPECT_NEAR(Float(Get32(kResult + 4)), 0.8f, 1e-6f);
}

// The transpose must move words without doing arithmetic on them, and must tolerate source and
// destination being the same matrix.
TEST(Vu0Products, TheTransposeMovesBitPatternsAndWorksInPlace) {
  Rows rows({game::kTransposeRoutine});
  Mat m;
  for (u32 i = 0; i < 4; ++i) {
    // These patterns, with the denormal and the infinity set below, would be clamped or flushed by
    // any float operation, so equality proves a pure bit move.
    for (u32 j = 0; j < 4; ++j) m[i][j] = 0x7F800001 + 0x10 * i + j;  // NaN patterns
  }
  m[1][2] = 0x00000001;
  m[3][0] = 0xFF800000;
  Mat t;
  for (u32 i = 0; i < 4; ++i) {
    for (u32 j = 0; j < 4; ++j) t[i][j] = m[j][i];
  }
  PutMat(kLeft, m);
  // 64 bytes for the matrix and 16 as a guard behind it, whose first byte is tested after the
  // call.
  Poison(kResult, 80);
  Context c = VuContext();
  SetArgs(c, {kResult + 8, kLeft + 4});
  CallGuest(c, game::kTransposeRoutine);
  EXPECT_EQ(GetMat(kResult), t);
  EXPECT_EQ(Get8(kResult + 64), 0xCD);
  // An empty list means that no VU0 register at all may change: this routine does its work outside
  // them.
  ExpectOthersKept(c, {});
  SetArgs(c, {kResult, kResult});
  CallGuest(c, game::kTransposeRoutine);
  EXPECT_EQ(GetMat(kResult), m);  // twice: the source bit for bit
}

// ============================================================================================
// Rigid inverse, translation, vector arithmetic and copies
// ============================================================================================

// The scalar move's register: x = s, y = s's sign repeated, z and w the upper half of t0.
Vec ScalarMove(u32 s, u64 t0_high) {
  // A scalar argument arrives in a vector register by way of a 64-bit general register, which
  // explains the odd upper lanes. For s = 0xBF800000 and kT0High the register is (0xBF800000,
  // 0xFFFFFFFF, 0x55667788, 0x11223344).
  return {s, (s >> 31) != 0 ? 0xFFFFFFFFu : 0u, static_cast<u32>(t0_high), static_cast<u32>(t0_high >> 32)};
}
constexpr u64 kT0High = 0x1122334455667788ull;

// Checks the inverse of a rotation with translation: columns become rows, and the new translation
// is minus the old one expressed in the rotated axes. It holds as an inverse only when the three
// rows are orthonormal; random input here tests the arithmetic alone.
TEST(Vu0Arithmetic, TheRigidInverseTransposesTheRotationAndNegatesTheRotatedTranslation) {
  Rows rows({game::kRigidInverse});
  Random random;
  for (int n = 0; n < 150; ++n) {
    Mat s = random.Matrix();
    // Round 0 is easy to follow by hand: no rotation and translation (1, 2, 3), so the result's
    // last row is (-1, -2, -3, 1). The fives in w must be dropped, as the first three result rows
    // have w = 0.
    if (n == 0) {
      s = {Vec{Bits(1), 0, 0, Bits(5)}, Vec{0, Bits(1), 0, Bits(5)}, Vec{0, 0, Bits(1), Bits(5)},
           Vec{Bits(1), Bits(2), Bits(3), Bits(1)}};
    }
    if (n == 1) s[0][1] = 0x7FC12345;  // a NaN in S[0].y reaches D[1].x unchanged
    PutMat(kLeft, s);
    Context c = VuContext();
    SetArgs(c, {kResult + 8, kLeft + 8});
    CallGuest(c, game::kRigidInverse);
    Mat want;
    Vec acc{0, 0, 0, 0x40400003};
    for (int r = 0; r < 3; ++r) want[r] = {s[0][r], s[1][r], s[2][r], 0};
    for (int i = 0; i < 3; ++i) {
      acc[i] = Madd(Mul(s[i][0], s[3][0]), s[i][1], s[3][1]);
      // Row i of the source dotted with the translation, then subtracted from +0. Subtracting,
      // unlike flipping the sign, turns a zero sum into +0.
      want[3][i] = Sub(0, Madd(acc[i], s[i][2], s[3][2]));
    }
    want[3][3] = s[3][3];
    ASSERT_EQ(GetMat(kResult), want) << n;
    EXPECT_EQ(Of(c.vf[4]), want[3]);
    EXPECT_EQ(Of(c.vf[5]), s[3]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Of(c.vf[6 + i]), want[i]);
    EXPECT_EQ(Of(c.vf[9]), (Vec{0, 0, 0, s[3][3]}));
    EXPECT_EQ(Of(c.acc), acc);
    ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 32});
    if (n == 0) {
      EXPECT_EQ(want[3], (Vec{Bits(-1), Bits(-2), Bits(-3), Bits(1)}));
      EXPECT_EQ(want[0], (Vec{Bits(1), 0, 0, 0}));
    }
  }
}

// Runs the two dividing routines side by side. Both multiply by a truncated 1 / s, and they differ
// only in w, which kDivideRow passes through untouched.
TEST(Vu0Arithmetic, DivisionIsAMultiplicationByTheRoundedReciprocal) {
  Rows rows({kDivide, game::kDivideRow});
  Random random;
  struct Case {
    Vec a;
    u32 s;
  };
  // clang-format off
  std::vector<Case> cases = {
      {{Bits(3), Bits(3), Bits(3), Bits(3)}, Bits(3)}, {{Bits(10), Bits(20), Bits(30), 0x7FC00000}, Bits(10)},
      {{Bits(1), Bits(-2), 0, Bits(0.5f)}, 0},   {{Bits(1), Bits(-2), 0, Bits(0.5f)}, 0x80000000},
      {{Bits(1), Bits(-2), 0, Bits(0.5f)}, 0x00000001}, {{Bits(1), Bits(-2), 0, Bits(0.5f)}, 0x7F800000},
      {{Bits(1), Bits(-2), 0, Bits(0.5f)}, 0xFFC00000},
  };
  // clang-format on
  for (int n = 0; n < 100; ++n) cases.push_back({random.Vector(), random.Lane()});
  for (const Case& t : cases) {
    for (const u32 routine : {kDivide, game::kDivideRow}) {
      SCOPED_TRACE(::testing::Message() << std::hex << t.s << " " << routine);
      PutLanes(kLeft, t.a);
      Context c = VuContext();
      // The upper half of t0 is set to a known value because it ends up in vf5.z and vf5.w through
      // the scalar move.
      c.gpr_hi[lifted::kT0] = kT0High;
      SetArgs(c, {kResult, kLeft});
      c.fpr[12] = t.s;
      CallGuest(c, routine);
      const u32 q = Div(Bits(1.0f), t.s);
      Vec want;
      for (int i = 0; i < 4; ++i) want[i] = Mul(t.a[i], q);
      if (routine == game::kDivideRow) want[3] = t.a[3];
      ASSERT_EQ(GetLanes(kResult), want);
      EXPECT_EQ(Of(c.vf[4]), want);
      EXPECT_EQ(Of(c.vf[5]), ScalarMove(t.s, kT0High));
      EXPECT_EQ(c.vi[lifted::kVuQ], q);
      ExpectOthersKept(c, {4, 5, 33});
    }
  }
  // Cases worked out by hand.
  PutLanes(kLeft, {Bits(3), Bits(3), Bits(3), Bits(3)});
  Context c = VuContext();
  SetArgs(c, {kResult, kLeft});
  c.fpr[12] = Bits(3);
  CallGuest(c, kDivide);
  // The truncated reciprocal of 3 is 0x3EAAAAAA. Three times that is just under one, 0x3F7FFFFF,
  // so dividing 3 by 3 does not give exactly 1.0f here.
  EXPECT_EQ(GetLanes(kResult), (Vec{0x3F7FFFFF, 0x3F7FFFFF, 0x3F7FFFFF, 0x3F7FFFFF}));
  PutLanes(kLeft, {Bits(1), Bits(-2), 0, Bits(0.5f)});
  c.fpr[12] = 0;
  CallGuest(c, kDivide);
  // With s = 0, Q is FLT_MAX: 1 gives the limit, -2 saturates at the negative limit, 0 stays 0 and
  // 0.5 gives half the limit, 0x7EFFFFFF.
  EXPECT_EQ(GetLanes(kResult), (Vec{0x7F7FFFFF, 0xFF7FFFFF, 0, 0x7EFFFFFF}));
}

// The result is a s + b (1 - s), so s = 1 yields the first vector and s = 0 the second. Round 0
// uses b = 0 and s = 0.5, which simply halves a.
TEST(Vu0Arithmetic, TheBlendWeightsTheFirstVector) {
  Rows rows({kBlend});
  Random random;
  for (int n = 0; n < 150; ++n) {
    Vec a = random.Vector(), b = random.Vector();
    u32 s = random.Lane();
    if (n == 0) {
      a = {Bits(2), Bits(4), Bits(6), Bits(8)};
      b = {0, 0, 0, 0};
      s = Bits(0.5f);
    }
    PutLanes(kLeft, a);
    PutLanes(kRight, b);
    Context c = VuContext();
    c.gpr_hi[lifted::kT0] = kT0High;
    SetArgs(c, {kResult, kLeft, kRight});
    c.fpr[12] = s;
    CallGuest(c, kBlend);
    // The routine builds 1 and 1 - s in registers before blending, and both stay there: one in
    // vf7.x, rest in vf8.x. The other lanes of vf7 must still hold their canaries.
    const u32 one = Add(0, Bits(1.0f));
    const u32 rest = Sub(one, s);
    Vec acc, want;
    for (int i = 0; i < 4; ++i) {
      acc[i] = Mul(a[i], s);
      want[i] = Madd(acc[i], b[i], rest);
    }
    ASSERT_EQ(GetLanes(kResult), want) << n;
    EXPECT_EQ(Of(c.vf[6]), ScalarMove(s, kT0High));
    EXPECT_EQ(Of(c.vf[7]), (Vec{one, 0x3F000000 + 7 * 16 + 1, 0x3F000000 + 7 * 16 + 2, 0x3F000000 + 7 * 16 + 3}));
    EXPECT_EQ(c.vf[8].u[0], rest);
    EXPECT_EQ(Of(c.acc), acc);
    EXPECT_EQ(Of(c.vf[9]), want);
    ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 32});
    if (n == 0) {
      EXPECT_EQ(want, (Vec{Bits(1), Bits(2), Bits(3), Bits(4)}));
    }
  }
}

// Four routines share one loop because they use the registers alike: first operand in vf4, second
// operand or the moved scalar in vf5, result in vf6.
TEST(Vu0Arithmetic, LaneByLaneSumDifferenceProductAndScale) {
  Rows rows({kVecAdd, kVecSub, kVecMul, game::kScale28A7A0});
  Random random;
  for (int n = 0; n < 150; ++n) {
    const Vec a = random.Vector();
    // In round 0 both vectors are equal, so the difference must be +0 in every lane, whatever
    // special values were drawn.
    const Vec b = n == 0 ? a : random.Vector();
    const u32 s = random.Lane();
    for (const u32 routine : {kVecAdd, kVecSub, kVecMul, game::kScale28A7A0}) {
      SCOPED_TRACE(::testing::Message() << n << " " << std::hex << routine);
      for (const u32 result : {kResult, kLeft, kRight}) {  // the result may be either source
        // Written afresh for every destination, because the previous call may have stored its
        // result over one of the operands.
        PutLanes(kLeft, a);
        PutLanes(kRight, b);
        Context c = VuContext();
        c.gpr_hi[lifted::kT0] = kT0High;
        SetArgs(c, {result, kLeft, kRight});
        c.fpr[12] = s;
        CallGuest(c, routine);
        Vec want;
        for (int i = 0; i < 4; ++i) {
          want[i] = routine == kVecAdd ? Add(a[i], b[i])
                    : routine == kVecSub ? Sub(a[i], b[i])
                    : routine == kVecMul ? Mul(a[i], b[i])
                                         : Mul(a[i], s);
        }
        ASSERT_EQ(GetLanes(result), want);
        EXPECT_EQ(Of(c.vf[4]), a);
        EXPECT_EQ(Of(c.vf[5]), routine == game::kScale28A7A0 ? ScalarMove(s, kT0High) : b);
        EXPECT_EQ(Of(c.vf[6]), want);
        ExpectOthersKept(c, {4, 5, 6});
        if (n == 0 && routine == kVecSub) {
          EXPECT_EQ(want, (Vec{0, 0, 0, 0}));
        }
      }
    }
  }
  // The infinity is read as FLT_MAX, and adding 1 is far below its precision, so truncation leaves
  // the limit unchanged.
  PutLanes(kLeft, {0x7F800000, 0, 0, 0});
  PutLanes(kRight, {Bits(1), 0, 0, 0});
  Context c = VuContext();
  SetArgs(c, {kResult, kLeft, kRight});
  CallGuest(c, kVecAdd);
  EXPECT_EQ(Get32(kResult), kFltMax);
}

// Translation adds v to x, y and z of row 3 and leaves everything else, row 3's w included, bit
// for bit. The copies run in the same context afterwards, so the final check covers all three
// calls.
TEST(Vu0Arithmetic, TranslateAndCopiesMoveBitPatterns) {
  Rows rows({game::kTranslate, game::kQuadCopyA, game::kMatrixCopy});
  Random random;
  for (int n = 0; n < 100; ++n) {
    Mat s = random.Matrix();
    Vec v = random.Vector();
    if (n == 0) {
      s[3] = {Bits(1), Bits(2), Bits(3), Bits(1)};
      v = {Bits(10), Bits(20), Bits(30), Bits(99)};
    }
    PutMat(kLeft, s);
    PutLanes(kRight, v);
    Context c = VuContext();
    SetArgs(c, {kResult, kLeft, kRight});
    CallGuest(c, game::kTranslate);
    Mat want = s;
    for (int i = 0; i < 3; ++i) want[3][i] = Add(s[3][i], v[i]);
    ASSERT_EQ(GetMat(kResult), want) << n;
    EXPECT_EQ(Of(c.vf[4]), v);
    EXPECT_EQ(Of(c.vf[5]), want[3]);
    ExpectOthersKept(c, {4, 5});
    if (n == 0) {
      EXPECT_EQ(want[3], (Vec{Bits(11), Bits(22), Bits(33), Bits(1)}));
    }

    // The copies, overlapping included: the source as it was before the call.
    PutMat(kLeft, s);
    // The destination starts one row into the source. A loop that stored each row before loading
    // the next would spread row 0 over the whole result, so this passes only if the source rows
    // are read before they are overwritten.
    SetArgs(c, {kLeft + 16, kLeft});
    CallGuest(c, game::kMatrixCopy);
    EXPECT_EQ(GetMat(kLeft + 16), s);
    SetArgs(c, {kResult + 12, kRight + 8});
    CallGuest(c, game::kQuadCopyA);
    EXPECT_EQ(GetLanes(kResult), v);
    ExpectOthersKept(c, {4, 5});
  }
}

// ============================================================================================
// Conversions, the unit matrix, sine and cosine, rotations
// ============================================================================================

i32 FloatToInt(u32 lane, double scale) {
  // Bound has already turned NaN and infinity into a signed FLT_MAX, so they saturate by sign:
  // 0x7FC00000 gives 0x7FFFFFFF. The range tests must come before the cast, which is undefined in
  // C++ for values that do not fit.
  const double v = Bound(lane) * scale;
  if (v >= 2147483647.0) return 0x7FFFFFFF;
  if (v <= -2147483648.0) return static_cast<i32>(0x80000000u);
  return static_cast<i32>(v);
}
u32 IntToFloat(u32 lane, double scale) {
  // A 32-bit integer and its sixteenth are both exact in double, so only the final step to single
  // truncates. For 0x7FFFFFFF with scale 16 the value 134217727.9375 becomes 134217720.
  const double v = static_cast<i32>(lane) / scale;
  if (v == 0) return 0;
  return TowardZero(v, [&](float f) { return std::fabs(static_cast<double>(f)) > std::fabs(v); });
}

TEST(Vu0Conversions, FloatsAndFixedPointConvertLaneByLane) {
  Rows rows({kFtoi4, kFtoi0, kItof4, kItof0});
  // Hand-made cases for saturation and truncation toward zero. In 28.4 format -1.53125 is -24.5
  // and becomes -24, not -25; the integer 16777219 needs 25 bits and becomes 16777218.
  const struct {
    u32 routine;
    Vec in, out;
  } cases[] = {
      // clang-format off
      {kFtoi4, {Bits(1.5f), Bits(-1.53125f), Bits(134217728.0f), 0x00000005},
       {24, static_cast<u32>(-24), 0x7FFFFFFF, 0}},
      {kFtoi0, {Bits(2147483648.0f), Bits(-2147483648.0f), Bits(-0.99f), 0x7FC00000},
       {0x7FFFFFFF, 0x80000000, 0, 0x7FFFFFFF}},
      {kFtoi0, {0xFF800000, 0x7F800000, 0xFFC00000, Bits(-7.9f)},
       {0x80000000, 0x7FFFFFFF, 0x80000000, static_cast<u32>(-7)}},
      {kItof4, {1, static_cast<u32>(-24), 0x7FFFFFFF, 0}, {Bits(0.0625f), Bits(-1.5f), Bits(134217720.0f), 0}},
      {kItof0, {16777219, 0x7FFFFFFF, static_cast<u32>(-5), 0},
       {Bits(16777218.0f), Bits(2147483520.0f), Bits(-5.0f), 0}},
      // clang-format on
  };
  for (const auto& t : cases) {
    PutLanes(kRight, t.in);
    Context c = VuContext();
    SetArgs(c, {kResult + 4, kRight + 12});
    CallGuest(c, t.routine);
    EXPECT_EQ(GetLanes(kResult), t.out) << std::hex << t.routine;
    EXPECT_EQ(Of(c.vf[4]), t.in);
    EXPECT_EQ(Of(c.vf[5]), t.out);
    ExpectOthersKept(c, {4, 5});
  }
  Random random;
  for (int n = 0; n < 200; ++n) {
    // Odd rounds use raw 32-bit integers, which suit the integer-to-float routines and are just
    // odd floats to the others. The z lane stays below 4096 so that small integers are tried too.
    const Vec in = n % 2 == 0 ? random.Vector()
                              : Vec{static_cast<u32>(random.rng()), static_cast<u32>(random.rng()),
                                    static_cast<u32>(random.rng() % 4096), static_cast<u32>(random.rng())};
    for (const auto& [routine, scale, to_int] :
         {std::tuple{kFtoi4, 16.0, true}, std::tuple{kFtoi0, 1.0, true}, std::tuple{kItof4, 16.0, false},
          std::tuple{kItof0, 1.0, false}}) {
      PutLanes(kLeft, in);
      Context c = VuContext();
      SetArgs(c, {kLeft, kLeft});  // in place
      CallGuest(c, routine);
      Vec want;
      for (int i = 0; i < 4; ++i)
        want[i] = to_int ? static_cast<u32>(FloatToInt(in[i], scale)) : IntToFloat(in[i], scale);
      ASSERT_EQ(GetLanes(kLeft), want) << n << " " << std::hex << routine;
    }
  }
}

// Compares whole lanes as bits, so a -0 off the diagonal would fail. The registers hold the rows
// in reverse: vf4 has row 3 and vf7 row 0.
TEST(Vu0Matrices, TheUnitMatrixHasExactOnesAndPositiveZeros) {
  Rows rows({game::kIdentity4});
  Poison(kResult, 80);
  Context c = VuContext();
  SetArgs(c, {kResult + 12});
  CallGuest(c, game::kIdentity4);
  const Mat identity = {Vec{Bits(1), 0, 0, 0}, Vec{0, Bits(1), 0, 0}, Vec{0, 0, Bits(1), 0}, Vec{0, 0, 0, Bits(1)}};
  EXPECT_EQ(GetMat(kResult), identity);
  EXPECT_EQ(Get8(kResult + 64), 0xCD);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Of(c.vf[4 + i]), identity[3 - i]);
  ExpectOthersKept(c, {4, 5, 6, 7});
}

// The sine coefficients the tests lay at 0x42fb50 (x^9, x^7, x^5, x^3): the Taylor terms.
const Vec kTaylor = {Bits(1.0f / 362880), Bits(-1.0f / 5040), Bits(1.0f / 120), Bits(-1.0f / 6)};

// Besides the two results it carries the intermediate values, since the guest routine leaves
// several of them in vf6, vf7 and vf8.
struct SineCosine {
  u32 p, q, s;  // the sine p, q, and the result sign applied: s = q or -q
  u32 x2, pp, one_minus;
  Vec vf8;
};
// Evaluates a sine as an odd polynomial and derives the cosine as the root of 1 - p*p. The
// sequence of multiplications and additions mirrors the expected truncations, so rewriting it in
// Horner form would break the bit comparison.
SineCosine ModelSineCosine(u32 x, bool negative, const Vec& co) {
  SineCosine r{};
  r.x2 = Mul(x, x);
  Vec v8;
  // All four lanes start as coefficient times x^3. Each later pass multiplies one lane fewer by
  // x^2, so lanes 0 to 3 end at x^9, x^7, x^5 and x^3, and each lane is added once it has reached
  // its power.
  for (int i = 0; i < 4; ++i) v8[i] = Mul(Mul(co[i], x), r.x2);
  for (int i = 0; i < 3; ++i) v8[i] = Mul(v8[i], r.x2);
  u32 p = Add(Add(0, x), v8[3]);
  for (int i = 0; i < 2; ++i) v8[i] = Mul(v8[i], r.x2);
  p = Add(p, v8[2]);
  v8[0] = Mul(v8[0], r.x2);
  p = Add(Add(p, v8[1]), v8[0]);
  r.p = Add(0, p);
  r.pp = Mul(r.p, r.p);
  r.one_minus = Sub(Bits(1.0f), r.pp);
  r.q = Add(0, Sqrt(r.one_minus));
  // A root carries no sign, so the caller has to supply it. Adding to or subtracting from +0 also
  // keeps a zero result positive.
  r.s = negative ? Sub(0, r.q) : Add(0, r.q);
  r.vf8 = v8;
  return r;
}

TEST(Vu0Matrices, SineAndCosineEvaluateThePolynomialFromTheGameCoefficients) {
  Rows rows({game::kSineCosine});
  PutLanes(game::kCoefficients, kTaylor);
  Random random;
  for (int n = 0; n < 200; ++n) {
    // The angle is drawn between about -pi/2 and pi/2, the range in which the short polynomial
    // stays within the 1e-5 tested below.
    const u32 x = Bits(static_cast<float>(random.rng() % 3141593) / 1000000.0f - 1.5707965f);
    const bool negative = n % 2 == 1;
    Context c = VuContext();
    c.vf[6].u[0] = x;
    c.gpr[lifted::kA3] = negative ? 0x100000000ull : 0;  // all 64 bits are tested
    CallGuest(c, game::kSineCosine);
    const SineCosine m = ModelSineCosine(x, negative, kTaylor);
    ASSERT_EQ(Of(c.vf[4]), (Vec{m.s, m.p, 0, 0})) << n;
    EXPECT_EQ(Of(c.vf[5]), (Vec{0, 0, 0, 0}));
    EXPECT_EQ(c.vf[6].u[0], m.x2);
    EXPECT_EQ(c.vf[6].u[3], x);
    EXPECT_EQ(c.vf[7].u[0], m.q);
    EXPECT_EQ(c.vf[7].u[3], m.one_minus);
    EXPECT_EQ(Of(c.vf[8]), m.vf8);
    // Q keeps the root as the square-root step produced it, before any sign is applied.
    EXPECT_EQ(c.vi[lifted::kVuQ], Sqrt(m.one_minus));
    EXPECT_NEAR(Float(m.p), std::sin(Float(x)), 1e-5);
    ExpectOthersKept(c, {4, 5, 6, 7, 8, 33});
  }
}

// The rotation rows for c and s (the table of the rotations).
Mat RotationRows(u32 axis, u32 c, u32 s) {
  // Adding to +0 turns a -0 into +0, and subtracting from +0 does the same for the negated sine.
  // The rows therefore hold no negative zero.
  const u32 one = Bits(1.0f), ps = Add(0, s), ms = Sub(0, s), pc = Add(0, c);
  if (axis == game::kRotZ) return {Vec{pc, ps, 0, 0}, Vec{ms, pc, 0, 0}, Vec{0, 0, one, 0}, Vec{0, 0, 0, one}};
  if (axis == game::kRotateX) return {Vec{one, 0, 0, 0}, Vec{0, pc, ps, 0}, Vec{0, ms, pc, 0}, Vec{0, 0, 0, one}};
  return {Vec{pc, 0, ms, 0}, Vec{0, one, 0, 0}, Vec{ps, 0, pc, 0}, Vec{0, 0, 0, one}};
}
// The EE FPU's reading of the angle and its reduction (finite angles).
u32 Reduce(u32 theta, bool* negative) {
  // Maps the angle to pi/2 minus its magnitude, so that the sine of the result is the cosine of
  // the angle. For 0.5 and -0.5 alike this is about 1.0708, and only the flag tells them apart.
  // Zeros and denormals of either sign count as not negative.
  const u32 e = (theta >> 23) & 0xFF;
  const bool nan = e == 255 && (theta & 0x7FFFFF) != 0;
  *negative = !nan && e != 0 && (theta >> 31) != 0;
  // A NaN reduces to 0, and from there the polynomial gives cosine 0 and sine 1.
  if (nan) return 0;
  if (e == 255) return (theta >> 31) != 0 ? 0xFF7FFFFF : 0xFF7FFFFF;  // -inf + pi/2 or pi/2 - inf
  return *negative ? Add(theta, 0x3FC90FDB) : Sub(0x3FC90FDB, theta);
}
Mat ModelRotate(u32 axis, const Mat& m, u32 theta, u32* reduced = nullptr) {
  bool negative;
  const u32 x = Reduce(theta, &negative);
  if (reduced != nullptr) *reduced = x;
  const SineCosine sc = ModelSineCosine(x, negative, kTaylor);
  // The roles are swapped here: p, the sine of the reduced angle, is the cosine of theta, and s,
  // the signed root, is its sine.
  const Mat r = RotationRows(axis, sc.p, sc.s);
  Mat out;
  for (int i = 0; i < 4; ++i) out[i] = Transform(m[i], r);
  return out;
}

// Tries each axis with special angles, the ends of the range and random ones, both to a separate
// destination and in place.
TEST(Vu0Matrices, AxisRotationsReduceTheAngleAndTransformEachRow) {
  Rows rows({game::kRotZ, game::kRotateX, game::kRotateY, game::kSineCosine});
  PutLanes(game::kCoefficients, kTaylor);
  Random random;
  std::vector<u32> angles = {0, 0x80000000, 0x80000001, 0x7FC00000, Bits(3.1415927f), Bits(-3.1415927f), 0x7F800000,
                             0xFF800000, Bits(0.5f)};
  for (int n = 0; n < 60; ++n)
    angles.push_back(Bits(static_cast<float>(random.rng() % 6283185) / 1000000.0f - 3.1415926f));
  for (const u32 theta : angles) {
    for (const u32 axis : {game::kRotZ, game::kRotateX, game::kRotateY}) {
      SCOPED_TRACE(::testing::Message() << std::hex << theta << " " << axis);
      const Mat m = random.Matrix();
      for (const u32 destination : {kResult, kLeft}) {  // a0 = a1 rotates in place
        PutMat(kLeft, m);
        Context c = VuContext();
        SetArgs(c, {destination, kLeft});
        c.fpr[12] = theta;
        CallGuest(c, axis);
        u32 reduced;
        const Mat want = ModelRotate(axis, m, theta, &reduced);
        ASSERT_EQ(GetMat(destination), want);
        // The routine overwrites its own argument: f12 comes back as the reduced angle, and f0
        // holds pi/2 as a single.
        EXPECT_EQ(c.fpr[12], reduced);
        EXPECT_EQ(c.fpr[0], 0x3FC90FDBu);
        ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 32, 33});
      }
    }
  }
  // A NaN angle is a rotation by +pi/2: c = +0, s = +1.
  const Mat unit = {Vec{Bits(1), 0, 0, 0}, Vec{0, Bits(1), 0, 0}, Vec{0, 0, Bits(1), 0}, Vec{0, 0, 0, Bits(1)}};
  PutMat(kLeft, unit);
  Context c = VuContext();
  SetArgs(c, {kResult, kLeft});
  c.fpr[12] = 0x7FC00000;
  CallGuest(c, game::kRotZ);
  EXPECT_EQ(GetLanes(kResult), (Vec{0, Bits(1), 0, 0}));
  // The axis vector moves as the table says (about 0.5 radians).
  SetArgs(c, {kResult, kLeft});
  c.fpr[12] = Bits(0.5f);
  CallGuest(c, game::kRotateY);
  // Offsets 32 and 40 are x and z of row 2, the image of the z axis, which is (sin, 0, cos) for a
  // rotation about y.
  EXPECT_NEAR(Float(Get32(kResult + 32)), std::sin(0.5f), 1e-4);
  EXPECT_NEAR(Float(Get32(kResult + 40)), std::cos(0.5f), 1e-4);
}

// The angles are stored in the order x, y, z but applied z first, then y, then x, hence the
// nesting of the model from angles[2] outward to angles[0].
TEST(Vu0Matrices, TheThreeAngleRotationChainsZYAndXAndKeepsItsFrame) {
  Rows rows({game::kRotate, game::kRotZ, game::kRotateX, game::kRotateY, game::kSineCosine});
  PutLanes(game::kCoefficients, kTaylor);
  Random random;
  for (int n = 0; n < 40; ++n) {
    const Mat m = random.Matrix();
    const Vec angles = {Bits(static_cast<float>(random.rng() % 6283185) / 1000000.0f - 3.1415926f),
                        Bits(static_cast<float>(random.rng() % 6283185) / 1000000.0f - 3.1415926f),
                        Bits(static_cast<float>(random.rng() % 6283185) / 1000000.0f - 3.1415926f), 0xDEADBEEF};
    const Mat want = ModelRotate(game::kRotateX,
                                 ModelRotate(game::kRotateY, ModelRotate(game::kRotZ, m, angles[2]), angles[1]),
                                 angles[0]);
    for (const u32 destination : {kResult, kLeft}) {
      PutMat(kLeft, m);
      constexpr u32 kAngles = 0x00500304;  // four-byte aligned only
      for (int i = 0; i < 3; ++i) Put32(kAngles + 4 * i, angles[i]);
      Context c = VuContext();
      SetArgs(c, {destination, kLeft, kAngles});
      const GuestResult r = CallGuest(c, game::kRotate);
      (void)r;
      ASSERT_EQ(GetMat(destination), want) << n;
      // The frame below the caller's sp: s0, s1 and ra as they were on entry.
      EXPECT_EQ(Get64(kTestSp - 48), Canary(lifted::kS0));
      EXPECT_EQ(Get64(kTestSp - 32), Canary(lifted::kS1));
      EXPECT_EQ(static_cast<u32>(Get64(kTestSp - 16)), kReturnSentinel);
    }
  }
}

// ============================================================================================
// Camera, lighting, light-colour, screen and shadow matrices
// ============================================================================================

const std::initializer_list<u32> kLibraryRows = {kVecTimesMat,
                                                 game::kMatrixProduct,
                                                 game::kCrossProduct,
                                                 kDot,
                                                 game::kNorm,
                                                 game::kTransposeRoutine,
                                                 game::kRigidInverse,
                                                 game::kScale28A7A0,
                                                 game::kTranslate,
                                                 game::kQuadCopyA,
                                                 game::kMatrixCopy,
                                                 game::kIdentity4,
                                                 game::kCameraMatrix,
                                                 game::kLighting,
                                                 game::kLightColours,
                                                 game::kViewScreenMatrix,
                                                 kShadow};

// Shorter rows leave their remaining lanes at +0, because the matrix starts out zeroed. A row must
// not have more than four values.
Mat Floats(std::initializer_list<std::initializer_list<float>> rows) {
  Mat m{};
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (const float f : row) m[i][j++] = Bits(f);
    ++i;
  }
  return m;
}
// p M for a row vector p, in host floats (for the hand-worked cases' points).
std::array<float, 4> Apply(const std::array<float, 4>& p, const Mat& m) {
  // Uses ordinary host floats, without the model's truncation, so exact comparisons are made only
  // where the numbers are small integers or simple fractions.
  std::array<float, 4> out{};
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) out[j] += p[i] * Float(m[i][j]);
  }
  return out;
}

// Follows the construction step by step through the recorded calls: X from u cross d, Z from d, Y
// from a second cross product, then the position as translation, and finally the rigid inverse of
// the whole.
TEST(Vu0Builders, TheCameraMatrixMovesThePositionToTheOrigin) {
  Rows rows(kLibraryRows);
  PutLanes(kLeft, {Bits(1), Bits(2), Bits(3), Bits(1)});            // p
  PutLanes(kLeft + 16, {0, 0, Bits(1), 0});                 // d
  PutLanes(kLeft + 32, {0, Bits(1), 0, 0});                 // u
  Context c = NewGuestContext();
  SetArgs(c, {kResult, kLeft, kLeft + 16, kLeft + 32});
  StandIns calls;
  for (const u32 a : {game::kIdentity4, game::kCrossProduct, game::kNorm, game::kTranslate, game::kRigidInverse})
    calls.Add(a, GameFunction(a));
  CallGuest(c, game::kCameraMatrix);
  const Mat want = Floats({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -3, 1}});
  EXPECT_EQ(GetMat(kResult), want);
  ASSERT_TRUE(CallsAre(calls, {game::kIdentity4, game::kCrossProduct, game::kNorm, game::kNorm, game::kCrossProduct,
                               game::kTranslate, game::kRigidInverse}));
  // The work matrix sits at the bottom of a 176-byte frame, with the scratch vector right after
  // its 64 bytes. That explains the destinations w + 64 for the first cross product, w + 16 for
  // row Y and w + 32 for row Z.
  const u32 w = kTestSp - 176;  // the work matrix and vector in the frame
  EXPECT_EQ(calls.Calls(game::kIdentity4)[0].Arg(0), w);
  EXPECT_EQ(calls.Calls(game::kCrossProduct)[0].Arg(0), w + 64);
  EXPECT_EQ(calls.Calls(game::kCrossProduct)[0].Arg(1), kLeft + 32);
  EXPECT_EQ(calls.Calls(game::kCrossProduct)[0].Arg(2), kLeft + 16);
  EXPECT_EQ(calls.Calls(game::kCrossProduct)[1].Arg(0), w + 16);
  EXPECT_EQ(calls.Calls(game::kNorm)[1].Arg(0), w + 32);
  EXPECT_EQ(calls.Calls(game::kRigidInverse)[0].Arg(1), w);
  for (const RecordedCall& r : calls.Calls(game::kNorm)) EXPECT_EQ(r.Sp(), w);
  const auto p = Apply({1, 2, 3, 1}, want);
  EXPECT_EQ(p, (std::array<float, 4>{0, 0, 0, 1}));

  // Any direction: v M = ((v - p) X, (v - p) Y, (v - p) Z) with Z along d.
  PutLanes(kLeft + 16, {Bits(1), Bits(1), 0, 0});
  SetArgs(c, {kResult, kLeft, kLeft + 16, kLeft + 32});
  CallGuest(c, game::kCameraMatrix);
  const auto v = Apply({1 + 1, 2 + 1, 3, 1}, GetMat(kResult));
  EXPECT_NEAR(v[2], std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(v[0], 0, 1e-5);
}

// Each light direction is normalised and negated, then becomes a column. A row vector times this
// matrix thus gives one cosine per light: the light (0, -1, 0) puts (0, 1, 0) in column 0, and an
// upward normal gets 1 from it.
TEST(Vu0Builders, TheLightingMatrixHoldsTheOppositeUnitLightsAsColumns) {
  Rows rows(kLibraryRows);
  PutLanes(kLeft, {0, Bits(-1), 0, Bits(7)});
  PutLanes(kLeft + 16, {Bits(1), 0, 0, 0});
  PutLanes(kLeft + 32, {0, 0, Bits(2), 0});
  Poison(kResult, 64);
  Context c = NewGuestContext();
  SetArgs(c, {kResult, kLeft, kLeft + 16, kLeft + 32});
  const GuestResult r = CallGuest(c, game::kLighting);  // f20 comes back (the convention check)
  (void)r;
  Mat want = Floats({{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}});
  want[0][0] = 0x80000000;  // -0 x 1/1 for l0.x = +0 scaled by -1
  want[1][1] = 0x80000000;
  want[2][0] = 0x80000000;
  want[2][1] = 0x80000000;
  want[0][2] = 0x80000000;
  want[1][2] = 0x80000000;
  const Mat got = GetMat(kResult);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Float(got[i][j]), Float(want[i][j])) << i << j;  // zeros of either sign
  }
  EXPECT_EQ(got[3], (Vec{0, 0, 0, Bits(1)}));
  EXPECT_EQ(Apply({0, 1, 0, 0}, got), (std::array<float, 4>{1, 0, 0, 0}));
  EXPECT_EQ(Get32(kTestSp - 96 + 80), FloatCanary(20));
}

// Four row copies, with the last one made as a jump and not a call. The recorded ra and sp show
// it: the callee already sees the caller's return address and stack pointer.
TEST(Vu0Builders, TheLightColourMatrixCopiesItsRowsAndEndsInATailCall) {
  Rows rows(kLibraryRows);
  // A NaN, denormals and an infinity among the rows make sure they are copied as bits.
  const Mat rows_in = {Vec{0x7FC00001, 1, 2, 3}, Vec{4, 0x00000005, 6, 7}, Vec{8, 9, 0xFF800000, 11},
                       Vec{Bits(0.25f), 13, 14, 15}};
  for (int i = 0; i < 4; ++i) PutLanes(kLeft + 16 * i, rows_in[i]);
  Context c = NewGuestContext();
  SetArgs(c, {kResult, kLeft, kLeft + 16, kLeft + 32, kLeft + 48});
  StandIns calls;
  calls.Add(game::kQuadCopyA, GameFunction(game::kQuadCopyA));
  CallGuest(c, game::kLightColours);
  EXPECT_EQ(GetMat(kResult), rows_in);
  ASSERT_EQ(calls.Calls(game::kQuadCopyA).size(), 4u);
  EXPECT_EQ(calls.Calls(game::kQuadCopyA)[3].Arg(0), kResult + 48);  // row 3 last
  EXPECT_EQ(calls.Calls(game::kQuadCopyA)[3].Ra(), kReturnSentinel);  // straight back to the caller
  EXPECT_EQ(calls.Calls(game::kQuadCopyA)[3].Sp(), kTestSp);
  EXPECT_EQ(Get64(kTestSp - 80 + 64), kReturnSentinel);  // ra saved in the frame
  EXPECT_EQ(Get64(kTestSp - 80), Canary(lifted::kS0));
}

TEST(Vu0Builders, TheScreenMatrixFromTheMissionViewNumbers) {
  Rows rows(kLibraryRows);
  // The first eight arguments go in f12 to f19, and the ninth, the far distance, on the stack.
  const float args[] = {640, 1, 0.5f, 2048, 2048, 0, 65535, 1};
  Context c = NewGuestContext();
  SetArgs(c, {kResult});
  for (int i = 0; i < 8; ++i) c.fpr[12 + i] = Bits(args[i]);
  SetStackArg(c, 0, Bits(65536));
  CallGuest(c, game::kViewScreenMatrix);
  // Scales are 640 x 1 and 640 x 0.5 = 320, and w takes the value of z. Depth after the division
  // is (65536 - z) / z: the near distance 1 gives 65535 and the far distance 65536 gives 0.
  const Mat want = Floats({{640, 0, 0, 0}, {0, 320, 0, 0}, {2048, 2048, -1, 1}, {0, 0, 65536, 0}});
  EXPECT_EQ(GetMat(kResult), want);
  EXPECT_EQ(Apply({0, 0, 1, 1}, want), (std::array<float, 4>{2048, 2048, 65535, 1}));
  EXPECT_EQ(Get32(kTestSp - 160 + 96), FloatCanary(20));
  EXPECT_EQ(Get32(kTestSp - 160 + 144), FloatCanary(26));

  // The far distance comes from the stack word, not from a register; f = n saturates.
  SetArgs(c, {kResult});
  for (int i = 0; i < 8; ++i) c.fpr[12 + i] = Bits(args[i]);
  SetStackArg(c, 0, Bits(1));
  CallGuest(c, game::kViewScreenMatrix);
  // With far equal to near the difference in the denominator is 0, so the divisions saturate with
  // opposite signs at offsets 56 and 40, row 3 and row 2 of the z column.
  EXPECT_EQ(Get32(kResult + 56), kFltMax);       // az
  EXPECT_EQ(Get32(kResult + 40), 0xFF7FFFFFu);   // cz
}

// The mode selects a point light (nonzero) or a directional one (zero). f12 to f14 are set to (0,
// 1, 0), and the expected matrices flatten points onto the plane y = 1.
TEST(Vu0Builders, TheShadowMatrixForAPointAndADirectionalLight) {
  Rows rows(kLibraryRows);
  const struct {
    Vec light;
    u64 mode;
    Mat want;
  } cases[] = {
      // clang-format off
      {{0, Bits(10), 0, Bits(99)}, 1,
       {Vec{Bits(-9), 0, 0, 0}, Vec{0, Bits(1), 0, Bits(1)}, Vec{0, 0, Bits(-9), 0},
        Vec{0x80000000, Bits(-10), 0x80000000, Bits(-10)}}},
      {{Bits(1), Bits(-1), 0, 0}, 0x100000000ull,  // any bit of the 64 counts
       {Vec{0, 0, 0, 0}, Vec{0, 0, 0, 0}, Vec{0, 0, 0, 0}, Vec{0, 0, 0, 0}}},
      {{Bits(1), Bits(-1), 0, 0}, 0,
       {Vec{Bits(1), 0x80000000, 0, 0}, Vec{Bits(1), 0, 0, 0}, Vec{0, 0x80000000, Bits(1), 0},
        Vec{Bits(-1), Bits(1), 0x80000000, Bits(1)}}},
      // clang-format on
  };
  for (const auto& t : cases) {
    PutLanes(kLeft + 4, t.light);  // the light's words are read at the address as passed
    Context c = NewGuestContext();
    SetArgs(c, {kResult, kLeft + 4, t.mode});
    c.fpr[12] = 0;
    c.fpr[13] = Bits(1);
    c.fpr[14] = 0;
    CallGuest(c, kShadow);
    // Only row 0 and the last word are checked for this case; the zeros in its want matrix are
    // never compared.
    if (t.mode == 0x100000000ull) {
      // A point light at (1, -1, 0): d = -1, k = 2.
      EXPECT_EQ(GetLanes(kResult), (Vec{Bits(2), 0x80000000, 0, 0}));
      EXPECT_EQ(Get32(kResult + 60), Bits(1));
      continue;
    }
    const Mat got = GetMat(kResult);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], t.want[i]) << i << " mode " << t.mode;
    EXPECT_EQ(c.fpr[16], 0u);
    EXPECT_EQ(c.fpr[15], Bits(1));
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kAt]), t.mode != 0 ? Bits(1) : Bits(-1));
  }
  // Points worked by hand: (1, 5, 0, 1) under the point light, (0, 3, 0, 1) along the direction.
  PutLanes(kLeft + 4, {0, Bits(10), 0, 0});
  Context c = NewGuestContext();
  SetArgs(c, {kResult, kLeft + 4, 1});
  c.fpr[12] = 0;
  c.fpr[13] = Bits(1);
  c.fpr[14] = 0;
  CallGuest(c, kShadow);
  // After dividing by w = -5 this is (1.8, 1, 0), the place where the line from the light at (0,
  // 10, 0) through (1, 5, 0) meets y = 1.
  EXPECT_EQ(Apply({1, 5, 0, 1}, GetMat(kResult)), (std::array<float, 4>{-9, -5, 0, -5}));
}

// ============================================================================================
// Point projection, clamp and xyz operations
// ============================================================================================

TEST(Vu0Points, ProjectionDividesByWAndConvertsToFixedPoint) {
  Rows rows({game::kFix, kProjectMany});
  const Mat identity = Floats({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  const struct {
    std::array<float, 4> point;
    Vec mode0, mode1;
  } cases[] = {
      {{100, 50, 7, 1}, {1600, 800, 112, 16}, {1600, 800, 7, 1}},
      {{10, -10, 4, 2}, {80, static_cast<u32>(-80), 32, 32}, {80, static_cast<u32>(-80), 2, 2}},
      {{0.03f, -0.03f, 0, 1}, {0, 0, 0, 16}, {0, 0, 0, 1}},
      {{1, -1, 0, 0}, {0x7FFFFFFF, 0x80000000, 0, 0}, {0x7FFFFFFF, 0x80000000, 0, 0}},
  };
  PutMat(kLeft, identity);
  for (const auto& t : cases) {
    // The nonzero mode has only bit 40 set, so a test of the low 32 bits would wrongly take it for
    // 0.
    for (const u64 mode : {u64{0}, u64{1} << 40}) {
      PutLanes(kRight, {Bits(t.point[0]), Bits(t.point[1]), Bits(t.point[2]), Bits(t.point[3])});
      Context c = VuContext();
      SetArgs(c, {kResult, kLeft, kRight, mode});
      CallGuest(c, game::kFix);
      const Vec want = mode == 0 ? t.mode0 : t.mode1;
      EXPECT_EQ(GetLanes(kResult), want) << t.point[0] << " mode " << mode;
      EXPECT_EQ(Of(c.vf[10]), want);
      ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 10, 32, 33});
    }
  }
  // Many points: count in the low 32 bits, one loop head per point, output over the input.
  Random random;
  Mat m = random.Matrix();
  for (int i = 0; i < 4; ++i) m[3][i] = Bits(4.0f);  // w well away from zero
  PutMat(kLeft, m);
  std::vector<Vec> points;
  for (int i = 0; i < 3; ++i) points.push_back({Bits(1.0f + i), Bits(-2.0f), Bits(0.5f * i), Bits(1)});
  for (int i = 0; i < 3; ++i) PutLanes(kRight + 16 * i, points[i]);
  Poison(kRight + 48, 16);
  std::vector<Vec> want;
  // The expected points come from the single-point routine checked above, each in a fresh context,
  // so the loop is tested for agreeing with it.
  for (int i = 0; i < 3; ++i) {
    PutLanes(0x00510000, points[i]);
    Context one = VuContext();
    SetArgs(one, {0x00510100, kLeft, 0x00510000, 1});
    CallGuest(one, game::kFix);
    want.push_back(GetLanes(0x00510100));
  }
  Context c = VuContext();
  // Read as 64 bits the count would be negative or huge; its low word is 3. The mode moves to t0
  // here because the count takes its place in a3. Each point must be read before its own output is
  // stored.
  SetArgs(c, {kRight, kLeft, kRight, 0xFFFFFFFF00000003ull});
  c.gpr[lifted::kT0] = 1;
  LoopHeads heads(c);
  CallGuest(c, kProjectMany);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetLanes(kRight + 16 * i), want[i]) << i;
  EXPECT_EQ(Get8(kRight + 48), 0xCD);
  EXPECT_EQ(heads.Count(0x0028AFF0), 3u);
}

TEST(Vu0Points, ClampCopyInterpolateAndScale) {
  Rows rows({kClamp, kCopyXyz, kBlendXyz, kScaleXyz});
  const struct {
    Vec v;
    float lo, hi;
    Vec want;
  } clamps[] = {
      {{Bits(-5), Bits(0.5f), Bits(7), 0x7FFFFFFF}, 0, 1, {0, Bits(0.5f), Bits(1), Bits(1)}},
      {{Bits(-5), Bits(0.5f), Bits(7), 0x7FFFFFFF}, 2, 1, {Bits(1), Bits(1), Bits(1), Bits(1)}},
      {{0x80000000, 0, 0, 0}, 0, 1, {0x80000000, 0, 0, 0}},
  };
  for (const auto& t : clamps) {
    PutLanes(kLeft, t.v);
    Context c = VuContext();
    SetArgs(c, {kResult, kLeft});
    c.fpr[12] = Bits(t.lo);
    c.fpr[13] = Bits(t.hi);
    CallGuest(c, kClamp);
    EXPECT_EQ(GetLanes(kResult), t.want);
    ExpectOthersKept(c, {4, 5, 6});
  }
  PutLanes(kLeft, {0x7FC00001, 2, 3, 4});
  PutLanes(kResult, {9, 9, 9, 9});
  Context c = VuContext();
  // Unlike the quadword routines this one does not drop the low address bits. Three words move
  // from kLeft + 4 to kResult + 4, so the first 9 remains. The second call then writes words 0 to
  // 2 and keeps the 4 in w.
  SetArgs(c, {kResult + 4, kLeft + 4});  // word moves at the addresses as passed
  CallGuest(c, kCopyXyz);
  EXPECT_EQ(GetLanes(kResult), (Vec{9, 2, 3, 4}));
  SetArgs(c, {kResult, kLeft});
  CallGuest(c, kCopyXyz);
  EXPECT_EQ(GetLanes(kResult), (Vec{0x7FC00001, 2, 3, 4}));

  PutLanes(kLeft, {Bits(2), Bits(4), Bits(6), Bits(9)});
  PutLanes(kRight, {0, 0, 0, Bits(5)});
  c = VuContext();
  SetArgs(c, {kResult, kLeft, kRight});
  c.fpr[12] = Bits(0.5f);
  CallGuest(c, kBlendXyz);
  // Half of (2, 4, 6) plus half of zero. The w lane is not blended: it is 9 from the first vector,
  // and the 5 of the second is ignored.
  EXPECT_EQ(GetLanes(kResult), (Vec{Bits(1), Bits(2), Bits(3), Bits(9)}));
  EXPECT_EQ(c.vf[7].u[0], Bits(1));
  EXPECT_EQ(c.vf[8].u[0], Bits(0.5f));
  EXPECT_EQ(c.acc.u[3], 0x40400003u);  // ACC.w unchanged
  ExpectOthersKept(c, {4, 5, 6, 7, 8, 9, 32});

  PutLanes(kLeft, {Bits(1), Bits(2), Bits(3), Bits(4)});
  c = VuContext();
  SetArgs(c, {kResult, kLeft});
  c.fpr[12] = Bits(2);
  CallGuest(c, kScaleXyz);
  // x, y and z are doubled, while w is carried over from the source as 4.
  EXPECT_EQ(GetLanes(kResult), (Vec{Bits(2), Bits(4), Bits(6), Bits(4)}));
  ExpectOthersKept(c, {4, 5});
}

}  // namespace

