// The pixel pipeline: mipmap levels and the mip mode word, texel reads with the wrap modes and
// the CLUT, nearest, bilinear and between-levels filtering, and Plot, which takes one covered
// pixel through texturing, fog, the alpha, destination-alpha and depth tests, blending, the
// frame-buffer mask and the writes into GS memory.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <smmintrin.h>

#include "host/base/reset.h"
#include "host/gs/gs_draw.h"

namespace zo2zori::gs {

namespace detail {
thread_local u64 t_pixels = 0;
}  // namespace detail

namespace {

std::atomic<int> g_no_mipmaps{-1};
std::atomic<bool> g_four_pixel_runs{true};  // the four-pixel kernel draws what it can
std::atomic<u64> g_four_pixel_jobs{0};      // triangles it drew runs of (in row band 0)

void ResetPipeline() {
  g_no_mipmaps = -1;
  g_four_pixel_runs = true;
}

const testing::ResetHook kReset("gs pipeline", 17, ResetPipeline);

bool NoMipmaps() {
  int v = g_no_mipmaps.load(std::memory_order_relaxed);
  if (v < 0) {
    v = std::getenv("ZO2ZORI_NO_MIPMAPS") != nullptr ? 1 : 0;
    g_no_mipmaps.store(v, std::memory_order_relaxed);
  }
  return v == 1;
}

// One texel coordinate through a wrap mode.
[[gnu::always_inline]] inline i32 Wrap(i32 c, u32 mode, u32 size, u32 min, u32 max) {
  switch (mode) {
    case 0:
      c &= static_cast<i32>(size - 1);
      break;
    case 1:
      if (c < 0) c = 0;
      if (c >= static_cast<i32>(size)) c = static_cast<i32>(size) - 1;
      break;
    case 2:
      if (c < static_cast<i32>(min)) c = static_cast<i32>(min);
      if (c > static_cast<i32>(max)) c = static_cast<i32>(max);
      break;
    default:
      c = (c & static_cast<i32>(min)) | static_cast<i32>(max);
      break;
  }
  return c & 0x7FF;
}

inline u32 Channel(u32 c, int i) { return (c >> (8 * i)) & 0xFF; }

// A float coordinate as an integer, kept where the integers reach (NaN as 0).
[[gnu::always_inline]] inline i32 Floor(float f) {
  if (!(f == f)) return 0;
  const float d = std::floor(f);
  if (d < -1073741824.0f) return -1073741824;
  if (d > 1073741824.0f) return 1073741824;
  return static_cast<i32>(d);
}

inline bool AlphaPasses(u32 a, u32 ref, u32 test) {
  switch (test) {
    case 0: return false;
    case 1: return true;
    case 2: return a < ref;
    case 3: return a <= ref;
    case 4: return a == ref;
    case 5: return a >= ref;
    case 6: return a > ref;
    default: return a != ref;
  }
}

// The 16-bit frame formats: the two colour ones and, as frames, the two 16-bit depth layouts,
// whose pixels are the same 5-5-5-1 colour in another arrangement.
inline bool Is16(u32 psm) { return psm == kPsmCt16 || psm == kPsmCt16S || psm == kPsmZ16 || psm == kPsmZ16S; }

// A stored frame pixel as RGBA8: 16-bit fields widened, the 24-bit format with alpha 0x80.
inline u32 Expand(u32 v, u32 psm) {
  if (Is16(psm)) {
    return (v & 0x1F) << 3 | ((v >> 5) & 0x1F) << 11 | ((v >> 10) & 0x1F) << 19 | ((v >> 15) & 1) << 31;
  }
  if (psm == kPsmCt24) return (v & 0xFFFFFF) | 0x80000000u;
  return v;
}


using Surface = DrawState::Surface;

inline u32 Load32(const u8* m, u32 a) {
  u32 v;
  std::memcpy(&v, m + a, 4);
  return v;
}

inline u32 Load16(const u8* m, u32 a) {
  u16 v;
  std::memcpy(&v, m + a, 2);
  return v;
}

// The byte address of pixel (x, y) of a surface with a page table, and its nibble for PSMT4.
// psm: the surface's format (f.psm, or the same value known where the caller is specialised).
[[gnu::always_inline]] inline u32 SurfaceAddress(const Surface& f, u32 psm, u32 x, u32 y, u32* nibble) {
  u32 off = f.offsets[((y & f.y_mask) << f.width_bits) + (x & f.x_mask)];
  *nibble = 0;
  if (psm == kPsmT4) {
    *nibble = off & 1;
    off >>= 1;
  }
  const u32 page = (x >> f.width_bits) + (y >> f.height_bits) * f.pages;
  return ((page * kPageBlocks + f.base) * kBlockBytes + off) & kMemoryMask;
}

// The stored bits at a byte address (and nibble) in a format, as Memory::Read gives them.
[[gnu::always_inline]] inline u32 ReadAt(const u8* m, u32 a, u32 nibble, u32 psm) {
  switch (psm) {
    case kPsmCt32:
    case kPsmZ32:
      return Load32(m, a);
    case kPsmCt24:
    case kPsmZ24:
      return Load32(m, a) & 0xFFFFFF;
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      return Load16(m, a);
    case kPsmT8:
      return m[a];
    case kPsmT4:
      return nibble ? m[a] >> 4 : m[a] & 15;
    case kPsmT8H:
      return m[a + 3];
    case kPsmT4HL:
      return m[a + 3] & 15;
    case kPsmT4HH:
      return m[a + 3] >> 4;
    default:
      return 0;
  }
}

// Stores the format's bits of value, as Memory::Write does.
[[gnu::always_inline]] inline void WriteAt(u8* m, u32 a, u32 nibble, u32 psm, u32 value) {
  switch (psm) {
    case kPsmCt32:
    case kPsmZ32:
      std::memcpy(m + a, &value, 4);
      break;
    case kPsmCt24:
    case kPsmZ24: {
      const u32 v = (Load32(m, a) & 0xFF000000u) | (value & 0xFFFFFF);
      std::memcpy(m + a, &v, 4);
      break;
    }
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S: {
      const u16 h = static_cast<u16>(value);
      std::memcpy(m + a, &h, 2);
      break;
    }
    case kPsmT8:
      m[a] = static_cast<u8>(value);
      break;
    case kPsmT4:
      m[a] = nibble ? static_cast<u8>((m[a] & 0x0F) | (value << 4)) : static_cast<u8>((m[a] & 0xF0) | (value & 15));
      break;
    case kPsmT8H:
      m[a + 3] = static_cast<u8>(value);
      break;
    case kPsmT4HL:
      m[a + 3] = static_cast<u8>((m[a + 3] & 0xF0) | (value & 15));
      break;
    case kPsmT4HH:
      m[a + 3] = static_cast<u8>((m[a + 3] & 0x0F) | (value << 4));
      break;
    default:
      break;
  }
}

[[gnu::always_inline]] inline u32 SurfaceRead(const u8* m, const Memory& memory, const Surface& f, u32 x, u32 y) {
  if (f.offsets == nullptr) return memory.Read(f.base, f.width, x, y, f.psm);
  u32 nibble;
  const u32 a = SurfaceAddress(f, f.psm, x, y, &nibble);
  return ReadAt(m, a, nibble, f.psm);
}

// One pixel of a surface that is read and then written: its address found once. kPsm: the
// surface's format when known to have a page table, -1 for any surface.
template <int kPsm = -1>
struct Spot {
  const Surface& f;
  u32 x, y;
  u32 a = 0, nibble = 0;
  bool located = false;

