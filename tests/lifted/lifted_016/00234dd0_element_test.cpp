// Tests of the outline and bitmap element builders (generated/guest/lifted_016/00234dd0.cpp): the
// packets they send, walked by the independent GIF decoder, against a worked outline and bitmap,
// the colour words and alphas, bitmaps that fill one packet or spill into a second, row widths
// that are not a multiple of 8, source rectangles away from the origin, empty rectangles, the
// calls and the loop charges. The quadword copy is the real routine; the packet sender is a
// stand-in that keeps each packet and flips the index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/lifted/lifted_016/00234dd0_gif_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kElement = 0x01C00010, kBits = 0x01C10000, kRect = 0x01C20000;

u32 X(i32 x) { return static_cast<u32>(x * 16 + 0x6C00); }
u32 Y(i32 y) { return static_cast<u32>(y * 8 + 0x7900); }

struct Outline {
  i32 left, top, right, bottom, colour = 0x123456, alpha = 128, z = 1000;
};

void PutOutline(const Outline& o) {
  Poison(kElement - 16, 256, 0x77);
  PutRecord(kElement, {U32(0, static_cast<u32>(o.left)), U32(4, static_cast<u32>(o.top)),
                       U32(8, static_cast<u32>(o.right)), U32(12, static_cast<u32>(o.bottom)),
                       U32(16, static_cast<u32>(o.colour)), U32(20, static_cast<u32>(o.alpha)),
                       U32(28, static_cast<u32>(o.z))});
}

TEST(OutlineBuilder, WorkedOutlineIsALineStripOfFiveVertices) {
  Rows rows({game::kOutline, game::kCopyQuad});
  GifSenders gs;
  PutOutline(Outline{10, 20, 30, 40});
  const MemorySnapshot element({{kElement - 16, 256}});
  Call(game::kOutline, {kElement});
  ASSERT_EQ(gs.packets.size(), 1u);
  const DecodedGif d = DecodeGif(gs.packets[0].words);
  EXPECT_EQ(d.given, 11u);
  EXPECT_EQ(d.walked, 11u);
  EXPECT_EQ(d.tags[0], (std::vector<u32>{5, 1, 1, 0x102, 0, 2, 1, 5}));
  // Worked numbers: x 9, 31, 31, 9, 9 and y 19, 19, 41, 41, 19, Z 1000 to 1004.
  EXPECT_EQ(X(9), 0x6C90u);
  EXPECT_EQ(X(31), 0x6DF0u);
  EXPECT_EQ(Y(19), 0x7998u);
  EXPECT_EQ(Y(41), 0x7A48u);
  const std::vector<std::vector<u32>> want = {
      // clang-format off
      GifVertex(0x12, 0x34, 0x56, 128, 0x6C90, 0x7998, 1000), GifVertex(0x12, 0x34, 0x56, 128, 0x6DF0, 0x7998, 1001),
      GifVertex(0x12, 0x34, 0x56, 128, 0x6DF0, 0x7A48, 1002), GifVertex(0x12, 0x34, 0x56, 128, 0x6C90, 0x7A48, 1003),
      GifVertex(0x12, 0x34, 0x56, 128, 0x6C90, 0x7998, 1004)};
      // clang-format on
  EXPECT_EQ(d.vertices, want);
  EXPECT_EQ(element.Describe(), "");
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u);
}

TEST(OutlineBuilder, ColourWordsAndAlpha) {
  Rows rows({game::kOutline, game::kCopyQuad});
  struct Case {
    i32 colour, alpha;
    u32 r, g, b, prim;
  };
  for (const Case& k : {Case{255, 128, 255, 255, 255, 0x102}, Case{256, 0, 0, 1, 0, 0x142},
                        Case{0x909000, 64, 0x90, 0x90, 0, 0x142}, Case{-3, 129, 0xFD, 0xFD, 0xFD, 0x142}}) {
    SCOPED_TRACE(k.colour);
    GifSenders gs;
    Outline o{0, 0, 4, 4};
    o.colour = k.colour;
    o.alpha = k.alpha;
    PutOutline(o);
    Call(game::kOutline, {kElement});
    ASSERT_EQ(gs.packets.size(), 1u);
    const DecodedGif d = DecodeGif(gs.packets[0].words);
    EXPECT_EQ(d.tags[0][3], k.prim);
    for (const std::vector<u32>& v : d.vertices)
      EXPECT_EQ(std::vector<u32>(v.begin(), v.begin() + 4),
                (std::vector<u32>{k.r, k.g, k.b, static_cast<u32>(k.alpha) & 0xFF}));
  }
}

