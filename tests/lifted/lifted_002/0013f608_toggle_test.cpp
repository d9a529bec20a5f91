// Tests of the toggle part (generated/guest/lifted_002/0013f608.cpp): the set-up at build with
// the game's own memory fill, the per-frame driver's counting rule as a table, the switches, the
// default switch-on and switch-off routines, and the thrust, volley and twin-shot chains frame by
// frame through the driver, with recording stand-ins for the model motions, energy, effects,
// sounds, pushes, lock-on iteration, uses, spawner and shot routine.
#include <gtest/gtest.h>

#include <vector>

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

// Follows the toggle record, 384 bytes at machine +6240, from set-up through switching and firing.
// The driver first handles a new button press, which calls the record's on or off routine or
// installs a default one, then runs the routine word at +364 and counts the frame. Installing a
// routine clears phase and frame count, and the chains move on in this way. The armed routines do
// not fire by themselves: they leave a hook address at machine +3412 or +3416, which the tests
// call directly. Phase, frame count and routine word persist between frames, so the order of the
// Frame calls matters.
constexpr u32 kThrustOff = 0x001428C0;
constexpr u32 kVolleyIdle = 0x001428E8;
constexpr u32 kTwinIdle = 0x00142A80;
constexpr u32 kEffect = 0x0014B708, kEffectSet = 0x0014B818;
constexpr u32 kShot = 0x001399E8;
constexpr u32 kM = game::kMachine0, kT = game::kMachine0 + 6240, kDesc = 0x01C10000, kModelA = 0x01C20000,
              kModelB = 0x01C30000;
constexpr u32 kRoutine = 0x01C40000, kRoutine2 = 0x01C40100;

// Key 12 is searched in both models, then key 13, and a null model is skipped. A hit fills the
// next free mount and a miss leaves the slot to the following search: results 0, 1, 0, 0 search
// for slots 0, 0, 1, 1 and end with one mount. Without a descriptor, or with kind 5 or 0xff, the
// kind is stored as 5 and neither searches nor a set-up routine follow.
TEST(ToggleSetUp, KindMountsAndTheKindsSetUpRoutine) {
  UseGameFunctions();
  struct Case {
    const char* name;
    bool desc;
    u8 kind;
    u32 model_a, model_b;
    std::vector<u64> found;  // F_0013E278's results in call order
    u32 want_kind, want_mounts;
    std::vector<u32> want_models;  // models of the searches, in order
  } cases[] = {
      // clang-format off
      {"no descriptor", false, 0, kModelA, kModelB, {}, 5, 0, {}},
      {"kind 5", true, 5, kModelA, kModelB, {}, 5, 0, {}},
      {"kind 0xff", true, 0xFF, kModelA, kModelB, {}, 5, 0, {}},
      {"both models, every key found", true, 2, kModelA, kModelB, {1, 1, 1, 1}, 2, 4,
       {kModelA, kModelB, kModelA, kModelB}},
      {"only the second model's key 12", true, 4, kModelA, kModelB, {0, 1, 0, 0}, 4, 1,
       {kModelA, kModelB, kModelA, kModelB}},
      {"a missing model adds nothing", true, 0, 0, kModelB, {1, 1}, 0, 2, {kModelB, kModelB}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The record starts with junk in it, so the zero check at the end of the case proves that the
    // set-up cleared it.
    Poison(kT, 384);
    Put32(kM + 3160, k.model_a);
    Put32(kM + 3164, k.model_b);
    Put8(kDesc + 128, k.kind);
    // Each kind gets a routine address of its own, 16 bytes apart, so the address that is called
    // tells which table word was used: kind 2 calls kRoutine + 32.
    for (u32 i = 0; i < 5; ++i) Put32(0x003C8008 + 4 * i, kRoutine + 16 * i);
    StandIns s;
    std::vector<StandIns::Behaviour> found;
    for (u64 v : k.found) found.push_back(StandIns::Returns(v));
    s.Add(game::kFindMount, StandIns::Script(found));
    for (u32 i = 0; i < 5; ++i) s.Add(kRoutine + 16 * i);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, k.desc ? kDesc : 0});
    CallGuest(ctx, game::kToggle);
    EXPECT_EQ(Get8(kT + 1), k.want_kind);
    EXPECT_EQ(Get8(kT + 2), k.want_mounts);
    const auto& finds = s.Calls(game::kFindMount);
    ASSERT_EQ(finds.size(), k.want_models.size());
    u32 slot = 0;
    for (u32 i = 0; i < finds.size(); ++i) {
      EXPECT_EQ(finds[i].Arg(0), kT + 32 + 80 * slot) << i;
      EXPECT_EQ(finds[i].Arg(1), k.want_models[i]) << i;
      EXPECT_EQ(finds[i].Arg(2), 0u);
      // With both models present two searches share a key, so i / 2 picks it; with model A missing
      // there is one search per key and i picks it directly.
      const float want_key = (k.model_a == 0 ? i : i / 2) == 0 ? 12.0f : 13.0f;
      EXPECT_EQ(Float(finds[i].fpr[0]), want_key) << i;
      if (k.found[i] != 0) ++slot;
    }
    std::vector<u32> want_order(k.want_models.size(), game::kFindMount);
    // The set-up routine has to come last, after the mounts have been counted. Kind 5 expects no
    // such call.
    if (k.want_kind != 5) want_order.push_back(kRoutine + 16 * k.want_kind);
    ASSERT_EQ(s.Order(), want_order);
    if (k.want_kind != 5) {
      const RecordedCall& r = s.Calls(kRoutine + 16 * k.want_kind)[0];
      EXPECT_EQ(r.Arg(0), kM);
      EXPECT_EQ(r.Arg(1), kT);
      EXPECT_EQ(r.Arg(2), kDesc);
      EXPECT_EQ(r.Arg(3), 0x003C8008u);
      EXPECT_EQ(r.Ra(), game::kToggle + 32) << "the set-up, the routine's third written call";
    }
    for (u32 i = 0; i < 384; ++i) {
      if (i != 1 && i != 2) {
        ASSERT_EQ(Get8(kT + i), 0u) << "byte " << i << " of the cleared record";
      }
    }
  }
  // A full record adds no fifth mount.
  Put8(kT + 2, 4);
  // The count of 4 was written into the record just before, so the add routine has to return 0
  // without searching; a fifth mount would be written past the four that the record counts.
  StandIns s;
  s.Add(game::kFindMount, StandIns::Returns(1));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kT, kModelA});
  EXPECT_EQ(CallGuest(ctx, game::kMountAdd, Returns::kWord).Word(), 0);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get8(kT + 2), 4u);
}

