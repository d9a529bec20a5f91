// Text on the canvas in the four embedded fonts: measuring, cutting with "...", vertical metrics,
// drawing, centring and word wrapping. Texts are UTF-8; one- to three-byte characters are read,
// anything else (a stray continuation byte, a four-byte character, a sequence cut off by the end)
// becomes '?' byte by byte. Kerning applies to every pair of glyphs, on every call.
//
// A size px means the font's whole height from its ascender to its descender spans px pixels;
// every function clamps px to 8-96 first. Letter spacing is added after every glyph but the last.
// A font that cannot be opened draws nothing and measures as its spacings alone. Glyphs are
// rasterised once per (font, size, character) and kept for the life of the process. One thread
// draws text at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/launcher/canvas.h"

namespace kv2::ui {

enum class FontId : int { Orbitron700 = 0, Orbitron900 = 1, Rajdhani600 = 2, Rajdhani700 = 3 };
inline constexpr int kFontCount = 4;

// The pen distance from the first glyph's origin to the end of the last glyph's advance.
float MeasureText(FontId font, int px, float spacing, std::string_view text);
// The text when it fits max_width (or max_width <= 0); otherwise the longest prefix of whole
// characters that fits with "..." after it, followed by "..." ("..." alone when none fits).
std::string TruncateText(FontId font, int px, float spacing, std::string_view text, float max_width);
// Ascent above and descent below the baseline (the descent negative; ascent - descent = px). A
// font that cannot be opened gives 0.8 px and -0.2 px.
void VerticalMetrics(FontId font, int px, float* ascent, float* descent);
// Draws text with its first pen position at x on the baseline y; with max_width > 0 the text is
// first cut to it.
void DrawText(Canvas& canvas, FontId font, int px, float spacing, std::string_view text, float x, float y, Rgba colour,
              float max_width = 0);
// DrawText on the baseline y + (h + ascent + descent / 2) / 2: centred in the band y to y + h.
void DrawTextCenteredV(Canvas& canvas, FontId font, int px, float spacing, std::string_view text, float x, float y,
                       float h, Rgba colour, float max_width = 0);
// Cut to w, then centred in the box both ways.
void DrawTextCentered(Canvas& canvas, FontId font, int px, float spacing, std::string_view text, float x, float y,
                      float w, float h, Rgba colour);
// Words (split at spaces) filled into lines of at most wrap_width at letter spacing 0.2, one line
// every line_height from the top y; lines whose bottom passes y + height_limit + 2 are dropped
// (the text past the first of them is not laid out).
// A single word longer than a line is cut with "...". Returns the top of the next line.
float DrawTextWrapped(Canvas& canvas, FontId font, int px, float line_height, std::string_view text, float x, float y,
                      float wrap_width, float height_limit, Rgba colour);

// Texts from outside (release tags and notes, settings values) are cut to this many bytes before
// anything is done with them for the screen: more characters than any line of the 1280-pixel
// canvas shows at the smallest size, so the cut is never seen.
inline constexpr size_t kShownBytes = 2048;
// The text's first bytes (kShownBytes unless asked for another count) at most, ending at a
// character's end (the whole text when it is no longer). DrawText draws no more than kShownBytes
// of any text.
std::string_view ShownPart(std::string_view text, size_t bytes = kShownBytes);

namespace testing {
// The glyph lookups (cached or not) of every text function so far: the work the text of a frame
// takes, counted.
u64 GlyphLookups();

// Opens the bank over other bytes for font (nullptr: the embedded file again), emptying the glyph
// cache; the runtime reset puts the embedded fonts back.
void UseFontData(FontId font, const unsigned char* data);

// One DrawText call: the text as given (before any cut to max_width), its first pen position x and
// its baseline y.
struct DrawnText {
  FontId font = FontId::Orbitron700;
  int px = 0;
  float spacing = 0;
  std::string text;
  float x = 0;
  float y = 0;
  Rgba colour;
  float max_width = 0;
};
// While into is not null, every DrawText call (those of the centring and wrapping functions too)
// is appended to it; null, or the runtime reset, stops the recording.
void RecordTexts(std::vector<DrawnText>* into);
}  // namespace testing

}  // namespace kv2::ui
