// Transfers in and out of GS local memory, the blocks they announce, and CLUT loads.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/gs/gs_memory.h"

namespace zo2zori::gs {
namespace {

const u32 kAllPsm[] = {0, 1, 2, 10, 19, 20, 27, 36, 44, 48, 49, 50, 58};

u64 Bitblt(u32 sbp, u32 sbw, u32 spsm, u32 dbp, u32 dbw, u32 dpsm) {
  return u64{sbp} | u64{sbw} << 16 | u64{spsm} << 24 | u64{dbp} << 32 | u64{dbw} << 48 | u64{dpsm} << 56;
}
u64 Trxpos(u32 ssax, u32 ssay, u32 dsax, u32 dsay) {
  return u64{ssax} | u64{ssay} << 16 | u64{dsax} << 32 | u64{dsay} << 48;
}
u64 Trxreg(u32 w, u32 h) { return u64{w} | u64{h} << 32; }

// The destination rectangle as its own source: what a readback of an upload reads.
TransferRect Rect(u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, u32 h) {
  return TransferRect::From(Bitblt(bp, bw, psm, bp, bw, psm), Trxpos(x, y, x, y), Trxreg(w, h));
}

u32 BitsOf(u32 psm) {
  switch (psm) {
    case 0: case 48: return 32;
    case 1: case 49: return 24;
    case 2: case 10: case 50: case 58: return 16;
    case 19: case 27: return 8;
    default: return 4;
  }
}

Memory RandomMemory(u64 seed) {
  Memory m;
  std::mt19937_64 rng(seed);
  for (u32 i = 0; i < kMemoryBytes; i += 8) {
    u64 v = rng();
    std::memcpy(m.Data() + i, &v, 8);
  }
  return m;
}

// Pixel k of a packed stream of pixels of `bits` bits.
u32 PixelOf(const std::vector<u8>& data, u32 bits, u64 k) {
  switch (bits) {
    case 32: return data[4 * k] | data[4 * k + 1] << 8 | data[4 * k + 2] << 16 | u32{data[4 * k + 3]} << 24;
    case 24: return data[3 * k] | data[3 * k + 1] << 8 | data[3 * k + 2] << 16;
    case 16: return data[2 * k] | data[2 * k + 1] << 8;
    case 8: return data[k];
    default: return (data[k / 2] >> (4 * (k & 1))) & 15;
  }
}

std::vector<u8> ReadAll(HostReadback& readback) {
  std::vector<u8> out;
  u8 q[16 * 7];
  while (readback.Qwords() != 0) {
    u64 n = readback.Read(q, 7);
    out.insert(out.end(), q, q + n * 16);
  }
  return out;
}

TEST(GsTransfer, RegistersDecode) {
  TransferRect r = TransferRect::From(Bitblt(0x3ABC, 0x2A, 0x31, 0x1234, 0x15, 0x0A) | 0xC0C0'0000'C0C0'0000ull,
                                      Trxpos(0x7FE, 0x123, 0x456, 0x789) | 0xF800'F800'F800'F800ull,
                                      Trxreg(0xFFF, 0xABC) | 0xFFFF'F000'FFFF'F000ull);
  EXPECT_EQ(r.sbp, 0x3ABCu);
  EXPECT_EQ(r.sbw, 0x2Au);
  EXPECT_EQ(r.spsm, 0x31u);
  EXPECT_EQ(r.dbp, 0x1234u);
  EXPECT_EQ(r.dbw, 0x15u);
  EXPECT_EQ(r.dpsm, 0x0Au);
  EXPECT_EQ(r.ssax, 0x7FEu);
  EXPECT_EQ(r.ssay, 0x123u);
  EXPECT_EQ(r.dsax, 0x456u);
  EXPECT_EQ(r.dsay, 0x789u);
  EXPECT_EQ(r.rrw, 0xFFFu);
  EXPECT_EQ(r.rrh, 0xABCu);
}

// Upload, then read back: the uploaded bytes plus zero padding, and in memory exactly the
// rectangle's pixels changed. Data comes in pieces of every size a GIF path or HWREG gives.
TEST(GsTransfer, UploadAndReadBackEveryFormat) {
  std::mt19937_64 rng(2047);
  const Memory start = RandomMemory(11);
  Memory m, expected;
  for (u32 psm : kAllPsm) {
    u32 bits = BitsOf(psm);
    for (int round = 0; round < 30; ++round) {
      u32 bp, bw, x, y, w, h;
      for (;;) {  // a rectangle whose pixels do not share memory
        bp = rng() & 0x3FFF;
        bw = round % 5 == 0 ? 0 : 1 + rng() % 63;
        w = 1 + rng() % 300;
        h = 1 + rng() % 24;
        x = round % 3 == 0 ? 2048 - 1 - rng() % std::min<u32>(w, 2048) : rng() & 0x7FF;  // wraps past 2047
        y = rng() & 0x7FF;
        std::set<u64> units;
        for (u32 j = 0; j < h; ++j)
          for (u32 i = 0; i < w; ++i) {
            u32 nibble;
            u32 a = Memory::AddressReference(bp, bw, (x + i) & 0x7FF, (y + j) & 0x7FF, psm, &nibble);
            units.insert(u64{a} * 2 + nibble);
          }
        if (units.size() == u64{w} * h) break;
      }
      u64 pixels = u64{w} * h;
      u64 bytes = (pixels * bits + 7) / 8;
      std::vector<u8> data((bytes + 15) & ~u64{15});
      for (u8& b : data) b = static_cast<u8>(rng());

      m = start;
      expected = start;
      for (u64 k = 0; k < pixels; ++k)
        expected.Write(bp, bw, (x + k % w) & 0x7FF, (y + k / w) & 0x7FF, psm, PixelOf(data, bits, k));

      TransferRect r = Rect(bp, bw, psm, x, y, w, h);
      HostToLocal t;
      StartTransfer(t, 0);
      int completions = 0;
      u64 at = 0;
      while (at < data.size()) {
        u64 piece = (rng() % 4 == 0) ? 8 : 16 * (1 + rng() % 40);  // HWREG halves and IMAGE runs
        piece = std::min<u64>(piece, data.size() - at);
        completions += TransferData(m, t, r, data.data() + at, piece);
        at += piece;
      }
      ASSERT_EQ(completions, 1) << "psm " << psm;
      ASSERT_FALSE(t.active);
      // Data after the last row is dropped.
      EXPECT_FALSE(TransferData(m, t, r, data.data(), 16));
      ASSERT_EQ(std::memcmp(m.Data(), expected.Data(), kMemoryBytes), 0)
          << "psm " << psm << " at " << x << "," << y << " " << w << "x" << h << " bp " << bp << " bw " << bw;

      HostReadback readback;
      LocalToHost(m, r, readback);
      EXPECT_EQ(readback.Qwords(), data.size() / 16);
      std::vector<u8> back = ReadAll(readback);
      std::vector<u8> want(data.begin(), data.begin() + bytes);
      if (bits == 4 && pixels % 2 == 1) want.back() &= 15;
      want.resize(data.size(), 0);
      ASSERT_EQ(back, want) << "psm " << psm << " " << w << "x" << h;
    }
  }
}

// One pixel written the way the write rules say, at the address of the defining formula: the
// per-pixel path the uploads' row, group and column writers must agree with.
void ReferenceWrite(Memory& m, u32 bp, u32 bw, u32 x, u32 y, u32 psm, u32 v) {
  u32 nibble;
  const u32 a = Memory::AddressReference(bp, bw, x, y, psm, &nibble);
  u8* b = m.Data() + a;
  switch (psm) {
    case 0: case 48: std::memcpy(b, &v, 4); break;
    case 1: case 49: b[0] = static_cast<u8>(v), b[1] = static_cast<u8>(v >> 8), b[2] = static_cast<u8>(v >> 16); break;
    case 2: case 10: case 50: case 58: b[0] = static_cast<u8>(v), b[1] = static_cast<u8>(v >> 8); break;
    case 19: b[0] = static_cast<u8>(v); break;
    case 20: b[0] = nibble ? static_cast<u8>((b[0] & 0x0F) | v << 4) : static_cast<u8>((b[0] & 0xF0) | (v & 15)); break;
    case 27: b[3] = static_cast<u8>(v); break;
    case 36: b[3] = static_cast<u8>((b[3] & 0xF0) | (v & 15)); break;
    default: b[3] = static_cast<u8>((b[3] & 0x0F) | v << 4); break;  // 44
  }
}

// A transfer rectangle of the kinds the fast paths must get right: starts on and off the
// column groups (x a multiple of 32, 16 or 8 or not, y a multiple of 4 or 2 or not), odd and
// even widths, rows that wrap past x 2047, rows wider than 2048 pixels (which wrap onto
// themselves), rectangles that wrap past y 2047, and narrow and zero buffer widths (whose pixels
// alias one another, so the order of writes counts).
struct RandomRect {
  u32 bp, bw, x, y, w, h;
  RandomRect(u32 bp_, u32 bw_, u32 x_, u32 y_, u32 w_, u32 h_) : bp(bp_), bw(bw_), x(x_), y(y_), w(w_), h(h_) {}
  RandomRect(std::mt19937_64& rng, int round) {
    bp = rng() & 0x3FFF;
    bw = round % 8 == 0 ? rng() % 3 : 1 + rng() % 63;
    w = 1 + rng() % 300;
    if (round % 4 == 1) w = 32 * (1 + rng() % 8);
    h = round % 6 == 0 ? 1 + rng() % 3 : 1 + rng() % 40;
    if (round % 5 == 2) {
      w = 2049 + rng() % 2047;
      h = round % 10 == 2 ? 33 + rng() % 8 : 1 + rng() % 9;  // some reach the next row of pages
    }
    const u32 align = 1u << (rng() % 6);  // 1-32
    x = (rng() & 0x7FF) & ~(align - 1);
    y = (rng() & 0x7FF) & ~((1u << (rng() % 3)) - 1);
    if (round % 7 == 3) x = 2048 - 1 - rng() % std::min<u32>(w, 64);  // rows wrap past 2047
    if (round % 9 == 4) y = 2048 - 1 - rng() % std::min<u32>(h, 8);   // and the rectangle
  }
  std::string What(u32 psm, int round) const {
    return "psm " + std::to_string(psm) + " at " + std::to_string(x) + "," + std::to_string(y) + " " +
           std::to_string(w) + "x" + std::to_string(h) + " bp " + std::to_string(bp) + " bw " + std::to_string(bw) +
           " round " + std::to_string(round);
  }
};

// Uploads of random rectangles in every format against the reference, pixel by pixel in stream
// order, with the data in one piece, in row-sized pieces or in pieces of every size a GIF path or
// HWREG gives. The last round is a rectangle whose rows wrap onto themselves in a buffer so wide
// that rows 256 apart share memory all around its 4 MiB: a pixel of a row's second piece then
// lies where a pixel of a later row's first piece goes.
TEST(GsTransfer, FastPathsEqualPixelByPixelWrites) {
  std::mt19937_64 rng(4099);
  const Memory start = RandomMemory(12);
  Memory m, expected;
  for (u32 psm : kAllPsm) {
    const u32 bits = BitsOf(psm);
    for (int round = 0; round <= 48; ++round) {
      RandomRect rect(rng, round);
      if (round == 48) rect = RandomRect(0, 63, 1000, 0, 3000, 261);
      const u32 bp = rect.bp, bw = rect.bw, x = rect.x, y = rect.y, w = rect.w, h = rect.h;
      const u64 pixels = u64{w} * h;
      const u64 bytes = (pixels * bits + 7) / 8;
      std::vector<u8> data((bytes + 15) & ~u64{15});
      for (u8& b : data) b = static_cast<u8>(rng());

      expected = start;
      for (u64 k = 0; k < pixels; ++k) {
        ReferenceWrite(expected, bp, bw, (x + k % w) & 0x7FF, (y + k / w) & 0x7FF, psm, PixelOf(data, bits, k));
      }
      m = start;
      const TransferRect r = Rect(bp, bw, psm, x, y, w, h);
      HostToLocal t;
      StartTransfer(t, 0);
      const u64 row_bytes = (u64{w} * bits + 7) / 8;
      int completions = 0;
      for (u64 at = 0; at < data.size();) {
        u64 piece = data.size();
        if (round % 3 == 1) piece = std::max<u64>(16, (row_bytes * (1 + rng() % 5)) & ~u64{15});
        if (round % 3 == 2) piece = rng() % 4 == 0 ? 8 : 16 * (1 + rng() % 40);
        piece = std::min<u64>(piece, data.size() - at);
        completions += TransferData(m, t, r, data.data() + at, piece);
        at += piece;
      }
      const std::string what = rect.What(psm, round);
      ASSERT_EQ(completions, 1) << what;
      if (std::memcmp(m.Data(), expected.Data(), kMemoryBytes) != 0) {
        u32 i = 0;
        while (m.Data()[i] == expected.Data()[i]) ++i;
        FAIL() << what << ": byte " << i << " is " << int{m.Data()[i]} << ", not " << int{expected.Data()[i]};
      }
    }
  }
}

// One pixel read the way the read rules say, at the address of the defining formula.
u32 ReferenceRead(const Memory& m, u32 bp, u32 bw, u32 x, u32 y, u32 psm) {
  u32 nibble;
  const u8* b = m.Data() + Memory::AddressReference(bp, bw, x, y, psm, &nibble);
  switch (psm) {
    case 0: case 48: return b[0] | b[1] << 8 | b[2] << 16 | u32{b[3]} << 24;
    case 1: case 49: return b[0] | b[1] << 8 | b[2] << 16;
    case 2: case 10: case 50: case 58: return b[0] | b[1] << 8;
    case 19: return b[0];
    case 20: return nibble ? b[0] >> 4 : b[0] & 15;
    case 27: return b[3];
    case 36: return b[3] & 15;
    default: return b[3] >> 4;  // 44
  }
}

// Read-backs of the same kinds of rectangles against the reference, packed pixel by pixel:
// every byte the transfer leaves for the EE, the padding zeros included.
TEST(GsTransfer, ReadBackEqualsPixelByPixelReads) {
  std::mt19937_64 rng(8191);
  const Memory m = RandomMemory(13);
  for (u32 psm : kAllPsm) {
    const u32 bits = BitsOf(psm);
    for (int round = 0; round < 48; ++round) {
      const RandomRect rect(rng, round);
      const u64 pixels = u64{rect.w} * rect.h;
      PageBytes want(((pixels * bits + 7) / 8 + 15) & ~u64{15}, 0);
      for (u64 k = 0; k < pixels; ++k) {
        const u32 v =
            ReferenceRead(m, rect.bp, rect.bw, (rect.x + k % rect.w) & 0x7FF, (rect.y + k / rect.w) & 0x7FF, psm);
        if (bits == 4) {
          want[k / 2] |= static_cast<u8>(v << (4 * (k & 1)));
        } else {
          for (u32 b = 0; b < bits / 8; ++b) want[k * bits / 8 + b] = static_cast<u8>(v >> (8 * b));
        }
      }
      HostReadback readback;
      readback.bytes.assign(48, 0xEE);  // an unread earlier read-back goes
      LocalToHost(m, Rect(rect.bp, rect.bw, psm, rect.x, rect.y, rect.w, rect.h), readback);
      ASSERT_EQ(readback.bytes.size(), want.size()) << rect.What(psm, round);
      if (readback.bytes != want) {
        u64 i = 0;
        while (readback.bytes[i] == want[i]) ++i;
        FAIL() << rect.What(psm, round) << ": byte " << i << " is " << int{readback.bytes[i]} << ", not "
               << int{want[i]};
      }
    }
  }
}

// Bytes between two pages that may not be touched: a row writer or reader that reaches one byte
// before its first pixel or past its last one faults.
class Fenced {
 public:
  explicit Fenced(u64 bytes) {
    page_ = static_cast<u64>(sysconf(_SC_PAGESIZE));
    inner_ = (bytes + page_ - 1) / page_ * page_;
    void* p = mmap(nullptr, inner_ + 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(p, MAP_FAILED);
    base_ = static_cast<u8*>(p);
    mprotect(base_, page_, PROT_NONE);
    mprotect(base_ + page_ + inner_, page_, PROT_NONE);
  }
  ~Fenced() { munmap(base_, inner_ + 2 * page_); }
  // `bytes` bytes that start just after the first fence, or end just before the second.
  u8* Start() { return base_ + page_; }
  u8* End(u64 bytes) { return base_ + page_ + inner_ - bytes; }

 private:
  u64 page_, inner_;
  u8* base_;
};

// Rows written and read straight from and into packed pixels that sit against an unreadable
// page on either side: for the 4-bit formats (whose rows may start and end inside a byte) every
// start and end inside a column group, from either nibble, with odd and even strides and rows
// above and below whole groups of rows; for the others random rows.
TEST(GsTransfer, RowsTouchNoByteOutsideTheirPixels) {
  std::mt19937_64 rng(31);
  Memory m = RandomMemory(14);
  Fenced fence(64 * 1024);
  auto both_sides = [&](u32 psm, u32 x, u32 y, u32 w, u32 rows, u64 first, u64 stride) {
    const u64 bytes = ((first + (rows - 1) * stride + w) * BitsOf(psm) + 7) / 8;
    for (int side = 0; side < 2; ++side) {
      u8* at = side == 0 ? fence.Start() : fence.End(bytes);
      for (u64 i = 0; i < bytes; ++i) at[i] = static_cast<u8>(rng());
      m.WriteRows(64, 4, x, y, psm, at, first, stride, w, rows);
      m.ReadRows(64, 4, x, y, psm, at, first, stride, w, rows);
    }
  };
  for (u32 psm : {kPsmT4, kPsmT4HL, kPsmT4HH}) {
    for (u32 x = 0; x < 32; ++x)
      for (u32 w = 1; w <= 64; ++w)
        for (u64 first = 0; first < 2; ++first) {
          both_sides(psm, x, 2 + w % 4, w, 1 + (x + w) % 7, first, w + (x % 3 == 0 ? 1 : 0));
        }
  }
  for (u32 psm : kAllPsm) {
    for (int round = 0; round < 40; ++round) {
      const u32 w = 1 + rng() % 300, rows = 1 + rng() % 12;
      both_sides(psm, rng() % 200, rng() % 64, w, rows, 0, w + (round % 3 == 0 ? rng() % 5 : 0));
    }
  }
}

TEST(GsTransfer, Ct24PixelSplitAcrossQuadwordsAndCalls) {
  Memory m;
  HostToLocal t;
  TransferRect r = Rect(0, 1, kPsmCt24, 0, 0, 8, 1);
  u8 data[32];
  for (int i = 0; i < 32; ++i) data[i] = static_cast<u8>(0x10 + i);
  StartTransfer(t, 0);
  EXPECT_FALSE(TransferData(m, t, r, data, 16));  // five pixels and one byte of the sixth
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(m.Read(0, 1, i, 0, kPsmCt24), 0x121110u + 0x030303u * i) << i;
  EXPECT_EQ(m.Read(0, 1, 5, 0, kPsmCt24), 0u);
  EXPECT_EQ(t.partial_bytes, 1u);
  EXPECT_TRUE(TransferData(m, t, r, data + 16, 16));  // completes the sixth, then two more
  EXPECT_EQ(m.Read(0, 1, 5, 0, kPsmCt24), 0x21201Fu);
  EXPECT_EQ(m.Read(0, 1, 7, 0, kPsmCt24), 0x272625u);
  EXPECT_EQ(m.Read(0, 1, 8, 0, kPsmCt24), 0u);
  EXPECT_EQ(m.Read(0, 1, 7, 0, kPsmCt32) >> 24, 0u);  // byte 3 untouched
  EXPECT_FALSE(t.active);
  EXPECT_EQ(t.partial_bytes, 0u);  // the bytes after the last pixel are gone
}

// A 5-pixel CT24 upload leaves one padding byte; the next upload must not start with it.
TEST(GsTransfer, NextCt24TransferStartsOnAFreshPixel) {
  Memory m;
  HostToLocal t;
  u8 first[16];
  std::memset(first, 0xAA, sizeof first);
  u8 second[16];
  for (int i = 0; i < 16; ++i) second[i] = static_cast<u8>(i + 1);
  StartTransfer(t, 0);
  EXPECT_TRUE(TransferData(m, t, Rect(0, 1, kPsmCt24, 0, 0, 5, 1), first, 16));
  StartTransfer(t, 0);
  EXPECT_TRUE(TransferData(m, t, Rect(0, 1, kPsmCt24, 0, 1, 5, 1), second, 16));
  for (u32 i = 0; i < 5; ++i)
    EXPECT_EQ(m.Read(0, 1, i, 1, kPsmCt24), (3 * i + 1) | (3 * i + 2) << 8 | (3 * i + 3) << 16) << i;
  // A transfer replaced in the middle of a pixel leaves nothing behind either.
  StartTransfer(t, 0);
  EXPECT_FALSE(TransferData(m, t, Rect(0, 1, kPsmCt24, 0, 2, 50, 1), first, 8));  // 2 pixels + 2 bytes
  StartTransfer(t, 0);
  EXPECT_TRUE(TransferData(m, t, Rect(0, 1, kPsmCt24, 0, 3, 5, 1), second, 16));
  EXPECT_EQ(m.Read(0, 1, 0, 3, kPsmCt24), 0x030201u);
}

TEST(GsTransfer, RowWrapsPastX2047OnTheSameRow) {
  Memory m;
  HostToLocal t;
  u32 words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  StartTransfer(t, 0);
  EXPECT_TRUE(TransferData(m, t, Rect(0, 32, kPsmCt32, 2045, 9, 4, 2), reinterpret_cast<const u8*>(words), 32));
  const u32 xs[4] = {2045, 2046, 2047, 0};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(m.Read(0, 32, xs[i], 9, kPsmCt32), 1 + i);
    EXPECT_EQ(m.Read(0, 32, xs[i], 10, kPsmCt32), 5 + i);
  }
}

TEST(GsTransfer, Psmt4LowNibbleFirstAndA3x1Readback) {
  Memory m;
  HostToLocal t;
  u8 data[16] = {0x21, 0x43};
  StartTransfer(t, 0);
  EXPECT_TRUE(TransferData(m, t, Rect(0, 2, kPsmT4, 1, 0, 3, 1), data, 16));
  EXPECT_EQ(m.Read(0, 2, 1, 0, kPsmT4), 1u);
  EXPECT_EQ(m.Read(0, 2, 2, 0, kPsmT4), 2u);
  EXPECT_EQ(m.Read(0, 2, 3, 0, kPsmT4), 3u);
  EXPECT_EQ(m.Read(0, 2, 4, 0, kPsmT4), 0u);
  HostReadback readback;
  LocalToHost(m, Rect(0, 2, kPsmT4, 1, 0, 3, 1), readback);
  const u8 want[16] = {0x21, 0x03};
  EXPECT_EQ(std::vector<u8>(readback.bytes.begin(), readback.bytes.end()), std::vector<u8>(want, want + 16));
}

TEST(GsTransfer, ReadHostQwordsOverAsking) {
  Memory m;
  for (u32 i = 0; i < 8; ++i) m.Write(0, 1, i, 0, kPsmCt32, 0x01010101u * (i + 1));
  HostReadback readback;
  LocalToHost(m, Rect(0, 1, kPsmCt32, 0, 0, 7, 1), readback);  // 28 bytes: two quadwords
  ASSERT_EQ(readback.Qwords(), 2u);
  u8 q[48];
  std::memset(q, 0xEE, sizeof q);
  EXPECT_EQ(readback.Read(q, 1), 1u);
  EXPECT_EQ(q[0], 1);
  EXPECT_EQ(q[16], 0xEE);
  EXPECT_EQ(readback.Read(q, 3), 1u);  // one left, two zero-filled
  EXPECT_EQ(q[0], 5);
  EXPECT_EQ(q[12], 0);  // padding of the last pixel's quadword
  for (int i = 16; i < 48; ++i) ASSERT_EQ(q[i], 0) << i;
  EXPECT_EQ(readback.Qwords(), 0u);
  EXPECT_TRUE(readback.bytes.empty());
  std::memset(q, 0xEE, sizeof q);
  EXPECT_EQ(readback.Read(q, 2), 0u);
  for (int i = 0; i < 32; ++i) ASSERT_EQ(q[i], 0) << i;
}

TEST(GsTransfer, TransfersThatTakeNoData) {
  const Memory start = RandomMemory(4);
  u8 data[64];
  std::memset(data, 0x5C, sizeof data);
  struct Case {
    const char* what;
    u32 dir;
    TransferRect r;
  };
  const Case cases[] = {
      {"local to host direction", 1, Rect(0, 1, kPsmCt32, 0, 0, 4, 4)},
      {"no transfer", 3, Rect(0, 1, kPsmCt32, 0, 0, 4, 4)},
      {"zero width", 0, Rect(0, 1, kPsmCt32, 0, 0, 0, 4)},
      {"zero height", 0, Rect(0, 1, kPsmCt32, 0, 0, 4, 0)},
      {"unsupported format", 0, Rect(0, 1, 3, 0, 0, 4, 4)},
  };
  for (const Case& c : cases) {
    Memory m = start;
    HostToLocal t;
    StartTransfer(t, c.dir);
    EXPECT_FALSE(TransferData(m, t, c.r, data, sizeof data)) << c.what;
    EXPECT_FALSE(t.active) << c.what;
    EXPECT_EQ(std::memcmp(m.Data(), start.Data(), kMemoryBytes), 0) << c.what;
  }
  HostReadback readback;
  readback.bytes.assign(32, 1);
  LocalToHost(start, Rect(0, 1, 3, 0, 0, 4, 4), readback);
  EXPECT_TRUE(readback.bytes.empty());
  EXPECT_EQ(readback.Qwords(), 0u);
}

TEST(GsTransfer, LocalCopyOntoAnOverlappingRectangle) {
  Memory m = RandomMemory(8);
  const Memory before = m;
  // 40x20 pixels moved 3 right and 2 down inside one CT32 buffer, then to a CT16 buffer.
  LocalToLocal(m, TransferRect::From(Bitblt(64, 2, kPsmCt32, 64, 2, kPsmCt32), Trxpos(10, 10, 13, 12), Trxreg(40, 20)));
  for (u32 j = 0; j < 20; ++j)
    for (u32 i = 0; i < 40; ++i)
      ASSERT_EQ(m.Read(64, 2, 13 + i, 12 + j, kPsmCt32), before.Read(64, 2, 10 + i, 10 + j, kPsmCt32)) << i << "," << j;
  const Memory copied = m;
  LocalToLocal(m, TransferRect::From(Bitblt(64, 2, kPsmCt32, 4096, 1, kPsmCt16), Trxpos(2046, 0, 0, 0), Trxreg(4, 1)));
  for (u32 i = 0; i < 4; ++i)
    EXPECT_EQ(m.Read(4096, 1, i, 0, kPsmCt16), copied.Read(64, 2, (2046 + i) & 0x7FF, 0, kPsmCt32) & 0xFFFF) << i;
}

TEST(GsTransfer, LocalCopyLargerThanMemoryReadsTheMemoryAsItWas) {
  Memory m = RandomMemory(9);
  const Memory before = m;
  // 2048x1024 CT32 pixels: 8 MiB of pixels over 4 MiB, so every word is read and written twice.
  TransferRect r =
      TransferRect::From(Bitblt(0, 32, kPsmCt32, 32, 32, kPsmCt32), Trxpos(0, 0, 0, 0), Trxreg(2048, 1024));
  LocalToLocal(m, r);
  // The last write of every destination word decides it: recompute from the old memory.
  Memory expected = before;
  for (u32 j = 0; j < 1024; ++j)
    for (u32 i = 0; i < 2048; ++i) expected.Write(32, 32, i, j, kPsmCt32, before.Read(0, 32, i, j, kPsmCt32));
  EXPECT_EQ(std::memcmp(m.Data(), expected.Data(), kMemoryBytes), 0);
}

// ---------------------------------------------------------------------------------------------
// The blocks a transfer announces.

TEST(GsTouch, RangeRunsFromTheBaseToTheBottomPageRow) {
  std::vector<u8> coverage;
  struct Case {
    u32 bp, bw, psm, x, y, w, h, end;
  };
  // clang-format off
  const Case cases[] = {
      {100, 2, kPsmCt32, 5, 0, 10, 32, 100 + 64},      // one page row of two pages
      {100, 2, kPsmCt32, 5, 31, 10, 2, 100 + 128},     // reaches into the second row
      {0, 0, kPsmCt16, 0, 0, 1, 65, 64},               // width 0 counts as one page
      {0, 3, kPsmT8, 0, 0, 1, 64, 32},                 // T8: 3 units is one page across
      {0, 4, kPsmT4, 0, 0, 1, 129, 128},               // T4 pages are 128 high, 2 across
      {7, 1, kPsmT8H, 0, 0, 1, 33, 7 + 64},            // high-byte formats have 32-row pages
      {7, 1, 3, 0, 0, 1, 65, 7 + 64},                  // any other code: 64-row pages
  };
  // clang-format on
  for (const Case& c : cases) {
    TouchRange t = PlanTouch(c.bp, c.bw, c.psm, c.x, c.y, c.w, c.h, false, true, &coverage);
    EXPECT_EQ(t.first, c.bp);
    EXPECT_EQ(t.end, c.end) << "psm " << c.psm;
    EXPECT_FALSE(t.covered);  // a read never has coverage
  }
}

TEST(GsTouch, CoverageOnlyForWritesItCanDescribe) {
  std::vector<u8> coverage;
  struct Case {
    const char* what;
    u32 bp, bw, psm, x, y, w, h;
    bool cover_hook;
    bool covered;
  };
  const Case cases[] = {
      {"plain write", 0, 2, kPsmCt32, 3, 5, 20, 20, true, true},
      {"no cover hook", 0, 2, kPsmCt32, 3, 5, 20, 20, false, false},
      {"width 0", 0, 0, kPsmCt32, 3, 5, 20, 20, true, false},
      {"no block shape", 0, 2, kPsmT8H, 3, 5, 20, 20, true, false},
      {"wider than the buffer", 0, 2, kPsmCt32, 100, 5, 29, 20, true, false},
      {"empty", 0, 2, kPsmCt32, 0, 0, 5, 0, true, false},
      {"past the last block", 16000, 2, kPsmCt32, 0, 0, 64, 400, true, false},
      // T8 with an odd width: the pixels beyond one page reach the next page row's blocks.
      {"block outside the range", 0, 3, kPsmT8, 120, 0, 64, 16, true, false},
  };
  for (const Case& c : cases) {
    TouchRange t = PlanTouch(c.bp, c.bw, c.psm, c.x, c.y, c.w, c.h, true, c.cover_hook, &coverage);
    EXPECT_EQ(t.covered, c.covered) << c.what;
    if (t.covered) {
      EXPECT_EQ(coverage.size(), t.end - t.first) << c.what;
    }
  }
}

TEST(GsTouch, WholePageRowsAreMarkedWithoutWalking) {
  std::vector<u8> coverage;
  TouchRange t = PlanTouch(32, 4, kPsmT8, 0, 64, 256, 128, true, true, &coverage);  // T8: 2 pages across
  ASSERT_TRUE(t.covered);
  ASSERT_EQ(t.end, 32u + 3 * 64);
  for (u32 i = 0; i < coverage.size(); ++i) ASSERT_EQ(coverage[i], i < 64 ? 0 : 2) << i;
}

// Coverage against counting: a block is 2 when the transfer writes all its pixels, 1 when some.
TEST(GsTouch, CoverageMatchesThePixelsWritten) {
  std::mt19937_64 rng(5);
  std::vector<u8> coverage;
  const u32 formats[] = {0, 1, 2, 10, 19, 20, 48, 49, 50, 58};
  int covered = 0;
  for (u32 psm : formats) {
    u32 block_pixels = (psm == 19 || psm == 20) ? (psm == 19 ? 256 : 512) : (BitsOf(psm) == 16 ? 128 : 64);
    for (int round = 0; round < 60; ++round) {
      u32 bw = 2 * (1 + rng() % 6);
      u32 bp = rng() % 4000;
      u32 x = rng() % (bw * 64), w = 1 + rng() % (bw * 64 - x);
      u32 y = rng() % 200, h = 1 + rng() % 150;
      TouchRange t = PlanTouch(bp, bw, psm, x, y, w, h, true, true, &coverage);
      if (!t.covered) continue;
      ++covered;
      std::vector<u32> written(t.end - t.first);
      for (u32 j = 0; j < h; ++j)
        for (u32 i = 0; i < w; ++i) {
          u32 block = Memory::AddressReference(bp, bw, x + i, y + j, psm) / 256;
          ASSERT_GE(block, t.first);
          ASSERT_LT(block, t.end);
          ++written[block - t.first];
        }
      for (u32 b = 0; b < written.size(); ++b) {
        u8 want = written[b] == 0 ? 0 : written[b] == block_pixels ? 2 : 1;
        ASSERT_EQ(coverage[b], want) << "psm " << psm << " block " << b << " of " << x << "," << y << " " << w << "x"
                                     << h;
      }
    }
  }
  EXPECT_GT(covered, 500);
}

// ---------------------------------------------------------------------------------------------
// CLUT loads.

u64 Tex0(u32 psm, u32 cbp, u32 cpsm, u32 csm, u32 csa, u32 cld) {
  return u64{psm} << 20 | u64{cbp} << 37 | u64{cpsm} << 51 | u64{csm} << 55 | u64{csa} << 56 | u64{cld} << 61;
}
u64 Texa(u32 ta0, bool aem, u32 ta1) { return ta0 | u64{aem} << 15 | u64{ta1} << 32; }
u64 Texclut(u32 cbw, u32 cou, u32 cov) { return cbw | cou << 6 | cov << 12; }

TEST(GsClut, LoadDecisionByCld) {
  struct Case {
    u32 cld;
    bool loads[3];       // TEX0 with CBP 5, again 5, then 9
    u32 cbp0, cbp1;      // remembered afterwards (both start at 5)
  };
  // clang-format off
  const Case cases[] = {
      {0, {false, false, false}, 5, 5}, {1, {true, true, true}, 5, 5},  {2, {true, true, true}, 9, 5},
      {3, {true, true, true}, 5, 9},    {4, {false, false, true}, 9, 5}, {5, {false, false, true}, 5, 9},
      {6, {false, false, false}, 5, 5}, {7, {false, false, false}, 5, 5},
  };
  // clang-format on
  for (const Case& c : cases) {
    u32 cbp0 = 5, cbp1 = 5;
    const u32 cbps[3] = {5, 5, 9};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ClutLoadWanted(Tex0(kPsmT8, cbps[i], 0, 0, 0, c.cld), &cbp0, &cbp1), c.loads[i])
          << "CLD " << c.cld << " step " << i;
    EXPECT_EQ(cbp0, c.cbp0) << "CLD " << c.cld;
    EXPECT_EQ(cbp1, c.cbp1) << "CLD " << c.cld;
  }
  // CLD 5 compares with cbp1, not cbp0.
  u32 cbp0 = 0, cbp1 = 0;
  EXPECT_TRUE(ClutLoadWanted(Tex0(kPsmT4, 7, 0, 0, 0, 2), &cbp0, &cbp1));
  EXPECT_TRUE(ClutLoadWanted(Tex0(kPsmT4, 7, 0, 0, 0, 5), &cbp0, &cbp1));
  EXPECT_FALSE(ClutLoadWanted(Tex0(kPsmT4, 7, 0, 0, 0, 5), &cbp0, &cbp1));
  // Only indexed formats load, and others leave the bases alone.
  for (u32 psm : {19u, 20u, 27u, 36u, 44u}) EXPECT_TRUE(ClutLoadWanted(Tex0(psm, 1, 0, 0, 0, 1), &cbp0, &cbp1)) << psm;
  for (u32 psm : {0u, 1u, 2u, 10u, 48u}) EXPECT_FALSE(ClutLoadWanted(Tex0(psm, 1, 0, 0, 0, 2), &cbp0, &cbp1)) << psm;
  EXPECT_EQ(cbp0, 7u);
}

ClutTable Filled(u32 v) {
  ClutTable t;
  t.fill(v);
  return t;
}

TEST(GsClut, Csm1Ct32EntriesSitInTheirPixels) {
  Memory m;
  // 256 entries of CT32 at block 40: entry i at (i & 7 | (i & 0x10) >> 1, (i >> 3 & 1) | (i >> 5) << 1).
  for (u32 i = 0; i < 256; ++i) {
    u32 x = (i & 7) | ((i & 0x10) >> 1), y = ((i >> 3) & 1) | ((i >> 5) << 1);
    m.Write(40, 1, x, y, kPsmCt32, 0x80000000u | i * 0x010203u);
  }
  // A few by hand: entry 8 is below entry 0, entry 16 right of entry 0, entry 32 two rows down.
  EXPECT_EQ(m.Read(40, 1, 0, 1, kPsmCt32) & 0xFF, 8u * 3);
  EXPECT_EQ(m.Read(40, 1, 8, 0, kPsmCt32) & 0xFF, 16u * 3 & 0xFF);
  auto clut = LoadClut(m, Tex0(kPsmT8, 40, kPsmCt32, 0, 9, 1), 0, Texa(1, true, 2), Filled(7));
  for (u32 i = 0; i < 256; ++i) ASSERT_EQ((*clut)[i], 0x80000000u | i * 0x010203u) << i;
}

TEST(GsClut, Csm1OffsetsAgreeWithReadsForTheCommonFormats) {
  Memory m;
  std::mt19937_64 rng(3);
  for (u32 i = 0; i < kMemoryBytes; i += 8) {
    u64 v = rng();
    std::memcpy(m.Data() + i, &v, 8);
  }
  for (u32 cpsm : {0u, 1u, 2u, 10u}) {
    for (u32 psm : {kPsmT8, kPsmT4}) {
      u32 cbp = 16383;  // the CLUT runs past the end of memory
      auto clut = LoadClut(m, Tex0(psm, cbp, cpsm, 0, 0, 1), 0, Texa(0x11, false, 0x22), Filled(0));
      u32 entries = psm == kPsmT8 ? 256 : 16;
      for (u32 i = 0; i < entries; ++i) {
        u32 x = psm == kPsmT8 ? (i & 7) | ((i & 0x10) >> 1) : i & 7;
        u32 y = psm == kPsmT8 ? ((i >> 3) & 1) | ((i >> 5) << 1) : i >> 3;
        u32 raw = m.Read(cbp, 1, x, y, cpsm);
        u32 want;
        if (cpsm == 0) {
          want = raw;
        } else if (cpsm == 1) {
          want = raw | 0x11000000u;
        } else {
          want = (raw & 0x1F) << 3 | ((raw >> 5) & 0x1F) << 11 | ((raw >> 10) & 0x1F) << 19 |
                 u32{(raw & 0x8000) ? 0x22u : 0x11u} << 24;
        }
        ASSERT_EQ((*clut)[i], want) << "cpsm " << cpsm << " entry " << i;
      }
    }
  }
}

TEST(GsClut, FourBitCsm1PlacesByCsaAndKeepsTheRest) {
  Memory m;
  for (u32 i = 0; i < 16; ++i) m.Write(3, 1, i & 7, i >> 3, kPsmCt16, 0x8000 | i);  // red = i
  for (u32 psm : {kPsmT4, kPsmT4HL, kPsmT4HH}) {
    auto clut = LoadClut(m, Tex0(psm, 3, kPsmCt16, 0, 3, 1), 0, Texa(0, false, 0x80), Filled(0x12345678));
    for (u32 i = 0; i < 256; ++i) {
      u32 want = (i >= 48 && i < 64) ? 0x80000000u | (i - 48) << 3 : 0x12345678u;
      ASSERT_EQ((*clut)[i], want) << "psm " << psm << " index " << i;
    }
  }
  // CSA counts only its low four bits for placement.
  auto clut = LoadClut(m, Tex0(kPsmT4, 3, kPsmCt16, 0, 16 + 1, 1), 0, Texa(0, false, 0x80), Filled(0));
  EXPECT_EQ((*clut)[16 + 5], 0x80000000u | 5 << 3);
  EXPECT_EQ((*clut)[5], 0u);
}

TEST(GsClut, AlphaFromTexa) {
  struct Case {
    const char* what;
    u32 cpsm;
    u32 raw;
    bool aem;
    u32 want;
  };
  const Case cases[] = {
      {"CT16 black, AEM", kPsmCt16, 0x0000, true, 0x00000000},
      {"CT16 black, no AEM", kPsmCt16, 0x0000, false, 0x40000000},
      {"CT16 STP bit black, AEM", kPsmCt16, 0x8000, true, 0xC0000000},
      {"CT16 white", kPsmCt16, 0x7FFF, true, 0x40F8F8F8},
      {"CT16S blue", kPsmCt16S, 0x7C00, false, 0x40F80000},
      {"CT24 black, AEM", kPsmCt24, 0x000000, true, 0x00000000},
      {"CT24 black, no AEM", kPsmCt24, 0x000000, false, 0x40000000},
      {"CT24 colour", kPsmCt24, 0x123456, true, 0x40123456},
      {"CT32 as stored", kPsmCt32, 0x01020304, true, 0x01020304},
  };
  for (const Case& c : cases) {
    Memory m;
    m.Write(0, 1, 0, 0, c.cpsm, c.raw | (c.cpsm == kPsmCt24 ? 0xEE000000u : 0));
    auto clut = LoadClut(m, Tex0(kPsmT4, 0, c.cpsm, 0, 0, 1), 0, Texa(0x40, c.aem, 0xC0), Filled(1));
    EXPECT_EQ((*clut)[0], c.want) << c.what;
  }
  // A CLUT format without a table of its own is read with the general addressing (here nothing
  // there: CPSM 3 reads 0) and converted as 16-bit.
  Memory m;
  auto clut = LoadClut(m, Tex0(kPsmT4, 0, 3, 0, 0, 1), 0, Texa(0x40, false, 0xC0), Filled(1));
  EXPECT_EQ((*clut)[0], 0x40000000u);
}

TEST(GsClut, Csm2ReadsARowOfACbwWideBuffer) {
  Memory m;
  // A CT16 buffer 128 pixels wide at block 100; the CLUT row at (COU x 16, COV) = (80, 37).
  for (u32 i = 0; i < 256; ++i) m.Write(100, 2, 80 + i, 37, kPsmCt16, 0x8000 | (i & 31) | ((i >> 5) << 5));
  auto clut = LoadClut(m, Tex0(kPsmT8, 100, kPsmCt16, 1, 0, 1), Texclut(2, 5, 37), Texa(0, false, 0xFF), Filled(0));
  for (u32 i = 0; i < 256; ++i) {
    u32 raw = 0x8000 | (i & 31) | ((i >> 5) << 5);
    ASSERT_EQ((*clut)[i], (raw & 0x1F) << 3 | ((raw >> 5) & 0x1F) << 11 | 0xFF000000u) << i;
  }
  // A 4-bit texture under CSM2 fills entries 0-15 whatever its CSA; CBW 0 reads as 1.
  Memory n;
  for (u32 i = 0; i < 16; ++i) n.Write(100, 1, 16 + i, 3, kPsmCt32, 0xA0000000u | i);
  auto four = LoadClut(n, Tex0(kPsmT4, 100, kPsmCt32, 1, 7, 1), Texclut(0, 1, 3), 0, Filled(9));
  for (u32 i = 0; i < 256; ++i) ASSERT_EQ((*four)[i], i < 16 ? 0xA0000000u | i : 9u) << i;
  // What a CSM2 load announces: the rectangle it reads.
  ClutArea a = ClutReadArea(Tex0(kPsmT8, 100, kPsmCt16, 1, 0, 1), Texclut(2, 5, 37));
  EXPECT_TRUE(a.csm2);
  EXPECT_EQ(a.bp, 100u);
  EXPECT_EQ(a.bw, 2u);
  EXPECT_EQ(a.psm, kPsmCt16);
  EXPECT_EQ(a.x, 80u);
  EXPECT_EQ(a.y, 37u);
  EXPECT_EQ(a.w, 256u);
  EXPECT_EQ(a.h, 1u);
  EXPECT_EQ(ClutReadArea(Tex0(kPsmT4, 100, kPsmCt16, 1, 0, 1), Texclut(2, 5, 37)).w, 16u);
  ClutArea one = ClutReadArea(Tex0(kPsmT4, 100, kPsmCt16, 0, 0, 1), Texclut(2, 5, 37));
  EXPECT_FALSE(one.csm2);
  EXPECT_EQ(one.bp, 100u);
}

TEST(GsClut, ALoadLeavesTheOldTableWithItsHolders) {
  Memory m;
  m.Write(0, 1, 0, 0, kPsmCt32, 0x11111111);
  std::shared_ptr<const ClutTable> held = LoadClut(m, Tex0(kPsmT4, 0, kPsmCt32, 0, 0, 1), 0, 0, Filled(0));
  m.Write(0, 1, 0, 0, kPsmCt32, 0x22222222);
  auto next = LoadClut(m, Tex0(kPsmT4, 0, kPsmCt32, 0, 0, 1), 0, 0, *held);
  EXPECT_NE(next.get(), held.get());
  EXPECT_EQ((*held)[0], 0x11111111u);
  EXPECT_EQ((*next)[0], 0x22222222u);
}

}  // namespace
}  // namespace zo2zori::gs
