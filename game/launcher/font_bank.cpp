// The font bank: stb_truetype opens and rasterises, everything from the glyph's bitmap on is ours.
#include "game/launcher/font_bank.h"

#include <cmath>
#include <cstdlib>

#include "game/launcher/font_data.h"
#include "host/base/reset.h"

namespace kv2::ui {
namespace {

// Turns text into cached glyph bitmaps and widths, all through one shared bank. Measuring and
// cutting walk the text alike: DecodeUtf8 yields a code point, Kerning moves the pen, GetGlyph
// supplies the advance and rasterises on a miss, and the spacing follows. EnsureLoaded has to run
// before Scale and Kerning, which are const and give 0 for a font that isn't open. The entries
// here are indexed by the FontId value, so their order matters.
constexpr std::array<const unsigned char*, kFontCount> kEmbedded = {kFontOrbitron700, kFontOrbitron900,
                                                                     kFontRajdhani600, kFontRajdhani700};

bool g_replaced = false;  // a test opened the bank over other bytes

FontBank MakeBank() {
  FontBank bank;
  bank.sources = kEmbedded;
  return bank;
}

const zo2zori::testing::ResetHook kReset("fonts", 89, [] {
  // Without a replacement the bank is left alone, which keeps its cached glyphs and the references
  // to them valid.
  if (!g_replaced) return;
  g_replaced = false;
  Fonts() = MakeBank();
});

constexpr std::string_view kEllipsis = "...";

}  // namespace

FontBank& Fonts() {
  static FontBank bank = MakeBank();
  return bank;
}

u32 DecodeUtf8(std::string_view text, size_t* at) {
  // The byte at *at is read without a check, so *at must be less than the text's size.
  const size_t i = *at, n = text.size();
  const u32 b = static_cast<u8>(text[i]);
  const auto next = [&](size_t k) { return static_cast<u32>(static_cast<u8>(text[i + k])) & 0x3Fu; };
  if (b < 0x80) {
    *at = i + 1;
    return b;
  }
  // For example C3 A9 gives 3 << 6 | 0x29 = 0xE9. A lead byte whose second byte is cut off falls
  // through to '?'.
  if (b >= 0xC0 && b <= 0xDF && i + 1 < n) {
    *at = i + 2;
    return (b & 0x1Fu) << 6 | next(1);
  }
  if (b >= 0xE0 && b <= 0xEF && i + 2 < n) {
    *at = i + 3;
    return (b & 0x0Fu) << 12 | next(1) << 6 | next(2);
  }
  *at = i + 1;
  // Moving on by a single byte keeps callers' loops finite. A four-byte character comes out as
  // four '?', one for each of its bytes.
  return '?';
}

size_t Utf8Length(std::string_view text, size_t at) {
  size_t next = at;
  DecodeUtf8(text, &next);
  return next - at;
}

void FontBank::EnsureLoaded() {
  // Font 0 stands for the whole bank: once it is open, later calls cost one test.
  if (loaded_[0]) return;
  for (int i = 0; i < kFontCount; ++i) {
    const unsigned char* data = sources[i];
    loaded_[i] = false;
    if (data == nullptr) continue;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    // stb_truetype keeps the pointer and reads the data later, so the bytes must outlive the bank.
    loaded_[i] = offset >= 0 && stbtt_InitFont(&fonts_[i], data, offset) != 0;
  }
}

float FontBank::Scale(FontId font, int px) const {
  if (!Loaded(font)) return 0;
  return stbtt_ScaleForPixelHeight(&fonts_[Index(font)], static_cast<float>(ClampPixelSize(px)));
}

const Glyph& FontBank::GetGlyph(FontId font, int px, u32 code_point) {
  ++glyph_lookups;
  EnsureLoaded();
  const int index = Index(font);
  px = ClampPixelSize(px);
  // The size is clamped first, so 2 px and 8 px share an entry. Font 1 at 24 px with 'A' gives
  // 0x10018000041.
  const u64 key = u64(index) << 40 | u64(px) << 24 | (code_point & 0xFFFFFFu);
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;
  Glyph glyph;
  // A font that isn't open leaves an empty glyph with advance 0, which is cached like the others.
  if (loaded_[index]) {
    const stbtt_fontinfo& info = fonts_[index];
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
    // A code point the font lacks gives index 0, the font's missing-glyph shape.
    const int id = stbtt_FindGlyphIndex(&info, static_cast<int>(code_point));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, id, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, x0 = 0, y0 = 0;
    unsigned char* bitmap = stbtt_GetGlyphBitmap(&info, scale, scale, id, &w, &h, &x0, &y0);
    if (bitmap != nullptr && w > 0 && h > 0) {
      glyph.width = w;
      glyph.height = h;
      glyph.x_offset = x0;
      glyph.y_offset = y0;
      glyph.coverage.assign(bitmap, bitmap + static_cast<size_t>(w) * static_cast<size_t>(h));
    }
    // The library allocated the bitmap, so it is freed here, after the copy into coverage and also
    // when its size was zero.
    if (bitmap != nullptr) stbtt_FreeBitmap(bitmap, nullptr);
  }
  return cache_.emplace(key, std::move(glyph)).first->second;
}

float FontBank::Kerning(FontId font, float scale, u32 previous, u32 code_point) const {
  if (previous == 0 || !Loaded(font)) return 0;
  const stbtt_fontinfo& info = fonts_[Index(font)];
  if (info.kern == 0 && info.gpos == 0) return 0;
  const int a = stbtt_FindGlyphIndex(&info, static_cast<int>(previous));
  const int b = stbtt_FindGlyphIndex(&info, static_cast<int>(code_point));
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, a, b)) * scale;
}

