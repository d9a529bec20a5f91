// Tests of the units' shared routines (generated/guest/lifted_004/00160c88.cpp): command-word
// steering, the area region code, the nearness counter, the event call, the voice stop, the
// object spawns and the target relation record. Float expectations that are not exact come from a
// small model of the EE FPU (numpy: each operation done in double, truncated toward zero to
// single precision; square roots likewise).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kNear = 0x00160E30;

// The three records lie 0x400 apart, so a snapshot of 0x200 bytes from the unit cannot run into
// the body. Several tests also lay vectors and tables between 0x01000100 and 0x01000500, inside
// the unit's gap or just past the body, so a new address must be checked against the fields in use
// there.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kOther = 0x01000800;

// Registers callees without giving them an action, for tests that need the calls recorded but do
// not depend on a chosen answer.
void AddAll(StandIns& s, std::initializer_list<u32> addresses) {
  for (u32 a : addresses) s.Add(a);
}
// An ordered comparison with NaN is false, and the expectations below follow from that: steering
// falls through to the last sector, the turn writes nothing, and the region code sets neither x
// bit.
const float kNan = std::numeric_limits<float>::quiet_NaN();

// ---- steering ----

TEST(MoveTowards, PressesTheBitsOfTheHeadingDifferencesSector) {
  // The routines named in Rows run for real, while those added to StandIns are answered and
  // recorded by the test. A callee moved from one list to the other changes what the expectations
  // prove.
  Rows rows({game::kSteerHeading});
  struct Case {
    float d;
    // Between two sectors that set a single bit lies one that sets both: going up from -2.5 the
    // masks run 0x0440, 0x0400, 0x0410, 0x0010, 0x0810, 0x0800, 0x0840. For example d = -1.0
    // equals the third bound, so it belongs to -1 up to -0.3 and gives 0x0410.
    u16 bits;
  };
  // Sector bounds T1..T8 = -2.5, -2, -1, -0.3, 0.3, 1, 2, 2.5; a bound belongs to the sector above.
  const std::vector<Case> cases = {
      {-3.0f, 0x0040}, {-2.5f, 0x0440}, {-1.5f, 0x0400}, {-1.0f, 0x0410}, {-0.5f, 0x0410}, {0.0f, 0x0010},
      {0.3f, 0x0810},  {1.5f, 0x0800},  {2.2f, 0x0840},  {2.5f, 0x0040},  {9.0f, 0x0040},  {kNan, 0x0040},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "d " << k.d);
    // A new recorder for each case keeps the call counts below at one; sharing it would let the
    // calls of earlier cases add up.
    StandIns s;
    // The difference is dictated here, so the sector depends on k.d alone. The headings 1.25 and
    // 0.75 serve just to show which operands reach the callee.
    s.Add(game::kDifference, StandIns::ReturnsFloat(k.d));
    // The eight bounds are read from guest memory, so the test lays them itself. The 0.3f case
    // relies on the table holding the same float, as it tests equality with a bound.
    PutVec(0x0043E04C, {-2.5f, -2.0f, -1.0f, -0.3f, 0.3f, 1.0f, 2.0f, 2.5f});
    Put32(kUnit, kBody);
    PutF32(kBody + 0x24, 0.75f);
    // 0x8001 shares no bit with the masks in the table, so a plain store in place of an OR would
    // lose it and fail.
    Put16(kUnit + 0x7C, 0x8001);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    SetFloatArg(ctx, 0, 1.25f);
    const GuestResult r = CallGuest(ctx, game::kSteerHeading, Returns::kWord);
    EXPECT_EQ(Get16(kUnit + 0x7C), 0x8001u | k.bits) << "only ORed in";
    EXPECT_EQ(r.v0, 0x8001u | k.bits);
    ASSERT_EQ(s.Calls(game::kDifference).size(), 1u);
    // Operand order matters because the difference is signed: the heading asked for comes first,
    // the body's own heading at +0x24 second.
    EXPECT_EQ(s.Calls(game::kDifference)[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(s.Calls(game::kDifference)[0].fpr[1], Bits(0.75f));
  }
}

TEST(TurnBits, OutsideTheDeadZoneOnly) {
  Rows rows({game::kTurn1612D0});
  struct Case {
    float amount;
    u16 bits;  // 0: nothing written, v0 kept
  };
  // The bounds themselves count as outside the dead zone: 0.1 and -0.1 press a bit, 0.09 and -0.09
  // do not. A positive amount gives 0x20 and a negative one 0x80.
  const std::vector<Case> cases = {{0.1f, 0x20}, {0.5f, 0x20}, {-0.1f, 0x80}, {-3.0f, 0x80},
                                   {0.0f, 0},    {0.09f, 0},   {-0.09f, 0},   {kNan, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "amount " << k.amount);
    PutF32(0x0043E044, 0.1f);
    PutF32(0x0043E048, -0.1f);
    Put16(kUnit + 0x7C, 0x0100);
    // Taken after the setup writes, so the check at the end of the pass sees just what the routine
    // changed.
    MemorySnapshot snap({{kUnit, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    SetFloatArg(ctx, 0, k.amount);
    // The preset differs from the 0x0100 already in the command word, so an idle call that loaded
    // the word into v0 would be told apart from one that left v0 alone.
    ctx.gpr[lifted::kV0] = 0x1234;
    const GuestResult r = CallGuest(ctx, game::kTurn1612D0);
    EXPECT_EQ(Get16(kUnit + 0x7C), 0x0100u | k.bits);
    EXPECT_EQ(r.v0, k.bits == 0 ? 0x1234u : 0x0100u | k.bits);
    // The halfword at +0x7C is the one place in the first 0x100 bytes of the unit that may change,
    // and in the dead zone it too must keep its value, as checked above.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 0x7C, 2}}), "");
  }
}

TEST(Sidestep, PressesTheSideAndForwardBitsNearTheReversedHeading) {
  Rows rows({game::kBackSteer});
  struct Case {
    const char* name;
    // Here w is the half-width of the zone around the reversed heading. Inside w/2 the side bit is
    // joined by 0x0010, between w/2 and w the side bit stands alone, and from w outward nothing is
    // pressed. With w = 1 and heading 2.5, bearing 0.9 gives d = 0.4 and 0x0410, while bearing 1.2
    // gives d = 0.7 and 0x0400.
    float heading, bearing, w;
    u16 bits;
  };
  // Half turn 2 (both ways), wrap above 3 by -6, below -3 by +6. Heading 2.5 reverses to 0.5,
  // -2.5 to -0.5; d = bearing - reversed.
  const std::vector<Case> cases = {
      {"d = 0 takes the lower branch", 2.5f, 0.5f, 1.0f, 0x0810},
      {"within W/2 above", 2.5f, 0.9f, 1.0f, 0x0410},
      {"within W above", 2.5f, 1.2f, 1.0f, 0x0400},
      {"at W above", 2.5f, 1.5f, 1.0f, 0},
      {"within W below", -2.5f, -1.2f, 1.0f, 0x0800},
      {"at -W", -2.5f, -1.5f, 1.0f, 0},
      {"wrapped down from above 3", 2.5f, 4.0f, 3.0f, 0x0800},
      {"wrapped up from below -3", 2.5f, -3.0f, 3.0f, 0x0400},
      {"W not above 0", 2.5f, 0.5f, -1.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kVectorSub);
    // The routine takes the bearing from the second float of the angle vector, so the fake callee
    // fills offset +4 of the output and leaves the rest.
    s.Add(game::kAnglesOf, [&](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, k.bearing); });
    // The wrap cases depend on these values: bearing 4.0 less 0.5 is 3.5, above 3, and becomes
    // -2.5, so the other side bit is pressed. Bearing -3.0 less 0.5 is -3.5 and becomes 2.5. Both
    // lie between w/2 = 1.5 and w = 3, so 0x0010 stays clear.
    PutVec(0x0043E01C, {2.0f, 2.0f, 3.0f, 6.0f, -3.0f, 6.0f});
    Put32(kUnit + 0x170, kOther);
    PutF32(kOther + 0x24, k.heading);
    // Bit 0x0001 is in none of the expected masks and must survive, in the idle cases as well.
    Put16(kUnit + 0x7C, 0x0001);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    SetFloatArg(ctx, 0, k.w);
    CallGuest(ctx, game::kBackSteer);
    EXPECT_EQ(Get16(kUnit + 0x7C), 0x0001u | k.bits);
    ASSERT_TRUE(CallsAre(s, {game::kVectorSub, game::kAnglesOf}));
    const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
    const RecordedCall& ang = s.Calls(game::kAnglesOf)[0];
    // The subtraction is the body's position minus the other body's, so the bearing runs from the
    // other body towards this one. Swapped operands would reverse it.
    EXPECT_EQ(sub.Arg(1), kBody + 0x10);
    EXPECT_EQ(sub.Arg(2), kOther + 0x10);
    EXPECT_EQ(sub.Arg(0), sub.Sp()) << "difference at frame +0";
    // The angle vector sits 16 bytes above the difference on the same frame, so the angle routine
    // does not write over its own input.
    EXPECT_EQ(ang.Arg(0), sub.Arg(0) + 0x10);
    EXPECT_EQ(ang.Arg(1), sub.Arg(0));
  }
}

TEST(Sidestep, NoOtherBodyCallsNothing) {
  Rows rows({game::kBackSteer});
  StandIns s;
  s.Add(game::kVectorSub);
  s.Add(game::kAnglesOf);
  // The pointer at unit +0x170 is deliberately not set in this test, which relies on it reading as
  // null. The zone width of 1 passed below would otherwise allow a press.
  Put16(kUnit + 0x7C, 0x0001);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  SetFloatArg(ctx, 0, 1.0f);
  CallGuest(ctx, game::kBackSteer);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get16(kUnit + 0x7C), 0x0001u);
}

// ---- region code, nearness counter, event call ----

TEST(RegionCode, SidesOfTheHorizontalBox) {
  Rows rows({game::kRectangleTest});
  struct Case {
    // The code is a sum of independent side bits: 1 below the minimum x, 2 above the maximum x, 4
    // below the minimum z and 8 above the maximum z. A point on a bound is inside. (-11, -21)
    // gives 1 + 4 = 5. In the last case the x bounds are crossed, and x = 0 is both above -5 and
    // below 5, giving 2 + 1 = 3.
    float x, z, max_x, min_x;
    u32 code;
  };
  // z bounds -20..20.
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 10, -10, 0},     {10, 20, 10, -10, 0}, {-10, -20, 10, -10, 0}, {-11, -21, 10, -10, 5},
      {11, 0, 10, -10, 2},    {0, 21, 10, -10, 8},  {11, -21, 10, -10, 6},  {kNan, 21, 10, -10, 8},
      {0, 0, -5, 5, 3},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x << ", " << k.z);
    constexpr u32 p = 0x01000100, box = 0x01000200;
    // The y of 1000 lies far beyond the -1000 in the box's maximum slot, so a routine that
    // compared heights would not reach the expected codes.
    PutVec(p, {k.x, 1000.0f, k.z});
    // The box holds its maximum corner first and its minimum corner 16 bytes later; the lone 0 is
    // the padding word between them.
    PutVec(box, {k.max_x, -1000.0f, 20.0f, 0, k.min_x, 1000.0f, -20.0f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {p, box});
    EXPECT_EQ(CallGuest(ctx, game::kRectangleTest, Returns::kWord).v0, k.code);
  }
}

