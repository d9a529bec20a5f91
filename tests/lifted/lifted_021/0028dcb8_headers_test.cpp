// The movie library's header parsers at their interface, reading video streams built bit by bit
// after ISO/IEC 13818-2 through the IPU stream model: the next-picture search with the sequence,
// group, picture and extension headers on the way, the header words compared with the reference
// script; the sequence header's reports and matrix loads, the sequence and display extensions,
// the picture coding extension's IPU_CTRL fields, the slice header tail, and the picture size
// with its frame buffers and the nine picture views; and short MPEG-1 and MPEG-2 streams through
// the runtime's IPU and DMA models, fed by the library's own input chain.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/movie/ipu_unit.h"
#include "tests/lifted/lifted_021/ipu_stream_model.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // the headers name only the fields they set

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;
using movie::kIpuCtrl;

// ---- video streams (ISO/IEC 13818-2) ----

struct SequenceHeader {
  // Each value goes out in a fixed number of bits, 12 for width and height, so 4095 is the largest
  // size that the header alone can carry. Larger sizes need the two extra bits of
  // SequenceExtension.
  u32 width = 720, height = 480, aspect = 2, frame_rate = 3, bit_rate = 0x3A98, vbv = 112, constrained = 0;
  bool load_intra = false, load_non_intra = false;
};
// h_ext and v_ext are the bits above the header's 12: a width of 0x2D0 with h_ext 1 stands for
// 0x12D0.
struct SequenceExtension {
  u32 profile = 0x48, progressive = 0, chroma = 1, h_ext = 0, v_ext = 0, rate_ext = 0, vbv_ext = 0, low_delay = 0,
      rate_n = 0, rate_d = 0;
};
struct DisplayExtension {
  u32 format = 5, colour = 1, primaries = 1, transfer = 1, matrix = 1, w = 704, h = 480;
};
// The forward pair is written for types 2 and 3 and the backward pair for type 3 alone. For type 1
// the values here have no effect on the stream.
struct PictureHeader {
  u32 temporal = 0, type = 1, vbv_delay = 0xFFFF, full_f = 0, f_code = 7, full_b = 0, b_code = 7;
};
// The four f codes differ by default, so a parser that stores them in the wrong order fails the
// comparison with the reference.
struct PictureCoding {
  u32 f00 = 1, f01 = 2, f10 = 3, f11 = 4, dc = 2, structure = 3, tff = 1, fpfd = 1, concealment = 0, q_scale = 1,
      vlc = 1, scan = 0, rff = 0, c420 = 1, progressive = 0, composite = 0;
  // These five go into the stream only when composite is 1.
  u32 v_axis = 1, field_sequence = 5, sub_carrier = 1, burst = 0x55, phase = 0xA7;
};

// Builds a stream field by field, most of it at odd bit positions. Only start codes are byte
// aligned, so headers may end anywhere and the next StartCode fills the gap with zero bits.
class VideoStream {
 public:
  // Aligning first puts the prefix on a byte boundary. A type 1 picture header without extra bytes
  // takes 32 + 10 + 3 + 16 + 1 = 62 bits, so the next start code is preceded by two zero bits.
  void StartCode(u32 code) {
    Align();
    Put(0x000001, 24);
    Put(code, 8);
  }
  // Without matrices the header is 96 bits, exactly 12 bytes. Each matrix directly follows its own
  // load flag, so the second flag sits 512 bits later when the first matrix is present.
  void Sequence(const SequenceHeader& s) {
    StartCode(0xB3);
    Put(s.width, 12);
    Put(s.height, 12);
    Put(s.aspect, 4);
    Put(s.frame_rate, 4);
    Put(s.bit_rate, 18);
    Put(1, 1);
    Put(s.vbv, 10);
    Put(s.constrained, 1);
    Put(s.load_intra, 1);
    if (s.load_intra) Matrix(0x10);
    Put(s.load_non_intra, 1);
    if (s.load_non_intra) Matrix(0x20);
  }
  void Extension(const SequenceExtension& e) {
    StartCode(0xB5);
    // The identifier comes right after the start code. The extension loop reads it and uses it as
    // the index into the handler table, so the handler itself starts 36 bits after the beginning
    // of the extension.
    Put(1, 4);
    Put(e.profile, 8);
    Put(e.progressive, 1);
    Put(e.chroma, 2);
    Put(e.h_ext, 2);
    Put(e.v_ext, 2);
    Put(e.rate_ext, 12);
    Put(1, 1);
    Put(e.vbv_ext, 8);
    Put(e.low_delay, 1);
    Put(e.rate_n, 2);
    Put(e.rate_d, 5);
  }
  void Display(const DisplayExtension& d) {
    StartCode(0xB5);
    Put(2, 4);
    Put(d.format, 3);
    // The flag decides whether the three colour bytes exist. Without them the size follows at
    // once, so a parser that ignored the flag would take its width from the wrong bits.
    Put(d.colour, 1);
    if (d.colour) {
      Put(d.primaries, 8);
      Put(d.transfer, 8);
      Put(d.matrix, 8);
    }
    Put(d.w, 14);
    Put(1, 1);
    Put(d.h, 14);
  }
  // An extension of another identifier with a few bytes of its own.
  void OtherExtension(u32 id) {
    // Sixteen bits follow the start code, which keeps the stream aligned. The twelve after the
    // identifier stay unread by a handler that merely reports, and the search for the next start
    // code has to pass over them.
    StartCode(0xB5);
    Put(id, 4);
    Put(0xABC, 12);
  }
  void Group() {
    StartCode(0xB8);
    Put(0x1234567, 25);
    Put(1, 1);
    Put(0, 1);
  }
  // The bytes go out unchanged, so the caller must not include 00 00 01, which would read as a new
  // start code.
  void UserData(std::vector<u8> bytes) {
    StartCode(0xB2);
    for (const u8 x : bytes) Put(x, 8);
  }
  void Picture(const PictureHeader& p, u32 extra_bytes = 0) {
    StartCode(0x00);
    Put(p.temporal, 10);
    Put(p.type, 3);
    Put(p.vbv_delay, 16);
    if (p.type == 2 || p.type == 3) {
      Put(p.full_f, 1);
      Put(p.f_code, 3);
    }
    if (p.type == 3) {
      Put(p.full_b, 1);
      Put(p.b_code, 3);
    }
    // Extra information is a chain: a 1 bit announces another byte and a 0 bit ends the chain. Two
    // extra bytes therefore cost 2 * 9 + 1 = 19 bits, and none still costs the single 0 bit
    // written after the loop.
    for (u32 i = 0; i < extra_bytes; ++i) {
      Put(1, 1);
      Put(0x5A + i, 8);
    }
    Put(0, 1);
  }
  // The body is 4 + 16 + 2 + 2 + 10 = 34 bits, and the composite fields add 20 more. Tests that
  // check the stream position after the parser depend on the first sum.
  void Coding(const PictureCoding& p) {
    StartCode(0xB5);
    Put(8, 4);
    for (const u32 f : {p.f00, p.f01, p.f10, p.f11}) Put(f, 4);
    Put(p.dc, 2);
    Put(p.structure, 2);
    for (const u32 b :
         {p.tff, p.fpfd, p.concealment, p.q_scale, p.vlc, p.scan, p.rff, p.c420, p.progressive, p.composite}) {
      Put(b, 1);
    }
    if (p.composite) {
      Put(p.v_axis, 1);
      Put(p.field_sequence, 3);
      Put(p.sub_carrier, 1);
      Put(p.burst, 7);
      Put(p.phase, 8);
    }
  }
  // A slice with some coded bytes (none of them a start code).
  void Slice(u32 row, u32 bytes = 12) {
    // The row is itself the start code value, so row 3 gives the code 0x103 that the extension
    // loop returns.
    StartCode(row);
    // The bytes climb from 0x81 in steps of 3 and are never zero within the range, so no start
    // code prefix can form. The count may be at most 43, since 0x81 + 3 * 42 = 0xFF; the longest
    // slice here has 40.
    for (u32 i = 0; i < bytes; ++i) Put(0x81 + 3 * i, 8);
  }
  void End() { StartCode(0xB7); }
  void Bits(u64 v, int n) { Put(v, n); }
  // All writing passes through here to keep bits_ in step with the writer. A write made directly
  // on w_ would make Align pad by the wrong amount.
  void Put(u64 v, int n) {
    w_.Bits(v, n);
    bits_ += static_cast<u64>(n);
  }
  void Align() {
    while (fill_bits() != 0) Put(0, 1);
  }
  // The stream padded to a whole byte, and zero bytes after it, so that every read of 32 bits at
  // the end has data.
  std::vector<u8> Bytes() {
    Align();
    // The zero tail is added to a separate vector, so the stream itself gains no more than the
    // alignment bits and can still be extended after this call.
    std::vector<u8> b = w_.bytes();
    b.insert(b.end(), 16, 0);
    return b;
  }

