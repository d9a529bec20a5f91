// Tests of the ring kind 0x181ca0 (set-up, release, main state, action-1 roll state) and of the
// hovering kind 0x182c10's set-up and release (generated/guest/lifted_006/00180ed8.cpp).
// Countdowns are worked by hand from (r * N) >> 16; the placement uses stand-ins with sine 0.5,
// cosine 0.25, wrap = identity and arc tangent 0.5, so the expected floats are exact.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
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

// Guest addresses of the routines that the tests below enter through CallGuest; the other routines
// under test are named in game::.
constexpr u32 kRingInit = 0x00181CA0, kRoll = 0x00182BD8;
constexpr u32 kHoverInit = 0x00182C10;
// The addresses from here down are data areas picked for the tests, spaced so that the unit's
// body, its parameter block, its parts, the target, the attached object and the object table do
// not overlap.
constexpr u32 kTarget = 0x01002000;
constexpr u32 kObject = 0x01300000;
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kParts = 0x01003000;
// Entry 104 of a table of 384-byte records, 16 bytes in, so 0x01109C10 with this base. The mode 3
// code has to find it through the table word, which the tests point at kArray. It is a data
// address and has nothing to do with game::kCentre, which is a routine.
constexpr u32 kArray = 0x01100000, kCentre = kArray + 104 * 384 + 16;

// Shared set-up for one routine under test. row is the only game routine registered here to run
// for real; the routines it calls are replaced by recorders, so a test sees the arguments, the
// order and the return addresses of the calls.
struct Fixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  explicit Fixture(u32 row) {
    AddGameRow(table, row);
    table.Register();
    // The unit record holds its body address in its first word, and the body leads on to the
    // parameter block at +220 and the parts at +160. Code under test follows these pointers, so
    // they must be in place before any call.
    Put32(game::kUnitRecords, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    for (u32 a : {game::kSetState, game::kSpawnMount, game::kRelease, game::kRingCombat3, game::kRingCombat,
                  game::kCommandDrivenUpdate, game::kAtan2, game::kWrap, game::kSine, game::kCos, game::kCopyQuadword,
                  game::kGatedFire, game::kRandom})
      if (a != row) s.Add(a);
    // These Adds give behaviour to addresses that already have a plain recorder from the loop.
    // Tests use the same method later to change an answer for a single case.
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    // Float arguments arrive in registers 12 and 13 and the result leaves in register 0, so this
    // copy is the identity. A RecordedCall numbers the same arguments from 0, which is why the
    // checks read fpr[0] and fpr[1].
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    // Writes a - b to d, in that argument order, for three floats. The fourth word of the
    // destination is left as it was, so nothing may be expected of it.
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), a = static_cast<u32>(c.gpr[lifted::kA1]);
      const u32 b = static_cast<u32>(c.gpr[lifted::kA2]);
      for (u32 i = 0; i < 12; i += 4) PutF32(d + i, GetF32(a + i) - GetF32(b + i));
    });
    // Unit and body are the usual two arguments. The release tests set their own arguments, since
    // those routines take the unit alone.
    SetArgs(ctx, {game::kUnitRecords, kBody});
  }
  // Queues one answer per call of the random routine, in call order. The list must therefore
  // follow the order in which the routine draws, two values for each countdown.
  void Draws(std::vector<u32> values) {
    std::vector<StandIns::Behaviour> script;
    for (u32 v : values) script.push_back(StandIns::Returns(v));
    s.Add(game::kRandom, StandIns::Script(script));
  }
};

// ---- ring kind: set-up, release, roll state ----

TEST(RingSetUp, CountdownsCountersStateObjectAndRelease) {
  // draws is in call order r1 to r4. The first pair makes the weapon countdown at +16 and the
  // second pair the command countdown at +20; in both, the second draw picks the range and the
  // first draw picks a value inside it.
  struct Case {
    i32 mode;
    u32 id;
    u8 base;
    std::vector<u32> draws;
    u32 weapon0, command;
  };
  // Worked through for the first row: the range 10 + 4 * 5 = 30 gives (0x8000 * 30) >> 16 = 15,
  // and the range 180 + 6 * 5 = 210 gives (0xFFFF * 210) >> 16 = 209, one less than the range. The
  // high halves of some draws are filled on purpose: only the low 16 bits may count, or the
  // results would differ.
  const Case cases[] = {
      // r2 0xCCCD: k = 4, D = 10 + 20; r1 0x8000: 15. r4 0xFFFF: m = 6, 210; r3 0xFFFF: 209.
      {3, 234, 10, {0x12348000, 0x7FFFCCCD, 0x0000FFFF, 0x5555FFFF}, 15, 209},
      // base 0 and k = 0: D = 0, so 0; r4 0: 180; r3 0x8000: 90.
      {4, 235, 0, {0x0000FFFF, 0x00000000, 0x00008000, 0x00000000}, 0, 90},
  };
  for (const Case& k : cases) {
    Fixture f(kRingInit);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put8(kParams + 178, k.base);
    f.Draws(k.draws);
    f.s.Add(game::kSpawnMount, StandIns::Returns(0x01200000));
    // Taken after the inputs are written and before the call, so that only the routine's own
    // writes show up as changes.
    MemorySnapshot snap({{game::kUnitRecords, 384}});
    CallGuest(f.ctx, kRingInit);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.weapon0) << k.mode;
    EXPECT_EQ(Get32(game::kUnitRecords + 20), k.command) << k.mode;
    // These are the starting values the combat step works on: +32 counts down to the next side
    // choice, +40 is the countdown of the sub-state and +44 the sub-state itself, which starts at
    // 0.
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 120u);
    EXPECT_EQ(Get32(game::kUnitRecords + 40), 80u);
    EXPECT_EQ(Get32(game::kUnitRecords + 44), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 0x01200000u);
    EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kRingRelease);
    // The allowed ranges are the two countdowns at +16 and +20, the four words from +32 to +47 and
    // the release address at +376. A write anywhere else in the 384-byte record makes the text
    // non-empty and fails the test.
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kUnitRecords + 16, 8}, {game::kUnitRecords + 32, 16}, {game::kUnitRecords + 376, 4}}),
              "");
    ASSERT_TRUE(CallsAre(f.s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState,
                               game::kSpawnMount}));
    EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kRingMain);
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[0].Arg(0), game::kUnitRecords);
    // The object id depends on the game mode, 234 in mode 3 and 235 in the mode 4 case, while the
    // mount is 16 in both.
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[0].Arg(1), k.id);
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[0].Arg(2), 16u);
  }
}

TEST(RingRelease, FreesTheAttachedObjectByAJump) {
  // The second pass has no attached object. The routine does not test for that: it hands 0 on to
  // the release call just as it hands on an address.
  for (u32 object : {0x01200000u, 0u}) {
    Fixture f(game::kRingRelease);
    Put32(game::kUnitRecords + 36, object);
    SetArgs(f.ctx, {game::kUnitRecords});
    CallGuest(f.ctx, game::kRingRelease);
    ASSERT_EQ(f.s.Calls(game::kRelease).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kRelease)[0].Arg(0), object);
    // A jump leaves the return address register alone, so the callee still sees the sentinel of
    // the test's own call. With an ordinary call it would see an address inside the routine.
    EXPECT_EQ(f.s.Calls(game::kRelease)[0].Ra(), kReturnSentinel);
  }
}