TEST(NearnessCounter, CountsNearCallsAndResets) {
  Rows rows({kNear});
  struct Case {
    // The result turns to 1 once the stored count passes 30, so 30 itself still gives 0 and 31
    // gives 1. It drops back to 0 at 128, as it would for a count read as a signed byte. The byte
    // then wraps from 255 to 0 even though the call was near.
    u8 count;
    float dx;
    u8 after;
    u32 result;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0.1f, 1, 0}, {29, 0.1f, 30, 0}, {30, 0.1f, 31, 1}, {126, 0.0f, 127, 1},
      {127, 0.1f, 128, 0}, {255, 0.1f, 0, 0}, {40, 0.5f, 0, 0},  // exactly 0.25: not near
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.count} << " dx " << k.dx);
    constexpr u32 r = 0x01000000;
    // The fill must come before the counter and the saved point are written, or it would wipe
    // them. It also makes a read of a wrong field unlikely to pass.
    Poison(r, 0x120);
    Put8(r + 0x0A, k.count);
    PutVec(r + 0x100, {1.0f, 2.0f, 3.0f});
    // The points differ along x alone, so the squared distance is dx squared: 0.5 gives 0.25,
    // which is exact in single precision and fails the strict comparison.
    PutVec(kBody + 0x10, {1.0f + k.dx, 2.0f, 3.0f});
    MemorySnapshot snap({{r, 0x120}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {r, kBody});
    EXPECT_EQ(CallGuest(ctx, kNear, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get8(r + 0x0A), k.after);
    // The saved point at +0x100 is left alone even when the body is too far away, so the reset
    // clears the count without moving the reference point.
    EXPECT_EQ(snap.ChangesOutside({{r + 0x0A, 1}}), "");
  }
}

