// Tests of the projectile flight updates, their one-frame timed entries and the keep-alive
// update (generated/guest/lifted_006/00186bc0.cpp). Every stretch, quotient and doubled quotient
// used here is exact in float (12.5 / 50 = 0.25, 25 / 100 = 0.25, 50 / 50 = 1), so the
// expectations are the flights' numbers worked by hand.
#include <gtest/gtest.h>

#include <bit>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Record 17, at 0x002D5E00. The snapshots below start one record earlier and span three, so a
// write into either neighbour is caught.
constexpr u32 kEffect = 0x002D4D00 + 256 * 17;

TEST(ProjectileTrail, EntriesAreOneFrameAtThePositionWithTheirParameters) {
  // One row per trail routine. The routines differ just in the four floats they pass; the integer
  // arguments are the same for all.
  struct Case {
    u32 fn;
    float f12, f13, f14, f15;
  };
  const Case cases[] = {
      {0x00188A38, 18.0f, 192.0f, 160.0f, 64.0f},
      {0x001892C8, 15.0f, 192.0f, 160.0f, 64.0f},
      {0x001899B8, 50.0f, 128.0f, 128.0f, 160.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    Rows rows({c.fn, game::kTimedEntry});
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry, StandIns::Returns(Arg32(0xFFFFFFFF)));
    Poison(kEffect, 256);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(c.fn, {Arg32(kEffect)});
    ASSERT_TRUE(CallsAre(stand_ins, {game::kTimedEntry}));
    const RecordedCall& call = stand_ins.Calls(game::kTimedEntry)[0];
    EXPECT_EQ(call.Arg(0), 3u);
    EXPECT_EQ(call.Arg(1), 0u);
    // The entry gets the address of the record's position, not a copy of it.
    EXPECT_EQ(call.Arg(2), kEffect + 128);
    EXPECT_EQ(call.Arg(3), 1u);
    // Floats are compared as bit patterns, so a value that is merely close fails.
    EXPECT_EQ(call.fpr[0], Bits(c.f12));
    EXPECT_EQ(call.fpr[1], Bits(c.f13));
    EXPECT_EQ(call.fpr[2], Bits(c.f14));
    EXPECT_EQ(call.fpr[3], Bits(c.f15));
    EXPECT_EQ(call.Ra(), kReturnSentinel);  // a jump, not a call
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(ProjectileKeepAlive, LeavesAnyLifeAtTwoAndReturnsTwo) {
  Rows rows({0x0018A070});
  // An increment would also turn 1 into 2, but it would turn 0 into 1 and wrap 0xFFFF to 0, so
  // these values pin down a plain store.
  for (u32 life : {0u, 1u, 0xFFFFu}) {
    Poison(kEffect, 256);
    Put16(kEffect + 8, life);
    MemorySnapshot snap({{kEffect - 256, 768}});
    const Context ctx = Call(0x0018A070, {Arg32(kEffect)}).ctx;
    EXPECT_EQ(Get16(kEffect + 8), 2);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), 2u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}}), "");
  }
}

TEST(ProjectileFlight, MovesGrowsTheStretchToTheFullLengthAndScales) {
  // The new stretch is stretch + speed, held to a full length of 100 for 0x00189930 and 50 for the
  // others, and z is its share of that length. For example 45 + 10 = 55 is cut to 50 and z is 1,
  // while 25 + 0 over 100 gives z = 0.25 and, for a wide flight, x and y of 0.5.
  struct Case {
    u32 fn;
    u32 trail;    // the timed-entry routine it calls, 0 if none
    bool child;   // creates a child effect first
    bool wide;    // x and y of the scale are twice the fraction
    float stretch, speed, stretched, z;
  };
  // clang-format off
  const Case cases[] = {
      {0x001889C0, 0x00188A38, false, false, 0.0f, 12.5f, 12.5f, 0.25f},
      {0x001889C0, 0x00188A38, false, false, 45.0f, 10.0f, 50.0f, 1.0f},   // clipped to 50
      {0x00188EE8, 0, false, true, 40.0f, 10.0f, 50.0f, 1.0f},             // equal: kept
      {0x001891C0, 0, true, true, 0.0f, 12.5f, 12.5f, 0.25f},
      {0x00189930, 0x001899B8, false, true, 90.0f, 20.0f, 100.0f, 1.0f},   // clipped to 100
      {0x00189930, 0x001899B8, false, true, 25.0f, 0.0f, 25.0f, 0.25f},    // speed 0
      {0x00189F20, 0, false, true, 70.0f, 0.0f, 50.0f, 1.0f},              // over-long restored
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " stretch " << c.stretch);
    // The two trail routines run for real, so the timed entry is seen as it arrives through them.
    Rows rows({c.fn, 0x00188A38, 0x001899B8, game::kTimedEntry, game::kAdd, game::kChildFlight});
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry, StandIns::Returns(Arg32(0xFFFFFFFF)));  // table full
    stand_ins.Add(game::kAdd);
    stand_ins.Add(game::kChildFlight);
    Poison(kEffect, 256);
    // Stretch and speed are set after the poison, which would otherwise overwrite them.
    Put32(kEffect + 236, Bits(c.stretch));
    Put32(kEffect + 20, Bits(c.speed));
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(c.fn, {Arg32(kEffect)});
    if (c.child) {
      // The child has to be created before the move, while the parent is still at its old
      // position.
      ASSERT_TRUE(CallsAre(stand_ins, {game::kChildFlight, game::kAdd}));
      EXPECT_EQ(stand_ins.Calls(game::kChildFlight)[0].Arg(0), kEffect);
      EXPECT_EQ(stand_ins.Calls(game::kChildFlight)[0].Ra(), c.fn + 16);
    } else if (c.trail != 0) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kAdd, game::kTimedEntry}));
      const RecordedCall& entry = stand_ins.Calls(game::kTimedEntry)[0];
      EXPECT_EQ(entry.Arg(2), kEffect + 128);
      EXPECT_EQ(entry.Ra(), c.fn + 24);  // the trail routine's jump keeps its caller's ra
      EXPECT_EQ(entry.fpr[0], Bits(c.trail == 0x00188A38 ? 18.0f : 50.0f));
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kAdd}));
    }
    const RecordedCall& add = stand_ins.Calls(game::kAdd)[0];
    EXPECT_EQ(add.Arg(0), kEffect + 128);
    EXPECT_EQ(add.Arg(1), kEffect + 128);
    EXPECT_EQ(add.Arg(2), kEffect + 112);
    // Each call in the routine returns 8 bytes after the one before, starting at +16, so the move
    // comes back at +24 when the child call precedes it.
    EXPECT_EQ(add.Ra(), c.fn + (c.child ? 24u : 16u));
    EXPECT_EQ(Get32(kEffect + 236), Bits(c.stretched));
    EXPECT_EQ(Get32(kEffect + 168), Bits(c.z));
    if (c.wide) {
      EXPECT_EQ(Get32(kEffect + 160), Bits(2.0f * c.z));
      EXPECT_EQ(Get32(kEffect + 164), Bits(2.0f * c.z));
      // Twelve bytes cover x, y and z; the fourth component at +172 must keep its value.
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 160, 12}, {kEffect + 236, 4}}), "");
    } else {
      // A narrow flight changes z alone, so x and y must still hold the filler.
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 168, 4}, {kEffect + 236, 4}}), "");
    }
  }
}

}  // namespace
