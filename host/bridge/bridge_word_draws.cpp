// Draws the bridge does through the word layout of GS memory: the channel shuffle (a 16-bit view
// of a 32-bit target textured from a 16-bit view of a depth buffer, done as one GPU pass) and
// depth values drawn as colour into the PSMCT32 target whose pixels the depth words are. Both
// check once per layout, through tables of which pixel lives in each word, that the GPU's form
// gives what the GS's would, and keep the verdict.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/gs/gs_memory.h"

namespace zo2zori::bridge {

namespace {

using ps2gpu::GsDrawState;
using ps2gpu::GsVertex;

int g_no_shuffle = -1;
int g_z_views = -1;

bool Switch(int* cache, const char* name) {
  if (*cache < 0) *cache = std::getenv(name) != nullptr ? 1 : 0;
  return *cache == 1;
}

// Each use has its own table, so the frame and depth layouts that Shuffle reads side by side do
// not overwrite each other.
WordPixels& TargetWords() {
  static WordPixels words;
  return words;
}
WordPixels& DepthWords() {
  static WordPixels words;
  return words;
}
WordPixels& ColourWords() {
  static WordPixels words;
  return words;
}

using VerdictKey = std::array<u32, 20>;
std::map<VerdictKey, bool>& Verdicts() {
  static std::map<VerdictKey, bool> verdicts;
  return verdicts;
}

// A rectangle in the depth view's pixels, with the shift (ox, oy) that leads to the colour pixel
// in the same word.
struct Run {
  i32 x0, y0, x1, y1, ox, oy;
};
// An inexact result keeps no runs, but is stored all the same, so the search is not repeated for
// that layout.
struct Found {
  bool exact = false;
  std::vector<Run> runs;
};
using FoundKey = std::array<u32, 12>;
std::map<FoundKey, Found>& FoundRuns() {
  static std::map<FoundKey, Found> found;
  return found;
}

// Two triangles over [x0, x1) x [y0, y1).
void Quad(GsVertex* out, const GsVertex& base, float x0, float y0, float x1, float y1) {
  // The corners are ordered as two triangles sharing the diagonal from the top right to the bottom
  // left.
  const float xs[6] = {x0, x1, x0, x1, x1, x0}, ys[6] = {y0, y0, y1, y0, y1, y1};
  for (int i = 0; i < 6; ++i) {
    out[i] = base;
    out[i].x = xs[i];
    out[i].y = ys[i];
  }
}

}  // namespace

// The word tables need no clearing: their contents depend only on the layout they are keyed by.
void ResetWordDraws() {
  g_no_shuffle = -1;
  g_z_views = -1;
  Verdicts().clear();
  FoundRuns().clear();
}

// Maps each 32-bit word of GS memory to the pixel of this layout that lives in it. One layout is
// held at a time, so the returned reference keeps its contents only until the next call with other
// arguments.
const std::vector<u32>& WordPixels::For(u32 base_block, u32 buffer_width, u32 format, u32 w, u32 h) {
  if (base == base_block && bw == buffer_width && psm == format && width == w && height == h) return words;
  base = base_block, bw = buffer_width, psm = format, width = w, height = h;
  // One entry for each word of the 4 MB. Entries are the packed position plus one, so that 0 can
  // mean no pixel: pixel (3, 2) is stored as 0x20004.
  words.assign(0x100000, 0);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x)
      words[gs::Memory::Address(base_block, buffer_width, x, y, format) >> 2] = ((y << 16) | x) + 1;
  }
  return words;
}