TEST(EventCall, CallsTheTablesRoutineWithTheCallersRecord) {
  Rows rows({game::kAction});
  constexpr u32 kTable = 0x01000300;
  struct Case {
    u32 table, routine;
    bool calls;
  };
  // Two links can be missing: the table pointer at unit +0xF8 and the routine address at table
  // +0x1C. Either being zero must give v0 = 0 and no call.
  const std::vector<Case> cases = {{0, game::kFire, false}, {kTable, 0, false}, {kTable, game::kFire, true}};
  for (const Case& k : cases) {
    StandIns s;
    // The upper half is set so that a result cut to 32 bits on its way back would be noticed.
    s.Add(game::kFire, StandIns::Returns(0xFFFFFFFF80000001ull));
    Put32(kUnit + 0xF8, k.table);
    Put32(kTable + 0x1C, k.routine);
    Context ctx = NewGuestContext();
    // The second argument, 0x5555, is not handed on. The callee gets the unit first, then the
    // third argument twice.
    SetArgs(ctx, {kUnit, 0x5555, 0x01000500});
    const GuestResult r = CallGuest(ctx, game::kAction);
    if (!k.calls) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(r.v0, 0u);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kFire).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFire)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kFire)[0].Arg(1), 0x01000500u);
    EXPECT_EQ(s.Calls(game::kFire)[0].Arg(2), 0x01000500u);
    EXPECT_EQ(r.v0, 0xFFFFFFFF80000001ull);
  }
}

