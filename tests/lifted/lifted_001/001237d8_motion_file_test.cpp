// Tests of the motion tables of the geometry slice (generated/guest/lifted_001/001237d8.cpp): the
// motion-file loader with its block builder run for real over a small two-block file (the table,
// the model heap, the relocated key arrays, the part records of the last block and the
// mesh-to-part entries), the empty file, an image attached a second time without relocation,
// the stand-alone block builder, and the guarded entries. Expected records are worked out by hand
// from the fixture's layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

constexpr u32 kStandAlone = 0x001269A0;
constexpr u32 kGuardAppend = 0x00126618, kGuardLoad = 0x00126CC0;
constexpr u32 kFile = 0x00800000, kObject = 0x00810000, kMeshParts = 0x00811000;
constexpr u32 kHeapStart = 0x00820008;  // not aligned: the table goes to 0x820010

// The file: N = 2, rows of 16 bytes, then the blocks.
//  block 1 (2 parts): track 0 (1 key, id 7, number 20, child = track 1), track 1 (0 keys, id 8,
//    number 21, key array = the key of track 0).
//  block 2 (3 parts): track 0 (2 keys, id 9, number 30, child = track 2, sibling = track 1),
//    track 1 (0 keys, id 7, number 31, key array = track 0's second key), track 2 (1 key, id 10,
//    number 32).
constexpr u32 kBlock1 = kFile + 16 + 32;
constexpr u32 kBlock1Keys = kBlock1 + 16 + 2 * 48;
constexpr u32 kBlock1End = kBlock1Keys + 128;
constexpr u32 kBlock2 = kBlock1End;
constexpr u32 kBlock2Keys = kBlock2 + 16 + 3 * 48;
constexpr u32 kBlock2End = kBlock2Keys + 3 * 128;

void PutTrack(u32 track, u16 keys, u8 id, u8 number, u32 key_offset, u32 child, u32 sibling) {
  Put16(track, keys);
  Put8(track + 2, id);
  Put8(track + 3, number);
  Put32(track + 4, key_offset);
  Put32(track + 8, child);
  Put32(track + 12, sibling);
}

// A key whose position quadword (+16) and angle quadword (+64) tell the key apart.
void PutKey(u32 key, u32 tag) {
  Put128(key + 16, 0x1000000000000000ull | tag, 0x1100000000000000ull | tag);
  Put128(key + 64, 0x2000000000000000ull | tag, 0x2200000000000000ull | tag);
}

void LayFile() {
  Poison(kFile, kBlock2End - kFile + 64, 0x77);
  Put32(kFile, 2);
  Put16(kBlock1 + 8, 2);
  Put32(kBlock1 + 12, 40);
  PutTrack(kBlock1 + 16, 1, 7, 20, kBlock1Keys - kBlock1, 64, 0);
  PutTrack(kBlock1 + 64, 0, 8, 21, kBlock1Keys - kBlock1, 0, 0);
  PutKey(kBlock1Keys, 0x11);
  Put16(kBlock2 + 8, 3);
  Put32(kBlock2 + 12, 50);
  PutTrack(kBlock2 + 16, 2, 9, 30, kBlock2Keys - kBlock2, 112, 64);
  PutTrack(kBlock2 + 64, 0, 7, 31, kBlock2Keys + 128 - kBlock2, 0, 0);
  PutTrack(kBlock2 + 112, 1, 10, 32, kBlock2Keys + 256 - kBlock2, 0, 0);
  PutKey(kBlock2Keys, 0x21);
  PutKey(kBlock2Keys + 128, 0x22);
  PutKey(kBlock2Keys + 256, 0x23);
}

// The object: no part array yet; mesh-to-part entries with ids 7, 10, 99 and an entry already
// resolved (id 9 with its flag set).
void LayObject(u16 flags) {
  Poison(kObject, 512, 0x00);
  Put16(kObject + 168, flags);
  Put16(kObject + 6, 4);
  Put32(kObject + 180, kMeshParts);
  const u32 ids[4] = {7, 10, 99, 9};
  for (u32 j = 0; j < 4; ++j) {
    Put64(kMeshParts + 16 * j, 0xABABABABABABABABull);
    Put32(kMeshParts + 16 * j + 8, ids[j]);
    Put32(kMeshParts + 16 * j + 12, j == 3 ? 1 : 0);
  }
}

