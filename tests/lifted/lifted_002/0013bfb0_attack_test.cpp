// Tests of the two-cycle attack state, its follow-up request and the motion-0 hold
// (generated/guest/lifted_002/0013bfb0.cpp): each phase's section through the phase table with
// the routine's own case addresses, the calls with their registers in order, the fields written,
// the common tail's sound, marks and turn, and the per-instruction charges.
#include <gtest/gtest.h>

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

constexpr u32 kToState0 = 0x0013D848;
// The machine points here from +1988. The halfwords at +42 and +44 are the frames E1 and E2 that
// bound the launch window.
constexpr u32 kMarks = 0x01CF0000;
constexpr u32 kTarget = 0x01CF1000;

// The inputs that differ from test to test. Everything else the state reads gets a fixed value in
// Lay, and a test that needs another value must write it after calling Lay.
struct Fixture {
  u16 phase = 0;
  u16 frame = 0;  // F, part 1's frame
  i32 frames = 0;  // +3300
  u64 attributes = 0;
  // Bit 0 matches the mask laid at +1840 and means forward; bit 1 matches the mask at +1850 and
  // means the action.
  u16 held = 0;
};

void Lay(const Fixture& x) {
  LayMachine();
  // The order of the entries is the phase number, 0 to 4. The table has no entry for phase 5.
  PutJumpTable(game::kAttackTable, {game::kA, game::kAttackA2, game::kB, game::kAttackC, game::kAttackTail});
  Put16(game::kMachine0 + 3296, x.phase);
  Put16(kParts + 256 + 188, x.frame);
  Put32(game::kMachine0 + 3300, static_cast<u32>(x.frames));
  // The 64-bit attributes are laid as two words, low word first, so bits 19 and 26 used by the
  // tests both fall in the word at +1952.
  Put32(game::kMachine0 + 1952, static_cast<u32>(x.attributes));
  Put32(game::kMachine0 + 1956, static_cast<u32>(x.attributes >> 32));
  Put16(game::kMachine0 + 180, x.held);
  Put16(game::kMachine0 + 1840, 0x0001);
  Put16(game::kMachine0 + 1850, 0x0002);
  // The wind-up length, compared with the frame count at +3300: a count of 3 against 5 still
  // waits, while 0 against 0 pushes at once.
  Put16(game::kMachine0 + 2160, 5);
  Put16(game::kMachine0 + 2164, 33);
  Put32(game::kMachine0 + 1988, kMarks);
  Put16(kMarks + 42, 10);  // E1
  Put16(kMarks + 44, 14);  // E2
  Put32(game::kMachine0 + 2916, 300);
  // Each float has its own value so that a mix-up shows: 0.2 limits the turn, 0.5 brakes the
  // wind-up, 5 is the push speed, 0.75 brakes during the launch window, and 0.3 is the starting
  // yaw.
  PutF32(game::kMachine0 + 2928, 0.2f);
  PutF32(game::kMachine0 + 2968, 0.5f);
  PutF32(game::kMachine0 + 2992, 5.0f);
  PutF32(game::kMachine0 + 2996, 0.75f);
  PutF32(game::kMachine0 + 100, 0.3f);
  Put32(0x00429918, 64);
  Put32(0x00429948, 200);
}

// Stand-ins for every callee; the yaw rotation writes a matrix whose third row has x 0.6, z 0.8.
std::unique_ptr<StandIns> AllStandIns(u32 shot = 1, u32 energy = 1, u32 done = 0) {
  auto s = std::make_unique<StandIns>();
  for (u32 a :
       {game::kDecelerate, game::kEquipmentAway, game::kSetUp13C350, game::kEffectReset, game::kSearch13C5A0,
        game::kPoseMotion, game::kMotionStart, game::kStep, game::kLockReset, game::kPose, game::kRequestStateBit0,
        game::kRequestStateBit1, game::kSoundAt, game::kInstanceMark, game::kToState12}) {
    s->Add(a);
  }
  s->Add(game::kRotateY, [](Context& c) {
    const u32 mtx = static_cast<u32>(c.gpr[lifted::kA0]);
    PutBytes(mtx, std::vector<u8>(64, 0));
    PutF32(mtx + 32, 0.6f);
    PutF32(mtx + 40, 0.8f);
  });
  // By default the shot is launched, energy is granted and the motion is still running, so a test
  // names only the answer it wants to change.
  s->Add(game::kShot, StandIns::Returns(shot));
  s->Add(game::kUseEnergy, StandIns::Returns(energy));
  s->Add(game::kMotionDone, StandIns::Returns(done));
  s->Add(game::kAtan2, StandIns::ReturnsFloat(0.0f));
  // This answer equals the yaw laid by Lay, so a turn that was not meant to be tested would leave
  // the heading as it was.
  s->Add(game::kTurnToward, StandIns::ReturnsFloat(0.3f));
  return s;
}