// The roll state lasts one call: it makes one gated fire attempt with index 1, then goes back to
// the main state whatever the attempt returned.
TEST(RollState, GatedRollThenTheMainStateByAJump) {
  Fixture f(kRoll);
  CallGuest(f.ctx, kRoll);
  ASSERT_TRUE(CallsAre(f.s, {game::kGatedFire, game::kSetState}));
  const RecordedCall& roll = f.s.Calls(game::kGatedFire)[0];
  EXPECT_EQ(roll.Arg(0), game::kUnitRecords);
  EXPECT_EQ(roll.Arg(1), kBody);
  EXPECT_EQ(roll.Arg(2), 1u);
  const RecordedCall& state = f.s.Calls(game::kSetState)[0];
  EXPECT_EQ(state.Arg(0), game::kUnitRecords);
  EXPECT_EQ(state.Arg(1), game::kRingMain);
  EXPECT_EQ(state.Ra(), kReturnSentinel);
  // The state change is reached by a jump, so the routine must have taken down its stack frame
  // first. The stack pointer is compared with that of a fresh context, which is what it was on
  // entry.
  EXPECT_EQ(state.Sp(), static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
}

// ---- ring kind: main state ----

struct Placement {
  // One run of the main state: the position before and after, and whether the body was moved to an
  // edge. atan_x and atan_z are the centre minus the body, and wrapped is the angle after the
  // offset; these three are compared only when placed is true.
  const char* what;
  i32 mode;
  bool combat;
  float x, y, z;
  float x_after, y_after, z_after;
  bool placed;
  float atan_x, atan_z, wrapped;
};

TEST(RingMainState, CombatStepUpdateAndPlacementPerMode) {
  // Mode 3: centre (100, 200); bounds 7225 outside (offset 0.125) and 900 inside (offset 0.25).
  // Other modes: disc (-888, 450), bound 12769, offset 0.375, second y floor 20.
  const Placement cases[] = {
      {"ring: between the edges", 3, true, 140.0f, 50.0f, 200.0f, 140.0f, 50.0f, 200.0f, false, 0, 0, 0},
      {"ring: at 900 exactly", 3, false, 130.0f, 50.0f, 200.0f, 130.0f, 50.0f, 200.0f, false, 0, 0, 0},
      {"ring: inside", 3, true, 110.0f, 50.0f, 200.0f, 115.0f, 50.0f, 207.5f, true, -10.0f, 0.0f, 0.75f},
      {"ring: outside", 3, false, 100.0f, 50.0f, 300.0f, 142.5f, 50.0f, 221.25f, true, 0.0f, -100.0f, 0.625f},
      {"ring: y below 10 takes the saved y", 3, false, 140.0f, 9.5f, 200.0f, 140.0f, 33.0f, 200.0f, false, 0, 0, 0},
      {"ring: y 10 kept", 3, false, 140.0f, 10.0f, 200.0f, 140.0f, 10.0f, 200.0f, false, 0, 0, 0},
      {"ring: no second floor", 3, false, 140.0f, 15.0f, 200.0f, 140.0f, 15.0f, 200.0f, false, 0, 0, 0},
      {"disc: outside", 4, true, -688.0f, 50.0f, 450.0f, -831.5f, 50.0f, 478.25f, true, -200.0f, 0.0f, 0.875f},
      {"disc: inside", 0, false, -900.0f, 50.0f, 440.0f, -900.0f, 50.0f, 440.0f, false, 0, 0, 0},
      {"disc: below the second floor", 0, false, -900.0f, 15.0f, 440.0f, -900.0f, 33.0f, 440.0f, false, 0, 0, 0},
  };
  for (const Placement& k : cases) {
    Fixture f(game::kRingMain);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put32(game::kObjectTableWord, kArray);
    PutF32(kCentre, 100.0f);
    PutF32(kCentre + 8, 200.0f);
    // The routine reads its outer bounds, angle offsets and second floor from these addresses. The
    // inner bound 900 and the first floor 10 are not written here. Bounds are squared distances,
    // so no root is needed to test them.
    PutF32(0x0043EFF4, 7225.0f);
    PutF32(0x0043EFF8, 0.125f);
    PutF32(0x0043EFFC, 0.25f);
    PutF32(0x0043F000, 12769.0f);
    PutF32(0x0043F004, 0.375f);
    PutF32(0x0043F008, 20.0f);
    // Only bit 0x00080000 turns the combat step on. The off case sets all the other bits, so a
    // test of the wrong bit would call the step and fail.
    Put32(game::kUnitRecords + 116, k.combat ? 0x00080000u : 0xFFF7FFFFu);
    PutF32(game::kUnitRecords + 260, 33.0f);
    // Two different values show the direction of the hand-over: after the call +124 must be 0 and
    // +126 must hold 0x2410, with the old 0x1111 gone.
    Put16(game::kUnitRecords + 124, 0x2410);
    Put16(game::kUnitRecords + 126, 0x1111);
    PutF32(kBody + 16, k.x);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 24, k.z);
    CallGuest(f.ctx, game::kRingMain);
    EXPECT_EQ(GetF32(kBody + 16), k.x_after) << k.what;
    EXPECT_EQ(GetF32(kBody + 20), k.y_after) << k.what;
    EXPECT_EQ(GetF32(kBody + 24), k.z_after) << k.what;
    EXPECT_EQ(Get16(game::kUnitRecords + 124), 0u);
    EXPECT_EQ(Get16(game::kUnitRecords + 126), 0x2410u);
    // Mode 3 has its own combat step and the other modes share one. The next two checks make sure
    // that the right one runs only with the combat bit set and that the other does not run at all.
    const u32 combat = k.mode == 3 ? game::kRingCombat3 : game::kRingCombat;
    ASSERT_EQ(f.s.Calls(combat).size(), k.combat ? 1u : 0u) << k.what;
    EXPECT_EQ(f.s.Calls(combat == game::kRingCombat3 ? game::kRingCombat : game::kRingCombat3).size(), 0u) << k.what;
    if (k.combat) {
      EXPECT_EQ(f.s.Calls(combat)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(combat)[0].Arg(1), kBody);
    }
    ASSERT_EQ(f.s.Calls(game::kCommandDrivenUpdate).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kCommandDrivenUpdate)[0].Arg(1), kBody);
    ASSERT_EQ(f.s.Calls(game::kCopyQuadword).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kCopyQuadword)[0].Arg(0), game::kUnitRecords + 256);
    EXPECT_EQ(f.s.Calls(game::kCopyQuadword)[0].Arg(1), kBody + 16);
    // Saving the position must come last, after the floor and edge corrections. Otherwise the
    // saved y used by a later call could itself be below the floor.
    EXPECT_EQ(f.s.Order().back(), game::kCopyQuadword);
    // The mode 3 centre is read from memory and subtracted through the vector routine. The disc
    // centre needs no such call, so the other modes must show none.
    ASSERT_EQ(f.s.Calls(game::kVectorSub).size(), k.mode == 3 ? 1u : 0u) << k.what;
    if (k.mode == 3) {
      EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(1), kCentre);
      EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
    }
    ASSERT_EQ(f.s.Calls(game::kAtan2).size(), k.placed ? 1u : 0u) << k.what;
    if (k.placed) {
      EXPECT_EQ(Float(f.s.Calls(game::kAtan2)[0].fpr[0]), k.atan_x) << k.what;
      EXPECT_EQ(Float(f.s.Calls(game::kAtan2)[0].fpr[1]), k.atan_z) << k.what;
      EXPECT_EQ(Float(f.s.Calls(game::kWrap)[0].fpr[0]), k.wrapped) << k.what;
      // Sine and cosine must both get the wrapped angle, not the raw one from the arc tangent.
      EXPECT_EQ(Float(f.s.Calls(game::kSine)[0].fpr[0]), k.wrapped);
      EXPECT_EQ(Float(f.s.Calls(game::kCos)[0].fpr[0]), k.wrapped);
    }
  }
}

