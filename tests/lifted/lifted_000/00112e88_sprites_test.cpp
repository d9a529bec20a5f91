// Tests of the HUD sprite pieces (generated/guest/lifted_000/00112e88.cpp): the banner and frame
// wrappers, the strip sprite, the WEAPON and list-row strips, the gauge bar, the threshold
// sprite, the radar sweep pair, the black box and the line. The sprite primitive, the presets and
// the 2D primitives are recording stand-ins that capture the records handed to them. Texture
// coordinates are modelled here as the exact quotient n / 255 rounded toward zero to single
// precision, as the EE rounds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// These guest addresses all lie in the page from 0x00500000, so one snapshot of 0x1000 bytes there
// covers colour, corner record, coordinates and position together.
constexpr u32 kColour = 0x00500000, kRecord = 0x00500100, kCoords = 0x00500200, kPosition = 0x00500300;
// The values differ from each other and between their upper and lower halves, so a swapped sheet
// or a TEX0 cut to 32 bits cannot pass the comparisons.
constexpr u64 kTex1 = 0x1111111122222222ull, kTex2 = 0x3333333344444444ull, kTex3 = 0x5555555566666666ull;
constexpr u64 kTexRadar = 0x7777777788888888ull, kTexThreshold = 0x99999999AAAAAAAAull;

// n / 255 rounded toward zero to single precision.
u32 Texel(i64 n) {
  // The cast to float rounds to nearest, which may land above the quotient. For n = 1 it gives
  // 0x3B808081, and the step below brings it back to 0x3B808080, the truncated value.
  const double d = static_cast<double>(n) / 255.0;
  float f = static_cast<float>(d);
  // The comparison is made in double, where the float is represented exactly. Magnitudes and a
  // step toward 0.0f serve negative n as well, which the radar test needs for frame -1.
  if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = std::nextafter(f, 0.0f);
  return Bits(f);
}

// The sheets and the coordinate constants 0x43d4e8 ... 0x43d534 (distinct values by address).
void GameData() {
  Put64(game::kHudSheet0, kTex1);
  Put64(game::kHudSheet1, kTex2);
  Put64(game::kHudSheet2, kTex3);
  Put64(0x003C29A8, kTexRadar);
  Put64(0x003C29B0, kTexThreshold);
  // Each constant encodes its own address: 0x43D4E8 becomes 232 / 1024 = 0.2265625. The division
  // by a power of two is exact, so K can rebuild the same bits, and a load from a neighbouring
  // address gives a different value.
  for (u32 a = 0x0043D4E8; a <= 0x0043D534; a += 4) PutF32(a, static_cast<float>(a - 0x0043D400) / 1024.0f);
  PutWords(kColour, {9, 8, 7, 0x80});
  // The stack below the test's stack pointer is filled with 0x6B, so any word of a stack-built
  // record that a routine leaves unwritten reads 0x6B6B6B6B. AnotherKindWritesOnlyTheFirstCorner
  // relies on that pattern.
  Poison(kTestStackLow, kTestSp - kTestStackLow, 0x6B);
}
// This must stay the same formula as the loop in GameData, because expectations name a constant by
// its address and compare bits.
u32 K(u32 a) { return Bits(static_cast<float>(a - 0x0043D400) / 1024.0f); }

// The corner record (32 bytes at a1) and the texture coordinates (16 bytes at a3) are copied when
// the call happens. That matters because routines may build them on their stack or rewrite them in
// a later call.
void AddSprite(StandIns& s) {
  s.Add(game::kSprite1144A0);
  s.Capture(game::kSprite1144A0, {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA3, 16)});
}