void CallAttack() {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0, 8});
  CallGuest(ctx, game::kAttack);
}

// The tail's calls for a phase below 3 with F outside 4..28 and no target.
std::vector<u32> Tail(bool flags) {
  // The phase that counts is the one left by the section, not the one at entry: moving from 2 to 3
  // drops the two requests, and going from 3 back to 1 brings them in within the same call.
  return flags ? std::vector<u32>{game::kPose, game::kRequestStateBit0, game::kRequestStateBit1}
               : std::vector<u32>{game::kPose};
}
std::vector<u32> Cat(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// With both the wind-up length and the count at 0, a single call runs from the first section
// through the push and leaves phase 2. The loop repeats this with attribute bit 19 set and clear.
TEST(TwoCycleAttack, FirstFrameWithZeroWindUpPushesAtOnce) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  for (u64 attributes : {0x80000ull, 0x0ull}) {
    SCOPED_TRACE(attributes);
    Lay({.phase = 0, .frame = 8, .frames = 0, .attributes = attributes, .held = 0});
    // Overrides the length of 5 from Lay, without which the push would have to wait.
    Put16(game::kMachine0 + 2160, 0);
    Put32(game::kMachine0 + 3336, 1);  // section A sets the first cycle
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    auto s = AllStandIns();
    CallAttack();
    EXPECT_EQ(s->Order(), Cat({game::kDecelerate, game::kEquipmentAway, game::kSetUp13C350, game::kEffectReset,
                               game::kSearch13C5A0, game::kPoseMotion, game::kMotionStart, game::kRotateY},
                              Tail(true)))
        << "F counts as 0 after the motion start: no sound, no mark";
    EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 0.5f);
    // The instance index is the cycle number, here 0 although 1 was laid, so the cycle has to be
    // reset before this call. The zero in the next argument asks for clearing.
    EXPECT_EQ(A(s->Calls(game::kSetUp13C350)[0], 1), 0u);
    EXPECT_EQ(A(s->Calls(game::kSetUp13C350)[0], 2), 0u);
    EXPECT_EQ(A(s->Calls(game::kEffectReset)[0], 0), game::kMachine0 + 14080);
    const RecordedCall& pose = s->Calls(game::kPoseMotion)[0];
    EXPECT_EQ(A(pose, 0), kModel);
    EXPECT_EQ(A(pose, 1), 49u);
    EXPECT_EQ(A(pose, 2), 60u);
    EXPECT_EQ(A(pose, 3), 0u);
    const RecordedCall& push = s->Calls(game::kMotionStart)[0];
    EXPECT_EQ(A(push, 1), 49u);
    EXPECT_EQ(A(push, 2), 30u);
    const RecordedCall& rot = s->Calls(game::kRotateY)[0];
    EXPECT_EQ(A(rot, 1), 0x002ac180u);
    EXPECT_EQ(F12(rot), 0.3f);
    // The rotation matrix is a local of the routine, so its address must not lie below the
    // callee's stack pointer.
    EXPECT_GE(A(rot, 0), rot.Sp());
    EXPECT_EQ(A(s->Calls(game::kPose)[0], 1), 1u);
    EXPECT_EQ(A(s->Calls(game::kPose)[0], 2), 60u);
    // Bit 19 sets the two bytes at +3328 and +3309 and leaves +3202 alone; without it both are 0
    // and +3202 takes the 33 laid at +2164.
    const bool bit19 = attributes != 0;
    EXPECT_EQ(Get32(game::kMachine0 + 3340), 49u);
    // 12 stands for no follow-up request. The recovery section looks for 11 here, so an old
    // request cannot carry over into a new attack.
    EXPECT_EQ(Get16(game::kMachine0 + 3298), 12);
    EXPECT_EQ(Get32(game::kMachine0 + 3336), 0u);
    EXPECT_EQ(Get8(game::kMachine0 + 3328), bit19 ? 1 : 0);
    EXPECT_EQ(Get8(game::kMachine0 + 3309), bit19 ? 1 : 0);
    EXPECT_EQ(Get8(game::kMachine0 + 3329), 1);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), 2);
    // The push goes against the matrix's third row at speed 5: x = -0.6 x 5 = -3 and z = -0.8 x 5
    // = -4.
    EXPECT_EQ(GetF32(game::kMachine0 + 144), -3.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 148), 0.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 152), -4.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 156), 1.0f);
    EXPECT_EQ(Get16(game::kMachine0 + 3202), bit19 ? 0 : 33);
    // The four bytes from +3296 hold the phase and the request, and the eight from +3336 the cycle
    // and the motion number. Any other write to the machine is an error.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 144, 16},
                                   {game::kMachine0 + 3202, 2},
                                   {game::kMachine0 + 3296, 4},
                                   {game::kMachine0 + 3309, 1},
                                   {game::kMachine0 + 3328, 2},
                                   {game::kMachine0 + 3336, 8}}),
              "");
  }
}

