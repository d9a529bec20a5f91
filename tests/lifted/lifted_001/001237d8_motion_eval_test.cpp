// Tests of the motion evaluation of the geometry slice (generated/guest/lifted_001/001237d8.cpp):
// the key segment a part's frame finds (the Hermite calls with their registers, the stored key
// index, t), the blend weight and counter, the blend of angles and position, the folding of the
// angles by the game's limits, the frame step and the end of a motion, the skipped parts, the
// fixed pose of a track without keys, and the two entries with their masks. The Hermite segment
// is a recording stand-in that writes chosen targets; blends use binary fractions, so the
// expected values are exact by hand.
#include <gtest/gtest.h>

#include <bit>
#include <string>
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

constexpr u32 kObject = 0x00700000, kTable = 0x00701000, kTracks = 0x00702000, kKeys = 0x00703000;
constexpr u32 kParts = 0x00710000;
constexpr u32 kWork = kTestSp - 208;

u32 Part(u32 i) { return kParts + 256 * i; }
u32 Key(u32 k) { return kKeys + 128 * k; }

// Fold limits: X and Y within [-3, 3] by steps of 2; Z within [-1, 1] by steps of 0.5.
void PutLimits() {
  const float limits[12] = {3, 2, -3, 2, 3, 2, -3, 2, 1, 0.5f, -1, 0.5f};
  for (u32 i = 0; i < 12; ++i) PutF32(0x0043D76C + 4 * i, limits[i]);
}

// One object of `parts` parts playing motion 1; every track has `keys` keys at frames 0, 10, 30
// (spans 10, 20, 0).
void LayObject(u32 parts, u16 keys = 3) {
  Poison(kObject, 256, 0);
  Put16(kObject + 4, static_cast<u16>(parts));
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kTable);
  Put32(kTable + 376 + 4, kTracks);
  Poison(kParts, 256 * parts, 0);
  for (u32 i = 0; i < parts; ++i) {
    Put16(kTracks + 48 * i, keys);
    Put32(kTracks + 48 * i + 4, kKeys);
    Put8(Part(i) + 185, 1);
    Put8(Part(i) + 186, 1);
    Put16(Part(i) + 190, 100);
    Put8(Part(i) + 204, 1);
  }
  const u16 frames[3] = {0, 10, 30}, spans[3] = {10, 20, 0};
  for (u32 k = 0; k < 3; ++k) {
    Put16(Key(k), frames[k]);
    Put16(Key(k) + 2, spans[k]);
  }
  PutLimits();
}

// The Hermite stand-in: the rotation target (first call of a part) and the position target.
StandIns::Behaviour WritesTargets(std::vector<float> rotation, std::vector<float> position) {
  return [rotation, position](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
    const std::vector<float>& v = at == kWork ? rotation : position;
    for (u32 i = 0; i < 3; ++i) PutF32(at + 4 * i, v[i]);
  };
}

TEST(MotionEvaluation, FindsTheKeySegmentOfTheFrame) {
  GuestTable table;
  AddGameRow(table, game::kEvaluate127748);
  table.Register();
  struct Case {
    i32 stored;
    u16 frame;
    i32 key;       // the key index found
    u32 end;       // the segment's end key
    float t;
    size_t steps;  // passes of the search loop
  } cases[] = {
      // clang-format off
      {0, 5, 0, 1, 0.5f, 0},   {0, 15, 1, 2, 0.25f, 1}, {2, 15, 1, 2, 0.25f, 1},  // stored past the frame: from 0
      {1, 5, 0, 1, 0.5f, 0},   {1, 10, 1, 2, 0.0f, 0},  {0, 30, 2, 2, 1.0f, 2},
      {0, 70, 2, 2, 1.0f, 2},  {7, 20, 1, 2, 0.5f, 1},                             // stored beyond the count
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.stored) + " at frame " + std::to_string(k.frame));
    LayObject(1);
    Put32(Part(0) + 172, static_cast<u32>(k.stored));
    Put16(Part(0) + 188, k.frame);
    StandIns stand_ins;
    stand_ins.Add(game::kHermite126E10);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, ~u64{0}});
    CallGuest(ctx, game::kEvaluate127748);
    EXPECT_EQ(static_cast<i32>(Get32(Part(0) + 172)), k.key);
    EXPECT_EQ(heads.Count(0x127890), k.steps);
    EXPECT_EQ(heads.Count(0x127798), 1u);
    const auto& calls = stand_ins.Calls(game::kHermite126E10);
    ASSERT_EQ(calls.size(), 2u);
    const u32 key = Key(static_cast<u32>(k.key)), end = Key(k.end);
    const u32 expected[2][5] = {{kWork, key + 64, end + 64, key + 96, end + 80},
                                {kWork + 16, key + 16, end + 16, key + 48, end + 32}};
    for (u32 c = 0; c < 2; ++c) {
      for (int a = 0; a < 5; ++a) EXPECT_EQ(calls[c].Arg(a), Arg32(expected[c][a])) << "call " << c << " arg " << a;
      EXPECT_EQ(calls[c].fpr[0], Bits(k.t)) << "call " << c;
    }
    EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
  }
}

