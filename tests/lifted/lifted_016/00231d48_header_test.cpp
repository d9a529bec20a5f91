// The header text and number lines: the packets read by the independent GIF reader for cases
// worked by hand (the UV and XYZ2 words of each glyph), the colour quadword and its copies, the flushes
// of long lines with their counts and return addresses, a negative cell, the cells of a font other
// than 0 and 1 from t4 and t5, the number text through the real formatter, and a line drawn for
// real from a 4-bit sheet with its colour table in GS memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

using Lines = std::vector<std::string>;

constexpr u32 kText = 0x01300000;

u32 PutTextRecord(FixtureHeap& heap, i16 x, i16 y, const std::string& text, u32 colour, u32 alpha, u32 depth, u8 font) {
  PutString(kText, text);
  return heap.Record(32, {U16(0, static_cast<u16>(x)), U16(2, static_cast<u16>(y)), U32(4, kText), U32(8, colour),
                          U32(12, alpha), U32(16, depth), U8(20, font)});
}

// The send stood in: it flips the index as the real one does and records each packet's reading.
struct Sends {
  std::vector<u32> counts, ras;
  std::vector<Lines> packets;
  std::vector<std::vector<u32>> words;
};
void AddSend(StandIns& s, Sends& out) {
  s.Add(game::kSend232688, [&out](lifted::Context& c) {
    const u32 n = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 buffer = Get32(game::kBufferTable + 4 * Get32(game::kGifHalfIndex));
    out.counts.push_back(n);
    out.ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
    out.words.push_back(GetWords(buffer, 4 * n));
    Put32(game::kGifHalfIndex, 1 - Get32(game::kGifHalfIndex));
  });
}
// The reader's lines of a recorded packet.
Lines Read(const std::vector<u32>& words) {
  const u32 scratch = 0x01400000;
  for (size_t i = 0; i < words.size(); ++i) Put32(scratch + 4 * static_cast<u32>(i), words[i]);
  return ReadPacket(scratch, static_cast<u32>(words.size() / 4));
}

// The reader's last line for a packet of n quadwords (its numbers are hex).
std::string End(size_t n) {
  char line[32];
  std::snprintf(line, sizeof line, "end %zx", n);
  return line;
}

const Lines kHead{"tag 1 0 0 0 0 1 e", "ad 6 21412b30 80079086"};

