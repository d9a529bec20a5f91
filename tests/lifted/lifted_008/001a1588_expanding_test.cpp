// Tests of the expanding effect burst object (generated/guest/lifted_008/001a1588.cpp). The
// spawner, effect spawner, sound, random source, timed entry and vector routines are recording
// stand-ins; one chain test runs the real vector routines. Radii and directions are chosen so
// that every value is exact.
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

constexpr u32 kInit = 0x001A2D48;
constexpr u32 kObject = 0x00333580 + 256 * 7, kDesc = 0x01D00700;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

// The object on poisoned memory with its owner bytes, data word and descriptor: first radius 3.0,
// growth 0.5, sound parameter and range.
void PutObject() {
  Poison(kObject, 256, 0x5A);
  PutRecord(kObject, {U32(32, kDesc), U8(12, 0x80), U8(13, 0x7E), U32(24, 0x01C40000)});
  Poison(kDesc, 256, 0);
  PutRecord(kDesc, {U16(2, 0x51), F32(20, 0.5f), U32(116, 0x00410022), F32(120, 900.0f), F32(128, 3.0f)});
}

// The effect spawn of the series: a3 = start, ninth and tenth words from the object.
void ExpectSeriesEffect(const RecordedCall& c, u64 start, u32 sp) {
  const std::vector<u64> args = {0x51, kDesc + 32, 0, start, kObject + 144, 0, 0, Arg32(0xFFFFFF80)};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
  EXPECT_EQ(c.Sp(), sp);
  EXPECT_EQ(c.Word(0), 0x7Eu);
  EXPECT_EQ(c.Word(2), 0x01C40000u);
}