 private:
  // The values run from seed to seed + 63. With the seeds 0x10 and 0x20 the two matrices differ at
  // each index, so loading one in place of the other is noticed.
  void Matrix(u8 seed) {
    for (u32 i = 0; i < 64; ++i) Put(static_cast<u8>(seed + i), 8);
  }
  int fill_bits() const { return static_cast<int>(bits_ % 8); }
  BitWriter w_;
  u64 bits_ = 0;  // bits written (the writer keeps its partial byte to itself)
};

// ---- the chain of rows ----

constexpr u32 kMatrixCallback2 = kCallbacks + 0x20, kMatrixCallback3 = kCallbacks + 0x30,
              kStampCallback = kCallbacks + 0x50;
constexpr u32 kPoolSpace = 0x00800000, kPoolBytes = 0x00400000;

// The library's parsers with their real callees in this slice; the group header, the other
// extension handlers and the per-picture derivation of the other slice stood in for. The callbacks
// of types 2 and 3 record (the IPU transfers they would save and restore are not modelled), type 5
// stores two time stamps.
struct Parsers {
  GuestTable table;
  StandIns stand_ins;
  std::vector<std::unique_ptr<ScriptedRegister>> dma;
  // Lays out the guest memory that the parsers expect, so it has to run after ResetRuntime in
  // tests that reset, and before a test changes single words of the work area.
  Parsers() {
    UseRows(table, {kNextPicture,
                    kSequenceHeader,
                    kFrameBuffers,
                    kViews,
                    kDescriptorSize,
                    kLoadMatrix,
                    kSequenceExtension,
                    kDisplayExtension,
                    kReportOnly[0],
                    kReportOnly[1],
                    kReportOnly[2],
                    kReportOnly[3],
                    kBitstreamMode,
                    kIssue,
                    kWaitIdle,
                    kWaitResult,
                    kShow,
                    kSkip,
                    kGet,
                    kNextStartCode,
                    kPictureHeader,
                    kExtensions,
                    kPictureCoding,
                    kExtraInformation,
                    kSliceHeader,
                    kInvoke,
                    kPoolRelease,
                    kPoolAlloc});
    // The reports are recorded, not printed. Tests read the first argument of each call as the
    // message to learn what the library complained about.
    stand_ins.Add(kReport, StandIns::Returns(1));
    stand_ins.Add(kPictureDerive, StandIns::Returns(0x3E10));
    for (const u32 a : {game::kGroupHeader, game::kQuantExtension, game::kDisplayExtension, game::kExtension4})
      stand_ins.Add(a);
    stand_ins.Add(kMatrixCallback2, StandIns::Returns(1));
    stand_ins.Add(kMatrixCallback3, StandIns::Returns(1));
    // The library must hand over a record with type 5 and both stamps set to all ones. The values
    // stored here have to turn up in the two picture time stamp words, which proves that the
    // library copies them back from the record after the call.
    stand_ins.Add(kStampCallback, [](Context& c) {
      const u32 record = static_cast<u32>(c.gpr[lifted::kA1]);
      EXPECT_EQ(Get32(record), 5u);
      EXPECT_EQ(Get64(record + 8), ~0ull);
      EXPECT_EQ(Get64(record + 16), ~0ull);
      Put64(record + 8, 0x0000000123456789ull);
      Put64(record + 16, 0x00000000FEDCBA98ull);
      c.gpr[lifted::kV0] = 1;
    });
    // The three registers of the DMA channel that feeds the IPU. They are held here so that they
    // stay in place as long as the parsers can be called.
    for (const u32 a : {kD4Chcr, kD4Madr, kD4Qwc}) dma.push_back(std::make_unique<ScriptedRegister>(a));
    LayDecoder();
    // Clears the work area up to and including the word at 0x114. It must come before the words
    // below are set, or it would wipe them.
    Poison(kWork, 0x118, 0);
    // Callback slots lie at 0x0C + 8 * type in the work area: type 2 at 0x1C, type 3 at 0x24 and
    // type 5 at 0x34.
    Put32(kWork + 0x1C, kMatrixCallback2);
    Put32(kWork + 0x24, kMatrixCallback3);
    // The four pool words are the start, the size in bytes, the next free address and the mark to
    // which the pool is released before new frame buffers are taken.
    Put32(kWork + 0x108, kPoolSpace);
    Put32(kWork + 0x10C, kPoolBytes);
    Put32(kWork + 0x110, kPoolSpace + 0x40);
    Put32(kWork + 0x114, kPoolSpace + 0x40);  // the mark
    LayStaleTable();
    Put32(game::kStale, 1);
    // The extension handlers by identifier, as the game's table would name them.
    const u32 handlers[11] = {kReportOnly[0],    kSequenceExtension, kDisplayExtension, game::kQuantExtension,
                              game::kExtension4, kReportOnly[1],     kReportOnly[2],    game::kDisplayExtension,
                              kPictureCoding,    kReportOnly[3],     kReportOnly[0]};
    // The index is the extension identifier: 1 selects the sequence extension, 2 the display
    // extension and 8 the picture coding extension. Identifiers above ten use entry 0, which holds
    // the same handler as entry 10.
    for (u32 i = 0; i < 11; ++i) Put32(game::kExtensionHandlers + 4 * i, handlers[i]);
    // The nine slots point at consecutive records, the same layout that ExpectViews walks, so the
    // views written through the slots can be found by index.
    for (u32 k = 0; k < 9; ++k) Put32(game::kFrameSlot0 + 4 * k, game::kDescriptors + kDescriptorBytes * k);
  }
  // Kept out of the constructor because the time stamps stay all ones without a type 5 callback,
  // and one test checks exactly that.
  void StampCallback() { Put32(kWork + 0x0C + 8 * 5, kStampCallback); }
};

