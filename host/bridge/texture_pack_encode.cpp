// The texture pack's BC1-BC3 encoder: one pass per block, the colour endpoints from the inset
// bounding box, indices by projection (four colours) or nearest colour (three colours), integer
// arithmetic only. It makes the mip levels a compressed DDS file does not bring.
#include <algorithm>
#include <cstring>

#include "host/bridge/texture_pack_images.h"

namespace zo2zori::texture_pack {

namespace {

// The BC1 index of step t = 0..3 on the line from colour1 (t = 0) to colour0 (t = 3).
constexpr u32 kOrder[4] = {1, 3, 2, 0};

// Packs a colour as 5:6:5 with red on top, rounding each channel to nearest: 128 gives (128 x 31 +
// 127) / 255 = 16 in five bits.
u32 Quantise(const int* c) {
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  return static_cast<u32>((clamp(c[0]) * 31 + 127) / 255) << 11 |
         static_cast<u32>((clamp(c[1]) * 63 + 127) / 255) << 5 | static_cast<u32>((clamp(c[2]) * 31 + 127) / 255);
}

// Returns to 8 bits so that indices are chosen against the quantised endpoints, not the original
// box: a five-bit 16 comes back as 131.
void Expand(u32 c, int* out) {
  out[0] = static_cast<int>((c >> 11) * 255 / 31);
  out[1] = static_cast<int>(((c >> 5) & 63) * 255 / 63);
  out[2] = static_cast<int>((c & 31) * 255 / 31);
}

void Put16(u8* at, u32 v) {
  at[0] = static_cast<u8>(v);
  at[1] = static_cast<u8>(v >> 8);
}

void EncodeAlpha(const u32* texels, u8* out) {
  u32 max = 0, min = 255;
  for (u32 i = 0; i < 16; ++i) {
    const u32 a = texels[i] >> 24;
    max = std::max(max, a);
    min = std::min(min, a);
  }
  // The larger value goes first, which selects the palette of eight alphas. When both are equal
  // the indices stay 0, and every texel gets that one value.
  out[0] = static_cast<u8>(max);
  out[1] = static_cast<u8>(min);
  u64 bits = 0;
  if (max != min) {
    const u32 d = max - min;
    for (u32 i = 0; i < 16; ++i) {
      // ((a - min) x 14 + d) / (2 d) without dividing: the steps of 2 d the numerator reaches.
      const u32 n = ((texels[i] >> 24) - min) * 14 + d;
      u32 step = 0;
      for (u32 k = 1; k < 8; ++k) step += n >= 2 * d * k;
      // Index 0 is the maximum, 1 the minimum, and 2 to 7 run down from the maximum. With a range
      // of 0 to 255, alpha 128 gives n = 2047, which reaches 4 x 510, so step 4 and index 4.
      const u64 index = step == 7 ? 0 : step == 0 ? 1 : 8 - step;
      bits |= index << (3 * i);
    }
  }
  for (u32 i = 0; i < 6; ++i) out[2 + i] = static_cast<u8>(bits >> (8 * i));
}

}  // namespace

void EncodeColour(const u32* texels, u8* out, bool allow_transparent) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  bool any = false;
  for (u32 i = 0; i < 16; ++i) {
    const u32 p = texels[i];
    // Transparent texels show no colour, so they must not widen the box.
    if (allow_transparent && (p >> 24) < 128) continue;
    any = true;
    const int r = static_cast<int>(p & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>((p >> 16) & 0xFF);
    lo[0] = std::min(lo[0], r), hi[0] = std::max(hi[0], r);
    lo[1] = std::min(lo[1], g), hi[1] = std::max(hi[1], g);
    lo[2] = std::min(lo[2], b), hi[2] = std::max(hi[2], b);
  }
  // With no opaque texel the box is still inside out; black endpoints replace it, and every index
  // becomes 3 below.
  if (!any) lo[0] = lo[1] = lo[2] = hi[0] = hi[1] = hi[2] = 0;
  for (u32 c = 0; c < 3; ++c) {
    // Pulls each side in by a sixteenth of the range: 0 to 160 becomes 10 to 150. Ranges under 16
    // stay as they are.
    const int inset = (hi[c] - lo[c]) / 16;
    lo[c] += inset;
    hi[c] -= inset;
  }
  const u32 a = Quantise(hi), b = Quantise(lo);
  u32 c0 = std::max(a, b), c1 = std::min(a, b);
  // The order of the endpoints tells a decoder the palette: first not above second means three
  // colours, with index 3 transparent.
  if (allow_transparent) std::swap(c0, c1);
  int e0[3], e1[3];
  Expand(c0, e0);
  Expand(c1, e1);

  u32 indices = 0;
  // Differing endpoints make length positive here. An opaque block whose endpoints quantise alike
  // takes the other branch and gets index 0 throughout.
  if (c0 > c1) {
    const int d[3] = {e0[0] - e1[0], e0[1] - e1[1], e0[2] - e1[2]};
    const int length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (u32 i = 0; i < 16; ++i) {
      const u32 p = texels[i];
      const int dot = (static_cast<int>(p & 0xFF) - e1[0]) * d[0] + (static_cast<int>((p >> 8) & 0xFF) - e1[1]) * d[1] +
                      (static_cast<int>((p >> 16) & 0xFF) - e1[2]) * d[2];
      // (6 dot + length) / (2 length) toward zero, limited to 0..3, without dividing: the count
      // of the steps 2 length, 4 length and 6 length that the numerator reaches.
      const int n = 6 * dot + length;
      const u32 t =
          static_cast<u32>(n >= 2 * length) + static_cast<u32>(n >= 4 * length) + static_cast<u32>(n >= 6 * length);
      // Between black and white, grey 100 reaches only the first step, so t is 1 and the index 3,
      // a third of the way up from colour1.
      indices |= kOrder[t] << (2 * i);
    }
  } else {
    const int mid[3] = {(e0[0] + e1[0]) >> 1, (e0[1] + e1[1]) >> 1, (e0[2] + e1[2]) >> 1};
    auto distance = [](u32 p, const int* c) {
      int sum = 0;
      for (u32 k = 0; k < 3; ++k) {
        const int v = static_cast<int>((p >> (8 * k)) & 0xFF) - c[k];
        sum += v * v;
      }
      return sum;
    };
    for (u32 i = 0; i < 16; ++i) {
      const u32 p = texels[i];
      u32 index = 0;
      if (allow_transparent && (p >> 24) < 128) {
        index = 3;
      } else {
        const int d0 = distance(p, e0), d1 = distance(p, e1), dm = distance(p, mid);
        // Ties go to an endpoint before the midpoint, and to colour0 before colour1.
        index = dm < std::min(d0, d1) ? 2 : d1 < d0 ? 1 : 0;
      }
      indices |= index << (2 * i);
    }
  }
  Put16(out, c0);
  Put16(out + 2, c1);
  for (u32 i = 0; i < 4; ++i) out[4 + i] = static_cast<u8>(indices >> (8 * i));
}

// Appends the level's blocks to out, row by row, and leaves what it already holds. Any format
// other than BC1 and BC2 is written as BC3.
void EncodeLevel(const u32* pixels, u32 width, u32 height, u32 format, std::vector<u8>* out) {
  if (width == 0 || height == 0) return;
  bool transparent = false;
  if (format == kBc1) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // A single texel with alpha below 128 puts the whole level in three-colour order, opaque
    // blocks included. The top bit test matches the threshold in EncodeColour.
    for (std::size_t i = 0; i < count && !transparent; ++i) transparent = (pixels[i] >> 31) == 0;
  }
  // Rounds up to whole blocks: a width of 5 takes two, and a 1 x 1 level still takes one.
  const u32 across = (width + 3) / 4, down = (height + 3) / 4, step = format == kBc1 ? 8 : 16;
  std::size_t at = out->size();
  out->resize(at + static_cast<std::size_t>(across) * down * step);
  u32 texels[16];
  for (u32 by = 0; by < down; ++by) {
    for (u32 bx = 0; bx < across; ++bx, at += step) {
      const bool inside = 4 * bx + 4 <= width && 4 * by + 4 <= height;
      for (u32 j = 0; j < 4; ++j) {
        const u32* row = pixels + static_cast<std::size_t>(std::min(4 * by + j, height - 1)) * width;
        if (inside) {
          std::memcpy(texels + 4 * j, row + 4 * bx, 16);
          continue;
        }
        // Blocks over the edge repeat the last column and row: at width 5, the second block reads
        // column 4 four times.
        for (u32 i = 0; i < 4; ++i) texels[4 * j + i] = row[std::min(4 * bx + i, width - 1)];
      }
      u8* block = out->data() + at;
      if (format == kBc1) {
        EncodeColour(texels, block, transparent);
        continue;
      }
      if (format == kBc2) {
        // Keeps the top four bits of each alpha, the earlier texel in the low half of the byte.
        for (u32 k = 0; k < 8; ++k)
          block[k] = static_cast<u8>((texels[2 * k] >> 28) | ((texels[2 * k + 1] >> 24) & 0xF0));
      } else {
        EncodeAlpha(texels, block);
      }
      // Alpha has its own eight bytes here, so the colour half never uses the transparent index.
      EncodeColour(texels, block + 8, false);
    }
  }
}

}  // namespace zo2zori::texture_pack