// ---- voice stop and spawns ----

TEST(VoiceStop, StopsTheVoiceAndMarksItFree) {
  Rows rows({game::kStopLoop});
  // 80 is the value that marks the field as free. The stop request is sent even when the field
  // already holds it, with 80 as the voice number.
  for (u8 voice : {u8{5}, u8{80}}) {
    StandIns s;
    s.Add(game::kVoiceStop);
    Put8(kUnit + 0x79, voice);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    EXPECT_EQ(CallGuest(ctx, game::kStopLoop, Returns::kWord).v0, 80u);
    ASSERT_EQ(s.Calls(game::kVoiceStop).size(), 1u);
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), voice);
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 0u);
    EXPECT_EQ(Get8(kUnit + 0x79), 80u);
  }
}

// The muzzle spawn with the real vector routines: the offset turned by the body's rows 0-2 only.
TEST(MuzzleSpawn, PlacesTheObjectAtTheTurnedOffsetWithTheHeadingReversed) {
  Rows rows({game::kMuzzleShot, game::kTransform, game::kAdd, game::kCopyQuadword});
  StandIns s;
  // The answer 7 is unrelated to the input 0.2, so finding it in the spawned angles proves that
  // the callee's result was stored and not recomputed.
  s.Add(game::kHalfTurn, StandIns::ReturnsFloat(7.0f));
  s.Add(game::kSpawn, StandIns::Returns(0x00ABC000));
  // The two vectors are passed by address, so their 16 bytes are copied at the call itself; the
  // caller's frame may be reused afterwards.
  s.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 16), StandIns::AtRegister(lifted::kT1, 16)});
  constexpr u32 kOffset = 0x01000100, kAngles = 0x01000110, kTarget = 0x01000C00;
  Put32(kUnit, kBody);
  // 0x85 has its top bit set, so it shows that the byte is sign-extended when passed on:
  // 0xFFFFFF85.
  Put8(kUnit + 0x06, 0x85);
  // Every bit except the two blocking ones, 0x40 and 0x80, is set, and the spawn must still go
  // ahead.
  Put8(kUnit + 0x5A, 0x3F);
  Put32(kUnit + 0x130, kTarget);
  PutVec(kBody + 0x10, {10, 20, 30, 1});
  // The fourth row carries a large translation and the offset has w = 5, so using that row would
  // move the result by hundreds. The position comes from +0x10 instead.
  PutVec(kBody + 0x40, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 200, 300, 1});
  PutVec(kOffset, {1, 2, 3, 5});
  PutVec(kAngles, {0.1f, 0.2f, 0.3f, 0.4f});
  // The fourth argument, 3, indexes a table with 4-byte steps. The halfword 0xFFFE found there is
  // read as signed and reaches the spawn as -2.
  Put16(0x003CA420 + 3 * 4, 0xFFFE);
  MemorySnapshot snap({{kOffset, 32}, {kUnit, 0x200}, {kBody, 0x100}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kOffset, kAngles, 3});
  EXPECT_EQ(CallGuest(ctx, game::kMuzzleShot, Returns::kWord).v0, 0x00ABC000u);
  EXPECT_EQ(snap.Describe(), "") << "the caller's vectors and the records unchanged";
  ASSERT_EQ(s.Calls(game::kHalfTurn).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHalfTurn)[0].fpr[0], Bits(0.2f));
  ASSERT_EQ(s.Calls(game::kSpawn).size(), 1u);
  const RecordedCall& sp = s.Calls(game::kSpawn)[0];
  EXPECT_EQ(sp.Arg(0), Arg32(0xFFFFFFFE));
  EXPECT_EQ(sp.Arg(1), 1u);
  EXPECT_EQ(sp.Arg(2), Arg32(0xFFFFFF85));
  EXPECT_EQ(sp.Arg(3), 0u);
  EXPECT_EQ(sp.Arg(6), 0u);
  EXPECT_EQ(sp.Arg(7), 0u);
  // The target does not fit in the eight argument registers, so it is looked up as the first word
  // on the stack.
  EXPECT_EQ(sp.Word(0), kTarget);
  // (1, 2, 3) by the rows: 1*(0,0,-1) + 2*(0,1,0) + 3*(1,0,0) = (3, 2, -1); plus the position.
  auto floats = [](const std::vector<u8>& b) {
    // Rebuilds four floats from the captured bytes, lowest byte first, as guest memory is
    // little-endian.
    std::vector<float> f(4);
    for (int i = 0; i < 4; ++i)
      f[i] = std::bit_cast<float>(u32{b[4 * i]} | u32{b[4 * i + 1]} << 8 | u32{b[4 * i + 2]} << 16 |
                                  u32{b[4 * i + 3]} << 24);
    return f;
  };
  EXPECT_EQ(floats(sp.windows[0]), (std::vector<float>{13, 22, 29, 1}));
  EXPECT_EQ(floats(sp.windows[1]), (std::vector<float>{0.1f, 7.0f, 0.3f, 0.4f}));
}

