// Tests of the linear, hump and timed scale ramps (generated/guest/lifted_006/00186bc0.cpp). Each
// ramp runs as the creators and the per-frame pass run it: init, life + 1, then for every frame
// life - 1 and the update. The linear ramp's update is chained with the game's vector add and
// scale. Fixture numbers are chosen so that every float step is exact (sums, halvings and
// quotients of small powers of two), so the expected values are worked by hand from the ramps'
// steps; the end factors and sine entries are fixture data.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kLinearInit = 0x00189A30, kHumpInit = 0x00189B48;
constexpr u32 kTimedInit = 0x00189BF8;
constexpr u32 kEffect = 0x002D4D00 + 256 * 20;

struct Params {
  i32 life, fade, end;
  float x, y, z, alpha_step;
};
void PutParams(const Params& p) {
  Poison(kEffect, 256);
  Put32(kEffect + 192, static_cast<u32>(p.life));
  Put32(kEffect + 196, static_cast<u32>(p.fade));
  Put32(kEffect + 200, static_cast<u32>(p.end));
  PutF32(kEffect + 224, p.x);
  PutF32(kEffect + 228, p.y);
  PutF32(kEffect + 232, p.z);
  PutF32(kEffect + 236, p.alpha_step);
  PutF32(kEffect + 188, 1.0f);
}
// One frame of the per-frame pass: life - 1, then the update.
void Frame(u32 update) {
  Put16(kEffect + 8, static_cast<u16>(Get16(kEffect + 8) - 1));
  Call(update, {Arg32(kEffect)});
}
std::vector<u32> Vec(u32 at) { return {Get32(at), Get32(at + 4), Get32(at + 8), Get32(at + 12)}; }
std::vector<u32> V(float x, float y, float z, float w) { return {Bits(x), Bits(y), Bits(z), Bits(w)}; }

TEST(LinearRamp, InitDerivesTheStepsAndStartsFromZero) {
  Rows rows({kLinearInit});
  PutParams({.life = 0x10004, .fade = 0, .end = 0, .x = 8, .y = 4, .z = 0, .alpha_step = 0});
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(kLinearInit, {Arg32(kEffect)});
  // n is the whole word 0x10004 = 65540, the life its low halfword 4.
  EXPECT_EQ(Get16(kEffect + 8), 4);
  EXPECT_EQ(Get32(kEffect + 48), 0x00189AB8u);
  EXPECT_EQ(Vec(kEffect + 160), V(0, 0, 0, 1));
  EXPECT_EQ(Get32(kEffect + 124), Bits(1.0f));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get32(kEffect + 112 + 4 * i), Get32(kEffect + 224 + 4 * i));
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}, {kEffect + 112, 16}, {kEffect + 160, 16},
                                 {kEffect + 224, 12}}),
            "");
  // A zero divisor: the largest magnitude with the combined sign.
  PutParams({.life = 0, .fade = 0, .end = 0, .x = 8, .y = -4, .z = 2, .alpha_step = 0});
  Call(kLinearInit, {Arg32(kEffect)});
  EXPECT_EQ(Get32(kEffect + 112), 0x7F7FFFFFu);
  EXPECT_EQ(Get32(kEffect + 116), 0xFF7FFFFFu);
  EXPECT_EQ(Get32(kEffect + 120), 0x7F7FFFFFu);
}

