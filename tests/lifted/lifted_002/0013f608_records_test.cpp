// Tests of the machine's build steps, its sub-action driver and its routine timer records
// (generated/guest/lifted_002/0013f608.cpp): model preparation and posing, the lock-on reset
// through the game's own memory fill, the anchor effect makers and the anchor point in the frame
// of body part 21 through the game's own vector and matrix routines; the sub-action driver frame
// by frame with its free-energy period and energy lock, the state routine that leads to state 2;
// and the timer records' routine, phase and frame-counter rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kPose = 0x00141910, kGroup = 0x001419B0;
constexpr u32 kTimerReset = 0x00142C28;
constexpr u32 kGroupService = 0x0014B818, kInstance = 0x0014BB50;
constexpr u32 kKindInstance = 0x0014BBF0;
// Guest addresses used as scratch areas: a model header, an array of body parts of 256 bytes each,
// and a mount. They are far enough apart that the areas the tests poison or snapshot do not
// overlap.
constexpr u32 kM = game::kMachine0, kModel = 0x01C10000, kParts = 0x01C20000, kMount = 0x01C30000;

// The part count is a 16-bit value at model + 4 and the part array's address is at model + 160.
// Four parts are poisoned but at most three are counted, so a loop that runs one part too far
// shows up in the fourth.
TEST(BuildSteps, PrepareRewritesEveryPartThenStartsAndStepsMotion0) {
  UseGameFunctions();
  for (u16 count : {u16{3}, u16{0}}) {
    SCOPED_TRACE(count);
    Poison(kParts, 4 * 256);
    Put16(kModel + 4, count);
    Put32(kModel + 160, kParts);
    // This byte sits directly before the rewritten pair at 185 and 186. Giving it a value other
    // than the poison, ahead of the snapshot, shows that the routine neither depends on it nor
    // changes it.
    Put8(kParts + 256 + 184, 1);
    MemorySnapshot snap({{kParts, 4 * 256}, {kModel, 384}});
    StandIns s;
    s.Add(game::kStartMotion);
    s.Add(game::kMotionStep);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kModel});
    CallGuest(ctx, game::kPrepare);
    ASSERT_TRUE(CallsAre(s, {game::kStartMotion, game::kMotionStep}));
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), kModel);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 0u);
    EXPECT_EQ(s.Calls(game::kMotionStep)[0].Arg(0), kModel);
    EXPECT_EQ(s.Calls(game::kMotionStep)[0].Ra(), kReturnSentinel) << "the closing jump";
    for (u32 i = 0; i < count; ++i) {
      const u32 part = kParts + 256 * i;
      EXPECT_EQ(Get8(part + 185), 255u);
      EXPECT_EQ(Get8(part + 186), 1u);
      EXPECT_EQ(Get16(part + 190), 1u);
    }
    // The allowed ranges are two bytes at 185 and two at 190 in each part: 441 is 256 + 185 and
    // 702 is 512 + 190. Any other changed byte in the parts or the model fails. With a count of 0
    // nothing at all may change.
    const std::string outside = count == 3 ? snap.ChangesOutside({{kParts + 185, 2}, {kParts + 190, 2},
                                                                   {kParts + 441, 2}, {kParts + 446, 2},
                                                                   {kParts + 697, 2}, {kParts + 702, 2}})
                                           : snap.Describe();
    EXPECT_EQ(outside, "");
  }
  StandIns s;
  s.Add(game::kStartMotion);
  s.Add(game::kMotionStep);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kPrepare);
  EXPECT_TRUE(s.Order().empty()) << "an absent model";
}

