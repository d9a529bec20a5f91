// The rectangle and sprite packets: each builder's packet in the current buffer read by the
// independent GIF reader (00231d48_gif_model.py) for worked edge cases, its exact words where the
// reader keeps only the low bits, the count and return address the send receives; then for real,
// each packet sent by the real send over DMA channel 2 into the software GS and the frame's pixels
// checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

using Lines = std::vector<std::string>;

// Input record for both rectangle builders, whose units differ. The flat one takes sixteenths of a
// pixel, so x 50 lands at 0x6C00 + 0x32; the two-colour one takes whole pixels, so x 10 lands at
// 0x6C00 + 0xA0. Both halve y.
struct Rect {
  i32 x0, y0, x1, y1;
  // colour2 is the right-hand colour of the two-colour rectangle; the flat cases leave it 0.
  u32 alpha, colour, colour2, depth;
};
// The offsets follow the guest's record, not this struct: a zero word at 16 sits between the
// corners and alpha, so a Rect cannot be copied over byte for byte.
u32 PutRect(FixtureHeap& heap, const Rect& r) {
  return heap.Record(48, {U32(0, static_cast<u32>(r.x0)), U32(4, static_cast<u32>(r.y0)),
                          U32(8, static_cast<u32>(r.x1)), U32(12, static_cast<u32>(r.y1)), U32(16, 0),
                          U32(20, r.alpha), U32(24, r.colour), U32(28, r.colour2), U32(32, r.depth)});
}

// The colour is signed because the builder compares it as signed: -1 counts as below 256 and is
// repeated whole into R, G and B, where splitting it into bytes would give G and B 0xFF.
struct SpriteRec {
  u64 tex0;
  i16 width, height;
  i32 u0, v0, u1, v1;
  i16 x, y;
  u32 alpha;
  i32 colour;
  u32 depth;
  u8 blend;
};
// Size and position go in as halfwords, so a negative value such as -16 is stored as 0xFFF0 and
// the builder has to sign-extend it to land left of x.
u32 PutSprite(FixtureHeap& heap, const SpriteRec& s) {
  return heap.Record(48, {U64(0, s.tex0), U16(8, static_cast<u16>(s.width)), U16(10, static_cast<u16>(s.height)),
                          U32(12, static_cast<u32>(s.u0)), U32(16, static_cast<u32>(s.v0)),
                          U32(20, static_cast<u32>(s.u1)), U32(24, static_cast<u32>(s.v1)),
                          U16(28, static_cast<u16>(s.x)), U16(30, static_cast<u16>(s.y)), U32(32, s.alpha),
                          U32(36, static_cast<u32>(s.colour)), U32(40, s.depth), U8(44, s.blend)});
}

// The builder run on record with the send stood in: the packet read from the current buffer.
struct Built {
  Lines lines;
  // qwc is the send's argument, a count of 16-byte quadwords. ra is the return address the send
  // sees, which tells a jump into the send from a call that comes back to the builder.
  u32 qwc = 0, ra = 0;
  u64 v0 = 0;
  std::vector<u32> words;
};
// Runs one builder against a stood-in send, so the packet stays in the buffer to be read. The
// count comes from the send's argument, not from the caller, so a wrong count shows both in qwc
// and in where the reader ends.
Built Build(u32 builder, u32 record, u32 index = 1) {
  LayBuffers(index);
  // 192 bytes are 12 quadwords, more than the longest packet built here (9), so at least 48
  // poisoned bytes remain behind it to show a write past the end.
  Poison(BufferOf(index), 192);
  StandIns s;
  // An arbitrary result: finding it in the builder's v0 shows that the send's return value is
  // passed through.
  s.Add(game::kSend232688, StandIns::Returns(0x5EAD));
  const CallResult r = Call(builder, {record});
  Built b;
  EXPECT_EQ(s.Calls(game::kSend232688).size(), 1u);
  // An ASSERT cannot be used in a function that returns a value, so the missing call is reported
  // by the EXPECT above and the empty result keeps the [0] below from reading past the list.
  if (s.Calls(game::kSend232688).empty()) return b;
  b.qwc = static_cast<u32>(s.Calls(game::kSend232688)[0].Arg(0));
  b.ra = s.Calls(game::kSend232688)[0].Ra();
  b.v0 = r.v0;
  b.lines = ReadPacket(BufferOf(index), b.qwc);
  b.words = GetWords(BufferOf(index), 4 * b.qwc);
  for (u32 i = 16 * b.qwc; i < 192; ++i) EXPECT_EQ(Get8(BufferOf(index) + i), 0xCD) << "past the packet " << i;
  EXPECT_EQ(Get32(game::kGifHalfIndex), index) << "the builder leaves the index to the send";
  return b;
}

