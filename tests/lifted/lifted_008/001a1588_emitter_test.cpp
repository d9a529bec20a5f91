// Tests of the emitter object and its particles (generated/guest/lifted_008/001a1588.cpp). The
// random source, the vector scale, the effect creation and spawn, the sound and the timed entry
// are recording stand-ins. Fixture constants and random fractions are chosen so that every sum
// and product is exact; the quotients were taken at authoring time from exact fractions rounded
// toward zero to float32 (the EE's rounding): 128/35 = 0x406A0EA0, 160/35 = 0x40924924,
// 176/35 = 0x40A0EA0E, 128/72 = 0x3FE38E38 (to nearest they would be one unit above).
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

constexpr u32 kStart = 0x001A2518;
constexpr u32 kPass = 0x001A1A88;
constexpr u32 kObject = 0x00333580 + 256 * 5, kDesc = 0x01D00500;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

// The emitter on poisoned memory: bytes 128..255 numbered, its descriptor, owner bytes and data.
void PutEmitter() {
  Poison(kObject, 128, 0x5A);
  // Numbered bytes let the tests see which fields of the copied block were replaced and which came
  // over from the object.
  for (u32 i = 128; i < 256; ++i) Put8(kObject + i, static_cast<u8>(i));
  // Byte 12 is 0x80 so that sign extension shows: the burst's effect call must receive 0xFFFFFF80,
  // but byte 13 as 0x7E.
  PutRecord(kObject, {U32(32, kDesc), U8(12, 0x80), U8(13, 0x7E), U32(24, 0x01C40000)});
  Poison(kDesc, 256, 0);
  // Filled with 0xEE because the routines write just the first 10 bytes; the other 6 must keep the
  // fill.
  Poison(game::kEffectRequest, 16, 0xEE);
}

// A random result whose low 16 bits give the fraction f (a multiple of 2^-16) under other bits.
StandIns::Behaviour Draw(float f, u32 high) {
  // f has to be at least 0 and below 1, since 1.0 would spill into bit 16. The mask clears the
  // sign bit and the low half of high, so 0.25 with 0x12340000 gives 0x12344000.
  return StandIns::Returns(Arg32((high & 0x7FFF0000) | static_cast<u32>(f * 65536.0f)));
}

// Builds the 10 bytes that are written: the model word, mode and kind at +4 and +5, then 72 and
// three zeros. Callers extend it to 16 bytes with the 0xEE fill.
std::vector<u8> Request(u8 mode, u8 kind, u32 model) {
  std::vector<u8> r = {0, 0, 0, 0, mode, kind, 72, 0, 0, 0};
  std::memcpy(&r[0], &model, 4);
  return r;
}

TEST(EmitterObject, StartStoresItsRoutineLifeAndValue) {
  Rows rows({kStart});
  PutEmitter();
  Put16(kDesc + 6, 0xBEEF);
  std::vector<u8> want = GetBytes(kObject, 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, kStart);
  Set32(want, 16, game::kEmitterUpdate);
  Set32(want, 4, 2);
  // 0xBEEF has its top bit set, so a sign-extended copy would give 0xFFFFBEEF and fail.
  Set32(want, 200, 0xBEEF);
  Set32(want, 20, 0);
  EXPECT_EQ(GetBytes(kObject, 256), want);
}

