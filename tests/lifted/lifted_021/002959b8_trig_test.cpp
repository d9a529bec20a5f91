// The math library's sine and cosine with their kernels, the reduction by pi/2 and the
// large-argument kernel with floor, scaling and copy-sign, at their interface. The game's tables
// (digits of 2/pi, pieces of pi/2, multiples of pi/2, term counts) are laid from pi computed here
// with Machin's formula in multi-precision integers; the remainders are checked against x * 2/pi
// computed from the same digits exactly, the results against the library's polynomials evaluated
// in long double with the coefficients' decimal values and against sinl/cosl of the exact
// remainder, and the branch thresholds bit for bit against a small model of the kernels' formulas
// on the EE's floating-point operations.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "generated/float.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/support/guest_call.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using slice021::UseRows;

constexpr u32 kPair = 0x00300000;   // a remainder pair of the test's own
constexpr u32 kChunks = 0x00300100;


// ---- multi-precision pi ----

// A non-negative integer of 64 words, least significant first.
struct Big {
  // The 2048 bits hold every value used here: the largest, 16 times arctan(1/5) and the remainder
  // of the long division, stay within about 1803 bits. A carry out of the top word would be lost.
  std::array<u32, 64> w{};

  bool Zero() const {
    for (const u32 x : w) {
      if (x != 0) return false;
    }
    return true;
  }
  bool Bit(unsigned i) const { return (w[i / 32] >> (i % 32) & 1) != 0; }
  void SetBit(unsigned i) { w[i / 32] |= 1u << (i % 32); }
  void Add(const Big& b) {
    u64 carry = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      carry += u64{w[i]} + b.w[i];
      w[i] = static_cast<u32>(carry);
      carry >>= 32;
    }
  }
  void Sub(const Big& b) {  // *this >= b
    i64 borrow = 0;
    // The difference is taken in 64 bits, so a negative value shows a borrow. For 0 - 1, d is -1,
    // the borrow becomes 1 and the word stored is 2^32 - 1.
    for (size_t i = 0; i < w.size(); ++i) {
      i64 d = i64{w[i]} - b.w[i] - borrow;
      borrow = d < 0 ? 1 : 0;
      w[i] = static_cast<u32>(d + (borrow << 32));
    }
  }
  bool Less(const Big& b) const {
    // The most significant differing word decides. Equal numbers give false, which lets the long
    // division subtract when the remainder equals the divisor.
    for (size_t i = w.size(); i-- > 0;) {
      if (w[i] != b.w[i]) return w[i] < b.w[i];
    }
    return false;
  }
  void Double() {
    u32 carry = 0;
    for (u32& x : w) {
      const u32 next = x >> 31;
      x = x << 1 | carry;
      carry = next;
    }
  }
  void Mul(u32 m) {
    u64 carry = 0;
    for (u32& x : w) {
      carry += u64{x} * m;
      x = static_cast<u32>(carry);
      carry >>= 32;
    }
  }
  void Div(u32 d) {
    u64 rest = 0;
    // Schoolbook division from the top word down. The rest is below d, so rest * 2^32 plus a word
    // fits in 64 bits and its quotient in 32. d must not be zero, and the final rest is dropped,
    // which rounds down.
    for (size_t i = w.size(); i-- > 0;) {
      rest = rest << 32 | w[i];
      w[i] = static_cast<u32>(rest / d);
      rest %= d;
    }
  }
};

// The 2/pi table needs 198 * 8 = 1584 bits and the long division works out up to bit 1783, so 1800
// fractional bits of pi cover both.
constexpr unsigned kFraction = 1800;  // fractional bits of the fixed-point pi
constexpr unsigned kDigits = 198;     // words of the 2/pi table

// 2^kFraction * arctan(1/x) by its series.
Big ArcTanInverse(u32 x) {
  Big term;
  // term is 2^kFraction / x^(2k+1) and is divided by x * x on each pass. The loop ends when it has
  // shrunk to zero, since later terms would add nothing. For x = 239, x * x is 57121, well within
  // 32 bits.
  term.SetBit(kFraction);
  term.Div(x);
  // The terms with plus and minus signs are summed apart because Big holds no negative numbers.
  // The first positive term outweighs all the negative ones, so the subtraction at the end meets
  // the condition of Sub.
  Big plus, minus;
  for (u32 k = 0; !term.Zero(); ++k) {
    Big t = term;
    t.Div(2 * k + 1);
    (k % 2 == 0 ? plus : minus).Add(t);
    term.Div(x * x);
  }
  plus.Sub(minus);
  return plus;
}

struct PiDigits {
  Big pi;                     // pi * 2^kFraction
  std::vector<u8> two_over_pi;  // bits b_1, b_2 ... of 2/pi (index 0 unused)
};

const PiDigits& Pi() {
  // Worked out on first use and then shared, as the series and the long division are too long to
  // repeat for every argument.
  static const PiDigits digits = [] {
    PiDigits d;
    // Machin's formula: pi = 16 arctan(1/5) - 4 arctan(1/239).
    Big a = ArcTanInverse(5);
    a.Mul(16);
    Big b = ArcTanInverse(239);
    b.Mul(4);
    a.Sub(b);
    d.pi = a;
    // 2/pi by long division, one bit at a time.
    Big rest;
    // The remainder starts as 2 in the scale of pi. Each pass doubles it and takes away pi if it
    // fits: 4 gives bit 1 and leaves 0.858, 1.717 gives 0, 3.434 gives 1, so 2/pi starts as binary
    // 0.101.
    rest.SetBit(kFraction + 1);
    d.two_over_pi.assign(kDigits * 8 + 200, 0);
    for (size_t i = 1; i < d.two_over_pi.size(); ++i) {
      rest.Double();
      if (!rest.Less(d.pi)) {
        rest.Sub(d.pi);
        d.two_over_pi[i] = 1;
      }
    }
    return d;
  }();
  return digits;
}

// The bit of pi/2 of weight 2^p.
bool HalfPiBit(int p) { return Pi().pi.Bit(static_cast<unsigned>(p + 1 + static_cast<int>(kFraction))); }

constexpr long double kHalfPi = 1.5707963267948966192313216916397514L;

