// The compiler's 64-bit integer multiply, signed and unsigned division and remainder at their
// interface: cases worked out by hand, operands of every pair of bit lengths against the host's
// 128-bit arithmetic, the remainder slots of the two frames, and the trap on a zero divisor.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using slice021::UseRows;

// Calls five 64-bit arithmetic routines, each call on a fresh guest context, and compares both
// what they return and what they leave alone. Three of the tests go through CallRoutine, which
// also checks the argument registers and the upper half of v0, so a clobbered register shows up
// with any operands. The sweep takes its answers from Expected on the host, while the other tests
// state theirs as constants. The trap test makes its calls directly, because a zero divisor ends
// them before there is a result to hand back.
constexpr u32 kSignedDivide = 0x00299E78;
constexpr u32 kSignedRemainder = 0x0029A818;

// Serves both as the rows given to UseRows and as the list the random sweep walks. A routine added
// here also needs a case in Expected and Name, whose defaults would otherwise treat it as the
// unsigned remainder.
const std::initializer_list<u32> kRows = {kSignedDivide, kSignedRemainder, game::kMultiply64, game::kDivU64,
                                          game::kRemU64};

// The host's answer, in 128-bit arithmetic so that -2^63 / -1 is defined (it wraps to -2^63).
u64 Expected(u32 routine, u64 a, u64 b) {
  using i128 = __int128;
  using u128 = unsigned __int128;
  // Going through i64 first makes the widening sign-extend: all ones becomes -1 rather than 2^64 -
  // 1.
  const i128 sa = static_cast<i64>(a);
  const i128 sb = static_cast<i64>(b);
  switch (routine) {
    case game::kMultiply64:
      return static_cast<u64>(static_cast<u128>(a) * b);
    case kSignedDivide:
      return static_cast<u64>(sa / sb);
    case kSignedRemainder:
      return static_cast<u64>(sa % sb);
    case game::kDivU64:
      return a / b;
    default:
      return a % b;
  }
}

std::string Name(u32 routine) {
  switch (routine) {
    case game::kMultiply64:
      return "multiply";
    case kSignedDivide:
      return "signed division";
    case kSignedRemainder:
      return "signed remainder";
    case game::kDivU64:
      return "unsigned division";
    default:
      return "unsigned remainder";
  }
}

// One call: v0 back; a0 and a1 are left as they were and the high halves are not touched.
u64 CallRoutine(u32 routine, u64 a, u64 b) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {a, b});
  // The marker goes in before the call, so that a routine which writes past bit 63 of v0 is caught
  // below.
  SetHigh(ctx, lifted::kV0, 0x1111222233334444);
  const u64 v0 = CallGuest(ctx, routine, Returns::kDoubleword).v0;
  EXPECT_EQ(ctx.gpr[lifted::kA0], a);
  EXPECT_EQ(ctx.gpr[lifted::kA1], b);
  EXPECT_EQ(ctx.gpr_hi[lifted::kV0], 0x1111222233334444u) << "the upper 64 bits of v0";
  return v0;
}

TEST(Integer64, HandWorkedCases) {
  GuestTable table;
  UseRows(table, kRows);
  constexpr u64 kAll = ~u64{0};
  constexpr u64 kMin = u64{1} << 63;
  const auto s = [](i64 v) { return static_cast<u64>(v); };
  struct Case {
    u32 routine;
    u64 a, b, result;
  };
  // Signed division truncates toward zero and the remainder takes the dividend's sign: -7 / 2 is
  // -3 with -1 left, since -3 * 2 - 1 = -7. The multiply keeps the low 64 bits, so 2^32 * 2^32
  // gives 0.
  const Case cases[] = {
      {kSignedDivide, kMin, s(-1), kMin},
      {kSignedRemainder, kMin, s(-1), 0},
      {kSignedDivide, s(-7), 2, s(-3)},
      {kSignedDivide, 7, s(-2), s(-3)},
      {kSignedRemainder, s(-7), 2, s(-1)},
      {kSignedRemainder, 7, s(-2), 1},
      {kSignedRemainder, s(-7), s(-2), s(-1)},
      {game::kDivU64, kAll, kAll, 1},
      {game::kDivU64, kAll, kMin, 1},
      {game::kDivU64, kAll, 1, kAll},
      {game::kDivU64, kMin - 1, kMin, 0},
      {game::kDivU64, kAll, 3, 0x5555555555555555},
      {game::kRemU64, kAll, 3, 0},
      {game::kRemU64, kAll, kMin, kMin - 1},
      {game::kMultiply64, kAll, kAll, 1},
      {game::kMultiply64, u64{1} << 32, u64{1} << 32, 0},
      {game::kMultiply64, s(-3), 5, s(-15)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Name(k.routine) + " " + std::to_string(k.a) + ", " + std::to_string(k.b));
    EXPECT_EQ(CallRoutine(k.routine, k.a, k.b), k.result);
  }
}

