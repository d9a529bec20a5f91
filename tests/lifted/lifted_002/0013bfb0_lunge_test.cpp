// Tests of the homing lunge attack state and its follow-up request
// (generated/guest/lifted_002/0013bfb0.cpp): each phase's steps through the phase table with the
// routine's own case addresses, the lunge toward the predicted point with its limits and height
// control, the no-target control, and the per-instruction charges.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kRequest = 0x0013D2D8;
constexpr u32 kMarks = 0x01CF0000, kTarget = 0x01CF1000;

// These are the inputs that steer a frame of the attack: the phase at +3296, part 1's motion
// frame, the frame count at +3300 and the 64-bit attribute word at +1952. The defaults mean the
// first phase with no attributes.
struct Fixture {
  u16 phase = 0;
  u16 frame = 0;
  i32 frames = 0;
  u64 attributes = 0;
};

void Lay(const Fixture& x) {
  LayMachine();
  // The phase table is filled with the routine's own case addresses, so the jump through it stays
  // inside the routine. Tests of odd entries overwrite single words after this call.
  PutJumpTable(game::kLungeTable, {game::kLunge0, game::kLunge1, game::kLunge2, game::kLunge3, game::kLunge4});
  Put16(game::kMachine0 + 3296, x.phase);
  Put16(kParts + 256 + 188, x.frame);
  Put32(game::kMachine0 + 3300, static_cast<u32>(x.frames));
  Put32(game::kMachine0 + 1952, static_cast<u32>(x.attributes));
  Put32(game::kMachine0 + 1956, static_cast<u32>(x.attributes >> 32));
  Put16(game::kMachine0 + 1850, 0x0002);
  // The wind-up lasts the number of frames at +2162. The value at +2164 is the one expected in the
  // halfword at +3202 when attribute bit 19 is clear.
  Put16(game::kMachine0 + 2162, 5);
  Put16(game::kMachine0 + 2164, 33);
  // The machine points to a separate record that holds the attack window: the step begins at frame
  // E1 = 10 and the window is over once the frame is past E2 = 14.
  Put32(game::kMachine0 + 1988, kMarks);
  Put16(kMarks + 46, 10);  // E1
  Put16(kMarks + 48, 14);  // E2
  Put32(game::kMachine0 + 2916, 300);
  // The numbers are chosen so that checks can tell the fields apart: 0.2 limits the turn, 0.25 and
  // 3 are the step and the floor of the descent, used with their signs turned, and 9 limits the
  // lunge speed on each axis.
  PutF32(game::kMachine0 + 2928, 0.2f);
  PutF32(game::kMachine0 + 2948, 1.5f);
  PutF32(game::kMachine0 + 2952, 0.5f);
  PutF32(game::kMachine0 + 2976, 0.25f);
  PutF32(game::kMachine0 + 2980, 3.0f);
  PutF32(game::kMachine0 + 2984, 2.0f);
  PutF32(game::kMachine0 + 2988, 9.0f);
  Put32(0x00429918, 64);
  Put32(0x00429948, 200);
}

std::unique_ptr<StandIns> AllStandIns(u32 shot = 1, u32 energy = 1, u32 done = 0) {
  auto s = std::make_unique<StandIns>();
  for (u32 a : {game::kPose, game::kEquipmentAway, game::kSetUp13C350, game::kEffectReset, game::kSearch13C5A0,
                game::kPoseMotion, game::kMotionStart, game::kStep, game::kLockReset, game::kEnterState, game::kSoundAt,
                game::kInstanceMark, game::kVerticalToward, game::kStepDown, game::kRequestStateBit0,
                game::kRequestStateBit1, game::kDecelerate}) {
    s->Add(a);
  }
  s->Add(game::kShot, StandIns::Returns(shot));
  s->Add(game::kUseEnergy, StandIns::Returns(energy));
  s->Add(game::kMotionDone, StandIns::Returns(done));
  return s;
}

