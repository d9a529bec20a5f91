// upscale_comp: a texture enlarged twice, one invocation per 2 x 2 destination pixels that share
// their source neighbourhood (pixels 2k + 1 and 2k + 2 of either axis both lie between texels k
// and k + 1), each pixel computed as if alone: the 12-tap edge-adaptive filter of AMD FidelityFX
// Super Resolution 1 (its EASU pass) with alpha taken into the edge signal and the weights
// (transparent texels lend no colour), clamped to the four nearest texels, then a learned luma
// detail: a 12-unit network over the 3 x 3 neighbourhood, gated by its contrast and clamped to its
// colours. The texel fetches, edge signals, crosses and the four nearest texels are shared.
#version 450
#extension GL_EXT_control_flow_attributes : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0) uniform sampler2D src_img;
layout(set = 0, binding = 1, rgba8) uniform writeonly image2D dst_img;

layout(push_constant) uniform Params {
  uint src_w;
  uint src_h;
  uint dst_w;
  uint dst_h;
  uint wrap_x;  // 1 wraps, 0 clamps
  uint wrap_y;
  float gain;   // strength of the learned detail
} p;

// The detail network's weights: first layer on the eight neighbours' luma differences (a: the
// upper row and the left one, b: the right one and the lower row), leaky slopes, and the output
// weight of each unit for the four sub-pixels.
const vec4 kW1a[12] = vec4[12](
    vec4(0.06623, 0.11355, 0.11102, 0.24264), vec4(0.18126, 0.11511, -0.00990, 0.00431),
    vec4(-0.04239, -0.20581, 0.07097, -0.18588), vec4(0.16837, 0.04007, -0.14945, 0.05457),
    vec4(-0.32901, -0.20067, -0.10840, -0.16078), vec4(-0.06343, 0.07950, -0.08611, -0.11315),
    vec4(-0.09172, 0.10873, 0.05116, 0.12298), vec4(-0.00073, -0.12675, -0.05451, 0.24366),
    vec4(-0.07200, 0.08983, -0.08699, 0.08504), vec4(-0.08329, -0.14659, -0.26609, 0.06392),
    vec4(0.01358, -0.19941, 0.06751, 0.09241), vec4(-0.02583, 0.01877, 0.08495, 0.02650));
const vec4 kW1b[12] = vec4[12](
    vec4(0.20841, -0.02478, -0.13905, -0.03977), vec4(-0.07558, -0.14471, 0.15605, 0.00019),
    vec4(-0.06838, 0.03124, -0.17528, 0.03823), vec4(0.12727, -0.03152, 0.01199, 0.05010),
    vec4(0.09076, -0.06809, 0.09693, -0.08224), vec4(0.10696, -0.31067, -0.21909, -0.10843),
    vec4(0.27276, 0.00782, 0.14500, 0.00941), vec4(0.16404, 0.03642, 0.10906, 0.12122),
    vec4(-0.13726, -0.09853, -0.16598, -0.28930), vec4(-0.17937, -0.07657, 0.11380, -0.12895),
    vec4(-0.01423, 0.04238, -0.11156, -0.13998), vec4(0.13468, 0.14602, 0.07971, -0.16753));
const float kSlope[12] = float[12](-0.51391, -1.91932, 1.98172, -1.89258, -0.76997, -0.59762, 1.56479, -0.77487,
                                   -0.93371, -0.72404, -1.62645, -1.59404);
const vec4 kW2[12] = vec4[12](
    vec4(0.20464, 0.16671, -0.21069, -0.18857), vec4(0.05153, -0.15385, 0.24400, -0.06974),
    vec4(0.07527, 0.21818, 0.08637, 0.25516), vec4(-0.02345, 0.23282, -0.05421, -0.11297),
    vec4(-0.23552, -0.02720, -0.05169, 0.38823), vec4(0.06272, 0.34536, -0.24366, -0.10189),
    vec4(-0.26631, -0.12398, -0.20188, -0.05353), vec4(-0.22382, -0.13358, 0.18819, 0.16023),
    vec4(0.31502, -0.09818, -0.04747, -0.23150), vec4(-0.06198, -0.24525, 0.31317, -0.06362),
    vec4(-0.14671, 0.20061, -0.11645, 0.06970), vec4(-0.04034, -0.14528, -0.05928, 0.22784));