// A model of the part array placement: at a0 aligned up to 16, stored at object +160; v0 = the
// array's end.
void PlacesParts(Context& c) {
  const u32 at = (static_cast<u32>(c.gpr[lifted::kA0]) + 15) & ~15u;
  const u32 object = static_cast<u32>(c.gpr[lifted::kA1]);
  Put32(object + 160, at);
  c.gpr[lifted::kV0] = at + 256 * Get16(object + 4);
}

constexpr std::initializer_list<u32> kLoaderRows = {game::kModelHeader, game::kAppendBlock, kStandAlone,
                                                    kGuardAppend,       kGuardLoad,         game::kZeroWords};

TEST(MotionFile, LoadsEveryBlockIntoAFreshTable) {
  Rows rows(kLoaderRows);
  LayFile();
  LayObject(0x4000);
  Put32(game::kHeapWord, game::kAreaRecord);
  Put32(game::kAreaRecord + 8, kHeapStart);
  constexpr u32 kTable = 0x00820010;
  Poison(kTable, 768, 0xEE);
  StandIns stand_ins;
  stand_ins.Add(game::kPlaceParts, PlacesParts);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kFile, kObject, 1});
  const GuestResult r = CallGuest(ctx, game::kModelHeader, Returns::kWord);
  EXPECT_EQ(r.v0, kBlock2End);
  EXPECT_EQ(heads.Count(0x126DC4), 2u) << "one pass per block";
  EXPECT_EQ(Get32(kObject + 164), kTable);
  // The table: slot 0 = block 1, slot 1 = block 2, count 2, current 1 at frame 0, the rest zero.
  for (u32 i = 0; i < 768; i += 4) {
    u32 expected = 0;
    if (i == 0) expected = kBlock1;
    if (i == 4) expected = kBlock2;
    if (i == 376) expected = kBlock1 + 16;
    if (i == 380) expected = kBlock2 + 16;
    if (i == 752) expected = 0x00000102;  // count 2, current 1, frame 0
    EXPECT_EQ(Get32(kTable + i), expected) << "table +" << i;
  }
  // The part array, placed from the heap after the table, once (block 2 finds it there).
  ASSERT_EQ(stand_ins.Calls(game::kPlaceParts).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kPlaceParts)[0].Arg(0), Arg32(kTable + 768));
  EXPECT_EQ(stand_ins.Calls(game::kPlaceParts)[0].Ra(), 0x126714u);
  const u32 parts = kTable + 768;
  EXPECT_EQ(Get32(game::kAreaRecord + 8), parts + 256 * 2) << "the heap moved past the table and block 1's array";
  EXPECT_EQ(Get16(kObject + 4), 3u) << "the part count of the last block";
  EXPECT_EQ(Get16(kObject + 168), 0x4001u);
  // The key arrays relocated in place.
  EXPECT_EQ(Get32(kBlock1 + 16 + 4), kBlock1Keys);
  EXPECT_EQ(Get32(kBlock1 + 64 + 4), kBlock1Keys);
  EXPECT_EQ(Get32(kBlock2 + 16 + 4), kBlock2Keys);
  EXPECT_EQ(Get32(kBlock2 + 64 + 4), kBlock2Keys + 128);
  EXPECT_EQ(Get32(kBlock2 + 112 + 4), kBlock2Keys + 256);
  EXPECT_EQ(Get32(kBlock2 + 112 + 8), 0u) << "child offsets are not relocated";
  EXPECT_EQ(Get32(kBlock2 + 16 + 8), 112u);
  // The part records: block 2's links, first pose and numbers.
  struct Part {
    u32 child, sibling, tag;
    u16 number;
  } expected[] = {{parts + 512, parts + 256, 0x21, 30}, {0, 0, 0x22, 31}, {0, 0, 0x23, 32}};
  for (u32 i = 0; i < 3; ++i) {
    const u32 part = parts + 256 * i;
    SCOPED_TRACE("part " + std::to_string(i));
    EXPECT_EQ(Get32(part + 160), expected[i].child);
    EXPECT_EQ(Get32(part + 164), expected[i].sibling);
    EXPECT_EQ(Get16(part + 170), expected[i].number);
    EXPECT_EQ(Get32(part + 172), 0u);
    EXPECT_EQ(Get128(part + 128),
              (std::pair<u64, u64>{0x1000000000000000ull | expected[i].tag, 0x1100000000000000ull | expected[i].tag}));
    EXPECT_EQ(Get128(part + 144),
              (std::pair<u64, u64>{0x2000000000000000ull | expected[i].tag, 0x2200000000000000ull | expected[i].tag}));
  }
  // Mesh-to-part entries: id 7 resolved by block 1 (track 0, number 20), id 10 by block 2
  // (number 32), id 99 left alone, the resolved entry not looked at again.
  const std::vector<std::pair<u32, u32>> entries = {{20, 1}, {32, 1}, {99, 0}, {9, 1}};
  for (u32 j = 0; j < 4; ++j) {
    EXPECT_EQ(Get32(kMeshParts + 16 * j + 8), entries[j].first) << j;
    EXPECT_EQ(Get32(kMeshParts + 16 * j + 12), entries[j].second) << j;
    EXPECT_EQ(Get64(kMeshParts + 16 * j), 0xABABABABABABABABull);
  }
}

