// The two menu heaps at their interface (reset, allocation, release): random allocate and release
// sequences over both heaps against the independent model (001b3380_heap_model.py), every word of
// the regions, HeapRecords and heap words compared and nothing else touched; then the worked
// cases: unit counts, the first block cut from the region's end, the exact fit, the three-way
// merge, foreign addresses and the reset.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRover1 = 0x00441474, kFlag1 = 0x0044147C;
constexpr u32 kRecord1 = 0x01D1D9C0;
constexpr u32 kWork = 0x01000000;  // the menu work block: heap 0 at +0, heap 1 at +0x200000
constexpr u32 kRegion0 = kWork, kRegion1 = kWork + 0x200000, kWorkEnd = kWork + 0x980000;

std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

void SetRegions() {
  Put32(game::kHeap0RegionStart, kRegion0);
  Put32(game::kHeap1RegionStart, kRegion1);
}

u32 Allocate(u32 bytes, u32 heap) { return Call(game::kHeapAlloc, {bytes, heap}, Returns::kWord).v0; }
void Release(u32 address) { Call(game::kFree, {Arg32(address)}); }

// Every non-zero word of the heaps' memory: address, value, ...
std::vector<u32> NonZeroWords() {
  std::vector<u32> out;
  const std::pair<u32, u32> ranges[] = {{game::kHeap0RegionStart, 8},
                                        {game::kRovers, 16},
                                        {kWork, kWorkEnd - kWork},
                                        {game::kHeapRecords, 128}};  // in address order
  for (const auto& [from, length] : ranges) {
    for (u32 a = from; a < from + length; a += 4) {
      if (const u32 v = Get32(a); v != 0) {
        out.push_back(a);
        out.push_back(v);
      }
    }
  }
  return out;
}

std::vector<std::vector<u32>> HeapModel(const std::vector<std::string>& commands) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001b3380_heap_model.py", commands);
}

// One random sequence of allocations (heap 0 or 1, mostly small, some large), releases of live
// blocks, releases of foreign addresses and resets, run on the guest and given to the model.
void RunRandomSequence(unsigned seed) {
  Rows rows({game::kHeapReset, game::kHeapAlloc, game::kFree});
  {
    SetRegions();
    MemorySnapshot snapshot({{0x00400000, 0x00100000}, {kWork, kWorkEnd - kWork}, {game::kPackSlots, 0x10000}});
    std::mt19937 random(seed);
    std::vector<std::string> commands = {"region " + Hex(kRegion0) + " " + Hex(kRegion1)};
    std::vector<u32> results = {0};
    std::vector<u32> live;
    for (int step = 0; step < 400; ++step) {
      const u32 pick = random() % 100;
      if (pick < 50 || live.empty()) {
        const u32 heap = random() % 2;
        const u32 bytes = random() % 8 == 0 ? random() % 40000 : random() % 600;
        commands.push_back("alloc " + Hex(bytes) + " " + Hex(heap));
        results.push_back(Allocate(bytes, heap));
        live.push_back(results.back());
      } else if (pick < 94) {
        const size_t k = random() % live.size();
        commands.push_back("free " + Hex(live[k]));
        Release(live[k]);
        results.push_back(0);
        live.erase(live.begin() + static_cast<long>(k));
      } else if (pick < 98) {
        // Addresses outside both regions: 0, below, just past heap 1, a HeapRecord.
        const u32 foreign[] = {0, kWork - 4, kWorkEnd, game::kHeapRecords, kRecord1};
        const u32 a = foreign[random() % 5];
        commands.push_back("free " + Hex(a));
        Release(a);
        results.push_back(0);
      } else {
        commands.push_back("reset");
        Call(game::kHeapReset);
        results.push_back(0);
        live.clear();
      }
    }
    commands.push_back("dump");
    const auto model = HeapModel(commands);
    for (size_t i = 0; i + 1 < commands.size(); ++i) {
      ASSERT_EQ(model[i].size(), 1u) << commands[i];
      EXPECT_EQ(results[i], model[i][0]) << "step " << i << ": " << commands[i];
    }
    EXPECT_EQ(NonZeroWords(), model.back());
    EXPECT_EQ(
        snapshot.ChangesOutside(
            {{game::kHeap0RegionStart, 8}, {game::kRovers, 16}, {game::kHeapRecords, 128}, {kWork, kWorkEnd - kWork}}),
        "");
  }
}

TEST(MenuHeaps, RandomSequencesOverBothHeapsMatchTheModelWordForWord) { RunRandomSequence(1); }
TEST(MenuHeaps, AnotherRandomSequenceMatchesTheModelWordForWord) { RunRandomSequence(2); }

