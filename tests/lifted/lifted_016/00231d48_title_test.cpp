// The title-bar panel: the 45-quadword packet of a worked panel read by the independent GIF reader
// (corners, texels and the title, body and edge colours), the colour rules, the tag by alpha,
// truncation after the offsets, the copies and the send, the vertex loop's budget checks, and the
// panel drawn for real from its 4-bit page in GS memory.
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

// Corners are floats in whole pixels. The colour rules use the word at 72 and the alpha at 80; the
// bytes at 92 and 93 are held constant, so no test here varies them.
u32 PutPanel(FixtureHeap& heap, float left, float top, float right, float bottom, u32 colour, u32 depth, u32 alpha) {
  return heap.Record(96, {F32(16, left), F32(20, top), F32(24, right), F32(28, bottom), U32(72, colour),
                          U32(76, depth), U32(80, alpha), U8(92, 0), U8(93, 5)});
}

TEST(SubmenuTitlePanel, TheWorkedPanelsSevenSprites) {
  Rows rows({game::kTitleBar, game::kCopyQuad});
  // The edge colour is the body colour times this factor in guest memory, so a test that checks
  // edge colours has to set it before the call.
  PutF32(game::kEdgeFactor, 0.6f);
  FixtureHeap heap;
  const u32 record = PutPanel(heap, 100.0f, 50.0f, 300.0f, 150.0f, 0x026377, 0x1234, 128);
  LayBuffers(1);
  // 768 bytes leave three poisoned quadwords behind the 45 of the packet (720 bytes).
  Poison(kBuffer1, 768);
  StandIns s;
  s.Add(game::kSend232688);
  Call(game::kTitleBar, {record});
  ASSERT_EQ(s.Calls(game::kSend232688).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSend232688)[0].Arg(0), 45u);
  EXPECT_EQ(s.Calls(game::kSend232688)[0].Ra(), 0x00234088u);
  struct Corner {
    const char *uv, *xy, *rgbaq;
  };
  // This title is 5, 125, 150, while the cases of the next test give 23, 66, 109, so it is neither
  // one fixed colour nor a shade of the body.
  const char* title = "5 7d 96 80";
  const char* body = "2 63 77 80";
  const char* edge = "1 3b 47 80";  // trunc(2 x 0.6), trunc(99 x 0.6), trunc(119 x 0.6)
  // Two corners per sprite. The title strip is 16 pixels high (y 50 to 66) with 16-pixel caps, so
  // its middle runs from x 116 to 284. Below it the side edges are one pixel wide (100 to 101 and
  // 299 to 300) and stop at y 149, where the bottom edge fills the last line across the full
  // width. Just the left edge uses the darkened colour.
  const Corner corners[14] = {
      {"0 700", "7240 7a90", title},   {"100 800", "7340 7b10", title},  // left cap
      {"100 700", "7340 7a90", title}, {"500 800", "7dc0 7b10", title},  // middle
      {"500 700", "7dc0 7a90", title}, {"600 800", "7ec0 7b10", title},  // right cap
      {"10 710", "7240 7b10", edge},   {"10 8f0", "7250 7da8", edge},    // left edge
      {"20 710", "7250 7b10", body},   {"5e0 8e0", "7eb0 7da8", body},   // interior
      {"5f0 710", "7eb0 7b10", body},  {"5f0 8f0", "7ec0 7da8", body},   // right edge
      {"20 8f0", "7240 7da8", body},   {"5f0 8f0", "7ec0 7db0", body},   // bottom edge
  };
  // The vertex tag loops 14 (e) times over three registers: 3 + 14 x 3 = 45 quadwords, printed as
  // 2d at the end.
  Lines expected{"tag 1 0 0 0 0 1 e", "ad 6 21412b30 80079086", "tag e 1 1 116 0 3 513"};
  for (const Corner& k : corners) {
    expected.push_back(std::string("uv ") + k.uv);
    expected.push_back(std::string("rgbaq ") + k.rgbaq);
    expected.push_back(std::string("xyz2 ") + k.xy + " 1234 0");
  }
  expected.push_back("end 2d");
  EXPECT_EQ(ReadPacket(kBuffer1, 45), expected);
  for (u32 i = 720; i < 768; ++i) EXPECT_EQ(Get8(kBuffer1 + i), 0xCD);
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u) << "the index is the send's";
}

