// Tests of the strafing gunner's main state routine (generated/guest/lifted_006/0017af30.cpp), a
// function of the per-instruction form, one frame at a time against recording stand-ins: the
// exits by distance and leap, each sight mask through a fixture case table holding the case-body
// addresses with its dash start, the countdown path's dodge and fire choice, the turn path, and
// the budget sweep. Angles and distances are exact in single precision; the turn rate
// w' = d * 0.5 + (w - 0.25 * w) with w = 0.5, d = 1.0 gives 0.875.
#include <bit>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

// The inputs of one frame. The defaults describe a target at 100 straight ahead with both
// countdowns running and no probe hit, which leads to a dash; each test changes only the fields
// that steer the frame elsewhere.
struct Frame1 {
  // d is what kAngleDiff returns and selects the turn path when it is large enough, as 0.25 and
  // -0.125 are. e is what kAngleDist returns on the countdown path, where 0.25 allows the dodge
  // roll and 0.375 does not.
  float distance = 100.0f, d = 0.0f, e = 1.0f;
  i32 mission = 5;
  float body_y = 5.0f, target_y = 50.0f;
  // Start values of the words at +16 and +20. A frame that goes on past the distance check counts
  // them down, 5 to 4; -1 blocks the fire call that depends on the countdown.
  i32 count1 = 5, count2 = 5;
  // Probe results in call order. The dash consumes three, the two-probe rule of the turn and dodge
  // only two.
  std::vector<u32> hits = {0, 0, 0};
  std::vector<u32> draws = {0};
};

struct Seen {
  RecordList<u32> calls;
  RecordList<RecordedCall> states, motions, fires;
  std::vector<u32> ras;  // the return addresses of every call, in order
};

// Rewrites the frame's inputs in guest memory, runs the state routine once and returns its calls.
// The unit is record 0 here. What the frame stored stays in guest memory, so a test must read it
// before the next RunFrame.
Seen RunFrame(Context& ctx, const Frame1& k) {
  const float data[] = {50.0f, 0.25f, 1.5f, 0.25f, 0.125f, -0.5f, 0.625f, 0.5f, 1.0f,
                        0.375f, 0.25f, 0.25f, 0.5f, 0.75f, 40.0f};
  for (u32 i = 0; i < 15; ++i) PutF32(0x0043EC6C + 4 * i, data[i]);
  // Jump targets for the masks 1 to 6, in that order. The masks 0 and 7 have no entry and take the
  // default path.
  const u32 bodies[] = {0x0017B2FC, 0x0017B318, 0x0017B330, 0x0017B338, 0x0017B358, 0x0017B364};
  for (u32 i = 0; i < 6; ++i) Put32(0x004341D0 + 4 * i, bodies[i]);
  Put32(game::kMissionNumber, static_cast<u32>(k.mission));
  Put32(game::kUnitRecords, kBody);
  Put32(game::kUnitRecords + 304, kTarget);
  Put32(game::kUnitRecords + 16, static_cast<u32>(k.count1));
  Put32(game::kUnitRecords + 20, static_cast<u32>(k.count2));
  // Start values unlike the expected results, so that a store can be told from a word left alone:
  // the dash, for one, must turn the 0x66 at +60 into 0.
  Put32(game::kUnitRecords + 32, 0x77);
  Put32(game::kUnitRecords + 36, 0x55);
  Put32(game::kUnitRecords + 60, 0x66);
  PutF32(game::kUnitRecords + 64, 0.5f);
  PutF32(game::kUnitRecords + 72, 7.0f);
  PutF32(game::kUnitRecords + 76, 8.0f);
  // The low bits are there to show that the leap adds its own bit to this 64-bit word and does not
  // replace it: 0x3333 becomes 0x0040000000003333.
  Put64(game::kUnitRecords + 112, 0x0000000000003333ull);
  Put32(game::kUnitRecords + 192, 0x0015D260);
  Put8(game::kUnitRecords + 121, 80);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, k.body_y);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 36, 0.125f);
  Put32(kBody + 220, kParams);
  PutF32(kTarget + 20, k.target_y);
  PutF32(kTarget + 36, 0.0f);
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.distance));
  s.Add(game::kLead);
  // The offset (3, 4, 12) has the whole length 13, since 9 + 16 + 144 = 169, which keeps the
  // arithmetic on it free of rounding in the square root.
  s.Add(game::kVectorSub, WritesOffset(3.0f, 4.0f, 12.0f));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDiff, StandIns::ReturnsFloat(k.d));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
  std::vector<StandIns::Behaviour> hits;
  for (u32 h : k.hits) hits.push_back(StandIns::Returns(h));
  s.Add(game::kProbe, StandIns::Script(hits));
  std::vector<StandIns::Behaviour> draws;
  for (u32 r : k.draws) draws.push_back(StandIns::Returns(r));
  s.Add(game::kRandom, StandIns::Script(draws));
  s.Add(game::kMotionStart);
  // Wider than a byte on purpose: the unit keeps the result in the byte at +121, so 0x1234 must
  // arrive there as 0x34.
  s.Add(game::kSoundRecord, StandIns::Returns(0x1234));
  s.Add(game::kSetState);
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.e));
  s.Add(game::kFirstFire);
  s.Add(game::kSecondFire);
  s.Add(game::kCentre);
  s.Strict({game::kFirstState});
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuestFrom(ctx, game::kFirstState, kCaller);
  return {s.Order(), s.Calls(game::kSetState), s.Calls(game::kMotionStart), s.Calls(game::kFirstFire),
          ReturnAddresses(s)};
}

