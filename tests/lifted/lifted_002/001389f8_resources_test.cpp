// Tests of the machine's heat, overheat and damage sources, its energy cost and recharge, the
// timed equipment boost and the stage area test (generated/guest/lifted_002/001389f8.cpp): the
// fields each routine leaves, the calls it makes with their registers, and the EE rounding of
// its float steps. Float expectations that are not exact come from a small model of the EE FPU
// (numpy: each operation done in double, truncated toward zero to single precision).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// Each test writes a machine's fields and the game's constants straight into guest memory, calls
// one routine at its guest address, then compares the fields, return values and recorded calls
// with hand-worked expectations. Callees that lie elsewhere are replaced by recorders that note
// registers and, where asked, memory at the moment of the call, so the order of a store and a call
// can be checked. The energy update and the area test instead run their own helper routines for
// real, which is why those are listed in the same Rows. Setup has to be complete before a snapshot
// is taken, since whatever changes afterwards is charged to the routine.
constexpr u32 kSurfaceHit = 0x00139640, kHeatStep = 0x00139F20, kTimedDamage = 0x0013A088;
constexpr u32 kBoost = 0x00139BA8, kEnergy = 0x00139C50, kRecharge = 0x00139D98, kCost = 0x00139E58;
constexpr u32 kArea = 0x0013A0D8, kInBox = 0x0013A130;

// ---- heat, overheat, damage sources ----

// The heat constants: transfer factor W, largest flow Z, overheat damage, overheat end, warning.
void HeatConstants(float w) {
  // The end level is an absolute heat of 10.0, while the warning is a share of the machine's
  // limit: 0.75 of a limit of 100 gives 75.
  PutF32(0x00429280, w);
  PutF32(0x0042936C, 3.0f);
  PutF32(0x00429370, 12.7f);
  PutF32(0x0043D9F4, 10.0f);
  PutF32(0x0043D9F8, 0.75f);
}

