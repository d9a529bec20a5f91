// The software double-precision arithmetic at its interface: add, subtract, multiply, divide and
// compare against the host's IEEE arithmetic (round to nearest) on random normal operands, the
// library's departures (denormals as zeros, truncated tiny results, the one NaN, NaN payloads)
// as tables of cases worked out by hand, the entry routines' frames and calls, the budget points, and
// the addition step's choice of record with what it writes; the conversions between doubles and
// 32-bit integers, negation and the double built from parts; the math library's error-reporting
// helpers.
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
using slice021::Hex64;
using slice021::UseRows;

// Converts a double to an unsigned 32-bit integer, cutting off the fraction and clamping to 0 and
// 0xFFFFFFFF. The result is sign-extended in its register: 2147483648.0 gives 0xFFFFFFFF80000000.
constexpr u32 kToUnsigned = 0x0029C588;
// Negation does more than flip the top bit: a denormal comes out as a signed zero and a NaN gets
// its quiet bit, as the cases for it show.
constexpr u32 kNegate = 0x0029C628;

// The routines for tests that let the arithmetic call its own helpers. Tests that replace a
// callee, or run one routine alone, name a shorter list.
const std::initializer_list<u32> kRows = {
    game::kPack29B9F0,  game::kUnpack,      game::kAddStep,     game::kDoubleAdd, game::kDoubleSub,
    game::kDoubleMul,   game::kDiv,         game::kCompareStep, game::kCompare,   game::kMultiply64,
    game::kI32ToDouble, game::kDoubleToI32, kToUnsigned,        kNegate,          game::kDFromParts,
    game::kDoubleToU64, game::kFloatToU64,  game::kI64ToDouble, 0x0029D288,       0x0029C7F8};

// Compares bit for bit, with doubles passed and returned in the integer registers. The host has to
// be in its default round-to-nearest mode for the expected values to hold.
TEST(SoftDouble, RandomNormalOperandsAgreeWithTheHostsIeeeArithmetic) {
  GuestTable table;
  UseRows(table, kRows);
  std::mt19937_64 random(0x29BE00);
  // Operands with exponents within 2^-200 to 2^200, so that every result is a normal number; some
  // pairs share their exponent or their leading bits, for the cancellations and exact ties.
  const auto operand = [&random] {
    // The biased exponent runs from 823 to 1223. Products and quotients then stay within about
    // 2^401 either way, far inside the normal range.
    const u64 exponent = 1023 - 200 + random() % 401;
    u64 fraction = random() & ((u64{1} << 52) - 1);
    // One operand in four loses up to 51 low fraction bits. At a shift of 51 only the top fraction
    // bit can remain, and such short fractions make exact ties likely.
    if (random() % 4 == 0) fraction &= ~u64{0} << (random() % 52);
    return (random() & u64{1} << 63) | exponent << 52 | fraction;
  };
  int failures = 0;
  // The limit is tested once per pair, and a pair can add up to five failures, so slightly more
  // than ten may be printed.
  for (int i = 0; i < 4000 && failures < 10; ++i) {
    const u64 a = operand();
    u64 b = operand();
    // Every fifth pair gives b the exponent of a and leaves b its sign and fraction.
    if (i % 5 == 0) b = (b & (u64{1} << 63 | ((u64{1} << 52) - 1))) | (a & (u64{0x7FF} << 52));
    // Every seventh pair makes b equal to a but for the low eight bits and perhaps the sign, so
    // that adding or subtracting cancels nearly all leading bits. This replaces the change above
    // when both apply.
    if (i % 7 == 0) b = a ^ (random() & 0xFF) ^ (random() % 2 ? u64{1} << 63 : 0);
    const double x = std::bit_cast<double>(a);
    const double y = std::bit_cast<double>(b);
    const struct {
      u32 routine;
      u64 expected;
    } checks[] = {{game::kDoubleAdd, D(x + y)},
                  {game::kDoubleSub, D(x - y)},
                  {game::kDoubleMul, D(x * y)},
                  {game::kDiv, D(x / y)}};
    for (const auto& check : checks) {
      const u64 got = Call(check.routine, {a, b}, Returns::kDoubleword).v0;
      if (got != check.expected) {
        ++failures;
        ADD_FAILURE() << Hex32(check.routine) << " " << Hex64(a) << ", " << Hex64(b) << " gave " << Hex64(got)
                      << ", not " << Hex64(check.expected);
      }
    }
    const i32 order = x < y ? -1 : x > y ? 1 : 0;
    const i32 compared = static_cast<i32>(Call(game::kCompare, {a, b}, Returns::kWord).v0);
    // Both sides are reduced to -1, 0 or 1, so only the sign of the comparison counts here. The
    // exact values are checked in the next test.
    if ((compared > 0) - (compared < 0) != order) {
      ++failures;
      ADD_FAILURE() << "compare " << Hex64(a) << ", " << Hex64(b) << " gave " << compared;
    }
  }
}

