// The integer and multimedia primitives of translated code: multiply and divide into HI/LO, the
// 128-bit lane operations, shifts, interleaves, PPACB and QFSRV. The vector paths are checked
// against plain lane-by-lane loops over random 128-bit values.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lifted/primitives.h"
#include "tests/fixtures/fixture.h"

namespace {

// Results are compared as these strings rather than as numbers, so a failed check prints both
// sides in hexadecimal.
std::string Hex(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(v));
  return text;
}

// ---- multiply and divide ----

struct MulDiv {
  u64 hi, lo;
};

// Takes the old HI and LO by value and lets lifted::Multiply update these copies, so the caller's
// values stay as they were and can be used again for the next variant.
MulDiv Multiply(u64 hi, u64 lo, u64 a, u64 b, bool sign, bool accumulate) {
  lifted::Multiply(hi, lo, a, b, sign, accumulate);
  return {hi, lo};
}

MulDiv Divide(u64 a, u64 b, bool sign) {
  // Starts from values that are no expected result, so a path that leaves HI or LO unwritten, for
  // example on a zero divisor, fails the test.
  u64 hi = 0xDEAD, lo = 0xBEEF;
  lifted::Divide(hi, lo, a, b, sign);
  return {hi, lo};
}

TEST(Multiply, EdgeCases) {
  struct Case {
    // hi and lo are the register contents before the operation. They matter only for the
    // accumulating cases.
    u64 hi, lo, a, b;
    bool sign, accumulate;
    // Each half of the 64-bit result is a 32-bit word, sign-extended on its own. Signed 0xFFFFFFFF
    // * 2 is -2, so both halves come out negative. The unsigned product 0x1FFFFFFFE gives HI 1,
    // but LO is still extended from 0xFFFFFFFE.
    u64 want_hi, want_lo;
  } const cases[] = {
      {0, 0, 0xFFFFFFFF, 2, true, false, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFE},
      {0, 0, 0xFFFFFFFF, 2, false, false, 1, 0xFFFFFFFFFFFFFFFE},
      // Only the low 32 bits of the operands count.
      {0, 0, 0x1234567800000003, 0xFFFFFFFF00000005, true, false, 0, 15},
      {0, 0, 0x80000000, 0x80000000, true, false, 0x40000000, 0},
      {0, 0, 0x80000000, 0x80000000, false, false, 0x40000000, 0},
      {0, 0, 0xFFFFFFFF, 0xFFFFFFFF, false, false, 0xFFFFFFFFFFFFFFFE, 1},
      {0, 0, 0x7FFFFFFF, 0x7FFFFFFF, true, false, 0x3FFFFFFF, 1},
      // Accumulate: hi:lo from their low words; lo's upper half is ignored.
      {0, 0xFFFFFFFF, 0, 0, true, true, 0, 0xFFFFFFFFFFFFFFFF},
      {0, 0xABCDEF01FFFFFFFF, 1, 1, true, true, 1, 0},
      {0xFFFFFFFF00000001, 0, 1, 2, false, true, 1, 2},
      {0x7FFFFFFF, 0xFFFFFFFF, 1, 1, true, true, 0xFFFFFFFF80000000, 0},  // wraps into the sign
      {0xFFFFFFFF, 0xFFFFFFFF, 1, 1, false, true, 0, 0},                  // modulo 2^64
      {0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, 1, true, true, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFD},
  };
  for (const Case& c : cases) {
    const MulDiv r = Multiply(c.hi, c.lo, c.a, c.b, c.sign, c.accumulate);
    EXPECT_EQ(Hex(r.hi), Hex(c.want_hi)) << Hex(c.a) << " * " << Hex(c.b) << (c.sign ? " signed" : " unsigned")
                                         << (c.accumulate ? " + " + Hex(c.hi) + ":" + Hex(c.lo) : "");
    EXPECT_EQ(Hex(r.lo), Hex(c.want_lo)) << Hex(c.a) << " * " << Hex(c.b) << (c.sign ? " signed" : " unsigned");
  }
}

