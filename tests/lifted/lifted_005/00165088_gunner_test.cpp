// Tests of the side-stepping gunner (generated/guest/lifted_005/00165088.cpp): its init and state
// routine, the command decoder, the mover, and the two decision routines with their turn bands and
// side-step sign. Values are short binary fractions, so every EE operation on them is exact.
#include <map>
#include <set>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

// OwnSites takes these together with a routine's start address, so they give the stretch of code
// in which the recorded return addresses are looked for. A size has to go with the routine named
// beside it in the call.
constexpr u32 kMoverSize = 1160, kAdvanceSize = 552, kAimSize = 544;  // the routines' code bytes

constexpr u32 kInit = 0x00165970;

// The selector is the parameter byte at +43. 0 and 1 each install a decision routine in the unit's
// +356; with 2 the value planted there beforehand must survive, which is why the third case
// expects the same 0x00ABCDEF that the setup writes.
TEST(GunnerInit, DecisionRoutineBySelector) {
  struct Case {
    u8 k;
    u32 decision;
  };
  for (const Case& k : std::vector<Case>{{0, game::kGunnerAdvance}, {1, game::kGunnerAim}, {2, 0x00ABCDEF}}) {
    SCOPED_TRACE(int{k.k});
    Rows rows({kInit});
    StandIns s;
    s.Add(game::kSetState);
    LayUnit();
    Put8(kParams + 43, k.k);
    Put32(kUnit + 356, 0x00ABCDEF);
    // Starting from all ones makes a cleared bit visible: the expected value differs only in bit
    // 54, so the init may clear that bit and must keep the other 63.
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    RunUnit(kInit);
    EXPECT_EQ(Get64(kUnit + 112), 0xFFBFFFFFFFFFFFFFull);
    EXPECT_EQ(Get32(kUnit + 356), k.decision);
    EXPECT_EQ(s.Calls(game::kSetState).at(0).Arg(1), game::kGunnerState);
  }
}

// The decision routine in +356 runs only if bit 51 of the doubleword at +112 is set and the
// pointer is not null. The decoder and the mover run in all three cases, decoder first, because
// the mover works from the values the decoder writes.
TEST(GunnerState, DecisionDecoderThenTheMover) {
  struct Case {
    u32 decision;
    bool bit51, calls_decision;
  };
  for (const Case& k : std::vector<Case>{{0x00300000, true, true}, {0x00300000, false, false}, {0, true, false}}) {
    SCOPED_TRACE(::testing::Message() << k.decision << " " << k.bit51);
    Rows rows({game::kGunnerState});
    StandIns s;
    AddAll(s, {0x00300000, game::kGunnerDecoder, game::kGunnerMover});
    LayUnit();
    Put32(kUnit + 356, k.decision);
    Put64(kUnit + 112, k.bit51 ? u64{1} << 51 : 0);
    RunUnit(game::kGunnerState);
    if (k.calls_decision) {
      ASSERT_TRUE(CallsAre(s, {0x00300000, game::kGunnerDecoder, game::kGunnerMover}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kGunnerDecoder, game::kGunnerMover}));
    }
    // A return address still equal to the sentinel means the mover was jumped to and goes straight
    // back to the test's own caller.
    EXPECT_EQ(s.Calls(game::kGunnerMover)[0].Ra(), kReturnSentinel) << "the mover is a tail call";
    EXPECT_EQ(s.Calls(game::kGunnerMover)[0].Arg(1), kBody);
  }
}

