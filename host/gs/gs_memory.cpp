// GS local memory: addressing of every storage format, the page tables and pixel access, with
// the writers of horizontal runs, and the writers of uploads' and readers of read-backs' whole
// rows (a 64-byte column at a time).
// Transfers, CLUT loads and the picture read-out are in gs_transfer.cpp.
#include "host/gs/gs_memory.h"

#include <smmintrin.h>

#include <algorithm>
#include <type_traits>

namespace zo2zori::gs {

namespace {

constexpr std::array<u8, 64> MakeColumn32() {
  std::array<u8, 64> t{};
  for (u32 r = 0; r < 8; ++r)
    for (u32 c = 0; c < 8; ++c) t[r * 8 + c] = static_cast<u8>(16 * (r >> 1) + 4 * (c >> 1) + 2 * (r & 1) + (c & 1));
  return t;
}

constexpr std::array<u8, 128> MakeColumn16() {
  std::array<u8, 128> t{};
  for (u32 r = 0; r < 8; ++r)
    for (u32 c = 0; c < 16; ++c)
      t[r * 16 + c] = static_cast<u8>(32 * (r >> 1) + 4 * (r & 1) + 8 * ((c & 7) >> 1) + 2 * (c & 1) + (c >> 3));
  return t;
}

// The columns of the 8-bit (kScale 1: 16 pixels a row, byte offsets) and the 4-bit formats
// (kScale 2: 32 pixels a row, nibble offsets): the same arrangement, kScale times as fine.
template <typename T, u32 kScale>
constexpr std::array<T, 128 * kScale> MakeColumnPacked() {
  constexpr u32 kRow = 16 * kScale;
  std::array<T, 128 * kScale> t{};
  for (u32 r = 0; r < 8; ++r)
    for (u32 c = 0; c < kRow; ++c) {
      u32 b = kScale * (16 * ((c & 7) >> 1) + 4 * (c & 1) + 8 * (r & 1)) + 2 * (c >> 3);
      if (((r >> 1) ^ (r >> 2)) & 1) b ^= 32 * kScale;
      t[r * kRow + c] = static_cast<T>(b + ((r >> 1) & 1) + 64 * kScale * (r >> 2));
    }
  return t;
}

}  // namespace

extern constexpr std::array<u8, 32> kBlock32 = {0,  1,  4,  5,  16, 17, 20, 21, 2,  3,  6,  7,  18, 19, 22, 23,
                                                8,  9,  12, 13, 24, 25, 28, 29, 10, 11, 14, 15, 26, 27, 30, 31};
extern constexpr std::array<u8, 32> kBlockZ32 = {24, 25, 28, 29, 8,  9,  12, 13, 26, 27, 30, 31, 10, 11, 14, 15,
                                                 16, 17, 20, 21, 0,  1,  4,  5,  18, 19, 22, 23, 2,  3,  6,  7};
extern constexpr std::array<u8, 32> kBlock16 = {0,  2,  8,  10, 1,  3,  9,  11, 4,  6,  12, 14, 5,  7,  13, 15,
                                                16, 18, 24, 26, 17, 19, 25, 27, 20, 22, 28, 30, 21, 23, 29, 31};
extern constexpr std::array<u8, 32> kBlock16S = {0,  2,  16, 18, 1,  3,  17, 19, 8,  10, 24, 26, 9,  11, 25, 27,
                                                 4,  6,  20, 22, 5,  7,  21, 23, 12, 14, 28, 30, 13, 15, 29, 31};
extern constexpr std::array<u8, 32> kBlockZ16 = {24, 26, 16, 18, 25, 27, 17, 19, 28, 30, 20, 22, 29, 31, 21, 23,
                                                 8,  10, 0,  2,  9,  11, 1,  3,  12, 14, 4,  6,  13, 15, 5,  7};
extern constexpr std::array<u8, 32> kBlockZ16S = {24, 26, 8,  10, 25, 27, 9,  11, 16, 18, 0,  2,  17, 19, 1,  3,
                                                  28, 30, 12, 14, 29, 31, 13, 15, 20, 22, 4,  6,  21, 23, 5,  7};
extern constexpr std::array<u8, 64> kColumn32 = MakeColumn32();
extern constexpr std::array<u8, 128> kColumn16 = MakeColumn16();
extern constexpr std::array<u8, 128> kColumn8 = MakeColumnPacked<u8, 1>();
extern constexpr std::array<u16, 256> kColumn4 = MakeColumnPacked<u16, 2>();
extern constexpr std::array<u8, 16> kGroup16 = {0, 4, 16, 20, 32, 36, 48, 52, 2, 6, 18, 22, 34, 38, 50, 54};

namespace {

constexpr u32 Address32(const std::array<u8, 32>& blocks, u32 base, u32 pages, u32 x, u32 y) {
  u32 page = (x >> 6) + (y >> 5) * pages;
  u32 block = base + page * 32 + blocks[(y & 0x18) + ((x >> 3) & 7)];
  return (block * 256 + 4 * kColumn32[(y & 7) * 8 + (x & 7)]) & 0x3FFFFC;
}

constexpr u32 Address16(const std::array<u8, 32>& blocks, u32 base, u32 pages, u32 x, u32 y) {
  u32 page = (x >> 6) + (y >> 6) * pages;
  u32 block = base + page * 32 + blocks[((y >> 1) & 0x1C) + ((x >> 4) & 3)];
  return (block * 256 + 2 * kColumn16[(y & 7) * 16 + (x & 15)]) & 0x3FFFFE;
}

// The defining rules of every layout (see Memory::AddressReference).
constexpr u32 Reference(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble) {
  if (nibble != nullptr) *nibble = 0;
  u32 pages = width != 0 ? width : 1;
  u32 pages_wide = (width >> 1) != 0 ? width >> 1 : 1;  // T8 and T4 pages are two units wide
  switch (psm) {
    case kPsmCt32:
    case kPsmCt24:
    case kPsmT8H:
    case kPsmT4HL:
    case kPsmT4HH:
      return Address32(kBlock32, base, pages, x, y);
    case kPsmZ32:
    case kPsmZ24:
      return Address32(kBlockZ32, base, pages, x, y);
    case kPsmCt16:
      return Address16(kBlock16, base, pages, x, y);
    case kPsmCt16S:
      return Address16(kBlock16S, base, pages, x, y);
    case kPsmZ16:
      return Address16(kBlockZ16, base, pages, x, y);
    case kPsmZ16S:
      return Address16(kBlockZ16S, base, pages, x, y);
    case kPsmT8: {
      u32 page = (x >> 7) + (y >> 6) * pages_wide;
      u32 block = base + page * 32 + kBlock32[((y >> 1) & 0x18) + ((x >> 4) & 7)];
      return (block * 256 + (y & 8) * 16 + kColumn8[(y & 7) * 16 + (x & 15)]) & 0x3FFFFF;
    }
    case kPsmT4: {
      u32 page = (x >> 7) + (y >> 7) * pages_wide;
      u32 block = base + page * 32 + kBlock16[((y >> 2) & 0x1C) + ((x >> 5) & 3)];
      u32 c = kColumn4[(y & 7) * 32 + (x & 31)];
      if (nibble != nullptr) *nibble = c & 1;
      return (block * 256 + (((y & 8) * 32 + c) >> 1)) & 0x3FFFFF;
    }
    default:
      return ((base + y * width) * 256 + x * 4) & 0x3FFFFC;
  }
}

constexpr u32 Log2(u32 v) {
  u32 n = 0;
  while ((1u << n) < v) ++n;
  return n;
}

// The offsets of one page of psm (nibbles for PSMT4), taken from the defining rules.
template <u32 kWidth, u32 kHeight>
constexpr std::array<u16, kWidth * kHeight> MakeOffsets(u32 psm) {
  std::array<u16, kWidth * kHeight> t{};
  for (u32 y = 0; y < kHeight; ++y)
    for (u32 x = 0; x < kWidth; ++x) {
      u32 nibble = 0;
      u32 a = Reference(0, 1, x, y, psm, &nibble);
      t[y * kWidth + x] = static_cast<u16>(psm == kPsmT4 ? a * 2 + nibble : a);
    }
  return t;
}

template <size_t kSize>
constexpr bool Groups32(const std::array<u16, kSize>& t, u32 width, u32 height) {
  constexpr u32 kPairs[8] = {0, 4, 16, 20, 32, 36, 48, 52};
  for (u32 y = 0; y < height; ++y)
    for (u32 x = 0; x < width; x += 8) {
      u32 s = t[y * width + x];
      if ((s & 0x37) != 0) return false;
      for (u32 i = 0; i < 8; ++i)
        if (t[y * width + x + i] != s + kPairs[i]) return false;
    }
  return true;
}

template <size_t kSize>
constexpr bool Groups16(const std::array<u16, kSize>& t, u32 width, u32 height) {
  for (u32 y = 0; y < height; ++y)
    for (u32 x = 0; x < width; x += 16) {
      u32 s = t[y * width + x];
      if (s % 64 > 8) return false;
      for (u32 i = 0; i < 16; ++i)
        if (t[y * width + x + i] != s + kGroup16[i]) return false;
    }
  return true;
}

// The column writers of uploads (Column32, Column24, ColumnHigh, Column16, ColumnT8, ColumnT4)
// fill one 64-byte column of a block at a time from a column group of pixels: 2 rows of 8 pixels
// in the formats of the 32-bit layout, 2 rows of 16 in the 16-bit ones, 4 rows of 16 in T8 and 4
// rows of 32 in T4, the group's first row a multiple of its row count and its first pixel a
// multiple of its width.
constexpr bool Layout32(u32 psm) {
  return psm == kPsmCt32 || psm == kPsmCt24 || psm == kPsmT8H || psm == kPsmT4HL || psm == kPsmT4HH ||
         psm == kPsmZ32 || psm == kPsmZ24;
}
constexpr u32 ColumnRowsOf(u32 psm) { return psm == kPsmT8 || psm == kPsmT4 ? 4 : 2; }
constexpr u32 ColumnWidthOf(u32 psm) { return Layout32(psm) ? 8 : psm == kPsmT4 ? 32 : 16; }

// Where the column writers put pixel i of row j of a group, in nibbles from the column's start.
// In T8 and T4 the rows alternate between two arrangements: parity (the group's row >> 2 & 1)
// and the row's pair (j >> 1) decide whether a row's chunks come in the order 0, 1, 2, 3 or
// 2, 3, 0, 1.
constexpr u32 ColumnNibble(u32 psm, u32 parity, u32 i, u32 j) {
  const u32 k = i >> 3, m = i & 7, h = m & 1;
  if (Layout32(psm)) return 2 * (16 * (i >> 1) + 8 * j + 4 * (i & 1));
  switch (psm) {
    case kPsmT8:
    case kPsmT4: {
      const u32 q = ((m >> 1) ^ ((((j >> 1) ^ parity) & 1) << 1)) & 3;
      const u32 ra = j & 1, lane = j >> 1;
      if (psm == kPsmT8) return 2 * (16 * q + 8 * ra + 4 * h + 2 * k + lane);
      return 2 * (16 * q + 8 * ra + 4 * h + k) + lane;
    }
    default:  // the 16-bit formats
      return 2 * (16 * (m >> 1) + 8 * j + 4 * h + 2 * k);
  }
}

// Whether every column group of the page fills one 64-byte column as ColumnNibble says. True
// for every table; computed, not assumed, like the group flags.
template <size_t kSize>
constexpr bool Columns(const std::array<u16, kSize>& t, u32 width, u32 height, u32 psm) {
  const u32 rows = ColumnRowsOf(psm), group = ColumnWidthOf(psm);
  auto nibbles = [&](u32 x, u32 y) -> u32 {
    const u32 off = t[y * width + x];
    return psm == kPsmT4 ? off : 2 * off;
  };
  for (u32 y = 0; y < height; y += rows)
    for (u32 x = 0; x < width; x += group) {
      const u32 column = nibbles(x, y) & ~127u;
      for (u32 j = 0; j < rows; ++j)
        for (u32 i = 0; i < group; ++i) {
          if (nibbles(x + i, y + j) != column + ColumnNibble(psm, (y >> 2) & 1, i, j)) return false;
        }
    }
  return true;
}

constexpr auto kOffsetsCt32 = MakeOffsets<64, 32>(kPsmCt32);
constexpr auto kOffsetsZ32 = MakeOffsets<64, 32>(kPsmZ32);
constexpr auto kOffsetsCt16 = MakeOffsets<64, 64>(kPsmCt16);
constexpr auto kOffsetsCt16S = MakeOffsets<64, 64>(kPsmCt16S);
constexpr auto kOffsetsZ16 = MakeOffsets<64, 64>(kPsmZ16);
constexpr auto kOffsetsZ16S = MakeOffsets<64, 64>(kPsmZ16S);
constexpr auto kOffsetsT8 = MakeOffsets<128, 64>(kPsmT8);
constexpr auto kOffsetsT4 = MakeOffsets<128, 128>(kPsmT4);

// Each table's column check on its own, as a constant of its own (one evaluation for all eight
// would pass the step limit some compilers set on one constant expression).
constexpr bool kColumnsCt32 = Columns(kOffsetsCt32, 64, 32, kPsmCt32);
constexpr bool kColumnsZ32 = Columns(kOffsetsZ32, 64, 32, kPsmZ32);
constexpr bool kColumnsCt16 = Columns(kOffsetsCt16, 64, 64, kPsmCt16);
constexpr bool kColumnsCt16S = Columns(kOffsetsCt16S, 64, 64, kPsmCt16S);
constexpr bool kColumnsZ16 = Columns(kOffsetsZ16, 64, 64, kPsmZ16);
constexpr bool kColumnsZ16S = Columns(kOffsetsZ16S, 64, 64, kPsmZ16S);
constexpr bool kColumnsT8 = Columns(kOffsetsT8, 128, 64, kPsmT8);
constexpr bool kColumnsT4 = Columns(kOffsetsT4, 128, 128, kPsmT4);
static_assert(kColumnsT4, "the T4 row writer assumes the T4 columns");

template <size_t kSize>
constexpr PageTable MakeTable(const std::array<u16, kSize>& offsets, u32 width, u32 height, u8 width_shift,
                              bool columns) {
  return PageTable{width,
                   height,
                   width_shift,
                   static_cast<u8>(Log2(width)),
                   static_cast<u8>(Log2(height)),
                   offsets.data(),
                   Groups32(offsets, width, height),
                   Groups16(offsets, width, height),
                   columns};
}

}  // namespace

// clang-format off
constinit const PageTables g_page_tables = {
    {
        MakeTable(kOffsetsCt32, 64, 32, 0, kColumnsCt32),
        MakeTable(kOffsetsZ32, 64, 32, 0, kColumnsZ32),
        MakeTable(kOffsetsCt16, 64, 64, 0, kColumnsCt16),
        MakeTable(kOffsetsCt16S, 64, 64, 0, kColumnsCt16S),
        MakeTable(kOffsetsZ16, 64, 64, 0, kColumnsZ16),
        MakeTable(kOffsetsZ16S, 64, 64, 0, kColumnsZ16S),
        MakeTable(kOffsetsT8, 128, 64, 1, kColumnsT8),
        MakeTable(kOffsetsT4, 128, 128, 1, kColumnsT4),
    },
    {
        &g_page_tables.tables[0], &g_page_tables.tables[0], &g_page_tables.tables[2], nullptr,  // 0-3
        nullptr, nullptr, nullptr, nullptr,                                                     // 4-7
        nullptr, nullptr, &g_page_tables.tables[3], nullptr,                                    // 8-11
        nullptr, nullptr, nullptr, nullptr,                                                     // 12-15
        nullptr, nullptr, nullptr, &g_page_tables.tables[6],                                    // 16-19
        &g_page_tables.tables[7], nullptr, nullptr, nullptr,                                    // 20-23
        nullptr, nullptr, nullptr, &g_page_tables.tables[0],                                    // 24-27
        nullptr, nullptr, nullptr, nullptr,                                                     // 28-31
        nullptr, nullptr, nullptr, nullptr,                                                     // 32-35
        &g_page_tables.tables[0], nullptr, nullptr, nullptr,                                    // 36-39
        nullptr, nullptr, nullptr, nullptr,                                                     // 40-43
        &g_page_tables.tables[0], nullptr, nullptr, nullptr,                                    // 44-47
        &g_page_tables.tables[1], &g_page_tables.tables[1], &g_page_tables.tables[4], nullptr,  // 48-51
        nullptr, nullptr, nullptr, nullptr,                                                     // 52-55
        nullptr, nullptr, &g_page_tables.tables[5], nullptr,                                    // 56-59
        nullptr, nullptr, nullptr, nullptr,                                                     // 60-63
    },
};
// clang-format on

u32 Memory::AddressReference(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble) {
  return Reference(base, width, x, y, psm, nibble);
}

namespace {

// Where the writers take their pixels from: one 32-bit word a pixel (WriteRun), or the packed
// bytes of transfer data (WriteRows), pixel `first` of the source being the run's pixel 0.
struct Words {
  const u32* words;
  u32 operator()(u32 i) const { return words[i]; }
  Words At(u32 i) const { return {words + i}; }
  const u8* Bytes(u32 i) const { return reinterpret_cast<const u8*>(words + i); }
};

// Packed transfer data in the layout of kPsm: 4 bytes a pixel for the 32-bit formats, 3 for the
// 24-bit ones, 2 for the 16-bit ones, 1 for T8 and T8H, and two pixels a byte, the low nibble
// first, for T4, T4HL and T4HH.
template <u32 kPsm>
struct Packed {
  static constexpr u32 kBits = kPsm == kPsmCt32 || kPsm == kPsmZ32 ? 32
                               : kPsm == kPsmCt24 || kPsm == kPsmZ24 ? 24
                               : kPsm == kPsmCt16 || kPsm == kPsmCt16S || kPsm == kPsmZ16 || kPsm == kPsmZ16S ? 16
                               : kPsm == kPsmT8 || kPsm == kPsmT8H ? 8
                                                                    : 4;
  const u8* bytes;
  u64 first = 0;