TEST(RingMainState, CommandWordTheCombatStepSetsReachesTheSharedUpdate) {
  Fixture f(game::kRingMain);
  Put32(game::kMissionNumber, 3);
  Put32(game::kObjectTableWord, kArray);
  PutF32(kCentre, 100.0f);
  PutF32(kCentre + 8, 200.0f);
  PutF32(0x0043EFF4, 7225.0f);
  // At x 140 the squared distance to the centre is 1600, between 900 and 7225, so no placement
  // calls mix into the order checked at the end.
  PutF32(kBody + 16, 140.0f);
  PutF32(kBody + 20, 50.0f);
  PutF32(kBody + 24, 200.0f);
  Put32(game::kUnitRecords + 116, 0x00080000);
  Put16(game::kUnitRecords + 124, 0);
  f.s.Add(game::kRingCombat3, [](Context&) { Put16(game::kUnitRecords + 124, 0x0810); });
  u16 seen = 0;
  f.s.Add(game::kCommandDrivenUpdate, [&seen](Context&) { seen = Get16(game::kUnitRecords + 124); });
  CallGuest(f.ctx, game::kRingMain);
  EXPECT_EQ(seen, 0x0810u);
  EXPECT_EQ(Get16(game::kUnitRecords + 126), 0x0810u);
  EXPECT_TRUE(CallsAre(f.s, {game::kRingCombat3, game::kCommandDrivenUpdate, game::kVectorSub, game::kCopyQuadword}));
}

// ---- ring kind: fire step ----

TEST(RingFireStep, CountdownRollDirectionFacingLineAndReload) {
  // Names the one gate that a case makes fail; the inputs for the other gates are set so that they
  // pass. kNone lets all of them pass.
  enum Block { kNone, kDirection, kFacing, kLine };
  struct Case {
    const char* what;
    i32 mode, count;
    u32 chance;
    Block block;
    i32 after;
    std::vector<u32> calls;
  };
  // The calls of the direction test, made outside mode 3: two bearings from the centre, one to the
  // target and one to the body, then the distance between the two angles. The roll comes first, so
  // a failed roll costs none of this work.
  const std::vector<u32> direction = {game::kChance,    game::kVectorSub, game::kAtan2, game::kWrap,
                                      game::kVectorSub, game::kAtan2,     game::kWrap,  game::kAngleDist};
  // Builds an expected order that begins with a passed roll and the direction test; an empty tail
  // means that the step stopped right there.
  auto then = [&](std::vector<u32> tail) {
    std::vector<u32> all = direction;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // clang-format off
  const Case cases[] = {
      {"1 becomes 0", 4, 1, 1, kNone, 0, {}},
      {"5 becomes 4", 3, 5, 1, kNone, 4, {}},
      {"roll fails", 4, 0, 0, kNone, 0, {game::kChance}},
      {"mode 3: fires without the direction test", 3, 0, 1, kNone, 30,
       {game::kChance, game::kAngleDist, game::kLineBlocked, game::kUnitFire}},
      {"mode 3: facing off", 3, -2, 1, kFacing, -2, {game::kChance, game::kAngleDist}},
      {"mode 3: line blocked", 3, 0, 1, kLine, 0, {game::kChance, game::kAngleDist, game::kLineBlocked}},
      {"mode 4: at both tolerances it fires", 4, 0, 1, kNone, 30,
       then({game::kAngleDist, game::kLineBlocked, game::kUnitFire})},
      {"mode 4: directions apart", 4, 0, 1, kDirection, 0, then({})},
      {"mode 4: facing off", 4, 0, 1, kFacing, 0, then({game::kAngleDist})},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f(game::kFireStep182A88);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put32(game::kObjectTableWord, kArray);
    PutF32(kCentre, 100.0f);
    PutF32(kCentre + 8, 200.0f);
    Put32(game::kUnitRecords + 304, kTarget);
    PutF32(kTarget + 16, 110.0f);   // D1.x 10
    PutF32(kTarget + 24, 250.0f);
    PutF32(kBody + 16, 105.0f);     // D2.x 5
    PutF32(kBody + 24, 150.0f);
    PutF32(0x0043F074, 0.5f);
    // The tolerance equals the 5.0 difference in the passing cases, so the limit itself must be
    // accepted; 4.5 makes the gate fail. The facing tolerance on the next line works the same way
    // with the difference 0.5.
    PutF32(0x0043F078, k.block == kDirection ? 4.5f : 5.0f);
    PutF32(0x0043F07C, k.block == kFacing ? 0.25f : 0.5f);
    // The aim heading at +48 against the body's heading at +36 of its own record: 1.0 and 0.5, so
    // the facing gate sees a difference of 0.5.
    PutF32(game::kUnitRecords + 48, 1.0f);
    PutF32(kBody + 36, 0.5f);
    // The reload value. After a shot the countdown takes this byte as it is, without a random
    // draw, unlike at set-up.
    Put8(kParams + 178, 30);
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.count));
    f.s.Add(game::kChance, StandIns::Returns(k.chance));
    f.s.Add(game::kLineBlocked, StandIns::Returns(k.block == kLine ? 1 : 0));
    f.s.Add(game::kUnitFire);
    f.s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = c.fpr[12]; });  // the angle of a difference = its x
    f.s.Add(game::kAngleDist, [](Context& c) {
      c.fpr[0] = std::bit_cast<u32>(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13])));
    });
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 256}, {kTarget, 64}});
    CallGuest(f.ctx, game::kFireStep182A88);
    ASSERT_EQ(f.s.Order(), k.calls) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.after) << k.what;
    // Whatever gate ends the step, the countdown is the only word it may change in the unit, the
    // body and the target.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4}}), "") << k.what;
    // Two subtractions happen only when the direction test ran, which takes a passed roll outside
    // mode 3. Their order matters: the target's bearing is the first argument of the angle
    // distance and the body's is the second.
    if (f.s.Calls(game::kVectorSub).size() == 2) {
      EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(1), kTarget + 16);
      EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(2), kCentre);
      EXPECT_EQ(f.s.Calls(game::kVectorSub)[1].Arg(1), kBody + 16);
      EXPECT_EQ(f.s.Calls(game::kVectorSub)[1].Arg(2), kCentre);
      EXPECT_EQ(Float(f.s.Calls(game::kAtan2)[0].fpr[1]), 50.0f);
      EXPECT_EQ(Float(f.s.Calls(game::kAtan2)[1].fpr[1]), -50.0f);
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist)[0].fpr[0]), 10.5f);
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist)[0].fpr[1]), 5.5f);
    }
    if (!f.s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& r = f.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Arg(3), kTarget);
      // The facing test is the last angle distance in every case that fires, whether or not the
      // direction test made one before it, so back() finds it in all modes.
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist).back().fpr[0]), 1.0f);
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist).back().fpr[1]), 0.5f);
    }
    if (!f.s.Calls(game::kChance).empty()) {
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(2), 0u);
    }
  }
}

