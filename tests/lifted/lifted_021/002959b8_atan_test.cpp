// The single-precision arc tangent, two-argument arc tangent and its domain-error wrapper at
// their interface. The game's breakpoint and coefficient tables are laid from fdlibm's published
// single-precision constants (s_atanf.c); results are checked against atan and atan2 within a
// few units in the last place (the EE rounds toward zero), the fixed results and the special
// cases bit for bit, the calls with their return addresses, and the wrapper's reporting by mode.
#include <gtest/gtest.h>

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
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kReent = 0x00360000;
// PutAtanTables fills this word with 0x80000000, the bits of minus zero, which is the result
// expected for y = -5 with x at plus infinity.
constexpr u32 kNegativeYAtInfinity = 0x0043C184;


// Lays the tables as bit patterns in guest memory. It must run before the real arc tangent is
// called, since the routine reads its constants from these addresses.
void PutAtanTables() {
  // Entry i of high plus entry i of low is the arc tangent of 0.5, 1, 1.5 and infinity. The low
  // part carries what a single cannot hold: 1.5707962513 + 0.0000000755 comes closer to half pi
  // than high[3] alone.
  const float high[4] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
  const float low[4] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
  // The polynomial coefficients start near 1/3, -1/5, 1/7, the terms of the arc tangent series,
  // and their order in memory is the order of the powers.
  const float a[11] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                       9.0908870101e-02f,  -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                       4.9768779427e-02f,  -3.6531571299e-02f, 1.6285819933e-02f};
  // Four entries of 4 bytes put high at 0x0043BF00 to 0x0043BF0F, so low follows directly at
  // 0x0043BF10 and the coefficients at 0x0043BF20.
  for (u32 i = 0; i < 4; ++i) {
    Put32(0x0043BF00 + 4 * i, Bits(high[i]));
    Put32(0x0043BF10 + 4 * i, Bits(low[i]));
  }
  for (u32 i = 0; i < 11; ++i) Put32(0x0043BF20 + 4 * i, Bits(a[i]));
  Put32(kNegativeYAtInfinity, 0x80000000);
}

// Takes and returns raw bits so that signed zeros and NaN patterns can be compared exactly. Each
// call gets a new context, so no register carries over from the one before.
u32 Atan(u32 x) {
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, x);
  return CallGuest(ctx, game::kArcTan, Returns::kFloat).f0;
}
// The routine is a parameter so that the plain function and its wrapper share one helper. The
// order is that of std::atan2: y is the first float argument, x the second.
u32 Atan2(u32 routine, u32 y, u32 x) {
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, y);
  SetFloatBits(ctx, 1, x);
  return CallGuest(ctx, routine, Returns::kFloat).f0;
}
// The spacing of singles at v is 2^(exponent - 23): for 0.3 the exponent is -2 and the result
// 2^-25. v must not be zero, because ilogb has no exponent to give for it.
double Ulp(double v) { return std::ldexp(1.0, std::ilogb(static_cast<float>(v)) - 23); }