// Returns true when the sprite is dealt with, even if nothing had to be drawn, and false when the
// ordinary path must draw it. The checks on registers come first, then the search for the two
// images, then the word by word proof.
bool Shuffle(Bridge& b, const gs::Gs::DrawCall& call, const GsVertex*, u32) {
  if (!b.primary || (call.prim & 7) != 6 || call.count < 2) return false;
  const gs::Context& c = *call.context;
  const u32 psm = static_cast<u32>((c.frame >> 24) & 0x3F);
  const u64 prim = call.prim;
  // Needs texturing on, texel (UV) coordinates and no fog, since the pass copies channels
  // unchanged.
  if (!Sixteen(psm) || ((prim >> 4) & 1) == 0 || ((prim >> 8) & 1) == 0 || ((prim >> 5) & 1) != 0) return false;
  if (Switch(&g_no_shuffle, "ZO2ZORI_GPU_NO_SHUFFLE") || !b.renderer->CanShuffle()) return false;
  const u64 tex0 = c.tex0;
  const u32 tpsm = static_cast<u32>((tex0 >> 20) & 0x3F);
  // The texture must be a 16-bit depth view, with its alpha used and the decal function, so the
  // texel replaces the vertex colour.
  if ((tpsm != 0x32 && tpsm != 0x3A) || ((tex0 >> 34) & 1) != 1 || ((tex0 >> 35) & 3) != 1) return false;
  // Nearest filtering both ways; blended texels would not be a plain copy.
  if (((c.tex1 >> 5) & 1) != 0 || ((c.tex1 >> 6) & 7) != 0) return false;
  // Blending is (A - B) * C + D. With A equal to B and D the source colour, the result is the
  // source itself, so such blending can be ignored.
  if (((prim >> 6) & 1) && !(((c.alpha >> 6) & 3) == 0 && (c.alpha & 3) == ((c.alpha >> 2) & 3))) return false;
  const u32 test = static_cast<u32>(c.test);
  const u32 atst = (test >> 1) & 7, afail = (test >> 12) & 3;
  if ((test >> 14) & 1) return false;
  // The alpha test may pass always, or fail always with only the frame written; either way each
  // pixel's colour is stored.
  if ((test & 1) && !(atst == 1 || (atst == 0 && afail == 1))) return false;
  if (((test >> 16) & 1) && ((test >> 17) & 3) != 1) return false;
  // The depth write must be masked, as the pass writes colour alone.
  if (((c.zbuf >> 32) & 1) == 0) return false;

  // Whole-pixel corners, texel centres at the smaller corner, one texel a pixel.
  const gs::Vertex& a = call.vertices[0];
  const gs::Vertex& e = call.vertices[1];
  const float fx0 = std::min(a.x, e.x), fx1 = std::max(a.x, e.x), fy0 = std::min(a.y, e.y), fy1 = std::max(a.y, e.y);
  // Written as a negated comparison so that a NaN corner is refused too.
  if (!(fx0 >= 0 && fy0 >= 0) || std::floor(fx0) != fx0 || std::floor(fx1) != fx1 || std::floor(fy0) != fy0 ||
      std::floor(fy1) != fy1 || fx1 > 4096 || fy1 > 4096) {
    return false;
  }
  const i32 x0 = static_cast<i32>(fx0), x1 = static_cast<i32>(fx1), y0 = static_cast<i32>(fy0),
            y1 = static_cast<i32>(fy1);
  // A sprite's corners may come in either order, so each texture coordinate is paired with the
  // smaller or larger position it belongs to.
  const i32 u_small = static_cast<i32>(a.x <= e.x ? a.u : e.u), u_large = static_cast<i32>(a.x <= e.x ? e.u : a.u);
  const i32 v_small = static_cast<i32>(a.y <= e.y ? a.v : e.v), v_large = static_cast<i32>(a.y <= e.y ? e.v : a.v);
  // UV counts sixteenths of a texel, so 8 is a texel's centre. A sprite 16 pixels wide must run
  // over 256 units, as from 8 to 264.
  if ((u_small & 15) != 8 || (v_small & 15) != 8 || u_large - u_small != 16 * (x1 - x0) ||
      v_large - v_small != 16 * (y1 - y0)) {
    return false;
  }
  const i32 qx0 = std::max<i32>(x0, static_cast<i32>(c.scissor & 0x7FF));
  // The scissor's far edges are inclusive, hence the added one for a half-open range.
  const i32 qx1 = std::min<i32>(x1, static_cast<i32>((c.scissor >> 16) & 0x7FF) + 1);
  const i32 qy0 = std::max<i32>(y0, static_cast<i32>((c.scissor >> 32) & 0x7FF));
  const i32 qy1 = std::min<i32>(y1, static_cast<i32>((c.scissor >> 48) & 0x7FF) + 1);
  if (qx0 >= qx1 || qy0 >= qy1) return true;  // nothing left to draw
  // Texel equals pixel plus (du, dv): a first u of 136 at pixel 0 gives a du of 8.
  const i32 du = (u_small >> 4) - x0, dv = (v_small >> 4) - y0;
  const i32 tw = 1 << std::min<u32>(static_cast<u32>((tex0 >> 26) & 15), 10);
  const i32 th = 1 << std::min<u32>(static_cast<u32>((tex0 >> 30) & 15), 10);
  const u32 tbp = static_cast<u32>(tex0 & 0x3FFF), tbw = std::max<u32>(static_cast<u32>((tex0 >> 14) & 0x3F), 1);
  // Coordinates leaving the texture would meet the wrap mode, which the pass does not model, and a
  // base off a page boundary has no place in a depth buffer's rows.
  if (qx0 + du < 0 || qx1 + du > tw || qy0 + dv < 0 || qy1 + dv > th || tbp % 32 != 0) return false;

  // The 32-bit target the view lies on, and the depth buffer the texture lies on.
  const u32 fbp = static_cast<u32>(c.frame & 0x1FF), fbw = std::max<u32>(static_cast<u32>((c.frame >> 16) & 0x3F), 1);
  u32 down = 0;
  Owned* target = nullptr;
  // A lookup with find, so that a layout without a target does not gain an empty record.
  auto own = b.targets.find(Bridge::Key{fbp, fbw, 0x00, false});
  if (own != b.targets.end()) {
    target = &own->second;
  } else {
    target = Containing(b, fbp, fbw, 0x00, &down, nullptr, 0);
  }
  if (target == nullptr || target->width == 0) return false;
  Owned* depth = nullptr;
  const u32 page = tbp / 32;
  for (auto& [key, t] : b.targets) {
    if (!t.depth || (t.psm != 0x30 && t.psm != 0x31) || t.bw != tbw || t.bp > page) continue;
    // The texture must start a whole number of page rows into the depth buffer and within its
    // height; of several buffers the nearest base wins.
    const u32 offset = page - t.bp;
    if (offset % t.Width() != 0 || offset / t.Width() * 32 >= t.height) continue;
    if (depth == nullptr || t.bp > depth->bp) depth = &t;
  }
  if (depth == nullptr) return false;

  // The key holds each value the check below reads. A value added to the check must be added here
  // too, or an old verdict would answer for a different layout.
  const VerdictKey key{target->bp, target->bw, target->width, target->height, depth->bp, depth->psm, depth->width,
                       depth->height, fbp, fbw, psm, tbp, tbw, tpsm, static_cast<u32>(qx0), static_cast<u32>(qy0),
                       static_cast<u32>(qx1), static_cast<u32>(qy1), static_cast<u32>(du), static_cast<u32>(dv)};
  auto known = Verdicts().find(key);
  if (known == Verdicts().end()) {
    // The table is emptied when it grows past 4096 entries; verdicts can be worked out again.
    if (Verdicts().size() > 4096) Verdicts().clear();
    const std::vector<u32>& frame_words =
        TargetWords().For(target->first_block, target->bw, 0x00, target->width, target->height);
    const std::vector<u32>& depth_words =
        DepthWords().For(depth->first_block, depth->bw, depth->psm, depth->width, depth->height);
    bool exact = true;
    for (i32 y = qy0; y < qy1 && exact; ++y) {
      for (i32 x = qx0; x < qx1; ++x) {
        const u32 fa = gs::Memory::Address(fbp * 32, fbw, static_cast<u32>(x), static_cast<u32>(y), psm);
        const u32 ta = gs::Memory::Address(tbp, tbw, static_cast<u32>(x + du), static_cast<u32>(y + dv), tpsm);
        // Each pixel written must share a word with a pixel of the 32-bit target, and each texel
        // read with one of the depth buffer. In a 24-bit depth buffer the upper half of a word
        // includes a byte that is not depth, so texels there are refused.
        if (frame_words[fa >> 2] == 0 || depth_words[ta >> 2] == 0 || (depth->psm == 0x31 && (ta & 2) != 0)) {
          exact = false;
          break;
        }
      }
    }
    known = Verdicts().emplace(key, exact).first;
  }
  if (!known->second) return false;

  const u32 fbmsk = static_cast<u32>(c.frame >> 32);
  u32 mask = 0;
  // Folds the 32-bit write mask to the 16 bits a pixel stores: the top five bits of red, green and
  // blue, and the top bit of alpha. A set mask bit protects, so the sense is inverted: a mask of
  // 0xFFFF00FF leaves green, 0x03E0.
  for (u32 i = 0; i < 5; ++i) {
    mask |= ((fbmsk >> (3 + i)) & 1) == 0 ? 1u << i : 0;
    mask |= ((fbmsk >> (11 + i)) & 1) == 0 ? 1u << (5 + i) : 0;
    mask |= ((fbmsk >> (19 + i)) & 1) == 0 ? 1u << (10 + i) : 0;
  }
  mask |= ((fbmsk >> 31) & 1) == 0 ? 1u << 15 : 0;
  if (mask == 0) return true;
  // Both images are brought up to date before the pass, which samples one and writes part of the
  // other's bits.
  Owned& t = Use(b, target->bp, target->bw, 0x00, false, target->width, target->height, 1, false);
  Owned& d = Use(b, depth->bp, depth->bw, depth->psm, true, depth->width, depth->height, 1, false);
  ps2gpu::GsShuffle shuffle;
  shuffle.dst_fbp = t.bp, shuffle.dst_fbw = fbw, shuffle.view_fbp = fbp, shuffle.dst_view = psm;
  shuffle.qx0 = qx0, shuffle.qy0 = qy0, shuffle.qx1 = qx1, shuffle.qy1 = qy1, shuffle.du = du, shuffle.dv = dv;
  shuffle.src_bp = tbp, shuffle.src_bw = tbw, shuffle.src_view = tpsm;
  shuffle.zbp = d.bp, shuffle.img_w = d.width, shuffle.img_h = d.height;
  shuffle.write16 = mask;
  shuffle.ta0 = call.texa & 0xFF, shuffle.ta1 = (call.texa >> 32) & 0xFF, shuffle.aem = (call.texa >> 15) & 1;
  shuffle.fba = c.fba & 1;
  ++g_draws;
  b.renderer->ChannelShuffle(shuffle);
  // A 16-bit page is 64 rows high and a 32-bit one 32, so view rows are halved in whole pages:
  // rows 70 to 448 become 32 to 224. Columns widen to whole pages because a pixel's word can lie
  // elsewhere within its page.
  const u32 top = down + static_cast<u32>(qy0) / 64 * 32, bottom = down + (static_cast<u32>(qy1) + 63) / 64 * 32;
  Drew(b, t, static_cast<u32>(qx0) & ~63u, (static_cast<u32>(qx1) + 63) & ~63u, bottom, top);
  return true;
}

