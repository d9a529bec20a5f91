// Tests of the proximity burst object (generated/guest/lifted_008/001a1588.cpp). Effect, sound,
// body-centre, distance and vector routines are recording stand-ins.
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

constexpr u32 kInit = 0x001A3C50;
// The object is record 33 of an array with 256-byte steps, at 0x00333580 + 0x2100 = 0x00335680. kE
// stands for the main effect the object owns and kBody for the body it watches.
constexpr u32 kObject = 0x00333580 + 256 * 33, kDesc = 0x01D02100, kE = 0x01E00000, kBody = 0x01C80000;
constexpr u32 kBurst = 0x01E00100, kOptions = 0x01E10000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

// Lays the fields both routines read over 0x5A filler, so a stray write shows up in a whole-record
// comparison. The descriptor is zeroed here too, so a test must put its own descriptor fields
// after this call.
void PutObject() {
  Poison(kObject, 256, 0x5A);
  PutRecord(kObject, {U8(12, 0xFF), U8(13, 0x02), U32(24, 0x01C40000), U32(32, kDesc), U32(36, kBody)});
  Poison(kDesc, 256, 0);
}

TEST(ProximityBurst, InitLifeAndSound) {
  struct Case {
    u16 frames;
    i32 sound;
    u32 effect;
    // The life is the frame count raised to at least 2: 0 and 1 both give 2, while 5 stays 5. With
    // no effect the result is 0.
    u32 life;
  } cases[] = {{0, 5, kE, 2}, {1, 0, kE, 2}, {5, -1, kE, 5}, {5, 5, 0, 0}};
  for (const Case& k : cases) {
    // The label differs for each case: 5, 100, 499 and 505.
    SCOPED_TRACE(k.frames * 100 + k.sound);
    Rows rows({kInit});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.effect)));
    stand_ins.Add(game::kSoundStart);
    PutObject();
    PutRecord(kDesc, {U16(2, 0x44), U16(14, k.frames), U32(112, static_cast<u32>(k.sound)), U32(116, 0x77),
                      F32(120, 50.0f)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, kInit, Returns::kWord).v0, k.life);
    const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[0];
    const std::vector<u64> args = {0x44, kDesc + 32, kBody, kObject + 128, kObject + 144, 0, 0, Arg32(0xFFFFFFFF)};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(c.Word(0), 2u);
    EXPECT_EQ(c.Word(2), 0x01C40000u);
    // A sound number of 0 or -1 means silence, and a failed effect suppresses the sound even when
    // the number is 5.
    const bool sound = k.effect != 0 && k.sound > 0;
    ASSERT_EQ(stand_ins.Calls(game::kSoundStart).size(), sound ? 1u : 0u);
    if (sound) {
      EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].Arg(0), 5u);
      EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].Arg(1), 0x77u);
      EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].Arg(2), kObject + 128);
      EXPECT_EQ(stand_ins.Calls(game::kSoundStart)[0].fpr[0], Bits(50.0f));
    }
    // Only a successful start changes the record. Without an effect, want stays the snapshot taken
    // before the call, so the comparison below proves that nothing was written.
    if (k.effect != 0) {
      Set32(want, 220, kE);
      Set32(want, 20, 0);
      Set32(want, 16, game::kProximityUpdate);
      Set32(want, 4, k.life);
    }
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// The burst needs a distance strictly below the trigger and a life already down to 1. Far away at
// life 1, the update stores 2; the pass lowers the life before it runs routines, so the next
// update sees 1 again and the object keeps waiting. After a burst, or when the body or effect is
// gone, the life stays 1 and the next pass frees the slot.
TEST(ProximityBurst, UpdateBurstsWhenNearAfterTheMinimumLife) {
  struct Case {
    const char* name;
    u32 life;
    float distance;  // trigger distance 10
    u32 body;
    u16 tag;
    bool bursts;
    u32 life_after;
  } cases[] = {
      {"near, last frame", 1, 9.5f, kBody, 1, true, 1},
      {"near, not yet", 3, 9.5f, kBody, 1, false, 3},
      {"equal counts as far", 1, 10.0f, kBody, 1, false, 2},
      {"far, not yet", 3, 20.0f, kBody, 1, false, 3},
      {"no body", 1, 9.5f, 0, 1, false, 1},
      {"effect gone", 1, 9.5f, kBody, 0, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kProximityUpdate});
    StandIns stand_ins;
    stand_ins.Add(game::kCentre);
    stand_ins.Add(game::kDistance, StandIns::ReturnsFloat(k.distance));
    for (u32 a : {game::kCopyQuadword, game::kAdd, game::kScale, game::kEffectEnd}) stand_ins.Add(a);
    // Turns two and four get no effect, so the loop has to carry on past a null result and still
    // make four attempts.
    stand_ins.Add(game::kEffectSpawn, StandIns::Script({StandIns::Returns(Arg32(kBurst)), StandIns::Returns(0),
                                                  StandIns::Returns(Arg32(kBurst)), StandIns::Returns(0)}));
    PutObject();
    PutRecord(kObject, {U32(4, k.life), U32(36, k.body), U32(220, kE)});
    PutRecord(kDesc, {U16(2, 0x44), F32(20, 10.0f), U16(66, 0x1234)});
    Poison(kE, 256, 0x33);
    PutRecord(kE, {U16(0, k.tag), U32(20, 0xE0E0E0E0)});
    Poison(kBurst, 256, 0x22);
    // Descriptor offset 66 lies 34 bytes past this pointer; its 0x1234 is expected at kBurst + 64
    // after the update.
    Put32(kBurst + 72, kDesc + 32);
    std::vector<u8> want = GetBytes(kObject, 256);
    // Taken after the tag and the +20 word are set. Ending the effect is only recorded here, so
    // the update itself must leave these bytes alone.
    const std::vector<u8> effect = GetBytes(kE, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kProximityUpdate);
    Set32(want, 4, k.life_after);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    EXPECT_EQ(GetBytes(kE, 256), effect);
    // The update's stack frame is 240 bytes; the body centre goes to sp + 16 and the vector for
    // each burst to sp + 32.
    const u32 sp = kTestSp - 240;
    if (k.body == 0 || k.tag == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    EXPECT_EQ(stand_ins.Calls(game::kCentre)[0].Arg(0), sp + 16);
    EXPECT_EQ(stand_ins.Calls(game::kCentre)[0].Arg(1), kBody);
    EXPECT_EQ(stand_ins.Calls(game::kDistance)[0].Arg(1), kE + 128);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), k.bursts ? 4u : 0u);
    ASSERT_EQ(stand_ins.Calls(game::kEffectEnd).size(), k.bursts ? 1u : 0u);
    // Each written call returns to a place of its own: the centre and the distance (+ 16, + 24),
    // the burst's copy, add, copy, scale and effect on each of its four turns (+ 32 to + 64), the
    // end of the main effect (+ 72).
    const u32 u = game::kProximityUpdate;
    std::vector<u32> ras = {u + 16, u + 24};
    // A burst gives 2 + 4 * 5 + 1 = 23 return addresses, otherwise just the first two.
    if (k.bursts) {
      for (u32 j = 0; j < 4; ++j)
        for (u32 o : {32u, 40u, 48u, 56u, 64u}) ras.push_back(u + o);
      ras.push_back(u + 72);
    }
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    if (!k.bursts) continue;
    for (u32 j = 0; j < 4; ++j) {
      // Each turn adds its own quadword from a table of four, the last at 0x003EB6A0.
      EXPECT_EQ(stand_ins.Calls(game::kAdd)[j].Arg(2), 0x003EB670u + 16 * j);
      // There are two copies per turn, so index 2 * j picks the first of each pair: calls 0, 2, 4
      // and 6.
      EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[2 * j].Arg(1), kE + 144);
      EXPECT_EQ(stand_ins.Calls(game::kScale)[j].fpr[0], Bits(0.75f));
      const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[j];
      const std::vector<u64> args = {0x44, kDesc + 32, kBody, kE + 128, sp + 32, 0, 0, Arg32(0xFFFFFFFF)};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
    }
    EXPECT_EQ(Get32(kBurst + 20), 0xE0E0E0E0u);
    EXPECT_EQ(Get16(kBurst + 64), 0x1234u);
    EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(0), kE);
  }
}

}  // namespace
