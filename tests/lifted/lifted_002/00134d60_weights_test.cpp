// The machine AI's membership-product weights, the range weight and the use-timing test, with
// the real ramps of the rest of the AI (chain), and the aim-only and pursuit updates with
// recording stand-ins. Expected weights come from an EE single-precision model (inputs as
// float32, every step rounded toward zero), written as bit patterns.
#include <bit>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

// Checks the weight routines by running them with the real ramps and comparing the returned float
// as bits, since one step rounded differently would change the last digit. Lay fills the records
// and sets the global pointers before a test, and the cases then write the inputs they need.
// Weights covers the calculations, mostly through Weigh, which also demands that the records stay
// untouched. Updates covers two routines that act through calls, so their callees are recorders
// and the checks concern order, arguments, pad bits and saved registers.
constexpr u32 kWork = 0x01C81280 + 304 + 80;
constexpr u32 kEntry = 0x01C81280 + 304;

// The fill makes a read of a field that no case has set stand out as a wrong weight instead of
// passing as 0. The three pointers lead the routines to the pilot record, the driven machine and
// the opponent.
void Lay() {
  Poison(game::kCpuPilotRecords, 12368);
  Poison(game::kOwn, 3000);
  Poison(kOther, 3000);
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  Put32(game::kDriven, game::kOwn);
  Put32(game::kOpponent, kOther);
}

class Weights : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {0x001358F8u, 0x001359E0u, 0x00135A90u, 0x00135C10u, 0x00135C88u, 0x00137368u, 0x001373E8u,
                  game::kRising, game::kFalling, game::kCloseness, game::kTowardHalf, game::kFuzzyOr})
      AddGameRow(table_, a);
    table_.Register();
    Lay();
  }
  // Calls a weight routine and returns f0 as raw bits. The snapshot is taken after the case has
  // written its inputs, so a difference can come from the routine alone: a weight may read the
  // records but not write them. f20 is callee-saved and must come back unchanged.
  u32 Weigh(u32 fn) {
    MemorySnapshot snap({{game::kCpuPilotRecords, 12368}, {game::kOwn, 3000}, {kOther, 3000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kWork});
    ctx.fpr[20] = 0x12345678;
    const u32 f0 = CallGuest(ctx, fn, Returns::kFloat).f0;
    EXPECT_EQ(ctx.fpr[20], 0x12345678u);
    EXPECT_EQ(snap.Describe(), "");
    return f0;
  }
  GuestTable table_;
};

TEST_F(Weights, SightWindowGivesZeroElseTheEnergyRamp) {
  // Work area: limits 0.5 (second lateral) and 0.25 (first lateral), ramp 0.5 +- 0.25.
  struct Case {
    u32 sight;
    float second, first, far, near;
    u32 want;
  };
  // A zero weight needs sight, far above near, and both laterals strictly inside their limits;
  // missing one of these is enough for the ramp. The energy 0.3 on the falling ramp 0.5 +- 0.25
  // gives (0.75 - 0.3) / 0.5 = 0.9, which is 0x3F666666.
  const Case cases[] = {
      {1, 0.2f, -0.1f, 300.0f, 200.0f, 0},             // window open
      {0, 0.2f, -0.1f, 300.0f, 200.0f, 0x3F666666},    // no sight: the ramp
      {1, 0.5f, 0.1f, 300.0f, 200.0f, 0x3F666666},     // second lateral on its limit
      {1, -0.2f, -0.25f, 300.0f, 200.0f, 0x3F666666},  // first lateral on its limit
      {1, -0.0f, 0.0f, 200.0f, 200.0f, 0x3F666666},    // distances equal
      {1, -0.0f, 0.0f, 300.0f, 200.0f, 0},             // signed zeros pass
  };
  for (const Case& k : cases) {
    PutRecord(kWork, {F32(0, 0.5f), F32(4, 0.25f), F32(8, 0.5f), F32(12, 0.25f)});
    PutRecord(game::kCpuPilotRecords, {U32(10252, k.sight), F32(268, k.second), F32(264, k.first), F32(10248, k.far),
                        F32(204, k.near), F32(208, 0.3f)});
    EXPECT_EQ(Weigh(0x001358F8), k.want) << k.sight << " " << k.second;
  }
}

