// Tests of the machine's turning and speed routines (generated/guest/lifted_002/0013f608.cpp):
// the yaw-rate step, the horizontal slow-down, the push with its speed cap (the over-speed case
// with the current machine's deceleration), the push in a table direction turned by the yaw, the
// vertical approach and the may-move test. Values are chosen so that every EE operation is exact.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// The second machine at kOther exists so that a value read through kCurrentMachine can be told
// from the same field of the machine passed as the argument. kVec holds the push vector, and
// kParts is the block that the pointer at +3144 leads to in the may-move test.
constexpr u32 kM = game::kMachine0, kOther = game::kOwn, kParts = 0x01C20000, kVec = 0x01C10000;

TEST(Turning, YawRateStepsDecaysAndIsLimited) {
  UseGameFunctions();
  struct Case {
    const char* name;
    float rate;
    u16 held;
    float step, limit;
    float want_rate;
    i32 want_dir;
  } cases[] = {
      {"raise", 0.25f, 0x8, 0.5f, 2.0f, 0.75f, 1},
      {"both turn masks: raise first", 0.25f, 0xC, 0.5f, 2.0f, 0.75f, 1},
      {"lower", 0.25f, 0x4, 0.5f, 2.0f, -0.25f, -1},
      {"decay of a positive rate", 1.0f, 0, 0.25f, 2.0f, 0.75f, 0},
      {"a rate equal to the step stops", 0.25f, 0x10, 0.25f, 2.0f, 0.0f, 0},
      {"a rate of 0 stays", 0.0f, 0, 0.25f, 2.0f, 0.0f, 0},
      {"decay of a negative rate", -1.0f, 0, 0.25f, 2.0f, -0.75f, 0},
      {"a negative rate equal to the step stops", -0.25f, 0, 0.25f, 2.0f, 0.0f, 0},
      {"limited from above", 1.75f, 0x8, 0.5f, 2.0f, 2.0f, 1},
      {"limited from below", -1.75f, 0x4, 0.5f, 2.0f, -2.0f, -1},
      {"limit 0", 0.0f, 0x8, 0.5f, 0.0f, 0.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The lower mask is 0x4 and the raise mask 0x8, so 0xC matches both, while 0x10 matches
    // neither and takes the decay path although a button is held.
    Put16(kM + 1844, 0x4);
    Put16(kM + 1846, 0x8);
    Put16(kM + 180, k.held);
    PutF32(kM + 168, k.rate);
    // Starting at 3 puts the raised yaw at 3.75, past pi, where a wrap into -pi..pi would show.
    PutF32(kM + 100, 3.0f);
    MemorySnapshot snap({{kM, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    SetFloatArg(ctx, 0, k.step);
    SetFloatArg(ctx, 1, k.limit);
    const GuestResult r = CallGuest(ctx, game::kTurn, Returns::kWord);
    EXPECT_EQ(r.Word(), k.want_dir);
    EXPECT_EQ(GetF32(kM + 168), k.want_rate);
    EXPECT_EQ(GetF32(kM + 100), 3.0f + k.want_rate) << "not wrapped";
    EXPECT_EQ(Float(ctx.fpr[0]), 3.0f + k.want_rate);
    EXPECT_EQ(snap.ChangesOutside({{kM + 100, 4}, {kM + 168, 4}}), "");
  }
}

// The speed is the length of x and z alone. For (3, 4) it is 5; taking off 2.5 leaves half, so
// both parts are halved to (1.5, 2). A decrement of 6 exceeds the speed and must give 0, not a
// reversed velocity. The all-zero row covers a velocity that has no direction to keep.
TEST(Speed, SlowDownKeepsTheDirectionAndStopsAtZero) {
  UseGameFunctions();
  struct Case {
    float vx, vz, decrement;
    float want_x, want_z, want_f0;
  } cases[] = {
      {3, 4, 2.5f, 1.5f, 2, 2.5f}, {3, 4, 5, 0, 0, 0}, {-3, 4, 6, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {-6, 8, 5, -3, 4, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.decrement);
    // The 9 in y would make the length much more than 5 if the vertical part were counted.
    PutVec(kM + 144, {k.vx, 9, k.vz, 1});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    SetFloatArg(ctx, 0, k.decrement);
    CallGuest(ctx, game::kDecelerate, Returns::kFloat);
    EXPECT_EQ(GetF32(kM + 144), k.want_x);
    EXPECT_EQ(GetF32(kM + 148), 9.0f) << "vertical untouched";
    EXPECT_EQ(GetF32(kM + 152), k.want_z);
    EXPECT_EQ(Float(ctx.fpr[0]), k.want_f0);
  }
}

// The push is added first and the sum is then scaled down to a limit: (6, 8) has length 10 and
// becomes (3, 4) under a cap of 5. If the old speed was already over the cap, the limit is the old
// speed less the deceleration, but at least the cap: 8 - 4 = 4 holds even when the push makes the
// sum 16, and 8 - 7 = 1 gives way to the cap of 2.
TEST(Speed, PushAddsAndCapsTheHorizontalSpeed) {
  UseGameFunctions();
  struct Case {
    const char* name;
    float vx, vz, px, pz, cap, decel;
    float want_x, want_z, want_f0;
  } cases[] = {
      {"under the cap", 0, 0, 3, 4, 10, 0, 3, 4, 5},
      {"capped", 0, 0, 6, 8, 5, 0, 3, 4, 5},
      {"a push to a stop", 1, 0, -1, 0, 5, 0, 0, 0, 0},
      {"over-speed loses the deceleration", 0, 8, 0, 0, 2, 4, 0, 4, 4},
      {"over-speed pushed faster", 0, 8, 0, 8, 2, 4, 0, 4, 4},
      {"over-speed never below the cap", 0, 8, 0, 0, 2, 7, 0, 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(game::kCurrentMachine, kOther);
    PutF32(kOther + 2984, k.decel);
    // A deceleration of 100 read from the argument's own machine would bring the over-speed rows
    // down to the cap of 2 instead of 4.
    PutF32(kM + 2984, 100.0f);
    PutF32(0x0043dad4, 1.0f);
    PutVec(kM + 144, {k.vx, 9, k.vz, 1});
    // The huge y and w of the push must not reach the velocity or its length.
    PutVec(kVec, {k.px, 1e9f, k.pz, 1e9f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kVec});
    SetFloatArg(ctx, 0, k.cap);
    CallGuest(ctx, game::kVelocityStep, Returns::kFloat);
    EXPECT_EQ(GetF32(kM + 144), k.want_x);
    EXPECT_EQ(GetF32(kM + 148), 9.0f);
    EXPECT_EQ(GetF32(kM + 152), k.want_z);
    EXPECT_EQ(Float(ctx.fpr[0]), k.want_f0);
  }
}

TEST(Speed, PushInATableDirectionTurnedByTheYaw) {
  UseGameFunctions();
  // Table entries are pairs of floats, 8 bytes each, so direction 2 lies at +16. Scaled by the
  // push of 4 it gives x 2 and z -4.
  PutVec(0x003c7f90 + 16, {0.5f, -1.0f});
  PutVec(0x003c7fe0, {0, 7, 0, 1});
  PutF32(kM + 100, 0.75f);
  Put32(game::kCurrentMachine, kM);
  StandIns s;
  // A quarter turn: x -> -z, z -> x.
  s.Add(game::kRotateY, [](Context& c) {
    // Writing fixed matrix values keeps the turn exact, with no sine or cosine rounding in the
    // expected numbers.
    PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1});
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, 2});
  SetFloatArg(ctx, 0, 4.0f);
  // The cap lies far above the push's length of about 4.5, so the turned vector reaches the
  // velocity unscaled.
  SetFloatArg(ctx, 1, 100.0f);
  CallGuest(ctx, game::kAccelerate, Returns::kFloat);
  ASSERT_EQ(s.Calls(game::kRotateY).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), 0x002ac180u);
  EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(0.75f)) << "the yaw";
  // (2, 7, -4, 1) turned: (-4, 7, -2, 1).
  EXPECT_EQ(GetF32(0x003c7fe0), -4.0f);
  EXPECT_EQ(GetF32(0x003c7fe4), 7.0f);
  EXPECT_EQ(GetF32(0x003c7fe8), -2.0f);
  EXPECT_EQ(GetF32(kM + 144), -4.0f);
  EXPECT_EQ(GetF32(kM + 152), -2.0f);
}

// A speed up to the target plus the tolerance counts as below: 3.25 is under 3 + 0.5, so it is
// raised to 4 and then cut to 3. Above that band the step is subtracted and the target is the
// floor. In the last row 1 - (-1) = 2 is returned, yet 0 is stored because speed plus step, 1 +
// (-1), is 0.
TEST(Speed, VerticalApproach) {
  UseGameFunctions();
  struct Case {
    const char* name;
    float vy, step, target;
    float want_r, want_vy;
  } cases[] = {
      {"up by the step", 0, 1, 5, 1, 1},
      {"between target and tolerance: up to the target", 3.25f, 0.75f, 3, 3, 3},
      {"above: down by the step", 6, 2, 3, 4, 4},
      {"above: down to the target", 6, 2, 5, 5, 5},
      {"a sum of 0 stores 0", 1, -1, -2, 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutF32(0x0043dad8, 0.5f);
    PutVec(kM + 144, {7, k.vy, 8, 1});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    SetFloatArg(ctx, 0, k.step);
    SetFloatArg(ctx, 1, k.target);
    CallGuest(ctx, game::kVerticalToward, Returns::kFloat);
    EXPECT_EQ(Float(ctx.fpr[0]), k.want_r);
    EXPECT_EQ(GetF32(kM + 148), k.want_vy);
    EXPECT_EQ(GetF32(kM + 144), 7.0f);
  }
}

// Bit 0x2000000 must be set for any movement. Kind 3 is then refused in state 14 from frame 31 on,
// and in state 2 during motion 47. The kind 0 row uses state 14 at frame 40 with motion 47, which
// shows that the state 14 limit does not apply to that kind.
TEST(Speed, MayMoveByKindStateAndMotionFrame) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u64 flags;
    u16 state;
    u8 motion;
    u16 frame;
    i32 want;
  } cases[] = {
      {"movement not allowed", 0x0, 0, 0, 0, 0},
      {"kind 0", 0x2000000, 14, 47, 40, 1},
      {"kind 3 in state 14 before frame 31", 0x2000003, 14, 1, 30, 1},
      {"kind 3 in state 14 at frame 31", 0x2000003, 14, 1, 31, 0},
      {"kind 3 in state 2 with motion 47", 0x2000003, 2, 47, 31, 0},
      {"kind 3 in state 2 with another motion", 0x2000003, 2, 46, 31, 1},
      {"kind 3 in another state", 0x2000003, 5, 47, 31, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put64(kM + 1952, k.flags);
    Put16(kM + 12, k.state);
    Put32(kM + 3144, kParts);
    // The motion and frame come from record 22 of an array of 256-byte records, reached through
    // the pointer at +3144.
    Put8(kParts + 22 * 256 + 185, k.motion);
    Put16(kParts + 22 * 256 + 188, k.frame);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(CallGuest(ctx, game::kMayStepUp, Returns::kWord).Word(), k.want);
  }
}

}  // namespace
