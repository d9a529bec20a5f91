// Tests of the walking shooter of random size (generated/guest/lifted_005/00165088.cpp): the size
// split of the init, the standing state's countdown, aiming and shots, and the walking state's
// entry motion, damped turn, one-in-three stop and step sounds. Values are short binary
// fractions, so every EE operation on them is exact.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

constexpr u32 kInit = 0x00167560;
// The size gives the upper bound for the return addresses of the two random draws.
constexpr u32 kWalkSize = 840;  // the walking state's code bytes
constexpr u32 kInitSize = 304, kStandSize = 328, kDecisionSize = 320;

// The first draw behaves as if divided by 0x4000 and reduced modulo 10: 0 gives mode 2, 1 and 2
// give mode 0, and 3 to 9 give mode 1. Thus 0x28000 + 5 wraps round to 0 and mode 2. The second
// draw sets the countdown to 30 * (draw mod 5) + 30, so 9 counts as 4 and gives 150.
TEST(WalkerInit, SizeSplitScaleAndCountdown) {
  struct Case {
    u32 r1, r2;
    u32 mode, countdown;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x3FFF, 0, 2, 30}, {0x4000, 1, 0, 60}, {0xBFFF, 2, 0, 90}, {0xC000, 3, 1, 120},
      {0x27FFF, 4, 1, 150}, {0x28000 + 5, 9, 2, 150},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.r1);
    Rows rows({kInit});
    StandIns s;
    // The order of the script matters: the size split uses the first draw and the countdown the
    // second.
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2)}));
    // The copy stands in by writing the scale row of the mode: (0.5 + m, 2 + m).
    s.Add(game::kCopyQuadword, [](Context& c) {
      // The mode is recovered from the source address, as the rows are 16 bytes apart. A wrong row
      // therefore also spoils the scaled sizes checked below.
      const u32 m = (static_cast<u32>(c.gpr[lifted::kA1]) - 0x003CAB50) / 16;
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0.5f + static_cast<float>(m), 2.0f + static_cast<float>(m), 1, 1});
    });
    s.Add(game::kSetState);
    LayUnit();
    // With all bits set beforehand, the expected word shows that bit 54 alone is cleared.
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    PutF32(kBody + 212, 4.0f);
    PutF32(kBody + 216, 10.0f);
    RunUnit(kInit);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kCopyQuadword, game::kSetState}));
    EXPECT_EQ(Get64(kUnit + 112), 0xFFBFFFFFFFFFFFFFull);
    EXPECT_EQ(Get32(kUnit + 20), k.mode);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), kBody + 48);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), 0x003CAB50 + 16 * k.mode);
    // The height takes the full y scale, while the width takes the mean of the x scale and 1. In
    // mode 2 the scales are 2.5 and 4, so the height goes from 10 to 40 and the width from 4 to 4
    // * 1.75 = 7. Both need the copy to have run first.
    const float sx = 0.5f + static_cast<float>(k.mode), sy = 2.0f + static_cast<float>(k.mode);
    EXPECT_EQ(GetF32(kBody + 216), 10.0f * sy);
    EXPECT_EQ(GetF32(kBody + 212), 4.0f * (sx * 0.5f + 0.5f));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kWalkState);
    // The body receives the address of its own routine, the one tested next.
    EXPECT_EQ(Get32(kBody + 132), game::kWalkerBodyRoutine);
    // The split's draw and the countdown's draw are two calls, as are the copy and the state change.
    EXPECT_TRUE(OwnSites(ReturnAddresses(s), kInit, kInitSize));
  }
}

TEST(WalkerBodyRoutine, SavesItsVariableArgumentsBelowSp) {
  Rows rows({game::kWalkerBodyRoutine});
  Context ctx = NewGuestContext();
  // The six values differ, and the first and last use the upper 32 bits, so a swapped register or
  // a 32-bit store would be noticed.
  ctx.gpr[lifted::kA2] = 0x1111111122222222ull;
  ctx.gpr[lifted::kA3] = 0x3;
  ctx.gpr[lifted::kT0] = 0x4;
  ctx.gpr[lifted::kT1] = 0x5;
  ctx.gpr[lifted::kT2] = 0x6;
  ctx.gpr[lifted::kT3] = 0xFFFFFFFF80000000ull;
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  // The window reaches 64 bytes to either side of the stack pointer, so a store at or above it, in
  // the caller's frame, would be caught as well.
  MemorySnapshot snap({{sp - 64, 128}});
  CallGuest(ctx, game::kWalkerBodyRoutine);
  EXPECT_EQ(Get64(sp - 48), 0x1111111122222222ull);
  EXPECT_EQ(Get64(sp - 40), 3u);
  EXPECT_EQ(Get64(sp - 32), 4u);
  EXPECT_EQ(Get64(sp - 24), 5u);
  EXPECT_EQ(Get64(sp - 16), 6u);
  EXPECT_EQ(Get64(sp - 8), 0xFFFFFFFF80000000ull);
  EXPECT_EQ(snap.ChangesOutside({{sp - 48, 48}}), "");
}