// The calls written in a stretch return to its own address + 16, + 24, ... in the order of its
// text: the entry's aim (+ 16 to + 56), leap (+ 64 to + 80), arc sine (+ 88) and three probes
// (+ 96 to + 160); a case body's draw; the dash start after the default choice's draw; the
// countdown path's test and roll, two-probe rule (draw + 80), side move and three fire calls; the
// turn path's wrap, two-probe rule and side move; the frame end's centre.
constexpr u32 kDefault = 0x0017B370, kCountdown = 0x0017B440, kTurnLoaded = 0x0017B674;
constexpr u32 kFrameEnd = 0x0017B83C;
const std::vector<u32> kAimSites = {game::kFirstState + 16, game::kFirstState + 24, game::kFirstState + 32,
                                    game::kFirstState + 40, game::kFirstState + 48, game::kFirstState + 56};
// Turns offsets within a stretch into full return addresses. Comparing these as well as the order
// tells apart two calls of the same routine from different places.
std::vector<u32> Sites(u32 base, std::initializer_list<u32> offsets) {
  std::vector<u32> out;
  for (u32 o : offsets) out.push_back(base + o);
  return out;
}

// The calls shared by every tested frame that passes the distance check; the paths part only after
// kAngleDiff has returned.
const std::vector<u32> kAim = {game::kTargetDistance, game::kLead, game::kVectorSub,
                               game::kAtan2,          game::kWrap, game::kAngleDiff};
// Each probe needs its own direction, hence a sine and a cosine before each one. All three probes
// run even when the first hits, because the mask needs every bit.
const std::vector<u32> kThree = {game::kSine,  game::kCos,  game::kProbe, game::kSine, game::kCos,
                                 game::kProbe, game::kSine, game::kCos,   game::kProbe};
const std::vector<u32> kTwo = {game::kSine, game::kCos, game::kProbe, game::kSine, game::kCos, game::kProbe};

