// Tests of the screen jitter overlay (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the TEX0 value, the grid clear and build with their
// random texel offsets and clamps, and the overlay's packets (texture set-up, presets, strips split
// by the room of a packet, double buffering, the run counter). The send, wait, preset and random
// routines are recording stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kRegisterWrite = 0x001943F0;
// The buffers lie 0x1000 bytes, or 256 quadwords, apart. The larger packet expected below takes
// 253 quadwords, so it ends before the second buffer begins.
constexpr u32 kBufferA = 0x00410000, kBufferB = 0x00411000;

void LayTemplate() {
  // The low doubleword comes first, so the words in memory are 0x22222222, 0x11111111, 0x44444444,
  // 0x33333333. As all four differ, a later check can tell which template word survived.
  Put128(game::kGridTemplate, 0x1111111122222222ull, 0x3333333344444444ull);
}

TEST(JitterOverlay, TextureOfEitherFrameBuffer) {
  UseGameFunctions();
  struct Case {
    u32 index, a0;
    u64 tex0;
  };
  // TBP0 0x8C0 | TBW 10 << 14 | TW 10 << 26 | TH 8 << 30 | TCC 1 << 34 | TFX 1 << 35, by hand.
  const Case cases[] = {{0, 0, 0xE28028000ull}, {0, 1, 0xE280288C0ull}, {1, 0, 0xE280288C0ull}, {1, 5, 0xE28028000ull}};
  for (const Case& k : cases) {
    lifted::Context ctx = NewGuestContext();
    Put32(game::kDoubleBufferIndex1, k.index);
    SetArgs(ctx, {k.a0});
    // The result needs 36 bits, so the full doubleword is read; a word would lose TH, TCC and TFX.
    EXPECT_EQ(CallGuest(ctx, game::kTexture0, Returns::kDoubleword).v0, k.tex0) << k.index << " " << k.a0;
  }
}

TEST(JitterOverlay, RegisterWriteAndGridClear) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  {
    StandIns stand_ins;
    stand_ins.Add(game::kSendMain);
    SetArgs(ctx, {0x123456789ABCDEF0ull, 0x42});
    CallGuest(ctx, kRegisterWrite);
    // The low bits of the tag count the quadwords that follow it, here one, and the send length of
    // 2 adds the tag itself. The pair after the tag is the value first, then the register number.
    EXPECT_EQ(Get64(0x1C97590), 0x1000400000008001ull);
    EXPECT_EQ(Get64(0x1C97598), 0xEull);
    EXPECT_EQ(Get64(0x1C975A0), 0x123456789ABCDEF0ull);
    EXPECT_EQ(Get64(0x1C975A8), 0x42ull);
    ASSERT_EQ(stand_ins.Calls(game::kSendMain).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kSendMain)[0].Arg(0), 0x1C97590u);
    EXPECT_EQ(stand_ins.Calls(game::kSendMain)[0].Arg(1), 2u);
  }
  LayTemplate();
  constexpr u32 kDest = 0x00420000;
  Poison(kDest, 0x80);
  MemorySnapshot none({{kDest, 0x80}});
  // The address is deliberately off by 5. Quadword stores ignore the low four address bits, so the
  // clear with n = 3 fills exactly the 48 bytes from kDest on.
  SetArgs(ctx, {kDest + 5, 0});
  CallGuest(ctx, game::kClearGrid);
  EXPECT_EQ(none.ChangesOutside({}), "") << "n = 0 writes nothing";
  MemorySnapshot snap({{kDest, 0x80}});
  SetArgs(ctx, {kDest + 5, 3});
  CallGuest(ctx, game::kClearGrid);
  EXPECT_EQ(snap.ChangesOutside({{kDest, 48}}), "");
  for (u32 q = 0; q < 3; ++q) {
    EXPECT_EQ(Get128(kDest + 16 * q), Get128(game::kGridTemplate)) << q;
  }
}

struct GridCase {
  u32 rand;      // every draw
  i32 offset;    // rand mod 65 - 32
};