// Byte 129 of the descriptor is compared with exactly 1; the case with byte 2 rules out a plain
// non-zero test. A null model or a null descriptor must leave memory alone and start no motion.
TEST(BuildSteps, PosePlacesTheModelOnlyForADescriptorByte1) {
  UseGameFunctions();
  constexpr u32 kDesc = 0x01C40000;
  struct Case {
    const char* name;
    u32 model, desc;
    u8 byte;
    bool posed;
  } cases[] = {
      // clang-format off
      {"byte 1", kModel, kDesc, 1, true},
      {"byte 0", kModel, kDesc, 0, false},
      {"byte 2", kModel, kDesc, 2, false},
      {"no descriptor", kModel, 0, 1, false},
      {"no model", 0, kDesc, 1, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Poisoning in each pass removes what the previous case wrote, so the zeros and ones checked
    // below must come from this call.
    Poison(kModel, 384);
    Poison(kParts, 2 * 256);
    Put16(kModel + 4, 2);
    Put32(kModel + 160, kParts);
    Put8(kDesc + 129, k.byte);
    MemorySnapshot snap({{kModel, 384}, {kParts, 512}});
    StandIns s;
    s.Add(game::kStartMotion);
    s.Add(game::kMotionStep);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.model, k.desc});
    CallGuest(ctx, kPose);
    if (!k.posed) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kStartMotion}));
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), kModel);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 0u);
    // The third argument is 1 here, while preparation passes 0. No motion step follows either,
    // which is why only one call is expected.
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 1u);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Ra(), kReturnSentinel);
    // Two vectors of four floats, at model + 16 and model + 32, both become (0, 0, 0, 1). Together
    // they fill the 32 bytes that the snapshot check below allows to change.
    for (u32 at : {16u, 32u}) {
      EXPECT_EQ(GetF32(kModel + at), 0.0f);
      EXPECT_EQ(GetF32(kModel + at + 4), 0.0f);
      EXPECT_EQ(GetF32(kModel + at + 8), 0.0f);
      EXPECT_EQ(GetF32(kModel + at + 12), 1.0f);
    }
    EXPECT_EQ(Get8(kParts + 185), 255u);
    EXPECT_EQ(Get8(kParts + 186), 1u);
    EXPECT_EQ(snap.ChangesOutside({{kModel + 16, 32}, {kParts + 185, 2}, {kParts + 441, 2}}), "")
        << "frame_count untouched";
  }
}

TEST(BuildSteps, LockOnResetClearsTheBlockAndSetsItsWords) {
  UseGameFunctions();
  Poison(kM, 2000);
  Put32(kM, 1);
  StandIns s;
  s.Add(game::kLockReset, [](Context&) { Put32(kM + 240 + 24, 0x77); });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  EXPECT_EQ(CallGuest(ctx, game::kLockOnReset, Returns::kWord).Word(), 2);
  ASSERT_TRUE(CallsAre(s, {game::kLockReset}));
  EXPECT_EQ(s.Calls(game::kLockReset)[0].Arg(0), kM + 240);
  // The expected image covers machine bytes 240 to 1839. The words at 40 and 44 are little-endian,
  // so only their lowest bytes, 2 and 1, are non-zero. The poison still standing at 239 and 1840
  // proves that the fill has the exact length.
  std::vector<u8> want(1600, 0);
  want[24] = 0x77;
  want[40] = 2;
  want[44] = 1;
  EXPECT_EQ(GetBytes(kM + 240, 1600), want);
  EXPECT_EQ(Get8(kM + 239), 0xCDu);
  EXPECT_EQ(Get8(kM + 1840), 0xCDu);
}