// A count of 3 is short of the length 5, so both phases brake, pose and stay where they are. The
// clearing, reset and search seen at count 0 are not repeated. F is 8, yet no sound or mark is
// expected, unlike phase 2 with the same F.
TEST(TwoCycleAttack, WindUpFramesBeforeThePush) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  for (u16 phase : {0, 1}) {
    SCOPED_TRACE(phase);
    Lay({.phase = phase, .frame = 8, .frames = 3, .attributes = 0, .held = 0});
    Put32(game::kMachine0 + 3336, 1);
    Put32(game::kMachine0 + 3340, 66);
    auto s = AllStandIns();
    CallAttack();
    EXPECT_EQ(s->Order(), Cat({game::kDecelerate, game::kPoseMotion}, Tail(true)));
    // Phase 0 starts the first cycle and overwrites the laid 66 with 49, while phase 1 must keep
    // the number it finds, since the second cycle enters there with 66.
    EXPECT_EQ(A(s->Calls(game::kPoseMotion)[0], 1), phase == 0 ? 49u : 66u);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), phase);
  }
}

// With E1 = 10 and E2 = 14, the effect is set up from F = 9, one frame early; its step and the
// braking start at F = 10. Beyond E2 the section still steps and launches once, then resets the
// lock, clears the effect and moves to phase 3. Frame 20 covers a jump over the whole window.
TEST(TwoCycleAttack, LaunchWindow) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  struct Case {
    const char* name;
    u16 frame;
    u64 attributes;
    u16 held;
    // A launch needs the pending byte at +3329 and one of two permissions: the byte at +2866, or
    // the action held together with attribute bit 26. The pending byte is cleared only by a
    // successful launch, so a refused shot stays pending.
    u8 pending, always;
    u32 shot;
    std::vector<u32> calls;
    u8 pending_after;
    u16 phase_after;
  } cases[] = {
      // clang-format off
      {"before E1 - 1", 8, 0, 0, 1, 1, 1, Tail(true), 1, 2},
      {"E1 - 1: set-up and launch before the first step", 9, 0, 0, 1, 1, 1,
       Cat({game::kSetUp13C350, game::kShot}, Tail(true)), 0, 2},
      {"E1: step, launch failed", 10, 0, 0, 1, 1, 0,
       Cat({game::kSetUp13C350, game::kStep, game::kShot, game::kDecelerate}, Tail(true)), 1, 2},
      {"launched already, forward held", 11, 0, 1, 0, 1, 1, Cat({game::kSetUp13C350, game::kStep}, Tail(true)), 0, 2},
      {"action held with bit 26", 10, 0x4000000, 2, 1, 0, 1,
       Cat({game::kSetUp13C350, game::kStep, game::kShot, game::kDecelerate}, Tail(true)), 0, 2},
      {"action held without bit 26", 10, 0, 2, 1, 0, 1,
       Cat({game::kSetUp13C350, game::kStep, game::kDecelerate}, Tail(true)), 1, 2},
      {"bit 26 without the action", 10, 0x4000000, 0, 1, 0, 1,
       Cat({game::kSetUp13C350, game::kStep, game::kDecelerate}, Tail(true)), 1, 2},
      {"F past E2 in one frame", 20, 0, 0, 1, 1, 1,
       Cat({game::kSetUp13C350, game::kStep, game::kShot, game::kLockReset, game::kSetUp13C350}, Tail(false)), 0, 3},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay({.phase = 2, .frame = k.frame, .frames = 7, .attributes = k.attributes, .held = k.held});
    Put32(game::kMachine0 + 3336, 1);
    Put8(game::kMachine0 + 3329, k.pending);
    Put8(game::kMachine0 + 2866, k.always);
    auto s = AllStandIns(k.shot);
    // F in 4..28 adds a mark before the turn; only the frames outside leave Tail() alone
    std::vector<u32> calls = k.calls;
    if (k.frame >= 4 && k.frame <= 28) calls.push_back(game::kInstanceMark);
    // The sound comes just before the mark, and the mark was appended last, hence the insertion
    // one place from the end.
    if (k.frame == 8) calls.insert(calls.end() - 1, game::kSoundAt);
    CallAttack();
    EXPECT_EQ(s->Order(), calls);
    // Cycle 1 was laid, so the set-up and the clearing must both address instance 1.
    for (const RecordedCall& r : s->Calls(game::kSetUp13C350)) EXPECT_EQ(A(r, 1), 1u);
    if (!s->Calls(game::kSetUp13C350).empty()) {
      EXPECT_EQ(A(s->Calls(game::kSetUp13C350)[0], 2), 1u);
    }
    if (s->Calls(game::kSetUp13C350).size() == 2) {
      // The same routine serves both ends of the window: a last argument of 1 sets the effect up,
      // and 0 clears it.
      EXPECT_EQ(A(s->Calls(game::kSetUp13C350)[1], 2), 0u);
      EXPECT_EQ(A(s->Calls(game::kLockReset)[0], 0), game::kMachine0 + 240);
    }
    if (!s->Calls(game::kStep).empty()) {
      // The third argument is the record that the step stores in the effect object at +36.
      EXPECT_EQ(A(s->Calls(game::kStep)[0], 2), game::kMachine0 + 2192);
    }
    if (!s->Calls(game::kDecelerate).empty()) {
      EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 0.75f);
    }
    EXPECT_EQ(Get8(game::kMachine0 + 3329), k.pending_after);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), k.phase_after);
    // The count survives this phase even when the section moves on to phase 3.
    EXPECT_EQ(Get32(game::kMachine0 + 3300), 7u);
  }
}

