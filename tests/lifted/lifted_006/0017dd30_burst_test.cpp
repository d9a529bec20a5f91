// Tests of the play-area rule, the burst-fire routine and the hovering sentry's set-up
// (generated/guest/lifted_006/0017dd30.cpp), against recording stand-ins (the 16-byte copy is the
// real one). Clamped positions and draws are worked out by hand from the game's bounds and
// ((r & 0xFFFF) * N) >> 16.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Checks guest routines that keep a unit inside the play area, run its bursts of fire and set it
// up, against numbers worked out beforehand. A case registers the routine under test, writes the
// unit record, body and parameters into guest memory, calls the routine and then compares memory
// and recorded calls. Where a snapshot is used it is taken between set-up and call, so it shows
// the routine's writes alone. What must last from one call to the next lives in guest memory,
// which the forty-call burst test shows by using a new context for each call.
constexpr u32 kSentrySetUp = 0x0017E998;

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kCaller = 0x00123450;

// The limits for x and z both apply in one call, so (600, 200) is moved on both axes to (500,
// 150). Inside a notch the tighter limit holds: at x = -350, z = 120 becomes 100, but at x = -410
// exactly the notch does not apply and 120 stays under 150.
TEST(PlayArea, ModeEightClampsToTheRectangleWithNotches) {
  struct Case {
    i32 mode;
    float x, z;
    float want_x, want_z;
  };
  // Bounds: x in [-500, 500]; z <= 100 for -410 < x < -300, else z <= 150; z >= -50 for
  // 180 < x < 320, else z >= -150.
  // clang-format off
  const Case cases[] = {
      {8, -600.0f, 0.0f, -500.0f, 0.0f},    {8, 600.0f, 200.0f, 500.0f, 150.0f},
      {8, -350.0f, 120.0f, -350.0f, 100.0f}, {8, -410.0f, 120.0f, -410.0f, 120.0f},  // strict bound
      {8, -300.0f, 160.0f, -300.0f, 150.0f}, {8, 200.0f, -100.0f, 200.0f, -50.0f},
      {8, 320.0f, -100.0f, 320.0f, -100.0f}, {8, 0.0f, -200.0f, 0.0f, -150.0f},
      {7, -600.0f, 900.0f, -600.0f, 900.0f},  // other modes: nothing
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kPlayArea);
    table.Register();
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(0x0043EE30, -500.0f);
    PutF32(0x0043EE34, 500.0f);
    PutF32(0x0043EE38, 100.0f);
    PutF32(0x0043EE3C, -50.0f);
    PutF32(kBody + 16, k.x);
    PutF32(kBody + 20, 7.0f);
    PutF32(kBody + 24, k.z);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}});
    StandIns s;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kPlayArea);
    EXPECT_EQ(Get32(kBody + 16), Bits(k.want_x)) << k.x << "," << k.z;
    EXPECT_EQ(Get32(kBody + 24), Bits(k.want_z)) << k.x << "," << k.z;
    EXPECT_EQ(snap.ChangesOutside({{kBody + 16, 4}, {kBody + 24, 4}}), "");
    EXPECT_TRUE(s.Order().empty());
  }
}