// Later groups of bits override the code but not the values of earlier ones. For 0x8 | 0x10 | 0x2
// the forward value is 1, 0x10 beats 0x8 and gives side 1, and the code ends as 5 rather than 2. A
// turn bit then beats a side code with 1, and 0x100 sets the code back to 0 while forward and turn
// keep their values.
TEST(GunnerDecoder, FlagsToCodeValuesLimitAndFireRequest) {
  struct Case {
    u32 flags;
    u8 code;
    float forward, turn, side, rise, limit;
    u8 fire;
  };
  constexpr float kKeep = 7.0f;  // +60 as it was
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, kKeep, 1.5f, 0},
      {0x2 | 0x4, 2, 1, 0, 0, kKeep, 1.5f, 0},
      {0x10000, 2, 1, 0, 0, kKeep, 3.0f, 0},
      {0x4 | 0x10000, 2, 1, 0, 0, kKeep, 3.0f, 0},
      {0x20000, 3, -1, 0, 0, kKeep, 3.0f, 0},
      {0x4, 3, -1, 0, 0, kKeep, 1.5f, 0},
      {0x8, 4, 0, 0, -1, kKeep, 1.5f, 0},
      {0x8 | 0x10 | 0x2, 5, 1, 0, 1, kKeep, 1.5f, 0},
      {0x20, 1, 0, -1, 0, kKeep, 1.5f, 0},
      {0x20 | 0x40 | 0x8, 1, 0, 1, -1, kKeep, 1.5f, 0},
      {0x100 | 0x40 | 0x2, 0, 1, 1, 0, 1, 1.5f, 0},
      {0x400, 0, 0, 0, 0, kKeep, 1.5f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.flags);
    Rows rows({game::kGunnerDecoder});
    LayUnit();
    // The base limit. Flags 0x10000 and 0x20000 move forward and back like 0x2 and 0x4 but double
    // it, so those rows expect 3.0.
    PutF32(kParams + 84, 1.5f);
    Put32(kUnit + 364, k.flags);
    // Marker for the old code: the decoder must move it to +9 before it writes the new one to +8,
    // so that the mover can tell when the code changes.
    Put8(kUnit + 8, 0x33);
    // A nonzero marker shows that the fire request is written in every case, as 0 when bit 0x400
    // is absent.
    Put8(kUnit + 10, 0x77);
    PutF32(kUnit + 60, kKeep);
    const GuestResult r = RunUnit(game::kGunnerDecoder, Returns::kWord);
    EXPECT_EQ(Get8(kUnit + 9), 0x33u);
    EXPECT_EQ(Get8(kUnit + 8), k.code);
    EXPECT_EQ(GetF32(kUnit + 48), k.forward);
    EXPECT_EQ(GetF32(kUnit + 52), k.turn);
    EXPECT_EQ(GetF32(kUnit + 56), k.side);
    EXPECT_EQ(GetF32(kUnit + 60), k.rise);
    EXPECT_EQ(GetF32(kUnit + 64), k.limit);
    EXPECT_EQ(Get8(kUnit + 10), k.fire);
    // The flags are used up by decoding, so a decision has to set them again for the next frame.
    EXPECT_EQ(Get32(kUnit + 364), 0u);
    EXPECT_EQ(r.v0, 1u);
  }
}

// Turn step 0.25 per unit of turn, push 0.5, yaw wrap at 3 (step 2) and -3 (step 2), drag 0.75.
struct Mover {
  StandIns s;
  explicit Mover(u32 move_v0 = 0) {
    AddAll(s, {game::kMotionStart, game::kCopyQuadword, game::kNormalise, game::kScale, game::kAdd, game::kDirection,
               game::kHeightPoint, game::kFire, game::kVectorSub});
    // The result of the stage move is chosen by the test, since the mover acts on it after the
    // call.
    s.Add(game::kStageMove, StandIns::Returns(move_v0));
    // Copies the 16 bytes behind the third argument at the moment of the call, because memory that
    // belongs to the mover's frame may be reused before the test looks at it.
    s.Capture(game::kVectorSub, {StandIns::AtRegister(lifted::kA2, 16)});
    PutVec(0x0043E2C0, {3.0f, 2.0f, -3.0f, 2.0f, 0.75f});
    LayUnit();
    PutF32(kParams + 76, 0.25f);
    PutF32(kParams + 80, 0.5f);
    // The value the shot counter at +11 is reloaded with after a shot.
    Put8(kParams + 178, 3);
    PutVec(kBody + 16, {1.0f, 2.0f, 3.0f, 1.0f});
    PutF32(kBody + 32, 0.125f);
    PutF32(kBody + 36, 1.0f);
    PutVec(kUnit + 144, {3.0f, 1.0f, 4.0f, 0.0f});
    // Well above the horizontal speed of 5, so the speed limit adds no scaling call unless a test
    // lowers it.
    PutF32(kUnit + 64, 10.0f);
  }
};

