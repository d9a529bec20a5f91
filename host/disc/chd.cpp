// Reader of CHD version 5 files: the header, the hunk map (plain or Huffman-coded), the metadata
// list and the hunk codecs (zlib, lzma, huff, flac, zstd and the CD codecs cdzl, cdlz, cdfl, cdzs).
// Everything the file says is checked against the file's size before it is used; a file that
// does not hold together is refused at open, so a read only fails on damaged hunk data.
#include "host/disc/chd.h"

#include <FLAC/stream_decoder.h>
#include <lzma.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr u32 Tag(char a, char b, char c, char d) {
  return u32(u8(a)) << 24 | u32(u8(b)) << 16 | u32(u8(c)) << 8 | u32(u8(d));
}

constexpr u32 kCodecZlib = Tag('z', 'l', 'i', 'b');
constexpr u32 kCodecLzma = Tag('l', 'z', 'm', 'a');
constexpr u32 kCodecHuff = Tag('h', 'u', 'f', 'f');
constexpr u32 kCodecFlac = Tag('f', 'l', 'a', 'c');
constexpr u32 kCodecZstd = Tag('z', 's', 't', 'd');
constexpr u32 kCodecCdZlib = Tag('c', 'd', 'z', 'l');
constexpr u32 kCodecCdLzma = Tag('c', 'd', 'l', 'z');
constexpr u32 kCodecCdFlac = Tag('c', 'd', 'f', 'l');
constexpr u32 kCodecCdZstd = Tag('c', 'd', 'z', 's');

constexpr u32 kHeaderBytesV5 = 124;
constexpr u32 kMapHeaderBytes = 16;
constexpr u32 kMetadataHeaderBytes = 16;
// Limits of what we accept, far above any real disc image: they bound what a damaged header can
// make us allocate.
constexpr u32 kMaxHunkBytes = 1u << 24;
constexpr u64 kMaxHunks = 1u << 24;
constexpr size_t kMaxMetadataEntries = 1u << 16;

// CD frames: 2352 sector bytes and 96 subcode bytes.
constexpr u32 kCdFrameBytes = 2448;
constexpr u32 kCdSectorBytes = 2352;
constexpr u32 kCdSubcodeBytes = 96;

// Hunk kinds of the v5 map. 0-3 name one of the header's four codecs.
enum : u8 {
  kHunkCodec0 = 0,
  kHunkCodec3 = 3,
  kHunkUncompressed = 4,  // stored as is, with a CRC
  kHunkSelf = 5,          // same data as an earlier hunk
  kHunkParent = 6,        // data from the parent CHD
  // Only in the coded map: runs of the previous kind, and kinds whose offset follows from the
  // previous entry.
  kHunkRleSmall = 7,
  kHunkRleLarge = 8,
  kHunkSelf0 = 9,
  kHunkSelf1 = 10,
  kHunkParentSelf = 11,
  kHunkParent0 = 12,
  kHunkParent1 = 13,
  // Only inside the reader (plain map): stored as is without a CRC, and all zero.
  kHunkRaw = 14,
  kHunkZero = 15,
};

u16 Be16(const u8* p) { return u16(p[0] << 8 | p[1]); }
u32 Be24(const u8* p) { return u32(p[0]) << 16 | u32(p[1]) << 8 | p[2]; }
u32 Be32(const u8* p) { return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]; }
u64 Be48(const u8* p) { return u64(Be16(p)) << 32 | Be32(p + 2); }
u64 Be64(const u8* p) { return u64(Be32(p)) << 32 | Be32(p + 4); }

// CRC-16 of hunks and of the map: polynomial 0x1021, initial value 0xFFFF, most significant bit
// first. Four tables: one byte, and that byte followed by one, two and three zero bytes.
struct Crc16Tables {
  u16 t[4][256];
  constexpr Crc16Tables() : t{} {
    for (u32 i = 0; i < 256; ++i) {
      u32 v = i << 8;
      for (int b = 0; b < 8; ++b) v = (v & 0x8000) ? (v << 1) ^ 0x1021 : v << 1;
      t[0][i] = u16(v);
    }
    for (int k = 1; k < 4; ++k) {
      for (u32 i = 0; i < 256; ++i) {
        const u16 prev = t[k - 1][i];
        t[k][i] = u16(prev << 8) ^ t[0][prev >> 8];
      }
    }
  }
};
constexpr Crc16Tables kCrc16;

u16 Crc16(const u8* p, size_t n, u16 crc = 0xFFFF) {
  while (n >= 4) {
    const u16 x = crc ^ u16(p[0] << 8 | p[1]);
    crc = kCrc16.t[3][x >> 8] ^ kCrc16.t[2][x & 0xFF] ^ kCrc16.t[1][p[2]] ^ kCrc16.t[0][p[3]];
    p += 4;
    n -= 4;
  }
  while (n--) crc = u16(crc << 8) ^ kCrc16.t[0][(crc >> 8) ^ *p++];
  return crc;
}

// CD sector parity (ECMA-130 annex A): the P and Q codes of the Reed-Solomon product code over
// GF(2^8) with x^8 + x^4 + x^3 + x^2 + 1, computed from byte 12 (the address) on.
struct EccTables {
  u8 f[256];  // multiplication by alpha
  u8 b[256];  // division by 1 + alpha
  constexpr EccTables() : f{}, b{} {
    for (u32 i = 0; i < 256; ++i) {
      const u32 v = (i << 1) ^ ((i & 0x80) ? 0x11D : 0);
      f[i] = u8(v);
      b[i ^ u8(v)] = u8(i);
    }
  }
};
constexpr EccTables kEcc;

