// The computer pilot's stage clearance probes and its steering and button rules at their
// interface. The vector add, subtract and copy, the angle sum and difference and the heading are
// the real ones (angle constants as round fixtures); the rotation, the matrix transform, the
// segment test, the pending test and the CROSS rules (where they are jumped to) are recording
// stand-ins. Values that round come from the EE float model noted beside the cases.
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

constexpr u32 kTapR3In16 = 0x001310C8, kCrossMoving = 0x00131100, kTapR3 = 0x00131338;

std::vector<u8> Vec(float x, float y, float z, float w) {
  std::vector<u8> b;
  for (float f : {x, y, z, w}) {
    for (int j = 0; j < 4; ++j) b.push_back(static_cast<u8>(Bits(f) >> (8 * j)));
  }
  return b;
}
StandIns::Behaviour WritesVector(unsigned reg, float x, float y, float z, float w, u64 v0 = 0) {
  return [=](Context& c) {
    PutRecord(static_cast<u32>(c.gpr[reg]), {F32(0, x), F32(4, y), F32(8, z), F32(12, w)});
    c.gpr[lifted::kV0] = v0;
  };
}

class Steering : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kFreeRoomProbe, game::kRelativeProbe, game::kSteer, game::kMoveToPoint, kTapR3In16,
                  kCrossMoving, game::kCrossPress, game::kRise, game::kBoost, kTapR3, game::kAngleSum130CB0,
                  game::kDiff, game::kHeading, game::kCopyQuadword, game::kAdd, game::kVectorSub}) {
      AddGameRow(table_, a);
    }
    table_.Register();
    Poison(game::kCpuPilotRecords, 12368);
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put32(game::kOpponent, game::kMachine0);
    // Angle range limits: sum and difference wrap at +-180 by 360.
    PutRecord(0x0043D7F4, {F32(0, 180), F32(4, 360), F32(8, -180), F32(12, 360), F32(32, 180), F32(36, 360),
                           F32(40, -180), F32(44, 360)});
  }
  GuestTable table_;
};

TEST_F(Steering, ProbeMeasuresFromTheLoweredStartToTheHit) {
  PutRecord(game::kOwn, {F32(0x50, 1), F32(0x54, 10), F32(0x58, 2), F32(0x5C, 1), F32(0x64, 170), F32(0xC30, 4)});
  PutF32(0x0043D824, 123.0f);
  for (u32 hit : {0u, 0x20u}) {
    StandIns s;
    s.Add(game::kRotateY);
    s.Add(game::kTransform, WritesVector(lifted::kA0, 0, 0, 10, 1));
    s.Capture(game::kTransform, {StandIns::AtRegister(lifted::kA1, 0)});
    s.Add(game::kSegment, WritesVector(lifted::kA2, 3, 11, 8, 0, hit));
    s.Capture(game::kSegment, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
    // 170 + 20 wraps to -170; the relative probe releases its frame before it jumps on.
    const GuestResult r = Call(game::kRelativeProbe, {}, Returns::kWord, {20.0f});
    ASSERT_EQ(s.Calls(game::kRotateY).size(), 1u);
    EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(-170));
    EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(0), kTestSp - 208);
    EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), 0x002AC180u);
    EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(1), kTestSp - 208);
    EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(2), 0x003C3830u);
    EXPECT_EQ(s.Calls(game::kSegment)[0].windows[0], Vec(1, 8, 2, 1));   // y less half of 4
    EXPECT_EQ(s.Calls(game::kSegment)[0].windows[1], Vec(1, 8, 12, 1));  // the probe added to the start
    EXPECT_EQ(s.Calls(game::kSegment)[0].Ra(), game::kFreeRoomProbe + 48);
    EXPECT_EQ(static_cast<u32>(r.v0), hit);
    EXPECT_EQ(r.f0, hit != 0 ? Bits(7.0f) : Bits(123.0f));  // (2, 3, 6) from the start to the hit
  }
}

TEST_F(Steering, SectorBitsTowardsAHeadingAndAPoint) {
  PutRecord(0x0043D828, {F32(0, -3), F32(4, -2), F32(8, -1), F32(12, -0.5f), F32(16, 0.5f), F32(20, 1), F32(24, 2),
                         F32(28, 3)});
  PutRecord(game::kOwn, {F32(0x64, 0)});
  struct Case {
    float d;
    u32 before, after;
  };
  // clang-format off
  const Case cases[] = {
      {-4, 0, 0x40},   {-3, 0, 0x440},     {-1.5f, 0, 0x400}, {-0.75f, 0, 0x410}, {0, 0, 0x10},
      {0.75f, 0, 0x810}, {1.5f, 0, 0x800}, {2.5f, 0, 0x840},  {3.5f, 0, 0x40},    {-4, 0x10010, 0x10050},
  };
  // clang-format on
  for (const Case& k : cases) {
    Put32(game::kCpuPilotRecords + 12, k.before);
    EXPECT_EQ(static_cast<u32>(Call(game::kSteer, {}, Returns::kWord, {k.d}).v0), k.after) << k.d;
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.after) << k.d;
  }
  // Towards a point: 1.5 and 0.86602545 across is s = 3.0 exactly under truncation (model), so
  // it steers; 0.8660254 gives s just below 3.0 and nothing is pressed or called.
  PutRecord(game::kOwn, {F32(0x50, 0), F32(0x58, 0)});
  for (auto [dz, steers] : {std::pair<u32, bool>{0x3F5DB3D8, true}, {0x3F5DB3D7, false}}) {
    StandIns s;
    s.Add(game::kArcTan, StandIns::ReturnsFloat(0.25f));
    PutRecord(0x00500000, {F32(0, 1.5f), U32(8, dz)});
    Put32(game::kCpuPilotRecords + 12, 0);
    PutRecord(0x0043D804, {F32(0, 0), F32(4, 0)});
    Call(game::kMoveToPoint, {0x00500000});
    EXPECT_EQ(s.Calls(game::kArcTan).size(), steers ? 1u : 0u);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), steers ? 0x10u : 0u);  // heading 0.25: bearing inside limit 4
  }
}

