// Writes the structure streams of the movie tests with the test-side bit writer:
//   mpeg2_structure_streams <folder>
// Intra blocks carry only their DC coefficient (a multiple of 8) and predicted macroblocks no
// residual, so every conforming decoder gives the same samples; the coefficient streams use
// every code of Tables B-14 and B-15 and are checked by accuracy instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "tests/movie/mpeg2_bit_writer.h"

namespace zo2zori::testing {
namespace {

using Writer = Mpeg2BitWriter;
using mpeg2::kMbBackward;
using mpeg2::kMbForward;
using mpeg2::kMbIntra;
using mpeg2::kMbPattern;
using mpeg2::kMbQuant;

struct Random {
  u32 state;
  u32 Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<u32>(hi - lo + 1)); }
  bool Chance(int percent) { return Range(0, 99) < percent; }
};

// What the motion pictures of a stream may use.
struct Kinds {
  bool field_select_any = true;  // false: only the first field of the frame (parity 0 or 1 given)
  u32 only_select = 0;
  bool dual_prime = true;
  bool skips = true;
  bool frame_motion_types = true;  // frame pictures: field and dual prime besides frame prediction
  int max_vector = 6;              // half samples
  bool horizontal = true;
};

class StreamMaker {
 public:
  StreamMaker(const Writer::Sequence& sequence, u32 seed) : sequence_(sequence), random_{seed} {
    w_.SequenceHeader(sequence);
    w_.GroupOfPictures();
  }
  Writer& writer() { return w_; }

  int MbWidth() const { return static_cast<int>((sequence_.width + 15) / 16); }
  int Rows(const Writer::Picture& p) const {
    const int mb_height = static_cast<int>((sequence_.height + 15) / 16);
    return p.structure == 3 ? mb_height : (mb_height + 1) / 2;
  }

  Writer::Macroblock Intra(int column, int row, int seed) {
    Writer::Macroblock mb;
    mb.flags = kMbIntra;
    for (int b = 0; b < 6; ++b) mb.dc[b] = 24 + (column * 29 + row * 47 + b * 13 + seed * 31) % 200;
    return mb;
  }

  void IntraPicture(const Writer::Picture& picture, int seed, bool concealment = false) {
    w_.PictureHeader(picture);
    for (int row = 0; row < Rows(picture); ++row) {
      w_.Slice(static_cast<u32>(row), 8);
      for (int column = 0; column < MbWidth(); ++column) {
        Writer::Macroblock mb = Intra(column, row, seed);
        if (concealment) mb.concealment = {random_.Range(-8, 8), random_.Range(-8, 8)};
        if (picture.structure == 3 && !picture.frame_pred_frame_dct) mb.field_dct = random_.Chance(50);
        w_.WriteMacroblock(mb);
      }
    }
  }

  Writer::Vector RandomVector(const Kinds& kinds) {
    return {kinds.horizontal ? random_.Range(-kinds.max_vector, kinds.max_vector) : 0,
            random_.Range(-kinds.max_vector, kinds.max_vector)};
  }

