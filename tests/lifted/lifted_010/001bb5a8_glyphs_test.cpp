// The four text to glyph-index conversions at their interface: the Japanese conversion against
// the font's cells for every character of the rows it covers, in Shift-JIS and in EUC-JP, with
// the bytes and the JIS row and cell from Python's codecs and the index from an independent
// model (001bb5a8_glyph_model.py); the three ASCII conversions as tables of worked cases; the stops
// for characters the font table does not cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBlankAscii = 0x001BD3B0;
constexpr u32 kText = 0x00600000, kList = 0x00610000;

struct Converted {
  std::vector<u32> list;  // up to and including the end mark
  i64 v0;
  u32 v1;
  u32 sp;
};

// Runs a conversion over bytes (a zero is not appended) into a poisoned list; the list is read
// up to the word v1 names, which must be the end mark, with nothing written after it.
Converted Convert(u32 routine, const std::vector<u8>& bytes, std::vector<u32> more_args = {}) {
  Poison(kText, 0x2000);
  PutBytes(kText, bytes);
  Poison(kList, 0x2000);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kList, more_args.empty() ? 0 : more_args[0]});
  CallGuest(ctx, routine, Returns::kWord);
  Converted out{{}, static_cast<i64>(ctx.gpr[lifted::kV0]), static_cast<u32>(ctx.gpr[lifted::kV1]),
                static_cast<u32>(ctx.gpr[lifted::kSp])};
  EXPECT_TRUE(out.v1 >= kList && out.v1 < kList + 0x2000 && out.v1 % 4 == 0) << std::hex << out.v1;
  if (out.v1 < kList || out.v1 >= kList + 0x2000) return out;
  for (u32 a = kList; a <= out.v1; a += 4) out.list.push_back(Get32(a));
  EXPECT_EQ(out.list.back(), 0xFFFFFFFFu) << "v1 names the end mark";
  EXPECT_EQ(Get32(kList + 4 * out.list.size()), 0xCDCDCDCDu) << "nothing written past the end mark";
  return out;
}

std::vector<u8> Z(std::vector<u8> bytes) {
  bytes.push_back(0);
  return bytes;
}

struct Glyph {
  u8 sjis[2], euc[2];
  u32 index;
};

std::vector<Glyph> ModelGlyphs() {
  std::vector<Glyph> out;
  for (const auto& row :
       ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001bb5a8_glyph_model.py", "")) {
    if (row.size() != 5) continue;
    out.push_back({{static_cast<u8>(row[0]), static_cast<u8>(row[1])},
                   {static_cast<u8>(row[2]), static_cast<u8>(row[3])},
                   row[4]});
  }
  return out;
}

TEST(JapaneseConversion, EveryCoveredCharacterInShiftJisAndEucJpGivesItsFontCell) {
  Rows rows({game::kJapanese});
  const std::vector<Glyph> glyphs = ModelGlyphs();
  ASSERT_GT(glyphs.size(), 250u);
  // In chunks of 60 characters, with a blank after every seventh: a blank adds no entry.
  for (size_t start = 0; start < glyphs.size(); start += 60) {
    for (bool euc : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "from " << start << (euc ? " EUC-JP" : " Shift-JIS"));
      std::vector<u8> text;
      std::vector<u32> expected;
      for (size_t k = start; k < glyphs.size() && k < start + 60; ++k) {
        const u8* b = euc ? glyphs[k].euc : glyphs[k].sjis;
        text.push_back(b[0]);
        text.push_back(b[1]);
        if (k % 7 == 6) text.push_back(0x20);
        expected.push_back(glyphs[k].index);
      }
      expected.push_back(0xFFFFFFFF);
      const Converted r = Convert(game::kJapanese, Z(text));
      EXPECT_EQ(r.list, expected);
      EXPECT_EQ(r.v0, static_cast<i64>(expected.size()) - 2);
    }
  }
}

TEST(JapaneseConversion, ThePartsCasesAndTheScratchOfAShiftJisPair) {
  Rows rows({game::kJapanese});
  struct Case {
    std::vector<u8> text;
    std::vector<u32> list;
  };
  // clang-format off
  const Case cases[] = {
      {{}, {0xFFFFFFFF}},
      {{0x82, 0x60, 0x82, 0x61}, {50, 51, 0xFFFFFFFF}},
      {{0xA3, 0xC1, 0xA3, 0xC2}, {50, 51, 0xFFFFFFFF}},
      {{0x82, 0x60, 0x20, 0x82, 0x61}, {50, 51, 0xFFFFFFFF}},
      {{0x20, 0x20}, {0xFFFFFFFF}},
      {{0x81, 0x40, 0xA1, 0xA1, 0x81, 0xA1}, {201, 201, 303, 0xFFFFFFFF}},
      {{0x83, 0x9F, 0x83, 0xD6, 0x82, 0x4F, 0x82, 0x9A, 0x87, 0x54}, {130, 183, 110, 105, 120, 0xFFFFFFFF}},
      {{0xA1, 0x41, 0xA2, 0x01}, {105, 141, 0xFFFFFFFF}},  // rows 1 and 2 take any second byte
      {{0x82, 0x60, 0xA1}, {50, 0xFFFFFFFF}},             // a lone byte before the end: no entry
      {{0x82}, {0xFFFFFFFF}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::PrintToString(t.text));
    const Converted r = Convert(game::kJapanese, Z(t.text));
    EXPECT_EQ(r.list, t.list);
    EXPECT_EQ(r.v0, static_cast<i64>(t.list.size()) - 2);
  }
  // The last Shift-JIS pair converted leaves its EUC-JP bytes below the stack pointer.
  const Converted r = Convert(game::kJapanese, Z({0x83, 0x9F, 0xA3, 0xC1}));
  EXPECT_EQ(GetBytes(r.sp - 16, 2), (std::vector<u8>{0xA6, 0xA1}));
}

