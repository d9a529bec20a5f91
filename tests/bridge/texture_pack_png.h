// PNG files written for the texture-pack tests and benchmarks as the usual tools write them: the
// chunks with zlib's CRC, 8-bit samples, every row Paeth-filtered, zlib's deflate at level 6.
#pragma once

#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::pack_png {

inline void PutBig32(std::string* s, u32 v) {
  for (int i = 3; i >= 0; --i) s->push_back(static_cast<char>(v >> (8 * i)));
}

// One chunk: length, type, body, CRC.
inline std::string Chunk(const char* type, const std::string& body) {
  std::string chunk;
  PutBig32(&chunk, static_cast<u32>(body.size()));
  const std::string typed = std::string(type, 4) + body;
  chunk += typed;
  PutBig32(&chunk,
           static_cast<u32>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
  return chunk;
}

inline std::string Signature() { return std::string("\x89PNG\r\n\x1A\n", 8); }

// IHDR's body: 8-bit samples, colour type from the channels (1 grey, 2 grey and alpha, 3 RGB,
// 4 RGBA), no interlace.
inline std::string Header(u32 width, u32 height, u32 channels) {
  std::string body;
  PutBig32(&body, width);
  PutBig32(&body, height);
  const char colour = static_cast<char>(channels == 4 ? 6 : channels == 3 ? 2 : channels == 2 ? 4 : 0);
  body += std::string{8, colour, 0, 0, 0};
  return body;
}

// The zlib stream of the filtered rows of width x height texels of channels bytes each.
inline std::string ImageData(const std::vector<u8>& texels, u32 width, u32 height, u32 channels) {
  const u32 stride = width * channels;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(stride + 1) * height);
  for (u32 y = 0; y < height; ++y) {
    raw.push_back(4);
    const u8* row = texels.data() + static_cast<std::size_t>(y) * stride;
    const u8* above = y > 0 ? row - stride : nullptr;
    for (u32 x = 0; x < stride; ++x) {
      const int a = x >= channels ? row[x - channels] : 0, b = above != nullptr ? above[x] : 0;
      const int c = x >= channels && above != nullptr ? above[x - channels] : 0;
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      raw.push_back(static_cast<char>(row[x] - predictor));
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 6);
  packed.resize(packed_size);
  return packed;
}

// A whole PNG file of the texels (channels bytes a texel, rows top to bottom).
inline std::string Png(const std::vector<u8>& texels, u32 width, u32 height, u32 channels) {
  return Signature() + Chunk("IHDR", Header(width, height, channels)) +
         Chunk("IDAT", ImageData(texels, width, height, channels)) + Chunk("IEND", "");
}

}  // namespace zo2zori::testing::pack_png
