// Tests of the unit control rules (generated/guest/lifted_004/0015d088.cpp): the turn step of
// every command rule, the direction bits of +56, the rear point, the weighted press choice, the
// weight rules, and the further rules (area centre, record and fixed points, distance ramps, the
// random weight). The threshold floats are fixtures with values that tell the branches apart;
// the press choice, the press policies, the walk towards a point, sine, cosine, the ramps and
// rand are recording stand-ins where a rule calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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

// Guest addresses lie 0x1000 apart. The largest block used here is the 432-byte mission record, so
// poisoning or filling one record cannot spill into the next.
constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kInput = 0x00612000, kTarget = 0x00613000;
constexpr u32 kMission = 0x00614000;

// Packs floats as little-endian bytes, the layout a captured memory window has, so that a whole
// point can be compared in one step. 1.0f becomes 00 00 80 3F.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float f : values) {
    const u32 b = Bits(f);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// Every turn threshold pair P / N = 1.0 / -1.0 and the other thresholds of the rules.
void PutThresholds() {
  // The whole threshold range is cleared first, so no value from an earlier test survives. The
  // writes below then fill in the words the tests need, and a test that needs other values must
  // write them after this function returns.
  for (u32 a = 0x0043df14; a < 0x0043dfc8; a += 4) PutF32(a, 0.0f);
  const u32 turn_pairs[] = {0x0043df20, 0x0043df58, 0x0043df70, 0x0043df78, 0x0043df80, 0x0043df88,
                            0x0043df98, 0x0043dfa0, 0x0043dfa8, 0x0043dfb0, 0x0043dfb8, 0x0043dfc0};
  for (u32 p : turn_pairs) {
    PutF32(p, 1.0f);
    PutF32(p + 4, -1.0f);
  }
  PutF32(0x0043df14, 2.0f);  // press-weight scale K
  // Ten consecutive words from 0x43df28 to 0x43df4c: the five positive limits, then their five
  // mirrored negatives. The direction band test takes its expected bits from this order.
  const float band[] = {10, 20, 30, 40, 50, -10, -20, -30, -40, -50};
  for (u32 i = 0; i < 10; ++i) PutF32(0x0043df28 + 4 * i, band[i]);
  // The pair for the diagonals rule. It is kept small so that 5.0 and 5.5 fall on either side of
  // the limit.
  PutF32(0x0043df60, 5.0f);
  PutF32(0x0043df64, -5.0f);
}

// Poison has to come before the field writes, which it would otherwise overwrite. Fields not set
// here keep the poison pattern, so a rule that reads one by mistake is likely to give a wrong
// result.
void PutUnit(u16 word) {
  Poison(kUnit, 384);
  Poison(kBody, 384);
  Poison(kInput, 128);
  Poison(kTarget, 384);
  Put32(kUnit, kBody);
  Put16(kUnit + 124, word);
  // The unit at +304 and the input at +32 both point to the same target record, so a rule finds
  // the same target by either pointer.
  Put32(kUnit + 304, kTarget);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 7.0f);
  PutF32(kBody + 24, 20.0f);
  Put32(kInput + 32, kTarget);
  Put32(game::kStageData, kMission);
  // The mission record is zeroed, not poisoned, because the area centre rule averages floats from
  // it. Runs that set no area then get a centre of 0, 0, 0.
  for (u32 a = kMission; a < kMission + 432; a += 4) Put32(a, 0);
  PutF32(kInput + 48, 0.0f);
  PutF32(kInput + 56, 100.0f);  // outside every direction threshold
  // The target starts at the same position as the body, (10, 7, 20). Tests that expect another
  // point or distance get it from the offsets they add.
  PutF32(kTarget + 16, 10.0f);
  PutF32(kTarget + 20, 7.0f);
  PutF32(kTarget + 24, 20.0f);
  PutF32(kTarget + 36, 0.5f);
}

