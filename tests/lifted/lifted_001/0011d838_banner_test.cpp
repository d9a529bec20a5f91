// The corner scaling, the START element and the banners of HUD slots 28 to 32 of
// generated/guest/lifted_001/0011d838.cpp at their interface: the blend preset, the sprite routine
// and the 16-byte copy are recording stand-ins (the copy copies), the corner scaling is the real
// one. Each sprite is read back from what the sprite routine was handed: its colour record, its
// corners and its texture coordinates; sizes and alphas are those of the elements' timelines.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u64 kSheetValue = 0x123456789ABCDEF0ull;

u32 Record(u32 row) { return 0x3C2AA0 + 64 * row; }
u32 WordAt(const std::vector<u8>& b, u32 off) {
  return static_cast<u32>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | b[off + 3] << 24);
}
// The quotient as the EE's DIV.S gives it (the runtime's EE float primitive): a sum of small
// whole numbers divided by 255, which the EE can round otherwise than the host does.
u32 EeDiv(float a, float b) { return generated::FloatDiv(Bits(a), Bits(b)); }
i32 IntAt(const std::vector<u8>& b, u32 off) { return static_cast<i32>(WordAt(b, off)); }

struct Sprite {
  u32 colour;  // the address handed over
  u32 r, g, b, a;
  i32 x0, y0, x1, y1;
  u32 s0, t0, s1, t1;
  u64 tex0;
  i32 W() const { return (x1 - x0) / 16; }
  i32 H() const { return (y1 - y0) / 8; }
};

class Banners {
 public:
  Banners() {
    stand_ins_.Add(game::kAlphaPreset);
    stand_ins_.Add(game::kSpriteNear);
    stand_ins_.Add(game::kCopyQuad, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 n = 0; n < 16; n += 4) Put32(to + n, Get32(from + n));
    });
    stand_ins_.Capture(game::kSpriteNear, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                                 StandIns::AtRegister(lifted::kA3, 16)});
    Put64(game::kHudSheet3, kSheetValue);
    for (u32 a = 0x43D68C; a < 0x43D6C4; a += 4) Put32(a, 0x3E000000 + a);  // distinct float words
    Put8(game::kFreshInputByte, 1);
  }
  // The element at row with its counter at before; x, y = 40, 60.
  i32 Run(u32 routine, u32 row, u32 before, u8 shown = 1) {
    PutRecord(Record(row), {U8(0, shown), U32(16, 40), U32(20, 60), U32(32, 0x80), U32(36, 0x70), U32(40, 0x60),
                            U32(44, 0x55), U32(48, before)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(row)});
    return CallGuest(ctx, routine, Returns::kWord).Word();
  }
  std::vector<Sprite> Sprites() const {
    std::vector<Sprite> out;
    for (const RecordedCall& r : stand_ins_.Calls(game::kSpriteNear)) {
      const auto& col = r.windows[0];
      const auto& cor = r.windows[1];
      const auto& tc = r.windows[2];
      out.push_back({static_cast<u32>(r.Arg(0)), WordAt(col, 0), WordAt(col, 4), WordAt(col, 8), WordAt(col, 12),
                     IntAt(cor, 0), IntAt(cor, 4), IntAt(cor, 16), IntAt(cor, 20), WordAt(tc, 0), WordAt(tc, 4),
                     WordAt(tc, 8), WordAt(tc, 12), r.Arg(2)});
    }
    return out;
  }
  StandIns& stand_ins() { return stand_ins_; }
  const StandIns& stand_ins() const { return stand_ins_; }

 private:
  bool table_ = (UseGameFunctions(), true);
  StandIns stand_ins_;
};

void ExpectPreset(const Banners& b) {
  ASSERT_EQ(b.stand_ins().Calls(game::kAlphaPreset).size(), 1u);
  const RecordedCall& p = b.stand_ins().Calls(game::kAlphaPreset)[0];
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Arg(i), (i == 1 || i == 3 || i == 5) ? 1u : 0u) << i;
}

// ---- the corner scaling ----