  u32 operator()(u32 i) const {
    const u64 k = first + i;
    if constexpr (kBits == 32) {
      u32 v;
      std::memcpy(&v, bytes + 4 * k, 4);
      return v;
    } else if constexpr (kBits == 24) {
      const u8* p = bytes + 3 * k;
      return p[0] | p[1] << 8 | p[2] << 16;
    } else if constexpr (kBits == 16) {
      u16 v;
      std::memcpy(&v, bytes + 2 * k, 2);
      return v;
    } else if constexpr (kBits == 8) {
      return bytes[k];
    } else {
      return (bytes[k >> 1] >> (4 * (k & 1))) & 15;
    }
  }
  Packed At(u32 i) const { return {bytes, first + i}; }
  // The bytes of pixel i on (for 4-bit pixels the byte that holds pixel i, an even one).
  const u8* Bytes(u32 i) const { return bytes + (first + i) * kBits / 8; }
};

// Where the readers put their pixels: one 32-bit word a pixel (ReadRun), or packed bytes in the
// layout of Packed (ReadRows), pixel `first` of the destination being the run's pixel 0. A 4-bit
// pixel changes only its own nibble.
struct WordsOut {
  u32* words;
  void operator()(u32 i, u32 v) const { words[i] = v; }
  WordsOut At(u32 i) const { return {words + i}; }
};

// kOrder: a WordOrder, how 32-bit pixels are put.
template <u32 kPsm, u32 kOrder = 0>
struct PackedOut {
  static constexpr u32 kBits = Packed<kPsm>::kBits;
  u8* bytes;
  u64 first = 0;

