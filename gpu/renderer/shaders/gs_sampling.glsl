// GS texture sampling for the fragment shaders: the GS's addressing (wrap modes with regions,
// positions in 1/16 texel), bilinear weights in sixteenths, the mip level choice from Q, K, L and
// LCM, the 24-bit and 16-bit alpha rules and the CLUT lookup of 8-bit indices; upscaled target
// images, the per-quad range clamp, supersampling, the modern anisotropic mode and replacement
// pictures with ordinary mip levels. Every result is four integer-valued channels 0-255.

ivec2 ImageSize() { return ivec2(int(p.image_size & 0xFFFFu), int(p.image_size >> 16)); }
ivec2 TextureSize() { return p.tw != 0u ? ivec2(int(p.tw), int(p.th)) : ImageSize(); }
int ScaleOf() { return Has(kScaled) ? max(int(p.scale), 1) : 1; }
// An upscaled target image addressed at its own resolution.
bool Fine() { return ScaleOf() > 1 && p.wms != 3u && p.wmt != 3u; }
bool Replaced() { return Has(kReplaced) && (p.tex_format & 0x100u) != 0u; }

// ((i mod size) + size) mod size, whatever the sign of i.
int Modulo(int i, int size) {
  int r = i - size * (i / size);
  return r < 0 ? r + size : r;
}

int Wrap(int i, int size, uint mode, int lo, int hi, int k) {
  if (mode == 0u) {  // REPEAT
    if (k == 1 || (size & (size - 1)) == 0) return i & (size - 1);
    return Modulo(i, size);
  }
  if (mode == 1u) return clamp(i, 0, size - 1);      // CLAMP
  if (mode == 2u) return clamp(i, lo * k, hi * k + k - 1);  // REGION_CLAMP
  return (i & lo) | hi;                              // REGION_REPEAT
}

// The first row of mip level n in the stacked layout: the levels above it, one under another.
int LevelRow(int n) {
  int row = 0;
  int th = TextureSize().y;
  for (int j = 0; j < n; ++j) row += max(th >> j, 1);
  return row;
}

// The image position of GS texel (u, v) of level n.
ivec2 TexelAt(int u, int v, int n) {
  ivec2 ts = TextureSize();
  ivec2 last = ImageSize() - 1;
  int scale = ScaleOf();
  if (n == 0) {
    int k = Fine() ? scale : 1;
    u = Wrap(u, ts.x * k, p.wms, int(p.minu), int(p.maxu), k);
    v = Wrap(v, ts.y * k, p.wmt, int(p.minv), int(p.maxv), k);
    if (k == 1) {
      u &= 2047;
      v &= 2047;
      if (scale > 1) {  // GS resolution on an upscaled image: the centre of the scaled texel
        u = u * scale + scale / 2;
        v = v * scale + scale / 2;
      }
    }
    return clamp(ivec2(u, v), ivec2(0), last);
  }
  ivec2 size = max(ts >> n, ivec2(1));
  u = clamp(Wrap(u, size.x, p.wms, int(p.minu) >> n, int(p.maxu) >> n, 1), 0, size.x - 1);
  v = clamp(Wrap(v, size.y, p.wmt, int(p.minv) >> n, int(p.maxv) >> n, 1), 0, size.y - 1);
  return clamp(ivec2(u, v + LevelRow(n)), ivec2(0), last);
}

vec4 Expand(vec4 t) {
  if (!Has(kExpand)) return t;
  uint kind = p.tex_format & 0xFFu;
  float ta0 = float(p.texa & 0xFFu);
  float ta1 = float((p.texa >> 8) & 0xFFu);
  bool aem = (p.texa & 0x10000u) != 0u;
  if (kind == 4u) return Bytes(clut.entries[uint(t.a) & 255u]);
  if (kind == 1u) {
    t.a = aem && t.r + t.g + t.b == 0.0 ? 0.0 : ta0;
  } else if (kind == 2u) {
    bool bit = t.a >= 128.0;
    t.rgb = floor(t.rgb / 8.0) * 8.0;
    t.a = bit ? ta1 : (aem && t.r + t.g + t.b == 0.0 ? 0.0 : ta0);
  }
  return t;
}

// A texel of the image as read (four integer-valued channels), before expansion.
vec4 RawTexel(ivec2 at) { return floor(texelFetch(texture_image, at, 0) * 255.0 + 0.5); }

