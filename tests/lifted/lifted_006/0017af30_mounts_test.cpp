// Tests of the mounted-object routines (generated/guest/lifted_006/0017af30.cpp): the orbit set-up
// with its release routine and the start routine with its release routine, against recording
// stand-ins. Orbit angles are chosen so that every step is exact in single precision:
// x = float(r) * 45 * 2^-31, angle = x - (45 * G + 90). Countdowns by hand from
// ((r & 0xFFFF) * n) >> 16.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

// Checks how mounted objects are created, remembered and released. Each set-up routine fills
// fields of the unit record, spawns objects at two mount points, stores the two results and
// installs its own release routine at + 376; the release test then runs those release routines on
// hand-written records. The start routine also branches on the mission, and mission 42 spawns
// nothing. Records are mostly poisoned first, so a field that should be written but is not shows
// up, and snapshots catch writes to other fields.
constexpr u32 kKindStart = 0x0017DB90;
constexpr u32 kParts = 0x01005000;

// The model at + 6 drives several expected values: the direction is 2 * model - 1 stored as a
// byte, so model 0 gives 0xFF, and the anchor is 260 - model. For model 1 and r = 0x20000000, x =
// 2^29 * 45 / 2^31 = 11.25, and the angle is 11.25 - 135 = -123.75.
TEST(OrbitSetUp, AngleDirectionAnchorMaskObjectsAndRelease) {
  struct Case {
    u8 model;
    u32 r;
    u32 first, second;  // the spawn results
    u8 direction;
    u32 anchor;
    float angle;
  };
  const Case cases[] = {
      {0, 0x00000000, 0x01300000, 0x01300400, 0xFF, 260, -90.0f},   // r = 0: -(45 G + 90) exactly
      {0, 0x40000000, 0x01300000, 0, 0xFF, 260, -67.5f},            // x = 22.5; second mount empty
      {1, 0x20000000, 0, 0x01300400, 0x01, 259, -123.75f},          // x = 11.25; first mount empty
      {2, 0x40000000, 0x01300000, 0x01300400, 0x03, 258, -157.5f},  // model 2 carries on: -180 + 22.5
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kHandOver);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put8(game::kUnitRecords + 6, k.model);
    Put32(kBody + 160, kParts);
    // The model byte at + 6 and the body pointer lie outside the poisoned ranges and keep their
    // values.
    Poison(game::kUnitRecords + 8, 120, 0xEE);
    Poison(game::kUnitRecords + 376, 4, 0xEE);
    // This byte must be cleared. Its neighbours on both sides also hold 1, so a store wider than a
    // byte would show in the snapshot.
    Put8(kParts + 698, 0x01);
    Put8(kParts + 697, 0x01);
    Put8(kParts + 699, 0x01);
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kParts, 1024}});
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(k.r));
    // The script gives the two spawn results in call order; a 0 stands for an empty mount point.
    s.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(k.first), StandIns::Returns(k.second)}));
    s.Capture(game::kSpawnMount, {StandIns::At(kParts + 698, 1), StandIns::At(game::kUnitRecords + 32, 32)});
    s.Strict({game::kHandOver});
    Context ctx = NewGuestContext();
    // The second argument is a useless address on purpose: the set-up must find the body through
    // the unit's first word.
    SetArgs(ctx, {game::kUnitRecords, 0xDEAD0000});
    CallGuestFrom(ctx, game::kHandOver, kCaller);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kSpawnMount, game::kSpawnMount})) << int(k.model);
    const auto& spawns = s.Calls(game::kSpawnMount);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(spawns[i].Arg(0), game::kUnitRecords);
      EXPECT_EQ(spawns[i].Arg(1), 235u);
      // The two mount points are 16 and 17, in that order.
      EXPECT_EQ(spawns[i].Arg(2), 16u + i);
    }
    // The draw, the orbit fields and the mask come before the first spawn.
    EXPECT_EQ(spawns[0].windows[0], std::vector<u8>{0});
    EXPECT_EQ(spawns[0].windows[1][0], 240u);  // orbit_counter
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 240u);
    EXPECT_EQ(Get8(game::kUnitRecords + 15), k.direction);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.anchor);
    // Compared as bits, so even a difference in the last place fails; the float is printed only to
    // help read a failure.
    EXPECT_EQ(Get32(game::kUnitRecords + 60), Bits(k.angle)) << GetF32(game::kUnitRecords + 60);
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.first);
    // An empty mount point must store its 0 over the poison, since the release routine later reads
    // this word.
    EXPECT_EQ(Get32(game::kUnitRecords + 44), k.second);
    EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kOrbitRelease);
    EXPECT_EQ(Get8(kParts + 698), 0u);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 15, 1},
                                   {game::kUnitRecords + 32, 8},
                                   {game::kUnitRecords + 40, 8},
                                   {game::kUnitRecords + 60, 4},
                                   {game::kUnitRecords + 376, 4},
                                   {kParts + 698, 1}}),
              "");
  }
}

