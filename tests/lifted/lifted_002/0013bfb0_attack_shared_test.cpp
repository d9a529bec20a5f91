// Tests of the routines shared by the attack states (generated/guest/lifted_002/0013bfb0.cpp):
// the effect object's set-up (with the real VU0 vector routines) and clearing, its step with the
// hit's damage, impact object and vibration, the paid shot at its mount, the lock-on search from
// the body's centre and the pose on the second model.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

constexpr u32 kEffect = 0x01CC0000;  // the instance's EffectObject (160 bytes)

// The records are 128 bytes apart from +14080 of the machine, so n = 1 gives +14208. No range
// check is made on n.
u32 Instance(u32 n) { return game::kMachine0 + 14080 + 128 * n; }

// Copying the four bytes avoids a misaligned or wrongly typed read of the byte vector. Nothing
// checks the bound, so off + 4 must lie within the captured window.
float FloatIn(const std::vector<u8>& w, size_t off) {
  float f;
  std::memcpy(&f, w.data() + off, 4);
  return f;
}

// Lays the machine first and then hangs a filled effect object on instance n. The fill 0x5A is
// neither 0 nor any status the tests expect, so a zero found later was really written and an
// untouched byte still shows. The 0.25 laid last is both the speed threshold and the constant
// added to q in the hand calculation below.
void LayEffect(u32 n) {
  LayMachine();
  PutBytes(kEffect, std::vector<u8>(160, 0x5A));
  Put32(Instance(n) + 24, kEffect);
  Put32(game::kMachine0, 1);
  PutF32(0x0043da28, 0.25f);
}

// Two separate reasons lead to clearing: a zero third argument, whatever the speed, and a speed
// field below the threshold. The second case passes 1, so only its 0.2 against 0.25 can cause the
// result. The table holds the routine alone, because this path is expected to need none of the
// vector routines.
TEST(EffectSetUp, ClearsOnlyTheStatusBytes) {
  GuestTable table;
  AddGameRow(table, game::kSetUp13C350);
  table.Register();
  struct Case {
    const char* name;
    u32 set;
    float half_speed;
  } cases[] = {{"a2 = 0", 0, 2.0f}, {"speed below the threshold", 1, 0.2f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayEffect(1);
    PutF32(game::kMachine0 + 2168, k.half_speed);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kEffect, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 1, k.set});
    CallGuest(ctx, game::kSetUp13C350);
    for (u32 off : {40u, 41u, 44u, 45u}) EXPECT_EQ(Get8(kEffect + off), 0) << off;
    // Bytes 42 and 43 lie between the two allowed pairs, so a word-wide clear at +40 would be
    // reported here.
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 40, 2}, {kEffect + 44, 2}}), "");
  }
}

// The set-up by hand: matrix z row (0, 2, 0) gives the unit direction (0, 1, 0), turned to
// (0, -1, 0); speed 2 x 2 = 4, so vy = -4. Start y 20, h = 10: ny = 16 > 10, q = (16 - 10) / -4 =
// -1.5, y = (1 - (-1.5 + 0.25)) x -1 = -2.25; velocity (0, -9, 0, 1). With start y 14, ny = 10 is
// not beyond h and the direction stays -1 (velocity -4).
TEST(EffectSetUp, StartDirectionSpeedAndTheFirstStepLimit) {
  GuestTable table;
  AddGameRow(table, game::kSetUp13C350);
  for (u32 f : {game::kCopyQuadword, game::kNorm, game::kScale}) AddGameRow(table, f);
  table.Register();
  struct Case {
    const char* name;
    u32 set;
    // The threshold is compared with the field before doubling: 0.25 against 0.25 is accepted, and
    // the stored speed is 0.5. Its start y of 10.5 then gives 10.5 - 0.5 = 10, again exactly h, so
    // the direction is left at -1. The 7 in the first case shows that a non-zero argument other
    // than 1 also selects the set-up.
    float half_speed, start_y, dir_y, vel_y;
  } cases[] = {
      {"step ends beyond h", 7, 2.0f, 20.0f, -2.25f, -9.0f},
      {"step ends exactly at h", 1, 2.0f, 14.0f, -1.0f, -4.0f},
      {"speed equal to the threshold", 1, 0.25f, 10.5f, -1.0f, -0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayEffect(0);
    PutF32(game::kMachine0 + 2168, k.half_speed);
    PutF32(game::kMachine0 + 84, 10.0f);
    // The row has length 2, so a routine that forgot to normalise it would double both the
    // direction and the velocity.
    PutVec(Instance(0) + 96, 0.0f, 2.0f, 0.0f, 0.0f);
    PutVec(Instance(0) + 112, 3.0f, k.start_y, -5.0f, 1.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kEffect, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 0, k.set});
    CallGuest(ctx, game::kSetUp13C350);
    EXPECT_EQ(Get8(kEffect + 40), 11);
    EXPECT_EQ(Get8(kEffect + 44), 2);
    EXPECT_EQ(Get8(kEffect + 45), 1);
    const float speed = 2.0f * k.half_speed;
    EXPECT_EQ(GetF32(kEffect + 20), speed);
    EXPECT_EQ(GetF32(kEffect + 128), 3.0f);
    EXPECT_EQ(GetF32(kEffect + 132), k.start_y);
    EXPECT_EQ(GetF32(kEffect + 136), -5.0f);
    EXPECT_EQ(GetF32(kEffect + 140), 1.0f);
    EXPECT_EQ(GetF32(kEffect + 96), 0.0f);
    EXPECT_EQ(GetF32(kEffect + 100), k.dir_y);
    EXPECT_EQ(GetF32(kEffect + 104), 0.0f);
    EXPECT_EQ(GetF32(kEffect + 108), 1.0f);
    EXPECT_EQ(GetF32(kEffect + 112), 0.0f);
    EXPECT_EQ(GetF32(kEffect + 116), k.vel_y);
    EXPECT_EQ(GetF32(kEffect + 120), 0.0f);
    EXPECT_EQ(GetF32(kEffect + 124), 1.0f);
    // The 48 bytes from +96 are three adjacent vectors: direction at +96, velocity at +112 and
    // position at +128.
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 20, 4}, {kEffect + 40, 1}, {kEffect + 44, 2}, {kEffect + 96, 48}}), "");
  }
}

