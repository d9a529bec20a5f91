// The text functions: metrics, the size clamp of the glyph cache, measuring with kerning and
// spacing, the UTF-8 rules, cutting with "...", the coverage rule of DrawText, wrapping, and a
// font that stb_truetype refuses. The fonts' own numbers (hhea, hmtx, GPOS) are checked against
// fontTools by font_reference.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/launcher/font_bank.h"
#include "game/launcher/text.h"

namespace kv2::ui {
namespace {

constexpr u32 kBlack = 0xFF000000u;
constexpr FontId kAllFonts[] = {FontId::Orbitron700, FontId::Orbitron900, FontId::Rajdhani600, FontId::Rajdhani700};

struct Picture {
  Picture(int w, int h, u32 fill = kBlack) : pixels(static_cast<size_t>(w * h), fill), canvas(w, h, &pixels) {}
  u32 At(int x, int y) const { return pixels[static_cast<size_t>(y * canvas.width + x)]; }
  int Lit(u32 under = kBlack) const {
    int n = 0;
    for (u32 p : pixels) n += p != under;
    return n;
  }
  std::vector<u32> pixels;
  Canvas canvas;
};

u32 Word(int r, int g, int b) {
  return 0xFF000000u | static_cast<u32>(r) << 16 | static_cast<u32>(g) << 8 | static_cast<u32>(b);
}

// The canvas's blend of channel c over d at alpha a.
int Mix(int c, int d, int a) { return (c * a + d * (255 - a) + 127) / 255; }

TEST(Text, VerticalMetricsFollowTheHheaValuesAndClampTheSize) {
  struct Case {
    FontId font;
    int px;
    float ascent, descent;
  } cases[] = {
      {FontId::Orbitron900, 20, 1011.0f * 20 / 1254, -243.0f * 20 / 1254},  // 16.12 and -3.88
      {FontId::Orbitron700, 4, 1011.0f * 8 / 1254, -243.0f * 8 / 1254},     // clamped up to 8
      {FontId::Rajdhani600, 15, 930.0f * 15 / 1276, -346.0f * 15 / 1276},
      {FontId::Rajdhani700, 120, 930.0f * 96 / 1276, -346.0f * 96 / 1276},  // clamped down to 96
  };
  for (const Case& c : cases) {
    float ascent = 0, descent = 0;
    VerticalMetrics(c.font, c.px, &ascent, &descent);
    EXPECT_NEAR(ascent, c.ascent, 1e-4) << static_cast<int>(c.font) << " at " << c.px;
    EXPECT_NEAR(descent, c.descent, 1e-4) << static_cast<int>(c.font) << " at " << c.px;
  }
  float ascent = 0, descent = 0;
  VerticalMetrics(FontId::Orbitron900, 20, &ascent, &descent);
  EXPECT_NEAR(ascent, 16.12f, 0.005f);
  EXPECT_NEAR(descent, -3.88f, 0.005f);
}

TEST(Text, SizesOutside8To96ShareTheCacheEntryOfTheNearestEnd) {
  FontBank& bank = Fonts();
  for (FontId font : kAllFonts) {
    EXPECT_EQ(&bank.GetGlyph(font, 4, 'A'), &bank.GetGlyph(font, 8, 'A'));
    EXPECT_EQ(&bank.GetGlyph(font, 120, 'A'), &bank.GetGlyph(font, 96, 'A'));
    EXPECT_NE(&bank.GetGlyph(font, 9, 'A'), &bank.GetGlyph(font, 8, 'A'));
    EXPECT_EQ(MeasureText(font, 4, 1, "Sortie"), MeasureText(font, 8, 1, "Sortie"));
    EXPECT_EQ(MeasureText(font, 120, 1, "Sortie"), MeasureText(font, 96, 1, "Sortie"));
  }
  // Drawn alike too.
  Picture small(200, 40), eight(200, 40), huge(1600, 200), ninety_six(1600, 200);
  DrawText(small.canvas, FontId::Rajdhani600, 4, 0.5f, "Sortie", 2, 20, kWhite);
  DrawText(eight.canvas, FontId::Rajdhani600, 8, 0.5f, "Sortie", 2, 20, kWhite);
  DrawText(huge.canvas, FontId::Orbitron900, 120, 0.5f, "Sortie", 2, 120, kWhite);
  DrawText(ninety_six.canvas, FontId::Orbitron900, 96, 0.5f, "Sortie", 2, 120, kWhite);
  EXPECT_EQ(small.pixels, eight.pixels);
  EXPECT_EQ(huge.pixels, ninety_six.pixels);
  EXPECT_GT(eight.Lit(), 0);
}

TEST(Text, MeasureAddsAdvancesKerningAndSpacingBetweenGlyphs) {
  FontBank& bank = Fonts();
  const FontId font = FontId::Orbitron700;
  const float a = bank.GetGlyph(font, 20, 'A').advance, b = bank.GetGlyph(font, 20, 'B').advance;
  EXPECT_EQ(MeasureText(font, 20, 2, ""), 0.0f);
  EXPECT_FLOAT_EQ(MeasureText(font, 20, 2, "A"), a);
  EXPECT_GT(a, 0.0f);
  // advance(A) + kerning(A, B) * scale + 2 + advance(B); Orbitron has no A-B pair, so the kerning
  // is 0 (font_reference.py checks the pairs that have one against fontTools).
  EXPECT_FLOAT_EQ(MeasureText(font, 20, 2, "AB"), a + 2 + b);
  // Kerning applies to every pair, with spacing or without: "To" is tighter than T then o.
  const float t = bank.GetGlyph(font, 20, 'T').advance, o = bank.GetGlyph(font, 20, 'o').advance;
  EXPECT_LT(MeasureText(font, 20, 0, "To"), t + o - 0.5f);
  EXPECT_FLOAT_EQ(MeasureText(font, 20, 3, "To") - MeasureText(font, 20, 0, "To"), 3.0f);
  EXPECT_FLOAT_EQ(MeasureText(font, 20, 0, "ToTo"),
                  2 * MeasureText(font, 20, 0, "To") + (MeasureText(font, 20, 0, "oT") - o - t));
}

TEST(Text, BadUtf8BecomesOneQuestionMarkPerByte) {
  const FontId font = FontId::Rajdhani600;
  struct Case {
    const char* what;
    std::string text;
    std::string same_as;
  } cases[] = {
      {"a four-byte character is four '?'", "\xF0\x9F\x98\x80", "????"},
      {"a stray continuation byte", "a\x80z", "a?z"},
      {"a two-byte lead at the end", "a\xC3", "a?"},
      {"a three-byte sequence cut off", "\xE2\x82", "??"},
      {"a lead byte 0xF8", "\xF8x", "?x"},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MeasureText(font, 18, 1.5f, c.text), MeasureText(font, 18, 1.5f, c.same_as)) << c.what;
  }
  // Two- and three-byte characters are one glyph each: e with acute and the euro sign.
  EXPECT_FLOAT_EQ(MeasureText(font, 18, 1.5f, "\xC3\xA9"), Fonts().GetGlyph(font, 18, 0xE9).advance);
  EXPECT_FLOAT_EQ(MeasureText(font, 18, 1.5f, "\xE2\x82\xAC"), Fonts().GetGlyph(font, 18, 0x20AC).advance);
  size_t at = 0;
  EXPECT_EQ(DecodeUtf8("\xC3\xA9", &at), 0xE9u);
  EXPECT_EQ(at, 2u);
  // Four '?' with three spacings between them.
  EXPECT_FLOAT_EQ(MeasureText(font, 18, 1.5f, "\xF0\x9F\x98\x80"),
                  4 * Fonts().GetGlyph(font, 18, '?').advance + 3 * 1.5f);
}

TEST(Text, TruncateKeepsWholeCharactersAndEndsInDots) {
  const FontId font = FontId::Rajdhani600;
  const auto width = [&](const std::string& t) { return MeasureText(font, 16, 0.5f, t); };
  const std::string label = "Velloran launcher settings";
  const float dots = width("...");
  struct Case {
    const char* what;
    std::string text;
    float max_width;
    std::string expected;
  } cases[] = {
      {"max width 0 sets no limit", label, 0, label},
      {"a negative max width sets no limit", label, -5, label},
      {"an exact fit is kept", label, width(label), label},
      {"the longest prefix that fits beside the dots", label, width("Velloran") + dots, "Velloran..."},
      {"one pixel less keeps one character less", label, width("Velloran") + dots - 0.01f, "Vellora..."},
      {"nothing fits: the dots alone, wider than the limit", label, 1, "..."},
      // A two-byte and a three-byte character are kept or dropped whole.
      {"never half of a two-byte character", "ab\xC3\xA9\xC3\xA9zzzz", width("ab\xC3\xA9") + dots + 0.01f,
       "ab\xC3\xA9..."},
      {"never part of a three-byte character", "a\xE2\x82\xAC\xE2\x82\xACzzzz", width("a\xE2\x82\xAC") + dots + 0.01f,
       "a\xE2\x82\xAC..."},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateText(font, 16, 0.5f, c.text, c.max_width), c.expected) << c.what;
  // Not even the first character fits beside the dots: the dots alone.
  EXPECT_EQ(TruncateText(font, 16, 0.5f, "\xE2\x82\xACzzzzzzzz", dots + 0.5f), "...");
}

TEST(Text, DrawTextWritesCoverageTimesAlphaThroughTheBlendRule) {
  const FontId font = FontId::Orbitron700;
  const u32 grey = Word(40, 40, 40);
  int ones_seen = 0, full_seen = 0;
  for (const char* letter : {"A", "O", "S", "W", "g", "e"}) {
    const Glyph& glyph = Fonts().GetGlyph(font, 23, static_cast<u8>(letter[0]));
    ASSERT_GT(glyph.width, 0) << letter;
    for (int alpha : {255, 127}) {
      const Rgba colour{250, 100, 10, static_cast<u8>(alpha)};
      Picture p(60, 60, grey);
      // Pen 10.4 rounds to 10, baseline 39.5 rounds to 40 (halves away from zero).
      DrawText(p.canvas, font, 23, 0, letter, 10.4f, 39.5f, colour);
      for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 60; ++column) {
          const int bx = column - 10 - glyph.x_offset, by = row - 40 - glyph.y_offset;
          int v = 0;
          if (bx >= 0 && bx < glyph.width && by >= 0 && by < glyph.height) v = glyph.coverage[by * glyph.width + bx];
          const int a = (v * alpha + 127) / 255;
          const u32 expected = a == 0 ? grey : Word(Mix(250, 40, a), Mix(100, 40, a), Mix(10, 40, a));
          ASSERT_EQ(p.At(column, row), expected) << letter << " alpha " << alpha << " at " << column << "," << row;
          if (v == 1) ++ones_seen;
          if (v == 255 && alpha == 255) ++full_seen;
        }
      }
    }
  }
  // The cases the rule turns on did occur: coverage 1 at alpha 127 (left alone), coverage 1 at
  // alpha 255 (blended at alpha 1), and coverage 255 at alpha 255 (the pure colour).
  EXPECT_GT(ones_seen, 0);
  EXPECT_GT(full_seen, 0);
}

