// The IPU's CSC and PACK: one macroblock per step, 8-bit Y, Cb, Cr to RGB32 or RGB16 pixels in
// fixed point (with the alpha thresholds and, for RGB16, the 4x4 dither), and RGB32 pixels to
// RGB16 or to 4-bit indices of the colour table.
#include <algorithm>
#include <array>
#include <cstring>

#include "host/movie/ipu_reader.h"
#include "host/movie/ipu_unit.h"

namespace zo2zori::ipu {
namespace {

// Twice 1.164 (Y - 16), truncated; 0 up to Y 16.
constexpr std::array<i32, 256> kLuma = [] {
  std::array<i32, 256> t = {};
  for (i32 y = 17; y < 256; ++y) t[y] = ((y - 16) * 149) >> 6;
  return t;
}();

constexpr i32 kDither[4][4] = {{-4, 0, -3, 1}, {2, -2, 3, -1}, {-3, 1, -4, 0}, {3, -1, 2, -2}};

constexpr u32 kOfm = 1u << 27;
constexpr u32 kDte = 1u << 26;

void PushBytes(std::deque<Quad>& fifo, const u8* bytes, u32 count) {
  for (u32 i = 0; i < count; i += 16) {
    Quad q;
    std::memcpy(q.data(), bytes + i, 16);
    fifo.push_back(q);
  }
}

u16 Rgb16(u32 r, u32 g, u32 b, bool alpha) {
  return static_cast<u16>((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | (alpha ? 0x8000u : 0u));
}

}  // namespace

void Ipu::Csc(Reader& reader) {
  if (mb_count == 0) {
    busy = false;
    return;
  }
  u8 in[384];
  reader.ReadBytes(in, 384);
  const u8* cb_plane = in + 256;
  const u8* cr_plane = in + 320;
  i32 red[64], green[64], blue[64];
  for (u32 i = 0; i < 64; ++i) {
    const i32 cb = i32{cb_plane[i]} - 128, cr = i32{cr_plane[i]} - 128;
    red[i] = ((204 * cr) >> 6) + 1;
    green[i] = ((-104 * cr) >> 6) + ((-50 * cb) >> 6) + 1;
    blue[i] = ((258 * cb) >> 6) + 1;
  }
  const bool rgb16 = (command & kOfm) != 0;
  const bool dither = (command & kDte) != 0;
  alignas(16) u8 out[1024];
  for (u32 row = 0; row < 16; ++row) {
    for (u32 column = 0; column < 16; ++column) {
      const u32 c = (row / 2) * 8 + column / 2;
      const i32 l = kLuma[in[16 * row + column]];
      i32 r = std::clamp((l + red[c]) >> 1, 0, 255);
      i32 g = std::clamp((l + green[c]) >> 1, 0, 255);
      i32 b = std::clamp((l + blue[c]) >> 1, 0, 255);
      const auto below = [r, g, b](u32 t) {
        return static_cast<u32>(r) < t && static_cast<u32>(g) < t && static_cast<u32>(b) < t;
      };
      const u32 alpha = below(th0) ? 0 : below(th1) ? 0x40 : 0x80;
      const u32 p = 16 * row + column;
      if (!rgb16) {
        out[4 * p] = static_cast<u8>(r);
        out[4 * p + 1] = static_cast<u8>(g);
        out[4 * p + 2] = static_cast<u8>(b);
        out[4 * p + 3] = static_cast<u8>(alpha);
      } else {
        const i32 d = dither ? kDither[row & 3][column & 3] : 0;
        r = std::clamp(r + d, 0, 255);
        g = std::clamp(g + d, 0, 255);
        b = std::clamp(b + d, 0, 255);
        const u16 pixel = Rgb16(static_cast<u32>(r), static_cast<u32>(g), static_cast<u32>(b), alpha != 0);
        std::memcpy(out + 2 * p, &pixel, 2);
      }
    }
  }
  PushBytes(out_fifo, out, rgb16 ? 512 : 1024);
  if (--mb_count == 0) busy = false;
}

void Ipu::Pack(Reader& reader) {
  if (mb_count == 0) {
    busy = false;
    return;
  }
  u8 in[1024];
  reader.ReadBytes(in, 1024);
  alignas(16) u8 out[512];
  if ((command & kOfm) != 0) {
    for (u32 p = 0; p < 256; ++p) {
      const u8* px = in + 4 * p;
      const u16 pixel = Rgb16(px[0], px[1], px[2], px[3] != 0);
      std::memcpy(out + 2 * p, &pixel, 2);
    }
    PushBytes(out_fifo, out, 512);
  } else {
    std::memset(out, 0, 128);
    for (u32 p = 0; p < 256; ++p) {
      const i32 r = in[4 * p] >> 3, g = in[4 * p + 1] >> 3, b = in[4 * p + 2] >> 3;
      u32 best = 0;
      i32 best_distance = 0;
      for (u32 j = 0; j < 16; ++j) {
        const u32 e = vq_clut[j];
        const i32 dr = static_cast<i32>(e & 31) - r;
        const i32 dg = static_cast<i32>((e >> 5) & 31) - g;
        const i32 db = static_cast<i32>((e >> 10) & 31) - b;
        const i32 distance = dr * dr + dg * dg + db * db;
        if (j == 0 || distance < best_distance) {
          best = j;
          best_distance = distance;
        }
      }
      out[p / 2] |= static_cast<u8>(best << (4 * (p & 1)));
    }
    PushBytes(out_fifo, out, 128);
  }
  if (--mb_count == 0) busy = false;
}

}  // namespace zo2zori::ipu
