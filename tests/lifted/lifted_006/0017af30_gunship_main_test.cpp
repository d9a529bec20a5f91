// Tests of the hovering gunship's main state routine (generated/guest/lifted_006/0017af30.cpp), a
// function of the per-instruction form, against recording stand-ins: each sight mask with the
// path probes scripted and a fixture case table holding the case-body addresses, the exits, and
// the budget sweep. Aim: V = (3, 4, 12), 4 / 13 rounded toward zero is 0x3E9D89D8 (exact
// fractions). Heading goal of a turn: K58 * (5 - 2^-30 * (5 * float(r))) + (K54 * side + yaw)
// with K54 = 0.5, K58 = 0.125, yaw 0.125: r = 0 gives 0.625 - 0.375 = 0.25 (side -1) or 1.25
// (side +1); r = 2^30 gives the factor 0 and so 0.5 * side + 0.125.
#include <bit>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

// The defaults take the plain route: in range, not mission 18, and with equal gate values, which
// skip the early random draw. Each test changes only the fields that its path depends on.
struct MainSetup {
  float distance = 100.0f;
  i32 mission = 3;
  float body_x = 150.0f, body_y = 5.0f;
  float gate_a = 0.0f, gate_b = 0.0f;
  u32 mask = 0;
  std::vector<u32> draws;
};

struct MainRun {
  RecordList<u32> calls;
  RecordList<RecordedCall> probes, states;
  std::vector<u32> ras;  // the return addresses of every call, in order
};

// Writes all the memory the routine reads or changes, so one run does not depend on what an
// earlier run left behind.
void Lay(const MainSetup& k) {
  const float data[] = {0.0625f, 0.25f, 2.0f, 88.0f, 99.0f, 0.125f, 0.25f, -0.5f, 0.625f,
                        0.5f,    0.5f,  0.5f, 0.5f, 0.375f, 0.5f,  0.125f};
  // The floats lie 4 bytes apart, so the last two entries, 0.5 and 0.125, land at 0x0043ED54 and
  // 0x0043ED58, the K54 and K58 of the heading goal.
  for (u32 i = 0; i < 16; ++i) PutF32(0x0043ED1C + 4 * i, data[i]);
  const u32 bodies[] = {0x0017CD48, 0x0017CD64, 0x0017CD7C, 0x0017CD84, 0x0017CD9C, 0x0017CDA8};
  // The routine jumps through this table, so it must hold real addresses of the case bodies. Entry
  // i serves mask i + 1.
  for (u32 i = 0; i < 6; ++i) Put32(0x00434200 + 4 * i, bodies[i]);
  Put32(game::kMissionNumber, static_cast<u32>(k.mission));
  Put32(game::kUnitRecords, kBody);
  Put32(game::kUnitRecords + 304, kTarget);
  // Starting at 1 separates the exits: those past the aim and the gate count it down to 0, and the
  // earlier ones leave 1.
  Put32(game::kUnitRecords + 16, 1);
  // The values 0x77, 0x55 and 0x66 are markers; a test that still finds one knows that the path
  // left the field alone.
  Put32(game::kUnitRecords + 32, 0x77);
  Put32(game::kUnitRecords + 36, 0x55);
  Put32(game::kUnitRecords + 60, 0x66);
  Put32(game::kUnitRecords + 192, 0);
  PutF32(kBody + 16, k.body_x);
  PutF32(kBody + 20, k.body_y);
  PutF32(kBody + 24, 40.0f);
  PutF32(kBody + 36, 0.125f);
}

// Runs the routine once over a fresh layout and returns the record of its calls. The context comes
// from the caller so that the budget sweep can supply its own.
MainRun RunMain(Context& ctx, const MainSetup& k) {
  Lay(k);
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.distance));
  s.Add(game::kTurnTo);
  s.Add(game::kVectorSub, WritesOffset(3.0f, 4.0f, 12.0f));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  // The wrap hands its argument back unchanged, so the stored headings are the plain sums: 0.5 +
  // 0.25 = 0.75 for the aim and 0.125 + 0.5 = 0.625 for the waypoint.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  // This pitch is below the limit 0.625 and is therefore stored as it is.
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
  // Probe n answers with bit n of the mask, in call order, so mask 5 means that the first and
  // third probes report 1.
  s.Add(game::kProbe, StandIns::Script({StandIns::Returns(k.mask & 1), StandIns::Returns(k.mask >> 1 & 1),
                                  StandIns::Returns(k.mask >> 2 & 1)}));
  s.Capture(game::kProbe, {StandIns::AtRegister(lifted::kA2, 12)});
  s.Add(game::kSetState);
  std::vector<StandIns::Behaviour> draws;
  for (u32 r : k.draws) draws.push_back(StandIns::Returns(r));
  // A path without draws still gets one scripted value, so the script is never empty.
  if (draws.empty()) draws.push_back(StandIns::Returns(0));
  s.Add(game::kRandom, StandIns::Script(draws));
  s.Strict({game::kGunshipMainState});
  // The gate values reach the routine in two float registers that it reads as its caller left
  // them, so they are set just before the call.
  ctx.fpr[21] = Bits(k.gate_a);
  ctx.fpr[22] = Bits(k.gate_b);
  SetArgs(ctx, {game::kUnitRecords, kBody});
  CallGuestFrom(ctx, game::kGunshipMainState, kCaller);
  return {s.Order(), s.Calls(game::kProbe), s.Calls(game::kSetState), ReturnAddresses(s)};
}