TEST(ExpandingBurst, InitStartsTheSeries) {
  struct Case {
    const char* name;
    u16 count, companion, wait;
    i32 sound;
    u32 random;    // the wait's draw
    u32 left;      // +192 afterwards
    u32 life;      // +4 afterwards
    bool updates;  // +16 = the update, +224 = 3.0, +228 = 1.5
  } cases[] = {
      {"no effects", 0, 0x21, 4, 9, 0, 0, 2, false},
      {"one effect, at creation only", 1, 0, 4, 0, 0, 0, 2, false},
      {"three effects, wait 2 of 4", 3, 0x8001, 4, -3, 0x7FFFB123, 2, 4, true},  // 0xB123 div 0x4000
      {"three effects, no wait range", 3, 0, 0, 0, 0, 2, 2, true},
      {"wait range 1", 5, 0x100, 1, 0, 0x7FFFFFFF, 4, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kInit});
    StandIns stand_ins;
    for (u32 a : {game::kSpawn, game::kEffectSpawn, game::kSoundStart, game::kDescriptorEntry}) stand_ins.Add(a);
    stand_ins.Add(game::kRandom, StandIns::Returns(k.random));
    PutObject();
    PutRecord(kDesc, {U16(4, k.count), U16(6, k.companion), U16(14, k.wait), U32(112, static_cast<u32>(k.sound))});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    const u64 s0 = ctx.gpr[lifted::kS0], s1 = ctx.gpr[lifted::kS1], s2 = ctx.gpr[lifted::kS2];
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kInit);
    const u32 sp = kTestSp - 80;
    std::vector<u32> order;
    if (k.companion != 0) order.push_back(game::kSpawn);
    if (k.count != 0) order.push_back(game::kEffectSpawn);
    if (k.updates && k.wait != 0) order.push_back(game::kRandom);
    if (k.sound != 0) order.push_back(game::kSoundStart);
    order.push_back(game::kDescriptorEntry);
    ASSERT_EQ(stand_ins.Order(), order);
    if (k.companion != 0) {
      const RecordedCall& c = stand_ins.Calls(game::kSpawn)[0];
      const std::vector<u64> args = {Arg32(static_cast<u32>(static_cast<i16>(k.companion))), Arg32(0xFFFFFF80), 0x7E,
                                     0x01C40000, kObject + 128, kObject + 144, 0, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(c.Sp(), sp);
      EXPECT_EQ(c.Word(0), 0u);
    }
    if (k.count != 0) ExpectSeriesEffect(stand_ins.Calls(game::kEffectSpawn)[0], kObject + 128, sp);
    if (k.sound != 0) {
      const RecordedCall& c = stand_ins.Calls(game::kSoundStart)[0];
      EXPECT_EQ(c.Arg(0), Arg32(static_cast<u32>(k.sound)));
      EXPECT_EQ(c.Arg(1), 0x00410022u);
      EXPECT_EQ(c.Arg(2), kObject + 128);
      EXPECT_EQ(c.fpr[0], Bits(900.0f));
    }
    const RecordedCall& entry =
        stand_ins.Calls(game::kDescriptorEntry)[0];  // reached as a jump: the caller's sp and ra
    EXPECT_EQ(entry.Arg(0), kObject);
    EXPECT_EQ(entry.Sp(), kTestSp);
    EXPECT_EQ(entry.Ra(), static_cast<u32>(kReturnSentinel));
    EXPECT_EQ(Get64(sp + 16), s0);
    EXPECT_EQ(Get64(sp + 32), s1);
    EXPECT_EQ(Get64(sp + 48), s2);
    EXPECT_EQ(Get64(sp + 64), static_cast<u64>(kReturnSentinel));
    Set32(want, 192, k.left);
    Set32(want, 4, k.life);
    Set32(want, 16, k.updates ? 0x001A2EA0 : 0);
    Set32(want, 20, 0);
    if (k.updates) {
      Set32(want, 224, Bits(3.0f));
      Set32(want, 228, Bits(1.5f));
    }
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// Direction draws: k = (r mod 81920) div 16384 gives the component (k - 2) / 2.
TEST(ExpandingBurst, UpdateReleasesTheNextEffect) {
  struct Case {
    const char* name;
    u32 life, left;
    u16 wait;
    std::vector<u32> draws;  // direction x, y, z, then the wait
    std::vector<float> v;    // the direction as built
    u32 life_after, left_after;
    bool next;  // +224 = 4.5, +228 = 0.75
  } cases[] = {
      {"not the last visit", 2, 3, 4, {}, {}, 2, 3, false},
      {"more to come", 1, 3, 4, {311301, 0x7FFFFFFF, 49161, 0x0000FFFF}, {1.0f, -0.5f, 0.5f}, 5, 2, true},
      {"the last effect", 1, 1, 4, {0, 589924 - 100, 16384 * 2}, {-1.0f, -0.5f, 0.0f}, 1, 0, false},
      {"no wait range", 1, 2, 0, {32768, 32768 + 81920, 32768 + 163840}, {0.0f, 0.0f, 0.0f}, 2, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSeriesUpdate});
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> draws;
    for (u32 d : k.draws) draws.push_back(StandIns::Returns(d));
    if (draws.empty()) draws.push_back(StandIns::Returns(0));
    stand_ins.Add(game::kRandom, StandIns::Script(draws));
    for (u32 a : {game::kNormalise, game::kScale, game::kAdd, game::kEffectSpawn}) stand_ins.Add(a);
    stand_ins.Capture(game::kNormalise, {StandIns::AtRegister(lifted::kA0, 16)});
    PutObject();
    PutRecord(kDesc, {U16(14, k.wait)});
    PutRecord(kObject, {U32(4, k.life), U32(192, k.left), F32(224, 3.0f), F32(228, 1.5f)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    ctx.fpr[20] = 0x0BADF00D;
    ctx.fpr[21] = 0x0DEFACED;
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kSeriesUpdate);
    if (k.life != 1) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(GetBytes(kObject, 256), want);
      continue;
    }
    const u32 sp = kTestSp - 112, v = sp + 16;
    std::vector<u32> order = {game::kRandom, game::kRandom, game::kRandom,     game::kNormalise,
                              game::kScale,  game::kAdd,    game::kEffectSpawn};
    if (k.next && k.wait != 0) order.push_back(game::kRandom);
    ASSERT_EQ(stand_ins.Order(), order);
    // Each written call returns to a place of its own: the three draws, the normalise, scale, add
    // and effect (+ 16 to + 64), the wait's draw (+ 72).
    std::vector<u32> ras;
    for (u32 o = 16; o <= 64; o += 8) ras.push_back(game::kSeriesUpdate + o);
    if (k.next && k.wait != 0) ras.push_back(game::kSeriesUpdate + 72);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    std::vector<u8> direction(16, 0);
    for (u32 i = 0; i < 3; ++i) Set32(direction, 4 * i, Bits(k.v[i]));
    Set32(direction, 12, Bits(1.0f));
    const RecordedCall& normalise = stand_ins.Calls(game::kNormalise)[0];
    EXPECT_EQ(normalise.Arg(0), v);
    EXPECT_EQ(normalise.Arg(1), v);
    EXPECT_EQ(normalise.windows[0], direction);
    const RecordedCall& scale = stand_ins.Calls(game::kScale)[0];
    EXPECT_EQ(scale.Arg(0), v);
    EXPECT_EQ(scale.Arg(1), v);
    EXPECT_EQ(scale.fpr[0], Bits(3.0f));
    const RecordedCall& add = stand_ins.Calls(game::kAdd)[0];
    EXPECT_EQ(add.Arg(0), v);
    EXPECT_EQ(add.Arg(1), v);
    EXPECT_EQ(add.Arg(2), kObject + 128);
    ExpectSeriesEffect(stand_ins.Calls(game::kEffectSpawn)[0], v, sp);
    EXPECT_EQ(Get32(sp + 96), 0x0BADF00Du);
    EXPECT_EQ(Get32(sp + 104), 0x0DEFACEDu);
    Set32(want, 4, k.life_after);
    Set32(want, 192, k.left_after);
    if (k.next) {
      Set32(want, 224, Bits(4.5f));
      Set32(want, 228, Bits(0.75f));
    }
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// With the real vector routines and growth 1, the effects released by the update stand at R, 2R
// and 3R from the position along the drawn direction (here +x).
TEST(ExpandingBurst, RadiiGrowByTheStep) {
  Rows rows({kInit, game::kSeriesUpdate, game::kNormalise, game::kScale, game::kAdd});
  StandIns stand_ins;
  stand_ins.Add(game::kDescriptorEntry);
  // Init: the wait draw; each update: x k = 4, y and z k = 2, then the wait while more remain.
  const StandIns::Behaviour x = StandIns::Returns(16384 * 4), yz = StandIns::Returns(32768);
  const StandIns::Behaviour wait = StandIns::Returns(0);
  stand_ins.Add(game::kRandom, StandIns::Script({wait, x, yz, yz, wait, x, yz, yz, wait, x, yz, yz}));
  stand_ins.Add(game::kEffectSpawn);
  stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kA3, 16)});
  PutObject();
  PutRecord(kDesc, {U16(4, 4), U16(14, 1), F32(20, 1.0f), F32(128, 2.0f)});
  PutRecord(kObject, {F32(128, 10.0f), F32(132, 20.0f), F32(136, 30.0f), F32(140, 1.0f)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, kInit);
  EXPECT_EQ(Get32(kObject + 4), 2u);
  for (int visit = 0; visit < 3; ++visit) {
    Put32(kObject + 4, 1);  // the pass has brought the counter down to 1
    ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kSeriesUpdate);
  }
  EXPECT_EQ(Get32(kObject + 192), 0u);
  EXPECT_EQ(Get32(kObject + 4), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 12u);
  const std::vector<float> xs = {10.0f, 12.0f, 14.0f, 16.0f};
  ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i) {
    std::vector<u8> at(16, 0);
    Set32(at, 0, Bits(xs[i]));
    Set32(at, 4, Bits(20.0f));
    Set32(at, 8, Bits(30.0f));
    Set32(at, 12, Bits(1.0f));
    EXPECT_EQ(stand_ins.Calls(game::kEffectSpawn)[i].windows[0], at) << i;
  }
}

}  // namespace
