// The single-precision square root and arc sine at their interface: the square root kernel's
// bit-by-bit root against the host's correctly rounded square root and cases worked out by hand, the
// arc sine kernel's ranges against asin within a few units in the last place (the EE rounds
// toward zero) and its exact cases, and the two wrappers' domain errors reported in every error
// mode, as a chain on the real error hook, conversions and error-number routine.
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
using slice021::UseRows;

constexpr u32 kReent = 0x00360000;


// Passes and returns raw bits, so that NaN patterns and signed zeros arrive unchanged. Each call
// also checks that the routine leaves its argument register f12 as it was.
u32 FloatCall(u32 routine, u32 x) {
  Context ctx = NewGuestContext();
  SetFloatBits(ctx, 0, x);
  const u32 f0 = CallGuest(ctx, routine, Returns::kFloat).f0;
  EXPECT_EQ(ctx.fpr[12], x) << "f12 kept";
  return f0;
}

TEST(SquareRoot, TheKernelsRootIsCorrectlyRoundedAndNormalisesSubnormals) {
  GuestTable table;
  UseRows(table, {game::kSqrtKernel});
  // 0x00000001 is 2^-149, whose root is sqrt(2) * 2^-75: exponent field 127 - 75 = 52 and the
  // fraction of sqrt(2), hence 0x1A3504F3. A negative argument gives the largest finite float,
  // 0x7F7FFFFF, instead of a NaN, while -0 keeps its sign.
  for (const auto& [x, root] : std::vector<std::pair<u32, u32>>{{0x00000001, 0x1a3504f3},
                                                                {0x007fffff, 0x1fffffff},
                                                                {0x40800000, 0x40000000},
                                                                {0x40000000, 0x3fb504f3},
                                                                {0x7f7fffff, 0x5f7fffff},
                                                                {0x00000000, 0x00000000},
                                                                {0x80000000, 0x80000000},
                                                                {0xbf800000, 0x7f7fffff}}) {
    EXPECT_EQ(Hex32(FloatCall(game::kSqrtKernel, x)), Hex32(root)) << Hex32(x);
  }
  std::mt19937 random(0x298D30);
  for (int i = 0; i < 2000; ++i) {
    // Exponent fields 1 to 254 with a clear sign bit: positive normal values only, for which the
    // host's root can be compared bit for bit.
    const u32 x = (1 + random() % 254) << 23 | (random() & 0x7FFFFF);
    ASSERT_EQ(Hex32(FloatCall(game::kSqrtKernel, x)), Hex32(Bits(std::sqrt(Float(x))))) << Hex32(x);
  }
  struct Heads {
    u32 x;
    size_t normalising, digits;
  };
  // A subnormal is shifted until its top bit reaches bit 23, so 0x00000001 takes 23 rounds and
  // 0x00400000 takes one. The root then takes 25 digits, 24 for the float and one to round by. A
  // negative argument returns before either loop.
  for (const Heads& k : {Heads{0x40800000, 0, 25}, Heads{0x00000001, 23, 25}, Heads{0x00400000, 1, 25},
                         Heads{0xbf800000, 0, 0}}) {
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.x);
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kSqrtKernel, Returns::kFloat);
    EXPECT_EQ(heads.Count(0x00298DB0), k.normalising) << Hex32(k.x);
    EXPECT_EQ(heads.Count(0x00298E18), k.digits) << Hex32(k.x);
  }
}

