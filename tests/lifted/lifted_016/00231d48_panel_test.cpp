// The panel bar and badge: the badge's two passes and the three-slice bars of every style, read
// by the independent GIF reader, with the corner, colour and tag edge cases, the copies of the
// colour quadword and the send's count; the stop for a style whose behaviour is not known; and
// a bar and a badge drawn for real from their 4-bit pages in GS memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

using Lines = std::vector<std::string>;

// Lays the record as the builder sees it, which is the cell plus 16. Bytes 92 and 93 here are the
// cell's bytes 108 and 109, by which the drawer chooses a builder for kind 4.
u32 PutPanel(FixtureHeap& heap, float x0, float y0, float x1, float y1, u32 colour, u32 depth, u32 alpha, u8 style) {
  return heap.Record(96, {F32(16, x0), F32(20, y0), F32(24, x1), F32(28, y1), U32(72, colour), U32(76, depth),
                          U32(80, alpha), U8(92, 0), U8(93, style)});
}

// What one run handed to the send routine: the quadword count and return address of the call, and
// the packet both as the reader's lines and as raw words.
struct Sent {
  u32 qwc = 0, ra = 0;
  Lines lines;
  std::vector<u32> words;
};
// Runs the builder with the send stood in for, so the packet stays in the scratchpad buffer and
// can be read back from there.
Sent Draw(u32 record, u32 index = 0) {
  LayBuffers(index);
  // 352 bytes are 22 quadwords, one more than the longest packet expected here (21), so at least
  // one filled quadword is left behind it to show an overrun.
  Poison(BufferOf(index), 352);
  StandIns s;
  s.Add(game::kSend232688);
  Call(game::kPanelBar, {record});
  Sent out;
  EXPECT_EQ(s.Calls(game::kSend232688).size(), 1u);
  // The check above does not end the function, so without this return the next line would index an
  // empty list.
  if (s.Calls(game::kSend232688).empty()) return out;
  out.qwc = static_cast<u32>(s.Calls(game::kSend232688)[0].Arg(0));
  out.ra = s.Calls(game::kSend232688)[0].Ra();
  out.lines = ReadPacket(BufferOf(index), out.qwc);
  out.words = GetWords(BufferOf(index), 4 * out.qwc);
  for (u32 i = 16 * out.qwc; i < 352; ++i) EXPECT_EQ(Get8(BufferOf(index) + i), 0xCD) << i;
  return out;
}

// The reader's lines of one vertex.
Lines Vertex(const std::string& uv, const std::string& rgbaq, const std::string& xyz) {
  return {"uv " + uv, "rgbaq " + rgbaq, "xyz2 " + xyz};
}
void Append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

// Positions are (1728 + x) x 16 and (1936 + y / 2) x 16: x 100 gives 0x7240, and y 81 gives
// 0x7b88, keeping the half line. Styles 0 to 2 have end slices 16 pixels wide (0x7240 to 0x7340).
// Style 4 has 28 on the left and 52 on the right.
TEST(SubmenuPanelBar, EachStyleCutsItsThreeSlicesFromItsPage) {
  struct Case {
    u8 style;
    const char* page;                  // the reader's A+D line of TEX0_1
    std::vector<std::string> xs, uvs;  // per vertex (6)
  };
  // clang-format off
  const Case cases[] = {
      {0, "ad 6 21412b30 80079086", {"7240", "7340", "7340", "7dc0", "7dc0", "7ec0"},
       {"0 480", "100 580", "100 480", "500 580", "500 480", "600 580"}},
      {1, "ad 6 21412b30 80079086", {"7240", "7340", "7340", "7dc0", "7dc0", "7ec0"},
       {"0 580", "100 710", "100 580", "500 710", "500 580", "600 710"}},
      {2, "ad 6 21412b30 80079086", {"7240", "7340", "7340", "7dc0", "7dc0", "7ec0"},
       {"0 700", "100 900", "100 700", "500 900", "500 700", "600 900"}},
      {4, "ad 6 21412cc0 80079086", {"7240", "7400", "7400", "7b80", "7b80", "7ec0"},
       {"800 a80", "9d0 e00", "9c0 a80", "ac0 e00", "ac0 a80", "e00 e00"}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.style));
    Rows rows({game::kPanelBar, game::kCopyQuad});
    FixtureHeap heap;
    const Sent sent = Draw(PutPanel(heap, 100.0f, 50.0f, 300.0f, 81.0f, 0x909000, 7, 128, k.style));
    Lines expected{"tag 1 0 0 0 0 1 e", k.page, "tag 6 1 1 116 0 3 513"};
    // Each slice is a sprite of two vertices: the even one is the top left corner, the odd one the
    // bottom right.
    for (u32 v = 0; v < 6; ++v)
      Append(expected, Vertex(k.uvs[v], "90 90 0 80", k.xs[v] + (v % 2 == 0 ? " 7a90 7 0" : " 7b88 7 0")));
    expected.push_back("end 15");
    EXPECT_EQ(sent.lines, expected);
    // One tag, the TEX0_1 write and the sprite tag make 3 quadwords, and six vertices of 3
    // quadwords each make 18 more.
    EXPECT_EQ(sent.qwc, 21u);
    EXPECT_EQ(sent.ra, 0x00233010u);
  }
}

