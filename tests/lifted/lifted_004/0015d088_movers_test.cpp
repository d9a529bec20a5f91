// Tests of the motion-driven unit movers (generated/guest/lifted_004/0015d088.cpp): the motion's
// displacement, the matrix update, the body test, the stage sweep and the two ground probes are
// recording stand-ins scripted per case (subsystems 34 and 43); the vector routines run for real.
// Values are picked so that every EE product, sum, quotient and root is exact.
#include <gtest/gtest.h>

#include <array>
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

constexpr u32 kFaller = 0x00160410;
constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kOwner = 0x00612000, kAdded = 0x00613000;

using V4 = std::array<float, 4>;

void PutV(u32 at, const V4& v) {
  for (u32 i = 0; i < 4; ++i) PutF32(at + 4 * i, v[i]);
}
V4 GetV(u32 at) { return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)}; }

// The collision services as their contracts state them: end = start + movement (x, z), y and w
// of the start, with dx added to x as the push of another body; v0 as scripted.
StandIns::Behaviour Moves(unsigned from, unsigned by, unsigned to, float dx, u64 v0) {
  // Both inputs are read before the output is written, so the result stays right even if the end
  // point shares memory with the start.
  return [=](Context& ctx) {
    const V4 p = GetV(Lo(ctx, from)), m = GetV(Lo(ctx, by));
    PutV(Lo(ctx, to), {p[0] + m[0] + dx, p[1], p[2] + m[2], p[3]});
    ctx.gpr[lifted::kV0] = v0;
  };
}

// Bit 59 can be set separately in the flags at +112 of the owner and of the unit, because the
// falling mover uses them for different gates.
void PutUnit(u16 body_flags, u64 owner_flags, u64 unit_flags) {
  Poison(kUnit, 384);
  Poison(kBody, 256);
  Poison(kOwner, 384);
  Put32(kUnit, kBody);
  Put64(kUnit + 112, unit_flags);
  PutV(kUnit + 144, {0.5f, 5, 1.5f, 9});
  Put16(kBody + 2, body_flags);
  Put32(kBody + 12, kOwner);
  Put64(kOwner + 112, owner_flags);
  PutV(kBody + 16, {10, 20, 30, 1});
  PutF32(kBody + 212, 1.5f);
  PutF32(kBody + 216, 8.0f);
  PutV(kBody + 64, {2, 0, 0, 0.25f});
  // Row 1 holds 9s and row 3 holds 100s, so a y displacement or a translation that slipped into
  // the velocity would be plain to see.
  PutV(kBody + 80, {9, 9, 9, 9});
  PutV(kBody + 96, {0, 0, 3, 0.5f});
  PutV(kBody + 112, {100, 100, 100, 1});
  PutF32(0x0043DFF0, 0.5f);
}

StandIns::Behaviour Displacement(V4 d) {
  return [d](Context& ctx) { PutV(Lo(ctx, lifted::kA1), d); };
}

