// The computer pilot's behaviour choice, weapon choice, usable test and behaviour-slot loading
// at their interface. The ramps and the shortfall factor are the real ones; slot and record
// routines (evaluation, factor, progress, switch-in, rating) and the slot builder are recording
// stand-ins with scripted results. Expected choices follow from the game's rating rules with
// round numbers.
#include <gtest/gtest.h>

#include <bit>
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

// These addresses are written into the routine fields of slots and weapon records, so the code
// under test reaches them through the record. Each has its own address, which lets a recorded call
// be tied to the field it came through.
constexpr u32 kEval = 0x00700000, kEvalActive = 0x00700010, kFactor = 0x00700020, kProgress = 0x00700030,
              kAdmit = 0x00700040, kRating = 0x00700050;

// Slots start at +304 with a stride of 272 bytes, so slot 1 is at +576. Thirty-two of them end at
// 304 + 32 x 272 = 9008, exactly where the weapon records begin.
u32 Slot(u32 i) { return game::kCpuPilotRecords + 304 + 272 * i; }
// The weapon records have a stride of 192 bytes: record 1 is at 9008 + 192 = +9200.
u32 Weapon(u32 j) { return game::kCpuPilotRecords + 9008 + 192 * j; }
// Equipment entries lie inside the machine, 128 bytes each. Five of them fill 2224 up to 2864, the
// offset of the byte that holds the slot count.
u32 Entry(u32 j) { return game::kOwn + 2224 + 128 * j; }

class Choice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kBehaviourChoice, game::kWeaponChoice, game::kUsable, game::kTakeWeapon, game::kRising,
                  game::kFalling, game::kShortfall, game::kVectorSub}) {
      AddGameRow(table_, a);
    }
    table_.Register();
    // Poisoning the whole record first means that a field a test forgot to lay reads as filler
    // rather than as a plausible zero.
    Poison(game::kCpuPilotRecords, 12368);
    // The two choice routines take no arguments. They find their record and machine through these
    // two globals, so both must be set before Run.
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
  }
  // No arguments go in and no result comes back, so the tests judge these routines only by the
  // memory they change and the calls they make.
  static void Run(u32 fn) {
    Context ctx = NewGuestContext();
    CallGuest(ctx, fn);
  }
  GuestTable table_;
};

// Slot i: weight w, kind, no routines, preferences 10i + 1 .. 10i + 4, amplitudes 10i + 5 ..
void LaySlot(u32 i, float weight, u8 kind = 2) {
  const u32 s = Slot(i);
  // The zero fill leaves all the routine fields null, which is what "no routine" means here. Tests
  // add routines afterwards with PutRecord.
  PutBytes(s, std::vector<u8>(272, 0));
  // The 0xEE bytes at +2 and +8 are there to be cleared: a slot that becomes active must end with
  // zeros in both fields. +60 and +62 carry the slot's minimum and hold frames, made distinct by
  // the index, so slot 1 has 21 and 41.
  PutRecord(s, {U8(0, kind), U8(2, 0xEE), U32(8, 0xEEEEEEEE), F32(12, weight), U16(60, static_cast<u16>(20 + i)),
                U16(62, static_cast<u16>(40 + i))});
  // For slot 1 this gives preferences 11 to 14 at +28 and amplitudes 15 to 18 at +44, so a copy
  // taken from the wrong slot or the wrong block shows up in the values.
  for (u32 k = 0; k < 4; ++k) {
    PutF32(s + 28 + 4 * k, static_cast<float>(10 * i + 1 + k));
    PutF32(s + 44 + 4 * k, static_cast<float>(10 * i + 5 + k));
  }
}
void LayChoice(u8 count, i32 active, i32 frames, i32 minimum, i32 hold) {
  // +289 is the number of slots in use, +10212 the active index (-1 for none), +10220 the frames
  // it has run, +10224 and +10228 its minimum and hold frames, and +10256 the stuck counter.
  PutRecord(game::kCpuPilotRecords,
            {U8(289, count), U32(10212, static_cast<u32>(active)), U32(10220, static_cast<u32>(frames)),
             U32(10224, static_cast<u32>(minimum)), U32(10228, static_cast<u32>(hold)), U32(10256, 0)});
}

