// The registry of translated VU programs (generated/vu/vu_programs.cpp) against its reference: all
// 38 rows by index, program, unit, entry, signature segments, block starts, knows flags and null
// fields, and the registry's look-ups on the real rows: two rows under one entry decided by one
// word, two entries into one program, a resumed run taken by the block list, a Safe first block,
// and the VU0 row without Fast forms.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generated/vu/vu_programs.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/vu.h"

#include "generated/vu/vu_blocks_0.h"
#include "generated/vu/vu_blocks_1.h"
#include "generated/vu/vu_blocks_10.h"
#include "generated/vu/vu_blocks_11.h"
#include "generated/vu/vu_blocks_12.h"
#include "generated/vu/vu_blocks_13.h"
#include "generated/vu/vu_blocks_14.h"
#include "generated/vu/vu_blocks_15.h"
#include "generated/vu/vu_blocks_16.h"
#include "generated/vu/vu_blocks_17.h"
#include "generated/vu/vu_blocks_18.h"
#include "generated/vu/vu_blocks_19.h"
#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_20.h"
#include "generated/vu/vu_blocks_21.h"
#include "generated/vu/vu_blocks_22.h"
#include "generated/vu/vu_blocks_23.h"
#include "generated/vu/vu_blocks_24.h"
#include "generated/vu/vu_blocks_25.h"
#include "generated/vu/vu_blocks_26.h"
#include "generated/vu/vu_blocks_27.h"
#include "generated/vu/vu_blocks_28.h"
#include "generated/vu/vu_blocks_29.h"
#include "generated/vu/vu_blocks_3.h"
#include "generated/vu/vu_blocks_30.h"
#include "generated/vu/vu_blocks_31.h"
#include "generated/vu/vu_blocks_32.h"
#include "generated/vu/vu_blocks_33.h"
#include "generated/vu/vu_blocks_34.h"
#include "generated/vu/vu_blocks_35.h"
#include "generated/vu/vu_blocks_36.h"
#include "generated/vu/vu_blocks_4.h"
#include "generated/vu/vu_blocks_5.h"
#include "generated/vu/vu_blocks_6.h"
#include "generated/vu/vu_blocks_7.h"
#include "generated/vu/vu_blocks_8.h"
#include "generated/vu/vu_blocks_9.h"