// Division by zero must not trap. It leaves the dividend, sign-extended, in HI, and in LO all
// ones, or 1 when a signed dividend is negative. Dividing 0x80000000 by -1 wraps back to
// 0x80000000 with remainder 0.
TEST(Divide, EdgeCases) {
  struct Case {
    u64 a, b;
    bool sign;
    // The quotient comes first here, while MulDiv holds hi before lo.
    u64 want_lo, want_hi;
  } const cases[] = {
      // clang-format off
      {7, 0, true, 0xFFFFFFFFFFFFFFFF, 7},
      {static_cast<u64>(-7), 0, true, 1, 0xFFFFFFFFFFFFFFF9},
      {0, 0, true, 0xFFFFFFFFFFFFFFFF, 0},
      {0x80000000, 0, true, 1, 0xFFFFFFFF80000000},
      {static_cast<u64>(-7), 2, true, static_cast<u64>(-3), static_cast<u64>(-1)},
      {7, static_cast<u64>(-2), true, static_cast<u64>(-3), 1},
      {static_cast<u64>(-7), static_cast<u64>(-2), true, 3, static_cast<u64>(-1)},
      {0x80000000, 0xFFFFFFFF, true, 0xFFFFFFFF80000000, 0},  // no host fault
      {0x80000000, 1, true, 0xFFFFFFFF80000000, 0},
      {0x7FFFFFFF, 0x7FFFFFFF, true, 1, 0},
      {7, 0, false, 0xFFFFFFFFFFFFFFFF, 7},
      {0x80000007, 0, false, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF80000007},
      {0xFFFFFFFF, 2, false, 0x7FFFFFFF, 1},
      {0xFFFFFFFF, 0x80000000, false, 1, 0x7FFFFFFF},
      {0xFFFFFFFE, 0xFFFFFFFF, false, 0, 0xFFFFFFFFFFFFFFFE},  // the remainder sign-extends
      {0x0000000500000009, 0xFFFFFFFF00000002, false, 4, 1},  // low 32 bits only
      // clang-format on
  };
  for (const Case& c : cases) {
    const MulDiv r = Divide(c.a, c.b, c.sign);
    EXPECT_EQ(Hex(r.lo), Hex(c.want_lo)) << Hex(c.a) << " / " << Hex(c.b) << (c.sign ? " signed" : " unsigned");
    EXPECT_EQ(Hex(r.hi), Hex(c.want_hi)) << Hex(c.a) << " % " << Hex(c.b) << (c.sign ? " signed" : " unsigned");
  }
}

// Cuts a value to its low 32 bits and sign-extends them, the form in which HI and LO hold results.
// 0x80000000 becomes 0xFFFFFFFF80000000, and 0x100000005 becomes 5.
u64 Sx(u64 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(static_cast<u32>(v)))); }