// A sprite needs both sides above 16 units, that is, more than one pixel: 17 by 17 gives two
// vertices, while a side of 16 or a negative one (50 to 10) gives a single point at the first
// corner. Bit 0x40 of PRIM, blending, is clear for alpha 128 and set for 127 and 129. Y is halved
// with an arithmetic shift, so -1 stays -1 (0x78FF) and 17 becomes 8 (0x7908).
TEST(SubmenuFlatRect, SpriteOrPointByTheSidesAndBlendByTheAlpha) {
  struct Case {
    Rect r;
    Lines lines;
  };
  // clang-format off
  const Case cases[] = {
      {{0, 0, 17, 17, 128, 0x00FF8040, 0, 9},
       {"tag 2 1 1 10e 0 2 51", "rgbaq ff 80 40 80", "xyz2 6c00 7900 9 0", "rgbaq ff 80 40 80",
        "xyz2 6c11 7908 9 0", "end 5"}},
      {{0, 0, 16, 400, 127, 0x00FF8040, 0, 9},
       {"tag 1 1 1 140 0 2 51", "rgbaq ff 80 40 7f", "xyz2 6c00 7900 9 0", "end 3"}},
      {{0, 0, 400, 16, 129, 0x00FF8040, 0, 9},
       {"tag 1 1 1 140 0 2 51", "rgbaq ff 80 40 81", "xyz2 6c00 7900 9 0", "end 3"}},
      {{50, 33, 10, 400, 128, 7, 0, 9}, {"tag 1 1 1 100 0 2 51", "rgbaq 0 0 7 80", "xyz2 6c32 7910 9 0", "end 3"}},
      {{-16, -1, 200, 300, 129, 0x80112233, 0, 0xF5243},
       {"tag 2 1 1 14e 0 2 51", "rgbaq 11 22 33 81", "xyz2 6bf0 78ff f5243 0", "rgbaq 11 22 33 81",
        "xyz2 6cc8 7996 f5243 0", "end 5"}},
  };
  // clang-format on
  for (const Case& k : cases) {
    // x1 differs in each case, so it is enough to name the failing one.
    SCOPED_TRACE(k.r.x1);
    Rows rows({game::kFlatRect});
    FixtureHeap heap;
    const Built b = Build(game::kFlatRect, PutRect(heap, k.r));
    EXPECT_EQ(b.lines, k.lines);
    // Six lines are the tag, two colour and position pairs and the end, 1 + 4 quadwords; a point
    // has one pair, 1 + 2 quadwords.
    EXPECT_EQ(b.qwc, k.lines.size() == 6 ? 5u : 3u);
    EXPECT_EQ(b.ra, kReturnSentinel) << "a jump: the builder's caller's ra";
    EXPECT_EQ(b.v0, 0x5EADu);
  }
}

// The reader prints red as 11 for 0x80112233, which would hide the sign extension; the raw word is
// 0xFFFF8011. In the tag, 0x8002 is two loops with the end-of-packet bit, and bits 15 to 25 of
// 0x20A74000 hold PRIM 0x14E.
TEST(SubmenuFlatRect, TheWordsCarryTheSignExtendedRedHalfwordAndTheWholeWords) {
  Rows rows({game::kFlatRect});
  FixtureHeap heap;
  const Built b = Build(game::kFlatRect, PutRect(heap, {-16, -1, 200, 300, 129, 0x80112233, 0, 0xF5243}));
  EXPECT_EQ(b.words, (std::vector<u32>{0x8002, 0x20A74000, 0x51, 0,                 //
                                       0xFFFF8011, 0x22, 0x33, 129, 0x6BF0, 0x78FF, 0xF5243, 0,  //
                                       0xFFFF8011, 0x22, 0x33, 129, 0x6CC8, 0x7996, 0xF5243, 0}));
}

