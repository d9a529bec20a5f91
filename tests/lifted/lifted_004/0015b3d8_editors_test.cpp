// Tests of the pad-driven value steppers and the parameter list editors (generated/guest/
// lifted_004/0015b3d8.cpp): the worked steps of each width with clamping and wrapping, and the
// editors with the game's own steppers on small tables and the second controller's pad records
// (held bits and the complement of the previous frame's), the cursor moves past entries without a
// value, its pull-down, and a table without any value, which ends.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Two routines are named by address here instead of through the shared game names: the byte
// stepper, and the float editor that follows the wrap flag.
constexpr u32 kByte = 0x0015C318;
constexpr u32 kEditF = 0x0015BFF8;
constexpr u32 kValue = 0x00660000, kTable = 0x00661000, kValues = 0x00662000;
// Pad bits as the editors see them: up and down move the cursor, while right and left step the
// selected value up and down.
constexpr u32 kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80;

// The editors run the real steppers, so both kinds are registered together for every test below.
constexpr std::initializer_list<u32> kStepperRows = {game::kStepWord,  game::kStepHalf, kByte,  game::kFloat,
                                                     game::kShortMenu, game::kWordMenu, kEditF, game::kFloatMenu};

// One call per row with pad mask 1 for up and 2 for down. For example 9 + 1 passes the top of
// 0..9, so it becomes 0 with wrap set and 9 without.
TEST(ValueSteppers, WorkedStepsOfEachWidth) {
  Rows rows(kStepperRows);
  struct Case {
    const char* name;
    u32 routine;
    u32 value;
    u32 pad;
    // These fill whole 64-bit registers, so negative bounds are written sign-extended. For the
    // float routine they hold the bits of a float instead.
    u64 step, low, high, wrap;
    u32 want;
    // Only the sign of this counts. In the float wrap row 9.0 + 2.5 passes 10 and becomes 0.0, a
    // change of -9, so the routine must return -1.
    i32 v0;
  } cases[] = {
      // clang-format off
      {"s32 up, clamp", game::kStepWord, 5, 0x0001, 1, 0, 9, 0, 6, 1},
      {"s32 past the top, wrap", game::kStepWord, 9, 0x0001, 1, 0, 9, 1, 0, -1},
      {"s32 past the top, clamp", game::kStepWord, 9, 0x0001, 1, 0, 9, 0, 9, 0},
      {"s32 below the bottom, wrap", game::kStepWord, 0, 0x0002, 1, 0, 9, 1, 9, 1},
      {"s32 both masks", game::kStepWord, 4, 0x0003, 1, 0, 9, 0, 4, 0},
      {"s32 only the low 16 pad bits", game::kStepWord, 4, 0x10000, 1, 0, 9, 0, 4, 0},
      {"s32 negative range", game::kStepWord, 0xFFFFFFFB, 0x0002, 3, 0xFFFFFFFFFFFFFFF6ull, 0, 0, 0xFFFFFFF8, -1},
      {"s16 wraps in 16 bits", game::kStepHalf, 0x7FFF, 0x0001, 1, 0xFFFFFFFFFFFF8000ull, 0x7FFF, 0, 0x8000, -1},
      {"u8 wraps in 8 bits", kByte, 250, 0x0001, 10, 0, 255, 0, 4, -1},
      {"u8 clamp to the minimum then the maximum", kByte, 2, 0x0002, 3, 10, 5, 0, 5, 1},
      {"float below 1.0 of change", game::kFloat, Bits(1.0f), 0x0001, Bits(0.25f), Bits(0), Bits(10), 0, Bits(1.25f),
       0},
      {"float", game::kFloat, Bits(1.0f), 0x0001, Bits(2.5f), Bits(0), Bits(10), 0, Bits(3.5f), 1},
      {"float wrap", game::kFloat, Bits(9.0f), 0x0001, Bits(2.5f), Bits(0), Bits(10), 1, Bits(0.0f), -9},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The filler around a narrower value shows afterwards whether a halfword or byte stepper
    // stored more than its own width.
    Put32(kValue, 0xA5A5A5A5);
    if (k.routine == game::kStepHalf) {
      Put16(kValue, static_cast<u16>(k.value));
    } else if (k.routine == kByte) {
      Put8(kValue, static_cast<u8>(k.value));
    } else {
      Put32(kValue, k.value);
    }
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = k.pad;
    ctx.gpr[lifted::kA1] = 0x0001;
    ctx.gpr[lifted::kA2] = 0x0002;
    ctx.gpr[lifted::kA3] = kValue;
    // The float stepper takes its step and bounds in float argument registers, so its wrap flag
    // moves forward to t0. The integer steppers use t0 to t2 for those and t3 for the flag.
    if (k.routine == game::kFloat) {
      SetFloatBits(ctx, 0, static_cast<u32>(k.step));
      SetFloatBits(ctx, 1, static_cast<u32>(k.low));
      SetFloatBits(ctx, 2, static_cast<u32>(k.high));
      ctx.gpr[lifted::kT0] = k.wrap;
    } else {
      ctx.gpr[lifted::kT0] = k.step;
      ctx.gpr[lifted::kT1] = k.low;
      ctx.gpr[lifted::kT2] = k.high;
      ctx.gpr[lifted::kT3] = k.wrap;
    }
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    // The returned word must be exactly 1, 0 or -1, the direction in which the stored value moved.
    // A float change of 0.25 counts as 0 even though the value is stored.
    const i32 sign = k.v0 > 0 ? 1 : k.v0 < 0 ? -1 : 0;
    EXPECT_EQ(r.Word(), sign);
    if (k.routine == game::kStepHalf) {
      EXPECT_EQ(Get16(kValue), k.want);
      EXPECT_EQ(Get16(kValue + 2), 0xA5A5u);
    } else if (k.routine == kByte) {
      EXPECT_EQ(Get8(kValue), k.want);
      EXPECT_EQ(Get8(kValue + 1), 0xA5u);
    } else {
      EXPECT_EQ(Get32(kValue), k.want);
    }
  }
  // No value address: nothing read or written, v0 = 0.
  for (u32 routine : {game::kStepWord, game::kStepHalf, kByte, game::kFloat}) {
    Context ctx = NewGuestContext();
    // The pad matches the up mask, so a step is really asked for and only the zero address can
    // stop it. The 77 in v0 proves that the routine sets the 0 itself.
    ctx.gpr[lifted::kA0] = 1;
    ctx.gpr[lifted::kA1] = 1;
    ctx.gpr[lifted::kA3] = 0;
    ctx.gpr[lifted::kV0] = 77;
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).v0, 0u);
  }
}

