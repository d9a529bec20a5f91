// The resource packs at their interface: entry count and entry address over fixture packs laid
// after the entry table's layout; the pack slot fill, the single-entry load and the file-region
// load with a recording file load (its registers, call sites and order), the single-entry load
// also with the real heap allocation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSlotFill = 0x001B3400;
constexpr u32 kEntryLoad = 0x001B3488;

// A pack at base: the count word at +12, entry i's length at +16 + 16i and offset at +20 + 16i;
// the header's other words and each entry's last 8 bytes hold noise the routines must not read.
void PutPack(u32 base, u32 count, const std::vector<std::pair<u32, u32>>& entries) {
  Poison(base, 16 + 16 * static_cast<u32>(entries.size()), 0xEE);
  Put32(base + 12, count);
  for (size_t i = 0; i < entries.size(); ++i) {
    Put32(base + 16 + 16 * static_cast<u32>(i), entries[i].first);
    Put32(base + 20 + 16 * static_cast<u32>(i), entries[i].second);
  }
}

TEST(ResourcePacks, CountAndEntryAddressesFollowTheEntryTable) {
  Rows rows({game::kPackCount, game::kPackEntry});
  const u32 pack = 0x00800000;
  PutPack(pack, 3, {{0x100, 0x70}, {0x20, 0}, {0x8, 0x40}});
  EXPECT_EQ(Call(game::kPackCount, {pack}, Returns::kWord).v0, 3u);
  struct Case {
    u32 index, want;
  };
  for (const Case& k : {Case{2, pack + 0x40}, Case{1, pack}, Case{0, pack + 0x70}}) {
    EXPECT_EQ(Call(game::kPackEntry, {pack, k.index}, Returns::kWord).v0, k.want) << "entry " << k.index;
  }
  // A count with its top bit set comes back sign-extended; an offset wraps on 32 bits.
  PutPack(pack, 0x80000001u, {{0, 0xFF900000u}});
  const CallResult count = Call(game::kPackCount, {pack}, Returns::kWord);
  EXPECT_EQ(count.ctx.gpr[lifted::kV0], 0xFFFFFFFF80000001ull);
  EXPECT_EQ(Call(game::kPackEntry, {pack, 0}, Returns::kWord).v0, 0x00100000u);
}

TEST(ResourcePacks, SlotFillLoadsTheTableThenCopiesTheCallersName) {
  Rows rows({kSlotFill});
  StandIns stand_ins;
  stand_ins.Add(game::kNamedRead, StandIns::Returns(8192));
  stand_ins.Add(game::kStringCopy, StandIns::Returns(0));
  const u32 name = 0x00810000;
  for (const u32 slot : {0u, 4u}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const size_t before = stand_ins.Order().size();
    const CallResult r = Call(kSlotFill, {slot, name}, Returns::kWord);
    const u32 start = game::kPackSlots + 0x2080 * slot;
    EXPECT_EQ(r.v0, start + 0x2000);
    ASSERT_EQ(stand_ins.Order().size(), before + 2);
    EXPECT_EQ(stand_ins.Order()[before], game::kNamedRead);
    EXPECT_EQ(stand_ins.Order()[before + 1], game::kStringCopy);
    const RecordedCall& load = stand_ins.Calls(game::kNamedRead).back();
    EXPECT_EQ(load.Arg(0), name);
    EXPECT_EQ(load.Arg(1), start);
    EXPECT_EQ(load.Arg(2), 0u);
    EXPECT_EQ(load.Arg(3), 0u);
    EXPECT_EQ(load.Arg(4), 8192u);
    EXPECT_EQ(load.Ra(), 0x001B3410u);
    const RecordedCall& copy = stand_ins.Calls(game::kStringCopy).back();
    EXPECT_EQ(copy.Arg(0), start + 0x2000);
    EXPECT_EQ(copy.Arg(1), name);
    EXPECT_EQ(copy.Ra(), 0x001B3418u);
  }
  EXPECT_EQ(game::kPackSlots + 0x2080 * 4 + 0x2000, 0x01D1D900u) << "slot 4's name field";
}

