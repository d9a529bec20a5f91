// Tests of the guest C library slice 0x2a03e8-0x2a4a5f (generated/guest/lifted_022/002a03e8.cpp):
// the double-to-decimal conversion and the big integers under it, the floating-point field
// helpers, heap release and trimming, stream buffering, block write and read, the byte search
// and overlapping copy, the formatted-input engine, and the wrappers and locale queries. Each
// routine is called through the dispatcher at its interface on fresh guest memory, with the game
// data laid from the game's indexing and host models for the routines of other slices
// (libc_kit.h). References: the host C library's correctly rounded conversions for the digits of
// doubles, its sscanf for the scan engine, and small models written here for the big integers and
// memory routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::libc;
using lifted::Context;

// The whole library for real with its data, models for the other slices.
class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    PutReent();
    PutEngineData();
    PutConversionData();
    PutScanData();
    PutEmptyAllocator();
    UseGameFunctions();
    UseForeignModels();
  }
};

// ============================================================================================
// Double to decimal
// ============================================================================================

struct Digits {
  std::string text;
  i32 point = 0;
  u32 sign = 0;
  bool operator==(const Digits&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Digits& d) {
  return out << "\"" << d.text << "\" point " << d.point << " sign " << d.sign;
}

constexpr u32 kPointWord = 0x00520000, kSignWord = 0x00520004, kEndWord = 0x00520008;

// F_002A16E0 on value with mode and digit count; checks the end pointer against the text.
Digits Convert(double value, i32 mode, i32 count, bool want_end = true) {
  Put32(kEndWord, 0xDEADBEEF);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, std::bit_cast<u64>(value), Arg32(static_cast<u32>(mode)), Arg32(static_cast<u32>(count)),
                kPointWord, kSignWord, want_end ? kEndWord : 0});
  const u32 text = static_cast<u32>(CallGuest(ctx, game::kDtoaStart, Returns::kWord).v0);
  Digits d{GetString(text), static_cast<i32>(Get32(kPointWord)), Get32(kSignWord)};
  if (want_end) {
    EXPECT_EQ(Get32(kEndWord), text + d.text.size()) << "the end pointer names the zero byte";
  } else {
    EXPECT_EQ(Get32(kEndWord), 0xDEADBEEFu) << "a null end pointer is never written through";
  }
  return d;
}

// The digits of |v| rounded to n significant digits (mode 2), from the host's "%.*e": without
// trailing zeros, the point after the first exponent + 1 digits.
Digits SignificantReference(double v, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", n - 1, std::fabs(v));
  std::string digits;
  const char* e = std::strchr(text, 'e');
  for (const char* p = text; p != e; ++p) {
    if (*p != '.') digits += *p;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, std::atoi(e + 1) + 1, std::signbit(v) ? 1u : 0u};
}

// The digits of |v| rounded to n places after the point (mode 3), from the host's "%.*f": an
// empty text at point -n when it rounds to zero.
Digits PlacesReference(double v, int n) {
  int integer = 0;
  const std::string all = FixedDigits(v, n, &integer);
  const size_t lead = all.find_first_not_of('0');
  const u32 sign = std::signbit(v) ? 1 : 0;
  if (lead == std::string::npos) return {"", -n, sign};
  std::string digits = all.substr(lead);
  while (digits.back() == '0') digits.pop_back();
  return {digits, integer - static_cast<int>(lead), sign};
}

// The shortest digits that read back as v (mode 0): the first length whose correctly rounded
// digits round-trip.
Digits ShortestReference(double v) {
  for (int n = 1; n <= 17; ++n) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", n - 1, std::fabs(v));
    if (std::strtod(text, nullptr) == std::fabs(v)) return SignificantReference(v, n);
  }
  return SignificantReference(v, 17);
}

std::vector<double> ConversionValues() {
  std::vector<double> values = {1.0,
                                0.5,
                                0.1,
                                0.125,
                                1.5,
                                2.5,
                                9.5,
                                8.5,
                                9.96,
                                999.96,
                                123.456,
                                999.0,
                                1250.0,
                                1350.0,
                                1251.0,
                                1000.0,
                                1200.0,
                                0.001,
                                0.05,
                                0.15,
                                0.51,
                                1e15,
                                1e16,
                                1e22,
                                1e23,
                                1e100,
                                1e300,
                                1e-300,
                                5e-324,
                                2.2250738585072014e-308,
                                DBL_MAX,
                                4.35e-310,
                                123456789012345678.0,
                                0.3,
                                2.0 / 3.0,
                                1e-5,
                                9007199254740993.0,
                                65536.0,
                                0.7,
                                12345.6789};
  std::mt19937_64 rng(30);
  for (int k = 0; k < 120; ++k) {
    u64 bits = rng() & 0x7fffffffffffffffull;
    if (k % 3 == 0) bits = (bits & 0x000fffffffffffffull) | (static_cast<u64>(1000 + rng() % 90) << 52);
    const double v = std::bit_cast<double>(bits);
    if (std::isfinite(v) && v != 0) values.push_back(k % 2 == 0 ? v : -v);
  }
  return values;
}

TEST_F(Library, SignificantDigitsAreCorrectlyRounded) {
  int mismatches = 0;
  for (const double v : ConversionValues()) {
    for (const int n : {1, 2, 3, 4, 6, 10, 15, 17, 20}) {
      const Digits got = Convert(v, 2, n);
      const Digits expected = SignificantReference(v, n);
      if (got != expected && ++mismatches < 20)
        ADD_FAILURE() << v << " to " << n << " digits: " << got << ", expected " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(Library, PlacesAfterThePointAreCorrectlyRounded) {
  int mismatches = 0;
  for (const double v : ConversionValues()) {
    if (std::fabs(v) > 1e30) continue;
    for (const int n : {0, 1, 2, 3, 6, 10, 17, 25}) {
      const Digits got = Convert(v, 3, n);
      const Digits expected = PlacesReference(v, n);
      if (got != expected && ++mismatches < 20)
        ADD_FAILURE() << v << " to " << n << " places: " << got << ", expected " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(Library, ShortestDigitsReadBackAsTheSameDouble) {
  int mismatches = 0;
  for (const double v : ConversionValues()) {
    const Digits got = Convert(v, 0, 0);
    const Digits expected = ShortestReference(v);
    if (got != expected && ++mismatches < 20) ADD_FAILURE() << v << " shortest: " << got << ", expected " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(Library, WorkedConversionExamples) {
  struct Case {
    double value;
    i32 mode, count;
    Digits expected;
  };
  // clang-format off
  const Case cases[] = {
      {0.5, 0, 0, {"5", 0, 0}},
      {0.1, 0, 0, {"1", 0, 0}},
      {DBL_MAX, 0, 0, {"17976931348623157", 309, 0}},
      {5e-324, 0, 0, {"5", -323, 0}},
      {9.5, 2, 1, {"1", 2, 0}},
      {8.5, 2, 1, {"8", 1, 0}},
      {999.96, 2, 4, {"1", 4, 0}},
      {123.456, 2, 4, {"1235", 3, 0}},
      {2.5, 2, 5, {"25", 1, 0}},
      {0.5, 3, 0, {"", 0, 0}},
      {0.51, 3, 0, {"1", 1, 0}},
      {1.5, 3, 0, {"2", 1, 0}},
      {0.001, 3, 1, {"", -1, 0}},
      {0.05, 3, 1, {"1", 0, 0}},
      {0.15, 3, 1, {"1", 0, 0}},
      {0.125, 5, 2, {"12", 0, 0}},
      {9.96, 2, 2, {"1", 2, 0}},
      {1.5, 2, 3, {"15", 1, 0}},
      {0.125, 2, 2, {"12", 0, 0}},
      {1250, 2, 2, {"12", 4, 0}},
      {1350, 2, 2, {"14", 4, 0}},
      {1251, 2, 2, {"13", 4, 0}},
      {999, 2, 2, {"1", 4, 0}},
      {999, 6, 2, {"1", 4, 0}},  // mode 6: mode 2 without the fast paths
      {1200, 0, 0, {"12", 4, 0}},
      {1000, 2, 3, {"1", 4, 0}},
      {1000, 6, 3, {"1", 4, 0}},
      {-0.0, 2, 3, {"0", 1, 1}},
      {0.0, 3, 3, {"0", 1, 0}},
      {1.0, -1, 0, {"1", 1, 0}},  // modes outside 0-9 are mode 0
      {1.0, 10, 0, {"1", 1, 0}},
      {0.7, 2, 0, {"7", 0, 0}},   // a digit count of 0 or less gives one digit in mode 2
      {0.7, 2, -3, {"7", 0, 0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    EXPECT_EQ(Convert(k.value, k.mode, k.count), k.expected) << k.value << " mode " << k.mode << " count " << k.count;
  }
}

TEST_F(Library, InfinitiesNotANumberAndZeroAnswerWithTexts) {
  struct Case {
    u64 bits;
    u32 text;
    i32 point;
    u32 sign;
    u32 end;
  };
  const Case cases[] = {
      {0x7ff0000000000000ull, 0x43d190, 9999, 0, 0x43d190 + 8},
      {0xfff0000000000000ull, 0x43d190, 9999, 1, 0x43d190 + 8},
      {0x7ff8000000000000ull, 0x43d1a0, 9999, 0, 0x43d1a0 + 3},
      {0xfff0000000000001ull, 0x43d1a0, 9999, 1, 0x43d1a0 + 3},
      {0x0000000000000000ull, 0x43d1a8, 1, 0, 0x43d1a8 + 1},
      {0x8000000000000000ull, 0x43d1a8, 1, 1, 0x43d1a8 + 1},
  };
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, k.bits, 2, 5, kPointWord, kSignWord, kEndWord});
    EXPECT_EQ(CallGuest(ctx, game::kDtoaStart, Returns::kWord).v0, k.text);
    EXPECT_EQ(static_cast<i32>(Get32(kPointWord)), k.point);
    EXPECT_EQ(Get32(kSignWord), k.sign);
    EXPECT_EQ(Get32(kEndWord), k.end);
    EXPECT_EQ(Get32(kReent + 64), 0u) << "nothing allocated";
  }
  Convert(1.0, 2, 3, false);
  Convert(0.0, 2, 3, false);
}

TEST_F(Library, EachConversionHandsThePreviousResultBackToItsFreeList) {
  Convert(123.456, 2, 30);  // 30 digits: size class 2 (28-35)
  const u32 first = Get32(kReent + 64);
  EXPECT_EQ(Get32(kReent + 68), 2u);
  Convert(1e300, 2, 3, true);  // a class-0 record; the first goes back to list 2
  const u32 table = Get32(kReent + 76);
  EXPECT_EQ(Get32(table + 4 * 2), first) << "heads the free list of its class";
  EXPECT_EQ(Get32(first + 4), 2u) << "its header rewritten: size class";
  EXPECT_EQ(Get32(first + 8), 4u) << "capacity";
  Convert(INFINITY, 2, 3);
  EXPECT_EQ(Get32(kReent + 64), 0u) << "released, and an infinity allocates nothing";
  Convert(9.25, 2, 30);
  EXPECT_EQ(Get32(kReent + 64), first) << "the class-2 record is reused";
  // The buffer classes by digit count: 23 -> 0, 24 -> 1, 27 -> 1, 28 -> 2.
  for (const auto& [count, k] : {std::pair<i32, u32>{23, 0}, {24, 1}, {27, 1}, {28, 2}}) {
    Convert(1.0 / 3, 2, count);
    EXPECT_EQ(Get32(kReent + 68), k) << count << " digits";
  }
}

TEST_F(Library, AModeTableWordOutsideTheFunctionIsATailCall) {
  Put32(0x43d1d0 + 4 * 2, 0x00F60000);
  StandIns stand_ins;
  stand_ins.Add(0x00F60000, StandIns::Returns(0x1234));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, std::bit_cast<u64>(1.5), 2, 3, kPointWord, kSignWord, 0});
  std::vector<std::string> slips;
  EXPECT_EQ(CallGuestChecked(ctx, game::kDtoaStart, Returns::kWord, &slips).v0, 0x1234u);
  EXPECT_EQ(stand_ins.Calls(0x00F60000).at(0).Sp(), kTestSp - 256) << "with the conversion's frame in place";
}

// ---- the floating-point field helpers ----

TEST_F(Library, FieldDigitsPadToTheFieldsLength) {
  constexpr u32 kSign = 0x00530000, kExponent = 0x00530004, kCount = 0x00530008;
  struct Case {
    double value;
    i32 precision;
    u32 flags;
    char letter;
    std::string text;  // the digit count's bytes of the text
    i32 exponent;
    u8 sign;
  };
  // clang-format off
  const Case cases[] = {
      {-0.0, 3, 0, 'f', "0", 1, 45},        // negative zero: '-' and +0 converted; count p + exponent
      {1.5, 6, 0, 'g', "15", 1, 0},         // g without '#': the digits as they are
      {1.5, 6, 1, 'g', "150000", 1, 0},     // g with '#': padded to the precision
      {1.5, 3, 0, 'e', "1500", 1, 0},       // e: p + 1 digits in mode 2, padded
      {-2.25, 2, 0, 'E', "225", 1, 45},
      {1.5, 2, 0, 'f', "150", 1, 0},        // f: padded to the places after the point
      {0.001, 1, 0, 'f', "", -1, 0},        // no digits in mode 3 (point -1): count 1 - 1
      {0.0004, 3, 0, 'f', "", -3, 0},       // the same at three places: count 3 - 3
      {12345.678, 1, 0, 'f', "123457", 5, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    Poison(kDigitScratch, 64);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, std::bit_cast<u64>(k.value), Arg32(static_cast<u32>(k.precision)), 0x100 | k.flags, kSign,
                  kExponent, static_cast<u64>(k.letter), kCount});
    const u32 text = static_cast<u32>(CallGuest(ctx, game::kFloatDigits, Returns::kWord).v0);
    const i32 count = static_cast<i32>(Get32(kCount));
    EXPECT_EQ(Get8(kSign), k.sign) << k.letter << " " << k.value;
    EXPECT_EQ(static_cast<i32>(Get32(kExponent)), k.exponent) << k.letter << " " << k.value;
    if (k.value == 0) {
      EXPECT_EQ(count, k.precision + k.exponent) << "a zero's count, with nothing written";
      EXPECT_EQ(GetString(text), "0");
    } else {
      ASSERT_GE(count, 0);
      const std::vector<u8> bytes = GetBytes(text, static_cast<u32>(count));
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), k.text) << k.letter << " " << k.value;
    }
  }
}

TEST_F(Library, ExponentTextsInfinityTestAndFormatCharacters) {
  const std::pair<i32, const char*> exponents[] = {{0, "e+00"},     {-5, "E-05"}, {100, "e+100"},
                                                   {-308, "e-308"}, {9, "e+09"},  {10, "e+10"}};
  for (const auto& [x, text] : exponents) {
    Poison(0x00540000, 16);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00540000, Arg32(static_cast<u32>(x)), static_cast<u64>(text[0])});
    EXPECT_EQ(CallGuest(ctx, kExponentText, Returns::kWord).v0, std::strlen(text));
    EXPECT_EQ(GetString(0x00540000, static_cast<u32>(std::strlen(text))), text);
    EXPECT_EQ(Get8(0x00540000 + static_cast<u32>(std::strlen(text))), 0xCD) << "no terminator";
  }
  const std::pair<u64, u32> infinities[] = {{0x7ff0000000000000ull, 1}, {0xfff0000000000000ull, 1},
                                            {0x7ff8000000000000ull, 0}, {0x7ff0000000000001ull, 0},
                                            {0x7fefffffffffffffull, 0}, {0, 0}};
  for (const auto& [bits, expected] : infinities) {
    Context ctx = NewGuestContext();
    SetArg(ctx, 0, bits);
    EXPECT_EQ(CallGuest(ctx, kIsInf, Returns::kWord).v0, expected) << std::hex << bits;
  }
  PutBytes(0x00540000, {0xE9, 0});
  struct Read {
    u64 text, count;
    i32 result;
    u32 stored;
  };
  const Read reads[] = {
      {0, 0, 0, 0xCDCDCDCD}, {0x00540000, 0, -1, 0xCDCDCDCD}, {0x00540000, 1, 1, 0xE9}, {0x00540001, 1, 0, 0}};
  for (const Read& k : reads) {
    Poison(0x00550000, 4);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0x00550000, k.text, k.count, 0});
    EXPECT_EQ(CallGuest(ctx, kDecodeChar, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(0x00550000), k.stored);
  }
}