TEST(MultiplyDivide, MatchWideArithmeticOnRandomOperands) {
  // The fixed seed gives the same operands in each run, so a failure can be repeated.
  std::mt19937_64 rng(3);
  for (int i = 0; i < 200000; ++i) {
    // One operand b in eight is limited to 0 to 15. This brings in zero divisors and large
    // quotients, which full-range random values would hardly give.
    const u64 a = rng(), b = (i & 7) == 0 ? rng() & 0xF : rng(), hi = rng(), lo = rng();
    const i32 sa = static_cast<i32>(a), sb = static_cast<i32>(b);
    const u32 ua = static_cast<u32>(a), ub = static_cast<u32>(b);
    // Multiply with a 128-bit product.
    const __int128 acc = static_cast<__int128>((static_cast<u64>(static_cast<u32>(hi)) << 32) | static_cast<u32>(lo));
    const __int128 sp = static_cast<__int128>(sa) * sb + acc;
    // ua * ub alone would be computed in 32 bits and lose the upper half, so one factor is widened
    // first.
    const __int128 up = static_cast<__int128>(static_cast<unsigned __int128>(ua) * ub) + acc;
    for (bool sign : {true, false}) {
      for (bool accumulate : {true, false}) {
        // Both sums already contain the accumulator, so it is taken out again for the plain
        // multiply. The cast keeps the low 64 bits, which is the wrap modulo 2^64 that the
        // accumulating forms need.
        const u64 want = static_cast<u64>((sign ? sp : up) - (accumulate ? 0 : acc));
        const MulDiv r = Multiply(hi, lo, a, b, sign, accumulate);
        ASSERT_EQ(Hex(r.lo), Hex(Sx(want)));
        ASSERT_EQ(Hex(r.hi), Hex(Sx(want >> 32)));
      }
    }
    // The host's own division by zero is undefined, so there is no reference value here. The edge
    // cases cover a zero divisor.
    if (ub == 0) continue;
    const MulDiv u = Divide(a, b, false);
    ASSERT_EQ(Hex(u.lo), Hex(Sx(ua / ub)));
    ASSERT_EQ(Hex(u.hi), Hex(Sx(ua % ub)));
    // Dividing in 64 bits matters for -2^31 / -1: the quotient 2^31 does not fit an i32, and the
    // host division would overflow.
    const i64 q = static_cast<i64>(sa) / sb;  // truncated toward zero
    const MulDiv s = Divide(a, b, true);
    ASSERT_EQ(Hex(s.lo), Hex(Sx(static_cast<u64>(q))));
    // Derives the remainder from the truncated quotient, so it takes the sign of the dividend: -7
    // / 2 gives -3, and -7 - (-3 * 2) is -1.
    ASSERT_EQ(Hex(s.hi), Hex(Sx(static_cast<u64>(static_cast<i64>(sa) - q * sb))));
  }
}

// Against a MIPS64 processor (qemu-mips64el running tests/oracle/mips64_muldiv.c), whose MULT,
// MADD and DIV families leave HI and LO sign-extended from 32 bits as the R5900 does.
TEST(MultiplyDivide, MatchAMips64Processor) {
  const std::string path = zo2zori::testing::RequireFixture("oracle/mips64_muldiv.txt");
  // Without a path there is nothing to compare, so the test ends before the line counts at its end
  // are checked.
  if (path.empty()) return;
  std::istringstream in(zo2zori::testing::ReadFixture(path));
  std::string line;
  int lines = 0, divisions = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<u64> v;
    std::string word;
    while (fields >> word) v.push_back(std::stoull(word, nullptr, 16));
    // Four inputs and eight multiply results make 12 fields, and lines with divide results add
    // four more. The check also protects the fixed indices used below.
    ASSERT_TRUE(v.size() == 12 || v.size() == 16) << line;
    ++lines;
    const u64 a = v[0], b = v[1], h0 = v[2], l0 = v[3];
    const MulDiv got[] = {Multiply(0, 0, a, b, true, false), Multiply(0, 0, a, b, false, false),
                          Multiply(h0, l0, a, b, true, true), Multiply(h0, l0, a, b, false, true)};
    const char* names[] = {"MULT", "MULTU", "MADD", "MADDU"};
    for (int i = 0; i < 4; ++i) {
      // The results are pairs of HI and LO from field 4 on, in the order of names. MADD, at i = 2,
      // is in fields 8 and 9.
      ASSERT_EQ(Hex(got[i].hi), Hex(v[4 + 2 * i])) << names[i] << " HI: " << line;
      ASSERT_EQ(Hex(got[i].lo), Hex(v[5 + 2 * i])) << names[i] << " LO: " << line;
    }
    if (v.size() == 16) {
      ++divisions;
      const MulDiv div = Divide(a, b, true), divu = Divide(a, b, false);
      ASSERT_EQ(Hex(div.hi), Hex(v[12])) << "DIV HI: " << line;
      ASSERT_EQ(Hex(div.lo), Hex(v[13])) << "DIV LO: " << line;
      ASSERT_EQ(Hex(divu.hi), Hex(v[14])) << "DIVU HI: " << line;
      ASSERT_EQ(Hex(divu.lo), Hex(v[15])) << "DIVU LO: " << line;
    }
  }
  // A file that was cut short or did not parse into lines would otherwise pass with few or no
  // comparisons.
  EXPECT_GE(lines, 30000);
  EXPECT_GT(divisions, 25000);
}

