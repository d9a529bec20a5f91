// Tests of the splitting effect object (generated/guest/lifted_008/001a1588.cpp). Effect, vector,
// angle and sound routines are recording stand-ins. The normalised direction comes from a float32
// model with exact fractions rounded toward zero at every step, run at authoring time: for
// V = (0, 3, 4), R = 1 / 5 = 0x3E4CCCCC, 3R = 0x3F199999, 4R = 0x3F4CCCCC.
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

constexpr u32 kStart = 0x001A2190;
constexpr u32 kObject = 0x00333580 + 256 * 9, kDesc = 0x01D00900, kE = 0x01E00000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

// Call this before a test writes its own fields, because it refills both blocks. The object gets
// 0x5A so that a stray write shows; the descriptor gets 0 so that fields a case leaves out read as
// 0. Byte 0x80 at + 12 has its sign bit set and 0x7E at + 13 does not.
void PutObject() {
  Poison(kObject, 256, 0x5A);
  Put32(kObject + 32, kDesc);
  PutRecord(kObject, {U8(12, 0x80), U8(13, 0x7E), U32(24, 0x01C40000)});
  Poison(kDesc, 256, 0);
}

TEST(SplittingObject, StartSetsLifeFromTheDescriptor) {
  // Life is the frame count with a floor of 2: 0 and 1 both give 2, while 300 stays 300. When no
  // effect is spawned, the life keeps its old bytes.
  struct Case {
    u16 frames;
    u32 effect;
    u32 life;  // 0 = left alone
  } cases[] = {{0, kE, 2}, {1, kE, 2}, {2, kE, 2}, {300, kE, 300}, {300, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames * 10 + (k.effect != 0));
    Rows rows({kStart, game::kStartSound});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.effect)));
    stand_ins.Add(game::kSoundStart);
    PutObject();
    PutRecord(kDesc, {U16(2, 0x51), U16(6, 0x66), U16(14, k.frames), U32(112, 4)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kStart);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), 1u);
    const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[0];
    // The last register argument is the byte 0x80 from + 12, sign-extended. Stack arguments sit
    // two words apart, so the second one is Word(2).
    const std::vector<u64> args = {0x51, kDesc + 32, kObject + 112,    kObject + 128, kObject + 144,
                                   0,    0,          Arg32(0xFFFFFF80)};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(c.Word(0), 0x7Eu);
    EXPECT_EQ(c.Word(2), 0x01C40000u);
    EXPECT_EQ(c.Sp(), kTestSp - 64);
    Set32(want, 196, k.frames);
    Set32(want, 200, 0x66);
    // The raw frame count and the 0x66 above are stored even without an effect; the update routine
    // and the sound depend on having one.
    if (k.effect != 0) {
      Set32(want, 220, kE);
      Set32(want, 20, 0);
      Set32(want, 16, game::kSplitUpdate);
      Set32(want, 4, k.life);
    }
    EXPECT_EQ(stand_ins.Calls(game::kSoundStart).size(), k.effect != 0 ? 1u : 0u);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

TEST(SplittingObject, UpdateSplitsOnTheLastFrame) {
  struct Case {
    const char* name;
    u16 tag;
    u32 life;
    u16 count;
    size_t effects;  // 0 and no end call when `splits` is false
    bool splits;
  } cases[] = {
      {"last frame, two effects", 3, 1, 2, 2, true},
      {"last frame, count 0", 3, 1, 0, 0, true},
      {"not the last frame", 3, 2, 2, 0, false},
      {"effect gone", 0, 1, 2, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSplitUpdate});
    StandIns stand_ins;
    const u32 sp = kTestSp - 192;
    std::vector<u8> v(16, 0);
    Set32(v, 4, Bits(3.0f));
    Set32(v, 8, Bits(4.0f));
    Set32(v, 12, Bits(1.0f));
    // Plants (3, 4) in the update's own frame, where the subtraction would have left its result.
    // The length is then 5, which the routine must divide out.
    stand_ins.Add(game::kVectorSub, StandIns::Writes(sp + 16, v));
    stand_ins.Capture(game::kCone, {StandIns::AtRegister(lifted::kA1, 16)});
    for (u32 a : {game::kAdd, game::kScatter, game::kEffectSpawn, game::kEffectEnd}) stand_ins.Add(a);
    stand_ins.Add(game::kCone);
    PutObject();
    PutRecord(kDesc, {U16(2, 0x51), U16(4, k.count), F32(20, 1.5f)});
    PutF32(0x0043F874, 2.0f);
    PutRecord(kObject, {U32(220, kE), U32(4, k.life)});
    Put16(kE, k.tag);
    const std::vector<u8> before = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    // A marker in a register the routine has to preserve: it is looked for in the frame and again
    // in the register after the return.
    ctx.fpr[20] = 0x0BADF00D;
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kSplitUpdate);
    EXPECT_EQ(GetBytes(kObject, 256), before);  // every write goes through the stand-ins
    if (!k.splits) {
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    std::vector<u32> order = {game::kVectorSub};
    // Count 0 skips this loop, yet the subtraction before it and the end call after it are still
    // expected.
    for (size_t i = 0; i < k.effects; ++i) {
      for (u32 a : {game::kScatter, game::kCone, game::kAdd, game::kEffectSpawn}) order.push_back(a);
    }
    order.push_back(game::kEffectEnd);
    ASSERT_EQ(stand_ins.Order(), order);
    const RecordedCall& sub = stand_ins.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(0), sp + 16);
    EXPECT_EQ(sub.Arg(1), kObject + 112);
    EXPECT_EQ(sub.Arg(2), kE + 128);
    EXPECT_EQ(Get32(sp + 176), 0x0BADF00Du);  // f20 kept in the frame
    for (size_t i = 0; i < k.effects; ++i) {
      const RecordedCall& shake = stand_ins.Calls(game::kScatter)[i];
      EXPECT_EQ(shake.Arg(0), sp + 32);
      EXPECT_EQ(shake.Arg(1), kE + 144);
      EXPECT_EQ(shake.fpr[0], Bits(3.0f));  // 1.5 * 2.0
      EXPECT_EQ(shake.fpr[1], Bits(3.0f));
      const RecordedCall& cone = stand_ins.Calls(game::kCone)[i];
      EXPECT_EQ(cone.Arg(0), kObject + 112);
      EXPECT_EQ(cone.Arg(1), sp + 16);
      // Rounding to nearest would give 0x3F19999A and 0x3F4CCCCD, so these words also pin the
      // rounding toward zero. The w of 1.0 must come through unscaled.
      std::vector<u8> unit(16, 0);
      Set32(unit, 4, 0x3F199999);
      Set32(unit, 8, 0x3F4CCCCC);
      Set32(unit, 12, Bits(1.0f));
      EXPECT_EQ(cone.windows[0], unit);
      const RecordedCall& add = stand_ins.Calls(game::kAdd)[i];
      EXPECT_EQ(add.Arg(0), kObject + 112);
      EXPECT_EQ(add.Arg(1), kObject + 112);
      EXPECT_EQ(add.Arg(2), kE + 128);
      const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[i];
      const std::vector<u64> args = {0x51, kDesc + 32, kObject + 112, kE + 128, sp + 32, 0, 0, Arg32(0xFFFFFF80)};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(c.Word(0), 0x7Eu);
      EXPECT_EQ(c.Word(2), 0x01C40000u);
    }
    EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(0), kE);
    EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(1), 0u);
    EXPECT_EQ(ctx.fpr[20], 0x0BADF00Du);
  }
}

}  // namespace