// ============================================================================================
// Big integers
// ============================================================================================

// An independent model: magnitudes as little-endian 32-bit words without leading zero words.
using Big = std::vector<u32>;
Big Trimmed(Big b) {
  while (!b.empty() && b.back() == 0) b.pop_back();
  return b;
}
Big FromU64(u64 v) { return Trimmed({static_cast<u32>(v), static_cast<u32>(v >> 32)}); }
Big MulSmall(const Big& a, u32 m, u32 add = 0) {
  Big out;
  u64 carry = add;
  for (const u32 w : a) {
    const u64 t = static_cast<u64>(w) * m + carry;
    out.push_back(static_cast<u32>(t));
    carry = t >> 32;
  }
  if (carry != 0) out.push_back(static_cast<u32>(carry));
  return Trimmed(out);
}
Big Mul(const Big& a, const Big& b) {
  Big out(a.size() + b.size(), 0);
  for (size_t i = 0; i < a.size(); ++i) {
    u64 carry = 0;
    for (size_t j = 0; j < b.size(); ++j) {
      const u64 t = static_cast<u64>(a[i]) * b[j] + out[i + j] + carry;
      out[i + j] = static_cast<u32>(t);
      carry = t >> 32;
    }
    out[i + b.size()] += static_cast<u32>(carry);
  }
  return Trimmed(out);
}
Big Shl(const Big& a, u32 n) {
  Big out(n / 32, 0);
  u32 carry = 0;
  for (const u32 w : a) {
    out.push_back(n % 32 == 0 ? w : (w << (n % 32)) | carry);
    carry = n % 32 == 0 ? 0 : w >> (32 - n % 32);
  }
  out.push_back(carry);
  return Trimmed(out);
}
int Cmp(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}
Big Sub(const Big& a, const Big& b) {  // a >= b
  Big out;
  i64 borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const i64 t = static_cast<i64>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    out.push_back(static_cast<u32>(t));
    borrow = t < 0 ? 1 : 0;
  }
  return Trimmed(out);
}
Big Pow5(u32 k) {
  Big out{1};
  for (u32 i = 0; i < k; ++i) out = MulSmall(out, 5);
  return out;
}
Big RandomBig(std::mt19937& rng, size_t words) {
  Big out;
  for (size_t i = 0; i < words; ++i) out.push_back(static_cast<u32>(rng()));
  if (!out.empty() && out.back() == 0) out.back() = 1;
  return out;
}

class BigIntegers : public Library {
 protected:
  // A guest record of class k holding b (allocated through the library).
  static u32 NewBig(const Big& b, u32 k) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, k});
    const u32 record = static_cast<u32>(CallGuest(ctx, game::kBigAlloc, Returns::kWord).v0);
    EXPECT_NE(record, 0u);
    const Big value = b.empty() ? Big{0} : b;
    for (size_t i = 0; i < value.size(); ++i) Put32(record + 20 + 4 * static_cast<u32>(i), value[i]);
    Put32(record + 16, static_cast<u32>(value.size()));
    return record;
  }
  static u32 ClassFor(size_t words) {
    u32 k = 0;
    while ((1u << k) < words) ++k;
    return k;
  }
  static Big ReadBig(u32 record) {
    Big out;
    for (u32 i = 0; i < Get32(record + 16); ++i) out.push_back(Get32(record + 20 + 4 * i));
    return Trimmed(out);
  }
};

TEST_F(BigIntegers, BitCountsOfWords) {
  for (const auto& [x, n] :
       {std::pair<u32, u32>{0, 32}, {1, 31}, {0x80000000u, 0}, {0x00010000, 15}, {0x0000ffff, 16}, {0x7fffffff, 1}}) {
    EXPECT_EQ(static_cast<u32>(Call(kLeadingZeros, {x}, Returns::kWord).v0), n) << std::hex << x;
  }
  struct Trailing {
    u32 word, count, after;
  };
  for (const Trailing& k :
       {Trailing{0, 32, 0}, {0x80000000u, 31, 1}, {7, 0, 7}, {12, 2, 3}, {0x10, 4, 1}, {0x30000, 16, 3}}) {
    Put32(0x00560000, k.word);
    EXPECT_EQ(static_cast<u32>(Call(kTrailingZeros, {0x00560000}, Returns::kWord).v0), k.count) << std::hex << k.word;
    EXPECT_EQ(Get32(0x00560000), k.after);
  }
}

TEST_F(BigIntegers, ArithmeticAgreesWithAnIndependentModel) {
  std::mt19937 rng(2030);
  for (int round = 0; round < 60; ++round) {
    const Big a = RandomBig(rng, 1 + rng() % 6);
    const Big b = RandomBig(rng, 1 + rng() % 6);
    const u32 ga = NewBig(a, ClassFor(a.size()));
    const u32 gb = NewBig(b, ClassFor(b.size()));
    const u32 m = rng() % 0x10000;
    const u32 add = rng() % 0x10000;
    const u32 sa = NewBig(a, ClassFor(a.size()));
    EXPECT_EQ(ReadBig(static_cast<u32>(Call(kBigMulAdd, {kReent, sa, m, add}, Returns::kWord).v0)), MulSmall(a, m, add))
        << "multiply-add";
    EXPECT_EQ(ReadBig(static_cast<u32>(Call(game::kBigProduct, {kReent, ga, gb}, Returns::kWord).v0)), Mul(a, b))
        << "product";
    EXPECT_EQ(ReadBig(ga), a) << "the product leaves its operands";
    const u32 shift = rng() % 100;
    EXPECT_EQ(ReadBig(static_cast<u32>(
                  Call(game::kBigShift, {kReent, NewBig(a, ClassFor(a.size())), shift}, Returns::kWord).v0)),
              Shl(a, shift))
        << "shift " << shift;
    const u32 k = rng() % 60;
    EXPECT_EQ(
        ReadBig(static_cast<u32>(Call(game::kBigPow5, {kReent, NewBig(a, ClassFor(a.size())), k}, Returns::kWord).v0)),
        Mul(a, Pow5(k)))
        << "5^" << k;
    const int order = Cmp(a, b);
    const i32 compared = static_cast<i32>(static_cast<u32>(Call(game::kBigCompare, {ga, gb}, Returns::kWord).v0));
    EXPECT_EQ(compared < 0 ? -1 : compared > 0 ? 1 : 0, order);
    const u32 d = static_cast<u32>(Call(game::kBigDifference, {kReent, ga, gb}, Returns::kWord).v0);
    EXPECT_EQ(ReadBig(d), order >= 0 ? Sub(a, b) : Sub(b, a)) << "difference";
    EXPECT_EQ(Get32(d + 12), order < 0 ? 1u : 0u) << "sign";
  }
}