std::vector<u32> Cat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each hit rules out one side: the first probe side 1, the second side -1, the third side 0. Mask
// 1 thus leaves -1 and 0, chosen by a draw split at 0x8000; mask 3 leaves only 0 and needs no
// draw. With all clear or all hit the draw picks among three. The sides 1, 0 and -1 go with the
// motions 5, 3 and 4.
TEST(StrafeMain, SightMasksThroughTheCaseTableStartADash) {
  struct Case {
    u32 mask, r;
    u32 side, motion;
    bool draws;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0x0000, 1, 5, true},  {7, 0x5556, 0, 3, true},  {7, 0xFFFF, 0xFFFFFFFF, 4, true},
      {1, 0x8000, 0xFFFFFFFF, 4, true}, {1, 0x7FFF, 0, 3, true}, {2, 0x8000, 1, 5, true},
      {3, 0, 0, 3, false},      {4, 0x8000, 0xFFFFFFFF, 4, true}, {4, 0, 1, 5, true},
      {5, 0, 0xFFFFFFFF, 4, false}, {6, 0, 1, 5, false},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kFirstState);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << k.mask << " r " << k.r);
    Context ctx = NewGuestContext();
    Frame1 f;
    // Bit 0 is the first probe, bit 2 the third: mask 6 gives the hits 0, 1, 1.
    f.hits = {k.mask & 1, k.mask >> 1 & 1, k.mask >> 2 & 1};
    f.draws = {k.r};
    // One case runs in mission 7 to cover the shorter dash time, 60 in the word at +32 where
    // mission 5 gives 120.
    f.mission = k.mask == 6 ? 7 : 5;
    const Seen seen = RunFrame(ctx, f);
    std::vector<u32> tail;
    if (k.draws) tail.push_back(game::kRandom);
    tail.insert(tail.end(), {game::kMotionStart, game::kSoundRecord, game::kSetState, game::kCentre});
    EXPECT_EQ(seen.calls, Cat({kAim, {game::kArcSin}, kThree, tail}));
    const u32 bodies[] = {0x0017B2FC, 0x0017B318, 0x0017B330, 0x0017B338, 0x0017B358, 0x0017B364};
    // The subtraction is unsigned, so mask 0 wraps to 0xFFFFFFFF and fails the test just as mask 7
    // does with 6. One comparison thus sends both to the default address.
    const u32 body = k.mask - 1 < 6 ? bodies[k.mask - 1] : kDefault;
    std::vector<u32> ras = Cat({kAimSites, Sites(game::kFirstState, {88, 96, 104, 112, 120, 128, 136, 144, 152, 160})});
    if (k.draws) ras.push_back(body + 16);
    // The dash start lies in the default stretch and is shared by all cases, so these three sites
    // do not depend on the mask; only the draw's return address does.
    ras = Cat({ras, Sites(kDefault, {24, 32, 40}), {kFrameEnd + 16}});
    EXPECT_EQ(seen.ras, ras);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side);
    EXPECT_EQ(seen.motions[0].Arg(1), k.motion);
    EXPECT_EQ(seen.motions[0].Arg(2), 300u);
    EXPECT_EQ(seen.motions[0].Arg(3), 1u);
    EXPECT_EQ(seen.states[0].Arg(1), game::kDash);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), k.mask == 6 ? 60u : 120u);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 0x34u);
    EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(0.75f));
    EXPECT_EQ(Get32(game::kUnitRecords + 52), Bits(0.25f));
    EXPECT_EQ(Get32(game::kUnitRecords + 60), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 4u);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), 4u);
    EXPECT_EQ(GetF32(game::kUnitRecords + 72), 10.0f);  // y 5 is below the height limit 40
    EXPECT_EQ(GetF32(game::kUnitRecords + 76), 20.0f);
  }
}

