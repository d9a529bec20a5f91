// Tests of the patrol kind's init and of the empty routine 0x184148
// (generated/guest/lifted_006/00183b10.cpp), against recording stand-ins; the delays and the
// waypoint index are worked out by hand from ((5k + b) * r1) >> 16, k = (r2 * 5) >> 16 and
// i = (r3 * 9) >> 16.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kInit = 0x00186168, kEmpty = 0x00184148;
constexpr u32 kBody = 0x01000000, kParams = 0x01001000;

// Mode 26 takes the root-walk state, keeps the body where it is and draws twice. The other modes
// tested take the patrol state and spend a third draw on a starting waypoint, to which the body is
// moved.
TEST(PatrolInit, StateWaypointDelayAndSoundByMode) {
  struct Case {
    i32 mode;
    u8 base;
    u32 r1, r2, r3;
    u32 delay, start;  // start: the waypoint entry, 99 = none
    // Only the low byte of the sound result is kept in the record: 0x12345 is stored as 0x45.
    u32 voice, voice_byte;
  };
  const Case cases[] = {
      // k = (0xCCCD * 5) >> 16 = 4: (20 + 30) * 0x8000 >> 16 = 25; i = 0xFFFF * 9 >> 16 = 8.
      {3, 30, 0xAAAA8000, 0x0000CCCD, 0x0001FFFF, 25, 8, 0x12345, 0x45},
      // base 0, k 0: delay 0; i = 0x8000 * 9 >> 16 = 4.
      {0, 0, 0x0000FFFF, 0x00000000, 0x00008000, 0, 4, 0, 0},
      // mode 26: two draws, no waypoint; (0 + 200) * 0xFFFF >> 16 = 199.
      {26, 200, 0x0000FFFF, 0x00000000, 0, 199, 99, 0x80, 0x80},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kInit);
    table.Register();
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    // Entries are 8 bytes, x then z, and every entry differs. Entry 8 is (108, -58), so the final
    // position reveals which one was used.
    for (u32 i = 0; i < 12; ++i) {
      PutF32(0x003CC320 + 8 * i, 100.0f + static_cast<float>(i));
      PutF32(0x003CC324 + 8 * i, -50.0f - static_cast<float>(i));
    }
    Put32(game::kUnitRecords, kBody);
    Put64(game::kUnitRecords + 112, 0x00C0000000000001ull);
    // Mode 26 must store 0 here, which the 0xEE filling makes visible.
    Put32(game::kUnitRecords + 36, 0xEEEEEEEE);
    Put8(game::kUnitRecords + 121, 0xEE);
    Put16(kBody + 2, 0x0004);
    PutF32(kBody + 16, 1.0f);
    PutF32(kBody + 20, 2.0f);
    PutF32(kBody + 24, 3.0f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 256}, {0x003CC320, 96}});
    StandIns s;
    // In mode 26 the third result stays unused; the call list below fails if it is drawn.
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2), StandIns::Returns(k.r3)}));
    s.Add(game::kSetState);
    s.Add(game::kSoundRecord, StandIns::Returns(k.voice));
    s.Capture(game::kSoundRecord, {StandIns::At(kBody + 16, 12)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kInit);
    const bool root = k.mode == 26;
    if (root) {
      ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kSoundRecord}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kRandom, game::kSoundRecord}));
    }
    // Return addresses tie each call to its place in the guest code. The two state changes come
    // from different branches, 0x186220 and 0x186238, while the sound call at 0x186298 is shared.
    const std::vector<u32> ras = root ? std::vector<u32>{0x1861C4, 0x1861CC, 0x186220, 0x186298}
                                      : std::vector<u32>{0x1861C4, 0x1861CC, 0x186238, 0x186240, 0x186298};
    std::vector<u32> seen;
    for (const RecordedCall& r : s.Calls(game::kRandom)) seen.push_back(r.Ra());
    // Calls are recorded per routine, so the overall order is rebuilt by hand: the state change
    // belongs after the first two draws, ahead of the optional third.
    seen.insert(seen.begin() + 2, s.Calls(game::kSetState)[0].Ra());
    seen.push_back(s.Calls(game::kSoundRecord)[0].Ra());
    EXPECT_EQ(seen, ras);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), root ? game::kRootWalk : game::kPatrol);
    const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
    EXPECT_EQ(sound.Arg(0), kParams + 112);
    EXPECT_EQ(sound.Arg(1), kBody + 16);
    EXPECT_EQ(sound.Arg(2), 1u);
    EXPECT_EQ(sound.fpr[0], 0x3F800000u);
    // Only x and z come from the waypoint table. The height stays at the body's own 2.0 in both
    // branches.
    const float x = root ? 1.0f : 100.0f + static_cast<float>(k.start);
    const float z = root ? 3.0f : -50.0f - static_cast<float>(k.start);
    std::vector<u8> position(12);
    for (u32 i = 0; i < 3; ++i) {
      const u32 w = std::bit_cast<u32>(i == 0 ? x : i == 1 ? 2.0f : z);
      for (u32 b = 0; b < 4; ++b) position[4 * i + b] = static_cast<u8>(w >> (8 * b));
    }
    EXPECT_EQ(sound.windows[0], position);  // the waypoint is placed before the sound starts
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.delay);
    // The stored index is the waypoint to head for next, one past the one stood on: entry 8 stores
    // 9. Since the draw gives at most 8, no wrap is needed within the 12 entries.
    EXPECT_EQ(Get32(game::kUnitRecords + 36), root ? 0u : k.start + 1);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), k.voice_byte);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
    // Bit 54 is cleared while its neighbour bit 55 and the low bit stay, so 0xC0 becomes 0x80 in
    // that byte.
    EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0080000000000001ull);
    EXPECT_EQ(Get16(kBody + 2), 0x0204u);
    // The body's y at +20 is absent from the list, so writing it fails. In mode 26 the x and z
    // ranges are still allowed here; there it is the window captured at the sound call that shows
    // the position unchanged.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4},
                                   {game::kUnitRecords + 36, 4},
                                   {game::kUnitRecords + 112, 8},
                                   {game::kUnitRecords + 121, 1},
                                   {game::kUnitRecords + 192, 4},
                                   {kBody + 2, 2},
                                   {kBody + 16, 4},
                                   {kBody + 24, 4}}),
              "");
  }
}

