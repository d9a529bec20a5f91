// Tests of the machine's ground and clearance probes and its resets and script placement
// (generated/guest/lifted_002/0013f608.cpp): the two probes against recording stage sweeps and
// body probes with the game's own vector and matrix copies, the suspend and resume switch, the
// input history clear, the placement with its two probes and its state choice, the angles, the
// gauge percentage, the vibration gates and the mode test. Every float value is exact in the EE
// float model (small integers and halves).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kBodyProbe = 0x0014CE70, kBodyProbeDown = 0x0014D0A8;
constexpr u32 kM = game::kMachine0, kBody = 0x01C10000, kStage = 0x01C20000, kPoint = 0x01C30000, kStart = 0x01C30100;

// A probe stand-in: writes y (and x, z when asked) into the Vector4 at a2 and returns hit.
StandIns::Behaviour Meets(u32 hit, float y) {
  return [hit, y](Context& c) {
    PutF32(static_cast<u32>(c.gpr[lifted::kA2]) + 4, y);
    c.gpr[lifted::kV0] = hit;
  };
}

// The machine, the base matrix and the stage record get separate number ranges, so a copied word
// shows which source it came from. This runs again for each row because the search writes into the
// machine.
void GroundParams() {
  PutF32(0x0043DA98, 1.0f);  // ground_inset
  PutF32(0x0043DA9C, 4.0f);  // ground_range
  PutF32(kM + 3124, 7.0f);   // body_radius
  Put32(kM + 3140, kBody);
  Put32(kM + 0, 1);
  PutVec(kM + 80, {30.0f, 31.0f, 32.0f, 33.0f});
  PutVec(kM + 96, {0.5f, 1.5f, 2.5f, 3.5f});
  for (u32 i = 0; i < 16; ++i) PutF32(game::kBaseMatrix + 4 * i, 100.0f + i);
  Put32(game::kObjectTableWord, kStage);
  // Stage records are 384 bytes and the rows use index 5. The fill puts 200 at the position (+16),
  // 204 at the rotation (+32) and 212 at the start of the matrix (+64).
  for (u32 i = 0; i < 20; ++i) PutF32(kStage + 384 * 5 + 16 + 4 * i, 200.0f + i);  // +16..+95
}