TEST(MotionEvaluation, BlendsFoldsStepsAndEnds) {
  GuestTable table;
  AddGameRow(table, game::kEvaluate127748);
  table.Register();
  struct Case {
    std::string what;
    i32 count, length;           // blend counter and length before
    std::vector<float> angles;   // current angles
    std::vector<float> target;   // rotation target
    u16 frame, motion_length;
    u8 step, loop;
    // after
    i32 count_after;
    float weight;
    std::vector<float> angles_after;
    u16 frame_after;
    u32 key_after;
    size_t folds_x_down, folds_z_up;
    bool prints;
  } cases[] = {
      {"half blend", 0, 2, {0, 0, 0}, {2, -2, 0.5f}, 5, 100, 1, 0, 1, 0.5f, {1, -1, 0.25f}, 6, 0, 0, 0, false},
      {"blend done", 2, 2, {1, 1, 1}, {2, 2, 0.5f}, 5, 100, 2, 0, 2, 1.0f, {2, 2, 0.5f}, 7, 0, 0, 0, false},
      {"counter above the length", 5, 2, {0, 0, 0}, {1, 1, 1}, 5, 100, 0, 0, 2, 1.0f, {1, 1, 1}, 5, 0, 0, 0, false},
      {"no blend length", 0, 0, {0, 0, 0}, {16, -2.5f, -3}, 5, 100, 1, 0, 0, 1.0f, {2, -2.5f, -1}, 6, 0, 7, 4, false},
      {"end held", 0, 0, {0, 0, 0}, {0, 0, 0}, 29, 30, 1, 0, 0, 1.0f, {0, 0, 0}, 30, 1, 0, 0, false},
      {"end looped", 0, 0, {0, 0, 0}, {0, 0, 0}, 29, 30, 3, 1, 0, 1.0f, {0, 0, 0}, 0, 0, 0, 0, false},
      {"no length", 0, 0, {0, 0, 0}, {0, 0, 0}, 29, 0, 1, 0, 0, 1.0f, {0, 0, 0}, 0, 0, 0, 0, true},
      {"frame wraps", 0, 0, {0, 0, 0}, {0, 0, 0}, 65535, 30, 1, 0, 0, 1.0f, {0, 0, 0}, 0, 2, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayObject(1);
    Put32(Part(0) + 172, 1);
    Put16(Part(0) + 188, k.frame);
    Put16(Part(0) + 190, k.motion_length);
    Put8(Part(0) + 204, k.step);
    Put8(Part(0) + 187, k.loop);
    Put32(Part(0) + 192, static_cast<u32>(k.count));
    Put32(Part(0) + 196, static_cast<u32>(k.length));
    for (u32 i = 0; i < 3; ++i) PutF32(Part(0) + 144 + 4 * i, k.angles[i]);
    for (u32 i = 0; i < 3; ++i) PutF32(Part(0) + 128 + 4 * i, 4.0f);
    Put32(Part(0) + 140, 0x99999999);
    Put32(Part(0) + 156, 0x88888888);
    StandIns stand_ins;
    stand_ins.Add(game::kHermite126E10, WritesTargets(k.target, {8, 0, 6}));
    stand_ins.Add(game::kPrintf);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, ~u64{0}});
    CallGuest(ctx, game::kEvaluate127748);
    EXPECT_EQ(static_cast<i32>(Get32(Part(0) + 192)), k.count_after);
    EXPECT_EQ(GetF32(Part(0) + 200), k.weight);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(GetF32(Part(0) + 144 + 4 * i), k.angles_after[i]) << "angle " << i;
    const float w = k.weight;
    EXPECT_EQ(GetF32(Part(0) + 128), (8 - 4) * w + 4);
    EXPECT_EQ(GetF32(Part(0) + 132), (0 - 4) * w + 4);
    EXPECT_EQ(GetF32(Part(0) + 136), (6 - 4) * w + 4);
    EXPECT_EQ(Get32(Part(0) + 140), 0x99999999u) << "the fourth words are left alone";
    EXPECT_EQ(Get32(Part(0) + 156), 0x88888888u);
    EXPECT_EQ(Get16(Part(0) + 188), k.frame_after);
    EXPECT_EQ(Get32(Part(0) + 172), k.key_after);
    EXPECT_EQ(heads.Count(0x1279F0), k.folds_x_down);
    EXPECT_EQ(heads.Count(0x127B28), k.folds_z_up);
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), k.prints ? 1u : 0u);
    if (k.prints) {
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), Arg32(0x433950));
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(1), 0u);
    }
  }
}

