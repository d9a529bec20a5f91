// Tests of the weapon-carrier kind's timed run states and its descent and landing states
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for every callee. All
// float inputs and results are exact binary fractions, so no rounding model is needed.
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

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kObject = 0x01001000;
constexpr u32 kGoalBase = 0x01002000;

// Joins four captured bytes in little-endian order and returns the raw bits, so poison bytes and
// floats can be compared in the same way.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}
void LinkUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
}

TEST(TimedRuns, TurnMoveCountDownAndHandBack) {
  Rows rows({game::kFarRun, game::kGoalRun});
  struct Case {
    const char* name;
    u32 routine;
    // The run ends only when the decremented count is exactly 0: 1 becomes 0 and ends, while 0
    // becomes -1 and goes on.
    i32 countdown;
    u32 object;
    // Values below 80 name a voice to stop, and 80 stands for none. The 200 row shows an unsigned
    // comparison, because as a signed byte 200 would be -56 and would be stopped.
    u8 voice;
    bool ends;
    // A run that goes on returns the mover's result, 0x66. One that ends returns 80 if it stopped
    // a voice and 0 if it did not.
    u64 v0;
  };
  const std::vector<Case> cases = {
      {"aim run, last call with voice 3", game::kFarRun, 1, kObject, 3, true, 80},
      {"aim run, no voice, no object", game::kFarRun, 1, 0, 80, true, 0},
      {"aim run, going on", game::kFarRun, 5, kObject, 3, false, 0x66},
      {"aim run, countdown 0 goes negative", game::kFarRun, 0, kObject, 3, false, 0x66},
      {"goal run, last call with voice 62", game::kGoalRun, 1, kObject, 62, true, 80},
      {"goal run, voice 200 kept", game::kGoalRun, 1, kObject, 200, true, 0},
      {"goal run, going on", game::kGoalRun, 60, kObject, 3, false, 0x66},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const bool goal = k.routine == game::kGoalRun;
    StandIns s;
    // The turn leaves the yaw at 0.5; the sine and cosine calls must see it.
    s.Add(game::kTurnTo, [](Context&) { PutF32(kBody + 36, 0.5f); });
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kStageMove, StandIns::Returns(0x66));
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Add(game::kVoiceStop);
    // All four lanes are filled, although only x and z feed the angle, because the goal run later
    // builds its displacement in the same stack slot and y and w show through.
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v + 0, 3.0f);
      PutF32(v + 4, 7.0f);
      PutF32(v + 8, 4.0f);
      PutF32(v + 12, 9.0f);
    });
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.75f));
    s.Add(game::kWrap, StandIns::ReturnsFloat(1.5f));
    LinkUnit();
    Put32(game::kMissionNumber, 28);
    // The goal position is read 10000 bytes past the address held in this word.
    Put32(game::kObjectTableWord, kGoalBase);
    PutF32(0x0043EC1C, 0.25f);
    PutF32(kBody + 36, -1.0f);
    PutF32(kBody + 216, 3.0f);
    PutF32(kParams + 76, 0.125f);
    PutF32(kParams + 84, 2.0f);
    PutF32(kUnit + 48, 1.25f);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 40, k.object);
    Put8(kUnit + 121, k.voice);
    Put32(kObject + 200, 1);
    const u32 sp = kTestSp - 80;
    // Poison in the vector slot reveals which lanes the routine writes: in the aim run y and w
    // must still read 0xEEEEEEEE at the move.
    Poison(sp, 16, 0xEE);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x100}, {kObject, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    std::vector<u32> order;
    // Only the goal run works out a new heading first. The aim run turns towards the one already
    // stored at +48.
    if (goal) order = {game::kVectorSub, game::kAtan2, game::kWrap};
    order.insert(order.end(), {game::kTurnTo, game::kSine, game::kCos, game::kStageMove});
    // The state changes before the voice is stopped, and both come after the move, so the last
    // call still moves the unit.
    if (k.ends) order.push_back(game::kSetState);
    if (k.ends && k.voice < 80) order.push_back(game::kVoiceStop);
    ASSERT_EQ(s.Order(), order);
    const u32 base = goal ? 0x00179D1C : 0x00179C24;
    if (goal) {
      const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
      EXPECT_EQ(sub.Arg(0), sp);
      EXPECT_EQ(sub.Arg(1), kGoalBase + 10000);
      EXPECT_EQ(sub.Arg(2), kBody + 16);
      EXPECT_EQ(sub.Ra(), 0x00179D1Cu);
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
      EXPECT_EQ(s.Calls(game::kAtan2)[0].Ra(), 0x00179D28u);
      // The angle 0.75 plus the 0.25 stored at 0x0043EC1C makes 1.0 before wrapping.
      EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.0f));
      EXPECT_EQ(s.Calls(game::kWrap)[0].Ra(), 0x00179D38u);
      // The wrapped heading is stored in the unit as well as passed to the turn, while the aim run
      // leaves the stored 1.25 alone.
      EXPECT_EQ(Get32(kUnit + 48), Bits(1.5f));
    } else {
      EXPECT_EQ(Get32(kUnit + 48), Bits(1.25f));
    }
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], goal ? Bits(1.5f) : Bits(1.25f));
    // The goal run turns three times as fast as the aim run, 0.375 against 0.125.
    EXPECT_EQ(turn.fpr[1], goal ? Bits(0.375f) : Bits(0.125f));
    const u32 turn_ra = goal ? 0x00179D5C : base;
    EXPECT_EQ(turn.Ra(), turn_ra);
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kSine)[0].Ra(), goal ? 0x00179D70u : 0x00179C38u);
    EXPECT_EQ(s.Calls(game::kCos)[0].Ra(), goal ? 0x00179D8Cu : 0x00179C54u);
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), sp);
    // Half of the 3.0 at body +216.
    EXPECT_EQ(move.fpr[0], Bits(1.5f));
    EXPECT_EQ(move.Ra(), goal ? 0x00179DB4u : 0x00179C7Cu);
    // (-v sin, -v cos) with v = 2: x = -1, z = -0.5; y and w as the stack held them.
    EXPECT_EQ(Word(move.windows[0], 0), Bits(-1.0f));
    EXPECT_EQ(Word(move.windows[0], 8), Bits(-0.5f));
    EXPECT_EQ(Word(move.windows[0], 4), goal ? Bits(7.0f) : 0xEEEEEEEEu);
    EXPECT_EQ(Word(move.windows[0], 12), goal ? Bits(9.0f) : 0xEEEEEEEEu);
    // The two callee-saved float registers are spilled above the vector slot, and their canaries
    // are still in the frame after the return.
    EXPECT_EQ(Get32(sp + 64), FloatCanary(20));
    EXPECT_EQ(Get32(sp + 72), FloatCanary(21));
    EXPECT_EQ(Get32(kUnit + 32), static_cast<u32>(k.countdown - 1));
    if (k.ends) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00179138u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), goal ? 0x00179DD4u : 0x00179C9Cu);
    }
    if (k.ends && k.voice < 80) {
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), k.voice);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Ra(), goal ? 0x00179DFCu : 0x00179CC4u);
    }
    // Once a voice is stopped the byte becomes 80, so a later call does not stop it again.
    EXPECT_EQ(Get8(kUnit + 121), k.ends && k.voice < 80 ? 80u : k.voice);
    // The word at +200 of the linked object is cleared when the run ends. With a null link nothing
    // is cleared, and the object the row leaves unlinked keeps its 1.
    EXPECT_EQ(Get32(kObject + 200), k.ends && k.object != 0 ? 0u : 1u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4}, {kUnit + 48, 4}, {kUnit + 121, 1}, {kBody + 36, 4},
                                   {kObject + 200, 4}}),
              "");
  }
}