// The calls written in a stretch return to its own address + 16, + 24, ... in the order of its
// text: the entry's distance and turns (+ 16 to + 32), waypoint (+ 40 to + 56), aim (+ 64 to
// + 88), gate (+ 96, + 104) and three probes (+ 112 to + 176); a case body's draw; the leave
// step after the default body's draw, whichever body ran: the hover's state, the circling's, the
// turn's and its draw.
constexpr u32 kDefaultBody = 0x0017CDB4, kLeave = kDefaultBody + 16;
std::vector<u32> Sites(u32 base, std::initializer_list<u32> offsets) {
  std::vector<u32> out;
  for (u32 o : offsets) out.push_back(base + o);
  return out;
}
// The offsets 40 to 56 are missing because they belong to the waypoint calls, which only the close
// mission 18 path makes.
const std::vector<u32> kHeadSites = Sites(game::kGunshipMainState, {16, 24, 32, 64, 72, 80, 88});
// The gate's two sites, 96 and 104, are skipped in the same way, since equal gate values make no
// call there.
const std::vector<u32> kProbeSites = Sites(game::kGunshipMainState, {112, 120, 128, 136, 144, 152, 160, 168, 176});

const std::vector<u32> kHead = {game::kTargetDistance, game::kTurnTo, game::kTurnTo, game::kVectorSub,
                                game::kAtan2,          game::kWrap,   game::kArcSin};
const std::vector<u32> kProbes = {game::kSine,  game::kCos,  game::kProbe, game::kSine, game::kCos,
                                  game::kProbe, game::kSine, game::kCos,   game::kProbe};

