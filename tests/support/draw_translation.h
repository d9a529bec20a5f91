// A GS primitive as a renderer draw, for the tests that drive a renderer (or the bridge) with what
// the software GS draws: the draw state from the drawing registers, and the vertices as one
// triangle or, for a sprite, two. It follows the bridge's own rules for both (the defaults of a
// value-initialised state, UV as s = U / (16 x width) with q 1, the sprite's corners), but knows
// nothing of targets, containers or texture handles: the caller fills those in.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

struct TranslatedDraw {
  ps2gpu::GsDrawState state;
  std::vector<ps2gpu::GsVertex> vertices;
  u32 zpsm = 48;   // the depth buffer's format
  u32 tbp = 0, tbw = 0, tpsm = 0;
  // The rectangle the draw can touch, [left, right) x [top, bottom); empty when it misses the
  // scissor or the target.
  u32 left = 0, right = 0, top = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

inline bool SixteenBit(u32 psm) { return psm == 0x02 || psm == 0x0A || psm == 0x32 || psm == 0x3A; }

inline TranslatedDraw TranslateDraw(const gs::Gs::DrawCall& call) {
  TranslatedDraw d;
  ps2gpu::GsDrawState& s = d.state;
  const gs::Context& c = *call.context;
  const u64 prim = call.prim;
  const u32 type = prim & 7;
  s.fbp = c.frame & 0x1FF;
  s.fbw = std::max<u32>((c.frame >> 16) & 0x3F, 1);
  s.psm = (c.frame >> 24) & 0x3F;
  s.fbmsk = static_cast<u32>(c.frame >> 32);
  s.width = std::min<u32>(s.fbw * 64, 2048);
  s.height = SixteenBit(s.psm) ? 1024 : 512;
  s.scissor_x0 = c.scissor & 0x7FF, s.scissor_x1 = (c.scissor >> 16) & 0x7FF;
  s.scissor_y0 = (c.scissor >> 32) & 0x7FF, s.scissor_y1 = (c.scissor >> 48) & 0x7FF;
  s.sprite = type == 6;
  s.gouraud = s.sprite ? 1 : (prim >> 3) & 1;
  s.textured = (prim >> 4) & 1;
  const u32 tw = 1u << std::min<u32>((c.tex0 >> 26) & 15, 10), th = 1u << std::min<u32>((c.tex0 >> 30) & 15, 10);
  d.tbp = c.tex0 & 0x3FFF, d.tbw = (c.tex0 >> 14) & 0x3F, d.tpsm = (c.tex0 >> 20) & 0x3F;
  if (s.textured) {
    s.tfx = (c.tex0 >> 35) & 3, s.tcc = (c.tex0 >> 34) & 1;
    const i32 k = static_cast<i32>(static_cast<u32>((c.tex1 >> 32) & 0xFFF) << 20) >> 20;
    const u32 mmin = (c.tex1 >> 6) & 7;
    s.bilinear = k < 1 ? (c.tex1 >> 5) & 1 : (mmin == 1 || mmin == 4 || mmin == 5);
    s.wms = c.clamp & 3, s.wmt = (c.clamp >> 2) & 3;
    s.minu = (c.clamp >> 4) & 0x3FF, s.maxu = (c.clamp >> 14) & 0x3FF;
    s.minv = (c.clamp >> 24) & 0x3FF, s.maxv = (c.clamp >> 34) & 0x3FF;
    s.tw = tw, s.th = th;
    const u32 tpsm = d.tpsm;
    s.tex_format = tpsm == 0 ? 0 : tpsm == 1 ? 1 : tpsm == 2 || tpsm == 10 ? 2 : 3;
    s.ta0 = call.texa & 0xFF, s.ta1 = (call.texa >> 32) & 0xFF, s.aem = (call.texa >> 15) & 1;
  }
  const u32 test = static_cast<u32>(c.test);
  s.alpha_test = test & 1, s.atst = (test >> 1) & 7, s.aref = (test >> 4) & 0xFF, s.afail = (test >> 12) & 3;
  s.date = s.psm == 1 ? 0 : (test >> 14) & 1, s.datm = (test >> 15) & 1;
  s.blend = (prim >> 6) & 1;
  s.blend_a = std::min<u32>(c.alpha & 3, 2), s.blend_b = std::min<u32>((c.alpha >> 2) & 3, 2);
  s.blend_c = std::min<u32>((c.alpha >> 4) & 3, 2), s.blend_d = std::min<u32>((c.alpha >> 6) & 3, 2);
  s.fix = (c.alpha >> 32) & 0xFF;
  s.pabe = call.pabe;
  s.fog = (prim >> 5) & 1, s.fogcol = call.fogcol & 0xFFFFFF;
  d.zpsm = 48 + ((c.zbuf >> 24) & 15);
  const u32 largest = d.zpsm == 48 ? 0xFFFFFFFF : d.zpsm == 49 ? 0xFFFFFF : 0xFFFF;
  s.depth_write = (!s.alpha_test || s.atst != 0 || s.afail == 2) && !((c.zbuf >> 32) & 1);
  s.ztst = (test >> 17) & 3;
  s.depth_test = ((test >> 16) & 1) && !(s.ztst == 1 && !s.depth_write);
  s.zbp = c.zbuf & 0x1FF;

  const bool fst = (prim >> 8) & 1;
  auto vertex = [&](const gs::Vertex& v) {
    ps2gpu::GsVertex g;
    g.x = v.x, g.y = v.y, g.z = std::min(v.z, largest);
    g.rgba = v.r | v.g << 8 | v.b << 16 | static_cast<u32>(v.a) << 24;
    g.s = fst ? static_cast<float>(v.u) / (16.0f * static_cast<float>(tw)) : v.s;
    g.t = fst ? static_cast<float>(v.v) / (16.0f * static_cast<float>(th)) : v.t;
    g.q = fst ? 1.0f : v.q;
    g.fog = v.fog;
    return g;
  };
  if (type == 6) {
    const ps2gpu::GsVertex a = vertex(call.vertices[0]), b = vertex(call.vertices[1]);
    auto corner = [&](bool right, bool low, bool first) {
      ps2gpu::GsVertex v = b;
      v.x = right ? b.x : a.x, v.y = low ? b.y : a.y;
      v.s = right ? b.s : a.s, v.t = low ? b.t : a.t;
      v.q = first ? a.q : b.q;
      return v;
    };
    d.vertices = {corner(false, false, true), corner(true, false, false), corner(false, true, false),
                  corner(true, false, false), corner(true, true, false),  corner(false, true, false)};
  } else {
    for (u32 i = 0; i < 3; ++i) d.vertices.push_back(vertex(call.vertices[i]));
  }
  float lo_x = 1e30f, hi_x = -1e30f, lo_y = 1e30f, hi_y = -1e30f;
  for (const ps2gpu::GsVertex& v : d.vertices) {
    lo_x = std::min(lo_x, v.x), hi_x = std::max(hi_x, v.x);
    lo_y = std::min(lo_y, v.y), hi_y = std::max(hi_y, v.y);
  }
  auto clamp = [](float v, u32 limit) {
    return static_cast<u32>(std::clamp<float>(v, 0.0f, static_cast<float>(limit)));
  };
  d.left = std::max(s.scissor_x0, clamp(std::floor(lo_x), s.width));
  d.right = std::min(s.scissor_x1 + 1, clamp(std::ceil(hi_x), s.width));
  d.top = std::max(s.scissor_y0, clamp(std::floor(lo_y), s.height));
  d.bottom = std::min(s.scissor_y1 + 1, clamp(std::ceil(hi_y), s.height));
  return d;
}

// Moves a translated draw right and down inside a containing target.
inline void MoveDraw(TranslatedDraw* d, u32 container_bp, u32 cols, u32 rows) {
  d->state.fbp = container_bp;
  for (ps2gpu::GsVertex& v : d->vertices) {
    v.x += static_cast<float>(cols);
    v.y += static_cast<float>(rows);
  }
  d->state.scissor_x0 += cols, d->state.scissor_x1 += cols;
  d->state.scissor_y0 += rows, d->state.scissor_y1 += rows;
  d->left += cols, d->right += cols, d->top += rows, d->bottom += rows;
}

// The texture decode request for the draw's texture in GS memory, with its mip levels when it
// is mipmapped.
inline ps2gpu::GsTextureDecode DecodeRequest(const gs::Context& c, u64 texa, u32 levels) {
  ps2gpu::GsTextureDecode d;
  d.tbp = c.tex0 & 0x3FFF, d.tbw = (c.tex0 >> 14) & 0x3F, d.psm = (c.tex0 >> 20) & 0x3F;
  d.tw = 1u << std::min<u32>((c.tex0 >> 26) & 15, 10), d.th = 1u << std::min<u32>((c.tex0 >> 30) & 15, 10);
  d.wms = c.clamp & 3, d.wmt = (c.clamp >> 2) & 3;
  d.minu = (c.clamp >> 4) & 0x3FF, d.maxu = (c.clamp >> 14) & 0x3FF;
  d.minv = (c.clamp >> 24) & 0x3FF, d.maxv = (c.clamp >> 34) & 0x3FF;
  d.texa_lo = static_cast<u32>(texa) & 0x80FF, d.ta1 = static_cast<u32>(texa >> 32) & 0xFF, d.csa = (c.tex0 >> 56) & 31;
  const gs::Levels l = gs::LevelsOf(c);
  d.levels = std::min(levels, l.count);
  for (u32 i = 1; i < d.levels; ++i) d.level_tbp[i] = l.base[i], d.level_tbw[i] = l.width[i];
  return d;
}

}  // namespace zo2zori::testing