TEST(HudCornerScaling, MovesTheFourCornersAboutTheCentre) {
  struct Case {
    u32 routine;
    i32 w, h;
    float f;
    i32 dx0, dy0, dx1, dy1;
  };
  // clang-format off
  const Case cases[] = {
      {0x00123688, 50, 36, 0.5f, 208, 72, -208, -72},   // 24 x 18 about the centre
      {0x00123688, 50, 36, 1.0f, 0, 0, 0, 0},
      {0x00123688, 50, 36, 0.0f, 400, 144, -400, -144},  // collapsed
      {0x00123688, 51, 37, 0.0f, 400, 144, -400, -144},  // the odd pixel and line stay
      {0x00123688, -3, 4, 0.0f, -16, 16, 16, -16},      // hw = -1: the other way
      {0x00123688, 144, 44, 3.0f, -2304, -352, 2304, 352},
      {0x00123720, 50, 36, 0.5f, -192, 72, 192, -72},    // U = 37, V = 9
      {0x00123720, 50, 36, 1.0f, 0, 0, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    SCOPED_TRACE(k.w * 1000 + k.h);
    UseGameFunctions();
    FixtureHeap heap;
    const u32 corners = heap.Record(48);
    PutWords(corners, {0x8000, 0x9000, 0xAA, 0xBB, 0x8800, 0x9400, 0xCC, 0xDD});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {corners, static_cast<u32>(k.w), static_cast<u32>(k.h)});
    SetFloatArg(ctx, 0, k.f);
    CallGuest(ctx, k.routine);
    EXPECT_EQ(static_cast<i32>(Get32(corners)), 0x8000 + k.dx0);
    EXPECT_EQ(static_cast<i32>(Get32(corners + 4)), 0x9000 + k.dy0);
    EXPECT_EQ(static_cast<i32>(Get32(corners + 16)), 0x8800 + k.dx1);
    EXPECT_EQ(static_cast<i32>(Get32(corners + 20)), 0x9400 + k.dy1);
    EXPECT_EQ(Get32(corners + 8), 0xAAu);  // Z and F stay
    EXPECT_EQ(Get32(corners + 12), 0xBBu);
    EXPECT_EQ(Get32(corners + 24), 0xCCu);
    EXPECT_EQ(Get32(corners + 28), 0xDDu);
  }
}

// A product beyond 32 bits saturates and the corner adds wrap.
TEST(HudCornerScaling, SaturatedFactorWraps) {
  UseGameFunctions();
  FixtureHeap heap;
  const u32 corners = heap.Record(32);
  PutWords(corners, {100, 200, 0, 0, 300, 400, 0, 0});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {corners, 50, 36});
  SetFloatArg(ctx, 0, 1e30f);
  CallGuest(ctx, 0x00123688);
  const u32 big = 0x7FFFFFFF;
  EXPECT_EQ(Get32(corners), 100 + 16 * (25 - big));
  EXPECT_EQ(Get32(corners + 20), 400 + 8 * (big - 18));
  EXPECT_EQ(Get32(corners + 16), 300 + 16 * (big - 25));
  EXPECT_EQ(Get32(corners + 4), 200 + 8 * (18 - big));
}