void EccParity(const u8* area, u32 major_count, u32 minor_count, u32 major_mult, u32 minor_inc, u8* out) {
  const u32 size = major_count * minor_count;
  for (u32 major = 0; major < major_count; ++major) {
    u32 index = (major >> 1) * major_mult + (major & 1);
    u8 a = 0;
    u8 b = 0;
    for (u32 minor = 0; minor < minor_count; ++minor) {
      const u8 t = area[index];
      index += minor_inc;
      if (index >= size) index -= size;
      a ^= t;
      b ^= t;
      a = kEcc.f[a];
    }
    a = kEcc.b[kEcc.f[a] ^ b];
    out[major] = a;
    out[major + major_count] = a ^ b;
  }
}

constexpr u8 kCdSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Restores what the CD codecs strip from a sector whose parity was intact: the sync pattern and
// the P and Q parity bytes. Mode 2 parity is computed with the four address bytes taken as zero.
void RestoreCdSector(u8* sector) {
  std::memcpy(sector, kCdSync, sizeof kCdSync);
  u8* area = sector + 12;
  u8 address[4] = {};
  const bool mode2 = sector[15] == 2;
  if (mode2) {
    std::memcpy(address, area, 4);
    std::memset(area, 0, 4);
  }
  EccParity(area, 86, 24, 2, 86, area + 2064);       // P: bytes 2076-2247
  EccParity(area, 52, 43, 86, 88, area + 2064 + 172);  // Q: bytes 2248-2351
  if (mode2) std::memcpy(area, address, 4);
}

// Bits, most significant first. Reading past the end gives zero bits and marks an overflow.
class BitReader {
 public:
  BitReader(const u8* data, size_t size) : data_(data), size_(size) {}

  u32 Peek(int bits) {
    if (bits_ < bits) Refill();
    return bits ? u32(buffer_ >> (64 - bits)) : 0;
  }
  void Remove(int bits) {
    buffer_ <<= bits;
    bits_ -= bits;
    consumed_ += u64(bits);
  }
  u32 Read(int bits) {
    const u32 v = Peek(bits);
    Remove(bits);
    return v;
  }
  bool Overflow() const { return consumed_ > u64(size_) * 8; }
  // Bytes touched so far, the last one maybe in part.
  u64 BytesConsumed() const { return (consumed_ + 7) / 8; }

 private:
  void Refill() {
    while (bits_ <= 56) {
      const u64 byte = pos_ < size_ ? data_[pos_] : 0;
      ++pos_;
      buffer_ |= byte << (56 - bits_);
      bits_ += 8;
    }
  }

  const u8* data_;
  size_t size_;
  size_t pos_ = 0;
  u64 buffer_ = 0;
  int bits_ = 0;
  u64 consumed_ = 0;
};

// Canonical Huffman decoder with a direct lookup table of maxbits bits. The code lengths come
// either run-length coded (the map) or Huffman coded themselves (the huff codec).
class Huffman {
 public:
  Huffman(u32 numcodes, u32 maxbits)
      : numcodes_(numcodes), maxbits_(maxbits), lengths_(numcodes), codes_(numcodes), lookup_(size_t(1) << maxbits) {}

  u32 Decode(BitReader& in) const {
    const u16 entry = lookup_[in.Peek(int(maxbits_))];
    in.Remove(entry & 31);
    return entry >> 5;
  }

  bool ImportRle(BitReader& in) {
    const int field = maxbits_ >= 16 ? 5 : maxbits_ >= 8 ? 4 : 3;
    u32 code = 0;
    while (code < numcodes_) {
      u32 length = in.Read(field);
      if (length != 1) {
        lengths_[code++] = u8(length);
        continue;
      }
      length = in.Read(field);
      if (length == 1) {
        lengths_[code++] = 1;
        continue;
      }
      const u32 repeat = in.Read(field) + 3;
      if (repeat > numcodes_ - code) return false;
      for (u32 i = 0; i < repeat; ++i) lengths_[code++] = u8(length);
    }
    return Build() && !in.Overflow();
  }

  // The lengths are coded with a small Huffman code of 24 symbols (0 = repeat the previous
  // length, n = length n - 1), whose own lengths come first in 3-bit fields.
  bool ImportHuffman(BitReader& in, Huffman& small) {
    small.lengths_[0] = u8(in.Read(3));
    const u32 start = in.Read(3) + 1;
    u32 count = 0;
    for (u32 i = 1; i < 24; ++i) {
      if (i < start || count == 7) {
        small.lengths_[i] = 0;
      } else {
        count = in.Read(3);
        small.lengths_[i] = u8(count == 7 ? 0 : count);
      }
    }
    if (!small.Build()) return false;

    int repeat_bits = 0;
    for (u32 v = numcodes_ - 9; v != 0; v >>= 1) ++repeat_bits;
    u32 code = 0;
    u8 last = 0;
    while (code < numcodes_) {
      const u32 value = small.Decode(in);
      if (value != 0) {
        last = u8(value - 1);
        lengths_[code++] = last;
      } else {
        u32 repeat = in.Read(3) + 2;
        if (repeat == 7 + 2) repeat += in.Read(repeat_bits);
        for (; repeat != 0 && code < numcodes_; --repeat) lengths_[code++] = last;
      }
      if (in.Overflow()) return false;
    }
    return Build() && !in.Overflow();
  }

