// Tests of the game mode 37 routine (generated/guest/lifted_005/00177d98.cpp): the circle point
// around the anchor body, the keep-out move, the step routine's out-record, the aim and turn, the
// decision timer with its movement bits, the cooldowns and the weapon choice, with recording
// stand-ins for every callee (the wraps give back their argument). All float inputs and results
// are exact binary fractions.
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

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kTarget = 0x01001000;
// Not reached from the unit or the body: the routine finds the anchor through a global pointer
// word, set below.
constexpr u32 kAnchor = 0x01002000;

TEST(Mode37Circle, CirclePointBitsCooldownsAndWeaponChoice) {
  GuestTable table;
  AddGameRow(table, game::kMode37Decision);
  table.Register();
  struct Case {
    const char* name;
    // keep_out moves the anchor so that the circle point falls on the origin; near moves the body
    // to within 10 units of the point on each axis.
    bool keep_out, near;
    // The decision is taken when the timer is 0 on entry. Any other value counts down by one, so 1
    // becomes 0 without a decision and -3 becomes -4.
    i32 timer;
    // Movement bits from before, carried into the command while no decision is due. The mask turns
    // 0xFFFF into 0x4C50, which is also the union of the bits the deciding cases produce.
    u16 last;
    // e is the angle difference handed to the routine, y the body's height. In the deciding cases
    // bit 0x4000 appears exactly where y is at least the 5.0 kept at unit + 204.
    float e, y;
    // The new timer is 120 + ((draw & 0xFFFF) * 120 >> 16): 0 gives 120, 0x8000 gives 180 and
    // 0x1234FFFF gives 239.
    u32 draw;
    // Positive cooldowns drop by one per call, while 0 and negative values stay. The weapon choice
    // sees the lowered values: 1 and 1 become 0 and 0, and a weapon is rolled in the same call.
    i32 c0, c1;
    u32 clear;
    // A roll needs a clear line, d below 350 and an aim error below 0.5; the cases at 350.0 and
    // 0.5 roll nothing. With both weapons free, d up to 180 picks weapon 0 and 200 picks weapon 1;
    // otherwise the one whose cooldown is 0 is taken.
    float d, aim_error;
    u16 command;
    i32 timer_after, c0_after, c1_after;
    u32 roll, roll_ra;  // 0: none
    // Loop heads passed during the call. The near cases with e 0.5 and 3.0 pass this one once, the
    // other cases not at all.
    std::vector<u32> heads;
  };
  constexpr u32 H = 0x00178D94;
  // clang-format off
  const std::vector<Case> cases = {
      {"timer 1 carries the masked bits", false, false, 1, 0xFFFF, 0.0f, 5.0f, 0, 1, 1, 1, 200.0f, 0.25f, 0x4C50, 0, 0,
       0, game::kRoll1, 0x00178EBC, {}},
      {"deciding, far, e at the right limit", false, false, 0, 0xFFFF, 0.25f, 5.0f, 0x1234FFFF, 3, 0, 1, 100.0f, 0.0f,
       0x4010, 239, 2, 0, game::kRoll1, 0x00178EE8, {}},
      {"deciding, far, e -1.0, below the height", false, false, 0, 0, -1.0f, 4.0f, 0, 0, 5, 1, 349.5f, 0.0f, 0x0400,
       120, 0, 4, game::kRoll0, 0x00178ECC, {}},
      {"deciding, near, e 0.5, line blocked", false, true, 0, 0, 0.5f, 5.0f, 0x8000, 0, 0, 0, 10.0f, 0.0f, 0x4800, 180,
       0, 0, 0, 0, {H}},
      {"deciding, near, e 0.0, aim error at the limit", false, true, 0, 0, 0.0f, 6.0f, 0, 0, 0, 1, 10.0f, 0.5f, 0x4040,
       120, 0, 0, 0, 0, {}},
      {"deciding, near, e 3.0", false, true, 0, 0, 3.0f, 4.0f, 0, 0, 0, 1, 350.0f, 0.0f, 0x0810, 120, 0, 0, 0, 0, {H}},
      {"deciding, far, e 2.0", false, false, 0, 0, 2.0f, 4.0f, 0, 0, 0, 1, 180.0f, 0.0f, 0x0840, 120, 0, 0,
       game::kRoll0,
       0x00178ECC, {}},
      // A negative cooldown counts as not 0 in the choice: weapon 1.
      {"negative timer and cooldown", false, false, -3, 0x0010, 9.0f, 5.0f, 0, -2, 0, 1, 180.0f, 0.0f, 0x0010, -4, -2,
       0, game::kRoll1, 0x00178EE8, {}},
      {"d 180 with both free", false, false, 7, 0, 9.0f, 5.0f, 0, 0, 0, 1, 180.0f, 0.0f, 0x0000, 6, 0, 0, game::kRoll0,
       0x00178ECC, {}},
      {"keep-out move, both cooling", true, false, 5, 0, 0.0f, 5.0f, 0, 2, 2, 1, 10.0f, 0.0f, 0x0000, 4, 1, 1, 0, 0,
       {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    std::vector<u32> ras;
    // Holds 99 until a draw happens, so a missing draw cannot pass for the expected 0.
    u64 v1_at_draw = 99;
    auto rec = [&](StandIns::Behaviour then = {}) {
      return [&ras, then](Context& c) {
        ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
        if (then) then(c);
      };
    };
    // Gives the same difference for both subtractions. The 7.0 is the height part, and the
    // arctangent must receive 3.0 and 4.0, the x and z parts.
    s.Add(game::kVectorSub, rec([](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v + 0, 3.0f);
      PutF32(v + 4, 7.0f);
      PutF32(v + 8, 4.0f);
      PutF32(v + 12, 1.0f);
    }));
    s.Add(game::kAtan2, rec(StandIns::ReturnsFloat(1.0f)));
    // Handing the argument back lets the test see the sum before it is wrapped, such as 1.0 + 0.25
    // = 1.25.
    s.Add(game::kWrap, rec([](Context& c) { c.fpr[0] = c.fpr[12]; }));
    s.Add(game::kSine, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kCos, rec(StandIns::ReturnsFloat(0.25f)));
    // Fills two fields of the caller's out-record: the distance at +40 and the clear-line word at
    // +60, which decide whether a weapon may be rolled.
    s.Add(game::kLookAhead, rec([&k](Context& c) {
      const u32 out = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(out + 40, k.d);
      Put32(out + 60, k.clear);
    }));
    s.Add(game::kTurnTo, rec());
    s.Add(game::kAngleDiff, rec(StandIns::ReturnsFloat(k.e)));
    s.Add(game::kRandom, rec([&](Context& c) {
      v1_at_draw = c.gpr[lifted::kV1];
      c.gpr[lifted::kV0] = k.draw;
    }));
    s.Add(game::kAngleDist, rec(StandIns::ReturnsFloat(k.aim_error)));
    s.Add(game::kRoll0, rec());
    s.Add(game::kRoll1, rec());
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kUnit + 304, kTarget);
    Put32(0x00325680, kAnchor);
    // The anchor at (25, 12.5) puts the point at the origin: inside the keep-out circle.
    PutF32(kAnchor + 16, k.keep_out ? 25.0f : 100.0f);
    PutF32(kAnchor + 24, k.keep_out ? 12.5f : 200.0f);
    // Circle point (75, 187.5): far from (10, 20), s = 32281.25; near from (65, 177.5), s = 200.
    PutF32(kBody + 16, k.near ? 65.0f : 10.0f);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 24, k.near ? 177.5f : 20.0f);
    PutF32(kBody + 36, 1.0f);
    PutF32(kParams + 76, 0.0625f);
    // Eighteen consecutive floats that the routine reads as its constants, given values that keep
    // the arithmetic exact so results can be compared bit by bit.
    const float consts[] = {0.25f,  100.0f, 0.5f,  -0.5f,  0.125f, -0.25f, 0.25f, 400.0f, 0.5f,  0.75f, 1.0f,
                            1.5f,   0.25f,  0.375f, 2.0f,  2.5f,   100.0f, 0.5f};
    for (u32 i = 0; i < 18; ++i) PutF32(0x0043EB90 + 4 * i, consts[i]);
    Put32(kUnit + 32, static_cast<u32>(k.timer));
    Put32(kUnit + 36, static_cast<u32>(k.c0));
    Put32(kUnit + 40, static_cast<u32>(k.c1));
    // Shares no bit with the expected commands, so a command that is merged in instead of stored
    // whole would show.
    Put16(kUnit + 124, 0x2222);
    Put16(kUnit + 126, k.last);
    PutF32(kUnit + 204, 5.0f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMode37Decision);
    std::vector<u32> order = {game::kVectorSub, game::kAtan2, game::kWrap, game::kSine, game::kCos};
    std::vector<u32> expect = {0x00178A7C, 0x00178A88, 0x00178A94, 0x00178AA4, 0x00178AC0};
    // Two lists grow side by side: the callee and the return address of its call site. Optional
    // calls must go into both at the same place.
    if (k.keep_out) {
      order.insert(order.end(), {game::kWrap, game::kSine, game::kCos});
      expect.insert(expect.end(), {0x00178AFC, 0x00178B34, 0x00178B50});
    }
    order.insert(order.end(), {game::kLookAhead, game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo,
                               game::kAtan2, game::kWrap, game::kAngleDiff});
    expect.insert(expect.end(), {0x00178B7C, 0x00178BB0, 0x00178BBC, 0x00178BC8, 0x00178BE0, 0x00178C1C, 0x00178C24,
                                 0x00178C30});
    // Tests for exactly 0, since timers of 1 and -3 make no draw.
    if (k.timer == 0) {
      order.push_back(game::kRandom);
      expect.push_back(0x00178C58);
    }
    // The aim error is computed before the cooldowns rule a weapon out, so the case with both
    // cooling still makes this call but no roll.
    if (k.clear != 0 && k.d < 350.0f) {
      order.push_back(game::kAngleDist);
      expect.push_back(0x00178E74);
    }
    if (k.roll != 0) {
      order.push_back(k.roll);
      expect.push_back(k.roll_ra);
    }
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ras, expect);
    EXPECT_EQ(heads.Heads(), k.heads);
    // The 256-byte frame holds the difference vector at its bottom, the step's out-record at +16
    // and the saved f20 and f21 at +240 and +248.
    const u32 sp = kTestSp - 256;
    const RecordedCall& sub0 = s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub0.Arg(0), sp);
    EXPECT_EQ(sub0.Arg(1), kTarget + 16);
    EXPECT_EQ(sub0.Arg(2), kAnchor + 16);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.25f));
    // The stored point is (0, 0) with or without the move, so the move is proved by the second set
    // of wrap, sine and cosine calls and their angles.
    if (k.keep_out) {
      EXPECT_EQ(s.Calls(game::kWrap)[1].fpr[0], Bits(-0.25f));
      EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(0.75f));
      EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(0.75f));
    }
    EXPECT_EQ(GetF32(kUnit + 60), k.keep_out ? 0.0f : 75.0f);
    EXPECT_EQ(GetF32(kUnit + 64), k.keep_out ? 0.0f : 187.5f);
    const RecordedCall& step = s.Calls(game::kLookAhead)[0];
    EXPECT_EQ(step.Arg(0), kUnit);
    EXPECT_EQ(step.Arg(1), sp + 16);
    EXPECT_EQ(step.Arg(2), kTarget);
    EXPECT_EQ(Get32(kUnit + 368), kTarget);
    const RecordedCall& sub1 = s.Calls(game::kVectorSub)[1];
    EXPECT_EQ(sub1.Arg(1), kTarget + 16);
    EXPECT_EQ(sub1.Arg(2), kBody + 16);
    // The aim angle is the arctangent result 1.0 plus an offset of 0.125, kept in the unit and
    // also passed to the turn.
    EXPECT_EQ(Get32(kUnit + 48), Bits(1.125f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(1.125f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[1], Bits(0.0625f));
    // Offset from the body to the circle point. In the keep-out case it is (-10, -20), so the
    // squared distance stored at +56 must be 500.
    const float dx = (k.keep_out ? 0.0f : 75.0f) - (k.near ? 65.0f : 10.0f);
    const float dz = (k.keep_out ? 0.0f : 187.5f) - (k.near ? 177.5f : 20.0f);
    EXPECT_EQ(s.Calls(game::kAtan2)[2].fpr[0], Bits(dx));
    EXPECT_EQ(s.Calls(game::kAtan2)[2].fpr[1], Bits(dz));
    EXPECT_EQ(GetF32(kUnit + 56), dx * dx + dz * dz);
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(1.125f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(1.0f));
    if (k.timer == 0) {
      // The second result register must be 0 when the generator is entered.
      EXPECT_EQ(v1_at_draw, 0u);
    }
    for (const RecordedCall& a : s.Calls(game::kAngleDist)) {
      EXPECT_EQ(a.fpr[0], Bits(1.125f));
      EXPECT_EQ(a.fpr[1], Bits(1.0f));
    }
    if (k.roll != 0) {
      EXPECT_EQ(s.Calls(k.roll)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(k.roll)[0].Arg(1), kBody);
    }
    EXPECT_EQ(Get16(kUnit + 124), k.command);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.timer_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.c0_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 40)), k.c1_after);
    EXPECT_EQ(Get32(sp + 248), FloatCanary(21));
    EXPECT_EQ(Get32(sp + 240), FloatCanary(20));
    // The body is absent from the list: the routine turns it through the turn callee, which writes
    // nothing here. The old movement bits at +126 must also stay as they were.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 12}, {kUnit + 48, 4}, {kUnit + 56, 12}, {kUnit + 124, 2},
                                   {kUnit + 368, 4}}),
              "");
  }
}

}  // namespace
