// The submenu font text line: a fixture menu font pack and narrow-glyph table of the game's case
// addresses; the set-up and glyph packets read by the independent GIF reader for cases worked by hand,
// the staging images and their uploads, the calls with their registers and return addresses, the
// pen advance over strings of every class against an independent model (00231d48_pen_model.py),
// the table's words inside and outside the routine, the budget sweep, and a glyph drawn for real
// through the upload and the send into the software GS.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

using Lines = std::vector<std::string>;

constexpr u32 kPack = 0x01500000, kImageA = 0x01600000, kImageB = 0x01600200, kText = 0x01300000;

// The pack: entry e's data at kPack + 0x10000 * (e + 1); a page's pixel data from its entry + 32,
// each byte its offset's low byte plus the page number (so a copied row shows where it came from).
u32 PageData(u32 entry) { return kPack + 0x10000 * (entry + 1) + 32; }
void LayFont() {
  Put32(game::kPackWord, kPack);
  for (u32 e = 0; e < 32; ++e) Put32(kPack + 16 + 16 * e + 4, 0x10000 * (e + 1));
  for (const u32 e : {9u, 13u, 21u}) {
    std::vector<u8> bytes(0x10000 - 64);
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 7 + e);
    PutBytes(PageData(e) - 32, bytes);
  }
  PutWords(game::kShadowColour, {0x10, 0x20, 0x30, 0x99});
  Put32(game::kStagingImages, kImageA);
  Put32(game::kStagingImages + 4, kImageB);
  // The narrow glyphs of the fixture: I (0x49) and i (0x69) adjustment A, l (0x6c) and t (0x74)
  // adjustment B; every other byte of the range none.
  for (u32 b = 0x49; b <= 0x74; ++b) {
    const u32 t = (b == 0x49 || b == 0x69)   ? game::kAdjustA
                  : (b == 0x6C || b == 0x74) ? game::kAdjustB
                                             : game::kGlyphStage;
    Put32(game::kNarrowTable + 4 * (b - 0x49), t);
  }
}
u32 PutTextRecord(FixtureHeap& heap, i16 x, i16 y, const std::string& text, u32 colour, u32 alpha, u32 depth, u8 font) {
  PutString(kText, text);
  return heap.Record(32, {U16(0, static_cast<u16>(x)), U16(2, static_cast<u16>(y)), U32(4, kText), U32(8, colour),
                          U32(12, alpha), U32(16, depth), U8(20, font)});
}

// The sends and uploads stood in: each flips the index as the real ones do and is recorded.
struct Transfers {
  std::vector<std::vector<u32>> packets;  // each send's quadwords
  std::vector<u32> send_ras;
  std::vector<u32> images;                     // each upload's a0
  std::vector<std::vector<u8>> image_bytes;    // its 512 bytes then
};
void AddTransfers(StandIns& s, Transfers& t) {
  s.Add(game::kSend232688, [&t](lifted::Context& c) {
    const u32 n = static_cast<u32>(c.gpr[lifted::kA0]);
    t.packets.push_back(GetWords(Get32(game::kBufferTable + 4 * Get32(game::kGifHalfIndex)), 4 * n));
    t.send_ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
    Put32(game::kGifHalfIndex, 1 - Get32(game::kGifHalfIndex));
  });
  s.Add(game::kImageUpload, [&t](lifted::Context& c) {
    const u32 image = static_cast<u32>(c.gpr[lifted::kA0]);
    t.images.push_back(image);
    t.image_bytes.push_back(GetBytes(image, 512));
    Put32(game::kGifHalfIndex, 1 - Get32(game::kGifHalfIndex));
  });
  s.Add(game::kCacheRange);
}
Lines Read(const std::vector<u32>& words) {
  const u32 scratch = 0x01400000;
  for (size_t i = 0; i < words.size(); ++i) Put32(scratch + 4 * static_cast<u32>(i), words[i]);
  return ReadPacket(scratch, static_cast<u32>(words.size() / 4));
}
std::string Hex(const char* format, u32 a, u32 b) {
  char line[64];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}
