// The menu font text drawers: fixture glyph tables of fonts 1, 2 and 3 at their addresses;
// each packet handed to the PATH3 send read by the independent GIF reader (the state packet, one
// glyph packet per drawn glyph, the third glyph set's shadow and glyph parts), the pen advance of
// blanks, '_', glyphs and the extra advance, the character count, the results, the loop heads, the
// buffer flips, the measuring wrappers' aligned x and their tail calls, and a wrapper chained into
// its real drawer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace menu2d;

using Lines = std::vector<std::string>;

// Glyph tables and trims sit at the addresses the drawers themselves read, while the text and
// colour addresses are free choices passed as arguments. Each kChars and kSearch pair names a
// drawer's two loop heads: one pass a character, and one pass a table record looked at.
constexpr u32 kTable1 = 0x00427210, kTable2 = 0x00427300;
constexpr u32 kTrim1 = 0x00440134, kTrim2 = 0x00440138;
constexpr u32 kText = 0x00310000, kColour = 0x00311000;
constexpr u32 kChars1 = 0x002494C0, kSearch1 = 0x00249518, kChars2 = 0x00249A50, kSearch2 = 0x00249AC0;
constexpr u32 kChars3 = 0x00249EB8, kSearch3 = 0x00249F18;

// One table record of five single bytes, in the order PutTable writes them: the character, the
// texel corner of its cell and the cell's size.
struct Glyph {
  u8 code, u, v, w, h;
};
// Records are packed with no padding, so record n lies at the table address + 5n. The caller must
// include the blank record that ends the search.
void PutTable(u32 at, std::initializer_list<Glyph> glyphs) {
  for (const Glyph& g : glyphs) {
    PutBytes(at, {g.code, g.u, g.v, g.w, g.h});
    at += 5;
  }
}
// Font 1: A (record 0), B, C, the blank that ends the table, then D, which is never reached.
void LayFonts() {
  // The order of the records matters to the tests: record 0's width is also the advance of a blank
  // (10 here, 12 in font 2, 11 in font 3), and a glyph's place in the table sets how many search
  // passes the loop head lists expect.
  PutTable(kTable1, {{'A', 0, 0, 10, 12}, {'B', 16, 0, 8, 12}, {'C', 32, 16, 3, 14}, {0x20, 0, 0, 0, 0},
                     {'D', 48, 0, 5, 5}});
  PutTable(kTable2, {{'a', 0, 128, 12, 16}, {'b', 20, 128, 6, 16}, {0x20, 0, 0, 0, 0}});
  PutTable(game::kMenuFont3Glyphs,
           {{'x', 0, 200, 11, 10}, {'_', 16, 200, 4, 10}, {'y', 24, 200, 7, 10}, {0x20, 0, 0, 0, 0}});
  // The trims shrink the drawn sprite and not the advance: with trim 1 the 10 x 12 cell of A is
  // drawn 9 x 11, yet the pen still moves by 10 plus the extra advance.
  PutF32(kTrim1, 1.0f);
  PutF32(kTrim2, 0.5f);
  Put32(game::kExtraAdvance, 0);
}

// The lines of one textured sprite: the glyph g at (x, y), w x h units, with colour c.
void AddSprite(Lines& out, const Glyph& g, double x, double y, double w, double h, u32 z, const u32 (&c)[4]) {
  // Texture coordinates are in 1/16 texel, so B's cell from u 16 to 24 becomes 256 to 384. Size is
  // passed apart from the cell, because a trimmed sprite still samples the whole cell.
  SpriteLines(out, g.u * 16u, g.v * 16u, (g.u + g.w) * 16u, (g.v + g.h) * 16u, x, y, w, h, z, c);
}
// A glyph packet of fonts 1 and 2.
Lines GlyphPacket(const Glyph& g, double x, double y, double trim, u32 z, const u32 (&c)[4]) {
  Lines out;
  AddSprite(out, g, x, y, g.w - trim, g.h - trim, z, c);
  // Seven quadwords: the tag, then texture coordinate, colour and position for each of the two
  // corners.
  out.push_back("end 7");
  return out;
}

// The expected state packet of font 1: a tag and five register writes, six quadwords in all. It is
// sent once a call, before the glyphs and even when no glyph follows.
const Lines kState1 = {"tag 5 1 0 0 0 1 e", "ad 47 31001 0", "ad 42 48 0", "ad 14 0 0", "ad 6 21412b30 80079086",
                       "ad 3f ffffffff 0", "end 6"};