// One level of the GS filter: nearest, or bilinear in sixteenths of a texel. (Every step is
// written once, in loops, so that the driver's compiler inlines each part a single time.)
vec4 SampleLevel(vec2 uv, int n, bool linear) {
  if (Fine()) uv *= float(ScaleOf());
  uv /= exp2(float(n));
  ivec2 i0;
  vec2 f = vec2(0.0);
  if (linear) {
    ivec2 xy = ivec2(floor((uv - 0.5) * 16.0 + 1.0 / 1024.0));
    i0 = xy >> 4;
    f = vec2(xy & 15);
  } else {
    i0 = ivec2(floor(uv + 1.0 / 16384.0));
  }
  ivec2 corner[2];
  for (int k = 0; k < 2; ++k) corner[k] = TexelAt(i0.x + k, i0.y + k, n);
  // c[0] (x0, y0), c[1] (x1, y0), c[2] (x0, y1), c[3] (x1, y1)
  vec4 c[4];
  int count = linear ? 4 : 1;
  if (linear && corner[1] == corner[0] + 1) {
    // The four neighbours side by side: one gather of the raw words at their shared corner.
    uvec4 w = textureGather(texture_words, vec2(corner[1]) / vec2(ImageSize()), 0);
    c[0] = Bytes(w.w);
    c[1] = Bytes(w.z);
    c[2] = Bytes(w.x);
    c[3] = Bytes(w.y);
  } else {
    for (int k = 0; k < count; ++k) c[k] = RawTexel(ivec2(corner[k & 1].x, corner[k >> 1].y));
  }
  for (int k = 0; k < count; ++k) c[k] = Expand(c[k]);
  if (!linear) return c[0];
  vec4 top = c[0] + floor((c[1] - c[0]) * f.x / 16.0);
  vec4 bottom = c[2] + floor((c[3] - c[2]) * f.x / 16.0);
  return top + floor((bottom - top) * f.y / 16.0);
}

// The GS level choice from Q, K, L and LCM: the first level, how many (1 or 2), the blend
// between them and the filter.
void GsLevels(out int n, out int levels, out float f, out bool linear) {
  uint m = p.bilinear;
  n = 0;
  levels = 1;
  f = 0.0;
  linear = Has(kBilinear) && (m & 1u) != 0u;
  if (!Has(kMipmapped) || (m & 2u) == 0u) return;
  int mxl = int((m >> 2) & 7u);
  uint mmin = (m >> 5) & 7u;
  float lod = float(int(m << 4u) >> 20) / 16.0;  // K, signed, in sixteenths
  float q = abs(coordinate.z);
  if (q == 0.0) q = 1.0;
  if ((m & 0x200u) == 0u) lod += -log2(q) * float(1u << ((m >> 10) & 3u));
  if (lod <= 0.0) {
    linear = (m & 0x100u) != 0u;
    return;
  }
  linear = mmin == 4u || mmin == 5u;
  if (mmin == 2u || mmin == 4u) {
    n = min(int(floor(lod + 0.5)), mxl);
    return;
  }
  lod = min(lod, float(mxl));
  n = int(floor(lod));
  f = lod - float(n);
  if (n < mxl && f != 0.0) levels = 2;
}

// Whether the modern mode's bilinear reads may use the GPU's own filter (it gives the GS's
// result only for plain 32-bit textures at GS resolution without region modes).
bool HardwareBilinear() {
  return p.wms < 2u && p.wmt < 2u && p.tex_format == 0u && ScaleOf() == 1 && ImageSize().x >= TextureSize().x;
}

// The GPU's bilinear filter at the GS's sixteenths, straddling the wrap of REPEAT axes.
vec4 Bilinear(vec2 uv, int n) {
  ivec2 ts = TextureSize();
  ivec2 is = ImageSize();
  ivec2 size = max(ts >> n, ivec2(1));
  vec2 a, b, w;
  for (int axis = 0; axis < 2; ++axis) {
    float s = float(size[axis]);
    float at = floor((uv[axis] / exp2(float(n)) - 0.5) * 16.0 + 1.0 / 1024.0) / 16.0 + 0.5009765625;
    uint mode = axis == 0 ? p.wms : p.wmt;
    a[axis] = clamp(at, 0.5, s - 0.5);
    b[axis] = a[axis];
    w[axis] = 0.0;
    if (mode == 0u) {
      at -= floor(at / s) * s;
      a[axis] = at;
      b[axis] = at;
      if (at < 0.5 || at > s - 0.5) {
        a[axis] = s - 0.5;
        b[axis] = 0.5;
        w[axis] = floor((at < 0.5 ? at + 0.5 : at - (s - 0.5)) * 16.0) / 16.0;
      }
    }
  }
  float row = float(LevelRow(n));
  vec2 image = vec2(is);
  vec4 c = textureLod(texture_image, vec2(a.x, a.y + row) / image, 0.0);
  if (w.x > 0.0) c = mix(c, textureLod(texture_image, vec2(b.x, a.y + row) / image, 0.0), w.x);
  if (w.y > 0.0) {
    vec4 d = textureLod(texture_image, vec2(a.x, b.y + row) / image, 0.0);
    if (w.x > 0.0) d = mix(d, textureLod(texture_image, vec2(b.x, b.y + row) / image, 0.0), w.x);
    c = mix(c, d, w.y);
  }
  return floor(c * 255.0 + 0.015625);
}

