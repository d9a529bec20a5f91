// The button assignment screen's two draw passes (generated/guest/lifted_018/00260ed8.cpp) drawn
// for real: pass 0 F_00262500 over the game's translated element box, menu font 1 (from the left
// and centred), the scroll-marker icons and the message window; pass 1 F_002629B8 over the framed
// window, the pulsing markers and the 18 pictures of the button assignment panel; under them the
// translated sprite writer and sender, whose PATH3 send hands each packet over DMA channel 2 to
// the software GS. Every packet is kept on its way and read by the independent GIF reader
// (lifted_016/00231d48_gif_model.py); the frame in GS memory must be the reader's sprites painted
// in turn over the fill (menugs::PaintedFrame, the textures laid as one palette colour that
// modulation keeps). The packet counts follow from the drawers' steps, and a few pixels are worked
// out by hand where the passes place a sprite: a label over its box, a shared function code in the
// warning colour, the markers and a picture. The message window's text picture, which uploads a
// picture of its own, is a recording stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/lifted/lifted_017/0024e498_gs_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000;
constexpr u32 kGroups[] = {19888, 22288, 24688, 24848};
// The palettes of the textures the drawers name (TEX0 CBP): the box, font and icon texture, the
// frame, marker and picture texture, and the list box picture's.
const std::vector<u32> kPalettes = {0x3C84, 0x3C88, 0x3DB8};

using Packets = std::vector<std::vector<std::string>>;

u32 Line(u32 g, u32 j) { return kWork + kGroups[g] + 160 * j; }

// Element e at (x, y), w x h, settled (state 1, +33 non-zero), in the colour (red, 40, 60) at
// alpha 128, its frame shown at the level 64.
void PutLine(u32 e, float x, float y, float w, float h, u32 red) {
  PutRecord(e, {F32(0, x), F32(4, y), F32(8, w), F32(12, h), F32(16, x), F32(20, y), F32(24, w), F32(28, h),
                U8(32, 1), U8(33, 5), U8(34, 0), U8(35, 0), F32(36, 64.0f), U8(44, 1), U8(45, 0), U8(46, 0),
                U8(47, 0), U32(64, red), U32(68, 40), U32(72, 60), U32(76, 128)});
}

// The first view: lines 0-2 of groups 0 and 1 (list A's entries 1-3, entry 4 ending it), group 0
// at x 40 and group 1 at x 300, line j at y 60 + 40 j, 200 x 28; groups 2 and 3 off screen. Group
// 0's labels read "OK"; group 1's buttons 0 and 2 hold function 7 ("O", shared), button 1
// function 1 ("K"), the others 20 + k. Both icons and the message window shown; the cursor on line
// 3, the upper marker active at alpha 96, the text alpha 128.
void LayScreen() {
  const u32 w = kWork;
  Put32(game::kWorkWord, w);
  Put32(game::kRecordWord, game::kProgress);
  for (u32 g = 0; g < 4; ++g)
    for (u32 j = 0; j < 3; ++j) {
      const float y = 60.0f + 40.0f * static_cast<float>(j);
      PutLine(Line(g, j), g == 0 ? 40.0f : 300.0f, y, g < 2 ? 200.0f : 0.0f, 28.0f, 20 + j);
    }
  for (u32 k = 0; k < 17; ++k) Put8(w + 27632 + 4 * k, k >= 1 && k <= 3);
  Put8(w + 19862, 0);                  // the first view
  Put16(w + 19858, 3);                 // the cursor line
  PutBytes(w + 19863, {1, 1, 1, 0});   // the message window, the upper and lower markers shown
  Put8(w + 19867, 1);                  // the active marker: the upper one
  PutF32(w + 19868, 96.0f);            // the markers' alpha
  PutF32(w + 19876, 128.0f);           // the pictures' alpha
  PutString(0x00300000, "OK");
  PutString(0x00300010, "O");
  PutString(0x00300020, "K");
  for (u32 k = 0; k < 17; ++k) Put32(game::kLabels + 4 * k, 0x00300000);
  for (u32 c = 0; c < 40; ++c) Put32(game::kFunctions + 4 * c, c == 7 ? 0x00300010 : 0x00300020);
  for (u32 k = 0; k < 15; ++k)
    Put16(game::kProgress + 512 + 18 + 2 * k, static_cast<u16>(k == 0 || k == 2 ? 7 : k == 1 ? 1 : 20 + k));
  // The text colour (200, 150, 100); the texts', icons' and markers' depths.
  PutWords(game::kTextColour, {200, 150, 100});
  for (u32 a = 0x00440358; a < 0x0044037C; a += 4) PutF32(a, 1.0f);
  PutF32(0x00440398, 1.0f);
  // Font 1's glyphs O and K (code, u, v, width, height), the blank that ends its table, and its
  // trim of 0.5.
  PutBytes(0x00427210, {'O', 0, 128, 12, 16, 'K', 16, 128, 10, 16, 0x20, 0, 0, 0, 0});
  PutF32(0x00440134, 0.5f);
  // The icons' set-ups (kinds 0 and 1, 16 x 16) and the markers' (16 x 12, anchored at their
  // top-left).
  for (u32 k = 0; k < 2; ++k) PutWords(game::kIconTable427670 + 64 * k + 8, {16, 16});
  for (u32 k = 0; k < 2; ++k) PutWords(0x00427690 + 64 * k + 8, {16, 12});
  // The message window at W + 27248: (340, 200), 240 x 80, a band of 32, opaque; its jump table.
  const u32 t = w + 27248;
  PutVec(t, {340, 200, 240, 80});
  PutVec(t + 16, {340, 200, 240, 80});
  PutBytes(t + 64, {2, 5, 0, 0});
  PutF32(t + 96, 32);
  PutF32(t + 100, 24);
  PutWords(t + 112, {10, 20, 30, 101, 40, 50, 60, 101});
  PutWords(game::kPlacementTable, {0x0024FC3C, 0x0024FC84, 0x0024FCEC, 0x0024FD9C, 0x00123450, 0x0024FC3C});
  // The 18 pictures: the panel's 8-bit texture, picture i at (20 + 32 i, 400), record i + 1
  // 24 x 40.
  for (u32 i = 0; i < 18; ++i) {
    Put64(0x00437F40 + 8 * i, 0x8007910621313040ull);
    PutF32(0x00437FD0 + 4 * i, 20.0f + 32.0f * static_cast<float>(i));
    PutF32(0x00438018 + 4 * i, 400.0f);
    PutWords(0x004282E0 + 32 * i, {0, 0, 24, 40, 24 * 16, 40 * 16, 0, 0});
  }
}

