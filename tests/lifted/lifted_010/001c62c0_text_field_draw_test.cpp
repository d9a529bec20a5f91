// The menu text field's draw at its interface, on a fixture `MenuTextField` with recording
// stand-ins for the display-list routines: the layers drawn or skipped by their alphas and flags,
// the calls of every glyph in order with their arguments, the sprite block each sprite is drawn
// from ("Hi" at (32, 396), the cells of glyphs 0 and 93, a blank's gap), the
// blend byte's read-modify-write and the loop's charges.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Runs the draw routine once per case on a field laid in guest memory, then reads back both the
// recorded calls and the field. The two layers keep separate glyph lists, alphas and flags: +404,
// +712 and +723 for the shown one, +116, +716 and +724 for the incoming one. Both are drawn
// through one sprite block at the start of the field, which changes from sprite to sprite. The
// block is therefore captured at each sprite call, because memory after the draw holds only its
// last state.
constexpr u32 kField = 0x01C80000, kPack = 0x01D00000, kEntry13 = 0x01D04000;

struct Fixture {
  Rows rows{{game::kFieldDraw}};
  StandIns s;
  Fixture() {
    Poison(kField, 736);
    // The record leaves both alphas 0 and both lists as a bare terminator, so a test switches a
    // layer on by giving it an alpha and, for glyphs, a list.
    PutRecord(kField, {F32(32, 128), F32(36, 128), F32(40, 128), U64(48, 0x1122334455667748ull), F32(96, 32),
                       F32(100, 396), U32(116, 0xFFFFFFFF), U32(404, 0xFFFFFFFF), F32(712, 0), F32(716, 0),
                       U8(723, 1), U8(724, 1)});
    Put32(game::kCaptionPtr, kField);
    Put32(game::kPackWord, kPack);
    for (u32 a : {game::kOpenSection, game::kLinkPicture, game::kCallTag, game::kCloseSection}) s.Add(a);
    s.Add(game::kPackEntry, StandIns::Returns(kEntry13));
    s.Add(game::kGlyphSprite);
    // 72 bytes are 18 words, just enough for ExpectSprite, which reads up to w[17].
    s.Capture(game::kGlyphSprite, {StandIns::AtRegister(lifted::kA0, 72)});
  }
  // Appends the 0xFFFFFFFF that ends a glyph list, so callers pass only the glyph numbers.
  void List(u32 at, std::vector<u32> words) {
    words.push_back(0xFFFFFFFF);
    for (u32 k = 0; k < words.size(); ++k) Put32(kField + at + 4 * k, words[k]);
  }
};

struct Sprite {
  float x0, y0, x1, y1;
  u32 u0, v0, u1, v1;
  u8 blend;
};

// A word index is the byte offset in the field divided by 4: w[11] is the alpha at +44, and w[12]
// and w[13] are the two halves of the 64-bit value at +48.
void ExpectSprite(const RecordedCall& call, const Sprite& e, float alpha) {
  const std::vector<u32> w = WordsOf(call.windows[0]);
  EXPECT_EQ(call.Arg(0), kField);
  EXPECT_EQ(call.Arg(1), 1u);
  EXPECT_EQ(call.Arg(2), 0x2D40u);
  EXPECT_EQ(Float(w[0]), e.x0);
  EXPECT_EQ(Float(w[1]), e.y0);
  EXPECT_EQ(Float(w[4]), e.x1);
  EXPECT_EQ(Float(w[5]), e.y1);
  EXPECT_EQ(Float(w[11]), alpha);
  // Only the lowest byte may differ between sprites; 0x556677 above it comes from the fixture and
  // must survive each write of the blend byte.
  EXPECT_EQ(w[12], 0x55667700u | e.blend);
  EXPECT_EQ(w[13] >> 8, 0x112233u);
  EXPECT_EQ(w[13] & 0xFF, 0u);
  EXPECT_EQ(w[14], e.u0);
  EXPECT_EQ(w[15], e.v0);
  EXPECT_EQ(w[16], e.u1);
  EXPECT_EQ(w[17], e.v1);
}

