// The EE floating-point unit of translated code, on bit patterns. Every test knows both modes: CTest
// runs this program once as it is and once with PS2RT_EE_ROUND_NEAREST set to an empty value.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generated/float.h"
#include "tests/fixtures/fixture.h"
#include "tests/oracle/ee_float_vectors.h"

namespace {

using namespace generated;

// The tests compare and print results as these strings, so a failure shows both bit patterns in
// hex. "0x" plus eight digits and the terminator take 11 of the 16 bytes.
std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// One row: the call and its result in the default mode and in round-to-nearest mode.
struct Row {
  const char* call;
  // Binary() and Unary() each set one of the two pointers and leave the other null. Call() tests
  // only this one, so a row with both null would call through a null pointer.
  u32 (*binary)(u32, u32);
  u32 (*unary)(u32);
  // Raw bit patterns, not numeric values. A unary row stores 0 in b, which is neither passed on
  // nor printed.
  u32 a, b;
  u32 truncating, nearest;
};

Row Binary(const char* call, u32 (*f)(u32, u32), u32 a, u32 b, u32 truncating, u32 nearest) {
  return {call, f, nullptr, a, b, truncating, nearest};
}
Row Unary(const char* call, u32 (*f)(u32), u32 a, u32 truncating, u32 nearest) {
  return {call, nullptr, f, a, 0, truncating, nearest};
}

u32 Call(const Row& row) { return row.binary ? row.binary(row.a, row.b) : row.unary(row.a); }

// Works through the whole table even after a mismatch, because EXPECT_EQ does not return. Each
// failure names the call, its operands and the rounding mode.
void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const u32 expected = kNearest ? row.nearest : row.truncating;
    EXPECT_EQ(Hex(Call(row)), Hex(expected)) << row.call << "(" << Hex(row.a) << (row.binary ? ", " + Hex(row.b) : "")
                                             << ")" << (kNearest ? " to nearest" : " toward zero");
  }
}

TEST(EeFloat, RoundingModeComesFromTheEnvironment) {
  const char* value = std::getenv("PS2RT_EE_ROUND_NEAREST");
  // Presence alone decides the mode: a variable set to an empty string still gives a non-null
  // pointer, so it counts as set.
  EXPECT_EQ(kNearest, value != nullptr);
  // Compares addresses, not values: both names must denote one object, so that code reading either
  // of them cannot end up in a different mode.
  EXPECT_EQ(&lifted::kNearest, &generated::kNearest);
  // The second CTest process says what it set up, so a lost variable cannot pass unnoticed.
  if (const char* expected = std::getenv("ZO2ZORI_TEST_ROUNDING")) {
    ASSERT_STREQ(expected, "nearest");
    EXPECT_TRUE(kNearest);
    // Has to come before the string check, since an unset variable and an empty one mean different
    // modes here.
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "") << "an empty value switches the mode too";
  }
}

