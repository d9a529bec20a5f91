// GS local memory: the address of every storage format against a reference written from the
// layout tables, the tables' worked rows, pixel reads and writes, and horizontal runs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "host/gs/gs_memory.h"

namespace zo2zori::gs {
namespace {

// ---------------------------------------------------------------------------------------------
// The reference: each format's page, block and in-block rules, computed in 64-bit arithmetic.

enum class Inner { k32, k16, k8, k4 };

// One format's geometry. A page is 8192 bytes and a block 256, so page_w / block_w times page_h /
// block_h must come to 32, the size of blocks.
struct Layout {
  u32 psm;
  u32 page_w, page_h;    // pixels of a page
  u32 block_w, block_h;  // pixels of a block
  std::array<u8, 32> blocks;
  Inner inner;
  bool wide;  // pages are two width units wide
};

// Block numbers in reading order, left to right and then down. This table serves pages eight
// blocks across and four down: the 32-bit formats and, with its 16 x 16 blocks, PSMT8.
constexpr std::array<u8, 32> kB32 = {0, 1, 4, 5, 16, 17, 20, 21, 2, 3, 6, 7, 18, 19, 22, 23,
                                     8, 9, 12, 13, 24, 25, 28, 29, 10, 11, 14, 15, 26, 27, 30, 31};
// The depth order is kB32 with each entry XOR 24: the leading 0 becomes 24 and the fifth entry,
// 16, becomes 8.
constexpr std::array<u8, 32> kBZ32 = {24, 25, 28, 29, 8, 9, 12, 13, 26, 27, 30, 31, 10, 11, 14, 15,
                                      16, 17, 20, 21, 0, 1, 4, 5, 18, 19, 22, 23, 2, 3, 6, 7};
// Four blocks across and eight down, for 16-bit pages and for PSMT4, whose 128 x 128 page holds 32
// x 16 blocks.
constexpr std::array<u8, 32> kB16 = {0, 2, 8, 10, 1, 3, 9, 11, 4, 6, 12, 14, 5, 7, 13, 15,
                                     16, 18, 24, 26, 17, 19, 25, 27, 20, 22, 28, 30, 21, 23, 29, 31};
constexpr std::array<u8, 32> kB16S = {0, 2, 16, 18, 1, 3, 17, 19, 8, 10, 24, 26, 9, 11, 25, 27,
                                      4, 6, 20, 22, 5, 7, 21, 23, 12, 14, 28, 30, 13, 15, 29, 31};
// Again the colour order XOR 24, here of kB16; kBZ16S is derived from kB16S in the same way.
constexpr std::array<u8, 32> kBZ16 = {24, 26, 16, 18, 25, 27, 17, 19, 28, 30, 20, 22, 29, 31, 21, 23,
                                      8, 10, 0, 2, 9, 11, 1, 3, 12, 14, 4, 6, 13, 15, 5, 7};
constexpr std::array<u8, 32> kBZ16S = {24, 26, 8, 10, 25, 27, 9, 11, 16, 18, 0, 2, 17, 19, 1, 3,
                                       28, 30, 12, 14, 29, 31, 13, 15, 20, 22, 4, 6, 21, 23, 5, 7};

// clang-format off
const Layout kLayouts[] = {
    {0, 64, 32, 8, 8, kB32, Inner::k32, false},    {1, 64, 32, 8, 8, kB32, Inner::k32, false},
    {2, 64, 64, 16, 8, kB16, Inner::k16, false},   {10, 64, 64, 16, 8, kB16S, Inner::k16, false},
    {19, 128, 64, 16, 16, kB32, Inner::k8, true},  {20, 128, 128, 32, 16, kB16, Inner::k4, true},
    {27, 64, 32, 8, 8, kB32, Inner::k32, false},   {36, 64, 32, 8, 8, kB32, Inner::k32, false},
    {44, 64, 32, 8, 8, kB32, Inner::k32, false},   {48, 64, 32, 8, 8, kBZ32, Inner::k32, false},
    {49, 64, 32, 8, 8, kBZ32, Inner::k32, false},  {50, 64, 64, 16, 8, kBZ16, Inner::k16, false},
    {58, 64, 64, 16, 8, kBZ16S, Inner::k16, false},
};
// clang-format on

const Layout* LayoutOf(u32 psm) {
  for (const Layout& l : kLayouts)
    if (l.psm == psm) return &l;
  return nullptr;
}

// Nibble offset of pixel (ix, iy) inside its block.
u64 InnerNibble(Inner inner, u32 ix, u32 iy) {
  // Blocks of the 8-bit and 4-bit formats are 16 rows high: r is the row within an eight-row half,
  // and iy >> 3 picks the half.
  u32 r = iy & 7;
  switch (inner) {
    case Inner::k32:
      // Word index times 8 nibbles. Two rows make a 64-byte column in which squares of 2 x 2
      // pixels lie together: pixel (3, 1) is word 4 + 2 + 1 = 7, nibble 56.
      return 8 * (16 * (r >> 1) + 4 * (ix >> 1) + 2 * (r & 1) + (ix & 1));
    case Inner::k16:
      // Halfword index times 4 nibbles. The last term interleaves the left and right eight pixels:
      // pixel (9, 0) is halfword 2 + 1 = 3, nibble 12.
      return 4 * (32 * (r >> 1) + 4 * (r & 1) + 8 * ((ix & 7) >> 1) + 2 * (ix & 1) + (ix >> 3));
    case Inner::k8: {
      u32 b = 16 * ((ix & 7) >> 1) + 4 * (ix & 1) + 2 * (ix >> 3) + 8 * (r & 1);
      // Rows 2 to 5 of each half have the two 32-byte halves of their column swapped. Pixel (0, 2)
      // starts with b = 0, which becomes 32, and the odd row pair adds 1: byte 33, nibble 66.
      if (((r >> 1) & 1) != ((r >> 2) & 1)) b ^= 32;
      return 2 * (128 * (iy >> 3) + b + ((r >> 1) & 1) + 64 * (r >> 2));
    }
    case Inner::k4: {
      u32 b = 32 * ((ix & 7) >> 1) + 8 * (ix & 1) + 2 * (ix >> 3) + 16 * (r & 1);
      // The same swap counted in nibbles, where 64 is half a column. Pixel (4, 2) has b = 64,
      // which becomes 0, and the odd row pair adds 1: nibble 1, the high half of byte 0.
      if (((r >> 1) & 1) != ((r >> 2) & 1)) b ^= 64;
      return 256 * (iy >> 3) + b + ((r >> 1) & 1) + 128 * (r >> 2);
    }
  }
  return 0;
}

// Byte address and nibble flag of a pixel, straight from the layout.
u32 Reference(u32 base, u32 width, u32 x, u32 y, u32 psm, u32* nibble) {
  *nibble = 0;
  const Layout* l = LayoutOf(psm);
  // Without a layout a width unit is 64 pixels of 4 bytes, and width 0 stays 0, unlike in the
  // paged formats. The mask wraps at 4 MB and keeps the address on a word.
  if (l == nullptr) return static_cast<u32>(((u64{base} + u64{y} * width) * 256 + u64{x} * 4) & 0x3FFFFC);
  // Odd widths of the wide formats round down, and a row has at least one page: for PSMT8, width 3
  // gives 1 page and width 4 gives 2.
  u64 across = l->wide ? width / 2 : width;
  if (across == 0) across = 1;
  // Huge coordinates may overflow even 64 bits further down, but the low bits stay right and the
  // final mask keeps only those.
  u64 page = x / l->page_w + u64{y / l->page_h} * across;
  u32 px = x % l->page_w, py = y % l->page_h;
  // Block row times blocks a row, plus block column: PSMCT32 pixel (10, 9) takes entry 1 * 8 + 1 =
  // 9 of kB32, block 3.
  u32 block = l->blocks[(py / l->block_h) * (l->page_w / l->block_w) + px / l->block_w];
  u64 nibbles =
      (u64{base} * 256 + page * 8192 + u64{block} * 256) * 2 + InnerNibble(l->inner, px % l->block_w, py % l->block_h);
  // Only PSMT4 reports a nibble. The formats that live in byte 3 get the address of their whole
  // word, with the flag at 0.
  if (psm == kPsmT4) *nibble = nibbles & 1;
  return static_cast<u32>((nibbles >> 1) & 0x3FFFFF);
}

// The same formats as kLayouts. The random tests index this array with % 13, so a new entry must
// change that number too.
const u32 kAllPsm[] = {0, 1, 2, 10, 19, 20, 27, 36, 44, 48, 49, 50, 58};

// Holds both address functions of Memory to Reference. An ASSERT returns from this helper alone,
// so callers need ASSERT_NO_FATAL_FAILURE to stop at the first mismatch.
void ExpectSame(u32 base, u32 width, u32 x, u32 y, u32 psm) {
  // 9 is no possible flag, so a function that leaves its nibble unset fails.
  u32 want_nibble, fast_nibble = 9, ref_nibble = 9;
  u32 want = Reference(base, width, x, y, psm, &want_nibble);
  u32 ref = Memory::AddressReference(base, width, x, y, psm, &ref_nibble);
  u32 fast = Memory::Address(base, width, x, y, psm, &fast_nibble);
  ASSERT_EQ(ref, want) << "reference psm " << psm << " base " << base << " width " << width << " at " << x << "," << y;
  ASSERT_EQ(ref_nibble, want_nibble) << "psm " << psm << " at " << x << "," << y;
  ASSERT_EQ(fast, want) << "table psm " << psm << " base " << base << " width " << width << " at " << x << "," << y;
  ASSERT_EQ(fast_nibble, want_nibble) << "psm " << psm << " at " << x << "," << y;
}

// ---------------------------------------------------------------------------------------------

TEST(GsAddress, OnePageFillsItsEightKilobytesOnce) {
  for (const Layout& l : kLayouts) {
    std::vector<bool> seen(16384);  // nibbles of one page
    u32 units = 0;
    for (u32 y = 0; y < l.page_h; ++y)
      for (u32 x = 0; x < l.page_w; ++x) {
        u32 nibble;
        u32 a = Memory::Address(0, 1, x, y, l.psm, &nibble);
        // Fatal, because a larger address would index past the end of seen below.
        ASSERT_LT(a, 8192u) << "psm " << l.psm;
        // A pixel owns 32, 16, 8 or 4 bits: mark the nibbles it covers (the 24-bit and the
        // high-byte formats own whole words of the layout).
        u32 bits = l.inner == Inner::k32 ? 32 : l.inner == Inner::k16 ? 16 : l.inner == Inner::k8 ? 8 : 4;
        u32 first = a * 2 + nibble;
        for (u32 n = first; n < first + bits / 4; ++n) {
          ASSERT_FALSE(seen[n]) << "psm " << l.psm << " pixel " << x << "," << y << " overlaps";
          seen[n] = true;
        }
        ++units;
      }
    // With overlaps ruled out above, this count proves there are no gaps: 64 x 32 pixels of 8
    // nibbles, or 128 x 128 of one, make 16384.
    EXPECT_EQ(units * (l.inner == Inner::k32 ? 8 : l.inner == Inner::k16 ? 4 : l.inner == Inner::k8 ? 2 : 1), 16384u);
  }
}

TEST(GsAddress, TablesEqualReferenceOverPagesForBasesAndWidths) {
  // 16352 is the last page of memory, so the pages after it wrap to address 0; 1 and 31 are bases
  // that are not page-aligned.
  const u32 bases[] = {0, 1, 31, 16352};
  const u32 widths[] = {0, 1, 2, 3, 4, 10};
  std::vector<u32> formats(std::begin(kAllPsm), std::end(kAllPsm));
  formats.push_back(3);  // no layout: linear
  for (u32 psm : formats) {
    const Layout* l = LayoutOf(psm);
    u32 w = l ? l->page_w : 64, h = l ? l->page_h : 32;
    // The points span two pages each way, so the steps to the next page across and down are
    // covered too.
    for (u32 base : bases)
      for (u32 width : widths)
        for (u32 y = 0; y < 2 * h; ++y)
          for (u32 x = 0; x < 2 * w; ++x) ASSERT_NO_FATAL_FAILURE(ExpectSame(base, width, x, y, psm));
  }
}

TEST(GsAddress, TablesEqualReferenceOnRandomPoints) {
  std::mt19937_64 rng(18);
  for (int i = 0; i < 1000000; ++i) {
    u64 r = rng();
    // 26 of 32 draws pick a listed format, each format twice as likely as one remainder; the
    // others take any 6-bit code, mostly unlisted ones.
    u32 psm = (r & 31) < 26 ? kAllPsm[(r & 31) % 13] : static_cast<u32>(r >> 8) & 63;
    bool any = ((r >> 16) & 7) == 0;  // now and then the whole 32-bit range
    u32 base = any ? static_cast<u32>(rng()) : static_cast<u32>(rng() & 0x3FFF);
    u32 width = any ? static_cast<u32>(rng()) : static_cast<u32>(rng() & 63);
    u32 x = any ? static_cast<u32>(rng()) : static_cast<u32>(rng() & 0xFFF);
    u32 y = any ? static_cast<u32>(rng()) : static_cast<u32>(rng() & 0xFFF);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(base, width, x, y, psm));
  }
}

TEST(GsAddress, PsmCodesAboveSixtyThreeAddressLinearlyInBothForms) {
  // 66 and 84 would pass for PSMCT16 and PSMT4 if only the low six bits were looked at. The
  // expected address is (5 + 9 * 3) * 256 + 17 * 4 = 8260.
  for (u32 psm : {64u, 64u + 2, 64u + 20, 0xFFFFFFFFu}) ASSERT_NO_FATAL_FAILURE(ExpectSame(5, 3, 17, 9, psm));
}

TEST(GsAddress, WorkedRowsOfTheTables) {
  const u8 column32_row0[] = {0, 1, 4, 5, 8, 9, 12, 13};
  const u8 column16_row0[] = {0, 2, 8, 10, 16, 18, 24, 26, 1, 3, 9, 11, 17, 19, 25, 27};
  const u8 column8_row0[] = {0, 4, 16, 20, 32, 36, 48, 52, 2, 6, 18, 22, 34, 38, 50, 54};
  const u8 column8_row2[] = {33, 37, 49, 53, 1, 5, 17, 21, 35, 39, 51, 55, 3, 7, 19, 23};
  const u16 column4_row0[] = {0, 8, 32, 40, 64, 72, 96, 104, 2, 10, 34, 42, 66, 74, 98, 106,
                              4, 12, 36, 44, 68, 76, 100, 108, 6, 14, 38, 46, 70, 78, 102, 110};
  const u8 group16[] = {0, 4, 16, 20, 32, 36, 48, 52, 2, 6, 18, 22, 34, 38, 50, 54};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kColumn32[i], column32_row0[i]) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kColumn16[i], column16_row0[i]) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kColumn8[i], column8_row0[i]) << i;
  // kColumn8 has 16 entries a row, so row 2 starts at 32; it is the first row with the column
  // halves swapped.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kColumn8[32 + i], column8_row2[i]) << i;
  for (int i = 0; i < 32; ++i) EXPECT_EQ(kColumn4[i], column4_row0[i]) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kGroup16[i], group16[i]) << i;
  // The same rows through the addresses of row 0 (row 2 for PSMT8) of block 0.
  for (u32 x = 0; x < 8; ++x) EXPECT_EQ(Memory::Address(0, 1, x, 0, kPsmCt32), 4u * column32_row0[x]);
  for (u32 x = 0; x < 16; ++x) EXPECT_EQ(Memory::Address(0, 1, x, 0, kPsmCt16), 2u * column16_row0[x]);
  for (u32 x = 0; x < 16; ++x) EXPECT_EQ(Memory::Address(0, 1, x, 2, kPsmT8), column8_row2[x]);
  for (u32 x = 0; x < 32; ++x) {
    u32 nibble;
    u32 a = Memory::Address(0, 1, x, 0, kPsmT4, &nibble);
    EXPECT_EQ(a * 2 + nibble, column4_row0[x]) << x;
  }
}

