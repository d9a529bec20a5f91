// Tests of the results screen after a sortie of the slice generated/guest/lifted_000/00104230.cpp:
// the balance panel (opening panels, fading captions, amounts and total), the breakdown panel
// (boxes, rows, sums, names) and the screen's frame loop (unfolding band, fades, paging, leave
// fade), with stand-ins for the primitives and panels. Expected positions and alphas are worked
// by hand from the layout rules (16 x pixel + origin, truncating divisions).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBalance = 0x00106140, kBreakdown = 0x00106B40, kScreen = 0x00107410;
constexpr u32 kMedium = 0x00105E70, kSmall = 0x00105FD0, kLarge = 0x00105D10;
// Expected 64-bit texture arguments, compared whole: number calls carry one in argument 2, sprite
// calls in argument 4.
constexpr u64 kSheetA = 0x8007BD0621312F40ull, kSheetB = 0x8007BD8621413040ull, kSheetC = 0x8007BD86214130C0ull;

// Little-endian word i of a captured window. The index counts words, not bytes, and nothing checks
// it: a 16-byte window allows 0 to 3, a 32-byte one 0 to 7.
u32 Word(const std::vector<u8>& w, size_t i) {
  return static_cast<u32>(w[4 * i]) | static_cast<u32>(w[4 * i + 1]) << 8 | static_cast<u32>(w[4 * i + 2]) << 16 |
         static_cast<u32>(w[4 * i + 3]) << 24;
}

