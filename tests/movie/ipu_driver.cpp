// The IPU test driver: the guest MPEG library's intra path, done from the host through the
// IPU's registers.
#include "tests/movie/ipu_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/movie/mpeg2_tables.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCmd = 0x10002000, kCtrl = 0x10002010, kBp = 0x10002020;
constexpr u32 kOutFifo = 0x10007000, kInFifo = 0x10007010;
constexpr u32 kFromChcr = 0x1000B000, kFromMadr = 0x1000B010, kFromQwc = 0x1000B020;
constexpr u32 kToChcr = 0x1000B400, kToMadr = 0x1000B410, kToQwc = 0x1000B420, kToTadr = 0x1000B430;
// Both are status bits of IPU_CTRL that Slice reads after each macroblock: the first turns into a
// failure, the second ends the slice.
constexpr u32 kEcd = 1u << 14, kScd = 1u << 15;

// Guest RAM used by the driver.
constexpr u32 kStreamBase = 0x00200000;
constexpr u32 kStreamLimit = 0x00B00000;
constexpr u32 kTagBase = 0x00B00000;
constexpr u32 kOutBase = 0x00C00000;   // IPU_FROM's destination, up to 1 MiB
constexpr u32 kChunkQuads = 128;       // one REF tag per 2048 bytes of stream
constexpr u32 kMaxFromQuads = 65535;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("[ipu driver] " + what); }

// The CSC command word for n macroblocks.
u32 CscWord(u32 n, bool rgb16, bool dither) {
  return 0x70000000 | (rgb16 ? 1u << 27 : 0) | (dither ? 1u << 26 : 0) | n;
}

}  // namespace

void IpuPut(u32 address, u64 value, u32 width) {
  static Memory& memory = GuestMemory();  // one memory for the process
  memory.Write(address, value, width);
}
u64 IpuGet(u32 address, u32 width) {
  static Memory& memory = GuestMemory();
  return memory.Read(address, width);
}

void GuestPoke(u32 address, const u8* bytes, u64 count) { GuestMemory().WriteBytes(address, bytes, count); }

std::vector<u8> GuestPeek(u32 address, u64 count) {
  std::vector<u8> out(count);
  GuestMemory().ReadBytes(address, out.data(), count);
  return out;
}

void WriteTag(u32 at, const ChainTag& tag) {
  // A REF tag of 128 quadwords at 0x00200000 becomes 0x0020000030000080: the count in the low
  // half, ID 3 at bit 28 and the address in the upper word. Each field is masked, so an oversized
  // value is cut off and cannot spill into its neighbour.
  const u64 word = (tag.qwc & 0xFFFF) | u64{tag.id & 7} << 28 | (tag.irq ? u64{1} << 31 : 0) |
                   u64{tag.addr & 0x7FFFFFFF} << 32;
  IpuPut(at, word, 8);
  IpuPut(at + 8, 0, 8);
}

void PushFifo(const std::vector<u8>& bytes) {
  // Each quadword goes in as two 64-bit writes, low half first. A short tail is copied over a
  // zeroed buffer, so 20 bytes become two quadwords with 12 zero bytes at the end.
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    u8 q[16] = {};
    std::memcpy(q, bytes.data() + at, std::min<std::size_t>(16, bytes.size() - at));
    u64 low, high;
    std::memcpy(&low, q, 8);
    std::memcpy(&high, q + 8, 8);
    IpuPut(kInFifo, low, 8);
    IpuPut(kInFifo + 8, high, 8);
  }
}

std::array<u32, 4> PopFifo() {
  const u64 low = IpuGet(kOutFifo, 8);
  const u64 high = IpuGet(kOutFifo + 8, 8);
  return {static_cast<u32>(low), static_cast<u32>(low >> 32), static_cast<u32>(high), static_cast<u32>(high >> 32)};
}

// ---- commands and bits ----