TEST(OutlineBuilder, CallsAndCharges) {
  Rows rows({game::kOutline});
  GifSenders gs;
  gs.s.Add(game::kCopyQuad);
  PutOutline(Outline{1, 2, 3, 4});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kOutline);
  const auto& copies = gs.s.Calls(game::kCopyQuad);
  ASSERT_EQ(copies.size(), 6u);
  const u32 sp = kTestSp - 192;
  EXPECT_EQ(copies[0].Arg(0), sp + 16);  // the rectangle
  EXPECT_EQ(copies[0].Arg(1), kElement);
  for (u32 j = 1; j < 6; ++j) {
    EXPECT_EQ(copies[j].Arg(0), kGifBuffer0 + 16 + 32 * (j - 1));
    EXPECT_EQ(copies[j].Arg(1), sp);
  }
  ASSERT_TRUE(CallsAre(gs.s, {game::kCopyQuad, game::kCopyQuad, game::kCopyQuad, game::kCopyQuad, game::kCopyQuad,
                              game::kCopyQuad, game::kSend232688}));
  EXPECT_EQ(gs.s.Calls(game::kSend232688)[0].Arg(0), 11u);
  EXPECT_EQ(heads.Count(game::kOutline), 6u);  // the block head and five vertices
  EXPECT_EQ(heads.Heads().size(), 6u);
}

struct Bitmap {
  i32 first_column = 0, first_row = 0, columns, rows, width, x = 100, y = 50, cell_w = 2, cell_h = 3;
  i32 colour = 0x909000, alpha = 128, z = 1004099;
};

void PutBitmap(const Bitmap& b, const std::vector<u8>& bits) {
  Poison(kElement - 16, 256, 0x77);
  Poison(kBits, 0x1000, 0);
  PutBytes(kBits, bits);
  PutRecord(kRect, {U32(0, static_cast<u32>(b.first_column)), U32(4, static_cast<u32>(b.first_row)),
                    U32(8, static_cast<u32>(b.columns)), U32(12, static_cast<u32>(b.rows))});
  PutRecord(kElement, {U32(0, kBits), U32(8, kRect), U32(12, static_cast<u32>(b.x)), U32(16, static_cast<u32>(b.y)),
                       U32(20, static_cast<u32>(b.width)), U32(28, static_cast<u32>(b.cell_w)),
                       U32(32, static_cast<u32>(b.cell_h)), U32(36, static_cast<u32>(b.colour)),
                       U32(40, static_cast<u32>(b.alpha)), U32(44, static_cast<u32>(b.z))});
}

// The two corners of the sprite of rectangle cell (c, r), as the builder places it.
void AddSprite(std::vector<std::vector<u32>>& out, const Bitmap& b, i32 c, i32 r, u32 red, u32 green, u32 blue) {
  for (i32 k = 0; k < 2; ++k)
    out.push_back(GifVertex(red, green, blue, static_cast<u32>(b.alpha) & 0xFF, X(b.x + b.cell_w * (c + k)),
                            Y(b.y + b.cell_h * (r + k)), static_cast<u32>(b.z)));
}

TEST(BitmapBuilder, WorkedBitmapGivesTwoSprites) {
  Rows rows({game::kKind9, game::kCopyQuad});
  GifSenders gs;
  const Bitmap b{0, 0, 16, 2, 16};
  PutBitmap(b, {0x01, 0x80, 0x00, 0x00});
  const MemorySnapshot element({{kElement - 16, 256}, {kBits, 16}, {kRect, 16}});
  Call(game::kKind9, {kElement});
  ASSERT_EQ(gs.packets.size(), 1u);
  EXPECT_EQ(gs.packets[0].ra, game::kKind9 + 32);
  const DecodedGif d = DecodeGif(gs.packets[0].words);
  EXPECT_EQ(d.given, 9u);
  EXPECT_EQ(d.walked, 9u);
  EXPECT_EQ(d.tags[0], (std::vector<u32>{4, 1, 1, 0x106, 0, 2, 1, 5}));
  // (100, 50)-(102, 53) for x = 0 and (130, 50)-(132, 53) for x = 15.
  const std::vector<std::vector<u32>> want = {
      // clang-format off
      GifVertex(0x90, 0x90, 0, 128, X(100), Y(50), 1004099), GifVertex(0x90, 0x90, 0, 128, X(102), Y(53), 1004099),
      GifVertex(0x90, 0x90, 0, 128, X(130), Y(50), 1004099), GifVertex(0x90, 0x90, 0, 128, X(132), Y(53), 1004099)};
      // clang-format on
  EXPECT_EQ(d.vertices, want);
  EXPECT_EQ(element.Describe(), "");
}

