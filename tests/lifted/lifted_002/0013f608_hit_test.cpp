// Tests of the machine hit and what follows it (generated/guest/lifted_002/0013f608.cpp): the
// damage amount, the resistance copy, the guard cone through the guest's soft-double compares,
// the three suspension tests of the hit, the armour routine and the reaction as one table, the
// hit's timers, the armour loss and destruction, the knock-back duration and vector, and the road
// of one hit through the real hit, damage, armour and reaction routines with stand-ins for the
// impact gauge, feedback step, replay recorder, reaction states and 3D objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// Guest addresses of routines that the tests call directly or replace; the remaining constants are
// scratch memory for the descriptor, the vectors and the effect object.
constexpr u32 kDamage = 0x0013FD00, kResistCopy = 0x00140158;
constexpr u32 kDuration = 0x001404F8;
constexpr u32 kReplay = 0x001331D0;
constexpr u32 kM = game::kMachine0;
constexpr u32 kDesc = 0x01C10000, kVec = 0x01C10100, kPoint = 0x01C10200, kEffectObject = 0x01C10300;
constexpr u32 kKnock = 0x01C10400;

// The limited add of the service routines: the float at a0 plus f12, limited to f14 from above
// and then to f13 from below.
void LimitedAdd(Context& c) {
  // The float is changed in guest memory, as the caller expects: it passes an address and reads
  // the sum back from there.
  const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
  float x = GetF32(at) + Float(c.fpr[12]);
  // The upper limit is applied first, so the lower one wins if the two ever cross. With limits -4
  // and 4, a value of 1 plus 5 ends at 4.
  if (x > Float(c.fpr[14])) x = Float(c.fpr[14]);
  if (Float(c.fpr[13]) > x) x = Float(c.fpr[13]);
  PutF32(at, x);
}

// Lays out the hit descriptor: three halfwords for flags, base damage and impact, then a byte for
// the push. In the flags, 0x10 and 0x20 select the resistance byte, 0x40 starts the hit timer and
// 0x80 the aux pair.
void PutDescriptor(u16 flags, u16 damage, u16 impact, u8 push) {
  Put16(kDesc, flags);
  Put16(kDesc + 2, damage);
  Put16(kDesc + 4, impact);
  Put8(kDesc + 6, push);
}

// Guest factors and limits of the hit, damage and reaction routines.
void PutConstants() {
  // The three damage factors differ so that a result reveals which one was used. One of them
  // applies, not their product: base damage 30 becomes 20, and then 40, 60 or 30 with 2.0, 3.0 or
  // 1.5.
  PutF32(0x00429330, 2.0f);   // part data factor
  PutF32(0x00429334, 3.0f);   // game-mode factor
  PutF32(0x004293a8, 1.5f);   // base factor
  PutF32(0x00429390, 2.0f);   // hit_timer per damage point
  PutF32(0x0042935c, 0.5f);   // aux_amount per damage point
  // The fraction is there to be lost: the timer is expected to hold 45.
  PutF32(0x00429364, 45.75f);  // aux_timer
  PutF32(0x00429344, 1.0f);   // push factor
  PutF32(0x00429348, 1.0f);   // knock-back factor
  // Limits this wide leave the knock-back of the road test untouched. The vector test lowers them
  // to 4 and 5 to see them work.
  PutF32(0x0042934c, 100.0f);
  PutF32(0x00429350, 100.0f);
  PutF32(0x0043dab0, 1.0f);   // knock-back scale
  PutF32(0x0043dab4, 0.0f);   // sector offset
  PutF32(0x0043dab8, 1e30f);  // sector width: every direction in sector 4 & 3 = 0
  PutF32(0x0043dabc, 1.0f);   // vertical threshold of the heavy reaction
  // An angle above the first value is reduced by the second. The vector test stores 3.0 and 2.0
  // here, so its 3.5 wraps to 1.5.
  PutF32(0x0043dac0, 3.5f);
  PutF32(0x0043dac4, 6.0f);
  PutF32(0x0043dac8, -3.5f);
  PutF32(0x0043dacc, 6.0f);
  PutF32(0x0043dad0, 1.0f);
}

// Writes the machine fields that the hit routines read. Tests that need another height, position
// or resistance must set it after this call.
void PutMachine(i32 armour, i32 armour_max) {
  Put32(game::kCurrentMachine, kM);
  Put32(kM + 3140, game::kMachines);
  Put32(kM + 4, static_cast<u32>(armour));
  Put32(kM + 2048, static_cast<u32>(armour_max));
  // The normal resistance bytes sit at +2060, the guarded ones at +2064 and the set in force at
  // +3136. Bytes 0 and 1 scale the two damage kinds with 64 as neutral, and byte 2 is the push
  // resistance.
  PutBytes(kM + 2060, {64, 0, 32, 9});
  PutBytes(kM + 2064, {32, 0, 64, 9});
  PutBytes(kM + 3136, {64, 0, 32, 9});
  // The factor on the impact of a guarded hit: impact 8 then heats by 2.0.
  PutF32(kM + 3028, 0.25f);
  PutF32(kM + 3120, 10.0f);
  PutF32(kM + 3124, 7.0f);
  // Position and angles of the body, 32 bytes in a row, which destruction copies into the block it
  // hands to the two spawns.
  PutVec(game::kMachines + 16, {11, 12, 13, 1});
  PutVec(game::kMachines + 32, {0.5f, 1.5f, 2.5f, 1});
}

