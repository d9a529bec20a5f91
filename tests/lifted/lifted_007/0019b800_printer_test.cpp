// Tests of the text printer with uploaded font glyphs (generated/guest/lifted_007/0019b800.cpp):
// the glyph kinds with their uploads, colour-table reloads, sizes and pen advances, the colour,
// line, search and small-glyph codes, and the reset of the printer's state words. Expected calls
// are built here from the game's font layout and glyph-kind table.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBank = 0x00A00000, kText = 0x00500000;
constexpr u32 kSp = kTestSp - 256;

// One drawn glyph as the printer's table gives it.
struct Glyph {
  enum Kind { kSingle, kLarge, kSmall } kind;
  u32 image_or_number;  // upload a0 (kSingle, kLarge) or glyph number (kSmall)
  u32 flags;            // upload a2 (kSingle, kLarge)
  i32 x, y;
  std::vector<u32> colour = {112, 112, 112, 128};
};

struct PrinterCase {
  const char* name;
  std::string text;
  std::vector<Glyph> glyphs;
  u32 search_heads = 0;
};

u32 Single(u32 n) { return kBank + 0xB1B00 + 384 * n; }
u32 Large(u32 g) { return kBank + 0x800 + 576 * g; }

TEST(TextPrinter, GlyphKindsCodesAndPenFollowTheText) {
  // clang-format off
  const PrinterCase cases[] = {
      {"empty", "", {}},
      {"two capitals: only the first reloads table B", "AB",
       {{Glyph::kSingle, Single(10), 0x21, 100, 50}, {Glyph::kSingle, Single(11), 0x20, 112, 50}}},
      {"small letter, space, two-byte, digit", "a \x88\x85" "1",
       {{Glyph::kSingle, Single(36), 0x21, 100, 50}, {Glyph::kLarge, Large(3 * 42 + 7), 0x11, 124, 50},
        {Glyph::kSingle, Single(1), 0x21, 148, 50}}},
      {"colour codes draw nothing, other bytes are skipped", "_800?4!\x7FZ",
       {{Glyph::kSingle, Single(35), 0x21, 100, 50, {128, 0, 0, 64}}}},
      {"line feed back to the start, 12 lines down", "0\n9",
       {{Glyph::kSingle, Single(0), 0x21, 100, 50}, {Glyph::kSingle, Single(9), 0x20, 100, 62}}},
      {"two 24 x 24 glyphs: one reload", "\x81\x82\x81\x83",
       {{Glyph::kLarge, Large(1 * 42 + 2), 0x11, 100, 50}, {Glyph::kLarge, Large(1 * 42 + 3), 0x10, 124, 50}}},
      {"search mode finds entry 5", "\x01\x90\xA0", {{Glyph::kLarge, Large(5), 0x11, 100, 50}}, 5},
      {"search mode without a match draws 1259", "\x01\x91\xA1", {{Glyph::kLarge, Large(1259), 0x11, 100, 50}}, 1258},
      {"small glyphs and their 8-line break", "\x02\x81\x82\n\x81\x83",
       {{Glyph::kSmall, 1 * 42 + 2, 0, 100, 50}, {Glyph::kSmall, 1 * 42 + 3, 0, 100, 58}}},
  };
  // clang-format on
  for (const PrinterCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kPrinter);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kAlphaPreset, game::kGlyphUpload, game::kSmallUpload, game::kTexFlush, game::kSetUpSprite})
      stand_ins.Add(a);
    stand_ins.Capture(game::kSetUpSprite, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                                StandIns::AtRegister(lifted::kA3, 16)});
    Put32(game::kFontBank, kBank);
    Put32(0x004413F0, kBank + 0x108C00);
    PutF32(0x0043F84C, 0.5f);
    // Direct table entries: (lead 0x81, second 0x82) -> column 2, row 1; (0x81, 0x83) -> 3, 1;
    // (0x88, 0x85) -> 7, 3. Code list entry 5 holds (0xA0, 0x90).
    const auto direct = [](u32 lead, u32 second) {
      return kBank + 0x108C00 + 2 * ((lead & 0x7F) * 128 + (second & 0x7F));
    };
    PutBytes(direct(0x81, 0x82), {2, 1});
    PutBytes(direct(0x81, 0x83), {3, 1});
    PutBytes(direct(0x88, 0x85), {7, 3});
    for (u32 v = 0; v < 1259; ++v) PutBytes(kBank + 0x110C00 + 2 * v, {static_cast<u8>(v & 0x7F), 0x7F});
    PutBytes(kBank + 0x110C00 + 10, {0xA0, 0x90});
    PutString(kText, k.text);
    Poison(game::kPrinterColour, 16);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {100, 50, kText});
    CallGuest(ctx, game::kPrinter);
    // The alpha set-up, then per glyph: upload, flush, sprite.
    std::vector<u32> order = {game::kAlphaPreset};
    for (const Glyph& g : k.glyphs)
      order.insert(order.end(), {g.kind == Glyph::kSmall ? game::kSmallUpload : game::kGlyphUpload, game::kTexFlush,
                                 game::kSetUpSprite});
    ASSERT_EQ(stand_ins.Order(), order);
    const RecordedCall& alpha = stand_ins.Calls(game::kAlphaPreset)[0];
    for (int n = 0; n < 6; ++n) EXPECT_EQ(alpha.Arg(n), (std::vector<u64>{0, 1, 0, 1, 0, 1}[n]));
    EXPECT_EQ(alpha.Ra(), 0x19FA88u);
    size_t up = 0, small = 0;
    for (size_t n = 0; n < k.glyphs.size() && n < stand_ins.Calls(game::kSetUpSprite).size(); ++n) {
      SCOPED_TRACE(n);
      const Glyph& g = k.glyphs[n];
      u32 w = 12, h = 12, up_ra = 0x19FCBC, flush_ra = 0x19FCC4, sprite_ra = 0x19FD38;
      u64 tex0 = 0x4007FF8551307B20ull;
      std::vector<u32> st = {0, 0, Bits(0.75f), Bits(0.75f)};
      if (g.kind == Glyph::kLarge) {
        w = 24, h = 12, up_ra = 0x19FE30, flush_ra = 0x19FE38, sprite_ra = 0x19FEA0, tex0 = 0x4007FF8555307B20ull;
      }
      if (g.kind == Glyph::kSmall) {
        w = 15, h = 8, up_ra = 0x19FF14, flush_ra = 0x19FF1C, sprite_ra = 0x19FF84, tex0 = 0x4007FF8511307B20ull;
        st = {0, Bits(0.5f), Bits(0.5f), 0};
        const RecordedCall& u = stand_ins.Calls(game::kSmallUpload)[small++];
        EXPECT_EQ(u.Arg(0), g.image_or_number);
        EXPECT_EQ(u.Arg(1), 1u);
        EXPECT_EQ(u.Ra(), up_ra);
      } else {
        const RecordedCall& u = stand_ins.Calls(game::kGlyphUpload)[up++];
        EXPECT_EQ(u.Arg(0), g.image_or_number);
        EXPECT_EQ(u.Arg(1), g.kind == Glyph::kSingle ? kBank + 0x400 : kBank);
        EXPECT_EQ(u.Arg(2), g.flags);
        EXPECT_EQ(u.Ra(), up_ra);
      }
      EXPECT_EQ(stand_ins.Calls(game::kTexFlush)[n].Ra(), flush_ra);
      const RecordedCall& s = stand_ins.Calls(game::kSetUpSprite)[n];
      EXPECT_EQ(s.Ra(), sprite_ra);
      EXPECT_EQ(s.Arg(0), game::kPrinterColour);
      EXPECT_EQ(s.Arg(1), kSp);
      EXPECT_EQ(s.Arg(2), tex0);
      EXPECT_EQ(s.Arg(3), kSp + 32);
      EXPECT_EQ(s.Arg(4), 0x306B4000u);
      EXPECT_EQ(s.Arg(5), 1u);
      EXPECT_EQ(WordsOf(s.windows[0]), g.colour);
      const u32 x = static_cast<u32>(g.x), y = static_cast<u32>(g.y);
      EXPECT_EQ(WordsOf(s.windows[1]), (std::vector<u32>{x * 16 + 0x6C00, y * 16 + 0x7900, 0x124F800, 0,
                                                         (x + w) * 16 + 0x6C00, (y + h) * 16 + 0x7900, 0x124F800, 0}));
      EXPECT_EQ(WordsOf(s.windows[2]), st);
    }
    size_t text_heads = 0, search = 0;
    for (u32 h : heads.Heads()) {
      text_heads += h == 0x19FAF0;
      search += h == 0x19FB7C;
    }
    EXPECT_EQ(search, k.search_heads);
    EXPECT_GE(text_heads, 1u);
    const std::vector<u32> final_colour = k.glyphs.empty() ? std::vector<u32>{112, 112, 112, 128}
                                                           : k.glyphs.back().colour;
    EXPECT_EQ(WordsOf(GetBytes(game::kPrinterColour, 16)), final_colour);
  }
}

TEST(TextPrinter, TheResetLeavesTheStateWordsAndReturns9999) {
  GuestTable table;
  AddGameRow(table, 0x0019F5E0);
  table.Register();
  PutWords(0x00441404, {7, 8});
  Put32(0x00440A74, 5);
  MemorySnapshot snap({{0x00440A00, 0x100}, {game::kFontBank, 0x10}});
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, 0x0019F5E0, Returns::kWord);
  EXPECT_EQ(r.Word(), 9999);
  EXPECT_EQ(Get32(0x00441404), 0u);
  EXPECT_EQ(Get32(0x00441408), 0u);
  EXPECT_EQ(Get32(0x00440A74), 9999u);
  EXPECT_EQ(snap.ChangesOutside({{0x00441404, 8}, {0x00440A74, 4}}), "");
}

}  // namespace