TEST(SubmenuTitlePanel, TitleBodyAndEdgeColoursAndTheTagByAlpha) {
  struct Case {
    u32 colour, alpha;
    std::vector<u32> title, body, edge;
    u32 tag;
  };
  // With factor 0.5, 255 gives 127.5 and is cut to 127. 200 is a grey level, but 256 is split into
  // 0, 1, 0. Red is not masked, so 0x1234567 has red 0x123 and edge red 0x91. 0xFFFFFFFF counts as
  // -1: it is below 256, so it fills all three words, and -0.5 truncates to 0. The tag drops
  // blending for alpha 128 alone, not for 127 or 129.
  const Case cases[] = {
      {0x00FF00, 128, {23, 66, 109, 128}, {0, 255, 0, 128}, {0, 127, 0, 128}, 0x308B4000},
      {200, 0, {23, 66, 109, 0}, {200, 200, 200, 0}, {100, 100, 100, 0}, 0x30AB4000},
      {256, 127, {23, 66, 109, 127}, {0, 1, 0, 127}, {0, 0, 0, 127}, 0x30AB4000},
      {0x1234567, 129, {23, 66, 109, 129}, {0x123, 0x45, 0x67, 129}, {0x91, 0x22, 0x33, 129}, 0x30AB4000},
      {0xFFFFFFFF, 255, {23, 66, 109, 255}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 255}, {0, 0, 0, 255}, 0x30AB4000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.colour);
    Rows rows({game::kTitleBar});
    PutF32(game::kEdgeFactor, 0.5f);
    FixtureHeap heap;
    const u32 record = PutPanel(heap, 0, 0, 64, 64, k.colour, 0, k.alpha);
    LayBuffers(0);
    StandIns s;
    s.Add(game::kCopyQuad);
    // The contents must be taken at each copy: title and body use the same frame quadword, which
    // is rewritten after the sixth vertex, so reading it after the run would show one of them at
    // most.
    s.Capture(game::kCopyQuad, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kSend232688);
    Call(game::kTitleBar, {record});
    ASSERT_EQ(s.Calls(game::kCopyQuad).size(), 14u);
    for (u32 v = 0; v < 14; ++v) {
      SCOPED_TRACE(v);
      const RecordedCall& c = s.Calls(game::kCopyQuad)[v];
      // 48 bytes of tags and register write, 48 per vertex, and 16 to step over the texel
      // coordinates.
      EXPECT_EQ(c.Arg(0), kBuffer0 + 48 + 48 * v + 16);
      EXPECT_EQ(c.Arg(1), kTestSp - 64 + (v == 6 || v == 7 ? 16 : 0)) << "C at the frame's base, E above it";
      EXPECT_EQ(c.Ra(), 0x00234080u);
      EXPECT_EQ(WordsOf(c.windows[0]), v < 6 ? k.title : v < 8 ? k.edge : k.body);
    }
    // Byte 36 is the second word of the vertex tag, which starts at byte 32 and holds PRIM.
    EXPECT_EQ(Get32(kBuffer0 + 36), k.tag);
  }
}

// The 16-pixel cap is added to the float edge before truncation, so 10.9 gives X 10 and 26. The
// title's lower edge is -3.5 + 16 = 12.5, cut to 12, while the top -3.5 becomes -3, not -4.
TEST(SubmenuTitlePanel, EdgesAreTruncatedAfterTheOffsetsAndNothingIsClamped) {
  Rows rows({game::kTitleBar, game::kCopyQuad});
  PutF32(game::kEdgeFactor, 1.0f);
  FixtureHeap heap;
  // Left 10.9: the left cap from X 10 to 26; a panel 20 wide and 10 high: the middle and the body
  // run backwards.
  const u32 record = PutPanel(heap, 10.9f, -3.5f, 30.9f, 6.5f, 0, 0, 128);
  LayBuffers(0);
  StandIns s;
  s.Add(game::kSend232688);
  Call(game::kTitleBar, {record});
  const Lines lines = ReadPacket(kBuffer0, 45);
  // Three head lines, 14 x 3 vertex lines and the end. Vertex v has its position at 3 + 3v + 2, so
  // the offset 29 below is vertex 9, the interior's far corner.
  ASSERT_EQ(lines.size(), 3u + 42 + 1);
  EXPECT_EQ(lines[3 + 2], "xyz2 6ca0 78e8 0 0") << "(10, -3): -3.5 truncated toward zero";
  EXPECT_EQ(lines[3 + 5], "xyz2 6da0 7960 0 0") << "(26, 12)";
  EXPECT_EQ(lines[3 + 8], "xyz2 6da0 78e8 0 0") << "the middle from 26.9";
  EXPECT_EQ(lines[3 + 11], "xyz2 6ce0 7960 0 0") << "to 14.9, left of it";
  EXPECT_EQ(lines[3 + 29], "xyz2 6dd0 7928 0 0") << "the interior to (29.9, 5.5), above its top 12.5";
}