  void operator()(u32 i, u32 v) const {
    const u64 k = first + i;
    if constexpr (kBits == 32) {
      if constexpr (kOrder != 0) {
        const u32 alpha = kOrder == static_cast<u32>(WordOrder::kPicture) ? 0xFF00FF00u : 0x0000FF00u;
        v = (v & alpha) | (v & 0xFF) << 16 | ((v >> 16) & 0xFF);
      }
      std::memcpy(bytes + 4 * k, &v, 4);
    } else if constexpr (kBits == 24) {
      u8* p = bytes + 3 * k;
      p[0] = static_cast<u8>(v), p[1] = static_cast<u8>(v >> 8), p[2] = static_cast<u8>(v >> 16);
    } else if constexpr (kBits == 16) {
      const u16 h = static_cast<u16>(v);
      std::memcpy(bytes + 2 * k, &h, 2);
    } else if constexpr (kBits == 8) {
      bytes[k] = static_cast<u8>(v);
    } else {
      u8& b = bytes[k >> 1];
      b = (k & 1) ? static_cast<u8>((b & 0x0F) | v << 4) : static_cast<u8>((b & 0xF0) | (v & 15));
    }
  }
  PackedOut At(u32 i) const { return {bytes, first + i}; }
  u8* Bytes(u32 i) const { return bytes + (first + i) * kBits / 8; }
};

// Single pixels of one page segment: columns [col, col + n) of a page row whose first byte is
// page_start (before the 4 MiB wrap).
template <u32 kPsm, typename Source>
inline void Singles(u8* mem, u32 page_start, const u16* row, u32 col, Source src, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    u32 off = row[col + i];
    u32 v = src(i);
    if constexpr (kPsm == kPsmT4) {
      u32 a = (page_start + (off >> 1)) & kMemoryMask;
      mem[a] = (off & 1) ? static_cast<u8>((mem[a] & 0x0F) | (v << 4)) : static_cast<u8>((mem[a] & 0xF0) | (v & 15));
    } else {
      u32 a = (page_start + off) & kMemoryMask;
      if constexpr (kPsm == kPsmCt32 || kPsm == kPsmZ32) {
        std::memcpy(mem + a, &v, 4);
      } else if constexpr (kPsm == kPsmCt24 || kPsm == kPsmZ24) {
        u32 old;
        std::memcpy(&old, mem + a, 4);
        old = (old & 0xFF000000u) | (v & 0xFFFFFF);
        std::memcpy(mem + a, &old, 4);
      } else if constexpr (kPsm == kPsmCt16 || kPsm == kPsmCt16S || kPsm == kPsmZ16 || kPsm == kPsmZ16S) {
        u16 h = static_cast<u16>(v);
        std::memcpy(mem + a, &h, 2);
      } else if constexpr (kPsm == kPsmT8) {
        mem[a] = static_cast<u8>(v);
      } else if constexpr (kPsm == kPsmT8H) {
        mem[a + 3] = static_cast<u8>(v);
      } else if constexpr (kPsm == kPsmT4HL) {
        mem[a + 3] = static_cast<u8>((mem[a + 3] & 0xF0) | (v & 15));
      } else {
        static_assert(kPsm == kPsmT4HH);
        mem[a + 3] = static_cast<u8>((mem[a + 3] & 0x0F) | (v << 4));
      }
    }
  }
}

// Eight 32-bit pixels of a column group: four pairs at +0, +16, +32, +48.
inline void Group32(u8* at, const u8* src) {
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at), a);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi64(a, a));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 32), b);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 48), _mm_unpackhi_epi64(b, b));
}

// Sixteen 16-bit pixels of a column group, pixels 0-7 in first and 8-15 in second: pixel i
// beside pixel i + 8, four 8-byte stores.
inline void Group16(u8* at, __m128i first, __m128i second) {
  __m128i lo = _mm_unpacklo_epi16(first, second);  // 0, 8, 1, 9, 2, 10, 3, 11
  __m128i hi = _mm_unpackhi_epi16(first, second);  // 4, 12, 5, 13, 6, 14, 7, 15
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at), lo);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi64(lo, lo));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 32), hi);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 48), _mm_unpackhi_epi64(hi, hi));
}

// From words: the low 16 bits of each.
inline void Group16(u8* at, Words src) {
  const __m128i low = _mm_set1_epi32(0xFFFF);
  auto load = [&](u32 i) {
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src.words + i)), low);
  };
  Group16(at, _mm_packus_epi32(load(0), load(4)), _mm_packus_epi32(load(8), load(12)));
}

// From packed 16-bit pixels.
template <u32 kPsm>
inline void Group16(u8* at, Packed<kPsm> src) {
  const u8* p = src.Bytes(0);
  Group16(at, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
}

// One page segment with the format's group path (group pixels, group function) when the table
// allows it, else pixel by pixel.
template <u32 kPsm, typename Source>
inline void Segment(u8* mem, const PageTable& t, u32 page_start, const u16* row, u32 col, Source src, u32 n) {
  constexpr bool k32 = kPsm == kPsmCt32 || kPsm == kPsmZ32;
  constexpr bool k16 = kPsm == kPsmCt16 || kPsm == kPsmCt16S || kPsm == kPsmZ16 || kPsm == kPsmZ16S;
  if constexpr (k32 || k16) {
    constexpr u32 kGroup = k32 ? 8 : 16;
    if ((k32 ? t.groups32 : t.groups16) && n >= kGroup) {
      u32 lead = (kGroup - (col & (kGroup - 1))) & (kGroup - 1);
      Singles<kPsm>(mem, page_start, row, col, src, lead);
      u32 i = lead;
      for (; i + kGroup <= n; i += kGroup) {
        u8* at = mem + ((page_start + row[col + i]) & kMemoryMask);
        if constexpr (k32) {
          Group32(at, src.Bytes(i));
        } else {
          Group16(at, src.At(i));
        }
      }
      Singles<kPsm>(mem, page_start, row, col + i, src.At(i), n - i);
      return;
    }
  }
  Singles<kPsm>(mem, page_start, row, col, src, n);
}

// A run of count pixels from (x, y), one page segment at a time: segment(page_start, row, col,
// i, n) for the n pixels from pixel i of the run, which start at column col of the page row row
// of the page whose first byte is page_start.
template <typename SegmentOf>
inline void ForEachSegment(const PageTable& t, u32 base, u32 width, u32 x, u32 y, u32 count, SegmentOf segment) {
  u32 pages = width >> t.width_shift;
  if (pages == 0) pages = 1;
  const u16* row = t.offsets + ((y & (t.height - 1)) << t.width_bits);
  u32 page_row = (y >> t.height_bits) * pages;
  u32 i = 0;
  while (i < count) {
    u32 px = x + i;
    u32 col = px & (t.width - 1);
    u32 n = std::min(count - i, t.width - col);
    u32 page_start = (((px >> t.width_bits) + page_row) * kPageBlocks + base) * kBlockBytes;
    segment(page_start, row, col, i, n);
    i += n;
  }
}

template <u32 kPsm, typename Source>
void Run(u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, Source src, u32 count) {
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16* row, u32 col, u32 i, u32 n) {
    Segment<kPsm>(mem, t, page_start, row, col, src.At(i), n);
  });
}

// ---- the column writers of uploads: one column group of packed rows (stride bytes apart) into
// one 64-byte column, laid out as ColumnNibble says ----