// Returns the picture type, or 0 at the sequence end. Each call gets a fresh context, so what
// carries over to the next picture is guest memory and the position in the stream.
u64 NextPicture() {
  Context ctx = NewGuestContext();
  return CallGuest(ctx, kNextPicture, Returns::kWord).v0;
}

// The reference's words after each picture: picture n -> {address -> value}.
std::vector<std::map<u32, u32>> ReferenceHeaders(const std::vector<u8>& stream, int pictures) {
  const std::string file = WriteTemporary("video.m2v", stream);
  std::istringstream out(RunReference({"headers", "--stream", file, "--pictures", std::to_string(pictures)}));
  // The output is already held in the string stream, so the file can go before parsing begins.
  std::remove(file.c_str());
  std::vector<std::map<u32, u32>> result;
  std::string word;
  // The output is a series of words: "picture" and a number open a new map, and anything else is a
  // hexadecimal address followed by a decimal value. The number is dropped, as the order gives the
  // index. A value before the first "picture" would have no map to go into.
  while (out >> word) {
    if (word == "picture") {
      int n;
      out >> n;
      result.emplace_back();
      continue;
    }
    u32 value;
    out >> value;
    result.back()[static_cast<u32>(std::stoul(word, nullptr, 16))] = value;
  }
  return result;
}

void ExpectWords(const std::map<u32, u32>& words) {
  for (const auto& [address, value] : words) EXPECT_EQ(Get32(address), value) << "word " << Hex32(address);
}

TEST(Headers, PicturesOfAnMpeg2StreamLeaveTheHeaderWordsTheReferenceReads) {
  VideoStream v;
  v.Sequence({.width = 720, .height = 480, .bit_rate = 0x2FFFF, .vbv = 0x3FF, .load_intra = true});
  v.Extension({.profile = 0x48,
               .progressive = 0,
               .h_ext = 0,
               .v_ext = 0,
               .rate_ext = 0x123,
               .vbv_ext = 0x45,
               .rate_n = 2,
               .rate_d = 17});
  v.Display({.colour = 1, .primaries = 5, .transfer = 6, .matrix = 7});
  v.UserData({0x11, 0x22, 0x33});
  v.Group();
  v.Picture({.temporal = 2, .type = 1}, 2);
  v.Coding({.dc = 1, .structure = 3, .q_scale = 1, .vlc = 0, .scan = 1, .composite = 1});
  v.Slice(1);
  v.Slice(2);
  v.Picture({.temporal = 0, .type = 3, .full_f = 1, .f_code = 2, .full_b = 0, .b_code = 5});
  v.Coding({.f00 = 5, .dc = 3, .structure = 1, .tff = 0, .q_scale = 0, .vlc = 1, .scan = 0});
  v.UserData({0x44});
  v.Slice(1);
  v.Picture({.temporal = 5, .type = 2, .full_f = 0, .f_code = 3});
  v.Coding({.structure = 2, .progressive = 1});
  v.Slice(7);
  // A second sequence header in mid-stream with another size and the other matrix flag. The fourth
  // picture's words must reflect it, and none of the first header's values may linger where the
  // new one supplies its own.
  v.Sequence({.width = 352, .height = 288, .load_non_intra = true});
  v.Extension({.profile = 0x58, .progressive = 1, .h_ext = 0});
  v.Display({.colour = 0, .w = 352, .h = 288});
  v.Picture({.temporal = 9, .type = 1});
  v.Coding({.dc = 0, .structure = 3});
  v.Slice(1);
  v.End();
  const std::vector<u8> bytes = v.Bytes();
  const auto reference = ReferenceHeaders(bytes, 4);
  // The size is checked before the loop because reference[n] would otherwise read past the end.
  ASSERT_EQ(reference.size(), 4u);
  Parsers parsers;
  parsers.StampCallback();
  IpuStream ipu(bytes);
  ipu.Delays(2, 3);
  const u32 types[4] = {1, 3, 2, 1};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    EXPECT_EQ(NextPicture(), types[n]);
    ExpectWords(reference[n]);
    EXPECT_EQ(Get64(game::kPictureTimeStamp0), 0x0000000123456789ull);
    EXPECT_EQ(Get64(game::kPictureTimeStamp1), 0x00000000FEDCBA98ull);
  }
  EXPECT_EQ(NextPicture(), 0u) << "the sequence end";
  // The call that reaches the sequence end must return without asking for time stamps, so the
  // count stays at one for each of the four pictures.
  EXPECT_EQ(parsers.stand_ins.Calls(kStampCallback).size(), 4u) << "none at the end";
  EXPECT_EQ(parsers.stand_ins.Calls(game::kGroupHeader).size(), 1u);
  EXPECT_EQ(parsers.stand_ins.Calls(kPictureDerive).size(), 4u);
  EXPECT_EQ(Get32(kWork + 0xD4), 3u) << "the structure of the first coding extension after the second sequence header";
  EXPECT_TRUE(parsers.stand_ins.Calls(kReport).empty());
}

