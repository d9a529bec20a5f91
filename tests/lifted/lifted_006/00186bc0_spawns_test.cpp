// Tests of the 3D object spawn with a parameter block and the two pulsing child effects
// (generated/guest/lifted_006/00186bc0.cpp). The blocks are captured when the spawners (stand-ins)
// are called and compared byte for byte with blocks laid out by hand; the sine entries and pulse
// factors are fixture powers of two so that 1 + k sin is exact. The game's block fill and vector
// copy run for real.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kEffect = 0x002D4D00 + 256 * 60, kPos = 0x01300000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

TEST(EffectSpawns, ObjectSpawnWithACleanParameterBlock) {
  Rows rows({game::kObjectSpawn, game::kBlockFill});
  Poison(game::kZeroQuad, 16, 0);
  struct Case {
    u32 id;
    u64 a0;  // as passed on: the low 16 bits sign-extended
  };
  for (const Case& k : std::vector<Case>{{22, 22}, {0x10016, 22}, {0xFFFF, ~u64{0}}, {0x8000, 0xFFFFFFFFFFFF8000ull}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.id);
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn, StandIns::Returns(Arg32(0x00ABC000)));
    stand_ins.Capture(game::kSpawn, {StandIns::At(kTestSp - 208 + 16, 128)});
    Poison(kTestSp - 208, 208);  // a dirty frame: the block is cleared on every call
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.id), Arg32(kPos), Arg32(12)});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kObjectSpawn, Returns::kWord).Word()), 0x00ABC000u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn}));
    const RecordedCall& c = stand_ins.Calls(game::kSpawn)[0];
    EXPECT_EQ(c.Arg(0), k.a0);
    for (int n : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(c.Arg(n), 0u) << n;
    EXPECT_EQ(static_cast<u32>(c.Arg(4)), kPos);
    EXPECT_EQ(c.Sp(), kTestSp - 208);
    EXPECT_EQ(c.Word(0), kTestSp - 208 + 16);
    std::vector<u8> block(128, 0);
    Set32(block, 64, 12);
    EXPECT_EQ(c.windows[0], block);
  }
}

TEST(EffectSpawns, PulsingChildrenFromTheFrameCounter) {
  Rows rows({game::kChildFlight, game::kChildHoming, game::kCopyQuadword});
  for (u32 n = 0; n < 16; ++n) PutF32(game::kSineTable + 1024 * n, std::ldexp(1.0f, static_cast<int>(n) - 8));
  PutF32(0x0043F330, 4.0f);
  PutF32(0x0043F334, 0.0f);
  Poison(kEffect, 256);
  for (u32 i = 0; i < 8; ++i) Put32(kEffect + 128 + 4 * i, 0x40000000 + i);
  struct Case {
    u32 fn, counter;
    u32 model;
    u8 mode, init;
    float scale;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {game::kChildFlight, 4, 56, 1, 17, 1.0f + 4.0f * 0.0625f},  // sin(1024) = 2^-4
      {game::kChildFlight, 20, 56, 1, 17, 1.0f + 4.0f * 0.0625f},  // the same phase 16 frames on
      {game::kChildFlight, 0, 56, 1, 17, 1.0f + 4.0f / 256.0f},
      {game::kChildHoming, 12, 2, 2, 8, 1.0f},  // k = 0: exactly 1
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << " " << k.counter);
    StandIns stand_ins;
    stand_ins.Add(game::kSpawnKind, StandIns::Returns(Arg32(0x002D5300)));
    stand_ins.Capture(game::kSpawnKind, {StandIns::AtRegister(lifted::kA0, 144)});
    Put32(game::kFrameCounter, k.counter);
    Poison(kTestSp - 192, 192);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, k.fn, Returns::kWord).Word()), 0x002D5300u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawnKind}));
    const RecordedCall& c = stand_ins.Calls(game::kSpawnKind)[0];
    EXPECT_EQ(static_cast<u32>(c.Arg(0)), kTestSp - 192);
    EXPECT_EQ(static_cast<u32>(c.Arg(1)), kTestSp - 192 + 16);
    std::vector<u8> area(144, 0);
    Set32(area, 0, k.model);
    area[4] = k.mode;
    area[5] = k.init;
    area[6] = 72;
    for (u32 i = 0; i < 8; ++i) Set32(area, 16 + 4 * i, 0x40000000 + i);
    for (u32 at : {48u, 52u, 56u}) Set32(area, at, Bits(k.scale));
    Set32(area, 64, Bits(128.0f));
    Set32(area, 68, Bits(96.0f));
    Set32(area, 72, Bits(32.0f));
    Set32(area, 76, Bits(128.0f));
    EXPECT_EQ(c.windows[0], area);
  }
}

}  // namespace