// A column or row of the neighbourhood, at most two texels outside the picture (which is at least
// eight texels a side): wrapped by one addition instead of a division, or clamped.
int WrapCoord(int c, int size, uint wrap) {
  if (wrap == 0u) return clamp(c, 0, size - 1);
  return c < 0 ? c + size : c >= size ? c - size : c;
}

float Luma(vec3 rgb) { return dot(rgb, vec3(0.299, 0.587, 0.114)); }
float EdgeSignal(vec4 t) { return 0.8 * Luma(t.rgb) + 0.2 * t.a; }

// One cross of five signals (above, left, centre, right, below): its direction (x, y) and its
// length (z), to be weighted by each pixel's share of the cross.
vec3 Cross(float tb, float td, float te, float tf, float th) {
  const float dx = tf - td;
  float lx = max(abs(tf - te), abs(te - td));
  lx = lx > 0.00001 ? clamp(abs(dx) / lx, 0.0, 1.0) : 0.0;
  lx *= lx;
  const float dy = th - tb;
  float ly = max(abs(th - te), abs(te - tb));
  ly = ly > 0.00001 ? clamp(abs(dy) / ly, 0.0, 1.0) : 0.0;
  ly *= ly;
  return vec3(dx, dy, lx + ly);
}

// The 4 x 4 texels from ip - 1 to ip + 2, row by row; the twelve taps are all but the corners.
const int kTaps[12] = int[12](1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14);
const ivec2 kOffsets[12] = ivec2[12](ivec2(0, -1), ivec2(1, -1), ivec2(-1, 0), ivec2(0, 0), ivec2(1, 0), ivec2(2, 0),
                                     ivec2(-1, 1), ivec2(0, 1), ivec2(1, 1), ivec2(2, 1), ivec2(0, 2), ivec2(1, 2));