// ---- ring kind: combat step of game mode 3 ----

struct Combat {
  // Fixture plus the memory that a combat step reads, with values chosen so that nothing special
  // happens by default: no side choice is due, the 0x2000 command is still counting, and an object
  // is attached. Each test then changes only what it is about.
  Fixture f;
  explicit Combat(float distance, u32 row = game::kRingCombat3, bool real_fire_step = false) : f(row) {
    Put32(game::kMissionNumber, 3);
    Put32(game::kObjectTableWord, kArray);
    PutF32(kCentre, 100.0f);
    PutF32(kCentre + 8, 200.0f);
    PutF32(game::kMachinePosition, 40.0f);
    PutF32(0x002BB944, 98.0f);
    PutF32(0x002BB948, 60.0f);
    PutF32(game::kPlayerHeading, 1.0f);
    // Numbers for the mode 3 step: 0.25 is added to the bearing for the side choice, 0.125 to the
    // aim bearing, the distance is divided by 8.0 for the lead, and 250.0 is the height that ends
    // sub-state 3. The word at 0x0043F020 is copied unchanged to +60, so a bit pattern serves
    // better than a float.
    PutF32(0x0043F014, 0.25f);
    PutF32(0x0043F018, 0.125f);
    PutF32(0x0043F01C, 8.0f);
    Put32(0x0043F020, 0xA5A5A5A5);
    PutF32(0x0043F024, 250.0f);
    Put32(game::kUnitRecords + 304, kTarget);
    PutF32(kTarget + 20, 100.0f);
    PutF32(kParams + 76, 0.0625f);
    PutF32(game::kUnitRecords + 272, 30.0f);
    PutF32(game::kUnitRecords + 280, 10.0f);
    PutF32(kBody + 16, 20.0f);
    PutF32(kBody + 20, 100.0f);
    PutF32(kBody + 24, 5.0f);
    // 50 and 100 keep the side choice and the 0x2000 command from falling due in a single call
    // unless a test sets them lower.
    Put32(game::kUnitRecords + 32, 50);
    Put32(game::kUnitRecords + 20, 100);
    Put8(game::kUnitRecords + 15, 1);
    Put32(game::kUnitRecords + 36, kObject);
    // 7 is neither of the values the step writes, 0 or 1, so it marks a flag that was not touched.
    Put32(kObject + 200, 7);
    // All bits set, so that a step which forgets to clear the old command word, or only adds bits
    // to it, is caught.
    Put16(game::kUnitRecords + 124, 0xFFFF);
    for (u32 a : {game::kTargetDistance, game::kLead, game::kTurnTo, game::kFireStep182A88, game::kCentre})
      if (a != game::kFireStep182A88 || !real_fire_step) f.s.Add(a);
    f.s.Add(game::kTargetDistance, StandIns::ReturnsFloat(distance));
    // A signed difference, first minus second, because the side choice depends on its sign.
    f.s.Add(game::kAngleDiff, [](Context& c) { c.fpr[0] = std::bit_cast<u32>(Float(c.fpr[12]) - Float(c.fpr[13])); });
  }
};

TEST(RingCombat3, SideChoiceEvery120Calls) {
  struct Case {
    u32 count;
    float yaw;
    u8 side;
    u32 after;
    bool chosen;
  };
  // a = 0.5 + 0.25; d = a - yaw.
  const Case cases[] = {{1, 1.0f, 0xFF, 120, true}, {1, 0.75f, 1, 120, true}, {1, 0.5f, 1, 120, true},
                        {5, 1.0f, 0x33, 4, false}, {0, 1.0f, 0x33, 0xFFFFFFFF, false}};
  for (const Case& k : cases) {
    Combat t(60.0f);
    Put32(game::kUnitRecords + 32, k.count);
    Put8(game::kUnitRecords + 15, 0x33);
    PutF32(game::kPlayerHeading, k.yaw);
    CallGuest(t.f.ctx, game::kRingCombat3);
    EXPECT_EQ(Get8(game::kUnitRecords + 15), k.side) << k.count << " " << k.yaw;
    EXPECT_EQ(Get32(game::kUnitRecords + 32), k.after);
    // The aim makes one subtraction on every call. A side choice adds a second one before it, so
    // index 0 below is the centre minus player 1's position.
    ASSERT_EQ(t.f.s.Calls(game::kVectorSub).size(), k.chosen ? 2u : 1u);
    if (k.chosen) {
      EXPECT_EQ(t.f.s.Calls(game::kVectorSub)[0].Arg(1), kCentre);
      EXPECT_EQ(t.f.s.Calls(game::kVectorSub)[0].Arg(2), 0x002BB940u);
      EXPECT_EQ(Float(t.f.s.Calls(game::kAtan2)[0].fpr[0]), 60.0f);   // 100 - 40
      EXPECT_EQ(Float(t.f.s.Calls(game::kAtan2)[0].fpr[1]), 140.0f);  // 200 - 60
      EXPECT_EQ(Float(t.f.s.Calls(game::kAngleDiff)[0].fpr[0]), 0.75f);
      EXPECT_EQ(Float(t.f.s.Calls(game::kAngleDiff)[0].fpr[1]), k.yaw);
    }
  }
}

