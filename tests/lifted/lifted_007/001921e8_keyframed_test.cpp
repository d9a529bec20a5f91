// Tests of the keyframed model effects (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the two inits and per-frame jumps, the flip-book of
// models over a whole life, the channel values in the three curve modes against a hand model, the
// spin within bounds with its loop heads, the hold and the divide trap. The key interpolators of
// the slice and the vector add run for real.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kSmoothInit = 0x00193300, kSmoothUpdate = 0x00193330, kLinearInit = 0x00193338,
              kLinearUpdate = 0x00193368;
constexpr u32 kE = 0x00400000, kD = 0x00401000;


// E and D cleared; angle bounds wide; S steps, one frame a step, models first 7 and N = 2.
void LayRecords(u16 steps) {
  PutBytes(kE, std::vector<u8>(0x2000, 0));
  Put32(kE + 68, kD);
  Put16(kD + 8, steps);
  Put16(kD + 12, 7);
  Put16(kD + 14, 2);
  for (u32 i = 0; i < 3; ++i) {
    PutF32(0x43F710 + 16 * i, 100), PutF32(0x43F714 + 16 * i, 1);
    PutF32(0x43F718 + 16 * i, -100), PutF32(0x43F71C + 16 * i, 1);
  }
}

void Step(lifted::Context& ctx, u64 mode) {
  SetArgs(ctx, {kE, mode});
  CallGuest(ctx, game::kKeyframedModelStep);
}

TEST(KeyframedModelEffect, InitsInstallTheirUpdatesAndThoseJumpWithTheCurveMode) {
  UseGameFunctions();
  struct Kind {
    u32 init, update;
    u64 mode;
  };
  for (const Kind& k : {Kind{kSmoothInit, kSmoothUpdate, 1}, Kind{kLinearInit, kLinearUpdate, 0}}) {
    lifted::Context ctx = NewGuestContext();
    LayRecords(12);
    for (u32 o : {40u, 43u}) Put8(kE + o, 9);
    for (u32 o : {52u, 56u}) Put32(kE + o, 9);
    MemorySnapshot snap({{kE, 0x100}});
    SetArgs(ctx, {kE});
    CallGuest(ctx, k.init);
    EXPECT_EQ(Get32(kE + 48), k.update);
    EXPECT_EQ(Get16(kE + 8), 12u);
    EXPECT_EQ(Get32(kE + 52), 0u);
    EXPECT_EQ(Get32(kE + 56), 0u);
    EXPECT_EQ(Get8(kE + 40), 0u);
    EXPECT_EQ(Get8(kE + 43), 0u);
    EXPECT_EQ(snap.ChangesOutside({{kE + 8, 2}, {kE + 40, 1}, {kE + 43, 1}, {kE + 48, 12}}), "");
    StandIns stand_ins;
    stand_ins.Add(game::kKeyframedModelStep);
    SetArgs(ctx, {kE, 77});
    CallGuest(ctx, k.update);
    ASSERT_EQ(stand_ins.Calls(game::kKeyframedModelStep).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kKeyframedModelStep)[0].Arg(1), k.mode);
    EXPECT_EQ(stand_ins.Calls(game::kKeyframedModelStep)[0].Ra(), kReturnSentinel) << "a jump";
  }
}

TEST(KeyframedModelEffect, ModelsFollowTheStepsAndStopOrRepeat) {
  UseGameFunctions();
  // Frames per step 3, S = 10: n = 0,0,0,1,1,1,2,2,2,3; first 7, N = 2.
  const u32 stops[] = {7, 7, 7, 8, 8, 8, 8, 8, 8, 8};
  const u32 repeats[] = {7, 7, 7, 8, 8, 8, 7, 7, 7, 8};
  for (bool repeat : {false, true}) {
    lifted::Context ctx = NewGuestContext();
    LayRecords(10);
    Put16(kD + 10, 3);
    Put8(kD + 4, repeat ? 2 : 0);
    for (int update = 0; update < 10; ++update) {
      Step(ctx, 0);
      const u32 k = repeat ? repeats[update] : stops[update];
      EXPECT_EQ(Get32(kE + 4), 0x2F4D00u + 384u * k) << "update " << update << " repeat " << repeat;
    }
    EXPECT_EQ(Get16(kE + 64), 10u);
  }
}

