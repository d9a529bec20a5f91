// The 3D preview panels' inits, updates and close routines at their interface, with recording
// stand-ins for the object slot, heap, matrix, pack and part-tree walk routines: the records on
// poisoned memory, the fades and turns frame by frame (worked levels), the calls with their
// registers and sites, and the removal.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kItemClose = 0x001DA1A8;
constexpr u32 kMachineClose = 0x001DAC50;

constexpr u32 kRecord = 0x01C10000, kData = 0x01C30000, kDescriptor = 0x01C50000, kTree = 0x01C60000;
constexpr u32 kPack = 0x01C70000;

struct Panels {
  Rows rows{game::kItemPreview,     game::kItemUpdate,    kItemClose,
            game::kItemZeroPreview, game::kMachineUpdate, kMachineClose};
  StandIns s;
  Panels() {
    for (u32 a : {game::kHeapFree, game::kCopyMatrix, game::kIdentity4, game::kRotate, game::kTranslate,
                  game::kTreeWalk, game::kMachineWalk})
      s.Add(a);
    s.Add(game::kSlotAllocate, StandIns::Returns(51));
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    s.Add(game::kFlatItem, StandIns::Returns(0x99));
    s.Add(game::kPackEntry, StandIns::Returns(kTree));
    // 0xDA0 is the larger of the two record sizes. The item panel asks for 0x4E0 bytes and the
    // machine panel for 0xDA0, so one fill covers both.
    Poison(kRecord, 0xDA0);
    // Twelve bytes from word 50 cover slots 50, 51 and 52. A write that misses slot 51 by one
    // would therefore replace the fill in a neighbour.
    Poison(game::kUpdateWords + 4 * 50, 12);
    Poison(game::kDrawWords + 4 * 50, 12);
    Poison(game::kCloseWords + 4 * 50, 12);
    Put32(game::kItemPanelWord, 0);
    Put32(game::kMachinePanelWord, 0);
    Put32(game::kDecided, 0);
    Put32(game::kLeave, 0);
    Put32(game::kDataWord, kData);
    Put8(kData + 0xA43A, 0xFF);  // assembly -1 as a signed byte: the record before assembly 0
    Put8(kData + 0xA43B, 0xC8);  // variant 200 as an unsigned byte
    // The item words of one assembly are 0x3C bytes apart from the next, so assembly -1 steps back
    // by 0x3C from 0x8000. Item 3 then reads 17, which must turn up in the flat item call and at
    // record +0x4C8.
    Put32(kData + 0x8000 - 0x3C + 4 * 3, 17);
    Put32(kData + 0x8330 + 0x50 * 3, kTree);
    // The descriptor is reached through entry 3 of the table, and its word at +0x78 gives the z
    // translation that the item update copies into the record.
    Put32(game::kShownTable + 4 * 3, kDescriptor);
    Put32(kDescriptor + 0x78, Bits(-220.0f));
    Put32(game::kMenuPackWord, kPack);
    // Animation constants.
    PutVec(0x43FCCC, {24.0f, 16.0f, 0.5f, 3.0f, 6.0f, -3.0f, 6.0f});
    // The machine panel's own turn constants: step 0.25, then limit and correction for each
    // direction. It has no fade steps, as its level starts at 128.
    PutVec(0x43FCEC, {0.25f, 3.0f, 6.0f, -3.0f, 6.0f});
  }
};

