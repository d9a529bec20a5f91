// The computer pilot's set-up, per-frame step and per-frame sub-steps at their interface: the
// delay bytes, the record's binding to both machines and the opponent snapshot ring, the call
// order of both steps, the five queued button groups, the once-a-second jitter roll, the slot
// runners and the length test. Callees in other slices are recording stand-ins; the run queues,
// the memset and the soft-double routines are the real ones. Expected values are the game's
// edge cases and worked numbers.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kLength = 0x00134CE8;
// The soft-double routines the pilot calls, with the routines they call in turn.
constexpr u32 kSoftDouble[] = {0x0029AE80, 0x0029B9F0, 0x0029BB20, 0x0029BBC0, 0x0029BE00,
                               0x0029BE58, 0x0029BEC0, 0x0029C2D0, 0x0029C3E8, 0x0029C660,
                               0x0029C690, 0x0029C6E8, 0x0029C7F8, 0x0029D258, 0x0029D288};
// The word the frame's routines build up. The word of the frame before is kept next to it, at +16.
constexpr u32 kButtons = game::kCpuPilotRecords + 12;

class PilotFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kPilotStep, game::kJitter, game::kIdle, game::kEquipmentUse, game::kRunBehaviour,
                  game::kPilotSetUp, game::kDelayBytes, game::kRunTactic, game::kRunSwitch, kLength, game::kPush,
                  game::kAppend, game::kTake134C80, game::kFill}) {
      AddGameRow(table_, a);
    }
    for (u32 a : kSoftDouble) AddGameRow(table_, a);
    table_.Register();
  }
  GuestTable table_;
};

TEST_F(PilotFrame, DelayBytesFromTheDelayLevel) {
  // The level is the halfword at +7170 and keep the word at +7184 of the parameter block.
  struct Case {
    u16 level;
    u32 keep;
    std::vector<u8> bytes;  // +7200 .. +7211
    u32 v0, v1;
  };
  // Twelve filler bytes: the expected content when nothing may be written, and two more than the
  // routine fills.
  const std::vector<u8> poison(12, 0xCD);
  // clang-format off
  const Case cases[] = {
      {0, 0, {0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0xCD, 0xCD}, 0, 0},
      {45, 0, {8, 8, 8, 8, 8, 8, 8, 8, 45, 45, 0xCD, 0xCD}, 45, 45},
      {10, 0, {1, 1, 1, 1, 1, 1, 1, 3, 10, 10, 0xCD, 0xCD}, 10, 10},  // 80 / 45 = 1
      {1440, 0, {0, 0, 0, 0, 0, 0, 0, 3, 0xA0, 0xA0, 0xCD, 0xCD}, 1440, 0xA0},  // 256 wraps to 0
      {45, 0x11, poison, 1, 45},  // bit 0: the stored bytes stay
  };
  // clang-format on
  for (const Case& k : cases) {
    Poison(game::kPilotParamBlocks + 7168, 64);
    // The first seven bytes are level x 8 / 45, cut to a whole number: 45 gives 8 and 10 gives 1.
    // The eighth is the same value but at least 3. The ninth is the level itself and the tenth the
    // level but at least 1, so level 0 still stores 1 there.
    Put16(game::kPilotParamBlocks + 7170, k.level);
    Put32(game::kPilotParamBlocks + 7184, k.keep);
    MemorySnapshot snap({{game::kPilotParamBlocks + 7168, 64}});
    Context ctx = NewGuestContext();
    // The second argument is an arbitrary pattern, so a result that merely passed it through would
    // be noticed.
    SetArgs(ctx, {game::kPilotParamBlocks, 0x12345678});
    const GuestResult r = CallGuest(ctx, game::kDelayBytes, Returns::kWordPair);
    EXPECT_EQ(GetBytes(game::kPilotParamBlocks + 7200, 12), k.bytes) << k.level;
    EXPECT_EQ(static_cast<u32>(r.v0), k.v0) << k.level;
    // v1 holds the level as a byte: 1440 is 0x5A0 and comes back as 0xA0, while v0 keeps the full
    // value.
    EXPECT_EQ(static_cast<u32>(r.v1), k.v1) << k.level;
    EXPECT_EQ(snap.ChangesOutside({{game::kPilotParamBlocks + 7200, 10}}), "");
  }
}