// A body's surface is its y less the inset of 1, and it wins only when strictly below the sweep's
// y: 10 - 1 = 9 beats 11, but 12 - 1 = 11 ties and the stage stays. The result is then raised to
// at least the start height of 8, which changes the height only: the stage object is still
// recorded for a sweep y of 5.
TEST(GroundProbe, ChoosesTheSurfaceAndRecordsTheCarryingObject) {
  UseGameFunctions();
  // The point's y 10 moved by -2: L.y = 8; size1 = ground_range 4, size2 = 7 - 1 = 6.
  struct Case {
    const char* name;
    u32 swept;
    float o_y;
    u32 probed;
    float q_y;
    u16 index;
    float want;
    bool stage;      // the stage object 5 recorded
    bool kind_11;    // contact_kind set to 11
  } cases[] = {
      {"nothing met: L.y + ground_range", 0, 0.0f, 0, 0.0f, 5, 12.0f, false, false},
      {"stage met", 1, 11.0f, 0, 0.0f, 5, 11.0f, true, false},
      {"stage met, index 0xffff", 1, 11.0f, 0, 0.0f, 0xffff, 11.0f, false, false},
      {"a body's top below the sweep's point wins", 1, 11.0f, 1, 10.0f, 5, 9.0f, false, true},
      {"a body's top at the sweep's point: the stage", 1, 11.0f, 1, 12.0f, 5, 11.0f, true, false},
      {"a body only", 0, 20.0f, 1, 13.0f, 5, 12.0f, false, true},
      {"a body only, above the sweep's point", 0, 11.0f, 1, 13.0f, 5, 11.0f, false, false},
      {"never below L.y", 1, 5.0f, 0, 0.0f, 5, 8.0f, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GroundParams();
    Put16(kBody + 280, k.index);
    // A starting kind of 3 makes an untouched byte distinguishable from the 11 written when a body
    // wins.
    Put8(kBody + 282, 3);
    // 0x7777 is neither a stage index used here nor 0xFFFF, so both outcomes prove that the field
    // was written.
    Put16(kM + 3200, 0x7777);
    PutVec(kPoint, {1.0f, 10.0f, 3.0f, 4.0f});
    MemorySnapshot snap({{kM, kMachineSize}, {kBody, 384}, {kPoint, 16}, {kStage, 384 * 8}});
    StandIns s;
    s.Add(game::kStageTest, Meets(k.swept, k.o_y));
    s.Add(kBodyProbe, Meets(k.probed, k.q_y));
    // The start point is captured during the call, since memory used for a temporary may have been
    // overwritten by the time the routine returns.
    s.Capture(game::kStageTest, {StandIns::AtRegister(lifted::kA1, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kPoint});
    SetFloatArg(ctx, 0, -2.0f);
    const GuestResult r = CallGuest(ctx, game::kGroundSearch, Returns::kFloat);
    EXPECT_EQ(r.Float(), k.want);
    // The body probe runs after the sweep even when the sweep has already met something, because
    // the lower of the two surfaces is wanted.
    ASSERT_TRUE(CallsAre(s, {game::kStageTest, kBodyProbe}));
    const RecordedCall& sw = s.Calls(game::kStageTest)[0];
    const RecordedCall& bp = s.Calls(kBodyProbe)[0];
    EXPECT_EQ(sw.Arg(0), kBody);
    EXPECT_EQ(bp.Arg(0), 1u) << "the player";
    EXPECT_EQ(bp.Arg(1), sw.Arg(1)) << "one start point L";
    // The probes need separate output points; with a shared one the body's y would overwrite the
    // sweep's before the two are compared.
    EXPECT_NE(bp.Arg(2), sw.Arg(2));
    for (const RecordedCall* call : {&sw, &bp}) {
      EXPECT_EQ(Float(call->fpr[0]), 4.0f);
      EXPECT_EQ(Float(call->fpr[1]), 6.0f);
    }
    const std::vector<u8>& l = sw.windows[0];
    std::vector<u8> want_l(16);
    for (u32 i = 0; i < 4; ++i) {
      // The expected floats are split into bytes, lowest first, to match the captured window: 8.0f
      // is 0x41000000 and becomes 00 00 00 41.
      const u32 b = Bits(std::vector<float>{1.0f, 8.0f, 3.0f, 4.0f}[i]);
      for (u32 j = 0; j < 4; ++j) want_l[4 * i + j] = static_cast<u8>(b >> (8 * j));
    }
    EXPECT_EQ(l, want_l) << "L = the point with y + dy";
    EXPECT_EQ(Get8(kBody + 282), k.kind_11 ? 11u : 3u);
    // Without a recorded stage object the machine's own position and rotation and the base matrix
    // are copied instead, and the index is 0xFFFF. This also holds when a body wins over a stage
    // hit.
    const u32 src_pos = k.stage ? kStage + 384 * 5 + 16 : kM + 80;
    const u32 src_rot = k.stage ? kStage + 384 * 5 + 32 : kM + 96;
    const u32 src_mat = k.stage ? kStage + 384 * 5 + 64 : game::kBaseMatrix;
    EXPECT_EQ(Get16(kM + 3200), k.stage ? 5u : 0xFFFFu);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(Get32(kM + 3184 + 4 * i), Get32(src_pos + 4 * i));
      EXPECT_EQ(Get32(kM + 3280 + 4 * i), Get32(src_rot + 4 * i));
    }
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get32(kM + 14496 + 4 * i), Get32(src_mat + 4 * i));
    EXPECT_EQ(snap.ChangesOutside({{kM + 3184, 16}, {kM + 3200, 2}, {kM + 3280, 16}, {kM + 14496, 64},
                                   {kBody + 282, 1}}),
              "");
  }
}