TEST(SubmenuPanelBar, TheBadgeDrawsADarkeningPassThenAnAdditivePass) {
  struct Case {
    u8 style;
    const char* page;
    std::string uv0, uv1;
  };
  const Case cases[] = {{3, "ad 6 21412cc0 80079086", "0 e00", "580 f90"},
                        {6, "ad 6 21412b30 80079086", "840 e00", "a40 1000"},
                        {7, "ad 6 21412b30 80079086", "a40 e00", "e80 1000"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.style));
    Rows rows({game::kPanelBar, game::kCopyQuad});
    FixtureHeap heap;
    // The corners lose their fraction toward zero before scaling: -10.75 becomes -10, so x is 1718
    // x 16 = 0x6b60, and 3.9 becomes 3, so y is 0x7918. Depth 0 gives the first pass Z ffffffff
    // and the second Z 0.
    const Sent sent = Draw(PutPanel(heap, -10.75f, 3.9f, 20.5f, 11.0f, 256, 0, 100, k.style), 1);
    Lines expected{"tag 2 0 0 0 0 1 e", "ad 42 44 0", k.page, "tag 2 0 1 156 0 3 513"};
    Append(expected, Vertex(k.uv0, "0 0 0 64", "6b60 7918 ffffffff 0"));
    Append(expected, Vertex(k.uv1, "0 0 0 64", "6d40 7958 ffffffff 0"));
    Append(expected, {"tag 2 0 0 0 0 1 e", "ad 42 48 0", k.page, "tag 2 0 1 156 0 3 513"});
    Append(expected, Vertex(k.uv0, "0 1 0 64", "6b60 7918 0 0"));
    Append(expected, Vertex(k.uv1, "0 1 0 64", "6d40 7958 0 0"));
    expected.push_back("end 14");  // no tag sets EOP: the reader walks to the packet's end
    EXPECT_EQ(sent.lines, expected);
    // Each pass takes 10 quadwords: a tag, two register writes, the sprite tag and two vertices of
    // three.
    EXPECT_EQ(sent.qwc, 20u);
    EXPECT_EQ(sent.words[3 * 4 + 1], 0x30AB4000u) << "the badge's sprite tag whatever the alpha";
  }
}