// ---- replacement pictures and upscaled textures (ordinary mip levels) ----

int ReplacedWrap(int i, int size, uint mode, uint lo, uint hi, float k) {
  if (mode == 0u) return Modulo(i, size);
  if (mode == 1u) return clamp(i, 0, size - 1);
  if (mode == 2u) return clamp(i, int(floor(float(lo) * k)), int(ceil(float(hi + 1u) * k)) - 1);
  int g = int(floor(float(i) / k));
  return int(floor(float((g & int(lo)) | int(hi)) * k + (float(i) - float(g) * k)));
}

// One level of a picture: the nearest texel, or the bilinear mix (float weights) of the four
// around r - 0.5.
vec4 ReplacedLevel(vec2 r, int n, bool linear) {
  r /= exp2(float(n));
  ivec2 size = textureSize(texture_image, n);
  vec2 k = vec2(size) / vec2(TextureSize());
  vec2 at = linear ? r - 0.5 : r;
  ivec2 i = ivec2(floor(at));
  vec2 f = linear ? at - vec2(i) : vec2(0.0);
  vec4 c[4];
  int count = linear ? 4 : 1;
  for (int j = 0; j < count; ++j) {
    int u = ReplacedWrap(i.x + (j & 1), size.x, p.wms, p.minu, p.maxu, k.x);
    int v = ReplacedWrap(i.y + (j >> 1), size.y, p.wmt, p.minv, p.maxv, k.y);
    c[j] = floor(texelFetch(texture_image, clamp(ivec2(u, v), ivec2(0), size - 1), n) * 255.0 + 0.5);
  }
  if (!linear) return c[0];
  return mix(mix(c[0], c[1], f.x), mix(c[2], c[3], f.x), f.y);
}

// r: picture texels before the range clamp; uv: GS texels after it; dx, dy: r's derivatives.
vec4 SampleReplaced(vec2 r, vec2 uv, vec2 dx, vec2 dy, bool clamped, vec2 lo, vec2 hi) {
  vec2 size0 = vec2(textureSize(texture_image, 0));
  vec2 k = size0 / vec2(TextureSize());
  float lx = length(dx);
  float ly = length(dy);
  float major = max(lx, ly);
  float minor = max(min(lx, ly), 0.000001);
  uint forced = (p.blend_ops >> 25) & 3u;
  int last = int((p.tex_format >> 9) & 7u);
  uint m = p.bilinear;
  bool by_sampler = p.wms <= 1u && p.wmt <= 1u;
  vec2 axis = lx > ly ? dx : dy;

  // The plan: taps along the axis, each of one or two levels, read by the GPU at an explicit
  // level (gpu_level) or texel by texel (ReplacedLevel); or one read with gradients.
  vec2 base = uv * k;
  int taps = 1;
  int n = 0;
  int levels = 1;
  float f = 0.0;
  bool linear = true;
  bool gpu_level = false;
  bool gradients = false;
  bool range = clamped && forced == 0u && major <= 4.5;
  if (range) {
    base = r;
    taps = major <= 1.25 ? 1 : clamp(int(ceil(major)), 2, 4);
    gpu_level = by_sampler;
  } else if (forced == 0u) {
    linear = (m & 2u) == 0u ? (m & 1u) != 0u : ((m & 0x100u) != 0u || ((m >> 5) & 7u) >= 4u);
    if (linear && by_sampler) {
      gradients = true;
    } else if (!linear || (m & 2u) == 0u) {
      linear = false;
    } else {
      float lod = clamp(log2(max(max(lx, ly), 0.000001)), 0.0, float(last));
      n = int(floor(lod));
      f = lod - float(n);
      if (n < last && f != 0.0) levels = 2;
    }
  } else {
    int most = forced == 3u ? 1 << ((p.blend_ops >> 22) & 7u) : 1;
    int count = clamp(int(ceil(major / minor)), 1, most);
    float bias = most > 1 ? 1.0 : 0.0;
    float lod = clamp(log2(max(major / float(count), 0.000001)) - bias, 0.0, float(last));
    if (forced != 3u) {
      n = min(int(floor(lod + 0.5)), last);
      linear = forced == 2u;
      gpu_level = forced == 2u && by_sampler;
    } else if (by_sampler) {
      gradients = true;
    } else {
      taps = count;
      n = int(floor(lod));
      f = lod - float(n);
      if (n < last && f > 0.0) levels = 2;
    }
  }
  if (gradients) return floor(textureGrad(texture_image, base / size0, dx / size0, dy / size0) * 255.0 + 0.5);

  vec2 lo_r = lo * size0;
  vec2 hi_r = hi * size0;
  bvec2 held = bvec2(p.wms == 0u && lo.x >= 0.0 && hi.x <= 1.0, p.wmt == 0u && lo.y >= 0.0 && hi.y <= 1.0);
  vec4 sum = vec4(0.0);
  for (int t = 0; t < taps; ++t) {
    vec2 at = taps == 1 ? base : base + axis * ((float(t) + 0.5) / float(taps) - 0.5);
    if (range) {
      at = clamp(at, lo_r, hi_r);
      if (held.x) at.x = clamp(at.x, 0.5, size0.x - 0.5);
      if (held.y) at.y = clamp(at.y, 0.5, size0.y - 0.5);
    }
    vec4 c[2];
    for (int l = 0; l < levels; ++l) {
      c[l] = gpu_level ? textureLod(texture_image, at / size0, float(n + l)) * 255.0 : ReplacedLevel(at, n + l, linear);
    }
    sum += levels == 2 ? c[0] + (c[1] - c[0]) * f : c[0];
  }
  return floor(sum / float(taps) + 0.5);
}

