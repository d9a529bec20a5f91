// GS local memory: addressing of every storage format, the page tables and pixel access.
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

constexpr auto kOffsetsCt32 = MakeOffsets<64, 32>(kPsmCt32);
constexpr auto kOffsetsZ32 = MakeOffsets<64, 32>(kPsmZ32);
constexpr auto kOffsetsCt16 = MakeOffsets<64, 64>(kPsmCt16);
constexpr auto kOffsetsCt16S = MakeOffsets<64, 64>(kPsmCt16S);
constexpr auto kOffsetsZ16 = MakeOffsets<64, 64>(kPsmZ16);
constexpr auto kOffsetsZ16S = MakeOffsets<64, 64>(kPsmZ16S);
constexpr auto kOffsetsT8 = MakeOffsets<128, 64>(kPsmT8);
constexpr auto kOffsetsT4 = MakeOffsets<128, 128>(kPsmT4);

template <size_t kSize>
constexpr PageTable MakeTable(const std::array<u16, kSize>& offsets, u32 width, u32 height, u8 width_shift) {
  return PageTable{width,
                   height,
                   width_shift,
                   static_cast<u8>(Log2(width)),
                   static_cast<u8>(Log2(height)),
                   offsets.data(),
                   Groups32(offsets, width, height),
                   Groups16(offsets, width, height)};
}

}  // namespace

constinit const PageTables g_page_tables = {
    {
        MakeTable(kOffsetsCt32, 64, 32, 0),
        MakeTable(kOffsetsZ32, 64, 32, 0),
        MakeTable(kOffsetsCt16, 64, 64, 0),
        MakeTable(kOffsetsCt16S, 64, 64, 0),
        MakeTable(kOffsetsZ16, 64, 64, 0),
        MakeTable(kOffsetsZ16S, 64, 64, 0),
        MakeTable(kOffsetsT8, 128, 64, 1),
        MakeTable(kOffsetsT4, 128, 128, 1),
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

u32 Memory::AddressReference(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble) {
  return Reference(base, width, x, y, psm, nibble);
}

namespace {

// Single pixels of one page segment: columns [col, col + n) of a page row whose first byte is
// page_start (before the 4 MiB wrap).
template <u32 kPsm>
inline void Singles(u8* mem, u32 page_start, const u16* row, u32 col, const u32* src, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    u32 off = row[col + i];
    u32 v = src[i];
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
inline void Group32(u8* at, const u32* src) {
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at), a);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi64(a, a));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 32), b);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 48), _mm_unpackhi_epi64(b, b));
}

// Sixteen 16-bit pixels of a column group: pixel i beside pixel i + 8, four 8-byte stores.
inline void Group16(u8* at, const u32* src) {
  const __m128i low = _mm_set1_epi32(0xFFFF);
  __m128i p0 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), low);
  __m128i p4 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4)), low);
  __m128i p8 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 8)), low);
  __m128i p12 = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12)), low);
  __m128i first = _mm_packus_epi32(p0, p4);   // pixels 0-7
  __m128i second = _mm_packus_epi32(p8, p12);  // pixels 8-15
  __m128i lo = _mm_unpacklo_epi16(first, second);  // 0, 8, 1, 9, 2, 10, 3, 11
  __m128i hi = _mm_unpackhi_epi16(first, second);  // 4, 12, 5, 13, 6, 14, 7, 15
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at), lo);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi64(lo, lo));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 32), hi);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 48), _mm_unpackhi_epi64(hi, hi));
}

// One page segment with the format's group path (group pixels, group function) when the table
// allows it, else pixel by pixel.
template <u32 kPsm>
inline void Segment(u8* mem, const PageTable& t, u32 page_start, const u16* row, u32 col, const u32* src, u32 n) {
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
          Group32(at, src + i);
        } else {
          Group16(at, src + i);
        }
      }
      Singles<kPsm>(mem, page_start, row, col + i, src + i, n - i);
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

template <u32 kPsm>
void Run(u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, const u32* src, u32 count) {
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16* row, u32 col, u32 i, u32 n) {
    Segment<kPsm>(mem, t, page_start, row, col, src + i, n);
  });
}

// Reading: single pixels and the 32-bit column groups of one page segment.
template <u32 kPsm>
inline void ReadSingles(const u8* mem, u32 page_start, const u16* row, u32 col, u32* dst, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    u32 off = row[col + i];
    if constexpr (kPsm == kPsmT4) {
      u8 b = mem[(page_start + (off >> 1)) & kMemoryMask];
      dst[i] = (off & 1) ? b >> 4 : b & 15;
    } else {
      u32 a = (page_start + off) & kMemoryMask;
      if constexpr (kPsm == kPsmCt32 || kPsm == kPsmZ32 || kPsm == kPsmCt24 || kPsm == kPsmZ24) {
        u32 v;
        std::memcpy(&v, mem + a, 4);
        dst[i] = (kPsm == kPsmCt24 || kPsm == kPsmZ24) ? v & 0xFFFFFF : v;
      } else if constexpr (kPsm == kPsmCt16 || kPsm == kPsmCt16S || kPsm == kPsmZ16 || kPsm == kPsmZ16S) {
        u16 h;
        std::memcpy(&h, mem + a, 2);
        dst[i] = h;
      } else if constexpr (kPsm == kPsmT8) {
        dst[i] = mem[a];
      } else if constexpr (kPsm == kPsmT8H) {
        dst[i] = mem[a + 3];
      } else if constexpr (kPsm == kPsmT4HL) {
        dst[i] = mem[a + 3] & 15;
      } else {
        static_assert(kPsm == kPsmT4HH);
        dst[i] = mem[a + 3] >> 4;
      }
    }
  }
}

template <u32 kPsm>
inline void ReadSegment(const u8* mem, const PageTable& t, u32 page_start, const u16* row, u32 col, u32* dst, u32 n) {
  constexpr bool k32 = kPsm == kPsmCt32 || kPsm == kPsmZ32 || kPsm == kPsmCt24 || kPsm == kPsmZ24;
  if constexpr (k32) {
    if (t.groups32 && n >= 8) {
      const __m128i mask = _mm_set1_epi32((kPsm == kPsmCt24 || kPsm == kPsmZ24) ? 0xFFFFFF : -1);
      u32 lead = (8 - (col & 7)) & 7;
      ReadSingles<kPsm>(mem, page_start, row, col, dst, lead);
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
      ReadSingles<kPsm>(mem, page_start, row, col + i, dst + i, n - i);
      return;
    }
  }
  ReadSingles<kPsm>(mem, page_start, row, col, dst, n);
}

template <u32 kPsm>
void ReadRunOf(const u8* mem, const PageTable& t, u32 base, u32 width, u32 x, u32 y, u32* dst, u32 count) {
  ForEachSegment(t, base, width, x, y, count, [&](u32 page_start, const u16* row, u32 col, u32 i, u32 n) {
    ReadSegment<kPsm>(mem, t, page_start, row, col, dst + i, n);
  });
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
  WithPagedPsm(psm, [&](auto format) { Run<decltype(format)::value>(mem, *t, base, width, x, y, src, count); });
}

}  // namespace zo2zori::gs
