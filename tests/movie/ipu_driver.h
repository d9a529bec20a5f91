// A host-side driver of the IPU model that does what the guest MPEG library's intra path does:
// it writes IPU_CMD, IPU_CTRL and the input FIFO register, feeds the stream through an IPU_TO
// chain in guest RAM (or one quadword at a time through the FIFO register), parses the headers
// with FDEC and VDEC, decodes every macroblock with BDEC and collects it through IPU_FROM (or the
// output FIFO register); then it converts macroblocks with CSC the same way.
//
// It reads intra-only MPEG-1 and MPEG-2 streams of frame pictures; anything else, and every
// error the IPU reports, throws std::runtime_error with the reason.
#pragma once

#include <array>
#include <vector>

#include "tests/movie/movie_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// Guest register and memory access as the guest makes it (through zo2zori::Memory).
void IpuPut(u32 address, u64 value, u32 width = 4);
u64 IpuGet(u32 address, u32 width = 4);
// Writes bytes into guest memory / reads them back (plain RAM or scratchpad).
void GuestPoke(u32 address, const u8* bytes, u64 count);
std::vector<u8> GuestPeek(u32 address, u64 count);

// One IPU_TO chain tag in guest memory: ID in bits 28-30, QWC in bits 0-15, ADDR in 32-62, IRQ
// bit 31; the upper 64 bits of the tag quadword are zero.
struct ChainTag {
  u32 id;
  u32 qwc;
  u32 addr = 0;
  bool irq = false;
};
void WriteTag(u32 at, const ChainTag& tag);

// Pushes bytes (padded with zeros to whole quadwords) through the input FIFO register.
void PushFifo(const std::vector<u8>& bytes);
// Pops one quadword through the output FIFO register (64-bit read of 0x10007000, then 0x10007008).
std::array<u32, 4> PopFifo();

class IpuDriver {
 public:
  enum class Feed {
    kDma,   // the stream through one IPU_TO chain, output through IPU_FROM
    kFifo,  // one quadword at a time through the FIFO registers, in and out
  };

  struct Picture {
    u32 width = 0;
    u32 height = 0;
    u32 mb_width = 0;
    u32 mb_height = 0;
    std::vector<i16> samples;  // 384 per macroblock (BDEC's order), macroblocks in raster order
  };

  explicit IpuDriver(Feed feed) : feed_(feed) {}

  // Every picture of the stream, in stream order.
  std::vector<Picture> Decode(const std::vector<u8>& stream);
  // CSC of count macroblocks of 384 bytes each: 1024 (RGB32) or 512 (RGB16) bytes per macroblock.
  // With the DMA feed the input goes to guest RAM at kCscInput and the output comes back from
  // kCscOutput, up to 8192 macroblocks at a time.
  std::vector<u8> Csc(const std::vector<u8>& macroblocks, bool rgb16, bool dither);
  // CSC of count macroblocks already in guest RAM at `input`, the output left in guest RAM from
  // `output` on, through IPU_TO and IPU_FROM as the guest library converts a picture for its
  // upload (the DMA feed only).
  void CscInGuest(u32 input, u32 count, bool rgb16, bool dither, u32 output);
  static constexpr u32 kCscInput = 0x00D00000;   // up to 8192 macroblocks
  static constexpr u32 kCscOutput = 0x01000000;  // 8192 macroblocks of RGB32, up to the end of RAM
  static constexpr u32 kCscInputLimit = 0x01000000;

  // Every IPU_CMD result read after FDEC and VDEC, in order.
  const std::vector<u32>& results() const { return results_; }
  u64 commands() const { return commands_; }

 private:
  u32 Command(u32 word);
  bool Supply();
  u32 Peek();
  void Skip(u32 bits);
  u32 Bits(u32 count);
  u32 Vdec(u32 table);
  void AlignToByte();
  u32 NextStartCode();
  void SetCtrl(u32 mask, u32 value);
  void LoadDefaultMatrices();
  void StartStream(const std::vector<u8>& stream);
  void Slice(u32 code, Picture& picture);

  Feed feed_;
  std::vector<u8> stream_;  // padded to whole quadwords
  u64 fed_ = 0;             // quadwords pushed through the FIFO register
  const std::vector<u8>* input_ = nullptr;
  bool top_valid_ = false;
  u32 top_ = 0;
  std::vector<u32> results_;
  u64 commands_ = 0;
  // Stream state.
  bool mpeg2_ = false;
  bool custom_intra_ = false;
  bool frame_pred_frame_dct_ = true;
};

// A picture's planes at its display size, and its macroblocks as CSC input (384 bytes each).
Planes PicturePlanes(const IpuDriver::Picture& picture);
std::vector<u8> CscInput(const IpuDriver::Picture& picture);

}  // namespace zo2zori::testing