// The rows pin down how results leave the IEEE rules: overflow and infinity become the largest
// finite value with their sign, and a NaN becomes +0. Toward zero, denormal operands and results
// also become zeros that keep their sign. So FloatDiv(0x80000001, 0x00000001) is there -0 / +0 and
// gives 0xFF7FFFFF, while to nearest both denormals survive and the quotient is -1.0. A zero
// divisor gives the largest value even for a NaN dividend, with the sign taken from both operands.
TEST(EeFloat, ArithmeticEdgeCases) {
  CheckRows({
      // 1.0 + 1.5 * 2^-23: the exact sum lies above the halfway point.
      Binary("FloatAdd", FloatAdd, 0x3F800000, 0x34400000, 0x3F800001, 0x3F800002),
      // 1.0 + 2^-23 is exact.
      Binary("FloatAdd", FloatAdd, 0x3F800000, 0x34000000, 0x3F800001, 0x3F800001),
      // 1.0 + 2^-24: a tie, to even in round-to-nearest.
      Binary("FloatAdd", FloatAdd, 0x3F800000, 0x33800000, 0x3F800000, 0x3F800000),
      Binary("FloatSub", FloatSub, 0x3F800000, 0x34400000, 0x3F7FFFFD, 0x3F7FFFFD),
      Binary("FloatSub", FloatSub, 0x3F800000, 0x3F800000, 0x00000000, 0x00000000),
      Binary("FloatSub", FloatSub, 0x80000000, 0x00000000, 0x80000000, 0x80000000),
      Binary("FloatMul", FloatMul, 0x7F7FFFFF, 0x40000000, 0x7F7FFFFF, 0x7F7FFFFF),
      Binary("FloatMul", FloatMul, 0xFF7FFFFF, 0x40000000, 0xFF7FFFFF, 0xFF7FFFFF),
      Binary("FloatAdd", FloatAdd, 0x7F800000, 0xFF800000, 0x00000000, 0x00000000),  // inf - inf
      Binary("FloatAdd", FloatAdd, 0x7F800000, 0x3F800000, 0x7F7FFFFF, 0x7F7FFFFF),
      Binary("FloatAdd", FloatAdd, 0xFFC00000, 0x3F800000, 0x00000000, 0x00000000),  // a NaN gives +0
      Binary("FloatAdd", FloatAdd, 0x00000001, 0x00000000, 0x00000000, 0x00000001),
      Binary("FloatAdd", FloatAdd, 0x80000001, 0x00000000, 0x00000000, 0x80000001),
      Binary("FloatMul", FloatMul, 0x00800000, 0x3F000000, 0x00000000, 0x00400000),
      Binary("FloatMul", FloatMul, 0x80800000, 0x3F000000, 0x80000000, 0x80400000),
      Binary("FloatMul", FloatMul, 0x7F800000, 0x00000000, 0x00000000, 0x00000000),  // inf * 0
      Binary("FloatMul", FloatMul, 0x7F800000, 0x00000001, 0x00000000, 0x7F7FFFFF),
      // Just below the smallest normal: truncated to zero, kept as a denormal to nearest.
      Binary("FloatMul", FloatMul, 0x00FFFFFF, 0x3F000000, 0x00000000, 0x00800000),
      Binary("FloatDiv", FloatDiv, 0x3F800000, 0x00000000, 0x7F7FFFFF, 0x7F7FFFFF),
      Binary("FloatDiv", FloatDiv, 0xBF800000, 0x00000000, 0xFF7FFFFF, 0xFF7FFFFF),
      Binary("FloatDiv", FloatDiv, 0x3F800000, 0x80000000, 0xFF7FFFFF, 0xFF7FFFFF),
      Binary("FloatDiv", FloatDiv, 0x3F800000, 0x00000001, 0x7F7FFFFF, 0x7F7FFFFF),
      Binary("FloatDiv", FloatDiv, 0x80000001, 0x00000001, 0xFF7FFFFF, 0xBF800000),
      Binary("FloatDiv", FloatDiv, 0x7FC00000, 0x80000000, 0xFF7FFFFF, 0xFF7FFFFF),  // 0 divisor first
      Binary("FloatDiv", FloatDiv, 0x7F800000, 0x7F800000, 0x00000000, 0x00000000),
      Binary("FloatDiv", FloatDiv, 0x3F800000, 0xFF800000, 0x80000000, 0x80000000),
      Binary("FloatDiv", FloatDiv, 0x3F800000, 0x40400000, 0x3EAAAAAA, 0x3EAAAAAB),
      Binary("FloatDiv", FloatDiv, 0xBF800000, 0x40400000, 0xBEAAAAAA, 0xBEAAAAAB),
      Unary("FloatSqrt", FloatSqrt, 0xBF800000, 0x00000000, 0x00000000),
      Unary("FloatSqrt", FloatSqrt, 0x40800000, 0x40000000, 0x40000000),
      Unary("FloatSqrt", FloatSqrt, 0x40000000, 0x3FB504F3, 0x3FB504F3),  // sqrt 2 = 1.41421354.. (0x3FB504F3.3)
      Unary("FloatSqrt", FloatSqrt, 0x40400000, 0x3FDDB3D7, 0x3FDDB3D7),  // sqrt 3 = 0x3FDDB3D7.4..
      Unary("FloatSqrt", FloatSqrt, 0x40A00000, 0x400F1BBC, 0x400F1BBD),  // sqrt 5 = 0x400F1BBC.D..
      Unary("FloatSqrt", FloatSqrt, 0x7F800000, 0x7F7FFFFF, 0x7F7FFFFF),
      Unary("FloatSqrt", FloatSqrt, 0x80000000, 0x00000000, 0x00000000),
      Unary("FloatSqrt", FloatSqrt, 0x7FC00000, 0x00000000, 0x00000000),
      Unary("FloatSqrt", FloatSqrt, 0x00000001, 0x00000000, 0x1A3504F3),
      Unary("FloatNeg", FloatNeg, 0x7F800000, 0xFF7FFFFF, 0xFF7FFFFF),
      Unary("FloatNeg", FloatNeg, 0xFF800000, 0x7F7FFFFF, 0x7F7FFFFF),
      Unary("FloatNeg", FloatNeg, 0x00000000, 0x80000000, 0x80000000),
      Unary("FloatNeg", FloatNeg, 0x7FC00000, 0x00000000, 0x00000000),
      Unary("FloatNeg", FloatNeg, 0x00000005, 0x80000000, 0x80000005),
      Unary("FloatNeg", FloatNeg, 0xC0490FDB, 0x40490FDB, 0x40490FDB),
      Unary("FloatMove", FloatMove, 0x7FC00000, 0x00000000, 0x00000000),
      Unary("FloatMove", FloatMove, 0xFF800001, 0x00000000, 0x00000000),
      Unary("FloatMove", FloatMove, 0x7F800000, 0x7F7FFFFF, 0x7F7FFFFF),
      Unary("FloatMove", FloatMove, 0xFF800000, 0xFF7FFFFF, 0xFF7FFFFF),
      Unary("FloatMove", FloatMove, 0x807FFFFF, 0x80000000, 0x807FFFFF),
      Unary("FloatMove", FloatMove, 0x3F800001, 0x3F800001, 0x3F800001),
  });
}

