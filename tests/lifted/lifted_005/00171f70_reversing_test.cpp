// Tests of the reversing gun unit's set-up and state routines
// (generated/guest/lifted_005/00171f70.cpp): the set-up as the unit machinery reaches it, through
// the dispatcher, and one frame per distance band and angle test outcome.
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

constexpr u32 kSetUp = 0x00172CC0, kState = 0x00172D98;

void PutUnit(u8 base) {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put8(kParams + 178, base);
}

TEST(ReversingSetUp, GroundContactCountdownStateAndLoopingSound) {
  struct Case {
    u8 base;
    u32 r1, r2;
    u32 countdown;
  };
  // n = base + 5 x ((r2 & 0xFFFF) x 5 >> 16); countdown = ((r1 & 0xFFFF) x n) >> 16.
  const std::vector<Case> cases = {
      {10, 0x8000, 0xFFFF, 15},         // n 30
      {10, 0x7FFF8000, 0x40000000, 5},  // low 16 bits only: n 10
      {0, 0xFFFF, 0x3333, 0},           // n 0
      {7, 0xFFFF, 0x3334, 11},          // n 12
  };
  Rows rows({kSetUp});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.r1 << " " << k.r2);
    StandIns s;
    s.Add(game::kRandom, Draws({k.r1, k.r2}));
    s.Add(game::kSetState);
    s.Add(game::kSoundRecord, StandIns::Returns(0x1234));
    PutUnit(k.base);
    Put32(kUnit + 192, 0xDEADBEEF);
    Put64(kUnit + 112, 0x1274000000005678ull);
    Put32(kUnit + 16, 0xFFFFFFFF);
    Put8(kUnit + 121, 0xEE);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kSetUp);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kSoundRecord}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), kState);
    const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
    EXPECT_EQ(sound.Arg(0), kParams + 112);
    EXPECT_EQ(sound.Arg(1), kBody + 16);
    EXPECT_EQ(sound.Arg(2), 1u);
    EXPECT_EQ(sound.fpr[0], Bits(1.0f));
    EXPECT_EQ(Get32(kUnit + 192), game::kBodyRoutine);
    EXPECT_EQ(Get64(kUnit + 112), 0x1234000000005678ull) << "bit 54 cleared";
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    EXPECT_EQ(Get8(kUnit + 121), 0x34u) << "low byte of the voice";
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 192, 4}, {kUnit + 112, 8}, {kUnit + 16, 4}, {kUnit + 121, 1}}), "");
  }
}

enum class Act { kNone, kForward, kReverse, kTurn };

struct FrameCase {
  const char* name;
  float d;
  std::vector<float> diffs;  // f0 of the signed differences, in call order
  Act act;
  float q;  // f0 of the angular distance
  bool shot;
};

