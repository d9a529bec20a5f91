// The computer pilot's queue and reach set-up, the queue initialisation, the second queue
// interface's entry points, the ramp travel sum, the remembered object and the idle loop at their
// interface. The clamped-step routines, the vector subtraction and the memset are the real ones.
// Expected values are worked out by hand; the reaches are sums of small integers
// (rates 1, 2, ... added by hand from the game's profile), exact in single precision.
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

constexpr u32 kIdleLoop = 0x00133670;

class PilotReach : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a :
         {game::kRemember, kIdleLoop, game::kRampTravelSum, game::kQueueSetup, game::kQueueInit, game::kPushCount,
          game::kPushZero, game::kTakeSecond, game::kStepUp, game::kStepDown, game::kVectorSub, game::kFill}) {
      AddGameRow(table_, a);
    }
  }
  GuestTable table_;
};

TEST_F(PilotReach, TravelSumOfARampedPress) {
  AddGameRow(table_, game::kPush2);
  table_.Register();
  struct Case {
    i32 n;
    float v, up, down, cap, want;
  };
  const Case cases[] = {
      {3, 0, 1, 1, 2, 6},     // 1, 2, 2 then 1, 0
      {4, 0, 1, 1, 3, 12},    // 1, 2, 3, 3 then 2, 1, 0
      {0, 0, 1, 1, 2, 0},     // one falling step, x stays 0
      {-1, 3, 1, 1, 5, 3},    // no rising step: 2, 1, 0
      {0, 0.5f, 1, 2, 2, 0},  // the falling step overshoots: 0 at once
      {1, 5, 1, 1, 2, 3},     // start above the cap: 2, then 1, 0
      {1, 0, 1, 0, 2, 2},     // a falling step of 0: the pass that leaves 1 unchanged ends it
  };
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.n))});
    SetFloatArg(ctx, 0, k.v);
    SetFloatArg(ctx, 1, k.up);
    SetFloatArg(ctx, 2, k.down);
    SetFloatArg(ctx, 3, k.cap);
    EXPECT_EQ(CallGuest(ctx, game::kRampTravelSum, Returns::kFloat).f0, Bits(k.want)) << k.n << " " << k.v;
  }
}

TEST_F(PilotReach, QueuesFromTheDelayBytesAndTheThreeReaches) {
  AddGameRow(table_, game::kPush2);
  table_.Register();
  struct Case {
    float lower, upper;  // the bounds at 0x4290c0/0x4290c4, factor 1.0: bound / 180
    float long_reach;
  };
  const Case cases[] = {
      {540, 3600, 10},   // 1, 2, 2, 2, 2 then 1, 0
      {1800, 3600, 10},  // equal to the lower bound: kept
      {2160, 3600, 12},  // raised to the lower bound
      {0, 1440, 8},      // lowered to the upper bound
      {2160, 1440, 8},   // lower above upper: the upper bound last
  };
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    Put32(game::kCpuPilotRecords, 0);
    // Pilot 0's delay bytes: queue k gets (10 + 2k, 11 + 2k), but queue 2 presses 2, releases 1.
    for (u8 i = 0; i < 12; ++i) Put8(0x003C5488 + i, static_cast<u8>(10 + i));
    Put8(0x003C5488 + 4, 2);
    Put8(0x003C5488 + 5, 1);
    PutRecord(0x004299C8, {F32(0, 99), F32(4, 1), F32(8, 1), F32(12, 3)});
    Put32(game::kCurrentMachine, game::kOwn);
    PutRecord(game::kOwn, {F32(0xB6C, 1), F32(0xB70, 2)});
    PutRecord(0x004290C0, {F32(0, k.lower), F32(4, k.upper)});
    PutF32(0x0043D8A0, 1.0f);
    MemorySnapshot snap({{game::kCpuPilotRecords, 12368}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kCpuPilotRecords});
    const GuestResult r = CallGuest(ctx, game::kQueueSetup, Returns::kWord);
    EXPECT_EQ(r.v0, 0x004290A0u);
    EXPECT_EQ(r.f0, Bits(k.upper / 180));
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 84), 12.0f);   // the pitch reach: the profile's rates added by hand
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 88), 4.0f);    // 2 frames: 1, 2 then 1, 0
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 92), k.long_reach) << k.lower << " " << k.upper;
    for (u32 q = 0; q < 6; ++q) {
      std::vector<u8> want(46, 0);
      want[0] = q == 2 ? 2 : static_cast<u8>(10 + 2 * q);
      want[2] = q == 2 ? 1 : static_cast<u8>(11 + 2 * q);
      EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 9932 + 46 * q, 46), want) << "queue " << q;
    }
    EXPECT_EQ(snap.ChangesOutside({{game::kCpuPilotRecords + 84, 12}, {game::kCpuPilotRecords + 9932, 276}}), "");
  }
}

