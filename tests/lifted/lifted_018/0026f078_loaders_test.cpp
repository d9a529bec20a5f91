// The machine part data file loaders at their interface, with recording stand-ins for the C
// library's sprintf and the SDK's file client: the one-file load (skips, a failed open, the
// arguments of each call and the name buffer on its frame), the part loader over a record (the
// part slot table's offsets, sizes and name entries, the tail call, a missing file in the middle,
// blocks left alone); and the four text-file loaders with the text reader's open.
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

using lifted::Context;

constexpr u32 kText078 = 0x0026F078, kText2B8 = 0x0026F2B8, kText4B0 = 0x0026F4B0, kParts = 0x0026F538;
constexpr u32 kText728 = 0x0026F728;

// The part slot table: block offset, size, name entry.
struct Slot {
  u32 block, size, name;
};
// The blocks follow one another without gaps: 128 + 160 = 288 is the next offset, and the last
// block ends at 2256 + 176 = 2432. Slots 10 and 11 share one name entry, so equal ids there load
// the same file into two blocks.
const Slot kSlots[14] = {{128, 160, 0x441230},  {288, 176, 0x441238},  {464, 192, 0x441240},  {656, 208, 0x441248},
                         {864, 144, 0x441250},  {1008, 208, 0x441258}, {1216, 144, 0x441260}, {1360, 144, 0x441268},
                         {1504, 144, 0x441270}, {1648, 144, 0x441278}, {1792, 160, 0x441280}, {1952, 160, 0x441280},
                         {2112, 144, 0x441288}, {2256, 176, 0x441290}};

// File-client stand-ins: open answers the scripted descriptors in turn, read fills the
// destination with the descriptor's byte, close answers 100 + descriptor.
void AddFileStandIns(StandIns& s, std::vector<i32> descriptors) {
  s.Add(game::kSprintf, StandIns::Returns(0));
  std::vector<StandIns::Behaviour> opens;
  for (i32 d : descriptors) opens.push_back(StandIns::Returns(Arg32(static_cast<u32>(d))));
  s.Add(game::kFileOpen, StandIns::Script(opens));
  s.Add(game::kFileServerRead, [](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA1]),
             std::vector<u8>(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u8>(0x40 + c.gpr[lifted::kA0])));
    c.gpr[lifted::kV0] = c.gpr[lifted::kA2];
  });
  s.Add(game::kFileClose, [](Context& c) { c.gpr[lifted::kV0] = 100 + c.gpr[lifted::kA0]; });
}

TEST(PartFiles, OneFileLoadFormatsOpensReadsAndCloses) {
  Rows rows({game::kOneFile});
  {
    StandIns s;
    AddFileStandIns(s, {3});
    Poison(0x00800000, 0x100, 0x11);
    Context ctx = NewGuestContext();
    // 32767 is the largest id a 16-bit slot can hold. File numbers start at 0, so the name is
    // formatted with id - 1 = 32766.
    SetArgs(ctx, {0x00800010, 0x40, 0x441248, 32767});
    // On success the routine returns whatever the close answered, here 100 + 3, and not the number
    // of bytes read.
    EXPECT_EQ(CallGuest(ctx, game::kOneFile, Returns::kWord).Word(), 103);
    ASSERT_TRUE(CallsAre(s, {game::kSprintf, game::kFileOpen, game::kFileServerRead, game::kFileClose}));
    const RecordedCall& print = s.Calls(game::kSprintf)[0];
    EXPECT_EQ(print.Sp(), kTestSp - 192);
    // The formatted name is built in the routine's own 192-byte frame, and the same address goes
    // to the open below. It is valid just until the routine returns.
    EXPECT_EQ(print.Arg(0), print.Sp()) << "the name buffer at the frame's bottom";
    EXPECT_EQ(print.Arg(1), 0x00439F48u);
    EXPECT_EQ(print.Arg(2), 0x00441248u);
    EXPECT_EQ(print.Arg(3), 32766u);
    EXPECT_EQ(print.Ra(), 0x0026F6C0u);
    EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(0), print.Sp());
    EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kFileServerRead)[0].Arg(0), 3u);
    EXPECT_EQ(s.Calls(game::kFileServerRead)[0].Arg(1), 0x00800010u);
    EXPECT_EQ(s.Calls(game::kFileServerRead)[0].Arg(2), 0x40u);
    EXPECT_EQ(s.Calls(game::kFileClose)[0].Arg(0), 3u);
    EXPECT_EQ(s.Calls(game::kFileClose)[0].Ra(), 0x0026F6D8u);
  }
  {
    // A failed open: its descriptor back, no read, no close.
    StandIns s;
    AddFileStandIns(s, {-5});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00800010, 0x40, 0x441248, 1});
    // A negative descriptor ends the load at once and is passed back unchanged, so the destination
    // block keeps its old contents.
    EXPECT_EQ(CallGuest(ctx, game::kOneFile, Returns::kWord).Word(), -5);
    ASSERT_TRUE(CallsAre(s, {game::kSprintf, game::kFileOpen}));
    EXPECT_EQ(s.Calls(game::kSprintf)[0].Arg(3), 0u) << "part id 1 is file number 0";
  }
  // The last id has 5 in its low half but is negative as a 64-bit number. It must be skipped too,
  // which a test of the low 32 bits alone would get wrong.
  for (const u64 id : {0ull, ~0ull, 0xFFFFFFFF80000000ull, 0xFFFFFFFF00000005ull}) {
    // A part id of 0 or less (the whole register): nothing happens, v0 unchanged.
    StandIns s;
    AddFileStandIns(s, {3});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV0] = 0x1234;
    SetArgs(ctx, {0x00800010, 0x40, 0x441248, id});
    CallGuest(ctx, game::kOneFile);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x1234u);
    EXPECT_TRUE(s.Order().empty()) << id;
  }
}