TEST(Spawns, BlockedByTheFlagByte) {
  Rows rows({game::kMuzzleShot, game::kMountSpawn});
  // Either bit blocks alone, and the result is the masked byte, not a plain zero: 0xFF gives 0xC0.
  // Callers therefore cannot take a nonzero result as proof of a spawned object.
  for (u8 flags : {u8{0x40}, u8{0x80}, u8{0xC0}, u8{0xFF}}) {
    for (u32 routine : {game::kMuzzleShot, game::kMountSpawn}) {
      StandIns s;
      // The vector helpers are recorded as well, so the empty call list shows that the flag test
      // comes before any geometry work.
      AddAll(s,
             {game::kHalfTurn, game::kSpawn, game::kSpawnAtMount, game::kTransform, game::kAdd, game::kCopyQuadword});
      Put8(kUnit + 0x5A, flags);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit, 0x01000100, 0x01000110, 0});
      EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).v0, flags & 0xC0u);
      EXPECT_TRUE(s.Order().empty());
    }
  }
}

TEST(MountSpawn, PassesTheMountRecordAndTheCallersWords) {
  Rows rows({game::kMountSpawn});
  struct Case {
    u32 mount_word;
    bool spawns;
  };
  for (const Case& k : std::vector<Case>{{0, false}, {1, true}}) {
    StandIns s;
    s.Add(game::kSpawnAtMount, StandIns::Returns(0x00ABC000));
    constexpr u32 kTable = 0x01100000;
    Put32(game::kMountTable, kTable);
    Put8(kUnit + 0x06, 0x85);
    Put8(kUnit + 0x5A, 0x20);
    // The row is picked with the unit byte taken as unsigned: 0x85 is 133, so the record lies 133
    // * 1920 + 3 * 80 = 255600 bytes into the table. A signed index would land before the table.
    const u32 record = kTable + 0x85 * 1920 + 3 * 80;
    Put32(record + 0x40, k.mount_word);
    Context ctx = NewGuestContext();
    // The last three words are passed on in a different order: the sixth argument becomes the
    // callee's fourth, while the fourth and fifth become its sixth and seventh.
    SetArgs(ctx, {kUnit, 0x10005, 3, 0x01000100, 0x01000C00, 0x01000200});
    const GuestResult r = CallGuest(ctx, game::kMountSpawn, Returns::kWord);
    if (!k.spawns) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    EXPECT_EQ(r.v0, 0x00ABC000u);
    ASSERT_EQ(s.Calls(game::kSpawnAtMount).size(), 1u);
    const RecordedCall& m = s.Calls(game::kSpawnAtMount)[0];
    EXPECT_EQ(m.Arg(0), 5u) << "low 16 bits of the id";
    EXPECT_EQ(m.Arg(1), 1u);
    EXPECT_EQ(m.Arg(2), Arg32(0xFFFFFF85));
    EXPECT_EQ(m.Arg(3), 0x01000200u);
    EXPECT_EQ(m.Arg(4), record);
    EXPECT_EQ(m.Arg(5), 0x01000100u);
    EXPECT_EQ(m.Arg(6), 0x01000C00u);
    // The same unit byte goes out twice, sign-extended as the third argument and zero-extended as
    // the eighth.
    EXPECT_EQ(m.Arg(7), 0x85u);
  }
}

