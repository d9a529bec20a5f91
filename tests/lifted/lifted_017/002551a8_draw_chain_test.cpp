// The hub preview's draw handlers (generated/guest/lifted_017/002551a8.cpp) drawn for real: the
// list screen F_002551A8, the entry windows and markers F_002555A8 and the preview screen's two
// passes F_002573B8 and F_00257670 run over the game's translated drawers (the box and frame
// drawers, this slice's number plate, two-piece picture and list box picture, the icons and
// markers, the text panel, the striped frame box and its texts, the gauge panel, the list panel and
// its markers, the right-aligned text and font 2), the translated sprite writer and sender, whose
// PATH3 send hands each packet over DMA channel 2 to the software GS. Every packet is kept on its
// way and read by the independent GIF reader (lifted_016/00231d48_gif_model.py); the frame in GS
// memory must be the reader's sprites painted in turn over the fill (menugs::PaintedFrame; the
// textures laid as one palette colour that modulation keeps). The packet counts follow from the
// drawers' steps, and a few pixels are worked out by hand where the drawers place a sprite.
// Recording stand-ins are kept for the routines that upload a picture of their own (the text
// picture and the list text drawn through it, the 3D preview, the picture browser, the two
// uploads).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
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

// The stand-ins: the text picture, the list text, the 3D preview, the browser's draw and the two
// uploads.
constexpr u32 kWork = 0x00600000;
// The palettes of the textures the drawers name (TEX0 CBP): the box, plate and font texture, the
// frame and two-piece texture, and the list box picture.
const std::vector<u32> kPalettes = {0x3C84, 0x3C88, 0x3DB8};

using Packets = std::vector<std::vector<std::string>>;

// A panel element: x, y, width, height at +0; state bytes at +32; colours at +64 and +80; alpha +76.
struct Element {
  float x, y, w, h;
  u8 state = 1;
  u32 alpha = 128;
};
void PutElement(u32 e, const Element& el, u32 red) {
  PutF32(e + 0, el.x);
  PutF32(e + 4, el.y);
  PutF32(e + 8, el.w);
  PutF32(e + 12, el.h);
  PutF32(e + 16, el.x);
  PutF32(e + 20, el.y);
  PutF32(e + 24, el.w);
  PutF32(e + 28, el.h);
  Put8(e + 32, el.state);
  PutWords(e + 64, {red, 40, 60});
  Put32(e + 76, el.alpha);
  PutWords(e + 80, {red, 90, 30});
}

// The guest data the drawers read: the plate's and digits' set-ups, the two-piece picture's, the
// list box picture's, the colours, and the depths.
void LayGuestData() {
  PutWords(game::kPlateSetup, {0, 0, 40, 20, 40 * 16, 20 * 16, 0, 0});
  for (u32 d = 0; d < 10; ++d) {
    PutBytes(game::kOneDigit + 4 * d, {static_cast<u8>(12 * d), 0, 12, 10});
    PutBytes(game::kTwoDigits + 4 * d, {static_cast<u8>(8 * d), 16, 8, 10});
  }
  PutWords(game::kLeftSetup, {0, 0, 24, 16, 24 * 16, 16 * 16, 0, 0});
  PutWords(game::kRightSetup, {24 * 16, 0, 20, 16, 44 * 16, 16 * 16, 0, 0});
  PutWords(0x00427C40, {0, 0, 128, 128, 128 * 16, 128 * 16, 0, 0});
  // The icons' set-ups (kinds 0 and 1, 16 x 16) and the markers' (kinds 0, 1 and 4, 16 x 12,
  // anchored at their top-left).
  for (u32 k = 0; k < 2; ++k) PutWords(game::kIconTable427670 + 64 * k + 8, {16, 16});
  for (u32 k : {0u, 1u, 4u}) PutWords(0x00427690 + 64 * k + 8, {16, 12});
  // Font 2's glyphs O and K (code, u, v, width, height), the blank that ends its table, and its
  // trim of 0.5.
  PutBytes(0x00427300, {'O', 0, 128, 12, 16, 'K', 16, 128, 10, 16, 0x20, 0, 0, 0, 0});
  PutF32(0x00440138, 0.5f);
  PutWords(game::kListColours, {90, 100, 110});
  PutWords(game::kTextColour, {200, 150, 100});
  for (u32 a = 0x004401A0; a < 0x004402C0; a += 4) PutF32(a, 1.0f);
}