TEST(HitDamage, BaseDamageScaledByResistanceTwoThirdsAndFactor) {
  UseGameFunctions();
  PutConstants();
  // Two thirds are taken in whole numbers, so base 1 gives 0 and does no damage, while base 3
  // gives 2 and then 2 x 1.5 = 3. The largest base, 65535, gives 43690 and comes back as 65535,
  // which shows that nothing overflows a halfword on the way.
  struct Case {
    const char* name;
    u16 flags, damage;
    u8 resist0, resist1;
    u8 mode, part_byte;
    u32 player;
    i32 want;
    float want_f0;
  } cases[] = {
      {"base 3: x = 2", 0x00, 3, 0, 0, 0, 0, 0, 3, 3.0f},
      {"base 1: nothing", 0x00, 1, 0, 0, 0, 0, 0, 0, 0.0f},
      {"kind 0x10, byte 64 keeps it", 0x10, 90, 64, 0, 0, 0, 0, 90, 90.0f},
      {"kind 0x10, byte 32 halves it (floor)", 0x10, 91, 32, 200, 0, 0, 0, 45, 45.0f},
      {"kind 0x10, byte 0", 0x10, 90, 0, 64, 0, 0, 0, 0, 0.0f},
      {"kind 0x20 uses byte 1", 0x20, 30, 0, 128, 0, 0, 0, 60, 60.0f},
      {"kind 0x30 uses neither", 0x30, 30, 0, 0, 0, 0, 0, 30, 30.0f},
      {"game mode factor", 0x00, 30, 0, 0, 2, 1, 0, 60, 60.0f},
      {"part data factor of player 2", 0x00, 30, 0, 0, 0, 1, 1, 40, 40.0f},
      {"part data of player 1 does not count for player 2", 0x00, 30, 0, 0, 0, 0, 1, 30, 30.0f},
      {"largest base damage", 0x00, 0xffff, 0, 0, 0, 0, 0, 65535, 65535.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutDescriptor(k.flags, k.damage, 0, 0);
    Put8(kM + 3136, k.resist0);
    Put8(kM + 3137, k.resist1);
    Put32(kM, k.player);
    Put8(game::kGameMode, k.mode);
    // The player under test gets the row's byte and the other player 0x7f, so reading the wrong
    // player's part data would not go unnoticed.
    Put8(game::kProgress + 96, k.player == 0 ? k.part_byte : 0x7f);
    Put8(game::kPlayer2 + 96, k.player == 1 ? k.part_byte : 0x7f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kDesc});
    const GuestResult r = CallGuest(ctx, kDamage, Returns::kWord);
    EXPECT_EQ(r.Word(), k.want);
    // The amount is left in f0 as well as in v0, and the bits are compared to make sure that both
    // hold the same whole number.
    EXPECT_EQ(ctx.fpr[0], Bits(k.want_f0));
  }
}

TEST(HitResistance, CopiesFourUnalignedBytes) {
  UseGameFunctions();
  // The odd address forces the copy to work without alignment.
  constexpr u32 kSource = 0x01C10501;
  // The bytes 0xEE around the source would show up in the result if the copy started a byte early
  // or ran a byte long.
  PutBytes(kSource - 1, {0xEE, 0x81, 0x02, 0x03, 0xF4, 0xEE});
  // 0x11 and 0x22 stand on either side of the four target bytes and must survive the copy.
  PutBytes(kM + 3135, {0x11, 0, 0, 0, 0, 0x22});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kSource});
  const GuestResult r = CallGuest(ctx, kResistCopy, Returns::kWord);
  // The first byte is the lowest in a little-endian word, so 81 02 03 F4 is returned as
  // 0xF4030281.
  EXPECT_EQ(static_cast<u32>(r.Word()), 0xF4030281u);
  EXPECT_EQ(GetBytes(kM + 3135, 6), (std::vector<u8>{0x11, 0x81, 0x02, 0x03, 0xF4, 0x22}));
}