// n = 5 s32 entries: 0, 3 and 4 with values (step 2, range -10..10), 1 and 2 without.
void PutTable32(u32 n) {
  for (u32 i = 0; i < n; ++i) {
    const u32 e = kTable + 20 * i;
    const bool has = i == 0 || i >= 3;
    // A zero address marks an entry without a value. Entries are 20 bytes: address at +4, then
    // step, minimum and maximum as words.
    Put32(e + 4, has ? kValues + 4 * i : 0);
    Put32(e + 8, 2);
    Put32(e + 12, static_cast<u32>(-10));
    Put32(e + 16, 10);
    // Entries 1 and 2 get a number here too, although nothing points at it, so a stray store would
    // be noticed.
    Put32(kValues + 4 * i, 1 + i);
  }
}

void Pad(u32 held, u32 held_before) {
  Put32(game::kPadDown, held);
  // The previous frame is kept complemented, so ANDing it with the held bits leaves the new
  // presses. With down held in both frames, 0x40 & 0xFFBF is 0; with nothing held before, 0x40 &
  // 0xFFFF is 0x40.
  Put32(game::kPadPrevious, ~held_before & 0xFFFF);
}

// Going down from 0 skips 1 and 2 and stops at 3. A cursor beyond the table is pulled to the last
// entry, n - 1, even without a press.
TEST(ParameterEditors, TheCursorPassesOverEntriesWithoutAValueAndWraps) {
  Rows rows(kStepperRows);
  struct Case {
    const char* name;
    i32 cursor;
    u32 held, before;
    i32 want;
  } cases[] = {
      // clang-format off
      {"down from 0 stops at 3", 0, kDown, 0, 3},
      {"up from 3 stops at 0", 3, kUp, 0, 0},
      {"down from 4 wraps to 0", 4, kDown, 0, 0},
      {"held, not newly pressed", 0, kDown, kDown, 0},
      {"a cursor of 40 pulled down to 4", 40, 0, 0, 4},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutTable32(5);
    Put32(0x004408DC, static_cast<u32>(k.cursor));
    Pad(k.held, k.before);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTable, 5, 0, 0});
    CallGuest(ctx, game::kWordMenu);
    EXPECT_EQ(static_cast<i32>(Get32(0x004408DC)), k.want);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(Get32(kValues + 4 * i), 1 + i) << "no value steps without right or left";
  }
}