// The clear, the mount search (one call in the loops over the keys and models) and the kind's
// set-up each return to a site of their own.
TEST(ToggleSetUp, EachCallReturnsToASiteOfItsOwn) {
  Rows rows({game::kToggle});
  StandIns s;
  // The fill and the mount routine are replaced here as well, so that their return addresses are
  // recorded. Nothing clears the record in this test, and only the call sites are checked.
  for (u32 a : {game::kFill, game::kMountAdd, kRoutine + 32}) s.Add(a);
  Put32(kM + 3160, kModelA);
  Put32(kM + 3164, kModelB);
  Put8(kDesc + 128, 2);
  Put32(0x003C8008 + 8, kRoutine + 32);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kDesc});
  CallGuest(ctx, game::kToggle);
  constexpr u32 e = game::kToggle;
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 24, e + 24, e + 24, e + 24, e + 32}));
}

// A record routine stand-in that changes the phase or the frame count, or nothing.
StandIns::Behaviour Routine(int phase, int frames) {
  // A negative argument leaves its field alone, which lets one helper stand for a routine that
  // changes the phase, the frame count, both or neither.
  return [phase, frames](Context&) {
    if (phase >= 0) Put16(kT + 8, static_cast<u16>(phase));
    if (frames >= 0) Put16(kT + 10, static_cast<u16>(frames));
  };
}

// The driver compares phase and frame count before and after the routine and adds 1 only if both
// are equal. It sees values, not writes: a successor installed at phase 0 and frame 0 looks like
// no change and is counted. The result is the new count, or the value that differed: a phase moved
// from 1 to 2 returns 2, and a count set to 9 returns 9.
TEST(ToggleDriver, CountsAFrameOnlyWhenTheRoutineChangedNeither) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 routine;
    int set_phase, set_frames;
    i16 phase, frames;
    i32 want_v0;
    i16 want_phase, want_frames;
  } cases[] = {
      {"routine leaves both", kRoutine, -1, -1, 1, 4, 5, 1, 5},
      {"no routine", 0, -1, -1, 1, 4, 5, 1, 5},
      {"routine moves the phase", kRoutine, 2, -1, 1, 4, 2, 2, 4},
      {"routine installs a successor (both 0)", kRoutine, 0, 0, 1, 4, 0, 0, 0},
      {"successor installed from phase 0, frames 0: counted", kRoutine, 0, 0, 0, 0, 1, 0, 1},
      {"routine changes only the frame count", kRoutine, -1, 9, 1, 4, 9, 1, 9},
      {"counter wraps as 16 bits", kRoutine, -1, -1, 0, -1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // No new press, so the driver cannot switch anything and only its counting rule is at work.
    Put16(kM + 184, 0);
    Put32(kT + 364, k.routine);
    Put16(kT + 8, static_cast<u16>(k.phase));
    Put16(kT + 10, static_cast<u16>(k.frames));
    StandIns s;
    s.Add(kRoutine, Routine(k.set_phase, k.set_frames));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kT});
    const GuestResult r = CallGuest(ctx, game::kTogglePartDriver, Returns::kWord);
    EXPECT_EQ(r.Word(), k.want_v0);
    EXPECT_EQ(static_cast<i16>(Get16(kT + 8)), k.want_phase);
    EXPECT_EQ(static_cast<i16>(Get16(kT + 10)), k.want_frames);
    if (k.routine != 0) {
      ASSERT_EQ(s.Calls(kRoutine).size(), 1u);
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(0), kM);
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(1), kT);
    }
  }
}

