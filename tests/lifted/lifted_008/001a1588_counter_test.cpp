// Tests of the counter object with its random effect (generated/guest/lifted_008/001a1588.cpp).
// The random source, the vector scale and the effect spawner are recording stand-ins.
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

// Checks an object whose start routine installs two others: one at +16 that steps a global
// counter, and one at +20 that spawns an effect by chance. The start and counter steps are checked
// by the bytes they leave in memory. The chance effect is checked by scripted random numbers and
// by a copy of its stack block taken during the spawn call.
constexpr u32 kInit = 0x001A3070;
constexpr u32 kObject = 0x00333580 + 256 * 12, kDesc = 0x01D00C00;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

TEST(CounterObject, InitAndCounterWord) {
  Rows rows({kInit, game::kCounterUpdate});
  Poison(kObject, 256, 0x5A);
  std::vector<u8> want = GetBytes(kObject, 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kObject)});
  CallGuest(ctx, kInit);
  Set32(want, 16, game::kCounterUpdate);
  Set32(want, 4, 2);
  Set32(want, 20, game::kCounterEffect);
  EXPECT_EQ(GetBytes(kObject, 256), want);
  // The counter runs over 14 bits: 16382 goes to 16383, and 16383 wraps to 0. The call needs no
  // object argument.
  for (auto [from, to] : {std::pair<u32, u32>{0, 1}, {16382, 16383}, {16383, 0}}) {
    Put32(game::kFrameCounter44140C, from);
    ctx = NewGuestContext();
    CallGuest(ctx, game::kCounterUpdate);
    EXPECT_EQ(Get32(game::kFrameCounter44140C), to) << from;
  }
}

// The first draw decides by its low 15 bits, with 983 the highest value that spawns. 32768 + 983
// leaves 983 and spawns, while 0x7FFFFFFF leaves 32767 and does not. In no case may the object
// record change.
TEST(CounterObject, EffectByChance) {
  struct Case {
    u32 random;
    bool spawns;
  } cases[] = {{983, true}, {984, false}, {32768 + 983, true}, {0x7FFFFFFF, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.random);
    Rows rows({game::kCounterEffect});
    StandIns stand_ins;
    // The second draw is used for the scale by its low 16 bits; the 0x1234 above them must be
    // ignored.
    stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(Arg32(k.random)), StandIns::Returns(0x12348000)}));
    stand_ins.Add(game::kScale);
    stand_ins.Add(game::kEffectSpawn);
    const u32 sp = kTestSp - 208;
    // The block is built in the routine's 208-byte stack frame and has to be captured during the
    // call.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::At(sp + 16, 128)});
    Poison(kObject, 256, 0x5A);
    // Numbered bytes show a copy that starts at the wrong offset or stops short of 128 bytes.
    for (u32 i = 128; i < 256; ++i) Put8(kObject + i, static_cast<u8>(i));
    Put32(kObject + 32, kDesc);
    Put16(kDesc + 2, 0x0AB);
    PutF32(0x0043F8C8, 3.0f);
    const std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kCounterEffect);
    EXPECT_EQ(GetBytes(kObject, 256), object);
    // A failed chance must cost one draw, not two, or later users of the random source would see a
    // shifted sequence.
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), k.spawns ? 2u : 1u);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), k.spawns ? 1u : 0u);
    if (!k.spawns) continue;
    const RecordedCall& scale = stand_ins.Calls(game::kScale)[0];
    EXPECT_EQ(scale.Arg(0), sp + 48);
    EXPECT_EQ(scale.Arg(1), sp + 48);
    EXPECT_EQ(scale.fpr[0], Bits(0.75f));  // 0x8000 / 65536 * 0.5 + 0.5
    const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[0];
    const std::vector<u64> args = {0xAB, 0, 0, sp + 16, sp + 32, 0, 0, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(c.Word(0), 0u);
    EXPECT_EQ(c.Word(2), 0u);
    std::vector<u8> frame(object.begin() + 128, object.end());
    for (u32 i = 0; i < 3; ++i) Set32(frame, 32 + 4 * i, Bits(3.0f));
    Set32(frame, 44, Bits(1.0f));
    Set32(frame, 48, Bits(128.0f));
    Set32(frame, 52, Bits(96.0f));
    Set32(frame, 56, Bits(48.0f));
    Set32(frame, 60, Bits(128.0f));
    EXPECT_EQ(c.windows[0], frame);
  }
}

}  // namespace
