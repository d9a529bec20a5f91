// Tests of the C library's tail (generated/guest/lifted_022/002a4a60.cpp): decimal text to double
// against the host C library's strtod (nearest double, ties to even, overflow, underflow) and
// the scan's own cases; text to 64-bit integers against strtoll/strtoull and the edge
// cases; pushing characters back into streams; heap reallocation and zeroed allocation on heap
// fixtures laid by the block layout; the reentrant file-status call. Everything is called
// through the dispatcher at the routine's interface; the routines of other slices are the game's
// own big-integer routines, the kit's models (libc_tail_kit.h) or recording stand-ins.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_022/libc_tail_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::libc_tail;
using lifted::Context;

constexpr u32 kText = 0x00480000;
constexpr u32 kEnd = 0x0047FFF0;

// ============================================================================================
// Decimal to double
// ============================================================================================

// What the guest's conversion gives for a decimal text the host library also reads:
// the nearest double, ties to even; a zero result is +0.0 whatever the sign (the sign is applied
// as +0.0 - value); the error number 34 only when the result overflowed to infinity or a
// non-zero value underflowed to zero (a subnormal result leaves it alone).
Converted Expected(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  const bool range = errno == ERANGE;
  Converted out{};
  out.bits = d == 0 ? 0 : DoubleBits(d);
  out.end = end - text.c_str();
  out.error = range && (std::isinf(d) || d == 0) ? 34 : 0;
  return out;
}

void ExpectConverts(const std::string& text, const Converted& want) {
  SCOPED_TRACE("text \"" + text + "\"");
  const Converted got = Strtod(text);
  EXPECT_EQ(got.bits, want.bits) << std::hexfloat << Double(got.bits) << " wanted " << Double(want.bits);
  EXPECT_EQ(got.end, want.end);
  EXPECT_EQ(got.error, want.error);
}

const std::initializer_list<u32> kDecimalRows = {game::kTextToDoubleWorker, kStrtod, kStrtof, game::kCalloc,
                                                 game::kDoubleToI64};

TEST(DecimalToDouble, DecimalTextsConvertToTheNearestDoubleAsTheHostLibraryReadsThem) {
  Chain chain(kDecimalRows);
  // clang-format off
  const char* texts[] = {
      "0", "1", "-1.5", "3.14159", "0.1", "1e23", "8.5e-7", "  +12.5e+2", "1.e5", ".5", "5.", "1E-0003",
      "123456789", "1234567890", "12345678901234567", "123456789012345678901234567890",
      "9007199254740993",        // 2^53 + 1: the tie goes to the even 2^53
      "9007199254740995",        // 2^53 + 3: the tie goes to the even 2^53 + 4
      "9007199254740993.0000000000000000001",  // just above the tie
      "0.30000000000000000000000000000000000001", "7.2057594037927933e16",
      "2.2250738585072011e-308", "2.2250738585072014e-308", "2.2250738585072012e-308",
      "4.9e-324", "2.5e-324", "1e-320", "1.7976931348623157e308",
      "1.7976931348623158e308",  // rounds down to the largest finite double
      "1e309", "-1e309", "1e-400", "-1e-400", "0.000001234567890123456789e10", "100000000000000000000000",
      "1e99999999", "1e-99999999", "1e0000000000000000000005", "0.0000000000000000000000000001e28",
      "5e-324", "3e-324", "1.5e-323", "6.2e22", "4.35679e-10", "1.23456789012e300",
  };
  // clang-format on
  for (const char* t : texts) ExpectConverts(t, Expected(t));
}