void CallLunge() {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0, 8});
  CallGuest(ctx, game::kLunge);
}

// The no-target tail: vertical control toward +2948, then the quarter braking.
const std::vector<u32> kNoTarget{game::kVerticalToward, game::kDecelerate};
std::vector<u32> Cat(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<u32> Span(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}

// With a wind-up of 0 the attack runs through phases 0 and 1 in one call and leaves phase 2 set
// for the next. The second run clears attribute bit 19, which turns off the two flags at +3328 and
// +3309 and puts the value of +2164 into +3202.
TEST(HomingLunge, FirstFrameWithZeroWindUpReleasesAtOnce) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  for (u64 attributes : {0x80000ull, 0x0ull}) {
    SCOPED_TRACE(attributes);
    // Frame 8 is the one on which the tail plays its sound and sets a mark. The part still shows
    // this old frame, but a new motion has just been started, so the tail must work with 0 instead
    // and do neither.
    Lay({.phase = 0, .frame = 8, .frames = 0, .attributes = attributes});
    Put16(game::kMachine0 + 2162, 0);
    // The cycle number starts as 1, so that the 0 expected later shows that phase 0 resets it for
    // a fresh attack.
    Put32(game::kMachine0 + 3336, 1);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    auto s = AllStandIns();
    CallLunge();
    EXPECT_EQ(s->Order(), Cat({game::kPose, game::kEquipmentAway, game::kSetUp13C350, game::kEffectReset,
                               game::kSearch13C5A0, game::kPoseMotion, game::kMotionStart},
                              kNoTarget))
        << "F counts as 0 from phase 1 on: no sound, no mark";
    EXPECT_EQ(A(s->Calls(game::kPose)[0], 1), 1u);
    EXPECT_EQ(A(s->Calls(game::kPose)[0], 2), 60u);
    EXPECT_EQ(A(s->Calls(game::kSetUp13C350)[0], 1), 0u);
    EXPECT_EQ(A(s->Calls(game::kEffectReset)[0], 0), game::kMachine0 + 14080);
    EXPECT_EQ(A(s->Calls(game::kPoseMotion)[0], 1), 50u);
    EXPECT_EQ(A(s->Calls(game::kPoseMotion)[0], 2), 60u);
    EXPECT_EQ(A(s->Calls(game::kMotionStart)[0], 1), 50u);
    EXPECT_EQ(A(s->Calls(game::kMotionStart)[0], 2), 30u);
    const RecordedCall& v = s->Calls(game::kVerticalToward)[0];
    EXPECT_EQ(F12(v), 0.5f);
    EXPECT_EQ(F13(v), 1.5f);
    EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 0.5f);
    // Bit 19 is the value 0x80000, the first of the two attribute words tried.
    const bool bit19 = attributes != 0;
    EXPECT_EQ(Get32(game::kMachine0 + 3340), 50u);
    EXPECT_EQ(Get16(game::kMachine0 + 3298), 8);
    EXPECT_EQ(Get32(game::kMachine0 + 3336), 0u);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), 2);
    EXPECT_EQ(Get8(game::kMachine0 + 3328), bit19 ? 1 : 0);
    EXPECT_EQ(Get8(game::kMachine0 + 3309), bit19 ? 1 : 0);
    EXPECT_EQ(Get8(game::kMachine0 + 3329), 1);
    EXPECT_EQ(Get16(game::kMachine0 + 3202), bit19 ? 0 : 33);
    // The ranges hold neighbouring fields: 4 bytes at +3296 for the phase and the request, 2 at
    // +3328 for that flag and the pending launch, and 8 at +3336 for the cycle and the motion
    // number. Any other change in the machine fails the test.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3202, 2},
                                   {game::kMachine0 + 3296, 4},
                                   {game::kMachine0 + 3309, 1},
                                   {game::kMachine0 + 3328, 2},
                                   {game::kMachine0 + 3336, 8}}),
              "");
  }
}

