// The menu data load at its interface, with both switches' case bodies, on fixture MenuKindFiles:
// recording stand-ins for the heap, the disc file read, the picture and palette uploads, the text
// loader, the pack lookup, the texture transfer, the number lookup and the variant index; the id
// search and the field cut as stand-ins doing the routines' work; the real memory copy.
// The jump tables hold the game's body addresses. Expected values are laid out by hand from the
// load's steps: the record tables, the MachineSet fields and the calls, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kFirstBodies[14] = {0x1eae3c, 0x1eaf58, 0x1eb074, 0x1eb190, 0x1eb2ac, 0x1eb3c8, 0x1eb4e4,
                                  0x1eb600, 0x1eb738, 0x1eb870, 0x1eb98c, 0x1ebaa8, 0x1ebbc4, 0x1ebcfc};
constexpr u32 kSecondBodies[14] = {0x1ebfb8, 0x1ebfe8, 0x1ec03c, 0x1ec090, 0x1ec0c0, 0x1ec0f0, 0x1ec144,
                                   0x1ec174, 0x1ec1a4, 0x1ec1d4, 0x1ec204, 0x1ec234, 0x1ec288, 0x1ec2dc};
// Slot sizes, working records and slot offsets (the game's slot table).
constexpr u32 kSizes[14] = {0xa0, 0xb0, 0xc0, 0xd0, 0x90, 0xd0, 0x90, 0x90, 0x90, 0x90, 0xa0, 0xa0, 0x90, 0xb0};
constexpr u32 kWorking[14] = {0x4219a0, 0x421ae0, 0x421c40, 0x421dc0, 0x421f60, 0x422080, 0x422220,
                              0x422340, 0x422460, 0x422580, 0x4226a0, 0x4227e0, 0x422920, 0x422a40};
constexpr u32 kSlots[14] = {0x8450, 0x84f0, 0x85a0, 0x8660, 0x8730, 0x87c0, 0x8890,
                            0x8920, 0x89b0, 0x8a40, 0x8ad0, 0x8b70, 0x8c10, 0x8ca0};
constexpr u32 kHeapBase = 0x01000000;
constexpr i32 kEmpty = -1;

const i32 kSet0Parts[14] = {0, kEmpty, 1, 2, 0, 1, kEmpty, 2, 0, 1, 2, 0, kEmpty, 1};
const i32 kSet1Parts[14] = {2, 2, kEmpty, 0, 1, 1, 1, 0, 0, 0, 1, kEmpty, 2, 1};

// The id bytes of a kind's file (the empty-kind file 3780 has its id-0 entries only).
std::vector<u8> Ids(u32 k, bool empty) {
  if (empty) return {0, 0, 1, 0xff};
  if (k == 4) return {0, 1, 1, 1, 1, 1, 2, 3, 0xff};  // five pictures
  if (k == 9) return {2, 0, 0, 2, 1, 3, 0xff};         // two id-2 blocks, two id-0
  return {0, 0, 1, 1, 2, 2, 3, 0xff};
}
u32 EntrySize(u32 k, u8 id, u32 i) { return id == 3 ? kSizes[k] - 16 : 16 + 8 * i; }
u8 DataByte(u32 file, u32 i, u32 j) { return static_cast<u8>(file * 7 + i * 29 + j); }

// The file bytes: header, then entry i at 0x100 + 0x200 i.
std::vector<u8> KindFile(u32 number, u32 k, bool empty) {
  std::vector<u8> f(0x100 + 0x200 * 10, 0xee);
  const std::vector<u8> ids = Ids(k, empty);
  for (u32 i = 0; i < 10; ++i) f[6 + i] = i < ids.size() ? ids[i] : 0xee;
  for (u32 i = 0; i + 1 < ids.size(); ++i) {
    const u32 size = EntrySize(k, ids[i], i), off = 0x100 + 0x200 * i;
    for (u32 b = 0; b < 4; ++b) {
      f[0x14 + 4 * i + b] = static_cast<u8>(size >> (8 * b));
      f[0x34 + 4 * i + b] = static_cast<u8>(off >> (8 * b));
    }
    for (u32 j = 0; j < 0x200; ++j) f[off + j] = DataByte(number, i, j);
    if (ids[i] == 3) {
      // Two blank-padded text fields.
      const std::string one = "KIND" + std::to_string(k) + " NAME", two = "SECOND" + std::to_string(number) + " X";
      for (u32 j = 0; j < 0x29; ++j) f[off + j] = j < one.size() ? one[j] : ' ';
      for (u32 j = 0; j < 0x20; ++j) f[off + 0x29 + j] = j < two.size() ? two[j] : ' ';
    }
  }
  return f;
}