TEST(ArcTangent, RangesSpecialCasesAndBudgetPoint) {
  GuestTable table;
  sdk::UseRows(table, {game::kArcTan, game::kAbs});
  PutAtanTables();
  // The expected half pi is built from the words just laid and added with the generated
  // arithmetic, because a sum made by the host could round differently.
  const u32 h3 = Get32(0x0043BF0C), l3 = Get32(0x0043BF1C);
  // 0x30ffffff is the last single below 2^-29 and comes back unchanged. 0x50800000 is 2^34, where
  // the result is already the same as at infinity. NaN patterns of either sign give 0.
  for (const auto& [x, result] : std::vector<std::pair<u32, u32>>{
           // clang-format off
           {0, 0},
           {0x80000000, 0x80000000},
           {0x30ffffff, 0x30ffffff},
           {0x7fc00000, 0},
           {0xff800001, 0},
           {0x7f800000, generated::FloatAdd(h3, l3)},
           {0x50800000, generated::FloatAdd(h3, l3)},
           {0xff800000, generated::FloatSub(generated::FloatNeg(h3), l3)},
           {0xd0800000, generated::FloatSub(generated::FloatNeg(h3), l3)}}) {
           // clang-format on
    EXPECT_EQ(Hex32(Atan(x)), Hex32(result)) << Hex32(x);
  }
  std::mt19937 random(0x297010);
  for (int i = 0; i < 3000; ++i) {
    // Drawing bit patterns rather than values gives each power of two the same weight, from 2^-29
    // to just under 2^34. The inputs with fixed results at both ends stay out of the range.
    const u32 x = (random() % 2 ? 0x80000000 : 0) | (0x31000000 + random() % (0x50800000 - 0x31000000));
    const double exact = std::atan(static_cast<double>(Float(x)));
    ASSERT_LE(std::fabs(Float(Atan(x)) - exact), 3 * Ulp(exact)) << Hex32(x);
  }
  // The first three are the last singles below 11/16, 19/16 and 39/16, and the fourth the last
  // below 2^34, so each entry of the high and low tables is used once.
  for (const u32 x : {0x3f2fffffu, 0x3f97ffffu, 0x401bffffu, 0x507fffffu}) {
    EXPECT_EQ(Atan(x | 0x80000000), Atan(x) ^ 0x80000000) << "odd for id >= 0: " << Hex32(x);
  }
  // budget is the number of times the head at 0x002971C8 is counted, and abs tells whether the
  // absolute value routine is called.
  struct Heads {
    u32 x;
    size_t budget;
    bool abs;
  };
  // 0x3ee00000 is 7/16: just below it the counted point is passed and no absolute value is taken,
  // and from it on the reverse holds. 0x30ffffff returns before either.
  for (const Heads& k : {Heads{0x3edfffff, 1, false}, Heads{0x3ee00000, 0, true}, Heads{0x31000000, 1, false},
                         Heads{0x30ffffff, 0, false}, Heads{0x401c0000, 0, true}}) {
    StandIns stand_ins;
    // The replacement still clears the sign bit of f12 into f0, so the routine goes on with a
    // correct magnitude.
    stand_ins.Add(game::kAbs, [](Context& c) { c.fpr[0] = c.fpr[12] & 0x7FFFFFFF; });
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.x);
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kArcTan, Returns::kFloat);
    EXPECT_EQ(heads.Count(0x002971C8), k.budget) << Hex32(k.x);
    ASSERT_EQ(stand_ins.Calls(game::kAbs).size(), k.abs ? 1u : 0u) << Hex32(k.x);
    if (k.abs) {
      EXPECT_EQ(stand_ins.Calls(game::kAbs)[0].Ra(), 0x002970F0u);
    }
  }
}