TEST(RingCombat3, LeadAimHeadingAndTheCommandNearPlayer1sHeight) {
  struct Case {
    const char* what;
    float distance, y;
    i32 count, after;
    bool command;
  };
  // Player 1's y is 98.0.
  const Case cases[] = {
      {"1 -> 0, near and level: command", 40.0f, 100.0f, 1, 180, true},
      {"0 stays 0 and tests", 40.0f, 96.5f, 0, 180, true},
      {"dy exactly 3", 40.0f, 101.0f, 0, 0, false},
      {"distance exactly 50", 50.0f, 100.0f, 0, 0, false},
      {"counting", 40.0f, 100.0f, 5, 4, false},
  };
  for (const Case& k : cases) {
    Combat t(k.distance);
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.count));
    PutF32(kBody + 20, k.y);
    // Sub-state 1 with 9 left serves as a probe: 8 afterwards means that the sub-state code ran, 9
    // that the command kept it from running.
    Put32(game::kUnitRecords + 44, 1);
    Put32(game::kUnitRecords + 40, 9);
    CallGuest(t.f.ctx, game::kRingCombat3);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.after) << k.what;
    EXPECT_EQ(Get16(game::kUnitRecords + 124), k.command ? 0x2000u : 0u) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.command ? 9u : 8u)
        << k.what;  // sub-state 1 counts only without the command
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.distance);
    EXPECT_EQ(Get32(game::kUnitRecords + 368), kTarget);
    ASSERT_EQ(t.f.s.Calls(game::kLead).size(), 1u);
    EXPECT_EQ(t.f.s.Calls(game::kLead)[0].Arg(0), game::kUnitRecords);
    // The lead grows with distance: 40 / 8 = 5 and 50 / 8 = 6.25.
    EXPECT_EQ(Float(t.f.s.Calls(game::kLead)[0].fpr[0]), k.distance / 8.0f);
    const RecordedCall& sub = t.f.s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(1), game::kUnitRecords + 272);
    EXPECT_EQ(sub.Arg(2), kBody + 16);
    EXPECT_EQ(Float(t.f.s.Calls(game::kAtan2)[0].fpr[0]), 10.0f);
    // The bearing 0.5 plus the offset 0.125. The step stores it as the aim heading at +48, which
    // the fire step later compares with the body's heading, and also passes it to the turn with
    // the parameter block's 0.0625.
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.625f);
    const RecordedCall& turn = t.f.s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(Float(turn.fpr[0]), 0.625f);
    EXPECT_EQ(Float(turn.fpr[1]), 0.0625f);
    ASSERT_TRUE(CallsAre(t.f.s, {game::kTargetDistance, game::kLead, game::kVectorSub, game::kAtan2, game::kWrap,
                                 game::kTurnTo, game::kCentre}))
        << k.what;
    // This last call gets the address of the lead point, after the aim has been worked out from
    // it. A new point therefore serves the next call of the step, not this one.
    EXPECT_EQ(t.f.s.Calls(game::kCentre)[0].Arg(0), game::kUnitRecords + 272);
    EXPECT_EQ(t.f.s.Calls(game::kCentre)[0].Arg(1), kTarget);
  }
}

TEST(RingCombat3, FourSubStates) {
  struct Case {
    const char* what;
    u32 sub, count;
    float y, target_y;
    u8 side, motion;
    u32 sub_after, count_after;
    u16 command;
    u32 flag;  // the object's word +200 (7 = untouched)
    bool fires, copied;
  };
  // Side 1 puts 0x400 in the command, and the other sides tried here, 0xFF and 2, put 0x800.
  // Sub-state 0 waits at motion 11, else counts and fires; at 0 it leaves only if high enough
  // above the target, and 300 against 295 is not enough. Sub-state 1 stays silent and leaves only
  // on exactly 0. Sub-state 2 keeps its countdown, and sub-state 3 goes back to 0 above 250 but
  // not at 250 itself.
  const Case cases[] = {
      {"0: motion 11 waits", 0, 3, 300.0f, 100.0f, 1, 11, 0, 3, 0, 7, false, false},
      {"0: counting", 0, 3, 300.0f, 100.0f, 1, 0, 0, 2, 0x410, 7, true, false},
      {"0: high above the target: to 1", 0, 0, 300.0f, 100.0f, 1, 0, 1, 10, 0x4410, 1, true, false},
      {"0: above the target and below 235: to 3", 0, 0, 200.0f, 100.0f, 0xFF, 0, 3, 10, 0x4810, 1, true, false},
      {"0: level with the target", 0, 0, 300.0f, 295.0f, 1, 0, 0, 0, 0x4410, 1, true, false},
      {"1: 1 -> to 2", 1, 1, 300.0f, 100.0f, 1, 0, 2, 80, 0, 7, false, false},
      {"1: 0 keeps falling", 1, 0, 300.0f, 100.0f, 1, 0, 1, 0xFFFFFFFF, 0, 7, false, false},
      {"2: high", 2, 5, 300.0f, 100.0f, 1, 0, 2, 5, 0x4410, 1, true, false},
      {"2: below 210: to 3", 2, 5, 200.0f, 100.0f, 0xFF, 0, 3, 80, 0x4810, 1, true, true},
      {"2: below the target: to 3", 2, 5, 300.0f, 320.0f, 1, 0, 3, 80, 0x4410, 1, true, true},
      {"3: above 250: to 0", 3, 5, 300.0f, 100.0f, 1, 0, 0, 5, 0x410, 0, false, false},
      {"3: low: fires", 3, 5, 200.0f, 100.0f, 1, 0, 3, 5, 0x410, 0, true, false},
      {"7 acts as 3", 7, 5, 250.0f, 100.0f, 2, 0, 7, 5, 0x810, 0, true, false},
  };
  for (const Case& k : cases) {
    Combat t(60.0f);
    Put32(game::kUnitRecords + 44, k.sub);
    Put32(game::kUnitRecords + 40, k.count);
    PutF32(kBody + 20, k.y);
    PutF32(kTarget + 20, k.target_y);
    Put8(game::kUnitRecords + 15, k.side);
    Put8(kParts + 185, k.motion);
    Put32(game::kUnitRecords + 60, 0);
    CallGuest(t.f.ctx, game::kRingCombat3);
    EXPECT_EQ(Get32(game::kUnitRecords + 44), k.sub_after) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.count_after) << k.what;
    EXPECT_EQ(Get16(game::kUnitRecords + 124), k.command) << k.what;
    EXPECT_EQ(Get32(kObject + 200), k.flag) << k.what;
    // Entering sub-state 3 from 2 copies the word to +60; entering it from 0 does not, although
    // both write the same flag and command.
    EXPECT_EQ(Get32(game::kUnitRecords + 60), k.copied ? 0xA5A5A5A5u : 0u) << k.what;
    ASSERT_EQ(t.f.s.Calls(game::kFireStep182A88).size(), k.fires ? 1u : 0u) << k.what;
    if (k.fires) {
      EXPECT_EQ(t.f.s.Calls(game::kFireStep182A88)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(t.f.s.Calls(game::kFireStep182A88)[0].Arg(1), kBody);
    }
    // Whatever the sub-state does, even when it waits, the step still ends with this call.
    EXPECT_EQ(t.f.s.Order().back(), game::kCentre);
  }
}

TEST(RingCombat3, NoObjectNoFlagWrite) {
  Combat t(60.0f);
  Put32(game::kUnitRecords + 36, 0);
  Put32(game::kUnitRecords + 44, 2);
  // With a null object address, an unguarded write to its word at +200 would land at guest address
  // 200. The snapshot covers that area, so it would show.
  MemorySnapshot snap({{0, 0x200}});
  CallGuest(t.f.ctx, game::kRingCombat3);
  EXPECT_EQ(Get16(game::kUnitRecords + 124), 0x4410u);
  EXPECT_EQ(snap.Describe(), "");
}

// ---- ring kind: combat step of the other modes ----