inline __m128i Load16(const u8* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store16(u8* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The column's four chunks as the halves of two pairs of vectors: chunks 0 and 1 the low and
// high halves of a0 beside those of b0, chunks 2 and 3 those of a1 beside b1.
inline void StoreChunks(u8* at, __m128i a0, __m128i b0, __m128i a1, __m128i b1) {
  Store16(at, _mm_unpacklo_epi64(a0, b0));
  Store16(at + 16, _mm_unpackhi_epi64(a0, b0));
  Store16(at + 32, _mm_unpacklo_epi64(a1, b1));
  Store16(at + 48, _mm_unpackhi_epi64(a1, b1));
}

// Whether row j of a group of parity kParity has its chunks in the order 2, 3, 0, 1.
template <u32 kParity>
constexpr bool Swapped(u32 j) {
  return ((j >> 1) ^ kParity) & 1;
}

// T8 and T4: each of the four rows' 16 bytes (16 T8 pixels, 32 T4 pixels) is first put in the
// order of the column's chunks (for T8 pixels 2q, 2q + 8, 2q + 1, 2q + 9 make chunk q's share;
// for T4 the bytes 4k + q, the low nibbles and then the high ones), with the chunk halves
// swapped for the rows that come in the order 2, 3, 0, 1; rows 0 and 1 then give the chunks'
// two halves of one lane (even bytes, low nibbles), rows 2 and 3 those of the other.
// load(j): row j's 16 bytes.
template <u32 kParity, typename Load>
[[gnu::always_inline]] inline void ColumnT8(u8* at, Load load) {
  const __m128i order = _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
  const __m128i swapped = _mm_setr_epi8(4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1, 9, 2, 10, 3, 11);
  auto row = [&](u32 j) { return _mm_shuffle_epi8(load(j), Swapped<kParity>(j) ? swapped : order); };
  const __m128i r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Rows 0 and 2 in the even and odd bytes of each chunk's first half, rows 1 and 3 in its second.
  const __m128i u01 = _mm_unpacklo_epi8(r0, r2), u23 = _mm_unpackhi_epi8(r0, r2);
  const __m128i v01 = _mm_unpacklo_epi8(r1, r3), v23 = _mm_unpackhi_epi8(r1, r3);
  StoreChunks(at, u01, v01, u23, v23);
}

template <u32 kParity, typename Load>
[[gnu::always_inline]] inline void ColumnT4(u8* at, Load load) {
  const __m128i order = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m128i nibble = _mm_set1_epi8(15);
  // Row j's chunks 0 and 1 (first) and 2 and 3 (second), 8 bytes a chunk.
  struct Halves {
    __m128i first, second;
  };
  auto row = [&](u32 j) {
    const __m128i t = _mm_shuffle_epi8(load(j), order);  // byte 4q + k: source byte 4k + q
    const __m128i lo = _mm_and_si128(t, nibble), hi = _mm_and_si128(_mm_srli_epi16(t, 4), nibble);
    const __m128i a = _mm_unpacklo_epi32(lo, hi), b = _mm_unpackhi_epi32(lo, hi);
    return Swapped<kParity>(j) ? Halves{b, a} : Halves{a, b};
  };
  const Halves r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Rows 0 and 1 in the low nibbles, rows 2 and 3 in the high ones.
  auto chunk = [](__m128i low, __m128i high) { return _mm_or_si128(low, _mm_slli_epi16(high, 4)); };
  Store16(at, chunk(_mm_unpacklo_epi64(r0.first, r1.first), _mm_unpacklo_epi64(r2.first, r3.first)));
  Store16(at + 16, chunk(_mm_unpackhi_epi64(r0.first, r1.first), _mm_unpackhi_epi64(r2.first, r3.first)));
  Store16(at + 32, chunk(_mm_unpacklo_epi64(r0.second, r1.second), _mm_unpacklo_epi64(r2.second, r3.second)));
  Store16(at + 48, chunk(_mm_unpackhi_epi64(r0.second, r1.second), _mm_unpackhi_epi64(r2.second, r3.second)));
}

// Two rows of 8 pixels: each chunk a pair of row 0 beside the same pair of row 1.
[[gnu::always_inline]] inline void Column32(u8* at, const u8* src, u64 stride) {
  const __m128i a0 = Load16(src), a1 = Load16(src + 16);
  const __m128i b0 = Load16(src + stride), b1 = Load16(src + stride + 16);
  StoreChunks(at, a0, b0, a1, b1);
}

// Two rows of 16 pixels: each chunk pixels 2q, 2q + 8, 2q + 1, 2q + 9 of row 0, then of row 1.
[[gnu::always_inline]] inline void Column16(u8* at, const u8* src, u64 stride) {
  const __m128i a0 = Load16(src), a1 = Load16(src + 16);
  const __m128i b0 = Load16(src + stride), b1 = Load16(src + stride + 16);
  const __m128i alo = _mm_unpacklo_epi16(a0, a1), ahi = _mm_unpackhi_epi16(a0, a1);
  const __m128i blo = _mm_unpacklo_epi16(b0, b1), bhi = _mm_unpackhi_epi16(b0, b1);
  StoreChunks(at, alo, blo, ahi, bhi);
}

// The formats that share the 32-bit layout with bits of their own (CT24 and Z24: bytes 0-2;
// T8H: byte 3; T4HL and T4HH: a nibble of byte 3): each of the column's four chunks is built
// like Column32's, pixels 2q and 2q + 1 of row 0 and then of row 1 in its four words, and merged
// into the bytes the column holds.

// A shuffle that puts source bytes s0, s1, s2 and s3 into byte 3 of words 0-3 and zeros
// everywhere else.
inline __m128i IntoByte3(int s0, int s1, int s2, int s3) {
  auto at = [&](int n) -> char {
    const int w = n >> 2;
    if ((n & 3) != 3) return -1;
    return static_cast<char>(w == 0 ? s0 : w == 1 ? s1 : w == 2 ? s2 : s3);
  };
  return _mm_setr_epi8(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12),
                       at(13), at(14), at(15));
}

// Bytes 0-2 of words 0 and 1 from source bytes o..o + 5 (row 0, kSecond false) or of words 2
// and 3 (row 1, kSecond true).
template <int kOffset, bool kSecond>
inline __m128i Pixels24() {
  constexpr int w = kSecond ? 8 : 0;
  auto at = [](int n) -> char {
    const int rel = n - w;
    if (rel < 0 || rel >= 8 || (rel & 3) == 3) return -1;
    return static_cast<char>(kOffset + 3 * (rel >> 2) + (rel & 3));
  };
  return _mm_setr_epi8(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12),
                       at(13), at(14), at(15));
}

inline void Merge(u8* at, __m128i v, __m128i mine) { Store16(at, _mm_blendv_epi8(Load16(at), v, mine)); }

// Two rows of 8 pixels of 3 bytes each; a row's bytes 0-15 give chunks 0 and 1, its bytes 8-23
// chunks 2 and 3.
[[gnu::always_inline]] inline void Column24(u8* at, const u8* src, u64 stride) {
  const __m128i low3 = _mm_set1_epi32(0x00808080);  // bytes 0-2 of each word
  const __m128i a0 = Load16(src), b0 = Load16(src + 8);
  const __m128i a1 = Load16(src + stride), b1 = Load16(src + stride + 8);
  auto chunk = [](__m128i r0, __m128i r1, __m128i m0, __m128i m1) {
    return _mm_or_si128(_mm_shuffle_epi8(r0, m0), _mm_shuffle_epi8(r1, m1));
  };
  Merge(at, chunk(a0, a1, Pixels24<0, false>(), Pixels24<0, true>()), low3);
  Merge(at + 16, chunk(a0, a1, Pixels24<6, false>(), Pixels24<6, true>()), low3);
  Merge(at + 32, chunk(b0, b1, Pixels24<4, false>(), Pixels24<4, true>()), low3);
  Merge(at + 48, chunk(b0, b1, Pixels24<10, false>(), Pixels24<10, true>()), low3);
}

// Two rows of 8 one-byte (T8H) or 4-bit (T4HL, T4HH) pixels, the sixteen pixels as bytes in p
// (row 0's, then row 1's), into byte 3 of the column's words; kShift moves them into the high
// nibble, keep holds the bits of each word the format does not own.
template <u32 kShift>
[[gnu::always_inline]] inline void ColumnHigh(u8* at, __m128i p, __m128i keep) {
  auto chunk = [&](u8* to, __m128i order) {
    __m128i v = _mm_shuffle_epi8(p, order);
    if constexpr (kShift != 0) v = _mm_slli_epi32(v, kShift);
    Store16(to, _mm_or_si128(_mm_and_si128(Load16(to), keep), v));
  };
  chunk(at, IntoByte3(0, 1, 8, 9));
  chunk(at + 16, IntoByte3(2, 3, 10, 11));
  chunk(at + 32, IntoByte3(4, 5, 12, 13));
  chunk(at + 48, IntoByte3(6, 7, 14, 15));
}

[[gnu::always_inline]] inline void Column8H(u8* at, const u8* src, u64 stride) {
  const __m128i p = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + stride)));
  ColumnHigh<0>(at, p, _mm_set1_epi32(0x00FFFFFF));
}

// kHigh: T4HH (the high nibble of byte 3), else T4HL; r0 and r1 the two rows' eight pixels.
template <bool kHigh>
[[gnu::always_inline]] inline void Column4H(u8* at, u32 r0, u32 r1) {
  const __m128i b =
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0)), _mm_cvtsi32_si128(static_cast<int>(r1)));
  const __m128i nibble = _mm_set1_epi8(15);
  const __m128i p = _mm_unpacklo_epi8(_mm_and_si128(b, nibble), _mm_and_si128(_mm_srli_epi16(b, 4), nibble));
  ColumnHigh<kHigh ? 4 : 0>(at, p, _mm_set1_epi32(kHigh ? 0x0FFFFFFF : static_cast<int>(0xF0FFFFFFu)));
}