TEST_F(Steering, TapsAndCrossRules) {
  struct Case {
    u32 fn;
    u8 mode;
    u16 state;
    u32 word, prev, want;
  };
  // clang-format off
  const Case cases[] = {
      {kTapR3In16, 0, 16, 0x10, 0, 0x14},         {kTapR3In16, 0, 16, 0x10, 0x4, 0x10},
      {kTapR3In16, 0, 15, 0x10, 0, 0x10},         {kTapR3, 0, 15, 0x10, 0, 0x14},
      {kTapR3, 0, 16, 0x10, 0, 0x10},             {kCrossMoving, 0, 2, 0x10, 0, 0x4010},
      {kCrossMoving, 3, 2, 0x800, 0, 0x4800},     {kCrossMoving, 0, 8, 0x10, 0, 0x10},
      {kCrossMoving, 0, 2, 0x20, 0, 0x20},        {kCrossMoving, 1, 2, 0x10, 0, 0x10},
      {kCrossMoving, 0, 16, 0x10, 0, 0x4014},     {game::kBoost, 0, 5, 0x4010, 0x4000, 0x0010},
      {game::kBoost, 0, 5, 0x10, 0, 0x4010},            {game::kBoost, 3, 8, 0x10A0, 0, 0x50A0},
      {game::kBoost, 0, 2, 0x1CF1, 0, 0x5001},          {game::kBoost, 1, 2, 0x0CF0, 0, 0x4CF0},
      {game::kBoost, 4, 5, 0x0CF0, 0x4000, 0x4CF0},     {game::kBoost, 0, 16, 0x10, 0, 0x4004},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, k.word), U32(16, k.prev)});
    PutRecord(game::kOwn, {U16(12, k.state), U8(0x7A0, k.mode)});
    Call(k.fn);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.want)
        << std::hex << k.fn << " mode " << int{k.mode} << " state " << k.state;
  }
  // CROSS when the first queue is idle.
  struct Idle {
    u64 word;
    u16 flags;
    u32 pending;
    bool asks;
    u32 want;
  };
  const Idle idles[] = {{0x10000, 0, 0, true, 0x4000}, {0x10000, 0, 1, true, 0}, {0x10000, 1, 0, false, 0},
                        {0x20000, 0, 0, false, 0},     {0x1FFFF, 0, 0, true, 0x4000}};
  for (const Idle& k : idles) {
    Put32(game::kCpuPilotRecords + 12, 0);
    Put64(game::kOwn + 0x7A0, k.word);
    Put16(game::kOwn + 14, k.flags);
    StandIns s;
    s.Add(game::kPendingForward, StandIns::Returns(k.pending));
    Call(game::kCrossPress);
    ASSERT_EQ(s.Calls(game::kPendingForward).size(), k.asks ? 1u : 0u) << std::hex << k.word;
    if (k.asks) {
      EXPECT_EQ(s.Calls(game::kPendingForward)[0].Arg(0), game::kCpuPilotRecords + 9932);
    }
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.want);
  }
}

TEST_F(Steering, VerticalReachEntersTheCrossRules) {
  struct Case {
    float v, g, own_y, opp_y, m;
    bool enters;
  };
  // clang-format off
  const Case cases[] = {
      {0.5f, 1, 10, 10, 1, true},     // R = 0: Z = 0 > -1
      {0.5f, 1, 10, 10, -1, false},   // Z = 0 not above 1
      {0.5f, 1, 10, 10, 0, false},    // Z = 0 not above -0
      {3, 1, 10, 14, 1, false},       // R = 3: 9 - 6 = 3, not above -(-4 + 1) = 3
      {3, 1, 10, 14, 1.5f, true},     // 3 > 2.5
      {4, 1, 0, 10, 0, false},        // R = 4: 16 - 10 = 6, not above 10
      {5, 1, 0, 10, 0, false},        // R = 5: 25 - 15 = 10, not above 10
      {6, 1, 0, 10, 0, true},         // R = 6: 36 - 21 = 15 > 10
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kOwn, {F32(0x94, k.v), F32(0xBA0, k.g), F32(0x54, k.own_y)});
    PutRecord(game::kMachine0, {F32(0x54, k.opp_y)});
    StandIns s;
    s.Add(game::kBoost);
    Call(game::kRise, {}, Returns::kNothing, {k.m});
    ASSERT_EQ(s.Calls(game::kBoost).size(), k.enters ? 1u : 0u) << k.v << " " << k.m;
    if (k.enters) {
      EXPECT_EQ(s.Calls(game::kBoost)[0].Ra(), kReturnSentinel);  // a jump: back to our caller
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
