// Tests of the stage area visibility of the slice generated/guest/lifted_001/00128350.cpp: the
// area list lengths, the mission update (only on a changed area) and the versus update (every
// call) of the out-of-area flags, and the area test, on a four-area stage of five objects whose
// expected flags are worked out by hand from the lists.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kMission = 0x0012C388, kVersus = 0x0012C458, kTest = 0x0012C520;
constexpr u32 kBlock = 0x01000000, kAreas = kBlock + 0x66280;
constexpr u32 kObjects = 0x01C00000, kEntries = 0x01C10000;
constexpr u32 kViewer = 0x002C2B00 + 384;  // player 1's machine record

// Area lists: 0 -> {1}; 1 -> empty; 2 -> {0, 3}; 3 -> thirty 3s then 1 (no end mark, byte +30
// the last element). Objects 0-4 lie in areas 0, 1, 2, 3, 0.
const std::vector<u16> kFlagWords = {0x8001, 0x0020, 0x0000, 0x0022, 0x4000};
const std::vector<u8> kObjectAreas = {0, 1, 2, 3, 0};

std::vector<u8> AreaEntry(std::vector<u8> list, u8 length) {
  list.resize(31, 0xFF);
  list.push_back(length);
  return list;
}

void Stage(bool lengths_set) {
  Put32(game::kStageData, kBlock);
  Put32(game::kObjectTableWord, kObjects);
  PutRecord(kBlock, {U16(0, 5), U16(10, 4)});
  std::vector<u8> thirty(30, 3);
  thirty.push_back(1);
  PutBytes(kAreas, AreaEntry({1, 0xFF}, lengths_set ? 1 : 0x77));
  PutBytes(kAreas + 32, AreaEntry({0xFF, 2, 0xFF}, lengths_set ? 0 : 0x77));
  PutBytes(kAreas + 64, AreaEntry({0, 3, 0xFF}, lengths_set ? 2 : 0x77));
  PutBytes(kAreas + 96, AreaEntry(thirty, lengths_set ? 31 : 0x77));
  for (u32 k = 0; k < 5; ++k) {
    PutRecord(kObjects + 384 * k, {U16(2, kFlagWords[k]), U32(188, kEntries + 128 * k)});
    PutRecord(kEntries + 128 * k, {U8(60, kObjectAreas[k]), U8(61, 0xEE)});
  }
}

std::vector<u16> Flags() {
  std::vector<u16> f;
  for (u32 k = 0; k < 5; ++k) f.push_back(Get16(kObjects + 384 * k + 2));
  return f;
}