// One sprite call as the primitive received it. The defaulted comparison includes ra, so two
// otherwise equal sprites from different call sites do not match.
struct Drawn {
  std::vector<u32> corners;  // x0 y0 z0 f0 x1 y1 z1 f1
  std::vector<u32> coords;   // s0 t0 s1 t1
  u64 tex0;
  u32 primitive, colour, ra;
  bool operator==(const Drawn&) const = default;
};
std::vector<Drawn> Sprites(const StandIns& s) {
  std::vector<Drawn> out;
  for (const RecordedCall& c : s.Calls(game::kSprite1144A0)) {
    // The initialisers follow the member order of Drawn, not the argument order: argument 2 is the
    // TEX0, argument 4 the primitive word and argument 0 the colour pointer.
    out.push_back({WordsOf(c.windows[0]), WordsOf(c.windows[1]), c.Arg(2), static_cast<u32>(c.Arg(4)),
                   static_cast<u32>(c.Arg(0)), c.Ra()});
  }
  return out;
}
// GoogleTest finds this function by argument-dependent lookup when it prints a failed comparison.
// std::hex stays set on the stream, so the fields after the loops come out in hexadecimal too.
void PrintTo(const Drawn& d, std::ostream* os) {
  *os << "{";
  for (u32 w : d.corners) *os << std::hex << w << " ";
  *os << "| ";
  for (u32 w : d.coords) *os << std::hex << w << " ";
  *os << "| " << d.tex0 << " " << d.primitive << " " << d.ra << "}";
}

// ============================================================================================
// Wrappers
// ============================================================================================

TEST(SpriteWrappers, DepthAndFogThenTheSpritePrimitiveWithTheArgumentsAsTheyCame) {
  Rows rows({game::kSpriteNear, game::kFrameSprite});
  GameData();
  // Words 2, 3, 6 and 7 hold markers that the wrapper must replace with depth and fog, while words
  // 0, 1, 4 and 5 must come through unchanged.
  PutWords(kRecord, {0x7000, 0x7100, 0xAAAA, 0xBBBB, 0x7200, 0x7300, 0xCCCC, 0xDDDD});
  StandIns s;
  AddSprite(s);
  for (u32 routine : {game::kSpriteNear, game::kFrameSprite}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kColour, kRecord, kTex1, kCoords});
    CallGuest(ctx, routine);
  }
  ASSERT_EQ(s.Calls(game::kSprite1144A0).size(), 2u);
  // The depths stand in the order of the calls above, the near sprite first and the frame sprite
  // second.
  const u32 z[] = {0xFFFD0, 0xFFFE0};
  for (u32 k = 0; k < 2; ++k) {
    const RecordedCall& c = s.Calls(game::kSprite1144A0)[k];
    EXPECT_EQ(WordsOf(c.windows[0]), (std::vector<u32>{0x7000, 0x7100, z[k], 0, 0x7200, 0x7300, z[k], 0}));
    // The first four arguments must arrive as they were set. The fifth is not set by the test, so
    // the wrapper itself has to supply the primitive word.
    EXPECT_EQ((std::vector<u64>{c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4)}),
              (std::vector<u64>{kColour, kRecord, kTex1, kCoords, 0x302B4000}));
    EXPECT_EQ(c.Ra(), kReturnSentinel);  // a jump: the primitive returns to the wrapper's caller
    EXPECT_EQ(c.Sp(), kTestSp);
  }
  // The frame sprite after the banner: the record keeps the frame depth.
  EXPECT_EQ(Get32(kRecord + 8), 0xFFFE0u);
}

// ============================================================================================
// Strip sprite
// ============================================================================================

TEST(StripSprite, KindAndBandChooseWidthAndTexelRows) {
  struct Case {
    u32 selector;
    u32 width, top;
    u32 s1;
  };
  // The low half of the selector moves the band by 8 texel rows and the high half picks the kind.
  // Selector 2 starts at row 2 * 8 = 16 with width 3008, while 0x00010002 starts at 80 with width
  // 2048 and another right-edge constant.
  const Case cases[] = {{0x00000002, 3008, 16, 0x0043D4E8},
                        {0x00010002, 2048, 80, 0x0043D4EC},
                        {0x00000000, 3008, 0, 0x0043D4E8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selector);
    Rows rows({game::kWeaponBar});
    GameData();
    PutWords(kPosition, {0x6C00, 0x7900});
    StandIns s;
    AddSprite(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kColour, kPosition, k.selector});
    CallGuest(ctx, game::kWeaponBar);
    // The expected return address is the routine's start plus 16. Throughout these tests the first
    // call site returns to start + 16, and each further site 8 bytes later.
    const std::vector<Drawn> want = {{{0x6C00, 0x7900, 0xFFFE0, 0, 0x6C00 + k.width, 0x7900 + 64, 0xFFFE0, 0},
                                      {0, Texel(k.top), K(k.s1), Texel(k.top + 8)},
                                      kTex2,
                                      0x302B4000,
                                      kColour,
                                      0x001137A8 + 16}};
    EXPECT_EQ(Sprites(s), want);
  }
}