// The count is lowered first and the new value decides. If it is a multiple of 40, 0 included, the
// frame is for a shot; otherwise it is for aiming. So 42 stores 41 and aims, while 41 stores 40
// and shoots. The distance is asked for in both kinds of frame.
TEST(WalkerStand, CountdownAimAndShotsEveryFortieth) {
  struct Case {
    const char* name;
    i16 phase;
    i32 count;
    float d;
    u8 flags90;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {"entry, aims", 0, 42, 10.0f, 0, {game::kMotionKeep, game::kTargetDistance, game::kFacingYaw}},
      {"stores 40: shoots", 1, 41, 300.0f, 0, {game::kTargetDistance, game::kCentre, game::kFire}},
      {"stores 0: shoots", 1, 1, 10.0f, 0, {game::kTargetDistance, game::kCentre, game::kFire}},
      {"out of reach", 1, 41, 300.5f, 0, {game::kTargetDistance}},
      {"released", 1, 41, 10.0f, 0x40, {game::kTargetDistance}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kStandState});
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.d));
    s.Add(game::kFacingYaw, StandIns::ReturnsFloat(1.25f));
    AddAll(s, {game::kMotionKeep, game::kCentre, game::kFire});
    LayUnit();
    Put16(kUnit + 110, static_cast<u16>(k.phase));
    Put32(kUnit + 16, static_cast<u32>(k.count));
    // The 0x40 flag is tested after the distance call, so a released unit still asks for the
    // distance but does not shoot.
    Put8(kUnit + 90, k.flags90);
    Put32(kUnit + 304, kOther);
    PutF32(kUnit + 60, 0.0f);
    RunUnit(game::kStandState);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.count - 1);
    // Phase 0 starts the motion once and moves to 1 in the same run, which also goes on to count
    // down and aim.
    EXPECT_EQ(Get16(kUnit + 110), 1u);
    if (k.phase == 0) {
      const RecordedCall& m = s.Calls(game::kMotionKeep)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 1u);
      EXPECT_EQ(m.Arg(2), 10u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    // The yaw goal is refreshed in aiming frames and left alone in shooting frames, where it stays
    // at the 0 planted above.
    EXPECT_EQ(GetF32(kUnit + 60), s.Calls(game::kFacingYaw).empty() ? 0.0f : 1.25f);
    if (!s.Calls(game::kFire).empty()) {
      const RecordedCall& c = s.Calls(game::kCentre)[0];
      EXPECT_EQ(c.Arg(1), kOther);
      const RecordedCall& f = s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      // The shot is aimed at the point the centre routine has just written for the target body, so
      // the centre call has to come first.
      EXPECT_EQ(f.Arg(3), c.Arg(0));
      EXPECT_EQ(f.Arg(4), 0u);
    }
  }
}

TEST(WalkerStand, EndOfTheCountdownDrawsCountdownThenModeThenWalks) {
  Rows rows({game::kStandState});
  StandIns s;
  s.Add(game::kRandom, StandIns::Script({StandIns::Returns(13), StandIns::Returns(8)}));
  s.Add(game::kSetState);
  LayUnit();
  Put16(kUnit + 110, 1);
  // Starting from 0 takes the end-of-countdown path, which asks for no distance and neither aims
  // nor shoots.
  Put32(kUnit + 16, 0);
  RunUnit(game::kStandState);
  ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState}));
  // The first draw, 13, counts as 3 and gives 16 * 3 + 20 = 68. The second, 8, leaves 2 when
  // divided by 3 and becomes the new mode.
  EXPECT_EQ(Get32(kUnit + 16), 16u * 3 + 20);
  EXPECT_EQ(Get32(kUnit + 20), 2u);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kWalkState);
  // The countdown's draw and the mode's draw are two calls.
  EXPECT_TRUE(OwnSites(ReturnAddresses(s), game::kStandState, kStandSize));
}