TEST(HudCornerScaling, EmptyRoutinesChangeNothing) {
  for (u32 routine : {0x001237C0u, 0x001237C8u, 0x001237D0u}) {
    UseGameFunctions();
    MemorySnapshot snap({{0x3C2A00, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 2, 3, 4});
    const Context before = ctx;
    CallGuest(ctx, routine);
    EXPECT_EQ(snap.Describe(), "");
    for (unsigned r = 1; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
  }
}

// ---- START ----

// The cell j drawn with alpha a in the grow phase: 2 trunc(25 a / 128) by 2 trunc(18 a / 128)
// about the centre of the 50 x 36 cell at (40 + 50 j, 60).
void ExpectGrownCell(const Sprite& s, u32 j, u32 a) {
  const i32 cx = (40 + 50 * static_cast<i32>(j)) * 16 + 0x6C00 + 400, cy = 60 * 8 + 0x7900 + 144;
  const i32 u = static_cast<i32>(25 * a / 128), v = static_cast<i32>(18 * a / 128);
  EXPECT_EQ(s.a, a) << j;
  EXPECT_EQ(s.x0, cx - 16 * u) << j;
  EXPECT_EQ(s.x1, cx + 16 * u) << j;
  EXPECT_EQ(s.y0, cy - 8 * v) << j;
  EXPECT_EQ(s.y1, cy + 8 * v) << j;
}

TEST(StartElement, Timeline) {
  struct Case {
    u32 c;
    u32 alpha[5];
  };
  // clang-format off
  const Case cases[] = {
      {1, {16, 0, 0, 0, 0}},       {4, {64, 16, 0, 0, 0}},           {8, {128, 80, 32, 0, 0}},
      {13, {128, 128, 112, 64, 16}}, {19, {128, 128, 128, 128, 112}}, {20, {128, 128, 128, 128, 128}},
      {40, {128, 128, 128, 128, 128}}, {41, {115, 115, 115, 115, 115}}, {45, {64, 64, 64, 64, 64}},
      {50, {0, 0, 0, 0, 0}},        {51, {0, 0, 0, 0, 0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    Banners b;
    Put8(game::kInputBlock, 0);
    Put8(0x3C31A0, 0);
    EXPECT_EQ(b.Run(0x0011D838, 27, k.c - 1), 1);
    EXPECT_EQ(Get8(game::kInputBlock), 1u);
    ExpectPreset(b);
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 5u);
    const bool grow = k.c < 20;
    for (u32 j = 0; j < 5; ++j) {
      EXPECT_EQ(s[j].colour, Record(27) + 32);
      EXPECT_EQ(s[j].tex0, kSheetValue);
      EXPECT_EQ(s[j].r, 0x80u);
      if (grow) {
        ExpectGrownCell(s[j], j, k.alpha[j]);
      } else {
        EXPECT_EQ(s[j].a, k.alpha[j]);
        EXPECT_EQ(s[j].x0, (40 + 50 * static_cast<i32>(j)) * 16 + 0x6C00);
        EXPECT_EQ(s[j].x1 - s[j].x0, 800);
        EXPECT_EQ(s[j].y1 - s[j].y0, 288);
      }
      EXPECT_EQ(s[j].s0, EeDiv(static_cast<float>(j) * 26.0f + 60.0f, 255.0f));
      EXPECT_EQ(s[j].s1, EeDiv(static_cast<float>(j) * 26.0f + 86.0f, 255.0f));
      EXPECT_EQ(s[j].t0, 0x3E000000u + (grow ? 0x43D68C : 0x43D694));
      EXPECT_EQ(s[j].t1, 0x3E000000u + (grow ? 0x43D690 : 0x43D698));
    }
    EXPECT_EQ(Get32(Record(27) + 44), k.alpha[4]);
    const bool ends = k.c >= 51;
    EXPECT_EQ(Get32(Record(27) + 48), ends ? 0u : k.c);
    EXPECT_EQ(Get8(Record(27)), ends ? 0u : 1u);
    EXPECT_EQ(Get8(0x3C31A0), ends ? 1u : 0u);
  }
}

TEST(StartElement, UntickedFirstFrameAndLateShow) {
  {
    Banners b;
    Put8(game::kFreshInputByte, 0);
    EXPECT_EQ(b.Run(0x0011D838, 27, 0), 1);
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 5u);
    for (u32 j = 0; j < 5; ++j) ExpectGrownCell(s[j], j, 0);
    EXPECT_EQ(Get32(Record(27) + 48), 0u);
    EXPECT_EQ(Get8(game::kInputBlock), 1u);
  }
  {
    Banners b;  // a counter already past the end: one frame at alpha 0, then the end
    EXPECT_EQ(b.Run(0x0011D838, 27, 80), 1);
    for (const Sprite& s : b.Sprites()) EXPECT_EQ(s.a, 0u);
    EXPECT_EQ(Get8(Record(27)), 0u);
    EXPECT_EQ(Get8(0x3C31A0), 1u);
  }
}

// Every element with its shown byte 0: nothing called, nothing written.
TEST(StartAndBanners, HiddenDoNothing) {
  for (u32 row = 27; row <= 32; ++row) {
    SCOPED_TRACE(row);
    Banners b;
    const u32 routines[] = {0x0011D838, 0x0011DBD8, 0x0011DE08, 0x0011E070, 0x0011E308, 0x0011E5C0};
    PutRecord(Record(row), {U8(0, 0), U32(48, 57)});
    Put8(game::kInputBlock, 7);
    MemorySnapshot snap({{0x3C2A00, 0x1000}, {0x2B6800, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(row)});
    const GuestResult r = CallGuest(ctx, routines[row - 27]);
    if (row <= 30) {
      EXPECT_EQ(r.Word(), 0);
    }
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(b.stand_ins().Order().empty());
  }
}

// ---- the banners of rows 28 and 29 ----

TEST(BannerAfterStart, Timeline) {
  struct Case {
    u32 c, a;
    i32 w, h;
  };
  const Case cases[] = {{0, 0, 0, 0},       {7, 59, 66, 20},     {14, 119, 132, 40}, {15, 128, 144, 44},
                        {55, 128, 144, 44}, {56, 121, 158, 48},  {65, 64, 288, 88},  {75, 0, 432, 132},
                        {76, 0, 432, 132}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    Banners b;
    Put8(game::kInputBlock, 1);
    if (k.c == 0) Put8(game::kFreshInputByte, 0);
    const i32 r = b.Run(0x0011DBD8, 28, k.c == 0 ? 0 : k.c - 1);
    EXPECT_EQ(r, k.c >= 76 ? 0 : 1);
    EXPECT_EQ(Get8(game::kInputBlock), 0u);
    ExpectPreset(b);
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].a, k.a);
    EXPECT_EQ(s[0].W(), k.w);
    EXPECT_EQ(s[0].H(), k.h);
    EXPECT_EQ(s[0].x0 + s[0].x1, 2 * (40 * 16 + 0x6C00) + 0x900);  // about the 144 x 44 area's centre
    EXPECT_EQ(s[0].y0 + s[0].y1, 2 * (60 * 8 + 0x7900) + 0x160);
    EXPECT_EQ(s[0].s0, 0x3E000000u + 0x43D69C);
    EXPECT_EQ(s[0].t0, 0x3E000000u + 0x43D6A0);
    EXPECT_EQ(s[0].s1, Bits(1.0f));
    EXPECT_EQ(s[0].t1, 0x3E000000u + 0x43D6A4);
    EXPECT_EQ(Get32(Record(28) + 48), k.c >= 76 ? 0u : k.c);
    EXPECT_EQ(Get8(Record(28)), k.c >= 76 ? 0u : 1u);
  }
}

TEST(MatchResultBanner29, TimelineAndPlace) {
  struct Case {
    u32 c, a;
    i32 w, h;
  };
  const Case cases[] = {{0, 0, 290, 100},   {20, 64, 200, 68},  {39, 124, 118, 40}, {40, 128, 116, 40},
                        {100, 128, 116, 40}, {110, 64, 86, 30}, {119, 6, 60, 20},   {120, 0, 58, 20}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    Banners b;
    Put8(game::kInputBlock, 5);
    if (k.c == 0) Put8(game::kFreshInputByte, 0);
    const i32 r = b.Run(0x0011DE08, 29, k.c == 0 ? 0 : k.c - 1);
    EXPECT_EQ(r, k.c >= 120 ? 0 : 1);
    EXPECT_EQ(Get8(game::kInputBlock), 5u);
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].a, k.a);
    EXPECT_EQ(s[0].W(), k.w);
    EXPECT_EQ(s[0].H(), k.h);
    EXPECT_EQ(s[0].x0 + s[0].x1, 2 * (40 * 16 + 0x6C00) + 116 * 16);
    EXPECT_EQ(s[0].s0, 0u);
    EXPECT_EQ(s[0].t0, 0x3E000000u + 0x43D6A8);
    EXPECT_EQ(s[0].s1, 0x3E000000u + 0x43D6AC);
    EXPECT_EQ(s[0].t1, 0x3E000000u + 0x43D6B0);
  }
  // The place at full size (c = 40): split screen and the result byte.
  struct Place {
    u8 mode, result;
    i32 left;
  };
  for (const Place& p : {Place{3, 1, 40 - 160}, Place{3, 2, 40 - 160}, Place{3, 0, 40 + 160}, Place{1, 1, 40}}) {
    SCOPED_TRACE(p.mode * 10 + p.result);
    Banners b;
    Put8(game::kGameMode, p.mode);
    Put8(game::kMatchResult, p.result);
    b.Run(0x0011DE08, 29, 39);
    const Sprite s = b.Sprites().at(0);
    EXPECT_EQ(s.x0, p.left * 16 + 0x6C00);
    EXPECT_EQ(s.W(), 116);
  }
}

