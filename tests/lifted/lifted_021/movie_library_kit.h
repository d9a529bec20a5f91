// What the tests of the movie library's slice (generated/guest/lifted_021/0028dcb8.cpp) share:
// strict tables of its rows over code that cannot be taken for a copy, the library's routine and
// data addresses, hand-laid decoder records, the game data the library reads (laid by the
// game's indexing), the rows of the stream bit reader of the library's other slice, a
// program-stream writer after ISO/IEC 13818-1, and the reference script beside these tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::movie {

// ---- the library's routines ----

// This slice.
inline constexpr u32 kStreamKey = 0x0028DCB8, kStreamOfKey = 0x0028DD48, kDemuxPlain = 0x0028E218,
                     kPackHeader = 0x0028E338, kSystemHeader = 0x0028E488, kPesHeader = 0x0028E4F8, kInit = 0x0028EA78,
                     kInput = 0x0028ED10, kGetDecodeMode = 0x0028EE40, kClearReferences = 0x0028EEC0,
                     kInvoke = 0x0028EF50, kInvokeInput = 0x0028EFA0, kSetValue = 0x0028EFC8, kClearValue = 0x0028EFE0,
                     kSetOutput = 0x0028EFF0, kWordCC = 0x0028F008, kWordD0 = 0x0028F018, kSubRecord = 0x0028F028,
                     kSubRecordAgain = 0x0028F038, kExchangeE8 = 0x0028F048, kSetF0 = 0x0028F058,
                     kPoolInit = 0x0028F070, kPoolMark = 0x0028F088, kPoolRelease = 0x0028F098, kPoolAlloc = 0x0028F0A8,
                     kPoolLeft = 0x0028F110, kMpeg1Mode = 0x0028F5E0, kPredictionJobs = 0x0028F678,
                     kStopAndReset = 0x0028F6C8, kPrint = 0x0028F740, kReportFormatted = 0x0028F750,
                     kReport = 0x0028F780, kStartInput = 0x0028F7D8, kDescriptorSize = 0x0028F8B8,
                     kSequenceHeader = 0x0028F8D8, kFrameBuffers = 0x0028FA30, kViews = 0x0028FD80,
                     kLoadMatrix = 0x0028FE68, kSequenceExtension = 0x0028FF28, kDisplayExtension = 0x00290090,
                     kSaveCallback = 0x00290170, kRestoreCallback = 0x00290180, kBitstreamMode = 0x00291F28,
                     kIssue = 0x00293148, kWaitIdle = 0x00293178, kWaitResult = 0x00293220, kVdec = 0x002932D0,
                     kShow = 0x00293470, kSkip = 0x002935A0, kGet = 0x002936A8, kNextStartCode = 0x00293820,
                     kSliceHeader = 0x00293888, kNextPicture = 0x002938F8, kPictureHeader = 0x00293A20,
                     kExtensions = 0x00293AE8, kPictureCoding = 0x00293BA8, kExtraInformation = 0x00293DD8;
inline constexpr u32 kReportOnly[4] = {0x00290130, 0x00290140, 0x00290150, 0x00290160};
// The library's other slice and the C library.
inline constexpr u32 kPictureDerive = 0x00293E10, kReaderStart = 0x00295358, kReaderShow = 0x00295390,
                     kReaderSkipBits = 0x002953B0, kReaderSkipBytes = 0x002954D0, kReaderAddress = 0x00295528,
                     kSaveTransfers = 0x00295558, kRestoreTransfers = 0x00295620, kIpuBusyTest = 0x00295740,
                     kIpuInit = 0x002957A8;

// ---- the library's data ----

inline constexpr u32 kPrintFormat = 0x0043BA48;
inline constexpr u32 kDescriptorBytes = 0x68;
// Messages.
inline constexpr u32 kAreaTooSmall = 0x0043B980, kPoolFull = 0x0043B9A8, kPackHeaderField = 0x0043B948,
                     kTooTall = 0x0043BA58, kChromaNot420 = 0x0043BA70, kProfileLevel = 0x0043BA98;