// Stand-ins for everything a command rule may end with.
void AddEnds(StandIns& s) {
  // Each ending returns a value of its own, so v0 shows which routine's result the rule handed
  // back.
  s.Add(game::kPressChoice, StandIns::Returns(0x61));
  s.Add(game::kPressHeld, StandIns::Returns(0x62));
  s.Add(game::kPressAlways, StandIns::Returns(0x63));
  s.Add(game::kSteerTo, StandIns::Returns(0x64));
  // The two results differ in size and sign and are exact in binary. Swapping sine and cosine
  // would therefore move the expected rear point, and the products can be compared without a
  // tolerance.
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
}

struct RuleRun {
  u16 word;
  u64 v0;
};

// Runs one command rule on fresh fixtures and returns the command word and v0. The callback runs
// after PutUnit, so it can replace fixture values, but `turn` and `second` are written after it
// and win over anything it puts at +48 and +56.
RuleRun RunRule(StandIns& s, u32 rule, u16 word, float turn, float second = 100.0f,
                const std::function<void()>& more = {}) {
  GuestTable table;
  AddGameRow(table, rule);
  table.Register();
  AddEnds(s);
  PutThresholds();
  PutUnit(word);
  if (more) more();
  PutF32(kInput + 48, turn);
  PutF32(kInput + 56, second);
  // Taken after the last fixture write and before the call, so any difference found later was made
  // by the rule. The two bytes of the command word at +124 are the one place allowed to change.
  MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kInput, 128}, {kTarget, 384}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kInput});
  // A seed for v0. If 0x55 is still there afterwards, the rule left the register alone.
  ctx.gpr[lifted::kV0] = 0x55;
  const GuestResult r = CallGuest(ctx, rule, Returns::kWord);
  EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 124, 2}}), "");
  return {Get16(kUnit + 124), r.v0};
}

// ---- turn step and the closing call of every command rule ----

TEST(CommandRule, TurnStepThenTheRuleSteps) {
  // Each of the 11 rules runs against each of the 5 turn values, 55 runs in all. The turn step
  // must act the same way in front of every rule's own work.
  struct Rule {
    const char* name;
    u32 address;
    u16 own;     // bits the rule adds whatever the turn step did
    u32 ends;      // the routine it ends with
    bool input;    // ends with a1 = the RuleInput
    // 100 lies past the band limit of 50, so the direction band rule adds nothing. For the
    // diagonals rule 100 would exceed its limit of 5 and add 0x0810, so that row uses 0.
    float second;  // +56, where no direction bits follow from it
  } rules[] = {
      {"direction band", 0x0015E8A8, 0, game::kPressChoice, true, 100.0f},
      {"diagonals", 0x0015EA58, 0, game::kPressChoice, true, 0.0f},
      {"rear point", 0x0015EB30, 0, game::kPressAlways, false, 100.0f},
      {"own target", 0x0015EC20, 0, game::kSteerTo, false, 100.0f},
      {"back, choice", 0x0015ED38, 0x0040, game::kPressChoice, true, 100.0f},
      {"back, held", 0x0015EE28, 0x0040, game::kPressHeld, false, 100.0f},
      {"back, held 2", 0x0015EEA8, 0x0040, game::kPressHeld, false, 100.0f},
      {"back, always", 0x0015EF00, 0x0040, game::kPressAlways, false, 100.0f},
      {"area centre", 0x0015F130, 0, game::kPressChoice, true, 100.0f},
      {"record point", 0x0015F268, 0, game::kSteerTo, false, 100.0f},
      {"fixed point", 0x0015F360, 0, game::kSteerTo, false, 100.0f},
  };
  // Both limits are inclusive: X = 1.0 sets 0x0020 and X = -1.0 sets 0x0080. Bits are ORed in,
  // which is why 0x0080 with X = 5 ends as 0x00A0 and the opposite turn bit is not cleared.
  struct Turn {
    float x;
    u16 before, after;
  } turns[] = {
      {1.0f, 0x0000, 0x0020},   // X = P
      {-1.0f, 0x0000, 0x0080},  // X = N
      {0.5f, 0x0000, 0x0000},   // between
      {5.0f, 0x0080, 0x00A0},   // bits already set stay set
      {-3.0f, 0x0001, 0x0081},
  };
  for (const Rule& rule : rules) {
    for (const Turn& t : turns) {
      SCOPED_TRACE(std::string(rule.name) + ", X " + std::to_string(t.x));
      StandIns s;
      const RuleRun run = RunRule(s, rule.address, t.before, t.x, rule.second);
      // The rule's own bits join those of the turn step. For "back, choice" with X = -3 and 0x0001
      // set before, 0x0081 | 0x0040 gives 0x00C1.
      EXPECT_EQ(run.word, t.after | rule.own);
      const auto& calls = s.Calls(rule.ends);
      // This must be an ASSERT, because the lines below index calls[0].
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].Arg(0), kUnit);
      if (rule.input) {
        EXPECT_EQ(calls[0].Arg(1), kInput);
      }
      // Only the last call is compared here, since the rear point and area centre rules make other
      // calls before their ending.
      EXPECT_EQ(s.Order().back(), rule.ends);
      if (rule.ends == game::kSteerTo || rule.ends == game::kPressChoice) {
        EXPECT_EQ(run.v0, rule.ends == game::kSteerTo ? 0x64u : 0x61u);
      }
    }
  }
}