 private:
  // Canonical codes, longest first from code 0, then the lookup table.
  bool Build() {
    u32 first[33] = {};
    for (u32 i = 0; i < numcodes_; ++i) {
      if (lengths_[i] > maxbits_) return false;
      ++first[lengths_[i]];
    }
    u32 start = 0;
    for (u32 length = 32; length > 0; --length) {
      const u32 next = (start + first[length]) >> 1;
      if (length != 1 && next * 2 != start + first[length]) return false;
      first[length] = start;
      start = next;
    }
    for (u32 i = 0; i < numcodes_; ++i) {
      if (lengths_[i] > 0) codes_[i] = first[lengths_[i]]++;
    }
    std::fill(lookup_.begin(), lookup_.end(), u16(0));
    for (u32 i = 0; i < numcodes_; ++i) {
      const u32 length = lengths_[i];
      if (length == 0) continue;
      const u32 shift = maxbits_ - length;
      const size_t begin = size_t(codes_[i]) << shift;
      const size_t end = size_t(codes_[i] + 1) << shift;
      if (end > lookup_.size()) return false;
      std::fill(lookup_.begin() + begin, lookup_.begin() + end, u16(i << 5 | length));
    }
    return true;
  }

  u32 numcodes_;
  u32 maxbits_;
  std::vector<u8> lengths_;
  std::vector<u32> codes_;
  std::vector<u16> lookup_;
};

// One hunk codec. Decompress fills exactly dstlen bytes or fails.
class Codec {
 public:
  virtual ~Codec() = default;
  virtual bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) = 0;
};

// Raw deflate.
class ZlibCodec final : public Codec {
 public:
  ZlibCodec() { ready_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK; }
  ~ZlibCodec() override {
    if (ready_) inflateEnd(&z_);
  }
  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    if (!ready_ || inflateReset(&z_) != Z_OK) return false;
    z_.next_in = const_cast<u8*>(src);
    z_.avail_in = srclen;
    z_.next_out = dst;
    z_.avail_out = dstlen;
    const int r = inflate(&z_, Z_FINISH);
    return (r == Z_STREAM_END || r == Z_OK || r == Z_BUF_ERROR) && z_.total_out == dstlen;
  }

 private:
  z_stream z_{};
  bool ready_ = false;
};

// Raw LZMA without a header and without an end marker: the properties are fixed (lc 3, lp 0,
// pb 2), and the dictionary only has to hold one hunk.
class LzmaCodec final : public Codec {
 public:
  LzmaCodec() {
    lzma_lzma_preset(&options_, 0);
    options_.lc = 3;
    options_.lp = 0;
    options_.pb = 2;
    filters_[0] = {LZMA_FILTER_LZMA1, &options_};
    filters_[1] = {LZMA_VLI_UNKNOWN, nullptr};
  }
  ~LzmaCodec() override { lzma_end(&stream_); }
  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    options_.dict_size = std::max<u32>(dstlen, LZMA_DICT_SIZE_MIN);
    // Setting up the same filter again reuses the decoder's memory.
    if (lzma_raw_decoder(&stream_, filters_) != LZMA_OK) return false;
    stream_.next_in = src;
    stream_.avail_in = srclen;
    stream_.next_out = dst;
    stream_.avail_out = dstlen;
    lzma_ret r = LZMA_OK;
    while (r == LZMA_OK && stream_.avail_out != 0 && stream_.avail_in != 0) r = lzma_code(&stream_, LZMA_RUN);
    return (r == LZMA_OK || r == LZMA_STREAM_END) && stream_.avail_out == 0;
  }

 private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
  lzma_options_lzma options_{};
  lzma_filter filters_[2]{};
};

class ZstdCodec final : public Codec {
 public:
  ZstdCodec() : dctx_(ZSTD_createDCtx()) {}
  ~ZstdCodec() override { ZSTD_freeDCtx(dctx_); }
  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    if (!dctx_) return false;
    const size_t r = ZSTD_decompressDCtx(dctx_, dst, dstlen, src, srclen);
    return !ZSTD_isError(r) && r == dstlen;
  }

 private:
  ZSTD_DCtx* dctx_;
};

// Bytes coded with one Huffman code of 256 symbols (lengths up to 16), the code first.
class HuffCodec final : public Codec {
 public:
  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    BitReader in(src, srclen);
    if (!tree_.ImportHuffman(in, small_)) return false;
    for (u32 i = 0; i < dstlen; ++i) dst[i] = u8(tree_.Decode(in));
    return !in.Overflow() && in.BytesConsumed() == srclen;
  }

 private:
  Huffman tree_{256, 16};
  Huffman small_{24, 6};
};

// FLAC frames of 16-bit stereo at 44.1 kHz, without the stream header: we put a STREAMINFO block
// of our own in front of them. One decoder, reset for every hunk.
class FlacFrames {
 public:
  FlacFrames() {
    decoder_ = FLAC__stream_decoder_new();
    if (decoder_ &&
        FLAC__stream_decoder_init_stream(decoder_, &ReadCallback, nullptr, &TellCallback, nullptr, nullptr,
                                         &WriteCallback, nullptr, &ErrorCallback,
                                         this) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
      FLAC__stream_decoder_delete(decoder_);
      decoder_ = nullptr;
    }
  }
  ~FlacFrames() {
    if (decoder_) {
      FLAC__stream_decoder_finish(decoder_);
      FLAC__stream_decoder_delete(decoder_);
    }
  }
  FlacFrames(const FlacFrames&) = delete;
  FlacFrames& operator=(const FlacFrames&) = delete;

