// Tests of the one-shot effect objects (fixed values with sound, model effect, descriptor
// effect), the emitter with a closing burst, the spawn burst and the effect-trio holder
// (generated/guest/lifted_008/001a1588.cpp). Effect, sound and spawn routines are recording
// stand-ins; the lifetimes run through the real spawner, per-frame pass and trio update.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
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

constexpr u32 kFixed = 0x001A4458, kModel = 0x001A4980, kTyped = 0x001A4BB0, kClosing = 0x001A4C10;
constexpr u32 kSpawnBurst = 0x001A51A0, kTrio = 0x001A5238;
constexpr u32 kPass = 0x001A1A88;
// Slot 50 of the object records and entry 50 of the descriptor table, 256 * 50 = 0x3200 bytes from
// each base. kE is the address the effect routines hand back as a created effect.
constexpr u32 kObject = 0x00333580 + 256 * 50, kDesc = 0x01D03200, kE = 0x01E00000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

// Bytes 128 to 255 each hold their own offset, so a copied block with a shifted or missing part is
// visible. The order matters: the general fill comes first, then the pattern, then the named
// fields. The byte 0xFE at +12 is negative and reaches callees as 0xFFFFFFFE.
void PutObject() {
  Poison(kObject, 256, 0x5A);
  for (u32 i = 128; i < 256; ++i) Put8(kObject + i, static_cast<u8>(i));
  PutRecord(kObject, {U8(12, 0xFE), U8(13, 0x03), U32(24, 0x01C40000), U32(32, kDesc)});
  Poison(kDesc, 256, 0);
}

// Checks as many leading arguments as the list has and says nothing about those after it, so a
// short list is a deliberate limit on what a test pins down.
void ExpectArgs(const RecordedCall& c, const std::vector<u64>& args) {
  for (size_t n = 0; n < args.size(); ++n) EXPECT_EQ(c.Arg(static_cast<int>(n)), args[n]) << n;
}

// The routine hands over a copy of the object's block at +128 with four floats replaced at +48 to
// +60 of the copy. The object's own words at +176 to +188 must keep their values, which the final
// comparison of the record checks.
TEST(OneShotObjects, FixedEffectWithSound) {
  Rows rows({kFixed});
  StandIns stand_ins;
  stand_ins.Add(game::kEffectFromRequest);
  stand_ins.Add(game::kSoundStart);
  // Memory is captured at the moment of the call, since the copied block need not outlive the
  // routine that builds it.
  stand_ins.Capture(game::kEffectFromRequest,
                    {StandIns::AtRegister(lifted::kA1, 128), StandIns::At(game::kEffectRequest, 10)});
  PutObject();
  PutF32(0x0043F904, 250.0f);
  // With the request filled with 0xEE, a byte the routine fails to write cannot pass as a correct
  // zero.
  Poison(game::kEffectRequest, 10, 0xEE);
  std::vector<u8> object = GetBytes(kObject, 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, kFixed);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectFromRequest, game::kSoundStart}));
  const RecordedCall& e = stand_ins.Calls(game::kEffectFromRequest)[0];
  // The address of the copy is not fixed by the test. It is read from the effect call so that the
  // sound call below can be held to the same block.
  const u32 block = static_cast<u32>(e.Arg(1));
  ExpectArgs(e, {game::kEffectRequest, block, 0x01C40000});
  std::vector<u8> want(object.begin() + 128, object.end());
  Set32(want, 48, Bits(48.0f));
  Set32(want, 52, Bits(96.0f));
  Set32(want, 56, Bits(128.0f));
  Set32(want, 60, Bits(128.0f));
  EXPECT_EQ(e.windows[0], want);
  // The last two bytes are the object's +12 and +13, passed on unchanged.
  EXPECT_EQ(e.windows[1], (std::vector<u8>{34, 0, 0, 0, 1, 11, 72, 0, 0xFE, 0x03}));
  const RecordedCall& s = stand_ins.Calls(game::kSoundStart)[0];
  ExpectArgs(s, {20, 0x3C0050, block});
  EXPECT_EQ(s.fpr[0], Bits(250.0f));
  // A zero update at +16 and a counter of 1 at +4 leave the object nothing more to do but expire.
  Set32(object, 16, 0);
  Set32(object, 20, 0);
  Set32(object, 4, 1);
  EXPECT_EQ(GetBytes(kObject, 256), object);  // its own +176..+188 unchanged
}

