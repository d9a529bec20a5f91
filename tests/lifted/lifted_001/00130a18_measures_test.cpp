// The computer pilot's membership ramps, angle and planar measures and its hit event at their
// interface. Expected values are small cases worked out by hand and edge cases; results that round
// come from an independent EE float model (exact rationals truncated toward zero to float32 in
// Python with numpy, run at authoring time), noted beside each case. The angle constants are
// fixtures in degrees-like round numbers so that the wrapping steps are exact.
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

constexpr u32 kHit = 0x001331D0;
constexpr u32 kMax = 0x7F7FFFFF, kMinusMax = 0xFF7FFFFF;

class PilotMeasures : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kRising, game::kFalling, game::kCloseness, game::kTowardHalf, game::kFuzzyOr, game::kShortfall,
                  game::kSides, game::kPlanar, game::kAngleSum130CB0, game::kHeading, game::kDiff, kHit}) {
      AddGameRow(table_, a);
    }
    table_.Register();
  }
  static u32 Floats(u32 fn, std::initializer_list<u32> args) {
    Context ctx = NewGuestContext();
    int n = 0;
    for (u32 a : args) SetFloatBits(ctx, n++, a);
    return CallGuest(ctx, fn, Returns::kFloat).f0;
  }
  GuestTable table_;
};

TEST_F(PilotMeasures, RampsTriangleSofteningAndOr) {
  struct Case {
    u32 fn;
    float x, c, w;
    u32 want;
  };
  // clang-format off
  const Case cases[] = {
      {game::kRising, 5, 0, 10, Bits(0.75f)},
      {game::kRising, 5, 0, -10, Bits(0.75f)},  // a negative half-width is its absolute value
      {game::kRising, 10, 0, 10, Bits(1.0f)},   // on the upper edge: the fraction, exactly 1
      {game::kRising, -10, 0, 10, Bits(0.0f)},
      {game::kRising, 11, 0, 10, Bits(1.0f)},
      {game::kRising, -11, 0, 10, Bits(0.0f)},
      {game::kRising, 1, 0, 3, 0x3F2AAAAA},     // 4/6 truncated (model)
      {game::kRising, 1, 0, 0, Bits(1.0f)},     // half-width 0: a step at c
      {game::kRising, -1, 0, 0, Bits(0.0f)},
      {game::kRising, 0, 0, 0, kMax},           // 0/0 under the EE rule
      {game::kFalling, 5, 0, 10, Bits(0.25f)},
      {game::kFalling, 10, 0, 10, Bits(0.0f)},
      {game::kFalling, -10, 0, 10, Bits(1.0f)},
      {game::kFalling, 11, 0, 10, Bits(0.0f)},
      {game::kFalling, -11, 0, 10, Bits(1.0f)},
      {game::kFalling, 1, 0, 3, 0x3EAAAAAC},     // 1 - 4/6 (model); 2/6 would give 0x3EAAAAAA
      {game::kFalling, 0, 0, 0, kMinusMax},
      {game::kCloseness, 3, 5, 4, Bits(0.5f)},
      {game::kCloseness, 7, 5, -4, Bits(0.5f)},
      {game::kCloseness, 9, 5, 4, Bits(0.0f)},  // d = |w|: 1 - 1
      {game::kCloseness, 10, 5, 4, Bits(0.0f)},
      {game::kCloseness, 5, 5, 0, kMinusMax},
      {game::kCloseness, 4, 5, 0, Bits(0.0f)},
  };
  // clang-format on
  for (const Case& k : cases) {
    EXPECT_EQ(Floats(k.fn, {Bits(k.x), Bits(k.c), Bits(k.w)}), k.want)
        << std::hex << k.fn << " x " << k.x << " c " << k.c << " w " << k.w;
  }
  struct Pair {
    u32 fn;
    float a, b;
    float want;
  };
  // clang-format off
  const Pair pairs[] = {
      {game::kTowardHalf, 1.0f, 0, 0.75f}, {game::kTowardHalf, 0.0f, 0, 0.25f}, {game::kTowardHalf, 0.5f, 0, 0.5f},
      {game::kTowardHalf, 2.0f, 0, 1.25f},
      {game::kFuzzyOr, 0.5f, 0.5f, 0.75f},  {game::kFuzzyOr, 0.25f, 0.5f, 0.625f}, {game::kFuzzyOr, 2.0f, 2.0f, 0.0f},
      {game::kFuzzyOr, 0.0f, 1.0f, 1.0f},
  };
  // clang-format on
  for (const Pair& p : pairs) {
    EXPECT_EQ(Floats(p.fn, {Bits(p.a), Bits(p.b)}), Bits(p.want)) << std::hex << p.fn << " " << p.a << " " << p.b;
  }
}