TEST(StageAreas, TheListLengthsCountUpToTheFirstEndMarkAtMostThirtyOne) {
  GuestTable table;
  AddGameRow(table, game::kAreaTable);
  table.Register();
  Stage(false);
  // A fifth entry past the area count and a list whose end mark sits at byte +30.
  PutBytes(kAreas + 128, AreaEntry({4, 4}, 0x77));
  PutRecord(kBlock, {U16(10, 4)});
  MemorySnapshot snap({{kAreas, 32 * 6}, {kBlock, 16}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kAreaTable);
  EXPECT_EQ((std::vector<u8>{Get8(kAreas + 31), Get8(kAreas + 63), Get8(kAreas + 95), Get8(kAreas + 127)}),
            (std::vector<u8>{1, 0, 2, 31}));
  EXPECT_EQ(Get8(kAreas + 159), 0x77) << "areas past the count are left alone";
  EXPECT_EQ(snap.ChangesOutside({{kAreas + 31, 1}, {kAreas + 63, 1}, {kAreas + 95, 1}, {kAreas + 127, 1}}), "");

  std::vector<u8> at30(30, 2);
  at30.push_back(0xFF);
  PutBytes(kAreas, AreaEntry(at30, 0x77));
  PutRecord(kBlock, {U16(10, 1)});
  CallGuest(ctx, game::kAreaTable);
  EXPECT_EQ(Get8(kAreas + 31), 30);
  PutRecord(kBlock, {U16(10, 0)});
  Put8(kAreas + 31, 0x55);
  CallGuest(ctx, game::kAreaTable);
  EXPECT_EQ(Get8(kAreas + 31), 0x55) << "no areas: nothing is measured";
}

struct UpdateCase {
  u16 viewer_object;  // index of the stage object giving the viewer's area
  u16 cached;         // the viewer record's +260 before the call
  std::vector<u16> mission_flags;
  u16 mission_cached;
  std::vector<u16> versus_flags;  // and +260 afterwards: the area, unless its list is empty
  u16 versus_cached;
};

TEST(StageAreas, TheUpdatesFlagTheObjectsOutsideTheViewersAreaAndItsList) {
  const std::vector<u16> unchanged = kFlagWords;
  const std::vector<u16> in0 = {0x8001, 0x0000, 0x0020, 0x0022, 0x4000};  // active {0, 1}
  const std::vector<u16> in2 = {0x8001, 0x0020, 0x0000, 0x0002, 0x4000};  // active {2, 0, 3}
  const std::vector<u16> in3 = {0x8021, 0x0000, 0x0020, 0x0002, 0x4020};  // active {3, 1}
  // clang-format off
  const std::vector<UpdateCase> cases = {
      {0, 7, in0, 0, in0, 0},
      {4, 7, in0, 0, in0, 0},  // the same area through another object
      {2, 0, in2, 2, in2, 2},
      {3, 0, in3, 3, in3, 3},
      {2, 2, unchanged, 2, in2, 2},         // cached area current: the mission update skips
      {1, 0, unchanged, 0, unchanged, 0},   // empty list: nothing changes, cache kept
  };
  // clang-format on
  for (u32 routine : {kMission, kVersus}) {
    for (const UpdateCase& k : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << "routine 0x" << routine << std::dec << ", viewer object "
                                      << k.viewer_object << ", cached " << k.cached);
      GuestTable table;
      AddGameRow(table, routine);
      table.Register();
      StandIns stand_ins;
      stand_ins.Strict({routine});
      Stage(true);
      PutRecord(kViewer, {U16(260, k.cached), U16(262, 0xABCD), U16(280, k.viewer_object)});
      MemorySnapshot snap({{kObjects, 384 * 5}, {kEntries, 128 * 5}, {kBlock, 16}, {kAreas, 128}, {kViewer, 384}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kViewer});
      CallGuest(ctx, routine);
      const bool mission = routine == kMission;
      EXPECT_EQ(Flags(), mission ? k.mission_flags : k.versus_flags);
      EXPECT_EQ(Get16(kViewer + 260), mission ? k.mission_cached : k.versus_cached);
      EXPECT_EQ(snap.ChangesOutside({{kObjects + 2, 2}, {kObjects + 386, 2}, {kObjects + 770, 2}, {kObjects + 1154, 2},
                                     {kObjects + 1538, 2}, {kViewer + 260, 2}}),
                "");
    }
  }
}

TEST(StageAreas, TheVersusUpdateStoresTheAreaEvenWithoutObjects) {
  GuestTable table;
  AddGameRow(table, kVersus);
  table.Register();
  Stage(true);
  PutRecord(kBlock, {U16(0, 0)});
  PutRecord(kViewer, {U16(260, 9), U16(280, 3)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kViewer});
  CallGuest(ctx, kVersus);
  EXPECT_EQ(Get16(kViewer + 260), 3u);
  EXPECT_EQ(Flags(), kFlagWords);
}

TEST(StageAreas, TheAreaTestAnswersForOneRecordAndViewer) {
  struct Case {
    u16 viewer_object;
    u8 area;  // of the record tested
    u64 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 1}, {0, 1, 1}, {0, 2, 0}, {0, 3, 0},  // area 0: {0, 1}
      {2, 2, 1}, {2, 3, 1}, {2, 1, 0},             // the viewer's own area, not in its own list
      {3, 1, 1}, {3, 0, 0},                        // byte +30 is the last list element
      {1, 1, 0x66280 + 32}, {1, 2, 0x66280 + 32},  // empty list
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "viewer object " << k.viewer_object << ", area " << int(k.area));
    GuestTable table;
    AddGameRow(table, kTest);
    table.Register();
    Stage(true);
    constexpr u32 record = 0x01C20000, entry = 0x01C20200;
    PutRecord(record, {U32(188, entry)});
    PutRecord(entry, {U8(60, k.area)});
    PutRecord(kViewer, {U16(280, k.viewer_object)});
    MemorySnapshot snap({{kObjects, 384 * 5}, {kViewer, 384}, {kAreas, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, kViewer});
    EXPECT_EQ(CallGuest(ctx, kTest, Returns::kWord).v0, k.v0);
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