TEST(SubmenuHeaderText, HandWorkedCasesGiveTheirUvAndXyzWords) {
  struct Case {
    const char* text;
    i16 x, y;
    u8 font;
    Lines glyphs;
  };
  // clang-format off
  const Case cases[] = {
      {"", 100, 40, 0, {"tag 0 1 1 15e 0 3 513"}},
      {"AB", 100, 40, 0,
       {"tag 4 1 1 15e 0 3 513", "uv 0 0", "rgbaq 80 80 80 40", "xyz2 7240 7a40 9 0", "uv d0 100", "rgbaq 80 80 80 40",
        "xyz2 7300 7ac0 9 0", "uv c0 0", "rgbaq 80 80 80 40", "xyz2 7300 7a40 9 0", "uv 190 100", "rgbaq 80 80 80 40",
        "xyz2 73c0 7ac0 9 0"}},
      // I (cell 8, narrow), 7 and ! (both cell 33, the second narrow), font 1.
      {"I7!", 0, 0, 1,
       {"tag 6 1 1 15e 0 3 513", "uv 640 300", "rgbaq 80 80 80 40", "xyz2 6c00 7900 9 0", "uv 690 380",
        "rgbaq 80 80 80 40", "xyz2 6c40 7940 9 0", "uv 900 380", "rgbaq 80 80 80 40", "xyz2 6c40 7900 9 0",
        "uv 9d0 400", "rgbaq 80 80 80 40", "xyz2 6d00 7940 9 0", "uv 940 380", "rgbaq 80 80 80 40",
        "xyz2 6d00 7900 9 0", "uv 990 400", "rgbaq 80 80 80 40", "xyz2 6d40 7940 9 0"}},
      // A space puts the second letter 24 pixels right of the first, a low line 16; # is cell 43.
      {"A B", 0, 0, 0,
       {"tag 4 1 1 15e 0 3 513", "uv 0 0", "rgbaq 80 80 80 40", "xyz2 6c00 7900 9 0", "uv d0 100", "rgbaq 80 80 80 40",
        "xyz2 6cc0 7980 9 0", "uv c0 0", "rgbaq 80 80 80 40", "xyz2 6d80 7900 9 0", "uv 190 100", "rgbaq 80 80 80 40",
        "xyz2 6e40 7980 9 0"}},
      {"A_#", 0, 0, 0,
       {"tag 4 1 1 15e 0 3 513", "uv 0 0", "rgbaq 80 80 80 40", "xyz2 6c00 7900 9 0", "uv d0 100", "rgbaq 80 80 80 40",
        "xyz2 6cc0 7980 9 0", "uv c0 200", "rgbaq 80 80 80 40", "xyz2 6d00 7900 9 0", "uv 190 300", "rgbaq 80 80 80 40",
        "xyz2 6dc0 7980 9 0"}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Rows rows({game::kHeaderText, game::kCopyQuad});
    FixtureHeap heap;
    const u32 record = PutTextRecord(heap, k.x, k.y, k.text, 128, 64, 9, k.font);
    LayBuffers(0);
    StandIns s;
    Sends sends;
    AddSend(s, sends);
    Call(game::kHeaderText, {record});
    ASSERT_EQ(sends.counts.size(), 1u);
    Lines expected = kHead;
    expected.insert(expected.end(), k.glyphs.begin(), k.glyphs.end());
    expected.push_back(End(3 + 6 * std::string(k.text).size() -
                           6 * (std::string(k.text).find_first_of(" _") != std::string::npos)));
    EXPECT_EQ(Read(sends.words[0]), expected);
    EXPECT_EQ(sends.counts[0] * 4, sends.words[0].size());
    EXPECT_EQ(sends.ras[0], 0x00232F3Cu);
  }
}

TEST(SubmenuHeaderText, TheColourQuadwordIsCopiedIntoEveryVertex) {
  struct Case {
    u32 colour;
    std::vector<u32> rgba;
  };
  const Case cases[] = {{200, {200, 200, 200, 0x55}},
                        {0x123456, {0x12, 0x34, 0x56, 0x55}},
                        {0x1FF0000, {0x1FF, 0, 0, 0x55}},
                        {255, {255, 255, 255, 0x55}},
                        {0xFFFFFFF0, {0xFFFFFFF0, 0xFFFFFFF0, 0xFFFFFFF0, 0x55}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.colour);
    Rows rows({game::kHeaderText});
    FixtureHeap heap;
    const u32 record = PutTextRecord(heap, 0, 0, "Z", k.colour, 0x55, 0, 0);
    LayBuffers(1);
    StandIns s;
    s.Add(game::kCopyQuad);
    s.Capture(game::kCopyQuad, {StandIns::AtRegister(lifted::kA1, 16)});
    Sends sends;
    AddSend(s, sends);
    Call(game::kHeaderText, {record});
    ASSERT_EQ(s.Calls(game::kCopyQuad).size(), 2u);
    for (u32 v = 0; v < 2; ++v) {
      const RecordedCall& c = s.Calls(game::kCopyQuad)[v];
      EXPECT_EQ(c.Arg(0), kBuffer1 + 48 + 48 * v + 16);
      EXPECT_EQ(c.Arg(1), kTestSp - 16) << "the colour quadword at the 16-byte frame's base";
      EXPECT_EQ(c.Ra(), 0x00232E34u);
      EXPECT_EQ(WordsOf(c.windows[0]), k.rgba);
    }
  }
}

TEST(SubmenuHeaderText, ANegativeCellAndTheWholeWordsOfAGlyph) {
  Rows rows({game::kHeaderText, game::kCopyQuad});
  FixtureHeap heap;
  const u32 record = PutTextRecord(heap, -5, -3, "\xFF", 0x00ABCDEF, 128, 0xF5243, 0);
  LayBuffers(0);
  StandIns s;
  Sends sends;
  AddSend(s, sends);
  Call(game::kHeaderText, {record});
  ASSERT_EQ(sends.words.size(), 1u);
  // Cell -1: row 0, column -1: U0 = -12, U1 = 1.
  EXPECT_EQ(std::vector<u32>(sends.words[0].begin() + 8, sends.words[0].end()),
            (std::vector<u32>{0x8002, 0x30AF4000, 0x513, 0,                                            //
                              0xFFFFFF40, 0, 0, 0, 0xAB, 0xCD, 0xEF, 128, 0x6BB0, 0x78E8, 0xF5243, 0,  //
                              16, 256, 0, 0, 0xAB, 0xCD, 0xEF, 128, 0x6C70, 0x7968, 0xF5243, 0}));
}

TEST(SubmenuHeaderText, LongLinesAreFlushedAfterTheGlyphThatFillsTheBuffer) {
  struct Case {
    u32 glyphs;
    std::vector<u32> counts, ras, nloops;
  };
  const Case cases[] = {
      {41, {249}, {0x232F3C}, {0x8052}},
      {42, {255, 1}, {0x232EC0, 0x232F3C}, {0x8054, 0x8000}},
      {85, {255, 259, 1}, {0x232EC0, 0x232EC0, 0x232F3C}, {0x8054, 0x8056, 0x8000}},
      {86, {255, 259, 7}, {0x232EC0, 0x232EC0, 0x232F3C}, {0x8054, 0x8056, 0x8002}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.glyphs);
    Rows rows({game::kHeaderText, game::kCopyQuad});
    FixtureHeap heap;
    const u32 record = PutTextRecord(heap, 0, 0, std::string(k.glyphs, 'Q'), 128, 128, 0, 0);
    LayBuffers(0);
    StandIns s;
    Sends sends;
    AddSend(s, sends);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1 << 20);
    SetArgs(ctx, {record});
    CallGuest(ctx, game::kHeaderText);
    EXPECT_EQ(sends.counts, k.counts);
    EXPECT_EQ(sends.ras, k.ras);
    std::vector<u32> nloops;
    for (size_t n = 0; n < sends.words.size(); ++n) nloops.push_back(sends.words[n][n == 0 ? 8 : 0]);
    EXPECT_EQ(nloops, k.nloops);
    // A later packet is the sprite tag alone, then its glyphs: the reader walks all of it.
    for (size_t n = 1; n < sends.words.size(); ++n) {
      const Lines lines = Read(sends.words[n]);
      EXPECT_EQ(lines.back(), End(k.counts[n]));
    }
    EXPECT_EQ(Get32(game::kGifHalfIndex), k.counts.size() % 2);
  }
}