// The routines differ only in where the first object lies, + 40 for the orbit and + 36 for the
// other start; the second is at + 44 in both. A first word of 0 is still passed on to the release
// call.
TEST(MountRelease, BothObjectsInOrderWordsKept) {
  struct Case {
    u32 routine;
    u32 first_word;
  };
  for (const Case& k : {Case{game::kOrbitRelease, 40}, Case{game::kKindRelease, 36}}) {
    for (u32 first : {0x01300000u, 0u}) {
      GuestTable table;
      AddGameRow(table, k.routine);
      table.Register();
      Poison(game::kUnitRecords + 32, 16, 0xEE);
      Put32(game::kUnitRecords + k.first_word, first);
      Put32(game::kUnitRecords + 44, 0x01300400);
      Put32(game::kUnitRecords + 376, k.routine);
      MemorySnapshot snap({{game::kUnitRecords, 384}});
      StandIns s;
      s.Add(game::kRelease, StandIns::Script({StandIns::Returns(1), StandIns::Returns(7)}));
      s.Strict({k.routine});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {game::kUnitRecords});
      CallGuestFrom(ctx, k.routine, kCaller);
      ASSERT_TRUE(CallsAre(s, {game::kRelease, game::kRelease}));
      EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), first);
      EXPECT_EQ(s.Calls(game::kRelease)[1].Arg(0), 0x01300400u);
      // The result of the second release call is left in v0.
      EXPECT_EQ(ctx.gpr[lifted::kV0], 7u);
      // Nothing may change in the unit record: both object words and the release routine's own
      // address stay in place.
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

