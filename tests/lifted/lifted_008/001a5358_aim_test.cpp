// Tests of the timed effect-aiming kind (generated/guest/lifted_008/001a5358.cpp): its start
// routine, its per-pass routine run by run count and the routine that places and aims its effect.
// The effect, spawn, matrix and vector routines are recording stand-ins.
#include <gtest/gtest.h>

#include <bit>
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

// Follows an object that owns one effect through its whole life. Start spawns the effect, ties it
// to the object and installs the pass routine. Each pass builds a matrix, then uses its run count
// to resize, arm, aim or disarm the effect, and adds one to the count. Aiming is also tested
// alone, since the arming and following passes call it. Object and effect are compared as full
// 256-byte images, so a write outside the expected fields fails the test.
constexpr u32 kStart = 0x001A5948, kPass = 0x001A59F8, kAim = 0x001A5CF8;
constexpr u32 kEffect = 0x01C82000, kEffectDescriptor = 0x01C90000;
constexpr u32 kObjectDescriptor = 0x01C91000;

// Stores the low bytes of v, lowest first, in an expected image. The width matters where the
// neighbours must keep their poison: a value of 2 with width 2 gives 02 00 and leaves the next two
// bytes alone.
void Put(std::vector<u8>& bytes, u32 at, u32 v, int width = 4) {
  for (int b = 0; b < width; ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
}

TEST(AimingObject, StartSpawnsItsEffectAndGivesThirtyPasses) {
  // The spawner is called even for type 0, and start judges by the returned address alone. That is
  // why the last two rows expect the same outcome.
  struct Case {
    const char* name;
    u16 type;
    u32 spawned;
  } cases[] = {
      {"effect spawned", 0x0042, kEffect},
      {"type 0 gives none", 0, 0},
      {"pool full", 9, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kStart);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(k.spawned));
    // The vector lies in the routine's stack frame, so its 16 bytes are copied at the moment of
    // the call.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT1, 16)});
    stand_ins.Add(game::kEffectOwnerHigh);
    Poison(kObjectDescriptor, 64, 0xEE);
    Put16(kObjectDescriptor + 2, k.type);
    Poison(game::kSceneObjects, 256, 0xCD);
    // + 16 begins as a nonzero marker so that clearing it after a failed spawn can be seen. + 12
    // and + 13 both have their top bit set to show the sign extension.
    PutRecord(game::kSceneObjects, {U32(4, 0), U32(16, 0x11111111), U32(24, 0x01C92000), U32(32, kObjectDescriptor),
                        U8(12, 0xFE), U8(13, 0x81), U32(192, 0)});
    const std::vector<u8> before = GetBytes(game::kSceneObjects, 256);
    // With the stack filled with 0x77, the zeros of the captured vector can't be leftovers; the
    // routine has to write them.
    Poison(kTestSp - 80, 80, 0x77);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kStart);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), 1u);
    const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
    const u32 sp = kTestSp - 80;
    EXPECT_EQ(spawn.Sp(), sp);
    // t3 and the first stack word carry the spawn bytes sign-extended; the second the parameter.
    const std::vector<u64> args = {k.type, 0, 0, 0, 0, sp + 16, 0, 0xFFFFFFFFFFFFFFFEull};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(spawn.Arg(i), args[i]) << i;
    }
    EXPECT_EQ(spawn.Word(0), 0xFFFFFF81u);
    EXPECT_EQ(spawn.Word(2), 0x01C92000u);
    EXPECT_EQ(spawn.windows[0], (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}));
    std::vector<u8> want = before;
    if (k.spawned != 0) {
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kEffectSpawn, game::kEffectOwnerHigh}));
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwnerHigh)[0].Arg(0), k.spawned);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwnerHigh)[0].Arg(1), game::kSceneObjects + 48);
      Put(want, 4, 30);
      Put(want, 16, kPass);
      Put(want, 192, k.spawned);
    } else {
      EXPECT_EQ(stand_ins.Order(), (std::vector<u32>{game::kEffectSpawn}));
      // Without an effect the object loses its routine, while + 4 and + 192 stay as they were.
      Put(want, 16, 0);
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

TEST(AimingObject, PlacesAndAimsTheEffectAgainstTheThirdRow) {
  GuestTable table;
  AddGameRow(table, kAim);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kCopyQuadword, game::kNorm, game::kScale}) stand_ins.Add(a);
  // Both scale calls record the word at + 108, which shows when it is set: still poison at the
  // first call, 1.0 at the second.
  stand_ins.Capture(game::kScale, {StandIns::At(kEffect + 108, 4)});
  Poison(kEffect, 256, 0xEE);
  PutF32(kEffect + 20, 2.5f);
  const std::vector<u8> before = GetBytes(kEffect, 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kSceneObjects, kEffect});
  CallGuest(ctx, kAim);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kCopyQuadword, game::kNorm, game::kScale, game::kScale}));
  const auto& copy = stand_ins.Calls(game::kCopyQuadword)[0];
  EXPECT_EQ(copy.Arg(0), kEffect + 128);
  // Counting 16-byte rows from the matrix at + 48, + 96 is the fourth row, used as the position,
  // and + 80 is the third, used as the direction.
  EXPECT_EQ(copy.Arg(1), game::kSceneObjects + 96);
  const auto& unit = stand_ins.Calls(game::kNorm)[0];
  EXPECT_EQ(unit.Arg(0), kEffect + 96);
  EXPECT_EQ(unit.Arg(1), game::kSceneObjects + 80);
  const auto& negate = stand_ins.Calls(game::kScale)[0];
  EXPECT_EQ(negate.Arg(0), kEffect + 96);
  EXPECT_EQ(negate.Arg(1), kEffect + 96);
  EXPECT_EQ(negate.fpr[0], std::bit_cast<u32>(-1.0f));
  EXPECT_EQ(negate.windows[0], (std::vector<u8>{0xEE, 0xEE, 0xEE, 0xEE}));  // w is set after the negation
  const auto& velocity = stand_ins.Calls(game::kScale)[1];
  EXPECT_EQ(velocity.Arg(0), kEffect + 112);
  EXPECT_EQ(velocity.Arg(1), kEffect + 96);
  EXPECT_EQ(velocity.fpr[0], std::bit_cast<u32>(2.5f));
  EXPECT_EQ(velocity.windows[0], (std::vector<u8>{0, 0, 0x80, 0x3F}));
  EXPECT_EQ(velocity.Ra(), kReturnSentinel);  // the velocity is a tail call
  std::vector<u8> want = before;
  Put(want, 108, 0x3F800000);
  EXPECT_EQ(GetBytes(kEffect, 256), want);
}

