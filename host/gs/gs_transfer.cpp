// Transfers in and out of GS local memory, the blocks they announce, CLUT loads and the
// read-out of the displayed picture with its BMP file.
#include <smmintrin.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/gs/gs_memory.h"

namespace zo2zori::gs {

TransferRect TransferRect::From(u64 bitbltbuf, u64 trxpos, u64 trxreg) {
  TransferRect r;
  r.sbp = bitbltbuf & 0x3FFF;
  r.sbw = (bitbltbuf >> 16) & 0x3F;
  r.spsm = (bitbltbuf >> 24) & 0x3F;
  r.dbp = (bitbltbuf >> 32) & 0x3FFF;
  r.dbw = (bitbltbuf >> 48) & 0x3F;
  r.dpsm = (bitbltbuf >> 56) & 0x3F;
  r.ssax = trxpos & 0x7FF;
  r.ssay = (trxpos >> 16) & 0x7FF;
  r.dsax = (trxpos >> 32) & 0x7FF;
  r.dsay = (trxpos >> 48) & 0x7FF;
  r.rrw = trxreg & 0xFFF;
  r.rrh = (trxreg >> 32) & 0xFFF;
  return r;
}

bool TransferFormat(u32 psm) {
  switch (psm) {
    case kPsmCt32:
    case kPsmCt24:
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmT8:
    case kPsmT4:
    case kPsmT8H:
    case kPsmT4HL:
    case kPsmT4HH:
    case kPsmZ32:
    case kPsmZ24:
    case kPsmZ16:
    case kPsmZ16S:
      return true;
    default:
      return false;
  }
}

namespace {

// Bits of one transferred pixel: 32, 24, 16, 8 or 4 (0 for a format no transfer moves).
u32 PixelBits(u32 psm) {
  switch (psm) {
    case kPsmCt32:
    case kPsmZ32:
      return 32;
    case kPsmCt24:
    case kPsmZ24:
      return 24;
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      return 16;
    case kPsmT8:
    case kPsmT8H:
      return 8;
    case kPsmT4:
    case kPsmT4HL:
    case kPsmT4HH:
      return 4;
    default:
      return 0;
  }
}

// The end of a host-to-local transfer: nothing more is taken, and no byte of it is carried over.
void EndTransfer(HostToLocal& t) {
  t.active = false;
  t.partial = 0;
  t.partial_bytes = 0;
}

// After count more pixels of the current row: the next row, or the end of the transfer.
// Returns true when the last row is complete.
bool Advance(HostToLocal& t, const TransferRect& r, u32 count) {
  t.pixels_done += count;
  if (t.pixels_done < r.rrw) return false;
  t.pixels_done = 0;
  if (++t.rows_done < r.rrh) return false;
  EndTransfer(t);
  return true;
}

// Rows [j, j + rows) of a rectangle w pixels wide from (x, y), each row cut where x wraps at 2048
// (a row of up to 4095 pixels from an x up to 2047 has at most three such pieces) and the rows
// cut where y does: piece(px, py, j, n, offset, count) for rows j to j + n - 1 from (px, py),
// count pixels each from pixel offset of their row on. Where a row has more than one piece, the
// rows go four at a time (groups of the column readers and writers), so that within a row the
// later pieces still come after the earlier ones: rows of one such group lie in one row of pages
// and share no byte.
template <typename Piece>
void ForRowPieces(u32 x, u32 y, u32 w, u32 j, u32 rows, Piece piece) {
  const u32 end = j + rows;
  const bool wraps = x + w > 0x800;
  while (j < end) {
    const u32 py = (y + j) & 0x7FF;
    u32 n = std::min(end - j, 0x800 - py);
    if (wraps) n = std::min(n, 4 - (py & 3));
    for (u32 done = 0; done < w;) {
      const u32 px = (x + done) & 0x7FF;
      const u32 count = std::min(w - done, 0x800 - px);
      piece(px, py, j, n, done, count);
      done += count;
    }
    j += n;
  }
}

// The pixels straight from the data: whole rows, as many as the data holds, in pieces of many
// rows, and the rest of a row in runs.
bool TransferPacked(Memory& memory, HostToLocal& t, const TransferRect& r, u32 bits, const u8* data, u64 bytes) {
  const u64 available = bytes * 8 / bits;  // pixels
  u64 k = 0;  // pixels of the data taken
  while (k < available) {
    if (t.pixels_done == 0) {
      const u64 rows = std::min<u64>((available - k) / r.rrw, r.rrh - t.rows_done);
      if (rows != 0) {
        const u32 done = t.rows_done;
        ForRowPieces(r.dsax, r.dsay, r.rrw, done, static_cast<u32>(rows),
                     [&](u32 px, u32 py, u32 j, u32 n, u32 offset, u32 count) {
                       const u64 first = k + u64{j - done} * r.rrw + offset;
                       memory.WriteRows(r.dbp, r.dbw, px, py, r.dpsm, data, first, r.rrw, count, n);
                     });
        k += rows * r.rrw;
        t.rows_done += static_cast<u32>(rows);
        if (t.rows_done == r.rrh) {
          EndTransfer(t);
          return true;
        }
        continue;
      }
    }
    const u32 x = (r.dsax + t.pixels_done) & 0x7FF;
    const u32 y = (r.dsay + t.rows_done) & 0x7FF;
    const u32 run = static_cast<u32>(std::min<u64>({available - k, r.rrw - t.pixels_done, 0x800 - x}));
    memory.WriteRows(r.dbp, r.dbw, x, y, r.dpsm, data, k, 0, run, 1);
    k += run;
    if (Advance(t, r, run)) return true;
  }
  return false;
}

}  // namespace

void StartTransfer(HostToLocal& t, u32 dir) {
  t.pixels_done = 0;
  t.rows_done = 0;
  t.active = (dir & 3) == 0;
  t.partial = 0;
  t.partial_bytes = 0;
}

bool TransferData(Memory& memory, HostToLocal& t, const TransferRect& r, const u8* data, u64 bytes) {
  if (!t.active) return false;
  u32 bits = PixelBits(r.dpsm);
  if (r.rrw == 0 || r.rrh == 0 || bits == 0) {
    EndTransfer(t);
    return false;
  }
  if (bits == 24) {
    // A pixel begun in an earlier call first, then whole pixels; the bytes of one more are kept.
    while (t.partial_bytes != 0 && bytes != 0) {
      t.partial |= u32{*data++} << (8 * t.partial_bytes);
      --bytes;
      if (++t.partial_bytes == 3) {
        const u32 value = t.partial;
        t.partial = 0;
        t.partial_bytes = 0;
        memory.Write(r.dbp, r.dbw, (r.dsax + t.pixels_done) & 0x7FF, (r.dsay + t.rows_done) & 0x7FF, r.dpsm, value);
        if (Advance(t, r, 1)) return true;
      }
    }
    const u64 whole = bytes - bytes % 3;
    if (TransferPacked(memory, t, r, bits, data, whole)) return true;
    for (u64 i = whole; i < bytes; ++i) t.partial |= u32{data[i]} << (8 * t.partial_bytes++);
    return false;
  }
  return TransferPacked(memory, t, r, bits, data, bytes);
}

u64 HostReadback::Read(u8* dst, u64 quadwords) {
  u64 available = Qwords();
  u64 n = std::min(available, quadwords);
  if (n != 0) std::memcpy(dst, bytes.data() + position, n * 16);
  if (quadwords > n) std::memset(dst + n * 16, 0, (quadwords - n) * 16);
  position += n * 16;
  if (position >= bytes.size()) Clear();
  return n;
}

namespace {

// Row j of a transfer rectangle, w pixels from x on, in at most two runs: x wraps at 2048.
void ReadRow(const Memory& memory, u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, u32* dst) {
  for (u32 done = 0; done < w;) {
    u32 at = (x + done) & 0x7FF;
    u32 n = std::min(w - done, 0x800 - at);
    memory.ReadRun(bp, bw, at, y, psm, dst + done, n);
    done += n;
  }
}

void WriteRow(Memory& memory, u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, const u32* src) {
  for (u32 done = 0; done < w;) {
    u32 at = (x + done) & 0x7FF;
    u32 n = std::min(w - done, 0x800 - at);
    memory.WriteRun(bp, bw, at, y, psm, src + done, n);
    done += n;
  }
}

}  // namespace

void LocalToHost(const Memory& memory, const TransferRect& r, HostReadback& out) {
  out.Clear();
  if (r.rrw == 0 || r.rrh == 0) return;
  u32 bits = PixelBits(r.spsm);
  u64 bytes = (u64{r.rrw} * r.rrh * bits + 7) / 8;
  // Every byte of the pixels is written below but the high half of a last 4-bit pixel's byte;
  // that and the padding are 0.
  out.bytes.resize((bytes + 15) & ~u64{15});
  if (bytes != 0) out.bytes[bytes - 1] = 0;
  std::fill(out.bytes.begin() + static_cast<std::ptrdiff_t>(bytes), out.bytes.end(), u8{0});
  if (bits == 0) return;
  u8* at = out.bytes.data();
  ForRowPieces(r.ssax, r.ssay, r.rrw, 0, r.rrh, [&](u32 px, u32 py, u32 j, u32 n, u32 offset, u32 count) {
    memory.ReadRows(r.sbp, r.sbw, px, py, r.spsm, at, u64{j} * r.rrw + offset, r.rrw, count, n);
  });
}

void LocalToLocal(Memory& memory, const TransferRect& r) {
  if (r.rrw == 0 || r.rrh == 0) return;
  u64 count = u64{r.rrw} * r.rrh;
  if (count > kMemoryBytes / 4) {
    // More pixels than the memory holds words: read from a copy of the memory as it was.
    const Memory before = memory;
    std::vector<u32> row(r.rrw);
    for (u32 j = 0; j < r.rrh; ++j) {
      ReadRow(before, r.sbp, r.sbw, r.spsm, r.ssax, (r.ssay + j) & 0x7FF, r.rrw, row.data());
      WriteRow(memory, r.dbp, r.dbw, r.dpsm, r.dsax, (r.dsay + j) & 0x7FF, r.rrw, row.data());
    }
    return;
  }
  std::vector<u32> pixels(count);
  for (u32 j = 0; j < r.rrh; ++j)
    ReadRow(memory, r.sbp, r.sbw, r.spsm, r.ssax, (r.ssay + j) & 0x7FF, r.rrw, pixels.data() + u64{j} * r.rrw);
  for (u32 j = 0; j < r.rrh; ++j)
    WriteRow(memory, r.dbp, r.dbw, r.dpsm, r.dsax, (r.dsay + j) & 0x7FF, r.rrw, pixels.data() + u64{j} * r.rrw);
}

TouchRange PlanTouch(u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, u32 h, bool write, bool with_coverage,
                     std::vector<u8>* coverage) {
  u32 page_height = 64;
  switch (psm) {
    case kPsmCt32:
    case kPsmCt24:
    case kPsmT8H:
    case kPsmT4HL:
    case kPsmT4HH:
    case kPsmZ32:
    case kPsmZ24:
      page_height = 32;
      break;
    case kPsmT4:
      page_height = 128;
      break;
    default:
      break;
  }
  bool wide = psm == kPsmT8 || psm == kPsmT4;  // pages two width units wide
  u32 across = std::max<u32>(wide ? bw >> 1 : bw, 1);
  u64 row_blocks = u64{across} * kPageBlocks;
  u64 bottom = u64{y} + h;
  u64 end = bp + (bottom + page_height - 1) / page_height * row_blocks;

  TouchRange out;
  out.first = bp;
  out.end = static_cast<u32>(end);

  u32 block_w = 0, block_h = 0;
  switch (psm) {
    case kPsmCt32:
    case kPsmCt24:
    case kPsmZ32:
    case kPsmZ24:
      block_w = 8;
      block_h = 8;
      break;
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      block_w = 16;
      block_h = 8;
      break;
    case kPsmT8:
      block_w = 16;
      block_h = 16;
      break;
    case kPsmT4:
      block_w = 32;
      block_h = 16;
      break;
    default:
      break;
  }
  if (!write || bw == 0 || block_w == 0 || !with_coverage || u64{x} + w > u64{bw} * 64 || bottom < 1 ||
      end > kBlocks) {
    return out;
  }
  coverage->assign(end - bp, 0);
  u64 full_width = u64{across} * (wide ? 128 : 64);
  if (x == 0 && w == full_width && y % page_height == 0 && h % page_height == 0 && h > 0) {
    std::fill(coverage->begin() + (y / page_height) * row_blocks, coverage->end(), u8{2});
    out.covered = true;
    return out;
  }
  for (u64 by = y - y % block_h; by < bottom; by += block_h) {
    for (u64 bx = x - x % block_w; bx < u64{x} + w; bx += block_w) {
      u32 block = Memory::Address(bp, bw, static_cast<u32>(bx), static_cast<u32>(by), psm) / kBlockBytes;
      if (block < bp || block >= end) return out;  // the caller announces the range as written
      u8 mark = 1;
      if (by >= y && bx >= x && bx + block_w <= u64{x} + w && by + block_h <= bottom) mark = 2;
      u8& c = (*coverage)[block - bp];
      c = std::max(c, mark);
    }
  }
  out.covered = true;
  return out;
}

// ---------------------------------------------------------------------------------------------
// CLUT loading.

namespace {

bool IndexedFormat(u32 psm) {
  return psm == kPsmT8 || psm == kPsmT4 || psm == kPsmT8H || psm == kPsmT4HL || psm == kPsmT4HH;
}

// The pixel that holds entry i of a CLUT of 16 or 256 entries.
u32 EntryX(u32 i, bool wide) { return wide ? (i & 7) | ((i & 0x10) >> 1) : i & 7; }
u32 EntryY(u32 i, bool wide) { return wide ? ((i >> 3) & 1) | (((i >> 5) & 7) << 1) : i >> 3; }

// Byte offsets of every entry from the CLUT's base block, for CT32, CT24, CT16 and CT16S and
// for 16 and 256 entries.
struct Offsets {
  u32 offset[4][2][256];