// Fixture for one call of one panel routine. The constructor leaves the result record zeroed with
// the guest pointer aimed at it, so a test writes its fields after building the fixture and before
// CallGuest. A fresh one per case keeps recorded calls and record contents from leaking into the
// next case.
struct PanelRun {
  GuestTable table;
  StandIns stand_ins;
  explicit PanelRun(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    for (u32 a : {game::kSpriteBlit, game::kFlat, game::kLine, kMedium, kSmall}) stand_ins.Add(a);
    // Memory behind the argument registers is copied at the time of the call. This matters because
    // the panels reuse the same stack addresses for successive boxes, so reading them after the
    // return would show only the last values. Window 0 is the colour (red, green, blue, alpha
    // words); for fills and lines window 1 holds two 16-byte vertices.
    stand_ins.Capture(game::kSpriteBlit, {StandIns::AtRegister(lifted::kT1, 16)});
    stand_ins.Capture(game::kFlat, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
    stand_ins.Capture(game::kLine, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
    PutBytes(game::kResultRecord, std::vector<u8>(192, 0));
    Put32(game::kResultPointer, game::kResultRecord);
  }
};

// The (x1, y1, x2, y2) of a two-vertex block.
std::vector<u32> Ends(const RecordedCall& c) {
  const auto& v = c.windows[1];
  return {Word(v, 0), Word(v, 1), Word(v, 4), Word(v, 5)};
}

// Runs the panel closed, one step before open, just open and far past open. The expected
// half-heights fit 20, 28 and 9 lines scaled by h / 18 with truncation and held from 18 on: h = 17
// gives 17 x 20 / 18 = 18, 17 x 28 / 18 = 26 and 17 x 9 / 18 = 8.
TEST(BalancePanel, PanelsOpenWithTheCounterAndTheirBordersFollowTheCorners) {
  struct Case {
    i32 h;
    i32 a0;
    i32 half[3];
  };
  for (const Case& k :
       std::vector<Case>{{0, 0, {0, 0, 0}}, {17, 0, {18, 26, 8}}, {18, -60, {20, 28, 9}}, {500, -1200, {20, 28, 9}}}) {
    SCOPED_TRACE(testing::Message() << "h " << k.h << " a0 " << k.a0);
    PanelRun run(kBalance);
    // The word at record + 8 is the counter that drives this panel; the breakdown panel takes its
    // own from record + 0.
    Put32(game::kResultRecord + 8, static_cast<u32>(k.h));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.a0))});
    // f20 belongs to the caller, so the routine has to restore it before returning.
    const u32 f20 = ctx.fpr[20];
    // The watcher is attached to the context before the call so that it sees the loop heads the
    // routine passes.
    LoopHeads heads(ctx);
    CallGuest(ctx, kBalance);
    EXPECT_EQ(ctx.fpr[20], f20);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(5, 0x00106AC0)) << "the summation loop always runs";
    // The routine's stack frame is 256 bytes: the fill colour sits at its base and the vertices 16
    // bytes above, which the argument check below relies on.
    const u32 sp = kTestSp - 256;
    const auto& fills = run.stand_ins.Calls(game::kFlat);
    const auto& lines = run.stand_ins.Calls(game::kLine);
    ASSERT_EQ(fills.size(), 3u);
    ASSERT_EQ(lines.size(), 12u);
    // The shift is unsigned and meant to wrap: a0 = -60 gives 0xFFFFFC40, and adding 0x7080 yields
    // 0x6CC0, which is 60 pixels further left.
    const u32 dx = 16 * static_cast<u32>(k.a0);
    const u32 left[3] = {0x7080, 0x7080, 0x7D00}, centre[3] = {0x7D60, 0x8120, 0x8410};
    const u32 rgb[3][3] = {{6, 18, 12}, {18, 7, 9}, {6, 12, 18}};
    // Return addresses tell the three fill call sites apart, so a right-looking box drawn from the
    // wrong place in the routine still fails.
    const u32 fill_ra[3] = {0x10627C, 0x106400, 0x106570};
    for (int b = 0; b < 3; ++b) {
      // The boxes grow evenly from their centre line. Panel 0 at half-height 18 runs from 0x7D60 -
      // 0x120 = 0x7C40 to 0x7E80; at half-height 0 both edges coincide, yet the fill is still
      // issued.
      const u32 x1 = dx + left[b], x2 = dx + 0x8F80, y1 = centre[b] - 16 * static_cast<u32>(k.half[b]),
                y2 = centre[b] + 16 * static_cast<u32>(k.half[b]);
      EXPECT_EQ(Ends(fills[b]), (std::vector<u32>{x1, y1, x2, y2})) << "panel " << b;
      EXPECT_EQ((std::vector<u32>{Word(fills[b].windows[0], 0), Word(fills[b].windows[0], 1),
                                  Word(fills[b].windows[0], 2), Word(fills[b].windows[0], 3)}),
                (std::vector<u32>{rgb[b][0], rgb[b][1], rgb[b][2], 128}));
      EXPECT_EQ((std::vector<u64>{fills[b].Arg(0), fills[b].Arg(1), fills[b].Arg(2), fills[b].Ra()}),
                (std::vector<u64>{sp, sp + 16, 0x20234000, fill_ra[b]}));
      EXPECT_EQ((std::vector<u32>{Word(fills[b].windows[1], 2), Word(fills[b].windows[1], 3),
                                  Word(fills[b].windows[1], 6), Word(fills[b].windows[1], 7)}),
                (std::vector<u32>{0xFFFF28, 0x10, 0xFFFF28, 0x10}));
      // Left, right, top, bottom, in call order. The right and bottom lines lie 16 units, one
      // pixel, inside the corner, which keeps them within an open box.
      const std::vector<std::vector<u32>> want = {
          {x1, y1, x1, y2}, {x2 - 16, y1, x2 - 16, y2}, {x1, y1, x2, y1}, {x1, y2 - 16, x2, y2 - 16}};
      for (int l = 0; l < 4; ++l) {
        const RecordedCall& line = lines[4 * b + l];
        EXPECT_EQ(Ends(line), want[l]) << "panel " << b << " line " << l;
        EXPECT_EQ(line.Arg(2), 0x2028C000u);
        EXPECT_EQ(Word(line.windows[0], 0), 10u);
        EXPECT_EQ(Word(line.windows[0], 3), 128u);
        EXPECT_EQ((std::vector<u32>{Word(line.windows[1], 2), Word(line.windows[1], 3)}),
                  (std::vector<u32>{0xFFFFF0, 0x10}));
      }
    }
    // Four sampled return addresses: the first and last line of panel 0, the first of panel 1 and
    // the last of panel 2.
    EXPECT_EQ((std::vector<u32>{lines[0].Ra(), lines[3].Ra(), lines[4].Ra(), lines[11].Ra()}),
              (std::vector<u32>{0x1062E0, 0x106378, 0x10645C, 0x106664}));
    // The corner sprite only at a0 = 0, first and outside the offset.
    const auto& sprites = run.stand_ins.Calls(game::kSpriteBlit);
    // Eight captions are drawn whatever the counter, since the cases include h = 0; the corner
    // sprite makes the ninth.
    ASSERT_EQ(sprites.size(), k.a0 == 0 ? 9u : 8u);
    if (k.a0 == 0) {
      const RecordedCall& corner = sprites[0];
      EXPECT_EQ((std::vector<u64>{corner.Arg(0), corner.Arg(1), corner.Arg(2), corner.Arg(3), corner.Arg(4),
                                  corner.Ra()}),
                (std::vector<u64>{476, 60, 136, 16, kSheetA, 0x1061CC}));
      EXPECT_EQ(Float(corner.fpr[1]), 148.0f);
      EXPECT_EQ(run.stand_ins.Order()[0], game::kSpriteBlit);
    }
  }
}