TEST(DescentAndLanding, FallsAndLandsOnlyInModes26And27) {
  Rows rows({game::kCarrierDescent});
  struct Case {
    const char* name;
    u32 mode;
    float y_after_move;
    // The rows fit two strict tests, y above 3.0 and y - margin above 3.0. With y 3.5, margin 0.5
    // gives 3.0 and keeps falling, while 0.4 gives 3.1 and lands. Margin -1 does not let y 3.0
    // land.
    float margin;
    u64 flags;
    bool lands;
  };
  const std::vector<Case> cases = {
      {"mode 25", 25, 10.0f, 0.0f, 0x0040000000000001ull, false},
      {"mode 28", 28, 10.0f, 0.0f, 0x0040000000000001ull, false},
      {"mode 26, y 3.0", 26, 3.0f, -1.0f, 0x0040000000000001ull, false},
      {"mode 26, margin 0.5", 26, 3.5f, 0.5f, 0x0040000000000001ull, false},
      {"mode 26, margin 0.4", 26, 3.5f, 0.4f, 0x0040000000000001ull, true},
      {"mode 27, no bit 54", 27, 8.0f, 1.0f, 0x8000000000000001ull, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    float y_seen = 0;
    s.Add(game::kStageMove, [&](Context& c) {
      // The height is sampled inside the call because the next line overwrites it, and this is the
      // only view of the value the routine itself stored.
      y_seen = GetF32(kBody + 20);
      PutF32(kBody + 20, k.y_after_move);
      c.gpr[lifted::kV0] = 0x66;
    });
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kMotionStart);
    s.Add(game::kSetState, StandIns::Returns(1));
    LinkUnit();
    Put32(game::kMissionNumber, k.mode);
    PutF32(0x0043EC64, 0.25f);
    PutF32(0x0043EC68, 2.0f);
    PutF32(kUnit + 64, 0.5f);
    PutF32(kUnit + 68, k.margin);
    // Bits 0 and 63 in the flag words guard the neighbours of bit 54, which must be the only one
    // cleared on landing.
    Put64(kUnit + 112, k.flags);
    Put32(kUnit + 192, 0);
    PutF32(kBody + 20, 1.0f);
    PutF32(kBody + 216, 5.0f);
    const u32 sp = kTestSp - 64;
    Poison(sp, 16, 0xEE);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kCarrierDescent, Returns::kWord);
    EXPECT_EQ(r.v0, k.lands ? 1u : 0x66u);
    // This word is written on every call, whether or not the unit lands, and it starts at 0 so
    // that the write shows.
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    // The speed at +64 gains the 0.25 held at 0x0043EC64: 0.5 + 0.25 = 0.75. It is added to y, so
    // a falling unit's y grows.
    EXPECT_EQ(Get32(kUnit + 64), Bits(0.75f));
    EXPECT_EQ(y_seen, 2.5f) << "y + 0.75 * 2 before the move";
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), sp);
    EXPECT_EQ(move.fpr[0], Bits(2.5f));
    EXPECT_EQ(move.Ra(), 0x0017AD1Cu);
    // The mover gets no sideways displacement, since the fall has already been applied to y
    // directly.
    EXPECT_EQ(Word(move.windows[0], 0), 0u);
    EXPECT_EQ(Word(move.windows[0], 8), 0u);
    EXPECT_EQ(Word(move.windows[0], 4), 0xEEEEEEEEu);
    EXPECT_EQ(Word(move.windows[0], 12), 0xEEEEEEEEu);
    EXPECT_EQ(Get64(kUnit + 112), k.lands ? k.flags & ~0x0040000000000000ull : k.flags);
    if (k.lands) {
      ASSERT_TRUE(CallsAre(s, {game::kStageMove, game::kMotionStart, game::kSetState}));
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 11u);
      EXPECT_EQ(m.Arg(2), 60u);
      EXPECT_EQ(m.Arg(3), 0u);
      EXPECT_EQ(m.Ra(), 0x0017AD98u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x0017ADC0u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), 0x0017ADA8u);
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kStageMove}));
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 64, 4}, {kUnit + 112, 8}, {kUnit + 192, 4}, {kBody + 20, 4}}), "");
  }
}