// A kind of 2 in the high half matches neither width. The sprite is still drawn, but its second
// corner and its texture coordinates keep whatever the stack held.
TEST(StripSprite, AnotherKindWritesOnlyTheFirstCorner) {
  Rows rows({game::kWeaponBar});
  GameData();
  PutWords(kPosition, {100, 200});
  StandIns s;
  AddSprite(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kColour, kPosition, 0x00020001});
  CallGuest(ctx, game::kWeaponBar);
  ASSERT_EQ(s.Calls(game::kSprite1144A0).size(), 1u);
  const std::vector<u32> poison(4, 0x6B6B6B6B);
  // The first corner is complete with depth and fog, so only the last four words may show the
  // stack pattern. This depends on GameData having poisoned the stack before the call.
  EXPECT_EQ(WordsOf(s.Calls(game::kSprite1144A0)[0].windows[0]),
            (std::vector<u32>{100, 200, 0xFFFE0, 0, poison[0], poison[1], poison[2], poison[3]}));
  EXPECT_EQ(WordsOf(s.Calls(game::kSprite1144A0)[0].windows[1]), poison);
}

// ============================================================================================
// WEAPON and list-row strips
// ============================================================================================

struct StripCase {
  // One table row: the routine, its third argument, and the sprites that a single call must draw
  // in order.
  const char* name;
  u32 routine;
  u32 row;
  std::vector<Drawn> want;
};

