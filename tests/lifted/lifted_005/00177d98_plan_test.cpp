// Tests of the wandering kind's walk plan state (generated/guest/lifted_005/00177d98.cpp), with
// recording stand-ins for every callee. The walk heading of the largest draw is checked against
// an independent model of the EE's round-toward-zero float steps (exact fractions, truncated to
// 24 bits after each step): 0xC333FFFE.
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

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParts = 0x01001000;

StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}

TEST(WalkPlan, DrawsCounterDirectionAndNextState) {
  GuestTable table;
  AddGameRow(table, game::kWalkPlan);
  table.Register();
  struct Case {
    const char* name;
    u32 mode;
    u8 running;  // the motion of part 0
    std::vector<u32> draws;
    u32 counter;
    // The rows fit 2 - (low half of the second draw * 4 >> 16): 0x0000 gives 2, 0x4000 gives 1,
    // 0x8000 gives 0 and 0xC000 gives -1. The draw 0x12340000 also gives 2, so the high half plays
    // no part.
    i32 turn;
    // In mode 4 this is 180 - 360 * r3 / 2^31 with r3 signed: 0 gives 180.0, 2^30 gives 0.0 and
    // -2^30 gives 360.0. The other modes leave the old word.
    u32 heading;        // +76 after the call
    // Mode 4 starts motion 1 unless part 0 already runs it. In mode 3 the turn picks the motion: 0
    // takes 2, -1 takes 4 and 1 takes 5.
    u32 motion_routine;  // 0: none
    u32 motion, motion_ra;
    u32 next;
  };
  // The bits of 1.0, a heading that no mode 4 row produces, so a stray write in another mode
  // shows.
  const u32 kOld = 0x3F800000;
  // clang-format off
  const std::vector<Case> cases = {
      {"mode 4, motion 0, r3 0", 4, 0, {0xFFFF, 0x0000, 0}, 444, 2, 0x43340000, game::kMotionStart, 1, 0x00177E54,
       0x00177F28},
      {"mode 4, motion 1 running, largest r3", 4, 1, {0, 0xC000, 0x7FFFFFFF}, 300, -1, 0xC333FFFE, 0, 0, 0,
       0x00177F28},
      {"mode 4, r3 2^30", 4, 3, {0, 0x4000, 0x40000000}, 300, 1, 0x00000000, game::kMotionStart, 1, 0x00177E54,
       0x00177F28},
      {"mode 4, r3 -2^30", 4, 1, {0, 0x4000, 0xC0000000}, 300, 1, 0x43B40000, 0, 0, 0, 0x00177F28},
      {"mode 3, d 0", 3, 0, {0x3334, 0x8000}, 84, 0, kOld, game::kMotionKeep, 2, 0x00177EB8, 0x001783D0},
      {"mode 3, d -1", 3, 0, {0xFFFF, 0xC000}, 222, -1, kOld, game::kMotionKeep, 4, 0x00177EB8, 0x001783D0},
      {"mode 3, d 1", 3, 0, {0x8000, 0x4000}, 186, 1, kOld, game::kMotionKeep, 5, 0x00177ED0, 0x001783D0},
      {"mode 26, d 2", 26, 0, {0x7FFF0000, 0x12340000}, 150, 2, kOld, 0, 0, 0, 0x001783D0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTrack);
    s.Add(game::kRandom, Draws(k.draws));
    s.Add(game::kMotionStart);
    s.Add(game::kMotionKeep);
    s.Add(game::kSetState, StandIns::Returns(0x5A));
    Put32(kUnit, kBody);
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, k.running);
    Put32(game::kMissionNumber, k.mode);
    Put32(kUnit + 76, kOld);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kWalkPlan, Returns::kWord);
    EXPECT_EQ(r.v0, 0x5Au);
    EXPECT_EQ(Get32(kUnit + 32), k.counter);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.turn);
    EXPECT_EQ(Get32(kUnit + 76), k.heading);
    std::vector<u32> order = {game::kTrack, game::kRandom, game::kRandom};
    // Only mode 4 draws a third number, the one that becomes the heading.
    if (k.mode == 4) order.push_back(game::kRandom);
    if (k.motion_routine != 0) order.push_back(k.motion_routine);
    order.push_back(game::kSetState);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(s.Calls(game::kTrack)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kTrack)[0].Arg(1), kBody);
    EXPECT_EQ(s.Calls(game::kTrack)[0].Ra(), 0x00177DB4u);
    const u32 sp = kTestSp - 48;
    EXPECT_EQ(s.Calls(game::kTrack)[0].Sp(), sp);
    const u32 draw_ra[] = {0x00177DBC, 0x00177DE0, 0x00177E08};
    for (size_t i = 0; i < s.Calls(game::kRandom).size(); ++i) EXPECT_EQ(s.Calls(game::kRandom)[i].Ra(), draw_ra[i]);
    if (k.motion_routine != 0) {
      const RecordedCall& m = s.Calls(k.motion_routine)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.motion);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      EXPECT_EQ(m.Ra(), k.motion_ra);
    }
    const RecordedCall& set = s.Calls(game::kSetState)[0];
    EXPECT_EQ(set.Arg(0), kUnit);
    EXPECT_EQ(set.Arg(1), k.next);
    // The test's own return address and the unlowered stack pointer show a tail call: the 48-byte
    // frame is already released when the state setter runs.
    EXPECT_EQ(set.Ra(), kReturnSentinel);
    EXPECT_EQ(set.Sp(), kTestSp);
    EXPECT_EQ(Get64(sp + 0), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp + 16), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp + 32), static_cast<u64>(kReturnSentinel));
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 8}, {kUnit + 76, 4}}), "");
  }
}

}  // namespace
