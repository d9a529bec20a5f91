// The software single-precision arithmetic and the conversions between floats and doubles at
// their interface: add, subtract, multiply, divide, compare and the conversions against the
// host's IEEE single arithmetic on random normal operands, the library's own results (its NaN
// marker, denormals as zeros, truncated tiny results) as tables of cases worked out by hand, the
// frames and the budget points.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using slice021::Hex64;
using slice021::UseRows;

constexpr u32 kAdd = 0x0029CAC0;
constexpr u32 kSubtract = 0x0029CB18;
constexpr u32 kMultiply = 0x0029CB80;
constexpr u32 kDivide = 0x0029CD78;
constexpr u32 kCompare = 0x0029CFF0;
constexpr u32 kToInteger = 0x0029D0F8;
constexpr u32 kNegate = 0x0029D220;

// All three tests pass this one list to UseRows right after making their GuestTable. It holds
// helpers such as the unpack, the pack and the add step beside the routines that the tests call
// themselves.
const std::initializer_list<u32> kRows = {
    // clang-format off
    game::kToFloat,    game::kSPack,     game::kSUnpack,     game::kSAddStep,    kAdd,        kSubtract, kMultiply,
    kDivide, game::kSCompareStep,
    kCompare,    game::kFromInteger, kToInteger, game::kToUnsigned, kNegate, game::kSFromParts, game::kToDouble,
    0x0029BB20,  0x0029B9F0,  0x0029C660};  // the double unpack and pack, the double from parts
    // clang-format on

// A float routine on f12 and f13: f0.
u32 FloatCall(u32 routine, u32 x, u32 y = 0) {
  // Operands go in as raw bits, so NaN payloads, denormals and the sign of a zero reach the
  // routine unchanged. Slots 0 and 1 are f12 and f13, as the checks after the call show; a routine
  // with one operand gets y = 0 in f13.
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, x);
  SetFloatBits(ctx, 1, y);
  const u32 f0 = CallGuest(ctx, routine, Returns::kFloat).f0;
  EXPECT_EQ(ctx.fpr[12], x) << "f12 kept";
  EXPECT_EQ(ctx.fpr[13], y) << "f13 kept";
  return f0;
}
// A routine with an integer result in v0.
u64 Word(u32 routine, u32 x, u32 y = 0) {
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, x);
  SetFloatBits(ctx, 1, y);
  // The full 64-bit v0 is returned, so a caller can check how a 32-bit result is extended or cast
  // it to i32 for the value alone.
  return CallGuest(ctx, routine, Returns::kWord).v0;
}