struct Drawn {
  Packets packets;
  std::vector<menu2d::Sent> sent;
};

// Runs routine with its drawers real on the menu's software GS, the packets kept in d (which,
// like s, outlives the call); lay lays the work area first.
template <typename Lay>
gs::Gs& DrawOnGs(u32 routine, StandIns& s, const Lay& lay, Drawn& d) {
  gs::Gs& gs = menugs::GsForTheMenu();
  menugs::LayPalettes(gs, kPalettes);
  menugs::KeepSends(s, d.sent);
  for (u32 a : {game::kTextPicture, game::kListText, game::kPreviewModelDraw, game::kBrowserDraw,
                game::kSavedPictureUpload, game::kPreviewUpload})
    s.Add(a);
  menu2d::LayBuffers(0);
  LayGuestData();
  Put32(game::kHubPreviewWork, kWork);
  lay();
  Call(routine);
  gs.Finish();
  EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfers have ended";
  d.packets = menu2d::ReadPackets(d.sent);
  return gs;
}

u32 Pixel(const gs::Gs& gs, u32 x, u32 y) { return direct2d::FramePixel(gs, x, y); }

// ---- the list screen and its entry windows ----

// Entry 0 of kind 3 and entry 1 of kind 2, both elements on the screen and shown; the number box
// open; both icons and markers on.
void LayListWork() {
  const u32 w = kWork;
  Put8(w + 2, 1);
  Put8(w + 5, 1);
  Put32(w + 12, 30);
  Put16(w + 34, 1);
  Put8(w + 40, 1);
  Put8(w + 41, 1);
  Put8(w + 43, 0);
  PutF32(w + 44, 96.0f);
  const u8 kinds[] = {3, 2};
  for (u32 i = 0; i < 2; ++i) {
    Put8(w + 26436 + 4 * i, kinds[i]);
    Put8(w + 26437 + 4 * i, static_cast<u8>(i));
    PutElement(w + 64 + 160 * i, {40, 100.0f + 80 * i, 300, 48, 2}, 10 + i);
    PutElement(w + 12864 + 160 * i, {360, 100.0f + 80 * i, 90, 48, 2}, 20 + i);
    for (const u32 e : {w + 64 + 160 * i, w + 12864 + 160 * i}) {
      Put8(e + 34, 1);  // framed, in its +80 colour
      Put8(e + 44, 1);  // the frame shown, at the level 64
      PutF32(e + 36, 64.0f);
    }
  }
  PutElement(w + 26800, {480, 300, 120, 40}, 70);
  PutString(0x00440EC8, "OK");
}

TEST(HubPreviewDrawChain, ListScreenFrameIsItsPacketsPainted) {
  StandIns s;
  Drawn d;
  const gs::Gs& gs = DrawOnGs(game::kListScreen, s, LayListWork, d);
  // Entry 0: label box, index box, plate, the fixed text's font state and its glyphs O and K;
  // entry 1: label box, index box, plate; the number box and its plate; the two icons.
  ASSERT_EQ(d.packets.size(), 13u);
  EXPECT_EQ(menugs::WrongPixels(gs, menugs::PaintedFrame(d.packets, kPalettes)), 0u);
  EXPECT_EQ(s.Calls(game::kTextPicture).size(), 2u) << "the two labels' texts";
  // Entry 0's label box: its interior (columns 41 .. 338, rows 51 .. 73) in its +80 colour
  // (10, 90, 30) added at alpha 128 to the fill (0x44, 0x33, 0x22).
  EXPECT_EQ(Pixel(gs, 200, 60), 0x80408D4Eu);
  // Entry 0's plate at (368, 100 + 24 - 24 + 18) = (368, 118), 40 x 20 (columns 368 .. 407, rows
  // 59 .. 68), in (200, 150, 100) added over the index box's interior (20, 90, 30) added to the
  // fill: red and green clamp at 255, blue 0x22 + 30 + 100.
  EXPECT_EQ(Pixel(gs, 380, 62), 0x80A4FFFFu);
}