// Mode 1: damping 0.5, gain 0.25, factor 0.75. Thresholds 0.25 / 0.125, small rates 0.0625 /
// 0.03125, yaw wrap at 3 (step 2) and -3 (step 2).
struct Walk {
  StandIns s;
  // diff is the yaw error handed to the turn, frame the motion frame that decides on step sounds,
  // and flat the distance that picks the entry motion. The default of 50 is within the near range.
  Walk(float diff, u32 frame, float flat = 50.0f) {
    s.Add(game::kFlatToTarget, StandIns::ReturnsFloat(flat));
    s.Add(game::kFacingYaw, StandIns::ReturnsFloat(0.625f));
    s.Add(game::kDifference, StandIns::ReturnsFloat(diff));
    s.Add(game::kMotionFrame, StandIns::Returns(frame));
    AddAll(s, {game::kMotionKeep, game::kMotionMove, game::kSoundStart, game::kRandom, game::kSetState});
    // Mode 1 reads the second row of each table, so the values go 12 bytes into the first and 4
    // bytes into the second. Using mode 0 would hide a wrong stride.
    PutVec(0x003CAB10 + 12, {0.5f, 0.25f});
    PutF32(0x003CAB38 + 4, 0.75f);
    PutVec(0x0043E340, {0.25f, 0.125f, 0.0625f, 0.03125f, 3.0f, 2.0f, -3.0f, 2.0f});
    LayUnit();
    Put32(kUnit + 20, 1);
    Put16(kUnit + 110, 1);
    // A countdown of 10 keeps the end-of-countdown draws out of the turn tests; tests that need
    // them set their own count.
    Put32(kUnit + 16, 10);
    PutF32(kBody + 36, 1.0f);
    Put16(kParams + 112, 0x0123);
    // The two bytes are packed into a single argument for the sound, 0x45 in the low half and 0x67
    // in the high half, giving 0x00670045.
    Put8(kParams + 114, 0x45);
    Put8(kParams + 115, 0x67);
    PutF32(kParams + 116, 0.5f);
  }
};

TEST(WalkerWalk, EntryMotionByTheFlatDistance) {
  for (float flat : {100.0f, 100.5f}) {
    SCOPED_TRACE(flat);
    Rows rows({game::kWalkState});
    Walk w(0.0f, 0, flat);
    // Walk sets phase 1, so it is put back to 0 here to reach the entry step.
    Put16(kUnit + 110, 0);
    RunUnit(game::kWalkState);
    const RecordedCall& m = w.s.Calls(game::kMotionKeep).at(0);
    // The limit belongs to the near side: exactly 100 starts motion 3, and 100.5 starts motion 2.
    EXPECT_EQ(m.Arg(1), flat > 100.0f ? 2u : 3u);
    EXPECT_EQ(m.Arg(2), 20u);
    EXPECT_EQ(m.Arg(3), 1u);
    EXPECT_EQ(Get16(kUnit + 110), 1u);
    EXPECT_EQ(w.s.Calls(game::kFlatToTarget)[0].Arg(0), kUnit);
  }
}

TEST(WalkerWalk, DampedTurnTowardTheTarget) {
  struct Case {
    const char* name;
    float diff, rate;
    float rate_after, yaw_after;
  };
  const std::vector<Case> cases = {
      {"small difference, small rate: rate dropped", 0.125f, 0.03125f, 0.0f, 1.0f},
      {"small difference, small negative rate", -0.0625f, -0.015625f, 0.0f, 1.0f},
      {"small difference, larger rate", 0.125f, 0.0625f, 0.0625f, 1.0625f},
      {"large difference", 0.25f, 0.0f, 0.0625f, 1.0625f},
      {"large negative difference", -0.125f, 0.0f, -0.03125f, 0.96875f},
      {"wraps down", 10.0f, 4.0f, 4.5f, 1.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kWalkState});
    Walk w(k.diff, 0);
    // The rate has to be set after Walk is built, because its constructor lays out the unit.
    PutF32(kUnit + 48, k.rate);
    RunUnit(game::kWalkState);
    // The new rate is 0.5 * rate + 0.25 * diff. A difference of 0.25 from rest gives 0.0625. The
    // rate is dropped to 0 if difference and rate are both small, and a value on a threshold no
    // longer counts as small.
    EXPECT_EQ(GetF32(kUnit + 48), k.rate_after);
    // The yaw starts at 1.0 and gains the new rate. In the wrapping case 4.5 takes it to 5.5, and
    // two steps of 2 bring it to 1.5, so one subtraction would not be enough.
    EXPECT_EQ(GetF32(kBody + 36), k.yaw_after);
    EXPECT_EQ(GetF32(kUnit + 60), 0.625f);
    EXPECT_EQ(w.s.Calls(game::kMotionMove)[0].fpr[1], Bits(0.75f));
    EXPECT_EQ(w.s.Calls(game::kDifference)[0].fpr[0], Bits(0.625f));
    // The difference is taken against the yaw as it was before this frame's turn.
    EXPECT_EQ(w.s.Calls(game::kDifference)[0].fpr[1], Bits(1.0f));
  }
}