TEST(SoftSingle, RandomNormalOperandsAgreeWithTheHost) {
  GuestTable table;
  UseRows(table, kRows);
  // The fixed seed makes a failure repeatable from run to run.
  std::mt19937 random(0x29CAC0);
  // The biased exponent runs from 87 to 167, that is 2^-40 to 2^40. Products and quotients then
  // stay near 2^-81 to 2^82, and the smallest nonzero difference is 2^-63, so no result is
  // denormal, infinite or NaN and the host's IEEE answer can be compared bit for bit.
  const auto operand = [&random] {
    u32 fraction = random() & 0x7FFFFF;
    // About a quarter of the operands lose up to 22 low fraction bits, which makes exact results
    // and rounding ties far likelier than with full random fractions.
    if (random() % 4 == 0) fraction &= ~0u << (random() % 23);
    return (random() & 0x80000000) | (127 - 40 + random() % 81) << 23 | fraction;
  };
  int failures = 0;
  // The limit is tested only between rounds, so a round that has begun finishes and may take the
  // count past ten.
  for (int i = 0; i < 3000 && failures < 10; ++i) {
    const u32 a = operand();
    u32 b = operand();
    // Giving b the exponent of a, with its own sign and fraction, leaves nothing to align and lets
    // leading bits cancel.
    if (i % 5 == 0) b = (b & 0x807FFFFF) | (a & 0x7F800000);
    // Here b is a with its low four bits perturbed and perhaps its sign flipped: sums and
    // differences nearly or wholly cancel, quotients lie near 1 or -1, and compare sees equal
    // operands. This comes after the step for multiples of 5 and replaces its b when i is a
    // multiple of 35.
    if (i % 7 == 0) b = a ^ (random() & 0xF) ^ (random() % 2 ? 0x80000000 : 0);
    const float x = std::bit_cast<float>(a);
    const float y = std::bit_cast<float>(b);
    const struct {
      u32 routine;
      u32 expected;
    } checks[] = {{kAdd, Bits(x + y)}, {kSubtract, Bits(x - y)}, {kMultiply, Bits(x * y)}, {kDivide, Bits(x / y)}};
    for (const auto& check : checks) {
      const u32 got = FloatCall(check.routine, a, b);
      if (got != check.expected) {
        ++failures;
        ADD_FAILURE() << Hex32(check.routine) << " " << Hex32(a) << ", " << Hex32(b) << " gave " << Hex32(got)
                      << ", not " << Hex32(check.expected);
      }
    }
    // Neither operand can be a NaN here, so the three outcomes cover every pair; the NaN cases of
    // compare are in the tables of the next test.
    const i32 order = x < y ? -1 : x > y ? 1 : 0;
    if (static_cast<i32>(Word(kCompare, a, b)) != order) ++failures, ADD_FAILURE() << "compare " << Hex32(a);
    {
      Context ctx = NewGuestContext();
      SetFloatBits(ctx, 0, a);
      const u64 got = CallGuest(ctx, game::kToDouble, Returns::kDoubleword).v0;
      // Widening a normal float to a double is exact, so the bits must match with no rounding
      // involved.
      if (got != std::bit_cast<u64>(static_cast<double>(x))) ++failures, ADD_FAILURE() << "to double " << Hex32(a);
    }
    // The product of two 24-bit significands needs at most 48 bits and is exact in a double. The
    // factor 1 + 2^-40 spreads bits towards the bottom of the 53-bit significand, so narrowing
    // must take account of bits far below the float's last place. The value stays inside the
    // normal range of a float.
    const double product = static_cast<double>(x) * static_cast<double>(y) * (1 + std::ldexp(1.0, -40));
    const u32 narrowed = static_cast<u32>(Call(game::kToFloat, {std::bit_cast<u64>(product)}, Returns::kFloat).f0);
    if (narrowed != Bits(static_cast<float>(product))) ++failures, ADD_FAILURE() << "to float " << product;
    // The arithmetic shift by 0 to 30 keeps the sign and varies the magnitude, from full 32-bit
    // values that need rounding down to 0, 1, -1 and -2.
    const i32 n = static_cast<i32>(random()) >> (random() % 31);
    const u32 from = static_cast<u32>(Call(game::kFromInteger, {Arg32(static_cast<u32>(n))}, Returns::kFloat).f0);
    if (from != Bits(static_cast<float>(n))) ++failures, ADD_FAILURE() << "from integer " << n;
    const double whole = std::trunc(static_cast<double>(x));
    // Operands reach almost 2^41, beyond a 32-bit integer, and the guest routine saturates. The
    // limits are applied before the cast; a truncated value such as 2^35 becomes 2147483647.
    const i64 saturated = whole >= 2147483647.0 ? 2147483647 : whole <= -2147483648.0 ? -2147483648LL
                                                                                     : static_cast<i64>(whole);
    if (static_cast<i64>(static_cast<i32>(Word(kToInteger, a))) != saturated) {
      ++failures, ADD_FAILURE() << "to integer " << Hex32(a);
    }
  }
}

