// Tests of the five projectile launchers of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp), called as the record set-up calls a kind's init
// routine: one table of cases (aim, spread, stage cast, life) run against all five, with the
// real vector subtraction and scaling, scripted draws of the shared generator and stand-ins for
// the aiming, child spawn, contact mode, direction and launch ray services.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecordSize = 256;
constexpr u32 kChild = 0x01D00000;

struct Launcher {
  // The address is the routine under test; update and end are the handler addresses it must leave
  // at e + 48 and e + 52.
  u32 address, update, end;
};
// Each update handler lies 0x2D0 after its launcher, for example 0x0018C700 + 0x2D0 = 0x0018C9D0.
// Four launchers share one end handler, while the fourth has its own, so the end address can't be
// checked as a single constant.
constexpr Launcher kLaunchers[] = {{0x0018C700, 0x0018C9D0, 0x0018C6D8},
                                   {0x0018CE70, 0x0018D140, 0x0018C6D8},
                                   {0x0018D500, 0x0018D7D0, 0x0018C6D8},
                                   {0x0018DC38, 0x0018DF08, 0x0018DC10},
                                   {0x0018E400, 0x0018E6D0, 0x0018C6D8}};

struct Case {
  const char* what;
  // A target of (0, 0, 0) counts as no target, and the launcher then keeps its creation angles.
  // The test tells the two apart by the first component, so an aimed case needs a nonzero x.
  float target[3];
  u16 child_type;
  float speed, range, speed_spread;
  // Life used when the speed is negative and a division by it would give no usable frame count.
  u16 fallback;
  // Used in call order: speed, pitch, yaw. In the first case 105 mod 21 = 0 gives -1.0, so the
  // pitch is 0.25 - 0.5 = -0.25, and 20 gives +1.0, so the yaw is 2.0 + 1.0 = 3.0.
  u32 draws[3];
  bool hit;
  float hit_distance;
  // expected
  float speed_after, pitch, yaw;
  // Distance divided by the speed after its spread, cut to a whole number: 100 / 8 = 12.5 gives
  // 12. A hit at 35 gives 3, one at 5 gives 0 and is raised to 2, and one at 150 would give 15 but
  // is held to the range's 10. The result is stored as a halfword, so 65536 frames leave 0, which
  // also becomes 2.
  u16 life;
};

// Creation angles (0.25, 2.0); pitch spread 0.5, yaw spread 1.0; position (1, 1, 1). The aim
// stand-in gives (-0.5, 1.25), negated to a pitch of 0.5. Draw r: (r mod 21 - 10) / 10 of the
// spread: 10 -> 0, 105 -> -1.0, 20 -> +1.0, 0 -> -1.0, 31 -> 0.
// clang-format off
const Case kCases[] = {
    {"no target, no hit: range / speed", {0, 0, 0}, 0, 10.0f, 100.0f, 2.0f, 7, {10, 105, 20}, false, 0, 10.0f, -0.25f,
     3.0f, 10},
    {"aimed, with a child", {3, 4, 5}, 9, 10.0f, 100.0f, 2.0f, 7, {10, 105, 20}, false, 0, 10.0f, 0.0f, 2.25f, 10},
    {"hit at 35", {0, 0, 0}, 0, 10.0f, 100.0f, 2.0f, 7, {10, 10, 10}, true, 35.0f, 10.0f, 0.25f, 2.0f, 3},
    {"hit at 5: at least 2", {0, 0, 0}, 0, 10.0f, 100.0f, 2.0f, 7, {10, 10, 10}, true, 5.0f, 10.0f, 0.25f, 2.0f, 2},
    {"hit at 150: the range's life", {0, 0, 0}, 0, 10.0f, 100.0f, 2.0f, 7, {10, 10, 10}, true, 150.0f, 10.0f, 0.25f,
     2.0f, 10},
    {"speed spread -1.0: 100 / 8", {0, 0, 0}, 0, 10.0f, 100.0f, 2.0f, 7, {0, 31, 31}, false, 0, 8.0f, 0.25f, 2.0f, 12},
    {"speed 0: saturated frame count", {0, 0, 0}, 0, 0.0f, 100.0f, 2.0f, 7, {10, 10, 10}, false, 0, 0.0f, 0.25f, 2.0f,
     0xFFFF},
    {"negative speed: the fallback", {0, 0, 0}, 0, -10.0f, 100.0f, 2.0f, 7, {10, 10, 10}, false, 0, -10.0f, 0.25f, 2.0f,
     7},
    {"65536 frames: low half 0 gives 2", {0, 0, 0}, 0, 1.0f, 65536.0f, 2.0f, 7, {10, 10, 10}, false, 0, 1.0f, 0.25f,
     2.0f, 2},
};
// clang-format on