  [[gnu::always_inline]] u32 Psm() const { return kPsm >= 0 ? static_cast<u32>(kPsm) : f.psm; }
  [[gnu::always_inline]] bool Paged() const { return kPsm >= 0 || f.offsets != nullptr; }
  [[gnu::always_inline]] void Locate() {
    if (!located) {
      a = SurfaceAddress(f, Psm(), x, y, &nibble);
      located = true;
    }
  }
  [[gnu::always_inline]] u32 Read(const u8* m, const Memory& memory) {
    if (!Paged()) return memory.Read(f.base, f.width, x, y, f.psm);
    Locate();
    return ReadAt(m, a, nibble, Psm());
  }
  [[gnu::always_inline]] void Write(u8* m, Memory& memory, u32 value) {
    if (!Paged()) {
      memory.Write(f.base, f.width, x, y, f.psm, value);
      return;
    }
    Locate();
    WriteAt(m, a, nibble, Psm(), value);
  }
};

// A texel's stored value as RGBA8: 24- and 16-bit formats with TEXA's alpha, indexed formats
// through the CLUT.
[[gnu::always_inline]] inline u32 ConvertAs(const DrawState& s, u32 psm, u32 value) {
  switch (psm) {
    case kPsmCt24:
    case kPsmZ24: {
      const u32 alpha = ((s.texa >> 15) & 1) && value == 0 ? 0 : static_cast<u32>(s.texa & 0xFF);
      return value | alpha << 24;
    }
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S: {
      u32 alpha;
      if (value & 0x8000) {
        alpha = static_cast<u32>((s.texa >> 32) & 0xFF);
      } else {
        alpha = ((s.texa >> 15) & 1) && (value & 0x7FFF) == 0 ? 0 : static_cast<u32>(s.texa & 0xFF);
      }
      return (value & 0x1F) << 3 | ((value >> 5) & 0x1F) << 11 | ((value >> 10) & 0x1F) << 19 | alpha << 24;
    }
    case kPsmT8:
    case kPsmT8H:
      return (*s.palette)[value & 0xFF];
    case kPsmT4:
    case kPsmT4HL:
    case kPsmT4HH:
      return (*s.palette)[(s.csa & 15) * 16 + (value & 15)];
    default:
      return value;
  }
}

[[gnu::always_inline]] inline u32 Convert(const DrawState& s, u32 value) { return ConvertAs(s, s.tpsm, value); }

// kPsm: the texture's format where it is known to have a page table, else -1.
template <int kPsm = -1>
[[gnu::always_inline]] inline u32 TexelAtLevel(const u8* m, const Memory& memory, const DrawState& s, i32 u, i32 v,
                                               u32 level) {
  if (level == 0) {
    u = Wrap(u, s.wms, s.width, s.minu, s.maxu);
    v = Wrap(v, s.wmt, s.height, s.minv, s.maxv);
    if constexpr (kPsm >= 0) {
      u32 nibble;
      const u32 a = SurfaceAddress(s.texture_surface, kPsm, static_cast<u32>(u), static_cast<u32>(v), &nibble);
      return ConvertAs(s, kPsm, ReadAt(m, a, nibble, kPsm));
    }
    return Convert(s, SurfaceRead(m, memory, s.texture_surface, static_cast<u32>(u), static_cast<u32>(v)));
  }
  const u32 w = std::max<u32>(s.width >> level, 1), h = std::max<u32>(s.height >> level, 1);
  u = Wrap(u, s.wms, w, s.minu >> level, s.maxu >> level);
  v = Wrap(v, s.wmt, h, s.minv >> level, s.maxv >> level);
  if (static_cast<u32>(u) > w - 1) u = static_cast<i32>(w - 1);
  if (static_cast<u32>(v) > h - 1) v = static_cast<i32>(h - 1);
  const u32 base = s.levels.base[level];
  const u32 width = std::max<u32>(s.levels.width[level], 1);
  return Convert(s, memory.Read(base, width, static_cast<u32>(u), static_cast<u32>(v), s.tpsm));
}

template <int kPsm = -1>
[[gnu::always_inline]] inline u32 Filtered(const u8* m, const Memory& memory, const DrawState& s, float u, float v,
                                           u32 level, bool bilinear) {
  const float scale = static_cast<float>(1u << level);
  const float lu = u / scale, lv = v / scale;
  if (!bilinear) return TexelAtLevel<kPsm>(m, memory, s, Floor(lu), Floor(lv), level);
  const i32 uu = Floor((lu - 0.5f) * 16.0f), vv = Floor((lv - 0.5f) * 16.0f);
  const i32 iu = uu >> 4, iv = vv >> 4;
  const i32 fu = uu & 15, fv = vv & 15;
  const u32 ta = TexelAtLevel<kPsm>(m, memory, s, iu, iv, level);
  const u32 tb = TexelAtLevel<kPsm>(m, memory, s, iu + 1, iv, level);
  const u32 tc = TexelAtLevel<kPsm>(m, memory, s, iu, iv + 1, level);
  const u32 td = TexelAtLevel<kPsm>(m, memory, s, iu + 1, iv + 1, level);
  u32 out = 0;
  for (int i = 0; i < 4; ++i) {
    const i32 a = static_cast<i32>(Channel(ta, i)), b = static_cast<i32>(Channel(tb, i));
    const i32 c = static_cast<i32>(Channel(tc, i)), d = static_cast<i32>(Channel(td, i));
    const i32 top = a + (((b - a) * fu) >> 4);
    const i32 bottom = c + (((d - c) * fu) >> 4);
    const i32 r = top + (((bottom - top) * fv) >> 4);
    out |= static_cast<u32>(r & 0xFF) << (8 * i);
  }
  return out;
}

// The texel a pixel samples: the level of detail from K (and q unless LCM), the filter inside a
// level, and the mix of two levels.
u32 Sample(const u8* m, const Memory& memory, const DrawState& s, float u, float v, float q) {
  float lod = static_cast<float>(s.k) / 16.0f;
  if (s.lcm == 0) lod = lod - static_cast<float>(1u << s.lod_l) * std::log2(std::fabs(q));
  if (!(lod > 0.0f)) return Filtered(m, memory, s, u, v, 0, s.mmag != 0);
  const bool bilinear = s.mmin == 4 || s.mmin == 5;
  const float mxl = static_cast<float>(s.mxl);
  if (s.mmin == 2 || s.mmin == 4) {
    const float l = std::min(mxl, std::floor(lod + 0.5f));
    return Filtered(m, memory, s, u, v, static_cast<u32>(l), bilinear);
  }
  const float lp = std::min(mxl, lod);
  const u32 l0 = static_cast<u32>(std::floor(lp));
  const u32 t0 = Filtered(m, memory, s, u, v, l0, bilinear);
  const float f = lp - static_cast<float>(l0);
  if (l0 >= s.mxl || !(f > 0.0f)) return t0;
  const u32 t1 = Filtered(m, memory, s, u, v, l0 + 1, bilinear);
  u32 mixed = 0;
  for (int i = 0; i < 4; ++i) {
    const float c0 = static_cast<float>(Channel(t0, i)), c1 = static_cast<float>(Channel(t1, i));
    const i32 m = static_cast<i32>(std::floor(c0 + (c1 - c0) * f + 0.5f));
    mixed |= static_cast<u32>(m & 0xFF) << (8 * i);
  }
  return mixed;
}

// One covered pixel through the pipeline (Gs::Plot). kClip: the pixel may lie outside the
// scissor (the rasterisers that clip their spans to it pass false). kTex: where the texture is
// only sampled on level 0 and has a page table (see TexKind), its format, plus 64 for bilinear
// filtering; else -1. kFrame: the frame's format where it has a page table (see FrameKind),
// else -1.
template <bool kClip = true, int kTex = -1, int kFrame = -1>
[[gnu::always_inline]] inline void Pixel(Gs& gs, u8* m, const DrawState& s, i32 x, i32 y, u32 z, u8 r, u8 g, u8 b, u8 a,
                                         float u, float v, bool textured, u8 fog, float q) {
  if (kClip && (x < 0 || y < 0 || static_cast<u32>(x) < s.scax0 || static_cast<u32>(x) > s.scax1 ||
                static_cast<u32>(y) < s.scay0 || static_cast<u32>(y) > s.scay1)) {
    return;
  }
  i32 cr = r, cg = g, cb = b, ca = a;
  if (textured) {
    u32 t;
    if constexpr (kTex >= 0) {
      t = Filtered<kTex & 63>(m, gs.memory, s, u, v, 0, kTex >= 64);
    } else {
      t = s.mip_mode == 0 ? Filtered(m, gs.memory, s, u, v, 0, s.bilinear) : Sample(m, gs.memory, s, u, v, q);
    }
    const i32 tr = static_cast<i32>(t & 0xFF), tg = static_cast<i32>((t >> 8) & 0xFF);
    const i32 tb = static_cast<i32>((t >> 16) & 0xFF), ta = static_cast<i32>(t >> 24);
    switch (s.tfx) {
      case 0:
        cr = std::min(255, (tr * cr) >> 7);
        cg = std::min(255, (tg * cg) >> 7);
        cb = std::min(255, (tb * cb) >> 7);
        if (s.tcc) ca = std::min(255, (ta * ca) >> 7);
        break;
      case 1:
        cr = tr, cg = tg, cb = tb;
        if (s.tcc) ca = ta;
        break;
      case 2:
        cr = std::min(255, ((tr * cr) >> 7) + ca);
        cg = std::min(255, ((tg * cg) >> 7) + ca);
        cb = std::min(255, ((tb * cb) >> 7) + ca);
        if (s.tcc) ca = std::min(255, ta + ca);
        break;
      default:
        cr = std::min(255, ((tr * cr) >> 7) + ca);
        cg = std::min(255, ((tg * cg) >> 7) + ca);
        cb = std::min(255, ((tb * cb) >> 7) + ca);
        if (s.tcc) ca = ta;
        break;
    }
  }
  if (s.fge) {
    const i32 f = fog;
    cr = (cr * f + static_cast<i32>(s.fcr) * (255 - f)) >> 8;
    cg = (cg * f + static_cast<i32>(s.fcg) * (255 - f)) >> 8;
    cb = (cb * f + static_cast<i32>(s.fcb) * (255 - f)) >> 8;
  }
  u32 mask = s.fbmsk;
  bool write_depth = true;
  if (s.ate && !AlphaPasses(static_cast<u32>(ca), s.aref, s.atst)) {
    switch (s.afail) {
      case 0:
        return;
      case 1:
        write_depth = false;
        break;
      case 2:
        mask = 0xFFFFFFFFu;
        break;
      default:
        mask |= 0xFF000000u;
        write_depth = false;
        break;
    }
  }
  const u32 fx = static_cast<u32>(x), fy = static_cast<u32>(y);
  Spot<kFrame> frame{s.frame_surface, fx, fy};
  Spot<> depth{s.depth_surface, fx, fy};
  const u32 frame_psm = frame.Psm();
  u32 stored = 0;
  bool have_stored = false;
  if (s.date && frame_psm != kPsmCt24) {
    stored = frame.Read(m, gs.memory);
    have_stored = true;
    const u32 bit = Is16(frame_psm) ? (stored >> 15) & 1 : stored >> 31;
    if (bit != s.datm) return;
  }
  if (s.zte) {
    if (s.ztst == 0) return;
    if (s.ztst != 1) {
      const u32 held = depth.Read(m, gs.memory);
      if (s.ztst == 2 ? z < held : z <= held) return;
    }
  }
  if (mask != 0xFFFFFFFFu) {
    const bool blend = s.abe && (!s.pabe || (ca & 0x80) != 0);
    u32 dst = 0;
    if (blend || mask != 0) {
      if (!have_stored) stored = frame.Read(m, gs.memory);
      dst = Expand(stored, frame_psm);
    }
    u32 value;
    if (blend) {
      // ((A - B) * C >> 7) + D on the three colour channels at once, one lane each.
      const i32 ad = static_cast<i32>(dst >> 24);
      const i32 cc = (ca & s.c_as) | (ad & s.c_ad) | (static_cast<i32>(s.fix) & s.c_fix);
      const __m128i cs = _mm_setr_epi32(cr, cg, cb, 0);
      const __m128i cd = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(dst & 0xFFFFFF)));
      auto pick = [&](i32 from_s, i32 from_d) {
        return _mm_or_si128(_mm_and_si128(cs, _mm_set1_epi32(from_s)), _mm_and_si128(cd, _mm_set1_epi32(from_d)));
      };
      const __m128i va = pick(s.a_cs, s.a_cd), vb = pick(s.b_cs, s.b_cd), vd = pick(s.d_cs, s.d_cd);
      __m128i res = _mm_add_epi32(_mm_srai_epi32(_mm_mullo_epi32(_mm_sub_epi32(va, vb), _mm_set1_epi32(cc)), 7), vd);
      if (s.colclamp) {
        res = _mm_min_epi32(_mm_max_epi32(res, _mm_setzero_si128()), _mm_set1_epi32(255));
      } else {
        res = _mm_and_si128(res, _mm_set1_epi32(0xFF));
      }
      const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(res, res), _mm_setzero_si128());
      value = (static_cast<u32>(_mm_cvtsi128_si32(bytes)) & 0xFFFFFFu) | static_cast<u32>(ca) << 24;
    } else {
      value = static_cast<u32>(cr) | static_cast<u32>(cg) << 8 | static_cast<u32>(cb) << 16 |
              static_cast<u32>(ca) << 24;
    }
    if (s.fba) value |= 0x80000000u;
    value = (dst & mask) | (value & ~mask);
    if (Is16(frame_psm)) {
      value = ((value >> 3) & 0x1F) | ((value >> 11) & 0x1F) << 5 | ((value >> 19) & 0x1F) << 10 |
              ((value >> 31) & 1) << 15;
    }
    frame.Write(m, gs.memory, value);
    ++detail::t_pixels;
  }
  if (write_depth && s.zte && !s.zmsk) depth.Write(m, gs.memory, z);
}

