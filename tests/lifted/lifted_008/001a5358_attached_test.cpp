// Tests of the attached effect and the bursts (generated/guest/lifted_008/001a5358.cpp). Effect
// routines, the generator and the blends are recording stand-ins. Burst values worked by hand with
// Kh = 0.5, Kr = 1.0, object angles (1.0, 2.0), scale base 1.0 and range 2.0: x = (1 + 0.5) - 1 * r1,
// y = (2 + 0.5) - 1 * r2, s = 1 + 2 * r3, with r = (v0 & 0xFFFF) / 65536 (exact in float32).
#include <gtest/gtest.h>

#include <algorithm>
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

// Covers two ways an object makes effects. A burst spawns as many as its descriptor asks for, each
// with its own random angles and size, and keeps no hold on them. The attached effect is spawned
// once and remembered in the object's + 192; a later blend routine reads that slot, refreshes the
// effect and sets its scale and level from the object's phase. Slot value 0 means there is no
// effect, so the blend depends on what the making routine stored.
constexpr u32 kDesc = 0x01C90000, kEffect = 0x01C82000, kEffectDesc = 0x01C91000;

// Lays the words out lowest byte first, to match what is read from guest memory.
std::vector<u8> Words(std::initializer_list<u32> values) {
  std::vector<u8> out;
  for (u32 b : values) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

TEST(EffectBurst, EachEffectDrawsAnglesAndAUniformScale) {
  struct Case {
    const char* name;
    u16 count;
  } cases[] = {{"two effects", 2}, {"no effect", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kOneBurst);
    table.Register();
    StandIns stand_ins;
    // The first effect's draws give r = 0.5, 0.25 and 0.75, so x = 1.5 - 0.5 = 1.0, y = 2.5 - 0.25
    // = 2.25 and s = 1 + 1.5 = 2.5. 0x7FFF8000 and 0x10000 have bits above the low half, which
    // must be masked off: the last draw counts as 0 and leaves s at 1.0.
    stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x7FFF8000), StandIns::Returns(0x4000),
                                             StandIns::Returns(0xC000), StandIns::Returns(0),
                                             StandIns::Returns(0x2000), StandIns::Returns(0x10000)}));
    // Every spawn reports failure, and the second effect must still be drawn and spawned.
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(0));
    // Both effects use the same two stack buffers, so the vectors have to be copied at each call;
    // afterwards the second pair would have replaced the first.
    stand_ins.Capture(game::kEffectSpawn,
                      {StandIns::AtRegister(lifted::kT0, 16), StandIns::AtRegister(lifted::kT1, 16)});
    PutF32(0x0043F9D4, 0.5f);
    PutF32(0x0043F9D8, 1.0f);
    Poison(kDesc, 256, 0xEE);
    PutRecord(kDesc, {U16(2, 0x33), U16(4, k.count), F32(128, 1.0f), F32(132, 2.0f)});
    Poison(game::kSceneObjects, 256, 0xCD);
    // The third angle is 9.0 so that it would show up if it were passed on; the expected z is 0.
    PutRecord(game::kSceneObjects, {U32(32, kDesc), F32(144, 1.0f), F32(148, 2.0f), F32(152, 9.0f)});
    const std::vector<u8> object = GetBytes(game::kSceneObjects, 256);
    // The 0x77 fill reveals which stack words are never written. The scale's fourth word keeps it,
    // while the angles' fourth word is set to 1.0.
    Poison(kTestSp - 160, 160, 0x77);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, game::kOneBurst);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), object);
    // Count 0 must not even draw a random number.
    if (k.count == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kRandom, game::kRandom, game::kRandom, game::kEffectSpawn,
                                                   game::kRandom, game::kRandom, game::kRandom, game::kEffectSpawn}));
    const u32 sp = kTestSp - 160;
    const std::vector<u8> angles[2] = {Words({Bits(1.0f), Bits(2.25f), 0, Bits(1.0f)}),
                                       Words({Bits(1.5f), Bits(2.375f), 0, Bits(1.0f)})};
    const std::vector<u8> scales[2] = {Words({Bits(2.5f), Bits(2.5f), Bits(2.5f), 0x77777777}),
                                       Words({Bits(1.0f), Bits(1.0f), Bits(1.0f), 0x77777777})};
    for (int n = 0; n < 2; ++n) {
      const RecordedCall& call = stand_ins.Calls(game::kEffectSpawn)[n];
      const std::vector<u64> args = {
          0x33, kDesc + 32, game::kSceneObjects + 128, game::kSceneObjects + 128, sp + 16, sp + 32, kDesc + 144, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(call.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(call.Word(0), 0u);
      EXPECT_EQ(call.Word(2), 0u);
      EXPECT_EQ(call.windows[0], angles[n]) << n;
      EXPECT_EQ(call.windows[1], scales[n]) << n;
    }
  }
}