TEST(PlayArea, ModeNinetyPutsTheWholeSavedPositionBackOutsideTheCircle) {
  struct Case {
    float x, z;
    bool outside;
  };
  // Squared radius 10000: 60^2 + 80^2 = 10000 is not above it, 60^2 + 81^2 = 10161 is.
  const Case cases[] = {{60.0f, 80.0f, false}, {60.0f, 81.0f, true}, {-100.5f, 0.0f, true}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kPlayArea);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    Put32(game::kMissionNumber, 90);
    PutF32(0x0043EE40, 10000.0f);
    PutF32(kBody + 16, k.x);
    // y would tip the result if it counted: 105^2 = 11025 is already above 10000, yet the case
    // (60, 80) must stay inside. So only x and z enter the distance.
    PutF32(kBody + 20, -105.0f);
    PutF32(kBody + 24, k.z);
    Put32(kBody + 28, 0x3F800000);
    // Four different words, so a swapped or missing part of the 16-byte copy shows up.
    for (u32 i = 0; i < 4; ++i) Put32(game::kUnitRecords + 256 + 4 * i, 0xC1000000 + i);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kPlayArea, kCaller);
    if (k.outside) {
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(kBody + 16 + 4 * i), 0xC1000000 + i) << i;  // y and w too
      EXPECT_EQ(snap.ChangesOutside({{kBody + 16, 16}}), "");
    } else {
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

// Writes the data the burst routine reads and keeps nothing itself. The wanted angles, -0.5 for
// pitch at + 52 and 0.25 for yaw at + 48, differ from the body's 0.75 and 1.5, which lets a test
// tell which pair a comparison received.
struct BurstFixture {
  BurstFixture(i32 shots, i32 pause, float distance) {
    Put32(game::kUnitRecords + 28, static_cast<u32>(shots));
    Put32(game::kUnitRecords + 16, static_cast<u32>(pause));
    PutF32(game::kUnitRecords + 56, distance);
    PutF32(game::kUnitRecords + 48, 0.25f);
    PutF32(game::kUnitRecords + 52, -0.5f);
    Put32(game::kUnitRecords + 304, kTarget);
    PutF32(kBody + 32, 0.75f);
    PutF32(kBody + 36, 1.5f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    // The pitch window 0.1 and the yaw window 0.2 both include their limit: the burst starts at
    // exactly 0.1 and 0.2, while 0.125 and 0.25 fail.
    PutF32(0x0043EE44, 0.1f);
    PutF32(0x0043EE48, 0.2f);
  }
};

// The word at + 28 counts calls, not shots. Each call lowers it by one, and a shot goes out
// whenever what is left is a multiple of 8: call 8 leaves 32, call 40 leaves 0. The call that
// reaches 0 also sets the new pause, 30 from the parameters plus 4 * 5.
TEST(BurstFire, FiveShotsOverFortyCallsThenThePause) {
  GuestTable table;
  AddGameRow(table, game::kBurst);
  table.Register();
  BurstFixture fixture(40, 0, 100.0f);
  StandIns s;
  s.Add(game::kUnitFire);
  s.Add(game::kRandom, StandIns::Returns(0x1234FFFF));  // k = 0xFFFF * 5 >> 16 = 4: pause 30 + 20
  std::vector<int> fired_on;
  for (int call = 1; call <= 40; ++call) {
    const size_t before = s.Calls(game::kUnitFire).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kBurst);
    if (s.Calls(game::kUnitFire).size() != before) fired_on.push_back(call);
    EXPECT_EQ(Get32(game::kUnitRecords + 28), static_cast<u32>(40 - call));
    if (call < 40) {
      EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u) << call;
    }
  }
  EXPECT_EQ(fired_on, (std::vector<int>{8, 16, 24, 32, 40}));
  for (const RecordedCall& fire : s.Calls(game::kUnitFire)) {
    EXPECT_EQ(fire.Arg(0), game::kUnitRecords);
    EXPECT_EQ(fire.Arg(1), kBody);
    EXPECT_EQ(fire.Arg(2), 0u);
    EXPECT_EQ(fire.Arg(3), kTarget);
    EXPECT_EQ(fire.Ra(), 0x0017E8A4u);
    EXPECT_EQ(fire.Sp(), kTestSp - 64);
  }
  ASSERT_EQ(s.Calls(game::kRandom).size(), 1u);  // one draw, on the 40th call, after its shot
  EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x0017E8B8u);
  EXPECT_EQ(s.Order().back(), game::kRandom);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 50u);
}

// The conditions form a chain, and the first one that fails ends the call, so a case's list of
// calls shows how far it got. The order is distance, pause, pitch, yaw, blocked line, chance. A
// pause of 1 uses up the call in reaching 0, with no angle tested. Negative counts act as 0: shots
// -3 runs no burst, pause -2 is not lowered, and a start from -5 still stores 40.
TEST(BurstFire, StartTestsInOrder) {
  struct Case {
    const char* what;
    i32 shots, pause;
    float distance;
    float pitch_dist, yaw_dist;
    u32 blocked, chance;
    std::vector<u32> calls;
    u32 want_shots, want_pause;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"beyond 400: nothing", 0, 5, 400.03125f, 0, 0, 0, 1, {}, 0, 5},
      {"at 400: the pause counts", 0, 5, 400.0f, 0, 0, 0, 1, {}, 0, 4},
      {"pause 1 -> 0, no tests", 0, 1, 10.0f, 0, 0, 0, 1, {}, 0, 0},
      {"pitch off", 0, 0, 10.0f, 0.125f, 0, 0, 1, {game::kAngleDist}, 0, 0},
      {"yaw off", -3, -2, 10.0f, 0.1f, 0.25f, 0, 1, {game::kAngleDist, game::kAngleDist}, static_cast<u32>(-3),
       static_cast<u32>(-2)},
      {"line blocked", 0, 0, 10.0f, 0.1f, 0.2f, 1, 1, {game::kAngleDist, game::kAngleDist, game::kLineBlocked}, 0, 0},
      {"chance fails", 0, 0, 10.0f, 0, 0, 0, 0, {game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kChance},
       0, 0},
      {"burst starts", -5, 0, 10.0f, 0.1f, 0.2f, 0, 1,
       {game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kChance}, 40, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kBurst);
    table.Register();
    BurstFixture fixture(k.shots, k.pause, k.distance);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}});
    StandIns s;
    // The first reply answers the pitch comparison and the second the yaw comparison, the order in
    // which the routine makes them.
    s.Add(game::kAngleDist,
          StandIns::Script({StandIns::ReturnsFloat(k.pitch_dist), StandIns::ReturnsFloat(k.yaw_dist)}));
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kBurst);
    EXPECT_EQ(s.Order(), k.calls) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 28), k.want_shots) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.want_pause) << k.what;
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4}, {game::kUnitRecords + 28, 4}}), "") << k.what;
    const auto& angles = s.Calls(game::kAngleDist);
    const u32 sites[2] = {0x0017E920, 0x0017E940};
    const u32 f12[2] = {Bits(-0.5f), Bits(0.25f)}, f13[2] = {Bits(0.75f), Bits(1.5f)};
    for (size_t i = 0; i < angles.size(); ++i) {
      EXPECT_EQ(angles[i].fpr[0], f12[i]) << k.what;
      EXPECT_EQ(angles[i].fpr[1], f13[i]) << k.what;
      EXPECT_EQ(angles[i].Ra(), sites[i]) << k.what;
    }
    for (const RecordedCall& r : s.Calls(game::kLineBlocked)) {
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Ra(), 0x0017E960u);
    }
    for (const RecordedCall& r : s.Calls(game::kChance)) {
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Ra(), 0x0017E978u);
    }
  }
}