// Only the newly pressed word counts; the held word contains the button in every row, and the
// first row still does nothing. If the record names a switch routine, the flag flips only when
// that routine answers nonzero. If it names none, the default is installed and the flag flips at
// once.
TEST(ToggleDriver, TheButtonSwitchesOnOrOffBeforeTheRoutine) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u16 pressed;
    u8 on;
    u32 on_routine, off_routine;
    u64 accept;
    u8 want_on;
    u32 want_routine;
  } cases[] = {
      {"held, not newly pressed", 0x0, 0, 0, 0, 0, 0, kRoutine2},
      {"press while off: the default switch-on", 0x10, 0, 0, 0, 0, 1, game::kDefaultOn},
      {"press while on: the default switch-off", 0x10, 1, 0, 0, 0, 0, game::kDefaultOff},
      {"another button", 0x20, 0, 0, 0, 0, 0, kRoutine2},
      {"an on routine that accepts", 0x10, 0, kRoutine, 0, 1, 1, kRoutine2},
      {"an on routine that refuses", 0x10, 0, kRoutine, 0, 0, 0, kRoutine2},
      {"an off routine that accepts", 0x10, 1, 0, kRoutine, 1, 0, kRoutine2},
      {"an off routine that refuses", 0x10, 1, 0, kRoutine, 0, 1, kRoutine2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put16(kM + 180, 0x10);
    Put16(kM + 184, k.pressed);
    Put16(kM + 1864, 0x10);
    Put8(kT, k.on);
    Put32(kT + 352, k.on_routine);
    Put32(kT + 360, k.off_routine);
    // The word at +356 is what the default switch-on installs when its motion ends. At 0 it leaves
    // the record without a routine, so both defaults end with 0 at +364.
    Put32(kT + 356, 0);
    Put32(kT + 364, kRoutine2);
    Put16(kT + 8, 3);
    Put16(kT + 10, 7);
    // Null models let the default's motion finish in the same frame, so a single driver call goes
    // through the whole switch.
    Put32(kM + 3160, 0);
    Put32(kM + 3164, 0);
    StandIns s;
    s.Add(kRoutine, StandIns::Returns(k.accept));
    s.Add(kRoutine2);
    s.Add(game::kMotionStart);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kT});
    CallGuest(ctx, game::kTogglePartDriver);
    EXPECT_EQ(Get8(kT), k.want_on);
    // With a switch routine of the record's own, nothing is installed, so kRoutine2 stays in place
    // and still runs in this frame, whether the switch was accepted or refused.
    if (k.want_routine == kRoutine2) {
      EXPECT_EQ(Get32(kT + 364), kRoutine2);
      ASSERT_EQ(s.Calls(kRoutine2).size(), 1u) << "the routine runs after the button";
    } else {
      // The default routine ran in the same frame: with no second model its motion counts as
      // finished, so it installed its successor (0 here) at once.
      ASSERT_EQ(s.Calls(game::kMotionStart).size(), 2u);
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), k.want_routine == game::kDefaultOn ? 1u : 2u);
      EXPECT_EQ(Get32(kT + 364), 0u);
    }
    if (k.on_routine != 0 || k.off_routine != 0) {
      ASSERT_EQ(s.Calls(kRoutine).size(), 1u);
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(1), kT);
    }
  }
}