// A triangle strip in the order top left, top right, bottom left, bottom right, so the colours
// alternate A, B, A, B. Y 20 is halved and scaled to sixteenths, 20 x 8 = 0xA0, giving 0x79A0.
// Unlike the flat rectangle, it keeps the blend bit (PRIM 0x14C) at alpha 128.
TEST(SubmenuTwoColourRect, FourVerticesLeftInColourARightInColourB) {
  Rows rows({game::kTwoColourRect, game::kCopyQuad});
  FixtureHeap heap;
  const u32 record = PutRect(heap, {10, 20, 110, 60, 128, 0x00FF8040, 0x80112233, 7});
  LayBuffers(0);
  StandIns s;
  s.Add(game::kSend232688, StandIns::Returns(0x77));
  // The window is taken while the send is running, because the two colour quadwords live in the
  // builder's stack frame, which is given back on return.
  s.Capture(game::kSend232688, {StandIns::At(kTestSp - 32, 32)});
  const CallResult r = Call(game::kTwoColourRect, {record});
  ASSERT_EQ(s.Calls(game::kSend232688).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSend232688)[0].Arg(0), 9u);
  // An address inside the builder, not the sentinel: here the send is called and returns to the
  // builder, which still has a frame to release.
  EXPECT_EQ(s.Calls(game::kSend232688)[0].Ra(), 0x002329D4u);
  EXPECT_EQ(r.v0, 0x77u);
  EXPECT_EQ(ReadPacket(kBuffer0, 9),
            (Lines{"tag 4 1 1 14c 0 2 51", "rgbaq ff 80 40 80", "xyz2 6ca0 79a0 7 0", "rgbaq 11 22 33 80",
                   "xyz2 72e0 79a0 7 0", "rgbaq ff 80 40 80", "xyz2 6ca0 7ae0 7 0", "rgbaq 11 22 33 80",
                   "xyz2 72e0 7ae0 7 0", "end 9"}));
  // Byte 16 is the first vertex's colour, right after the tag; the second vertex's is one 32-byte
  // vertex further, at 48.
  EXPECT_EQ(GetWords(kBuffer0 + 16, 4), (std::vector<u32>{0xFF, 0x80, 0x40, 128}));
  EXPECT_EQ(GetWords(kBuffer0 + 48, 4), (std::vector<u32>{0xFFFF8011, 0x22, 0x33, 128})) << "c >> 16, arithmetic";
  EXPECT_EQ(WordsOf(s.Calls(game::kSend232688)[0].windows[0]),
            (std::vector<u32>{0xFF, 0x80, 0x40, 128, 0xFFFF8011, 0x22, 0x33, 128}))
      << "the colour quadwords at the 32-byte frame's base and 16 above";
}

// With the copy stood in too, no colours reach the packet; the test looks at the pointers handed
// to the copy and at the order of the calls.
TEST(SubmenuTwoColourRect, EachVertexColourIsOneQuadwordCopyFromTheFrame) {
  Rows rows({game::kTwoColourRect});
  FixtureHeap heap;
  const u32 record = PutRect(heap, {0, 0, 1, 1, 3, 0x010203, 0x040506, 0});
  LayBuffers(1);
  StandIns s;
  s.Add(game::kCopyQuad);
  s.Add(game::kSend232688);
  Call(game::kTwoColourRect, {record});
  ASSERT_EQ(s.Calls(game::kCopyQuad).size(), 4u);
  for (u32 j = 0; j < 4; ++j) {
    const RecordedCall& c = s.Calls(game::kCopyQuad)[j];
    // 16 skips the tag, and 32 is one vertex: a colour quadword and a position quadword.
    EXPECT_EQ(c.Arg(0), kBuffer1 + 16 + 32 * j);
    // Odd vertices are the right-hand ones and take colour B from 16 bytes above colour A.
    EXPECT_EQ(c.Arg(1), kTestSp - 32 + (j % 2 == 1 ? 16 : 0));
    EXPECT_EQ(c.Ra(), 0x00232898u);
  }
  // The send must come last, since it hands over the buffer that the copies fill.
  EXPECT_EQ(s.Order(),
            (std::vector<u32>{game::kCopyQuad, game::kCopyQuad, game::kCopyQuad, game::kCopyQuad, game::kSend232688}));
}