TEST(SoftSingle, TheLibrarysOwnResults) {
  GuestTable table;
  UseRows(table, kRows);
  // A NaN result has 0x00100000 set in its fraction: 0x7f800001 comes back as 0x7f900001, and
  // infinity minus infinity gives 0x7f900000. With two NaNs, add returns the first. Subtract flips
  // the sign of a NaN in b, multiply combines the signs, and divide keeps the sign of a NaN
  // dividend. Denormal operands count as zero, so infinity times 0x00000001 is a NaN, yet a tiny
  // product is still written as a denormal: 2^-100 times 2^-30 gives 0x00080000.
  struct Case {
    u32 routine;
    u32 a, b, result;
  };
  // clang-format off
  const Case cases[] = {
      {kAdd, 0x3f800000, 0x3f800000, 0x40000000}, {kAdd, 0x7f800000, 0xff800000, 0x7f900000},
      {kAdd, 0x80000000, 0x80000000, 0x80000000}, {kAdd, 0x00000000, 0x80000000, 0x00000000},
      {kSubtract, 0x3f800000, 0x3f800000, 0},     {kAdd, 0x3f800000, 0x7f800001, 0x7f900001},
      {kAdd, 0xffc00000, 0x7f800001, 0xffd00000}, {kSubtract, 0x3f800000, 0x7fc00000, 0xffd00000},
      {kSubtract, 0x7fc00000, 0x3f800000, 0x7fd00000}, {kMultiply, 0x7fc00000, 0xbf800000, 0xffd00000},
      {kDivide, 0x7fc00000, 0xbf800000, 0x7fd00000}, {kAdd, 0x00000001, 0x80000000, 0},
      {kNegate, 0x00000001, 0, 0x80000000},       {kMultiply, 0x7f800000, 0x00000001, 0x7f900000},
      {kMultiply, 0x7f800000, 0, 0x7f900000},     {kMultiply, 0xff800000, 0x40000000, 0xff800000},
      {kMultiply, 0x0d800000, 0x30800000, 0x00080000}, {kMultiply, 0x7f7fffff, 0x40000000, 0x7f800000},
      {kMultiply, 0x80000000, 0x40a00000, 0x80000000}, {kMultiply, 0, 0xc0a00000, 0x80000000},
      {kMultiply, 0x3fab68be, 0x3fbf2b17, 0x40000000}, {kDivide, 0x3f800000, 0, 0x7f800000},
      {kDivide, 0xbf800000, 0, 0xff800000},       {kDivide, 0x3f800000, 0x80000000, 0xff800000},
      {kDivide, 0, 0, 0x7f900000},                {kDivide, 0x7f800000, 0xff800000, 0x7f900000},
      {kDivide, 0x3f800000, 0x7f800000, 0},       {kDivide, 0xbf800000, 0x7f800000, 0x80000000},
      {kDivide, 0x3f800000, 0x40400000, 0x3eaaaaab}, {kDivide, 0x40000000, 0x40400000, 0x3f2aaaab},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + " " + Hex32(k.a) + ", " + Hex32(k.b));
    // Comparing as hex text tells +0 from -0 and one NaN payload from another, which a float
    // comparison could not, and prints readable bits on failure.
    EXPECT_EQ(Hex32(FloatCall(k.routine, k.a, k.b)), Hex32(k.result));
  }
  // Compare gives 1 when either operand is a NaN, and -1 fills all 64 bits of v0. The conversion
  // to integer saturates, truncates towards zero and turns a NaN into 0. The unsigned one gives 0
  // for negative input, and its 32-bit result is also sign-extended: 0x4f7fffff is 4294967040, or
  // 0xFFFFFF00, seen in v0 as 0xFFFFFFFFFFFFFF00.
  struct WordCase {
    u32 routine;
    u32 a, b;
    u64 result;
  };
  // clang-format off
  const WordCase words[] = {
      {kCompare, 0x7fc00000, 0x3f800000, 1}, {kCompare, 0x3f800000, 0x7f800001, 1},
      {kCompare, 0, 0x80000000, 0},          {kCompare, 0xff800000, 0x7f800000, ~u64{0}},
      {kCompare, 0x7f800000, 0x7f800000, 0}, {kCompare, 0x3f800000, 0x40000000, ~u64{0}},
      {kCompare, 0xbf800000, 0xc0000000, 1}, {kCompare, 0x00000001, 0, 0},
      {kToInteger, 0x4f000000, 0, 0x7fffffff}, {kToInteger, 0xcf000000, 0, 0xFFFFFFFF80000000},
      {kToInteger, 0xbfc00000, 0, ~u64{0}},  {kToInteger, 0x3f7fffff, 0, 0},
      {kToInteger, 0x4effffff, 0, 0x7fffff80}, {kToInteger, 0x7fc00000, 0, 0},
      {kToInteger, 0xff800000, 0, 0xFFFFFFFF80000000}, {game::kToUnsigned, 0x4f800000, 0, ~u64{0}},
      {game::kToUnsigned, 0x7f800000, 0, ~u64{0}}, {game::kToUnsigned, 0x4f7fffff, 0, 0xFFFFFFFFFFFFFF00},
      {game::kToUnsigned, 0x4f000000, 0, 0xFFFFFFFF80000000}, {game::kToUnsigned, 0x3f800000, 0, 1},
      {game::kToUnsigned, 0xbf800000, 0, 0},       {game::kToUnsigned, 0xff800000, 0, 0},
      {game::kToUnsigned, 0x7fc00000, 0, 0},
  };
  // clang-format on
  for (const WordCase& k : words) {
    SCOPED_TRACE(Hex32(k.routine) + " " + Hex32(k.a) + ", " + Hex32(k.b));
    EXPECT_EQ(Hex64(Word(k.routine, k.a, k.b)), Hex64(k.result));
  }
  const auto s = [](i64 v) { return static_cast<u64>(v); };
  // From 2^24 upwards a float cannot hold odd integers, so these show ties going to even: 16777217
  // falls to 16777216 (0x4b800000), while 16777219 rises to 16777220 (0x4b800002). 0x7fffffff
  // rounds up to 2^31.
  for (const auto& [n, result] : std::vector<std::pair<i64, u32>>{{0, 0},
                                                                  {-1, 0xbf800000},
                                                                  {0x7fffffff, 0x4f000000},
                                                                  {-2147483648LL, 0xcf000000},
                                                                  {16777217, 0x4b800000},
                                                                  {16777219, 0x4b800002},
                                                                  {-16777217, 0xcb800000}}) {
    EXPECT_EQ(Hex32(static_cast<u32>(Call(game::kFromInteger, {s(n)}, Returns::kFloat).f0)), Hex32(result)) << n;
  }
  // For class 3 the fraction has its leading one at bit 30, so 0x40000000 stands for 1.0 and seven
  // bits lie below the float's last place. At exponent -126 or above those bits round: 0x7fffffc0
  // is a tie that carries, giving 0x01000000 at -126 and infinity at 127. Below that they are cut
  // off, so 0x7fffffff at -127 gives 0x807fffff with no carry into the normal range. Class 0 makes
  // a NaN, ignores the exponent and ORs 0x00100000 into the fraction: 0x12345 becomes 0x112345.
  struct Parts {
    u32 cls, sign;
    i32 exponent;
    u32 fraction, result;
  };
  for (const Parts& k : {Parts{3, 0, 128, 0x40000000, 0x7f800000}, Parts{3, 0, -127, 0x40000000, 0x00400000},
                         Parts{3, 1, -127, 0x7fffffff, 0x807fffff}, Parts{3, 0, -152, 0x40000000, 0},
                         Parts{3, 0, 127, 0x7fffffc0, 0x7f800000}, Parts{3, 0, -126, 0x7fffffc0, 0x01000000},
                         Parts{0, 1, 77, 0x12345, 0xff912345}, Parts{3, 0, 0, 0, 0}}) {
    SCOPED_TRACE("parts " + std::to_string(k.cls) + " " + std::to_string(k.exponent) + " " + Hex32(k.fraction));
    EXPECT_EQ(Hex32(static_cast<u32>(Call(game::kSFromParts,
                                          {k.cls, k.sign, Arg32(static_cast<u32>(k.exponent)), Arg32(k.fraction)},
                                          Returns::kFloat)
                                         .f0)),
              Hex32(k.result));
  }
  // A denormal becomes a zero of the same sign. The NaN 0x7f900000 arrives with double fraction
  // bits 51 and 50 set, while 0x7fc00000 keeps only bit 51.
  for (const auto& [f, result] : std::vector<std::pair<u32, u64>>{{0x3f800000, 0x3ff0000000000000},
                                                                  {0x7f900000, 0x7ffc000000000000},
                                                                  {0x7fc00000, 0x7ff8000000000000},
                                                                  {0x00000001, 0},
                                                                  {0x80000001, 0x8000000000000000},
                                                                  {0xff800000, 0xfff0000000000000}}) {
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, f);
    EXPECT_EQ(Hex64(CallGuest(ctx, game::kToDouble, Returns::kDoubleword).v0), Hex64(result)) << Hex32(f);
  }
  const auto d = [](double v) { return std::bit_cast<u64>(v); };
  // 1 + 2^-24 lies halfway between two floats and goes to the even one, 1.0; a further 2^-52 puts
  // it above the tie and gives 0x3F800001. A denormal double becomes a signed zero. The fraction
  // of a NaN moves down 30 places and gains 0x00100000, so bit 51 of 0x7FF8000000000000 lands in
  // bit 21 and the result is 0x7FB00000.
  for (const auto& [x, result] : std::vector<std::pair<u64, u32>>{{d(1.0), 0x3F800000},
                                                                  {d(-2.5), 0xC0200000},
                                                                  {d(0.1), 0x3DCCCCCD},
                                                                  {d(1 + std::ldexp(1.0, -24)), 0x3F800000},
                                                                  {d(1 + std::ldexp(1.0, -24) + std::ldexp(1.0, -52)),
                                                                   0x3F800001},
                                                                  {d(1e300), 0x7F800000},
                                                                  {d(-1e300), 0xFF800000},
                                                                  {d(3.4028234663852886e38), 0x7F7FFFFF},
                                                                  {0x800000000000F000, 0x80000000},
                                                                  {0x7FF8000000000000, 0x7FB00000},
                                                                  {0xFFF0000040000001, 0xFF900001}}) {
    EXPECT_EQ(Hex32(static_cast<u32>(Call(game::kToFloat, {x}, Returns::kFloat).f0)), Hex32(result)) << Hex64(x);
  }
}