// ---- the banners of rows 30 to 32 ----

TEST(MatchResultBanner30, Timeline) {
  struct Case {
    u32 c, a;
    i32 w, h;
  };
  const Case cases[] = {{1, 3, 104, 20},   {39, 124, 200, 38}, {40, 128, 198, 38}, {100, 128, 198, 38},
                        {110, 64, 354, 68}, {120, 0, 510, 100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    Banners b;
    const i32 r = b.Run(0x0011E070, 30, k.c - 1);
    EXPECT_EQ(r, k.c >= 120 ? 0 : 1);
    ExpectPreset(b);
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].a, k.a);
    EXPECT_EQ(Get32(Record(30) + 44), k.a);
    EXPECT_EQ(s[0].W(), k.w);
    EXPECT_EQ(s[0].H(), k.h);
    // Outside the split screen: 204 x 40 from (40, 80), scaled about its centre.
    EXPECT_EQ(s[0].x0 + s[0].x1, 2 * (40 * 16 + 0x6C00) + 204 * 16);
    EXPECT_EQ(s[0].y0 + s[0].y1, 2 * (80 * 8 + 0x7900) + 40 * 8);
    EXPECT_EQ(s[0].s0, 0u);
    EXPECT_EQ(s[0].t0, 0x3E000000u + 0x43D6B4);
    EXPECT_EQ(s[0].s1, 0x3E000000u + 0x43D6B8);
    EXPECT_EQ(s[0].t1, Bits(1.0f));
    EXPECT_EQ(Get8(Record(30)), k.c >= 120 ? 0u : 1u);
    EXPECT_EQ(Get32(Record(30) + 48), k.c >= 120 ? 0u : k.c);
  }
  // The split screen with X = 100: result 1 from 260 to 464, result 0 from -60 to 144, y from Y.
  for (u8 result : {1, 0}) {
    Banners b;
    Put8(game::kGameMode, 3);
    Put8(game::kMatchResult, result);
    PutRecord(Record(30), {U8(0, 1), U32(16, 100), U32(20, 60), U32(48, 0)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(30)});
    CallGuest(ctx, 0x0011E070);
    const Sprite s = b.Sprites().at(0);
    const i32 left = result ? 260 : -60;
    EXPECT_EQ(s.x0 + s.x1, 2 * (left * 16 + 0x6C00) + 204 * 16) << int{result};
    EXPECT_EQ(s.y0 + s.y1, 2 * (60 * 8 + 0x7900) + 40 * 8) << int{result};
  }
}