  // A P or B picture: border macroblocks predict with zero vectors, inner ones with every kind
  // the picture allows, intra macroblocks and skipped runs among them.
  void MotionPicture(const Writer::Picture& picture, const Kinds& kinds, int seed) {
    w_.PictureHeader(picture);
    const bool frame = picture.structure == 3;
    const bool p = picture.type == 2;
    const int rows = Rows(picture);
    const int columns = MbWidth();
    const bool mpeg2 = sequence_.mpeg2;
    for (int row = 0; row < rows; ++row) {
      w_.Slice(static_cast<u32>(row), 8);
      u32 increment = 1;
      bool previous_intra = false;
      for (int column = 0; column < columns; ++column) {
        const bool border = column == 0 || column == columns - 1 || row == 0 || row == rows - 1;
        // A skipped run: this inner macroblock is left out (never the first of a slice, never
        // right after an intra macroblock of a B picture).
        if (!border && kinds.skips && increment == 1 && column + 1 < columns && random_.Chance(20) &&
            !(previous_intra && !p)) {
          increment = 2;
          continue;
        }
        Writer::Macroblock mb;
        mb.increment = increment;
        increment = 1;
        if (!border && random_.Chance(10)) {
          const u32 skipped = mb.increment;
          mb = Intra(column, row, seed + 3);
          mb.increment = skipped;
          w_.WriteMacroblock(mb);
          previous_intra = true;
          continue;
        }
        previous_intra = false;
        if (p) {
          mb.flags = kMbForward;
        } else {
          const int d = random_.Range(0, 2);
          mb.flags = d == 0 ? kMbForward : d == 1 ? kMbBackward : (kMbForward | kMbBackward);
        }
        // The motion type.
        if (!mpeg2 || (frame && picture.frame_pred_frame_dct)) {
          mb.motion_type = 2;
        } else if (frame) {
          const int choice = random_.Range(0, kinds.frame_motion_types ? (p && kinds.dual_prime ? 2 : 1) : 0);
          mb.motion_type = choice == 0 ? 2 : choice == 1 ? 1 : 3;
        } else {
          const int choice = random_.Range(0, p && kinds.dual_prime ? 2 : 1);
          mb.motion_type = choice == 0 ? 1 : choice == 1 ? 2 : 3;
        }
        for (int r = 0; r < 2; ++r) {
          for (int s = 0; s < 2; ++s) {
            mb.vectors[r][s] = border ? Writer::Vector{} : RandomVector(kinds);
            mb.field_select[r][s] = kinds.field_select_any ? random_.Range(0, 1) : kinds.only_select;
          }
        }
        if (mb.motion_type == 3) {
          mb.dmv[0] = border ? 0 : random_.Range(-1, 1);
          mb.dmv[1] = border ? 0 : random_.Range(-1, 1);
          if (border) {
            // Derived vectors of a zero vector still move by a half line: keep the border still.
            mb.motion_type = frame ? 2 : 1;
            if (frame && !picture.frame_pred_frame_dct) mb.motion_type = 2;
            mb.field_select[0][0] = picture.structure == 2 ? 1 : 0;
          }
        }
        if (border && !frame && !kinds.field_select_any)
          mb.field_select[0][0] = mb.field_select[1][0] = kinds.only_select;
        w_.WriteMacroblock(mb);
      }
    }
  }

  void End() { w_.SequenceEnd(); }

 private:
  Writer::Sequence sequence_;
  Random random_;
  Writer w_;
};

Writer::Picture Pic(u32 type, u32 temporal_reference, u32 structure, bool top_field_first = true) {
  Writer::Picture p;
  p.type = type;
  p.temporal_reference = temporal_reference;
  p.structure = structure;
  p.top_field_first = top_field_first;
  p.frame_pred_frame_dct = false;
  return p;
}

// Field pictures: frame 0 as I + P fields (the P field from its first field), frame 2 and 3 as
// P fields (the second from its first field too), frame 1 as two B fields.
std::vector<u8> FieldStream(u32 width, u32 height, bool top_first, u32 seed) {
  Writer::Sequence sequence;
  sequence.width = width;
  sequence.height = height;
  StreamMaker m(sequence, seed);
  const u32 first = top_first ? 1 : 2, second = top_first ? 2 : 1;
  Kinds from_first_field;
  from_first_field.field_select_any = false;
  from_first_field.only_select = top_first ? 0 : 1;
  from_first_field.dual_prime = false;
  from_first_field.skips = false;
  Kinds any;
  m.IntraPicture(Pic(1, 0, first), 1);
  m.MotionPicture(Pic(2, 0, second), from_first_field, 2);
  m.MotionPicture(Pic(2, 2, first), any, 3);
  m.MotionPicture(Pic(2, 2, second), any, 4);
  m.MotionPicture(Pic(3, 1, first), any, 5);
  m.MotionPicture(Pic(3, 1, second), any, 6);
  m.MotionPicture(Pic(2, 3, first), any, 7);
  m.MotionPicture(Pic(2, 3, second), any, 8);
  m.End();
  return m.writer().bytes();
}

// Frame pictures of an interlaced sequence: frame, field and dual-prime prediction, field DCT.
std::vector<u8> FrameStream() {
  Writer::Sequence sequence;
  StreamMaker m(sequence, 11);
  Kinds any;
  m.IntraPicture(Pic(1, 0, 3), 1);
  m.MotionPicture(Pic(2, 3, 3), any, 2);
  m.MotionPicture(Pic(3, 1, 3), any, 3);
  m.MotionPicture(Pic(3, 2, 3), any, 4);
  m.MotionPicture(Pic(2, 4, 3), any, 5);
  m.End();
  return m.writer().bytes();
}

