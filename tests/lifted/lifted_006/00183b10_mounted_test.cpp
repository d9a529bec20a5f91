// Tests of the mounted-object kind's init and release routines
// (generated/guest/lifted_006/00183b10.cpp), against recording stand-ins; the countdowns are
// worked out by hand from ((r & 0xFFFF) * n) >> 16 with n = base + 5 * (((r' & 0xFFFF) * 5) >> 16).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kInit = 0x00185228;

// The regions lie far enough apart that the snapshots taken of them never overlap. kCaller is the
// return address given to CallGuestFrom; a callee that sees it in Ra was reached by a tail call.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kOwner = 0x01004000;
constexpr u32 kParts = 0x01005000, kCaller = 0x00123450;

TEST(MountedInit, FlagsCountdownsSpawnAndChannelsInOrder) {
  struct Case {
    u8 model;
    u8 base0, base1;
    // Draws in call order: r1 scales the first countdown and r2 gives its extra, then r3 and r4 do
    // the same for the second. In the second case r4 makes n1 = 9 + 5 * 2 = 19, so using r3
    // unmasked would give 19 instead of 0.
    u32 r1, r2, r3, r4;
    u32 spawned;
    u32 count0, count1;
    u8 mode;
  };
  const Case cases[] = {
      // n0 = 30 + 5 * 4 = 50: 0x8000 * 50 >> 16 = 25; n1 = 255 + 0: 0xFFFF * 255 >> 16 = 254.
      {2, 30, 255, 0x7FFF8000, 0x0000CCCD, 0x0000FFFF, 0x00000000, 0x01300000, 25, 254, 1},
      // base 0, draw 0: 0; the high half of a draw is ignored: r3 & 0xFFFF = 0.
      {3, 0, 9, 0x00001234, 0x00000000, 0x00010000, 0x00008000, 0, 0, 0, 5},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kInit);
    table.Register();
    // The owner in the record's first word is a different address from the body passed as the
    // second argument, so a routine that mixed the two up would flag the wrong object.
    Put32(game::kUnitRecords, kOwner);
    Put8(game::kUnitRecords + 6, k.model);
    Put64(game::kUnitRecords + 112, 0x0068000000001234ull);
    // Fields the routine must clear or set start at 0xEE, so an expected zero proves a write
    // rather than memory that happened to be zero.
    for (u32 off : {11u, 12u, 13u, 14u, 15u}) Put8(game::kUnitRecords + off, 0xEE);
    for (u32 off : {16u, 20u, 24u, 28u, 32u, 40u, 44u, 192u, 376u}) Put32(game::kUnitRecords + off, 0xEEEEEEEE);
    Put16(kOwner + 140, 0x8000);
    Put16(kBody + 2, 0x0001);
    Put32(kBody + 160, kParts);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base0);
    Put8(kParams + 194, k.base1);
    // The three bytes are 256 apart and start at 0xFF, so each must be cleared by its own store.
    for (u32 off : {698u, 954u, 1210u}) Put8(kParts + off, 0xFF);
    // Taken after the seeding, so that only writes made by the routine itself count as changes.
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kOwner, 384}, {kParts, 2048}, {kParams, 512}});
    StandIns s;
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2), StandIns::Returns(k.r3),
                                   StandIns::Returns(k.r4)}));
    s.Add(game::kSetState);
    s.Add(game::kSpawnMount, StandIns::Returns(k.spawned));
    s.Add(game::kPartMask, StandIns::Returns(0x77));
    // The windows are read at the moment of the call, which is how the test can tell that these
    // two bytes were written before the state change and not merely by the end.
    s.Capture(game::kSetState, {StandIns::At(kParts + 698, 1), StandIns::At(game::kUnitRecords + 11, 1)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, kInit, kCaller);
    // An ASSERT, because the lines below index into the recorded calls and would read past the end
    // if one were absent.
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState,
                             game::kSpawnMount, game::kPartMask, game::kPartMask}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kMountedFrame);
    // Parts cleared and +11 set before the state change.
    EXPECT_EQ(s.Calls(game::kSetState)[0].windows[0], std::vector<u8>{0});
    EXPECT_EQ(s.Calls(game::kSetState)[0].windows[1], std::vector<u8>{k.mode});
    const RecordedCall& spawn = s.Calls(game::kSpawnMount)[0];
    EXPECT_EQ(spawn.Arg(0), game::kUnitRecords);
    EXPECT_EQ(spawn.Arg(1), 236u);
    EXPECT_EQ(spawn.Arg(2), 16u);
    const auto& masks = s.Calls(game::kPartMask);
    EXPECT_EQ(masks[0].Arg(0), kBody);
    EXPECT_EQ(masks[0].Arg(1), 4u);
    EXPECT_EQ(masks[0].Arg(2), 3u);
    EXPECT_EQ(masks[1].Arg(0), kBody);
    EXPECT_EQ(masks[1].Arg(1), 6u);
    EXPECT_EQ(masks[1].Arg(2), 5u);
    EXPECT_EQ(masks[1].Ra(), kCaller);  // the last call is a tail call
    // The result of the second mask call passes through as the routine's own result.
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x77u);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.count0);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), k.count1);
    // The spawn result is stored as it comes: in the second case it is 0, and both mask calls are
    // still expected.
    EXPECT_EQ(Get32(game::kUnitRecords + 24), k.spawned);
    for (u32 off : {28u, 32u, 40u, 44u}) EXPECT_EQ(Get32(game::kUnitRecords + off), 0u) << off;
    for (u32 off : {12u, 13u, 14u, 15u}) EXPECT_EQ(Get8(game::kUnitRecords + off), 0u) << off;
    EXPECT_EQ(Get8(game::kUnitRecords + 11), k.mode);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
    EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kMountedRelease);
    // From 0x68 to 0x18 in the second-highest byte: bits 54 and 53 drop, bit 52 rises, and bit 51
    // and the low 0x1234 survive. The seed has bits on both sides of the change so that a plain
    // overwrite would fail.
    EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0018000000001234ull);
    // Bit 0 is added to the owner's halfword and bit 9 to the body's. The bits seeded beforehand,
    // 0x8000 and 0x0001, must survive.
    EXPECT_EQ(Get16(kOwner + 140), 0x8001u);
    EXPECT_EQ(Get16(kBody + 2), 0x0201u);
    for (u32 off : {698u, 954u, 1210u}) EXPECT_EQ(Get8(kParts + off), 0u) << off;
    // The first range covers offsets 11 to 35, that is the five bytes and the words at 16 to 32.
    // The word at 36 is left out on purpose of the list, so a store there fails, as does a store
    // into the parameters.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 11, 25},
                                   {game::kUnitRecords + 40, 8},
                                   {game::kUnitRecords + 112, 8},
                                   {game::kUnitRecords + 192, 4},
                                   {game::kUnitRecords + 376, 4},
                                   {kOwner + 140, 2},
                                   {kBody + 2, 2},
                                   {kParts + 698, 1},
                                   {kParts + 954, 1},
                                   {kParts + 1210, 1}}),
              "");
  }
}