namespace zo2zori {
namespace {

using vu_generated::kPrograms;

// One bit for each table that a row may lack. The test compares both ways, so a table that is
// present where the bit says null fails as well.
enum Null : u32 { kFast = 1, kKnows = 2, kSafe = 4, kFastSafe = 8 };
// The reference rows with a single block have no knows flags and therefore no Safe or FastSafe
// tables; row 32 adds kFast to this because it has no Fast forms either.
constexpr u32 kSingle = kKnows | kSafe | kFastSafe;

// One expected row. The tests use index to find the row in kPrograms, so the order of kReference
// itself does not matter to them.
struct Row {
  u32 index, unit, entry;
  // Equal to the index up to row 10. Program 10 fills rows 10 and 11, so from row 11 on the
  // program number is one less than the index.
  int program;
  // Compared as a pointer, so a table with equal contents at another address does not pass.
  const VuBlock* blocks;  // the program's plain table
  // Two words make a pair of 8 bytes. For row 6, {0x1110, 458} covers 458 * 4 = 0x728 bytes and
  // ends just before 0x1838.
  std::vector<std::pair<u32, u32>> segments;  // address, word count
  // In ascending address order, which need not begin with the entry: row 1 is entered at 0x0458,
  // the last of its five starts.
  std::vector<u32> starts;
  const char* knows;  // the flags in the order of the starts; "" for none
  u32 nulls;
};

// The reference table of the registry, written out by hand from what is known of each program.
// clang-format off
const Row kReference[] = {
    {0, 1, 0x0000, 0, vu_generated::kVu1Program0Blocks, {{0x0000, 278}}, {0x0000, 0x0110, 0x0250, 0x03C0, 0x0408},
     "00110", 0},
    {1, 1, 0x0458, 1, vu_generated::kVu1Program1Blocks, {{0x0168, 192}}, {0x0168, 0x0250, 0x03C0, 0x0408, 0x0458},
     "01100", 0},
    {2, 1, 0x3CC0, 2, vu_generated::kVu1Program2Blocks, {{0x0000, 300}, {0x3CC0, 208}},
     {0x0000, 0x0238, 0x04A0, 0x3CC0}, "0100", 0},
    {3, 1, 0x04B0, 3, vu_generated::kVu1Program3Blocks, {{0x0128, 230}}, {0x0128, 0x0238, 0x04A0, 0x04B0}, "0100", 0},
    {4, 1, 0x1810, 4, vu_generated::kVu1Program4Blocks, {{0x1810, 10}}, {0x1810}, "", kSingle},
    {5, 1, 0x28C8, 5, vu_generated::kVu1Program5Blocks, {{0x28C8, 732}}, {0x28C8, 0x31D8, 0x3428}, "010", 0},
    {6, 1, 0x1110, 6, vu_generated::kVu1Program6Blocks, {{0x1110, 458}},
     {0x1110, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "011100", 0},
    {7, 1, 0x10C0, 7, vu_generated::kVu1Program7Blocks, {{0x10C0, 478}},
     {0x10C0, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "0111100", 0},
    {8, 1, 0x0020, 8, vu_generated::kVu1Program8Blocks, {{0x0020, 292}}, {0x0020, 0x0238, 0x04A0}, "010", 0},
    {9, 1, 0x0C70, 9, vu_generated::kVu1Program9Blocks, {{0x0C70, 754}},
     {0x0C70, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "0111100", 0},
    {10, 1, 0x3430, 10, vu_generated::kVu1Program10Blocks, {{0x30F0, 214}}, {0x30F0, 0x31D8, 0x3428, 0x3430, 0x3438},
     "01000", 0},
    {11, 1, 0x3438, 10, vu_generated::kVu1Program10Blocks, {{0x30F0, 214}}, {0x30F0, 0x31D8, 0x3428, 0x3430, 0x3438},
     "01000", 0},
    {12, 1, 0x10F0, 11, vu_generated::kVu1Program11Blocks, {{0x10F0, 466}},
     {0x10F0, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "011100", 0},
    {13, 1, 0x1838, 12, vu_generated::kVu1Program12Blocks, {{0x12E8, 344}},
     {0x12E8, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828, 0x1838}, "0111000", 0},
    {14, 1, 0x20D8, 13, vu_generated::kVu1Program13Blocks, {{0x20D8, 470}}, {0x20D8}, "", kSingle},
    {15, 1, 0x2830, 14, vu_generated::kVu1Program14Blocks, {{0x2830, 770}}, {0x2830, 0x31D8, 0x3428}, "010", 0},
    {16, 1, 0x00A0, 15, vu_generated::kVu1Program15Blocks, {{0x00A0, 260}}, {0x00A0, 0x0238, 0x04A0}, "010", 0},
    {17, 1, 0x18E0, 16, vu_generated::kVu1Program16Blocks, {{0x18E0, 980}}, {0x18E0}, "", kSingle},
    {18, 1, 0x08D0, 17, vu_generated::kVu1Program17Blocks, {{0x08D0, 986}},
     {0x08D0, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "0111100", 0},
    {19, 1, 0x3900, 18, vu_generated::kVu1Program18Blocks, {{0x0000, 300}, {0x3900, 448}},
     {0x0000, 0x0238, 0x04A0, 0x3900}, "0100", 0},
    {20, 1, 0x2138, 19, vu_generated::kVu1Program19Blocks, {{0x2138, 446}}, {0x2138}, "", kSingle},
    {21, 1, 0x0118, 20, vu_generated::kVu1Program20Blocks, {{0x0118, 230}}, {0x0118, 0x0238, 0x04A0}, "010", 0},
    {22, 1, 0x0120, 21, vu_generated::kVu1Program21Blocks, {{0x0120, 228}}, {0x0120, 0x0238, 0x04A0}, "010", 0},
    {23, 1, 0x2AA8, 22, vu_generated::kVu1Program22Blocks, {{0x2AA8, 612}}, {0x2AA8, 0x31D8, 0x3428}, "010", 0},
    {24, 1, 0x2210, 23, vu_generated::kVu1Program23Blocks, {{0x2210, 392}}, {0x2210}, "", kSingle},
    {25, 1, 0x2A10, 24, vu_generated::kVu1Program24Blocks, {{0x2A10, 650}}, {0x2A10, 0x31D8, 0x3428}, "010", 0},
    {26, 1, 0x2A90, 25, vu_generated::kVu1Program25Blocks, {{0x2A90, 618}}, {0x2A90, 0x31D8, 0x3428}, "010", 0},
    {27, 1, 0x2910, 26, vu_generated::kVu1Program26Blocks, {{0x2910, 714}}, {0x2910, 0x31D8, 0x3428}, "010", 0},
    {28, 1, 0x1210, 27, vu_generated::kVu1Program27Blocks, {{0x1210, 394}},
     {0x1210, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "011100", 0},
    {29, 1, 0x1000, 28, vu_generated::kVu1Program28Blocks, {{0x1000, 526}},
     {0x1000, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "0111100", 0},
    {30, 1, 0x0000, 29, vu_generated::kVu1Program29Blocks, {{0x0000, 300}}, {0x0000, 0x0238, 0x04A0}, "010", 0},
    {31, 1, 0x3000, 30, vu_generated::kVu1Program30Blocks, {{0x3000, 270}}, {0x3000, 0x31D8, 0x3428}, "010", 0},
    {32, 0, 0x0000, 31, vu_generated::kVu0Program31Blocks, {{0x0000, 6}}, {0x0000}, "", kFast | kSingle},
    {33, 1, 0x0000, 32, vu_generated::kVu1Program32Blocks, {{0x0000, 6}}, {0x0000}, "", kSingle},
    {34, 1, 0x1000, 33, vu_generated::kVu1Program33Blocks, {{0x1000, 386}}, {0x1000, 0x13B0, 0x15F8}, "010", 0},
    {35, 1, 0x1000, 34, vu_generated::kVu1Program34Blocks, {{0x1000, 526}},
     {0x1000, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828}, "0111100", 0},
    {36, 1, 0x1608, 35, vu_generated::kVu1Program35Blocks, {{0x12E0, 206}}, {0x12E0, 0x13B0, 0x15F8, 0x1608}, "0100",
     0},
    {37, 1, 0x2800, 36, vu_generated::kVu1Program36Blocks, {{0x2800, 12}}, {0x2800}, "", kSingle},
};
// clang-format on

TEST(VuRegistryRows, EveryRowByValue) {
  ASSERT_EQ(kPrograms.size(), 38u);
  // The loop below visits only the reference rows, so a row missing from the table would go
  // unchecked without this count.
  ASSERT_EQ(std::size(kReference), 38u);
  for (const Row& ref : kReference) {
    const VuCompiled& row = kPrograms[ref.index];
    const std::string at = "row " + std::to_string(ref.index) + " (program " + std::to_string(ref.program) + ")";
    // Every row is filled.
    ASSERT_NE(row.code, nullptr) << at << " is empty";
    EXPECT_EQ(row.vu, ref.unit) << at;
    EXPECT_EQ(row.entry, ref.entry) << at;
    EXPECT_EQ(row.blocks, ref.blocks) << at;
    // The signature: its segments' addresses and word counts (each even, inside micro memory).
    std::vector<std::pair<u32, u32>> segments;
    // The signature begins with its number of segments. Each segment then holds its address, its
    // word count and the words themselves, so s[0] and s[1] are the header of the current one.
    const u32* s = row.code + 1;
    for (u32 i = 0; i < row.code[0]; ++i) {
      segments.emplace_back(s[0], s[1]);
      EXPECT_EQ(s[1] % 2, 0u) << at;
      // The address is in bytes and the count in words, hence the factor of 4. The end may equal
      // the size of micro memory, which is 0x4000 bytes on VU1 and 0x1000 on VU0.
      EXPECT_LE(s[0] + 4 * s[1], ref.unit == 1 ? 0x4000u : 0x1000u) << at;
      // Steps over the two header words and the code. In row 2 the first segment has 300 words, so
      // the header of the segment at 0x3CC0 lies 302 words further on.
      s += 2 + s[1];
    }
    EXPECT_EQ(segments, ref.segments) << at;
    // Fatal on a mismatch, because the following checks read block_count elements from the row's
    // arrays.
    ASSERT_EQ(row.block_count, ref.starts.size()) << at;
    EXPECT_EQ(std::vector<u32>(row.starts, row.starts + row.block_count), ref.starts) << at;
    // A run from the entry has to begin at a block start, so the entry must be in the list, at
    // whatever position.
    EXPECT_NE(std::find(ref.starts.begin(), ref.starts.end(), ref.entry), ref.starts.end()) << at;
    EXPECT_EQ(row.fast_blocks == nullptr, (ref.nulls & kFast) != 0) << at;
    EXPECT_EQ(row.knows == nullptr, (ref.nulls & kKnows) != 0) << at;
    EXPECT_EQ(row.safe_blocks == nullptr, (ref.nulls & kSafe) != 0) << at;
    EXPECT_EQ(row.fast_safe_blocks == nullptr, (ref.nulls & kFastSafe) != 0) << at;
    if (row.knows != nullptr) {
      // Built as a string so that a failure prints the whole pattern. In row 0, "00110" marks the
      // blocks at 0x0250 and 0x03C0.
      std::string knows;
      for (u64 i = 0; i < row.block_count; ++i) knows += row.knows[i] ? '1' : '0';
      EXPECT_EQ(knows, ref.knows) << at;
      // Where knows is 0 the Safe tables hold the plain and Fast functions themselves.
      for (u64 i = 0; i < row.block_count; ++i) {
        // A block with the flag set is skipped here, since its Safe form may be a function of its
        // own, as Vu1Program6Block13A0Safe is.
        if (row.knows[i] != 0) continue;
        EXPECT_EQ(row.safe_blocks[i], row.blocks[i]) << at << " block " << i;
        // The Fast table may be null, so it has to be tested before it is indexed.
        if (row.fast_blocks != nullptr) {
          EXPECT_EQ(row.fast_safe_blocks[i], row.fast_blocks[i]) << at << " block " << i;
        }
      }
    }
    for (u64 i = 0; i < row.block_count; ++i) {
      EXPECT_NE(row.blocks[i], nullptr) << at;
      if (row.fast_blocks != nullptr) {
        EXPECT_NE(row.fast_blocks[i], nullptr) << at;
      }
    }
  }
  // All 38 registered: 34 program-map keys (entries 0x0000 and 0x1000 of VU1 shared) and 54
  // block-map keys.
  std::set<std::pair<u32, u32>> entries, blocks;
  // Sets drop the duplicates. Rows 0, 30 and 33 share VU1 entry 0x0000 and rows 29, 34 and 35
  // share 0x1000, so 38 rows give 34 keys. The unit is part of the key, which keeps VU0's entry
  // 0x0000 apart from VU1's.
  for (const Row& ref : kReference) {
    entries.emplace(ref.unit, ref.entry);
    for (const u32 start : ref.starts) blocks.emplace(ref.unit, start);
  }
  EXPECT_EQ(entries.size(), 34u);
  EXPECT_EQ(blocks.size(), 54u);
  // Rows 10 and 11: two entries into program 10, the same tables.
  EXPECT_EQ(kPrograms[10].code, kPrograms[11].code);
  // Pointer equality: the two rows share one set of tables and differ in the entry alone.
  EXPECT_EQ(kPrograms[10].fast_safe_blocks, kPrograms[11].fast_safe_blocks);
}

// Rows 29 and 35 (programs 28 and 34) hold the same 526 words but the one at 0x1088, the LOI
// immediate: 2047.0 in program 28, 1024.0 in program 34.
TEST(VuRegistryRows, Programs28And34DifferOnlyInTheWordAt0x1088) {
  const u32* a = kPrograms[29].code;
  const u32* b = kPrograms[35].code;
  // Word 2 of a signature is the length of its first segment and its code starts at word 3. Both
  // lengths must hold before the loop reads 526 words from each.
  ASSERT_EQ(a[2], 526u);
  ASSERT_EQ(b[2], 526u);
  std::vector<u32> differ;
  for (u32 i = 0; i < 526; ++i) {
    // Turns the word index back into a micro memory address: index 34 gives 0x1000 + 4 * 34 =
    // 0x1088.
    if (a[3 + i] != b[3 + i]) differ.push_back(0x1000 + 4 * i);
  }
  EXPECT_EQ(differ, std::vector<u32>{0x1088});
  EXPECT_EQ(a[3 + (0x1088 - 0x1000) / 4], 0x44FFE000u);  // 2047.0f
  EXPECT_EQ(b[3 + (0x1088 - 0x1000) / 4], 0x44800000u);  // 1024.0f
}

// Look-ups on the real rows, each from fresh micro memory (zeros, then one row's words): the row
// the block runner takes, and whether its first block ran in the Safe form.
TEST(VuRegistryRows, TheRowARunTakes) {
  // Each case loads the words of one row, starts at pc and names the row that must be taken. The
  // two differ when a program contains the code of another: program 34 covers 0x1000 to 0x1838,
  // which includes the range of row 6 (from 0x1110) and of row 4 (from 0x1810).
  const struct {
    const char* what;
    u32 unit, words_of_row, pc;
    u8 fast;
    u32 taken;  // row
    // 1 where a run enters at a block whose knows flag is set, as at 0x13A0 in row 6. Row 4 has no
    // Safe tables, so its case expects 0.
    u8 safe_first;
  } kCases[] = {
      {"program 34's words, entry 0x1000: row 35, though row 29 comes first", 1, 35, 0x1000, 0, 35, 0},
      {"program 28's words, entry 0x1000: row 29", 1, 29, 0x1000, 0, 29, 0},
      {"program 10 started at 0x3438: row 11", 1, 11, 0x3438, 0, 11, 0},
      {"program 10 started at 0x3430: row 10", 1, 10, 0x3430, 0, 10, 0},
      {"resumed at 0x13A0 in program 34's words: row 6, Safe", 1, 35, 0x13A0, 0, 6, 1},
      {"the same, fast: row 6, FastSafe", 1, 35, 0x13A0, 1, 6, 1},
      {"resumed at 0x1810 in program 34's words: row 4", 1, 35, 0x1810, 0, 4, 0},
      {"VU0 at 0x0000, fast set: row 32", 0, 32, 0x0000, 1, 32, 0},
      {"VU1 at 0x2800: row 37", 1, 37, 0x2800, 0, 37, 0},
      {"program 35's words at 0x1608: row 36", 1, 36, 0x1608, 1, 36, 0},
      {"resumed at 0x13B0 in program 35's words: row 36, Safe", 1, 36, 0x13B0, 0, 36, 1},
  };
  for (const auto& c : kCases) {
    // These are the shared units, not local ones, so whatever a case leaves in them is still there
    // for the next case.
    Vu& vu = c.unit == 0 ? Vu0() : Vu1();
    testing::vu::Clear(vu);
    // Removes the words of the case before. Left in place, they could complete the signature of
    // another row: at 0x13B0, row 34 also has a block start, and only the missing words from
    // 0x1000 on rule it out in favour of row 36.
    std::memset(vu.micro.bytes, 0, vu.micro.size);
    testing::family_a::LoadCode(vu, kPrograms[c.words_of_row].code);
    vu.fast = c.fast;
    VuRunState rs;
    rs.pc = c.pc;
    bool ran = false;
    {
      // Held in a scope of its own, so that the float mode covers the run and ends before the
      // checks.
      const testing::vu::VuFloatMode mode;
      // A budget of 60 is enough, as the case only asks which row and which form the runner picks;
      // the program need not reach its end.
      ran = vu.RunCompiled(rs, 60);
    }
    EXPECT_TRUE(ran) << c.what;
    EXPECT_EQ(vu.last_row, &kPrograms[c.taken]) << c.what;
    // The cache has one entry for each pair address, so 0x13A0 is found at index 0x274.
    const Vu::CacheEntry& e = vu.block_cache[c.pc / 8];
    EXPECT_EQ(e.row, &kPrograms[c.taken]) << c.what;
    EXPECT_EQ(e.safe_entry, c.safe_first) << c.what;
    // The flag alone would not show which function was stored, so for row 6 the pointer is
    // compared too, with the Safe or the FastSafe form according to fast.
    if (c.taken == 6) {
      // the function the runner calls first at 0x13A0
      EXPECT_EQ(e.safe[0x13A0 / 8],
                c.fast ? vu_generated::Vu1Program6Block13A0FastSafe : vu_generated::Vu1Program6Block13A0Safe)
          << c.what;
    }
    // Row 32 has no Fast table, so even with fast set the entry must hold the plain block.
    if (c.unit == 0) {
      EXPECT_EQ(e.plain[0], vu_generated::Vu0Program31Block0000) << c.what;
    }
    // Resets the shared unit, so that neither the next case nor a later test starts in the fast
    // form by accident.
    vu.fast = 0;
  }
}

}  // namespace
}  // namespace zo2zori