TEST(MotionFile, LeavesTheMeshTableAloneWithoutItsFlagAndKeepsAnExistingPartArray) {
  Rows rows(kLoaderRows);
  LayFile();
  LayObject(0);
  constexpr u32 kParts = 0x00830000;
  Put32(kObject + 160, kParts);
  Put32(game::kHeapWord, game::kAreaRecord);
  Put32(game::kAreaRecord + 8, 0x00820000);
  StandIns stand_ins;
  stand_ins.Add(game::kPlaceParts, PlacesParts);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kFile, kObject, 1});
  CallGuest(ctx, game::kModelHeader, Returns::kWord);
  EXPECT_TRUE(stand_ins.Calls(game::kPlaceParts).empty());
  EXPECT_EQ(Get32(game::kAreaRecord + 8), 0x00820000u + 768) << "only the table came from the heap";
  EXPECT_EQ(Get32(kParts + 160), kParts + 512);
  EXPECT_EQ(Get32(kMeshParts + 8), 7u);
  EXPECT_EQ(Get32(kMeshParts + 12), 0u);
  // The same image attached again without relocation gives the same records.
  constexpr u32 kSecond = 0x00840000, kParts2 = 0x00850000;
  Poison(kSecond, 512, 0);
  Put32(kSecond + 160, kParts2);
  Context again = NewGuestContext();
  SetArgs(again, {kFile, kSecond, 0});
  EXPECT_EQ(CallGuest(again, game::kModelHeader, Returns::kWord).v0, kBlock2End);
  EXPECT_EQ(Get32(kBlock2 + 16 + 4), kBlock2Keys) << "not relocated twice";
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Get128(kParts2 + 256 * i + 128), Get128(kParts + 256 * i + 128)) << i;
    EXPECT_EQ(Get16(kParts2 + 256 * i + 170), Get16(kParts + 256 * i + 170)) << i;
  }
  EXPECT_EQ(Get32(kParts2 + 160), kParts2 + 512);
}

TEST(MotionFile, AnEmptyFileStillGetsAZeroedTable) {
  Rows rows(kLoaderRows);
  Put32(kFile, 0);
  LayObject(0);
  Put32(game::kHeapWord, game::kAreaRecord);
  Put32(game::kAreaRecord + 8, 0x00820000);
  Poison(0x00820000, 768, 0xEE);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kFile, kObject, 1});
  EXPECT_EQ(CallGuest(ctx, game::kModelHeader, Returns::kWord).v0, kFile + 16);
  EXPECT_EQ(Get32(kObject + 164), 0x00820000u);
  EXPECT_EQ(GetBytes(0x00820000, 768), std::vector<u8>(768, 0));
  EXPECT_EQ(Get32(game::kAreaRecord + 8), 0x00820000u + 768);
}