// The texel of this fragment. st = (s/q, t/q); st_dx, st_dy its screen derivatives (taken
// where every fragment of the quad runs).
vec4 SampleTexture(vec2 st, vec2 st_dx, vec2 st_dy) {
  vec2 ts = vec2(TextureSize());
  vec2 uv = st * ts;
  vec2 lo = min(range_in.xy, range_in.zw);
  vec2 hi = max(range_in.xy, range_in.zw);
  uint snap = (p.blend_ops >> 8) & 255u;
  bool clamped = Has(kRange) && snap > 1u;
  if (clamped) {
    uv = clamp(uv, lo * ts, hi * ts);
    float inset = Replaced() ? 0.001 : (p.bilinear != 0u ? 0.5 : 0.001);
    if (p.wms == 0u && lo.x >= 0.0 && hi.x <= 1.0) uv.x = clamp(uv.x, inset, ts.x - inset);
    if (p.wmt == 0u && lo.y >= 0.0 && hi.y <= 1.0) uv.y = clamp(uv.y, inset, ts.y - inset);
  }
  vec2 dx = st_dx * ts;
  vec2 dy = st_dy * ts;
  if (Replaced()) {
    vec2 k = vec2(textureSize(texture_image, 0)) / ts;
    return SampleReplaced(st * ts * k, uv, dx * k, dy * k, clamped, lo, hi);
  }

  // GS sampling (once, or four times for the reflection's supersampling) and the modern mode's
  // anisotropic taps share one loop of taps over one or two levels.
  bool modern = Has(kMipmapped) && (p.blend_ops & 0x100000u) != 0u && (p.bilinear & 2u) != 0u;
  int n;
  int levels;
  float f;
  bool linear;
  int taps = 1;
  vec2 axis = vec2(0.0);
  vec2 a = vec2(0.0);
  vec2 b = vec2(0.0);
  bool hardware = false;
  if (modern) {
    int mxl = int((p.bilinear >> 2) & 7u);
    int most = 1 << ((p.blend_ops >> 22) & 7u);
    float lx = length(dx);
    float ly = length(dy);
    float major = max(lx, ly);
    float minor = max(min(lx, ly), 0.0001);
    taps = clamp(int(ceil(major / minor)), 1, most);
    float bias = most > 1 ? 1.0 : 0.0;
    float lod = clamp(log2(max(major / float(taps), 0.0001)) - bias, 0.0, float(mxl));
    n = int(floor(lod));
    f = lod - float(n);
    levels = n < mxl && f > 0.0 ? 2 : 1;
    linear = true;
    axis = lx > ly ? dx : dy;
    hardware = HardwareBilinear();
  } else {
    GsLevels(n, levels, f, linear);
    if ((p.blend_ops & 0x80000u) != 0u && max(length(dx), length(dy)) > 1.5) {
      taps = 4;
      a = (dx + dy) / 4.0;
      b = (dx - dy) / 4.0;
    }
  }
  vec4 sum = vec4(0.0);
  for (int t = 0; t < taps; ++t) {
    vec2 at = uv;
    if (modern) {
      at += axis * ((float(t) + 0.5) / float(taps) - 0.5);
    } else if (taps == 4) {
      at += t == 0 ? a : (t == 1 ? b : (t == 2 ? -b : -a));
    }
    vec4 c[2];
    for (int l = 0; l < levels; ++l) c[l] = hardware ? Bilinear(at, n + l) : SampleLevel(at, n + l, linear);
    vec4 blended = levels == 2 ? c[0] + (c[1] - c[0]) * f : c[0];
    sum += modern ? blended : floor(blended + 0.5);
  }
  return floor(sum / float(taps) + 0.5);
}