TEST(StripSprites, EachMemberCutsItsBandAtItsPlace) {
  constexpr i32 x = 0x7000, y = 0x7800;
  constexpr u32 kOne = 0x3F800000, zd = 0xFFFD0, ze = 0xFFFE0;
  // Builds an expected sprite whose two corners share one depth and have zero fog. Primitive word
  // and colour pointer are fixed here because all strips in the table use the same ones.
  auto s_ = [](i32 x0, i32 y0, i32 x1, i32 y1, u32 z, std::vector<u32> st, u64 tex, u32 ra) {
    return Drawn{{static_cast<u32>(x0), static_cast<u32>(y0), z, 0, static_cast<u32>(x1), static_cast<u32>(y1), z, 0},
                 st,
                 tex,
                 0x302B4000,
                 kColour,
                 ra};
  };
  // List rows lie 96 units apart and are 80 high, so row 2 spans y + 192 to y + 272 and row -1
  // spans y - 96 to y - 16. In the boost strip the texels move by 10 per row from 144: row 2
  // starts at 164 and row -1 at 134. Widths count 16 units per pixel, so 58 pixels are 928.
  const i32 r2 = 2, rm = -1;
  // clang-format off
  const std::vector<StripCase> cases = {
      {"weapon plate, band 1 of 0x10001", 0x001138E8, 0x10001,
       {s_(x, y, x + 1728, y + 256, zd, {0, Texel(32), K(0x43D4F0), Texel(64)}, kTex3, 0x001138E8 + 16)}},
      {"weapon strip", 0x001139A8, 3,
       {s_(x, y, x + 1152, y + 96, ze, {K(0x43D4F8), Texel(36 + 148), K(0x43D4F4), Texel(36 + 160)}, kTex1,
           0x001139A8 + 16),
        s_(x + 1152, y, x + 1728, y + 96, ze, {K(0x43D4F4), K(0x43D4FC), kOne, K(0x43D500)}, kTex1, 0x001139A8 + 24)}},
      {"split strip, r 0: 58 pixels", 0x00113B28, 0,
       {s_(x, y, x + 928, y + 96, ze, {K(0x43D504), Texel(148), Texel(206), Texel(160)}, kTex1, 0x00113B28 + 16),
        s_(x + 928, y, x + 1728, y + 96, ze, {K(0x43D508), K(0x43D50C), kOne, K(0x43D510)}, kTex1, 0x00113B28 + 24)}},
      {"split strip, r 0x10000 is r 0", 0x00113B28, 0x10000,
       {s_(x, y, x + 928, y + 96, ze, {K(0x43D504), Texel(148), Texel(206), Texel(160)}, kTex1, 0x00113B28 + 16),
        s_(x + 928, y, x + 1728, y + 96, ze, {K(0x43D508), K(0x43D50C), kOne, K(0x43D510)}, kTex1, 0x00113B28 + 24)}},
      {"split strip, r 1: 64 pixels", 0x00113B28, 1,
       {s_(x, y, x + 1024, y + 96, ze, {K(0x43D504), Texel(160), Texel(212), Texel(172)}, kTex1, 0x00113B28 + 16),
        s_(x + 1024, y, x + 1728, y + 96, ze, {K(0x43D508), K(0x43D50C), kOne, K(0x43D510)}, kTex1, 0x00113B28 + 24)}},
      {"boost row 2", 0x00113CF8, 2,
       {s_(x, y + 96 * r2, x + 2688, y + 96 * r2 + 80, ze, {0, Texel(164), K(0x43D514), Texel(174)}, kTex3,
           0x00113CF8 + 16)}},
      {"boost row -1 above", 0x00113CF8, static_cast<u32>(rm),
       {s_(x, y - 96, x + 2688, y - 16, ze, {0, Texel(134), K(0x43D514), Texel(144)}, kTex3, 0x00113CF8 + 16)}},
      {"vs row 2", 0x00113DD8, 2,
       {s_(x, y + 192, x + 1728, y + 272, ze, {K(0x43D51C), Texel(88), K(0x43D518), Texel(98)}, kTex3,
           0x00113DD8 + 16)}},
      {"sub weapon row 2", 0x00113EC0, 2,
       {s_(x, y + 192, x + 1792, y + 272, ze, {K(0x43D520), Texel(100), kOne, Texel(110)}, kTex3, 0x00113EC0 + 16)}},
      {"vs sub weapon row 2", 0x00113FA8, 2,
       {s_(x, y + 192, x + 1344, y + 272, ze, {0, Texel(168), K(0x43D524), Texel(178)}, kTex3, 0x00113FA8 + 16)}},
  };
  // clang-format on
  for (const StripCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({k.routine});
    GameData();
    PutWords(kPosition, {static_cast<u32>(x), static_cast<u32>(y)});
    StandIns s;
    AddSprite(s);
    // The snapshot is taken after the fixture is written and before the first call. It covers the
    // inputs, the sheet words and the coordinate constants, none of which a strip routine may
    // alter.
    MemorySnapshot snap({{0x00500000, 0x1000}, {0x003C2000, 0x1000}, {0x0043D000, 0x1000}});
    // The second run gets a fresh context but the same guest memory, so a routine that left state
    // behind or altered its inputs would draw something else the second time.
    for (int twice = 0; twice < 2; ++twice) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kColour, kPosition, k.row});
      CallGuest(ctx, k.routine);
    }
    std::vector<Drawn> want = k.want;
    want.insert(want.end(), k.want.begin(), k.want.end());  // the same primitives again
    EXPECT_EQ(Sprites(s), want);
    // The list of permitted ranges is empty, so a changed byte anywhere in the three watched
    // regions fails the case.
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

// ============================================================================================
// Gauge bar, threshold sprite, radar sweep
// ============================================================================================