// The reader's lines of a glyph packet: pen x, width w, y, the texel columns, colours and depth.
Lines GlyphPacket(u32 x, u32 w, i32 y, u32 u0, u32 u1, const std::string& shadow, const std::string& glyph, u32 z) {
  Lines out{"tag 1 1 1 0 0 1 e", "ad 3f ffffffff 0", "tag 1 0 0 0 0 1 e", "ad 42 42 0", "tag 2 0 1 156 0 3 513"};
  const u32 yy = static_cast<u32>(8 * y);
  out.push_back(Hex("uv %x %x", u0, 0));
  out.push_back("rgbaq " + shadow);
  out.push_back(Hex("xyz2 %x %x", (x + 1729) * 16, yy + 30984) + Hex(" %x %x", z, 0));
  out.push_back(Hex("uv %x %x", u1, 400));
  out.push_back("rgbaq " + shadow);
  out.push_back(Hex("xyz2 %x %x", (x + 1729 + w) * 16, yy + 31176) + Hex(" %x %x", z, 0));
  out.insert(out.end(), {"tag 1 0 0 0 0 1 e", "ad 42 48 0", "tag 2 1 1 156 0 3 513"});
  out.push_back(Hex("uv %x %x", u0, 0));
  out.push_back("rgbaq " + glyph);
  out.push_back(Hex("xyz2 %x %x", (x + 1728) * 16, yy + 30976) + Hex(" %x %x", z + 1, 0));
  out.push_back(Hex("uv %x %x", u1, 400));
  out.push_back("rgbaq " + glyph);
  out.push_back(Hex("xyz2 %x %x", (x + 1728 + w) * 16, yy + 31168) + Hex(" %x %x", z + 1, 0));
  out.push_back("end 14");
  return out;
}
// The staging image a glyph copy leaves: 24 rows of `bytes` bytes from the page's cell offset.
std::vector<u8> Staged(u32 entry, i32 cell_offset, u32 bytes) {
  std::vector<u8> image(512, 0);
  for (u32 r = 0; r < 24; ++r)
    for (u32 b = 0; b < bytes; ++b) {
      const i32 at = cell_offset + static_cast<i32>(128 * r + b);
      image[16 * r + b] = static_cast<u8>(static_cast<u32>(at + 32) * 7 + entry);
    }
  return image;
}

TEST(SubmenuFontLine, AnEmptyTextSendsOnlyTheTextureBinding) {
  Rows rows({game::kFontLine});
  LayFont();
  FixtureHeap heap;
  const u32 record = PutTextRecord(heap, 0, 0, "", 128, 128, 0, 3);
  LayBuffers(1);
  StandIns s;
  Transfers t;
  AddTransfers(s, t);
  Call(game::kFontLine, {record});
  ASSERT_EQ(t.packets.size(), 1u);
  EXPECT_EQ(t.packets[0], (std::vector<u32>{0x8001, 0x10000000, 0xE, 0, 0x21412D40, 0x800790A6, 6, 0}));
  EXPECT_EQ(t.send_ras, (std::vector<u32>{0x234794}));
  EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kSend232688}));
}

TEST(SubmenuFontLine, TwoLettersOfTheSingleBytePage) {
  Rows rows({game::kFontLine, game::kByteGlyphs, game::kPackEntry, game::kFill, game::kCopyQuad});
  LayFont();
  FixtureHeap heap;
  const u32 record = PutTextRecord(heap, 100, 40, "AB", 0x123456, 0x66, 0x300, 3);
  LayBuffers(0);
  StandIns s;
  Transfers t;
  AddTransfers(s, t);
  Call(game::kFontLine, {record});
  ASSERT_EQ(t.packets.size(), 3u);
  EXPECT_EQ(t.send_ras, (std::vector<u32>{0x234794, 0x234D88, 0x234D88}));
  const std::string shadow = "10 20 30 66", glyph = "12 34 56 66";
  EXPECT_EQ(Read(t.packets[1]), GlyphPacket(100, 12, 40, 0, 200, shadow, glyph, 0x300));
  EXPECT_EQ(Read(t.packets[2]), GlyphPacket(112, 12, 40, 0, 200, shadow, glyph, 0x300));
  // g 32: row 1, column 11 (offset 3138); g 33: offset 3144; images A then B.
  EXPECT_EQ(t.images, (std::vector<u32>{kImageA, kImageB}));
  EXPECT_EQ(t.image_bytes[0], Staged(13, 3138, 6));
  EXPECT_EQ(t.image_bytes[1], Staged(13, 3144, 6));
  ASSERT_EQ(s.Calls(game::kImageUpload).size(), 2u);
  for (const RecordedCall& u : s.Calls(game::kImageUpload)) {
    EXPECT_EQ(u.Arg(1), 0x2D40u);
    EXPECT_EQ(u.Arg(2), 0u);
    EXPECT_EQ(u.Arg(3), 0u);
    EXPECT_EQ(u.Arg(4), 32u);
    EXPECT_EQ(u.Arg(5), 32u);
    EXPECT_EQ(u.Arg(6), 20u);
  }
  for (const RecordedCall& k : s.Calls(game::kCacheRange)) {
    EXPECT_EQ(k.Arg(0), kImageA);
    EXPECT_EQ(k.Arg(1), kImageA + 0x400);
  }
  EXPECT_EQ(Get32(game::kGifHalfIndex), 1u) << "flipped 1 + 2 x 2 times";
}

