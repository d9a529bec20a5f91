// The test-side MPEG-1/MPEG-2 bit writer.
#include "tests/movie/mpeg2_bit_writer.h"

#include <cstdlib>
#include <stdexcept>

namespace zo2zori::testing {

// Turns header structs and macroblock descriptions into an MPEG-1 or MPEG-2 video bit stream, with
// the writing funnelled through Bits, which appends bits most significant first and stores a byte
// once eight have gathered. A partial byte is missing from bytes() until AlignZero or a start code
// completes it. The sequence and picture headers are kept as state that decides the syntax written
// later, so callers go from sequence to picture to slice to macroblocks. Motion vector and DC
// predictors follow what a decoder would hold, so callers pass absolute values and the code writes
// the differences.
void Mpeg2BitWriter::Bits(u32 value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    bit_buffer_ = (bit_buffer_ << 1) | ((value >> i) & 1);
    if (++bit_count_ == 8) {
      bytes_.push_back(static_cast<u8>(bit_buffer_));
      bit_buffer_ = 0;
      bit_count_ = 0;
    }
  }
}

void Mpeg2BitWriter::AlignZero() {
  while (bit_count_ != 0) Bits(0, 1);
}

// Start codes must begin on a byte boundary, so the current byte is first filled up with zero
// bits.
void Mpeg2BitWriter::StartCode(u8 code) {
  AlignZero();
  Bits(0x000001, 24);
  Bits(code, 8);
}

void Mpeg2BitWriter::SequenceHeader(const Sequence& sequence) {
  sequence_ = sequence;
  StartCode(0xB3);
  Bits(sequence.width & 0xFFF, 12);
  Bits(sequence.height & 0xFFF, 12);
  Bits(1, 4);  // square samples
  Bits(sequence.frame_rate_code, 4);
  Bits(20000, 18);
  Bits(1, 1);
  Bits(112, 10);
  Bits(0, 1);
  // A null matrix writes just a 0 flag, which leaves the decoder on its default; otherwise a 1
  // flag and 64 weights follow in the order given.
  for (const u8* matrix : {sequence.intra_matrix, sequence.non_intra_matrix}) {
    Bits(matrix != nullptr, 1);
    if (matrix != nullptr) {
      for (int i = 0; i < 64; ++i) Bits(matrix[i], 8);
    }
  }
  if (sequence.mpeg2) {
    StartCode(0xB5);
    Bits(1, 4);
    Bits(0x48, 8);  // main profile, main level
    Bits(sequence.progressive_sequence, 1);
    Bits(1, 2);  // 4:2:0
    // The header above holds the low 12 bits of each size and these fields the next two: width
    // 4352 is 0x1100, sent as 0x100 there and 1 here.
    Bits(sequence.width >> 12, 2);
    Bits(sequence.height >> 12, 2);
    Bits(0, 12);
    Bits(1, 1);
    Bits(0, 8);
    Bits(0, 1);
    Bits(sequence.rate_extension_n, 2);
    Bits(sequence.rate_extension_d, 5);
  }
}

void Mpeg2BitWriter::GroupOfPictures() {
  StartCode(0xB8);
  Bits(0, 1);   // drop frame
  Bits(0, 5);   // hours
  Bits(0, 6);   // minutes
  Bits(1, 1);   // marker
  Bits(0, 6);   // seconds
  Bits(0, 6);   // pictures
  Bits(1, 1);   // closed
  Bits(0, 1);   // broken link
}

void Mpeg2BitWriter::SequenceEnd() { StartCode(0xB7); AlignZero(); }