inline constexpr u32 kReportOnlyMessages[4] = {0x0043BAB8, 0x0043BAE8, 0x0043BB00, 0x0043BB38};

// Device registers.
inline constexpr u32 kIpuCmd = 0x10002000, kIpuCtrl = 0x10002010, kIpuBp = 0x10002020, kIpuTop = 0x10002030;
inline constexpr u32 kD3Chcr = 0x1000B000, kD3Madr = 0x1000B010, kD3Qwc = 0x1000B020;
inline constexpr u32 kD4Chcr = 0x1000B400, kD4Madr = 0x1000B410, kD4Qwc = 0x1000B420, kD4Tadr = 0x1000B430;
inline constexpr u32 kD9Chcr = 0x1000D400, kD9Qwc = 0x1000D420;

// Where the tests put their records and callbacks (clear of the game's code and data).
inline constexpr u32 kRecord = 0x00600000;   // an MpegDecoder
inline constexpr u32 kWork = 0x00610000;     // a work area: the MpegDecoderState at its start
inline constexpr u32 kCallbacks = 0x00F10000;  // test callbacks, 16 bytes apart

// A 32-bit value as the guest keeps it in a register.
inline u64 R(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// ---- tables of rows ----

// Every word of the library's code (both its slices) set to its own address: a call to an address
// without a row never matches a row's code in the dispatcher's copy search.
inline void LayDistinctCode() {
  for (u32 a = 0x0028DCB8; a < 0x00295800; a += 4) GuestMemory().Write(a, a, 4);
}

// A strict table of this slice's rows at the addresses given.
inline void UseRows(GuestTable& table, std::initializer_list<u32> addresses) {
  LayDistinctCode();
  for (const u32 a : addresses) AddGameRow(table, a);
  table.Register();
}

// ---- records ----

// An MpegDecoder at kRecord whose state is the work area at kWork (as sceMpegCreate leaves the
// word at +0x40), made the current decoder.
inline void LayDecoder(u32 record = kRecord, u32 state = kWork) {
  Put32(record + 0x40, state);
  Put32(game::kCurrentDecoder, record);
}

// The stream-type table: ten rows {base key, mask} of this game's kinds, one per case the key
// routines tell apart.
struct StreamType {
  u64 base;
  u64 mask;
};
inline constexpr StreamType kStreamTypeRows[10] = {
    {0xE000000000ull, 0xFF00000000ull},  // 0 video: channel in the stream_id
    {0xC000000000ull, 0xFF00000000ull},  // 1 MPEG audio
    {0xBD00000000ull, 0xFFFF000000ull},  // 2 private stream 1: channel in the sub-stream byte
    {0xBD80000000ull, 0xFFFF000000ull},  // 3
    {0xBD20000000ull, 0xFFFF000000ull},  // 4
    {0xBDA0000000ull, 0xFFFF000000ull},  // 5
    {0xBF00000000ull, 0xFFFFFFFFFFull},  // 6 private stream 2: channel in the low 16 bits
    {0xBC00000000ull, 0xFF00000000ull},  // 7 other stream ids
    {0xBD88000000ull, 0x00FF000000ull},  // 8 a mask no routine recognises
    {0xBD90000000ull, 0xFFFF000000ull},  // 9
};
inline void LayStreamTypes() {
  for (u32 t = 0; t < 10; ++t) {
    Put64(game::kStreamTypes + 16 * t, kStreamTypeRows[t].base);
    Put64(game::kStreamTypes + 16 * t + 8, kStreamTypeRows[t].mask);
  }
}

// The PES flag-length table: for r = ES_rate_flag << 3 | DSM_trick_mode_flag << 2 |
// additional_copy_info_flag << 1 | PES_CRC_flag, the bits the fields they announce take
// (ES_rate 24, DSM trick mode 8, additional copy info 8, the previous PES CRC 16).
inline void LayPesFlagBits() {
  for (u32 r = 0; r < 16; ++r)
    Put8(game::kPesFlagBits + r,
         static_cast<u8>(24 * (r >> 3 & 1) + 8 * (r >> 2 & 1) + 8 * (r >> 1 & 1) + 16 * (r & 1)));
}

// The IPU command stale table: 0 for VDEC and FDEC (their results refresh the bit cache), 1 for
// every other command (each may move the bit pointer).
inline void LayStaleTable() {
  for (u32 k = 0; k < 16; ++k) Put32(game::kStaleTable + 4 * k, k == 3 || k == 4 ? 0 : 1);
}

// ISO/IEC 13818-2's default intra matrix in the zigzag order a sequence header carries it.
inline constexpr u8 kDefaultIntra[64] = {8,  16, 16, 19, 16, 19, 22, 22, 22, 22, 22, 22, 26, 24, 26, 27,
                                         27, 27, 26, 26, 26, 26, 27, 27, 27, 29, 29, 29, 34, 34, 34, 29,
                                         29, 29, 27, 27, 29, 29, 32, 32, 34, 34, 37, 38, 37, 35, 35, 34,
                                         35, 38, 38, 40, 40, 40, 48, 48, 46, 46, 56, 56, 58, 69, 69, 83};

// The game data a picture decode reads, laid at the game's addresses: the default matrices, the
// stale table, the prediction base and the SPR_TO tag list, the block routines of the
// macroblock pipeline, the clamp words, the extension handlers and the picture loop's blocks.
inline void LayDecodeData() {
  for (u32 i = 0; i < 64; ++i) {
    Put8(game::kIntraDefaults + i, kDefaultIntra[i]);
    Put8(game::kNonIntraDefaults + i, 16);
  }
  LayStaleTable();
  Put32(game::kPredictionBase, 0x70000000);
  Put32(game::kPredictionWindow, 0x01D87000);  // the SPR_TO tag list
  Put32(game::kPrediction, 0x70003600);  // the prediction Macroblock16
  constexpr u32 kLuma[8] = {0x00291160, 0x00291270, 0x002913F8, 0x00291560,
                            0x00291758, 0x002918B0, 0x00291A80, 0x00291C30};
  constexpr u32 kChroma[8] = {0x002911D8, 0x00291328, 0x002914A8, 0x00291658,
                              0x00291800, 0x00291998, 0x00291B60, 0x00291D58};
  for (u32 i = 0; i < 8; ++i) {
    Put32(game::kLumaRoutines + 4 * i, kLuma[i]);
    Put32(game::kChromaRoutines + 4 * i, kChroma[i]);
  }
  for (u32 i = 0; i < 8; ++i) Put16(0x00291F10 + 2 * i, 255);
  const u32 handlers[11] = {kReportOnly[0],    kSequenceExtension, kDisplayExtension, game::kQuantExtension,
                            game::kExtension4, kReportOnly[1],     kReportOnly[2],    game::kDisplayExtension,
                            kPictureCoding,    kReportOnly[3],     kReportOnly[0]};
  for (u32 i = 0; i < 11; ++i) Put32(game::kExtensionHandlers + 4 * i, handlers[i]);
  PutJumpTable(game::kLoopTable, {game::kKindEnd, game::kIPictureCase, game::kPPictureCase, game::kBPictureCase,
                                  game::kCompletion});  // the picture loop's blocks
}

// ---- the stream bit reader (the library's other slice) ----

// The reader's routines the demultiplexer reaches, as rows of a strict table: they run for real.
inline void UseBitReader(GuestTable& table) {
  for (const u32 a : {kReaderStart, kReaderShow, kReaderSkipBits, game::kReaderGet, game::kReaderBit, kReaderSkipBytes,
                      kReaderAddress}) {
    AddGameRow(table, a);
  }
}

// ---- program streams (ISO/IEC 13818-1) ----

class BitWriter {
 public:
  void Bits(u64 value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<u8>(byte_ << 1 | ((value >> i) & 1));
      if (++fill_ == 8) {
        bytes_.push_back(byte_);
        byte_ = 0;
        fill_ = 0;
      }
    }
  }
  void Byte(u8 b) { Bits(b, 8); }
  void Bytes(const std::vector<u8>& b) {
    for (const u8 x : b) Byte(x);
  }
  const std::vector<u8>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<u8> bytes_;
  u8 byte_ = 0;
  int fill_ = 0;
};