TEST(DecimalToDouble, RandomDecimalTextsConvertToTheNearestDouble) {
  Chain chain(kDecimalRows);
  std::mt19937 rng(0x2A4A60);
  for (int n = 0; n < 400; ++n) {
    std::string t;
    const int digits = 1 + static_cast<int>(rng() % 24);
    const int point = static_cast<int>(rng() % (digits + 1));
    for (int i = 0; i < digits; ++i) {
      if (i == point && rng() % 2 == 0) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    const int e = static_cast<int>(rng() % 680) - 345;
    if (rng() % 4 != 0) t += "e" + std::to_string(e);
    ExpectConverts(t, Expected(t));
  }
}

TEST(DecimalToDouble, TheScanEndsWhereItsRulesSayAndKnowsNoOtherForms) {
  Chain chain(kDecimalRows);
  const struct {
    const char* text;
    double value;
    i64 end;
  } cases[] = {
      // clang-format off
      {"0", 0, 1},        {"000", 0, 3},      {"007.50", 7.5, 6}, {".0012", 0.0012, 5}, {"", 0, 0},
      {"   ", 0, 0},      {"-", 0, 0},        {"+-5", 0, 0},      {".", 0, 0},          {"e5", 0, 0},
      {"1e", 1, 1},       {"1e+", 1, 1},      {"1ex", 1, 1},      {"1e00", 1, 4},       {"1e00x", 1, 4},
      {"inf", 0, 0},      {"nan", 0, 0},      {"0x1p3", 0, 1},    {"0.000", 0, 5},      {"0.0e7", 0, 5},
      {"-0", 0, 2},       {"-0.0e-3", 0, 7},  {"12abc", 12, 2},   {"\t\n 4", 4, 4},     {"\x80" "1", 0, 0},
      // clang-format on
  };
  for (const auto& t : cases) {
    // Each a text a player's data may hold: the value the conversion's rules give, +0.0 for a zero.
    ExpectConverts(t.text, {t.value == 0 ? 0 : DoubleBits(t.value), t.end, 0});
  }
}

TEST(DecimalToDouble, TheFirstApproximationsUnderflowTestDecidesAtTheVeryBottom) {
  Chain chain(kDecimalRows);
  // Half the smallest subnormal and a hair above it: twice the truncated product is still below
  // the smallest subnormal, so the first approximation's underflow exit is taken (error 34, +0.0),
  // where the nearest double would be the smallest subnormal. The sign does not survive.
  ExpectConverts("2.4703282292062328e-324", {0, 23, 34});
  ExpectConverts("-2.4703282292062328e-324", {0, 24, 34});
  // 3e-324: the doubled retry is not zero; the smallest subnormal, no error.
  ExpectConverts("3e-324", {1, 6, 0});
  // Exactly half a unit above the largest finite double: infinity by the exactly-half step up,
  // without the error number.
  ExpectConverts(
      "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070963302864166"
      "9288791094655554785194040263065748867150582068190890200070838367627385484581771153176447573027006985557136695962"
      "2842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
      {0x7FF0000000000000, 309, 0});
}

TEST(DecimalToDouble, TheErrorNumberIsOnlyEverWrittenAndTheEndPointerMayBeNull) {
  Chain chain(kDecimalRows);
  Put32(kRecord, 7);
  PutString(kText, "2.5");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, 0});
  const GuestResult r = CallGuest(ctx, kStrtod, Returns::kDoubleword);
  EXPECT_EQ(r.v0, DoubleBits(2.5));
  EXPECT_EQ(Get32(kRecord), 7u);

  // The worker itself, with a record of the caller's choosing: the overflow sets that one.
  constexpr u32 kOther = 0x00470000;
  Put32(kOther, 0);
  Put32(kEnd, 0xDEADBEEF);
  PutString(kText, "-1e400xyz");
  Context w = NewGuestContext();
  SetArgs(w, {kOther, kText, kEnd});
  const GuestResult o = CallGuest(w, game::kTextToDoubleWorker, Returns::kDoubleword);
  EXPECT_EQ(o.v0, DoubleBits(-HUGE_VAL));
  EXPECT_EQ(Get32(kOther), 34u);
  EXPECT_EQ(Get32(kEnd), kText + 6);
  EXPECT_EQ(Get32(kRecord), 7u);
}

TEST(DecimalToDouble, TheScanChargesItsLoopHeadPerLeadingCharacter) {
  Chain chain(kDecimalRows);
  PutString(kText, "  \t-8");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kEnd});
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kStrtod, Returns::kDoubleword);
  EXPECT_EQ(r.v0, DoubleBits(-8.0));
  EXPECT_EQ(heads.Count(0x002A4AA8), 4u);  // three blanks and the sign
  EXPECT_EQ(heads.Count(game::kWhiteSpace), 3u);
  EXPECT_EQ(heads.Count(game::kMinusBlock), 1u);
  EXPECT_EQ(heads.Count(game::kPlusBlock), 1u);
}

TEST(DecimalToDouble, ALeadingTableWordOutsideTheRoutineIsATailCallAndAnyInsideItAnEntry) {
  Chain chain(kDecimalRows);
  constexpr u32 kElsewhere = 0x00123450;
  Put32(game::kLeadTable + 4 * '#', kElsewhere);
  Put32(game::kLeadTable + 4 * '!', game::kTextToDoubleWorker + 0x100);  // inside the scan's stretch, 0x2a4afc-0x2a4e4f
  StandIns stand_ins;
  stand_ins.Add(kElsewhere, StandIns::Returns(0x77));
  PutString(kText, "#1");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kEnd});
  const GuestResult r = CallGuest(ctx, kStrtod, Returns::kDoubleword);
  EXPECT_EQ(r.v0, 0x77u);
  ASSERT_EQ(stand_ins.Calls(kElsewhere).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Ra(), 0x002A5980u);  // strtod's return address kept
  EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Sp(), kTestSp - 16);  // the worker's frame removed

  // The scan's stretch entered at 0x2a4b60: "!" is no digit, so no number; charged from there.
  PutString(kText, "!1");
  Context entered = NewGuestContext();
  SetArgs(entered, {kText, kEnd});
  {
    LoopHeads heads(entered);
    EXPECT_EQ(CallGuest(entered, kStrtod, Returns::kDoubleword).v0, 0u);
    EXPECT_EQ(heads.Count(game::kTextToDoubleWorker + 0x100), 1u);
    EXPECT_EQ(heads.Count(game::kLeadingZeros), 0u);
    EXPECT_EQ(heads.Count(0x002A4E50), 1u) << "the no-digits step";
  }
  EXPECT_EQ(Get32(kEnd), kText) << "no number: the end is the text's start";

  // Every instruction: no table word stops the run (which may then keep no convention).
  int stopped = 0;
  for (u32 index = 0; index < 960; ++index) {
    ResetModelState();
    PutString(kText, "!1.5");
    Put32(game::kLeadTable + 4 * '!', game::kTextToDoubleWorker + 4 * index);
    Context each = NewGuestContext();
    SetArgs(each, {kText, kEnd});
    LoopHeads heads(each);
    heads.Refill(500).Limit(8);  // an entry that loops for ever ends at the limit
    std::vector<std::string> slips;
    const std::string outcome = Outcome([&] { CallGuestChecked(each, kStrtod, Returns::kDoubleword, &slips); });
    if (outcome.find("has no entry for") != std::string::npos && ++stopped <= 5) {
      ADD_FAILURE() << Hex32(game::kTextToDoubleWorker + 4 * index) << ": " << outcome;
    }
  }
  EXPECT_EQ(stopped, 0);
}