void Mpeg2BitWriter::PictureHeader(const Picture& picture) {
  picture_ = picture;
  StartCode(0x00);
  Bits(picture.temporal_reference, 10);
  Bits(picture.type, 3);
  Bits(0xFFFF, 16);
  const bool mpeg2 = sequence_.mpeg2;
  if (picture.type == 2 || picture.type == 3) {
    // In MPEG-2 these older fields carry the fixed values 0 and 7; the real f_codes go into the
    // extension below, one for each direction and axis.
    Bits(mpeg2 ? 0 : picture.full_pel[0], 1);
    Bits(mpeg2 ? 7 : picture.f_code[0][0], 3);
  }
  if (picture.type == 3) {
    Bits(mpeg2 ? 0 : picture.full_pel[1], 1);
    Bits(mpeg2 ? 7 : picture.f_code[1][0], 3);
  }
  Bits(0, 1);
  if (!mpeg2) return;
  StartCode(0xB5);
  Bits(8, 4);
  const bool forward = picture.type == 2 || picture.type == 3 || picture.concealment_motion_vectors;
  Bits(forward ? picture.f_code[0][0] : 15, 4);
  Bits(forward ? picture.f_code[0][1] : 15, 4);
  Bits(picture.type == 3 ? picture.f_code[1][0] : 15, 4);
  Bits(picture.type == 3 ? picture.f_code[1][1] : 15, 4);
  Bits(picture.intra_dc_precision, 2);
  Bits(picture.structure, 2);
  Bits(picture.structure == 3 ? picture.top_field_first : 0, 1);
  Bits(picture.frame_pred_frame_dct, 1);
  Bits(picture.concealment_motion_vectors, 1);
  Bits(picture.q_scale_type, 1);
  Bits(picture.intra_vlc_format, 1);
  Bits(picture.alternate_scan, 1);
  Bits(0, 1);  // repeat_first_field
  Bits(picture.progressive_frame, 1);  // chroma_420_type
  Bits(picture.progressive_frame, 1);
  Bits(0, 1);  // composite_display_flag
}

// The reset value is mid-grey at the current DC precision: 128 at precision 0, 1024 at precision
// 3.
void Mpeg2BitWriter::ResetDc() {
  const i32 value = 128 << picture_.intra_dc_precision;
  dc_pred_[0] = dc_pred_[1] = dc_pred_[2] = value;
}

void Mpeg2BitWriter::Slice(u32 row, u32 quantiser_scale_code) {
  StartCode(static_cast<u8>((row & 127) + 1));
  // Slice codes have room for 128 rows here, so taller MPEG-2 pictures send the upper row bits
  // apart: row 200 gives code 73 and extension 1.
  if (sequence_.mpeg2 && sequence_.height > 2800) Bits(row >> 7, 3);
  Bits(quantiser_scale_code, 5);
  Bits(0, 1);
  // A slice must decode without its predecessors, so the DC and vector predictors start afresh,
  // matching the decoder.
  ResetDc();
  for (auto& r : pmv_) {
    for (auto& s : r) s[0] = s[1] = 0;
  }
}

// Codes one vector component as a difference from its predictor, wrapped into the range of f_code,
// then updates the predictor. With f_code 2 the range is -32 to 31: going from 30 to -30 gives
// -60, which wraps to 4, so m is 3 and the output is motion code 2, sign 0 and residual 1.
void Mpeg2BitWriter::MotionComponent(i32 wanted, i32* predictor, u32 f_code, bool field_vertical) {
  const int r_size = static_cast<int>(f_code) - 1;
  const i32 high = 16 << r_size;
  if (wanted < -high || wanted >= high) throw std::logic_error("vector out of the f_code's range");
  // Vertical predictors are held in frame lines while field vectors count field lines, so the
  // predictor is halved here and the result doubled when stored. Predictor 10 and wanted 7 code a
  // difference of 2 and store 14.
  const i32 prediction = field_vertical ? (*predictor >> 1) : *predictor;
  i32 delta = wanted - prediction;
  if (delta < -high) delta += 2 * high;
  if (delta >= high) delta -= 2 * high;
  if (delta == 0) {
    Code(mpeg2::kMotionCode[0]);
  } else {
    const i32 m = std::abs(delta) - 1;
    Code(mpeg2::kMotionCode[(m >> r_size) + 1]);
    Bits(delta < 0, 1);
    if (r_size > 0) Bits(static_cast<u32>(m & ((1 << r_size) - 1)), r_size);
  }
  *predictor = field_vertical ? wanted * 2 : wanted;
}

// Codes 0 as "0", +1 as "10" and -1 as "11".
void Mpeg2BitWriter::DualPrimeDifferential(i32 d) {
  if (d == 0) {
    Bits(0, 1);
  } else {
    Bits(d > 0 ? 0b10 : 0b11, 2);
  }
}

