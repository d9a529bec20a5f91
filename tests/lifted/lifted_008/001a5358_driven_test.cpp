// Tests of the driven effects (generated/guest/lifted_008/001a5358.cpp): the service, the spin and
// the level and scale drive. The blends, the vector difference and the generator are recording
// stand-ins; the difference stand-in writes the vector the case gives into the routine's frame.
// Expected angles worked by hand (steps of 0.5, 1.0 and 2.0 from exact starting values); random
// targets T = low + (r * (high - low)) / K with K = 2048, low (1, 2, 3), high (5, 6, 11) and
// r = 0, 2047, 1024: (1, 5.998046875, 7), exact in float32.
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

// kEffect is the record the routines change. kDesc holds the settings they read and is passed to
// the spin and the drive as their second argument.
constexpr u32 kEffect = 0x01C82000, kDesc = 0x01C91000;

// Lays 32-bit values out as little-endian bytes, the order in which guest memory holds them, so
// that they can be compared with or copied into byte snapshots.
std::vector<u8> Words(std::initializer_list<u32> values) {
  std::vector<u8> out;
  for (u32 b : values) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

TEST(DrivenEffect, ServiceSkipsDeadEffectsAndKeepsLiveOnesAlive) {
  struct Case {
    const char* name;
    u32 effect, descriptor;
    // The live case uses 0x100, whose low byte is 0, so the whole halfword has to be tested and
    // not just its first byte.
    u16 in_use;
    bool served;
  } cases[] = {
      {"no effect", 0, kDesc, 1, false},
      {"no descriptor", kEffect, 0, 1, false},
      {"not in use", kEffect, kDesc, 0, false},
      {"in use", kEffect, kDesc, 0x100, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kEffectService);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpin);
    stand_ins.Add(game::kEffectDrive);
    Poison(kEffect, 256, 0x11);
    Put16(kEffect, k.in_use);
    Put32(kEffect + 68, k.descriptor);
    // With a 1 at address 0, a null effect pointer would pass the in-use test. The case without an
    // effect therefore holds only if the pointer itself is checked.
    Put16(0, 1);
    const std::vector<u8> before = GetBytes(kEffect, 256);
    Context ctx = NewGuestContext();
    // 0xFFFFFFF9 is -7 as a signed number. A negative drive has to reach the spin and the drive
    // routine unchanged, because its sign chooses their behaviour.
    SetArgs(ctx, {k.effect, Arg32(0xFFFFFFF9)});
    CallGuest(ctx, game::kEffectService);
    std::vector<u8> want = before;
    if (k.served) {
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kEffectSpin, game::kEffectDrive}));
      for (u32 a : {game::kEffectSpin, game::kEffectDrive}) {
        const RecordedCall& call = stand_ins.Calls(a)[0];
        EXPECT_EQ(call.Arg(0), kEffect);
        EXPECT_EQ(call.Arg(1), kDesc);
        EXPECT_EQ(call.Arg(2), Arg32(0xFFFFFFF9));
      }
      // The service writes 3 as a halfword at +8. The bytes at +10 and +11 must keep the poison
      // value 0x11, so a 32-bit store would fail here.
      want[8] = 3;
      want[9] = 0;
    } else {
      EXPECT_TRUE(stand_ins.Order().empty());
    }
    EXPECT_EQ(GetBytes(kEffect, 256), want);
  }
}