TEST(JitterOverlay, GridVerticesWithClampedTexelOffsets) {
  UseGameFunctions();
  // The draws hit both ends and the middle of the offset range: 0 gives -32, a remainder of 64
  // gives 32, and 97 mod 65 = 32 gives 0.
  const GridCase cases[] = {{.rand = 0, .offset = -32},
                            {.rand = 65 * 1000 + 64, .offset = 32},
                            {.rand = 97, .offset = 0}};
  for (const GridCase& k : cases) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Returns(k.rand));
    LayTemplate();
    // Each vertex takes two quadwords, texel then position, so 9 x 9 vertices need 81 * 2. The
    // clear must come before the build, which writes only some words of each and leaves the rest
    // to the template.
    SetArgs(ctx, {game::kGrid3CC670, 81 * 2});
    CallGuest(ctx, game::kClearGrid);
    // Cell width, cell height and the word stored at +24 of each vertex. Eight cells of 80 by 56
    // span 640 by 448, which gives nine vertices each way.
    SetArgs(ctx, {80, 56, 0xFFFFFFFF});
    EXPECT_EQ(CallGuest(ctx, game::kBuildGrid, Returns::kWord).v0, 0u);
    ASSERT_EQ(stand_ins.Calls(game::kRandom).size(), 162u) << "two draws for each of 9 x 9 vertices";
    EXPECT_EQ(stand_ins.Calls(game::kRandom)[0].Ra(), game::kBuildGrid + 16);
    EXPECT_EQ(stand_ins.Calls(game::kRandom)[1].Ra(), game::kBuildGrid + 24);
    for (u32 row = 0; row < 9; ++row) {
      for (u32 col = 0; col < 9; ++col) {
        const u32 v = game::kGrid3CC670 + 32 * (row * 9 + col);
        const i32 x = static_cast<i32>(80 * col), line = static_cast<i32>(56 * row);
        // Texel coordinates are in sixteenths, so the offset moves a vertex by at most two texels.
        // The clamp acts at the edges: column 0 with -32 becomes 0, and column 8 with 32 would be
        // 10272 but stops at 0x2800 = 10240.
        const i32 u = std::min(std::max(16 * x + k.offset, 0), 0x2800);
        const i32 tv = std::min(std::max(8 * line + k.offset, 0), 0x1C00);
        EXPECT_EQ(Get32(v + 0), static_cast<u32>(u)) << row << "," << col;
        EXPECT_EQ(Get32(v + 4), static_cast<u32>(tv)) << row << "," << col;
        // Positions get no random offset, so the grid keeps its shape on screen and only the
        // sampled texels jitter. Both axes are centred on 0x8000: x runs from 0x6C00 to 0x9400, y
        // from 0x7900 to 0x8700.
        EXPECT_EQ(Get32(v + 16), static_cast<u32>(0x6C00 + 16 * x));
        EXPECT_EQ(Get32(v + 20), static_cast<u32>(0x7900 + 8 * line));
        EXPECT_EQ(Get32(v + 24), 0xFFFFFFFFu);
        EXPECT_EQ(Get32(v + 8), 0x44444444u) << "template words stay";
        EXPECT_EQ(Get32(v + 12), 0x33333333u);
        EXPECT_EQ(Get32(v + 28), 0x33333333u);
      }
    }
  }
}