TEST(ItemPreviewInit, LaysTheRecordAndTakesSlot51) {
  Panels f;
  // The two matrices hold different numbers, so a swapped or repeated source shows up in the
  // captured bytes.
  PutVec(0x4352A0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  PutVec(0x4352E0, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36});
  // The 64 bytes behind a1 are captured while the call happens, because they lie on the routine's
  // stack frame and need not survive its return. The capture has to be set before the routine
  // runs.
  f.s.Capture(game::kCopyMatrix, {StandIns::AtRegister(lifted::kA1, 64)});
  Call(game::kItemPreview, {3});
  EXPECT_EQ(Get32(game::kItemPanelWord), kRecord);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 51), 0x001D9C18u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 51), 0x001D9DA0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 51), 0x001DA1A8u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 50), 0xCDCDCDCDu);
  ASSERT_TRUE(
      CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kFlatItem, game::kCopyMatrix, game::kCopyMatrix}));
  EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Arg(0), 51u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 0x4E0u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kFlatItem)[0].Arg(0), 3u);
  EXPECT_EQ(f.s.Calls(game::kFlatItem)[0].Arg(1), 17u);
  const u32 sites[] = {game::kItemPreview + 16, game::kItemPreview + 24, game::kItemPreview + 32,
                       game::kItemPreview + 40, game::kItemPreview + 48};
  // The first three routines are called once each, so their index is 0. Entries 3 and 4 are both
  // the matrix copy, and i - 3 picks its first and second call.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.s.Calls(f.s.Order()[i])[i < 3 ? 0 : i - 3].Ra(), sites[i]);
  const RecordedCall& a = f.s.Calls(game::kCopyMatrix)[0];
  const RecordedCall& b = f.s.Calls(game::kCopyMatrix)[1];
  EXPECT_EQ(a.Arg(0), kRecord);
  // The frame is 0x110 bytes below the entry stack pointer, and the second matrix follows the
  // first after 0x40 bytes, the size of sixteen floats.
  EXPECT_EQ(a.Arg(1), kTestSp - 0x110);
  EXPECT_EQ(b.Arg(0), kRecord + 0x40);
  EXPECT_EQ(b.Arg(1), kTestSp - 0x110 + 0x40);
  EXPECT_EQ(a.windows[0], GetBytes(0x4352A0, 64)) << "the frame holds the copied matrices";
  EXPECT_EQ(b.windows[0], GetBytes(0x4352E0, 64));
  EXPECT_EQ(Get64(kRecord + 0x4B0), 0x44u);
  // The fourth float, at +0x48C, is the fade level. It starts at 0 so that the updates can raise
  // it to 128.
  EXPECT_EQ(GetVec(kRecord + 0x480), (std::vector<float>{128, 128, 128, 0}));
  // The second float, at +0x494, is the angle that the update turns.
  EXPECT_EQ(GetVec(kRecord + 0x490), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(Get32(kRecord + 0x4A0), 0u);
  EXPECT_EQ(Get32(kRecord + 0x4A4), 0u);
  EXPECT_EQ(Get32(kRecord + 0x4A8), 0xCDCDCDCDu) << "z is the update's";
  EXPECT_EQ(Get32(kRecord + 0x4AC), Bits(1.0f));
  EXPECT_EQ(Get32(kRecord + 0x4B8), 51u);
  EXPECT_EQ(Get32(kRecord + 0x4BC), 0u);
  EXPECT_EQ(Get32(kRecord + 0x4C0), 0x99u);
  EXPECT_EQ(Get32(kRecord + 0x4C4), 3u);
  EXPECT_EQ(Get32(kRecord + 0x4C8), 17u);
  EXPECT_EQ(Get32(kRecord + 0x4CC), Bits(148.0f));
  EXPECT_EQ(Get32(kRecord + 0x4D0), Bits(83.0f));
  // +0x4D5 is the latched close request and +0x4D6 the closed mark that the close routine waits
  // for, so both must start at 0. The byte at +0x4D7 is left as it was.
  EXPECT_EQ(GetBytes(kRecord + 0x4D4, 4), (std::vector<u8>{1, 0, 0, 0xCD}));
  EXPECT_EQ(GetBytes(kRecord, 0x80), std::vector<u8>(0x80, 0xCD)) << "the copies are the stand-in's";
  EXPECT_EQ(GetBytes(kRecord + 0x80, 0x400), std::vector<u8>(0x400, 0xCD));
}