TEST(Headers, AnMpeg1StreamGetsItsImpliedPictureFieldsAndTheReferencesSizes) {
  VideoStream v;
  v.Sequence({.width = 720, .height = 480});
  v.Group();
  v.Picture({.temporal = 0, .type = 1});
  v.Slice(1);
  v.Picture({.temporal = 1, .type = 2, .full_f = 1, .f_code = 1});
  v.Slice(1);
  v.End();
  const std::vector<u8> bytes = v.Bytes();
  const auto reference = ReferenceHeaders(bytes, 2);
  ASSERT_EQ(reference.size(), 2u);
  Parsers parsers;
  IpuStream ipu(bytes);
  // There is no sequence extension in this stream to set the flag, so it starts from 0 and the
  // parsers take the MPEG-1 path.
  Put32(game::kMpeg2, 0);
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    EXPECT_EQ(NextPicture(), n == 0 ? 1u : 2u);
    ExpectWords(reference[n]);
    EXPECT_EQ(Get64(game::kPictureTimeStamp0), ~0ull) << "no type-5 callback";
    EXPECT_EQ(Get64(game::kPictureTimeStamp1), ~0ull);
  }
  // Two matrix loads from the defaults, each between a type-2 and a type-3 callback.
  EXPECT_TRUE(
      CallsInclude(parsers.stand_ins, {kMatrixCallback2, kMatrixCallback3, kMatrixCallback2, kMatrixCallback3}));
  EXPECT_EQ(parsers.stand_ins.Calls(kMatrixCallback2).size(), 2u);
  std::vector<u32> setiq;
  // Keeps SETIQ, which has 5 in the top four bits, and the all-zero BCLR word that clears the
  // input FIFO before it. Bit 27 tells the matrices apart: 0x50000000 loads the intra matrix and
  // 0x58000000 the non-intra one.
  for (const u32 w : ipu.Commands()) {
    if (w >> 28 == 5 || w == 0) setiq.push_back(w);
  }
  EXPECT_EQ(setiq, (std::vector<u32>{0, 0x50000000, 0, 0x58000000}));
}

// ---- the sequence header and its extensions ----

TEST(SequenceHeaders, SizesProfilesAndChromaFormatsAreReportedAndKeptAsRead) {
  struct Case {
    const char* what;
    SequenceHeader header;
    // An absent extension makes the stream MPEG-1, for which the MPEG-2 flag must end as 0 and the
    // chroma format as 1.
    std::optional<SequenceExtension> extension;
    // The expected messages in order, empty when the stream is accepted. A report does not stop
    // the parser: the values below are checked in the reported cases too.
    std::vector<u32> reports;
    // Sizes are as stored, extension bits included: 2 << 12 | 0x40 is 0x2040. That case expects no
    // report although 0x2040 is far above 2800, so the height limit applies to the header's own 12
    // bits.
    u32 horizontal, vertical, chroma;
  };
  // clang-format off
  const Case cases[] = {
      {"vertical 2800", {.width = 16, .height = 2800}, {}, {}, 16, 2800, 1},
      {"vertical 2801", {.width = 16, .height = 2801}, {}, {kTooTall}, 16, 2801, 1},
      {"Main profile at Main level", {.width = 0x2D0, .height = 64}, SequenceExtension{.profile = 0x48}, {}, 0x2D0, 64,
       1},
      {"Simple profile at Main level", {.width = 0x2D0, .height = 64}, SequenceExtension{.profile = 0x58}, {}, 0x2D0,
       64, 1},
      {"profile and level 0x44", {.width = 0x2D0, .height = 64}, SequenceExtension{.profile = 0x44}, {kProfileLevel},
       0x2D0, 64, 1},
      {"chroma format 2", {.width = 0x2D0, .height = 64}, SequenceExtension{.chroma = 2}, {kChromaNot420}, 0x2D0, 64,
       2},
      {"a horizontal size extension", {.width = 0x2D0, .height = 0x40}, SequenceExtension{.h_ext = 1, .v_ext = 2}, {},
       0x12D0,
       0x2040, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case starts from a clean runtime. Without this, the MPEG-2 flag or sizes left by one
    // case could satisfy the checks of the next.
    ResetRuntime();
    VideoStream v;
    v.Sequence(k.header);
    if (k.extension) v.Extension(*k.extension);
    v.Picture({});
    v.End();
    Parsers parsers;
    // The frame buffers of the largest cases do not fit: their reports are the pool's.
    Put32(kWork + 0x10C, 0x7FFFFFF0);
    IpuStream ipu(v.Bytes());
    Context ctx = NewGuestContext();
    CallGuest(ctx, kNextPicture, Returns::kWord);
    std::vector<u32> reports;
    for (const RecordedCall& call : parsers.stand_ins.Calls(kReport)) reports.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(reports, k.reports);
    EXPECT_EQ(Get32(0x0042FE20), k.horizontal);
    EXPECT_EQ(Get32(0x0042FE24), k.vertical);
    EXPECT_EQ(Get32(0x0042FE4C), k.chroma);
    EXPECT_EQ(Get32(game::kMpeg2), k.extension ? 1u : 0u);
    if (k.extension) {
      // The first write is examined below, so an empty list has to end the test here.
      ASSERT_FALSE(ipu.CtrlWrites().empty());
      EXPECT_EQ(ipu.CtrlWrites().front() & 0x00800000u, 0u) << "MP1 cleared: MPEG-2";
    }
  }
}

TEST(SequenceHeaders, ColourWordsKeepTheirValuesWithoutAColourDescription) {
  Parsers parsers;
  // A recognisable filler: if the parser wrote these words although the colour flag is 0, the 0x77
  // would be gone.
  for (const u32 a : {0x0042FE64u, 0x0042FE68u, 0x0042FE6Cu}) Put32(a, 0x77);
  VideoStream v;
  v.StartCode(0xB5);  // the identifier is the extension loop's
  v.Bits(2, 4);
  v.Bits(3, 3);
  v.Bits(0, 1);
  v.Bits(0x1234, 14);
  v.Bits(1, 1);
  v.Bits(0x2345, 14);
  IpuStream ipu(v.Bytes());
  // Skips the 32 bits of the start code and the 4 of the identifier, the place at which the
  // extension loop calls the handler.
  ipu.Position(36);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kDisplayExtension, Returns::kWord).v0, 0x2345u) << "display_vertical_size";
  EXPECT_EQ(Get32(0x0042FE5C), 3u);
  EXPECT_EQ(Get32(0x0042FE60), 0u);
  for (const u32 a : {0x0042FE64u, 0x0042FE68u, 0x0042FE6Cu}) EXPECT_EQ(Get32(a), 0x77u) << Hex32(a);
  EXPECT_EQ(Get32(game::kDisplayWidth), 0x1234u);
  EXPECT_EQ(Get32(game::kDisplayHeight), 0x2345u);
}

