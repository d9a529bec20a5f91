// Tests of the RADAR element of generated/guest/lifted_000/001144a0.cpp: the shown test, the colour
// copied from the player's table entry, the dial's position pair and index, the two layouts'
// texture set-ups and glyphs, the compass angle with its wrap, and the four marks placed through
// the rotated matrix on VU0. The 16-byte copy, the matrix load and the float-to-integer routine
// run for real; the rotation stands in with a matrix of the test's own, the drawing routines are
// recording stand-ins.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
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

constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet3 = 0x5555666677778888ull;

struct Glyph {
  u32 x, y, w, h;
  float u, v;
  u64 tex;
};

class Radar : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kRadar, game::kCopyQuad, game::kLoadMatrixRegisters, game::kToInt}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {game::kRadarDial, game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend})
      stand_ins_.Add(a);
    // The rotation leaves the test's matrix: rows x, y, z and the translation (5, 0, 7, 1).
    stand_ins_.Add(game::kRotateY, [this](Context& ctx) {
      const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]);
      for (u32 k = 0; k < 16; ++k) PutF32(out + 4 * k, matrix_[k]);
    });
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet3, kSheet3);
    PutF32(0x43D538, 3.0f);
    PutF32(0x43D53C, 100.0f);
    PutF32(game::kHeadings, 1.0f);
    // Compass points: the worked (10, 0, -40, 1) and (-40, 0, 0, 2), one giving (-3.7, 10.9) and
    // the origin.
    const float points[16] = {10, 0, -40, 1, -40, 0, 0, 2, -8.7f, 0, 3.9f, 1, -5, 0, -7, 1};
    for (u32 k = 0; k < 16; ++k) PutF32(0x433820 + 4 * k, points[k]);
    Put8(game::kProgress + 23, 0xFF);  // colour index -1: the entry before the table
    PutWords(0x3C2A10, {1, 2, 3, 4});
    Put8(game::kMachine0 + 0x7A7, 0x83);
    PutRecord(game::kHudElementRecords, {U8(0, 1), U32(16, 10), U32(20, 20)});
    Poison(game::kHudElementRecords + 32, 16);
    Put32(game::kHudVariant, 1);
  }
  Context Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kHudElementRecords});
    CallGuest(ctx, game::kRadar);
    return ctx;
  }
  std::vector<Glyph> Glyphs() const {
    std::vector<Glyph> out;
    for (const RecordedCall& g : stand_ins_.Calls(game::kGlyph)) {
      float u, v;
      std::memcpy(&u, &g.fpr[0], 4);
      std::memcpy(&v, &g.fpr[1], 4);
      EXPECT_EQ(static_cast<u32>(g.Arg(5)), game::kHudElementRecords + 32) << "t1 is the element colour";
      out.push_back({static_cast<u32>(g.Arg(0)), static_cast<u32>(g.Arg(1)), static_cast<u32>(g.Arg(2)),
                     static_cast<u32>(g.Arg(3)), u, v, g.Arg(4)});
    }
    return out;
  }
  std::array<float, 16> matrix_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 7, 1};
  GuestTable table_;
  StandIns stand_ins_;
};

void ExpectGlyphs(const std::vector<Glyph>& got, const std::vector<Glyph>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
    EXPECT_EQ(got[i].w, want[i].w);
    EXPECT_EQ(got[i].h, want[i].h);
    EXPECT_EQ(got[i].u, want[i].u);
    EXPECT_EQ(got[i].v, want[i].v);
    EXPECT_EQ(got[i].tex, want[i].tex);
  }
}

// The marks of the four fixture points through the fixture matrix: (15, -33), (-30, 14),
// (-3.7, 10.9) truncated to (-3, 10), and (0, 0); plus (564, 69).
const std::vector<Glyph> kMarks = {{579, 36, 12, 8, 132, 238, kSheet0},
                                   {534, 83, 12, 8, 144, 238, kSheet0},
                                   {561, 79, 12, 8, 132, 228, kSheet0},
                                   {564, 69, 12, 8, 144, 228, kSheet0}};

TEST_F(Radar, HiddenDrawsNothingAndLeavesTheColour) {
  Put8(game::kHudElementRecords, 0);
  MemorySnapshot snap({{game::kHudElementRecords, 64}});
  Run();
  EXPECT_TRUE(stand_ins_.Order().empty());
  EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
}