// The velocity is stored unscaled, and the scale applies to the step alone: with 0.5 the step is
// (1, 0, 3) and the body goes from (10, 20, 30) to (11, 20, 33). The w of 1.25 is 1 x 0.25 + 2 x
// 0.5 from the same two rows.
TEST(MotionMover, VelocityFromTheMotionThenTheCollisionStages) {
  // D = (1, 7, 2, 1): velocity = 1 x row 0 + 2 x row 2 = (2, 0, 6, 1.25); dy has no effect.
  struct Case {
    const char* name;
    u16 body_flags;
    // A scale of 0 does not close the gate; the collision tests are still made with a zero step.
    float scale;
    u64 first, sweep;
    u64 code;
    V4 position;
  } cases[] = {
      {"gate closed: plain step", 0x0002, 0.5f, 0, 0, 0, {11, 20, 33, 1}},
      {"free step", 0, 0.5f, 0, 0, 0, {11, 20, 33, 1}},
      {"scale 0: tests still run", 0, 0.0f, 0, 0, 0, {10, 20, 30, 1}},
      {"body and stage: blocked", 0, 0.5f, 1, 1, 3, {10, 20, 30, 1}},
      {"body met", 0, 0.5f, 0x00620000, 0, 2, {11, 20, 33, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    for (u32 a : {game::kMotionMove, game::kTransform, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
    table.Register();
    StandIns s;
    s.Add(game::kRootChange, Displacement({1, 7, 2, 1}));
    s.Add(game::kMatrixUpdate);
    s.Add(game::kBodyTest, Moves(lifted::kA1, lifted::kA2, lifted::kA3, 0, k.first));
    s.Add(game::kStageSweep, Moves(lifted::kA0, lifted::kA1, lifted::kA2, 0, k.sweep));
    s.Capture(game::kBodyTest, {StandIns::AtRegister(lifted::kA1, 16), StandIns::AtRegister(lifted::kA2, 16)});
    PutUnit(k.body_flags, 0, 0);
    PutF32(kBody + 28, 3.0f);  // w written back as 1.0
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}, {kOwner, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    ctx.fpr[12] = Bits(1.5f);
    ctx.fpr[13] = Bits(k.scale);
    const GuestResult r = CallGuest(ctx, game::kMotionMove, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kRootChange).size(), 1u);
    EXPECT_EQ(s.Calls(game::kRootChange)[0].Arg(0), kBody);
    // The call is the instruction at +8: the return address skips the call and its delay slot.
    EXPECT_EQ(s.Calls(game::kRootChange)[0].Ra(), game::kMotionMove + 16);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), kBody);
    EXPECT_EQ(GetV(kUnit + 144), (V4{2, 0, 6, 1.25f}));
    const bool open = k.body_flags == 0;
    ASSERT_EQ(s.Calls(game::kBodyTest).size(), open ? 1u : 0u);
    if (open) {
      const auto& call = s.Calls(game::kBodyTest)[0];
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(Float(call.fpr[0]), 1.5f);
      EXPECT_EQ(Float(call.fpr[1]), 7.5f);  // height 8 less the offset 0.5
      std::vector<u8> start(16), step(16);
      // The start is the body's position with y lowered by the offset, 20 - 0.5 = 19.5, and with
      // the body's own w of 3. The step's w is set to 1.
      const V4 p = {10, 19.5f, 30, 3}, q = {2 * k.scale, 0, 6 * k.scale, 1};
      std::memcpy(start.data(), p.data(), 16);
      std::memcpy(step.data(), q.data(), 16);
      EXPECT_EQ(call.windows[0], start);
      EXPECT_EQ(call.windows[1], step);
    }
    // Code 3 writes nothing back, so the old w of 3 remains; the other outcomes store 1.
    EXPECT_EQ(GetV(kBody + 16), (k.code == 3 ? V4{10, 20, 30, 3} : k.position));
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 144, 16}, {kBody + 16, 4}, {kBody + 24, 8}}), "");
    EXPECT_EQ(r.v0, k.code);
  }
}

// The scripted answer of one ground probe. A v0 of 0 means that no ground was found, and the point
// is then not written.
struct Ground {
  u64 v0;
  V4 point;
};