// The word at mount + 64 is the address of the parent matrix, and it is handed on together with
// the mount itself. The kind is the type plus 1, kept to 16 bits: 9 gives 10, 255 gives 256, and
// 0xffff gives 0x10000, which is cut to 0.
TEST(BuildSteps, AnchorEffectMakersPassTheAnchorAndItsParentMatrix) {
  UseGameFunctions();
  constexpr u32 kTarget = 0x01C50000, kAttachment = 0x01C51000;
  Put32(kMount + 64, 0x01C60000);
  struct Case {
    const char* name;
    u32 routine, type;
    std::vector<u32> calls;
    std::vector<u64> last;  // the instance routine's a0 ...
  } cases[] = {
      // clang-format off
      {"group", kGroup, 0, {kGroupService}, {kTarget, kAttachment, 0x01C60000, kMount}},
      {"instance", game::kEffect, 9, {game::kProfile, kInstance}, {kTarget, kM + 9200, 0x01C60000, kMount}},
      {"instance of a kind", game::kKindEffect, 9, {game::kProfile, kKindInstance},
       {kTarget, 10, kM + 9200, 0x01C60000, kMount}},
      {"kind 256 from type 255", game::kKindEffect, 255, {game::kProfile, kKindInstance},
       {kTarget, 256, kM + 9200, 0x01C60000, kMount}},
      {"kind cut to 16 bits", game::kKindEffect, 0xffff, {game::kProfile, kKindInstance},
       {kTarget, 0, kM + 9200, 0x01C60000, kMount}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // All four possible targets are replaced in every case, so a maker that picks the wrong
    // instance routine shows up in the call order.
    for (u32 a : {kGroupService, game::kProfile, kInstance, kKindInstance}) s.Add(a);
    Context ctx = NewGuestContext();
    // The fourth argument has two meanings: the group maker takes an attachment address there, the
    // others an effect type.
    SetArgs(ctx, {kTarget, kM, kMount, k.routine == kGroup ? kAttachment : k.type});
    CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Order(), k.calls);
    if (k.calls.size() == 2) {
      EXPECT_EQ(s.Calls(game::kProfile)[0].Arg(0), kM + 9200);
      // The profile lookup receives the type as it was passed in, before 1 is added and before the
      // cut to 16 bits.
      EXPECT_EQ(s.Calls(game::kProfile)[0].Arg(1), k.type);
    }
    const RecordedCall& last = s.Calls(k.calls.back())[0];
    for (size_t i = 0; i < k.last.size(); ++i) EXPECT_EQ(last.Arg(static_cast<int>(i)), k.last[i]) << i;
    EXPECT_EQ(last.Ra(), kReturnSentinel) << "a tail call";
  }
}

TEST(BuildSteps, AnchorPointInTheFrameOfBodyPart21) {
  UseGameFunctions();
  constexpr u32 kParent = 0x01C60000, kOut = 0x01C70000;
  // Anchors are records of 80 bytes starting at machine + 3504, so anchor 8 lies at 3504 + 640 =
  // machine + 4144. Its point is at + 48 and the address of its parent matrix at + 64.
  const u32 anchor = kM + 3504 + 80 * 8;
  Put32(kM + 3144, kParts);
  PutVec(anchor + 48, {1, 2, 3, 1});
  Put32(anchor + 64, kParent);
  // The parent only translates, by (10, 20, 30), which moves the point (1, 2, 3) to (11, 22, 33).
  PutVec(kParent, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
  // Body part 21's node matrix: a quarter turn with a fourth column (1, 2, 3) and a translation.
  PutVec(kParts + 5440, {0, 1, 0, 1, -1, 0, 0, 2, 0, 0, 1, 3, 5, 6, 7, 1});
  // The output starts as nines so that each component, w included, must really be written. The
  // matrix product alone would give w = 381, so the 1 expected at the end is stored separately.
  PutVec(kOut, {9, 9, 9, 9});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut, kM, 8});
  CallGuest(ctx, game::kAnchorPoint);
  // V1 = (11, 22, 33, 1); T = transpose; V2 = V1 - (1, 2, 3) = (10, 20, 30, 1);
  // V2 x T = 10 (0,-1,0,5) + 20 (1,0,0,6) + 30 (0,0,1,7) + (1,2,3,1) = (21, -8, 33, 381), w = 1.
  EXPECT_EQ(GetF32(kOut), 21.0f);
  EXPECT_EQ(GetF32(kOut + 4), -8.0f);
  EXPECT_EQ(GetF32(kOut + 8), 33.0f);
  EXPECT_EQ(GetF32(kOut + 12), 1.0f);
}