// The life at +4 is renewed while 0 <= x <= limit. A burst comes when x >= threshold or x > limit.
// The two tests are independent: x = 2 does both, and x = -1 with threshold 2 does neither.
TEST(EmitterObject, UpdateRenewsAndBurstsByScale) {
  struct Case {
    const char* name;
    float x, limit, threshold;
    bool renews, bursts;
  } cases[] = {
      {"zero", 0.0f, 3.0f, 2.0f, true, false},
      {"minus zero is not below zero", -0.0f, 3.0f, 2.0f, true, false},
      {"inside, below threshold", 1.0f, 3.0f, 2.0f, true, false},
      {"at threshold", 2.0f, 3.0f, 2.0f, true, true},
      {"at the alive limit", 3.0f, 3.0f, 2.0f, true, true},
      {"just above the limit", std::bit_cast<float>(0x40400001u), 3.0f, 2.0f, false, true},
      {"above the limit, below threshold", 1.5f, 1.0f, 2.0f, false, true},
      {"negative", -1.0f, 3.0f, 2.0f, false, false},
      {"negative at a negative threshold", -1.0f, 3.0f, -1.0f, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kEmitterUpdate});
    StandIns stand_ins;
    for (u32 a : {game::kSteadyParticles, game::kGlow, game::kEmitterBurst}) stand_ins.Add(a);
    PutEmitter();
    PutF32(kObject + 160, k.x);
    // Starts at 1, so that a renewal to 2 can be told from no write.
    Put32(kObject + 4, 1);
    PutF32(game::kAliveLimit, k.limit);
    PutF32(game::kBurstThreshold, k.threshold);
    std::vector<u8> want = GetBytes(kObject, 256);
    if (k.renews) Set32(want, 4, 2);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kEmitterUpdate);
    std::vector<u32> order = {game::kSteadyParticles, game::kGlow};
    if (k.bursts) order.push_back(game::kEmitterBurst);
    // Steady particles and glow run in all cases, even when the life is not renewed; the burst
    // comes last.
    ASSERT_EQ(stand_ins.Order(), order);
    for (u32 a : order) EXPECT_EQ(stand_ins.Calls(a)[0].Arg(0), kObject);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

TEST(EmitterObject, GlowIsTheObjectCopyScaledByTwoAndAHalf) {
  Rows rows({game::kGlow});
  StandIns stand_ins;
  const u32 b = kTestSp - 176;
  std::vector<u8> scaled(16, 0);
  for (u32 i = 0; i < 3; ++i) Set32(scaled, 4 * i, Bits(3.75f));
  Set32(scaled, 12, Bits(0.25f));
  stand_ins.Add(game::kScale, StandIns::Writes(b + 32, scaled));
  stand_ins.Capture(game::kScale, {StandIns::AtRegister(lifted::kA0, 16)});
  stand_ins.Add(game::kSpawnKind);
  stand_ins.Capture(game::kSpawnKind, {StandIns::AtRegister(lifted::kA1, 128), StandIns::At(game::kEffectRequest, 16)});
  stand_ins.Add(game::kTimedEntry);
  PutEmitter();
  // The y and z values 7 and 9 must not appear in the block, because the glow spreads x over all
  // three components.
  PutRecord(kObject, {F32(160, 1.5f), F32(164, 7.0f), F32(168, 9.0f), F32(172, 0.25f)});
  const std::vector<u8> object = GetBytes(kObject, 256);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, game::kGlow);
  EXPECT_EQ(GetBytes(kObject, 256), object);
  // The 128-byte copy passes its loop head four times, 32 bytes a turn.
  EXPECT_EQ(heads.Heads(), std::vector<u32>(4, 0x001A28E0));
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kScale, game::kSpawnKind, game::kTimedEntry}));
  std::vector<u8> block(object.begin() + 128, object.end());
  const RecordedCall& scale = stand_ins.Calls(game::kScale)[0];
  EXPECT_EQ(scale.Arg(0), b + 32);
  EXPECT_EQ(scale.Arg(1), b + 32);
  EXPECT_EQ(scale.fpr[0], Bits(2.5f));
  std::vector<u8> vector(block.begin() + 32, block.begin() + 48);
  for (u32 i = 0; i < 3; ++i) Set32(vector, 4 * i, Bits(1.5f));  // scale x in x, y and z; w is +172
  EXPECT_EQ(scale.windows[0], vector);
  const RecordedCall& create = stand_ins.Calls(game::kSpawnKind)[0];
  EXPECT_EQ(create.Arg(0), game::kEffectRequest);
  EXPECT_EQ(create.Arg(1), b);
  // The scaled vector replaces bytes 32 to 47 of the block; the rest must equal the object's
  // bytes.
  std::memcpy(&block[32], scaled.data(), 16);
  EXPECT_EQ(create.windows[0], block);
  std::vector<u8> request = Request(1, 22, 66);
  request.resize(16, 0xEE);
  EXPECT_EQ(create.windows[1], request);
  const RecordedCall& entry = stand_ins.Calls(game::kTimedEntry)[0];
  const std::vector<u64> args = {3, 0, kObject + 128, 1};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(entry.Arg(n), args[static_cast<size_t>(n)]) << n;
  const std::vector<u32> floats = {Bits(30.0f), Bits(128.0f), Bits(128.0f), Bits(160.0f)};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(entry.fpr[static_cast<size_t>(n)], floats[static_cast<size_t>(n)]) << n;
}