TEST(TieBanner31, CellsFadeInTurnAndOutTogether) {
  struct Case {
    u32 c;
    u32 a[4];
  };
  const Case cases[] = {{1, {6, 0, 0, 0}},          {39, {128, 128, 128, 96}}, {40, {128, 128, 128, 128}},
                        {101, {121, 121, 121, 121}}, {119, {6, 6, 6, 6}},     {120, {0, 0, 0, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    Banners b;
    for (u32 j = 0; j < 4; ++j) {
      PutF32(0x433890 + 16 * j, 10.0f + 30.0f * static_cast<float>(j));
      PutF32(0x433894 + 16 * j, 5.0f + 20.0f * static_cast<float>(j));
      PutWords(0x433898 + 16 * j, {0xEEEE, 0xFFFF});
    }
    const i32 r = b.Run(0x0011E308, 31, k.c - 1);
    EXPECT_EQ(r, k.c >= 120 ? 0 : 1);
    ExpectPreset(b);
    ASSERT_EQ(b.stand_ins().Calls(game::kCopyQuad).size(), 1u);
    EXPECT_EQ(b.stand_ins().Calls(game::kCopyQuad)[0].Arg(1), Record(31) + 32);
    const u32 copy = static_cast<u32>(b.stand_ins().Calls(game::kCopyQuad)[0].Arg(0));
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 4u);
    for (u32 j = 0; j < 4; ++j) {
      const float u = 10.0f + 30.0f * static_cast<float>(j), v = 5.0f + 20.0f * static_cast<float>(j);
      EXPECT_EQ(s[j].colour, copy);
      EXPECT_EQ(s[j].r, 0x80u);
      EXPECT_EQ(s[j].g, 0x70u);
      EXPECT_EQ(s[j].a, k.a[j]) << j;
      EXPECT_EQ(s[j].x0, (40 + 50 * static_cast<i32>(j)) * 16 + 0x6C00);
      EXPECT_EQ(s[j].W(), 48);
      EXPECT_EQ(s[j].y0, 60 * 8 + 0x7900);
      EXPECT_EQ(s[j].H(), 36);
      EXPECT_EQ(s[j].s0, EeDiv(u, 255.0f));
      EXPECT_EQ(s[j].t0, EeDiv(v, 255.0f));
      EXPECT_EQ(s[j].s1, EeDiv(u + 24.0f, 255.0f));
      EXPECT_EQ(s[j].t1, EeDiv(v + 19.0f, 255.0f));
    }
    EXPECT_EQ(Get32(Record(31) + 44), 0x55u);  // the record's own alpha stays
  }
}

TEST(MatchEndBanner32, PiecesFadeInTurnThenTogether) {
  struct Case {
    u32 c;
    u32 a[7];
  };
  const Case cases[] = {{1, {16, 0, 0, 0, 0, 0, 0}},
                        {8, {128, 48, 0, 0, 0, 0, 0}},
                        {30, {128, 128, 128, 128, 128, 80, 0}},
                        {40, {128, 128, 128, 128, 128, 128, 128}},
                        {61, {125, 125, 125, 125, 125, 125, 125}},
                        {119, {2, 2, 2, 2, 2, 2, 2}},
                        {120, {0, 0, 0, 0, 0, 0, 0}}};
  const float e[8] = {0, 20, 45, 70, 100, 130, 150, 172};
  const float bx[8] = {0, 10, 22, 35, 50, 65, 75, 86};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    Banners b;
    for (u32 i = 0; i < 8; ++i) {
      PutF32(0x4338D0 + 4 * i, e[i]);
      PutF32(0x4338F0 + 4 * i, bx[i]);
    }
    const i32 r = b.Run(0x0011E5C0, 32, k.c - 1);
    EXPECT_EQ(r, k.c >= 120 ? 0 : 1);
    ExpectPreset(b);
    const std::vector<Sprite> s = b.Sprites();
    ASSERT_EQ(s.size(), 7u);
    for (u32 i = 0; i < 7; ++i) {
      EXPECT_EQ(s[i].colour, Record(32) + 32);
      EXPECT_EQ(s[i].a, k.a[i]) << i;
      EXPECT_EQ(s[i].x0, (40 + static_cast<i32>(e[i])) * 16 + 0x6C00) << i;
      EXPECT_EQ(s[i].x1, (40 + static_cast<i32>(e[i + 1])) * 16 + 0x6C00) << i;
      EXPECT_EQ(s[i].y0, 60 * 8 + 0x7900);
      EXPECT_EQ(s[i].H(), 28);
      EXPECT_EQ(s[i].s0, EeDiv(104.0f + bx[i], 255.0f));
      EXPECT_EQ(s[i].s1, EeDiv(104.0f + bx[i + 1], 255.0f));
      EXPECT_EQ(s[i].t0, 0x3E000000u + (k.c < 40 ? 0x43D6BC : 0x43D6C0));
      EXPECT_EQ(s[i].t1, Bits(1.0f));
    }
    EXPECT_EQ(Get32(Record(32) + 44), k.a[6]);
  }
}

// A run hidden at c = 57 and shown again goes on at 58; an unticked frame keeps the count.
TEST(StartAndBanners, HiddenRunResumesAndTickHolds) {
  for (u32 routine : {0x0011E070u, 0x0011E308u, 0x0011E5C0u, 0x0011DE08u}) {
    SCOPED_TRACE(routine);
    Banners b;
    const u32 row = routine == 0x0011DE08 ? 29 : (routine == 0x0011E070 ? 30 : (routine == 0x0011E308 ? 31 : 32));
    b.Run(routine, row, 57, 0);
    EXPECT_EQ(Get32(Record(row) + 48), 57u);
    Put8(Record(row), 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(row)});
    CallGuest(ctx, routine);
    EXPECT_EQ(Get32(Record(row) + 48), 58u);
    Put8(game::kFreshInputByte, 0);
    CallGuest(ctx, routine);
    EXPECT_EQ(Get32(Record(row) + 48), 58u);
  }
}

}  // namespace
