// Tests of the effect scatter kind (generated/guest/lifted_008/001a5358.cpp): the start routine
// and the per-pass routine. Spawns, sound, timed entry, random numbers and vector routines are
// recording stand-ins; the random stand-in returns a scripted sequence.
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

constexpr u32 kStart = 0x001A6820, kPass = 0x001A6A10;
constexpr u32 kDescriptor = 0x01C90000;

void Put(std::vector<u8>& bytes, u32 at, u32 v) {
  for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
}
// The byte count must be a multiple of four, as the 16-byte captures are, because the copy uses
// the full size while the vector is sized in whole words. The words come out right on a
// little-endian host.
std::vector<u32> Words(const std::vector<u8>& bytes) {
  std::vector<u32> w(bytes.size() / 4);
  std::memcpy(w.data(), bytes.data(), bytes.size());
  return w;
}

// The six angle constants W1, T1, P, U, L, N = 2.0, 1.0, 4.0, 0.5, -0.5, -8.0 at both routines'
// addresses. Fractions from the low 16 bits / 65536: 0 -> 0, 0x4000 -> 0.25, 0x8000 -> 0.5,
// 0xC000 -> 0.75, 0xE000 -> 0.875. First angle 1 - 2r, second 0.5 - 4r (by hand, all exact).
void PutScene(u16 count, u16 spread, u16 second, u32 sound) {
  for (u32 at : {0x0043F970u, 0x0043F988u}) {
    const float k[6] = {2.0f, 1.0f, 4.0f, 0.5f, -0.5f, -8.0f};
    for (int i = 0; i < 6; ++i) PutF32(at + 4 * i, k[i]);
  }
  Poison(kDescriptor, 160, 0xEE);
  // The 1.5 at 20 is the growth factor of the distance step, and the 3.0 at 128 the starting
  // distance; the first step is their product, 4.5.
  PutRecord(kDescriptor, {U16(2, 0x0033), U16(4, count), U16(6, second), U16(14, spread), F32(20, 1.5f),
                          U32(112, sound), U32(116, 0x01C94000), F32(120, 9.0f), F32(128, 3.0f)});
}

