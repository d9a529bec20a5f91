// What the rasteriser, pipeline and record tests share: register writes through the GIF decoder's
// register path, vertices in window pixels (XYOFFSET 0), the drawing registers' fields and a
// digest of GS memory.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::draw_kit {

inline gs::Gs& G() { return gs::TheGs(); }

// Register writes as a GIF packet's A+D data would make them.
inline void Regs(std::initializer_list<std::pair<u32, u64>> writes) {
  for (const auto& [reg, value] : writes) G().WriteRegister(reg, value);
}

inline u64 Xyz(float x, float y, u32 z = 0) {
  const u32 fx = static_cast<u32>(static_cast<i32>(x * 16.0f)) & 0xFFFF;
  const u32 fy = static_cast<u32>(static_cast<i32>(y * 16.0f)) & 0xFFFF;
  return fx | fy << 16 | static_cast<u64>(z) << 32;
}

inline u64 Rgba(u32 r, u32 g, u32 b, u32 a) {
  const float q = 1.0f;
  u32 qb;
  std::memcpy(&qb, &q, 4);
  return r | g << 8 | b << 16 | a << 24 | static_cast<u64>(qb) << 32;
}

inline u64 Prim(u32 type, bool iip = false, bool tme = false, bool fge = false, bool abe = false, bool fst = false) {
  return type | iip << 3 | tme << 4 | fge << 5 | abe << 6 | fst << 8;
}

inline u64 Frame(u32 fbp, u32 fbw, u32 psm = 0, u32 fbmsk = 0) {
  return fbp | fbw << 16 | psm << 24 | static_cast<u64>(fbmsk) << 32;
}

inline u64 Scissor(u32 x0, u32 x1, u32 y0, u32 y1) {
  return x0 | x1 << 16 | static_cast<u64>(y0) << 32 | static_cast<u64>(y1) << 48;
}

inline u64 Tex0(u32 tbp, u32 tbw, u32 psm, u32 tw, u32 th, u32 tcc = 0, u32 tfx = 0) {
  return tbp | tbw << 14 | psm << 20 | tw << 26 | static_cast<u64>(th) << 30 | static_cast<u64>(tcc) << 34 |
         static_cast<u64>(tfx) << 35;
}

inline u64 Alpha(u32 a, u32 b, u32 c, u32 d, u32 fix = 0) {
  return a | b << 2 | c << 4 | d << 6 | static_cast<u64>(fix) << 32;
}

// A CT32 frame at page 0, width fbw x 64, scissor w x h, no tests: the usual start.
inline void Canvas(u32 fbw, u32 w, u32 h) {
  Regs({{0x4C, Frame(0, fbw)}, {0x40, Scissor(0, w - 1, 0, h - 1)}, {0x18, 0}, {0x47, 0}});
}

inline void Sprite(float x0, float y0, float x1, float y1, u64 colour, u64 prim = Prim(6)) {
  Regs({{0x00, prim}, {0x01, colour}, {0x05, Xyz(x0, y0)}, {0x05, Xyz(x1, y1)}});
}

inline u32 Pixel(u32 x, u32 y, u32 fbw = 1, u32 base = 0, u32 psm = 0) {
  G().FinishJobs();
  return G().memory.Read(base, fbw, x, y, psm);
}

inline u64 MemoryHash() {
  u64 h = 1469598103934665603ull;
  const u8* m = G().memory.Data();
  for (u32 i = 0; i < gs::kMemoryBytes; ++i) h = (h ^ m[i]) * 1099511628211ull;
  return h;
}

}  // namespace zo2zori::testing::draw_kit