// The game's tables the reduction and its kernel read, laid from their indexing.
void PutMathTables(u32 term_count_3 = 9) {
  const PiDigits& d = Pi();
  // Each word holds eight bits of 2/pi as an integer. The first takes bits 1 to 8, the whole part
  // of 256 * 2/pi = 162.97, which is 162.
  for (u32 j = 0; j < kDigits; ++j) {
    u32 digit = 0;
    for (u32 i = 1; i <= 8; ++i) digit = digit << 1 | d.two_over_pi[8 * j + i];
    Put32(0x0043C188 + 4 * j, digit);
  }
  for (u32 k = 0; k < 32; ++k) {
    const float multiple = static_cast<float>((k + 1) * kHalfPi);
    // The reduction compares the upper 24 bits of |x| with these entries, so the low byte is
    // cleared as it is there. Entry k stands for (k + 1) * pi/2.
    Put32(0x0043C4A0 + 4 * k, Bits(multiple) & 0xFFFFFF00);
  }
  // The term counts are indexed by the kernel's selector, 0 to 3.
  PutWords(0x0043C570, {4, 7, 9, term_count_3});
  // pi/2 cut into twelve floats of eight bits each. Piece 0 takes the weights 2^0 to 2^-7 and is
  // 201 / 128 = 1.5703125; each later piece starts eight places lower.
  for (int k = 0; k < 12; ++k) {
    u32 digit = 0;
    for (int i = 7; i >= 0; --i) digit = digit << 1 | (HalfPiBit(-7 - 8 * k + i) ? 1 : 0);
    Put32(0x0043C580 + 4 * static_cast<u32>(k), Bits(std::ldexp(static_cast<float>(digit), -7 - 8 * k)));
  }
}

// |x| * 2/pi for a finite float x: the integer part modulo 1024 and the fraction.
struct Quotient {
  u32 integer;
  long double fraction;
};
Quotient TimesTwoOverPi(u32 bits) {
  const u32 exponent = bits >> 23 & 0xFF;
  // |x| is mantissa * 2^e. A denormal has no hidden bit and uses exponent 1, giving e = -149, the
  // smallest value.
  const u32 mantissa = exponent == 0 ? (bits & 0x7FFFFF) : (bits & 0x7FFFFF) | 0x800000;
  const int e = (exponent == 0 ? 1 : static_cast<int>(exponent)) - 150;
  // W = floor(2/pi * 2^(e + 100)), then M * W = |x| * 2/pi * 2^100 to within M units.
  Big w;
  // For e + 100 of zero or less the loop does not run and the quotient comes out as 0. The largest
  // index is 204, for e = 104, far inside the table of bits.
  for (int i = 1; i <= e + 100; ++i) {
    w.Double();
    if (Pi().two_over_pi[static_cast<size_t>(i)] != 0) w.w[0] |= 1;
  }
  w.Mul(mantissa);
  u32 integer = 0;
  // The product is scaled by 2^100, so bits 100 to 109 are the integer modulo 1024 and bits 36 to
  // 99 the top 64 bits of the fraction. For x = 1 the integer is 0 and the fraction 0.6366.
  for (unsigned i = 0; i < 10; ++i) integer |= (w.Bit(100 + i) ? 1u : 0u) << i;
  u64 top = 0;
  for (unsigned i = 0; i < 64; ++i) top |= u64{w.Bit(36 + i) ? 1u : 0u} << i;
  return Quotient{integer, std::ldexp(static_cast<long double>(top), -64)};
}

// The exact remainder |x| - n * pi/2 for the quotient n the routine chose (modulo 8 when only
// n's low bits are known), in units of pi/2 turned into radians.
long double ExactRemainder(u32 bits, i64 n, bool modulo8) {
  const Quotient q = TimesTwoOverPi(bits & 0x7FFFFFFF);
  i64 d = static_cast<i64>(q.integer) - n;
  // The quotient is known modulo 1024 and n modulo 8. As 8 divides 1024, their difference can be
  // brought into -4 to 3, where the true small difference lies. For integer 25 and n = 2, the
  // residue of 26, d goes from 23 to 7 to -1, and the remainder is (fraction - 1) * pi/2.
  if (modulo8) {
    d = ((d % 8) + 8) % 8;
    if (d >= 4) d -= 8;
  }
  return (static_cast<long double>(d) + q.fraction) * kHalfPi;
}

// ---- the library's polynomials in long double, with the coefficients' decimal values ----

long double CosPolynomial(long double x, long double y) {
  // y is the low part of the argument. It enters through -x * y alone, the first-order change of
  // the cosine.
  const long double z = x * x;
  const long double r =
      z * (4.1666667908e-02L +
           z * (-1.3888889225e-03L + z * (2.4801587642e-05L + z * (-2.7557314297e-07L +
                                                                   z * (2.0875723372e-09L + z * -1.1359647598e-11L)))));
  return 1.0L - (0.5L * z - (z * r - x * y));
}

long double SinPolynomial(long double x, long double y, bool tail) {
  const long double z = x * x;
  const long double v = z * x;
  const long double r =
      8.3333337680e-03L +
      z * (-1.9841270114e-04L + z * (2.7557314297e-06L + z * (-2.5050759689e-08L + z * 1.5896910177e-10L)));
  // Without a tail y is not used at all, in step with the kernel called with a0 = 0.
  if (!tail) return x + v * (-1.6666667163e-01L + z * r);
  return x - ((z * (0.5L * y - v * r) - y) - v * -1.6666667163e-01L);
}

// The distance from a to b in units in the last place of b.
long double Ulps(u32 a, long double b) {
  // The unit is taken from b's exponent: for b = 1 it is 2^-23. b must not be zero, which has no
  // exponent.
  const long double ulp = std::ldexp(1.0L, std::ilogb(static_cast<float>(b)) - 23);
  return std::fabs(static_cast<long double>(Float(a)) - b) / ulp;
}

// ---- the kernels' formulas on the EE operations, for the branch thresholds ----