// A colour below 256 is a grey level (200 gives c8 c8 c8), while 256 is split into bytes as 0 1 0.
// Texel coordinates are scaled by 16, so u 64 becomes 400. The far corner adds the size before
// halving: y 15 with height 17 gives 32 / 2 = 16 (0x7910), where halving each part first would
// give 7 + 8 = 15. A negative width runs the sprite leftwards, from 6bff to 6bef.
TEST(SubmenuSprite, TexturedSpritePacketByColourBlendAndCorners) {
  struct Case {
    SpriteRec s;
    Lines lines;
  };
  // Both halves have to pass through unchanged; the reader prints the low word first, then the
  // high one.
  constexpr u64 kTex0 = 0x8007908621412B30ull;
  const Case cases[] = {
      {{kTex0, 160, 17, 0, 2, 64, 3, 100, 15, 128, 200, 5, 1},
       {"tag 1 0 0 0 0 1 e", "ad 6 21412b30 80079086", "tag 2 1 1 116 0 3 513", "uv 0 20", "rgbaq c8 c8 c8 80",
        "xyz2 6c64 7907 5 0", "uv 400 30", "rgbaq c8 c8 c8 80", "xyz2 6d04 7910 5 0", "end 9"}},
      {{kTex0, 16, 16, 1, 1, 2, 2, 0, 0, 100, 256, 0, 1},
       {"tag 1 0 0 0 0 1 e", "ad 6 21412b30 80079086", "tag 2 1 1 156 0 3 513", "uv 10 10", "rgbaq 0 1 0 64",
        "xyz2 6c00 7900 0 0", "uv 20 20", "rgbaq 0 1 0 64", "xyz2 6c10 7908 0 0", "end 9"}},
      {{kTex0, -16, 33, 0, 0, 0, 0, -1, -1, 128, -1, 0, 0},
       {"tag 1 0 0 0 0 1 e", "ad 6 21412b30 80079086", "tag 2 1 1 156 0 3 513", "uv 0 0", "rgbaq ff ff ff 80",
        "xyz2 6bff 78ff 0 0", "uv 0 0", "rgbaq ff ff ff 80", "xyz2 6bef 7910 0 0", "end 9"}},
      {{kTex0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 0x00ABCDEF, 0, 2},
       {"tag 1 0 0 0 0 1 e", "ad 6 21412b30 80079086", "tag 2 1 1 156 0 3 513", "uv 0 0", "rgbaq ab cd ef 80",
        "xyz2 6c00 7900 0 0", "uv 0 0", "rgbaq ab cd ef 80", "xyz2 6c00 7900 0 0", "end 9"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.s.colour);
    Rows rows({game::kSpriteB});
    FixtureHeap heap;
    const Built b = Build(game::kSpriteB, PutSprite(heap, k.s), 0);
    EXPECT_EQ(b.lines, k.lines);
    // The texture tag and its register write, the vertex tag, then two vertices of three
    // quadwords: 3 + 6.
    EXPECT_EQ(b.qwc, 9u);
    EXPECT_EQ(b.ra, kReturnSentinel);
  }
}

// Blending is off just for the pair blend 1 and alpha 128; either one alone leaves it on, as does
// a blend byte of 2 or 0xFF. The two tag words differ in bit 0x40 of PRIM, 0x116 against 0x156.
TEST(SubmenuSprite, TheUpperTagWordByBlendModeAndAlphaAndTheWholeColourWords) {
  struct Case {
    u8 blend;
    u32 alpha, word;
  };
  for (const Case& k : {Case{1, 128, 0x308B4000}, Case{1, 100, 0x30AB4000}, Case{0, 128, 0x30AB4000},
                        Case{2, 128, 0x30AB4000}, Case{0xFF, 128, 0x30AB4000}}) {
    SCOPED_TRACE(::testing::Message() << int(k.blend) << " " << k.alpha);
    Rows rows({game::kSpriteB});
    FixtureHeap heap;
    const Built b = Build(game::kSpriteB, PutSprite(heap, {6, 0, 0, 0, 0, 0, 0, 0, 0, k.alpha, -1, 0, k.blend}));
    // Build returns no words if the send was not reached, so the size is asserted before the fixed
    // indices below are used.
    ASSERT_EQ(b.words.size(), 36u);
    // Word 9 is the second word of the vertex tag, which follows the texture tag (words 0 to 3)
    // and the register write (4 to 7).
    EXPECT_EQ(b.words[9], k.word);
    // Words 12 to 15 are the first vertex's texel coordinates, so its colour is words 16 to 19.
    EXPECT_EQ(std::vector<u32>(b.words.begin() + 16, b.words.begin() + 20),
              (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, k.alpha}));
  }
  // Colour 0x01230000: R = the word >> 16, not masked.
  Rows rows({game::kSpriteB});
  FixtureHeap heap;
  const Built b = Build(game::kSpriteB, PutSprite(heap, {6, 0, 0, 0, 0, 0, 0, 0, 0, 128, 0x01238899, 0, 0}));
  EXPECT_EQ(std::vector<u32>(b.words.begin() + 16, b.words.begin() + 19), (std::vector<u32>{0x0123, 0x88, 0x99}));
}

// ---- on the software GS ----

constexpr u32 kTexels = 0x1000, kTexel = 0x80306090;

