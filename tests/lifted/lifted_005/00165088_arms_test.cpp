// Tests of the two-armed walker's action routine (generated/guest/lifted_005/00165088.cpp): the
// walk mode, the top's yaw rate and lift, the arms' pitch and spread with their wraps, weapon
// entry 2, the weapon toggle, the fade and the selected entry's shot, the walk-mode row and the
// walk. Values are short binary fractions, so every EE operation on them is exact.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

// Each case lays out a unit with its parts, parameters and tuning values, changes the few fields
// it is about, runs the action routine once and reads the results from guest memory and from the
// recorded calls. The command bits at unit +124 drive everything: they move rates, the rates move
// angles on the parts, and further bits ask for shots, the toggle and the walk. One run stands for
// one step, so expected values are one increment, decay or countdown away from the start.
constexpr u32 kParts = 0x01010000, kMounts = 0x01020000;
// Parts are 256 bytes apart, so part 26 lies at kParts + 0x1A00.
constexpr u32 kTop = kParts + 26 * 256, kArmL = kParts + 27 * 256, kArmR = kParts + 28 * 256;

struct Arms {
  StandIns s;
  Arms() {
    AddAll(s, {game::kHeightPoint, game::kFire, game::kRootMove, game::kKeySound, 0x00300000});
    s.Add(game::kCos, StandIns::ReturnsFloat(0.5f));
    // The second spawn yields 0, which lets the mount test see how an empty result is stored.
    s.Add(game::kSpawnAtMount, StandIns::Script({StandIns::Returns(0x01030000), StandIns::Returns(0)}));
    // Rates: top +0.25 / max 1, -0.25 / min -1; lift step 0.5, decay 0.5; top yaw wrap 3 by 2,
    // -3 by 2; arm pitch +0.125 / 0.5, -0.125 / -0.5; wraps 1 by 2, -1 by 2 (both arms);
    // spread +0.25 / 0.5, -0.25 / -0.5; wraps 1 by 2, -1 by 2; fade cosine limit 0.75.
    PutVec(0x0043E370, {0.25f, 1.0f, 0.25f, -1.0f, 0.5f, 0.5f, 3.0f, 2.0f, -3.0f, 2.0f,
                        0.125f, 0.5f, 0.125f, -0.5f, 1.0f, 2.0f, -1.0f, 2.0f, 1.0f, 2.0f, -1.0f, 2.0f,
                        0.25f, 0.5f, 0.25f, -0.5f, 1.0f, 2.0f, -1.0f, 2.0f, 1.0f, 2.0f, -1.0f, 2.0f, 0.75f});
    PutF32(0x004409A0, 0.5f);
    LayUnit();
    Put32(kBody + 160, kParts);
    PutF32(kUnit + 48, 10.0f);
    Put32(kUnit + 24, 0xFFFFFFFF);  // not fading
    Put16(kUnit + 116, 5);          // reloading
    Put32(game::kMountTable, kMounts);
  }
};

TEST(ArmsActions, TopYawRateLiftAndPose) {
  struct Case {
    const char* name;
    u16 command;
    float rate, lift, yaw;
    float rate_after, lift_after, yaw_after;
  };
  // The rate is stepped and clamped first, and the new rate is then added to the yaw: 0.5 + 0.25 =
  // 0.75. Lift rises by 0.5 for either turn direction, so -1.0 becomes -0.5, and falls back toward
  // zero without a turn. In the last row 6.5 + 1.0 = 7.5, and 2 is taken off until the yaw is no
  // longer above 3: 5.5, 3.5, 1.5.
  const std::vector<Case> cases = {
      {"turn up", 0x20, 0.5f, 0.25f, 0.0f, 0.75f, 0.75f, 0.75f},
      {"turn up, clamped, lift capped", 0x20, 0.875f, 1.0f, 0.0f, 1.0f, 1.25f, 1.0f},
      {"turn down", 0x80, -0.5f, -1.0f, 0.0f, -0.75f, -0.5f, -0.75f},
      {"turn down, clamped", 0x80 | 0x20 * 0, -0.875f, 0.0f, 0.0f, -1.0f, 0.5f, -1.0f},
      {"no turn decays", 0, 1.0f, 1.0f, 0.0f, 0.75f, 0.5f, 0.75f},
      {"yaw wraps twice", 0x20, 0.75f, 0.0f, 6.5f, 1.0f, 0.5f, 3.5f - 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 124, k.command);
    PutF32(kUnit + 172, k.rate);
    PutF32(kUnit + 52, k.lift);
    PutF32(kTop + 148, k.yaw);
    RunUnit(game::kArmsActions);
    EXPECT_EQ(GetF32(kUnit + 172), k.rate_after);
    EXPECT_EQ(GetF32(kUnit + 52), k.lift_after);
    EXPECT_EQ(GetF32(kTop + 148), k.yaw_after);
    // The lift's magnitude is added to the base height at unit +48, so a lift of -0.5 still raises
    // the top to 10.5.
    EXPECT_EQ(GetF32(kTop + 132), 10.0f + (k.lift_after < 0 ? -k.lift_after : k.lift_after));
  }
}