struct Fixture {
  std::map<u32, u32> file_of_buffer;  // kind buffer -> file number read into it
  u32 next = kHeapBase;
};

class MenuDataLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Lay();
    Add();
  }
  // The game data and the machine sets, from scratch.
  void Lay() {
    f_.next = kHeapBase;
    PutJumpTable(0x004355a0, {0x1eae3c, 0x1eaf58, 0x1eb074, 0x1eb190, 0x1eb2ac, 0x1eb3c8, 0x1eb4e4, 0x1eb600,
                              0x1eb738, 0x1eb870, 0x1eb98c, 0x1ebaa8, 0x1ebbc4, 0x1ebcfc});
    PutJumpTable(0x004355e0, {0x1ebfb8, 0x1ebfe8, 0x1ec03c, 0x1ec090, 0x1ec0c0, 0x1ec0f0, 0x1ec144, 0x1ec174,
                              0x1ec1a4, 0x1ec1d4, 0x1ec204, 0x1ec234, 0x1ec288, 0x1ec2dc});
    for (u32 k = 0; k < 14; ++k) {
      Put32(game::kPartFileBase + 4 * k, 4000 + 100 * k);
      Put32(game::kBlockSizes + 4 * k, 0x100);
    }
    for (u32 i = 0; i < 200; ++i) PutRecord(game::kNumbers + 16 * i, {U32(0, 1000 + i), U32(4, i == 2 ? 0 : 9)});
    Poison(game::kMenuDataBlock0 + 0x8000, 0x2480);
    Poison(game::kMenuDataBlock1 + 0x8000, 0x2480);
    Poison(game::kPairs, 0x1200);
    Put32(game::kDataWord, game::kMenuDataBlock0);
    Put8(game::kMenuDataBlock0 + 0xa43a, 1);
    Put8(game::kMenuDataBlock1 + 0xa43a, 2);
    for (u32 k = 0; k < 15; ++k) {
      Put32(game::kMenuDataBlock0 + 0x8000 + 60 + 4 * k, k < 14 ? static_cast<u32>(kSet0Parts[k]) : 0);
      Put32(game::kMenuDataBlock1 + 0x8000 + 120 + 4 * k, k < 14 ? static_cast<u32>(kSet1Parts[k]) : 0);
    }
    Put32(game::kPartListWord, game::kMenuDataBlock0 + 0x8000 + 60);
    entry9_ = 0x01D00000;
    PutRecord(entry9_, {U32(4, 0x40)});
  }
  void Add() {
    s_.Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
      c.gpr[lifted::kV0] = f_.next;
      f_.next += (size + 0xff) & ~0xffu;
    });
    s_.Add(game::kHeapFree);
    s_.Add(game::kReadWhole, [this](lifted::Context& c) {
      const u32 number = static_cast<u32>(c.gpr[lifted::kA0]), to = static_cast<u32>(c.gpr[lifted::kA1]);
      if (number == 3100 || number == 3000) return;
      const bool empty = number == 3780;
      const u32 k = empty ? 0 : (number - 4000) / 100;
      PutBytes(to, KindFile(number, k, empty));
    });
    for (u32 a : {game::kPicturePack, game::kLoad3202, game::kLinkPicture, game::kUpload, game::kPalettes,
                  game::kPanelPictures})
      s_.Add(a);
    s_.Add(game::kPackEntry, StandIns::Returns(entry9_));
    s_.Add(game::kFindNumber, StandIns::Returns(2));
    s_.Add(game::kVariant, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = static_cast<u32>(c.gpr[lifted::kA0]) < game::kMenuDataBlock1 ? 0x117 : 0x22;
    });
    // The id search and the field cut as the routines do them.
    s_.Add(game::kFindEntry, [](lifted::Context& c) {
      const u32 b = static_cast<u32>(c.gpr[lifted::kA0]), id = static_cast<u32>(c.gpr[lifted::kA2]) & 0xff;
      i32 v = -2;
      for (u32 i = static_cast<u32>(c.gpr[lifted::kA1]); i <= 9; ++i) {
        if (Get8(b + 6 + i) == id) {
          v = static_cast<i32>(i);
          break;
        }
        if (Get8(b + 6 + i) == 0xff) {
          v = -1;
          break;
        }
      }
      c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(v));
    });
    s_.Add(game::kCut, [](lifted::Context& c) {
      const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
      if (Get8(a) == 0) return;
      if (Get8(a) == ' ') {
        Put8(a, 0);
        return;
      }
      u32 t = a + 1;
      while (Get8(t) != ' ') ++t;
      Put8(t, 0);
    });
  }
  // The id-3 record of a file as the bodies leave it: copied (l bytes over what was there), cut.
  static std::vector<u8> CutRecord(const std::vector<u8>& file, u32 k, std::vector<u8> before) {
    const u32 i = static_cast<u32>(std::find(file.begin() + 6, file.begin() + 16, 3) - (file.begin() + 6));
    const u32 off = file[0x34 + 4 * i] | file[0x35 + 4 * i] << 8, size = file[0x14 + 4 * i];
    for (u32 j = 0; j < size; ++j) before[j] = file[off + j];
    for (u32 field : {0u, 0x29u}) {
      u32 t = field + 1;
      while (before[t] != ' ') ++t;
      before[t] = 0;
    }
    return before;
  }
  Rows rows_{game::kDataLoad, game::kMemCopy};
  StandIns s_;
  Fixture f_;
  FixtureHeap heap_;
  u32 entry9_ = 0;
};

