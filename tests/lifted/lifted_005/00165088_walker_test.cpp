// Tests of the walking shooter of random size (generated/guest/lifted_005/00165088.cpp): the size
// split of the init, the standing state's countdown, aiming and shots, and the walking state's
// entry motion, damped turn, one-in-three stop and step sounds. Values are short binary
// fractions, so every EE operation on them is exact.
#include <vector>

#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

constexpr u32 kInit = 0x00167560, kBodyRoutine = 0x00167690, kStand = 0x001676B8, kWalk = 0x00167800;
constexpr u32 kVecCopy = 0x00276440, kPlayMotion = 0x00128208, kDistance = 0x00160980, kFacingYaw = 0x00161790;
constexpr u32 kCentre = 0x00159D50, kFire = 0x00161608, kFlat = 0x001609C0, kMotionMove = 0x00160120;
constexpr u32 kAngleDiff = 0x001565A8, kMotionFrame = 0x0015FC00, kStepSound = 0x001988F8;

TEST(WalkerInit, SizeSplitScaleAndCountdown) {
  struct Case {
    u32 r1, r2;
    u32 mode, countdown;
  };
  const std::vector<Case> cases = {
      {0x3FFF, 0, 2, 30}, {0x4000, 1, 0, 60}, {0xBFFF, 2, 0, 90}, {0xC000, 3, 1, 120},
      {0x27FFF, 4, 1, 150}, {0x28000 + 5, 9, 2, 150},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.r1);
    Rows rows({kInit});
    StandIns s;
    s.Add(kRand, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2)}));
    // The copy stands in by writing the scale row of the mode: (0.5 + m, 2 + m).
    s.Add(kVecCopy, [](Context& c) {
      const u32 m = (static_cast<u32>(c.gpr[lifted::kA1]) - 0x003CAB50) / 16;
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0.5f + static_cast<float>(m), 2.0f + static_cast<float>(m), 1, 1});
    });
    s.Add(kStateMove);
    LayUnit();
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    PutF(kBody + 212, 4.0f);
    PutF(kBody + 216, 10.0f);
    RunUnit(kInit);
    ASSERT_TRUE(CallsAre(s, {kRand, kRand, kVecCopy, kStateMove}));
    EXPECT_EQ(Get64(kUnit + 112), 0xFFBFFFFFFFFFFFFFull);
    EXPECT_EQ(Get32(kUnit + 20), k.mode);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    EXPECT_EQ(s.Calls(kVecCopy)[0].Arg(0), kBody + 48);
    EXPECT_EQ(s.Calls(kVecCopy)[0].Arg(1), 0x003CAB50 + 16 * k.mode);
    const float sx = 0.5f + static_cast<float>(k.mode), sy = 2.0f + static_cast<float>(k.mode);
    EXPECT_EQ(GetF32(kBody + 216), 10.0f * sy);
    EXPECT_EQ(GetF32(kBody + 212), 4.0f * (sx * 0.5f + 0.5f));
    EXPECT_EQ(s.Calls(kStateMove)[0].Arg(1), kWalk);
    EXPECT_EQ(Get32(kBody + 132), kBodyRoutine);
  }
}

TEST(WalkerBodyRoutine, SavesItsVariableArgumentsBelowSp) {
  Rows rows({kBodyRoutine});
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA2] = 0x1111111122222222ull;
  ctx.gpr[lifted::kA3] = 0x3;
  ctx.gpr[lifted::kT0] = 0x4;
  ctx.gpr[lifted::kT1] = 0x5;
  ctx.gpr[lifted::kT2] = 0x6;
  ctx.gpr[lifted::kT3] = 0xFFFFFFFF80000000ull;
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  MemorySnapshot snap({{sp - 64, 128}});
  CallGuest(ctx, kBodyRoutine);
  EXPECT_EQ(Get64(sp - 48), 0x1111111122222222ull);
  EXPECT_EQ(Get64(sp - 40), 3u);
  EXPECT_EQ(Get64(sp - 32), 4u);
  EXPECT_EQ(Get64(sp - 24), 5u);
  EXPECT_EQ(Get64(sp - 16), 6u);
  EXPECT_EQ(Get64(sp - 8), 0xFFFFFFFF80000000ull);
  EXPECT_EQ(snap.ChangesOutside({{sp - 48, 48}}), "");
}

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
      {"entry, aims", 0, 42, 10.0f, 0, {kPlayMotion, kDistance, kFacingYaw}},
      {"stores 40: shoots", 1, 41, 300.0f, 0, {kDistance, kCentre, kFire}},
      {"stores 0: shoots", 1, 1, 10.0f, 0, {kDistance, kCentre, kFire}},
      {"out of reach", 1, 41, 300.5f, 0, {kDistance}},
      {"released", 1, 41, 10.0f, 0x40, {kDistance}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kStand});
    StandIns s;
    s.Add(kDistance, StandIns::ReturnsFloat(k.d));
    s.Add(kFacingYaw, StandIns::ReturnsFloat(1.25f));
    AddAll(s, {kPlayMotion, kCentre, kFire});
    LayUnit();
    Put16(kUnit + 110, static_cast<u16>(k.phase));
    Put32(kUnit + 16, static_cast<u32>(k.count));
    Put8(kUnit + 90, k.flags90);
    Put32(kUnit + 304, kOther);
    PutF(kUnit + 60, 0.0f);
    RunUnit(kStand);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.count - 1);
    EXPECT_EQ(Get16(kUnit + 110), 1u);
    if (k.phase == 0) {
      const RecordedCall& m = s.Calls(kPlayMotion)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 1u);
      EXPECT_EQ(m.Arg(2), 10u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    EXPECT_EQ(GetF32(kUnit + 60), s.Calls(kFacingYaw).empty() ? 0.0f : 1.25f);
    if (!s.Calls(kFire).empty()) {
      const RecordedCall& c = s.Calls(kCentre)[0];
      EXPECT_EQ(c.Arg(1), kOther);
      const RecordedCall& f = s.Calls(kFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), c.Arg(0));
      EXPECT_EQ(f.Arg(4), 0u);
    }
  }
}

