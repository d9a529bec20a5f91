// Tests of the escort gun unit's set-up and state routines
// (generated/guest/lifted_005/00171f70.cpp): the set-up through the dispatcher, the swing goal's
// redraw and bounds, the station point walked to or jumped onto, the height, the turret and the
// fire decision.
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

constexpr u32 kSetUp = 0x001727A8;

// The anchor is a second body with its own parts block, from which the escort takes its heading
// and its station point.
constexpr u32 kAnchor = 0x01003000, kAnchorParts = 0x01004000;

// Besides the body and parameters this sets the model byte, which decides the side of the swing,
// and the target and parts pointers that the frame routine follows.
void PutUnit(u8 base, u8 model) {
  Put32(kUnit, kBody);
  Put8(kUnit + 6, model);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put8(kParams + 178, base);
}

TEST(EscortSetUp, FlagCountdownTurretMaskSwingStateAndSound) {
  struct Case {
    u8 base, model;
    u32 r1, r2;
    u32 countdown;
    // The starting swing is 4 for model 0 and -4 for model 1.
    float swing;
  };
  const std::vector<Case> cases = {
      {10, 0, 0x8000, 0xFFFF, 15, 4.0f},
      {0, 1, 0xFFFF, 0x3333, 0, -4.0f},
      {7, 1, 0x7FFFFFFF, 0x3334, 11, -4.0f},
  };
  Rows rows({kSetUp});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.r1 << " " << k.r2);
    StandIns s;
    s.Add(game::kRandom, Draws({k.r1, k.r2}));
    s.Add(game::kSetState);
    s.Add(game::kSoundRecord, StandIns::Returns(0x2345));
    PutUnit(k.base, k.model);
    // The set-up adds 0x0200 to these flags; the bits of 0x0011 that are already set must survive,
    // giving 0x0211.
    Put16(kBody + 2, 0x0011);
    Put8(kParts + 1210, 0xFF);
    // A byte 256 below the one to be cleared gets the same value. It is not among the allowed
    // changes, so clearing the wrong one of the two is caught.
    Put8(kParts + 954, 0xFF);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}, {kParts, 0x600}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, kSetUp, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kSoundRecord}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kEscortState);
    const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
    EXPECT_EQ(sound.Arg(0), kParams + 112);
    EXPECT_EQ(sound.Arg(1), kBody + 16);
    EXPECT_EQ(sound.Arg(2), 1u);
    EXPECT_EQ(sound.fpr[0], Bits(1.0f));
    EXPECT_EQ(r.Word(), 0x2345) << "the voice";
    EXPECT_EQ(Get16(kBody + 2), 0x0211u);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    EXPECT_EQ(Get8(kParts + 1210), 0u);
    EXPECT_EQ(GetF32(kUnit + 68), k.swing);
    // The goal at + 68 and the current offset at + 72 start equal, so the swing is at rest until a
    // frame changes the goal.
    EXPECT_EQ(GetF32(kUnit + 72), k.swing);
    // The unit keeps only the low byte of the voice 0x2345, while the routine returns the whole
    // value.
    EXPECT_EQ(Get8(kUnit + 121), 0x45u);
    EXPECT_EQ(snap.ChangesOutside(
                  {{kBody + 2, 2}, {kUnit + 16, 4}, {kParts + 1210, 1}, {kUnit + 68, 8}, {kUnit + 121, 1}}),
              "");
  }
}