  // Decodes samples stereo samples into out (4 bytes each, in the byte order asked for). The
  // bytes of src the frames took go to *consumed.
  bool Decode(const u8* src, size_t srclen, u32 blocksize, u8* out, u32 samples, bool big_endian, size_t* consumed) {
    if (!decoder_) return false;
    WriteHeader(blocksize);
    header_pos_ = 0;
    src_ = src;
    src_len_ = srclen;
    src_pos_ = 0;
    out_ = out;
    wanted_ = samples;
    done_ = 0;
    big_endian_ = big_endian;
    failed_ = false;
    if (!FLAC__stream_decoder_reset(decoder_)) return false;
    while (done_ < wanted_) {
      if (!FLAC__stream_decoder_process_single(decoder_) || failed_) return false;
      const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder_);
      if (state == FLAC__STREAM_DECODER_END_OF_STREAM || state == FLAC__STREAM_DECODER_ABORTED) break;
    }
    if (done_ != wanted_) return false;
    if (consumed) {
      FLAC__uint64 position = 0;
      if (!FLAC__stream_decoder_get_decode_position(decoder_, &position) || position < sizeof header_ ||
          position - sizeof header_ > srclen) {
        return false;
      }
      *consumed = size_t(position - sizeof header_);
    }
    return true;
  }

 private:
  void WriteHeader(u32 blocksize) {
    std::memset(header_, 0, sizeof header_);
    std::memcpy(header_, "fLaC", 4);
    header_[4] = 0x80;  // last metadata block, STREAMINFO
    header_[7] = 34;    // its length
    header_[8] = header_[10] = u8(blocksize >> 8);  // smallest and largest block
    header_[9] = header_[11] = u8(blocksize);
    // Bytes 12-17: frame sizes unknown. Then 20 bits of sample rate, 3 of channels - 1, 5 of
    // bits per sample - 1 and 36 of total samples (unknown); then no MD5.
    const u64 info = u64(44100) << 44 | u64(2 - 1) << 41 | u64(16 - 1) << 36;
    for (int i = 0; i < 8; ++i) header_[18 + i] = u8(info >> (56 - 8 * i));
  }

  static FLAC__StreamDecoderReadStatus ReadCallback(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                                    void* data) {
    auto& self = *static_cast<FlacFrames*>(data);
    size_t room = *bytes;
    size_t given = 0;
    if (self.header_pos_ < sizeof self.header_) {
      const size_t n = std::min(room, sizeof self.header_ - self.header_pos_);
      std::memcpy(buffer, self.header_ + self.header_pos_, n);
      self.header_pos_ += n;
      given += n;
      room -= n;
    }
    if (room != 0 && self.src_pos_ < self.src_len_) {
      const size_t n = std::min(room, self.src_len_ - self.src_pos_);
      std::memcpy(buffer + given, self.src_ + self.src_pos_, n);
      self.src_pos_ += n;
      given += n;
    }
    *bytes = given;
    return given ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
  }

  static FLAC__StreamDecoderTellStatus TellCallback(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data) {
    auto& self = *static_cast<FlacFrames*>(data);
    *offset = self.header_pos_ + self.src_pos_;
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
  }

  static FLAC__StreamDecoderWriteStatus WriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                      const FLAC__int32* const channels[], void* data) {
    auto& self = *static_cast<FlacFrames*>(data);
    if (frame->header.channels != 2 || frame->header.bits_per_sample != 16) {
      self.failed_ = true;
      return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const u32 n = std::min<u32>(frame->header.blocksize, self.wanted_ - self.done_);
    u8* out = self.out_ + size_t(self.done_) * 4;
    const FLAC__int32* left = channels[0];
    const FLAC__int32* right = channels[1];
    if (self.big_endian_) {
      for (u32 i = 0; i < n; ++i, out += 4) {
        out[0] = u8(left[i] >> 8);
        out[1] = u8(left[i]);
        out[2] = u8(right[i] >> 8);
        out[3] = u8(right[i]);
      }
    } else {
      for (u32 i = 0; i < n; ++i, out += 4) {
        out[0] = u8(left[i]);
        out[1] = u8(left[i] >> 8);
        out[2] = u8(right[i]);
        out[3] = u8(right[i] >> 8);
      }
    }
    self.done_ += n;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  }

  static void ErrorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
    static_cast<FlacFrames*>(data)->failed_ = true;
  }

  FLAC__StreamDecoder* decoder_ = nullptr;
  u8 header_[42];
  size_t header_pos_ = 0;
  const u8* src_ = nullptr;
  size_t src_len_ = 0;
  size_t src_pos_ = 0;
  u8* out_ = nullptr;
  u32 wanted_ = 0;
  u32 done_ = 0;
  bool big_endian_ = false;
  bool failed_ = false;
};

// The hunk as 16-bit stereo samples; the first byte says their byte order ('L' or 'B'). Blocks
// of a quarter hunk, halved down to at most 2048 samples.
class FlacCodec final : public Codec {
 public:
  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    if (srclen < 1 || dstlen % 4 != 0 || (src[0] != 'L' && src[0] != 'B')) return false;
    u32 blocksize = dstlen / 4;
    while (blocksize > 2048) blocksize /= 2;
    return frames_.Decode(src + 1, srclen - 1, blocksize, dst, dstlen / 4, src[0] == 'B', nullptr);
  }

 private:
  FlacFrames frames_;
};

// CD hunks: whole frames, sector bytes and subcode coded apart.
class CdCodec : public Codec {
 public:
  explicit CdCodec(u32 hunkbytes) : scratch_(hunkbytes) {}

 protected:
  // Interleaves the sectors (first frames * 2352 bytes of the scratch) and the subcode (the rest)
  // into whole frames.
  void Interleave(u8* dst, u32 frames) const {
    const u8* sectors = scratch_.data();
    const u8* subcode = sectors + size_t(frames) * kCdSectorBytes;
    for (u32 f = 0; f < frames; ++f) {
      std::memcpy(dst + size_t(f) * kCdFrameBytes, sectors + size_t(f) * kCdSectorBytes, kCdSectorBytes);
      std::memcpy(dst + size_t(f) * kCdFrameBytes + kCdSectorBytes, subcode + size_t(f) * kCdSubcodeBytes,
                  kCdSubcodeBytes);
    }
  }

  std::vector<u8> scratch_;
};

