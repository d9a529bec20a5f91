// The MPEG-2 decoder: start-code framing of the fed bytes, the sequence, extension and picture
// headers, display-order release of pictures with their time stamps, and the slice, macroblock
// and block layers that decode a picture into its frame buffer.
#include "host/movie/mpeg2_decoder.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "host/movie/mpeg2_bit_reader.h"
#include "host/movie/mpeg2_idct.h"
#include "host/movie/mpeg2_motion.h"
#include "host/movie/mpeg2_tables.h"
#include "host/movie/mpeg2_vectors.h"

namespace zo2zori {
namespace {

using mpeg2::BitReader;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Input is compacted once this much lies before the scan position.
constexpr std::size_t kCompactAt = 65536;
// A header or picture still without its end at this size is taken as ending where the input ends.
constexpr std::size_t kMaxPendingBytes = std::size_t{16} << 20;
// Sequences whose aligned picture is larger than this are not decoded.
constexpr u64 kMaxAlignedArea = u64{4096} * 4096;

constexpr double kFrameRates[16] = {
    0.0, 24000.0 / 1001.0, 24.0, 25.0, 30000.0 / 1001.0, 30.0, 50.0, 60000.0 / 1001.0, 60.0,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
};

// Where the coefficient of each scan position is stored in a block kept column by column.
struct ColumnScan {
  u8 at[64];
};
constexpr ColumnScan ColumnsOf(const u8* scan) {
  ColumnScan c{};
  for (int i = 0; i < 64; ++i) c.at[i] = static_cast<u8>(mpeg2::ColumnMajor(scan[i]));
  return c;
}
constexpr ColumnScan kZigZagColumnScan = ColumnsOf(mpeg2::kZigZag);
constexpr ColumnScan kAlternateColumnScan = ColumnsOf(mpeg2::kAlternate);
constexpr const u8* kZigZagColumns = kZigZagColumnScan.at;
constexpr const u8* kAlternateColumns = kAlternateColumnScan.at;

using mpeg2::ShortCodes;
using mpeg2::ShortLookup;

// The macroblock layer's short lookups, found once.
struct ShortLookups {
  const ShortLookup& increments = mpeg2::ShortAddressIncrement();
  const ShortLookup& patterns = mpeg2::ShortBlockPattern();
  const ShortLookup& dc_luminance = mpeg2::ShortDcLuminance();
  const ShortLookup& dc_chrominance = mpeg2::ShortDcChrominance();
};

const ShortLookups& Lookups() {
  static const ShortLookups lookups;
  return lookups;
}

inline u8 ClipSample(i32 v) { return static_cast<u8>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// The first start code (00 00 01 xx, all four bytes present) at or after `from` and before `end`.
std::size_t FindStartCode(const u8* data, std::size_t from, std::size_t end) {
  if (end < 4 || from > end - 4) return kNone;
  std::size_t i = from + 2;  // the candidate 01 byte
  while (i + 1 < end) {
    const void* hit = std::memchr(data + i, 0x01, end - 1 - i);
    if (hit == nullptr) return kNone;
    i = static_cast<std::size_t>(static_cast<const u8*>(hit) - data);
    if (data[i - 1] == 0 && data[i - 2] == 0) return i - 2;
    ++i;
  }
  return kNone;
}

}  // namespace

struct Mpeg2Decoder::Impl {
  struct PtsTag {
    u64 offset;
    u64 pts;
  };

  // Input.
  std::vector<u8> input;
  std::size_t scan_pos = 0;
  u64 consumed = 0;
  // While a picture waits for its end: its start code's stream offset, and the offset from which
  // the search for its end goes on when more input comes (what lies before was searched).
  static constexpr u64 kNoPicture = ~u64{0};
  u64 waiting_picture = kNoPicture;
  u64 waiting_resume = 0;
  std::deque<PtsTag> pts_tags;

  // Sequence state.
  bool have_sequence = false;
  bool sequence_ended = false;
  bool mpeg2 = false;
  u32 width = 0;
  u32 height = 0;
  u32 mb_width = 0;
  u32 mb_height = 0;
  double frame_rate = 30000.0 / 1001.0;
  double header_frame_rate = 30000.0 / 1001.0;  // the rate the sequence header set
  bool progressive_sequence = false;
  u8 intra_matrix[64];
  u8 non_intra_matrix[64];

  // Picture state.
  u32 temporal_reference = 0;
  u32 picture_coding_type = 0;
  bool full_pel_forward = false;
  bool full_pel_backward = false;
  u32 f_code[2][2];
  u32 intra_dc_precision = 0;
  u32 picture_structure = 3;
  bool top_field_first = true;
  bool frame_pred_frame_dct = true;
  bool concealment_motion_vectors = false;
  bool q_scale_type = false;
  bool intra_vlc_format = false;
  bool alternate_scan = false;
  bool progressive_frame = true;
  bool second_field_pending = false;

  // Frame buffers.
  PlanarFrame forward_ref;
  PlanarFrame newest_ref;
  PlanarFrame b_picture;
  bool have_forward_ref = false;
  bool reference_pending = false;
  u32 pictures_decoded = 0;
  u32 frames_output = 0;

  // Slice state.
  i32 dc_pred[3] = {128, 128, 128};
  i32 pmv[2][2][2] = {};
  i32 quantiser_scale = 2;

  // The block being decoded: coefficients column by column (the block transform's order), and
  // its samples in raster order.
  alignas(32) i16 block[64];
  alignas(32) i16 samples[64];
  mpeg2::BlockIdct block_idct = mpeg2::SelectedBlockIdct();
  // The weights of the picture's matrices in its scan order (intra, non-intra): matrix[scan[i]].
  u8 scan_weights[2][64];
  // The shared tables, found once.
  const mpeg2::Lookup* coefficients_b14 = &mpeg2::CoefficientsB14();
  const mpeg2::Lookup* coefficients_b15 = &mpeg2::CoefficientsB15();
  const ShortCodes* short_codes_b14 = &mpeg2::ShortCoefficientsB14();
  const ShortCodes* short_codes_b15 = &mpeg2::ShortCoefficientsB15();
  const ShortLookups* lookups = &Lookups();

  Impl() { ResetState(); }

