// SMAA on the CPU: the three passes of the published algorithm, one pixel at a time.
#include "tests/gpu/display/smaa_model.h"

#include <algorithm>
#include <cmath>

#include "gpu/display/smaa_tables.h"

namespace ps2gpu::testing {

namespace {

// Each pass is a function of one pixel that samples whole textures: Edge reads colour, Weights
// reads edges, Blend reads weights and colour. SmaaModel therefore finishes a pass over the entire
// picture before it starts the next, and puts each output through Stored, so a later pass sees
// 8-bit values. Many fetches are placed between texel centres on purpose: the fraction that comes
// back tells which neighbouring edges are set.
struct V2 {
  float x, y;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator*(V2 a, V2 b) { return {a.x * b.x, a.y * b.y}; }
V2 operator*(float s, V2 a) { return {s * a.x, s * a.y}; }

// A texture of float texels sampled at normalised coordinates.
struct Texture {
  u32 w = 0, h = 0;
  std::vector<Texel> t;
  const Texel& At(i64 x, i64 y) const {
    x = std::clamp<i64>(x, 0, i64{w} - 1);
    y = std::clamp<i64>(y, 0, i64{h} - 1);
    return t[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
  }
  Texel Linear(V2 q) const {
    // Texel centres lie at half integers: at 2.5 texels x is 2 and fx is 0, so texel 2 comes back
    // unmixed, while 2.75 mixes in a quarter of texel 3.
    const float x = q.x * static_cast<float>(w) - 0.5f, y = q.y * static_cast<float>(h) - 0.5f;
    const float x0 = std::floor(x), y0 = std::floor(y);
    const float fx = x - x0, fy = y - y0;
    const i64 i = static_cast<i64>(x0), j = static_cast<i64>(y0);
    Texel out{};
    for (int c = 0; c < 4; ++c) {
      const float top = At(i, j)[c] * (1 - fx) + At(i + 1, j)[c] * fx;
      const float bottom = At(i, j + 1)[c] * (1 - fx) + At(i + 1, j + 1)[c] * fx;
      out[c] = top * (1 - fy) + bottom * fy;
    }
    return out;
  }
  Texel Nearest(V2 q) const {
    return At(static_cast<i64>(std::floor(q.x * static_cast<float>(w))),
              static_cast<i64>(std::floor(q.y * static_cast<float>(h))));
  }
};

// What an 8-bit unsigned-normalised store keeps.
float Unorm8(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; }
Texel Stored(Texel v) {
  for (float& c : v) c = Unorm8(c);
  return v;
}
float Step(float edge, float x) { return x >= edge ? 1.0f : 0.0f; }

class Model {
 public:
  Model(u32 w, u32 h, const SmaaSettings& s) : s_(s), w_(w), h_(h) {
    rt_ = {1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)};
    area_.w = kSmaaAreaWidth, area_.h = kSmaaAreaHeight;
    area_.t.resize(size_t{kSmaaAreaWidth} * kSmaaAreaHeight);
    for (size_t i = 0; i < area_.t.size(); ++i) {
      area_.t[i] = {areaTexBytes[2 * i] / 255.0f, areaTexBytes[2 * i + 1] / 255.0f, 0, 0};
    }
    search_.w = kSmaaSearchWidth, search_.h = kSmaaSearchHeight;
    search_.t.resize(size_t{kSmaaSearchWidth} * kSmaaSearchHeight);
    for (size_t i = 0; i < search_.t.size(); ++i) search_.t[i] = {searchTexBytes[i] / 255.0f, 0, 0, 0};
  }

  V2 Centre(u32 x, u32 y) const {
    return {(static_cast<float>(x) + 0.5f) * rt_.x, (static_cast<float>(y) + 0.5f) * rt_.y};
  }
  V2 Texels(float dx, float dy) const { return {dx * rt_.x, dy * rt_.y}; }