// The budget sweep: stopped at any one unit and resumed (in the worker or in the big-integer
// routines under it), the worker converts as in one run.
TEST(DecimalToDouble, StoppedAtAnyUnitAndResumedItConvertsAsInOneRun) {
  Chain chain(kDecimalRows);
  for (const char* text : {"  -0012.3400e+2x", "2.2250738585072011e-308", "1e-400", "1e309",
                           "123456789012345678901234567890", "9007199254740993", "-.e5"}) {
    SCOPED_TRACE(text);
    const auto run = [&](Context& ctx) -> std::string {
      ResetModelState();
      PutString(kText, text);
      Put32(kEnd, 0xDEADBEEF);
      SetArgs(ctx, {kText, kEnd});
      const GuestResult r = CallGuest(ctx, kStrtod, Returns::kDoubleword);
      return std::to_string(r.v0) + " end " + std::to_string(Get32(kEnd) - kText) + " error " +
             std::to_string(Get32(kRecord));
    };
    size_t in_worker = 0;
    for (const u32 at : BudgetSweep(run))
      in_worker += at >= game::kTextToDoubleWorker && at < game::kTextToDoubleWorker + 4 * 960;
    EXPECT_GT(in_worker, 200u);
  }
}

TEST(DecimalToDouble, StrtofNarrowsTheDoubleThroughTheGuestRoutine) {
  Chain chain(kDecimalRows);
  for (const char* t : {"0.1", "3.4028235e38", "1e39", "-2.5e-3"}) {
    SCOPED_TRACE(t);
    PutString(kText, t);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kText, kEnd});
    TraceOn(true);
    const GuestResult r = CallGuest(ctx, kStrtof, Returns::kFloat);
    EXPECT_EQ(r.Float(), std::strtof(t, nullptr));
    ASSERT_FALSE(Trace().empty());
    EXPECT_EQ(Trace().back().routine, game::kToFloat);
    EXPECT_EQ(Trace().back().ra, 0x002A59A8u);
    EXPECT_EQ(Trace().back().a0, DoubleBits(std::strtod(t, nullptr)));
  }
}

TEST(DecimalToDouble, TheIntegerPartOfADoubleTruncatesTowardZero) {
  Chain chain({game::kDoubleToI64});
  for (const double x : {0.0, 2.75, -2.75, 1e15 + 0.5, -9.2e18, -0.5}) {
    SCOPED_TRACE(x);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {DoubleBits(x)});
    TraceOn(true);
    const GuestResult r = CallGuest(ctx, game::kDoubleToI64, Returns::kDoubleword);
    EXPECT_EQ(static_cast<i64>(r.v0), static_cast<i64>(x));
    ASSERT_FALSE(Trace().empty());
    EXPECT_EQ(Trace()[0].routine, game::kCompare);
    EXPECT_EQ(Trace()[0].a1, 0u);
    EXPECT_EQ(Trace().size(), x < 0 ? 3u : 2u);
  }
}

// ============================================================================================
// Text to integer
// ============================================================================================

struct IntegerResult {
  u64 value;
  i64 end;
  u32 error;
};

IntegerResult ConvertInteger(u32 routine, const std::string& text, i64 base) {
  PutString(kText, text);
  Put32(kEnd, 0xDEADBEEF);
  Put32(kRecord, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kEnd, static_cast<u64>(base)});
  const GuestResult r = CallGuest(ctx, routine, Returns::kDoubleword);
  return {r.v0, static_cast<i64>(Get32(kEnd)) - kText, Get32(kRecord)};
}

const std::initializer_list<u32> kIntegerRows = {kStrtolR, kStrtol, kStrtoulR, kStrtoul};

TEST(TextToInteger, TheCasesGiveTheirValuesEndsAndErrors) {
  Chain chain(kIntegerRows);
  const struct {
    bool is_signed;
    const char* text;
    i64 base;
    u64 value;
    i64 end;
    u32 error;
  } cases[] = {
      // clang-format off
      {true, "  -42", 10, static_cast<u64>(-42), 5, 0},
      {true, "0x1A", 0, 26, 4, 0},
      {true, "0x1A", 16, 26, 4, 0},
      {true, "0x1A", 10, 0, 1, 0},
      {true, "0x", 0, 0, 0, 0},
      {true, "0xg", 16, 0, 0, 0},
      {true, "017", 0, 15, 3, 0},
      {true, "0", 0, 0, 1, 0},
      {true, "z", 36, 35, 1, 0},
      {true, "Z", 36, 35, 1, 0},
      {true, "9", 8, 0, 0, 0},
      {true, "+-5", 10, 0, 0, 0},
      {true, "- 5", 10, 0, 0, 0},
      {true, "9223372036854775807", 10, 0x7FFFFFFFFFFFFFFF, 19, 0},
      {true, "9223372036854775808", 10, 0x7FFFFFFFFFFFFFFF, 19, 34},
      {true, "-9223372036854775808", 10, 0x8000000000000000, 20, 0},
      {true, "-9223372036854775809", 10, 0x8000000000000000, 20, 34},
      {false, "18446744073709551615", 10, ~u64{0}, 20, 0},
      {false, "18446744073709551616", 10, ~u64{0}, 20, 34},
      {false, "-1", 10, ~u64{0}, 2, 0},
      {false, "-18446744073709551616", 10, ~u64{0}, 21, 34},
      {true, "99999999999999999999xyz", 10, 0x7FFFFFFFFFFFFFFF, 20, 34},
      {true, "1010", 1, 0, 0, 0},   // base 1 takes only '0' digits
      {true, "0010", 1, 0, 2, 0},
      {true, "zz", 40, 35 * 40 + 35, 2, 0},  // a base above 36 takes every letter
      {true, "5", -3, 0, 0, 0},      // a negative base takes nothing
      {false, "", 10, 0, 0, 0},
      {false, " \t\n", 10, 0, 0, 0},
      // clang-format on
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.text) + " base " + std::to_string(t.base) + (t.is_signed ? " signed" : " unsigned"));
    const IntegerResult r = ConvertInteger(t.is_signed ? kStrtol : kStrtoul, t.text, t.base);
    EXPECT_EQ(r.value, t.value);
    EXPECT_EQ(r.end, t.end);
    EXPECT_EQ(r.error, t.error);
  }
}