// Captions start 8 counts apart and gain 8 alpha per count, so each takes 16 counts to reach 128.
// Amounts switch on without a fade: the first at h = 32, then one more every 8 counts, with the
// total as the sixth at 72.
TEST(BalancePanel, CaptionsFadeInAndAmountsAppearEveryEightFrames) {
  struct Case {
    i32 h;
    std::vector<u32> alphas;  // captions 1-8: min(max(8h - 64k, 0), 128)
    size_t amounts;           // rows drawn, the total included
  };
  // The pairs 31/32 and 71/72 sit on either side of a row appearing. At h = 31 caption 2 has 248 -
  // 128 = 120 and no amount is drawn; at 32 it reaches 128 and the first amount shows.
  for (const Case& k : std::vector<Case>{{0, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
                                         {12, {32, 0, 0, 0, 0, 0, 0, 0}, 0},
                                         {20, {96, 32, 0, 0, 0, 0, 0, 0}, 0},
                                         {31, {128, 120, 56, 0, 0, 0, 0, 0}, 0},
                                         {32, {128, 128, 64, 0, 0, 0, 0, 0}, 1},
                                         {71, {128, 128, 128, 128, 128, 128, 120, 56}, 5},
                                         {72, {128, 128, 128, 128, 128, 128, 128, 64}, 6},
                                         {80, {128, 128, 128, 128, 128, 128, 128, 128}, 6}}) {
    SCOPED_TRACE(testing::Message() << "h " << k.h);
    PanelRun run(kBalance);
    Put32(game::kResultRecord + 8, static_cast<u32>(k.h));
    // Items 100, 20, -30, -40, 5 and a sixth item the panel leaves out: the total is 55.
    for (auto [off, v] :
         std::vector<std::pair<u32, i32>>{{16, 100}, {20, 20}, {24, -30}, {28, -40}, {32, 5}, {36, 1000}}) {
      Put32(game::kResultRecord + off, static_cast<u32>(v));
    }
    Context ctx = NewGuestContext();
    // A shift other than 0 leaves out the corner sprite, so the sprite list holds the captions
    // alone and its index is the caption number.
    SetArgs(ctx, {Arg32(static_cast<u32>(-60))});
    const GuestResult r = CallGuest(ctx, kBalance);
    const auto& sprites = run.stand_ins.Calls(game::kSpriteBlit);
    ASSERT_EQ(sprites.size(), 8u);
    const i32 xs[8] = {92, 232, 232, 92, 232, 232, 232, 288};
    const float vs[8] = {0, 24, 44, 0, 64, 144, 164, 184};
    for (size_t i = 0; i < 8; ++i) {
      // Alpha is the fourth colour word. Captions that have not started fading are still drawn,
      // with alpha 0, so the count of eight holds from h = 0.
      EXPECT_EQ(Word(sprites[i].windows[0], 3), k.alphas[i]) << "caption " << i + 1;
      EXPECT_EQ(Word(sprites[i].windows[0], 0), 128u);
      EXPECT_EQ(static_cast<i32>(sprites[i].Arg(0)), xs[i] - 60);
      EXPECT_EQ(sprites[i].Arg(4), kSheetB);
      EXPECT_EQ(Float(sprites[i].fpr[0]), i == 3 ? 128.0f : 0.0f);
      EXPECT_EQ(Float(sprites[i].fpr[1]), vs[i]);
    }
    EXPECT_EQ(sprites[7].Ra(), 0x106984u);
    const auto& amounts = run.stand_ins.Calls(kMedium);
    ASSERT_EQ(amounts.size(), k.amounts);
    // Negative amounts are compared as full 64-bit values, so the guest has to pass them
    // sign-extended.
    const i64 values[6] = {100, 20, -30, -40, 5, 55};
    const u64 ys[6] = {112, 144, 216, 248, 280, 344};
    const u32 ras[6] = {0x1069C0, 0x1069FC, 0x106A38, 0x106A74, 0x106AAC, 0x106B0C};
    for (size_t i = 0; i < amounts.size(); ++i) {
      EXPECT_EQ((std::vector<u64>{amounts[i].Arg(0), amounts[i].Arg(1), amounts[i].Arg(2), amounts[i].Arg(3),
                                  amounts[i].Arg(4), amounts[i].Ra()}),
                (std::vector<u64>{476, ys[i], kSheetB, static_cast<u64>(values[i]), 1, ras[i]}))
          << "row " << i;
    }
    // While the total is not due, the summation loop is the last thing to set these registers: v0
    // keeps its count of 5 and v1 points just past the fifth item, 16 + 5 x 4 = 36. Once the total
    // is drawn, another call follows the loop, so they are not checked.
    if (k.amounts < 6) {
      EXPECT_EQ(r.v0, 5u);
      EXPECT_EQ(r.v1, game::kResultRecord + 36);
    }
  }
}

// Checks both boxes at several shifts and opening counters. The expected half-heights fit 70 x n /
// 18, truncated and held at 70: n = 13 gives 910 / 18 = 50, and n = 400 still gives 70. Rows, sums
// and names are expected in full even at n = 0.
TEST(BreakdownPanel, BoxesRowsSumsAndNamesFollowTheLines) {
  struct Case {
    i32 a0, n;
    u32 v;  // half-height in field lines
  };
  for (const Case& k : std::vector<Case>{{-1200, 13, 50}, {0, 0, 0}, {-600, 18, 70}, {-1200, 400, 70}}) {
    SCOPED_TRACE(testing::Message() << "a0 " << k.a0 << " n " << k.n);
    PanelRun run(kBreakdown);
    Put32(game::kResultRecord, static_cast<u32>(k.n));
    // Reward lines of categories 2 and 1 (stored 1, 0): 100 x 4 + 50 x 3 = 550. One penalty line
    // of category 3: -200 x 2 = -400.
    for (auto [off, v] : std::vector<std::pair<u32, u16>>{{0x30, 2}, {0x32, 3}, {0x34, 4}, {0x40, 50}, {0x42, 100},
                                                          {0x50, 1}, {0x52, 0}, {0x60, 1}, {0x66, 2}, {0x74, 0xFF38},
                                                          {0x80, 2}}) {
      // A block starts with its line count, and its lines hold an index into the tables. The first
      // reward line stores 1 at 0x50, so its value is at 0x40 + 2 = 0x42 (100) and its quantity at
      // 0x32 + 2 = 0x34 (4). The penalty line stores 2, giving 0x74 and 0x66. Values are signed
      // 16-bit: 0xFF38 is -200.
      Put16(game::kResultRecord + off, v);
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.a0))});
    const u32 f20 = ctx.fpr[20], f21 = ctx.fpr[21];
    LoopHeads heads(ctx);
    CallGuest(ctx, kBreakdown);
    EXPECT_EQ(ctx.fpr[20], f20);
    EXPECT_EQ(ctx.fpr[21], f21);
    // Loops run once per line, rewards before penalties, and number rows before names: two and one
    // passes for the rows, then two and one for the names.
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x107048, 0x107048, 0x107190, 0x1072E8, 0x1072E8, 0x107370}));
    // The hint sprite belongs to the panel's rest position only; at -600, halfway through the
    // slide, it must be absent.
    const bool hint = k.a0 == -1200;
    std::vector<u32> order;
    if (hint) order.push_back(game::kSpriteBlit);
    for (int b = 0; b < 2; ++b)
      order.insert(order.end(), {game::kFlat, game::kLine, game::kLine, game::kLine, game::kLine});
    // After the boxes come four headings and captions, then value, sign and quantity for a row,
    // with the sum closing its block. The names follow in a pass of their own, after both sums.
    order.insert(order.end(),
                 {game::kSpriteBlit, game::kSpriteBlit, game::kSpriteBlit, game::kSpriteBlit, kSmall, game::kSpriteBlit,
                  kSmall, kSmall, game::kSpriteBlit, kSmall, kMedium, kSmall, game::kSpriteBlit, kSmall, kMedium,
                  game::kSpriteBlit, game::kSpriteBlit, game::kSpriteBlit});
    EXPECT_EQ(run.stand_ins.Order(), order);

    // At a0 = 0 the left box starts at pixel 1224, beyond a 640-pixel screen. The shift of -1200
    // brings it to pixel 24: 0xB880 - 0x4B00 = 0x6D80.
    const u32 dx = 16 * static_cast<u32>(k.a0), y0 = 0x8080 - 16 * k.v, y1 = 0x8080 + 16 * k.v;
    const auto& fills = run.stand_ins.Calls(game::kFlat);
    EXPECT_EQ(Ends(fills[0]), (std::vector<u32>{dx + 0xB880, y0, dx + 0xCA00, y1}));
    EXPECT_EQ(Ends(fills[1]), (std::vector<u32>{dx + 0xCAC0, y0, dx + 0xDD80, y1}));
    EXPECT_EQ(Word(fills[1].windows[0], 0), 18u);
    EXPECT_EQ(fills[1].Ra(), 0x106E28u);
    const auto& lines = run.stand_ins.Calls(game::kLine);
    EXPECT_EQ(Ends(lines[7]), (std::vector<u32>{dx + 0xCAC0, y1 - 16, dx + 0xDD80, y1 - 16}));
    EXPECT_EQ(lines[7].Ra(), 0x106F3Cu);
    // Reads the routine's 288-byte stack frame after the return: the slot at 0x60 still holds a0 +
    // 1788, the x position of the penalty sum.
    EXPECT_EQ(Get32(kTestSp - 288 + 0x60), static_cast<u32>(k.a0 + 1788));

    const auto& small = run.stand_ins.Calls(kSmall);
    ASSERT_EQ(small.size(), 6u);
    // x without the shift, y, number, return address. Reward rows are 28 lines apart, and value
    // and quantity come from two call sites that the loop reuses, hence the repeated addresses.
    const std::vector<std::vector<i64>> numbers = {{1432, 148, 100, 0x107098}, {1480, 148, 4, 0x107118},
                                                   {1432, 176, 50, 0x107098},  {1480, 176, 3, 0x107118},
                                                   {1744, 148, -200, 0x1071E0}, {1792, 148, 2, 0x107260}};
    for (size_t i = 0; i < 6; ++i) {
      // Taking a0 back out lets one table serve the four shifts.
      EXPECT_EQ((std::vector<i64>{static_cast<i32>(small[i].Arg(0)) - k.a0, static_cast<i64>(small[i].Arg(1)),
                                  static_cast<i64>(small[i].Arg(3)), small[i].Ra()}),
                numbers[i])
          << "number " << i;
      EXPECT_EQ(small[i].Arg(4), 0u);
      EXPECT_EQ(small[i].Arg(2), kSheetB);
    }
    const auto& sums = run.stand_ins.Calls(kMedium);
    EXPECT_EQ((std::vector<i64>{static_cast<i32>(sums[0].Arg(0)) - k.a0, static_cast<i64>(sums[0].Arg(1)),
                                static_cast<i64>(sums[0].Arg(3)), sums[0].Ra()}),
              (std::vector<i64>{1476, 356, 550, 0x107180}));
    EXPECT_EQ((std::vector<i64>{static_cast<i32>(sums[1].Arg(0)) - k.a0, static_cast<i64>(sums[1].Arg(1)),
                                static_cast<i64>(sums[1].Arg(3)), sums[1].Ra()}),
              (std::vector<i64>{1788, 352, -400, 0x1072C8}));

    // The sprites after the hint: headings and captions, signs, names with v = 20 c.
    const auto& sprites = run.stand_ins.Calls(game::kSpriteBlit);
    // Skips the hint when it was drawn, so the table below starts at the first heading in both
    // situations.
    const size_t s0 = hint ? 1 : 0;
    if (hint) {
      EXPECT_EQ((std::vector<u64>{sprites[0].Arg(0), sprites[0].Arg(1), sprites[0].Arg(4), sprites[0].Ra()}),
                (std::vector<u64>{32, 60, kSheetA, 0x106BCC}));
      EXPECT_EQ(Float(sprites[0].fpr[1]), 132.0f);
    }
    struct Sprite {
      i32 x;
      u64 y, w, h, tex;
      float u, v;
      u32 ra;
    };
    // Four headings and captions, three signs, three names. Reward names come from u = 0 and
    // penalty names from u = 128; v is 20 x the stored index, so the lines storing 1, 0 and 2 give
    // 20, 0 and 40.
    const std::vector<Sprite> want = {
        // clang-format off
        {1232, 108, 240, 24, kSheetB, 0, 228, 0x106F8C}, {1264, 352, 88, 20, kSheetB, 0, 184, 0x106FC4},
        {1524, 108, 240, 24, kSheetB, 0, 204, 0x107000}, {1556, 352, 88, 20, kSheetB, 0, 184, 0x107038},
        {1448, 148, 16, 16, kSheetB, 232, 124, 0x1070D8}, {1448, 176, 16, 16, kSheetB, 232, 124, 0x1070D8},
        {1760, 148, 16, 16, kSheetB, 232, 124, 0x107220}, {1232, 148, 128, 20, kSheetC, 0, 20, 0x107338},
        {1232, 176, 128, 20, kSheetC, 0, 0, 0x107338},    {1524, 148, 128, 20, kSheetC, 128, 40, 0x1073C4}};
        // clang-format on
    ASSERT_EQ(sprites.size(), s0 + want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const RecordedCall& s = sprites[s0 + i];
      const Sprite& w = want[i];
      EXPECT_EQ(static_cast<i32>(s.Arg(0)) - k.a0, w.x) << "sprite " << i;
      EXPECT_EQ((std::vector<u64>{s.Arg(1), s.Arg(2), s.Arg(3), s.Arg(4), s.Ra()}),
                (std::vector<u64>{w.y, w.w, w.h, w.tex, w.ra}))
          << "sprite " << i;
      EXPECT_EQ(Float(s.fpr[0]), w.u) << "sprite " << i;
      EXPECT_EQ(Float(s.fpr[1]), w.v) << "sprite " << i;
      // Full colour and alpha in every case, n = 0 included: this panel's sprites do not fade in.
      EXPECT_EQ((std::vector<u32>{Word(s.windows[0], 0), Word(s.windows[0], 1), Word(s.windows[0], 2),
                                  Word(s.windows[0], 3)}),
                (std::vector<u32>{128, 128, 128, 128}));
    }
  }
}

