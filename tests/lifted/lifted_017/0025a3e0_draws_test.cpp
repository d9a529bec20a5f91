// Tests of hub submenu 2's stream picture sprite and screen veil (generated/guest/lifted_017/
// 0025a3e0.cpp): the GIF packets quadword by quadword, the colour quadwords and float arguments
// the sprite writer receives, the send, and the cases that draw nothing. The sprite writer and
// the send are recording stand-ins; the veil's clear of its first colour is the real memset.
#include <gtest/gtest.h>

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

constexpr u32 kVeil = 0x0025C000;
constexpr u32 kWork = 0x01000040;
constexpr u32 kBuffer0 = 0x00B00000, kBuffer1 = 0x00B10000;
constexpr u64 kTex0Toggled = 0x1122334455667788ull, kTex0Plain = 0x0102030405060708ull;

// Both buffers are filled with Poison's default byte, which the tests read back as 0xCD, so a
// write beyond the expected packet or into the buffer not chosen by the index shows up as a
// changed byte.
void LayPacketBuffers(u32 index) {
  Put32(game::kBufferIndex, index);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer0, 0x200);
  Poison(kBuffer1, 0x200);
}

// The writer stand-in: answers the end of the two sprites it stands for (UV, RGBAQ, XYZ2 each
// with a texture pair, RGBAQ, XYZ2 without) and shows the colour quadword at a2.
void AddWriter(StandIns& s) {
  // It writes nothing at a0 and only answers an advanced pointer, so the buffer past the packet's
  // head keeps its poison. Three quadwords for each of two corners make 96 bytes with a texture
  // pair, two for each make 64 without.
  s.Add(game::kSpriteWriter, [](Context& c) {
    const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
    c.gpr[lifted::kV0] = Arg32(a0 + (c.gpr[lifted::kA1] != 0 ? 96 : 64));
  });
  // The colour stands in the calling routine's own stack frame, so its 16 bytes are recorded at
  // the moment of the call.
  s.Capture(game::kSpriteWriter, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Add(game::kSender, StandIns::ReturnsPair(0x51, 0x52));
}

std::vector<u32> Colour(u32 r, u32 g, u32 b, u32 a) { return {r, g, b, a}; }

// The alpha picks the sprite tag's blend bit, the toggle byte picks which of the two TEX0 words is
// used, and the buffer index picks the packet's address. The cases vary them together, so each
// row's expected values follow from its own settings.
TEST(Hub2StreamPicture, PacketOfTheNewestPicture) {
  struct Case {
    const char* name;
    u64 alpha;
    u8 toggle;
    u16 count;
    u32 index;
    u32 prim_word;  // second word of the sprite tag
    u64 tex0;
  };
  // The sprite tag's PRIM field starts at bit 15 of its second word: 0x308B4000 holds 0x116 and
  // 0x30AB4000 holds 0x156, which differ in the alpha blending bit 0x40. Only an alpha of exactly
  // 128 in the whole 64-bit a0 leaves it clear. The count 0x8000 still draws, so the halfword is
  // not taken as a signed number that must be positive.
  const std::vector<Case> cases = {
      {"opaque, toggle 1", 128, 1, 5, 0, 0x308B4000, kTex0Toggled},
      {"alpha 0, toggle 0", 0, 0, 180, 1, 0x30AB4000, kTex0Plain},
      {"alpha 129, toggle 0xff", 129, 0xFF, 1, 0, 0x30AB4000, kTex0Toggled},
      {"alpha 256 blends with alpha byte 0", 256, 0, 0x8000, 1, 0x30AB4000, kTex0Plain},
      {"a0 128 in the low word only is not 128", 0x100000080ull, 0, 2, 0, 0x30AB4000, kTex0Plain},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kStreamPicture});
    StandIns s;
    AddWriter(s);
    LayPacketBuffers(k.index);
    Put32(game::kWorkAreaWord, kWork);
    Put8(kWork + 13968, k.toggle);
    Put16(kWork + 13970, k.count);
    Put64(0x004372C8, kTex0Toggled);
    Put64(0x004372D0, kTex0Plain);
    PutF32(game::kPictureDepth, 3.5f);
    Context ctx = NewGuestContext();
    // Taken before the call, because the routine's 48-byte frame is checked at addresses below the
    // caller's stack pointer.
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The register is set as a whole, since the last case depends on a bit above the low word.
    ctx.gpr[lifted::kA0] = k.alpha;
    SetFloatArg(ctx, 0, 424.0f);
    SetFloatArg(ctx, 1, 96.5f);
    CallGuest(ctx, game::kStreamPicture);
    const u32 e = k.index == 0 ? kBuffer0 : kBuffer1;
    // Seven quadwords, 28 words: a GIF tag with five address-and-data pairs, the pairs themselves
    // (data low, data high, register number, 0), and the sprite tag. In that last tag 0x8002 is
    // two loops with the end-of-packet bit, and 0x513 names the registers from the lowest digit
    // up: UV, RGBAQ, XYZ2.
    const std::vector<u32> head = {5,    0x10000000, 0xE, 0,    0x30003, 0, 0x47, 0, 0x44,       0, 0x42,
                                   0,    0x60,       0,   0x14, 0,       static_cast<u32>(k.tex0),
                                   static_cast<u32>(k.tex0 >> 32),       6, 0,    0xFFFFFFFF, 0, 0x3F,
                                   0,    0x8002,     k.prim_word,         0x513,   0};
    EXPECT_EQ(GetWords(e, 28), head);
    EXPECT_EQ(GetBytes(e + 112, 0x200 - 112), std::vector<u8>(0x200 - 112, 0xCD)) << "left to the writer";
    ASSERT_TRUE(CallsAre(s, {game::kSpriteWriter, game::kSender}));
    const RecordedCall& w = s.Calls(game::kSpriteWriter)[0];
    EXPECT_EQ(w.Arg(0), e + 112);
    EXPECT_EQ(w.Arg(1), 0x00427FB0u);
    EXPECT_EQ(w.Arg(2), sp - 48);
    EXPECT_EQ(w.Ra(), 0x0025BFE8u);
    // The colour takes the low word of a0, so 0x100000080 gives an alpha of 128 here although its
    // primitive is the blending one.
    EXPECT_EQ(WordsOf(w.windows[0]), Colour(128, 128, 128, static_cast<u32>(k.alpha)));
    EXPECT_EQ(std::vector<u32>(w.fpr.begin(), w.fpr.begin() + 5),
              (std::vector<u32>{Bits(424.0f), Bits(96.5f), Bits(128.0f), Bits(128.0f), Bits(3.5f)}));
    const RecordedCall& send = s.Calls(game::kSender)[0];
    // The send gets the writer's answer: 112 bytes of head plus 96 of textured sprite is 208.
    EXPECT_EQ(send.Arg(0), e + 208);
    EXPECT_EQ(send.Ra(), 0x0025BFF0u);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x51u);
    // The TEX0 copies in the frame.
    EXPECT_EQ(Get64(sp - 48 + 16), kTex0Toggled);
    EXPECT_EQ(Get64(sp - 48 + 24), kTex0Plain);
  }
}