TEST(GsAddress, PageTablesAndTheirGroupFlags) {
  struct Row {
    u32 psm;
    // Index into g_page_tables.tables. Formats with the same number must share one table, as
    // PSMCT32, PSMCT24 and the byte 3 formats share table 0.
    int table;
    u32 width, height, shift;
    bool groups32, groups16;
  };
  // clang-format off
  const Row rows[] = {
      {0, 0, 64, 32, 0, true, false},    {1, 0, 64, 32, 0, true, false},    {27, 0, 64, 32, 0, true, false},
      {36, 0, 64, 32, 0, true, false},   {44, 0, 64, 32, 0, true, false},   {48, 1, 64, 32, 0, true, false},
      {49, 1, 64, 32, 0, true, false},   {2, 2, 64, 64, 0, false, true},    {10, 3, 64, 64, 0, false, true},
      {50, 4, 64, 64, 0, false, true},   {58, 5, 64, 64, 0, false, true},   {19, 6, 128, 64, 1, false, false},
      {20, 7, 128, 128, 1, false, false},
  };
  // clang-format on
  std::set<u32> listed;
  for (const Row& r : rows) {
    const PageTable* t = g_page_tables.by_psm[r.psm];
    // Compares pointers, so a separate table with equal contents fails. Fatal, because t is
    // dereferenced next.
    ASSERT_EQ(t, &g_page_tables.tables[r.table]) << "psm " << r.psm;
    EXPECT_EQ(t->width, r.width);
    EXPECT_EQ(t->height, r.height);
    EXPECT_EQ(t->width_shift, r.shift);
    EXPECT_EQ(t->groups32, r.groups32) << "psm " << r.psm;
    EXPECT_EQ(t->groups16, r.groups16) << "psm " << r.psm;
    EXPECT_TRUE(t->columns) << "psm " << r.psm << ": every table fills whole columns from whole row groups";
    listed.insert(r.psm);
  }
  for (u32 psm = 0; psm < 64; ++psm)
    if (!listed.count(psm)) {
      EXPECT_EQ(g_page_tables.by_psm[psm], nullptr) << "psm " << psm;
    }
}

