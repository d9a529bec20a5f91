// The menu sprite-font string drawer at its interface: the sprite block handed to each stand-in
// sprite call against an independent Python model of the advance rules (001b9710_font_model.py)
// over strings of every glyph class, cases worked out by hand as a table, the once-per-call fields,
// table words that lead into or out of the routine, the budget sweep, and a chain through the
// real menu sprite primitive into the display-list packet.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kParams = 0x01C80000, kText = 0x01C80100;

// The case address that gives code c, as the drawer's code table holds them.
u32 CaseOf(u32 code) {
  if (code == 0x3A) return 0x001BA098;
  if (code == 0x3B) return 0x001BA0A0;
  return 0x001BA008 + 8 * (code - 0x21);
}

// The code table: every byte its own code but the model's remaps (0x40 -> '0', 0x3c -> 0x21,
// 0x5b -> 0x3a, 0x5c -> 0x3b, 0x3d -> 0x32).
void LayCodeTable() {
  for (u32 b = 0x21; b <= 0x5F; ++b) {
    u32 word = game::kJoin;
    if (b == 0x40) word = CaseOf(0x30);
    if (b == 0x3C) word = CaseOf(0x21);
    if (b == 0x5B) word = CaseOf(0x3A);
    if (b == 0x5C) word = CaseOf(0x3B);
    if (b == 0x3D) word = CaseOf(0x32);
    Put32(game::kCodeTable + 4 * (b - 0x21), word);
  }
}

struct Params {
  float x = 100, y = 20, z = 3.5f, inset = 0;
  bool large = true;
  std::vector<u8> text;
};

void LayParams(const Params& p) {
  std::vector<u8> text = p.text;
  text.push_back(0);
  PutBytes(kText, text);
  PutRecord(kParams, {F32(0, p.x), F32(4, p.y), F32(8, p.z), U32(12, 0x11223344), F32(16, 10), F32(20, 20),
                      F32(24, 30), F32(28, 40), U64(32, 0xAAAAAAAAAAAAAA9Bull), U8(36, 0x5A), F32(40, p.inset),
                      U32(44, kText), U8(48, p.large ? 1 : 0), U8(49, 1)});
}

// One sprite call as the stand-in saw it: texture u0 v0 u1 v1 x0 y0 x1 y1 return address.
std::string Row(const RecordedCall& call) {
  const std::vector<u32> w = WordsOf(call.windows[0]);
  char line[160];
  std::snprintf(line, sizeof line, "%x %x %x %x %x %x %x %x %x %x", static_cast<u32>(call.Arg(0)), w[0], w[1], w[2],
                w[3], w[4], w[5], w[8], w[9], call.Ra());
  return line;
}

std::string ModelOf(const Params& p) {
  std::ostringstream in;
  in << "s " << p.x << ' ' << p.y << ' ' << p.inset << ' ' << (p.large ? 1 : 0);
  for (u8 b : p.text) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %x", b);
    in << hex;
  }
  return ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001b9710_font_model.py",
                   in.str() + "\\n");
}

// Runs the drawer over p with a recording sprite stand-in; the rows in the model's form.
std::string Drawn(const Params& p, StandIns& s) {
  LayCodeTable();
  LayParams(p);
  const CallResult r = Call(game::kDrawText, {kParams}, Returns::kWord);
  std::string out;
  for (const RecordedCall& call : s.Calls(game::kSprite)) {
    EXPECT_EQ(call.Arg(1), game::kSpriteBlock);
    EXPECT_EQ(call.Arg(2), 1u);
    EXPECT_EQ(WordsOf(call.windows[0])[10], Bits(p.z));  // z1 = z0
    out += Row(call) + "\n";
  }
  char width[32];
  std::snprintf(width, sizeof width, "width %x\nend\n", static_cast<u32>(r.Word()));
  return out + width;
}

void AddSprite(StandIns& s) {
  s.Add(game::kSprite);
  s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 44)});
}