// Recovery waits for F = 19, then stops the machine, clears the two flag bytes and zeroes the
// count. A second cycle needs three things: request 11, cycle 0 and granted energy. It continues
// in phase 1 with motion 66; otherwise the state goes to phase 4.
TEST(TwoCycleAttack, RecoveryAndTheSecondCycle) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  struct Case {
    const char* name;
    u16 frame;
    u16 held;
    u32 cycle;
    u16 request;
    u32 energy, done;
    bool asks, second;
  } cases[] = {
      {"before frame 19", 18, 0, 0, 11, 1, 0, false, false},
      {"frame 19, no request", 40, 1, 0, 12, 1, 0, false, false},
      {"request paid", 40, 0, 0, 11, 1, 0, true, true},
      {"request not paid", 40, 0, 0, 11, 0, 1, true, false},
      {"second cycle ignores the request", 40, 0, 1, 11, 1, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay({.phase = 3, .frame = k.frame, .frames = 50, .attributes = 0, .held = k.held});
    Put32(game::kMachine0 + 3336, k.cycle);
    Put16(game::kMachine0 + 3298, k.request);
    Put32(game::kMachine0 + 3340, 49);
    Put8(game::kMachine0 + 3328, 1);
    PutF32(game::kMachine0 + 144, 2.0f);
    auto s = AllStandIns(1, k.energy, k.done);
    CallAttack();
    std::vector<u32> calls;
    // Holding forward suppresses the braking, before frame 19 as well as after it.
    if (k.held == 0) calls.push_back(game::kDecelerate);
    // Energy is asked for only when the request and the cycle already allow a second attack, so
    // the other cases cost nothing.
    if (k.asks) calls.push_back(game::kUseEnergy);
    calls.push_back(game::kPose);
    if (k.second) {
      calls.push_back(game::kRequestStateBit0);
      calls.push_back(game::kRequestStateBit1);
    }
    if (k.frame <= 28) calls.push_back(game::kInstanceMark);
    // The tail sees the new phase 4 in the same call, so the motion is asked about at once. In the
    // unpaid case it reports being done, and the state is left in that very frame.
    const bool to4 = k.frame >= 19 && !k.second;
    if (to4) calls.push_back(game::kMotionDone);
    if (to4 && k.done) calls.push_back(game::kToState12);
    EXPECT_EQ(s->Order(), calls);
    if (k.asks) {
      EXPECT_EQ(A(s->Calls(game::kUseEnergy)[0], 1), 300u);
    }
    if (k.frame < 19) {
      EXPECT_EQ(Get16(game::kMachine0 + 3296), 3);
      EXPECT_EQ(GetF32(game::kMachine0 + 144), 2.0f);
      // The byte at +3309 is expected to agree with the one at +3328: both 1 before frame 19 and
      // both 0 after it.
      EXPECT_EQ(Get8(game::kMachine0 + 3309), 1);
      continue;
    }
    EXPECT_EQ(GetF32(game::kMachine0 + 144), 0.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 156), 1.0f);
    EXPECT_EQ(Get8(game::kMachine0 + 3328), 0);
    EXPECT_EQ(Get8(game::kMachine0 + 3309), 0);
    EXPECT_EQ(Get32(game::kMachine0 + 3300), 0u);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), k.second ? 1 : 4);
    EXPECT_EQ(Get32(game::kMachine0 + 3336), k.second ? 1u : k.cycle);
    EXPECT_EQ(Get32(game::kMachine0 + 3340), k.second ? 66u : 49u);
    // A paid request is consumed by writing 0, whereas an unpaid one stays at 11.
    EXPECT_EQ(Get16(game::kMachine0 + 3298), k.second ? 0 : k.request);
    if (to4) {
      EXPECT_EQ(A(s->Calls(game::kMotionDone)[0], 1), 49u);
    }
  }
}