TEST(SequenceHeaders, AMatrixFromMemoryIsSentByIpuToBetweenTheTypeTwoAndThreeCallbacks) {
  Parsers parsers;
  IpuStream ipu;
  // Copies the first four bytes of the record at the moment of the call. They hold the callback
  // type as a little-endian word, so type 2 appears as 2, 0, 0, 0.
  parsers.stand_ins.Capture(kMatrixCallback2, {StandIns::AtRegister(lifted::kA1, 4)});
  parsers.stand_ins.Capture(kMatrixCallback3, {StandIns::AtRegister(lifted::kA1, 4)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x58000000, 0x0042FDC0});
  CallGuest(ctx, kLoadMatrix);
  // An assertion, because the lines below index the first recorded call of both callbacks.
  ASSERT_TRUE(CallsAre(parsers.stand_ins, {kMatrixCallback2, kMatrixCallback3}));
  EXPECT_EQ(parsers.stand_ins.Calls(kMatrixCallback2)[0].windows[0], (std::vector<u8>{2, 0, 0, 0}));
  EXPECT_EQ(parsers.stand_ins.Calls(kMatrixCallback3)[0].windows[0], (std::vector<u8>{3, 0, 0, 0}));
  EXPECT_EQ(parsers.stand_ins.Calls(kMatrixCallback2)[0].Arg(0), kRecord);
  EXPECT_EQ(ipu.Commands(), (std::vector<u32>{0x00000000, 0x58000000}));
  std::string dma;
  // Only writes are kept, in order: the address, then 4 quadwords, which is the 64 bytes of a
  // matrix, then the channel control. The control word must come last because its bit 8 starts the
  // transfer, and bit 0 sets the direction out of memory.
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') dma += Hex32(a.address) + "=" + Hex32(static_cast<u32>(a.value)) + " ";
  }
  EXPECT_EQ(dma, "0x1000B410=0x0042FDC0 0x1000B420=0x00000004 0x1000B400=0x00000101 ");
}

// ---- picture-level headers ----

TEST(PictureHeaders, TheCodingExtensionSetsTheIpuPictureParametersAndLatchesTheFirstStructure) {
  Parsers parsers;
  IpuStream ipu;
  struct Case {
    PictureCoding coding;
    // The DC precision sits in bits 16 and 17, the scan in bit 20, the VLC format in bit 21 and
    // the quantiser scale type in bit 22. The first case gives 3 << 16 | 1 << 20 | 1 << 21 | 1 <<
    // 22 = 0x730000.
    u32 parameters;  // IPU_CTRL bits 16-23 after it
    u32 latched;
  };
  const Case cases[] = {
      {{.dc = 3, .structure = 1, .q_scale = 1, .vlc = 1, .scan = 1}, 0x00730000, 1},
      {{.dc = 0, .structure = 3, .q_scale = 0, .vlc = 0, .scan = 0}, 0x00000000, 1},
      {{.dc = 2, .structure = 2, .q_scale = 0, .vlc = 1, .scan = 0}, 0x00220000, 1},
  };
  // Zero means that no structure has been latched. The first case stores 1, and the structures 3
  // and 2 that follow must leave it alone, so this word is not reset between cases.
  Put32(kWork + 0xD4, 0);
  for (const Case& k : cases) {
    VideoStream v;
    v.Coding(k.coding);
    const std::vector<u8> bytes = v.Bytes();
    IpuStream stream(bytes);
    stream.Position(36);
    Context ctx = NewGuestContext();
    CallGuest(ctx, kPictureCoding, Returns::kWord);
    EXPECT_EQ(stream.CtrlParameters(), k.parameters);
    EXPECT_EQ(stream.CtrlWrites().size(), 4u) << "one read-modify-write per field";
    EXPECT_EQ(Get32(game::kPictureStructure), k.coding.structure);
    EXPECT_EQ(Get32(kWork + 0xD4), k.latched);
    // The 32 and 4 bits skipped above, then four f codes, two 2-bit fields and ten flags, 66 bits
    // in all. The padding up to the next byte must be left for the start code search.
    EXPECT_EQ(stream.Position(), 36u + 16 + 4 + 10) << "nothing past the extension";
  }
}

TEST(PictureHeaders, TheCompositeDisplayFieldsAreReadOnlyWhenFlagged) {
  Parsers parsers;
  for (const u32 a : {0x0042FED0u, 0x0042FED4u, 0x0042FED8u, 0x0042FEDCu, 0x0042FEE0u}) Put32(a, 0x99);
  // The order matters: the pass without the composite fields has to come first, while the filler
  // 0x99 is still in place, as the second pass overwrites it.
  for (const u32 composite : {0u, 1u}) {
    VideoStream v;
    v.Coding({.composite = composite});
    IpuStream ipu(v.Bytes());
    ipu.Position(36);
    Context ctx = NewGuestContext();
    // The handler returns the last field that it read: the burst phase when the fields are
    // present, otherwise the composite flag itself, which is 0.
    EXPECT_EQ(CallGuest(ctx, kPictureCoding, Returns::kWord).v0, composite ? 0xA7u : 0u);
    const std::vector<u32> expected = composite ? std::vector<u32>{1, 5, 1, 0x55, 0xA7}
                                                : std::vector<u32>{0x99, 0x99, 0x99, 0x99, 0x99};
    u32 i = 0;
    for (const u32 a : {0x0042FED0u, 0x0042FED4u, 0x0042FED8u, 0x0042FEDCu, 0x0042FEE0u})
      EXPECT_EQ(Get32(a), expected[i++]);
  }
}

