// Tests of the small-font label at a 3D point (generated/guest/lifted_007/0019b800.cpp): the
// point copied with w = 1.0 and projected, the leader line and the label each drawn only inside
// their own screen bounds, the pen at the line's end, f20 kept. The projection is a stand-in that
// writes the projected point each case chooses; expected corners, pen positions and glyph cells
// come from the game's bounds, offsets and font mapping.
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

constexpr u32 kPoint = 0x00500000, kColour = 0x00500020, kText = 0x00500040;
// The routine's frame is 176 bytes, so during the call sp+0 holds the projected point, sp+16 and
// sp+32 the line's two ends, sp+48 the copied point and sp+160 the saved f20.
constexpr u32 kSp = kTestSp - 176;
constexpr u64 kTex0 = 0x8007EC0622411580ull;

// The quadword copy as the routine does it: 16 bytes from a1 to a0, both 16-byte aligned.
void CopyQuad(Context& c) {
  // The low four address bits are dropped, so 0x0050000C would be read as 0x00500000.
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, from = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  for (u32 k = 0; k < 16; k += 4) Put32(to + k, Get32(from + k));
}

// One expected glyph blit: the pen's x and the texel corner of its cell. The y is left out because
// the whole text sits on one row, which is worked out once per case as pen_y.
struct Glyph {
  i32 x;
  float u, v;
};