TEST_F(Weights, EnergyAndEquipmentFactorsWithGates) {
  // A non-zero skip228, the state bit 0x0004 or a positive value leaves the amount factor out of
  // both weights; 0xFFFB, which has the other bits set, together with -5 does not. For 13 of 40 at
  // scale 0.5 the factor is (40 - 13) / 40 = 0.675, and 0.75 x 0.675 = 0.50625 is 0x3F019999 when
  // cut. For 7 of 60 at scale 0.25 it is (30 - 7) / 30, which takes 0.2786 down to 0.2136.
  struct Case {
    u32 skip228;
    u16 state;
    i16 value;
    u32 want59e0, want5a90;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 0, 0x3F019999, 0x3E5AC16A},
      {1, 0, 0, 0x3F3FFFFF, 0x3E8EAAAA},
      {0, 0x0004, 0, 0x3F3FFFFF, 0x3E8EAAAA},
      {0, 0, 1, 0x3F3FFFFF, 0x3E8EAAAA},
      {0, 0xFFFB, -5, 0x3F019999, 0x3E5AC16A},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutF32(0x0043D8D8, 0.4f);
    PutF32(0x0043D8DC, 0.5f);
    PutF32(0x0043D8E0, 0.3f);
    PutF32(0x0043D8E4, 0.25f);
    PutRecord(game::kCpuPilotRecords, {F32(208, 0.7f)});
    PutRecord(kEntry, {U32(228, k.skip228)});
    PutRecord(kOther, {U16(16, k.state), U16(234, static_cast<u16>(k.value)), F32(172, 35.5f), F32(84, 12.25f)});
    Put8(game::kOwn + 28, 2);
    // 0x59e0's amount: 13 of 40 (scale 0.5); 0x5a90 reads the same slot: 13 of 40, scale 0.25.
    PutRecord(game::kOwn + 2224 + 256, {U16(24, 13), U16(26, 40)});
    EXPECT_EQ(Weigh(0x001359E0), k.want59e0);
    PutRecord(game::kOwn + 2224 + 256, {U16(24, 7), U16(26, 60)});
    EXPECT_EQ(Weigh(0x00135A90), k.want5a90);
  }
  // A maximum of 0: a zero band, the factor 0.0 for any amount above 0.
  PutRecord(kEntry, {U32(228, 0)});
  PutRecord(kOther, {U16(16, 0), U16(234, 0)});
  PutRecord(game::kOwn + 2224 + 256, {U16(24, 3), U16(26, 0)});
  EXPECT_EQ(Weigh(0x001359E0), 0u);
}

TEST_F(Weights, HeightEnergyAndDistanceProducts) {
  PutF32(0x0043D8E8, 0.5f);
  PutF32(0x0043D8EC, 0.3f);
  PutF32(0x0043D8F0, 0.4f);
  PutF32(0x0043D8F4, 0.35f);
  // clang-format off
  const std::tuple<float, float, float, float, u32, u32> cases[] = {
      {13.0f, 0.0f, 0.62f, 171.3f, 0x3E164259, 0},
      {0.0f, 0.0f, 1.0f, 10.0f, 0, 0},              // no height difference
      {25.0f, 5.0f, 1.0f, 90.0f, Bits(1.0f), 0},    // full factors
      {25.0f, 5.0f, 1.0f, 210.0f, 0, 0},            // distance at the far end
  };
  // clang-format on
  for (auto [top, y, energy, distance, want, unused] : cases) {
    PutRecord(kOther, {F32(172, top), F32(84, y)});
    PutRecord(game::kCpuPilotRecords, {F32(208, energy), F32(212, distance)});
    EXPECT_EQ(Weigh(0x00135C10), want) << top << " " << distance;
  }
  const std::tuple<float, float, u32> c88[] = {
      // clang-format off
      {0.62f, 233.7f, 0x3E7C3BB2}, {1.0f, 150.0f, Bits(1.0f)}, {1.0f, 270.0f, 0}};
      // clang-format on
  for (auto [energy, distance, want] : c88) {
    // The second product has no height factor and a distance ramp from 150 to 270: (270 - 233.7) /
    // 120 = 0.3025 times the energy factor 0.57 / 0.7 is about 0.2463.
    PutRecord(game::kCpuPilotRecords, {F32(208, energy), F32(212, distance)});
    EXPECT_EQ(Weigh(0x00135C88), want) << distance;
  }
}