// This mirrors the ground search: the higher of the two hits wins, and the result is then held at
// or below the start height of 10. A body at 9 raises a sweep hit of 8, one at 7.5 does not, and a
// sweep hit of 12 is cut to 10. With no hit the limit is 10 - 3 = 7.
TEST(ClearanceProbe, MovesThePointToTheFreeLimitBelowTheStart) {
  UseGameFunctions();
  // S = (1, 10, 3); size2 = 7 - 2 = 5; the sweep size 6, the clearance range 3.
  struct Case {
    const char* name;
    u32 swept;
    float p_y;  // written by the sweep
    u32 probed;
    float l_y;
    float want_p_y;
  } cases[] = {
      {"nothing met: S.y - clearance_range", 0, 0.0f, 0, 0.0f, 7.0f},
      {"the sweep's point", 1, 8.0f, 0, 0.0f, 8.0f},
      {"a body above the sweep's point raises it", 1, 8.0f, 1, 9.0f, 9.0f},
      {"a body below the sweep's point leaves it", 1, 8.0f, 1, 7.5f, 8.0f},
      {"a body only", 0, 5.0f, 1, 6.0f, 6.0f},
      {"never above S", 1, 12.0f, 0, 0.0f, 10.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutF32(0x0043DAA0, 2.0f);
    PutF32(0x0043DAA4, 6.0f);
    PutF32(0x0043DAA8, 3.0f);
    PutF32(kM + 3124, 7.0f);
    Put32(kM + 3140, kBody);
    Put32(kM + 0, 1);
    // The return value is measured from this height, the y of the machine's position, not from the
    // start point: a limit of 7 returns 20 - 7 = 13.
    PutF32(kM + 84, 20.0f);
    PutVec(kStart, {1.0f, 10.0f, 3.0f, 4.0f});
    PutVec(kPoint, {50.0f, 51.0f, 52.0f, 53.0f});
    MemorySnapshot snap({{kM, kMachineSize}, {kStart, 16}, {kPoint, 16}});
    StandIns s;
    s.Add(game::kStageCeiling, Meets(k.swept, k.p_y));
    s.Add(kBodyProbeDown, Meets(k.probed, k.l_y));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPoint, kM, kStart});
    const GuestResult r = CallGuest(ctx, game::kCeilingSearch, Returns::kFloat);
    ASSERT_TRUE(CallsAre(s, {game::kStageCeiling, kBodyProbeDown}));
    const RecordedCall& sw = s.Calls(game::kStageCeiling)[0];
    const RecordedCall& bp = s.Calls(kBodyProbeDown)[0];
    EXPECT_EQ(sw.Arg(0), kBody);
    EXPECT_EQ(sw.Arg(1), kStart);
    // The sweep writes straight into the caller's point, so its hit is already in place and only y
    // may need correcting afterwards.
    EXPECT_EQ(sw.Arg(2), kPoint);
    EXPECT_EQ(Float(sw.fpr[0]), 6.0f);
    EXPECT_EQ(Float(sw.fpr[1]), 5.0f);
    EXPECT_EQ(bp.Arg(0), 1u);
    EXPECT_EQ(bp.Arg(1), kStart);
    EXPECT_EQ(Float(bp.fpr[0]), 3.0f);
    EXPECT_EQ(Float(bp.fpr[1]), 5.0f);
    EXPECT_EQ(GetF32(kPoint + 4), k.want_p_y);
    EXPECT_EQ(r.Float(), 20.0f - k.want_p_y);
    const bool none = k.swept == 0 && k.probed == 0;
    EXPECT_EQ(GetF32(kPoint), none ? 1.0f : 50.0f);
    EXPECT_EQ(GetF32(kPoint + 8), none ? 3.0f : 52.0f);
    EXPECT_EQ(GetF32(kPoint + 12), 53.0f);
    EXPECT_EQ(snap.ChangesOutside({{kPoint, 12}}), "");
  }
}

constexpr u32 kPartAllowed = 0x00140950;
constexpr u32 kState0 = 0x0013D848;