// The real vector subtraction and copy run; the order lists the stand-ins. The frame's fixture: anchor body at (100, 7,
// 200) with its part 1 at 0.5; swing offset 2, factor 0.25: station angle 1.0; sinf 0.5, cosf 0.25: station point (140,
// H, 220, 1). The target at (3, 3, 2); atan2 gives 0.5, bearing offset 0.125, the wrap passes on: bearing 0.625.
void FrameFixture(u8 model, float station_height) {
  PutUnit(10, model);
  Put32(game::kAnchor, kAnchor);
  Put32(kAnchor + 160, kAnchorParts);
  // This angle serves twice: plus 0.0625 it is the heading goal, and plus swing offset x factor,
  // 0.5 + 2 x 0.25, it is the station angle 1.0.
  PutF32(kAnchorParts + 404, 0.5f);
  PutVec(kAnchor + 16, {100.0f, 7.0f, 200.0f, 1.0f});
  // C0 .. C9
  PutVec(0x0043E94C, {0.0625f, 300.0f, 0.375f, 0.25f, 3.0f, 0.125f, 0.03125f, 0.2f, 0.3f, 8.0f});
  PutF32(kParams + 76, 0.015625f);
  // Goal 9 and current offset 2 differ on purpose. The station angle has to come from the current
  // offset; using the goal would give 0.5 + 9 x 0.25 = 2.75.
  PutF32(kUnit + 68, 9.0f);
  PutF32(kUnit + 72, 2.0f);
  PutF32(kUnit + 204, station_height);
  PutVec(kTarget + 16, {3.0f, 3.0f, 2.0f, 1.0f});
  PutF32(kBody + 36, 0.75f);
  PutF32(kParts + 1172, 0.625f);
}
void FrameStandIns(StandIns& s, u32 draw) {
  s.Add(game::kTurnTo);
  s.Add(game::kRandom, StandIns::Returns(draw));
  s.Add(game::kMoveToward);
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kVecStep, StandIns::Writes(kUnit + 256, VecBytes({135.0f, 5.0f, 213.0f, 1.0f})));
  s.Add(game::kStageMove);
  // The 16 bytes behind the third argument are copied at the time of the call, because the vector
  // lies in the routine's stack frame and may be overwritten afterwards.
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDiff, StandIns::ReturnsFloat(0.3f));
  s.Add(game::kCentre);
}

