// The menu text renderer: a fixture menu font pack (half-width and full-width pages of distinct
// bytes), icon table and shift and advance tables of the game's handler addresses; the entry,
// glyph and icon packets read by the independent GIF reader (shadow, darkening and colour sprites,
// the icon's subtracted and added passes), the glyph pictures as uploaded (cells copied line by
// line into alternating cleared work buffers), the pen over blanks, line breaks, icons, table
// characters and two-byte characters against an independent model of the steps and the pen
// (00247d38_render_model.py), the step limit, table words inside a stretch and outside the
// routine, and the budget sweep. The conversions
// (Shift-JIS to EUC-JP, EUC-JP and bytes to glyph codes) and the pack lookup are the real ones;
// the word clear and copies, not translated yet, are stand-ins doing what the routines do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace menu2d;

using Lines = std::vector<std::string>;

constexpr u32 kPack = 0x00600000, kWork0 = 0x00380000, kWork1 = 0x00380200;
constexpr u32 kText = 0x00390000, kColour = 0x00391000;

// Page e's data at kPack + 0x20000 * (e - 8); its pixel byte o the low byte of o * 7 + e.
u32 PageOf(u32 e) { return kPack + 0x20000 * (e - 8); }
u8 PagePixel(u32 e, u32 o) { return static_cast<u8>(o * 7 + e); }

struct Upload {
  std::vector<u64> args;
  u32 ra;
  std::vector<u8> picture;
};

struct Renderer {
  StandIns s;
  std::vector<Sent> sent;
  std::vector<Upload> uploads;
  Renderer() {
    CatchSends(s, sent);
    s.Add(game::kZeroFill, [](lifted::Context& c) {
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA1]); ++i)
        Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * i, 0);
    });
    s.Add(game::kCopyWords, [](lifted::Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put32(to + 4 * i, Get32(from + 4 * i));
    });
    s.Add(game::kCopyBytes, [](lifted::Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(to + i, Get8(from + i));
    });
    s.Add(game::kMemoryToGs, [this](lifted::Context& c) {
      Upload u;
      for (int i = 0; i < 7; ++i) u.args.push_back(c.gpr[i < 4 ? lifted::kA0 + i : lifted::kT0 + i - 4]);
      u.ra = static_cast<u32>(c.gpr[lifted::kRa]);
      u.picture = GetBytes(static_cast<u32>(c.gpr[lifted::kA0]), 512);
      uploads.push_back(u);
    });
  }
};

void LayRenderer() {
  LayBuffers(0);
  Put32(game::kGlyphBuffers, kWork0);
  Put32(game::kGlyphBuffers + 4, kWork1);
  Poison(kWork0, 1024);
  Put32(game::kPackWord, kPack);
  for (u32 e = 9; e <= 13; ++e) {
    Put32(kPack + 16 + 16 * e + 4, PageOf(e) - kPack);
    for (u32 o = 0; o < 24 * 3072; o += 4)
      Put32(PageOf(e) + 32 + o, PagePixel(e, o) | PagePixel(e, o + 1) << 8 | PagePixel(e, o + 2) << 16 |
                                    static_cast<u32>(PagePixel(e, o + 3)) << 24);
  }
  for (u32 k = 0; k < 44; ++k) {
    Put32(game::kShiftTable + 4 * k, 0x00248F0C);
    Put32(game::kAdvanceTable + 4 * k, 0x00249130);
  }
  // 'I': drawn 3.0 left, advance 9.0; 'l': 1.0 left, advance 11.0.
  Put32(game::kShiftTable + 4 * ('I' - 0x49), 0x00248EEC);
  Put32(game::kAdvanceTable + 4 * ('I' - 0x49), 0x00249110);
  Put32(game::kShiftTable + 4 * ('l' - 0x49), 0x00248EFC);
  Put32(game::kAdvanceTable + 4 * ('l' - 0x49), 0x00249120);
  for (u32 k = 0; k < 4; ++k)
    PutWords(game::kIconTable + 32 * k, {0x100 * k, 0x80, 0, 0, 0x100 * k + 0x180, 0x200, 0, 0});
}

GuestResult Render(const std::string& text, i32 steps, u32 dark, float x, float y, float depth) {
  PutString(kText, text);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, Arg32(static_cast<u32>(steps)), dark, kColour});
  SetFloatArg(ctx, 0, x);
  SetFloatArg(ctx, 1, y);
  SetFloatArg(ctx, 2, depth);
  return CallGuest(ctx, game::kTextPicture);
}

const Lines kEntryPacket = {"tag 3 1 0 0 0 1 e", "ad 47 31001 0", "ad 14 0 0", "ad 6 21412d40 800790a6", "end 4"};