struct ChannelCase {
  u64 mode;
  u16 key;  // middle key; S = 5, so m = key / 4
  u16 n;    // the step; p = n / 4
  float expected;  // values 0, 10, 40 (hand-computed)
};
const ChannelCase kChannels[] = {
    // Linear: two segments through (0.5, 10); at p = m exactly the middle value.
    {.mode = 0, .key = 2, .n = 1, .expected = 5.0f},
    {.mode = 0, .key = 2, .n = 2, .expected = 10.0f},
    {.mode = 0, .key = 2, .n = 3, .expected = 25.0f},
    // A middle key of 0 or of S - 1 or more: straight from 0 to 40.
    {.mode = 0, .key = 0, .n = 1, .expected = 10.0f},
    {.mode = 0, .key = 4, .n = 3, .expected = 30.0f},
    {.mode = 1, .key = 9, .n = 1, .expected = 10.0f},
    // Smooth: the quadratic 40 p^2 through (0, 0), (0.5, 10), (1, 40).
    {.mode = 1, .key = 2, .n = 1, .expected = 2.5f},
    {.mode = 1, .key = 2, .n = 3, .expected = 22.5f},
    // Eased: sqrt(0.5) of the first segment; the square 0.25 of the second.
    {.mode = 2, .key = 2, .n = 1, .expected = static_cast<float>(10.0 * std::sqrt(0.5))},
    {.mode = 2, .key = 2, .n = 3, .expected = 17.5f},
    // Eased straight lines: p^2 with m <= 0, sqrt(p) with m >= 1.
    {.mode = 2, .key = 0, .n = 1, .expected = 2.5f},
    {.mode = 2, .key = 4, .n = 1, .expected = 20.0f},
};

TEST(KeyframedModelEffect, ChannelsFollowTheirCurveMode) {
  UseGameFunctions();
  for (const ChannelCase& k : kChannels) {
    lifted::Context ctx = NewGuestContext();
    LayRecords(5);
    for (u32 j = 0; j < 3; ++j) {
      Put16(kD + 24 + 2 * j, k.key);
      PutF32(kD + 80 + 4 * j, 0), PutF32(kD + 96 + 4 * j, 10), PutF32(kD + 112 + 4 * j, 40);
    }
    for (u32 j = 0; j < 4; ++j) {
      Put16(kD + 16 + 2 * j, k.key);
      PutF32(kD + 32 + 4 * j, 0), PutF32(kD + 48 + 4 * j, 10), PutF32(kD + 64 + 4 * j, 40);
    }
    Put16(kE + 64, k.n);
    MemorySnapshot snap({{kE, 0x100}, {kD, 0x100}});
    Step(ctx, k.mode);
    for (u32 j = 0; j < 7; ++j) {
      EXPECT_NEAR(GetF32(j < 3 ? kE + 160 + 4 * j : kE + 176 + 4 * (j - 3)), k.expected, 1e-5)
          << "mode " << k.mode << " key " << k.key << " n " << k.n << " channel " << j;
    }
    EXPECT_EQ(snap.ChangesOutside({{kE + 4, 4}, {kE + 64, 2}, {kE + 160, 16}, {kE + 176, 16}}), "")
        << "no other field written";
  }
}

TEST(KeyframedModelEffect, LoopHeadsOfTheChannelsAndTheModelStep) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  LayRecords(5);
  // Scale keys 2, 4, 0 (inside, beyond the end, at the start); colour keys 2, 2, 9, 2.
  const u16 scale_keys[] = {2, 4, 0};
  for (u32 j = 0; j < 3; ++j) Put16(kD + 24 + 2 * j, scale_keys[j]);
  const u16 colour_keys[] = {2, 2, 9, 2};
  for (u32 j = 0; j < 4; ++j) Put16(kD + 16 + 2 * j, colour_keys[j]);
  Put16(kE + 64, 1);  // n = 1 < N: before the middle keys
  PutF32(kE + 144, 100.5f);  // one pass down
  LoopHeads heads(ctx);
  Step(ctx, 2);
  const std::vector<u32> expected = {0x00194DC0, 0x00194E90, 0x00194F40, 0x00194E90, 0x00194FF0, 0x00194E90,
                                     0x001950A8, 0x00195158, 0x001950A8, 0x00195158, 0x001950A8, 0x00195200,
                                     0x001950A8, 0x00195158, 0x001952C0};
  EXPECT_EQ(heads.Heads(), expected);
}

