// A test-side MPEG-1/MPEG-2 video bit writer: the syntax of sequence, group, picture and slice
// headers and of macroblocks, enough to write the structure streams that no Debian encoder
// makes (field pictures, every prediction kind, skips, concealment vectors, D pictures, tall
// pictures) and blocks with chosen coefficient codes. It keeps its own motion vector and DC
// predictors, so callers give the vectors and DC values they want.
#pragma once

#include <vector>

#include "host/movie/mpeg2_tables.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

class Mpeg2BitWriter {
 public:
  // Bits and codes.
  void Bits(u32 value, int count);
  void Code(const mpeg2::Vlc& vlc) { Bits(vlc.code, vlc.length); }
  void AlignZero();
  void StartCode(u8 code);
  const std::vector<u8>& bytes() const { return bytes_; }

  // Headers.
  struct Sequence {
    u32 width = 128;
    u32 height = 128;
    u32 frame_rate_code = 5;
    bool mpeg2 = true;
    bool progressive_sequence = false;
    u32 rate_extension_n = 0;
    u32 rate_extension_d = 0;
    const u8* intra_matrix = nullptr;      // zigzag order, or the default
    const u8* non_intra_matrix = nullptr;  // zigzag order, or the default
  };
  void SequenceHeader(const Sequence& sequence);
  void GroupOfPictures();
  void SequenceEnd();

  struct Picture {
    u32 temporal_reference = 0;
    u32 type = 1;  // 1 I, 2 P, 3 B, 4 D
    u32 f_code[2][2] = {{2, 2}, {2, 2}};
    bool full_pel[2] = {false, false};  // MPEG-1
    u32 intra_dc_precision = 0;
    u32 structure = 3;  // 1 top field, 2 bottom field, 3 frame
    bool top_field_first = true;
    bool frame_pred_frame_dct = true;
    bool concealment_motion_vectors = false;
    bool q_scale_type = false;
    bool intra_vlc_format = false;
    bool alternate_scan = false;
    bool progressive_frame = false;
  };
  void PictureHeader(const Picture& picture);

  // A slice at macroblock row `row` (of the picture: field rows in a field picture).
  void Slice(u32 row, u32 quantiser_scale_code);

  // Macroblocks.
  struct Vector {
    i32 x = 0;
    i32 y = 0;  // field lines for field vectors
  };
  struct Macroblock {
    u32 increment = 1;  // skipped macroblocks before this one: increment - 1
    u32 flags = mpeg2::kMbIntra;
    u32 motion_type = 2;  // frame: 1 field 2 frame 3 dual prime; field: 1 field 2 16x8 3 dual prime
    bool field_dct = false;
    u32 quantiser_scale_code = 0;  // with kMbQuant
    Vector vectors[2][2];          // [r][s]
    u32 field_select[2][2] = {};   // [r][s]
    i32 dmv[2] = {};               // dual-prime differentials, each -1, 0 or +1
    Vector concealment;            // intra with concealment vectors
    i32 dc[6] = {128, 128, 128, 128, 128, 128};  // intra: the DC value (dc_pred units) of each block
    u32 pattern = 0;                              // non-intra coded block pattern
  };
  // Writes the macroblock with its vectors, then its blocks: intra blocks with their DC value and
  // the next entry of `block_codes` (DC only when there is none), non-intra blocks with the next
  // entries of `block_codes`.
  void WriteMacroblock(const Macroblock& mb);

  // Coefficient codes for the next blocks: each block is a list of (code row, negative) in the
  // chosen table, ended by end of block. Intra blocks use them after their DC; non-intra blocks
  // use them from the first coefficient. An entry with `escape` writes an escape with run and level.
  struct Coefficient {
    int row = 0;  // row of the table (kCoefficientsB14 or B15)
    bool negative = false;
    bool escape = false;
    i32 run = 0;
    i32 level = 0;
    bool short_first = false;  // the "1s" form of a non-intra block's first coefficient
  };
  std::vector<std::vector<Coefficient>> block_codes;  // consumed one block at a time

 private:
  void MotionComponent(i32 wanted, i32* predictor, u32 f_code, bool field_vertical);
  void MotionVectors(const Macroblock& mb, int s);
  void DualPrimeDifferential(i32 d);
  void IntraBlock(int b, i32 dc);
  void CoefficientCodes(bool intra);
  void ResetDc();

  std::vector<u8> bytes_;
  u32 bit_buffer_ = 0;
  int bit_count_ = 0;

  Sequence sequence_;
  Picture picture_;
  i32 pmv_[2][2][2] = {};
  i32 dc_pred_[3] = {128, 128, 128};
};

}  // namespace zo2zori::testing