// ---- sub-action driver ----

constexpr u32 kR = kM + 208;
constexpr u32 kRoutine0 = 0x00274000, kRoutine1 = 0x00274100, kRoutine3 = 0x00274300;
constexpr u16 kMask10 = 0x400, kMask11 = 0x800, kMask13 = 0x2000;

// Sets up what the driver reads. The button masks are 16-bit entries: 1860, 1862 and 1866 are
// entries 10, 11 and 13 of a row that would begin at 1840. The words from 0x003c7ff0 are the
// routine table indexed by state, so state 1 runs kRoutine1 and state 3 runs kRoutine3.
void PutDriverMachine(u64 kind_flags, u16 free_length, u16 lock_length) {
  Put16(kM + 1860, kMask10);
  Put16(kM + 1862, kMask11);
  Put16(kM + 1866, kMask13);
  Put64(kM + 1952, kind_flags);
  Put16(kM + 2078, free_length);
  Put16(kM + 2080, lock_length);
  Put32(0x003c7ff0, kRoutine0);
  Put32(0x003c7ff4, kRoutine1);
  Put32(0x003c7ff8, kRoutine0);
  Put32(0x003c7ffc, kRoutine3);
  Put32(0x003c8000, kRoutine0);
}

// One driver step: the buttons put in, then the values expected in memory afterwards. Energy,
// counters, state and event flags carry over from one entry to the next, so the order of the
// entries matters.
struct Frame {
  u16 held, pressed;
  i32 energy_after;
  i16 free_after, lock_after;
  u16 frame_flags, event_flags;
  i16 state;
  i16 frames;
};

// Steps the driver once per entry. Each step gets a new context, so only guest memory links the
// frames.
void RunFrames(StandIns& s, const std::vector<Frame>& frames) {
  u32 n = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(++n));
    // The frame flags are cleared before each step, so the check sees only the bits set in that
    // frame. The event flags at + 16 are deliberately left standing, because a blocked state has
    // to last into later frames.
    Put16(kM + 18, 0);
    Put16(kM + 180, f.held);
    Put16(kM + 184, f.pressed);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kR});
    CallGuest(ctx, game::kTimed);
    EXPECT_EQ(static_cast<i32>(Get32(kM + 8)), f.energy_after);
    EXPECT_EQ(static_cast<i16>(Get16(kR + 24)), f.free_after);
    EXPECT_EQ(static_cast<i16>(Get16(kR + 26)), f.lock_after);
    EXPECT_EQ(Get16(kM + 18), f.frame_flags);
    EXPECT_EQ(Get16(kM + 16), f.event_flags);
    EXPECT_EQ(static_cast<i16>(Get16(kR)), f.state);
    EXPECT_EQ(static_cast<i16>(Get16(kR + 4)), f.frames);
  }
  (void)s;
}

TEST(SubAction, FreeEnergyPeriodThenEnergyLockFrameByFrame) {
  UseGameFunctions();
  // Both lengths are 2. The free counter reads 2, 1, 0 over the first three frames; the frame that
  // reaches 0 loads the lock counter with 2, which then reads 1 and 0. Frame flag 0x40 marks the
  // steps that count the period down and 0x80 those that count the lock down.
  PutDriverMachine(0x300000, 2, 2);
  Put32(kM + 8, 500);
  StandIns s;
  for (u32 a : {kRoutine0, kRoutine1, kRoutine3, game::kActionEnd}) s.Add(a);
  const u16 combo = kMask10 | kMask11;
  RunFrames(s, {
      // held, pressed, energy, free, lock, frame flags, event flags, state, frames
      // clang-format off
      {combo, kMask13, 500, 2, 0, 0, 0, 0, 1},        // the period starts; the button does not start state 1
      {0, 0, 500, 1, 0, 0x40, 0, 0, 2},
      {combo, kMask13, 0, 0, 2, 0x40, 0, 1, 0},       // counted out: energy 0, the lock starts; state 1 by the button
      {0, 0, 0, 0, 1, 0x80, 0, 1, 1},
      {0, 0, 0, 0, 0, 0x80, 0x4, 1, 2},               // lock out: energy use blocked
      {combo, kMask13, 0, 0, 0, 0, 0x4, 1, 3},        // blocked: no new period
      // clang-format on
  });
  // Frames 1 and 2 run routine 0. Frame 3 changes to state 1 before the table is read, so routine
  // 1 runs in frames 3 to 6.
  EXPECT_EQ(s.Calls(kRoutine0).size(), 2u);
  ASSERT_EQ(s.Calls(kRoutine1).size(), 4u) << "state 1 runs in the frame it is set";
  EXPECT_EQ(s.Calls(kRoutine1)[0].Arg(0), kM);
  EXPECT_EQ(s.Calls(kRoutine1)[0].Arg(1), kR);
}

