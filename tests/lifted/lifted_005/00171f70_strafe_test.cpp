// Tests of the strafing flyer's routines (generated/guest/lifted_005/00171f70.cpp): the set-up and
// the release routine it stores (run through the dispatcher from the stored address), the passes,
// the attack on aimed frames (single shots, bursts, the drop of game mode 28) and the turn-back.
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

constexpr u32 kSetUp = 0x001738E8;

constexpr u32 kTable = 0x01100000, kMounts = 0x01200000;

// The player's body is kTarget itself, so a target taken from kPlayerBody shows up as kTarget at
// +304. Bytes 178 and 194 are the bases of the reload (10) and of the burst delay (3).
void PutUnit() {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put8(kParams + 178, 10);
  Put8(kParams + 194, 3);
  Put32(game::kObjectTableWord, kTable);
  Put32(game::kPlayerBody, kTarget);
}

TEST(StrafeSetUp, CountersStateTargetAndTheMountedObjectsOfVariant21) {
  Rows rows({kSetUp, game::kStrafeRelease});
  // Both variants run on the same guest memory, so each field the checks rely on is seeded again
  // in every pass; otherwise variant 20 would see what variant 21 left behind.
  for (const u16 variant : {21, 20}) {
    SCOPED_TRACE(variant);
    // The second draw of each pair picks the length and the first scales it: 30 x 0x8000 >> 16 =
    // 15 for the reload, 3 x 0xFFFF >> 16 = 2 for the burst delay.
    StandIns s;
    // r1, r2 for the reload (10 + 5 x 4 = 30, half: 15), r3, r4 for the burst delay (3 + 0, 0).
    s.Add(game::kRandom, Draws({0x8000, 0xFFFF, 0xFFFF, 0}));
    s.Add(game::kSetState);
    // The first mount yields an object and the second yields 0, which covers the path where there
    // is no object to write to.
    s.Add(game::kSpawnMount, Draws({0x01300000, 0}));
    s.Add(game::kRelease);
    PutUnit();
    // Cleared so that the kTarget found afterwards must have been stored by the set-up.
    Put32(kUnit + 304, 0);
    Put16(kUnit + 4, variant);
    // Bit 0 is set beforehand to show that the set-up adds bit 9 and keeps the rest: 0x0001
    // becomes 0x0201.
    Put16(kBody + 2, 0x0001);
    Put8(kUnit + 14, 9);
    Put64(kUnit + 112, 0x1234000000005678ull);
    // Markers in the two mount slots and the release pointer. Variant 20 must leave them alone,
    // which its snapshot check proves by not listing these fields.
    Put32(kUnit + 36, 0xAAAA);
    Put32(kUnit + 40, 0xBBBB);
    Put32(kUnit + 376, 0xCCCC);
    Put32(0x01300000 + 200, 7);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {0x01300000, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kSetUp);
    std::vector<u32> order = {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState};
    if (variant == 21) order.insert(order.end(), {game::kSpawnMount, game::kSpawnMount});
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kStrafeState);
    EXPECT_EQ(Get16(kBody + 2), 0x0201u);
    EXPECT_EQ(Get8(kUnit + 14), 0u);
    EXPECT_EQ(Get64(kUnit + 112), 0x1274000000005678ull);
    EXPECT_EQ(Get32(kUnit + 16), 15u);
    EXPECT_EQ(Get32(kUnit + 20), 2u) << "0xFFFF x 3 >> 16";
    EXPECT_EQ(Get8(kUnit + 121), 80u);
    EXPECT_EQ(Get32(kUnit + 304), kTarget);
    if (variant != 21) {
      EXPECT_EQ(
          snap.ChangesOutside(
              {{kBody + 2, 2}, {kUnit + 14, 1}, {kUnit + 112, 8}, {kUnit + 16, 8}, {kUnit + 121, 1}, {kUnit + 304, 4}}),
          "");
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(1), 237u);
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(2), 16u + i);
    }
    EXPECT_EQ(Get32(kUnit + 36), 0x01300000u);
    EXPECT_EQ(Get32(kUnit + 40), 0u) << "no object at mount point 17";
    EXPECT_EQ(Get32(0x01300000 + 200), 1u);
    EXPECT_EQ(Get32(kUnit + 376), game::kStrafeRelease);
    EXPECT_EQ(snap.ChangesOutside({{kBody + 2, 2}, {kUnit + 14, 1}, {kUnit + 112, 8}, {kUnit + 16, 8}, {kUnit + 121, 1},
                                   {kUnit + 304, 4}, {kUnit + 36, 8}, {kUnit + 376, 4}, {0x01300000 + 200, 4}}),
              "");
    // The unit machinery runs the stored release routine with a0 = the record.
    Context release = NewGuestContext();
    SetArgs(release, {kUnit});
    CallGuest(release, Get32(kUnit + 376));
    // Both slots are handed over, the empty one as 0, so the release routine makes its calls
    // without testing the slots first.
    ASSERT_EQ(s.Calls(game::kRelease).size(), 2u);
    EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), 0x01300000u);
    EXPECT_EQ(s.Calls(game::kRelease)[1].Arg(0), 0u);
  }
}