inline bool InBand(i32 y, u32 band, u32 bands) {
  return bands < 2 || (y >= 0 && (static_cast<u32>(y) >> 3) % bands == band);
}

// A float colour or fog value, truncated and saturated to 0-255.
inline u8 Saturate(float f) {
  if (!(f > 0.0f)) return 0;
  if (f >= 255.0f) return 255;
  return static_cast<u8>(static_cast<i32>(f));
}

// Four float lanes as Saturate gives them, packed one byte a lane (lane 0 lowest).
inline u32 SaturateBytes(__m128 f) {
  // min(255, f) keeps NaN, which converts to the most negative integer, as do -inf and
  // anything below it; the maximum with 0 takes those and every negative value to 0.
  const __m128i i = _mm_max_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_set1_ps(255.0f), f)), _mm_setzero_si128());
  return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(i, i), _mm_setzero_si128())));
}

inline u32 Depth(double z) {
  if (!(z > 0.0)) return 0;
  if (z >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<u32>(z);
}

// A sprite or line corner's texture coordinates in level-0 texels.
inline void Corner(const DrawState& s, const Vertex& p, float* u, float* v) {
  if ((s.prim >> 8) & 1) {
    *u = static_cast<float>(p.u) / 16.0f;
    *v = static_cast<float>(p.v) / 16.0f;
  } else {
    const float q = p.q == 0.0f ? 1.0f : p.q;
    *u = p.s / q * static_cast<float>(s.width);
    *v = p.t / q * static_cast<float>(s.height);
  }
}

inline i32 FloorToInt(float f) { return static_cast<i32>(std::floor(f)); }
inline i32 CeilToInt(float f) { return static_cast<i32>(std::ceil(f)); }

}  // namespace