TEST(TwoArgumentArcTangent, SpecialCasesAndTheGeneralCase) {
  GuestTable table;
  sdk::UseRows(table, {game::kArcTan, game::kAtan2298668, game::kAbs});
  PutAtanTables();
  // kPi is pi cut off to a single, one unit below the nearest one, while kHalfPi is the nearest
  // single to half pi. Neither can be derived from the other by halving or doubling.
  constexpr u32 kPi = 0x40490fda, kMinusPi = 0xc0490fda, kHalfPi = 0x3fc90fdb, kMinusHalfPi = 0xbfc90fdb;
  struct Case {
    u32 y, x, result;
  };
  // clang-format off
  const Case cases[] = {
      {0, Bits(2.0f), 0},           {0x80000000, Bits(2.0f), 0x80000000}, {0, 0x7f800000, 0},
      {0, 0x80000000, kPi},      {0x80000000, 0x80000000, kMinusPi}, {0, Bits(-3.0f), kPi},
      {0x80000000, 0xff800000, kMinusPi},
      {Bits(5.0f), 0, kHalfPi},     {Bits(-5.0f), 0x80000000, kMinusHalfPi},
      {Bits(5.0f), 0x7f800000, 0},  {Bits(-5.0f), 0x7f800000, 0x80000000},
      {Bits(5.0f), 0xff800000, kPi}, {Bits(-5.0f), 0xff800000, kMinusPi},
      {Bits(1.0f), 0x7fc00000, 0},  {0x7fc00000, Bits(2.0f), 0},           {0x7fc00000, Bits(-2.0f), kPi},
      {0x7f000000, Bits(1e-10f), 0x3fc90fdc}, {0xff000000, Bits(1e-10f), 0xbfc90fdc},
  };
  // clang-format on
  for (const Case& k : cases) {
    // With y zero the sign of x decides, even for a zero x: +0 over -0 gives kPi. NaN patterns are
    // not passed on: a NaN y gives 0 with x = 2 and kPi with x = -2.
    EXPECT_EQ(Hex32(Atan2(game::kAtan2298668, k.y, k.x)), Hex32(k.result)) << Hex32(k.y) << ", " << Hex32(k.x);
  }
  EXPECT_EQ(Atan2(game::kAtan2298668, Bits(0.3f), Bits(1.0f)), Atan(Bits(0.3f))) << "x = 1: the arc tangent of y";
  // The quotient 1e-60 is too small to matter, so the result is pi alone, put together from kPi
  // and the low part 0x34222168, about 1.5e-7.
  EXPECT_EQ(Atan2(game::kAtan2298668, Bits(1e-30f), Bits(-1e30f)),
            generated::FloatSub(kPi, generated::FloatSub(0, 0x34222168)))
      << "k < -60 with x negative";
  std::mt19937 random(0x298668);
  for (int i = 0; i < 2000; ++i) {
    // A whole number from 1 to 10000 times a power of two from 2^-10 to 2^9 is exact in a single.
    // Adding 1 keeps both operands away from zero and its special cases.
    const float y = std::ldexp(static_cast<float>(random() % 10000 + 1), static_cast<int>(random() % 20) - 10) *
                    (random() % 2 ? -1.0f : 1.0f);
    const float x = std::ldexp(static_cast<float>(random() % 10000 + 1), static_cast<int>(random() % 20) - 10) *
                    (random() % 2 ? -1.0f : 1.0f);
    const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
    // The limit is one unit wider than for the arc tangent alone, since the quotient and the step
    // into the right quadrant round as well.
    ASSERT_LE(std::fabs(Float(Atan2(game::kAtan2298668, Bits(y), Bits(x))) - exact), 4 * Ulp(exact)) << y << ", " << x;
  }
  struct Heads {
    u32 y, x;
    size_t zero_x, negative_x;
  };
  // The last operands have a negative x too, but their tiny quotient takes the short path, so the
  // point for negative x is not counted.
  for (const Heads& k : {Heads{Bits(1.0f), 0, 1, 0}, Heads{Bits(1.0f), Bits(-2.0f), 0, 1},
                         Heads{Bits(1.0f), Bits(2.0f), 0, 0}, Heads{Bits(1e-30f), Bits(-1e30f), 0, 0}}) {
    StandIns stand_ins;
    stand_ins.Add(game::kArcTan, StandIns::ReturnsFloat(0.25f));
    stand_ins.Add(game::kAbs, [](Context& c) { c.fpr[0] = c.fpr[12] & 0x7FFFFFFF; });
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.y);
    SetFloatBits(ctx, 1, k.x);
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kAtan2298668, Returns::kFloat);
    EXPECT_EQ(heads.Count(0x00298718), k.zero_x);
    EXPECT_EQ(heads.Count(0x00298888), k.negative_x);
    // Operands that are settled without the arc tangent have no call sites to check. Where it is
    // called, the absolute value of the quotient must have been taken first.
    if (!stand_ins.Calls(game::kArcTan).empty()) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kAbs, game::kArcTan}));
      EXPECT_EQ(stand_ins.Calls(game::kAbs)[0].Ra(), 0x002988A0u);
      EXPECT_EQ(stand_ins.Calls(game::kArcTan)[0].Ra(), 0x002988A8u);
      // Index 0 of the recorded floats is the first argument register, f12. The quotients 1 / -2
      // and 1 / 2 are exact, so the host's rounding cannot differ.
      EXPECT_EQ(stand_ins.Calls(game::kAbs)[0].fpr[0], Bits(Float(k.y) / Float(k.x))) << "f12 = y / x";
    }
  }
  // With x = 1 the arc tangent is called from another site, with y itself as argument, and what it
  // returns is the result as it stands.
  StandIns one;
  one.Add(game::kArcTan, StandIns::ReturnsFloat(0.5f));
  EXPECT_EQ(Atan2(game::kAtan2298668, Bits(3.0f), Bits(1.0f)), Bits(0.5f));
  EXPECT_EQ(one.Calls(game::kArcTan)[0].Ra(), 0x002986CCu);
  EXPECT_EQ(one.Calls(game::kArcTan)[0].fpr[0], Bits(3.0f));
}

