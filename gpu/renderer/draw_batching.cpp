// Draw batching: the bridge's triangles, sprites and runs converted into GPU vertices and gathered
// into one batch while their states are equal; what the batch's feedback, shader-blended and
// two-pass draws drew and read (so that the flush copies just that, and a draw that would read
// what the batch drew flushes it first); at raised resolutions a texture range per vertex that
// keeps upscaled sprites and flat quads inside their own texels; the scale and its rule; and the
// plain texture upload.
//
// The common draw costs one comparison of the 208-byte state, one copy of it and a linear
// conversion of its vertices; nothing is recorded for the GPU until the batch is flushed.
#include <cmath>
#include <cstring>

#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

constexpr u32 kRegionClamp = 2;
constexpr u32 kRegionRepeat = 3;
constexpr u64 kNeighbourSearch = 256;

// A float position or texel coordinate as a signed pixel number, held inside a range where sums
// of two cannot overflow.
i32 ToPixel(double v) {
  if (!(v > -1e9)) return -1000000000;  // also NaN
  if (v > 1e9) return 1000000000;
  return static_cast<i32>(v);
}

float OverQ(float value, float q) { return value / (q == 0.0f ? 1.0f : q); }

// Widens an inclusive rectangle (set or not) by another.
void Widen(bool* set, i32* r, i32 x0, i32 y0, i32 x1, i32 y1) {
  if (!*set) {
    r[0] = x0, r[1] = y0, r[2] = x1, r[3] = y1;
    *set = true;
    return;
  }
  r[0] = std::min(r[0], x0), r[1] = std::min(r[1], y0);
  r[2] = std::max(r[2], x1), r[3] = std::max(r[3], y1);
}

// [a0, a1) x [b0, b1) meets the inclusive rectangle r.
bool Meets(const i32* r, i32 a0, i32 b0, i32 a1, i32 b1) { return a1 > r[0] && b1 > r[1] && a0 <= r[2] && b0 <= r[3]; }

bool Near(float a, float b) { return std::fabs(a - b) <= std::max(std::fabs(b), 1.0f) * 0.0001f; }

bool SameCorner(const GsVertex& a, const GsVertex& b) { return a.x == b.x && a.y == b.y && a.s == b.s && a.t == b.t; }

// The texel span [lo, hi] a feedback draw can read along one axis by its wrap mode; false when
// the wrap can reach any texel.
bool Reach(u32 mode, i32 t0, i32 t1, i32 size, u32 min_value, u32 max_value, i32* lo, i32* hi) {
  const i32 last = t1 - 1;
  if (mode == kRegionClamp) {
    const i32 a = static_cast<i32>(std::min<u32>(min_value, 0x7FFFFFFF));
    const i32 b = static_cast<i32>(std::min<u32>(max_value, 0x7FFFFFFF));
    *lo = std::clamp(t0, std::min(a, b), std::max(a, b));
    *hi = std::clamp(last, std::min(a, b), std::max(a, b));
    return true;
  }
  if (mode == 1) {  // CLAMP
    *lo = std::clamp(t0, 0, size - 1);
    *hi = std::clamp(last, 0, size - 1);
    return true;
  }
  if (mode == 0 && t0 >= 0 && t1 <= size) {  // REPEAT inside the texture
    *lo = t0;
    *hi = last;
    return true;
  }
  return false;
}

}  // namespace

u8 SourceAlphaHigh(const GsDrawState& s, const GsVertex* v, u64 n) {
  if (s.blend != 1 || s.blend_c != 0 || s.blend_a == s.blend_b) return 0;
  u32 vertex = 0;
  for (u64 i = 0; i < n; ++i) vertex = std::max(vertex, v[i].rgba >> 24);
  if (s.textured != 1 || s.tcc == 0) return vertex > 128 ? 1 : 0;
  // The texture's alpha as far as its format tells: 24-bit texels take TA0 (or 0), 16-bit ones TA0
  // or TA1; any other may hold up to 0xFF.
  u32 texel = 255;
  if (s.tex_format == 1) texel = s.ta0 & 0xFF;
  if (s.tex_format == 2) texel = std::max(s.ta0 & 0xFF, s.ta1 & 0xFF);
  const u32 alpha = s.tfx == 0 ? texel * vertex / 128 : s.tfx == 2 ? texel + vertex : texel;
  return alpha > 128 ? 1 : 0;
}

