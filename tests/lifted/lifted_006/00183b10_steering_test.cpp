// Tests of the steering and weapon-action routines of the kind 0x182c10
// (generated/guest/lifted_006/00183b10.cpp). Reload draws use rand() = 0x1234CCCD:
// (0xCCCD * K) >> 16 is 4 for K = 5 and 6 and 5 for K = 7, so base + 20 (actions 0, 2, 3, 4) and
// base + 25 (action 1).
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
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = 0x01000000, kBody = 0x01001000, kParams = 0x01002000, kTarget = 0x01003000;
constexpr u32 kPart = 0x01004000, kConsts = 0x0043F124;  // gp - 25420, gp = 0x445470
// Offsets of the timers, indexed by action number. The word at +28 lies in the gap and is not one
// of them; a shot by action 3 writes it.
constexpr u32 kTimer[5] = {16, 20, 24, 36, 40};
constexpr u32 kBase[5] = {30, 12, 10, 40, 50};
constexpr u32 kReload[5] = {50, 37, 30, 60, 70};  // base + 20, + 25, + 20, + 20, + 20

// Lays out the unit record and the reload bytes, which start at params + 178 and lie 16 bytes
// apart, one for each action. +28 starts at 3, which differs from the 56 that action 3 leaves
// there, so both a write and its absence can be seen.
void PutUnit(const u32 (&timers)[5], u8 flag) {
  Put32(kUnit + 304, kTarget);
  Put8(kUnit + 8, flag);
  for (int i = 0; i < 5; ++i) Put32(kUnit + kTimer[i], timers[i]);
  Put32(kUnit + 28, 3);
  Put32(kBody + 220, kParams);
  for (int i = 0; i < 5; ++i) Put8(kParams + 178 + 16 * static_cast<u32>(i), static_cast<u8>(kBase[i]));
}

// Which action shot (-1 none, or rolled only when !fired) with its three return addresses.
void ExpectShot(const StandIns& s, int action, bool fired, u32 roll_ra, u32 fire_ra, u32 rand_ra, const char* what) {
  // The ASSERT_ macros need a function returning void, and a failed one leaves only this helper.
  // The count of one also proves that no second action is rolled after the first.
  ASSERT_EQ(s.Calls(game::kChance).size(), action < 0 ? 0u : 1u) << what;
  if (action < 0) return;
  const RecordedCall& roll = s.Calls(game::kChance)[0];
  EXPECT_EQ(roll.Arg(0), kUnit) << what;
  EXPECT_EQ(roll.Arg(1), kBody) << what;
  EXPECT_EQ(roll.Arg(2), static_cast<u64>(action)) << what;
  EXPECT_EQ(roll.Ra(), roll_ra) << what;
  ASSERT_EQ(s.Calls(game::kUnitFire).size(), fired ? 1u : 0u) << what;
  ASSERT_EQ(s.Calls(game::kRandom).size(), fired ? 1u : 0u) << what;
  if (!fired) return;
  const RecordedCall& fire = s.Calls(game::kUnitFire)[0];
  EXPECT_EQ(fire.Arg(0), kUnit) << what;
  EXPECT_EQ(fire.Arg(1), kBody) << what;
  EXPECT_EQ(fire.Arg(2), static_cast<u64>(action)) << what;
  EXPECT_EQ(fire.Arg(3), kTarget) << what;
  EXPECT_EQ(fire.Ra(), fire_ra) << what;
  EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), rand_ra) << what;
}