// Both defaults start the motion on both models, then ask only the second model whether it has
// finished. Until it has, routine and phase stay and the result is 0. Afterwards the switch-on
// installs the word at +356 and the switch-off installs 0, and either one clears phase and frame
// count.
TEST(ToggleDefaults, SwitchOnAndOffMotionsUntilFinished) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 routine;
    u64 ended;
    u32 want_routine;
    u32 want_motion;
  } cases[] = {
      {"switch-on, still moving", game::kDefaultOn, 0, game::kDefaultOn, 1},
      {"switch-on finished: the active routine", game::kDefaultOn, 1, game::kVolleyArmed, 1},
      {"switch-off, still moving", game::kDefaultOff, 0, game::kDefaultOff, 2},
      {"switch-off finished: no routine", game::kDefaultOff, 1, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(kM + 3160, kModelA);
    Put32(kM + 3164, kModelB);
    Put32(kM + 3412, 0x1111);
    Put32(kM + 3416, 0x2222);
    Put32(kT + 364, k.routine);
    Put32(kT + 356, game::kVolleyArmed);
    Put16(kT + 8, 2);
    Put16(kT + 10, 3);
    StandIns s;
    s.Add(game::kMotionStart);
    s.Add(game::kChannel0Finished, StandIns::Returns(k.ended));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kT});
    const GuestResult r = CallGuest(ctx, k.routine);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kMotionStart, game::kChannel0Finished}));
    const u32 models[2] = {kModelA, kModelB};
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(s.Calls(game::kMotionStart)[i].Arg(0), models[i]);
      EXPECT_EQ(s.Calls(game::kMotionStart)[i].Arg(1), k.want_motion);
      EXPECT_EQ(s.Calls(game::kMotionStart)[i].Arg(2), 10u);
      EXPECT_EQ(s.Calls(game::kMotionStart)[i].Arg(3), 0u);
    }
    EXPECT_EQ(s.Calls(game::kChannel0Finished)[0].Arg(0), kModelB);
    EXPECT_EQ(Get32(kT + 364), k.want_routine);
    if (k.ended == 0) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(Get16(kT + 8), 2u);
    } else {
      EXPECT_EQ(Get16(kT + 8), 0u);
      EXPECT_EQ(Get16(kT + 10), 0u);
    }
    // The switch-off also drops both fire hooks, and does so while the motion is still running.
    // The switch-on leaves the two marker values untouched.
    const bool off = k.routine == game::kDefaultOff;
    EXPECT_EQ(Get32(kM + 3412), off ? 0u : 0x1111u) << "cleared on the first frame of the switch-off";
    EXPECT_EQ(Get32(kM + 3416), off ? 0u : 0x2222u);
  }
}

// One frame of the toggle part through the driver, with the button pressed or not.
void Frame(bool press) {
  // The pressed word is written anew each time, so a press lasts exactly one frame and does not
  // repeat in the next call.
  Put16(kM + 184, press ? 0x10 : 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kT});
  CallGuest(ctx, game::kTogglePartDriver);
}

// Gives the thrust small, distinct numbers: a cost of 40, a push of 0.5 and a cap of 2.0, with
// sound 0x61 and its whole number 7, which reaches the sound call as 7.0. Only the kind in the
// toggle record is set, so a caller has to install the routines itself or through the set-up.
void ThrustMachine(u8 kind) {
  Put32(game::kCurrentMachine, kM);
  Put16(kM + 1864, 0x10);
  Put8(kM + 2106, 1);  // thrust_push_frames
  Put8(kM + 2107, 2);  // thrust_end_frame
  Put32(kM + 2912, 40);
  PutF32(kM + 3012, 0.5f);
  PutF32(kM + 3016, 2.0f);
  Put32(0x004299A8, 0x61);
  Put32(0x004299AC, 7);
  Put8(kT + 1, kind);
  // The word at +64 of a mount is what the set-up passes on to the effect. Two different values
  // show that each effect gets its own mount's word.
  for (u32 i = 0; i < 2; ++i) Put32(kT + 32 + 80 * i + 64, 0x01C50000 + 0x100 * i);
  Put8(kDesc + 129, 9);
}