TEST(ParameterEditors, TheValueOfTheSelectedEntryStepsWhileRightOrLeftIsHeld) {
  Rows rows(kStepperRows);
  // Down newly pressed and right held: the cursor moves first, then entry 3's value steps (clamp).
  PutTable32(5);
  Put32(kValues + 12, 9);
  Put32(0x004408DC, 0);
  // Right was already held in the previous frame, yet the value must still step: the cursor needs
  // a new press, the value only a held button.
  Pad(kDown | kRight, kRight);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTable, 5, 0, 0});
  EXPECT_EQ(CallGuest(ctx, game::kWordMenu, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(0x004408DC), 3u);
  EXPECT_EQ(Get32(kValues + 12), 10u) << "9 + 2 clamped to 10";
  // One entry: the cursor stays 0 and the value steps down (left), wrapping with a3 = 1.
  PutTable32(1);
  Put32(kValues, static_cast<u32>(-9));
  Put32(0x004408DC, 0);
  // Down is newly pressed as well, but with a single entry it has nowhere to go and must not
  // disturb the step.
  Pad(kDown | kLeft, 0);
  Context one = NewGuestContext();
  SetArgs(one, {kTable, 1, 0, 1});
  EXPECT_EQ(CallGuest(one, game::kWordMenu, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(0x004408DC), 0u);
  EXPECT_EQ(Get32(kValues), 10u) << "-11 wraps to the maximum";
  // n = 0: nothing, v0 as the caller had it.
  Context none = NewGuestContext();
  SetArgs(none, {kTable, 0, 0, 0});
  none.gpr[lifted::kV0] = 55;
  EXPECT_EQ(CallGuest(none, game::kWordMenu).v0, 55u);
}

TEST(ParameterEditors, HalfwordAndFloatTablesAndTheClampingFloatEditor) {
  Rows rows(kStepperRows);
  // Two 16-byte entries of s16 values: step 5, range -20..20.
  for (u32 i = 0; i < 2; ++i) {
    // Halfword entries are 16 bytes: address at +4, then step, minimum and maximum as halfwords at
    // +8, +10 and +12.
    const u32 e = kTable + 16 * i;
    Put32(e + 4, kValues + 2 * i);
    Put16(e + 8, 5);
    Put16(e + 10, static_cast<u16>(-20));
    Put16(e + 12, 20);
    Put16(kValues + 2 * i, static_cast<u16>(-18));
  }
  // The halfword editor keeps its cursor in a word of its own, apart from the word editor's and
  // the float editors'. Starting at 1 selects the second entry.
  Put32(0x004408D8, 1);
  Pad(kLeft, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTable, 2, 0, 1});
  CallGuest(ctx, game::kShortMenu);
  EXPECT_EQ(Get16(kValues + 2), 20u) << "-23 wraps to 20";
  EXPECT_EQ(Get16(kValues), static_cast<u16>(-18)) << "entry 0 untouched";
  // Floats: step 0.5 in 0..1; the clamping editor clamps where the wrap flag would wrap.
  for (u32 routine : {kEditF, game::kFloatMenu}) {
    SCOPED_TRACE(routine);
    Put32(kTable + 4, kValues);
    Put32(kTable + 8, Bits(0.5f));
    Put32(kTable + 12, Bits(0.0f));
    Put32(kTable + 16, Bits(1.0f));
    // Set again for each routine, since the one before has stepped it. 0.75 + 0.5 = 1.25 passes
    // the maximum of 1.0, so with the same a3 = 1 one editor gives 0.0 and the other 1.0.
    Put32(kValues, Bits(0.75f));
    Put32(0x004408E0, 0);
    Pad(kRight, 0);
    Context f = NewGuestContext();
    SetArgs(f, {kTable, 1, 0, 1});
    CallGuest(f, routine);
    EXPECT_EQ(Get32(kValues), routine == kEditF ? Bits(0.0f) : Bits(1.0f));
  }
}

// A search that stopped only at a non-zero address would circle these three entries forever, so
// the call returning at all is the main check.
TEST(ParameterEditors, ATableWithoutAnyValueEndsTheCursorWalk) {
  Rows rows(kStepperRows);
  for (u32 i = 0; i < 3; ++i) Put32(kTable + 20 * i + 4, 0);
  Put32(0x004408DC, 0);
  Pad(kDown, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTable, 3, 0, 0});
  EXPECT_EQ(CallGuest(ctx, game::kWordMenu, Returns::kWord).v0, 0u) << "no value to step";
}

}  // namespace