// Phase 4 has no section of its own, so these calls come from the tail alone. The mark is 29 - F
// within frames 4 to 28: F = 8 gives 21, 4 gives 25 and 28 gives 1. The sound belongs to frame 8.
// The state ends when the motion is done or when the count passes 120; at 121 the motion is no
// longer asked about.
TEST(TwoCycleAttack, TailSoundMarksAndTheEndOfPhase4) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  struct Case {
    u16 frame;
    i32 frames;
    u32 done;
    bool sound;
    i32 mark;  // -1: none
    bool ends, asks_done;
  } cases[] = {
      {8, 0, 0, true, 21, false, true},     {4, 0, 0, false, 25, false, true}, {28, 0, 0, false, 1, false, true},
      {3, 0, 0, false, -1, false, true},    {29, 0, 1, false, -1, true, true}, {30, 120, 0, false, -1, false, true},
      {30, 121, 0, false, -1, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "F " << k.frame << " frames " << k.frames);
    Lay({.phase = 4, .frame = k.frame, .frames = k.frames, .attributes = 0, .held = 0});
    Put32(game::kMachine0 + 3336, 1);
    auto s = AllStandIns(1, 1, k.done);
    CallAttack();
    std::vector<u32> calls{game::kPose};
    if (k.sound) calls.push_back(game::kSoundAt);
    if (k.mark >= 0) calls.push_back(game::kInstanceMark);
    if (k.asks_done) calls.push_back(game::kMotionDone);
    if (k.ends) calls.push_back(game::kToState12);
    EXPECT_EQ(s->Order(), calls);
    if (k.sound) {
      const RecordedCall& r = s->Calls(game::kSoundAt)[0];
      EXPECT_EQ(A(r, 1), 10u);
      EXPECT_EQ(A(r, 2), 64u);
      // The integer 200 laid at 0x00429948 has to be converted to a float before it is passed.
      EXPECT_EQ(F12(r), 200.0f);
    }
    if (k.mark >= 0) {
      EXPECT_EQ(A(s->Calls(game::kInstanceMark)[0], 1), 1u);
      EXPECT_EQ(A(s->Calls(game::kInstanceMark)[0], 2), static_cast<u32>(k.mark));
    }
  }
}