TEST(MenuTextFieldDraw, HiAt32And396) {
  Fixture f;
  f.List(116, {39, 72});
  PutF32(kField + 716, 64.0f);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {81});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kFieldDraw);
  const std::vector<u32> glyph = {game::kPackEntry,   game::kLinkPicture, game::kOpenSection, game::kCallTag,
                                  game::kGlyphSprite, game::kGlyphSprite, game::kCloseSection};
  // One section is opened before the loop and one more for each glyph, which is why two glyphs
  // give three opens but only two closes.
  std::vector<u32> order = {game::kOpenSection};
  for (int k = 0; k < 2; ++k) order.insert(order.end(), glyph.begin(), glyph.end());
  ASSERT_EQ(f.s.Order(), order);
  EXPECT_EQ(heads.Count(game::kFieldDraw), 2u);
  const auto& open = f.s.Calls(game::kOpenSection);
  ASSERT_EQ(open.size(), 3u);
  EXPECT_EQ(open[0].Arg(0), 0x47u);
  EXPECT_EQ(open[0].Arg(1), 0x30000u);
  EXPECT_EQ(open[0].Arg(2), 1u);
  EXPECT_EQ(open[0].Arg(3), 0u);
  // A MIPS call returns past its delay slot, so the return address is the call's own address plus
  // 8.
  EXPECT_EQ(open[0].Ra(), 0x001C6590u + 8);
  EXPECT_EQ(open[1].Arg(0), 0x3Fu);
  EXPECT_EQ(open[1].Arg(1), 0u);
  EXPECT_EQ(open[1].Arg(2), 1u);
  EXPECT_EQ(open[1].Arg(3), 0u);
  const RecordedCall& entry = f.s.Calls(game::kPackEntry)[0];
  EXPECT_EQ(entry.Arg(0), kPack);
  EXPECT_EQ(entry.Arg(1), 13u);
  const RecordedCall& link = f.s.Calls(game::kLinkPicture)[0];
  const u64 args[] = {kEntry13 + 32, 0x2D40, 4, 20, 0, 0, 256, 256};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(link.Arg(n), args[n]) << n;
  const auto& sprites = f.s.Calls(game::kGlyphSprite);
  ASSERT_EQ(sprites.size(), 4u);
  // Cells are 12 by 24 with 21 to a row: glyph 39 is row 1, column 18, giving u 216 and v 24. Each
  // glyph is drawn twice, first one pixel right and down with blend 0x42, then in place with 0x48.
  ExpectSprite(sprites[0], {33, 397, 45, 421, 216, 24, 228, 48, 0x42}, 64.0f);
  ExpectSprite(sprites[1], {32, 396, 44, 420, 216, 24, 228, 48, 0x48}, 64.0f);
  // Glyph 72 is row 3, column 9. It starts at 41 instead of 44, pulled 3 left, and the pen moves
  // on by 12 - 3 to end at 50.
  ExpectSprite(sprites[2], {42, 397, 54, 421, 108, 72, 120, 96, 0x42}, 64.0f);
  ExpectSprite(sprites[3], {41, 396, 53, 420, 108, 72, 120, 96, 0x48}, 64.0f);
  EXPECT_EQ(GetF32(kField + 0), 50.0f);
  EXPECT_EQ(GetF32(kField + 16), 62.0f);
  EXPECT_EQ(Get64(kField + 48), 0x1122330055667748ull);  // +52 written 0, the rest kept
  EXPECT_EQ(Get8(kField + 52), 0u);
}