// The slot holds an object address here, so it is the variant number 22 that prevents the release,
// not an empty slot.
TEST(StrafeRelease, OtherVariantsReleaseNothing) {
  Rows rows({game::kStrafeRelease});
  StandIns s;
  s.Add(game::kRelease);
  Put16(kUnit + 4, 22);
  Put32(kUnit + 36, 0x01300000);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  CallGuest(ctx, game::kStrafeRelease);
  EXPECT_TRUE(s.Calls(game::kRelease).empty());
}

// Main-state fixture: aim point (3, 3, 2), body at (1, 1, 1): V = (2, 2, 1), V.x^2 + V.z^2 = 5;
// speed 1 (4 s^2 = 4: no switch to the run-out); atan2 gives 1.0, run-in offset 0.5: goal 1.5;
// sinf 0.5, cosf 0.25; tolerance 0.25.
void FrameFixture(i32 mode, u8 phase) {
  // In order: 4 divides the distance for the lead, 0.75 is the run-out's height step, 0.5 the
  // run-in heading offset, 1.5 the run-in's height step and 0.25 the aim tolerance.
  PutUnit();
  PutVec(0x0043E9B0, {4.0f, 0.75f, 0.5f, 1.5f, 0.25f});
  Put32(game::kMissionNumber, static_cast<u32>(mode));
  PutF32(kParams + 76, 0.125f);
  PutF32(kParams + 84, 1.0f);
  PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
  PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
  PutF32(kBody + 36, 0.5f);
  Put8(kUnit + 14, phase);
  Put8(kUnit + 121, 3);
}
void FrameStandIns(StandIns& s, float d, float e, u64 chance, std::vector<u32> draws) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(d));
  s.Add(game::kSoundRecord, StandIns::Returns(0x77));
  s.Add(game::kLead);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo);
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kStageMove);
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Add(game::kMoveToward);
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(e));
  s.Add(game::kChance, StandIns::Returns(chance));
  s.Add(game::kUnitFire);
  s.Add(game::kRandom, Draws(std::move(draws)));
  s.Add(game::kSetState);
  s.Add(game::kSpawnAtMount);
  s.Add(game::kCentre);
}