bool SameBatch(const GsDrawState& a, const GsDrawState& b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return true;
  if (a.options != b.options || a.fbp != b.fbp || a.fbw != b.fbw || a.psm != b.psm || a.fbmsk != b.fbmsk ||
      a.scissor_x0 != b.scissor_x0 || a.scissor_y0 != b.scissor_y0 || a.scissor_x1 != b.scissor_x1 ||
      a.scissor_y1 != b.scissor_y1 || a.textured != b.textured) {
    return false;
  }
  if (a.textured == 1 &&
      (a.texture != b.texture || a.tfx != b.tfx || a.tcc != b.tcc || a.bilinear != b.bilinear || a.mip != b.mip ||
       a.wms != b.wms || a.wmt != b.wmt || a.minu != b.minu || a.maxu != b.maxu || a.minv != b.minv ||
       a.maxv != b.maxv || a.tw != b.tw || a.th != b.th || a.from_target != b.from_target ||
       a.source_fbp != b.source_fbp || a.source_fbw != b.source_fbw || a.source_psm != b.source_psm ||
       a.tex_format != b.tex_format || a.ta0 != b.ta0 || a.ta1 != b.ta1 || a.aem != b.aem)) {
    return false;
  }
  if (a.alpha_test != b.alpha_test) return false;
  if (a.alpha_test == 1 && (a.atst != b.atst || a.aref != b.aref || a.afail != b.afail)) return false;
  if (a.blend != b.blend) return false;
  if (a.blend == 1 && (a.blend_a != b.blend_a || a.blend_b != b.blend_b || a.blend_c != b.blend_c ||
                       a.blend_d != b.blend_d || a.fix != b.fix || a.pabe != b.pabe || a.colclamp != b.colclamp ||
                       a.alpha_high != b.alpha_high)) {
    return false;
  }
  if (a.depth_test != b.depth_test) return false;
  if (a.depth_test == 1 && (a.zbp != b.zbp || a.ztst != b.ztst || a.depth_write != b.depth_write)) return false;
  if (a.fog != b.fog || (a.fog == 1 && a.fogcol != b.fogcol)) return false;
  if (a.date != b.date || (a.date == 1 && a.datm != b.datm)) return false;
  return a.upscaled_sprite == b.upscaled_sprite && a.sprite == b.sprite;
}