// Phase 2 sets up on each frame, steps from E1 on, launches when a launch is pending and +2866
// asks for it, and moves to phase 3 past E2. Phase 3 waits for frame 19 and then goes to phase 1
// for a paid second attack or to phase 4. Phase 4 waits for the motion's end and enters state 8. A
// call advances by one of these phases at most: at frame 20 phase 2 ends in 3, although 20 is
// already past 19.
TEST(HomingLunge, WindowRecoveryAndEnd) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  struct Case {
    const char* name;
    u16 phase, frame;
    u8 pending, always;
    u32 cycle;
    u16 request;
    u32 energy, done;
    std::vector<u32> calls;  // before the tail's mark and the no-target control
    u16 phase_after;
    u8 pending_after;
  } cases[] = {
      // clang-format off
      {"E1 - 1: set up only", 2, 9, 1, 1, 0, 8, 1, 0, {game::kPose, game::kSetUp13C350}, 2, 1},
      {"E1: step and launch", 2, 10, 1, 1, 0, 8, 1, 0, {game::kPose, game::kSetUp13C350, game::kStep, game::kShot}, 2,
       0},
      {"launch not asked for", 2, 10, 1, 0, 0, 8, 1, 0, {game::kPose, game::kSetUp13C350, game::kStep}, 2, 1},
      {"past E2 in one frame", 2, 20, 1, 1, 0, 8, 1, 0,
       {game::kPose, game::kSetUp13C350, game::kStep, game::kShot, game::kLockReset, game::kSetUp13C350}, 3, 0},
      {"recovery before 19", 3, 18, 0, 0, 0, 13, 1, 0, {game::kPose}, 3, 0},
      {"follow-up paid", 3, 19, 0, 0, 0, 13, 1, 0, {game::kPose, game::kUseEnergy, game::kPoseMotion}, 1, 0},
      {"follow-up not paid", 3, 19, 0, 0, 0, 13, 0, 0, {game::kPose, game::kUseEnergy}, 4, 0},
      {"no request", 3, 19, 0, 0, 0, 8, 1, 0, {game::kPose}, 4, 0},
      {"second attack ignores the request", 3, 19, 0, 0, 1, 13, 1, 0, {game::kPose}, 4, 0},
      {"end: motion running", 4, 30, 0, 0, 0, 8, 1, 0, {game::kPose, game::kMotionDone}, 4, 0},
      {"end: motion done, state 8, the tail still runs", 4, 30, 0, 0, 0, 8, 1, 1,
       {game::kPose, game::kMotionDone, game::kEnterState}, 4, 0},
      {"phase 5", 5, 30, 0, 0, 0, 8, 1, 1, {game::kPose}, 5, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The frame count starts at 7, so that its reset to 0 for the second attack can be told from
    // the paths that leave it alone.
    Lay({.phase = k.phase, .frame = k.frame, .frames = 7, .attributes = 0});
    Put8(game::kMachine0 + 3329, k.pending);
    Put8(game::kMachine0 + 2866, k.always);
    Put32(game::kMachine0 + 3336, k.cycle);
    Put16(game::kMachine0 + 3298, k.request);
    // Motion 50 is that of the first attack. It becomes 67 when the follow-up is accepted and
    // stays 50 otherwise.
    Put32(game::kMachine0 + 3340, 50);
    Put8(game::kMachine0 + 3328, 1);
    auto s = AllStandIns(1, k.energy, k.done);
    CallLunge();
    std::vector<u32> calls = k.calls;
    // The tail sets its mark on frames 4 to 28 whatever the phase does, so the call is added here
    // by frame instead of being listed in each case. The cases at frame 30 get none.
    if (k.frame >= 4 && k.frame <= 28) calls.push_back(game::kInstanceMark);
    EXPECT_EQ(s->Order(), Cat(calls, kNoTarget));
    EXPECT_EQ(Get16(game::kMachine0 + 3296), k.phase_after);
    EXPECT_EQ(Get8(game::kMachine0 + 3329), k.pending_after);
    if (!s->Calls(game::kStep).empty()) {
      // The step's third argument is the address of a block inside the machine, at +2200, not a
      // copy of it.
      EXPECT_EQ(A(s->Calls(game::kStep)[0], 2), game::kMachine0 + 2200);
    }
    if (!s->Calls(game::kEnterState).empty()) {
      EXPECT_EQ(A(s->Calls(game::kEnterState)[0], 1), 8u);
    }
    // From frame 19 on, the two flags at +3328 and +3309 are cleared on each path out of phase 3.
    // The follow-up needs request 13, cycle 0 and the energy; then the cycle becomes 1, so that a
    // further request is ignored, and the request goes back to 8. A refused payment leaves the
    // request at 13 and ends in phase 4.
    if (k.phase == 3 && k.frame >= 19) {
      EXPECT_EQ(Get8(game::kMachine0 + 3328), 0);
      EXPECT_EQ(Get8(game::kMachine0 + 3309), 0);
      const bool follow = k.phase_after == 1;
      EXPECT_EQ(Get32(game::kMachine0 + 3340), follow ? 67u : 50u);
      EXPECT_EQ(Get32(game::kMachine0 + 3336), follow ? 1u : k.cycle);
      EXPECT_EQ(Get16(game::kMachine0 + 3298), follow ? 8 : k.request);
      EXPECT_EQ(Get32(game::kMachine0 + 3300), follow ? 0u : 7u);
      if (follow) {
        EXPECT_EQ(A(s->Calls(game::kUseEnergy)[0], 1), 300u);
        EXPECT_EQ(A(s->Calls(game::kPoseMotion)[0], 1), 0u);
        EXPECT_EQ(A(s->Calls(game::kPoseMotion)[0], 2), 60u);
      }
    }
  }
}