// The word at +24 goes to the release routine even when it is 0, so no null test is expected here.
// It also keeps its value afterwards: the record is not cleared by this routine.
TEST(MountedRelease, ReleasesTheMountedObjectAsATailCall) {
  for (u32 object : {0x01300000u, 0u}) {
    GuestTable table;
    AddGameRow(table, game::kMountedRelease);
    table.Register();
    Put32(game::kUnitRecords + 24, object);
    StandIns s;
    s.Add(game::kRelease, StandIns::Returns(2));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    CallGuestFrom(ctx, game::kMountedRelease, kCaller);
    ASSERT_EQ(s.Calls(game::kRelease).size(), 1u);
    EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), object);
    EXPECT_EQ(s.Calls(game::kRelease)[0].Ra(), kCaller);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 2u);
    EXPECT_EQ(Get32(game::kUnitRecords + 24), object);
  }
}

}  // namespace

namespace {

constexpr u32 kRestart = 0x00185F50;

// Lays words out low byte first, as guest memory holds them, so that they compare with a captured
// window: 0xA0A0A004 becomes 04 A0 A0 A0.
std::vector<u8> Le(std::initializer_list<u32> words) {
  std::vector<u8> out;
  for (u32 w : words) {
    for (u32 b = 0; b < 4; ++b) out.push_back(static_cast<u8>(w >> (8 * b)));
  }
  return out;
}

// The routine builds two 16-byte entries on its stack, each a table word followed by three
// pointers into the unit record, and passes them on. The pointed-to fields are among those the
// init routine clears.
TEST(MountedWalk, HandsTwoEntriesInFiringMode) {
  GuestTable table;
  AddGameRow(table, game::kFireWalk);
  table.Register();
  // Each table word carries its own index in the low digits, so the expected entries show that
  // words 0 and 4 were picked.
  for (u32 i = 0; i < 8; ++i) Put32(0x00434238 + 4 * i, 0xA0A0A000 + i);
  MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {0x00434238, 32}});
  StandIns s;
  s.Add(game::kMountWalk);
  // The entries live in the callee's frame, so they are copied while the call is running; after
  // the return that stack space may be reused.
  s.Capture(game::kMountWalk, {StandIns::AtRegister(lifted::kA2, 32)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuest(ctx, game::kFireWalk);
  ASSERT_TRUE(CallsAre(s, {game::kMountWalk}));
  const RecordedCall& r = s.Calls(game::kMountWalk)[0];
  EXPECT_EQ(r.Arg(0), game::kUnitRecords);
  EXPECT_EQ(r.Arg(1), kBody);
  EXPECT_EQ(r.Arg(3), 2u);
  EXPECT_EQ(r.Arg(4), 1u);
  EXPECT_EQ(static_cast<u32>(r.Arg(2)), r.Sp());  // the entries at the start of the frame
  EXPECT_EQ(r.windows[0], Le({0xA0A0A000, game::kUnitRecords + 12, game::kUnitRecords + 13, game::kUnitRecords + 40,
                              0xA0A0A004, game::kUnitRecords + 14, game::kUnitRecords + 15, game::kUnitRecords + 44}));
  EXPECT_EQ(snap.Describe(), "");
}

TEST(MountedRestart, RestartsMotionZeroOnlyWhenAnotherPlays) {
  for (u8 motion : {u8{3}, u8{0}}) {
    GuestTable table;
    AddGameRow(table, kRestart);
    table.Register();
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, motion);
    MemorySnapshot snap({{kBody, 384}, {kParts, 512}});
    StandIns s;
    s.Add(game::kMotionStart, StandIns::Returns(9));
    Context ctx = NewGuestContext();
    // 0xDEAD is no record address. The first argument has to be ignored and replaced by the body
    // before the motion call.
    SetArgs(ctx, {0xDEAD, kBody});
    CallGuestFrom(ctx, kRestart, kCaller);
    if (motion != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kMotionStart}));
      const RecordedCall& r = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(r.Arg(0), kBody);
      EXPECT_EQ(r.Arg(1), 0u);
      EXPECT_EQ(r.Arg(2), 300u);
      EXPECT_EQ(r.Arg(3), 1u);
      EXPECT_EQ(r.Ra(), kCaller);
      EXPECT_EQ(ctx.gpr[lifted::kV0], 9u);
    } else {
      EXPECT_TRUE(s.Order().empty());
      // Without a call the leftover registers are compared too: v0 holds the parts pointer, v1 the
      // motion byte just read, and a0 and a1 the first two arguments the call would have taken.
      EXPECT_EQ(ctx.gpr[lifted::kV0], kParts);
      EXPECT_EQ(ctx.gpr[lifted::kV1], 0u);
      EXPECT_EQ(ctx.gpr[lifted::kA0], kBody);
      EXPECT_EQ(ctx.gpr[lifted::kA1], 0u);
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