// With a lock length of 0 the energy still drops to 0 when the period ends, but event flag 0x4 is
// not set, so the same buttons start a new period in the very next frame. With a period length of
// 0 the energy stays at 500.
TEST(SubAction, EdgeLengthsOfThePeriodAndTheLock) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u16 free_length, lock_length;
    std::vector<Frame> frames;
  } cases[] = {
      // clang-format off
      {"period of 1", 1, 3, {{0xC00, 0x2000, 500, 1, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 3, 0x40, 0, 0, 2}}},
      {"lock of 0: no lock follows", 1, 0, {{0xC00, 0x2000, 500, 1, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0x40, 0, 0, 2},
                                          {0xC00, 0x2000, 0, 1, 0, 0, 0, 0, 3}}},
      {"period of 0 starts nothing", 0, 3, {{0xC00, 0x2000, 500, 0, 0, 0, 0, 0, 1}, {0, 0, 500, 0, 0, 0, 0, 0, 2}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Unlike the test above, the flags here lack 0x100000. The state stays 0 in all these frames,
    // even where the button is pressed and no period starts.
    PutDriverMachine(0x200000, k.free_length, k.lock_length);
    Put32(kM + 8, 500);
    // Guest memory outlives each case, so the state, the frame count and the event flags are
    // zeroed by hand. The 32-bit write at + 24 clears the free counter and the lock counter at +
    // 26 together.
    Put16(kR, 0);
    Put16(kR + 4, 0);
    Put32(kR + 24, 0);
    Put16(kM + 16, 0);
    StandIns s;
    for (u32 a : {kRoutine0, kRoutine1, kRoutine3, game::kActionEnd}) s.Add(a);
    RunFrames(s, k.frames);
  }
}

TEST(SubAction, State3EndsAndTheFrameCountFollowsTheRoutine) {
  UseGameFunctions();
  struct Case {
    const char* name;
    i16 state;
    u16 pressed, flags;
    i16 lock;
    StandIns::Behaviour routine;
    bool ends;
    i16 want_phase, want_frames;
  } cases[] = {
      {"state 3 ends by the button", 3, kMask13, 0, 0, {}, true, 4, 5},
      {"state 3 ends with energy blocked", 3, 0, 0x4, 0, {}, true, 4, 5},
      {"state 3 ends during the lock", 3, 0, 0, 1, {}, true, 4, 5},
      {"state 3 stays", 3, 0, 0, 0, {}, false, 4, 5},
      {"a negative state runs nothing but counts", -1, 0, 0, 0, {}, false, 4, 5},
      {"a phase change stops the count", 0, 0, 0, 0, [](Context&) { Put16(kR + 2, 7); }, false, 7, 4},
      {"a new state restarts it", 0, 0, 0, 0,
       [](Context& c) {
         c.gpr[lifted::kA0] = kR;
         c.gpr[lifted::kA1] = 2;
         c.gpr[lifted::kRa] = 0x00274008;
         zo2zori::Dispatch(c, game::kTriple);
       },
       false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutDriverMachine(0, 5, 5);
    Put16(kR, static_cast<u16>(k.state));
    Put16(kR + 2, 4);
    Put16(kR + 4, 4);
    Put32(kR + 24, 0);
    Put16(kR + 26, static_cast<u16>(k.lock));
    Put16(kM + 16, k.flags);
    Put16(kM + 184, k.pressed);
    StandIns s;
    s.Add(kRoutine0, k.routine);
    s.Add(kRoutine3);
    s.Add(game::kActionEnd);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kR});
    CallGuest(ctx, game::kTimed);
    EXPECT_EQ(s.Calls(game::kActionEnd).size(), k.ends ? 1u : 0u);
    EXPECT_EQ(s.Calls(kRoutine3).size(), k.state == 3 ? 1u : 0u);
    EXPECT_EQ(s.Calls(kRoutine0).size(), k.state == 0 ? 1u : 0u);
    EXPECT_EQ(static_cast<i16>(Get16(kR + 2)), k.want_phase);
    EXPECT_EQ(static_cast<i16>(Get16(kR + 4)), k.want_frames);
  }
}