// The sound belongs to frame 8 alone. The mark is set on frames 4 to 28 with the value 29 minus
// the frame: 25 at frame 4, 21 at frame 8 and 1 at frame 28. Frames 3 and 29 lie just outside and
// give none, written here as -1.
TEST(HomingLunge, SoundAndMarksOfTheTail) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  struct Case {
    u16 frame;
    bool sound;
    i32 mark;
  } cases[] = {{8, true, 21}, {4, false, 25}, {28, false, 1}, {3, false, -1}, {29, false, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    // Phase 5 has no entry in the phase table, so the routine goes from its opening pose straight
    // to the tail and no phase adds calls of its own.
    Lay({.phase = 5, .frame = k.frame, .frames = 0, .attributes = 0});
    Put32(game::kMachine0 + 3336, 1);
    auto s = AllStandIns();
    CallLunge();
    std::vector<u32> calls{game::kPose};
    if (k.sound) calls.push_back(game::kSoundAt);
    if (k.mark >= 0) calls.push_back(game::kInstanceMark);
    EXPECT_EQ(s->Order(), Cat(calls, kNoTarget));
    if (k.sound) {
      EXPECT_EQ(A(s->Calls(game::kSoundAt)[0], 1), 10u);
      EXPECT_EQ(A(s->Calls(game::kSoundAt)[0], 2), 64u);
      // The word at 0x00429948 was laid as the integer 200, and the routine has to convert it
      // before passing it in a float register.
      EXPECT_EQ(F12(s->Calls(game::kSoundAt)[0]), 200.0f);
    }
    if (k.mark >= 0) {
      EXPECT_EQ(A(s->Calls(game::kInstanceMark)[0], 1), 1u);
      EXPECT_EQ(A(s->Calls(game::kInstanceMark)[0], 2), static_cast<u32>(k.mark));
    }
  }
}