// With both line counts zero no loop head is reached and no row is drawn, but the two sums still
// appear.
TEST(BreakdownPanel, WithoutLinesTheSumsAreDrawnAsZero) {
  PanelRun run(kBreakdown);
  Put32(game::kResultRecord, 18);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(static_cast<u32>(-1200))});
  LoopHeads heads(ctx);
  CallGuest(ctx, kBreakdown);
  EXPECT_TRUE(heads.Heads().empty());
  EXPECT_TRUE(run.stand_ins.Calls(kSmall).empty());
  const auto& sums = run.stand_ins.Calls(kMedium);
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_EQ(sums[0].Arg(3), 0u);
  EXPECT_EQ(sums[1].Arg(3), 0u);
  // The hint plus the four headings and captions; signs and names need lines.
  EXPECT_EQ(run.stand_ins.Calls(game::kSpriteBlit).size(), 5u);
}

}  // namespace

namespace {

struct ScreenRun {
  GuestTable table;
  StandIns stand_ins;
  int frame = 0;
  std::vector<std::pair<int, u16>> presses;  // port 0 held in these frames (1 = the first)
  ScreenRun() {
    AddGameRow(table, kScreen);
    table.Register();
    for (u32 a : {game::kScreenFill, game::kSwap, game::kPadPoll, game::kFlushCache, game::kAlphaPreset,
                  game::kSetPixelTest, game::kBlit, game::kSpriteBlit, kLarge, kBalance, kBreakdown, game::kFadeSprite,
                  game::kSoundTick, game::kSync}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(game::kPadEdge, [this](Context&) {
      ++frame;
      u16 held = 0;
      for (auto [f, b] : presses) {
        if (f == frame) held = b;
      }
      Put16(game::kPadHeld, held);
      Put16(0x002AD132, 0x0800);
    });
    // For the band, window 0 is the two vertices and window 1 the four texture coordinates.
    stand_ins.Capture(game::kBlit, {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA3, 16)});
    stand_ins.Capture(game::kSpriteBlit, {StandIns::AtRegister(lifted::kT1, 16)});
    // The credits change after entry: the screen shows the copy read on entry.
    stand_ins.Add(game::kScreenFill, [](Context&) { Put32(game::kProgress, 777); });
    PutBytes(game::kResultRecord, std::vector<u8>(192, 0));
    Put32(game::kResultPointer, game::kResultRecord);
    // Negative and different from the later 777, so a screen that read the credits again, or lost
    // the sign, would fail.
    Put32(game::kProgress, static_cast<u32>(-1234));
    // All bits set means nothing was held before, so a button in frame 1 counts as newly pressed.
    Put32(game::kNotHeld0, 0xFFFFFFFF);
  }
};

TEST(ResultsScreen, UnfoldsOpensAndLeavesThroughTheFade) {
  // Circle in frame 1 skips the fade-ins (c = 96); circle again in frame 3 sets the leave flag;
  // the fade runs in frames 4 to 67 and the loop returns inside frame 67.
  ScreenRun run;
  run.presses = {{1, 0x2000}, {3, 0x2000}};
  Context ctx = NewGuestContext();
  const u32 f20 = ctx.fpr[20];
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, kScreen, Returns::kWord).Word(), 0);
  EXPECT_EQ(ctx.fpr[20], f20);
  EXPECT_EQ(run.frame, 67);
  // The main loop head is passed in all 67 frames, the head at 0x00107908 only in the three before
  // the fade, and the two end-of-frame loops in 66, because the last frame returns before them.
  EXPECT_EQ(heads.Count(0x00107478), 67u);
  EXPECT_EQ(heads.Count(0x00107908), 3u);
  EXPECT_EQ(heads.Count(0x001079BC), 66u);
  EXPECT_EQ(heads.Count(0x00107A08), 66u);
  EXPECT_EQ(heads.Count(0x00107930), 0u);
  // Record fields after the run: the frame counter at 0, the paging state at 4, the leave flag at
  // 5, the fade counter at 6 and the panels' counter at 8. The last rose from 96 once in each of
  // the 54 open frames, 14 to 67.
  EXPECT_EQ(static_cast<i32>(Get32(game::kResultRecord)), 66);
  EXPECT_EQ(Get8(game::kResultRecord + 4), 0u);
  EXPECT_EQ(Get8(game::kResultRecord + 5), 1u);
  EXPECT_EQ(Get16(game::kResultRecord + 6), 64u);
  EXPECT_EQ(static_cast<i32>(Get32(game::kResultRecord + 8)), 96 + 54);
  EXPECT_EQ(run.stand_ins.Calls(game::kSoundTick).size(), 66u) << "no frame end in the last frame";

  // The band: half-heights 0..7, 72, 81, 90, 99, 108, then 112.
  const auto& band = run.stand_ins.Calls(game::kBlit);
  ASSERT_EQ(band.size(), 67u);
  // The half-height equals the frame counter up to 7, then jumps to 9 times it and stops at 112.
  // Frame 9 has counter 8 and gives 72; frame 14 has 13, where 117 is cut to 112, and the panels
  // open.
  const u32 ks[14] = {0, 1, 2, 3, 4, 5, 6, 7, 72, 81, 90, 99, 108, 112};
  for (size_t f = 0; f < 16; ++f) {
    const u32 k = f < 14 ? ks[f] : 112;
    const auto& v = band[f].windows[0];
    // The band spans the full 640 pixels from the start and unfolds only vertically around 0x8000.
    // At 112 it covers 0x7900 to 0x8700, the whole 224 lines.
    EXPECT_EQ((std::vector<u32>{Word(v, 0), Word(v, 1), Word(v, 4), Word(v, 5)}),
              (std::vector<u32>{0x6C00, 0x8000 - 16 * k, 0x9400, 0x8000 + 16 * k}))
        << "frame " << f + 1;
  }
  EXPECT_EQ((std::vector<u32>{Word(band[0].windows[0], 2), Word(band[0].windows[0], 3), Word(band[0].windows[0], 7)}),
            (std::vector<u32>{0xFFFFF0, 16, 16}));
  EXPECT_EQ((std::vector<float>{Float(Word(band[0].windows[1], 0)), Float(Word(band[0].windows[1], 1)),
                                Float(Word(band[0].windows[1], 2)), Float(Word(band[0].windows[1], 3))}),
            (std::vector<float>{0.0f, 0.0f, 0.625f, 0.875f}));
  EXPECT_EQ((std::vector<u64>{band[0].Arg(0), band[0].Arg(2), band[0].Arg(4), band[0].Ra()}),
            (std::vector<u64>{kTestSp - 288 + 16, 0x8007BC0669342640ull, 0x302B4000, 0x107610}));

  // Open from frame 14: banners and caption full at once (c = 97), credits from the entry copy.
  EXPECT_EQ(run.stand_ins.Calls(kBalance).size(), 54u);
  EXPECT_EQ(run.stand_ins.Calls(kBreakdown).size(), 54u);
  const auto& sprites = run.stand_ins.Calls(game::kSpriteBlit);
  ASSERT_EQ(sprites.size(), 54u * 8);
  for (size_t i = 0; i < 8; ++i) { EXPECT_EQ(Word(sprites[i].windows[0], 3), 128u) << "sprite " << i; }
  EXPECT_EQ((std::vector<u64>{sprites[6].Arg(0), sprites[6].Arg(1), sprites[6].Arg(2), sprites[6].Ra()}),
            (std::vector<u64>{248, 400, 136, 0x10780C}));
  EXPECT_EQ((std::vector<u64>{sprites[7].Arg(0), sprites[7].Arg(1), sprites[7].Arg(4), sprites[7].Ra()}),
            (std::vector<u64>{588, 396, kSheetB, 0x10785C}));
  const RecordedCall& credits = run.stand_ins.Calls(kLarge)[0];
  EXPECT_EQ((std::vector<u64>{credits.Arg(0), credits.Arg(1), credits.Arg(2), credits.Arg(3), credits.Arg(4),
                              credits.Ra()}),
            (std::vector<u64>{560, 396, kSheetB, Arg32(static_cast<u32>(-1234)), 1, 0x1078A8}));

  // The fade: 4h for h = 1 to 64.
  const auto& fade = run.stand_ins.Calls(game::kFadeSprite);
  ASSERT_EQ(fade.size(), 64u);
  // The last step passes 256, not 255; the loop returns in that same frame.
  for (size_t h = 1; h <= 64; ++h) { EXPECT_EQ(fade[h - 1].Arg(3), 4 * h); }
  EXPECT_EQ((std::vector<u64>{fade[0].Arg(0), fade[0].Arg(1), fade[0].Arg(2), fade[0].Ra()}),
            (std::vector<u64>{255, 255, 255, 0x1078E8}));
  // The complements as the end of frame 66 left them; port 1 is latched but never tested.
  EXPECT_EQ(Get32(game::kNotHeld0), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(game::kPadDown) & 0xFFFF, 0x0800u);
}