TEST_F(PilotFrame, SetUpBindsTheRecordFillsTheRingAndEndsInTheBehaviourChoice) {
  for (i16 delay : {i16{0}, i16{5}}) {
    StandIns s;
    s.Add(game::kQueueSetup);
    // The snapshot delay at +76 is written by the behaviour set-up, after the record has been
    // cleared. The set-up must read it only after this call when it places the ring's read
    // pointer.
    s.Add(game::kBehaviourSetup, [delay](Context&) { Put16(game::kCpuPilotRecords + 76, static_cast<u16>(delay)); });
    s.Add(game::kTacticSetup);
    s.Add(game::kSwitchSetup);
    // The choice is made inside the weapon choice. Slot 2 reaching kTakeWeapon shows that the
    // set-up reads +288 after that call and not before.
    s.Add(game::kWeaponChoice, [](Context&) { Put8(game::kCpuPilotRecords + 288, 2); });
    s.Add(game::kTakeWeapon);
    // An odd pair of results, to show that the set-up returns what the behaviour choice returned,
    // in both registers.
    s.Add(game::kBehaviourChoice, StandIns::ReturnsPair(0x55, 0x66));
    // The filler covers 16 bytes before and after the record, which lets the checks at the end
    // catch a clear that runs over either edge.
    Poison(game::kCpuPilotRecords - 16, 12368 + 32);
    // The machine's own index is its first word. With 1 here the set-up must take machine 0 as the
    // opponent.
    Put32(game::kOwn, 1);
    Put16(game::kOwn + 188, 4);
    // Two different pointers, so that a mix-up shows: the one at +1932 belongs to the switch
    // set-up and the one at +1944 to the tactic set-up.
    Put32(game::kOwn + 1932, 0x00601000);
    Put32(game::kOwn + 1944, 0x00602000);
    // The snapshot takes the 16 bytes at +80, then the float at +48 and the one at +100. All six
    // values differ, so each can be followed into the ring.
    PutRecord(game::kMachine0, {F32(48, 0.125f), F32(80, 1), F32(84, 2), F32(88, 3), F32(92, 4), F32(100, -0.5f)});
    Put32(game::kPilotParamBlocks + 7184, 1);  // the delay bytes stay
    Put32(game::kCpuPilotRecords + 12368, 0xCDCDCDCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0, game::kOwn});
    const GuestResult r = CallGuest(ctx, game::kPilotSetUp, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0x55u);
    EXPECT_EQ(r.v1, 0x66u);
    // The order matters: the weapon choice needs the weapon records made by the behaviour set-up,
    // and the behaviour choice needs the slots loaded by kTakeWeapon.
    ASSERT_EQ(s.Order(),
              (std::vector<u32>{game::kQueueSetup, game::kBehaviourSetup, game::kTacticSetup, game::kSwitchSetup,
                                game::kWeaponChoice, game::kTakeWeapon, game::kBehaviourChoice}));
    EXPECT_EQ(s.Calls(game::kQueueSetup)[0].Arg(0), game::kCpuPilotRecords);
    EXPECT_EQ(s.Calls(game::kBehaviourSetup)[0].Arg(0), game::kPilotParamBlocks);
    EXPECT_EQ(s.Calls(game::kTacticSetup)[0].Arg(0), game::kCpuPilotRecords);
    EXPECT_EQ(s.Calls(game::kTacticSetup)[0].Arg(1), 0x00602000u);
    EXPECT_EQ(s.Calls(game::kTacticSetup)[0].Arg(2), game::kPilotParamBlocks);
    EXPECT_EQ(s.Calls(game::kSwitchSetup)[0].Arg(1), 0x00601000u);
    EXPECT_EQ(s.Calls(game::kTakeWeapon)[0].Arg(0), 2u);
    // The return address and stack pointer are those of the set-up's own caller, so its frame is
    // already gone when the behaviour choice starts.
    EXPECT_EQ(s.Calls(game::kBehaviourChoice)[0].Ra(), kReturnSentinel);  // entered as the last act
    EXPECT_EQ(s.Calls(game::kBehaviourChoice)[0].Sp(), kTestSp);
    EXPECT_EQ(Get32(game::kCurrentMachine), game::kOwn);
    EXPECT_EQ(Get32(game::kDriven), game::kOwn);
    EXPECT_EQ(Get32(game::kCurrentRecord), game::kCpuPilotRecords);
    EXPECT_EQ(Get32(game::kOpponent), game::kMachine0);  // index 1: the other machine is 0
    EXPECT_EQ(Get32(game::kCpuPilotRecords), 0u);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 4), game::kOwn);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 8), game::kMachine0);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0u);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 16), 0u);
    EXPECT_EQ(Get16(game::kOwn + 188), 0u);
    // -1 means that no behaviour is active. The behaviour choice that follows can then treat
    // whichever slot it picks as a change and load its values.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10212), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12324), game::kCpuPilotRecords + 10272);
    // The two ring pointers start as far apart as the delay: for 5 the second is 5 x 32 = 160
    // bytes ahead, at +10432, and for 0 they are equal.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12320), game::kCpuPilotRecords + 10272 + 32u * static_cast<u32>(delay));
    // All 64 entries are filled with the opponent's present state, so the first frames read a
    // valid snapshot although none has been recorded yet. 64 x 32 = 2048 bytes reach from +10272
    // to +12320, where the pointers begin.
    for (u32 i = 0; i < 64; ++i) {
      const u32 e = game::kCpuPilotRecords + 10272 + 32 * i;
      // If an entry's first 16 bytes differ from the machine's, the expected side becomes an empty
      // vector and the check fails. The remaining fields are tested one by one below.
      EXPECT_EQ(GetBytes(e, 32),
                GetBytes(game::kMachine0 + 80, 16) == GetBytes(e, 16) ? GetBytes(e, 32) : std::vector<u8>{});
      EXPECT_EQ(GetF32(e), 1.0f);
      EXPECT_EQ(GetF32(e + 12), 4.0f);
      EXPECT_EQ(GetF32(e + 16), 0.125f);
      EXPECT_EQ(GetF32(e + 20), -0.5f);
      EXPECT_EQ(Get64(e + 24), 0u);
    }
    EXPECT_EQ(Get32(game::kCpuPilotRecords - 4), 0xCDCDCDCDu);        // the memset keeps to the record
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12368), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 300), 0u);
  }
}