// ---- 128-bit values as 16 bytes, for the scalar references ----

struct Q128 {
  // low holds bits 0 to 63, so lane 0 of any width is at its lower end.
  u64 low, high;
  bool operator==(const Q128&) const = default;
};

// Prints the high half first, so the text reads as one 128-bit number.
std::string Hex(const Q128& q) { return Hex(q.high) + ":" + Hex(q.low); }

// Lays the value out as 16 bytes, lowest first, and copies out lane i. For u16 and i = 5 these are
// bytes 10 and 11. The copies avoid aliasing problems, and i must stay below 16 / sizeof(T).
template <typename T>
T LaneOf(const Q128& q, int i) {
  u8 bytes[16];
  std::memcpy(bytes, &q.low, 8);
  std::memcpy(bytes + 8, &q.high, 8);
  T v;
  std::memcpy(&v, bytes + i * sizeof(T), sizeof(T));
  return v;
}

// Replaces one lane and writes the other bytes back unchanged, so lanes of different widths can be
// set in turn on the same value.
template <typename T>
void SetLane(Q128& q, int i, T v) {
  u8 bytes[16];
  std::memcpy(bytes, &q.low, 8);
  std::memcpy(bytes + 8, &q.high, 8);
  std::memcpy(bytes + i * sizeof(T), &v, sizeof(T));
  std::memcpy(&q.low, bytes, 8);
  std::memcpy(&q.high, bytes + 8, 8);
}

// Applies f to each pair of lanes and stores its result as a T. References for wrapping or
// saturating operations only have to describe a single lane.
template <typename T, typename F>
Q128 EachLane(const Q128& x, const Q128& y, F f) {
  Q128 r{0, 0};
  for (int i = 0; i < static_cast<int>(16 / sizeof(T)); ++i) SetLane<T>(r, i, f(LaneOf<T>(x, i), LaneOf<T>(y, i)));
  return r;
}

// The complement of a narrow type is computed as an int, so it is cast back to T. The result is a
// lane of all ones for true and zero for false.
template <typename T>
T Truth(bool b) {
  return b ? static_cast<T>(~T{0}) : T{0};
}

Q128 LanesReference(int kind, const Q128& x, const Q128& y) {
  switch (kind) {
    case 1: return EachLane<i32>(x, y, [](i32 a, i32 b) { return a > b ? a : b; });
    case 2: return EachLane<i32>(x, y, [](i32 a, i32 b) { return a < b ? a : b; });
    case 3: return EachLane<u32>(x, y, [](u32 a, u32 b) { return a - b; });
    case 4:
      // Adds in 64 bits, so the carry is still there for the limit: 0xFFFFFFF0 + 0x20 gives
      // 0x100000010 and is cut to 0xFFFFFFFF. In 32 bits it would have wrapped to 0x10.
      return EachLane<u32>(x, y, [](u32 a, u32 b) { return static_cast<u32>(std::min<u64>(u64{a} + b, 0xFFFFFFFF)); });
    case 5: return EachLane<u8>(x, y, [](u8 a, u8 b) { return static_cast<u8>(std::min(a + b, 255)); });
    case 6:
      // Takes the absolute value of y's lanes and ignores x. Negating in 64 bits keeps 0x80000000
      // from overflowing, and the limit then turns 2^31 into 0x7FFFFFFF.
      return EachLane<i32>(x, y,
                           [](i32, i32 b) { return static_cast<i32>(std::min<i64>(b < 0 ? -i64{b} : b, 0x7FFFFFFF)); });
    case 7: return EachLane<u32>(x, y, [](u32 a, u32 b) { return a + b; });
    case 8: return EachLane<u16>(x, y, [](u16 a, u16 b) { return static_cast<u16>(a + b); });
    case 9: return EachLane<i8>(x, y, [](i8 a, i8 b) { return Truth<i8>(a > b); });
    case 10: return EachLane<i16>(x, y, [](i16 a, i16 b) { return Truth<i16>(a > b); });
    case 11: return EachLane<i32>(x, y, [](i32 a, i32 b) { return Truth<i32>(a > b); });
    case 12: return EachLane<u8>(x, y, [](u8 a, u8 b) { return Truth<u8>(a == b); });
    case 13: return EachLane<u16>(x, y, [](u16 a, u16 b) { return Truth<u16>(a == b); });
    case 14: return EachLane<u32>(x, y, [](u32 a, u32 b) { return Truth<u32>(a == b); });
    case 15: return EachLane<i16>(x, y, [](i16 a, i16 b) { return a > b ? a : b; });
    case 16: return EachLane<i16>(x, y, [](i16 a, i16 b) { return a < b ? a : b; });
    // Kinds outside 1 to 16 give zero, and the tests run -1, 0, 17 and 18 to hold lifted::Lanes to
    // it.
    default: return {0, 0};
  }
}