void Mpeg2BitWriter::MotionVectors(const Macroblock& mb, int s) {
  const bool frame = picture_.structure == 3;
  const u32* f = picture_.f_code[s];
  const auto vector = [&](int r, bool field_vertical) {
    MotionComponent(mb.vectors[r][s].x, &pmv_[r][s][0], f[0], false);
    MotionComponent(mb.vectors[r][s].y, &pmv_[r][s][1], f[1], field_vertical);
  };
  const auto copy = [&]() {
    pmv_[1][s][0] = pmv_[0][s][0];
    pmv_[1][s][1] = pmv_[0][s][1];
  };
  // A single vector serves the whole macroblock, so it is copied to the second predictor too; a
  // later macroblock with two vectors predicts from both.
  if (!sequence_.mpeg2 || (frame && mb.motion_type == 2)) {
    vector(0, false);
    copy();
  } else if (mb.motion_type == 3) {
    // Dual prime interleaves each component with its differential, and in a frame picture its
    // vertical part counts field lines.
    MotionComponent(mb.vectors[0][s].x, &pmv_[0][s][0], f[0], false);
    DualPrimeDifferential(mb.dmv[0]);
    MotionComponent(mb.vectors[0][s].y, &pmv_[0][s][1], f[1], frame);
    DualPrimeDifferential(mb.dmv[1]);
    copy();
  } else if (frame || mb.motion_type == 2) {  // field vectors of a frame picture, or 16x8
    for (int r = 0; r < 2; ++r) {
      Bits(mb.field_select[r][s], 1);
      vector(r, frame);
    }
  } else {  // field prediction in a field picture
    Bits(mb.field_select[0][s], 1);
    vector(0, false);
    copy();
  }
}

void Mpeg2BitWriter::IntraBlock(int b, i32 dc) {
  // Blocks 0 to 3 are luma and share one predictor; blocks 4 and 5 each have their own chroma
  // predictor.
  const int c = b < 4 ? 0 : b - 3;
  const i32 diff = dc - dc_pred_[c];
  dc_pred_[c] = dc;
  int size = 0;
  while ((std::abs(diff) >> size) != 0) ++size;
  Code(b < 4 ? mpeg2::kDcLuminance[size] : mpeg2::kDcChrominance[size]);
  // Negative differences are offset so that their top bit is 0: -5 has size 3 and is sent as -5 +
  // 7 = 2, bits 010.
  if (size > 0) Bits(static_cast<u32>(diff > 0 ? diff : diff + (1 << size) - 1), size);
  // Returning here also skips the end of block code and leaves block_codes untouched.
  if (picture_.type == 4) return;  // D pictures: the DC coefficient only
  CoefficientCodes(true);
}

void Mpeg2BitWriter::CoefficientCodes(bool intra) {
  const bool b15 = intra && sequence_.mpeg2 && picture_.intra_vlc_format;
  const mpeg2::Vlc* table = b15 ? mpeg2::kCoefficientsB15 : mpeg2::kCoefficientsB14;
  if (!block_codes.empty()) {
    // Copied out before the erase, which would invalidate a reference to the front entry.
    const std::vector<Coefficient> codes = block_codes.front();
    block_codes.erase(block_codes.begin());
    for (const Coefficient& c : codes) {
      if (c.short_first) {
        Bits(1, 1);
        Bits(c.negative, 1);
      } else if (c.escape) {
        Code(table[16]);  // the escape row of both tables
        Bits(static_cast<u32>(c.run), 6);
        if (sequence_.mpeg2) {
          Bits(static_cast<u32>(c.level) & 0xFFF, 12);
        } else if (c.level > -128 && c.level < 128) {
          Bits(static_cast<u32>(c.level) & 0xFF, 8);
        } else if (c.level > 0) {
          Bits(0, 8);
          Bits(static_cast<u32>(c.level), 8);
        } else {
          Bits(0x80, 8);
          Bits(static_cast<u32>(c.level + 256), 8);
        }
      } else {
        Code(table[c.row]);
        Bits(c.negative, 1);
      }
    }
  }
  Code(table[0]);  // end of block: row 0 of both tables
}

