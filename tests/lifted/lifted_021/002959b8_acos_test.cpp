// The double-precision arc cosine and square root at their interface, as chains on the real
// software double routines: the square root kernel against the host's correctly rounded square
// root and cases worked out by hand with its budget points and comparison calls; the arc cosine
// kernel's ranges with a constant table laid from fdlibm's published coefficients, against acos;
// and both wrappers' domain errors by the error mode.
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
using slice021::D;
using slice021::V;
using slice021::Hex64;

constexpr u32 kAcosKernel = 0x002979F0;
// Guest memory lent to the library as its reentrancy block; the tests read the error number from
// its first word.
constexpr u32 kReent = 0x00360000;

// fdlibm's arc cosine constants (e_acos.c) laid in the three ranges' copies of the table.
void PutAcosTable() {
  const double pi = 3.14159265358979311600e+00, pio2_hi = 1.57079632679489655800e+00,
               pio2_lo = 6.12323399573676603587e-17;
  const double p[6] = {1.66666666666666657415e-01, -3.25565818622400915405e-01, 2.01212532134862925881e-01,
                       -4.00555345006794114027e-02, 7.91534994289814532176e-04, 3.47933107596021167570e-05};
  // The leading 0 only makes the indexes agree with fdlibm's qS1 to qS4. The loop below never
  // stores it.
  const double q[5] = {0, -2.40339491173441421878e+00, 2.02094576023350569471e+00, -6.88283971605453293030e-01,
                       7.70381505559019352791e-02};
  // Both sums round back to their large term, since the small one is less than half a unit in the
  // last place: the words hold the doubles nearest to pi and pi/2.
  Put64(0x0043C000, D(pi + 2.0 * pio2_lo));
  Put64(0x0043C008, D(pio2_hi + pio2_lo));
  // Each copy takes 80 bytes, six p and four q coefficients with the highest power first, the
  // order in which Horner's scheme uses them. The copies start 96 bytes apart, and the 16 bytes
  // between them hold the pairs written after the loop.
  for (const u32 base : {0x0043C010u, 0x0043C070u, 0x0043C0D0u}) {
    for (u32 k = 0; k < 6; ++k) Put64(base + 8 * k, D(p[5 - k]));
    for (u32 k = 0; k < 4; ++k) Put64(base + 48 + 8 * k, D(q[4 - k]));
  }
  Put64(0x0043C060, D(pio2_lo));
  Put64(0x0043C068, D(pio2_hi));
  Put64(0x0043C0C0, D(pio2_lo));
  Put64(0x0043C0C8, D(pi));
}