TEST(PointLabel, LineAndLabelEachFollowTheirBoundsFromTheProjectedPoint) {
  // The same value is written to guest address 0x0043F83C below, and the digit '1' is expected
  // with it as its v.
  constexpr float kDigitRow = 84.0f;
  struct Case {
    const char* name;
    // X and Y count sixteenths of a pixel. X = 0x8000 is 2048 pixels, which gives the pen x 2048 -
    // 1696 = 352; 0x69F0 is 1695 and gives -1.
    u32 x, y, z;
    bool line;
    std::vector<Glyph> glyphs;  // empty: no label
  };
  // Pen: x = (X >> 4) - 1696, y = (Y >> 4) * 2 - 3872 - 40; the text is "A1".
  // clang-format off
  const Case cases[] = {
      {"centre: line and label", 0x8000, 0x8000, 0x100, true, {{352, 124, 44}, {364, 12, kDigitRow}}},
      {"X = 0x9400: the line's bound holds, the label's does not", 0x9400, 0x8000, 0x100, true, {}},
      {"Z below 0: nothing", 0x8000, 0x8000, 0xFFFFFFFF, false, {}},
      {"Z above 0xfffff0: nothing", 0x8000, 0x8000, 0xFFFFF1, false, {}},
      {"Z = 0xfffff0 still draws", 0x8000, 0x8000, 0xFFFFF0, true, {{352, 124, 44}, {364, 12, kDigitRow}}},
      {"Z = 0", 0x8000, 0x8000, 0, true, {{352, 124, 44}, {364, 12, kDigitRow}}},
      {"left of the line's bound: label only", 0x69F0, 0x8000, 0x100, false, {{-1, 124, 44}, {11, 12, kDigitRow}}},
      {"label's lower-left corners, no line", 0x4200, 0x7340, 0x100, false, {{-640, 124, 44}, {-628, 12, kDigitRow}}},
      {"one pixel further left: nothing", 0x41F0, 0x7340, 0x100, false, {}},
      {"label's upper right corners, line inside its bounds", 0x9200, 0x8840, 0x100, true,
       {{640, 124, 44}, {652, 12, kDigitRow}}},
      {"Y = 0x8900: line drawn, the label below its bound", 0x8000, 0x8900, 0x100, true, {}},
      {"Y just above the line's bound, label drawn", 0x8000, 0x78F0, 0x100, false,
       {{352, 124, 44}, {364, 12, kDigitRow}}},
      {"X negative: the unsigned line test and the label test both fail", 0xFFFFFFF0, 0x8000, 0x100, false, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kPointLabel);
    table.Register();
    StandIns stand_ins;
    // Both copy routines behave alike here but are registered separately, so the recorded order
    // shows which of them each step calls.
    stand_ins.Add(game::kCopyQuadword, CopyQuad);
    stand_ins.Add(game::kCopyQuad, CopyQuad);
    // The projected w is a marker that the checks on sp and on the two copies can recognise.
    // Capturing k by reference holds because the call happens within the same pass of the loop.
    stand_ins.Add(game::kProject, [&k](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA1]);
      PutWords(to, {k.x, k.y, k.z, 0x5A5A5A5A});
    });
    stand_ins.Capture(game::kProject, {StandIns::AtRegister(lifted::kA0, 16)});
    stand_ins.Add(game::kLine);
    stand_ins.Capture(game::kLine, {StandIns::AtRegister(lifted::kA1, 32)});
    stand_ins.Add(game::kSpriteBlit);
    // The source point's w is deliberately not 1.0, so the 1.0 seen by the projection can only
    // have been put into the frame's copy by the routine.
    PutWords(kPoint, {Bits(1.5f), Bits(-2.0f), Bits(3.0f), 0x77777777});
    PutString(kText, "A1");
    PutF32(0x0043F83C, kDigitRow);
    PutF32(0x0043F840, -1.0f);
    // Filling the frame first keeps words left by an earlier case from satisfying the checks on
    // sp+16 to sp+47.
    Poison(kSp, 176);
    Context ctx = NewGuestContext();
    ctx.fpr[20] = Bits(-7.25f);
    LoopHeads heads(ctx);
    SetArgs(ctx, {kPoint, kColour, kText});
    CallGuest(ctx, game::kPointLabel);
    EXPECT_EQ(ctx.fpr[20], Bits(-7.25f));
    EXPECT_EQ(Get32(kSp + 160), Bits(-7.25f));

    // The four copy and projection calls come before the bounds tests, so they are expected even
    // in the cases that draw nothing.
    std::vector<u32> order = {game::kCopyQuadword, game::kProject, game::kCopyQuad, game::kCopyQuad};
    if (k.line) order.push_back(game::kLine);
    for (size_t n = 0; n < k.glyphs.size(); ++n) order.push_back(game::kSpriteBlit);
    // This must stop the case on failure, since the checks below index the recorded calls
    // directly.
    ASSERT_EQ(stand_ins.Order(), order);
    // The copies and the projection at their own sites, entry + 8 on.
    const RecordedCall& copy = stand_ins.Calls(game::kCopyQuadword)[0];
    EXPECT_EQ(copy.Arg(0), kSp + 48);
    EXPECT_EQ(copy.Arg(1), kPoint);
    // A MIPS call returns past its delay slot, eight bytes after the jump: the jump at entry + 8
    // returns to entry + 16.
    EXPECT_EQ(copy.Ra(), game::kPointLabel + 16);
    const RecordedCall& project = stand_ins.Calls(game::kProject)[0];
    EXPECT_EQ(project.Arg(0), kSp + 48);
    EXPECT_EQ(project.Arg(1), kSp);
    EXPECT_EQ(project.Ra(), game::kPointLabel + 24);
    EXPECT_EQ(WordsOf(project.windows[0]), (std::vector<u32>{Bits(1.5f), Bits(-2.0f), Bits(3.0f), Bits(1.0f)}));
    for (size_t n = 0; n < 2; ++n) {
      const RecordedCall& c2 = stand_ins.Calls(game::kCopyQuad)[n];
      EXPECT_EQ(c2.Arg(0), kSp + 16 + 16 * n);
      EXPECT_EQ(c2.Arg(1), kSp);
      EXPECT_EQ(c2.Ra(), game::kPointLabel + 32 + 8 * n);
    }
    // The comparison is unsigned, so one test covers both ends: -1 is 0xFFFFFFFF and fails like
    // 0xFFFFF1. True means only that Z passed and the corners were written; X = 0x41F0 passes here
    // and still draws nothing.
    const bool drawn_anything = k.z <= 0xFFFFF0;
    // The line's far end is 512 units, or 32 pixels, to the right and 256 units up. From X =
    // 0x8000 it ends at 0x8200, which is 2080 pixels, and the pen's 352 is that less 1728.
    const std::vector<u32> corners = {k.x, k.y, 0xFFFFFA, 16, k.x + 512, k.y - 256, 0xFFFFFA, 16};
    const std::vector<u32> copies = {k.x, k.y, k.z, 0x5A5A5A5A, k.x, k.y, k.z, 0x5A5A5A5A};
    // With Z out of range the two copies stay as the projection wrote them, marker word included.
    EXPECT_EQ(GetWords(kSp + 16, 8), drawn_anything ? corners : copies);
    EXPECT_EQ(GetWords(kSp, 4), (std::vector<u32>{k.x, k.y, k.z, 0x5A5A5A5A}));
    if (k.line) {
      const RecordedCall& line = stand_ins.Calls(game::kLine)[0];
      EXPECT_EQ(line.Arg(0), kColour);
      EXPECT_EQ(line.Arg(1), kSp + 16);
      EXPECT_EQ(line.Arg(2), 0x2020C000u);
      EXPECT_EQ(line.Ra(), 0x19EFB8u);
      EXPECT_EQ(WordsOf(line.windows[0]), corners);
    }
    const auto& glyphs = stand_ins.Calls(game::kSpriteBlit);
    ASSERT_EQ(glyphs.size(), k.glyphs.size());
    // For Y = 0x8000 this is 4096 - 3912 = 184. The label's limits in the cases are -224 (0x7340)
    // and 448 (0x8840), both still drawn; 0x8900 gives 472 and is dropped.
    const i32 pen_y = static_cast<i32>(k.y) / 16 * 2 - 3872 - 40;
    for (size_t n = 0; n < glyphs.size(); ++n) {
      SCOPED_TRACE(n);
      // Negative pens are expected sign-extended through the whole 64-bit register, so -1 is all
      // ones.
      EXPECT_EQ(glyphs[n].Arg(0), static_cast<u64>(static_cast<i64>(k.glyphs[n].x)));
      EXPECT_EQ(glyphs[n].Arg(1), static_cast<u64>(static_cast<i64>(pen_y)));
      EXPECT_EQ(glyphs[n].Arg(2), 12u);
      EXPECT_EQ(glyphs[n].Arg(3), 8u);
      EXPECT_EQ(glyphs[n].Arg(4), kTex0);
      EXPECT_EQ(glyphs[n].Arg(5), kColour);
      EXPECT_EQ(glyphs[n].fpr[0], Bits(k.glyphs[n].u));
      EXPECT_EQ(glyphs[n].fpr[1], Bits(k.glyphs[n].v));
      EXPECT_EQ(glyphs[n].Ra(), 0x19F0E0u);
    }
    // The character loop's head is passed once per character of "A1", and not at all when the
    // label fails its bounds.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.glyphs.empty() ? 0 : 2, 0x19F010));
  }
}

TEST(PointLabel, EmptyTextDrawsTheLineButNoGlyph) {
  GuestTable table;
  AddGameRow(table, game::kPointLabel);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  stand_ins.Add(game::kCopyQuad, CopyQuad);
  stand_ins.Add(game::kProject, [](Context& c) {
    // This point lies within both bounds, so neither test can be the reason that no glyph appears.
    PutWords(static_cast<u32>(c.gpr[lifted::kA1]), {0x8000, 0x8000, 0x10, 0});
  });
  stand_ins.Add(game::kLine);
  stand_ins.Add(game::kSpriteBlit);
  PutString(kText, "");
  Context ctx = NewGuestContext();
  ctx.fpr[20] = Bits(3.0f);
  LoopHeads heads(ctx);
  SetArgs(ctx, {kPoint, kColour, kText});
  CallGuest(ctx, game::kPointLabel);
  EXPECT_TRUE(
      CallsAre(stand_ins, {game::kCopyQuadword, game::kProject, game::kCopyQuad, game::kCopyQuad, game::kLine}));
  // The loop must be skipped altogether, not entered and left on its first pass.
  EXPECT_TRUE(heads.Heads().empty());
  EXPECT_EQ(ctx.fpr[20], Bits(3.0f));
}

}  // namespace