// cdzl, cdlz, cdzs: a bitmap of the frames whose sync and parity were stripped, the length of the
// coded sector bytes (2 bytes, 3 for hunks of 64 KiB or more), the sector bytes with the base
// codec, then the subcode with the subcode codec.
class CdPairCodec final : public CdCodec {
 public:
  CdPairCodec(u32 hunkbytes, std::unique_ptr<Codec> base, std::unique_ptr<Codec> subcode)
      : CdCodec(hunkbytes), base_(std::move(base)), subcode_(std::move(subcode)) {}

  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    const u32 frames = dstlen / kCdFrameBytes;
    if (frames == 0 || dstlen % kCdFrameBytes != 0 || dstlen > scratch_.size()) return false;
    const u32 bitmap_bytes = (frames + 7) / 8;
    const u32 length_bytes = dstlen < 65536 ? 2 : 3;
    const u32 header_bytes = bitmap_bytes + length_bytes;
    if (srclen < header_bytes) return false;
    u32 base_len = Be16(src + bitmap_bytes);
    if (length_bytes == 3) base_len = base_len << 8 | src[bitmap_bytes + 2];
    if (base_len > srclen - header_bytes) return false;
    u8* sectors = scratch_.data();
    u8* subcode = sectors + size_t(frames) * kCdSectorBytes;
    if (!base_->Decompress(src + header_bytes, base_len, sectors, frames * kCdSectorBytes)) return false;
    if (!subcode_->Decompress(src + header_bytes + base_len, srclen - header_bytes - base_len, subcode,
                              frames * kCdSubcodeBytes)) {
      return false;
    }
    Interleave(dst, frames);
    for (u32 f = 0; f < frames; ++f) {
      if (src[f / 8] & (1u << (f % 8))) RestoreCdSector(dst + size_t(f) * kCdFrameBytes);
    }
    return true;
  }

 private:
  std::unique_ptr<Codec> base_;
  std::unique_ptr<Codec> subcode_;
};

// cdfl: the sector bytes as big-endian 16-bit stereo samples in FLAC frames (blocks of a quarter
// of the sector bytes, halved down to at most 2352 samples), then the subcode with raw deflate
// right where the frames end.
class CdFlacCodec final : public CdCodec {
 public:
  explicit CdFlacCodec(u32 hunkbytes) : CdCodec(hunkbytes) {}

  bool Decompress(const u8* src, u32 srclen, u8* dst, u32 dstlen) override {
    const u32 frames = dstlen / kCdFrameBytes;
    if (frames == 0 || dstlen % kCdFrameBytes != 0 || dstlen > scratch_.size()) return false;
    const u32 sector_bytes = frames * kCdSectorBytes;
    u32 blocksize = sector_bytes / 4;
    while (blocksize > kCdSectorBytes) blocksize /= 2;
    u8* sectors = scratch_.data();
    size_t used = 0;
    if (!flac_.Decode(src, srclen, blocksize, sectors, sector_bytes / 4, true, &used)) return false;
    if (!subcode_.Decompress(src + used, u32(srclen - used), sectors + sector_bytes, frames * kCdSubcodeBytes)) {
      return false;
    }
    Interleave(dst, frames);
    return true;
  }

 private:
  FlacFrames flac_;
  ZlibCodec subcode_;
};

bool IsCdCodec(u32 tag) {
  return tag == kCodecCdZlib || tag == kCodecCdLzma || tag == kCodecCdFlac || tag == kCodecCdZstd;
}

bool IsKnownCodec(u32 tag) {
  return tag == kCodecZlib || tag == kCodecLzma || tag == kCodecHuff || tag == kCodecFlac || tag == kCodecZstd ||
         IsCdCodec(tag);
}

std::unique_ptr<Codec> MakeCodec(u32 tag, u32 hunkbytes) {
  switch (tag) {
    case kCodecZlib: return std::make_unique<ZlibCodec>();
    case kCodecLzma: return std::make_unique<LzmaCodec>();
    case kCodecHuff: return std::make_unique<HuffCodec>();
    case kCodecFlac: return std::make_unique<FlacCodec>();
    case kCodecZstd: return std::make_unique<ZstdCodec>();
    case kCodecCdZlib:
      return std::make_unique<CdPairCodec>(hunkbytes, std::make_unique<ZlibCodec>(), std::make_unique<ZlibCodec>());
    case kCodecCdLzma:
      return std::make_unique<CdPairCodec>(hunkbytes, std::make_unique<LzmaCodec>(), std::make_unique<ZlibCodec>());
    case kCodecCdZstd:
      return std::make_unique<CdPairCodec>(hunkbytes, std::make_unique<ZstdCodec>(), std::make_unique<ZstdCodec>());
    case kCodecCdFlac: return std::make_unique<CdFlacCodec>(hunkbytes);
    default: return nullptr;
  }
}

// One hunk of the map in 12 bytes: a 48-bit offset (a file offset, or for a copy the hunk copied),
// a 24-bit length, the kind, whether a later hunk copies this one, and the CRC-16 of the hunk's
// data.
struct MapEntry {
  u32 offset_low;
  u16 offset_high;
  u16 crc;
  u32 length_kind;

  static constexpr u32 kCopied = 0x80000000;
  u64 offset() const { return u64(offset_high) << 32 | offset_low; }
  u32 length() const { return length_kind & 0xFFFFFF; }
  u8 kind() const { return u8(length_kind >> 24) & 0x7F; }
  bool copied() const { return (length_kind & kCopied) != 0; }
  static MapEntry Make(u8 kind, u64 offset, u32 length, u16 crc) {
    return MapEntry{u32(offset), u16(offset >> 32), crc, u32(kind) << 24 | (length & 0xFFFFFF)};
  }
};

struct MetadataEntry {
  u64 offset;  // of the entry's header
  u32 tag;
  u32 length;
  u8 flags;
};

}  // namespace