// The rule returns the new word in v0 only when it stores one: 0x0080 | 0x0020 = 0xA0. With X = 0
// no bit is added and the seed 0x55 comes back. No other routine may be called in either run.
TEST(CommandRule, TurnOnlyRuleLeavesV0UnlessItSetABit) {
  StandIns s;
  RuleRun run = RunRule(s, 0x0015EC88, 0x0080, 1.0f);
  EXPECT_EQ(run.word, 0x00A0);
  EXPECT_EQ(run.v0, 0xA0u);
  run = RunRule(s, 0x0015EC88, 0x0080, 0.0f);
  EXPECT_EQ(run.word, 0x0080);
  EXPECT_EQ(run.v0, 0x55u);
  EXPECT_TRUE(s.Order().empty());
}

TEST(CommandRule, DirectionBandOfTheSecondMeasure) {
  // For Q from 0 upward three bands overlap: 0x0400 up to 20, 0x0010 from 10 to 40 and 0x0800 from
  // 30 to below 50. So 10 gives 0x0410 and 35 gives 0x0810. Below zero the bands mirror with
  // 0x0400 and 0x0800 swapped, so -35 gives 0x0410.
  struct Case {
    // Held as raw bits so that the table can name negative zero, 0x80000000. It must land on the
    // positive side, like +0, which shows that the side is chosen by comparing and not by the sign
    // bit.
    u32 q;
    u16 bits;
  } cases[] = {
      // clang-format off
      {Bits(0.0f), 0x0400},  {0x80000000u, 0x0400}, {Bits(9.5f), 0x0400},   {Bits(10.0f), 0x0410},
      {Bits(25.0f), 0x0010}, {Bits(35.0f), 0x0810}, {Bits(45.0f), 0x0800},  {Bits(50.0f), 0x0000},
      {Bits(-5.0f), 0x0800}, {Bits(-10.0f), 0x0810}, {Bits(-25.0f), 0x0010}, {Bits(-35.0f), 0x0410},
      {Bits(-45.0f), 0x0400}, {Bits(-50.0f), 0x0000},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Float(k.q));
    StandIns s;
    const RuleRun run = RunRule(s, 0x0015E8A8, 0x0000, 0.0f, Float(k.q));
    EXPECT_EQ(run.word, k.bits);
  }
}

TEST(CommandRule, DiagonalsPastStrictThresholds) {
  struct Case {
    float q;
    u16 bits;
  } cases[] = {{5.5f, 0x0810}, {5.0f, 0}, {0.0f, 0}, {-5.0f, 0}, {-5.5f, 0x0410}};
  // The limits are exclusive here, unlike those of the turn step: exactly 5.0 or -5.0 adds
  // nothing, while 5.5 adds 0x0810 and -5.5 adds 0x0410.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.q);
    StandIns s;
    EXPECT_EQ(RunRule(s, 0x0015EA58, 0x0000, 0.0f, k.q).word, k.bits);
  }
}