// A non-zero flag goes to kEquipmentOut alone, with the flag passed on unchanged. Flag 0 runs the
// four ending calls in a fixed order.
TEST(Resets, SuspendEndsTheActionsResumeHandsOver) {
  UseGameFunctions();
  for (u32 flag : {1u, 2u}) {
    SCOPED_TRACE(flag);
    StandIns s;
    s.Add(game::kEquipmentOut, StandIns::Returns(0x55));
    // The callees of the other path are replaced too, so a call to one of them would appear in the
    // recorded order and fail the check.
    AddAll(s, {game::kEquipmentAway, game::kActionEnd, game::kEndPartAction, game::kLockReset});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, flag});
    const GuestResult r = CallGuest(ctx, game::kActionReset);
    ASSERT_TRUE(CallsAre(s, {game::kEquipmentOut}));
    EXPECT_EQ(s.Calls(game::kEquipmentOut)[0].Arg(0), kM);
    EXPECT_EQ(s.Calls(game::kEquipmentOut)[0].Arg(1), flag);
    // The callee's return address is already the test's own, so the routine jumps to it without
    // coming back, and the 0x55 left in v0 becomes the final result.
    EXPECT_EQ(s.Calls(game::kEquipmentOut)[0].Ra(), kReturnSentinel) << "handed over";
    EXPECT_EQ(r.v0, 0x55u);
  }
  StandIns s;
  AddAll(s, {game::kEquipmentOut, game::kEquipmentAway, game::kActionEnd, game::kEndPartAction});
  s.Add(game::kLockReset, StandIns::Returns(0x66));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, 0});
  const GuestResult r = CallGuest(ctx, game::kActionReset);
  ASSERT_TRUE(CallsAre(s, {game::kEquipmentAway, game::kActionEnd, game::kEndPartAction, game::kLockReset}));
  for (u32 a : {game::kEquipmentAway, game::kActionEnd, game::kEndPartAction}) EXPECT_EQ(s.Calls(a)[0].Arg(0), kM);
  // The lock reset takes the address of a block inside the machine, unlike the three calls before
  // it, which take the machine itself.
  EXPECT_EQ(s.Calls(game::kLockReset)[0].Arg(0), kM + 240);
  EXPECT_EQ(r.v0, 0x66u) << "the last callee's result";
}