TEST(ReversingFrame, BandsAngleTestsMovesTurnsAndShotTolerance) {
  // Divisor 8, yaw offset 0.5, near bounds 0.3 (target) and 0.2 (own), far bounds 0.4 and 0.1,
  // shot tolerance 0.25. atan2 gives 1.0, the wrap stand-in passes it on: y = 1.5. Heading 0.5,
  // target heading -0.5, speed 2, turn step 0.0625; sinf 0.5, cosf 0.25. The turn stand-in
  // writes 0.75 as the new heading.
  const std::vector<FrameCase> cases = {
      {"beyond the range", 400.5f, {}, Act::kNone, 0, false},
      {"exactly 400, far band, forward", 400.0f, {0.5f, 0.05f}, Act::kForward, 0.2f, true},
      {"far band, own test fails: reverse", 151.0f, {0.5f, 0.1f}, Act::kReverse, 0.25f, false},
      {"far band, target test on the bound: turn", 151.0f, {0.4f}, Act::kTurn, 0.1f, true},
      {"exactly 150 is the middle band", 150.0f, {}, Act::kTurn, 0.3f, false},
      {"exactly 60 is the middle band", 60.0f, {}, Act::kTurn, 0.0f, true},
      {"near band, reverse", 59.0f, {0.35f, 0.1f}, Act::kReverse, 0.1f, true},
      {"near band, own test on the bound: forward", 59.0f, {0.35f, 0.2f}, Act::kForward, 0.2f, true},
      {"near band, target test on the bound: turn", 59.0f, {0.3f}, Act::kTurn, 0.25f, false},
  };
  Rows rows({kState, game::kVectorSub});
  for (const FrameCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.d));
    s.Add(game::kLead);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDiff, FloatDraws(k.diffs));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kStageMove);
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kTurnTo, StandIns::Writes(kBody + 36, VecBytes({0.75f})));
    s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.q));
    s.Add(game::kReversingShot);
    s.Add(game::kCentre);
    PutUnit(10);
    PutVec(0x0043E974, {8.0f, 0.5f, 0.3f, 0.2f, 0.4f, 0.1f, 0.25f});
    PutF32(kParams + 76, 0.0625f);
    PutF32(kParams + 84, 2.0f);
    PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
    PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
    PutF32(kBody + 36, 0.5f);
    PutF32(kTarget + 36, -0.5f);
    PutF32(kUnit + 48, -8.0f);
    Put32(kUnit + 16, 5);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kTarget, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 112;
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kState);
    EXPECT_EQ(GetF32(kUnit + 56), k.d);
    if (k.act == Act::kNone) {
      ASSERT_TRUE(CallsAre(s, {game::kTargetDistance}));
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 56, 4}}), "");
      continue;
    }
    // Each written call keeps its site whichever band and action run (the subtraction runs for
    // real): the two differences, the move's three calls, the turn, the test, the shot, the centre.
    std::vector<u32> order = {game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap};
    std::vector<u32> ras = {kState + 16, kState + 24, kState + 40, kState + 48};
    for (size_t i = 0; i < k.diffs.size(); ++i) {
      order.push_back(game::kAngleDiff);
      ras.push_back(kState + 56 + 8 * static_cast<u32>(i));
    }
    if (k.act == Act::kTurn) {
      order.push_back(game::kTurnTo);
      ras.push_back(kState + 96);
    } else {
      order.insert(order.end(), {game::kSine, game::kCos, game::kStageMove});
      ras.insert(ras.end(), {kState + 72, kState + 80, kState + 88});
    }
    order.push_back(game::kAngleDist);
    ras.push_back(kState + 104);
    if (k.shot) {
      order.push_back(game::kReversingShot);
      ras.push_back(kState + 112);
    }
    order.push_back(game::kCentre);
    ras.push_back(kState + 120);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(s.Calls(game::kLead)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.d / 8.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(2.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(GetF32(kUnit + 48), 1.5f);
    const auto& diffs = s.Calls(game::kAngleDiff);
    for (size_t i = 0; i < diffs.size(); ++i) {
      EXPECT_EQ(diffs[i].fpr[0], Bits(1.5f));
      EXPECT_EQ(diffs[i].fpr[1], Bits(i == 0 ? -0.5f : 0.5f)) << "target's heading, then the unit's";
    }
    float heading = 0.5f;
    if (k.act == Act::kTurn) {
      const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
      EXPECT_EQ(turn.Arg(0), kBody + 36);
      EXPECT_EQ(turn.fpr[0], Bits(1.5f));
      EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
      heading = 0.75f;
    } else {
      EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.5f));
      EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.5f));
      const RecordedCall& move = s.Calls(game::kStageMove)[0];
      EXPECT_EQ(move.Arg(0), kUnit);
      EXPECT_EQ(move.Arg(1), kBody);
      EXPECT_EQ(move.Arg(2), frame);
      const float sign = k.act == Act::kForward ? -1.0f : 1.0f;
      // v.x = (-+S) sin h, v.y and v.w the offset's (2 and the aim point's w 1), v.z = (-+S) cos h.
      EXPECT_EQ(move.windows.at(0), VecBytes({sign * 1.0f, 2.0f, sign * 0.5f, 1.0f}));
    }
    EXPECT_EQ(s.Calls(game::kAngleDist)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(s.Calls(game::kAngleDist)[0].fpr[1], Bits(heading)) << "the heading read anew";
    if (k.shot) {
      EXPECT_EQ(s.Calls(game::kReversingShot)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kReversingShot)[0].Arg(1), kBody);
    }
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    EXPECT_EQ(Get32(kUnit + 16), 5u) << "the state routine leaves the countdown alone";
    if (k.act == Act::kTurn) {
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 4}, {kUnit + 56, 4}, {kBody + 36, 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 4}, {kUnit + 56, 4}}), "");
    }
  }
}

// Chain: the state routine with its real shot decision: a heading inside the tolerance runs the
// countdown once per frame and fires when it has run out.
TEST(ReversingFrame, ChainCountsDownOncePerFrameThenFires) {
  Rows rows({kState, game::kReversingShot, game::kVectorSub});
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(100.0f));
  s.Add(game::kLead);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo);
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kCentre);
  s.Add(game::kChance, StandIns::Returns(1));
  s.Add(game::kLineBlocked, StandIns::Returns(0));
  s.Add(game::kUnitFire);
  s.Add(game::kRandom, StandIns::Returns(0xFFFF));
  PutUnit(6);
  PutVec(0x0043E974, {8.0f, 0.0f, 0.3f, 0.2f, 0.4f, 0.1f, 0.25f});
  Put32(kUnit + 16, 2);
  const std::vector<u32> after = {1, 0, 26, 25};  // reload 6 + 5 x 4
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kState);
    EXPECT_EQ(Get32(kUnit + 16), after[i]);
  }
  ASSERT_EQ(s.Calls(game::kUnitFire).size(), 1u);
  EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(3), kTarget);
  EXPECT_EQ(s.Calls(game::kRandom).size(), 1u);
}

}  // namespace