TEST(WalkerWalk, CountdownStepSoundsAndTheOneInThreeStop) {
  struct Case {
    const char* name;
    // A count of 4 is lowered to 3 and the frame goes on to the step sound check. A count of 0
    // skips that check, even on frame 5, and draws twice instead.
    i32 count;
    u32 frame;
    u32 second_draw;
    std::vector<u32> tail;  // calls after the turn
    i32 count_after;
  };
  const std::vector<Case> cases = {
      {"frame 5 plays", 4, 5, 0, {game::kMotionFrame, game::kSoundStart}, 3},
      {"frame 20 plays", 4, 20, 0, {game::kMotionFrame, game::kSoundStart}, 3},
      {"frame 6 is quiet", 4, 6, 0, {game::kMotionFrame}, 3},
      {"end, draw mod 3 = 0 stands", 0, 5, 9, {game::kRandom, game::kRandom, game::kSetState}, 90},
      {"end, draw mod 3 = 1 walks on", 0, 5, 10, {game::kRandom, game::kRandom}, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kWalkState});
    Walk w(0.0f, k.frame);
    // The first draw renews the countdown and the second chooses the state. The 7 yields 90, which
    // agrees with the init's 30 * (7 mod 5) + 30.
    w.s.Add(game::kRandom, StandIns::Script({StandIns::Returns(7), StandIns::Returns(k.second_draw)}));
    Put32(kUnit + 16, static_cast<u32>(k.count));
    RunUnit(game::kWalkState);
    // The move and the turn run in this order in all five cases, so a walker still moves in the
    // frame in which it decides to stop.
    std::vector<u32> order = {game::kMotionMove, game::kFacingYaw, game::kDifference};
    order.insert(order.end(), k.tail.begin(), k.tail.end());
    ASSERT_EQ(w.s.Order(), order);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.count_after);
    if (!w.s.Calls(game::kSoundStart).empty()) {
      const RecordedCall& snd = w.s.Calls(game::kSoundStart)[0];
      EXPECT_EQ(snd.Arg(0), 0x0123u);
      EXPECT_EQ(snd.Arg(1), 0x00670045u);
      EXPECT_EQ(snd.Arg(2), kBody + 16);
      EXPECT_EQ(snd.fpr[0], Bits(0.5f));
      EXPECT_EQ(w.s.Calls(game::kMotionFrame)[0].Arg(1), kBody);
    }
    if (!w.s.Calls(game::kSetState).empty()) {
      // The case with a draw of 10 has no state change: the walker keeps its state with a fresh
      // countdown of 90.
      EXPECT_EQ(w.s.Calls(game::kSetState)[0].Arg(1), game::kStandState);
    }
    // The countdown's draw and the choice's draw are two calls: each returns to a place of its own
    // inside the routine.
    const auto& draws = w.s.Calls(game::kRandom);
    if (!draws.empty()) {
      // Increasing addresses tie the first draw to the earlier site, and the bounds in the loop
      // keep both inside the walking routine.
      EXPECT_LT(draws[0].Ra(), draws[1].Ra());
      for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_GT(draws[i].Ra(), game::kWalkState) << i;
        EXPECT_LT(draws[i].Ra(), game::kWalkState + kWalkSize) << i;
      }
    }
  }
}

}  // namespace

// ---- two-armed walker: set-up, state routine and decisions ----