// Input is tested after drawing, so a press shows one frame later: triangle in frame 15 moves the
// panels from frame 16. A page is 20 steps of 60, 1200 in all. The press in frame 17 falls in
// mid-slide and must change nothing; the one in frame 40 pages back, and cross in frame 61 starts
// the 64-frame fade, ending in frame 125.
TEST(ResultsScreen, TrianglePagesThePanelsOnlyAtRest) {
  ScreenRun run;
  run.presses = {{1, 0x2000}, {15, 0x1000}, {17, 0x1000}, {40, 0x1000}, {61, 0x4000}};
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kScreen);
  std::vector<i64> want = {0, 0};  // frames 14, 15
  for (int s = 1; s <= 20; ++s) want.push_back(-60 * s);          // frames 16 to 35
  for (int f = 36; f <= 40; ++f) want.push_back(-1200);           // at rest
  for (int s = 19; s >= 0; --s) want.push_back(-60 * s);          // frames 41 to 60
  for (int f = 61; f <= 125; ++f) want.push_back(0);              // then the fade
  std::vector<i64> got, got_breakdown;
  for (const RecordedCall& c : run.stand_ins.Calls(kBalance)) got.push_back(static_cast<i64>(c.Arg(0)));
  for (const RecordedCall& c : run.stand_ins.Calls(kBreakdown)) got_breakdown.push_back(static_cast<i64>(c.Arg(0)));
  // Both panels receive the same shift in every open frame, so one list of 112 values, frames 14
  // to 125, checks the two.
  EXPECT_EQ(got, want);
  EXPECT_EQ(got_breakdown, want);
  EXPECT_EQ(run.frame, 125);
  // The slide reaches -1200 in frame 35, before that frame's input test, which is why the count
  // starts there.
  EXPECT_EQ(heads.Count(0x00107930), 6u) << "frames 35 to 40 test triangle at -1200";
  EXPECT_EQ(Get8(game::kResultRecord + 4), 0u);
}