TEST_F(MenuDataLoad, BothPassesFillTheRecordTablesAndTheMachineSets) {
  Put32(game::kMenuState, 5);
  const std::vector<u8> pairs_before = GetBytes(game::kPairs, 0x1200);
  const std::vector<u8> set1_slots_before = GetBytes(game::kMenuDataBlock1 + 0x8450, 0x900);
  const CallResult r = Call(game::kDataLoad, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 0x22u) << "v0 = set 1's variant index";
  EXPECT_EQ(Get8(game::kMenuDataBlock0Variant), 0x17u);
  EXPECT_EQ(Get8(game::kMenuDataBlock1Variant), 0x22u);

  // The loads before the passes.
  const u32 pack = kHeapBase, models = kHeapBase + 0x148000;
  EXPECT_EQ(Get32(game::kPackWord), pack);
  EXPECT_EQ(Get32(game::kMenuPackWord), models);
  const auto& reads = s_.Calls(game::kReadWhole);
  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(reads[0].Arg(0), 3100u);
  EXPECT_EQ(reads[0].Arg(1), pack);
  EXPECT_EQ(reads[1].Arg(0), 3000u);
  EXPECT_EQ(s_.Calls(game::kPicturePack).at(0).Arg(1), 1u);
  EXPECT_EQ(s_.Calls(game::kPackEntry).at(0).Arg(0), pack);
  EXPECT_EQ(s_.Calls(game::kPackEntry).at(0).Arg(1), 9u);
  const RecordedCall& transfer = s_.Calls(game::kLinkPicture).at(0);
  EXPECT_EQ((std::vector<u64>{transfer.Arg(0), transfer.Arg(1), transfer.Arg(2), transfer.Arg(3), transfer.Arg(4),
                              transfer.Arg(5), transfer.Arg(6), transfer.Arg(7)}),
            (std::vector<u64>{entry9_ + 32 + 0x40, 0x3c85, 1, 0, 0, 0, 8, 2}));
  EXPECT_EQ(s_.Calls(game::kFindNumber).at(0).Arg(0), 0u);

  // Default colours: 24 blocks, 15 values from record 2 on, word 15 kept.
  for (u32 set : {game::kMenuDataBlock0, game::kMenuDataBlock1}) {
    for (u32 cs = 0; cs < 3; ++cs) {
      for (u32 j = 8; j < 12; ++j) {
        const u32 block = set + 0x8de0 + 0x300 * cs + 64 * j;
        for (u32 w = 0; w < 15; ++w) ASSERT_EQ(Get32(block + 4 * w), 1002 + w) << std::hex << block;
        EXPECT_EQ(Get32(block + 60), 0xcdcdcdcdu);
      }
    }
  }

  // The set-0 pass, kind by kind: the files read, the id-0 copies, the pictures, the part blocks,
  // the pair and the slot.
  u32 picture_call = 0, kind11_blocks = 0, last_kind11 = 0;
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    const bool empty = kSet0Parts[k] == kEmpty;
    const u32 number = empty ? 3780 : 4000 + 100 * k + static_cast<u32>(kSet0Parts[k]);
    const std::vector<u8> file = KindFile(number, k, empty);
    ASSERT_EQ(reads[2 + k].Arg(0), number);
    const u32 buffer = static_cast<u32>(reads[2 + k].Arg(1));
    const std::vector<u8> ids = Ids(k, empty);
    std::vector<u32> id0;
    for (u32 i = 0; i + 1 < ids.size(); ++i) {
      if (ids[i] == 0) id0.push_back(i);
    }
    const u32 first = Get32(game::kMenuDataBlock0 + 0xa2f0 + 8 * k);
    EXPECT_EQ(GetBytes(first, EntrySize(k, 0, id0[0])),
              std::vector<u8>(file.begin() + 0x100 + 0x200 * id0[0],
                              file.begin() + 0x100 + 0x200 * id0[0] + EntrySize(k, 0, id0[0])));
    if (k >= 5 && k <= 9) {
      const u32 second = Get32(game::kMenuDataBlock0 + 0xa2f4 + 8 * k);
      EXPECT_EQ(GetBytes(second, EntrySize(k, 0, id0[1])),
                std::vector<u8>(file.begin() + 0x100 + 0x200 * id0[1],
                                file.begin() + 0x100 + 0x200 * id0[1] + EntrySize(k, 0, id0[1])));
    } else {
      EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xa2f4 + 8 * k), 0u);
    }
    // Pictures: at most four, none for an empty kind.
    u32 pictures = 0;
    for (u32 i = 0; i + 1 < ids.size() && !empty && pictures < 4; ++i) {
      if (ids[i] != 1) continue;
      const RecordedCall& call = s_.Calls(game::kUpload).at(picture_call++);
      EXPECT_EQ(call.Arg(0), buffer + 0x100 + 0x200 * i);
      EXPECT_EQ((std::vector<u64>{call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4)}),
                (std::vector<u64>{0, 1, 0, 0}));
      ++pictures;
      if (k == 11) {
        ++kind11_blocks;
        last_kind11 = buffer + 0x100 + 0x200 * i;
      }
    }
    // The pair and the slot of the kind's body (the tables map kind k to slot k).
    const u32 size = kSizes[k], d = kWorking[k];
    if (empty) {
      EXPECT_EQ(GetBytes(d, 2 * size), std::vector<u8>(pairs_before.begin() + (d - 0x4219a0),
                                                       pairs_before.begin() + (d - 0x4219a0) + 2 * size));
      EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kSlots[k], size), std::vector<u8>(size, 0xcd));
    } else {
      const std::vector<u8> expected = CutRecord(file, k, std::vector<u8>(size, 0xcd));
      EXPECT_EQ(GetBytes(d, size), expected);
      EXPECT_EQ(GetBytes(d + size, size), expected);
      EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kSlots[k], size), expected);
    }
  }
  EXPECT_EQ(picture_call, s_.Calls(game::kUpload).size());
  EXPECT_EQ(kind11_blocks, 2u);
  EXPECT_NE(last_kind11, 0u);
  EXPECT_EQ(GetBytes(Get32(game::kMenuDataBlock0 + 0xa360), 16), GetBytes(last_kind11, 16))
      << "the last kind-11 picture's copy";

  // Part block records: kinds 0-3 records 7-10, kind 9 records 0 and 1, kinds 10-13 records 2-5.
  auto record = [](u32 n) { return Get32(game::kMenuDataBlock0 + 0x8100 + 80 * n); };
  EXPECT_EQ(record(8), 0u) << "kind 1 is empty";
  EXPECT_EQ(record(6), 0xcdcdcdcdu) << "record 6 is not written";
  EXPECT_EQ(record(4), 0u) << "kind 12 is empty";
  for (const auto& [n, k, entry] : std::vector<std::tuple<u32, u32, u32>>{
           {7, 0, 4}, {9, 2, 4}, {10, 3, 4}, {0, 9, 0}, {1, 9, 3}, {2, 10, 4}, {3, 11, 4}, {5, 13, 4}}) {
    SCOPED_TRACE(n);
    const u32 number = 4000 + 100 * k + static_cast<u32>(kSet0Parts[k]);
    const u32 size = EntrySize(k, 2, entry);
    std::vector<u8> expected(size);
    for (u32 j = 0; j < size; ++j) expected[j] = DataByte(number, entry, j);
    EXPECT_EQ(GetBytes(record(n), size), expected);
  }

  // Palettes after the set-0 pass.
  const RecordedCall& upload = s_.Calls(game::kPalettes).at(0);
  EXPECT_EQ(upload.Arg(0), game::kMenuDataBlock0 + 0x8de0);
  EXPECT_EQ(upload.Arg(1), kTestSp - 0x14c0);
  EXPECT_EQ(upload.Arg(2), 0u);
  EXPECT_EQ(s_.Calls(game::kVariant).at(0).Arg(0), game::kMenuDataBlock0 + 0x8000 + 60);
  EXPECT_EQ(s_.Calls(game::kPanelPictures).at(0).Arg(0), game::kMenuDataBlock0 + 0x8de0 + 0x300);
  EXPECT_EQ(s_.Calls(game::kVariant).at(1).Arg(0), game::kMenuDataBlock1 + 0x8000 + 120);

  // The set-1 pass: each kind's record straight into set 1's slot, cut; the pairs as set 0 left them.
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    const bool empty = kSet1Parts[k] == kEmpty;
    const u32 number = empty ? 3780 : 4000 + 100 * k + static_cast<u32>(kSet1Parts[k]);
    ASSERT_EQ(reads[16 + k].Arg(0), number);
    const u32 q = game::kMenuDataBlock1 + kSlots[k], size = kSizes[k];
    const std::vector<u8> before(set1_slots_before.begin() + (kSlots[k] - 0x8450),
                                 set1_slots_before.begin() + (kSlots[k] - 0x8450) + size);
    EXPECT_EQ(GetBytes(q, size), empty ? before : CutRecord(KindFile(number, k, false), k, before));
  }
  EXPECT_EQ(reads.size(), 30u);
  EXPECT_EQ(s_.Calls(game::kHeapFree).size(), 28u) << "every kind file buffer, nothing else";
}

