// Tests of the side-stepping gun unit's main state (generated/guest/lifted_005/00171f70.cpp), a
// function of the per-instruction form: its stretches are the entry (0x174340 up to the first
// outcome block, 269 instructions), the six outcome blocks of the three-probe test and the default
// block 0x1747e8 up to the routine's end (146). The table at 0x434130 holds the outcome blocks'
// addresses in the fixture: masks 1 .. 6 to 0x174774, 0x174790, 0x1747a8, 0x1747b0, 0x1747d0,
// 0x1747dc.
#include <bit>
#include <memory>
#include <sstream>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

// Entry i is the block for mask i + 1. The gaps give the block lengths: 0x174774 to 0x174790 is 28
// bytes, so 7 instructions. Masks 0 and 7 have no entry here and go to the default block.
constexpr u32 kBlocks[] = {0x00174774, 0x00174790, 0x001747A8, 0x001747B0, 0x001747D0, 0x001747DC};

// One address per four-byte instruction: 7 from 0x174774 end at 0x17478C, just short of the next
// block.
std::vector<u32> Units(u32 from, u32 n) {
  std::vector<u32> pcs;
  for (u32 i = 0; i < n; ++i) pcs.push_back(from + 4 * i);
  return pcs;
}

// Fixture: aim point (3, 3, 2), body at (1, 1, 1): V = (2, 2, 1); atan2 gives 1.0, aim offset 0.5:
// aim heading 1.5 (the wrap passes its argument on). Cone 0.25 either side; pitch 0.1 within
// [-0.5, 0.5]; probe angles 0.25 (sides), 0.125 (third), 0.375 (pair); heading match 0.2.
void Fixture() {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  PutVec(0x0043E9D8, {0.0f, 8.0f, 0.5f, 0.25f, 0.25f, -0.5f, 0.5f, 0.25f, 0.125f, 0.2f, 0.375f, 0.5f, 0.25f});
  for (u32 i = 0; i < 6; ++i) Put32(0x00434130 + 4 * i, kBlocks[i]);
  PutF32(kParams + 76, 0.0625f);
  PutF32(kParams + 84, 1.0f);
  PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
  PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
  PutF32(kBody + 36, 1.5f);
  PutF32(kTarget + 36, 0.0f);
  Put16(kUnit + 4, 26);
  Put32(kUnit + 28, 0);
  Put8(kParts + 185, 4);
  Put32(game::kMissionNumber, 0);
}
// Stand-ins: the probe line returns the bits of mask in order (again from bit 0 after three
// lines, for the runs of the budget sweep); draws hand out r.
void StandInsFor(StandIns& s, float d, float diff, u32 mask, u32 r, float match) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(d));
  s.Add(game::kLead);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDiff, StandIns::ReturnsFloat(diff));
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(match));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.1f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  // Shared so that the count outlives this function and can change inside the lambda. Mask 5
  // answers 1, 0, 1. A run with only two probes leaves the count at 2, so repeated runs need three
  // probes each.
  auto bit = std::make_shared<u32>(0);
  s.Add(game::kProbe, [mask, bit](Context& c) { c.gpr[lifted::kV0] = (mask >> ((*bit)++ % 3)) & 1u; });
  s.Add(game::kRandom, StandIns::Returns(r));
  s.Add(game::kSetState);
  s.Add(game::kMotionStart);
  s.Add(game::kCentre);
  s.Add(game::kBurstStep);
  s.Add(game::kTurnTo);
  s.Add(game::kStageMove);
}

