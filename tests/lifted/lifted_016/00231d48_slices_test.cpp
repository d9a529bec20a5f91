// The selector-1 panel: the three-slice bars (styles 0-2) and the filtered pictures (styles 6
// and 7), read by the independent GIF reader for cases worked by hand, the colour quadword without a
// grey level, truncation after the offsets, the sends' counts and return addresses, the loops'
// budget checks, the stop for a style whose behaviour is not known, and a bar and a picture
// drawn for real from an 8-bit sheet in GS memory.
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

// A panel record whose other bytes are all 0xCD (the routine reads only the listed fields).
u32 PutPanel(FixtureHeap& heap, float x0, float y0, float x1, float y1, u32 colour, u32 depth, u32 alpha, u8 style) {
  const u32 r = heap.Alloc(96);
  // The poison has to go in before the fields, or it would wipe them.
  Poison(r, 96);
  PutRecord(r, {F32(16, x0), F32(20, y0), F32(24, x1), F32(28, y1), U32(72, colour), U32(76, depth), U32(80, alpha),
                U8(93, style)});
  return r;
}

struct Sent {
  u32 qwc = 0, ra = 0;
  Lines lines;
  std::vector<u32> words;
};
// Draws one panel with just the send stood in, so callers whose checks include colours must list
// the real kCopyQuad in their Rows; without it the colour quadwords would not be filled.
Sent Draw(u32 record, u32 index = 0) {
  LayBuffers(index);
  // 352 bytes are 22 quadwords, one more than the longest packet, the 21 of a bar, so an overrun
  // lands in poison.
  Poison(BufferOf(index), 352);
  StandIns s;
  s.Add(game::kSend232688);
  Call(game::kSliceBars, {record});
  Sent out;
  EXPECT_EQ(s.Calls(game::kSend232688).size(), 1u);
  if (s.Calls(game::kSend232688).empty()) return out;
  out.qwc = static_cast<u32>(s.Calls(game::kSend232688)[0].Arg(0));
  out.ra = s.Calls(game::kSend232688)[0].Ra();
  out.lines = ReadPacket(BufferOf(index), out.qwc);
  out.words = GetWords(BufferOf(index), 4 * out.qwc);
  for (u32 i = 16 * out.qwc; i < 352; ++i) EXPECT_EQ(Get8(BufferOf(index) + i), 0xCD) << i;
  return out;
}

// Spells out what the reader prints per vertex in the order of the tag's register list 513, read
// from the low digit: 3 is UV, 1 is RGBAQ, 5 is XYZ2. xys must be at least as long as uvs.
Lines Vertices(const std::vector<std::string>& uvs, const std::vector<std::string>& xys, const std::string& rgbaq,
               const std::string& z) {
  Lines out;
  for (size_t v = 0; v < uvs.size(); ++v) {
    out.push_back("uv " + uvs[v]);
    out.push_back("rgbaq " + rgbaq);
    out.push_back("xyz2 " + xys[v] + " " + z + " 0");
  }
  return out;
}