// Both routines return what their last call returned: the model effect gives back the sound
// start's 7, the descriptor effect gives back the spawned effect, or 0 when there is none.
TEST(OneShotObjects, ModelEffectAndDescriptorEffect) {
  struct Case {
    u32 entry;
    u16 type;
    u32 v0;
  } cases[] = {{kModel, 0, 7}, {kTyped, 0x33, kE}, {kTyped, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry + k.type);
    Rows rows({kModel, kTyped});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectFromRequest, StandIns::Returns(Arg32(kE)));
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.type != 0 ? kE : 0)));
    stand_ins.Add(game::kSoundStart, StandIns::Returns(7));
    PutObject();
    Put16(kDesc + 2, k.type);
    Poison(game::kEffectRequest, 10, 0xEE);
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).v0, k.v0);
    if (k.entry == kModel) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectFromRequest, game::kSoundStart}));
      ExpectArgs(stand_ins.Calls(game::kEffectFromRequest)[0], {game::kEffectRequest, kObject + 128, 0x01C40000});
      ExpectArgs(stand_ins.Calls(game::kSoundStart)[0], {8, 0x3C0050, kObject + 128});
      EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].fpr[0], Bits(300.0f));
      EXPECT_EQ(GetBytes(game::kEffectRequest, 10), (std::vector<u8>{1, 0, 0, 0, 1, 30, 68, 0, 0xFE, 0x03}));
    } else {
      // The spawn call is made even for type 0; the routine does not filter the type itself.
      ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectSpawn}));
      const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn)[0];
      ExpectArgs(e, {k.type, 0, 0, kObject + 128, kObject + 144, 0, 0, 0});
      EXPECT_EQ(e.Word(0), 0u);
      EXPECT_EQ(e.Word(2), 0u);
    }
    Set32(object, 16, 0);
    Set32(object, 20, 0);
    Set32(object, 4, 1);
    EXPECT_EQ(GetBytes(kObject, 256), object);
  }
}

// Without an effect the routine stops at once: no sound, and the object keeps even its old update
// and counter. Otherwise the counter is the halfword at descriptor +14 but at least 2, so 0, 1 and
// 2 all give 2 and 70 stays 70.
TEST(ClosingBurst, StartRoutine) {
  struct Case {
    u32 effect;
    u16 frames;
    // Signed, and only values above zero start a sound: -1 behaves like 0.
    i32 sound;
    u32 life;  // 0: the object is left unchanged
  } cases[] = {{0, 70, 5, 0}, {kE, 0, 5, 2}, {kE, 1, 0, 2}, {kE, 2, -1, 2}, {kE, 70, 5, 70}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames * 100 + k.sound);
    Rows rows({kClosing});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.effect)));
    stand_ins.Add(game::kSoundStart);
    PutObject();
    PutRecord(kDesc, {U16(2, 0x41), U16(14, k.frames), U32(112, static_cast<u32>(k.sound)), U32(116, 0x3C0011),
                      F32(120, 400.0f)});
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kClosing);
    const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn).at(0);
    ExpectArgs(e, {0x41, kDesc + 32, 0, kObject + 128, kObject + 144, 0, 0, Arg32(0xFFFFFFFE)});
    EXPECT_EQ(e.Word(0), 3u);
    EXPECT_EQ(e.Word(2), 0x01C40000u);
    const bool sound = k.effect != 0 && k.sound > 0;
    ASSERT_EQ(stand_ins.Calls(game::kSoundStart).size(), sound ? 1u : 0u);
    if (sound) {
      ExpectArgs(stand_ins.Calls(game::kSoundStart)[0], {5, 0x3C0011, kObject + 128});
      EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].fpr[0], Bits(400.0f));
    }
    if (k.life != 0) {
      // The effect is kept at +220 because the update takes the position of its bursts from it.
      Set32(object, 220, kE);
      Set32(object, 20, 0);
      Set32(object, 16, game::kClosingUpdate);
      Set32(object, 4, k.life);
    }
    EXPECT_EQ(GetBytes(kObject, 256), object);
  }
}