TEST(SubmenuHeaderText, TheLoopsPassTheirBudgetChecks) {
  Rows rows({game::kHeaderText});
  FixtureHeap heap;
  const u32 record = PutTextRecord(heap, 0, 0, "A _B", 128, 128, 0, 1);
  LayBuffers(0);
  StandIns s;
  s.Add(game::kCopyQuad);
  Sends sends;
  AddSend(s, sends);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {record});
  CallGuest(ctx, game::kHeaderText);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x232F08, 0x232DF8, 0x232DF8, 0x232F08, 0x232F08, 0x232F08, 0x232DF8,
                                             0x232DF8, 0x232F08}))
      << "one check a byte, the 0 included, and one a vertex";
}

// A font other than 0 and 1 takes the cells per row from t4 and the cell width from t5 (their low
// words; the registers come back as they were), its first row and row height are 0, and 0 cells
// per row divides as the guest's DIV does: quotient -1 (+1 for a negative cell), remainder the
// cell. Each glyph is its two vertices' UV and XYZ2 words: U0 V0 X0 Y0, U1 V1 X1 Y1.
TEST(SubmenuHeaderText, AnotherFontTakesItsCellsFromT4AndT5) {
  struct Case {
    u8 font;
    u64 t4, t5;
    const char* text;
    std::vector<std::vector<u32>> glyphs;
  };
  // clang-format off
  const Case cases[] = {
      // Z is cell 25: row 2, column 5 of 10; U 40 .. 49 over 8 pixels.
      {2, 0x123400000000000Aull, 8, "Z", {{640, 0, 0x6C00, 0x7900, 784, 0, 0x6C80, 0x7900}}},
      // 0 cells per row: B (cell 1) is column 1, 0xFF (cell -1) column -1.
      {5, 0, 12, "B\xFF", {{192, 0, 0x6C00, 0x7900, 400, 0, 0x6CC0, 0x7900},
                          {0xFFFFFF40, 0, 0x6CC0, 0x7900, 16, 0, 0x6D80, 0x7900}}},
      // -1 cells per row: every cell is column 0; a space advances 4, I (cell 8) is narrow.
      {0xFF, 0xFFFFFFFFull, 4, "A I", {{0, 0, 0x6C00, 0x7900, 80, 0, 0x6C40, 0x7900},
                                       {64, 0, 0x6C80, 0x7900, 16, 0, 0x6CC0, 0x7900}}},
      // A cell width of 2^30: the words wrap round modulo 2^32 (D is cell 3: row 1, column 0).
      {7, 3, 0x40000000, "D", {{0, 0, 0x6C00, 0x7900, 16, 0, 0x6C00, 0x7900}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.font));
    Rows rows({game::kHeaderText, game::kCopyQuad});
    FixtureHeap heap;
    const u32 record = PutTextRecord(heap, 0, 0, k.text, 128, 128, 0, k.font);
    LayBuffers(0);
    StandIns s;
    Sends sends;
    AddSend(s, sends);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    ctx.gpr[lifted::kT4] = k.t4;
    ctx.gpr[lifted::kT5] = k.t5;
    CallGuest(ctx, game::kHeaderText);
    ASSERT_EQ(sends.words.size(), 1u);
    std::vector<u32> expected{0x8000 + 2 * static_cast<u32>(k.glyphs.size()), 0x30AF4000, 0x513, 0};
    for (const std::vector<u32>& g : k.glyphs) {
      for (u32 v = 0; v < 2; ++v) {
        const u32* w = g.data() + 4 * v;
        expected.insert(expected.end(), {w[0], w[1], 0, 0, 128, 128, 128, 128, w[2], w[3], 0, 0});
      }
    }
    EXPECT_EQ(std::vector<u32>(sends.words[0].begin() + 8, sends.words[0].end()), expected);
    EXPECT_EQ(ctx.gpr[lifted::kT4], k.t4);
    EXPECT_EQ(ctx.gpr[lifted::kT5], k.t5);
  }
}