TEST_F(PilotMeasures, ShortfallFactorAndPlanarLength) {
  struct Case {
    i32 a, b;
    u32 f0;
    i32 v0;
  };
  // clang-format off
  const Case cases[] = {
      {5, 5, Bits(1.0f), 0},  {6, 5, Bits(1.0f), 0},  {0, 4, Bits(2.0f), 4},
      {1, 4, 0x3FEED9EB, 3},  // 1 + sqrt(0.75), truncated (model)
      {-3, -1, Bits(1.0f), 2},  // negative quotient: root 0
      {-2, 0, 0x5F7FFFFF, 2},   // 2/0 = largest float; its root plus 1 (model)
  };
  // clang-format on
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.a)), Arg32(static_cast<u32>(k.b))});
    const GuestResult r = CallGuest(ctx, game::kShortfall, Returns::kWord);
    EXPECT_EQ(r.f0, k.f0) << k.a << " " << k.b;
    EXPECT_EQ(r.Word(), k.v0) << k.a << " " << k.b;
  }
  EXPECT_EQ(Floats(game::kPlanar, {Bits(3), Bits(4)}), Bits(5.0f));
  EXPECT_EQ(Floats(game::kPlanar, {Bits(-3), Bits(4)}), Bits(5.0f));
  EXPECT_EQ(Floats(game::kPlanar, {Bits(0), Bits(0)}), Bits(0.0f));
}

TEST_F(PilotMeasures, SideBitsOfAPointAgainstAWidenedRectangle) {
  constexpr u32 kPoint = 0x00500000, kRect = 0x00500040;
  PutRecord(kRect, {F32(0, 100), F32(8, 200), F32(16, -100), F32(24, -200)});
  struct Case {
    float x, z, m;
    i32 bits;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 50, 0},      {-151, 0, 50, 1},   {-150, 0, 50, 0},  // on the widened edge: no bit
      {151, 0, 50, 2},    {0, -251, 50, 4},   {0, 251, 50, 8},   {-151, 251, 50, 9},
      {151, -251, 50, 6}, {-60, 0, -50, 1},   {-40, 0, -50, 0},  // a negative margin shrinks it
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(kPoint, {F32(0, k.x), F32(4, 12345), F32(8, k.z)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPoint, kRect});
    SetFloatArg(ctx, 0, k.m);
    EXPECT_EQ(CallGuest(ctx, game::kSides, Returns::kWord).Word(), k.bits) << k.x << " " << k.z << " " << k.m;
  }
}

TEST_F(PilotMeasures, AngleSumDifferenceAndHeading) {
  PutRecord(0x0043D7F4, {F32(0, 180), F32(4, 360), F32(8, -180), F32(12, 360), F32(16, 1), F32(20, 2),
                         F32(24, 3), F32(28, 4), F32(32, 180), F32(36, 360), F32(40, -180), F32(44, 360)});
  struct Case {
    u32 fn;
    float a, b, want;
  };
  // clang-format off
  const Case cases[] = {
      {game::kAngleSum130CB0, 100, 50, 150},   {game::kAngleSum130CB0, 170, 20, -170},
      {game::kAngleSum130CB0, 180, 0, 180},
      {game::kAngleSum130CB0, -170, -20, 170}, {game::kAngleSum130CB0, -180, 0, -180},
      {game::kAngleSum130CB0, 500, 600, 20},  // three passes
      {game::kAngleSum130CB0, -900, 0, -180},  // two passes up, the limit itself kept
      {game::kAngleSum130CB0, 3.0e38f, 0, 3.0e38f},  // the step is lost in rounding: the loop ends
      {game::kDiff, 10, 200, 170},  {game::kDiff, 200, 10, -170}, {game::kDiff, 180, 0, 180},
      {game::kDiff, -180, 0, -180}, {game::kDiff, 600, 0, 240},   // one step only
  };
  // clang-format on
  for (const Case& k : cases) {
    EXPECT_EQ(Floats(k.fn, {Bits(k.a), Bits(k.b)}), Bits(k.want)) << std::hex << k.fn << " " << k.a << " " << k.b;
  }

  struct Heading {
    float y, x;
    bool calls;
    float quotient, want;
  };
  // clang-format off
  const Heading headings[] = {
      {0, 0, false, 0, 3},        {1, 0, false, 0, 4},      {-1, 0, false, 0, 3},
      {1, 2, true, 0.5f, -0.75f},  // atan - [0x43d804]
      {-1, 2, true, -0.5f, 2.25f},  // [0x43d808] + atan
      {0, 2, true, 0.0f, 2.25f},     // y = 0 is not above 0
      {1, -2, true, -0.5f, 0.25f},  // x < 0: atan as it is
  };
  // clang-format on
  for (const Heading& k : headings) {
    StandIns s;
    s.Add(game::kArcTan, StandIns::ReturnsFloat(0.25f));
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.y);
    SetFloatArg(ctx, 1, k.x);
    EXPECT_EQ(CallGuest(ctx, game::kHeading, Returns::kFloat).f0, Bits(k.want)) << k.y << " " << k.x;
    ASSERT_EQ(s.Calls(game::kArcTan).size(), k.calls ? 1u : 0u);
    if (k.calls) {
      EXPECT_EQ(s.Calls(game::kArcTan)[0].fpr[0], Bits(k.quotient));
      EXPECT_EQ(s.Calls(game::kArcTan)[0].Ra(), game::kHeading + 16);
      EXPECT_EQ(s.Calls(game::kArcTan)[0].Sp(), kTestSp - 48);
    }
  }
}