void main() {
  // 1-2. The source texel ip below and left of the four pixels, and its 4 x 4 neighbourhood
  // (each column and row wrapped once); each pixel's learned detail reads a 3 x 3 within it too.
  const ivec2 ip = ivec2(gl_GlobalInvocationID.xy) - 1;
  const ivec2 px0 = 2 * ip + 1;
  if (px0.x >= int(p.dst_w) || px0.y >= int(p.dst_h)) return;
  int cols[4], rows[4];
  for (int i = 0; i < 4; ++i) {
    cols[i] = WrapCoord(ip.x - 1 + i, int(p.src_w), p.wrap_x);
    rows[i] = WrapCoord(ip.y - 1 + i, int(p.src_h), p.wrap_y);
  }
  vec4 n[16];
  float s[16], l[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      n[j * 4 + i] = texelFetch(src_img, ivec2(cols[i], rows[j]), 0);
      s[j * 4 + i] = EdgeSignal(n[j * 4 + i]);
      l[j * 4 + i] = Luma(n[j * 4 + i].rgb);
    }
  }
  // Tap names (4 x 4 index): b 1, c 2, e 4, f 5, g 6, h 7, i 8, j 9, k 10, l 11, n 13, o 14.

  // 3. The four crosses, shared by the four pixels.
  const vec3 cross_f = Cross(s[1], s[4], s[5], s[6], s[9]);
  const vec3 cross_g = Cross(s[2], s[5], s[6], s[7], s[10]);
  const vec3 cross_j = Cross(s[5], s[8], s[9], s[10], s[13]);
  const vec3 cross_k = Cross(s[6], s[9], s[10], s[11], s[14]);

  // The four nearest texels, shared too.
  const bool all_a_zero = (n[5].a + n[6].a + n[9].a + n[10].a) < 0.0001;
  const vec4 lo = min(min(n[5], n[6]), min(n[9], n[10]));
  const vec4 hi = max(max(n[5], n[6]), max(n[9], n[10]));

  [[unroll]] for (int q = 0; q < 4; ++q) {
    const ivec2 px = px0 + ivec2(q & 1, q >> 1);
    if (px.x < 0 || px.y < 0 || px.x >= int(p.dst_w) || px.y >= int(p.dst_h)) continue;
    const vec2 pos = (vec2(px) + 0.5) * 0.5 - 0.5;
    const vec2 fr = pos - vec2(ip);

    // 4. Direction and length: the crosses weighted by the pixel's place between them.
    vec2 dir = vec2(0.0);
    float len = 0.0;
    float w = (1.0 - fr.x) * (1.0 - fr.y);
    dir += cross_f.xy * w;
    len += cross_f.z * w;
    w = fr.x * (1.0 - fr.y);
    dir += cross_g.xy * w;
    len += cross_g.z * w;
    w = (1.0 - fr.x) * fr.y;
    dir += cross_j.xy * w;
    len += cross_j.z * w;
    w = fr.x * fr.y;
    dir += cross_k.xy * w;
    len += cross_k.z * w;

    // 5. The filter's shape.
    const float r = dot(dir, dir);
    dir = r < 3.0517578125e-05 ? vec2(1.0, 0.0) : dir / sqrt(r);
    len = len * 0.5;
    len *= len;
    const float stretch = dot(dir, dir) / max(abs(dir.x), abs(dir.y));
    const vec2 len2 = vec2(1.0 + (stretch - 1.0) * len, 1.0 - 0.5 * len);
    const float lob = 0.5 - 0.29 * len;
    const float clp = 1.0 / lob;

    // 6. The weighted taps.
    vec3 rgb_sum = vec3(0.0);
    float rgb_w = 0.0, a_sum = 0.0, a_w = 0.0;
    [[unroll]] for (int i = 0; i < 12; ++i) {
      const vec4 t = n[kTaps[i]];
      const vec2 v = vec2(kOffsets[i]) - fr;
      const vec2 a = vec2(v.x * dir.x + v.y * dir.y, -v.x * dir.y + v.y * dir.x) * len2;
      const float d2 = min(dot(a, a), clp);
      float wb = 0.4 * d2 - 1.0;
      float wa = lob * d2 - 1.0;
      wb *= wb;
      wa *= wa;
      wb = 1.5625 * wb - 0.5625;
      const float tw = wb * wa;
      const float aw = all_a_zero ? 1.0 : max(t.a, 0.001);
      rgb_sum += t.rgb * tw * aw;
      rgb_w += tw * aw;
      a_sum += t.a * tw;
      a_w += tw;
    }

    // 7. Held within the four nearest texels.
    vec3 rgb = abs(rgb_w) > 1e-6 ? rgb_sum / rgb_w : n[5].rgb;
    float alpha = abs(a_w) > 1e-6 ? a_sum / a_w : n[5].a;
    rgb = clamp(rgb, lo.rgb, hi.rgb);
    alpha = clamp(alpha, lo.a, hi.a);

    // 8. The learned detail over the 3 x 3 around px / 2: from ip - 1 for odd positions, from ip
    // for even ones (px0 is odd on both axes: the window follows from q alone).
    if (p.gain > 0.0) {
      const ivec2 first = ivec2(q & 1, q >> 1);
      float y[9];
      vec3 nlo = vec3(1e9), nhi = vec3(-1e9);
      float ymin = 1e9, ymax = -1e9;
      [[unroll]] for (int dy = 0; dy < 3; ++dy) {
        [[unroll]] for (int dx = 0; dx < 3; ++dx) {
          const int k = (first.y + dy) * 4 + first.x + dx;
          const vec3 c = n[k].rgb;
          y[dy * 3 + dx] = l[k];
          nlo = min(nlo, c);
          nhi = max(nhi, c);
          ymin = min(ymin, l[k]);
          ymax = max(ymax, l[k]);
        }
      }
      const float gate = smoothstep(0.04, 0.16, ymax - ymin);
      if (gate > 0.0) {
        const vec4 pa = vec4(y[0], y[1], y[2], y[3]) - y[4];
        const vec4 pb = vec4(y[5], y[6], y[7], y[8]) - y[4];
        const int sub = q ^ 3;  // (px.x & 1) | (px.y & 1) << 1
        float res = 0.0;
        [[unroll]] for (int m = 0; m < 12; ++m) {
          const float z = dot(pa, kW1a[m]) + dot(pb, kW1b[m]);
          const float act = z > 0.0 ? z : kSlope[m] * z;
          res += act * kW2[m][sub];
        }
        rgb = clamp(rgb + res * p.gain * gate, nlo, nhi);
      }
    }

    // 9.
    imageStore(dst_img, px, vec4(rgb, alpha));
  }
}