// With dy = body y - target y, the target is near while -8 < dy < 8. Near and high (y = 50, but
// not 45) the order is 2, 1, 0; far it is 0, 4, 3. A non-zero timer means the action is reloading
// and is passed over. Being ready is not enough: the far rows leave actions 1 and 2 alone at timer
// 0, and the near row with nothing ready has action 4 at 0. The first ready action of the order
// gets the only roll, and a failed roll ends the call.
TEST(WeaponAction, ChoiceByHeightDistanceAndTimers) {
  struct Case {
    const char* what;
    float y, target_y;
    u32 timers[5];
    u32 chance;
    int action;
    std::vector<u32> heads;
    u32 roll_ra, fire_ra, rand_ra;
  };
  // clang-format off
  const Case cases[] = {
      {"near above, high: action 2", 50, 46, {1, 1, 0, 1, 1}, 1, 2, {0x183EF8}, 0x183F2C, 0x183F44, 0x183F50},
      {"high, 2 reloading: action 1", 50, 46, {0, 0, 1, 0, 0}, 1, 1, {0x183EF8, 0x183F7C}, 0x183F94, 0x183FAC,
       0x183FB8},
      {"high, 2 and 1 reloading: action 0", 50, 46, {0, 1, 1, 0, 0}, 1, 0, {0x183EF8, 0x183F7C, 0x184000},
       0x18400C, 0x184024, 0x184030},
      {"y = 45 is not high: action 1", 45, 41, {0, 0, 0, 0, 0}, 1, 1, {0x183EF8}, 0x183F94, 0x183FAC, 0x183FB8},
      {"near below, low: action 3", 45, 49, {1, 1, 0, 0, 0}, 1, 3, {0x1840C4}, 0x1840DC, 0x1840F4, 0x184108},
      {"near below, nothing ready", 45, 49, {1, 1, 0, 1, 0}, 1, -1, {0x1840C4}, 0, 0, 0},
      {"dy = 0 is near", 20, 20, {0, 0, 0, 0, 0}, 1, 1, {}, 0x183F94, 0x183FAC, 0x183FB8},
      {"dy = 8 is far: action 0", 58, 50, {0, 0, 0, 0, 0}, 1, 0, {0x183FF4}, 0x18400C, 0x184024, 0x184030},
      {"dy = -8 is far: action 4", 50, 58, {1, 0, 0, 0, 0}, 1, 4, {}, 0x184074, 0x18408C, 0x184098},
      {"far: action 3 last", 50, 58, {1, 0, 0, 0, 1}, 1, 3, {}, 0x1840DC, 0x1840F4, 0x184108},
      {"far, all timers running", 70, 50, {1, 1, 1, 1, 1}, 1, -1, {0x183FF4}, 0, 0, 0},
      {"roll fails: nothing else tried", 50, 46, {0, 0, 0, 0, 0}, 0, 2, {0x183EF8}, 0x183F2C, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kCloseAttack);
    table.Register();
    PutUnit(k.timers, 0);
    PutF32(kBody + 20, k.y);
    PutF32(kTarget + 20, k.target_y);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 512}, {kParams, 512}, {kTarget, 64}});
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0x1234CCCDu));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const u64 sp = ctx.gpr[lifted::kSp], ra = ctx.gpr[lifted::kRa];
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kCloseAttack);
    EXPECT_EQ(heads.Heads(), k.heads) << k.what;
    EXPECT_EQ(ctx.gpr[lifted::kSp], sp) << k.what;
    EXPECT_EQ(ctx.gpr[lifted::kRa], ra) << k.what;
    const bool fired = k.action >= 0 && k.chance != 0;
    ExpectShot(s, k.action, fired, k.roll_ra, k.fire_ra, k.rand_ra, k.what);
    if (k.action >= 0) {
      // The routine lowers the stack pointer by 48 for its frame, which the roll sees; the checks
      // above show it restored on return.
      EXPECT_EQ(s.Calls(game::kChance)[0].Sp(), static_cast<u32>(sp) - 48) << k.what;
    }
    // Without a shot nothing may change in the four regions: running timers are not counted down
    // here, and a failed roll leaves the timer at 0 for another attempt.
    if (!fired) {
      EXPECT_EQ(snap.Describe(), "") << k.what;
      continue;
    }
    const u32 t = kUnit + kTimer[k.action];
    std::initializer_list<std::pair<u32, u32>> allowed = {{kUnit + 8, 1}, {t, 4}, {kUnit + 28, 4}};
    EXPECT_EQ(snap.ChangesOutside(allowed), "") << k.what;
    // This routine sets the shot flag at +8. The steering routine tested below does not fire while
    // that flag is set, and leaves it as it found it.
    EXPECT_EQ(Get8(kUnit + 8), 1u) << k.what;
    EXPECT_EQ(Get32(t), kReload[k.action]) << k.what;
    EXPECT_EQ(Get32(kUnit + 28), k.action == 3 ? 56u : 3u) << k.what;
  }
}

struct SteerFixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  u32 sp = 0;
  SteerFixture(float d, u8 playing, float speed, float limit, const u32 (&timers)[5], u8 flag, u32 chance) {
    AddGameRow(table, game::kHoverSteer);
    table.Register();
    PutUnit(timers, flag);
    PutF32(kUnit + 60, 10.0f);
    PutF32(kUnit + 64, 20.0f);
    PutF32(kUnit + 68, speed);
    PutF32(kBody + 16, 4.0f);
    PutF32(kBody + 24, 5.0f);
    PutF32(kBody + 36, 0.125f);
    PutF32(kBody + 216, 3.0f);
    Put32(kBody + 160, kPart);
    Put8(kPart + 185, playing);
    PutF32(kParams + 84, limit);
    // Bearing offset 1, thresholds -0.5 / 0.5, start speeds 2 (motion 4), 3 (5), 4 (2), factor
    // 1.5, increment 0.25, step scale 2.
    const float consts[] = {1.0f, -0.5f, 2.0f, 0.5f, 3.0f, 4.0f, 1.5f, 0.25f, 2.0f};
    for (u32 i = 0; i < 9; ++i) PutF32(kConsts + 4 * i, consts[i]);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.75f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDiff, StandIns::ReturnsFloat(d));
    s.Add(game::kMotionStart);
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kStageMove);
    s.Add(game::kChance, StandIns::Returns(chance));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0x1234CCCDu));
    SetArgs(ctx, {kUnit, kBody});
    sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The routine builds the step for the move in these 16 bytes below the caller's stack pointer.
    // The pattern must be in place before the call, to show that words 1 and 3 are handed on
    // unwritten.
    for (u32 w = 0; w < 4; ++w) Put32(sp - 96 + 4 * w, 0xA5A5A5A5u);
  }
};

