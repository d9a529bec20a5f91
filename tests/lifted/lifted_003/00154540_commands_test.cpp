// Tests of the camera commands (generated/guest/lifted_003/00154540.cpp): cases worked out by hand and
// edge cases of their table, on records poisoned beforehand so that every byte they must leave
// alone is seen to stay. The path leg step runs with the real vector copy.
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

// Records sit 256 bytes apart, so player 1's starts at base + 0x100. The index isn't checked:
// Rec(2) is the memory just past the two records, which SmoothFlag uses as a sentinel.
u32 Rec(u32 p) { return game::kCameraRecords + 256 * p; }

// Declare one before the first Command of a test, since its constructor registers the routines the
// commands are called through. The quadword copy is in the list because the leg step runs with the
// real one.
struct Table {
  GuestTable table;
  Table() {
    for (u32 a : {game::kCameraStart, game::kCameraTarget, game::kCameraSteps, game::kCameraEase, game::kMoveStep,
                  game::kCameraFollow, game::kCameraFlip, game::kSetMode, game::kCameraModeOf, game::kCameraFlag,
                  game::kMoveRestart, game::kCopyQuadword}) {
      AddGameRow(table, a);
    }
    table.Register();
  }
};

// Builds a new context for each call, so only guest memory carries state from one command to the
// next. Pass out to check the registers a routine leaves behind.
GuestResult Command(u32 fn, std::initializer_list<u64> args, Returns r = Returns::kNothing, Context* out = nullptr) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, args);
  // Six distinct words show which float argument landed in which field. They must be compared as
  // bits, because a NaN never equals itself as a float.
  for (int i = 0; i < 6; ++i) SetFloatBits(ctx, i, 0x7FC00000 + i);  // raw words, NaN patterns too
  const GuestResult g = CallGuest(ctx, fn, r);
  if (out) *out = ctx;
  return g;
}

TEST(CameraCommands, LegPointsAndCounters) {
  Table t;
  Poison(game::kCameraRecords, 512, 0xCD);
  // Taken after the poison and before the first command, so that only the commands' own writes
  // count as changes.
  MemorySnapshot snap({{game::kCameraRecords, 512}});
  Context ctx;
  Command(game::kCameraStart, {1}, Returns::kNothing, &ctx);
  EXPECT_EQ(ctx.gpr[lifted::kV0], game::kCameraRecords);
  EXPECT_EQ(ctx.gpr[lifted::kA0], Rec(1));
  EXPECT_EQ(ctx.fpr[0], Bits(1));
  Command(game::kCameraTarget, {1});
  const u32 r = Rec(1);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Get32(r + 0x70 + 4 * i), 0x7FC00000 + i);
    EXPECT_EQ(Get32(r + 0x90 + 4 * i), 0x7FC00003 + i);
    EXPECT_EQ(Get32(r + 0x80 + 4 * i), 0x7FC00000 + i);
    EXPECT_EQ(Get32(r + 0xa0 + 4 * i), 0x7FC00003 + i);
  }
  for (u32 w : {0x7cu, 0x8cu, 0x9cu, 0xacu}) EXPECT_EQ(Get32(r + w), Bits(1)) << w;
  EXPECT_EQ(Get16(r + 0xb0), 0);
  // The 0x42 bytes from +0x70 are four 16-byte points and the 2-byte counter at +0xb0. The step
  // count at +0xb2 lies just outside, so this check has to come before kCameraSteps.
  EXPECT_EQ(snap.ChangesOutside({{r + 0x70, 0x42}}), "");
  // n = 0 gives 0xffff; a1 is left at n - 1.
  Command(game::kCameraSteps, {1, 0}, Returns::kNothing, &ctx);
  EXPECT_EQ(Get16(r + 0xb2), 0xffff);
  EXPECT_EQ(ctx.gpr[lifted::kA1], ~u64{0});
}