// The flow is the pending heat times W, capped at Z, and a positive flow takes flow / W out of the
// pending heat. With W 0.5 and 10 pending, the product 5 is cut to 3, so the heat goes 50 + 3 - 1
// = 52 and the pending heat 10 - 6 = 4. A flow of zero or below leaves the pending heat alone,
// though a negative one still lowers the heat: 50 - 2 - 1 = 47.
TEST(HeatStep, MovesThePendingHeatCoolsAndEntersOrLeavesTheOverheat) {
  Rows rows({kHeatStep});
  struct Case {
    const char* name;
    float w, pending, heat;
    u16 flags;
    u32 heat_after, pending_after;  // bit patterns
    // Bit 0x8000 of the flags is the overheat itself. Event 0x10 is the warning and 0x20 marks a
    // frame that began overheated. The frame that enters the overheat raises neither event, and a
    // limit reached exactly is not yet an overheat.
    u16 flags_after, events_after;
    // Damage follows the state at the start of the frame: the frame that cools 12 to 10 and ends
    // the overheat still hurts, while the frame that climbs over the limit does not.
    bool damage;
  };
  // Limit 100 (warning above 75), cooling 1.0 normal, 2.0 overheated.
  const std::vector<Case> cases = {
      {"flow used up in one frame", 0.5f, 4.0f, 50.0f, 0x0001, Bits(51.0f), Bits(0.0f), 0x0001, 0, false},
      {"flow clamped to Z", 0.5f, 10.0f, 50.0f, 0, Bits(52.0f), Bits(4.0f), 0, 0, false},
      {"exactly the warning level", 0.5f, 0.0f, 76.0f, 0, Bits(75.0f), Bits(0.0f), 0, 0, false},
      {"above the warning level", 0.5f, 0.0f, 77.0f, 0, Bits(76.0f), Bits(0.0f), 0, 0x10, false},
      {"exactly the limit", 0.5f, 0.0f, 101.0f, 0, Bits(100.0f), Bits(0.0f), 0, 0x10, false},
      {"above the limit", 0.5f, 0.0f, 102.0f, 0x0002, Bits(101.0f), Bits(0.0f), 0x8002, 0, false},
      {"never below 0", 0.5f, 0.0f, 0.5f, 0, Bits(0.0f), Bits(0.0f), 0, 0, false},
      {"factor 0 keeps the pending heat", 0.0f, 4.0f, 50.0f, 0, Bits(49.0f), Bits(4.0f), 0, 0, false},
      {"negative factor adds its flow", -0.5f, 4.0f, 50.0f, 0, Bits(47.0f), Bits(4.0f), 0, 0, false},
      {"overheated, still hot", 0.5f, 0.0f, 20.0f, 0x8000, Bits(18.0f), Bits(0.0f), 0x8000, 0x20, true},
      {"overheated, cooled to the end level", 0.5f, 0.0f, 12.0f, 0x8004, Bits(10.0f), Bits(0.0f), 0x0004, 0x20, true},
      // (1.0 + 0.1f) - 0.3f rounded toward zero: 0x3f4ccccb (nearest would give 0x3f4ccccd).
      {"rounded toward zero", 0.1f, 1.0f, 1.0f, 0, 0x3F4CCCCB, Bits(0.0f), 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Capture(game::kHit, {StandIns::At(0x00440828, 8)});
    s.Add(game::kHit);
    HeatConstants(k.w);
    // Four different halfwords, so the captured window shows which one was overwritten: only the
    // second, at 0x0044082A, may change from 0x1111 to the damage.
    Put32(0x00440828, 0x11112222);
    Put32(0x0044082C, 0x33334444);
    const u32 m = game::kMachine0;
    // This covers the whole record, so it has to come before the field writes below.
    Poison(m, 0xE00, 0);
    PutF32(m + 0xDA4, k.pending);
    PutF32(m + 0xA0, k.heat);
    Put16(m + 0x10, k.flags);
    Put16(m + 0x12, 0x0100);
    Put16(m + 0x814, 100);
    // The rounding case alone needs a cooling of 0.3, and it is picked out by its W of 0.1. The
    // comparison is exact because both sides are the same float literal.
    PutF32(m + 0xBCC, k.w == 0.1f ? 0.3f : 1.0f);
    PutF32(m + 0xBD0, 2.0f);
    // Taken after all the setup, so the changes listed later are the routine's own.
    MemorySnapshot snap({{m, 0xE00}, {0x00440828, 8}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m});
    SetFloatBits(ctx, 0, 0x12345678);
    CallGuest(ctx, kHeatStep);
    EXPECT_EQ(Get32(m + 0xA0), k.heat_after);
    EXPECT_EQ(Get32(m + 0xDA4), k.pending_after);
    EXPECT_EQ(Get16(m + 0x10), k.flags_after);
    EXPECT_EQ(Get16(m + 0x12), 0x0100 | k.events_after);
    // The four bytes at +0x10 hold both the flags and the events halfword.
    EXPECT_EQ(snap.ChangesOutside({{m + 0x10, 4}, {m + 0xA0, 4}, {m + 0xDA4, 4}, {0x0044082A, 2}}), "");
    if (!k.damage) {
      EXPECT_TRUE(s.Calls(game::kHit).empty());
      EXPECT_EQ(Get16(0x0044082A), 0x1111u);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kHit).size(), 1u);
    const RecordedCall& d = s.Calls(game::kHit)[0];
    EXPECT_EQ(d.Arg(0), Arg32(m));
    EXPECT_EQ(d.Arg(1), Arg32(0x00440828));
    EXPECT_EQ(d.Arg(2), Arg32(0x003C79D0));
    EXPECT_EQ(d.Arg(3), Arg32(m + 0x50));
    EXPECT_EQ(d.Arg(4), 12u) << "trunc(12.7)";
    EXPECT_EQ(d.fpr[0], 0x12345678u) << "f12 as it came in";
    EXPECT_EQ(d.windows[0], (std::vector<u8>{0x22, 0x22, 12, 0, 0x44, 0x44, 0x33, 0x33})) << "amount stored first";
  }
}