TEST(HubPreviewDrawChain, EntryWindowsFrameIsItsPacketsPainted) {
  StandIns s;
  Drawn d;
  const gs::Gs& gs = DrawOnGs(game::kEntryWindows, s, LayListWork, d);
  // The four elements' frames, entry 1's two-piece picture (after its label's frame) and the
  // two markers.
  ASSERT_EQ(d.packets.size(), 7u);
  EXPECT_EQ(menugs::WrongPixels(gs, menugs::PaintedFrame(d.packets, kPalettes)), 0u);
  // Entry 1's two-piece picture at (460, 180 + 12): the left piece 24 x 16 (columns 460 .. 483,
  // rows 96 .. 103). Strength 128 pulses with the counter 30: 30 mod 48 = 30, 48 - 30 = 18,
  // 64 + 18 x 64 / 24 = 112. The darkening pass takes 255 x 56 >> 7 = 111 off the fill (to 0),
  // the glow adds (255, 160, 144) x 112 >> 7 = (223, 140, 126), alpha 112.
  EXPECT_EQ(Pixel(gs, 470, 98), 0x707E8CDFu);
}

// ---- the preview screen ----

// The state's steps done, +19 non-zero (no uploads), the number box, a text panel, a gauge panel
// and the list box open with its markers on; the prompt window's flag set over its closed
// record, the frame box closed.
void LayPreviewWork() {
  const u32 w = kWork;
  Put8(w + 2, 1);
  Put8(w + 5, 1);
  Put8(w + 19, 3);
  Put16(w + 34, 42);
  Put8(w + 26771, 1);
  Put8(w + 26772, 1);
  PutElement(w + 26800, {480, 20, 120, 40}, 70);
  Put32(w + 26876, 128);
  // A text panel at w + 26960 (60, 40), 300 x 100, bands 32 and 24, opaque.
  const u32 t = w + 26960;
  PutVec(t, {60, 40, 300, 100});
  PutVec(t + 16, {100, 50, 300, 200});
  PutBytes(t + 64, {2, 5, 0, 0});
  PutF32(t + 96, 32);
  PutF32(t + 100, 24);
  PutWords(t + 112, {10, 20, 30, 101, 40, 50, 60, 101});
  PutWords(game::kPlacementTable, {0x0024FC3C, 0x0024FC84, 0x0024FCEC, 0x0024FD9C, 0x00123450, 0x0024FC3C});
  // Text panel 2 at w + 28992 + 288, a gauge at rest: box (200, 100, 160, 40), count 45 of 20
  // a block, with the widths of its set-up entries 36 to 44.
  const u32 g = w + 28992 + 288;
  PutVec(g, {200, 100, 160, 40, 200, 100, 160, 40});
  PutBytes(g + 0x20, {3, 7, 0, 0});
  PutWords(g + 0x24, {45, 60, 20});
  PutString(g + 0x30, "OK");
  PutWords(g + 0x50, {5, 99, 119, 128, 211, 148, 76, 128});
  const u32 pieces[][4] = {{36, 12, 2, 3}, {37, 12, 20, 21}, {38, 12, 2, 3},  {39, 12, 20, 21}, {40, 12, 40, 41},
                           {41, 12, 2, 2}, {42, 16, 4, 0},   {43, 16, 0, 0}, {44, 16, 4, 0}};
  for (const auto& p : pieces) {
    PutWords(game::kTopEdge + 32 * p[0] + 8, {p[1], p[2]});
    Put32(game::kTopEdge + 32 * p[0] + 24, p[3]);
  }
  // The frame box at w + 28880: (380, 120), 200 x 60, stripes of 16, open; its texts' rows
  // labelled "OK", every row naming slot 0, whose record holds the name "OK".
  const u32 f = w + 28880;
  PutVec(f, {380, 120, 200, 60});
  PutVec(f + 16, {380, 120, 200, 60});
  PutBytes(f + 32, {2, 3, 0, 0});
  PutF32(f + 36, 16);
  PutWords(f + 48, {5, 99, 119, 128, 2, 77, 99, 100});
  Put32(f + 60, 128);
  PutString(0x00300000, "OK");
  for (u32 i = 0; i < 16; ++i) Put32(game::kRowLabels + 4 * i, 0x00300000);
  Put32(game::kSlotRecords + 32, 0x00300000);
  // The list box at w + 29856: (36, 272, 568, 152), band 16, open and opaque.
  const u32 l = w + 29856;
  PutVec(l, {36, 272, 568, 152});
  PutVec(l + 16, {36, 272, 568, 152});
  PutBytes(l + 32, {1, 5, 0, 1, 1, 1, 0});
  PutF32(l + 64, 16);
  PutWords(l + 80, {11, 12, 13, 128, 21, 22, 23});
  Put32(w + 29964, 64);
  // The list's state at w + 30000: no highlight, the markers' alpha 96.
  Put8(w + 30000 + 23, 0);
  PutF32(w + 30000 + 24, 96.0f);
}

