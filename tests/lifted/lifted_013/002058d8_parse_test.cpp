// The second entry screen's item data parse, at its interface. The chain runs the real section
// search, memory copy and text-field cutter over fixture item files that a stand-in of the disc
// read lays into the file buffer, with the parse table of the game's block entries; the item
// pair and current item tables it leaves are checked word for word against an independent Python
// model (002058d8_model.py), for a table of assemblies: every category filled at its full record
// size, and one with empty categories, short sections and another assembly row. Around it: the
// calls with their registers (the file numbers, the buffer, the pass count in s5), the frame's
// saves, table words inside another block, inside the tail, inside the entry's stretch and
// outside the routine, and the budget sweep.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kPairSize = 4608, kCurrent = 0x0041C7E0, kCurrentSize = 2304;
constexpr u32 kBuffer = 0x01C40000;

// The game's family table: block entries (and the tail after the last), D, S and E.
constexpr u32 kEntries[15] = {0x00207CD4, 0x00207DF4, 0x00207F1C, 0x0020803C, 0x00208164,
                              0x0020828C, 0x002083B4, 0x002084DC, 0x00208620, 0x00208764,
                              0x0020888C, 0x002089AC, 0x00208ACC, 0x00208C10, 0x00208D50};
constexpr u32 kD[14] = {0x4219A0, 0x421AE0, 0x421C40, 0x421DC0, 0x421F60, 0x422080, 0x422220,
                        0x422340, 0x422460, 0x422580, 0x4226A0, 0x4227E0, 0x422920, 0x422A40};
constexpr u32 kS[14] = {160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176};
constexpr u32 kE[14] = {0x41C7E0, 0x41C880, 0x41C930, 0x41C9F0, 0x41CAC0, 0x41CB50, 0x41CC20,
                        0x41CCB0, 0x41CD40, 0x41CDD0, 0x41CE60, 0x41CF00, 0x41CFA0, 0x41D030};

void PutTable(std::vector<u32> words) {
  for (u32 k = 0; k < words.size(); ++k) Put32(game::kParseTable + 4 * k, words[k]);
}
void PutBlockEntries() {
  std::vector<u32> words(kEntries, kEntries + 14);
  PutTable(words);
}

// One category of an assembly: the item number (-1: none), the index of its kind-3 section, the
// section's length and the first blanks of its two text fields (0: a leading blank, -1: a
// leading 0).
struct Category {
  i32 item;
  u32 section = 0, length = 0;
  i32 blank_a = 0, blank_b = 0;
};

// The item file of category k: the kind list with kind 3 at the section's index, its length and
// offset words, the section's letters 0x41 + (7k + j) mod 26 with the text fields laid.
std::vector<u8> ItemFile(u32 k, const Category& g) {
  std::vector<u8> file(0x100 + g.length, 0);
  for (u32 i = 0; i < 10; ++i) file[6 + i] = i < g.section ? 1 : i == g.section ? 3 : 0xFF;
  auto word = [&file](u32 at, u32 v) {
    for (u32 b = 0; b < 4; ++b) file[at + b] = static_cast<u8>(v >> (8 * b));
  };
  word(20 + 4 * g.section, g.length);
  word(52 + 4 * g.section, 0x100);
  for (u32 j = 0; j < g.length; ++j) file[0x100 + j] = static_cast<u8>(0x41 + (7 * k + j) % 26);
  for (auto [start, blank] : {std::pair<u32, i32>{0, g.blank_a}, std::pair<u32, i32>{41, g.blank_b}}) {
    if (start >= g.length) continue;
    if (blank == -1) {
      file[0x100 + start] = 0;
    } else if (start + static_cast<u32>(blank) < g.length) {
      file[0x100 + start + static_cast<u32>(blank)] = 0x20;
    }
  }
  return file;
}

u32 FileNumber(u32 k, i32 item) { return 1000 + 16 * k + static_cast<u32>(item); }

