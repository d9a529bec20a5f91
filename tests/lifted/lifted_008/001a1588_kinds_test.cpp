// Tests of the shared object routines (aiming, random range, the descriptor's timed entry and
// sound) and of the effect keeper and one-shot burst kinds (generated/guest/lifted_008/001a1588.cpp).
// Callees of other slices are recording stand-ins; the keeper's lifetime runs through the real
// spawner and per-frame pass. Expected floats are chosen exact in float32 (3-4-5 lengths, steps of
// d / 127 with d a multiple of 127 / 127).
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

constexpr u32 kRange = 0x001A1588;
constexpr u32 kKeeper = 0x001A1B90, kBurst = 0x001A1C88;
constexpr u32 kPass = 0x001A1A88;
// The object is slot 4 of the 256-byte records that begin at 0x00333580, and the descriptor is
// entry 4 of a table of the same stride at 0x01D00000. The three records lie far apart, so filling
// one does not disturb another.
constexpr u32 kObject = 0x00333580 + 256 * 4, kDesc = 0x01D00400, kEffect = 0x01E00000;

// Edits the expected image on the host and leaves guest memory alone. A test copies the record
// with GetBytes before the call, applies the writes it expects, then compares the whole record, so
// a stray write fails just as a missing one does.
void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }
void Set16(std::vector<u8>& r, u32 at, u16 v) { std::memcpy(&r[at], &v, 2); }

// A poisoned object record with its descriptor word set.
void PutObject() {
  // The fill makes a field that was left alone differ from one set to 0, 1 or 2. Only the
  // descriptor pointer is set here; a test that reads the descriptor must fill it itself.
  Poison(kObject, 256, 0x5A);
  Put32(kObject + 32, kDesc);
}

// The direction is the matrix row at +32, and the two angles come from atan2(-y, sqrt(x*x + z*z))
// and atan2(-x, -z). For (3, -2, 4) the first call gets 2 and 5, since sqrt(9 + 16) = 5, and the
// second gets -3 and -4.
TEST(ObjectAiming, AnglesOfADirection) {
  struct Case {
    float x, y, z;
    // Held as bit patterns because negating a zero component gives 0x80000000, which a float
    // comparison would accept as equal to +0.0.
    u32 pitch_y, pitch_x, yaw_y, yaw_x;  // f12, f13 of the two angle calls
  } cases[] = {
      {1, 0, 0, 0x80000000, Bits(1), Bits(-1), 0x80000000},
      {0, 2, 0, Bits(-2), 0, 0x80000000, 0x80000000},
      {3, -2, 4, Bits(2), Bits(5), Bits(-3), Bits(-4)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x + 10 * k.y + 100 * k.z);
    Rows rows({game::kMatrixAngles});
    StandIns stand_ins;
    // The two results differ, so storing them in the wrong order would show in the output at +0
    // and +4.
    stand_ins.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(-0.25f), StandIns::ReturnsFloat(1.5f)}));
    Poison(0x01C00000, 64, 0x33);
    Poison(0x01C10000, 32, 0x44);
    PutF32(0x01C00000 + 32, k.x);
    PutF32(0x01C00000 + 36, k.y);
    PutF32(0x01C00000 + 40, k.z);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01C10000, 0x01C00000});
    CallGuest(ctx, game::kMatrixAngles);
    ASSERT_EQ(stand_ins.Calls(game::kAtan2).size(), 2u);
    EXPECT_EQ(stand_ins.Calls(game::kAtan2)[0].fpr[0], k.pitch_y);
    EXPECT_EQ(stand_ins.Calls(game::kAtan2)[0].fpr[1], k.pitch_x);
    EXPECT_EQ(stand_ins.Calls(game::kAtan2)[1].fpr[0], k.yaw_y);
    EXPECT_EQ(stand_ins.Calls(game::kAtan2)[1].fpr[1], k.yaw_x);
    EXPECT_EQ(stand_ins.Calls(game::kAtan2)[0].Ra(), game::kMatrixAngles + 16);
    // The output is four words: the two angles, 0 and 1.0. The 16 bytes after them must still hold
    // the fill.
    std::vector<u8> want(32, 0x44);
    Set32(want, 0, Bits(-0.25f));
    Set32(want, 4, Bits(1.5f));
    Set32(want, 8, 0);
    Set32(want, 12, Bits(1.0f));
    EXPECT_EQ(GetBytes(0x01C10000, 32), want);
  }
}