TEST(GaugeBar, TheEndOnTheAxisMovesToTheTruncatedFraction) {
  struct Case {
    const char* name;
    u32 axis;
    i32 from, to;
    float fraction;
    i32 end;
  };
  // The end is from + (to - from) * fraction with the product truncated toward zero: 99 * 0.5 =
  // 49.5 gives 49, and -49.5 gives -49, not -50. Products beyond 32 bits saturate, so 4000000000
  // becomes 0x7FFFFFFF. Axis 3 acts like 1, since only bit 0 counts.
  const Case cases[] = {{"empty", 0, 1000, 2000, 0.0f, 1000},         {"full", 1, 1000, 2000, 1.0f, 2000},
                        {"99 at a half", 0, 0, 99, 0.5f, 49},          {"-99 at a half", 1, 0, -99, 0.5f, -49},
                        {"past the end", 0, 100, 200, 1.5f, 250},      {"negative fraction", 0, 100, 200, -0.5f, 50},
                        {"other bits ignored", 3, 100, 200, 0.25f, 125},
                        {"beyond 32 bits", 0, 0, 1000000000, 4.0f, 0x7FFFFFFF},
                        {"beyond 32 bits below", 0, 0, 1000000000, -4.0f, static_cast<i32>(0x80000000u)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kGauge});
    GameData();
    const bool y = (k.axis & 1) != 0;
    // The axis that must not move holds 5 and 6, so scaling the wrong one shows at once. The words
    // 0x111 to 0x444 stand where depth and fog have to be written.
    PutWords(kRecord, {y ? 5u : static_cast<u32>(k.from), y ? static_cast<u32>(k.from) : 5u, 0x111, 0x222,
                       y ? 6u : static_cast<u32>(k.to), y ? static_cast<u32>(k.to) : 6u, 0x333, 0x444});
    StandIns s;
    AddSprite(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kColour, kRecord, k.axis});
    SetFloatArg(ctx, 0, k.fraction);
    CallGuest(ctx, game::kGauge);
    const u32 e = static_cast<u32>(k.end), f = static_cast<u32>(k.from);
    const std::vector<u32> corners = {y ? 5u : f, y ? f : 5u, 0xFFFD0, 0, y ? 6u : e, y ? e : 6u, 0xFFFD0, 0};
    // The gauge uses its own primitive word, 0x300B4000, where the other sprites here use
    // 0x302B4000.
    const std::vector<Drawn> want = {
        {corners, {K(0x43D528), K(0x43D52C), 0x3F800000, K(0x43D530)}, kTex1, 0x300B4000, kColour, 0x00114088 + 16}};
    EXPECT_EQ(Sprites(s), want);
    // The routine edits the caller's record in place, so the record afterwards equals the corners
    // that were drawn.
    EXPECT_EQ(WordsOf(GetBytes(kRecord, 32)), corners);
  }
}

// Since the shortened end is written back, the next call scales what is left: 400 becomes 200,
// then 100. A caller that wants the full bar again must restore the corner first.
TEST(GaugeBar, ASecondCallShortensTheBarFurther) {
  Rows rows({game::kGauge});
  GameData();
  PutWords(kRecord, {0, 0, 0, 0, 400, 0, 0, 0});
  StandIns s;
  AddSprite(s);
  for (float f : {0.5f, 0.5f}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kColour, kRecord, 0});
    SetFloatArg(ctx, 0, f);
    CallGuest(ctx, game::kGauge);
  }
  EXPECT_EQ(Get32(kRecord + 16), 100u);
}

// Collects the first n register arguments at full 64-bit width. The ninth argument of the pixel
// test is not among them and is checked separately through Word(0).
std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

