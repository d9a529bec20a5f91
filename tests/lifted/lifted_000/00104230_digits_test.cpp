// Tests of the digit-sprite numbers of the slice generated/guest/lifted_000/00104230.cpp: the
// cells of each size, right-aligned from the given x, the minus sign, the red colour block and
// the loop head per digit; the sheet-sprite routine is a stand-in.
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

constexpr u32 kLarge = 0x00105D10, kMedium = 0x00105E70, kSmall = 0x00105FD0;
constexpr u64 kSheet = 0x8007BD8621413040ull;

struct Member {
  u32 routine;
  u32 w, h;
  float u0, du, v;  // digit d at (u0 + du d, v)
  float minus_u, minus_v;
  u32 head, digit_ra, minus_ra;
};
const Member kMembers[] = {
    {kLarge, 24, 20, 0, 24, 104, 32, 124, 0x00105DA8, 0x00105DF4, 0x00105E30},
    {kMedium, 20, 16, 0, 20, 88, 200, 88, 0x00105F08, 0x00105F54, 0x00105F90},
    {kSmall, 16, 16, 56, 16, 124, 216, 124, 0x00106070, 0x001060C0, 0x001060FC},
};

struct Cell {
  i32 x;
  float u, v;
  u32 ra;
};

struct DigitRun {
  GuestTable table;
  StandIns stand_ins;
  explicit DigitRun(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    stand_ins.Add(game::kSpriteBlit);
    stand_ins.Capture(game::kSpriteBlit, {StandIns::AtRegister(lifted::kT1, 16)});
  }
};

// Draws value at x and gives the cells in the order drawn; checks the arguments every call shares.
std::vector<Cell> Draw(const Member& m, i32 x, i32 value, u64 red, std::vector<u32> colour, size_t* heads) {
  DigitRun run(m.routine);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(static_cast<u32>(x)), 300, kSheet, Arg32(static_cast<u32>(value)), red});
  LoopHeads lh(ctx);
  CallGuest(ctx, m.routine);
  *heads = lh.Count(m.head);
  EXPECT_EQ(lh.Heads().size(), *heads);
  std::vector<Cell> cells;
  const u32 frame = kTestSp - 176;
  for (const RecordedCall& call : run.stand_ins.Calls(game::kSpriteBlit)) {
    cells.push_back({static_cast<i32>(call.Arg(0)), std::bit_cast<float>(call.fpr[0]),
                     std::bit_cast<float>(call.fpr[1]), call.Ra()});
    EXPECT_EQ(call.Arg(1), 300u);
    EXPECT_EQ(call.Arg(2), m.w);
    EXPECT_EQ(call.Arg(3), m.h);
    EXPECT_EQ(call.Arg(4), kSheet);
    EXPECT_EQ(call.Arg(5), frame);
    std::vector<u32> block(4);
    for (size_t k = 0; k < 4; ++k) {
      block[k] = static_cast<u32>(call.windows[0][4 * k]) | static_cast<u32>(call.windows[0][4 * k + 1]) << 8;
    }
    EXPECT_EQ(block, colour);
  }
  return cells;
}

TEST(DigitSprites, NumbersAreDrawnRightAlignedWithTheMinusSignLeftOfTheDigits) {
  struct Case {
    i32 value;
    u64 red;
    std::vector<int> digits;  // least significant first
    bool minus;
  };
  const std::vector<u32> white = {128, 128, 128, 128}, red = {128, 0, 0, 128};
  for (const Member& m : kMembers) {
    for (const Case& k : std::vector<Case>{
             {0, 0, {0}, false},
             {10, 0, {0, 1}, false},
             {-45, 1, {5, 4}, true},
             {-45, 0, {5, 4}, true},
             {45, 1, {5, 4}, false},
             {9999999, 0, {9, 9, 9, 9, 9, 9, 9}, false},
             {-9999999, 1, {9, 9, 9, 9, 9, 9, 9}, true},
             {1000000000, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
         }) {
      SCOPED_TRACE(testing::Message() << std::hex << m.routine << std::dec << " value " << k.value << " red " << k.red);
      const i32 x0 = 600;
      size_t heads = 0;
      const std::vector<Cell> cells = Draw(m, x0, k.value, k.red, k.red != 0 && k.value < 0 ? red : white, &heads);
      ASSERT_EQ(cells.size(), k.digits.size() + (k.minus ? 1 : 0));
      ASSERT_EQ(heads, k.digits.size());
      for (size_t i = 0; i < k.digits.size(); ++i) {
        EXPECT_EQ(cells[i].x, x0 - static_cast<i32>(i * m.w));
        EXPECT_EQ(cells[i].u, m.u0 + m.du * static_cast<float>(k.digits[i]));
        EXPECT_EQ(cells[i].v, m.v);
        EXPECT_EQ(cells[i].ra, m.digit_ra);
      }
      if (k.minus) {
        const Cell& c = cells.back();
        EXPECT_EQ(c.x, x0 - static_cast<i32>(k.digits.size() * m.w));
        EXPECT_EQ(c.u, m.minus_u);
        EXPECT_EQ(c.v, m.minus_v);
        EXPECT_EQ(c.ra, m.minus_ra);
      }
    }
  }
}

TEST(DigitSprites, TheSignIsTakenFromTheWholeRegisterAndTheFrameKeepsTheSavedFloats) {
  // A low word of 5 in a register whose upper half is negative counts as negative: one cell (the
  // 32-bit negation -5 is below 10) and the minus sign, red since t0's upper half is set; the
  // saved f20 (and f21) sit at the frame's +160 (+168).
  for (const Member& m : kMembers) {
    SCOPED_TRACE(testing::Message() << std::hex << m.routine);
    DigitRun run(m.routine);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {560, 40, kSheet, 0xFFFFFFFF00000005ull, 0x100000000ull});
    const u32 f20 = ctx.fpr[20], f21 = ctx.fpr[21];
    CallGuest(ctx, m.routine);
    const auto& calls = run.stand_ins.Calls(game::kSpriteBlit);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Ra(), m.minus_ra);
    EXPECT_EQ(calls[0].windows[0][4], 0u) << "red: t0's upper half counts";
    EXPECT_EQ(Get32(kTestSp - 16), f20);
    if (m.routine == kSmall) { EXPECT_EQ(Get32(kTestSp - 8), f21); }
  }
}

TEST(DigitSprites, ValuesPastTheDivisorRangeEndWithoutDividingByZero) {
  // -2147483648 stays negative after negation: its first digit ends the row (-8 at u = -8 step).
  // 2147483647 runs the wrapping divisor sequence until it reaches 0 and stops there.
  for (const Member& m : kMembers) {
    SCOPED_TRACE(testing::Message() << std::hex << m.routine);
    size_t heads = 0;
    std::vector<Cell> cells = Draw(m, 600, static_cast<i32>(0x80000000u), 0, {128, 128, 128, 128}, &heads);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].u, m.u0 - 8 * m.du);
    cells = Draw(m, 600, 0x7FFFFFFF, 0, {128, 128, 128, 128}, &heads);
    ASSERT_GE(cells.size(), 10u);
    EXPECT_EQ(cells[0].u, m.u0 + 7 * m.du);
  }
}

}  // namespace
