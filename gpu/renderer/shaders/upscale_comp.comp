// upscale_comp: a texture enlarged twice, one invocation per destination pixel: the 12-tap
// edge-adaptive filter of AMD FidelityFX Super Resolution 1 (its EASU pass) with alpha taken into
// the edge signal and the weights (transparent texels lend no colour), clamped to the four
// nearest texels, then a learned luma detail: a 12-unit network over the 3 x 3 neighbourhood,
// gated by its contrast and clamped to its colours.
#version 450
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

int WrapCoord(int c, int size, uint wrap) {
  if (wrap == 0u) return clamp(c, 0, size - 1);
  return c >= 0 ? c % size : size - 1 - (-c - 1) % size;
}

vec4 FetchSrc(int x, int y) {
  return texelFetch(src_img, ivec2(WrapCoord(x, int(p.src_w), p.wrap_x), WrapCoord(y, int(p.src_h), p.wrap_y)), 0);
}

float Luma(vec3 rgb) { return dot(rgb, vec3(0.299, 0.587, 0.114)); }
float EdgeSignal(vec4 t) { return 0.8 * Luma(t.rgb) + 0.2 * t.a; }

// One cross of five signals (above, left, centre, right, below) into the direction and length.
void AccumEdge(inout vec2 dir, inout float len, float w, float tb, float td, float te, float tf, float th) {
  const float dx = tf - td;
  float lx = max(abs(tf - te), abs(te - td));
  lx = lx > 0.00001 ? clamp(abs(dx) / lx, 0.0, 1.0) : 0.0;
  lx *= lx;
  const float dy = th - tb;
  float ly = max(abs(th - te), abs(te - tb));
  ly = ly > 0.00001 ? clamp(abs(dy) / ly, 0.0, 1.0) : 0.0;
  ly *= ly;
  dir += vec2(dx, dy) * w;
  len += (lx + ly) * w;
}

void main() {
  const ivec2 px = ivec2(gl_GlobalInvocationID.xy);
  if (px.x >= int(p.dst_w) || px.y >= int(p.dst_h)) return;

  // 1-2. The twelve taps around the source position.
  const vec2 pos = (vec2(px) + 0.5) * 0.5 - 0.5;
  const vec2 ipf = floor(pos);
  const vec2 fr = pos - ipf;
  const ivec2 ip = ivec2(ipf);
  const ivec2 kOffsets[12] = ivec2[12](ivec2(0, -1), ivec2(1, -1), ivec2(-1, 0), ivec2(0, 0), ivec2(1, 0),
                                       ivec2(2, 0), ivec2(-1, 1), ivec2(0, 1), ivec2(1, 1), ivec2(2, 1),
                                       ivec2(0, 2), ivec2(1, 2));
  vec4 t[12];
  float s[12];
  for (int i = 0; i < 12; ++i) {
    t[i] = FetchSrc(ip.x + kOffsets[i].x, ip.y + kOffsets[i].y);
    s[i] = EdgeSignal(t[i]);
  }
  // Tap names: 0 b, 1 c, 2 e, 3 f, 4 g, 5 h, 6 i, 7 j, 8 k, 9 l, 10 n, 11 o.

  // 3-4. Direction and length from the four crosses.
  vec2 dir = vec2(0.0);
  float len = 0.0;
  AccumEdge(dir, len, (1.0 - fr.x) * (1.0 - fr.y), s[0], s[2], s[3], s[4], s[7]);
  AccumEdge(dir, len, fr.x * (1.0 - fr.y), s[1], s[3], s[4], s[5], s[8]);
  AccumEdge(dir, len, (1.0 - fr.x) * fr.y, s[3], s[6], s[7], s[8], s[10]);
  AccumEdge(dir, len, fr.x * fr.y, s[4], s[7], s[8], s[9], s[11]);

  // 5. The filter's shape.
  const float r = dot(dir, dir);
  dir = r < 3.0517578125e-05 ? vec2(1.0, 0.0) : dir / sqrt(r);
  len = len * 0.5;
  len *= len;
  const float stretch = dot(dir, dir) / max(abs(dir.x), abs(dir.y));
  const vec2 len2 = vec2(1.0 + (stretch - 1.0) * len, 1.0 - 0.5 * len);
  const float lob = 0.5 - 0.29 * len;
  const float clp = 1.0 / lob;
  const bool all_a_zero = (t[3].a + t[4].a + t[7].a + t[8].a) < 0.0001;

  // 6. The weighted taps.
  vec3 rgb_sum = vec3(0.0);
  float rgb_w = 0.0, a_sum = 0.0, a_w = 0.0;
  for (int i = 0; i < 12; ++i) {
    const vec2 v = vec2(kOffsets[i]) - fr;
    const vec2 a = vec2(v.x * dir.x + v.y * dir.y, -v.x * dir.y + v.y * dir.x) * len2;
    const float d2 = min(dot(a, a), clp);
    float wb = 0.4 * d2 - 1.0;
    float wa = lob * d2 - 1.0;
    wb *= wb;
    wa *= wa;
    wb = 1.5625 * wb - 0.5625;
    const float w = wb * wa;
    const float aw = all_a_zero ? 1.0 : max(t[i].a, 0.001);
    rgb_sum += t[i].rgb * w * aw;
    rgb_w += w * aw;
    a_sum += t[i].a * w;
    a_w += w;
  }

  // 7. Held within the four nearest texels.
  const vec4 lo = min(min(t[3], t[4]), min(t[7], t[8]));
  const vec4 hi = max(max(t[3], t[4]), max(t[7], t[8]));
  vec3 rgb = abs(rgb_w) > 1e-6 ? rgb_sum / rgb_w : t[3].rgb;
  float alpha = abs(a_w) > 1e-6 ? a_sum / a_w : t[3].a;
  rgb = clamp(rgb, lo.rgb, hi.rgb);
  alpha = clamp(alpha, lo.a, hi.a);

  // 8. The learned detail.
  if (p.gain > 0.0) {
    const ivec2 sp = px >> 1;
    float y[9];
    vec3 nlo = vec3(1e9), nhi = vec3(-1e9);
    float ymin = 1e9, ymax = -1e9;
    for (int dy = 0; dy < 3; ++dy) {
      for (int dx = 0; dx < 3; ++dx) {
        const vec3 c = FetchSrc(sp.x + dx - 1, sp.y + dy - 1).rgb;
        const float l = Luma(c);
        y[dy * 3 + dx] = l;
        nlo = min(nlo, c);
        nhi = max(nhi, c);
        ymin = min(ymin, l);
        ymax = max(ymax, l);
      }
    }
    const float gate = smoothstep(0.04, 0.16, ymax - ymin);
    if (gate > 0.0) {
      const vec4 pa = vec4(y[0], y[1], y[2], y[3]) - y[4];
      const vec4 pb = vec4(y[5], y[6], y[7], y[8]) - y[4];
      const int q = (px.x & 1) | (px.y & 1) << 1;
      float res = 0.0;
      for (int m = 0; m < 12; ++m) {
        const float z = dot(pa, kW1a[m]) + dot(pb, kW1b[m]);
        const float act = z > 0.0 ? z : kSlope[m] * z;
        res += act * kW2[m][q];
      }
      rgb = clamp(rgb + res * p.gain * gate, nlo, nhi);
    }
  }

  // 9.
  imageStore(dst_img, px, vec4(rgb, alpha));
}