TEST_F(Choice, BehaviourChangesToTheBestSlotUnderItsFrameRules) {
  struct Case {
    const char* what;
    std::vector<float> weights;
    u8 first_kind;
    i32 active, frames, minimum, hold;
    i32 want_active, want_frames;
  };
  // In the last two rows slot 0 outrates active slot 1 after 3 frames with a minimum of 5. Kind 1
  // first raises the frames to the hold value: with hold 6, 6 reaches 5 and the change happens,
  // resetting the frames to 0. With hold 4, 4 is still below 5, so slot 1 stays and the count goes
  // on from there to 5.
  const Case cases[] = {
      {"no slots: index 0 at rec+304", {}, 2, -1, 0, 0, 0, 0, 0},
      {"equal ratings: the lower index", {0.2f, 0.5f, 0.5f}, 2, -1, 0, 0, 0, 1, 0},
      {"all ratings 0 or below: index 0", {0.0f, -1.0f}, 2, -1, 0, 0, 0, 0, 0},
      {"winner already active", {0.2f, 0.5f}, 2, 1, 7, 0, 0, 1, 8},
      {"below the minimum frames", {0.9f, 0.5f}, 2, 1, 3, 5, 0, 1, 4},
      {"kind 1 jumps to the hold frames", {0.9f, 0.5f}, 1, 1, 3, 5, 6, 0, 0},
      {"kind 1 with hold below minimum", {0.9f, 0.5f}, 1, 1, 3, 5, 4, 1, 5},
  };
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    LayChoice(static_cast<u8>(k.weights.size()), k.active, k.frames, k.minimum, k.hold);
    // Slot 0 is laid even when the case has no slots, because the choice falls back to index 0 and
    // copies its values all the same.
    LaySlot(0, k.weights.empty() ? 0.0f : k.weights[0], k.first_kind);
    for (u32 i = 1; i < k.weights.size(); ++i) LaySlot(i, k.weights[i]);
    StandIns s;
    Run(game::kBehaviourChoice);
    EXPECT_EQ(static_cast<i32>(Get32(game::kCpuPilotRecords + 10212)), k.want_active) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kCpuPilotRecords + 10220)), k.want_frames) << k.what;
    // The copied fields are checked only when the active index changes. In the other cases the
    // record keeps the values laid by LayChoice.
    if (k.want_active != k.active) {
      const u32 b = Slot(static_cast<u32>(k.want_active));
      // A change loads the new slot's own limits into the record: 20 + i and 40 + i, as LaySlot
      // laid them.
      EXPECT_EQ(Get32(game::kCpuPilotRecords + 10224), 20u + static_cast<u32>(k.want_active)) << k.what;
      EXPECT_EQ(Get32(game::kCpuPilotRecords + 10228), 40u + static_cast<u32>(k.want_active)) << k.what;
      // The preferences go to +272 and the amplitudes to +36. The jitter later moves the copy at
      // +272, so the slot's own values stay as the starting point.
      EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 272, 16), GetBytes(b + 28, 16)) << k.what;
      EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 36, 16), GetBytes(b + 44, 16)) << k.what;
      EXPECT_EQ(Get8(b + 2), 0u);
      EXPECT_EQ(Get32(b + 8), 0u);
      EXPECT_EQ(Get32(game::kCpuPilotRecords + 10256), 0u);
    }
  }
}

