// Tests of the small routines other kinds call (generated/guest/lifted_008/001a5358.cpp): the
// spawns at a position and angles and the three-key effect ramp. Effect and object spawners and
// the vector blend are recording stand-ins. Ramp values worked by hand from a + (b - a) * t with
// level keys 10, 50, 130, middle age 4 and end age 12 (all exact in float32); a zero divisor gives
// the largest finite float, 0x7F7FFFFF, and every later product and sum stays clamped there.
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

TEST(SpawnAtPlace, EffectOrObjectAtThePositionAndAngles) {
  struct Case {
    const char* name;
    u32 entry;
    u64 a0;
    bool calls;
    std::vector<u64> args;  // a0-t3 the spawner gets
  } cases[] = {
      // clang-format off
      {"effect", 0x001A7230, 0x00012345, true, {0x00012345, 0, 0, 0x01C80000, 0x01C80010, 0, 0, 0}},
      {"effect type 0", 0x001A7230, 0, false, {}},
      {"object", 0x001A7280, 0x00C4, true, {0xC4, 0, 0, 0, 0x01C80000, 0x01C80010, 0, 0}},
      {"object 0x8001 is negative", 0x001A7280, 0x8001, true,
       {Arg32(0xFFFF8001), 0, 0, 0, 0x01C80000, 0x01C80010, 0, 0}},
      {"object 0", 0x001A7280, 0, false, {}},
      {"only the high half set is not 0", 0x001A7280, u64{1} << 32, true, {0, 0, 0, 0, 0x01C80000, 0x01C80010, 0, 0}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.entry);
    table.Register();
    StandIns stand_ins;
    const u32 callee = k.entry == 0x001A7230 ? game::kEffectSpawn : game::kSpawn;
    stand_ins.Add(callee, StandIns::Returns(Arg32(0x01C84000)));
    Poison(kTestSp - 32, 32, 0x77);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, 0x01C80000, 0x01C80010});
    const GuestResult r = CallGuest(ctx, k.entry, Returns::kWord);
    if (!k.calls) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(GetBytes(kTestSp - 32, 32), std::vector<u8>(32, 0x77));
      continue;
    }
    EXPECT_EQ(r.v0, 0x01C84000u);
    ASSERT_EQ(stand_ins.Calls(callee).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(callee)[0];
    EXPECT_EQ(call.Sp(), kTestSp - 32);
    EXPECT_EQ(call.Ra(), k.entry + 16);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(call.Arg(i), k.args[i]) << i;
    }
    EXPECT_EQ(call.Word(0), 0u);
    EXPECT_EQ(call.Word(2), callee == game::kEffectSpawn ? 0u : 0x77777777u);
  }
}

TEST(EffectRamp, ScaleAndLevelFollowTheKeysByAge) {
  constexpr u32 kEffect = 0x01C82000, kDesc = 0x01C90000;
  constexpr u32 kMax = 0x7F7FFFFF;
  struct Case {
    const char* name;
    u16 age, mid, end;
    u32 t;          // the blend fraction, bits
    bool second;    // keys 2 to 3
    u32 level;      // +188, bits
  } cases[] = {
      {"age 0 is key 1", 0, 4, 12, std::bit_cast<u32>(0.0f), false, std::bit_cast<u32>(10.0f)},
      {"half way to the middle", 2, 4, 12, std::bit_cast<u32>(0.5f), false, std::bit_cast<u32>(30.0f)},
      {"the middle age is key 2", 4, 4, 12, std::bit_cast<u32>(1.0f), false, std::bit_cast<u32>(50.0f)},
      {"a quarter past the middle", 6, 4, 12, std::bit_cast<u32>(0.25f), true, std::bit_cast<u32>(70.0f)},
      {"the end age is key 3", 12, 4, 12, std::bit_cast<u32>(1.0f), true, std::bit_cast<u32>(130.0f)},
      {"past the end runs on", 16, 4, 12, std::bit_cast<u32>(1.5f), true, std::bit_cast<u32>(170.0f)},
      {"middle age 0", 0, 0, 12, kMax, false, kMax},
      {"end equals middle", 5, 4, 4, kMax, true, kMax},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kKeyBlend);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kVectorLerp);
    Poison(kDesc, 256, 0xEE);
    PutRecord(kDesc, {U16(8, k.end), U16(24, k.mid), F32(44, 10), F32(60, 50), F32(76, 130)});
    Poison(kEffect, 256, 0xCD);
    PutRecord(kEffect, {U16(64, k.age), U32(68, kDesc)});
    const std::vector<u8> before = GetBytes(kEffect, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    CallGuest(ctx, game::kKeyBlend);
    ASSERT_EQ(stand_ins.Calls(game::kVectorLerp).size(), 1u);
    const RecordedCall& lerp = stand_ins.Calls(game::kVectorLerp)[0];
    EXPECT_EQ(lerp.Arg(0), kEffect + 160);
    EXPECT_EQ(lerp.Arg(1), kDesc + (k.second ? 96u : 80u));
    EXPECT_EQ(lerp.Arg(2), kDesc + (k.second ? 112u : 96u));
    EXPECT_EQ(lerp.fpr[0], k.t);
    std::vector<u8> want = before;
    for (int b = 0; b < 4; ++b) want[188 + b] = static_cast<u8>(k.level >> (8 * b));
    EXPECT_EQ(GetBytes(kEffect, 256), want);
  }
}

}  // namespace