TEST(MenuFont, StringsOfEveryClassFollowTheModel) {
  const Params cases[] = {
      {.text = {'A', 'B', 'I', '1', '1', 0x8E, 0xB1, ' ', 0x22, 0x40}},
      {.x = -37.5f, .y = 301, .inset = 2, .large = false, .text = {'V', 'Z', 'U', '0', '9', '5', 0x3C, 0x5B, 0x5C}},
      {.x = 0.25f, .y = 7, .inset = 1.5f, .large = true, .text = {0x8E, 0xB8, 0xB4, 0xB5, 'W', 0x26, 0x27, 0x3D}},
      {.x = 600, .y = 440, .inset = 0, .large = false, .text = {'2', '3', '4', '6', '7', '8', 0x3B, 0x3A, 0x2F}},
      {.x = 3, .y = 0, .text = {' ', ' ', 'I', 0x8E, 'A', 0x21, 0x24}},
  };
  for (const Params& p : cases) {
    Rows rows({game::kDrawText});
    StandIns s;
    AddSprite(s);
    EXPECT_EQ(Drawn(p, s), ModelOf(p));
  }
}

TEST(MenuFont, HandWorkedCases) {
  struct Case {
    const char* name;
    std::vector<u8> text;
    bool large;
    float inset;
    i32 width;
    std::vector<std::vector<float>> sprites;  // texture u0 v0 u1 v1 x0 y0 x1 y1 (x = 100, y = 20)
  };
  // clang-format off
  const Case cases[] = {
      {"A B", {0x41, 0x42}, true, 0, 24, {{1, 0, 0, 12, 16, 100, 20, 112, 36}, {1, 12, 0, 24, 16, 112, 20, 124, 36}}},
      {"I", {'I'}, true, 0, 4, {{1, 100, 0, 104, 16, 100, 20, 104, 36}}},
      {"1 1", {'1', '1'}, true, 0, 24, {{1, 76, 16, 80, 32, 104, 20, 108, 36}, {1, 76, 16, 80, 32, 116, 20, 120, 36}}},
      {"space", {0x20}, true, 0, 4, {}},
      {"A space A", {0x41, 0x20, 0x41}, true, 0, 28,
       {{1, 0, 0, 12, 16, 100, 20, 112, 36}, {1, 0, 0, 12, 16, 116, 20, 128, 36}}},
      {"icon B1", {0x8E, 0xB1}, true, 0, 16, {{2, 0, 0, 16, 16, 100, 12, 116, 28}}},
      {"icon B8", {0xB8}, false, 0, 16, {{2, 48, 16, 64, 32, 100, 12, 116, 28}}},
      {"V small", {'V'}, false, 0, 12, {{1, 0, 56, 12, 64, 100, 20, 112, 28}}},
      {"A small", {'A'}, false, 0, 12, {{1, 0, 48, 12, 56, 100, 20, 112, 28}}},
      {"inset", {'A', '/'}, false, 2, 24,
       {{1, 0, 48, 12, 56, 100, 22, 112, 26}, {1, 96, 64, 108, 72, 112, 20, 124, 28}}},
      {"0x40 as code 0x30", {0x40}, true, 0, 12, {{1, 108, 32, 120, 48, 100, 20, 112, 36}}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Rows rows({game::kDrawText});
    StandIns s;
    AddSprite(s);
    LayCodeTable();
    LayParams({.inset = t.inset, .large = t.large, .text = t.text});
    EXPECT_EQ(Call(game::kDrawText, {kParams}, Returns::kWord).Word(), t.width);
    ASSERT_EQ(s.Calls(game::kSprite).size(), t.sprites.size());
    for (size_t i = 0; i < t.sprites.size(); ++i) {
      const RecordedCall& call = s.Calls(game::kSprite)[i];
      const std::vector<u32> w = WordsOf(call.windows[0]);
      const std::vector<float>& e = t.sprites[i];
      EXPECT_EQ(call.Arg(0), static_cast<u32>(e[0])) << i;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(static_cast<i32>(w[k]), static_cast<i32>(e[1 + k])) << i << " " << k;
      EXPECT_EQ(Float(w[4]), e[5]) << i;
      EXPECT_EQ(Float(w[5]), e[6]) << i;
      EXPECT_EQ(Float(w[8]), e[7]) << i;
      EXPECT_EQ(Float(w[9]), e[8]) << i;
    }
  }
}

TEST(MenuFont, AnEmptyStringAndTheOncePerCallFields) {
  Rows rows({game::kDrawText});
  StandIns s;
  AddSprite(s);
  LayCodeTable();
  Poison(game::kSpriteBlock, 96);
  LayParams({.x = -7.25f, .y = 99, .text = {}});
  MemorySnapshot snapshot({{game::kSpriteBlock, 96}});
  const CallResult r = Call(game::kDrawText, {kParams}, Returns::kWord);
  EXPECT_EQ(r.Word(), 0);
  EXPECT_TRUE(s.Calls(game::kSprite).empty());
  // +16..+31 from the record's +0..+15, the colours, the low selector byte, FIX and blending.
  EXPECT_EQ(GetWords(game::kSpriteBlock + 16, 4), (std::vector<u32>{Bits(-7.25f), Bits(99), Bits(3.5f), 0x11223344}));
  EXPECT_EQ(GetWords(game::kSpriteBlock + 48, 4), (std::vector<u32>{Bits(10), Bits(20), Bits(30), Bits(40)}));
  EXPECT_EQ(GetBytes(game::kSpriteBlock + 64, 8), (std::vector<u8>{0x9B, 0xCD, 0xCD, 0xCD, 0x5A, 0xCD, 0xCD, 0xCD}));
  EXPECT_EQ(Get8(game::kSpriteBlock + 72), 1u);
  EXPECT_EQ(snapshot.ChangesOutside({{game::kSpriteBlock + 16, 16},
                                     {game::kSpriteBlock + 48, 16},
                                     {game::kSpriteBlock + 64, 1},
                                     {game::kSpriteBlock + 68, 1},
                                     {game::kSpriteBlock + 72, 1}}),
            "");
}

TEST(MenuFont, TableWordsInsideAndOutsideTheRoutine) {
  // A word inside the join's stretch draws the byte as its own code; the second instruction of a
  // case gives that case's code; a word past the routine's end is a jump there.
  Rows rows({game::kDrawText});
  StandIns s;
  AddSprite(s);
  s.Add(game::kSelector, StandIns::Returns(77));
  LayCodeTable();
  Put32(game::kCodeTable + 4 * ('B' - 0x21), game::kJoin + 12);
  Put32(game::kCodeTable + 4 * ('C' - 0x21), CaseOf(0x23) + 4);
  Put32(game::kCodeTable + 4 * ('D' - 0x21), game::kSelector);
  LayParams({.text = {'B', 'C', 'D', 'A'}});
  const CallResult r = Call(game::kDrawText, {kParams}, Returns::kWord);
  EXPECT_EQ(r.Word(), 77);
  ASSERT_EQ(s.Calls(game::kSprite).size(), 2u);
  EXPECT_EQ(WordsOf(s.Calls(game::kSprite)[0].windows[0])[0], 12u);            // 'B' in row A
  EXPECT_EQ(WordsOf(s.Calls(game::kSprite)[1].windows[0])[0], 12u * (0x23 - 0x12));  // code 0x23 in row B
  ASSERT_EQ(s.Calls(game::kSelector).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSelector)[0].Sp(), static_cast<u32>(r.ctx.gpr[lifted::kSp]));
}