u32 IpuDriver::Command(u32 word) {
  // Bit 63 of the 64-bit read is the busy flag. While it is set the loop offers one quadword at a
  // time through Supply and looks again. When Supply has nothing to give, waiting longer could not
  // help, so the command fails instead of spinning forever. The result is the low 32 bits.
  ++commands_;
  IpuPut(kCmd, word);
  for (;;) {
    const u64 v = IpuGet(kCmd, 8);
    if ((v >> 63) == 0) return static_cast<u32>(v);
    if (!Supply()) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "command 0x%08X waits for data that the stream does not have (IPU_BP 0x%08X, IPU_TO 0x%08X)", word,
                    static_cast<u32>(IpuGet(kBp)), static_cast<u32>(IpuGet(kToChcr)));
      Fail(text);
    }
  }
}

// One more quadword for a waiting command: through the FIFO register in FIFO mode. In DMA mode
// the IPU has taken everything the chain holds by the time a command waits.
bool IpuDriver::Supply() {
  // The input size must be a multiple of 16, because a whole quadword is copied from fed_ onward.
  // StartStream pads the stream to ensure this, and Csc passes multiples of 384.
  if (feed_ != Feed::kFifo || input_ == nullptr || 16 * fed_ >= input_->size()) return false;
  PushFifo(std::vector<u8>(input_->begin() + 16 * fed_, input_->begin() + 16 * (fed_ + 1)));
  ++fed_;
  return true;
}

u32 IpuDriver::Peek() {
  // An FDEC that advances by 0 bits returns the next 32 bits without consuming them. The result is
  // kept, so repeated peeks cost one command. Whatever moves the stream by other means (VDEC,
  // BDEC, a matrix load) must clear top_valid_, or stale bits would be returned here.
  if (!top_valid_) {
    top_ = Command(0x40000000);
    results_.push_back(top_);
    top_valid_ = true;
  }
  return top_;
}

void IpuDriver::Skip(u32 bits) {
  while (bits != 0) {
    // The advance is a six-bit field, so longer skips are split: Skip(100) issues 63 and then 37.
    // The result of each FDEC already holds the 32 bits after the skip, which is why it refills
    // the cache.
    const u32 n = std::min<u32>(bits, 63);
    top_ = Command(0x40000000 | n);
    results_.push_back(top_);
    top_valid_ = true;
    bits -= n;
  }
}

u32 IpuDriver::Bits(u32 count) {
  // The wanted bits are at the top of the window: Bits(12) shifts right by 20. Widening to 64 bits
  // keeps the shift by 32 defined when count is 0. Counts above 32 are not allowed.
  const u32 v = static_cast<u32>(u64{Peek()} >> (32 - count));
  Skip(count);
  return v;
}

u32 IpuDriver::Vdec(u32 table) {
  top_valid_ = false;
  // VDEC consumes the code it finds, so the cached window is dropped first. Callers take the
  // decoded value from the low 16 bits of the result; a result of 0 means that no code matched.
  const u32 r = Command(0x30000000 | table << 26);
  results_.push_back(r);
  if (r == 0) Fail("VDEC table " + std::to_string(table) + " found no code");
  return r;
}

void IpuDriver::AlignToByte() {
  // The low seven bits of IPU_BP are the bit position within the current quadword. At position 19,
  // three bits into a byte, 5 more are skipped; at a multiple of 8 nothing is.
  const u32 bp = static_cast<u32>(IpuGet(kBp)) & 0x7F;
  if ((bp & 7) != 0) Skip(8 - (bp & 7));
}

u32 IpuDriver::NextStartCode() {
  AlignToByte();
  for (u32 n = 0; n < (1u << 24); ++n) {
    const u32 v = Peek();
    // A start code is the bytes 00 00 01 and then the code, so 0x000001B3 returns 0xB3. It is left
    // unconsumed: the caller must skip its 32 bits, or the next search would find it again.
    if ((v >> 8) == 1) return v & 0xFF;
    Skip(8);
  }
  Fail("no start code");
}

void IpuDriver::SetCtrl(u32 mask, u32 value) {
  const u32 ctrl = static_cast<u32>(IpuGet(kCtrl));
  IpuPut(kCtrl, (ctrl & ~mask) | (value & mask));
}