// ---- target relation ----

constexpr u32 kRec = 0x01000E00, kBase = 0x01000A00, kOwner = 0x01001000, kMachine = 0x01001200;

void RelationFixture(float bearing) {
  // Lays both ends of the relation. Target minus body is (3, 4, 12), so the horizontal distance is
  // the square root of 9 + 144 = 153. The values are kept distinct so that a field read from the
  // wrong place gives a different number.
  Put32(kUnit, kBody);
  Put32(kUnit + 0xE8, kBase);
  PutF32(kUnit + 0x138, 0.125f);
  PutVec(kUnit + 0x80, {-1, -2, -3, 0});
  PutVec(kBody + 0x10, {1, 2, 3, 9});
  PutF32(kBody + 0x24, 1.5f);
  PutF32(kBody + 0xD8, 2.0f);
  PutF32(kBase + 0x24, 2.25f);
  PutVec(kOther + 0x10, {4, 6, 15, 7});
  PutF32(kOther + 0x24, -0.5f);
  PutF32(kOther + 0xD8, 4.0f);
  Put32(kOther + 0x0C, kOwner);
  Put32(kOther + 0x88, kMachine);
  PutF32(kOwner + 0x138, 0.375f);
  PutF32(kMachine + 0x30, 0.625f);
  // The first pair belongs to kFillContext and the second to kLookAhead, which explains the
  // different offsets in the cases below.
  PutVec(0x0043E034, {5.0f, 6.0f, 3.0f, 2.0f});  // K1, K2 of each routine
  // The fill lets the later checks see which words of the record the routine leaves untouched.
  Poison(kRec, 0x60);
  (void)bearing;
}

