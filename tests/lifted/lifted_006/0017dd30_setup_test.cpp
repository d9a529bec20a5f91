// Tests of the set-up routines of the engage kind and of the four-object kind, and of the
// four-object kind's release routine (generated/guest/lifted_006/0017dd30.cpp), against recording
// stand-ins (the position copy is the real one). Countdowns are worked out by hand from
// ((r1 & 0xFFFF) * (base + step * k)) >> 16 with k = ((r2 & 0xFFFF) * m) >> 16.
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

constexpr u32 kEngageSetUp = 0x00180370, kObjectsSetUp = 0x0017ED78;

// The two blocks lie 0x1000 apart, so the 384- and 512-byte windows that the tests snapshot there
// cannot overlap. kCaller is the return address handed to the routine, and it must turn up again
// in ra when the routine leaves by a tail jump.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kCaller = 0x00123450;

// Spreads each word low byte first, the layout of the captured memory windows, so the two compare
// directly: Le({0x0015D260}) gives the bytes 60 D2 15 00.
std::vector<u8> Le(std::initializer_list<u32> words) {
  std::vector<u8> out;
  for (u32 w : words) {
    for (u32 b = 0; b < 4; ++b) out.push_back(static_cast<u8>(w >> (8 * b)));
  }
  return out;
}

// The order of the values is the order of the calls, so r[0] answers the first draw. A case's six
// draws pair up per countdown: r[0] scales the first limit and r[1] picks its k, then r[2] and
// r[3], then r[4] and r[5].
StandIns::Behaviour Draws(std::initializer_list<u32> values) {
  std::vector<StandIns::Behaviour> script;
  for (u32 v : values) script.push_back(StandIns::Returns(v));
  return StandIns::Script(script);
}

// The saved s-registers and ra of a frame, as a callee sees them at its sp (slots 0, 2, 4, 6).
void ExpectSaved(const RecordedCall& call, std::initializer_list<std::pair<int, u64>> slots) {
  for (const auto& [slot, value] : slots) EXPECT_EQ(call.StackSlot(slot), value) << "slot " << slot;
}