u32 ModelCosKernel(u32 x, u32 y) {
  using namespace generated;
  const u32 ix = x & 0x7FFFFFFF;
  // 0x32000000 is 2^-27. Below it x * x / 2 is less than half a unit of 1, so the result is 1 and
  // the tail is not looked at.
  if (ix < 0x32000000) return 0x3F800000;
  const u32 z = FloatMul(x, x);
  // r = z(C1 + z(C2 + z(C3 + z(C4 + z(C5 + z C6))))), innermost first.
  u32 r = FloatMul(z, 0xAD47D74E);
  // Each step rounds, so the model must add and multiply in the same order as the kernel to agree
  // with it bit for bit.
  for (const u32 coefficient : {0x310F74F6u, 0xB493F27Cu, 0x37D00D01u, 0xBAB60B61u, 0x3D2AAAABu}) {
    r = FloatMul(FloatAdd(r, coefficient), z);
  }
  const u32 p = FloatMul(r, z);
  const u32 q = FloatMul(x, y);
  const u32 h = FloatMul(z, 0x3F000000);
  if (ix < 0x3E99999A) return FloatSub(0x3F800000, FloatSub(h, FloatSub(p, q)));
  // From 0x3E99999A, about 0.3, part of z/2 is taken off the 1 first to lose less in rounding.
  // That part is x/4, made by lowering the exponent by 2: for x = 0.5, 0x3F000000 becomes
  // 0x3E000000, or 0.125. Above 0x3F480000, or 0.78125, it is fixed at 0.28125. Since qx is
  // subtracted from both 1 and h, it cancels out of the exact sum.
  const u32 qx = ix > 0x3F480000 ? 0x3E900000 : ix - 0x01000000;
  return FloatSub(FloatSub(0x3F800000, qx), FloatSub(FloatSub(h, qx), FloatSub(p, q)));
}

u32 ModelSinKernel(u32 x, u32 y, bool tail) {
  using namespace generated;
  // A tiny argument comes back through the EE's register move and not as the plain bits, which
  // matters for denormals: they become zero unless generated::kNearest is set.
  if ((x & 0x7FFFFFFF) < 0x32000000) return FloatMove(x);
  const u32 z = FloatMul(x, x);
  const u32 v = FloatMul(z, x);
  // r = S2 + z(S3 + z(S4 + z(S5 + z S6))).
  u32 r = FloatMul(0x2F2EC9D3, z);
  r = FloatAdd(r, 0xB2D72F34);
  for (const u32 coefficient : {0x3638EF1Bu, 0xB9500D01u, 0x3C088889u}) r = FloatAdd(FloatMul(r, z), coefficient);
  if (!tail) return FloatAdd(x, FloatMul(v, FloatAdd(FloatMul(z, r), 0xBE2AAAAB)));
  // The tail form subtracts y deep inside the sum, where it joins terms of its own size, so that
  // it is not lost against x.
  const u32 inner = FloatSub(FloatSub(FloatMul(z, FloatSub(FloatMul(0x3F000000, y), FloatMul(v, r))), y),
                             FloatMul(v, 0xBE2AAAAB));
  return FloatSub(x, inner);
}

// ---- calls ----

GuestResult CallFloat(u32 routine, u32 x, u32 y = 0, u64 a0 = 0) {
  // Arguments go in as raw bits, so a negative zero, a denormal or a NaN pattern reaches the
  // routine unchanged by the host's own floating point.
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, x);
  SetFloatBits(ctx, 1, y);
  SetArg(ctx, 0, a0);
  return CallGuest(ctx, routine, Returns::kFloat);
}

struct Reduced {
  // n is taken from the full 64 bits of v0, so a negative quadrant keeps its sign. y0 and y1 stay
  // raw bits for exact comparison.
  i64 n;
  u32 y0, y1;
};
Reduced Reduce(u32 x) {
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, x);
  SetArg(ctx, 0, kPair);
  const GuestResult r = CallGuest(ctx, game::kReduce, Returns::kWord);
  return Reduced{static_cast<i64>(r.v0), Get32(kPair), Get32(kPair + 4)};
}

void UseMathRows(GuestTable& table) {
  UseRows(table, {game::kCos, game::kSine, game::kAbs, game::kReduce, game::kCosKernel, game::kRemKernel,
                  game::kSinKernel, game::kFloor, game::kScale299BC0, game::kCopySign});
  PutMathTables();
}

// Arguments from every range: below pi/4, one quadrant, medium, large, huge, both signs.
std::vector<u32> SweepArguments(size_t count) {
  // The seed is fixed and the generator's sequence is set by the standard, so each run tests the
  // same arguments and a failure can be repeated.
  std::mt19937 rng(20260429);
  // Each pair is a first magnitude and one past the last. They meet at the reduction's thresholds:
  // 0x3F490FD9 is the first argument reduced, 0x4016CBE4 the first medium one and 0x43490F81 the
  // first large one. 0x7F800000 is infinity, so every magnitude drawn is finite.
  const u32 bounds[][2] = {{0x3F490FD9, 0x4016CBE4}, {0x4016CBE4, 0x43490F81}, {0x43490F81, 0x4B800000},
                           {0x4B800000, 0x7F800000}, {0x32000000, 0x3F490FD9}};
  std::vector<u32> out;
  for (size_t i = 0; i < count; ++i) {
    const auto& range = bounds[i % 5];
    const u32 magnitude = range[0] + rng() % (range[1] - range[0]);
    out.push_back(magnitude | (rng() & 0x80000000));
  }
  // Near multiples of pi/2 (cancellation) and the 16 magnitudes around pi/2.
  for (u32 k = 1; k <= 160; ++k) {
    const u32 near = Bits(static_cast<float>(k * kHalfPi));
    for (const u32 bits : {near - 1, near, near + 1}) out.push_back(bits);
  }
  for (u32 m = 0x3FC90FD0; m <= 0x3FC90FDF; ++m) out.push_back(m);
  return out;
}

// ---- kernels ----