// The mask holds the probe answers: bit 0 for the aim less 0.25, bit 1 for the aim plus 0.25, bit
// 2 for the aim plus 0.125. Masks 3, 5 and 6 fix the side at 0, -1 and 1 without a draw; masks 1,
// 2 and 4 make one draw, and so do 0 and 7 in the default block, where a drawn 1 gives side 0.
TEST(SideStepMain, ThreeProbeOutcomesThroughTheTable) {
  struct Case {
    u32 mask;
    u32 block;
    u32 units;
    i32 side;
    size_t draws;
  };
  // r = 0x8000: bit 15 set; (3 x 0x8000) >> 16 = 1.
  // clang-format off
  const std::vector<Case> cases = {
      {1, kBlocks[0], 7, -1, 1}, {2, kBlocks[1], 6, 1, 1},  {3, kBlocks[2], 2, 0, 0}, {4, kBlocks[3], 8, -1, 1},
      {5, kBlocks[4], 3, -1, 0}, {6, kBlocks[5], 3, 1, 0},  {0, game::kDefaultOutcome, 146, 0, 1},
      {7, game::kDefaultOutcome, 146, 0, 1},
  };
  // clang-format on
  Rows rows({game::kSideMain, game::kVectorSub});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    {
      StandIns s;
      // Distance 20 with mission number 0 leads straight to the three probes even with the
      // countdown at 0; in the next test, distance 40 or mission number 3 brings in the heading
      // test first.
      StandInsFor(s, 20.0f, 0.0f, k.mask, 0x8000, 0.0f);
      Fixture();
      Put32(kUnit + 16, 0);
      Put32(kUnit + 32, 7);
      Context ctx = NewGuestContext();
      // The probe point lies in the routine's frame. The fixed sine and cosine give all three
      // probes the same point, so the values left there after the return stand for each of them.
      const u32 v = static_cast<u32>(ctx.gpr[lifted::kSp]) - 160;
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kSideMain);
      std::vector<u32> order = {game::kTargetDistance, game::kLead,      game::kAtan2,
                                game::kWrap,           game::kAngleDiff, game::kArcSin};
      for (int i = 0; i < 3; ++i) order.insert(order.end(), {game::kSine, game::kCos, game::kProbe});
      for (size_t i = 0; i < k.draws; ++i) order.push_back(game::kRandom);
      order.insert(order.end(), {game::kSetState, game::kMotionStart, game::kCentre, game::kBurstStep});
      ASSERT_EQ(s.Order(), order);
      // Probe angles: aim - 0.25, 0.25 + aim, 0.125 + aim.
      const auto& sines = s.Calls(game::kSine);
      EXPECT_EQ(sines[0].fpr[0], Bits(1.25f));
      EXPECT_EQ(sines[1].fpr[0], Bits(1.75f));
      EXPECT_EQ(sines[2].fpr[0], Bits(1.625f));
      const RecordedCall& line = s.Calls(game::kProbe)[0];
      EXPECT_EQ(line.Arg(0), kBody);
      EXPECT_EQ(line.Arg(1), kBody + 16);
      EXPECT_EQ(line.Arg(2), v);
      EXPECT_EQ(line.fpr[0], Bits(1.0f));
      // Probe point: body x + 20 x 0.5 = 11, V.y the offset 2, 0.25 x 20 + body z = 6.
      EXPECT_EQ(GetF32(v), 11.0f);
      EXPECT_EQ(GetF32(v + 4), 2.0f);
      EXPECT_EQ(GetF32(v + 8), 6.0f);
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
      EXPECT_EQ(Get32(kUnit + 32), 120u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kSideStepState);
      EXPECT_EQ(GetF32(kUnit + 52), 0.1f);
      EXPECT_EQ(Get32(kUnit + 64), 0u);
    }
    StandIns s;
    StandInsFor(s, 20.0f, 0.0f, k.mask, 0x8000, 0.0f);
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          // Each run rebuilds the fixture, since the routine changes the unit, and the snapshot
          // follows it so that the returned text describes the routine's writes alone.
          Fixture();
          Put32(kUnit + 16, 0);
          Put32(kUnit + 32, 7);
          MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
          SetArgs(ctx, {kUnit, kBody});
          CallGuest(ctx, game::kSideMain);
          std::ostringstream out;
          out << snap.Describe();
          return out.str();
        },
        game::kSideMain, game::kTurningWalkState);
    // For mask 1 this makes 269 + 7 = 276 addresses, for masks 0 and 7 it makes 269 + 146 = 415.
    // Order counts too, so a run through another outcome block fails.
    std::vector<u32> expected = Units(game::kSideMain, 269);
    const std::vector<u32> block = Units(k.block, k.units);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(units, expected);
  }
}