TEST_F(MenuDataLoad, OutsideModes5And6TheSecondPassDoesNotRunButSet1sVariantIsStored) {
  for (u32 mode : {4u, 7u}) {
    SCOPED_TRACE(mode);
    Put32(game::kMenuState, mode);
    Poison(game::kMenuDataBlock1 + 0x8450, 0x900);
    f_.next = kHeapBase;
    const CallResult r = Call(game::kDataLoad, {}, Returns::kWord);
    EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + 0x8450, 0x900), std::vector<u8>(0x900, 0xcd));
    EXPECT_EQ(Get8(game::kMenuDataBlock1Variant), static_cast<u8>(r.v0));
  }
  EXPECT_EQ(s_.Calls(game::kReadWhole).size(), 2u * 16);
}

TEST_F(MenuDataLoad, TheFirstSwitchGoesWhereverItsTableWordSays) {
  // Kind 0's word names slot 13's body, and kind 13 is empty: slot 13 gets kind 0's record, with
  // the bytes past its length from what its working record held.
  Put32(0x004355a0, kFirstBodies[13]);
  Put32(game::kMenuDataBlock0 + 0x8000 + 60 + 4 * 13, 0xffffffff);
  Put32(game::kMenuState, 0);
  Call(game::kDataLoad);
  const std::vector<u8> cut = CutRecord(KindFile(4000, 0, false), 0, std::vector<u8>(0xb0, 0xcd));
  EXPECT_EQ(GetBytes(kWorking[13], 0xb0), cut);
  EXPECT_EQ(GetBytes(kWorking[13] + 0xb0, 0xb0), cut);
  EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kSlots[13], 0xb0), cut);
  EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kSlots[0], 0xa0), std::vector<u8>(0xa0, 0xcd)) << "slot 0 is not written";
  EXPECT_EQ(GetBytes(kWorking[0], 0x140), std::vector<u8>(0x140, 0xcd));
  // The body's calls stand at its own address + 8, + 16, ...
  const auto& cuts = s_.Calls(game::kCut);
  ASSERT_GE(cuts.size(), 4u);
  EXPECT_EQ(cuts[0].Ra(), kFirstBodies[13] + 24 + 8);
  EXPECT_EQ(cuts[0].Arg(0), kWorking[13]);
  EXPECT_EQ(cuts[1].Arg(0), kWorking[13] + 0xb0);
  EXPECT_EQ(cuts[2].Arg(0), kWorking[13] + 0x29);
  EXPECT_EQ(cuts[3].Arg(0), kWorking[13] + 0xb0 + 0x29);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(cuts[k].Ra(), kFirstBodies[13] + 32 + 8 * k) << "the cuts' own places";
}