TEST_F(Weights, RangeWeightAroundThreeQuartersOfTheReach) {
  // For a reach of 400 the peak of 1.0 lies at 300, and the two sides differ: 50 short of it gives
  // 0.875 but 50 beyond 0.625, and 150 short gives 0.75 but 150 beyond 0.25. A reach of 0 still
  // gives a usable weight, 1.0 at distance 0.
  const std::tuple<float, float, u32> cases[] = {
      // clang-format off
      {0.0f, 0.0f, Bits(1.0f)}, {0.0f, 30.0f, 0x3F4E147A}, {400.0f, 300.0f, Bits(1.0f)},
      {400.0f, 250.0f, Bits(0.875f)}, {400.0f, 350.0f, Bits(0.625f)}, {400.0f, 150.0f, Bits(0.75f)},
      {400.0f, 450.0f, Bits(0.25f)}, {400.0f, 317.3f, 0x3F66066C}};
      // clang-format on
  const u32 equip = game::kOwn + 2224;
  for (auto [reach, d, want] : cases) {
    PutF32(equip + 32, reach);
    PutF32(game::kCpuPilotRecords + 204, d);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {equip});
    ctx.fpr[21] = 0x0BADF00D;
    EXPECT_EQ(CallGuest(ctx, 0x00137368, Returns::kFloat).f0, want) << reach << " " << d;
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), game::kCpuPilotRecords);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kAt]), 0x42C80000u);
    EXPECT_EQ(ctx.fpr[14], 0x42C80000u);
    EXPECT_EQ(ctx.fpr[21], 0x0BADF00Du);
  }
}

TEST_F(Weights, RangeWeightCallsItsRampsInOrder) {
  StandIns s;
  for (u32 a : {game::kFalling, game::kTowardHalf, game::kCloseness, game::kFuzzyOr})
    s.Add(a, StandIns::ReturnsFloat(0.5f));
  PutF32(game::kOwn + 2224 + 32, 200.0f);
  PutF32(game::kCpuPilotRecords + 204, 120.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kOwn + 2224});
  CallGuest(ctx, 0x00137368, Returns::kFloat);
  ASSERT_TRUE(CallsAre(s, {game::kFalling, game::kTowardHalf, game::kCloseness, game::kFuzzyOr}));
  // With a reach of 200 the falling ramp gets the distance, the centre 0.75 x 200 = 150 and the
  // band 200 / 4 = 50, while the closeness ramp gets a band of half the reach, 100.
  const auto& a = s.Calls(game::kFalling)[0];
  EXPECT_EQ(a.fpr[0], Bits(120.0f));
  EXPECT_EQ(a.fpr[1], Bits(150.0f));
  EXPECT_EQ(a.fpr[2], Bits(50.0f));
  EXPECT_EQ(s.Calls(game::kCloseness)[0].fpr[2], Bits(100.0f));
  EXPECT_EQ(s.Calls(game::kFuzzyOr)[0].fpr[0], Bits(0.5f));
  EXPECT_EQ(s.Calls(game::kFuzzyOr)[0].fpr[1], Bits(0.5f));
}

TEST_F(Weights, UseTimingByHoldCounterCounterAndDistance) {
  const u32 slot = game::kCpuPilotRecords + 9008, params = 0x003C3868 + 2048;
  // The tests run in a fixed order. n below fewest gives 0 and ends it, even where n also exceeds
  // always (19 with 20 and 5). Then n above always, a counter at or over the threshold, or a
  // distance at or under the limit gives 1. The third row has a distance of 900 against a limit of
  // 0, so the counter alone decides it.
  struct Case {
    u16 n;
    u8 fewest, always, threshold;
    u16 counter, limit;
    float d;
    i32 want;
  };
  // clang-format off
  const Case cases[] = {
      {9, 10, 40, 0, 999, 999, 0.0f, 0},       // below the fewest whatever else holds
      {41, 10, 40, 255, 0, 0, 900.0f, 1},      // beyond the always limit
      {10, 10, 40, 5, 5, 0, 900.0f, 1},        // the counter reaches its threshold
      {10, 10, 40, 5, 4, 300, 300.0f, 1},      // the distance limit reached
      {10, 10, 40, 5, 4, 300, 300.5f, 0},
      {19, 20, 5, 255, 0, 0, 900.0f, 0},       // fewest above always
      {20, 20, 5, 255, 0, 0, 900.0f, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(slot, {U16(36, k.n)});
    PutRecord(params, {U8(1039, k.fewest), U8(1040, k.always), U8(1041, k.threshold), U16(1042, k.limit)});
    PutRecord(game::kCpuPilotRecords, {U16(12346, k.counter), F32(204, k.d)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {slot, params});
    EXPECT_EQ(CallGuest(ctx, 0x001373E8, Returns::kWordPair).Word(), k.want) << k.n << " " << k.d;
  }
}

// ---- updates ----

class Updates : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, 0x001359D8);
    AddGameRow(table_, 0x00135B68);
    table_.Register();
    Lay();
  }
  GuestTable table_;
};

