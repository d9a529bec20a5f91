// The native video frame: the picture on show behind its mutex and active flag, the switch, the
// presentation (the display's YUV planes, else pixels converted here), the capture, the one
// colour conversion of the native path and the IPU macroblock layout.
//
// The active flag is the presenters' quick test without the mutex: a publish sets it (release)
// only once the new picture is complete and the mutex released, a clear drops it before taking
// the mutex, and every reader tests it again under the mutex before it copies the picture.
#include "host/movie/native_video.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <smmintrin.h>

#include "gpu/display/display.h"
#include "host/base/reset.h"
#include "host/base/settings.h"

namespace zo2zori {
namespace {

Yuv420Frame g_video_frame;
std::mutex g_video_mutex;
std::atomic<bool> g_video_active{false};

// Twice the scaled luma: max(0, floor((Y - 16) * 149 / 64)).
constexpr std::array<i32, 256> LumaTable() {
  std::array<i32, 256> t{};
  for (i32 y = 0; y < 256; ++y) t[y] = y > 16 ? (y - 16) * 149 / 64 : 0;
  return t;
}
constexpr std::array<i32, 256> kLuma = LumaTable();
static_assert(kLuma[16] == 0 && kLuma[17] == 2 && kLuma[128] == 260 && kLuma[235] == 509 && kLuma[255] == 556);

// The chroma terms, each product shifted on its own (arithmetic shifts of signed values).
struct ChromaTerms {
  i32 r, g, b;
};
inline ChromaTerms Terms(i32 cb, i32 cr) {
  cb -= 128;
  cr -= 128;
  return {(cr * 204) >> 6, ((cb * -50) >> 6) + ((cr * -104) >> 6), (cb * 258) >> 6};
}

inline u32 Clamp255(i32 v) { return static_cast<u32>(v <= 0 ? 0 : v >= 255 ? 255 : v); }

inline u32 Pixel(i32 t, const ChromaTerms& c, u32 alpha, bool bgra) {
  const u32 r = Clamp255((t + c.r + 1) >> 1);
  const u32 g = Clamp255((t + c.g + 1) >> 1);
  const u32 b = Clamp255((t + c.b + 1) >> 1);
  return bgra ? (b | g << 8 | r << 16 | alpha << 24) : (r | g << 8 | b << 16 | alpha << 24);
}

// Eight pixels of the same rule in 16-bit lanes: luma and the chroma samples each pixel takes.
// Every value fits: twice the luma is at most 556, the products at most 26112 in size, and the
// blue product is split as 258 c = 256 c + 2 c, so that (258 c) >> 6 = 4 c + (c >> 5).
inline void EightPixels(__m128i y, __m128i cb, __m128i cr, __m128i alpha, bool bgra, u32* out) {
  const __m128i c128 = _mm_set1_epi16(128);
  cb = _mm_sub_epi16(cb, c128);
  cr = _mm_sub_epi16(cr, c128);
  const __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_subs_epu16(y, _mm_set1_epi16(16)), _mm_set1_epi16(149)), 6);
  const __m128i r_term = _mm_srai_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(204)), 6);
  const __m128i g_term = _mm_add_epi16(_mm_srai_epi16(_mm_mullo_epi16(cb, _mm_set1_epi16(-50)), 6),
                                       _mm_srai_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(-104)), 6));
  const __m128i b_term = _mm_add_epi16(_mm_slli_epi16(cb, 2), _mm_srai_epi16(cb, 5));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i t1 = _mm_add_epi16(t, one);
  // packus clamps to 0..255.
  const __m128i r = _mm_packus_epi16(_mm_srai_epi16(_mm_add_epi16(t1, r_term), 1), _mm_setzero_si128());
  const __m128i g = _mm_packus_epi16(_mm_srai_epi16(_mm_add_epi16(t1, g_term), 1), _mm_setzero_si128());
  const __m128i b = _mm_packus_epi16(_mm_srai_epi16(_mm_add_epi16(t1, b_term), 1), _mm_setzero_si128());
  const __m128i low = _mm_unpacklo_epi8(bgra ? b : r, g);
  const __m128i high = _mm_unpacklo_epi8(bgra ? r : b, alpha);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(low, high));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(low, high));
}

inline __m128i Load8(const u8* p) { return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))); }

// One row of n pixels: chroma one sample per two pixels (paired, the nearest samples) or one
// per pixel.
void ConvertRow(const u8* luma, const u8* cb, const u8* cr, bool paired, u32 n, u32* out, u8 alpha, bool bgra) {
  const __m128i a = _mm_set1_epi8(static_cast<char>(alpha));
  u32 x = 0;
  for (; x + 8 <= n; x += 8) {
    __m128i vb, vr;
    if (paired) {
      u32 b4, r4;
      std::memcpy(&b4, cb + x / 2, 4);
      std::memcpy(&r4, cr + x / 2, 4);
      vb = _mm_cvtepu8_epi16(_mm_cvtsi32_si128(static_cast<int>(b4)));
      vr = _mm_cvtepu8_epi16(_mm_cvtsi32_si128(static_cast<int>(r4)));
      vb = _mm_unpacklo_epi16(vb, vb);
      vr = _mm_unpacklo_epi16(vr, vr);
    } else {
      vb = Load8(cb + x);
      vr = Load8(cr + x);
    }
    EightPixels(Load8(luma + x), vb, vr, a, bgra, out + x);
  }
  for (; x < n; ++x) {
    const u32 c = paired ? x >> 1 : x;
    out[x] = Pixel(kLuma[luma[x]], Terms(cb[c], cr[c]), alpha, bgra);
  }
}