struct chd_file {
  std::FILE* file = nullptr;
  int fd = -1;
  u64 file_size = 0;
  chd_header header{};
  u64 map_offset = 0;
  u64 meta_offset = 0;
  std::vector<MapEntry> map;
  std::vector<MetadataEntry> metadata;
  std::unique_ptr<Codec> codecs[4];
  std::vector<u8> compressed;  // one hunk's stored bytes
  // The last hunk decoded that later hunks copy (runs of copies mostly copy the same hunk).
  std::vector<u8> kept;
  u64 kept_hunk = ~u64(0);
};

namespace {

bool ReadAt(chd_file& chd, u64 offset, void* dst, size_t len) {
  if (offset > chd.file_size || len > chd.file_size - offset) return false;
  u8* out = static_cast<u8*>(dst);
  if (chd.fd >= 0) {
    while (len != 0) {
      const ssize_t n = pread(chd.fd, out, len, off_t(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out += n;
      offset += u64(n);
      len -= size_t(n);
    }
    return true;
  }
  return fseeko(chd.file, off_t(offset), SEEK_SET) == 0 && std::fread(out, 1, len, chd.file) == len;
}

bool FileSize(std::FILE* file, int fd, u64* size) {
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    *size = u64(st.st_size);
    return true;
  }
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t end = ftello(file);
  if (end < 0) return false;
  *size = u64(end);
  return true;
}

// The plain map of a CHD without codecs: one 32-bit entry a hunk, the data's offset in hunks
// (0: a hunk of zeros).
chd_error ReadPlainMap(chd_file& chd) {
  const u64 hunks = chd.header.totalhunks;
  const u32 hunkbytes = chd.header.hunkbytes;
  if (hunks * 4 > chd.file_size - chd.map_offset) return CHDERR_INVALID_FILE;
  std::vector<u8> raw(static_cast<size_t>(hunks) * 4);
  if (!ReadAt(chd, chd.map_offset, raw.data(), raw.size())) return CHDERR_READ_ERROR;
  chd.map.resize(size_t(hunks));
  for (u64 h = 0; h < hunks; ++h) {
    const u64 block = Be32(&raw[size_t(h) * 4]);
    if (block == 0) {
      chd.map[h] = MapEntry::Make(kHunkZero, 0, 0, 0);
      continue;
    }
    const u64 offset = block * hunkbytes;
    if (offset > chd.file_size || hunkbytes > chd.file_size - offset) return CHDERR_INVALID_FILE;
    chd.map[h] = MapEntry::Make(kHunkRaw, offset, hunkbytes, 0);
  }
  return CHDERR_NONE;
}

// The coded map: a 16-byte header (coded length, offset of the first stored hunk, CRC-16 of the
// decoded map, bit widths of lengths, copied hunk numbers and parent units), then the kinds of
// all hunks with a Huffman code of 16 symbols and runs, then each hunk's fields in plain bits.
// The CRC covers the map as 12-byte big-endian records: kind, length (24 bits), offset (48 bits),
// CRC.
chd_error ReadCodedMap(chd_file& chd) {
  const u64 hunks = chd.header.totalhunks;
  const u32 hunkbytes = chd.header.hunkbytes;
  if (chd.file_size - chd.map_offset < kMapHeaderBytes) return CHDERR_INVALID_FILE;
  u8 head[kMapHeaderBytes];
  if (!ReadAt(chd, chd.map_offset, head, sizeof head)) return CHDERR_READ_ERROR;
  const u32 coded_bytes = Be32(head);
  u64 next_offset = Be48(head + 4);
  const u16 map_crc = Be16(head + 10);
  const int length_bits = head[12];
  const int self_bits = head[13];
  const int parent_bits = head[14];
  if (coded_bytes > chd.file_size - chd.map_offset - kMapHeaderBytes) return CHDERR_INVALID_FILE;
  // At most 8 bits of kind and 56 of fields a hunk, after the code lengths.
  if (coded_bytes > hunks * 8 + 64) return CHDERR_INVALID_FILE;
  if (length_bits > 24 || self_bits > 32 || parent_bits > 32) return CHDERR_INVALID_FILE;
  std::vector<u8> coded(coded_bytes);
  if (!ReadAt(chd, chd.map_offset + kMapHeaderBytes, coded.data(), coded.size())) return CHDERR_READ_ERROR;

  BitReader in(coded.data(), coded.size());
  Huffman kinds_code(16, 8);
  if (!kinds_code.ImportRle(in)) return CHDERR_DECOMPRESSION_ERROR;

  std::vector<u8> kinds(static_cast<size_t>(hunks));
  u8 last_kind = 0;
  u32 repeat = 0;
  for (u64 h = 0; h < hunks; ++h) {
    if (repeat > 0) {
      kinds[h] = last_kind;
      --repeat;
      continue;
    }
    const u32 value = kinds_code.Decode(in);
    if (value == kHunkRleSmall) {
      kinds[h] = last_kind;
      repeat = 2 + kinds_code.Decode(in);
    } else if (value == kHunkRleLarge) {
      kinds[h] = last_kind;
      repeat = 2 + 16 + (kinds_code.Decode(in) << 4);
      repeat += kinds_code.Decode(in);
    } else if (value > kHunkParent1) {
      return CHDERR_DECOMPRESSION_ERROR;
    } else {
      kinds[h] = last_kind = u8(value);
    }
    if (in.Overflow()) return CHDERR_DECOMPRESSION_ERROR;
  }

  // Entries are added as the bits are read, so a damaged map stops before it makes us allocate
  // much.
  chd.map.clear();
  chd.map.reserve(size_t(std::min<u64>(hunks, u64(coded_bytes) * 8 + 1)));
  u16 crc = 0xFFFF;
  u64 last_self = 0;
  u64 last_parent = 0;
  bool needs_parent = false;
  for (u64 h = 0; h < hunks; ++h) {
    u8 kind = kinds[h];
    u64 offset = 0;
    u32 length = 0;
    u16 hunk_crc = 0;
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:
        length = in.Read(length_bits);
        offset = next_offset;
        next_offset += length;
        hunk_crc = u16(in.Read(16));
        break;
      case kHunkUncompressed:
        length = hunkbytes;
        offset = next_offset;
        next_offset += length;
        hunk_crc = u16(in.Read(16));
        break;
      case kHunkSelf:
        offset = last_self = in.Read(self_bits);
        break;
      case kHunkParent:
        offset = last_parent = in.Read(parent_bits);
        break;
      case kHunkSelf1:
        ++last_self;
        [[fallthrough]];
      case kHunkSelf0:
        kind = kHunkSelf;
        offset = last_self;
        break;
      case kHunkParentSelf:
        kind = kHunkParent;
        offset = last_parent = h * hunkbytes / chd.header.unitbytes;
        break;
      case kHunkParent1:
        last_parent += hunkbytes / chd.header.unitbytes;
        [[fallthrough]];
      case kHunkParent0:
        kind = kHunkParent;
        offset = last_parent;
        break;
      default:
        return CHDERR_DECOMPRESSION_ERROR;
    }
    if (in.Overflow()) return CHDERR_DECOMPRESSION_ERROR;
    const u8 record[12] = {kind,
                           u8(length >> 16),
                           u8(length >> 8),
                           u8(length),
                           u8(offset >> 40),
                           u8(offset >> 32),
                           u8(offset >> 24),
                           u8(offset >> 16),
                           u8(offset >> 8),
                           u8(offset),
                           u8(hunk_crc >> 8),
                           u8(hunk_crc)};
    crc = Crc16(record, sizeof record, crc);
    if (kind == kHunkParent) needs_parent = true;
    chd.map.push_back(MapEntry::Make(kind, offset, length, hunk_crc));
  }
  if (crc != map_crc) return CHDERR_DECOMPRESSION_ERROR;
  if (needs_parent) return CHDERR_REQUIRES_PARENT;

  // Stored hunks must lie in the file and name a codec of the header; copies must name an earlier
  // hunk, and are resolved here to the stored hunk they copy.
  for (u64 h = 0; h < hunks; ++h) {
    MapEntry& e = chd.map[h];
    const u8 kind = e.kind();
    if (kind <= kHunkCodec3 || kind == kHunkUncompressed) {
      if (kind <= kHunkCodec3 && (chd.header.compression[kind] == 0 || e.length() > hunkbytes)) {
        return CHDERR_INVALID_FILE;
      }
      if (e.offset() > chd.file_size || e.length() > chd.file_size - e.offset()) return CHDERR_INVALID_FILE;
    } else if (kind == kHunkSelf) {
      if (e.offset() >= h) return CHDERR_INVALID_FILE;
      const MapEntry& target = chd.map[size_t(e.offset())];
      if (target.kind() == kHunkSelf) e = target;
      chd.map[size_t(e.offset())].length_kind |= MapEntry::kCopied;
    }
  }
  return CHDERR_NONE;
}

// The metadata list: entries of a 16-byte header (tag, flags and 24-bit length, offset of the
// next entry) and the data, linked from the header's metadata offset.
chd_error ReadMetadataList(chd_file& chd) {
  u64 offset = chd.meta_offset;
  // Every entry takes at least its header: a longer list must loop.
  const u64 most = std::min<u64>(chd.file_size / kMetadataHeaderBytes, kMaxMetadataEntries);
  while (offset != 0) {
    if (chd.metadata.size() >= most) return CHDERR_INVALID_FILE;
    if (offset > chd.file_size || chd.file_size - offset < kMetadataHeaderBytes) return CHDERR_INVALID_FILE;
    u8 head[kMetadataHeaderBytes];
    if (!ReadAt(chd, offset, head, sizeof head)) return CHDERR_READ_ERROR;
    MetadataEntry e;
    e.offset = offset;
    e.tag = Be32(head);
    e.flags = head[4];
    e.length = Be24(head + 5);
    if (e.length > chd.file_size - offset - kMetadataHeaderBytes) return CHDERR_INVALID_FILE;
    chd.metadata.push_back(e);
    offset = Be64(head + 8);
  }
  return CHDERR_NONE;
}

chd_error Open(std::FILE* file, chd_file& chd) {
  chd.file = file;
  chd.fd = fileno(file);
  if (!FileSize(file, chd.fd, &chd.file_size)) return CHDERR_READ_ERROR;

  // Header, version 5 (all fields big-endian):
  //   0 "MComprHD", 8 header length, 12 version, 16 four codec tags, 32 logical bytes,
  //   40 map offset, 48 metadata offset, 56 hunk bytes, 60 unit bytes, 64 SHA-1 of the data,
  //   84 SHA-1 of data and metadata, 104 SHA-1 of the parent (zero without one).
  if (chd.file_size < 16) return CHDERR_INVALID_FILE;
  u8 h[kHeaderBytesV5];
  if (!ReadAt(chd, 0, h, 16)) return CHDERR_READ_ERROR;
  if (std::memcmp(h, "MComprHD", 8) != 0) return CHDERR_INVALID_FILE;
  const u32 version = Be32(h + 12);
  if (version == 0) return CHDERR_INVALID_FILE;
  if (version != 5) return CHDERR_UNSUPPORTED_VERSION;
  if (Be32(h + 8) != kHeaderBytesV5 || chd.file_size < kHeaderBytesV5) return CHDERR_INVALID_FILE;
  if (!ReadAt(chd, 0, h, sizeof h)) return CHDERR_READ_ERROR;

  chd_header& hd = chd.header;
  hd.version = version;
  for (int i = 0; i < 4; ++i) hd.compression[i] = Be32(h + 16 + 4 * i);
  hd.logicalbytes = Be64(h + 32);
  chd.map_offset = Be64(h + 40);
  chd.meta_offset = Be64(h + 48);
  hd.hunkbytes = Be32(h + 56);
  hd.unitbytes = Be32(h + 60);

  if (std::any_of(h + 104, h + 124, [](u8 b) { return b != 0; })) return CHDERR_REQUIRES_PARENT;
  if (hd.hunkbytes == 0 || hd.hunkbytes > kMaxHunkBytes || hd.unitbytes == 0) return CHDERR_INVALID_FILE;
  const u64 hunks = hd.logicalbytes / hd.hunkbytes + (hd.logicalbytes % hd.hunkbytes != 0);
  if (hunks > kMaxHunks) return CHDERR_INVALID_FILE;
  hd.totalhunks = u32(hunks);
  hd.unitcount = hd.logicalbytes / hd.unitbytes + (hd.logicalbytes % hd.unitbytes != 0);
  for (u32 tag : hd.compression) {
    if (tag != 0 && !IsKnownCodec(tag)) return CHDERR_UNSUPPORTED_FORMAT;
    if (IsCdCodec(tag) && hd.hunkbytes % kCdFrameBytes != 0) return CHDERR_INVALID_FILE;
  }
  if (chd.map_offset < kHeaderBytesV5 || chd.map_offset >= chd.file_size) return CHDERR_INVALID_FILE;

  const chd_error map_error = hd.compression[0] == 0 ? ReadPlainMap(chd) : ReadCodedMap(chd);
  if (map_error != CHDERR_NONE) return map_error;
  const chd_error meta_error = ReadMetadataList(chd);
  if (meta_error != CHDERR_NONE) return meta_error;

  if (hd.compression[0] != 0) {
    chd.compressed.resize(hd.hunkbytes);
    chd.kept.resize(hd.hunkbytes);
    for (int i = 0; i < 4; ++i) {
      if (hd.compression[i] != 0) chd.codecs[i] = MakeCodec(hd.compression[i], hd.hunkbytes);
    }
  }
  return CHDERR_NONE;
}

}  // namespace