TEST(MotionEvaluation, SkipsLockedMaskedIdleAndKeylessParts) {
  GuestTable table;
  AddGameRow(table, game::kEvaluate127748);
  AddGameRow(table, game::kMotionStep);
  AddGameRow(table, game::kEvaluate);
  table.Register();
  struct Case {
    u32 entry;
    u64 mask;
  } cases[] = {{game::kMotionStep, 0}, {game::kEvaluate, 0x0000000100000003ull}, {game::kEvaluate127748, ~u64{0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.entry));
    LayObject(6);
    Put8(Part(0) + 184, 1);    // locked
    Put8(Part(1) + 186, 0);    // on no channel
    Put8(Part(2) + 185, 255);  // no motion
    Put32(kTracks + 48 * 3 + 4, 0);  // no key array
    Put8(Part(5) + 186, 4);    // channel 2 only
    for (u32 i = 0; i < 6; ++i) Put16(Part(i) + 188, 5);
    std::vector<std::vector<u8>> before;
    for (u32 i = 0; i < 6; ++i) before.push_back(GetBytes(Part(i), 256));
    StandIns stand_ins;
    stand_ins.Add(game::kHermite126E10, WritesTargets({0, 0, 0}, {0, 0, 0}));
    stand_ins.Add(game::kPrintf);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, k.mask});
    CallGuest(ctx, k.entry);
    EXPECT_EQ(heads.Count(0x127798), 6u) << "every part passes the loop head";
    for (u32 i : {0u, 1u, 2u, 3u}) EXPECT_EQ(GetBytes(Part(i), 256), before[i]) << "part " << i;
    EXPECT_NE(GetBytes(Part(4), 256), before[4]) << "part 4 is evaluated";
    // The sixth part follows channel 2: only the all-channel mask reaches it.
    EXPECT_EQ(GetBytes(Part(5), 256) != before[5], k.entry != game::kEvaluate);
    EXPECT_EQ(stand_ins.Calls(game::kHermite126E10).size(), k.entry == game::kEvaluate ? 2u : 4u);
    // The diagnostic for the keyless track: a0 = a1 = the motion number, a3 = the part index.
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(1), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(3), 3u);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  }
}

TEST(MotionEvaluation, ATrackWithoutKeysTakesItsFixedPose) {
  GuestTable table;
  AddGameRow(table, game::kEvaluate127748);
  table.Register();
  LayObject(1, 0);
  for (u32 i = 0; i < 3; ++i) {
    PutF32(kTracks + 16 + 4 * i, 0.25f * static_cast<float>(i + 1));
    PutF32(kTracks + 32 + 4 * i, 10.0f * static_cast<float>(i + 1));
  }
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, [](Context& c) {
    const auto q = Get128(static_cast<u32>(c.gpr[lifted::kA1]));
    Put128(static_cast<u32>(c.gpr[lifted::kA0]), q.first, q.second);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, ~u64{0}});
  CallGuest(ctx, game::kEvaluate127748);
  ASSERT_EQ(stand_ins.Calls(game::kCopyQuadword).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), Arg32(kWork));
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), Arg32(kTracks + 16));
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[1].Arg(0), Arg32(kWork + 16));
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[1].Arg(1), Arg32(kTracks + 32));
  EXPECT_EQ(GetF32(Part(0) + 144), 0.25f);
  EXPECT_EQ(GetF32(Part(0) + 152), 0.75f);
  EXPECT_EQ(GetF32(Part(0) + 128), 10.0f);
  EXPECT_EQ(GetF32(Part(0) + 136), 30.0f);
  EXPECT_EQ(Get32(Part(0) + 172), 0u) << "the key index is not touched";
}

TEST(MotionEvaluation, AnObjectWithoutPartsReturnsAtOnce) {
  GuestTable table;
  AddGameRow(table, game::kEvaluate127748);
  table.Register();
  LayObject(0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kObject, ~u64{0}});
  CallGuest(ctx, game::kEvaluate127748);
  EXPECT_TRUE(heads.Heads().empty());
}

}  // namespace