TEST(TrigKernels, TinyArgumentsGiveOneAndTheMovedArgument) {
  GuestTable table;
  UseMathRows(table);
  // A denormal passes through the move unchanged when generated::kNearest is set and is otherwise
  // flushed to zero.
  const u32 denormal_zero = generated::kNearest ? 0x00000001u : 0u;
  struct Case {
    u32 x;
    u32 sine;  // the sine kernel's result, whatever the tail and a0
  };
  for (const Case& k : {Case{0x00000000, 0x00000000}, Case{0x80000000, 0x80000000}, Case{0x00000001, denormal_zero},
                        Case{0x31FFFFFF, 0x31FFFFFF}, Case{0xB1FFFFFF, 0xB1FFFFFF}, Case{0x2A000000, 0x2A000000}}) {
    SCOPED_TRACE(Hex32(k.x));
    for (const u32 y : {0u, 0x3F000000u}) {
      EXPECT_EQ(CallFloat(game::kCosKernel, k.x, y).f0, 0x3F800000u);
      for (const u64 a0 : {u64{0}, u64{1}}) EXPECT_EQ(CallFloat(game::kSinKernel, k.x, y, a0).f0, k.sine);
    }
  }
}

TEST(TrigKernels, ThresholdsAndSweepMatchTheFormulasBitForBitAndTheLongDoublePolynomial) {
  GuestTable table;
  UseMathRows(table);
  // The fixed arguments stand at and beside the changes of formula: the tiny limit, 0x3E99999A and
  // 0x3F480000, and 0x3F490FD8, the last magnitude that needs no reduction.
  std::vector<u32> xs = {0x32000000, 0x32000001, 0x3E999999, 0x3E99999A, 0x3F47FFFF, 0x3F480000,
                         0x3F480001, 0x3F490FD8, 0x3C000000, 0x3E000000, 0x3F000000};
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) xs.push_back(0x32000000 + rng() % (0x3F490FD9 - 0x32000000));
  long double worst = 0;
  for (const u32 magnitude : xs) {
    for (const u32 x : {magnitude, magnitude | 0x80000000}) {
      // A tail of about 2^-24 of x, of either sign.
      const u32 y = ((x & 0x7F800000) - (24u << 23)) | (x & 0x007FFFFF) | (rng() & 0x80000000);
      SCOPED_TRACE(Hex32(x) + " tail " + Hex32(y));
      const u32 cosine = CallFloat(game::kCosKernel, x, y).f0;
      const u32 sine = CallFloat(game::kSinKernel, x, y, 1).f0;
      const u32 sine_alone = CallFloat(game::kSinKernel, x, y, 0).f0;
      ASSERT_EQ(cosine, ModelCosKernel(x, y));
      ASSERT_EQ(sine, ModelSinKernel(x, y, true));
      ASSERT_EQ(sine_alone, ModelSinKernel(x, 0, false));
      // The same x with a quite different tail must give the same bits, which shows that a0 = 0
      // really leaves y out.
      ASSERT_EQ(CallFloat(game::kSinKernel, x, 0x3E000000, 0).f0, sine_alone) << "a0 = 0: the tail is not used";
      worst = std::max({worst, Ulps(cosine, CosPolynomial(Float(x), Float(y))),
                        Ulps(sine, SinPolynomial(Float(x), Float(y), true)),
                        Ulps(sine_alone, SinPolynomial(Float(x), 0, false))});
    }
  }
  EXPECT_LE(worst, 2.0L) << "rounding toward zero in each step stays within 2 units of the polynomial";
}

// ---- outer routines ----

// The outer routines with stand-ins for the reduction and the kernels: the reduction writes
// (y0, y1) = (0x3E000001, 0x32000003) and returns n; the kernels return marks.
TEST(TrigOuter, TheQuadrantChoosesTheKernelItsSignAndReturnAddress) {
  struct Case {
    bool sine;
    i64 n;
    u32 kernel;
    bool negated;
    u32 ra;
  };
  // clang-format off
  const Case cases[] = {
      {false, 0, game::kCosKernel, false, 0x0029735C}, {false, 1, game::kSinKernel, true, 0x00297374},
      {false, 2, game::kCosKernel, true, 0x00297384},  {false, 3, game::kSinKernel, false, 0x00297394},
      {false, -1, game::kSinKernel, false, 0x00297394}, {false, 128, game::kCosKernel, false, 0x0029735C},
      {true, 0, game::kSinKernel, false, 0x00297468},  {true, 1, game::kCosKernel, false, 0x0029747C},
      {true, 2, game::kSinKernel, true, 0x00297490},   {true, 3, game::kCosKernel, true, 0x002974A0},
      {true, -7, game::kCosKernel, false, 0x0029747C}, {true, -2, game::kSinKernel, true, 0x00297490},
  };
  // clang-format on
  constexpr u32 kCosMark = 0x3F123456, kSinMark = 0x3E654321;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.sine ? "sine" : "cosine") + " n " + std::to_string(k.n));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kCos, game::kSine});
    StandIns stand_ins;
    stand_ins.Add(game::kReduce, [&](Context& c) {
      PutWords(static_cast<u32>(c.gpr[lifted::kA0]), {0x3E000001, 0x32000003});
      c.gpr[lifted::kV0] = static_cast<u64>(k.n);
    });
    // The marks differ from each other and are not true function values, so the result tells which
    // kernel ran and whether its sign bit was flipped.
    stand_ins.Add(game::kCosKernel, [](Context& c) { c.fpr[0] = kCosMark; });
    stand_ins.Add(game::kSinKernel, [](Context& c) { c.fpr[0] = kSinMark; });
    const u32 x = 0x40490FDB;  // pi
    const GuestResult r = CallFloat(k.sine ? game::kSine : game::kCos, x);
    const u32 mark = k.kernel == game::kCosKernel ? kCosMark : kSinMark;
    EXPECT_EQ(r.f0, k.negated ? mark ^ 0x80000000 : mark);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kReduce, k.kernel}));
    const RecordedCall& reduce = stand_ins.Calls(game::kReduce)[0];
    EXPECT_EQ(reduce.Arg(0), Arg32(kTestSp - 32)) << "the pair at the bottom of the 32-byte frame";
    EXPECT_EQ(reduce.fpr[0], x);
    EXPECT_EQ(reduce.Ra(), k.sine ? 0x00297424u : 0x0029731Cu);
    const RecordedCall& kernel = stand_ins.Calls(k.kernel)[0];
    EXPECT_EQ(kernel.fpr[0], 0x3E000001u);
    EXPECT_EQ(kernel.fpr[1], 0x32000003u);
    // a0 = 1 tells the sine kernel that its second argument is a real tail. The cosine kernel has
    // no such switch.
    if (k.kernel == game::kSinKernel) {
      EXPECT_EQ(kernel.Arg(0), 1u);
    }
    EXPECT_EQ(kernel.Ra(), k.ra);
    EXPECT_EQ(Get64(kTestSp - 32 + 16), Arg32(kReturnSentinel)) << "ra saved at sp+16";
  }
}