TEST(CommandRule, RearPointIs200BehindTheTarget) {
  StandIns s;
  // The 12 bytes at a1 are copied at the moment of the call. The point sits in the rule's stack
  // frame, so reading it after the rule has returned would be too late.
  s.Capture(game::kSteerTo, {StandIns::AtRegister(lifted::kA1, 12)});
  RunRule(s, 0x0015EB30, 0, 0.0f);
  ASSERT_TRUE(CallsAre(s, {game::kSine, game::kCos, game::kSteerTo, game::kPressAlways}));
  // Sine and cosine both receive the angle 0.5 that PutUnit stored at +36 of the target.
  EXPECT_EQ(Float(s.Calls(game::kSine)[0].fpr[0]), 0.5f);
  EXPECT_EQ(Float(s.Calls(game::kCos)[0].fpr[0]), 0.5f);
  const auto& walk = s.Calls(game::kSteerTo)[0];
  EXPECT_EQ(walk.Arg(0), kUnit);
  EXPECT_EQ(Float(walk.fpr[0]), 10.0f);
  // x = 10 + 200 * 0.5, y = 7 copied, z = 20 + 200 * -0.25
  EXPECT_EQ(walk.windows[0], Floats({110.0f, 7.0f, -30.0f}));
  EXPECT_GE(walk.Sp() + 16, walk.Arg(1) + 12);  // the point lies in the rule's own frame
}

TEST(CommandRule, OwnTargetAndFixedPoints) {
  struct Case {
    u32 rule, point;
    float radius;
  } cases[] = {
      {0x0015EC20, kTarget + 16, 10.0f},
      {0x0015F268, kUnit + 128, 0.5f},
      {0x0015F360, 0x003CA440, 0.5f},
  };
  for (const Case& k : cases) {
    StandIns s;
    RunRule(s, k.rule, 0, 0.0f);
    ASSERT_EQ(s.Calls(game::kSteerTo).size(), 1u);
    const auto& walk = s.Calls(game::kSteerTo)[0];
    // The address itself is compared, not the coordinates: these rules pass a pointer straight to
    // the stored point and make no copy on the stack.
    EXPECT_EQ(walk.Arg(1), k.point);
    EXPECT_EQ(Float(walk.fpr[0]), k.radius);
    if (k.rule != 0x0015EC20) {  // a tail call: the walk returns to the rule's caller
      EXPECT_EQ(walk.Ra(), kReturnSentinel);
      EXPECT_EQ(walk.Sp(), kTestSp);
    }
  }
}

TEST(CommandRule, AreaCentreThenThePressChoice) {
  StandIns s;
  s.Capture(game::kSteerTo, {StandIns::AtRegister(lifted::kA1, 12)});
  // The callback is needed because PutUnit clears the mission record. Each centre coordinate is
  // the mean of two corners: (300 - 100) / 2 = 100, (10 + 30) / 2 = 20 and (250 + 50) / 2 = 150.
  RunRule(s, 0x0015F130, 0, 0.0f, 100.0f, [] {
    // inner area x -100 .. 300, z 50 .. 250; y 10 and 30
    PutF32(kMission + 368, 300.0f);
    PutF32(kMission + 372, 10.0f);
    PutF32(kMission + 376, 250.0f);
    PutF32(kMission + 384, -100.0f);
    PutF32(kMission + 388, 30.0f);
    PutF32(kMission + 392, 50.0f);
  });
  ASSERT_TRUE(CallsAre(s, {game::kSteerTo, game::kPressChoice}));
  const auto& walk = s.Calls(game::kSteerTo)[0];
  EXPECT_EQ(Float(walk.fpr[0]), 10.0f);
  EXPECT_EQ(walk.windows[0], Floats({100.0f, 20.0f, 150.0f}));
}

// ---- the weighted press choice ----

