// Tests of the gun kind's burst aiming (generated/guest/lifted_005/0016ded0.cpp). The vector
// routines, and the body point run for real; part 26's angles, the square root and the angle
// of a pair are scripted stand-ins, so the differences and the bits follow from the scripted values.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800, kRel = 0x01000C00;
constexpr u32 kParts = 0x01010000;

void PutConstants() {
  // K, dp and dy: above 3 subtract 6, below -3 add 6.
  PutVec(0x0043E8C8, {3, 6, -3, 6, 3, 6, -3, 6, 3, 6, -3, 6});
  // K < -0.5: 0x80, K > 0.5: 0x20; dy > 0.25: 0x400, dy < -0.25: 0x800; dp > 0.125: 0x100, dp < -0.125: 0x200.
  PutVec(0x0043E8F8, {-0.5f, 0.5f, 0.25f, -0.25f, 0.125f, -0.125f});
}

TEST(BurstAim, SetsTheRequestBitsDuringABurst) {
  struct Case {
    const char* name;
    float heading, y26, tyaw, tpitch, gyaw, gpitch;
    u16 bits;
  };
  const std::vector<Case> cases = {
      {"on target: only the fire bit", 0.5f, 0.5f, 1.0f, 0.2f, 1.0f, 0.2f, 0x8000},
      {"left, right of, above", 0.0f, 1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0x8000 | 0x80 | 0x400 | 0x100},
      {"right, left of, below", 1.0f, 0.0f, -0.5f, -0.25f, 0.0f, 0.0f, 0x8000 | 0x20 | 0x800 | 0x200},
      {"exactly on the thresholds", 0.0f, 0.5f, 0.25f, -0.125f, 0.0f, 0.0f, 0x8000},
      {"wrapped by several steps", 19.0f, 0.0f, -13.0f, 7.0f, 0.0f, 0.0f, 0x8000 | 0x20 | 0x800 | 0x100},
  };
  Rows rows({game::kArmsAim, game::kCopyQuadword, game::kVectorSub, game::kScale, game::kHeightPoint});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAnglesOf, [&](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, k.y26); });
    auto n = std::make_shared<int>(0);
    const std::vector<float> answers = {k.tyaw, k.tpitch, k.gyaw, k.gpitch};
    s.Add(game::kAngleOfPair, [answers, n](Context& c) { c.fpr[0] = Bits(answers.at((*n)++)); });
    auto roots = std::make_shared<int>(0);
    s.Add(game::kSqrt, [roots](Context& c) { c.fpr[0] = (*roots)++ == 0 ? Bits(5.0f) : 0x4003F07Bu; });
    s.Add(game::kChance);
    s.Add(game::kSoundRecord);
    PutConstants();
    Put32(kBody + 160, kParts);
    PutVec(kParts + 6688, {0, 0, 1, 0});
    PutVec(kParts + 6944, {0.5f, -1.0f, 2.0f, 0.0f});  // gun axis; reversed (-0.5, 1, -2)
    PutVec(kParts + 6960, {1.0f, 2.0f, 3.0f, 1.0f});   // gun position
    PutVec(kTarget + 16, {5.0f, 10.0f, 6.0f, 1.0f});
    PutF32(kTarget + 216, 4.0f);                          // point at 0.75 height: (5, 7, 6)
    Put32(kUnit + 368, kTarget);
    PutF32(kRel + 20, k.heading);
    Put32(kUnit + 28, 5);
    Put16(kUnit + 124, 0x0001);
    MemorySnapshot snap({{kUnit, 0x180}, {kParts + 6688, 0x120}, {kTarget, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, kRel});
    CallGuest(ctx, game::kArmsAim);
    EXPECT_EQ(Get16(kUnit + 124), 0x0001u | k.bits);
    EXPECT_EQ(Get32(kUnit + 28), 4u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 28, 4}, {kUnit + 124, 2}}), "");
    EXPECT_TRUE(s.Calls(game::kChance).empty());
    ASSERT_EQ(s.Calls(game::kAnglesOf).size(), 1u);
    EXPECT_EQ(s.Calls(game::kAnglesOf)[0].Arg(1), kParts + 6688);
    // D = (4, 5, 3): h^2 = 25; G = (-0.5, 1, -2): hg^2 = 4.25, the root stand-in gives sqrt(4.25)
    // (numpy float32, toward zero: 0x4003F07B).
    ASSERT_EQ(s.Calls(game::kSqrt).size(), 2u);
    EXPECT_EQ(s.Calls(game::kSqrt)[0].fpr[0], Bits(25.0f));
    EXPECT_EQ(s.Calls(game::kSqrt)[1].fpr[0], Bits(4.25f));
    const auto& a = s.Calls(game::kAngleOfPair);
    ASSERT_EQ(a.size(), 4u);
    const std::vector<std::pair<float, float>> args = {{4.0f, 3.0f}, {5.0f, -5.0f}, {-0.5f, -2.0f}};
    for (size_t i = 0; i < args.size(); ++i) {
      EXPECT_EQ(a[i].fpr[0], Bits(args[i].first)) << i;
      EXPECT_EQ(a[i].fpr[1], Bits(args[i].second)) << i;
    }
    EXPECT_EQ(a[3].fpr[0], Bits(1.0f));
    EXPECT_EQ(a[3].fpr[1], 0xC003F07Bu);
    // Every call written in the routine has its own site, the roll's and the sound's before these
    // (the vector routines run for real and are not recorded): the part's angles are the third
    // call, the two yaw-and-pitch measures the seventh to ninth and the twelfth to fourteenth.
    const u32 e = game::kArmsAim;
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 32, e + 64, e + 72, e + 80, e + 104, e + 112, e + 120}));
  }
}