TEST(WalkerStand, EndOfTheCountdownDrawsCountdownThenModeThenWalks) {
  Rows rows({kStand});
  StandIns s;
  s.Add(kRand, StandIns::Script({StandIns::Returns(13), StandIns::Returns(8)}));
  s.Add(kStateMove);
  LayUnit();
  Put16(kUnit + 110, 1);
  Put32(kUnit + 16, 0);
  RunUnit(kStand);
  ASSERT_TRUE(CallsAre(s, {kRand, kRand, kStateMove}));
  EXPECT_EQ(Get32(kUnit + 16), 16u * 3 + 20);
  EXPECT_EQ(Get32(kUnit + 20), 2u);
  EXPECT_EQ(s.Calls(kStateMove)[0].Arg(1), kWalk);
}

// Mode 1: damping 0.5, gain 0.25, factor 0.75. Thresholds 0.25 / 0.125, small rates 0.0625 /
// 0.03125, yaw wrap at 3 (step 2) and -3 (step 2).
struct Walk {
  StandIns s;
  Walk(float diff, u32 frame, float flat = 50.0f) {
    s.Add(kFlat, StandIns::ReturnsFloat(flat));
    s.Add(kFacingYaw, StandIns::ReturnsFloat(0.625f));
    s.Add(kAngleDiff, StandIns::ReturnsFloat(diff));
    s.Add(kMotionFrame, StandIns::Returns(frame));
    AddAll(s, {kPlayMotion, kMotionMove, kStepSound, kRand, kStateMove});
    PutVec(0x003CAB10 + 12, {0.5f, 0.25f});
    PutF(0x003CAB38 + 4, 0.75f);
    PutVec(0x0043E340, {0.25f, 0.125f, 0.0625f, 0.03125f, 3.0f, 2.0f, -3.0f, 2.0f});
    LayUnit();
    Put32(kUnit + 20, 1);
    Put16(kUnit + 110, 1);
    Put32(kUnit + 16, 10);
    PutF(kBody + 36, 1.0f);
    Put16(kParams + 112, 0x0123);
    Put8(kParams + 114, 0x45);
    Put8(kParams + 115, 0x67);
    PutF(kParams + 116, 0.5f);
  }
};

TEST(WalkerWalk, EntryMotionByTheFlatDistance) {
  for (float flat : {100.0f, 100.5f}) {
    SCOPED_TRACE(flat);
    Rows rows({kWalk});
    Walk w(0.0f, 0, flat);
    Put16(kUnit + 110, 0);
    RunUnit(kWalk);
    const RecordedCall& m = w.s.Calls(kPlayMotion).at(0);
    EXPECT_EQ(m.Arg(1), flat > 100.0f ? 2u : 3u);
    EXPECT_EQ(m.Arg(2), 20u);
    EXPECT_EQ(m.Arg(3), 1u);
    EXPECT_EQ(Get16(kUnit + 110), 1u);
    EXPECT_EQ(w.s.Calls(kFlat)[0].Arg(0), kUnit);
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
    Rows rows({kWalk});
    Walk w(k.diff, 0);
    PutF(kUnit + 48, k.rate);
    RunUnit(kWalk);
    EXPECT_EQ(GetF32(kUnit + 48), k.rate_after);
    EXPECT_EQ(GetF32(kBody + 36), k.yaw_after);
    EXPECT_EQ(GetF32(kUnit + 60), 0.625f);
    EXPECT_EQ(w.s.Calls(kMotionMove)[0].fpr[1], Bits(0.75f));
    EXPECT_EQ(w.s.Calls(kAngleDiff)[0].fpr[0], Bits(0.625f));
    EXPECT_EQ(w.s.Calls(kAngleDiff)[0].fpr[1], Bits(1.0f));
  }
}