struct SpinCase {
  float angle, spin, result;
  int down, up;  // passes of the two loops
};
// Bounds of every angle: upper 3 (step down 2), lower -3 (step up 2) (by hand).
const SpinCase kSpins[] = {
    {.angle = 6, .spin = 1, .result = 3, .down = 2, .up = 0},
    {.angle = -4, .spin = -1, .result = -3, .down = 0, .up = 1},
    {.angle = 10, .spin = -20, .result = -2, .down = 0, .up = 4},
    {.angle = 2, .spin = 1, .result = 3, .down = 0, .up = 0},
};

TEST(KeyframedModelEffect, SpinStaysWithinTheBounds) {
  UseGameFunctions();
  const u32 down_heads[] = {0x001952C0, 0x00195340, 0x001953B8}, up_heads[] = {0x00195300, 0x00195378, 0x001953F8};
  for (const SpinCase& k : kSpins) {
    for (u32 axis = 0; axis < 3; ++axis) {
      lifted::Context ctx = NewGuestContext();
      LayRecords(4);
      for (u32 i = 0; i < 3; ++i) {
        PutF32(0x43F710 + 16 * i, 3), PutF32(0x43F714 + 16 * i, 2);
        PutF32(0x43F718 + 16 * i, -3), PutF32(0x43F71C + 16 * i, 2);
        PutF32(kE + 144 + 4 * i, i == axis ? k.angle : 0.0f);
        PutF32(kD + 128 + 4 * i, i == axis ? k.spin : 0.0f);
      }
      PutF32(kE + 156, 0.5f);
      LoopHeads heads(ctx);
      Step(ctx, 0);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(GetF32(kE + 144 + 4 * i), i == axis ? k.result : 0.0f) << k.angle;
      EXPECT_EQ(GetF32(kE + 156), 0.5f);
      EXPECT_EQ(heads.Count(down_heads[axis]), static_cast<size_t>(k.down)) << k.angle;
      EXPECT_EQ(heads.Count(up_heads[axis]), static_cast<size_t>(k.up)) << k.angle;
    }
  }
}

TEST(KeyframedModelEffect, HoldGivesTheLifeBackUntilTheEndingPhase) {
  UseGameFunctions();
  struct HoldCase {
    u8 desc_flags, record_flags;
    u16 life_after;
  };
  for (const HoldCase& k : {HoldCase{1, 0, 6}, HoldCase{1, 2, 5}, HoldCase{0, 0, 5}, HoldCase{3, 0, 6}}) {
    lifted::Context ctx = NewGuestContext();
    LayRecords(4);
    Put8(kD + 4, k.desc_flags);
    Put8(kE + 2, k.record_flags);
    Put16(kE + 8, 5);
    Step(ctx, 1);
    EXPECT_EQ(Get16(kE + 8), k.life_after);
  }
  // The 16-bit counter wraps and the cycle starts again.
  lifted::Context ctx = NewGuestContext();
  LayRecords(4);
  Put16(kE + 64, 0xFFFF);
  Step(ctx, 0);
  EXPECT_EQ(Get16(kE + 64), 0u);
  Step(ctx, 0);
  EXPECT_EQ(Get32(kE + 4), 0x2F4D00u + 384u * 7u) << "n = 0 after the wrap";
}

TEST(KeyframedModelEffect, OneStepMakesBothDivisorsZero) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  LayRecords(1);
  for (u32 j = 0; j < 3; ++j) {
    Put16(kD + 24 + 2 * j, 0);
    PutF32(kD + 80 + 4 * j, 7), PutF32(kD + 96 + 4 * j, 1), PutF32(kD + 112 + 4 * j, 7);
  }
  for (u32 j = 0; j < 4; ++j) PutF32(kD + 32 + 4 * j, 1), PutF32(kD + 64 + 4 * j, 2);
  Step(ctx, 0);
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(GetF32(kE + 160 + 4 * j), 7.0f) << "equal start and end stay";
  // 1 + (2 - 1) * the largest float, clamped: the largest float.
  for (u32 j = 0; j < 4; ++j) EXPECT_EQ(Get32(kE + 176 + 4 * j), 0x7F7FFFFFu);
}

TEST(KeyframedModelEffect, AStepCountOfZeroIsTheDivideTrap) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  LayRecords(0);
  EXPECT_EQ(Outcome([&] { Step(ctx, 0); }), "Abort 0x00194D80 reason 1");
}

}  // namespace