TEST(JapaneseConversion, ACharacterTheFontTableDoesNotCoverStopsTheRunNamingIt) {
  Rows rows({game::kJapanese});
  struct Case {
    std::vector<u8> text;
    u32 pair;
  };
  const Case cases[] = {
      {{0x82, 0x60, 0x82, 0xA0}, 0xA4A2},  // hiragana a (row 4) after a covered character
      {{0xA3, 0xA1}, 0xA3A1},              // row 3 outside its digits and letters
      {{0xA6, 0xB9}, 0xA6B9},              // row 6 between the capitals and the small letters
      {{0xAD, 0xB4}, 0xADB4},              // row 13 before cell 21
      {{0x41, 0x42}, 0x4142},              // plain ASCII bytes
      {{0x82, 0x3F}, 0x823F},              // a Shift-JIS second byte below 0x40
      {{0x82, 0xFD}, 0x82FD},              // and above 0xfc
      {{0xA0, 0xA1}, 0xA0A1},              // first byte 0xa0: neither Shift-JIS nor a covered row
      {{0xE0, 0x40}, 0xE040},              // Shift-JIS first byte 0xe0: not converted
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.pair);
    PutBytes(kText, Z(t.text));
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kText, kList});
    std::string stop;
    try {
      CallGuest(ctx, game::kJapanese, Returns::kWord);
    } catch (const Unimplemented& e) {
      stop = e.text;
    }
    EXPECT_EQ(stop, "case " + std::to_string(t.pair) +
                        " of the translated function 0x001BD128, whose behaviour is not known");
  }
}

TEST(AsciiConversions, ThePartsCasesOfEachRoutine) {
  Rows rows({kBlankAscii, game::kCountedAscii, game::kByteGlyphs});
  struct Case {
    u32 routine;
    std::vector<u8> text;
    std::vector<u32> count;
    std::vector<u32> list;
    i64 v0;
  };
  const u32 E = 0xFFFFFFFF;
  const Case cases[] = {
      {game::kCountedAscii, {0x41, 0x42, 0x00, 0x43}, {4}, {32, 33, 0xFFFF, E}, 2},
      {game::kCountedAscii, {0x41}, {1}, {E}, -1},
      {game::kCountedAscii, {0x7F, 0x80, 0x01, 0x20, 0x21, 0x7E, 0xFF}, {8}, {0, 0, 0, 0xFFFF, 0, 93, 0, E}, 6},
      {game::kByteGlyphs, {0x41, 0x20, 0x42, 0x5C, 0x63, 0}, {}, {32, 0xFFFE, 33, 0xFFFF, 66, E}, 4},
      {game::kByteGlyphs, {0x41, 0x42, 0x01, 0x43, 0x44, 0}, {}, {32, 33, E, E}, 2},
      {game::kByteGlyphs, {0}, {}, {E}, -1},
      {game::kByteGlyphs, {0x80, 0}, {}, {E, E}, 0},
      {kBlankAscii, {0x41, 0x42, 0x20, 0x63, 0x7E, 0x7F, 0}, {}, {32, 33, 0xFFFF, 66, 93, 0xFFFF, E}, 5},
      {kBlankAscii, {0}, {}, {E}, -1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine << " " << ::testing::PrintToString(t.text));
    const Converted r = Convert(t.routine, t.text, t.count);
    EXPECT_EQ(r.list, t.list);
    EXPECT_EQ(r.v0, t.v0);
  }
}

TEST(AsciiConversions, TheCountedConversionReadsExactly63BytesForTheTextObject) {
  Rows rows({game::kCountedAscii});
  std::vector<u8> text = {'O', 'K', 0};
  text.resize(70, 'x');  // bytes past the string's own end are converted too, up to byte 62
  std::vector<u32> expected = {'O' - 33, 'K' - 33, 0xFFFF};
  expected.resize(63, 'x' - 33);
  expected.push_back(0xFFFFFFFF);
  const Converted r = Convert(game::kCountedAscii, text, {64});
  EXPECT_EQ(r.list, expected);
  EXPECT_EQ(r.v1, kList + 252);
  EXPECT_EQ(r.v0, 62);
}

}  // namespace
}  // namespace zo2zori::testing
