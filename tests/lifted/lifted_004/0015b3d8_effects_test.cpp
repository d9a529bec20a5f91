// Tests of the per-frame texture effects (generated/guest/lifted_004/0015b3d8.cpp): the rotations
// each routine asks for in order with their image rectangles, under the frame gates, the waits for
// the GS paths, the frames and tail calls; and the two layer routines' sprite record as each
// sprite call sees it, with the drift offsets from an independent model and the fade rule's
// alpha, the texture and tag registers and the call order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// One expected call: the routine and a0, a1, a2, t0 (a3 is always 0x13); a wait has a0 = 0. n is
// the call's place among the routine's written calls, from 0: its site is entry + 8 + 8n.
struct ExpectedCall {
  u32 routine, base = 0, width = 0, height = 0, amount = 0, n = 0;
};
const ExpectedCall kWaitCall{game::kSync};

struct Effect {
  u32 entry;
  bool frame;  // false: the one rotation is the routine's last act (ra unchanged)
};

std::vector<u32> Registered() {
  return {0x0015B3D8, 0x0015B430, 0x0015B468, 0x0015B4A0, 0x0015BB80, 0x0015BB98, 0x0015BBF0,
          0x0015BC08, 0x0015BC40, 0x0015BCE8, 0x0015BD00, 0x0015BDC0, 0x0015B4F8, 0x0015B830};
}

void CheckCalls(const StandIns& s, const std::vector<ExpectedCall>& want, const Effect& effect) {
  const bool frame = effect.frame;
  std::vector<u32> order;
  for (const ExpectedCall& w : want) order.push_back(w.routine);
  ASSERT_EQ(s.Order(), order);
  std::map<u32, size_t> seen;
  for (const ExpectedCall& w : want) {
    const RecordedCall& got = s.Calls(w.routine)[seen[w.routine]++];
    if (w.routine == game::kSync) {
      EXPECT_EQ(got.Arg(0), 0u);
    } else {
      EXPECT_EQ(got.Arg(0), w.base);
      EXPECT_EQ(got.Arg(1), w.width);
      EXPECT_EQ(got.Arg(2), w.height);
      EXPECT_EQ(got.Arg(3), 0x13u);
      EXPECT_EQ(got.Arg(4), w.amount);
    }
    if (frame) {
      EXPECT_EQ(got.Sp(), kTestSp - 16);
      EXPECT_EQ(got.Word(0), kReturnSentinel) << "ra kept at sp+0";
      EXPECT_EQ(got.Ra(), effect.entry + 16 + 8 * w.n) << "the call's own site";
    } else {
      EXPECT_EQ(got.Sp(), kTestSp);
      EXPECT_EQ(got.Ra(), kReturnSentinel) << "a jump, not a call";
    }
  }
}

