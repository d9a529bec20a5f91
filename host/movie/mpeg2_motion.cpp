// Frame buffers and motion-compensated prediction. A rectangle whose source lies wholly inside
// the reference plane is read directly, sixteen or eight samples at a time; one that reaches
// outside reads each sample through the edge clamp. Both give the same samples.
#include "host/movie/mpeg2_motion.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace zo2zori {

// Rounds the width up to a multiple of 16 and, when no coded height is given, the height too:
// 1920x1080 becomes 1920x1088. Chroma strides and heights are half the luma ones, as 4:2:0 needs.
// The display size is stored before the early return, so it changes even when the planes are kept.
void PlanarFrame::Allocate(u32 display_width, u32 display_height, u32 coded_height) {
  width = display_width;
  height = display_height;
  const u32 new_width = (display_width + 15) & ~15u;
  const u32 new_height = coded_height != 0 ? coded_height : (display_height + 15) & ~15u;
  // The size of y is checked besides the dimensions because MoveTo may have emptied the planes
  // while the aligned sizes still match. MoveTo clears all three together, so looking at luma
  // alone is enough to notice it.
  if (new_width == aligned_width && new_height == aligned_height &&
      y.size() == std::size_t{new_width} * new_height) {
    return;
  }
  aligned_width = new_width;
  aligned_height = new_height;
  y_stride = new_width;
  c_stride = new_width / 2;
  y.assign(std::size_t{new_width} * new_height, 16);
  cb.assign(std::size_t{new_width / 2} * (new_height / 2), 128);
  cr.assign(std::size_t{new_width / 2} * (new_height / 2), 128);
}

namespace {

// The samples of each plane that leave with a picture: its planes end at the display height
// aligned to 16; the rows an interlaced sequence codes below that stay in the buffer.
struct ExportedSize {
  std::size_t luma, chroma;
};

// With a height of 720 and a coded height of 736, 720 luma rows and 360 chroma rows leave. The
// minimum covers a coded height smaller than the aligned display height, where the buffer has
// fewer rows to give.
ExportedSize ExportedSizeOf(const PlanarFrame& f) {
  const std::size_t rows = std::min<std::size_t>((f.height + 15) & ~15u, f.aligned_height);
  return {std::size_t{f.y_stride} * rows, std::size_t{f.c_stride} * (rows / 2)};
}

// Reads only the scalar fields, so MoveTo can call it after the planes have changed hands.
void ExportFields(const PlanarFrame& f, Yuv420Frame* out, u32 frame_index, double frame_rate) {
  out->width = f.width;
  out->height = f.height;
  out->y_stride = f.y_stride;
  out->c_stride = f.c_stride;
  out->pts = f.pts;
  out->has_pts = f.has_pts;
  out->progressive = f.progressive;
  out->top_field_first = f.top_field_first;
  out->frame_index = frame_index;
  out->frame_rate = frame_rate;
}

}  // namespace

void PlanarFrame::MoveTo(Yuv420Frame* out, u32 frame_index, double frame_rate) {
  const ExportedSize size = ExportedSizeOf(*this);
  // Taken before the swaps, since afterwards y and cb are the planes that came from `out`.
  const std::size_t full_luma = y.size(), full_chroma = cb.size();
  out->y.swap(y);
  out->cb.swap(cb);
  out->cr.swap(cr);
  // The minimum lets resize only shrink. Without it an empty or short plane would be padded with
  // zero samples that were never decoded.
  out->y.resize(std::min(size.luma, out->y.size()));
  out->cb.resize(std::min(size.chroma, out->cb.size()));
  out->cr.resize(std::min(size.chroma, out->cr.size()));
  // The planes received are kept only if all three have the full coded sizes. Those of a picture
  // trimmed on an earlier export are shorter, and decoding into them would run past their end.
  // Cleared planes make the next Allocate fill new ones; kept ones still hold old samples, not
  // black.
  if (y.size() != full_luma || cb.size() != full_chroma || cr.size() != full_chroma) {
    y.clear();
    cb.clear();
    cr.clear();
  }
  ExportFields(*this, out, frame_index, frame_rate);
}

void PlanarFrame::ExportTo(Yuv420Frame* out, u32 frame_index, double frame_rate) const {
  const ExportedSize size = ExportedSizeOf(*this);
  // Limiting the count to the plane's own size keeps the end iterator valid when the planes are
  // empty or shorter than the export size.
  out->y.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(std::min(size.luma, y.size())));
  out->cb.assign(cb.begin(), cb.begin() + static_cast<std::ptrdiff_t>(std::min(size.chroma, cb.size())));
  out->cr.assign(cr.begin(), cr.begin() + static_cast<std::ptrdiff_t>(std::min(size.chroma, cr.size())));
  ExportFields(*this, out, frame_index, frame_rate);
}