// Type 0 is passed to the spawner like any other value here, where the descriptor burst skips it.
// The return value is that of the timed entry, the last call made.
TEST(EmitterObject, BurstEffectParticlesSoundAndEntry) {
  for (u16 type : {u16{0x51}, u16{0}}) {
    SCOPED_TRACE(type);
    Rows rows({game::kEmitterBurst});
    StandIns stand_ins;
    for (u32 a : {game::kEffectSpawn, game::kBurstParticles, game::kSoundStart}) stand_ins.Add(a);
    // A result of all ones shows that the full 32-bit value comes back sign-extended.
    stand_ins.Add(game::kTimedEntry, StandIns::Returns(Arg32(0xFFFFFFFF)));
    PutEmitter();
    Put16(kDesc + 2, type);
    const std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, game::kEmitterBurst, Returns::kWord).v0, Arg32(0xFFFFFFFF));
    EXPECT_EQ(GetBytes(kObject, 256), object);
    ASSERT_EQ(stand_ins.Order(),
              (std::vector<u32>{game::kEffectSpawn, game::kBurstParticles, game::kSoundStart, game::kTimedEntry}));
    const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
    const std::vector<u64> args = {type,          kDesc + 32, kObject + 112, kObject + 128,
                                   kObject + 144, 0,          0,             Arg32(0xFFFFFF80)};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(spawn.Arg(n), args[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(spawn.Sp(), kTestSp - 64);
    EXPECT_EQ(spawn.Word(0), 0x7Eu);
    EXPECT_EQ(spawn.Word(2), 0x01C40000u);
    const RecordedCall& particles = stand_ins.Calls(game::kBurstParticles)[0];
    EXPECT_EQ(particles.Arg(0), kObject);
    // The burst asks for 48 particles, the number the pass test below counts on.
    EXPECT_EQ(particles.Arg(1), 48u);
    const RecordedCall& sound = stand_ins.Calls(game::kSoundStart)[0];
    EXPECT_EQ(sound.Arg(0), 7u);
    EXPECT_EQ(sound.Arg(1), 0x0041007Fu);
    EXPECT_EQ(sound.Arg(2), kObject + 128);
    EXPECT_EQ(sound.fpr[0], Bits(1800.0f));
    const RecordedCall& entry = stand_ins.Calls(game::kTimedEntry)[0];
    const std::vector<u64> entry_args = {3, 0, kObject + 128, 30};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(entry.Arg(n), entry_args[static_cast<size_t>(n)]) << n;
    const std::vector<u32> floats = {Bits(35.0f), Bits(128.0f), Bits(128.0f), Bits(160.0f)};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(entry.fpr[static_cast<size_t>(n)], floats[static_cast<size_t>(n)]) << n;
  }
}

// The particle constants: S, C, U, A, L, D, G, B (and Q, P for the steady particles). A and D are
// small, so an angle far outside the bounds stays outside after its one wrap step.
void PutParticleConstants(u32 at, bool steady) {
  // With U = 2 and a step of 0.125, an angle of 2.25 becomes 2.125 and is still above U, which
  // proves that the wrap is one step and not a loop.
  const float values[] = {1.0f, 0.5f, 2.0f, 0.125f, -2.0f, -0.125f, 2.0f, 1.0f, 4.0f, 1.0f};
  for (u32 i = 0; i < (steady ? 10u : 8u); ++i) PutF32(at + 4 * i, values[i]);
}

struct Particle {
  float r1, r2, r3, r4, r5;
  // Offset is 0.5 - r2 for x and 0.5 - r3 for y. With r2 = 0, 1.75 + 0.5 = 2.25 steps down to
  // 2.125; with r3 = 0.75, -2.25 - 0.25 = -2.5 steps up to -2.375.
  float x, y;     // the angles after offset and wrap
  u32 value;      // block +104 (steady) / +96 (burst)
};