void Mpeg2BitWriter::WriteMacroblock(const Macroblock& mb) {
  const bool mpeg2 = sequence_.mpeg2;
  const bool frame = picture_.structure == 3;
  u32 increment = mb.increment;
  // Each escape stands for 33 addresses: an increment of 70 writes two escapes and then the code
  // for 4.
  while (increment > 33) {
    Code(mpeg2::kAddressIncrement[34]);  // escape
    increment -= 33;
  }
  Code(mpeg2::kAddressIncrement[increment - 1]);
  // Skipped macroblocks reset the DC predictors, and in P pictures the forward vector predictors
  // as well; in B pictures the vector predictors carry on through a skip.
  if (mb.increment > 1) {
    ResetDc();
    if (picture_.type == 2) {
      for (auto& r : pmv_) r[0][0] = r[0][1] = 0;
    }
  }

  const mpeg2::Vlc* types = picture_.type == 1 ? mpeg2::kTypeI
                            : picture_.type == 2 ? mpeg2::kTypeP
                            : picture_.type == 3 ? mpeg2::kTypeB
                                                 : mpeg2::kTypeD;
  const int count = picture_.type == 1 ? 2 : picture_.type == 2 ? 7 : picture_.type == 3 ? 11 : 1;
  int found = -1;
  for (int i = 0; i < count; ++i) {
    // The flags must equal a table entry exactly, as each picture type allows just certain
    // combinations.
    if (static_cast<u32>(types[i].value) == mb.flags) found = i;
  }
  if (found < 0) throw std::logic_error("no macroblock_type for these flags");
  Code(types[found]);

  const bool intra = (mb.flags & mpeg2::kMbIntra) != 0;
  const bool moving = (mb.flags & (mpeg2::kMbForward | mpeg2::kMbBackward)) != 0;
  // With frame_pred_frame_dct set, a frame picture sends no motion type and the decoder assumes
  // frame prediction. MotionVectors still branches on mb.motion_type, so it must stay 2 in that
  // case.
  if (mpeg2 && moving) {
    if (!frame) {
      Bits(mb.motion_type, 2);
    } else if (!picture_.frame_pred_frame_dct) {
      Bits(mb.motion_type, 2);
    }
  }
  if (mpeg2 && frame && !picture_.frame_pred_frame_dct && (mb.flags & (mpeg2::kMbIntra | mpeg2::kMbPattern))) {
    Bits(mb.field_dct, 1);
  }
  if (mb.flags & mpeg2::kMbQuant) Bits(mb.quantiser_scale_code, 5);

  if (intra) {
    // Concealment vectors update the forward predictors, in both rows, instead of clearing them;
    // without them an intra macroblock zeroes all vector predictors.
    if (mpeg2 && picture_.concealment_motion_vectors) {
      if (!frame) Bits(0, 1);
      MotionComponent(mb.concealment.x, &pmv_[0][0][0], picture_.f_code[0][0], false);
      MotionComponent(mb.concealment.y, &pmv_[0][0][1], picture_.f_code[0][1], false);
      pmv_[1][0][0] = pmv_[0][0][0];
      pmv_[1][0][1] = pmv_[0][0][1];
      Bits(1, 1);
    } else {
      for (auto& r : pmv_) {
        for (auto& s : r) s[0] = s[1] = 0;
      }
    }
    for (int b = 0; b < 6; ++b) IntraBlock(b, mb.dc[b]);
  } else {
    // A non-intra macroblock breaks the DC prediction chain, so the next intra one starts from the
    // reset value.
    ResetDc();
    if (!moving) {
      for (auto& r : pmv_) {
        for (auto& s : r) s[0] = s[1] = 0;
      }
    }
    if (mb.flags & mpeg2::kMbForward) MotionVectors(mb, 0);
    if (mb.flags & mpeg2::kMbBackward) MotionVectors(mb, 1);
    if (mb.flags & mpeg2::kMbPattern) {
      int row = -1;
      for (int i = 0; i < 64; ++i) {
        if (static_cast<u32>(mpeg2::kBlockPattern[i].value) == mb.pattern) row = i;
      }
      Code(mpeg2::kBlockPattern[row]);
      for (int b = 0; b < 6; ++b) {
        // The highest of the six pattern bits is block 0: pattern 33 codes blocks 0 and 5, and
        // each coded block takes the next block_codes entry.
        if (mb.pattern & (32u >> b)) CoefficientCodes(false);
      }
    }
  }
  if (picture_.type == 4) Bits(1, 1);  // end_of_macroblock
}

}  // namespace zo2zori::testing