// A turn adds 0.25 times its value to the yaw, then steps of 2 are taken until the yaw is back
// within -3 to 3. From 6.875 it goes to 7.125, then 5.125, 3.125 and 1.125; from -4.875 to -5.125,
// -3.125 and -1.125. The bounds themselves are inside, so -3.0 stays. A turn of exactly 0.5 does
// not count as a turn.
TEST(GunnerMover, TurnWrapsAndPushes) {
  struct Case {
    const char* name;
    float turn, side, forward, yaw;
    float yaw_after;
    std::vector<u32> pushes;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"turn", 1.0f, 0, 0, 1.0f, 1.25f, {}},
      {"turn at 0.5 is idle", 0.5f, 0, 0, 1.0f, 1.0f, {}},
      {"turn wraps twice down", 1.0f, 0, 0, 6.875f, 3.125f - 2.0f + 0.0f, {}},
      {"turn to the bound stays", -1.0f, 0, 0, -2.75f, -3.0f, {}},
      {"turn wraps up", -1.0f, 0, 0, -4.875f, -3.125f + 2.0f, {}},
      {"side", 0, -1.0f, 0, 1.0f, 1.0f, {game::kCopyQuadword, game::kNormalise, game::kScale, game::kAdd}},
      {"forward", 0, 0, 1.0f, 1.0f, 1.0f, {game::kDirection, game::kNormalise, game::kScale, game::kAdd}},
      {"both", 0, 1.0f, -1.0f, 1.0f, 1.0f,
       {game::kCopyQuadword, game::kNormalise, game::kScale, game::kAdd, game::kDirection, game::kNormalise,
        game::kScale, game::kAdd}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunnerMover});
    Mover m;
    PutF32(kUnit + 52, k.turn);
    PutF32(kUnit + 56, k.side);
    PutF32(kUnit + 48, k.forward);
    PutF32(kBody + 36, k.yaw);
    RunUnit(game::kGunnerMover);
    EXPECT_EQ(GetF32(kBody + 36), k.yaw_after);
    // The expected order is built from the pushes of the case, followed by the calls made in each
    // of these frames.
    std::vector<u32> order = k.pushes;
    order.push_back(game::kScale);  // the speed step: the drag without pushes; none when under the limit
    // Drag is applied only in a frame without a push. With a push the speed of 5 is under the
    // limit of 10, so no further scaling call is expected.
    if (!k.pushes.empty()) order.pop_back();
    order.push_back(game::kStageMove);
    order.push_back(game::kVectorSub);
    ASSERT_EQ(m.s.Order(), order);
    const auto& scales = m.s.Calls(game::kScale);
    if (k.side != 0) {
      // The side push starts from the vector in the body at +64, and its length is the side value
      // times the push of 0.5, so -1 gives -0.5.
      EXPECT_EQ(m.s.Calls(game::kCopyQuadword)[0].Arg(1), kBody + 64);
      EXPECT_EQ(scales[0].fpr[0], Bits(k.side * 0.5f));
    }
    if (k.forward != 0) {
      const RecordedCall& d = m.s.Calls(game::kDirection)[0];
      // The direction is made from the yaw after this frame's turn, so the turn has to be stored
      // before the forward push.
      EXPECT_EQ(d.fpr[0], Bits(k.yaw_after));
      EXPECT_EQ(d.fpr[1], Bits(0.125f));
      // The forward push comes after the side push, so with both present its scaling and
      // normalising are the last recorded ones.
      EXPECT_EQ(scales.back().fpr[0], Bits(k.forward * 0.5f));
      EXPECT_EQ(m.s.Calls(game::kNormalise).back().Arg(0), d.Arg(0));
      EXPECT_EQ(m.s.Calls(game::kNormalise).back().Arg(1), d.Arg(0));
    }
    if (k.pushes.empty()) {
      // Drag scales the velocity in place.
      EXPECT_EQ(scales[0].Arg(0), kUnit + 144);
      EXPECT_EQ(scales[0].fpr[0], Bits(0.75f));
    }
    for (const RecordedCall& add : m.s.Calls(game::kAdd)) {
      EXPECT_EQ(add.Arg(0), kUnit + 144);
      EXPECT_EQ(add.Arg(1), kUnit + 144);
    }
    const RecordedCall& mv = m.s.Calls(game::kStageMove)[0];
    EXPECT_EQ(mv.Arg(2), kUnit + 144);
    EXPECT_EQ(mv.fpr[0], Bits(10.0f));
    EXPECT_EQ(m.s.Calls(game::kVectorSub)[0].windows[0], GetBytes(kBody + 16, 16));
  }
}