// ---- 4-bit pixels that start in the high nibble of a byte ----

// 32 4-bit pixels from nibble n of src on, pixel 0 in the low nibble of byte 0. Reads only the
// bytes that hold those pixels.
// The same from a high nibble: from the high nibble of p[0] to the low nibble of p[16].
[[gnu::always_inline]] inline __m128i HighNibbles32(const u8* p) {
  const __m128i low = _mm_and_si128(_mm_srli_epi16(Load16(p), 4), _mm_set1_epi8(0x0F));
  const __m128i high = _mm_and_si128(_mm_slli_epi16(Load16(p + 1), 4), _mm_set1_epi8(static_cast<char>(0xF0)));
  return _mm_or_si128(low, high);
}

[[gnu::always_inline]] inline __m128i Nibbles32(const u8* src, u64 n) {
  const u8* p = src + (n >> 1);
  return (n & 1) == 0 ? Load16(p) : HighNibbles32(p);
}

// 8 pixels from nibble n on, the same way.
[[gnu::always_inline]] inline u32 Nibbles8(const u8* src, u64 n) {
  const u8* p = src + (n >> 1);
  u32 v;
  std::memcpy(&v, p, 4);
  if ((n & 1) == 0) return v;
  return v >> 4 | u32{p[4]} << 28;
}

// The reverse: the 32 pixels of v (pixel 0 in the low nibble of byte 0) into dst from nibble n
// on; the other nibbles of the first and the last byte keep their values.
[[gnu::always_inline]] inline void PutNibbles32(u8* dst, u64 n, __m128i v) {
  u8* p = dst + (n >> 1);
  if ((n & 1) == 0) {
    Store16(p, v);
    return;
  }
  // Byte b: the high nibble of v's byte b - 1 below the low nibble of its byte b.
  const __m128i low = _mm_and_si128(_mm_srli_epi16(_mm_slli_si128(v, 1), 4), _mm_set1_epi8(0x0F));
  const __m128i high = _mm_and_si128(_mm_slli_epi16(v, 4), _mm_set1_epi8(static_cast<char>(0xF0)));
  const __m128i kept = _mm_cvtsi32_si128(p[0] & 0x0F);
  Store16(p, _mm_or_si128(_mm_or_si128(low, high), kept));
  p[16] = static_cast<u8>((p[16] & 0xF0) | (_mm_extract_epi8(v, 15) >> 4));
}

[[gnu::always_inline]] inline void PutNibbles8(u8* dst, u64 n, u32 w) {
  u8* p = dst + (n >> 1);
  if ((n & 1) == 0) {
    std::memcpy(p, &w, 4);
    return;
  }
  u64 v = 0;
  std::memcpy(&v, p, 5);
  v = (v & ~(u64{0xFFFFFFFF} << 4)) | u64{w} << 4;
  std::memcpy(p, &v, 5);
}

// What the column writers and readers share: kGroup pixels a column group row, kRows rows.
template <u32 kPsm>
struct ColumnShape {
  static constexpr u32 kRows = ColumnRowsOf(kPsm), kGroup = ColumnWidthOf(kPsm);
  static constexpr u32 kBits = Packed<kPsm>::kBits;
  static constexpr u32 kGroupBytes = kGroup * kBits / 8;
};

// groups column groups of rows (2 or 4 rows each) of count pixels from (x, y), y a multiple of
// the group's rows and every row in the page row of y, row j from pixel first + j * stride of
// the packed data: the pixels that fill a column whole with the column writer, the pixels around
// them one at a time (T4 has a writer of its own below). (No two rows of one page row share a
// byte, nor two pages of one call, so the order inside the call does not count.)
template <u32 kPsm>
void ColumnRows(u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, const u8* src, u64 first, u64 stride,
                u32 count, u32 groups) {
  static_assert(kPsm != kPsmT4);
  using C = ColumnShape<kPsm>;
  constexpr u32 kRows = C::kRows, kGroup = C::kGroup, kBits = C::kBits;
  const u64 stride_bytes = stride * kBits / 8;
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16*, u32 col, u32 i, u32 n) {
    const u32 lead = std::min((kGroup - (col & (kGroup - 1))) & (kGroup - 1), n);
    const u32 tail = lead + (n - lead) / kGroup * kGroup;
    for (u32 k = 0; k < groups; ++k) {
      const u32 top = y + k * kRows;
      const u64 from_first = first + u64{k} * kRows * stride + i;
      // The group's rows are rows of one page: their offsets follow one another.
      const u16* rows[kRows];
      rows[0] = t.offsets + ((top & (t.height - 1)) << t.width_bits);
      for (u32 j = 1; j < kRows; ++j) rows[j] = rows[0] + (j << t.width_bits);
      if (lead != 0 || tail != n) {
        for (u32 j = 0; j < kRows; ++j) {
          const Packed<kPsm> row{src, from_first + j * stride};
          Singles<kPsm>(mem, page_start, rows[j], col, row, lead);
          Singles<kPsm>(mem, page_start, rows[j], col + tail, row.At(tail), n - tail);
        }
      }
      const bool odd = kRows == 4 && ((top >> 2) & 1);
      for (u32 g = lead; g < tail; g += kGroup) {
        u8* at = mem + ((page_start + (rows[0][col + g] & ~63u)) & kMemoryMask);
        const u8* from = Packed<kPsm>{src, from_first}.Bytes(g);
        if constexpr (kPsm == kPsmT8) {
          auto load = [&](u32 j) { return Load16(from + j * stride_bytes); };
          odd ? ColumnT8<1>(at, load) : ColumnT8<0>(at, load);
        } else if constexpr (kPsm == kPsmCt32 || kPsm == kPsmZ32) {
          Column32(at, from, stride_bytes);
        } else if constexpr (kPsm == kPsmCt24 || kPsm == kPsmZ24) {
          Column24(at, from, stride_bytes);
        } else if constexpr (kPsm == kPsmT8H) {
          Column8H(at, from, stride_bytes);
        } else if constexpr (kPsm == kPsmT4HL || kPsm == kPsmT4HH) {
          const u64 n0 = from_first + g;
          Column4H<kPsm == kPsmT4HH>(at, Nibbles8(src, n0), Nibbles8(src, n0 + stride));
        } else {
          Column16(at, from, stride_bytes);
        }
      }
    }
  });
}

// ---- the column readers of read-backs: one 64-byte column into the packed rows (stride bytes
// apart) of its column group, the reverse of the column writers ----

// The reverse of StoreChunks: the vectors a0, b0, a1, b1 whose halves the column's chunks are.
inline void LoadChunks(const u8* at, __m128i* a0, __m128i* b0, __m128i* a1, __m128i* b1) {
  const __m128i c0 = Load16(at), c1 = Load16(at + 16), c2 = Load16(at + 32), c3 = Load16(at + 48);
  *a0 = _mm_unpacklo_epi64(c0, c1);
  *b0 = _mm_unpackhi_epi64(c0, c1);
  *a1 = _mm_unpacklo_epi64(c2, c3);
  *b1 = _mm_unpackhi_epi64(c2, c3);
}

// A byte shuffle as a vector.
inline __m128i Shuffle(const std::array<u8, 16>& order) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(order.data()));
}

// The shuffle that undoes `order` (a permutation of 0-15).
constexpr std::array<u8, 16> Inverse(const std::array<u8, 16>& order) {
  std::array<u8, 16> inverse{};
  for (u32 i = 0; i < 16; ++i) inverse[order[i]] = static_cast<u8>(i);
  return inverse;
}

// The row orders of ColumnT8 (chunks 0, 1, 2, 3, and 2, 3, 0, 1), and even bytes before odd ones.
constexpr std::array<u8, 16> kT8Order = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
constexpr std::array<u8, 16> kT8Swapped = {4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1, 9, 2, 10, 3, 11};
constexpr std::array<u8, 16> kEvenOdd = {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15};
// ColumnT4's order of a row's bytes (byte 4q + k from source byte 4k + q), its own reverse.
constexpr std::array<u8, 16> kT4Order = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
static_assert(Inverse(kT4Order) == kT4Order);

// put(j, row): row j's 16 bytes.
template <u32 kParity, typename Put>
[[gnu::always_inline]] inline void ReadColumnT8(const u8* at, Put put) {
  __m128i u01, v01, u23, v23;
  LoadChunks(at, &u01, &v01, &u23, &v23);
  // u01 and u23 interleave rows 0 and 2 byte by byte, v01 and v23 rows 1 and 3.
  const __m128i even_odd = Shuffle(kEvenOdd);
  const __m128i u0 = _mm_shuffle_epi8(u01, even_odd), u1 = _mm_shuffle_epi8(u23, even_odd);
  const __m128i v0 = _mm_shuffle_epi8(v01, even_odd), v1 = _mm_shuffle_epi8(v23, even_odd);
  const __m128i rows[4] = {_mm_unpacklo_epi64(u0, u1), _mm_unpacklo_epi64(v0, v1), _mm_unpackhi_epi64(u0, u1),
                           _mm_unpackhi_epi64(v0, v1)};
  static constexpr std::array<u8, 16> kOrder = Inverse(kT8Order), kSwapped = Inverse(kT8Swapped);
  for (u32 j = 0; j < 4; ++j) {
    put(j, _mm_shuffle_epi8(rows[j], Shuffle(Swapped<kParity>(j) ? kSwapped : kOrder)));
  }
}