// Concealment motion vectors in I frame and field pictures and in a P picture's intra
// macroblocks, whose vectors then predict the next macroblock's.
std::vector<u8> ConcealmentStream() {
  Writer::Sequence sequence;
  StreamMaker m(sequence, 21);
  Writer::Picture i = Pic(1, 0, 3);
  i.concealment_motion_vectors = true;
  m.IntraPicture(i, 1, true);
  Writer::Picture top = Pic(1, 1, 1), bottom = Pic(1, 1, 2);
  top.concealment_motion_vectors = bottom.concealment_motion_vectors = true;
  m.IntraPicture(top, 2, true);
  m.IntraPicture(bottom, 3, true);
  Writer::Picture p = Pic(2, 2, 3);
  p.concealment_motion_vectors = true;
  Kinds any;
  m.MotionPicture(p, any, 4);
  m.End();
  return m.writer().bytes();
}

// MPEG-1 with full-pel vectors in P and B pictures and skipped macroblocks.
std::vector<u8> FullPelStream() {
  Writer::Sequence sequence;
  sequence.mpeg2 = false;
  sequence.progressive_sequence = true;
  StreamMaker m(sequence, 31);
  Kinds full;
  full.max_vector = 3;
  Writer::Picture i = Pic(1, 0, 3);
  Writer::Picture p = Pic(2, 3, 3);
  p.full_pel[0] = true;
  Writer::Picture b = Pic(3, 1, 3);
  b.full_pel[0] = b.full_pel[1] = true;
  m.IntraPicture(i, 1);
  m.MotionPicture(p, full, 2);
  m.MotionPicture(b, full, 3);
  b.temporal_reference = 2;
  b.full_pel[1] = false;
  m.MotionPicture(b, full, 4);
  m.End();
  return m.writer().bytes();
}

// A tall progressive picture: slices below row 128 carry the vertical position extension.
std::vector<u8> TallStream() {
  Writer::Sequence sequence;
  sequence.width = 48;
  sequence.height = 2896;
  sequence.progressive_sequence = true;
  StreamMaker m(sequence, 41);
  Kinds vertical;
  vertical.horizontal = false;
  Writer::Picture i = Pic(1, 0, 3), p = Pic(2, 1, 3);
  i.frame_pred_frame_dct = p.frame_pred_frame_dct = true;
  i.progressive_frame = p.progressive_frame = true;
  m.IntraPicture(i, 1);
  m.MotionPicture(p, vertical, 2);
  m.End();
  return m.writer().bytes();
}

// quantiser_scale_code 0 in slice headers and macroblocks of an I picture.
std::vector<u8> QuantiserZeroStream() {
  Writer::Sequence sequence;
  StreamMaker m(sequence, 51);
  Writer& w = m.writer();
  Writer::Picture i = Pic(1, 0, 3);
  w.PictureHeader(i);
  for (u32 row = 0; row < 8; ++row) {
    w.Slice(row, 0);
    for (int column = 0; column < 8; ++column) {
      Writer::Macroblock mb = m.Intra(column, static_cast<int>(row), 1);
      if (column % 2) {
        mb.flags = kMbIntra | kMbQuant;
        mb.quantiser_scale_code = 0;
      }
      w.WriteMacroblock(mb);
    }
  }
  m.End();
  return w.bytes();
}

// D pictures (MPEG-1): DC-only macroblocks, each closed by end_of_macroblock.
std::vector<u8> DPictureStream() {
  Writer::Sequence sequence;
  sequence.mpeg2 = false;
  StreamMaker m(sequence, 61);
  for (int n = 0; n < 3; ++n) {
    Writer::Picture d = Pic(4, static_cast<u32>(n), 3);
    m.IntraPicture(d, n + 1);
  }
  m.End();
  return m.writer().bytes();
}