// Both pushes, the speed limit and the shot at the point +272 in one frame: each of the calls is
// made from a place of its own in the mover, in this order.
TEST(GunnerMover, EveryCallOfAFrameFromAPlaceOfItsOwn) {
  Rows rows({game::kGunnerMover});
  Mover m;
  // A code at +8 that differs from the one at +9 brings the motion start into the frame.
  Put8(kUnit + 8, 5);
  Put8(kUnit + 9, 4);
  PutF32(kUnit + 56, 1.0f);
  PutF32(kUnit + 48, 1.0f);
  // Half the horizontal speed of 5, which brings in the third scaling call after the two pushes.
  PutF32(kUnit + 64, 2.5f);
  Put8(kUnit + 10, 1);
  Put8(kUnit + 11, 0);
  // With no target the shot goes to the stored point at +272, which adds the second quadword copy
  // just before the fire call.
  Put32(kUnit + 368, 0);
  RunUnit(game::kGunnerMover);
  ASSERT_EQ(m.s.Order(),
            (std::vector<u32>{game::kMotionStart, game::kCopyQuadword, game::kNormalise, game::kScale, game::kAdd,
                              game::kDirection, game::kNormalise, game::kScale, game::kAdd, game::kScale,
                              game::kCopyQuadword, game::kFire, game::kStageMove, game::kVectorSub}));
  // The order alone cannot tell two calls of the same routine apart; the return addresses show
  // that each comes from its own place in the code.
  EXPECT_TRUE(OwnSites(ReturnAddresses(m.s), game::kGunnerMover, kMoverSize));
}

// The limit looks at x and z only: with the vertical 1 included the speed would be above 5 and the
// first case would scale. A limit of 2.5 gives the factor 2.5 / 5 = 0.5. The move results 1 and 2
// clear the halfword at +362, while 0 and 4 leave it.
TEST(GunnerMover, RiseSpeedLimitAndContact) {
  struct Case {
    const char* name;
    float rise, limit;
    u32 move_v0;
    float scale;  // 0: no scaling call
    float vy_after;
    bool contact;
  };
  // Velocity (3, 1, 4): horizontal speed 5.
  const std::vector<Case> cases = {
      {"at the limit: kept", 0, 5.0f, 0, 0, 1.0f, false},
      {"above: scaled to it", 0, 2.5f, 2, 0.5f, 1.0f, true},
      {"rise adds 0.5", 1.0f, 10.0f, 1, 0, 1.5f, true},
      {"rise at 0.5 is idle", 0.5f, 10.0f, 4, 0, 1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunnerMover});
    Mover m(k.move_v0);
    // A forward push keeps the drag out, so the first scaling call is the push and a second one
    // can only be the speed limit.
    PutF32(kUnit + 48, 1.0f);
    PutF32(kUnit + 60, k.rise);
    PutF32(kUnit + 64, k.limit);
    Put16(kUnit + 362, 0x5555);
    RunUnit(game::kGunnerMover);
    const auto& scales = m.s.Calls(game::kScale);
    ASSERT_EQ(scales.size(), k.scale != 0 ? 2u : 1u);
    if (k.scale != 0) {
      EXPECT_EQ(scales[1].Arg(0), kUnit + 144);
      EXPECT_EQ(scales[1].fpr[0], Bits(k.scale));
    }
    EXPECT_EQ(GetF32(kUnit + 148), k.vy_after);
    EXPECT_EQ(Get16(kUnit + 362), k.contact ? 0u : 0x5555u);
  }
}

// A shot needs a request and a counter that is not above zero; -1 fires just as 0 does. It reloads
// the counter with 3, drops the request and flips the byte at +12. A counter of 2 only goes down
// to 1, and the request stays pending for a later frame.
TEST(GunnerMover, MotionChangeAndTheShot) {
  struct Case {
    const char* name;
    i8 count, request;
    u32 target;
    bool fires;
    i8 count_after, request_after;
    u8 parity_after;
  };
  const std::vector<Case> cases = {
      {"at a target", 0, 1, kOther, true, 3, 0, 1},
      {"at the point +272", -1, 1, 0, true, 3, 0, 1},
      {"reloading", 2, 1, kOther, false, 1, 1, 0},
      {"no request", 0, 0, kOther, false, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunnerMover});
    Mover m;
    Put8(kUnit + 8, 5);
    Put8(kUnit + 9, 4);
    Put8(kUnit + 11, static_cast<u8>(k.count));
    Put8(kUnit + 10, static_cast<u8>(k.request));
    Put8(kUnit + 12, 0);
    Put32(kUnit + 368, k.target);
    RunUnit(game::kGunnerMover);
    const RecordedCall& motion = m.s.Calls(game::kMotionStart).at(0);
    EXPECT_EQ(motion.Arg(0), kBody);
    EXPECT_EQ(motion.Arg(1), 5u);
    // The motion start gets the new code as its second argument, with 40 and 0 as fixed values
    // after it.
    EXPECT_EQ(motion.Arg(2), 40u);
    EXPECT_EQ(motion.Arg(3), 0u);
    ASSERT_EQ(m.s.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      const RecordedCall& f = m.s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(4), 0u);
      // The point to shoot at is prepared in a buffer, from the target body or from the stored
      // point, and the fire call must be handed that same buffer.
      if (k.target != 0) {
        const RecordedCall& hp = m.s.Calls(game::kHeightPoint)[0];
        EXPECT_EQ(hp.Arg(1), kOther);
        EXPECT_EQ(hp.fpr[0], Bits(0.75f));
        EXPECT_EQ(f.Arg(3), hp.Arg(0));
      } else {
        const RecordedCall& cp = m.s.Calls(game::kCopyQuadword)[0];
        EXPECT_EQ(cp.Arg(1), kUnit + 272);
        EXPECT_EQ(f.Arg(3), cp.Arg(0));
      }
    }
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 11)), k.count_after);
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 10)), k.request_after);
    EXPECT_EQ(Get8(kUnit + 12), k.parity_after);
  }
}

