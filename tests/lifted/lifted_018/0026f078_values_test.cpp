// The value-editor items and the panel driver at their interface: one table of cases over the
// seven item types (the worked wraps, the signed step's magnitude, both buttons, a line that is not
// current, bounds outside, step 0) with the variable's bytes around it, the cursor, the line
// marker on the frame and the label append; then the panel driver with recording items reached
// through a fixture ValueItemTable: the argument slots on its frame, the current-line flags, the
// table's zero words and the Up and Down cursor step with its v0 and v1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kS8 = 0x00270670, kS16 = 0x00270780, kS32 = 0x00270878, kU32 = 0x00270958, kS64 = 0x00270A30;
constexpr u32 kU64 = 0x00270B10, kF32 = 0x00270BE8;
constexpr u32 kCursor = 0x00800000, kArgs = 0x00800100, kVariable = 0x00800200, kLabel = 0x00800300;
constexpr u32 kLeft = 0x80, kRight = 0x20, kUp = 0x10, kDown = 0x40;

// Buttons newly down this frame: held now, not held in the previous frame.
void Press(u32 now, u32 before = 0) {
  Put32(game::kPadDown, now);
  Put32(game::kPadPrevious, ~before);
}

TEST(ValueItems, StepTheVariableOfTheirTypeOnTheCurrentLine) {
  Rows rows({kS8, kS16, kS32, kU32, kS64, kU64, kF32});
  struct Case {
    const char* name;
    u32 routine;
    u32 bytes;
    u64 value, low, high, step;
    u32 buttons, held;
    u64 current;
    u64 want;
  };
  const u64 f = 0;  // for readability of the float rows
  const Case cases[] = {
      {"s8 127 + 1 wraps to -128, no move to the minimum", kS8, 1, 127, 0x80, 127, 1, kLeft, 0, 1, 0x80},
      {"s16 32767 + 1", kS16, 2, 32767, 0, 32767, 1, kLeft, 0, 1, 0x8000},
      {"s32 0x7fffffff + 1", kS32, 4, 0x7FFFFFFF, 0, 0x7FFFFFFF, 1, kLeft, 0, 1, 0x80000000},
      {"u32 0 - 1 wraps high", kU32, 4, 0, 0, 10, 1, kRight, 0, 1, 0xFFFFFFFF},
      {"u32 0xffffffff + 1 wraps to 0", kU32, 4, 0xFFFFFFFF, 0, 10, 1, kLeft, 0, 1, 0},
      {"u64 0 - 1", kU64, 8, 0, 0, 10, 1, kRight, 0, 1, ~0ull},
      {"s64 above the maximum goes to the minimum", kS64, 8, 9, 0xFFFFFFFFFFFFFFFBull, 10, 3, kLeft, 0, 1,
       0xFFFFFFFFFFFFFFFBull},
      {"s8 step -3 acts as 3", kS8, 1, 5, 0xF6, 20, 0xFD, kLeft, 0, 1, 8},
      {"s8 step -128 keeps its sign", kS8, 1, 5, 0x80, 0x7F, 0x80, kLeft, 0, 1, 0x85},
      {"s16 Right below the minimum goes to the maximum", kS16, 2, 2, 0, 100, 5, kRight, 0, 1, 100},
      {"both buttons: Left alone", kS32, 4, 5, 0, 100, 2, kLeft | kRight, 0, 1, 7},
      {"held since the previous frame: no change", kS32, 4, 5, 0, 100, 2, kLeft, kLeft, 1, 5},
      {"not the current line: no change", kS32, 4, 5, 0, 100, 2, kLeft, 0, 0, 5},
      {"current flag in the high half", kS32, 4, 5, 0, 100, 2, kLeft, 0, 0x100000000ull, 7},
      {"step 0 above the maximum", kU32, 4, 200, 0, 100, 0, kLeft, 0, 1, 0},
      {"step 0 within: unchanged", kU32, 4, 50, 0, 100, 0, kLeft, 0, 1, 50},
      {"float step -0.5 as 0.5", kF32, 4, Bits(1.0f), Bits(-2.0f), Bits(2.0f), Bits(-0.5f), kLeft, 0, 1, Bits(1.5f)},
      {"float above the maximum", kF32, 4, Bits(2.0f), Bits(-2.0f), Bits(2.0f), Bits(0.25f), kLeft, 0, 1, Bits(-2.0f)},
      {"float below the minimum", kF32, 4, Bits(-2.0f), Bits(-2.0f), Bits(2.0f), Bits(0.25f), kRight, 0, 1,
       Bits(2.0f) + f},
  };
  PutString(0x004412C0, "->");
  PutString(0x004412C8, "  ");
  PutString(kLabel, "Label");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kStringAppend, StandIns::Returns(0x99));
    s.Capture(game::kStringAppend, {StandIns::AtRegister(lifted::kA0, 3)});
    Poison(kArgs, 40, 0xEE);
    Put32(kArgs + 0, kLabel);
    Put32(kArgs + 8, kVariable);
    PutBytes(kArgs + 16,
             std::vector<u8>(reinterpret_cast<const u8*>(&k.low), reinterpret_cast<const u8*>(&k.low) + k.bytes));
    PutBytes(kArgs + 24,
             std::vector<u8>(reinterpret_cast<const u8*>(&k.high), reinterpret_cast<const u8*>(&k.high) + k.bytes));
    PutBytes(kArgs + 32,
             std::vector<u8>(reinterpret_cast<const u8*>(&k.step), reinterpret_cast<const u8*>(&k.step) + k.bytes));
    Poison(kVariable - 8, 24, 0x5A);
    PutBytes(kVariable,
             std::vector<u8>(reinterpret_cast<const u8*>(&k.value), reinterpret_cast<const u8*>(&k.value) + k.bytes));
    Put32(kCursor, kArgs);
    Press(k.buttons, k.held);
    Call(k.routine, {kCursor, k.current});
    u64 got = 0;
    const std::vector<u8> bytes = GetBytes(kVariable, k.bytes);
    for (u32 i = 0; i < k.bytes; ++i) got |= static_cast<u64>(bytes[i]) << (8 * i);
    EXPECT_EQ(got, k.want);
    EXPECT_EQ(GetBytes(kVariable - 8, 8), std::vector<u8>(8, 0x5A));
    EXPECT_EQ(GetBytes(kVariable + k.bytes, 16 - k.bytes), std::vector<u8>(16 - k.bytes, 0x5A));
    EXPECT_EQ(Get32(kCursor), kArgs + 40);
    ASSERT_TRUE(CallsAre(s, {game::kStringAppend}));
    const RecordedCall& append = s.Calls(game::kStringAppend)[0];
    EXPECT_EQ(append.Arg(0), append.Sp());
    EXPECT_EQ(append.Sp(), kTestSp - 272);
    EXPECT_EQ(append.Arg(1), kLabel);
    EXPECT_EQ(append.Ra(), k.routine + 16);
    const std::string marker = k.current != 0 ? std::string("->\0", 3) : std::string("  \0", 3);
    EXPECT_EQ(append.windows[0], std::vector<u8>(marker.begin(), marker.end()));
  }
}