TEST(GuardCone, InsideWhenBothAnglesLieWithinTheInclusiveLimits) {
  UseGameFunctions();
  // The nearest floats outside the limits 0.5 and -1.0. The compares run in double on the guest,
  // where such a small step must still count as outside.
  const float above_half = std::nextafter(0.5f, 1.0f), beyond_one = std::nextafter(-1.0f, -2.0f);
  struct Case {
    const char* name;
    u8 part_action;
    float pitch, yaw;
    i32 want;
  } cases[] = {
      {"part action off", 0, 0, 0, 0},
      {"part action 2", 2, 0, 0, 0},
      {"centre", 1, 0, 0, 1},
      {"pitch on the limit", 1, 0.5f, 0, 1},
      {"pitch on the negative limit", 1, -0.5f, 0.25f, 1},
      {"pitch just above", 1, above_half, 0, 0},
      {"pitch just below the negative limit", 1, -above_half, 0, 0},
      {"yaw on the limit", 1, 0, 1.0f, 1},
      {"yaw on the negative limit", 1, 0.1f, -1.0f, 1},
      {"yaw beyond the negative limit", 1, 0, beyond_one, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine(100, 100);
    // The guard works for the value 1 alone; 0 and 2 both answer that the point is outside.
    Put8(kM + 25, k.part_action);
    PutVec(kM + 80, {1, 1, 1, 1});
    PutF32(kM + 100, 1.0f);
    PutF32(kM + 3120, 4.0f);
    // The limits of the cone: 0.5 for the pitch and 1.0 for the yaw, both applied in either
    // direction.
    PutF32(kM + 2172, 0.5f);
    PutF32(kM + 2176, 1.0f);
    PutF32(0x0043daac, 0.25f);
    PutVec(kPoint, {3, 4, 5, 1});
    StandIns s;
    const float pitch = k.pitch;
    // Stands in for the angle routine: the row's pitch goes to the first output word and a fixed
    // yaw to the second, so that the yaw can be recognised in the next call.
    s.Add(game::kAngles, [pitch](Context& c) {
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(out, pitch);
      PutF32(out + 4, 0.75f);
    });
    s.Capture(game::kAngles, {StandIns::AtRegister(lifted::kA1, 12)});
    // The row's yaw is returned directly. The limit test thus does not depend on the angle sum,
    // whose inputs are checked separately below.
    s.Add(game::kWrappedSum, StandIns::ReturnsFloat(k.yaw));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kPoint});
    EXPECT_EQ(CallGuest(ctx, game::kGuard, Returns::kWord).Word(), k.want);
    // With the part action off, the routine must answer before it computes any angle, so no call
    // may appear and the checks below do not apply.
    if (k.part_action != 1) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kAngles, game::kWrappedSum}));
    std::vector<u8> d(12);
    // The point (3, 4, 5) less the position (1, 1, 1), with half of the height 4 added to y: 4 + 2
    // - 1 = 5.
    const float want_d[3] = {2.0f, 5.0f, 4.0f};  // P - position, y + half the body height
    std::memcpy(d.data(), want_d, 12);
    EXPECT_EQ(s.Calls(game::kAngles)[0].windows[0], d);
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(0.75f)) << "the point's yaw";
    // The guest constant 0.25 less the machine's yaw 1.0 gives -0.75.
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(-0.75f)) << "0x43daac - yaw";
  }
}

TEST(HitSuspension, TheThreeTestsStopHitArmourLossAndReactionDamage) {
  UseGameFunctions();
  PutConstants();
  // Any one of three conditions suspends the hit: the first byte set, mode 0 together with the
  // value 1, or event flag 0x4000. The last two rows each break one half of the second condition
  // and must go through.
  struct Gates {
    const char* name;
    u8 all, mode, one;
    u16 flags;
    bool suspended;
  } gates[] = {
      {"0x2b68ed set", 1, 2, 0, 0, true},
      {"one-player mode with 0x2b68ec = 1", 0, 0, 1, 0, true},
      {"event flag 0x4000", 0, 1, 0, 0x4000, true},
      {"mode 3 with 0x2b68ec = 1", 0, 3, 1, 0, false},
      {"one-player mode with 0x2b68ec = 2", 0, 0, 2, 0, false},
  };
  for (const Gates& g : gates) {
    // The same gates are tested at three depths of the road, because each routine is entered
    // directly here and has to make the test itself.
    for (u32 routine : {game::kMachineHit, game::kHit, game::kReaction}) {
      for (i32 armour : {500, 0}) {
        // Armour 0 matters to the reaction alone, where giving damage back must not revive the
        // machine.
        if (armour == 0 && routine != game::kReaction) continue;
        SCOPED_TRACE(g.name);
        SCOPED_TRACE(routine);
        PutMachine(armour, 100);
        Put16(kM + 16, g.flags);
        Modes(g.all, g.mode, g.one);
        PutDescriptor(0, 30, 4, 0);  // push 0: no knock-back
        PutVec(kVec, {1, 2, 3});
        StandIns s;
        for (u32 a : {game::kAddHeat, game::kImpact, kReplay}) s.Add(a);
        // The direction vector is included since the outer hit routine clears it when the hit goes
        // through.
        MemorySnapshot snap({{kM, kMachineSize}, {kVec, 16}});
        Context ctx = NewGuestContext();
        // For the armour and reaction routines the fifth argument is the damage, here 7.
        SetArgs(ctx, {kM, kDesc, kVec, kPoint, 7});
        CallGuest(ctx, routine);
        const i32 left = static_cast<i32>(Get32(kM + 4));
        if (routine == game::kReaction) {
          // The impact gauge is fed whether or not the hit is suspended; the suspension affects
          // just the armour and the mark.
          EXPECT_TRUE(CallsAre(s, {game::kImpact}));
          if (g.suspended) {
            // By this point the armour routine would already have taken the damage, so a suspended
            // reaction adds it again: 500 becomes 507, but 0 stays 0.
            EXPECT_EQ(left, armour == 0 ? 0 : armour + 7) << "the damage given back";
            EXPECT_EQ(Get16(kM + 16), g.flags) << "no hit mark";
          } else {
            EXPECT_EQ(left, armour);
            EXPECT_EQ(Get16(kM + 16), g.flags | 0x2);
          }
        } else if (g.suspended) {
          // The two outer routines must leave before their first call and their first write.
          EXPECT_TRUE(s.Order().empty());
          EXPECT_EQ(snap.Describe(), "");
        } else {
          EXPECT_LT(left, armour) << "armour taken";
          EXPECT_TRUE(CallsInclude(s, {game::kImpact}));
          if (routine == game::kMachineHit) {
            EXPECT_EQ(GetBytes(kVec, 12), std::vector<u8>(12, 0)) << "the direction cleared";
          }
        }
      }
    }
  }
}