void IpuDriver::LoadDefaultMatrices() {
  std::vector<u8> intra(64), flat(64, 16);
  // The table is in natural order while the IPU takes the matrix in zigzag order, hence the double
  // lookup. The flat matrix holds 16 everywhere and needs no reordering.
  for (u32 i = 0; i < 64; ++i) intra[i] = mpeg2::kDefaultIntraQuantNatural[mpeg2::kZigZag[i]];
  for (const auto& [matrix, word] : {std::pair{&intra, 0x50000000u}, std::pair{&flat, 0x58000000u}}) {
    IpuPut(kCmd, 0);  // BCLR
    // The matrix is pushed before its command, in both feed modes, so the command finds its 64
    // bytes waiting and needs nothing from Supply. The BCLR before it keeps leftover input from
    // being read as matrix data.
    PushFifo(*matrix);
    Command(word);
  }
  IpuPut(kCmd, 0);
  custom_intra_ = false;
}

void IpuDriver::StartStream(const std::vector<u8>& stream) {
  stream_ = stream;
  // ffmpeg's raw streams end without a sequence end code; the last macroblock's start-code check
  // needs one (or more stream) to finish.
  static const u8 kEnd[4] = {0, 0, 1, 0xB7};
  if (stream_.size() < 4 || !std::equal(kEnd, kEnd + 4, stream_.end() - 4))
    stream_.insert(stream_.end(), kEnd, kEnd + 4);
  // Rounds up to whole quadwords and adds one more of zeros: 24 bytes become 48, and 32 bytes also
  // become 48.
  stream_.resize((stream_.size() + 15) / 16 * 16 + 16, 0);
  fed_ = 0;
  input_ = &stream_;
  top_valid_ = false;
  IpuPut(kCmd, 0);  // BCLR
  if (feed_ == Feed::kFifo) return;
  // The buffer ends where the tags begin, so a longer stream would run into its own chain.
  if (kStreamBase + stream_.size() > kStreamLimit) Fail("the stream is too long for the driver's buffer");
  GuestPoke(kStreamBase, stream_.data(), stream_.size());
  const u32 quads = static_cast<u32>(stream_.size() / 16);
  u32 tag = kTagBase;
  for (u32 q = 0; q < quads; q += kChunkQuads, tag += 16) {
    // A stream of 300 quadwords gets three tags, of 128, 128 and 44 quadwords.
    WriteTag(tag, {3, std::min(kChunkQuads, quads - q), kStreamBase + 16 * q});  // REF
  }
  WriteTag(tag, {7, 0});  // END
  // A zero count makes the channel begin by fetching the tag at TADR. The CHCR write starts the
  // transfer, so it has to come last, after the stream and tags are in RAM.
  IpuPut(kToQwc, 0);
  IpuPut(kToTadr, kTagBase);
  IpuPut(kToChcr, 0x105);  // chain mode, from memory, STR
}

// ---- the stream ----