// What a load left: v0, the record tables and both sets' fields from +0x8000, and the calls made
// since mark with their first three arguments.
std::string Left(const lifted::Context& ctx, const StandIns& s, size_t mark) {
  std::string out = std::to_string(static_cast<u32>(ctx.gpr[lifted::kV0]));
  u64 hash = 1469598103934665603ull;
  for (const auto& [from, length] : std::vector<std::pair<u32, u32>>{
           {0x004219a0, 0x1200}, {game::kMenuDataBlock0 + 0x8000, 0x2480}, {game::kMenuDataBlock1 + 0x8000, 0x2480}}) {
    for (u8 b : GetBytes(from, length)) hash = (hash ^ b) * 1099511628211ull;
  }
  // The heap blocks the set's words name.
  std::vector<u32> blocks;
  for (u32 w = 0; w < 29; ++w) blocks.push_back(Get32(game::kMenuDataBlock0 + 0xa2f0 + 4 * w));
  for (u32 n = 0; n < 11; ++n) blocks.push_back(Get32(game::kMenuDataBlock0 + 0x8100 + 80 * n));
  for (u32 block : blocks) {
    if (block < kHeapBase || block >= 0x01C00000) continue;
    for (u8 b : GetBytes(block, 0x100)) hash = (hash ^ b) * 1099511628211ull;
  }
  out += " " + std::to_string(hash);
  std::map<u32, size_t> seen;
  for (size_t i = 0; i < s.Order().size(); ++i) {
    const u32 a = s.Order()[i];
    const size_t n = seen[a]++;
    if (i < mark) continue;
    const RecordedCall& call = s.Calls(a)[n];
    out += " " + std::to_string(a) + ":" + std::to_string(call.Arg(0)) + "," + std::to_string(call.Arg(1)) + "," +
           std::to_string(call.Arg(2));
  }
  return out;
}