TEST(SubmenuPacketsOnGs, AFlatSpriteAndAPointCoverTheirPixels) {
  Rows rows({game::kFlatRect, game::kSend232688});
  gs::Gs& gs = MenuGs();
  LayBuffers(0);
  FixtureHeap heap;
  // Pixels 10 .. 29 across; y 320 .. 960 in 1/16 pixels, halved: rows 10 .. 29.
  Call(game::kFlatRect, {PutRect(heap, {160, 320, 480, 960, 128, 0x00405060, 0, 0})});
  gs.Finish();
  gs.FinishJobs();
  EXPECT_EQ(WrongPixels(gs, 10, 10, 30, 30, 0x80605040), 0u) << "R 0x40, G 0x50, B 0x60, A 0x80";
  // A point at pixel (100, 50): one pixel, blended over the fill with ALPHA_1 0 (the source colour).
  Call(game::kFlatRect, {PutRect(heap, {1600, 1600, 1610, 1700, 64, 0x00102030, 0, 0})});
  gs.Finish();
  gs.FinishJobs();
  // Alpha is masked off, so the check is on the colour alone. The rectangle is 10 units wide,
  // below the limit for a sprite, which is why one pixel appears; y 1600 is halved to 800, or row
  // 50.
  EXPECT_EQ(FramePixel(gs, 100, 50) & 0xFFFFFF, 0x302010u);
  EXPECT_EQ(WrongPixels(gs, 10, 10, 30, 30, 0x80605040), 1u) << "only the point's pixel besides the sprite";
  // Two packets have gone out since the index was laid at 0, so it is back where it began.
  EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
}

// Colour A is pure red and colour B pure blue, so each end of the ramp can be read from its own
// byte of the pixel.
TEST(SubmenuPacketsOnGs, ATwoColourRectangleShadesFromLeftToRight) {
  Rows rows({game::kTwoColourRect, game::kCopyQuad, game::kSend232688});
  gs::Gs& gs = MenuGs();
  LayBuffers(1);
  FixtureHeap heap;
  // Whole pixels: x 100 .. 164, y 40 .. 80 halved: rows 20 .. 39.
  Call(game::kTwoColourRect, {PutRect(heap, {100, 40, 164, 80, 128, 0x00F00000, 0x000000F0, 0})});
  gs.Finish();
  gs.FinishJobs();
  for (u32 y = 20; y < 40; ++y) {
    EXPECT_EQ(FramePixel(gs, 100, y) & 0xFFFFFF, 0x0000F0u) << "colour A at the left edge, row " << y;
    const u32 right = FramePixel(gs, 163, y);
    // Pixel 163 is 63/64 of the way across: red has fallen to about 240 / 64 = 3.75 and blue has
    // risen to about 236 (0xEC), so both limits leave room for rounding.
    EXPECT_LE(right & 0xFF, 8u);
    EXPECT_GE(right >> 16 & 0xFF, 0xE0u) << "close to colour B at the right edge";
  }
  // One pixel beyond each side keeps the fill; the right and bottom coordinates, 164 and 40, are
  // not drawn themselves.
  EXPECT_EQ(FramePixel(gs, 99, 25), kFill);
  EXPECT_EQ(FramePixel(gs, 164, 25), kFill);
  EXPECT_EQ(FramePixel(gs, 120, 19), kFill);
  EXPECT_EQ(FramePixel(gs, 120, 40), kFill);
  // One send from index 1 leaves 0, the other buffer.
  EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
}

TEST(SubmenuPacketsOnGs, ATexturedSpriteCoversItsRectangleInTheTexelColour) {
  Rows rows({game::kSpriteB, game::kSend232688});
  gs::Gs& gs = MenuGs();
  // A uniform texture makes the result independent of which texel is sampled, so the test is about
  // the area covered and the colour, not the mapping.
  for (u32 y = 0; y < 64; ++y)
    for (u32 x = 0; x < 64; ++x) gs.memory.Write(kTexels, 1, x, y, 0, kTexel);
  LayBuffers(0);
  FixtureHeap heap;
  // PSMCT32 64 x 64 at kTexels, TCC 1, MODULATE; vertex colour 128 keeps the texel.
  const u64 tex0 = kTexels | u64{1} << 14 | u64{6} << 26 | u64{6} << 30 | u64{1} << 34;
  // x 200 .. 232 pixels (3200, width 512); y 1600, height 1280 halved: rows 50 .. 89.
  Call(game::kSpriteB, {PutSprite(heap, {tex0, 512, 1280, 0, 0, 32, 40, 3200, 1600, 128, 128, 0, 1})});
  gs.Finish();
  gs.FinishJobs();
  EXPECT_EQ(WrongPixels(gs, 200, 50, 232, 90, kTexel, true), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