  Offsets() {
    constexpr u32 kFormats[4] = {kPsmCt32, kPsmCt24, kPsmCt16, kPsmCt16S};
    for (u32 f = 0; f < 4; ++f)
      for (u32 wide = 0; wide < 2; ++wide)
        for (u32 i = 0; i < (wide ? 256u : 16u); ++i)
          offset[f][wide][i] = Memory::AddressReference(0, 1, EntryX(i, wide), EntryY(i, wide), kFormats[f]);
  }
};

int OffsetFormat(u32 cpsm) {
  switch (cpsm) {
    case kPsmCt32: return 0;
    case kPsmCt24: return 1;
    case kPsmCt16: return 2;
    case kPsmCt16S: return 3;
    default: return -1;
  }
}

}  // namespace

bool ClutLoadWanted(u64 tex0, u32* cbp0, u32* cbp1) {
  if (!IndexedFormat((tex0 >> 20) & 0x3F)) return false;
  u32 cbp = (tex0 >> 37) & 0x3FFF;
  bool load = false;
  switch (tex0 >> 61) {
    case 1:
      load = true;
      break;
    case 2:
      load = true;
      *cbp0 = cbp;
      break;
    case 3:
      load = true;
      *cbp1 = cbp;
      break;
    case 4:
      load = cbp != *cbp0;
      *cbp0 = cbp;
      break;
    case 5:
      load = cbp != *cbp1;
      *cbp1 = cbp;
      break;
    default:  // 0, 6, 7
      break;
  }
  return load;
}

ClutArea ClutReadArea(u64 tex0, u64 texclut) {
  ClutArea a{};
  u32 psm = (tex0 >> 20) & 0x3F;
  a.csm2 = (tex0 >> 55) & 1;
  a.bp = (tex0 >> 37) & 0x3FFF;
  if (a.csm2) {
    a.bw = texclut & 0x3F;
    a.psm = (tex0 >> 51) & 15;
    a.x = ((texclut >> 6) & 0x3F) * 16;
    a.y = (texclut >> 12) & 0x3FF;
    a.w = psm == kPsmT8 || psm == kPsmT8H ? 256 : 16;
    a.h = 1;
  }
  return a;
}

std::shared_ptr<ClutTable> LoadClut(const Memory& memory, u64 tex0, u64 texclut, u64 texa, const ClutTable& current) {
  auto table = std::make_shared<ClutTable>(current);
  u32 psm = (tex0 >> 20) & 0x3F;
  if (!IndexedFormat(psm)) return table;
  bool wide = psm == kPsmT8 || psm == kPsmT8H;
  u32 entries = wide ? 256 : 16;
  u32 cbp = (tex0 >> 37) & 0x3FFF;
  u32 cpsm = (tex0 >> 51) & 15;
  bool csm2 = (tex0 >> 55) & 1;
  u32 csa = (tex0 >> 56) & 31;
  u32 ta0 = texa & 0xFF;
  bool aem = (texa >> 15) & 1;
  u32 ta1 = (texa >> 32) & 0xFF;
  u32 cbw = std::max<u32>(texclut & 0x3F, 1);
  u32 cou = (texclut >> 6) & 0x3F;
  u32 cov = (texclut >> 12) & 0x3FF;

  static const Offsets offsets;
  int f = OffsetFormat(cpsm);
  const u8* mem = memory.Data();
  u32 first = !csm2 && !wide ? (csa & 15) * 16 : 0;
  for (u32 i = 0; i < entries; ++i) {
    u32 raw;
    if (csm2) {
      raw = memory.Read(cbp, cbw, cou * 16 + i, cov, cpsm);
    } else if (f >= 0) {
      u32 a = (cbp * kBlockBytes + offsets.offset[f][wide][i]) & kMemoryMask;
      raw = 0;
      std::memcpy(&raw, mem + a, f == 0 ? 4 : f == 1 ? 3 : 2);
    } else {
      raw = memory.Read(cbp, 1, EntryX(i, wide), EntryY(i, wide), cpsm);
    }
    u32 rgba;
    if (cpsm == kPsmCt32) {
      rgba = raw;
    } else if (cpsm == kPsmCt24) {
      u32 colour = raw & 0xFFFFFF;
      rgba = aem && colour == 0 ? 0 : colour | ta0 << 24;
    } else {
      u32 colour = (raw & 0x1F) << 3 | ((raw >> 5) & 0x1F) << 11 | ((raw >> 10) & 0x1F) << 19;
      u32 alpha = (raw & 0x8000) ? ta1 : aem && (raw & 0x7FFF) == 0 ? 0 : ta0;
      rgba = colour | alpha << 24;
    }
    (*table)[first + i] = rgba;
  }
  return table;
}

// ---------------------------------------------------------------------------------------------
// Picture read-out.

namespace {

void Sizes(u64 display, u32* width, u32* height) {
  u32 magh = (display >> 23) & 15;
  u32 magv = (display >> 27) & 3;
  u32 dw = (display >> 32) & 0xFFF;
  u32 dh = (display >> 44) & 0x7FF;
  *width = (dw + 1) / (magh + 1);
  if (*width > 1024 || dw < magh) *width = 640;
  *height = (dh + 1) / (magv + 1);
  if (*height > 1024 || dh < magv) *height = 448;
}

u32 Shown(const DisplayRegisters& regs, u32 height) {
  bool field = (regs.smode2 & 3) == 3;  // interlaced, field mode: every other line
  return field ? height >> 1 : height;
}

}  // namespace

bool ChoosePicture(const DisplayRegisters& regs, PictureSource* source) {
  int circuit;
  if (regs.pmode & 2) {
    circuit = 2;
  } else if (regs.pmode & 1) {
    circuit = 1;
  } else if (regs.dispfb2 != 0) {
    circuit = 2;
  } else if (regs.dispfb1 != 0) {
    circuit = 1;
  } else {
    return false;
  }
  u64 fb = circuit == 2 ? regs.dispfb2 : regs.dispfb1;
  u64 display = circuit == 2 ? regs.display2 : regs.display1;
  PictureSource s;
  s.fbw = (fb >> 9) & 0x3F;
  if (s.fbw == 0) return false;
  s.fbp = fb & 0x1FF;
  s.psm = (fb >> 15) & 0x1F;
  s.dbx = (fb >> 32) & 0x7FF;
  s.dby = (fb >> 43) & 0x7FF;
  Sizes(display, &s.width, &s.height);
  s.shown_lines = Shown(regs, s.height);
  *source = s;
  return true;
}

u32 ShownLines(const DisplayRegisters& regs) {
  bool two = (regs.pmode & 2) || (!(regs.pmode & 1) && regs.dispfb2 != 0);
  u32 width, height;
  Sizes(two ? regs.display2 : regs.display1, &width, &height);
  return Shown(regs, height);
}

namespace {

// Frame-buffer values other than 16-bit ones to B, G, R, A (blue in the low byte), in place: the
// low and the third byte swapped.
void ToPicturePixels(u32* row, u32 n) {
  u32 c = 0;
  const __m128i swap = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  for (; c + 4 <= n; c += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + c), _mm_shuffle_epi8(v, swap));
  }
  for (; c < n; ++c) {
    u32 v = row[c];
    row[c] = (v & 0xFF00FF00u) | (v & 0xFF) << 16 | ((v >> 16) & 0xFF);
  }
}