// The assembly row r, the file bases, the tables poisoned; the disc read lays the files.
struct ParseFixture {
  ParseFixture(u8 row, const std::vector<Category>& categories, std::initializer_list<u32> stood_in = {})
      : categories(categories) {
    Put8(game::kAssemblySelection, row);
    for (u32 k = 0; k < 14; ++k) {
      Put32(game::kAssemblyItemTable + 60 * row + 4 * k, static_cast<u32>(categories[k].item));
      Put32(game::kPartFileBase + 4 * k, 1000 + 16 * k);
      if (categories[k].item != -1) files[FileNumber(k, categories[k].item)] = ItemFile(k, categories[k]);
    }
    files[3780] = std::vector<u8>(64, 0xEE);
    Poison(game::kPairs, kPairSize);
    Poison(kCurrent, kCurrentSize);
    PutBlockEntries();
    s.Add(game::kAllocate, StandIns::Returns(kBuffer));
    s.Add(game::kHeapFree);
    s.Add(game::kReadFile, [this](Context& ctx) {
      const auto found = files.find(static_cast<u32>(ctx.gpr[lifted::kA0]));
      ASSERT_NE(found, files.end()) << ctx.gpr[lifted::kA0];
      PutBytes(static_cast<u32>(ctx.gpr[lifted::kA1]), found->second);
    });
    for (u32 a : stood_in) s.Add(a);
  }
  // The model's input line for the categories.
  std::string ModelLine() const {
    std::string line;
    for (const Category& g : categories) line += std::to_string(g.item) + " ";
    for (const Category& g : categories) {
      if (g.item == -1) continue;
      line += std::to_string(g.section) + " " + std::to_string(g.length) + " " + std::to_string(g.blank_a) + " " +
              std::to_string(g.blank_b) + " ";
    }
    return line;
  }
  std::vector<Category> categories;
  std::map<u32, std::vector<u8>> files;
  Rows rows{{game::kParse, game::kFindEntry, game::kMemCopy, game::kCut}};
  StandIns s;
};

std::string ModelScript() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/002058d8_model.py"; }

// Every category at its full size, the kind-3 section at index k mod 4, the text fields cut in
// their three ways.
std::vector<Category> FullAssembly() {
  std::vector<Category> out;
  for (u32 k = 0; k < 14; ++k) {
    const i32 blank_a = k % 3 == 0 ? 0 : k % 3 == 1 ? -1 : 5;
    const i32 blank_b = k % 5 == 4 ? -1 : static_cast<i32>(3 + k % 5);
    out.push_back({static_cast<i32>(k % 3), k % 4, kS[k], blank_a, blank_b});
  }
  return out;
}

// Categories 1, 5 and 13 empty, short sections for some, another assembly row.
std::vector<Category> SparseAssembly() {
  std::vector<Category> out = FullAssembly();
  for (u32 k : {1u, 5u, 13u}) out[k] = {-1};
  out[0].length = 100;
  out[4].length = 60;
  out[4].blank_b = 12;
  out[9].length = 42;
  out[9].blank_b = 0;
  out[12].item = 7;
  return out;
}