TEST(SubmenuNumberLine, TheValueIsFormattedThenDrawnAsAHeaderLine) {
  struct Case {
    i32 value;
    u32 plus, width;
    std::string text;
  };
  const Case cases[] = {{-42, 0, 5, "-  42"}, {7, 1, 0, "+7"}, {0, 0, 3, "  0"}, {12345, 0, 3, "12345"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Rows rows({game::kNumberLine, game::kFormatNumber});
    StandIns s;
    s.Add(game::kHeaderText);
    s.Capture(game::kHeaderText, {StandIns::AtRegister(lifted::kA0, 24), StandIns::At(game::kNumberTextD245F0, 8)});
    FixtureHeap heap;
    const u32 record = heap.Record(32, {U16(0, 0xFFF0), U16(2, 0x8001), U32(4, static_cast<u32>(k.value)),
                                        U32(8, k.plus), U32(12, k.width), U32(16, 0x123456), U32(20, 99),
                                        U32(24, 0xF5243), U8(28, 1)});
    Call(game::kNumberLine, {record});
    ASSERT_EQ(s.Calls(game::kHeaderText).size(), 1u);
    const RecordedCall& c = s.Calls(game::kHeaderText)[0];
    EXPECT_EQ(c.Arg(0), kTestSp - 32);
    EXPECT_EQ(c.Ra(), 0x00232FDCu);
    const std::vector<u8>& r = c.windows[0];
    EXPECT_EQ(std::vector<u8>(r.begin(), r.begin() + 21),
              (std::vector<u8>{0xF0, 0xFF, 0x01, 0x80, 0xF0, 0x45, 0xD2, 0x01, 0x56, 0x34, 0x12, 0, 99, 0, 0, 0,
                               0x43, 0x52, 0x0F, 0, 1}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.windows[1].data())).substr(0, 8), k.text);
  }
}