// The per-frame step over a record whose queues hold delays 0 and 0: the frame's decisions are
// one stand-in (the behaviour slot runner) that ORs the frame's scripted word into +12.
class PilotStep : public PilotFrame {
 protected:
  void Lay() {
    Poison(game::kCpuPilotRecords, 12368);
    // 0x1234 stands for the word sent last frame. The chance of 0 at +52 keeps the jitter off
    // unless a test sets its own.
    PutRecord(game::kCpuPilotRecords,
              {U32(0, 0), U32(4, game::kOwn), U32(8, game::kMachine0), U32(12, 0x1234), F32(52, 0.0f)});
    // Six queues of 46 bytes lie back to back from +9932 to +10208. All zero means empty, with
    // both delays 0.
    for (u32 q : {9932u, 9978u, 10024u, 10070u, 10116u, 10162u})
      PutBytes(game::kCpuPilotRecords + q, std::vector<u8>(46, 0));
    // The frame's request flags follow directly after the queues, as one 64-bit field.
    Put64(game::kCpuPilotRecords + 10208, 0);
  }
  // Every routine the step calls to decide something is replaced, so the only bits in the word are
  // those that decide puts there.
  void Everything(StandIns& s, std::function<void(Context&)> decide) {
    for (u32 a : {game::kPerception, game::kBehaviourChoice, game::kWeaponChoice, game::kEvasion, game::kEquipmentUse,
                  game::kRunTactic, game::kRunSwitch, game::kRandom, game::kJitter}) {
      s.Add(a);
    }
    s.Add(game::kRunBehaviour, decide);
  }
  u32 Step() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    const GuestResult r = CallGuest(ctx, game::kPilotStep, Returns::kWordPair);
    // The word is returned in both result registers and also stays at +12, where the next step
    // finds it as the last word.
    EXPECT_EQ(r.v0, r.v1);
    EXPECT_EQ(static_cast<u32>(r.v0), Get32(kButtons));
    return static_cast<u32>(r.v0);
  }
};