// The turn by hand: K1 = 1, K2 = 4, K3 = 2, K4 = 4, K5 = -2, K6 = 4. atan2 answers 6: 6 + 1 = 7,
// 7 -> 3 -> -1 (two passes). The yaw step answers 10: 10 -> 6 -> 2 (two passes), 2 is not below
// -2. The second case: atan2 answers -3 (-2, no pass), the step answers -7: -7 -> -3 -> 1.
TEST(TwoCycleAttack, TurnTowardTheTarget) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  struct Case {
    float atan, step, wanted, yaw;
    size_t passes;
    // Bit 1 of the halfword at +318 permits the turn, as 2 and 3 show, while bit 0 alone does not.
    // A zero target pointer prevents it even with bit 1 set.
    u16 flags;
    u32 target;
  } cases[] = {
      {6.0f, 10.0f, -1.0f, 2.0f, 4, 0x0002, kTarget},
      {-3.0f, -7.0f, -2.0f, 1.0f, 2, 0x0003, kTarget},
      {6.0f, 10.0f, 0.0f, 0.3f, 0, 0x0001, kTarget},
      {6.0f, 10.0f, 0.0f, 0.3f, 0, 0x0002, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.atan);
    // F = 40 lies outside the frames for the sound and the mark, so the turn is the only optional
    // part of the tail at work.
    Lay({.phase = 4, .frame = 40, .frames = 0, .attributes = 0, .held = 0});
    PutF32(0x0043da34, 1.0f);
    PutF32(0x0043da38, 4.0f);
    PutF32(0x0043da3c, 2.0f);
    PutF32(0x0043da40, 4.0f);
    PutF32(0x0043da44, -2.0f);
    PutF32(0x0043da48, 4.0f);
    Put32(game::kMachine0 + 304, k.target);
    Put16(game::kMachine0 + 318, k.flags);
    PutF32(game::kMachine0 + 80, 1.0f);
    PutF32(game::kMachine0 + 88, 2.0f);
    PutF32(kTarget + 16, 4.0f);
    PutF32(kTarget + 24, -2.0f);
    auto s = AllStandIns();
    // These replace the neutral answers from AllStandIns for the same two routines.
    s->Add(game::kAtan2, StandIns::ReturnsFloat(k.atan));
    s->Add(game::kTurnToward, StandIns::ReturnsFloat(k.step));
    Context ctx = NewGuestContext();
    // The recorder is tied to this context and has to be there before the call, which is why
    // CallAttack, with its own context, is not used.
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kAttack);
    EXPECT_EQ(GetF32(game::kMachine0 + 100), k.yaw);
    // The first case needs 2 + 2 extra passes over the two angles, so the tail's head is charged 5
    // times; the second needs 0 + 2, so 3 times.
    EXPECT_EQ(heads.Count(game::kAttackTail), 1 + k.passes) << "each further pass of a turn loop: one unit at the tail";
    if (k.passes == 0 && k.yaw == 0.3f) {
      EXPECT_TRUE(s->Calls(game::kAtan2).empty());
      continue;
    }
    // The differences are target minus machine: x is 4 - 1 = 3 and z is -2 - 2 = -4, passed in
    // that order.
    EXPECT_EQ(F12(s->Calls(game::kAtan2)[0]), 3.0f);
    EXPECT_EQ(F13(s->Calls(game::kAtan2)[0]), -4.0f);
    const RecordedCall& y = s->Calls(game::kTurnToward)[0];
    EXPECT_EQ(F12(y), 0.3f);
    EXPECT_EQ(F13(y), k.wanted);
    EXPECT_EQ(F14(y), 0.2f);
  }
}

// Lists the address of each four-byte instruction from the first bound up to, but not including,
// the second.
std::vector<u32> Span(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}