TEST(GsAddress, BufferWidthsCountPages) {
  // Width 0 is one page a row; PSMT8 and PSMT4 pages are two width units wide.
  for (u32 width : {0u, 1u}) EXPECT_EQ(Memory::Address(0, width, 0, 32, kPsmCt32), 8192u);
  EXPECT_EQ(Memory::Address(0, 2, 0, 32, kPsmCt32), 16384u);
  // Widths below 4 all come to one page a row once halved and raised to at least 1.
  for (u32 width : {0u, 1u, 2u, 3u}) {
    EXPECT_EQ(Memory::Address(0, width, 0, 64, kPsmT8), 8192u) << width;
    EXPECT_EQ(Memory::Address(0, width, 0, 128, kPsmT4), 8192u) << width;
  }
  EXPECT_EQ(Memory::Address(0, 4, 0, 64, kPsmT8), 16384u);
  EXPECT_EQ(Memory::Address(0, 4, 0, 128, kPsmT4), 16384u);
  // A buffer running past block 16383 continues at the start of memory.
  EXPECT_EQ(Memory::Address(16352, 2, 64, 0, kPsmCt32), 0u);
  EXPECT_EQ(Memory::Address(16383, 1, 8, 0, kPsmCt32), 0u);  // block 1 of the page: 16384 -> 0
}

