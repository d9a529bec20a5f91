// The picture loaders of generated/guest/lifted_012/001f9a48.cpp at their interfaces: the common
// picture pack loader (flag bytes, registration modes, empty and declined packs) with the real
// pack accessors, and the two machine texture loaders over 14 part files (file numbers, the
// picture loop with its limit of four and its ends, the slot split of the transfer routine, the
// colour tables and the palette call they end in) with the real kind-list search.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kBlock = 0x01200000;

std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

// ---- the picture pack ----

// A pack of count entries at kBlock, entry i's picture 0x400 * (i + 1) bytes in.
void LayPack(i32 count, u32 entries) {
  Poison(kBlock, 0x100, 0);
  Put32(kBlock + 12, static_cast<u32>(count));
  for (u32 i = 0; i < entries; ++i) Put32(kBlock + 16 + 16 * i + 4, 0x400 * (i + 1));
}

TEST(PackLoader, UploadsTheEntriesItsFlagsLetThroughWithTheirModes) {
  Rows rows({game::kPicturePack, game::kPackCount, game::kPackEntry});
  struct Case {
    std::string what;
    std::vector<u8> flags;
    i32 count;
    u64 mode;
    std::vector<std::vector<u64>> uploads;  // entry, mode
  } cases[] = {
      {"flags 0, 1, 5, 2 with mode 1", {0, 1, 5, 2}, 4, 1, {{0, 0}, {1, 1}, {3, 2}}},
      {"mode -1: nothing registered", {0, 1, 5, 2}, 4, Arg32(0xFFFFFFFF), {{0, 0}, {1, 0}, {3, 0}}},
      {"mode 0x1ff: its low byte is -1", {0, 1, 5, 2}, 4, 0x1FF, {{0, 0}, {1, 0}, {3, 0}}},
      {"a flag 0xff is no skip", {0xFF, 5, 5}, 3, 1, {{0, 255}}},
      {"the count, not the flags, ends the loop", {1, 1, 1}, 2, 0, {{0, 1}, {1, 1}}},
      {"no entries", {1}, 0, 1, {}},
      {"a negative count", {1}, -3, 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(game::kAllocate, StandIns::Returns(kBlock));
    stand_ins.Add(game::kReadWhole, StandIns::Returns(0));
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(game::kUpload, StandIns::Returns(Arg32(0xFFFFFFFF)));  // a refusal does not stop the loop
    stand_ins.Add(game::kFree);
    for (u32 i = 0; i < 32; ++i) Put8(game::kPictureFlags + i, i < k.flags.size() ? k.flags[i] : 0);
    LayPack(k.count, 4);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {0x00435580, k.mode});
    CallGuest(ctx, game::kPicturePack);
    std::vector<u32> order = {game::kAllocate, game::kReadWhole, game::kFlushCache};
    order.insert(order.end(), k.uploads.size(), game::kUpload);
    order.push_back(game::kFree);
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(Args(stand_ins.Calls(game::kAllocate)[0], 2), (std::vector<u64>{0xF0000, 0}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kReadWhole)[0], 2), (std::vector<u64>{3101, kBlock}));
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
    std::vector<std::vector<u64>> uploads;
    for (const RecordedCall& c : stand_ins.Calls(game::kUpload)) {
      EXPECT_EQ(Args(c, 5)[2], 1u);
      EXPECT_EQ(c.Arg(3), 0u);
      EXPECT_EQ(c.Arg(4), 0u);
      EXPECT_EQ(c.Ra(), game::kPicturePack + 56);
      uploads.push_back({(c.Arg(0) - kBlock) / 0x400 - 1, c.Arg(1)});
    }
    EXPECT_EQ(uploads, k.uploads);
    EXPECT_EQ(stand_ins.Calls(game::kFree)[0].Arg(0), kBlock);
    EXPECT_EQ(stand_ins.Calls(game::kFree)[0].Ra(), kReturnSentinel) << "the free ends the loader";
    EXPECT_EQ(heads.Count(game::kPicturePack), static_cast<size_t>(k.count > 0 ? k.count : 0));
  }
}

TEST(PackLoader, ADeclinedReadTakesThePackAsEmpty) {
  Rows rows({game::kPicturePack, game::kPackCount, game::kPackEntry});
  StandIns stand_ins;
  stand_ins.Add(game::kAllocate, StandIns::Returns(kBlock));
  stand_ins.Add(game::kReadWhole, StandIns::Returns(1));
  stand_ins.Add(game::kFlushCache);
  stand_ins.Add(game::kUpload);
  stand_ins.Add(game::kFree);
  LayPack(4, 4);  // what the heap left in the block
  Call(game::kPicturePack, {0, 1});
  EXPECT_TRUE(CallsAre(stand_ins, {game::kAllocate, game::kReadWhole, game::kFree}));
}

// ---- the machine texture loaders ----

// A part file: its kind list (up to ten bytes, 0xff after a shorter one) and its entry offsets.
struct PartFile {
  std::vector<u8> kinds;
  std::vector<i32> offsets;
};

