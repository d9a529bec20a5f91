// The font bank behind the text functions (the toolkit's own, included by its text and decoration
// code only): the four fonts opened with stb_truetype, the glyph cache, the UTF-8 decoder, the
// kerning step, and measuring and cutting text.
//
// There is one bank, Fonts(), built on first use and kept to the end of the process. Cached glyph
// records never move and are never removed, so a reference to one stays valid; a glyph is keyed
// by (font << 40) | (clamped px << 24) | (code point & 0xFFFFFF). No locks: one thread at a time.
#pragma once

#include <stb/stb_truetype.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/launcher/text.h"
#include "zo2zori/types.h"

namespace kv2::ui {

inline constexpr int kMinPixelSize = 8;
inline constexpr int kMaxPixelSize = 96;
inline int ClampPixelSize(int px) {
  return px < kMinPixelSize ? kMinPixelSize : px > kMaxPixelSize ? kMaxPixelSize : px;
}

// One rasterised glyph. Without a bitmap, width, height and the offsets are 0.
struct Glyph {
  i32 width = 0;
  i32 height = 0;
  i32 x_offset = 0;  // from the pen to the bitmap's left column
  i32 y_offset = 0;  // from the baseline to the bitmap's top row (negative above it)
  float advance = 0;  // pen advance in pixels, not rounded
  std::vector<u8> coverage;  // width * height bytes, rows top first
};

// The code point at byte *at of text, moving *at past it: one byte below 0x80, two for a lead
// byte 0xC0-0xDF, three for 0xE0-0xEF, when the text holds that many; '?' and one byte for
// anything else. Continuation bytes are not checked.
u32 DecodeUtf8(std::string_view text, size_t* at);
// The byte length of the character at byte at by the same lead-byte rules (1 for invalid bytes).
size_t Utf8Length(std::string_view text, size_t at);

class FontBank {
 public:
  // Opens the four fonts unless font 0 is open already.
  void EnsureLoaded();
  bool Loaded(FontId font) const { return loaded_[Index(font)]; }
  // Pixels per font unit at the clamped size; 0 for a font that is not open.
  float Scale(FontId font, int px) const;
  // The cached glyph, rasterised on its first request.
  const Glyph& GetGlyph(FontId font, int px, u32 code_point);
  // The pen move before code_point after previous, in pixels at scale: 0 for a first glyph
  // (previous 0), a font that is not open or one with neither a 'kern' nor a 'GPOS' table.
  float Kerning(FontId font, float scale, u32 previous, u32 code_point) const;
  float Measure(FontId font, int px, float spacing, std::string_view text);
  // Measure, but stopping at the first glyph whose end passes limit: the width up to it (then
  // more than limit), or the whole text's width when it stays within.
  float MeasureUpTo(FontId font, int px, float spacing, std::string_view text, float limit);
  std::string Truncate(FontId font, int px, float spacing, std::string_view text, float max_width);
  void Metrics(FontId font, int px, float* ascent, float* descent);

  // Which bytes each font is opened over (the embedded files unless a test replaced one).
  std::array<const unsigned char*, kFontCount> sources{};
  // GetGlyph calls so far (for the tests' counts of the text work a frame does).
  u64 glyph_lookups = 0;

 private:
  static int Index(FontId font) { return static_cast<int>(font) & 3; }

  std::array<stbtt_fontinfo, kFontCount> fonts_{};
  std::array<bool, kFontCount> loaded_{};
  std::unordered_map<u64, Glyph> cache_;
};

FontBank& Fonts();

}  // namespace kv2::ui