bool ShaderBlend(const GsDrawState& s) {
  const bool sixteen = Sixteen(s.psm);
  if (g_masks_in_shader) {
    if (sixteen) {
      for (u32 group : {0xF8u, 0xF800u, 0xF80000u}) {
        const u32 bits = s.fbmsk & group;
        if (bits != 0 && bits != group) return true;
      }
    } else {
      const u32 mask = s.psm == 0x01 || s.psm == 0x31 ? s.fbmsk | 0xFF000000u : s.fbmsk;
      for (u32 i = 0; i < 4; ++i) {
        const u32 byte = (mask >> (8 * i)) & 0xFF;
        if (byte != 0 && byte != 0xFF) return true;
      }
    }
  }
  if (s.blend != 1) return false;
  // What the fixed-function blender cannot give: it clamps its factors to 1.0, so a source alpha
  // above 0x80 (which the GS takes up to almost 2.0), the destination's alpha and a colour taken
  // 1 + C times, and it clamps its results, so a blend whose results wrap (COLCLAMP off) where
  // they can leave 0-255.
  if (s.blend_a != s.blend_b) {
    if (s.blend_c == 0 && s.alpha_high != 0) return true;
    // D the same colour as A: (A - B) C + A takes A by 1 + C, a factor above 1.0.
    if (s.blend_d == s.blend_a && s.blend_a != 2) return true;
    // The destination's alpha as the factor: the blender's is Ad / 255, the GS's Ad / 128 (up to
    // almost 2.0).
    if (s.blend_c == 1) return true;
    const bool factor_to_one = (s.blend_c == 0 && s.alpha_high == 0) || (s.blend_c == 2 && s.fix <= 128);
    const bool in_range = factor_to_one && (s.blend_d == s.blend_b || (s.blend_d == 2 && s.blend_b == 2));
    if (s.colclamp == 0 && !in_range) return true;
  }
  if (!sixteen) {
    if (s.blend_a == s.blend_b) return false;
    if (s.blend_c == 2) return s.fix > 128;
    if (s.blend_c == 1) return s.fbw < 3 || s.sprite;
    return false;
  }
  if (!g_dual_source_blend) return true;
  if (s.blend_c == 1) return true;
  if (s.blend_c == 2 && s.fix != 128) return s.blend_a == 1 || s.blend_b == 1;
  if (s.blend_c == 2) {
    if (s.blend_a == 1) return s.blend_b == 1 || s.blend_d == 1;
    if (s.blend_b == 1) return s.blend_d != 1;
    return false;
  }
  return s.blend_a == 1 || s.blend_b == 1;
}

// ---- the scale ----

u32 VulkanGsRenderer::Scale() const { return scale; }

void VulkanGsRenderer::SetScale(u32 factor) {
  factor = std::clamp<u32>(factor, 1, 8);
  if (factor == scale) return;
  DropImages();
  scale = factor;
}

void VulkanGsRenderer::SetScaleRule(u32 first_page, u32 end_page, u32 width_units) {
  if (scale_rule[0] == first_page && scale_rule[1] == end_page && scale_rule[2] == width_units) return;
  DropImages();
  scale_rule[0] = first_page, scale_rule[1] = end_page, scale_rule[2] = width_units;
}

u32 VulkanGsRenderer::ScaleFor(u32 page, u32 width) const {
  const bool in_rule = page >= scale_rule[0] && page < scale_rule[1] && u64{scale_rule[2]} * 64 >= width;
  return in_rule || (width >= 321 && width <= 1023) ? scale : 1;
}

// ---- textures ----

void VulkanGsRenderer::UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) {
  Flush();
  Texture* tex = TextureImage(texture, width, height, 1);
  if (tex == nullptr || rgba == nullptr) return;
  tex->replacement = 0;
  tex->mip_info = 0;
  tex->upscaled = 0;
  tex->upscale_refused = 0;
  Fill(*tex, rgba);
}

bool VulkanGsRenderer::TextureSize(const GsDrawState& s, float* width, float* height) const {
  *width = s.tw == 0 ? 2048.0f : static_cast<float>(s.tw);
  *height = s.th == 0 ? 2048.0f : static_cast<float>(s.th);
  auto found = textures.find(s.texture);
  if (found == textures.end()) return false;
  const Texture& tex = found->second;
  if (tex.replacement != 0) {
    auto replacement = replacements.find(tex.replacement);
    if (replacement != replacements.end() && replacement->second.image.image != VK_NULL_HANDLE) {
      if (replacement->second.image.width != 0) *width = static_cast<float>(replacement->second.image.width);
      if (replacement->second.image.height != 0) *height = static_cast<float>(replacement->second.image.height);
      return true;
    }
  }
  return tex.upscaled != 0;
}

// ---- draws ----