// Without a usable target the machine descends while the action with mask 0x2 is held and nothing
// blocks it; otherwise its height is steered as in the other tests. Flag 0x4 at +16 and a
// countdown above zero both block the descent. The last case has a target pointer, but its flags
// at +318 lack bit 0x2, so it counts as no target.
TEST(HomingLunge, NoTargetControl) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  struct Case {
    const char* name;
    u16 held, cond;
    i16 block;
    u32 target;
    u16 flags;
    bool descends;
  } cases[] = {
      {"action held", 0x0002, 0, 0, 0, 0x2, true},
      {"blocked by flag 0x4", 0x0002, 0x0004, 0, 0, 0x2, false},
      {"blocked by the countdown", 0x0002, 0, 1, 0, 0x2, false},
      {"not held", 0x0001, 0, 0, 0, 0x2, false},
      {"target without bit 0x2", 0x0002, 0, 0, kTarget, 0x1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay({.phase = 5, .frame = 40, .frames = 0, .attributes = 0});
    Put16(game::kMachine0 + 180, k.held);
    Put16(game::kMachine0 + 16, k.cond);
    Put16(game::kMachine0 + 234, static_cast<u16>(k.block));
    Put32(game::kMachine0 + 304, k.target);
    Put16(game::kMachine0 + 318, k.flags);
    auto s = AllStandIns();
    CallLunge();
    if (k.descends) {
      EXPECT_EQ(s->Order(), (std::vector<u32>{game::kPose, game::kRequestStateBit0, game::kRequestStateBit1,
                                              game::kStepDown, game::kDecelerate}));
      const RecordedCall& r = s->Calls(game::kStepDown)[0];
      EXPECT_EQ(A(r, 0), game::kMachine0 + 148);
      // The step and the floor are stored as positive numbers, 0.25 and 3.0, and are passed
      // negated because the descent lowers the vertical velocity.
      EXPECT_EQ(F12(r), -0.25f);
      EXPECT_EQ(F13(r), -3.0f);
    } else {
      EXPECT_EQ(s->Order(), Cat({game::kPose}, kNoTarget));
    }
    // The braking is the same on both paths: 0.5, a quarter of the 2.0 laid at +2984.
    EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 0.5f);
  }
}