TEST_F(PilotReach, QueueInitAndTheSecondInterfaceEntries) {
  table_.Register();
  constexpr u32 kQ = 0x00500000;
  Poison(kQ, 64);
  PutRecord(0x00500100, {U8(0, 0xFE), U8(1, 7)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kQ, 0x00500100});
  const GuestResult r = CallGuest(ctx, game::kQueueInit, Returns::kWordPair);
  EXPECT_EQ(r.v0, 7u);
  EXPECT_EQ(r.v1, 0xFEu);
  std::vector<u8> want(46, 0);
  want[0] = 0xFE;
  want[2] = 7;
  EXPECT_EQ(GetBytes(kQ, 46), want);
  EXPECT_EQ(Get8(kQ + 46), 0xCDu);

  StandIns s;
  s.Add(game::kPush2, StandIns::Returns(1));
  s.Add(game::kTake2, StandIns::ReturnsPair(0x4000, 0x77));
  Context a = NewGuestContext();
  SetArgs(a, {kQ, 0xABCD1234, 0x12348001});
  EXPECT_EQ(CallGuest(a, game::kPushCount, Returns::kWord).Word(), 1);
  Context b = NewGuestContext();
  SetArgs(b, {kQ, 0x55, 0x66});
  EXPECT_EQ(CallGuest(b, game::kPushZero, Returns::kWord).Word(), 1);
  Context t = NewGuestContext();
  SetArgs(t, {kQ, 0x99, 0x88});
  const GuestResult taken = CallGuest(t, game::kTakeSecond, Returns::kWordPair);
  EXPECT_EQ(taken.v0, 0x4000u);
  EXPECT_EQ(taken.v1, 0x77u);
  ASSERT_EQ(s.Calls(game::kPush2).size(), 2u);
  EXPECT_EQ(s.Calls(game::kPush2)[0].Arg(0), kQ);
  EXPECT_EQ(s.Calls(game::kPush2)[0].Arg(1), 0x1234u);
  EXPECT_EQ(s.Calls(game::kPush2)[0].Arg(2), 0xFFFFFFFFFFFF8001ull);
  EXPECT_EQ(s.Calls(game::kPush2)[1].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kPush2)[1].Arg(2), 1u);
  EXPECT_EQ(s.Calls(game::kTake2)[0].Arg(0), kQ);
  EXPECT_EQ(s.Calls(game::kTake2)[0].Arg(1), 0x99u);
  EXPECT_EQ(GetBytes(kQ, 46), want);
}

TEST_F(PilotReach, RememberedObjectKeepsTheNearer) {
  table_.Register();
  constexpr u32 kHeld = 0x00500000, kOffered = 0x00500200, kSame = 0x00500400;
  struct Case {
    u32 held;
    u32 offered;
    float offered_z;
    u32 want, want_id;
  };
  // clang-format off
  const Case cases[] = {
      {0, kOffered, 50, kOffered, 0x22},       // nothing remembered: taken
      {kHeld, kOffered, 50, kHeld, 0x11},      // farther (50 > 30): kept
      {kHeld, kOffered, 30, kOffered, 0x22},   // as near: replaced
      {kHeld, kOffered, 20, kOffered, 0x22},   // nearer: replaced
      {kHeld, kSame, 1, kHeld, 0x11},          // the same identity: nothing stored
  };
  // clang-format on
  for (const Case& k : cases) {
    Poison(game::kCpuPilotRecords, 12368);
    PutRecord(game::kCpuPilotRecords, {U32(4, game::kOwn), U32(12336, k.held), U16(12342, 0x11)});
    PutRecord(game::kOwn, {F32(0x50, 10), F32(0x54, 0), F32(0x58, 0), F32(0x5C, 1)});
    PutRecord(kHeld, {U16(0x1E, 0x11), F32(0x80, 10), F32(0x84, 30), F32(0x88, 0)});  // 30 away
    PutRecord(kOffered, {U16(0x1E, 0x22), F32(0x80, 10), F32(0x84, 0), F32(0x88, k.offered_z)});
    PutRecord(kSame, {U16(0x1E, 0x11), F32(0x80, 10), F32(0x84, 0), F32(0x88, k.offered_z)});
    Put32(game::kCurrentRecord, 0);
    Put32(game::kDriven, 0);
    MemorySnapshot snap({{game::kCpuPilotRecords, 12368}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0x99, k.offered});
    CallGuest(ctx, game::kRemember);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12336), k.want) << k.offered_z;
    EXPECT_EQ(Get16(game::kCpuPilotRecords + 12342), k.want_id) << k.offered_z;
    EXPECT_EQ(snap.ChangesOutside({{game::kCpuPilotRecords + 12336, 8}}), "");
    EXPECT_EQ(Get32(game::kCurrentRecord), game::kCpuPilotRecords);
    EXPECT_EQ(Get32(game::kDriven), game::kOwn);
  }
  // Nothing offered: not even the current-pilot words change.
  Put32(game::kCurrentRecord, 0x1234);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0, 0});
  CallGuest(ctx, game::kRemember);
  EXPECT_EQ(Get32(game::kCurrentRecord), 0x1234u);
}

TEST_F(PilotReach, IdleLoopChargesItsThreeHeads) {
  table_.Register();
  for (int run = 0; run < 2; ++run) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kIdleLoop, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, 4u);
    EXPECT_EQ(heads.Count(0x00133678), 32u);
    EXPECT_EQ(heads.Count(0x001336A0), 4u);
    EXPECT_EQ(heads.Count(0x001336A8), 128u);
    ASSERT_EQ(heads.Heads().size(), 164u);
    EXPECT_EQ(heads.Heads()[32], 0x001336A0u);
    EXPECT_EQ(heads.Heads()[33], 0x001336A8u);
    EXPECT_EQ(heads.Heads()[65], 0x001336A0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