TEST_F(BigIntegers, RecordsGrowByClassesAndReturnToTheirFreeLists) {
  // A multiply-add whose carry needs a word beyond a full record moves to the next class.
  const u32 full = NewBig({0xffffffffu, 0xffffffffu}, 1);
  const u32 grown = static_cast<u32>(Call(kBigMulAdd, {kReent, full, 0xffff, 0}, Returns::kWord).v0);
  EXPECT_NE(grown, full);
  EXPECT_EQ(Get32(grown + 4), 2u);
  EXPECT_EQ(Get32(grown + 16), 3u);
  const u32 table = Get32(kReent + 76);
  EXPECT_EQ(Get32(table + 4 * 1), full) << "the old record went back to list 1";
  // With room it stays the same record; on a word count of 0 it still rewrites word 0.
  const u32 roomy = NewBig({5}, 1);
  EXPECT_EQ(static_cast<u32>(Call(kBigMulAdd, {kReent, roomy, 10, 3}, Returns::kWord).v0), roomy);
  EXPECT_EQ(ReadBig(roomy), Big{53});
  Put32(roomy + 16, 0);
  EXPECT_EQ(static_cast<u32>(Call(kBigMulAdd, {kReent, roomy, 2, 1}, Returns::kWord).v0), roomy);
  EXPECT_EQ(Get32(roomy + 20), 107u);
  EXPECT_EQ(Get32(roomy + 16), 0u);
  // Released records are reused most recently released first, with sign and count cleared.
  const u32 x = NewBig({1}, 3);
  const u32 y = NewBig({2}, 3);
  Call(game::kBigFree, {kReent, x}, Returns::kWord);
  Call(game::kBigFree, {kReent, y}, Returns::kWord);
  Put32(y + 12, 1);
  EXPECT_EQ(static_cast<u32>(Call(game::kBigAlloc, {kReent, 3}, Returns::kWord).v0), y);
  EXPECT_EQ(Get32(y + 12), 0u);
  EXPECT_EQ(static_cast<u32>(Call(game::kBigAlloc, {kReent, 3}, Returns::kWord).v0), x);
  // Compare returns the difference of the word counts; a zero product has word count 0; the
  // difference of equal numbers is a class-0 zero with sign 0.
  EXPECT_EQ(static_cast<i32>(
                static_cast<u32>(Call(game::kBigCompare, {NewBig({1, 2, 3}, 2), NewBig({9}, 0)}, Returns::kWord).v0)),
            2);
  EXPECT_EQ(static_cast<i32>(static_cast<u32>(
                Call(game::kBigCompare, {NewBig({9}, 0), NewBig({1, 2, 3, 4}, 2)}, Returns::kWord).v0)),
            -3);
  const u32 zero = NewBig({0}, 0);
  Put32(zero + 16, 0);
  EXPECT_EQ(Get32(static_cast<u32>(Call(game::kBigProduct, {kReent, NewBig({7}, 0), zero}, Returns::kWord).v0) + 16),
            0u);
  const u32 same =
      static_cast<u32>(Call(game::kBigDifference, {kReent, NewBig({4, 4}, 1), NewBig({4, 4}, 1)}, Returns::kWord).v0);
  EXPECT_EQ(Get32(same + 4), 0u);
  EXPECT_EQ(ReadBig(same), Big{});
  EXPECT_EQ(Get32(same + 16), 1u);
  // Powers of five beyond 5^3 come from the cached 625, its square and so on, made on first need.
  EXPECT_EQ(Get32(kReent + 72), 0u);
  EXPECT_EQ(ReadBig(static_cast<u32>(Call(game::kBigPow5, {kReent, NewBig({1}, 1), 3}, Returns::kWord).v0)), Big{125})
      << "the table words alone";
  EXPECT_EQ(Get32(kReent + 72), 0u);
  Call(game::kBigPow5, {kReent, NewBig({1}, 1), 4}, Returns::kWord);
  const u32 cached = Get32(kReent + 72);
  ASSERT_NE(cached, 0u);
  EXPECT_EQ(ReadBig(cached), Big{625});
  EXPECT_EQ(Get32(cached), 0u) << "no higher power yet";
  Call(game::kBigPow5, {kReent, NewBig({1}, 1), 8}, Returns::kWord);
  ASSERT_NE(Get32(cached), 0u);
  EXPECT_EQ(ReadBig(Get32(cached)), Big{390625});
}

TEST_F(BigIntegers, DecimalTextDoublesAndPowers) {
  // From decimal digits: the lead digits, one separator, the rest.
  PutString(0x00570000, "123456789012.3456789");
  const u32 b = static_cast<u32>(Call(game::kDigitsToBig, {kReent, 0x00570000, 12, 19, 123456789}, Returns::kWord).v0);
  EXPECT_EQ(ReadBig(b), FromU64(1234567890123456789ull));
  // From a double: the significand without trailing zeros, the exponent and the bit count.
  struct FromDouble {
    double d;
    Big words;
    i32 exponent, bits;
  };
  const FromDouble doubles[] = {{1.0, {1}, 0, 1}, {5e-324, {1}, -1074, 1}, {0.75, {3}, -2, 2},
                                {std::ldexp(0x1fffffffffffffull, 10), {0xffffffffu, 0x1fffff}, 10, 53}};
  for (const FromDouble& k : doubles) {
    const u32 record = static_cast<u32>(
        Call(game::kDoubleToBig, {kReent, std::bit_cast<u64>(k.d), 0x00580000, 0x00580004}, Returns::kWord).v0);
    EXPECT_EQ(ReadBig(record), k.words) << k.d;
    EXPECT_EQ(Get32(record + 4), 1u);
    EXPECT_EQ(static_cast<i32>(Get32(0x00580000)), k.exponent) << k.d;
    EXPECT_EQ(static_cast<i32>(Get32(0x00580004)), k.bits) << k.d;
  }
  // Unit in the last place.
  const std::pair<u64, u64> ulps[] = {{std::bit_cast<u64>(1.0), 0x3cb0000000000000ull},
                                      {u64{1} << 52, 1},
                                      {u64{40} << 52, u64{0x80} << 32},
                                      {std::bit_cast<u64>(-2.0), std::bit_cast<u64>(std::ldexp(1.0, -51))}};
  for (const auto& [x, ulp] : ulps) EXPECT_EQ(Call(game::kUlp, {x}, Returns::kDoubleword).v0, ulp) << std::hex << x;
  // To a double and a quotient of two big integers.
  const u32 three = NewBig({3}, 0);
  EXPECT_EQ(AsDouble(Call(kBigToDouble, {three, 0x00580008}, Returns::kDoubleword).v0), 1.5);
  EXPECT_EQ(Get32(0x00580008), 2u);
  const u32 big = NewBig({0x9abcd000u, 0x12345678u}, 1);  // 49 significant bits: exact in a double
  EXPECT_EQ(AsDouble(Call(game::kBigRatio, {big, NewBig({7}, 0)}, Returns::kDoubleword).v0),
            static_cast<double>(0x123456789abcd000ull) / 7);
  // Powers of ten: from the table below 24, by multiplication from 24 on.
  EXPECT_EQ(AsDouble(Call(kPowerOfTen, {5}, Returns::kDoubleword).v0), 1e5);
  StandIns stand_ins;
  stand_ins.Add(game::kDoubleMul, MulModel);
  double product = 1;
  for (int i = 0; i < 24; ++i) product *= 10;
  EXPECT_EQ(AsDouble(Call(kPowerOfTen, {24}, Returns::kDoubleword).v0), product);
  EXPECT_EQ(stand_ins.Calls(game::kDoubleMul).size(), 24u);
}

TEST_F(BigIntegers, OneQuotientDigitLeavesTheRemainder) {
  std::mt19937 rng(14);
  for (int round = 0; round < 80; ++round) {
    // A divisor whose top word lies in [2^27, 2^28) and a dividend below ten times it.
    Big y = RandomBig(rng, 1 + rng() % 5);
    y.back() = (1u << 27) | (static_cast<u32>(rng()) & ((1u << 27) - 1));
    const u32 q = rng() % 10;
    Big x = MulSmall(y, q);
    const Big rest = RandomBig(rng, y.size());
    if (Cmp(rest, y) < 0) x = Trimmed(Mul(Big{1}, x));
    Big x_plus = x;
    if (Cmp(rest, y) < 0) {
      u64 carry = 0;
      for (size_t i = 0; i < rest.size() || carry != 0; ++i) {
        if (i == x_plus.size()) x_plus.push_back(0);
        const u64 t = static_cast<u64>(x_plus[i]) + (i < rest.size() ? rest[i] : 0) + carry;
        x_plus[i] = static_cast<u32>(t);
        carry = t >> 32;
      }
    }
    if (x_plus.size() > y.size() || Cmp(x_plus, MulSmall(y, 10)) >= 0) continue;
    const u32 gx = NewBig(x_plus, ClassFor(y.size()));
    const u32 gy = NewBig(y, ClassFor(y.size()));
    Big expected_rest = x_plus;
    u32 expected_q = 0;
    while (Cmp(expected_rest, y) >= 0) {
      expected_rest = Sub(expected_rest, y);
      ++expected_q;
    }
    EXPECT_EQ(static_cast<u32>(Call(kQuotientDigit, {gx, gy}, Returns::kWord).v0), expected_q);
    EXPECT_EQ(ReadBig(gx), expected_rest);
    EXPECT_EQ(ReadBig(gy), y) << "the divisor is left alone";
  }
  // A dividend with fewer words gives 0 and stays; a one-word divisor with remainder 0 leaves
  // word count 0.
  const u32 small = NewBig({5}, 0);
  EXPECT_EQ(static_cast<u32>(Call(kQuotientDigit, {small, NewBig({1, 1u << 27}, 1)}, Returns::kWord).v0), 0u);
  EXPECT_EQ(ReadBig(small), Big{5});
  const u32 exact = NewBig({3u << 27}, 0);
  EXPECT_EQ(static_cast<u32>(Call(kQuotientDigit, {exact, NewBig({1u << 27}, 0)}, Returns::kWord).v0), 3u);
  EXPECT_EQ(Get32(exact + 16), 0u);
  EXPECT_EQ(Get32(exact + 20), 0u);
  // A top divisor word of all ones is the guest's division by zero.
  EXPECT_EQ(Outcome([&] { Call(kQuotientDigit, {NewBig({1}, 0), NewBig({0xffffffffu}, 0)}, Returns::kWord); }),
            "Abort 0x002A1528 reason 1");
}

// ============================================================================================
// Class tables, the text-to-double call and printing from an argument list
// ============================================================================================

TEST_F(Library, ClassTextsBuildTheirMembershipTables) {
  struct Case {
    std::string text;  // the bytes after the opening bracket
    std::string members;
    u32 end;           // offset of the returned address in the text
  };
  // clang-format off
  const Case cases[] = {
      {"]a]", "]a", 3},
      {"abc]", "abc", 4},
      {"a-c]", "abc", 4},
      {"c-a]", "-ac", 4},
      {"a-]", "-a", 3},
      {"a-c-e]", "abcde", 6},
      {"a-a]", "ab", 4},  // the range step marks one past its start even when it ends there
      {"ab", "ab", 2},    // the format ends inside: the address of its zero byte
  };
  // clang-format on
  for (const Case& k : cases) {
    for (const bool negated : {false, true}) {
      const std::string text = (negated ? "^" : "") + k.text;
      PutString(0x00590000, text);
      Poison(0x005A0000 - 128, 512);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {0x005A0000, 0x00590000});
      EXPECT_EQ(CallGuest(ctx, game::kScanClassTable, Returns::kWord).v0, 0x00590000 + k.end + (negated ? 1 : 0))
          << text;
      const std::vector<u8> table = GetBytes(0x005A0000, 256);
      for (int b = 0; b < 256; ++b) {
        const bool listed = k.members.find(static_cast<char>(b)) != std::string::npos;
        EXPECT_EQ(table[static_cast<size_t>(b)], (listed != negated) ? 1 : 0) << text << ": byte " << b;
      }
    }
  }
  // A listed byte of 0x80 or more marks the 128 bytes below the table, never the table itself.
  PutString(0x00590000, "\x90]");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x005A0000, 0x00590000});
  CallGuest(ctx, game::kScanClassTable);
  EXPECT_EQ(Get8(0x005A0000 + 0x90), 0);
  EXPECT_EQ(Get8(0x005A0000 - 0x70), 1);
}

TEST_F(Library, TheTextToDoubleCallAndThePrintFromAnArgumentList) {
  StandIns stand_ins;
  stand_ins.Add(kTextToDouble, TextToDoubleModel);
  PutString(0x00590000, "2.5e3");
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 0x00590000);
  EXPECT_EQ(AsDouble(CallGuest(ctx, kToDoubleNoEnd, Returns::kDoubleword).v0), 2500.0);
  const RecordedCall& call = stand_ins.Calls(kTextToDouble).at(0);
  EXPECT_EQ(call.Arg(1), 0u);
  EXPECT_EQ(call.Ra(), 0x2a1460u);
  EXPECT_EQ(call.Sp(), kTestSp - 16);
  // Printing into a buffer from an argument list: the string stream on the routine's stack.
  PutString(0x00590100, "%d-%s");
  PutString(0x00590200, "ok");
  Put64(0x00590300, Arg32(static_cast<u32>(-12)));
  Put64(0x00590308, 0x00590200);
  Poison(0x005B0000, 16);
  ctx = NewGuestContext();
  SetArgs(ctx, {0x005B0000, 0x00590100, 0x00590300});
  EXPECT_EQ(CallGuest(ctx, game::kPrintList, Returns::kWord).v0, 6u);
  EXPECT_EQ(GetString(0x005B0000), "-12-ok");
}

// ============================================================================================
// Heap release and trimming
// ============================================================================================

class Heap : public Library {
 protected:
  // A chunk at p of size s; in_use_before sets the previous-in-use bit.
  static void PutChunk(u32 p, u32 size, bool previous_in_use) { Put32(p + 4, size | (previous_in_use ? 1 : 0)); }
  static void Release(u32 block) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, block});
    CallGuest(ctx, game::kFree2A2AD8);
  }
  static void PutTrimSettings(u64 threshold, u64 pad) {
    Put64(0x430ec8, threshold);
    Put64(game::kTopPad, pad);
  }
};