TEST_F(PilotStep, CallOrderArgumentsAndTheWordsOfTheFrame) {
  Lay();
  StandIns s;
  Everything(s, [](Context&) {});
  // 7 is not a multiple of 60, so neither rand nor the jitter may show up in the order below.
  Put32(game::kFrameCounter, 7);
  Step();
  ASSERT_EQ(s.Order(),
            (std::vector<u32>{game::kPerception, game::kBehaviourChoice, game::kWeaponChoice, game::kRunBehaviour,
                              game::kEvasion, game::kRunTactic, game::kEquipmentUse, game::kRunSwitch}));
  EXPECT_EQ(s.Calls(game::kPerception)[0].Arg(0), game::kCpuPilotRecords);
  // The perception routine gets last frame's word as its second argument, although +12 has to be
  // cleared for the new frame.
  EXPECT_EQ(s.Calls(game::kPerception)[0].Arg(1), 0x1234u);
  EXPECT_EQ(s.Calls(game::kRunTactic)[0].Arg(0), game::kCpuPilotRecords);
  EXPECT_EQ(s.Calls(game::kRunSwitch)[0].Arg(0), game::kCpuPilotRecords);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 16), 0x1234u);
  // The step sets the three globals again from the fields of the record, because the sub-steps
  // find their data through them.
  EXPECT_EQ(Get32(game::kCurrentRecord), game::kCpuPilotRecords);
  EXPECT_EQ(Get32(game::kDriven), game::kOwn);
  EXPECT_EQ(Get32(game::kOpponent), game::kMachine0);
}

TEST_F(PilotStep, UnqueuedBitsPassAtOnceQueuedGroupsThroughTheirQueues) {
  Lay();
  // Frame by frame: the word the decisions make, the word sent (from the queue model beside
  // these tests, each group through a fresh queue of delays 0/0). CROSS, first appended
  // non-zero, goes out one frame late; SQUARE and RIGHT, behind appended zeros, seven frames
  // late; the upper 16 bits and the seven unqueued bits go out in their own frame.
  struct Frame {
    // Some rows traced: CROSS decided in frame 0 is held back and goes out in frame 1, while bit
    // 16 of frame 1 leaves at once. CROSS of frame 2 goes out in frame 3, and 0x8020 decided in
    // frame 3 goes out in frame 10.
    u32 decided, sent;
  };
  // clang-format off
  const Frame frames[] = {
      {0x0000530F, 0x0000130F}, {0x00014000, 0x00014000}, {0x00004001, 0x00004001}, {0x00008020, 0x00004000},
      {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0x00008020}, {0, 0},
  };
  // clang-format on
  size_t f = 0;
  StandIns s;
  Everything(s, [&](Context&) { Put32(kButtons, Get32(kButtons) | frames[f].decided); });
  for (f = 0; f < std::size(frames); ++f) {
    Put32(game::kFrameCounter, 1);
    EXPECT_EQ(Step(), frames[f].sent) << "frame " << f;
  }
  // After the last step +16 holds the word of the step before it, 0x8020, and that is the word as
  // sent, not as decided.
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 16), frames[std::size(frames) - 2].sent);
}

TEST_F(PilotStep, EvasionSkippedOnlyWhenTheFramesRoutinesAskForIt) {
  for (bool set_before : {true, false}) {
    Lay();
    // Flags left from the frame before must not count: the step clears the low three bits at its
    // start, so 0xFF becomes 0xF8 and evasion runs. The value 3 in the upper half has to survive.
    Put64(game::kCpuPilotRecords + 10208, set_before ? 0x00000003000000FFull : 0x0000000300000000ull);
    StandIns s;
    Everything(s, [&](Context&) {
      // Here bit 1 is set by a routine of the same frame, after the clearing and before evasion's
      // turn, so evasion is skipped and the bit is still set afterwards.
      if (!set_before) Put64(game::kCpuPilotRecords + 10208, Get64(game::kCpuPilotRecords + 10208) | 2);
    });
    Put32(game::kFrameCounter, 1);
    Step();
    EXPECT_EQ(s.Calls(game::kEvasion).size(), set_before ? 1u : 0u);
    EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), set_before ? 0x00000003000000F8ull : 0x0000000300000002ull);
  }
}

