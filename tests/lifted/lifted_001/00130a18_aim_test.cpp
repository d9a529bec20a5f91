// The computer pilot's turn steering by predicted heading, its aiming and the pitch travel
// predictions at their interface. The clamped steps and the soft-double routines are the real
// ones; the wrapped sum, the angle difference, the prediction (where another routine calls it),
// the pending test and the turn routines (where they are called or jumped to) are recording
// stand-ins with scripted results. Expected values follow the game's step rules with whole
// numbers (sums like 3 + 2 + 1 added by hand).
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

constexpr u32 kSoftDouble[] = {0x0029AE80, 0x0029B9F0, 0x0029BB20, 0x0029BBC0, 0x0029BE00, 0x0029BE58, 0x0029BEC0,
                               0x0029C2D0, 0x0029C3E8, 0x0029C660, 0x0029C690, 0x0029C6E8, 0x0029C7F8, 0x0029D258,
                               0x0029D288};

class Aim : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kTurnTowards, game::kPredictYaw, game::kTurnOffset, game::kAim, game::kPitchAfter,
                  game::kFramesToCover, game::kStepUp, game::kStepDown}) {
      AddGameRow(table_, a);
    }
    for (u32 a : kSoftDouble) AddGameRow(table_, a);
    table_.Register();
    Poison(game::kCpuPilotRecords, 12368);
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put32(game::kCurrentMachine, game::kMachine0);
    PutRecord(0x0043D848, {F32(0, 180), F32(4, 360), F32(8, -180), F32(12, 360)});
    PutRecord(0x004299C8, {F32(0, 5), F32(4, 1), F32(8, 1), F32(12, 3), F32(16, -10), F32(20, 10)});
  }
  GuestTable table_;
};

TEST_F(Aim, PredictedYawAtRest) {
  struct Case {
    float yaw, speed;
    u32 state_word;
    i32 n;
    float direction, a, cap, want;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 1, 3, 1, 1, 2, 6},      // speeds 1, 2, 2; then 1
      {0, 0, 1, 0, 1, 1, 2, 1},      // n = 0: one pass; speed 1 = a adds no fall-off step
      {0, 0, 1, -4, 1, 1, 2, 1},
      {0, 0, 1, 2, -1, 1, 3, -4},    // speeds -1, -2; then -1
      {0, 0, 1, 1, 0, 1, 3, -1},     // direction 0 turns down
      {0, 5, 0, 1, 1, 1, 2, 1},      // state word masked to 0: from rest
      {0, 5, 0x10000, 1, 1, 1, 2, 3},  // flag bit 16 counts: 5 + 1 capped at 2, then 1
      {179, 0, 1, 1, 1, 1, 2, 180},  // at the limit: not wrapped
      {179.5f, 0, 1, 1, 1, 1, 2, -179.5f},
      {0, 0, 1, 1, 1, 0, 2, 0},      // a step of 0: no movement, the loops end
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kOwn, {U32(8, 0xFFFFFFFF), U32(12, k.state_word), F32(0x64, k.yaw), F32(0xA8, k.speed)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.n))});
    SetFloatArg(ctx, 0, k.direction);
    SetFloatArg(ctx, 1, k.a);
    SetFloatArg(ctx, 2, k.cap);
    EXPECT_EQ(CallGuest(ctx, game::kPredictYaw, Returns::kFloat).f0, Bits(k.want))
        << k.yaw << " " << k.n << " " << k.direction;
    EXPECT_EQ(GetF32(game::kOwn + 0xA8), k.speed);  // the machine itself is left alone
  }
}