TEST(TrigOuter, SmallArgumentsGoStraightToTheKernelAndNonFiniteOnesGiveZero) {
  GuestTable table;
  UseRows(table, {game::kCos, game::kSine});
  StandIns stand_ins;
  stand_ins.Add(game::kReduce);
  stand_ins.Add(game::kCosKernel, [](Context& c) { c.fpr[0] = 0x3F7FFFFF; });
  stand_ins.Add(game::kSinKernel, [](Context& c) { c.fpr[0] = 0x3E800001; });
  for (const u32 x : {0x00000000u, 0x80000000u, 0x3F490FD8u, 0xBF490FD8u, 0x00400000u}) {
    SCOPED_TRACE(Hex32(x));
    const size_t before = stand_ins.Order().size();
    // A stray second argument and a0 = 7 go in, so the zeros checked below must have been set by
    // the outer routines themselves.
    EXPECT_EQ(CallFloat(game::kCos, x, 0x12345678).f0, 0x3F7FFFFFu);
    EXPECT_EQ(CallFloat(game::kSine, x, 0x12345678, 7).f0, 0x3E800001u);
    ASSERT_EQ(stand_ins.Order().size(), before + 2);
    const RecordedCall& cosine = stand_ins.Calls(game::kCosKernel).back();
    const RecordedCall& sine = stand_ins.Calls(game::kSinKernel).back();
    EXPECT_EQ(cosine.fpr[0], x);
    EXPECT_EQ(cosine.fpr[1], 0u);
    EXPECT_EQ(cosine.Ra(), 0x002972F0u);
    EXPECT_EQ(sine.fpr[0], x);
    EXPECT_EQ(sine.fpr[1], 0u);
    EXPECT_EQ(sine.Arg(0), 0u);
    EXPECT_EQ(sine.Ra(), 0x002973F8u);
  }
  EXPECT_TRUE(stand_ins.Calls(game::kReduce).empty()) << "0x3F490FD8 is the last argument without reduction";
  const size_t calls = stand_ins.Order().size();
  for (const u32 x : {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F800001u, 0xFFFFFFFFu}) {
    EXPECT_EQ(CallFloat(game::kCos, x).f0, 0u) << Hex32(x);
    EXPECT_EQ(CallFloat(game::kSine, x).f0, 0u) << Hex32(x);
  }
  EXPECT_EQ(stand_ins.Order().size(), calls) << "no routine is called for exponent field 255";
}

TEST(TrigOuter, SineAndCosineAgreeWithTheExactRemainderOverEveryRange) {
  GuestTable table;
  UseMathRows(table);
  long double worst = 0;
  u32 worst_x = 0;
  for (const u32 x : SweepArguments(3000)) {
    const u32 ix = x & 0x7FFFFFFF;
    long double s, c;
    // Below the reduction threshold the host's functions are accurate on x itself, so no remainder
    // is needed.
    if (ix < 0x3F490FD9) {
      s = std::sin(static_cast<long double>(Float(x)));
      c = std::cos(static_cast<long double>(Float(x)));
    } else {
      // sin and cos of |x| from the exact remainder for the nearest quadrant.
      const Quotient q = TimesTwoOverPi(ix);
      // Rounding the quotient to the nearest integer keeps the remainder within pi/4 of zero. The
      // integer is known modulo 1024, which is enough since just n & 3 is used afterwards.
      const i64 n = q.integer + (q.fraction >= 0.5L ? 1 : 0);
      const long double r = ExactRemainder(ix, n, false);
      const long double sr = std::sin(r), cr = std::cos(r);
      // With |x| = n * pi/2 + r, one quadrant turns sin r into cos r and cos r into -sin r; the
      // other cases repeat that step.
      switch (n & 3) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
      }
      // The sine is odd and the cosine even, so the sign of x touches s alone.
      if (x & 0x80000000) s = -s;
    }
    const long double error = std::max(Ulps(CallFloat(game::kSine, x).f0, s), Ulps(CallFloat(game::kCos, x).f0, c));
    if (error > worst) worst = error, worst_x = x;
  }
  EXPECT_LE(worst, 2.0L) << "at " << Hex32(worst_x);
}

// ---- the reduction ----

TEST(Reduction, EdgeCasesOfThePaths) {
  GuestTable table;
  UseMathRows(table);
  // No reduction: the bits as they are, y[1] = +0, n = 0.
  for (const u32 x : {0x00000000u, 0x80000000u, 0x00000001u, 0x80400000u, 0x3F490FD8u, 0xBF490FD8u}) {
    // A nonzero value is put there first, so the zero read back must have been written by the
    // routine.
    Put32(kPair + 4, 0xDEADBEEF);
    const Reduced r = Reduce(x);
    EXPECT_EQ(r.n, 0) << Hex32(x);
    EXPECT_EQ(r.y0, x);
    EXPECT_EQ(r.y1, 0u);
  }
  // Exponent field 255: x - x in both, n = 0.
  for (const u32 x : {0x7F800000u, 0xFF800000u, 0x7FC00001u, 0x7FFFFFFFu}) {
    const Reduced r = Reduce(x);
    EXPECT_EQ(r.n, 0) << Hex32(x);
    EXPECT_EQ(r.y0, 0u);
    EXPECT_EQ(r.y1, 0u);
  }
  struct Case {
    u32 x;
    i64 n;
    double remainder;  // about
    double within;
  };
  // clang-format off
  const Case cases[] = {
      {0x3F490FD9, 1, -0.785398, 1e-6},   // the first one-quadrant argument
      {0x3FC90FDB, 1, 4.37e-08, 1e-9},    // the float nearest pi/2: three pieces
      {0xBFC90FDB, -1, -4.37e-08, 1e-9},
      {0x4016CBE4, 2, -0.785398, 1e-6},   // the first medium argument
      {0x43490F80, 128, -0.0013829547, 1e-6},
      {Bits(40000.0f), 1, -0.3285, 1e-4},    // large, exponent offset 8
      {Bits(-40000.0f), -1, 0.3285, 1e-4},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.x));
    const Reduced r = Reduce(k.x);
    EXPECT_EQ(r.n, k.n);
    EXPECT_NEAR(Float(r.y0) + static_cast<double>(Float(r.y1)), k.remainder, k.within);
  }
  EXPECT_LT(std::fabs(Float(Reduce(0x3FC90FDB).y0)), 1e-7f) << "y[0] is tiny near pi/2";
}