TEST(PartFiles, PartLoaderFollowsThePartSlotTable) {
  Rows rows({kParts, game::kOneFile});
  StandIns s;
  // Slot 4's file is missing; ids: slots 2 and 7 empty, slot 9 negative; 10 and 11 alike.
  const i16 ids[14] = {1, 2, 0, 4, 5, 6, 7, 0, 9, -3, 11, 11, 13, 14};
  std::vector<i32> descriptors;
  for (u32 k = 0; k < 14; ++k) {
    // A successful open answers the slot's own number, so slot k's block should be filled with
    // 0x40 + k. Slot 0 gets descriptor 0, which must count as a success since just negative values
    // are failures.
    if (ids[k] > 0) descriptors.push_back(k == 4 ? -1 : static_cast<i32>(k));
  }
  AddFileStandIns(s, descriptors);
  // The fill 0xA5 lies outside the read bytes 0x40 to 0x4D, so a block that was not loaded cannot
  // be mistaken for a loaded one.
  Poison(game::kMachineRecord0, 4736, 0xA5);
  for (u32 k = 0; k < 14; ++k) Put16(game::kMachineRecord0 + 2 * k, static_cast<u16>(ids[k]));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachineRecord0});
  // The last slot's result becomes the loader's own: 100 + 13. The failure in slot 4 leaves no
  // trace in it.
  EXPECT_EQ(CallGuest(ctx, kParts, Returns::kWord).Word(), 113) << "slot 13's close";
  size_t loaded = 0;
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    const std::vector<u8> block = GetBytes(game::kMachineRecord0 + kSlots[k].block, kSlots[k].size);
    if (ids[k] <= 0) {
      EXPECT_EQ(block, std::vector<u8>(kSlots[k].size, 0xA5));
      continue;
    }
    // loaded counts the formatted names, not the slots. It moves on for the missing file too,
    // because the name is formatted before the open fails.
    const RecordedCall& print = s.Calls(game::kSprintf)[loaded];
    EXPECT_EQ(print.Arg(2), kSlots[k].name);
    EXPECT_EQ(print.Arg(3), static_cast<u64>(ids[k] - 1));
    if (k == 4) {
      EXPECT_EQ(block, std::vector<u8>(kSlots[k].size, 0xA5)) << "missing file";
    } else {
      EXPECT_EQ(block, std::vector<u8>(kSlots[k].size, static_cast<u8>(0x40 + k)));
    }
    ++loaded;
  }
  EXPECT_EQ(s.Calls(game::kSprintf).size(), loaded);
  // One read fewer than names: the failed open of slot 4 is followed by neither a read nor a
  // close, and the loader goes on with slot 5.
  ASSERT_EQ(s.Calls(game::kFileServerRead).size(), loaded - 1);
  // The ids, the bytes between them and the blocks and the record's tail are untouched.
  EXPECT_EQ(GetBytes(game::kMachineRecord0 + 28, 100), std::vector<u8>(100, 0xA5));
  // 2432 is the end of the last block, so everything from there to the end of the 4736-byte record
  // must keep its fill.
  EXPECT_EQ(GetBytes(game::kMachineRecord0 + 2432, 4736 - 2432), std::vector<u8>(4736 - 2432, 0xA5));
  size_t read = 0;
  for (u32 k = 0; k < 14; ++k) {
    if (ids[k] <= 0 || k == 4) continue;
    EXPECT_EQ(s.Calls(game::kFileServerRead)[read].Arg(1), game::kMachineRecord0 + kSlots[k].block);
    EXPECT_EQ(s.Calls(game::kFileServerRead)[read].Arg(2), kSlots[k].size);
    ++read;
  }
}