// A difference below -0.5 asks for motion 4, above 0.5 for motion 5, and anything between,
// thresholds included, for motion 2. If that motion is not playing, it is started and the speed
// becomes its start speed, with no increment in that call. If it is playing, 0.25 is added while
// 1.5 * speed < limit: 6 < 10 turns 4 into 4.25, but 3 against 3 adds nothing. The test uses the
// old speed, so 0.25 (0.375 < 0.4) becomes 0.5 although 0.75 would fail.
TEST(Steering, MotionSpeedAndStep) {
  struct Case {
    const char* what;
    float d;
    u8 playing;
    float speed, limit;
    u32 started;  // motion started, 0 none
    float speed_after;
    bool head;
  };
  const Case cases[] = {
      {"sharp left: motion 4 at its start speed", -0.75f, 0, 9.0f, 100.0f, 4, 2.0f, false},
      {"d at the left threshold: motion 2 playing, speeds up", -0.5f, 2, 4.0f, 10.0f, 0, 4.25f, false},
      {"d at the right threshold: motion 2 started", 0.5f, 4, 9.0f, 100.0f, 2, 4.0f, false},
      {"sharp right: motion 5 started", 0.75f, 2, 9.0f, 100.0f, 5, 3.0f, false},
      {"motion 5 playing, limit = 1.5 s: no increment", 0.75f, 5, 2.0f, 3.0f, 0, 2.0f, true},
      {"motion 5 playing, below the limit", 0.75f, 5, 1.0f, 3.0f, 0, 1.25f, true},
      {"motion 4 playing, no clamp past the limit", -1.0f, 4, 0.25f, 0.4f, 0, 0.5f, true},
  };
  // Every timer is running, so no shot follows the move and the snapshot sees the steering alone.
  const u32 none[5] = {1, 1, 1, 1, 1};
  for (const Case& k : cases) {
    SteerFixture f(k.d, k.playing, k.speed, k.limit, none, 0, 1);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 512}, {kParams, 512}, {kPart, 256}});
    LoopHeads heads(f.ctx);
    CallGuest(f.ctx, game::kHoverSteer);
    // This head is met where motion 4 or 5 is already playing; starting a motion, or motion 2
    // playing, does not pass it.
    EXPECT_EQ(heads.Heads(), k.head ? std::vector<u32>{0x183C34} : std::vector<u32>{}) << k.what;
    ASSERT_EQ(f.s.Calls(game::kAtan2).size(), 1u);
    EXPECT_EQ(Float(f.s.Calls(game::kAtan2)[0].fpr[0]), 6.0f) << k.what;
    EXPECT_EQ(Float(f.s.Calls(game::kAtan2)[0].fpr[1]), 15.0f) << k.what;
    EXPECT_EQ(f.s.Calls(game::kAtan2)[0].Ra(), 0x183B60u);
    EXPECT_EQ(Float(f.s.Calls(game::kWrap)[0].fpr[0]), 1.75f) << k.what;
    EXPECT_EQ(f.s.Calls(game::kWrap)[0].Ra(), 0x183B70u);
    EXPECT_EQ(Float(f.s.Calls(game::kAngleDiff)[0].fpr[0]), 1.75f) << k.what;
    EXPECT_EQ(Float(f.s.Calls(game::kAngleDiff)[0].fpr[1]), 0.125f) << k.what;
    EXPECT_EQ(f.s.Calls(game::kAngleDiff)[0].Ra(), 0x183B80u);
    ASSERT_EQ(f.s.Calls(game::kMotionStart).size(), k.started ? 1u : 0u) << k.what;
    if (k.started) {
      const RecordedCall& m = f.s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.started);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      EXPECT_EQ(m.Ra(), k.started == 4 ? 0x183BB8u : k.started == 5 ? 0x183BF8u : 0x183C28u) << k.what;
    }
    EXPECT_EQ(GetF32(kUnit + 68), k.speed_after) << k.what;
    EXPECT_EQ(GetF32(kUnit + 48), 1.75f) << k.what;
    EXPECT_EQ(Float(f.s.Calls(game::kSine)[0].fpr[0]), 1.75f) << k.what;
    EXPECT_EQ(f.s.Calls(game::kSine)[0].Ra(), 0x183C7Cu);
    EXPECT_EQ(Float(f.s.Calls(game::kCos)[0].fpr[0]), 1.75f) << k.what;
    EXPECT_EQ(f.s.Calls(game::kCos)[0].Ra(), 0x183C98u);
    ASSERT_EQ(f.s.Calls(game::kStageMove).size(), 1u);
    const RecordedCall& move = f.s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), f.sp - 96);
    EXPECT_EQ(move.Sp(), f.sp - 96);
    EXPECT_EQ(move.Ra(), 0x183CC0u);
    EXPECT_EQ(Float(move.fpr[0]), 1.5f) << k.what;
    // X = sin * (2 * -s), Z = cos * (-s * 2) with sin 0.5, cos 0.25.
    EXPECT_EQ(Float(move.Word(0)), -k.speed_after) << k.what;
    EXPECT_EQ(move.Word(1), 0xA5A5A5A5u) << k.what;
    EXPECT_EQ(Float(move.Word(2)), -0.5f * k.speed_after) << k.what;
    EXPECT_EQ(move.Word(3), 0xA5A5A5A5u) << k.what;
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 4}, {kUnit + 68, 4}}), "") << k.what;
    EXPECT_TRUE(f.s.Calls(game::kChance).empty()) << k.what;
    EXPECT_EQ(f.ctx.gpr[lifted::kSp], f.sp);
  }
}