TEST(MenuFont, ACodeOfNoClassStops) {
  Rows rows({game::kDrawText});
  StandIns s;
  AddSprite(s);
  for (u8 b : {u8{0x01}, u8{0x5E}, u8{0x80}, u8{0xB9}}) {
    SCOPED_TRACE(int{b});
    LayCodeTable();
    LayParams({.text = {'A', b}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kParams});
    const size_t drawn = s.Calls(game::kSprite).size();
    EXPECT_THROW(CallGuest(ctx, game::kDrawText, Returns::kWord), Unimplemented);
    EXPECT_EQ(s.Calls(game::kSprite).size(), drawn + 1) << "the letter before it is drawn";
  }
}

TEST(MenuFont, TheBudgetSweep) {
  Rows rows({game::kDrawText});
  StandIns s;
  AddSprite(s);
  const auto units = BudgetSweep(
      [&s](lifted::Context& ctx) {
        const size_t mark = s.Calls(game::kSprite).size();
        LayCodeTable();
        LayParams({.text = {'A', '1', 0x8E, 0xB2, ' ', 0x22, 0x40}});
        SetArgs(ctx, {kParams});
        const GuestResult r = CallGuest(ctx, game::kDrawText, Returns::kWord);
        std::string out = std::to_string(r.Word()) + "\n";
        for (size_t i = mark; i < s.Calls(game::kSprite).size(); ++i) out += Row(s.Calls(game::kSprite)[i]) + "\n";
        for (u32 w : GetWords(game::kSpriteBlock, 24)) out += std::to_string(w) + " ";
        return out;
      },
      game::kDrawText, game::kSelector);
  // The entry's 72 units, then per character: the join (and a case before it), then the stretch
  // at the call's return address.
  ASSERT_GE(units.size(), 72u + 145u);
  for (u32 i = 0; i < 72; ++i) ASSERT_EQ(units[i], game::kDrawText + 4 * i);
  EXPECT_EQ(units[72], game::kJoin);
  EXPECT_EQ(units[72 + 145], 0x001BA418u);
  const u32 total = 72 + (145 + 62) + (1 + 145 + 75) + (1 + 145 + 36) + (1 + 145) + (1 + 145 + 62) +
                    (1 + 2 + 145 + 62) + (1 + 145);
  EXPECT_EQ(units.size(), total);
}