// The disc read: lays the file named in a0 into the block at a1 (a file not in the map has an
// empty list) and records the file numbers.
StandIns::Behaviour ReadFiles(const std::map<u32, PartFile>& files, u32 answer = 0) {
  return [files, answer](Context& c) {
    const u32 file = static_cast<u32>(c.gpr[lifted::kA0]), block = static_cast<u32>(c.gpr[lifted::kA1]);
    Poison(block, 0x60, 0xFF);
    const auto it = files.find(file);
    if (it != files.end()) {
      for (u32 i = 0; i < it->second.kinds.size(); ++i) Put8(block + 6 + i, it->second.kinds[i]);
      for (u32 i = 0; i < it->second.offsets.size(); ++i)
        Put32(block + 0x34 + 4 * i, static_cast<u32>(it->second.offsets[i]));
    }
    c.gpr[lifted::kV0] = answer;
  };
}

void LayBaseTable() {
  for (u32 n = 0; n < 14; ++n) Put32(game::kPartFileBase + 4 * n, 1000 + 10 * n);
}

std::vector<u32> FilesRead(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& c : s.Calls(game::kReadWhole)) out.push_back(static_cast<u32>(c.Arg(0)));
  return out;
}

// The uploads as (file offset of the picture, a1, a2, a3, t0).
std::vector<std::vector<u64>> Uploads(const StandIns& s) {
  std::vector<std::vector<u64>> out;
  for (const RecordedCall& c : s.Calls(game::kUpload)) {
    std::vector<u64> a = Args(c, 5);
    a[0] -= kBlock;
    out.push_back(a);
  }
  return out;
}

void StandInsForLoaders(StandIns& s, const std::map<u32, PartFile>& files, u32 read_answer = 0,
                        StandIns::Behaviour upload = StandIns::Returns(Arg32(0xFFFFFFFF))) {
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  s.Add(game::kReadWhole, ReadFiles(files, read_answer));
  s.Add(game::kUpload, std::move(upload));
  s.Add(game::kHeapFree);
  s.Add(game::kPalettes);
}

constexpr u32 kRecord1 = 0x002B93F0 + 4736;

TEST(RecordLoader, FilesPicturesAndTheSlotSplitForMachine1) {
  Rows rows({game::kMachineTextures, game::kFindEntry});
  LayBaseTable();
  // Slot 0 holds part 2 (file 1001) with six kind-1 entries of which four are taken; slots 3 and
  // 4 hold part 1 of their slot (files 1030 and 1040), the same file content; slot 7 part 3
  // (file 1072), whose first kind-1 entry has no picture; slot 9 part 1 (file 1090), a list of
  // ten without an end mark whose only kind-1 entry is the last.
  const PartFile shared{{1, 0xFF}, {0x2000}};
  const std::map<u32, PartFile> files = {
      {1001, {{1, 0, 1, 1, 1, 1, 0xFF}, {0x100, 0x200, 0x300, 0x400, 0x500, 0x600}}},
      {1030, shared},
      {1040, shared},
      {1072, {{0, 1, 1}, {0x100, -1, 0x300}}},
      {1090, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x900}}},
  };
  StandIns stand_ins;
  StandInsForLoaders(stand_ins, files);
  Poison(kRecord1, 0x64, 0);
  for (const auto& [slot, part] : {std::pair{0u, 2u}, {3u, 1u}, {4u, 1u}, {7u, 3u}, {9u, 1u}})
    Put16(kRecord1 + 2 * slot, static_cast<u16>(part));
  for (u32 b = 0; b < 64; ++b) Put8(kRecord1 + 0x24 + b, static_cast<u8>(0x80 + b));
  Poison(0x01D22F80, 256, 0xAB);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0x101, 1536, 64});  // the record index is a signed byte
  CallGuest(ctx, game::kMachineTextures);
  EXPECT_EQ(FilesRead(stand_ins),
            (std::vector<u32>{1001, 3780, 3780, 1030, 1040, 3780, 3780, 1072, 3780, 1090, 3780, 3780, 3780, 3780}));
  EXPECT_EQ(Uploads(stand_ins), (std::vector<std::vector<u64>>{{0x100, 0, 0, 1536, 0},
                                                                {0x300, 0, 0, 1536, 0},
                                                                {0x400, 0, 0, 1536, 0},
                                                                {0x500, 0, 0, 1536, 0},
                                                                {0x2000, 0, 0, 1536, 0},
                                                                {0x2000, 0, 1, 1536, 64},
                                                                {0x900, 0, 1, 1536, 64}}));
  for (const RecordedCall& c : stand_ins.Calls(game::kAllocate)) EXPECT_EQ(Args(c, 2), (std::vector<u64>{0x48000, 1}));
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree).size(), 14u);
  for (u32 s = 0; s < 4; ++s) {
    for (u32 w = 0; w < 15; ++w) {
      const u32 j = w / 3, k = w % 3;
      EXPECT_EQ(Get32(0x01D22F80 + 64 * s + 4 * w), 0x80 + 16 * s + 3 * j + k) << s << "," << w;
    }
    EXPECT_EQ(Get32(0x01D22F80 + 64 * s + 60), 0xABABABABu) << "word 15 of set " << s << " is not written";
  }
  ASSERT_EQ(stand_ins.Calls(game::kPalettes).size(), 1u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kPalettes)[0], 3), (std::vector<u64>{0x01D22F80, 0x01D21B80, 64}));
  EXPECT_EQ(stand_ins.Calls(game::kPalettes)[0].Ra(), kReturnSentinel) << "the palette call ends the loader";
  EXPECT_EQ(stand_ins.Order().back(), game::kPalettes);
  // 4 + 20 + 60 colour passes, 14 slots, picture passes 4 + 2 + 2 + 1 + 2.
  EXPECT_EQ(heads.Count(game::kMachineTextures), 84u + 14u + 11u);
}

