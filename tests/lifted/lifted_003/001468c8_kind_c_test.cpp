// Tests of the held-volley (kind C) slot routines of the first group (generated/guest/lifted_003/
// 001468c8.cpp): the installer, select, the ready state's conditions in their order, the use,
// and the volley sequence run frame by frame through the real state step and state setter, with
// the growth factor, the turn toward the aim point and the push. Expected values from the
// routine's steps with exact operands (the sine stands in as the identity).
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

// Follows a held volley from installation to its end. The installer fills the handler words,
// select moves to ready or standby, ready checks its conditions in a fixed order before calling
// use, and use loads a countdown of 255 and switches to the volley sequence. That sequence pays,
// fires, grows and turns its objects over several frames, then loads the final countdown and
// returns to ready. The state word at kS + 80 and the step at kS + 14 carry this progress, so the
// longer tests use the real state setter and check what it leaves in the slot.
constexpr u32 kMachine = 0x01C80000;
constexpr u32 kS = kMachine + 6624, kP = kMachine + 2224;
constexpr u32 kUseWord = 0x00300000;

// Starts from a zeroed machine, which means step 0, countdown 0 and no flags, then links the slot
// to its parameters and stores the id the installer looks at. Case fields must be put after it.
void LaySlot(u32 id) {
  Poison(kMachine, 0x2200, 0);
  Put8(kMachine + 2864, 1);
  Put32(kS, kP);
  Put32(kP, id);
}

TEST(KindC, InstallerAndSelect) {
  GuestTable table;
  AddGameRow(table, game::kInstallC);
  AddGameRow(table, game::kCSelect);
  table.Register();
  for (u32 id : {87u, 86u}) {
    LaySlot(id);
    MemorySnapshot snap({{kMachine, 0x2200}});
    // The returned value is the shot routine, the same address stored at kS + 100; id 87 gets its
    // own routine and any other id, here 86, the common one.
    EXPECT_EQ(static_cast<u32>(Call(game::kInstallC, {kMachine, kS}, Returns::kWord).Word()),
              id == 87 ? game::kShot87 : game::kCShot);
    EXPECT_EQ(Get32(kS + 68), game::kCSelect);
    EXPECT_EQ(Get32(kS + 92), game::kCPutAway);
    EXPECT_EQ(Get32(kS + 84), game::kCReady);
    EXPECT_EQ(Get32(kS + 72), game::kCUse);
    EXPECT_EQ(Get32(kS + 76), game::kVolleySequenceEnd);
    EXPECT_EQ(Get32(kS + 96), game::kBackground);
    EXPECT_EQ(Get32(kS + 100), id == 87 ? game::kShot87 : game::kCShot);
    // Offsets 68 to 103 may change, one word more than for kind B because the shot routine is kept
    // at +100.
    EXPECT_EQ(snap.ChangesOutside({{kS + 68, 36}}), "");
  }
  // Only 0x20000 allows the weapon to be taken up: parts first, then the motion, then the ready
  // state. With 0x40000 alone nothing is taken or started, the slot goes to standby and the result
  // is 0.
  for (u64 flag : {0x20000ull, 0x40000ull}) {
    StandIns s;
    s.Add(game::kTakeUp);
    s.Add(game::kMotionStart1482E0);
    s.Add(game::kSetState14A720);
    LaySlot(1);
    Put64(kMachine + 1952, flag);
    Put8(kP + 14, 0xFE);
    EXPECT_EQ(Call(game::kCSelect, {kMachine, kS}, Returns::kWord).Word(), flag == 0x20000 ? 1 : 0);
    if (flag == 0x20000) {
      ASSERT_TRUE(CallsAre(s, {game::kTakeUp, game::kMotionStart1482E0, game::kSetState14A720}));
      EXPECT_EQ(s.Calls(game::kTakeUp)[0].Arg(1), kS);
      // The motion byte 0xFE must arrive as -2, so it is loaded signed.
      EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(1), Arg32(0xFFFFFFFEu));
      EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(2), 10u);
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kCReady);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kSetState14A720}));
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kStandby);
    }
  }
}