float FontBank::Measure(FontId font, int px, float spacing, std::string_view text) {
  EnsureLoaded();
  const float scale = Scale(font, px);
  float pen = 0, width = 0;
  u32 previous = 0;
  for (size_t at = 0; at < text.size();) {
    const u32 code_point = DecodeUtf8(text, &at);
    pen += Kerning(font, scale, previous, code_point);
    // The width ends at the last glyph's advance, so no trailing spacing counts: two advances of
    // 10 with spacing 2 and no kerning measure 22, not 24.
    width = pen + GetGlyph(font, px, code_point).advance;
    pen = width + spacing;
    previous = code_point;
  }
  return width;
}

float FontBank::MeasureUpTo(FontId font, int px, float spacing, std::string_view text, float limit) {
  EnsureLoaded();
  const float scale = Scale(font, px);
  float pen = 0, width = 0;
  u32 previous = 0;
  for (size_t at = 0; at < text.size() && width <= limit;) {
    const u32 code_point = DecodeUtf8(text, &at);
    pen += Kerning(font, scale, previous, code_point);
    width = pen + GetGlyph(font, px, code_point).advance;
    pen = width + spacing;
    previous = code_point;
  }
  return width;
}

// One pass over the text, ending at the first glyph past max_width: each prefix's width is the
// one Measure gives it (the same steps in the same order), so the cut is where measuring each
// prefix would put it, at the cost of the part that can be shown, however long the text.
std::string FontBank::Truncate(FontId font, int px, float spacing, std::string_view text, float max_width) {
  // A limit of zero or less means no limit, not an empty result.
  if (max_width <= 0) return std::string(text);
  EnsureLoaded();
  const float dots = Measure(font, px, spacing, kEllipsis);
  const float scale = Scale(font, px);
  float pen = 0;
  u32 previous = 0;
  size_t kept = 0;      // bytes of the longest prefix that fits with "..." after it
  bool cut = false;     // a prefix no longer fits with "..."
  for (size_t at = 0; at < text.size();) {
    const u32 code_point = DecodeUtf8(text, &at);
    pen += Kerning(font, scale, previous, code_point);
    const float width = pen + GetGlyph(font, px, code_point).advance;
    pen = width + spacing;
    previous = code_point;
    // Only a text that really overruns is cut. With a limit of 100 and dots 12 wide, prefixes up
    // to 88 are kept, yet a whole text of 95 comes back unchanged. When no prefix fits, the result
    // is the dots alone.
    if (width > max_width) return std::string(text.substr(0, kept)).append(kEllipsis);
    if (!cut && width + dots <= max_width) {
      kept = at;
    } else {
      // Stays set, so a later prefix made narrower by negative kerning or spacing can't move the
      // cut on again.
      cut = true;
    }
  }
  return std::string(text);
}

void FontBank::Metrics(FontId font, int px, float* ascent, float* descent) {
  EnsureLoaded();
  px = ClampPixelSize(px);
  float a = 0.8f * static_cast<float>(px), d = -0.2f * static_cast<float>(px);
  if (Loaded(font)) {
    int ascender = 0, descender = 0, gap = 0;
    stbtt_GetFontVMetrics(&fonts_[Index(font)], &ascender, &descender, &gap);
    const float scale = Scale(font, px);
    a = static_cast<float>(ascender) * scale;
    d = static_cast<float>(descender) * scale;
  }
  if (ascent != nullptr) *ascent = a;
  if (descent != nullptr) *descent = d;
}

namespace testing {

void UseFontData(FontId font, const unsigned char* data) {
  FontBank& bank = Fonts();
  std::array<const unsigned char*, kFontCount> sources = bank.sources;
  sources[static_cast<int>(font) & 3] = data != nullptr ? data : kEmbedded[static_cast<int>(font) & 3];
  // Assigning a new bank drops the loaded flags and the cache, so the next use opens the fonts
  // over the new bytes. References to earlier glyphs end here.
  bank = FontBank{};
  bank.sources = sources;
  g_replaced = true;
}

}  // namespace testing

}  // namespace kv2::ui