// Whether the planes hold the whole picture their sizes and strides describe.
bool PlanesHold(const Yuv420Frame& f) {
  const u64 cw = (u64{f.width} + 1) / 2, ch = (u64{f.height} + 1) / 2;
  return !f.y.empty() && !f.cb.empty() && !f.cr.empty() && f.y_stride >= f.width && f.c_stride >= cw &&
         f.y.size() >= u64{f.y_stride} * f.height && f.cb.size() >= f.c_stride * ch && f.cr.size() >= f.c_stride * ch;
}

// The smooth chroma's weight (of 4) on the second of the two samples a luma row or column mixes:
// 1 at odd positions, 3 at even ones; the first row or column, and the last one of an even size,
// lie beyond the outermost samples and take the first sample alone. The last row or column of an
// odd size lies between its two samples like any other even one (it takes 1:3, not the second
// sample's neighbour alone).
inline u32 SecondWeight(u32 at, u32 size) {
  if (at == 0 || (at == size - 1 && (at & 1) != 0)) return 0;
  return (at & 1) != 0 ? 1 : 3;
}

// The one conversion of the native path: pixel (x, y) at y * width + x, B, G, R, A in memory with
// bgra, else R, G, B, A; chroma from the nearest sample or a 3:1 triangle filter placed between
// the luma rows and columns.
void ConvertYuv420(const Yuv420Frame& frame, std::vector<u32>* out, bool bgra, u8 alpha, bool nearest) {
  if (out == nullptr) return;
  const u32 w = frame.width, h = frame.height;
  if (w == 0 || h == 0 || !PlanesHold(frame)) {
    out->clear();
    return;
  }
  out->resize(std::size_t{w} * h);
  u32* pixels = out->data();
  if (nearest) {
    for (u32 y = 0; y < h; ++y) {
      const std::size_t c = std::size_t{y >> 1} * frame.c_stride;
      ConvertRow(frame.y.data() + std::size_t{y} * frame.y_stride, frame.cb.data() + c, frame.cr.data() + c, true, w,
                 pixels + std::size_t{y} * w, alpha, bgra);
    }
    return;
  }
  // Smooth: the weights are separable, so each row's two chroma rows are blended once (wy0 *
  // upper + wy1 * lower, 0 to 1020), then across into one sample per pixel.
  const u32 cw = (w + 1) / 2, ch = (h + 1) / 2;
  struct Column {
    u32 c0, c1, w0, w1;
  };
  std::vector<Column> columns(w);
  for (u32 x = 0; x < w; ++x) {
    const u32 c0 = x == 0 ? 0 : (x - 1) >> 1;
    columns[x] = {c0, std::min(c0 + 1, cw - 1), 4 - SecondWeight(x, w), SecondWeight(x, w)};
  }
  std::vector<u16> blend(2 * std::size_t{cw});
  std::vector<u8> chroma(2 * std::size_t{w});
  u16* vb = blend.data();
  u16* vr = blend.data() + cw;
  u8* pb = chroma.data();
  u8* pr = chroma.data() + w;
  for (u32 y = 0; y < h; ++y) {
    const u32 r0 = y == 0 ? 0 : (y - 1) >> 1;
    const u32 r1 = std::min(r0 + 1, ch - 1);
    const u32 wy1 = SecondWeight(y, h);
    const u32 wy0 = 4 - wy1;
    const u8* cb0 = frame.cb.data() + std::size_t{r0} * frame.c_stride;
    const u8* cb1 = frame.cb.data() + std::size_t{r1} * frame.c_stride;
    const u8* cr0 = frame.cr.data() + std::size_t{r0} * frame.c_stride;
    const u8* cr1 = frame.cr.data() + std::size_t{r1} * frame.c_stride;
    for (u32 c = 0; c < cw; ++c) {
      vb[c] = static_cast<u16>(wy0 * cb0[c] + wy1 * cb1[c]);
      vr[c] = static_cast<u16>(wy0 * cr0[c] + wy1 * cr1[c]);
    }
    for (u32 x = 0; x < w; ++x) {
      const Column& k = columns[x];
      pb[x] = static_cast<u8>((k.w0 * vb[k.c0] + k.w1 * vb[k.c1] + 8) >> 4);
      pr[x] = static_cast<u8>((k.w0 * vr[k.c0] + k.w1 * vr[k.c1] + 8) >> 4);
    }
    ConvertRow(frame.y.data() + std::size_t{y} * frame.y_stride, pb, pr, false, w, pixels + std::size_t{y} * w, alpha,
               bgra);
  }
}