// Both buttons act on the same frame, long before the band is open. The fade takes the 64 frames
// from 3 to 66 while the band goes on unfolding beneath it.
TEST(ResultsScreen, CircleAndCrossInOneFrameSkipAndLeaveAtOnce) {
  ScreenRun run;
  run.presses = {{2, 0x6000}};
  Context ctx = NewGuestContext();
  CallGuest(ctx, kScreen);
  EXPECT_EQ(run.frame, 2 + 64);
  // The counter jumps to 96 in frame 2 but rises only once the panels open in frame 14: 66 - 13 =
  // 53 frames, giving 149.
  EXPECT_EQ(static_cast<i32>(Get32(game::kResultRecord + 8)), 96 + 66 - 13);
  EXPECT_TRUE(run.stand_ins.Calls(kLarge).size() > 0);
}

}  // namespace

// ---- the balance panel's boxes drawn by the software GS ----

namespace {

// Base of the DMA channel that feeds the GIF: control at +0, memory address at +0x10, quadword
// count at +0x20.
constexpr u32 kD2 = 0x1000A000;

// The GIF send: the packet (a1 quadwords at a0) copied to main memory and sent on PATH3.
void SendOnPath3(Context& c) {
  // The guest builds its packets in the scratchpad at 0x70000000, which a plain DMA memory address
  // does not reach, hence the copy. One fixed buffer is enough because a packet is finished before
  // the next is copied.
  static constexpr u32 kPacket = 0x00300000;
  const u32 from = static_cast<u32>(c.gpr[lifted::kA0]), qwc = static_cast<u32>(c.gpr[lifted::kA1]);
  PutBytes(kPacket, GetBytes(from, 16 * qwc));
  // Bit 8 of the control register is the start bit and stays set while a transfer runs; address
  // and count must not change until it clears.
  while (Get32(kD2) & 0x100) {
  }
  Put32(kD2 + 0x20, qwc);
  Put32(kD2 + 0x10, kPacket);
  // Written last, because this starts the transfer with the address and count set above: start bit
  // plus the from-memory direction.
  Put32(kD2, 0x101);
  zo2zori::gs::TheGs().Finish();
}

// Reads the frame buffer at base 0 with a width of 10 units of 64 pixels, 640 in all, in the
// 32-bit format. It must match the frame register set in the test.
u32 Pixel(u32 x, u32 y) { return zo2zori::gs::TheGs().memory.Read(0, 10, x, y, 0); }

TEST(BalancePanelPicture, TheOpenPanelsAddTheirColoursInsideTheirBoxesOnly) {
  struct Case {
    i32 a0;
    std::vector<std::tuple<u32, u32, u32>> pixels;  // x, field line, expected ABGR
  };
  // ALPHA_1 0x48 adds Cs x 128 / 128 to the picture 0x80204060 (R 0x60, G 0x40, B 0x20) and
  // writes the source alpha: panel 1 (6, 18, 12) gives 0x802C5266, panel 2 (18, 7, 9)
  // 0x80294772, panel 3 (6, 12, 18) 0x80324C66. Fully open: panel 1 x 72-568, lines 50-90;
  // panel 2 lines 102-158; panel 3 x 272-568, lines 168-186; all moved by a0.
  const u32 bg = 0x80204060, p1 = 0x802C5266, p2 = 0x80294772, p3 = 0x80324C66;
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {0, {{300, 70, p1}, {300, 130, p2}, {400, 177, p3}, {300, 95, bg}, {600, 70, bg}, {100, 177, bg},
                {300, 45, bg}, {300, 163, bg}}},
           {-60, {{20, 70, p1}, {540, 70, bg}, {220, 177, p3}, {520, 177, bg}}},
           // clang-format on
       }) {
    SCOPED_TRACE(testing::Message() << "a0 " << k.a0);
    GuestTable table;
    // Here the fill and line primitives are the real guest routines; only captions, amounts and
    // the final send are replaced, so the pixels come from the boxes alone.
    for (u32 a : {kBalance, game::kFlat, game::kLine}) AddGameRow(table, a);
    table.Register();
    zo2zori::InstallDevices();
    StandIns stand_ins;
    for (u32 a : {game::kSpriteBlit, kMedium}) stand_ins.Add(a);
    stand_ins.Add(game::kGifSend, SendOnPath3);
    // Packet building needs a current buffer index and the two buffer start addresses, both in the
    // scratchpad.
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70001000);
    Put32(0x004407A4, 0x70002000);
    zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
    // Frame buffer at 0, 640 pixels wide. The registers below set the drawing offset (0x6C00,
    // 0x7900), which maps 0x7080 to pixel 72, a scissor of 640 x 224, a depth test that passes
    // everything, masked depth writes, and the blend Cs x As / 128 + Cd.
    gs.WriteRegister(0x4C, 0 | 10ull << 16);
    gs.WriteRegister(0x18, 0x0000790000006C00ull);
    gs.WriteRegister(0x40, 0x00DF0000027F0000ull);
    gs.WriteRegister(0x47, 0x30000);
    gs.WriteRegister(0x4E, 0x1C0ull | 1ull << 32);
    gs.WriteRegister(0x42, 0x48);
    for (u32 y = 0; y < 224; ++y) {
      for (u32 x = 0; x < 640; ++x) gs.memory.Write(0, 10, x, y, 0, bg);
    }
    PutBytes(game::kResultRecord, std::vector<u8>(192, 0));
    Put32(game::kResultPointer, game::kResultRecord);
    // 18 is the first count at which the boxes have their full height, and is still too low for an
    // amount to be drawn.
    Put32(game::kResultRecord + 8, 18);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.a0))});
    CallGuest(ctx, kBalance);
    // Drawing has to be complete before pixels are read back from GS memory.
    gs.Finish();
    // One packet per primitive: 3 fills and 12 border lines.
    EXPECT_EQ(stand_ins.Calls(game::kGifSend).size(), 15u);
    for (auto [x, y, want] : k.pixels) { EXPECT_EQ(Pixel(x, y), want) << x << "," << y; }
  }
}

}  // namespace