// ---- advancing variant ----

// P: body 81 of the array at 0x440730; Q = 2, W = 0.5.
struct Advance {
  StandIns s;
  // Bodies are 384 bytes apart, so body 81 starts 31104 bytes into the array, at 0x01107980.
  static constexpr u32 kArray = 0x01100000, kP = kArray + 81 * 384;
  // By default the chance roll fails and the random value is 16384, the first one that does not
  // make the routine store its position.
  Advance(u32 target, i8 band, u32 chance = 0, float h = 0.625f, u32 r = 16384) {
    s.Add(game::kAimEvaluation, [target, band](Context&) {
      Put32(kUnit + 368, target);
      Put8(kUnit + 372, static_cast<u8>(band));
    });
    // This one really subtracts, because the routine works out the squared distances from the two
    // results.
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 a = static_cast<u32>(c.gpr[lifted::kA1]), b = static_cast<u32>(c.gpr[lifted::kA2]);
      PutVec(static_cast<u32>(c.gpr[lifted::kA0]),
             {GetF32(a) - GetF32(b), GetF32(a + 4) - GetF32(b + 4), GetF32(a + 8) - GetF32(b + 8), 0});
    });
    s.Add(game::kChance, StandIns::Returns(chance));
    s.Add(game::kAngleAround, StandIns::ReturnsFloat(h));
    s.Add(game::kRandom, StandIns::Returns(r));
    s.Add(game::kLineOfFire, StandIns::Returns(0));
    AddAll(s, {game::kOrFlags, game::kCopyQuadword, game::kSideSteer, game::kGatedFire, game::kSideStep15DE10});
    Put32(game::kObjectTableWord, kArray);
    PutF32(0x0043E280, 2.0f);
    PutF32(0x0043E284, 0.5f);
    LayUnit();
    PutVec(kBody + 16, {0.0f, 0.0f, 0.0f, 1.0f});
    // With the target 10 away and the fixed body 100 away, 100 is not above 2 * 10000 and the
    // fixed body is beyond its reach of 50. Neither rule applies, which leaves the decision to the
    // band.
    PutVec(kP + 16, {0.0f, 0.0f, 100.0f, 1.0f});
    PutVec(kOther + 16, {0.0f, 0.0f, 10.0f, 1.0f});
  }
};