// Draws a flat sprite of depth values as colour into the target that owns the words. Returns true
// if that covers the draw and false, with nothing drawn, if it must go another way. (dx, dy) is
// taken off the vertex and scissor positions first.
bool ZIntoColour(Bridge& b, Owned& target, const GsDrawState& s, u32 zpsm, const GsVertex* v, u64 count, u32 dx,
                 u32 dy) {
  if (Switch(&g_z_views, "ZO2ZORI_GPU_Z_VIEWS")) return false;
  if (count != 6 || !s.sprite || (zpsm != 0x30 && zpsm != 0x31) || target.psm != 0x00 || target.bp != s.fbp ||
      target.Width() != s.fbw) {
    return false;
  }
  // One depth for the whole sprite is needed, as it becomes the single colour of every piece.
  for (u64 i = 1; i < count; ++i) {
    if (v[i].z != v[0].z) return false;
  }
  float lo_x = v[0].x, hi_x = v[0].x, lo_y = v[0].y, hi_y = v[0].y;
  for (u64 i = 1; i < count; ++i) {
    lo_x = std::min(lo_x, v[i].x), hi_x = std::max(hi_x, v[i].x);
    lo_y = std::min(lo_y, v[i].y), hi_y = std::max(hi_y, v[i].y);
  }
  const i64 sdx = dx, sdy = dy;
  // A pixel is covered when its centre is at or past the near edge: an edge at 10.5 starts at
  // pixel 10, one at 10.75 at pixel 11.
  const i64 x0 = std::max<i64>(static_cast<i64>(std::ceil(lo_x - 0.5f)) - sdx, i64{s.scissor_x0} - sdx);
  const i64 x1 = std::min<i64>(static_cast<i64>(std::ceil(hi_x - 0.5f)) - sdx, i64{s.scissor_x1} + 1 - sdx);
  const i64 y0 = std::max<i64>(static_cast<i64>(std::ceil(lo_y - 0.5f)) - sdy, i64{s.scissor_y0} - sdy);
  const i64 y1 = std::min<i64>(static_cast<i64>(std::ceil(hi_y - 0.5f)) - sdy, i64{s.scissor_y1} + 1 - sdy);
  if (x0 >= x1 || y0 >= y1) return true;
  if (x0 < 0 || y0 < 0 || x1 > 2048 || y1 > 2048) return false;

  const FoundKey key{static_cast<u32>(x0), static_cast<u32>(y0), static_cast<u32>(x1), static_cast<u32>(y1), zpsm,
                     s.fbw, s.zbp, target.width, target.height, target.bp, target.bw, target.psm};
  auto known = FoundRuns().find(key);
  if (known == FoundRuns().end()) {
    if (FoundRuns().size() > 4096) FoundRuns().clear();
    Found found;
    found.exact = true;
    const std::vector<u32>& words =
        ColourWords().For(target.first_block, target.bw, target.psm, target.width, target.height);
    auto offsets = [&](i64 x, i64 y, i64* ox, i64* oy) {
      // The address is in bytes and the table counts words. The entry minus one unpacks to the
      // colour pixel, and the difference from (x, y) is the shift.
      const u32 w = words[gs::Memory::Address(s.zbp * 32, s.fbw, static_cast<u32>(x), static_cast<u32>(y), zpsm) >> 2];
      if (w == 0) return false;
      *ox = i64{(w - 1) & 0xFFFF} - x;
      *oy = i64{(w - 1) >> 16} - y;
      return true;
    };
    // Colour and depth pages order their blocks differently, in a way that moves 32 by 16 pixel
    // quarters of a page as units. The area is cut on that grid, so an x0 of 40 starts in the
    // piece at 32 and is clipped to 40.
    for (i64 band = y0 & ~i64{15}; band < y1 && found.exact; band += 16) {
      const i64 py0 = std::max(y0, band), py1 = std::min(y1, band + 16);
      for (i64 piece = x0 & ~i64{31}; piece < x1; piece += 32) {
        const i64 px0 = std::max(x0, piece), px1 = std::min(x1, piece + 32);
        i64 fx = 0, fy = 0, lx = 0, ly = 0;
        // Comparing the first and last pixel is enough for a piece that moves as one; a pixel
        // outside the target or two different shifts make the layout inexact.
        if (!offsets(px0, py0, &fx, &fy) || !offsets(px1 - 1, py1 - 1, &lx, &ly) || fx != lx || fy != ly) {
          found.exact = false;
          break;
        }
        found.runs.push_back(Run{static_cast<i32>(px0), static_cast<i32>(py0), static_cast<i32>(px1),
                                 static_cast<i32>(py1), static_cast<i32>(fx), static_cast<i32>(fy)});
      }
    }
    if (!found.exact) found.runs.clear();
    known = FoundRuns().emplace(key, std::move(found)).first;
  }
  if (!known->second.exact) return false;

  GsDrawState d;
  d.fbp = target.bp, d.fbw = target.Width(), d.psm = target.psm, d.width = target.width, d.height = target.height;
  d.scissor_x0 = 0, d.scissor_y0 = 0, d.scissor_x1 = target.width - 1, d.scissor_y1 = target.height - 1;
  // 24-bit depth does not touch the top byte of the word, so the colour's alpha is masked off.
  d.fbmsk = zpsm == 0x31 ? 0xFF000000u : 0;
  GsVertex base;
  base.z = v[0].z;
  // The depth value's bits are the word to store, so they serve directly as the colour.
  base.rgba = v[0].z;
  base.s = base.t = 0;
  base.q = 1;
  base.fog = 255;
  GsVertex quad[6];
  for (const Run& run : known->second.runs) {
    const i32 l = run.x0 + run.ox, r = run.x1 + run.ox, t = run.y0 + run.oy, bt = run.y1 + run.oy;
    Quad(quad, base, static_cast<float>(l), static_cast<float>(t), static_cast<float>(r), static_cast<float>(bt));
    ++g_draws;
    b.renderer->DrawTriangles(d, quad, 6);
    // Recorded piece by piece, so that only pages really drawn count as newer.
    Drew(b, target, static_cast<u32>(l), static_cast<u32>(r), static_cast<u32>(bt), static_cast<u32>(t));
  }
  return true;
}

}  // namespace zo2zori::bridge