// The test's own return address and stack pointer reach the aim, so the routine opens no frame and
// the aim returns directly to the test. The third argument, 7, shows that the argument registers
// pass through.
TEST_F(Updates, AimOnlyIsAJumpToTheAim) {
  StandIns s;
  s.Add(game::kAim);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEntry, kWork, 7, 8});
  CallGuest(ctx, 0x001359D8);
  ASSERT_EQ(s.Calls(game::kAim).size(), 1u);
  EXPECT_EQ(s.Calls(game::kAim)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(game::kAim)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(game::kAim)[0].Arg(2), 7u);
}

TEST_F(Updates, PursuitMarksAimsSteersAndSideSteps) {
  struct Case {
    float far, near;
    u32 target;
    float lateral;
    u32 pad;
  };
  // The aim presses 0x0120, the steering 0x0410; the pad starts with 0x8000.
  const Case cases[] = {
      {300.0f, 200.0f, 1, 0.5f, 0x8000 | 0x0120 | 0x0010 | 0x0400},
      {300.0f, 200.0f, 1, -0.5f, 0x8000 | 0x0120 | 0x0010 | 0x0800},
      {300.0f, 200.0f, 1, -0.0f, 0x8000 | 0x0120 | 0x0010 | 0x0400},
      {200.0f, 200.0f, 1, -0.5f, 0x8000 | 0x0120 | 0x0410},
      {300.0f, 200.0f, 0, -0.5f, 0x8000 | 0x0120 | 0x0410},
  };
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, 0x8000), U64(10208, 0x100000000ull | 4), F32(10248, k.far),
                                       F32(204, k.near), F32(264, k.lateral)});
    PutRecord(kOther, {U32(304, k.target)});
    StandIns s;
    // The recorders add pad bits so that the order of the steps shows in the result. The side step
    // has to follow the steering: with a lateral of -0.5 it removes the 0x0400 that the steering
    // pressed and sets 0x0800. When far equals near or the target word is 0, the steering's 0x0410
    // stays. A lateral of -0.0 counts as not negative.
    auto press = [](u32 bits) {
      return [bits](Context&) { Put32(game::kCpuPilotRecords + 12, Get32(game::kCpuPilotRecords + 12) | bits); };
    };
    s.Add(game::kAim, press(0x0120));
    s.Add(game::kMoveToPoint, press(0x0410));
    s.Add(game::kActionChoice);
    MemorySnapshot snap({{game::kCpuPilotRecords, 12368}, {kOther, 3000}});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = 0x5A5A5A5A;
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x00135B68);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.pad) << k.far << " " << k.lateral;
    // Bit 0 is added to a 64-bit word. The bit above the low 32 has to survive, which a 32-bit
    // load and store back with extension would lose.
    EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), 0x100000005ull);
    EXPECT_EQ(snap.ChangesOutside({{game::kCpuPilotRecords + 12, 4}, {game::kCpuPilotRecords + 10208, 8}}), "");
    ASSERT_TRUE(CallsAre(s, {game::kAim, game::kMoveToPoint, game::kActionChoice}));
    EXPECT_EQ(s.Calls(game::kMoveToPoint)[0].Arg(0), kOther + 80);
    // The entry is held in s0 while the steering runs, and the caller's s0, stack and return
    // address are restored before the jump to the action routine.
    EXPECT_EQ(s.Calls(game::kMoveToPoint)[0].gpr[lifted::kS0], kEntry);
    const auto& act = s.Calls(game::kActionChoice)[0];
    EXPECT_EQ(act.Arg(0), kEntry);
    EXPECT_EQ(act.Arg(1), 0u);
    EXPECT_EQ(act.Ra(), kReturnSentinel);
    EXPECT_EQ(act.Sp(), kTestSp);
    EXPECT_EQ(act.gpr[lifted::kS0], 0x5A5A5A5Au);
  }
}

}  // namespace
}  // namespace zo2zori::testing