// Nothing visible may happen: no call is recorded and the first 512 bytes of the unit records stay
// as they were.
TEST(EmptyRoutine, ReturnsWithRaZeroExtended) {
  GuestTable table;
  AddGameRow(table, kEmpty);
  table.Register();
  StandIns s;
  Context ctx = NewGuestContext();
  MemorySnapshot snap({{game::kUnitRecords, 512}});
  CallGuest(ctx, kEmpty);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(snap.Describe(), "");
}

}  // namespace

namespace {

constexpr u32 kTarget = 0x01002000;

// Body at (10, 20, 30); the lead point (10, 23, 34): V = (0, 3, 4), len 5, V.y / len = 3/5
// rounded toward zero (0x3F199999, worked out with exact fractions). Stand-ins: pitch 0.25 and
// atan2 1.0 as results, wrap the identity, |a - b|; constants K 4, yaw offset 0.5.
TEST(LeadAim, RangeTolerancesCountdownAndShot) {
  struct Case {
    const char* what;
    float d, pitch_tol, yaw_tol;
    i32 count;
    u32 chance;
    // Each flag presupposes the one before it: a shot needs a roll, a roll needs alignment with
    // the countdown at zero or below, and alignment is only tested within range.
    bool in_range, aligned, rolled, fired;
    i32 count_after;
  };
  const Case cases[] = {
      {"at 200, both at the tolerance, counting", 200.0f, 0.25f, 0.5f, 2, 1, true, true, false, false, 1},
      {"1 -> 0 without a shot", 100.0f, 0.25f, 0.5f, 1, 1, true, true, false, false, 0},
      {"countdown 0, roll ok: shot and reload", 100.0f, 0.25f, 0.5f, 0, 1, true, true, true, true, 50},
      {"roll fails: countdown kept", 100.0f, 0.25f, 0.5f, -1, 0, true, true, true, false, -1},
      {"pitch off", 100.0f, 0.125f, 0.5f, 0, 1, true, false, false, false, 0},
      {"yaw off", 100.0f, 0.25f, 0.25f, 0, 1, true, false, false, false, 0},
      {"out of range", 200.5f, 0.25f, 0.5f, 0, 1, false, false, false, false, 0},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kLeadAim);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.count));
    // Three markers tell who wrote the lead point last: 7.0 is untouched, 10.0 comes from the lead
    // routine and 99.0 from the centring routine.
    for (u32 i = 0; i < 4; ++i) PutF32(game::kUnitRecords + 272 + 4 * i, 7.0f);
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 20, 20.0f);
    PutF32(kBody + 24, 30.0f);
    // Current pitch 0.5 and yaw 1.0. Against the wanted 0.25 and 1.0 + 0.5 = 1.5 the differences
    // are 0.25 and 0.5, exactly the tolerances of the aligned cases, so the comparisons have to
    // include equality.
    PutF32(kBody + 32, 0.5f);
    PutF32(kBody + 36, 1.0f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    PutF32(0x0043F248, 4.0f);
    PutF32(0x0043F24C, 0.5f);
    PutF32(0x0043F250, k.pitch_tol);
    PutF32(0x0043F254, k.yaw_tol);
    StandIns s;
    const float d = k.d;
    // A float result goes back in register 0, while float arguments arrive in registers 12 and 13.
    // The recorded fpr[0] and fpr[1] further down are those arguments, not the results.
    s.Add(game::kTargetDistance, [d](Context& c) { c.fpr[0] = Bits(d); });
    s.Add(game::kLead, [](Context& c) {
      const u32 u = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(u + 272, 10.0f);
      PutF32(u + 276, 23.0f);
      PutF32(u + 280, 34.0f);
      PutF32(u + 284, 1.0f);
    });
    s.Add(game::kArcSin, [](Context& c) { c.fpr[0] = Bits(0.25f); });
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = Bits(1.0f); });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kUnitFire);
    // The reload uses a single draw, unlike the init delay: 30 + 5 * ((0xCCCD * 5) >> 16) = 30 +
    // 20 = 50. Scaling by a second such draw would give 40.
    s.Add(game::kRandom, StandIns::Returns(0x0000CCCD));
    s.Add(game::kCentre, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]), 99.0f); });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kLeadAim);
    // The distance is stored before the range test, so it is expected even when the target is out
    // of range.
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), k.d) << k.what;
    EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Ra(), 0x186674u);
    // 200 is still in range and 200.5 is not. Out of range, the routine stops after the distance
    // call, leaving the lead point and the countdown alone.
    if (!k.in_range) {
      ASSERT_TRUE(CallsAre(s, {game::kTargetDistance})) << k.what;
      EXPECT_EQ(GetF32(game::kUnitRecords + 272), 7.0f);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kLead).size(), 1u);
    // The distance is divided by the constant 4 before it reaches the lead routine: 200 gives 50
    // and 100 gives 25.
    EXPECT_EQ(Float(s.Calls(game::kLead)[0].fpr[0]), k.d / 4.0f) << k.what;
    // Compared as bits, because rounding to nearest would give 0x3F19999A, one unit higher.
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F199999u);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 0.0f);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), 4.0f);
    // Both wanted angles are stored before either tolerance decides, so they are expected in the
    // misaligned cases as well.
    EXPECT_EQ(GetF32(game::kUnitRecords + 52), 0.25f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 1.5f);
    ASSERT_EQ(s.Calls(game::kChance).size(), k.rolled ? 1u : 0u) << k.what;
    ASSERT_EQ(s.Calls(game::kUnitFire).size(), k.fired ? 1u : 0u) << k.what;
    if (k.fired) {
      const RecordedCall& r = s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Arg(3), kTarget);
      EXPECT_EQ(r.Ra(), 0x1867BCu);
      // The reload draw comes from the call site right after the shot, so a failed roll uses no
      // draw and leaves the countdown at -1, ready to roll again.
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x1867C4u);
    }
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.fired ? 1u : 0u) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.count_after) << k.what;
    // Centring depends on alignment alone, not on the shot: it is also expected while the
    // countdown runs and after a failed roll.
    if (k.aligned) {
      ASSERT_EQ(s.Calls(game::kCentre).size(), 1u) << k.what;
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), game::kUnitRecords + 272);
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
      EXPECT_EQ(s.Calls(game::kCentre)[0].Ra(), 0x1867F8u);
      EXPECT_EQ(GetF32(game::kUnitRecords + 272), 99.0f);
    } else {
      // Misaligned with the countdown already at 0, the routine neither rolls nor reloads.
      EXPECT_TRUE(s.Calls(game::kCentre).empty()) << k.what;
      EXPECT_EQ(GetF32(game::kUnitRecords + 272), 10.0f);  // the lead point stays
      EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.count) << k.what;
    }
  }
}

}  // namespace