TEST(ArcSine, TheKernelsRangesAndExactCases) {
  GuestTable table;
  // The square root kernel and the absolute value run for real here, because the arc sine kernel
  // calls into them.
  UseRows(table, {game::kAsinKernel, game::kSqrtKernel, game::kAbs});
  // asin(1) is 0x3FC90FDA, one unit below the float nearest to pi/2, as rounding toward zero
  // gives. Tiny arguments such as 2^-29 come back unchanged, and an argument beyond 1 gives the
  // largest finite float.
  for (const auto& [x, result] : std::vector<std::pair<u32, u32>>{{0x3f800000, 0x3fc90fda},
                                                                  {0xbf800000, 0xbfc90fda},
                                                                  {0x40000000, 0x7f7fffff},
                                                                  {0x31000000, 0x31000000},
                                                                  {0xb1800001, 0xb1800001},
                                                                  {0, 0}}) {
    EXPECT_EQ(Hex32(FloatCall(game::kAsinKernel, x)), Hex32(result)) << Hex32(x);
  }
  // Every range against asin: tiny, below 0.5, 0.5 to 0.975, above 0.975.
  std::mt19937 random(0x2982C8);
  for (int i = 0; i < 3000; ++i) {
    // Drawing bit patterns rather than values gives each power of two from 2^-27 up to 1 the same
    // share. About one in 27 draws, some 110 of the 3000, falls between 0.5 and 1, where the
    // square root is used.
    const u32 x = (random() % 2 ? 0x80000000 : 0) | (0x32000000 + random() % (0x3f800000 - 0x32000000));
    const double exact = std::asin(static_cast<double>(Float(x)));
    const u32 got = FloatCall(game::kAsinKernel, x);
    // The unit in the last place is that of the expected result as a float, so the limit of 3 is
    // equally strict for small and large results.
    const double ulp = std::ldexp(1.0, std::ilogb(static_cast<float>(exact)) - 23);
    ASSERT_LE(std::fabs(static_cast<double>(Float(got)) - exact), 3 * ulp) << Hex32(x) << " gave " << Hex32(got);
  }
  // 0.5 takes the range with the square root, of t = 0.25; 0.975 its upper branch.
  StandIns stand_ins;
  stand_ins.Add(game::kSqrtKernel, [](Context& c) { c.fpr[0] = Bits(std::sqrt(Float(c.fpr[12]))); });
  // The last two values are neighbouring floats on either side of the switch near 0.975. Both
  // still have to ask for the root of (1 - x) / 2.
  for (const u32 x : {0x3f000000u, 0x3f79999au, 0x3f799999u}) {
    FloatCall(game::kAsinKernel, x);
    EXPECT_EQ(stand_ins.Calls(game::kSqrtKernel).back().fpr[0], Bits((1.0f - Float(x)) * 0.5f)) << Hex32(x);
    // The return address lies past the kernel's entry and the stack pointer is 32 bytes down, so
    // the call comes from inside the kernel's own frame.
    EXPECT_GT(stand_ins.Calls(game::kSqrtKernel).back().Ra(), game::kAsinKernel);
    EXPECT_EQ(stand_ins.Calls(game::kSqrtKernel).back().Sp(), kTestSp - 32);
  }
  // Both sides of the switch must agree with asin to about two and a half units in the last place,
  // so the two branches meet without a visible step.
  EXPECT_NEAR(Float(FloatCall(game::kAsinKernel, 0x3f79999a)), std::asin(Float(0x3f79999a)), 3e-7);
  EXPECT_NEAR(Float(FloatCall(game::kAsinKernel, 0x3f799999)), std::asin(Float(0x3f799999)), 3e-7);
}