// Three particles are made per call, with five draws each. The first draw sets the scale before
// the scale call and the other four follow it, so the order of draws is part of the result.
TEST(EmitterParticles, SteadyParticlesFromTheObjectCopy) {
  // Angles 1.75 and -2.25; offsets 0.5 - r. Scale 1 + 2 r1 (10 times by the stand-in's result);
  // +96 = 1 + 4 r4; +104 = (64 r5 + 128) / 35.
  const Particle particles[] = {
      {0.5f, 0.0f, 0.75f, 0.25f, 0.5f, 2.125f, -2.375f, 0x40924924},  // above U and below L: one step
      {0.0f, 0.25f, 0.25f, 0.0f, 0.0f, 2.0f, -2.0f, 0x406A0EA0},      // exactly on U and on L
      {0.75f, 0.5f, 0.5f, 0.75f, 0.75f, 1.75f, -2.25f + 0.125f, 0x40A0EA0E},
  };
  Rows rows({game::kSteadyParticles});
  StandIns stand_ins;
  const u32 b = kTestSp - 320;
  std::vector<StandIns::Behaviour> draws;
  u32 high = 0x12340000;
  for (const Particle& p : particles) {
    // The upper half changes from draw to draw, so a routine that used more than the low 16 bits
    // would miss the expected values.
    for (float r : {p.r1, p.r2, p.r3, p.r4, p.r5}) draws.push_back(Draw(r, high += 0x01010000));
  }
  stand_ins.Add(game::kRandom, StandIns::Script(draws));
  std::vector<u8> scaled(16, 0);
  // The same 20.0 is written for all three particles, whatever their own scale. It is enough to
  // show that the block takes its vector from the scale call's result.
  for (u32 i = 0; i < 3; ++i) Set32(scaled, 4 * i, Bits(20.0f));
  Set32(scaled, 12, Bits(0.25f));
  stand_ins.Add(game::kScale, StandIns::Writes(b + 32, scaled));
  stand_ins.Capture(game::kScale, {StandIns::AtRegister(lifted::kA0, 16)});
  stand_ins.Add(game::kSpawnKind);
  stand_ins.Capture(game::kSpawnKind, {StandIns::AtRegister(lifted::kA1, 128), StandIns::At(game::kEffectRequest, 16)});
  PutEmitter();
  // The object's scale of 5.0 must be replaced by the drawn one, while 0.25 at +172 has to survive
  // as the vector's fourth component.
  PutRecord(kObject, {F32(144, 1.75f), F32(148, -2.25f), F32(160, 5.0f), F32(172, 0.25f)});
  PutParticleConstants(0x0043F880, true);
  const std::vector<u8> object = GetBytes(kObject, 256);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, game::kSteadyParticles);
  EXPECT_EQ(GetBytes(kObject, 256), object);
  std::vector<u32> head_order, order;
  for (int i = 0; i < 3; ++i) {
    head_order.push_back(0x001A2648);
    // Each particle starts from a fresh copy of the object's 128 bytes, four turns of 32, so
    // nothing carries over from the one before.
    for (int j = 0; j < 4; ++j) head_order.push_back(0x001A2650);
    for (u32 a :
         {game::kRandom, game::kScale, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSpawnKind})
      order.push_back(a);
  }
  EXPECT_EQ(heads.Heads(), head_order);
  ASSERT_EQ(stand_ins.Order(), order);
  std::vector<u8> request = Request(2, 21, 65);
  request.resize(16, 0xEE);
  EXPECT_EQ(GetBytes(game::kEffectRequest, 16), request);  // left holding the last particle's values
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Particle& p = particles[i];
    std::vector<u8> block(object.begin() + 128, object.end());
    const RecordedCall& scale = stand_ins.Calls(game::kScale)[i];
    EXPECT_EQ(scale.Arg(0), b + 32);
    EXPECT_EQ(scale.Arg(1), b + 32);
    EXPECT_EQ(scale.fpr[0], Bits(10.0f));
    std::vector<u8> vector(block.begin() + 32, block.begin() + 48);
    // For r1 = 0.5 this is 1 + 2 * 0.5 = 2, the value before the factor of 10.
    for (u32 n = 0; n < 3; ++n) Set32(vector, 4 * n, Bits(1.0f + 2.0f * p.r1));
    EXPECT_EQ(scale.windows[0], vector);
    std::memcpy(&block[32], scaled.data(), 16);
    Set32(block, 16, Bits(p.x));
    Set32(block, 20, Bits(p.y));
    Set32(block, 24, Bits(0.0f));
    Set32(block, 28, Bits(1.0f));
    Set32(block, 48, Bits(96.0f));
    Set32(block, 52, Bits(144.0f));
    Set32(block, 56, Bits(192.0f));
    Set32(block, 60, Bits(0.0f));
    // 35 is an integer here and also the divisor of the value at +104: for r5 = 0.5, (64 * 0.5 +
    // 128) / 35 = 160 / 35.
    Set32(block, 64, 35);
    Set32(block, 96, Bits(1.0f + 4.0f * p.r4));
    Set32(block, 104, p.value);
    const RecordedCall& create = stand_ins.Calls(game::kSpawnKind)[i];
    EXPECT_EQ(create.Arg(0), game::kEffectRequest);
    EXPECT_EQ(create.Arg(1), b);
    EXPECT_EQ(create.windows[0], block);
    EXPECT_EQ(create.windows[1], request);
  }
}