// 5.0e9 is past the largest signed 32-bit value, so the conversion stops at 0x7FFFFFFF instead of
// wrapping. Its low half, 0xFFFF, has to appear both in the argument and in the stored amount.
TEST(HeatStep, SaturatesTheOverheatDamageAndPassesItsLow16Bits) {
  Rows rows({kHeatStep});
  StandIns s;
  s.Add(game::kHit);
  HeatConstants(0.5f);
  PutF32(0x00429370, 5.0e9f);  // beyond the 32-bit range: 0x7fffffff
  const u32 m = game::kMachine0;
  Put16(m + 0x10, 0x8000);
  PutF32(m + 0xA0, 50.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m});
  CallGuest(ctx, kHeatStep);
  ASSERT_EQ(s.Calls(game::kHit).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHit)[0].Arg(4), 0xFFFFu);
  EXPECT_EQ(Get16(0x0044082A), 0xFFFFu);
}

// An entry is 52 bytes long and holds the damage at +0x2E and the heat at +0x30. The heat is an
// integer that has to be converted to the float 300.0 before it is passed on. A null entry or a
// damage of 0 ends the routine before either call, so no heat is added in those cases.
TEST(SurfaceDamage, FeedsTheSurfaceHeatAndTailCallsTheDamage) {
  Rows rows({kSurfaceHit});
  const u32 m = game::kMachine0;
  const u32 entry = 0x003C79E0 + 52 * 4;
  struct Case {
    u32 entry;
    u16 damage;
  };
  for (const Case& k : std::vector<Case>{{0, 7}, {entry, 0}, {entry, 7}}) {
    SCOPED_TRACE(k.entry + k.damage);
    StandIns s;
    s.Add(game::kAddHeat);
    s.Add(game::kHit);
    Put16(entry + 0x2E, k.damage);
    Put16(entry + 0x30, 300);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, k.entry});
    // An f12 of 9.0 that must not reach the heat call, which expects the entry's 300.0.
    SetFloatArg(ctx, 0, 9.0f);
    // A leftover result, so the 0 expected for an entry without damage can only come from the
    // routine writing it.
    ctx.gpr[lifted::kV0] = 77;
    CallGuest(ctx, kSurfaceHit);
    if (k.entry == 0 || k.damage == 0) {
      EXPECT_TRUE(s.Order().empty());
      if (k.entry != 0) {
        EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
      }
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kAddHeat, game::kHit}));
    EXPECT_EQ(s.Calls(game::kAddHeat)[0].Arg(0), Arg32(m));
    EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(300.0f));
    const RecordedCall& d = s.Calls(game::kHit)[0];
    EXPECT_EQ(d.Arg(0), Arg32(m));
    // The damage record starts at +0x2C, which puts the amount 2 bytes in, the same place as in
    // the overheat record at 0x00440828.
    EXPECT_EQ(d.Arg(1), Arg32(entry + 0x2C));
    EXPECT_EQ(d.Arg(2), Arg32(0x003C7C50));
    EXPECT_EQ(d.Arg(3), Arg32(m + 0x50));
    EXPECT_EQ(d.Arg(4), 7u);
    EXPECT_EQ(d.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(d.Sp(), kTestSp) << "the frame closed before the jump";
  }
}