namespace {

// Rows of a rectangle inside the plane: `src` at the first sample, `src_line` bytes from one source
// line to the next, likewise for dst; one loop for each half-sample case and averaging.
template <int kWidth>
inline __m128i Load(const u8* p) {
  if constexpr (kWidth == 16) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  } else {
    // Reads exactly eight bytes and zeroes the upper half of the register, so nothing past the
    // eighth sample is touched.
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  }
}

template <int kWidth>
inline void Store(u8* p, __m128i v) {
  if constexpr (kWidth == 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  }
}

// Writes one row, first averaging it with what dst holds if kAverage is set. _mm_avg_epu8 computes
// (a + b + 1) >> 1, the same rounding as the scalar path in PredictPlane, so both paths agree to
// the bit.
template <int kWidth, bool kAverage>
inline void Put(u8* dst, __m128i p) {
  if constexpr (kAverage) p = _mm_avg_epu8(p, Load<kWidth>(dst));
  Store<kWidth>(dst, p);
}

// Reads kWidth + kHx columns and rows + kHy lines of the source. There is no bounds check here:
// the caller must have shown that this larger rectangle lies inside the plane.
template <int kWidth, int kHx, int kHy, bool kAverage>
void PredictRows(const u8* src, std::ptrdiff_t src_line, int rows, u8* dst, std::ptrdiff_t dst_line) {
  static_assert(kWidth == 16 || kWidth == 8);
  if constexpr (kHx == 0 && kHy == 0) {
    for (int r = 0; r < rows; ++r, src += src_line, dst += dst_line) Put<kWidth, kAverage>(dst, Load<kWidth>(src));
  } else if constexpr (kHy == 0) {
    for (int r = 0; r < rows; ++r, src += src_line, dst += dst_line) {
      // The second load starts one sample to the right, so each result lies halfway between two
      // neighbours: 10 and 13 give (10 + 13 + 1) >> 1 = 12.
      Put<kWidth, kAverage>(dst, _mm_avg_epu8(Load<kWidth>(src), Load<kWidth>(src + 1)));
    }
  } else if constexpr (kHx == 0) {
    // Each line is loaded once: the line below one row becomes the line above the next. The loop
    // therefore steps src before loading and ends having read rows + 1 lines.
    __m128i above = Load<kWidth>(src);
    for (int r = 0; r < rows; ++r, dst += dst_line) {
      src += src_line;
      const __m128i below = Load<kWidth>(src);
      Put<kWidth, kAverage>(dst, _mm_avg_epu8(above, below));
      above = below;
    }
  } else {
    // (a + b + c + d + 2) >> 2 in 16 bits; each line's pair sums serve the rows above and below it.
    const __m128i zero = _mm_setzero_si128();
    // Two chained byte averages would round up twice: for 0, 0, 0, 1 they give 1, while (1 + 2) >>
    // 2 is 0. The sum is at most 4 * 255 + 2 = 1022, so 16 bits are ample.
    const __m128i two = _mm_set1_epi16(2);
    const auto sums = [&](const u8* p, __m128i& lo, __m128i& hi) {
      const __m128i a = Load<kWidth>(p), b = Load<kWidth>(p + 1);
      lo = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
      // At width 8 all the samples are in the low half, so hi is left at the zero it was given.
      if constexpr (kWidth == 16) hi = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    };
    __m128i above_lo, above_hi = zero;
    sums(src, above_lo, above_hi);
    for (int r = 0; r < rows; ++r, dst += dst_line) {
      src += src_line;
      __m128i below_lo, below_hi = zero;
      sums(src, below_lo, below_hi);
      const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(above_lo, below_lo), two), 2);
      __m128i hi = zero;
      if constexpr (kWidth == 16) hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(above_hi, below_hi), two), 2);
      // Each value is at most 255 after the shift, so the saturating pack changes nothing and only
      // narrows back to bytes.
      Put<kWidth, kAverage>(dst, _mm_packus_epi16(lo, hi));
      above_lo = below_lo;
      above_hi = below_hi;
    }
  }
}

// The two chroma planes' rows together: eight samples of each in one register, Cb low, Cr high.
inline __m128i LoadPair(const u8* a, const u8* b) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}

// Averages both planes in one operation, then stores the low half to a and moves the high half
// down to store it to b. Exactly eight bytes are written to each plane.
template <bool kAverage>
inline void PutPair(u8* a, u8* b, __m128i p) {
  if constexpr (kAverage) p = _mm_avg_epu8(p, LoadPair(a, b));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(a), p);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(b), _mm_unpackhi_epi64(p, p));
}