TEST(TextToInteger, RandomTextsMatchTheHostLibrary) {
  Chain chain(kIntegerRows);
  std::mt19937 rng(0x2A59B8);
  const char alphabet[] = "0123456789abcdefxyzABCDEFXZ +-";
  for (int n = 0; n < 300; ++n) {
    std::string t = rng() % 3 == 0 ? " " : "";
    if (rng() % 3 == 0) t += "-+"[rng() % 2];
    if (rng() % 4 == 0) t += "0x";
    const int length = static_cast<int>(rng() % 24);
    for (int i = 0; i < length; ++i)
      t += i < 2 || rng() % 8 != 0 ? "0123456789abcdef"[rng() % 16] : alphabet[rng() % 30];
    const int bases[] = {0, 2, 8, 10, 16, 36};
    const int base = bases[rng() % 6];
    const bool is_signed = rng() % 2 == 0;
    SCOPED_TRACE("\"" + t + "\" base " + std::to_string(base) + (is_signed ? " signed" : " unsigned"));
    errno = 0;
    char* end = nullptr;
    const u64 want = is_signed ? static_cast<u64>(std::strtoll(t.c_str(), &end, base))
                               : static_cast<u64>(std::strtoull(t.c_str(), &end, base));
    u32 want_error = errno == ERANGE ? 34 : 0;
    i64 want_end = end - t.c_str();
    // A 0x prefix without a hexadecimal digit after it is no number at all here (the host
    // library takes the 0).
    size_t at = t.find_first_not_of(' ');
    if (at != std::string::npos && (t[at] == '+' || t[at] == '-')) ++at;
    if ((base == 0 || base == 16) && at != std::string::npos && t.compare(at, 2, "0x") == 0 &&
        !std::isxdigit(static_cast<unsigned char>(at + 2 < t.size() ? t[at + 2] : 0))) {
      want_end = 0;
    }
    const IntegerResult r = ConvertInteger(is_signed ? kStrtol : kStrtoul, t, base);
    EXPECT_EQ(r.value, want);
    EXPECT_EQ(r.end, want_end);
    EXPECT_EQ(r.error, want_error);
  }
}

TEST(TextToInteger, TheDivisionsComeBeforeTheDigitsAndOneMultiplyPerDigitTaken) {
  Chain chain(kIntegerRows);
  for (const bool is_signed : {true, false}) {
    SCOPED_TRACE(is_signed);
    TraceOn(true);
    ConvertInteger(is_signed ? kStrtol : kStrtoul, "-123", 10);
    std::vector<u32> routines;
    for (const ModelCall& m : Trace()) routines.push_back(m.routine);
    const u32 first = is_signed ? game::kRemU64 : game::kDivU64, second = is_signed ? game::kDivU64 : game::kRemU64;
    ASSERT_EQ(routines, (std::vector<u32>{first, second, game::kMultiply64, game::kMultiply64, game::kMultiply64}));
    EXPECT_EQ(Trace()[0].a0, is_signed ? 0x8000000000000000u : ~u64{0});
    EXPECT_EQ(Trace()[0].a1, 10u);
  }
  // Digits after an overflow are consumed without a multiplication.
  TraceOn(true);
  const IntegerResult r = ConvertInteger(kStrtoul, "1111111111111111111111", 2 + 14);
  EXPECT_EQ(r.error, 34u);
  EXPECT_EQ(r.end, 22);
  u32 multiplies = 0;
  for (const ModelCall& m : Trace()) multiplies += m.routine == game::kMultiply64 ? 1 : 0;
  EXPECT_EQ(multiplies, 16u);
}