namespace {

constexpr u32 kArmsInit = 0x00167B48;

TEST(ArmsInit, PartsOffMotionThenTheTopsHeight) {
  Rows rows({kArmsInit});
  StandIns s;
  constexpr u32 kParts = 0x01010000;
  // The part-mask stand-in changes part 26's y, so the copy shows it is read after the calls.
  s.Add(game::kPartMask, [](Context&) { PutF32(kParts + 26 * 256 + 132, 12.5f); });
  s.Add(game::kSetState);
  LayUnit();
  Put32(kBody + 160, kParts);
  // Part records are 256 bytes apart. The 3.0 is the value before the calls, so finding it in the
  // unit at the end would mean the height was read too early.
  PutF32(kParts + 26 * 256 + 132, 3.0f);
  Put32(kUnit + 192, 0x00123456);
  // Bits 0 and 2 are planted to show that setting bit 54 keeps the rest. The random-size walker's
  // init clears this same bit.
  Put64(kUnit + 112, 0x0000000000000005ull);
  RunUnit(kArmsInit);
  ASSERT_TRUE(CallsAre(s, {game::kPartMask, game::kPartMask, game::kPartMask, game::kPartMask, game::kPartMask,
                           game::kSetState}));
  // The order is not ascending and is checked call by call; each part is passed with a third
  // argument of 0.
  const std::vector<u64> parts = {26, 28, 27, 31, 30};
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(s.Calls(game::kPartMask)[i].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kPartMask)[i].Arg(1), parts[i]);
    EXPECT_EQ(s.Calls(game::kPartMask)[i].Arg(2), 0u);
  }
  EXPECT_EQ(GetF32(kUnit + 48), 12.5f);
  EXPECT_EQ(Get32(kUnit + 192), 0u);
  EXPECT_EQ(Get64(kUnit + 112), 0x0040000000000005ull);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kArmsState);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), kReturnSentinel);
}

TEST(ArmsState, DecisionsWhenEnabledThenActionsThenTheWordMoved) {
  for (bool bit51 : {true, false}) {
    SCOPED_TRACE(bit51);
    Rows rows({game::kArmsState});
    StandIns s;
    // The faked decision adds a bit to the command word, so the word seen by the actions tells
    // whether the decisions ran before them.
    s.Add(game::kArmsDecision, [](Context&) { Put16(kUnit + 124, static_cast<u16>(Get16(kUnit + 124) | 0x10)); });
    s.Add(game::kArmsActions);
    // The word is captured during the call because the state routine clears it afterwards.
    s.Capture(game::kArmsActions, {StandIns::At(kUnit + 124, 2)});
    LayUnit();
    Put64(kUnit + 112, bit51 ? u64{1} << 51 : 0);
    // A bit already present in the word must reach the actions even when the decisions are
    // switched off.
    Put16(kUnit + 124, 0x8000);
    RunUnit(game::kArmsState);
    const u16 word = bit51 ? 0x8010 : 0x8000;
    if (bit51) {
      ASSERT_TRUE(CallsAre(s, {game::kArmsDecision, game::kArmsActions}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kArmsActions}));
    }
    EXPECT_EQ(s.Calls(game::kArmsActions)[0].windows[0],
              (std::vector<u8>{static_cast<u8>(word), static_cast<u8>(word >> 8)}));
    EXPECT_EQ(s.Calls(game::kArmsActions)[0].Arg(1), kBody);
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    // The word moves to offset 126 as offset 124 is cleared, so the next run starts with an empty
    // word while the last one can still be read.
    EXPECT_EQ(Get16(kUnit + 126), word);
  }
}