TEST(PictureHeaders, TheSliceHeaderTailConsumesItsFieldsAndTheExtraInformation) {
  struct Case {
    const char* what;
    u32 scale, flag, intra, extra;
    // The stream position expected afterwards: with two extra bytes 5 + 1 + 1 + 7 + 18 + 1 = 33
    // bits, and 6 when the flag is 0 and nothing follows it.
    u64 bits;
  };
  const Case cases[] = {
      {"intra_slice_flag 1 and two extra bytes", 17, 1, 1, 2, 5 + 1 + 1 + 7 + 2 * 9 + 1},
      {"intra_slice_flag 1, no extra bytes", 3, 1, 0, 0, 5 + 1 + 1 + 7 + 1},
      {"intra_slice_flag 0", 31, 0, 0, 0, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Parsers parsers;
    VideoStream v;
    v.Bits(k.scale, 5);
    v.Bits(k.flag, 1);
    if (k.flag) {
      v.Bits(k.intra, 1);
      v.Bits(0x7F, 7);
      // Nine bits at once: the leading 1 of 0x100 announces the byte, and the low eight bits are
      // the byte.
      for (u32 i = 0; i < k.extra; ++i) v.Bits(0x100 | (0x3C + i), 9);
      v.Bits(0, 1);
    }
    // Bits that belong to no header field. A parser that reads too far consumes some of them and
    // fails the position check.
    v.Bits(0x2AAAAAAA, 30);
    IpuStream ipu(v.Bytes());
    // Starts at a value that no case expects, so the case without the flag passes only if the
    // parser clears the word to 0.
    Put32(0x004305C0, 5);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kSliceHeader, Returns::kWord).v0, 0u);
    EXPECT_EQ(ipu.Position(), k.bits);
    // The step that reads the closing 0 bit counts as well: two extra bytes take three steps and
    // none takes one. With the flag at 0 the routine is not entered.
    EXPECT_EQ(heads.Count(kExtraInformation), k.flag ? k.extra + 1 : 0) << "one unit a step of the extra information";
    EXPECT_EQ(Get32(game::kQuantiserScaleCode), k.scale);
    EXPECT_EQ(Get32(0x004305C0), k.intra);
  }
}

TEST(PictureHeaders, ExtensionIdentifiersAboveTenGoToEntryZeroAndAnyOtherStartCodeEndsTheLoop) {
  Parsers parsers;
  VideoStream v;
  v.OtherExtension(15);
  v.OtherExtension(11);
  v.OtherExtension(5);
  v.OtherExtension(6);
  // A run of zeros that ends in 02 and not 01, so the search must pass over it and find the
  // extension behind it.
  v.UserData({0x00, 0x00, 0x00, 0x02});
  v.OtherExtension(9);
  v.Slice(3);
  IpuStream ipu(v.Bytes());
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kExtensions, Returns::kWord).v0, 0x103u);
  std::vector<u32> reports;
  for (const RecordedCall& call : parsers.stand_ins.Calls(kReport)) reports.push_back(static_cast<u32>(call.Arg(0)));
  // The first two entries come from identifiers 15 and 11, both sent to entry 0. Identifiers 5, 6
  // and 9 then follow with their own messages, in stream order.
  EXPECT_EQ(reports, (std::vector<u32>{kReportOnlyMessages[0], kReportOnlyMessages[0], kReportOnlyMessages[1],
                                       kReportOnlyMessages[2], kReportOnlyMessages[3]}));
  EXPECT_EQ(ipu.Bits32(ipu.Position()), 0x00000103u) << "the slice start code is not consumed";
}

// ---- picture size and frame buffers ----

// The views the frame-buffer set-up must leave, from the game's formula.
void ExpectViews(u32 w, u32 h, u32 mb_w, u32 mb_h, const u32 buffers[3]) {
  // A 4:2:0 macroblock takes 384 bytes, 256 of luma and 128 of chroma. The halving is done on the
  // macroblock count and rounds down: 45 * 15 = 675 gives 337, so the offset is 129408 and not
  // half of the buffer size.
  const u32 half = (mb_w * mb_h / 2) * 384;
  // Keeps the low 28 bits of the address and moves it into the uncached segment: 0x00800040
  // becomes 0x20800040.
  const auto ua = [](u32 x) { return (x & 0x0FFFFFFF) | 0x20000000; };
  // Records 0 to 2 view the three buffers at full height, 3 to 5 view the same start addresses at
  // half height, and 6 to 8 view the second halves at half height.
  for (u32 k = 0; k < 9; ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    const u32 record = game::kDescriptors + kDescriptorBytes * k;
    const u32 height = k < 3 ? h : h / 2;
    EXPECT_EQ(Get32(record + 0x00), ua(buffers[k % 3] + (k >= 6 ? half : 0)));
    EXPECT_EQ(Get32(record + 0x04), w);
    EXPECT_EQ(Get32(record + 0x08), height);
    EXPECT_EQ(Get32(record + 0x0C), w >> 4);
    EXPECT_EQ(Get32(record + 0x10), height >> 4);
    EXPECT_EQ(Get32(record + 0x14), 0xCDCDCDCDu) << "the rest of the record is the decoder's";
  }
}