TEST(StrafeFrame, AttackOnAimedFrames) {
  struct Case {
    const char* name;
    float d, e;
    // Below a distance of 150 only the reload runs: 2 counts to 1, and at 0 or less a roll may
    // fire weapon 0. From 150 on the delay runs first, then a roll starts the burst by taking 40
    // to 39. A burst under way falls by one each frame without a roll; 10 to 9 is silent, while 9
    // to 8 and 1 to 0 fire weapon 1.
    i32 reload, delay, burst;
    u64 chance;
    std::vector<u32> attack;  // stand-ins called after the aim test, before the centre update
    i32 reload_after, delay_after, burst_after;
    u32 weapon;  // of the shot, when one is fired
  };
  // Reload 10 + 5 x 4 = 30 and burst delay 3 + 5 x 4 = 23 with a draw of 0xFFFF.
  // clang-format off
  const std::vector<Case> cases = {
      {"not aimed: nothing else", 100.0f, 0.3f, 0, 0, 40, 1, {}, 0, 0, 40, 0},
      {"close, reloading", 100.0f, 0.25f, 2, 0, 40, 1, {}, 1, 0, 40, 0},
      {"close, roll fails", 100.0f, 0.0f, 0, 5, 40, 0, {game::kChance}, 0, 5, 40, 0},
      {"close, a single shot", 149.0f, 0.0f, -1, 5, 40, 1, {game::kChance, game::kUnitFire, game::kRandom}, 30, 5, 40,
       0},
      {"150 is far, delay running", 150.0f, 0.0f, 0, 2, 40, 1, {}, 0, 1, 40, 0},
      {"armed, roll fails", 150.0f, 0.0f, 0, 0, 40, 0, {game::kChance}, 0, 0, 40, 0},
      {"armed, roll succeeds: 39", 150.0f, 0.0f, 0, 0, 40, 1, {game::kChance}, 0, 0, 39, 0},
      {"burst, not a shot frame", 300.0f, 0.0f, 0, -2, 10, 1, {}, 0, -2, 9, 0},
      {"burst shot", 300.0f, 0.0f, 0, 0, 9, 1, {game::kUnitFire}, 0, 0, 8, 1},
      {"last burst shot", 300.0f, 0.0f, 0, 0, 1, 1, {game::kUnitFire}, 0, 0, 0, 1},
      {"burst over: re-armed without a shot", 300.0f, 0.0f, 0, 0, 0, 1, {game::kRandom}, 0, 23, 40, 0},
  };
  // clang-format on
  Rows rows({game::kStrafeState, game::kVectorSub});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FrameStandIns(s, k.d, k.e, k.chance, {0xFFFF});
    FrameFixture(0, 0);
    Put32(kUnit + 16, static_cast<u32>(k.reload));
    Put32(kUnit + 20, static_cast<u32>(k.delay));
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kStrafeState);
    // The vector subtraction runs for real, so it does not appear in the recorded order.
    std::vector<u32> order = {game::kTargetDistance, game::kLead, game::kAtan2,      game::kWrap,     game::kTurnTo,
                              game::kSine,           game::kCos,  game::kMoveToward, game::kAngleDist};
    order.insert(order.end(), k.attack.begin(), k.attack.end());
    // The tolerance is inclusive: exactly 0.25 still counts as aimed. An unaimed frame skips the
    // attack and also the centre update.
    if (k.e <= 0.25f) order.push_back(game::kCentre);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(GetF32(kUnit + 56), k.d);
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.d / 4.0f));
    EXPECT_EQ(GetF32(kUnit + 48), 1.5f);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(1.5f));
    // Speed 1 along -(sin, cos) takes x from 1 to 1 - 0.5 and z from 1 to 1 - 0.25.
    EXPECT_EQ(GetF32(kBody + 16), 0.5f) << "moved directly outside game mode 40";
    EXPECT_EQ(GetF32(kBody + 24), 0.75f);
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(-50.0f));
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(1.5f));
    EXPECT_EQ(Get8(kUnit + 14), 0u);
    EXPECT_EQ(s.Calls(game::kAngleDist)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(s.Calls(game::kAngleDist)[0].fpr[1], Bits(0.5f));
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.reload_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), k.delay_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    if (!s.Calls(game::kChance).empty()) {
      // The third argument tells the close roll (0) from the burst roll (1); 150 itself belongs to
      // the far side.
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), k.d < 150.0f ? 0u : 1u);
    }
    if (!s.Calls(game::kUnitFire).empty()) {
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(2), k.weapon);
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(3), kTarget);
    }
    EXPECT_EQ(Get32(kUnit + 304), kTarget);
  }
}