// The step is 5 for all three countdowns, but the multiplier m of the k draw is 5, 7 and 6 in
// turn. In the last case the third limit is 3 + 5 * 1 = 8, as 0x2AAB * 6 >> 16 = 1, and 0xC000 * 8
// >> 16 = 6.
TEST(EngageSetUp, CountdownsFromSixDrawsThenTheEngageState) {
  struct Case {
    u8 base0, base1, base2;
    u32 r[6];
    // The whole 64-bit word at +112 is compared, so a case fails if clearing bit 54 disturbs any
    // other flag.
    u64 flags_before, flags_after;
    u32 count0, count1, count2;
  };
  // clang-format off
  const Case cases[] = {
      // k0 = 0xCCCD*5 >> 16 = 4: L0 = 50, 0x8000*50 >> 16 = 25; k1 = 0xFFFF*7 >> 16 = 6: L1 = 70,
      // 0xFFFF*70 >> 16 = 69; base 0, k2 = 0: L2 = 0, the countdown 0 whatever r5 is.
      {30, 40, 0, {0x7FFF8000, 0x0000CCCD, 0x0000FFFF, 0x0000FFFF, 0x0000FFFF, 0x00000000},
       0x0040000000001234ull, 0x0000000000001234ull, 25, 69, 0},
      // The largest limits 275, 285 and 280 (k = 4, 6, 5): the values stay one below; the high
      // halves of the draws are ignored; bit 54 alone is cleared.
      {255, 255, 255, {0x7FFFFFFF, 0x1234FFFF, 0x7FFFFFFF, 0x0001FFFF, 0x7FFFFFFF, 0x7FFFFFFF},
       0xFFFFFFFFFFFFFFFFull, 0xFFBFFFFFFFFFFFFFull, 274, 284, 279},
      // Bit 54 already clear stays clear; k1 = 0x2493*7 >> 16 = 1 (0x2493*7 = 0x10001).
      {1, 2, 3, {0x00010000, 0x00000000, 0x00008000, 0x00002493, 0x0000C000, 0x00002AAB},
       0x0012000000000000ull, 0x0012000000000000ull, 0, 3, 6},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kEngageSetUp);
    table.Register();
    // The marker makes a missing store visible. The expected countdowns include 0, which memory
    // that merely happened to be zero would also satisfy.
    for (u32 off : {16u, 20u, 24u, 192u}) Put32(game::kUnitRecords + off, 0xEEEEEEEE);
    Put64(game::kUnitRecords + 112, k.flags_before);
    // The three base bytes are reached through this pointer in the body, not from the unit record.
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base0);
    Put8(kParams + 194, k.base1);
    Put8(kParams + 210, k.base2);
    // Taken after the inputs are laid, so the later comparison reports just what the call itself
    // changed.
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}});
    StandIns s;
    s.Add(game::kRandom, Draws({k.r[0], k.r[1], k.r[2], k.r[3], k.r[4], k.r[5]}));
    // The return value 1 has a use: the state call is a tail jump, so its v0 must come back as the
    // result of the whole routine.
    s.Add(game::kSetState, StandIns::Returns(1));
    // Windows are copied at the moment of the call and numbered in the order listed. They show
    // that the countdowns and the word at +192 are already stored when the state is set, which a
    // look at memory afterwards could not prove.
    s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 16, 12), StandIns::At(game::kUnitRecords + 112, 8),
                                StandIns::At(game::kUnitRecords + 192, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, kEngageSetUp, kCaller);
    // An assertion rather than an expectation, because the lines below index the first recorded
    // call of each kind and need it to exist.
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom,
                             game::kSetState}));
    const RecordedCall& state = s.Calls(game::kSetState)[0];
    EXPECT_EQ(state.Arg(0), game::kUnitRecords);
    EXPECT_EQ(state.Arg(1), 0x001804A0u);
    EXPECT_EQ(state.Ra(), kCaller);  // a tail jump, the frame released
    EXPECT_EQ(state.Sp(), kTestSp);
    EXPECT_EQ(state.windows[0], Le({k.count0, k.count1, k.count2}));
    EXPECT_EQ(state.windows[2], Le({0x0015D260}));
    // Seen from the first draw, the frame must already hold the caller's s0 to s2 and ra. The
    // canaries would be missing from the slots if the routine overwrote a register before saving
    // it.
    ExpectSaved(s.Calls(game::kRandom)[0],
                {{0, Canary(lifted::kS0)}, {2, Canary(lifted::kS1)}, {4, Canary(lifted::kS2)}, {6, kCaller}});
    EXPECT_EQ(s.Calls(game::kRandom)[0].Sp(), kTestSp - 64);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
    EXPECT_EQ(Get64(game::kUnitRecords + 112), k.flags_after);
    // An empty description means no change beyond the countdowns, the flags and +192. The body and
    // the parameters must come through untouched.
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kUnitRecords + 16, 12}, {game::kUnitRecords + 112, 8}, {game::kUnitRecords + 192, 4}}),
              "");
  }
}