// With the one-file load replaced, all 14 slots reach it, slot 0 with id 0 included. The loader
// does not look at the ids; skipping them is left to the one-file load.
TEST(PartFiles, PartLoaderCallsTheOneFileLoadFromOneSiteAndEndsWithATailCall) {
  Rows rows({kParts});
  StandIns s;
  s.Add(game::kOneFile, StandIns::Returns(9));
  Poison(game::kMachineRecord0, 28, 0);
  for (u32 k = 0; k < 14; ++k) Put16(game::kMachineRecord0 + 2 * k, static_cast<u16>(k == 3 ? 0x8001 : k));
  EXPECT_EQ(Call(kParts, {game::kMachineRecord0}, Returns::kWord).v0, 9u);
  ASSERT_EQ(s.Calls(game::kOneFile).size(), 14u);
  for (u32 k = 0; k < 14; ++k) {
    const RecordedCall& call = s.Calls(game::kOneFile)[k];
    EXPECT_EQ(call.Arg(0), game::kMachineRecord0 + kSlots[k].block);
    EXPECT_EQ(call.Arg(1), kSlots[k].size);
    EXPECT_EQ(call.Arg(2), kSlots[k].name);
    // The ids are signed halfwords. 0x8001 must arrive as a negative 64-bit number, because the
    // one-file load tests the whole register and would take a zero-extended 0x8001 for a valid
    // part.
    EXPECT_EQ(call.Arg(3), k == 3 ? 0xFFFFFFFFFFFF8001ull : k) << "the id sign-extended";
    // Thirteen calls return to the same address, so they come from one loop. The last is a jump
    // that hands on the caller's return address, and its answer goes straight back to the caller.
    EXPECT_EQ(call.Ra(), k < 13 ? 0x0026F548u : kReturnSentinel) << "slot " << k;
  }
  EXPECT_EQ(s.Calls(game::kOneFile)[13].Sp(), kTestSp) << "the frame given back before the jump";
}

TEST(PartFiles, PartLoaderWithoutPartsOpensNothingAndKeepsV0) {
  // The real one-file load runs here, so the test covers the skip itself. No call is made that
  // would set v0, and the caller gets back the value it had there.
  Rows rows({kParts, game::kOneFile});
  StandIns s;
  AddFileStandIns(s, {1});
  Poison(game::kMachineRecord0 + 28, 4736 - 28, 0x5A);
  for (u32 k = 0; k < 14; ++k) Put16(game::kMachineRecord0 + 2 * k, 0);
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kV0] = 0x777;
  SetArgs(ctx, {game::kMachineRecord0});
  CallGuest(ctx, kParts);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0x777u);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(GetBytes(game::kMachineRecord0 + 28, 4736 - 28), std::vector<u8>(4736 - 28, 0x5A));
}

TEST(TextLoaders, OpenThroughTheTextReaderAndReturnZero) {
  Rows rows({kText078, kText2B8, kText4B0, kText728});
  struct Case {
    u32 routine;
    u64 a0, a1;
    bool settings;
    u32 name, site;
  };
  // A second argument of 0 makes the first routine load the settings before it opens the text
  // file. The third routine takes the file name from its second argument, the others from the
  // first. site is the address of the call to the open.
  const Case cases[] = {
      {kText078, 0x00800000, 0, true, 0x00800000, 0x0026F088},
      {kText078, 0x00800000, 1, false, 0x00800000, 0x0026F088},
      {kText2B8, 0x00800100, 0x00800200, false, 0x00800100, 0x0026F2C0},
      {kText4B0, 0x00800100, 0x00800200, false, 0x00800200, 0x0026F4B8},
      {kText728, 0x00800300, 9, false, 0x00800300, 0x0026F730},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.routine) + " a1 " + std::to_string(k.a1));
    StandIns s;
    s.Add(game::kSettingsLoad, StandIns::Returns(55));
    s.Add(game::kTextOpen, StandIns::Returns(0));
    // The snapshot covers 1 MB from 0x00400000 and the 4 KB that hold the argument addresses. The
    // loaders must change nothing in either range.
    MemorySnapshot memory({{0x00400000, 0x00100000}, {0x00800000, 0x1000}});
    EXPECT_EQ(Call(k.routine, {k.a0, k.a1}, Returns::kWord).v0, 0u);
    if (k.settings) {
      ASSERT_TRUE(CallsAre(s, {game::kSettingsLoad, game::kTextOpen}));
      EXPECT_EQ(s.Calls(game::kSettingsLoad)[0].Arg(0), k.a0);
      EXPECT_EQ(s.Calls(game::kSettingsLoad)[0].Arg(1), 0u);
      // The settings call returns to 0x0026F088, which is also the site of the open call. The two
      // calls follow each other directly, and without settings the code goes straight to the
      // second.
      EXPECT_EQ(s.Calls(game::kSettingsLoad)[0].Ra(), 0x0026F088u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kTextOpen}));
    }
    EXPECT_EQ(s.Calls(game::kTextOpen)[0].Arg(0), k.name);
    EXPECT_EQ(s.Calls(game::kTextOpen)[0].Arg(1), 1u);
    // The return address is 8 past the call, after the instruction in its delay slot. The open is
    // thus a real call and not a tail jump, which leaves the loader room to set its 0 afterwards.
    EXPECT_EQ(s.Calls(game::kTextOpen)[0].Ra(), k.site + 8);
    EXPECT_EQ(memory.Describe(), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