TEST(HitTimers, HitTimerCappedAfterHalvingAndAuxAmountNeverZero) {
  UseGameFunctions();
  PutConstants();
  // With a factor of 1 the timer equals the base damage, which puts the cap of 1200 in plain view.
  PutF32(0x00429390, 1.0f);
  // The order of halving and capping shows in 2403: halved first it is 1201, then capped to 1200,
  // whereas capping first would give 600. The aux amount is tested for 0 after it has been cut to
  // 16 bits: damage 2 gives amount 1, and 1 x 65536 keeps a low half of 0, which becomes 1.
  struct Case {
    const char* name;
    u16 flags, damage;
    u8 trait;
    float aux_factor;
    u16 want_timer, want_aux;
  } cases[] = {
      {"1200 stays", 0x40, 1200, 0, 0, 1200, 0},
      {"1201 capped", 0x40, 1201, 0, 0, 1200, 0},
      {"2403 halved to 1201, capped", 0x40, 2403, 0x2, 0, 1200, 0},
      {"1201 halved", 0x40, 1201, 0x2, 0, 600, 0},
      {"aux amount of damage 30", 0x80, 30, 0, 0.5f, 0, 15},
      {"aux amount 0 becomes 1", 0x80, 1, 0, 0.5f, 0, 1},
      {"aux amount of 65536 becomes 1", 0x80, 2, 0, 65536.0f, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine(100000, 100);
    Modes(0, 0, 0);
    // Bit 0x2 of this byte is what halves the hit timer.
    Put8(kM + 1962, k.trait);
    PutF32(0x0042935c, k.aux_factor);
    PutDescriptor(k.flags, k.damage, 0, 0);
    // The timers are cleared for every row, so a 0 afterwards means that the flag for that timer
    // was not set.
    Put16(kM + 3212, 0);
    Put16(kM + 3214, 0);
    Put16(kM + 3216, 0);
    StandIns s;
    // Replacing the armour routine ends the road after the timers and keeps the armour out of this
    // test.
    for (u32 a : {game::kAddHeat, game::kHit}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kDesc, kVec, kPoint, kEffectObject});
    CallGuest(ctx, game::kMachineHit);
    EXPECT_EQ(Get16(kM + 3212), k.want_timer);
    EXPECT_EQ(Get16(kM + 3216), k.want_aux);
    EXPECT_EQ(Get16(kM + 3214), (k.flags & 0x80) ? 45u : 0u);
  }
}

TEST(HitTimers, NoDescriptorTakesTheDefaultOne) {
  UseGameFunctions();
  PutConstants();
  PutMachine(1000, 100);
  Modes(0, 0, 0);
  // The default descriptor has the same layout as a passed one: flags, base damage and impact. A
  // null pointer selects it.
  Put16(game::kDefaultHit, 0x40);
  Put16(game::kDefaultHit + 2, 6);
  Put16(game::kDefaultHit + 4, 3);
  StandIns s;
  for (u32 a : {game::kAddHeat, game::kHit}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, 0, kVec, kPoint, kEffectObject});
  CallGuest(ctx, game::kMachineHit);
  // An unguarded hit passes the impact of the descriptor on unscaled.
  EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(3.0f));
  EXPECT_EQ(Get16(kM + 3212), 12u) << "6 x 2.0";
  const RecordedCall& armour = s.Calls(game::kHit)[0];
  EXPECT_EQ(armour.Arg(1), game::kDefaultHit);
  EXPECT_EQ(armour.Arg(2), kVec);
  EXPECT_EQ(armour.Arg(3), kPoint);
  EXPECT_EQ(armour.Arg(4), 6u) << "6 -> x 4 -> x 1.5";
  // The return address is that of the original caller, so the outer routine must finish its own
  // work, timers included, before it jumps to the armour routine.
  EXPECT_EQ(armour.Ra(), kReturnSentinel) << "the hit continues into the armour routine";
}