// The same four cases as PredictRows at width 8, done for Cb and Cr at once. One src_line and one
// dst_line serve both planes, so the two must share their strides, and the bounds precondition
// holds for each of them.
template <int kHx, int kHy, bool kAverage>
void PredictRowsPair(const u8* src_a, const u8* src_b, std::ptrdiff_t src_line, int rows, u8* dst_a, u8* dst_b,
                     std::ptrdiff_t dst_line) {
  if constexpr (kHx == 0 && kHy == 0) {
    for (int r = 0; r < rows; ++r, src_a += src_line, src_b += src_line, dst_a += dst_line, dst_b += dst_line) {
      PutPair<kAverage>(dst_a, dst_b, LoadPair(src_a, src_b));
    }
  } else if constexpr (kHy == 0) {
    for (int r = 0; r < rows; ++r, src_a += src_line, src_b += src_line, dst_a += dst_line, dst_b += dst_line) {
      PutPair<kAverage>(dst_a, dst_b, _mm_avg_epu8(LoadPair(src_a, src_b), LoadPair(src_a + 1, src_b + 1)));
    }
  } else if constexpr (kHx == 0) {
    __m128i above = LoadPair(src_a, src_b);
    for (int r = 0; r < rows; ++r, dst_a += dst_line, dst_b += dst_line) {
      src_a += src_line;
      src_b += src_line;
      const __m128i below = LoadPair(src_a, src_b);
      PutPair<kAverage>(dst_a, dst_b, _mm_avg_epu8(above, below));
      above = below;
    }
  } else {
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    // Unlike the single-plane form at width 8, both halves always matter: lo carries the sums of
    // Cb and hi those of Cr.
    const auto sums = [&](const u8* a, const u8* b, __m128i& lo, __m128i& hi) {
      const __m128i x = LoadPair(a, b), y = LoadPair(a + 1, b + 1);
      lo = _mm_add_epi16(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
      hi = _mm_add_epi16(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
    };
    __m128i above_lo, above_hi;
    sums(src_a, src_b, above_lo, above_hi);
    for (int r = 0; r < rows; ++r, dst_a += dst_line, dst_b += dst_line) {
      src_a += src_line;
      src_b += src_line;
      __m128i below_lo, below_hi;
      sums(src_a, src_b, below_lo, below_hi);
      const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(above_lo, below_lo), two), 2);
      const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(above_hi, below_hi), two), 2);
      PutPair<kAverage>(dst_a, dst_b, _mm_packus_epi16(lo, hi));
      above_lo = below_lo;
      above_hi = below_hi;
    }
  }
}

void PredictInsidePair(const u8* src_a, const u8* src_b, std::ptrdiff_t src_line, int hx, int hy, int rows, u8* dst_a,
                       u8* dst_b, std::ptrdiff_t dst_line, bool average) {
  // Packs the three choices into a number from 0 to 7, so hx = 1, hy = 0 with averaging is case 5.
  // hx and hy must be 0 or 1; the default stands for 7, both half steps with averaging.
  switch ((hx << 2) | (hy << 1) | (average ? 1 : 0)) {
    case 0: return PredictRowsPair<0, 0, false>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    case 1: return PredictRowsPair<0, 0, true>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    case 2: return PredictRowsPair<0, 1, false>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    case 3: return PredictRowsPair<0, 1, true>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    case 4: return PredictRowsPair<1, 0, false>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    case 5: return PredictRowsPair<1, 0, true>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    case 6: return PredictRowsPair<1, 1, false>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
    default: return PredictRowsPair<1, 1, true>(src_a, src_b, src_line, rows, dst_a, dst_b, dst_line);
  }
}

// Turns the run-time half-sample bits and averaging flag into template arguments once per
// rectangle, so that the row loops carry no such tests. The case numbers are formed as in
// PredictInsidePair.
template <int kWidth>
void PredictInside(const u8* src, std::ptrdiff_t src_line, int hx, int hy, int rows, u8* dst,
                   std::ptrdiff_t dst_line, bool average) {
  switch ((hx << 2) | (hy << 1) | (average ? 1 : 0)) {
    case 0: return PredictRows<kWidth, 0, 0, false>(src, src_line, rows, dst, dst_line);
    case 1: return PredictRows<kWidth, 0, 0, true>(src, src_line, rows, dst, dst_line);
    case 2: return PredictRows<kWidth, 0, 1, false>(src, src_line, rows, dst, dst_line);
    case 3: return PredictRows<kWidth, 0, 1, true>(src, src_line, rows, dst, dst_line);
    case 4: return PredictRows<kWidth, 1, 0, false>(src, src_line, rows, dst, dst_line);
    case 5: return PredictRows<kWidth, 1, 0, true>(src, src_line, rows, dst, dst_line);
    case 6: return PredictRows<kWidth, 1, 1, false>(src, src_line, rows, dst, dst_line);
    default: return PredictRows<kWidth, 1, 1, true>(src, src_line, rows, dst, dst_line);
  }
}

}  // namespace