TEST(ProjectileLaunchers, OneTableOfCasesAgainstAllFive) {
  for (const Launcher& launcher : kLaunchers) {
    for (const Case& k : kCases) {
      SCOPED_TRACE(::testing::Message() << std::hex << launcher.address << " " << k.what);
      ResetRuntime();
      GuestTable table;
      // Subtraction and scaling run as the real routines, so the aim vector and the velocity
      // checked below are computed by guest code.
      for (u32 a : {launcher.address, game::kVectorSub, game::kScale}) AddGameRow(table, a);
      table.Register();
      FixtureHeap heap;
      // Layout the launchers read: fallback life at 0, speed at 4, range at 8, speed spread at 12,
      // pitch spread at 24 and yaw spread at 28.
      const u32 shot = heap.Record(64, {U16(0, k.fallback), F32(4, k.speed), F32(8, k.range), F32(12, k.speed_spread),
                                        F32(24, 0.5f), F32(28, 1.0f)});
      const u32 target =
          heap.Record(96, {F32(0, k.target[0]), F32(4, k.target[1]), F32(8, k.target[2]), U32(88, 0x00120034)});
      const u32 descriptor = heap.Record(160, {U16(30, k.child_type)});
      // Life, e + 56 and e + 208 start with marker values, so a store, a clear and an untouched
      // word can be told apart afterwards. The 9.0 at e + 108 follows the direction's three
      // components and marks the fourth lane.
      const u32 e = heap.Record(kRecordSize, {U16(8, 0x4444), U32(56, 0x77777777), U32(68, descriptor), U32(72, shot),
                                              U32(76, target), F32(108, 9.0f), F32(128, 1.0f), F32(132, 1.0f),
                                              F32(136, 1.0f), F32(140, 1.0f), F32(144, 0.25f), F32(148, 2.0f),
                                              F32(152, 0.125f), F32(156, 0.125f), U32(208, 0xABCD0000)});
      StandIns stand_ins;
      // All four floats at the angles are overwritten, so an aimed shot ends with 0 at e + 152
      // while an unaimed one keeps its 0.125.
      stand_ins.Add(game::kAnglesOf, [](Context& c) {
        const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
        PutF32(a0, -0.5f);
        PutF32(a0 + 4, 1.25f);
        PutF32(a0 + 8, 0.0f);
        PutF32(a0 + 12, 0.0f);
      });
      stand_ins.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 12)});
      stand_ins.Add(game::kEffectSpawn, StandIns::Returns(kChild));
      // The angles are captured at the moment of the spawn, because the launcher changes the same
      // floats afterwards when it adds the spread.
      stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 8)});
      stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.draws[0]), StandIns::Returns(k.draws[1]),
                                               StandIns::Returns(k.draws[2])}));
      stand_ins.Add(game::kSetContactMode);
      stand_ins.Add(game::kDirectionOfAngles, [](Context& c) {
        const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
        PutF32(a0, 0.6f);
        PutF32(a0 + 4, 0.0f);
        PutF32(a0 + 8, 0.8f);
      });
      stand_ins.Capture(game::kDirectionOfAngles, {StandIns::AtRegister(lifted::kA1, 8)});
      const bool hit = k.hit;
      const float distance = k.hit_distance;
      // The flag at e + 60 tells the launcher whether there was a hit. The distance is written on
      // a hit alone, so without one the word stays at the launcher's initial 0 and the life has to
      // come from the range.
      stand_ins.Add(game::kPathTest, [hit, distance](Context& c) {
        const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
        Put8(a0 + 60, hit ? 1 : 0);
        Put8(a0 + 61, 3);
        if (hit) PutF32(static_cast<u32>(c.gpr[lifted::kA1]), distance);
      });
      stand_ins.Capture(game::kPathTest, {StandIns::AtRegister(lifted::kA1, 4)});
      MemorySnapshot snapshot({{e, kRecordSize}, {shot, 64}, {target, 96}, {descriptor, 160}});
      // Both the zero stack arguments of the spawn and the zeroed hit distance are stack words,
      // which could otherwise pass by finding clean memory.
      Poison(kTestSp - 0x400, 0x400);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {e});
      CallGuest(ctx, launcher.address);

      const bool aimed = k.target[0] != 0.0f;
      std::vector<u32> order;
      if (aimed) order.push_back(game::kAnglesOf);
      if (k.child_type != 0) order.push_back(game::kEffectSpawn);
      // The first draw, for the speed, comes before the contact mode, and the draws for pitch and
      // yaw after it. The direction must follow both, since it is derived from the spread angles.
      for (u32 a : {game::kRandom, game::kSetContactMode, game::kRandom, game::kRandom, game::kDirectionOfAngles,
                    game::kPathTest})
        order.push_back(a);
      ASSERT_EQ(stand_ins.Order(), order);
      if (aimed) {
        // (3, 4, 5) - (1, 1, 1).
        std::vector<u8> d(12);
        const float v[3] = {2.0f, 3.0f, 4.0f};
        std::memcpy(d.data(), v, 12);
        EXPECT_EQ(stand_ins.Calls(game::kAnglesOf)[0].windows[0], d);
        EXPECT_EQ(stand_ins.Calls(game::kAnglesOf)[0].Arg(0), e + 144);
      }
      if (k.child_type != 0) {
        const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
        // The child gets pointers to the record's own position and angles, not copies; the
        // remaining arguments are zero, including the two on the stack.
        const u64 expected[8] = {k.child_type, 0, 0, e + 128, e + 144, 0, 0, 0};
        for (int n = 0; n < 8; ++n) EXPECT_EQ(spawn.Arg(n), expected[n]) << n;
        EXPECT_EQ(spawn.StackSlot(0), 0u);
        EXPECT_EQ(spawn.StackSlot(1), 0u);
        std::vector<u8> angles(8);
        const float a[2] = {0.5f, 1.25f};
        std::memcpy(angles.data(), a, 8);
        EXPECT_EQ(spawn.windows[0], angles) << "the aimed angles, before the spread";
        EXPECT_EQ(Get32(e + 208), kChild);
      } else {
        EXPECT_EQ(Get32(e + 208), 0xABCD0000u);
      }
      EXPECT_EQ(stand_ins.Calls(game::kSetContactMode)[0].Arg(0), e);
      EXPECT_EQ(stand_ins.Calls(game::kSetContactMode)[0].Arg(1), 1u);
      const RecordedCall& direction = stand_ins.Calls(game::kDirectionOfAngles)[0];
      EXPECT_EQ(direction.Arg(0), e + 96);
      EXPECT_EQ(direction.Arg(1), e + 144);
      const RecordedCall& ray = stand_ins.Calls(game::kPathTest)[0];
      EXPECT_EQ(ray.Arg(0), e);
      EXPECT_EQ(ray.windows[0], (std::vector<u8>{0, 0, 0, 0})) << "the hit distance word starts at 0";
      u32 range_bits;
      std::memcpy(&range_bits, &k.range, 4);
      // The ray covers the full range whatever the speed spread did, so the stage cast doesn't
      // depend on the first draw.
      EXPECT_EQ(ray.fpr[0], range_bits);

      EXPECT_EQ(GetF32(e + 20), k.speed_after);
      EXPECT_EQ(GetF32(e + 144), k.pitch);
      EXPECT_EQ(GetF32(e + 148), k.yaw);
      EXPECT_EQ(GetF32(e + 152), aimed ? 0.0f : 0.125f);
      EXPECT_EQ(Get16(e + 8), k.life);
      EXPECT_EQ(Get32(e + 220), 0x00120034u);
      // Velocity is the direction times the speed after spread: at 10 it is (6, 0, 8), and a speed
      // of -10 turns it round to (-6, 0, -8).
      EXPECT_EQ(GetF32(e + 112), 0.6f * k.speed_after);
      EXPECT_EQ(GetF32(e + 116), 0.0f * k.speed_after);
      EXPECT_EQ(GetF32(e + 120), 0.8f * k.speed_after);
      // The fourth lane is carried over from e + 108 without scaling; scaled by a speed of 10 it
      // would read 90.
      EXPECT_EQ(GetF32(e + 124), 9.0f);
      EXPECT_EQ(Get32(e + 48), launcher.update);
      EXPECT_EQ(Get32(e + 52), launcher.end);
      EXPECT_EQ(Get32(e + 56), 0u);
      EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 20, 4}, {e + 48, 12}, {e + 60, 2}, {e + 96, 12},
                                         {e + 112, 16}, {e + 144, 16}, {e + 208, 4}, {e + 220, 4}}),
                "");
    }
  }
}

TEST(ProjectileLaunchers, NoRecordOrNoTargetBlockWritesNothing) {
  for (const Launcher& launcher : kLaunchers) {
    // The first run passes a null record, the second a valid one whose target pointer at e + 76 is
    // null. Either has to end the launcher before its first call or write.
    for (bool record : {false, true}) {
      ResetRuntime();
      GuestTable table;
      AddGameRow(table, launcher.address);
      table.Register();
      StandIns stand_ins;
      for (u32 a : {game::kAnglesOf, game::kEffectSpawn, game::kRandom, game::kSetContactMode, game::kDirectionOfAngles,
                    game::kPathTest, game::kVectorSub, game::kScale})
        stand_ins.Add(a);
      FixtureHeap heap;
      const u32 e = heap.Record(kRecordSize, {U16(8, 5), U32(76, 0)});
      MemorySnapshot snapshot({{e, kRecordSize}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {record ? e : 0});
      CallGuest(ctx, launcher.address);
      EXPECT_TRUE(CallsAre(stand_ins, {}));
      EXPECT_EQ(snapshot.Describe(), "");
    }
  }
}

}  // namespace