TEST(HitGuarded, GuardedHitUsesTheGuardedBytesAndTellsTheAttackersBody) {
  UseGameFunctions();
  PutConstants();
  constexpr u32 kRoutine = 0x00273000, kOtherBody = 0x002c2c80;
  // The other body is told only if four things hold together: the owner is of kind 2, its player
  // index is in range, that player is not the one hit, and a routine is set. Each later row breaks
  // one of them.
  struct Case {
    const char* name;
    u32 player;
    i8 owner_kind, owner_player;
    u32 routine;
    bool told;
  } cases[] = {
      {"another player's machine", 0, 2, 1, kRoutine, true},
      {"its own player's object", 1, 2, 1, kRoutine, false},
      {"owner not a machine", 0, 1, 1, kRoutine, false},
      {"owner index out of range", 0, 2, 2, kRoutine, false},
      {"no event routine", 0, 2, 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine(1000, 100);
    Modes(0, 1, 0);
    Put32(kM, k.player);
    Put8(kM + 25, 1);
    PutDescriptor(0, 30, 8, 0);
    Put8(kEffectObject + 44, static_cast<u8>(k.owner_kind));
    Put8(kEffectObject + 45, static_cast<u8>(k.owner_player));
    // The chain followed by the hit: the owner's player index leads to that machine, its word at
    // +3140 to the body, and the body's word at +132 to the routine.
    Put32(game::kOwn + 3140, kOtherBody);
    Put32(kOtherBody + 132, k.routine);
    StandIns s;
    for (u32 a : {game::kAddHeat, game::kHit, kRoutine}) s.Add(a);
    // The guard is forced to answer 1, so no geometry is needed and the rows differ in the owner
    // alone.
    s.Add(game::kGuard, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kDesc, kVec, kPoint, kEffectObject});
    CallGuest(ctx, game::kMachineHit);
    // The guarded set from +2064 has replaced the normal one that PutMachine had placed here.
    EXPECT_EQ(GetBytes(kM + 3136, 4), (std::vector<u8>{32, 0, 64, 9}));
    EXPECT_EQ(Get16(kM + 22) & 0x400, 0x400u);
    EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(2.0f)) << "impact 8 x the guarded factor 0.25";
    ASSERT_EQ(s.Calls(kRoutine).size(), k.told ? 1u : 0u);
    // The routine receives its own body, the event number 2 and the effect object that struck.
    if (k.told) {
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(0), kOtherBody);
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(1), 2u);
      EXPECT_EQ(s.Calls(kRoutine)[0].Arg(2), kEffectObject);
    }
  }
}