TEST(Text, DrawTextCutsToItsWidthLimitAndClipsToTheCanvas) {
  const FontId font = FontId::Rajdhani600;
  const std::string note = "A note far too long for the footer line that it is meant to sit on";
  Picture limited(400, 30), cut(400, 30);
  DrawText(limited.canvas, font, 15, 0.6f, note, 4, 20, kWhite, 120);
  DrawText(cut.canvas, font, 15, 0.6f, TruncateText(font, 15, 0.6f, note, 120), 4, 20, kWhite);
  EXPECT_EQ(limited.pixels, cut.pixels);
  EXPECT_EQ(TruncateText(font, 15, 0.6f, note, 120).substr(TruncateText(font, 15, 0.6f, note, 120).size() - 3), "...");
  // Off every edge: nothing outside is written, nothing fails.
  Picture edge(20, 10);
  DrawText(edge.canvas, FontId::Orbitron900, 40, 0, "WW", -15, 25, kWhite);
  DrawText(edge.canvas, FontId::Orbitron900, 40, 0, "WW", 1e9f, -1e9f, kWhite);
  EXPECT_GT(edge.Lit(), 0);
}

TEST(Text, CenteringPlacesTheCutTextInTheMiddleOfTheBox) {
  const FontId font = FontId::Orbitron700;
  float ascent = 0, descent = 0;
  VerticalMetrics(font, 14, &ascent, &descent);
  // A text that fits: drawn at x + (w - width) / 2 on the baseline y + (h + ascent + descent / 2) / 2.
  Picture centred(300, 80), placed(300, 80);
  DrawTextCentered(centred.canvas, font, 14, 1, "BACK", 20, 10, 200, 50, kWhite);
  const float w = MeasureText(font, 14, 1, "BACK");
  DrawText(placed.canvas, font, 14, 1, "BACK", 20 + (200 - w) * 0.5f, 10 + (50 + ascent + descent * 0.5f) * 0.5f,
           kWhite);
  EXPECT_EQ(centred.pixels, placed.pixels);
  // A text wider than the box is cut to it first, then centred.
  Picture narrow(300, 80), expected(300, 80);
  DrawTextCentered(narrow.canvas, font, 14, 1, "DISC IMAGE CHECK", 20, 10, 60, 50, kWhite);
  const std::string cut = TruncateText(font, 14, 1, "DISC IMAGE CHECK", 60);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  DrawTextCenteredV(expected.canvas, font, 14, 1, cut, 20 + (60 - MeasureText(font, 14, 1, cut)) * 0.5f, 10, 50,
                    kWhite);
  EXPECT_EQ(narrow.pixels, expected.pixels);
}

