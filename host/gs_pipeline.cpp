// The pixel pipeline: mipmap levels and the mip mode word, texel reads with the wrap modes and
// the CLUT, nearest, bilinear and between-levels filtering, and Plot, which takes one covered
// pixel through texturing, fog, the alpha, destination-alpha and depth tests, blending, the
// frame-buffer mask and the writes into GS memory.
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "host/gs_draw.h"
#include "host/reset.h"

namespace zo2zori::gs {

namespace detail {
// Counts, per thread, the pixels Plot wrote into the frame buffer. A pixel that changes depth
// alone is not counted.
thread_local u64 t_pixels = 0;
}  // namespace detail

namespace {

// -1 until the environment has been read, then 0 or 1. Relaxed order is enough: threads that race
// here read the same variable and store the same answer.
std::atomic<int> g_no_mipmaps{-1};

void ResetPipeline() { g_no_mipmaps = -1; }

const testing::ResetHook kReset("gs pipeline", 17, ResetPipeline);

// Only the variable's presence counts, so setting it to 0 also turns mipmaps off. The answer is
// kept until ResetPipeline puts -1 back.
bool NoMipmaps() {
  int v = g_no_mipmaps.load(std::memory_order_relaxed);
  if (v < 0) {
    v = std::getenv("ZO2ZORI_NO_MIPMAPS") != nullptr ? 1 : 0;
    g_no_mipmaps.store(v, std::memory_order_relaxed);
  }
  return v == 1;
}

// Bits a texel takes up in storage, which LevelsOf needs to size a level. A 24-bit texel sits in a
// 32-bit word, so it falls to the default.
u32 TexelBits(u32 psm) {
  switch (psm) {
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      return 16;
    case kPsmT8:
      return 8;
    case kPsmT4:
      return 4;
    default:
      return 32;
  }
}

inline u32 Log2(u32 v) { return 31 - static_cast<u32>(__builtin_clz(v)); }

// One texel coordinate through a wrap mode.
inline i32 Wrap(i32 c, u32 mode, u32 size, u32 min, u32 max) {
  // Mode 0 repeats by masking, which needs a power-of-two size: -1 with size 64 gives 63. Mode 2
  // clamps to [min, max]. In the default mode min is a bit mask and max holds bits forced on: c =
  // 0x35, min = 0x0F, max = 0x20 gives 0x25.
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
inline i32 Floor(float f) {
  // Only NaN differs from itself. The limits of 2^30 below also catch infinities, keep the cast
  // defined and leave room for a caller to add 1.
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

inline bool Is16(u32 psm) { return psm == kPsmCt16 || psm == kPsmCt16S; }

// A stored frame pixel as RGBA8: 16-bit fields widened, the 24-bit format with alpha 0x80.
inline u32 Expand(u32 v, u32 psm) {
  // The low three bits of each widened field stay zero, so 31 becomes 248, and the single alpha
  // bit becomes 0x80 or 0.
  if (Is16(psm)) {
    return (v & 0x1F) << 3 | ((v >> 5) & 0x1F) << 11 | ((v >> 10) & 0x1F) << 19 | ((v >> 15) & 1) << 31;
  }
  if (psm == kPsmCt24) return (v & 0xFFFFFF) | 0x80000000u;
  return v;
}

}  // namespace

// Fills in base and width for each mipmap level of the context's texture. Level 0 comes from tex0;
// the rest are either computed from the texture's size or read from the miptbp registers.
Levels LevelsOf(const Context& c) {
  Levels l;
  l.base[0] = static_cast<u32>(c.tex0 & 0x3FFF);
  l.width[0] = static_cast<u32>((c.tex0 >> 14) & 0x3F);
  u32 mxl = static_cast<u32>((c.tex1 >> 2) & 7);
  if (mxl == 7) mxl = 6;
  const u32 mmin = static_cast<u32>((c.tex1 >> 6) & 7);
  // Filters outside 2 to 5 use level 0 alone, so the count keeps its default, which MipMode
  // compares with 1.
  if (mxl == 0 || mmin < 2 || mmin > 5) return l;
  l.count = mxl + 1;
  const u32 bits = TexelBits(static_cast<u32>((c.tex0 >> 20) & 0x3F));
  const u32 tw = std::min<u32>(static_cast<u32>((c.tex0 >> 26) & 15), 10);
  const u32 th = std::min<u32>(static_cast<u32>((c.tex0 >> 30) & 15), 10);
  const u32 w = 1u << tw, h = 1u << th;
  // Levels 1 to 3 follow each other in memory, with bases in units of 2048 bits (256 bytes). For
  // 64x64 texels of 8 bits, level 1 starts 32768 >> 11 = 16 units after level 0, level 2 starts 4
  // after that and level 3 one more. Widths halve but stay at least 1.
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
      // Each level takes 20 bits, 14 of base and then 6 of width: level 2 has its base at bit 20
      // and its width at bit 34.
      l.base[i] = static_cast<u32>((c.miptbp1 >> (20 * (i - 1))) & 0x3FFF);
      l.width[i] = static_cast<u32>((c.miptbp1 >> (20 * (i - 1) + 14)) & 0x3F);
    }
  }
  // Levels 4 to 6 come from miptbp2 in both cases; the computed layout covers only the first
  // three.
  for (u32 i = 4; i < l.count; ++i) {
    l.base[i] = static_cast<u32>((c.miptbp2 >> (20 * (i - 4))) & 0x3FFF);
    l.width[i] = static_cast<u32>((c.miptbp2 >> (20 * (i - 4) + 14)) & 0x3F);
  }
  return l;
}

// Packs the mipmap settings into one word, or returns 0 when only level 0 can be used. Bit 1 is
// set in every other result, so a real mode is never mistaken for 0.
u32 MipMode(const Context& c) {
  if (NoMipmaps()) return 0;
  if (LevelsOf(c).count == 1) return 0;
  const u64 t1 = c.tex1;
  // Sign-extends the 12-bit K, which counts sixteenths of a level: 0xFF0 becomes -16, one level
  // down.
  const i32 k = static_cast<i32>(static_cast<u32>((t1 >> 32) & 0xFFF) << 20) >> 20;
  // With bit 0 set the level is K itself for every pixel, so K at or below zero never leaves level
  // 0.
  if ((t1 & 1) && k <= 0) return 0;
  u32 mxl = static_cast<u32>((t1 >> 2) & 7);
  if (mxl == 7) mxl = 6;
  // K goes in as its raw 12 bits from bit 16, so whoever unpacks it must extend the sign again.
  return 2u | mxl << 2 | static_cast<u32>((t1 >> 6) & 7) << 5 | static_cast<u32>((t1 >> 5) & 1) << 8 |
         static_cast<u32>(t1 & 1) << 9 | static_cast<u32>((t1 >> 19) & 3) << 10 |
         static_cast<u32>((t1 >> 32) & 0xFFF) << 16;
}

// Fetches one texel as RGBA8: wraps the coordinates, reads the raw value, then widens it or looks
// it up in the CLUT.
u32 Gs::TexelAt(const Setup& s, i32 u, i32 v, u32 level) const {
  u32 base, width;
  if (level == 0) {
    u = Wrap(u, s.wms, s.width, s.minu, s.maxu);
    v = Wrap(v, s.wmt, s.height, s.minv, s.maxv);
    base = s.tbp0;
    width = s.tbw;
  } else {
    const u32 w = std::max<u32>(s.width >> level, 1), h = std::max<u32>(s.height >> level, 1);
    u = Wrap(u, s.wms, w, s.minu >> level, s.maxu >> level);
    v = Wrap(v, s.wmt, h, s.minv >> level, s.maxv >> level);
    // The region modes can give a coordinate beyond a small level, so it is held to the level's
    // last texel.
    if (static_cast<u32>(u) > w - 1) u = static_cast<i32>(w - 1);
    if (static_cast<u32>(v) > h - 1) v = static_cast<i32>(h - 1);
    base = s.levels.base[level];
    width = std::max<u32>(s.levels.width[level], 1);
  }
  const u32 value = memory.Read(base, width, static_cast<u32>(u), static_cast<u32>(v), s.tpsm);
  switch (s.tpsm) {
    case kPsmCt24:
    case kPsmZ24: {
      // These formats store no alpha. It comes from the low byte of texa, except that bit 15 of
      // texa makes an all-zero texel transparent.
      const u32 alpha = ((s.texa >> 15) & 1) && value == 0 ? 0 : static_cast<u32>(s.texa & 0xFF);
      return value | alpha << 24;
    }
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S: {
      u32 alpha;
      // The texel's top bit chooses between two alphas in texa. The transparent-black rule applies
      // only when that bit is clear.
      if (value & 0x8000) {
        alpha = static_cast<u32>((s.texa >> 32) & 0xFF);
      } else {
        alpha = ((s.texa >> 15) & 1) && (value & 0x7FFF) == 0 ? 0 : static_cast<u32>(s.texa & 0xFF);
      }
      return (value & 0x1F) << 3 | ((value >> 5) & 0x1F) << 11 | ((value >> 10) & 0x1F) << 19 | alpha << 24;
    }
    case kPsmT8:
    case kPsmT8H:
      return (*s.clut)[value & 0xFF];
    case kPsmT4:
    case kPsmT4HL:
    case kPsmT4HH:
      // csa picks a bank of 16 entries: bank 3 with texel 5 reads entry 53. The 8-bit formats
      // index the whole CLUT and ignore csa.
      return (*s.clut)[(s.csa & 15) * 16 + (value & 15)];
    default:
      return value;
  }
}

// u and v are in level 0 texels and are scaled down to the level here, so callers pass the same
// coordinates for every level.
u32 Gs::Texel(const Setup& s, float u, float v, u32 level, bool bilinear) const {
  const float scale = static_cast<float>(1u << level);
  const float lu = u / scale, lv = v / scale;
  if (!bilinear) return TexelAt(s, Floor(lu), Floor(lv), level);
  // Texel centres lie at .5, hence the half-texel shift; four fraction bits are kept. lu = 10.75
  // gives 164, which is texel 10 with weight 4/16 towards texel 11. lu = 0.25 gives -4, texel -1
  // with weight 12, and TexelAt wraps the -1.
  const i32 uu = Floor((lu - 0.5f) * 16.0f), vv = Floor((lv - 0.5f) * 16.0f);
  const i32 iu = uu >> 4, iv = vv >> 4;
  const i32 fu = uu & 15, fv = vv & 15;
  const u32 ta = TexelAt(s, iu, iv, level);
  const u32 tb = TexelAt(s, iu + 1, iv, level);
  const u32 tc = TexelAt(s, iu, iv + 1, level);
  const u32 td = TexelAt(s, iu + 1, iv + 1, level);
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

// A return from any test on the way leaves both frame and depth memory untouched, because all
// writes come at the end.
void Gs::Plot(const Setup& s, i32 x, i32 y, u32 z, u8 r, u8 g, u8 b, u8 a, float u, float v, bool textured, u8 fog,
              float q) {
  // Negative coordinates must go first, since the scissor compares them as unsigned. The scissor
  // bounds are inclusive.
  if (x < 0 || y < 0 || static_cast<u32>(x) < s.scax0 || static_cast<u32>(x) > s.scax1 ||
      static_cast<u32>(y) < s.scay0 || static_cast<u32>(y) > s.scay1) {
    return;
  }
  i32 c[4] = {r, g, b, a};
  if (textured) {
    u32 t;
    if (s.mip_mode == 0) {
      t = Texel(s, u, v, 0, s.bilinear);
    } else {
      float lod = static_cast<float>(s.k) / 16.0f;
      // The level rises as q shrinks: K = 0, lod_l = 0 and q = 0.25 give level 2. q = 0 gives
      // infinity, which the minimum with mxl below brings back into range.
      if (s.lcm == 0) lod = lod - static_cast<float>(1u << s.lod_l) * std::log2(std::fabs(q));
      // Written as a negation so that a NaN also lands on level 0.
      if (!(lod > 0.0f)) {
        t = Texel(s, u, v, 0, s.mmag != 0);
      } else {
        const bool bilinear = s.mmin == 4 || s.mmin == 5;
        const float mxl = static_cast<float>(s.mxl);
        if (s.mmin == 2 || s.mmin == 4) {
          // Rounds to the nearest level, so 1.5 takes level 2. The minimum comes before the cast,
          // which could not hold an infinity.
          const float l = std::min(mxl, std::floor(lod + 0.5f));
          t = Texel(s, u, v, static_cast<u32>(l), bilinear);
        } else {
          // Mixes the two levels around lod: 1.25 takes three quarters of level 1 and one quarter
          // of level 2. Capping first makes the fraction zero at mxl, so no level beyond it is
          // read.
          const float lp = std::min(mxl, lod);
          const u32 l0 = static_cast<u32>(std::floor(lp));
          t = Texel(s, u, v, l0, bilinear);
          const float f = lp - static_cast<float>(l0);
          if (l0 < s.mxl && f > 0.0f) {
            const u32 t1 = Texel(s, u, v, l0 + 1, bilinear);
            u32 mixed = 0;
            for (int i = 0; i < 4; ++i) {
              const float c0 = static_cast<float>(Channel(t, i)), c1 = static_cast<float>(Channel(t1, i));
              const i32 m = static_cast<i32>(std::floor(c0 + (c1 - c0) * f + 0.5f));
              mixed |= static_cast<u32>(m & 0xFF) << (8 * i);
            }
            t = mixed;
          }
        }
      }
    }
    const i32 tr = static_cast<i32>(Channel(t, 0)), tg = static_cast<i32>(Channel(t, 1));
    const i32 tb = static_cast<i32>(Channel(t, 2)), ta = static_cast<i32>(Channel(t, 3));
    const i32 ca = c[3];
    // 128 stands for one in these products: texel 200 with vertex 128 stays 200, while 255 would
    // give 398 and is held at 255. Cases 2 and default both add the vertex alpha to the colour and
    // differ only in the resulting alpha. Without tcc the vertex alpha is kept.
    switch (s.tfx) {
      case 0:
        c[0] = std::min(255, (tr * c[0]) >> 7);
        c[1] = std::min(255, (tg * c[1]) >> 7);
        c[2] = std::min(255, (tb * c[2]) >> 7);
        if (s.tcc) c[3] = std::min(255, (ta * ca) >> 7);
        break;
      case 1:
        c[0] = tr, c[1] = tg, c[2] = tb;
        if (s.tcc) c[3] = ta;
        break;
      case 2:
        c[0] = std::min(255, ((tr * c[0]) >> 7) + ca);
        c[1] = std::min(255, ((tg * c[1]) >> 7) + ca);
        c[2] = std::min(255, ((tb * c[2]) >> 7) + ca);
        if (s.tcc) c[3] = std::min(255, ta + ca);
        break;
      default:
        c[0] = std::min(255, ((tr * c[0]) >> 7) + ca);
        c[1] = std::min(255, ((tg * c[1]) >> 7) + ca);
        c[2] = std::min(255, ((tb * c[2]) >> 7) + ca);
        if (s.tcc) c[3] = ta;
        break;
    }
  }
  if (s.fge) {
    const i32 f = fog;
    // The weights add up to 255 but the shift divides by 256, so a full 255 at fog 255 comes out
    // as 254. Alpha takes no fog.
    c[0] = (c[0] * f + static_cast<i32>(s.fcr) * (255 - f)) >> 8;
    c[1] = (c[1] * f + static_cast<i32>(s.fcg) * (255 - f)) >> 8;
    c[2] = (c[2] * f + static_cast<i32>(s.fcb) * (255 - f)) >> 8;
  }
  bool write_colour = true, write_alpha = true, write_depth = true;
  if (s.ate && !AlphaPasses(static_cast<u32>(c[3]), s.aref, s.atst)) {
    // A failed alpha test need not drop the pixel: 0 drops it, 1 writes the frame only, 2 depth
    // only, and the default colour without alpha or depth. The later tests still apply.
    switch (s.afail) {
      case 0:
        return;
      case 1:
        write_depth = false;
        break;
      case 2:
        write_colour = write_alpha = false;
        break;
      default:
        write_alpha = write_depth = false;
        break;
    }
  }
  const u32 fx = static_cast<u32>(x), fy = static_cast<u32>(y);
  u32 stored = 0;
  bool have_stored = false;
  // The 24-bit format stores no alpha, so the test is skipped there. The value read is kept for
  // blending and masking, which saves a second read.
  if (s.date && s.frame_psm != kPsmCt24) {
    stored = memory.Read(s.frame_base, s.fbw, fx, fy, s.frame_psm);
    have_stored = true;
    const u32 bit = Is16(s.frame_psm) ? (stored >> 15) & 1 : stored >> 31;
    if (bit != s.datm) return;
  }
  if (s.zte) {
    const u32 depth = memory.Read(s.depth_base, s.fbw, fx, fy, s.depth_psm);
    // Larger z wins: 2 passes on equal depth, the default only on greater.
    switch (s.ztst) {
      case 0:
        return;
      case 1:
        break;
      case 2:
        if (z < depth) return;
        break;
      default:
        if (z <= depth) return;
        break;
    }
  }
  // Set bits are protected from writing. The mask is in RGBA8 layout even for 16-bit frames.
  u32 mask = s.fbmsk;
  if (!write_colour) mask |= 0x00FFFFFFu;
  if (!write_alpha) mask |= 0xFF000000u;
  // With pabe, only pixels whose alpha has its top bit set are blended; the others replace the
  // stored colour.
  const bool blend = s.abe && (!s.pabe || (c[3] & 0x80) != 0);
  // A fully masked pixel skips the frame write and the count but can still write its depth.
  if (mask != 0xFFFFFFFFu) {
    u32 dst = 0;
    if (blend || mask != 0) {
      if (!have_stored) stored = memory.Read(s.frame_base, s.fbw, fx, fy, s.frame_psm);
      dst = Expand(stored, s.frame_psm);
    }
    if (blend) {
      const i32 as = c[3], ad = static_cast<i32>(dst >> 24);
      const i32 cc = s.blend_c == 0 ? as : (s.blend_c == 1 ? ad : static_cast<i32>(s.fix));
      for (int i = 0; i < 3; ++i) {
        const i32 cs = c[i], cd = static_cast<i32>(Channel(dst, i));
        const i32 va = s.blend_a == 0 ? cs : (s.blend_a == 1 ? cd : 0);
        const i32 vb = s.blend_b == 0 ? cs : (s.blend_b == 1 ? cd : 0);
        const i32 vd = s.blend_d == 0 ? cs : (s.blend_d == 1 ? cd : 0);
        // Computes (A - B) * C / 128 + D. With source 200, stored 100, alpha 64 and the usual
        // source-over choice, that is (100 * 64 >> 7) + 100 = 150.
        i32 res = (((va - vb) * cc) >> 7) + vd;
        // A result of 300 becomes 255 when clamped and 44 when wrapped.
        if (s.colclamp) {
          res = res < 0 ? 0 : (res > 255 ? 255 : res);
        } else {
          res &= 0xFF;
        }
        c[i] = res;
      }
    }
    u32 value = static_cast<u32>(c[0]) | static_cast<u32>(c[1]) << 8 | static_cast<u32>(c[2]) << 16 |
                static_cast<u32>(c[3]) << 24;
    // Set before the mask is applied, so a masked alpha bit keeps its stored value.
    if (s.fba) value |= 0x80000000u;
    value = (dst & mask) | (value & ~mask);
    // Undoes Expand by dropping the low three bits of each field, so fully masked fields return to
    // memory unchanged.
    if (Is16(s.frame_psm)) {
      value = ((value >> 3) & 0x1F) | ((value >> 11) & 0x1F) << 5 | ((value >> 19) & 0x1F) << 10 |
              ((value >> 31) & 1) << 15;
    }
    memory.Write(s.frame_base, s.fbw, fx, fy, s.frame_psm, value);
    ++detail::t_pixels;
  }
  // Depth is written only while the depth test is enabled, whatever the frame mask did.
  if (write_depth && s.zte && !s.zmsk) memory.Write(s.depth_base, s.fbw, fx, fy, s.depth_psm, z);
}

}  // namespace zo2zori::gs