// The lunge by hand. Own centre A = (0, 10 - 4 / 2, 0) = (0, 8, 0); target point B = (3, 6 - (1 +
// 2 / 2), 4) = (3, 4, 4). The meeting point stand-in answers D; atan2 answers 0.5: wanted yaw 1.5
// -> -2.5 (K1 = 1, K2 = 4); sine 0.5, cosine 0.25, contact d = 0.5 x (3 + 1) = 2, so D.x - 1 and
// D.z - 0.5; the limit is M = 9 on each axis; dy = D.y - 8 against 0.5 (+2952), 1.5 (+2948) and
// -4 x 0.25 = -1.
TEST(HomingLunge, LungeTowardThePredictedPoint) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  // The copy and subtraction routines are the real ones, since the vectors handed to the meeting
  // point routine are checked by value.
  AddGameRow(table, game::kCopyQuadword);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  // The height control has three outcomes, chosen by dy. Above 0.5 the velocity is steered toward
  // dy, but no further than 1.5. From -1 to 0.5 dy is written directly as the vertical velocity.
  // Below -1 the velocity is stepped down by 1 toward the floor of -3. For example, D.y = 8.5
  // gives dy = 0.5, which is still written directly, and D.y = 3 gives -5, which is stepped.
  enum Vertical { kToward, kFloored, kSet };
  struct Case {
    const char* name;
    float dx, dy_point, dz;
    float vx, vz;
    Vertical vertical;
    float f13_or_vy;
  } cases[] = {
      {"within the limits, far above", 5.0f, 10.0f, 7.0f, 4.0f, 6.5f, kToward, 1.5f},
      {"x exactly M, z above M; dy between", 10.0f, 9.0f, 20.0f, 9.0f, 9.0f, kToward, 1.0f},
      {"below -M on both", -12.0f, 8.5f, -12.0f, -9.0f, -9.0f, kSet, 0.5f},
      {"dy exactly -1", 0.0f, 7.0f, 0.0f, -1.0f, -0.5f, kSet, -1.0f},
      {"dy below -1", 0.0f, 3.0f, 0.0f, -1.0f, -0.5f, kFloored, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay({.phase = 5, .frame = 40, .frames = 0, .attributes = 0});
    Put32(game::kMachine0 + 304, kTarget);
    // Bit 0x2 must be set along with the target pointer; without it the routine takes the
    // no-target control.
    Put16(game::kMachine0 + 318, 0x0002);
    PutF32(game::kMachine0 + 80, 0.0f);
    PutF32(game::kMachine0 + 84, 10.0f);
    PutF32(game::kMachine0 + 88, 0.0f);
    PutF32(game::kMachine0 + 92, 1.0f);
    PutF32(game::kMachine0 + 100, 0.1f);
    PutF32(game::kMachine0 + 3120, 4.0f);
    PutF32(game::kMachine0 + 3124, 3.0f);
    // These four floats at +352 are the target point kept from the frame before. With all of them
    // 1, the movement handed to the meeting point routine is (3 - 1, 4 - 1, 4 - 1) = (2, 3, 3).
    for (u32 i = 0; i < 4; ++i) PutF32(game::kMachine0 + 352 + 4 * i, 1.0f);
    PutF32(kTarget + 16, 3.0f);
    PutF32(kTarget + 20, 6.0f);
    PutF32(kTarget + 24, 4.0f);
    PutF32(kTarget + 28, 1.0f);
    PutF32(kTarget + 212, 1.0f);
    PutF32(kTarget + 216, 2.0f);
    PutF32(0x004290bc, 1.0f);
    PutF32(0x0043da4c, 1.0f);
    PutF32(0x0043da50, 4.0f);
    PutF32(0x0043da54, 0.5f);
    auto s = AllStandIns();
    s->Add(game::kMeetingPoint, [&](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(d, k.dx);
      PutF32(d + 4, k.dy_point);
      PutF32(d + 8, k.dz);
      PutF32(d + 12, 1.0f);
    });
    // The three vectors are copied at the moment of the call, because the routine may reuse their
    // memory before the checks below are reached.
    s->Capture(game::kMeetingPoint, {StandIns::AtRegister(lifted::kA2, 16), StandIns::AtRegister(lifted::kA3, 16),
                               StandIns::AtRegister(lifted::kT0, 16)});
    s->Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s->Add(game::kTurnToward, StandIns::ReturnsFloat(0.7f));
    s->Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s->Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kLunge);
    EXPECT_EQ(heads.Count(game::kLungeTail), 2u) << "the tail's first unit and one pass of the wanted-yaw loop";
    std::vector<u32> calls{game::kPose, game::kMeetingPoint, game::kAtan2, game::kTurnToward, game::kSine, game::kCos};
    // The third outcome, where dy is written directly, adds no call; it is checked through the
    // velocity field below.
    if (k.vertical == kToward) calls.push_back(game::kVerticalToward);
    if (k.vertical == kFloored) calls.push_back(game::kStepDown);
    EXPECT_EQ(s->Order(), calls) << "no braking while lunging";
    const RecordedCall& mp = s->Calls(game::kMeetingPoint)[0];
    EXPECT_EQ(A(mp, 1), 0u);
    EXPECT_EQ(A(mp, 5), 5u);
    EXPECT_EQ(F12(mp), 9.0f);
    const auto vec = [](const std::vector<u8>& w) {
      std::vector<float> v(4);
      std::memcpy(v.data(), w.data(), 16);
      return v;
    };
    // The windows are, in order, the target point B, its movement since the last frame and the
    // machine's own centre A. The fourth component is 1 in each, also in the difference, where 1 -
    // 1 would have left 0.
    EXPECT_EQ(vec(mp.windows[0]), (std::vector<float>{3.0f, 4.0f, 4.0f, 1.0f}));
    EXPECT_EQ(vec(mp.windows[1]), (std::vector<float>{2.0f, 3.0f, 3.0f, 1.0f}));
    EXPECT_EQ(vec(mp.windows[2]), (std::vector<float>{0.0f, 8.0f, 0.0f, 1.0f}));
    // After the call the kept point at +352 must equal B, so that the next frame measures the
    // movement from here. The words are compared as raw bits.
    for (u32 i = 0; i < 4; ++i)
      EXPECT_EQ(Get32(game::kMachine0 + 352 + 4 * i), Get32(static_cast<u32>(mp.Arg(2)) + 4 * i));
    EXPECT_EQ(F12(s->Calls(game::kAtan2)[0]), k.dx);
    EXPECT_EQ(F13(s->Calls(game::kAtan2)[0]), k.dz);
    const RecordedCall& y = s->Calls(game::kTurnToward)[0];
    EXPECT_EQ(F12(y), 0.1f);
    // The answer 0.5 of atan2 plus 1 is 1.5, which is above K1 = 1, so K2 = 4 is taken off once
    // and -2.5 is left. That single pass is the one counted in the check of the tail's heads
    // above.
    EXPECT_EQ(F13(y), -2.5f);
    EXPECT_EQ(F14(y), 0.2f);
    // Sine and cosine get the direction to D as atan2 gave it, 0.5, and neither the wanted yaw
    // -2.5 nor the turned yaw 0.7. The contact distance is thus taken off along the line to the
    // point, not along the machine's facing.
    EXPECT_EQ(F12(s->Calls(game::kSine)[0]), 0.5f);
    EXPECT_EQ(F12(s->Calls(game::kCos)[0]), 0.5f);
    EXPECT_EQ(GetF32(game::kMachine0 + 100), 0.7f);
    EXPECT_EQ(GetF32(game::kMachine0 + 144), k.vx);
    EXPECT_EQ(GetF32(game::kMachine0 + 152), k.vz);
    // The same two speeds are also left in a vector at a fixed address, so both places have to
    // agree.
    EXPECT_EQ(GetF32(0x003c7ec0), k.vx);
    EXPECT_EQ(GetF32(0x003c7ec8), k.vz);
    if (k.vertical == kToward) {
      const RecordedCall& v = s->Calls(game::kVerticalToward)[0];
      EXPECT_EQ(A(v, 0), game::kMachine0);
      EXPECT_EQ(F12(v), 0.5f);
      EXPECT_EQ(F13(v), k.f13_or_vy);
    } else if (k.vertical == kFloored) {
      const RecordedCall& v = s->Calls(game::kStepDown)[0];
      EXPECT_EQ(A(v, 0), game::kMachine0 + 148);
      EXPECT_EQ(F12(v), -1.0f);
      EXPECT_EQ(F13(v), -3.0f);
    } else {
      EXPECT_EQ(GetF32(game::kMachine0 + 148), k.f13_or_vy);
    }
  }
}