// The hit event: pilot n's record at 0x1c81280 + 12368 n, its behaviour slot 3 and the weapon
// record of the own machine's selected slot 2.
TEST_F(PilotMeasures, HitEventMovesTheWeightAndTheRating) {
  struct Case {
    u32 n, hit;
    i32 damage;
    float weight, base, floor, rating;
    u32 want_weight, want_rating;
  };
  // clang-format off
  const Case cases[] = {
      // own hit: 1.0 - 50/1000 (model 0x3f733333), and clamped to the floor
      {0, 1, 100, 1.0f, 0.8f, 0.2f, 0.5f, 0x3F733333, Bits(0.5f)},
      {0, 1, 2000, 1.0f, 0.8f, 0.2f, 0.5f, Bits(0.2f), Bits(0.5f)},
      {0, 1, 0, 0.1f, 0.8f, 0.2f, 0.5f, Bits(0.2f), Bits(0.5f)},  // damage 0 raises to the floor
      // opponent hit: 0.4 + 0.05 (model 0x3ee66666) over the restore bound 0.8 x 0.5; rating
      // 0.5 + 0.1 x 2 = 0.7 capped at 0.6
      {0, 0, 100, 0.4f, 0.8f, 0.2f, 0.5f, 0x3EE66666, Bits(0.6f)},
      {0, 0, 0, 0.1f, 0.8f, 0.2f, 0.05f, Bits(0.4f), Bits(0.1f)},  // raised to both bounds
      {0, 0, -100, 0.5f, 0.8f, 0.2f, 0.5f, Bits(0.45f), Bits(0.3f)},  // model: 0.45, 0.5 - 0.2
      // pilot 1 drives machine 0: hit index 0 is its own
      {1, 0, 100, 1.0f, 0.8f, 0.2f, 0.5f, 0x3F733333, Bits(0.5f)},
      {1, 1, 100, 0.4f, 0.8f, 0.2f, 0.5f, 0x3EE66666, Bits(0.6f)},
  };
  // clang-format on
  for (const Case& k : cases) {
    const u32 record = 0x01C81280 + 12368 * k.n;
    const u32 slot = record + 304 + 272 * 3, weapon = record + 9008 + 192 * 2;
    Poison(record, 12368);
    PutRecord(record, {U32(4, game::kOwn), U32(8, game::kMachine0), U32(10212, 3)});
    PutRecord(slot, {F32(12, k.weight), F32(16, k.base), F32(20, k.floor)});
    PutRecord(weapon, {F32(0, k.rating), F32(8, 0.1f), F32(12, 0.6f), F32(24, 2.0f)});
    Put8(game::kOwn + 28, 2);
    Put32(game::kOwn + 2048, 1000);
    Put32(game::kMachine0 + 2048, 1000);
    PutF32(game::kRestoreFactor, 0.5f);
    MemorySnapshot snap({{record, 12368}, {game::kCurrentRecord, 12}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.n, k.hit, Arg32(static_cast<u32>(k.damage))});
    CallGuest(ctx, kHit);
    EXPECT_EQ(Get32(slot + 12), k.want_weight) << k.n << " " << k.hit << " " << k.damage;
    EXPECT_EQ(Get32(weapon), k.want_rating) << k.n << " " << k.hit << " " << k.damage;
    EXPECT_EQ(Get32(game::kCurrentRecord), record);
    EXPECT_EQ(Get32(game::kDriven), game::kOwn);
    EXPECT_EQ(Get32(game::kOpponent), game::kMachine0);
    EXPECT_EQ(snap.ChangesOutside({{slot + 12, 4}, {weapon, 4}, {game::kCurrentRecord, 12}}), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
