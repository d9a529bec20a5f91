// The preview's sprite drawers F_00257F90 (list box picture) and F_00257710 (number plate)
// (generated/guest/lifted_017/002551a8.cpp) drawn for real: the translated sprite writer
// F_00248660 writes their sprites, the sender F_00248778 hands each packet over DMA channel 2 (the
// game layer's override) to the software GS, and the frame in GS memory is checked pixel by pixel.
// Every texel of the textures the drawers name is laid with one palette colour, so the expected
// pixels follow from the GS's modulate and blend rules: (A - B) x C / 128 + D per channel.
#include <gtest/gtest.h>

#include <string>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// The menu's GS with the palette at clut filled with colour (16 x 16 CT32 entries).
gs::Gs& GsWithPalette(u32 clut, u32 colour) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  for (u32 y = 0; y < 16; ++y)
    for (u32 x = 0; x < 16; ++x) gs.memory.Write(clut, 1, x, y, 0, colour);
  return gs;
}

u32 Channel(u32 pixel, u32 k) { return (pixel >> (8 * k)) & 0xFF; }

// (A - B) x C >> 7 + D on each colour channel, clamped to 0..255, with the source alpha kept.
u32 Blend(u32 source, u32 dest, bool subtract_dest, u32 alpha) {
  u32 out = alpha << 24;
  for (u32 k = 0; k < 3; ++k) {
    const int a = static_cast<int>(Channel(source, k)), b = subtract_dest ? static_cast<int>(Channel(dest, k)) : 0;
    int v = ((a - b) * static_cast<int>(alpha) >> 7) + static_cast<int>(Channel(dest, k));
    v = v < 0 ? 0 : v > 255 ? 255 : v;
    out |= static_cast<u32>(v) << (8 * k);
  }
  return out;
}

// The list box picture at (32, 188), 128 x 128: frame columns 32..159, rows 94..157, blended
// over the fill with the texel colour 0x80406020 (modulated by 128 to itself) and alpha a0.
TEST(ListBoxPictureOnGs, TheSquareLandsInTheFrame) {
  for (u32 alpha : {128u, 64u}) {
    SCOPED_TRACE(alpha);
    ResetRuntime();
    gs::Gs& gs = GsWithPalette(0x3DB8, 0x80406020);
    menu2d::LayBuffers(1);
    PutWords(0x00427C40, {0, 0, 16, 8, 128 * 16, 128 * 16, 0, 0});
    PutF32(0x004402B0, 1.0f);
    Call(game::kListBoxPicture, {alpha}, Returns::kNothing, {32.0f, 188.0f});
    gs.Finish();
    EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfer has ended";
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    const u32 texel = Blend(0x80406020, direct2d::kFill, true, alpha);
    EXPECT_EQ(direct2d::WrongPixels(gs, 32, 94, 160, 158, texel, true), 0u);
  }
}

// A plate of 40 x 20 at (100, 100) (columns 100..139, rows 50..59) and the digit 7's glyph of
// 12 x 10 at (150, 88) (columns 150..161, rows 44..48), drawn additively with the colour of
// 0x427200 and alpha 64 over the fill; the texels modulate by 128 to the colour.
TEST(NumberPlateOnGs, PlateAndDigitLandInTheFrame) {
  gs::Gs& gs = GsWithPalette(0x3C84, 0x80808080);
  menu2d::LayBuffers(0);
  PutWords(game::kPlateSetup, {0, 0, 40, 20, 40 * 16, 20 * 16, 0, 0});
  PutBytes(game::kOneDigit + 4 * 7, {0, 0, 12, 10});
  PutWords(game::kTextColour, {200, 150, 100});
  PutF32(0x004402A4, 1.0f);
  Call(game::kPlate, {7, 64}, Returns::kNothing, {100.0f, 100.0f});
  gs.Finish();
  EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfer has ended";
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  const u32 lit = Blend(0x006496C8, direct2d::kFill, false, 64);
  u32 wrong = 0;
  for (u32 y = 0; y < direct2d::kFrameHeight; ++y)
    for (u32 x = 0; x < direct2d::kFrameWidth; ++x) {
      const bool plate = x >= 100 && x < 140 && y >= 50 && y < 60;
      const bool digit = x >= 150 && x < 162 && y >= 44 && y < 49;
      wrong += (direct2d::FramePixel(gs, x, y) & 0xFFFFFF) != ((plate || digit ? lit : direct2d::kFill) & 0xFFFFFF);
    }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace zo2zori::testing