void PredictPlane(const u8* src, int width, int height, int src_stride, int x, int y,
                  int block_width, int block_height, int mv_x, int mv_y, int src_step,
                  int src_parity, u8* dst, int dst_stride, int dst_step, int dst_parity,
                  bool average) {
  if (width <= 0 || height <= 0 || block_width <= 0 || block_height <= 0) return;
  // The shift rounds down, so the half-sample bit always adds to the right or downwards. A vector
  // of -3 gives a whole step of -2 and a half bit of 1: -2 + 0.5 = -1.5 samples.
  const int ix = x + (mv_x >> 1);
  const int iy = y + (mv_y >> 1);
  const int hx = mv_x & 1;
  const int hy = mv_y & 1;
  // The last source line that exists (a field of a one-row plane still has its row 0).
  const int last_line = std::max(0, (height - 1 - src_parity) / src_step);
  u8* dst_first = dst + static_cast<std::ptrdiff_t>(dst_parity + dst_step * y) * dst_stride + x;
  const std::ptrdiff_t dst_line = static_cast<std::ptrdiff_t>(dst_step) * dst_stride;
  const std::ptrdiff_t src_line = static_cast<std::ptrdiff_t>(src_step) * src_stride;

  // hx and hy widen the rectangle by the extra column and line that interpolation reads. In a
  // plane 720 wide a 16-sample block may start at column 704, but only at 703 with hx set. The
  // test on src_parity is needed because last_line is held at 0 even when the field has no row at
  // all.
  const bool inside = ix >= 0 && ix + block_width + hx <= width && iy >= 0 &&
                      iy + block_height - 1 + hy <= last_line && src_parity < height;
  if (inside && (block_width == 16 || block_width == 8)) {
    const u8* s = src + static_cast<std::ptrdiff_t>(src_parity + src_step * iy) * src_stride + ix;
    if (block_width == 16) {
      PredictInside<16>(s, src_line, hx, hy, block_height, dst_first, dst_line, average);
    } else {
      PredictInside<8>(s, src_line, hx, hy, block_height, dst_first, dst_line, average);
    }
    return;
  }

  // The line is clamped before it is turned into a row, so reads past the edge repeat the last
  // line of the same field. With height 480, parity 1 and step 2, last_line is 239, which is row
  // 479. The minimum on the row handles a one-row plane read with parity 1.
  const auto sample = [&](int line, int column) -> int {
    line = std::clamp(line, 0, last_line);
    column = std::clamp(column, 0, width - 1);
    const int row = std::min(src_parity + src_step * line, height - 1);
    return src[static_cast<std::ptrdiff_t>(row) * src_stride + column];
  };
  for (int r = 0; r < block_height; ++r) {
    u8* out = dst_first + r * dst_line;
    for (int c = 0; c < block_width; ++c) {
      const int a = sample(iy + r, ix + c);
      int p;
      if (hx == 0 && hy == 0) {
        p = a;
      } else if (hy == 0) {
        p = (a + sample(iy + r, ix + c + 1) + 1) >> 1;
      } else if (hx == 0) {
        p = (a + sample(iy + r + 1, ix + c) + 1) >> 1;
      } else {
        p = (a + sample(iy + r, ix + c + 1) + sample(iy + r + 1, ix + c) +
             sample(iy + r + 1, ix + c + 1) + 2) >> 2;
      }
      // out[c] still holds the earlier prediction at this point, so an averaging call must come
      // after the call that wrote the first one.
      out[c] = static_cast<u8>(average ? (p + out[c] + 1) >> 1 : p);
    }
  }
}

namespace {

// How many of `lines` destination lines from `first` fall inside a plane of `rows` rows.
int LinesInside(int first, int lines, int rows, int step, int parity) {
  const int last = (rows - 1 - parity) / step;  // the last destination line inside
  // Integer division truncates towards zero, so rows = 1 with parity 1 and step 2 gives last = 0
  // and would count a line that does not exist. Otherwise, with 1088 rows, step 2 and parity 0,
  // last is 543, and 16 lines from 536 are cut to 8.
  if (rows <= parity) return 0;
  return std::clamp(last - first + 1, 0, lines);
}

}  // namespace