// The rows pin each body's choice. Masks 1, 2 and 4 split at a low half of 0x8000, masks 3, 5 and
// 6 have a fixed outcome, and masks 0 and 7 share the default body. The draw 0x18000 for mask 2
// shows that the high half is ignored. Side 0 leads to circling and a side of 1 or -1 to the turn,
// except that hovering also stores a side.
TEST(GunshipMain, EachSightMaskThroughItsCaseBody) {
  struct Case {
    u32 mask;
    std::vector<u32> draws;
    u32 side, state, frames, heading;
    u32 draw_count;
  };
  // clang-format off
  const Case cases[] = {
      {0, {0x0000, 0}, 1, game::kGunshipHover, 90, 0x66, 1},                // default: 2 - 0 = 2, hover, y 5: +1
      {7, {0x4000, 0}, 1, game::kTurnFire, 0x77, Bits(1.25f), 2},     // default: 2 - 1 = 1
      {1, {0x8000, 0}, 0xFFFFFFFF, game::kTurnFire, 0x77, Bits(0.25f), 2},
      {1, {0x7FFF, 0}, 0, game::kGunshipCircle, 180, 0x66, 1},
      {2, {0x18000, 0x40000000}, 1, game::kTurnFire, 0x77, Bits(0.625f), 2},
      {3, {}, 0, game::kGunshipCircle, 180, 0x66, 0},
      {4, {0x8000, 0}, 0xFFFFFFFF, game::kTurnFire, 0x77, Bits(0.25f), 2},
      {4, {0x7FFF, 0x40000000}, 1, game::kTurnFire, 0x77, Bits(0.625f), 2},
      {5, {0x40000000}, 0xFFFFFFFF, game::kTurnFire, 0x77, Bits(-0.375f), 1},
      {6, {0}, 1, game::kTurnFire, 0x77, Bits(1.25f), 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << k.mask << " draw " << (k.draws.empty() ? 0 : k.draws[0]));
    GuestTable table;
    AddGameRow(table, game::kGunshipMainState);
    table.Register();
    Context ctx = NewGuestContext();
    MainSetup setup;
    setup.mask = k.mask;
    setup.draws = k.draws;
    const MainRun run = RunMain(ctx, setup);
    std::vector<u32> expected = kHead;
    expected.insert(expected.end(), kProbes.begin(), kProbes.end());
    // Masks 3, 5 and 6 decide without a draw, so for them the first scripted value goes to the
    // turn's heading, if there is a turn.
    const bool body_draw = k.mask == 0 || k.mask == 7 || k.mask == 1 || k.mask == 2 || k.mask == 4;
    if (body_draw) expected.push_back(game::kRandom);
    expected.push_back(game::kSetState);
    // The turn draws for its heading only after the state is set, so this draw comes last.
    if (k.state == game::kTurnFire) expected.push_back(game::kRandom);
    EXPECT_EQ(run.calls, expected);
    const u32 bodies[] = {0x0017CD48, 0x0017CD64, 0x0017CD7C, 0x0017CD84, 0x0017CD9C, 0x0017CDA8};
    std::vector<u32> ras = kHeadSites;
    ras.insert(ras.end(), kProbeSites.begin(), kProbeSites.end());
    // The subtraction is unsigned: mask 0 wraps to 0xFFFFFFFF and mask 7 gives 6, so both fail the
    // test and take the default body.
    if (body_draw) ras.push_back((k.mask - 1 < 6 ? bodies[k.mask - 1] : kDefaultBody) + 16);
    // The leave step is common to all bodies, so these return addresses depend only on the state
    // chosen and not on the mask.
    if (k.state == game::kGunshipHover) ras.push_back(kLeave + 8);
    if (k.state == game::kGunshipCircle) ras.push_back(kLeave + 16);
    if (k.state == game::kTurnFire) ras.insert(ras.end(), {kLeave + 24, kLeave + 32});
    EXPECT_EQ(run.ras, ras);
    EXPECT_EQ(run.states[0].Arg(1), k.state);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), k.frames);
    EXPECT_EQ(Get32(game::kUnitRecords + 60), k.heading);
    // Of the three states only hovering installs the routine at + 192.
    EXPECT_EQ(Get32(game::kUnitRecords + 192), k.state == game::kGunshipHover ? 0x0015D260u : 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);  // counted down on these exits
    EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(0.75f));
    EXPECT_EQ(Get32(game::kUnitRecords + 52), Bits(0.25f));
    // The three probes: h - a, a + h, h with the probe angle 0.5; end point B - D * (sin, cos).
    ASSERT_EQ(run.probes.size(), 3u);
    for (const RecordedCall& probe : run.probes) {
      EXPECT_EQ(probe.Arg(0), kBody);
      EXPECT_EQ(probe.Arg(1), kBody + 16);
      EXPECT_EQ(probe.fpr[0], Bits(1.0f));
      const std::vector<u8>& end = probe.windows[0];
      EXPECT_EQ(end[0] | end[1] << 8 | end[2] << 16 | static_cast<u32>(end[3]) << 24, Bits(100.0f));   // 150 - 50
      EXPECT_EQ(end[8] | end[9] << 8 | end[10] << 16 | static_cast<u32>(end[11]) << 24, Bits(65.0f));  // 40 + 25
    }
  }
}