// Font 2 makes the same writes as font 1 but for the last one, to register 3f, so its packet is a
// quadword shorter.
const Lines kState2 = {"tag 4 1 0 0 0 1 e", "ad 47 31001 0", "ad 42 48 0", "ad 14 0 0", "ad 6 21412b30 80079086",
                       "end 5"};
// The third set leaves register 42 out of its state packet, because each glyph packet writes it
// anew, as Font3Packet shows.
const Lines kState3 = {"tag 3 1 0 0 0 1 e", "ad 47 31001 0", "ad 14 0 0", "ad 6 21412b30 80079086", "end 4"};

// Copies of font 1's records in LayFonts; a change to one has to be made in the other.
constexpr Glyph kA{'A', 0, 0, 10, 12}, kB{'B', 16, 0, 8, 12}, kC{'C', 32, 16, 3, 14};
constexpr u32 kGrey[4] = {0x80, 0x80, 0x80, 0x40};

struct Drawn {
  std::vector<Sent> sent;
  GuestResult result;
  RecordList<u32> heads;
};
// Runs a drawer, or a wrapper that ends in one, with only the PATH3 send replaced. The caller
// first needs its Rows, the tables, the buffers and, where colours are compared, the colour words.
// Packets are copied at each send because the two buffers are reused in turn: the third packet
// overwrites the first.
Drawn Draw(u32 routine, const std::string& text, i32 count, float x, float y, float depth, u32 shadow = 0) {
  Drawn d;
  StandIns s;
  CatchSends(s, d.sent);
  PutString(kText, text);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  // The count goes through Arg32 so that a negative one arrives as the routine expects it. The
  // shadow flag is the fourth argument, which matters to the third glyph set.
  SetArgs(ctx, {kText, Arg32(static_cast<u32>(count)), kColour, shadow});
  SetFloatArg(ctx, 0, x);
  SetFloatArg(ctx, 1, y);
  SetFloatArg(ctx, 2, depth);
  d.result = CallGuest(ctx, routine, Returns::kWordPair);
  d.heads = heads.Heads();
  return d;
}

// Six characters give five packets: the state and four glyphs, since in this font the blank and
// '_' move the pen without drawing. From 100 the pen goes to 112, 122, 134, 139 and 143.
TEST(MenuFontDrawer, Font1SendsItsStateThenOneGlyphPacketAGlyph) {
  Rows rows({game::kSmallText, game::kSpriteWriter, game::kSender});
  LayFonts();
  LayBuffers(0);
  PutWords(kColour, {0x80, 0x80, 0x80, 0x40});
  Put32(game::kExtraAdvance, 2);
  // A at 100; B at 100 + 12; the blank (record 0's width 10 + 2); C at 134 (advance 3 + 2); '_'
  // 4.0 whatever the extra; A again at 143.
  const Drawn d = Draw(game::kSmallText, "AB C_A", 255, 100, 40, 2.0f);
  const std::vector<Lines> packets = ReadPackets(d.sent);
  ASSERT_EQ(packets.size(), 5u);
  EXPECT_EQ(packets[0], kState1);
  EXPECT_EQ(packets[1], GlyphPacket(kA, 100, 40, 1.0, 2, kGrey));
  EXPECT_EQ(packets[2], GlyphPacket(kB, 112, 40, 1.0, 2, kGrey));
  EXPECT_EQ(packets[3], GlyphPacket(kC, 134, 40, 1.0, 2, kGrey));
  EXPECT_EQ(packets[4], GlyphPacket(kA, 143, 40, 1.0, 2, kGrey));
  // Each send flips the buffer index, so from index 0 the packets leave buffers 0, 1, 0, 1, 0.
  for (size_t i = 0; i < d.sent.size(); ++i) EXPECT_EQ(d.sent[i].address, BufferOf(i % 2)) << i;
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "five flips";
  // The drawer uses up the extra advance: it applies to one call and is zero afterwards, so every
  // test that wants it has to set it again.
  EXPECT_EQ(Get32(game::kExtraAdvance), 0u);
  EXPECT_EQ(d.result.v0, 0u);
  EXPECT_EQ(d.result.v1, 0u) << "the terminator was read last";
  // A takes one search pass as record 0, B two and C three. The blank and '_' show a character
  // pass with no search, and the terminator adds no pass.
  EXPECT_EQ(d.heads, (std::vector<u32>{kChars1, kSearch1, kChars1, kSearch1, kSearch1, kChars1, kChars1, kSearch1,
                                       kSearch1, kSearch1, kChars1, kChars1, kSearch1}));
}

