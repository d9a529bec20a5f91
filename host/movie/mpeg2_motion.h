// The MPEG-2 decoder's frame buffers (PlanarFrame) and the motion-compensated prediction into
// them: half-sample interpolation, averaging for bidirectional and dual-prime prediction, and
// clamping of reads to the reference's edge.
#pragma once

#include <vector>

#include "host/movie/mpeg2_decoder.h"
#include "zo2zori/types.h"

namespace zo2zori {

// One frame buffer: planes of the coded (macroblock-aligned) size, with the picture's time stamp
// and flags.
struct PlanarFrame {
  u32 width = 0;
  u32 height = 0;
  u32 aligned_width = 0;
  u32 aligned_height = 0;
  u32 y_stride = 0;
  u32 c_stride = 0;
  std::vector<u8> y;
  std::vector<u8> cb;
  std::vector<u8> cr;
  u64 pts = 0;
  bool has_pts = false;
  bool valid = false;  // holds a decoded picture not yet output
  bool progressive = true;
  bool top_field_first = true;

  // Sets the display size; the planes are `coded_height` lines tall (a multiple of 16; 0: the
  // display height aligned to 16). Planes of a new aligned size are filled black (16, 128, 128),
  // those of the same aligned size keep their content.
  void Allocate(u32 display_width, u32 display_height, u32 coded_height = 0);
  // Copies the picture into `out` (its planes down to the display height aligned to 16), with the
  // given index and rate.
  void ExportTo(Yuv420Frame* out, u32 frame_index, double frame_rate) const;
  // As ExportTo for a picture that nothing predicts from: its planes move into `out` rather than
  // being copied, and out's planes come back here for the next picture to be decoded into (kept
  // where they have this buffer's sizes, else left empty for Allocate to fill).
  void MoveTo(Yuv420Frame* out, u32 frame_index, double frame_rate);
};

// Predicts one rectangle of one plane. Source line L lies at row src_parity + src_step * L of the
// source plane (width x height samples, src_stride apart), destination line y + r at row
// dst_parity + dst_step * (y + r). Vectors are in half samples; reads beyond the plane take the
// nearest edge sample. With `average` the prediction is averaged into what dst holds.
void PredictPlane(const u8* src, int width, int height, int src_stride, int x, int y,
                  int block_width, int block_height, int mv_x, int mv_y, int src_step,
                  int src_parity, u8* dst, int dst_stride, int dst_step, int dst_parity,
                  bool average);

// Predicts the macroblock at (column, row), or one field or half of it, in all three planes:
// `lines` is 16 for a whole (or field-picture) macroblock and 8 for one field of a frame-picture
// macroblock or half of a 16x8 prediction, `y_offset` 8 for the lower half. `field_picture` tells
// a field picture's macroblock (first line 16 * row of its field) from one field of a frame
// picture's macroblock (first line 8 * row of that field). Destination rows that fall beyond dst's
// planes are not written.
void PredictMacroblock(const PlanarFrame& ref, PlanarFrame& dst, int column, int row, int y_offset,
                       int lines, int mv_x, int mv_y, int src_step, int src_parity, int dst_step,
                       int dst_parity, bool average, bool field_picture);

}  // namespace zo2zori