TEST(GunnerAdvance, BandsDecideWhenTheFixedBodyIsFar) {
  struct Case {
    const char* name;
    u32 target;
    i8 band;
    std::vector<u32> calls;
    u32 flags;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"band 1", kOther, 1,
       {game::kAimEvaluation, game::kVectorSub, game::kVectorSub, game::kAngleAround, game::kRandom, game::kSideSteer,
        game::kLineOfFire, game::kGatedFire, game::kSideStep15DE10}, 0},
      {"band 0", kOther, 0,
       {game::kAimEvaluation, game::kVectorSub, game::kVectorSub, game::kAngleAround, game::kRandom, game::kOrFlags,
        game::kSideStep15DE10}, 0x2},
      {"band 2", kOther, 2,
       {game::kAimEvaluation, game::kVectorSub, game::kVectorSub, game::kAngleAround, game::kRandom, game::kSideSteer,
        game::kOrFlags}, 0x2},
      {"no target, band 0", 0, 0, {game::kAimEvaluation, game::kOrFlags, game::kSideStep15DE10}, 0x2},
  };
  // clang-format on
  std::map<u32, std::set<u32>> places;  // the return addresses each callee was called with
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunnerAdvance});
    Advance a(k.target, k.band);
    RunUnit(game::kGunnerAdvance);
    ASSERT_EQ(a.s.Order(), k.calls);
    EXPECT_TRUE(OwnSites(ReturnAddresses(a.s), game::kGunnerAdvance, kAdvanceSize));
    for (u32 callee : {game::kSideSteer, game::kSideStep15DE10, game::kOrFlags}) {
      // One frame takes only one band's path, so the call places are gathered over all cases and
      // counted after the loop.
      for (u32 ra : ReturnAddresses(a.s.Calls(callee))) places[callee].insert(ra);
    }
    const RecordedCall& b = a.s.Calls(game::kAimEvaluation)[0];
    EXPECT_EQ(b.Arg(2), 0x003CAA00u);
    EXPECT_EQ(b.Arg(3), 4u);
    if (k.flags != 0) {
      EXPECT_EQ(a.s.Calls(game::kOrFlags)[0].Arg(1), k.flags);
    }
    if (!a.s.Calls(game::kSideStep15DE10).empty()) {
      const RecordedCall& st = a.s.Calls(game::kSideStep15DE10)[0];
      EXPECT_EQ(st.fpr[0], Bits(k.target != 0 ? 0.625f : 0.0f));
      EXPECT_EQ(st.fpr[1], Bits(0.5f));
    }
    if (k.target != 0) {
      const RecordedCall& around = a.s.Calls(game::kAngleAround)[0];
      EXPECT_EQ(around.Arg(0), kOther);
      EXPECT_EQ(around.Arg(1), kUnit + 288);
    }
    EXPECT_EQ(Get32(kUnit + 368), k.target);
  }
  // Band 1 and the other bands steer, bands 1 and 0 side-step, bands 0 and 2 set the forward bit,
  // each band from calls of its own.
  EXPECT_EQ(places[game::kSideSteer].size(), 2u);
  // Band 1 and band 0 account for the two places; the case without a target expects the same flag
  // and side step as band 0.
  EXPECT_EQ(places[game::kSideStep15DE10].size(), 2u);
  EXPECT_EQ(places[game::kOrFlags].size(), 2u);
}

// There are two rules in sequence. First the target changes to the fixed body if that is clearly
// nearer: 10000 > 2 * 3600 at 60, but 100 is not above 2 * 2450.25 at 49.5. Then a fixed body
// closer than 50 is taken in any case. Each rule that applies makes one chance roll for the fire
// bit, so the last case, at 40, rolls twice after the first roll fails.
TEST(GunnerAdvance, SwitchToTheFixedBodyAndItsReach) {
  struct Case {
    const char* name;
    float target_z, p_z;
    u32 chance;
    u32 rolls;   // chance rolls made
    bool fired;  // 0x400 ORed
    u32 target_after;
  };
  // |d1|^2 = target_z^2, |d2|^2 = p_z^2; the switch needs target_z^2 > 2 p_z^2.
  const std::vector<Case> cases = {
      {"switch, roll succeeds", 100.0f, 60.0f, 1, 1, true, Advance::kP},
      {"switch fails, out of reach", 100.0f, 60.0f, 0, 1, false, Advance::kP},
      {"no switch, within reach", 10.0f, 49.5f, 1, 1, true, Advance::kP},
      {"no switch, at 50 is out of reach", 10.0f, 50.0f, 1, 0, false, kOther},
      {"switch fails, then within reach", 100.0f, 40.0f, 0, 2, false, Advance::kP},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunnerAdvance});
    // Band 3 sets no flags of its own, so in the cases that fire 0x400 is the only value ORed in.
    Advance a(kOther, 3, k.chance);
    PutVec(kOther + 16, {0.0f, 0.0f, k.target_z, 1.0f});
    PutVec(Advance::kP + 16, {0.0f, 0.0f, k.p_z, 1.0f});
    RunUnit(game::kGunnerAdvance);
    EXPECT_EQ(a.s.Calls(game::kChance).size(), k.rolls);
    // The two differences and the two rolls are calls of their own.
    EXPECT_TRUE(OwnSites(ReturnAddresses(a.s), game::kGunnerAdvance, kAdvanceSize));
    std::vector<u32> ors;
    for (const RecordedCall& c : a.s.Calls(game::kOrFlags)) ors.push_back(static_cast<u32>(c.Arg(1)));
    if (k.fired) {
      EXPECT_EQ(ors, std::vector<u32>{0x400});
    }
    EXPECT_EQ(Get32(kUnit + 368), k.target_after);
    if (!a.s.Calls(game::kAngleAround).empty()) {
      const bool switched = k.target_z * k.target_z > 2.0f * k.p_z * k.p_z;
      // The angle is taken after the switch but before the reach rule. At 49.5 it is therefore
      // still measured for the first target, although the unit ends up with the fixed body.
      EXPECT_EQ(a.s.Calls(game::kAngleAround)[0].Arg(0), switched ? Advance::kP : kOther)
          << "around the target of the moment";
    }
  }
}

