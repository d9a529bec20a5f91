// GS local memory: the 4 MiB in the console's swizzled layouts, every pixel storage format at its
// address; and what works on it without the rest of the GS: image transfers in all three
// directions, the announcement of the blocks a transfer touches, CLUT loads and the read-out of
// the displayed picture with its BMP file.
//
// The GS (host/gs/gs.h) owns the registers, the hooks and the counters; it decodes its registers
// into the plain records below and calls these functions at the points its own code names.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::gs {

// Pixel storage format codes.
enum Psm : u32 {
  kPsmCt32 = 0,
  kPsmCt24 = 1,
  kPsmCt16 = 2,
  kPsmCt16S = 10,
  kPsmT8 = 19,
  kPsmT4 = 20,
  kPsmT8H = 27,
  kPsmT4HL = 36,
  kPsmT4HH = 44,
  kPsmZ32 = 48,
  kPsmZ24 = 49,
  kPsmZ16 = 50,
  kPsmZ16S = 58,
};

inline constexpr u32 kMemoryBytes = 0x400000;  // 4 MiB
inline constexpr u32 kMemoryMask = kMemoryBytes - 1;
inline constexpr u32 kBlockBytes = 256;
inline constexpr u32 kBlocks = kMemoryBytes / kBlockBytes;  // 16384
inline constexpr u32 kPageBlocks = 32;                      // 8 KiB

// Block arrangement inside a page: the block number (0-31) of block row r, column c. The
// 32-bit tables are 4 rows of 8 blocks, the 16-bit ones 8 rows of 4.
extern const std::array<u8, 32> kBlock32;
extern const std::array<u8, 32> kBlockZ32;
extern const std::array<u8, 32> kBlock16;
extern const std::array<u8, 32> kBlock16S;
extern const std::array<u8, 32> kBlockZ16;
extern const std::array<u8, 32> kBlockZ16S;
// Inside a block: kColumn32 word index (row * 8 + x & 7), kColumn16 half-word index
// (row * 16 + x & 15), kColumn8 byte offset in one half of an 8-bit block (row * 16 + x & 15),
// kColumn4 nibble index in one half of a 4-bit block (row * 32 + x & 31).
extern const std::array<u8, 64> kColumn32;
extern const std::array<u8, 128> kColumn16;
extern const std::array<u8, 128> kColumn8;
extern const std::array<u16, 256> kColumn4;
// Byte offsets of the pixels of an aligned 16-pixel group of a 16-bit page row.
extern const std::array<u8, 16> kGroup16;

// One page layout: the byte offset of every pixel of a page from the page's start (nibbles for
// PSMT4), row-major.
struct PageTable {
  u32 width;       // pixels
  u32 height;      // pixels
  u8 width_shift;  // buffer width >> width_shift = pages across (T8 and T4 pages are 128 wide)
  u8 width_bits;   // log2 width
  u8 height_bits;  // log2 height
  const u16* offsets;
  bool groups32;  // every 8-pixel row group is four pairs at +0, +16, +32, +48
  bool groups16;  // every 16-pixel row group follows kGroup16
  bool columns;   // every group of 2 rows of 8 (32-bit) or 16 (16-bit) pixels, or 4 rows of 16
                  // (T8) or 32 (T4) pixels, fills one 64-byte column in the arrangement the
                  // column writers of uploads assume
};

struct PageTables {
  PageTable tables[8];             // CT32, Z32, CT16, CT16S, Z16, Z16S, T8, T4
  const PageTable* by_psm[64];     // null for codes without a layout
};

// Built before anything runs (at compile time) and never changed.
extern const PageTables g_page_tables;

// Storage for bytes that are written whole after a resize (a read-back): the elements a resize
// adds are left as they are, those given a value take it; and it starts on a 4 KiB boundary, so
// that copies out of it do not meet the slow case of a source and a destination 16 bytes apart
// modulo 4096.
template <typename T>
struct PageAligned {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{4096};
  PageAligned() = default;
  template <typename U>
  PageAligned(const PageAligned<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, kAlignment); }
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const PageAligned<U>&) const {
    return true;
  }
};