  void ResetState() {
    input.clear();
    scan_pos = 0;
    consumed = 0;
    waiting_picture = kNoPicture;
    pts_tags.clear();
    have_sequence = false;
    sequence_ended = false;
    mpeg2 = false;
    width = height = mb_width = mb_height = 0;
    frame_rate = header_frame_rate = 30000.0 / 1001.0;
    progressive_sequence = false;
    std::memcpy(intra_matrix, mpeg2::kDefaultIntraQuantNatural, 64);
    std::memset(non_intra_matrix, 16, 64);
    temporal_reference = 0;
    picture_coding_type = 0;
    full_pel_forward = full_pel_backward = false;
    for (auto& direction : f_code) direction[0] = direction[1] = 1;
    intra_dc_precision = 0;
    picture_structure = 3;
    top_field_first = true;
    frame_pred_frame_dct = true;
    concealment_motion_vectors = false;
    q_scale_type = false;
    intra_vlc_format = false;
    alternate_scan = false;
    progressive_frame = true;
    second_field_pending = false;
    forward_ref.valid = newest_ref.valid = b_picture.valid = false;
    have_forward_ref = false;
    reference_pending = false;
    pictures_decoded = 0;
    frames_output = 0;
  }

  // ---- Framing ----------------------------------------------------------------------------

  // Moves the scan position on, compacting the input as the rules say.
  void SetScanPos(std::size_t pos) {
    scan_pos = pos;
    if (scan_pos >= input.size()) {
      consumed += input.size();
      input.clear();
      scan_pos = 0;
    } else if (scan_pos >= kCompactAt) {
      input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(scan_pos));
      consumed += scan_pos;
      scan_pos = 0;
    }
  }

  void OutputHeld(Yuv420Frame* out) {
    newest_ref.ExportTo(out, frames_output, frame_rate);
    ++frames_output;
    newest_ref.valid = false;
    reference_pending = false;
  }

  bool Step(Yuv420Frame* out, bool flush) {
    for (;;) {
      const std::size_t size = input.size();
      const std::size_t code_at = FindStartCode(input.data(), scan_pos, size);
      if (code_at == kNone) {
        if (!flush) {
          if (size >= 4) {
            scan_pos = size - 3;
            if (scan_pos >= kCompactAt) {
              input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(scan_pos));
              consumed += scan_pos;
              scan_pos = 0;
            }
          }
          return false;
        }
        consumed += size;
        input.clear();
        scan_pos = 0;
        if (reference_pending && newest_ref.valid) {
          OutputHeld(out);
          return true;
        }
        return false;
      }
      const u8 code = input[code_at + 3];
      // A unit without its end is complete when flushing, or once it is too large to wait for.
      const bool take_all = flush || size - code_at >= kMaxPendingBytes;

      if (code == 0xB2 || code == 0xB3 || code == 0xB5 || code == 0xB8) {
        std::size_t end = FindStartCode(input.data(), code_at + 4, size);
        if (end == kNone) {
          if (!take_all) {
            SetScanPos(code_at);
            return false;
          }
          end = size;
        }
        BitReader reader(input.data() + code_at + 4, end - code_at - 4);
        if (code == 0xB3) {
          ParseSequenceHeader(reader);
        } else if (code == 0xB5) {
          ParseExtension(reader);
        }
        SetScanPos(end);
        continue;
      }
      if (code == 0xB7) {
        sequence_ended = true;
        SetScanPos(code_at + 4);
        if (reference_pending && newest_ref.valid) {
          OutputHeld(out);
          return true;
        }
        continue;
      }
      if (code != 0x00) {
        SetScanPos(code_at + 4);
        continue;
      }

      // A picture: up to the next picture, sequence header, sequence end or group start code.
      std::size_t end = kNone;
      std::size_t search = code_at + 4;
      if (waiting_picture == consumed + code_at && waiting_resume > consumed + search) {
        search = static_cast<std::size_t>(waiting_resume - consumed);
      }
      for (;;) {
        const std::size_t next = FindStartCode(input.data(), search, size);
        if (next == kNone) break;
        const u8 next_code = input[next + 3];
        if (next_code == 0x00 || next_code == 0xB3 || next_code == 0xB7 || next_code == 0xB8) {
          end = next;
          break;
        }
        search = next + 4;
      }
      if (end == kNone) {
        if (!take_all) {
          // A start code not yet found lies wholly beyond what was searched, or begins in its
          // last three bytes.
          waiting_picture = consumed + code_at;
          waiting_resume = consumed + std::max(search, size - 3);
          SetScanPos(code_at);
          return false;
        }
        end = size;
      }
      const bool produced = DecodePictureBytes(code_at, end, consumed + code_at, out);
      SetScanPos(end);
      if (produced) return true;
    }
  }

  // ---- Headers ----------------------------------------------------------------------------

  static void ReadMatrix(BitReader& reader, u8* matrix) {
    for (int i = 0; i < 64; ++i) matrix[mpeg2::kZigZag[i]] = static_cast<u8>(reader.Read(8));
  }

  static bool UsableSize(u32 w, u32 h, bool progressive = true) {
    if (w == 0 || h == 0) return false;
    const u64 area = u64{(w + 15) & ~15u} * (16 * CodedRows(h, progressive));
    return area <= kMaxAlignedArea;
  }

  // Macroblock rows of a coded picture. A sequence that is not progressive codes each frame as two
  // fields of whole macroblock rows, so its count is even: 240 lines are 16 rows, not 15.
  static u32 CodedRows(u32 h, bool progressive) {
    return progressive ? (h + 15) / 16 : 2 * ((h + 31) / 32);
  }

  void ParseSequenceHeader(BitReader& reader) {
    if (reader.BitsLeft() < 64) return;
    const u32 horizontal = reader.Read(12);
    const u32 vertical = reader.Read(12);
    reader.Skip(4);  // aspect_ratio_information
    const u32 rate_code = reader.Read(4);
    reader.Skip(18 + 1 + 10 + 1);  // bit rate, marker, VBV buffer size, constrained parameters
    if (reader.ReadBit()) {
      ReadMatrix(reader, intra_matrix);
    } else {
      std::memcpy(intra_matrix, mpeg2::kDefaultIntraQuantNatural, 64);
    }
    if (reader.ReadBit()) {
      ReadMatrix(reader, non_intra_matrix);
    } else {
      std::memset(non_intra_matrix, 16, 64);
    }
    if (horizontal != 0 && vertical != 0) {
      if (UsableSize(horizontal, vertical)) {
        width = horizontal;
        height = vertical;
        mb_width = (width + 15) / 16;
        mb_height = (height + 15) / 16;
        have_sequence = true;
        sequence_ended = false;
      } else {
        have_sequence = false;  // far beyond any movie: its pictures are not decoded
      }
    }
    if (rate_code >= 1 && rate_code <= 8) frame_rate = kFrameRates[rate_code];
    header_frame_rate = frame_rate;
    mpeg2 = false;
    progressive_sequence = true;
    for (auto& direction : f_code) direction[0] = direction[1] = 1;
    intra_dc_precision = 0;
    picture_structure = 3;
    top_field_first = true;
    frame_pred_frame_dct = true;
    concealment_motion_vectors = false;
    q_scale_type = false;
    intra_vlc_format = false;
    alternate_scan = false;
    progressive_frame = true;
  }