void VulkanGsRenderer::DrawTriangles(const GsDrawState& state, const GsVertex* v, u64 count) {
  if (state.alpha_high == 0 && SourceAlphaHigh(state, v, count) != 0) {
    GsDrawState high = state;
    high.alpha_high = 1;
    DrawTriangles(high, v, count);
    return;
  }
  RecordShuffle();
  if (!SameBatch(state, batch)) Flush();
  const u64 n = count - count % 3;
  if (n == 0) {
    batch = state;
    held = false;
    return;
  }
  TexRange range = kNoRange;
  const bool feedback = FeedsBack(state);
  const bool blended = ShaderBlend(state);
  if (feedback || blended || TwoPass(state)) {
    float tw = state.tw == 0 ? 2048.0f : static_cast<float>(state.tw);
    float th = state.th == 0 ? 2048.0f : static_cast<float>(state.th);
    float min_x = v[0].x, max_x = v[0].x, min_y = v[0].y, max_y = v[0].y;
    float min_u = 1e30f, max_u = -1e30f, min_v = 1e30f, max_v = -1e30f;
    for (u64 i = 0; i < n; ++i) {
      min_x = std::min(min_x, v[i].x), max_x = std::max(max_x, v[i].x);
      min_y = std::min(min_y, v[i].y), max_y = std::max(max_y, v[i].y);
      const float u = OverQ(v[i].s, v[i].q) * tw, w = OverQ(v[i].t, v[i].q) * th;
      min_u = std::min(min_u, u), max_u = std::max(max_u, u);
      min_v = std::min(min_v, w), max_v = std::max(max_v, w);
    }
    const i32 px0 = ToPixel(std::floor(min_x)), py0 = ToPixel(std::floor(min_y));
    const i32 px1 = ToPixel(std::ceil(max_x)), py1 = ToPixel(std::ceil(max_y));
    const double h = state.bilinear == 1 ? 0.5 : 0.0;
    const i32 tu0 = ToPixel(std::floor(min_u - h)), tv0 = ToPixel(std::floor(min_v - h));
    const i32 tu1 = ToPixel(std::ceil(max_u + h)), tv1 = ToPixel(std::ceil(max_v + h));
    if (feedback && drawn_set && Meets(drawn, tu0, tv0, tu1, tv1)) {
      Flush();
    } else if ((blended || TwoPass(state)) && drawn_set && Meets(drawn, px0, py0, px1, py1)) {
      Flush();
    }
    if (feedback) {
      i32 c0, c1, r0, r1;
      if (!Reach(state.wms, tu0, tu1, static_cast<i32>(tw), state.minu, state.maxu, &c0, &c1) ||
          !Reach(state.wmt, tv0, tv1, static_cast<i32>(th), state.minv, state.maxv, &r0, &r1)) {
        reads_outside = true;
      } else {
        Widen(&read_set, read, c0, r0, c1, r1);
      }
    }
    if (blended) Widen(&read_set, read, px0, py0, px1 - 1, py1 - 1);
    batch = state;
    Widen(&drawn_set, drawn, px0, py0, px1 - 1, py1 - 1);
  } else {
    batch = state;
  }
  if (state.upscaled_sprite == 1) range = SpriteRange(state, v, n);
  if (scale >= 2) {
    PairFlat(state, v, count, &range);
  } else {
    held = false;
  }
  Append(state, v, n, range);
}

void VulkanGsRenderer::DrawTriangleRun(const GsDrawState& state, const GsVertex* v, u64 per_group, u64 groups) {
  if (state.alpha_high == 0 && SourceAlphaHigh(state, v, per_group * groups) != 0) {
    GsDrawState high = state;
    high.alpha_high = 1;
    DrawTriangleRun(high, v, per_group, groups);
    return;
  }
  const bool plain = per_group % 3 == 0 && !FeedsBack(state) && !TwoPass(state) && !ShaderBlend(state) &&
                     state.upscaled_sprite == 0;
  if (!plain) {
    for (u64 g = 0; g < groups; ++g) DrawTriangles(state, v + g * per_group, per_group);
    return;
  }
  const auto begin_run = [&] {
    RecordShuffle();
    if (!SameBatch(state, batch)) Flush();
    batch = state;
    held = false;
  };
  if (state.textured == 0 || scale == 1 || per_group != 3 || state.from_target == 1) {
    begin_run();
    Append(state, v, per_group * groups, kNoRange);
    return;
  }
  // Single textured triangles at a raised scale: the flat ones may pair into quads.
  u64 run = 0;
  for (u64 g = 0; g <= groups; ++g) {
    const GsVertex* t = v + 3 * g;
    const bool flat = g < groups && t[0].z == t[1].z && t[1].z == t[2].z && t[0].q == t[1].q && t[1].q == t[2].q;
    if (g < groups && !flat) {
      ++run;
      continue;
    }
    if (run != 0) {
      begin_run();
      Append(state, t - 3 * run, 3 * run, kNoRange);
      run = 0;
    }
    if (g < groups) DrawTriangles(state, t, 3);
  }
}