template <u32 kParity, typename Put>
[[gnu::always_inline]] inline void ReadColumnT4(const u8* at, Put put) {
  const __m128i nibble = _mm_set1_epi8(15);
  auto low = [&](__m128i c) { return _mm_and_si128(c, nibble); };
  auto high = [&](__m128i c) { return _mm_and_si128(_mm_srli_epi16(c, 4), nibble); };
  const __m128i c0 = Load16(at), c1 = Load16(at + 16), c2 = Load16(at + 32), c3 = Load16(at + 48);
  // Each row's halves as ColumnT4 made them: rows 0 and 1 in the low nibbles, 2 and 3 in the high.
  const __m128i first[4] = {_mm_unpacklo_epi64(low(c0), low(c1)), _mm_unpackhi_epi64(low(c0), low(c1)),
                            _mm_unpacklo_epi64(high(c0), high(c1)), _mm_unpackhi_epi64(high(c0), high(c1))};
  const __m128i second[4] = {_mm_unpacklo_epi64(low(c2), low(c3)), _mm_unpackhi_epi64(low(c2), low(c3)),
                             _mm_unpacklo_epi64(high(c2), high(c3)), _mm_unpackhi_epi64(high(c2), high(c3))};
  const __m128i order = Shuffle(kT4Order);
  for (u32 j = 0; j < 4; ++j) {
    const __m128 a = _mm_castsi128_ps(Swapped<kParity>(j) ? second[j] : first[j]);
    const __m128 b = _mm_castsi128_ps(Swapped<kParity>(j) ? first[j] : second[j]);
    // a holds the low and high nibbles of chunks 0 and 1 a word each, b those of chunks 2 and 3.
    const __m128i lo = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i hi = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    put(j, _mm_shuffle_epi8(_mm_or_si128(lo, _mm_slli_epi16(hi, 4)), order));
  }
}

// The byte order of WordOrder kOrder for four 32-bit pixels.
template <u32 kOrder>
inline __m128i WordShuffle() {
  if constexpr (kOrder == static_cast<u32>(WordOrder::kPicture)) {
    return _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  } else {
    return _mm_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
  }
}

template <u32 kOrder = 0>
[[gnu::always_inline]] inline void ReadColumn32(const u8* at, u8* dst, u64 stride) {
  __m128i a0, b0, a1, b1;
  LoadChunks(at, &a0, &b0, &a1, &b1);
  if constexpr (kOrder != 0) {
    const __m128i order = WordShuffle<kOrder>();
    a0 = _mm_shuffle_epi8(a0, order), b0 = _mm_shuffle_epi8(b0, order);
    a1 = _mm_shuffle_epi8(a1, order), b1 = _mm_shuffle_epi8(b1, order);
  }
  Store16(dst, a0);
  Store16(dst + 16, a1);
  Store16(dst + stride, b0);
  Store16(dst + stride + 16, b1);
}

[[gnu::always_inline]] inline void ReadColumn16(const u8* at, u8* dst, u64 stride) {
  __m128i alo, blo, ahi, bhi;
  LoadChunks(at, &alo, &blo, &ahi, &bhi);
  // Each of them pixel i beside pixel i + 8: the even half-words first.
  const __m128i halves = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
  auto row = [&](__m128i lo, __m128i hi, u8* to) {
    const __m128i l = _mm_shuffle_epi8(lo, halves), h = _mm_shuffle_epi8(hi, halves);
    Store16(to, _mm_unpacklo_epi64(l, h));
    Store16(to + 16, _mm_unpackhi_epi64(l, h));
  };
  row(alo, ahi, dst);
  row(blo, bhi, dst + stride);
}

[[gnu::always_inline]] inline void ReadColumn24(const u8* at, u8* dst, u64 stride) {
  __m128i a0, b0, a1, b1;
  LoadChunks(at, &a0, &b0, &a1, &b1);
  const __m128i low3 = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  auto row = [&](__m128i first, __m128i second, u8* to) {
    const __m128i p0 = _mm_shuffle_epi8(first, low3), p1 = _mm_shuffle_epi8(second, low3);
    Store16(to, _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 16), _mm_srli_si128(p1, 4));
  };
  row(a0, a1, dst);
  row(b0, b1, dst + stride);
}

// Byte 3 of the column's words: row 0's eight pixels in bytes 0-7, row 1's in bytes 8-15.
inline __m128i HighBytes(const u8* at) {
  auto from = [](int q) {
    auto pick = [q](int n) -> char {
      const int row = n >> 3, i = n & 7;
      if ((i >> 1) != q) return -1;
      return static_cast<char>(8 * row + 4 * (i & 1) + 3);
    };
    return _mm_setr_epi8(pick(0), pick(1), pick(2), pick(3), pick(4), pick(5), pick(6), pick(7), pick(8), pick(9),
                         pick(10), pick(11), pick(12), pick(13), pick(14), pick(15));
  };
  __m128i v = _mm_shuffle_epi8(Load16(at), from(0));
  v = _mm_or_si128(v, _mm_shuffle_epi8(Load16(at + 16), from(1)));
  v = _mm_or_si128(v, _mm_shuffle_epi8(Load16(at + 32), from(2)));
  return _mm_or_si128(v, _mm_shuffle_epi8(Load16(at + 48), from(3)));
}

[[gnu::always_inline]] inline void ReadColumn8H(const u8* at, u8* dst, u64 stride) {
  const __m128i v = HighBytes(at);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), v);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + stride), _mm_srli_si128(v, 8));
}

template <bool kHigh>
[[gnu::always_inline]] inline void ReadColumn4H(const u8* at, u32* r0, u32* r1) {
  __m128i v = HighBytes(at);
  if constexpr (kHigh) v = _mm_srli_epi16(v, 4);
  v = _mm_and_si128(v, _mm_set1_epi8(15));
  // Pixel 2i + 1 above pixel 2i in each byte.
  const __m128i pairs = _mm_packus_epi16(_mm_maddubs_epi16(v, _mm_set1_epi16(0x1001)), _mm_setzero_si128());
  const u64 both = static_cast<u64>(_mm_cvtsi128_si64(pairs));
  *r0 = static_cast<u32>(both);
  *r1 = static_cast<u32>(both >> 32);
}

// Reading: single pixels and the 32-bit column groups of one page segment.
template <u32 kPsm, typename Out>
inline void ReadSingles(const u8* mem, u32 page_start, const u16* row, u32 col, Out dst, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    u32 off = row[col + i];
    if constexpr (kPsm == kPsmT4) {
      u8 b = mem[(page_start + (off >> 1)) & kMemoryMask];
      dst(i, (off & 1) ? b >> 4 : b & 15);
    } else {
      u32 a = (page_start + off) & kMemoryMask;
      if constexpr (kPsm == kPsmCt32 || kPsm == kPsmZ32 || kPsm == kPsmCt24 || kPsm == kPsmZ24) {
        u32 v;
        std::memcpy(&v, mem + a, 4);
        dst(i, (kPsm == kPsmCt24 || kPsm == kPsmZ24) ? v & 0xFFFFFF : v);
      } else if constexpr (kPsm == kPsmCt16 || kPsm == kPsmCt16S || kPsm == kPsmZ16 || kPsm == kPsmZ16S) {
        u16 h;
        std::memcpy(&h, mem + a, 2);
        dst(i, h);
      } else if constexpr (kPsm == kPsmT8) {
        dst(i, mem[a]);
      } else if constexpr (kPsm == kPsmT8H) {
        dst(i, mem[a + 3]);
      } else if constexpr (kPsm == kPsmT4HL) {
        dst(i, mem[a + 3] & 15);
      } else {
        static_assert(kPsm == kPsmT4HH);
        dst(i, mem[a + 3] >> 4);
      }
    }
  }
}

template <u32 kPsm>
[[gnu::always_inline]] inline void ReadSegment(const u8* mem, const PageTable& t, u32 page_start, const u16* row,
                                               u32 col, u32* dst, u32 n) {
  constexpr bool k32 = kPsm == kPsmCt32 || kPsm == kPsmZ32 || kPsm == kPsmCt24 || kPsm == kPsmZ24;
  if constexpr (k32) {
    if (t.groups32 && n >= 8) {
      const __m128i mask = _mm_set1_epi32((kPsm == kPsmCt24 || kPsm == kPsmZ24) ? 0xFFFFFF : -1);
      u32 lead = (8 - (col & 7)) & 7;
      ReadSingles<kPsm>(mem, page_start, row, col, WordsOut{dst}, lead);
      u32 i = lead;
      for (; i + 8 <= n; i += 8) {
        const u8* at = mem + ((page_start + row[col + i]) & kMemoryMask);
        __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + 16)));
        __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + 32)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + 48)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(a, mask));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_and_si128(b, mask));
      }
      ReadSingles<kPsm>(mem, page_start, row, col + i, WordsOut{dst + i}, n - i);
      return;
    }
  }
  ReadSingles<kPsm>(mem, page_start, row, col, WordsOut{dst}, n);
}

