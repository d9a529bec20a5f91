// Tests of the motion queries and the displacement of the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): whether a motion has finished on a channel's parts
// (frame and blend, the parts that do not count, the invalid arguments and channels, the mask
// form of the channel number) with the channel-0 forms, and the displacement of part 0 between
// two frames with the key search of the track position. The Hermite segment and the vector
// subtraction are recording stand-ins; expected values are worked out by hand.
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
constexpr u32 kParts = 0x00710000, kOut = 0x00720000;

u32 Part(u32 i) { return kParts + 256 * i; }
u32 Key(u32 k) { return kKeys + 128 * k; }

// Two parts playing motion 1 on channel 0, finished (frame 40 of 40, blend 5 of 5); motions 0-2.
void LayObject() {
  Poison(kObject, 512, 0);
  Put16(kObject + 4, 2);
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kTable);
  Put8(kObject + 264, 1);
  Put8(kObject + 265, 255);
  Poison(kTable, 768, 0);
  Put8(kTable + 752, 3);
  Put32(kTable + 376 + 4, kTracks);
  Poison(kParts, 512, 0);
  for (u32 i = 0; i < 2; ++i) {
    Put8(Part(i) + 185, 1);
    Put8(Part(i) + 186, 1);
    Put16(Part(i) + 188, 40);
    Put16(Part(i) + 190, 40);
    Put32(Part(i) + 192, 5);
    Put32(Part(i) + 196, 5);
  }
}

u64 Ask(u32 routine, std::vector<u64> args) {
  Context ctx = NewGuestContext();
  std::vector<u64> all = {kObject};
  all.insert(all.end(), args.begin(), args.end());
  for (size_t i = 0; i < all.size(); ++i) SetArg(ctx, static_cast<int>(i), all[i]);
  return CallGuest(ctx, routine, Returns::kWord).v0;
}

TEST(MotionQueries, FinishedWhenFrameAndBlendAreDone) {
  GuestTable table;
  for (const u32 a : {game::kMotionFinished, game::kChannelFinished, game::kMotionDone, game::kChannel0Finished})
    AddGameRow(table, a);
  table.Register();
  struct Case {
    std::string what;
    void (*change)();
    u64 motion1_on_0, channel0;
  } cases[] = {
      // clang-format off
      {"finished", [] {}, 1, 1},
      {"frame below the length", [] { Put16(Part(1) + 188, 39); }, 0, 0},
      {"blend running", [] { Put32(Part(0) + 192, 4); }, 0, 0},
      {"running part locked", [] { Put16(Part(1) + 188, 3); Put8(Part(1) + 184, 1); }, 1, 1},
      {"running part on channel 1", [] { Put16(Part(1) + 188, 3); Put8(Part(1) + 186, 2); }, 1, 1},
      {"running part plays motion 2", [] { Put16(Part(1) + 188, 3); Put8(Part(1) + 185, 2); }, 1, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayObject();
    k.change();
    EXPECT_EQ(Ask(game::kMotionFinished, {0, 1}), k.motion1_on_0);
    EXPECT_EQ(Ask(game::kMotionDone, {1}), k.motion1_on_0);
    EXPECT_EQ(Ask(game::kChannelFinished, {0}), k.channel0);
    EXPECT_EQ(Ask(game::kChannel0Finished, {}), k.channel0);
  }
  LayObject();
  Put16(Part(0) + 188, 3);
  Put8(Part(0) + 186, 0x80);  // channel 7: running
  EXPECT_EQ(Ask(game::kMotionFinished, {7, 1}), 0u);
  EXPECT_EQ(Ask(game::kMotionFinished, {39, 1}), 0u) << "the channel number taken mod 32";
  EXPECT_EQ(Ask(game::kMotionFinished, {16, 1}), 1u) << "channels from 16 on meet no part";
  EXPECT_EQ(Ask(game::kMotionFinished, {0, 3}), 1u) << "motion past the count";
  EXPECT_EQ(Ask(game::kMotionFinished, {0, Arg32(0xFFFFFFFF)}), 1u) << "negative motion";
  EXPECT_EQ(Ask(game::kChannelFinished, {1}), 1u) << "channel byte 255";
  EXPECT_EQ(Ask(game::kChannelFinished, {8}), 1u);
  EXPECT_EQ(Ask(game::kChannelFinished, {Arg32(0xFFFFFFFF)}), 1u);
  Context none = NewGuestContext();
  LoopHeads heads(none);
  SetArgs(none, {0, 0, 1});
  EXPECT_EQ(CallGuest(none, game::kMotionFinished, Returns::kWord).v0, 1u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x127E58}));
}