bool Showable(const Yuv420Frame& f) { return f.width >= 2 && f.height >= 2 && PlanesHold(f); }

const testing::ResetHook kReset("native video", 10, ClearNativeVideoFrame);

}  // namespace

bool NativeVideoEnabled() {
  if (const char* v = std::getenv("ZO2ZORI_NATIVE_VIDEO")) {
    return std::strcmp(v, "0") != 0 && std::strcmp(v, "off") != 0 && std::strcmp(v, "false") != 0;
  }
  return SettingOn("native_video", true);
}

void SetNativeVideoEnabled(bool on) {
  SetSetting("native_video", on ? "on" : "off");
  if (!on) ClearNativeVideoFrame();
}

bool NativeVideoNearestChroma() {
  const char* v = std::getenv("ZO2ZORI_NATIVE_VIDEO_NEAREST");
  return v != nullptr && (std::strcmp(v, "1") == 0 || std::strcmp(v, "on") == 0);
}

void PublishNativeVideoFrame(const Yuv420Frame& frame) {
  if (!Showable(frame)) return;
  {
    std::lock_guard<std::mutex> lock(g_video_mutex);
    g_video_frame = frame;
  }
  g_video_active.store(true, std::memory_order_release);
}

bool HasNativeVideoFrame() { return g_video_active.load(std::memory_order_acquire); }

void ClearNativeVideoFrame() {
  g_video_active.store(false, std::memory_order_release);
  Yuv420Frame released;
  std::lock_guard<std::mutex> lock(g_video_mutex);
  std::swap(g_video_frame, released);
}

namespace {

// Copies the picture on show into copy; false when none is held.
bool CopyFrame(Yuv420Frame* copy) {
  if (!g_video_active.load(std::memory_order_acquire)) return false;
  std::lock_guard<std::mutex> lock(g_video_mutex);
  if (!g_video_active.load(std::memory_order_relaxed) || g_video_frame.width < 2 || g_video_frame.height < 2) {
    return false;
  }
  *copy = g_video_frame;
  return true;
}

}  // namespace

bool PresentNativeVideoFrame(ps2gpu::Display& display, u64) {
  // One copy per presenting thread, kept so that its planes' memory is used again.
  thread_local Yuv420Frame copy;
  thread_local std::vector<u32> pixels;
  if (!CopyFrame(&copy)) return false;
  const bool nearest = NativeVideoNearestChroma();
  if (display.PresentYuv420(copy.y.data(), copy.y_stride, copy.cb.data(), copy.cr.data(), copy.c_stride, copy.width,
                            copy.height, nearest)) {
    return true;
  }
  ConvertYuv420(copy, &pixels, true, 255, nearest);
  if (pixels.empty()) return false;
  return display.Present(pixels.data(), copy.width, copy.height);
}

bool NativeVideoBgra(std::vector<u32>* pixels, u32* width, u32* height) {
  if (pixels == nullptr || width == nullptr || height == nullptr) return false;
  thread_local Yuv420Frame copy;
  if (!CopyFrame(&copy)) return false;
  ConvertYuv420(copy, pixels, true, 255, NativeVideoNearestChroma());
  *width = copy.width;
  *height = copy.height;
  return !pixels->empty();
}

void Yuv420ToIpuMacroblocks(const Yuv420Frame& frame, u32* out, u32 macroblocks, bool nearest) {
  if (out == nullptr || macroblocks == 0 || frame.width == 0 || frame.height == 0) return;
  thread_local std::vector<u32> pixels;
  ConvertYuv420(frame, &pixels, false, 0x80, nearest);
  if (pixels.empty()) return;
  const u32 w = frame.width, h = frame.height;
  const u32 mbw = (w + 15) / 16;
  const u64 n = std::min<u64>(u64{mbw} * ((h + 15) / 16), macroblocks);
  for (u64 j = 0; j < n; ++j) {
    const u32 x0 = static_cast<u32>(j % mbw) * 16, y0 = static_cast<u32>(j / mbw) * 16;
    u32* block = out + j * 256;
    for (u32 r = 0; r < 16; ++r) {
      const u32* row = pixels.data() + std::size_t{std::min(h - 1, y0 + r)} * w;
      if (x0 + 16 <= w) {
        std::memcpy(block + r * 16, row + x0, 64);
      } else {
        for (u32 c = 0; c < 16; ++c) block[r * 16 + c] = row[std::min(w - 1, x0 + c)];
      }
    }
  }
}

void NativeVideoSync::Reset(double rate) {
  *this = NativeVideoSync{};
  frame_rate = rate > 1 && rate <= 120 ? rate : 30000.0 / 1001.0;
}

}  // namespace zo2zori
