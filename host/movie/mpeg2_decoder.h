// The host's MPEG-1 and MPEG-2 video decoder (4:2:0 elementary streams): bytes go in with their
// presentation time stamps, pictures come out one at a time in display order. It never throws or
// prints on bad input: damaged data gives damaged pictures, or none.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// One decoded picture as it leaves the decoder. Planes are 16-aligned: `y` has y_stride x
// (height rounded up to 16) samples, `cb` and `cr` a quarter of that each.
struct Yuv420Frame {
  u32 width = 0;     // display size
  u32 height = 0;
  u32 y_stride = 0;  // width rounded up to 16
  u32 c_stride = 0;  // y_stride / 2
  std::vector<u8> y;
  std::vector<u8> cb;
  std::vector<u8> cr;
  u64 pts = 0;  // 33-bit, 90 kHz; meaningful when has_pts
  bool has_pts = false;
  u32 frame_index = 0;  // in output order since construction or Reset
  double frame_rate = 30000.0 / 1001.0;
  bool progressive = true;
  bool top_field_first = true;
};

class Mpeg2Decoder {
 public:
  Mpeg2Decoder();
  ~Mpeg2Decoder();
  Mpeg2Decoder(const Mpeg2Decoder&) = delete;
  Mpeg2Decoder& operator=(const Mpeg2Decoder&) = delete;

  // Forgets all input and stream state; the next picture output has frame_index 0.
  void Reset();
  // Appends stream bytes; with has_pts, `pts` belongs to the first picture whose start code lies
  // at or after the first byte of this chunk. Nothing is decoded here.
  void Feed(const u8* data, std::size_t size, u64 pts, bool has_pts);
  // Decodes until one picture is ready in display order and writes it to *out; false when the
  // buffered input does not complete one (more input is needed) or out is null.
  bool DecodeNextFrame(Yuv420Frame* out);
  // As DecodeNextFrame with the end of the input taken as the end of the stream: call it until it
  // returns false to drain the decoder.
  bool Flush(Yuv420Frame* out);
  // A sequence end code has been seen (and no usable sequence header since).
  bool SequenceEnded() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zo2zori