// Only the sign of the drive matters: 5 and 1 both subtract the step of 0.5 and -7 and -1 both add
// it. The result is then brought back by repeated whole steps and is not clamped to the bound.
TEST(DrivenEffect, SpinTurnsByTheStepAndWrapsByWholeSteps) {
  struct Case {
    const char* name;
    i32 drive;
    float start, want;
  } cases[] = {
      // clang-format off
      {"idle leaves it", 0, 9.0f, 9.0f},
      {"positive, inside", 5, 1.0f, 0.5f},
      {"positive, far above", 1, 8.5f, 2.0f},
      {"positive, onto the lower bound", 1, -2.5f, -3.0f},
      {"positive, far below", 1, -6.5f, -3.0f},
      {"negative, inside", -7, 0.0f, 0.5f},
      {"negative, above", -1, 2.0f, 0.5f},
      {"negative, below", -1, -3.0f, -1.0f},
      // clang-format on
  };
  // Positive drive from 8.5: 8.0 is above 3, so 2 is taken off until 2.0 is reached. From -6.5:
  // -7.0 climbs by 2 to -5.0 and -3.0, and stops there because the lower bound itself is allowed.
  // Negative drive from -3.0: -2.5 climbs by 0.5 to -1.0.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kEffectSpin);
    table.Register();
    // positive: upper 3, step down 2, lower -3, step up 2; negative: upper 1, down 1, lower -1, up 0.5
    const float bounds[8] = {3, 2, -3, 2, 1, 1, -1, 0.5f};
    // The eight floats are consecutive in guest memory, four for each sign. The steps back differ
    // from each other, so using the wrong group or the wrong direction gives another angle.
    for (u32 i = 0; i < 8; ++i) PutF32(0x0043F9E8 + 4 * i, bounds[i]);
    PutF32(kDesc + 128, 0.5f);
    Poison(kEffect, 256, 0x11);
    PutF32(kEffect + 152, k.start);
    // The snapshot is taken after the start angle is in place and only the four bytes at +152 are
    // replaced, so the spin may change nothing else in the effect.
    std::vector<u8> want = GetBytes(kEffect, 256);
    const std::vector<u8> angle = Words({Bits(k.want)});
    std::copy(angle.begin(), angle.end(), want.begin() + 152);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, kDesc, Arg32(static_cast<u32>(k.drive))});
    CallGuest(ctx, game::kEffectSpin);
    EXPECT_EQ(GetBytes(kEffect, 256), want);
  }
}