// The last byte read is left in v1 even when the count stops the drawing, so "ABC" with count 2
// ends with 'C' in v1 though C is not drawn. A count of zero or below draws no glyph and comes
// back unchanged in v0, but the state packet still goes out.
TEST(MenuFontDrawer, CountsEmptyStringsAndMissingCharacters) {
  struct Case {
    const char* what;
    const char* text;
    i32 count;
    size_t packets;
    u64 v0, v1;
  };
  // clang-format off
  const Case cases[] = {
      {"empty", "", 255, 1, 0, 0},
      {"count 0", "AB", 0, 1, 0, 'A'},
      {"negative count", "AB", -3, 1, Arg32(static_cast<u32>(-3)), 'A'},
      {"count below the length", "ABC", 2, 3, 0, 'C'},
      {"blanks and '_' only", " _ _", 255, 1, 0, 0},
      {"a missing character is skipped", "DA", 255, 2, 0, 0},
      {"bytes from 0x80 never match", "\xC1" "A", 255, 2, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kSmallText, game::kSpriteWriter, game::kSender});
    LayFonts();
    LayBuffers(1);
    Put32(game::kExtraAdvance, 3);
    const Drawn d = Draw(game::kSmallText, k.text, k.count, 100, 40, 0);
    EXPECT_EQ(d.sent.size(), k.packets);
    EXPECT_EQ(d.result.v0, k.v0);
    EXPECT_EQ(d.result.v1, k.v1);
    EXPECT_EQ(Get32(game::kExtraAdvance), 0u) << "cleared also when nothing is drawn";
    // The index starts at 1 and flips once a packet: one packet or three leave 0, two leave 1.
    EXPECT_EQ(Get32(game::kBufferIndex), (1 + k.packets) % 2);
    // Both cases with two packets begin with a character the table lacks. A still starts at x 100,
    // so a missing character adds neither a width nor the extra advance of 3.
    if (k.packets == 2) {
      const std::vector<Lines> packets = ReadPackets(d.sent);
      EXPECT_EQ(packets[1][3], Line("xyz2 %x %x %x %x", Fx(1828), Fx(1956), 0, 0)) << "A at the start";
    }
  }
}

// Here '_' counts as half a blank with the extra advance included, unlike font 1's fixed 4.0. It
// draws nothing, so three characters give the state packet and two glyphs.
TEST(MenuFontDrawer, Font2HalvesTheBlankForUnderscoreAndTrimsByItsOwnValue) {
  Rows rows({game::kTitleText, game::kSpriteWriter, game::kSender});
  LayFonts();
  LayBuffers(0);
  PutWords(kColour, {0x80, 0x80, 0x80, 0x40});
  Put32(game::kExtraAdvance, 2);
  // a at 0 (advance 12 + 2), '_' (12 + 2) x 0.5 = 7, b at 21.
  const Drawn d = Draw(game::kTitleText, "a_b", 255, 0, 10, 5.0f);
  const std::vector<Lines> packets = ReadPackets(d.sent);
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0], kState2);
  EXPECT_EQ(packets[1], GlyphPacket({'a', 0, 128, 12, 16}, 0, 10, 0.5, 5, kGrey));
  EXPECT_EQ(packets[2], GlyphPacket({'b', 20, 128, 6, 16}, 21, 10, 0.5, 5, kGrey));
  EXPECT_EQ(d.sent[0].words.size(), 20u) << "five quadwords";
  EXPECT_EQ(Get32(game::kExtraAdvance), 0u);
  EXPECT_EQ(d.heads, (std::vector<u32>{kChars2, kSearch2, kChars2, kChars2, kSearch2, kSearch2}));
}