TEST(EscortFrame, SwingStationHeightAndTurret) {
  struct Case {
    const char* name;
    u8 model;
    u32 frame;
    // The station is at (140, 220). From (134, 212.25) the squared distance is 36 + 60.0625 =
    // 96.0625, under 100, so the unit walks; from (134, 212) it is exactly 100 and the unit jumps.
    float body_x, body_z, height;
    bool draws;
    // Model 1 takes the draw's 12 as -12. The bounds look at the body's z at entry: below -250
    // resets model 0's goal to 4, and above 300 resets model 1's to -4.
    float goal;  // swing goal after the bounds
    bool walks;
    // A station height of 31 is used as it is, while 32 is replaced by the height of the anchor
    // body, 7. The row at 32 thus marks the first value that is refused.
    float body_y;
  };
  // A draw of 2^30: 2^30 x 16 x 2^-31 + 4 = 12.
  const std::vector<Case> cases = {
      {"frame 0 draws, walks just inside 10", 0, 0, 134.0f, 212.25f, 31.0f, true, 12.0f, true, 31.0f},
      {"frame 240 draws for model 1", 1, 240, 134.0f, 212.25f, 32.0f, true, -12.0f, true, 7.0f},
      {"frame 121 keeps, exactly 10 away jumps", 0, 121, 134.0f, 212.0f, 31.0f, false, 9.0f, false, 31.0f},
      {"z below -250 sets the goal back", 0, 1, 134.0f, -251.0f, 31.0f, false, 4.0f, false, 31.0f},
      {"z at -250 keeps", 1, 1, 134.0f, -250.0f, 31.0f, false, 9.0f, false, 31.0f},
      {"model 1 above its upper bound", 1, 1, 134.0f, 300.5f, 31.0f, false, -4.0f, false, 31.0f},
      {"model 0 has no upper bound", 0, 1, 134.0f, 300.5f, 31.0f, false, 9.0f, false, 31.0f},
  };
  Rows rows({game::kEscortState, game::kVectorSub, game::kCopyQuadword});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FrameStandIns(s, 0x40000000);
    FrameFixture(k.model, k.height);
    Put32(game::kFrameCounter, k.frame);
    Put8(0x002B6CAE, 0);
    Put32(kUnit + 16, 5);
    // The starting height 99 is no expected result, so the routine must set y itself, also when it
    // walks.
    PutVec(kBody + 16, {k.body_x, 99.0f, k.body_z, 1.0f});
    Context ctx = NewGuestContext();
    // The address where the routine keeps its station vector, worked out from the stack pointer
    // before the call. It ties the test to the routine's frame layout.
    const u32 v = static_cast<u32>(ctx.gpr[lifted::kSp]) - 32;
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kEscortState);
    // Each written call keeps its site whichever of them run (the vector routines run for real):
    // the two bearings are calls of their own.
    const u32 e = game::kEscortState;
    std::vector<u32> order = {game::kTurnTo}, ras = {e + 16};
    if (k.draws) {
      order.push_back(game::kRandom);
      ras.push_back(e + 24);
    }
    order.insert(order.end(), {game::kMoveToward, game::kSine, game::kCos});
    ras.insert(ras.end(), {e + 32, e + 40, e + 48});
    if (k.walks) {
      order.insert(order.end(), {game::kVecStep, game::kStageMove});
      ras.insert(ras.end(), {e + 64, e + 72});
    }
    // The bearing is worked out twice, once for the turret's turn and once for the value kept at
    // unit + 48. The target centre is the last call of the frame.
    order.insert(order.end(), {game::kAtan2, game::kWrap, game::kAngleDiff, game::kTurnTo, game::kAtan2, game::kWrap,
                               game::kCentre});
    ras.insert(ras.end(), {e + 88, e + 96, e + 104, e + 112, e + 128, e + 136, e + 200});
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    const RecordedCall& heading = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(heading.Arg(0), kBody + 36);
    EXPECT_EQ(heading.fpr[0], Bits(0.5625f)) << "C0 + the anchor's part 1";
    EXPECT_EQ(heading.fpr[1], Bits(0.015625f));
    EXPECT_EQ(GetF32(kUnit + 68), k.goal);
    const RecordedCall& swing = s.Calls(game::kMoveToward)[0];
    EXPECT_EQ(swing.Arg(0), kUnit + 72);
    EXPECT_EQ(swing.fpr[0], Bits(k.goal));
    EXPECT_EQ(swing.fpr[1], Bits(0.375f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(1.0f));
    if (k.walks) {
      EXPECT_EQ(s.Calls(game::kVecStep)[0].Arg(0), v);
      EXPECT_EQ(s.Calls(game::kVecStep)[0].Arg(1), kUnit + 256);
      EXPECT_EQ(s.Calls(game::kVecStep)[0].fpr[0], Bits(3.0f));
      const RecordedCall& move = s.Calls(game::kStageMove)[0];
      EXPECT_EQ(move.Arg(0), kUnit);
      EXPECT_EQ(move.Arg(1), kBody);
      EXPECT_EQ(move.Arg(2), v);
      // Step point (135, 213) less the body (134, 212.25); y and w the station point's.
      EXPECT_EQ(move.windows.at(0), VecBytes({1.0f, k.height, 0.75f, 1.0f}));
      EXPECT_EQ(GetF32(kBody + 16), k.body_x) << "the mover stand-in leaves the body";
    } else {
      // A jump writes the station's x and z straight into the body, with no call to the stage
      // mover.
      EXPECT_EQ(GetF32(kBody + 16), 140.0f);
      EXPECT_EQ(GetF32(kBody + 24), 220.0f);
    }
    EXPECT_EQ(GetF32(kBody + 20), k.body_y);
    // Turret: the difference of bearing 0.625 and heading 0.75, turned toward by C6.
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(0.625f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(0.75f));
    const RecordedCall& turret = s.Calls(game::kTurnTo)[1];
    EXPECT_EQ(turret.Arg(0), kParts + 1172);
    EXPECT_EQ(turret.fpr[0], Bits(0.3f));
    EXPECT_EQ(turret.fpr[1], Bits(0.03125f));
    // The bearing starts from where the body stands after the move. After a jump the first
    // argument is 3 - 140 = -137, not 3 - 134.
    const float bx = k.walks ? k.body_x : 140.0f, bz = k.walks ? k.body_z : 220.0f;
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f - bx));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(2.0f - bz));
    EXPECT_EQ(GetF32(kUnit + 48), 0.625f);
    EXPECT_EQ(Get32(kUnit + 16), 5u) << "firing disabled: the countdown is frozen";
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
  }
}