// Walks the paths that the mask test leaves out, with values on or just beside the limits, so that
// a strict comparison can be told from an inclusive one.
TEST(StrafeMain, ExitsLeapTurnDodgeAndFireChoice) {
  GuestTable table;
  AddGameRow(table, game::kFirstState);
  table.Register();
  {
    SCOPED_TRACE("beyond 400");
    Context ctx = NewGuestContext();
    Frame1 f;
    // 400 + 1/32 is exact in single precision and lies just beyond the limit. The frame ends after
    // the distance call: no countdown is stepped and even the closing kCentre is left out.
    f.distance = 400.03125f;
    const Seen seen = RunFrame(ctx, f);
    EXPECT_EQ(seen.calls, std::vector<u32>{game::kTargetDistance});
    EXPECT_EQ(seen.ras, std::vector<u32>{game::kFirstState + 16});
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 5u);
  }
  {
    SCOPED_TRACE("leap in mission 31");
    Context ctx = NewGuestContext();
    Frame1 f;
    f.mission = 31;
    // Above 90, as the leap requires, and above the height limit 40 too. Below 40 the frame stores
    // the body's x in the word at +72, as the dash test shows, and the leap heading expected there
    // would be lost.
    f.body_y = 90.5f;
    f.target_y = 19.5f;
    const Seen seen = RunFrame(ctx, f);
    EXPECT_EQ(seen.calls, Cat({kAim, {game::kAtan2, game::kMotionStart, game::kSetState, game::kCentre}}));
    EXPECT_EQ(seen.ras, Cat({kAimSites, Sites(game::kFirstState, {64, 72, 80}), {kFrameEnd + 16}}));
    EXPECT_EQ(seen.states[0].Arg(1), game::kLeap);
    EXPECT_EQ(seen.motions[0].Arg(1), 10u);
    EXPECT_EQ(seen.motions[0].Arg(3), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 72), Bits(0.5f));  // the leap heading; y 90.5 is above the limit
    EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0040000000003333ull);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0u);
    EXPECT_EQ(GetF32(game::kUnitRecords + 68), 1.5f);
  }
  {
    SCOPED_TRACE("mission 31 with the body at 90: no leap");
    Context ctx = NewGuestContext();
    Frame1 f;
    f.mission = 31;
    // Exactly 90 must not leap: with all else as in the block before, the frame falls through to
    // the ordinary dash.
    f.body_y = 90.0f;
    f.target_y = 19.5f;
    EXPECT_EQ(RunFrame(ctx, f).states[0].Arg(1), game::kDash);
  }
  for (float d : {0.25f, -0.125f}) {
    SCOPED_TRACE(d);
    Context ctx = NewGuestContext();
    Frame1 f;
    f.d = d;
    // Only the first probe hits, so side 1 follows without a draw. This is the reverse of the dash
    // masks, where a hit of the first probe rules side 1 out; the two rules cannot share a table.
    f.hits = {1, 0};
    f.mission = 3;
    const Seen seen = RunFrame(ctx, f);
    EXPECT_EQ(
        seen.calls,
        Cat({kAim, {game::kWrap}, kTwo, {game::kMotionStart, game::kSoundRecord, game::kSetState, game::kCentre}}));
    EXPECT_EQ(seen.ras,
              Cat({kAimSites, Sites(kTurnLoaded, {16, 24, 32, 40, 48, 56, 64, 80, 88, 96}), {kFrameEnd + 16}}));
    // For d = 0.25 this is 0.125 + 0.375 = 0.5 and the body's yaw becomes 0.625; for d = -0.125 it
    // is -0.0625 + 0.375 = 0.3125 and the yaw 0.4375. All are exact, so the floats may be compared
    // for equality.
    const float w = d * 0.5f + (0.5f - 0.25f * 0.5f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), w);
    EXPECT_EQ(GetF32(kBody + 36), w + 0.125f);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 1u);
    EXPECT_EQ(seen.states[0].Arg(1), game::kEvade);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 90u);
  }
  // Cases of the countdown path. A small e allows a roll, which leads to the dodge on 4 and fails
  // on 1. After that the distance chooses: 200.5 takes the first helper, 200 the second. With the
  // first countdown at -1 the second helper is used even at 300, through a call of its own at +
  // 112.
  struct Fire {
    const char* what;
    i32 count1, count2;
    float distance, e;
    std::vector<u32> draws;
    std::vector<u32> tail;
    std::vector<u32> sites;  // the tail's return addresses, from the countdown path's address
  };
  // clang-format off
  const Fire fires[] = {
      {"dodge, both probes blocked", 0, 5, 100.0f, 0.25f, {4, 0x8000},
       Cat({{game::kRandom}, kTwo, {game::kRandom, game::kMotionStart, game::kSoundRecord, game::kSetState}}),
       {24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104}},
      {"roll fails: first helper beyond 200", 0, 0, 200.5f, 0.25f, {1}, {game::kRandom, game::kFirstFire}, {24, 120}},
      {"at the tolerance: no roll, second helper at 200", 0, 0, 200.0f, 0.375f, {}, {game::kSecondFire}, {128}},
      {"second countdown -1 blocks both", -1, -1, 300.0f, 1.0f, {}, {}, {}},
      {"first countdown -1: second helper", -1, 0, 300.0f, 1.0f, {}, {game::kSecondFire}, {112}},
  };
  // clang-format on
  for (const Fire& k : fires) {
    SCOPED_TRACE(k.what);
    Context ctx = NewGuestContext();
    Frame1 f;
    f.distance = k.distance;
    f.count1 = k.count1;
    f.count2 = k.count2;
    f.e = k.e;
    f.hits = {1, 1};
    // Where no draw is expected the script still gets one value, so it is not empty; an unwanted
    // draw would show up in the call order.
    f.draws = k.draws.empty() ? std::vector<u32>{0} : k.draws;
    const Seen seen = RunFrame(ctx, f);
    EXPECT_EQ(seen.calls, Cat({kAim, {game::kArcSin, game::kAngleDist}, k.tail, {game::kCentre}}));
    // The arc sine is the last call in the entry stretch; kAngleDist is the first in the countdown
    // stretch, whose address is the base for the offsets in sites.
    std::vector<u32> ras = Cat({kAimSites, {game::kFirstState + 88, kCountdown + 16}});
    for (u32 o : k.sites) ras.push_back(kCountdown + o);
    ras.push_back(kFrameEnd + 16);
    EXPECT_EQ(seen.ras, ras);
    // Only the dodge changes the state. With both probes blocked its second draw, 0x8000, picks
    // side -1 and so motion 4.
    if (!seen.states.empty()) {
      EXPECT_EQ(seen.states[0].Arg(1), game::kEvade);
      EXPECT_EQ(Get32(game::kUnitRecords + 36), 0xFFFFFFFFu);
      EXPECT_EQ(seen.motions[0].Arg(1), 4u);
    }
  }
}

