// Tests of the scene object at an effect's anchor point and the vector from the distance to a
// linked record (effect slice 0x1921e8-0x1964c7, generated/guest/lifted_007/001921e8.cpp); the
// spawner and the distance routine are recording stand-ins.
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

constexpr u32 kAnchorObject = 0x00195488, kDistanceVector = 0x00195DF0;
constexpr u32 kE = 0x00400000, kLinked = 0x00401000, kOut = 0x00402000;

TEST(EffectAnchorObject, SpawnsWithTheChosenIdAtTheAnchor) {
  UseGameFunctions();
  struct Case {
    i64 selector;
    u64 id;
  };
  // First id -7 (sign-extended), second 200.
  const Case cases[] = {{0, 0xFFFFFFFFFFFFFFF9ull}, {-1, 0xFFFFFFFFFFFFFFF9ull}, {1, 200}, {0x100000000ll, 200}};
  for (const Case& k : cases) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn, StandIns::Returns(0x00500000));
    Put16(game::kImpactIdA, 0xFFF9);
    Put16(game::kImpactIdB, 200);
    Poison(kE, 0x100);
    Put8(kE + 44, 0x81);
    Put8(kE + 45, 5);
    MemorySnapshot snap({{kE, 0x100}});
    SetArgs(ctx, {kE, static_cast<u64>(k.selector)});
    EXPECT_EQ(CallGuest(ctx, kAnchorObject, Returns::kWord).v0, 0x00500000u);
    const auto& calls = stand_ins.Calls(game::kSpawn);
    ASSERT_EQ(calls.size(), 1u);
    const u64 args[] = {k.id, 0xFFFFFFFFFFFFFF81ull, 5, 0, kE + 80, kE + 144, 0, 0};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(calls[0].Arg(i), args[i]) << k.selector << " arg " << i;
    }
    EXPECT_EQ(calls[0].Word(0), 0u) << "stack argument";
    EXPECT_EQ(calls[0].Ra(), kAnchorObject + 16);
    EXPECT_EQ(snap.ChangesOutside({}), "") << "the effect is not changed";
  }
}

TEST(EffectDistanceVector, ZIsTheDistanceOverOneAndAHalf) {
  UseGameFunctions();
  struct Case {
    float distance;
    u32 z;
  };
  // 3 / 1.5 = 2 exactly; 1 / 1.5 rounded toward zero as the EE divides: 0x3F2AAAAA (the IEEE
  // nearest is 0x3F2AAAAB; numpy nextafter of float32(2/3) toward 0).
  const Case cases[] = {{0.0f, 0}, {3.0f, 0x40000000}, {1.0f, 0x3F2AAAAA}};
  for (const Case& k : cases) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kDistance, StandIns::ReturnsFloat(k.distance));
    Poison(kE, 0x100);
    Put32(kE + 196, kLinked);
    Poison(kLinked, 0x100);
    Poison(kOut, 0x20);
    MemorySnapshot snap({{kE, 0x100}, {kLinked, 0x100}, {kOut, 0x20}});
    SetArgs(ctx, {kE, kOut});
    const GuestResult r = CallGuest(ctx, kDistanceVector, Returns::kFloat);
    const auto& calls = stand_ins.Calls(game::kDistance);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Arg(0), kLinked + 128);
    EXPECT_EQ(calls[0].Arg(1), kE + 128);
    EXPECT_EQ(GetF32(kOut + 0), 2.0f);
    EXPECT_EQ(GetF32(kOut + 4), 2.0f);
    EXPECT_EQ(Get32(kOut + 8), k.z);
    EXPECT_EQ(GetF32(kOut + 12), 1.0f);
    EXPECT_EQ(r.f0, k.z);
    EXPECT_EQ(snap.ChangesOutside({{kOut, 16}}), "");
  }
}

}  // namespace
