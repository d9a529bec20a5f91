// The machine screen data load (generated/guest/lifted_011/001dcf78.cpp) over the loading
// protocol: loadCategory from 0 to 14, each category's read started once and waited for, then
// loaded from fixture part data files (mesh packs, pictures, extra blocks, the part record entry)
// into heap blocks and the MenuWorkBlock words, and its case block (reached through a fixture case
// table at the blocks' addresses) filling MachineScreenPartTable and partRecords with the texts
// cut at their first blank; empty categories, the no-part path, the game's limits, the stops and
// the budget sweep of the per-instruction form.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

constexpr u32 kPartList = 0x01370000, kHeap = 0x01600000;

// The layout of the per-category records, from the game's table.
struct Category {
  u32 block, size, table, records;
};
constexpr Category kCategories[14] = {
    // clang-format off
    {0x1dd7f8, 0xa0, 0x4219a0, 0x8450}, {0x1dd91c, 0xb0, 0x421ae0, 0x84f0}, {0x1dda40, 0xc0, 0x421c40, 0x85a0},
    {0x1ddb64, 0xd0, 0x421dc0, 0x8660}, {0x1ddc88, 0x90, 0x421f60, 0x8730}, {0x1dddac, 0xd0, 0x422080, 0x87c0},
    {0x1dded0, 0x90, 0x422220, 0x8890}, {0x1ddff4, 0x90, 0x422340, 0x8920}, {0x1de134, 0x90, 0x422460, 0x89b0},
    {0x1de274, 0x90, 0x422580, 0x8a40}, {0x1de398, 0xa0, 0x4226a0, 0x8ad0}, {0x1de4bc, 0xa0, 0x4227e0, 0x8b70},
    {0x1de5e0, 0x90, 0x422920, 0x8c10}, {0x1de720, 0xb0, 0x422a40, 0x8ca0}};
    // clang-format on

// One entry of a part data file: its kind and bytes.
struct Entry {
  u8 kind;
  std::vector<u8> bytes;
};
std::vector<u8> Pattern(u32 seed, u32 n) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; ++i) out[i] = static_cast<u8>(seed * 37 + i * 11 + 1);
  return out;
}

// A part record entry of category k: two blank-padded texts and patterned parameters.
std::vector<u8> RecordEntry(u32 k, u32 item, u32 size) {
  std::vector<u8> r = Pattern(100 + 16 * k + item, size);
  const std::string first = "PART" + std::to_string(k) + " ITEM  ";
  const std::string second = k == 3 ? " LEADING BLANK" : "X" + std::to_string(item) + "  Y";
  for (size_t i = 0; i < first.size(); ++i) r[i] = static_cast<u8>(first[i]);
  for (size_t i = 0; i < second.size(); ++i) r[0x29 + i] = static_cast<u8>(second[i]);
  return r;
}
// The record as the cut leaves it: each text's first blank (from its second byte on, or its first
// byte when that is a blank) becomes 0.
std::vector<u8> Cut(std::vector<u8> r) {
  for (const u32 field : {0u, 0x29u}) {
    if (r[field] == 0) continue;
    if (r[field] == ' ') {
      r[field] = 0;
      continue;
    }
    for (u32 i = field + 1;; ++i) {
      if (r[i] == ' ') {
        r[i] = 0;
        break;
      }
    }
  }
  return r;
}