TEST(SubmenuTitlePanel, EveryVertexPassesTheBudgetCheckAtTheEntry) {
  Rows rows({game::kTitleBar});
  FixtureHeap heap;
  const u32 record = PutPanel(heap, 0, 0, 64, 64, 0, 0, 128);
  LayBuffers(0);
  StandIns s;
  s.Add(game::kCopyQuad);
  s.Add(game::kSend232688);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {record});
  CallGuest(ctx, game::kTitleBar);
  // One check for each of the 14 vertices, all reported under the routine's own entry address.
  EXPECT_EQ(heads.Heads(), std::vector<u32>(14, game::kTitleBar));
}

TEST(SubmenuTitlePanelOnGs, TheInteriorShowsTheSheetAndTheTitleIsTinted) {
  Rows rows({game::kTitleBar, game::kCopyQuad, game::kSend232688});
  PutF32(game::kEdgeFactor, 0.5f);
  gs::Gs& gs = MenuGs();
  constexpr u32 kInk = 0x80C08040;
  for (u32 y = 0; y < 256; ++y)
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x2B30, 4, x, y, 0x14, 1);
  // Just entry 1 holds the ink and the sheet is filled with index 1, so a wrong index or a misread
  // table would draw 0 instead.
  for (u32 e = 0; e < 16; ++e) gs.memory.Write(0x3C84, 1, e % 8, e / 8, 0, e == 1 ? kInk : 0);
  LayBuffers(0);
  FixtureHeap heap;
  // Alpha 128 switches blending off, so the pixels are the plain product of texel and vertex
  // colour.
  Call(game::kTitleBar, {PutPanel(heap, 100.0f, 50.0f, 300.0f, 150.0f, 0x808080, 0, 128)});
  gs.Finish();
  gs.FinishJobs();
  // MODULATE: texel x vertex colour >> 7; the body is grey 128, the title 23, 66, 109, the left
  // edge 64 grey.
  const auto modulate = [](u32 texel, u32 r, u32 g, u32 b) {
    // No clamp is needed, since the vertex colours used are at most 128 and the product stays
    // within a byte. For the title, red is 0x40 x 23 >> 7 = 11 and blue is 0xC0 x 109 >> 7 = 163.
    return ((texel & 0xFF) * r >> 7) | ((texel >> 8 & 0xFF) * g >> 7) << 8 | ((texel >> 16 & 0xFF) * b >> 7) << 16;
  };
  EXPECT_EQ(FramePixel(gs, 200, 50) & 0xFFFFFF, kInk & 0xFFFFFF) << "interior";
  // The title covers y 50 to 66, rows 25 to 32 once halved, so row 28 lies inside it and row 24,
  // checked below, is the first one above the panel.
  EXPECT_EQ(FramePixel(gs, 200, 28) & 0xFFFFFF, modulate(kInk, 23, 66, 109)) << "title bar";
  EXPECT_EQ(FramePixel(gs, 100, 50) & 0xFFFFFF, modulate(kInk, 64, 64, 64)) << "left edge";
  EXPECT_EQ(FramePixel(gs, 99, 50), kFill);
  EXPECT_EQ(FramePixel(gs, 300, 50), kFill);
  EXPECT_EQ(FramePixel(gs, 200, 24), kFill);
}

}  // namespace
}  // namespace zo2zori::testing