// A glyph packet: the shadow at (x + 1, y + 1), the darkening sprite when asked for, the colour.
Lines GlyphPacket(double x, double y, u32 z, const u32 (&colour)[4], const u32 (&dark)[4], bool darken, u32 alpha) {
  Lines out = {"tag 1 1 1 0 0 1 e", "ad 3f ffffffff 0", "tag 1 1 0 0 0 1 e", "ad 42 42 0"};
  const u32 shadow[4] = {128, 128, 128, alpha};
  SpriteLines(out, 0, 0, 400, 400, x + 1, y + 1, 24, 24, z, shadow);
  if (darken) SpriteLines(out, 0, 0, 400, 400, x, y, 24, 24, z, dark);
  out.push_back("tag 1 0 0 0 0 1 e");
  out.push_back("ad 42 48 0");
  SpriteLines(out, 0, 0, 400, 400, x, y, 24, 24, z, colour);
  out.push_back(darken ? "end 1b" : "end 14");
  return out;
}

// The picture a glyph's cell gives: 24 lines of `bytes` bytes from the page's cell, the rest 0.
std::vector<u8> CellPicture(u32 e, u32 row, u32 column, u32 bytes) {
  std::vector<u8> out(512, 0);
  for (u32 l = 0; l < 24; ++l)
    for (u32 j = 0; j < bytes; ++j) out[16 * l + j] = PagePixel(e, 3072 * row + bytes * column + 128 * l + j);
  return out;
}

TEST(MenuTextRenderer, TwoHalfWidthGlyphsFromAlternatingBuffers) {
  Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kPackEntry});
  LayRenderer();
  PutWords(kColour, {0x80, 0x80, 0x80, 0x80});
  Renderer r;
  Render("AB", 255, 0, 100, 50, 1.0f);
  const std::vector<Lines> packets = ReadPackets(r.sent);
  ASSERT_EQ(packets.size(), 3u);
  const u32 grey[4] = {0x80, 0x80, 0x80, 0x80}, dark[4] = {0, 0, 0, 0x80};
  EXPECT_EQ(packets[0], kEntryPacket);
  EXPECT_EQ(packets[1], GlyphPacket(100, 50, 1, grey, dark, false, 0x80)) << "R = G = B: no darkening sprite";
  EXPECT_EQ(packets[2], GlyphPacket(112, 50, 1, grey, dark, false, 0x80));
  ASSERT_EQ(r.uploads.size(), 2u);
  EXPECT_EQ(r.uploads[0].args, (std::vector<u64>{kWork0, 0x2D40, 0, 0, 32, 32, 20}));
  EXPECT_EQ(r.uploads[1].args, (std::vector<u64>{kWork1, 0x2D40, 0, 0, 32, 32, 20}));
  // 'A' is glyph 32 (row 1, column 11), 'B' glyph 33 (row 1, column 12) of the half-width page.
  EXPECT_EQ(r.uploads[0].picture, CellPicture(13, 1, 11, 6));
  EXPECT_EQ(r.uploads[1].picture, CellPicture(13, 1, 12, 6));
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "three flips";
}

TEST(MenuTextRenderer, IconsTableCharactersLineBreaksAndAFullWidthCharacter) {
  Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kJapanese, game::kToEucJp,
             game::kPackEntry});
  LayRenderer();
  PutWords(kColour, {0x80, 0x40, 0x20, 0x70});
  Renderer r;
  // Icon 0 at 10; 'I' drawn at 34 - 3 and on to 40; the blank to 52; the break to (10, 44); 'Ａ'.
  Render("@AI @/\x82\x60", 255, 1, 10, 20, 2.0f);
  const std::vector<Lines> packets = ReadPackets(r.sent);
  ASSERT_EQ(packets.size(), 4u);
  Lines icon = {"tag 6 0 0 0 0 1 e",   "ad 3f ffffffff 0", "ad 47 31001 0", "ad 42 42 0",
                "ad 14 60 0",          "ad 6 21412cb0 80079186", "ad 8 5 0"};
  const u32 light[4] = {160, 160, 160, 0x70};
  SpriteLines(icon, 0, 0x80, 0x180, 0x200, 10, 20, 24, 24, 2, light);
  icon.insert(icon.end(), {"tag 1 0 0 0 0 1 e", "ad 42 48 0"});
  SpriteLines(icon, 0, 0x80, 0x180, 0x200, 10, 20, 24, 24, 2, light);
  icon.insert(icon.end(), {"tag 3 1 0 0 0 1 e", "ad 14 0 0", "ad 6 21412d40 800790a6", "ad 8 0 0", "end 1b"});
  EXPECT_EQ(packets[1], icon);
  const u32 colour[4] = {0x80, 0x40, 0x20, 0x70}, dark[4] = {1, 1, 1, 0x70};
  EXPECT_EQ(packets[2], GlyphPacket(31, 20, 2, colour, dark, true, 0x70));
  EXPECT_EQ(packets[3], GlyphPacket(10, 44, 2, colour, dark, true, 0x70));
  ASSERT_EQ(r.uploads.size(), 2u);
  EXPECT_EQ(r.uploads[0].picture, CellPicture(13, 1, 19, 6)) << "'I' is glyph 40";
  EXPECT_EQ(r.uploads[1].picture, CellPicture(9, 5, 0, 12)) << "'Ａ' is glyph 50: entry 9, row 5, column 0";
  EXPECT_EQ(r.uploads[1].args[0], kWork1);
}