std::vector<IpuDriver::Picture> IpuDriver::Decode(const std::vector<u8>& stream) {
  IpuPut(kCtrl, 0x40000000);  // RST
  LoadDefaultMatrices();
  StartStream(stream);
  std::vector<Picture> pictures;
  u32 width = 0, height = 0;
  bool in_picture = false;
  for (;;) {
    const u32 code = NextStartCode();
    // Slice codes are not consumed here, because Slice skips the 32 bits itself.
    if (code >= 0x01 && code <= 0xAF) {
      if (!in_picture) Fail("a slice outside a picture");
      Slice(code, pictures.back());
      continue;
    }
    Skip(32);
    if (code == 0xB7) break;
    if (code == 0xB3) {
      width = Bits(12);
      height = Bits(12);
      // Passes over aspect ratio, frame rate, bit rate, marker, VBV buffer size and the
      // constrained flag, which puts the load-intra-matrix flag next.
      Skip(4 + 4 + 18 + 1 + 10 + 1);
      if (Bits(1) != 0) {
        // The matrix follows in the stream and the command consumes it, so the window cached by
        // Bits is no longer valid.
        top_valid_ = false;
        Command(0x50000000);
        custom_intra_ = true;
      } else if (custom_intra_) {
        Fail("a sequence header goes back to the default matrix, which the driver cannot reload");
      }
      if (Bits(1) != 0) {
        top_valid_ = false;
        Command(0x58000000);
      }
      // A sequence counts as MPEG-1 until a sequence extension (ID 1) follows its header.
      mpeg2_ = false;
    } else if (code == 0xB5) {
      // Extensions are only peeked at; the next search for a start code steps over their contents.
      // The fields tested for ID 8, the picture coding extension, all lie within these 32 bits.
      const u32 v = Peek();
      const u32 id = v >> 28;
      if (id == 1) mpeg2_ = true;
      if (id == 8) {
        const u32 idp = (v >> 10) & 3, structure = (v >> 8) & 3;
        frame_pred_frame_dct_ = ((v >> 6) & 1) != 0;
        if (structure != 3) Fail("a field picture");
        if (((v >> 5) & 1) != 0) Fail("concealment motion vectors");
        const u32 qst = (v >> 4) & 1, ivf = (v >> 3) & 1, as = (v >> 2) & 1;
        // The mask also covers bit 23, which the value never sets, so the MPEG-1 flag is cleared
        // here.
        SetCtrl(0x00F30000, idp << 16 | as << 20 | ivf << 21 | qst << 22);
      }
    } else if (code == 0x00) {
      const u32 v = Peek();
      // The type follows the 10-bit temporal reference, which puts it in bits 19-21.
      const u32 type = (v >> 19) & 7;
      if (type != 1) Fail("a picture that is not intra coded");
      if (width == 0) Fail("a picture before any sequence header");
      Picture p;
      p.width = width;
      p.height = height;
      p.mb_width = (width + 15) / 16;
      // Rounded up to an even number of rows, as interlaced MPEG-2 sequences code them: a height
      // of 240 gives 16. The extra row is cut at the end of Decode, leaving 15.
      p.mb_height = 2 * ((height + 31) / 32);
      // Room for every macroblock; each is added where it is decoded (any one skipped is 0).
      p.samples.reserve(std::size_t{p.mb_width} * p.mb_height * 384);
      pictures.push_back(std::move(p));
      in_picture = true;
      frame_pred_frame_dct_ = true;
      // MPEG-1: every field but PCT and MP1 is 0; MPEG-2's extension sets its own.
      SetCtrl(0x07F30000, (mpeg2_ ? 0 : 1u << 23) | type << 24);
    }
  }
  for (Picture& p : pictures) {
    p.mb_height = std::min(p.mb_height, (p.height + 15) / 16);
    // Fills macroblocks missing at the end with zeros and drops the rows beyond the display
    // height.
    p.samples.resize(std::size_t{p.mb_width} * p.mb_height * 384);
  }
  input_ = nullptr;
  return pictures;
}

void IpuDriver::Slice(u32 code, Picture& picture) {
  Skip(32);
  u32 qsc = Bits(5);
  if (mpeg2_ && (Peek() >> 31) != 0) Skip(9);  // intra_slice_flag, intra_slice, reserved bits
  while (Bits(1) != 0) Skip(8);                 // extra information
  // Starts one before the row's first macroblock, since the first increment is at least 1. For
  // code 3 in a picture 20 macroblocks wide this is 39, and an increment of 1 gives 40.
  i64 address = i64{code - 1} * picture.mb_width - 1;
  bool first = true;
  for (;;) {
    u32 increment = 0;
    for (;;) {
      const u32 v = Vdec(0) & 0xFFFF;
      if (v == mpeg2::kAddressStuffing) continue;
      if (v == mpeg2::kAddressEscape) {
        // An escape adds 33 and another code follows, so one escape and then 5 make 38. Stuffing
        // adds nothing.
        increment += 33;
        continue;
      }
      increment += v;
      break;
    }
    address += increment;
    const u32 flags = Vdec(1) & 0xFFFF;
    if ((flags & mpeg2::kMbIntra) == 0) Fail("a macroblock that is not intra coded");
    top_valid_ = false;
    u32 field_dct = 0;
    if (mpeg2_ && !frame_pred_frame_dct_) field_dct = Bits(1);
    // The new quantiser scale stays in force for the following macroblocks of the slice, so it is
    // written back to qsc.
    if ((flags & mpeg2::kMbQuant) != 0) qsc = Bits(5);
    // DC prediction restarts at the start of a slice and after skipped macroblocks, which show as
    // an increment above 1.
    const u32 reset = first || increment > 1 ? 1 : 0;
    first = false;
    if (address < 0 || static_cast<u64>(address) >= u64{picture.mb_width} * picture.mb_height)
      Fail("a macroblock outside the picture");
    if (feed_ == Feed::kDma) {
      // The output channel is started before BDEC so that the decoded data has somewhere to go. 48
      // quadwords are 768 bytes, or 384 samples of 16 bits.
      IpuPut(kFromMadr, kOutBase);
      IpuPut(kFromQwc, 48);
      IpuPut(kFromChcr, 0x100);
    }
    top_valid_ = false;
    // The first macroblock of a slice with scale 8 and frame DCT gives 0x2C080000.
    Command(0x20000000 | 1u << 27 | reset << 26 | field_dct << 25 | qsc << 16);
    const std::size_t at = 384 * static_cast<std::size_t>(address);
    // Growing here fills skipped macroblocks with zeros. The destination pointer is taken
    // afterwards, because a resize may move the samples.
    if (picture.samples.size() < at + 384) picture.samples.resize(at + 384);
    u8* bytes = reinterpret_cast<u8*>(picture.samples.data() + at);
    if (feed_ == Feed::kDma) {
      if ((IpuGet(kFromChcr) & 0x100) != 0) Fail("IPU_FROM did not end after a macroblock");
      GuestMemory().ReadBytes(kOutBase, bytes, 768);
    } else {
      for (u32 q = 0; q < 48; ++q) {
        const std::array<u32, 4> quad = PopFifo();
        std::memcpy(bytes + 16 * q, quad.data(), 16);
      }
    }
    const u32 ctrl = static_cast<u32>(IpuGet(kCtrl));
    if ((ctrl & kEcd) != 0) Fail("BDEC reported an error at macroblock " + std::to_string(address));
    // A start code after the macroblock ends the slice; otherwise another address increment
    // follows.
    if ((ctrl & kScd) != 0) break;
  }
}