TEST(SoftSingle, FramesAndBudgetPoints) {
  GuestTable table;
  UseRows(table, kRows);
  struct Case {
    const char* what;
    u32 routine;
    u32 a, b;
    u32 frame;
    std::vector<std::pair<u32, size_t>> counts;
  };
  // The alignment counts equal the exponent difference: 4.0 + 1.0 visits 0x0029C970 twice, and 1.0
  // + 8.0 visits 0x0029C9A8 three times. 1.0 - 0.75 aligns once, then takes two steps at
  // 0x0029CA50 to normalise 0.25. The quotient loop at 0x0029CE74 runs 31 times for 1/3 and not at
  // all for a zero dividend.
  const Case cases[] = {
      {"B raised by 2", kAdd, 0x40800000, 0x3f800000, 96, {{0x0029C970, 2}, {0x0029C9A8, 0}, {0x0029CA50, 0}}},
      {"A raised by 3", kAdd, 0x3f800000, 0x41000000, 96, {{0x0029C970, 0}, {0x0029C9A8, 3}}},
      {"renormalised", kSubtract, 0x3f800000, 0x3f400000, 96, {{0x0029C970, 1}, {0x0029CA50, 2}}},
      {"a product", kMultiply, 0x3f800000, 0x3f800000, 96, {{0x0029CCB8, 0}, {0x0029CD00, 2}}},
      {"a product that carries", kMultiply, 0x3fab68be, 0x3fbf2b17, 96, {{0x0029CD00, 2}}},
      {"a quotient", kDivide, 0x3f800000, 0x40400000, 80, {{0x0029CE74, 31}, {0x0029CDF4, 0}}},
      {"a zero dividend", kDivide, 0, 0x40400000, 80, {{0x0029CE74, 0}, {0x0029CDF4, 1}}},
      {"a compare", kCompare, 0x3f800000, 0x40400000, 80, {}},
      {"float to int", kToInteger, 0x3f800000, 0, 48, {}},
      {"negate", kNegate, 0x3f800000, 0, 48, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The 256 bytes below the stack pointer are filled before the snapshot is taken, and both come
    // before the call, so that a stray write there shows up as a change. The window is larger than
    // the biggest frame, 96 bytes.
    Poison(kTestSp - 0x100, 0x100);
    MemorySnapshot snapshot({{kTestSp - 0x100, 0x100}});
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.a);
    SetFloatBits(ctx, 1, k.b);
    // The counter is attached to this context before the call, since it has to see every visit to
    // a loop head.
    LoopHeads heads(ctx);
    CallGuest(ctx, k.routine, Returns::kNothing);
    for (const auto& [head, count] : k.counts) EXPECT_EQ(heads.Count(head), count) << Hex32(head);
    EXPECT_EQ(snapshot.ChangesOutside({{kTestSp - k.frame, k.frame}}), "") << "only the frame";
    // The operands' place depends on the frame size: offset 48 in a 96-byte frame, 32 in an
    // 80-byte one and 16 in a 48-byte one.
    const u32 at = k.frame == 96 ? 48 : k.frame == 80 ? 32 : 16;
    EXPECT_EQ(Get32(kTestSp - k.frame + at), k.a) << "f12 stored in the frame";
    // The routines with a 48-byte frame take a single operand, so there is no stored f13 to look
    // for.
    if (k.frame != 48) {
      EXPECT_EQ(Get32(kTestSp - k.frame + at + 4), k.b) << "f13 beside it";
    }
  }
  // For 1 the leading bit climbs from bit 0 to bit 30 in 30 steps; 0xFFFFFFFF is negated to 1
  // first and then takes the same 30. 0x80000000 has no positive 32-bit counterpart and visits
  // neither loop head, and nor does 0.
  for (const auto& [n, negation, normalisation] :
       std::vector<std::tuple<u32, size_t, size_t>>{{1, 0, 30}, {0xFFFFFFFF, 1, 30}, {0x80000000, 0, 0}, {0, 0, 0}}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(n)});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kFromInteger, Returns::kFloat);
    EXPECT_EQ(heads.Count(0x0029D09C), negation) << Hex32(n);
    EXPECT_EQ(heads.Count(0x0029D0C0), normalisation) << Hex32(n);
  }
}

}  // namespace
}  // namespace zo2zori::testing