  // ---- luma edge detection ----
  float Luma(V2 q) const {
    const Texel c = colour.Linear(q);
    return c[0] * 0.2126f + c[1] * 0.7152f + c[2] * 0.0722f;
  }
  // An edge is stored by the pixel to its right or below it, so only the left and top differences
  // can set one.
  Texel Edge(u32 x, u32 y) const {
    const V2 tc = Centre(x, y);
    const float L = Luma(tc), left = Luma(tc + Texels(-1, 0)), top = Luma(tc + Texels(0, -1));
    const float dl = std::fabs(L - left), dt = std::fabs(L - top);
    float ex = Step(s_.threshold, dl), ey = Step(s_.threshold, dt);
    if (ex + ey == 0.0f) return {0, 0, 0, 0};
    const float right = Luma(tc + Texels(1, 0)), bottom = Luma(tc + Texels(0, 1));
    float mx = std::max(dl, std::fabs(L - right)), my = std::max(dt, std::fabs(L - bottom));
    const float leftleft = Luma(tc + Texels(-2, 0)), toptop = Luma(tc + Texels(0, -2));
    mx = std::max(mx, std::fabs(left - leftleft));
    my = std::max(my, std::fabs(top - toptop));
    const float largest = std::max(mx, my);
    // An edge survives when local_contrast times its own difference reaches the largest nearby. At
    // a factor of 2 and a largest of 0.5, a difference of 0.2 gives 0.4 and is dropped; 0.3 gives
    // 0.6 and stays.
    ex *= Step(largest, s_.local_contrast * dl);
    ey *= Step(largest, s_.local_contrast * dt);
    return {ex, ey, 0, 0};
  }

  // ---- blending weights ----
  Texel E(V2 q) const { return edges.Linear(q); }
  Texel EOff(V2 q, int ox, int oy) const {
    return edges.Linear(q + Texels(static_cast<float>(ox), static_cast<float>(oy)));
  }

  // Splits a fetch made a quarter texel to the right, 0.75 of a texel and 0.25 of its right
  // neighbour. In x, 0.25 becomes 0.625 and rounds to 1 while 0.75 becomes 0, leaving the
  // neighbour's left edge; y just rounds, leaving the texel's own top edge.
  static V2 DecodeDiag(V2 e) {
    e.x = e.x * std::fabs(5.0f * e.x - 5.0f * 0.75f);
    return {std::round(e.x), std::round(e.y)};
  }

  // The diagonal search: steps along dir while both edges go on; (distance, whether it ended).
  V2 SearchDiag(V2 tc, V2 dir, bool both_edges_in_one_fetch, V2* e) const {
    float cx = tc.x + (both_edges_in_one_fetch ? 0.25f * rt_.x : 0.0f), cy = tc.y, cz = -1.0f, cw = 1.0f;
    *e = {0, 0};
    // cz starts at -1 so that the first texel along dir counts as 0; with 8 steps it reaches 7 at
    // most. One edge alone gives a cw of 0.5, so a cw above 0.9 on return means the limit came
    // before an end.
    while (cz < static_cast<float>(s_.max_search_steps_diag - 1) && cw > 0.9f) {
      cx += rt_.x * dir.x, cy += rt_.y * dir.y, cz += 1.0f;
      const Texel t = E({cx, cy});
      *e = {t[0], t[1]};
      if (both_edges_in_one_fetch) *e = DecodeDiag(*e);
      cw = 0.5f * e->x + 0.5f * e->y;
    }
    return {cz, cw};
  }

  // Each pair of crossing patterns (0 to 3 each) has a 20 x 20 block in the table's right half. A
  // dist of (3, 2) with e of (2, 1) gives texel (43, 22), moved 80 columns on to 123.
  V2 AreaDiag(V2 dist, V2 e, float offset) const {
    V2 tc = V2{20.0f * e.x + dist.x, 20.0f * e.y + dist.y};
    const V2 pixel = {1.0f / 160.0f, 1.0f / 560.0f};
    tc = pixel * tc + 0.5f * pixel;
    tc.x += 0.5f;
    tc.y += offset / 7.0f;
    const Texel a = area_.Linear(tc);
    return {a[0], a[1]};
  }