Q128 Lanes(int kind, const Q128& x, const Q128& y) {
  // Starts out nonzero, so an unknown kind passes only if lifted::Lanes really writes the zero
  // result.
  Q128 r{0x1111, 0x2222};
  lifted::Lanes(kind, r.low, r.high, x.low, x.high, y.low, y.high);
  return r;
}

// Random lanes with many equal, extreme and neighbouring values, so that comparisons, limits
// and saturation all happen.
Q128 RandomQ(std::mt19937_64& rng, const Q128* near = nullptr) {
  Q128 q{rng(), rng()};
  for (int i = 0; i < 16; ++i) {
    switch (rng() % 8) {
      case 0: SetLane<u8>(q, i, 0x00); break;
      case 1: SetLane<u8>(q, i, 0xFF); break;
      // Odd bytes are the top bytes of wider lanes, so they get 0x80 and the even ones 0x7F. This
      // puts 16-bit and 32-bit lanes close to their most negative value as well as giving both
      // signed limits for bytes.
      case 2: SetLane<u8>(q, i, i % 2 ? 0x80 : 0x7F); break;
      case 3:
        // Copies the byte at the same place in the other operand, so that equal lanes turn up for
        // the comparisons. Without near, the random byte stays.
        if (near) SetLane<u8>(q, i, LaneOf<u8>(*near, i));
        break;
      default: break;
    }
  }
  return q;
}

TEST(Lanes, EdgeCases) {
  struct Case {
    const char* what;
    int kind;
    Q128 x, y, want;
  } const cases[] = {
      {"PADDUB 200 + 100", 5, {0xC8, 0}, {0x64, 0}, {0xFF, 0}},
      {"PADDUW 0xFFFFFFF0 + 0x20", 4, {0xFFFFFFF0, 0}, {0x20, 0}, {0xFFFFFFFF, 0}},
      {"PABSW 0x80000000", 6, {0x12345678, 0}, {0x80000000, 0}, {0x7FFFFFFF, 0}},
      {"PABSW -5", 6, {0, 0}, {0xFFFFFFFB, 0}, {5, 0}},
      {"PMAXW in the high half", 1, {0, 0xFFFFFFFF00000001}, {0, 0x00000002FFFFFFFE}, {0, 0x0000000200000001}},
      {"PCGTB signed", 9, {0x01, 0}, {0xFF, 0}, {0xFF, 0}},
      {"PCEQW", 14, {0x0000000500000005, 0}, {0x0000000500000006, 1}, {0xFFFFFFFF00000000, 0xFFFFFFFF00000000}},
      {"kind 17", 17, {~0ull, ~0ull}, {~0ull, ~0ull}, {0, 0}},
      {"kind 0", 0, {~0ull, ~0ull}, {1, 1}, {0, 0}},
      {"kind -1", -1, {~0ull, ~0ull}, {1, 1}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(Lanes(c.kind, c.x, c.y)), Hex(c.want)) << c.what;
}

TEST(Lanes, EveryKindMatchesALaneByLaneLoop) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20000; ++i) {
    const Q128 x = RandomQ(rng);
    // y is built with x at hand, since two independent values would seldom agree in a wider lane.
    const Q128 y = RandomQ(rng, &x);
    for (int kind = -1; kind <= 18; ++kind) {
      ASSERT_EQ(Hex(Lanes(kind, x, y)), Hex(LanesReference(kind, x, y)))
          << "kind " << kind << " x " << Hex(x) << " y " << Hex(y);
    }
  }
}