// The result is low + (high - low) * d / 127, where d is the low seven bits of the draw. For 0 to
// 127, 0x12345 leaves 0x45 = 69, hence 69. A d of 127 reaches the high end itself, and 0x80 leaves
// d = 0, which gives the low end.
TEST(ObjectAiming, RandomFloatInARange) {
  struct Case {
    float low, high;
    u32 random;
    // Equal ends return the low value without a draw, and 0 and -0.0 count as equal. This matters
    // beyond the result, because an extra draw would shift the sequence for later users of the
    // random source.
    bool draws;
    float want;
  } cases[] = {
      // clang-format off
      {5, 5, 0, false, 5},           {0, -0.0f, 0, false, 0},  {0, 127, 0x12345, true, 69},
      {1, 2, 0xFFFF007F, true, 2},   {-2, 2, 0x80, true, -2},  {-2, 2, 127, true, 2},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.random);
    Rows rows({kRange});
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Returns(Arg32(k.random)));
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.low);
    SetFloatArg(ctx, 1, k.high);
    const GuestResult r = CallGuest(ctx, kRange, Returns::kFloat);
    EXPECT_EQ(r.f0, Bits(k.want));
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), k.draws ? 1u : 0u);
  }
}

// The timed entry is made only when the float at descriptor +16 is above zero and the halfword at
// +12 is not zero. Three of the four cases break one of these conditions and expect no call.
TEST(ObjectShared, TimedEntryAndSoundOfTheDescriptor) {
  struct Case {
    float first;
    u16 life;
    bool made;
  } cases[] = {{2.5f, 30, true}, {0.0f, 30, false}, {-1.0f, 30, false}, {2.5f, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first);
    Rows rows({game::kDescriptorEntry});
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry, StandIns::Returns(7));
    PutObject();
    Poison(kDesc, 256, 0x11);
    PutF32(kDesc + 16, k.first);
    Put16(kDesc + 12, k.life);
    // Writes 0.5, 1.5 and 2.5 to +144, +148 and +152; they arrive as the second to fourth float
    // arguments, after the value from +16.
    for (u32 i = 0; i < 3; ++i) PutF32(kDesc + 144 + 4 * i, 0.5f + static_cast<float>(i));
    const std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    const GuestResult r = CallGuest(ctx, game::kDescriptorEntry);
    // Compared before the early exit below, so the object must stay untouched whether or not an
    // entry is made.
    EXPECT_EQ(GetBytes(kObject, 256), object);
    ASSERT_EQ(stand_ins.Calls(game::kTimedEntry).size(), k.made ? 1u : 0u);
    // Without an entry there is no recorded call to inspect, and the return value is left
    // unchecked.
    if (!k.made) continue;
    EXPECT_EQ(r.v0, 7u);
    const RecordedCall& c = stand_ins.Calls(game::kTimedEntry)[0];
    EXPECT_EQ(c.Arg(0), 3u);
    EXPECT_EQ(c.Arg(1), 0u);
    EXPECT_EQ(c.Arg(2), kObject + 128);
    EXPECT_EQ(c.Arg(3), 30u);
    EXPECT_EQ(c.fpr[0], Bits(2.5f));
    EXPECT_EQ(c.fpr[1], Bits(0.5f));
    EXPECT_EQ(c.fpr[2], Bits(1.5f));
    EXPECT_EQ(c.fpr[3], Bits(2.5f));
    EXPECT_EQ(c.Ra(), game::kDescriptorEntry + 16);
  }
  // A zero sound word at descriptor +112 means no sound, so the start call must be absent even
  // though the parameter and range are filled in.
  for (u32 sound : {0u, 77u}) {
    Rows rows({game::kStartSound});
    StandIns stand_ins;
    stand_ins.Add(game::kSoundStart, StandIns::Returns(3));
    PutObject();
    Poison(kDesc, 256, 0x11);
    Put32(kDesc + 112, sound);
    Put32(kDesc + 116, 0x00050010);
    PutF32(kDesc + 120, 900.0f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kStartSound);
    ASSERT_EQ(stand_ins.Calls(game::kSoundStart).size(), sound != 0 ? 1u : 0u);
    if (sound == 0) continue;
    const RecordedCall& c = stand_ins.Calls(game::kSoundStart)[0];
    EXPECT_EQ(c.Arg(0), 77u);
    EXPECT_EQ(c.Arg(1), 0x00050010u);
    EXPECT_EQ(c.Arg(2), kObject + 128);
    EXPECT_EQ(c.fpr[0], Bits(900.0f));
    EXPECT_EQ(c.Ra(), game::kStartSound + 16);
  }
}