// The set-up prepares one shared effect and two attachments 480 bytes apart, then installs the on,
// active, off and idle routines. After that a press pays once and the thrust runs for five frames
// without further input. Energy and sound are checked after the loop to show that they happen once
// per thrust and not once per frame.
TEST(ThrustChain, SetUpThenPressFrameByFrame) {
  UseGameFunctions();
  ThrustMachine(0);
  StandIns s;
  AddAll(s, {kEffect, kEffectSet, game::kAttachmentReset, game::kFollower, game::kSoundAt, game::kAccelerate,
             game::kVerticalToward});
  s.Add(game::kUseEnergy, StandIns::Returns(1));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kT, kDesc, 0x003C8008});
  CallGuest(ctx, game::kThrustSetUp);
  ASSERT_TRUE(CallsAre(s, {kEffect, kEffectSet, kEffectSet}));
  EXPECT_EQ(s.Calls(kEffect)[0].Arg(0), kM + 9024);
  EXPECT_EQ(s.Calls(kEffect)[0].Arg(1), 9u);
  EXPECT_EQ(s.Calls(kEffect)[0].Arg(2), kDesc);
  EXPECT_EQ(s.Calls(kEffect)[0].Arg(3), 0x003C8008u);
  for (u32 i = 0; i < 2; ++i) {
    const RecordedCall& e = s.Calls(kEffectSet)[i];
    EXPECT_EQ(e.Arg(0), kM + 10240 + 480 * i);
    EXPECT_EQ(e.Arg(1), kM + 9024);
    EXPECT_EQ(e.Arg(2), 0x01C50000u + 0x100 * i);
    EXPECT_EQ(e.Arg(3), kT + 32 + 80 * i);
  }
  EXPECT_EQ(Get32(kT + 352), game::kThrustOn);
  EXPECT_EQ(Get32(kT + 356), game::kThrust);
  EXPECT_EQ(Get32(kT + 360), kThrustOff);
  EXPECT_EQ(Get32(kT + 364), game::kThrustIdle);
  // The flag is set by hand with the idle routine installed, a state that no press produced, to
  // show that idle clears it.
  Put8(kT, 1);
  Frame(false);
  EXPECT_EQ(Get8(kT), 0u) << "the idle routine keeps the part off";
  // The press frame, then end_frame + 2 = 4 further frames: pushes cap, 0.5 while
  // routine_frames <= 1, then 0.0; the cap always.
  // Presses during the thrust, in its last frame and in the frame after it are all refused.
  const bool press[6] = {true, false, true, false, true, true};
  const float want_push[5] = {2.0f, 0.5f, 0.5f, 0.0f, 0.0f};
  for (u32 f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    // The halfword is cleared before each frame, so bit 0x40 shows that this very frame set it.
    // That happens in frames 0 to 4 and not in the idle frame.
    Put16(kM + 22, 0);
    Frame(press[f]);
    if (f < 5) {
      ASSERT_EQ(s.Calls(game::kAccelerate).size(), f + 1);
      const RecordedCall& p = s.Calls(game::kAccelerate)[f];
      EXPECT_EQ(p.Arg(0), kM);
      EXPECT_EQ(p.Arg(1), 5u);
      EXPECT_EQ(Float(p.fpr[0]), want_push[f]);
      EXPECT_EQ(Float(p.fpr[1]), 2.0f);
      EXPECT_EQ(Get16(kM + 22), 0x40u);
      EXPECT_EQ(Get8(kT), 1u) << "a press during the thrust is refused";
    } else {
      EXPECT_EQ(s.Calls(game::kAccelerate).size(), 5u);
      EXPECT_EQ(Get8(kT), 0u);
      EXPECT_EQ(Get16(kM + 22), 0u);
    }
    // The end is seen inside the fifth frame: it still pushes with 0.0, but already leaves the
    // idle routine installed for the next one.
    EXPECT_EQ(Get32(kT + 364), f < 4 ? game::kThrust : game::kThrustIdle);
  }
  ASSERT_EQ(s.Calls(game::kUseEnergy).size(), 1u);
  EXPECT_EQ(s.Calls(game::kUseEnergy)[0].Arg(1), 40u);
  ASSERT_EQ(s.Calls(game::kSoundAt).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(1), 50u);
  EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(2), 0x61u);
  EXPECT_EQ(Float(s.Calls(game::kSoundAt)[0].fpr[0]), 7.0f);
  // Only the first attachment at +10240 is reset; the second at +10720 is then made from it, which
  // is why the follower call names both.
  EXPECT_EQ(s.Calls(game::kAttachmentReset)[0].Arg(0), kM + 10240);
  EXPECT_EQ(s.Calls(game::kFollower)[0].Arg(0), kM + 10720);
  EXPECT_EQ(s.Calls(game::kFollower)[0].Arg(1), kM + 10240);
  EXPECT_TRUE(s.Calls(game::kVerticalToward).empty());
  EXPECT_EQ(Get32(kM + 3412), 0u);
  EXPECT_EQ(Get32(kM + 3416), 0u);
}

