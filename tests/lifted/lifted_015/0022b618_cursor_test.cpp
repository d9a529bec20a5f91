// Tests of the picture view's cursor movement and layout (generated/guest/lifted_015/0022b618.cpp)
// on a widget laid by hand: the frame 0, 0, 288, 288 and the view square 16, 16, 272, 272; the
// d-pad's hold counters and the pointer's motion as fixtures, called frame by frame; the picture's
// texel routine and the bracket update as recording stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

struct View {
  static constexpr u32 kMain = 0x01C00000, kOverlay = 0x01C01000, kMarker = 0x01C01100, kSprite = 0x01C01200;
  static constexpr u32 kOrigin = 0x01C02000, kColumn = 0x01C02010, kRow = 0x01C02014;
  static constexpr u32 kWork = 0x01C03000, kPalette = 0x01C04000;
  View(i32 zoom, float x, float y, i32 origin_column = 10, i32 origin_row = 20, i32 mode = 2) {
    Poison(kMain, 256, 0);
    Poison(kOverlay, 0x300, 0);
    Poison(kOrigin, 32, 0);
    Poison(kWork, 128, 0);
    PutVec(kMain + 16, 16, 16, 272, 272);
    PutVec(kMain + 32, 0, 0, 288, 288);
    PutRecord(kMain, {U32(112, kOverlay), U32(116, kMarker), U32(120, kSprite), U32(128, kOrigin), U32(132, kColumn),
                      U32(136, kRow), F32(140, x), F32(144, y), F32(148, 0.5f), U8(154, 1)});
    PutRecord(kOverlay, {U32(32, static_cast<u32>(mode)), U32(36, 2), U32(40, 2), U32(44, static_cast<u32>(zoom))});
    PutRecord(kOrigin, {U32(0, static_cast<u32>(origin_column)), U32(4, static_cast<u32>(origin_row))});
    Put8(kSprite + 3, 1);
    Put8(kMarker + 3, 1);
    Put32(game::kAuxWord, kWork);
    Put32(game::kPaletteWord, kPalette);
    for (u32 b = game::kUp; b <= game::kRight; ++b) Put8(b, 0);
    // Palette entry n: a grey of level n, so the entry a texel reads is visible in the sum.
    for (u32 n = 0; n < 256; ++n) Put32(kPalette + 4 * n, n | n << 8 | n << 16);
  }
  static float X() { return GetF32(kMain + 140); }
  static float Y() { return GetF32(kMain + 144); }
  static std::vector<u32> Marker() { return GetWords(kMarker + 16, 4); }
};

// The texel routine: the index that picture(column, row) gives.
void AddTexels(StandIns& s, std::function<u32(i32, i32)> picture) {
  s.Add(game::kGridGet, [picture](Context& c) {
    c.gpr[lifted::kV0] = picture(static_cast<i32>(c.gpr[lifted::kA0]), static_cast<i32>(c.gpr[lifted::kA1]));
  });
  s.Add(game::kBracketUpdate);
}

TEST(PictureCursor, WithoutMovementOnlyTheLayoutIsComputed) {
  Rows rows({game::kViewCursor});
  View view(1, 144, 144);
  Put8(View::kMain + 154, 0);
  Put8(game::kRight, 5);
  PutRecord(View::kWork, {U16(72, 40), U16(74, 40)});
  StandIns s;
  AddTexels(s, [](i32, i32) { return 200u; });
  MemorySnapshot snap({{View::kMain, 256}});
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(View::X(), 144.0f);
  EXPECT_EQ(View::Y(), 144.0f);
  EXPECT_EQ(Get16(View::kSprite + 44), 2304u);
  EXPECT_EQ(Get16(View::kSprite + 46), 2304u);
  EXPECT_EQ(Get32(View::kColumn), 74u);  // (144 - 16) / 2 + 10
  EXPECT_EQ(Get32(View::kRow), 84u);     // (144 - 16) / 2 + 20
  EXPECT_EQ(View::Marker(), (std::vector<u32>{144, 144, 145, 145}));  // zoom 1: one pixel more
  EXPECT_EQ(Get32(View::kMarker + 32), 32u);                          // five texels of grey 200
  EXPECT_EQ(Get8(View::kSprite + 3), 0u);
  EXPECT_EQ(Get8(View::kMarker + 3), 1u);
  EXPECT_EQ(snap.ChangesOutside({{View::kMain + 155, 1}}), "");  // no direction bits, counter
  ASSERT_EQ(s.Calls(game::kBracketUpdate).size(), 1u);
  EXPECT_EQ(s.Calls(game::kBracketUpdate)[0].Arg(0), View::kMain + 16);
  EXPECT_EQ(s.Calls(game::kBracketUpdate)[0].Ra(), game::kViewCursor + 40);
  // The centre texel and its four neighbours, three reads each, from entry + 8, + 16, + 24.
  const auto& texels = s.Calls(game::kGridGet);
  ASSERT_EQ(texels.size(), 15u);
  const std::vector<std::pair<u64, u64>> at = {{74, 84}, {74, 83}, {74, 85}, {73, 84}, {75, 84}};
  for (u32 n = 0; n < 15; ++n) {
    EXPECT_EQ(std::make_pair(texels[n].Arg(0), texels[n].Arg(1)), at[n / 3]) << n;
    EXPECT_EQ(texels[n].Ra(), game::kViewCursor + 16 + 8 * (n % 3)) << n;
  }
}

