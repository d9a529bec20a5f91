// The software GS as the menu 2D drawers of lifted_017 draw into it, for the tests that send
// their packets for real: the game's functions with the game layer's send override (DMA channel 2
// into the software GS, 4:3 so no widescreen rewrite), the frame of the submenu kit, and the
// palette of the sprite set-ups' 4-bit texture (TEX0 0x8007908621412B30: PSMT4, CBP 0x3C84, CT32)
// laid all 0x80808080, so that every texel modulates the vertex colour to itself.
#pragma once

#include <functional>

#include "game/widescreen.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/game_functions.h"

namespace zo2zori::testing::menugs {

inline constexpr u32 kClutBlock = 0x3C84;

inline gs::Gs& GsForTheMenu() {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  for (u32 y = 0; y < 2; ++y)
    for (u32 x = 0; x < 8; ++x) gs.memory.Write(kClutBlock, 1, x, y, 0, 0x80808080);
  return gs;
}

// The frame pixels that differ from expected(x, y).
inline u32 WrongPixels(const gs::Gs& gs, const std::function<u32(u32, u32)>& expected) {
  u32 wrong = 0;
  for (u32 y = 0; y < direct2d::kFrameHeight; ++y)
    for (u32 x = 0; x < direct2d::kFrameWidth; ++x) wrong += direct2d::FramePixel(gs, x, y) != expected(x, y);
  return wrong;
}

}  // namespace zo2zori::testing::menugs