// The file of item `item` of category k (item -1: the empty-category file): every category's
// mesh packs, and for a chosen item its pictures, extra blocks and part record entry.
std::vector<Entry> FileEntries(u32 k, i32 item, u32 pictures) {
  std::vector<Entry> e;
  e.push_back({0, Pattern(k * 8 + 1, 0x40 + k)});
  if (k >= 5 && k <= 9) e.push_back({0, Pattern(k * 8 + 2, 0x30)});
  if (item < 0) return e;
  for (u32 p = 0; p < pictures; ++p) e.push_back({1, Pattern(k * 8 + 3 + p, 0x50 + 0x10 * p)});
  if (k <= 3 || k >= 9) e.push_back({2, Pattern(k * 8 + 5, 0x44)});
  if (k == 9) e.push_back({2, Pattern(k * 8 + 6, 0x48)});
  e.push_back({3, RecordEntry(k, static_cast<u32>(item), kCategories[k].size - (k == 4 ? 0x10 : 0))});
  return e;
}
// The file's bytes: the header (kinds at +6 ended by 0xff, sizes at +0x14, offsets at +0x34),
// then the entries from +0x60 on, 16-byte aligned.
std::vector<u8> FileBytes(const std::vector<Entry>& entries) {
  std::vector<u8> f(0x60, 0);
  for (u32 i = 0; i < 10; ++i) f[6 + i] = 0xff;
  for (u32 i = 0; i < 8; ++i) {
    for (u32 b = 0; b < 4; ++b) f[0x34 + 4 * i + b] = 0xff;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    f[6 + i] = entries[i].kind;
    const u32 off = static_cast<u32>(f.size()), size = static_cast<u32>(entries[i].bytes.size());
    for (u32 b = 0; b < 4; ++b) {
      f[0x14 + 4 * i + b] = static_cast<u8>(size >> (8 * b));
      f[0x34 + 4 * i + b] = static_cast<u8>(off >> (8 * b));
    }
    f.insert(f.end(), entries[i].bytes.begin(), entries[i].bytes.end());
    while (f.size() % 16 != 0) f.push_back(0);
  }
  return f;
}

struct LoadFixture {
  StandIns stand_ins;
  std::vector<i32> items;
  u32 pictures = 2;
  u32 next_block = kHeap;
  std::map<u32, u32> block_sizes;  // address -> size of every block handed out
  std::vector<u32> files;          // the file numbers read

  explicit LoadFixture(std::vector<i32> list, bool copies_stood_in = false) : items(std::move(list)) {
    if (copies_stood_in) {
      stand_ins.Add(game::kMemCopy);
      stand_ins.Add(game::kCut);
    }
    stand_ins.Add(game::kAllocate, [this](Context& c) {
      const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
      EXPECT_EQ(c.gpr[lifted::kA1], 1u) << "heap 1";
      block_sizes[next_block] = size;
      c.gpr[lifted::kV0] = next_block;
      next_block += (size + 0xFFF) & ~0xFFFu;
    });
    stand_ins.Add(game::kHeapFree);
    stand_ins.Add(game::kUpload);
    stand_ins.Add(game::kReadFile, [this](Context& c) {
      const u32 file = static_cast<u32>(c.gpr[lifted::kA0]), to = static_cast<u32>(c.gpr[lifted::kA1]);
      files.push_back(file);
      const u32 k = Get32(game::kLoadCategory);
      const i32 item = file == 3780 ? -1 : static_cast<i32>(file - (1000 + 100 * k));
      PutBytes(to, FileBytes(FileEntries(k, item, pictures)));
      Put32(game::kReadDone, 0);
    });
    LayWork();
    Put32(game::kLoadCategory, 0);
    Put32(game::kLoadPending, 0);
    Put32(game::kLoadBuffer, 0);
    Put32(game::kListRecordCountA, 0);
    Put32(game::kExtraBlockCountB, 0);
    Put32(game::kReadDone, 5);
    for (u32 k = 0; k < 14; ++k) {
      Put32(game::kPartFileBase + 4 * k, 1000 + 100 * k);
      Put32(game::kBlockSizes + 4 * k, 0x200);
      Put32(kPartList + 4 * k, static_cast<u32>(items[k]));
    }
    std::vector<u32> blocks;
    for (const Category& cat : kCategories) blocks.push_back(cat.block);
    for (u32 k = 0; k < 14; ++k) Put32(game::kCaseTable + 4 * k, blocks[k]);
    Poison(game::kPairs, 0x1200, 0x77);
  }
  // One category through the protocol: the call that starts the read, one that waits, and the
  // one that loads it once the read has ended.
  void LoadCategory() {
    const size_t reads = files.size();
    EXPECT_EQ(Call(game::kPartDataStep, {kPartList}, Returns::kWord).Word(), -1);
    EXPECT_EQ(files.size(), reads + 1);
    EXPECT_EQ(Get32(game::kLoadPending), 1u);
    const u32 buffer = Get32(game::kLoadBuffer);
    EXPECT_EQ(block_sizes[buffer], 0x48000u);
    const size_t blocks = block_sizes.size();
    EXPECT_EQ(Call(game::kPartDataStep, {kPartList}, Returns::kWord).Word(), -1);
    EXPECT_EQ(files.size(), reads + 1) << "no second read";
    EXPECT_EQ(block_sizes.size(), blocks) << "nothing allocated while waiting";
    Put32(game::kReadDone, 1);
    const u32 k = Get32(game::kLoadCategory);
    EXPECT_EQ(Call(game::kPartDataStep, {kPartList}, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(game::kLoadCategory), k + 1);
    EXPECT_EQ(Get32(game::kLoadBuffer), 0u);
    EXPECT_EQ(Get32(game::kLoadPending), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kHeapFree).back().Arg(0), buffer) << "the file buffer freed last";
    EXPECT_EQ(stand_ins.Calls(game::kHeapFree).back().Ra(), 0x001DE908u);
  }
};

