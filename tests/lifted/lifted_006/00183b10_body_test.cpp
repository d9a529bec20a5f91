// Tests of the behaviour body 0x184380 of the behaviour kind 0x184150
// (generated/guest/lifted_006/00183b10.cpp). Stand-ins: atan2 gives 0.25 and the wrap returns
// its argument, so the wanted heading is 0.25 + 0.5 and the side bearing 0.25 + 1.0; the vector
// subtract writes (3, -, 4).
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kUnit = 0x01000000, kBody = 0x01001000, kParams = 0x01002000, kTarget = 0x01003000;

TEST(BehaviourBody, PathsOverCountdownHeightFacingDistanceToggleAndPeriod) {
  struct Case {
    const char* what;
    u32 countdown;
    float y;  // body y; the machine is at 100
    // The limits are tested at their edges: facing 0.125 passes and 0.25 does not, and distance 80
    // attacks where 80.5 does not.
    float facing, distance;
    i8 toggle;
    u16 previous;
    // The branch goes by the value before the decrement: 1 becomes 0 yet still uses the selector,
    // while 0 picks a new side or goes straight. Negative values count on down, -3 to -4, and the
    // attack row leaves 3 untouched.
    i32 period;
    i8 selector;
    // Just the sign matters to the side byte: -0.5 stores 0xFF, which is -1, and 0 stores 1.
    float side_diff;
    u16 command;
    u32 countdown_after;
    i32 period_after;
    u32 manoeuvre, manoeuvre_ra, decide_ra;  // 0: neither runs
    u8 side;
    // Addresses in the order LoopHeads records them. 0x1845CC appears just in the row that picks
    // right, so the list tells the two side outcomes apart.
    std::vector<u32> heads;
  };
  // clang-format off
  const Case cases[] = {
      {"countdown running: selected side-step", 5, 100, 0.0f, 10, 0, 0, 3, 1, 0, 0, 4, 2, game::kSideStep,
       0x184380 + 136,
       0x184380 + 152, 7, {}},
      {"level above, facing, distance 80: attack", 0, 105, 0.125f, 80, 0, 0, 3, 1, 0, 0x2000, 33, 3, 0, 0, 0, 7,
       {0x184514}},
      {"level below, facing, far, toggle 0 after 0x4000: bit 4, new side left", 0, 95, 0.125f, 80.5f, 0, 0x4000, 0, 1,
       -0.5f, 0x0004, 0, 120, game::kSideStep, 0x184380 + 120, 0x184380 + 128, 0xFF, {0x184590}},
      {"10 above is not level; toggle 50 near: straight ahead", 0, 110, 0.0f, 149, 50, 0x4000, 0, 1, 0, 0, 0, 0,
       game::kStraight, 0x184380 + 80, 0x184380 + 88, 7, {0x184590}},
      {"10 below; toggle 50 at 150: new side, 0 gives right", 0, 90, 0.0f, 150, 50, 0, 0, 1, 0.0f, 0, 0, 120,
       game::kSideStep, 0x184380 + 120, 0x184380 + 128, 1, {0x184590, 0x1845CC}},
      {"level at 0, angle at the limit: not facing; period 1, selector 0", 0, 100, 0.25f, 10, 89, 0x4000, 1, 0, 0, 0,
       0, 0, game::kPointSteer, 0x184380 + 144, 0x184380 + 152, 7, {0x184590}},
      {"facing far, toggle not 0: no bit 4; negative period", 0, 100, 0.0f, 90, 90, 0x4000, -3, 1, 0, 0, 0, -4,
       game::kSideStep, 0x184380 + 136, 0x184380 + 152, 7, {0x184590}},
      {"facing far, toggle 0, no 0x4000: no bit 4", 0, 100, 0.0f, 90, 0, 0x0004, 2, 1, 0, 0, 0, 1, game::kSideStep,
       0x184380 + 136, 0x184380 + 152, 7, {0x184590}},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kBehaviourBody);
    table.Register();
    // Prefilled with a value no row expects, so a row wanting command 0 passes only if the routine
    // really stores it.
    Put16(kUnit + 124, 0xFFFF);
    Put16(kUnit + 126, k.previous);
    Put8(kUnit + 11, static_cast<u8>(k.toggle));
    Put8(kUnit + 12, static_cast<u8>(k.selector));
    // 7 is neither side value (1 or 0xFF), so finding it afterwards shows that no new side was
    // chosen.
    Put8(kUnit + 13, 7);
    Put8(kUnit + 14, 1);
    Put32(kUnit + 16, k.countdown);
    // Starts at zero to show that the countdown stops there instead of wrapping to 0xFFFFFFFF; the
    // neighbours start at 7, 1 and 2 and must each lose one.
    Put32(kUnit + 20, 0);
    Put32(kUnit + 24, 7);
    Put32(kUnit + 36, 1);
    Put32(kUnit + 40, 2);
    Put32(kUnit + 32, static_cast<u32>(k.period));
    Put32(kUnit + 304, kTarget);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 36, 0.5f);
    Put32(kBody + 220, kParams);
    PutF32(kParams + 76, 0.125f);
    // Reload value for the countdown at kUnit + 16: the attack row ends with 33 there, not 32, so
    // it is stored after the decrement.
    Put8(kParams + 178, 33);
    PutF32(kTarget + 16, 2.0f);
    PutF32(kTarget + 24, 20.0f);
    Put32(0x0043F148, 0x11111111);
    Put32(0x0043F14C, 0x22222222);
    PutF32(0x0043F150, 0.5f);
    PutF32(0x0043F154, 0.25f);
    PutF32(0x0043F158, 1.0f);
    PutF32(0x002BB944, 100.0f);
    PutF32(game::kPlayerHeading, 0.0f);
    // Must be taken after the setup writes and before the call, otherwise the setup itself would
    // count as changes.
    MemorySnapshot snap({{kUnit, 512}, {kBody, 512}, {kParams, 512}, {kTarget, 512}});
    StandIns s;
    s.Add(game::kLookAhead);
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.distance));
    s.Add(game::kVectorSub, [](Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA0]), 3.0f);
      PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 8, 4.0f);
    });
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.25f));
    // Copies the float argument register to the float result register, which keeps the sums 0.75
    // and 1.25 visible in later calls.
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kTurnTo);
    s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.facing));
    s.Add(game::kAngleDiff, StandIns::ReturnsFloat(k.side_diff));
    s.Add(game::kStraight);
    s.Add(game::kSideStep);
    s.Add(game::kPointSteer);
    s.Add(game::kDecide);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBehaviourBody);
    EXPECT_EQ(heads.Heads(), k.heads) << k.what;
    EXPECT_EQ(ctx.gpr[lifted::kSp], sp) << k.what;
    // Common part: target copy, look-ahead with its work area, countdowns, distance, bearing, turns.
    EXPECT_EQ(Get32(kUnit + 368), kTarget) << k.what;
    // An ASSERT here because the next lines index the first call; a failure leaves the whole test,
    // so later cases do not run.
    ASSERT_EQ(s.Calls(game::kLookAhead).size(), 1u);
    const u32 w = static_cast<u32>(s.Calls(game::kLookAhead)[0].Arg(1));
    EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(2), kTarget);
    // The work area lies at the bottom of the caller's frame. Its words are read after the routine
    // has returned, so the checks below rely on nothing having overwritten that stack since.
    EXPECT_EQ(w, s.Calls(game::kLookAhead)[0].Sp()) << k.what;
    EXPECT_EQ(Get32(w + 68), 0x11111111u);
    EXPECT_EQ(Get32(w + 72), 0x22222222u);
    // OR-ing the three words gives zero only if all of them are zero.
    EXPECT_EQ(Get32(w + 76) | Get32(w + 80) | Get32(w + 84), 0u);
    EXPECT_EQ(Get32(kUnit + 20), 0u);
    EXPECT_EQ(Get32(kUnit + 24), 6u);
    EXPECT_EQ(Get32(kUnit + 36), 0u);
    EXPECT_EQ(Get32(kUnit + 40), 1u);
    EXPECT_EQ(Get8(kUnit + 14), 0u);
    EXPECT_EQ(GetF32(kUnit + 56), k.distance) << k.what;
    EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(0), kUnit);
    const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(1), kTarget + 16);
    EXPECT_EQ(sub.Arg(2), kBody + 16);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 3.0f);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), 4.0f);
    EXPECT_EQ(GetF32(kUnit + 48), 0.75f);
    ASSERT_EQ(s.Calls(game::kTurnTo).size(), 2u);
    for (const RecordedCall& t : s.Calls(game::kTurnTo)) {
      EXPECT_EQ(t.Arg(0), kBody + 36);
      EXPECT_EQ(Float(t.fpr[0]), 0.75f);
    }
    // The rows with toggle 89 and 90 pin the boundary: 89 still turns with 0.125, 90 turns with
    // 0.375 in the first call only.
    EXPECT_EQ(Float(s.Calls(game::kTurnTo)[0].fpr[1]), k.toggle > 89 ? 0.375f : 0.125f) << k.what;
    EXPECT_EQ(Float(s.Calls(game::kTurnTo)[1].fpr[1]), 0.125f) << k.what;
    // The outcome.
    EXPECT_EQ(Get16(kUnit + 124), k.command) << k.what;
    EXPECT_EQ(Get32(kUnit + 16), k.countdown_after) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.period_after) << k.what;
    EXPECT_EQ(Get8(kUnit + 13), k.side) << k.what;
    // The angle is measured only with the countdown at zero and the height strictly within 10 of
    // 100; heights 90 and 110 must skip the call.
    EXPECT_EQ(s.Calls(game::kAngleDist).size(), k.countdown == 0 && k.y > 90 && k.y < 110 ? 1u : 0u) << k.what;
    size_t manoeuvres = 0;
    for (u32 m : {game::kStraight, game::kSideStep, game::kPointSteer}) {
      manoeuvres += s.Calls(m).size();
      // The count is added before this skip, so a call to a manoeuvre the row does not expect
      // still breaks the total checked after the loop.
      if (m != k.manoeuvre) continue;
      ASSERT_EQ(s.Calls(m).size(), 1u) << k.what;
      EXPECT_EQ(s.Calls(m)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(m)[0].Arg(1), kBody);
      // The return address identifies the call site. The side-step is reached from two places,
      // +120 for a new side and +136 for the selected one, which the callee alone could not tell
      // apart.
      EXPECT_EQ(s.Calls(m)[0].Ra(), k.manoeuvre_ra) << k.what;
    }
    EXPECT_EQ(manoeuvres, k.manoeuvre ? 1u : 0u) << k.what;
    ASSERT_EQ(s.Calls(game::kDecide).size(), k.manoeuvre ? 1u : 0u) << k.what;
    if (k.manoeuvre) {
      EXPECT_EQ(s.Calls(game::kDecide)[0].Ra(), k.decide_ra) << k.what;
      EXPECT_EQ(s.Order().back(), game::kDecide) << k.what;
    }
    // Period 0 alone is not enough: the row at distance 149 with toggle 50 also has it but goes
    // straight ahead.
    const bool new_side = k.manoeuvre == game::kSideStep && k.period == 0;
    ASSERT_EQ(s.Calls(game::kAngleDiff).size(), new_side ? 1u : 0u) << k.what;
    if (new_side) {
      // Index 1 is the side bearing, since the first atan2 and wrap calls served the wanted
      // heading. The 1.25 below is atan2's 0.25 plus 1.0, compared with the player heading of 0.0.
      EXPECT_EQ(Float(s.Calls(game::kAtan2)[1].fpr[0]), -2.0f);
      EXPECT_EQ(Float(s.Calls(game::kAtan2)[1].fpr[1]), 1100.0f);
      EXPECT_EQ(Float(s.Calls(game::kWrap)[1].fpr[0]), 1.25f);
      EXPECT_EQ(Float(s.Calls(game::kAngleDiff)[0].fpr[0]), 1.25f);
      EXPECT_EQ(Float(s.Calls(game::kAngleDiff)[0].fpr[1]), 0.0f);
    }
    // Pairs of start and length. Whatever is not listed must keep its bytes, such as the previous
    // command at kUnit + 126, the toggle and selector at +11 and +12, and the whole body,
    // parameter and target blocks.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 13, 2},
                                   {kUnit + 16, 12},
                                   {kUnit + 32, 12},
                                   {kUnit + 48, 4},
                                   {kUnit + 56, 4},
                                   {kUnit + 124, 2},
                                   {kUnit + 368, 4}}),
              "")
        << k.what;
  }
}

}  // namespace