// Three draws come first: r1 and r2 make the countdown as for the gunship, and r3 gives a count
// from 1 to 180. Mission 42 then changes state and makes a fourth draw, while the other two
// missions change state and spawn two objects. For mission 42, r3 gives 0x8000 * 180 >> 16 = 90,
// plus 1 = 91.
TEST(KindStart, FlagDelaysStateAndObjectsByMission) {
  struct Case {
    i32 mission;
    u8 base;
    u32 r1, r2, r3, r4;
    u32 countdown, count;
  };
  const Case cases[] = {
      // k = (0xCCCD * 5) >> 16 = 4, n = 30 + 20 = 50: 0x8000 * 50 >> 16 = 25; (0xFFFF * 180) >> 16 + 1 = 180.
      {7, 30, 0x7FFF8000, 0x0000CCCD, 0x0000FFFF, 0, 25, 180},
      // base 0 and k = 0: n = 0; only the low 16 bits count: r3 = 0x10000 gives 1.
      {90, 0, 0x0000FFFF, 0x00000000, 0x00010000, 0, 0, 1},
      // mission 42: fourth draw 0x8000 * 720 >> 16 = 360 in +40, no objects.
      {42, 10, 0x00004000, 0x00003334, 0x00008000, 0x00008000, 3, 91},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kKindStart);
    table.Register();
    Put32(game::kMissionNumber, static_cast<u32>(k.mission));
    Put32(game::kUnitRecords, kBody);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base);
    // Covers the rest of the record from + 8, so the flag doubleword has to be written after it.
    Poison(game::kUnitRecords + 8, 376, 0xEE);
    // Mission 90 enters with bit 54 set and must leave with it clear; the others go the opposite
    // way. The low bits are kept in both directions.
    Put64(game::kUnitRecords + 112, k.mission == 90 ? 0x0040000000001234ull : 0x0000000000001234ull);
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kParams, 512}});
    StandIns s;
    // The fourth value is used by mission 42 alone.
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2), StandIns::Returns(k.r3),
                                   StandIns::Returns(k.r4)}));
    s.Add(game::kSetState);
    s.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(0x01300000), StandIns::Returns(0)}));
    // Twenty bytes from + 16 reach through the count at + 32, which therefore starts at index 16
    // of the window.
    s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 16, 20)});
    s.Strict({kKindStart});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, kKindStart, kCaller);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.countdown);
    EXPECT_EQ(Get32(game::kUnitRecords + 28), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), k.count);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
    EXPECT_EQ(Get64(game::kUnitRecords + 112), k.mission == 90 ? 0x0000000000001234ull : 0x0040000000001234ull);
    // Checked before the branch on the mission, because the lines below read the first recorded
    // state change.
    ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    // The three draws and their fields come before the state change.
    const std::vector<u8>& seen = s.Calls(game::kSetState)[0].windows[0];
    EXPECT_EQ(seen[0] | seen[1] << 8, k.countdown);
    EXPECT_EQ(seen[16] | seen[17] << 8, k.count);
    if (k.mission == 42) {
      ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kRandom}));
      // Mission 42's state change and draw are calls of their own, + 40 and + 48.
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kKindStart + 16, kKindStart + 24, kKindStart + 32,
                                                      kKindStart + 40, kKindStart + 48}));
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x0017EAD0u);
      EXPECT_EQ(Get32(game::kUnitRecords + 168), 0u);
      EXPECT_EQ(Get32(game::kUnitRecords + 40), 360u);
      // The object words at + 36 and + 44 and the release word at + 376 are not in the list, so
      // for mission 42 they must still hold the poison.
      EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4},
                                     {game::kUnitRecords + 28, 8},
                                     {game::kUnitRecords + 40, 4},
                                     {game::kUnitRecords + 112, 8},
                                     {game::kUnitRecords + 121, 1},
                                     {game::kUnitRecords + 168, 4},
                                     {game::kUnitRecords + 192, 4}}),
                "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kSpawnMount,
                             game::kSpawnMount}));
    // The other missions' state change and spawns follow mission 42's calls: + 56 to + 72.
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kKindStart + 16, kKindStart + 24, kKindStart + 32, kKindStart + 56,
                                                    kKindStart + 64, kKindStart + 72}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x0017DD30u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(1), 235u);
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(2), 16u + i);
    }
    // The objects go to + 36 and + 44, the same two words that the release routine installed below
    // reads.
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 0x01300000u);
    EXPECT_EQ(Get32(game::kUnitRecords + 44), 0u);  // an empty mount point stores its 0
    EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kKindRelease);
    if (k.mission == 90) {
      EXPECT_EQ(Get32(game::kUnitRecords + 176), 0u);
    }
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4},
                                   {game::kUnitRecords + 28, 12},
                                   {game::kUnitRecords + 44, 4},
                                   {game::kUnitRecords + 112, 8},
                                   {game::kUnitRecords + 121, 1},
                                   {game::kUnitRecords + 176, 4},
                                   {game::kUnitRecords + 192, 4},
                                   {game::kUnitRecords + 376, 4}}),
              "");
  }
}

}  // namespace