TEST(WalkerWalk, CountdownStepSoundsAndTheOneInThreeStop) {
  struct Case {
    const char* name;
    i32 count;
    u32 frame;
    u32 second_draw;
    std::vector<u32> tail;  // calls after the turn
    i32 count_after;
  };
  const std::vector<Case> cases = {
      {"frame 5 plays", 4, 5, 0, {kMotionFrame, kStepSound}, 3},
      {"frame 20 plays", 4, 20, 0, {kMotionFrame, kStepSound}, 3},
      {"frame 6 is quiet", 4, 6, 0, {kMotionFrame}, 3},
      {"end, draw mod 3 = 0 stands", 0, 5, 9, {kRand, kRand, kStateMove}, 90},
      {"end, draw mod 3 = 1 walks on", 0, 5, 10, {kRand, kRand}, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kWalk});
    Walk w(0.0f, k.frame);
    w.s.Add(kRand, StandIns::Script({StandIns::Returns(7), StandIns::Returns(k.second_draw)}));
    Put32(kUnit + 16, static_cast<u32>(k.count));
    RunUnit(kWalk);
    std::vector<u32> order = {kMotionMove, kFacingYaw, kAngleDiff};
    order.insert(order.end(), k.tail.begin(), k.tail.end());
    ASSERT_EQ(w.s.Order(), order);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.count_after);
    if (!w.s.Calls(kStepSound).empty()) {
      const RecordedCall& snd = w.s.Calls(kStepSound)[0];
      EXPECT_EQ(snd.Arg(0), 0x0123u);
      EXPECT_EQ(snd.Arg(1), 0x00670045u);
      EXPECT_EQ(snd.Arg(2), kBody + 16);
      EXPECT_EQ(snd.fpr[0], Bits(0.5f));
      EXPECT_EQ(w.s.Calls(kMotionFrame)[0].Arg(1), kBody);
    }
    if (!w.s.Calls(kStateMove).empty()) {
      EXPECT_EQ(w.s.Calls(kStateMove)[0].Arg(1), kStand);
    }
  }
}

}  // namespace

// ---- two-armed walker: set-up, state routine and decisions ----

namespace {

constexpr u32 kArmsInit = 0x00167B48, kArmsState = 0x00167BF8, kArmsDecision = 0x00167C58, kArmsActions = 0x00167E38;
constexpr u32 kArmsAim = 0x00171668;

TEST(ArmsInit, PartsOffMotionThenTheTopsHeight) {
  Rows rows({kArmsInit});
  StandIns s;
  constexpr u32 kParts = 0x01010000;
  // The part-mask stand-in changes part 26's y, so the copy shows it is read after the calls.
  s.Add(kPartMask, [](Context&) { PutF(kParts + 26 * 256 + 132, 12.5f); });
  s.Add(kStateMove);
  LayUnit();
  Put32(kBody + 160, kParts);
  PutF(kParts + 26 * 256 + 132, 3.0f);
  Put32(kUnit + 192, 0x00123456);
  Put64(kUnit + 112, 0x0000000000000005ull);
  RunUnit(kArmsInit);
  ASSERT_TRUE(CallsAre(s, {kPartMask, kPartMask, kPartMask, kPartMask, kPartMask, kStateMove}));
  const std::vector<u64> parts = {26, 28, 27, 31, 30};
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(s.Calls(kPartMask)[i].Arg(0), kBody);
    EXPECT_EQ(s.Calls(kPartMask)[i].Arg(1), parts[i]);
    EXPECT_EQ(s.Calls(kPartMask)[i].Arg(2), 0u);
  }
  EXPECT_EQ(GetF32(kUnit + 48), 12.5f);
  EXPECT_EQ(Get32(kUnit + 192), 0u);
  EXPECT_EQ(Get64(kUnit + 112), 0x0040000000000005ull);
  EXPECT_EQ(s.Calls(kStateMove)[0].Arg(1), kArmsState);
  EXPECT_EQ(s.Calls(kStateMove)[0].Ra(), kReturnSentinel);
}

