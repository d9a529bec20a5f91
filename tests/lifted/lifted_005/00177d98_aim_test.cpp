// Tests of the wandering kind's aim-and-fire state (generated/guest/lifted_005/00177d98.cpp),
// with recording stand-ins for every callee. The offsets are chosen so that the distance and the
// pitch quotient are exact (the EE square root and division of exact values), and the zero offset
// gives the EE's division-by-zero value 0x7F7FFFFF.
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

// The parts get 0x1000 bytes because the routine forms addresses as far as 3472 (0xD90) into them.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
// The machine is reached through the player body pointer in guest memory; the target serves just
// as a value to compare.
constexpr u32 kMachine = 0x01002000, kTarget = 0x01003000;

// One float result per call, in list order, so the pitch and yaw distances of a case can differ.
StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}

// Follows one call of the state from the offset to the player's body, through the angles, turn and
// move, to the shot and the frame count. Only the state routine is real, so the order of calls,
// their arguments and the fields it writes are its own doing.
TEST(WanderAimFire, AimsMovesTiltsFiresAndCounts) {
  GuestTable table;
  AddGameRow(table, game::kAimAndFireState);
  table.Register();
  struct Case {
    const char* name;
    float x, y, z;
    u32 quotient;  // f12 of the arc sine
    float pitch;   // the arc sine's result
    float tilt;    // the limited pitch
    u64 contact;
    i32 cooldown, count;
    std::vector<float> distances;
    u64 roll;
    std::vector<u32> tail;  // the calls after the move's sounds
    i32 cooldown_after, count_after;
    bool ends;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"stage contact ends the state", 3, 0, 4, 0, 0.25f, 0, 3, 0, 1, {}, 1, {game::kMotionStart, game::kSetState}, 0,
       1, true},
      {"cooldown counts down", 0, -2, 0, Bits(-1.0f), -0.75f, -0.5f, 2, 2, 5, {}, 1, {game::kTurnTo, game::kTurnTo}, 1,
       4, false},
      {"negative cooldown counts down", 0, 0, 0, 0x7F7FFFFF, 0.75f, 0.5f, 0, -1, 5, {}, 1,
       {game::kTurnTo, game::kTurnTo}, -2, 4,
       false},
      // k = 0xFFFF * 5 >> 16 = 4: 3 * (10 + 20) = 90.
      {"aligned shot, last frame", 3, 0, 4, 0, 0.25f, 0.25f, 2, 0, 1, {0.125f, 0.125f}, 1,
       {game::kTurnTo, game::kTurnTo, game::kAngleDist, game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom,
        game::kMotionStart, game::kSetState}, 90, 0, true},
      {"pitch at tolerance", 3, 0, 4, 0, 0.25f, 0.25f, 0, 0, 5, {0.25f}, 1,
       {game::kTurnTo, game::kTurnTo, game::kAngleDist}, 0, 4, false},
      {"yaw out", 3, 0, 4, 0, 0.25f, 0.25f, 0, 0, 5, {0.0f, 0.5f}, 1,
       {game::kTurnTo, game::kTurnTo, game::kAngleDist, game::kAngleDist}, 0, 4,
       false},
      {"failed roll", 3, 0, 4, 0, 0.25f, 0.25f, 0, 0, 0, {0.0f, 0.0f}, 0,
       {game::kTurnTo, game::kTurnTo, game::kAngleDist, game::kAngleDist, game::kChance}, 0, -1, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    // The offset's length includes the height: (0, -2, 0) has length 2 and quotient -1, while (3,
    // 0, 4) has length 5 and quotient 0. The pitch limits are -0.5 and 0.5, so -0.75 becomes -0.5.
    SCOPED_TRACE(k.name);
    StandIns s;
    std::vector<u32> ras;
    // Wraps a behaviour so that the return address is logged before it runs. An empty behaviour
    // just logs. Sharing one list across the callees keeps the addresses in true call order.
    auto rec = [&](StandIns::Behaviour then = {}) {
      return [&ras, then](Context& c) {
        ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
        if (then) then(c);
      };
    };
    // Stands in for the subtraction by writing the case's offset through the first argument, where
    // the routine expects its result.
    s.Add(game::kVectorSub, rec([&k](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v + 0, k.x);
      PutF32(v + 4, k.y);
      PutF32(v + 8, k.z);
      PutF32(v + 12, 1.0f);
    }));
    s.Add(game::kArcSin, rec(StandIns::ReturnsFloat(k.pitch)));
    s.Add(game::kAtan2, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kWrap, rec(StandIns::ReturnsFloat(0.75f)));
    s.Add(game::kTurnTo, rec());
    s.Add(game::kMotionMove, rec(StandIns::Returns(k.contact)));
    s.Add(game::kKeySound, rec(StandIns::Returns(0x99)));
    s.Add(game::kMotionStart, rec());
    s.Add(game::kSetState, rec(StandIns::Returns(1)));
    // A case with no distances gets a single 0 to script; the order check still fails if the
    // distance is called there.
    s.Add(game::kAngleDist, rec(Floats(k.distances.empty() ? std::vector<float>{0} : k.distances)));
    s.Add(game::kChance, rec(StandIns::Returns(k.roll)));
    s.Add(game::kUnitFire, rec());
    s.Add(game::kRandom, rec(StandIns::Returns(0x0000FFFF)));
    // No expected order contains this call, so the routine must work out the length without it.
    s.Add(game::kSqrt, rec());
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put32(game::kPlayerBody, kMachine);
    // The first constant is added to the arc tangent, 0.5 + 0.125 = 0.625, before wrapping. The
    // next two limit the tilt, and the last two are the pitch and yaw tolerances. These are
    // strict: a distance of exactly 0.25 stops the shot.
    PutF32(0x0043EB50, 0.125f);
    PutF32(0x0043EB54, -0.5f);
    PutF32(0x0043EB58, 0.5f);
    PutF32(0x0043EB5C, 0.25f);
    PutF32(0x0043EB60, 0.25f);
    PutF32(kBody + 32, 0.0625f);
    PutF32(kBody + 36, 1.0f);
    PutF32(kBody + 216, 3.0f);
    PutF32(kParams + 76, 0.0625f);
    Put8(kParams + 178, 10);
    Put32(kUnit + 16, static_cast<u32>(k.cooldown));
    Put32(kUnit + 32, static_cast<u32>(k.count));
    Put32(kUnit + 304, kTarget);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kAimAndFireState, Returns::kWord);
    std::vector<u32> order = {game::kVectorSub, game::kArcSin,     game::kAtan2,   game::kWrap,
                              game::kTurnTo,    game::kMotionMove, game::kKeySound};
    // The first seven calls are common to the cases, contact included, so the unit has turned and
    // moved before the contact is looked at.
    order.insert(order.end(), k.tail.begin(), k.tail.end());
    ASSERT_EQ(s.Order(), order);
    // The routine's frame is 96 bytes, and the offset vector sits at its very bottom.
    const u32 sp = kTestSp - 96;
    const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(0), sp);
    EXPECT_EQ(sub.Arg(1), kMachine + 16);
    EXPECT_EQ(sub.Arg(2), kBody + 16);
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], k.quotient);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(k.x));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(k.z));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.625f));
    // The pitch is stored unlimited and also used that way in the aiming test; the limited value
    // goes to the two part turns alone.
    EXPECT_EQ(Get32(kUnit + 52), Bits(k.pitch));
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.75f));
    const auto& turns = s.Calls(game::kTurnTo);
    EXPECT_EQ(turns[0].Arg(0), kBody + 36);
    EXPECT_EQ(turns[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(turns[0].fpr[1], Bits(0.0625f));
    // After a contact the parts are not turned, which leaves one turn instead of three.
    if (turns.size() == 3) {
      EXPECT_EQ(turns[1].Arg(0), kParts + 3216);
      EXPECT_EQ(turns[2].Arg(0), kParts + 3472);
      for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(turns[i].fpr[0], Bits(k.tilt));
        EXPECT_EQ(turns[i].fpr[1], Bits(0.0625f));
      }
    }
    const RecordedCall& mv = s.Calls(game::kMotionMove)[0];
    EXPECT_EQ(mv.Arg(0), kUnit);
    // The first float is half of the 3.0 stored at body + 216.
    EXPECT_EQ(mv.fpr[0], Bits(1.5f));
    EXPECT_EQ(mv.fpr[1], Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kKeySound)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kKeySound)[0].Arg(1), kParams + 120);
    const auto& d = s.Calls(game::kAngleDist);
    if (d.size() >= 1) {
      EXPECT_EQ(d[0].fpr[0], Bits(k.pitch));
      EXPECT_EQ(d[0].fpr[1], Bits(0.0625f));
    }
    if (d.size() >= 2) {
      EXPECT_EQ(d[1].fpr[0], Bits(0.75f));
      EXPECT_EQ(d[1].fpr[1], Bits(1.0f));
    }
    for (const RecordedCall& ch : s.Calls(game::kChance)) {
      EXPECT_EQ(ch.Arg(0), kUnit);
      EXPECT_EQ(ch.Arg(1), kBody);
      EXPECT_EQ(ch.Arg(2), 0u);
    }
    for (const RecordedCall& f : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), kTarget);
    }
    for (const RecordedCall& m : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 1u);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    for (const RecordedCall& set : s.Calls(game::kSetState)) {
      EXPECT_EQ(set.Arg(0), kUnit);
      EXPECT_EQ(set.Arg(1), 0x00177D98u);
    }
    // Return addresses in order of the calls made.
    std::vector<u32> expect = {0x00178408, 0x00178464, 0x00178474, 0x00178484, 0x0017849C, 0x001784BC, 0x001784D0};
    // Bit 0 of the move's result decides: 3 ends the state, while 2 in other cases lets it carry
    // on. The contact path leaves both counters as they were.
    if (k.contact & 1) {
      expect.insert(expect.end(), {0x001784EC, 0x001784FC});
    } else {
      expect.insert(expect.end(), {0x0017854C, 0x00178564});
      const u32 rest[] = {0x00178584, 0x001785A4, 0x001785C4, 0x001785DC, 0x001785E4};
      // Skips the two part turns and adds one address per aiming or firing call, stopping at the
      // motion start. For the yaw case that gives 0x00178584 and 0x001785A4.
      for (size_t i = 0; i + 2 < k.tail.size() && i < 5; ++i) {
        if (k.tail[i + 2] == game::kMotionStart) break;
        expect.push_back(rest[i]);
      }
      if (k.ends) expect.insert(expect.end(), {0x00178638, 0x00178648});
    }
    EXPECT_EQ(ras, expect);
    // Any nonzero cooldown drops by one and skips the shot, so -1 goes to -2. After a shot it is 3
    // * (10 + 5 * 4) = 90.
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.cooldown_after);
    // Without contact the count drops once per call, and just a result of exactly 0 ends the
    // state; going from 0 to -1 does not.
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    if (k.ends) {
      EXPECT_EQ(r.v0, 1u);
    } else {
      // When the state goes on, v0 carries the new count sign-extended to 64 bits, so -1 must fill
      // the upper half too.
      EXPECT_EQ(r.v0, static_cast<u64>(static_cast<i64>(k.count_after)));
    }
    // The slot at frame + 80 must hold the canary of float register 20, showing that the caller's
    // value was saved there.
    EXPECT_EQ(Get32(sp + 80), FloatCanary(20));
    // The 8 bytes from +48 cover the stored yaw and pitch.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 32, 4}, {kUnit + 48, 8}}), "");
  }
}

}  // namespace