TEST(BitmapBuilder, FullPacketsAndTheRest) {
  Rows rows({game::kKind9, game::kCopyQuad});
  struct Case {
    u32 set;                      // bits set from the first on, row after row of 64
    std::vector<u32> quadwords;   // of each packet sent
  };
  for (const Case& k : {Case{49, {193, 5}}, Case{48, {193}}, Case{100, {193, 193, 17}}}) {
    SCOPED_TRACE(k.set);
    GifSenders gs;
    std::vector<u8> bits(16, 0);
    for (u32 n = 0; n < k.set; ++n) bits[n / 8] |= static_cast<u8>(1u << (n % 8));
    Bitmap b{0, 0, 64, 2, 64};
    b.alpha = 7;
    PutBitmap(b, bits);
    Call(game::kKind9, {kElement});
    ASSERT_EQ(gs.packets.size(), k.quadwords.size());
    std::vector<std::vector<u32>> all;
    for (size_t n = 0; n < gs.packets.size(); ++n) {
      SCOPED_TRACE(n);
      const DecodedGif d = DecodeGif(gs.packets[n].words);
      EXPECT_EQ(d.given, k.quadwords[n]);
      EXPECT_EQ(d.walked, d.given);
      EXPECT_EQ(d.tags[0][0], (k.quadwords[n] - 1) / 2);
      EXPECT_EQ(d.tags[0][3], 0x146u);
      EXPECT_EQ(gs.packets[n].base, n % 2 == 0 ? kGifBuffer0 : kGifBuffer1);  // the buffers alternate
      EXPECT_EQ(gs.packets[n].ra,
                n + 1 < k.quadwords.size() || k.set % 48 == 0 ? game::kKind9 + 24 : game::kKind9 + 32);
      all.insert(all.end(), d.vertices.begin(), d.vertices.end());
    }
    std::vector<std::vector<u32>> want;
    for (u32 n = 0; n < k.set; ++n)
      AddSprite(want, b, static_cast<i32>(n % 64), static_cast<i32>(n / 64), 0x90, 0x90, 0);
    EXPECT_EQ(all, want);
    if (k.set == 48) {
      EXPECT_EQ(Get32(kGifBuffer1), 0x8000u);  // the fresh tag, not sent
    }
  }
}

TEST(BitmapBuilder, RowWidthAndSourceRectangle) {
  Rows rows({game::kKind9, game::kCopyQuad});
  {
    // Width 12: rows one byte apart. Row 1's first pixel is bit 0 of byte 1.
    GifSenders gs;
    Bitmap b{0, 0, 8, 2, 12};
    PutBitmap(b, {0x00, 0x01, 0xFF});
    Call(game::kKind9, {kElement});
    ASSERT_EQ(gs.packets.size(), 1u);
    std::vector<std::vector<u32>> want;
    AddSprite(want, b, 0, 1, 0x90, 0x90, 0);
    EXPECT_EQ(DecodeGif(gs.packets[0].words).vertices, want);
  }
  {
    // A rectangle from column 3, row 1, 6 columns by 2 rows of a 16-pixel-wide bitmap: its cells
    // count from the rectangle's corner.
    GifSenders gs;
    Bitmap b{3, 1, 6, 2, 16};
    b.colour = 200;
    // Row 1: x = 3 and x = 8 set (bits 3 of byte 2, 0 of byte 3); row 2: x = 8 (bit 0 of byte 5).
    PutBitmap(b, {0xFF, 0xFF, 0x08, 0x01, 0x00, 0x01, 0xFF, 0xFF});
    Call(game::kKind9, {kElement});
    ASSERT_EQ(gs.packets.size(), 1u);
    std::vector<std::vector<u32>> want;
    AddSprite(want, b, 0, 0, 200, 200, 200);
    AddSprite(want, b, 5, 0, 200, 200, 200);
    AddSprite(want, b, 5, 1, 200, 200, 200);
    EXPECT_EQ(DecodeGif(gs.packets[0].words).vertices, want);
  }
}

TEST(BitmapBuilder, EmptyRectanglesSendNothing) {
  Rows rows({game::kKind9, game::kCopyQuad});
  for (const Bitmap& b :
       {Bitmap{0, 0, 16, 0, 16}, Bitmap{0, 0, 16, -1, 16}, Bitmap{0, 0, 0, 4, 16}, Bitmap{0, 0, 16, 2, 16}}) {
    SCOPED_TRACE(b.rows);
    GifSenders gs;
    PutBitmap(b, {0x00, 0x00, 0x00, 0x00, 0xFF});  // the set bits lie outside every rectangle
    Call(game::kKind9, {kElement});
    EXPECT_TRUE(gs.packets.empty());
    EXPECT_EQ(Get32(kGifBuffer0), 0x8000u);  // the tag stays unsent
    EXPECT_EQ(Get32(kGifBuffer0 + 4), 0x20834000u);
  }
}

TEST(BitmapBuilder, CallsAndCharges) {
  Rows rows({game::kKind9});
  GifSenders gs;
  gs.s.Add(game::kCopyQuad);
  const Bitmap b{0, 0, 8, 3, 8};
  PutBitmap(b, {0x81, 0x00, 0x02});  // three sprites
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kKind9);
  const auto& copies = gs.s.Calls(game::kCopyQuad);
  ASSERT_EQ(copies.size(), 6u);
  for (u32 n = 0; n < 6; ++n) {
    EXPECT_EQ(copies[n].Arg(0), kGifBuffer0 + 16 + 32 * n);
    EXPECT_EQ(copies[n].Arg(1), kTestSp - 208);
  }
  // 3 rows, 24 columns, 6 vertices, all charged at the entry.
  EXPECT_EQ(heads.Count(game::kKind9), 33u);
  EXPECT_EQ(heads.Heads().size(), 33u);
}

}  // namespace