TEST(PressChoice, LargestPositiveWeightPicksThePolicy) {
  // With K = 2, A = 1 - |K * Q| scales w1 and w2 but not w0. For Q = 0.3, A is 0.4, so w2 = 0.9
  // becomes 0.36 and beats w0 = 0.3, while w1 = 0.7 becomes 0.28 and loses. For |Q| = 0.6, A is
  // -0.2 and both turn negative. Ties go to the lower index, and index 0 wins when no weight is
  // positive.
  struct Case {
    const char* name;
    float q, w0, w1, w2, w3, centre, offset, ramp;
    u32 policy;  // 0: none
    // a1 is the winning index handed to the policy. v0 is the policy's own result for indexes 1
    // and 2, 1 when the never policy ran, and 2 when weight 3 won and nothing was called.
    u64 a1, v0;
  } cases[] = {
      {"all zero", 0, 0, 0, 0, 0, 0, 0, 0, game::kPressNever, 0, 1},
      {"set-up of the behaviour routines", 0, 1, 0, 0, 0, 0, 0, 0, game::kPressNever, 0, 1},
      {"w1 = w2: lower index", 0, 0, 0.7f, 0.7f, 0.2f, 0, 0, 0, game::kPressHeld, 1, 0x62},
      {"w0 = w1: lower index", 0, 0.7f, 0.7f, 0, 0, 0, 0, 0, game::kPressNever, 0, 1},
      {"weight 3 calls nothing", 0, 0.5f, 0.6f, 0.7f, 0.9f, 0, 0, 0, 0, 0, 2},
      {"|s| = 1.2: A negative", 0.6f, 0, 0.5f, 0.5f, 0, 0, 0, 0, game::kPressNever, 0, 1},
      {"|s| = 1.2 for negative Q", -0.6f, 0, 0.5f, 0.5f, 0, 0, 0, 0, game::kPressNever, 0, 1},
      {"A = 0.4: w2 0.36 over w0 0.3", 0.3f, 0.3f, 0.7f, 0.9f, 0, 0, 0, 0, game::kPressAlways, 2, 0x63},
      {"A = 0.4: w0 0.3 over w1 0.28", 0.3f, 0.3f, 0.7f, 0, 0, 0, 0, 0, game::kPressNever, 0, 1},
      {"bonus ramp full", 0, 0.5f, 0, 0, 0, 10.0f, -20.0f, 1.0f, game::kPressAlways, 2, 0x63},
      {"bonus ramp empty", 0, 0.5f, 0, 0, 0, 10.0f, -5.0f, 0.0f, game::kPressNever, 0, 1},
      {"bonus on a negative w2", 0.6f, 0.3f, 0, 0.5f, 0, 10.0f, -20.0f, 1.0f, game::kPressAlways, 2, 0x63},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kPressChoice);
    table.Register();
    StandIns s;
    s.Add(game::kPressNever);  // returns at once, as the policy does
    s.Add(game::kPressHeld, StandIns::Returns(0x62));
    s.Add(game::kPressAlways, StandIns::Returns(0x63));
    // The bonus is added to w2 after the scaling by A. In the last row w2 is 0.5 * -0.2 = -0.1,
    // yet with a full ramp it still beats w0 = 0.3.
    s.Add(game::kRising, StandIns::ReturnsFloat(k.ramp));
    PutThresholds();
    PutUnit(0x0810);
    PutF32(kInput + 4, k.offset);
    PutF32(kInput + 56, k.q);
    PutF32(kInput + 68, k.w0);
    PutF32(kInput + 72, k.w1);
    PutF32(kInput + 76, k.w2);
    PutF32(kInput + 80, k.w3);
    PutF32(kInput + 84, k.centre);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kInput, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kInput});
    const GuestResult r = CallGuest(ctx, game::kPressChoice, Returns::kWord);
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_EQ(r.v0, k.v0);
    // The ramp is consulted only when the centre at +84 is nonzero. For centre 10 and offset -20
    // it receives 20, 10 and a quarter of the centre, 2.5.
    const bool ramp = k.centre != 0.0f;
    ASSERT_EQ(s.Calls(game::kRising).size(), ramp ? 1u : 0u);
    if (ramp) {
      const auto& call = s.Calls(game::kRising)[0];
      EXPECT_EQ(Float(call.fpr[0]), -k.offset);
      EXPECT_EQ(Float(call.fpr[1]), k.centre);
      EXPECT_EQ(Float(call.fpr[2]), 0.25f * k.centre);
    }
    const std::vector<u32> policies = k.policy == 0 ? std::vector<u32>{} : std::vector<u32>{k.policy};
    std::vector<u32> called;
    // The ramp call is filtered out, so the list compared holds only the policies: at most one,
    // and none when weight 3 wins.
    for (u32 a : s.Order()) {
      if (a != game::kRising) called.push_back(a);
    }
    ASSERT_EQ(called, policies);
    if (k.policy != 0) {
      const auto& call = s.Calls(k.policy)[0];
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), k.a1);
    }
  }
}