TEST(FrameBuffers, TheSizeGivesTheMacroblockCountsAndThreeBuffersWithNineViews) {
  struct Case {
    const char* what;
    // Interlaced MPEG-2 rounds the height up to 32 lines, the other kinds to 16. A height of 490
    // thus gives 32 macroblock rows when interlaced and 31 when progressive, and MPEG-1 ignores
    // the progressive word, so 240 stays at 15.
    u32 mpeg2, progressive, width, height;
    u32 mb_w, mb_h;
  };
  // clang-format off
  const Case cases[] = {
      {"720 x 480 MPEG-1", 0, 0, 720, 480, 45, 30},
      {"720 x 480 interlaced MPEG-2", 1, 0, 720, 480, 45, 30},
      {"vertical 490 interlaced", 1, 0, 720, 490, 45, 32},
      {"vertical 490 progressive", 1, 1, 720, 490, 45, 31},
      {"an odd count: 720 x 240", 0, 0, 720, 240, 45, 15},
      {"sizes not multiples of 16", 0, 0, 705, 241, 45, 16},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kFrameBuffers, kViews, kDescriptorSize, kPoolRelease, kPoolAlloc});
    StandIns stand_ins;
    stand_ins.Add(kReport);
    LayDecoder();
    // Both words start at 0, so the aligned size found there at the end must come from this call.
    Put32(kRecord + 0x00, 0);
    Put32(kRecord + 0x04, 0);
    Put32(kWork + 0x108, kPoolSpace);
    Put32(kWork + 0x10C, kPoolBytes);
    // The next free address lies well beyond the mark. Buffers that start at kPoolSpace + 0x40
    // show that the pool was first released to the mark at 0x20 and the address then rounded up to
    // 64 bytes.
    Put32(kWork + 0x110, kPoolSpace + 0x1000);
    Put32(kWork + 0x114, kPoolSpace + 0x20);  // the mark
    Poison(game::kDescriptors, 9 * kDescriptorBytes);
    Put32(game::kMpeg2, k.mpeg2);
    Put32(game::kProgressiveSequence, k.progressive);
    Put32(0x0042FE20, k.width);
    Put32(0x0042FE24, k.height);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, kFrameBuffers);
    const u32 w = k.mb_w * 16, h = k.mb_h * 16;
    EXPECT_EQ(Get32(game::kMbWidth), k.mb_w);
    EXPECT_EQ(Get32(game::kMbHeight), k.mb_h);
    EXPECT_EQ(Get32(0x0042FE0C), w);
    EXPECT_EQ(Get32(0x0042FE10), h);
    EXPECT_EQ(Get32(0x0042FE14), w >> 1);
    EXPECT_EQ(Get32(0x0042FE18), h >> 1);
    EXPECT_EQ(Get32(kRecord + 0x00), w);
    EXPECT_EQ(Get32(kRecord + 0x04), h);
    // 384 is six times 64, so the size is a multiple of 64 in each case and the buffers follow one
    // another without gaps.
    const u32 size = k.mb_w * k.mb_h * 384;
    // From the mark, 64-byte aligned, one after another.
    const u32 buffers[3] = {kPoolSpace + 0x40, kPoolSpace + 0x40 + (size + 63) / 64 * 64,
                            kPoolSpace + 0x40 + 2 * ((size + 63) / 64 * 64)};
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get32(kWork + 0xFC + 4 * i), buffers[i]);
    ExpectViews(w, h, k.mb_w, k.mb_h, buffers);
    // MPEG-1 has no extensions to supply these fields, so the frame buffer set-up must fill in
    // fixed values for them. For MPEG-2 they belong to the extension parsers and are not checked
    // here.
    if (k.mpeg2 == 0) {
      const std::pair<u32, u32> implied[] = {{0x0042FEAC, 3}, {0x0042FEB4, 1}, {0x0042FE6C, 5},
                                             {0x0042FE48, 1}, {0x0042FE4C, 1}, {0x0042FEC8, 1}};
      for (const auto& [a, value] : implied) EXPECT_EQ(Get32(a), value) << Hex32(a);
    }
    EXPECT_TRUE(stand_ins.Order().empty());
  }
  // The game's figures for 720 x 480: 518400 bytes a buffer, the second half at 259200.
  EXPECT_EQ(45u * 30 * 384, 518400u);
}

TEST(FrameBuffers, TheSameAlignedSizeKeepsBuffersAndViewsAndAnotherReallocatesFromTheMark) {
  GuestTable table;
  UseRows(table, {kFrameBuffers, kViews, kDescriptorSize, kPoolRelease, kPoolAlloc});
  StandIns stand_ins;
  stand_ins.Add(kReport);
  LayDecoder();
  Put32(kWork + 0x108, kPoolSpace);
  Put32(kWork + 0x10C, kPoolBytes);
  Put32(kWork + 0x110, kPoolSpace);
  Put32(kWork + 0x114, kPoolSpace);
  Put32(game::kMpeg2, 0);
  // Runs the set-up for one size. The record, the pool and the views live in guest memory and
  // carry over from one run to the next, which is what this test depends on.
  const auto run = [](u32 width, u32 height) {
    Put32(0x0042FE20, width);
    Put32(0x0042FE24, height);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, kFrameBuffers);
  };
  run(352, 240);
  const std::vector<u8> views = GetBytes(game::kDescriptors, 9 * kDescriptorBytes);
  const u32 first = Get32(kWork + 0xFC);
  // If the second run allocated again, it would release the pool to the mark and this value would
  // be lost.
  Put32(kWork + 0x110, kPoolSpace + 0x300000);  // something allocated meanwhile
  // 350 rounds up to 352 and 236 to 240, so the comparison has to be made on the aligned size, not
  // on the size in the stream.
  run(350, 236);  // the same aligned size
  EXPECT_EQ(GetBytes(game::kDescriptors, 9 * kDescriptorBytes), views);
  EXPECT_EQ(Get32(kWork + 0x110), kPoolSpace + 0x300000u) << "the pool is not touched";
  run(720, 480);
  EXPECT_EQ(Get32(kWork + 0xFC), first) << "from the mark again";
  const u32 buffers[3] = {Get32(kWork + 0xFC), Get32(kWork + 0x100), Get32(kWork + 0x104)};
  EXPECT_EQ(buffers[1], first + 518400);
  // Once the records are overwritten, a third run that rewrote the same views would be visible,
  // which comparing equal contents could not show.
  Poison(game::kDescriptors, 9 * kDescriptorBytes);
  run(720, 480);
  EXPECT_EQ(Get32(game::kDescriptors), 0xCDCDCDCDu) << "same size: views not rewritten";
}

TEST(FrameBuffers, APoolTooSmallLeavesZeroInTheBufferWordsAndReportsEach) {
  GuestTable table;
  UseRows(table, {kFrameBuffers, kViews, kDescriptorSize, kPoolRelease, kPoolAlloc});
  StandIns stand_ins;
  stand_ins.Add(kReport);
  LayDecoder();
  Put32(kWork + 0x108, kPoolSpace);
  // The first buffer takes 518400 bytes and leaves 100, so the second and third requests both fail
  // and each is reported.
  Put32(kWork + 0x10C, 518400 + 100);  // room for one buffer
  Put32(kWork + 0x110, kPoolSpace);
  Put32(kWork + 0x114, kPoolSpace);
  Put32(game::kMpeg2, 0);
  Put32(0x0042FE20, 720);
  Put32(0x0042FE24, 480);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, kFrameBuffers);
  EXPECT_EQ(Get32(kWork + 0xFC), kPoolSpace);
  EXPECT_EQ(Get32(kWork + 0x100), 0u);
  EXPECT_EQ(Get32(kWork + 0x104), 0u);
  EXPECT_EQ(stand_ins.Calls(kReport).size(), 2u);
}

// ---- through the runtime's IPU model ----