// The bytes of entry `index` of kind `kind` of the category's file.
std::vector<u8> EntryBytes(u32 k, i32 item, u8 kind, u32 index, u32 pictures = 2) {
  u32 n = 0;
  for (const Entry& e : FileEntries(k, item, pictures)) {
    if (e.kind == kind && n++ == index) return e.bytes;
  }
  return {};
}

TEST(MachineDataLoad, LoadsEveryCategoryOverTheProtocol) {
  Rows rows({game::kPartDataStep, game::kFindEntry, game::kMemCopy, game::kFill, game::kCut});
  LoadFixture f({0, 1, 2, 1, 0, 2, -1, 1, 0, 2, -1, 1, 2, 0});
  Put32(kWork + 0xA2F4 + 8 * 4, 0x01234000);  // category 4's second pack word: cleared without a free
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    f.LoadCategory();
  }
  // The files: partFileBase[c] + item, 3780 for the empty categories.
  std::vector<u32> want_files;
  for (u32 k = 0; k < 14; ++k)
    want_files.push_back(f.items[k] < 0 ? 3780 : 1000 + 100 * k + static_cast<u32>(f.items[k]));
  EXPECT_EQ(f.files, want_files);
  EXPECT_EQ(Get32(game::kLoadCategory), 14u);
  EXPECT_EQ(Get32(game::kListRecordCountA), 4u);
  EXPECT_EQ(Get32(game::kExtraBlockCountB), 6u);
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    const i32 item = f.items[k];
    // Mesh packs: first (and second for 5 to 9) in blocks of meshPackSize.
    const u32 first = Get32(kWork + 0xA2F0 + 8 * k), second = Get32(kWork + 0xA2F4 + 8 * k);
    EXPECT_EQ(f.block_sizes[first], 0x200u);
    const std::vector<u8> pack = EntryBytes(k, item, 0, 0);
    EXPECT_EQ(GetBytes(first, static_cast<u32>(pack.size())), pack);
    if (k >= 5 && k <= 9) {
      const std::vector<u8> pack2 = EntryBytes(k, item, 0, 1);
      EXPECT_EQ(GetBytes(second, static_cast<u32>(pack2.size())), pack2);
    } else {
      EXPECT_EQ(second, 0u);
    }
    // Records: A and B the cut record entry, partRecords all R_k bytes of A.
    const Category& cat = kCategories[k];
    if (item >= 0) {
      std::vector<u8> want = Cut(RecordEntry(k, static_cast<u32>(item), cat.size - (k == 4 ? 0x10 : 0)));
      while (want.size() < cat.size) want.push_back(0x77);  // a shorter entry leaves earlier bytes
      EXPECT_EQ(GetBytes(cat.table, cat.size), want);
      EXPECT_EQ(GetBytes(cat.table + cat.size, cat.size), want);
      EXPECT_EQ(GetBytes(kWork + cat.records, cat.size), want);
    } else if (k == 10) {
      const std::vector<u8> zero(cat.size, 0);
      EXPECT_EQ(GetBytes(cat.table, cat.size), zero);
      EXPECT_EQ(GetBytes(cat.table + cat.size, cat.size), zero);
      EXPECT_EQ(GetBytes(kWork + cat.records, cat.size), zero);
    } else {
      EXPECT_EQ(GetBytes(cat.table, 2 * cat.size), std::vector<u8>(2 * cat.size, 0x77)) << "empty: kept";
      EXPECT_EQ(GetBytes(kWork + cat.records, cat.size), std::vector<u8>(cat.size, 0)) << "empty: kept";
    }
  }
  EXPECT_EQ(f.block_sizes.count(Get32(kWork + 0xA2F4 + 8 * 6)), 1u) << "category 6 (empty) still loads its two packs";
  for (const RecordedCall& c : f.stand_ins.Calls(game::kHeapFree)) EXPECT_NE(c.Arg(0), 0x01234000u);
  // Extra blocks A (categories 0-3) and B (9, 9, 10, 11, 12, 13; 10 empty).
  for (u32 n = 0; n < 4; ++n) {
    const u32 slot = Get32(kWork + 0x8330 + 0x50 * n);
    EXPECT_EQ(f.block_sizes[slot], 0x8000u);
    const std::vector<u8> bytes = EntryBytes(n, f.items[n], 2, 0);
    EXPECT_EQ(GetBytes(slot, static_cast<u32>(bytes.size())), bytes) << n;
  }
  const std::pair<u32, u32> b_slots[6] = {{9, 0}, {9, 1}, {10, 0}, {11, 0}, {12, 0}, {13, 0}};
  for (u32 m = 0; m < 6; ++m) {
    const u32 slot = Get32(kWork + 0x8100 + 0x50 * m);
    const auto [k, index] = b_slots[m];
    if (f.items[k] < 0) {
      EXPECT_EQ(slot, 0u) << m;
      continue;
    }
    const std::vector<u8> bytes = EntryBytes(k, f.items[k], 2, index);
    EXPECT_EQ(GetBytes(slot, static_cast<u32>(bytes.size())), bytes) << m;
  }
  // Pictures: two per chosen category, a2 = 0 for 0 to 3; the work block's picture after
  // category 2's; category 11's last picture copied.
  std::vector<std::pair<u64, u64>> uploads;
  for (const RecordedCall& c : f.stand_ins.Calls(game::kUpload)) {
    uploads.push_back({c.Arg(0) == kWork ? 1 : 0, c.Arg(2)});
    EXPECT_EQ(c.Arg(1) | c.Arg(3) | c.Arg(4), 0u);
  }
  std::vector<std::pair<u64, u64>> want_uploads;
  for (u32 k = 0; k < 14; ++k) {
    if (f.items[k] >= 0) want_uploads.insert(want_uploads.end(), 2, {0, k < 4 ? 0 : 1});
    if (k == 2) want_uploads.push_back({1, 1});
  }
  EXPECT_EQ(uploads, want_uploads);
  const u32 copy = Get32(kWork + 0xA360);
  EXPECT_EQ(f.block_sizes[copy], 0x18000u);
  const std::vector<u8> last = EntryBytes(11, f.items[11], 1, 1);
  EXPECT_EQ(GetBytes(copy, static_cast<u32>(last.size())), last);
}