TEST_F(MenuDataLoad, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // The copy as the routine does it (the sweep counts this routine's units alone).
  s_.Add(game::kMemCopy, [](lifted::Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    PutBytes(to, GetBytes(from, static_cast<u32>(c.gpr[lifted::kA2])));
    c.gpr[lifted::kV0] = c.gpr[lifted::kA0];
  });
  const auto units = BudgetSweep(
      [this](lifted::Context& ctx) {
        Lay();
        Put32(game::kMenuState, 6);
        const size_t mark = s_.Order().size();
        CallGuest(ctx, game::kDataLoad, Returns::kWord);
        return Left(ctx, s_, mark);
      },
      game::kDataLoad, game::kFrameStart);
  // The entry's stretch comes first, one unit an instruction up to the first body.
  ASSERT_GT(units.size(), 439u);
  for (u32 i = 0; i < 439; ++i) ASSERT_EQ(units[i], game::kDataLoad + 4 * i);
  // Each body of a kind with a part is charged from its first instruction on; the others never.
  for (u32 k = 0; k < 14; ++k) {
    const bool first = std::find(units.begin(), units.end(), kFirstBodies[k]) != units.end();
    const bool second = std::find(units.begin(), units.end(), kSecondBodies[k]) != units.end();
    EXPECT_EQ(first, kSet0Parts[k] != kEmpty) << k;
    EXPECT_EQ(second, kSet1Parts[k] != kEmpty) << k;
  }
}

}  // namespace
}  // namespace zo2zori::testing