void PutWindows() {
  // Numbers for the step of the other modes. The first three play the same parts as in mode 3:
  // side offset, aim offset and lead divisor, here 4.0.
  PutF32(0x0043F030, 0.25f);
  PutF32(0x0043F034, 0.125f);
  PutF32(0x0043F038, 4.0f);
  PutF32(0x0043F03C, 235.0f);
  // The bounds of the two windows tried in sub-state 2. In the cases below, x 20 lies inside the
  // bounds 10 and 30, z -5 belongs to window 1 and z 5 to window 2; the headings that count as
  // inside are 0.5 to 1.0 for window 1 and 2.0 to 3.0 for window 2.
  PutF32(0x0043F040, 0.0f);
  PutF32(0x0043F044, 10.0f);
  PutF32(0x0043F048, 30.0f);
  PutF32(0x0043F04C, 0.5f);
  PutF32(0x0043F050, 1.0f);
  PutF32(0x0043F054, 100.0f);
  PutF32(0x0043F058, 10.0f);
  PutF32(0x0043F05C, 30.0f);
  PutF32(0x0043F060, 2.0f);
  PutF32(0x0043F064, 3.0f);
  PutF32(0x0043F068, 900.0f);
  Put32(0x0043F06C, 0x5A5A5A5A);
  PutF32(0x0043F070, 250.0f);
}

TEST(RingCombat, SideFromPlayer1sBearingToTheDiscCentreAndTheLeadAim) {
  // The middle value equals the bearing 0.5 + 0.25, so the difference is exactly 0 and must still
  // give side 1.
  for (float yaw : {1.0f, 0.75f, 0.5f}) {
    Combat t(20.0f, game::kRingCombat);
    PutWindows();
    Put32(game::kUnitRecords + 32, 1);
    PutF32(game::kPlayerHeading, yaw);
    Put32(game::kUnitRecords + 44, 1);
    Put32(game::kUnitRecords + 40, 5);
    CallGuest(t.f.ctx, game::kRingCombat);
    EXPECT_EQ(Get8(game::kUnitRecords + 15), yaw > 0.75f ? 0xFFu : 1u) << yaw;
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 120u);
    // The disc centre (-888, 450) minus player 1's position. The call list below starts directly
    // with the arc tangent, so this difference is formed without the vector routine.
    EXPECT_EQ(Float(t.f.s.Calls(game::kAtan2)[0].fpr[0]), -928.0f);  // -888 - 40
    EXPECT_EQ(Float(t.f.s.Calls(game::kAtan2)[0].fpr[1]), 390.0f);   // 450 - 60
    EXPECT_EQ(Float(t.f.s.Calls(game::kAngleDiff)[0].fpr[0]), 0.75f);
    EXPECT_EQ(Float(t.f.s.Calls(game::kAngleDiff)[0].fpr[1]), yaw);
    const RecordedCall& lead = t.f.s.Calls(game::kLead)[0];
    EXPECT_EQ(lead.Arg(0), game::kUnitRecords);
    EXPECT_EQ(lead.Arg(1), game::kUnitRecords + 272);
    // 20 / 4.0, with the divisor that PutWindows stores for these modes.
    EXPECT_EQ(Float(lead.fpr[0]), 5.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 20.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.625f);
    EXPECT_EQ(t.f.s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
    EXPECT_EQ(Get32(game::kUnitRecords + 368), kTarget);
    EXPECT_EQ(Get32(game::kUnitRecords + 40), 4u);
    EXPECT_TRUE(CallsAre(t.f.s, {game::kAtan2, game::kWrap, game::kAngleDiff, game::kTargetDistance, game::kLead,
                                 game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo, game::kCentre}));
  }
}

TEST(RingCombat, The2000CommandTakesTheFrame) {
  Combat t(40.0f, game::kRingCombat);
  PutWindows();
  // The countdown reaches 0 in this call while the distance is 40 and the height difference is 100
  // - 98 = 2, so the command is given at once.
  Put32(game::kUnitRecords + 20, 1);
  Put32(game::kUnitRecords + 44, 0);
  Put32(game::kUnitRecords + 40, 0);
  CallGuest(t.f.ctx, game::kRingCombat);
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 180u);
  EXPECT_EQ(Get16(game::kUnitRecords + 124), 0x2000u);
  EXPECT_EQ(Get32(game::kUnitRecords + 44), 0u);
  // Sub-state 0 would have fired here. The command skips the whole sub-state part, and only the
  // closing call still follows.
  EXPECT_EQ(t.f.s.Calls(game::kFireStep182A88).size(), 0u);
  EXPECT_EQ(t.f.s.Order().back(), game::kCentre);
}

