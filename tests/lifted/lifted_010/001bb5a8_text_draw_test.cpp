// The menu text object draws and the glyph sprite packet at their interface. The draws run with
// the real pack entry lookup over a small pack and stand-ins for the upload, the section
// routines and the glyph sprite, whose view of the record at each call gives every sprite's
// rectangle, texels and blend: worked lines of both kinds, blanks, the narrow cells, an empty text.
// The packet: one part's sprite word by word, and decoded by the independent GIF-tag decoder of the
// menu sprite (001b78a0_gif_decoder.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// The 0x10000 spacing of the entries above this base lets a test recover an entry number from an
// upload address by subtracting kPack and shifting right 16. The 32-byte offset within the entry
// drops out in the shift.
constexpr u32 kPack = 0x00700000;
constexpr u32 kPacket = 0x00600000;

// A pack whose entry i lies at kPack + 0x10000 * i.
void LayPack() {
  Put32(game::kPackWord, kPack);
  for (u32 i = 0; i < 16; ++i) Put32(kPack + 16 + 16 * i + 4, 0x10000 * i);
}

// One captured call to the glyph sprite: the rectangle in screen units, the low bytes of the blend
// register's two halves, and the texel rectangle. Selector 0x42 subtracts the source from the
// frame (the shadow) and 0x48 adds it (the glyph).
struct Sprite {
  float x0, y0, x1, y1;
  u32 selectors, fix, tu0, tv0, tu1, tv1;
  bool operator==(const Sprite&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Sprite& s) {
  return os << "{" << s.x0 << "," << s.y0 << "," << s.x1 << "," << s.y1 << " sel " << s.selectors << " fix "
            << s.fix << " uv " << s.tu0 << "," << s.tv0 << "," << s.tu1 << "," << s.tv1 << "}";
}

class TextDraw : public ::testing::Test {
 protected:
  TextDraw() {
    LayPack();
    Fresh();
  }
  // New stand-ins (the old ones gone first), recording the record at each sprite.
  void Fresh() {
    stand_ins_.reset();
    stand_ins_ = std::make_unique<StandIns>();
    for (u32 a : {game::kLinkPicture, game::kOpenSection, game::kCallTag, game::kCloseSection}) stand_ins_->Add(a);
    stand_ins_->Add(game::kGlyphSprite);
    // The draw rewrites the same record for each pass, so its fields must be copied during the
    // call. Read afterwards, they would show only the last state. The 72 bytes end just after tv1,
    // the word at offset 68.
    stand_ins_->Capture(game::kGlyphSprite, {StandIns::AtRegister(lifted::kA0, 72)});
  }
  // Builds a text object in the given table entry and returns its address. The left and right
  // edges (offsets 0 and 16) stay poisoned, so a correct rectangle proves the draw took its x from
  // the start position at offset 96. The list must end in 0xFFFFFFFF, and text matters only to the
  // Shift-JIS draw.
  u32 Lay(u32 table, u32 entry, u32 slot, std::vector<u32> list, u32 text = 0) {
    const u32 t = heap_.Alloc(384);
    Poison(t, 384);
    PutRecord(t, {F32(4, 40.0f), F32(20, 64.0f), F32(96, 100.0f), U32(104, text), U32(108, slot),
                  U64(48, 0x1122334455667700ull)});
    PutWords(t + 112, list);
    Put32(table + 4 * entry, t);
    return t;
  }
  // Every sprite, or the glyph passes only (every second one).
  std::vector<Sprite> Sprites(bool glyphs_only = false) const {
    std::vector<Sprite> out;
    const auto& calls = stand_ins_->Calls(game::kGlyphSprite);
    // A cell's shadow is drawn before its glyph, so the glyph passes sit at the odd call indices.
    for (size_t k = glyphs_only ? 1 : 0; k < calls.size(); k += glyphs_only ? 2 : 1) {
      const RecordedCall& call = calls[k];
      // Word k of the window is the record's offset 4 * k: the corners are at offsets 0, 4, 16 and
      // 20, the blend bytes at 48 and 52, the texels from 56.
      const std::vector<u32> w = WordsOf(call.windows[0]);
      out.push_back({Float(w[0]), Float(w[1]), Float(w[4]), Float(w[5]), w[12] & 0xFF, w[13] & 0xFF, w[14], w[15],
                     w[16], w[17]});
      EXPECT_EQ(call.Arg(1), 1u);
      EXPECT_EQ(call.Arg(2), 0x2D40u);
    }
    return out;
  }
  Rows rows_{game::kAsciiDraw, game::kJisDraw, game::kPackEntry};
  std::unique_ptr<StandIns> stand_ins_;
  FixtureHeap heap_;
};

TEST_F(TextDraw, TheAsciiWorkedLineWithANarrowCell) {
  const u32 t = Lay(game::kAsciiTable, 2, 467, {4, 75, 0xFFFFFFFF});
  Lay(game::kAsciiTable, 4, 467, {4, 0xFFFFFFFF});  // a second record with the id is not drawn
  Call(game::kAsciiDraw, {467});
  // ASCII cells are 12 by 24 texels, 21 to a row of the 256-wide page. Cell 75 is 3 * 21 + 12, so
  // it starts at u 12 * 12 = 144, v 3 * 24 = 72. It is narrow: the pen stands at 112 after the
  // first cell, but the glyph is drawn 3 to the left, at 109.
  const std::vector<Sprite> expected = {
      // clang-format off
      {101, 41, 113, 65, 0x42, 0, 48, 0, 60, 24}, {100, 40, 112, 64, 0x48, 0, 48, 0, 60, 24},
      {110, 41, 122, 65, 0x42, 0, 144, 72, 156, 96}, {109, 40, 121, 64, 0x48, 0, 144, 72, 156, 96}};
      // clang-format on
  EXPECT_EQ(Sprites(), expected);
  // Both cells come from the same page, yet each gets its own upload and its own section.
  EXPECT_TRUE(CallsAre(*stand_ins_, {game::kLinkPicture, game::kOpenSection, game::kCallTag, game::kGlyphSprite,
                                     game::kGlyphSprite, game::kCloseSection, game::kLinkPicture, game::kOpenSection,
                                     game::kCallTag, game::kGlyphSprite, game::kGlyphSprite, game::kCloseSection}));
  // Each glyph's calls from their own sites (the pack lookup's is entry + 8), the same for both.
  const u32 sites[] = {game::kAsciiDraw + 24, game::kAsciiDraw + 32, game::kAsciiDraw + 40,
                       game::kAsciiDraw + 48, game::kAsciiDraw + 56, game::kAsciiDraw + 64};
  EXPECT_EQ(stand_ins_->Calls(game::kLinkPicture)[1].Ra(), sites[0]);
  EXPECT_EQ(stand_ins_->Calls(game::kOpenSection)[1].Ra(), sites[1]);
  EXPECT_EQ(stand_ins_->Calls(game::kCallTag)[1].Ra(), sites[2]);
  EXPECT_EQ(stand_ins_->Calls(game::kGlyphSprite)[2].Ra(), sites[3]);
  EXPECT_EQ(stand_ins_->Calls(game::kGlyphSprite)[3].Ra(), sites[4]);
  EXPECT_EQ(stand_ins_->Calls(game::kCloseSection)[1].Ra(), sites[5]);
  // The source address is pack entry 13 plus 32 bytes. The destination 0x2D40 is the texture base
  // that the sprite calls also receive, and 20 is the GS format number of PSMT4, for a 256 by 256
  // page.
  const RecordedCall& up = stand_ins_->Calls(game::kLinkPicture)[0];
  EXPECT_EQ((std::vector<u64>{up.Arg(0), up.Arg(1), up.Arg(2), up.Arg(3), up.Arg(4), up.Arg(5), up.Arg(6),
                              up.Arg(7)}),
            (std::vector<u64>{kPack + 13 * 0x10000 + 32, 0x2D40, 4, 20, 0, 0, 256, 256}));
  const RecordedCall& open = stand_ins_->Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3)}),
            (std::vector<u64>{63, 0, 1, 0}));
  // The record keeps the pen position after the last cell: 100 + 12 for the full cell, then only 6
  // more for the narrow one, gives 118. The right edge stays 12 beyond it.
  EXPECT_EQ(GetF32(t + 0), 118.0f);
  EXPECT_EQ(GetF32(t + 16), 130.0f);
  EXPECT_EQ(GetF32(t + 4), 40.0f);
  EXPECT_EQ(GetF32(t + 20), 64.0f);
  EXPECT_EQ(Get64(t + 48), 0x1122330055667748ull) << "the selector byte and the FIX byte only";
  EXPECT_EQ(GetBytes(t + 72, 24), std::vector<u8>(24, 0xCD));
}