// ---------------------------------------------------------------------------------------------
// Pixel access.

Memory RandomMemory(u64 seed) {
  Memory m;
  std::mt19937_64 rng(seed);
  for (u32 i = 0; i < kMemoryBytes; i += 8) {
    u64 v = rng();
    std::memcpy(m.Data() + i, &v, 8);
  }
  return m;
}

// The bits a format owns at its address: (byte offset, mask) pairs of its word.
struct Owned {
  u32 byte_offset;
  u32 bits;   // 32, 24, 16, 8 or 4
  u32 shift;  // in the byte at byte_offset, for 4 bits
};

// Where a format's bits lie from its address on: PSMT8H owns byte 3 of the word, PSMT4HL the low
// nibble of that byte and PSMT4HH the high one.
Owned OwnedBits(u32 psm, u32 nibble) {
  switch (psm) {
    case 0: case 48: return {0, 32, 0};
    case 1: case 49: return {0, 24, 0};
    case 2: case 10: case 50: case 58: return {0, 16, 0};
    case 19: return {0, 8, 0};
    case 20: return {0, 4, nibble * 4};
    case 27: return {3, 8, 0};
    case 36: return {3, 4, 0};
    case 44: return {3, 4, 4};
  }
  return {0, 0, 0};
}

TEST(GsPixels, WritesChangeOnlyTheFormatsBitsAndReadBack) {
  std::mt19937_64 rng(7);
  Memory m = RandomMemory(1);
  // A shadow copy changed only through Reference and OwnedBits, so a stray bit written by Memory
  // shows up in the comparisons.
  Memory expected = m;
  for (int i = 0; i < 20000; ++i) {
    u32 psm = kAllPsm[rng() % 13];
    u32 base = rng() & 0x3FFF, width = rng() & 63, x = rng() & 0x7FF, y = rng() & 0x7FF;
    u32 value = static_cast<u32>(rng());
    u32 nibble;
    u32 a = Reference(base, width, x, y, psm, &nibble);
    Owned o = OwnedBits(psm, nibble);
    u8* e = expected.Data() + a + o.byte_offset;
    if (o.bits == 4) {
      *e = static_cast<u8>((*e & ~(15u << o.shift)) | (value & 15) << o.shift);
    } else {
      // Copies the low bytes of value, which relies on a little-endian host; for 24 bits that is
      // three bytes, and the fourth is kept.
      std::memcpy(e, &value, o.bits / 8);
    }
    m.Write(base, width, x, y, psm, value);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    u32 mask = o.bits == 32 ? 0xFFFFFFFFu : (1u << o.bits) - 1;
    ASSERT_EQ(m.Read(base, width, x, y, psm), value & mask) << "psm " << psm;
    // Only every thousandth write compares the whole memory, so a mismatch here may come from any
    // write since the last comparison, not just the one whose psm is printed.
    if (i % 1000 == 0) {
      ASSERT_EQ(std::memcmp(m.Data(), expected.Data(), kMemoryBytes), 0) << "psm " << psm;
    }
  }
  ASSERT_EQ(std::memcmp(m.Data(), expected.Data(), kMemoryBytes), 0);
}