// One pitch rate moves both arms the same way, while one spread rate is added to the left yaw and
// subtracted from the right. Without a command both rates shrink by 0.125, although a spread
// command steps by 0.25. In the last row the left pitch reaches 0.75 + 0.375 = 1.125 and wraps to
// -0.875; the right starts at 0 and stays unwrapped.
TEST(ArmsActions, ArmPitchAndSpread) {
  struct Case {
    const char* name;
    u16 command;
    float pitch_rate, spread_rate, l_pitch, l_yaw, r_yaw;
    float pitch_rate_after, spread_rate_after, l_pitch_after, r_pitch_after, l_yaw_after, r_yaw_after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"pitch up, spread up", 0x200 | 0x400, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.375f, 0.25f, 0.375f, 0.375f, 0.25f,
       -0.25f},
      {"pitch down clamped, spread down", 0x100 | 0x800, -0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, -0.25f, -0.5f, -0.5f,
       -0.25f,
       0.25f},
      {"decay, wraps", 0, 0.5f, 0.5f, 0.75f, 0.875f, -0.875f, 0.375f, 0.375f, 1.125f - 2.0f, 0.375f, 1.25f - 2.0f,
       -1.25f + 2.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 124, k.command);
    PutF32(kUnit + 56, k.pitch_rate);
    PutF32(kUnit + 60, k.spread_rate);
    PutF32(kArmL + 144, k.l_pitch);
    PutF32(kArmR + 144, 0.0f);
    PutF32(kArmL + 148, k.l_yaw);
    PutF32(kArmR + 148, k.r_yaw);
    RunUnit(game::kArmsActions);
    EXPECT_EQ(GetF32(kUnit + 56), k.pitch_rate_after);
    EXPECT_EQ(GetF32(kUnit + 60), k.spread_rate_after);
    EXPECT_EQ(GetF32(kArmL + 144), k.l_pitch_after);
    EXPECT_EQ(GetF32(kArmR + 144), k.r_pitch_after);
    EXPECT_EQ(GetF32(kArmL + 148), k.l_yaw_after);
    EXPECT_EQ(GetF32(kArmR + 148), k.r_yaw_after);
  }
}

// The delay at +10 must run out before the cooldown at +8 starts to count, and a shot needs both
// at zero or below. Both are signed bytes: -1 and -2 count as expired and are not decremented. A
// shot reloads only the cooldown, here with the 6 from the parameters.
TEST(ArmsActions, WeaponEntryTwoAndItsCounters) {
  struct Case {
    const char* name;
    i8 delay, cooldown;
    u16 command;
    u32 target;
    bool fires;
    i8 delay_after, cooldown_after;
  };
  const std::vector<Case> cases = {
      {"delay counts first", 2, 3, 0x2000, kOther, false, 1, 3},
      {"then the cooldown", 0, 3, 0x2000, kOther, false, 0, 2},
      {"fires at the target", 0, 0, 0x2000, kOther, true, 0, 6},
      {"fires without a target", -1, -2, 0x2000, 0, true, -1, 6},
      {"not asked", 0, 0, 0, kOther, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kArmsActions});
    Arms a;
    Put8(kUnit + 10, static_cast<u8>(k.delay));
    Put8(kUnit + 8, static_cast<u8>(k.cooldown));
    Put16(kUnit + 124, k.command);
    Put32(kUnit + 368, k.target);
    Put8(kParams + 210, 6);
    RunUnit(game::kArmsActions);
    ASSERT_EQ(a.s.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      const RecordedCall& f = a.s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(2), 2u);
      EXPECT_EQ(f.Arg(4), 0u);
      if (k.target != 0) {
        const RecordedCall& hp = a.s.Calls(game::kHeightPoint)[0];
        EXPECT_EQ(hp.Arg(1), kOther);
        EXPECT_EQ(hp.fpr[0], Bits(0.75f));
        // The buffer handed to the height-point call is the same one passed on as the aim point.
        EXPECT_EQ(f.Arg(3), hp.Arg(0));
      } else {
        EXPECT_EQ(f.Arg(3), 0u);
        EXPECT_TRUE(a.s.Calls(game::kHeightPoint).empty());
      }
    }
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 10)), k.delay_after);
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 8)), k.cooldown_after);
  }
}