TEST(AddBytes, MatchesALaneByLaneLoop) {
  std::mt19937_64 rng(6);
  for (int i = 0; i < 20000; ++i) {
    const Q128 x = RandomQ(rng), y = RandomQ(rng, &x);
    for (bool subtract : {false, true}) {
      Q128 r{};
      lifted::AddBytes(r.low, r.high, x.low, x.high, y.low, y.high, subtract);
      // The arithmetic runs in int, and the cast back to u8 makes it wrap: 0xFF + 1 gives 0, where
      // the saturating kind 5 of Lanes would stay at 0xFF.
      const Q128 want =
          EachLane<u8>(x, y, [subtract](u8 a, u8 b) { return static_cast<u8>(subtract ? a - b : a + b); });
      ASSERT_EQ(Hex(r), Hex(want)) << (subtract ? "PSUBB " : "PADDB ") << Hex(x) << " " << Hex(y);
    }
  }
}

// ---- shifts ----

// Lane by lane on the 128 bits as one bit string; lanes of any width that divides 128.
Q128 ShiftReference(const Q128& x, u32 width, u32 kind, u32 amount) {
  // Leaves the widths 1, 2, 4, 8, 16 and 32. Others, such as 3, 48 or 64, must give zero instead
  // of a shifted value.
  if (width == 0 || width >= 64 || 64 % width != 0) return {0, 0};
  // The amount counts modulo the lane width, so 17 on 16-bit lanes shifts by 1, and a shift by the
  // full width leaves the lane unchanged.
  const u32 s = amount % width;
  Q128 r{0, 0};
  for (u32 lane = 0; lane < 128 / width; ++lane) {
    for (u32 bit = 0; bit < width; ++bit) {
      // The source bit of result bit `bit`.
      i64 from = kind == 0 ? static_cast<i64>(bit) - s : static_cast<i64>(bit) + s;
      u32 value;
      // Only a left shift gets here, for the low bits that have no source. The position is signed
      // because an unsigned one would wrap to a large number.
      if (from < 0) {
        value = 0;
      } else if (from >= static_cast<i64>(width)) {
        // A right shift has run past the top of the lane. Kind 1 fills with zero, other kinds
        // repeat the lane's top bit, which may lie in either half. Kind 0 cannot get this far, as
        // its source lies at or below the result bit.
        value = kind == 1 || kind == 0
                    ? 0
                    : 1 & ((lane * width + width - 1) < 64 ? x.low >> (lane * width + width - 1)
                                                           : x.high >> (lane * width + width - 1 - 64));
      } else {
        const u32 at = lane * width + static_cast<u32>(from);
        value = 1 & (at < 64 ? x.low >> at : x.high >> (at - 64));
      }
      const u32 to = lane * width + bit;
      if (value) (to < 64 ? r.low : r.high) |= 1ull << (to % 64);
    }
  }
  return r;
}

TEST(ShiftLanes, VectorAndScalarPathsMatchABitByBitReference) {
  std::mt19937_64 rng(8);
  const u32 widths[] = {16, 32, 1, 2, 4, 8, 64, 0, 3, 48, 128};
  for (int i = 0; i < 300; ++i) {
    const Q128 x = RandomQ(rng);
    for (u32 width : widths) {
      for (u32 kind : {0u, 1u, 2u, 3u, 9u}) {
        for (u32 amount : {0u, 1u, 3u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 0xFFFFFFFFu}) {
          // Kinds above 2 must behave like the arithmetic shift, so 3 and 9 are compared with the
          // reference for 2.
          const Q128 want = ShiftReference(x, width, kind > 2 ? 2 : kind, amount);
          Q128 vector{}, scalar{};
          lifted::ShiftLanes(vector.low, vector.high, x.low, x.high, width, kind, amount);
          lifted::ShiftLanesScalar(scalar.low, scalar.high, x.low, x.high, width, kind, amount);
          ASSERT_EQ(Hex(vector), Hex(want))
              << "width " << width << " kind " << kind << " amount " << amount << " x " << Hex(x);
          ASSERT_EQ(Hex(scalar), Hex(want)) << "scalar, width " << width << " kind " << kind << " amount " << amount;
        }
      }
    }
  }
}