TEST(GsPixels, HighByteFormatsShareTheWordsOfA24BitFrame) {
  Memory m;
  m.Write(0, 1, 5, 3, kPsmCt24, 0x00ABCDEF);
  m.Write(0, 1, 5, 3, kPsmT8H, 0x12);
  EXPECT_EQ(m.Read(0, 1, 5, 3, kPsmCt32), 0x12ABCDEFu);
  // Only the low four bits are stored, so 7 replaces the 2 of 0x12 and byte 3 becomes 0x17.
  m.Write(0, 1, 5, 3, kPsmT4HL, 0xF7);  // low nibble of byte 3
  EXPECT_EQ(m.Read(0, 1, 5, 3, kPsmCt32), 0x17ABCDEFu);
  m.Write(0, 1, 5, 3, kPsmT4HH, 0x9);  // high nibble of byte 3
  EXPECT_EQ(m.Read(0, 1, 5, 3, kPsmCt32), 0x97ABCDEFu);
  m.Write(0, 1, 5, 3, kPsmCt24, 0xFF000001);  // byte 3 kept
  EXPECT_EQ(m.Read(0, 1, 5, 3, kPsmCt32), 0x97000001u);
  EXPECT_EQ(m.Read(0, 1, 5, 3, kPsmT4HL), 7u);
  EXPECT_EQ(m.Read(0, 1, 5, 3, kPsmT4HH), 9u);
}