  void ParseExtension(BitReader& reader) {
    const u32 id = reader.Read(4);
    if (id == 1) {
      if (reader.BitsLeft() < 44) return;
      mpeg2 = true;
      reader.Skip(8);  // profile_and_level_indication
      progressive_sequence = reader.ReadBit();
      reader.Skip(2);  // chroma_format
      const u32 h_ext = reader.Read(2);
      const u32 v_ext = reader.Read(2);
      reader.Skip(12 + 1 + 8 + 1);  // bit rate extension, marker, VBV extension, low_delay
      const u32 n = reader.Read(2);
      const u32 d = reader.Read(5);
      const u32 new_width = h_ext * 4096 + width % 4096;
      const u32 new_height = v_ext * 4096 + height % 4096;
      if (have_sequence && !UsableSize(new_width, new_height, progressive_sequence)) {
        have_sequence = false;
      } else {
        width = new_width;
        height = new_height;
        mb_width = (width + 15) / 16;
        mb_height = CodedRows(height, progressive_sequence);
      }
      if (n != 0 || d != 0) frame_rate = header_frame_rate * (n + 1) / (d + 1);
    } else if (id == 3) {
      if (reader.ReadBit()) ReadMatrix(reader, intra_matrix);
      if (reader.ReadBit()) ReadMatrix(reader, non_intra_matrix);
    } else if (id == 8) {
      if (reader.BitsLeft() < 30) return;
      f_code[0][0] = reader.Read(4);
      f_code[0][1] = reader.Read(4);
      f_code[1][0] = reader.Read(4);
      f_code[1][1] = reader.Read(4);
      intra_dc_precision = reader.Read(2);
      picture_structure = reader.Read(2);
      if (picture_structure == 0) picture_structure = 3;
      top_field_first = reader.ReadBit();
      frame_pred_frame_dct = reader.ReadBit();
      concealment_motion_vectors = reader.ReadBit();
      q_scale_type = reader.ReadBit();
      intra_vlc_format = reader.ReadBit();
      alternate_scan = reader.ReadBit();
      reader.Skip(2);  // repeat_first_field, chroma_420_type
      progressive_frame = reader.ReadBit();
    }
  }

  // Reads the picture header and the extensions before the first slice; returns the index of
  // the first start code after them (the first slice's), or kNone.
  std::size_t ParsePictureHeader(std::size_t start, std::size_t end) {
    BitReader reader(input.data() + start + 4, end - start - 4);
    if (reader.BitsLeft() >= 29) {
      temporal_reference = reader.Read(10);
      picture_coding_type = reader.Read(3);
      reader.Skip(16);  // vbv_delay
      full_pel_forward = full_pel_backward = false;
      if (picture_coding_type == 2 || picture_coding_type == 3) {
        full_pel_forward = reader.ReadBit();
        const u32 code = reader.Read(3);
        if (!mpeg2) f_code[0][0] = f_code[0][1] = code;
      }
      if (picture_coding_type == 3) {
        full_pel_backward = reader.ReadBit();
        const u32 code = reader.Read(3);
        if (!mpeg2) f_code[1][0] = f_code[1][1] = code;
      }
      while (reader.Peek(1) != 0) reader.Skip(9);
      reader.Skip(1);
      if (!mpeg2) {
        frame_pred_frame_dct = true;
        q_scale_type = intra_vlc_format = alternate_scan = false;
        progressive_frame = true;
        intra_dc_precision = 0;
        picture_structure = 3;
      }
      reader.Align();
    }
    std::size_t pos = start + 4 + reader.BytePos();
    for (;;) {
      const std::size_t at = FindStartCode(input.data(), pos, end);
      if (at == kNone) return kNone;
      const u8 code = input[at + 3];
      if (code == 0xB2) {
        pos = at + 4;
        continue;
      }
      if (code != 0xB5) return at;
      std::size_t extension_end = FindStartCode(input.data(), at + 4, end);
      if (extension_end == kNone) extension_end = end;
      BitReader extension(input.data() + at + 4, extension_end - at - 4);
      ParseExtension(extension);
      pos = extension_end;
    }
  }

  // ---- Pictures ---------------------------------------------------------------------------

  void StartBuffer(PlanarFrame& buffer, u64 pts, bool has_pts) {
    buffer.Allocate(width, height, mb_height * 16);
    buffer.pts = pts;
    buffer.has_pts = has_pts;
    buffer.progressive = progressive_sequence ? true : progressive_frame;
    buffer.top_field_first = top_field_first;
    buffer.valid = true;
  }

  // The picture sits in the aligned size of the current sequence (a second field after a size
  // change is decoded into a buffer of the new size).
  void FitBuffer(PlanarFrame& buffer) {
    if (buffer.aligned_width != mb_width * 16 || buffer.aligned_height != mb_height * 16 ||
        buffer.y.size() != std::size_t{buffer.aligned_width} * buffer.aligned_height) {
      buffer.Allocate(width, height, mb_height * 16);
    }
  }