  V2 DiagWeights(V2 tc, V2 e) const {
    V2 w = {0, 0};
    float dx, dy, dz, dw;
    V2 end;
    if (e.x > 0.0f) {
      const V2 r = SearchDiag(tc, {-1, 1}, false, &end);
      dx = r.x, dz = r.y;
      dx += end.y > 0.9f ? 1.0f : 0.0f;
    } else {
      dx = 0, dz = 0;
    }
    {
      const V2 r = SearchDiag(tc, {1, -1}, false, &end);
      dy = r.x, dw = r.y;
    }
    if (dx + dy > 2.0f) {
      const V2 a = {(-dx + 0.25f) * rt_.x + tc.x, dx * rt_.y + tc.y};
      const V2 b = {dy * rt_.x + tc.x, (-dy - 0.25f) * rt_.y + tc.y};
      // The quarter-texel shifts in a and b make each fetch cover two texels, so a single fetch
      // per end yields both of its crossing edges.
      const Texel ca = EOff(a, -1, 0), cb = EOff(b, 1, 0);
      // c.yxwz = decode(c.xyzw): the decoding takes the first of each pair.
      const V2 da = DecodeDiag({ca[0], ca[1]}), db = DecodeDiag({cb[0], cb[1]});
      const float cx = da.y, cy = da.x, czz = db.y, cww = db.x;
      V2 cc = {2.0f * cx + cy, 2.0f * czz + cww};
      // A search that hit its limit saw no end, so its crossing edges are taken as absent.
      if (dz >= 0.9f) cc.x = 0.0f;
      if (dw >= 0.9f) cc.y = 0.0f;
      const V2 a2 = AreaDiag({dx, dy}, cc, 0.0f);
      w = w + a2;
    }
    {
      const V2 r = SearchDiag(tc, {-1, -1}, true, &end);
      dx = r.x, dz = r.y;
    }
    if (EOff(tc, 1, 0)[0] > 0.0f) {
      const V2 r = SearchDiag(tc, {1, 1}, true, &end);
      dy = r.x, dw = r.y;
      dy += end.y > 0.9f ? 1.0f : 0.0f;
    } else {
      dy = 0, dw = 0;
    }
    if (dx + dy > 2.0f) {
      const V2 a = {-dx * rt_.x + tc.x, -dx * rt_.y + tc.y};
      const V2 b = {dy * rt_.x + tc.x, dy * rt_.y + tc.y};
      const float cx = EOff(a, -1, 0)[1], cy = EOff(a, 0, -1)[0];
      const Texel cb = EOff(b, 1, 0);
      const float czz = cb[1], cww = cb[0];
      V2 cc = {2.0f * cx + cy, 2.0f * czz + cww};
      if (dz >= 0.9f) cc.x = 0.0f;
      if (dw >= 0.9f) cc.y = 0.0f;
      const V2 a2 = AreaDiag({dx, dy}, cc, 0.0f);
      w = w + V2{a2.y, a2.x};
    }
    return w;
  }

  float SearchLength(V2 e, float offset) const {
    const V2 size = {66.0f, 33.0f}, packed = {64.0f, 16.0f};
    // e.y is flipped: 1 lands on row 0, while 0 lands at 32.5, past the 16 packed rows, and is
    // clamped to the last. An offset of 0.5 moves the lookup 33 columns on, for the right and down
    // searches.
    V2 scale = {size.x * 0.5f - 1.0f, -size.y + 1.0f};
    V2 bias = {size.x * offset + 0.5f, size.y - 0.5f};
    scale = {scale.x / packed.x, scale.y / packed.y};
    bias = {bias.x / packed.x, bias.y / packed.y};
    return search_.Nearest(scale * e + bias)[0];
  }

  float SearchXLeft(V2 tc, float end) const {
    V2 e = {0, 1};
    // A fetch covers two texels of the run, hence the steps of 2. With both top edges set, green
    // is at least 0.875; with one missing it is at most 0.75 x 0.875 + 0.125 = 0.78 and the walk
    // stops. Red above 0 is a crossing edge and stops it too.
    while (tc.x > end && e.y > 0.8281f && e.x == 0.0f) {
      const Texel t = E(tc);
      e = {t[0], t[1]};
      tc = tc + Texels(-2, 0);
    }
    // tc has already moved 2 texels past the last fetch. After a single fetch it is 2.25 left of
    // the pixel's centre: a looked-up length of 1 leads back to the pixel itself, a length of 2 to
    // the texel left of it.
    const float offset = -(255.0f / 127.0f) * SearchLength(e, 0.0f) + 3.25f;
    return rt_.x * offset + tc.x;
  }
  float SearchXRight(V2 tc, float end) const {
    V2 e = {0, 1};
    while (tc.x < end && e.y > 0.8281f && e.x == 0.0f) {
      const Texel t = E(tc);
      e = {t[0], t[1]};
      tc = tc + Texels(2, 0);
    }
    const float offset = -(255.0f / 127.0f) * SearchLength(e, 0.5f) + 3.25f;
    return -rt_.x * offset + tc.x;
  }
  float SearchYUp(V2 tc, float end) const {
    V2 e = {1, 0};
    while (tc.y > end && e.x > 0.8281f && e.y == 0.0f) {
      const Texel t = E(tc);
      e = {t[0], t[1]};
      tc = tc + Texels(0, -2);
    }
    const float offset = -(255.0f / 127.0f) * SearchLength({e.y, e.x}, 0.0f) + 3.25f;
    return rt_.y * offset + tc.y;
  }
  float SearchYDown(V2 tc, float end) const {
    V2 e = {1, 0};
    while (tc.y < end && e.x > 0.8281f && e.y == 0.0f) {
      const Texel t = E(tc);
      e = {t[0], t[1]};
      tc = tc + Texels(0, 2);
    }
    const float offset = -(255.0f / 127.0f) * SearchLength({e.y, e.x}, 0.5f) + 3.25f;
    return -rt_.y * offset + tc.y;
  }

