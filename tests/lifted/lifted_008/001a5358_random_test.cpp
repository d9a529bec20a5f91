// Tests of the random vectors for effects (generated/guest/lifted_008/001a5358.cpp): the burst's
// random angle vector and the effect pair with opposite directions. The generator, the vector
// routines and the effect spawn are recording stand-ins. Expected values worked by hand (all exact
// in float32): the angle fraction is (v0 & 0xFFFF) / 65536, the pair's components
// ((v0 mod 255) + 1) / 256, with 2147483647 mod 255 = 127 (2^8 = 1 mod 255, so 2^31 = 128).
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

// Leaves 16 bytes in front of the output for a guard area, matched by another 16 behind it.
constexpr u32 kOut = 0x01C80010;

// Gives the floats as guest bytes, so comparisons are bit for bit and tell -0.0 from 0.0.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float f : values) {
    const u32 b = std::bit_cast<u32>(f);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

TEST(BurstAngles, TwoDrawsWrappedIntoTheirRangesByWholeSteps) {
  // The first angle is k0 * fraction, the second 1.0 - 2.0 * fraction. In the first case 8 * 0.5 =
  // 4.0 goes down by 2.0 to 2.0 and then 0.0; in the next -4.0 goes up by 1.5 to -2.5 and then
  // -1.0, where it stays because a bound is inside the range. For the second angle, 0xFFFF gives
  // about -0.99997, and one step of 1.0 lifts it to 2^-15. The high halves of the draws must have
  // no effect.
  struct Case {
    const char* name;
    float k0;
    u32 r1, r2;
    float x, y;
  } cases[] = {
      {"first wrapped down twice, second on its upper bound", 8, 0x12348000, 0x7FFF4000, 0.0f, 0.5f},
      {"first wrapped up to its lower bound, second wrapped down", -8, 0x8000, 0, -1.0f, 0.0f},
      {"second wrapped up", 8, 0, 0xFFFF, 0.0f, 3.0517578125e-05f},
      {"both on a bound stay", 8, 0x2000, 0xC000, 1.0f, -0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kRandomAngles);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2)}));
    // K0..K8: span, span and step down, upper bound and base, lower bound, step up, then the
    // second angle's upper bound, step down, lower bound, step up.
    const float ks[9] = {k.k0, 2.0f, 1.0f, -1.0f, 1.5f, 0.5f, 1.0f, -0.5f, 1.0f};
    for (u32 i = 0; i < 9; ++i) PutF32(0x0043F9B0 + 4 * i, ks[i]);
    Poison(kOut - 16, 48, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut});
    CallGuest(ctx, game::kRandomAngles);
    // Wrapping works on the angle already drawn; it must not draw again, whatever the number of
    // steps.
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 2u);
    EXPECT_EQ(GetBytes(kOut, 16), Floats({k.x, k.y, 0.0f, 1.0f}));
    EXPECT_EQ(GetBytes(kOut - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(kOut + 16, 16), std::vector<u8>(16, 0xCD));
  }
}