TEST(KindC, ReadyStateConditionsInTheirOrder) {
  GuestTable table;
  AddGameRow(table, game::kCReady);
  AddGameRow(table, game::kCUse);
  table.Register();
  constexpr u32 kModel = 0x01D00000;
  // ended lists the motion query's answers in call order, machine_done and fire are the answers of
  // the channel query and the trigger, and want and want_step are the result and the step left
  // behind. Neighbouring cases differ in few fields, so each shows which condition is checked
  // first and which later calls it cuts off.
  struct Case {
    const char* name;
    u16 action, flags14, hold, held;
    u64 flag_word;
    u16 step;
    u8 playing;
    std::vector<i32> ended;
    i32 machine_done, fire;
    std::vector<u32> calls;
    i32 want;
    u16 want_step;
  } cases[] = {
      // clang-format off
      {"held, machine motion playing", 14, 0, 0, 0x4, 0, 1, 0, {}, 0, 0,
       {game::kEaseModels, game::kCSideObjects, game::kChannel0Finished}, 0, 1},
      {"held, a put-away command", 14, 0, 0, 0x4, 0, 1, 0, {}, 1, 0,
       {game::kEaseModels, game::kCSideObjects, game::kChannel0Finished, game::kSlotAway}, 0, 1},
      {"held, countdown blocks the put-away", 14, 0, 3, 0x4, 0, 1, 0, {1}, 1, 0,
       {game::kEaseModels, game::kCSideObjects, game::kChannel0Finished, game::kLockOn, game::kEnded, game::kTrigger}, 1, 1},
      {"action flag bit 0: lock-on reset", 3, 1, 0, 0, 0, 1, 0, {}, 1, 0,
       {game::kEaseModels, game::kCSideObjects, game::kLockReset}, 0, 1},
      {"flag 0x40000 ignores bit 0", 3, 1, 0, 0, 0x40000, 1, 0, {1}, 1, 0,
       {game::kEaseModels, game::kCSideObjects, game::kLockOn, game::kEnded, game::kTrigger}, 1, 1},
      {"step 0, no motion: start it, still playing", 3, 0, 0, 0, 0, 0, 0, {0}, 1, 0,
       {game::kEaseModels, game::kCSideObjects, game::kMotionStart1482E0, game::kEnded}, 0, 0},
      {"step 0 playing, ended: fires", 3, 0, 0, 0, 0, 0, 5, {1, 1}, 1, 1,
       {game::kEaseModels, game::kCSideObjects, game::kEnded, game::kLockOn, game::kEnded, game::kTrigger,
        game::kSetState14A720}, 1, 1},
      {"step 1, select motion playing", 3, 0, 0, 0, 0, 1, 0, {0}, 1, 1,
       {game::kEaseModels, game::kCSideObjects, game::kLockOn, game::kEnded}, 1, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kEaseModels);
    s.Add(game::kCSideObjects);
    s.Add(game::kChannel0Finished, StandIns::Returns(static_cast<u64>(k.machine_done)));
    s.Add(game::kSlotAway);
    s.Add(game::kLockReset);
    s.Add(game::kMotionStart1482E0);
    std::vector<StandIns::Behaviour> ended;
    // One answer is used up per query, so a case lists as many as the routine will ask for; the
    // second in "ended: fires" belongs to the check made after lock-on.
    for (i32 e : k.ended) ended.push_back(StandIns::Returns(static_cast<u64>(e)));
    s.Add(game::kEnded, StandIns::Script(ended));
    s.Add(game::kLockOn);
    s.Add(game::kTrigger, StandIns::Returns(static_cast<u64>(k.fire)));
    s.Add(game::kSetState14A720);
    LaySlot(1);
    Put32(kS + 72, game::kCUse);
    Put32(kS + 4, kModel);
    Put8(kModel + 264, k.playing);
    Put32(kMachine + 3140, 0x01D10000);
    Put8(kMachine + 28, 0);
    Put16(kMachine + 12, k.action);
    Put16(kMachine + 14, k.flags14);
    Put16(kS + 18, k.hold);
    // Step 0 means the select motion has not finished. It moves to 1 once the query reports the
    // end; in the case that starts the motion and is told it still plays, it stays 0.
    Put16(kS + 14, k.step);
    // The held bits are matched against the put-away masks: 0x4 here meets the mask 0x4 laid at
    // offset 1858. This leads to the put-away only in action 14, with the machine's motion
    // finished and the countdown at 0.
    Put16(kMachine + 180, k.held);
    Put16(kMachine + 1858, 0x4);  // the last of the five put-away masks
    Put64(kMachine + 1952, k.flag_word);
    EXPECT_EQ(Call(game::kCReady, {kMachine, kS}, Returns::kWord).Word(), k.want);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get16(kS + 14), k.want_step);
    EXPECT_EQ(s.Calls(game::kEaseModels)[0].Arg(2), 1u);
    if (!s.Calls(game::kChannel0Finished).empty()) {
      EXPECT_EQ(s.Calls(game::kChannel0Finished)[0].Arg(0), 0x01D10000u);
    }
    if (!s.Calls(game::kSetState14A720).empty()) {  // the use routine: countdown 255, volley sequence
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kCVolleys);
      EXPECT_EQ(Get16(kS + 18), 255);
    }
  }
}