// Each block runs one way out of the routine on a fresh context, from the earliest exit to the
// hover's side.
TEST(GunshipMain, RangeWaypointChanceAndHoverSide) {
  GuestTable table;
  AddGameRow(table, game::kGunshipMainState);
  table.Register();
  {
    SCOPED_TRACE("out of range");
    Context ctx = NewGuestContext();
    MainSetup k;
    // One thirty-second past the limit of 400. The distance is still stored at + 56 before the
    // routine gives up, and the countdown stays at 1.
    k.distance = 400.03125f;
    const MainRun run = RunMain(ctx, k);
    EXPECT_EQ(run.calls, std::vector<u32>{game::kTargetDistance});
    EXPECT_EQ(run.ras, std::vector<u32>{game::kGunshipMainState + 16});
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 400.03125f);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 1u);
  }
  {
    SCOPED_TRACE("mission 18, close, x = 150: the middle waypoint (-44, 99)");
    Context ctx = NewGuestContext();
    MainSetup k;
    k.mission = 18;
    // A distance of 19 is below the limit of 20, which itself no longer counts as close, as the
    // next block shows. This path leaves for the timed state before any aiming, so the vector
    // difference never appears.
    k.distance = 19.0f;
    const MainRun run = RunMain(ctx, k);
    EXPECT_EQ(run.calls, (std::vector<u32>{game::kTargetDistance, game::kTurnTo, game::kTurnTo, game::kAtan2,
                                           game::kWrap, game::kSetState}));
    EXPECT_EQ(run.ras, Sites(game::kGunshipMainState, {16, 24, 32, 40, 48, 56}));
    EXPECT_EQ(run.states[0].Arg(1), game::kGunshipTimed);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 60u);
    EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(0.625f));  // 0.125 + 0.5
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 1u);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 0x55u);
  }
  {
    SCOPED_TRACE("mission 18 at 20: not close");
    Context ctx = NewGuestContext();
    MainSetup k;
    k.mission = 18;
    k.distance = 20.0f;
    k.mask = 3;
    EXPECT_EQ(RunMain(ctx, k).states[0].Arg(1), game::kGunshipCircle);
  }
  // The two draws lie either side of one tenth: 6553 * 10 = 65530 stays under 65536 and 6554 * 10
  // = 65540 does not.
  for (u32 r : {6553u, 6554u}) {
    SCOPED_TRACE(r);
    Context ctx = NewGuestContext();
    MainSetup k;
    // Exactly 400 is still in range, the counterpart of the first block.
    k.distance = 400.0f;
    k.gate_a = 1.0f;
    k.gate_b = -1.0f;
    // Mask 3 circles without a draw, so the only random call in these runs is the gate's.
    k.mask = 3;
    k.draws = {r};
    const MainRun run = RunMain(ctx, k);
    std::vector<u32> expected = kHead;
    expected.push_back(game::kRandom);
    std::vector<u32> ras = kHeadSites;
    ras.push_back(game::kGunshipMainState + 96);
    if (r == 6553) {
      expected.push_back(game::kSetState);
      ras.push_back(game::kGunshipMainState + 104);
      EXPECT_EQ(run.states[0].Arg(1), game::kTurnFire);
      // The early turn goes straight to the aim heading 0.75, with no offset to a side.
      EXPECT_EQ(Get32(game::kUnitRecords + 60), Bits(0.75f));
      EXPECT_EQ(Get32(game::kUnitRecords + 16), 1u);
      EXPECT_EQ(Get32(game::kUnitRecords + 36), 0x55u);
    } else {
      expected.insert(expected.end(), kProbes.begin(), kProbes.end());
      expected.push_back(game::kSetState);
      ras.insert(ras.end(), kProbeSites.begin(), kProbeSites.end());
      ras.push_back(kLeave + 16);
      EXPECT_EQ(run.states[0].Arg(1), game::kGunshipCircle);
    }
    EXPECT_EQ(run.calls, expected);
    EXPECT_EQ(run.ras, ras);
  }
  // Mask 0 with a draw of 0 leads to hovering, where the side comes from the height: strictly
  // below -30 gives -1, and -30 itself gives 1.
  for (float y : {-31.0f, -30.0f}) {
    SCOPED_TRACE(y);
    Context ctx = NewGuestContext();
    MainSetup k;
    k.body_y = y;
    k.draws = {0};
    RunMain(ctx, k);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), y < -30.0f ? 0xFFFFFFFFu : 1u);
  }
}

// The three masks cover the default body, a case body that draws and one that does not.
TEST(GunshipMain, BudgetSweepOverCaseBodyAndDefault) {
  GuestTable table;
  AddGameRow(table, game::kGunshipMainState);
  table.Register();
  for (u32 mask : {0u, 4u, 6u}) {
    SCOPED_TRACE(mask);
    // The run is boiled down to one string of the calls and the fields the routine writes, so that
    // two runs can be compared whole.
    const auto run = [&](Context& ctx) {
      MainSetup k;
      k.mask = mask;
      // For mask 4 the first value picks side -1 and the second sets the heading. Mask 6 draws
      // nothing in its body, so 0x8000 goes to the heading instead.
      k.draws = {0x8000, 0};
      const MainRun r = RunMain(ctx, k);
      std::string out;
      for (u32 a : r.calls) out += std::to_string(a) + " ";
      for (u32 o : {16u, 32u, 36u, 48u, 52u, 56u, 60u, 192u})
        out += std::to_string(Get32(game::kUnitRecords + o)) + " ";
      return out;
    };
    const auto units = BudgetSweep(run, game::kGunshipMainState, game::kGunshipCircle);
    // An empty list would mean that the sweep had charged nothing, and front() below needs at
    // least one element.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kGunshipMainState);
  }
}

}  // namespace