TEST(ArmsState, DecisionsWhenEnabledThenActionsThenTheWordMoved) {
  for (bool bit51 : {true, false}) {
    SCOPED_TRACE(bit51);
    Rows rows({kArmsState});
    StandIns s;
    s.Add(kArmsDecision, [](Context&) { Put16(kUnit + 124, static_cast<u16>(Get16(kUnit + 124) | 0x10)); });
    s.Add(kArmsActions);
    s.Capture(kArmsActions, {StandIns::At(kUnit + 124, 2)});
    LayUnit();
    Put64(kUnit + 112, bit51 ? u64{1} << 51 : 0);
    Put16(kUnit + 124, 0x8000);
    RunUnit(kArmsState);
    const u16 word = bit51 ? 0x8010 : 0x8000;
    if (bit51) {
      ASSERT_TRUE(CallsAre(s, {kArmsDecision, kArmsActions}));
    } else {
      ASSERT_TRUE(CallsAre(s, {kArmsActions}));
    }
    EXPECT_EQ(s.Calls(kArmsActions)[0].windows[0], (std::vector<u8>{static_cast<u8>(word), static_cast<u8>(word >> 8)}));
    EXPECT_EQ(s.Calls(kArmsActions)[0].Arg(1), kBody);
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    EXPECT_EQ(Get16(kUnit + 126), word);
  }
}

TEST(ArmsDecision, CloseChanceWeaponPickApproachAndAim) {
  struct Case {
    const char* name;
    float flat, home;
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
    Rows rows({kArmsDecision});
    StandIns s;
    s.Add(kAim, [home = k.home, flat = k.flat](Context& c) {
      const u32 rec = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF(rec + 36, flat);
      PutF(rec + 64, home);
    });
    s.Add(kChance, StandIns::Returns(1));
    s.Add(kRand, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2)}));
    s.Add(kArmsAim);
    LayUnit();
    Put32(kUnit + 304, kOther);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put8(kUnit + 9, 0x77);
    Put16(kUnit + 124, 0x0100);
    RunUnit(kArmsDecision);
    std::vector<u32> order = {kAim};
    if (k.rolls) order.push_back(kChance);
    if (k.picks) {
      order.push_back(kRand);
      order.push_back(kRand);
    }
    order.push_back(kArmsAim);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(Get32(kUnit + 368), kOther);
    const u32 rec = static_cast<u32>(s.Calls(kAim)[0].Arg(1));
    EXPECT_EQ(s.Calls(kAim)[0].Arg(2), kOther);
    if (k.rolls) {
      EXPECT_EQ(s.Calls(kChance)[0].Arg(2), 2u);
    }
    EXPECT_EQ(Get16(kUnit + 124), 0x0100u | (k.rolls ? 0x2000u : 0u) | (k.approach ? 0x10u : 0u));
    EXPECT_EQ(Get8(kUnit + 9), k.weapon);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown_after);
    const RecordedCall& aim = s.Calls(kArmsAim)[0];
    EXPECT_EQ(aim.Arg(0), kUnit);
    EXPECT_EQ(aim.Arg(1), kBody);
    EXPECT_EQ(aim.Arg(2), rec);
  }
}

}  // namespace

namespace {

// Frame by frame: entering the stand with a countdown of 120 shoots in the frames that store 80,
// 40 and 0 and aims in every other; the next frame draws and walks.
TEST(WalkerStand, FrameByFrameFromACountdownOf120) {
  Rows rows({kStand});
  StandIns s;
  s.Add(kDistance, StandIns::ReturnsFloat(50.0f));
  s.Add(kFacingYaw, StandIns::ReturnsFloat(0.5f));
  s.Add(kRand, StandIns::Returns(0));
  AddAll(s, {kPlayMotion, kCentre, kFire, kStateMove});
  LayUnit();
  Put32(kUnit + 16, 120);
  std::vector<i32> shots;
  for (int frame = 0; frame < 120; ++frame) {
    const size_t before = s.Calls(kFire).size();
    RunUnit(kStand);
    if (s.Calls(kFire).size() != before) shots.push_back(static_cast<i32>(Get32(kUnit + 16)));
  }
  EXPECT_EQ(shots, (std::vector<i32>{80, 40, 0}));
  EXPECT_EQ(s.Calls(kFacingYaw).size(), 117u);
  EXPECT_EQ(s.Calls(kPlayMotion).size(), 1u) << "the entry motion once";
  EXPECT_TRUE(s.Calls(kStateMove).empty());
  RunUnit(kStand);
  ASSERT_EQ(s.Calls(kStateMove).size(), 1u);
  EXPECT_EQ(s.Calls(kRand).size(), 2u);
  EXPECT_EQ(Get32(kUnit + 16), 20u);
}

}  // namespace