TEST_F(Aim, TurnPressesOnlyWhenTheRestComesCloser) {
  struct Case {
    float e0, e1;
    u32 pending;
    float long_reach, short_reach;
    u32 want;
    bool asks_pending;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0.5f, 0, 0.1f, 0.1f, 0, false},        // e0 = 0: never
      {1, 0.5f, 1, 0.8f, 9, 0x20, false},        // large, same side: pressed regardless
      {-1, -0.5f, 0, 2, 0.5f, 0x80, true},       // small: not pending, at least the short reach
      {-1, -0.5f, 1, 2, 0.5f, 0, true},          // a press is still on its way
      {-1, -0.5f, 0, 2, 1.5f, 0, true},          // below the short reach
      {1, -0.5f, 0, 0.1f, 2, 0, true},           // overshoot: the short rules, below its reach
      {1, -0.5f, 0, 0.1f, 1, 0x20, true},        // overshoot, exactly the short reach
      {1, -1, 0, 0.1f, 0.1f, 0, false},          // |e1| = |e0|: not closer
      {1, 0, 0, 1, 9, 0x20, false},              // e1 = 0: the product is not negative
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, 0x10000), F32(88, k.short_reach), F32(92, k.long_reach), F32(244, 33),
                        U16(10026, 4)});
    PutRecord(game::kOwn, {F32(0x64, 7)});
    PutRecord(game::kMachine0, {F32(0xB6C, 0.25f), F32(0xB70, 0.75f)});
    StandIns s;
    s.Add(game::kWrappedSum, StandIns::ReturnsFloat(k.e0));
    s.Add(game::kPredictYaw, StandIns::ReturnsFloat(44));
    s.Add(game::kDiff, StandIns::ReturnsFloat(k.e1));
    s.Add(game::kPendingTest, StandIns::Returns(k.pending));
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, 12);
    CallGuest(ctx, game::kTurnTowards);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0x10000u | k.want) << k.e0 << " " << k.e1 << " " << k.pending;
    ASSERT_EQ(s.Calls(game::kPendingTest).size(), k.asks_pending ? 1u : 0u) << k.e0 << " " << k.e1;
    ASSERT_EQ(s.Calls(game::kPredictYaw).size(), 1u);
    const RecordedCall& predict = s.Calls(game::kPredictYaw)[0];
    EXPECT_EQ(predict.Arg(0), 5u);  // the release delay + 1
    EXPECT_EQ(predict.fpr[0], Bits(k.e0));
    EXPECT_EQ(predict.fpr[1], Bits(0.25f));
    EXPECT_EQ(predict.fpr[2], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(12));
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(-7));
    EXPECT_EQ(s.Calls(game::kDiff)[0].fpr[0], Bits(33));
    EXPECT_EQ(s.Calls(game::kDiff)[0].fpr[1], Bits(44));
    if (k.asks_pending) {
      EXPECT_EQ(s.Calls(game::kPendingTest)[0].Arg(0), game::kCpuPilotRecords + 10024);
    }
  }
  // The offset turn: yaw and offset + relative bearing wrapped, then a jump into the turn.
  PutRecord(game::kCpuPilotRecords, {F32(256, 0.5f)});
  StandIns s;
  s.Add(game::kWrappedSum, StandIns::ReturnsFloat(2.5f));
  s.Add(game::kTurnTowards);
  Context ctx = NewGuestContext();
  SetFloatArg(ctx, 0, 0.25f);
  CallGuest(ctx, game::kTurnOffset);
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(7));
  EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(0.75f));
  ASSERT_EQ(s.Calls(game::kTurnTowards).size(), 1u);
  EXPECT_EQ(s.Calls(game::kTurnTowards)[0].fpr[0], Bits(2.5f));
  EXPECT_EQ(s.Calls(game::kTurnTowards)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(game::kTurnTowards)[0].Sp(), kTestSp);
}