TEST(Resets, ClearInputKeepsTheDelay) {
  UseGameFunctions();
  // Filling the machine first lets a halfword that was skipped show up as not 0.
  Poison(kM, kMachineSize);
  Put16(kM + 188, 3);
  MemorySnapshot snap({{kM, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  const GuestResult r = CallGuest(ctx, game::kClearInput, Returns::kWord);
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(Get16(kM + 188), 3u);
  for (u32 a = kM + 180; a < kM + 208; a += 2) {
    if (a != kM + 188) {
      EXPECT_EQ(Get16(a), 0u) << a - kM;
    }
  }
  // The 14 halfwords from +180 to +206 are cleared except +188, which leaves 8 bytes before it and
  // 18 bytes after it as the permitted changes.
  EXPECT_EQ(snap.ChangesOutside({{kM + 180, 8}, {kM + 190, 18}}), "");
}

// The ground height returned by the first probe decides the state: a y at or above it goes to the
// state 0 routine, and only a y strictly below it, such as 10.5 under 11, enters state 8.
TEST(Resets, PlaceSettlesAtRestInState0Or8) {
  UseGameFunctions();
  struct Case {
    const char* name;
    float y, ground;
    u32 want_call;
  } cases[] = {
      {"above the ground", 12.0f, 11.0f, kState0},
      {"exactly at the ground", 11.0f, 11.0f, kState0},
      {"below the ground", 10.5f, 11.0f, game::kEnterState},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kM, kMachineSize);
    PutVec(kM + 80, {1.0f, 2.0f, 3.0f, 4.0f});
    // The two probe offsets are stored as positive distances and passed negated, 1.5 as -1.5 to
    // the ground search and 2.5 as -2.5 to the step probe.
    PutF32(kM + 3132, 1.5f);
    PutF32(kM + 3120, 2.5f);
    PutVec(kPoint, {5.0f, k.y, 7.0f, 0.25f});
    MemorySnapshot snap({{kM, kMachineSize}, {kPoint, 16}});
    StandIns s;
    s.Add(game::kGroundSearch, StandIns::ReturnsFloat(k.ground));
    // This result is the same in all three rows and is expected back unchanged at +176.
    s.Add(game::kStepProbe, StandIns::ReturnsFloat(-6.0f));
    s.Add(kState0, StandIns::Returns(0x77));
    s.Add(game::kEnterState, StandIns::Returns(0x88));
    // The 48 bytes from +80 take in the position at window offset 0 and the previous position at
    // offset 32, which is +112. Capturing them at the first probe proves that both were written
    // before it ran.
    s.Capture(game::kGroundSearch, {StandIns::At(kM + 80, 48)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kPoint});
    const GuestResult r = CallGuest(ctx, game::kPlace);
    ASSERT_TRUE(CallsAre(s, {game::kGroundSearch, game::kStepProbe, k.want_call}));
    const RecordedCall& g = s.Calls(game::kGroundSearch)[0];
    const RecordedCall& u = s.Calls(game::kStepProbe)[0];
    EXPECT_EQ(g.Arg(0), kM);
    EXPECT_EQ(g.Arg(1), kPoint);
    EXPECT_EQ(Float(g.fpr[0]), -1.5f);
    EXPECT_EQ(u.Arg(0), kM);
    EXPECT_EQ(u.Arg(1), kPoint);
    EXPECT_EQ(Float(u.fpr[0]), -2.5f);
    EXPECT_EQ(s.Calls(k.want_call)[0].Arg(0), kM);
    if (k.want_call == game::kEnterState) {
      EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 8u);
      EXPECT_EQ(r.v0, 0x88u);
    } else {
      EXPECT_EQ(r.v0, 0x77u);
    }
    // Before the probe: the new position (w included) and the old one in prev_position.
    const std::vector<u8>& seen = g.windows[0];
    auto word = [&](u32 off) {
      // The captured bytes are joined lowest first to rebuild the float's bits.
      return Float(seen[off] | seen[off + 1] << 8 | seen[off + 2] << 16 | seen[off + 3] << 24);
    };
    EXPECT_EQ(word(0), 5.0f);
    EXPECT_EQ(word(4), k.y);
    EXPECT_EQ(word(12), 0.25f);
    EXPECT_EQ(word(32), 1.0f);
    EXPECT_EQ(word(44), 4.0f);
    EXPECT_EQ(GetF32(kM + 172), k.ground);
    EXPECT_EQ(GetF32(kM + 176), -6.0f);
    // The velocity is reset to (0, 0, 0, 1), so a placed machine carries no earlier motion over.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(GetF32(kM + 144 + 4 * i), 0.0f);
    EXPECT_EQ(GetF32(kM + 156), 1.0f);
    EXPECT_EQ(snap.ChangesOutside({{kM + 80, 16}, {kM + 112, 16}, {kM + 144, 16}, {kM + 172, 8}}), "");
  }
}

// The old angles must be copied from +96 to +128 before the new ones are written; in the other
// order both places would hold the new angles.
TEST(Resets, AnglesKeepThePreviousOnes) {
  UseGameFunctions();
  Poison(kM, kMachineSize);
  PutVec(kM + 96, {1.0f, 2.0f, 3.0f, 4.0f});
  PutVec(kPoint, {0.0f, 1.5f, 0.0f, 9.0f});
  MemorySnapshot snap({{kM, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kPoint});
  CallGuest(ctx, game::kTurn140910);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(GetF32(kM + 128 + 4 * i), 1.0f + i);
    // Whole words are compared, w included, because the angles are copied as a full vector.
    EXPECT_EQ(Get32(kM + 96 + 4 * i), Get32(kPoint + 4 * i));
  }
  EXPECT_EQ(snap.ChangesOutside({{kM + 96, 16}, {kM + 128, 16}}), "");
}

TEST(Resets, GaugePercentageAndPartActionTest) {
  UseGameFunctions();
  struct GaugeCase {
    i32 percent;
    i32 want;
  } gauges[] = {{50, 150}, {-50, -150}, {0, 0}, {100, 301}};
  for (const GaugeCase& k : gauges) {
    SCOPED_TRACE(k.percent);
    Put16(kM + 1964, 301);
    // The odd starting value shows that a percentage of 0 really stores 0.
    Put16(kM + 3218, 0x5555);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, Arg32(static_cast<u32>(k.percent))});
    const GuestResult r = CallGuest(ctx, game::kSetCountdown, Returns::kWord);
    EXPECT_EQ(r.Word(), k.want);
    EXPECT_EQ(Get16(kM + 3218), static_cast<u16>(k.want));
  }
  constexpr u32 kEntry = 0x01C40000, kParts = 0x01C50000;
  struct PartCase {
    u32 word32;
    u8 mask;
    i32 want;
  } parts[] = {{1, 0, 1}, {0, 0, 0}, {1, 64, 0}, {0x80000000u, 65, 1}};
  // The action needs a non-zero word at +32 of the entry, and a byte of 64 refuses it. The last
  // row shows that a word with just its top bit set is enough, and that 65 does not refuse
  // although it contains bit 64.
  for (const PartCase& k : parts) {
    Put32(kM + 3432, kEntry);
    Put32(kEntry + 32, k.word32);
    Put32(kM + 3144, kParts);
    Put8(kParts + 3514, k.mask);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(CallGuest(ctx, kPartAllowed, Returns::kWord).Word(), k.want) << k.word32 << " " << int{k.mask};
  }
}