Levels LevelsOf(const Context& c) {
  Levels l;
  l.base[0] = static_cast<u32>(c.tex0 & 0x3FFF);
  l.width[0] = static_cast<u32>((c.tex0 >> 14) & 0x3F);
  u32 mxl = static_cast<u32>((c.tex1 >> 2) & 7);
  if (mxl == 7) mxl = 6;
  const u32 mmin = static_cast<u32>((c.tex1 >> 6) & 7);
  if (mxl == 0 || mmin < 2 || mmin > 5) return l;
  l.count = mxl + 1;
  const u32 bits = TexelBits(static_cast<u32>((c.tex0 >> 20) & 0x3F));
  const u32 tw = std::min<u32>(static_cast<u32>((c.tex0 >> 26) & 15), 10);
  const u32 th = std::min<u32>(static_cast<u32>((c.tex0 >> 30) & 15), 10);
  const u32 w = 1u << tw, h = 1u << th;
  if ((c.tex1 >> 9) & 1) {
    const u32 base1 = l.base[0] + ((bits << th << tw) >> 11);
    const u32 width1 = std::max<u32>(l.width[0] >> 1, 1);
    const u32 base2 = base1 + ((std::max<u32>(w >> 1, 1) * std::max<u32>(h >> 1, 1) * bits) >> 11);
    const u32 width2 = std::max<u32>(width1 >> 1, 1);
    const u32 base3 = base2 + ((std::max<u32>(h >> 2, 1) * std::max<u32>(w >> 2, 1) * bits) >> 11);
    const u32 width3 = std::max<u32>(width2 >> 1, 1);
    const u32 bases[3] = {base1, base2, base3}, widths[3] = {width1, width2, width3};
    for (u32 i = 1; i <= 3 && i < l.count; ++i) {
      l.base[i] = bases[i - 1];
      l.width[i] = widths[i - 1];
    }
  } else {
    for (u32 i = 1; i <= 3 && i < l.count; ++i) {
      l.base[i] = static_cast<u32>((c.miptbp1 >> (20 * (i - 1))) & 0x3FFF);
      l.width[i] = static_cast<u32>((c.miptbp1 >> (20 * (i - 1) + 14)) & 0x3F);
    }
  }
  for (u32 i = 4; i < l.count; ++i) {
    l.base[i] = static_cast<u32>((c.miptbp2 >> (20 * (i - 4))) & 0x3FFF);
    l.width[i] = static_cast<u32>((c.miptbp2 >> (20 * (i - 4) + 14)) & 0x3F);
  }
  return l;
}

u32 MipMode(const Context& c) {
  if (NoMipmaps()) return 0;
  if (LevelsOf(c).count == 1) return 0;
  const u64 t1 = c.tex1;
  const i32 k = static_cast<i32>(static_cast<u32>((t1 >> 32) & 0xFFF) << 20) >> 20;
  if ((t1 & 1) && k <= 0) return 0;
  u32 mxl = static_cast<u32>((t1 >> 2) & 7);
  if (mxl == 7) mxl = 6;
  return 2u | mxl << 2 | static_cast<u32>((t1 >> 6) & 7) << 5 | static_cast<u32>((t1 >> 5) & 1) << 8 |
         static_cast<u32>(t1 & 1) << 9 | static_cast<u32>((t1 >> 19) & 3) << 10 |
         static_cast<u32>((t1 >> 32) & 0xFFF) << 16;
}

namespace {

// A set-up as the pixel loop reads it, with the palette of the CLUT it holds now (a caller may
// have given it another CLUT since Prepare).
struct Current {
  DrawState copy;
  const DrawState& state;
  explicit Current(const Gs::Setup& s) : state(s.palette == s.clut.get() ? s : Copy(s)) {}
  const DrawState& Copy(const Gs::Setup& s) {
    copy = s;
    copy.palette = s.clut.get();
    return copy;
  }
};

}  // namespace

u32 Gs::TexelAt(const Setup& s, i32 u, i32 v, u32 level) const {
  return TexelAtLevel(memory.Data(), memory, Current(s).state, u, v, level);
}

u32 Gs::Texel(const Setup& s, float u, float v, u32 level, bool bilinear) const {
  return Filtered(memory.Data(), memory, Current(s).state, u, v, level, bilinear);
}

void Gs::Plot(const Setup& s, i32 x, i32 y, u32 z, u8 r, u8 g, u8 b, u8 a, float u, float v, bool textured, u8 fog,
              float q) {
  Pixel(*this, memory.Data(), Current(s).state, x, y, z, r, g, b, a, u, v, textured, fog, q);
}

// ---------------------------------------------------------------------------------------------
// The rasterisers.

namespace {

// ---- four covered pixels of a row at once ----

// What the four-pixel kernel draws: the runs of covered pixels of a triangle on the GS's grid, with
// a CT32 frame (kFrame) and untextured or textured from level 0 of a CT32 or T8 texture sampled
// nearest (kTex), without the depth test, the destination alpha test or an alpha test that does
// more than reject. Each lane does what shade and Pixel do for its pixel, the same operations in
// the same order, so the pixels come out the same.
template <int kTex, int kFrame>
constexpr bool kQuadsKind = kFrame == kPsmCt32 && (kTex == -1 || kTex == kPsmCt32 || kTex == kPsmT8);

// A texture that is the frame, read while the run writes it, goes pixel by pixel.
inline bool QuadsDraw(const DrawState& s, int tex) {
  if (!g_four_pixel_runs.load(std::memory_order_relaxed)) return false;
  const bool tme = (s.prim >> 4) & 1;
  if (tme && (tex < 0 || Overlap(s.frame_blocks, s.texture_blocks))) return false;
  return !s.zte && !s.date && (!s.ate || s.afail == 0);
}

// A triangle's constants for the kernel, the pixel-independent part of shade and Pixel.
struct QuadJob {
  double pd = 1.0;
  __m128d darea;
  bool iip = false, tme = false, fst = false;
  // Each attribute as shade weights it: [0] the first vertex's value less the third's, [1] the
  // second's less the third's, [2] the third's, for channel c in every lane.
  __m128 colour[3][4];  // r, g, b, a
  __m128i flat[4];      // the last vertex's colour, without IIP
  __m128 coord[3][4];   // s or u, t or v, q, fog
  __m128 width, height;
};

// Lanes of 32-bit integers as an array.
struct Lanes {
  alignas(16) u32 v[4];
  explicit Lanes(__m128i x) { _mm_store_si128(reinterpret_cast<__m128i*>(v), x); }
};

inline __m128i SaturateLanes(__m128 f) {
  return _mm_max_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_set1_ps(255.0f), f)), _mm_setzero_si128());
}

inline __m128i Min255(__m128i v) { return _mm_min_epi32(v, _mm_set1_epi32(255)); }

// Wrap on four lanes.
inline __m128i WrapLanes(__m128i c, u32 mode, u32 size, u32 min, u32 max) {
  switch (mode) {
    case 0:
      c = _mm_and_si128(c, _mm_set1_epi32(static_cast<int>(size - 1)));
      break;
    case 1:
      c = _mm_min_epi32(_mm_max_epi32(c, _mm_setzero_si128()), _mm_set1_epi32(static_cast<int>(size) - 1));
      break;
    case 2:
      c = _mm_min_epi32(_mm_max_epi32(c, _mm_set1_epi32(static_cast<int>(min))), _mm_set1_epi32(static_cast<int>(max)));
      break;
    default:
      c = _mm_or_si128(_mm_and_si128(c, _mm_set1_epi32(static_cast<int>(min))), _mm_set1_epi32(static_cast<int>(max)));
      break;
  }
  return _mm_and_si128(c, _mm_set1_epi32(0x7FF));
}

// Floor on four lanes as Floor gives it.
inline __m128i FloorLanes(__m128 f) {
  const __m128 limit = _mm_set1_ps(1073741824.0f);
  __m128 d = _mm_min_ps(_mm_max_ps(_mm_floor_ps(f), _mm_sub_ps(_mm_setzero_ps(), limit)), limit);
  d = _mm_andnot_ps(_mm_cmpunord_ps(f, f), d);
  return _mm_cvttps_epi32(d);
}