TEST(EffectPair, OppositeRandomDirectionsInTheXzPlane) {
  constexpr u32 kDesc = 0x01C90000, kE1 = 0x01C82000, kE2 = 0x01C82200;
  // A type of 0 skips the spawn, while a made value of 0 is a spawn that was tried and failed. In
  // both cases the other effect must still get its own slot and its own direction.
  struct Case {
    const char* name;
    u16 type1, type2;
    u32 made1, made2;  // what the two spawns return
  } cases[] = {
      {"both made", 5, 6, kE1, kE2},
      {"first type 0", 0, 6, 0, kE2},
      {"first spawn fails", 5, 6, 0, kE2},
      {"both types 0", 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kLaterEffects);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x7FFFFFFF), StandIns::Returns(255)}));
    stand_ins.Add(game::kNormalise);
    stand_ins.Add(game::kScale);
    // The script needs one entry per spawn that is really made, so a type of 0 adds none.
    std::vector<StandIns::Behaviour> made;
    if (k.type1 != 0) made.push_back(StandIns::Returns(k.made1));
    if (k.type2 != 0) made.push_back(StandIns::Returns(k.made2));
    stand_ins.Add(game::kEffectSpawn, made.empty() ? StandIns::Behaviour{} : StandIns::Script(made));
    // Multiplied by the 3.0 at 20 of the descriptor, this gives the 1.5 expected as the scale
    // factor.
    PutF32(0x0043F9DC, 0.5f);
    Poison(kDesc, 256, 0xEE);
    PutRecord(kDesc, {U16(8, k.type1), U16(10, k.type2), F32(20, 3.0f)});
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(24, 0x01C95000), U32(32, kDesc), U32(192, 0), U32(196, 0)});
    // The different fill bytes make the two effects distinguishable, and show that the word at
    // 252, just after the direction, is left alone.
    Poison(kE1, 256, 0x11);
    Poison(kE2, 256, 0x22);
    const std::vector<u8> object = GetBytes(game::kSceneObjects, 256), e1 = GetBytes(kE1, 256), e2 = GetBytes(kE2, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, game::kLaterEffects);
    const u32 v = kTestSp - 160 + 16;
    // The draws, the normalise and the scale are expected even when both types are 0; only the
    // spawns depend on the types.
    std::vector<u32> order = {game::kRandom, game::kRandom, game::kNormalise, game::kScale};
    if (k.type1 != 0) order.push_back(game::kEffectSpawn);
    if (k.type2 != 0) order.push_back(game::kEffectSpawn);
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(stand_ins.Calls(game::kNormalise)[0].Arg(0), v);
    EXPECT_EQ(stand_ins.Calls(game::kNormalise)[0].Arg(1), v);
    EXPECT_EQ(stand_ins.Calls(game::kScale)[0].Arg(0), v);
    EXPECT_EQ(stand_ins.Calls(game::kScale)[0].fpr[0], std::bit_cast<u32>(1.5f));
    const std::vector<u16> types = {k.type1, k.type2};
    size_t n = 0;
    // n counts calls, not types: with a first type of 0, the second type is checked against call
    // 0.
    for (u16 type : types) {
      if (type == 0) continue;
      const RecordedCall& call = stand_ins.Calls(game::kEffectSpawn)[n++];
      // Position and angles are passed as pointers into the object itself, at 128 and 144, not as
      // copies on the stack.
      const std::vector<u64> args = {type, 0, 0, game::kSceneObjects + 128, game::kSceneObjects + 144, 0, 0, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(call.Arg(i), args[i]) << i;
      }
      EXPECT_EQ(call.Word(0), 0u);
      EXPECT_EQ(call.Word(2), 0x01C95000u);
    }
    // v = (128/256, 0, 1/256, 1) as the stand-ins leave it.
    std::vector<u8> want_object = object, want1 = e1, want2 = e2;
    auto put = [](std::vector<u8>& w, u32 at, const std::vector<u8>& bytes) {
      for (size_t i = 0; i < bytes.size(); ++i) w[at + i] = bytes[i];
    };
    // Pointer and direction are written only for a spawn that returned an effect. The address
    // passes through a float merely to reuse Floats, which turns it back into the same bits.
    if (k.made1 != 0) {
      put(want_object, 192, Floats({std::bit_cast<float>(k.made1)}));
      put(want1, 240, Floats({0.5f, 0.0f, 0.00390625f}));
    }
    // The second effect gets the negated vector even if the first was not made. Negating the zero
    // Y flips its sign bit, so the byte comparison wants -0.0 here.
    if (k.made2 != 0) {
      put(want_object, 196, Floats({std::bit_cast<float>(k.made2)}));
      put(want2, 240, Floats({-0.5f, -0.0f, -0.00390625f}));
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want_object);
    EXPECT_EQ(GetBytes(kE1, 256), want1);
    EXPECT_EQ(GetBytes(kE2, 256), want2);
  }
}

}  // namespace