TEST_F(Choice, BehaviourRoutinesRefusalAndStuckFade) {
  // Slot 0 active with evaluation routines for both roles, a factor routine and progress; slot
  // 1 idle with an idle evaluation routine; slot 2 the winner with a switch-in routine that
  // refuses once.
  LayChoice(3, 0, 9, 0, 9);
  LaySlot(0, 1.0f);
  LaySlot(1, 1.0f);
  LaySlot(2, 1.0f);
  // +244 is the evaluation routine for an idle slot and +248 the one for the active slot. Slot 0
  // is active, so only +248 may be called for it. The word at +216 is the base from which the
  // factor routine's argument is formed, 12 bytes further on.
  PutRecord(Slot(0), {U32(244, kEval), U32(248, kEvalActive), U32(236, kFactor), U32(216, 0x00640000),
                      U32(260, kProgress)});
  // Slot 1 has both evaluation routines too, but as an idle slot it must use the one at +244.
  PutRecord(Slot(1), {U32(244, kEval), U32(248, kEvalActive)});
  PutRecord(Slot(2), {U32(252, kAdmit)});
  PutRecord(Slot(3), {U32(212, 0x00650000)});  // J: the place after the last slot rated
  // The machine's vector at +80 less the one at +112 is (5, 6, 7) - (1, 1, 1) = (4, 5, 6). The
  // fourth component is expected to stay 1, the value at +92.
  PutRecord(game::kOwn, {F32(80, 5), F32(84, 6), F32(88, 7), F32(92, 1), F32(112, 1), F32(116, 1), F32(120, 1)});
  {
    StandIns s;
    s.Add(kEval, StandIns::ReturnsFloat(0.5f));
    s.Add(kEvalActive, StandIns::ReturnsFloat(2.0f));
    s.Add(kFactor, StandIns::ReturnsFloat(0.25f));
    s.Add(kProgress, StandIns::Returns(1));
    // The vector lives in the caller's stack frame and may be overwritten later, so its 16 bytes
    // are captured at the moment of the call.
    s.Capture(kProgress, {StandIns::AtRegister(lifted::kA1, 16)});
    // The second scripted result would admit the slot. It is never used, since the repeated pass
    // does not ask again.
    s.Add(kAdmit, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    Put32(game::kCpuPilotRecords + 10256, 12);
    Run(game::kBehaviourChoice);
    // Ratings: slot 0 1 x 2 x 0.25 x shortfall(9, 9) = 0.5, slot 1 0.5, slot 2 1.0: slot 2 wins
    // and is refused. The repeated pass finds nothing above 1.0, so B stays at slot 0 (which has
    // no switch-in routine) with bi = 2: index 2 becomes active with slot 0's frames and values.
    EXPECT_EQ(s.Calls(kEvalActive).size(), 2u);
    ASSERT_EQ(s.Calls(kEval).size(), 2u);  // slot 1 only, once a pass
    // An evaluation routine gets the slot and the block at +80 inside it, the same pair that the
    // behaviour's own routine gets when it runs.
    EXPECT_EQ(s.Calls(kEval)[0].Arg(0), Slot(1));
    EXPECT_EQ(s.Calls(kEval)[0].Arg(1), Slot(1) + 80);
    // The factor routine belongs to slot 0 alone, so two calls mean one for each rating pass.
    ASSERT_EQ(s.Calls(kFactor).size(), 2u);
    EXPECT_EQ(s.Calls(kFactor)[0].Arg(0), 0x00640000u + 12);
    ASSERT_EQ(s.Calls(kProgress).size(), 2u);
    EXPECT_EQ(s.Calls(kProgress)[0].Arg(0), Slot(0));
    // This pins the place of the difference vector in the routine's stack frame, 192 bytes below
    // the entry stack pointer.
    EXPECT_EQ(s.Calls(kProgress)[0].Arg(1), kTestSp - 192);
    std::vector<u8> diff;
    // The expected bytes are built lowest byte first, the order in which guest memory holds a
    // float.
    for (float f : {4.0f, 5.0f, 6.0f, 1.0f}) {
      for (int j = 0; j < 4; ++j) diff.push_back(static_cast<u8>(Bits(f) >> (8 * j)));
    }
    EXPECT_EQ(s.Calls(kProgress)[0].windows[0], diff);
    ASSERT_EQ(s.Calls(kAdmit).size(), 1u);
    const RecordedCall& admit = s.Calls(kAdmit)[0];
    EXPECT_EQ(admit.Arg(0), Slot(2));
    EXPECT_EQ(admit.Arg(1), 0x00650000u);
    EXPECT_EQ(admit.Arg(2), Slot(3) + 80);
    EXPECT_EQ(admit.gpr[lifted::kV1], 0u);
    // Minimum frames 20 and first preference 1 are slot 0's values. Slot 2's own would be 22 and
    // 21, so these lines tell the two sources apart.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10212), 2u);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10224), 20u);
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 272), 1.0f);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10256), 0u);
  }

  // The stuck counter: 30 frames without progress leave the active rating, 31 fade it.
  for (auto [stuck, want] : {std::pair<u32, u32>{29, 0}, {30, 1}}) {
    Poison(game::kCpuPilotRecords, 12368);
    LayChoice(2, 0, 0, 0, 0);
    LaySlot(0, 1.0f);
    // The rival is only just below 1.0, so a slight fade of the active rating is enough to hand
    // over the choice.
    LaySlot(1, 0.99f);
    PutRecord(Slot(0), {U32(260, kProgress)});
    Put32(game::kCpuPilotRecords + 10256, stuck);
    StandIns t;
    t.Add(kProgress, StandIns::Returns(0));
    Run(game::kBehaviourChoice);
    // From 29 the call without progress makes 30, slot 0 keeps its 1.0 and the counter stays at
    // 30. From 30 it makes 31, the faded rating drops below 0.99, slot 1 takes over and the
    // counter restarts at 0.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10212), want) << stuck;
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10256), want == 0 ? stuck + 1 : 0u) << stuck;
  }
}