TEST(DoubleSquareRoot, TheKernelIsCorrectlyRoundedAndPassesItsBudgetPoints) {
  sdk::UseEveryRow();
  // The hand-worked cases cover exact and inexact roots, both zeros with their signs kept, and the
  // ends of the range. The smallest subnormal, 2^-1074, has the exact root 2^-537, whose exponent
  // field is 1023 - 537 = 0x1E6.
  for (const auto& [x, root] : std::vector<std::pair<u64, u64>>{{0x4010000000000000, 0x4000000000000000},
                                                                {0x4000000000000000, 0x3ff6a09e667f3bcd},
                                                                {0, 0},
                                                                {0x8000000000000000, 0x8000000000000000},
                                                                {1, 0x1e60000000000000},
                                                                {0x7fefffffffffffff, 0x5fefffffffffffff},
                                                                {0x4008000000000000, 0x3ffbb67ae8584caa}}) {
    EXPECT_EQ(Hex64(Call(game::kDSqrtKernel, {x}, Returns::kDoubleword).v0), Hex64(root)) << Hex64(x);
  }
  std::mt19937_64 random(0x297FC0);
  for (int i = 0; i < 300; ++i) {
    // The exponent field runs from 1 to 2046 and the sign stays 0, so only positive normal numbers
    // are drawn; zeros and a subnormal are in the list above.
    const u64 x = (1 + random() % 2046) << 52 | (random() & ((u64{1} << 52) - 1));
    ASSERT_EQ(Hex64(Call(game::kDSqrtKernel, {x}, Returns::kDoubleword).v0), Hex64(D(std::sqrt(V(x))))) << Hex64(x);
  }
  struct Heads {
    u64 x;
    size_t entry, words, bits, compares;
  };
  // For x = 1, two moves by 21 bits bring bit 0 to bit 42, which is bit 10 of the high word, and
  // 10 single shifts bring that to bit 20. The comparisons belong to rounding an inexact root, so
  // of these four only the root of 2 makes them.
  for (const Heads& k : {Heads{1, 1, 2, 10, 0}, Heads{0x4010000000000000, 0, 0, 0, 0},
                         Heads{0x3ff0000000000000, 0, 0, 0, 0}, Heads{0x4000000000000000, 0, 0, 0, 2}}) {
    SCOPED_TRACE(Hex64(k.x));
    StandIns stand_ins;
    stand_ins.Add(game::kCompare, StandIns::Returns(0));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.x});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kDSqrtKernel, Returns::kDoubleword);
    EXPECT_EQ(heads.Count(0x00298064), k.entry);
    EXPECT_EQ(heads.Count(0x00298078), k.words);
    EXPECT_EQ(heads.Count(0x002980A8), k.bits);
    // 22 steps for the high word and 32 for the low one yield 54 bits, the 53 of a double and one
    // to round by, whatever x is.
    EXPECT_EQ(heads.Count(0x00298148), 22u);
    EXPECT_EQ(heads.Count(0x00298180), 32u);
    ASSERT_EQ(stand_ins.Calls(game::kCompare).size(), k.compares);
    for (const RecordedCall& call : stand_ins.Calls(game::kCompare)) {
      EXPECT_EQ(call.Arg(0), 0x3FF0000000000000u);
      EXPECT_EQ(call.Arg(1), 0x3FF0000000000000u);
    }
  }
}

TEST(DoubleArcCosine, TheKernelsRangesAgreeWithAcos) {
  sdk::UseEveryRow();
  PutAcosTable();
  // The ends and both zeros are compared bit for bit: acos(1) is +0, and the others are the
  // table's own words, returned without further rounding.
  EXPECT_EQ(Call(kAcosKernel, {D(1.0)}, Returns::kDoubleword).v0, 0u);
  EXPECT_EQ(Call(kAcosKernel, {D(-1.0)}, Returns::kDoubleword).v0, Get64(0x0043C000));
  EXPECT_EQ(Call(kAcosKernel, {0}, Returns::kDoubleword).v0, Get64(0x0043C008));
  EXPECT_EQ(Call(kAcosKernel, {0x8000000000000000}, Returns::kDoubleword).v0, Get64(0x0043C008));
  std::mt19937_64 random(0x2979F0);
  std::vector<double> xs = {0.5, -0.5, 0.4999999999999999, -0.4999999999999999, 0.75, -0.75, 1e-10, 0.999999};
  // 53 random bits over 2^52 give a value in [0, 2), so x lies in [-1, 1). It never reaches 1,
  // where acos is 0 and the tolerance below would have no exponent to work from.
  for (int i = 0; i < 120; ++i) xs.push_back(static_cast<double>(random() >> 11) / std::ldexp(1.0, 52) - 1.0);
  for (const double x : xs) {
    const double got = V(Call(kAcosKernel, {D(x)}, Returns::kDoubleword).v0);
    // The tolerance is two units in the last place of the expected result, so it shrinks along
    // with acos near x = 1.
    EXPECT_NEAR(got, std::acos(x), 2 * std::ldexp(1.0, std::ilogb(std::acos(x)) - 52)) << x;
  }
}