TEST(TimedDamage, StoresTheAmountFeedsTheHeatAndTailCallsTheDamage) {
  Rows rows({kTimedDamage});
  StandIns s;
  s.Add(game::kAddHeat, [](Context& c) { c.fpr[12] = 0; });  // a callee may leave f12 changed
  s.Capture(game::kHit, {StandIns::At(0x00440830, 4)});
  s.Add(game::kHit);
  const u32 m = game::kOwn;
  Put16(m + 0xC90, 0x1234);
  PutF32(0x00429360, 2.5f);
  // The halfword ahead of the amount. It has to survive, so the window reads AA AA and then 0x1234
  // in little-endian order.
  Put16(0x00440830, 0xAAAA);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m});
  CallGuest(ctx, kTimedDamage);
  ASSERT_TRUE(CallsAre(s, {game::kAddHeat, game::kHit}));
  EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(2.5f));
  const RecordedCall& d = s.Calls(game::kHit)[0];
  EXPECT_EQ(d.Arg(0), Arg32(m));
  EXPECT_EQ(d.Arg(1), Arg32(0x00440830));
  EXPECT_EQ(d.Arg(2), Arg32(0x003C79D0));
  EXPECT_EQ(d.Arg(3), Arg32(m + 0x50));
  EXPECT_EQ(d.Arg(4), 0x1234u);
  EXPECT_EQ(d.fpr[0], Bits(2.5f));
  EXPECT_EQ(d.Ra(), kReturnSentinel);
  EXPECT_EQ(d.windows[0], (std::vector<u8>{0xAA, 0xAA, 0x34, 0x12}));
}

// ---- energy ----

struct EnergyMachine {
  u32 m = game::kMachine0;
  // The amounts are all different, so a result shows which field it came from. The machine is also
  // made the current one, in case a routine reads its tuning through that pointer.
  EnergyMachine() {
    Put32(game::kCurrentMachine, m);
    Put32(m + 0xB40, 1000);  // maximum
    Put32(m + 0xB44, 100);   // low threshold
    Put32(m + 0xB48, 7);     // cost of an energy action
    Put32(m + 0xB4C, 10);    // recharge, normal
    Put32(m + 0xB50, 30);    // recharge, second rate
    Put32(m + 0xB5C, 40);    // state-16 cost
    Put32(m + 0xB64, 3);     // extra cost
    // The mask of the energy buttons, matched against the held buttons at +0xB4.
    Put16(m + 0x73A, 0x0800);
    // Speed limits for the x and z velocity, used by the recharge in state 5 when the layout is
    // not 0.
    PutF32(0x0043D9EC, 2.0f);
    PutF32(0x0043D9F0, 3.0f);
  }
};

// States 8 and 13 pay the full 7 while an energy button is held, and states 5 and 16 pay half.
// State 5 gives trunc(3.5) = 3. State 16 adds its half to the base of 40 before truncating, and
// pays that base with no button held. One matching bit is enough, as 0x0801 shows, and a button
// outside the mask costs nothing.
TEST(EnergyCost, ByStateAndTheHeldEnergyButtons) {
  Rows rows({kCost});
  struct Case {
    u16 state, held;
    i32 cost;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {16, 0, 40}, {16, 0x0800, 43},  // trunc(40 + 7 * 0.5)
      {5, 0, 0},   {5, 0x0801, 3},     {8, 0x0800, 7}, {13, 0x0800, 7}, {0, 0x0800, 0}, {3, 0x0800, 0},
      {8, 0x0400, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.state << " " << k.held);
    EnergyMachine f;
    Put16(f.m + 0xC, k.state);
    Put16(f.m + 0xB4, k.held);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, kCost, Returns::kWord).Word(), k.cost);
  }
}