// Game mode 28: with the second target (record 22 of the body table) selected, a drop instead of
// shots when closer than |y| + 20, then a reload and a retarget; with player 1's machine selected,
// a shot followed by a retarget.
TEST(StrafeFrame, SecondTargetOfGameMode28) {
  struct Case {
    const char* name;
    bool second;
    float y, d;
    // The first draw sets the reload, the second picks the new target around a third of the range:
    // 21845 x 3 = 65535 still gives 0 and the second target, 21846 x 3 = 65538 gives 1 and the
    // player.
    std::vector<u32> draws;
    std::vector<u32> attack;
    u32 target_after;
  };
  // Records are 384 bytes long, so record 22 starts at 22 x 384 = 8448.
  const u32 second = kTable + 8448;
  // clang-format off
  const std::vector<Case> cases = {
      {"drop below |y| + 20, retarget to the player", true, -30.0f, 49.0f, {0xFFFF, 21846},
       {game::kSpawnAtMount, game::kRandom, game::kRandom}, kTarget},
      {"no drop at |y| + 20", true, -30.0f, 50.0f, {}, {}, second},
      {"y 0 takes the -y branch: 20", true, 0.0f, 19.0f, {0xFFFF, 21845},
       {game::kSpawnAtMount, game::kRandom, game::kRandom}, second},
      {"player selected: a shot, then retarget", false, -30.0f, 49.0f, {0xFFFF, 0},
       {game::kChance, game::kUnitFire, game::kRandom, game::kRandom}, second},
  };
  // clang-format on
  Rows rows({game::kStrafeState, game::kVectorSub});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FrameStandIns(s, k.d, 0.0f, 1, k.draws);
    FrameFixture(28, 0);
    // Replaces the target that the fixture has just stored, so it must follow FrameFixture; the
    // same holds for the body position below.
    Put32(kUnit + 304, k.second ? second : kTarget);
    Put8(kUnit + 6, 2);
    Put32(game::kMountTable, kMounts);
    Put16(kParams + 176, 0xFF9C);  // -100
    Put32(kUnit + 16, 0);
    PutVec(kBody + 16, {1.0f, k.y, 1.0f, 1.0f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kStrafeState);
    std::vector<u32> order = {game::kTargetDistance, game::kLead, game::kAtan2,      game::kWrap,     game::kTurnTo,
                              game::kSine,           game::kCos,  game::kMoveToward, game::kAngleDist};
    order.insert(order.end(), k.attack.begin(), k.attack.end());
    order.push_back(game::kCentre);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(-100.0f)) << "run-in height of game mode 28";
    if (!s.Calls(game::kSpawnAtMount).empty()) {
      const RecordedCall& drop = s.Calls(game::kSpawnAtMount)[0];
      EXPECT_EQ(drop.Arg(0), 0xFFFFFFFFFFFFFF9Cull) << "the object id sign-extended";
      EXPECT_EQ(drop.Arg(1), 1u);
      EXPECT_EQ(drop.Arg(2), 2u);
      EXPECT_EQ(drop.Arg(3), kParams + 184);
      EXPECT_EQ(drop.Arg(4), kMounts + 2 * 1920);
      // Byte 6 of the unit, set to 2 above, indexes the mount table in steps of 1920 bytes.
      EXPECT_EQ(drop.Arg(5), 0u);
      EXPECT_EQ(drop.Arg(6), second);
      // A drop reloads just as a shot does: 10 + 5 x 4 = 30 with the draw 0xFFFF.
      EXPECT_EQ(Get32(kUnit + 16), 30u);
    }
    EXPECT_EQ(Get32(kUnit + 304), k.target_after);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), k.target_after) << "the centre of the target after the retarget";
  }
}

TEST(StrafeFrame, RunOutBeyond400InstallsTheTurnBack) {
  Rows rows({game::kStrafeState, game::kVectorSub});
  // The limit is exclusive: at exactly 400 the run-out goes on, and 400.5 installs the turn-back.
  for (const float d : {400.0f, 400.5f}) {
    SCOPED_TRACE(d);
    StandIns s;
    // An aim error of 1 is above the tolerance, which keeps attack and centre update out of this
    // test.
    FrameStandIns(s, d, 1.0f, 1, {0x0000C000});
    FrameFixture(40, 1);
    Context ctx = NewGuestContext();
    // The step sits 16 bytes into a 48-byte stack frame. Its y and w get marker values before the
    // call, so that a write to either would show.
    const u32 step = static_cast<u32>(ctx.gpr[lifted::kSp]) - 48 + 16;
    Put32(step + 4, 0x12345678);
    Put32(step + 12, 0x9ABCDEF0);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kStrafeState);
    // There is no kWrap here, because the run-out takes the direction from atan2 without an
    // offset. kStageMove appears because of game mode 40.
    std::vector<u32> order = {game::kTargetDistance, game::kLead, game::kAtan2,     game::kTurnTo,
                              game::kSine,           game::kCos,  game::kStageMove, game::kMoveToward};
    // Installing the next state does not end the frame; the aim test still follows.
    if (d > 400.0f) order.insert(order.end(), {game::kRandom, game::kSetState});
    order.push_back(game::kAngleDist);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(GetF32(kUnit + 48), 1.0f) << "straight away from the aim point";
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(-100.0f));
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(0.75f));
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(2), step);
    std::vector<u8> expected = VecBytes({-0.5f, 0.0f, -0.25f, 0.0f});
    const std::vector<u8> y = {0x78, 0x56, 0x34, 0x12}, w = {0xF0, 0xDE, 0xBC, 0x9A};
    std::copy(y.begin(), y.end(), expected.begin() + 4);
    std::copy(w.begin(), w.end(), expected.begin() + 12);
    EXPECT_EQ(move.windows.at(0), expected) << "only x and z of the step written";
    EXPECT_EQ(GetF32(kBody + 16), 1.0f) << "game mode 40: the mover moves the body";
    if (d > 400.0f) {
      EXPECT_EQ(Get8(kUnit + 15), 3u) << "bits 14 and 15 of the draw";
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kStrafeTurnBack);
    }
  }
}