// The stored count is n - 1, and the call that brings the counter up to it returns 1 and resets
// the counter. With n = 5 that is the fourth call; the fifth begins again at 1.
TEST(CameraCommands, LegStepCountsAndEnds) {
  Table t;
  struct Case {
    const char* name;
    u32 n;
    std::vector<i32> results;
    std::vector<u16> counters;
  } cases[] = {
      {"five steps", 5, {0, 0, 0, 1, 0}, {1, 2, 3, 0, 1}},
      {"one step: ends every call", 1, {1, 1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Poison(game::kCameraRecords, 256, 0);
    const u32 r = Rec(0);
    // The two targets get different bytes, so a copy from the wrong one would show.
    for (u32 i = 0; i < 16; ++i) {
      Put8(r + 0x80 + i, static_cast<u8>(0x10 + i));
      Put8(r + 0xa0 + i, static_cast<u8>(0x30 + i));
    }
    Command(game::kCameraSteps, {0, c.n});
    for (size_t k = 0; k < c.results.size(); ++k) {
      EXPECT_EQ(Command(game::kMoveStep, {0, 0}, Returns::kWord).Word(), c.results[k]) << k;
      EXPECT_EQ(Get16(r + 0xb0), c.counters[k]) << k;
    }
    EXPECT_EQ(GetBytes(r + 0x70, 16), GetBytes(r + 0x80, 16));
    EXPECT_EQ(GetBytes(r + 0x90, 16), GetBytes(r + 0xa0, 16));
  }
}

TEST(CameraCommands, LegStepWithAPointOverwritesBothTargets) {
  Table t;
  Poison(game::kCameraRecords, 256, 0);
  const u32 r = Rec(0), point = 0x01C80000;
  PutBytes(point, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // A filler unlike the point proves that +0x70 takes the old target at +0x80, while the point
  // goes only to +0x90 and +0xa0.
  PutBytes(r + 0x80, std::vector<u8>(16, 0xEE));
  Command(game::kCameraSteps, {0, 1});  // ends at once
  EXPECT_EQ(Command(game::kMoveStep, {0, point}, Returns::kWord).Word(), 1);
  EXPECT_EQ(GetBytes(r + 0x90, 16), GetBytes(point, 16));
  EXPECT_EQ(GetBytes(r + 0xa0, 16), GetBytes(point, 16));
  EXPECT_EQ(GetBytes(r + 0x70, 16), std::vector<u8>(16, 0xEE));
}

// Only bit 1 of the halfword at +0xb4 may change: 0x8001 becomes 0x8003 and 0xffff becomes 0xfffd.
// The result is the new halfword without sign extension.
TEST(CameraCommands, SmoothFlag) {
  Table t;
  struct Case {
    const char* name;
    u64 player, a1;
    u16 before, after;
    i32 v0;
  } cases[] = {
      // clang-format off
      {"set", 1, 1, 0x8001, 0x8003, 0x8003},
      {"clear", 0, 0, 0xffff, 0xfffd, 0xfffd},
      {"player 2", 2, 1, 0x0001, 0x0001, 0},
      {"negative player is large unsigned", ~u64{0}, 1, 0x0001, 0x0001, 0},
      {"a1 = 2", 0, 2, 0x0001, 0x0001, 1},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put16(Rec(0) + 0xb4, c.before);
    Put16(Rec(1) + 0xb4, c.before);
    // Catches a write through an out-of-range player; the check below reads this slot for player 2
    // and for -1.
    Put16(Rec(2) + 0xb4, c.before);
    EXPECT_EQ(Command(game::kCameraEase, {c.player, c.a1}, Returns::kWord).Word(), c.v0);
    EXPECT_EQ(Get16(Rec(c.player < 2 ? static_cast<u32>(c.player) : 2) + 0xb4), c.after);
  }
}

TEST(CameraCommands, ModesCutsHoldAndFollow) {
  Table t;
  Poison(game::kCameraRecords, 512, 0xCD);
  const u32 r = Rec(1);
  Put8(r + 0, 3);
  Put16(r + 4, 0x8001);
  Put16(r + 6, 0x0100);
  MemorySnapshot snap({{game::kCameraRecords, 512}});
  // Follow unit 3: its table entry, mode 2 from a cut, the old mode kept.
  EXPECT_EQ(Command(game::kCameraFollow, {1, 3}, Returns::kWord).Word(), 0x324d80);
  // The record gets the entry's address, 0x324d80 + 0x480 = 0x325200, while the call returns just
  // the table's base.
  EXPECT_EQ(Get32(r + 0x0c), 0x324d80u + 384 * 3);
  EXPECT_EQ(Get8(r + 1), 3);
  EXPECT_EQ(Get8(r + 0), 2);
  EXPECT_EQ(Get16(r + 4), 0x8003);
  // Following again while already in mode 2 makes the previous mode 2 as well, so the earlier 3 is
  // lost.
  Command(game::kCameraFollow, {1, 3});
  EXPECT_EQ(Get8(r + 1), 2);
  // Mode read and set.
  EXPECT_EQ(Command(game::kCameraModeOf, {1}, Returns::kWord).Word(), 2);
  Context ctx;
  // Only the low byte of 0x105 is stored as the mode, and v1 is left holding the mode it replaced.
  Command(game::kSetMode, {1, 0x105}, Returns::kNothing, &ctx);
  EXPECT_EQ(Get8(r + 0), 5);
  EXPECT_EQ(Get8(r + 1), 2);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 2u);
  // The eye hold toggled twice: bit 0 as it was, mode 0, previous mode 0 after the second.
  Command(game::kCameraFlip, {1, ~u64{0}}, Returns::kNothing, &ctx);
  EXPECT_EQ(Get16(r + 6), 0x0101);
  EXPECT_EQ(Get8(r + 1), 5);
  EXPECT_EQ(ctx.gpr[lifted::kV0], r);
  EXPECT_EQ(ctx.gpr[lifted::kA0], 5u);
  Command(game::kCameraFlip, {1, ~u64{0}});
  EXPECT_EQ(Get16(r + 6), 0x0100);
  EXPECT_EQ(Get8(r + 0), 0);
  EXPECT_EQ(Get8(r + 1), 0);
  // Starting from a clear bit, 7 turns the hold on; 0 then turns it off. Bit 8 stays set
  // throughout.
  Command(game::kCameraFlip, {1, 7});
  EXPECT_EQ(Get16(r + 6), 0x0101);
  Command(game::kCameraFlip, {1, 0});
  EXPECT_EQ(Get16(r + 6), 0x0100);
  // Cut and leg restart.
  Put16(r + 4, 0x0001);
  Command(game::kCameraFlag, {1}, Returns::kNothing, &ctx);
  EXPECT_EQ(Get16(r + 4), 0x0003);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 3u);
  // The counter still holds poison here, so reading 0 proves the restart wrote it.
  Command(game::kMoveRestart, {1});
  EXPECT_EQ(Get16(r + 0xb0), 0);
  // Player 0's record is in the snapshot too, so a command that wrote to the wrong player would
  // fail here.
  EXPECT_EQ(snap.ChangesOutside({{r, 0x10}, {r + 0xb0, 2}}), "");
}

}  // namespace