TEST(EffectStep, HitDamageImpactAndVibration) {
  GuestTable table;
  AddGameRow(table, game::kStep);
  table.Register();
  struct Case {
    const char* name;
    u8 status;
    u16 state;
    bool hit, spawn;
    // The level is cut to a whole number before it is tripled for state 13: 7.9 becomes 7 and 3 x
    // 7 = 21, whereas tripling first would give 23. State 13 also lengthens the vibration from 10
    // to 15.
    u32 level, length;
  } cases[] = {
      {"nothing hit", 0, 3, false, false, 0, 0},
      {"a unit hit", 2, 3, true, true, 7, 10},
      {"another hit", 1, 3, false, true, 7, 10},
      {"a unit hit in state 13", 2, 13, true, true, 21, 15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayEffect(1);
    Put32(game::kMachine0, 0xFF);  // s8: -1
    Put16(game::kMachine0 + 12, k.state);
    Put8(game::kMachine0 + 2873, 5);
    PutF32(0x004290a4, 7.9f);
    constexpr u32 kHitRecord = 0x01CC1000;
    StandIns s;
    // The status is written during the call, so the routine has to read +41 after its callee
    // returns; a value read earlier would be the 0x5A fill.
    s.Add(game::kEffectStep, [&](Context&) { Put8(kEffect + 41, k.status); });
    s.Add(game::kEffectHit);
    // The spawn answers 0, yet the vibration is still expected, so it must not depend on an object
    // having been made.
    s.Add(game::kSpawn, StandIns::Returns(0));
    s.Add(game::kVibrate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 1, kHitRecord});
    CallGuest(ctx, game::kStep);
    std::vector<u32> order{game::kEffectStep};
    if (k.hit) order.push_back(game::kEffectHit);
    if (k.spawn) {
      order.push_back(game::kSpawn);
      order.push_back(game::kVibrate);
    }
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(Get32(kEffect + 36), kHitRecord);
    EXPECT_EQ(A(s.Calls(game::kEffectStep)[0], 0), kEffect);
    if (k.hit) {
      EXPECT_EQ(A(s.Calls(game::kEffectHit)[0], 0), kEffect);
    }
    if (!k.spawn) continue;
    const RecordedCall& sp = s.Calls(game::kSpawn)[0];
    EXPECT_EQ(A(sp, 0), 15u);
    EXPECT_EQ(A(sp, 1), 2u);
    // The full 64-bit register is compared, which proves that the low byte 0xFF was sign-extended
    // and not merely passed as 255.
    EXPECT_EQ(static_cast<i64>(sp.Arg(2)), -1);
    EXPECT_EQ(A(sp, 3), 0u);
    EXPECT_EQ(A(sp, 4), kEffect + 128);
    EXPECT_EQ(A(sp, 5), 0u);
    EXPECT_EQ(A(sp, 6), 0u);
    EXPECT_EQ(A(sp, 7), 0u);
    // The first eight arguments travel in registers, so the ninth is read from the word at the
    // callee's stack pointer.
    EXPECT_EQ(sp.Word(0), 0u) << "the ninth argument";
    const RecordedCall& v = s.Calls(game::kVibrate)[0];
    EXPECT_EQ(A(v, 0), game::kMachine0);
    EXPECT_EQ(A(v, 1), k.level);
    EXPECT_EQ(A(v, 2), k.length);
  }
}