chd_error chd_open_file(std::FILE* file, int mode, chd_file* parent, chd_file** chd) {
  if (chd) *chd = nullptr;
  if (!file || !chd || mode != CHD_OPEN_READ || parent) return CHDERR_INVALID_PARAMETER;
  try {
    auto opened = std::make_unique<chd_file>();
    const chd_error error = Open(file, *opened);
    if (error != CHDERR_NONE) return error;
    *chd = opened.release();
    return CHDERR_NONE;
  } catch (const std::bad_alloc&) {
    return CHDERR_OUT_OF_MEMORY;
  }
}

const chd_header* chd_get_header(const chd_file* chd) { return chd ? &chd->header : nullptr; }

chd_error chd_get_metadata(chd_file* chd, u32 searchtag, u32 searchindex, void* output, u32 outputlen,
                           u32* resultlen, u32* resulttag, u8* resultflags) {
  if (!chd || (!output && outputlen != 0)) return CHDERR_INVALID_PARAMETER;
  for (const MetadataEntry& e : chd->metadata) {
    if (searchtag != 0 && e.tag != searchtag) continue;
    if (searchindex-- != 0) continue;
    const u32 n = std::min(e.length, outputlen);
    if (n != 0 && !ReadAt(*chd, e.offset + kMetadataHeaderBytes, output, n)) return CHDERR_READ_ERROR;
    if (outputlen > e.length) static_cast<u8*>(output)[e.length] = 0;
    if (resultlen) *resultlen = e.length;
    if (resulttag) *resulttag = e.tag;
    if (resultflags) *resultflags = e.flags;
    return CHDERR_NONE;
  }
  return CHDERR_METADATA_NOT_FOUND;
}