void VulkanGsRenderer::Append(const GsDrawState& state, const GsVertex* v, u64 n, const TexRange& range) {
  n -= n % 3;
  if (n == 0) return;
  const u64 start = staged.count;
  if (ranges.count != 0 ||
      (scale >= 2 && state.textured == 1 && !(state.from_target == 1 && state.upscaled_sprite == 0))) {
    ranges.Reserve(start + n);
    TexRange* r = ranges.data.get();
    for (u64 i = ranges.count; i < start; ++i) r[i] = kNoRange;
    for (u64 i = start; i < start + n; ++i) r[i] = range;
    ranges.count = start + n;
  }
  staged.Reserve(start + n);
  GpuVertex* out = staged.data.get() + start;
  const bool gouraud = state.gouraud == 1;
  for (u64 i = 0; i < n; i += 3) {
    const u32 flat = v[i + 2].rgba;
    for (u64 k = i; k < i + 3; ++k) {
      const GsVertex& in = v[k];
      GpuVertex& g = out[k];
      g.x = in.x;
      g.y = in.y;
      g.rgba = gouraud ? in.rgba : flat;
      g.s = in.s;
      g.t = in.t;
      g.q = in.q;
      g.z = in.z;
      g.fog = in.fog;
      g.pad[0] = g.pad[1] = g.pad[2] = 0;
    }
  }
  staged.count = start + n;
}

// ---- texture ranges at raised resolutions ----