// The horizontal step is n times the factor unless n is longer than the limit. With the factor
// 0.25 it is (0.75, 1); with the limit 2.5 it is n x 2.5 / 5 = (1.5, 2). A length equal to the
// limit still takes the factor.
TEST(FallingMover, StepLimitedMovedAndGrounded) {
  // velocity (0.5, 5, 1.5) + (0.5, 1, -0.5) = (1, 6, 1); D = (2, 9, 2): Q = (4, 0, 6, 1.5) through
  // the rows; gain 0.5: n = (1 + 2, 1 + 3) = (3, 4), length 5. The factor at 0x43dff4 is 0.25. Fall step 0.5.
  struct Case {
    const char* name;
    u16 body_flags;
    u64 owner_flags, unit_flags;
    float limit;
    Ground g1, g2;
    // The two gates are independent. Bit 59 of the owner's flags skips the collision tests, bit 59
    // of the unit's own flags skips the ground probes, and the body flag 0x2 skips both.
    bool tests, probes;
    V4 position;
  } cases[] = {
      {"closed, limit above: factor", 0x0002, 0, 0, 10, {}, {}, false, false, {10.75f, 19.5f, 31, 1}},
      {"closed, limit equal: factor", 0x0002, 0, 0, 5, {}, {}, false, false, {10.75f, 19.5f, 31, 1}},
      {"closed, limit below: cut", 0x0002, 0, 0, 2.5f, {}, {}, false, false, {11.5f, 19.5f, 32, 1}},
      {"open, pushed, no ground", 0, 0, 0, 10, {}, {}, true, true, {11.75f, 19.5f, 31, 1}},
      {"body ground only", 0, 0, 0, 10, {1, {1, 2, 3, 4}}, {}, true, true, {1, 2, 3, 4}},
      {"stage ground only", 0, 0, 0, 10, {}, {2, {5, 6, 7, 8}}, true, true, {5, 6, 7, 8}},
      {"both: the smaller y", 0, 0, 0, 10, {1, {1, 9, 3, 4}}, {2, {5, 6, 7, 8}}, true, true, {5, 6, 7, 8}},
      {"both at one y: the body's", 0, 0, 0, 10, {1, {1, 6, 3, 4}}, {2, {5, 6, 7, 8}}, true, true, {1, 6, 3, 4}},
      {"bit 59 on a0's record only", 0, 0, 1ull << 59, 10, {1, {1, 2, 3, 4}}, {}, true, false, {11.75f, 19.5f, 31, 1}},
      {"bit 59 on the owner only", 0, 1ull << 59, 0, 10, {1, {1, 2, 3, 4}}, {}, false, true, {1, 2, 3, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    for (u32 a : {kFaller, game::kTransform, game::kAdd, game::kCopyQuadword, game::kScale}) AddGameRow(table, a);
    table.Register();
    StandIns s;
    s.Add(game::kRootChange, Displacement({2, 9, 2, 1}));
    s.Add(game::kMatrixUpdate);
    s.Add(game::kBodyTest, Moves(lifted::kA1, lifted::kA2, lifted::kA3, 1, 0x00620000));  // pushed by +1 in x
    // Both collision tests report contact, yet the body still moves: unlike the motion mover, this
    // one does not stop on contact. The push makes the step 0.75 + 1 = 1.75, so the sweep ends at
    // x = 11.75.
    s.Add(game::kStageSweep, Moves(lifted::kA0, lifted::kA1, lifted::kA2, 0, 1));
    const Ground g1 = k.g1, g2 = k.g2;
    s.Add(game::kBodyGround, [g1](Context& ctx) {
      if (g1.v0) PutV(Lo(ctx, lifted::kA2), g1.point);
      ctx.gpr[lifted::kV0] = g1.v0;
    });
    s.Add(game::kStageTest, [g2](Context& ctx) {
      if (g2.v0) PutV(Lo(ctx, lifted::kA2), g2.point);
      ctx.gpr[lifted::kV0] = g2.v0;
    });
    s.Capture(game::kBodyTest, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Capture(game::kBodyGround, {StandIns::AtRegister(lifted::kA1, 16)});
    PutUnit(k.body_flags, k.owner_flags, k.unit_flags);
    PutV(kAdded, {0.5f, 1, -0.5f, 7});
    PutF32(0x0043DFF4, 0.25f);
    PutF32(0x0043DFF8, 12.0f);
    // The two probes take their first float from different addresses, and the values 12 and 13
    // show that they are not mixed up.
    PutF32(0x0043DFFC, 13.0f);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}, {kOwner, 384}, {kAdded, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kAdded});
    ctx.fpr[12] = Bits(0.5f);
    ctx.fpr[13] = Bits(0.5f);
    ctx.fpr[14] = Bits(k.limit);
    CallGuest(ctx, kFaller);
    // The added vector is summed into x, y and z, while w stays 9 and does not take the 7 of the
    // added vector.
    EXPECT_EQ(GetV(kUnit + 144), (V4{1, 6, 1, 9}));
    ASSERT_EQ(s.Calls(game::kBodyTest).size(), k.tests ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kStageSweep).size(), k.tests ? 1u : 0u);
    if (k.tests) {
      const auto& call = s.Calls(game::kBodyTest)[0];
      EXPECT_EQ(call.Arg(0), kBody);
      // The test starts at the body's stored position itself, with no lowered copy as in the
      // motion mover.
      EXPECT_EQ(call.Arg(1), kBody + 16);
      EXPECT_EQ(Float(call.fpr[0]), 1.5f);
      EXPECT_EQ(Float(call.fpr[1]), 8.0f);  // the full height
      std::vector<u8> step(16);
      const V4 w = {0.75f, 0, 1, 1};
      std::memcpy(step.data(), w.data(), 16);
      EXPECT_EQ(call.windows[0], step);
      EXPECT_EQ(s.Calls(game::kStageSweep)[0].Arg(0), kBody + 16);
    }
    ASSERT_EQ(s.Calls(game::kBodyGround).size(), k.probes ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kStageTest).size(), k.probes ? 1u : 0u);
    if (k.probes) {
      const auto& body = s.Calls(game::kBodyGround)[0];
      const auto& stage = s.Calls(game::kStageTest)[0];
      EXPECT_EQ(body.Arg(0), kBody);
      EXPECT_EQ(stage.Arg(0), kBody);
      // Both probes start from one shared point, so the stage probe is not affected by what the
      // body probe found.
      EXPECT_EQ(body.Arg(1), stage.Arg(1));
      EXPECT_EQ(Float(body.fpr[0]), 12.0f);
      EXPECT_EQ(Float(stage.fpr[0]), 13.0f);
      EXPECT_EQ(Float(body.fpr[1]), 1.5f);
      EXPECT_EQ(Float(stage.fpr[1]), 1.5f);
      std::vector<u8> start(16);
      // With the collision tests skipped the push of 1 is missing, so x is 10.75 instead of 11.75.
      // The y is 20 - 0.5 = 19.5 either way.
      const V4 t = {k.tests ? 11.75f : 10.75f, 19.5f, 31, 1};  // E lowered by the fall step
      std::memcpy(start.data(), t.data(), 16);
      EXPECT_EQ(body.windows[0], start);
    }
    // If both probes find ground the smaller y wins, and at equal y the body's point is kept. A
    // ground point replaces the whole position, including w.
    EXPECT_EQ(GetV(kBody + 16), k.position);
    // The velocity's w is outside the permitted range, but all four floats of the position may
    // change, because this mover also writes y.
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 144, 12}, {kBody + 16, 16}}), "");
  }
}

}  // namespace