// The byte addresses of pixels (x, y) of a surface with a page table (no PSMT4).
inline __m128i AddressLanes(const Surface& f, __m128i x, __m128i y) {
  const __m128i index = _mm_add_epi32(_mm_sll_epi32(_mm_and_si128(y, _mm_set1_epi32(static_cast<int>(f.y_mask))),
                                                    _mm_cvtsi32_si128(static_cast<int>(f.width_bits))),
                                      _mm_and_si128(x, _mm_set1_epi32(static_cast<int>(f.x_mask))));
  const Lanes at(index);
  const __m128i off = _mm_setr_epi32(f.offsets[at.v[0]], f.offsets[at.v[1]], f.offsets[at.v[2]], f.offsets[at.v[3]]);
  const __m128i page = _mm_add_epi32(
      _mm_srl_epi32(x, _mm_cvtsi32_si128(static_cast<int>(f.width_bits))),
      _mm_mullo_epi32(_mm_srl_epi32(y, _mm_cvtsi32_si128(static_cast<int>(f.height_bits))),
                      _mm_set1_epi32(static_cast<int>(f.pages))));
  const __m128i block = _mm_add_epi32(_mm_slli_epi32(page, 5), _mm_set1_epi32(static_cast<int>(f.base)));
  return _mm_and_si128(_mm_add_epi32(_mm_slli_epi32(block, 8), off), _mm_set1_epi32(static_cast<int>(kMemoryMask)));
}

// Pixels x to x + lanes - 1 (lanes 1-4) of row y, their first two edge values e0 and e1 (the
// others one step apart each).
template <int kTex>
void ShadeQuad(u8* m, const DrawState& s, const QuadJob& q, i32 x, i32 y, double e0, double e1, double step0,
               double step1, u32 lanes) {
  // The weights from the edge values, each rounded to float, as shade divides them.
  double ev0[4], ev1[4];
  for (u32 k = 0; k < 4; ++k, e0 += step0, e1 += step1) ev0[k] = e0 * q.pd, ev1[k] = e1 * q.pd;
  const __m128 w0 = _mm_movelh_ps(_mm_cvtpd_ps(_mm_div_pd(_mm_loadu_pd(ev0), q.darea)),
                                  _mm_cvtpd_ps(_mm_div_pd(_mm_loadu_pd(ev0 + 2), q.darea)));
  const __m128 w1 = _mm_movelh_ps(_mm_cvtpd_ps(_mm_div_pd(_mm_loadu_pd(ev1), q.darea)),
                                  _mm_cvtpd_ps(_mm_div_pd(_mm_loadu_pd(ev1 + 2), q.darea)));
  // (c2 + (c0 - c2) w0) + (c1 - c2) w1, as shade mixes them.
  auto mix = [&](const __m128 (&c)[3][4], int channel) {
    return _mm_add_ps(_mm_add_ps(c[2][channel], _mm_mul_ps(c[0][channel], w0)), _mm_mul_ps(c[1][channel], w1));
  };
  __m128i cr, cg, cb, ca;
  if (q.iip) {
    cr = SaturateLanes(mix(q.colour, 0)), cg = SaturateLanes(mix(q.colour, 1));
    cb = SaturateLanes(mix(q.colour, 2)), ca = SaturateLanes(mix(q.colour, 3));
  } else {
    cr = q.flat[0], cg = q.flat[1], cb = q.flat[2], ca = q.flat[3];
  }
  const __m128i fog = s.fge ? SaturateLanes(mix(q.coord, 3)) : _mm_setzero_si128();
  if constexpr (kTex >= 0) {
    if (q.tme) {
      __m128 u, v;
      if (q.fst) {
        u = mix(q.coord, 0), v = mix(q.coord, 1);
      } else {
        __m128 qq = mix(q.coord, 2);
        qq = _mm_blendv_ps(qq, _mm_set1_ps(1.0f), _mm_cmpeq_ps(qq, _mm_setzero_ps()));
        u = _mm_mul_ps(_mm_div_ps(mix(q.coord, 0), qq), q.width);
        v = _mm_mul_ps(_mm_div_ps(mix(q.coord, 1), qq), q.height);
      }
      const __m128i tu = WrapLanes(FloorLanes(u), s.wms, s.width, s.minu, s.maxu);
      const __m128i tv = WrapLanes(FloorLanes(v), s.wmt, s.height, s.minv, s.maxv);
      const Lanes at(AddressLanes(s.texture_surface, tu, tv));
      u32 texel[4];
      for (u32 k = 0; k < 4; ++k) {
        if constexpr (kTex == kPsmT8) {
          texel[k] = (*s.palette)[m[at.v[k]]];
        } else {
          texel[k] = Load32(m, at.v[k]);
        }
      }
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texel));
      const __m128i byte = _mm_set1_epi32(0xFF);
      const __m128i tr = _mm_and_si128(t, byte), tg = _mm_and_si128(_mm_srli_epi32(t, 8), byte);
      const __m128i tb = _mm_and_si128(_mm_srli_epi32(t, 16), byte), ta = _mm_srli_epi32(t, 24);
      auto modulate = [](__m128i a, __m128i b) { return _mm_srli_epi32(_mm_mullo_epi16(a, b), 7); };
      switch (s.tfx) {
        case 0:
          cr = Min255(modulate(tr, cr)), cg = Min255(modulate(tg, cg)), cb = Min255(modulate(tb, cb));
          if (s.tcc) ca = Min255(modulate(ta, ca));
          break;
        case 1:
          cr = tr, cg = tg, cb = tb;
          if (s.tcc) ca = ta;
          break;
        case 2:
          cr = Min255(_mm_add_epi32(modulate(tr, cr), ca)), cg = Min255(_mm_add_epi32(modulate(tg, cg), ca));
          cb = Min255(_mm_add_epi32(modulate(tb, cb), ca));
          if (s.tcc) ca = Min255(_mm_add_epi32(ta, ca));
          break;
        default:
          cr = Min255(_mm_add_epi32(modulate(tr, cr), ca)), cg = Min255(_mm_add_epi32(modulate(tg, cg), ca));
          cb = Min255(_mm_add_epi32(modulate(tb, cb), ca));
          if (s.tcc) ca = ta;
          break;
      }
    }
  }
  if (s.fge) {
    const __m128i rest = _mm_sub_epi32(_mm_set1_epi32(255), fog);
    auto fogged = [&](__m128i c, u32 colour) {
      return _mm_srli_epi32(
          _mm_add_epi32(_mm_mullo_epi32(c, fog), _mm_mullo_epi32(_mm_set1_epi32(static_cast<int>(colour)), rest)), 8);
    };
    cr = fogged(cr, s.fcr), cg = fogged(cg, s.fcg), cb = fogged(cb, s.fcb);
  }
  // The lanes that write: those of the run, less those the alpha test rejects.
  __m128i write = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(static_cast<int>(lanes)));
  if (s.ate) {
    const __m128i ref = _mm_set1_epi32(static_cast<int>(s.aref));
    const __m128i lt = _mm_cmplt_epi32(ca, ref), eq = _mm_cmpeq_epi32(ca, ref), gt = _mm_cmpgt_epi32(ca, ref);
    __m128i pass;
    switch (s.atst) {
      case 0: pass = _mm_setzero_si128(); break;
      case 1: pass = _mm_set1_epi32(-1); break;
      case 2: pass = lt; break;
      case 3: pass = _mm_or_si128(lt, eq); break;
      case 4: pass = eq; break;
      case 5: pass = _mm_or_si128(gt, eq); break;
      case 6: pass = gt; break;
      default: pass = _mm_andnot_si128(eq, _mm_set1_epi32(-1)); break;
    }
    write = _mm_and_si128(write, pass);
  }
  const u32 mask = s.fbmsk;
  if (mask == 0xFFFFFFFFu) return;
  // The frame's column two blocks on, fetched while this one is drawn.
  {
    u32 nibble;
    _mm_prefetch(reinterpret_cast<const char*>(m + SurfaceAddress(s.frame_surface, kPsmCt32, static_cast<u32>(x) + 16,
                                                                  static_cast<u32>(y), &nibble)),
                 _MM_HINT_T0);
  }
  const Lanes writes(write);
  if ((writes.v[0] | writes.v[1] | writes.v[2] | writes.v[3]) == 0) return;
  const Lanes at(AddressLanes(s.frame_surface, _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3)),
                              _mm_set1_epi32(y)));
  const __m128i blend = s.abe ? (s.pabe ? _mm_cmpgt_epi32(_mm_and_si128(ca, _mm_set1_epi32(0x80)), _mm_setzero_si128())
                                        : _mm_set1_epi32(-1))
                              : _mm_setzero_si128();
  const Lanes blends(blend);
  const bool any_blend = (blends.v[0] | blends.v[1] | blends.v[2] | blends.v[3]) != 0;
  __m128i dst = _mm_setzero_si128();
  if (any_blend || mask != 0)
    dst = _mm_setr_epi32(Load32(m, at.v[0]), Load32(m, at.v[1]), Load32(m, at.v[2]), Load32(m, at.v[3]));
  __m128i value = _mm_or_si128(_mm_or_si128(cr, _mm_slli_epi32(cg, 8)), _mm_slli_epi32(cb, 16));
  if (any_blend) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i dr = _mm_and_si128(dst, byte), dg = _mm_and_si128(_mm_srli_epi32(dst, 8), byte);
    const __m128i db = _mm_and_si128(_mm_srli_epi32(dst, 16), byte), da = _mm_srli_epi32(dst, 24);
    auto pick = [](__m128i from_s, __m128i from_d, i32 sel_s, i32 sel_d) {
      return _mm_or_si128(_mm_and_si128(from_s, _mm_set1_epi32(sel_s)), _mm_and_si128(from_d, _mm_set1_epi32(sel_d)));
    };
    const __m128i cc = _mm_or_si128(_mm_or_si128(_mm_and_si128(ca, _mm_set1_epi32(s.c_as)),
                                                 _mm_and_si128(da, _mm_set1_epi32(s.c_ad))),
                                    _mm_set1_epi32(static_cast<i32>(s.fix) & s.c_fix));
    auto channel = [&](__m128i cs, __m128i cd) {
      const __m128i a = pick(cs, cd, s.a_cs, s.a_cd), b = pick(cs, cd, s.b_cs, s.b_cd),
                    d = pick(cs, cd, s.d_cs, s.d_cd);
      __m128i r = _mm_add_epi32(_mm_srai_epi32(_mm_mullo_epi32(_mm_sub_epi32(a, b), cc), 7), d);
      return s.colclamp ? _mm_min_epi32(_mm_max_epi32(r, _mm_setzero_si128()), byte) : _mm_and_si128(r, byte);
    };
    const __m128i blended = _mm_or_si128(_mm_or_si128(channel(cr, dr), _mm_slli_epi32(channel(cg, dg), 8)),
                                         _mm_slli_epi32(channel(cb, db), 16));
    value = _mm_blendv_epi8(value, blended, blend);
  }
  value = _mm_or_si128(value, _mm_slli_epi32(ca, 24));
  if (s.fba) value = _mm_or_si128(value, _mm_set1_epi32(static_cast<int>(0x80000000u)));
  const __m128i keep = _mm_set1_epi32(static_cast<int>(mask));
  value = _mm_or_si128(_mm_and_si128(dst, keep), _mm_andnot_si128(keep, value));
  const Lanes values(value);
  u32 written = 0;
  for (u32 k = 0; k < 4; ++k) {
    if (writes.v[k] != 0) {
      std::memcpy(m + at.v[k], &values.v[k], 4);
      ++written;
    }
  }
  detail::t_pixels += written;
}