// Two equipment slots, each usable with 10 of 10 uses (ramp 1.0), ratings as given.
struct Weapons {
  // With these defaults slot 1 wins with 0.8 against 0.5, so each case names only the fields that
  // turn or confirm that result.
  float r0 = 0.5f, r1 = 0.8f;
  u8 kind0 = 0;
  u16 flags0 = 0, uses1 = 10;
  i32 energy = 100, warning = 50;
  u16 state = 0;
  float floor0 = 0, ceiling1 = 100;
  // Slot 7 does not exist on a machine with two slots. The choice can therefore never match what
  // the machine shows, and every case of the rating table ends in a TRIANGLE tap.
  u8 selected = 7, shown = 7;
  u16 multiplier = 0;
  i32 frames = 0, minimum = 0;
  u32 routine1 = 0;
  u32 prev = 0;
};
void LayWeapons(const Weapons& w) {
  // +8 is the energy, +16 the state, +28 and +29 the selected and the shown slot, +250 the
  // multiplier for the selected slot, +2864 the slot count and +2884 the energy warning level.
  PutRecord(game::kOwn, {U32(8, static_cast<u32>(w.energy)), U16(16, w.state), U8(28, w.selected), U8(29, w.shown),
                   U16(234, 0), U16(250, w.multiplier), U8(2864, 2), U32(2884, static_cast<u32>(w.warning))});
  // In an entry, +6 is the kind, +24 the uses left, +26 the full number of uses and +44 the flags,
  // where 0x20 marks equipment that runs on energy.
  PutRecord(Entry(0), {U8(6, w.kind0), U16(24, 10), U16(26, 10), U16(44, w.flags0)});
  PutRecord(Entry(1), {U8(6, 0), U16(24, w.uses1), U16(26, 10), U16(44, 0)});
  // A weapon record holds its rating at +0, its floor and ceiling at +8 and +12, its two frame
  // limits at +32 and +34, and an optional rating routine at +188.
  PutRecord(Weapon(0), {F32(0, w.r0), F32(8, w.floor0), F32(12, 100), U16(32, 11), U16(34, 12), U32(188, 0)});
  PutRecord(Weapon(1), {F32(0, w.r1), F32(8, 0), F32(12, w.ceiling1), U16(32, 21), U16(34, 22), U32(188, w.routine1)});
  // The present choice is slot 0, so a case that ends on slot 0 loads nothing and is written as -1
  // in the table.
  PutRecord(game::kCpuPilotRecords, {U32(12, 0), U32(16, w.prev), U8(288, 0), U32(10232, static_cast<u32>(w.frames)),
                      U32(10236, static_cast<u32>(w.minimum)), U32(10240, 0)});
}