TEST(MenuTextRenderer, StepsEndsAndDroppedAts) {
  struct Case {
    const char* what;
    const char* text;
    i32 steps;
    size_t packets, uploads;
  };
  const Case cases[] = {
      {"empty", "", 255, 1, 0},
      {"no steps", "AB", 0, 1, 0},
      {"one step", "AB", 1, 2, 1},
      {"'@/@/' draws nothing", "@/@/", 255, 1, 0},
      {"'@E' draws E", "@E", 255, 2, 1},
      {"'@@' draws one '@'", "@@", 255, 2, 1},
      {"'@@/' draws '@' and '/'", "@@/", 255, 3, 2},
      {"'1 2' draws two", "1 2", 255, 3, 2},
      {"'1@' draws '1'", "1@", 255, 2, 1},
      {"a lone lead byte", "\x82", 255, 2, 1},
      {"'@D@A'", "@D@A", 255, 3, 0},
      {"a two-byte character with 0x40", "\x81\x40@/", 255, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kJapanese,
               game::kToEucJp, game::kPackEntry});
    LayRenderer();
    PutWords(kColour, {0x80, 0x80, 0x80, 0x80});
    Renderer r;
    Render(k.text, k.steps, 0, 0, 0, 0);
    EXPECT_EQ(r.sent.size(), k.packets);
    EXPECT_EQ(r.uploads.size(), k.uploads);
  }
}

TEST(MenuTextRenderer, TheStepLimitAndThePen) {
  Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kPackEntry});
  LayRenderer();
  PutWords(kColour, {0x80, 0x80, 0x80, 0x80});
  Renderer r;
  // 'l' drawn 1.0 left and on by 11.0; 300 characters with 255 steps draw 255.
  Render("lIlA", 255, 0, 0, 0, 0);
  std::vector<Lines> packets = ReadPackets(r.sent);
  ASSERT_EQ(packets.size(), 5u);
  const auto x_of = [](const Lines& p) { return p[7]; };  // the shadow's first position
  EXPECT_EQ(x_of(packets[1]), Line("xyz2 %x %x %x %x", Fx(-1 + 1 + 1728), Fx(0.5 + 1936), 0, 0));
  EXPECT_EQ(x_of(packets[2]), Line("xyz2 %x %x %x %x", Fx(10 - 3 + 1 + 1728), Fx(0.5 + 1936), 0, 0));
  EXPECT_EQ(x_of(packets[3]), Line("xyz2 %x %x %x %x", Fx(16 - 1 + 1 + 1728), Fx(0.5 + 1936), 0, 0));
  EXPECT_EQ(x_of(packets[4]), Line("xyz2 %x %x %x %x", Fx(26 + 1 + 1728), Fx(0.5 + 1936), 0, 0));
  r.sent.clear();
  Render(std::string(300, '1'), 255, 0, 0, 0, 0);
  EXPECT_EQ(r.sent.size(), 256u);
}

TEST(MenuTextRenderer, StoppedAtAnyUnitAndResumedItDrawsAsInOneRun) {
  Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kJapanese, game::kToEucJp,
             game::kPackEntry});
  const auto run = [](lifted::Context& ctx) {
    LayRenderer();
    PutWords(kColour, {0x80, 0x40, 0x20, 0x70});
    Renderer r;
    PutString(kText, "@BI\x82\x60@/ q");
    SetArgs(ctx, {kText, 255, 1, kColour});
    SetFloatArg(ctx, 0, 10);
    SetFloatArg(ctx, 1, 20);
    SetFloatArg(ctx, 2, 1);
    CallGuest(ctx, game::kTextPicture);
    std::string out;
    for (const Sent& p : r.sent)
      for (const u32 w : p.words) out += std::to_string(w) + " ";
    for (const Upload& u : r.uploads) out += std::to_string(u.picture[17]) + " ";
    return out;
  };
  BudgetSweep(run);
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