  V2 Area(V2 dist, float e1, float e2, float offset) const {
    // The crossing edges are fetched a quarter texel off centre, so they read 0, 0.25, 0.75 or 1
    // and select block 0, 1, 3 or 4, each 16 wide. An e1 of 0.25 and a run of 9 pixels (dist.x is
    // its root, 3) give column 19.
    V2 tc = {16.0f * std::round(4.0f * e1) + dist.x, 16.0f * std::round(4.0f * e2) + dist.y};
    const V2 pixel = {1.0f / 160.0f, 1.0f / 560.0f};
    tc = pixel * tc + 0.5f * pixel;
    tc.y = offset / 7.0f + tc.y;
    const Texel a = area_.Linear(tc);
    return {a[0], a[1]};
  }

  // The corner rounding of a horizontal (vertical: the same with the axes swapped) run.
  V2 Corners(V2 w, V2 left, V2 right, V2 d, bool horizontal) const {
    // The nearer end takes the whole reduction and a tie splits it, so the divisor is 1 or 2,
    // never 0. At a corner_rounding of 25, a crossing edge at the nearer end leaves a quarter of
    // the weight.
    const float lr_x = Step(d.x, d.y), lr_y = Step(d.y, d.x);
    const float norm = s_.corner_rounding / 100.0f;
    float rx = (1.0f - norm) * lr_x, ry = (1.0f - norm) * lr_y;
    rx /= lr_x + lr_y, ry /= lr_x + lr_y;
    V2 factor = {1, 1};
    if (horizontal) {
      factor.x -= rx * EOff(left, 0, 1)[0] + ry * EOff(right, 1, 1)[0];
      factor.y -= rx * EOff(left, 0, -2)[0] + ry * EOff(right, 1, -2)[0];
    } else {
      factor.x -= rx * EOff(left, 1, 0)[1] + ry * EOff(right, 1, 1)[1];
      factor.y -= rx * EOff(left, -2, 0)[1] + ry * EOff(right, -2, 1)[1];
    }
    return {w.x * std::clamp(factor.x, 0.0f, 1.0f), w.y * std::clamp(factor.y, 0.0f, 1.0f)};
  }

  Texel Weights(u32 x, u32 y) const {
    const V2 tc = Centre(x, y);
    const V2 pix = {tc.x * static_cast<float>(w_), tc.y * static_cast<float>(h_)};
    const V2 o0a = tc + Texels(-0.25f, -0.125f), o0b = tc + Texels(1.25f, -0.125f);
    const V2 o1a = tc + Texels(-0.125f, -0.25f), o1b = tc + Texels(-0.125f, 1.25f);
    const float reach = 2.0f * static_cast<float>(s_.max_search_steps);
    const float o2x = -reach * rt_.x + o0a.x, o2y = reach * rt_.x + o0b.x;
    const float o2z = -reach * rt_.y + o1a.y, o2w = reach * rt_.y + o1b.y;
    Texel w{};
    const Texel et = E(tc);
    V2 e = {et[0], et[1]};
    if (e.y > 0.0f) {
      V2 wd = DiagWeights(tc, e);
      // Table values are not negative, so this holds only when both weights are 0. Otherwise the
      // diagonal replaces the horizontal run, and clearing e.x skips the vertical one too.
      if (wd.x == -wd.y) {
        const float left = SearchXLeft(o0a, o2x);
        const V2 c1 = {left, o1a.y};
        const float e1 = E(c1)[0];
        const float right = SearchXRight(o0b, o2y);
        V2 d = {std::fabs(std::round(static_cast<float>(w_) * left - pix.x)),
                std::fabs(std::round(static_cast<float>(w_) * right - pix.x))};
        const V2 sqrt_d = {std::sqrt(d.x), std::sqrt(d.y)};
        // Read one texel past the right end, because the crossing edge there is stored as the next
        // texel's left edge.
        const float e2 = EOff({right, o1a.y}, 1, 0)[0];
        V2 a = Area(sqrt_d, e1, e2, 0.0f);
        a = Corners(a, {left, tc.y}, {right, tc.y}, d, true);
        w[0] = a.x, w[1] = a.y;
      } else {
        w[0] = wd.x, w[1] = wd.y;
        e.x = 0.0f;
      }
    }
    if (e.x > 0.0f) {
      const float up = SearchYUp(o1a, o2z);
      const float e1 = E({o0a.x, up})[1];
      const float down = SearchYDown(o1b, o2w);
      V2 d = {std::fabs(std::round(static_cast<float>(h_) * up - pix.y)),
              std::fabs(std::round(static_cast<float>(h_) * down - pix.y))};
      const V2 sqrt_d = {std::sqrt(d.x), std::sqrt(d.y)};
      const float e2 = EOff({o0a.x, down}, 0, 1)[1];
      V2 a = Area(sqrt_d, e1, e2, 0.0f);
      a = Corners(a, {tc.x, up}, {tc.x, down}, d, false);
      w[2] = a.x, w[3] = a.y;
    }
    return w;
  }

