// Tests of the ramped mover steps and the empty routines (generated/guest/lifted_003/
// 0014b1d8.cpp): the step sizes by counter value (the worked table: 4.0 up to n = 8, n^2 / 16,
// 32.0 from n = 23; 1.0 at n = 0, n^2 / 8 + 1, 8.0 from n = 8), arrival, the counter's wrap in v0
// and the flags; and that the empty routines change nothing but v0.
#include <gtest/gtest.h>

#include <bit>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRise = 0x0014E078, kFall = 0x0014E128;
constexpr u32 kMover = 0x00600000, kMoved = 0x00600100;

TEST(RampedMover, StepsArrivalAndCounter) {
  struct Case {
    u32 routine;
    float value, target;
    u16 counter;
    float after;
    u16 counter_after;
    u64 v0;
    u8 flag_after;
  } cases[] = {
      // clang-format off
      {kRise, 0.0f, 1000.0f, 0, 4.0f, 1, 1, 1},
      {kRise, 0.0f, 1000.0f, 8, 4.0f, 9, 9, 1},          // 64 / 16 = 4
      {kRise, 0.0f, 1000.0f, 10, 6.25f, 11, 11, 1},
      {kRise, 0.0f, 1000.0f, 23, 32.0f, 24, 24, 1},      // 529 / 16 = 33.0625, capped
      {kRise, 0.0f, 1000.0f, 0xFFF6, 6.25f, 0xFFF7, 0xFFF7, 1},  // -10 steps as 10
      {kRise, 0.0f, 1000.0f, 0xFFFF, 4.0f, 0, 0x10000, 1},       // v0 before the 16-bit store
      {kRise, 98.0f, 100.0f, 5, 100.0f, 1, 1, 0},        // overshoot: arrival, counter restarts
      {kRise, 99.75f, 100.0f, 0, 100.0f, 1, 1, 0},       // 100 - 103.75 below the margin
      {kRise, 100.0f, 100.0f, 3, 100.0f, 4, 4, 1},       // at the target: no move, still counts
      {kFall, 100.0f, 0.0f, 0, 99.0f, 1, 1, 1},
      {kFall, 100.0f, 0.0f, 2, 98.5f, 3, 3, 1},          // 4 / 8 + 1
      {kFall, 100.0f, 0.0f, 8, 92.0f, 9, 9, 1},          // 64 / 8 + 1 = 9, capped at 8
      {kFall, 100.0f, 99.5f, 4, 99.5f, 5, 5, 1},         // arrival keeps flag and counter going
      {kFall, 10.0f, 10.0f, 7, 10.0f, 8, 8, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " " << k.value << " " << k.counter);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    PutF32(0x0043DC28, 0.5f);
    PutF32(0x0043DC2C, 0.5f);
    Poison(kMover, 96);
    Poison(kMoved, 32);
    const bool rise = k.routine == kRise;
    PutRecord(kMover,
              {U32(0, kMoved), F32(84, k.target), U8(88, 0), U8(89, 0), U16(92, k.counter), U16(94, k.counter)});
    PutF32(kMoved + 20, k.value);
    MemorySnapshot snap({{kMover, 96}, {kMoved, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMover});
    CallGuest(ctx, k.routine, Returns::kWordPair);
    EXPECT_EQ(Get32(kMoved + 20), Bits(k.after));
    EXPECT_EQ(Get16(kMover + (rise ? 92 : 94)), k.counter_after);
    EXPECT_EQ(Get16(kMover + (rise ? 94 : 92)), k.counter) << "the other counter stays";
    EXPECT_EQ(Get8(kMover + (rise ? 88 : 89)), k.flag_after);
    EXPECT_EQ(Get8(kMover + (rise ? 89 : 88)), 0);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0);
    EXPECT_EQ(ctx.gpr[lifted::kV1], kMoved);
    EXPECT_EQ(snap.ChangesOutside({{kMover + 88, 8}, {kMoved + 20, 4}}), "");
  }
}

TEST(EmptyRoutines, ChangeNothingButTheZeroResult) {
  struct Case {
    u32 routine;
    bool zero;
  } cases[] = {{0x0014D980, true}, {0x0014E1D0, true}, {0x0014BD40, false}, {0x0014E070, false},
               {0x0014E1C0, false}, {0x0014E1C8, false}, {0x0014E1D8, false}, {0x0014E498, false},
               {0x0014E4A0, false}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    Context ctx = NewGuestContext();
    Context before = ctx;
    CallGuest(ctx, k.routine, Returns::kWord);
    for (unsigned r = 0; r < 32; ++r) {
      if (r == lifted::kV0 && k.zero) {
        EXPECT_EQ(ctx.gpr[r], 0u);
      } else {
        EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << std::hex << k.routine << " r" << std::dec << r;
      }
    }
    for (unsigned f = 0; f < 32; ++f) EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << f;
  }
}

}  // namespace