TEST(RecordLoader, AnEmptyMachineStillGetsItsPalettesAndAVanishingPartEndsTheLoop) {
  Rows rows({game::kMachineTextures, game::kFindEntry});
  LayBaseTable();
  {
    StandIns stand_ins;
    StandInsForLoaders(stand_ins, {});
    Poison(game::kMachineRecord0, 0x64, 0);
    Call(game::kMachineTextures, {0, 0, 0});
    EXPECT_EQ(FilesRead(stand_ins), std::vector<u32>(14, 3780));
    EXPECT_TRUE(stand_ins.Calls(game::kUpload).empty());
    EXPECT_EQ(Args(stand_ins.Calls(game::kPalettes)[0], 3), (std::vector<u64>{0x01D22F80, 0x01D21B80, 0}));
  }
  {
    // Slot 5's part number turns 0 during its first upload: the loop ends after it.
    StandIns stand_ins;
    StandInsForLoaders(stand_ins, {{1051, {{1, 1, 1}, {0x100, 0x200, 0x300}}}}, 0, [](Context& c) {
      Put16(game::kMachineRecord0 + 10, 0);
      c.gpr[lifted::kV0] = 1;
    });
    Poison(game::kMachineRecord0, 0x64, 0);
    Put16(game::kMachineRecord0 + 10, 2);
    Call(game::kMachineTextures, {0, 0, 0});
    EXPECT_EQ(Uploads(stand_ins), (std::vector<std::vector<u64>>{{0x100, 0, 1, 0, 0}}));
  }
  {
    // A declined read skips its slot.
    StandIns stand_ins;
    StandInsForLoaders(stand_ins, {{1001, {{1}, {0x100}}}}, 1);
    Poison(game::kMachineRecord0, 0x64, 0);
    Put16(game::kMachineRecord0, 2);
    Call(game::kMachineTextures, {0, 0, 0});
    EXPECT_TRUE(stand_ins.Calls(game::kUpload).empty());
    EXPECT_EQ(stand_ins.Calls(game::kHeapFree).size(), 14u);
  }
}

TEST(StoreLoader, TheSelectedEntryCountsPartsFromZero) {
  Rows rows({game::kPictures, game::kFindEntry});
  LayBaseTable();
  const u32 store = 0x00411F10 + 42112;
  const u32 e = 2;
  Put8(store + 0x243A, e);
  for (u32 n = 0; n < 14; ++n) Put32(store + 60 * e + 4 * n, 0xFFFFFFFF);
  Put32(store + 60 * e + 0, 0);   // the first part of slot 0: file 1000
  Put32(store + 60 * e + 20, 3);  // slot 5: file 1053
  for (u32 w = 0; w < 64; ++w) Put32(store + 0xDE0 + 768 * e + 4 * w, 0x5000 + w);
  StandIns stand_ins;
  StandInsForLoaders(stand_ins, {{1000, {{1, 0xFF}, {0x100}}}, {1053, {{2, 1, 0xFF}, {0x100, 0x280}}}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x600, 0x40, 0xFF01});  // the store index is a signed byte
  CallGuest(ctx, game::kPictures);
  EXPECT_EQ(FilesRead(stand_ins),
            (std::vector<u32>{1000, 3780, 3780, 3780, 3780, 1053, 3780, 3780, 3780, 3780, 3780, 3780, 3780, 3780}));
  EXPECT_EQ(Uploads(stand_ins), (std::vector<std::vector<u64>>{{0x100, 0, 0, 0x600, 0}, {0x280, 0, 1, 0x600, 0x40}}));
  for (u32 w = 0; w < 64; ++w) EXPECT_EQ(Get32(0x01D24480 + 4 * w), 0x5000 + w) << w;
  EXPECT_EQ(Args(stand_ins.Calls(game::kPalettes)[0], 3), (std::vector<u64>{0x01D24480, 0x01D23080, 0x40}));
  EXPECT_EQ(stand_ins.Calls(game::kPalettes)[0].Ra(), kReturnSentinel);
  std::vector<u32> sites;
  for (const u32 a : {game::kAllocate, game::kReadWhole, game::kFindEntry, game::kUpload, game::kHeapFree}) {
    if (a != game::kFindEntry) sites.push_back(stand_ins.Calls(a)[0].Ra() - game::kPictures);
  }
  EXPECT_EQ(sites, (std::vector<u32>{16, 24, 40, 48}));
}

}  // namespace
}  // namespace zo2zori::testing