TEST(ArmourLoss, LowersTheArmourThenReactsOrDestroysOnce) {
  UseGameFunctions();
  PutConstants();
  // Armour stops at 0 and is not limited by a negative damage. The low mark compares ten times the
  // armour with the maximum, so 99 gives 990 below 1000 and is marked, while 100 is not. A lethal
  // hit sets no low mark and does not react, and a machine already wrecked is not destroyed a
  // second time.
  struct Case {
    const char* name;
    i32 armour, armour_max, damage;
    u16 wreck, state;
    i32 want_armour;
    bool low_flag, reaction, destroyed;
  } cases[] = {
      {"100 - 100 destroys", 100, 1000, 100, 0, 0, 0, false, false, true},
      {"101 - 100 leaves 1", 101, 1000, 100, 0, 0, 1, true, true, false},
      {"99 x 10 below 1000", 200, 1000, 101, 0, 0, 99, true, true, false},
      {"100 x 10 not below 1000", 200, 1000, 100, 0, 0, 100, false, true, false},
      {"a wrecked machine stays wrecked", 50, 1000, 100, 1, 0, 0, false, false, false},
      {"negative damage raises the armour", 100, 1000, -50, 0, 0, 150, false, true, false},
      {"damage 0 still reacts", 100, 1000, 0, 0, 0, 100, false, true, false},
      {"lethal in state 16 ends it first", 10, 1000, 20, 0, 16, 0, false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine(k.armour, k.armour_max);
    Modes(0, 1, 0);
    // An unrelated flag is set beforehand to show that the low mark is added to the flags: 0x20
    // becomes 0x28.
    Put16(kM + 16, 0x0020);
    Put16(kM + 3232, k.wreck);
    Put16(kM + 12, k.state);
    // A non-zero start makes it visible that destruction clears this word and that a mere reaction
    // leaves it alone.
    PutF32(kM + 48, 0.5f);
    Poison(0x003c7f10, 128);
    StandIns s;
    for (u32 a : {game::kReaction, game::kSpawn9, game::kSpawn17, game::kActionEnd}) s.Add(a);
    // The shared block is copied at the moment of the first spawn, so the check sees what that
    // call was given.
    s.Capture(game::kSpawn9, {StandIns::At(0x003c7f10, 128)});
    MemorySnapshot snap({{kM, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kDesc, kVec, kPoint, Arg32(static_cast<u32>(k.damage))});
    CallGuest(ctx, game::kHit);
    EXPECT_EQ(static_cast<i32>(Get32(kM + 4)), k.want_armour);
    EXPECT_EQ(Get16(kM + 16), k.low_flag ? 0x28u : 0x20u);
    // Builds the expected order from the row. In state 16 the running action is ended before the
    // two spawns.
    std::vector<u32> want;
    if (k.reaction) want = {game::kReaction};
    if (k.destroyed)
      want = k.state == 16 ? std::vector<u32>{game::kActionEnd, game::kSpawn9, game::kSpawn17}
                           : std::vector<u32>{game::kSpawn9, game::kSpawn17};
    ASSERT_EQ(s.Order(), want);
    if (k.reaction) {
      const RecordedCall& r = s.Calls(game::kReaction)[0];
      EXPECT_EQ(r.Arg(0), kM);
      EXPECT_EQ(r.Arg(1), kDesc);
      EXPECT_EQ(r.Arg(2), kVec);
      EXPECT_EQ(r.Arg(3), kPoint);
      EXPECT_EQ(r.Arg(4), Arg32(static_cast<u32>(k.damage)));
      // Besides the armour, just the flags may change here; the hit mark is left to the reaction,
      // which is replaced.
      EXPECT_EQ(snap.ChangesOutside({{kM + 4, 4}, {kM + 16, 2}}), "");
    }
    if (k.destroyed) {
      EXPECT_EQ(Get16(kM + 3232), 1u);
      EXPECT_EQ(Get32(kM + 48), 0u);
      for (u32 a : {game::kSpawn9, game::kSpawn17}) {
        EXPECT_EQ(s.Calls(a)[0].Arg(0), 0x003c7f10u);
        EXPECT_EQ(s.Calls(a)[0].Arg(1), game::kMachines);
      }
      EXPECT_EQ(s.Calls(game::kSpawn9)[0].Arg(2), 180u);
      EXPECT_EQ(s.Calls(game::kSpawn17)[0].Arg(2), 0x07ffffffu);
      std::vector<u8> block = GetBytes(game::kMachines + 16, 32);
      // The body supplies the first 32 bytes and the poison pattern 0xCD must remain in the other
      // 96, which makes up the block of 128.
      const std::vector<u8> rest(96, 0xCD);
      block.insert(block.end(), rest.begin(), rest.end());
      EXPECT_EQ(s.Calls(game::kSpawn9)[0].windows[0], block) << "position and angles of the body, the rest as it was";
      EXPECT_EQ(snap.ChangesOutside({{kM + 4, 4}, {kM + 48, 4}, {kM + 3232, 2}}), "");
    }
    if (!k.reaction && !k.destroyed) {
      // For the wrecked machine even the flags stay, although its armour has fallen to 0.
      EXPECT_EQ(snap.ChangesOutside({{kM + 4, 4}}), "");
    }
  }
}

TEST(KnockBack, DurationFromPushAndResistance) {
  UseGameFunctions();
  // The duration is push x 64 / resistance x factor, cut to a whole number and held between 0 and
  // 60: 8 x 64 / 32 = 16, and 1 x 64 / 65 falls to 0. Resistance 0 gives the full 60, even for
  // push 0, while a negative factor gives 0.
  struct Case {
    float factor;
    u32 push, resistance;
    i32 want;
  } cases[] = {
      // clang-format off
      {1.0f, 8, 32, 16}, {1.0f, 0, 5, 0}, {1.0f, 100, 1, 60}, {1.0f, 3, 0, 60}, {1.0f, 0, 0, 60},
      {-1.0f, 3, 0, 0},  {-1.0f, 3, 2, 0}, {1.0f, 1, 64, 1}, {1.0f, 1, 65, 0},  {1.0f, 60, 64, 60},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.push);
    SCOPED_TRACE(k.resistance);
    PutF32(0x00429344, k.factor);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.push, k.resistance});
    EXPECT_EQ(CallGuest(ctx, kDuration, Returns::kWord).Word(), k.want);
  }
}