TEST(GsPixels, Psmt4WriteKeepsTheOtherNibble) {
  // Pixel (0, 0) is the low nibble of byte 0, pixel (4, 2) its high nibble.
  u32 n0, n1;
  ASSERT_EQ(Memory::Address(0, 1, 0, 0, kPsmT4, &n0), 0u);
  ASSERT_EQ(Memory::Address(0, 1, 4, 2, kPsmT4, &n1), 0u);
  EXPECT_EQ(n0, 0u);
  EXPECT_EQ(n1, 1u);
  Memory m;
  m.Write(0, 1, 0, 0, kPsmT4, 0xA);
  m.Write(0, 1, 4, 2, kPsmT4, 0x35);  // only the low 4 bits are stored
  EXPECT_EQ(m.Data()[0], 0x5A);
  m.Write(0, 1, 0, 0, kPsmT4, 0x1);
  EXPECT_EQ(m.Data()[0], 0x51);
  EXPECT_EQ(m.Read(0, 1, 4, 2, kPsmT4), 0x5u);
}

TEST(GsPixels, UnlistedFormatAddressesLinearlyReadsZeroWritesNothing) {
  EXPECT_EQ(Memory::Address(3, 2, 5, 7, 3), ((3u + 7 * 2) * 256 + 5 * 4) & 0x3FFFFC);
  EXPECT_EQ(Memory::Address(3, 0, 5, 7, 3), (3u * 256 + 5 * 4));  // width 0 stays 0
  // Random contents make it unlikely that a read which did touch memory would return 0.
  Memory m = RandomMemory(3);
  Memory before = m;
  u32 src[100];
  for (u32 i = 0; i < 100; ++i) src[i] = 0xFFFFFFFF - i;
  for (u32 psm : {3u, 7u, 63u, 64u}) {
    m.Write(0, 1, 10, 10, psm, 0xFFFFFFFF);
    m.WriteRun(0, 1, 10, 10, psm, src, 100);
    EXPECT_EQ(m.Read(0, 1, 10, 10, psm), 0u);
  }
  EXPECT_EQ(std::memcmp(m.Data(), before.Data(), kMemoryBytes), 0);
}