TEST(MenuHeaps, RequestsTakeWholeUnitsPlusAHeaderCutFromTheRegionsEnd) {
  Rows rows({game::kHeapReset, game::kHeapAlloc, game::kFree});
  struct Case {
    u32 bytes, heap, units;
  };
  const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {64, 0, 2}, {65, 0, 3}, {100, 0, 3}, {100, 1, 3}, {0x3F, 1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.bytes) + " bytes, heap " + std::to_string(k.heap));
    Call(game::kHeapReset);
    SetRegions();
    Poison(game::kHeapRecords, 128);
    const u32 region = k.heap == 0 ? kRegion0 : kRegion1;
    const u32 units = k.heap == 0 ? 0x8000 : 0x1E000;
    const u32 got = Allocate(k.bytes, k.heap);
    EXPECT_EQ(got, region + units * 64 - k.units * 64 + 64);
    EXPECT_EQ(Get32(got - 64 + 4), k.units) << "the block's size word";
    EXPECT_EQ(Get32(region + 4), units - k.units) << "the front block keeps the rest";
    const u32 record = game::kHeapRecords + 64 * k.heap;
    EXPECT_EQ(Get32(record + 4), 0u);
    EXPECT_EQ(Get32(record + 0), region) << "the ring: record -> front block -> record";
    EXPECT_EQ(Get32(region + 0), record);
    EXPECT_EQ(Get32(game::kRovers + 4 * k.heap), record);
    EXPECT_EQ(Get32(game::kRegionAdded + 4 * k.heap), 1u);
    EXPECT_EQ(Get32(game::kHeapRecords + 64 * (1 - k.heap) + 4), 0xCDCDCDCDu) << "the other heap untouched";
    EXPECT_EQ(Get32(game::kRovers + 4 * (1 - k.heap)), 0u);
  }
}

TEST(MenuHeaps, TheFirstAllocationHandsTheRegionOverThroughTheRelease) {
  Rows rows({game::kHeapAlloc});
  SetRegions();
  StandIns stand_ins;
  // The release as it would link the region's one block into the ring of the record.
  stand_ins.Add(game::kFree, [](lifted::Context&) {
    Put32(game::kHeapRecords, kRegion0);
    Put32(kRegion0, game::kHeapRecords);
  });
  const u32 got = Allocate(100, 0);
  EXPECT_EQ(got, kRegion0 + 0x1FFF80);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFree}));
  const RecordedCall& call = stand_ins.Calls(game::kFree)[0];
  EXPECT_EQ(call.Arg(0), kRegion0 + 64);
  EXPECT_EQ(call.Ra(), 0x001B3530u);
  EXPECT_EQ(Get32(kRegion0 + 4), 0x7FFDu);
}

TEST(MenuHeaps, SuccessiveBlocksGoDownExactFitsUnlinkAndFreesMergeBothWays) {
  Rows rows({game::kHeapReset, game::kHeapAlloc, game::kFree});
  SetRegions();
  const u32 a = Allocate(100, 0), b = Allocate(200, 0), c = Allocate(64, 0), d = Allocate(1, 0);
  EXPECT_EQ(a, kRegion0 + 0x1FFF80);
  EXPECT_EQ(b, a - 5 * 64);
  EXPECT_EQ(c, b - 2 * 64);
  EXPECT_EQ(d, c - 2 * 64);
  Release(b);
  EXPECT_EQ(Get32(b - 64 + 4), 5u);
  Release(a);
  Release(c);
  EXPECT_EQ(Get32(c - 64 + 4), 2u + 5u + 3u) << "c, b and a merged into one free block";
  // The ring: record -> front block -> merged block -> record, in address order.
  EXPECT_EQ(Get32(game::kHeapRecords), kRegion0);
  EXPECT_EQ(Get32(kRegion0), c - 64);
  EXPECT_EQ(Get32(c - 64), game::kHeapRecords);
  Release(d);
  EXPECT_EQ(Get32(kRegion0 + 4), 0x8000u) << "everything merged back into the front block";
  EXPECT_EQ(Get32(kRegion0), game::kHeapRecords);

  // An exact fit of the whole region takes it and unlinks it; the header keeps its size word.
  Call(game::kHeapReset);
  const u32 whole = Allocate((0x8000 - 1) * 64, 0);
  EXPECT_EQ(whole, kRegion0 + 64);
  EXPECT_EQ(Get32(kRegion0 + 4), 0x8000u);
  EXPECT_EQ(Get32(game::kHeapRecords), game::kHeapRecords) << "the ring is the record alone";
}

TEST(MenuHeaps, ForeignAddressesChangeNothingAndTheResetStartsAfresh) {
  Rows rows({game::kHeapReset, game::kHeapAlloc, game::kFree});
  SetRegions();
  const u32 a = Allocate(300, 0);
  Allocate(300, 1);
  MemorySnapshot snapshot({{0x00440000, 0x2000}, {kWork, kWorkEnd - kWork}, {game::kHeapRecords, 128}});
  for (const u32 foreign : {0u, kWork - 64, kWorkEnd, kWorkEnd + 64, game::kHeapRecords, kRecord1, 0xFFFFFFC0u}) {
    Release(foreign);
  }
  EXPECT_EQ(snapshot.Describe(), "");
  Put32(kFlag1, 0x77);
  Put32(kRover1, 0x1234);
  Call(game::kHeapReset);
  EXPECT_EQ(Get32(game::kRovers), 0u);
  EXPECT_EQ(Get32(kRover1), 0u);
  EXPECT_EQ(Get32(game::kRegionAdded), 0u);
  EXPECT_EQ(Get32(kFlag1), 0u);
  EXPECT_EQ(Get32(game::kHeap0RegionStart), kRegion0) << "the region starts stay";
  EXPECT_EQ(Get32(a - 64 + 4), 6u) << "the blocks are abandoned, not touched";
  // The next allocation hands the region over again.
  EXPECT_EQ(Allocate(300, 0), a);
  EXPECT_EQ(Get32(kRegion0 + 4), 0x8000u - 6u);
}

}  // namespace
}  // namespace zo2zori::testing
