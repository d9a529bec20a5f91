// The text functions over the font bank: each glyph's coverage written through the canvas's blend
// rule at (coverage * colour alpha + 127) / 255, the pen a float and each glyph placed at the pen
// rounded half away from zero.
#include "game/launcher/text.h"

#include <cmath>

#include "game/launcher/font_bank.h"
#include "host/base/reset.h"

namespace kv2::ui {
namespace {

// Measuring, cutting and glyph lookup go to the shared font bank, while this code places the pen
// and blends the pixels. DrawText is where the drawing happens: the centring and wrapping
// functions compute a baseline and end there, so a test's record sees their lines as well.
// DrawText takes y as the baseline, the others as the top of a box.
constexpr float kWrapSpacing = 0.2f;

std::vector<testing::DrawnText>* g_recorded = nullptr;

const zo2zori::testing::ResetHook kReset("text record", 89, [] { g_recorded = nullptr; });

void DrawGlyph(Canvas& canvas, const Glyph& glyph, i64 left, i64 top, Rgba colour) {
  for (i32 row = 0; row < glyph.height; ++row) {
    const u8* coverage = glyph.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(glyph.width);
    for (i32 column = 0; column < glyph.width; ++column) {
      const u32 v = coverage[column];
      if (v == 0) continue;
      // Adding 127 rounds to the nearest: coverage 100 at alpha 68 is 26.67 and gives 27.
      canvas.Blend(left + column, top + row, colour, static_cast<int>((v * colour.a + 127u) / 255u));
    }
  }
}

}  // namespace

float MeasureText(FontId font, int px, float spacing, std::string_view text) {
  return Fonts().Measure(font, px, spacing, text);
}

std::string TruncateText(FontId font, int px, float spacing, std::string_view text, float max_width) {
  return Fonts().Truncate(font, px, spacing, text, max_width);
}

void VerticalMetrics(FontId font, int px, float* ascent, float* descent) { Fonts().Metrics(font, px, ascent, descent); }

void DrawText(Canvas& canvas, FontId font, int px, float spacing, std::string_view text, float x, float y, Rgba colour,
              float max_width) {
  // Recorded before any cut, so a test sees the text as it was asked for.
  if (g_recorded != nullptr) g_recorded->push_back({font, px, spacing, std::string(text), x, y, colour, max_width});
  FontBank& bank = Fonts();
  bank.EnsureLoaded();
  text = ShownPart(text);
  // Declared outside the block because text becomes a view of it and is read until the loop ends.
  std::string cut;
  if (max_width > 0) {
    cut = bank.Truncate(font, px, spacing, text, max_width);
    text = cut;
  }
  // Rounded once for the whole line, so its glyphs share a baseline; the pen keeps its fraction,
  // so rounding errors do not add up.
  const i64 baseline = static_cast<i64>(std::round(y));
  const float scale = bank.Scale(font, px);
  float pen = x;
  u32 previous = 0;
  for (size_t at = 0; at < text.size();) {
    const u32 code_point = DecodeUtf8(text, &at);
    pen += bank.Kerning(font, scale, previous, code_point);
    const Glyph& glyph = bank.GetGlyph(font, px, code_point);
    // A glyph without pixels, such as a space, draws nothing but still moves the pen.
    if (glyph.width > 0) {
      DrawGlyph(canvas, glyph, static_cast<i64>(std::round(pen)) + glyph.x_offset, baseline + glyph.y_offset, colour);
    }
    pen += glyph.advance + spacing;
    previous = code_point;
  }
}

void DrawTextCenteredV(Canvas& canvas, FontId font, int px, float spacing, std::string_view text, float x, float y,
                       float h, Rgba colour, float max_width) {
  float ascent = 0, descent = 0;
  VerticalMetrics(font, px, &ascent, &descent);
  // With h 40, ascent 10 and descent 0 the baseline lies 25 below y, leaving 15 above and below
  // the letters.
  DrawText(canvas, font, px, spacing, text, x, y + (h + ascent + descent * 0.5f) * 0.5f, colour, max_width);
}

void DrawTextCentered(Canvas& canvas, FontId font, int px, float spacing, std::string_view text, float x, float y,
                      float w, float h, Rgba colour) {
  const std::string cut = TruncateText(font, px, spacing, text, w);
  const float width = MeasureText(font, px, spacing, cut);
  // The text is already cut to w, so 0 turns off a second cut.
  DrawTextCenteredV(canvas, font, px, spacing, cut, x + (w - width) * 0.5f, y, h, colour, 0);
}

float DrawTextWrapped(Canvas& canvas, FontId font, int px, float line_height, std::string_view text, float x, float y,
                      float wrap_width, float height_limit, Rgba colour) {
  float ascent = 0;
  VerticalMetrics(font, px, &ascent, nullptr);
  // Two spare pixels keep rounding from dropping a line that just fits. A limit of 42 takes two
  // lines of 21; a third would end at 63.
  const float bottom = y + height_limit + 2;
  // Once a line no longer fits, no later one does: the rest of the text is not laid out.
  bool full = false;
  const auto flush = [&](const std::string& line) {
    if (y + line_height > bottom) {
      full = true;
      return;
    }
    DrawText(canvas, font, px, kWrapSpacing, line, x, y + ascent, colour, wrap_width);
    y += line_height;
  };
  FontBank& bank = Fonts();
  std::string line;
  size_t at = 0;
  while (at < text.size() && !full) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    at = end;
    if (line.empty()) {
      // The first word is taken without measuring, so a word wider than the wrap width gets its
      // own line and DrawText cuts it.
      line.assign(word);
      continue;
    }
    std::string candidate = line;
    candidate.push_back(' ');
    candidate.append(word);
    if (bank.MeasureUpTo(font, px, kWrapSpacing, candidate, wrap_width) > wrap_width) {
      flush(line);
      line.assign(word);
    } else {
      line = std::move(candidate);
    }
  }
  if (!line.empty() && !full) flush(line);
  return y;
}

std::string_view ShownPart(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text;
  // Characters as the text functions read them, whole ones only.
  size_t end = 0;
  while (end < text.size()) {
    const size_t next = end + Utf8Length(text, end);
    // Stops before a character that would cross the limit: "abc" and a two-byte character with a
    // limit of 4 give "abc".
    if (next > bytes) break;
    end = next;
  }
  return text.substr(0, end);
}

u64 testing::GlyphLookups() { return Fonts().glyph_lookups; }

void testing::RecordTexts(std::vector<DrawnText>* into) { g_recorded = into; }

}  // namespace kv2::ui