TEST(GsPixels, WriteRunEqualsPixelByPixelWrites) {
  std::mt19937_64 rng(99);
  Memory run = RandomMemory(5);
  Memory single = run;
  std::vector<u32> src(1200);
  std::vector<u32> formats(std::begin(kAllPsm), std::end(kAllPsm));
  formats.push_back(3);
  for (u32 psm : formats) {
    for (int i = 0; i < 120; ++i) {
      for (u32& v : src) v = static_cast<u32>(rng());
      u32 base = rng() & 0x3FFF, width = rng() & 63;
      // 64 pixels are a whole page across, or half of one for PSMT8 and PSMT4; the other runs may
      // start anywhere inside a block.
      u32 x = i % 4 == 0 ? (rng() & 0x3F) * 64 : rng() & 0xFFF;  // some page-aligned starts
      u32 y = rng() & 0xFFF;
      u32 count = i % 10 == 0 ? rng() % 3 : rng() % 1200;  // also empty and tiny runs
      // After 16 pixels x + k passes the 32-bit limit and goes on from 0, and the run must follow.
      if (i == 7) x = 0xFFFFFFF0u;                      // the x coordinate wrapping
      run.WriteRun(base, width, x, y, psm, src.data(), count);
      for (u32 k = 0; k < count; ++k) single.Write(base, width, x + k, y, psm, src[k]);
      // Neither memory is reset between runs: they stay equal up to the first bad run, which is
      // therefore the one reported.
      ASSERT_EQ(std::memcmp(run.Data(), single.Data(), kMemoryBytes), 0)
          << "psm " << psm << " base " << base << " width " << width << " x " << x << " y " << y << " count " << count;
    }
  }
}

TEST(GsPixels, ReadRunEqualsPixelByPixelReads) {
  std::mt19937_64 rng(100);
  const Memory m = RandomMemory(6);
  std::vector<u32> run(1200);
  std::vector<u32> formats(std::begin(kAllPsm), std::end(kAllPsm));
  formats.push_back(3);
  for (u32 psm : formats) {
    for (int i = 0; i < 200; ++i) {
      u32 base = rng() & 0x3FFF, width = rng() & 63;
      u32 x = i % 4 == 0 ? (rng() & 0x3F) * 64 : rng() & 0xFFF;
      u32 y = rng() & 0xFFF;
      u32 count = i % 10 == 0 ? rng() % 3 : rng() % 1200;
      if (i == 7) x = 0xFFFFFFF0u;
      std::fill(run.begin(), run.end(), 0xDEADBEEF);
      m.ReadRun(base, width, x, y, psm, run.data(), count);
      for (u32 k = 0; k < count; ++k)
        ASSERT_EQ(run[k], m.Read(base, width, x + k, y, psm)) << "psm " << psm << " x " << x << " pixel " << k;
      // count stays below 1200, so there is an entry to look at; only the first one past the run
      // is checked.
      if (count < run.size()) {
        ASSERT_EQ(run[count], 0xDEADBEEFu);  // nothing beyond count
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori::gs
