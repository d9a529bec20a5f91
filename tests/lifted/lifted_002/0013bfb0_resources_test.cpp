// Tests of the machine's energy use, heat gain, radar range tick and impact vibration
// (generated/guest/lifted_002/0013bfb0.cpp): results and the fields written, the gates, the
// radar's timers and range steps, and the vibration level and length.
#include <gtest/gtest.h>

#include <vector>

#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kNearest = 0x001237D8, kRadarUpdate = 0x0011EAE0, kLength = 0x001404F8;

// The rows fix the order of the decisions. A positive +232 grants the use for nothing before the
// blocks are looked at, then condition bit 0x4 or a positive +234 refuses it, and after that the
// energy is compared with the amount. A negative value in either countdown has no effect: +232 of
// -1 does not make the use free, and +234 of -3 does not block it.
TEST(Energy, UseIsGrantedPaidOrFree) {
  GuestTable table;
  AddGameRow(table, game::kUseEnergy);
  table.Register();
  struct Case {
    const char* name;
    i16 free, block;
    u16 cond;
    i32 energy, amount;
    u32 v0;
    i32 after;
    // True where the routine gets as far as the subtraction, which leaves energy minus amount in
    // v1; the free and blocked rows are decided before it.
    bool compared;
  } cases[] = {
      {"paid", 0, 0, 0, 100, 30, 1, 70, true},
      {"equal to the amount leaves 0", 0, 0, 0, 30, 30, 1, 0, true},
      {"too little", 0, 0, 0, 29, 30, 0, 29, true},
      {"amount 0", 0, 0, 0, 0, 0, 1, 0, true},
      {"negative amount raises the energy", 0, 0, 0, 10, -5, 1, 15, true},
      {"free beats every block", 3, 5, 0x4, 0, 1000, 1, 0, false},
      {"condition bit 0x4", 0, 0, 0x4, 100, 1, 0, 100, false},
      {"blocked by +234", -1, 1, 0, 100, 1, 0, 100, false},
      {"+232 of 0 and +234 negative", 0, -3, 0xFFFB, 5, 1, 1, 4, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(game::kMachine0 + 232, static_cast<u16>(k.free));
    Put16(game::kMachine0 + 234, static_cast<u16>(k.block));
    // The last row's 0xFFFB sets every bit except 0x4, so it shows that no other condition bit
    // refuses the use.
    Put16(game::kMachine0 + 16, k.cond);
    Put32(game::kMachine0 + 8, static_cast<u32>(k.energy));
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, Arg32(static_cast<u32>(k.amount))});
    // A marker for the paths that return before the subtraction: v1 must come back untouched
    // there. In the "too little" row it becomes 29 - 30 = -1 instead, although nothing is paid.
    ctx.gpr[lifted::kV1] = 0x5A5A;
    const GuestResult r = CallGuest(ctx, game::kUseEnergy, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(static_cast<i32>(Get32(game::kMachine0 + 8)), k.after);
    if (k.compared) {
      EXPECT_EQ(r.v1, Arg32(static_cast<u32>(k.energy - k.amount)));
    } else {
      EXPECT_EQ(r.v1, 0x5A5Au);
    }
    // The energy word is the one field the routine may write; neither countdown is stepped here.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 8, 4}}), "");
  }
}

TEST(Heat, WeighedByTheFactorsBehindTheGate) {
  GuestTable table;
  AddGameRow(table, game::kAddHeat);
  table.Register();
  struct Case {
    const char* name;
    // The byte at 0x2b68ed closes the gate when set, while 0x2b68ec closes it just for the value 1
    // in mode 0: with 2 there, or with 1 in mode 2, the heat is still added.
    u8 ed, ec, mode;
    u16 cond;
    bool added;
    float pending_after;
  } cases[] = {
      // pending 1.0 + 3.0 (amount) x 0.5 (factor) [x 4.0 extra] x scale (0.25 mode 0, 2.0 else)
      {"mode 0", 0, 0, 0, 0, true, 1.375f},
      {"mode 0, extra factor", 0, 0, 0, 0x8000, true, 2.5f},
      {"mode 2", 0, 0, 2, 0, true, 4.0f},
      {"mode 2 ignores 0x2b68ec", 0, 1, 2, 0x8000, true, 13.0f},
      {"mode 0 with 0x2b68ec = 1", 0, 1, 0, 0, false, 1.0f},
      {"mode 0 with 0x2b68ec = 2", 0, 2, 0, 0, true, 1.375f},
      {"0x2b68ed set", 1, 0, 2, 0, false, 1.0f},
      {"condition bit 0x4000", 0, 0, 2, 0x4000, false, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put8(game::kFadeState, k.ed);
    Put8(game::kInputBlock, k.ec);
    Put8(game::kGameMode, k.mode);
    // The scales, the factor and the amounts are chosen so that the sums are exact in binary,
    // which lets the results be compared with EXPECT_EQ under either rounding. With the extra
    // factor in mode 2 the sum is 1 + 3 x 0.5 x 4 x 2 = 13.
    PutF32(0x00429338, 0.25f);
    PutF32(0x0042933c, 2.0f);
    PutF32(0x00429340, 4.0f);
    Put16(game::kMachine0 + 16, k.cond);
    PutF32(game::kMachine0 + 3032, 0.5f);
    PutF32(game::kMachine0 + 3492, 1.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    SetFloatArg(ctx, 0, 3.0f);
    // A closed gate leaves f0 as the caller had it, so the marker -7 comes back; an open one
    // returns the new pending sum in f0.
    ctx.fpr[0] = Bits(-7.0f);
    const GuestResult r = CallGuest(ctx, game::kAddHeat, Returns::kFloat);
    EXPECT_EQ(GetF32(game::kMachine0 + 3492), k.pending_after);
    EXPECT_EQ(r.Float(), k.added ? k.pending_after : -7.0f);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3492, 4}}), "");
  }
}