// 16-bit pixels, n of them, to picture pixels: the 5-bit fields widened, alpha 0.
void ToPicturePixels16(const u16* from, u32* row, u32 n) {
  u32 c = 0;
  const __m128i five = _mm_set1_epi32(0x1F);
  for (; c + 8 <= n; c += 8) {
    const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + c));
    for (int half = 0; half < 2; ++half) {
      const __m128i v = _mm_cvtepu16_epi32(half == 0 ? h : _mm_srli_si128(h, 8));
      const __m128i r = _mm_slli_epi32(_mm_and_si128(v, five), 19);
      const __m128i g = _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(v, 5), five), 11);
      const __m128i b = _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(v, 10), five), 3);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + c + 4 * half), _mm_or_si128(_mm_or_si128(r, g), b));
    }
  }
  for (; c < n; ++c) {
    const u32 v = from[c];
    row[c] = (v & 0x1F) << 19 | ((v >> 5) & 0x1F) << 11 | ((v >> 10) & 0x1F) << 3;
  }
}

}  // namespace

void ReadPicture(const Memory& memory, const PictureSource& s, std::vector<u32>* out) {
  const u32 width = s.width, height = s.height;
  out->resize(u64{width} * height);  // every pixel is written below
  if (width == 0 || height == 0) return;
  u32 shown = std::max<u32>(s.shown_lines, 1);
  u32 step = height < shown ? 1 : height / shown;
  const u32 base = s.fbp * kPageBlocks;
  u32* const pixels = out->data();
  const u32 lines = (height + step - 1) / step;  // frame-buffer lines shown; line l is row l * step on
  // Line l into row l * step, converted, then repeated in the rows below it that show it too;
  // eight lines at a time, while they are at hand.
  constexpr u32 kLines = 8;
  auto repeat = [&](u32 l) {
    const u32* row = pixels + u64{l} * step * width;
    for (u32 r = l * step + 1; r < std::min(height, (l + 1) * step); ++r) {
      std::memcpy(pixels + u64{r} * width, row, u64{width} * 4);
    }
  };
  if (s.psm == kPsmCt32 || s.psm == kPsmCt24) {
    // Both in the 32-bit layout: whole words, byte 3 then kept or cleared.
    for (u32 l = 0; l < lines; l += kLines) {
      const u32 n = std::min(kLines, lines - l);
      memory.ReadRows(base, s.fbw, s.dbx, s.dby + l, kPsmCt32, reinterpret_cast<u8*>(pixels), u64{l} * step * width,
                      u64{step} * width, width, n,
                      s.psm == kPsmCt32 ? WordOrder::kPicture : WordOrder::kPictureNoAlpha);
      for (u32 k = l; k < l + n; ++k) repeat(k);
    }
    return;
  }
  if ((s.psm == kPsmCt16 || s.psm == kPsmCt16S) && width <= 1024) {  // the sizes of a display
    u16 lines16[kLines * 1024];
    for (u32 l = 0; l < lines; l += kLines) {
      const u32 n = std::min(kLines, lines - l);
      memory.ReadRows(base, s.fbw, s.dbx, s.dby + l, s.psm, reinterpret_cast<u8*>(lines16), 0, width, width, n);
      for (u32 k = 0; k < n; ++k) {
        ToPicturePixels16(lines16 + u64{k} * width, pixels + u64{l + k} * step * width, width);
        repeat(l + k);
      }
    }
    return;
  }
  for (u32 l = 0; l < lines; ++l) {
    u32* row = pixels + u64{l} * step * width;
    memory.ReadRun(base, s.fbw, s.dbx, s.dby + l, s.psm, row, width);
    ToPicturePixels(row, width);
    repeat(l);
  }
}

bool WriteBmpFile(const std::string& path, const u32* pixels, u32 width, u32 height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "bmp: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  u32 image = width * height * 4;
  u8 header[54] = {};
  auto put16 = [&](int at, u32 v) {
    header[at] = static_cast<u8>(v);
    header[at + 1] = static_cast<u8>(v >> 8);
  };
  auto put32 = [&](int at, u32 v) {
    put16(at, v);
    put16(at + 2, v >> 16);
  };
  header[0] = 'B';
  header[1] = 'M';
  put32(2, image + 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, static_cast<u32>(-static_cast<i32>(height)));  // top-down rows
  put16(26, 1);
  put16(28, 32);
  put32(34, image);
  bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
  ok = ok && std::fwrite(pixels, 1, image, f) == image;  // B, G, R, A in memory order
  int error = ok ? 0 : errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) std::fprintf(stderr, "bmp: cannot write %s: %s\n", path.c_str(), std::strerror(error));
  return ok;
}

}  // namespace zo2zori::gs