// ---- colour conversion ----

std::vector<u8> IpuDriver::Csc(const std::vector<u8>& macroblocks, bool rgb16, bool dither) {
  const u32 total = static_cast<u32>(macroblocks.size() / 384);
  const std::size_t out_bytes = std::size_t{total} * (rgb16 ? 512 : 1024);
  const u32 out_quads = rgb16 ? 32 : 64;
  std::vector<u8> out;
  out.reserve(out_bytes);
  if (feed_ == Feed::kDma) {
    // As many macroblocks at a time as the input buffer holds.
    constexpr u32 kMost = (kCscInputLimit - kCscInput) / 384;
    static_assert(kCscOutput + std::size_t{kMost} * 1024 <= Memory::kRamSize);
    for (u32 done = 0; done < total;) {
      const u32 n = std::min(total - done, kMost);
      GuestPoke(kCscInput, macroblocks.data() + 384 * std::size_t{done}, 384 * std::size_t{n});
      CscInGuest(kCscInput, n, rgb16, dither, kCscOutput);
      const u8* converted = GuestMemory().ram.data() + kCscOutput;
      out.insert(out.end(), converted, converted + std::size_t{n} * out_quads * 16);
      done += n;
    }
    return out;
  }
  for (u32 done = 0; done < total;) {
    // The macroblock count in the command has 11 bits, so 2047 is the most for one CSC.
    const u32 n = std::min<u32>(total - done, 2047);
    const u8* input = macroblocks.data() + 384 * std::size_t{done};
    IpuPut(kCmd, 0);  // BCLR
    const std::vector<u8> copy(input, input + 384 * std::size_t{n});
    // Supply reads through this pointer to a local vector, so it is reset before the vector goes
    // out of scope.
    input_ = &copy;
    fed_ = 0;
    // Command is not used, because it would wait for the end while the output still has to be
    // drained below. That is why the counter is raised by hand.
    IpuPut(kCmd, CscWord(n, rgb16, dither));
    ++commands_;
    const std::size_t wanted = std::size_t{n} * out_quads;
    for (std::size_t got = 0; got < wanted;) {
      const u32 ctrl = static_cast<u32>(IpuGet(kCtrl));
      // Bits 4-7 hold the number of quadwords in the output FIFO. Output is taken first, and input
      // is offered only when none is ready.
      if (((ctrl >> 4) & 15) != 0) {
        const std::array<u32, 4> quad = PopFifo();
        const u8* b = reinterpret_cast<const u8*>(quad.data());
        out.insert(out.end(), b, b + 16);
        ++got;
      } else if (!Supply()) {
        Fail("CSC waits for input that the driver does not have");
      }
    }
    input_ = nullptr;
    if ((IpuGet(kCmd, 8) >> 63) != 0) Fail("CSC still busy after its last macroblock");
    done += n;
  }
  return out;
}