TEST(ArmsDecision, CloseChanceWeaponPickApproachAndAim) {
  struct Case {
    const char* name;
    // A flat distance under 120 rolls, and one above 230 approaches provided the home distance is
    // under 250. The limits themselves do neither. The picking cases use a home distance of 999 to
    // keep the approach out of the way.
    float flat, home;
    // The pick depends on the count before it is lowered: 1 becomes 0 without a pick, while 0 and
    // -2 pick at once and start a new period.
    i32 countdown;
    u32 r1, r2;
    bool rolls, approach, picks;
    u8 weapon;
    i32 countdown_after;
  };
  const std::vector<Case> cases = {
      {"near: rolls", 119.5f, 0.0f, 5, 0, 0, true, false, false, 0x77, 4},
      {"at 120: no roll", 120.0f, 0.0f, 1, 0, 0, false, false, false, 0x77, 0},
      {"approach", 230.5f, 249.5f, 5, 0, 0, false, true, false, 0x77, 4},
      {"at 230: no approach", 230.0f, 0.0f, 5, 0, 0, false, false, false, 0x77, 4},
      {"home at 250: no approach", 300.0f, 250.0f, 5, 0, 0, false, false, false, 0x77, 4},
      {"pick entry 0", 300.0f, 999.0f, 0, 819199, 0, false, false, true, 0, 120},
      {"pick entry 1", 300.0f, 999.0f, -2, 819200, 983039, false, false, true, 1, 179},
      {"pick, remainders", 300.0f, 999.0f, 0, 1638400 + 5, 983040 + 16384 * 7, false, false, true, 0, 127},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kArmsDecision});
    StandIns s;
    // The look-ahead routine fills a record supplied by its caller. Offsets 36 and 64, the flat
    // and home distances, are the two fields the decisions are tested on.
    s.Add(game::kLookAhead, [home = k.home, flat = k.flat](Context& c) {
      const u32 rec = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(rec + 36, flat);
      PutF32(rec + 64, home);
    });
    s.Add(game::kChance, StandIns::Returns(1));
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2)}));
    s.Add(game::kArmsAim);
    LayUnit();
    Put32(kUnit + 304, kOther);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    // 0x77 matches no weapon entry used here, so it shows that the byte is untouched when nothing
    // is picked.
    Put8(kUnit + 9, 0x77);
    Put16(kUnit + 124, 0x0100);
    RunUnit(game::kArmsDecision);
    std::vector<u32> order = {game::kLookAhead};
    if (k.rolls) order.push_back(game::kChance);
    if (k.picks) {
      order.push_back(game::kRandom);
      order.push_back(game::kRandom);
    }
    order.push_back(game::kArmsAim);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(Get32(kUnit + 368), kOther);
    const u32 rec = static_cast<u32>(s.Calls(game::kLookAhead)[0].Arg(1));
    EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(2), kOther);
    if (k.rolls) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 2u);
    }
    EXPECT_EQ(Get16(kUnit + 124), 0x0100u | (k.rolls ? 0x2000u : 0u) | (k.approach ? 0x10u : 0u));
    // The first draw counts in units of 16384 modulo 100. 819199 is still in unit 49 and picks
    // entry 0, 819200 is unit 50 and picks entry 1, and 1638400 + 5 wraps to unit 0.
    EXPECT_EQ(Get8(kUnit + 9), k.weapon);
    // A new period is 120 plus the second draw in units of 16384 modulo 60: 983039 falls in unit
    // 59 and gives 179, and 983040 + 16384 * 7 wraps to 7 and gives 127.
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown_after);
    const RecordedCall& aim = s.Calls(game::kArmsAim)[0];
    EXPECT_EQ(aim.Arg(0), kUnit);
    EXPECT_EQ(aim.Arg(1), kBody);
    // The aim gets the very record the look-ahead filled, so both work from the same prediction.
    EXPECT_EQ(aim.Arg(2), rec);
    // The weapon's draw and the period's draw are two calls.
    EXPECT_TRUE(OwnSites(ReturnAddresses(s), game::kArmsDecision, kDecisionSize));
  }
}

}  // namespace

namespace {

// Frame by frame: entering the stand with a countdown of 120 shoots in the frames that store 80,
// 40 and 0 and aims in every other; the next frame draws and walks.
TEST(WalkerStand, FrameByFrameFromACountdownOf120) {
  Rows rows({game::kStandState});
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(50.0f));
  s.Add(game::kFacingYaw, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kRandom, StandIns::Returns(0));
  AddAll(s, {game::kMotionKeep, game::kCentre, game::kFire, game::kSetState});
  LayUnit();
  // The first run already lowers the count to 119, so the 120 runs of the loop store 119 down to
  // 0.
  Put32(kUnit + 16, 120);
  std::vector<i32> shots;
  for (int frame = 0; frame < 120; ++frame) {
    const size_t before = s.Calls(game::kFire).size();
    RunUnit(game::kStandState);
    // The count is read after the run, so the list holds the stored values at which a shot was
    // fired.
    if (s.Calls(game::kFire).size() != before) shots.push_back(static_cast<i32>(Get32(kUnit + 16)));
  }
  EXPECT_EQ(shots, (std::vector<i32>{80, 40, 0}));
  // The yaw is asked for in the 120 frames less the 3 that shoot.
  EXPECT_EQ(s.Calls(game::kFacingYaw).size(), 117u);
  EXPECT_EQ(s.Calls(game::kMotionKeep).size(), 1u) << "the entry motion once";
  EXPECT_TRUE(s.Calls(game::kSetState).empty());
  // Run 121 finds the count at 0 and draws instead of counting. Both draws return 0, so the new
  // countdown is 16 * 0 + 20 = 20.
  RunUnit(game::kStandState);
  ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRandom).size(), 2u);
  EXPECT_EQ(Get32(kUnit + 16), 20u);
}

}  // namespace