TEST(MotionFile, TheStandAloneBuilderMakesItsOwnTableAndPartArray) {
  Rows rows(kLoaderRows);
  LayFile();
  LayObject(0);  // no 0x4000 flag: it resolves the mesh entries all the same
  constexpr u32 kArea = 0x00860000;
  Put32(kArea, 0x00870004);
  StandIns stand_ins;
  stand_ins.Add(game::kPlaceParts, PlacesParts);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kBlock1, kObject, kArea});
  EXPECT_EQ(CallGuest(ctx, kStandAlone, Returns::kWord).v0, kBlock1End);
  constexpr u32 kTable = 0x00870010;
  EXPECT_EQ(Get32(kObject + 164), kTable);
  EXPECT_EQ(Get32(kTable), kBlock1);
  EXPECT_EQ(Get32(kTable + 376), kBlock1 + 16);
  EXPECT_EQ(Get8(kTable + 752), 1u);
  EXPECT_EQ(Get8(kTable + 753), 0u);
  ASSERT_EQ(stand_ins.Calls(game::kPlaceParts).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kPlaceParts)[0].Arg(0), Arg32(kTable + 768));
  EXPECT_EQ(stand_ins.Calls(game::kPlaceParts)[0].Ra(), 0x126A5Cu);
  const u32 parts = kTable + 768;
  EXPECT_EQ(Get32(kArea), parts + 512);
  EXPECT_EQ(Get32(kBlock1 + 16 + 4), kBlock1Keys) << "always relocated";
  EXPECT_EQ(Get32(parts + 160), parts + 256);
  EXPECT_EQ(Get16(parts + 170), 20u);
  EXPECT_EQ(Get16(parts + 256 + 170), 21u);
  EXPECT_EQ(Get32(kMeshParts + 8), 20u) << "id 7 resolved";
  EXPECT_EQ(Get32(kMeshParts + 12), 1u);
  EXPECT_EQ(Get32(kMeshParts + 16 + 12), 0u) << "id 10 is not in block 1";
  EXPECT_EQ(heads.Count(0x126A80), 2u) << "one pass per part";
}

TEST(MotionFile, GuardedEntriesPrintAndReturnTheirA1) {
  Rows rows(kLoaderRows);
  struct Case {
    u32 entry, check_ra, message, print_ra;
  } cases[] = {{kGuardAppend, 0x12663C, 0x433920, 0x12664C}, {kGuardLoad, 0x126CE4, 0x433938, 0x126CF4}};
  for (const Case& k : cases) {
    StandIns stand_ins;
    stand_ins.Add(game::kAlwaysOne, StandIns::Returns(1));
    stand_ins.Add(game::kPrintf, StandIns::Returns(0x55));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0xDEAD, kFile, kObject, 1});
    EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).v0, kFile);
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kAlwaysOne, game::kPrintf}));
    EXPECT_EQ(stand_ins.Calls(game::kAlwaysOne)[0].Ra(), k.check_ra);
    EXPECT_EQ(stand_ins.Calls(game::kAlwaysOne)[0].Arg(1), Arg32(kFile)) << "the registers as received";
    const RecordedCall& print = stand_ins.Calls(game::kPrintf)[0];
    EXPECT_EQ(print.Arg(0), Arg32(k.message));
    EXPECT_EQ(print.Arg(1), Arg32(kFile));
    EXPECT_EQ(print.Arg(2), Arg32(kObject));
    EXPECT_EQ(print.Arg(3), 1u);
    EXPECT_EQ(print.Ra(), k.print_ra);
  }
  // With the check answering 0 the guarded routine runs on the shifted arguments.
  struct Routed {
    u32 entry, routine, ra, a3;
  } routed[] = {{kGuardAppend, game::kAppendBlock, 0x126668, 1}, {kGuardLoad, game::kModelHeader, 0x126D0C, 5}};
  for (const Routed& k : routed) {
    StandIns stand_ins;
    stand_ins.Add(game::kAlwaysOne, StandIns::Returns(0));
    stand_ins.Add(k.routine, StandIns::Returns(0x1234));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0xDEAD, kFile, kObject, 5});
    EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).v0, 0x1234u);
    const RecordedCall& call = stand_ins.Calls(k.routine)[0];
    EXPECT_EQ(call.Arg(0), Arg32(kFile));
    EXPECT_EQ(call.Arg(1), Arg32(kObject));
    EXPECT_EQ(call.Arg(2), 5u);
    EXPECT_EQ(call.Arg(3), k.a3);
    EXPECT_EQ(call.Ra(), k.ra);
  }
}

}  // namespace