TEST(ShiftLanes, EdgeCases) {
  Q128 r{};
  // Width 16, kind 2, amount 17 shifts by 1.
  lifted::ShiftLanes(r.low, r.high, 0x8000000400027FFE, 0x0001FFFF00000000, 16, 2, 17);
  // Shifted by 1 with the sign kept, the halfwords 8000, 0004, 0002 and 7FFE become C000, 0002,
  // 0001 and 3FFF. In the high half FFFF stays FFFF and 0001 becomes 0.
  EXPECT_EQ(Hex(r), Hex(Q128{0xC000000200013FFF, 0x0000FFFF00000000}));
  lifted::ShiftLanes(r.low, r.high, 0x80000001FFFFFFFF, 0, 32, 1, 31);
  EXPECT_EQ(Hex(r), Hex(Q128{0x0000000100000001, 0}));
  lifted::ShiftLanes(r.low, r.high, ~0ull, ~0ull, 64, 0, 1);
  EXPECT_EQ(Hex(r), Hex(Q128{0, 0})) << "a width of 64 gives zero lanes";
  // ShiftHalfwordsRight has to agree with ShiftLanes at width 16 and kind 1. The amounts 16 and 21
  // also check that both reduce it alike, to 0 and 5.
  for (u32 amount : {0u, 1u, 5u, 15u, 16u, 21u}) {
    const Q128 x{0x8001FFFF12345678, 0xFEDCBA9876543210};
    Q128 want{}, got{};
    lifted::ShiftLanes(want.low, want.high, x.low, x.high, 16, 1, amount);
    lifted::ShiftHalfwordsRight(got.low, got.high, x.low, x.high, amount);
    EXPECT_EQ(Hex(got), Hex(want)) << "ShiftHalfwordsRight by " << amount;
  }
}

// ---- interleave, pack, funnel shift ----

Q128 InterleaveReference(u64 x, u64 y, u32 width) {
  if (width == 0 || width >= 64 || 64 % width != 0) return {0, 0};
  Q128 r{0, 0};
  // Counts the result bits from 0 to 127 across both loops and is not reset, so the lanes end up
  // next to each other in the order they are visited.
  u32 to = 0;
  for (u32 lane = 0; lane < 64 / width; ++lane) {
    // y comes first, so its lane takes the lower place of each pair.
    for (u64 source : {y, x}) {
      for (u32 bit = 0; bit < width; ++bit, ++to) {
        if ((source >> (lane * width + bit)) & 1) (to < 64 ? r.low : r.high) |= 1ull << (to % 64);
      }
    }
  }
  return r;
}

TEST(Interleave, MatchesABitByBitReference) {
  std::mt19937_64 rng(9);
  for (int i = 0; i < 3000; ++i) {
    const u64 x = rng(), y = rng();
    for (u32 width : {8u, 16u, 32u, 1u, 2u, 4u, 64u, 128u, 0u, 3u, 24u}) {
      // The start value 7 must be overwritten with zero for the widths that cannot be interleaved,
      // such as 64, 0 or 24.
      Q128 r{7, 7};
      lifted::Interleave(r.low, r.high, x, y, width);
      ASSERT_EQ(Hex(r), Hex(InterleaveReference(x, y, width)))
          << "width " << width << " x " << Hex(x) << " y " << Hex(y);
    }
  }
  Q128 r{};
  lifted::Interleave(r.low, r.high, 0xAAAAAAAABBBBBBBB, 0xCCCCCCCCDDDDDDDD, 32);
  EXPECT_EQ(Hex(r), Hex(Q128{0xBBBBBBBBDDDDDDDD, 0xAAAAAAAACCCCCCCC})) << "PEXTLW: low = x.w0:y.w0, high = x.w1:y.w1";
  lifted::Interleave(r.low, r.high, 0x0706050403020100, 0x1716151413121110, 8);
  EXPECT_EQ(Hex(r), Hex(Q128{0x0313021201110010, 0x0717061605150414})) << "PEXTLB starts with y";
}