// Every translated row of the movie library (both slices) in a strict table: the library runs
// for real over the runtime's IPU and DMA models, fed by its own IPU_TO chain.
struct WholeLibrary {
  GuestTable table;
  StandIns stand_ins;
  WholeLibrary() {
    LayDistinctCode();
    const FunctionEntry* rows = GameRows();
    for (u64 i = 0; i < GameRowCount(); ++i) {
      // Takes the rows of the library's address range and leaves out those that have no translated
      // function.
      if (rows[i].address >= 0x0028DCB8 && rows[i].address < 0x002959B8 && rows[i].function != nullptr) {
        AddGameRow(table, rows[i].address);
      }
    }
    table.Register();
    // The library's own report routine runs here, so a message would end in a call of printf. The
    // test counts those calls to show that nothing was reported.
    stand_ins.Add(game::kPrintf, StandIns::Returns(0));
    stand_ins.Add(game::kSprintf, StandIns::Returns(0));
  }
};

TEST(Headers, ShortStreamsThroughTheIpuModelLeaveTheHeaderWordsTheReferenceReads) {
  struct Case {
    const char* what;
    bool mpeg2;
    bool load_matrices;
  };
  for (const Case& k :
       {Case{"MPEG-2 with the stream's matrices", true, true}, Case{"MPEG-1 with the default matrices", false, false},
        Case{"MPEG-2 with the default matrices", true, false}}) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    VideoStream v;
    v.Sequence({.width = 352, .height = 240, .load_intra = k.load_matrices, .load_non_intra = k.load_matrices});
    if (k.mpeg2) {
      v.Extension({.profile = 0x48, .progressive = 0});
      v.Display({.colour = 1, .primaries = 1, .transfer = 1, .matrix = 1, .w = 352, .h = 240});
    }
    v.Group();
    v.Picture({.temporal = 1, .type = 1});
    if (k.mpeg2) v.Coding({.dc = 1, .structure = 3});
    v.Slice(1, 40);
    v.Picture({.temporal = 0, .type = 3, .full_f = 0, .f_code = 2, .full_b = 0, .b_code = 3});
    if (k.mpeg2) v.Coding({.f00 = 2, .f01 = 2, .f10 = 3, .f11 = 3, .dc = 1, .structure = 3});
    v.Slice(1, 40);
    v.Picture({.temporal = 3, .type = 2, .full_f = 0, .f_code = 2});
    if (k.mpeg2) v.Coding({.f00 = 2, .f01 = 2, .dc = 1, .structure = 3, .progressive = 1});
    v.Slice(1, 40);
    v.End();
    const std::vector<u8> bytes = v.Bytes();
    const auto reference = ReferenceHeaders(bytes, 3);
    ASSERT_EQ(reference.size(), 3u);

    InstallDevices();  // the IPU and DMA models
    WholeLibrary library;
    // The default matrices are read from guest memory when the stream brings none. The rising and
    // the constant pattern differ from each other and from the stream's matrices, so the final
    // check can tell which ones were loaded.
    for (u32 i = 0; i < 64; ++i) {
      Put8(game::kIntraDefaults + i, static_cast<u8>(8 + i));
      Put8(game::kNonIntraDefaults + i, 16);
    }
    LayStaleTable();
    Put32(game::kPredictionBase, 0x70000000);
    const u32 handlers[11] = {kReportOnly[0],    kSequenceExtension, kDisplayExtension, game::kQuantExtension,
                              game::kExtension4, kReportOnly[1],     kReportOnly[2],    game::kDisplayExtension,
                              kPictureCoding,    kReportOnly[3],     kReportOnly[0]};
    for (u32 i = 0; i < 11; ++i) Put32(game::kExtensionHandlers + 4 * i, handlers[i]);
    // sceMpegCreate over a work area large enough for three 352 x 240 frames.
    Context create = NewGuestContext();
    // The arguments are the record, the work area and its size. A 352 x 240 frame needs 22 * 15 *
    // 384 = 126720 bytes, so three take 380160 of the 0x200000 given.
    SetArgs(create, {kRecord, 0x00A00000, 0x00200000});
    u64 created = 0;
    ASSERT_EQ(Outcome([&] { created = CallGuest(create, game::kMpegCreate, Returns::kWord).v0; }), "returned");
    ASSERT_NE(created, 0u);
    // The stream into the IPU through the library's own input routine.
    constexpr u32 kData = 0x00900000;
    PutBytes(kData, bytes);
    Context input = NewGuestContext();
    // The byte count includes the zero tail added by Bytes, which leaves data behind the sequence
    // end for the last reads.
    SetArgs(input, {kRecord, kData, bytes.size()});
    ASSERT_EQ(Outcome([&] { CallGuest(input, kInput, Returns::kWord); }), "returned");
    const u32 types[3] = {1, 3, 2};
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE("picture " + std::to_string(n));
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      // The limit bounds the loop steps, so a parser that waits for input that never comes ends as
      // a failed outcome, with the last loop head in the message, and does not hang the test.
      heads.Refill(1000).Limit(200000);
      u64 type = 0;
      ASSERT_EQ(Outcome([&] { type = CallGuest(ctx, kNextPicture, Returns::kWord).v0; }), "returned")
          << "stopped at " << (heads.Heads().empty() ? 0 : heads.Heads().back());
      ASSERT_EQ(type, types[n]);
      ExpectWords(reference[n]);
    }
    Context last = NewGuestContext();
    LoopHeads heads(last);
    heads.Refill(1000).Limit(200000);
    // Starts at 1 so that a call that does not return cannot pass for the sequence end, which is
    // 0.
    u64 end = 1;
    EXPECT_EQ(Outcome([&] { end = CallGuest(last, kNextPicture, Returns::kWord).v0; }), "returned");
    EXPECT_EQ(end, 0u) << "the sequence end";
    EXPECT_TRUE(library.stand_ins.Calls(game::kPrintf).empty()) << "no report";
    // The matrices the IPU holds: the stream's (seeds 0x10 and 0x20) or the library's defaults.
    std::vector<u8> intra(64), non_intra(64);
    for (u32 i = 0; i < 64; ++i) {
      intra[i] = static_cast<u8>(k.load_matrices ? 0x10 + i : 8 + i);
      non_intra[i] = static_cast<u8>(k.load_matrices ? 0x20 + i : 16);
    }
    // Read after the last picture, so it shows what the matrix transfers left in the IPU model.
    // The order is that of the stream, byte i at index i.
    const ipu::Ipu& unit = ipu::Unit();
    EXPECT_EQ(std::vector<u8>(unit.intra_matrix.begin(), unit.intra_matrix.end()), intra);
    EXPECT_EQ(std::vector<u8>(unit.non_intra_matrix.begin(), unit.non_intra_matrix.end()), non_intra);
  }
}

}  // namespace
}  // namespace zo2zori::testing