// On the GS's 1/16 pixel grid (and where the edge values stay exact).
inline bool OnGrid(float c) { return std::fabs(c) < 8192.0f && std::floor(c * 16.0f) == c * 16.0f; }

// kQuads: the runs of covered pixels go to the four-pixel kernel (the caller has checked that it
// draws them); the other instance is the pixel-by-pixel loop alone.
template <int kTex, int kFrame, bool kQuads>
void TriangleRows(Gs& gs, const Gs::Job& job, u32 band, u32 bands) {
  // A copy of the set-up that no store into GS memory can alias, and the memory itself.
  const DrawState s = job.setup;
  u8* const m = gs.memory.Data();
  const Vertex& p0 = job.vertices[0];
  const Vertex& p1 = job.vertices[1];
  const Vertex& p2 = job.vertices[2];
  const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (area == 0.0f || std::isnan(area)) return;
  const float pf = area > 0.0f ? 1.0f : -1.0f;
  const double pd = pf;

  i32 x0 = FloorToInt(std::min({p0.x, p1.x, p2.x}));
  i32 x1 = CeilToInt(std::max({p0.x, p1.x, p2.x}));
  i32 y0 = FloorToInt(std::min({p0.y, p1.y, p2.y}));
  i32 y1 = CeilToInt(std::max({p0.y, p1.y, p2.y}));
  x0 = std::max(x0, static_cast<i32>(s.scax0));
  x1 = std::min(x1, static_cast<i32>(s.scax1));
  y0 = std::max(y0, static_cast<i32>(s.scay0));
  y1 = std::min(y1, static_cast<i32>(s.scay1));
  if (x0 > x1 || y0 > y1) return;

  auto top_left = [pf](const Vertex& a, const Vertex& b) {
    const float dy = (a.y - b.y) * pf;
    const float dx = (b.x - a.x) * pf;
    return dy > 0.0f || (dy == 0.0f && dx > 0.0f);
  };
  const bool tl0 = top_left(p1, p2);
  const bool tl1 = top_left(p2, p0);
  const bool tl2 = top_left(p0, p1);

  const double X0 = p0.x, Y0 = p0.y, X1 = p1.x, Y1 = p1.y, X2 = p2.x, Y2 = p2.y;
  const double darea = area;
  const bool iip = (s.prim >> 3) & 1;
  const bool tme = (s.prim >> 4) & 1;
  const bool fst = (s.prim >> 8) & 1;
  const float U0 = static_cast<float>(p0.u) / 16.0f, U1 = static_cast<float>(p1.u) / 16.0f,
              U2 = static_cast<float>(p2.u) / 16.0f;
  const float V0 = static_cast<float>(p0.v) / 16.0f, V1 = static_cast<float>(p1.v) / 16.0f,
              V2 = static_cast<float>(p2.v) / 16.0f;
  const double z0 = p0.z, dz1 = static_cast<double>(p1.z) - z0, dz2 = static_cast<double>(p2.z) - z0;
  const __m128 tex_size = _mm_setr_ps(static_cast<float>(s.width), static_cast<float>(s.height), 1.0f, 1.0f);
  const __m128d darea2 = _mm_set1_pd(darea);
  const double step0 = (Y1 - Y2) * pd, step1 = (Y2 - Y0) * pd, step2 = (Y0 - Y1) * pd;
  auto lanes = [](const Vertex& p) {
    return _mm_setr_ps(static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b),
                       static_cast<float>(p.a));
  };
  // Each attribute as the third vertex's value plus its differences to the other two, weighted:
  // one that is equal at all three vertices is that value at every pixel, as the GS's stepping
  // from a start value by zero slopes gives it (a sum of three weighted values can fall a hair
  // short of it and truncate one lower).
  struct FromThird {
    __m128 d0, d1, c2;  // (the first vertex's, the second's) less the third's; the third's
  };
  auto from_third = [](__m128 a, __m128 b, __m128 c) { return FromThird{_mm_sub_ps(a, c), _mm_sub_ps(b, c), c}; };
  const FromThird colours = from_third(lanes(p0), lanes(p1), lanes(p2));
  auto attributes = [fst](const Vertex& p, float u, float v) {
    return _mm_setr_ps(fst ? u : p.s, fst ? v : p.t, p.q, static_cast<float>(p.fog));
  };
  const FromThird coords = from_third(attributes(p0, U0, V0), attributes(p1, U1, V1), attributes(p2, U2, V2));
  // On the GS's 1/16 pixel grid every edge value is exact, so the covered pixels of a row are
  // one run: the row ends where the run does. (Other vertices are evaluated pixel by pixel.)
  const bool exact = OnGrid(p0.x) && OnGrid(p0.y) && OnGrid(p1.x) && OnGrid(p1.y) && OnGrid(p2.x) && OnGrid(p2.y);

  // One covered pixel of row y from its first two edge values.
  auto shade = [&](i32 x, i32 y, double e0, double e1) __attribute__((always_inline)) {
    // The two weights from one pair of divisions, each rounded to float.
    const __m128 wf = _mm_cvtpd_ps(_mm_div_pd(_mm_set_pd(e1 * pd, e0 * pd), darea2));
    const float w0 = _mm_cvtss_f32(wf);
    const float w1 = _mm_cvtss_f32(_mm_shuffle_ps(wf, wf, 1));
    const float w2 = 1.0f - w0 - w1;
    const __m128 vw0 = _mm_set1_ps(w0), vw1 = _mm_set1_ps(w1);
    // (c2 + (c0 - c2) w0) + (c1 - c2) w1 on four lanes: the colour, and s (or u), t (or v), q and fog.
    auto mix = [&](const FromThird& c) {
      return _mm_add_ps(_mm_add_ps(c.c2, _mm_mul_ps(c.d0, vw0)), _mm_mul_ps(c.d1, vw1));
    };
    u8 r, g, b, a;
    if (iip) {
      const u32 c = SaturateBytes(mix(colours));
      r = static_cast<u8>(c), g = static_cast<u8>(c >> 8), b = static_cast<u8>(c >> 16), a = static_cast<u8>(c >> 24);
    } else {
      r = p2.r, g = p2.g, b = p2.b, a = p2.a;
    }
    const __m128 stqf = mix(coords);
    // Fog and depth only where the pipeline uses them.
    const u8 fog = s.fge ? static_cast<u8>(SaturateBytes(stqf) >> 24) : 0;
    const u32 z = s.zte ? Depth(z0 + dz1 * w1 + dz2 * w2) : 0;
    float u = 0.0f, v = 0.0f, q = 1.0f;
    if (tme) {
      if (fst) {
        u = _mm_cvtss_f32(stqf);
        v = _mm_cvtss_f32(_mm_shuffle_ps(stqf, stqf, 1));
      } else {
        q = _mm_cvtss_f32(_mm_shuffle_ps(stqf, stqf, 2));
        if (q == 0.0f) q = 1.0f;
        const __m128 uv = _mm_mul_ps(_mm_div_ps(stqf, _mm_set1_ps(q)), tex_size);
        u = _mm_cvtss_f32(uv);
        v = _mm_cvtss_f32(_mm_shuffle_ps(uv, uv, 1));
      }
    }
    Pixel<false, kTex, kFrame>(gs, m, s, x, y, z, r, g, b, a, u, v, tme, fog, q);
  };
  auto covered = [&](double e0, double e1, double e2) {
    return !(e0 < 0.0 || (e0 == 0.0 && !tl0) || e1 < 0.0 || (e1 == 0.0 && !tl1) || e2 < 0.0 || (e2 == 0.0 && !tl2));
  };
  // The runs four pixels at a time where the kernel draws them.
  QuadJob quad{};
  if constexpr (kQuads) {
    if (band == 0) g_four_pixel_jobs.fetch_add(1, std::memory_order_relaxed);
    quad.pd = pd;
    quad.darea = darea2;
    quad.iip = iip, quad.tme = tme, quad.fst = fst;
    // The lanes of shade's colours and coords, each spread over four lanes.
    alignas(16) float c[3][4], t[3][4];
    _mm_store_ps(c[0], colours.d0), _mm_store_ps(c[1], colours.d1), _mm_store_ps(c[2], colours.c2);
    _mm_store_ps(t[0], coords.d0), _mm_store_ps(t[1], coords.d1), _mm_store_ps(t[2], coords.c2);
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 4; ++k) {
        quad.colour[i][k] = _mm_set1_ps(c[i][k]);
        quad.coord[i][k] = _mm_set1_ps(t[i][k]);
      }
    }
    const u8 flat[4] = {p2.r, p2.g, p2.b, p2.a};
    for (int k = 0; k < 4; ++k) quad.flat[k] = _mm_set1_epi32(flat[k]);
    quad.width = _mm_set1_ps(static_cast<float>(s.width));
    quad.height = _mm_set1_ps(static_cast<float>(s.height));
  }

  for (i32 y = y0; y <= y1; ++y) {
    if (!InBand(y, band, bands)) {
      if (bands >= 2) y |= 7;  // the rest of this group of 8 rows belongs to another band
      continue;
    }
    const double yd = y;
    const double a0 = Y2 - yd, b0 = Y1 - yd;  // e0 = (X1 - x) a0 - (X2 - x) b0
    const double a1 = Y0 - yd, b1 = Y2 - yd;  // e1 = (X2 - x) a1 - (X0 - x) b1
    const double a2 = Y1 - yd, b2 = Y0 - yd;  // e2 = (X0 - x) a2 - (X1 - x) b2
    if (!exact) {
      for (i32 x = x0; x <= x1; ++x) {
        const double xd = x;
        const double e0 = ((X1 - xd) * a0 - (X2 - xd) * b0) * pd;
        const double e1 = ((X2 - xd) * a1 - (X0 - xd) * b1) * pd;
        const double e2 = ((X0 - xd) * a2 - (X1 - xd) * b2) * pd;
        if (covered(e0, e1, e2)) shade(x, y, e0, e1);
      }
      continue;
    }
    // On the grid the row's run lies where every edge's linear form is at least 0: start one
    // pixel before the first such x found by division and stop one after the last, then step
    // both ends inwards to the first and last covered pixels. Every edge value here is exact,
    // so stepping by the slopes gives the very values the products would, and as each edge
    // test holds on a half line the covered pixels between the ends are all of the run.
    const double slopes[3] = {step0, step1, step2};
    const double at0[3] = {(X1 * a0 - X2 * b0) * pd, (X2 * a1 - X0 * b1) * pd, (X0 * a2 - X1 * b2) * pd};
    double lo = x0, hi = x1;
    for (int i = 0; i < 3; ++i) {
      if (slopes[i] > 0.0) {
        lo = std::max(lo, std::floor(-at0[i] / slopes[i]) - 1.0);
      } else if (slopes[i] < 0.0) {
        hi = std::min(hi, std::ceil(-at0[i] / slopes[i]) + 1.0);
      } else if (at0[i] < 0.0) {
        hi = lo - 1.0;  // the row is outside this edge everywhere
      }
    }
    if (lo > hi) continue;
    i32 first = static_cast<i32>(lo), last = static_cast<i32>(hi);
    auto edges = [&](i32 x, double* e) {
      const double xd = x;
      e[0] = ((X1 - xd) * a0 - (X2 - xd) * b0) * pd;
      e[1] = ((X2 - xd) * a1 - (X0 - xd) * b1) * pd;
      e[2] = ((X0 - xd) * a2 - (X1 - xd) * b2) * pd;
    };
    double f[3], l[3];
    edges(first, f);
    while (first <= last && !covered(f[0], f[1], f[2])) {
      ++first;
      f[0] += step0, f[1] += step1, f[2] += step2;
    }
    if (first > last) continue;
    edges(last, l);
    while (!covered(l[0], l[1], l[2])) {
      --last;
      l[0] -= step0, l[1] -= step1, l[2] -= step2;
    }
    double e0 = f[0], e1 = f[1];
    if constexpr (kQuads) {
      for (i32 x = first; x <= last; x += 4) {
        ShadeQuad<kTex>(m, s, quad, x, y, e0, e1, step0, step1, static_cast<u32>(std::min(4, last - x + 1)));
        for (int k = 0; k < 4; ++k) e0 += step0, e1 += step1;
      }
      continue;
    }
    for (i32 x = first; x <= last; ++x, e0 += step0, e1 += step1) shade(x, y, e0, e1);
  }
}