// A table entry may point into the middle of a section. The charges must then start at that very
// address, and calls before it must not happen: entering at kAttackA2Rest leaves out the braking.
// F = 2 and count 1 keep the launch, sound, mark and push out of the lists.
TEST(TwoCycleAttack, PhaseTableEntriesAndTheirCharges) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  const std::vector<u32> head = Span(game::kAttack, game::kA), tail = Span(game::kAttackTail, game::kRequestFollowUp);
  struct Case {
    const char* name;
    u16 phase;
    u32 entry;
    std::vector<u32> heads;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {"phase 0", 0, game::kA,
       Cat(Cat(Cat(Cat(head, Span(game::kA, game::kAttackA2)), Span(game::kAttackA2, game::kAttackA2Rest)),
               Span(game::kAttackA2Rest, game::kB)), tail),
       Cat({game::kDecelerate, game::kPoseMotion}, Tail(true))},
      {"phase 1 after the braking call", 1, game::kAttackA2Rest,
       Cat(Cat(head, Span(game::kAttackA2Rest, game::kB)), tail),
       Cat({game::kPoseMotion}, Tail(true))},
      {"phase 1 inside A2's first stretch", 1, game::kAttackA2 + 8,
       Cat(Cat(Cat(head, Span(game::kAttackA2 + 8, game::kAttackA2Rest)), Span(game::kAttackA2Rest, game::kB)), tail),
       Cat({game::kDecelerate, game::kPoseMotion}, Tail(true))},
      {"phase 2", 2, game::kB, Cat(Cat(head, Span(game::kB, game::kAttackC)), tail), Tail(true)},
      {"phase 3", 3, game::kAttackC, Cat(Cat(head, Span(game::kAttackC, game::kAttackTail)), tail),
       Cat({game::kDecelerate}, Tail(false))},
      {"phase 4", 4, game::kAttackTail, Cat(head, tail), {game::kPose, game::kMotionDone}},
      {"phase 5", 5, 0, Cat(head, tail), {game::kPose}},
      {"phase 4 entered mid-tail", 4, game::kAttackTail + 40, Cat(head, Span(game::kAttackTail + 40, game::kRequestFollowUp)),
       {game::kPose, game::kMotionDone}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay({.phase = k.phase, .frame = 2, .frames = 1, .attributes = 0, .held = 0});
    // Phase 5 lies past the five-word table, so no entry is written. The routine is expected to go
    // straight to the tail, without the question about the motion that phase 4 asks.
    if (k.phase < 5) Put32(game::kAttackTable + 4 * k.phase, k.entry);
    auto s = AllStandIns();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kAttack);
    EXPECT_EQ(heads.Heads(), k.heads);
    EXPECT_EQ(s->Order(), k.calls);
  }
}

// The entries are real addresses, not just section numbers, so two unusual targets are tried: one
// in another routine and one back in the routine's own entry stretch.
TEST(TwoCycleAttack, EntryOutsideTheRoutineIsAJumpAndInsideTheEntryStretchReadsThePhaseAgain) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  {
    Lay({.phase = 2, .frame = 2, .frames = 1, .attributes = 0, .held = 0});
    // Offset 8 is the entry of phase 2, at four bytes for each phase.
    Put32(game::kAttackTable + 8, 0x00200000);
    auto s = AllStandIns();
    s->Add(0x00200000);
    CallAttack();
    EXPECT_EQ(s->Order(), std::vector<u32>{0x00200000});
    // Return address and stack pointer are the caller's again, so the frame must be given up
    // before the jump; the tail's calls do not follow.
    EXPECT_EQ(s->Calls(0x00200000)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(s->Calls(0x00200000)[0].Sp(), kTestSp);
  }
  {
    Lay({.phase = 3, .frame = 2, .frames = 1, .attributes = 0, .held = 1});
    Put32(game::kAttackTable + 12, game::kAttack + 20);
    auto s = AllStandIns();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The phase has to change here, because phase 3 would read the same entry again and loop
    // without end. With 4 in place the second read leads to the tail. The number depends on the
    // length of the entry stretch.
    heads.At(18, [](Context&) { Put16(game::kMachine0 + 3296, 4); });  // the re-entry at +20
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kAttack);
    EXPECT_EQ(heads.Heads(), Cat(Cat(Span(game::kAttack, game::kA), Span(game::kAttack + 20, game::kA)),
                                 Span(game::kAttackTail, game::kRequestFollowUp)));
    EXPECT_EQ(s->Order(), (std::vector<u32>{game::kPose, game::kMotionDone}));
  }
}