TEST_F(TextDraw, AsciiBlanksEmptyListsAndCellsOfHigherIndices) {
  struct Case {
    std::vector<u32> list;
    std::vector<Sprite> glyphs;  // the glyph pass of each drawn cell
    float x0_after;
  };
  // A 0xFFFF entry moves the pen 12 without drawing, so two of them end at 124. In the last list
  // cell 40 is narrow: it is drawn at 97 and leaves the pen at 106, where cell 0 follows at full
  // width.
  const Case cases[] = {
      {{0xFFFFFFFF}, {}, 100.0f},
      {{0xFFFF, 0xFFFF, 0xFFFFFFFF}, {}, 124.0f},
      {{0xFFFF, 172, 0xFFFFFFFF}, {{109, 40, 121, 64, 0x48, 0, 108, 72, 120, 96}}, 118.0f},  // cell 72, narrow
      {{40, 0, 93, 0xFFFFFFFF},
       {{97, 40, 109, 64, 0x48, 0, 12 * 19, 24, 12 * 20, 48},
        {106, 40, 118, 64, 0x48, 0, 0, 0, 12, 24},
        {118, 40, 130, 64, 0x48, 0, 12 * 9, 96, 12 * 10, 120}},
       130.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list));
    Fresh();
    const StandIns& s = *stand_ins_;
    Put32(game::kAsciiTable, 0);
    const u32 t = Lay(game::kAsciiTable, 0, 468, c.list);
    Call(game::kAsciiDraw, {468});
    EXPECT_EQ(Sprites(true), c.glyphs);
    EXPECT_EQ(s.Calls(game::kGlyphSprite).size(), 2 * c.glyphs.size());
    // Blanks cause no upload, so the uploads match the drawn cells one for one.
    EXPECT_EQ(s.Calls(game::kLinkPicture).size(), c.glyphs.size());
    EXPECT_EQ(GetF32(t + 0), c.x0_after);
    EXPECT_EQ(GetF32(t + 16), c.x0_after + 12.0f);
  }
}

