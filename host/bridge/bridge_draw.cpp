// Single-draw translation: one GS primitive as one or two renderer triangles with the draw state
// built from the drawing registers; the frame target (or the larger target the frame lies
// inside), the depth target and the texture source (a render target, or the texture cache);
// depth drawn as colour where the depth buffer lies over the frame; the shadow modes' texture and
// depth uploads; and the fast path that reuses the last translation while nothing changed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/profile.h"
#include "host/bridge/bridge.h"
#include "host/gs/gs_draw.h"

namespace zo2zori::bridge {

// Counts the batches handed to the renderer. FastDraw compares it with the number kept in g_fast
// to learn whether anything else was drawn since the kept translation was last used.
u64 g_draws = 0;
Fast g_fast;

// Depth formats (0x30 to 0x3A) are accepted too, as the GS can draw colour into a buffer laid out
// like a depth buffer.
bool FrameFormat(u32 psm) {
  switch (psm) {
    case 0x00: case 0x01: case 0x02: case 0x0A: case 0x30: case 0x31: case 0x32: case 0x3A:
      return true;
    default:
      return false;
  }
}

// Gathers the register values the slow path's translation depends on, so that FastDraw can compare
// them with one memcmp; out must have room for twelve words. A register newly read by the slow
// path belongs here too, or a change in it would go unnoticed and the old state would be drawn
// again.
void FastKey(u64 prim, const gs::Context& c, u64 texa, u64 fogcol, bool pabe, bool colclamp, u64* out) {
  const u64 values[12] = {prim,    c.frame, c.scissor, c.tex0, c.tex1, c.clamp,
                          c.alpha, c.test,  c.zbuf,    texa,
                          static_cast<u64>(pabe) << 63 | static_cast<u64>(colclamp) << 62 | fogcol,
                          c.miptbp2 * 31 ^ c.miptbp1};
  std::memcpy(out, values, sizeof values);
}

bool PassesDumped(const Bridge& b) {
  // Both ends are included; when dump_to lies below dump_from the range is the single frame
  // dump_from.
  return b.dump_frame >= b.dump_from && b.dump_frame <= std::max(b.dump_to, b.dump_from);
}

namespace {

using ps2gpu::GsDrawState;
using ps2gpu::GsVertex;

// Stays -1 until the slow path first reads ZO2ZORI_NATIVE_DECLINE. At 1, draws for the native path
// are dropped before a mesh is made.
int g_native_decline = -1;
// Messages printed about draws into formats that are no frame's; they stop at eight so that a game
// repeating such a draw does not flood the output.
u32 g_format_notes = 0;

// Pixel rows as page rows, rounded up and at least one: with pages 32 rows high, 33 rows take 2.
u32 RowsIn(u32 rows, u32 psm) { return std::max<u32>(1, (rows + PageHeight(psm) - 1) / PageHeight(psm)); }

}  // namespace

u32 LinePixels(const gs::Gs::DrawCall& call, u32 tw, u32 th, std::vector<ps2gpu::GsVertex>* out) {
  using ps2gpu::GsVertex;
  out->clear();
  if (call.count < 2) return 0;
  const gs::Vertex& a = call.vertices[0];
  const gs::Vertex& b = call.vertices[1];
  // Infinite or NaN positions are turned away before they reach the rounding and the integer
  // conversions, which have no defined result for them.
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return 0;
  const bool iip = (call.prim >> 3) & 1, fst = (call.prim >> 8) & 1;
  // As the GS steps a line: max(|dx|, |dy|) steps (at least one), each pixel at the rounded
  // position, the colour, depth, fog and texel position taken linearly between the ends.
  const float length = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  // Bounds the vertices one line can make: 8192 steps are 8193 squares, or 49158 vertices.
  if (length > 8192.0f) return 0;
  i32 n = static_cast<i32>(length);
  // At least one step, so the division by n below is never by zero. Both ends are drawn: from
  // (10,10) to (14,12) n is 4, which gives five squares and 30 vertices, the second at (11,11)
  // because 10.5 rounds up.
  if (n < 2) n = 1;
  const float width = static_cast<float>(tw), height = static_cast<float>(th);
  // Brings both kinds of texture coordinate to texels: fixed-point ones are in sixteenths, the
  // others are divided by q here. A q of zero is taken as one to avoid the division by zero.
  auto texel = [&](const gs::Vertex& p, float* u, float* v) {
    if (fst) {
      *u = static_cast<float>(p.u) / 16.0f, *v = static_cast<float>(p.v) / 16.0f;
    } else {
      const float q = p.q == 0.0f ? 1.0f : p.q;
      *u = p.s / q * width, *v = p.t / q * height;
    }
  };
  float ua = 0, va = 0, ub = 0, vb = 0;
  texel(a, &ua, &va);
  texel(b, &ub, &vb);
  auto saturate = [](float f) -> u32 {
    // Written as !(f > 0) so that NaN also becomes 0; converting it to an integer would be
    // undefined.
    return !(f > 0.0f) ? 0u : f >= 255.0f ? 255u : static_cast<u32>(static_cast<i32>(f));
  };
  auto lerp = [&](u8 c0, u8 c1, float t) {
    return saturate(static_cast<float>(c0) + (static_cast<float>(c1) - static_cast<float>(c0)) * t);
  };
  // Depth is stepped in double, as a float has only 24 bits of precision and would lose the low
  // bits of a 32-bit Z.
  const double za = a.z, dz = static_cast<double>(b.z) - za;
  out->reserve(6 * (static_cast<size_t>(n) + 1));
  for (i32 j = 0; j <= n; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(n);
    const float x = static_cast<float>(std::lroundf(a.x + (b.x - a.x) * t));
    const float y = static_cast<float>(std::lroundf(a.y + (b.y - a.y) * t));
    GsVertex g;
    // Without Gouraud shading the whole line takes the second vertex's colour.
    g.rgba = iip ? lerp(a.r, b.r, t) | lerp(a.g, b.g, t) << 8 | lerp(a.b, b.b, t) << 16 | lerp(a.a, b.a, t) << 24
                 : b.r | b.g << 8 | b.b << 16 | static_cast<u32>(b.a) << 24;
    const double z = za + dz * t;
    // The limits are checked before the conversion because a double outside the range of u32 has
    // no defined result; NaN falls to 0.
    g.z = !(z > 0.0) ? 0u : z >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<u32>(z);
    g.fog = static_cast<u8>(lerp(a.fog, b.fog, t));
    // Back from texels to the 0 to 1 coordinates the renderer takes. The division by q is already
    // done at the ends, so q is 1 for each pixel.
    g.s = (ua + (ub - ua) * t) / width;
    g.t = (va + (vb - va) * t) / height;
    g.q = 1.0f;
    // The pixel's square: its centre is the GS's sample point.
    const float xs[6] = {x - 0.5f, x + 0.5f, x - 0.5f, x + 0.5f, x + 0.5f, x - 0.5f};
    const float ys[6] = {y - 0.5f, y - 0.5f, y + 0.5f, y - 0.5f, y + 0.5f, y + 0.5f};
    for (int k = 0; k < 6; ++k) {
      g.x = xs[k], g.y = ys[k];
      out->push_back(g);
    }
  }
  return static_cast<u32>(out->size());
}

// The primitive as renderer vertices: 3 or 6, or 0 when it has too few (and for lines, which
// LinePixels makes).
u32 PrimitiveVertices(const gs::Gs::DrawCall& call, u32 tw, u32 th, ps2gpu::GsVertex* out) {
  using ps2gpu::GsVertex;
  const u32 type = call.prim & 7;
  const bool fst = (call.prim >> 8) & 1;
  auto vertex = [&](const gs::Vertex& v) {
    GsVertex g;
    g.x = v.x, g.y = v.y, g.z = v.z;
    g.rgba = v.r | v.g << 8 | v.b << 16 | static_cast<u32>(v.a) << 24;
    // Fixed-point texel coordinates have four fraction bits: u 512 on a texture 64 wide is 512 /
    // 1024 = 0.5. They carry no perspective, so q is 1 with them.
    g.s = fst ? static_cast<float>(v.u) / (16.0f * static_cast<float>(tw)) : v.s;
    g.t = fst ? static_cast<float>(v.v) / (16.0f * static_cast<float>(th)) : v.t;
    g.q = fst ? 1.0f : v.q;
    g.fog = v.fog;
    return g;
  };
  auto at = [](GsVertex v, float x, float y) {
    v.x = x, v.y = y;
    return v;
  };
  if (type == 6) {
    if (call.count < 2) return 0;
    const GsVertex a = vertex(call.vertices[0]), b = vertex(call.vertices[1]);
    auto corner = [&](bool right, bool low, bool first) {
      // A sprite is given by two opposite corners. Depth, colour and fog come from the second
      // vertex for all of it, while position and texture coordinates are picked from either end
      // for each corner.
      GsVertex v = b;
      v.x = right ? b.x : a.x, v.y = low ? b.y : a.y;
      v.s = right ? b.s : a.s, v.t = low ? b.t : a.t;
      v.q = first ? a.q : b.q;
      return v;
    };
    out[0] = corner(false, false, true), out[1] = corner(true, false, false), out[2] = corner(false, true, false);
    out[3] = corner(true, false, false), out[4] = corner(true, true, false), out[5] = corner(false, true, false);
    return 6;
  }
  if (type == 1 || type == 2) return 0;  // lines: LinePixels
  if (type == 0) {
    if (call.count < 1) return 0;
    // A point becomes the one-pixel square around its last vertex, with the same texture
    // coordinates at all corners.
    const GsVertex p = vertex(call.vertices[call.count - 1]);
    const GsVertex p00 = at(p, p.x - 0.5f, p.y - 0.5f), p10 = at(p, p.x + 0.5f, p.y - 0.5f);
    const GsVertex p01 = at(p, p.x - 0.5f, p.y + 0.5f), p11 = at(p, p.x + 0.5f, p.y + 0.5f);
    out[0] = p00, out[1] = p10, out[2] = p01;
    out[3] = p10, out[4] = p11, out[5] = p01;
    return 6;
  }
  // What remains are the triangle types; the caller passes the three vertices of one triangle even
  // for strips and fans.
  if (call.count < 3) return 0;
  for (u32 i = 0; i < 3; ++i) out[i] = vertex(call.vertices[i]);
  return 3;
}

namespace {

// The bits of a pixel its format cannot hold.
u32 Unheld(u32 psm) { return psm == 0x01 ? 0xFF000000u : Sixteen(psm) ? 0x7F070707u : 0u; }

// The blocks of a target's first rows: [first_block, (base + width x page rows) x 32).
u32 RowsEnd(const Owned& t, u32 rows) {
  // Computed in 64 bits and capped, so a target near the end of the range cannot wrap to a small
  // block number.
  return static_cast<u32>(std::min<u64>((u64{t.bp} + u64{t.Width()} * RowsIn(rows, t.psm)) * 32, ~0u));
}

// Where a sampled texture comes from when it is a render target: the candidates' records (a
// texture found lower inside a larger target moves its t down); false for GS memory.
struct Source {
  // Null for a texture from GS memory, and also in the shadow modes, where no record is kept for
  // the target found.
  Owned* target = nullptr;
  u32 down = 0;
};

// Looks for a render target holding the texture's pixels, trying one or two formats in turn. On
// success it fills the source fields of s, may move t in v, and brings the pages to be sampled up
// to date; on failure v is as it was, so the caller can still use the texture cache.
bool TextureSource(Bridge& b, const gs::Gs::DrawCall& call, GsDrawState& s, GsVertex* v, u32 n, u32 kind,
                   Source* out) {
  const gs::Context& c = *call.context;
  const u32 tbp = static_cast<u32>(c.tex0 & 0x3FFF), tbw = std::max<u32>(static_cast<u32>((c.tex0 >> 14) & 0x3F), 1);
  const u32 tpsm = static_cast<u32>((c.tex0 >> 20) & 0x3F);
  // A target begins on a page, 32 blocks, so a texture starting inside one cannot be a target's
  // first row. Kind 3 stands for the formats that are not looked for among the targets.
  if (tbp % 32 != 0 || kind == 3) return false;
  u32 candidates[2] = {tpsm, kNone};
  // The 32-bit and 24-bit formats share their layout, so either may be read from a target of the
  // other; 0x00 is tried first. Kind 4 takes its indices from a 0x00 target.
  if (kind == 0 || kind == 1) candidates[0] = 0x00, candidates[1] = 0x01;
  if (kind == 4) candidates[0] = 0x00;
  // Measured before any candidate moves t, as the rows must be those of the texture itself.
  const u32 rows_sampled = SampledRows(c.clamp, s.th, v, n);
  const u32 page = tbp / 32;
  thread_local std::vector<float> t_before;
  t_before.resize(n);
  for (u32 i = 0; i < n; ++i) t_before[i] = v[i].t;
  for (u32 cand : candidates) {
    if (cand == kNone) break;
    u32 base = page, down = 0;
    bool exists = false;
    if (b.primary) {
      exists = b.targets.count(Bridge::Key{page, tbw, cand, false}) != 0;
      if (!exists) {
        const u32 end = static_cast<u32>((u64{page} + u64{tbw} * RowsIn(rows_sampled, cand)) * 32);
        // A larger target is searched for only when the GPU holds something newer in the sampled
        // blocks, by a target's dirty range or by the block's state. Otherwise GS memory is
        // current and the texture cache serves.
        bool newer = false;
        for (const auto& [key, t] : b.targets) {
          if (t.gpu_newer && t.dirty_first < end && tbp < t.dirty_end) newer = true;
        }
        for (u32 k = tbp; k < std::min(end, kBlocks) && !newer; ++k) newer = b.block_state[k] == 2;
        // A texture lower inside a larger target is sampled with t moved down by its rows; only a
        // clamp keeps the moved rows addressed (the renderer wraps t on the texture's height).
        const u32 wmt = (c.clamp >> 2) & 3;
        if (newer && (wmt == 1 || wmt == 2)) {
          if (Owned* container = Containing(b, page, tbw, cand, &down, nullptr, rows_sampled)) {
            // The renderer divides t by q, so the shift is multiplied by q to survive that
            // division: 64 rows down in a texture 256 high adds 0.25 after it.
            for (u32 i = 0; i < n; ++i) v[i].t += v[i].q * static_cast<float>(down) / static_cast<float>(s.th);
            base = container->bp;
            exists = true;
          }
        }
      }
    } else {
      exists = b.renderer->HasTarget(page, tbw, cand);
    }
    Owned* record = nullptr;
    if (exists && b.primary) {
      record = &b.targets[Bridge::Key{base, tbw, cand, false}];
      // A target with fewer rows than the draw samples is no source. The t moved above is then put
      // back before the next format is tried.
      if (record->height < down + rows_sampled) exists = false;
    }
    if (!exists) {
      for (u32 i = 0; i < n; ++i) v[i].t = t_before[i];
      continue;
    }
    s.from_target = 1;
    s.source_fbp = base, s.source_fbw = tbw, s.source_psm = cand;
    // A region mode already has limits in rows, so they move with the texture.
    if (down != 0 && s.wmt == 2) {
      s.minv += down;
      s.maxv += down;
    } else if (down != 0) {
      // CLAMP is the region clamp over the texture's own rows.
      s.wmt = 2;
      s.minv = down;
      s.maxv = down + s.th - 1;
    }
    if (b.primary) {
      const u32 wanted = std::min(std::max<u32>(down + rows_sampled, 1), record->height);
      if (g_native != nullptr) {
        g_native->texture_inside = down != 0;
        // A texture wider than the target reads past each row's end, so no page list is worked out
        // and the whole target is brought up to date.
        if (s.tw > record->Width() * 64) {
          Use(b, base, tbw, cand, false, record->width, record->height, 1, false);
        } else {
          Sample(b, *record, PagesOf(*record, s.tw, s.th));
        }
      } else if (record->written_beyond && record->used_end < RowsEnd(*record, wanted)) {
        // Here the sampled rows reach past the part in use, while something was written beyond it;
        // Use is given the rows wanted so that they are taken in before sampling.
        Use(b, base, tbw, cand, false, record->width, record->height, wanted, false);
      } else {
        Pages pages;
        // Usually only the pages the vertices can reach need to be current. When they cannot be
        // determined, the whole target is refreshed.
        if (SampledPages(*record, c.clamp, s.tw, s.th, v, n, &pages)) {
          Sample(b, *record, pages);
        } else {
          Use(b, base, tbw, cand, false, record->width, record->height, 1, false);
        }
      }
      if (kind == 4) {
        // Palette rows the CPU has loaded and the GPU lacks: with CPU rows 0111 and GPU rows 0001,
        // rows 0110 are sent. They must be there before the draw looks its indices up in them.
        const u32 lacking = b.clut_cpu_rows & ~b.clut_gpu_rows;
        if (lacking != 0) b.renderer->ClutRows(gs::TheGs().clut_buffer->data(), lacking);
        b.clut_gpu_rows |= b.clut_cpu_rows;
      }
    }
    out->target = record;
    out->down = down;
    return true;
  }
  return false;
}

// The depth buffer's rows in use over the frame's, in blocks.
bool DepthOverFrame(u32 zbp, u32 zpsm, u32 fbp, u32 psm, u32 fbw, u32 rows) {
  // Both ranges exclude their end, so buffers that merely touch do not overlap: a frame at page 0,
  // 10 pages wide with 7 page rows, ends at block 2240, just where a depth buffer at page 70
  // begins.
  const u64 z0 = u64{zbp} * 32, z1 = (u64{zbp} + u64{fbw} * RowsIn(rows, zpsm)) * 32;
  const u64 f0 = u64{fbp} * 32, f1 = (u64{fbp} + u64{fbw} * RowsIn(rows, psm)) * 32;
  return z0 < f1 && f0 < z1;
}

// Draws with the state kept by the slow path if nothing it depends on has changed. All checks come
// before the first change to v, because after a false the slow path starts from the same vertices.
// True means the draw is dealt with, which includes being declined by the native path.
bool FastDraw(Bridge& b, const gs::Gs::DrawCall& call, GsVertex* v, u32 n, u32 left, u32 right, u32 top, u32 bottom,
              u32 rows) {
  Fast& f = g_fast;
  // More rows than were asked for last time need the target prepared again. Frames being dumped
  // also go the slow way, since passes are told apart and logged there.
  if (!f.valid || f.mutations != g_mutations || f.context != call.context || rows > f.rows || PassesDumped(b))
    return false;
  // An equal serial is taken as unchanged registers and skips the comparison; a new one may still
  // hold the same values, which the key then shows.
  if (call.serial != f.serial) {
    u64 now[12];
    FastKey(call.prim, *call.context, call.texa, call.fogcol, call.pabe, (gs::TheGs().colclamp & 1) != 0, now);
    if (std::memcmp(now, f.registers, sizeof now) != 0) return false;
  }
  if (f.texture != nullptr && f.texture->stale) return false;
  f.serial = call.serial;
  const u32 type = call.prim & 7;
  f.state.gouraud = type == 6 || type == 0 ? 1 : (call.prim >> 3) & 1;
  // Repeats what the slow path did to its vertices: the clamp to the depth format and the moves
  // into larger targets. Only rows are moved, because a translation with a column shift is never
  // kept.
  for (u32 i = 0; i < n; ++i) {
    v[i].z = std::min(v[i].z, f.largest_z);
    v[i].y += static_cast<float>(f.rows_down);
    if (f.texture_down != 0)
      v[i].t += v[i].q * static_cast<float>(f.texture_down) / static_cast<float>(f.texture_height);
  }
  top += f.rows_down;
  bottom += f.rows_down;
  if (g_native == nullptr) {
    // If no other batch went to the renderer since this state was last used, it can be told to
    // draw again with it; otherwise the full state is passed.
    const bool again = g_draws == f.draws;
    ++g_draws;
    if (again) {
      b.renderer->DrawTrianglesAgain(f.state, v, n);
    } else {
      b.renderer->DrawTriangles(f.state, v, n);
    }
  } else {
    if (g_native_decline == 1) return true;
    if (f.texture_down != 0) {
      NoteDeclined("its texture moved within another target (fast)", f.state, *g_native);
      return true;
    }
    if (f.largest_z < 0xFFFFFF) {
      NoteDeclined("its Z clamped below 24 bits (fast)", f.state, *g_native);
      return true;
    }
    if (!NativeMesh(b, f.state, 0, f.rows_down)) return true;
    g_native->drawn = true;
  }
  // Brought up to date after each use, so that a run of such draws keeps taking the short call.
  f.draws = g_draws;
  // The targets still have to be marked as drawn, with the rectangle in the target's own rows; the
  // kept pointers say which of the two this state writes.
  if (f.colour) Drew(b, *f.frame, left, right, bottom, top);
  if (f.depth != nullptr) Drew(b, *f.depth, left, right, bottom, top);
  return true;
}

}  // namespace

// Drops the kept translation, and with it the pointers to targets it holds; the next draw takes
// the slow path.
void ResetSingleDraws() { g_fast = Fast{}; }

// Returns the counters and the cached switch to their starting values as well, and resets the word
// draws along with them.
void ResetDraws() {
  g_fast = Fast{};
  g_draws = 0;
  g_native_decline = -1;
  g_format_notes = 0;
  ResetWordDraws();
}

void OnDraw(const gs::Gs::DrawCall& call) { OnDrawSingle(call, 0); }

// Draws one primitive: early rejection, the fast path, or a new translation in the order frame,
// texture, depth, draw, bookkeeping. The frame comes first because a move into a larger target
// shifts the vertices and scissor that later steps use. rows_hint can raise the rows prepared in
// the frame target, which lets following draws lower down reuse the translation; 0 leaves it to
// the primitive.
void OnDrawSingle(const gs::Gs::DrawCall& call, u32 rows_hint) {
  Bridge* bridge = g_bridge;
  if (bridge == nullptr) return;
  Bridge& b = *bridge;
  const u32 type = call.prim & 7;
  // Type 7 is no primitive. The shadow modes leave out points and lines as well, types 0 to 2.
  if (type == 7 || (!b.primary && type <= 2)) return;
  gs::Gs& g = gs::TheGs();
  const gs::Context& c = *call.context;
  const u32 fbp = static_cast<u32>(c.frame & 0x1FF);
  const u32 fbw = std::max<u32>(static_cast<u32>((c.frame >> 16) & 0x3F), 1);
  const u32 psm = static_cast<u32>((c.frame >> 24) & 0x3F);

  // A finished frame waiting to be shown goes out before the next one is drawn over it.
  if (g_present_waits) {
    u32 shown = 0, shown_width = 0, shown_psm = 0;
    // A draw into the displayed buffer itself leaves the frame waiting; one into another buffer,
    // or with nothing displayed, sends it out.
    if (!g.Displayed(&shown, &shown_width, &shown_psm) || shown != fbp) PresentWaiting();
  }
  if (b.primary && !FrameFormat(psm)) {
    if (g_format_notes < 8) {
      ++g_format_notes;
      std::fprintf(stderr, "[gpu] a draw into FRAME %X/%u psm %02X (no frame's format): not drawn\n", fbp,
                   static_cast<u32>((c.frame >> 16) & 0x3F), psm);
    }
    return;
  }

  const u64 tex0 = c.tex0;
  // The size is stored as a power of two; the exponent is capped at 10, so a texture is at most
  // 1024 texels each way.
  const u32 tw = 1u << std::min<u32>(static_cast<u32>((tex0 >> 26) & 15), 10);
  const u32 th = 1u << std::min<u32>(static_cast<u32>((tex0 >> 30) & 15), 10);
  // Lines as the GS steps them (a pixel's square at each step); everything else in six at most.
  thread_local std::vector<GsVertex> stepped;
  GsVertex fixed[6];
  GsVertex* v = fixed;
  u32 n = 0;
  if (type == 1 || type == 2) {
    n = LinePixels(call, tw, th, &stepped);
    v = stepped.data();
  } else {
    n = PrimitiveVertices(call, tw, th, fixed);
  }
  if (n == 0) return;

  const u32 width = std::min<u32>(fbw * 64, 2048), height = Sixteen(psm) ? 1024 : 512;
  // The scissor's ends are inclusive, which is why one is added to them below.
  u32 sx0 = static_cast<u32>(c.scissor & 0x7FF), sx1 = static_cast<u32>((c.scissor >> 16) & 0x7FF);
  u32 sy0 = static_cast<u32>((c.scissor >> 32) & 0x7FF), sy1 = static_cast<u32>((c.scissor >> 48) & 0x7FF);
  const u32 test = static_cast<u32>(c.test);
  const bool zte_set = (test >> 16) & 1;
  const u32 ztst = (test >> 17) & 3;
  float lo_x = v[0].x, hi_x = v[0].x, lo_y = v[0].y, hi_y = v[0].y;
  for (u32 i = 1; i < n; ++i) {
    lo_x = std::min(lo_x, v[i].x), hi_x = std::max(hi_x, v[i].x);
    lo_y = std::min(lo_y, v[i].y), hi_y = std::max(hi_y, v[i].y);
  }
  if (!std::isfinite(lo_x) || !std::isfinite(hi_x) || !std::isfinite(lo_y) || !std::isfinite(hi_y)) return;
  if (b.primary) {
    // Nothing can be drawn when the bounds miss the scissor or the depth test is set to never
    // pass, so no target is created or refreshed for such a primitive.
    if (static_cast<double>(sx0) > std::floor(hi_x) || std::ceil(lo_x) > std::min<double>(width - 1, sx1) ||
        static_cast<double>(sy0) > std::floor(hi_y) || std::ceil(lo_y) > std::min<double>(height - 1, sy1) ||
        (zte_set && ztst == 0)) {
      return;
    }
  }
  auto clamp = [](float f, u32 limit) { return static_cast<u32>(std::clamp<double>(f, 0.0, limit)); };
  // The touched pixels as a rectangle whose right and bottom are excluded: x from 10.2 to 20.5
  // gives 10 to 21, and a scissor ending at 15 cuts that to 16.
  u32 left = std::max(sx0, clamp(std::floor(lo_x), width)), top = std::max(sy0, clamp(std::floor(lo_y), height));
  u32 right = std::min(sx1 + 1, clamp(std::ceil(hi_x), width)),
      bottom = std::min(sy1 + 1, clamp(std::ceil(hi_y), height));

  if (b.primary && Shuffle(b, call, v, n)) return;
  u32 rows = std::max({1u, bottom, std::min(height, rows_hint)});
  if (b.primary && FastDraw(b, call, v, n, left, right, top, bottom, rows)) return;
  // Kept from before a move into a larger target adds rows, because FastDraw compares it with rows
  // counted from the frame's own base.
  const u32 rows_asked = rows;

  // ---- the slow path ----
  Timed timed(Section::kGpuBookkeeping);
  // Invalid from here until the end, so that a return on the way leaves no translation of an
  // earlier draw in force.
  g_fast.valid = false;
  ps2gpu::GsRenderer& r = *b.renderer;
  GsDrawState s;
  const u64 prim = call.prim;
  s.fbp = fbp, s.fbw = fbw, s.psm = psm, s.fbmsk = static_cast<u32>(c.frame >> 32);
  s.width = width, s.height = height;
  s.gouraud = type == 6 || type == 0 ? 1 : (prim >> 3) & 1;
  s.sprite = type == 6;
  s.upscaled_sprite = s.sprite && r.Scale() > 1;
  s.textured = (prim >> 4) & 1;
  const u32 tpsm = static_cast<u32>((tex0 >> 20) & 0x3F);
  u32 kind = 3;
  if (s.textured) {
    s.tfx = (tex0 >> 35) & 3, s.tcc = (tex0 >> 34) & 1;
    // K is a signed 12-bit number: shifting it to the top of the word and back extends the sign,
    // so 0xFF0 becomes -16.
    const i32 k = static_cast<i32>(static_cast<u32>((c.tex1 >> 32) & 0xFFF) << 20) >> 20;
    const u32 mmin = (c.tex1 >> 6) & 7;
    // With K at zero or below the magnification bit decides the filter; above it, the minification
    // modes 1, 4 and 5 are those that filter linearly within a level.
    s.bilinear = k < 1 ? (c.tex1 >> 5) & 1 : (mmin == 1 || mmin == 4 || mmin == 5);
    s.wms = c.clamp & 3, s.wmt = (c.clamp >> 2) & 3;
    s.minu = (c.clamp >> 4) & 0x3FF, s.maxu = (c.clamp >> 14) & 0x3FF;
    s.minv = (c.clamp >> 24) & 0x3FF, s.maxv = (c.clamp >> 34) & 0x3FF;
    s.tw = tw, s.th = th;
    kind = tpsm == 0x00 ? 0 : tpsm == 0x01 ? 1 : tpsm == 0x02 || tpsm == 0x0A ? 2 : tpsm == 0x1B && b.primary ? 4 : 3;
    s.tex_format = kind;
    s.ta0 = call.texa & 0xFF, s.ta1 = (call.texa >> 32) & 0xFF, s.aem = (call.texa >> 15) & 1;
    s.options = ModernTextures() ? 2 : 0;
  }
  s.alpha_test = test & 1, s.atst = (test >> 1) & 7, s.aref = (test >> 4) & 0xFF, s.afail = (test >> 12) & 3;
  // A 24-bit frame stores no alpha, so there is no destination alpha to test.
  s.date = psm == 0x01 ? 0 : (test >> 14) & 1, s.datm = (test >> 15) & 1;
  s.blend = (prim >> 6) & 1;
  // The blend selectors are two bits wide but have three meanings; the value 3 is folded into 2.
  s.blend_a = std::min<u32>(c.alpha & 3, 2), s.blend_b = std::min<u32>((c.alpha >> 2) & 3, 2);
  s.blend_c = std::min<u32>((c.alpha >> 4) & 3, 2), s.blend_d = std::min<u32>((c.alpha >> 6) & 3, 2);
  s.fix = (c.alpha >> 32) & 0xFF;
  s.pabe = call.pabe;
  s.colclamp = static_cast<u8>(g.colclamp & 1);
  s.fog = (prim >> 5) & 1, s.fogcol = call.fogcol & 0xFFFFFF;
  const u32 zbp = static_cast<u32>(c.zbuf & 0x1FF), zpsm = 48 + static_cast<u32>((c.zbuf >> 24) & 15);
  const bool zmsk = (c.zbuf >> 32) & 1;
  // With the alpha test set to never pass, every pixel takes the failure action, and only action 2
  // still writes Z.
  const bool zwrite = (!s.alpha_test || s.atst != 0 || s.afail == 2) && !zmsk;
  // A test that always passes and writes nothing has no effect, so no depth target is made for it.
  bool zte = zte_set && !(ztst == 1 && !zwrite);
  const u32 largest = zpsm == 48 ? 0xFFFFFFFFu : zpsm == 49 ? 0xFFFFFFu : 0xFFFFu;
  s.ztst = ztst, s.depth_write = zwrite, s.zbp = zbp;
  s.scissor_x0 = sx0, s.scissor_y0 = sy0, s.scissor_x1 = sx1, s.scissor_y1 = sy1;

  const bool dumping = b.primary && PassesDumped(b);
  // The target changed, so the pass before is complete: it is dumped now, before this draw can
  // alter anything, and under its own number.
  if (dumping && b.last_pass != std::tuple<u32, u32, u32>{fbp, fbw, psm}) {
    if (std::get<2>(b.last_pass) != kNone) DumpPass(b, b.last_pass);
    ++b.pass_number;
    std::fprintf(stderr,
                 "[gpu-pass] %03u: frame %X/%u/%02X fbmsk %08X; prim %llX tex0 %llX clamp %llX; alpha %llX test %llX "
                 "zbuf %llX\n",
                 b.pass_number, fbp, fbw, psm, s.fbmsk, static_cast<unsigned long long>(prim),
                 static_cast<unsigned long long>(tex0), static_cast<unsigned long long>(c.clamp),
                 static_cast<unsigned long long>(c.alpha), static_cast<unsigned long long>(c.test),
                 static_cast<unsigned long long>(c.zbuf));
    b.last_pass = {fbp, fbw, psm};
  }

  // ---- the frame target, perhaps inside a larger one ----
  u32 down = 0, cols = 0;
  bool depth_moved = false;
  Owned* frame = nullptr;
  if (b.primary) {
    u32 target = fbp;
    if (b.targets.count(Bridge::Key{fbp, fbw, psm, false}) == 0) {
      Owned* container = Containing(b, fbp, fbw, psm, &down, &cols, 0);
      // After a sideways shift the draw must still fit the larger target's width, or its right
      // part would be lost.
      bool use = container != nullptr && !(cols != 0 && container->Width() * 64 < cols + right);
      if (use && zte) {
        if (cols == 0) {
          // Frame and depth share their row numbers, so moving the frame down is possible only if
          // the depth base can move back by the same pages to an existing target: offset 70 turns
          // depth page 210 into 140.
          const u32 offset = fbp - container->bp;
          use = zbp >= offset && b.targets.count(Bridge::Key{zbp - offset, fbw, zpsm, true}) != 0;
          if (use) {
            s.zbp = zbp - offset;
            depth_moved = true;
          }
        } else {
          // A sideways shift has no matching depth move. It is accepted only where the test always
          // passes and depth is either not written, lies over the frame, or begins inside the
          // larger target.
          use = ztst == 1 && (zmsk || DepthOverFrame(zbp, zpsm, fbp, psm, fbw, rows) ||
                              (zbp * 32 >= container->first_block && zbp * 32 < container->full_end));
        }
      }
      if (use) {
        // Vertices, rectangle and scissor move together; a scissor left behind would cut the
        // shifted draw away.
        for (u32 i = 0; i < n; ++i) {
          v[i].x += static_cast<float>(cols);
          v[i].y += static_cast<float>(down);
        }
        left += cols, right += cols, top += down, bottom += down;
        s.scissor_x0 += cols, s.scissor_x1 += cols, s.scissor_y0 += down, s.scissor_y1 += down;
        target = container->bp;
        s.fbp = target;
        rows = std::max(bottom, rows + down);
      } else {
        // Containing may have filled these in even though its target is not used, and later steps
        // would apply them as a shift.
        down = cols = 0;
      }
    }
    frame = &Use(b, target, fbw, psm, false, width, height, rows, true);
  }

  // ---- the texture ----
  Source source;
  bool from_memory = false;
  if (s.textured) {
    if ((b.primary || b.shadow_targets) && TextureSource(b, call, s, v, n, kind, &source)) {
      // sampled from a render target
    } else if (b.primary) {
      s.texture = CachedTexture(b, c, call.texa, tw, th, 1);
      s.mip = gs::MipMode(c);
      // Remembered because a texture decoded from GS memory must not be reused if this draw writes
      // over it; the check is made before the translation is kept.
      from_memory = true;
    } else {
      // The top three bits of TEX0 control the palette load, not the texels, so they are left out
      // of the key.
      const u64 key = tex0 & ~(7ull << 61);
      const u32 tbp = static_cast<u32>(tex0 & 0x3FFF);
      const u64 bits = gs::TexelBits(tpsm);
      // The texture's size in blocks of 2048 bits: 8 bits a texel, a buffer 128 wide and 128 rows
      // make 64 blocks.
      const u32 blocks = static_cast<u32>(std::max<u64>(
          1, bits * ((tex0 >> 14) & 0x3F) * 64 * (1ull << ((tex0 >> 30) & 15)) / 2048));
      Bridge::ShadowTexture& last = b.shadow_texture;
      // The last upload is good only while its registers and the transfer count stand and no draw
      // has reached its blocks. The drawn spans are emptied after an upload, so only later draws
      // count against it.
      if (!(last.valid && last.tex0 == tex0 && last.clamp == c.clamp && last.texa == call.texa &&
            last.transfers == g.transfer_count) ||
          DrawnInto(b, tbp, blocks)) {
        std::vector<u32> pixels;
        u32 w = 0, h = 0;
        g.DecodeTexture(&pixels, &w, &h);
        r.UploadTexture(key, pixels.data(), w, h);
        last = Bridge::ShadowTexture{true, tex0, c.clamp, call.texa, g.transfer_count, key};
        b.drawn_spans.clear();
      }
      s.texture = key;
    }
  }

  // ---- depth ----
  Owned* depth = nullptr;
  bool z_as_colour = false;
  if (zte) {
    if (b.primary) {
      // Depth that lies over the frame cannot live in a separate depth target, as both name the
      // same memory. With a test that always passes it is enough to write Z as colour, after the
      // draw itself.
      if (ztst == 1 && DepthOverFrame(s.zbp, zpsm, s.fbp, psm, fbw, rows)) {
        z_as_colour = true;
        zte = false;
      } else {
        depth = &Use(b, s.zbp, fbw, zpsm, true, width, 512, rows, false);
      }
    } else if (b.depth_uploaded.insert(zbp).second) {
      std::vector<u32> words(u64{width} * height);
      for (u32 y = 0; y < height; ++y) {
        for (u32 x = 0; x < width; ++x) words[u64{y} * width + x] = g.memory.Read(zbp * 32, fbw, x, y, zpsm);
      }
      r.UploadDepth(zbp, width, height, words.data());
    }
  }
  s.depth_test = zte;

  // ---- the draw ----
  for (u32 i = 0; i < n; ++i) v[i].z = std::min(v[i].z, largest);
  if (g_native == nullptr) {
    ++g_draws;
    r.DrawTriangles(s, v, n);
  } else {
    if (g_native_decline < 0) g_native_decline = std::getenv("ZO2ZORI_NATIVE_DECLINE") != nullptr ? 1 : 0;
    // Cases not given to the native path. The first that applies is noted, and the draw is left
    // out without being marked as drawn or kept for FastDraw.
    const char* reason = source.down != 0 ? "its texture moved within another target"
                         : z_as_colour    ? "its Z drawn as colour"
                         : width > 1024   ? "its target wider than a picture"
                         : largest < 0xFFFFFF ? "its Z clamped below 24 bits"
                                              : nullptr;
    if (g_native_decline == 1) return;
    if (reason != nullptr) {
      NoteDeclined(reason, s, *g_native);
      return;
    }
    if (!NativeMesh(b, s, cols, down)) return;
    g_native->drawn = true;
  }

  if (b.primary) {
    // ---- what was drawn, and the translation kept for a repeat ----
    const bool colour = (s.fbmsk | Unheld(psm)) != 0xFFFFFFFFu;
    if (colour) Drew(b, *frame, left, right, bottom, top);
    if (depth != nullptr && zwrite) Drew(b, *depth, left, right, bottom, top);
    // FastDraw moves rows only and makes a single draw, so a column shift or depth drawn as colour
    // rules a translation out, as does a texture read from the frame being drawn.
    bool keep = cols == 0 && !z_as_colour && source.target != frame && !dumping;
    if (keep && from_memory) {
      const u32 tbp = static_cast<u32>(tex0 & 0x3FFF);
      // The texture's end in blocks with a page of margin. If the frame or depth rows in use
      // overlap it, a repeat would sample texels from before this draw, so the translation is not
      // kept.
      const u64 tex_end = std::min<u64>(
          tbp + u64{gs::TexelBits(tpsm)} * ((tex0 >> 14) & 0x3F) * 64 * (1ull << ((tex0 >> 30) & 15)) / 2048 + 32,
          0x4000);
      if (tbp < RowsEnd(*frame, rows) && frame->first_block < tex_end) keep = false;
      if (depth != nullptr && tbp < RowsEnd(*depth, rows) && depth->first_block < tex_end) keep = false;
    }
    if (keep) {
      Fast& f = g_fast;
      f.valid = true;
      f.mutations = g_mutations;
      f.context = call.context;
      FastKey(call.prim, *call.context, call.texa, call.fogcol, call.pabe, (g.colclamp & 1) != 0, f.registers);
      f.rows = rows_asked;
      f.largest_z = largest;
      f.state = s;
      f.draws = g_draws;
      f.frame = frame;
      // Only a depth target that is written is kept, since FastDraw uses the pointer just to mark
      // it as drawn.
      f.depth = depth != nullptr && zwrite ? depth : nullptr;
      f.texture = source.target;
      f.colour = colour;
      f.rows_down = down;
      f.texture_down = source.down;
      f.texture_height = th;
      f.serial = call.serial;
    }

    // ---- depth drawn as colour ----
    if (z_as_colour) {
      bool done = false;
      if (!depth_moved) {
        // The frame is brought up to date before its pixels receive the depth values.
        if (frame->stale) Use(b, frame->bp, frame->bw, frame->psm, false, frame->width, frame->height, rows, false);
        done = ZIntoColour(b, *frame, s, zpsm, v, n, cols, down);
      }
      if (!done) {
        // The depth view: the depth buffer as a colour target of its own format.
        GsDrawState d;
        d.fbp = s.zbp, d.fbw = fbw, d.psm = zpsm, d.width = width, d.height = height, d.gouraud = s.gouraud;
        // Undoes the column shift, as this view has the depth buffer's own base and its columns
        // start at zero.
        d.scissor_x0 = s.scissor_x0 - cols, d.scissor_x1 = s.scissor_x1 - cols;
        d.scissor_y0 = s.scissor_y0, d.scissor_y1 = s.scissor_y1;
        // A 24-bit depth leaves the top byte of each word alone, since other data may be stored
        // there.
        d.fbmsk = zpsm == 49 ? 0xFF000000u : 0;
        thread_local std::vector<GsVertex> w;
        w.resize(n);
        for (u32 i = 0; i < n; ++i) {
          w[i] = v[i];
          w[i].x -= static_cast<float>(cols);
          const u32 z = v[i].z;
          // A 16-bit Z is spread over the channels so that storing it in the 5-5-5-1 layout gives
          // the same bits back: 0x8421 becomes 0x80080808. The wider formats take Z as the word
          // itself.
          w[i].rgba = Sixteen(zpsm) ? (z & 0x1F) << 3 | ((z >> 5) & 0x1F) << 11 | ((z >> 10) & 0x1F) << 19 |
                                          ((z >> 15) & 1) << 31
                                    : z;
        }
        Owned& view = Use(b, s.zbp, fbw, zpsm, false, width, height, rows, false);
        ++g_draws;
        r.DrawTriangles(d, w.data(), n);
        Drew(b, view, left - cols, right - cols, bottom, top);
      }
    }
  } else {
    // ---- the shadow modes: what the comparison at the frame's end looks at ----
    Bridge::Extent& e = b.drawn_extents[{fbp, fbw, psm}];
    // Grows to the farthest right and bottom drawn in the frame; ShadowFrame compares from the
    // origin up to there.
    e.width = std::max(e.width, right);
    e.height = std::max(e.height, bottom);
    // The frame's size in blocks down to the lowest row drawn: 640 pixels, 224 rows and 32 bits
    // make 2240. It is kept under the first block, at least 1, for the check whether a draw
    // reached the uploaded texture.
    const u64 frame_bits = u64{fbw} * 64 * e.height * (Sixteen(psm) ? 16 : 32);
    const u32 span = frame_bits > 4095 ? static_cast<u32>(frame_bits / 2048) : 1;
    u32& drawn = b.drawn_spans[fbp * 32];
    drawn = std::max(drawn, span);
  }
}

}  // namespace zo2zori::bridge