TEST_F(Radar, LayoutsDrawTheirPiecesThenTheMarks) {
  struct Case {
    u32 variant;
    u64 first_sheet;
    std::vector<Glyph> pieces;
  };
  const Case cases[] = {
      {1, kSheet0, {{512, 16, 112, 112, 64, 0, kSheet0}, {448, 52, 60, 52, 4, 0, kSheet0}}},
      {0,
       kSheet3,
       {{512, 16, 112, 112, 144, 52, kSheet3},
        {510, 16, 40, 40, 104, 104, kSheet3},
        {446, 50, 36, 52, 104, 52, kSheet3},
        {482, 50, 28, 52, 116, 52, kSheet3}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Put32(game::kHudVariant, k.variant);
    const size_t before_glyphs = stand_ins_.Calls(game::kGlyph).size();
    const size_t before_order = stand_ins_.Order().size();
    const size_t before_tex = stand_ins_.Calls(game::kTexSetup).size();
    Run();
    std::vector<u32> order(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(before_order),
                           stand_ins_.Order().end());
    std::vector<u32> want = {game::kRadarDial, game::kOpenHudPacket, game::kAlpha, game::kTexSetup};
    for (size_t i = 0; i < k.pieces.size(); ++i) want.push_back(game::kGlyph);
    want.insert(want.end(), {game::kRotateY, game::kTexSetup});
    for (int i = 0; i < 4; ++i) want.push_back(game::kGlyph);
    want.push_back(game::kSend);
    EXPECT_EQ(order, want);
    std::vector<Glyph> all = Glyphs();
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before_glyphs));
    std::vector<Glyph> expected = k.pieces;
    expected.insert(expected.end(), kMarks.begin(), kMarks.end());
    ExpectGlyphs(all, expected);
    const auto& tex = stand_ins_.Calls(game::kTexSetup);
    ASSERT_EQ(tex.size(), before_tex + 2);
    EXPECT_EQ(tex[before_tex].Arg(0), k.first_sheet);
    EXPECT_EQ(tex[before_tex + 1].Arg(0), kSheet0) << "the marks always take sheet 0";
    const RecordedCall& alpha = stand_ins_.Calls(game::kAlpha).back();
    for (int r = 0; r < 5; ++r) EXPECT_EQ(alpha.Arg(r), (r == 1 || r == 3) ? 1u : 0u) << r;
  }
  EXPECT_EQ(GetF32(0x433820 + 8), -40.0f) << "the game's compass points are left as they were";
}

TEST_F(Radar, ColourDialAndPositionComeFromThePlayer) {
  stand_ins_.Capture(game::kRadarDial, {StandIns::AtRegister(lifted::kA1, 8), StandIns::AtRegister(lifted::kA0, 16)});
  struct Case {
    u32 player;
    i32 x, y;
    u32 pair_x, pair_y, dial;
    u32 colour_word0;
  };
  // Player 1 with X = 10, Y = 20: {0x70B0 + 160, 0x7960 + 160}; player 2 at X = Y = 0 takes
  // colour index 2, dial 0x2BF1D0 + 0x7A7 and its own heading.
  for (const Case& k : {Case{0, 10, 20, 0x7150, 0x7A00, 0x83, 1}, Case{1, 0, 0, 0x70B0, 0x7960, 0x07, 9}}) {
    SCOPED_TRACE(k.player);
    Put32(game::kCurrentPlayer, k.player);
    Put8(0x3B8F27, 2);
    PutWords(0x3C2A40, {9, 8, 7, 6});
    Put8(game::kOwn + 0x7A7, 0x07);
    PutF32(game::kHeadings + 384, 3.0f);
    Put32(game::kHudElementRecords + 16, static_cast<u32>(k.x));
    Put32(game::kHudElementRecords + 20, static_cast<u32>(k.y));
    Run();
    const RecordedCall& dial = stand_ins_.Calls(game::kRadarDial).back();
    EXPECT_EQ(static_cast<u32>(dial.Arg(0)), game::kHudElementRecords + 32);
    EXPECT_EQ(dial.Arg(2), k.dial);
    const std::vector<u8>& pair = dial.windows[0];
    EXPECT_EQ(pair[0] | pair[1] << 8 | pair[2] << 16 | pair[3] << 24, k.pair_x);
    EXPECT_EQ(pair[4] | pair[5] << 8 | pair[6] << 16 | pair[7] << 24, k.pair_y);
    EXPECT_EQ(dial.windows[1][0], k.colour_word0) << "the colour is copied before the dial";
    EXPECT_EQ(Get32(game::kHudElementRecords + 32), k.colour_word0);
    // Heading 3.0 of player 2 gives a = 0 and the angle -0.0.
    if (k.player == 1) {
      EXPECT_EQ(stand_ins_.Calls(game::kRotateY).back().fpr[0], 0x80000000u);
    }
  }
  // The glyphs stay where they are whatever the element position.
  EXPECT_EQ(stand_ins_.Calls(game::kGlyph).back().Arg(0), 564u);
}

TEST_F(Radar, CompassAngleWrapsPastTheLimit) {
  struct Case {
    float heading, angle;
  };
  // L = 3.0, S = 100.0: a = L - h, less S when above L; the angle is -a.
  for (const Case& k : {Case{1.0f, -2.0f}, Case{-0.5f, 96.5f}, Case{0.0f, -3.0f}}) {
    SCOPED_TRACE(k.heading);
    PutF32(game::kHeadings, k.heading);
    Run();
    const RecordedCall& rotate = stand_ins_.Calls(game::kRotateY).back();
    EXPECT_EQ(rotate.fpr[0], Bits(k.angle));
    EXPECT_EQ(static_cast<u32>(rotate.Arg(1)), 0x2AC180u);
  }
}

}  // namespace