// Counterpart of the restart case above. Here the phase and the count are already 0, so setting
// state 3 leaves both as they were and the driver counts the frame, giving 1 instead of 0. The
// change of state alone does not stop the count.
TEST(SubAction, ANewStateFromZeroCountersStartsAt1) {
  UseGameFunctions();
  PutDriverMachine(0, 5, 5);
  StandIns s;
  s.Add(kRoutine0, [](Context& c) {
    c.gpr[lifted::kA0] = kR;
    c.gpr[lifted::kA1] = 3;
    c.gpr[lifted::kRa] = 0x00274008;
    zo2zori::Dispatch(c, game::kTriple);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kR});
  CallGuest(ctx, game::kTimed);
  EXPECT_EQ(Get16(kR), 3u);
  EXPECT_EQ(Get16(kR + 4), 1u);
}

// The reset clears two separate stretches of the 28 bytes: the first six, which hold state, phase
// and frame count, and the last four, which hold the two countdowns. Bytes 6 to 23 keep their
// poison.
TEST(SubAction, ResetAndSetState) {
  UseGameFunctions();
  Poison(kR, 28);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kR});
  CallGuest(ctx, game::kSubReset);
  EXPECT_EQ(GetBytes(kR, 28),
            (std::vector<u8>{0,    0,    0,    0,    0,    0,    0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                             0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0,    0,    0,    0}));
  Poison(kR, 28);
  ctx = NewGuestContext();
  // The state is stored as a halfword, so 0xffffffff is kept as 0xffff, or -1. Phase and frame
  // count are zeroed with it, and byte 6 marks where the writes must stop.
  SetArgs(ctx, {kR, Arg32(0xffffffff)});
  CallGuest(ctx, game::kTriple);
  EXPECT_EQ(GetBytes(kR, 6), (std::vector<u8>{0xff, 0xff, 0, 0, 0, 0}));
  EXPECT_EQ(Get8(kR + 6), 0xCDu);
  // The empty state routine changes nothing.
  MemorySnapshot snap({{kM, kMachineSize}});
  ctx = NewGuestContext();
  SetArgs(ctx, {kM, kR});
  // A marker in the result register shows that the empty routine sets no return value, on top of
  // leaving the machine's memory unchanged.
  ctx.gpr[lifted::kV0] = 0x55;
  CallGuest(ctx, 0x00141D60);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0x55u);
  EXPECT_EQ(snap.Describe(), "");
}