// ---- weight rules ----

struct WeightCase {
  const char* name;
  u32 rule;
  float distance, second, expected;
};

TEST(WeightRule, RatiosRampsAndConstants) {
  // Ratio thresholds P / N: 0x43df18 = 4 / 8, 0x43df50 = 4 / 2, 0x43df68 = 2 / 4, 0x43df90 = 4 / 4.
  const WeightCase cases[] = {
      {"1 - R, Q 2", 0x0015E850, 0, 2.0f, 0.5f},
      {"1 - R, Q -4", 0x0015E850, 0, -4.0f, 0.5f},
      {"1 - R, Q twice P", 0x0015E850, 0, 8.0f, -1.0f},
      {"1 - R, Q -0", 0x0015E850, 0, -0.0f, 1.0f},
      {"R, Q 0", 0x0015EA10, 0, 0.0f, 0.0f},
      {"R, Q -1", 0x0015EA10, 0, -1.0f, 0.5f},
      {"R, Q 6", 0x0015EA10, 0, 6.0f, 1.5f},
      {"1 - R, Q 1", 0x0015EAD8, 0, 1.0f, 0.5f},
      {"1 - R, Q -1", 0x0015EAD8, 0, -1.0f, 0.75f},
      {"one", 0x0015EC10, 0, 0, 1.0f},
      {"one again", 0x0015EC78, 0, 0, 1.0f},
      {"ramp 0", 0x0015ECD0, 0.0f, 0, 1.0f},
      {"ramp 20", 0x0015ECD0, 20.0f, 0, 1.0f},
      {"ramp 70", 0x0015ECD0, 70.0f, 0, 0.5f},
      {"ramp 120", 0x0015ECD0, 120.0f, 0, 0.0f},
      {"ramp 130", 0x0015ECD0, 130.0f, 0, 0.0f},
      {"ramp 95", 0x0015ECD0, 95.0f, 0, 0.25f},
  };
  for (const WeightCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.rule);
    table.Register();
    StandIns s;
    s.Strict({k.rule});
    PutThresholds();
    // These must follow PutThresholds, which leaves all six words at zero. P and N differ in the
    // first three pairs, so dividing by the wrong one changes the result.
    PutF32(0x0043df18, 4.0f);
    PutF32(0x0043df1c, 8.0f);
    PutF32(0x0043df50, 4.0f);
    PutF32(0x0043df54, 2.0f);
    PutF32(0x0043df68, 2.0f);
    PutF32(0x0043df6c, 4.0f);
    PutUnit(0x0810);
    PutF32(kInput + 36, k.distance);
    PutF32(kInput + 56, k.second);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kInput, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kInput});
    ctx.gpr[lifted::kV0] = 0x55;
    const GuestResult r = CallGuest(ctx, k.rule, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), k.expected);
    // A weight rule returns in f0 only, so the seed in v0 has to survive the call.
    EXPECT_EQ(r.v0, 0x55u);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

TEST(WeightRule, FallingRampsOfTheDistance) {
  struct Case {
    // The first routine uses the fixed centre 150 and half-width 50 and multiplies the ramp by 1 -
    // |Q| / 4, which may go negative. The second takes both numbers from +96 and +100 of the input
    // and returns the ramp as it is.
    u32 rule;
    float centre, half, second, ramp, expected;
  } cases[] = {
      {0x0015ED90, 150.0f, 50.0f, 2.0f, 0.5f, 0.25f},   // 0.5 x (1 - 2 / 4)
      {0x0015ED90, 150.0f, 50.0f, -6.0f, 1.0f, -0.5f},  // 1 x (1 - 6 / 4)
      {0x0015EE80, 33.0f, -7.0f, 0.0f, 0.375f, 0.375f},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, k.rule);
    table.Register();
    StandIns s;
    s.Add(game::kFalling, StandIns::ReturnsFloat(k.ramp));
    PutThresholds();
    PutF32(0x0043df90, 4.0f);
    PutF32(0x0043df94, 4.0f);
    PutUnit(0);
    // The distance 123 matches no other fixture value, so finding it in the first float argument
    // shows that it came from +36.
    PutF32(kInput + 36, 123.0f);
    PutF32(kInput + 56, k.second);
    PutF32(kInput + 96, 33.0f);
    PutF32(kInput + 100, -7.0f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kInput});
    const GuestResult r = CallGuest(ctx, k.rule, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), k.expected);
    ASSERT_EQ(s.Calls(game::kFalling).size(), 1u);
    const auto& call = s.Calls(game::kFalling)[0];
    EXPECT_EQ(Float(call.fpr[0]), 123.0f);
    EXPECT_EQ(Float(call.fpr[1]), k.centre);
    EXPECT_EQ(Float(call.fpr[2]), k.half);
  }
}

