// PNG files as 8-bit RGBA pictures, for texture packs and the launcher's art. Only PNG is read:
// the decoder is stb_image's, compiled here from libstb-dev's header with every other format of
// the library left out, and it is handed a file only once its structure holds: the PNG signature,
// IHDR first with a valid header, every chunk whole within the file with its CRC right, up to
// IEND. Anything else (another format under a .png name, a truncated or damaged file) is refused
// before a decoder sees it.
#pragma once

#include <cstddef>
#include <memory>

#include "zo2zori/types.h"

namespace zo2zori::png {

// The widest and tallest picture the decoder takes at all.
inline constexpr u32 kMaxSide = 8192;

// What IHDR says.
struct Header {
  u32 width = 0;
  u32 height = 0;
  u32 bit_depth = 0;    // 1, 2, 4, 8 or 16
  u32 colour_type = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  bool interlaced = false;
};

// The signature and the IHDR chunk (its CRC checked) alone, the rest of the file unread: enough to
// know the picture's size before anything is decoded. False for anything that does not start as a
// PNG file.
bool ReadHeader(const u8* data, std::size_t size, Header* header);

// The most memory decoding a file of that header and size holds at once: the decoder's own
// buffers and its result (the caller's copy of the file not counted).
u64 DecodeBytes(const Header& header, std::size_t file_size);

struct FreePixels {
  void operator()(u8* pixels) const;
};

struct Picture {
  std::unique_ptr<u8, FreePixels> rgba;  // width x height texels of 4 bytes, rows top to bottom
  u32 width = 0;
  u32 height = 0;
  u32 channels = 0;  // as stored: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA (palette: 3, or 4 with transparency)
};

// The whole file checked (ReadHeader, then every chunk to IEND), then decoded; false for any
// defect, for a picture wider or taller than max_side (refused from its header), for image data
// that would make the decoder hold more than DecodeBytes (data inflating past its rows), or when
// memory runs out. Thread-safe.
bool Decode(const u8* data, std::size_t size, u32 max_side, Picture* out);

}  // namespace zo2zori::png