// The rows of p that hold a lit pixel.
std::vector<int> LitRows(const Picture& p) {
  std::vector<int> rows;
  for (int y = 0; y < p.canvas.height; ++y) {
    for (int x = 0; x < p.canvas.width; ++x) {
      if (p.At(x, y) != kBlack) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

TEST(Text, WrappingFillsLinesAndDropsThoseBelowTheLimit) {
  const FontId font = FontId::Rajdhani600;
  // Three words of which two never share a line of this width.
  const float word = std::max({MeasureText(font, 16, 0.2f, "ALPHA"), MeasureText(font, 16, 0.2f, "BRAVO"),
                               MeasureText(font, 16, 0.2f, "CHARLIE")});
  ASSERT_GT(MeasureText(font, 16, 0.2f, "ALPHA BRAVO"), word + 1);
  ASSERT_GT(MeasureText(font, 16, 0.2f, "BRAVO CHARLIE"), word + 1);
  Picture p(300, 260);
  EXPECT_FLOAT_EQ(DrawTextWrapped(p.canvas, font, 16, 23, "  ALPHA   BRAVO CHARLIE ", 10, 100, word + 1, 44, kWhite),
                  146.0f);
  const std::vector<int> rows = LitRows(p);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 100);
  EXPECT_LT(rows.back(), 146);  // the third line (top 146) is not drawn
  // Lines at tops 100 and 123: the same two words drawn one by one.
  Picture q(300, 260);
  float ascent = 0;
  VerticalMetrics(font, 16, &ascent, nullptr);
  DrawText(q.canvas, font, 16, 0.2f, "ALPHA", 10, 100 + ascent, kWhite);
  DrawText(q.canvas, font, 16, 0.2f, "BRAVO", 10, 123 + ascent, kWhite);
  EXPECT_EQ(p.pixels, q.pixels);

  // Words that fit share a line; spaces alone draw nothing and return y.
  Picture one(300, 100), joined(300, 100);
  EXPECT_FLOAT_EQ(DrawTextWrapped(one.canvas, font, 16, 20, "ALPHA BRAVO", 0, 10, 1000, 100, kWhite), 30.0f);
  DrawText(joined.canvas, font, 16, 0.2f, "ALPHA BRAVO", 0, 10 + ascent, kWhite);
  EXPECT_EQ(one.pixels, joined.pixels);
  Picture blank(100, 100);
  EXPECT_FLOAT_EQ(DrawTextWrapped(blank.canvas, font, 16, 20, "     ", 0, 10, 100, 100, kWhite), 10.0f);
  EXPECT_EQ(blank.Lit(), 0);
  // A single word longer than the line is not broken: it is cut with "...".
  Picture longer(300, 100), cut(300, 100);
  DrawTextWrapped(longer.canvas, font, 16, 20, "SUPERCALIFRAGILISTIC", 0, 10, 60, 100, kWhite);
  DrawText(cut.canvas, font, 16, 0.2f, TruncateText(font, 16, 0.2f, "SUPERCALIFRAGILISTIC", 60), 0, 10 + ascent,
           kWhite);
  EXPECT_EQ(longer.pixels, cut.pixels);
}

TEST(Text, AFontThatCannotBeOpenedDrawsNothingAndMeasuresItsSpacings) {
  // Zeros are no font at all (no offset for index 0); a bare header with no tables passes the
  // offset and fails stb_truetype's opening.
  static const unsigned char kZeros[64] = {};
  static const unsigned char kNoTables[64] = {0x00, 0x01, 0x00, 0x00};
  for (const unsigned char* bad : {kZeros, kNoTables}) {
    testing::UseFontData(FontId::Rajdhani600, bad);
    EXPECT_FALSE(Fonts().Loaded(FontId::Rajdhani600));
    EXPECT_FLOAT_EQ(MeasureText(FontId::Rajdhani600, 18, 1.5f, "abc"), 3.0f);  // (3 - 1) x 1.5
    EXPECT_EQ(MeasureText(FontId::Rajdhani600, 18, 0, "abc"), 0.0f);
    float ascent = 0, descent = 0;
    VerticalMetrics(FontId::Rajdhani600, 20, &ascent, &descent);
    EXPECT_FLOAT_EQ(ascent, 16.0f);
    EXPECT_FLOAT_EQ(descent, -4.0f);
    VerticalMetrics(FontId::Rajdhani600, 200, &ascent, &descent);
    EXPECT_FLOAT_EQ(ascent, 0.8f * 96);
    Picture p(200, 60);
    DrawText(p.canvas, FontId::Rajdhani600, 18, 1, "Nothing shows", 5, 40, kWhite);
    DrawTextWrapped(p.canvas, FontId::Rajdhani600, 18, 20, "nor here", 5, 5, 100, 50, kWhite);
    EXPECT_EQ(p.Lit(), 0);
    // The other fonts are unaffected.
    EXPECT_TRUE(Fonts().Loaded(FontId::Orbitron700));
    DrawText(p.canvas, FontId::Rajdhani700, 18, 1, "Shows", 5, 40, kWhite);
    EXPECT_GT(p.Lit(), 0);
  }
  // Font 0 refused: the bank tries again on every call, and the other three still open.
  testing::UseFontData(FontId::Orbitron700, kZeros);
  EXPECT_EQ(MeasureText(FontId::Orbitron700, 18, 2, "ab"), 2.0f);
  EXPECT_GT(MeasureText(FontId::Orbitron900, 18, 0, "ab"), 10.0f);
  testing::UseFontData(FontId::Orbitron700, nullptr);
  EXPECT_GT(MeasureText(FontId::Orbitron700, 18, 0, "ab"), 10.0f);
}

}  // namespace
}  // namespace kv2::ui