TEST(BurstAim, StartsABurstAtAMiddleDistanceOnARoll) {
  struct Case {
    const char* name;
    i32 counter;
    float distance;
    u8 kind;
    u64 roll;
    bool rolls, sounds;
    i32 after;
  };
  const std::vector<Case> cases = {
      {"at 100 exactly", 0, 100.0f, 0, 1, false, false, 0},
      {"at 500 exactly", 0, 500.0f, 0, 1, false, false, 0},
      {"roll fails", 0, 300.0f, 0, 0, true, false, 0},
      {"kind 0: sound", 0, 300.0f, 0, 1, true, true, 80},
      {"kind 1: no sound", 0, 300.0f, 1, 1, true, false, 80},
      {"counter below 0 is idle", -3, 120.0f, 0, 1, true, true, 80},
  };
  Rows rows({game::kArmsAim});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kSoundRecord);
    s.Add(game::kAnglesOf);
    PutF32(kRel + 36, k.distance);
    Put32(kUnit + 28, static_cast<u32>(k.counter));
    Put8(kUnit + 9, k.kind);
    Put16(kUnit + 124, 0x0001);
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, kRel});
    CallGuest(ctx, game::kArmsAim);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.after);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 28, 4}}), "") << "no request bits between bursts";
    std::vector<u32> order;
    if (k.rolls) order.push_back(game::kChance);
    if (k.sounds) order.push_back(game::kSoundRecord);
    ASSERT_EQ(s.Order(), order);
    const std::vector<u32> ras = {game::kArmsAim + 16, game::kArmsAim + 24};
    EXPECT_EQ(ReturnAddresses(s), std::vector<u32>(ras.begin(), ras.begin() + static_cast<long>(order.size())));
    if (k.rolls) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), k.kind);
    }
    if (k.sounds) {
      const RecordedCall& snd = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(snd.Arg(0), 0x00440998u);
      EXPECT_EQ(snd.Arg(1), kBody + 16);
      EXPECT_EQ(snd.Arg(2), 0u);
      EXPECT_EQ(snd.fpr[0], Bits(1.0f));
    }
  }
}

}  // namespace