// Three gates must all pass: the off byte is 0, the player's own setting is non-zero, and the mode
// admits the player. Modes 0 and 1 admit the player named at kModePlayer, while mode 3 admits
// either player whatever that word holds.
TEST(Resets, VibrationStartsOnlyWhereTheModeAndPlayerAllow) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u8 off_byte;  // 0x2b6904
    u8 player_setting;
    u8 mode;
    u32 named;  // 0x2b6910
    u32 player;
    bool starts;
  } cases[] = {
      // clang-format off
      {"mode 3, player 1, the word names 0", 0, 1, 3, 0, 1, true},
      {"mode 3, player 0", 0, 1, 3, 1, 0, true},
      {"mode 1, the named player", 0, 1, 1, 1, 1, true},
      {"mode 1, another player", 0, 1, 1, 0, 1, false},
      {"mode 0, the named player", 0, 2, 0, 0, 0, true},
      {"the off byte", 1, 1, 3, 0, 0, false},
      {"the off byte negative", 0x80, 1, 3, 0, 0, false},
      {"the player's vibration off", 0, 0, 3, 0, 1, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 m = k.player == 0 ? game::kMachine0 : game::kOwn;
    // The 0x80 row is negative as a signed byte and must still block, so the gate is a test for
    // non-zero and not for greater than 0.
    Put8(game::kReplayByte, k.off_byte);
    Put8(game::kGameMode, k.mode);
    Put32(game::kModePlayer, k.named);
    Put8(game::kProgress + 656 * k.player + 516, k.player_setting);
    // Settings sit in 656-byte records, one per player. The other player's setting stays on, so
    // reading the wrong record would start the vibration in the row where it is off.
    Put8(game::kProgress + 656 * (1 - k.player) + 516, 1);
    Put32(m, k.player);
    StandIns s;
    s.Add(game::kPulseSet);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, 0x90, 0});
    CallGuest(ctx, game::kVibrate);
    if (k.starts) {
      ASSERT_TRUE(CallsAre(s, {game::kPulseSet}));
      EXPECT_EQ(s.Calls(game::kPulseSet)[0].Arg(0), m + 14464);
      EXPECT_EQ(s.Calls(game::kPulseSet)[0].Arg(1), 0x90u);
      EXPECT_EQ(s.Calls(game::kPulseSet)[0].Arg(2), 0u) << "a duration of 0 is still passed";
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
  }
}

// Modes 0 and 3 pass with a named value of 5 that matches no player here, while modes 1 and 2 need
// the named value to equal the machine's player number. The modes from 4 up are refused, including
// 0x80 and 0xff, which a signed comparison with 4 alone would let through as negative numbers.
TEST(Resets, ModeTestLetsThroughTheNamedPlayerInModes1And2) {
  UseGameFunctions();
  struct Case {
    u8 mode;
    u32 named, player;
    i32 want;
  } cases[] = {{3, 5, 0, 1}, {4, 0, 0, 0}, {0x7f, 0, 0, 0}, {0, 5, 0, 1}, {0xff, 0, 0, 0}, {0x80, 0, 0, 0},
               {1, 1, 1, 1}, {1, 0, 1, 0}, {2, 0, 0, 1}, {2, 1, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int{k.mode});
    Put8(game::kGameMode, k.mode);
    Put32(game::kViewMode, k.named);
    Put32(kM, k.player);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(CallGuest(ctx, game::kPlaysSound, Returns::kWord).Word(), k.want);
  }
}

}  // namespace