// A phase is charged for its whole stretch, including steps that are not due yet: frame 2 is
// before E1 and before frame 19, and still all addresses are expected. Phase 0 runs on into the
// stretch of phase 1, while the others go from their own stretch to the tail. An entry 12 bytes
// inside phase 2 leaves out the first three instructions.
TEST(HomingLunge, PhaseTableEntriesAndTheirCharges) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  const std::vector<u32> head = Span(game::kLunge, game::kLunge0), tail = Span(game::kLungeTail, game::kLungeEnd);
  struct Case {
    const char* name;
    u16 phase;
    u32 entry;
    std::vector<u32> heads;
  } cases[] = {
      // clang-format off
      {"phase 0", 0, game::kLunge0,
       Cat(Cat(Cat(head, Span(game::kLunge0, game::kLunge1)), Span(game::kLunge1, game::kLunge2)), tail)},
      {"phase 1", 1, game::kLunge1, Cat(Cat(head, Span(game::kLunge1, game::kLunge2)), tail)},
      {"phase 2", 2, game::kLunge2, Cat(Cat(head, Span(game::kLunge2, game::kLunge3)), tail)},
      {"phase 3", 3, game::kLunge3, Cat(Cat(head, Span(game::kLunge3, game::kLunge4)), tail)},
      {"phase 4", 4, game::kLunge4, Cat(Cat(head, Span(game::kLunge4, game::kLungeTail)), tail)},
      {"phase 5", 5, 0, Cat(head, tail)},
      {"phase 2 entered inside its stretch", 2, game::kLunge2 + 12,
       Cat(Cat(head, Span(game::kLunge2 + 12, game::kLunge3)), tail)},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay({.phase = k.phase, .frame = 2, .frames = 1, .attributes = 0});
    // The table has five words, so for phase 5 nothing is written; that phase has to be turned
    // away before the table is read.
    if (k.phase < 5) Put32(game::kLungeTable + 4 * k.phase, k.entry);
    auto s = AllStandIns();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kLunge);
    EXPECT_EQ(heads.Heads(), k.heads);
  }
}