TEST(TextToInteger, HighBytesTakeTheirClassFromBelowTheTableAndTheEndMayBeNull) {
  Chain chain(kIntegerRows);
  Put8(game::kCharClasses + 0xA0 - 256, 0x08);  // byte 0xA0 is white space in this fixture
  EXPECT_EQ(ConvertInteger(kStrtol, "\xA0" "5", 10).value, 5u);
  Put8(game::kCharClasses - 96, 0);
  Put8(game::kCharClasses + 0xA0, 0x08);        // a class at +0xA0 must not count
  EXPECT_EQ(ConvertInteger(kStrtol, "\xA0" "5", 10).end, 0);

  // The reentrant form with a record of its own and no end pointer: only the error changes.
  constexpr u32 kOther = 0x00470000;
  PutString(kText, "99999999999999999999");
  Put32(kOther, 0);
  MemorySnapshot snapshot({{0x00460000, 0x40000}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOther, kText, 0, 10});
  const GuestResult r = CallGuest(ctx, kStrtolR, Returns::kDoubleword);
  EXPECT_EQ(r.v0, 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(snapshot.ChangesOutside({{kOther, 4}}), "");
  EXPECT_EQ(Get32(kOther), 34u);
}

TEST(TextToInteger, ThePlainRoutinesUseTheCurrentRecord) {
  Chain chain(kIntegerRows);
  StandIns stand_ins;
  stand_ins.Add(kStrtoulR, StandIns::Returns(0x1234));
  Put32(game::kReentWord, 0x00471230);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kEnd, 16});
  const GuestResult r = CallGuest(ctx, kStrtoul, Returns::kDoubleword);
  EXPECT_EQ(r.v0, 0x1234u);
  ASSERT_EQ(stand_ins.Calls(kStrtoulR).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(kStrtoulR)[0];
  EXPECT_EQ(call.Arg(0), 0x00471230u);
  EXPECT_EQ(call.Arg(1), kText);
  EXPECT_EQ(call.Arg(2), kEnd);
  EXPECT_EQ(call.Arg(3), 16u);
}

// ============================================================================================
// Pushing characters back
// ============================================================================================

constexpr u32 kStream = 0x00490000;
constexpr u32 kBuffer = 0x00491000;

// A reading stream over "abc" with its position after the given count of bytes read.
void PutReadingStream(u32 flags, u32 read) {
  Poison(kStream, 88, 0);
  PutString(kBuffer, "abc");
  PutRecord(kStream, {U32(0, kBuffer + read), U32(4, 3 - read), U16(12, static_cast<u16>(flags)), U32(16, kBuffer),
                      U32(84, kRecord)});
}

i64 PushBack(u64 ch, u32 stream = kStream) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {ch, stream});
  return CallGuest(ctx, game::kUngetc, Returns::kWord).Word();
}

TEST(PushBack, TheByteJustReadStepsBackAndAnotherStartsInTheOwnBytes) {
  Chain chain({game::kUngetc, game::kGrowPushBack});
  PutReadingStream(0x0024, 2);  // reading, end of file seen
  MemorySnapshot text({{kBuffer, 4}});
  EXPECT_EQ(PushBack(0x162), 0x62);  // 'b' with bits above the byte
  EXPECT_EQ(Get32(kStream + 0), kBuffer + 1);
  EXPECT_EQ(Get32(kStream + 4), 2u);
  EXPECT_EQ(Get16(kStream + 12), 0x0004);
  EXPECT_EQ(Get32(kStream + 48), 0u);
  EXPECT_EQ(text.Describe(), "");

  EXPECT_EQ(PushBack('z'), 'z');
  EXPECT_EQ(Get32(kStream + 4), 1u);
  EXPECT_EQ(Get32(kStream + 60), 2u);
  EXPECT_EQ(Get32(kStream + 56), kBuffer + 1);
  EXPECT_EQ(Get32(kStream + 48), kStream + 64);
  EXPECT_EQ(Get32(kStream + 52), 3u);
  EXPECT_EQ(Get32(kStream + 0), kStream + 66);
  EXPECT_EQ(Get8(kStream + 66), 'z');
  EXPECT_EQ(text.Describe(), "");

  // End of file: nothing at all, not even the end-of-file bit.
  Put16(kStream + 12, 0x0024);
  MemorySnapshot all({{kStream, 88}});
  EXPECT_EQ(PushBack(~u64{0}), -1);
  EXPECT_EQ(all.Describe(), "");
}

TEST(PushBack, TheStorageGrowsToAHeapBlockAndDoubles) {
  Chain chain({game::kUngetc, game::kGrowPushBack, game::kRealloc});
  PutReadingStream(0x0004, 3);
  for (const char ch : {'1', '2', '3', '4'}) EXPECT_EQ(PushBack(static_cast<u8>(ch)), ch);
  const u32 block = Get32(kStream + 48);
  ASSERT_NE(block, kStream + 64);
  EXPECT_EQ(Get32(kStream + 52), 1024u);
  EXPECT_EQ(Get32(kStream + 0), block + 1020);
  EXPECT_EQ(Get32(kStream + 4), 4u);
  EXPECT_EQ(GetString(block + 1020, 4), "4321");
  EXPECT_EQ(Get32(kStream + 56), kBuffer + 3);  // the buffer's place is kept
  EXPECT_EQ(Get32(kStream + 60), 0u);

  for (u32 i = 4; i < 1024; ++i) PushBack('a' + i % 26);
  EXPECT_EQ(Get32(kStream + 0), block);
  EXPECT_EQ(PushBack('#'), '#');
  const u32 doubled = Get32(kStream + 48);
  EXPECT_EQ(Get32(kStream + 52), 2048u);
  EXPECT_EQ(Get32(kStream + 0), doubled + 1023);
  EXPECT_EQ(Get8(doubled + 1023), '#');
  EXPECT_EQ(GetString(doubled + 2044, 4), "4321");
  EXPECT_EQ(Get8(doubled + 1024), 'a' + 1023 % 26);
  EXPECT_EQ(Get32(kStream + 4), 1025u);

  // No memory for the next growth: -1, nothing changed, the character not stored.
  for (u32 i = 1025; i < 2048; ++i) PushBack('x');
  StandIns no_memory;
  no_memory.Add(game::kRealloc, StandIns::Returns(0));
  MemorySnapshot stream({{kStream, 88}});
  EXPECT_EQ(PushBack('!'), -1);
  EXPECT_EQ(stream.Describe(), "");
}