struct PesOptions {
  u8 stream_id = 0xE0;
  std::vector<u8> payload;
  u32 scrambling = 0;
  std::optional<u64> pts;
  std::optional<u64> dts;  // with pts
  bool escr = false;
  bool es_rate = false;
  bool dsm_trick = false;
  bool copy_info = false;
  bool crc = false;
  bool private_data = false;  // a PES extension with PES_private_data
  bool pack_field = false;    // ... with a pack header field (the parser gives up)
  bool sequence_counter = false;
  bool buffer = false;
  u32 extension2_bytes = 0;  // ... with PES_extension_field_length bytes (with_extension2)
  bool with_extension2 = false;
  u32 stuffing = 0;          // stuffing bytes in the header
};

class ProgramStream {
 public:
  // An MPEG-2 pack header with its SCR and pack_stuffing_length stuffing bytes.
  void Pack(u64 scr_base, u32 scr_extension, u32 stuffing = 0) {
    BitWriter w;
    w.Bits(0x000001BA, 32);
    w.Bits(1, 2);
    w.Bits(scr_base >> 30, 3);
    w.Bits(1, 1);
    w.Bits(scr_base >> 15, 15);
    w.Bits(1, 1);
    w.Bits(scr_base, 15);
    w.Bits(1, 1);
    w.Bits(scr_extension, 9);
    w.Bits(1, 1);
    w.Bits(0x1234, 22);
    w.Bits(3, 2);
    w.Bits(0x1F, 5);
    w.Bits(stuffing, 3);
    for (u32 i = 0; i < stuffing; ++i) w.Byte(0xFF);
    Append(w);
  }
  // A system header naming the streams.
  void SystemHeader(const std::vector<u8>& streams) {
    BitWriter w;
    w.Bits(0x000001BB, 32);
    w.Bits(6 + 3 * streams.size(), 16);
    w.Bits(1, 1);
    w.Bits(0x2345, 22);
    w.Bits(1, 1);
    w.Bits(1, 6);
    w.Bits(0, 1);
    w.Bits(0, 1);
    w.Bits(1, 1);
    w.Bits(1, 1);
    w.Bits(1, 1);
    w.Bits(1, 5);
    w.Bits(0, 1);
    w.Bits(0x7F, 7);
    for (const u8 id : streams) {
      w.Byte(id);
      w.Bits(3, 2);
      w.Bits(1, 1);
      w.Bits(232, 13);
    }
    Append(w);
  }
  // A PES packet with the optional header; returns its offset.
  size_t Packet(const PesOptions& o) {
    BitWriter h;  // the optional fields
    const u32 flags = o.pts ? (o.dts ? 3 : 2) : 0;
    const auto stamp = [&h](u32 prefix, u64 v) {
      h.Bits(prefix, 4);
      h.Bits(v >> 30, 3);
      h.Bits(1, 1);
      h.Bits(v >> 15, 15);
      h.Bits(1, 1);
      h.Bits(v, 15);
      h.Bits(1, 1);
    };
    if (flags & 2) stamp(flags == 3 ? 3 : 2, *o.pts);
    if (flags == 3) stamp(1, *o.dts);
    if (o.escr) h.Bits(0x3FEDCBA98765ull & 0xFFFFFFFFFFFFull, 48);
    if (o.es_rate) h.Bits(0x800001 | 0x4321 << 1, 24);
    if (o.dsm_trick) h.Byte(0x5A);
    if (o.copy_info) h.Byte(0xA5);
    if (o.crc) h.Bits(0xBEEF, 16);
    const bool extension = o.private_data || o.pack_field || o.sequence_counter || o.buffer || o.with_extension2;
    if (extension) {
      h.Bits(o.private_data, 1);
      h.Bits(o.pack_field, 1);
      h.Bits(o.sequence_counter, 1);
      h.Bits(o.buffer, 1);
      h.Bits(7, 3);
      h.Bits(o.with_extension2, 1);
      if (o.private_data) {
        for (u32 i = 0; i < 16; ++i) h.Byte(static_cast<u8>(0x11 * i));
      }
      if (o.pack_field) {
        h.Byte(14);
        for (u32 i = 0; i < 14; ++i) h.Byte(0x42);
      }
      if (o.sequence_counter) h.Bits(0xC1C1, 16);
      if (o.buffer) h.Bits(0x6123, 16);
      if (o.with_extension2) {
        h.Bits(1, 1);
        h.Bits(o.extension2_bytes, 7);
        for (u32 i = 0; i < o.extension2_bytes; ++i) h.Byte(0x77);
      }
    }
    for (u32 i = 0; i < o.stuffing; ++i) h.Byte(0xFF);
    BitWriter w;
    w.Bits(0x000001, 24);
    w.Byte(o.stream_id);
    w.Bits(3 + h.size() + o.payload.size(), 16);
    w.Bits(2, 2);
    w.Bits(o.scrambling, 2);
    w.Bits(0, 1);
    w.Bits(1, 1);
    w.Bits(0, 1);
    w.Bits(1, 1);
    w.Bits(flags, 2);
    w.Bits(o.escr, 1);
    w.Bits(o.es_rate, 1);
    w.Bits(o.dsm_trick, 1);
    w.Bits(o.copy_info, 1);
    w.Bits(o.crc, 1);
    w.Bits(extension, 1);
    w.Byte(static_cast<u8>(h.size()));
    w.Bytes(h.bytes());
    w.Bytes(o.payload);
    return Append(w);
  }
  // A packet of a stream id without the optional header (padding, private stream 2, ...).
  size_t Plain(u8 stream_id, const std::vector<u8>& payload) {
    BitWriter w;
    w.Bits(0x000001, 24);
    w.Byte(stream_id);
    w.Bits(payload.size(), 16);
    w.Bytes(payload);
    return Append(w);
  }
  size_t End() {
    BitWriter w;
    w.Bits(0x000001B9, 32);
    return Append(w);
  }
  void Raw(const std::vector<u8>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  const std::vector<u8>& bytes() const { return bytes_; }

 private:
  size_t Append(const BitWriter& w) {
    const size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), w.bytes().begin(), w.bytes().end());
    return at;
  }
  std::vector<u8> bytes_;
};

// Payload bytes a, a + 1, ... (mod 256), n of them.
inline std::vector<u8> Counting(u8 a, size_t n) {
  std::vector<u8> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<u8>(a + i);
  return v;
}

// ---- the reference script ----

inline std::string ReferenceScript() {
  return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_021/mpeg_reference.py";
}

// The script's output for the arguments given (one shell word each, unquoted); empty after a
// failure, which it records.
inline std::string RunReference(const std::vector<std::string>& arguments) {
  const std::string python = RequireTool("python3", "python3");
  if (python.empty()) return {};
  std::string command = python + " " + ReferenceScript();
  for (const std::string& a : arguments) command += " " + a;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) {
    ADD_FAILURE() << command << " ended with status " << status;
    return {};
  }
  return out;
}

// A file for the script to read, in the test's temporary folder.
inline std::string WriteTemporary(const std::string& name, const std::vector<u8>& bytes) {
  const char* dir = std::getenv("TMPDIR");
  const std::string path =
      std::string(dir != nullptr ? dir : "/tmp") + "/lifted021_" + std::to_string(getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace zo2zori::testing::movie