TEST(PictureCursor, SteppedDpadMovesOnceEveryZoomFrames) {
  Rows rows({game::kViewCursor});
  struct Case {
    i32 zoom;
    u32 button;
    std::vector<float> xs, ys;  // after each call, the button held throughout
  };
  const std::vector<Case> cases = {
      {4, game::kRight, {152, 152, 152, 152, 160, 160, 160, 160, 168}, {}},
      {1, game::kRight, {146, 148, 150, 152}, {}},
      {2, game::kUp, {}, {140, 140, 136, 136, 132}},
      {8, game::kDown, {}, {160, 160, 160, 160, 160, 160, 160, 160, 176}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.zoom);
    View view(k.zoom, 144, 144, 0, 0);
    StandIns s;
    AddTexels(s, [](i32, i32) { return 0u; });
    Put8(k.button, 1);
    for (size_t f = 0; f < std::max(k.xs.size(), k.ys.size()); ++f) {
      Call(game::kViewCursor, {View::kMain});
      if (!k.xs.empty()) {
        EXPECT_EQ(View::X(), k.xs[f]) << f;
      }
      if (!k.ys.empty()) {
        EXPECT_EQ(View::Y(), k.ys[f]) << f;
      }
    }
  }
  // Zoom 4: releasing and pressing again moves at once; a held pair of up and down cancels, and
  // its counter runs as for any other set.
  View view(4, 144, 144, 0, 0);
  StandIns s;
  AddTexels(s, [](i32, i32) { return 0u; });
  Put8(game::kRight, 1);
  Call(game::kViewCursor, {View::kMain});
  Call(game::kViewCursor, {View::kMain});
  Put8(game::kRight, 0);
  Call(game::kViewCursor, {View::kMain});  // the set changed to none: a move of nothing, counter 1
  EXPECT_EQ(Get8(View::kMain + 160), 1u);
  Put8(game::kRight, 1);
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(View::X(), 160.0f);
  Put8(game::kRight, 0);
  Put8(game::kUp, 1);
  Put8(game::kDown, 1);
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(View::Y(), 144.0f);
  EXPECT_EQ(Get8(View::kMain + 159), 5u);
  EXPECT_EQ(Get8(View::kMain + 158), 5u);
  EXPECT_EQ(Get8(View::kMain + 160), 1u);
  for (u32 n : {2u, 3u, 0u, 1u}) {
    Call(game::kViewCursor, {View::kMain});
    EXPECT_EQ(Get8(View::kMain + 160), n);
  }
}

TEST(PictureCursor, PointerFreeDpadAndTheFrameBounds) {
  Rows rows({game::kViewCursor});
  struct Case {
    float x, y;
    i16 dx, dy;
    u32 button;
    u8 off_view;
    float to_x, to_y;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {144, 144, 3, -5, 0, 0, 145.5f, 141.5f},   // speed 0.5 times the motion
      {10, 10, 0, 0, game::kLeft, 1, 8, 10},          // off the view: 2 units, counters not used
      {10, 10, 0, 0, game::kDown, 1, 10, 12},
      {144, 144, 1000, 1000, 0, 0, 276, 276},   // frame right and bottom less 12
      {144, 144, -1000, -1000, 0, 0, 0, 0},     // frame left and top exactly
      {1, 1, 0, 0, game::kUp, 1, 1, 0},               // the free d-pad also bounded
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    View view(2, k.x, k.y);
    StandIns s;
    AddTexels(s, [](i32, i32) { return 0u; });
    PutRecord(View::kWork, {U16(72, static_cast<u16>(k.dx)), U16(74, static_cast<u16>(k.dy))});
    Put8(View::kMain + 155, k.off_view);
    if (k.button != 0) Put8(k.button, 1);
    Call(game::kViewCursor, {View::kMain});
    EXPECT_EQ(View::X(), k.to_x);
    EXPECT_EQ(View::Y(), k.to_y);
    if (k.off_view != 0) {
      EXPECT_EQ(Get8(View::kMain + 160), 0u);
    }
  }
}