TEST(AttachedEffect, MadeAtStartWithFullLevelAndTiedToTheWorldMatrix) {
  // A full pool and type 0 end differently. After a failed spawn the slot is overwritten with 0;
  // with type 0 the spawner isn't called and the slot keeps its old bytes.
  struct Case {
    const char* name;
    u16 type;
    u32 made;
  } cases[] = {{"made", 0x21, kEffect}, {"pool full", 0x21, 0}, {"type 0", 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kMainEffect);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(k.made));
    stand_ins.Add(game::kEffectOwner);
    Poison(kDesc, 256, 0xEE);
    Put16(kDesc + 10, k.type);
    Poison(game::kSceneObjects, 256, 0xCD);
    Put32(game::kSceneObjects + 32, kDesc);
    Poison(kEffect, 256, 0x11);
    const std::vector<u8> object = GetBytes(game::kSceneObjects, 256), effect = GetBytes(kEffect, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, game::kMainEffect);
    std::vector<u8> want_object = object, want_effect = effect;
    if (k.type == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
    } else {
      const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
      const std::vector<u64> args = {k.type, 0, 0, 0, 0, 0, kDesc + 144, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(spawn.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(spawn.Sp(), kTestSp - 64);
      EXPECT_EQ(spawn.Word(0), 0u);
      EXPECT_EQ(spawn.Word(2), 0u);
      // The returned address is stored before it matters whether it is 0. The blend routine later
      // tests this slot, so a failed spawn has to leave 0 there.
      const std::vector<u8> slot = Words({k.made});
      std::copy(slot.begin(), slot.end(), want_object.begin() + 192);
      // The owner call and the level of 128.0 need a real effect, so after a failed spawn neither
      // is expected and the effect's memory stays untouched.
      if (k.made != 0) {
        ASSERT_EQ(stand_ins.Calls(game::kEffectOwner).size(), 1u);
        EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(0), kEffect);
        EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(1), game::kSceneObjects + 48);
        const std::vector<u8> level = Words({Bits(128.0f)});
        std::copy(level.begin(), level.end(), want_effect.begin() + 188);
      } else {
        EXPECT_TRUE(stand_ins.Calls(game::kEffectOwner).empty());
      }
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want_object);
    EXPECT_EQ(GetBytes(kEffect, 256), want_effect);
  }
}

TEST(AttachedEffect, KeptAliveWithScaleAndLevelByThePhase) {
  for (const bool attached : {true, false}) {
    SCOPED_TRACE(attached);
    GuestTable table;
    AddGameRow(table, game::kMainBlend);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kVectorLerp);
    // The true blend of 10 and 30 at 0.5 is 20. Replying 42 instead shows that the level stored is
    // whatever the routine returned.
    stand_ins.Add(game::kFloatLerp, StandIns::ReturnsFloat(42.0f));
    Poison(kEffectDesc, 256, 0xEE);
    PutRecord(kEffectDesc, {F32(44, 10.0f), F32(76, 30.0f)});
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(192, attached ? kEffect : 0), F32(160, 0.5f)});
    Poison(kEffect, 256, 0x11);
    // The ends of both blends come from the descriptor the effect points to at + 68, not from the
    // object's descriptor.
    Put32(kEffect + 68, kEffectDesc);
    const std::vector<u8> object = GetBytes(game::kSceneObjects, 256), effect = GetBytes(kEffect, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    // Without an effect the routine leaves v0 as it was on entry, so this marker must come back.
    // With one, v0 ends as 2.
    ctx.gpr[lifted::kV0] = 0x1234;
    const GuestResult r = CallGuest(ctx, game::kMainBlend);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), object);
    std::vector<u8> want = effect;
    if (!attached) {
      EXPECT_EQ(r.v0, 0x1234u);
      EXPECT_TRUE(stand_ins.Order().empty());
    } else {
      EXPECT_EQ(r.v0, 2u);
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kVectorLerp, game::kFloatLerp}));
      const RecordedCall& lerp = stand_ins.Calls(game::kVectorLerp)[0];
      EXPECT_EQ(lerp.Arg(0), kEffect + 160);
      EXPECT_EQ(lerp.Arg(1), kEffectDesc + 80);
      EXPECT_EQ(lerp.Arg(2), kEffectDesc + 112);
      // The phase is the object's + 160, and both blends must receive the same 0.5.
      EXPECT_EQ(lerp.fpr[0], Bits(0.5f));
      const RecordedCall& level = stand_ins.Calls(game::kFloatLerp)[0];
      EXPECT_EQ(level.fpr[0], Bits(10.0f));
      EXPECT_EQ(level.fpr[1], Bits(30.0f));
      EXPECT_EQ(level.fpr[2], Bits(0.5f));
      // The refresh is a halfword write of 2. Its high byte is expected as 0 over the 0x11 fill,
      // and the bytes after it must survive.
      want[8] = 2;
      want[9] = 0;
      const std::vector<u8> f0 = Words({Bits(42.0f)});
      std::copy(f0.begin(), f0.end(), want.begin() + 188);
    }
    EXPECT_EQ(GetBytes(kEffect, 256), want);
  }
}

}  // namespace