TEST(EffectStep, VibrationLevelKeepsItsLowByte) {
  GuestTable table;
  AddGameRow(table, game::kStep);
  table.Register();
  LayEffect(0);
  Put16(game::kMachine0 + 12, 13);
  PutF32(0x004290a4, 100.0f);  // 3 x 100 = 300 -> 44
  StandIns s;
  s.Add(game::kEffectStep, [&](Context&) { Put8(kEffect + 41, 3); });
  s.Add(game::kSpawn);
  s.Add(game::kVibrate);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0, 0, 0});
  CallGuest(ctx, game::kStep);
  ASSERT_EQ(s.Calls(game::kVibrate).size(), 1u);
  EXPECT_EQ(A(s.Calls(game::kVibrate)[0], 1), 44u);
}

// A positive cost must be granted before anything else happens; zero and negative costs skip the
// request, which is why those cases succeed with granted = 0. The return value is 1 only when the
// spawn gives an object, so a paid shot can still answer 0.
TEST(Shot, PaidHeatedAndSpawnedAtItsMount) {
  GuestTable table;
  AddGameRow(table, game::kShot);
  table.Register();
  struct Case {
    const char* name;
    i32 cost;
    u32 granted;
    u32 index;
    u32 object;
    u32 v0;
  } cases[] = {
      // clang-format off
      {"paid, index 0", 30, 1, 0, 0x01D00000, 1},
      {"refused", 30, 0, 0, 0x01D00000, 0},
      {"no cost, index 1", 0, 0, 1, 0x01D00000, 1},
      {"negative cost, index 5", -4, 0, 5, 0x01D00000, 1},
      {"no object made", 30, 1, 1, 0, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put32(game::kMachine0, 0x80);  // s8: -128
    Put32(game::kMachine0 + 2920, static_cast<u32>(k.cost));
    // The heat is stored as a 16-bit integer and must reach the heat routine converted to the
    // float 600.
    Put16(game::kMachine0 + 2074, 600);
    Put8(game::kMachine0 + 2874, 0x9C);
    PutF32(game::kMachine0 + 100, 0.5f);
    PutF32(0x0043da30, 0.25f);
    // The two mounts are 80 bytes apart, each with its point at +48 and a pointer to its matrix at
    // +64. Different pointers let the test tell which mount was used.
    Put32(game::kMachine0 + 5264 + 64, 0x01CD0000);
    Put32(game::kMachine0 + 5344 + 64, 0x01CD0100);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kUseEnergy, StandIns::Returns(k.granted));
    s.Add(game::kAddHeat);
    // The recognisable 0x11 bytes go to the address in the first argument, so finding them in the
    // spawn block shows that the transform wrote straight into it.
    s.Add(game::kTransform,
          [](Context& c) { PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), std::vector<u8>(16, 0x11)); });
    s.Add(game::kWrappedSum, StandIns::ReturnsFloat(0.75f));
    s.Add(game::kSpawnPlaced1A6E18, StandIns::Returns(k.object));
    // The block lies in the routine's stack frame, so its contents are captured at the moment of
    // the call.
    s.Capture(game::kSpawnPlaced1A6E18, {StandIns::AtRegister(lifted::kA3, 64)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, k.index});
    EXPECT_EQ(CallGuest(ctx, game::kShot).v0, k.v0);
    // A refusal must end the routine before heat is added, with the machine unchanged.
    if (k.cost > 0 && !k.granted) {
      ASSERT_EQ(s.Order(), std::vector<u32>{game::kUseEnergy});
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    std::vector<u32> order;
    if (k.cost > 0) order.push_back(game::kUseEnergy);
    for (u32 a : {game::kAddHeat, game::kTransform, game::kWrappedSum, game::kSpawnPlaced1A6E18}) order.push_back(a);
    ASSERT_EQ(s.Order(), order);
    if (k.cost > 0) {
      EXPECT_EQ(A(s.Calls(game::kUseEnergy)[0], 1), static_cast<u32>(k.cost));
    }
    EXPECT_EQ(F12(s.Calls(game::kAddHeat)[0]), 600.0f);
    // Index 5 expects the same mount as index 1: the choice is zero against non-zero, not a
    // multiplication by the index.
    const u32 mount = game::kMachine0 + (k.index != 0 ? 5344 : 5264);
    const RecordedCall& tr = s.Calls(game::kTransform)[0];
    EXPECT_EQ(A(tr, 1), k.index != 0 ? 0x01CD0100u : 0x01CD0000u);
    EXPECT_EQ(A(tr, 2), mount + 48);
    EXPECT_EQ(F12(s.Calls(game::kWrappedSum)[0]), 0.5f);
    EXPECT_EQ(F13(s.Calls(game::kWrappedSum)[0]), 0.25f);
    const RecordedCall& sp = s.Calls(game::kSpawnPlaced1A6E18)[0];
    // The byte 0x9C has its top bit set and must arrive zero-extended, unlike the first machine
    // byte, which arrives as -128.
    EXPECT_EQ(A(sp, 0), 0x9Cu);
    EXPECT_EQ(A(sp, 1), 2u);
    EXPECT_EQ(static_cast<i64>(sp.Arg(2)), -128);
    EXPECT_EQ(A(sp, 3), A(tr, 0)) << "the block holds the transformed mount point";
    EXPECT_EQ(A(sp, 4), game::kMachine0 + 2208);
    // Together these two bounds require a block of at least 128 bytes to fit between the callee's
    // stack pointer and the caller's.
    EXPECT_GE(A(sp, 3), sp.Sp());
    EXPECT_LE(A(sp, 3) + 128, kTestSp);
    const std::vector<u8>& b = sp.windows[0];
    EXPECT_EQ(std::vector<u8>(b.begin(), b.begin() + 16), std::vector<u8>(16, 0x11));
    // These twelve floats follow the 16-byte mount point. Only the second of them varies: it is
    // the wrapped sum, 0.5 + 0.25 = 0.75.
    const float expect[12] = {0.0f, 0.75f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 128.0f, 128.0f, 128.0f, 128.0f};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(FloatIn(b, 16 + 4 * i), expect[i]) << i;
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(LockOnSearch, FromTheBodysCentreAlongPitchAndYaw) {
  GuestTable table;
  AddGameRow(table, game::kSearch13C5A0);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  LayMachine();
  PutVec(game::kMachine0 + 80, 1.0f, 10.0f, -3.0f, 1.0f);
  PutF32(kModel + 216, 5.0f);  // centre: 10 - 2.5
  // This is the bit pattern of the float 0.125, which must come out unchanged as the pitch.
  Put32(game::kMachine0 + 48, 0x3E000000);
  PutF32(game::kMachine0 + 100, 1.5f);
  PutF32(0x0043da2c, -0.5f);
  MemorySnapshot snap({{game::kMachine0, kMachineSize}});
  StandIns s;
  s.Add(game::kWrappedSum, StandIns::ReturnsFloat(1.0f));
  s.Add(game::kLockOnSearch);
  // The centre takes 16 bytes and the pitch and yaw the next 8, so one window of 24 bytes from the
  // second argument covers both blocks.
  s.Capture(game::kLockOnSearch, {StandIns::AtRegister(lifted::kA1, 24)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  CallGuest(ctx, game::kSearch13C5A0);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kWrappedSum, game::kLockOnSearch}));
  EXPECT_EQ(F12(s.Calls(game::kWrappedSum)[0]), 1.5f);
  EXPECT_EQ(F13(s.Calls(game::kWrappedSum)[0]), -0.5f);
  const RecordedCall& r = s.Calls(game::kLockOnSearch)[0];
  EXPECT_EQ(A(r, 0), game::kMachine0 + 240);
  EXPECT_EQ(A(r, 2), A(r, 1) + 16);
  EXPECT_EQ(A(r, 3), game::kMachine0 + 2112);
  const std::vector<u8>& l = r.windows[0];
  const float expect[6] = {1.0f, 7.5f, -3.0f, 1.0f, 0.125f, 1.0f};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(FloatIn(l, 4 * i), expect[i]) << i;
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(Pose, OnTheSecondModelWhenThereIsOne) {
  GuestTable table;
  AddGameRow(table, game::kPose);
  table.Register();
  // The zero pointer must be caught before the call, since the routine is also used on machines
  // laid without a second model.
  for (u32 second : {0x01CE0000u, 0u}) {
    SCOPED_TRACE(second);
    LayMachine();
    Put32(game::kMachine0 + 3168, second);
    StandIns s;
    s.Add(game::kPoseMotion);
    Context ctx = NewGuestContext();
    // The 0x77 in the fourth argument must not be passed on; the routine replaces it with 0.
    SetArgs(ctx, {game::kMachine0, 1, 60, 0x77});
    CallGuest(ctx, game::kPose);
    if (second == 0) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Calls(game::kPoseMotion).size(), 1u);
    const RecordedCall& r = s.Calls(game::kPoseMotion)[0];
    EXPECT_EQ(A(r, 0), second);
    EXPECT_EQ(A(r, 1), 1u);
    EXPECT_EQ(A(r, 2), 60u);
    EXPECT_EQ(A(r, 3), 0u);
    // The return address is still the caller's, so the routine ends in a jump and the callee
    // returns directly to the caller.
    EXPECT_EQ(r.Ra(), kReturnSentinel);
  }
}

}  // namespace