TEST(EntryScreen2Parse, TablesMatchTheModel) {
  struct Case {
    const char* name;
    u8 row;
    std::vector<Category> categories;
  };
  for (const Case& t : {Case{"full", 0, FullAssembly()}, Case{"sparse", 2, SparseAssembly()}}) {
    SCOPED_TRACE(t.name);
    ParseFixture f(t.row, t.categories);
    const CallResult r = Call(game::kParse, {}, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    const auto rows = ModelRows(ModelScript(), std::vector<std::string>{f.ModelLine()});
    ASSERT_EQ(rows[0].size(), (kPairSize + kCurrentSize) / 4);
    const std::vector<u32> want_pair(rows[0].begin(), rows[0].begin() + kPairSize / 4);
    const std::vector<u32> want_current(rows[0].begin() + kPairSize / 4, rows[0].end());
    EXPECT_EQ(GetWords(game::kPairs, kPairSize / 4), want_pair);
    EXPECT_EQ(GetWords(kCurrent, kCurrentSize / 4), want_current);
  }
}

TEST(EntryScreen2Parse, CallsPerPassWithTheirRegisters) {
  ParseFixture f(2, SparseAssembly(), {game::kMemCopy, game::kCut});
  Context ctx = NewGuestContext();
  const u64 s0 = ctx.gpr[lifted::kS0], s6 = ctx.gpr[lifted::kS6];
  CallGuest(ctx, game::kParse, Returns::kWord);
  const auto& alloc = f.s.Calls(game::kAllocate);
  const auto& read = f.s.Calls(game::kReadFile);
  const auto& free = f.s.Calls(game::kHeapFree);
  ASSERT_EQ(alloc.size(), 14u);
  ASSERT_EQ(read.size(), 14u);
  ASSERT_EQ(free.size(), 14u);
  ASSERT_EQ(f.s.Calls(game::kMemCopy).size(), 22u) << "no copy for an empty category";
  ASSERT_EQ(f.s.Calls(game::kCut).size(), 44u);
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(alloc[k].Arg(0), 0x48000u);
    EXPECT_EQ(alloc[k].Arg(1), 1u);
    EXPECT_EQ(alloc[k].gpr[lifted::kS5], k) << "the pass count in s5";
    const i32 item = SparseAssembly()[k].item;
    EXPECT_EQ(read[k].Arg(0), item == -1 ? 3780u : FileNumber(k, item));
    EXPECT_EQ(read[k].Arg(1), kBuffer);
    EXPECT_EQ(read[k].Arg(2), 0u);
    EXPECT_EQ(read[k].Arg(3), 1u);
    EXPECT_EQ(free[k].Arg(0), kBuffer);
    EXPECT_EQ(free[k].Sp(), kTestSp - 128);
  }
  // Category 0's block: its 100-byte section at +0x100 into records A and B, then the four cuts
  // in their order.
  const RecordedCall& copy_a = f.s.Calls(game::kMemCopy)[0];
  const RecordedCall& copy_b = f.s.Calls(game::kMemCopy)[1];
  EXPECT_EQ(copy_a.Arg(0), kD[0]);
  EXPECT_EQ(copy_b.Arg(0), kD[0] + kS[0]);
  for (const RecordedCall* copy : {&copy_a, &copy_b}) {
    EXPECT_EQ(copy->Arg(1), kBuffer + 0x100);
    EXPECT_EQ(copy->Arg(2), 100u);
  }
  const auto& cuts = f.s.Calls(game::kCut);
  const u32 want_cuts[4] = {kD[0], kD[0] + kS[0], kD[0] + 41, kD[0] + kS[0] + 41};
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(cuts[n].Arg(0), want_cuts[n]) << n;
  EXPECT_EQ(cuts[4].Arg(0), kD[2]) << "category 1 is empty: the next cuts are category 2's";
  // The frame's saves: s0 ... s6 and ra as doublewords.
  EXPECT_EQ(Get64(kTestSp - 128 + 0), s0);
  EXPECT_EQ(Get64(kTestSp - 128 + 96), s6);
  EXPECT_EQ(Get64(kTestSp - 128 + 112), u64{kReturnSentinel});
}