TEST_F(Heap, AChunkBetweenChunksInUseGoesToTheFrontOfItsBin) {
  PutTrimSettings(0x20000, 0);
  // [0x600008: in use, 0x40][0x600048: released, 0x60][0x6000a8: in use, 0x30][top at 0x6000d8]
  PutChunk(0x600008, 0x40, true);
  PutChunk(0x600048, 0x60, true);
  PutChunk(0x6000a8, 0x30, true);
  PutChunk(0x6000d8, 0x1000, true);
  Put32(game::kTopWord, 0x6000d8);
  PutChunk(0x610008, 0x60, true);
  Put32(0x610008 + 0x60 + 4, 0x20);  // a free chunk already in bin 12
  PutBin(12, {0x610008});
  Release(0x600050);
  EXPECT_EQ(Get32(BinAt(12) + 8), 0x600048u) << "the front of bin 0x60 / 8";
  EXPECT_EQ(Get32(0x600048 + 8), 0x610008u);
  EXPECT_EQ(Get32(0x600048 + 12), BinAt(12));
  EXPECT_EQ(Get32(0x610008 + 12), 0x600048u);
  EXPECT_EQ(Get32(game::kBlockMap), 1u << (0x60 >> 5));
  EXPECT_EQ(Get32(0x6000a8 + 4), 0x30u) << "the next chunk's previous-in-use bit is cleared";
  EXPECT_EQ(Get32(0x6000a8), 0x60u) << "and its first word is the foot";
  EXPECT_EQ(Get32(0x600048 + 4), 0x61u);
}

TEST_F(Heap, AChunkBelowTheTopBecomesPartOfIt) {
  PutTrimSettings(0x100000, 0);
  PutChunk(0x600008, 0x40, true);  // free, in bin 8
  PutBin(8, {0x600008});
  PutChunk(0x600048, 0x80, false);
  Put32(0x600048, 0x40);
  PutChunk(0x6000c8, 0x1000, true);
  Put32(game::kTopWord, 0x6000c8);
  MemorySnapshot before({{0x430ac0, 0x434}});
  Release(0x600050);
  EXPECT_EQ(Get32(game::kTopWord), 0x600008u) << "down to the free chunk below";
  EXPECT_EQ(Get32(0x600008 + 4), (0x40u + 0x80 + 0x1000) | 1);
  EXPECT_EQ(Get32(BinAt(8) + 8), BinAt(8)) << "the free neighbour left its bin";
  EXPECT_EQ(before.ChangesOutside({{game::kTopWord, 4}, {BinAt(8) + 8, 8}}), "");
}

TEST_F(Heap, AChunkBorderingTheLastRemainderStaysInBinOne) {
  PutTrimSettings(0x100000, 0);
  for (const bool remainder_above : {false, true}) {
    PutEmptyAllocator();
    PutTrimSettings(0x100000, 0);
    const u32 low = 0x600008, high = 0x600088;
    const u32 remainder = remainder_above ? high : low;
    const u32 released = remainder_above ? low : high;
    PutChunk(low, 0x80, true);
    PutChunk(high, 0x80, !remainder_above ? false : true);
    if (!remainder_above) Put32(high, 0x80);
    PutChunk(0x600108, 0x40, remainder_above ? false : true);
    if (remainder_above) Put32(0x600108, 0x80);
    PutChunk(0x600148, 0x1000, true);
    Put32(game::kTopWord, 0x600148);
    PutBin(1, {remainder});
    Release(released + 8);
    EXPECT_EQ(Get32(0x430ad0), low) << "bin 1 holds the merged chunk";
    EXPECT_EQ(Get32(0x430ad4), low);
    EXPECT_EQ(Get32(low + 8), 0x430ac8u);
    EXPECT_EQ(Get32(low + 4), 0x101u);
    EXPECT_EQ(Get32(low + 0x100), 0x100u) << "its foot";
    EXPECT_EQ(Get32(game::kBlockMap), 0u) << "no bin was filed into";
  }
}

TEST_F(Heap, LargeChunksKeepTheirBinInNonIncreasingOrder) {
  PutTrimSettings(0x100000, 0);
  struct Case {
    std::vector<u32> sizes;  // of the chunks already in bin 99, from the front
    size_t position;         // where the released 4096-byte chunk lands
  };
  const Case cases[] = {{{4480, 4096, 4096}, 1}, {{4480, 4224}, 2}};
  for (const Case& k : cases) {
    PutEmptyAllocator();
    PutTrimSettings(0x100000, 0);
    std::vector<u32> chunks;
    for (size_t i = 0; i < k.sizes.size(); ++i) {
      const u32 chunk = 0x700008 + 0x2000 * static_cast<u32>(i);
      PutChunk(chunk, k.sizes[i], true);
      chunks.push_back(chunk);
    }
    Put32(BinAt(99) + 8, chunks[0]);
    for (size_t i = 0; i < chunks.size(); ++i) {
      Put32(chunks[i] + 8, i + 1 < chunks.size() ? chunks[i + 1] : BinAt(99));
      Put32(chunks[i] + 12, i > 0 ? chunks[i - 1] : BinAt(99));
    }
    Put32(BinAt(99) + 12, chunks.back());
    PutChunk(0x600008, 4096, true);
    PutChunk(0x601008, 0x40, true);
    PutChunk(0x601048, 0x1000, true);
    Put32(game::kTopWord, 0x601048);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, 0x600010});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kFree2A2AD8);
    std::vector<u32> order;
    for (u32 at = Get32(BinAt(99) + 8); at != BinAt(99); at = Get32(at + 8)) order.push_back(at);
    std::vector<u32> expected = chunks;
    expected.insert(expected.begin() + static_cast<long>(k.position), 0x600008);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(heads.Count(0x2a2d98), k.position) << "one pass per larger chunk";
  }
}

TEST_F(Heap, ReleasingNothingCallsNothing) {
  StandIns stand_ins;
  stand_ins.Add(game::kLock);
  MemorySnapshot before({{0x430ac0, 0x434}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 0});
  CallGuest(ctx, game::kFree2A2AD8);
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

TEST_F(Heap, TrimmingHandsWholePagesBackToTheBreak) {
  struct Case {
    u32 top_size;
    u32 pad;
    u32 result;
    u32 left;
  };
  const Case cases[] = {
      {4112, 0, 0, 4112}, {4128, 0, 1, 32}, {8224, 0, 1, 32}, {8224, 4096, 1, 4128}, {8224, 8300, 0, 8224}};
  for (const Case& k : cases) {
    const u32 top = kHeapStart + 8;
    BreakWord() = top + k.top_size;
    Put32(game::kTopWord, top);
    Put32(top + 4, k.top_size | 1);
    Put32(game::kBreakBase, kHeapStart);
    Put32(game::kHeapTotal, 0x10000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, k.pad});
    EXPECT_EQ(CallGuest(ctx, kTrim, Returns::kWord).v0, k.result) << k.top_size << " pad " << k.pad;
    EXPECT_EQ(Get32(top + 4), k.left | 1);
    EXPECT_EQ(BreakWord(), top + k.left);
    EXPECT_EQ(Get32(game::kHeapTotal), 0x10000u - (k.top_size - k.left));
  }
  // With the break moved beyond the top chunk's end nothing is given back.
  Put32(game::kTopWord, kHeapStart + 8);
  Put32(kHeapStart + 12, 8224 | 1);
  BreakWord() = kHeapStart + 0x10000;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 0});
  EXPECT_EQ(CallGuest(ctx, kTrim, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get32(kHeapStart + 12), 8224u | 1);
}

TEST_F(Heap, AMergedTopAtTheThresholdTriggersTrimming) {
  for (const u64 threshold : {u64{0x1060}, u64{0x1061}}) {
    PutEmptyAllocator();
    PutTrimSettings(threshold, 0);
    StandIns stand_ins;
    stand_ins.Add(kTrim);
    PutChunk(0x600008, 0x60, true);
    PutChunk(0x600068, 0x1000, true);
    Put32(game::kTopWord, 0x600068);
    Release(0x600010);
    EXPECT_EQ(stand_ins.Calls(kTrim).size(), threshold == 0x1060 ? 1u : 0u) << std::hex << threshold;
  }
}

// The real allocator and release over many blocks: blocks never overlap, keep their contents,
// and every byte comes back (the heap returns to one top chunk once everything is released).
TEST_F(Heap, AllocationAndReleaseKeepEveryBlockWhole) {
  PutTrimSettings(~u64{0}, 0);
  std::mt19937 rng(210);
  struct Block {
    u32 address, size;
    u8 fill;
  };
  std::vector<Block> live;
  auto malloc_ = [](u32 bytes) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, bytes});
    return static_cast<u32>(CallGuest(ctx, game::kMalloc, Returns::kWord).v0);
  };
  for (int step = 0; step < 600; ++step) {
    if (live.empty() || rng() % 3 != 0) {
      const u32 size = rng() % 4 == 0 ? 512 + rng() % 3000 : 1 + rng() % 200;
      const u32 p = malloc_(size);
      ASSERT_NE(p, 0u);
      ASSERT_EQ(p % 16, 0u);
      for (const Block& b : live) {
        ASSERT_TRUE(p + size <= b.address || b.address + b.size <= p) << "overlap at step " << step;
      }
      const u8 fill = static_cast<u8>(rng());
      PutBytes(p, std::vector<u8>(size, fill));
      live.push_back({p, size, fill});
    } else {
      const size_t i = rng() % live.size();
      ASSERT_EQ(GetBytes(live[i].address, live[i].size), std::vector<u8>(live[i].size, live[i].fill))
          << "step " << step;
      Release(live[i].address);
      live.erase(live.begin() + static_cast<long>(i));
    }
  }
  for (const Block& b : live) Release(b.address);
  const u32 top = Get32(game::kTopWord);
  EXPECT_EQ(top + (Get32(top + 4) & ~3u), BreakWord()) << "one top chunk up to the break";
  EXPECT_EQ(Get32(0x430ad0), 0x430ac8u) << "no last remainder left";
}

// ============================================================================================
// Byte search and overlapping copy
// ============================================================================================

TEST_F(Library, TheByteSearchFindsTheFirstMatch) {
  std::mt19937 rng(212);
  for (int round = 0; round < 200; ++round) {
    const u32 offset = rng() % 16;
    const u32 length = rng() % 70;
    std::vector<u8> bytes(96);
    for (u8& b : bytes) b = static_cast<u8>(rng() % 6 == 0 ? 0x80 : rng() % 4 + 1);
    PutBytes(0x005C0000, bytes);
    const u32 sought = round % 3 == 0 ? 0x80 : (round % 3 == 1 ? 0 : 3);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x005C0000 + offset, 0x100 | sought, length});
    const u32 got = static_cast<u32>(CallGuest(ctx, kMemChr, Returns::kWord).v0);
    const void* host = std::memchr(bytes.data() + offset, static_cast<int>(sought), length);
    const u32 expected = host == nullptr ? 0
                                         : 0x005C0000 + static_cast<u32>(static_cast<const u8*>(host) - bytes.data());
    EXPECT_EQ(got, expected) << "offset " << offset << " length " << length << " byte " << sought;
  }
  // 16 bytes from an aligned start with the match last (the 16-byte path, then
  // the byte loop inside the block), and from 16k + 1 (bytes only); a count of 0 reads nothing.
  for (const u32 start : {0x005C0000u, 0x005C0001u}) {
    PutBytes(start, std::vector<u8>(15, 'a'));
    Put8(start + 15, 'z');
    Context ctx = NewGuestContext();
    SetArgs(ctx, {start, 'z', 16});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kMemChr, Returns::kWord).v0, start + 15);
    EXPECT_EQ(heads.Count(0x2a367c), start % 16 == 0 ? 1u : 0u);
    EXPECT_EQ(heads.Count(0x2a36d8), 16u);
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1F000000, 'z', 0});
  EXPECT_EQ(CallGuest(ctx, kMemChr, Returns::kWord).v0, 0u);
}