TEST(DoubleArcCosineAndSquareRoot, DomainErrorsAreReportedByTheErrorMode) {
  sdk::UseEveryRow();
  PutAcosTable();
  Put32(game::kReentWord, kReent);
  // A recognisable value in the constant that the square root returns for a domain error in the
  // modes other than 0.
  Put64(0x0043BF68, D(-7.0));
  struct Case {
    const char* what;
    u32 routine;
    double x;
    // -1 reports nothing and keeps the kernel's value, 0 and 1 go through the hook, and 2 sets the
    // error number without calling it.
    i32 mode;
    u64 result;  // kAsTheKernel: the kernel's value
    u32 error_number;
    bool hook;
  };
  constexpr u64 kAsTheKernel = 0x1234;
  // The zero and NaN cases guard the domain test: -0 has its sign bit set but is not below zero,
  // and a NaN with the sign bit set must not be reported either.
  const Case cases[] = {
      {"sqrt(-1), no reporting", game::kDoubleSqrt, -1.0, -1, kAsTheKernel, 0xCDCDCDCD, false},
      {"sqrt(-1), mode 0", game::kDoubleSqrt, -1.0, 0, 0, 33, true},
      {"sqrt(-1), mode 1", game::kDoubleSqrt, -1.0, 1, D(-7.0), 33, true},
      {"sqrt(-1), mode 2", game::kDoubleSqrt, -1.0, 2, D(-7.0), 33, false},
      {"sqrt(9)", game::kDoubleSqrt, 9.0, 0, D(3.0), 0xCDCDCDCD, false},
      {"sqrt(-0)", game::kDoubleSqrt, -0.0, 0, D(-0.0), 0xCDCDCDCD, false},
      {"sqrt of a NaN", game::kDoubleSqrt, -std::nan(""), 0, kAsTheKernel, 0xCDCDCDCD, false},
      {"acos(2), no reporting", game::kAcos, 2.0, -1, kAsTheKernel, 0xCDCDCDCD, false},
      {"acos(2), mode 0", game::kAcos, 2.0, 0, 0, 33, true},
      {"acos(-2), mode 1", game::kAcos, -2.0, 1, 0, 33, true},
      {"acos(2), mode 2", game::kAcos, 2.0, 2, 0, 33, false},
      {"acos(1)", game::kAcos, 1.0, 0, 0, 0xCDCDCDCD, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Put32(game::kMathErrorMode, static_cast<u32>(k.mode));
    // The poison makes an error number that was never written show as 0xCDCDCDCD.
    Poison(kReent, 4);
    // For unreported cases the kernel is called directly, so the test demands that the wrapper
    // pass its value on unchanged, whatever its bits are.
    const u64 expected =
        k.result != kAsTheKernel
            ? k.result
            : Call(k.routine == game::kDoubleSqrt ? game::kDSqrtKernel : kAcosKernel, {D(k.x)}, Returns::kDoubleword)
                  .v0;
    StandIns stand_ins;
    // Returning 0 tells the wrapper that the hook did not handle the error, and the wrapper then
    // stores 33 itself.
    stand_ins.Add(game::kHook, StandIns::Returns(0));
    // The record lies in the wrapper's stack frame, so its 40 bytes are copied while the hook is
    // being called.
    stand_ins.Capture(game::kHook, {StandIns::AtRegister(lifted::kA0, 40)});
    EXPECT_EQ(Hex64(Call(k.routine, {D(k.x)}, Returns::kDoubleword).v0), Hex64(expected));
    EXPECT_EQ(Hex32(Get32(kReent)), Hex32(k.error_number));
    ASSERT_EQ(stand_ins.Calls(game::kHook).size(), k.hook ? 1u : 0u);
    if (!k.hook) continue;
    const RecordedCall& hook = stand_ins.Calls(game::kHook)[0];
    EXPECT_EQ(hook.Arg(0), kTestSp - (k.routine == game::kAcos ? 112 : 144)) << "the record at sp+0";
    const std::vector<u32> record = sdk::WindowWords(hook.windows[0]);
    EXPECT_EQ(record[0], 1u);
    EXPECT_EQ(record[1], k.routine == game::kAcos ? 0x0043BF58u : 0x0043BF60u);
    // A routine with one argument fills both argument fields with it. The result field then holds
    // the value the wrapper returns if the hook leaves it alone.
    EXPECT_EQ(record[2] | static_cast<u64>(record[3]) << 32, D(k.x));
    EXPECT_EQ(record[4] | static_cast<u64>(record[5]) << 32, D(k.x));
    EXPECT_EQ(record[6] | static_cast<u64>(record[7]) << 32, k.result);
    EXPECT_EQ(record[8], 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