TEST(DescentAndLanding, LandingWaitsForMotion11AndLimitsY) {
  Rows rows({game::kCarrierLanding});
  struct Case {
    const char* name;
    u32 mode;
    u64 done;
    float y, y_after;
    // The value is 1 in modes 26 and 27 and 0 otherwise, even when the state setter ran and
    // returned 7, so its result is not passed on.
    u64 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"mode 27, y 4.0", 27, 0, 4.0f, 4.0f, 1},
      {"mode 27, y 4.5, finished", 27, 1, 4.5f, 4.0f, 1},
      {"mode 26, y 3.0", 26, 0, 3.0f, 3.0f, 1},
      {"mode 28, finished, y untouched", 28, 1, 4.5f, 4.5f, 0},
      {"mode 25", 25, 0, 9.0f, 9.0f, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionDone, StandIns::Returns(k.done));
    s.Add(game::kSetState, StandIns::Returns(7));
    LinkUnit();
    Put32(game::kMissionNumber, k.mode);
    PutF32(kBody + 20, k.y);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kCarrierLanding, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    // In modes 26 and 27 a y above 4.0 is brought down to 4.0, and 3.0 is not raised. This happens
    // on the finishing call too.
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    const RecordedCall& done = s.Calls(game::kMotionDone)[0];
    EXPECT_EQ(done.Arg(0), kBody);
    EXPECT_EQ(done.Arg(1), 11u);
    EXPECT_EQ(done.Ra(), 0x0017ADE4u);
    EXPECT_EQ(done.Sp(), kTestSp - 48);
    if (k.done != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kMotionDone, game::kSetState}));
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
      // The same next state as the one the timed runs hand back to.
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00179138u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), 0x0017ADF8u);
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kMotionDone}));
    }
    EXPECT_EQ(snap.ChangesOutside({{kBody + 20, 4}}), "");
  }
}

}  // namespace