// Blend and pixel test are GS state that applies to primitives drawn afterwards, so both set-ups
// must come before the sprite. The reference is passed through unchanged, tried at both ends of
// its byte range and in the middle.
TEST(ThresholdSprite, SourceBlendAlphaTestAtTheReferenceThenTheSprite) {
  for (u32 reference : {0u, 128u, 255u}) {
    SCOPED_TRACE(reference);
    Rows rows({game::kThresholdSprite});
    GameData();
    PutWords(kRecord, {0x7000, 0x7100, 1, 2, 0x7200, 0x7300, 3, 4});
    StandIns s;
    s.Add(game::kAlphaPreset);
    s.Add(game::kSetPixelTest);
    AddSprite(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kColour, kRecord, kCoords, reference});
    CallGuest(ctx, game::kThresholdSprite);
    ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, game::kSetPixelTest, game::kSprite1144A0}));
    EXPECT_EQ(Args(s.Calls(game::kAlphaPreset)[0], 6), (std::vector<u64>{0, 1, 2, 1, 0x80, 1}));
    EXPECT_EQ(Args(s.Calls(game::kSetPixelTest)[0], 8), (std::vector<u64>{1, 5, reference, 0, 0, 0, 1, 1}));
    EXPECT_EQ(s.Calls(game::kSetPixelTest)[0].Word(0), 1u);
    const RecordedCall& sp = s.Calls(game::kSprite1144A0)[0];
    EXPECT_EQ(Args(sp, 5), (std::vector<u64>{kColour, kRecord, kTexThreshold, kCoords, 0x302B4000}));
    EXPECT_EQ(WordsOf(sp.windows[0]), (std::vector<u32>{0x7000, 0x7100, 0xFFFD0, 0, 0x7200, 0x7300, 0xFFFD0, 0}));
    EXPECT_EQ((std::vector<u32>{s.Calls(game::kAlphaPreset)[0].Ra(), s.Calls(game::kSetPixelTest)[0].Ra(), sp.Ra()}),
              (std::vector<u32>{0x00114150 + 16, 0x00114150 + 24, 0x00114150 + 32}));
  }
}