// Each row gets one step further: switch, countdown, two angle tests, the roll, the shot. A
// distance equal to its limit fails, so both comparisons are strict.
TEST(EscortFrame, FireDecision) {
  struct Case {
    const char* name;
    u8 enable;
    // A countdown of 1 drops to 0 and ends the decision for that frame. At 0 or below the tests
    // run at once, and a negative value is left as it is.
    i32 countdown;
    std::vector<float> dists;  // f0 of the angular distances
    u64 chance;
    std::vector<u32> calls;
    i32 after;
  };
  // Limits C7 0.2 and C8 0.3; reload 10 + 5 x 4.
  // clang-format off
  const std::vector<Case> cases = {
      {"disabled", 0, 0, {}, 1, {}, 0},
      {"counting", 1, 1, {}, 1, {}, 0},
      {"heading test on its limit", 1, 0, {0.2f}, 1, {game::kAngleDist}, 0},
      {"bearing test on its limit", 1, -1, {0.1f, 0.3f}, 1, {game::kAngleDist, game::kAngleDist}, -1},
      {"roll fails", 1, 0, {0.1f, 0.1f}, 0,
       {game::kAngleDist, game::kAngleDist, game::kTargetDistance, game::kLead, game::kChance}, 0},
      {"fires", 1, 0, {0.1f, 0.1f}, 1,
       {game::kAngleDist, game::kAngleDist, game::kTargetDistance, game::kLead, game::kChance, game::kUnitFire,
        game::kRandom}, 30},
  };
  // clang-format on
  Rows rows({game::kEscortState, game::kVectorSub, game::kCopyQuadword});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    FrameStandIns(s, 0xFFFF);
    // The position in the list is held by a shared pointer, so copies of the stored callable go on
    // counting together. The bounds-checked at() throws if the routine asks for more distances
    // than the row lists.
    auto next = std::make_shared<size_t>(0);
    const std::vector<float> dists = k.dists;
    s.Add(game::kAngleDist, [dists, next](Context& c) { c.fpr[0] = Bits(dists.at((*next)++)); });
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(20.0f));
    s.Add(game::kLead);
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kUnitFire);
    FrameFixture(0, 31.0f);
    // Frame 7 brings no swing redraw, so the only random draw left in the order is the reload
    // after a shot.
    Put32(game::kFrameCounter, 7);
    Put8(0x002B6CAE, k.enable);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    // The value -1 shows whether the target distance was stored: it must remain unless both angle
    // tests pass.
    PutF32(kUnit + 56, -1.0f);
    // The origin is far more than 10 from the station, so the unit jumps in every row and the
    // walking calls stay out of the order.
    PutVec(kBody + 16, {0.0f, 0.0f, 0.0f, 1.0f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kEscortState);
    std::vector<u32> order = {game::kTurnTo, game::kMoveToward, game::kSine,   game::kCos,   game::kAtan2,
                              game::kWrap,   game::kAngleDiff,  game::kTurnTo, game::kAtan2, game::kWrap};
    order.insert(order.end(), k.calls.begin(), k.calls.end());
    order.push_back(game::kCentre);
    ASSERT_EQ(s.Order(), order);
    // The decision's calls, as far as they run, at the sites after the bearing's; the centre last.
    const u32 e = game::kEscortState;
    std::vector<u32> ras = {e + 16, e + 32, e + 40, e + 48, e + 88, e + 96, e + 104, e + 112, e + 128, e + 136};
    const std::vector<u32> decision = {e + 144, e + 152, e + 160, e + 168, e + 176, e + 184, e + 192};
    // The decision's calls run in a fixed sequence that can only stop early, so the first
    // calls.size() sites are the right ones: two angle tests give + 144 and + 152.
    ras.insert(ras.end(), decision.begin(), decision.begin() + static_cast<long>(k.calls.size()));
    ras.push_back(e + 200);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after);
    // The first test compares the body's heading with the turret angle, the second the target's
    // bearing with it, so both must agree before the roll is made.
    const auto& d = s.Calls(game::kAngleDist);
    if (!d.empty()) {
      EXPECT_EQ(d[0].fpr[0], Bits(0.75f)) << "heading";
      EXPECT_EQ(d[0].fpr[1], Bits(0.625f)) << "turret angle";
    }
    if (d.size() > 1) {
      EXPECT_EQ(d[1].fpr[0], Bits(0.625f)) << "bearing";
      EXPECT_EQ(d[1].fpr[1], Bits(0.625f));
    }
    if (!s.Calls(game::kLead).empty()) {
      EXPECT_EQ(GetF32(kUnit + 56), 20.0f);
      // The distance of 20 is divided by 8 before it goes to the lead call, giving 2.5, while the
      // undivided 20 is what the unit keeps.
      EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(2.5f)) << "20 / C9";
    } else {
      EXPECT_EQ(GetF32(kUnit + 56), -1.0f);
    }
    if (!s.Calls(game::kUnitFire).empty()) {
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(2), 0u);
      // The escort passes its target to the shot, where the bomber's test expects 0 in the same
      // argument.
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(3), kTarget);
    }
  }
}

}  // namespace