TEST(LinearRamp, ReachesTheTotalsFadesAndShrinksTheStepAtTheEnd) {
  Rows rows({kLinearInit, game::kLinearUpdate, game::kAdd, game::kScale});
  Put32(game::kLinearEndFactor, Bits(0.5f));
  struct Case {
    Params p;
    std::vector<u32> scale, velocity;
    float alpha;
  };
  const std::vector<Case> cases = {
      // Windows 0: four steps of (2, 1, 0).
      {{4, 0, 0, 8, 4, 0, 0.25f}, V(8, 4, 0, 1), V(2, 1, 0, 1), 1.0f},
      // End window 1: only the last update halves the step, which no update uses any more;
      // fade window 2: the last two updates take 0.25 off the alpha.
      {{4, 2, 1, 8, 4, 0, 0.25f}, V(8, 4, 0, 1), V(1, 0.5f, 0, 1), 0.5f},
      // End window 2: the step halves after the third update, so the fourth adds (1, 0.5, 0).
      {{4, 4, 2, 8, 4, 0, 0.125f}, V(7, 3.5f, 0, 1), V(0.5f, 0.25f, 0, 1), 0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "fade " << k.p.fade << " end " << k.p.end);
    PutParams(k.p);
    Call(kLinearInit, {Arg32(kEffect)});
    Put16(kEffect + 8, static_cast<u16>(Get16(kEffect + 8) + 1));
    MemorySnapshot snap({{kEffect - 256, 768}});
    for (int f = 0; f < 4; ++f) Frame(game::kLinearUpdate);
    EXPECT_EQ(Get16(kEffect + 8), 1);
    EXPECT_EQ(Vec(kEffect + 160), k.scale);
    EXPECT_EQ(Vec(kEffect + 112), k.velocity);
    EXPECT_EQ(Get32(kEffect + 188), Bits(k.alpha));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 112, 12}, {kEffect + 160, 12}, {kEffect + 188, 4}}),
              "");
  }
}

TEST(LinearRamp, UpdateCallsTheVectorRoutinesFromItsFrame) {
  Rows rows({game::kLinearUpdate, game::kAdd, game::kScale});
  StandIns stand_ins;
  stand_ins.Add(game::kAdd);
  stand_ins.Add(game::kScale);
  Put32(game::kLinearEndFactor, Bits(0.75f));
  PutParams({.life = 4, .fade = 0, .end = 9, .x = 0, .y = 0, .z = 0, .alpha_step = 0});
  Put16(kEffect + 8, 3);
  Call(game::kLinearUpdate, {Arg32(kEffect)});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kAdd, game::kScale}));
  const RecordedCall& add = stand_ins.Calls(game::kAdd)[0];
  EXPECT_EQ(static_cast<u32>(add.gpr[lifted::kA0]), kEffect + 160);
  EXPECT_EQ(static_cast<u32>(add.gpr[lifted::kA1]), kEffect + 160);
  EXPECT_EQ(static_cast<u32>(add.gpr[lifted::kA2]), kEffect + 112);
  EXPECT_EQ(static_cast<u32>(add.gpr[lifted::kRa]), game::kLinearUpdate + 16);
  EXPECT_EQ(static_cast<u32>(add.gpr[lifted::kSp]), kTestSp - 16);
  const RecordedCall& scale = stand_ins.Calls(game::kScale)[0];
  EXPECT_EQ(static_cast<u32>(scale.gpr[lifted::kA0]), kEffect + 112);
  EXPECT_EQ(static_cast<u32>(scale.gpr[lifted::kA1]), kEffect + 112);
  EXPECT_EQ(scale.fpr[0], Bits(0.75f));
  EXPECT_EQ(static_cast<u32>(scale.gpr[lifted::kRa]), game::kLinearUpdate + 24);
  EXPECT_EQ(static_cast<u32>(scale.gpr[lifted::kSp]), kTestSp - 16);
}