// Bytes in such storage.
using PageBytes = std::vector<u8, PageAligned<u8>>;

// How a read puts 32-bit pixels: as stored, or as the picture read-out shows them, the low and
// the third byte swapped (blue first), byte 3 kept (kPicture) or 0 (kPictureNoAlpha).
enum class WordOrder : u32 { kStored, kPicture, kPictureNoAlpha };

// The GS local memory. Buffer bases are in 256-byte blocks, buffer widths in 64-pixel units
// (0 counts as 1 for the swizzled formats). Every address wraps at 4 MiB. A code without a
// layout of its own addresses linearly (4 bytes a pixel), reads 0 and writes nothing.
// No lock: the GS thread owns it, the rasteriser's row workers share it row by row.
class Memory {
 public:
  Memory() : bytes_(kMemoryBytes, 0) {}

  u8* Data() { return bytes_.data(); }
  const u8* Data() const { return bytes_.data(); }

  // The byte address of pixel (x, y) and, for PSMT4, whether it is the high nibble.
  // The reference form evaluates the block and column rules; Address uses the page tables.
  // Both give the same result for every input.
  static u32 AddressReference(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble = nullptr);
  static u32 Address(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble = nullptr);

  // The pixel's stored bits, zero-extended.
  u32 Read(u32 base, u32 width, u32 x, u32 y, u32 psm) const;
  // Stores the low bits of value in the pixel (only the bits the format owns).
  void Write(u32 base, u32 width, u32 x, u32 y, u32 psm, u32 value);
  // count pixels of row y from x on, one source word a pixel; the same bytes as a Write each.
  void WriteRun(u32 base, u32 width, u32 x, u32 y, u32 psm, const u32* src, u32 count);
  // rows rows of count pixels from (x, y) on, row j at y + j, from packed transfer data: row j's
  // pixels start at pixel first + j * stride of src, pixels 4 bytes each for the 32-bit formats,
  // 3 for the 24-bit ones, 2 for the 16-bit ones, 1 for T8 and T8H, two a byte (the low nibble
  // first) for T4, T4HL and T4HH. The same bytes as a Write of each pixel in order; a format
  // without a layout of its own writes nothing.
  void WriteRows(u32 base, u32 width, u32 x, u32 y, u32 psm, const u8* src, u64 first, u64 stride, u32 count,
                 u32 rows);
  // The reverse: the same pixels, as a Read of each gives them, into packed bytes laid out as
  // WriteRows takes them; a 4-bit pixel changes only its own nibble of dst. A format without a
  // layout of its own puts nothing. order: how CT32 and Z32 pixels are put (other formats as
  // stored).
  void ReadRows(u32 base, u32 width, u32 x, u32 y, u32 psm, u8* dst, u64 first, u64 stride, u32 count, u32 rows,
                WordOrder order = WordOrder::kStored) const;
  // count pixels of row y from x on into dst; the same values as a Read each.
  void ReadRun(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* dst, u32 count) const;

 private:
  u32 Load32(u32 address) const {
    u32 v;
    std::memcpy(&v, bytes_.data() + address, 4);
    return v;
  }
  u32 Load16(u32 address) const {
    u16 v;
    std::memcpy(&v, bytes_.data() + address, 2);
    return v;
  }
  void Store32(u32 address, u32 v) { std::memcpy(bytes_.data() + address, &v, 4); }
  void Store16(u32 address, u32 v) {
    u16 h = static_cast<u16>(v);
    std::memcpy(bytes_.data() + address, &h, 2);
  }
  void WritePacked(u32 address, u32 nibble, u32 psm, u32 value);

  std::vector<u8> bytes_;
};

inline u32 Memory::Address(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble) {
  const PageTable* t = psm < 64 ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr) return AddressReference(base, width, x, y, psm, nibble);
  u32 pages = width >> t->width_shift;
  if (pages == 0) pages = 1;
  u32 off = t->offsets[((y & (t->height - 1)) << t->width_bits) + (x & (t->width - 1))];
  u32 flag = 0;
  if (psm == kPsmT4) {
    flag = off & 1;
    off >>= 1;
  }
  if (nibble != nullptr) *nibble = flag;
  u32 page = (x >> t->width_bits) + (y >> t->height_bits) * pages;
  return ((page * kPageBlocks + base) * kBlockBytes + off) & kMemoryMask;
}