// A colour below 256, compared as signed, is a grey level copied to all three channels, so
// 0xFFFFFFFF is copied whole. From 256 up it is split into red, green and blue, and red is not
// masked: 0x1FF0000 gives 0x1FF. The tag enables blending (bit 0x200000) unless the whole alpha
// word is 128, so 0x80000080 blends.
TEST(SubmenuPanelBar, ColourAlphaAndTheBarTagsAbe) {
  struct Case {
    u32 colour, alpha;
    std::vector<u32> rgba;
    u32 tag;
  };
  const Case cases[] = {{0x909000, 128, {0x90, 0x90, 0, 128}, 0x308B4000},
                        {255, 127, {255, 255, 255, 127}, 0x30AB4000},
                        {256, 129, {0, 1, 0, 129}, 0x30AB4000},
                        {0xFFFFFFFF, 128, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 128}, 0x308B4000},
                        {0x1FF0000, 0x80000080, {0x1FF, 0, 0, 0x80000080}, 0x30AB4000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.colour);
    Rows rows({game::kPanelBar});
    FixtureHeap heap;
    const u32 record = PutPanel(heap, 0, 0, 64, 16, k.colour, 3, k.alpha, 0);
    LayBuffers(0);
    StandIns s;
    s.Add(game::kCopyQuad);
    // The colour quadword lies in the builder's stack frame, so its 16 bytes are captured at the
    // moment of each call.
    s.Capture(game::kCopyQuad, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kSend232688);
    Call(game::kPanelBar, {record});
    ASSERT_EQ(s.Calls(game::kCopyQuad).size(), 6u);
    for (u32 v = 0; v < 6; ++v) {
      const RecordedCall& c = s.Calls(game::kCopyQuad)[v];
      // The vertices start after three quadwords and take 48 bytes each. The colour goes 16 bytes
      // in, behind the texture coordinate.
      EXPECT_EQ(c.Arg(0), kBuffer0 + 48 + 48 * v + 16);
      EXPECT_EQ(c.Arg(1), kTestSp - 48);
      EXPECT_EQ(c.Ra(), 0x00233008u);
      EXPECT_EQ(WordsOf(c.windows[0]), k.rgba);
    }
    EXPECT_EQ(Get32(kBuffer0 + 36), k.tag);
  }
}

// The bar is 20 pixels wide but its end slices take 16 each, so the middle runs from 16 (0x6d00)
// back to 4 (0x6c40). The builder neither clamps nor drops it.
TEST(SubmenuPanelBar, ANarrowBarStillSendsItsMiddleBackwards) {
  Rows rows({game::kPanelBar, game::kCopyQuad});
  FixtureHeap heap;
  const Sent sent = Draw(PutPanel(heap, 0.0f, 0.0f, 20.0f, 2.0f, 0, 0, 128, 1));
  ASSERT_EQ(sent.lines.size(), 22u);
  EXPECT_EQ(sent.lines[3 + 6 + 2], "xyz2 6d00 7900 0 0") << "the middle from x0 + 16";
  EXPECT_EQ(sent.lines[3 + 9 + 2], "xyz2 6c40 7910 0 0") << "to x1 - 16, left of it";
}

TEST(SubmenuPanelBar, AStyleOutsideTheTablesStopsTheRun) {
  for (const u8 style : {5, 8, 0x80, 0xFF}) {
    SCOPED_TRACE(int(style));
    Rows rows({game::kPanelBar});
    FixtureHeap heap;
    const u32 record = PutPanel(heap, 0, 0, 64, 16, 0, 0, 128, style);
    LayBuffers(0);
    StandIns s;
    s.Add(game::kCopyQuad);
    s.Add(game::kSend232688);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    std::string text;
    try {
      CallGuest(ctx, game::kPanelBar);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find("0x00232FF0"), std::string::npos) << text;
    // The style is read as a signed byte and printed as an unsigned word, so 0x80 appears as
    // 4294967168. If nothing is thrown, the text stays empty and both searches fail.
    EXPECT_NE(text.find("case " + std::to_string(static_cast<u32>(static_cast<i32>(static_cast<i8>(style))))),
              std::string::npos)
        << text;
    // The stop comes before the first colour copy and before the send, so no part of a packet goes
    // out.
    EXPECT_TRUE(s.Order().empty());
  }
}

TEST(SubmenuPanelBar, EverySpriteAndVertexPassesTheBudgetCheck) {
  struct Case {
    u8 style;
    size_t checks;
  };
  // A bar passes 3 + 6 checks, for its three sprites and six vertices. A badge passes 4 in style 3
  // and 5 in styles 6 and 7.
  for (const Case& k : {Case{0, 3 + 6}, Case{3, 4}, Case{6, 5}, Case{7, 5}}) {
    SCOPED_TRACE(int(k.style));
    Rows rows({game::kPanelBar});
    FixtureHeap heap;
    const u32 record = PutPanel(heap, 0, 0, 64, 16, 0, 0, 128, k.style);
    LayBuffers(0);
    StandIns s;
    s.Add(game::kCopyQuad);
    s.Add(game::kSend232688);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {record});
    CallGuest(ctx, game::kPanelBar);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.checks, game::kPanelBar));
  }
}