TEST(TextureEffects, RotationsInOrderUnderTheFrameGates) {
  const ExpectedCall l_34c0{game::kRotateLeft, 0x34C0, 256, 64, 16, 1}, l_3700{game::kRotateLeft, 0x3700, 256, 64, 32};
  const ExpectedCall up_3240{game::kRotateUp, 0x3240, 256, 256, 1, 1};
  // The third-frame rotation is the routine's first written call whether it is made or not.
  const ExpectedCall d_2e60{game::kRotateDown, 0x2E60, 64, 64, 1}, d_3240{game::kRotateDown, 0x3240, 256, 256, 1, 1},
      d_3340{game::kRotateDown, 0x3340, 256, 256, 1, 2}, d_3640{game::kRotateDown, 0x3640, 128, 128, 1, 3};
  const struct {
    Effect effect;
    u32 k;
    std::vector<ExpectedCall> calls;
  } cases[] = {
      // The window gate: K mod 32 = 0, 2, ..., 12.
      // clang-format off
      {{0x0015B3D8, true}, 0, {kWaitCall, l_34c0}},
      {{0x0015B3D8, true}, 12, {kWaitCall, l_34c0}},
      {{0x0015B3D8, true}, 13, {kWaitCall}},
      {{0x0015B3D8, true}, 14, {kWaitCall}},
      {{0x0015B3D8, true}, 30, {kWaitCall}},
      {{0x0015B3D8, true}, 32, {kWaitCall, l_34c0}},
      {{0x0015B3D8, true}, 0xFFFFFFE2, {kWaitCall, l_34c0}},  // mod 32 = 2 as an unsigned count
      {{0x0015BC08, false}, 12, {l_3700}},
      {{0x0015BC08, false}, 13, {}},
      {{0x0015BC08, false}, 14, {}},
      {{0x0015BC08, false}, 32, {l_3700}},
      {{0x0015B430, true}, 7, {kWaitCall, up_3240}},
      {{0x0015B468, true}, 7, {kWaitCall, up_3240}},
      {{0x0015B4A0, true}, 7,
       {{game::kRotateUp, 0x3640, 128, 128, 1}, {game::kRotateUp, 0x3540, 256, 256, 1, 1},
        {game::kRotateUp, 0x3440, 256, 256, 1, 2}}},
      {{0x0015BB80, false}, 7, {{game::kRotateUp, 0x32C0, 128, 128, 1}}},
      {{0x0015BB98, true}, 7,
       {{game::kRotateDown, 0x3360, 64, 64, 1}, {game::kRotateUp, 0x32E0, 128, 128, 1, 1},
        {game::kRotateLeft, 0x3380, 256, 64, 8, 2}}},
      {{0x0015BBF0, false}, 7, {{game::kRotateLeft, 0x3540, 256, 128, 8}}},
      // The third-frame gate, then the even gate on K read again.
      {{0x0015BC40, true}, 3, {d_2e60, d_3240, d_3340}},
      {{0x0015BC40, true}, 6, {d_2e60, d_3240, d_3340, d_3640}},
      {{0x0015BC40, true}, 4, {d_3240, d_3340, d_3640}},
      {{0x0015BC40, true}, 0xFFFFFFFF, {d_2e60, d_3240, d_3340}},  // 2^32 - 1 = 3 * 1431655765, odd
      {{0x0015BC40, true}, 0xFFFFFFFE, {d_3240, d_3340, d_3640}},  // signed it would be -2, a multiple of 3
      {{0x0015BCE8, false}, 7, {d_3640}},
      {{0x0015BD00, false}, 7, {{game::kRotateLeft, 0x3660, 256, 64, 1}}},
      {{0x0015BDC0, false}, 7, {}},
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.effect.entry << " K=" << k.k);
    ResetRuntime();
    GuestTable table;
    for (u32 row : Registered()) AddGameRow(table, row);
    table.Register();
    StandIns s;
    for (u32 callee : {game::kSync, game::kRotateLeft, game::kRotateUp, game::kRotateDown}) s.Add(callee);
    Put32(game::kFrameCounter, k.k);
    Context ctx = NewGuestContext();
    MemorySnapshot snapshot({{0x00100000, 0x00400000}, {kTestStackLow, kTestStackTop - kTestStackLow}});
    CallGuest(ctx, k.effect.entry);
    CheckCalls(s, k.calls, k.effect);
    if (k.effect.frame) {
      EXPECT_EQ(snapshot.ChangesOutside({{kTestSp - 16, 16}}), "");
    } else {
      EXPECT_EQ(snapshot.Describe(), "");
    }
  }
}

// The expected record of one layer, from the record's table.
std::vector<u32> Layer(u32 dx, u32 dy, u32 repeat, u32 alpha) {
  return {0x6C00 - 16 * dx, 0x6B00 + 16 * dy, 0xFFFFF0, 16, 0xBC00 - 16 * dx, 0x8700 + 16 * dy, 0xFFFFF0, 16,
          0, 0, repeat, repeat, 128, 128, 128, alpha};
}