// Here k uses the multiplier 5 for each delay, while the steps are 15, 15 and 5: 10 + 15 * 4 = 70
// for the second, 8 + 5 * 4 = 28 for the third. Each delay is then scaled below its limit by the
// other draw of its pair.
TEST(ObjectsSetUp, DelaysStateByModeObjectsReleaseAndSavedPosition) {
  struct Case {
    // Goes into kMissionNumber and picks both the state and the pair of object ids. Mode 14 gives
    // one set; 0 and 20, on either side of it, share the other.
    i32 mode;
    u8 base0, base1, base2;
    u32 r[6];
    // id_near is expected for mounts 16 and 17, id_far for mounts 18 and 19.
    u32 state, id_near, id_far;
    u32 delay0, delay1, delay2;
  };
  // clang-format off
  const Case cases[] = {
      // k0 = 4: N0 = 255 + 60 = 315, 0x8000*315 >> 16 = 157; k1 = 0x3334*5 >> 16 = 1: N1 = 25,
      // 0x4000*25 >> 16 = 6; base 0 and k2 = 0: 0.
      {14, 255, 10, 0, {0x00008000, 0x0000CCCD, 0x00004000, 0x00003334, 0x0000FFFF, 0x00000000},
       0x0017EFB8, 152, 154, 157, 6, 0},
      // Every k = 4: N0 = 315 gives 314 (below 315), N1 = 70 gives 69, N2 = 8 + 20 = 28 gives 27.
      {0, 255, 10, 8, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0x0017F5D8, 142, 146, 314, 69, 27},
      {20, 1, 1, 1, {0, 0, 0, 0, 0, 0}, 0x0017F5D8, 142, 146, 0, 0, 0},
  };
  // clang-format on
  const u32 spawned[4] = {0x01300000, 0, 0x01300200, 0x01300300};  // mount 17 not set up
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kObjectsSetUp);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    // Bit 54 starts clear and must end up set, the reverse of the engage set-up. The low bits are
    // there to show that the other flags survive.
    Put64(game::kUnitRecords + 112, 0x0000000000ABCDEFull);
    Put8(game::kUnitRecords + 10, 0xEE);
    for (u32 off : {16u, 20u, 24u, 28u, 32u, 40u, 44u, 192u, 376u}) Put32(game::kUnitRecords + off, 0xEEEEEEEE);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put32(game::kMount18Object, 0xEEEEEEEE);
    Put32(game::kMount19Object, 0xEEEEEEEE);
    // Four different words, so a copy that swapped or dropped a component would be seen.
    for (u32 i = 0; i < 4; ++i) Put32(kBody + 16 + 4 * i, 0x41000000 + i);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base0);
    Put8(kParams + 194, k.base1);
    Put8(kParams + 210, k.base2);
    // The 8 bytes at kMount18Object take in that word and the one after it. The mode word is
    // watched too, since the routine should read it without changing it.
    MemorySnapshot snap({{game::kUnitRecords, 512},
                         {kBody, 384},
                         {kParams, 512},
                         {game::kMount18Object, 8},
                         {game::kMissionNumber, 4}});
    StandIns s;
    s.Add(game::kRandom, Draws({k.r[0], k.r[1], k.r[2], k.r[3], k.r[4], k.r[5]}));
    s.Add(game::kSetState, StandIns::Returns(1));
    // The second spawn returns 0, so the case also shows that a failed spawn is stored as 0 and
    // does not stop the remaining two.
    s.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(spawned[0]), StandIns::Returns(spawned[1]),
                                         StandIns::Returns(spawned[2]), StandIns::Returns(spawned[3])}));
    // What is in place when the state is stored: the delays, +28, +32, +10, the flags.
    s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 16, 20), StandIns::At(game::kUnitRecords + 32, 4),
                                StandIns::At(game::kUnitRecords + 10, 1), StandIns::At(game::kUnitRecords + 112, 8),
                                StandIns::At(game::kUnitRecords + 192, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, kObjectsSetUp, kCaller);
    // The state is set before the first spawn, so here it is an ordinary call in the middle of the
    // routine and not a tail jump.
    ASSERT_TRUE(
        CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom,
                     game::kSetState, game::kSpawnMount, game::kSpawnMount, game::kSpawnMount, game::kSpawnMount}));
    const RecordedCall& state = s.Calls(game::kSetState)[0];
    EXPECT_EQ(state.Arg(0), game::kUnitRecords);
    EXPECT_EQ(state.Arg(1), k.state);
    // The window runs 20 bytes from +16: the three delays, then 0 at +28 and 210 at +32.
    EXPECT_EQ(state.windows[0], Le({k.delay0, k.delay1, k.delay2, 0, 210}));
    EXPECT_EQ(state.windows[1], Le({210}));
    EXPECT_EQ(state.windows[2], std::vector<u8>{0});
    // Low word first: the old flags are kept, and 0x00400000 in the high word is bit 54 of the
    // whole.
    EXPECT_EQ(state.windows[3], Le({0x00ABCDEF, 0x00400000}));
    EXPECT_EQ(state.windows[4], Le({0x0015D260}));
    const auto& spawns = s.Calls(game::kSpawnMount);
    const u32 ids[4] = {k.id_near, k.id_near, k.id_far, k.id_far};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(spawns[i].Arg(0), game::kUnitRecords) << i;
      EXPECT_EQ(spawns[i].Arg(1), ids[i]) << i;
      EXPECT_EQ(spawns[i].Arg(2), 16u + i) << i;
      EXPECT_EQ(spawns[i].gpr[lifted::kS1], game::kUnitRecords) << i;  // s1 = a0, s2 = a1 across the calls
      EXPECT_EQ(spawns[i].gpr[lifted::kS2], kBody) << i;
    }
    ExpectSaved(s.Calls(game::kRandom)[0],
                {{0, Canary(lifted::kS0)}, {2, Canary(lifted::kS1)}, {4, Canary(lifted::kS2)}, {6, kCaller}});
    // The results are split over two places: the first two go into the unit record at +40 and +44,
    // the last two into global words.
    EXPECT_EQ(Get32(game::kUnitRecords + 40), spawned[0]);
    EXPECT_EQ(Get32(game::kUnitRecords + 44), 0u);
    EXPECT_EQ(Get32(game::kMount18Object), spawned[2]);
    EXPECT_EQ(Get32(game::kMount19Object), spawned[3]);
    // The address stored at +376 is that of the routine which the ObjectsRelease tests call, so
    // set-up and release are tied together here.
    EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kAttachedRelease);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(game::kUnitRecords + 256 + 4 * i), 0x41000000 + i) << i;  // w included
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 10, 1},
                                   {game::kUnitRecords + 16, 20},
                                   {game::kUnitRecords + 40, 8},
                                   {game::kUnitRecords + 112, 8},
                                   {game::kUnitRecords + 192, 4},
                                   {game::kUnitRecords + 256, 16},
                                   {game::kUnitRecords + 376, 4},
                                   {game::kMount18Object, 8}}),
              "");
  }
}