// Every code of Table B-14 (intra_vlc_format 0) and B-15 (intra_vlc_format 1) in intra blocks,
// and of B-14 in non-intra blocks with the first coefficient's short form, with escapes.
std::vector<u8> CoefficientStream(bool mpeg2) {
  static u8 flat[64];
  for (u8& v : flat) v = 16;
  Writer::Sequence sequence;
  sequence.mpeg2 = mpeg2;
  sequence.progressive_sequence = true;
  sequence.width = 176;
  sequence.height = 64;
  sequence.intra_matrix = flat;
  StreamMaker m(sequence, 71);
  Writer& w = m.writer();
  Random random{5};
  const auto codes_for = [&](int code_row) {
    Writer::Coefficient c;
    c.row = code_row;
    c.negative = random.Chance(50);
    return std::vector<Writer::Coefficient>{c};
  };
  // Quantiser code for a level: coefficients near 240 whatever the level.
  const auto scale_for = [](i32 level) {
    return static_cast<u32>(std::max(1, std::min(31, 120 / std::max(1, level))));
  };
  for (int vlc = 0; vlc < (mpeg2 ? 2 : 1); ++vlc) {
    const mpeg2::Vlc* table = vlc ? mpeg2::kCoefficientsB15 : mpeg2::kCoefficientsB14;
    Writer::Picture i = Pic(1, static_cast<u32>(vlc), 3);
    i.frame_pred_frame_dct = true;
    i.progressive_frame = true;
    i.intra_vlc_format = vlc == 1;
    w.PictureHeader(i);
    int code_row = 1;
    for (u32 row = 0; row < 4; ++row) {
      w.Slice(row, 4);
      for (int column = 0; column < 11; ++column) {
        Writer::Macroblock mb = m.Intra(column, static_cast<int>(row), vlc);
        i32 level = 1;
        for (int b = 0; b < 6; ++b) {
          if (code_row == 16) ++code_row;  // the escape is written below
          if (code_row < 113) {
            w.block_codes.push_back(codes_for(code_row));
            level = std::max(level, table[code_row].value & 255);
            ++code_row;
          } else {
            Writer::Coefficient e;
            e.escape = true;
            e.run = random.Range(0, 20);
            const int most = mpeg2 ? 300 : 255;
            e.level = random.Chance(50) ? random.Range(-most, -1) : random.Range(1, most);
            w.block_codes.push_back({e});
            level = std::max(level, std::abs(e.level));
          }
        }
        mb.flags = kMbIntra | kMbQuant;
        mb.quantiser_scale_code = scale_for(level);
        w.WriteMacroblock(mb);
      }
    }
  }
  // Non-intra blocks: forward prediction with (0, 0) plus every B-14 code after a first
  // coefficient in its short form.
  Writer::Picture p = Pic(2, 2, 3);
  p.frame_pred_frame_dct = true;
  p.progressive_frame = true;
  w.PictureHeader(p);
  int code_row = 1;
  for (u32 row = 0; row < 4; ++row) {
    w.Slice(row, 4);
    for (int column = 0; column < 11; ++column) {
      Writer::Macroblock mb;
      mb.flags = kMbForward | kMbPattern | kMbQuant;
      mb.pattern = 63;
      i32 level = 1;
      for (int b = 0; b < 6; ++b) {
        std::vector<Writer::Coefficient> block;
        Writer::Coefficient first;
        first.short_first = true;
        first.negative = random.Chance(50);
        block.push_back(first);
        if (code_row == 16) ++code_row;
        if (code_row < 113) {
          Writer::Coefficient c;
          c.row = code_row;
          c.negative = random.Chance(50);
          block.push_back(c);
          level = std::max(level, mpeg2::kCoefficientsB14[code_row].value & 255);
          ++code_row;
        }
        w.block_codes.push_back(block);
      }
      mb.quantiser_scale_code = scale_for(level);
      w.WriteMacroblock(mb);
    }
  }
  m.End();
  return w.bytes();
}

bool Save(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace zo2zori::testing

int main(int argc, char** argv) {
  using namespace zo2zori::testing;
  if (argc != 2) {
    std::fprintf(stderr, "usage: mpeg2_structure_streams <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::pair<const char*, std::function<std::vector<u8>()>> streams[] = {
      {"fields_top.m2v", [] { return FieldStream(128, 128, true, 1); }},
      {"fields_bottom.m2v", [] { return FieldStream(128, 128, false, 2); }},
      {"fields_odd_height.m2v", [] { return FieldStream(64, 208, true, 3); }},
      {"frames.m2v", FrameStream},
      {"concealment.m2v", ConcealmentStream},
      {"full_pel.m1v", FullPelStream},
      {"tall.m2v", TallStream},
      {"quantiser_zero.m2v", QuantiserZeroStream},
      {"d_pictures.m1v", DPictureStream},
      {"coefficients.m2v", [] { return CoefficientStream(true); }},
      {"coefficients.m1v", [] { return CoefficientStream(false); }},
  };
  for (const auto& [name, make] : streams) {
    if (!Save(folder + "/" + name, make())) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
      return 1;
    }
  }
  return 0;
}