TEST(RadarSweep, TwoMirroredHalvesOfTheFramesBand) {
  struct Case {
    i32 frame;
  };
  for (const Case& k : {Case{0}, Case{3}, Case{-1}}) {
    SCOPED_TRACE(k.frame);
    Rows rows({game::kRadarDial});
    GameData();
    PutWords(kPosition, {0x7000, 0x7800});
    StandIns s;
    s.Add(game::kAlphaPreset);
    s.Add(game::kSetPixelTest);
    AddSprite(s);
    Context ctx = NewGuestContext();
    // The frame is sign-extended to 64 bits, as the EE keeps 32-bit integers in its registers, so
    // -1 arrives as all ones.
    SetArgs(ctx, {kColour, kPosition, static_cast<u64>(static_cast<i64>(k.frame))});
    CallGuest(ctx, game::kRadarDial);
    ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, game::kSetPixelTest, game::kSprite1144A0, game::kSprite1144A0}));
    EXPECT_EQ(Args(s.Calls(game::kAlphaPreset)[0], 6), (std::vector<u64>{0, 2, 0, 1, 0, 1}));
    EXPECT_EQ(Args(s.Calls(game::kSetPixelTest)[0], 8), (std::vector<u64>{1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(s.Calls(game::kSetPixelTest)[0].Word(0), 1u);
    // Each frame takes 44 texels, of which the band spans 43: frame 3 runs from 132 to 175. Frame
    // -1 gives -44 to -1, which shows that the routine does not clamp the index.
    const std::vector<u32> st = {Texel(44 * k.frame), 0, Texel(44 * k.frame + 43), K(0x43D534)};
    // Both halves use the same coordinates and end at x + 704 = 0x72C0. The second starts at x +
    // 1408 = 0x7580 and runs leftward, and that reversed x order is what mirrors it.
    const std::vector<Drawn> want = {
        // clang-format off
        {{0x7000, 0x7800, 0xFFFE0, 0, 0x7000 + 704, 0x7800 + 704, 0xFFFE0, 0}, st, kTexRadar, 0x302B4000, kColour,
         0x00114218 + 32},
        {{0x7000 + 1408, 0x7800, 0xFFFE0, 0, 0x7000 + 704, 0x7800 + 704, 0xFFFE0, 0}, st, kTexRadar, 0x302B4000,
         kColour,
         0x00114218 + 40}};
        // clang-format on
    EXPECT_EQ(Sprites(s), want);
  }
}

// ============================================================================================
// Box and line
// ============================================================================================

TEST(BlackBox, ClearedColourPresetsAndTheFixedRectangleWhateverTheArguments) {
  for (u64 junk : {0ull, 0xFFFFFFFFFFFFFFFFull}) {
    Rows rows({0x001143A0});
    GameData();
    StandIns s;
    s.Add(game::kFill, [](Context& c) {
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(static_cast<u32>(c.gpr[lifted::kA0]) + i, 0);
    });
    s.Add(game::kAlphaPreset);
    s.Add(game::kSetPixelTest);
    s.Add(game::kFlat);
    // Here the colour is captured as well, 16 bytes at a0, since it is built by the routine and is
    // not the caller's kColour block.
    s.Capture(game::kFlat, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {junk, junk, junk, junk});
    CallGuest(ctx, 0x001143A0);
    ASSERT_TRUE(CallsAre(s, {game::kFill, game::kAlphaPreset, game::kSetPixelTest, game::kFlat}));
    const RecordedCall& clear = s.Calls(game::kFill)[0];
    EXPECT_EQ(clear.Arg(1), 0u);
    EXPECT_EQ(clear.Arg(2), 16u);
    EXPECT_EQ(Args(s.Calls(game::kAlphaPreset)[0], 6), (std::vector<u64>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(Args(s.Calls(game::kSetPixelTest)[0], 8), (std::vector<u64>{1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(s.Calls(game::kSetPixelTest)[0].Word(0), 1u);
    const RecordedCall& flat = s.Calls(game::kFlat)[0];
    // The block handed to the rectangle must be the very one that was cleared, and it must be
    // aligned to 16 bytes.
    EXPECT_EQ(flat.Arg(0), clear.Arg(0));
    EXPECT_EQ(flat.Arg(0) % 16, 0u);
    EXPECT_EQ(flat.Arg(2), 0x20234000u);
    EXPECT_EQ(WordsOf(flat.windows[0]), (std::vector<u32>{0, 0, 0, 0x80}));
    // The second corner has the larger x but the smaller y, 0x7B20 against 0x7EA0, so the corners
    // must be compared in exactly this order.
    EXPECT_EQ(WordsOf(flat.windows[1]), (std::vector<u32>{0x78C0, 0x7EA0, 0xFFFD0, 0, 0x7A80, 0x7B20, 0xFFFD0, 0}));
    EXPECT_EQ(flat.Ra(), 0x001143A0u + 40);
  }
}

TEST(HudLine, DepthAndFogIntoTheCallersCornersThenTheLine) {
  Rows rows({0x00114460});
  // The sheets and constants are not set up here, because the line takes its colour and corners
  // straight from the caller.
  PutWords(kRecord, {0x7000, 0x7100, 0x55, 0x66, 0x7200, 0x7300, 0x77, 0x88});
  StandIns s;
  s.Add(game::kLine);
  MemorySnapshot snap({{0x00500000, 0x400}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kColour, kRecord});
  CallGuest(ctx, 0x00114460);
  ASSERT_EQ(s.Calls(game::kLine).size(), 1u);
  EXPECT_EQ(Args(s.Calls(game::kLine)[0], 3), (std::vector<u64>{kColour, kRecord, 0x2020C000}));
  EXPECT_EQ(s.Calls(game::kLine)[0].Ra(), 0x00114460u + 16);
  EXPECT_EQ(WordsOf(GetBytes(kRecord, 32)), (std::vector<u32>{0x7000, 0x7100, 0xFFFE0, 0, 0x7200, 0x7300, 0xFFFE0, 0}));
  // Only depth and fog of the two corners may change, 8 bytes at offset 8 and 8 bytes at offset
  // 24. The x and y words and the colour must stay intact.
  EXPECT_EQ(snap.ChangesOutside({{kRecord + 8, 8}, {kRecord + 24, 8}}), "");
}

}  // namespace
