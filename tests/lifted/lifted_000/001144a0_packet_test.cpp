// Tests of the HUD packet primitives of generated/guest/lifted_000/001144a0.cpp: the open and
// send-and-flip of the HUD packet on the buffer pair, the texture set-up and ALPHA_1 writes, the
// glyph, scaled glyph and flat rectangle appended at the write pointer, and the self-contained
// sprite with its own packet. The PATH3 send is a recording stand-in; the appended bytes are
// checked word by word against the GS's packet layout and the bytes around them left alone; one
// chain through the real send, DMA channel 2 and the software GS checks the registers arrive.
#include <gtest/gtest.h>

#include <array>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Fixture buffer starts in the scratchpad (the game's data places them).
constexpr u32 kBuffer0 = 0x70000400, kBuffer1 = 0x70001400;
constexpr u32 kColour = 0x01C00000;

class HudPacket : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kSprite1144A0, game::kOpenHudPacket, game::kSend, game::kTexSetup, game::kAlpha, game::kGlyph,
                  game::kWhiteSprite, game::kScaled})
      AddGameRow(table_, a);
    table_.Register();
    stand_ins_.Add(game::kGifSend);
    Put32(game::kBufferStarts, kBuffer0);
    Put32(game::kBufferStarts + 4, kBuffer1);
    Poison(kBuffer0, 0x200);
    Poison(kBuffer1, 0x200);
    PutWords(kColour, {0x11, 0x22, 0x33, 0x44});
  }
  // The write pointer at p, with the packet open at p.
  static void OpenAt(u32 p) {
    Put32(game::kHudStart, p);
    Put32(game::kHudWrite, p);
  }
  static void ExpectWords(u32 a, std::array<u32, 4> want, const char* what) {
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Get32(a + 4 * k), want[k]) << what << " word " << k;
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(HudPacket, OpenTakesTheCurrentBufferAndSendFlipsIt) {
  struct Case {
    u32 index, start, bytes, count, index_after;
  };
  // Index 1 opens at buffer 1; 0x75 bytes past the start send 7 whole quadwords; an empty packet
  // sends a count of 0 and still flips.
  for (const Case& k : {Case{1, kBuffer1, 0x75, 7, 0}, Case{0, kBuffer0, 0x40, 4, 1}, Case{1, kBuffer1, 0, 0, 0}}) {
    SCOPED_TRACE(k.index);
    Put32(game::kBufferIndex, k.index);
    Put32(game::kHudStart, 0xDEAD0000);
    Put32(game::kHudWrite, 0xDEAD0010);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kOpenHudPacket);
    EXPECT_EQ(Get32(game::kHudStart), k.start);
    EXPECT_EQ(Get32(game::kHudWrite), k.start);
    EXPECT_EQ(Get32(game::kBufferIndex), k.index) << "open leaves the index";
    Put32(game::kHudWrite, k.start + k.bytes);
    const size_t before = stand_ins_.Calls(game::kGifSend).size();
    ctx = NewGuestContext();
    CallGuest(ctx, game::kSend);
    ASSERT_EQ(stand_ins_.Calls(game::kGifSend).size(), before + 1);
    const RecordedCall& call = stand_ins_.Calls(game::kGifSend).back();
    EXPECT_EQ(static_cast<u32>(call.Arg(0)), k.start);
    EXPECT_EQ(call.Arg(1), k.count);
    EXPECT_EQ(call.Ra(), 0x1146c0u);
    EXPECT_EQ(Get32(game::kBufferIndex), k.index_after);
    EXPECT_EQ(Get32(game::kHudStart), k.start) << "the start is left";
    EXPECT_EQ(Get32(game::kHudWrite), k.start + k.bytes) << "the write pointer is left";
  }
}

TEST_F(HudPacket, TextureSetUpAppendsTex1Tex0AndClamp) {
  const u32 p = kBuffer0 + 0x30;
  OpenAt(p);
  MemorySnapshot snap({{kBuffer0, 0x200}});
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 0x123456789ABCDEF0ull);
  CallGuest(ctx, game::kTexSetup);
  ExpectWords(p, {3, 0x10004000, 0xE, 0}, "A+D tag");
  EXPECT_EQ(Get64(p + 16), 0u);
  EXPECT_EQ(Get64(p + 24), 0x14u);
  EXPECT_EQ(Get64(p + 32), 0x123456789ABCDEF0ull) << "the whole TEX0 value";
  EXPECT_EQ(Get64(p + 40), 0x06u);
  EXPECT_EQ(Get64(p + 48), 0u);
  EXPECT_EQ(Get64(p + 56), 0x08u);
  EXPECT_EQ(Get32(game::kHudWrite), p + 64);
  EXPECT_EQ(snap.ChangesOutside({{p, 64}}), "");
}