TEST(SubmenuFontLine, ADoubleByteCharacterUsesItsPageAndMovesTheTextByTwo) {
  Rows rows({game::kFontLine, game::kShiftJisToEucJp, game::kPackEntry, game::kFill, game::kCopyQuad});
  LayFont();
  FixtureHeap heap;
  // Shift-JIS 0x88 0x9f, then a blank and the same character: with font 4 through EUC-JP.
  const u32 record = PutTextRecord(heap, 0, 0, "\x88\x9f \x88\x9f", 200, 128, 0, 4);
  LayBuffers(0);
  StandIns s;
  Transfers t;
  AddTransfers(s, t);
  s.Add(game::kJapanese, [](lifted::Context& c) {
    const u32 list = static_cast<u32>(c.gpr[lifted::kA1]);
    Put32(list, 1234);
    Put32(list + 4, 0xFFFFFFFF);
  });
  s.Capture(game::kJapanese, {StandIns::AtRegister(lifted::kA0, 3)});
  Call(game::kFontLine, {record});
  ASSERT_EQ(t.packets.size(), 3u);
  EXPECT_EQ(Read(t.packets[1]), GlyphPacket(0, 24, 0, 0, 400, "10 20 30 80", "c8 c8 c8 80", 0));
  EXPECT_EQ(Read(t.packets[2]), GlyphPacket(48, 24, 0, 0, 400, "10 20 30 80", "c8 c8 c8 80", 0))
      << "24 for the glyph, 24 for the blank";
  // Page 21, row 3, column 4: offset 9264, 12 bytes a row.
  EXPECT_EQ(t.image_bytes[0], Staged(21, 9264, 12));
  ASSERT_EQ(s.Calls(game::kJapanese).size(), 2u);
  EXPECT_EQ(s.Calls(game::kJapanese)[0].windows[0], (std::vector<u8>{0xB0, 0xA1, 0})) << "row 16, cell 1 in EUC-JP";
  const auto& eucs = s.Calls(game::kJapanese);
  EXPECT_EQ(eucs[0].Ra() - game::kFontLine, 0x18u);
  std::vector<u32> pages;
  for (const RecordedCall& p : s.Calls(game::kJapanese)) pages.push_back(static_cast<u32>(p.Arg(1)));
  EXPECT_EQ(pages[0], pages[1]) << "one glyph list in the frame";
}

TEST(SubmenuFontLine, ATwoByteCharacterWithFontThreeGoesThroughTheAsciiConversion) {
  Rows rows({game::kFontLine, game::kByteGlyphs, game::kPackEntry, game::kFill, game::kCopyQuad});
  LayFont();
  FixtureHeap heap;
  const u32 record = PutTextRecord(heap, 0, 0, "\x88\x9f", 128, 128, 0, 3);
  LayBuffers(0);
  StandIns s;
  Transfers t;
  AddTransfers(s, t);
  Call(game::kFontLine, {record});
  ASSERT_EQ(t.packets.size(), 2u);
  // g = -1 on page 9: k = -1, row 0, column -1: 12 bytes before the grid.
  EXPECT_EQ(t.image_bytes[0], Staged(9, -12, 12));
  EXPECT_EQ(Read(t.packets[1]), GlyphPacket(0, 24, 0, 0, 400, "10 20 30 80", "80 80 80 80", 0));
}