// The toggle needs bit 0x1000 set now and clear in the previous command, so holding it does
// nothing. The value goes up by one and returns to 0 once it passes 1; hence -3 becomes -2 rather
// than landing on 0 or 1.
TEST(ArmsActions, WeaponToggleOnARisingEdge) {
  struct Case {
    u16 now, before;
    i8 weapon, after;
  };
  const std::vector<Case> cases = {{0x1000, 0, 0, 1}, {0x1000, 0, 1, 0}, {0x1000, 0x1000, 0, 0}, {0x1000, 0, -3, -2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.weapon} << " " << k.before);
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 124, k.now);
    Put16(kUnit + 126, k.before);
    Put8(kUnit + 9, static_cast<u8>(k.weapon));
    RunUnit(game::kArmsActions);
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 9)), k.after);
  }
}

TEST(ArmsActions, FadeThenTheSelectedEntrysShot) {
  constexpr u32 kObjA = 0x01030000, kObjB = 0x01030400;
  {
    SCOPED_TRACE("fading: cosine 0.5 below the limit is the fade value");
    Rows rows({game::kArmsActions});
    Arms a;
    Put32(kUnit + 24, 3);
    Put32(kUnit + 16, kObjA);
    // An empty second slot: only the first object can receive the fade value.
    Put32(kUnit + 20, 0);
    Put16(kUnit + 124, 0x8000);
    RunUnit(game::kArmsActions);
    EXPECT_EQ(a.s.Calls(game::kCos).at(0).fpr[0], Bits(1.5f)) << "3 * 0.5";
    EXPECT_EQ(GetF32(kObjA + 160), 0.5f);
    EXPECT_EQ(Get32(kUnit + 24), 2u);
    EXPECT_TRUE(a.s.Calls(game::kFire).empty());
    EXPECT_EQ(Get16(kUnit + 116), 5u) << "the reload waits while fading";
  }
  {
    SCOPED_TRACE("fading: a cosine above the limit gives 1.0");
    Rows rows({game::kArmsActions});
    Arms a;
    a.s.Add(game::kCos, StandIns::ReturnsFloat(0.875f));
    // Zero still counts as fading: this last step runs, and the counter then drops to -1, which
    // ends the fade.
    Put32(kUnit + 24, 0);
    Put32(kUnit + 16, kObjA);
    Put32(kUnit + 20, kObjB);
    RunUnit(game::kArmsActions);
    EXPECT_EQ(a.s.Calls(game::kCos).at(0).fpr[0], Bits(0.0f));
    EXPECT_EQ(GetF32(kObjA + 160), 1.0f);
    EXPECT_EQ(GetF32(kObjB + 160), 1.0f);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 24)), -1);
  }
  {
    SCOPED_TRACE("reloading counts down");
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 124, 0x8000);
    RunUnit(game::kArmsActions);
    EXPECT_EQ(Get16(kUnit + 116), 4u);
    EXPECT_TRUE(a.s.Calls(game::kFire).empty());
  }
  {
    SCOPED_TRACE("entry 0 fires through the weapon routine");
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 116, 0);
    Put16(kUnit + 124, 0x8000);
    Put8(kUnit + 9, 0);
    // Reload bytes of entries 0, 1 and 2 sit 16 bytes apart, at +178, +194 and +210.
    Put8(kParams + 178, 9);
    RunUnit(game::kArmsActions);
    ASSERT_EQ(a.s.Calls(game::kFire).size(), 1u);
    EXPECT_EQ(a.s.Calls(game::kFire)[0].Arg(2), 0u);
    EXPECT_EQ(a.s.Calls(game::kFire)[0].Arg(3), 0u);
    EXPECT_EQ(Get16(kUnit + 116), 9u);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 24)), -1) << "left alone";
  }
  {
    SCOPED_TRACE("entry 1 spawns at its mount points");
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 116, 0);
    Put16(kUnit + 124, 0x8000);
    Put8(kUnit + 9, 1);
    Put8(kUnit + 6, 2);
    Put16(kParams + 192, 0xFF85);                 // object id -123
    Put8(kParams + 192 + 2, 11);                  // reload
    // The high nibble is the count and the low nibble the first index, so 0x31 visits mounts 1, 2
    // and 3.
    Put8(kParams + 192 + 3, 0x31);                // three mounts from 1
    // The unit's byte at +6 picks the block of 1920 bytes, and each mount in it takes 80; a zero
    // word at mount +64 makes the routine pass over it.
    const u32 block = kMounts + 1920 * 2;
    Put32(block + 80 * 1 + 64, 1);
    Put32(block + 80 * 2 + 64, 0);                // skipped
    Put32(block + 80 * 3 + 64, 1);
    Put32(kUnit + 16, 0xAAAA);
    Put32(kUnit + 20, 0xBBBB);
    Put32(kUnit + 24 + 0, 0xFFFFFFFF);
    RunUnit(game::kArmsActions);
    ASSERT_EQ(a.s.Calls(game::kSpawnAtMount).size(), 2u);
    for (const RecordedCall& sp : a.s.Calls(game::kSpawnAtMount)) {
      // The 16-bit id is sign-extended to the full 64-bit register.
      EXPECT_EQ(sp.Arg(0), 0xFFFFFFFFFFFFFF85ull);
      EXPECT_EQ(sp.Arg(1), 1u);
      EXPECT_EQ(sp.Arg(2), 2u);
      EXPECT_EQ(sp.Arg(3), kParams + 192 + 8);
      EXPECT_EQ(sp.Arg(5), 0u);
      EXPECT_EQ(sp.Arg(6), 0u);
    }
    EXPECT_EQ(a.s.Calls(game::kSpawnAtMount)[0].Arg(4), block + 80);
    EXPECT_EQ(a.s.Calls(game::kSpawnAtMount)[1].Arg(4), block + 240);
    EXPECT_EQ(Get32(kUnit + 16), kObjA);
    EXPECT_EQ(GetF32(kObjA + 160), 0.0f);
    EXPECT_EQ(Get32(kUnit + 20), 0xBBBBu) << "a skipped mount keeps its slot";
    // Result slots start at unit +16, four bytes per mount visited, so the third one overlaps the
    // fade counter at +24. Clearing the counter has to come after the spawns, or a spawned
    // object's address would be left there as the count.
    EXPECT_EQ(Get32(kUnit + 24), 0u) << "slot 2 got the spawner's 0, then the fade counter is cleared";
    EXPECT_EQ(Get16(kUnit + 116), 11u);
  }
}