// Draws work in pairs. r[1] picks a step k from 0 to 4 that widens the range N, and r[0] is scaled
// into that range; r[3] and r[2] do the same for the second delay, with steps of 15 instead of 5.
// The last draw becomes the phase, from 0 to 719. N can be 0, as for the first delay in mode 24,
// and then the delay is 0.
TEST(SentrySetUp, DelaysStateByModeAndPhase) {
  struct Case {
    i32 mode;
    u8 base0, base1;
    u32 r[5];
    u32 state;
    u32 delay0, delay1, phase;
  };
  const Case cases[] = {
      // k0 = 4: N = 10 + 20 = 30, 0x8000*30 >> 16 = 15; k1 = 0x3334*5 >> 16 = 1: N = 40 + 15 = 55,
      // 0xFFFF*55 >> 16 = 54; phase 0xFFFF*720 >> 16 = 719.
      {20, 10, 40, {0x7FFF8000, 0x0000CCCD, 0x0000FFFF, 0x00003334, 0x0001FFFF}, 0x0017EAD0, 15, 54, 719},
      {24, 0, 0, {0, 0, 0, 0, 0x8000}, 0x0017EAD0, 0, 0, 360},
      {14, 0, 255, {0xFFFF, 0, 0xFFFF, 0xFFFF, 0x4000}, 0x00175150, 0, 314, 180},  // N1 = 255 + 60
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kSentrySetUp);
    table.Register();
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    // Bit 48 and the low bits must survive while bit 54 is switched on: the expected value is
    // 0x0041000000005678.
    Put64(game::kUnitRecords + 112, 0x0001000000005678ull);
    // A filler in the words the routine writes, so that a skipped write is visible and the state
    // change can be shown to come before the phase.
    for (u32 off : {16u, 20u, 36u, 40u, 168u, 192u}) Put32(game::kUnitRecords + off, 0xEEEEEEEE);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base0);
    Put8(kParams + 194, k.base1);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}, {game::kMissionNumber, 4}});
    StandIns s;
    s.Add(game::kRandom,
          StandIns::Script({StandIns::Returns(k.r[0]), StandIns::Returns(k.r[1]), StandIns::Returns(k.r[2]),
                            StandIns::Returns(k.r[3]), StandIns::Returns(k.r[4])}));
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 16, 8), StandIns::At(game::kUnitRecords + 40, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    const GuestResult result = CallGuest(ctx, kSentrySetUp, Returns::kWord);
    ASSERT_TRUE(
        CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kRandom}));
    const RecordedCall& state = s.Calls(game::kSetState)[0];
    EXPECT_EQ(state.Arg(0), game::kUnitRecords);
    EXPECT_EQ(state.Arg(1), k.state);
    EXPECT_EQ(state.Sp(), kTestSp - 64);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.delay0);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), k.delay1);
    EXPECT_EQ(state.windows[1], (std::vector<u8>{0xEE, 0xEE, 0xEE, 0xEE}));  // the phase comes after
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.phase);
    EXPECT_EQ(result.Word(), static_cast<i32>(k.phase));
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 1u);
    EXPECT_EQ(Get32(game::kUnitRecords + 168), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
    EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0041000000005678ull);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 8},
                                   {game::kUnitRecords + 36, 8},
                                   {game::kUnitRecords + 112, 8},
                                   {game::kUnitRecords + 168, 4},
                                   {game::kUnitRecords + 192, 4}}),
              "");
  }
}

}  // namespace