TEST_F(PilotStep, JitterRolledOnceASecondAgainstTheChance) {
  struct Case {
    // The roll happens when the counter is a multiple of 60, with 0 included and 59 and 61 not.
    // The low 16 bits of rand over 65536 must be strictly below the chance, so chance 0 never
    // jitters, even on a draw of 0, and chance 1 does on 0xFFFF.
    u32 counter;
    float chance;
    u32 rand;
    bool rolls, jitters;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1.0f, 0xFFFF, true, true},   {60, 0.5f, 0x7FFF, true, true},  // r = 0.49998
      {120, 0.5f, 0x8000, true, false},  // r = 0.5: not greater
      {59, 1.0f, 0, false, false},     {61, 1.0f, 0, false, false},    {180, 0.0f, 0, true, false},
      {240, -1.0f, 0, true, false},    {300, 1.0f, 0x7FFFFFFF, true, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    Lay();
    PutF32(game::kCpuPilotRecords + 52, k.chance);
    StandIns s;
    Everything(s, [](Context&) {});
    // This takes the place of the plain rand recorder that Everything has just added, now with the
    // case's draw.
    s.Add(game::kRandom, StandIns::Returns(k.rand));
    Put32(game::kFrameCounter, k.counter);
    Step();
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.rolls ? 1u : 0u) << k.counter;
    // Rolling and jittering are counted apart, because a roll that fails still uses up one rand
    // call.
    EXPECT_EQ(s.Calls(game::kJitter).size(), k.jitters ? 1u : 0u) << k.counter << " " << k.chance;
  }
}

TEST_F(PilotFrame, JitterMovesEachPreferenceByItsAmplitude) {
  // Preferences 2.0 with amplitude 1.0 and draws 0x0000, 0x8000, 0xFFFF; the fourth amplitude 0.
  // Doubles: 2 + 2 (u / 65536 - 0.5): 1.0, 2.0, 3 - 2^-15.
  Poison(game::kCpuPilotRecords, 12368);
  // The amplitudes are the copies at +36 and the preferences those at +272, which the behaviour
  // choice loads from the active slot.
  PutRecord(game::kCpuPilotRecords,
            {F32(36, 1), F32(40, 1), F32(44, 1), F32(48, 0), F32(272, 2), F32(276, 2), F32(280, 2), F32(284, 0.1f)});
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  StandIns s;
  // Only the low 16 bits of each draw count: 0x12340000 acts as 0 and 0x7FFFFFFF as 0xFFFF.
  s.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x12340000), StandIns::Returns(0x8000),
                                 StandIns::Returns(0x7FFFFFFF), StandIns::Returns(0x4321)}));
  MemorySnapshot snap({{game::kCpuPilotRecords, 12368}});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kJitter, Returns::kWord).Word(), 0);
  // The fourth draw is made although its amplitude is 0, so the number of rand calls does not
  // depend on the amplitudes.
  EXPECT_EQ(s.Calls(game::kRandom).size(), 4u);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 272), 1.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 276), 2.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 280), 3.0f - 1.0f / 32768);
  // 0.1 has no exact binary form. Comparing bits shows that the way to double and back leaves an
  // unmoved preference exactly as it was.
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 284), Bits(0.1f));
  EXPECT_EQ(snap.ChangesOutside({{game::kCpuPilotRecords + 272, 16}}), "");
}

TEST_F(PilotFrame, BehaviourSlotRunnerRunsTheActiveSlot) {
  constexpr u32 kRoutineA = 0x00700100, kRoutineB = 0x00700200;
  struct Case {
    u8 in_use;
    i32 active;
    bool switch_to_later;
    std::vector<u32> order;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, false, {}},
      {3, -1, false, {}},
      {3, 1, false, {kRoutineA}},
      {3, 3, false, {}},  // beyond the slots in use
      {3, 1, true, {kRoutineA, kRoutineB}},  // moved on to slot 2: it runs in the same call
  };
  // clang-format on
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    PutRecord(game::kCpuPilotRecords, {U8(289, k.in_use), U32(10212, static_cast<u32>(k.active))});
    // The behaviour's routine is at +256 of its slot. Slot 3 is given one as well, so a runner
    // that went past the three slots in use would show up as a call.
    for (u32 j = 0; j < 4; ++j) Put32(game::kCpuPilotRecords + 304 + 272 * j + 256, j == 2 ? kRoutineB : kRoutineA);
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    StandIns s;
    s.Add(kRoutineA, [&](Context&) {
      // The routine changes the active index while the runner is on slot 1. The runner reads the
      // index again for each slot, so slot 2 matches when its turn comes and runs in the same
      // frame.
      if (k.switch_to_later) Put32(game::kCpuPilotRecords + 10212, 2);
    });
    s.Add(kRoutineB);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kRunBehaviour, Returns::kWord).Word(), 0);
    ASSERT_EQ(s.Order(), k.order) << int{k.in_use} << " " << k.active;
    if (!k.order.empty()) {
      const u32 slot = game::kCpuPilotRecords + 304 + 272 * 1;
      // The routine gets its slot and the block at +80 within it.
      EXPECT_EQ(s.Calls(kRoutineA)[0].Arg(0), slot);
      EXPECT_EQ(s.Calls(kRoutineA)[0].Arg(1), slot + 80);
    }
  }
}