  bool DecodePictureBytes(std::size_t start, std::size_t end, u64 stream_offset, Yuv420Frame* out) {
    std::size_t slice_at = ParsePictureHeader(start, end);
    ScanWeights();
    if (!have_sequence || width == 0 || height == 0) return false;

    u64 pts = 0;
    bool has_pts = false;
    if (!pts_tags.empty() && pts_tags.front().offset <= stream_offset) {
      while (!pts_tags.empty() && pts_tags.front().offset <= stream_offset) {
        pts = pts_tags.front().pts;
        pts_tags.pop_front();
      }
      has_pts = true;
    }

    const bool reference = picture_coding_type == 1 || picture_coding_type == 2;
    const bool field_picture = picture_structure != 3;
    const bool second_field = second_field_pending && field_picture;
    bool result = false;
    PlanarFrame* target;
    if (reference) {
      if (second_field && newest_ref.valid) {
        FitBuffer(newest_ref);
      } else {
        if (reference_pending && newest_ref.valid) {
          newest_ref.ExportTo(out, frames_output, frame_rate);
          ++frames_output;
          std::swap(forward_ref, newest_ref);
          have_forward_ref = true;
          result = true;
        }
        StartBuffer(newest_ref, pts, has_pts);
        reference_pending = true;
      }
      target = &newest_ref;
    } else {
      // The second field of a B frame completes the frame begun by its first field.
      if (second_field && b_picture.valid) {
        FitBuffer(b_picture);
      } else {
        StartBuffer(b_picture, pts, has_pts);
      }
      target = &b_picture;
    }

    // The second field of a reference frame predicts from its own first field too.
    const bool second_reference_field = second_field && reference;
    while (slice_at != kNone) {
      const u8 code = input[slice_at + 3];
      if (code < 0x01 || code > 0xAF) break;
      BitReader reader(input.data() + slice_at + 4, end - slice_at - 4);
      DecodeSlice(reader, code, *target, second_reference_field);
      reader.Align();
      slice_at = FindStartCode(input.data(), slice_at + 4 + reader.BytePos(), end);
    }

    ++pictures_decoded;
    if (!field_picture) {
      second_field_pending = false;
      if (reference) return result;
      if (target->valid) {
        // A B picture: nothing predicts from it, so that its planes leave without a copy.
        target->MoveTo(out, frames_output, frame_rate);
        ++frames_output;
        target->valid = false;
        return true;
      }
      return false;
    }
    const bool was_second = second_field_pending;
    second_field_pending = !second_field_pending;
    if (reference) return result;
    if (was_second && target->valid) {
      target->MoveTo(out, frames_output, frame_rate);
      ++frames_output;
      target->valid = false;
      return true;
    }
    return false;
  }

  // ---- Slices and macroblocks -------------------------------------------------------------

  // The matrices and the scan stand for the whole picture (their extensions come before its
  // first slice).
  void ScanWeights() {
    const u8* scan = (mpeg2 && alternate_scan) ? mpeg2::kAlternate : mpeg2::kZigZag;
    for (int i = 0; i < 64; ++i) {
      scan_weights[0][i] = intra_matrix[scan[i]];
      scan_weights[1][i] = non_intra_matrix[scan[i]];
    }
  }

  i32 QuantiserScale(u32 code) const {
    const i32 scale = (mpeg2 && q_scale_type) ? mpeg2::kNonLinearScale[code & 31] : static_cast<i32>(2 * code);
    return scale == 0 ? 2 : scale;
  }

  void ResetDcPredictors() {
    const i32 value = 128 * (i32{1} << intra_dc_precision);
    dc_pred[0] = dc_pred[1] = dc_pred[2] = value;
  }

  void ResetVectors() { std::memset(pmv, 0, sizeof pmv); }

  // A lookup with its checks: length 0, or a code running past the data (overrun), gives false.
  static bool LookUp(BitReader& reader, const ShortLookup& lookup, i32* value) {
    const u32 bits = reader.Peek16();
    const u32 entry = lookup.entry[bits >> 6];
    u32 length = entry & 31;
    i32 found = static_cast<i32>(entry) >> 8;
    if (length == 0) {
      length = lookup.full->LengthAt(bits);
      if (length == 0) return false;
      found = lookup.full->ValueAt(bits);
    }
    if (length > reader.BitsLeft()) {
      reader.Skip(length);
      return false;
    }
    reader.Skip(length);
    *value = found;
    return true;
  }

  struct SliceContext {
    PlanarFrame* target;
    const PlanarFrame* forward;
    const PlanarFrame* backward;
    bool field_picture;
    int parity;  // of a field picture
    int step;
    bool second_reference_field;
  };

  // The reference of a field prediction from field `select` of the forward reference: in the
  // second field of a reference frame, its first field is the picture being decoded.
  const PlanarFrame& ForwardField(const SliceContext& s, int select) const {
    if (s.second_reference_field && select != s.parity) return *s.target;
    return *s.forward;
  }

  void Predict(const SliceContext& s, const PlanarFrame& ref, int column, int row, int y_offset,
               int lines, i32 mv_x, i32 mv_y, int src_step, int src_parity, int dst_parity, bool average) {
    PredictMacroblock(ref, *s.target, column, row, y_offset, lines, mv_x, mv_y, src_step, src_parity,
                      s.field_picture ? 2 : src_step, dst_parity, average, s.field_picture);
  }

  // A skipped macroblock, or a P macroblock without motion compensation.
  void PredictWithoutVectors(const SliceContext& s, int column, int row, u32 previous_flags) {
    const int src_step = s.field_picture ? 2 : 1;
    const int parity = s.field_picture ? s.parity : 0;
    if (picture_coding_type == 2) {
      Predict(s, *s.forward, column, row, 0, 16, 0, 0, src_step, parity, parity, false);
      return;
    }
    if (picture_coding_type != 3) return;
    const bool forward = (previous_flags & mpeg2::kMbForward) != 0;
    const bool backward = (previous_flags & mpeg2::kMbBackward) != 0;
    // The vectors of the previous macroblock, in half samples.
    const i32 fscale = (!mpeg2 && full_pel_forward) ? 2 : 1;
    const i32 bscale = (!mpeg2 && full_pel_backward) ? 2 : 1;
    if (forward) {
      Predict(s, *s.forward, column, row, 0, 16, pmv[0][0][0] * fscale, pmv[0][0][1] * fscale, src_step,
              parity, parity, false);
    }
    if (backward) {
      Predict(s, *s.backward, column, row, 0, 16, pmv[0][1][0] * bscale, pmv[0][1][1] * bscale, src_step,
              parity, parity, forward);
    }
  }

