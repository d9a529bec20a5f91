// The software GS as the menu 2D drawers of lifted_017 draw into it, for the tests that send
// their packets for real: the game's functions with the game layer's send override (DMA channel 2
// into the software GS, 4:3 so no widescreen rewrite), the frame of the submenu kit, and the
// palette of the sprite set-ups' 4-bit texture (TEX0 0x8007908621412B30: PSMT4, CBP 0x3C84, CT32)
// laid all 0x80808080, so that every texel modulates the vertex colour to itself.
#pragma once

#include <functional>

#include "game/widescreen.h"
#include "generated/guest/names.h"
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

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lifted/context.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::menugs {

// The palettes at the given blocks laid 16 x 16 with 0x80808080 (the 256 entries of an 8-bit
// texture, the first 16 of a 4-bit one), so that every texel modulates the vertex colour to itself.
inline void LayPalettes(gs::Gs& gs, const std::vector<u32>& blocks) {
  for (const u32 b : blocks)
    for (u32 y = 0; y < 16; ++y)
      for (u32 x = 0; x < 16; ++x) gs.memory.Write(b, 1, x, y, 0, 0x80808080);
}

// The PATH3 send seen on its way: each packet's words are kept, then the game's own send (its
// translated row, DMA channel 2 into the software GS) runs on the same registers, as the game
// layer's send override does at 4:3.
inline void KeepSends(StandIns& s, std::vector<menu2d::Sent>& sent) {
  s.Add(game::kGifSend, [&sent](lifted::Context& c) {
    const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]), qwc = static_cast<u32>(c.gpr[lifted::kA1]);
    sent.push_back({a0, GetWords(a0, 4 * qwc)});
    GameFunction(game::kGifSend)(c);
  });
}