TEST(Reduction, TheRemainderPairIsTheExactRemainderForTheQuadrantChosen) {
  GuestTable table;
  UseMathRows(table);
  long double worst = 0, worst_relative = 0;
  u32 worst_x = 0, worst_relative_x = 0;
  int deep_count = 0;
  for (const u32 x : SweepArguments(4000)) {
    const u32 ix = x & 0x7FFFFFFF;
    if (ix < 0x3F490FD9) continue;
    SCOPED_TRACE(Hex32(x));
    const Reduced r = Reduce(x);
    const bool negative = (x & 0x80000000) != 0;
    const bool large = ix >= 0x43490F81;
    // A negative argument gives the negated quadrant and pair. Undoing that here lets both signs
    // be checked against the remainder of |x|.
    const i64 n = negative ? -r.n : r.n;
    if (large) {
      ASSERT_GE(n, 0);
      ASSERT_LE(n, 7) << "the kernel's n & 7";
    }
    // The large path returns its quadrant modulo 8, so the comparison has to be made modulo 8 as
    // well; the other paths return the full quotient.
    const long double exact = ExactRemainder(ix, n, large);
    ASSERT_LE(std::fabs(exact), 0.7855L) << "the quadrant nearest |x|";
    long double pair = static_cast<long double>(Float(r.y0)) + Float(r.y1);
    if (negative) pair = -pair;
    // Good to 40 bits of |x| (the one-quadrant path's 48-bit pi/2 and the medium path's first
    // round), and to a millionth of the remainder where it cancels.
    const long double error = std::fabs(pair - exact);
    const long double bound = std::ldexp(std::max(std::fabs(static_cast<long double>(Float(x))), 1.0L), -40);
    if (error / bound > worst) worst = error / bound, worst_x = x;
    // Where more than 26 bits cancel (the medium path's third pass), to 1e-11 of the remainder.
    const bool deep = ix >= 0x4016CBE4 && !large &&
                      std::fabs(exact) < std::ldexp(std::fabs(static_cast<long double>(Float(x))), -27);
    deep_count += deep ? 1 : 0;
    if (deep && error / std::fabs(exact) > worst_relative)
      worst_relative = error / std::fabs(exact), worst_relative_x = x;
  }
  EXPECT_LE(worst, 1.0L) << "the error of y[0] + y[1] at " << Hex32(worst_x) << " in 2^-40 |x|";
  // Guards the check that follows: without enough arguments that cancel deeply, it would hold for
  // want of cases.
  EXPECT_GE(deep_count, 10) << "arguments close to multiples of pi/2 in the sweep";
  EXPECT_LE(worst_relative, 1e-11L) << "relative to the remainder at " << Hex32(worst_relative_x);
}

TEST(Reduction, TheLargePathHandsTheKernelItsChunksAndNegatesForNegativeArguments) {
  struct Case {
    u32 x;
    u32 e;
    std::vector<u32> chunks;  // floats
    u32 m;
  };
  const Case cases[] = {
      {0x43490F81, 0, {Bits(201), Bits(15), Bits(129)}, 3},
      {Bits(40000.0f), 8, {Bits(156), Bits(64), 0}, 2},
      {Bits(std::ldexp(1.0f, 100)), 93, {Bits(128), 0, 0}, 1},
      {Bits(std::ldexp(129.5f, 90)), 90, {Bits(129), Bits(128), 0}, 2},
      {0x7F7FFFFF, 120, {Bits(255), Bits(255), Bits(255)}, 3},
  };
  for (const Case& k : cases) {
    for (const bool negative : {false, true}) {
      const u32 x = k.x | (negative ? 0x80000000 : 0);
      SCOPED_TRACE(Hex32(x));
      ResetRuntime();
      GuestTable table;
      UseRows(table, {game::kReduce});
      StandIns stand_ins;
      // The kernel's answer is fixed at n = 5 and a pair of opposite signs. For a negative
      // argument all three have to come back negated.
      stand_ins.Add(game::kRemKernel, [](Context& c) {
        PutWords(static_cast<u32>(c.gpr[lifted::kA1]), {0x3E800000, 0xB3000000});
        c.gpr[lifted::kV0] = 5;
      });
      stand_ins.Capture(game::kRemKernel, {StandIns::AtRegister(lifted::kA0, 12)});
      Context ctx = NewGuestContext();
      SetFloatBits(ctx, 0, x);
      SetArg(ctx, 0, kPair);
      LoopHeads heads(ctx);
      heads.Refill(0);
      const GuestResult r = CallGuest(ctx, game::kReduce, Returns::kWord);
      EXPECT_EQ(static_cast<i64>(r.v0), negative ? -5 : 5);
      EXPECT_EQ(Get32(kPair), negative ? 0xBE800000u : 0x3E800000u);
      EXPECT_EQ(Get32(kPair + 4), negative ? 0x33000000u : 0xB3000000u);
      ASSERT_EQ(stand_ins.Calls(game::kRemKernel).size(), 1u);
      const RecordedCall& call = stand_ins.Calls(game::kRemKernel)[0];
      EXPECT_EQ(call.Arg(0), Arg32(kTestSp - 80));
      EXPECT_EQ(call.Arg(1), kPair);
      EXPECT_EQ(call.Arg(2), k.e);
      EXPECT_EQ(call.Arg(3), k.m);
      EXPECT_EQ(call.Arg(4), 2u);
      EXPECT_EQ(call.Arg(5), 0x0043C188u);
      EXPECT_EQ(call.Ra(), 0x00298CECu);
      EXPECT_EQ(sdk::WindowWords(call.windows[0]), k.chunks);
      EXPECT_EQ(heads.Count(0x00298C68), 2u);
      EXPECT_EQ(heads.Count(0x00298CB0), 3 - k.m) << "one arrival per zero chunk dropped";
    }
  }
}