TEST(WeightRule, SquaredDistanceRamps) {
  // The ramp is the square of (d - near) / (far - near). With d = 150 and bounds 100 and 200 that
  // is 0.5 squared, 0.25. The first routine has fixed bounds, 25 and 75. Equal bounds act as a
  // step at the bound. With far = 90 below near = 100, d = 150 gives (50 / -10) squared = 25, with
  // no clamp to 1.
  struct Case {
    const char* name;
    u32 rule;
    float horizontal, x, z, near, far, expected;
  } cases[] = {
      {"+64 25", 0x0015F208, 25, 0, 0, 0, 0, 0.0f},
      {"+64 50", 0x0015F208, 50, 0, 0, 0, 0, 0.25f},
      {"+64 75", 0x0015F208, 75, 0, 0, 0, 0, 1.0f},
      {"+64 1000", 0x0015F208, 1000, 0, 0, 0, 0, 1.0f},
      {"+64 10", 0x0015F208, 10, 0, 0, 0, 0, 0.0f},
      {"d 100 at the near bound", 0x0015F2B8, 0, 60, 80, 100, 200, 0.0f},
      {"d 150", 0x0015F2B8, 0, 90, -120, 100, 200, 0.25f},
      {"d 300", 0x0015F2B8, 0, -180, 240, 100, 200, 1.0f},
      {"d 50 below", 0x0015F2B8, 0, 30, 40, 100, 200, 0.0f},
      {"equal bounds, d 100", 0x0015F2B8, 0, 60, 80, 100, 100, 1.0f},
      {"equal bounds, d 50", 0x0015F2B8, 0, 30, 40, 100, 100, 0.0f},
      {"far below near, d 150", 0x0015F2B8, 0, 90, 120, 100, 90, 25.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.rule);
    table.Register();
    StandIns s;
    s.Strict({k.rule});
    PutUnit(0);
    // These replace the position PutUnit gave the body. The pairs are multiples of 3-4-5
    // triangles, so d is exact: 90 and -120 give 150, whatever the signs.
    PutF32(kBody + 16, k.x);
    PutF32(kBody + 24, k.z);
    PutF32(kInput + 64, k.horizontal);
    PutF32(kInput + 88, k.near);
    PutF32(kInput + 92, k.far);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kInput, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kInput});
    const GuestResult r = CallGuest(ctx, k.rule, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), k.expected);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

TEST(WeightRule, RandomWeightFromTheLow16Bits) {
  // The weight is the low half of the draw divided by 65536, so it stays below 1: 0xFFFF gives
  // 0.99998. The upper half is dropped, as 0x12340000 giving 0 shows, and v0 keeps the masked
  // draw.
  struct Case {
    u32 drawn;
    float expected;
    u64 v0;
  } cases[] = {{0x12340000, 0.0f, 0}, {0x7FFF8000, 0.5f, 0x8000}, {0x0000FFFF, 0.9999847412109375f, 0xFFFF}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, 0x0015F3B8);
    table.Register();
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(k.drawn));
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, 0x0015F3B8, Returns::kWord);
    EXPECT_EQ(s.Calls(game::kRandom).size(), 1u);
    EXPECT_EQ(Float(r.f0), k.expected);
    EXPECT_EQ(r.v0, k.v0);
  }
}

}  // namespace