chd_error chd_read(chd_file* chd, u32 hunknum, void* buffer) {
  if (!chd || !buffer) return CHDERR_INVALID_PARAMETER;
  if (hunknum >= chd->header.totalhunks) return CHDERR_HUNK_OUT_OF_RANGE;
  u64 source = hunknum;
  if (chd->map[hunknum].kind() == kHunkSelf) source = chd->map[hunknum].offset();
  const MapEntry& e = chd->map[size_t(source)];
  u8* out = static_cast<u8*>(buffer);
  const u32 hunkbytes = chd->header.hunkbytes;
  if (source == chd->kept_hunk) {
    std::memcpy(out, chd->kept.data(), hunkbytes);
    return CHDERR_NONE;
  }
  switch (e.kind()) {
    case kHunkZero:
      std::memset(out, 0, hunkbytes);
      return CHDERR_NONE;
    case kHunkRaw:
      return ReadAt(*chd, e.offset(), out, hunkbytes) ? CHDERR_NONE : CHDERR_READ_ERROR;
    case kHunkUncompressed:
      if (!ReadAt(*chd, e.offset(), out, hunkbytes)) return CHDERR_READ_ERROR;
      break;
    default: {
      Codec* codec = chd->codecs[e.kind() & 3].get();
      if (!codec) return CHDERR_DECOMPRESSION_ERROR;
      if (!ReadAt(*chd, e.offset(), chd->compressed.data(), e.length())) return CHDERR_READ_ERROR;
      if (!codec->Decompress(chd->compressed.data(), e.length(), out, hunkbytes)) return CHDERR_DECOMPRESSION_ERROR;
      break;
    }
  }
  if (Crc16(out, hunkbytes) != e.crc) return CHDERR_DECOMPRESSION_ERROR;
  if (e.copied()) {
    std::memcpy(chd->kept.data(), out, hunkbytes);
    chd->kept_hunk = source;
  }
  return CHDERR_NONE;
}

void chd_close(chd_file* chd) { delete chd; }