TEST(ValuePanel, RunsEachLinesItemThenMovesTheCurrentLine) {
  Rows rows({game::kPanel270CD8});
  StandIns s;
  // Recording items: each takes its five slots, as the real ones do.
  auto item = [](Context& c) {
    const u32 cursor = static_cast<u32>(c.gpr[lifted::kA0]);
    Put32(cursor, Get32(cursor) + 40);
  };
  s.Add(0x00200000, item);
  s.Add(0x00200100, item);
  s.Capture(0x00200000, {StandIns::AtRegister(lifted::kA0, 4)});
  PutWords(game::kItemTable42AB58, {0x00200000, 0, 0x00200100});  // kinds 0 and 2; kind 1 has no routine
  // Three lines: kind 0 (a1 .. t3 hold its six slots and the next kind), kind 1 (none), kind 2.
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = 3;
  const u64 regs[7] = {0xFFFFFFFF00000000ull, 0x11, 0x12, 0x13, 0x14, 0x15, 1};
  const unsigned names[7] = {lifted::kA1, lifted::kA2, lifted::kA3, lifted::kT0, lifted::kT1, lifted::kT2, lifted::kT3};
  for (int i = 0; i < 7; ++i) ctx.gpr[names[i]] = regs[i];
  // Slot 8 on: line 2's kind (2) and its five slots.
  SetStackArg(ctx, 0, 2);
  for (int i = 1; i < 6; ++i) SetStackArg(ctx, i, 0x20 + i);
  Put32(game::kCurrentLine, 2);
  Press(0);
  const GuestResult r = CallGuest(ctx, game::kPanel270CD8, Returns::kNothing);
  ASSERT_TRUE(CallsAre(s, {0x00200000, 0x00200100}));
  const u32 sp = kTestSp - 208;
  const RecordedCall& first = s.Calls(0x00200000)[0];
  EXPECT_EQ(first.Arg(0), sp);
  EXPECT_EQ(first.Arg(1), 0u) << "line 0 is not current";
  EXPECT_EQ(first.Ra(), 0x00270CE8u);
  EXPECT_EQ(WordsOf(first.windows[0])[0], sp + 160) << "the cursor past line 0's kind";
  EXPECT_EQ(s.Calls(0x00200100)[0].Arg(1), 1u) << "line 2 is current";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Get64(sp + 152 + 8 * i), regs[i]) << "slot " << i;
  EXPECT_EQ(Get32(sp), kTestSp + 48) << "the cursor after the last line";
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 2u) << "count - 1 without a move";
}

TEST(ValuePanel, UpAndDownMoveTheCurrentLineWithWrapAround) {
  Rows rows({game::kPanel270CD8});
  struct Case {
    const char* name;
    i64 count;
    i32 line;
    u32 buttons, held;
    u32 stored;
    u64 v0, v1;
  };
  const Case cases[] = {
      {"up", 3, 2, kUp, 0, 1, 1, kUp},
      {"up from 0 wraps", 3, 0, kUp, 0, 2, 2, kUp},
      {"down from the last wraps", 3, 2, kDown, 0, 0, 3, 1},
      {"down", 3, 0, kDown, 0, 1, 1, 0},
      {"both: up alone", 3, 1, kUp | kDown, 0, 0, 0, kUp | kDown},
      {"held: no move", 3, 1, kUp, kUp, 1, 0, 2},
      {"count 0: up stores -1", 0, 0, kUp, 0, 0xFFFFFFFF, ~0ull, kUp},
      {"count 0: down stores 0", 0, 0, kDown, 0, 0, 1, 1},
      {"left over from a longer panel: down goes to 0", 3, 7, kDown, 0, 0, 8, 1},
      {"left over: up lowers by one", 3, 7, kUp, 0, 6, 6, kUp},
  };
  PutWords(game::kItemTable42AB58, {0, 0, 0});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(game::kCurrentLine, static_cast<u32>(k.line));
    Press(k.buttons, k.held);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u64>(k.count), 0, 0, 0, 0, 0, 0, 0});  // every line of kind 0
    const GuestResult r = CallGuest(ctx, game::kPanel270CD8, Returns::kNothing);
    EXPECT_EQ(Get32(game::kCurrentLine), k.stored);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
  }
}

}  // namespace
}  // namespace zo2zori::testing