TEST(KnockBack, VectorFromDirectionOffsetPushAndLimits) {
  UseGameFunctions();
  PutConstants();
  // The values set from here on are small and distinct, so that scale, wrap and limits each leave
  // their own trace in the result.
  PutF32(0x00429348, 2.0f);
  PutF32(0x0043dac0, 3.0f);
  PutF32(0x0043dac4, 2.0f);
  PutF32(0x0043dac8, -3.0f);
  PutF32(0x0042934c, 4.0f);
  PutF32(0x00429350, 5.0f);
  PutMachine(100, 100);
  PutVec(kM + 80, {10, 20, 30, 1});
  // The difference between the position and this previous one, (1, -0.5, 0), is added to the
  // knock-back, so a moving machine keeps its motion.
  PutVec(kM + 112, {9, 20.5f, 30, 1});
  PutF32(kM + 100, 0.5f);
  PutF32(kM + 3120, 6.0f);
  PutVec(kPoint, {6, 0, 30, 1});
  PutDescriptor(0, 0, 0, 3);
  StandIns s;
  // The two normalisations are answered in order: first the horizontal direction from the point of
  // impact to the machine, then the direction of the hit.
  s.Add(game::kNorm, StandIns::Script({[](Context& c) {
                                         PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {1, 0, 0, 0});
                                       },
                                       [](Context& c) {
                                         PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {0, 0.5f, 1, 0});
                                       }}));
  s.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA1, 12)});
  s.Add(game::kAtan2, StandIns::ReturnsFloat(4.0f));
  s.Add(game::kAddBounded, LimitedAdd);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kKnock, kM, kDesc, kVec, kPoint});
  SetFloatArg(ctx, 0, 0.5f);
  const GuestResult r = CallGuest(ctx, game::kKnockBack, Returns::kFloat);
  // H = (10 - 6, 0, 30 - 30); W = (0, 0.5, 1) + H/16 in x and z; atan2 4.0 - yaw 0.5 = 3.5, wrapped
  // once by 2.0 to 1.5; U = 2 x 3 x 0.5 = 3: W = (0.0625 x 1.5, 0.5 x 3, 1 x 1.5); limits
  // min(7 - 1, 4) = 4 and min(6 / 2 - 1, 5) = 2 after adding position - prev_position (1, -0.5, 0).
  EXPECT_EQ(r.Float(), 1.5f);
  const std::vector<u8> h = s.Calls(game::kNorm)[0].windows[0];
  // The captured window is raw bytes, so the float is copied out instead of being read through a
  // cast pointer.
  float hx;
  std::memcpy(&hx, h.data(), 4);
  EXPECT_EQ(hx, 4.0f);
  EXPECT_EQ(s.Calls(game::kNorm)[1].Arg(0), kKnock);
  EXPECT_EQ(s.Calls(game::kNorm)[1].Arg(1), kVec);
  // The angle is taken from the negated x and z before the push scales them; 0.0625 is the
  // sixteenth of the first direction.
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(-0.0625f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(-1.0f));
  ASSERT_EQ(s.Calls(game::kAddBounded).size(), 3u);
  // The additions are made in the order x, z, y. The two horizontal lanes share the limit 4 and
  // the vertical one has 2.
  const u32 lanes[3] = {0, 8, 4};
  const float adds[3] = {1.0f, 0.0f, -0.5f}, limits[3] = {4.0f, 4.0f, 2.0f};
  for (int i = 0; i < 3; ++i) {
    const RecordedCall& call = s.Calls(game::kAddBounded)[i];
    EXPECT_EQ(call.Arg(0), kKnock + lanes[i]);
    EXPECT_EQ(call.fpr[0], Bits(adds[i]));
    EXPECT_EQ(call.fpr[1], Bits(-limits[i]));
    EXPECT_EQ(call.fpr[2], Bits(limits[i]));
  }
  // x is 0.09375 + 1, y is 1.5 - 0.5 and z is 1.5 + 0; none of them reaches its limit.
  EXPECT_EQ(GetF32(kKnock), 1.09375f);
  EXPECT_EQ(GetF32(kKnock + 4), 1.0f);
  EXPECT_EQ(GetF32(kKnock + 8), 1.5f);
}