// The kind chooses only the push: kind 1 uses the vertical routine, and kind 3 pushes nothing but
// still plays its sound and runs its time. Refused energy stops the thrust before any other call,
// and the idle routine carries on.
TEST(ThrustChain, VerticalKindOtherKindsAndRefusedEnergy) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u8 kind;
    u64 paid;
  } cases[] = {{"vertical", 1, 1}, {"no push", 3, 1}, {"energy refused", 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Junk from a poisoned record would take part in the run, so the flag, the routine words, the
    // phase and the frame count are all written again below.
    Poison(kT, 384);
    ThrustMachine(k.kind);
    Put8(kT, 0);
    Put32(kT + 352, game::kThrustOn);
    Put32(kT + 356, game::kThrust);
    Put32(kT + 360, kThrustOff);
    Put32(kT + 364, game::kThrustIdle);
    Put16(kT + 8, 0);
    Put16(kT + 10, 6);
    StandIns s;
    AddAll(s, {game::kAttachmentReset, game::kFollower, game::kSoundAt, game::kAccelerate, game::kVerticalToward});
    s.Add(game::kUseEnergy, StandIns::Returns(k.paid));
    Frame(true);
    if (k.paid == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kUseEnergy}));
      EXPECT_EQ(Get8(kT), 0u);
      EXPECT_EQ(Get32(kT + 364), game::kThrustIdle);
      // The on routine refused and installed nothing, so the driver saw phase and frame count
      // unchanged and counted 6 up to 7.
      EXPECT_EQ(Get16(kT + 10), 7u) << "the idle frame is counted";
      continue;
    }
    EXPECT_EQ(Get8(kT), 1u);
    EXPECT_TRUE(s.Calls(game::kAccelerate).empty());
    if (k.kind == 1) {
      ASSERT_EQ(s.Calls(game::kVerticalToward).size(), 1u);
      EXPECT_EQ(s.Calls(game::kVerticalToward)[0].Arg(0), kM);
      EXPECT_EQ(s.Calls(game::kVerticalToward)[0].Arg(1), kT);
      EXPECT_EQ(Float(s.Calls(game::kVerticalToward)[0].fpr[0]), 2.0f);
      EXPECT_EQ(Float(s.Calls(game::kVerticalToward)[0].fpr[1]), 2.0f);
    } else {
      EXPECT_TRUE(s.Calls(game::kVerticalToward).empty());
      EXPECT_EQ(s.Calls(game::kSoundAt).size(), 1u) << "the timing and sound still run";
    }
  }
}

// Lock-on iteration over a list of locked entries, each entry's word +0 its target.
struct LockOn {
  // Guest addresses of the lock-on entries in the order in which they are handed out. An empty
  // list stands for no lock at all.
  std::vector<u32> entries;
  size_t next = 0;
  // The behaviours keep a pointer to this object, so it has to stay in place while the guest
  // routines run. A step writes the entry's address to +4 of the iterator and answers 1; at the
  // end it answers 0 and writes nothing. Only the set-up rewinds the list, so going round the
  // targets again takes a new set-up.
  void Install(StandIns& s) {
    s.Add(game::kCursorSetUp, [this](Context&) { next = 0; });
    s.Add(game::kCursorStep, [this](Context& c) {
      const u32 it = static_cast<u32>(c.gpr[lifted::kA0]);
      if (next < entries.size()) {
        Put32(it + 4, entries[next++]);
        c.gpr[lifted::kV0] = 1;
      } else {
        c.gpr[lifted::kV0] = 0;
      }
    });
  }
};