TEST(ArcSineAndSquareRoot, DomainErrorsAreReportedByTheErrorMode) {
  sdk::UseEveryRow();
  Put32(game::kReentWord, kReent);
  // The constant is a double that the square root wrapper narrows for its result: -1.5 comes back
  // as 0xBFC00000.
  Put64(0x0043BF88, std::bit_cast<u64>(-1.5));
  constexpr u32 kAsTheKernel = 0x12345678;  // a NaN pattern is never reported: the kernel's value
  struct Case {
    const char* what;
    u32 routine;
    u32 x;
    i32 mode;
    u32 result;
    u32 error_number;  // 0xCDCDCDCD: untouched
    bool hook;
  };
  // Mode 0 returns 0 for either routine. In modes 1 and 2 the square root returns the constant,
  // while the arc sine still returns 0.
  const Case cases[] = {
      {"sqrt(-1), no reporting", game::kSqrt, 0xbf800000, -1, 0x7f7fffff, 0xCDCDCDCD, false},
      {"sqrt(-1), mode 0", game::kSqrt, 0xbf800000, 0, 0, 33, true},
      {"sqrt(-1), mode 1", game::kSqrt, 0xbf800000, 1, 0xbfc00000, 33, true},
      {"sqrt(-1), mode 2", game::kSqrt, 0xbf800000, 2, 0xbfc00000, 33, false},
      {"sqrt(4)", game::kSqrt, 0x40800000, 0, 0x40000000, 0xCDCDCDCD, false},
      {"sqrt(-0)", game::kSqrt, 0x80000000, 0, 0x80000000, 0xCDCDCDCD, false},
      {"sqrt of a NaN pattern", game::kSqrt, 0xffc00000, 0, kAsTheKernel, 0xCDCDCDCD, false},
      {"asin of a NaN pattern", game::kArcSin, 0x7fc00000, 0, kAsTheKernel, 0xCDCDCDCD, false},
      {"asin(2), no reporting", game::kArcSin, 0x40000000, -1, 0x7f7fffff, 0xCDCDCDCD, false},
      {"asin(2), mode 0", game::kArcSin, 0x40000000, 0, 0, 33, true},
      {"asin(-2), mode 1", game::kArcSin, 0xc0000000, 1, 0, 33, true},
      {"asin(2), mode 2", game::kArcSin, 0x40000000, 2, 0, 33, false},
      {"asin(1)", game::kArcSin, 0x3f800000, 0, 0x3fc90fda, 0xCDCDCDCD, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Put32(game::kMathErrorMode, static_cast<u32>(k.mode));
    Poison(kReent, 4);
    StandIns stand_ins;
    stand_ins.Add(game::kHook, StandIns::Returns(0));
    // The record is part of the wrapper's frame and has to be copied during the call, since that
    // stack space is free again afterwards.
    stand_ins.Capture(game::kHook, {StandIns::AtRegister(lifted::kA0, 40)});
    const u32 expected = k.result != kAsTheKernel
                             ? k.result
                             : FloatCall(k.routine == game::kSqrt ? game::kSqrtKernel : game::kAsinKernel, k.x);
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.x);
    EXPECT_EQ(Hex32(CallGuest(ctx, k.routine, Returns::kFloat).f0), Hex32(expected));
    EXPECT_EQ(Hex32(Get32(kReent)), Hex32(k.error_number));
    ASSERT_EQ(stand_ins.Calls(game::kHook).size(), k.hook ? 1u : 0u);
    if (!k.hook) continue;
    const RecordedCall& hook = stand_ins.Calls(game::kHook)[0];
    const u32 frame = k.routine == game::kArcSin ? 96 : 112;
    EXPECT_EQ(hook.Arg(0), kTestSp - frame) << "the record at sp+0 of the wrapper's frame";
    const std::vector<u32> record = sdk::WindowWords(hook.windows[0]);
    // The record holds doubles even for the float routines, so the argument is widened before the
    // comparison; the widening is exact.
    const u64 argument = std::bit_cast<u64>(static_cast<double>(Float(k.x)));
    // The result field is filled before the hook runs: 0, except for the square root in a mode
    // other than 0.
    const u64 error_result = k.routine == game::kSqrt && k.mode != 0 ? std::bit_cast<u64>(-1.5) : 0;
    EXPECT_EQ(record[0], 1u) << "a domain error";
    EXPECT_EQ(record[1], k.routine == game::kArcSin ? 0x0043BF70u : 0x0043BF80u) << "the name";
    EXPECT_EQ(record[2] | static_cast<u64>(record[3]) << 32, argument);
    EXPECT_EQ(record[4] | static_cast<u64>(record[5]) << 32, argument);
    EXPECT_EQ(record[6] | static_cast<u64>(record[7]) << 32, error_result);
    EXPECT_EQ(record[8], 0u) << "err";
  }
  // A hook that leaves an error number of its own in err, and the library's own hook.
  Put32(game::kMathErrorMode, 1);
  {
    StandIns stand_ins;
    // The hook writes 77 into err, at +32 of the record, and returns 1 for handled. The wrapper
    // must then leave out its own 33 and copy 77 to the error number, while the result field, left
    // alone, still supplies -1.5.
    stand_ins.Add(game::kHook, [](Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 32, 77);
      c.gpr[lifted::kV0] = 1;
    });
    EXPECT_EQ(FloatCall(game::kSqrt, 0xbf800000), 0xbfc00000u);
    EXPECT_EQ(Get32(kReent), 77u);
  }
  ResetRuntime();
  sdk::UseEveryRow();
  Put32(game::kReentWord, kReent);
  Put32(game::kMathErrorMode, 0);
  EXPECT_EQ(FloatCall(game::kSqrt, 0xbf800000), 0u);
  EXPECT_EQ(Get32(kReent), 33u) << "the library's hook returns 0";
}

}  // namespace
}  // namespace zo2zori::testing