template <u32 kPsm>
void ReadRunOf(const u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, u32* dst, u32 count) {
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16* row, u32 col, u32 i, u32 n) {
    ReadSegment<kPsm>(mem, t, page_start, row, col, dst + i, n);
  });
}

// One row of count pixels from (x, y) into packed bytes, pixel by pixel.
template <u32 kPsm, u32 kOrder>
void ReadPackedRow(const u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, PackedOut<kPsm, kOrder> dst,
                   u32 count) {
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16* row, u32 col, u32 i, u32 n) {
    ReadSingles<kPsm>(mem, page_start, row, col, dst.At(i), n);
  });
}

// The reverse of ColumnRows: the rows of the column groups into packed bytes, row j from pixel
// first + j * stride of dst on; 4-bit groups that start inside a byte of dst are put in place a
// group at a time.
template <u32 kPsm, u32 kOrder = 0>
void ReadColumnRows(const u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, u8* dst, u64 first,
                    u64 stride, u32 count, u32 groups) {
  using C = ColumnShape<kPsm>;
  constexpr u32 kRows = C::kRows, kGroup = C::kGroup, kBits = C::kBits;
  const bool direct = kBits != 4 || ((first + x) % 2 == 0 && stride % 2 == 0);
  const u64 stride_bytes = stride * kBits / 8;
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16*, u32 col, u32 i, u32 n) {
    const u32 lead = std::min((kGroup - (col & (kGroup - 1))) & (kGroup - 1), n);
    const u32 tail = lead + (n - lead) / kGroup * kGroup;
    for (u32 k = 0; k < groups; ++k) {
      const u32 top = y + k * kRows;
      const u64 to_first = first + u64{k} * kRows * stride + i;
      const u16* rows[kRows];
      rows[0] = t.offsets + ((top & (t.height - 1)) << t.width_bits);
      for (u32 j = 1; j < kRows; ++j) rows[j] = rows[0] + (j << t.width_bits);
      if (lead != 0 || tail != n) {
        for (u32 j = 0; j < kRows; ++j) {
          const PackedOut<kPsm, kOrder> row{dst, to_first + j * stride};
          ReadSingles<kPsm>(mem, page_start, rows[j], col, row, lead);
          ReadSingles<kPsm>(mem, page_start, rows[j], col + tail, row.At(tail), n - tail);
        }
      }
      const bool odd = kRows == 4 && ((top >> 2) & 1);
      for (u32 g = lead; g < tail; g += kGroup) {
        const u32 off = rows[0][col + g];  // T4: nibbles
        const u8* at = mem + ((page_start + ((kPsm == kPsmT4 ? off >> 1 : off) & ~63u)) & kMemoryMask);
        u8* to = PackedOut<kPsm>{dst, to_first}.Bytes(g);
        if constexpr (kPsm == kPsmT8) {
          auto put = [&](u32 j, __m128i v) { Store16(to + j * stride_bytes, v); };
          odd ? ReadColumnT8<1>(at, put) : ReadColumnT8<0>(at, put);
        } else if constexpr (kPsm == kPsmT4) {
          // A row's group into the bytes straight, or shifted into place from a register.
          auto put = [&](u32 j, __m128i v) { Store16(to + j * stride_bytes, v); };
          auto shifted = [&](u32 j, __m128i v) { PutNibbles32(dst, to_first + j * stride + g, v); };
          if (direct) {
            odd ? ReadColumnT4<1>(at, put) : ReadColumnT4<0>(at, put);
          } else {
            odd ? ReadColumnT4<1>(at, shifted) : ReadColumnT4<0>(at, shifted);
          }
        } else if constexpr (kPsm == kPsmCt32 || kPsm == kPsmZ32) {
          ReadColumn32<kOrder>(at, to, stride_bytes);
        } else if constexpr (kPsm == kPsmCt24 || kPsm == kPsmZ24) {
          ReadColumn24(at, to, stride_bytes);
        } else if constexpr (kPsm == kPsmT8H) {
          ReadColumn8H(at, to, stride_bytes);
        } else if constexpr (kPsm == kPsmT4HL || kPsm == kPsmT4HH) {
          u32 r0, r1;
          ReadColumn4H<kPsm == kPsmT4HH>(at, &r0, &r1);
          const u64 n0 = to_first + g;
          PutNibbles8(dst, n0, r0);
          PutNibbles8(dst, n0 + stride, r1);
        } else {
          ReadColumn16(at, to, stride_bytes);
        }
      }
    }
  });
}

// Masks of the first m nibbles of 16 bytes, m 0-32.
constexpr auto kNibblePrefix = [] {
  std::array<std::array<u8, 16>, 33> t{};
  for (u32 m = 0; m <= 32; ++m)
    for (u32 p = 0; p < m; ++p) t[m][p >> 1] |= static_cast<u8>(15u << (4 * (p & 1)));
  return t;
}();

// Whole T4 column groups: `across` groups side by side from column col of `groups` groups of 4
// rows from row top on (all in the page row of the page at page_start), row j of the first group
// from nibble n0 + j * stride of src: bit j of kHigh set where that is odd (the same for every
// group, as 4 * stride is even).
template <u32 kHigh>
void WholeGroupsT4(u8* mem, const PageTable& t, u32 page_start, u32 top, u32 groups, u32 col, u32 across, const u8* src,
                   u64 n0, u64 stride) {
  for (u32 k = 0; k < groups; ++k, n0 += 4 * stride) {
    const u32 y = top + 4 * k;
    const u16* offsets = t.offsets + ((y & (t.height - 1)) << t.width_bits) + col;
    const u8* p0 = src + (n0 >> 1);
    const u8* p1 = src + ((n0 + stride) >> 1);
    const u8* p2 = src + ((n0 + 2 * stride) >> 1);
    const u8* p3 = src + ((n0 + 3 * stride) >> 1);
    auto run = [&]<u32 kParity>() {
      for (u32 g = 0; g < across; ++g, p0 += 16, p1 += 16, p2 += 16, p3 += 16) {
        u8* column = mem + ((page_start + ((offsets[32 * g] >> 1) & ~63u)) & kMemoryMask);
        auto load = [&](u32 j) {
          const u8* p = j == 0 ? p0 : j == 1 ? p1 : j == 2 ? p2 : p3;
          return ((kHigh >> j) & 1) != 0 ? HighNibbles32(p) : Load16(p);
        };
        ColumnT4<kParity>(column, load);
      }
    };
    ((y >> 2) & 1) != 0 ? run.template operator()<1>() : run.template operator()<0>();
  }
}

// The T4 writer: groups column groups of 4 rows of count pixels from (x, y) as ColumnRows takes
// them, of whose rows only rows [r0, r1) of each group are written (a group of fewer rows at the
// top or the bottom of an upload). A column that is written in part is read, its pixels changed
// and written back whole. Nibbles [low, high) of src may be read.
void ColumnRowsT4(u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, const u8* src, u64 first, u64 stride,
                  u32 count, u32 groups, u32 r0, u32 r1, u64 low, u64 high) {
  const bool all_rows = r0 == 0 && r1 == 4;
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16*, u32 col, u32 i, u32 n) {
    const u32 whole_first = (col + 31) & ~31u, whole_end = (col + n) & ~31u;
    const bool whole = all_rows && whole_first <= whole_end;
    for (u32 k = 0; k < groups; ++k) {
      const u32 top = y + k * 4;
      const u16* row0 = t.offsets + ((top & (t.height - 1)) << t.width_bits);
      const bool odd = (top >> 2) & 1;
      // Pixel p of the group at column gc of row j is pixel at(gc, j) + p of the data.
      const u64 row_first = first + u64{k} * 4 * stride + i - col;
      auto at = [&](u32 gc, u32 j) { return row_first + gc + j * stride; };
      // The group at gc holding this segment's pixels [lo, hi) of its 32: read, changed, written.
      auto patch = [&](u32 gc) {
        const u32 lo = std::max(col, gc) - gc, hi = std::min(col + n, gc + 32) - gc;
        u8* const to = mem + ((page_start + ((row0[gc] >> 1) & ~63u)) & kMemoryMask);
        alignas(16) u8 rows[4][16];
        auto keep = [&](u32 j, __m128i v) { Store16(rows[j], v); };
        odd ? ReadColumnT4<1>(to, keep) : ReadColumnT4<0>(to, keep);
        const __m128i mask = _mm_andnot_si128(Shuffle(kNibblePrefix[lo]), Shuffle(kNibblePrefix[hi]));
        for (u32 j = r0; j < r1; ++j) {
          // Where the bytes Nibbles32 reads for all 32 (a >> 1 to (a + 31) >> 1) hold data, a blend.
          const i64 a = static_cast<i64>(at(gc, j));
          if (a >= 0 && (a >> 1) >= static_cast<i64>(low >> 1) &&
              ((a + 31) >> 1) < static_cast<i64>((high + 1) >> 1)) {
            const __m128i v = Nibbles32(src, static_cast<u64>(a));
            Store16(rows[j], _mm_or_si128(_mm_andnot_si128(mask, Load16(rows[j])), _mm_and_si128(mask, v)));
            continue;
          }
          for (u32 p = lo; p < hi; ++p) {
            const u64 q = at(gc, j) + p;
            const u32 v = (src[q >> 1] >> (4 * (q & 1))) & 15;
            u8& b = rows[j][p >> 1];
            b = (p & 1) ? static_cast<u8>((b & 0x0F) | v << 4) : static_cast<u8>((b & 0xF0) | v);
          }
        }
        auto load = [&](u32 j) { return Load16(rows[j]); };
        odd ? ColumnT4<1>(to, load) : ColumnT4<0>(to, load);
      };
      if (!whole) {
        for (u32 gc = col & ~31u; gc < col + n; gc += 32) patch(gc);
        continue;
      }
      if ((col & 31) != 0) patch(col & ~31u);
      if (((col + n) & 31) != 0) patch(whole_end);
    }
    if (!whole || whole_first == whole_end) return;
    // The whole groups of every row group, from the data straight or shifted into place in
    // registers.
    const u64 n0 = first + i - col + whole_first;
    const u32 across = (whole_end - whole_first) / 32;
    const u32 kind = stride % 2 == 0 ? ((n0 & 1) == 0 ? 0 : 15) : ((n0 & 1) == 0 ? 10 : 5);
    switch (kind) {
      case 0: WholeGroupsT4<0>(mem, t, page_start, y, groups, whole_first, across, src, n0, stride); break;
      case 15: WholeGroupsT4<15>(mem, t, page_start, y, groups, whole_first, across, src, n0, stride); break;
      case 10: WholeGroupsT4<10>(mem, t, page_start, y, groups, whole_first, across, src, n0, stride); break;
      default: WholeGroupsT4<5>(mem, t, page_start, y, groups, whole_first, across, src, n0, stride); break;
    }
  });
}