// The key layout of part 0's track for the displacement: keys at frames 0, 10, 30 (spans 10, 20).
void LayTrack(u16 count) {
  Put16(kTracks, count);
  Put32(kTracks + 4, kKeys);
  const u16 frames[3] = {0, 10, 30}, spans[3] = {10, 20, 0};
  for (u32 k = 0; k < 3; ++k) {
    Put16(Key(k), frames[k]);
    Put16(Key(k) + 2, spans[k]);
  }
}

TEST(Displacement, PositionsAtTheFrameAndTheNextOneSubtracted) {
  GuestTable table;
  AddGameRow(table, game::kRootChange);
  AddGameRow(table, game::kTrackPosition);
  table.Register();
  struct Case {
    u16 frame;
    u32 hint;
    u32 key_next, end_next, key_now, end_now;
    u32 t_next, t_now;  // bit patterns: EE division rounds toward zero
    size_t steps;
  } cases[] = {
      // clang-format off
      {4, 0, 0, 1, 0, 1, Bits(0.5f), 0x3ECCCCCC, 0},
      {9, 0, 1, 2, 0, 1, 0, Bits(0.9f), 1},
      {15, 2, 1, 2, 1, 2, 0x3E999999, Bits(0.25f), 2},   // hint after the frame: from key 0 (a step each)
      {30, 1, 2, 2, 2, 2, Bits(1.0f), Bits(1.0f), 2},    // at and after the last key: t = 1
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    LayObject();
    LayTrack(3);
    Put16(Part(0) + 188, k.frame);
    Put32(Part(0) + 172, k.hint);
    Poison(kOut, 16, 0xCC);
    StandIns stand_ins;
    stand_ins.Add(game::kHermite126E10);
    stand_ins.Add(game::kVectorSub);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, kOut});
    CallGuest(ctx, game::kRootChange);
    const auto& calls = stand_ins.Calls(game::kHermite126E10);
    ASSERT_EQ(calls.size(), 2u);
    const u32 work = kTestSp - 128;
    const u32 expected[2][5] = {
        {work + 16, Key(k.key_next) + 16, Key(k.end_next) + 16, Key(k.key_next) + 48, Key(k.end_next) + 32},
        {work, Key(k.key_now) + 16, Key(k.end_now) + 16, Key(k.key_now) + 48, Key(k.end_now) + 32}};
    const u32 t[2] = {k.t_next, k.t_now};
    for (u32 c = 0; c < 2; ++c) {
      for (int a = 0; a < 5; ++a) EXPECT_EQ(calls[c].Arg(a), Arg32(expected[c][a])) << "call " << c << " arg " << a;
      EXPECT_EQ(calls[c].fpr[0], t[c]) << "call " << c;
      EXPECT_EQ(calls[c].Ra(), 0x127FC0u + 0x18 * c) << "the jump returns to the displacement";
    }
    ASSERT_EQ(stand_ins.Calls(game::kVectorSub).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kVectorSub)[0].Arg(0), Arg32(kOut));
    EXPECT_EQ(stand_ins.Calls(game::kVectorSub)[0].Arg(1), Arg32(work + 16));
    EXPECT_EQ(stand_ins.Calls(game::kVectorSub)[0].Arg(2), Arg32(work));
    EXPECT_EQ(heads.Count(0x128060), k.steps);
    EXPECT_EQ(Get32(Part(0) + 172), k.hint) << "the key index is not written";
    // The destination laid before the positions: (0, 0, 0, 1.0) (the subtraction is a stand-in).
    EXPECT_EQ(Get32(kOut + 12), Bits(1.0f));
    EXPECT_EQ(Get32(kOut), 0u);
  }
}

TEST(Displacement, FixedPoseAndNoMotion) {
  GuestTable table;
  AddGameRow(table, game::kRootChange);
  table.Register();
  LayObject();
  LayTrack(0);
  Poison(kOut, 16, 0xCC);
  StandIns stand_ins;
  stand_ins.Add(game::kTrackPosition);
  stand_ins.Add(game::kVectorSub);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, kOut});
  CallGuest(ctx, game::kRootChange);
  EXPECT_EQ(GetBytes(kOut, 16), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}));
  EXPECT_TRUE(stand_ins.Order().empty());
  Put8(Part(0) + 185, 255);
  Poison(kOut, 16, 0xCC);
  Context idle = NewGuestContext();
  SetArgs(idle, {kObject, kOut});
  CallGuest(idle, game::kRootChange);
  EXPECT_EQ(GetBytes(kOut, 16), std::vector<u8>(16, 0xCC)) << "no motion: untouched";
}

}  // namespace