TEST_F(HudPacket, AlphaWritePacksTheFieldsUnmasked) {
  struct Case {
    u64 a, b, c, d, fix, want;
  };
  // Values by hand: A | B << 2 | C << 4 | D << 6 | FIX << 32 over 64 bits; in the last case
  // D's bit 58 and FIX's bit 32 shift out past bit 63.
  for (const Case& k : {Case{0, 1, 0, 1, 0x80, 0x0000008000000044ull}, Case{0, 2, 0, 1, 0, 0x48},
                        Case{2, 0, 0, 1, 0, 0x42},
                        Case{1, 0, 0, 0x0400000000000003ull, 0x100000001ull, 0x00000001000000C1ull}}) {
    SCOPED_TRACE(k.want);
    const u32 p = kBuffer1 + 0x10;
    OpenAt(p);
    MemorySnapshot snap({{kBuffer1, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a, k.b, k.c, k.d, k.fix});
    CallGuest(ctx, game::kAlpha);
    ExpectWords(p, {1, 0x10004000, 0xE, 0}, "A+D tag");
    EXPECT_EQ(Get64(p + 16), k.want);
    EXPECT_EQ(Get64(p + 24), 0x42u);
    EXPECT_EQ(Get32(game::kHudWrite), p + 32);
    EXPECT_EQ(snap.ChangesOutside({{p, 32}}), "");
  }
}

// S and T (29/255 for the negative height): texel / 255 with the quotient truncated toward zero, as the guest FPU
// divides (exact rationals rounded down to float32 with Python's fractions and numpy).
constexpr u32 k64 = 0x3e808080, k32 = 0x3e008080, k76 = 0x3e989898, k47 = 0x3e3cbcbc, kOne = 0x3F800000;

struct GlyphCase {
  const char* what;
  u32 routine;
  i32 x, y, w, h;
  float u0, v0, u1, v1;  // the scaled glyph's corners; the glyph takes u0, v0 only
  u32 x0, y0, x1, y1, s0, t0, s1, t1;
};

TEST_F(HudPacket, GlyphsAppendATexturedSpriteAtTheWritePointer) {
  for (const GlyphCase& k : {
           // clang-format off
           GlyphCase{"glyph", game::kGlyph, 100, 51, 12, 15, 64, 32, 0, 0, 0x7240, 0x7A90, 0x7300, 0x7B00, k64, k32,
                     k76, k47},
           GlyphCase{"glyph at negative y", game::kGlyph, -5, -7, 12, -3, 64, 32, 0, 0, 0x6BB0, 0x78D0, 0x6C70, 0x78C0,
                     k64,
                     k32, k76, 0x3de8e8e8},
           GlyphCase{"scaled glyph", game::kScaled, 100, 51, 24, 30, 64, 32, 76, 47, 0x7240, 0x7A90, 0x73C0, 0x7B80,
                     k64, k32,
                     k76, k47},
           // clang-format on
       }) {
    SCOPED_TRACE(k.what);
    const u32 p = kBuffer0 + 0x40;
    OpenAt(p);
    MemorySnapshot snap({{kBuffer0, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u64>(static_cast<i64>(k.x)), static_cast<u64>(static_cast<i64>(k.y)),
                  static_cast<u64>(static_cast<i64>(k.w)), static_cast<u64>(static_cast<i64>(k.h)), 0x1234, kColour});
    SetFloatArg(ctx, 0, k.u0);
    SetFloatArg(ctx, 1, k.v0);
    SetFloatArg(ctx, 2, k.u1);
    SetFloatArg(ctx, 3, k.v1);
    CallGuest(ctx, k.routine);
    ExpectWords(p, {0x00008002, 0x302B4000, 0x412, 0}, "tag");
    EXPECT_EQ(Get32(p + 16), k.s0);
    EXPECT_EQ(Get32(p + 20), k.t0);
    EXPECT_EQ(Get32(p + 24), kOne);
    ExpectWords(p + 48, {k.x0, k.y0, 0x00FFFFF0, 0x10}, "first XYZ2");
    EXPECT_EQ(Get32(p + 64), k.s1);
    EXPECT_EQ(Get32(p + 68), k.t1);
    EXPECT_EQ(Get32(p + 72), kOne);
    ExpectWords(p + 80, {0x11, 0x22, 0x33, 0x44}, "RGBAQ");
    ExpectWords(p + 96, {k.x1, k.y1, 0x00FFFFF0, 0x10}, "second XYZ2");
    EXPECT_EQ(Get32(game::kHudWrite), p + 112);
    // The fourth ST words and the first vertex's RGBAQ keep what the buffer held.
    EXPECT_EQ(snap.ChangesOutside({{p, 28}, {p + 48, 28}, {p + 80, 32}}), "");
  }
}

TEST_F(HudPacket, FlatRectangleIsWhiteWithItsAlphaOnTheSecondVertex) {
  const u32 p = kBuffer1 + 0x20;
  OpenAt(p);
  MemorySnapshot snap({{kBuffer1, 0x200}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {100, 51, 12, 15, 0x40});
  CallGuest(ctx, game::kWhiteSprite);
  ExpectWords(p, {0x00008002, 0x20234000, 0x41, 0}, "tag");
  ExpectWords(p + 32, {0x7240, 0x7A90, 0x00FFFFF0, 0x10}, "first XYZ2");
  ExpectWords(p + 48, {255, 255, 255, 0x40}, "RGBAQ");
  ExpectWords(p + 64, {0x7300, 0x7B00, 0x00FFFFF0, 0x10}, "second XYZ2");
  EXPECT_EQ(Get32(game::kHudWrite), p + 80);
  EXPECT_EQ(snap.ChangesOutside({{p, 16}, {p + 32, 48}}), "") << "the first RGBAQ is not written";
}

TEST_F(HudPacket, SelfContainedSpriteSendsItsOwnPacketAndFlips) {
  Put32(game::kBufferIndex, 1);
  Put32(game::kHudStart, 0x70000020);
  Put32(game::kHudWrite, 0x70000090);
  const u32 corners = 0x01C00100, st = 0x01C00200;
  PutWords(corners, {0x7240, 0x7A90, 0xFFFE0, 0x10, 0x7300, 0x7B00, 0xFFFE0, 0x10});
  PutWords(st, {0x3e808080, 0x3e008080, 0x3e989898, 0x3e3cbcbc});
  stand_ins_.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 176)});
  MemorySnapshot snap({{kBuffer0, 0x200}, {kBuffer1, 0x200}, {0x70000000, 0x100}, {game::kRadarCentreX, 0x10}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kColour, corners, 0x0123456789ABCDEFull, st, 0x300B4000});
  CallGuest(ctx, game::kSprite1144A0);
  ASSERT_EQ(stand_ins_.Calls(game::kGifSend).size(), 1u);
  const RecordedCall& call = stand_ins_.Calls(game::kGifSend)[0];
  EXPECT_EQ(static_cast<u32>(call.Arg(0)), kBuffer1);
  EXPECT_EQ(call.Arg(1), 11u);
  EXPECT_EQ(call.Ra(), 0x114658u);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  const u32 b = kBuffer1;
  ExpectWords(b, {3, 0x10004000, 0xE, 0}, "A+D tag");
  ExpectWords(b + 16, {0, 0, 0x14, 0}, "TEX1_1");
  ExpectWords(b + 32, {0x89ABCDEF, 0x01234567, 0x06, 0}, "TEX0_1");
  ExpectWords(b + 48, {0, 0, 0x08, 0}, "CLAMP_1");
  ExpectWords(b + 64, {0x00008002, 0x300B4000, 0x412, 0}, "sprite tag");
  ExpectWords(b + 80, {0x3e808080, 0x3e008080, kOne, 0}, "ST 0");
  ExpectWords(b + 96, {0x11, 0x22, 0x33, 0x44}, "RGBAQ 0");
  ExpectWords(b + 112, {0x7240, 0x7A90, 0xFFFE0, 0x10}, "XYZ2 0");
  ExpectWords(b + 128, {0x3e989898, 0x3e3cbcbc, kOne, 0}, "ST 1");
  ExpectWords(b + 144, {0x11, 0x22, 0x33, 0x44}, "RGBAQ 1");
  ExpectWords(b + 160, {0x7300, 0x7B00, 0xFFFE0, 0x10}, "XYZ2 1");
  ASSERT_EQ(call.windows.size(), 1u);
  EXPECT_EQ(call.windows[0], GetBytes(b, 176)) << "the packet is whole when the send starts";
  ExpectWords(0x70000090, {0x00008002, 0x300B4000, 0x412, 0}, "staged sprite tag");
  ExpectWords(0x700000a0, {3, 0x10004000, 0xE, 0}, "staged A+D tag");
  EXPECT_EQ(Get32(0x700000e4), b + 176);
  EXPECT_EQ(Get32(game::kHudStart), 0x70000020u) << "the HUD packet words are left";
  EXPECT_EQ(Get32(game::kHudWrite), 0x70000090u);
  EXPECT_EQ(snap.ChangesOutside({{b, 176}, {0x70000090, 32}, {0x700000e4, 4}}), "");
}