TEST(Reduction, TheMediumPathTakesTheAbsoluteValueAndChargesTheTableMatch) {
  GuestTable table;
  UseRows(table, {game::kReduce});
  PutMathTables();
  StandIns stand_ins;
  // The argument is read from f12 and the result left in f0, as the real routine has it.
  stand_ins.Add(game::kAbs, [](Context& c) { c.fpr[0] = c.fpr[12] & 0x7FFFFFFF; });
  struct Case {
    u32 x;
    bool charged;  // n <= 31 and the high 24 bits equal the table's multiple
  };
  // The float nearest 3 * pi/2 agrees with the table's third entry in its upper 24 bits. Adding
  // 0x100 changes the lowest of those bits and breaks the match; 0x43490F80 has n = 128, past the
  // 32 entries.
  const u32 three_halves = Bits(static_cast<float>(3 * kHalfPi));
  for (const Case& k : {Case{three_halves, true}, Case{three_halves | 0x80000000, true},
                        Case{three_halves + 0x100, false}, Case{0x4016CBE4, false}, Case{0x43490F80, false}}) {
    SCOPED_TRACE(Hex32(k.x));
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.x);
    SetArg(ctx, 0, kPair);
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, game::kReduce, Returns::kWord);
    const RecordedCall& call = stand_ins.Calls(game::kAbs).back();
    EXPECT_EQ(call.fpr[0], k.x);
    EXPECT_EQ(call.Ra(), 0x00298AB4u);
    EXPECT_EQ(heads.Count(0x00298B48), k.charged ? 1u : 0u);
  }
}

// ---- the large-argument kernel ----

TEST(RemainderKernel, ReducesChunksByEverySelector) {
  GuestTable table;
  UseMathRows(table);
  struct Case {
    u32 x;  // the argument the chunks stand for
    std::vector<float> chunks;
    i32 e;
  };
  // clang-format off
  const Case cases[] = {
      {Bits(40000.0f), {156, 64}, 8},
      {Bits(40000.5f), {156, 64, 128}, 8},
      {0x4C000000, {128}, 18},
      {0x7F7FFFFF, {255, 255, 255}, 120},
      {0x5E6A8C23, {234, 140, 35}, 54},
      {0x43490F81, {201, 15, 129}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    const Quotient q = TimesTwoOverPi(k.x);
    // The nearest quotient modulo 8, which is the value the kernel returns.
    const i64 n = (q.integer + (q.fraction >= 0.5L ? 1 : 0)) & 7;
    const long double exact = ExactRemainder(k.x, n, true);
    // The selector sets how many floats the remainder is split into: one for 0, two for 1 and 2,
    // three for 3. The value -1 matches none of them, so nothing is written, yet the call must
    // still return.
    for (const u32 selector : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(Hex32(k.x) + " selector " + std::to_string(selector));
      for (size_t i = 0; i < 3; ++i)
        Put32(kChunks + 4 * static_cast<u32>(i), i < k.chunks.size() ? Bits(k.chunks[i]) : 0);
      // Four words are filled though at most three are written, so a write beyond the selected
      // number shows.
      Poison(kPair, 16);
      Put32(0x0043C56C, 9);  // the word before the term counts, K of selector -1
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kChunks, kPair, Arg32(static_cast<u32>(k.e)), k.chunks.size(), Arg32(selector), 0x0043C188});
      GuestResult r;
      const std::string outcome = Outcome([&] { r = CallGuest(ctx, game::kRemKernel, Returns::kWord); });
      ASSERT_EQ(outcome, "returned");
      const u32 written = selector == 0 ? 1 : selector == 3 ? 3 : selector > 3 ? 0 : 2;
      for (u32 i = written; i < 4; ++i) EXPECT_EQ(Get32(kPair + 4 * i), 0xCDCDCDCDu) << "Y[" << i << "] not written";
      if (written == 0) continue;
      EXPECT_EQ(static_cast<i64>(r.v0), n);
      long double sum = 0;
      for (u32 i = 0; i < written; ++i) sum += Float(Get32(kPair + 4 * i));
      // One float, two or three of them.
      const long double within = selector == 0 ? 0x1p-23L : selector == 3 ? 1e-17L : 1e-13L;
      // The bound is relative to the remainder and tightens with the number of floats: about one
      // float's precision for selector 0, 1e-13 for two and 1e-17 for three. The small constant
      // keeps it above zero if the remainder vanishes.
      EXPECT_LE(std::fabs(sum - exact), within * std::fabs(exact) + 1e-30L) << "Y sum " << static_cast<double>(sum);
    }
  }
}