TEST(Heat, RoundsTowardZeroAsTheEeDoes) {
  GuestTable table;
  AddGameRow(table, game::kAddHeat);
  table.Register();
  LayMachine();
  Put8(game::kGameMode, 1);
  // With the scale and the factor both 1.0 the amount reaches the addition unchanged, so the one
  // rounding under test is that of the sum.
  PutF32(0x0042933c, 1.0f);
  PutF32(game::kMachine0 + 3032, 1.0f);
  PutF32(game::kMachine0 + 3492, 1.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  SetFloatBits(ctx, 0, 0x33800001);  // just above 2^-24: 1 + it lies between 1 and 1 + 2^-23
  CallGuest(ctx, game::kAddHeat, Returns::kFloat);
  // The step between floats just above 1 is 2^-23, and the amount is slightly more than half of
  // it. Rounding to nearest therefore goes up to 0x3F800001, while cutting toward zero leaves
  // exactly 1.0.
  const u32 expect = generated::kNearest ? 0x3F800001 : 0x3F800000;
  EXPECT_EQ(Get32(game::kMachine0 + 3492), expect);
}

// Field values expected after one tick, in the order +3236, +3234, +3238, +18 and +3208 of the
// machine.
struct Radar {
  i16 holdoff, blackout;
  u8 ready;
  u16 flags18;
  float range;
};

// Lays a machine whose range moves a quarter of the way (0x0043da78) to its target on a step. The
// target is 100 (+1972) when no one is near, and twice the radius of 8 (0x0043da74 and +1976), so
// 16, when someone is.
void LayRadar(i16 holdoff, i16 blackout, u8 options, u16 period, u32 frame, float range) {
  LayMachine();
  Put32(game::kMachine0, 1);
  Put16(game::kMachine0 + 3236, static_cast<u16>(holdoff));
  Put16(game::kMachine0 + 3234, static_cast<u16>(blackout));
  Put8(game::kMachine0 + 1960, options);
  Put16(game::kMachine0 + 1970, period);
  Put32(game::kFrameCounter, frame);
  PutF32(game::kMachine0 + 1972, 100.0f);
  PutF32(game::kMachine0 + 1976, 8.0f);
  PutF32(game::kMachine0 + 3208, range);
  PutF32(game::kMachine0 + 80, 1.0f);
  PutF32(0x0043da74, 2.0f);
  PutF32(0x0043da78, 0.25f);
  // An unrelated bit is set beforehand, so the tests can tell bit 0x4 being added from the whole
  // halfword being overwritten.
  Put16(game::kMachine0 + 18, 0x0100);
}

TEST(RadarTick, TimersAndTheBlackout) {
  GuestTable table;
  AddGameRow(table, game::kRadarTick);
  table.Register();
  struct Case {
    const char* name;
    // Both timers count down to 0 and stay put when negative. The ready byte becomes 1 when the
    // hold-off ends the tick at exactly 0, so a hold-off of -2 never gives it. A blackout still
    // nonzero after its countdown forces the range to 0 and skips the update. The tick on which it
    // goes from 1 to 0 still sets bit 0x4 but already updates.
    i16 holdoff, blackout;
    u8 options;
    Radar after;
    bool updates;
  } cases[] = {
      {"hold-off counts down to 0", 1, 0, 0, {0, 0, 1, 0x0100, 55.0f}, true},
      {"hold-off running", 5, 0, 0, {4, 0, 0, 0x0100, 55.0f}, true},
      {"negative hold-off stays", -2, 0, 0, {-2, 0, 0, 0x0100, 55.0f}, true},
      {"blackout counts down, range 0", 3, 2, 0, {2, 1, 0, 0x0104, 0.0f}, false},
      {"blackout reaching 0 updates", 0, 1, 0, {0, 0, 1, 0x0104, 55.0f}, true},
      {"negative blackout holds the range at 0", 0, -4, 0, {0, -4, 1, 0x0104, 0.0f}, false},
      {"option 0x10 cancels the blackout", 0, -4, 0x10, {0, 0, 1, 0x0100, 55.0f}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Frame 8 is a multiple of the period 4, so a step is due in each row and a missing update can
    // come from the blackout alone.
    LayRadar(k.holdoff, k.blackout, k.options, 4, 8, 40.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(kNearest, StandIns::Returns(0));
    s.Add(kRadarUpdate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, game::kRadarTick);
    EXPECT_EQ(static_cast<i16>(Get16(game::kMachine0 + 3236)), k.after.holdoff);
    EXPECT_EQ(static_cast<i16>(Get16(game::kMachine0 + 3234)), k.after.blackout);
    EXPECT_EQ(Get8(game::kMachine0 + 3238), k.after.ready);
    EXPECT_EQ(Get16(game::kMachine0 + 18), k.after.flags18);
    // no one near: 40 + (100 - 40) x 0.25
    EXPECT_EQ(GetF32(game::kMachine0 + 3208), k.after.range);
    EXPECT_EQ(s.Order(), k.updates ? (std::vector<u32>{kNearest, kRadarUpdate}) : std::vector<u32>{});
    // The six bytes from +3234 span the blackout, the hold-off and the ready byte.
    EXPECT_EQ(
        snap.ChangesOutside({{game::kMachine0 + 18, 2}, {game::kMachine0 + 3208, 4}, {game::kMachine0 + 3234, 6}}), "");
  }
}

TEST(RadarTick, RangeStepsTowardItsTargetOnPeriodFrames) {
  GuestTable table;
  AddGameRow(table, game::kRadarTick);
  table.Register();
  struct Case {
    const char* name;
    // Written to the machine that kCurrentMachine points at, not to the one being ticked. A 0
    // there stops the step even though the ticked machine's own period is 4.
    u16 period, current_period;
    // 0xFFFFFFFF is 3 x 1431655765, so the step is due when the counter is read unsigned; read as
    // -1 it would leave a remainder.
    u32 frame;
    u32 found;
    float distance;
    bool updates;
    float range;
  } cases[] = {
      {"another body within the radius", 4, 4, 8, 0x01D00000, 5.0f, true, 34.0f},  // 40 + (16 - 40) / 4
      {"distance equal to the radius", 4, 4, 8, 0x01D00000, 8.0f, true, 34.0f},
      {"distance above the radius", 4, 4, 8, 0x01D00000, 8.5f, true, 55.0f},
      {"nothing found", 1, 1, 7, 0, 0.0f, true, 55.0f},
      {"frame 0 is a multiple", 3, 3, 0, 0, 0.0f, true, 55.0f},
      {"not a multiple", 4, 4, 9, 0, 0.0f, false, 40.0f},
      {"counter read unsigned", 3, 3, 0xFFFFFFFF, 0, 0.0f, true, 55.0f},
      {"current machine's period 0", 4, 0, 8, 0, 0.0f, false, 40.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayRadar(0, 0, 0, k.period, k.frame, 40.0f);
    PutBytes(game::kOwn, std::vector<u8>(kMachineSize, 0));
    Put16(game::kOwn + 1970, k.current_period);
    Put32(game::kCurrentMachine, game::kOwn);
    StandIns s;
    // Answers as the tick expects: the distance goes through the pointer in a1 and the body found,
    // or 0, into v0. A body at 8.0 still counts as near and one at 8.5 does not.
    s.Add(kNearest, [&](Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA1]), k.distance);
      c.gpr[lifted::kV0] = k.found;
    });
    s.Add(kRadarUpdate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, game::kRadarTick);
    EXPECT_EQ(GetF32(game::kMachine0 + 3208), k.range);
    if (!k.updates) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Order(), (std::vector<u32>{kNearest, kRadarUpdate}));
    const RecordedCall& n = s.Calls(kNearest)[0];
    EXPECT_EQ(A(n, 0), game::kMachine0 + 80);
    EXPECT_EQ(A(n, 2), 1u);
    EXPECT_EQ(F12(n), 8.0f);
    // The guest stack grows down, so the frame opened by the tick lies from its sp at the call up
    // to the sp the test started with.
    EXPECT_GE(A(n, 1), n.Sp()) << "the distance is a local of the tick's frame";
    EXPECT_LT(A(n, 1), kTestSp);
    const RecordedCall& u = s.Calls(kRadarUpdate)[0];
    EXPECT_EQ(A(u, 0), 1u);
    // The update receives the range after the step, 34 rather than 40, so the step has to come
    // before this call.
    EXPECT_EQ(F12(u), k.range);
  }
}