TEST_F(Choice, WeaponRatingAndTheTriangleTap) {
  struct Case {
    const char* what;
    Weapons w;
    i32 chosen;  // -1: no load
  };
  // Some rows worked out: at energy 40 under warning 50, 0.9 halves to 0.45 and loses to 0.5. The
  // floor lifts 0.1 to 0.6, which beats 0.5. The ceiling cuts 5.0 to 0.7, which still beats 0.6.
  // With multiplier 4 on the selected slot, 0.3 doubles to 0.6 and beats 0.5.
  const Case cases[] = {
      {"the higher rating", {}, 1},
      {"equal ratings: the lower slot", {.r0 = 0.8f}, -1},
      {"kind 5 skipped", {.r0 = 0.9f, .r1 = 0.2f, .kind0 = 5}, 1},
      {"energy equipment under the warning level: half", {.r0 = 0.9f, .r1 = 0.5f, .flags0 = 0x20, .energy = 40}, 1},
      {"energy equipment at the warning level: whole", {.r0 = 0.9f, .r1 = 0.5f, .flags0 = 0x20, .energy = 50}, -1},
      {"energy exhausted: skipped", {.r0 = 0.9f, .r1 = 0.2f, .flags0 = 0x20, .state = 4}, 1},
      {"raised to its floor", {.r0 = 0.1f, .r1 = 0.5f, .floor0 = 0.6f}, -1},
      {"lowered to its ceiling", {.r0 = 0.6f, .r1 = 5.0f, .ceiling1 = 0.7f}, 1},
      {"few uses left: the ramp", {.uses1 = 1}, -1},  // 0.8 x 0.2 < 0.5
      {"below the minimum frames", {.frames = 3, .minimum = 5}, -1},
      {"selected slot doubled", {.r0 = 0.5f, .r1 = 0.3f, .selected = 1, .multiplier = 4}, 1},
      {"rating routine", {.routine1 = kRating}, -1},  // 0.8 x 0.1
  };
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    LayWeapons(k.w);
    StandIns s;
    s.Add(game::kTakeWeapon,
          [](Context& c) { Put8(game::kCpuPilotRecords + 288, static_cast<u8>(c.gpr[lifted::kA0])); });
    s.Add(kRating, StandIns::ReturnsFloat(0.1f));
    Run(game::kWeaponChoice);
    if (k.chosen < 0) {
      ASSERT_EQ(s.Calls(game::kTakeWeapon).size(), 0u) << k.what;
    } else {
      ASSERT_EQ(s.Calls(game::kTakeWeapon).size(), 1u) << k.what;
      EXPECT_EQ(s.Calls(game::kTakeWeapon)[0].Arg(0), static_cast<u32>(k.chosen)) << k.what;
    }
    // The rating routine gets the weapon record, its equipment entry and the block at +48 of the
    // record.
    if (k.w.routine1 != 0) {
      ASSERT_EQ(s.Calls(kRating).size(), 1u);
      EXPECT_EQ(s.Calls(kRating)[0].Arg(0), Weapon(1));
      EXPECT_EQ(s.Calls(kRating)[0].Arg(1), Entry(1));
      EXPECT_EQ(s.Calls(kRating)[0].Arg(2), Weapon(1) + 48);
    }
    // The machine shows slot 7: TRIANGLE tapped, the counters from the chosen weapon record.
    const u32 s_now = Get8(game::kCpuPilotRecords + 288);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0x1000u) << k.what;
    // The counters restart while the machine does not yet show the choice, even in cases that keep
    // slot 0.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10232), 0u) << k.what;
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10236), s_now == 1 ? 21u : 11u) << k.what;
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10240), s_now == 1 ? 22u : 12u) << k.what;
  }
  // TRIANGLE held last frame: not pressed again.
  Poison(game::kCpuPilotRecords, 12368);
  // The button counts as pressed only on the frame it goes down. With TRIANGLE already in last
  // frame's word the step leaves it up, so that a later frame can press it afresh.
  LayWeapons({.prev = 0x1000});
  {
    StandIns s;
    s.Add(game::kTakeWeapon);
    Run(game::kWeaponChoice);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0u);
  }
  // The machine shows the choice: the counter grows only while it is also selected.
  for (auto [selected, want] : {std::pair<u8, u32>{0, 4}, {1, 3}}) {
    Poison(game::kCpuPilotRecords, 12368);
    // Slot 1 at 0.1 cannot win, so the choice stays at slot 0, which the machine also shows. From
    // 3 frames the count becomes 4 if slot 0 is selected too and stays 3 if slot 1 is.
    LayWeapons({.r1 = 0.1f, .selected = selected, .shown = 0, .frames = 3});
    StandIns s;
    s.Add(game::kTakeWeapon);
    Run(game::kWeaponChoice);
    EXPECT_EQ(s.Calls(game::kTakeWeapon).size(), 0u);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 10232), want);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0u);
  }
}