struct Drawn {
  Packets packets;
  std::vector<menu2d::Sent> sent;
};

// Runs the pass with its drawers real on the menu's software GS, the packets kept in d (which,
// like s, outlives the call).
gs::Gs& DrawOnGs(u32 pass, StandIns& s, Drawn& d) {
  gs::Gs& gs = menugs::GsForTheMenu();
  menugs::LayPalettes(gs, kPalettes);
  menugs::KeepSends(s, d.sent);
  s.Add(game::kTextPicture);
  menu2d::LayBuffers(0);
  LayScreen();
  Call(pass);
  gs.Finish();
  EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfers have ended";
  d.packets = menu2d::ReadPackets(d.sent);
  return gs;
}

u32 Pixel(const gs::Gs& gs, u32 x, u32 y) { return direct2d::FramePixel(gs, x, y); }

TEST(ButtonScreenDrawChain, Pass0FrameIsItsPacketsPainted) {
  StandIns s;
  Drawn d;
  const gs::Gs& gs = DrawOnGs(game::kButtonScreenDrawPass0, s, d);
  // Group 0's three lines: the box, the font state and the glyphs O and K; group 1's three: the
  // box, the font state and one glyph; the two icons; the message window's band and its title's
  // font state.
  ASSERT_EQ(d.packets.size(), 3u * 4 + 3 * 3 + 2 + 2);
  EXPECT_EQ(menugs::WrongPixels(gs, menugs::PaintedFrame(d.packets, kPalettes)), 0u);
  EXPECT_EQ(s.Calls(game::kTextPicture).size(), 1u) << "the message window's text";
  // Group 1's line 0 (box (300, 60), 200 x 28, opaque (20, 40, 60): rows 30 .. 43): its function
  // "O" from (308, 65), 11.5 x 15.5 (columns 308 .. 319, rows 33 .. 40), shared with button 2, so
  // in the warning colour (240, 16, 16) added at alpha 128, red clamped.
  EXPECT_EQ(Pixel(gs, 310, 36), 0x804C38FFu);
  // Line 1's "K", its own code, in the ordinary colour (200, 150, 100) over the box (21, 40, 60).
  EXPECT_EQ(Pixel(gs, 310, 56), 0x80A0BEDDu);
  // Group 0's line 0: "OK" (width 12 + 10 = 22) centred on 40 + 100 = 140, from 129: the O's
  // columns 129 .. 140, over the box (20, 40, 60).
  EXPECT_EQ(Pixel(gs, 130, 36), 0x80A0BEDCu);
  EXPECT_EQ(Pixel(gs, 128, 36), 0x803C2814u) << "the box left of the label";
}

TEST(ButtonScreenDrawChain, Pass1FrameIsItsPacketsPainted) {
  StandIns s;
  Drawn d;
  const gs::Gs& gs = DrawOnGs(game::kButtonScreenDrawPass1, s, d);
  // The six lines' framed windows, the two markers and the 18 pictures.
  ASSERT_EQ(d.packets.size(), 6u + 2 + 18);
  EXPECT_EQ(menugs::WrongPixels(gs, menugs::PaintedFrame(d.packets, kPalettes)), 0u);
  // The upper marker at (252, 64), 16 x 12 (columns 252 .. 267, rows 32 .. 37), active, at alpha
  // 96: (255, 160, 128) x 96 >> 7 = (191, 120, 96) added to the fill, red clamped.
  EXPECT_EQ(Pixel(gs, 255, 34), 0x6082ABFFu);
  // The lower marker, not active, at alpha 28: (255, 160, 128) x 28 >> 7 = (55, 35, 28).
  EXPECT_EQ(Pixel(gs, 255, 184), 0x1C3E567Bu);
  // The pictures, each 24 x 40 at (20 + 32 i, 400) (rows 200 .. 219), alpha 128: the first pass
  // takes white at alpha 64 off the fill (255 x 64 >> 7 = 127: to 0), the second adds its tint at
  // alpha 128. Cursor line 3 picks entry 2, which lights picture 6 (columns 212 .. 235) in
  // (185, 117, 65); picture 5 (columns 180 .. 203) keeps (62, 102, 114).
  EXPECT_EQ(Pixel(gs, 220, 210), 0x804175B9u);
  EXPECT_EQ(Pixel(gs, 190, 210), 0x8072663Eu);
}

}  // namespace
}  // namespace zo2zori::testing
