// libFuzzer target: any bytes as an MPEG-1 or MPEG-2 video elementary stream for the native
// movie path's decoder, fed in pieces (the first byte chooses their size, and whether the
// pieces carry time stamps) with pictures taken as they complete, then drained to the end.
// Every outcome is fine (pictures, damaged pictures or none) except a crash, a hang, a leak or a
// sanitizer report, or a picture whose planes do not hold its size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/movie/mpeg2_decoder.h"

namespace {

void Check(const zo2zori::Yuv420Frame& frame) {
  const std::size_t rows = (frame.height + 15) / 16 * 16;
  if (frame.y_stride < frame.width || frame.c_stride * 2 != frame.y_stride ||
      frame.y.size() < static_cast<std::size_t>(frame.y_stride) * rows ||
      frame.cb.size() < static_cast<std::size_t>(frame.c_stride) * rows / 2 ||
      frame.cr.size() < static_cast<std::size_t>(frame.c_stride) * rows / 2) {
    std::fprintf(stderr, "mpeg2-fuzz: a %ux%u picture with planes of %zu, %zu and %zu bytes (strides %u, %u)\n",
                 frame.width, frame.height, frame.y.size(), frame.cb.size(), frame.cr.size(), frame.y_stride,
                 frame.c_stride);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + (data[0] & 0x7F) * 37;
  const bool stamped = (data[0] & 0x80) != 0;
  zo2zori::Mpeg2Decoder decoder;
  zo2zori::Yuv420Frame frame;
  int pictures = 0;
  for (std::size_t at = 1; at < size; at += piece) {
    const std::size_t n = at + piece <= size ? piece : size - at;
    decoder.Feed(data + at, n, 3003 * at, stamped);
    while (pictures < 64 && decoder.DecodeNextFrame(&frame)) {
      Check(frame);
      ++pictures;
    }
  }
  while (pictures < 128 && decoder.Flush(&frame)) {
    Check(frame);
    ++pictures;
  }
  decoder.SequenceEnded();
  return 0;
}