// Rows [0, rows) from (x, y) through row(j) one at a time and column groups of them through
// groups(j, n) (n groups from row j on, all in one page row).
template <u32 kPsm, typename Row, typename Groups>
inline void ForColumnGroups(const PageTable& t, u32 y, u32 rows, Row row, Groups groups) {
  constexpr u32 kRows = ColumnRowsOf(kPsm);
  u32 j = 0;
  if (t.columns) {
    for (; j < rows && ((y + j) & (kRows - 1)) != 0; ++j) row(j);
    while (j + kRows <= rows) {
      const u32 in_page = (t.height - ((y + j) & (t.height - 1))) / kRows;
      const u32 n = std::min((rows - j) / kRows, in_page);
      groups(j, n);
      j += n * kRows;
    }
  }
  for (; j < rows; ++j) row(j);
}

// Calls run(std::integral_constant<u32, psm>{}) for a format with a page table; false for any
// other psm.
template <typename RunOf>
inline bool WithPagedPsm(u32 psm, RunOf run) {
  switch (psm) {
    case kPsmCt32: return run(std::integral_constant<u32, kPsmCt32>{}), true;
    case kPsmCt24: return run(std::integral_constant<u32, kPsmCt24>{}), true;
    case kPsmCt16: return run(std::integral_constant<u32, kPsmCt16>{}), true;
    case kPsmCt16S: return run(std::integral_constant<u32, kPsmCt16S>{}), true;
    case kPsmT8: return run(std::integral_constant<u32, kPsmT8>{}), true;
    case kPsmT4: return run(std::integral_constant<u32, kPsmT4>{}), true;
    case kPsmT8H: return run(std::integral_constant<u32, kPsmT8H>{}), true;
    case kPsmT4HL: return run(std::integral_constant<u32, kPsmT4HL>{}), true;
    case kPsmT4HH: return run(std::integral_constant<u32, kPsmT4HH>{}), true;
    case kPsmZ32: return run(std::integral_constant<u32, kPsmZ32>{}), true;
    case kPsmZ24: return run(std::integral_constant<u32, kPsmZ24>{}), true;
    case kPsmZ16: return run(std::integral_constant<u32, kPsmZ16>{}), true;
    case kPsmZ16S: return run(std::integral_constant<u32, kPsmZ16S>{}), true;
    default: return false;
  }
}

}  // namespace

void Memory::ReadRun(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* dst, u32 count) const {
  const PageTable* t = psm <= kPsmZ16S ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr) {
    std::fill(dst, dst + count, 0u);  // no layout: reads 0
    return;
  }
  const u8* mem = bytes_.data();
  const bool read = WithPagedPsm(psm, [&](auto format) {
    ReadRunOf<decltype(format)::value>(mem, *t, base, width, x, y, dst, count);
  });
  if (!read) std::fill(dst, dst + count, 0u);
}

void Memory::WriteRun(u32 base, u32 width, u32 x, u32 y, u32 psm, const u32* src, u32 count) {
  const PageTable* t = psm <= kPsmZ16S ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr) {
    for (u32 i = 0; i < count; ++i) Write(base, width, x + i, y, psm, src[i]);
    return;
  }
  u8* mem = bytes_.data();
  WithPagedPsm(psm, [&](auto format) { Run<decltype(format)::value>(mem, *t, base, width, x, y, Words{src}, count); });
}

void Memory::WriteRows(u32 base, u32 width, u32 x, u32 y, u32 psm, const u8* src, u64 first, u64 stride, u32 count,
                       u32 rows) {
  const PageTable* t = psm <= kPsmZ16S ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr || count == 0) return;
  u8* mem = bytes_.data();
  WithPagedPsm(psm, [&](auto format) {
    constexpr u32 kPsm = decltype(format)::value;
    if constexpr (kPsm == kPsmT4) {
      // Groups of 4 rows; the rows above the first whole group and below the last one as groups
      // in part. (The T4 table's columns hold, as the check at compile time says.)
      const u64 low = first, high = first + u64{rows - 1} * stride + count;
      u32 j = 0;
      if ((y & 3) != 0) {
        const u32 r0 = y & 3, r1 = std::min<u32>(4, r0 + rows);
        ColumnRowsT4(mem, *t, base, width, x, y - r0, src, first - r0 * stride, stride, count, 1, r0, r1, low, high);
        j = r1 - r0;
      }
      while (j + 4 <= rows) {
        const u32 in_page = (t->height - ((y + j) & (t->height - 1))) / 4;
        const u32 n = std::min((rows - j) / 4, in_page);
        ColumnRowsT4(mem, *t, base, width, x, y + j, src, first + j * stride, stride, count, n, 0, 4, low, high);
        j += n * 4;
      }
      if (j < rows) {
        ColumnRowsT4(mem, *t, base, width, x, y + j, src, first + j * stride, stride, count, 1, 0, rows - j, low, high);
      }
    } else {
      // Whole column groups of rows, the rows before the first group and after the last one by
      // themselves; the page rows in order.
      ForColumnGroups<kPsm>(
          *t, y, rows,
          [&](u32 j) { Run<kPsm>(mem, *t, base, width, x, y + j, Packed<kPsm>{src, first + j * stride}, count); },
          [&](u32 j, u32 n) {
            ColumnRows<kPsm>(mem, *t, base, width, x, y + j, src, first + j * stride, stride, count, n);
          });
    }
  });
}

void Memory::ReadRows(u32 base, u32 width, u32 x, u32 y, u32 psm, u8* dst, u64 first, u64 stride, u32 count,
                      u32 rows, WordOrder order) const {
  const PageTable* t = psm <= kPsmZ16S ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr || count == 0) return;
  const u8* mem = bytes_.data();
  auto read = [&](auto format, auto word_order) {
    constexpr u32 kPsm = decltype(format)::value, kOrder = decltype(word_order)::value;
    ForColumnGroups<kPsm>(
        *t, y, rows,
        [&](u32 j) {
          ReadPackedRow<kPsm, kOrder>(mem, *t, base, width, x, y + j, PackedOut<kPsm, kOrder>{dst, first + j * stride},
                                      count);
        },
        [&](u32 j, u32 n) {
          ReadColumnRows<kPsm, kOrder>(mem, *t, base, width, x, y + j, dst, first + j * stride, stride, count, n);
        });
  };
  if (order != WordOrder::kStored && (psm == kPsmCt32 || psm == kPsmZ32)) {
    using Ct32 = std::integral_constant<u32, kPsmCt32>;
    using Z32 = std::integral_constant<u32, kPsmZ32>;
    using Picture = std::integral_constant<u32, static_cast<u32>(WordOrder::kPicture)>;
    using NoAlpha = std::integral_constant<u32, static_cast<u32>(WordOrder::kPictureNoAlpha)>;
    if (order == WordOrder::kPicture) {
      psm == kPsmCt32 ? read(Ct32{}, Picture{}) : read(Z32{}, Picture{});
    } else {
      psm == kPsmCt32 ? read(Ct32{}, NoAlpha{}) : read(Z32{}, NoAlpha{});
    }
    return;
  }
  WithPagedPsm(psm, [&](auto format) { read(format, std::integral_constant<u32, 0>{}); });
}

}  // namespace zo2zori::gs