  // Reads the motion vectors of a non-intra macroblock and forms its prediction.
  void MotionCompensate(BitReader& r, const SliceContext& s, int column, int row, u32 flags, int motion_type) {
    const bool forward = (flags & mpeg2::kMbForward) != 0;
    const bool backward = (flags & mpeg2::kMbBackward) != 0;
    const bool fpel[2] = {!mpeg2 && full_pel_forward, !mpeg2 && full_pel_backward};
    const PlanarFrame* refs[2] = {s.forward, s.backward};
    const bool dirs[2] = {forward, backward};
    i32 v[2][2][2];  // [vector][direction][component]
    int select[2][2] = {};

    if (!s.field_picture) {
      if (motion_type == 2) {
        for (int d = 0; d < 2; ++d) {
          if (!dirs[d]) continue;
          v[0][d][0] = mpeg2::DecodeMvComponent(r, &pmv[0][d][0], f_code[d][0], fpel[d], false);
          v[0][d][1] = mpeg2::DecodeMvComponent(r, &pmv[0][d][1], f_code[d][1], fpel[d], false);
          pmv[1][d][0] = pmv[0][d][0];
          pmv[1][d][1] = pmv[0][d][1];
        }
        if (forward) Predict(s, *refs[0], column, row, 0, 16, v[0][0][0], v[0][0][1], 1, 0, 0, false);
        if (backward) Predict(s, *refs[1], column, row, 0, 16, v[0][1][0], v[0][1][1], 1, 0, 0, forward);
        return;
      }
      if (motion_type == 1) {
        for (int d = 0; d < 2; ++d) {
          if (!dirs[d]) continue;
          for (int n = 0; n < 2; ++n) {
            select[n][d] = r.ReadBit() ? 1 : 0;
            v[n][d][0] = mpeg2::DecodeMvComponent(r, &pmv[n][d][0], f_code[d][0], fpel[d], false);
            v[n][d][1] = mpeg2::DecodeMvComponent(r, &pmv[n][d][1], f_code[d][1], fpel[d], true);
          }
        }
        for (int n = 0; n < 2; ++n) {
          if (forward) {
            Predict(s, *refs[0], column, row, 0, 8, v[n][0][0], v[n][0][1], 2, select[n][0], n, false);
          }
          if (backward) {
            Predict(s, *refs[1], column, row, 0, 8, v[n][1][0], v[n][1][1], 2, select[n][1], n, forward);
          }
        }
        return;
      }
      // Dual prime (and the reserved type 0).
      i32 vec[2], dmv[2];
      mpeg2::DecodeMotionVector(r, pmv[0][0], f_code[0], fpel[0], true, vec, dmv);
      pmv[1][0][0] = pmv[0][0][0];
      pmv[1][0][1] = pmv[0][0][1];
      i32 top_x, top_y, bottom_x, bottom_y;
      mpeg2::DualPrimeDerived(vec[0], vec[1], top_field_first ? 1 : 3, -1, dmv[0], dmv[1], &top_x, &top_y);
      mpeg2::DualPrimeDerived(vec[0], vec[1], top_field_first ? 3 : 1, 1, dmv[0], dmv[1], &bottom_x, &bottom_y);
      const PlanarFrame& f = *s.forward;
      Predict(s, f, column, row, 0, 8, vec[0], vec[1], 2, 0, 0, false);
      Predict(s, f, column, row, 0, 8, top_x, top_y, 2, 1, 0, true);
      Predict(s, f, column, row, 0, 8, vec[0], vec[1], 2, 1, 1, false);
      Predict(s, f, column, row, 0, 8, bottom_x, bottom_y, 2, 0, 1, true);
      return;
    }

    const int p = s.parity;
    if (motion_type == 1) {
      for (int d = 0; d < 2; ++d) {
        if (!dirs[d]) continue;
        select[0][d] = r.ReadBit() ? 1 : 0;
        v[0][d][0] = mpeg2::DecodeMvComponent(r, &pmv[0][d][0], f_code[d][0], fpel[d], false);
        v[0][d][1] = mpeg2::DecodeMvComponent(r, &pmv[0][d][1], f_code[d][1], fpel[d], false);
        pmv[1][d][0] = pmv[0][d][0];
        pmv[1][d][1] = pmv[0][d][1];
      }
      if (forward) {
        Predict(s, ForwardField(s, select[0][0]), column, row, 0, 16, v[0][0][0], v[0][0][1], 2, select[0][0],
                p, false);
      }
      if (backward) {
        Predict(s, *refs[1], column, row, 0, 16, v[0][1][0], v[0][1][1], 2, select[0][1], p, forward);
      }
      return;
    }
    if (motion_type == 2) {
      for (int d = 0; d < 2; ++d) {
        if (!dirs[d]) continue;
        for (int n = 0; n < 2; ++n) {
          select[n][d] = r.ReadBit() ? 1 : 0;
          v[n][d][0] = mpeg2::DecodeMvComponent(r, &pmv[n][d][0], f_code[d][0], fpel[d], false);
          v[n][d][1] = mpeg2::DecodeMvComponent(r, &pmv[n][d][1], f_code[d][1], fpel[d], false);
        }
      }
      for (int n = 0; n < 2; ++n) {
        if (forward) {
          Predict(s, ForwardField(s, select[n][0]), column, row, 8 * n, 8, v[n][0][0], v[n][0][1], 2,
                  select[n][0], p, false);
        }
        if (backward) {
          Predict(s, *refs[1], column, row, 8 * n, 8, v[n][1][0], v[n][1][1], 2, select[n][1], p, forward);
        }
      }
      return;
    }
    // Dual prime in a field picture.
    i32 vec[2], dmv[2];
    mpeg2::DecodeMotionVector(r, pmv[0][0], f_code[0], fpel[0], false, vec, dmv);
    pmv[1][0][0] = pmv[0][0][0];
    pmv[1][0][1] = pmv[0][0][1];
    i32 dx, dy;
    mpeg2::DualPrimeDerived(vec[0], vec[1], 1, p == 0 ? -1 : 1, dmv[0], dmv[1], &dx, &dy);
    Predict(s, ForwardField(s, p), column, row, 0, 16, vec[0], vec[1], 2, p, p, false);
    Predict(s, ForwardField(s, 1 - p), column, row, 0, 16, dx, dy, 2, 1 - p, p, true);
  }