// The volley sequence through the real state step: two volleys of two shots, growth length 3.
TEST(KindC, VolleySequenceGrowsTurnsAndPushes) {
  GuestTable table;
  AddGameRow(table, game::kCVolleys);
  // The volley routine is never called directly here: the state step reaches it through the word
  // at kS + 80, so this also covers the dispatch from frame to frame.
  AddGameRow(table, game::kStateStep);
  AddGameRow(table, game::kSetState14A720);
  table.Register();
  constexpr u32 kObjects = 0x01D00000;
  PutF32(0x43DBE0, 0.75f);   // C1
  PutF32(0x43DBE4, 0.2f);    // C2
  PutF32(0x43DBE8, 2.0f);    // C3
  PutF32(0x429354, 2.0f);    // K
  PutF32(0x429358, 5.0f);    // L
  for (u8 no_push : {0, 1}) {
    SCOPED_TRACE(no_push);
    StandIns s;
    s.Add(game::kLockOn);
    s.Add(game::kPay, StandIns::Returns(1));
    s.Add(game::kMotionNow);
    u32 made = 0;
    // Hands out the same two object addresses for each volley, so the growth value of the first
    // object can be read at one address through all five frames.
    s.Add(game::kCShot, [&](Context& ctx) { ctx.gpr[lifted::kV0] = kObjects + 0x100 * (made++ % 2); });
    s.Add(game::kSine, [](Context& ctx) { ctx.fpr[0] = ctx.fpr[12]; });
    s.Add(game::kMountAngles);
    s.Add(game::kAimAngles);
    // Fills only the two elements the push reads, x and z of the matrix's third row, with values
    // that stay exact when multiplied.
    s.Add(game::kRotateY, [](Context& ctx) {
      const u32 m = static_cast<u32>(ctx.gpr[lifted::kA0]);
      PutF32(m + 32, 0.5f);
      PutF32(m + 40, 0.25f);
    });
    // The velocity vector is copied at the call, as the 16 bytes belong to the caller's buffer.
    s.Capture(game::kVelocityStep, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kVelocityStep);
    s.Add(game::kVolleySequenceEnd);
    LaySlot(1);
    Put32(kS + 100, game::kCShot);
    Put32(kS + 80, game::kCVolleys);
    // Two shots per volley, two volleys per sequence and a gap of 1 follow; then 40 as the final
    // countdown, 3 as the growth length and 6 as the motion started with each volley.
    Put8(kP + 7, 2);
    Put8(kP + 8, 2);
    Put8(kP + 9, 1);
    Put8(kP + 11, 40);
    Put8(kP + 13, 3);
    Put8(kP + 16, 6);
    Put32(kP + 40, 3);
    PutF32(kMachine + 100, 0.5f);
    PutF32(kMachine + 3124, 10.0f);
    Put8(kMachine + 1953, no_push);
    std::vector<float> growth;
    for (int f = 0; f < 5; ++f) {
      Call(game::kStateStep, {kMachine, kS});
      growth.push_back(GetF32(kObjects + 160));
    }
    // Volleys in frames 0 and 4; t = 0, 0, 1 (0.25 capped to 0.2), 2 (1.0), then 1.0 at once.
    EXPECT_EQ(growth, (std::vector<float>{0.0f, 0.0f, 0.2f, 1.0f, 1.0f}));
    EXPECT_EQ(GetF32(kObjects + 0x100 + 160), 1.0f);
    std::vector<u32> sines;
    for (const RecordedCall& call : s.Calls(game::kSine)) sines.push_back(call.fpr[0]);
    // The sine's argument is 0.75 x t / 3, so t = 1 gives 0.25 and t = 2 gives 0.5. The second
    // volley, in frame 4, goes straight to the last value.
    EXPECT_EQ(sines, (std::vector<u32>{0, 0, Bits(0.25f), Bits(0.5f), Bits(0.5f)}));
    ASSERT_EQ(s.Calls(game::kCShot).size(), 4u);
    for (u32 n = 0; n < 4; ++n) {
      // Four shots in two volleys, with the index starting again at 0 for the second.
      EXPECT_EQ(s.Calls(game::kCShot)[n].Arg(2), n % 2);
    }
    EXPECT_EQ(Get32(kS + 28), kObjects);
    EXPECT_EQ(Get32(kS + 32), kObjects + 0x100);
    // Both objects are placed at their mounts again in each of the five frames, 2 x 5 = 10 calls,
    // so they follow the machine while they grow.
    ASSERT_EQ(s.Calls(game::kMountAngles).size(), 10u);
    EXPECT_EQ(s.Calls(game::kMountAngles)[1].Arg(0), kObjects + 0x100 + 128);
    EXPECT_EQ(s.Calls(game::kMountAngles)[1].Arg(1), kObjects + 0x100 + 144);
    EXPECT_EQ(s.Calls(game::kMountAngles)[1].Arg(2), kS);
    EXPECT_EQ(s.Calls(game::kMountAngles)[1].Arg(3), 1u);
    EXPECT_EQ(s.Calls(game::kMountAngles)[1].Arg(4), 1u);
    ASSERT_EQ(s.Calls(game::kAimAngles).size(), 4u);
    EXPECT_EQ(s.Calls(game::kAimAngles)[0].Arg(0), kObjects + 144);
    // The turn overwrites the angles at +144 and uses the position at +128, so the mount call has
    // to fill both fields first.
    EXPECT_EQ(s.Calls(game::kAimAngles)[0].Arg(1), kMachine);
    EXPECT_EQ(s.Calls(game::kAimAngles)[0].Arg(2), kObjects + 128);
    ASSERT_EQ(s.Calls(game::kMotionNow).size(), 2u);
    EXPECT_EQ(s.Calls(game::kMotionNow)[0].Arg(1), 6u);
    EXPECT_EQ(Get32(kS + 20), 2u);
    EXPECT_EQ(Get16(kS + 18), 40);
    // The real setter has put the slot back to ready, and the end routine has run once for the
    // sequence, not once per volley.
    EXPECT_EQ(Get32(kS + 80), game::kCReady);
    EXPECT_EQ(s.Calls(game::kVolleySequenceEnd).size(), 1u);
    // The byte at machine offset 1953 suppresses the push and nothing else checked here. Without
    // it there is one push for the whole sequence, although two volleys are fired.
    if (no_push) {
      ASSERT_EQ(s.Calls(game::kVelocityStep).size(), 0u);
    } else {
      ASSERT_EQ(s.Calls(game::kVelocityStep).size(), 1u);
      EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(0.5f));
      EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), 0x2AC180u);
      // s = 2 x 3 = 6: (6 x 0.5, 0, 6 x 0.25, 1); limit min(10 - 2, 5) = 5.
      const std::vector<u8>& v = s.Calls(game::kVelocityStep)[0].windows[0];
      // Read as little-endian floats these are 3, 0, 1.5 and 1.
      EXPECT_EQ(v, (std::vector<u8>{0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0, 0xC0, 0x3F, 0, 0, 0x80, 0x3F}));
      EXPECT_EQ(s.Calls(game::kVelocityStep)[0].fpr[0], Bits(5.0f));
    }
  }
}