TEST(PushBack, AStreamNotReadingTurnsOnlyWhenOpenForBoth) {
  Chain chain({game::kUngetc, game::kGrowPushBack});
  StandIns stand_ins;
  stand_ins.Add(kFlush, StandIns::Script({StandIns::Returns(0), StandIns::Returns(~u64{0})}));

  // Write-only: -1, the end-of-file bit cleared all the same.
  PutReadingStream(0x0028, 0);
  EXPECT_EQ(PushBack('q'), -1);
  EXPECT_EQ(Get16(kStream + 12), 0x0008);
  EXPECT_TRUE(stand_ins.Calls(kFlush).empty());

  // Open for both and writing: flushed, write space and +24 cleared, now reading.
  PutReadingStream(0x0019, 0);
  Put32(kStream + 8, 55);
  Put32(kStream + 24, 0xFFFFFF00);
  EXPECT_EQ(PushBack('q'), 'q');
  ASSERT_EQ(stand_ins.Calls(kFlush).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(kFlush)[0].Arg(0), kStream);
  EXPECT_EQ(Get16(kStream + 12), 0x0015);
  EXPECT_EQ(Get32(kStream + 8), 0u);
  EXPECT_EQ(Get32(kStream + 24), 0u);

  // The flush fails: -1, still writing.
  PutReadingStream(0x0039, 0);
  EXPECT_EQ(PushBack('q'), -1);
  EXPECT_EQ(Get16(kStream + 12), 0x0019);
}

TEST(PushBack, TheRecordAndStandardStreamsAreSetUpOnFirstUse) {
  Chain chain({game::kUngetc, game::kGrowPushBack});
  PutReadingStream(0x0004, 1);
  Put32(kStream + 84, 0);
  Put32(kRecord + 56, 0);
  TraceOn(true);
  EXPECT_EQ(PushBack('a'), 'a');
  EXPECT_EQ(Get32(kStream + 84), kRecord);
  ASSERT_EQ(Trace().size(), 1u);
  EXPECT_EQ(Trace()[0].routine, kStreamsSetUp);
  EXPECT_EQ(Trace()[0].a0, kRecord);
}

// ============================================================================================
// Heap reallocation and zeroed allocation
// ============================================================================================

// Heap fixtures: block b of size s whose block below is in use (bit 0) or not.
constexpr u32 kHeap = 0x00500008;
void PutBlock(u32 b, u32 size, bool below_in_use = true) { Put32(b + 4, size | (below_in_use ? 1 : 0)); }
// A free block in a two-entry bin list between two sentinel records.
constexpr u32 kBinFront = 0x004F0000, kBinBack = 0x004F0100;
void PutFree(u32 b, u32 size, bool below_in_use = true) {
  PutBlock(b, size, below_in_use);
  Put32(b + 8, kBinBack);
  Put32(b + 12, kBinFront);
  Put32(kBinFront + 8, b);
  Put32(kBinBack + 12, b);
  Put32(b + size, size);  // the previous-size word of the block above
}
void FillUser(u32 b, u32 size) {
  for (u32 i = 0; i < size - 8; ++i) Put8(b + 8 + i, static_cast<u8>(0x40 + i));
}

struct ReallocRun {
  u64 v0;
};

ReallocRun Realloc(u32 user, u32 count) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, user, count});
  const GuestResult r = CallGuest(ctx, game::kRealloc, Returns::kWord);
  return {static_cast<u32>(r.v0)};
}

class Reallocation : public ::testing::Test {
 protected:
  void SetUp() override {
    Poison(0x004F0000, 0x120000, 0xCD);
    Put32(game::kTopWord, 0x00600008);
    PutBlock(0x00600008, 0x1000);
    stand_ins.Add(game::kLock);
    stand_ins.Add(game::kHeapUnlock);
    stand_ins.Add(game::kFree2A2AD8);
    stand_ins.Add(game::kMemCopy, model::Memcpy);
  }
  Chain chain{game::kRealloc, game::kCalloc};
  StandIns stand_ins;
};

TEST_F(Reallocation, ANullBlockIsAPlainAllocationWithoutTheLock) {
  stand_ins.Add(game::kMalloc, StandIns::Returns(0x00512340));
  const ReallocRun r = Realloc(0, 100);
  EXPECT_EQ(r.v0, 0x00512340u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kMalloc}));
  ASSERT_EQ(stand_ins.Calls(game::kMalloc).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(0), kRecord);
  EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(1), 100u);
}

TEST_F(Reallocation, CountsPastWhatARequestSizeHoldsAreRefusedLikeAFailedAllocation) {
  stand_ins.Add(game::kMalloc);
  PutBlock(kHeap, 32);
  MemorySnapshot heap({{kHeap, 64}});
  EXPECT_EQ(Realloc(kHeap + 8, 0x7FFFFFED).v0, 0u);
  EXPECT_EQ(Realloc(kHeap + 8, 0xFFFFFFFF).v0, 0u);
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(heap.Describe(), "");
  // The zeroed allocation refuses a count times size past 32 bits the same way.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 0x10000, 0x10000});
  EXPECT_EQ(CallGuest(ctx, game::kCalloc, Returns::kWord).v0, 0u);
  EXPECT_TRUE(stand_ins.Order().empty());
}