TEST_F(PilotFrame, EquipmentUseStepCountsLockOnAndRunsTheUseRoutine) {
  constexpr u32 kUseRoutine = 0x00700300;
  struct Case {
    // The step works only when the slot selected on the machine is also the pilot's choice. ready
    // is byte +12 of the entry, and lock_flags must have bit 1 set to count as locked.
    u8 selected, chosen, ready;
    u16 flags, cost;
    // In the rows with flag 0x20 and cost 50, an energy of 99 stops the step and 100 lets it
    // through, which is twice the cost. Without the flag the energy is not looked at: the fourth
    // row runs with 0.
    i32 energy;
    u32 target;
    u16 lock_flags;
    u32 routine, result;
    bool runs;
    u16 count;  // W+36 after, from 7
  };
  // clang-format off
  const Case cases[] = {
      {2, 1, 1, 0, 0, 0, 1, 2, kUseRoutine, 0, false, 7},      // another slot selected: nothing
      {2, 2, 1, 0x20, 50, 99, 1, 2, kUseRoutine, 0, false, 7},  // too little energy: nothing
      {2, 2, 1, 0x20, 50, 100, 1, 2, kUseRoutine, 0, true, 8},  // locked: counted
      {2, 2, 1, 0, 50, 0, 0, 2, kUseRoutine, 0, true, 0},       // no target: cleared
      {2, 2, 1, 0, 0, 0, 1, 1, kUseRoutine, 0, true, 0},        // not locked: cleared
      {2, 2, 0, 0, 0, 0, 0, 0, kUseRoutine, 0, true, 7},        // not ready: kept, routine runs
      {2, 2, 1, 0, 0, 0, 1, 2, kUseRoutine, 1, true, 0},        // the routine asks for a clear
      {2, 2, 1, 0, 0, 0, 1, 2, 0, 0, false, 8},                 // no routine
  };
  // clang-format on
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    // The weapon record and the entry are both addressed by the slot selected on the machine, so
    // the first case shows that the choice is compared before either is used.
    const u32 w = game::kCpuPilotRecords + 9008 + 192 * k.selected, e = game::kOwn + 2224 + 128 * k.selected;
    PutRecord(game::kCpuPilotRecords, {U8(288, k.chosen)});
    // +36 is the lock counter, starting at 7 so that keeping, counting and clearing give 7, 8 and
    // 0. +184 is the use routine, and may be 0.
    PutRecord(w, {U16(36, 7), U32(176, 0x00601234), U32(184, k.routine)});
    PutRecord(e, {U8(12, k.ready), U16(28, k.cost), U16(44, k.flags)});
    PutRecord(game::kOwn,
              {U32(8, static_cast<u32>(k.energy)), U8(28, k.selected), U32(304, k.target), U16(318, k.lock_flags)});
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    StandIns s;
    // A non-zero result clears the counter after it has been counted up, so 7 goes to 8 and then
    // to 0.
    s.Add(kUseRoutine, StandIns::Returns(k.result));
    MemorySnapshot snap({{game::kCpuPilotRecords, 12368}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kEquipmentUse);
    ASSERT_EQ(s.Calls(kUseRoutine).size(), k.runs ? 1u : 0u) << int{k.chosen} << " " << k.energy;
    if (k.runs) {
      const RecordedCall& call = s.Calls(kUseRoutine)[0];
      // The routine has six arguments: the weapon record, the word at its +176, the entry, the
      // block at +48 of the record, the entry once more, and the machine.
      EXPECT_EQ(call.Arg(0), w);
      EXPECT_EQ(call.Arg(1), 0x00601234u);
      EXPECT_EQ(call.Arg(2), e);
      EXPECT_EQ(call.Arg(3), w + 48);
      EXPECT_EQ(call.Arg(4), e);
      EXPECT_EQ(call.Arg(5), game::kOwn);
    }
    EXPECT_EQ(Get16(w + 36), k.count);
    // Nothing else in the pilot's record may change, whether or not the routine runs.
    EXPECT_EQ(snap.ChangesOutside({{w + 36, 2}}), "");
  }
}