TEST(TargetRelation, FillsTheRecordInOrderForBothRoutines) {
  struct Case {
    const char* name;
    u32 routine;
    float bearing;
    // A bearing above 0 has K1 taken off, any other has K2 added, which turns it to the opposite
    // direction. Zero goes the adding way: 0 + 6 = 6.
    float back;  // f12 of the third angle difference
    // The blocked case returns just the top bit, so the routine has to test for nonzero and not
    // for a positive value or a low bit.
    u32 hit;
    u32 visible;
  };
  const std::vector<Case> cases = {
      {"no sight test, bearing above 0", game::kFillContext, 0.5f, 0.5f - 5.0f, 0, 1},
      {"no sight test, bearing 0", game::kFillContext, 0.0f, 6.0f, 0, 1},
      {"sight clear, bearing above 0", game::kLookAhead, 0.5f, 0.5f - 3.0f, 0, 1},
      {"sight blocked, bearing below 0", game::kLookAhead, -0.5f, -0.5f + 2.0f, 0x80000000u, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({k.routine});
    StandIns s;
    // The answers are given in call order: first the horizontal bearing, then the pitch. Changing
    // the order of the calls would swap the two fields at +0x14 and +0x10.
    s.Add(game::kHeading15E2A8, StandIns::Script({StandIns::ReturnsFloat(k.bearing), StandIns::ReturnsFloat(-0.25f)}));
    // Four different answers reveal where each difference is stored: the first at +0x30, the
    // second at +0x2C, the third at both +0x28 and +0x38, the fourth at +0x34.
    s.Add(game::kAngleDiff15E348, StandIns::Script({StandIns::ReturnsFloat(11.0f), StandIns::ReturnsFloat(12.0f),
                                        StandIns::ReturnsFloat(13.0f), StandIns::ReturnsFloat(14.0f)}));
    s.Add(game::kFlatDistance, StandIns::ReturnsFloat(21.0f));
    s.Add(game::kSegment, StandIns::Returns(k.hit));
    s.Capture(game::kSegment, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
    RelationFixture(k.bearing);
    // Must follow the fixture, whose own writes would otherwise count as changes. Covering the
    // unit and both bodies shows that they are just read.
    MemorySnapshot snap({{kRec, 0x60}, {kUnit, 0x200}, {kBody, 0x100}, {kOther, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kRec, kOther});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, k.visible);
    // Offset (3, 4, 12) with the target's w; sqrt(153) truncated is 0x4145e8b8 (nearest 0x4145e8b9).
    EXPECT_EQ(GetF32(kRec + 0x00), 3.0f);
    EXPECT_EQ(GetF32(kRec + 0x04), 4.0f);
    EXPECT_EQ(GetF32(kRec + 0x08), 12.0f);
    EXPECT_EQ(GetF32(kRec + 0x0C), 7.0f);
    EXPECT_EQ(Get32(kRec + 0x10), Bits(-0.25f));
    EXPECT_EQ(Get32(kRec + 0x14), Bits(k.bearing));
    EXPECT_EQ(Get32(kRec + 0x20), kOther);
    EXPECT_EQ(Get32(kRec + 0x24), 0x4145E8B8u);
    EXPECT_EQ(Get32(kRec + 0x28), Bits(13.0f));
    EXPECT_EQ(Get32(kRec + 0x2C), Bits(12.0f));
    EXPECT_EQ(Get32(kRec + 0x30), Bits(11.0f));
    EXPECT_EQ(Get32(kRec + 0x34), Bits(14.0f));
    EXPECT_EQ(Get32(kRec + 0x38), Bits(13.0f));
    EXPECT_EQ(Get32(kRec + 0x3C), k.visible);
    EXPECT_EQ(Get32(kRec + 0x40), Bits(21.0f));
    EXPECT_EQ(snap.ChangesOutside({{kRec, 0x18}, {kRec + 0x20, 0x24}}), "") << "+0x18, +0x1c and +0x44 on kept";
    ASSERT_EQ(s.Calls(game::kHeading15E2A8).size(), 2u);
    // The bearing call takes the x and z offsets; the pitch call takes the y offset and the
    // negated horizontal distance.
    EXPECT_EQ(s.Calls(game::kHeading15E2A8)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kHeading15E2A8)[0].fpr[1], Bits(12.0f));
    EXPECT_EQ(s.Calls(game::kHeading15E2A8)[1].fpr[0], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kHeading15E2A8)[1].fpr[1], 0xC145E8B8u) << "minus the horizontal distance";
    ASSERT_EQ(s.Calls(game::kAngleDiff15E348).size(), 4u);
    const auto& d = s.Calls(game::kAngleDiff15E348);
    EXPECT_EQ(d[0].fpr[0], Bits(k.bearing));
    EXPECT_EQ(d[0].fpr[1], Bits(3.75f)) << "own heading plus the base's";
    EXPECT_EQ(d[1].fpr[0], Bits(-0.25f));
    EXPECT_EQ(d[1].fpr[1], Bits(0.125f));
    EXPECT_EQ(d[2].fpr[0], Bits(k.back));
    EXPECT_EQ(d[2].fpr[1], Bits(-0.5f));
    // For the target's side of the relation the pitch changes sign, so -0.25 is compared as 0.25.
    EXPECT_EQ(d[3].fpr[0], Bits(0.25f));
    EXPECT_EQ(d[3].fpr[1], Bits(0.375f)) << "the owner unit's pitch wins over the machine's";
    ASSERT_EQ(s.Calls(game::kFlatDistance).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFlatDistance)[0].Arg(0), kBody + 0x10);
    EXPECT_EQ(s.Calls(game::kFlatDistance)[0].Arg(1), kUnit + 0x80);
    if (k.routine == game::kFillContext) {
      EXPECT_TRUE(s.Calls(game::kSegment).empty());
      ASSERT_TRUE(
          CallsAre(s, {game::kHeading15E2A8, game::kHeading15E2A8, game::kAngleDiff15E348, game::kAngleDiff15E348,
                       game::kAngleDiff15E348, game::kAngleDiff15E348, game::kFlatDistance}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kHeading15E2A8, game::kHeading15E2A8, game::kAngleDiff15E348, game::kAngleDiff15E348,
                             game::kAngleDiff15E348, game::kAngleDiff15E348, game::kFlatDistance, game::kSegment}));
    const RecordedCall& seg = s.Calls(game::kSegment)[0];
    // The own point, the target point and the third argument lie 16 bytes apart from the bottom of
    // the frame.
    EXPECT_EQ(seg.Arg(0), seg.Sp());
    EXPECT_EQ(seg.Arg(1), seg.Sp() + 0x10);
    EXPECT_EQ(seg.Arg(2), seg.Sp() + 0x20);
    // Own point y 2 - 0.75 * 2 = 0.5; target point y 6 - 0.75 * 4 = 3.
    std::vector<u8> own(16), target(16);
    for (int i = 0; i < 4; ++i) {
      // Just the y of each point moves, by three quarters of the body's value at +0xD8; the w
      // values 9 and 7 are carried along.
      const float o[] = {1, 0.5f, 3, 9}, t[] = {4, 3, 15, 7};
      for (int b = 0; b < 4; ++b) {
        own[4 * i + b] = static_cast<u8>(Bits(o[i]) >> (8 * b));
        target[4 * i + b] = static_cast<u8>(Bits(t[i]) >> (8 * b));
      }
    }
    EXPECT_EQ(seg.windows[0], own);
    EXPECT_EQ(seg.windows[1], target);
  }
}