TEST(DrivenEffect, LevelAndScaleFollowTheDrive) {
  struct Case {
    const char* name;
    i32 drive;
    // The level lies at +188 and the arrived flag at +192 of the effect. Both steer the routine:
    // level 0 resets the scale, and a set flag switches to random targets.
    float level;
    u32 arrived;
    // The threshold is 0.25 and is compared with the signed difference of each axis. So 0.25
    // itself and -5.0 both count as arrived, while a single axis at 0.3 keeps the flag from being
    // set.
    std::vector<float> difference;  // what the difference stand-in writes
    bool arrives, random;
  } cases[] = {
      {"idle", 0, 5.0f, 0, {}, false, false},
      {"active, arrives on signed differences", 3, 5.0f, 0, {0.25f, -5.0f, 0.1f}, true, false},
      {"active, one axis still off", 3, 5.0f, 0, {0.1f, 0.3f, 0.0f}, false, false},
      {"active, arrived: random target", -3, 5.0f, 1, {9, 9, 9}, false, true},
      {"active from level 0: scale reset", 3, 0.0f, 0, {1, 1, 1}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kEffectDrive);
    table.Register();
    StandIns stand_ins;
    // The routine's frame is 48 bytes. The difference is written at its start and the random
    // target is built 16 bytes further up.
    const u32 frame = kTestSp - 48;
    std::vector<u8> diff;
    for (float f : k.difference) {
      const std::vector<u8> w = Words({Bits(f)});
      diff.insert(diff.end(), w.begin(), w.end());
    }
    stand_ins.Add(game::kVectorSub, StandIns::Writes(frame, diff));
    // Only the remainder by 2048 of each draw counts: 0x12345800 gives 0, 0x7FF gives 2047 and
    // 0x7FFFFC00 gives 1024. The second axis is then 2 + 2047 * 4 / 2048 = 5.998046875 and the
    // third 3 + 1024 * 8 / 2048 = 7.
    stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x12345800), StandIns::Returns(0x7FF),
                                             StandIns::Returns(0x7FFFFC00)}));
    stand_ins.Add(game::kFloatApproach);
    stand_ins.Add(game::kVectorApproach);
    // The random target lives in the routine's own frame, so its bytes are taken at the moment of
    // the call. Twelve bytes cover the three axes; the fourth component is not checked.
    stand_ins.Capture(game::kVectorApproach, {StandIns::AtRegister(lifted::kA1, 12)});
    PutF32(0x0043F9E0, 0.25f);
    PutF32(0x0043F9E4, 2048.0f);
    Poison(kDesc, 256, 0xEE);
    // Every setting has its own value, so a read from the neighbouring offset is caught: +48 and
    // +56 serve the active drive, +52 and +60 the idle one, +80 the high end and fixed target, +96
    // the low end.
    PutRecord(kDesc, {F32(48, 0.125f), F32(52, 0.375f), F32(56, -4.0f), F32(60, 6.0f), F32(80, 5), F32(84, 6),
                      F32(88, 11), F32(96, 1), F32(100, 2), F32(104, 3)});
    Poison(kEffect, 256, 0x11);
    PutRecord(kEffect, {F32(188, k.level), U32(192, k.arrived)});
    std::vector<u8> want = GetBytes(kEffect, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, kDesc, Arg32(static_cast<u32>(k.drive))});
    CallGuest(ctx, game::kEffectDrive);
    const RecordedCall& level = stand_ins.Calls(game::kFloatApproach).at(0);
    const RecordedCall& scale = stand_ins.Calls(game::kVectorApproach).at(0);
    EXPECT_EQ(level.Arg(0), kEffect + 188);
    EXPECT_EQ(scale.Arg(0), kEffect + 160);
    // An idle drive skips the difference and the arrival test. The level gets 0 as its first float
    // argument instead of 128, and the scale blends towards the vector at +112.
    if (k.drive == 0) {
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kFloatApproach, game::kVectorApproach}));
      EXPECT_EQ(level.fpr[0], 0u);
      EXPECT_EQ(level.fpr[1], Bits(6.0f));
      EXPECT_EQ(scale.Arg(1), kDesc + 112);
      EXPECT_EQ(scale.fpr[0], Bits(0.375f));
    } else {
      // The three draws must fall between the difference and the blends, since the scale blend
      // takes the vector made from them.
      std::vector<u32> order = {game::kVectorSub};
      if (k.random) order.insert(order.end(), {game::kRandom, game::kRandom, game::kRandom});
      order.insert(order.end(), {game::kFloatApproach, game::kVectorApproach});
      ASSERT_EQ(stand_ins.Order(), order);
      const RecordedCall& sub = stand_ins.Calls(game::kVectorSub)[0];
      EXPECT_EQ(sub.Arg(0), frame);
      EXPECT_EQ(sub.Arg(1), kDesc + 80);
      EXPECT_EQ(sub.Arg(2), kEffect + 160);
      EXPECT_EQ(level.fpr[0], Bits(128.0f));
      EXPECT_EQ(level.fpr[1], Bits(-4.0f));
      EXPECT_EQ(scale.fpr[0], Bits(0.125f));
      if (k.random) {
        EXPECT_EQ(scale.Arg(1), frame + 16);
        EXPECT_EQ(scale.windows[0], Words({Bits(1.0f), Bits(5.998046875f), Bits(7.0f)}));
      } else {
        // In the call that sets the arrived flag the blend still goes to the fixed target at +80.
        // Random targets are used once the flag was already set on entry.
        EXPECT_EQ(scale.Arg(1), kDesc + 80);
      }
      // The flag was set up as 0 in this case, and arrival stores a full little-endian 1. In the
      // random case it is 1 beforehand and must stay so, even though the differences of 9 are over
      // the threshold.
      if (k.arrives) want[192] = 1, want[193] = 0, want[194] = 0, want[195] = 0;
      if (k.level == 0.0f) {
        const std::vector<u8> reset = Words({0, 0, 0, Bits(1.0f)});
        std::copy(reset.begin(), reset.end(), want.begin() + 160);
      }
    }
    EXPECT_EQ(GetBytes(kEffect, 256), want);
  }
}

}  // namespace