TEST(MachineDataLoad, ReloadingFreesTheOldBlocksAndLimitsThePictures) {
  Rows rows({game::kPartDataStep, game::kFindEntry, game::kMemCopy, game::kFill, game::kCut});
  LoadFixture f({0, 1, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 2, 0});
  f.pictures = 6;
  // Category 11 loaded with six pictures: four uploads, pictureCopy replaced each time.
  Put32(game::kLoadCategory, 11);
  Put32(game::kExtraBlockCountB, 3);
  Put32(kWork + 0xA2F0 + 8 * 11, 0x01234000);
  Put32(kWork + 0xA360, 0x01235000);
  Put32(kWork + 0x8100 + 0x50 * 3, 0x01236000);
  f.LoadCategory();
  EXPECT_EQ(f.stand_ins.Calls(game::kUpload).size(), 4u);
  std::vector<u64> freed;
  for (const RecordedCall& c : f.stand_ins.Calls(game::kHeapFree)) freed.push_back(c.Arg(0));
  ASSERT_GE(freed.size(), 6u);
  EXPECT_EQ(freed[0], 0x01234000u) << "the old mesh pack first";
  EXPECT_EQ(freed[1], 0x01235000u) << "then the old picture copy";
  EXPECT_EQ(freed[5], 0x01236000u) << "then the old extra block after the three other copies";
  const std::vector<u8> fourth = EntryBytes(11, 1, 1, 3, 6);
  EXPECT_EQ(GetBytes(Get32(kWork + 0xA360), static_cast<u32>(fourth.size())), fourth);
  EXPECT_EQ(Get32(game::kExtraBlockCountB), 4u);
  // A picture entry with offset -1 ends the uploads.
  f.pictures = 3;
  f.stand_ins.Add(game::kReadFile, [&f](Context& c) {
    std::vector<u8> bytes = FileBytes(FileEntries(12, 2, 3));
    for (u32 b = 0; b < 4; ++b) bytes[0x34 + 4 * 2 + b] = 0xFF;  // entry 2: the second picture
    PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), bytes);
    f.files.push_back(static_cast<u32>(c.gpr[lifted::kA0]));
    Put32(game::kReadDone, 0);
  });
  const size_t uploads = f.stand_ins.Calls(game::kUpload).size();
  f.LoadCategory();
  EXPECT_EQ(f.stand_ins.Calls(game::kUpload).size(), uploads + 1);
}