void PredictMacroblock(const PlanarFrame& ref, PlanarFrame& dst, int column, int row, int y_offset,
                       int lines, int mv_x, int mv_y, int src_step, int src_parity, int dst_step,
                       int dst_parity, bool average, bool field_picture) {
  // The planes are empty before Allocate and may be after MoveTo; the macroblock is then left
  // unpredicted.
  if (ref.y.empty() || dst.y.empty()) return;
  const int top = (dst_step == 1 || field_picture) ? 16 * row : 8 * row;
  const int luma_first = top + y_offset;
  const int luma_lines =
      LinesInside(luma_first, lines, static_cast<int>(dst.aligned_height), dst_step, dst_parity);
  // A macroblock that crosses the right edge is dropped whole, whereas one that crosses the bottom
  // is only shortened by LinesInside.
  if (16 * column + 16 > static_cast<int>(dst.aligned_width)) return;
  if (luma_lines > 0) {
    PredictPlane(ref.y.data(), static_cast<int>(ref.aligned_width), static_cast<int>(ref.aligned_height),
                 static_cast<int>(ref.y_stride), 16 * column, luma_first, 16, luma_lines, mv_x, mv_y,
                 src_step, src_parity, dst.y.data(), static_cast<int>(dst.y_stride), dst_step, dst_parity,
                 average);
  }
  // Chroma has half the lines, so the lower half of a 16x8 prediction starts 4 lines down instead
  // of 8. The lines are clipped again against the chroma plane rather than derived from
  // luma_lines.
  const int chroma_first = top / 2 + y_offset / 2;
  const int chroma_lines = LinesInside(chroma_first, lines / 2, static_cast<int>(dst.aligned_height / 2),
                                       dst_step, dst_parity);
  if (chroma_lines <= 0) return;
  const int cw = static_cast<int>(ref.aligned_width / 2);
  const int ch = static_cast<int>(ref.aligned_height / 2);
  // Both chroma planes at once where the rectangle's source lies inside them (as PredictPlane
  // reads it directly); otherwise plane by plane through the edge clamp.
  {
    // Division, unlike the shifts, truncates towards zero, as MPEG-2 requires for 4:2:0 chroma
    // vectors. A luma vector of -3 becomes -1, half a chroma sample to the left; a shift would
    // give -2, a whole sample.
    const int cmx = mv_x / 2, cmy = mv_y / 2;
    const int ix = 8 * column + (cmx >> 1), iy = chroma_first + (cmy >> 1);
    const int hx = cmx & 1, hy = cmy & 1;
    const int last_line = std::max(0, (ch - 1 - src_parity) / src_step);
    // This must stay as strict as the inside test in PredictPlane, because PredictRowsPair reads
    // without clamping.
    if (cw > 0 && ch > 0 && ix >= 0 && ix + 8 + hx <= cw && iy >= 0 && iy + chroma_lines - 1 + hy <= last_line &&
        src_parity < ch && ref.c_stride == ref.aligned_width / 2) {
      // One offset serves both planes, since Cb and Cr have the same size and stride; the same
      // goes for dst_at.
      const std::ptrdiff_t src_at = static_cast<std::ptrdiff_t>(src_parity + src_step * iy) * ref.c_stride + ix;
      const std::ptrdiff_t dst_at =
          static_cast<std::ptrdiff_t>(dst_parity + dst_step * chroma_first) * dst.c_stride + 8 * column;
      PredictInsidePair(ref.cb.data() + src_at, ref.cr.data() + src_at,
                        static_cast<std::ptrdiff_t>(src_step) * ref.c_stride, hx, hy, chroma_lines,
                        dst.cb.data() + dst_at, dst.cr.data() + dst_at,
                        static_cast<std::ptrdiff_t>(dst_step) * dst.c_stride, average);
      return;
    }
  }
  // The halved vectors must be formed exactly as for the paired path, or the prediction would
  // change near the edges.
  PredictPlane(ref.cb.data(), cw, ch, static_cast<int>(ref.c_stride), 8 * column, chroma_first, 8,
               chroma_lines, mv_x / 2, mv_y / 2, src_step, src_parity, dst.cb.data(),
               static_cast<int>(dst.c_stride), dst_step, dst_parity, average);
  PredictPlane(ref.cr.data(), cw, ch, static_cast<int>(ref.c_stride), 8 * column, chroma_first, 8,
               chroma_lines, mv_x / 2, mv_y / 2, src_step, src_parity, dst.cr.data(),
               static_cast<int>(dst.c_stride), dst_step, dst_parity, average);
}

}  // namespace zo2zori