TEST(TwoArgumentArcTangent, TheWrapperReportsTwoZerosByTheErrorMode) {
  sdk::UseEveryRow();
  PutAtanTables();
  Put32(game::kReentWord, kReent);
  // mode goes into game::kMathErrorMode, and error_number is the word expected at kReent
  // afterwards, where 0xCDCDCDCD means it was never written.
  struct Case {
    const char* what;
    u32 y, x;
    i32 mode;
    u32 result;
    u32 error_number;
    bool hook;
  };
  // clang-format off
  const Case cases[] = {
      {"no reporting", 0, 0x80000000, -1, 0x40490fda, 0xCDCDCDCD, false},
      {"mode 0", 0, 0x80000000, 0, 0, 33, true},
      {"mode 1, NaN patterns move to zeros", 0x7fc00000, 0xffc00000, 1, 0, 33, true},
      {"mode 2", 0x80000000, 0, 2, 0, 33, false},
      {"not both zero", Bits(1.0f), Bits(1.0f), 0, Atan2(game::kAtan2298668, Bits(1.0f), Bits(1.0f)), 0xCDCDCDCD,
       false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Put32(game::kMathErrorMode, static_cast<u32>(k.mode));
    Poison(kReent, 4);
    StandIns stand_ins;
    stand_ins.Add(game::kHook, StandIns::Returns(0));
    // The 40 bytes are copied when the hook is called, because the record lies in the wrapper's
    // own stack frame.
    stand_ins.Capture(game::kHook, {StandIns::AtRegister(lifted::kA0, 40)});
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.y);
    SetFloatBits(ctx, 1, k.x);
    EXPECT_EQ(Hex32(CallGuest(ctx, game::kAtan2, Returns::kFloat).f0), Hex32(k.result));
    EXPECT_EQ(Hex32(Get32(kReent)), Hex32(k.error_number));
    // The 112-byte frame lies below the restored stack pointer but can still be read after the
    // return.
    EXPECT_EQ(Get32(kTestSp - 112 + 80), ctx.fpr[20]) << "f20 saved at +80";
    EXPECT_EQ(Get32(kTestSp - 112 + 88), ctx.fpr[21]) << "f21 at +88";
    EXPECT_EQ(Get32(kTestSp - 112 + 96), ctx.fpr[22]) << "f22 at +96";
    ASSERT_EQ(stand_ins.Calls(game::kHook).size(), k.hook ? 1u : 0u);
    if (!k.hook) continue;
    const RecordedCall& hook = stand_ins.Calls(game::kHook)[0];
    EXPECT_EQ(hook.Arg(0), kTestSp - 112);
    EXPECT_EQ(hook.Ra(), 0x00297874u);
    const std::vector<u32> record = sdk::WindowWords(hook.windows[0]);
    // Applies the guest's register move before widening, as the record holds the moved arguments:
    // a NaN pattern becomes zero first.
    const auto as_double = [](u32 f) {
      return std::bit_cast<u64>(static_cast<double>(Float(generated::FloatMove(f))));
    };
    // Word 0 is the kind of error and word 1 the address of the name. Three doubles follow, low
    // word first: both arguments and the result. Word 8 is the record's own error field.
    EXPECT_EQ(record[0], 1u);
    EXPECT_EQ(record[1], 0x0043BF78u);
    EXPECT_EQ(record[2] | static_cast<u64>(record[3]) << 32, as_double(k.y)) << "arg1: the moved y";
    EXPECT_EQ(record[4] | static_cast<u64>(record[5]) << 32, as_double(k.x)) << "arg2: the moved x";
    EXPECT_EQ(record[6] | static_cast<u64>(record[7]) << 32, 0u);
    EXPECT_EQ(record[8], 0u);
  }
  // The calls of a reported error, with their return addresses.
  Put32(game::kMathErrorMode, 0);
  // From here each routine the wrapper calls is replaced, so the sequence and the call sites seen
  // are the wrapper's own.
  StandIns stand_ins;
  stand_ins.Add(game::kAtan2298668, StandIns::ReturnsFloat(0.0f));
  stand_ins.Add(game::kFloatNanTest, StandIns::Returns(0));
  stand_ins.Add(game::kToDouble, StandIns::Returns(0));
  stand_ins.Add(game::kHook, StandIns::Returns(0));
  stand_ins.Add(game::kErrorNumber, StandIns::Returns(kReent));
  stand_ins.Add(game::kToFloat, StandIns::ReturnsFloat(0.0f));
  Atan2(game::kAtan2, 0, 0);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kAtan2298668, game::kFloatNanTest, game::kFloatNanTest, game::kToDouble,
                                   game::kToDouble, game::kHook, game::kErrorNumber, game::kToFloat}));
  std::vector<u32> ras;
  // The addresses are gathered by routine. As the two NaN tests and the two conversions each
  // follow one another directly, the list still comes out in the order of the calls.
  for (const u32 routine :
       {game::kAtan2298668, game::kFloatNanTest, game::kToDouble, game::kHook, game::kErrorNumber, game::kToFloat}) {
    for (const RecordedCall& call : stand_ins.Calls(routine)) ras.push_back(call.Ra());
  }
  EXPECT_EQ(ras, (std::vector<u32>{0x002977D4, 0x002977F0, 0x00297800, 0x00297834, 0x00297840, 0x00297874,
                                   0x00297884, 0x002978B0}));
}

}  // namespace
}  // namespace zo2zori::testing
