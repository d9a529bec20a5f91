// What the tests and the benchmark of the picture blending share: recorded pictures built run by
// run, the 640 x 448 screen of one XYOFFSET_1 in 12.4 coordinates, and the packets the scenes
// draw with (flat sprites, Gouraud triangles, textured perspective triangles).
#pragma once

#include <initializer_list>
#include <vector>

#include "host/gs/gs.h"
#include "host/gs/gs_blend.h"
#include "tests/gs/gs_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::blend_kit {

using gs_kit::Gif;

// The screen's offset: pixel (0, 0) at 12.4 (kOfx, kOfy), the centre of 640 x 448 at 0x8000.
constexpr u32 kOfx = 0x8000 - 320 * 16, kOfy = 0x8000 - 224 * 16;
constexpr u64 kXyoffset = kOfx | static_cast<u64>(kOfy) << 32;
inline u32 X(double px) { return static_cast<u32>(kOfx + px * 16); }
inline u32 Y(double py) { return static_cast<u32>(kOfy + py * 16); }
inline GsBlendOptions Options() { return GsBlendOptionsFor(kXyoffset); }

// A recorded picture, one 'W' record per run of a path.
struct Picture {
  GsPicture p;

  Picture& Run(int path, const std::vector<u32>& words) {
    std::vector<u32>& list = p.words[path - 1];
    p.packets.push_back(GsPicture::Packet{'W', static_cast<u8>(path), 0, 0, static_cast<u32>(list.size()),
                                          static_cast<u32>(words.size())});
    list.insert(list.end(), words.begin(), words.end());
    return *this;
  }
  Picture& Run(int path, const Gif& g) { return Run(path, g.w); }
  Picture& Reg(u32 reg, u64 value) {
    p.packets.push_back(GsPicture::Packet{'R', 0, reg, value, 0, 0});
    return *this;
  }
};

// A flat sprite in 12.4 coordinates: RGBAQ, XYZ2, XYZ2 (PRIM from an earlier write, or from the
// tag when prim is not 0: PRE set).
inline Gif& Sprite(Gif& g, u32 x0, u32 y0, u32 x1, u32 y1, u32 red = 200, u32 z = 0, u32 prim = 0) {
  g.TagQ(1, 0, 3, gs_kit::Regs({1, 5, 5}), false, prim != 0, prim);
  g.Rgbaq(red, 40, 40, 128).Xyz2(x0, y0, z).Xyz2(x1, y1, z);
  return g;
}

// A Gouraud triangle: three (RGBAQ, XYZ2) loops.
struct Corner {
  u32 x, y, z;
  u32 r, g, b;
};
inline Gif& Triangle(Gif& g, const Corner (&c)[3], u32 prim = 0) {
  g.TagQ(3, 0, 2, gs_kit::Regs({1, 5}), false, prim != 0, prim);
  for (const Corner& k : c) g.Rgbaq(k.r, k.g, k.b, 128).Xyz2(k.x, k.y, k.z);
  return g;
}

// A textured triangle with perspective: three (ST, RGBAQ, XYZ2) loops.
struct Textured {
  float s, t, q;
  u32 x, y, z;
};
inline Gif& PerspectiveTriangle(Gif& g, const Textured (&c)[3], u32 prim = 0) {
  g.TagQ(3, 0, 3, gs_kit::Regs({2, 1, 5}), false, prim != 0, prim);
  for (const Textured& k : c) g.St(k.s, k.t, k.q).Rgbaq(128, 128, 128, 128).Xyz2(k.x, k.y, k.z);
  return g;
}

}  // namespace zo2zori::testing::blend_kit