TEST(TargetRelation, MachinePitchWhenTheTargetHasNoOwnerUnit) {
  Rows rows({game::kFillContext});
  StandIns s;
  AddAll(s, {game::kHeading15E2A8, game::kFlatDistance});
  s.Add(game::kAngleDiff15E348);
  RelationFixture(0.0f);
  // Has to come after the fixture, which sets this pointer. With it null the pitch is read from
  // the record at target +0x88, where +0x30 holds 0.625.
  Put32(kOther + 0x0C, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kRec, kOther});
  CallGuest(ctx, game::kFillContext);
  ASSERT_EQ(s.Calls(game::kAngleDiff15E348).size(), 4u);
  EXPECT_EQ(s.Calls(game::kAngleDiff15E348)[3].fpr[1], Bits(0.625f));
}

TEST(TargetRelation, NoTargetWritesNothingAndKeepsV0) {
  for (u32 routine : {game::kFillContext, game::kLookAhead}) {
    Rows rows({routine});
    StandIns s;
    AddAll(s, {game::kHeading15E2A8, game::kAngleDiff15E348, game::kFlatDistance, game::kSegment});
    RelationFixture(0.0f);
    MemorySnapshot snap({{kRec, 0x60}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kRec, 0});
    // With a null target v0 keeps whatever the caller had in it, so the return value means nothing
    // in that case.
    ctx.gpr[lifted::kV0] = 0x77;
    EXPECT_EQ(CallGuest(ctx, routine).v0, 0x77u);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(s.Order().empty());
  }
}

// The sight-testing routine with the real angle difference and flat distance routines; the
// expected words from the numpy model of the EE FPU (truncating single precision), with the
// wrap bounds pi and 2 pi as single floats (0x40490fdb, 0x40c90fdb).
TEST(TargetRelation, ChainWithTheRealAngleAndDistanceRoutines) {
  Rows rows({game::kLookAhead, game::kAngleDiff15E348, game::kFlatDistance, game::kVectorSub});
  StandIns s;
  s.Add(game::kHeading15E2A8, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(-0.25f)}));
  s.Add(game::kSegment, StandIns::Returns(0));
  RelationFixture(0.5f);
  // Upper bound, amount taken off, lower bound, amount added. Here -3.25 is below -pi, so 2 pi is
  // added and the result is about 3.033.
  Put32(0x0043DF04, 0x40490FDB);
  Put32(0x0043DF08, 0x40C90FDB);
  Put32(0x0043DF0C, 0xC0490FDB);
  Put32(0x0043DF10, 0x40C90FDB);
  // Replaces the 3.0 laid by the fixture, so it must stay after that call. K2 keeps its 2.0, which
  // plays no part because the bearing 0.5 is above 0.
  Put32(0x0043E03C, 0x40490FDB);  // K1 = pi
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kRec, kOther});
  CallGuest(ctx, game::kLookAhead);
  EXPECT_EQ(Get32(kRec + 0x30), 0x40421FB6u) << "0.5 - 3.75 wrapped up once";
  EXPECT_EQ(Get32(kRec + 0x2C), 0xBEC00000u);
  EXPECT_EQ(Get32(kRec + 0x38), 0xC0090FDBu) << "(0.5 - pi) - (-0.5)";
  EXPECT_EQ(Get32(kRec + 0x34), 0xBE000000u);
  // The points differ by (2, 4, 6), and leaving out the height gives 4 + 36 = 40; with it the sum
  // would be 56.
  EXPECT_EQ(Get32(kRec + 0x40), 0x40CA62C1u) << "sqrt(40) from (1,2,3) to the reference (-1,-2,-3)";
  EXPECT_EQ(Get32(kRec + 0x3C), 1u);
}

}  // namespace