TEST(Hub2StreamPicture, NothingBeforeTheFirstUpload) {
  Rows rows({game::kStreamPicture});
  StandIns s;
  AddWriter(s);
  LayPacketBuffers(0);
  Put32(game::kWorkAreaWord, kWork);
  Put8(kWork + 13968, 1);
  // A picture count of 0 is the condition under test; toggle and alpha are laid as in a case that
  // draws.
  Put16(kWork + 13970, 0);
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = 128;
  CallGuest(ctx, game::kStreamPicture, Returns::kWordPair);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  // On this path v1 is left holding the address of the first TEX0 word.
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0x004372C8u);
  EXPECT_EQ(GetBytes(kBuffer0, 0x200), std::vector<u8>(0x200, 0xCD));
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
}

TEST(Hub2ScreenVeil, BlackVeilAndWhiteBand) {
  struct Case {
    u64 alpha;
    u32 prim_word;
  };
  // As with the picture, 128 alone is drawn without blending: PRIM is 0x06 in 0x20034000 and 0x46
  // in 0x20234000. An alpha of 256 blends too, so the comparison is for equality and not for 128
  // or more.
  const std::vector<Case> cases = {{128, 0x20034000}, {0, 0x20234000}, {64, 0x20234000}, {256, 0x20234000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.alpha);
    Rows rows({kVeil, game::kFill});
    StandIns s;
    AddWriter(s);
    LayPacketBuffers(1);
    PutF32(game::kVeilDepth, 7.25f);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The frame is filled with a non-zero byte first, so the black colour read below must come
    // from the routine's own clear and not from memory that was already zero.
    Poison(sp - 96, 96, 0xAB);
    ctx.gpr[lifted::kA0] = k.alpha;
    CallGuest(ctx, kVeil);
    // Three quadwords, 48 bytes. The loop count is 4 here, because each loop carries one corner
    // (RGBAQ, XYZ2) and two sprites have four.
    const std::vector<u32> head = {1, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, 0x8004, k.prim_word, 0x51, 0};
    EXPECT_EQ(GetWords(kBuffer1, 12), head);
    EXPECT_EQ(GetBytes(kBuffer1 + 48, 0x200 - 48), std::vector<u8>(0x200 - 48, 0xCD));
    EXPECT_EQ(GetBytes(kBuffer0, 0x200), std::vector<u8>(0x200, 0xCD));
    ASSERT_TRUE(CallsAre(s, {game::kSpriteWriter, game::kSpriteWriter, game::kSender}));
    const auto& w = s.Calls(game::kSpriteWriter);
    const u32 a = static_cast<u32>(k.alpha);
    EXPECT_EQ(w[0].Arg(0), kBuffer1 + 48);
    EXPECT_EQ(w[0].Arg(1), 0u);
    EXPECT_EQ(w[0].Arg(2), sp - 96);
    EXPECT_EQ(w[0].Ra(), 0x0025C0FCu);
    EXPECT_EQ(WordsOf(w[0].windows[0]), Colour(0, 0, 0, a));
    EXPECT_EQ(std::vector<u32>(w[0].fpr.begin(), w[0].fpr.begin() + 5),
              (std::vector<u32>{0, 0, Bits(640.0f), Bits(448.0f), Bits(7.25f)}));
    // Untextured sprites advance the pointer by 64, so the writer's calls start at 48 and 112 and
    // the send gets 176.
    EXPECT_EQ(w[1].Arg(0), kBuffer1 + 112);
    EXPECT_EQ(w[1].Arg(1), 0u);
    EXPECT_EQ(w[1].Arg(2), sp - 96 + 16);
    EXPECT_EQ(w[1].Ra(), 0x0025C128u);
    EXPECT_EQ(WordsOf(w[1].windows[0]), Colour(255, 255, 255, a));
    // The arguments are x, y, width, height and depth: the band begins at y 144 and is 160 high,
    // so it ends at 304.
    EXPECT_EQ(std::vector<u32>(w[1].fpr.begin(), w[1].fpr.begin() + 5),
              (std::vector<u32>{0, Bits(144.0f), Bits(640.0f), Bits(160.0f), Bits(7.25f)}));
    // f20-f22 saved at sp+64, +72, +80 (CallGuest checks they come back).
    EXPECT_EQ(Get32(sp - 96 + 64), FloatCanary(20));
    EXPECT_EQ(Get32(sp - 96 + 72), FloatCanary(21));
    EXPECT_EQ(Get32(sp - 96 + 80), FloatCanary(22));
    const RecordedCall& send = s.Calls(game::kSender)[0];
    EXPECT_EQ(send.Arg(0), kBuffer1 + 176);
    EXPECT_EQ(send.Ra(), 0x0025C130u);
  }
}

}  // namespace