TexRange VulkanGsRenderer::SpriteRange(const GsDrawState& state, const GsVertex* v, u64 n) {
  float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
  for (u64 i = 1; i < n; ++i) {
    left = std::min(left, v[i].x), right = std::max(right, v[i].x);
    top = std::min(top, v[i].y), bottom = std::max(bottom, v[i].y);
  }
  float sl = 0, sr = 0, tt = 0, tb = 0;
  for (u64 i = 0; i < n; ++i) {
    const float s = OverQ(v[i].s, v[i].q), t = OverQ(v[i].t, v[i].q);
    if (v[i].x == left) sl = s;
    if (v[i].x == right) sr = s;
    if (v[i].y == top) tt = t;
    if (v[i].y == bottom) tb = t;
  }
  const SpriteRecord me{left, right, top, bottom, sl, sr, tt, tb, staged.count};
  const bool target = state.from_target == 1;
  // A target texture's sample points and outer edges follow the sprite's own slope.
  struct Edges {
    float s0, t0, s1, t1;  // at the first and last covered pixels' sample points
    float outer[4];        // half a pixel further out: left, top, right, bottom
  };
  const auto edges_of = [](const SpriteRecord& r) {
    const float ds = r.left < r.right ? (r.sr - r.sl) / (r.right - r.left) : 0.0f;
    const float dt = r.top < r.bottom ? (r.tb - r.tt) / (r.bottom - r.top) : 0.0f;
    const float c0 = std::ceil(r.left), c1 = std::max(std::ceil(r.right) - 1.0f, c0);
    const float r0 = std::ceil(r.top), r1 = std::max(std::ceil(r.bottom) - 1.0f, r0);
    Edges e;
    e.s0 = r.sl + (c0 - r.left) * ds;
    e.t0 = r.tt + (r0 - r.top) * dt;
    e.s1 = r.sl + (c1 - r.left) * ds;
    e.t1 = r.tt + (r1 - r.top) * dt;
    e.outer[0] = r.sl + (c0 - 0.5f - r.left) * ds;
    e.outer[1] = r.tt + (r0 - 0.5f - r.top) * dt;
    e.outer[2] = r.sl + (c1 + 0.5f - r.left) * ds;
    e.outer[3] = r.tt + (r1 + 0.5f - r.top) * dt;
    return e;
  };
  TexRange range;
  if (target) {
    const Edges e = edges_of(me);
    range = {e.s0, e.t0, e.s1, e.t1};
  } else {
    float width, height;
    const bool replaced = TextureSize(state, &width, &height);
    const float inset = replaced || state.bilinear == 1 ? 0.5f : 0.01f;
    const float ds = std::min(std::fabs(sr - sl) / 2, inset / width);
    const float dt = std::min(std::fabs(tb - tt) / 2, inset / height);
    range.s0 = sl <= sr ? sl + ds : sl - ds;
    range.s1 = sl <= sr ? sr - ds : sr + ds;
    range.t0 = tt <= tb ? tt + dt : tt - dt;
    range.t1 = tt <= tb ? tb - dt : tb + dt;
  }
  // An edge shared with a neighbour is not clamped inside either sprite's texels. Side k of a
  // range: 0 s0 (left), 1 t0 (top), 2 s1 (right), 3 t1 (bottom).
  const auto edge_value = [&](const SpriteRecord& r, int side) {
    if (target) return edges_of(r).outer[side];
    return side == 0 ? r.sl : side == 1 ? r.tt : side == 2 ? r.sr : r.tb;
  };
  const auto set_side = [](TexRange& r, int side, float value) {
    (side == 0 ? r.s0 : side == 1 ? r.t0 : side == 2 ? r.s1 : r.t1) = value;
  };
  const u64 from = sprites.size() > kNeighbourSearch ? sprites.size() - kNeighbourSearch : 0;
  for (u64 i = sprites.size(); i-- > from;) {
    const SpriteRecord& r = sprites[i];
    int mine = -1;  // this sprite's side on the shared edge; the record's is the opposite one
    if (Near(me.top, r.top) && Near(me.bottom, r.bottom) && Near(me.tt, r.tt) && Near(me.tb, r.tb)) {
      if (Near(me.left, r.right) && Near(me.sl, r.sr)) mine = 0;
      else if (Near(me.right, r.left) && Near(me.sr, r.sl)) mine = 2;
    }
    if (mine < 0 && Near(me.left, r.left) && Near(me.right, r.right) && Near(me.sl, r.sl) && Near(me.sr, r.sr)) {
      if (Near(me.top, r.bottom) && Near(me.tt, r.tb)) mine = 1;
      else if (Near(me.bottom, r.top) && Near(me.tb, r.tt)) mine = 3;
    }
    if (mine < 0) continue;
    const int theirs = (mine + 2) % 4;
    const float value = edge_value(r, theirs);
    for (u64 k = r.first; k < r.first + 6 && k < ranges.count; ++k) set_side(ranges.data[k], theirs, value);
    set_side(range, mine, edge_value(me, mine));
  }
  sprites.push_back(me);
  return range;
}