TEST_F(PilotFrame, TacticAndSwitchRunnersCountTheFramesOfTheirPhase) {
  constexpr u32 kRoutine = 0x00700400;
  // Both blocks keep a frame count at +4, but the phase is at +2 in the tactic block and at +0 in
  // the switch block.
  constexpr u32 kTactic = game::kCpuPilotRecords + 9776, kSwitch = game::kCpuPilotRecords + 9920;
  struct Case {
    u32 fn;
    u8 kind;
    u32 routine;
    int change;  // 0 none, 1 phase, 2 count, 3 both rewritten to what they were
    bool runs;
    u32 count;  // from 41
  };
  // Tactic kind 3 does nothing, not even count, while the switch runner has no such test and runs
  // whatever the kind is. Without a routine both still count, 41 to 42.
  const Case cases[] = {
      {game::kRunTactic, 3, kRoutine, 0, false, 41}, {game::kRunTactic, 0, 0, 0, false, 42},
      {game::kRunTactic, 1, kRoutine, 0, true, 42},  {game::kRunTactic, 1, kRoutine, 1, true, 0},
      {game::kRunTactic, 1, kRoutine, 3, true, 42},  {game::kRunSwitch, 3, kRoutine, 0, true, 42},
      {game::kRunSwitch, 0, 0, 0, false, 42},        {game::kRunSwitch, 0, kRoutine, 1, true, 0},
      {game::kRunSwitch, 0, kRoutine, 2, true, 9},
  };
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    const bool tactic = k.fn == game::kRunTactic;
    const u32 slot = tactic ? kTactic : kSwitch;
    const u32 phase_at = tactic ? slot + 2 : slot;
    // Both blocks are laid for every case, each with phase 5 and count 41. For the switch rows the
    // kind still goes into the tactic block, to show that it has no effect there.
    PutRecord(kTactic, {U8(0, k.kind), U16(2, 5), U32(4, 41), U32(128, k.routine)});
    PutRecord(kSwitch, {U16(0, 5), U32(4, 41), U32(8, k.routine)});
    Put32(game::kDriven, game::kOwn);
    StandIns s;
    // The routine may move its block to another phase and set the count itself. The runner then
    // leaves the count alone, so a new phase starts at 0 and not at 1, and a count set to 9 stays
    // 9.
    s.Add(kRoutine, [&](Context&) {
      if (k.change == 1) {
        Put16(phase_at, 6);
        Put32(slot + 4, 0);
      }
      if (k.change == 2) Put32(slot + 4, 9);
      // Writing back the same values must look like no change: the runner compares the phase and
      // count before and after the call, so the frame is still counted and gives 42.
      if (k.change == 3) {
        Put16(phase_at, 5);
        Put32(slot + 4, 41);
      }
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kCpuPilotRecords});
    CallGuest(ctx, k.fn);
    ASSERT_EQ(s.Calls(kRoutine).size(), k.runs ? 1u : 0u) << std::hex << k.fn << " " << int{k.kind};
    if (k.runs) {
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(0), slot);
      // The tactic routine works on the data at +64 of its block, the switch routine on an area of
      // the machine at +6240.
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(1), tactic ? kTactic + 64 : game::kOwn + 6240);
    }
    EXPECT_EQ(Get32(slot + 4), k.count) << std::hex << k.fn << " " << int{k.kind} << " " << k.change;
  }
}

TEST_F(PilotFrame, LengthTest) {
  struct Case {
    float x, y, z;
    i32 v0;
  };
  // The result is 1 from a length of 0.5 upwards, the limit included. The second row shows that
  // the sign drops out, and the third has length 0.354 although its components add up to 0.5.
  const Case cases[] = {{0, 0, 0.5f, 1}, {0, -0.5f, 0, 1}, {0.25f, 0, 0.25f, 0}, {0, 0, 0, 0}, {3, 4, 0, 1}};
  for (const Case& k : cases) {
    PutRecord(0x00500000, {F32(0, k.x), F32(4, k.y), F32(8, k.z)});
    Context ctx = NewGuestContext();
    // The vector is taken from the second argument.
    SetArgs(ctx, {0, 0x00500000});
    const GuestResult r = CallGuest(ctx, kLength, Returns::kWord);
    EXPECT_EQ(r.Word(), k.v0) << k.x << " " << k.y << " " << k.z;
    // f0 ends as 0.5 in all rows, even for the vector of length 5, so it holds the limit and not
    // the length.
    EXPECT_EQ(r.f0, Bits(0.5f));
  }
}

}  // namespace
}  // namespace zo2zori::testing