namespace {

// The body starts at (ox, 20, oz); the mover puts it at (nx, 20, nz). Waypoint i at (wx, wz).
TEST(Patrol, SteersStepsAndAdvancesWhenTheStepSweptTheWaypoint) {
  // The routine remembers the starting position, steers toward the waypoint, moves, and then asks
  // for each axis whether the waypoint lies between the start and the end of the step. The index
  // advances only if both do: 5 lies in 0..10, while a z of 15 does not and leaves the index at 3.
  struct Case {
    const char* what;
    i32 index;
    float ox, wx, nx, oz, wz, nz;
    i32 index_after;
    // Labels passed on the way through the sweep test. 0x186450 occurs in exactly the cases that
    // advance, so the route is checked along with the final index.
    std::vector<u32> heads;
  };
  const Case cases[] = {
      {"x and z swept upward", 3, 0, 5, 10, 0, 5, 10, 4, {0x1863F8, 0x186450}},
      {"bounds included, x down, z up", 3, 10, 10, 10, 0, 10, 10, 4, {0x1863F8, 0x186450}},
      {"x swept downward (second pair only)", 3, 10, 5, 0, 0, 5, 10, 4, {0x186450}},
      {"x beyond the step", 3, 0, 15, 10, 0, 5, 10, 3, {0x1863D8}},
      {"x swept, z not", 3, 0, 5, 10, 0, 15, 10, 3, {0x1863F8, 0x186430}},
      {"standing on the waypoint", 3, 5, 5, 5, 7, 7, 7, 4, {0x1863F8, 0x186450}},
      {"waypoint 11 -> 0", 11, 0, 5, 10, 0, 5, 10, 0, {0x1863F8, 0x186450}},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kPatrol);
    // The quadword copy runs as guest code; it is what fills the saved position at +256, including
    // the fourth component 1.0.
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    // The other entries are placed far off at 1000, so reading a wrong index would show in the
    // arguments of atan2.
    for (u32 i = 0; i < 12; ++i) {
      PutF32(0x003CC320 + 8 * i, 1000.0f);
      PutF32(0x003CC324 + 8 * i, 1000.0f);
    }
    PutF32(0x003CC320 + 8 * k.index, k.wx);
    PutF32(0x003CC324 + 8 * k.index, k.wz);
    PutF32(0x0043F244, 0.5f);
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 36, static_cast<u32>(k.index));
    PutF32(kBody + 16, k.ox);
    PutF32(kBody + 20, 20.0f);
    PutF32(kBody + 24, k.oz);
    PutF32(kBody + 28, 1.0f);
    PutF32(kBody + 36, 0.0f);
    PutF32(kBody + 216, 6.0f);
    Put32(kBody + 220, kParams);
    // 0.75 is handed to the turning routine as its second float and 8.0 scales the step.
    PutF32(kParams + 76, 0.75f);
    PutF32(kParams + 84, 8.0f);
    StandIns s;
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = Bits(2.0f); });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    // Turning writes 3.0 through the pointer to the body's yaw. Sine and cosine must then receive
    // 3.0, which shows that the yaw is read again after the turn and the step follows the new
    // heading, not the wanted 2.5.
    s.Add(game::kTurnTo, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]), 3.0f); });
    s.Add(game::kSine, [](Context& c) { c.fpr[0] = Bits(0.5f); });
    s.Add(game::kCos, [](Context& c) { c.fpr[0] = Bits(-0.25f); });
    const float nx = k.nx, nz = k.nz;
    s.Add(game::kStageMove, [nx, nz](Context& c) {
      const u32 b = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(b + 16, nx);
      PutF32(b + 24, nz);
    });
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    s.Add(game::kLeadAim);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kPatrol);
    // The aiming routine comes last in every case, whether or not the waypoint was reached.
    ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kWrap, game::kTurnTo, game::kSine, game::kCos, game::kStageMove,
                             game::kLeadAim}))
        << k.what;
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), k.wx - k.ox);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), k.wz - k.oz);
    EXPECT_EQ(Float(s.Calls(game::kWrap)[0].fpr[0]), 2.5f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 2.5f);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(Float(turn.fpr[0]), 2.5f);
    EXPECT_EQ(Float(turn.fpr[1]), 0.75f);
    EXPECT_EQ(Float(s.Calls(game::kSine)[0].fpr[0]), 3.0f);
    EXPECT_EQ(Float(s.Calls(game::kCos)[0].fpr[0]), 3.0f);
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), game::kUnitRecords);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(Float(move.fpr[0]), 3.0f);  // half the height
    float step[3];
    std::memcpy(step, move.windows[0].data(), 12);
    // The step points against the sine and cosine: -(0.5 * 8) = -4 in x and -(-0.25 * 8) = 2 in z.
    EXPECT_EQ(step[0], -4.0f);
    EXPECT_EQ(step[2], 2.0f);
    EXPECT_EQ(move.Ra(), 0x1863A0u);
    // The position as it was at the start of the frame.
    EXPECT_EQ(GetF32(game::kUnitRecords + 256), k.ox);
    EXPECT_EQ(GetF32(game::kUnitRecords + 260), 20.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 264), k.oz);
    EXPECT_EQ(GetF32(game::kUnitRecords + 268), 1.0f);
    // The index wraps after the twelfth entry: 11 is followed by 0 instead of 12.
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 36)), k.index_after) << k.what;
    EXPECT_EQ(heads.Heads(), k.heads) << k.what;
    EXPECT_EQ(s.Calls(game::kLeadAim)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kLeadAim)[0].Arg(1), kBody);
    EXPECT_EQ(s.Calls(game::kLeadAim)[0].Ra(), 0x18646Cu);
  }
}

}  // namespace