// Runs one volley from set-up to switch-off. The press starts the switch-on motion, its end
// installs the armed routine, and the armed routine's first frame sets the hook. The hook fires
// from the mounts, clears itself and installs the reload, which leads back to the armed routine.
// The motion, the reload and the hook are separate steps, so each is checked after its own frame.
TEST(VolleyChain, SwitchOnArmsTheHookWhichFiresAtTheTargetsInTurn) {
  UseGameFunctions();
  constexpr u32 kEntryA = 0x01C60000, kEntryB = 0x01C60080;
  Put32(kEntryA, 0xA000);
  Put32(kEntryB, 0xB000);
  Put16(kM + 1864, 0x10);
  Put32(kM + 3160, kModelA);
  Put32(kM + 3164, kModelB);
  Put8(kM + 2747, 1);      // reload frames
  // The high bit is set on purpose: 0xFFF0 has to reach the spawner as -16 and the owner byte 0x80
  // as -128, which an unsigned read would miss.
  Put16(kM + 2756, 0xFFF0);  // object id, read signed
  Put32(kM, 0x80);         // owner: the byte, signed
  Put8(kT + 2, 4);
  StandIns s;
  s.Add(game::kMotionStart);
  // Two answers, one per frame: the press frame finds the motion still running, and the next frame
  // finds it finished.
  s.Add(game::kChannel0Finished, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(game::kSpawnAtMount);
  s.Add(game::kPay, StandIns::Returns(1));
  LockOn lock{{kEntryA, kEntryB}};
  lock.Install(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kT});
  CallGuest(ctx, game::kVolleySetUp);
  EXPECT_EQ(Get32(kT + 356), game::kVolleyArmed);
  EXPECT_EQ(Get32(kT + 364), kVolleyIdle);
  // A leftover hook from earlier, put there so that its removal by the idle routine can be seen.
  Put32(kM + 3412, 0x1234);
  Frame(false);
  EXPECT_EQ(Get32(kM + 3412), 0u) << "idle: no hook";
  Frame(true);  // default switch-on, motion still running
  EXPECT_EQ(Get8(kT), 1u);
  EXPECT_EQ(Get32(kT + 364), game::kDefaultOn);
  Frame(false);  // motion finished: the armed routine installed
  EXPECT_EQ(Get32(kT + 364), game::kVolleyArmed);
  EXPECT_EQ(Get32(kM + 3412), 0u);
  Frame(false);  // armed, first frame
  EXPECT_EQ(Get32(kM + 3412), game::kVolleyHook);
  EXPECT_EQ(Get16(kT + 8), 1u);
  // The hook: four mounts at A, B, A, B.
  Context hook = NewGuestContext();
  SetArgs(hook, {kM});
  EXPECT_EQ(CallGuest(hook, game::kVolleyHook, Returns::kWord).Word(), 0);
  const auto& spawns = s.Calls(game::kSpawnAtMount);
  ASSERT_EQ(spawns.size(), 4u);
  // Two targets for four mounts: when the list ends the hook starts it again, so mounts 2 and 3
  // get A and B once more.
  const u32 targets[4] = {0xA000, 0xB000, 0xA000, 0xB000};
  for (u32 j = 0; j < 4; ++j) {
    EXPECT_EQ(spawns[j].Arg(0), Arg32(0xFFFFFFF0u));
    EXPECT_EQ(spawns[j].Arg(1), 2u);
    EXPECT_EQ(spawns[j].Arg(2), Arg32(0xFFFFFF80u));
    EXPECT_EQ(spawns[j].Arg(3), kM + 2780);
    EXPECT_EQ(spawns[j].Arg(4), kT + 32 + 80 * j);
    EXPECT_EQ(spawns[j].Arg(5), 0u);
    EXPECT_EQ(spawns[j].Arg(6), targets[j]) << j;
  }
  ASSERT_EQ(s.Calls(game::kPay).size(), 4u);
  EXPECT_EQ(s.Calls(game::kPay)[0].Arg(1), kM + 2736);
  EXPECT_EQ(s.Calls(game::kCursorSetUp)[0].Arg(1), kM + 240);
  EXPECT_EQ(Get32(kM + 3412), 0u);
  EXPECT_EQ(Get32(kT + 364), game::kVolleyReload);
  // Reload: armed again once routine_frames exceeds 1.
  for (u32 f = 0; f < 3; ++f) {
    Frame(false);
    EXPECT_EQ(Get32(kT + 364), f < 2 ? game::kVolleyReload : game::kVolleyArmed) << f;
  }
  Frame(false);
  EXPECT_EQ(Get32(kM + 3412), game::kVolleyHook);
  // A press while on: the default switch-off clears the hook.
  Frame(true);
  EXPECT_EQ(Get8(kT), 0u);
  EXPECT_EQ(Get32(kM + 3412), 0u);
}