// Full-size scale (2, 3, -10). Sizes f and products were computed with an exact-rational model of
// the EE rules (result rounded towards zero to float32): f(3) = 3/5 -> 0x3F199999; f(26) =
// 1 - 3/5 -> 0x3ECCCCCE; f(29) = 1 - 6/5 -> 0xBE4CCCC8; scale and 128 f below from those.
TEST(AimingObject, EachRunDoesWhatItsRunCountSelects) {
  // The run count picks the kind: growing up to 5, arming at 6, following from 7 to 21, disarming
  // at 22 and shrinking from 23. Counts 0 to 29 are thirty passes, which matches the 30 that start
  // puts in + 4.
  enum Kind { kSize, kArm, kFollow, kDisarm };
  struct Case {
    const char* name;
    i32 y;
    Kind kind;
    u8 contact;
    // Expected float bits. At count 3, f is 0.6, giving 1.2, 1.8, -6 and a level of 76.8, each
    // rounded toward zero. At count 0 the z product is -10 * 0, hence negative zero. At 29, f is
    // about -0.2 and isn't clamped, so the signs flip and the level is about -25.6.
    u32 sx, sy, sz, level;  // for kSize
  } cases[] = {
      {"growing, 0", 0, kSize, 1, 0, 0, 0x80000000, 0},
      {"growing, 3", 3, kSize, 0, 0x3F999999, 0x3FE66665, 0xC0BFFFFF, 0x42999999},
      {"growing, 5", 5, kSize, 0, 0x40000000, 0x40400000, 0xC1200000, 0x43000000},
      {"arming, contact ignored", 6, kArm, 1, 0, 0, 0, 0},
      {"following, no contact", 7, kFollow, 0, 0, 0, 0, 0},
      {"following, contact", 7, kFollow, 1, 0, 0, 0, 0},
      {"last following, contact", 21, kFollow, 2, 0, 0, 0, 0},
      {"disarming", 22, kDisarm, 1, 0, 0, 0, 0},
      {"shrinking, 23", 23, kSize, 1, 0x40000000, 0x40400000, 0xC1200000, 0x43000000},
      {"shrinking, 26", 26, kSize, 0, 0x3F4CCCCE, 0x3F99999A, 0xC0800000, 0x424CCCCE},
      {"shrinking past zero, 29", 29, kSize, 0, 0xBECCCCC8, 0xBF199996, 0x3FFFFFFA, 0xC1CCCCC8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kPass);
    AddGameRow(table, kAim);
    table.Register();
    StandIns stand_ins;
    // kProduct and kMatrixAngles appear in no expected order: every row has + 40 at 0.
    for (u32 a : {game::kProduct, game::kCopyQuadword, game::kMatrixAngles, game::kMatrixCopy, game::kRotZ,
                  game::kRotateX, game::kRotateY, game::kTranslate, game::kNorm, game::kScale, game::kSpawn}) {
      stand_ins.Add(a);
    }
    PutF32(0x0043F944, 1.0f);
    PutF32(0x0043F948, 4.0f);
    Poison(kEffectDescriptor, 128, 0xDD);
    PutF32(kEffectDescriptor + 112, 2.0f);
    PutF32(kEffectDescriptor + 116, 3.0f);
    PutF32(kEffectDescriptor + 120, -10.0f);
    Poison(game::kSceneObjects, 256, 0xCD);
    // The angle at + 152 is 6.5, and the pass must hand kRotZ 6.5 - 4.0 = 2.5 whatever the run
    // count. The object's own angle stays unchanged.
    PutRecord(game::kSceneObjects, {U32(4, 1), U8(13, 0x85), U32(40, 0), U32(192, kEffect),
                                    U32(196, static_cast<u32>(k.y)), F32(144, 0.0f), F32(148, 0.0f), F32(152, 6.5f)});
    Poison(kEffect, 256, 0xEE);
    PutRecord(kEffect, {U32(68, kEffectDescriptor), U8(41, k.contact), U8(44, 0xFA), U8(45, 0x7B)});
    const std::vector<u8> object = GetBytes(game::kSceneObjects, 256), effect = GetBytes(kEffect, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kPass);
    std::vector<u32> order = {game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate};
    // The built matrix's calls follow the mount's three in the pass's text (+ 40 to + 72); the
    // arming run's aim (+ 80), the following runs' aim and spawn (+ 88, + 96) come after them. The
    // aim's own calls return into it, its tail call to the pass.
    std::vector<u32> ras = {kPass + 40, kPass + 48, kPass + 56, kPass + 64, kPass + 72};
    if (k.kind == kArm || k.kind == kFollow)
      ras.insert(ras.end(), {kAim + 16, kAim + 24, kAim + 32, kPass + (k.kind == kArm ? 80u : 88u)});
    if (k.kind == kFollow && k.contact != 0) ras.push_back(kPass + 96);
    EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(0), kTestSp - 176 + 16);
    EXPECT_EQ(stand_ins.Calls(game::kRotZ)[0].fpr[0], std::bit_cast<u32>(2.5f));  // this kind's E = 1, D = 4
    std::vector<u8> want_object = object, want_effect = effect;
    // Two writes happen in every pass whatever its kind: the count goes up by one, and the
    // halfword at effect + 8 is set to 2.
    Put(want_object, 196, static_cast<u32>(k.y + 1));
    Put(want_effect, 8, 2, 2);
    // Only the size passes touch the object's scale and the effect's level; in the other kinds
    // both must keep their poison.
    if (k.kind == kSize) {
      Put(want_object, 160, k.sx);
      Put(want_object, 164, k.sy);
      Put(want_object, 168, k.sz);
      Put(want_effect, 188, k.level);
    }
    if (k.kind == kArm || k.kind == kFollow) {
      for (u32 a : {game::kCopyQuadword, game::kNorm, game::kScale, game::kScale}) order.push_back(a);
      Put(want_effect, 108, 0x3F800000);  // the aimed direction's w
    }
    // Arming has to store the speed before it aims, because the aim reads effect + 20 for its
    // second scale. Seeing 10.0 in that call proves the order. Byte + 45 is a raw copy of the
    // object's 0x85.
    if (k.kind == kArm) {
      Put(want_effect, 40, 3, 1);
      Put(want_effect, 43, 1, 1);
      Put(want_effect, 44, 1, 1);
      Put(want_effect, 45, 0x85, 1);
      Put(want_effect, 20, 0x41200000);  // speed 10.0
      EXPECT_EQ(stand_ins.Calls(game::kScale)[1].fpr[0], 0x41200000u);
    }
    // Any nonzero contact byte triggers the spawn, as the row with 2 shows. It comes after the aim
    // and is placed at effect + 128. The bytes at + 44 and + 45 go along sign-extended, so 0xFA
    // becomes -6 and 0x7B stays 0x7B. The contact byte itself isn't cleared here.
    if (k.kind == kFollow && k.contact != 0) {
      order.push_back(game::kSpawn);
      const RecordedCall& spawn = stand_ins.Calls(game::kSpawn)[0];
      EXPECT_EQ(spawn.Sp(), kTestSp - 176);
      const std::vector<u64> args = {84, 0xFFFFFFFFFFFFFFFAull, 0x7B, 0, kEffect + 128, 0, 0, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(spawn.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(spawn.Word(0), 0u);
    }
    // Disarming clears four separate bytes. + 43, which arming sets to 1, is left alone, and no
    // aim takes place.
    if (k.kind == kDisarm) {
      for (u32 at : {40u, 41u, 44u, 45u}) Put(want_effect, at, 0, 1);
    }
    EXPECT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want_object);
    EXPECT_EQ(GetBytes(kEffect, 256), want_effect);
  }
}

// Count 7 would be a following pass, but with + 192 at 0 the routine returns before any call and
// doesn't even advance the count.
TEST(AimingObject, RunWithoutAnEffectDoesNothing) {
  GuestTable table;
  AddGameRow(table, kPass);
  table.Register();
  StandIns stand_ins;
  stand_ins.Strict({kPass});
  Poison(game::kSceneObjects, 256, 0xCD);
  PutRecord(game::kSceneObjects, {U32(192, 0), U32(196, 7)});
  const std::vector<u8> before = GetBytes(game::kSceneObjects, 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kSceneObjects});
  CallGuest(ctx, kPass);
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(GetBytes(game::kSceneObjects, 256), before);
}

}  // namespace