  void DecodeSlice(BitReader& r, u32 slice_code, PlanarFrame& target, bool second_reference_field) {
    SliceContext s;
    s.target = &target;
    s.forward = have_forward_ref ? &forward_ref : &target;
    s.backward = reference_pending ? &newest_ref : s.forward;
    s.field_picture = picture_structure != 3;
    s.parity = picture_structure == 2 ? 1 : 0;
    s.step = s.field_picture ? 2 : 1;
    s.second_reference_field = second_reference_field;

    const u64 rows = s.field_picture ? (mb_height + 1) / 2 : mb_height;
    const u64 total = u64{mb_width} * rows;
    u64 slice_row = slice_code - 1;
    if (mpeg2 && height > 2800) slice_row += u64{r.Read(3)} * 128;
    quantiser_scale = QuantiserScale(r.Read(5));
    if (r.Peek(1) != 0) {
      while (r.Peek(1) != 0) r.Skip(9);
    }
    r.Skip(1);
    ResetDcPredictors();
    ResetVectors();
    u32 previous_flags = 0;
    if (mb_width == 0) return;

    const ShortLookup& increments = lookups->increments;
    const ShortLookup& types = mpeg2::ShortMacroblockType(picture_coding_type);
    const ShortLookup& patterns = lookups->patterns;
    // Addresses as signed 64-bit: "previous" starts one before the slice's first macroblock.
    const i64 first_address = static_cast<i64>(u64{mb_width} * slice_row);
    i64 previous = first_address - 1;

    while (!r.overrun) {
      const std::size_t left = r.BitsLeft();
      if (left == 0) break;
      const unsigned probe = left < 23 ? static_cast<unsigned>(left) : 23u;
      if (r.Peek(probe) == 0) break;

      i64 increment = 0;
      bool valid = true;
      for (;;) {
        i32 value;
        if (!LookUp(r, increments, &value)) {
          valid = false;
          break;
        }
        if (value == mpeg2::kAddressStuffing) continue;
        if (value == mpeg2::kAddressEscape) {
          increment += 33;
          continue;
        }
        increment += value;
        break;
      }
      if (!valid || increment <= 0) break;

      if (increment > 1 && previous >= first_address) {
        ResetDcPredictors();
        if (picture_coding_type == 2) ResetVectors();
        for (i64 a = previous + 1; a < previous + increment && a < static_cast<i64>(total); ++a) {
          PredictWithoutVectors(s, static_cast<int>(a % mb_width), static_cast<int>(a / mb_width),
                                previous_flags);
        }
      }
      const i64 address = previous + increment;
      if (address < 0 || address >= static_cast<i64>(total)) break;
      const int column = static_cast<int>(address % mb_width);
      const int row = static_cast<int>(address / mb_width);
      previous = address;

      i32 flags_value;
      if (!LookUp(r, types, &flags_value)) break;
      const u32 flags = static_cast<u32>(flags_value);
      const bool intra = (flags & mpeg2::kMbIntra) != 0;
      const bool moving = (flags & (mpeg2::kMbForward | mpeg2::kMbBackward)) != 0;

      int motion_type = 2;
      if (moving) {
        if (!s.field_picture) {
          motion_type = frame_pred_frame_dct ? 2 : static_cast<int>(r.Read(2));
        } else {
          motion_type = static_cast<int>(r.Read(2));
        }
        if (motion_type == 0) motion_type = 3;
      }
      bool field_dct = false;
      if (!s.field_picture && mpeg2 && (flags & (mpeg2::kMbIntra | mpeg2::kMbPattern)) != 0 &&
          !frame_pred_frame_dct) {
        field_dct = r.ReadBit();
      }
      if (flags & mpeg2::kMbQuant) quantiser_scale = QuantiserScale(r.Read(5));

      u32 pattern;
      if (intra) {
        if (!mpeg2 || !concealment_motion_vectors) {
          ResetVectors();
        } else {
          if (s.field_picture) r.Skip(1);
          mpeg2::DecodeMvComponent(r, &pmv[0][0][0], f_code[0][0], false, false);
          mpeg2::DecodeMvComponent(r, &pmv[0][0][1], f_code[0][1], false, false);
          pmv[1][0][0] = pmv[0][0][0];
          pmv[1][0][1] = pmv[0][0][1];
          r.Skip(1);
        }
        pattern = 63;
      } else {
        if (picture_coding_type == 3) previous_flags = flags & (mpeg2::kMbForward | mpeg2::kMbBackward);
        ResetDcPredictors();
        if (!moving) {
          ResetVectors();
          PredictWithoutVectors(s, column, row, 0);
        } else {
          MotionCompensate(r, s, column, row, flags, motion_type);
        }
        pattern = 0;
        if (flags & mpeg2::kMbPattern) {
          i32 value;
          if (!LookUp(r, patterns, &value)) break;
          pattern = static_cast<u32>(value);
        }
      }

      for (int b = 0; b < 6; ++b) {
        if (pattern & (32u >> b)) DecodeBlock(r, s, b, intra, field_dct, column, row);
      }
      // D pictures end each macroblock with end_of_macroblock.
      if (picture_coding_type == 4) r.Skip(1);
    }
  }

  // ---- Blocks -----------------------------------------------------------------------------

  // Eight vector stores (a call of memset costs more for so small a block).
  void ClearBlock() {
    const __m128i zero = _mm_setzero_si128();
    __m128i* p = reinterpret_cast<__m128i*>(block);
    p[0] = zero; p[1] = zero; p[2] = zero; p[3] = zero; p[4] = zero; p[5] = zero; p[6] = zero; p[7] = zero;
  }