// Styles 0 and 1 widen the panel by 4 pixels on each side: x 100 to 300 becomes 96 to 304, y 50 to
// 80 becomes 46 to 84. Their end slices are 32 pixels wide, so the middle runs from 128 to 272.
// Style 2 starts at 95 instead and has its inner edges at 120 and 280. The pictures are a single
// sprite over the same area as styles 0 and 1, differing from each other in their texel columns.
TEST(SubmenuSliceBars, HandWorkedCasesOfEachStyle) {
  const std::vector<std::string> bar_xy{"7200 7a70", "7400 7ba0", "7400 7a70", "7d00 7ba0", "7d00 7a70", "7f00 7ba0"};
  struct Case {
    u8 style;
    u32 qwc, ra;
    Lines head;
    std::vector<std::string> uvs, xys;
    Lines tail;
  };
  // A bar takes 3 quadwords up to its vertices and 6 x 3 for them, 21 in all. Blending is on (PRIM
  // 0x15E) although alpha is 128.
  const Lines bar_head{"tag 1 0 0 0 0 1 e", "ad 6 21312bb0 80079106", "tag 6 1 1 15e 0 3 513"};
  // Register 14 is TEX1, and 60 selects linear filtering for both enlarging and shrinking. The
  // vertex tag leaves the end-of-packet bit clear because the tail still follows.
  const Lines picture_head{"tag 2 0 0 0 0 1 e", "ad 14 60 0", "ad 6 21312f40 80079286", "tag 2 0 1 15e 0 3 513"};
  // Sets TEX1 back to 0 so that the filtering does not carry over to later drawing; this last tag
  // is the one that ends the packet.
  const Lines picture_tail{"tag 1 1 0 0 0 1 e", "ad 14 0 0"};
  // clang-format off
  const Case cases[] = {
      {0, 21, 0x234034, bar_head, {"0 900", "200 b00", "200 900", "400 b00", "400 900", "600 b00"}, bar_xy, {}},
      {1, 21, 0x234034, bar_head, {"0 900", "200 b00", "200 900", "400 b00", "400 900", "600 b00"}, bar_xy, {}},
      {2, 21, 0x234034, bar_head, {"b00 0", "c80 280", "c80 0", "e80 280", "e80 0", "1000 280"},
       {"71f0 7a70", "7380 7ba0", "7380 7a70", "7d80 7ba0", "7d80 7a70", "7f00 7ba0"}, {}},
      {6, 12, 0x233C50, picture_head, {"690 800", "900 a80"}, {"7200 7a70", "7f00 7ba0"}, picture_tail},
      {7, 12, 0x233C50, picture_head, {"900 800", "dc0 a80"}, {"7200 7a70", "7f00 7ba0"}, picture_tail},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.style));
    Rows rows({game::kSliceBars, game::kCopyQuad});
    FixtureHeap heap;
    const Sent sent = Draw(PutPanel(heap, 100.0f, 50.0f, 300.0f, 80.0f, 0x00FF8040, 256, 128, k.style), k.style % 2);
    Lines expected = k.head;
    const Lines v = Vertices(k.uvs, k.xys, "ff 80 40 80", "100");
    expected.insert(expected.end(), v.begin(), v.end());
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    // The reader prints the count in hex, so 21 is "end 15". Sixteen characters hold "end ", eight
    // hex digits and the terminator.
    char end[16];
    std::snprintf(end, sizeof end, "end %x", k.qwc);
    expected.push_back(end);
    EXPECT_EQ(sent.lines, expected);
    EXPECT_EQ(sent.qwc, k.qwc);
    EXPECT_EQ(sent.ra, k.ra);
  }
}

// The slice edges are computed in floats and truncated last: -1.5 + 32 = 30.5 gives 30 (0x6DE0),
// where truncating the left edge first would give 31. The right slice starts at 40.75 + 4 - 32 =
// 12.75, so the middle sprite runs from 30 back to 12 and is not clamped.
TEST(SubmenuSliceBars, OffsetsAreAddedBeforeTheTruncationAndNarrowBarsRunBackwards) {
  Rows rows({game::kSliceBars, game::kCopyQuad});
  FixtureHeap heap;
  const Sent sent = Draw(PutPanel(heap, 2.5f, 51.0f, 40.75f, 60.0f, 0, 0, 128, 0));
  ASSERT_EQ(sent.lines.size(), 22u);
  EXPECT_EQ(sent.lines[5], "xyz2 6bf0 7a78 0 0") << "2.5 - 4 is -1.5, truncated to -1; y 47";
  EXPECT_EQ(sent.lines[11], "xyz2 6de0 7a78 0 0") << "the middle from 30.5";
  EXPECT_EQ(sent.lines[14], "xyz2 6cc0 7b00 0 0") << "to 12.75, left of it";
}

// 200 becomes blue 200 with no red or green, where the sprite builder would make it grey. Red is
// the colour shifted right by 16 as a signed word, so 0xFF123456 gives 0xFFFFFF12.
TEST(SubmenuSliceBars, TheColourHasNoGreyLevelAndRedIsNotMasked) {
  struct Case {
    u32 colour;
    std::vector<u32> rgba;
  };
  for (const Case& k : {Case{200, {0, 0, 200, 0x77}}, Case{0xFF123456, {0xFFFFFF12, 0x34, 0x56, 0x77}}}) {
    SCOPED_TRACE(k.colour);
    for (const u8 style : {0, 7}) {
      Rows rows({game::kSliceBars});
      FixtureHeap heap;
      const u32 record = PutPanel(heap, 0, 0, 100, 10, k.colour, 0, 0x77, style);
      LayBuffers(1);
      StandIns s;
      s.Add(game::kCopyQuad);
      s.Capture(game::kCopyQuad, {StandIns::AtRegister(lifted::kA1, 16)});
      s.Add(game::kSend232688);
      Call(game::kSliceBars, {record});
      // Bytes before the first vertex: tag, one register write and tag for a bar (48), with a
      // second register write for a picture (64).
      const u32 first = style == 0 ? 48 : 64;
      ASSERT_EQ(s.Calls(game::kCopyQuad).size(), style == 0 ? 6u : 2u);
      for (size_t v = 0; v < s.Calls(game::kCopyQuad).size(); ++v) {
        const RecordedCall& c = s.Calls(game::kCopyQuad)[v];
        // A vertex is 48 bytes and its colour is the second quadword, hence the extra 16. The
        // source below is the same frame quadword for all the vertices.
        EXPECT_EQ(c.Arg(0), kBuffer1 + first + 48 * v + 16);
        EXPECT_EQ(c.Arg(1), kTestSp - 48);
        EXPECT_EQ(c.Ra(), style == 0 ? 0x002339E0u : 0x002339D8u);
        EXPECT_EQ(WordsOf(c.windows[0]), k.rgba);
      }
    }
  }
}