template <int kTex, int kFrame>
void Triangle(Gs& gs, const Gs::Job& job, u32 band, u32 bands) {
  if constexpr (kQuadsKind<kTex, kFrame>) {
    const Vertex* v = job.vertices;
    if (OnGrid(v[0].x) && OnGrid(v[0].y) && OnGrid(v[1].x) && OnGrid(v[1].y) && OnGrid(v[2].x) && OnGrid(v[2].y) &&
        QuadsDraw(job.setup, kTex)) {
      TriangleRows<kTex, kFrame, true>(gs, job, band, bands);
      return;
    }
  }
  TriangleRows<kTex, kFrame, false>(gs, job, band, bands);
}

template <int kTex, int kFrame>
void Sprite(Gs& gs, const Gs::Job& job, u32 band, u32 bands) {
  // A copy of the set-up that no store into GS memory can alias, and the memory itself.
  const DrawState s = job.setup;
  u8* const m = gs.memory.Data();
  const Vertex& p0 = job.vertices[0];
  const Vertex& p1 = job.vertices[1];
  const bool tme = (s.prim >> 4) & 1;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Corner(s, p0, &u0, &v0);
  Corner(s, p1, &u1, &v1);
  const float dudx = p1.x != p0.x ? (u1 - u0) / (p1.x - p0.x) : 0.0f;
  const float dvdy = p1.y != p0.y ? (v1 - v0) / (p1.y - p0.y) : 0.0f;
  const i32 cx0 = std::max({CeilToInt(std::min(p0.x, p1.x)), static_cast<i32>(s.scax0), 0});
  const i32 cx1 = std::min(CeilToInt(std::max(p0.x, p1.x)), static_cast<i32>(s.scax1) + 1);
  const i32 cy0 = std::max({CeilToInt(std::min(p0.y, p1.y)), static_cast<i32>(s.scay0), 0});
  const i32 cy1 = std::min(CeilToInt(std::max(p0.y, p1.y)), static_cast<i32>(s.scay1) + 1);
  for (i32 y = cy0; y < cy1; ++y) {
    if (!InBand(y, band, bands)) {
      if (bands >= 2) y |= 7;
      continue;
    }
    const float v = (static_cast<float>(y) - p0.y) * dvdy + v0;
    for (i32 x = cx0; x < cx1; ++x) {
      const float u = (static_cast<float>(x) - p0.x) * dudx + u0;
      Pixel<false, kTex, kFrame>(gs, m, s, x, y, p1.z, p1.r, p1.g, p1.b, p1.a, u, v, tme, p1.fog, 1.0f);
    }
  }
}