  void DecodeBlock(BitReader& reader, const SliceContext& s, int b, bool intra, bool field_dct, int column, int row) {
    ClearBlock();
    // The reader's state stays in registers through the coefficient loop.
    BitReader r = reader;
    struct WriteBack {
      BitReader& to;
      const BitReader& from;
      ~WriteBack() { to = from; }
    } write_back{reader, r};
    u32 odd = 0;          // parity of the coefficient sum
    bool ac = false;      // a coefficient other than 0 is set
    int position;
    const mpeg2::Lookup* table;

    if (intra) {
      const ShortLookup& sizes = b < 4 ? lookups->dc_luminance : lookups->dc_chrominance;
      i32 size;
      if (!LookUp(r, sizes, &size)) {
        StoreConstant(s, b, field_dct, column, row, 0, true);
        return;
      }
      i32 differential = 0;
      if (size != 0) {
        const i32 bits = static_cast<i32>(r.Read(static_cast<unsigned>(size)));
        differential = (bits >> (size - 1)) != 0 ? bits : bits - ((i32{1} << size) - 1);
      }
      const int c = b < 4 ? 0 : b - 3;
      dc_pred[c] = std::clamp(dc_pred[c] + differential, -(i32{1} << 20), i32{1} << 20);
      const i32 dc = std::clamp(dc_pred[c] * (i32{1} << (3 - intra_dc_precision)), -2048, 2047);
      block[0] = static_cast<i16>(dc);
      odd = static_cast<u32>(dc) & 1;
      if (picture_coding_type == 4) {
        FinishBlock(s, b, intra, field_dct, column, row, odd, false);
        return;
      }
      position = 0;  // the next coefficient goes to 1 + run
      table = (mpeg2 && intra_vlc_format) ? coefficients_b15 : coefficients_b14;
    } else {
      position = -1;  // the first coefficient goes to run
      table = coefficients_b14;
    }

    const ShortCodes& shorts = table == coefficients_b15 ? *short_codes_b15 : *short_codes_b14;
    const u8* stored = (mpeg2 && alternate_scan) ? kAlternateColumns : kZigZagColumns;
    if (intra) {
      if (mpeg2) {
        ReadCoefficients<true, true>(r, *table, shorts, stored, scan_weights[0], position, odd, ac);
      } else {
        ReadCoefficients<true, false>(r, *table, shorts, stored, scan_weights[0], position, odd, ac);
      }
    } else if (mpeg2) {
      ReadCoefficients<false, true>(r, *table, shorts, stored, scan_weights[1], position, odd, ac);
    } else {
      ReadCoefficients<false, false>(r, *table, shorts, stored, scan_weights[1], position, odd, ac);
    }
    FinishBlock(s, b, intra, field_dct, column, row, odd, ac);
  }

  // The run/level coefficients of a block after its first scan position `position` (0 for intra
  // blocks, whose DC is read; -1 otherwise), into `block` with their inverse quantisation by the
  // weights in scan order; `stored` gives each scan position's place in `block`. `odd` and `ac`
  // gather the parity of the sum and whether a coefficient other than 0 is set.
  template <bool kIntra, bool kMpeg2>
  void ReadCoefficients(BitReader& r, const mpeg2::Lookup& table, const ShortCodes& shorts, const u8* stored,
                        const u8* weights, int position, u32& odd, bool& ac) {
    const u8* lengths = table.length();
    const i32* values = table.value();
    const i32 scale = quantiser_scale;
    u32 parity = odd;
    int last = 0;  // the last scan position given a coefficient (0: none but the DC, or at 0)
    // Inverse quantisation of one coefficient at scan position `position`.
    const auto put = [&](i32 level, bool negative) {
      const i32 weight = weights[position];
      i32 v = kIntra ? (level * scale * weight) >> 4 : ((2 * level + 1) * scale * weight) >> 5;
      if constexpr (!kMpeg2) {
        if (v != 0) v = (v - 1) | 1;
      }
      // The magnitude limited to 2047, or 2048 for a negative level, then the sign: the signed
      // value clipped to [-2048, 2047].
      const i32 sign = negative ? 1 : 0;
      v = std::min(v, 2047 + sign);
      v = (v ^ -sign) + sign;
      block[stored[position]] = static_cast<i16>(v);
      parity ^= static_cast<u32>(v);
      last = position;
    };
    bool first = !kIntra;
    bool ended = false;
    // While eight bytes from the reader's byte lie in the range, one 64-bit window holds at least
    // 57 bits: more than any coefficient's code, escape and sign (28 bits at most), so none of
    // them can run past the end and each is taken from the window as the reader would read it.
    if (!r.overrun && r.size >= 8) {
      const u8* data = r.data;
      const std::size_t fast_end = (r.size - 7) * 8;  // the first bit position whose byte has no 8 after it
      std::size_t pos = r.bit_pos;
      if (first && pos < fast_end) {
        u64 window;
        std::memcpy(&window, data + (pos >> 3), 8);
        window = __builtin_bswap64(window) << (pos & 7);
        if ((window >> 63) != 0) {  // the first coefficient's short form: run 0, level 1
          position = 0;
          put(1, ((window >> 62) & 1) != 0);
          pos += 2;
        }
        first = false;
      }
      while (pos < fast_end) {
        u64 window;
        std::memcpy(&window, data + (pos >> 3), 8);
        window = __builtin_bswap64(window) << (pos & 7);
        const u32 entry = shorts.entry[window >> 54];
        i32 run;
        i32 level;
        bool negative;
        if (entry < ShortCodes::kEnd) {
          const u32 length = entry & 31;
          run = static_cast<i32>((entry >> 8) & 63);
          level = static_cast<i32>(entry >> 16);
          negative = ((window << length) >> 63) != 0;
          pos += length + 1;
        } else if (entry < ShortCodes::kEscape) {
          pos += entry & 31;
          ended = true;
          break;
        } else if (entry < ShortCodes::kLong) {
          pos += entry & 31;
          window <<= entry & 31;
          run = static_cast<i32>(window >> 58);
          if constexpr (kMpeg2) {
            const i32 raw = static_cast<i32>((window >> 46) & 0xFFF);
            level = raw >= 2048 ? raw - 4096 : raw;
            pos += 18;
          } else {
            const i32 raw = static_cast<i32>((window >> 50) & 0xFF);
            const i32 l = raw >= 128 ? raw - 256 : raw;
            const i32 next = static_cast<i32>((window >> 42) & 0xFF);
            pos += 14;
            if (l == 0) {
              level = next;
              pos += 8;
            } else if (l == -128) {
              level = next - 256;
              pos += 8;
            } else {
              level = l;
            }
          }
          negative = level < 0;
          if (negative) level = -level;
        } else {
          // A code longer than the short table's bits, or none: the full lookup.
          const u32 bits = static_cast<u32>(window >> 48);
          const u32 length = lengths[bits];
          if (length == 0) {
            ended = true;
            break;
          }
          const i32 value = values[bits];
          run = value >> 8;
          level = value & 255;
          negative = ((window << length) >> 63) != 0;
          pos += length + 1;
        }
        position += run + 1;
        if (position > 63) {
          ended = true;
          break;
        }
        put(level, negative);
      }
      r.bit_pos = pos;
    }
    // The last bytes of the range, through the reader.
    while (!ended && !r.overrun) {
      const u32 bits = r.Peek16();
      i32 run;
      i32 level;
      bool negative;
      if (first && (bits & 0x8000)) {
        run = 0;
        level = 1;
        negative = (bits & 0x4000) != 0;
        r.Skip(2);
      } else {
        const u32 length = lengths[bits];
        if (length == 0) break;
        if (length > r.BitsLeft()) {
          r.Skip(length);
          break;
        }
        const i32 value = values[bits];
        r.Skip(length);
        if (value == mpeg2::kEndOfBlock) break;
        if (value == mpeg2::kCoefficientEscape) {
          run = static_cast<i32>(r.Read(6));
          if constexpr (kMpeg2) {
            const i32 raw = static_cast<i32>(r.Read(12));
            level = raw >= 2048 ? raw - 4096 : raw;
          } else {
            const i32 raw = static_cast<i32>(r.Read(8));
            const i32 l = raw >= 128 ? raw - 256 : raw;
            if (l == 0) {
              level = static_cast<i32>(r.Read(8));
            } else if (l == -128) {
              level = static_cast<i32>(r.Read(8)) - 256;
            } else {
              level = l;
            }
          }
          negative = level < 0;
          if (negative) level = -level;
        } else {
          run = value >> 8;
          level = value & 255;
          negative = r.ReadBit();
        }
      }
      first = false;
      position += run + 1;
      if (position > 63) break;
      put(level, negative);
    }
    odd = parity & 1;
    // Scan position 0 is raster position 0, every other one another raster position.
    if (last > 0) ac = true;
  }