TEST(SubAction, TheRoutineToState2PlaysOnceAndWaitsForTheMotion) {
  UseGameFunctions();
  Put32(kM + 3140, game::kMachines);
  // These two words supply arguments of the sound call: 90 is passed on as an integer, while the
  // integer 3 is converted and arrives as the float 3.0.
  Put32(0x00429924, 90);
  Put32(0x00429954, 3);
  Put16(kR, 1);
  StandIns s;
  s.Add(game::kSoundAt);
  // The motion reports 0 twice and then 1. Phase 1, set in the first frame, keeps the sound from
  // playing again; the motion routine is called in all three frames, and its first non-zero result
  // moves the record to state 2 with phase and count back at 0.
  s.Add(game::kMaskMotion, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kR});
    CallGuest(ctx, game::kToState2);
    if (frame < 3) {
      EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
      EXPECT_EQ(Get16(kR), 1u);
      EXPECT_EQ(Get16(kR + 2), 1u);
    } else {
      EXPECT_EQ(Get16(kR), 2u);
      EXPECT_EQ(Get16(kR + 2), 0u);
      EXPECT_EQ(Get16(kR + 4), 0u);
    }
  }
  ASSERT_EQ(s.Calls(game::kSoundAt).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(0), kM);
  EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(1), 11u);
  EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(2), 90u);
  EXPECT_EQ(s.Calls(game::kSoundAt)[0].fpr[0], Bits(3.0f));
  ASSERT_EQ(s.Calls(game::kMaskMotion).size(), 3u);
  const RecordedCall& motion = s.Calls(game::kMaskMotion)[0];
  EXPECT_EQ(motion.Arg(0), game::kMachines);
  EXPECT_EQ(motion.Arg(1), 16u);
  EXPECT_EQ(motion.Arg(2), 62u);
  EXPECT_EQ(motion.Arg(3), 10u);
  EXPECT_EQ(motion.Arg(4), 0u);
}

// ---- routine timer records ----

TEST(RoutineTimers, FramesCountWhileRoutineAndPhaseStay) {
  UseGameFunctions();
  // The record holds the phase at + 0, the frame count at + 2, a parameter word at + 4 and the
  // routine's address at + 8. The reset clears just these 12 bytes.
  constexpr u32 kRec = kM + 3440, kA = 0x00275000, kB = 0x00275100;
  Poison(kRec, 32);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRec});
  CallGuest(ctx, kTimerReset);
  EXPECT_EQ(GetBytes(kRec, 12), std::vector<u8>(12, 0));
  EXPECT_EQ(Get8(kRec + 12), 0xCDu);

  // The parameter word is handed to the routine as its third argument, after the machine and the
  // record.
  Put32(kRec + 4, 0x1234);
  Put32(kRec + 8, kA);
  StandIns s;
  auto nothing = [](Context&) {};
  // One behaviour per call: do nothing, change the phase, store the same routine again, switch to
  // the other routine. Storing the same address still counts as staying, because the value is
  // unchanged.
  s.Add(kA, StandIns::Script({nothing, [](Context&) { Put16(kRec, 1); }, [](Context&) { Put32(kRec + 8, kA); },
                              [](Context&) { Put32(kRec + 8, kB); }}));
  s.Add(kB, [](Context&) { Put32(kRec + 8, 0); });
  // Count after each step: 1 as nothing changes; 1 as the phase changes; 2 as the same routine is
  // stored again; 2 as kB is stored; 2 as kB clears the routine; 2 as the empty record is skipped.
  // A change stops the count for that frame but does not reset it.
  const u16 want[] = {1, 1, 2, 2, 2, 2};
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    ctx = NewGuestContext();
    SetArgs(ctx, {kM, kRec});
    CallGuest(ctx, game::kTimerStep);
    EXPECT_EQ(Get16(kRec + 2), want[frame]);
  }
  ASSERT_TRUE(CallsAre(s, {kA, kA, kA, kA, kB}));
  EXPECT_EQ(s.Calls(kA)[0].Arg(0), kM);
  EXPECT_EQ(s.Calls(kA)[0].Arg(1), kRec);
  EXPECT_EQ(s.Calls(kA)[0].Arg(2), 0x1234u);
  EXPECT_EQ(Get32(kRec + 8), 0u) << "the record is empty again and left alone";
}

}  // namespace