TEST(TwoCycleAttack, BudgetSweep) {
  GuestTable table;
  AddGameRow(table, game::kAttack);
  table.Register();
  std::unique_ptr<StandIns> s;
  // The sweep calls this many times, and each run changes guest memory, so everything is laid
  // afresh. The result joins the calls and the final phase in one string that can be compared
  // between runs.
  const auto run = [&](Context& ctx) {
    s.reset();
    // F = 20 with a pending shot passes through the launch and the end of the window in one call.
    Lay({.phase = 2, .frame = 20, .frames = 7, .attributes = 0, .held = 0});
    Put8(game::kMachine0 + 3329, 1);
    Put8(game::kMachine0 + 2866, 1);
    s = AllStandIns();
    SetArgs(ctx, {game::kMachine0, 8});
    CallGuest(ctx, game::kAttack);
    std::string out;
    for (u32 a : s->Order()) out += std::to_string(a) + " ";
    return out + std::to_string(Get16(game::kMachine0 + 3296));
  };
  // the entry stretch, section B and the tail
  EXPECT_EQ(BudgetSweep(run, game::kAttack, game::kRequestFollowUp).size(),
            (game::kA - game::kAttack) / 4 + (game::kAttackC - game::kB) / 4 +
                (game::kRequestFollowUp - game::kAttackTail) / 4);
  s.reset();
}

// The value 11 at +3298 is the request that the recovery section accepts for its second cycle. It
// is also left in v0, and nothing else in the machine may change.
TEST(FollowUpRequest, Writes11) {
  GuestTable table;
  AddGameRow(table, game::kRequestFollowUp);
  table.Register();
  LayMachine();
  MemorySnapshot snap({{game::kMachine0, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  EXPECT_EQ(CallGuest(ctx, game::kRequestFollowUp).v0, 11u);
  EXPECT_EQ(Get16(game::kMachine0 + 3298), 11);
  EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3298, 2}}), "");
}

// The cases sit on both sides of the two limits: 7 and 8 for the byte at +3309, 39 and 40 for the
// change of state. The motion start is expected on every call, the last one included.
TEST(MotionZeroHold, PermitFor8FramesStateZeroFrom40) {
  GuestTable table;
  AddGameRow(table, game::kHold0);
  table.Register();
  struct Case {
    i32 frames;
    u8 permit;
    bool ends;
    u32 v1;
  } cases[] = {{0, 0, false, 1}, {7, 0, false, 1}, {8, 1, false, 0}, {39, 1, false, 0}, {40, 1, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    LayMachine();
    Put32(game::kMachine0 + 3300, static_cast<u32>(k.frames));
    // Laid as 1 so that the clearing during the first eight frames can be seen.
    Put8(game::kMachine0 + 3309, 1);
    StandIns s;
    s.Add(game::kMotionStart);
    s.Add(kToState0, StandIns::Returns(0x003c9000));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    const GuestResult r = CallGuest(ctx, game::kHold0);
    const RecordedCall& mo = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(A(mo, 0), kModel);
    EXPECT_EQ(A(mo, 1), 0u);
    EXPECT_EQ(A(mo, 2), 500u);
    EXPECT_EQ(A(mo, 3), 0u);
    EXPECT_EQ(Get8(game::kMachine0 + 3309), k.permit);
    if (k.ends) {
      ASSERT_EQ(s.Calls(kToState0).size(), 1u);
      // The change of state is a jump in place of a return, so the callee's v0 becomes the result
      // of the hold itself.
      EXPECT_EQ(s.Calls(kToState0)[0].Ra(), kReturnSentinel);
      EXPECT_EQ(A(s.Calls(kToState0)[0], 0), game::kMachine0);
      EXPECT_EQ(r.v0, 0x003c9000u);
    } else {
      EXPECT_TRUE(s.Calls(kToState0).empty());
      EXPECT_EQ(r.v0, 1u);
      // Checked only while the hold goes on; once it has jumped, the registers are those left by
      // the callee.
      EXPECT_EQ(static_cast<u32>(r.v1), k.v1);
    }
  }
}

}  // namespace