TEST(Integer64, EveryPairOfOperandLengthsAgreesWithTheHost) {
  GuestTable table;
  UseRows(table, kRows);
  // The fixed seed repeats the same operands on each run. The generator is shared by all routines,
  // so adding a row or stopping early after failures shifts the operands of those that follow.
  std::mt19937_64 random(0x29AE80);
  // Operands of every bit length 1-64, with runs of ones and zeros so that the quotient-digit
  // corrections and the two-word and one-word paths are all reached; either sign for the signed
  // routines.
  const auto operand = [&random](unsigned bits) {
    u64 v = random();
    if (random() % 4 == 0) v |= random() % 2 ? 0xFFFFFFFF00000000 : 0x00000000FFFFFFFF;
    if (random() % 4 == 0) v &= random() % 2 ? 0xFFFF0000FFFF0000 : 0x0000FFFF0000FFFF;
    // Length 64 is split off because shifting a 64-bit value by 64 is undefined.
    v = bits == 64 ? v : v & ((u64{1} << bits) - 1);
    // Setting the top bit makes the length exact and the operand nonzero, so no divisor is 0: for
    // 5 bits the range is 16 to 31.
    return v | u64{1} << (bits - 1);
  };
  for (const u32 routine : kRows) {
    SCOPED_TRACE(Name(routine));
    int failures = 0;
    for (unsigned na = 1; na <= 64; ++na) {
      for (unsigned nb = 1; nb <= 64; ++nb) {
        for (int k = 0; k < 3 && failures < 5; ++k) {
          u64 a = operand(na);
          u64 b = operand(nb);
          if (routine == kSignedDivide || routine == kSignedRemainder) {
            // Negation in unsigned arithmetic is defined for 2^63 too, which maps to itself.
            if (random() % 2) a = ~a + 1;
            if (random() % 2) b = ~b + 1;
          }
          const u64 got = CallRoutine(routine, a, b);
          if (got != Expected(routine, a, b)) {
            ++failures;
            ADD_FAILURE() << std::hex << a << ", " << b << " gave " << got << ", not " << Expected(routine, a, b);
          }
        }
      }
    }
  }
}

TEST(Integer64, TheRemaindersAreKeptAtTheBottomOfTheirFramesAndNothingElseIsWritten) {
  GuestTable table;
  UseRows(table, kRows);
  struct Case {
    u32 routine;
    u32 frame;  // 0: none
    u64 a, b, result;
  };
  // Dividing by 0x10000 leaves the dividend's low 16 bits, hence 0xDEF0.
  const Case cases[] = {
      {kSignedRemainder, 64, static_cast<u64>(-1000000007LL), 1000, static_cast<u64>(-7LL)},
      {game::kRemU64, 48, 0x123456789ABCDEF0, 0x10000, 0xDEF0},
      {kSignedDivide, 0, 100, 7, 14},
      {game::kDivU64, 0, 100, 7, 14},
      {game::kMultiply64, 0, 100, 7, 700},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Name(k.routine));
    Poison(kTestSp - 128, 128);
    MemorySnapshot snapshot({{kTestSp - 128, 128}});
    EXPECT_EQ(CallRoutine(k.routine, k.a, k.b), k.result);
    if (k.frame == 0) {
      EXPECT_EQ(snapshot.Describe(), "");
      continue;
    }
    EXPECT_EQ(Get64(kTestSp - k.frame), k.result) << "the 8-byte slot at sp+0 of the frame";
    // With a frame of 48 the result fills kTestSp - 48 to kTestSp - 41; the other 120 bytes must
    // still hold the poison.
    for (u32 a = kTestSp - 128; a < kTestSp; ++a) {
      if (a < kTestSp - k.frame || a >= kTestSp - k.frame + 8) {
        EXPECT_EQ(Get8(a), 0xCDu) << Hex32(a);
      }
    }
  }
}

TEST(Integer64, AZeroDivisorTrapsAtTheRoutinesTrapAddressBeforeWritingAnything) {
  struct Case {
    u32 routine;
    u32 trap;
  };
  for (const Case& k : {Case{kSignedDivide, 0x0029A0CC}, Case{kSignedRemainder, 0x0029A9A8},
                        Case{game::kDivU64, 0x0029B064}, Case{game::kRemU64, 0x0029B578}}) {
    for (const u64 dividend : {u64{0}, u64{12345}, ~u64{0}}) {
      SCOPED_TRACE(Name(k.routine) + " of " + std::to_string(dividend));
      // The call before this one ended in an abort, so each case starts from a reset runtime.
      ResetRuntime();
      GuestTable table;
      UseRows(table, kRows);
      Poison(kTestSp - 128, 128);
      MemorySnapshot snapshot({{kTestSp - 128, 128}});
      Context ctx = NewGuestContext();
      const u64 v0 = ctx.gpr[lifted::kV0];
      SetArgs(ctx, {dividend, 0});
      EXPECT_EQ(Outcome([&] { CallGuest(ctx, k.routine); }), "Abort " + Hex32(k.trap) + " reason 1");
      EXPECT_EQ(ctx.gpr[lifted::kV0], v0) << "v0 is not written";
      EXPECT_EQ(snapshot.Describe(), "") << "nor the frame";
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