TEST(MachineDataLoad, CallsOfOneCategoryAndTheHandOverToItsBlock) {
  Rows rows({game::kPartDataStep, game::kFindEntry, game::kMemCopy, game::kCut});
  LoadFixture f({0, 5, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 2, 0});
  Put32(game::kLoadCategory, 1);
  Call(game::kPartDataStep, {kPartList});
  Put32(game::kReadDone, 1);
  Call(game::kPartDataStep, {kPartList});
  // Framing: buffer, read, mesh pack, two pictures, extra block A, then the block's two copies
  // and four cuts from its own sites, and the exit's free.
  ASSERT_TRUE(CallsAre(f.stand_ins, {game::kAllocate, game::kReadFile, game::kAllocate, game::kUpload, game::kUpload,
                                     game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(f.stand_ins.Calls(game::kAllocate)[0].Ra(), game::kPartDataStep + 16);
  EXPECT_EQ(f.stand_ins.Calls(game::kReadFile)[0].Ra(), game::kPartDataStep + 24);
  EXPECT_EQ(Args(f.stand_ins.Calls(game::kReadFile)[0], 4), (std::vector<u64>{1105, kHeap, 0, 0}));
  EXPECT_EQ(f.stand_ins.Calls(game::kAllocate)[1].Ra(), game::kPartDataStep + 48);
  EXPECT_EQ(Args(f.stand_ins.Calls(game::kAllocate)[1], 2), (std::vector<u64>{0x200, 1}));
  EXPECT_EQ(f.stand_ins.Calls(game::kUpload)[0].Ra(), game::kPartDataStep + 104);
  // The record copies: both records, from the part record entry.
  const Category& cat = kCategories[1];
  std::vector<u8> want = Cut(RecordEntry(1, 5, cat.size));
  EXPECT_EQ(GetBytes(cat.table, cat.size), want);
  EXPECT_EQ(GetBytes(cat.table + cat.size, cat.size), want);
  EXPECT_EQ(GetBytes(kWork + cat.records, cat.size), want) << "five 32-byte steps and the 16-byte step";
  EXPECT_EQ(GetBytes(kWork + 0x85A0, 16), std::vector<u8>(16, 0)) << "category 2's entry untouched";
}

TEST(MachineDataLoad, TheBlocksCallsWithTheirArgumentsAndSites) {
  Rows rows({game::kPartDataStep, game::kFindEntry});
  LoadFixture f({0, 5, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 2, 0}, true);
  const Category& cat = kCategories[1];
  Put32(game::kLoadCategory, 1);
  Call(game::kPartDataStep, {kPartList});
  Put32(game::kReadDone, 1);
  Call(game::kPartDataStep, {kPartList});
  const auto& copies = f.stand_ins.Calls(game::kMemCopy);
  ASSERT_EQ(copies.size(), 4u) << "the mesh pack, extra block A, records A and B";
  const RecordedCall& a = copies[copies.size() - 2];
  const RecordedCall& b = copies.back();
  EXPECT_EQ(a.Ra(), cat.block + 16);
  EXPECT_EQ(b.Ra(), cat.block + 24);
  EXPECT_EQ(a.Arg(0), cat.table);
  EXPECT_EQ(b.Arg(0), cat.table + cat.size);
  EXPECT_EQ(a.Arg(1), b.Arg(1));
  EXPECT_EQ(a.Arg(1), kHeap + Get32(kHeap + 0x34 + 4 * 4)) << "from the buffer's record entry";
  EXPECT_EQ(a.Arg(2), cat.size);
  std::vector<u64> cuts;
  std::vector<u32> cut_ras;
  for (const RecordedCall& c : f.stand_ins.Calls(game::kCut)) {
    cuts.push_back(c.Arg(0));
    cut_ras.push_back(c.Ra());
  }
  EXPECT_EQ(cuts, (std::vector<u64>{cat.table, cat.table + cat.size, cat.table + 0x29, cat.table + cat.size + 0x29}));
  EXPECT_EQ(cut_ras, (std::vector<u32>{cat.block + 32, cat.block + 40, cat.block + 48, cat.block + 56}));
}

TEST(MachineDataLoad, EmptyCategoriesAndTheNoPartPath) {
  Rows rows({game::kPartDataStep, game::kFindEntry, game::kMemCopy, game::kFill, game::kCut});
  for (const u32 k : {9u, 10u, 11u, 2u}) {
    SCOPED_TRACE(k);
    std::vector<i32> items(14, 1);
    items[k] = -1;
    LoadFixture f(items);
    Put32(game::kLoadCategory, k);
    Put32(game::kExtraBlockCountB, 1);
    Put32(game::kListRecordCountA, 2);
    for (u32 m = 0; m < 6; ++m) Put32(kWork + 0x8100 + 0x50 * m, 0x01230000 + 0x1000 * m);
    Put32(kWork + 0x8330 + 0x50 * 2, 0x01240000);
    Put32(kWork + 0xA360, 0x01250000);
    Poison(kWork + 0x8450, 0x900, 0x66);
    f.LoadCategory();
    EXPECT_EQ(f.files.back(), 3780u);
    std::vector<u64> freed;
    for (const RecordedCall& c : f.stand_ins.Calls(game::kHeapFree)) freed.push_back(c.Arg(0));
    freed.pop_back();  // the file buffer
    if (k == 9) {
      EXPECT_EQ(freed, (std::vector<u64>{0x01231000, 0x01232000}));
      EXPECT_EQ(Get32(game::kExtraBlockCountB), 3u) << "two slots for category 9";
      EXPECT_EQ(Get32(kWork + 0x8100 + 0x50) | Get32(kWork + 0x8100 + 0xA0), 0u);
    } else if (k == 2) {
      EXPECT_EQ(freed, (std::vector<u64>{0x01240000}));
      EXPECT_EQ(Get32(game::kListRecordCountA), 3u);
      ASSERT_EQ(f.stand_ins.Calls(game::kUpload).size(), 1u) << "only the work block's picture";
      EXPECT_EQ(f.stand_ins.Calls(game::kUpload)[0].Arg(0), kWork);
    } else {
      EXPECT_EQ(freed, (std::vector<u64>{0x01231000}));
      EXPECT_EQ(Get32(game::kExtraBlockCountB), 2u);
    }
    EXPECT_EQ(Get32(kWork + 0xA360), 0x01250000u) << "pictureCopy kept";
    const Category& cat = kCategories[k];
    const bool cleared = k == 10 || k == 11;
    EXPECT_EQ(GetBytes(cat.table, 2 * cat.size), std::vector<u8>(2 * cat.size, cleared ? 0 : 0x77));
    EXPECT_EQ(GetBytes(kWork + cat.records, cat.size), std::vector<u8>(cat.size, cleared ? 0 : 0x66));
  }
}

TEST(MachineDataLoad, UnknownCasesStop) {
  Rows rows({game::kPartDataStep, game::kFindEntry, game::kMemCopy, game::kCut});
  struct Case {
    std::string what;
    std::function<void(std::vector<u8>&)> spoil;
    u32 table_word;
  } cases[] = {
      {"no part record entry", [](std::vector<u8>& b) { b[6 + 4] = 0xff; }, 0},
      {"a record entry larger than the record", [](std::vector<u8>& b) { b[0x14 + 4 * 4 + 1] = 0x10; }, 0},
      {"a case table word into a 16-byte step", [](std::vector<u8>&) {}, 0x001DE250},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LoadFixture f({0, 1, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 2, 0});
    f.stand_ins.Add(game::kReadFile, [&k](Context& c) {
      std::vector<u8> bytes = FileBytes(FileEntries(0, 0, 2));
      k.spoil(bytes);
      PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), bytes);
      Put32(game::kReadDone, 0);
    });
    if (k.table_word != 0) Put32(game::kCaseTable, k.table_word);
    Call(game::kPartDataStep, {kPartList});
    Put32(game::kReadDone, 1);
    EXPECT_THROW(Call(game::kPartDataStep, {kPartList}), Unimplemented);
  }
}

TEST(MachineDataLoad, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  Rows rows({game::kPartDataStep, game::kFindEntry, game::kMemCopy, game::kFill, game::kCut});
  for (const u32 k : {1u, 10u}) {
    SCOPED_TRACE(k);
    std::vector<i32> items(14, 1);
    items[10] = -1;
    LoadFixture f(items);
    const auto units = BudgetSweep([&](Context& ctx) {
      f.next_block = kHeap;
      Put32(game::kLoadCategory, k);
      Put32(game::kLoadPending, 0);
      Put32(game::kLoadBuffer, 0);
      Put32(game::kListRecordCountA, 0);
      Put32(game::kExtraBlockCountB, 0);
      Poison(game::kPairs, 0x1200, 0x77);
      Poison(kWork + 0x8000, 0x2480, 0);
      Put32(game::kReadDone, 5);
      Context start = NewGuestContext();
      SetArgs(start, {kPartList});
      CallGuest(start, game::kPartDataStep);
      Put32(game::kReadDone, 1);
      const size_t mark = f.stand_ins.Order().size();
      SetArgs(ctx, {kPartList});
      const GuestResult r = CallGuest(ctx, game::kPartDataStep, Returns::kWord);
      u64 hash = 1469598103934665603ull;
      for (u32 a = 0x004219A0; a < 0x00422BA0; ++a) hash = (hash ^ Get8(a)) * 1099511628211ull;
      for (u32 a = kWork + 0x8000; a < kWork + 0xA480; ++a) hash = (hash ^ Get8(a)) * 1099511628211ull;
      std::string d =
          std::to_string(hash) + " " + std::to_string(r.v0) + " " + std::to_string(Get32(game::kLoadCategory));
      for (size_t i = mark; i < f.stand_ins.Order().size(); ++i) d += " " + std::to_string(f.stand_ins.Order()[i]);
      return d;
    });
    EXPECT_GT(units.size(), 440u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