  // Mismatch control, the transform and the store.
  void FinishBlock(const SliceContext& s, int b, bool intra, bool field_dct, int column, int row, u32 odd, bool ac) {
    if (mpeg2 && odd == 0) {
      block[63] ^= 1;
      ac = true;
    }
    if (!ac) {
      StoreConstant(s, b, field_dct, column, row, mpeg2::InverseDctDcSample(block[0]), intra);
      return;
    }
    block_idct(block, samples);
    StoreBlock(s, b, field_dct, column, row, intra);
  }

  // Where the block's sample row i goes: plane, first column and the frame row of row 0 and the
  // distance between rows.
  struct BlockPlace {
    u8* plane;
    int stride;
    int rows;  // of the plane
    int x;
    int y0;
    int dy;
  };

  BlockPlace Place(const SliceContext& s, int b, bool field_dct, int column, int row) const {
    PlanarFrame& t = *s.target;
    BlockPlace place;
    if (b < 4) {
      place.plane = t.y.data();
      place.stride = static_cast<int>(t.y_stride);
      place.rows = static_cast<int>(t.aligned_height);
      place.x = 16 * column + 8 * (b & 1);
      if (s.field_picture) {
        place.y0 = s.parity + 2 * (16 * row + 8 * (b >> 1));
        place.dy = 2;
      } else if (field_dct) {
        place.y0 = 16 * row + (b >> 1);
        place.dy = 2;
      } else {
        place.y0 = 16 * row + 8 * (b >> 1);
        place.dy = 1;
      }
    } else {
      place.plane = b == 4 ? t.cb.data() : t.cr.data();
      place.stride = static_cast<int>(t.c_stride);
      place.rows = static_cast<int>(t.aligned_height / 2);
      place.x = 8 * column;
      if (s.field_picture) {
        place.y0 = s.parity + 2 * 8 * row;
        place.dy = 2;
      } else {
        place.y0 = 8 * row;
        place.dy = 1;
      }
    }
    const int plane_width = b < 4 ? static_cast<int>(t.aligned_width) : static_cast<int>(t.aligned_width / 2);
    if (place.x + 8 > plane_width || place.plane == nullptr) place.rows = 0;  // nothing is written
    return place;
  }

  void StoreBlock(const SliceContext& s, int b, bool field_dct, int column, int row, bool intra) {
    const BlockPlace place = Place(s, b, field_dct, column, row);
    // Rows go down the plane, the first at y0 >= 0: those inside are the first `count`.
    if (place.y0 >= place.rows) return;
    const int count = std::min(8, (place.rows - place.y0 + place.dy - 1) / place.dy);
    u8* out = place.plane + static_cast<std::ptrdiff_t>(place.y0) * place.stride + place.x;
    const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(place.dy) * place.stride;
    if (count == 8) {
      StoreRows(out, line, 8, intra);  // the usual case, its loop unrolled
    } else {
      StoreRows(out, line, count, intra);
    }
  }

  [[gnu::always_inline]] void StoreRows(u8* out, std::ptrdiff_t line, int count, bool intra) {
    if (intra) {
      for (int i = 0; i < count; ++i, out += line) {
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(samples + 8 * i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
      }
      return;
    }
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < count; ++i, out += line) {
      const __m128i predicted = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
      const __m128i v = _mm_add_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(samples + 8 * i)), predicted);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
    }
  }

  void StoreConstant(const SliceContext& s, int b, bool field_dct, int column, int row, i32 value, bool intra) {
    const BlockPlace place = Place(s, b, field_dct, column, row);
    if (place.y0 >= place.rows || (!intra && value == 0)) return;
    const int count = std::min(8, (place.rows - place.y0 + place.dy - 1) / place.dy);
    u8* out = place.plane + static_cast<std::ptrdiff_t>(place.y0) * place.stride + place.x;
    const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(place.dy) * place.stride;
    if (intra) {
      for (int i = 0; i < count; ++i, out += line) std::memset(out, ClipSample(value), 8);
      return;
    }
    // value is a sample of the transform, in [-256, 255]: the sums fit 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i add = _mm_set1_epi16(static_cast<i16>(value));
    for (int i = 0; i < count; ++i, out += line) {
      const __m128i predicted = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
      const __m128i v = _mm_add_epi16(predicted, add);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
    }
  }
};

Mpeg2Decoder::Mpeg2Decoder() : impl_(std::make_unique<Impl>()) {}
Mpeg2Decoder::~Mpeg2Decoder() = default;

void Mpeg2Decoder::Reset() { impl_->ResetState(); }

void Mpeg2Decoder::Feed(const u8* data, std::size_t size, u64 pts, bool has_pts) {
  if (data == nullptr || size == 0) return;
  Impl& d = *impl_;
  if (has_pts) d.pts_tags.push_back({d.consumed + d.input.size(), pts});
  d.input.insert(d.input.end(), data, data + size);
}

bool Mpeg2Decoder::DecodeNextFrame(Yuv420Frame* out) {
  if (out == nullptr) return false;
  return impl_->Step(out, false);
}

bool Mpeg2Decoder::Flush(Yuv420Frame* out) {
  if (out == nullptr) return false;
  return impl_->Step(out, true);
}

bool Mpeg2Decoder::SequenceEnded() const { return impl_->sequence_ended; }

}  // namespace zo2zori