TEST(ResourcePacks, RegionLoadPassesOffsetAndCountToTheFileLoad) {
  Rows rows({game::kRegionLoad});
  StandIns stand_ins;
  stand_ins.Add(game::kNamedRead, StandIns::Returns(0x1234));
  const CallResult r = Call(game::kRegionLoad, {0x00810000, 0x00820000, 0x40, 0x300}, Returns::kWord);
  EXPECT_EQ(r.v0, 0x1234u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kNamedRead}));
  const RecordedCall& load = stand_ins.Calls(game::kNamedRead)[0];
  EXPECT_EQ(load.Arg(0), 0x00810000u);
  EXPECT_EQ(load.Arg(1), 0x00820000u);
  EXPECT_EQ(load.Arg(2), 0u);
  EXPECT_EQ(load.Arg(3), 0x40u);
  EXPECT_EQ(load.Arg(4), 0x300u);
  EXPECT_EQ(load.Ra(), 0x001B33E8u);
}

TEST(ResourcePacks, EntryLoadAllocatesFromHeap0AndReadsTheEntrysRegion) {
  // With stand-ins for both callees: the arguments and their order.
  {
    Rows rows({kEntryLoad});
    StandIns stand_ins;
    stand_ins.Add(game::kHeapAlloc, StandIns::Returns(0x00900040));
    stand_ins.Add(game::kRegionLoad, StandIns::Returns(0));
    PutPack(game::kPackSlots + 0x2080 * 2, 4, {{1, 1}, {2, 2}, {3, 3}, {0x150, 0x3F0}});
    const CallResult r = Call(kEntryLoad, {2, 3}, Returns::kWord);
    EXPECT_EQ(r.v0, 0x00900040u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kHeapAlloc, game::kRegionLoad}));
    const RecordedCall& allocate = stand_ins.Calls(game::kHeapAlloc)[0];
    EXPECT_EQ(allocate.Arg(0), 0x150u);
    EXPECT_EQ(allocate.Arg(1), 0u);
    EXPECT_EQ(allocate.Ra(), 0x001B3498u);
    const RecordedCall& load = stand_ins.Calls(game::kRegionLoad)[0];
    EXPECT_EQ(load.Arg(0), game::kPackSlots + 0x2080 * 2 + 0x2000);
    EXPECT_EQ(load.Arg(1), 0x00900040u);
    EXPECT_EQ(load.Arg(2), 0x3F0u);
    EXPECT_EQ(load.Arg(3), 0x150u);
    EXPECT_EQ(load.Ra(), 0x001B34A0u);
  }
}

TEST(ResourcePacks, EntryLoadChainsThroughTheRealHeapAndRegionLoad) {
  Rows rows({kEntryLoad, game::kHeapAlloc, game::kFree, game::kRegionLoad});
  StandIns stand_ins;
  stand_ins.Add(game::kNamedRead, StandIns::Returns(0x150));
  Put32(game::kHeap0RegionStart, 0x01000000);
  Put32(game::kHeap1RegionStart, 0x01200000);
  PutPack(game::kPackSlots, 1, {{0x150, 0x3F0}});
  const u32 block = Call(kEntryLoad, {0, 0}, Returns::kWord).v0;
  // 0x150 bytes: 6 data units and the header, cut from the end of heap 0's region.
  EXPECT_EQ(block, 0x01000000u + 0x200000 - 7 * 64 + 64);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kNamedRead}));
  const RecordedCall& load = stand_ins.Calls(game::kNamedRead)[0];
  EXPECT_EQ(load.Arg(0), game::kPackSlots + 0x2000);
  EXPECT_EQ(load.Arg(1), block);
  EXPECT_EQ(load.Arg(3), 0x3F0u);
  EXPECT_EQ(load.Arg(4), 0x150u);
}

}  // namespace
}  // namespace zo2zori::testing