TEST(MenuFont, GlyphsReachThePacketThroughTheSpritePrimitive) {
  Rows rows({game::kDrawText, game::kSprite});
  constexpr u32 kPacket = 0x00990000;
  Put64(game::kTextureList + 16, 0x1111111122222222ull);
  Put64(game::kTextureList + 24, 0);
  Put64(game::kTextureList + 32, 0x3333333344444444ull);
  Put64(game::kTextureList + 40, 0);
  Put32(game::kPacketPointer, kPacket);
  LayCodeTable();
  LayParams({.x = 10, .y = 40, .text = {'A', '1', 0xB3, ' '}});
  EXPECT_EQ(Call(game::kDrawText, {kParams}, Returns::kWord).Word(), 44);
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 3 * 240);
  // Each sprite's TEX0 write (quadword 3) comes from its texture entry; the sprite's XYZ2 of the
  // first corner (quadword 11): int(x) x 16 + 0x6c00, int(y) x 8 + 0x7900.
  const u32 expected_tex[3] = {0x22222222, 0x22222222, 0x44444444};
  const u32 expected_x[3] = {10, 26, 34};
  const u32 expected_y[3] = {40, 40, 32};
  for (u32 i = 0; i < 3; ++i) {
    const u32 g = kPacket + 240 * i;
    EXPECT_EQ(Get32(g + 48), expected_tex[i]) << i;
    EXPECT_EQ(Get32(g + 11 * 16), expected_x[i] * 16 + 0x6C00) << i;
    EXPECT_EQ(Get32(g + 11 * 16 + 4), expected_y[i] * 8 + 0x7900) << i;
  }
}

}  // namespace
}  // namespace zo2zori::testing