TEST_F(Library, TheOverlappingCopyMovesTheBytesTheSourceHeld) {
  std::mt19937 rng(213);
  for (int round = 0; round < 300; ++round) {
    const u32 source = 0x005D0000 + rng() % 64;
    const u32 destination = 0x005D0000 + rng() % 64;
    const u32 count = rng() % 100;
    std::vector<u8> before(256);
    for (u8& b : before) b = static_cast<u8>(rng());
    PutBytes(0x005D0000, before);
    std::vector<u8> expected = before;
    std::memmove(expected.data() + (destination - 0x005D0000), before.data() + (source - 0x005D0000), count);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {destination, source, count});
    EXPECT_EQ(CallGuest(ctx, kMemMove, Returns::kWord).v0, destination);
    EXPECT_EQ(GetBytes(0x005D0000, 256), expected) << "from " << source << " to " << destination << ", " << count;
  }
  // 16 bytes below an overlapping aligned source, 70 bytes: two 32-byte steps,
  // no 8-byte step, six single bytes.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x005D0000, 0x005D0010, 70});
  LoopHeads heads(ctx);
  CallGuest(ctx, kMemMove);
  EXPECT_EQ(heads.Count(0x2a3774), 2u);
  EXPECT_EQ(heads.Count(0x2a37ac), 0u);
  EXPECT_EQ(heads.Count(0x2a37dc), 6u);
  EXPECT_EQ(heads.Count(0x2a3754), 0u);
}

// ============================================================================================
// Stream buffering
// ============================================================================================

constexpr u32 kStreamAt = 0x005E0000;
constexpr u32 kBufferAt = 0x005F0000;
constexpr u32 kWriteRoutine = 0x00F70000, kReadRoutine = 0x00F70100;

class StreamBuffering : public Library {
 protected:
  void SetUp() override {
    Library::SetUp();
    Put32(kReent + 56, 1);  // the library is set up
  }
  // A stream record with the fields given; routine argument = the stream, owner = kReent.
  static void PutStream(u32 flags, u32 base, u32 size, u32 pos, std::initializer_list<Field> more = {}) {
    PutBytes(kStreamAt, std::vector<u8>(88, 0));
    Put16(kStreamAt + 12, static_cast<u16>(flags));
    Put16(kStreamAt + 14, 0xffff);
    Put32(kStreamAt + 16, base);
    Put32(kStreamAt + 20, size);
    Put32(kStreamAt + 0, pos);
    Put32(kStreamAt + 28, kStreamAt);
    Put32(kStreamAt + 32, kReadRoutine);
    Put32(kStreamAt + 36, kWriteRoutine);
    Put32(kStreamAt + 84, kReent);
    PutRecord(kStreamAt, more);
  }
  static u16 StreamFlags() { return Get16(kStreamAt + 12); }
  static i32 Call1(u32 function, u64 a0) {
    Context ctx = NewGuestContext();
    SetArg(ctx, 0, a0);
    return CallGuest(ctx, function, Returns::kWord).Word();
  }
};

TEST_F(StreamBuffering, SetUpForWriting) {
  // A string stream only gets its room back.
  PutStream(0x208, kBufferAt, 0x7fffffff, kBufferAt + 5, {U32(8, 3)});
  MemorySnapshot string_stream({{kStreamAt, 88}});
  EXPECT_EQ(Call1(kMakeWritable, kStreamAt), 0);
  EXPECT_EQ(string_stream.Describe(), "0x005E0008: 03 00 00 00 -> FF FF FF 7F\n");
  // Neither writing nor opened for reading and writing: refused, only a zero owner filled in.
  PutStream(0x4, kBufferAt, 1024, kBufferAt, {U32(84, 0)});
  MemorySnapshot refused({{kStreamAt, 88}});
  EXPECT_EQ(Call1(kMakeWritable, kStreamAt), -1);
  EXPECT_EQ(refused.Describe(), "0x005E0056: 00 -> 70\n") << "the owner's word became 0x00700000";
  // A reading stream opened for both: its pushed-back heap block released, its input dropped.
  StandIns stand_ins;
  stand_ins.Add(game::kFree2A2AD8);
  PutStream(0x34, kBufferAt, 1024, kBufferAt + 100, {U32(4, 7), U32(48, 0x00610000)});
  EXPECT_EQ(Call1(kMakeWritable, kStreamAt), 0);
  ASSERT_EQ(stand_ins.Calls(game::kFree2A2AD8).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8)[0].Arg(0), kReent);
  EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8)[0].Arg(1), 0x00610000u);
  EXPECT_EQ(Get32(kStreamAt + 48), 0u);
  EXPECT_EQ(Get32(kStreamAt + 4), 0u);
  EXPECT_EQ(StreamFlags(), 0x18) << "reading and end of file cleared, writing set";
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt);
  EXPECT_EQ(Get32(kStreamAt + 8), 1024u);
  // The built-in push-back area is not released; a line-buffered stream's room is 0 and +24 is
  // minus the size.
  PutStream(0x15, kBufferAt, 1024, kBufferAt, {U32(48, kStreamAt + 64)});
  EXPECT_EQ(Call1(kMakeWritable, kStreamAt), 0);
  EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8).size(), 1u);
  EXPECT_EQ(Get32(kStreamAt + 8), 0u);
  EXPECT_EQ(static_cast<i32>(Get32(kStreamAt + 24)), -1024);
  // First use of an owner runs the library set-up.
  stand_ins.Add(kStdSetUp);
  Put32(kReent + 56, 0);
  PutStream(0x208, kBufferAt, 16, kBufferAt);
  EXPECT_EQ(Call1(kMakeWritable, kStreamAt), 0);
  EXPECT_EQ(stand_ins.Calls(kStdSetUp).size(), 1u);
}

TEST_F(StreamBuffering, GivingABuffer) {
  struct Case {
    u32 flags;
    u16 descriptor;
    u32 kind;        // what the status call reports (0: no status call expected)
    u32 seek;
    u32 block;       // what the allocation answers
    u32 flags_after;
    u32 block_size;  // +76
  };
  // clang-format off
  const Case cases[] = {
      {0x008, 0xffff, 0, 0x29e498, 0x00610000, 0x0888, 0},      // no descriptor: no status call
      {0x008, 0x0001, 0x2000, 0x29e498, 0x00610000, 0x0889, 0},  // character device and terminal: line buffered
      {0x008, 0x0003, 0x8000, 0x29e498, 0x00610000, 0x0488, 1024},
      {0x008, 0x0003, 0x8000, 0x00F70200, 0x00610000, 0x0888, 0},
      {0x008, 0xffff, 0, 0x29e498, 0, 0x080a, 0},               // no memory: unbuffered
  };
  // clang-format on
  for (const Case& k : cases) {
    StandIns stand_ins;
    stand_ins.Add(game::kMalloc, StandIns::Returns(k.block));
    stand_ins.Add(kStatus, [&k](Context& c) {
      Put32(Lo(c, lifted::kA2) + 4, k.kind);
      SetWord(c, lifted::kV0, 0);
    });
    stand_ins.Add(kTerminalTest, StandIns::Returns(1));
    PutStream(k.flags, 0, 0, 0, {U16(14, k.descriptor), U32(40, k.seek)});
    Put32(kReent + 60, 0);
    Call1(kGiveBuffer, kStreamAt);
    EXPECT_EQ(StreamFlags(), k.flags_after) << std::hex << k.kind;
    ASSERT_EQ(stand_ins.Calls(kStatus).size(), k.kind != 0 ? 1u : 0u);
    EXPECT_EQ(stand_ins.Calls(kTerminalTest).size(), k.kind == 0x2000 ? 1u : 0u);
    EXPECT_EQ(Get32(kStreamAt + 76), k.block_size);
    ASSERT_EQ(stand_ins.Calls(game::kMalloc).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(1), 1024u);
    const u32 base = k.block != 0 ? k.block : kStreamAt + 67;
    EXPECT_EQ(Get32(kStreamAt + 16), base);
    EXPECT_EQ(Get32(kStreamAt + 0), base);
    EXPECT_EQ(Get32(kStreamAt + 20), k.block != 0 ? 1024u : 1u);
    EXPECT_EQ(Get32(kReent + 60), k.block != 0 ? 0x29d480u : 0u) << "the clean-up routine";
    if (k.kind != 0) {
      EXPECT_EQ(stand_ins.Calls(kStatus)[0].Sp(), kTestSp - 176) << "the status record at the frame's bottom";
    }
  }
  // An unbuffered stream gets its one-byte area without any call.
  StandIns none;
  none.Add(game::kMalloc);
  PutStream(0x00a, 0, 0, 0);
  Call1(kGiveBuffer, kStreamAt);
  EXPECT_TRUE(none.Order().empty());
  EXPECT_EQ(Get32(kStreamAt + 16), kStreamAt + 67);
  EXPECT_EQ(Get32(kStreamAt + 20), 1u);
}

TEST_F(StreamBuffering, FlushingHandsThePendingBytesToTheWriteRoutine) {
  StandIns stand_ins;
  // Not writing, or no buffer: nothing.
  PutStream(0x004, kBufferAt, 1024, kBufferAt + 10);
  EXPECT_EQ(Call1(kFlushStream, kStreamAt), 0);
  PutStream(0x008, 0, 1024, 10);
  EXPECT_EQ(Call1(kFlushStream, kStreamAt), 0);
  EXPECT_TRUE(stand_ins.Order().empty());
  // Writes until everything went out, however little each call takes.
  stand_ins.Add(kWriteRoutine, StandIns::Script({StandIns::Returns(3), StandIns::Returns(7)}));
  PutStream(0x008, kBufferAt, 1024, kBufferAt + 10, {U32(8, 5)});
  EXPECT_EQ(Call1(kFlushStream, kStreamAt), 0);
  const auto& writes = stand_ins.Calls(kWriteRoutine);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].Arg(0), kStreamAt);
  EXPECT_EQ(writes[0].Arg(1), kBufferAt);
  EXPECT_EQ(writes[0].Arg(2), 10u);
  EXPECT_EQ(writes[1].Arg(1), kBufferAt + 3);
  EXPECT_EQ(writes[1].Arg(2), 7u);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt);
  EXPECT_EQ(Get32(kStreamAt + 8), 1024u);
  // A write of nothing sets the error flag; the buffer counts as empty all the same.
  stand_ins.Add(kWriteRoutine, StandIns::Returns(0));
  PutStream(0x009, kBufferAt, 1024, kBufferAt + 10);
  EXPECT_EQ(Call1(kFlushStream, kStreamAt), -1);
  EXPECT_EQ(StreamFlags(), 0x49);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt);
  EXPECT_EQ(Get32(kStreamAt + 8), 0u) << "line buffered: room 0";
  // A stream of 0 flushes every stream of the global state record through the walk.
  stand_ins.Add(kWalk, StandIns::Returns(Arg32(0xffffffff)));
  EXPECT_EQ(Call1(kFlushStream, 0), -1);
  EXPECT_EQ(stand_ins.Calls(kWalk).at(0).Arg(0), kReent);
  EXPECT_EQ(stand_ins.Calls(kWalk).at(0).Arg(1), kFlushStream);
}