// The end address is the first one past the routine, so a table word holding it leaves the
// routine. The jump must look like a return to the caller: the return address and the stack
// pointer are back at their values on entry, and the tail is not run.
TEST(HomingLunge, EntryAtTheRoutinesEndIsAJump) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  Lay({.phase = 3, .frame = 2, .frames = 1, .attributes = 0});
  Put32(game::kLungeTable + 12, game::kLungeEnd);
  auto s = AllStandIns();
  s->Add(game::kLungeEnd);
  CallLunge();
  EXPECT_EQ(s->Order(), (std::vector<u32>{game::kPose, game::kLungeEnd}));
  EXPECT_EQ(s->Calls(game::kLungeEnd)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s->Calls(game::kLungeEnd)[0].Sp(), kTestSp);
}

TEST(HomingLunge, BudgetSweep) {
  GuestTable table;
  AddGameRow(table, game::kLunge);
  table.Register();
  std::unique_ptr<StandIns> s;
  const auto run = [&](Context& ctx) {
    s.reset();
    // Frame 20 is past E2, and with the two launch bytes set below, phase 2 takes its longest
    // path: step, shot, lock reset and the second set-up.
    Lay({.phase = 2, .frame = 20, .frames = 7, .attributes = 0});
    Put8(game::kMachine0 + 3329, 1);
    Put8(game::kMachine0 + 2866, 1);
    s = AllStandIns();
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kLunge);
    // The calls in order and the final phase make up the compared text, so a call that is lost,
    // repeated or moved changes the result.
    std::string out;
    for (u32 a : s->Order()) out += std::to_string(a) + " ";
    return out + std::to_string(Get16(game::kMachine0 + 3296));
  };
  // the entry stretch, phase 2 and the tail
  EXPECT_EQ(BudgetSweep(run, game::kLunge, game::kLungeEnd).size(), (game::kLunge0 - game::kLunge) / 4 +
                                                                        (game::kLunge3 - game::kLunge2) / 4 +
                                                                        (game::kLungeEnd - game::kLungeTail) / 4);
  s.reset();
}

// The number 13 written at +3298 is the request that phase 3 of the attack looks for at frame 19.
// The routine writes it without any condition, and whether it is honoured is decided there by
// cycle and energy.
TEST(LungeFollowUpRequest, Writes13) {
  GuestTable table;
  AddGameRow(table, kRequest);
  table.Register();
  LayMachine();
  MemorySnapshot snap({{game::kMachine0, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  EXPECT_EQ(CallGuest(ctx, kRequest).v0, 13u);
  EXPECT_EQ(Get16(game::kMachine0 + 3298), 13);
  EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3298, 2}}), "");
}

}  // namespace
