// Tests of the spinning effect with its carried follow-up effect (effect slice
// 0x1921e8-0x1964c7, generated/guest/lifted_007/001921e8.cpp): the angle wrap against the ranges in
// the game's data, the child's spawn, carry and end, and the life store. The spawner is a recording
// stand-in; the vector routines and the end start run for real.
#include <gtest/gtest.h>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kSetLife = 0x001954F0, kCarryTurned = 0x00195A48;
constexpr u32 kE = 0x00400000, kD = 0x00401000, kChild = 0x00402000;

void LayRecords() {
  Poison(kE, 0x100);
  Poison(kD, 0x100);
  Poison(kChild, 0x100);
  Put32(kE + 68, kD);
}

struct TurnCase {
  float angle, step, result;
};
// Range of every angle: upper 3, step down 2, lower -3, step up 2 (by hand): 2.5 + 1 = 3.5 -> 1.5;
// 2 + 1 = 3 stays (not above); 6 + 1 = 7 -> 5 -> 3; -4 - 1 = -5 -> -3; 10 - 20 = -10 -> ... -> -4 + 2 = -2.
// clang-format off
constexpr TurnCase kTurns[] = {
    {.angle = 2.5f, .step = 1, .result = 1.5f},  {.angle = 2, .step = 1, .result = 3},
    {.angle = 6, .step = 1, .result = 3},        {.angle = -4, .step = -1, .result = -3},
    {.angle = 10, .step = -20, .result = -2},    {.angle = 0, .step = 0.5f, .result = 0.5f},
};
// clang-format on

TEST(SpinningEffect, AnglesTurnAndWrapIntoTheirRanges) {
  UseGameFunctions();
  for (const TurnCase& k : kTurns) {
    lifted::Context ctx = NewGuestContext();
    LayRecords();
    for (u32 i = 0; i < 3; ++i) {
      const u32 r = 0x43F748 + 16 * i;
      PutF32(r + 0, 3);
      PutF32(r + 4, 2);
      PutF32(r + 8, -3);
      PutF32(r + 12, 2);
      // Only the angle under test (x, y or z in turn) takes the case; the others stay in range.
    }
    for (u32 axis = 0; axis < 3; ++axis) {
      for (u32 i = 0; i < 3; ++i) {
        PutF32(kE + 144 + 4 * i, i == axis ? k.angle : 0.0f);
        PutF32(kD + 128 + 4 * i, i == axis ? k.step : 0.0f);
      }
      MemorySnapshot snap({{kE, 0x100}});
      SetArgs(ctx, {kE});
      CallGuest(ctx, game::kSpinAngles);
      for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(GetF32(kE + 144 + 4 * i), i == axis ? k.result : 0.0f) << k.angle << " axis " << axis;
      }
      EXPECT_EQ(snap.ChangesOutside({{kE + 144, 12}}), "") << "w at +156 stays";
    }
  }
}

TEST(SpinningEffect, ChildIsSpawnedAtThePositionOrNotAtAll) {
  UseGameFunctions();
  for (u32 result : {kChild, 0u}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(result));
    LayRecords();
    Put16(kD + 30, 0x8123);
    SetArgs(ctx, {kE});
    EXPECT_EQ(CallGuest(ctx, game::kSpawnChild, Returns::kWord).v0, result);
    EXPECT_EQ(Get32(kE + 208), result);
    const auto& calls = stand_ins.Calls(game::kEffectSpawn);
    ASSERT_EQ(calls.size(), 1u);
    const u64 args[] = {0x8123, 0, 0, kE + 128, kE + 144, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(calls[0].Arg(i), args[i]) << i;
    }
    EXPECT_EQ(calls[0].Word(0), 0u);
    EXPECT_EQ(calls[0].Word(2), 0u);
  }
  // Type 0: no call, +208 keeps its value.
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(game::kEffectSpawn);
  LayRecords();
  Put16(kD + 30, 0);
  MemorySnapshot snap({{kE, 0x100}});
  SetArgs(ctx, {kE});
  EXPECT_EQ(CallGuest(ctx, game::kSpawnChild, Returns::kWord).v0, 0u);
  EXPECT_TRUE(stand_ins.Calls(game::kEffectSpawn).empty());
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(SpinningEffect, CarryEndAndLife) {
  UseGameFunctions();
  for (u32 routine : {game::kChildFollow, kCarryTurned}) {
    lifted::Context ctx = NewGuestContext();
    LayRecords();
    Put32(kE + 208, kChild);
    MemorySnapshot snap({{kChild, 0x100}, {kE, 0x100}});
    SetArgs(ctx, {kE});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).v0, 3u);
    EXPECT_EQ(Get16(kChild + 8), 3u);
    EXPECT_EQ(GetBytes(kChild + 128, 16), GetBytes(kE + 128, 16));
    if (routine == kCarryTurned) {
      EXPECT_EQ(GetBytes(kChild + 144, 16), GetBytes(kE + 144, 16));
      EXPECT_EQ(snap.ChangesOutside({{kChild + 8, 2}, {kChild + 128, 32}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kChild + 8, 2}, {kChild + 128, 16}}), "");
    }
    // No child: nothing written, v0 as it was.
    Put32(kE + 208, 0);
    MemorySnapshot none({{kChild, 0x100}, {kE, 0x100}});
    SetArgs(ctx, {kE});
    ctx.gpr[lifted::kV0] = 77;
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).v0, 77u);
    EXPECT_EQ(none.ChangesOutside({}), "");
  }
  // End: the child starts its end (countdown 0) unless already ending; links cleared either way.
  for (u8 flags : {u8{0}, u8{2}}) {
    lifted::Context ctx = NewGuestContext();
    LayRecords();
    Put32(kE + 208, kChild);
    Put8(kChild + 2, flags);
    Put16(kChild + 10, 9);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kChildEnd);
    EXPECT_EQ(Get32(kE + 192), 0u);
    EXPECT_EQ(Get32(kE + 208), 0u);
    EXPECT_EQ(Get8(kChild + 2), flags == 0 ? 1u : 2u);
    EXPECT_EQ(Get16(kChild + 10), flags == 0 ? 0u : 9u);
  }
  lifted::Context ctx = NewGuestContext();
  LayRecords();
  SetArgs(ctx, {kE});
  EXPECT_EQ(CallGuest(ctx, kSetLife, Returns::kWord).v0, 2u);
  EXPECT_EQ(Get16(kE + 8), 2u);
}

}  // namespace