TEST_F(StreamBuffering, RefillingReadsThroughTheReadRoutine) {
  StandIns stand_ins;
  stand_ins.Add(kReadRoutine, StandIns::Returns(10));
  stand_ins.Add(kWalk);
  // End of file seen: -1 without a call.
  PutStream(0x024, kBufferAt, 1024, kBufferAt, {U32(4, 5)});
  EXPECT_EQ(Call1(kRefill, kStreamAt), -1);
  EXPECT_EQ(Get32(kStreamAt + 4), 0u);
  EXPECT_TRUE(stand_ins.Order().empty());
  // A fully buffered reading stream: one read of the buffer's size at its base.
  PutStream(0x2004, kBufferAt, 1024, kBufferAt + 1024);
  EXPECT_EQ(Call1(kRefill, kStreamAt), 0);
  const RecordedCall& read = stand_ins.Calls(kReadRoutine).back();
  EXPECT_EQ(read.Arg(0), kStreamAt);
  EXPECT_EQ(read.Arg(1), kBufferAt);
  EXPECT_EQ(read.Arg(2), 1024u);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt);
  EXPECT_EQ(Get32(kStreamAt + 4), 10u);
  EXPECT_EQ(StreamFlags(), 0x0004) << "0x2000 cleared";
  EXPECT_TRUE(stand_ins.Calls(kWalk).empty()) << "no walk for a fully buffered stream";
  // A line-buffered one writes out every writing stream of its owner first.
  PutStream(0x0005, kBufferAt, 1024, kBufferAt);
  EXPECT_EQ(Call1(kRefill, kStreamAt), 0);
  ASSERT_EQ(stand_ins.Calls(kWalk).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(kWalk)[0].Arg(0), kReent);
  EXPECT_EQ(stand_ins.Calls(kWalk)[0].Arg(1), kWalkStep);
  // End of file and errors.
  stand_ins.Add(kReadRoutine, StandIns::Returns(0));
  PutStream(0x0004, kBufferAt, 1024, kBufferAt);
  EXPECT_EQ(Call1(kRefill, kStreamAt), -1);
  EXPECT_EQ(StreamFlags(), 0x0024);
  stand_ins.Add(kReadRoutine, StandIns::Returns(Arg32(static_cast<u32>(-5))));
  PutStream(0x0004, kBufferAt, 1024, kBufferAt);
  EXPECT_EQ(Call1(kRefill, kStreamAt), -1);
  EXPECT_EQ(StreamFlags(), 0x0044);
  EXPECT_EQ(Get32(kStreamAt + 4), 0u);
  // Pushed-back bytes used up: the saved position and count come back without a read.
  stand_ins.Add(game::kFree2A2AD8);
  const size_t reads = stand_ins.Calls(kReadRoutine).size();
  PutStream(0x0004, kBufferAt, 1024, kStreamAt + 67, {U32(48, 0x00610000), U32(56, kBufferAt + 40), U32(60, 9)});
  EXPECT_EQ(Call1(kRefill, kStreamAt), 0);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt + 40);
  EXPECT_EQ(Get32(kStreamAt + 4), 9u);
  EXPECT_EQ(Get32(kStreamAt + 48), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8).size(), 1u) << "a heap block is released";
  EXPECT_EQ(stand_ins.Calls(kReadRoutine).size(), reads);
  // A stream that may not read, and a writing one opened for both whose flush fails.
  PutStream(0x0008, kBufferAt, 1024, kBufferAt);
  EXPECT_EQ(Call1(kRefill, kStreamAt), -1);
  stand_ins.Add(kFlushStream, StandIns::Returns(Arg32(0xffffffff)));
  PutStream(0x0018, kBufferAt, 1024, kBufferAt);
  EXPECT_EQ(Call1(kRefill, kStreamAt), -1);
  EXPECT_EQ(StreamFlags(), 0x0018) << "stays writing";
  stand_ins.Add(kFlushStream, StandIns::Returns(0));
  stand_ins.Add(kReadRoutine, StandIns::Returns(4));
  PutStream(0x0018, kBufferAt, 1024, kBufferAt, {U32(8, 1024), U32(24, 7)});
  EXPECT_EQ(Call1(kRefill, kStreamAt), 0);
  EXPECT_EQ(StreamFlags(), 0x0014) << "switched to reading";
  EXPECT_EQ(Get32(kStreamAt + 8), 0u);
  EXPECT_EQ(Get32(kStreamAt + 24), 0u);
}

// ============================================================================================
// Block write and read
// ============================================================================================

class BlockTransfer : public StreamBuffering {
 protected:
  // A write request of the pieces given, each a text.
  static u32 PutRequest(const std::vector<std::string>& pieces) {
    FixtureHeap heap(0x01C80000);
    const u32 list = heap.Alloc(8 * static_cast<u32>(pieces.size()));
    u32 total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const u32 text = heap.String(pieces[i]);
      Put32(list + 8 * static_cast<u32>(i), text);
      Put32(list + 8 * static_cast<u32>(i) + 4, static_cast<u32>(pieces[i].size()));
      total += static_cast<u32>(pieces[i].size());
    }
    const u32 request = heap.Alloc(12);
    PutRecord(request, {U32(0, list), U32(4, static_cast<u32>(pieces.size())), U32(8, total)});
    return request;
  }
  static i32 Write(u32 request) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kStreamAt, request});
    return CallGuest(ctx, kGatheredWrite, Returns::kWord).Word();
  }
  // The lengths the write routine was called with.
  static std::vector<u32> WriteLengths(const StandIns& stand_ins) {
    std::vector<u32> out;
    for (const RecordedCall& call : stand_ins.Calls(kWriteRoutine)) out.push_back(static_cast<u32>(call.Arg(2)));
    return out;
  }
};

TEST_F(BlockTransfer, TheFourWaysOfTheBlockWrite) {
  StandIns stand_ins;
  stand_ins.Add(kWriteRoutine, [](Context& c) { SetWord(c, lifted::kV0, Lo(c, lifted::kA2)); });
  // Nothing to write: the stream is not looked at.
  const u32 empty = PutRequest({""});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1F000000, empty});
  EXPECT_EQ(CallGuest(ctx, kGatheredWrite, Returns::kWord).v0, 0u);
  // Unbuffered: the routine takes at most 1024 bytes a call.
  PutStream(0x00a, kStreamAt + 67, 1, kStreamAt + 67);
  EXPECT_EQ(Write(PutRequest({std::string(3000, 'u')})), 0);
  EXPECT_EQ(WriteLengths(stand_ins), (std::vector<u32>{1024, 1024, 952}));
  // Fully buffered, 1024 bytes: a small piece is copied; a long one into an empty buffer goes
  // to the routine directly and its rest is copied; one longer than the room of a non-empty
  // buffer fills it, flushes and goes on.
  stand_ins.Add(kWriteRoutine, [](Context& c) { SetWord(c, lifted::kV0, Lo(c, lifted::kA2)); });
  const size_t before = stand_ins.Calls(kWriteRoutine).size();
  PutStream(0x008, kBufferAt, 1024, kBufferAt, {U32(8, 1024)});
  EXPECT_EQ(Write(PutRequest({std::string(100, 'a')})), 0);
  EXPECT_EQ(stand_ins.Calls(kWriteRoutine).size(), before);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt + 100);
  EXPECT_EQ(Get32(kStreamAt + 8), 924u);
  EXPECT_EQ(GetBytes(kBufferAt, 100), std::vector<u8>(100, 'a'));
  PutStream(0x008, kBufferAt, 1024, kBufferAt, {U32(8, 1024)});
  EXPECT_EQ(Write(PutRequest({std::string(2000, 'b')})), 0);
  const std::vector<u32> lengths = WriteLengths(stand_ins);
  EXPECT_EQ(std::vector<u32>(lengths.begin() + static_cast<long>(before), lengths.end()), (std::vector<u32>{1024}));
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt + 976);
  PutStream(0x008, kBufferAt, 1024, kBufferAt + 1000, {U32(8, 24)});
  EXPECT_EQ(Write(PutRequest({std::string(100, 'c')})), 0);
  EXPECT_EQ(WriteLengths(stand_ins).back(), 1024u) << "the filled buffer flushed";
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt + 76) << "the rest copied after the flush";
  // Line buffered: a line goes out at its newline; text without one waits.
  const size_t lines = stand_ins.Calls(kWriteRoutine).size();
  PutStream(0x009, kBufferAt, 1024, kBufferAt);
  EXPECT_EQ(Write(PutRequest({"abc\n", "de"})), 0);
  ASSERT_EQ(stand_ins.Calls(kWriteRoutine).size(), lines + 1);
  EXPECT_EQ(WriteLengths(stand_ins).back(), 4u);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt + 2) << "de waits in the buffer";
  EXPECT_EQ(static_cast<i32>(Get32(kStreamAt + 8)), -2);
  // A string stream fills its room and counts the rest as written.
  PutStream(0x208, kBufferAt, 0x7fffffff, kBufferAt, {U32(8, 5)});
  Poison(kBufferAt, 16);
  EXPECT_EQ(Write(PutRequest({"0123456789"})), 0);
  EXPECT_EQ(GetBytes(kBufferAt, 6), (std::vector<u8>{'0', '1', '2', '3', '4', 0xCD}));
  EXPECT_EQ(Get32(kStreamAt + 8), 0u);
  // A stream that refuses to write is left alone; a failing routine sets the error flag.
  PutStream(0x004, kBufferAt, 1024, kBufferAt);
  MemorySnapshot refused({{kStreamAt, 88}});
  EXPECT_EQ(Write(PutRequest({"x"})), -1);
  EXPECT_EQ(refused.Describe(), "");
  stand_ins.Add(kWriteRoutine, StandIns::Returns(0));
  PutStream(0x00a, kStreamAt + 67, 1, kStreamAt + 67);
  EXPECT_EQ(Write(PutRequest({"x"})), -1);
  EXPECT_EQ(StreamFlags(), 0x4a);
}

TEST_F(BlockTransfer, TheBlockReadCountsWholeElements) {
  // Nothing to read: the stream is not touched.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00620000, 0, 5, 0x1F000000});
  EXPECT_EQ(CallGuest(ctx, kBlockRead, Returns::kWord).v0, 0u);
  // Five elements of four bytes from a stream that delivers 10 bytes and then end of file.
  StandIns stand_ins;
  stand_ins.Add(kReadRoutine,
                StandIns::Script({StandIns::Writes(kBufferAt, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'},
                                                   StandIns::Returns(10)),
                                  StandIns::Returns(0)}));
  PutStream(0x004, kBufferAt, 1024, kBufferAt, {U32(4, static_cast<u32>(-3))});
  Poison(0x00620000, 24);
  ctx = NewGuestContext();
  SetArgs(ctx, {0x00620000, 4, 5, kStreamAt});
  EXPECT_EQ(CallGuest(ctx, kBlockRead, Returns::kWord).v0, 2u);
  EXPECT_EQ(GetString(0x00620000, 10), "0123456789");
  EXPECT_EQ(Get8(0x00620000 + 10), 0xCD);
  EXPECT_EQ(StreamFlags() & 0x20, 0x20);
  // All elements at hand: copied from the buffer, the count and position moved.
  PutStream(0x004, kBufferAt, 1024, kBufferAt + 2, {U32(4, 8)});
  ctx = NewGuestContext();
  SetArgs(ctx, {0x00620000, 2, 3, kStreamAt});
  EXPECT_EQ(CallGuest(ctx, kBlockRead, Returns::kWord).v0, 3u);
  EXPECT_EQ(ctx.lo, 6u) << "the product is left in LO";
  EXPECT_EQ(Get32(kStreamAt + 4), 2u);
  EXPECT_EQ(Get32(kStreamAt + 0), kBufferAt + 8);
}

// ============================================================================================
// System-call wrappers and locale queries
// ============================================================================================

TEST_F(Library, TheWrappersCopyTheKernelErrorWordAfterAFailure) {
  struct Case {
    u32 wrapper, routine;
    u32 result, kernel_errno, error_number;
  };
  // clang-format off
  const Case cases[] = {
      {kDescWriteOp, kKernelWrite, 5, 0, 77},       {kDescWriteOp, kKernelWrite, 0xffffffffu, 9, 9},
      {kDescWriteOp, kKernelWrite, 0xffffffffu, 0, 77}, {kDescWriteOp, kKernelWrite, 3, 9, 77},
      {kDescCloseOp, kKernelClose, 0xffffffffu, 4, 4}, {kDescSeekOp, kKernelSeek, 0xffffffffu, 0, 77},
      {kDescReadOp, kKernelRead, 0xffffffffu, 6, 6},
  };
  // clang-format on
  for (const Case& k : cases) {
    StandIns stand_ins;
    stand_ins.Add(k.routine, [&k](Context& c) {
      EXPECT_EQ(Get32(game::kKernelErrno), 0u) << "cleared first";
      Put32(game::kKernelErrno, k.kernel_errno);
      SetWord(c, lifted::kV0, k.result);
    });
    Put32(kReent, 77);
    Put32(game::kKernelErrno, 55);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, 2, 0x00630000, 40});
    const GuestResult r = CallGuest(ctx, k.wrapper, Returns::kWordPair);
    EXPECT_EQ(r.v0, Arg32(k.result));
    EXPECT_EQ(r.v1, Arg32(k.result));
    EXPECT_EQ(Get32(kReent), k.error_number);
    const RecordedCall& call = stand_ins.Calls(k.routine).at(0);
    EXPECT_EQ(call.Arg(0), 2u) << "the arguments moved down by one register";
    if (k.routine != kKernelClose) {
      EXPECT_EQ(call.Arg(1), 0x00630000u);
      EXPECT_EQ(call.Arg(2), 40u);
    } else {
      EXPECT_EQ(call.Arg(1), 2u) << "close: a1 keeps its value";
    }
    EXPECT_EQ(call.Sp(), kTestSp - 48);
  }
  // The kernel library itself (its models): a write to descriptor 5 fails, the error number
  // stays and the kernel word is 0 afterwards.
  zo2zori::Override(kKernelWrite, KernelWriteModel, "kernel write model");
  Put32(kReent, 77);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 5, 0x00630000, 4});
  EXPECT_EQ(CallGuest(ctx, kDescWriteOp, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(kReent), 77u);
  EXPECT_EQ(Get32(game::kKernelErrno), 0u);
}