TEST(PackBytes, TakesTheEvenBytes) {
  Q128 r{};
  lifted::PackBytes(r.low, r.high, 0x0706050403020100, 0x0F0E0D0C0B0A0908, 0x1716151413121110, 0x1F1E1D1C1B1A1918);
  // The low half holds y's bytes 0, 2, 4 and so on, here 0x10 to 0x1E, and the high half holds
  // those of x. The odd bytes are dropped.
  EXPECT_EQ(Hex(r), Hex(Q128{0x1E1C1A1816141210, 0x0E0C0A0806040200}));
  std::mt19937_64 rng(10);
  for (int i = 0; i < 20000; ++i) {
    const Q128 x = RandomQ(rng), y = RandomQ(rng);
    Q128 want{0, 0};
    for (int b = 0; b < 8; ++b) {
      SetLane<u8>(want, b, LaneOf<u8>(y, 2 * b));
      SetLane<u8>(want, 8 + b, LaneOf<u8>(x, 2 * b));
    }
    lifted::PackBytes(r.low, r.high, x.low, x.high, y.low, y.high);
    ASSERT_EQ(Hex(r), Hex(want));
  }
}

TEST(FunnelShift, ShiftsThe256BitValueRight) {
  // x forms the upper and y the lower 128 bits of the value being shifted. Each byte has its own
  // number, so the results show directly which bytes moved where.
  const Q128 x{0x0706050403020100, 0x0F0E0D0C0B0A0908};
  const Q128 y{0x1716151413121110, 0x1F1E1D1C1B1A1918};
  struct Case {
    u32 amount;
    Q128 want;
  } const cases[] = {
      // clang-format off
      {0, y},
      {128, x},
      {256, y},  // amount AND 255
      {8, {0x1817161514131211, 0x001F1E1D1C1B1A19}},  // x's lowest byte on top, y's lowest byte gone
      {64, {0x1F1E1D1C1B1A1918, 0x0706050403020100}},
      {4, {0x8171615141312111, 0x01F1E1D1C1B1A191}},
      {255, {0, 0}},
      {252, {0, 0}},
      {200, {0x0F0E0D0C0B0A09, 0}},
      // clang-format on
  };
  // Amount 200 drops 25 bytes: the 16 of y and the lowest 9 of x. The seven left, 0x09 to 0x0F,
  // move to the bottom, and zeros fill in above them.
  for (const Case& c : cases) {
    Q128 r{};
    lifted::FunnelShift(r.low, r.high, x.low, x.high, y.low, y.high, c.amount);
    EXPECT_EQ(Hex(r), Hex(c.want)) << "amount " << c.amount;
  }
  // Against a bit-by-bit shift over random values and every amount.
  std::mt19937_64 rng(12);
  for (int i = 0; i < 200; ++i) {
    const Q128 a = RandomQ(rng), b = RandomQ(rng);
    // The 256 bits as four words, lowest first. b takes the part of y and a the part of x.
    const u64 words[4] = {b.low, b.high, a.low, a.high};
    // Goes past 255 to check the wrap of the amount: 256 must act like 0, and 299 like 43.
    for (u32 amount = 0; amount < 300; ++amount) {
      Q128 want{0, 0};
      for (u32 bit = 0; bit < 128; ++bit) {
        const u32 from = bit + (amount & 255);
        // Source bits from 256 on do not exist and stay zero. The test has to come first, because
        // the index would otherwise run past the four words.
        if (from < 256 && ((words[from / 64] >> (from % 64)) & 1))
          (bit < 64 ? want.low : want.high) |= 1ull << (bit % 64);
      }
      Q128 r{};
      lifted::FunnelShift(r.low, r.high, a.low, a.high, b.low, b.high, amount);
      ASSERT_EQ(Hex(r), Hex(want)) << "amount " << amount;
    }
  }
}

}  // namespace