TEST(JitterOverlay, EightByEightGridGoesOutInTwoPackets) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  for (u32 a : {game::kRandom, game::kSendMain, game::kSetPixelTest, game::kAlphaPreset, game::kSync}) stand_ins.Add(a);
  stand_ins.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 16)});
  stand_ins.Add(game::kGifSend);
  LayTemplate();
  // Column and row counts of the grid, which the overlay reads from memory.
  Put32(0x3CC63C, 8);
  Put32(0x3CC65C, 8);
  Put32(game::kDoubleBufferIndex1, 1);
  // Index 0 makes the first packet start in kBufferA. Opening it flips the index to 1, so the
  // second starts in kBufferB, and opening that one flips it back to 0.
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, kBufferA);
  Put32(0x4407A4, kBufferB);
  Put32(0x4409E0, 41);
  EXPECT_EQ(CallGuest(ctx, game::kJitterOverlay, Returns::kWord).v0, 42u);
  EXPECT_EQ(Get32(0x4409E0), 42u);
  // A kSync call stands before each kGifSend. The draws of kRandom are recorded too but are left
  // out of this list.
  ASSERT_TRUE(CallsInclude(stand_ins, {game::kSendMain, game::kSetPixelTest, game::kAlphaPreset, game::kSync,
                                       game::kGifSend, game::kSync, game::kGifSend}));
  // Texture set-up: NOP, TEX0_1 of the shown buffer (index 1: TBP0 0x8C0), TEX1_1, CLAMP_1.
  const u64 expected[] = {0x1000400000008004ull, 0xE, 0, 0x7F, 0xE280288C0ull, 0x06, 0x60, 0x14, 0, 0x08};
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(Get64(0x1C975D0 + 8 * i), expected[i]) << i;
  }
  const auto& main = stand_ins.Calls(game::kSendMain);
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0].Arg(0), 0x1C975D0u);
  EXPECT_EQ(main[0].Arg(1), 5u);
  const auto& test = stand_ins.Calls(game::kSetPixelTest);
  ASSERT_EQ(test.size(), 1u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(test[0].Arg(i), i == 6 ? 1u : i == 7 ? 2u : 0u) << i;
  }
  EXPECT_EQ(test[0].Word(0), 1u) << "TEST_1";
  const auto& alpha = stand_ins.Calls(game::kAlphaPreset);
  ASSERT_EQ(alpha.size(), 1u);
  const u64 alpha_args[] = {0, 1, 2, 1, 64, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(alpha[0].Arg(i), alpha_args[i]) << i;
  }
  for (const auto& w : stand_ins.Calls(game::kSync)) {
    EXPECT_EQ(w.Arg(0), 0u);
  }
  // 7 rows of 18 vertices, then 1 row: tag, then 2 quadwords a vertex.
  const auto& sends = stand_ins.Calls(game::kGifSend);
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].Arg(0), kBufferA);
  EXPECT_EQ(sends[0].Arg(1), 1u + 126u * 2u);
  // A band joins two rows of nine vertices, hence 18. Seven bands take 1 + 126 * 2 = 253
  // quadwords; an eighth would make 289, more than the 256 between the two buffers.
  EXPECT_EQ(sends[1].Arg(0), kBufferB);
  EXPECT_EQ(sends[1].Arg(1), 1u + 18u * 2u);
  EXPECT_EQ(Get64(kBufferA), 126u | 0x20AA400000008000ull);
  // The descriptor names two registers, 3 and then 4, matching the order of the two quadwords of
  // each vertex.
  EXPECT_EQ(Get64(kBufferA + 8), 0x43u);
  EXPECT_EQ(Get64(kBufferB), 18u | 0x20AA400000008000ull);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "flipped once per packet opened";
  // The strip of band 0: (0, 0), (1, 0), (0, 1), ...; band 1 goes on at vertex 18 of the packet.
  struct Pick {
    u32 packet, slot, row, col;
  };
  // Within a packet, slot s belongs to band s / 18, counted from the packet's first band. Even
  // slots take the upper row, odd ones the lower, at column (s mod 18) / 2: slot 125 is band 6,
  // place 17, so row 7, column 8. Row 7 is sent again as the upper row of the second packet.
  const Pick picks[] = {{kBufferA, 0, 0, 0}, {kBufferA, 1, 1, 0}, {kBufferA, 2, 0, 1}, {kBufferA, 17, 1, 8},
                        {kBufferA, 18, 1, 0}, {kBufferA, 125, 7, 8}, {kBufferB, 0, 7, 0}, {kBufferB, 17, 8, 8}};
  for (const Pick& p : picks) {
    // A packet vertex sits behind the 16-byte tag. Comparing it with the grid in memory keeps the
    // check independent of the random offsets.
    const u32 at = p.packet + 16 + 32 * p.slot, v = game::kGrid3CC670 + 32 * (p.row * 9 + p.col);
    EXPECT_EQ(Get128(at), Get128(v)) << p.slot;
    EXPECT_EQ(Get128(at + 16), Get128(v + 16)) << p.slot;
  }
}

TEST(JitterOverlay, ZeroColumnsIsTheDivideTrap) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  Put32(0x3CC63C, 0);
  // The row count stays valid, so the trap can only come from the column count.
  Put32(0x3CC65C, 8);
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, game::kJitterOverlay, Returns::kWord); }), "Abort 0x00194618 reason 1");
}

}  // namespace