TEST(TextureLayers, TwoSpritesDriftingWithTheFrameCounter) {
  constexpr u32 kTwo = 0x40000000, kFour = 0x40800000;
  const struct {
    u32 entry;
    u64 tex0;
    u32 k;
    u32 dx1, dy1, dx2, dy2;  // by an independent model of (c * K mod 2^32) mod 640 / 224
  } cases[] = {
      {0x0015B4F8, 0x8007BF0621313640ull, 0, 0, 0, 0, 0},
      {0x0015B4F8, 0x8007BF0621313640ull, 11, 64, 22, 352, 11},
      {0x0015B4F8, 0x8007BF0621313640ull, 0xFFFFFFFF, 192, 30, 224, 31},
      {0x0015B4F8, 0x8007BF0621313640ull, 0x80000001, 64, 2, 32, 129},
      {0x0015B830, 0x8007C10621313380ull, 0, 0, 0, 0, 0},
      {0x0015B830, 0x8007C10621313380ull, 11, 132, 66, 66, 33},
      {0x0015B830, 0x8007C10621313380ull, 0xFFFFFFFF, 244, 26, 250, 29},
      {0x0015B830, 0x8007C10621313380ull, 0x80000001, 12, 6, 6, 131},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.entry << " K=" << k.k);
    ResetRuntime();
    GuestTable table;
    for (u32 row : Registered()) AddGameRow(table, row);
    table.Register();
    StandIns s;
    for (u32 callee : {game::kSync, game::kAlphaPreset, game::kSprite10C950}) s.Add(callee);
    s.Capture(game::kSprite10C950, {StandIns::At(kTestSp - 128, 64)});
    Put32(game::kFrameCounter, k.k);
    Put8(game::kFadeState, 0);
    Put16(game::kFadeValue, 0x1234);
    Context ctx = NewGuestContext();
    MemorySnapshot snapshot({{0x00100000, 0x00400000}, {kTestStackLow, kTestStackTop - kTestStackLow}});
    CallGuest(ctx, k.entry);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kAlphaPreset, game::kSprite10C950, game::kSprite10C950, game::kSync}));
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{k.entry + 16, k.entry + 24, k.entry + 32, k.entry + 40}))
        << "each sprite call at a site of its own";
    const RecordedCall& alpha = s.Calls(game::kAlphaPreset)[0];
    for (int n = 0; n < 6; ++n) EXPECT_EQ(alpha.Arg(n), n % 2 ? 1u : 0u) << n;
    EXPECT_EQ(alpha.Sp(), kTestSp - 128);
    EXPECT_EQ(s.Calls(game::kSync)[0].Arg(0), 0u);
    const u32 sp = kTestSp - 128;
    for (size_t n = 0; n < 2; ++n) {
      SCOPED_TRACE(n);
      const RecordedCall& sprite = s.Calls(game::kSprite10C950)[n];
      EXPECT_EQ(sprite.Arg(0), sp + 48);
      EXPECT_EQ(sprite.Arg(1), sp);
      EXPECT_EQ(sprite.Arg(2), k.tex0);
      EXPECT_EQ(sprite.Arg(3), sp + 32);
      EXPECT_EQ(sprite.Arg(4), 0x302B4000u);
      EXPECT_EQ(WordsOf(sprite.windows[0]),
                n == 0 ? Layer(k.dx1, k.dy1, kTwo, 64) : Layer(k.dx2, k.dy2, kFour, 64));
    }
    EXPECT_EQ(snapshot.ChangesOutside({{sp, 128}}), "");
  }
}

TEST(TextureLayers, AlphaFollowsTheFadeStateClampedToZeroAndSixtyFour) {
  const struct {
    u8 s;
    u16 v;
    u32 alpha;
  } cases[] = {
      // clang-format off
      {0, 100, 64},    {2, 1000, 64},   {0x81, 400, 64},  // no fade
      {1, 100, 39},    {6, 255, 1},     {6, 256, 0},      {1, 1000, 0},
      {1, 5, 63},      {1, 3, 64},      {1, 0xFFFD, 64},  // -3 / 4 truncates to 0
      {1, 0xFFF0, 64},                                    // 68 is kept at 64
      {4, 600, 39},    {4, 500, 64},    {4, 499, 64},     {4, 400, 64},  // 89 kept at 64
      {4, 760, 0},     {4, 0x8000, 64},
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << int{k.s} << " " << k.v);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, 0x0015B4F8);
    table.Register();
    StandIns s;
    for (u32 callee : {game::kSync, game::kAlphaPreset, game::kSprite10C950}) s.Add(callee);
    s.Capture(game::kSprite10C950, {StandIns::At(kTestSp - 128 + 60, 4)});
    Put32(game::kFrameCounter, 5);
    Put8(game::kFadeState, k.s);
    Put16(game::kFadeValue, k.v);
    Context ctx = NewGuestContext();
    CallGuest(ctx, 0x0015B4F8);
    ASSERT_EQ(s.Calls(game::kSprite10C950).size(), 2u);
    for (const RecordedCall& call : s.Calls(game::kSprite10C950))
      EXPECT_EQ(WordsOf(call.windows[0]), std::vector<u32>{k.alpha});
  }
}