void IpuDriver::CscInGuest(u32 input, u32 count, bool rgb16, bool dither, u32 output) {
  if (feed_ != Feed::kDma) Fail("CSC in guest RAM needs the DMA feed");
  const u32 out_quads = rgb16 ? 32 : 64;
  for (u32 done = 0; done < count;) {
    const u32 n = std::min<u32>(count - done, 2047);
    IpuPut(kCmd, 0);  // BCLR
    IpuPut(kToMadr, input + 384 * done);
    // Each macroblock is 24 quadwords, so the largest batch is 49128, which fits the 16-bit count.
    IpuPut(kToQwc, 24 * n);
    IpuPut(kToChcr, 0x101);  // normal mode, from memory, STR
    IpuPut(kCmd, CscWord(n, rgb16, dither));
    ++commands_;
    for (u32 converted = 0; converted < n;) {
      // One transfer moves at most 65535 quadwords, which is 1023 macroblocks of RGB32 or 2047 of
      // RGB16. A full RGB32 command is therefore collected as 1023, 1023 and 1.
      const u32 batch = std::min(n - converted, kMaxFromQuads / out_quads);
      IpuPut(kFromMadr, output + 16 * out_quads * (done + converted));
      IpuPut(kFromQwc, batch * out_quads);
      IpuPut(kFromChcr, 0x100);
      if ((IpuGet(kFromChcr) & 0x100) != 0) Fail("IPU_FROM did not end after CSC");
      converted += batch;
    }
    if ((IpuGet(kCmd, 8) >> 63) != 0) Fail("CSC still busy after its last macroblock");
    done += n;
  }
}

Planes PicturePlanes(const IpuDriver::Picture& picture) {
  Planes p;
  p.width = picture.width;
  p.height = picture.height;
  // Chroma is halved in both directions, rounding up so that an odd last column or row keeps its
  // sample.
  const u32 cw = (picture.width + 1) / 2, ch = (picture.height + 1) / 2;
  p.plane[0].resize(std::size_t{picture.width} * picture.height);
  p.plane[1].resize(std::size_t{cw} * ch);
  p.plane[2].resize(std::size_t{cw} * ch);
  const auto sample = [&](u32 mb, u32 index) {
    // Decoded samples are signed 16-bit values and can lie outside 0-255; clamping keeps them from
    // wrapping in the cast.
    return static_cast<u8>(std::clamp<i32>(picture.samples[384 * std::size_t{mb} + index], 0, 255));
  };
  for (u32 y = 0; y < picture.height; ++y) {
    for (u32 x = 0; x < picture.width; ++x) {
      // Luma is the first 256 samples of a macroblock, in rows of 16. In a picture two macroblocks
      // wide, pixel x 20, y 3 is sample 3 * 16 + 4 = 52 of macroblock 1.
      p.plane[0][std::size_t{y} * picture.width + x] =
          sample((y / 16) * picture.mb_width + x / 16, (y % 16) * 16 + x % 16);
    }
  }
  for (u32 y = 0; y < ch; ++y) {
    for (u32 x = 0; x < cw; ++x) {
      const u32 mb = (y / 8) * picture.mb_width + x / 8;
      // The two 8x8 chroma blocks follow the luma, at 256 and 320.
      p.plane[1][std::size_t{y} * cw + x] = sample(mb, 256 + (y % 8) * 8 + x % 8);
      p.plane[2][std::size_t{y} * cw + x] = sample(mb, 320 + (y % 8) * 8 + x % 8);
    }
  }
  return p;
}

std::vector<u8> CscInput(const IpuDriver::Picture& picture) {
  std::vector<u8> out(picture.samples.size());
  // Order and count stay the same, only the width drops to one byte, so each macroblock is the 384
  // bytes that Csc expects.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<u8>(std::clamp<i32>(picture.samples[i], 0, 255));
  return out;
}

}  // namespace zo2zori::testing