TEST(MenuFontWrappers, MeasureByTheDrawersRulesAndTailCallThem) {
  struct Case {
    const char* what;
    u32 routine, drawer;
    const char* text;
    i32 count;
    u32 extra;
    float x;
  };
  // Centring subtracts half the summed advances from 100, right alignment all of them. "AC_B" is
  // 10 + 3 + 4 + 8 = 25, giving 87.5 or 75. In font 2 with extra 1, "ab_" is 13 + 7 + 6.5 = 26.5,
  // giving 73.5. A missing character adds nothing, and count 2 measures A and C alone.
  const Case cases[] = {
      {"centred, advances 25", game::kCentred, game::kSmallText, "AC_B", 255, 0, 87.5f},
      {"right-aligned, advances 25", game::kFont1Right, game::kSmallText, "AC_B", 255, 0, 75.0f},
      {"centred, count 2", game::kCentred, game::kSmallText, "AC_B", 2, 0, 93.5f},
      {"centred, extra 2 on all but '_'", game::kCentred, game::kSmallText, "AC_B", 255, 2, 84.5f},
      {"centred, a blank", game::kCentred, game::kSmallText, "A B", 255, 0, 86.0f},
      {"centred, a missing character", game::kCentred, game::kSmallText, "AD", 255, 0, 95.0f},
      {"centred, count 0", game::kCentred, game::kSmallText, "AB", 0, 0, 100.0f},
      {"font 2 right-aligned", game::kRightText, game::kTitleText, "ab_", 255, 0, 76.0f},
      {"font 2 right-aligned, extra 1", game::kRightText, game::kTitleText, "ab_", 255, 1, 73.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({k.routine});
    LayFonts();
    Put32(game::kExtraAdvance, k.extra);
    StandIns s;
    s.Add(k.drawer);
    PutString(kText, k.text);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kText, Arg32(static_cast<u32>(k.count)), kColour});
    SetFloatArg(ctx, 0, 100.0f);
    SetFloatArg(ctx, 1, 33.0f);
    SetFloatArg(ctx, 2, 4.0f);
    CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Calls(k.drawer).size(), 1u);
    const RecordedCall& r = s.Calls(k.drawer)[0];
    EXPECT_EQ(Float(r.fpr[0]), k.x);
    EXPECT_EQ(Float(r.fpr[1]), 33.0f);
    EXPECT_EQ(Float(r.fpr[2]), 4.0f);
    EXPECT_EQ(r.Arg(0), kText);
    EXPECT_EQ(r.Arg(1), Arg32(static_cast<u32>(k.count)));
    EXPECT_EQ(r.Arg(2), kColour);
    // The drawer's return address is the wrapper's own caller, so the drawer's results go straight
    // back to it.
    EXPECT_EQ(r.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(Get32(game::kExtraAdvance), k.extra) << "the wrapper leaves the extra advance to the drawer";
  }
}

// Wrapper and drawer both run for real, which ties the two sets of advance rules together. The
// wrapper reads the extra advance first and must leave it in place; cleared too early, the text
// would be drawn narrower than it was measured.
TEST(MenuFontWrappers, TheCentredDrawingMeasuresWhatTheDrawerDraws) {
  Rows rows({game::kCentred, game::kSmallText, game::kSpriteWriter, game::kSender});
  LayFonts();
  LayBuffers(0);
  PutWords(kColour, {0x80, 0x80, 0x80, 0x40});
  Put32(game::kExtraAdvance, 2);
  // Advances 12 + 5 + 4 + 10 = 31: from 100 - 15.5.
  const Drawn d = Draw(game::kCentred, "AC_B", 255, 100, 40, 1.0f);
  const std::vector<Lines> packets = ReadPackets(d.sent);
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(packets[1], GlyphPacket(kA, 84.5, 40, 1.0, 1, kGrey));
  EXPECT_EQ(packets[2], GlyphPacket(kC, 96.5, 40, 1.0, 1, kGrey));
  EXPECT_EQ(packets[3], GlyphPacket(kB, 105.5, 40, 1.0, 1, kGrey))
      << "ends at 115.5, as far right of x as the start is left";
  EXPECT_EQ(Get32(game::kExtraAdvance), 0u);
}

// ---- the third glyph set ----

Lines Font3Packet(const Glyph& g, double x, double y, u32 z, const u32 (&c)[4], bool shadow) {
  Lines out;
  // The shadow comes first so that the glyph is drawn over it. It lies one unit right and down,
  // and takes a fixed 210 for its first three colour words but the fourth from the text's colour,
  // so it fades along with the text.
  if (shadow) {
    out.push_back("tag 1 0 0 0 0 1 e");
    out.push_back("ad 42 42 0");
    const u32 dark[4] = {210, 210, 210, c[3]};
    AddSprite(out, g, x + 1, y + 1, g.w, g.h, z, dark);
  }
  out.push_back("tag 1 0 0 0 0 1 e");
  // Written whether or not there is a shadow: it replaces the shadow's 42, and without a shadow it
  // is the first write to this register, which state packet 3 omits.
  out.push_back("ad 42 48 0");
  AddSprite(out, g, x, y, g.w, g.h, z, c);
  out.push_back(shadow ? "end 12" : "end 9");  // 18 or 9 quadwords, in hex
  return out;
}