// The addresses trace the loop structure. Style 2 shows one outer check followed by two inner
// ones, three times over, matching three slices of two vertices; style 6 has a single loop over
// its two vertices.
TEST(SubmenuSliceBars, TheLoopsPassTheirBudgetChecks) {
  struct Case {
    u8 style;
    std::vector<u32> heads;
  };
  const Case cases[] = {
      {2, {0x233D30, 0x233F50, 0x233F50, 0x233D30, 0x233F50, 0x233F50, 0x233D30, 0x233F50, 0x233F50}},
      {6, {0x233B78, 0x233B78}},
  };
  for (const Case& k : cases) {
    Rows rows({game::kSliceBars});
    FixtureHeap heap;
    const u32 record = PutPanel(heap, 0, 0, 100, 10, 0, 0, 128, k.style);
    LayBuffers(0);
    StandIns s;
    s.Add(game::kCopyQuad);
    s.Add(game::kSend232688);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {record});
    CallGuest(ctx, game::kSliceBars);
    EXPECT_EQ(heads.Heads(), k.heads);
  }
}

// The style byte is read as signed, so 0xFF is reported as case 4294967295, the unsigned form of
// -1.
TEST(SubmenuSliceBars, AStyleOutsideTheTablesStopsTheRun) {
  for (const u8 style : {3, 4, 5, 8, 0xFF}) {
    SCOPED_TRACE(int(style));
    Rows rows({game::kSliceBars});
    FixtureHeap heap;
    const u32 record = PutPanel(heap, 0, 0, 64, 16, 0, 0, 128, style);
    LayBuffers(0);
    StandIns s;
    s.Add(game::kCopyQuad);
    s.Add(game::kSend232688);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    std::string text;
    // If the run does not stop, text stays empty and both searches below fail, so a silent return
    // is caught as well.
    try {
      CallGuest(ctx, game::kSliceBars);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find("0x002339C8"), std::string::npos) << text;
    EXPECT_NE(text.find("case " + std::to_string(static_cast<u32>(static_cast<i32>(static_cast<i8>(style))))),
              std::string::npos)
        << text;
    // The stop comes before the first copy and the send, so no part-built packet is handed over.
    EXPECT_TRUE(s.Order().empty());
  }
}

// ---- on the software GS ----

TEST(SubmenuSliceBarsOnGs, ABarAndAPictureCoverTheirRectanglesAndThePictureRestoresTex1) {
  constexpr u32 kInk = 0x80556677;
  // One style from each path: 1 draws three slices, 6 a single filtered sprite.
  for (const u8 style : {1, 6}) {
    SCOPED_TRACE(int(style));
    Rows rows({game::kSliceBars, game::kCopyQuad, game::kSend232688});
    gs::Gs& gs = MenuGs();
    // Both sheets: every texel index 5; both colour tables: every entry kInk.
    for (const u32 base : {0x2BB0u, 0x2F40u})
      for (u32 y = 0; y < 256; ++y)
        for (u32 x = 0; x < 256; ++x) gs.memory.Write(base, 4, x, y, 0x13, 5);
    // The two bases are the colour tables named in the high words of the bar's and the picture's
    // TEX0. With all entries alike, neither the entry order nor the filtering of style 6 can
    // change the colour.
    for (const u32 cbp : {0x3C88u, 0x3C94u})
      for (u32 e = 0; e < 256; ++e) gs.memory.Write(cbp, 1, e % 16, e / 16, 0, kInk);
    LayBuffers(0);
    FixtureHeap heap;
    // Pixels 96 .. 303; rows 23 .. 41 (y 46 .. 84 halved). Vertex colour 128 grey keeps the texel.
    Call(game::kSliceBars, {PutPanel(heap, 100.0f, 50.0f, 300.0f, 80.0f, 0x808080, 0, 128, style)});
    gs.Finish();
    gs.FinishJobs();
    EXPECT_EQ(WrongPixels(gs, 96, 23, 304, 42, kInk, true), 0u);
    // Style 6 sets TEX1 to 60 before it draws, so 0 here shows that the closing write was carried
    // out; a bar's packet does not touch TEX1.
    EXPECT_EQ(gs.contexts[0].tex1, 0u);
    // The low 14 bits of TEX0 are the texture base, which shows that each style drew from its own
    // sheet.
    EXPECT_EQ(gs.contexts[0].tex0 & 0x3FFF, style == 6 ? 0x2F40u : 0x2BB0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