// The counter is compared with 50: at 50 nothing happens, at 49 and down to 1 each call releases
// four effects. A sound above zero is started after each effect, so the calls alternate, effect
// then sound, instead of coming in two groups.
TEST(ClosingBurst, UpdateBurstsInTheLast49Frames) {
  struct Case {
    i32 life;
    i32 sound;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {50, 5, {}},
      {49, 0, {game::kEffectSpawn, game::kEffectSpawn, game::kEffectSpawn, game::kEffectSpawn}},
      {1, 5,
       {game::kEffectSpawn, game::kSoundStart, game::kEffectSpawn, game::kSoundStart, game::kEffectSpawn,
        game::kSoundStart, game::kEffectSpawn,
              game::kSoundStart}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life);
    Rows rows({game::kClosingUpdate});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn);
    stand_ins.Add(game::kSoundStart);
    PutObject();
    PutRecord(kObject, {U32(4, static_cast<u32>(k.life)), U32(220, kE)});
    // The update uses the halfword at +14 as the type of the released effects, the same one the
    // start routine reads as the frame count.
    PutRecord(kDesc, {U16(14, 0x52), U32(112, static_cast<u32>(k.sound)), U32(116, 0x3C0011), F32(120, 400.0f)});
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kClosingUpdate);
    EXPECT_EQ(stand_ins.Order(), k.calls);
    for (const RecordedCall& e : stand_ins.Calls(game::kEffectSpawn)) {
      // The position is that of the kept effect (kE + 128), not the object's own, so the burst
      // appears where the effect has got to.
      ExpectArgs(e, {0x52, kDesc + 32, 0, kE + 128, 0, 0, 0, Arg32(0xFFFFFFFE)});
      EXPECT_EQ(e.Word(0), 3u);
      EXPECT_EQ(e.Word(2), 0x01C40000u);
    }
    for (const RecordedCall& s : stand_ins.Calls(game::kSoundStart)) ExpectArgs(s, {5, 0x3C0011, kE + 128});
    // The update does not touch the counter; counting down is left to the per-frame pass.
    EXPECT_EQ(GetBytes(kObject, 256), object);
  }
}

// The order is fixed: effects from descriptor +2, +8 and +10, then the object from +6. The zero
// type at +8 is still passed on, so a call is made for each of the three fields whatever it holds.
TEST(SpawnBurst, EffectsAndObjectAtItsPlacement) {
  Rows rows({kSpawnBurst});
  StandIns stand_ins;
  stand_ins.Add(game::kEffectAt);
  stand_ins.Add(game::kObjectAtAngles);
  PutObject();
  PutRecord(kDesc, {U16(2, 0x11), U16(6, 0x22), U16(8, 0), U16(10, 0x33)});
  std::vector<u8> object = GetBytes(kObject, 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, kSpawnBurst);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectAt, game::kEffectAt, game::kEffectAt, game::kObjectAtAngles}));
  // The three effects and the object, a written call each.
  EXPECT_EQ(ReturnAddresses(stand_ins),
            (std::vector<u32>{kSpawnBurst + 16, kSpawnBurst + 24, kSpawnBurst + 32, kSpawnBurst + 40}));
  const u64 types[3] = {0x11, 0, 0x33};
  for (int i = 0; i < 3; ++i)
    ExpectArgs(stand_ins.Calls(game::kEffectAt)[static_cast<size_t>(i)], {types[i], kObject + 128, kObject + 144});
  ExpectArgs(stand_ins.Calls(game::kObjectAtAngles)[0], {0x22, kObject + 128, kObject + 144});
  Set32(object, 16, 0);
  Set32(object, 4, 1);
  Set32(object, 20, 0);
  EXPECT_EQ(GetBytes(kObject, 256), object);
}