// The order matters: +40, +44, then the two global words. The zero at +44 is passed on like the
// others, so the null check is left to the called release.
TEST(ObjectsRelease, ReleasesTheFourObjectsTheLastByATailJump) {
  GuestTable table;
  AddGameRow(table, game::kAttachedRelease);
  table.Register();
  Put32(game::kUnitRecords + 40, 0x01300000);
  Put32(game::kUnitRecords + 44, 0);
  Put32(game::kMount18Object, 0x01300200);
  Put32(game::kMount19Object, 0x01300300);
  MemorySnapshot snap({{game::kUnitRecords, 512}, {game::kMount18Object, 8}});
  StandIns s;
  // The value 2 comes back from the fourth call by the tail jump and must be the routine's own v0.
  s.Add(game::kRelease, StandIns::Returns(2));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuestFrom(ctx, game::kAttachedRelease, kCaller);
  ASSERT_TRUE(CallsAre(s, {game::kRelease, game::kRelease, game::kRelease, game::kRelease}));
  const auto& calls = s.Calls(game::kRelease);
  const u32 objects[4] = {0x01300000, 0, 0x01300200, 0x01300300};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(calls[i].Arg(0), objects[i]) << i;
  // The first three calls are made inside the 32-byte frame, with the unit kept in s0 because its
  // fields are needed again after a call. The fourth is left out, as the frame is gone by then.
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].gpr[lifted::kS0], game::kUnitRecords) << i;
    EXPECT_EQ(calls[i].Sp(), kTestSp - 32) << i;
    ExpectSaved(calls[i], {{0, Canary(lifted::kS0)}, {2, kCaller}});
  }
  EXPECT_EQ(calls[3].Ra(), kCaller);
  EXPECT_EQ(calls[3].Sp(), kTestSp);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 2u);
  EXPECT_EQ(snap.Describe(), "");  // the four words are left as they were
}

// The release through the real object release: nonzero objects marked (+4 = 2, u16 +28 = 1).
TEST(ObjectsRelease, RealReleaseMarksTheNonzeroObjects) {
  GuestTable table;
  AddGameRow(table, game::kAttachedRelease);
  AddGameRow(table, game::kRelease);
  table.Register();
  const u32 objects[4] = {0x01300000, 0, 0x01300200, 0x01300300};
  Put32(game::kUnitRecords + 40, objects[0]);
  Put32(game::kUnitRecords + 44, objects[1]);
  Put32(game::kMount18Object, objects[2]);
  Put32(game::kMount19Object, objects[3]);
  // The 0x400 bytes hold all three objects, which lie 0x100 or 0x200 apart. The 64 bytes at
  // address 0 would show a write made through the zero object.
  MemorySnapshot snap({{game::kUnitRecords, 512}, {game::kMount18Object, 8}, {0x01300000, 0x400}, {0, 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kAttachedRelease);
  for (u32 o : {objects[0], objects[2], objects[3]}) {
    EXPECT_EQ(Get32(o + 4), 2u) << o;
    EXPECT_EQ(Get16(o + 28), 1u) << o;
  }
  // The allowed ranges are +4 and +28 (0x1C) of each nonzero object. The words that hold the
  // object addresses are not among them, so they must stay as they were.
  EXPECT_EQ(snap.ChangesOutside({{0x01300004, 4}, {0x0130001C, 2}, {0x01300204, 4}, {0x0130021C, 2},
                                 {0x01300304, 4}, {0x0130031C, 2}}),
            "");
}

}  // namespace