TEST(SoftDouble, TheLibrarysOwnResults) {
  GuestTable table;
  UseRows(table, kRows);
  // kNan is the positive pattern with only the quiet bit set, the one the library makes itself for
  // invalid operations such as infinity minus infinity.
  constexpr u64 kInf = 0x7FF0000000000000, kMinusInf = 0xFFF0000000000000, kNan = 0x7FF8000000000000;
  constexpr u64 kOne = 0x3FF0000000000000, kMinusOne = 0xBFF0000000000000, kTwo = 0x4000000000000000;
  constexpr u64 kMinusZero = u64{1} << 63, kMax = 0x7FEFFFFFFFFFFFFF;
  // 2^-53 is half the gap between 1 and the next double. Adding it to 1 is a tie that goes down to
  // the even 1, and adding three times as much is a tie that goes up to 0x3FF0000000000002.
  const u64 ulp_half = D(std::ldexp(1.0, -53));
  struct Case {
    u32 routine;
    u64 a, b, result;
  };
  // Three rules to keep in mind: a denormal operand counts as zero, so 1 times infinity is a NaN.
  // A tiny result is cut off: half of 0x0010000000000003 ends in 1, where rounding to even would
  // give 2. Of two NaNs the first keeps its payload, and multiplication combines the signs while
  // division leaves the NaN's sign.
  const Case cases[] = {
      {game::kDoubleAdd, kOne, ulp_half, kOne},
      {game::kDoubleAdd, kOne, D(3 * std::ldexp(1.0, -53)), 0x3FF0000000000002},
      {game::kDoubleMul, kMax, kTwo, kInf},
      {game::kDoubleAdd, kMax, D(std::ldexp(1.0, 970)), kInf},
      {game::kDoubleAdd, 1, 0, 0},
      {game::kDoubleMul, 1, kInf, kNan},
      {game::kDoubleMul, 0x0010000000000003, D(0.5), 0x0008000000000001},
      {game::kDoubleSub, kInf, kInf, kNan},
      {game::kDoubleAdd, kMinusInf, kInf, kNan},
      {game::kDiv, 0, 0, kNan},
      {game::kDiv, kInf, kMinusInf, kNan},
      {game::kDoubleMul, kMinusZero, kInf, kNan},
      {game::kDiv, kOne, 0, kInf},
      {game::kDiv, kMinusOne, 0, kMinusInf},
      {game::kDiv, kOne, kMinusZero, kMinusInf},
      {game::kDiv, kInf, 0, kInf},
      {game::kDiv, kOne, kInf, 0},
      {game::kDiv, kMinusOne, kInf, kMinusZero},
      {game::kDiv, 0, kInf, 0},
      {game::kDoubleAdd, kMinusZero, kMinusZero, kMinusZero},
      {game::kDoubleAdd, 0, kMinusZero, 0},
      {game::kDoubleSub, kOne, kOne, 0},
      {game::kDoubleSub, kMinusZero, 0, kMinusZero},
      {game::kDoubleSub, kMinusZero, kMinusZero, 0},
      {game::kDoubleAdd, 0x7FF0000000000001, kOne, 0x7FF8000000000001},
      {game::kDoubleSub, kOne, 0xFFF8000000000123, 0x7FF8000000000123},
      {game::kDoubleMul, 0xFFF8000000000123, kMinusOne, 0x7FF8000000000123},
      {game::kDoubleMul, kMinusOne, 0x7FF0000000000001, 0xFFF8000000000001},
      {game::kDoubleAdd, 0x7FF0000000000005, 0xFFF8000000000007, 0x7FF8000000000005},
      {game::kDiv, 0xFFF8000000000123, kMinusOne, 0xFFF8000000000123},
      {game::kDiv, kOne, D(3.0), D(1.0 / 3.0)},
      {game::kDoubleMul, D(0.1), D(0.1), D(0.1 * 0.1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + " " + Hex64(k.a) + ", " + Hex64(k.b));
    EXPECT_EQ(Hex64(Call(k.routine, {k.a, k.b}, Returns::kDoubleword).v0), Hex64(k.result));
  }
  // A NaN on either side gives 1, even against itself, so a result of 1 does not prove that a is
  // greater. The two zeros are equal, and the denormal 1 equals 0.
  struct Order {
    u64 a, b;
    i32 result;
  };
  // clang-format off
  const Order orders[] = {
      {kNan, kOne, 1},   {kOne, kNan, 1},          {kNan, kNan, 1},      {kMinusInf, kInf, -1}, {kInf, kInf, 0},
      {0, kMinusZero, 0}, {kMinusOne, D(-2.0), 1}, {1, 0, 0},            {kInf, kMinusInf, 1},  {kMinusZero, kOne, -1},
      {kOne, kMinusZero, 1}, {D(-3.0), 0, -1},     {kMinusOne, kOne, -1}, {kTwo, kOne, 1},      {kOne, kOne, 0},
  };
  // clang-format on
  for (const Order& k : orders) {
    SCOPED_TRACE("compare " + Hex64(k.a) + ", " + Hex64(k.b));
    EXPECT_EQ(static_cast<i32>(Call(game::kCompare, {k.a, k.b}, Returns::kWord).v0), k.result);
  }
}

// The step is replaced by one that returns its first argument, the record of A. The entry routine
// must then pack 1.5, which shows that it follows the returned pointer and not a fixed place.
TEST(SoftDouble, TheEntryRoutinesUnpackIntoTheirFramesAndPackTheStepsRecord) {
  struct Case {
    u32 routine;
    // size is the length of the routine's code, used to bound the return address. frame is its
    // stack use, and operands the offset in it where the two arguments are kept.
    u32 size, frame, operands;
    bool flips;
  };
  for (const Case& k : {Case{game::kDoubleAdd, 88, 144, 96, false}, Case{game::kDoubleSub, 104, 144, 96, true},
                        Case{game::kCompare, 80, 112, 64, false}}) {
    SCOPED_TRACE(Hex32(k.routine));
    // Each routine gets a reset runtime and a new table, so that nothing on the stack or in the
    // table is left over from the previous one.
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine, game::kUnpack, game::kPack29B9F0});
    StandIns stand_ins;
    const u32 step = k.routine == game::kCompare ? game::kCompareStep : game::kAddStep;
    stand_ins.Add(step, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; });
    // The record of B is copied at the moment of the call, when a subtraction must already have
    // changed its sign.
    stand_ins.Capture(step, {StandIns::AtRegister(lifted::kA1, 24)});
    Poison(kTestSp - k.frame, k.frame);
    // Taken after the poisoning, so that the fill itself does not show up as a change.
    MemorySnapshot snapshot({{kTestSp - 0x200, 0x200}});
    const u64 result =
        Call(k.routine, {D(1.5), D(-2.0)}, k.routine == game::kCompare ? Returns::kWord : Returns::kDoubleword).v0;
    ASSERT_EQ(stand_ins.Calls(step).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(step)[0];
    // The records stand 32 bytes apart at the bottom of the frame: A at sp, B at sp+32 and, for
    // the addition step only, room for the result at sp+64.
    const u32 sp = kTestSp - k.frame;
    EXPECT_EQ(call.Arg(0), sp);
    EXPECT_EQ(call.Arg(1), sp + 32);
    if (step == game::kAddStep) {
      EXPECT_EQ(call.Arg(2), sp + 64);
    }
    EXPECT_GT(call.Ra(), k.routine) << "called from inside the routine";
    // A return address lies behind the call, so it is above the entry and at most at the end of
    // the code.
    EXPECT_LE(call.Ra(), k.routine + k.size);
    EXPECT_EQ(Get64(sp + k.operands), D(1.5));
    EXPECT_EQ(Get64(sp + k.operands + 8), D(-2.0));
    // Word 1 of a record is the sign. -2.0 has 1 there, and subtraction turns it into 0 before it
    // uses the same step as addition.
    EXPECT_EQ(sdk::WindowWords(call.windows[0])[1], k.flips ? 0u : 1u) << "B's sign when the step is called";
    // Comparison has no record to pack: the step's return value passes through unchanged, here the
    // record address sign-extended from 32 bits.
    if (k.routine == game::kCompare) {
      EXPECT_EQ(static_cast<i64>(result), static_cast<i64>(static_cast<i32>(sp))) << "the step's v0";
    } else {
      EXPECT_EQ(result, D(1.5)) << "the pack of the record the step named (A)";
    }
    EXPECT_EQ(snapshot.ChangesOutside({{sp, k.frame}}), "") << "nothing written outside the frame";
  }
}