// FloatFromInt takes its integer as a u32 holding a signed value and depends on the mode. With
// 16777219 = 2^24 + 3 one bit has to go: truncation gives 0x4B800001, and the tie goes up to the
// even 0x4B800002. IntFromFloat has equal columns because it drops the fraction in both modes
// (-1.5 gives -1). It saturates when out of range, and a NaN saturates by its sign bit.
TEST(EeFloat, ConversionEdgeCases) {
  CheckRows({
      Unary("FloatFromInt", FloatFromInt, 16777217, 0x4B800000, 0x4B800000),  // a tie: to even
      Unary("FloatFromInt", FloatFromInt, 16777219, 0x4B800001, 0x4B800002),
      Unary("FloatFromInt", FloatFromInt, 2147483647, 0x4EFFFFFF, 0x4F000000),
      Unary("FloatFromInt", FloatFromInt, 0x80000000, 0xCF000000, 0xCF000000),
      Unary("FloatFromInt", FloatFromInt, 0x80000001, 0xCEFFFFFF, 0xCF000000),
      Unary("FloatFromInt", FloatFromInt, 0xFEFFFFFF, 0xCB800000, 0xCB800000),  // -16777217
      Unary("FloatFromInt", FloatFromInt, 0, 0x00000000, 0x00000000),
      Unary("FloatFromInt", FloatFromInt, 0xFFFFFFFF, 0xBF800000, 0xBF800000),
      Unary("IntFromFloat", IntFromFloat, 0x4F000000, 0x7FFFFFFF, 0x7FFFFFFF),
      Unary("IntFromFloat", IntFromFloat, 0xCF000000, 0x80000000, 0x80000000),
      Unary("IntFromFloat", IntFromFloat, 0xBFC00000, 0xFFFFFFFF, 0xFFFFFFFF),
      Unary("IntFromFloat", IntFromFloat, 0x4EFFFFFF, 0x7FFFFF80, 0x7FFFFF80),
      Unary("IntFromFloat", IntFromFloat, 0xCEFFFFFF, 0x80000080, 0x80000080),
      Unary("IntFromFloat", IntFromFloat, 0x7F800000, 0x7FFFFFFF, 0x7FFFFFFF),
      Unary("IntFromFloat", IntFromFloat, 0xFFC00000, 0x80000000, 0x80000000),
      Unary("IntFromFloat", IntFromFloat, 0x7FC00000, 0x7FFFFFFF, 0x7FFFFFFF),
      Unary("IntFromFloat", IntFromFloat, 0x807FFFFF, 0x00000000, 0x00000000),
      Unary("IntFromFloat", IntFromFloat, 0x3F7FFFFF, 0x00000000, 0x00000000),
      Unary("IntFromFloat", IntFromFloat, 0xC0490FDB, 0xFFFFFFFD, 0xFFFFFFFD),
  });
}