// A successful spawn stores the effect at +192, installs the update at +16 and sets the counter at
// +4 to 2. When the spawn returns 0, +192 and +16 become 0 and the counter is not written, so no
// update is left to follow a null effect.
TEST(EffectKeeper, InitSpawnsAndWatchesOneEffect) {
  for (u32 effect : {kEffect, 0u}) {
    SCOPED_TRACE(effect);
    Rows rows({kKeeper});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(effect)));
    PutObject();
    Put16(kDesc + 2, 0x0123);
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kKeeper);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), 1u);
    const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[0];
    // The fourth to sixth arguments are addresses inside the object, 16 bytes apart, not copies of
    // the data there.
    const std::vector<u64> args = {0x123, 0, 0, kObject + 128, kObject + 144, kObject + 160, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c.Arg(i), args[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(c.Word(0), 0u);
    EXPECT_EQ(c.Word(2), 0u);
    Set32(want, 192, effect);
    Set32(want, 16, effect != 0 ? game::kKeeperUpdate : 0);
    if (effect != 0) Set32(want, 4, 2);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// In state 0 the counter is renewed to 2 while the effect's tag is nonzero; a zero tag lets it run
// out. State 1 moves to 2 and renews the counter once, ending the effect only if its tag is still
// set. State 2 does nothing more, so the effect is ended once. With no effect kept, even state 1
// stays as it is.
TEST(EffectKeeper, UpdateByReleaseStateAndEffectTag) {
  struct Case {
    u32 kept;
    u16 state;
    u16 effect_tag;
    bool ends;
    bool renews;     // +4 = 2
    u16 state_after;
  } cases[] = {
      {kEffect, 0, 5, false, true, 0}, {kEffect, 0, 0, false, false, 0}, {kEffect, 1, 5, true, true, 2},
      {kEffect, 1, 0, false, true, 2}, {kEffect, 2, 5, false, false, 2}, {0, 1, 5, false, false, 1},
  };
  for (const Case& k : cases) {
    // Gives each case a different number: the row with no kept effect reads 115, the one with
    // state 1 and tag 5 reads 15.
    SCOPED_TRACE(k.state * 10 + k.effect_tag + (k.kept == 0 ? 100 : 0));
    Rows rows({game::kKeeperUpdate});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectEnd);
    PutObject();
    Put32(kObject + 192, k.kept);
    Put16(kObject + 28, k.state);
    Put16(kEffect, k.effect_tag);
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kKeeperUpdate);
    if (k.renews) Set32(want, 4, 2);
    Set16(want, 28, k.state_after);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    ASSERT_EQ(stand_ins.Calls(game::kEffectEnd).size(), k.ends ? 1u : 0u);
    if (k.ends) {
      EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(0), kEffect);
      EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(1), 0u);
    }
  }
}

// The keeper's lifetime through the real spawner and pass: the effect record's tag is cleared
// after pass `effect_ends` (0 = never), a release is made right after the spawn when asked.
TEST(EffectKeeper, LifetimeThroughSpawnAndPasses) {
  struct Case {
    const char* name;
    bool release_at_spawn;
    // Passes count from 1, so 0 matches none and the tag stays set for the whole run.
    int effect_ends;
    // A renewal to 2 keeps the slot for one more pass and frees it in the second. With the tag
    // cleared after pass 2, the last renewal is in pass 2 and the slot is free after pass 4. With
    // the early release, pass 1 makes the last renewal and the slot is free after pass 3.
    int freed_after;  // the pass after which the slot is free
    int ends;         // calls of the effect end
  } cases[] = {
      {"effect ends by itself after pass 2", false, 2, 4, 0},
      {"released in the spawn frame", true, 0, 3, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSpawn, kPass, game::kAllocate1A19D0, game::kRelease, kKeeper, game::kKeeperUpdate,
               game::kBlockFill, game::kCopyQuadword});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(kEffect)));
    stand_ins.Add(game::kEffectEnd);
    stand_ins.Add(game::kClock, StandIns::Returns(0));
    stand_ins.Add(game::kSpawnSetUp);
    // Clears all 512 slots. A zero first byte marks a free slot, so the spawner has to return the
    // first one, as asserted below.
    Poison(game::kSceneObjects, 512 * 256, 0);
    Poison(game::kZeroQuad, 16, 0);
    Put32(game::kDescriptorTable, 0x01D00000);
    // Descriptor 8 names kind 2, and the start routine table holds four bytes per kind, so the
    // keeper goes in at +8. The 8 passed to the spawner below selects this descriptor.
    Put16(0x01D00000 + 256 * 8, 2);
    Put32(game::kInitTable + 8, kKeeper);
    Put16(kEffect, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {8, 0, 0, 0, 0, 0, 0, 0});
    SetStackArg(ctx, 0, 0);
    const u32 object = static_cast<u32>(CallGuest(ctx, game::kSpawn, Returns::kWord).v0);
    ASSERT_EQ(object, 0x00333580u);
    EXPECT_EQ(Get32(object + 4), 3u);
    if (k.release_at_spawn) {
      ctx = NewGuestContext();
      SetArgs(ctx, {Arg32(object)});
      CallGuest(ctx, game::kRelease, Returns::kWord);
    }
    int freed = 0;
    // Six passes bound the loop. If the slot is not freed by then, `freed` stays 0 and the
    // comparison after the loop fails instead of the test hanging.
    for (int pass = 1; pass <= 6 && freed == 0; ++pass) {
      ctx = NewGuestContext();
      CallGuest(ctx, kPass, Returns::kWord);
      // The slot is checked before the tag is cleared, so the clearing is first seen by the next
      // pass.
      if (Get8(object) == 0) freed = pass;
      if (pass == k.effect_ends) Put16(kEffect, 0);
    }
    EXPECT_EQ(freed, k.freed_after);
    EXPECT_EQ(static_cast<int>(stand_ins.Calls(game::kEffectEnd).size()), k.ends);
  }
}