// The position is stored when the random value modulo 1638400 is below 16384, one part in a
// hundred. 16383 is the last value that stores, 16384 the first that does not, and 1638405 leaves
// 5 and stores again.
TEST(GunnerAdvance, RemembersItsPositionOnAOneInAHundredRoll) {
  for (u32 r : {16383u, 16384u, 1638400u + 5u}) {
    SCOPED_TRACE(r);
    Rows rows({game::kGunnerAdvance});
    Advance a(kOther, 3, 0, 0.0f, r);
    RunUnit(game::kGunnerAdvance);
    const bool copies = r % 1638400 <= 16383;
    ASSERT_EQ(a.s.Calls(game::kCopyQuadword).size(), copies ? 1u : 0u);
    if (copies) {
      // The copy goes to +288, the same point that is handed to the angle measurement, so a stored
      // position affects later angles.
      EXPECT_EQ(a.s.Calls(game::kCopyQuadword)[0].Arg(0), kUnit + 288);
      EXPECT_EQ(a.s.Calls(game::kCopyQuadword)[0].Arg(1), kBody + 16);
    }
  }
}

// ---- aiming variant ----

TEST(GunnerAiming, SearchSightWindowsAndFire) {
  // The columns found, stage and blocked are what the search, the segment test and the probe
  // return; h and x are the results of the first and second angle call.
  struct Case {
    const char* name;
    u32 found, stage, blocked;
    float h, x;
    std::vector<u32> calls;
  };
  // S+ 0.5, S- 0.25; F+ 0.125, F- 0.0625.
  // clang-format off
  const std::vector<Case> cases = {
      {"nothing found", 0, 0, 0, 0, 0, {game::kSearch}},
      {"stage in the way", kOther, 1, 0, 0, 0, {game::kSearch, game::kHeightPoint, game::kHeightPoint, game::kSegment}},
      {"both windows, clear", kOther, 0, 0, 0.25f, 0.0625f,
       {game::kSearch, game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kRandom, game::kAngleAround,
        game::kAngleAround, game::kGunnerTurnBands, game::kGunnerSideSign, game::kProbe,
        game::kPlainFire}},
      {"blocked by a body", kOther, 0, 1, -0.125f, -0.03125f,
       {game::kSearch, game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kRandom, game::kAngleAround,
        game::kAngleAround, game::kGunnerTurnBands, game::kGunnerSideSign, game::kProbe}},
      {"at the window limits", kOther, 0, 0, 0.5f, -0.0625f,
       {game::kSearch, game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kRandom, game::kAngleAround,
        game::kAngleAround, game::kGunnerTurnBands}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGunnerAim});
    StandIns s;
    s.Add(game::kSearch, StandIns::Returns(k.found));
    s.Add(game::kSegment, StandIns::Returns(k.stage));
    s.Add(game::kProbe, StandIns::Returns(k.blocked));
    // Both angles come from the same routine, so the script answers by call order: h first, then
    // x. Swapping the two calls in the routine would swap the values.
    s.Add(game::kAngleAround, StandIns::Script({StandIns::ReturnsFloat(k.h), StandIns::ReturnsFloat(k.x)}));
    s.Add(game::kRandom, StandIns::Returns(16384));
    AddAll(s,
           {game::kHeightPoint, game::kCopyQuadword, game::kGunnerTurnBands, game::kGunnerSideSign, game::kPlainFire});
    // The first two values go to the search and the other four are the window limits. h must lie
    // between -0.25 and 0.5 and x between -0.0625 and 0.125, with the limits outside: h = 0.5 and
    // x = -0.0625 bring neither a side step nor a probe.
    PutVec(0x0043E288, {0.75f, 0.375f, 0.5f, 0.25f, 0.125f, 0.0625f});
    LayUnit();
    Put64(kUnit + 112, 0x0010000000000000ull);
    // A marker bit that shows whether the routine got as far as clearing the old flags.
    Put32(kUnit + 364, 0x8000);
    RunUnit(game::kGunnerAim);
    ASSERT_EQ(s.Order(), k.calls);
    // The two aim points and the two angles are calls of their own.
    EXPECT_TRUE(OwnSites(ReturnAddresses(s), game::kGunnerAim, kAimSize));
    const RecordedCall& q = s.Calls(game::kSearch)[0];
    EXPECT_EQ(q.Arg(2), 1u);
    EXPECT_EQ(q.fpr[0], Bits(400.0f));
    EXPECT_EQ(q.fpr[1], Bits(0.75f));
    EXPECT_EQ(q.fpr[2], Bits(0.375f));
    EXPECT_EQ(Get32(kUnit + 368), k.found);
    // Cases stopped by the search or the sight test make at most four calls, the others at least
    // eight.
    const bool reached = k.calls.size() > 5;
    EXPECT_EQ(Get32(kUnit + 364), reached ? 0u : 0x8000u) << "cleared only past the sight test";
    if (reached) {
      EXPECT_EQ(s.Calls(game::kCopyQuadword).size(), 0u) << "16384 is outside the 1-in-500 roll's window";
      EXPECT_EQ(s.Calls(game::kAngleAround)[0].Arg(0), kOther);
      EXPECT_EQ(s.Calls(game::kAngleAround)[0].Arg(1), kUnit + 288);
      // The second angle runs from the unit's own body to the target's position, and its result is
      // what the turn bands receive.
      EXPECT_EQ(s.Calls(game::kAngleAround)[1].Arg(0), kBody);
      EXPECT_EQ(s.Calls(game::kAngleAround)[1].Arg(1), kOther + 16);
      EXPECT_EQ(s.Calls(game::kGunnerTurnBands)[0].fpr[0], Bits(k.x));
    }
    if (!s.Calls(game::kProbe).empty()) {
      const RecordedCall& b = s.Calls(game::kProbe)[0];
      EXPECT_EQ(b.Arg(0), kBody);
      EXPECT_EQ(b.Arg(1), s.Calls(game::kHeightPoint)[0].Arg(0));
      EXPECT_EQ(b.Arg(2), s.Calls(game::kHeightPoint)[1].Arg(0));
      EXPECT_EQ(b.fpr[0], Bits(1.0f));
    }
    if (!s.Calls(game::kPlainFire).empty()) {
      EXPECT_EQ(s.Calls(game::kPlainFire)[0].Arg(2), 0u);
    }
  }
}

