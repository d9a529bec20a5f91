// Draw runs: a run of like primitives from the GS's fast GIF path as one DrawTriangleRun, reusing
// the single draws' cached translation; whenever that is not safe, one single draw a primitive.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/bridge/bridge.h"

namespace zo2zori::bridge {

namespace {

using ps2gpu::GsVertex;

// The cached translation can draw the run as it stands.
bool Reusable(const Bridge& b, const gs::Gs::DrawRunCall& call, u32 rows, const u64* key) {
  const Fast& f = g_fast;
  // The cached state holds only while g_mutations has not moved since it was stored, the run uses
  // the same context, and the cached target covers at least the rows this run reaches.
  if (!f.valid || f.mutations != g_mutations || f.context != call.context || f.rows < rows) return false;
  // A matching serial stands in for equal registers, which saves the compare. With another serial
  // the key must match byte for byte.
  if (f.serial != call.serial && std::memcmp(f.registers, key, sizeof f.registers) != 0) return false;
  return f.texture == nullptr || !f.texture->stale;
}

gs::Gs::DrawCall Single(const gs::Gs::DrawRunCall& call, u32 prim) {
  // The index is widened to 64 bits before the multiply, so a long run cannot wrap the vertex
  // offset.
  return gs::Gs::DrawCall{call.prim,     call.context, call.texa,  call.vertices + u64{prim} * call.per_prim,
                          call.per_prim, call.fogcol,  call.pabe, call.serial};
}

void EachSingle(const gs::Gs::DrawRunCall& call, u32 from) {
  // A row count of 0 gives no hint about the run's height, unlike the priming draw in OnDrawRun.
  for (u32 i = from; i < call.prims; ++i) OnDrawSingle(Single(call, i), 0);
}

}  // namespace

void OnDrawRun(const gs::Gs::DrawRunCall& call) {
  Bridge* bridge = g_bridge;
  if (bridge == nullptr || call.prims == 0 || (call.prim & 7) == 7) return;
  Bridge& b = *bridge;
  const gs::Context& c = *call.context;
  const u32 type = call.prim & 7;
  const u32 fbp = static_cast<u32>(c.frame & 0x1FF);
  const u32 fbw = static_cast<u32>((c.frame >> 16) & 0x3F);
  const u32 psm = static_cast<u32>((c.frame >> 24) & 0x3F);
  const bool sprite = type == 6;
  // Runs are of triangles or sprites; anything else the single draws take one by one.
  const bool triangles = type >= 3 && type <= 5 && call.per_prim == 3;
  // Textured sprites into a 16-bit frame also go one by one, as does everything while passes are
  // dumped or the bridge is not the primary.
  if (!(triangles || (sprite && call.per_prim == 2)) || !b.primary || PassesDumped(b) ||
      (sprite && ((call.prim >> 4) & 1) && Sixteen(psm))) {
    EachSingle(call, 0);
    return;
  }
  if (g_present_waits) {
    // A waiting present is released before drawing unless the run goes to the very buffer on
    // display.
    u32 shown = 0, shown_width = 0, shown_psm = 0;
    if (!gs::TheGs().Displayed(&shown, &shown_width, &shown_psm) || shown != fbp) PresentWaiting();
  }
  if (!FrameFormat(psm)) {
    EachSingle(call, 0);
    return;
  }
  const u32 test = static_cast<u32>(c.test);
  // With the depth test on and its method 0 (never), no pixel can pass: a test of 0x10000 returns
  // here, 0x30000 goes on.
  if (((test >> 16) & 1) && ((test >> 17) & 3) == 0) return;

  // Limits, and the run's vertices with the primitives outside the scissor left out.
  const u32 width = std::min<u32>(std::max<u32>(fbw, 1) * 64, 2048), rows_limit = Sixteen(psm) ? 1024 : 512;
  const u32 sx0 = static_cast<u32>(c.scissor & 0x7FF), sy0 = static_cast<u32>((c.scissor >> 32) & 0x7FF);
  const u32 scax1 = static_cast<u32>((c.scissor >> 16) & 0x7FF), scay1 = static_cast<u32>((c.scissor >> 48) & 0x7FF);
  // Scissor ends are inclusive, so they are capped at the last column and row. The uncapped scax1
  // and scay1 serve again for the drawn rectangle below.
  const u32 x1 = std::min(scax1, width - 1), y1 = std::min(scay1, rows_limit - 1);
  const u32 zpsm = static_cast<u32>((c.zbuf >> 24) & 15);
  const u32 largest = zpsm == 0 ? 0xFFFFFFFFu : zpsm == 1 ? 0xFFFFFFu : 0xFFFFu;
  // The size fields are powers of two held to 1024: a field of 8 gives 256, and 12 is treated as
  // 10.
  const u32 tw = 1u << std::min<u32>(static_cast<u32>((c.tex0 >> 26) & 15), 10);
  const u32 th = 1u << std::min<u32>(static_cast<u32>((c.tex0 >> 30) & 15), 10);
  const u32 out_per_prim = sprite ? 6 : 3;
  // Kept between calls, as clear() leaves the capacity in place. The contents last only until this
  // thread's next run.
  thread_local std::vector<GsVertex> vertices;
  vertices.clear();
  if (vertices.capacity() < u64{out_per_prim} * call.prims) vertices.reserve(u64{out_per_prim} * call.prims);
  u32 visible = 0, first_visible = 0;
  float lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
  for (u32 i = 0; i < call.prims; ++i) {
    const gs::Vertex* p = call.vertices + u64{i} * call.per_prim;
    float px0 = p[0].x, px1 = p[0].x, py0 = p[0].y, py1 = p[0].y;
    for (u32 k = 1; k < call.per_prim; ++k) {
      px0 = std::min(px0, p[k].x), px1 = std::max(px1, p[k].x);
      py0 = std::min(py0, p[k].y), py1 = std::max(py1, p[k].y);
    }
    // Written as a negated test because comparisons with NaN are false, so a NaN bound is skipped
    // too. With sx0 at 16, a right edge of 15.9 floors to 15 and is dropped, while 16.0 stays.
    if (!(std::floor(px1) >= static_cast<float>(sx0) && std::ceil(px0) <= static_cast<float>(x1) &&
          std::floor(py1) >= static_cast<float>(sy0) && std::ceil(py0) <= static_cast<float>(y1))) {
      continue;  // outside the scissor (or not a number)
    }
    GsVertex v[6];
    // A primitive that yields another vertex count is left out and not counted as visible, which
    // keeps the buffer at a fixed stride of out_per_prim.
    if (PrimitiveVertices(Single(call, i), tw, th, v) != out_per_prim) continue;
    for (u32 k = 0; k < out_per_prim; ++k) {
      // Depth is held to the largest value the depth format can store, 0xFFFFFF for 24 bits, so
      // that it saturates.
      v[k].z = std::min(v[k].z, largest);
      vertices.push_back(v[k]);
    }
    if (visible == 0) {
      // This is an index into the call, not into the buffer; the primitive it names is entry 0 of
      // the buffer.
      first_visible = i;
      lo_x = px0, hi_x = px1, lo_y = py0, hi_y = py1;
    } else {
      lo_x = std::min(lo_x, px0), hi_x = std::max(hi_x, px1);
      lo_y = std::min(lo_y, py0), hi_y = std::max(hi_y, py1);
    }
    ++visible;
  }
  if (visible == 0) return;
  // Clamping comes before the cast, since converting a negative or too large float to unsigned is
  // undefined.
  auto within = [](float f, u32 limit) { return static_cast<u32>(std::clamp<double>(f, 0.0, limit)); };
  const u32 rx0 = std::max(sx0, within(std::floor(lo_x), width));
  // From here the ends are exclusive, hence the + 1: with scax1 639 and hi_x 100.25 the result is
  // min(640, 101) = 101.
  const u32 rx1 = std::min(scax1 + 1, within(std::ceil(hi_x), width));
  const u32 ry0 = std::max(sy0, within(std::floor(lo_y), rows_limit));
  const u32 ry1 = std::min(scay1 + 1, within(std::ceil(hi_y), rows_limit));
  const u32 rows = std::max<u32>(1, ry1);
  u64 key[12];
  FastKey(call.prim, c, call.texa, call.fogcol, call.pabe, (gs::TheGs().colclamp & 1) != 0, key);

  // Draws the visible primitives from index from of the buffer on. It shifts the vertices in
  // place, so it may run only once per call, and only after Reusable has said yes.
  auto flush = [&](u32 from) {
    Fast& f = g_fast;
    const u32 d = f.rows_down, o = f.texture_down;
    GsVertex* v = vertices.data() + u64{from} * out_per_prim;
    const u64 n = u64{visible - from} * out_per_prim;
    for (u64 k = 0; k < n; ++k) {
      if (d != 0) v[k].y += static_cast<float>(d);
      // t is still multiplied by q, so the offset must be as well: q 0.5, 64 rows down in a height
      // of 256 adds 0.125, which is 0.25 after the division by q.
      if (o != 0) v[k].t += v[k].q * static_cast<float>(o) / static_cast<float>(f.texture_height);
    }
    // Reusable has accepted the registers, so later runs with this serial can skip the key
    // compare.
    f.serial = call.serial;
    f.state.gouraud = sprite ? 1 : (call.prim >> 3) & 1;
    ++g_draws;
    b.renderer->DrawTriangleRun(f.state, v, out_per_prim, visible - from);
    f.draws = g_draws;
    if (f.colour) Drew(b, *f.frame, rx0, rx1, ry1 + d, ry0 + d);
    if (f.depth != nullptr) Drew(b, *f.depth, rx0, rx1, ry1 + d, ry0 + d);
  };
  if (Reusable(b, call, rows, key)) {
    flush(0);
    return;
  }
  // The first visible primitive goes through the single path to set up the cache, asking for the
  // rows of the whole run so that the second check does not fail on height.
  OnDrawSingle(Single(call, first_visible), rows);
  if (visible == 1) return;
  if (Reusable(b, call, rows, key)) {
    // Entry 0 is already drawn. If primitives 2 to 9 of the call are visible, the single draw took
    // 2 and this sends the other seven in order.
    flush(1);
  } else {
    // The fallback counts in call indices and so passes over the culled primitives again, leaving
    // them to the single path.
    EachSingle(call, first_visible + 1);
  }
}

}  // namespace zo2zori::bridge