// In this set '_' is looked up and drawn like any glyph and advances by its own width, 61 + 4 =
// 65. The blank then adds 6, which puts y at 71.
TEST(ThirdGlyphSet, EachGlyphGetsItsShadowThenItselfInOnePacket) {
  constexpr u32 kColourWords[4] = {0x20, 0x40, 0x60, 0x55};
  constexpr Glyph kX{'x', 0, 200, 11, 10}, kUnderscore{'_', 16, 200, 4, 10}, kY{'y', 24, 200, 7, 10};
  for (const bool shadow : {true, false}) {
    SCOPED_TRACE(shadow);
    Rows rows({game::kFont3Drawer, game::kSpriteWriter, game::kSender});
    LayFonts();
    LayBuffers(0);
    PutWords(kColour, {0x20, 0x40, 0x60, 0x55});
    // x at 50, '_' drawn at 61, the blank (11 + 1) x 0.5 = 6, y at 71.
    const Drawn d = Draw(game::kFont3Drawer, "x_ y", 255, 50, 100, 3.0f, shadow ? 1 : 0);
    const std::vector<Lines> packets = ReadPackets(d.sent);
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[0], kState3);
    EXPECT_EQ(packets[1], Font3Packet(kX, 50, 100, 3, kColourWords, shadow));
    EXPECT_EQ(packets[2], Font3Packet(kUnderscore, 61, 100, 3, kColourWords, shadow));
    EXPECT_EQ(packets[3], Font3Packet(kY, 71, 100, 3, kColourWords, shadow));
    // Starts at 1 because packet 0 is the shorter state packet. Eighteen quadwords with a shadow
    // are 72 words, nine without are 36.
    for (size_t i = 1; i < d.sent.size(); ++i) EXPECT_EQ(d.sent[i].words.size(), shadow ? 72u : 36u);
    EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "four flips";
    EXPECT_EQ(d.result.v0, 0u);
    EXPECT_EQ(d.result.v1, 0u);
    EXPECT_EQ(d.heads, (std::vector<u32>{kChars3, kSearch3, kChars3, kSearch3, kSearch3, kChars3, kChars3, kSearch3,
                                         kSearch3, kSearch3}));
  }
}

// Checks the stack frame as well as the results. The frame must be filled in every case, also when
// the text is empty or the count negative. A blank uses up the count: " x" with count 1 stops
// before x.
TEST(ThirdGlyphSet, KeepsItsFrameSlotsAndCountsLikeTheOtherDrawers) {
  struct Case {
    const char* what;
    const char* text;
    i32 count;
    size_t packets;
    u64 v0, v1;
  };
  const Case cases[] = {
      {"empty", "", 1, 1, 0, 0},
      {"negative count", "xy", -1, 1, Arg32(0xFFFFFFFF), 'x'},
      {"count 1: the first character only", "xy", 1, 2, 0, 'y'},
      {"count 1 on a blank draws nothing", " x", 1, 1, 0, 'x'},
      {"a missing character", "zx", 255, 2, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kFont3Drawer, game::kSpriteWriter, game::kSender});
    LayFonts();
    LayBuffers(0);
    PutWords(kColour, {1, 2, 3, 0x77});
    StandIns s;
    std::vector<Sent> sent;
    CatchSends(s, sent);
    PutString(kText, k.text);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kText, Arg32(static_cast<u32>(k.count)), kColour, 5});
    // The routine's frame is the 272 bytes below the stack pointer at entry. It is poisoned
    // beforehand so that slots the routine leaves alone still read 0xCD bytes.
    const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 272;
    Poison(frame, 272);
    ctx.fpr[20] = 0x11111111;
    ctx.fpr[21] = 0x22222222;
    ctx.fpr[22] = 0x33333333;
    SetFloatArg(ctx, 0, 10);
    const GuestResult r = CallGuest(ctx, game::kFont3Drawer, Returns::kWordPair);
    EXPECT_EQ(sent.size(), k.packets);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    EXPECT_EQ(Get32(frame + 64), 5u) << "the shadow flag";
    // The shadow colour is kept twice, once for each corner of the sprite, with the text colour's
    // fourth word in both.
    EXPECT_EQ(GetWords(frame + 32, 8), (std::vector<u32>{210, 210, 210, 0x77, 210, 210, 210, 0x77}));
    EXPECT_EQ(Get32(frame + 240), 0x11111111u);
    EXPECT_EQ(Get32(frame + 248), 0x22222222u);
    EXPECT_EQ(Get32(frame + 256), 0x33333333u);
    // The saved float registers are 8 bytes apart but only 4 bytes wide, so the word after the
    // first stays poisoned, as does the one after the shadow flag.
    EXPECT_EQ(Get32(frame + 244), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(frame + 68), 0xCDCDCDCDu);
  }
}

}  // namespace
}  // namespace zo2zori::testing