TEST(SoftDouble, TheBudgetPointsOfTheLoops) {
  GuestTable table;
  UseRows(table, kRows);
  // counts pairs the address of a loop head with the number of passes expected there.
  struct Case {
    const char* what;
    u32 routine;
    u64 a, b;
    std::vector<std::pair<u32, size_t>> counts;
  };
  // The counts follow from the exponents. 8 + 1 moves B by 3 places. 1 - 0.75 moves B by 1, and
  // the result 0.25 needs 2 places to be normal again. 1.9 times 1.9 is 3.61, one binary place
  // longer than 1 times 1, and takes one pass less at 0x0029C0D8. A quotient takes 61 passes, a
  // zero dividend none.
  const Case cases[] = {
      {"B aligned by 3", game::kDoubleAdd, D(8.0), D(1.0), {{0x0029BCA0, 3}, {0x0029BCD8, 0}, {0x0029BD88, 0}}},
      {"A aligned by 5", game::kDoubleAdd, D(1.0), D(32.0), {{0x0029BCA0, 0}, {0x0029BCD8, 5}, {0x0029BD88, 0}}},
      {"normalised after a cancellation", game::kDoubleSub, D(1.0), D(0.75), {{0x0029BCA0, 1}, {0x0029BD88, 2}}},
      {"operands 64 apart are not aligned", game::kDoubleAdd, D(std::ldexp(1.0, 64)), D(1.0), {{0x0029BCA0, 0}}},
      {"a normalised product", game::kDoubleMul, D(1.0), D(1.0), {{0x0029C080, 0}, {0x0029C0D8, 4}}},
      {"a larger product", game::kDoubleMul, D(1.9), D(1.9), {{0x0029C080, 0}, {0x0029C0D8, 3}}},
      {"a quotient", game::kDiv, D(1.0), D(3.0), {{0x0029C26C, 61}, {0x0029C1E4, 0}}},
      {"a zero dividend", game::kDiv, 0, D(3.0), {{0x0029C26C, 0}, {0x0029C1E4, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a, k.b});
    // The counter has to be attached to the context before the call, or the passes would go
    // uncounted.
    LoopHeads heads(ctx);
    CallGuest(ctx, k.routine, Returns::kDoubleword);
    for (const auto& [head, count] : k.counts) EXPECT_EQ(heads.Count(head), count) << Hex32(head);
  }
}

TEST(SoftDouble, TheAdditionStepNamesItsRecordAndWritesOnlyTheResult) {
  GuestTable table;
  UseRows(table, {game::kAddStep});
  FixtureHeap heap;
  // Records by their fields: class, sign, exponent, fraction.
  const auto record = [&heap](u32 cls, u32 sign, u32 exponent = 0, u64 fraction = 0) {
    // A record is 24 bytes, with the fraction in the last 8. The word at offset 12 belongs to no
    // field, and its filler 0xABCD shows whether a record was copied whole or built field by
    // field.
    return heap.Record(24, {U32(0, cls), U32(4, sign), U32(8, exponent), U32(12, 0xABCD), U64(16, fraction)});
  };
  // The leading one of a normalised fraction sits at bit 60, so the value 1 is exponent 0 with
  // fraction 2^60.
  constexpr u64 kLead = u64{1} << 60;
  // The classes used here are 1 for a NaN, 2 for a zero, 3 for an ordinary number and 4 for an
  // infinity.
  const u32 nan = record(1, 0, 0, 5), inf = record(4, 0), minus_inf = record(4, 1), zero = record(2, 0),
            minus_zero = record(2, 1), one = record(3, 0, 0, kLead), minus_one = record(3, 1, 0, kLead);
  const u32 r = heap.Alloc(24, 8);
  struct Case {
    const char* what;
    u32 a, b;
    u32 chosen;  // 0: R
    std::vector<u32> r_words;  // the result record when R
  };
  // Two zeros are copied whole into R, filler included, and the sign stays negative only if both
  // are. A sum is built field by field, so word 3 keeps the poison: 1 + 1 gives exponent 1 with
  // fraction 2^60. 1 - 1 stays in class 3 with fraction 0, and packing later turns it into a zero.
  const Case cases[] = {
      {"A a NaN", nan, inf, nan, {}},
      {"B a NaN", one, nan, nan, {}},
      {"opposite infinities", inf, minus_inf, game::kDoubleNanRecord, {}},
      {"equal infinities", inf, inf, inf, {}},
      {"B infinite", one, minus_inf, minus_inf, {}},
      {"B zero", one, zero, one, {}},
      {"A zero", zero, minus_one, minus_one, {}},
      {"two zeros", minus_zero, zero, 0, {2, 0, 0, 0xABCD, 0, 0}},
      {"two negative zeros", minus_zero, minus_zero, 0, {2, 1, 0, 0xABCD, 0, 0}},
      {"1 + 1", one, one, 0, {3, 0, 1, 0xCDCDCDCD, 0, 0x10000000}},
      {"1 - 1", one, minus_one, 0, {3, 0, 0, 0xCDCDCDCD, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Poison(r, 24);
    // The window starts at the base of the fixture heap and takes in the operand records as well
    // as R, so a write to an input would be seen.
    MemorySnapshot snapshot({{FixtureHeap::kDefaultBase, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a, k.b, r});
    EXPECT_EQ(CallGuest(ctx, game::kAddStep, Returns::kWord).Word(), static_cast<i32>(k.chosen == 0 ? r : k.chosen));
    // When the step names an existing record it must leave R alone too, so R still holds its
    // poison and there are no words to compare.
    if (k.chosen != 0) {
      EXPECT_EQ(snapshot.Describe(), "") << "nothing written";
      continue;
    }
    EXPECT_EQ(GetWords(r, 6), k.r_words);
    EXPECT_EQ(snapshot.ChangesOutside({{r, 24}}), "") << "only R written";
  }
}

// ---- conversions ----

TEST(SoftDoubleConversions, TheLibrarysOwnResults) {
  GuestTable table;
  UseRows(table, kRows);
  // Words are held sign-extended in 64-bit registers, so -1 is passed and expected as all ones.
  const auto s = [](i64 v) { return static_cast<u64>(v); };
  struct Case {
    u32 routine;
    u64 a, result;
  };
  // Conversion to an integer cuts toward zero, so -7.5 gives -7, and it clamps: 2147483648.0 gives
  // 0x7FFFFFFF. A NaN of either sign gives 0, while the infinities go to the nearest limit.
  const Case cases[] = {
      {game::kI32ToDouble, s(-2147483648LL), 0xC1E0000000000000},
      {game::kI32ToDouble, 0, 0},
      {game::kI32ToDouble, 1, 0x3FF0000000000000},
      {game::kI32ToDouble, s(-1), 0xBFF0000000000000},
      {game::kI32ToDouble, 2147483647, 0x41DFFFFFFFC00000},
      {game::kDoubleToI32, D(2147483648.0), 0x7FFFFFFF},
      {game::kDoubleToI32, D(1e300), 0x7FFFFFFF},
      {game::kDoubleToI32, D(-2147483648.0), s(-2147483648LL)},
      {game::kDoubleToI32, D(-2147483649.0), s(-2147483648LL)},
      {game::kDoubleToI32, D(2147483647.9), 2147483647},
      {game::kDoubleToI32, D(-7.5), s(-7)},
      {game::kDoubleToI32, D(-0.9), 0},
      {game::kDoubleToI32, 0x7FF8000000000000, 0},
      {game::kDoubleToI32, 0xFFF0000000000001, 0},
      {game::kDoubleToI32, 0xFFF0000000000000, s(-2147483648LL)},
      {kToUnsigned, D(4294967295.9), ~u64{0}},
      {kToUnsigned, D(4294967296.0), ~u64{0}},
      {kToUnsigned, D(2147483648.0), 0xFFFFFFFF80000000},
      {kToUnsigned, D(-1.0), 0},
      {kToUnsigned, D(-0.5), 0},
      {kToUnsigned, 0xFFF0000000000000, 0},
      {kToUnsigned, 0x7FF0000000000000, ~u64{0}},
      {kToUnsigned, 0x7FF8000000000000, 0},
      {kToUnsigned, D(12345.99), 12345},
      {kNegate, 0x3FF0000000000000, 0xBFF0000000000000},
      {kNegate, 0, 0x8000000000000000},
      {kNegate, 1, 0x8000000000000000},
      {kNegate, 0x7FF0000000000001, 0xFFF8000000000001},
      {kNegate, 0xFFF0000000000000, 0x7FF0000000000000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + " " + Hex64(k.a));
    EXPECT_EQ(Hex64(Call(k.routine, {k.a, 0}, Returns::kDoubleword).v0), Hex64(k.result));
  }
  // Built from parts with the record's convention: the pack's rules on the fields given.
  struct Parts {
    // exponent is signed although it is stored as u32: -1023 is cast on the way in, and Arg32
    // extends its sign again for the register.
    u32 cls, sign, exponent;
    u64 fraction, result;
  };
  // A fraction has 60 bits below its leading one and a double keeps 52, so the low 8 are rounded
  // off. 0x80 is exactly half a unit and goes down to the even neighbour, while 0x180 is one and a
  // half and goes up to 2. Exponent 1024 overflows to infinity, and -1023 packs as a denormal.
  const Parts parts[] = {
      {3, 0, 0, u64{1} << 60, 0x3FF0000000000000},
      {3, 1, 1, u64{3} << 59, 0xC008000000000000},
      {3, 0, 0, (u64{1} << 60) | 0x80, 0x3FF0000000000000},
      {3, 0, 0, (u64{1} << 60) | 0x180, 0x3FF0000000000002},
      {2, 1, 7, 99, 0x8000000000000000},
      {4, 0, 0, 0, 0x7FF0000000000000},
      {1, 1, 0, 0x123, 0xFFF8000000000123},
      {3, 0, 1024, u64{1} << 60, 0x7FF0000000000000},
      {3, 0, static_cast<u32>(-1023), u64{1} << 60, 0x0008000000000000},
      {9, 0, 5, 0, 0},
  };
  for (const Parts& k : parts) {
    SCOPED_TRACE("parts " + std::to_string(k.cls) + " " + std::to_string(k.sign) + " " +
                 std::to_string(static_cast<i32>(k.exponent)));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.cls, k.sign, Arg32(k.exponent), k.fraction});
    EXPECT_EQ(Hex64(CallGuest(ctx, game::kDFromParts, Returns::kDoubleword).v0), Hex64(k.result));
  }
}

TEST(SoftDoubleConversions, RandomValuesAgreeWithTheHost) {
  GuestTable table;
  UseRows(table, kRows);
  std::mt19937_64 random(0x29C438);
  for (int i = 0; i < 2000; ++i) {
    const i32 n = static_cast<i32>(random() >> (random() % 32));
    ASSERT_EQ(Call(game::kI32ToDouble, {Arg32(static_cast<u32>(n)), 0}, Returns::kDoubleword).v0,
              D(static_cast<double>(n)))
        << n;
    // A 53-bit fraction below 1 is scaled by 2^0 to 2^39, so values on both sides of the 32-bit
    // limits occur and the clamping is tested along with the truncation.
    const double d =
        std::ldexp(static_cast<double>(random() >> 11) / std::ldexp(1.0, 53), static_cast<int>(random() % 40)) *
        (random() % 2 ? -1 : 1);
    const double truncated = std::trunc(d);
    // The limits are applied before the cast because C++ leaves the conversion of a double outside
    // the integer's range undefined.
    const i64 as_int = truncated >= 2147483647.0    ? 2147483647
                       : truncated <= -2147483648.0 ? -2147483648LL
                                                    : static_cast<i64>(truncated);
    ASSERT_EQ(Call(game::kDoubleToI32, {D(d), 0}, Returns::kWord).v0, static_cast<u64>(as_int)) << d;
    const u64 as_unsigned = d <= 0 ? 0 : truncated >= 4294967295.0 ? 0xFFFFFFFF : static_cast<u64>(truncated);
    // The expected word is sign-extended like the routine's result, which matters from 0x80000000
    // upward.
    ASSERT_EQ(Call(kToUnsigned, {D(d), 0}, Returns::kWord).v0, Arg32(static_cast<u32>(as_unsigned))) << d;
  }
}

TEST(SoftDoubleConversions, TheIntegerConversionsBudgetPointsAndFrame) {
  GuestTable table;
  UseRows(table, kRows);
  struct Case {
    // The expected passes through the loop head for negating the input and through the one that
    // shifts the fraction up.
    u64 a;
    size_t negation, normalisation;
  };
  // The shift brings the leading one to bit 60: from bit 0 that takes 60 passes, from bit 30 only
  // 30. -1 is negated first. 0x80000000 has no positive counterpart in 32 bits and, like 0, passes
  // neither loop.
  for (const Case& k : {Case{1, 0, 60}, Case{Arg32(static_cast<u32>(-1)), 1, 60}, Case{0x40000000, 0, 30},
                        Case{Arg32(0x80000000), 0, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(Hex64(k.a));
    Poison(kTestSp - 0x100, 0x100);
    MemorySnapshot snapshot({{kTestSp - 0x100, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kI32ToDouble, Returns::kDoubleword);
    EXPECT_EQ(heads.Count(0x0029C494), k.negation);
    EXPECT_EQ(heads.Count(0x0029C4B8), k.normalisation);
    EXPECT_EQ(snapshot.ChangesOutside({{kTestSp - 48, 48}}), "") << "only its 48-byte frame";
  }
  // These three share one frame layout, so a single check covers them. -3.25 is -1.625 times 2,
  // hence the exponent 1 in the record.
  for (const u32 routine : {game::kDoubleToI32, kToUnsigned, kNegate}) {
    SCOPED_TRACE(Hex32(routine));
    Poison(kTestSp - 0x100, 0x100);
    MemorySnapshot snapshot({{kTestSp - 0x100, 0x100}});
    Call(routine, {D(-3.25), 0});
    EXPECT_EQ(Get64(kTestSp - 64 + 32), D(-3.25)) << "the argument at sp+32 of the 64-byte frame";
    EXPECT_EQ(Get32(kTestSp - 64 + 8), 1u) << "the record at sp+0: exponent";
    EXPECT_EQ(snapshot.ChangesOutside({{kTestSp - 64, 64}}), "");
  }
}

// ---- the math library's error reporting helpers ----

TEST(MathErrorHelpers, NanTestsAbsoluteValueAndTheErrorNumbersAddress) {
  GuestTable table;
  UseRows(table, {0x00299A18, game::kDoubleNanTest, game::kFloatNanTest, game::kErrorNumber});
  // The infinities are the border: 0x7f800000 is not a NaN, and the next pattern, 0x7f800001, is.
  for (const auto& [bits, nan] : std::vector<std::pair<u32, u64>>{
           {0x7f800000, 0}, {0xff800000, 0}, {0x7f800001, 1}, {0xffc00000, 1}, {0x3f800000, 0}, {0, 0}}) {
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, bits);
    EXPECT_EQ(CallGuest(ctx, game::kFloatNanTest, Returns::kWord).v0, nan) << Hex32(bits);
  }
  // 0x7ff0000000000001 has its only fraction bit in the low word and 0x7ff0000100000000 in the
  // high word, so a test that looked at one half alone would fail on one of them.
  for (const auto& [bits, nan] : std::vector<std::pair<u64, u64>>{{0x7ff0000000000000, 0},
                                                                  {0x7ff0000000000001, 1},
                                                                  {0xfff8000000000000, 1},
                                                                  {0x7ff0000100000000, 1},
                                                                  {0xfff0000000000000, 0},
                                                                  {0x7fefffffffffffff, 0},
                                                                  {0, 0}}) {
    EXPECT_EQ(Call(game::kDoubleNanTest, {bits, 0}, Returns::kWord).v0, nan) << Hex64(bits);
  }
  // The routine at 0x00299A18 clears the sign bit and nothing else: minus zero becomes zero, the
  // low bits survive and a positive NaN is unchanged.
  EXPECT_EQ(Call(0x00299A18, {0x8000000000000000, 0}, Returns::kDoubleword).v0, 0u);
  EXPECT_EQ(Call(0x00299A18, {0xC000000000000001, 0}, Returns::kDoubleword).v0, 0x4000000000000001u);
  EXPECT_EQ(Call(0x00299A18, {0x7FF8000000000000, 0}, Returns::kDoubleword).v0, 0x7FF8000000000000u);
  // The address has its top bit set on purpose, as only then does sign extension differ from zero
  // extension.
  Put32(game::kReentWord, 0x80123450);
  EXPECT_EQ(Call(game::kErrorNumber, {0, 0}, Returns::kWord).v0, 0xFFFFFFFF80123450u) << "sign-extended";
}

TEST(MathErrorHelpers, TheLibrarysHookComparesTheFirstArgumentWithItselfAndReturnsZero) {
  GuestTable table;
  UseRows(table, {game::kHook});
  StandIns stand_ins;
  // 1 is what the comparison gives for a NaN against itself. The hook must return 0 even then.
  stand_ins.Add(game::kCompare, StandIns::Returns(1));
  FixtureHeap heap;
  // The layout is the one the two-argument arc tangent's wrapper passes: kind, name, two
  // arguments, result and error field, padded to 40 bytes.
  const u32 record = heap.Record(40, {U32(0, 1), U32(4, 0x0043BF70), U64(8, D(2.5)), U64(16, D(-1.0)),
                                      U64(24, D(0.0)), U32(32, 0)});
  MemorySnapshot snapshot({{record, 40}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record});
  EXPECT_EQ(CallGuest(ctx, game::kHook, Returns::kWord).v0, 0u);
  ASSERT_EQ(stand_ins.Calls(game::kCompare).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kCompare)[0].Arg(0), D(2.5));
  EXPECT_EQ(stand_ins.Calls(game::kCompare)[0].Arg(1), D(2.5));
  EXPECT_GT(stand_ins.Calls(game::kCompare)[0].Ra(), 0x00299A88u);
  EXPECT_LE(stand_ins.Calls(game::kCompare)[0].Ra(), 0x00299A88u + 40);
  EXPECT_EQ(snapshot.Describe(), "") << "the record is left alone";
}

// ---- conversions with 64-bit integers ----

TEST(Integer64Conversions, TheLibrarysOwnResultsAndTheHost) {
  GuestTable table;
  UseRows(table, kRows);
  const auto s = [](i64 v) { return static_cast<u64>(v); };
  constexpr u64 kAll = ~u64{0};
  // Negative values, NaNs and the denormal 1 give 0, and from 2^64 on the result is all ones.
  // 0x43EFFFFFFFFFFFFF is the last double below 2^64, and its 53 significant bits leave the low 11
  // bits of the integer clear.
  for (const auto& [x, result] : std::vector<std::pair<u64, u64>>{
           {D(-1.0), 0},
           {0xFFF0000000000000, 0},
           {0x8000000000000000, 0},
           {0, 0},
           {1, 0},
           {D(0.99), 0},
           {0x7FF8000000000000, 0},
           {0xFFF8000000000000, 0},
           {D(std::ldexp(1.0, 32) + 0.5), 0x100000000},
           {D(std::ldexp(1.0, 63)), 0x8000000000000000},
           {0x43EFFFFFFFFFFFFF, 0xFFFFFFFFFFFFF800},
           {D(std::ldexp(1.0, 64)), kAll},
           {D(1e30), kAll},
           {0x7FF0000000000000, kAll},
           {D(12345678901.75), 12345678901},
       }) {
    EXPECT_EQ(Hex64(Call(game::kDoubleToU64, {x, 0}, Returns::kDoubleword).v0), Hex64(result)) << Hex64(x);
  }
  // The same limits for singles: 0x5F7FFFFF is the last one below 2^64 and fills only the top 24
  // bits, while 0x7F7FFFFF is finite but far too large and gives all ones.
  for (const auto& [f, result] : std::vector<std::pair<u32, u64>>{
           // clang-format off
           {0x7F800000, kAll}, {0x7F7FFFFF, kAll}, {0x5F7FFFFF, 0xFFFFFF0000000000}, {0x7FC00000, 0}, {0xBF800000, 0},
           {0x4F800000, 0x100000000}}) {
           // clang-format on
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, f);
    EXPECT_EQ(Hex64(CallGuest(ctx, game::kFloatToU64, Returns::kDoubleword).v0), Hex64(result)) << Hex32(f);
  }
  // 2^53 + 1 and 2^53 + 3 both lie halfway between two doubles and go to the even one, down to
  // 2^53 and up to 2^53 + 4. 0xFFFFFFFF is positive here because all 64 bits count, and 2^63 reads
  // as the lowest negative number.
  for (const auto& [n, result] : std::vector<std::pair<u64, u64>>{
           {0, 0},
           {s(-1), 0xBFF0000000000000},
           {(u64{1} << 53) + 1, 0x4340000000000000},
           {(u64{1} << 53) + 3, 0x4340000000000002},
           {(u64{1} << 63) - 1, 0x43E0000000000000},
           {u64{1} << 63, 0xC3E0000000000000},
           {0xFFFFFFFF, 0x41EFFFFFFFE00000},
           {s(-(i64{1} << 32)), 0xC1F0000000000000},
       }) {
    EXPECT_EQ(Hex64(Call(game::kI64ToDouble, {n, 0}, Returns::kDoubleword).v0), Hex64(result)) << Hex64(n);
  }
  std::mt19937_64 random(0x29A598);
  for (int i = 0; i < 300; ++i) {
    // The random shift spreads the lengths from 1 to 64 bits. The further halving keeps the value
    // below 2^63, so that negating it cannot overflow.
    const u64 n = random() >> (random() % 64);
    const i64 signed_n = random() % 2 ? -static_cast<i64>(n >> 1) : static_cast<i64>(n >> 1);
    ASSERT_EQ(Call(game::kI64ToDouble, {static_cast<u64>(signed_n), 0}, Returns::kDoubleword).v0,
              D(static_cast<double>(signed_n)))
        << signed_n;
    // A 53-bit integer times 2^-53 to 2^10 stays below 2^63, so the host's own cast is defined and
    // no clamping takes part.
    const double x = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 64) - 53);
    ASSERT_EQ(Call(game::kDoubleToU64, {D(x), 0}, Returns::kDoubleword).v0, static_cast<u64>(x)) << x;
  }
}

TEST(Integer64Conversions, TheUnsignedConversionsSaveTheirRegistersAndStopAfterANegativeCompare) {
  GuestTable table;
  UseRows(table, {game::kDoubleToU64});
  StandIns stand_ins;
  // All ones is -1, the answer for an argument below zero. The routine must then return 0 without
  // making another call.
  stand_ins.Add(game::kCompare, StandIns::Returns(~u64{0}));
  Poison(kTestSp - 64, 64);
  Context ctx = NewGuestContext();
  // Read before the call, since these are the values the routine has to save on entry.
  const u64 s0 = ctx.gpr[lifted::kS0], s1 = ctx.gpr[lifted::kS1], s2 = ctx.gpr[lifted::kS2];
  SetArgs(ctx, {D(-3.0)});
  EXPECT_EQ(CallGuest(ctx, game::kDoubleToU64, Returns::kDoubleword).v0, 0u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kCompare}));
  EXPECT_EQ(stand_ins.Calls(game::kCompare)[0].Arg(0), D(-3.0));
  EXPECT_EQ(stand_ins.Calls(game::kCompare)[0].Arg(1), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kCompare)[0].Sp(), kTestSp - 64);
  // The saved registers stand 16 bytes apart although only 64 bits of each are compared. Four such
  // slots fill the 64-byte frame: s0, s1, s2 and ra.
  EXPECT_EQ(Get64(kTestSp - 64), s0);
  EXPECT_EQ(Get64(kTestSp - 48), s1);
  EXPECT_EQ(Get64(kTestSp - 32), s2);
  EXPECT_EQ(Get64(kTestSp - 16), Arg32(kReturnSentinel)) << "ra at +48";
}

}  // namespace
}  // namespace zo2zori::testing