TEST(SubmenuFontLine, NarrowGlyphsTakeTheirAdjustmentsAndABlankStillMovesTwelve) {
  Rows rows({game::kFontLine, game::kByteGlyphs, game::kPackEntry, game::kFill, game::kCopyQuad});
  LayFont();
  FixtureHeap heap;
  const u32 record = PutTextRecord(heap, 10, 0, "I lJ", 128, 128, 0, 3);
  LayBuffers(0);
  StandIns s;
  Transfers t;
  AddTransfers(s, t);
  Call(game::kFontLine, {record});
  ASSERT_EQ(t.packets.size(), 4u);
  const std::string grey = "80 80 80 80", shadow = "10 20 30 80";
  EXPECT_EQ(Read(t.packets[1]), GlyphPacket(10, 6, 0, 48, 160, shadow, grey, 0)) << "I: adjustment A";
  EXPECT_EQ(Read(t.packets[2]), GlyphPacket(28, 10, 0, 16, 192, shadow, grey, 0)) << "a blank of 12, then l: B";
  EXPECT_EQ(Read(t.packets[3]), GlyphPacket(38, 12, 0, 0, 200, shadow, grey, 0)) << "J: no adjustment";
  EXPECT_EQ(t.images, (std::vector<u32>{kImageA, kImageB, kImageA}));
}

TEST(SubmenuFontLine, ThePenAdvanceOverStringsOfEveryClassMatchesTheModel) {
  const std::vector<std::string> texts = {"ABC", " A", "A  B", "Il i", "\x88\x9f" "A \x88\x9f",
                                          "t\xe0\x40 ", "\x81\x40\x81\x40x", "  ", "lIJ \xa0\x41Z"};
  std::vector<std::string> commands;
  for (const std::string& text : texts) {
    std::string hex;
    for (const char ch : text) hex += Hex("%02x", static_cast<u8>(ch), 0).substr(0, 2);
    commands.push_back(hex);
  }
  const auto model = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00231d48_pen_model.py",
                               commands);
  for (size_t n = 0; n < texts.size(); ++n) {
    SCOPED_TRACE(commands[n]);
    Rows rows({game::kFontLine, game::kPackEntry, game::kFill, game::kCopyQuad});
    LayFont();
    FixtureHeap heap;
    const u32 record = PutTextRecord(heap, 7, 0, texts[n], 128, 128, 0, 4);
    LayBuffers(0);
    StandIns s;
    Transfers t;
    AddTransfers(s, t);
    const auto glyph_list = [](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 5);
      Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 4, 0xFFFFFFFF);
    };
    s.Add(game::kByteGlyphs, glyph_list);
    s.Add(game::kJapanese, glyph_list);
    s.Add(game::kShiftJisToEucJp);
    Call(game::kFontLine, {record});
    // The model's row: per drawn glyph its pen x and width.
    std::vector<u32> got;
    for (size_t p = 1; p < t.packets.size(); ++p) {
      const u32 x = t.packets[p][4 * 16 + 0] / 16 - 1728;
      const u32 w = t.packets[p][4 * 19 + 0] / 16 - 1728 - x;
      got.push_back(x);
      got.push_back(w);
    }
    EXPECT_EQ(got, model[n]);
  }
}

TEST(SubmenuFontLine, TableWordsInsideTheRoutineAndOutsideIt) {
  struct Case {
    u32 word;
    const char* what;
  };
  for (const Case& k : {Case{0x00234DCC, "the last delay slot"}, Case{0x00310000, "outside"}}) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kFontLine, game::kByteGlyphs, game::kPackEntry});
    LayFont();
    Put32(game::kNarrowTable + 4 * (0x4B - 0x49), k.word);  // K
    FixtureHeap heap;
    const u32 record = PutTextRecord(heap, 0, 0, "K", 128, 128, 0, 3);
    LayBuffers(0);
    StandIns s;
    Transfers t;
    AddTransfers(s, t);
    s.Add(game::kEightPieceFrame, [](lifted::Context& c) { c.gpr[lifted::kRa] = kReturnSentinel; });
    s.Add(0x00310000, [](lifted::Context& c) {
      c.gpr[lifted::kSp] += 64;
      c.gpr[lifted::kRa] = kReturnSentinel;
    });
    Call(game::kFontLine, {record});
    const u32 target = k.word == 0x00234DCC ? game::kEightPieceFrame : 0x00310000;
    ASSERT_EQ(s.Calls(target).size(), 1u);
    EXPECT_EQ(s.Calls(target)[0].Sp(), k.word == 0x00234DCC ? kTestSp : kTestSp - 64)
        << "the delay slot releases the frame; a jump outside leaves it open";
    EXPECT_EQ(t.packets.size(), 1u) << "only the set-up packet";
  }
}