// Which of the rasteriser variants below samples a primitive's texture: 0 the general path
// (untextured, mipmapped or a texture without a page table), 1 CT32 and 2 T8 sampled nearest on
// level 0, 3 and 4 the same bilinear.
u32 TexKind(const DrawState& s) {
  if (((s.prim >> 4) & 1) == 0 || s.mip_mode != 0 || s.texture_surface.offsets == nullptr) return 0;
  const u32 kind = s.tpsm == kPsmCt32 ? 1 : s.tpsm == kPsmT8 ? 2 : 0;
  return kind != 0 && s.bilinear ? kind + 2 : kind;
}
// 1 for a CT32 frame with a page table, else 0.
u32 FrameKind(const DrawState& s) { return s.frame_psm == kPsmCt32 && s.frame_surface.offsets != nullptr ? 1 : 0; }

using Rasteriser = void (*)(Gs&, const Gs::Job&, u32, u32);
}  // namespace

void Gs::DrawTriangle(const Job& job, u32 band, u32 bands) {
  static constexpr Rasteriser kVariants[5][2] = {
      // clang-format off
      {Triangle<-1, -1>, Triangle<-1, kPsmCt32>},
      {Triangle<kPsmCt32, -1>, Triangle<kPsmCt32, kPsmCt32>},
      {Triangle<kPsmT8, -1>, Triangle<kPsmT8, kPsmCt32>},
      {Triangle<kPsmCt32 + 64, -1>, Triangle<kPsmCt32 + 64, kPsmCt32>},
      {Triangle<kPsmT8 + 64, -1>, Triangle<kPsmT8 + 64, kPsmCt32>}};
      // clang-format on
  kVariants[TexKind(job.setup)][FrameKind(job.setup)](*this, job, band, bands);
}

void Gs::DrawSprite(const Job& job, u32 band, u32 bands) {
  static constexpr Rasteriser kVariants[5][2] = {
      // clang-format off
      {Sprite<-1, -1>, Sprite<-1, kPsmCt32>},
      {Sprite<kPsmCt32, -1>, Sprite<kPsmCt32, kPsmCt32>},
      {Sprite<kPsmT8, -1>, Sprite<kPsmT8, kPsmCt32>},
      {Sprite<kPsmCt32 + 64, -1>, Sprite<kPsmCt32 + 64, kPsmCt32>},
      {Sprite<kPsmT8 + 64, -1>, Sprite<kPsmT8 + 64, kPsmCt32>}};
      // clang-format on
  kVariants[TexKind(job.setup)][FrameKind(job.setup)](*this, job, band, bands);
}

void Gs::DrawLine(const Job& job, u32 band, u32 bands) {
  // A copy of the set-up that no store into GS memory can alias, and the memory itself.
  const DrawState s = job.setup;
  u8* const m = memory.Data();
  const u32 last = job.count != 0 ? std::min<u32>(job.count, 3) - 1 : 0;
  const bool point = (s.prim & 7) == 0;
  const Vertex& a = point ? job.vertices[last] : job.vertices[0];
  const Vertex& b = point ? job.vertices[last] : job.vertices[1];
  const bool iip = (s.prim >> 3) & 1;
  const bool tme = (s.prim >> 4) & 1;
  i32 n = static_cast<i32>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
  if (n < 2) n = 1;
  // A point is its one pixel, written once (blended once).
  const i32 last_step = point ? 0 : n;
  float ua = 0, va = 0, ub = 0, vb = 0;
  Corner(s, a, &ua, &va);
  Corner(s, b, &ub, &vb);
  const double za = a.z, dz = static_cast<double>(b.z) - za;
  auto lerp = [](u8 c0, u8 c1, float t) {
    return Saturate(static_cast<float>(c0) + (static_cast<float>(c1) - static_cast<float>(c0)) * t);
  };
  for (i32 j = 0; j <= last_step; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(n);
    const i32 y = static_cast<i32>(std::lroundf(a.y + (b.y - a.y) * t));
    if (!InBand(y, band, bands)) continue;
    const i32 x = static_cast<i32>(std::lroundf(a.x + (b.x - a.x) * t));
    u8 r, g, bl, al;
    if (iip) {
      r = lerp(a.r, b.r, t), g = lerp(a.g, b.g, t), bl = lerp(a.b, b.b, t), al = lerp(a.a, b.a, t);
    } else {
      r = b.r, g = b.g, bl = b.b, al = b.a;
    }
    const u32 z = Depth(za + dz * t);
    const float u = ua + (ub - ua) * t;
    const float v = va + (vb - va) * t;
    const u8 fog = lerp(a.fog, b.fog, t);
    Pixel(*this, m, s, x, y, z, r, g, bl, al, u, v, tme, fog, 1.0f);
  }
}

}  // namespace zo2zori::gs

namespace zo2zori::testing {

void SetFourPixelRuns(bool on) { gs::g_four_pixel_runs = on; }
u64 FourPixelJobs() { return gs::g_four_pixel_jobs.load(); }

}  // namespace zo2zori::testing