TEST_F(Aim, PitchButtonsByTheTravelOfOneMorePress) {
  // Step 1, decay 1, cap 3.
  struct Case {
    float e, rate, remaining, decay;
    u32 want;
  };
  // clang-format off
  const Case cases[] = {
      {0.1f, 0, 1.5f, 1, 0x100},     // F 1, D 1: L = 2 - 1 = 1 < 1.5
      {0.1f, 0, 1.0f, 1, 0},         // not strictly below
      {0.0f, -1, 0.5f, 1, 0x100},    // rate = -step still proceeds: L = 0
      {0.1f, -1.5f, 9, 1, 0},        // the rate cannot reach 0 this frame
      {0.1f, 2.5f, 6, 1, 0},         // F capped at 3, D 3: 12 - 6 = 6 = 3 + 2 + 1 + 0
      {0.1f, 2.5f, 6.5f, 1, 0x100},
      {0.1f, 0, 0, 0, 0x100},        // decay 0: D 0x7fffffff, D + 1 wraps: L = -2^31
      {-0.1f, 0, -1.5f, 1, 0x200},   // u -1, D 1: L = -2 + 1 = -1 > -1.5
      {-0.1f, 0, -1.0f, 1, 0},
      {-0.1f, 1, -0.5f, 1, 0x200},   // rate = step still proceeds: L = 0
      {-0.1f, 1.5f, -9, 1, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, 0x20), F32(240, 3), F32(260, k.remaining)});
    PutRecord(game::kOwn, {F32(0x30, 0.5f), F32(0x40, k.rate)});
    PutF32(game::kDecel, k.decay);
    StandIns s;
    s.Add(game::kTurnOffset);
    s.Add(game::kDiff, StandIns::ReturnsFloat(k.e));
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kAim);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0x20u | k.want) << k.e << " " << k.rate << " " << k.remaining;
    ASSERT_EQ(s.Calls(game::kTurnOffset).size(), 1u);
    EXPECT_EQ(s.Calls(game::kTurnOffset)[0].fpr[0], Bits(0.0f));
    EXPECT_EQ(s.Calls(game::kDiff)[0].fpr[0], Bits(3));
    EXPECT_EQ(s.Calls(game::kDiff)[0].fpr[1], Bits(0.5f));
  }
}

TEST_F(Aim, PitchTravelPredictions) {
  // Step 1, cap 3, highest pitch 10.
  struct After {
    float pitch, rate, direction;
    i32 n;
    float want;
  };
  // clang-format off
  const After afters[] = {
      {0, 0, 1, 3, 6},    {0, 0, 0, 0, 1},     {0, 0, 1, -5, 1},   {0, 0, -1, 2, -3},
      {9, 0, 1, 3, 10},   // 9 + 1 = 10 is not beyond; + 2 is: the limit
      {-9.5f, 0, -1, 3, -10}, {0, 2.5f, 1, 2, 6},  // rates 3, 3
  };
  // clang-format on
  for (const After& k : afters) {
    PutRecord(game::kOwn, {F32(0x30, k.pitch), F32(0x40, k.rate)});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = static_cast<u64>(static_cast<i64>(k.n));
    SetFloatArg(ctx, 0, k.direction);
    EXPECT_EQ(CallGuest(ctx, game::kPitchAfter, Returns::kFloat).f0, Bits(k.want)) << k.pitch << " " << k.n;
    EXPECT_EQ(GetF32(game::kOwn + 0x40), k.rate);
  }
  struct Cover {
    u32 x;
    float rate;
    i32 want;
  };
  // clang-format off
  const Cover covers[] = {
      {Bits(0), 0, 0}, {0x80000000, 0, 0}, {Bits(-0.5f), 0, 1}, {Bits(-6), 0, 3},  // -5, -3, 0
      {Bits(4), 0, 3},                                                            // 3, 1, -2
      {Bits(-0.5f), 5, 1},
  };
  // clang-format on
  for (const Cover& k : covers) {
    PutRecord(game::kOwn, {F32(0x40, k.rate)});
    Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, k.x);
    EXPECT_EQ(CallGuest(ctx, game::kFramesToCover, Returns::kWord).Word(), k.want) << std::hex << k.x;
  }
}

}  // namespace
}  // namespace zo2zori::testing