TEST(HubPreviewDrawChain, PreviewScreenFrameIsItsPacketsPainted) {
  StandIns s;
  Drawn d;
  const gs::Gs& gs = DrawOnGs(game::kPreviewScreen, s, LayPreviewWork, d);
  // The number box and its plate; the text panel's band and its title's font state; the frame
  // box's four stripes and its fourteen rows of label and name (each a font state and the
  // glyphs O and K); the gauge's fifteen packets with its label's font state and glyphs; the
  // list panel's band, its title's font state and its three icons; the list box picture.
  ASSERT_EQ(d.packets.size(), 2u + 2 + 4 + 14 * 6 + 18 + 5 + 1);
  EXPECT_EQ(menugs::WrongPixels(gs, menugs::PaintedFrame(d.packets, kPalettes)), 0u);
  EXPECT_EQ(s.Calls(game::kPreviewModelDraw).size(), 1u);
  EXPECT_EQ(s.Calls(game::kListText).size(), 1u);
  // Row 0's label O at (380 + 8, 120 + 4), 11.5 x 15.5 (columns 388 .. 399, rows 62 .. 69), its
  // (200, 150, 100) added over the first stripe's opaque body (5, 99, 119).
  EXPECT_EQ(Pixel(gs, 390, 64), 0x80DBF9CDu);
  // The number box's interior ((70, 40, 60) added to the fill) under the plate at
  // (480 + 8, 20 + 18), 40 x 20 (columns 488 .. 527, rows 19 .. 28), whose (200, 150, 100)
  // adds to it: red clamps at 255.
  EXPECT_EQ(Pixel(gs, 500, 24), 0x80C2F1FFu);
  // The list box picture at (32, 188), 128 x 128 (columns 32 .. 159, rows 94 .. 157), above the
  // list panel: (128 - Cd) x 64 >> 7 + Cd over the fill, alpha 64.
  EXPECT_EQ(Pixel(gs, 100, 120), 0x40515962u);
}

TEST(HubPreviewDrawChain, PreviewOverlayFrameIsItsPacketsPainted) {
  StandIns s;
  Drawn d;
  const gs::Gs& gs = DrawOnGs(game::kPreviewOverlay, s, LayPreviewWork, d);
  ASSERT_EQ(d.packets.size(), 3u) << "the list box's three markers";
  EXPECT_EQ(menugs::WrongPixels(gs, menugs::PaintedFrame(d.packets, kPalettes)), 0u);
  // The upper marker at (36 - 20, 272 + 8), 16 x 12 (columns 16 .. 31, rows 140 .. 145), left of
  // the list panel: (255, 160, 128) x 96 >> 7 = (191, 120, 96) added to the fill, red clamped.
  EXPECT_EQ(Pixel(gs, 20, 142), 0x6082ABFFu);
}

}  // namespace
}  // namespace zo2zori::testing