TEST(EmitterParticles, BurstParticlesByCount) {
  // Angles 1.75 and -2.25 as above; scale 1 + 2 r1 unscaled; +96 = 1.75 r4 + 0.25.
  const Particle particles[] = {
      {0.5f, 0.0f, 0.75f, 0.5f, 0.0f, 2.125f, -2.375f, Bits(1.125f)},
      {0.25f, 0.25f, 0.25f, 0.0f, 0.0f, 2.0f, -2.0f, Bits(0.25f)},
  };
  // The lowest i32 is included because subtracting 1 from it would wrap to a large positive count.
  // It is written as a difference since 2147483648 does not fit an int.
  for (i32 count : {2, 0, -1, i32{-2147483647 - 1}}) {
    SCOPED_TRACE(count);
    Rows rows({game::kBurstParticles});
    StandIns stand_ins;
    const u32 b = kTestSp - 304;
    std::vector<StandIns::Behaviour> draws;
    u32 high = 0x76540000;
    for (const Particle& p : particles) {
      // Four draws per particle; r5 is not used by the burst.
      for (float r : {p.r1, p.r2, p.r3, p.r4}) draws.push_back(Draw(r, high -= 0x01230000));
    }
    stand_ins.Add(game::kRandom, StandIns::Script(draws));
    stand_ins.Add(game::kScale);
    stand_ins.Add(game::kSpawnKind);
    stand_ins.Capture(game::kSpawnKind,
                      {StandIns::AtRegister(lifted::kA1, 128), StandIns::At(game::kEffectRequest, 16)});
    PutEmitter();
    PutRecord(kObject, {F32(144, 1.75f), F32(148, -2.25f), F32(160, 5.0f), F32(172, 0.25f)});
    PutParticleConstants(0x0043F8A8, false);
    const std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject), Arg32(static_cast<u32>(count))});
    CallGuest(ctx, game::kBurstParticles);
    EXPECT_EQ(GetBytes(kObject, 256), object);
    if (count < 1) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_TRUE(heads.Heads().empty());
      EXPECT_EQ(GetBytes(game::kEffectRequest, 16), std::vector<u8>(16, 0xEE));
      continue;
    }
    std::vector<u32> head_order, order;
    for (int i = 0; i < count; ++i) {
      head_order.push_back(0x001A2B00);
      for (int j = 0; j < 4; ++j) head_order.push_back(0x001A2B08);
      for (u32 a : {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSpawnKind}) order.push_back(a);
    }
    EXPECT_EQ(heads.Heads(), head_order);
    ASSERT_EQ(stand_ins.Order(), order);
    std::vector<u8> request = Request(2, 20, 65);
    request.resize(16, 0xEE);
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const Particle& p = particles[i];
      std::vector<u8> block(object.begin() + 128, object.end());
      for (u32 n = 0; n < 3; ++n) Set32(block, 32 + 4 * n, Bits(1.0f + 2.0f * p.r1));
      Set32(block, 16, Bits(p.x));
      Set32(block, 20, Bits(p.y));
      Set32(block, 24, Bits(0.0f));
      Set32(block, 28, Bits(1.0f));
      Set32(block, 48, Bits(96.0f));
      Set32(block, 52, Bits(144.0f));
      Set32(block, 56, Bits(192.0f));
      Set32(block, 60, Bits(128.0f));
      // These words have to be cleared explicitly, as the copy brings over the object's numbered
      // bytes.
      for (u32 at : {68u, 72u, 76u, 104u}) Set32(block, at, 0);
      Set32(block, 64, 72);
      // For r4 = 0.5, 1.75 * 0.5 + 0.25 = 1.125.
      Set32(block, 96, p.value);
      Set32(block, 100, 0x3FE38E38);  // 128 / 72
      const RecordedCall& create = stand_ins.Calls(game::kSpawnKind)[i];
      EXPECT_EQ(create.Arg(0), game::kEffectRequest);
      EXPECT_EQ(create.Arg(1), b);
      EXPECT_EQ(create.windows[0], block);
      EXPECT_EQ(create.windows[1], request);
    }
  }
}