// Above 300 the unit heads for its post and skips the aiming. Nearer, an aim difference of 0.25 is
// already outside the cone and turns the body. Inside the cone, a distance above 100 starts a
// 90-frame walk; at 100 a heading match of 0.2 is already too wide for the two-probe test, which
// sets 180 frames. A running countdown leads to the three-probe test and 120 frames instead.
TEST(SideStepMain, PostWalkTurnAndChoices) {
  struct Case {
    const char* name;
    float d, diff;
    i32 mode, countdown;
    u32 mask, r;
    float match;
    std::vector<u32> order;
    i32 side, frames;
    u32 state;
  };
  const std::vector<u32> aim = {game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap, game::kAngleDiff};
  const auto with = [&](std::vector<u32> more) {
    std::vector<u32> o = aim;
    o.insert(o.end(), more.begin(), more.end());
    return o;
  };
  const std::vector<u32> tail = {game::kMotionStart, game::kCentre, game::kBurstStep};
  // Rows within 300 begin with the five aiming calls and end with the three tail calls, whichever
  // choice lies between; the far row spells out its own list.
  const auto plus_tail = [&](std::vector<u32> more) {
    std::vector<u32> o = with(more);
    o.insert(o.end(), tail.begin(), tail.end());
    return o;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"far: walks to the post point", 300.5f, 0.0f, 0, 0, 0, 0, 0.0f,
       {game::kTargetDistance, game::kAtan2, game::kWrap, game::kTurnTo, game::kSine, game::kCos, game::kStageMove}, 9,
       7, 0},
      {"outside the cone (diff on the positive bound)", 300.0f, 0.25f, 0, 0, 0, 0, 0.0f, plus_tail({game::kWrap}), 9, 7,
       0},
      {"diff 0 tested on the other side, inside", 300.0f, 0.0f, 0, 0, 0, 0, 0.0f,
       plus_tail({game::kArcSin, game::kSetState}), 0, 90, game::kTurningWalkState},
      {"at 100: no 90-frame walk; heading test fails", 100.0f, -0.2f, 0, 0, 0, 0, 0.2f,
       plus_tail({game::kArcSin, game::kAngleDist}), 9, 7, 0},
      {"one in four fails", 20.0f, 0.0f, 3, 0, 0, 0x4000, 0.0f,
       plus_tail({game::kArcSin, game::kAngleDist, game::kRandom}), 9, 7, 0},
      {"two-probe, mask 1", 20.0f, 0.0f, 3, 0, 1, 0x3FFF, 0.0f,
       plus_tail({game::kArcSin, game::kAngleDist, game::kRandom, game::kSine, game::kCos, game::kProbe, game::kSine,
                  game::kCos, game::kProbe, game::kSetState}), 1, 180, game::kTurningWalkState},
      {"two-probe, mask 2", 20.0f, 0.0f, 3, 0, 2, 0, 0.0f,
       plus_tail({game::kArcSin, game::kAngleDist, game::kRandom, game::kSine, game::kCos, game::kProbe, game::kSine,
                  game::kCos, game::kProbe, game::kSetState}), -1, 180, game::kTurningWalkState},
      {"two-probe, mask 3 draws", 40.0f, 0.0f, 0, 0, 3, 0, 0.0f,
       plus_tail({game::kArcSin, game::kAngleDist, game::kRandom, game::kSine, game::kCos, game::kProbe, game::kSine,
                  game::kCos, game::kProbe, game::kRandom, game::kSetState}), 1, 180, game::kTurningWalkState},
      {"countdown running: three-probe", 40.0f, 0.0f, 0, 1, 3, 0, 0.0f,
       plus_tail({game::kArcSin, game::kSine, game::kCos, game::kProbe, game::kSine, game::kCos, game::kProbe,
                  game::kSine, game::kCos, game::kProbe, game::kSetState}), 0, 120, game::kSideStepState},
  };
  // clang-format on
  Rows rows({game::kSideMain, game::kVectorSub});
  // The draws 0x4000 and 0x3FFF straddle a quarter of 0x10000: the first fails the one-in-four,
  // the second passes. Mask 1 gives side 1 in the two-probe test, the opposite of its -1 in the
  // three-probe test.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    StandInsFor(s, k.d, k.diff, k.mask, k.r, k.match);
    Fixture();
    // This and the writes below must follow Fixture, which resets the mission number to 0.
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    // No choice writes 7 frames or side 9, so rows that expect them show that nothing was chosen.
    Put32(kUnit + 32, 7);
    Put32(kUnit + 36, 9);
    PutF32(kUnit + 60, 0.5f);
    PutF32(kUnit + 128, 10.0f);
    PutF32(kUnit + 136, 1.0f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSideMain);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(GetF32(kUnit + 56), k.d);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.frames);
    // State 0 marks rows without a state change; their call order already rules the call out.
    if (k.state != 0) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), k.state);
    }
    if (k.d > 300.0f) {
      // Post point 9 ahead in x: atan2(9, 0).
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(9.0f));
      EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
      EXPECT_TRUE(s.Calls(game::kCentre).empty());
    } else {
      // The fixture's divisor 8 turns distance 300 into a lead argument of 37.5.
      EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.d / 8.0f));
      EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(1.5f));
      EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(1.5f));
      EXPECT_EQ(GetF32(kUnit + 48), 1.5f);
    }
    // Only the row outside the cone has this difference. The rate starts from the 0.5 seeded
    // above, and the new rate is added to the heading.
    if (k.diff == 0.25f) {
      // Rate 0.5: 0.25 x 0.25 + (0.5 - 0.5 x 0.5) = 0.3125; heading 1.5 + 0.3125.
      EXPECT_EQ(GetF32(kUnit + 60), 0.3125f);
      EXPECT_EQ(GetF32(kBody + 36), 1.8125f);
    }
  }
}

}  // namespace