// After the move the actions are tried in the order 3, 4, 0, 1, and the first with timer 0 gets
// the only roll of the call. If that roll fails, the remaining ready actions are not tried. A set
// shot flag suppresses the roll but not the move.
TEST(Steering, OneShotAfterTheMove) {
  struct Case {
    const char* what;
    u32 timers[5];
    u8 flag;
    u32 chance;
    int action;
    u32 roll_ra, fire_ra, rand_ra;
  };
  const Case cases[] = {
      {"action 3 first", {0, 0, 0, 0, 0}, 0, 1, 3, 0x183CE8, 0x183D00, 0x183D0C},
      {"then action 4", {0, 0, 0, 1, 0}, 0, 1, 4, 0x183D50, 0x183D68, 0x183D70},
      {"then action 0", {0, 0, 0, 1, 1}, 0, 1, 0, 0x183DB4, 0x183DCC, 0x183DD4},
      {"then action 1", {1, 0, 0, 1, 1}, 0, 1, 1, 0x183E18, 0x183E30, 0x183E38},
      {"action 2 never fired here", {1, 1, 0, 1, 1}, 0, 1, -1, 0, 0, 0},
      {"shot flag set: nothing", {0, 0, 0, 0, 0}, 1, 1, -1, 0, 0, 0},
      {"roll fails: timer stays 0", {0, 0, 0, 0, 0}, 0, 0, 3, 0x183CE8, 0, 0},
  };
  for (const Case& k : cases) {
    // A difference of 0 with motion 2 playing avoids a motion start, so the cases differ only in
    // timers, flag and chance.
    SteerFixture f(0.0f, 2, 4.0f, 100.0f, k.timers, k.flag, k.chance);
    CallGuest(f.ctx, game::kHoverSteer);
    ASSERT_EQ(f.s.Calls(game::kStageMove).size(), 1u) << k.what;
    const bool fired = k.action >= 0 && k.chance != 0;
    ExpectShot(f.s, k.action, fired, k.roll_ra, k.fire_ra, k.rand_ra, k.what);
    if (k.action >= 0) {
      const auto& order = f.s.Order();
      // Gives the position of an address's first call. An address that was not called gives the
      // length of the list, so a missing move would compare as too late and fail.
      const auto at = [&](u32 a) { return std::find(order.begin(), order.end(), a) - order.begin(); };
      EXPECT_LT(at(game::kStageMove), at(game::kChance)) << k.what;
      // A shot stores the full reload, 40 + 20 = 60 for action 3, and nothing is counted off it in
      // the same call.
      EXPECT_EQ(Get32(kUnit + kTimer[k.action]), fired ? kReload[k.action] : 0u) << k.what;
    }
    EXPECT_EQ(Get8(kUnit + 8), k.flag) << k.what;
    EXPECT_EQ(Get32(kUnit + 28), fired && k.action == 3 ? 56u : 3u) << k.what;
  }
}

}  // namespace