inline u32 Memory::Read(u32 base, u32 width, u32 x, u32 y, u32 psm) const {
  u32 nibble;
  u32 a = Address(base, width, x, y, psm, &nibble);
  switch (psm) {
    case kPsmCt32:
    case kPsmZ32:
      return Load32(a);
    case kPsmCt24:
    case kPsmZ24:
      return Load32(a) & 0xFFFFFF;
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      return Load16(a);
    case kPsmT8:
      return bytes_[a];
    case kPsmT4:
      return nibble ? bytes_[a] >> 4 : bytes_[a] & 15;
    case kPsmT8H:
      return bytes_[a + 3];
    case kPsmT4HL:
      return bytes_[a + 3] & 15;
    case kPsmT4HH:
      return bytes_[a + 3] >> 4;
    default:
      return 0;
  }
}

inline void Memory::Write(u32 base, u32 width, u32 x, u32 y, u32 psm, u32 value) {
  u32 nibble;
  u32 a = Address(base, width, x, y, psm, &nibble);
  WritePacked(a, nibble, psm, value);
}

inline void Memory::WritePacked(u32 a, u32 nibble, u32 psm, u32 value) {
  switch (psm) {
    case kPsmCt32:
    case kPsmZ32:
      Store32(a, value);
      break;
    case kPsmCt24:
    case kPsmZ24:
      Store32(a, (Load32(a) & 0xFF000000u) | (value & 0xFFFFFF));
      break;
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      Store16(a, value);
      break;
    case kPsmT8:
      bytes_[a] = static_cast<u8>(value);
      break;
    case kPsmT4:
      bytes_[a] = nibble ? static_cast<u8>((bytes_[a] & 0x0F) | (value << 4))
                         : static_cast<u8>((bytes_[a] & 0xF0) | (value & 15));
      break;
    case kPsmT8H:
      bytes_[a + 3] = static_cast<u8>(value);
      break;
    case kPsmT4HL:
      bytes_[a + 3] = static_cast<u8>((bytes_[a + 3] & 0xF0) | (value & 15));
      break;
    case kPsmT4HH:
      bytes_[a + 3] = static_cast<u8>((bytes_[a + 3] & 0x0F) | (value << 4));
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Transfers.

// The transfer registers BITBLTBUF, TRXPOS and TRXREG, decoded.
struct TransferRect {
  u32 sbp, sbw, spsm;  // source base (blocks), width (64-pixel units), format
  u32 dbp, dbw, dpsm;  // destination
  u32 ssax, ssay;      // source corner
  u32 dsax, dsay;      // destination corner
  u32 rrw, rrh;        // size in pixels

  static TransferRect From(u64 bitbltbuf, u64 trxpos, u64 trxreg);
};

// Whether a transfer can move pixels of this format.
bool TransferFormat(u32 psm);

// The host-to-local transfer in progress (the GS keeps it with its registers).
struct HostToLocal {
  u32 pixels_done = 0;  // in the current row
  u32 rows_done = 0;
  bool active = false;
  u32 partial = 0;        // bytes of a 24-bit pixel still incomplete
  u32 partial_bytes = 0;  // how many of them
};

// A TRXDIR write in direction dir (0-3): the position starts over, only direction 0 waits for
// data, and no partial 24-bit pixel of an earlier transfer is carried into this one.
void StartTransfer(HostToLocal& t, u32 dir);

// Host-to-local data: bytes (a multiple of 16 for IMAGE data, 8 for a HWREG value) unpacked in
// the destination format and written from the transfer's position on. Data while no transfer is
// active, and data after the last row, is dropped; an empty rectangle or an unsupported format
// ends the transfer. Returns true when this call wrote the last row (the transfer is complete).
bool TransferData(Memory& memory, HostToLocal& t, const TransferRect& r, const u8* data, u64 bytes);

// What a local-to-host transfer leaves for the EE, and where the EE has read to.
struct HostReadback {
  PageBytes bytes;
  u64 position = 0;

  // Quadwords not yet read.
  u64 Qwords() const { return position < bytes.size() ? (bytes.size() - position) / 16 : 0; }
  // Copies up to quadwords 16-byte units to dst and zero-fills the rest of them; returns the
  // number of real quadwords. Empties itself once read to the end.
  u64 Read(u8* dst, u64 quadwords);
  void Clear() {
    bytes.clear();
    position = 0;
  }
};

// Local-to-host: empties out, then appends the rectangle's pixels packed in the source format
// (T4 formats two a byte, low nibble first) and zero bytes up to a multiple of 16.
void LocalToHost(const Memory& memory, const TransferRect& r, HostReadback& out);

// Local-to-local: the source rectangle, read whole first, is written to the destination as raw
// stored bits (so overlapping rectangles copy as through a separate buffer).
void LocalToLocal(Memory& memory, const TransferRect& r);

// What announcing a rectangle of a buffer tells the bridge: the blocks [first, end) from the
// buffer's base down to the page row of the rectangle's bottom, and for a write whose blocks
// can be told one by one, a coverage byte per block (0 untouched, 1 partly, 2 wholly written).
struct TouchRange {
  u32 first = 0;
  u32 end = 0;
  bool covered = false;  // coverage holds end - first bytes
};

// with_coverage: the bridge takes coverage (its cover hook is installed). coverage is reused.
TouchRange PlanTouch(u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, u32 h, bool write, bool with_coverage,
                     std::vector<u8>* coverage);

// ---------------------------------------------------------------------------------------------
// CLUT loading.

// The CLUT buffer: 256 entries in RGBA8 (R in the low byte). Loads make a new one; the old one
// stays with whoever still holds it.
using ClutTable = std::array<u32, 256>;

// Whether TEX0 asks for a CLUT load (indexed format and CLD), keeping the bases CLD 2-5
// remember.
bool ClutLoadWanted(u64 tex0, u32* cbp0, u32* cbp1);

// The rectangle a CSM2 load reads: announce it as a read of (bp, bw, psm, x, y, w, h). A CSM1
// load reads inside blocks [CBP, CBP + 8).
struct ClutArea {
  bool csm2;
  u32 bp, bw, psm, x, y, w, h;
};
ClutArea ClutReadArea(u64 tex0, u64 texclut);

// A CLUT load for TEX0 with TEXCLUT and TEXA: a copy of current with the loaded entries.
std::shared_ptr<ClutTable> LoadClut(const Memory& memory, u64 tex0, u64 texclut, u64 texa, const ClutTable& current);

// ---------------------------------------------------------------------------------------------
// Picture read-out.

// The privileged registers the display circuits are read from.
struct DisplayRegisters {
  u64 pmode = 0;
  u64 smode2 = 0;
  u64 dispfb1 = 0;
  u64 dispfb2 = 0;
  u64 display1 = 0;
  u64 display2 = 0;
};

// The displayed frame buffer and the picture's size.
struct PictureSource {
  u32 fbp, fbw, psm;  // DISPFB: base in 8 KiB pages, width in 64-pixel units, format
  u32 dbx, dby;       // the picture's corner in the buffer
  u32 width, height;  // output size
  u32 shown_lines;    // lines the buffer gives (half the height in interlaced field mode)
};

// The circuit shown and its picture; false when nothing is displayed (or its FBW is 0).
bool ChoosePicture(const DisplayRegisters& regs, PictureSource* source);
// The number of displayed lines.
u32 ShownLines(const DisplayRegisters& regs);
// width x height pixels, B, G, R, A from the low byte, rows top to bottom.
void ReadPicture(const Memory& memory, const PictureSource& source, std::vector<u32>* out);
// A 32-bit top-down BMP of the pixels; false, with one line on standard error naming the file,
// when it cannot be created or written.
bool WriteBmpFile(const std::string& path, const u32* pixels, u32 width, u32 height);

}  // namespace zo2zori::gs