// A use is taken before each shot, so two grants for four mounts give two shots and three
// requests, the third being refused. Without a target the hook stops before it asks for a use.
// However it ends, the hook is removed, the reload is installed and the result is 0.
TEST(VolleyChain, HookStopsWithoutTargetsOrUses) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u8 mounts;
    std::vector<u32> entries;
    u32 uses;  // granted before refusals
    u32 want_spawns, want_uses;
  } cases[] = {
      {"no locked target: nothing spent", 4, {}, 9, 0, 0},
      {"uses run out after two of four", 4, {0x01C60000}, 2, 2, 3},
      {"one target for every mount", 3, {0x01C60000}, 9, 3, 3},
      {"no mounts", 0, {0x01C60000}, 9, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(0x01C60000, 0xA000);
    Put8(kT + 2, k.mounts);
    Put32(kM + 3412, game::kVolleyHook);
    Put32(kT + 364, game::kVolleyArmed);
    StandIns s;
    s.Add(game::kSpawnAtMount);
    u32 granted = 0;
    // Grants the first uses requests and refuses the rest. The counter goes up on refusals too, so
    // a later request cannot succeed again.
    s.Add(game::kPay, [&granted, &k](Context& c) { c.gpr[lifted::kV0] = granted++ < k.uses ? 1 : 0; });
    LockOn lock{k.entries};
    lock.Install(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(CallGuest(ctx, game::kVolleyHook, Returns::kWord).Word(), 0);
    EXPECT_EQ(s.Calls(game::kSpawnAtMount).size(), k.want_spawns);
    EXPECT_EQ(s.Calls(game::kPay).size(), k.want_uses);
    for (const RecordedCall& sp : s.Calls(game::kSpawnAtMount)) EXPECT_EQ(sp.Arg(6), 0xA000u);
    EXPECT_EQ(Get32(kM + 3412), 0u);
    EXPECT_EQ(Get32(kT + 364), game::kVolleyReload);
  }
}

// The index at record +16 names the mount for the next shot and moves only when a use is granted.
// With grants 1, 0, 1, 1 the calls fire mount 0, nothing, mount 1 and mount 0, and the index ends
// at 1. Unlike the volley, this hook stays in place after a shot and returns the shot routine's
// result.
TEST(TwinShotChain, ArmedFromMount0ThenAlternatesOnUsesTaken) {
  UseGameFunctions();
  Put32(kM + 3160, 0);
  Put32(kM + 3164, 0);
  Put16(kM + 1864, 0x10);
  // The same field and value as in the volley test, but here the shot has to receive 0x0000FFF0
  // without sign extension. The byte 0x90 below is likewise passed on unsigned.
  Put16(kM + 2756, 0xFFF0);  // read unsigned here
  Put8(kM + 2105, 0x90);
  StandIns s;
  s.Add(game::kMotionStart);
  const std::vector<u64> grants = {1, 0, 1, 1};
  size_t n = 0;
  // The list holds one answer per hook call and has no bounds check, so it has to be as long as
  // the loop over the calls.
  s.Add(game::kPay, [&](Context& c) { c.gpr[lifted::kV0] = grants[n++]; });
  s.Add(kShot, StandIns::Returns(0x77));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kT});
  CallGuest(ctx, game::kTwinSetUp);
  EXPECT_EQ(Get32(kT + 356), game::kTwinArmed);
  EXPECT_EQ(Get32(kT + 364), kTwinIdle);
  Put32(kM + 3416, 0x1234);
  Frame(false);
  EXPECT_EQ(Get32(kM + 3416), 0u);
  // Starts the index on the wrong mount, so the first shot can leave mount 0 only if the armed
  // routine has reset it.
  Put32(kT + 16, 1);  // left over from an earlier switch-on
  Frame(true);        // no second model: the switch-on motion ends at once
  EXPECT_EQ(Get32(kT + 364), game::kTwinArmed);
  Frame(false);
  EXPECT_EQ(Get32(kM + 3416), game::kTwinHook);
  EXPECT_EQ(Get32(kT + 16), 0u);
  const i32 want_v0[4] = {0x77, 0, 0x77, 0x77};
  // Indexed by shot, not by call: the refused second call leaves no entry here, which is why there
  // are three mounts for four results.
  const u32 want_mount[3] = {0, 1, 0};
  for (u32 i = 0; i < 4; ++i) {
    Context hook = NewGuestContext();
    SetArgs(hook, {kM, 0x5555});
    EXPECT_EQ(CallGuest(hook, game::kTwinHook, Returns::kWord).Word(), want_v0[i]) << i;
  }
  const auto& shots = s.Calls(kShot);
  ASSERT_EQ(shots.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(shots[i].Arg(0), kM);
    EXPECT_EQ(shots[i].Arg(1), 0xFFF0u);
    EXPECT_EQ(shots[i].Arg(2), kT + 32 + 80 * want_mount[i]) << i;
    EXPECT_EQ(shots[i].Arg(3), 0x5555u);
    EXPECT_EQ(shots[i].Arg(4), 0x90u);
  }
  EXPECT_EQ(Get32(kT + 16), 1u);
}

TEST(ToggleDefaults, MotionFinishedWithoutTheSecondModel) {
  UseGameFunctions();
  Put32(kM + 3164, 0);
  StandIns s;
  s.Add(game::kChannel0Finished, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  EXPECT_EQ(CallGuest(ctx, game::kDone, Returns::kWord).Word(), 1);
  EXPECT_TRUE(s.Order().empty());
}

}  // namespace