void VulkanGsRenderer::PairFlat(const GsDrawState& state, const GsVertex* v, u64 count, TexRange* range) {
  const bool candidate = state.textured == 1 && state.upscaled_sprite == 0 && count == 3 && state.from_target == 0 &&
                         v[0].z == v[1].z && v[1].z == v[2].z && v[0].q == v[1].q && v[1].q == v[2].q;
  if (!candidate) {
    held = false;
    return;
  }
  if (held) {
    int shared = 0, unshared = -1;
    for (int i = 0; i < 3; ++i) {
      if (SameCorner(v[i], held_v[0]) || SameCorner(v[i], held_v[1]) || SameCorner(v[i], held_v[2])) {
        ++shared;
      } else {
        unshared = i;
      }
    }
    if (shared == 2 && unshared >= 0) {
      FlatQuad quad;
      std::copy(held_v, held_v + 3, quad.v);
      quad.v[3] = v[unshared];
      quad.held_first = held_first;
      quad.partner_first = staged.count;
      quad.range = FlatQuadRange(quad, state);
      for (u64 k = held_first; k < held_first + 3 && k < ranges.count; ++k) ranges.data[k] = quad.range;
      *range = quad.range;
      quads.push_back(quad);
      held = false;
      return;
    }
  }
  std::copy(v, v + 3, held_v);
  held_first = staged.count;
  held = true;
}

TexRange VulkanGsRenderer::FlatQuadRange(FlatQuad& quad, const GsDrawState& state) {
  float width, height;
  const bool replaced = TextureSize(state, &width, &height);
  float* box = quad.box;
  box[0] = box[1] = 1e30f;
  box[2] = box[3] = -1e30f;
  for (const GsVertex& c : quad.v) {
    const float s = OverQ(c.s, c.q), t = OverQ(c.t, c.q);
    box[0] = std::min(box[0], s), box[1] = std::min(box[1], t);
    box[2] = std::max(box[2], s), box[3] = std::max(box[3], t);
  }
  const float inset = replaced || state.bilinear == 1 ? 0.5f : 0.01f;
  // Sides: 0 s0 (min s), 1 t0 (min t), 2 s1 (max s), 3 t1 (max t); a corner lies on a side when
  // its s (sides 0, 2) or t (1, 3) is within 1e-6 of the side's value.
  const auto on_side = [](const GsVertex& c, const float* b, int side) {
    const float value = side % 2 == 0 ? OverQ(c.s, c.q) : OverQ(c.t, c.q);
    return std::fabs(value - b[side]) <= 0.000001f;
  };
  const auto range_side = [](TexRange& r, int side) -> float& {
    return side == 0 ? r.s0 : side == 1 ? r.t0 : side == 2 ? r.s1 : r.t1;
  };
  bool joined[4] = {};
  const u64 from = quads.size() > kNeighbourSearch ? quads.size() - kNeighbourSearch : 0;
  for (u64 i = quads.size(); i-- > from;) {
    FlatQuad& other = quads[i];
    const GsVertex* found[2] = {};
    int count = 0;
    for (const GsVertex& c : quad.v) {
      for (const GsVertex& o : other.v) {
        if (SameCorner(c, o)) {
          if (count < 2) found[count] = &c;
          ++count;
          break;
        }
      }
    }
    if (count < 2) continue;
    for (int side = 0; side < 4; ++side) {
      if (on_side(*found[0], box, side) && on_side(*found[1], box, side)) joined[side] = true;
    }
    bool changed = false;
    for (int side = 0; side < 4; ++side) {
      if (!on_side(*found[0], other.box, side) || !on_side(*found[1], other.box, side)) continue;
      float& value = range_side(other.range, side);
      if (value != other.box[side]) {
        value = other.box[side];
        changed = true;
      }
    }
    if (changed) {
      for (u64 first : {other.held_first, other.partner_first}) {
        for (u64 k = first; k < first + 3 && k < ranges.count; ++k) ranges.data[k] = other.range;
      }
    }
  }
  const float mid_s = (box[0] + box[2]) / 2, mid_t = (box[1] + box[3]) / 2;
  TexRange r;
  r.s0 = joined[0] ? box[0] : std::min(box[0] + inset / width, mid_s);
  r.t0 = joined[1] ? box[1] : std::min(box[1] + inset / height, mid_t);
  r.s1 = joined[2] ? box[2] : std::max(box[2] - inset / width, mid_s);
  r.t1 = joined[3] ? box[3] : std::max(box[3] - inset / height, mid_t);
  return r;
}

}  // namespace ps2gpu