// The real update, particles, glow and burst: an emitter whose scale x is above the alive limit
// from its spawn (life 3 after the spawner's +1) is updated twice by the pass, bursts both times
// and is freed on the third pass.
TEST(EmitterParticles, TwoBurstsBeforeThePassFreesIt) {
  Rows rows(
      {kPass, game::kEmitterUpdate, game::kSteadyParticles, game::kGlow, game::kEmitterBurst, game::kBurstParticles});
  StandIns stand_ins;
  for (u32 a : {game::kScale, game::kEffectSpawn, game::kSoundStart, game::kTimedEntry}) stand_ins.Add(a);
  // One answer serves all draws, with fraction 0x4000 / 65536 = 0.25. This test counts calls and
  // leaves the values to the tests above.
  stand_ins.Add(game::kRandom, StandIns::Returns(0x7FFF4000));
  stand_ins.Add(game::kClock, StandIns::Returns(0));
  stand_ins.Add(game::kSpawnKind, StandIns::Returns(0));  // no effect free: the particles are drawn all the same
  // Just the kind byte is kept. It has to be read during the call, because the next particle
  // overwrites the shared request.
  stand_ins.Capture(game::kSpawnKind, {StandIns::At(game::kEffectRequest + 5, 1)});
  PutEmitter();
  Put8(kObject, 6);
  // The scale 4.0 is above the limit of 3.0, so the updates do not renew +4 and it runs out.
  PutRecord(kObject, {U32(4, 3), U32(16, game::kEmitterUpdate), U32(20, 0), F32(160, 4.0f)});
  PutF32(game::kAliveLimit, 3.0f);
  // The threshold is out of reach, so the bursts come from the alive limit alone.
  PutF32(game::kBurstThreshold, 100.0f);
  PutParticleConstants(0x0043F880, true);
  PutParticleConstants(0x0043F8A8, false);
  for (int pass = 0; pass < 3; ++pass) {
    // A new context per pass means the emitter's state carries over in guest memory, not in
    // registers.
    Context ctx = NewGuestContext();
    CallGuest(ctx, kPass, Returns::kWord);
  }
  // A zero first byte marks the slot as free.
  EXPECT_EQ(Get8(kObject), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), 2u);
  // Per update, 3 steady particles take 5 draws and 48 burst particles take 4: 15 + 192 = 207, or
  // 414 for two updates. A third update before the slot is freed would add another 207.
  EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 2u * (15 + 4 * 48));
  std::vector<u8> kinds;
  for (int update = 0; update < 2; ++update) {
    // Per update the kinds are three steady particles (21), the glow (22) and 48 burst particles
    // (20), 52 requests in that order.
    for (u8 kind : {21, 21, 21, 22}) kinds.push_back(kind);
    for (int i = 0; i < 48; ++i) kinds.push_back(20);
  }
  std::vector<u8> seen;
  for (const RecordedCall& c : stand_ins.Calls(game::kSpawnKind)) seen.push_back(c.windows[0][0]);
  EXPECT_EQ(seen, kinds);
}

}  // namespace