// The descriptor's count applies only to the main type at +2: type 0 suppresses the burst even
// with a count of 3. The singles at +8 and +10 do not depend on it, and a zero there skips just
// that one.
TEST(OneShotBurst, BurstSinglesAndSound) {
  struct Case {
    u16 type, count, first, second;
    u32 sound;
    std::vector<u16> singles;
  } cases[] = {
      {7, 3, 0x21, 0x22, 55, {0x21, 0x22}},
      {7, 3, 0, 0, 0, {}},
      {0, 3, 0, 0x22, 0, {0x22}},
      {7, 0, 0x21, 0, 0, {0x21}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type * 100 + k.count);
    Rows rows({kBurst, game::kStartSound});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(kEffect)));
    stand_ins.Add(game::kSoundStart);
    PutObject();
    Poison(kDesc, 256, 0);
    PutRecord(kDesc, {U16(2, k.type), U16(4, k.count), U16(8, k.first), U16(10, k.second), U32(112, k.sound)});
    // 0x81 has its top bit set, so it shows that the byte at +12 is passed sign-extended
    // (0xFFFFFF81), while the one at +13 goes out as 0x7F.
    PutRecord(kObject, {U8(12, 0x81), U8(13, 0x7F), U32(24, 0x01C40000), U32(36, 0x01C50000)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, kBurst, Returns::kWord).v0, 1u);
    const auto& calls = stand_ins.Calls(game::kEffectSpawn);
    // The first `burst` calls are the repeated ones, carrying the descriptor block and the
    // object's own words. Calls after that are the singles, which get only type, position and the
    // +144 address, with zeros elsewhere.
    const size_t burst = k.type != 0 ? k.count : 0;
    ASSERT_EQ(calls.size(), burst + k.singles.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      const RecordedCall& c = calls[i];
      const bool b = i < burst;
      const std::vector<u64> args = {b ? k.type : k.singles[i - burst], b ? kDesc + 32 : 0, b ? 0x01C50000u : 0,
                                     kObject + 128, kObject + 144, 0, 0, b ? Arg32(0xFFFFFF81) : 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << i << " " << n;
      EXPECT_EQ(c.Word(0), b ? 0x7Fu : 0u);
      EXPECT_EQ(c.Word(2), b ? 0x01C40000u : 0u);
    }
    EXPECT_EQ(stand_ins.Calls(game::kSoundStart).size(), k.sound != 0 ? 1u : 0u);
    Set32(want, 16, 0);
    Set32(want, 4, 1);
    Set32(want, 20, 0);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// The burst's effect call repeats in its loop at one place; the two single effects and the start
// sound are calls of their own after it.
TEST(OneShotBurst, EachWrittenCallReturnsToItsOwnPlace) {
  struct Case {
    const char* name;
    u16 type, count, first, second;
    // Offsets from the routine's entry. A skipped call keeps its place, so the second single alone
    // still returns to +32. The sound routine is reached at +40 in each case, although the sound
    // word is 0 here: the zero check is made inside that routine, not by the burst.
    std::vector<u32> ras;
  } cases[] = {
      {"burst of two and both singles", 7, 2, 0x21, 0x22, {16, 16, 24, 32, 40}},
      {"second single only", 0, 3, 0, 0x22, {32, 40}},
      {"burst of one and the first single", 7, 1, 0x21, 0, {16, 24, 40}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kBurst});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(kEffect)));
    stand_ins.Add(game::kStartSound);
    PutObject();
    Poison(kDesc, 256, 0);
    PutRecord(kDesc, {U16(2, k.type), U16(4, k.count), U16(8, k.first), U16(10, k.second)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kBurst);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(kBurst + o);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
  }
}

}  // namespace