TEST(RingCombat, FourSubStatesAndTheWindows) {
  struct Case {
    const char* what;
    i32 sub;
    u32 count;
    float x, y, z, heading, target_y;
    u8 side, motion;
    u64 flags;
    i32 sub_after;
    u32 count_after;
    u16 command;
    u32 flag;
    bool fires, copied;
  };
  // In sub-state 2 the windows come before the countdown: above y 792 and inside one, the count is
  // held and the command is 0x40 if the heading fits, with -2.5 accepted like 2.5, or else the
  // side bit alone. On a window's edge the count runs. At 0, a y above 900 leads to 1, and a y
  // below 720 or well below the target leads to 3. Sub-state 3 also ends when bit 56 or 57 of the
  // flags is set.
  const Case cases[] = {
      {"2: window 2, heading inside", 2, 5, 20, 794, 5, 2.5f, 100, 1, 0, 0, 2, 5, 0x40, 1, true, false},
      {"2: window 2, negative heading inside", 2, 5, 20, 794, 5, -2.5f, 100, 1, 0, 0, 2, 5, 0x40, 1, true, false},
      {"2: window 2, heading outside", 2, 5, 20, 794, 5, 1.0f, 100, 1, 0, 0, 2, 5, 0x400, 1, true, false},
      {"2: window 1, heading inside", 2, 0, 20, 794, -5, 0.75f, 100, 1, 0, 0, 2, 0, 0x40, 1, true, false},
      {"2: y 792 exactly: counting", 2, 5, 20, 792, 5, 2.5f, 100, 1, 0, 0, 2, 4, 0x4410, 1, true, false},
      {"2: x at the window's edge: counting", 2, 5, 30, 794, 5, 2.5f, 100, 0xFF, 0, 0, 2, 4, 0x4810, 1, true, false},
      {"2: window 2 beyond its z", 2, 5, 20, 794, 100, 2.5f, 100, 1, 0, 0, 2, 4, 0x4410, 1, true, false},
      {"2: high: to 1", 2, 0, 20, 950, 5, 0, 100, 1, 0, 0, 1, 10, 0x4410, 1, true, false},
      {"2: below 720: to 3", 2, 0, 20, 700, 5, 0, 100, 1, 0, 0, 3, 80, 0x4410, 1, true, true},
      {"2: below the target: to 3", 2, 0, 20, 800, 5, 0, 815, 1, 0, 0, 3, 80, 0x4410, 1, true, true},
      {"2: none holds", 2, 0, 20, 800, 5, 0, 100, 0xFF, 0, 0, 2, 0, 0x4810, 1, true, false},
      {"3: bit 56: to 0", 3, 5, 20, 200, 5, 0, 100, 1, 0, 0x0100000000000000ull, 0, 5, 0x410, 0, false, false},
      {"3: bit 57: to 0", 3, 5, 20, 200, 5, 0, 100, 1, 0, 0x0200000000000000ull, 0, 5, 0x410, 0, false, false},
      {"3: high: to 0", 3, 5, 20, 300, 5, 0, 100, 1, 0, 0xFCFFFFFFFFFFFFFFull, 0, 5, 0x410, 0, false, false},
      {"3: low: fires", 3, 5, 20, 200, 5, 0, 100, 0xFF, 0, 0, 3, 5, 0x810, 0, true, false},
      {"-1 acts as 3", -1, 5, 20, 200, 5, 0, 100, 1, 0, 0, -1, 5, 0x410, 0, true, false},
      {"0: motion 11", 0, 3, 20, 300, 5, 0, 100, 1, 11, 0, 0, 3, 0, 7, false, false},
      {"0: counting", 0, 3, 20, 300, 5, 0, 100, 1, 0, 0, 0, 2, 0x410, 7, true, false},
      {"0: above the target: to 1", 0, 0, 20, 300, 5, 0, 100, 1, 0, 0, 1, 10, 0x4410, 1, true, false},
      {"0: above the target and low: to 3", 0, 0, 20, 200, 5, 0, 100, 1, 0, 0, 3, 10, 0x4410, 1, true, false},
      {"1: 1 -> to 2", 1, 1, 20, 300, 5, 0, 100, 1, 0, 0, 2, 80, 0, 7, false, false},
  };
  for (const Case& k : cases) {
    Combat t(60.0f, game::kRingCombat);
    PutWindows();
    Put32(game::kUnitRecords + 44, static_cast<u32>(k.sub));
    Put32(game::kUnitRecords + 40, k.count);
    PutF32(kBody + 16, k.x);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 24, k.z);
    PutF32(kBody + 36, k.heading);
    PutF32(kTarget + 20, k.target_y);
    Put8(game::kUnitRecords + 15, k.side);
    Put8(kParts + 185, k.motion);
    // A 64-bit write, since the two bits that send sub-state 3 back to 0 lie in the upper half of
    // this doubleword.
    Put64(game::kUnitRecords + 112, k.flags);
    Put32(game::kUnitRecords + 60, 0);
    CallGuest(t.f.ctx, game::kRingCombat);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 44)), k.sub_after) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 40), k.count_after) << k.what;
    EXPECT_EQ(Get16(game::kUnitRecords + 124), k.command) << k.what;
    EXPECT_EQ(Get32(kObject + 200), k.flag) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 60), k.copied ? 0x5A5A5A5Au : 0u) << k.what;
    EXPECT_EQ(t.f.s.Calls(game::kFireStep182A88).size(), k.fires ? 1u : 0u) << k.what;
    EXPECT_EQ(t.f.s.Order().back(), game::kCentre);
  }
}

// ---- hovering kind ----

TEST(HoverSetUp, TenDrawsFiveObjectsAndTheirAddresses) {
  Fixture f(kHoverInit);
  // One base per weapon, read from parameter entries 16 bytes apart. Range and value are formed as
  // in the ring kind's set-up: for weapon 4 the range is 40 + 3 * 5 = 55 and (0x4000 * 55) >> 16 =
  // 13. Base 0 with no steps gives the range 0, and even the largest draw then gives 0.
  const u8 bases[5] = {10, 20, 0, 1, 40};
  for (u32 i = 0; i < 5; ++i) Put8(kParams + 178 + 16 * i, bases[i]);
  // (r1, r2) per weapon: 0 (0x8000, 0xCCCD): n 30, 15; 1 (0xFFFF, 0xFFFF): n 50, 49;
  // 2 (0xFFFF, 0): n 0, 0; 3 (0x4000, 0): n 1, 0; 4 (0x4000, 0x8000): n 55, 13.
  f.Draws({0x12348000, 0x7FFFCCCD, 0x0000FFFF, 0x4321FFFF, 0x0000FFFF, 0x11110000, 0x00004000, 0x00010000,
           0x00004000, 0x00008000});
  // Five answers for five mounts. The third is 0, to show that a failed spawn is stored as 0 in
  // its own slot and does not shift the later ones.
  f.s.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(0x01200000), StandIns::Returns(0x01210000),
                                    StandIns::Returns(0), StandIns::Returns(0x01230000),
                                    StandIns::Returns(0x01240000)}));
  // Every bit is set beforehand, so that the one bit the set-up clears, 0x0040000000000000, stands
  // out. The next two lines plant non-zero values for the same reason.
  Put64(game::kUnitRecords + 112, ~0ull);
  Put8(game::kUnitRecords + 9, 7);
  Put32(game::kUnitRecords + 28, 9);
  // Parts 15 and 18 must have this byte cleared. Parts 0 and 14 are filled as well, to catch a
  // wrong index or a loop that runs too far.
  for (u32 p : {15u, 18u, 0u, 14u}) Put8(kParts + 256 * p + 186, 0xFF);
  MemorySnapshot snap({{game::kUnitRecords, 384}, {kParts, 20 * 256}, {game::kHoverObjects, 16}, {0x01200000, 256}});
  CallGuest(f.ctx, kHoverInit);
  const u32 expected[5] = {15, 49, 0, 0, 13};
  // The five countdowns are not contiguous: +28 is zeroed separately and +32 is not written at
  // all, as the snapshot check shows.
  const u32 words[5] = {16, 20, 24, 36, 40};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(Get32(game::kUnitRecords + words[i]), expected[i]) << i;
  EXPECT_EQ(Get8(game::kUnitRecords + 9), 0u);
  EXPECT_EQ(Get32(game::kUnitRecords + 28), 0u);
  EXPECT_EQ(Get64(game::kUnitRecords + 112), ~0x0040000000000000ull);
  EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
  EXPECT_EQ(Get32(game::kUnitRecords + 376), game::kHoverRelease);
  // The first object goes into the unit record and gets its flag word set to 1. The other four go
  // into the table at kHoverObjects and not into the unit.
  EXPECT_EQ(Get32(game::kUnitRecords + 44), 0x01200000u);
  EXPECT_EQ(Get32(0x01200000 + 200), 1u);
  EXPECT_EQ(Get8(kParts + 15 * 256 + 186), 0u);
  EXPECT_EQ(Get8(kParts + 18 * 256 + 186), 0u);
  EXPECT_EQ(Get8(kParts + 14 * 256 + 186), 0xFFu);
  EXPECT_EQ(Get32(game::kHoverObjects + 0), 0x01210000u);
  EXPECT_EQ(Get32(game::kHoverObjects + 4), 0u);
  EXPECT_EQ(Get32(game::kHoverObjects + 8), 0x01230000u);
  EXPECT_EQ(Get32(game::kHoverObjects + 12), 0x01240000u);
  EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 9, 1},
                                 {game::kUnitRecords + 16, 12},
                                 {game::kUnitRecords + 28, 4},
                                 {game::kUnitRecords + 36, 12},
                                 {game::kUnitRecords + 112, 8},
                                 {game::kUnitRecords + 192, 4},
                                 {game::kUnitRecords + 376, 4},
                                 {kParts + 15 * 256 + 186, 1},
                                 {kParts + 18 * 256 + 186, 1},
                                 {game::kHoverObjects, 16},
                                 {0x01200000 + 200, 4}}),
            "");
  // The calls with their return addresses.
  std::vector<u32> rand_ra;
  for (const RecordedCall& r : f.s.Calls(game::kRandom)) rand_ra.push_back(r.Ra());
  // A call stores the address at which execution resumes, so these values tie each draw to its own
  // place in the routine. Two draws swapped between places would go unnoticed by the count alone.
  EXPECT_EQ(rand_ra, (std::vector<u32>{0x182c68, 0x182c70, 0x182ca8, 0x182cb0, 0x182ce8, 0x182cf0, 0x182d24,
                                       0x182d2c, 0x182d60, 0x182d68}));
  EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kHoverFrame);
  EXPECT_EQ(f.s.Calls(game::kSetState)[0].Ra(), 0x182dc0u);
  ASSERT_EQ(f.s.Calls(game::kSpawnMount).size(), 5u);
  // The first object has its own id and mount; the other four share id 142 on the consecutive
  // mounts 18 to 21. Mount 17 is skipped.
  const u32 ids[5] = {236, 142, 142, 142, 142}, mounts[5] = {16, 18, 19, 20, 21};
  const u32 ras[5] = {0x182dd0, 0x182de4, 0x182df8, 0x182e0c, 0x182e20};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[i].Arg(0), game::kUnitRecords);
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[i].Arg(1), ids[i]);
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[i].Arg(2), mounts[i]);
    EXPECT_EQ(f.s.Calls(game::kSpawnMount)[i].Ra(), ras[i]);
  }
  EXPECT_TRUE(
      CallsAre(f.s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom,
                     game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kSpawnMount,
                     game::kSpawnMount, game::kSpawnMount, game::kSpawnMount, game::kSpawnMount}));
}