TEST(RemainderKernel, ChargesItsLoopHeadsByTheTermsAndDigits) {
  struct Case {
    std::vector<u32> chunks;
    u32 e;
    u32 passes;  // arrivals at the digits' head: a bit offset of 0 or more leaves a zero fraction at first
  };
  // The two cases are chosen for their passes: with e = 8 the first pass falls short and more
  // terms are fetched, while with e = 11 one pass is enough.
  for (const Case& k : {Case{{Bits(156), Bits(64)}, 8, 2}, Case{{Bits(201), Bits(15)}, 11, 1}}) {
    SCOPED_TRACE("e " + std::to_string(k.e));
    ResetRuntime();
    GuestTable table;
    UseMathRows(table);
    PutWords(kChunks, k.chunks);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kChunks, kPair, k.e, 2, 2, 0x0043C188});
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, game::kRemKernel, Returns::kWord);
    // K = 9 and L = 1: 11 terms, 10 sums of 2 products, Z = 9 digits to distil at first.
    EXPECT_EQ(heads.Count(0x00299070), 11u);
    EXPECT_EQ(heads.Count(0x002990E0), 10u);
    EXPECT_EQ(heads.Count(0x00299100), 20u);
    EXPECT_EQ(heads.Count(0x0029915C), k.passes);
    const size_t more = heads.Count(0x00299418);  // terms fetched by the recomputation
    EXPECT_EQ(more == 0, k.passes == 1);
    // There are two chunks, so each fetched term costs two products.
    EXPECT_EQ(heads.Count(0x00299458), 2 * more);
    // The first pass distils 9 digits. If a second is needed it works on those 9 and the fetched
    // terms again, which makes 18 + more in all.
    EXPECT_EQ(heads.Count(0x00299190), k.passes == 1 ? 9u : 9u + 9u + more);
    const size_t digits = heads.Count(0x002995C8);
    EXPECT_EQ(heads.Count(0x00299600), digits);
    EXPECT_EQ(heads.Count(0x00299730), digits);
    EXPECT_EQ(heads.Count(0x00299780), digits - 1);
    EXPECT_EQ(heads.Count(0x00299678) + heads.Count(0x00299680), digits) << "each inner loop leaves once";
  }
}

// ---- floor, scaling, copy-sign and the absolute value ----

TEST(TrigHelpers, FloorByThePartsCases) {
  GuestTable table;
  UseMathRows(table);
  const u32 huge_sum = 0x7F7FFFFF;  // infinity + infinity, clamped
  struct Case {
    u32 x, floor;
  };
  for (const Case& k :
       {Case{Bits(-0.5f), Bits(-1.0f)}, Case{0x80000000, 0x80000000}, Case{Bits(0.75f), 0},
        Case{Bits(-2.5f), Bits(-3.0f)}, Case{Bits(2.0f), Bits(2.0f)}, Case{Bits(2.5f), Bits(2.0f)},
        Case{Bits(-1.0f), Bits(-1.0f)}, Case{Bits(8388607.5f), Bits(8388607.0f)},
        Case{Bits(-8388607.5f), Bits(-8388608.0f)}, Case{0x4B000001, 0x4B000001}, Case{0xDF000000, 0xDF000000},
        Case{0x7F800000, huge_sum}, Case{0xFF800000, huge_sum | 0x80000000}, Case{0x7FC00000, 0}, Case{0x00000001, 0},
        Case{0x80000001, Bits(-1.0f)}}) {
    EXPECT_EQ(CallFloat(game::kFloor, k.x).f0, k.floor) << Hex32(k.x);
  }
}

TEST(TrigHelpers, ScalingByAPowerOfTwo) {
  GuestTable table;
  UseMathRows(table);
  const u32 max = 0x7F7FFFFF;
  const u32 flushed = generated::kNearest ? 0x00000002u : 0u;  // the denormal scaled up (or flushed to 0)
  struct Case {
    u32 x;
    i64 n;
    u32 result;
    bool charged;  // the denormal path's budget point
  };
  // clang-format off
  const Case cases[] = {
      {Bits(1.5f), 0, Bits(1.5f), false},           {Bits(1.5f), 10, Bits(1536.0f), false},
      {Bits(-1.5f), -3, Bits(-0.1875f), false},     {0x00000000, 100, 0, false},
      {0x80000000, -100, 0x80000000, false},  {Bits(1.0f), 200, max, false},
      {Bits(-1.0f), 200, max | 0x80000000, false}, {Bits(1.0f), -200, 0, false},
      {Bits(-1.0f), -200, 0x80000000, false},    {Bits(1.0f), 60000, max, false},
      {Bits(1.0f), -149, generated::kNearest ? 1u : 0u, false},              {Bits(1.0f), -126, 0x00800000, false},
      {0x7F800000, 5, max, false},            {0x7FC00000, 5, 0, false},
      {0x00000001, 1, flushed, true},         {0x00000001, -60000, 0, false},
      {Bits(1.0f), i64{1} << 32, Bits(1.0f), false},  // the sum uses the low 32 bits, 0
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.x) + " n " + std::to_string(k.n));
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.x);
    SetArg(ctx, 0, static_cast<u64>(k.n));
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(CallGuest(ctx, game::kScale299BC0, Returns::kFloat).f0, k.result);
    // The extra step for denormals is charged just when x is a denormal to be scaled up first and
    // n is not so low that the result is zero anyway.
    EXPECT_EQ(heads.Count(0x00299C50), k.charged ? 1u : 0u);
  }
}

TEST(TrigHelpers, CopySignAndAbsoluteValueWorkOnTheBits) {
  GuestTable table;
  UseMathRows(table);
  // The magnitude gives all bits but the top one and the second argument gives just that one. NaN
  // patterns and denormals pass through bit by bit, with no flushing: 0x00000001 with a set sign
  // becomes 0x80000001.
  for (const auto& [magnitude, sign, expected] :
       {std::array<u32, 3>{0x3F800000, 0x80000000, 0xBF800000}, std::array<u32, 3>{0xFFC00001, 0x00000000, 0x7FC00001},
        std::array<u32, 3>{0x00000001, 0xFFFFFFFF, 0x80000001},
        std::array<u32, 3>{0x80000000, 0x7FFFFFFF, 0x00000000}}) {
    EXPECT_EQ(CallFloat(game::kCopySign, magnitude, sign).f0, expected) << Hex32(magnitude) << " " << Hex32(sign);
  }
  for (const u32 x : {0xBF800000u, 0xFF800000u, 0xFFC00001u, 0x80000001u, 0x3F000000u}) {
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, x);
    const GuestResult r = CallGuest(ctx, game::kAbs, Returns::kFloat);
    EXPECT_EQ(r.f0, x & 0x7FFFFFFF) << Hex32(x);
    // v0 and v1 are checked too, as the routine leaves its mask in one and the masked bits in the
    // other.
    EXPECT_EQ(r.v0, 0x7FFFFFFFu);
    EXPECT_EQ(r.v1, u64{x & 0x7FFFFFFF});
  }
}

}  // namespace
}  // namespace zo2zori::testing