// The road of one hit: effect object -> hit -> damage -> (replay) -> timers -> armour -> reaction
// or destruction, every routine of the road real.
TEST(HitRoad, OneHitFromTheEffectObjectToItsReaction) {
  UseGameFunctions();
  // The threshold decides between light and heavy: 1.0 gives the light reaction and -1.0 the heavy
  // one, unless the action code has bit 0x1. States 14 and 16 shorten the reaction, and the lethal
  // row does not reach it, so the impact gauge is missing there.
  struct Case {
    const char* name;
    u8 mode;
    i32 armour;
    float threshold;  // 0x43dabc
    u16 code;         // action_code
    u16 state;
    std::vector<u32> calls;
    i32 want_armour;
  } cases[] = {
      // clang-format off
      {"light reaction", 1, 1000, 1.0f, 0, 0,
       {game::kAddHeat, game::kImpact, game::kAddBounded, game::kAddBounded, game::kAddBounded, game::kMotionStart,
        game::kEnterState18}, 940},
      {"heavy reaction", 1, 1000, -1.0f, 0, 0,
       {game::kAddHeat, game::kImpact, game::kAddBounded, game::kAddBounded, game::kAddBounded, game::kHeavy}, 940},
      {"carried state gets the light one", 1, 1000, -1.0f, 0x1, 0,
       {game::kAddHeat, game::kImpact, game::kAddBounded, game::kAddBounded, game::kAddBounded, game::kMotionStart,
        game::kEnterState18}, 940},
      {"state 14 only moves", 1, 1000, 1.0f, 0, 14,
       {game::kAddHeat, game::kImpact, game::kAddBounded, game::kAddBounded, game::kAddBounded}, 940},
      {"state 16 does not react", 1, 1000, 1.0f, 0, 16, {game::kAddHeat, game::kImpact}, 940},
      {"recorded and lethal in mode 2", 2, 40, 1.0f, 0, 0, {game::kAddHeat, kReplay, game::kSpawn9, game::kSpawn17}, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutConstants();
    // Has to follow PutConstants, which would put 1.0 back.
    PutF32(0x0043dabc, k.threshold);
    PutMachine(k.armour, 10000);
    // The last value would suspend the hit in mode 0; the rows use modes 1 and 2, so it goes
    // through.
    Modes(0, k.mode, 1);
    Put16(kM + 14, k.code);
    Put16(kM + 12, k.state);
    // Position and previous position are equal, so no earlier motion enters the knock-back.
    PutVec(kM + 80, {0, 0, 0, 1});
    PutVec(kM + 112, {0, 0, 0, 1});
    // A recognisable old velocity shows which components the reaction replaces.
    PutVec(kM + 144, {7, 8, 9, 1});
    PutDescriptor(0x10 | 0x40 | 0x80, 30, 12, 8);
    PutVec(kVec, {1, 2, 3});
    PutVec(kPoint, {0, 5, -1, 1});
    Put8(kEffectObject + 44, 2);
    Put8(kEffectObject + 45, 1);
    StandIns s;
    for (u32 a : {game::kAddHeat, game::kImpact, kReplay, game::kMotionStart, game::kEnterState18, game::kHeavy,
                  game::kSpawn9, game::kSpawn17, game::kActionEnd})
      s.Add(a);
    s.Add(game::kAddBounded, LimitedAdd);
    // The heavy reaction gets its vector by address, so its contents are saved during the call.
    s.Capture(game::kHeavy, {StandIns::AtRegister(lifted::kA2, 12)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kDesc, kVec, kPoint, kEffectObject});
    CallGuest(ctx, game::kMachineHit);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(static_cast<i32>(Get32(kM + 4)), k.want_armour);
    // Unguarded: the normal bytes {64, 0, 32, 9}; damage kind 0x10 with byte 64: 30 -> x 20 ->
    // x the mode factor 3.0 = 60.
    EXPECT_EQ(GetBytes(kM + 3136, 4), (std::vector<u8>{64, 0, 32, 9}));
    EXPECT_EQ(s.Calls(game::kAddHeat)[0].fpr[0], Bits(12.0f));
    const u32 n = 60;  // both modes non-zero: the mode factor 3.0
    EXPECT_EQ(Get16(kM + 3212), 60u) << "hit_timer = damage 30 x 2.0";
    EXPECT_EQ(Get16(kM + 3216), n / 2) << "aux_amount = N x 0.5";
    EXPECT_EQ(Get16(kM + 3214), 45u);
    EXPECT_EQ(GetBytes(kVec, 12), std::vector<u8>(12, 0));
    // In mode 2 the damage is recorded before the armour is lowered. The 60 points exceed the
    // armour 40, so the machine is wrecked and the checks on the reaction below do not apply.
    if (k.mode == 2) {
      EXPECT_EQ(s.Calls(kReplay)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(kReplay)[0].Arg(1), 0u);
      EXPECT_EQ(s.Calls(kReplay)[0].Arg(2), n);
      EXPECT_EQ(Get16(kM + 3232), 1u);
      continue;
    }
    // Armour 940 gives 9400, which is below the maximum, so the low mark joins the hit mark.
    EXPECT_EQ(Get16(kM + 16), 0x2u | 0x8u) << "hit mark, and 970 x 10 below 10000";
    const RecordedCall& feedback = s.Calls(game::kImpact)[0];
    EXPECT_EQ(feedback.Arg(1), kDesc);
    EXPECT_EQ(feedback.Arg(2), 32u) << "the push resistance";
    // State 16 takes the impact and the damage but no knock-back, which leaves nothing further to
    // check.
    if (k.state == 16) continue;
    // H = (0, 0, 1) normalised; W = normalised zero + H / 16 = (0, 0, 0.0625); U = 1 x 8 x 1:
    // W = (0, 0, 0.25); K = 8 x 64 / 32 = 16; sector 4 & 3 = 0.
    if (k.state == 14) {
      // State 14 takes over the horizontal components alone: 7 and 9 are replaced by 0 and 0.25.
      EXPECT_EQ(GetF32(kM + 144), 0.0f);
      EXPECT_EQ(GetF32(kM + 148), 8.0f) << "vertical velocity kept";
      EXPECT_EQ(GetF32(kM + 152), 0.25f);
    } else if (!s.Calls(game::kHeavy).empty()) {
      const RecordedCall& heavy = s.Calls(game::kHeavy)[0];
      EXPECT_EQ(heavy.Arg(1), 52u);
      // The duration from push 8 and push resistance 32, the same 16 as in the duration test.
      EXPECT_EQ(heavy.Arg(3), 16u);
      std::vector<u8> w(12);
      const float want_w[3] = {0.0f, 0.0f, 0.25f};
      std::memcpy(w.data(), want_w, 12);
      EXPECT_EQ(heavy.windows[0], w);
    } else {
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(0), game::kMachines);
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), 44u);
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(2), 20u);
      EXPECT_EQ(s.Calls(game::kEnterState18)[0].Arg(1), 44u);
      EXPECT_EQ(s.Calls(game::kEnterState18)[0].Arg(2), 16u);
      EXPECT_EQ(GetF32(kM + 144), 0.0f);
      // Unlike in state 14, the vertical velocity 8 is replaced here too.
      EXPECT_EQ(GetF32(kM + 148), 0.0f);
      EXPECT_EQ(GetF32(kM + 152), 0.25f);
    }
  }
}

}  // namespace