// Bit 0x40 asks for the walk, giving mode 1 together with 0x10 and mode 2 alone; no bits give mode
// 0. The mode's table row is called only when the mode differs from the stored one, whereas the
// movement and key sound run whenever the new mode is not 0.
TEST(ArmsActions, WalkModeRowAndTheWalk) {
  struct Case {
    const char* name;
    u16 command;
    u8 old_mode, mode;
    bool row_called, walks;
  };
  const std::vector<Case> cases = {
      {"start walking", 0x10 | 0x40, 0, 1, true, true},
      {"mode 2", 0x40, 1, 2, true, true},
      {"same mode", 0x40, 2, 2, false, true},
      {"stop", 0, 1, 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kArmsActions});
    Arms a;
    Put16(kUnit + 124, k.command);
    Put8(kUnit + 91, k.old_mode);
    for (u32 m = 0; m < 3; ++m) {
      // Each row holds three arguments and a function address. The arguments differ per mode, so
      // the recorded call shows which row was used: mode 2 must pass 12, 22 and 32.
      PutRecord(0x003CAB80 + 16 * m, {U32(0, 10 + m), U32(4, 20 + m), U32(8, 30 + m), U32(12, 0x00300000)});
    }
    RunUnit(game::kArmsActions);
    EXPECT_EQ(Get8(kUnit + 91), k.mode);
    ASSERT_EQ(a.s.Calls(0x00300000).size(), k.row_called ? 1u : 0u);
    if (k.row_called) {
      const RecordedCall& r = a.s.Calls(0x00300000)[0];
      EXPECT_EQ(r.Arg(0), kBody);
      EXPECT_EQ(r.Arg(1), 10u + k.mode);
      EXPECT_EQ(r.Arg(2), 20u + k.mode);
      EXPECT_EQ(r.Arg(3), 30u + k.mode);
    }
    ASSERT_EQ(a.s.Calls(game::kRootMove).size(), k.walks ? 1u : 0u);
    if (k.walks) {
      EXPECT_EQ(a.s.Calls(game::kRootMove)[0].Arg(0), kUnit);
      EXPECT_EQ(a.s.Calls(game::kKeySound)[0].Arg(0), kBody);
      EXPECT_EQ(a.s.Calls(game::kKeySound)[0].Arg(1), kParams + 112);
    }
  }
}

}  // namespace