TEST(TextureLayers, TheSecondLayerReadsTheCounterAndFadeAgain) {
  GuestTable table;
  AddGameRow(table, 0x0015B830);
  table.Register();
  StandIns s;
  s.Add(game::kSync);
  s.Add(game::kAlphaPreset);
  // The first sprite call moves the counter on and starts a fade.
  s.Add(game::kSprite10C950, StandIns::Script({[](Context&) {
                                     Put32(game::kFrameCounter, 11);
                                     Put8(game::kFadeState, 1);
                                     Put16(game::kFadeValue, 100);
                                   },
                                   {}}));
  s.Capture(game::kSprite10C950, {StandIns::At(kTestSp - 128, 64)});
  Put32(game::kFrameCounter, 0);
  Put8(game::kFadeState, 0);
  Context ctx = NewGuestContext();
  CallGuest(ctx, 0x0015B830);
  ASSERT_EQ(s.Calls(game::kSprite10C950).size(), 2u);
  EXPECT_EQ(WordsOf(s.Calls(game::kSprite10C950)[0].windows[0]), Layer(0, 0, 0x40000000, 64));
  EXPECT_EQ(WordsOf(s.Calls(game::kSprite10C950)[1].windows[0]), Layer(66, 33, 0x40800000, 39));
}

}  // namespace

namespace {

// The first layer routine with the real alpha preset and textured sprite: the two sprite packets
// that reach the GIF send carry the record the routine built (colour, both vertices, S/T) and the
// preset's packet sets ALPHA_1 to (Cs - Cd) * As / 128 + Cd.
TEST(TextureLayers, TheRealPresetAndSpriteSendTheLayersPackets) {
  constexpr u32 kBuffer0 = 0x70001000, kBuffer1 = 0x70002000;
  constexpr u32 kOne = 0x3F800000, kTwo = 0x40000000, kFour = 0x40800000;
  constexpr u64 kTex0 = 0x8007BF0621313640ull;
  GuestTable table;
  for (u32 row : {0x0015B4F8u, game::kAlphaPreset, game::kSprite10C950}) AddGameRow(table, row);
  table.Register();
  StandIns s;
  s.Add(game::kSync);
  s.Add(game::kSendMain);
  s.Add(game::kGifSend);
  s.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 12 * 16)});
  s.Capture(game::kSendMain, {StandIns::AtRegister(lifted::kA0, 3 * 16)});
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kParity, 0);
  // K = 37: dx1 = 64 * 37 mod 640 = 448, dy1 = 2 * 37 = 74; dx2 = 32 * 37 mod 640 = 544, dy2 = 37.
  // Fade state 1, value 100: alpha 64 - 25 = 39.
  Put32(game::kFrameCounter, 37);
  Put8(game::kFadeState, 1);
  Put16(game::kFadeValue, 100);
  Context ctx = NewGuestContext();
  CallGuest(ctx, 0x0015B4F8);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kSendMain, game::kGifSend, game::kGifSend, game::kSync}));
  const std::vector<u32> preset = WordsOf(s.Calls(game::kSendMain)[0].windows[0]);
  ASSERT_EQ(preset.size(), 12u);
  EXPECT_EQ(std::vector<u32>(preset.begin() + 8, preset.end()), (std::vector<u32>{0x44, 0, 0x42, 0}))
      << "ALPHA_1: A 0, B 1, C 0, D 1";
  struct Layer {
    u32 x1, y1, x2, y2, repeat;
  } layers[] = {
      // 0x6C00 - 16 * 448 = 0x5000, 0x6B00 + 16 * 74 = 0x6FA0, 0xBC00 - 16 * 448 = 0xA000, 0x8700 + 16 * 74 = 0x8BA0
      {0x5000, 0x6FA0, 0xA000, 0x8BA0, kTwo},
      // 0x6C00 - 16 * 544 = 0x4A00, 0x6B00 + 16 * 37 = 0x6D50, 0xBC00 - 16 * 544 = 0x9A00, 0x8700 + 16 * 37 = 0x8950
      {0x4A00, 0x6D50, 0x9A00, 0x8950, kFour},
  };
  for (size_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const Layer& l = layers[n];
    const std::vector<u32> packet = WordsOf(s.Calls(game::kGifSend)[n].windows[0]);
    ASSERT_EQ(packet.size(), 48u);
    EXPECT_EQ(packet[12], static_cast<u32>(kTex0));
    EXPECT_EQ(packet[13], static_cast<u32>(kTex0 >> 32));
    const std::vector<u32> draw(packet.begin() + 20, packet.end());
    EXPECT_EQ(draw, (std::vector<u32>{0x8002, 0x302B4000, 0x412, 0, 0, 0, kOne, 0, 128, 128, 128, 39, l.x1, l.y1,
                                      0xFFFFF0, 16, l.repeat, l.repeat, kOne, 0, 128, 128, 128, 39, l.x2, l.y2,
                                      0xFFFFF0, 16}));
  }
}

}  // namespace