TEST(MenuTextFieldDraw, CellsBlanksAndTheWrappedGlyphNumber) {
  Fixture f;
  f.List(404, {0, 0xFFFF, 93, 183});  // 183 mod 100 = 83 (t): shifted 1.0 left
  PutF32(kField + 712, 128.0f);
  Call(game::kFieldDraw, {81});
  const auto& sprites = f.s.Calls(game::kGlyphSprite);
  // Three glyphs make six sprites; the 0xFFFF entry makes no call and only moves the pen by 12,
  // from 44 to 56.
  ASSERT_EQ(sprites.size(), 6u);
  ExpectSprite(sprites[1], {32, 396, 44, 420, 0, 0, 12, 24, 0x48}, 128.0f);
  ExpectSprite(sprites[3], {56, 396, 68, 420, 108, 96, 120, 120, 0x48}, 128.0f);  // after a 12-pixel gap
  ExpectSprite(sprites[5], {67, 396, 79, 420, 240, 72, 252, 96, 0x48}, 128.0f);
  EXPECT_EQ(GetF32(kField + 0), 78.0f);  // 68 - 1 - 1 + 12
  EXPECT_EQ(f.s.Calls(game::kLinkPicture).size(), 3u);
}

TEST(MenuTextFieldDraw, WhichLayersAreDrawn) {
  struct Case {
    const char* name;
    // Alphas are held as raw bits so that a denormal can be laid down exactly; it counts as 0 and
    // its layer is skipped.
    u32 shown_alpha, incoming_alpha;
    u8 shown_flag, incoming_flag;
    std::vector<float> alphas;  // of the glyph sprites drawn, in order
  };
  const Case cases[] = {
      {"both, shown first", Bits(100.0f), Bits(28.0f), 1, 1, {100, 100, 28, 28}},
      {"created: both 0", 0, 0, 1, 1, {}},
      {"shown flag 2", Bits(100.0f), Bits(28.0f), 2, 1, {28, 28}},
      {"incoming denormal", Bits(100.0f), 0x00000001, 1, 1, {100, 100}},
      {"incoming flag 0", Bits(100.0f), Bits(28.0f), 1, 0, {100, 100}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Fixture f;
    f.List(404, {10});
    f.List(116, {20});
    PutRecord(kField, {U32(712, t.shown_alpha), U32(716, t.incoming_alpha), U8(723, t.shown_flag),
                       U8(724, t.incoming_flag)});
    MemorySnapshot snapshot({{kField, 736}});
    Call(game::kFieldDraw, {81});
    const auto& sprites = f.s.Calls(game::kGlyphSprite);
    ASSERT_EQ(sprites.size(), t.alphas.size());
    for (size_t k = 0; k < sprites.size(); ++k) EXPECT_EQ(Float(WordsOf(sprites[k].windows[0])[11]), t.alphas[k]);
    if (t.alphas.empty()) {
      EXPECT_TRUE(CallsAre(f.s, {game::kOpenSection}));
      // With both layers skipped not even the pen is written, unlike a layer with an alpha but an
      // empty list.
      EXPECT_EQ(snapshot.Describe(), "");
    } else {
      // Whatever is drawn, the lists, alphas and flags beyond the first 72 bytes stay as they
      // were.
      EXPECT_EQ(snapshot.ChangesOutside({{kField, 72}}), "");
    }
  }
}

// The alpha and flag decide whether a layer is entered; its position, size and alpha go into the
// block before the list is found to be empty.
TEST(MenuTextFieldDraw, AnEmptyListStillSetsThePen) {
  Fixture f;
  PutF32(kField + 712, 90.0f);
  Call(game::kFieldDraw, {81});
  EXPECT_TRUE(CallsAre(f.s, {game::kOpenSection}));
  EXPECT_EQ(GetF32(kField + 0), 32.0f);
  EXPECT_EQ(GetF32(kField + 4), 396.0f);
  EXPECT_EQ(GetF32(kField + 16), 44.0f);
  EXPECT_EQ(GetF32(kField + 20), 420.0f);
  EXPECT_EQ(GetF32(kField + 44), 90.0f);
}

}  // namespace
}  // namespace zo2zori::testing