// The classes of the fixture's shift and advance tables, as the model takes them ('W' advances
// through the blank's entry, 12.0).
std::string ShiftClasses() {
  std::string s(44, '0');
  s['I' - 0x49] = '3';
  s['l' - 0x49] = '1';
  return s;
}
std::string AdvanceClasses() {
  std::string s(44, 'c');
  s['I' - 0x49] = 'a';
  s['l' - 0x49] = 'b';
  return s;
}

TEST(MenuTextRenderer, TextsOfEveryClassPlaceTheirGlyphsAndIconsAsTheModelDoes) {
  struct Case {
    std::string text;
    i32 steps;
  };
  // clang-format off
  const Case cases[] = {
      {"Il lIW", 255},         {"@A@B@C@D", 255},           {"a@/b@/@/c", 255},     {"@E@@@/", 255},
      {"\x82\x60\x81\x40I\x82\x4F", 255}, {"x\x81\x2Fy", 255}, {"t\x74u\x48H~", 255}, {"\x7F\xA1\xDF", 255},
      {"IIII IIII", 5},        {"M@A\x82", 255},            {"@/ @Zq", 3},
  };
  // clang-format on
  std::vector<std::string> commands;
  for (const Case& k : cases) {
    std::string line = ShiftClasses() + " " + AdvanceClasses() + " " + std::to_string(k.steps);
    for (const unsigned char b : k.text) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %x", b);
      line += hex;
    }
    commands.push_back(line);
  }
  std::string input;
  for (const std::string& c : commands) input += c + "\\n";
  const auto model = HexRows(ModelText(
      std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00247d38_render_model.py", input));
  size_t row = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    std::vector<std::vector<u32>> expected;
    for (; row < model.size() && model[row] != std::vector<u32>{0, 0, 0}; ++row) expected.push_back(model[row]);
    ++row;
    Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kJapanese,
               game::kToEucJp, game::kPackEntry});
    LayRenderer();
    Put32(game::kAdvanceTable + 4 * ('W' - 0x49), 0x00249144);
    PutWords(kColour, {0x80, 0x80, 0x80, 0x80});
    Renderer r;
    Render(k.text, k.steps, 0, 40, 30, 0);
    const std::vector<Lines> packets = ReadPackets(r.sent);
    std::vector<std::vector<u32>> drawn;
    for (size_t p = 1; p < packets.size(); ++p) {
      const bool icon = packets[p][0] == "tag 6 0 0 0 0 1 e";
      // The icon's first sprite, or the glyph's colour sprite (after the added blending).
      const std::string& xyz = icon ? packets[p][10] : packets[p][packets[p].size() - 5];
      u32 x = 0, y = 0, z = 0, adc = 0;
      std::sscanf(xyz.c_str(), "xyz2 %x %x %x %x", &x, &y, &z, &adc);
      drawn.push_back({icon ? 2u : 1u, x, y});
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(r.uploads.size(), static_cast<size_t>(std::count_if(expected.begin(), expected.end(),
                                                                   [](const auto& e) { return e[0] == 1; })));
  }
}

TEST(MenuTextRenderer, TableWordsInsideAStretchEnterItAndOutsideAreJumps) {
  Rows rows({game::kTextPicture, game::kSpriteWriter, game::kSender, game::kByteGlyphs, game::kPackEntry});
  LayRenderer();
  PutWords(kColour, {0x80, 0x80, 0x80, 0x80});
  // 'K' advances from inside the 11.0 handler's stretch; 'L' shifts from inside the 3.0 one.
  Put32(game::kAdvanceTable + 4 * ('K' - 0x49), 0x00249124);
  Put32(game::kShiftTable + 4 * ('L' - 0x49), 0x00248EF4);
  {
    Renderer r;
    Render("KLA", 255, 0, 0, 0, 0);
    const std::vector<Lines> packets = ReadPackets(r.sent);
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[2][packets[2].size() - 5], Line("xyz2 %x %x %x %x", Fx(11 - 3 + 1728), Fx(1936), 0, 0));
    EXPECT_EQ(packets[3][packets[3].size() - 5], Line("xyz2 %x %x %x %x", Fx(20 + 1728), Fx(1936), 0, 0));
  }
  // A word past the routine: a jump there with the cursor in fp.
  constexpr u32 kElsewhere = 0x00250000;
  Put32(game::kAdvanceTable + 4 * ('N' - 0x49), kElsewhere);
  Renderer r;
  r.s.Add(kElsewhere);
  PutString(kText, "AN");
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, 255, 0, kColour});
  std::vector<std::string> slips;
  CallGuestChecked(ctx, game::kTextPicture, Returns::kNothing, &slips);
  ASSERT_EQ(r.s.Calls(kElsewhere).size(), 1u);
  EXPECT_EQ(r.s.Calls(kElsewhere)[0].gpr[lifted::kFp], kText + 1);
}

}  // namespace
}  // namespace zo2zori::testing