TEST(KindC, RefusedPaymentAndTheEmptyGrowth) {
  GuestTable table;
  AddGameRow(table, game::kCVolleys);
  AddGameRow(table, game::kSetState14A720);
  AddGameRow(table, game::kCUse);
  table.Register();
  {
    StandIns s;
    s.Add(game::kLockOn);
    // A refused payment ends the sequence before any shot or motion. The countdown drops from
    // use's 255 to 0, not to the final value, so the slot is ready again at once.
    s.Add(game::kPay, StandIns::Returns(0));
    s.Add(game::kMotionNow);
    LaySlot(1);
    EXPECT_EQ(Call(game::kCUse, {kMachine, kS}, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get16(kS + 18), 255);
    EXPECT_EQ(Get32(kS + 80), game::kCVolleys);
    Call(game::kCVolleys, {kMachine, kS});
    EXPECT_EQ(Get16(kS + 18), 0);
    EXPECT_EQ(Get32(kS + 80), game::kCReady);
    EXPECT_TRUE(CallsAre(s, {game::kLockOn, game::kPay}));
  }
  {
    // No shots, no growth, one volley per sequence, pushed not: completed in its firing frame.
    StandIns s;
    s.Add(game::kLockOn);
    s.Add(game::kPay, StandIns::Returns(1));
    s.Add(game::kMotionNow);
    s.Add(game::kVolleySequenceEnd);
    LaySlot(1);
    // With one volley per sequence and no growth to wait for, a single call passes through firing
    // and ending and loads the countdown of 9.
    Put8(kP + 8, 1);
    Put8(kP + 11, 9);
    Put8(kMachine + 1953, 1);
    Put16(kS + 14, 0);
    Call(game::kCVolleys, {kMachine, kS});
    EXPECT_TRUE(CallsAre(s, {game::kLockOn, game::kPay, game::kMotionNow, game::kVolleySequenceEnd}));
    EXPECT_EQ(Get16(kS + 18), 9);
    EXPECT_EQ(Get32(kS + 80), game::kCReady);
    EXPECT_EQ(Get32(kS + 20), 1u);
  }
  {
    // A step other than 0, 1 and 2 does nothing after the lock-on update.
    StandIns t;
    t.Add(game::kLockOn);
    // The slot is not laid again, so the state left by the block above is the background here;
    // only the step is changed to one that has no branch.
    Put16(kS + 14, 3);
    // Taken after the step is put, so an empty difference means that the call itself wrote nothing
    // in the machine area.
    MemorySnapshot snap({{kMachine, 0x2200}});
    Call(game::kCVolleys, {kMachine, kS});
    EXPECT_TRUE(CallsAre(t, {game::kLockOn}));
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