TEST(HoverSetUp, NoObjectOnMount16WritesNoFlag) {
  Fixture f(kHoverInit);
  f.s.Add(game::kSpawnMount, StandIns::Returns(0));
  f.s.Add(game::kRandom, StandIns::Returns(0));
  // The flag write for a null object would hit guest address 200, which lies inside this range.
  MemorySnapshot snap({{0, 0x100}});
  CallGuest(f.ctx, kHoverInit);
  EXPECT_EQ(Get32(game::kUnitRecords + 44), 0u);
  EXPECT_EQ(snap.Describe(), "");
}

TEST(HoverRelease, FiveObjectsInOrderTheLastByAJump) {
  Fixture f(game::kHoverRelease);
  Put32(game::kUnitRecords + 44, 0x01200000);
  Put32(game::kHoverObjects + 0, 0x01210000);
  Put32(game::kHoverObjects + 4, 0);
  Put32(game::kHoverObjects + 8, 0x01230000);
  Put32(game::kHoverObjects + 12, 0x01240000);
  SetArgs(f.ctx, {game::kUnitRecords});
  MemorySnapshot snap({{game::kUnitRecords, 384}, {game::kHoverObjects, 16}});
  CallGuest(f.ctx, game::kHoverRelease);
  ASSERT_EQ(f.s.Calls(game::kRelease).size(), 5u);
  // The order is the unit's own object first, then the table from its first slot to its last. The
  // empty slot is passed on as 0 and not skipped, so there are five calls in any case.
  const u32 objects[5] = {0x01200000, 0x01210000, 0, 0x01230000, 0x01240000};
  const u32 ras[5] = {0x182e70, 0x182e78, 0x182e80, 0x182e88, kReturnSentinel};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(f.s.Calls(game::kRelease)[i].Arg(0), objects[i]) << i;
    EXPECT_EQ(f.s.Calls(game::kRelease)[i].Ra(), ras[i]) << i;
  }
  // The release leaves the stored addresses as they are. Nothing in the unit or the table is
  // zeroed, so the old values can still be read afterwards.
  EXPECT_EQ(snap.Describe(), "");
}

}  // namespace

namespace {

// The ring kind's main state on its real combat step of game mode 3 and fire step: sub-state 2
// commands 0x4410,
// fires weapon 0 once the countdown is out, the shared update sees the word, and the hand-over
// moves it to +126.
TEST(RingChain, MainStateCombatStepAndFireStep) {
  Combat t(60.0f, game::kRingCombat3, true);
  AddGameRow(t.f.table, game::kRingMain);
  AddGameRow(t.f.table, game::kFireStep182A88);
  // Fixture registered the table when it held only the combat step. The two rows added since then
  // need a second registration before the call.
  t.f.table.Register();
  Put32(game::kUnitRecords + 116, 0x00080000);
  Put32(game::kUnitRecords + 44, 2);
  Put32(game::kUnitRecords + 40, 5);
  Put32(game::kUnitRecords + 16, 0);
  // At 300 the body is above 210 and above the target at 100, so sub-state 2 neither changes nor
  // drops to 3. The x and z below put it between the ring's edges, so the main state does not move
  // it.
  PutF32(kBody + 20, 300.0f);
  PutF32(kBody + 16, 140.0f);
  PutF32(kBody + 24, 200.0f);
  PutF32(0x0043EFF4, 7225.0f);
  PutF32(0x0043F07C, 10.0f);
  Put8(kParams + 178, 42);
  t.f.s.Add(game::kChance, StandIns::Returns(1));
  t.f.s.Add(game::kAngleDist, StandIns::ReturnsFloat(0.0f));
  t.f.s.Add(game::kLineBlocked, StandIns::Returns(0));
  t.f.s.Add(game::kUnitFire);
  u16 seen = 0;
  t.f.s.Add(game::kCommandDrivenUpdate, [&seen](Context&) { seen = Get16(game::kUnitRecords + 124); });
  CallGuest(t.f.ctx, game::kRingMain);
  EXPECT_EQ(seen, 0x4410u);
  EXPECT_EQ(Get16(game::kUnitRecords + 124), 0u);
  EXPECT_EQ(Get16(game::kUnitRecords + 126), 0x4410u);
  // The weapon countdown was reloaded from the parameter byte set above, which shows that the shot
  // went all the way through the real fire step.
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 42u);
  EXPECT_EQ(Get32(kObject + 200), 1u);
  EXPECT_EQ(Get32(game::kUnitRecords + 40), 5u);  // sub-state 2 of game mode 3 keeps its countdown
  ASSERT_EQ(t.f.s.Calls(game::kUnitFire).size(), 1u);
  EXPECT_EQ(t.f.s.Calls(game::kUnitFire)[0].Arg(3), kTarget);
  EXPECT_TRUE(CallsInclude(t.f.s, {game::kLead, game::kTurnTo, game::kChance, game::kAngleDist, game::kLineBlocked,
                                   game::kUnitFire, game::kCentre, game::kCommandDrivenUpdate, game::kVectorSub,
                                   game::kCopyQuadword}));
}

}  // namespace