TEST_F(TextDraw, TheShiftJisWorkedLineWalksTheText) {
  const u32 text = heap_.Alloc(16);
  // Two double-byte characters with a single-byte space between them. The space moves the pen 24
  // but takes no entry from the glyph list, so the second character still uses list entry 51 and
  // lands at 100 + 24 + 24 = 148.
  PutBytes(text, {0x82, 0x60, 0x20, 0x82, 0x61, 0});
  const u32 t = Lay(game::kJisTable, 1, 70, {50, 51, 0xFFFFFFFF}, text);
  Call(game::kJisDraw, {70});
  const std::vector<Sprite> expected = {
      // clang-format off
      {101, 41, 125, 65, 0x42, 0, 0, 120, 24, 144}, {100, 40, 124, 64, 0x48, 0, 0, 120, 24, 144},
      {149, 41, 173, 65, 0x42, 0, 24, 120, 48, 144}, {148, 40, 172, 64, 0x48, 0, 24, 120, 48, 144}};
      // clang-format on
  EXPECT_EQ(Sprites(), expected);
  ASSERT_EQ(stand_ins_->Calls(game::kLinkPicture).size(), 2u);
  // Shift-JIS pages hold 100 cells of 24 by 24, ten to a row, starting at pack entry 9. Index 51
  // is thus entry 9, column 1, row 5, which gives u 24, v 120.
  EXPECT_EQ(stand_ins_->Calls(game::kLinkPicture)[1].Arg(0), kPack + 9 * 0x10000 + 32);
  EXPECT_EQ(stand_ins_->Calls(game::kLinkPicture)[0].Ra(), game::kJisDraw + 24);
  EXPECT_EQ(GetF32(t + 0), 172.0f);
  EXPECT_EQ(GetF32(t + 16), 196.0f);
}