// The frame that the packets' sprites, as the independent GIF reader reads them (one list of
// lines a packet, menu2d::ReadPackets), give when painted in turn over kFill with the menu's
// offsets (1728, 1936, or those an XYOFFSET_1 of the packets sets) and the 640 x 224 scissor: a sprite covers the
// columns from its left edge up to, not with, its right one (edges rounded up to whole pixels), rows likewise; its
// colour is the second vertex's; textures are the palettes of `palettes` (the texel 0x80808080: modulate keeps the
// vertex colour and alpha, decal gives 0x80 and, with TCC, alpha 0x80); the alpha test with its AFAIL and the blend ((A
// - B) x C >> 7) + D per channel, clamped, come from TEST_1 and ALPHA_1; the written alpha is the fragment's; the depth
// test ALWAYS, or GREATER over the Z buffer held at zero (Z writes masked, the test clears it), passing where the
// sprite's Z, the second vertex's, is above zero. XYZF2 vertices are read as XYZ2 ones. What the painter does not model
// (other primitives, registers, tests, texture formats) fails the test, naming it.
inline std::vector<u32> PaintedFrame(const std::vector<std::vector<std::string>>& packets,
                                     const std::vector<u32>& palettes) {
  const u32 width = direct2d::kFrameWidth, height = direct2d::kFrameHeight;
  std::vector<u32> frame(width * height, direct2d::kFill);
  u64 prim = 0, alpha = 0, test = 0, tex0 = 0;
  u32 colour = 0, vertices = 0, first_x = 0, first_y = 0;
  i32 ox = 1728 * 16, oy = 1936 * 16;
  auto paint = [&](u32 x0, u32 y0, u32 x1, u32 y1, u32 z) {
    if ((prim & 7) != 6) {
      ADD_FAILURE() << "the painter draws sprites only, not primitive " << (prim & 7);
      return;
    }
    if ((prim & 0x80) != 0) ADD_FAILURE() << "the painter does not model antialiasing";
    auto edge = [](i32 v, i32 o) { return (v - o + 15) >> 4; };  // rounded up
    const i32 left = std::max(edge(static_cast<i32>(std::min(x0, x1)), ox), 0),
              right = std::min(edge(static_cast<i32>(std::max(x0, x1)), ox), static_cast<i32>(width)),
              top = std::max(edge(static_cast<i32>(std::min(y0, y1)), oy), 0),
              bottom = std::min(edge(static_cast<i32>(std::max(y0, y1)), oy), static_cast<i32>(height));
    u32 cs[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}, as = colour >> 24;
    if ((prim & 0x10) != 0) {
      const u32 psm = (tex0 >> 20) & 0x3F, cbp = (tex0 >> 37) & 0x3FFF, cpsm = (tex0 >> 51) & 0xF,
                tfx = (tex0 >> 35) & 3;
      const bool tcc = ((tex0 >> 34) & 1) != 0;
      if ((psm != 0x13 && psm != 0x14) || cpsm != 0 ||
          std::find(palettes.begin(), palettes.end(), cbp) == palettes.end()) {
        ADD_FAILURE() << std::hex << "the painter does not model the texture of TEX0 " << tex0;
      }
      if (tfx == 1) {
        cs[0] = cs[1] = cs[2] = 0x80;
        if (tcc) as = 0x80;
      } else if (tfx != 0) {
        ADD_FAILURE() << "the painter does not model texture function " << tfx;
      }
    }
    // A failing alpha test: AFAIL KEEP and ZB_ONLY leave the frame, FB_ONLY writes it (Z writes
    // are masked), RGB_ONLY writes it but its alpha.
    bool keep_alpha = false;
    if ((test & 1) != 0) {
      const u32 atst = (test >> 1) & 7, aref = (test >> 4) & 0xFF, afail = (test >> 12) & 3;
      const bool pass[8] = {false, true, as < aref, as <= aref, as == aref, as >= aref, as > aref, as != aref};
      if (!pass[atst]) {
        if (afail == 0 || afail == 2) return;
        keep_alpha = afail == 3;
      }
    }
    if (((test >> 14) & 1) != 0) ADD_FAILURE() << "the painter does not model the destination alpha test";
    if (((test >> 16) & 1) != 0) {
      const u64 ztst = (test >> 17) & 3;
      if (ztst == 3 && z == 0) return;
      if (ztst != 1 && ztst != 3) ADD_FAILURE() << "the painter models ZTST ALWAYS and GREATER only";
    }
    for (i32 y = top; y < bottom; ++y)
      for (i32 x = left; x < right; ++x) {
        u32& px = frame[static_cast<u32>(y) * width + static_cast<u32>(x)];
        u32 out = keep_alpha ? px & 0xFF000000 : as << 24;
        for (u32 k = 0; k < 3; ++k) {
          i32 v = static_cast<i32>(cs[k]);
          if ((prim & 0x40) != 0) {
            const i32 cd = static_cast<i32>((px >> (8 * k)) & 0xFF);
            auto pick = [&](u64 sel) { return sel == 0 ? static_cast<i32>(cs[k]) : sel == 1 ? cd : 0; };
            const u64 csel = (alpha >> 4) & 3;
            const i32 c = csel == 0   ? static_cast<i32>(as)
                          : csel == 1 ? static_cast<i32>(px >> 24)
                                      : static_cast<i32>((alpha >> 32) & 0xFF);
            v = ((pick(alpha & 3) - pick((alpha >> 2) & 3)) * c >> 7) + pick((alpha >> 6) & 3);
          }
          out |= static_cast<u32>(std::clamp(v, 0, 255)) << (8 * k);
        }
        px = out;
      }
  };
  for (const auto& packet : packets)
    for (const std::string& line : packet) {
      std::istringstream in(line);
      std::string kind;
      in >> kind >> std::hex;
      if (kind == "tag") {
        u64 nloop = 0, eop = 0, pre = 0, p = 0;
        in >> nloop >> eop >> pre >> p;
        if (pre != 0) {
          prim = p;
          vertices = 0;
        }
      } else if (kind == "ad") {
        u64 reg = 0, lo = 0, hi = 0;
        in >> reg >> lo >> hi;
        const u64 value = lo | hi << 32;
        if (reg == 0x42) {
          alpha = value;
        } else if (reg == 0x47) {
          test = value;
        } else if (reg == 0x06) {
          tex0 = value;
        } else if (reg == 0x00) {
          prim = value;
          vertices = 0;
        } else if (reg == 0x18) {
          ox = static_cast<i32>(value & 0xFFFF);
          oy = static_cast<i32>((value >> 32) & 0xFFFF);
        } else if (reg != 0x14 && reg != 0x3F) {
          ADD_FAILURE() << "the painter does not model the A+D register " << line;
        }
      } else if (kind == "rgbaq") {
        u32 r = 0, g = 0, b = 0, a = 0;
        in >> r >> g >> b >> a;
        colour = r | g << 8 | b << 16 | a << 24;
      } else if (kind == "xyz2" || kind == "xyzf2") {
        u32 x = 0, y = 0, z = 0, f = 0, adc = 0;
        in >> x >> y >> z;
        if (kind == "xyzf2") in >> f;
        in >> adc;
        if (adc != 0) ADD_FAILURE() << "the painter does not model a vertex with ADC: " << line;
        if (vertices++ % 2 == 0) {
          first_x = x;
          first_y = y;
        } else {
          paint(first_x, first_y, x, y, z);
        }
      } else if (kind != "uv" && kind != "st" && kind != "end") {
        ADD_FAILURE() << "the painter does not read " << line;
      }
    }
  return frame;
}

// The frame pixels of the software GS that differ from the painted frame.
inline u32 WrongPixels(const gs::Gs& gs, const std::vector<u32>& painted) {
  return WrongPixels(gs, [&](u32 x, u32 y) { return painted[y * direct2d::kFrameWidth + x]; });
}

}  // namespace zo2zori::testing::menugs