// Each nonzero type gives a spawn call followed by a link call, and the result goes to +192, +196
// or +200 by its place among the types. A zero type makes no call and leaves its word as it was.
// The counter and update are set in every case, even with no types.
TEST(EffectTrio, StartRoutine) {
  struct Case {
    const char* name;
    u16 first, second, third;
    // When the creation returns 0, the link call is still made with that 0 and the 0 is stored.
    u32 made;  // what the effect creation returns
    std::vector<u32> calls;
    std::vector<u32> ras;  // each effect's spawn and link calls return to places of their own
  } cases[] = {
      // clang-format off
      {"all three", 0x11, 0x22, 0x33, kE,
       {game::kEffectSpawn, game::kEffectOwner, game::kEffectSpawn, game::kEffectOwner, game::kEffectSpawn,
        game::kEffectOwner},
       {16, 24, 32, 40, 48, 56}},
      {"third only", 0, 0, 0x33, kE, {game::kEffectSpawn, game::kEffectOwner}, {48, 56}},
      {"second only", 0, 0x22, 0, kE, {game::kEffectSpawn, game::kEffectOwner}, {32, 40}},
      {"none free", 0x11, 0, 0, 0, {game::kEffectSpawn, game::kEffectOwner}, {16, 24}},
      {"no types", 0, 0, 0, kE, {}, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kTrio});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.made)));
    stand_ins.Add(game::kEffectOwner);
    PutObject();
    PutRecord(kDesc, {U16(2, k.first), U16(8, k.second), U16(10, k.third)});
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kTrio);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(kTrio + o);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    size_t n = 0;
    const u16 types[3] = {k.first, k.second, k.third};
    // `i` is the slot in the object, `n` the position among the recorded calls. With only the
    // second type set, slot 1 (+196) belongs to call 0.
    for (u32 i = 0; i < 3; ++i) {
      if (types[i] == 0) continue;
      const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn)[n];
      if (i == 0) {
        // Only the first effect gets the descriptor blocks, the object and its two bytes; the
        // other two are spawned from the type alone.
        ExpectArgs(e, {k.first, kDesc + 32, kObject, 0, 0, 0, kDesc + 144, Arg32(0xFFFFFFFE)});
        EXPECT_EQ(e.Word(0), 3u);
      } else {
        ExpectArgs(e, {types[i], 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(e.Word(0), 0u);
      }
      EXPECT_EQ(e.Word(2), 0u);
      // The link passes the address of the object's block at +48, so the effect refers to the
      // object's data in place.
      ExpectArgs(stand_ins.Calls(game::kEffectOwner)[n], {k.made, kObject + 48});
      Set32(object, 192 + 4 * i, k.made);
      ++n;
    }
    Set32(object, 4, 2);
    Set32(object, 16, game::kTrioUpdate);
    Set32(object, 20, 0);
    EXPECT_EQ(GetBytes(kObject, 256), object);
  }
}

TEST(OneShotObjects, LifetimesThroughSpawnAndPasses) {
  struct Case {
    const char* name;
    u32 init;
    // One more than the counter the start routine sets: 1 gives pass 2, the trio's 2 gives pass 3,
    // and the closing burst's 3 gives pass 4.
    int freed_after;  // the pass after which the slot is free
  } cases[] = {
      // clang-format off
      {"fixed effect", kFixed, 2}, {"model effect", kModel, 2}, {"descriptor effect", kTyped, 2},
      {"spawn burst", kSpawnBurst, 2}, {"trio holder without effects", kTrio, 3},
      {"closing burst, life 3", kClosing, 4},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSpawn, kPass, game::kAllocate1A19D0, game::kCopyQuadword, kFixed, kModel, kTyped, kSpawnBurst,
               kTrio, game::kTrioUpdate, kClosing, game::kClosingUpdate});
    StandIns stand_ins;
    for (u32 a : {game::kEffectFromRequest, game::kSoundStart, game::kEffectAt, game::kObjectAtAngles,
                  game::kEffectOwner, game::kSpawnSetUp, game::kBlockFill}) {
      stand_ins.Add(a);
    }
    // Only the closing burst needs a created effect, since without one its start routine leaves
    // the object unarmed.
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.init == kClosing ? kE : 0)));
    stand_ins.Add(game::kClock, StandIns::Returns(0));
    Poison(game::kSceneObjects, 512 * 256, 0);
    Put32(game::kDescriptorTable, 0x01D00000);
    // Descriptor 9 names kind 5, whose start routine is the table word at 4 * 5. The 3 at +14 is
    // the frame count that gives the closing burst its life of 3.
    Put16(0x01D00000 + 256 * 9, 5);
    Put16(0x01D00000 + 256 * 9 + 14, 3);
    Put32(game::kInitTable + 4 * 5, k.init);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {9, 0, 0, 0, 0, 0, 0, 0});
    SetStackArg(ctx, 0, 0);
    const u32 object = static_cast<u32>(CallGuest(ctx, game::kSpawn, Returns::kWord).v0);
    ASSERT_EQ(object, 0x00333580u);
    for (int pass = 1; pass <= k.freed_after; ++pass) {
      SCOPED_TRACE(pass);
      ctx = NewGuestContext();
      CallGuest(ctx, kPass, Returns::kWord);
      // Checked after every pass, so a slot freed too early fails as well as one freed too late.
      EXPECT_EQ(Get8(object) == 0, pass == k.freed_after);
    }
  }
}

}  // namespace
