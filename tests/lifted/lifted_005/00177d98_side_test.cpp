// Tests of the weapon-carrier kind's sideways run and sideways-and-backing states
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for every callee. All
// float inputs and results are exact binary fractions; products follow IEEE sign rules (0 times a
// negative value is -0).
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

// Steps two sideways-moving states once per row and follows the whole chain of calls:
// displacement, move, goal check, countdown, weapon and height limit. The running motion and the
// side value choose how the displacement is built. In mode 28 a goal that is too far away cuts the
// step short and switches to another state, so neither the countdown nor a weapon is reached.
// Otherwise the step counts down, fires one of two weapons by distance and limits y in modes 26
// and 27.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kObject = 0x01002000, kGoalBase = 0x01003000;

// Comparing bits matters here because 0 and -0 are equal as floats, and the zero vector row
// expects x to be 0x80000000.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

TEST(SideRuns, MoveSwitchCountFireAndLimit) {
  GuestTable table;
  AddGameRow(table, game::kSideRun);
  AddGameRow(table, game::kBacking);
  table.Register();
  struct Case {
    const char* name;
    u32 routine;
    // Motions 5 and 10 use the motion's own displacement. Motions 6 and 7 run straight ahead when
    // the side is 0, while motion 8 with side 0 moves by a zero vector. The backing rows leave
    // this at 0.
    u8 motion;
    // With v = 2, sine 0.5 and cosine 0.25 the sideways vector is (-side * v * cos, side * v *
    // sin): side 2 gives x = -1 and z = 2. With side 0 the backing state uses (v sin, v cos), or
    // (1, 0.5), the reverse of running straight.
    i32 side;
    u32 mode;
    i32 countdown;
    u8 voice;
    // The distance picks the weapon: 199.5 still fires the gun and 200.0 already fires the second
    // weapon. The goal counts as far when dx * dx + dz * dz is above 6400, so (80, 0.5) with
    // 6400.25 is far and (80, 0) is not.
    float distance, y, dx, dz;
    std::vector<u32> order;
    std::vector<u32> ras;  // return addresses of the calls in order
    u32 x, z;              // the move vector (when the mover is called)
    std::vector<u32> heads;
    // The value is 1 in modes 26 and 27 and 0 in the others, except that a far goal returns the
    // result of the motion start, 0x77.
    u64 v0;
    float y_after;
  };
  const u32 none = 0;
  // clang-format off
  const std::vector<Case> cases = {
      {"M 5: motion displacement", game::kSideRun, 5, 1, 3, 5, 3, 100.0f, 9.0f, 0, 0, {game::kMotionMove, game::kGun},
       {0x00179FB0, 0x0017A0D8}, none, none, {}, 0, 9.0f},
      {"M 10: motion displacement, budget point", game::kSideRun, 10, 1, 3, 5, 3, 200.0f, 9.0f, 0, 0,
       {game::kMotionMove, game::kSecondWeapon}, {0x00179FB0, 0x0017A0E8}, none, none, {0x00179F94}, 0, 9.0f},
      {"M 7, side 0: straight, last call, mode 26", game::kSideRun, 7, 0, 26, 1, 3, 199.5f, 4.5f, 0, 0,
       {game::kSine, game::kCos, game::kStageMove, game::kSetState, game::kVoiceStop, game::kGun},
       {0x00179F48, 0x00179F64, 0x00179F8C, 0x0017A084, 0x0017A0AC, 0x0017A0D8}, Bits(-1.0f), Bits(-0.5f), {}, 1,
       4.0f},
      {"M 6, side 2, mode 27 y 4.0", game::kSideRun, 6, 2, 27, 3, 3, 300.0f, 4.0f, 0, 0,
       {game::kCos, game::kSine, game::kStageMove, game::kSecondWeapon},
       {0x00179EFC, 0x00179F1C, 0x00179F8C, 0x0017A0E8}, Bits(-1.0f),
       Bits(2.0f), {}, 1, 4.0f},
      {"M 9, side -1", game::kSideRun, 9, -1, 3, 3, 3, 0.0f, 9.0f, 0, 0,
       {game::kCos, game::kSine, game::kStageMove, game::kGun},
       {0x00179E84, 0x00179EA4, 0x00179EDC, 0x0017A0D8}, Bits(0.5f), Bits(-1.0f), {}, 0, 9.0f},
      {"M 8, side 0: zero vector", game::kSideRun, 8, 0, 27, 3, 3, 0.0f, -3.0f, 0, 0,
       {game::kCos, game::kSine, game::kStageMove, game::kGun},
       {0x00179E84, 0x00179EA4, 0x00179EDC, 0x0017A0D8}, 0x80000000u, 0u, {}, 1, -3.0f},
      {"mode 28, goal far", game::kSideRun, 6, 2, 28, 5, 3, 0.0f, 9.0f, 80.0f, 0.5f,
       {game::kCos, game::kSine, game::kStageMove, game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo,
        game::kSetState, game::kMotionStart},
       {0x00179EFC, 0x00179F1C, 0x00179F8C, 0x00179FD4, 0x0017A008, 0x0017A018, 0x0017A030, 0x0017A04C,
        0x0017A060},
       Bits(-1.0f), Bits(2.0f), {}, 0x77, 9.0f},
      {"mode 28, q exactly 6400", game::kSideRun, 6, 1, 28, 5, 3, 0.0f, 9.0f, 80.0f, 0.0f,
       {game::kCos, game::kSine, game::kStageMove, game::kVectorSub, game::kGun},
       {0x00179EFC, 0x00179F1C, 0x00179F8C, 0x00179FD4, 0x0017A0D8},
       Bits(-0.5f), Bits(1.0f), {0x0017A068}, 0, 9.0f},
      {"backing, last call keeps the voice, mode 26", game::kBacking, 0, 0, 26, 1, 5, 0.0f, 7.5f, 0, 0,
       {game::kSine, game::kCos, game::kStageMove, game::kSetState, game::kGun},
       {0x0017A1B8, 0x0017A1D0, 0x0017A1FC, 0x0017A2D0, 0x0017A300},
       Bits(1.0f), Bits(0.5f), {}, 1, 4.0f},
      {"backing state, side 1", game::kBacking, 0, 1, 3, 4, 5, 200.0f, 9.0f, 0, 0,
       {game::kCos, game::kSine, game::kStageMove, game::kSecondWeapon},
       {0x0017A174, 0x0017A194, 0x0017A1FC, 0x0017A310}, Bits(-0.5f), Bits(1.0f), {}, 0, 9.0f},
      {"backing state, side -2, goal far", game::kBacking, 0, -2, 28, 4, 5, 0.0f, 9.0f, 0.5f, 80.0f,
       {game::kCos, game::kSine, game::kStageMove, game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo,
        game::kSetState, game::kMotionStart},
       {0x0017A174, 0x0017A194, 0x0017A1FC, 0x0017A220, 0x0017A254, 0x0017A264, 0x0017A27C, 0x0017A298,
        0x0017A2AC},
       Bits(1.0f), Bits(-2.0f), {}, 0x77, 9.0f},
      {"backing state, side -2, goal near", game::kBacking, 0, -2, 28, 4, 5, 0.0f, 9.0f, -80.0f, 0.0f,
       {game::kCos, game::kSine, game::kStageMove, game::kVectorSub, game::kGun},
       {0x0017A174, 0x0017A194, 0x0017A1FC, 0x0017A220, 0x0017A300},
       Bits(1.0f), Bits(-2.0f), {0x0017A2B4}, 0, 9.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Only the far goal rows end on a motion start, so the last expected call identifies them.
    const bool far = k.order.back() == game::kMotionStart;
    StandIns s;
    std::vector<u32> ras;
    // Wraps a behaviour so that the return address is noted before the behaviour can change a
    // register. One list serves all callees, which keeps the addresses in call order beside the
    // order column. The behaviour is captured by value because the parameter is gone once rec
    // returns.
    auto rec = [&](StandIns::Behaviour then = {}) {
      return [&ras, then](Context& c) {
        ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
        if (then) then(c);
      };
    };
    s.Add(game::kMotionMove, rec());
    s.Add(game::kSine, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kCos, rec(StandIns::ReturnsFloat(0.25f)));
    s.Add(game::kStageMove, rec());
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kVectorSub, rec([&k](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v + 0, k.dx);
      // The y and w lanes are 1.0 to show that they are left out of the distance: counting either
      // would lift the 6400 rows over the limit.
      PutF32(v + 4, 1.0f);
      PutF32(v + 8, k.dz);
      PutF32(v + 12, 1.0f);
    }));
    s.Add(game::kAtan2, rec(StandIns::ReturnsFloat(1.0f)));
    s.Add(game::kWrap, rec(StandIns::ReturnsFloat(1.5f)));
    s.Add(game::kTurnTo, rec());
    s.Add(game::kSetState, rec(StandIns::Returns(1)));
    s.Add(game::kMotionStart, rec(StandIns::Returns(0x77)));
    s.Add(game::kVoiceStop, rec());
    s.Add(game::kGun, rec());
    s.Add(game::kSecondWeapon, rec());
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, k.motion);
    Put32(game::kMissionNumber, k.mode);
    Put32(game::kObjectTableWord, kGoalBase);
    // Two words hold the same offset, so the far rows of both states expect the same sum, 1.0 +
    // 0.25 = 1.25, before wrapping.
    PutF32(0x0043EC20, 0.25f);
    PutF32(0x0043EC24, 0.25f);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 36, 0.5f);
    PutF32(kBody + 216, 3.0f);
    PutF32(kParams + 76, 0.125f);
    PutF32(kParams + 84, 2.0f);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 36, static_cast<u32>(k.side));
    Put32(kUnit + 40, kObject);
    PutF32(kUnit + 48, 3.0f);
    PutF32(kUnit + 56, k.distance);
    Put8(kUnit + 121, k.voice);
    Put32(kObject + 200, 1);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kObject, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(ras, k.ras);
    EXPECT_EQ(heads.Heads(), k.heads);
    const u32 sp = kTestSp - 112;
    EXPECT_EQ(Get32(sp + 96), FloatCanary(20));
    // Only the sideways run is checked for a second saved float register.
    if (k.routine == game::kSideRun) {
      EXPECT_EQ(Get32(sp + 104), FloatCanary(21));
    }
    // These loops run zero times in rows that never make the call. The order check above has
    // already settled which calls took place.
    for (const RecordedCall& t : s.Calls(game::kSine)) EXPECT_EQ(t.fpr[0], Bits(0.5f));
    for (const RecordedCall& t : s.Calls(game::kCos)) EXPECT_EQ(t.fpr[0], Bits(0.5f));
    for (const RecordedCall& m : s.Calls(game::kMotionMove)) {
      EXPECT_EQ(m.Arg(0), kUnit);
      EXPECT_EQ(m.Arg(1), kBody);
      // Half of the 3.0 at body +216, the same value the other mover receives.
      EXPECT_EQ(m.fpr[0], Bits(1.5f));
      EXPECT_EQ(m.fpr[1], Bits(1.0f));
    }
    for (const RecordedCall& m : s.Calls(game::kStageMove)) {
      EXPECT_EQ(m.Arg(0), kUnit);
      EXPECT_EQ(m.Arg(1), kBody);
      EXPECT_EQ(m.Arg(2), sp);
      EXPECT_EQ(m.fpr[0], Bits(1.5f));
      EXPECT_EQ(Word(m.windows[0], 0), k.x);
      EXPECT_EQ(Word(m.windows[0], 8), k.z);
    }
    for (const RecordedCall& d : s.Calls(game::kVectorSub)) {
      // The goal difference has its own slot above the displacement at sp, so the two vectors do
      // not overlap.
      EXPECT_EQ(d.Arg(0), sp + 16);
      EXPECT_EQ(d.Arg(1), kGoalBase + 10000);
      EXPECT_EQ(d.Arg(2), kBody + 16);
    }
    for (u32 w : {game::kGun, game::kSecondWeapon}) {
      for (const RecordedCall& call : s.Calls(w)) {
        EXPECT_EQ(call.Arg(0), kUnit);
        EXPECT_EQ(call.Arg(1), kBody);
      }
    }
    // A far goal leaves before the countdown, so even a count of 1 would not end the state there.
    const bool ended = !far && k.countdown == 1;
    if (far) {
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(k.dx));
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(k.dz));
      EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.25f));
      const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
      EXPECT_EQ(turn.Arg(0), kBody + 36);
      EXPECT_EQ(turn.fpr[0], Bits(1.5f));
      EXPECT_EQ(turn.fpr[1], Bits(0.125f));
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00179CE8u);
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 6u);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      EXPECT_EQ(Get32(kUnit + 48), Bits(1.5f));
      // The side is cleared and the count set to 60 for the state being entered, replacing the old
      // count without a decrement.
      EXPECT_EQ(Get32(kUnit + 36), 0u);
      EXPECT_EQ(Get32(kUnit + 32), 60u);
    } else {
      EXPECT_EQ(Get32(kUnit + 48), Bits(3.0f));
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown - 1);
    }
    if (ended) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00179138u);
    }
    // Both states clear the object's word when they end, but only the sideways run stops the voice
    // and stores 80. The backing state leaves voice 5 in place.
    const bool released = ended && k.routine == game::kSideRun;
    if (released) {
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), k.voice);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    }
    EXPECT_EQ(Get8(kUnit + 121), released ? 80u : k.voice);
    EXPECT_EQ(Get32(kObject + 200), ended ? 0u : 1u);
    // Above 4.0 the height is limited in modes 26 and 27, so 4.5 and 7.5 both become 4.0, while
    // 4.0 and -3.0 stay. Elsewhere 9.0 passes unchanged.
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 8}, {kUnit + 48, 4}, {kUnit + 121, 1}, {kBody + 20, 4},
                                   {kObject + 200, 4}}),
              "");
  }
}

}  // namespace