TEST(EffectScatter, StartEmitsTheFirstEffectAndArmsTheCountdown) {
  // Draws are made only as needed: two angles if there is a first effect, and a third number for
  // the interval if more effects follow and spread is not 0. In the case with 40000, the expected
  // counter of 4 agrees with 2 + ((40000 % (3 << 14)) >> 14) = 2 + 2. The first angle is corrected
  // by a single step, even if that leaves the range: 1.0 is above 0.5 and becomes 1.0 - 4.0 =
  // -3.0, and -0.75 is below -0.5 and becomes -0.75 + 8.0 = 7.25. The second angle is not
  // corrected, so -1.5 stays.
  struct Case {
    const char* name;
    u16 count, spread, second;
    u32 sound;
    std::vector<u32> draws;     // the random numbers returned in turn
    u32 x1, x2;                 // angle vector of the first effect
    bool armed;
    u32 counter;                // +4 written
  } cases[] = {
      {"no effects, second object and sound", 0, 3, 0x8005, 7, {}, 0, 0, false, 2},
      {"one effect, first angle in range", 1, 3, 0, 0, {0x8000, 0x4000}, 0, Bits(-0.5f), false, 2},
      {"three effects, first angle above U", 3, 3, 0, 7, {0, 0x4000, 40000}, Bits(-3.0f), Bits(-0.5f), true, 4},
      {"first angle equal to L stays", 3, 0, 0, 0, {0xC000, 0x4000}, Bits(-0.5f), Bits(-0.5f), true, 2},
      {"first angle below L", 2, 1, 0, 0, {0xE000, 0x8000, 0x7FFFFFFF}, Bits(7.25f), Bits(-1.5f), true, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kStart);
    table.Register();
    StandIns stand_ins;
    size_t next = 0;
    // Indexing with at() makes a draw beyond the script throw, and the later check of next catches
    // one too few.
    stand_ins.Add(game::kRandom, [&](Context& c) { c.gpr[lifted::kV0] = k.draws.at(next++); });
    for (u32 a : {game::kSpawn, game::kEffectSpawn, game::kSoundStart, game::kDescriptorEntry}) stand_ins.Add(a);
    // The angle vector lives in the start routine's stack frame, so its content is recorded during
    // the call.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    PutScene(k.count, k.spread, k.second, k.sound);
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(4, 1), U8(12, 0x90), U8(13, 0x12), U32(16, 0x11111111), U32(20, 0x22222222),
                        U32(24, 0x01C92000), U32(32, kDescriptor)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kStart);
    std::vector<u32> order;
    if (k.second != 0) order.push_back(game::kSpawn);
    // The effect spawn follows the second draw directly, since both angles must be known by then.
    // The interval draw comes after it.
    for (size_t i = 0; i < k.draws.size(); ++i) {
      order.push_back(game::kRandom);
      if (i == 1) order.push_back(game::kEffectSpawn);
    }
    if (k.sound != 0) order.push_back(game::kSoundStart);
    order.push_back(game::kDescriptorEntry);
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(next, k.draws.size());
    const u32 sp = kTestSp - 32;
    // The object number 0x8005 and byte 12 are sign-extended to 64 bits, while byte 13 arrives as
    // plain 0x12.
    if (k.second != 0) {
      const RecordedCall& s = stand_ins.Calls(game::kSpawn)[0];
      const std::vector<u64> args = {0xFFFFFFFFFFFF8005ull, 0xFFFFFFFFFFFFFF90ull, 0x12, 0x01C92000,
                                     game::kSceneObjects + 128, game::kSceneObjects + 144, 0, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(s.Word(0), 0u);
    }
    if (k.count != 0) {
      const RecordedCall& s = stand_ins.Calls(game::kEffectSpawn)[0];
      const std::vector<u64> args = {0x33, kDescriptor + 32,     0, game::kSceneObjects + 128, sp + 16, 0,
                                     0,    0xFFFFFFFFFFFFFF90ull};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(s.Word(0), 0x12u);
      EXPECT_EQ(s.Word(2), 0x01C92000u);
      EXPECT_EQ(Words(s.windows[0]), (std::vector<u32>{k.x1, k.x2, 0, 0x3F800000}));
    }
    if (k.sound != 0) {
      const RecordedCall& s = stand_ins.Calls(game::kSoundStart)[0];
      EXPECT_EQ(s.Arg(0), 7u);
      EXPECT_EQ(s.Arg(1), 0x01C94000u);
      EXPECT_EQ(s.Arg(2), game::kSceneObjects + 128);
      EXPECT_EQ(s.fpr[0], Bits(9.0f));
    }
    EXPECT_EQ(stand_ins.Calls(game::kDescriptorEntry)[0].Arg(0), game::kSceneObjects);
    // Counts the effects still to come after the first one. A count of 0 must store 0 and not wrap
    // to 0xFFFFFFFF.
    Put(want, 192, k.count == 0 ? 0 : k.count - 1u);
    Put(want, 4, k.counter);
    // The pass is installed only if effects remain; with a count of 0 or 1 the old word at 16 is
    // replaced by 0.
    Put(want, 16, k.armed ? kPass : 0);
    Put(want, 20, 0);
    // Distance and step are set up only for an armed scatter. Otherwise both words must keep their
    // 0xCD filling.
    if (k.armed) {
      Put(want, 224, Bits(3.0f));
      Put(want, 228, Bits(4.5f));
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

// Direction draws: (v0 % 81920) >> 14 = 0, 4, 2 for 0, 65536, 32768: components -1.0, 1.0, 0.0.
// Distance 3.0 + step 4.5 = 7.5, step 4.5 * 1.5 = 6.75 (exact).
TEST(EffectScatter, PassEmitsOnExpiryAtTheCurrentDistance) {
  // A counter of 1 means expired; at 3 the pass does nothing and leaves the counter as it is. An
  // expired pass uses three draws for the direction and two for the angles. A sixth sets the next
  // interval, but only if more effects are due and spread is not 0. With spread 1 the number is
  // drawn though the interval is still 2.
  struct Case {
    const char* name;
    u32 counter, left;
    u16 spread;
    std::vector<u32> draws;
    u32 counter_after;
  } cases[] = {
      {"countdown running", 3, 2, 0, {}, 3},
      {"expired, more due, fixed interval", 1, 2, 0, {0, 65536, 32768, 0, 0x8000}, 2},
      {"expired, more due, spread 1 still draws", 1, 3, 1, {0, 65536, 32768, 0, 0x8000, 12345}, 2},
      {"expired, the last", 1, 1, 3, {0, 65536, 32768, 0, 0x8000}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kPass);
    table.Register();
    StandIns stand_ins;
    size_t next = 0;
    stand_ins.Add(game::kRandom, [&](Context& c) { c.gpr[lifted::kV0] = k.draws.at(next++); });
    for (u32 a : {game::kEffectSpawn, game::kNormalise, game::kScale, game::kAdd}) stand_ins.Add(a);
    // Records the direction as built, before it is normalised, scaled and moved in place.
    stand_ins.Capture(game::kNormalise, {StandIns::AtRegister(lifted::kA0, 16)});
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    PutScene(5, k.spread, 0, 0);
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(4, k.counter), U8(12, 0x90), U8(13, 0x12), U32(24, 0x01C92000),
                                    U32(32, kDescriptor), U32(192, k.left), F32(224, 3.0f), F32(228, 4.5f)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kPass);
    EXPECT_EQ(next, k.draws.size());
    // While the countdown runs there must be no draw, no call and no write to the object.
    if (k.draws.empty()) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
      continue;
    }
    std::vector<u32> order = {game::kRandom, game::kRandom, game::kRandom, game::kNormalise,  game::kScale,
                              game::kAdd,    game::kRandom, game::kRandom, game::kEffectSpawn};
    if (k.draws.size() == 6) order.push_back(game::kRandom);
    ASSERT_EQ(stand_ins.Order(), order);
    // The 48-byte frame holds two vectors, the position at 16 and the angles at 32.
    const u32 v = kTestSp - 48 + 16, a = kTestSp - 48 + 32;
    EXPECT_EQ(Words(stand_ins.Calls(game::kNormalise)[0].windows[0]),
              (std::vector<u32>{Bits(-1.0f), Bits(1.0f), 0, Bits(1.0f)}));
    EXPECT_EQ(stand_ins.Calls(game::kNormalise)[0].Arg(0), v);
    EXPECT_EQ(stand_ins.Calls(game::kNormalise)[0].Arg(1), v);
    EXPECT_EQ(stand_ins.Calls(game::kScale)[0].Arg(0), v);
    EXPECT_EQ(stand_ins.Calls(game::kScale)[0].Arg(1), v);
    // The scale uses the distance stored before this pass, 3.0, and not the 7.5 that is written
    // back for the next effect.
    EXPECT_EQ(stand_ins.Calls(game::kScale)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(0), v);
    EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(1), v);
    // Adding the object's own position turns the scaled offset into the place of the new effect,
    // so the spawn below gets v where the start routine passed the object's position.
    EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(2), game::kSceneObjects + 128);
    const RecordedCall& s = stand_ins.Calls(game::kEffectSpawn)[0];
    const std::vector<u64> args = {0x33, kDescriptor + 32, 0, v, a, 0, 0, 0xFFFFFFFFFFFFFF90ull};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(s.Arg(i), args[i]) << i;
    }
    EXPECT_EQ(s.Word(0), 0x12u);
    EXPECT_EQ(s.Word(2), 0x01C92000u);
    EXPECT_EQ(Words(s.windows[0]), (std::vector<u32>{Bits(-3.0f), Bits(-1.5f), 0, Bits(1.0f)}));
    Put(want, 192, k.left - 1);
    Put(want, 4, k.counter_after);
    // The distance must grow by the old step before the step itself grows: 3.0 + 4.5 = 7.5, then
    // 4.5 * 1.5 = 6.75. In the other order the distance would be 9.75. After the last effect both
    // words stay as they were.
    if (k.left > 1) {
      Put(want, 224, Bits(7.5f));
      Put(want, 228, Bits(6.75f));
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

}  // namespace