TEST_F(Reallocation, ShrinkingKeepsTheBlockAndReleasesARestOfSixteenOrMore) {
  stand_ins.Add(game::kMalloc);
  const struct {
    u32 count;
    u32 size_word;
    bool released;
  } cases[] = {{0, 16 | 1, true}, {12, 16 | 1, true}, {13, 32 | 1, true}, {28, 32 | 1, true}, {29, 48 | 1, false},
               {44, 48 | 1, false}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.count);
    PutBlock(kHeap, 48);
    PutBlock(kHeap + 48, 32);  // in use above
    PutBlock(kHeap + 80, 32);
    const u32 before = Get32(kHeap + 48 + 4);
    const size_t frees = stand_ins.Calls(game::kFree2A2AD8).size();
    const ReallocRun r = Realloc(kHeap + 8, t.count);
    EXPECT_EQ(r.v0, kHeap + 8);
    EXPECT_EQ(Get32(kHeap + 4), t.size_word);
    ASSERT_EQ(stand_ins.Calls(game::kFree2A2AD8).size(), frees + (t.released ? 1 : 0));
    if (t.released) {
      const u32 need = t.size_word & ~1u;
      EXPECT_EQ(Get32(kHeap + need + 4), (48 - need) | 1);
      EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8).back().Arg(1), kHeap + need + 8);
    }
    EXPECT_EQ(Get32(kHeap + 48 + 4), before | 1);
  }
  EXPECT_TRUE(stand_ins.Calls(game::kMalloc).empty());
}

TEST_F(Reallocation, GrowingCutsTheTopBlockOnlyWhenSixteenBytesRemain) {
  stand_ins.Add(game::kMalloc, StandIns::Returns(0));
  // The old block of 32 bytes just below a top block of 48: a need of 64 leaves 16.
  constexpr u32 kTop = kHeap + 32;
  PutBlock(kHeap, 32);
  FillUser(kHeap, 32);
  Put32(game::kTopWord, kTop);
  PutBlock(kTop, 48);
  EXPECT_EQ(Realloc(kHeap + 8, 60).v0, kHeap + 8);  // need 64 + 16 <= 80
  EXPECT_EQ(Get32(kHeap + 4), 64u | 1);
  EXPECT_EQ(Get32(game::kTopWord), kHeap + 64);
  EXPECT_EQ(Get32(kHeap + 64 + 4), 16u | 1);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kLock, game::kHeapUnlock}));

  // Top block plus old size equal to the need: no cut; with no free block below, an
  // allocation, which fails: 0, unlocked, the old block unchanged.
  PutBlock(kHeap, 32);
  Put32(game::kTopWord, kTop);
  PutBlock(kTop, 48);
  MemorySnapshot old({{kHeap, 96}, {game::kTopWord, 4}});
  EXPECT_EQ(Realloc(kHeap + 8, 76).v0, 0u);  // need 80 = 32 + 48
  EXPECT_EQ(old.Describe(), "");
  ASSERT_TRUE(CallsAre(stand_ins, {game::kLock, game::kHeapUnlock, game::kLock, game::kMalloc, game::kHeapUnlock}));
  ASSERT_EQ(stand_ins.Calls(game::kMalloc).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(1), 76u);
}

TEST_F(Reallocation, GrowingIntoAFreeBlockAboveKeepsASmallExcess) {
  stand_ins.Add(game::kMalloc);
  PutBlock(kHeap, 32);
  PutFree(kHeap + 32, 48);
  PutBlock(kHeap + 80, 32, false);
  PutBlock(kHeap + 112, 32);
  EXPECT_EQ(Realloc(kHeap + 8, 70).v0, kHeap + 8);  // need 80, merged 80: nothing left
  EXPECT_EQ(Get32(kHeap + 4), 80u | 1);
  EXPECT_EQ(Get32(kHeap + 80 + 4), 32u | 1);
  EXPECT_EQ(Get32(kBinFront + 8), kBinBack);  // unlinked
  EXPECT_EQ(Get32(kBinBack + 12), kBinFront);
  EXPECT_TRUE(stand_ins.Calls(game::kFree2A2AD8).empty());
  EXPECT_TRUE(stand_ins.Calls(game::kMalloc).empty());
}

TEST_F(Reallocation, WithTheBlockAboveInUseTheContentsMoveDownIntoTheFreeBlockBelow) {
  stand_ins.Add(game::kMalloc);
  constexpr u32 kOld = kHeap + 32;
  PutFree(kHeap, 32);
  PutBlock(kOld, 32, false);
  Put32(kOld, 32);
  FillUser(kOld, 32);
  PutBlock(kOld + 32, 32);
  PutBlock(kOld + 64, 32);
  std::vector<u8> contents = GetBytes(kOld + 8, 28);
  EXPECT_EQ(Realloc(kOld + 8, 50).v0, kHeap + 8);  // need 64 = 32 + 32
  EXPECT_EQ(GetBytes(kHeap + 8, 28), contents);  // an overlapping ascending move
  EXPECT_EQ(Get32(kHeap + 4), 64u | 1);
  EXPECT_EQ(Get32(kOld + 32 + 4), 32u | 1);
  EXPECT_TRUE(stand_ins.Calls(game::kMemCopy).empty()) << "28 bytes move by word stores";
  EXPECT_TRUE(CallsAre(stand_ins, {game::kLock, game::kHeapUnlock}));
}