// Each update adds the step twice and then limits the level. With step 24 the levels run 48, 96,
// and then 144 cut to 128; with step 100 the first frame already reaches 200 and is cut.
TEST(ItemPreviewUpdate, FadesInByTwoStepsAFrameUpTo128) {
  struct Case {
    float step;
    std::vector<float> levels;
  };
  const Case cases[] = {{16.0f, {32, 64, 96, 128, 128}}, {24.0f, {48, 96, 128, 128}}, {100.0f, {128}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    Panels f;
    // This replaces the 16.0 that the fixture stored, so it has to come after the fixture is
    // built.
    Put32(0x43FCD0, Bits(k.step));
    Call(game::kItemPreview, {3});
    for (float want : k.levels) {
      Call(game::kItemUpdate, {51});
      EXPECT_EQ(Float(Get32(kRecord + 0x48C)), want);
    }
    EXPECT_EQ(Get8(kRecord + 0x4D6), 0u);
  }
}

// Fading out subtracts one step a frame and stops at 0. From 50 the levels are 26, 2, and then -22
// raised to 0, and the closed mark appears on the very frame that reaches 0.
TEST(ItemPreviewUpdate, FadesOutOnRequestAndMarksItselfClosedAtZero) {
  struct Case {
    const char* name;
    u32 state_request, panel_close;
    float start;
    std::vector<float> levels;
  };
  // Fade-out step 24.0 (0x43FCCC).
  const Case cases[] = {
      {"state request", 1, 0, 72.0f, {48, 24, 0}},
      {"panel close", 0, 1, 50.0f, {26, 2, 0}},
      {"at once from 0", 1, 0, 0.0f, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Panels f;
    Call(game::kItemPreview, {3});
    // The init sets the level to 0, so the starting level can only be written after it.
    Put32(kRecord + 0x48C, Bits(k.start));
    Put32(game::kDecided, k.state_request);
    Put32(game::kLeave, k.panel_close);
    for (size_t n = 0; n < k.levels.size(); ++n) {
      Call(game::kItemUpdate, {51});
      EXPECT_EQ(Float(Get32(kRecord + 0x48C)), k.levels[n]);
      EXPECT_EQ(Get8(kRecord + 0x4D6), n + 1 == k.levels.size() ? 1u : 0u) << n;
    }
    // Only the panel close request is latched in the record. The state request is read afresh each
    // frame and leaves this byte at 0.
    EXPECT_EQ(Get8(kRecord + 0x4D5), k.panel_close);
  }
  // A state request that goes away before the end: the level climbs again; closing never clears.
  Panels f;
  Call(game::kItemPreview, {3});
  Put32(kRecord + 0x48C, Bits(96.0f));
  Put32(game::kDecided, 1);
  Call(game::kItemUpdate, {51});
  Put32(game::kDecided, 0);
  Call(game::kItemUpdate, {51});
  EXPECT_EQ(Float(Get32(kRecord + 0x48C)), 104.0f) << "96 - 24, then + 16 twice";
  Put32(game::kLeave, 1);
  Call(game::kItemUpdate, {51});
  Put32(game::kLeave, 0);
  Call(game::kItemUpdate, {51});
  // The level goes from 104 to 80 while the request is up and to 56 after it has been withdrawn,
  // because the update follows the latched byte.
  EXPECT_EQ(Float(Get32(kRecord + 0x48C)), 56.0f) << "closing stays set";
}

TEST(ItemPreviewUpdate, BuildsTheModelMatrixWalksThePartsAndTurns) {
  Panels f;
  Call(game::kItemPreview, {3});
  // A value other than zero, so that the zero expected below proves the update resets the counter.
  Put32(game::kWalkCounter, 7);
  struct Turn {
    float before, after;
  };
  // Step 0.5, above 3.0 subtract 6.0, below -3.0 add 6.0; one correction a frame.
  const Turn turns[] = {{0.0f, 0.5f}, {2.75f, -2.75f}, {-3.75f, 2.75f}, {2.5f, 3.0f}};
  for (const Turn& t : turns) {
    Put32(kRecord + 0x494, Bits(t.before));
    Call(game::kItemUpdate, {51});
    EXPECT_EQ(Float(Get32(kRecord + 0x494)), t.after) << t.before;
  }
  EXPECT_EQ(Get32(kRecord + 0x4A8), Bits(-220.0f)) << "translation z from the category descriptor";
  EXPECT_EQ(Get32(game::kWalkCounter), 0u);
  // The init made the first five calls, so entries 5 to 8 are those of the first update. The
  // matrix must be reset, turned and moved before the walk takes it.
  const std::vector<u32> order(f.s.Order().begin() + 5, f.s.Order().begin() + 9);
  EXPECT_EQ(order, (std::vector<u32>{game::kIdentity4, game::kRotate, game::kTranslate, game::kTreeWalk}));
  const RecordedCall& id = f.s.Calls(game::kIdentity4)[0];
  EXPECT_EQ(id.Arg(0), kRecord + 0x80);
  EXPECT_EQ(id.Ra(), game::kItemUpdate + 16);
  const RecordedCall& rot = f.s.Calls(game::kRotate)[0];
  EXPECT_EQ(rot.Arg(0), kRecord + 0x80);
  EXPECT_EQ(rot.Arg(1), kRecord + 0x80);
  EXPECT_EQ(rot.Arg(2), kRecord + 0x490);
  EXPECT_EQ(rot.Ra(), game::kItemUpdate + 24);
  const RecordedCall& tr = f.s.Calls(game::kTranslate)[0];
  EXPECT_EQ(tr.Arg(2), kRecord + 0x4A0);
  EXPECT_EQ(tr.Ra(), game::kItemUpdate + 32);
  const RecordedCall& walk = f.s.Calls(game::kTreeWalk)[0];
  EXPECT_EQ(walk.Arg(0), kTree);
  EXPECT_EQ(walk.Arg(1), kTree + 0x10);
  EXPECT_EQ(walk.Arg(2), kRecord + 0x80);
  EXPECT_EQ(walk.Arg(3), kRecord + 0x80);
  EXPECT_EQ(walk.Arg(4), 0u);
  // The argument is -1 extended over the whole 64-bit register, not just its low word.
  EXPECT_EQ(walk.Arg(5), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(walk.Ra(), game::kItemUpdate + 40);
}

TEST(MachinePreview, InitUpdateAndClose) {
  Panels f;
  Put32(game::kMenuBaseMatrixA, 0x11111111);
  Call(game::kItemZeroPreview);
  EXPECT_EQ(Get32(game::kMachinePanelWord), kRecord);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 51), 0x001DA340u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 51), 0x001DA448u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 51), 0x001DAC50u);
  ASSERT_TRUE(
      CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kCopyMatrix, game::kCopyMatrix, game::kPackEntry}));
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 0xDA0u);
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[0].Arg(0), kRecord + 0x10);
  // The matrices are copied straight from their fixed addresses, 0x40 apart, with no copy on the
  // stack as in the item panel.
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[0].Arg(1), 0x3EE9A0u);
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[1].Arg(0), kRecord + 0x50);
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[1].Arg(1), 0x3EE9E0u);
  EXPECT_EQ(f.s.Calls(game::kPackEntry)[0].Arg(0), kPack);
  EXPECT_EQ(f.s.Calls(game::kPackEntry)[0].Arg(1), 200u) << "variant as an unsigned byte";
  EXPECT_EQ(f.s.Calls(game::kPackEntry)[0].Ra(), game::kItemZeroPreview + 48);
  EXPECT_EQ(Get32(kRecord + 0x000), 51u);
  EXPECT_EQ(GetBytes(kRecord + 4, 12), std::vector<u8>(12, 0xCD));
  // All four floats are 128, so this panel is at its full level from the first frame and does not
  // fade in.
  EXPECT_EQ(GetVec(kRecord + 0xD10), (std::vector<float>{128, 128, 128, 128}));
  EXPECT_EQ(GetVec(kRecord + 0xD20), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(GetVec(kRecord + 0xD30), (std::vector<float>{0, 0, 35, 1}));
  EXPECT_EQ(Get64(kRecord + 0xD40), 0x44u);
  EXPECT_EQ(Get32(kRecord + 0xD48), 0u);
  EXPECT_EQ(Get32(kRecord + 0xD88), 0u);
  EXPECT_EQ(Get8(kRecord + 0xD90), 0u);
  // The part tree is the pack lookup's result, kept in the record for each update's walk.
  EXPECT_EQ(Get32(kRecord + 0xD94), kTree);
  EXPECT_EQ(Get32(kRecord + 0xD4C), 0xCDCDCDCDu);

  // Update: the turn first (step 0.25), the model matrix on the frame, the walk.
  Put32(kRecord + 0xD24, Bits(2.875f));
  // The 9 stands for a count left over from an earlier frame, which the update has to set back to
  // 0.
  Put32(kRecord + 0xD88, 9);
  Call(game::kMachineUpdate, {51});
  EXPECT_EQ(Float(Get32(kRecord + 0xD24)), -2.875f);
  EXPECT_EQ(Get32(kRecord + 0xD88), 0u);
  EXPECT_EQ(Get32(kRecord + 0xD48), 1u);
  EXPECT_EQ(Get8(kRecord + 0xD90), 0u);
  // The model matrix lives on the update's own frame, 0x60 bytes below the entry stack pointer,
  // whereas the item panel keeps its matrix in the record.
  const u32 m = kTestSp - 0x60;
  EXPECT_EQ(f.s.Calls(game::kIdentity4)[0].Arg(0), m);
  EXPECT_EQ(f.s.Calls(game::kRotate)[0].Arg(2), kRecord + 0xD20);
  EXPECT_EQ(f.s.Calls(game::kTranslate)[0].Arg(0), m);
  EXPECT_EQ(f.s.Calls(game::kTranslate)[0].Arg(2), kRecord + 0xD30);
  const RecordedCall& walk = f.s.Calls(game::kMachineWalk)[0];
  EXPECT_EQ(walk.Arg(0), kTree + 0x10);
  EXPECT_EQ(walk.Arg(1), m);
  EXPECT_EQ(walk.Ra(), game::kMachineUpdate + 40);
  // The close routine may be called on a live panel. It frees nothing until the byte at +0xD90 is
  // set.
  Call(kMachineClose, {51});
  ASSERT_EQ(f.s.Calls(game::kHeapFree).size(), 0u) << "not closing yet";

  // The frame counter stops at 100000: it takes the last step from 99999 and the next update
  // leaves it there. The request marks the panel closed within the same update, with no fade in
  // between.
  Put32(kRecord + 0xD48, 99999);
  Put32(game::kDecided, 3);
  Call(game::kMachineUpdate, {51});
  EXPECT_EQ(Get32(kRecord + 0xD48), 100000u);
  EXPECT_EQ(Get8(kRecord + 0xD90), 1u);
  Call(game::kMachineUpdate, {51});
  EXPECT_EQ(Get32(kRecord + 0xD48), 100000u);

  Call(kMachineClose, {51});
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), kMachineClose + 16);
  // All three table words are cleared along with the panel word, so nothing still points at the
  // freed record.
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 51), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 51), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 51), 0u);
  EXPECT_EQ(Get32(game::kMachinePanelWord), 0u);
}

TEST(ItemPreviewClose, RemovesThePanelOnlyWhenClosed) {
  Panels f;
  Call(game::kItemPreview, {3});
  Call(kItemClose, {51});
  ASSERT_EQ(f.s.Calls(game::kHeapFree).size(), 0u);
  EXPECT_EQ(Get32(game::kItemPanelWord), kRecord);
  // The mark is set by hand instead of running the fade, so the test covers the close routine's
  // own condition alone.
  Put8(kRecord + 0x4D6, 1);
  Call(kItemClose, {51});
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), kItemClose + 16);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 51), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 51), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 51), 0u);
  EXPECT_EQ(Get32(game::kItemPanelWord), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