TEST(ImpactVibration, LevelAndLengthFromTheMagnitude) {
  GuestTable table;
  AddGameRow(table, game::kImpact);
  table.Register();
  // Expected by hand: base = b x 255 / 48 (low 8 bits), level = base x 128 / divisor toward zero
  // (low 8 bits; a division by 0 gives -1), length = n + 10 within 15..60.
  struct Exact {
    // The impact byte, read from +6 of the record passed as the second argument; it also goes
    // unscaled to the length routine, next to the divisor.
    u8 b;
    i32 divisor, n;
    u32 level, length;
  } runs[] = {
      // clang-format off
      {24, 64, 1, 254, 15},     // base 127
      {48, 128, 5, 255, 15},    // base 255
      {10, 100, 20, 67, 30},    // base 53, 6784 / 100
      {49, 32, 50, 16, 60},     // base 260 -> 4
      {200, 1000, 60, 4, 60},   // base 1062 -> 38, 4864 / 1000
      {48, -64, 3, 0x02, 15},   // 32640 / -64 = -510 -> 0x02
      {48, 0, 60, 0xFF, 60},    // quotient -1
      {1, 7, 2, 91, 15},        // base 5, 640 / 7
      // clang-format on
  };
  for (const Exact& k : runs) {
    SCOPED_TRACE(::testing::Message() << "b " << int(k.b) << " divisor " << k.divisor);
    LayMachine();
    Put8(0x01D00006, k.b);
    StandIns s;
    // The 32-bit result is widened with its sign, the form in which the guest's 64-bit registers
    // hold a word.
    s.Add(kLength, StandIns::Returns(static_cast<u64>(static_cast<i64>(k.n))));
    s.Add(game::kVibrate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 0x01D00000, Arg32(static_cast<u32>(k.divisor))});
    const GuestResult r = CallGuest(ctx, game::kImpact, Returns::kWord);
    const u32 level = k.level, length = k.length;
    ASSERT_EQ(s.Order(), (std::vector<u32>{kLength, game::kVibrate}));
    EXPECT_EQ(A(s.Calls(kLength)[0], 0), k.b);
    EXPECT_EQ(A(s.Calls(kLength)[0], 1), static_cast<u32>(k.divisor));
    const RecordedCall& v = s.Calls(game::kVibrate)[0];
    EXPECT_EQ(A(v, 0), game::kMachine0);
    EXPECT_EQ(v.Arg(1), level);
    EXPECT_EQ(v.Arg(2), length);
    // The level sent to the vibration call is also the routine's result, already cut to 8 bits:
    // -510 comes back as 2.
    EXPECT_EQ(r.v0, level);
  }
}