TEST_F(Choice, UsableTestAndSlotLoading) {
  struct Case {
    u8 kind;
    u16 uses, flags, state;
    i16 lock;
    i32 want;
  };
  // State 4 and a lock value above 0 each rule out only equipment flagged 0x20: the sixth row has
  // both without the flag and is usable. The lock is read as signed, since -1 does not block. Kind
  // 5 is refused although it has uses left.
  const Case cases[] = {{5, 3, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0},    {0, 3, 0x20, 4, 0, 0}, {0, 3, 0x20, 0, 1, 0},
                        {0, 3, 0x20, 0, -1, 1}, {0, 3, 0, 4, 5, 1},    {4, 1, 0x20, 0, 0, 1}};
  for (const Case& k : cases) {
    PutRecord(Entry(0), {U8(6, k.kind), U16(24, k.uses), U16(44, k.flags)});
    PutRecord(game::kOwn, {U16(16, k.state), U16(234, static_cast<u16>(k.lock))});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Entry(0)});
    EXPECT_EQ(CallGuest(ctx, game::kUsable, Returns::kWord).Word(), k.want) << int{k.kind} << " " << k.uses;
  }

  // Loading slot 1: rows 0, 5 and 31 enabled; the builder refuses row 5.
  constexpr u32 kRows = 0x00660000;
  // The table is 32 rows of 32 bytes. Byte 0 of a row picks a parameter block and a non-zero byte
  // 3 enables the row.
  PutBytes(kRows, std::vector<u8>(1024, 0));
  PutRecord(kRows, {U8(0, 3), U8(3, 1)});
  PutRecord(kRows + 32 * 5, {U8(0, 4), U8(3, 1)});
  PutRecord(kRows + 32 * 31, {U8(0, 9), U8(3, 2)});
  // Row 6 names a block but is not enabled, so the builder must not be called for it.
  PutRecord(kRows + 32 * 6, {U8(0, 8), U8(3, 0)});
  // The count of 7 is left over from an earlier load and must be replaced, not added to.
  PutRecord(game::kCpuPilotRecords, {U32(80, game::kPilotParamBlocks), U8(288, 0), U8(289, 7)});
  PutRecord(Weapon(1), {U32(176, kRows), F32(28, 2.5f)});
  Put8(game::kOwn + 2864, 2);
  {
    StandIns s;
    s.Add(game::kBuildSlot, StandIns::Script({StandIns::Returns(1), StandIns::Returns(0), StandIns::Returns(1)}));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1});
    CallGuest(ctx, game::kTakeWeapon);
    const auto& calls = s.Calls(game::kBuildSlot);
    ASSERT_EQ(calls.size(), 3u);
    // The slot index moves on only after an accepted build. Row 0 fills slot 0, row 5 is refused
    // in slot 1, and row 31 is then built in slot 1 again. Blocks are 64 bytes each, so byte 0 = 9
    // gives an offset of 576, and row 31 is at 31 x 32 = 992.
    const u32 want[3][3] = {{Slot(0), game::kPilotParamBlocks + 64 * 3, kRows},
                            {Slot(1), game::kPilotParamBlocks + 64 * 4, kRows + 160},
                            {Slot(1), game::kPilotParamBlocks + 64 * 9, kRows + 992}};
    for (int i = 0; i < 3; ++i) {
      for (int a = 0; a < 3; ++a) EXPECT_EQ(calls[i].Arg(a), want[i][a]) << i << " " << a;
    }
    EXPECT_EQ(Get8(game::kCpuPilotRecords + 288), 1u);
    // Two of the three builds were accepted, and the count holds just those.
    EXPECT_EQ(Get8(game::kCpuPilotRecords + 289), 2u);
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 200), 2.5f);
  }
  // A slot at or above the machine's slot count: only the choice and a count of 0.
  Put32(game::kCpuPilotRecords + 200, 0xCDCDCDCD);
  StandIns s;
  s.Add(game::kBuildSlot);
  Context ctx = NewGuestContext();
  // The machine has two slots, so index 2 is the first one out of range.
  SetArgs(ctx, {2});
  CallGuest(ctx, game::kTakeWeapon);
  EXPECT_EQ(s.Calls(game::kBuildSlot).size(), 0u);
  EXPECT_EQ(Get8(game::kCpuPilotRecords + 288), 2u);
  EXPECT_EQ(Get8(game::kCpuPilotRecords + 289), 0u);
  // The filler still stands, so the out-of-range path leaves before it copies the weapon's +28
  // value.
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 200), 0xCDCDCDCDu);
}

}  // namespace
}  // namespace zo2zori::testing