namespace {

constexpr u32 kOther2 = 0x01006000, kOther3 = 0x01007000;

// Body (10, 20, 30), height 6 (foot 14), radius 1; the motion's world displacement (-1, -2) puts
// the displaced position at (11, 32). Target radius 1: radius sum 2, squared 4.
TEST(RootMotion, FrozenWhileOverlappingTheTargetElseMoved) {
  struct Case {
    const char* what;
    float tx, ty, tz;
    // Blocking needs a squared distance strictly below 4 and a target strictly above the foot. At
    // x = 13 the distance squared is 2 * 2 = 4, and at y = 14 the target is level with the foot 20
    // - 6 = 14; both leave the unit free.
    bool blocked;
  };
  const Case cases[] = {
      {"far: free", 100, 15, 32, false},
      {"on the target, above the foot: blocked", 11, 15, 32, true},
      {"exactly at the radius sum: free", 13, 15, 32, false},
      {"target at the foot: free", 11, 14, 32, false},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kRootWalk);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put8(game::kUnitRecords + 6, 0);  // the unit is record 0 of the table
    Put32(game::kUnitRecords + 304, kTarget);
    // A filler that is neither of the two expected results, so each outcome has to write this
    // word.
    Put32(game::kUnitRecords + 196, 0x11111111);
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 20, 20.0f);
    PutF32(kBody + 24, 30.0f);
    PutF32(kBody + 212, 1.0f);
    PutF32(kBody + 216, 6.0f);
    PutF32(kTarget + 16, k.tx);
    PutF32(kTarget + 20, k.ty);
    PutF32(kTarget + 24, k.tz);
    PutF32(kTarget + 212, 1.0f);
    // Records 1 (excluded), 2 (far) and 3 (overlapping, ends the scan).
    Put8(game::kUnitRecords + 384 + 90, 0x80);
    // Records are 384 bytes apart, so offsets 768 and 1152 are the first words of records 2 and 3,
    // which point to their bodies.
    Put32(game::kUnitRecords + 768, kOther2);
    PutF32(kOther2 + 16, 500.0f);
    Put32(game::kUnitRecords + 1152, kOther3);
    PutF32(kOther3 + 16, 11.0f);
    PutF32(kOther3 + 20, 15.0f);
    PutF32(kOther3 + 24, 32.0f);
    StandIns s;
    // The motion change is written through the second argument, and its x = 1 and z = 2 must
    // arrive as the two floats of the matrix routine, which turns them into the world displacement
    // at +144 of the record.
    s.Add(game::kRootChange, [](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(v + 0, 1.0f);
      PutF32(v + 8, 2.0f);
    });
    s.Add(game::kMatrixStep, [](Context& c) {
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(out + 0, -1.0f);
      PutF32(out + 8, -2.0f);
    });
    s.Add(game::kRootMove);
    s.Add(game::kLeadAim);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kRootWalk);
    const RecordedCall& m = s.Calls(game::kMatrixStep)[0];
    EXPECT_EQ(m.Arg(0), game::kUnitRecords + 144);
    EXPECT_EQ(m.Arg(1), kBody);
    EXPECT_EQ(Float(m.fpr[0]), 1.0f);
    EXPECT_EQ(Float(m.fpr[1]), 2.0f);
    EXPECT_EQ(s.Calls(game::kRootChange)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kRootChange)[0].Ra(), 0x1864B4u);
    if (k.blocked) {
      ASSERT_TRUE(CallsAre(s, {game::kRootChange, game::kMatrixStep, game::kLeadAim})) << k.what;
      EXPECT_EQ(Get32(game::kUnitRecords + 196), 0u);
      // The four visits to 0x186570 match records 0 to 3, with the overlapping record 3 as the
      // last one looked at.
      EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x186570, 0x186570, 0x1865F4, 0x186570, 0x1865F4, 0x186570}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kRootChange, game::kMatrixStep, game::kRootMove, game::kLeadAim})) << k.what;
      EXPECT_EQ(Get32(game::kUnitRecords + 196), 0x0015CBA8u);
      EXPECT_EQ(s.Calls(game::kRootMove)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kRootMove)[0].Arg(2), 0u);
      EXPECT_EQ(s.Calls(game::kRootMove)[0].Ra(), 0x186624u);
      // Record 3 overlaps the displaced position in the free cases too, yet the move goes ahead
      // and no label is passed: the record scan starts only once the target itself blocks.
      EXPECT_TRUE(heads.Heads().empty());
    }
    EXPECT_EQ(GetF32(kBody + 20), 4.0f) << k.what;
    EXPECT_EQ(GetF32(kBody + 16), 10.0f);
    // Aiming goes on while the unit is frozen; only the movement is held back.
    EXPECT_EQ(s.Calls(game::kLeadAim)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kLeadAim)[0].Arg(1), kBody);
    EXPECT_EQ(s.Calls(game::kLeadAim)[0].Ra(), 0x18663Cu);
  }
}

}  // namespace