// The gate is the one the heat rows show. While it is closed the length routine is not asked at
// all; the closed rows offer a length of 9, which would start a vibration if the gate let it
// through. An open gate with a length of 0 stops after asking.
TEST(ImpactVibration, NothingWhenClosedOrNoLength) {
  GuestTable table;
  AddGameRow(table, game::kImpact);
  table.Register();
  struct Case {
    const char* name;
    u8 ed, ec, mode;
    u16 cond;
    i32 n;
    bool asks;
  } cases[] = {{"n = 0", 0, 0, 0, 0, 0, true},
               {"0x2b68ed", 1, 0, 0, 0, 9, false},
               {"mode 0 and 0x2b68ec = 1", 0, 1, 0, 0, 9, false},
               {"condition 0x4000", 0, 0, 3, 0x4000, 9, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put8(game::kFadeState, k.ed);
    Put8(game::kInputBlock, k.ec);
    Put8(game::kGameMode, k.mode);
    Put16(game::kMachine0 + 16, k.cond);
    Put8(0x01D00006, 0);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(kLength, StandIns::Returns(static_cast<u64>(k.n)));
    s.Add(game::kVibrate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 0x01D00000, 10});
    // Put in v0 so that the expected 0 has to be written by the routine and cannot be left over
    // from the setup.
    ctx.gpr[lifted::kV0] = 77;
    const GuestResult r = CallGuest(ctx, game::kImpact, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(s.Order(), k.asks ? std::vector<u32>{kLength} : std::vector<u32>{});
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