// Only a positive lock stops the recharge; a negative one behaves like 0. With layout 0, states 3
// and 5 earn the second rate at once. With layout 1, state 3 falls back to the normal rate, and
// state 5 earns the second one only if the size of vx reaches 2.0 or that of vz reaches 3.0. The
// sign is ignored and the bound is included, so -2.0 qualifies while 1.9 with 2.9 does not.
TEST(EnergyRecharge, ByLockStateLayoutAndSpeed) {
  Rows rows({kRecharge});
  struct Case {
    i16 lock;
    u16 state;
    u8 layout;
    float vx, vz;
    i32 recharge;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 0, 0},      {0, 0, 1, 9, 9, 10},     {-1, 0, 0, 0, 0, 10},   {0, 3, 0, 0, 0, 30},
      {0, 5, 0, 0, 0, 30},     {0, 8, 0, 0, 0, 10},     {0, 3, 1, 9, 9, 10},    {0, 5, 1, 0, 0, 10},
      {0, 5, 1, -2.0f, 0, 30}, {0, 5, 1, 1.9f, -3.0f, 30}, {0, 5, 1, 1.9f, 2.9f, 10},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lock << " " << k.state << " " << int{k.layout} << " " << k.vx << " " << k.vz);
    EnergyMachine f;
    Put16(f.m + 0xEA, static_cast<u16>(k.lock));
    Put16(f.m + 0xC, k.state);
    Put8(f.m + 0x7A0, k.layout);
    PutF32(f.m + 0x90, k.vx);
    PutF32(f.m + 0x98, k.vz);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, kRecharge, Returns::kWord).Word(), k.recharge);
  }
}

// Scaled amounts are truncated separately. Below the threshold of 100, a recharge of 10 becomes
// trunc(2.5) = 2 and a cost of 3 becomes trunc(0.75) = 0. Recharge and clamp come before the
// payment, so 995 + 10 reaches it as 1000. Reaching the maximum clears flag 0x0004; a refused
// payment empties the energy and sets that flag, unless the lock is negative.
TEST(EnergyUpdate, ScalesRechargeAndCostClampsAndMarksTheExhaustion) {
  Rows rows({kEnergy, kCost, kRecharge});
  struct Case {
    const char* name;
    u16 state, held, flags;
    u8 extra;
    i16 lock;
    i32 energy;
    bool paid;           // what the payment answers
    // The recorder takes nothing off the energy, so after an accepted payment energy_after equals
    // this value.
    i32 energy_paid;     // energy seen by the payment
    i32 cost_paid;       // its a1
    i32 energy_after;
    u16 flags_after;
  };
  const std::vector<Case> cases = {
      {"recharge at full rate", 0, 0, 0, 0, 0, 500, true, 510, 0, 510, 0},
      {"a costing frame gets no recharge", 8, 0x0800, 0, 0, 0, 500, true, 500, 7, 500, 0},
      {"the extra cost keeps the recharge", 0, 0, 0, 1, 0, 500, true, 510, 3, 510, 0},
      {"below the threshold: a quarter of each", 0, 0, 0, 1, 0, 50, true, 52, 0, 52, 0},
      {"below the threshold: a cost of 7 becomes 1", 8, 0x0800, 0, 0, 0, 50, true, 50, 1, 50, 0},
      {"exhausted: half the recharge, no cost", 0, 0, 0x0004, 1, 0, 500, true, 505, 0, 505, 0x0004},
      {"locked: no recharge, no cost", 0, 0, 0, 1, 2, 500, true, 500, 0, 500, 0},
      {"exactly the maximum clears the exhaustion", 0, 0, 0x0005, 0, 0, 995, true, 1000, 0, 1000, 0x0001},
      {"clamped to the maximum", 0, 0, 0, 0, 0, 999, true, 1000, 0, 1000, 0},
      {"refused: emptied and exhausted", 8, 0x0800, 0x0010, 0, 0, 500, false, 500, 7, 0, 0x0014},
      {"refused with a negative lock: unchanged", 8, 0x0800, 0, 0, -1, 500, false, 500, 7, 500, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // Keeps the four bytes at a0 + 8, the energy as it stood when the payment was asked for.
    s.Capture(game::kUseEnergy, {StandIns::AtRegister(lifted::kA0, 4, 8)});
    s.Add(game::kUseEnergy, StandIns::Returns(k.paid ? 1 : 0));
    EnergyMachine f;
    Put16(f.m + 0xC, k.state);
    Put16(f.m + 0xB4, k.held);
    Put16(f.m + 0x10, k.flags);
    Put8(f.m + 0x19, k.extra);
    Put16(f.m + 0xEA, static_cast<u16>(k.lock));
    Put32(f.m + 0x8, static_cast<u32>(k.energy));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kEnergy);
    // The payment is asked for once a frame even when the cost is 0.
    ASSERT_EQ(s.Calls(game::kUseEnergy).size(), 1u);
    const RecordedCall& p = s.Calls(game::kUseEnergy)[0];
    EXPECT_EQ(p.Arg(0), Arg32(f.m));
    EXPECT_EQ(p.Arg(1), Arg32(static_cast<u32>(k.cost_paid)));
    const std::vector<u8>& e = p.windows[0];
    EXPECT_EQ(static_cast<i32>(e[0] | e[1] << 8 | e[2] << 16 | static_cast<u32>(e[3]) << 24), k.energy_paid);
    EXPECT_EQ(static_cast<i32>(Get32(f.m + 0x8)), k.energy_after);
    EXPECT_EQ(Get16(f.m + 0x10), k.flags_after);
  }
}