TEST(StrafeTurnBack, RateBySelectorAndHandBack) {
  struct Case {
    i8 selector;
    u32 turned;
    float rate;
  };
  // Selectors 0, 1 and 2 pick the rates 0.125, 0.25 and 0.375, and the other values tried, 3 and
  // -1, fall to 0.5. The turned column covers 0, 1 and -1, since both nonzero results must count
  // as finished.
  const std::vector<Case> cases = {{0, 0, 0.125f}, {1, 1, 0.25f}, {2, 0xFFFFFFFF, 0.375f}, {3, 0, 0.5f}, {-1, 1, 0.5f}};
  Rows rows({game::kStrafeTurnBack});
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.selector));
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    // Widened through signed types so that 0xFFFFFFFF arrives as -1 across the whole 64-bit
    // register.
    s.Add(game::kTurnTo, StandIns::Returns(static_cast<u64>(static_cast<i64>(static_cast<i32>(k.turned)))));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kSetState);
    PutUnit();
    PutVec(0x0043E9C4, {0.25f, 0.125f, 0.25f, 0.375f, 0.5f});
    Put32(game::kMissionNumber, 0);
    PutF32(kParams + 84, 2.0f);
    PutVec(kBody + 16, {3.0f, -40.0f, 4.0f, 1.0f});
    PutF32(kBody + 36, 0.5f);
    Put8(kUnit + 15, static_cast<u8>(k.selector));
    Put8(kUnit + 14, 1);
    Context ctx = NewGuestContext();
    const u32 l = static_cast<u32>(ctx.gpr[lifted::kSp]) - 32;
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kStrafeTurnBack);
    // Outside game mode 40 the move's stage call (+ 56) is not made; the hand-back keeps its site.
    const u32 e = game::kStrafeTurnBack;
    std::vector<u32> order = {game::kAtan2, game::kWrap, game::kTurnTo, game::kSine, game::kCos};
    std::vector<u32> ras = {e + 16, e + 24, e + 32, e + 40, e + 48};
    if (k.turned != 0) {
      order.push_back(game::kSetState);
      ras.push_back(e + 64);
    }
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    // The direction is taken from the body at (3, -40, 4) to the origin, hence (-3, -4). Adding
    // the offset 0.25 to the atan2 result 1 gives the goal 1.25.
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(-3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(-4.0f));
    EXPECT_EQ(GetF32(kUnit + 48), 1.25f);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[1], Bits(k.rate));
    // Speed 2 along -(sin, cos): 3 - 2 x 0.5 = 2, and z becomes 4 - 2 x 0.25 = 3.5.
    EXPECT_EQ(GetF32(kBody + 16), 2.0f);
    EXPECT_EQ(GetF32(kBody + 20), -40.0f) << "no height hold";
    EXPECT_EQ(GetF32(kBody + 24), 3.5f);
    // The phase returns to run-in only once the turn reports a nonzero result; until then it stays
    // 1.
    EXPECT_EQ(Get8(kUnit + 14), k.turned != 0 ? 0u : 1u);
    // The offset vector is still readable at the base of the 32-byte frame after the return; its y
    // of 40 shows that height is subtracted too, although the heading does not use it.
    EXPECT_EQ(GetF32(l), -3.0f);
    EXPECT_EQ(GetF32(l + 4), 40.0f);
    EXPECT_EQ(GetF32(l + 8), -4.0f);
    EXPECT_EQ(GetF32(l + 12), 1.0f);
  }
}

}  // namespace
