// What the movie tests share: reading streams and reference planes (ffmpeg's raw yuv420p,
// mpeg2dec's PGM pipe), decoding a whole stream in chunks, and comparing pictures.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/movie/mpeg2_decoder.h"

namespace zo2zori::testing {

std::vector<u8> ReadBytes(const std::string& path);

// Feeds the stream in chunks of the given sizes (repeated; empty: all at once), pulling pictures
// after every chunk, then flushes.
std::vector<Yuv420Frame> DecodeAll(const std::vector<u8>& stream, const std::vector<std::size_t>& chunks = {});

// One picture's display area: width x height luma, (width + 1) / 2 x (height + 1) / 2 chroma.
struct Planes {
  u32 width = 0;
  u32 height = 0;
  std::vector<u8> plane[3];
};

Planes DisplayPlanes(const Yuv420Frame& frame);
std::vector<Planes> ReadRawYuv(const std::string& path, u32 width, u32 height);
// mpeg2dec -o pgmpipe: per picture a PGM of the aligned planes, luma above, Cb beside Cr below.
std::vector<Planes> ReadPgmPipe(const std::string& path, u32 width, u32 height);

struct Difference {
  double psnr[3] = {};  // Y, Cb, Cr; infinity when equal
  int max_abs[3] = {};
  bool Equal() const { return max_abs[0] == 0 && max_abs[1] == 0 && max_abs[2] == 0; }
  double WorstPsnr() const;
  int WorstAbs() const;
};
Difference Compare(const Planes& a, const Planes& b);

}  // namespace zo2zori::testing