TEST_F(TextDraw, ShiftJisPagesBlanksAndTheLoneLastByte) {
  // The list index picks both page and cell: 172 is page 9 + 1 = 10, cell 72, at u 2 * 24 = 48, v
  // 7 * 24 = 168; 394 is page 12, cell 94. In the last case a lead byte directly before the
  // terminator neither draws nor moves the pen, so x stays at 124.
  struct Case {
    std::vector<u8> text;
    std::vector<u32> list;
    std::vector<u32> pages;  // the pack entries uploaded
    std::vector<Sprite> glyphs;
    float x0_after;
  };
  // clang-format off
  const Case cases[] = {
      {{0}, {0xFFFFFFFF}, {}, {}, 100.0f},
      {{0x20, 0x20, 0}, {0xFFFFFFFF}, {}, {}, 148.0f},
      {{0xA1, 0xA1, 0x82, 0x60, 0}, {172, 394, 0xFFFFFFFF}, {10, 12},
       {{100, 40, 124, 64, 0x48, 0, 48, 168, 72, 192}, {124, 40, 148, 64, 0x48, 0, 96, 216, 120, 240}}, 148.0f},
      {{0xA3, 0xC1, 0x82, 0}, {50, 0xFFFFFFFF}, {9}, {{100, 40, 124, 64, 0x48, 0, 0, 120, 24, 144}}, 124.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    Fresh();
    const StandIns& s = *stand_ins_;
    const u32 text = heap_.Alloc(16);
    PutBytes(text, c.text);
    Put32(game::kJisTable, 0);
    const u32 t = Lay(game::kJisTable, 0, 71, c.list, text);
    Call(game::kJisDraw, {71});
    std::vector<u32> pages;
    for (const RecordedCall& up : s.Calls(game::kLinkPicture))
      pages.push_back((static_cast<u32>(up.Arg(0)) - kPack) >> 16);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(Sprites(true), c.glyphs);
    EXPECT_EQ(GetF32(t + 0), c.x0_after);
  }
}

TEST_F(TextDraw, ASlotNoObjectHoldsDrawsNothing) {
  Lay(game::kAsciiTable, 0, 467, {4, 0xFFFFFFFF});
  // The 80 bytes cover both tables of ten entries, since the Shift-JIS table follows the ASCII one
  // directly.
  const MemorySnapshot before({{game::kAsciiTable, 80}});
  Call(game::kAsciiDraw, {12});
  // Slot 467 is held by an ASCII object only, so the Shift-JIS draw must not find it: each draw
  // searches its own table.
  Call(game::kJisDraw, {467});
  EXPECT_TRUE(stand_ins_->Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

// ---- the glyph sprite packet ----

std::vector<u32> Packet(u32 tag, std::initializer_list<Field> fields) {
  FixtureHeap heap;
  const u32 d = heap.Alloc(96);
  Poison(d, 96);
  PutRecord(d, fields);
  // The poison covers the 240-byte packet and 16 guard bytes on either side, so a write outside
  // the packet shows up below, and a word the routine skips inside it reads 0xEEEEEEEE.
  Poison(kPacket - 16, 272, 0xEE);
  Put32(game::kPacketPointer, kPacket);
  Call(game::kGlyphSprite, {d, tag, 0x2D40});
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 240);
  EXPECT_EQ(GetBytes(kPacket - 16, 16), std::vector<u8>(16, 0xEE));
  EXPECT_EQ(GetBytes(kPacket + 240, 16), std::vector<u8>(16, 0xEE));
  return GetWords(kPacket, 60);
}

// The values exercise the float conversions. Coordinates drop their fraction toward zero before
// scaling: x 10.7 becomes 0x6C00 + 10 * 16 = 0x6CA0, and y -3.5 becomes 0x7900 - 3 * 8 = 0x78E8.
// Colours keep the low byte of the integer, and 3.0e10 saturates first, giving 0xFF.
const std::initializer_list<Field> kWorked = {
    // clang-format off
    F32(0, 10.7f),     F32(4, -3.5f),    F32(16, 22.99f), F32(20, 48.2f), F32(32, 128.9f), F32(36, 64.0f),
    F32(40, 255.5f),   F32(44, 3.0e10f), U8(48, 0x44),    U8(52, 0x80),   U32(56, 12),     U32(60, 24),
    U32(64, 24),       U32(68, 48)};
    // clang-format on

TEST(GlyphSpritePacket, OnePartsSpriteWordByWord) {
  Rows rows({game::kGlyphSprite});
  // The 15 quadwords are the DMA tag, the VIF codes, and 13 quadwords of GIF data. Texels are
  // scaled by 16, with half a texel added at the first corner only: u 12 gives 12 * 16 + 8 = 0xC8,
  // while u 24 at the second corner gives 0x180.
  const std::vector<u32> expected = {
      // clang-format off
      0x1000000E, 0,          0,        0,           0,          0,          0x11000000, 0x5100000D,  // tag, VIF
      5,          0x10000000, 0xE,      0,           0x21412D40, 0x800790A6, 6,          0,           // TEX0_1
      0,          0,          0x14,     0,           5,          0,          8,          0,           // TEX1, CLAMP
      0x44,       0x80,       0x42,     0,           0,          0,          0x49,       0,           // ALPHA, PABE
      0x00008001, 0x60AF4000, 0x413413, 0,           0xC8,       0x188,      0,          0,           // tag, UV
      0x80,       0x40,       0xFF,     0xFF,        0x6CA0,     0x78E8,     16,         0,           // RGBAQ, XYZF2
      0x180,      0x300,      0,        0,           0x80,       0x40,       0xFF,       0xFF,        // UV, RGBAQ
      0x6D60,     0x7A80,     16,       0};                                                           // XYZF2
      // clang-format on
  EXPECT_EQ(Packet(1, kWorked), expected);
  std::vector<u32> tag0 = expected;
  // The tag argument goes into the DMA tag's id field, so 1 makes a cnt tag and 0 a refe tag; the
  // quadword count of 14 and the rest of the packet stay the same.
  tag0[0] = 0x0000000E;
  EXPECT_EQ(Packet(0, kWorked), tag0);
}

TEST(GlyphSpritePacket, DecodedByAnIndependentGifTagDecoder) {
  Rows rows({game::kGlyphSprite});
  std::string line;
  char hex[12];
  // These colours leave the byte range: -1 wraps to 255, 300 to 300 - 256 = 44, and -3.0e10
  // saturates to the lowest integer, whose low byte is 0.
  for (u32 w : Packet(1, {F32(0, 100.0f), F32(4, 41.0f), F32(16, 112.0f), F32(20, 65.0f), F32(32, -1.0f),
                          F32(36, 300.0f), F32(40, -3.0e10f), F32(44, 128.0f), U8(48, 0x42), U8(52, 0),
                          U32(56, 48), U32(60, 0), U32(64, 60), U32(68, 24)})) {
    std::snprintf(hex, sizeof hex, "%08x ", w);
    line += hex;
  }
  // The rows follow the packet from the DMA tag through the register writes to the sprite's two
  // corners. The GIF tag with primitive 0x15E carries six registers, so texel, colour and position
  // appear twice.
  const std::vector<std::vector<u32>> expected = {
      {14, 1, 0},
      {0x00, 0x00, 0x11, 0x51, 13},
      {5, 0, 0, 0, 0, 1, 6},
      {0x06, 0x21412D40, 0x800790A6},
      {0x14, 0, 0},
      {0x08, 5, 0},
      {0x42, 0x42, 0},
      {0x49, 0, 0},
      {1, 1, 1, 0x15E, 0, 6, 7},
      {48 * 16 + 8, 8},
      {255, 44, 0, 128},
      {100 * 16 + 0x6C00, 41 * 8 + 0x7900, 1, 0, 0},
      {60 * 16, 24 * 16},
      {255, 44, 0, 128},
      {112 * 16 + 0x6C00, 65 * 8 + 0x7900, 1, 0, 0},
      {13, 15},
  };
  EXPECT_EQ(ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001b78a0_gif_decoder.py",
                      line + "\\n"),
            expected);
}

}  // namespace
}  // namespace zo2zori::testing