// A value equal to a limit belongs to the band above it: -2 is judged by the limit -1 and gives
// 0x28. The two lowest limits share 0x24, and a value beyond the last limit, such as 5, gets the
// same 0x44 as the top band. Between -0.5 and 0.5, with -0.5 included, no flags are set.
TEST(GunnerTurnBands, BitsOfTheFirstLimitAbove) {
  struct Case {
    float x;
    u32 bits;  // 0: no call
  };
  // C0..C7 = -3, -2, -1, -0.5, 0.5, 1, 2, 3.
  const std::vector<Case> cases = {{-4, 0x24}, {-3, 0x24}, {-2, 0x28}, {-1, 0x20}, {-0.5f, 0}, {0, 0},
                                   {0.5f, 0x40}, {1, 0x50}, {2, 0x44}, {5, 0x44}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    Rows rows({game::kGunnerTurnBands});
    StandIns s;
    s.Add(game::kOrFlags);
    PutVec(0x0043E2A0, {-3, -2, -1, -0.5f, 0.5f, 1, 2, 3});
    // The routine takes the unit and a float argument, which RunUnit does not set, so the context
    // is prepared by hand.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    SetFloatArg(ctx, 0, k.x);
    CallGuest(ctx, game::kGunnerTurnBands);
    // The middle band must skip the call altogether rather than OR in zero.
    ASSERT_EQ(s.Calls(game::kOrFlags).size(), k.bits != 0 ? 1u : 0u);
    if (k.bits != 0) {
      EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(1), k.bits);
    }
  }
}

// Zero counts with the negative values. The decoder turns 0x8 into side -1 and 0x10 into side 1,
// so one of the two side steps is requested for each of these angles.
TEST(GunnerSideSign, PositiveGivesEightElseSixteen) {
  for (const auto& [h, bits] : {std::pair{0.25f, 0x8u}, std::pair{0.0f, 0x10u}, std::pair{-0.25f, 0x10u}}) {
    SCOPED_TRACE(h);
    Rows rows({game::kGunnerSideSign});
    StandIns s;
    s.Add(game::kOrFlags);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    SetFloatArg(ctx, 0, h);
    CallGuest(ctx, game::kGunnerSideSign);
    ASSERT_EQ(s.Calls(game::kOrFlags).size(), 1u);
    EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(1), bits);
    // The flag call is a tail call, so it returns directly to the caller of this routine.
    EXPECT_EQ(s.Calls(game::kOrFlags)[0].Ra(), kReturnSentinel);
  }
}

}  // namespace