  // ---- neighbourhood blending ----
  Texel Blend(u32 x, u32 y) const {
    const V2 tc = Centre(x, y);
    // The second weight of an edge is meant for the pixel on its far side, so the right and bottom
    // edges' weights come from those neighbours.
    const float ax = weights.Linear(tc + Texels(1, 0))[3];  // right
    const float ay = weights.Linear(tc + Texels(0, 1))[1];  // below
    const Texel here = weights.Linear(tc);
    const float aw = here[0], az = here[2];  // above, left
    // Stored weights are multiples of 1/255, so this means all four are 0. Returning here also
    // keeps the division by sum from being 0 / 0.
    if (ax + ay + az + aw < 1e-5f) {
      const Texel c = colour.Linear(tc);
      return {c[0], c[1], c[2], 1.0f};
    }
    const bool horizontal = std::max(ax, az) > std::max(ay, aw);
    float o[4], bw[2];
    if (horizontal) {
      o[0] = ax, o[1] = 0, o[2] = az, o[3] = 0, bw[0] = ax, bw[1] = az;
    } else {
      o[0] = 0, o[1] = ay, o[2] = 0, o[3] = aw, bw[0] = ay, bw[1] = aw;
    }
    const float sum = bw[0] + bw[1];
    bw[0] /= sum, bw[1] /= sum;
    // Shifting by the weight lets the bilinear filter do the blending: a right weight of 0.3 reads
    // 0.7 of this pixel and 0.3 of the right one. With a left weight of 0.1, the two reads then
    // count 0.75 and 0.25.
    const Texel c0 = colour.Linear({o[0] * rt_.x + tc.x, o[1] * rt_.y + tc.y});
    const Texel c1 = colour.Linear({-o[2] * rt_.x + tc.x, -o[3] * rt_.y + tc.y});
    return {bw[0] * c0[0] + bw[1] * c1[0], bw[0] * c0[1] + bw[1] * c1[1], bw[0] * c0[2] + bw[1] * c1[2], 1.0f};
  }

  Texture colour, edges, weights;

 private:
  SmaaSettings s_;
  u32 w_, h_;
  V2 rt_;
  Texture area_, search_;
};

}  // namespace

// picture must hold at least width x height words, row after row without padding.
SmaaPasses SmaaModel(const std::vector<u32>& picture, u32 width, u32 height, const SmaaSettings& settings) {
  Model m(width, height, settings);
  m.colour.w = m.edges.w = m.weights.w = width;
  m.colour.h = m.edges.h = m.weights.h = height;
  const size_t n = size_t{width} * height;
  m.colour.t.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const u32 p = picture[i];
    m.colour.t[i] = {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
  }
  SmaaPasses out;
  out.width = width, out.height = height;
  m.edges.t.resize(n);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) m.edges.t[size_t{y} * width + x] = Stored(m.Edge(x, y));
  }
  m.weights.t.resize(n);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) m.weights.t[size_t{y} * width + x] = Stored(m.Weights(x, y));
  }
  out.result.resize(n);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) out.result[size_t{y} * width + x] = Stored(m.Blend(x, y));
  }
  out.edges = m.edges.t;
  out.weights = m.weights.t;
  return out;
}

}  // namespace ps2gpu::testing