TEST(EntryScreen2Parse, TableWordsInsideBlocksTailAndOutside) {
  // Word 0 inside block 1: category 0's file goes into category 1's records (category 1 empty).
  {
    std::vector<Category> g = FullAssembly();
    g[1] = {-1};
    ParseFixture f(0, g);
    std::vector<u32> words(kEntries, kEntries + 14);
    words[0] = kEntries[1] + 0x20;
    PutTable(words);
    Call(game::kParse, {}, Returns::kWord);
    EXPECT_EQ(GetWords(kD[0], 2 * kS[0] / 4), std::vector<u32>(2 * kS[0] / 4, 0xCDCDCDCD)) << "category 0 untouched";
    const std::vector<u8> a = GetBytes(kD[1], kS[1]);
    EXPECT_EQ(GetBytes(kD[1] + kS[1], kS[1]), a) << "record B as record A";
    EXPECT_EQ(GetBytes(kE[1], kS[1]), a) << "the current record as record A";
    EXPECT_EQ(a[0], 0) << "category 0's field starts with a blank: cut to empty";
    EXPECT_EQ(a[kS[0]], 0xCD) << "the 160-byte section leaves the rest of the 176-byte record";
  }
  // Word 0 inside the tail: the buffer is released and category 0 keeps its records.
  {
    ParseFixture f(0, FullAssembly());
    std::vector<u32> words(kEntries, kEntries + 14);
    words[0] = kEntries[14] + 8;
    PutTable(words);
    Call(game::kParse, {}, Returns::kWord);
    EXPECT_EQ(GetWords(kE[0], kS[0] / 4), std::vector<u32>(kS[0] / 4, 0xCDCDCDCD));
    EXPECT_EQ(f.s.Calls(game::kHeapFree).size(), 14u);
    EXPECT_NE(Get32(kE[1]), 0xCDCDCDCDu) << "the next pass runs";
  }
  // Word 3 outside the routine: a jump there with the frame given back; no further pass.
  {
    ParseFixture f(0, FullAssembly());
    f.s.Add(game::kMachineScreen2Init);
    std::vector<u32> words(kEntries, kEntries + 14);
    words[3] = game::kMachineScreen2Init;
    PutTable(words);
    Call(game::kParse);
    ASSERT_EQ(f.s.Calls(game::kMachineScreen2Init).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kMachineScreen2Init)[0].Sp(), kTestSp);
    EXPECT_EQ(f.s.Calls(game::kMachineScreen2Init)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(f.s.Calls(game::kAllocate).size(), 4u);
    EXPECT_EQ(f.s.Calls(game::kHeapFree).size(), 3u);
  }
  // Word 0 inside the entry's stretch: the run stops.
  {
    ParseFixture f(0, FullAssembly());
    std::vector<u32> words(kEntries, kEntries + 14);
    words[0] = game::kParse + 0x40;
    PutTable(words);
    EXPECT_THROW(Call(game::kParse), Unimplemented);
  }
}

TEST(EntryScreen2Parse, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  std::vector<Category> g = SparseAssembly();
  ParseFixture f(2, g, {game::kFindEntry, game::kMemCopy, game::kCut});
  f.s.Add(game::kFindEntry, StandIns::Returns(1));
  const auto units = BudgetSweep(
      [&](Context& ctx) {
        const size_t mark = f.s.Order().size();
        CallGuest(ctx, game::kParse, Returns::kWord);
        std::string out = std::to_string(ctx.gpr[lifted::kV0]);
        for (size_t n = mark; n < f.s.Order().size(); ++n) out += " " + std::to_string(f.s.Order()[n]);
        out += " " + std::to_string(Get32(kCurrent)) + " " + std::to_string(Get32(kE[13] + 172));
        return out;
      },
      game::kParse, game::kMachineScreen2Init);
  // Per pass: the entry's stretch (71 units) and the tail (16); a filled category its block's
  // stretch and one unit for each 32-byte turn of the move to the current record.
  size_t want = 0;
  for (u32 k = 0; k < 14; ++k) {
    want += (kEntries[0] - game::kParse) / 4 + (game::kMachineScreen2Init - kEntries[14]) / 4;
    if (g[k].item != -1) want += (kEntries[k + 1] - kEntries[k]) / 4 + kS[k] / 32;
  }
  ASSERT_EQ(units.size(), want);
  ASSERT_GE(units.size(), 72u);
  EXPECT_EQ(units[0], game::kParse);
  EXPECT_EQ(units[70], kEntries[0] - 4);
  EXPECT_EQ(units[71], kEntries[0]);
}

}  // namespace
}  // namespace zo2zori::testing