TEST_F(Library, LocaleSelectionAcceptsTheTwoNames) {
  PutString(0x43d228, "C");
  PutString(0x43d218, "C-LATIN");
  FixtureHeap heap;
  const u32 first = heap.String("C");
  const u32 second = heap.String("C-LATIN");
  const u32 other = heap.String("fr_FR");
  struct Case {
    u64 name;
    u32 result;
    bool stored;
  };
  const Case cases[] = {{0, 0x43d228, false}, {second, 0x43d228, true}, {first, 0x43d228, true}, {other, 0, false}};
  for (const Case& k : cases) {
    Put32(kReent + 48, 0x11);
    Put32(kReent + 52, 0x22);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, 0xfffffff7u, k.name});
    EXPECT_EQ(CallGuest(ctx, kSetLocale, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get32(kReent + 48), k.stored ? 0xfffffff7u : 0x11u);
    EXPECT_EQ(Get32(kReent + 52), k.stored ? static_cast<u32>(k.name) : 0x22u);
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {6, second});
  EXPECT_EQ(CallGuest(ctx, kSetLocaleCurrent, Returns::kWord).v0, 0x43d228u);
  EXPECT_EQ(Get32(kReent + 48), 6u) << "on the current state record";
  ctx = NewGuestContext();
  SetArg(ctx, 0, 0x12345678);
  EXPECT_EQ(CallGuest(ctx, kConventions, Returns::kWord).v0, 0x43d1e8u);
  ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kLocale, Returns::kWord).v0, 0x43d1e8u);
}

// ============================================================================================
// The formatted-input engine
// ============================================================================================

constexpr int kDestinations = 8;
constexpr u32 kDestinationSize = 64;

struct Scanned {
  i32 result = 0;
  std::vector<std::vector<u8>> destinations;
  std::string left;  // the input the stream still holds (pushed-back bytes first)
};