// ---- timed boost ----

TEST(TimedBoost, ScalesEveryEntryByTheRemainingShareOfTheBoost) {
  // The factor is 1 + count / duration, taken before the countdown drops by one. Each entry's base
  // at +0x64 is multiplied by it, truncated and stored at +0x4C. A count of zero or below copies
  // the bases unchanged, leaves the count alone and raises no event. With a duration of 0 the
  // quotient is huge, so 5 and -5 saturate to 0x7FFFFFFF and 0x80000000, whose low halves are
  // 0xFFFF and 0x0000.
  Rows rows({kBoost});
  struct Case {
    const char* name;
    i16 count;
    u16 duration;
    std::vector<i16> bases;
    std::vector<u16> values;
    i16 count_after;
    u16 events;
  };
  const std::vector<Case> cases = {
      {"no boost", 0, 4, {100, -7}, {100, 0xFFF9}, 0, 0},
      {"negative countdown", -3, 4, {100}, {100}, -3, 0},
      {"count = duration doubles", 4, 4, {100, -7}, {200, 0xFFF2}, 3, 0x2},
      // 1/3 + 1 = 0x3faaaaaa toward zero; x 100 = 133.33331.
      {"last boosted frame", 1, 3, {100, -100}, {133, static_cast<u16>(-133)}, 0, 0x2},
      // 2/3 + 1 = 0x3fd55555 toward zero; x 99 = 164.99998 (nearest rounding would give 165).
      {"rounded toward zero", 2, 3, {99}, {164}, 1, 0x2},
      {"zero duration saturates", 2, 0, {5, -5, 0}, {0xFFFF, 0x0000, 0}, 1, 0x2},
      {"no entries", 2, 3, {}, {}, 1, 0x2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 m = game::kMachine0;
    // Room for four entries of 128 bytes, ending at +0xAB0 and so short of the entry count at
    // +0xB30. No case uses more than three, which leaves at least one entry that must stay
    // untouched.
    Poison(m + 0x8B0, 128 * 4, 0xEE);
    Put16(m + 0xC92, static_cast<u16>(k.count));
    Put16(m + 0x7AC, k.duration);
    Put8(m + 0xB30, static_cast<u8>(k.bases.size()));
    Put16(m + 0x12, 0x0100);
    for (size_t i = 0; i < k.bases.size(); ++i) Put16(m + 0x8B0 + 128 * i + 0x64, static_cast<u16>(k.bases[i]));
    MemorySnapshot snap({{m, 0xE00}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m});
    CallGuest(ctx, kBoost);
    for (size_t i = 0; i < k.values.size(); ++i) EXPECT_EQ(Get16(m + 0x8B0 + 128 * i + 0x4C), k.values[i]) << i;
    EXPECT_EQ(static_cast<i16>(Get16(m + 0xC92)), k.count_after);
    EXPECT_EQ(Get16(m + 0x12), 0x0100 | k.events);
    std::vector<std::pair<u32, u32>> allowed = {{m + 0xC92, 2}, {m + 0x12, 2}};
    for (size_t i = 0; i < k.values.size(); ++i) allowed.push_back({m + 0x8B0 + 128 * static_cast<u32>(i) + 0x4C, 2});
    std::string outside;
    // A change is accepted only if it lies wholly inside one allowed range, so a write that spills
    // past a value into its neighbour is reported, by its offset in the record.
    for (const auto& change : snap.Changes()) {
      bool ok = false;
      for (const auto& [a, n] : allowed)
        ok = ok || (change.address >= a && change.address + change.after.size() <= a + n);
      if (!ok) outside += " " + std::to_string(change.address - m);
    }
    EXPECT_EQ(outside, "") << "only the counted entries' values, the countdown and the flag";
  }
}

// ---- stage area ----

// Box at box: maximum corner first, then the minimum corner.
void PutBox(u32 box, float x0, float y0, float z0, float x1, float y1, float z1) {
  // The parameters come minimum first, the reverse of memory. The corners are 16 bytes apart, and
  // the fourth word of each is left unwritten.
  PutF32(box + 0x00, x1);
  PutF32(box + 0x04, y1);
  PutF32(box + 0x08, z1);
  PutF32(box + 0x10, x0);
  PutF32(box + 0x14, y0);
  PutF32(box + 0x18, z0);
}

// A point is turned away only when a comparison proves it outside, and comparisons with NaN prove
// nothing. A NaN x therefore passes, yet (nan, 5, 0) still fails because 5 is above the y bound of
// 2.
TEST(AreaBox, IncludesItsBoundsAndLetsANaNCoordinatePass) {
  Rows rows({kInBox});
  FixtureHeap heap;
  const u32 box = heap.Record(32), p = heap.Record(16);
  PutBox(box, -1, -2, -3, 1, 2, 3);
  const float nan = Float(0x7FC00000);
  struct Case {
    float x, y, z;
    i32 inside;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 0, 1},  {1, 2, 3, 1},  {-1, -2, -3, 1}, {1, 0, -3, 1},    {1.0001f, 0, 0, 0}, {0, -2.001f, 0, 0},
      {0, 0, 3.5f, 0}, {-5, 9, 9, 0}, {nan, 0, 0, 1},   {nan, nan, nan, 1}, {nan, 5, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.y << " " << k.z);
    PutF32(p, k.x);
    PutF32(p + 4, k.y);
    PutF32(p + 8, k.z);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {p, box});
    EXPECT_EQ(CallGuest(ctx, kInBox, Returns::kWord).Word(), k.inside);
  }
}

TEST(AreaTest, ClassesThePointInnerFirstThenOuter) {
  Rows rows({kArea, kInBox});
  FixtureHeap heap;
  const u32 stage = heap.Record(0x200), p = heap.Record(16);
  Put32(game::kStageData, stage);
  PutBox(stage + 0x170, -10, -10, -10, 10, 10, 10);  // inner
  // The outer box stops at x = 5, so x = 8 lies only in the inner one and must still give class 0.
  // An outer test made first, or required as well, would fail there.
  PutBox(stage + 0x190, -20, -20, -20, 5, 20, 20);   // outer, not holding all of the inner
  struct Case {
    float x;
    u32 area;
  };
  for (const Case& k : std::vector<Case>{{0, 0}, {8, 0}, {10, 0}, {-15, 1}, {-20, 1}, {15, 2}, {-25, 2}}) {
    SCOPED_TRACE(k.x);
    PutF32(p, k.x);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {p});
    // The class is expected in both result registers, so the pair is fetched and each half
    // checked.
    const GuestResult r = CallGuest(ctx, kArea, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.area);
    EXPECT_EQ(r.v1, k.area);
  }
}

}  // namespace