TEST(SubmenuFontLine, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  const auto units = BudgetSweep(
      [](lifted::Context& ctx) {
        Rows rows({game::kFontLine});
        LayFont();
        FixtureHeap heap;
        const u32 record = PutTextRecord(heap, 3, 2, "I \x88\x9f", 0x445566, 77, 5, 3);
        LayBuffers(0);
        StandIns s;
        Transfers t;
        AddTransfers(s, t);
        s.Add(game::kByteGlyphs, [](lifted::Context& c) {
          Put32(static_cast<u32>(c.gpr[lifted::kA1]), 40);
          Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 4, 0xFFFFFFFF);
        });
        s.Add(game::kPackEntry, StandIns::Returns(PageData(13) - 32));
        s.Add(game::kFill);
        s.Add(game::kCopyQuad);
        SetArgs(ctx, {record});
        CallGuest(ctx, game::kFontLine);
        std::string out;
        for (const auto& p : t.packets)
          for (const u32 w : p) out += std::to_string(w) + " ";
        for (const auto& b : t.image_bytes)
          for (const u8 v : b) out += std::to_string(v) + " ";
        for (const u32 a : s.Order()) out += std::to_string(a) + ",";
        return out;
      },
      game::kFontLine, game::kEightPieceFrame);
  EXPECT_FALSE(units.empty());
}

TEST(SubmenuFontLineOnGs, AGlyphIsUploadedAndDrawnWithItsShadow) {
  gslib::LayDistinctCode();
  GuestTable table;
  for (const u32 a : {game::kFontLine, game::kByteGlyphs, game::kPackEntry, game::kFill, game::kCopyQuad,
                      game::kImageUpload, game::kSend232688, game::kFillUpload})
    AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kCacheRange);
  gslib::PutUploadTable();
  gs::Gs& gs = MenuGs();
  LayFont();
  // Page 13's cell of g 32 ('A'): every pixel index 1 (both nibbles), the rest of the page 0.
  std::vector<u8> page(0x10000 - 64, 0);
  for (u32 r = 0; r < 24; ++r)
    for (u32 b = 0; b < 6; ++b) page[3138 + 128 * r + b] = 0x11;
  PutBytes(PageData(13), page);
  // The colour table at block 0x3c85: entry 1 an opaque colour, entry 0 fully transparent.
  constexpr u32 kInk = 0x80408020;
  for (u32 e = 0; e < 16; ++e) gs.memory.Write(0x3C85, 1, e % 8, e / 8, 0, e == 1 ? kInk : 0);
  LayBuffers(0);
  FixtureHeap heap;
  Call(game::kFontLine, {PutTextRecord(heap, 100, 40, "A", 128, 128, 0, 3)});
  gs.Finish();
  gs.FinishJobs();
  // The 32 x 32 image at block 0x2d40: the cell's 12 x 24 pixels index 1, the rest 0.
  u32 wrong = 0;
  for (u32 y = 0; y < 32; ++y)
    for (u32 x = 0; x < 32; ++x) wrong += gs.memory.Read(0x2D40, 4, x, y, 0x14) != (x < 12 && y < 24 ? 1u : 0u);
  EXPECT_EQ(wrong, 0u);
  // The glyph at pixels 100 .. 111, rows 20 .. 31 (24 texel rows over 12 lines): the shadow took
  // 0x10, 0x20, 0x30 (x 0x40/0x80 of the texel, As 128) from the fill, then the glyph added the ink.
  const auto channel = [](u32 c, u32 s) { return static_cast<i32>(c >> s & 0xFF); };
  u32 expected = 0;
  for (const u32 s : {0u, 8u, 16u}) {
    const i32 shadow = (channel(0x00302010, s) * channel(kInk, s)) >> 7;
    i32 v = channel(kFill, s) - shadow;
    v = v < 0 ? 0 : v;
    v += channel(kInk, s);
    expected |= static_cast<u32>(v > 255 ? 255 : v) << s;
  }
  EXPECT_EQ(FramePixel(gs, 105, 25) & 0xFFFFFF, expected);
  EXPECT_EQ(gs.contexts[0].alpha, 0x48u);
  EXPECT_EQ(gs.contexts[0].tex0, 0x800790A621412D40ull);
}

}  // namespace
}  // namespace zo2zori::testing