// Reads input with format through the formatted read from a text, F_0029E328, into eight
// poisoned 64-byte destinations (six in registers, two on the caller's stack).
Scanned GuestScan(const std::string& format, const std::string& input) {
  FixtureHeap heap;
  const u32 text = heap.String(input);
  const u32 f = heap.String(format);
  std::vector<u32> destinations;
  for (int i = 0; i < kDestinations; ++i) {
    destinations.push_back(heap.Alloc(kDestinationSize));
    Poison(destinations.back(), kDestinationSize);
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {text, f});
  for (int i = 0; i < 6; ++i) SetArg(ctx, 2 + i, destinations[static_cast<size_t>(i)]);
  SetStackArg(ctx, 0, destinations[6]);
  SetStackArg(ctx, 1, destinations[7]);
  Scanned out;
  out.result = CallGuest(ctx, game::kScanString, Returns::kWord).Word();
  for (const u32 d : destinations) out.destinations.push_back(GetBytes(d, kDestinationSize));
  return out;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
Scanned HostScan(const std::string& format, const std::string& input) {
  std::vector<std::vector<u8>> d(kDestinations, std::vector<u8>(kDestinationSize, 0xCD));
  Scanned out;
  out.result = std::sscanf(input.c_str(), format.c_str(), d[0].data(), d[1].data(), d[2].data(), d[3].data(),
                           d[4].data(), d[5].data(), d[6].data(), d[7].data());
  out.destinations = d;
  return out;
}
#pragma GCC diagnostic pop

// A read string stream over input at kStreamAt (as the formatted read from a text builds it)
// and the engine called on it directly.
Scanned EngineScan(const std::string& format, const std::string& input, Context* context = nullptr) {
  FixtureHeap heap;
  const u32 text = heap.String(input);
  const u32 f = heap.String(format);
  const u32 args = heap.Alloc(8 * kDestinations);
  std::vector<u32> destinations;
  for (int i = 0; i < kDestinations; ++i) {
    destinations.push_back(heap.Alloc(kDestinationSize));
    Poison(destinations.back(), kDestinationSize);
    Put64(args + 8 * static_cast<u32>(i), destinations.back());
  }
  PutBytes(kStreamAt, std::vector<u8>(88, 0));
  PutRecord(kStreamAt, {U16(12, 4), U32(0, text), U32(16, text), U32(4, static_cast<u32>(input.size())),
                        U32(20, static_cast<u32>(input.size())), U32(32, kNoInput), U32(84, kReent)});
  Context local = NewGuestContext();
  Context& ctx = context != nullptr ? *context : local;
  SetArgs(ctx, {kStreamAt, f, args});
  Scanned out;
  out.result = CallGuest(ctx, game::kScanStart, Returns::kWord).Word();
  for (const u32 d : destinations) out.destinations.push_back(GetBytes(d, kDestinationSize));
  const i32 count = static_cast<i32>(Get32(kStreamAt + 4));
  if (count > 0) {
    const std::vector<u8> bytes = GetBytes(Get32(kStreamAt), static_cast<u32>(count));
    out.left.assign(bytes.begin(), bytes.end());
  }
  if (Get32(kStreamAt + 48) != 0 && static_cast<i32>(Get32(kStreamAt + 60)) > 0) {
    const std::vector<u8> bytes = GetBytes(Get32(kStreamAt + 56), Get32(kStreamAt + 60));
    out.left.append(bytes.begin(), bytes.end());
  }
  return out;
}

// Formats and inputs for the comparison with the host library. Left out, since the engine's rules
// give another answer there (checked on their own below): a sign before a 0x prefix in automatic
// base, a white-space directive that meets the end of input, an exponent letter without digits,
// the infinity and NaN texts, widths above 349, a character field longer than its input.
std::vector<std::pair<std::string, std::string>> ScanCases() {
  // clang-format off
  std::vector<std::pair<std::string, std::string>> cases = {
      {"%d", "42"}, {"%d", "  -17 rest"}, {"%d%d", "1 2"}, {"%d,%d", "3,4"}, {"%d,%d", "3;4"}, {"%i", "010"},
      {"%i", "0x1f"}, {"%x", "ff"}, {"%X", "0x7F"}, {"%o", "777"}, {"%o", "8"}, {"%u", "-1"},
      {"%hd", "70000"}, {"%hu", "65535"}, {"%ld", "-9000000000"}, {"%lld", "123456789012"},
      {"%lu", "18446744073709551615"},
      {"%3d", "12345"}, {"%1d%1d", "12"}, {"%*d %d", "1 2"}, {"%d%n", "  42"}, {"%d %n%d", "5   6"}, {"%s", "word"},
      {"%s %s", "two words"}, {"%5s", "abcdefgh"}, {"%s", "  lead"}, {"%c", "x"}, {"%c%c", "ab"}, {" %c", "  y"},
      {"%[abc]", "cabd"}, {"%[^,],%s", "left,right"}, {"%[]a]", "]a]b"}, {"%[^]]", "xy]z"}, {"%[a-z]", "hello World"},
      {"%[0-9-]", "12-34x"}, {"%2[a-z]", "abc"}, {"%*[ab]%s", "abab cd"}, {"%%%d", "%9"}, {"a%db", "a5b"},
      {"a%db", "b5"},
      {"%d%%", "5%"}, {"%f", "1.5"}, {"%f", "-0.25"}, {"%lf", "3.14159265358979"}, {"%e", "1e10"}, {"%g", "2.5E-3"},
      {"%lf", ".5"}, {"%lf", "5."}, {"%lf", "+7"}, {"%f %f", "1 2"}, {"%lf", "1.2.3"}, {"%lf", "1e5e6"},
      {"%lf", "123456789e-20"},
      {"%3lf", "1.2345"}, {"%f", "."}, {"%f", "x"}, {"%d %s %lf %c", "7 ab 2.5 z"}, {"%d", ""}, {"%s", "   "},
      {"%d %d %d %d %d %d %d %d", "1 2 3 4 5 6 7 8"}, {"%[a-c-e]", "abcdef"}, {"%dx%d", "3x4"}, {"%d", "+"},
      {"%d", "12abc"},
      {"%x", "0x"}, {"%5c", "abcdefg"}, {"%n", "abc"}, {"x%n", "xyz"}, {"%hn%d", "4"}, {"%ln%d", "4"},
  };
  // clang-format on
  std::mt19937 rng(201);
  const char* ints[] = {"0", "7", "-3", "+12", "99999", "-2147483648", "2147483647", "0012", "5a", "1 2"};
  const char* reals[] = {"0", "1.25", "-0.5", "3e2", "1E-3", ".75", "12.", "-7.5e+1", "6.02e23", "1e-310"};
  const char* words[] = {"a", "abc", "hello", "x-y", "_q_"};
  for (int k = 0; k < 300; ++k) {
    std::string format;
    std::string input;
    const int fields = 1 + static_cast<int>(rng() % 4);
    for (int f = 0; f < fields; ++f) {
      if (f != 0) {
        const char* separators[] = {" ", ",", " , ", ":"};
        const std::string sep = separators[rng() % 4];
        format += sep;
        input += rng() % 5 == 0 ? std::string(" ") : sep;
      }
      switch (rng() % 7) {
        case 0: format += "%d"; input += ints[rng() % std::size(ints)]; break;
        case 1: format += rng() % 2 != 0 ? "%ld" : "%hd"; input += ints[rng() % std::size(ints)]; break;
        case 2: format += rng() % 2 != 0 ? "%x" : "%o"; input += std::to_string(rng() % 5000); break;
        case 3: format += rng() % 2 != 0 ? "%lf" : "%f"; input += reals[rng() % std::size(reals)]; break;
        case 4: format += "%s"; input += words[rng() % std::size(words)]; break;
        case 5: format += "%[a-h]"; input += words[rng() % std::size(words)]; break;
        default: format += "%*d"; input += ints[rng() % std::size(ints)]; break;
      }
    }
    if (rng() % 3 == 0) format += "%n";
    cases.emplace_back(format, input);
  }
  return cases;
}

TEST_F(Library, ScanningAgreesWithTheHostLibrary) {
  int mismatches = 0;
  const auto cases = ScanCases();
  RecordProperty("cases", static_cast<int>(cases.size()));
  for (const auto& [format, input] : cases) {
    const Scanned got = GuestScan(format, input);
    const Scanned expected = HostScan(format, input);
    bool same = got.result == expected.result;
    for (int i = 0; i < kDestinations && same; ++i) same = got.destinations[i] == expected.destinations[i];
    if (!same && ++mismatches <= 20) {
      std::string detail;
      for (int i = 0; i < kDestinations; ++i) {
        if (got.destinations[i] != expected.destinations[i])
          detail += " destination " + std::to_string(i) + " differs;";
      }
      ADD_FAILURE() << "\"" << format << "\" on \"" << input << "\": " << got.result << " vs " << expected.result
                    << detail;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << cases.size();
}

// Cases worked out by hand, on a stream whose leftover input is looked at afterwards.
TEST_F(Library, HandWorkedScans) {
  struct Case {
    std::string format, input;
    i32 result;
    std::string left;
    std::vector<u8> first;  // the leading bytes of the first destination
  };
  const auto i32le = [](i32 v) {
    std::vector<u8> out(4);
    std::memcpy(out.data(), &v, 4);
    return out;
  };
  const std::vector<u8> untouched(4, 0xCD);
  // clang-format off
  const Case cases[] = {
      {"", "abc", 0, "abc", untouched},
      {"%d", "", -1, "", untouched},
      {" %d", "", 0, "", untouched},
      {"a%d", "b5", 0, "b5", untouched},
      {"%d%", "5", -1, "", i32le(5)},
      {"%d%5", "5", -1, "", i32le(5)},
      {"%d%*", "5", -1, "", i32le(5)},
      {"%%", "%", 0, "", untouched},
      {"%%", "x", 0, "x", untouched},
      {"%d%n", "  42", 1, "", i32le(42)},
      {"%*d%n", "12", 0, "", i32le(2)},
      {"%3c", "ab", 1, "", {'a', 'b', 0xCD}},
      {"%c", "", -1, "", untouched},
      {"%c", " x", 1, "x", {' ', 0xCD}},
      {"%s", "  abc def", 1, " def", {'a', 'b', 'c', 0}},
      {"%2s", "abcd", 1, "cd", {'a', 'b', 0}},
      {"%[abc]", "cab!", 1, "!", {'c', 'a', 'b', 0}},
      {"%[abc]", "!ab", 0, "!ab", untouched},
      {"\x80%d", "\x80" "5", 0, "\x80" "5", untouched},
      {"%y", "42", 1, "", i32le(42)},
      {"%4294967297d", "123", 1, "23", i32le(1)},
      {"%d", "- ", 0, "- ", untouched},
      {"%d", "-", 0, "-", untouched},
      {"%x%n", "0x ", 1, "x ", i32le(0)},
      {"%i", "-0x", 1, "x", i32le(0)},
      {"%3d", "00000", 1, "00", i32le(0)},
      {"%d", std::string(400, '0'), 1, std::string(51, '0'), i32le(0)},
      {"%lf%n", "1.5e+ ", 1, "e+ ", {0, 0, 0, 0, 0, 0, 0xf8, 0x3f}},
      {"%lf", "1.2.3", 1, ".3", {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xf3, 0x3f}},
      {"%lf", "1e5e6", 1, "e6", {0, 0, 0, 0, 0, 0x6a, 0xf8, 0x40}},
      {"%f", "+. ", 0, "+. ", untouched},
      {"%f", "e5", 0, "e5", untouched},
      {"%f", "inf", 0, "inf", untouched},
  };
  // clang-format on
  for (const Case& k : cases) {
    const Scanned got = EngineScan(k.format, k.input);
    EXPECT_EQ(got.result, k.result) << "\"" << k.format << "\" on \"" << k.input << "\"";
    EXPECT_EQ(got.left, k.left) << "\"" << k.format << "\" on \"" << k.input << "\"";
    EXPECT_EQ(std::vector<u8>(got.destinations[0].begin(),
                              got.destinations[0].begin() + static_cast<long>(k.first.size())),
              k.first)
        << "\"" << k.format << "\" on \"" << k.input << "\"";
  }
  // The 1.5e+ case counts 3 characters consumed.
  EXPECT_EQ(EngineScan("%lf%n", "1.5e+ ").destinations[1][0], 3);
}

TEST_F(Library, TheScanStoresTheWidthItsSizeLettersSay) {
  struct Case {
    std::string format;
    u32 bytes;
  };
  const Case cases[] = {{"%hd", 2}, {"%ld", 8}, {"%Ld", 4}, {"%d", 4}, {"%hp", 4}, {"%lp", 4}, {"%hld", 2}, {"%lf", 8},
                        {"%Lf", 8}, {"%f", 4}, {"%hf", 4}, {"%Y", 8}, {"%hn", 2}, {"%ln", 8}, {"%n", 4}};
  for (const Case& k : cases) {
    const std::string input = k.format.back() == 'n' ? "" : "1";
    const Scanned got = EngineScan(k.format, input);
    const std::vector<u8>& d = got.destinations[0];
    u32 written = 0;
    for (u32 i = 0; i < kDestinationSize && d[i] != 0xCD; ++i) ++written;
    if (k.format.back() == 'f') {
      // The stored value's bytes can hold 0xCD nowhere near the end; count by the expected value.
      EXPECT_NE(d[k.bytes - 1], 0xCD) << k.format;
      EXPECT_EQ(d[k.bytes], 0xCD) << k.format;
    } else {
      EXPECT_EQ(written, k.bytes) << k.format;
    }
  }
}

TEST_F(Library, TheScanEnginesCallsCarryWhatTheCalleesRead) {
  StandIns stand_ins;
  stand_ins.Add(kTextToSigned, TextToIntegerModel<true>);
  stand_ins.Capture(kTextToSigned, {StandIns::AtRegister(lifted::kA0, 8)});
  stand_ins.Add(kRefill, StandIns::Returns(Arg32(0xffffffff)));
  stand_ins.Add(game::kUngetc, PushBackModel);
  Context ctx = NewGuestContext();
  const Scanned got = EngineScan("%d", "42", &ctx);
  EXPECT_EQ(got.result, 1);
  const u32 frame = kTestSp - 800;
  const RecordedCall& convert = stand_ins.Calls(kTextToSigned).at(0);
  EXPECT_EQ(convert.Arg(0), frame + 256);
  EXPECT_EQ(convert.Arg(1), 0u);
  EXPECT_EQ(convert.Arg(2), 10u) << "the base word";
  EXPECT_EQ(convert.Ra(), 0x2a0ef0u);
  EXPECT_EQ(std::string(convert.windows[0].begin(), convert.windows[0].begin() + 3), std::string("42\0", 3));
  const RecordedCall& refill = stand_ins.Calls(kRefill).at(0);
  EXPECT_EQ(refill.Arg(0), kStreamAt);
  EXPECT_EQ(refill.Ra(), 0x2a0e68u) << "the refill after the last character of the field";
  EngineScan("%d", "- ");
  const RecordedCall& push = stand_ins.Calls(game::kUngetc).at(0);
  EXPECT_EQ(push.Arg(0), static_cast<u64>('-'));
  EXPECT_EQ(push.Arg(1), kStreamAt);
  EXPECT_EQ(push.Ra(), 0x2a0ea0u);
  stand_ins.Add(kRefill, StandIns::Returns(Arg32(0xffffffff)));
  EngineScan("%lf", "-.");
  EXPECT_EQ(stand_ins.Calls(game::kUngetc).back().Ra(), 0x2a1084u) << "every character of an empty number";
  EXPECT_EQ(stand_ins.Calls(game::kUngetc).back().Arg(0), static_cast<u64>('-')) << "the last first";
}

TEST_F(Library, ScanTableWordsAndTheBudget) {
  // A letter-table word outside the engine is a tail call; any inside it is an entry.
  Put32(0x43cc40 + 4 * 'k', 0x00F80000);
  StandIns stand_ins;
  stand_ins.Add(0x00F80000, StandIns::Returns(9));
  Context ctx = NewGuestContext();
  FixtureHeap heap;
  SetArgs(ctx, {kStreamAt, heap.String("%k"), 0});
  std::vector<std::string> slips;
  EXPECT_EQ(CallGuestChecked(ctx, game::kScanStart, Returns::kWord, &slips).v0, 9u);
  EXPECT_EQ(stand_ins.Calls(0x00F80000).at(0).Sp(), kTestSp - 800);
  // Inside the asterisk's block (0x2a0800-0x2a0807): suppression, charged from 0x2a0804; the
  // letter jump's empty delay slot: then the block after it, the percent sign's.
  Put32(0x43cc40 + 4 * 'k', 0x2a0804);
  {
    Context counted = NewGuestContext();
    LoopHeads heads(counted);
    const Scanned got = EngineScan("%kd%n", "12 ", &counted);
    EXPECT_EQ(got.result, 0) << "the field is read, not stored";
    EXPECT_EQ(got.destinations[0][0], 2u) << "the count conversion takes the first slot: 2 consumed";
    EXPECT_EQ(heads.Count(0x2a0804), 1u);
    EXPECT_EQ(heads.Count(0x2a0800), 0u);
  }
  Put32(0x43cc40 + 4 * 'k', 0x2a0798);
  {
    Context counted = NewGuestContext();
    LoopHeads heads(counted);
    const Scanned got = EngineScan("%k%n", "%x", &counted);
    EXPECT_EQ(got.result, 0);
    EXPECT_EQ(got.destinations[0][0], 1u) << "the percent sign matched";
    EXPECT_EQ(got.left, "x");
    EXPECT_EQ(heads.Count(0x2a0798), 1u);
    EXPECT_EQ(heads.Count(0x2a079c), 1u);
  }
  // Every instruction: no table word stops the run (which may then keep no convention).
  int stopped = 0;
  for (u32 index = 0; index < 706; ++index) {
    Put32(0x43cc40 + 4 * 'k', game::kScanStart + 4 * index);
    FixtureHeap each_heap;
    const u32 text = each_heap.String("a12 x");
    PutBytes(kStreamAt, std::vector<u8>(88, 0));
    PutRecord(kStreamAt, {U16(12, 4), U32(0, text), U32(16, text), U32(4, 5), U32(20, 5), U32(32, kNoInput),
                          U32(84, kReent)});
    const u32 args = each_heap.Alloc(64);
    for (u32 i = 0; i < 8; ++i) Put64(args + 8 * i, each_heap.Alloc(64));
    Context each = NewGuestContext();
    SetArgs(each, {kStreamAt, each_heap.String("a%kb"), args});
    LoopHeads heads(each);
    heads.Refill(500).Limit(8);  // an entry that loops for ever ends at the limit
    std::vector<std::string> slips;
    const std::string outcome = Outcome([&] { CallGuestChecked(each, game::kScanStart, Returns::kWord, &slips); });
    if (outcome.find("has no entry for") != std::string::npos && ++stopped <= 5) {
      ADD_FAILURE() << Hex32(game::kScanStart + 4 * index) << ": " << outcome;
    }
  }
  EXPECT_EQ(stopped, 0);
  Put32(0x43cc40 + 4 * 'k', 0x00F80000);
  // The return's delay slot: sp raised by the frame and 0x2a1180 follows as a tail call.
  Put32(0x43cc40 + 4 * 'k', 0x2a117c);
  stand_ins.Add(game::kScanClassTable, StandIns::Returns(3));
  ctx = NewGuestContext();
  SetArgs(ctx, {kStreamAt, heap.String("%k"), 0});
  EXPECT_EQ(CallGuestChecked(ctx, game::kScanStart, Returns::kWord, &slips).v0, 3u);
  EXPECT_EQ(stand_ins.Calls(game::kScanClassTable).at(0).Sp(), kTestSp);
  // An empty format: the entry's run, the directive head's run, the normal exit and the restore
  // with the return, each instruction charged at its address.
  ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EngineScan("", "x", &ctx);
  std::vector<u32> expected;
  auto run = [&expected](u32 from, u32 units) {
    for (u32 k = 0; k < units; ++k) expected.push_back(from + 4 * k);
  };
  run(0x2a0678, 21);
  run(0x2a06cc, 50);
  run(0x2a114c, 1);
  run(0x2a1150, 11);
  EXPECT_EQ(heads.Heads(), expected);
}

// The budget sweep: stopped at any one unit of a run and resumed, the scan engine (and under its
// floating-point field the text-to-double worker) stores what it stores in one run; so does the
// double-to-decimal conversion.
TEST_F(Library, StoppedAtAnyUnitAndResumedTheEnginesWorkAsInOneRun) {
  // Every run on the same state: the state record, an empty heap and the break where it began.
  const auto fresh = [] {
    PutReent();
    PutEmptyAllocator();
    BreakWord() = kHeapStart;
  };
  const auto scanned = [](const Scanned& got) {
    std::string out = std::to_string(got.result) + " [" + got.left + "]";
    for (const std::vector<u8>& d : got.destinations) {
      char hex[4];
      for (size_t i = 0; i < 12; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", d[i]);
        out += hex;
      }
      out += " |";
    }
    return out;
  };
  for (const auto& [format, input] : std::vector<std::pair<std::string, std::string>>{
           {" %d,%3s%c%[a-c]%n %*x", " -42,abcdefcab! 1f"},
           {"%lf %f %hi", "-12.50e1 3e-2 0x1f"},
           {"%d%%%s", "7%"},
       }) {
    SCOPED_TRACE(format);
    size_t in_engine = 0;
    for (const u32 at : BudgetSweep([&](Context& ctx) {
           fresh();
           return scanned(EngineScan(format, input, &ctx));
         })) {
      in_engine += at >= game::kScanStart && at < game::kScanStart + 4 * 706;
    }
    EXPECT_GT(in_engine, 100u);
  }
  for (const auto& [value, mode, count] :
       std::vector<std::tuple<double, i32, i32>>{{0.1, 0, 0}, {123.456, 2, 4}, {999.96, 3, 1}, {1e300, 2, 17}}) {
    SCOPED_TRACE(value);
    const auto run = [&](Context& ctx) {
      fresh();
      SetArgs(ctx, {kReent, std::bit_cast<u64>(value), Arg32(static_cast<u32>(mode)), Arg32(static_cast<u32>(count)),
                    kPointWord, kSignWord, kEndWord});
      const u32 text = static_cast<u32>(CallGuest(ctx, game::kDtoaStart, Returns::kWord).v0);
      return GetString(text) + " " + std::to_string(static_cast<i32>(Get32(kPointWord))) + " " +
             std::to_string(Get32(kSignWord)) + " " + std::to_string(Get32(kEndWord) - text);
    };
    size_t in_conversion = 0;
    for (const u32 at : BudgetSweep(run)) in_conversion += at >= game::kDtoaStart && at < game::kDtoaStart + 4 * 1139;
    EXPECT_GT(in_conversion, 300u);
  }
}

}  // namespace