TEST(HumpRamp, XAndZGrowWhileYFollowsTheSineEntries) {
  Rows rows({kHumpInit, game::kHumpUpdate});
  for (u32 i = 0; i < 4096; ++i) Put32(game::kSineTable + 4 * i, Bits(-100.0f));  // entries not meant to be read
  Put32(game::kSineTable + 4 * 2048, Bits(0.0f));
  Put32(game::kSineTable + 4 * 1536, Bits(0.75f));
  Put32(game::kSineTable + 4 * 1024, Bits(1.0f));
  Put32(game::kSineTable + 4 * 512, Bits(0.75f));
  Put32(game::kSineTable, Bits(0.0f));
  struct Case {
    i32 life;
    u32 step;
    std::vector<float> y;  // after each update
  };
  // clang-format off
  const std::vector<Case> cases = {
      {4, 512, {0.0f, 1.5f, 2.0f, 1.5f}},  // height 2.0 times the entries 2048, 1536, 1024, 512
      {4096, 0, {0.0f, 0.0f, 0.0f, 0.0f}},  // 2048 / 4096 = 0: entry 0 every time
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "life " << k.life);
    PutParams({.life = k.life, .fade = 77, .end = 0, .x = 2.0f, .y = 8.0f, .z = 0, .alpha_step = 0});
    MemorySnapshot init({{kEffect - 256, 768}});
    Call(kHumpInit, {Arg32(kEffect)});
    EXPECT_EQ(Get32(kEffect + 196), k.step);
    EXPECT_EQ(Get32(kEffect + 48), 0x00189BB0u);
    EXPECT_EQ(Get16(kEffect + 8), static_cast<u16>(k.life));
    EXPECT_EQ(Vec(kEffect + 160), V(0, 0, 0, 1));
    EXPECT_EQ(init.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}, {kEffect + 160, 16}, {kEffect + 196, 4},
                                   {kEffect + 228, 4}}),
              "");
    const float xz_step = 8.0f / static_cast<float>(k.life);
    EXPECT_EQ(Get32(kEffect + 228), Bits(xz_step));  // 8 / 4 = 2 and 8 / 4096 = 2^-9, both exact
    Put16(kEffect + 8, static_cast<u16>(k.life + 1));
    if (k.life > 4) Put16(kEffect + 8, 5);  // four frames of a long life: lives 4 .. 1 all read entry 0
    float xz = 0;
    for (float y : k.y) {
      PutF32(kEffect + 160, 55.0f);  // x is always rewritten from z
      Frame(game::kHumpUpdate);
      xz += xz_step;
      EXPECT_EQ(Get32(kEffect + 164), Bits(y));
      EXPECT_EQ(Get32(kEffect + 160), Bits(xz));
      EXPECT_EQ(Get32(kEffect + 168), Bits(xz));
    }
  }
}

TEST(TimedRamp, InitSwitchesCollisionOnAndDividesByTheGrowthTime) {
  Rows rows({kTimedInit});
  PutParams({.life = 0x20004, .fade = 0, .end = 4, .x = 8, .y = 4, .z = 2, .alpha_step = 0});
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(kTimedInit, {Arg32(kEffect)});
  EXPECT_EQ(Get16(kEffect + 8), 4);
  EXPECT_EQ(Get32(kEffect + 48), 0x00189C80u);
  EXPECT_EQ(Get8(kEffect + 40), 1);
  EXPECT_EQ(Get8(kEffect + 43), 1);
  EXPECT_EQ(Get32(kEffect + 224), Bits(2.0f));
  EXPECT_EQ(Get32(kEffect + 228), Bits(1.0f));
  EXPECT_EQ(Get32(kEffect + 232), Bits(0.5f));
  EXPECT_EQ(Vec(kEffect + 160), V(0, 0, 0, 1));
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 40, 1}, {kEffect + 43, 1}, {kEffect + 48, 4},
                                 {kEffect + 160, 16}, {kEffect + 224, 12}}),
            "");
}

TEST(TimedRamp, GrowsThenShrinksTheScaleInTheEndWindow) {
  Rows rows({kTimedInit, game::kTimedUpdate});
  Put32(game::kTimedEndFactor, Bits(0.5f));
  struct Case {
    Params p;
    std::vector<std::vector<u32>> scales;  // after each update
    float alpha;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // G = N = 4: every update grows by (2, 1, 0.5), then halves.
      {{4, 0, 4, 8, 4, 2, 0.25f},
       {V(1, 0.5f, 0.25f, 1), V(1.5f, 0.75f, 0.375f, 1), V(1.75f, 0.875f, 0.4375f, 1),
        V(1.875f, 0.9375f, 0.46875f, 1)},
       1.0f},
      // End window (and G) 2: steps (4, 2, 1), halved on the last two updates; fade window 4 = N.
      {{4, 4, 2, 8, 4, 2, 0.125f},
       {V(4, 2, 1, 1), V(8, 4, 2, 1), V(6, 3, 1.5f, 1), V(5, 2.5f, 1.25f, 1)},
       0.5f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "end " << k.p.end);
    PutParams(k.p);
    Call(kTimedInit, {Arg32(kEffect)});
    Put16(kEffect + 8, static_cast<u16>(Get16(kEffect + 8) + 1));
    MemorySnapshot snap({{kEffect - 256, 768}});
    for (const std::vector<u32>& scale : k.scales) {
      Frame(game::kTimedUpdate);
      EXPECT_EQ(Vec(kEffect + 160), scale);
    }
    EXPECT_EQ(Get32(kEffect + 188), Bits(k.alpha));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 160, 12}, {kEffect + 188, 4}}), "");
  }
}

}  // namespace