// Repeats whole frames under BudgetSweep, one variant for each of the three long paths through the
// routine: dash, turn and countdown.
TEST(StrafeMain, BudgetSweepOverDashTurnAndCountdownPaths) {
  GuestTable table;
  AddGameRow(table, game::kFirstState);
  table.Register();
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    const auto run = [&](Context& ctx) {
      Frame1 f;
      // Only the third probe hits, mask 4, so the dash variant makes a draw: 0x8000 picks side -1.
      // In the turn variant the first two zeros leave both probes clear.
      f.hits = {0, 0, 1};
      f.draws = {0x8000, 0};
      if (variant == 1) f.d = 0.5f;
      if (variant == 2) f.count1 = 0;
      const Seen seen = RunFrame(ctx, f);
      std::string out;
      // One run is reduced to a string: the order of the calls, then the unit's words that these
      // paths write. A call or store that went wrong in a run changes the text.
      for (u32 a : seen.calls) out += std::to_string(a) + " ";
      for (u32 o : {16u, 20u, 32u, 36u, 48u, 52u, 64u, 72u, 121u})
        out += std::to_string(Get32(game::kUnitRecords + o)) + " ";
      return out;
    };
    const auto units = BudgetSweep(run, game::kFirstState, game::kEvade);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kFirstState);
  }
}

}  // namespace