TEST_F(Reallocation, ANewBlockGetsTheContentsAndTheOldOneIsReleased) {
  // The allocation hands out the block directly above: merged, nothing copied.
  PutBlock(kHeap, 32);
  PutBlock(kHeap + 32, 64);
  PutBlock(kHeap + 96, 32);
  stand_ins.Add(game::kMalloc, StandIns::Returns(kHeap + 32 + 8));
  EXPECT_EQ(Realloc(kHeap + 8, 60).v0, kHeap + 8);  // need 64 of 96: rest 32 released
  EXPECT_TRUE(stand_ins.Calls(game::kMemCopy).empty());
  ASSERT_EQ(stand_ins.Calls(game::kFree2A2AD8).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8)[0].Arg(1), kHeap + 64 + 8);

  // Elsewhere: old size - 4 bytes copied (through the copy routine above 36), old released.
  constexpr u32 kFar = 0x00580008;
  PutBlock(kHeap, 64);
  FillUser(kHeap, 64);
  PutBlock(kHeap + 64, 32);
  PutBlock(kHeap + 96, 32);
  stand_ins.Add(game::kMalloc, StandIns::Returns(kFar + 8));
  PutBlock(kFar, 128);
  const std::vector<u8> contents = GetBytes(kHeap + 8, 60);
  EXPECT_EQ(Realloc(kHeap + 8, 100).v0, kFar + 8);
  EXPECT_EQ(GetBytes(kFar + 8, 60), contents);
  ASSERT_EQ(stand_ins.Calls(game::kMemCopy).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kMemCopy)[0].Arg(2), 60u);
  ASSERT_EQ(stand_ins.Calls(game::kFree2A2AD8).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kFree2A2AD8).back().Arg(1), kHeap + 8);
  ASSERT_FALSE(stand_ins.Order().empty());
  EXPECT_EQ(stand_ins.Order().back(), game::kHeapUnlock);
}

TEST(ZeroedAllocation, TheWholeUserAreaIsCleared) {
  Chain chain({game::kCalloc});
  const struct {
    u32 count, size, block;
    bool fill_routine;
  } cases[] = {{4, 16, 80, true}, {1, 24, 32, false}, {0, 0, 16, false}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.block);
    constexpr u32 kBlock = 0x00520008;
    Poison(kBlock, 0x100, 0xCD);
    PutBlock(kBlock, t.block);
    StandIns stand_ins;
    stand_ins.Add(game::kMalloc, StandIns::Returns(kBlock + 8));
    stand_ins.Add(game::kFill, model::Memset);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, t.count, t.size});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kCalloc, Returns::kWord).v0), kBlock + 8);
    ASSERT_EQ(stand_ins.Calls(game::kMalloc).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(1), t.count * t.size);
    EXPECT_EQ(GetBytes(kBlock + 8, t.block - 4), std::vector<u8>(t.block - 4, 0));
    EXPECT_EQ(Get8(kBlock + t.block + 4), 0xCD);
    EXPECT_EQ(stand_ins.Calls(game::kFill).size(), t.fill_routine ? 1u : 0u);
  }
  StandIns failing;
  failing.Add(game::kMalloc, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 2, 8});
  EXPECT_EQ(CallGuest(ctx, game::kCalloc, Returns::kWord).v0, 0u);
}

// ============================================================================================
// File status
// ============================================================================================

TEST(FileStatus, TheStubsFailureCopiesANonZeroGlobalErrorIntoTheRecord) {
  constexpr u32 kStatus = 0x004A0000;
  // The kernel library's real stub: success, mode word 0x2000.
  {
    GuestTable table;
    LayDistinctCode();
    AddGameRow(table, kFstatR);
    AddGameRow(table, kFstatStub);
    table.Register();
    Put32(kRecord, 5);
    Put32(game::kKernelErrno, 9);
    Poison(kStatus, 96);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, 3, kStatus});
    const GuestResult r = CallGuest(ctx, kFstatR, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(Get32(game::kKernelErrno), 0u);
    EXPECT_EQ(Get32(kRecord), 5u);
    EXPECT_EQ(Get32(kStatus + 4), 0x2000u);
  }
  const struct {
    u64 result;
    u32 global;
    u32 record;
  } cases[] = {{~u64{0}, 22, 22}, {~u64{0}, 0, 5}, {0xFFFFFFFE, 22, 5}, {1, 22, 5}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.global);
    Chain chain({kFstatR});
    StandIns stand_ins;
    const u32 global = t.global;
    stand_ins.Add(kFstatStub, [&, global](Context& c) {
      EXPECT_EQ(Get32(game::kKernelErrno), 0u);
      Put32(game::kKernelErrno, global);
      c.gpr[lifted::kV0] = t.result;
    });
    Put32(kRecord, 5);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, 3, kStatus});
    const GuestResult r = CallGuest(ctx, kFstatR, Returns::kDoubleword);
    EXPECT_EQ(r.v0, t.result);
    EXPECT_EQ(r.v1, t.result);
    EXPECT_EQ(Get32(kRecord), t.record);
    ASSERT_EQ(stand_ins.Calls(kFstatStub).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(kFstatStub)[0].Arg(0), 3u);
    EXPECT_EQ(stand_ins.Calls(kFstatStub)[0].Arg(1), kStatus);
  }
}

}  // namespace