TEST(EeFloat, FloatValueReadsTheOperandAsTheArithmeticDoes) {
  // Copies the representation with memcpy, so the sign of a zero and denormal bits stay visible,
  // which a float comparison would hide.
  const auto bits = [](float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  EXPECT_EQ(Hex(bits(FloatValue(0x3FC00000))), Hex(0x3FC00000));
  // The flushed operand keeps its sign: a negative denormal reads as -0, not +0.
  EXPECT_EQ(Hex(bits(FloatValue(0x807FFFFF))), Hex(kNearest ? 0x807FFFFF : 0x80000000));
  EXPECT_EQ(Hex(bits(FloatValue(0x00000001))), Hex(kNearest ? 0x00000001 : 0x00000000));
  // A comparison sees a NaN as a NaN (unordered) and an infinity as larger than FLT_MAX.
  EXPECT_FALSE(FloatValue(0x7FC00000) == FloatValue(0x7FC00000));
  EXPECT_GT(FloatValue(0x7F800000), FloatValue(0x7F7FFFFF));
  // A denormal equals zero unless round-to-nearest keeps it.
  EXPECT_EQ(FloatValue(0x00000001) == FloatValue(0x80000000), !kNearest);
}

// Integer-only references of the two conversions.
u32 FloatFromIntReference(u32 x) {
  const bool negative = static_cast<i32>(x) < 0;
  // Widening to 64 bits before negating makes the most negative input work: 0x80000000 becomes the
  // magnitude 2^31, which an i32 cannot hold.
  u64 magnitude = negative ? 0u - static_cast<u64>(static_cast<i64>(static_cast<i32>(x))) : x;
  // Zero has no leading one to normalize, and __builtin_clzll is undefined for 0.
  if (magnitude == 0) return 0;
  int exponent = 63 - __builtin_clzll(magnitude);  // value in [2^exponent, 2^(exponent+1))
  if (exponent > 23) {
    // A float holds 24 significant bits, so a value with its top bit above bit 23 loses this many
    // low bits. They are kept in rest to decide the rounding; toward zero they are simply ignored.
    const int drop = exponent - 23;
    const u64 rest = magnitude & ((1ull << drop) - 1);
    magnitude >>= drop;
    if (kNearest) {
      const u64 half = 1ull << (drop - 1);
      // Rounds up above the halfway point, and on an exact tie only when the kept value is odd,
      // which makes it even.
      if (rest > half || (rest == half && (magnitude & 1))) ++magnitude;
      // Rounding up can carry into a 25th bit. For 2147483647, drop is 7 and the kept bits are
      // 0xFFFFFF; adding one gives 0x1000000, which is halved while the exponent goes from 30 to
      // 31, so the result is 0x4F000000.
      if (magnitude == (1ull << 24)) magnitude >>= 1, ++exponent;
    }
  } else {
    // Values below 2^24 fit exactly, so shifting the leading one up to bit 23 needs no rounding in
    // either mode.
    magnitude <<= 23 - exponent;
  }
  // The mask removes the leading one, which the format implies. For -1 the exponent is 0 and the
  // fraction is empty: 0x80000000 | 127 << 23 gives 0xBF800000.
  return (negative ? 0x80000000u : 0u) | static_cast<u32>(exponent + 127) << 23 |
         (static_cast<u32>(magnitude) & 0x7FFFFF);
}

u32 IntFromFloatReference(u32 a) {
  const u32 exponent = (a >> 23) & 0xFF;
  const bool negative = (a >> 31) != 0;
  // The biased exponent 158 means 2^31. Infinities and NaNs have exponent 255 and land here too,
  // so the sign alone picks the limit. For exactly -2^31 the limit is also the true result.
  if (exponent >= 158) return negative ? 0x80000000u : 0x7FFFFFFFu;  // 2^31 and more
  // Magnitudes below 1.0 truncate to zero, including zeros and denormals, so the implied leading
  // one can be added safely below.
  if (exponent < 127) return 0;
  const u64 significand = (a & 0x7FFFFF) | 0x800000;
  // At exponent 150 (127 + 23) the significand is the integer itself. Larger exponents shift left
  // by at most 7, smaller ones shift the fraction out. For 0xC0490FDB the exponent is 128, and
  // 0xC90FDB >> 22 leaves 3, negated to 0xFFFFFFFD.
  const u64 magnitude = exponent >= 150 ? significand << (exponent - 150) : significand >> (150 - exponent);
  return static_cast<u32>(negative ? 0u - magnitude : magnitude);
}

TEST(EeFloat, ConversionsMatchAnIntegerReference) {
  std::mt19937 rng(7);
  // The 64-bit counter can reach 2^32 and end the loop, where a u32 would wrap around. The fixed
  // seed and the varying step give the same sample of roughly 65,000 patterns on each run.
  for (u64 i = 0; i < (1ull << 32); i += 65521 + (rng() & 0xFF)) {
    const u32 v = static_cast<u32>(i);
    ASSERT_EQ(Hex(FloatFromInt(v)), Hex(FloatFromIntReference(v))) << "FloatFromInt(" << static_cast<i32>(v) << ")";
    ASSERT_EQ(Hex(IntFromFloat(v)), Hex(IntFromFloatReference(v))) << "IntFromFloat(" << Hex(v) << ")";
  }
  // The sampled walk above can step over exact boundaries, so this covers every exponent with both
  // signs and the mantissas at the ends and the middle.
  for (u32 e = 0; e < 256; ++e) {
    for (u32 m : {0u, 1u, 0x400000u, 0x7FFFFFu}) {
      for (u32 s : {0u, 0x80000000u}) {
        const u32 v = s | e << 23 | m;
        ASSERT_EQ(Hex(IntFromFloat(v)), Hex(IntFromFloatReference(v))) << "IntFromFloat(" << Hex(v) << ")";
      }
    }
  }
}

// ---- the exact oracle ----

using zo2zori::testing::LoadVectors;
using zo2zori::testing::Vectors;

TEST(EeFloat, MatchesTheExactOracle) {
  const std::string path = zo2zori::testing::RequireFixture("oracle/ee_float_vectors.bin");
  if (path.empty()) return;
  Vectors v;
  ASSERT_TRUE(LoadVectors(path, v)) << path;
  // The fixed columns below rely on this record width: words 0 and 1 are the operands, words 3 to
  // 7 the five results toward zero, and words 13 to 17 those to nearest.
  ASSERT_EQ(v.words, 23u);
  // A short or empty vector file would otherwise pass with hardly anything compared.
  ASSERT_GE(v.count, 200000u);
  const char* names[5] = {"FloatAdd", "FloatSub", "FloatMul", "FloatDiv", "FloatSqrt"};
  u64 mismatches[5] = {};
  const u32 column = kNearest ? 13 : 3;
  for (u32 i = 0; i < v.count; ++i) {
    // The cast makes the index product a std::size_t, so a large record count cannot overflow 32
    // bits.
    const u32* r = &v.data[static_cast<std::size_t>(i) * v.words];
    const u32 a = r[0], b = r[1];
    const u32 got[5] = {FloatAdd(a, b), FloatSub(a, b), FloatMul(a, b), FloatDiv(a, b), FloatSqrt(a)};
    for (int f = 0; f < 5; ++f) {
      if (got[f] == r[column + f]) continue;
      // Prints at most five mismatches for each function but keeps counting, so the final check
      // still reports the full number.
      if (++mismatches[f] <= 5) {
        ADD_FAILURE() << names[f] << "(" << Hex(a) << (f < 4 ? ", " + Hex(b) : "") << ") = " << Hex(got[f])
                      << ", the oracle says " << Hex(r[column + f]);
      }
    }
  }
  for (int f = 0; f < 5; ++f) EXPECT_EQ(mismatches[f], 0u) << names[f] << " over " << v.count << " records";
}

// ---- no infinity, NaN (or, toward zero, denormal) ever comes out ----

// Every exponent class: zero, denormal, the bottom and top normal binades, around 1.0, the
// infinities and NaNs; each with small, middle and full mantissas and both signs.
std::vector<u32> ClassPatterns() {
  std::vector<u32> patterns;
  // 13 exponents, 6 mantissas and 2 signs give 156 patterns.
  for (u32 e : {0u, 1u, 2u, 0x3Fu, 0x7Eu, 0x7Fu, 0x80u, 0x96u, 0x97u, 0xBFu, 0xFDu, 0xFEu, 0xFFu}) {
    for (u32 m : {0u, 1u, 0x3FFFFFu, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) {
      for (u32 s : {0u, 0x80000000u}) patterns.push_back(s | e << 23 | m);
    }
  }
  return patterns;
}

// A failed ASSERT returns only from this helper, so the caller's loops go on with the next
// pattern. Unary callers pass 0 for b, which serves only the message.
void ExpectInRange(u32 r, const char* call, u32 a, u32 b) {
  // An exponent field of all ones is an infinity or a NaN, whatever the sign and mantissa.
  ASSERT_NE(r & 0x7F800000, 0x7F800000u) << call << "(" << Hex(a) << ", " << Hex(b) << ") = " << Hex(r);
  // Round-to-nearest may return denormals, so they are rejected only toward zero. Signed zeros
  // pass because their mantissa is 0.
  if (!kNearest) {
    ASSERT_FALSE((r & 0x7F800000) == 0 && (r & 0x7FFFFF) != 0)
        << call << "(" << Hex(a) << ", " << Hex(b) << ") = " << Hex(r) << " is a denormal";
  }
}

TEST(EeFloat, NoPatternGivesAnInfinityOrANaN) {
  // Read before the first call, to be compared at the end. The sticky flags are masked out because
  // ordinary arithmetic sets them.
  const u32 control = _mm_getcsr() & ~0x3Fu;  // the control bits; the low six are sticky flags
  std::vector<u32> patterns = ClassPatterns();
  std::mt19937 rng(11);
  for (int i = 0; i < 300; ++i) patterns.push_back(rng());
  for (u32 a : patterns) {
    // Runs all ordered pairs of the 456 patterns, since subtraction and division depend on the
    // operand order.
    for (u32 b : patterns) {
      ExpectInRange(FloatAdd(a, b), "FloatAdd", a, b);
      ExpectInRange(FloatSub(a, b), "FloatSub", a, b);
      ExpectInRange(FloatMul(a, b), "FloatMul", a, b);
      ExpectInRange(FloatDiv(a, b), "FloatDiv", a, b);
    }
  }
  // The step is odd, so the low mantissa bits vary along with the sign and exponent over about a
  // million patterns.
  for (u64 i = 0; i < (1ull << 32); i += 4093) {
    const u32 a = static_cast<u32>(i);
    ExpectInRange(FloatNeg(a), "FloatNeg", a, 0);
    ExpectInRange(FloatSqrt(a), "FloatSqrt", a, 0);
    ExpectInRange(FloatMove(a), "FloatMove", a, 0);
    ExpectInRange(FloatFromInt(a), "FloatFromInt", a, 0);
    ExpectInRange(FloatAdd(a, 0x3F800000), "FloatAdd", a, 0x3F800000);
    // 0x7F000000 is 2^127, so any finite operand of magnitude 2 or more overflows here and has to
    // be clamped.
    ExpectInRange(FloatMul(a, 0x7F000000), "FloatMul", a, 0x7F000000);
    // The reciprocal tests both ends: a tiny divisor overflows, and one near the top of the range
    // gives a quotient in the denormal range.
    ExpectInRange(FloatDiv(0x3F800000, a), "FloatDiv", 0x3F800000, a);
  }
  EXPECT_EQ(_mm_getcsr() & ~0x3Fu, control) << "the FPU functions leave the host's control word alone";
}

}  // namespace