// ---- on the software GS ----

constexpr u32 kInkA = 0x80102030, kInkB = 0x80405060;

gs::Gs& PagesOnGs() {
  gs::Gs& gs = MenuGs();
  // Page A: every texel index 1; page B: index 2; the colour table: entry 1 kInkA, entry 2 kInkB.
  for (u32 y = 0; y < 256; ++y)
    for (u32 x = 0; x < 256; ++x) {
      // The block addresses, the width of 4 (256 texels) and the 4-bit format 0x14 match the
      // TEX0_1 values the builder sends. Each page holds a single index, so the colour drawn tells
      // which page was sampled but not which texels.
      gs.memory.Write(0x2B30, 4, x, y, 0x14, 1);
      gs.memory.Write(0x2CC0, 4, x, y, 0x14, 2);
    }
  // The colour table is 8 entries wide and 2 rows high, so entry 9 would be at column 1 of row 1.
  for (u32 e = 0; e < 16; ++e) gs.memory.Write(0x3C84, 1, e % 8, e / 8, 0, e == 1 ? kInkA : e == 2 ? kInkB : 0);
  gs.WriteRegister(0x42, 0x44);  // ALPHA_1 as the layer's last pass sets it
  return gs;
}

TEST(SubmenuPanelOnGs, ABarCoversItsRectangleFromItsPage) {
  struct Case {
    u8 style;
    u32 ink;
  };
  for (const Case& k : {Case{0, kInkA}, Case{4, kInkB}}) {
    SCOPED_TRACE(int(k.style));
    Rows rows({game::kPanelBar, game::kCopyQuad, game::kSend232688});
    gs::Gs& gs = PagesOnGs();
    LayBuffers(0);
    FixtureHeap heap;
    // Pixels 100 .. 299, rows 25 .. 44 (y 50 .. 90 halved); vertex colour 128 keeps the texel.
    Call(game::kPanelBar, {PutPanel(heap, 100.0f, 50.0f, 300.0f, 90.0f, 128, 0, 128, k.style)});
    gs.Finish();
    gs.FinishJobs();
    EXPECT_EQ(WrongPixels(gs, 100, 25, 300, 45, k.ink, true), 0u);
    EXPECT_EQ(gs.contexts[0].alpha, 0x44u) << "a bar leaves ALPHA_1 alone";
    EXPECT_EQ(Get32(game::kGifHalfIndex), 1u);
  }
}

TEST(SubmenuPanelOnGs, ABadgeDarkensThenAddsAndLeavesAdditiveBlending) {
  Rows rows({game::kPanelBar, game::kCopyQuad, game::kSend232688});
  gs::Gs& gs = PagesOnGs();
  LayBuffers(1);
  FixtureHeap heap;
  // Style 6 on page A at alpha 64: the first pass blends black over the fill by 64/128 (half), the
  // second adds the texel colour x 64/128 (modulated by 128 grey).
  Call(game::kPanelBar, {PutPanel(heap, 200.0f, 100.0f, 240.0f, 120.0f, 128, 5, 64, 6)});
  gs.Finish();
  gs.FinishJobs();
  // The GS's blend per channel: ((A - B) x As >> 7) + D, the shift arithmetic, then clamped.
  u32 expected = 0;
  for (u32 shift : {0u, 8u, 16u}) {
    const i32 fill = static_cast<i32>(kFill >> shift & 0xFF), ink = static_cast<i32>(kInkA >> shift & 0xFF);
    // The shift rounds down, which matters for negative products: for green, fill 51 gives -3264
    // >> 7 = -26 and so 25, where a division would give 26. The next line adds 32 x 64 >> 7 = 16,
    // making 41.
    const i32 dark = ((0 - fill) * 64 >> 7) + fill;
    const i32 sum = ((ink * 64) >> 7) + dark;
    expected |= static_cast<u32>(sum > 255 ? 255 : sum) << shift;
  }
  EXPECT_EQ(WrongPixels(gs, 200, 50, 240, 60, expected, true), 0u);
  // The badge sets ALPHA_1 itself, and the value of its second pass stays in force for whatever is
  // drawn next.
  EXPECT_EQ(gs.contexts[0].alpha, 0x48u);
  EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