TEST(SubmenuNumberLine, TheFormatterGetsTheFieldAndTheMinusSignIsCell45) {
  Rows rows({game::kNumberLine, game::kHeaderText, game::kCopyQuad});
  StandIns s;
  s.Add(game::kFormatNumber, [](lifted::Context&) { PutString(game::kNumberTextD245F0, "-"); });
  Sends sends;
  AddSend(s, sends);
  FixtureHeap heap;
  const u32 record = heap.Record(32, {U16(0, 10), U16(2, 20), U32(4, 0xFFFFFFD6), U32(8, 0), U32(12, 5),
                                      U32(16, 128), U32(20, 128), U32(24, 0), U8(28, 0)});
  LayBuffers(0);
  Call(game::kNumberLine, {record});
  ASSERT_EQ(s.Calls(game::kFormatNumber).size(), 1u);
  const RecordedCall& f = s.Calls(game::kFormatNumber)[0];
  EXPECT_EQ(f.Arg(0), game::kNumberTextD245F0);
  EXPECT_EQ(f.Arg(1), 0xFFFFFFFFFFFFFFD6ull);
  EXPECT_EQ(f.Arg(2), 0u);
  EXPECT_EQ(f.Arg(3), 5u);
  EXPECT_EQ(f.Ra(), 0x00232FA0u);
  ASSERT_EQ(sends.words.size(), 1u);
  // Cell 45: row 2, column 3 of font 0: U 36 .. 49, V 32 .. 48.
  const Lines lines = Read(sends.words[0]);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3], "uv 240 200");
  EXPECT_EQ(lines[6], "uv 310 300");
}

TEST(SubmenuHeaderTextOnGs, TheGlyphsCoverTheirCellsInTheSheetsColour) {
  Rows rows({game::kHeaderText, game::kCopyQuad, game::kSend232688});
  gs::Gs& gs = MenuGs();
  // The sheet: every texel index 1; the colour table (PSMCT32, 8 x 2 entries) entry 1 = kInk.
  constexpr u32 kInk = 0x80204060;
  for (u32 y = 0; y < 64; ++y)
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x2B30, 4, x, y, 0x14, 1);
  for (u32 e = 0; e < 16; ++e) gs.memory.Write(0x3C84, 1, e % 8, e / 8, 0, e == 1 ? kInk : 0);
  LayBuffers(0);
  FixtureHeap heap;
  // "AIB" at x 100, y 40, font 0: A over pixels 100 .. 111, I over 112 .. 115, B over 116 .. 127;
  // rows 20 .. 27.
  Call(game::kHeaderText, {PutTextRecord(heap, 100, 40, "AIB", 128, 128, 0, 0)});
  gs.Finish();
  gs.FinishJobs();
  EXPECT_EQ(WrongPixels(gs, 100, 20, 128, 28, kInk, true), 0u);
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u);
}

TEST(SubmenuHeaderTextOnGs, TheGameLayersWrappersNarrowEachGlyphForTheTransferOnly) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = MenuGs();
  std::vector<std::pair<u32, u32>> us;  // each sprite's U of its two vertices, as the GS got them
  gs.draw_hook = [&us](const gs::Gs::DrawCall& d) {
    if (d.count >= 2) us.push_back({d.vertices[d.count - 2].u, d.vertices[d.count - 1].u});
  };
  LayBuffers(0);
  FixtureHeap heap;
  // Through the dispatcher: the header text wrapper counts its depth, the send wrapper lowers U1
  // by one texel where it lies more than one texel past U0 and writes the packet back afterwards.
  Call(game::kHeaderText, {PutTextRecord(heap, 100, 40, "AI", 128, 128, 0, 0)});
  gs.Finish();
  gs.draw_hook = nullptr;
  EXPECT_EQ(us, (std::vector<std::pair<u32, u32>>{{0, 192}, {0x640, 0x680}}))
      << "A: 0 .. 208 becomes 0 .. 192; I: 1600 .. 1680 becomes 1600 .. 1664";
  EXPECT_EQ(Get32(kBuffer0 + 48 + 48), 208u) << "the guest's packet as the routine wrote it";
  EXPECT_EQ(Get32(kBuffer0 + 48 + 96 + 48), 0x690u);
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