TEST(PictureCursor, OffTheViewTheSpriteShowsAndTheMarkerFollowsTheCursor) {
  Rows rows({game::kViewCursor});
  // x = view right is outside (right and bottom edges exclusive).
  View view(2, 272, 100.5f, 0, 0);
  Put8(View::kMain + 154, 0);
  StandIns s;
  AddTexels(s, [](i32, i32) { return 0u; });
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(Get8(View::kMain + 155), 1u);
  EXPECT_EQ(View::Marker(), (std::vector<u32>{272, 100, 275, 103}));
  EXPECT_EQ(Get8(View::kSprite + 3), 1u);
  EXPECT_EQ(Get8(View::kMarker + 3), 0u);
  EXPECT_EQ(Get32(View::kColumn), 64u);  // stored as computed: (272 - 16) / 4
  EXPECT_TRUE(s.Calls(game::kGridGet).empty());
  // Left of the origin: column and row outside 0..127.
  View left(2, 14, 8, 0, 0);
  Put8(View::kMain + 154, 0);
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(Get32(View::kColumn), 0u);  // (14 - 16) / 4 = -0.5, truncated toward zero
  EXPECT_EQ(static_cast<i32>(Get32(View::kRow)), -2);
}

TEST(PictureCursor, TheMarkerColourStandsOutAgainstTheTexels) {
  Rows rows({game::kViewCursor});
  struct Case {
    i32 zoom, mode;
    std::function<u32(i32, i32)> picture;  // palette index of a texel (palette entry n: grey n)
    u32 colour;
    size_t calls;
  };
  const auto centre_black = [](i32 c, i32 r) { return c == 74 && r == 84 ? 0u : 255u; };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 2, [](i32, i32) { return 255u; }, 32, 15},
      {1, 2, centre_black, 32, 15},                           // 1020: still light
      {1, 2, [](i32, i32) { return 102u; }, 224, 15},         // 510 >> 2 = 127
      {1, 1, [](i32, i32) { return 255u; }, 32, 15},          // mode 1 at zoom 1: sampled
      {4, 1, [](i32, i32) { return 255u; }, 224, 0},          // mode 1 at zoom 4: not sampled
      {8, 0, [](i32, i32) { return 255u; }, 32, 15},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.zoom << " " << k.mode << " " << k.colour);
    // The cursor on texel (74, 84) at every zoom: four texels from the origin (70, 80).
    View view(k.zoom, 16.0f + 4.0f * 2 * k.zoom, 16.0f + 4.0f * 2 * k.zoom, 70, 80, k.mode);
    Put8(View::kMain + 154, 0);
    StandIns s;
    AddTexels(s, k.picture);
    Call(game::kViewCursor, {View::kMain});
    EXPECT_EQ(Get32(View::kColumn), 74u);
    EXPECT_EQ(Get32(View::kMarker + 32), k.colour);
    EXPECT_EQ(s.Calls(game::kGridGet).size(), k.calls);
  }
  // 511 in one channel alone: 224. Index 8 reads entry 16, 16 entry 8, 24 entry 24 (bits 3 and 4
  // exchanged): entries laid so that only the exchanged reading is light.
  View view(1, 144, 144);
  Put8(View::kMain + 154, 0);
  for (u32 n : {8u, 16u, 24u}) Put32(View::kPalette + 4 * n, 0);
  Put32(View::kPalette + 4 * 16, 0xFFFFFF);
  StandIns s;
  AddTexels(s, [](i32, i32) { return 8u; });
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(Get32(View::kMarker + 32), 32u);
  Put32(View::kPalette + 4 * 16, 0xFFFF66);  // red 0x66 x 5 = 510
  Call(game::kViewCursor, {View::kMain});
  EXPECT_EQ(Get32(View::kMarker + 32), 224u);
}

TEST(PictureCursor, TexelsOnThePicturesEdgeCountTheCentreTwice) {
  Rows rows({game::kViewCursor});
  // Row 0, column 127: (127, 0), (127, 0), (127, 1), (126, 0), (127, 0).
  View view(1, 16.0f + 2 * 117, 16.0f, 10, 0);
  Put8(View::kMain + 154, 0);
  StandIns s;
  AddTexels(s, [](i32, i32) { return 0u; });
  Call(game::kViewCursor, {View::kMain});
  const auto& texels = s.Calls(game::kGridGet);
  ASSERT_EQ(texels.size(), 15u);
  const std::vector<std::pair<u64, u64>> at = {{127, 0}, {127, 0}, {127, 1}, {126, 0}, {127, 0}};
  for (u32 n = 0; n < 15; n += 3) EXPECT_EQ(std::make_pair(texels[n].Arg(0), texels[n].Arg(1)), at[n / 3]) << n;
}

}  // namespace