// The packet through the real PATH3 send, DMA channel 2, GIF and software GS: the register
// writes the primitives appended reach the GS's context 1.
TEST(HudPacketToGs, AlphaAndTextureSetUpReachContextOne) {
  GuestTable table;
  for (u32 a : {game::kOpenHudPacket, game::kSend, game::kTexSetup, game::kAlpha, game::kGifSend}) AddGameRow(table, a);
  table.Register();
  zo2zori::InstallDevices();
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  zo2zori::gs::TheGs().contexts[0].clamp = 0x5;
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kOpenHudPacket);
  ctx = NewGuestContext();
  SetArgs(ctx, {0, 1, 0, 1, 0x80});
  CallGuest(ctx, game::kAlpha);
  ctx = NewGuestContext();
  SetArg(ctx, 0, 0x0123456789ABCDEFull);
  CallGuest(ctx, game::kTexSetup);
  ctx = NewGuestContext();
  CallGuest(ctx, game::kSend);
  zo2zori::gs::TheGs().Finish();
  const zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  EXPECT_EQ(gs.contexts[0].alpha, 0x0000008000000044ull);
  EXPECT_EQ(gs.contexts[0].tex0, 0x0123456789ABCDEFull);
  EXPECT_EQ(gs.contexts[0].tex1, 0u);
  EXPECT_EQ(gs.contexts[0].clamp, 0u) << "REPEAT in both directions";
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

}  // namespace
