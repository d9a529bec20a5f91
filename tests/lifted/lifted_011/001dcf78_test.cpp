// The menu machine model's record (generated/guest/lifted_011/001dcf78.cpp): its creation (the
// slot words, the record's start values byte for byte, the preview vectors, the variant index
// and its pack entry), the creation over a live model, the removal at once, the close routine
// after a fade-out, the fade-out request and the hide and show bytes, and the cases that stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

constexpr u32 kNewModel = 0x01340000;

// The machine pack: entry n at kPack + 0x100 * (n + 1).
void LayPack() {
  Put32(game::kMenuPackWord, kPack);
  // Each entry has a 16-byte header row whose second word is its offset from the pack. For n = 47
  // the word at kPack + 772 holds 0x3000, so the entry is at 0x01B03000.
  for (u32 n = 0; n < 72; ++n) Put32(kPack + 16 + 16 * n + 4, 0x100 * (n + 1));
  // Every word of the two matrices is different, so a swapped, shifted or short copy cannot pass
  // for a right one.
  for (u32 w = 0; w < 16; ++w) {
    Put32(game::kMenuBaseMatrixA + 4 * w, 0xA0000000 + w);
    Put32(game::kMenuBaseMatrixB + 4 * w, 0xB0000000 + w);
  }
}

TEST(MachineModelRecord, CreationLaysTheRecordAndChoosesTheVariant) {
  // The variant index, worked out by hand.
  struct Case {
    i32 w4, w8, w12;
    // In the last six rows w4 and w8 stay at 9 and w12 alone moves the index. The row of -1 words
    // shows that missing parts still give an index, 33, instead of a stop.
    u32 variant;
  } cases[] = {{1, 6, 30, 47}, {5, 10, 9, 0}, {3, 3, 14, 59}, {-1, -1, -1, 33}, {2, 4, 5, 58},
               {4, 5, 8, 16},  {1, 9, 11, 28}, {3, 8, 16, 69}, {0, 0, 21, 38}, {1, 1, 26, 39},
               {9, 9, 10, 0},  {9, 9, 15, 3},  {9, 9, 20, 5},  {9, 9, 25, 6},  {9, 9, 7, 2}, {9, 9, 13, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w4) + " " + std::to_string(k.w8) + " " + std::to_string(k.w12));
    Rows rows({game::kMachineModel, game::kSlotAllocate, game::kCopyMatrix, game::kPackEntry});
    StandIns stand_ins;
    stand_ins.Add(game::kAllocate, StandIns::Returns(kNewModel));
    stand_ins.Add(game::kHeapFree);
    LayWork(k.w4, k.w8, k.w12);
    LayPack();
    Put32(game::kModelWord, 0);
    PutSlotWords(12, 0, 0, 0);
    // The neighbours of slot 12 hold non-zero words and must come out unchanged.
    PutSlotWords(11, 1, 2, 3);
    PutSlotWords(13, 4, 5, 6);
    // The 0x5A fill separates fields that creation sets to 0 from fields it leaves alone.
    Poison(kNewModel, 9152, 0x5A);
    Poison(kWork + 0x8430, 32, 0x77);
    // Taken after all the filling, so it compares against the poisoned state. The slot range
    // starts 16 bytes early to catch a write just before the table.
    MemorySnapshot snap({{kNewModel, 9152}, {kWork + 0x8000, 0x2480}, {game::kUpdateWords - 16, 0x1800}});
    const CallResult r = Call(game::kMachineModel, {}, Returns::kWordPair);
    // The entry address is returned as well as stored: index 47 gives 0x01B00000 + 0x100 * 48 =
    // 0x01B03000.
    EXPECT_EQ(r.v0, kPack + 0x100 * (k.variant + 1));
    EXPECT_EQ(r.v1, kWork + 0x8000);
    EXPECT_EQ(Get8(kWork + 0xA43B), k.variant);
    EXPECT_EQ(Get32(kWork + 0xA364), kPack + 0x100 * (k.variant + 1));
    EXPECT_EQ(Get32(kWork + 0xA2E0), 12u);
    EXPECT_EQ(Get32(game::kModelWord), kNewModel);
    EXPECT_EQ(SlotWords(12),
              (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAllocate}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kAllocate)[0], 2), (std::vector<u64>{9152, 0}));
    EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Ra(), game::kMachineModel + 32);
    EXPECT_EQ(GetVec(kWork + 0x8430), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(GetVec(kWork + 0x8440), (std::vector<float>{0.0f, -2.0f, 22.0f, 1.0f}));
    // The record: slot, both base matrices, colour with w = 0, ALPHA_1 0x44, the counters and
    // the three control bytes; the reserved bytes and all matrices keep the block's contents.
    EXPECT_EQ(Get32(kNewModel), 12u);
    for (u32 w = 0; w < 16; ++w) {
      ASSERT_EQ(Get32(kNewModel + 0x10 + 4 * w), 0xA0000000 + w);
      ASSERT_EQ(Get32(kNewModel + 0x50 + 4 * w), 0xB0000000 + w);
    }
    // The fourth word, at +0x239C, is the level that the frame update fades, so a new model starts
    // at 0 and has to fade in. The last two, at +0x23A8 and +0x23AC, are the frame count and the
    // part counter.
    EXPECT_EQ(GetWords(kNewModel + 0x2390, 8),
              (std::vector<u32>{Bits(128.0f), Bits(128.0f), Bits(128.0f), 0, 0x44, 0, 0, 0}));
    // The byte at +0x23B0 keeps its fill. The hide byte, the close request and the faded-out byte
    // after it all start at 0.
    EXPECT_EQ(GetBytes(kNewModel + 0x23B0, 4), (std::vector<u8>{0x5A, 0, 0, 0}));
    // The allowed ranges follow from the layout: 128 bytes are two matrices of 64, and 48 is slot
    // 12 times 4 bytes in each of the three tables.
    EXPECT_EQ(snap.ChangesOutside({{kNewModel, 4},
                                   {kNewModel + 0x10, 128},
                                   {kNewModel + 0x2390, 32},
                                   {kNewModel + 0x23B1, 3},
                                   {kWork + 0x8430, 32},
                                   {kWork + 0xA2E0, 4},
                                   {kWork + 0xA364, 4},
                                   {kWork + 0xA43B, 1},
                                   {game::kUpdateWords + 48, 4},
                                   {game::kDrawWords + 48, 4},
                                   {game::kCloseWords + 48, 4}}),
              "");
  }
}

TEST(MachineModelRecord, CreationOverALiveModelRemovesItFirst) {
  Rows rows({game::kMachineModel, game::kRemoveModel, game::kSlotAllocate, game::kCopyMatrix, game::kPackEntry});
  StandIns stand_ins;
  stand_ins.Add(game::kAllocate, StandIns::Returns(kNewModel));
  // The order has to be checked inside the free itself, because by the time creation returns, slot
  // 12 and the model word have been filled again.
  stand_ins.Add(game::kHeapFree, [](lifted::Context&) {
    EXPECT_EQ(SlotWords(12), (std::vector<u32>{0, 0, 0})) << "the old slot is cleared before the free";
    EXPECT_NE(Get32(game::kModelWord), 0u) << "and the pointer word after it";
  });
  LayWork(1, 6, 30);
  LayPack();
  LayModel();
  Call(game::kMachineModel);
  // The old block goes back to the heap before the new one is asked for.
  ASSERT_TRUE(CallsAre(stand_ins, {game::kHeapFree, game::kAllocate}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kHeapFree)[0], 1), (std::vector<u64>{kModel}));
  // The return address lies in creation's own code, 16 bytes in, whereas a direct removal frees
  // from its own body.
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Ra(), game::kMachineModel + 16);
  EXPECT_EQ(Get32(game::kModelWord), kNewModel);
  EXPECT_EQ(SlotWords(12),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}))
      << "slot 12 found free again";
  EXPECT_EQ(Get32(kNewModel), 12u);
  // A second creation after a removal starts unturned at the start position again.
  PutVec(kWork + 0x8430, {1.0f, 2.0f, 3.0f, 4.0f});
  PutVec(kWork + 0x8440, {5.0f, 6.0f, 7.0f, 8.0f});
  Call(game::kRemoveModel);
  Call(game::kMachineModel);
  EXPECT_EQ(GetVec(kWork + 0x8430), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(GetVec(kWork + 0x8440), (std::vector<float>{0.0f, -2.0f, 22.0f, 1.0f}));
}

TEST(MachineModelRecord, RemovalAtOnceAndTheCloseRoutineAfterAFadeOut) {
  Rows rows({game::kRemoveModel, game::kMenuMachineModelClose});
  StandIns stand_ins;
  stand_ins.Add(game::kHeapFree);
  LayWork();
  // The close routine does nothing until fadedOut is set, also while fading out.
  LayModel();
  // A request with the level still at 64 is a fade half done. The close routine looks at the byte
  // at +0x23B3, which is still 0.
  Put8(kModel + 0x23B2, 1);
  PutF32(kModel + 0x239C, 64.0f);
  {
    MemorySnapshot snap({{kModel, 9152}, {game::kUpdateWords, 0x1800}, {game::kModelWord, 4}});
    Call(game::kMenuMachineModelClose, {7});
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(stand_ins.Calls(game::kHeapFree).empty());
  }
  for (const u32 routine : {game::kMenuMachineModelClose, game::kRemoveModel}) {
    SCOPED_TRACE(routine);
    LayModel();
    Put8(kModel + 0x23B3, 1);
    Put32(kModel, 5);  // the slot comes from objectSlot, not from a0
    PutSlotWords(5, 0x11, 0x22, 0x33);
    MemorySnapshot snap({{kModel, 9152}, {game::kUpdateWords, 0x1800}});
    const size_t before = stand_ins.Calls(game::kHeapFree).size();
    Call(routine, {12});
    ASSERT_EQ(stand_ins.Calls(game::kHeapFree).size(), before + 1);
    EXPECT_EQ(Args(stand_ins.Calls(game::kHeapFree).back(), 1), (std::vector<u64>{kModel}));
    EXPECT_EQ(stand_ins.Calls(game::kHeapFree).back().Ra(), routine + 16);
    EXPECT_EQ(SlotWords(5), (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(SlotWords(12),
              (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
    EXPECT_EQ(Get32(game::kModelWord), 0u);
    // Slot 5 gives offset 5 * 4 = 20 in each table. The record's own 9152 bytes are in the
    // snapshot too, so neither routine may write to the block it gives back.
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kUpdateWords + 20, 4}, {game::kDrawWords + 20, 4}, {game::kCloseWords + 20, 4}}),
              "");
  }
}

TEST(MachineModelRecord, TheByteSetters) {
  Rows rows({game::kCloseRequestSetter, kHide, kShow});
  LayWork();
  LayModel();
  MemorySnapshot snap({{kModel, 9152}});
  CallResult r = Call(game::kCloseRequestSetter, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, kModel);
  EXPECT_EQ(Get8(kModel + 0x23B2), 1u);
  Call(game::kCloseRequestSetter);
  EXPECT_EQ(Get8(kModel + 0x23B2), 1u) << "a second request changes nothing further";
  r = Call(kHide, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, kModel);
  EXPECT_EQ(Get8(kModel + 0x23B1), 1u);
  r = Call(kShow, {}, Returns::kWord);
  EXPECT_EQ(r.v0, kModel);
  EXPECT_EQ(Get8(kModel + 0x23B1), 0u);
  // The hide byte was set and then cleared again, so it matches the snapshot and the close request
  // is the one lasting change.
  EXPECT_EQ(snap.ChangesOutside({{kModel + 0x23B2, 1}}), "");
}

TEST(MachineModelRecord, UnknownCasesStop) {
  Rows rows({game::kMachineModel, game::kSlotAllocate, game::kCloseRequestSetter, game::kRemoveModel,
             game::kMenuMachineModelClose, kHide, kShow});
  StandIns stand_ins;
  stand_ins.Add(game::kAllocate, StandIns::Returns(kNewModel));
  stand_ins.Add(game::kHeapFree);
  LayWork();
  Put32(game::kModelWord, 0);
  // Each stop comes before anything is written: the slot words and the model word stay.
  for (const u32 routine :
       {game::kCloseRequestSetter, game::kRemoveModel, game::kMenuMachineModelClose, kHide, kShow}) {
    const MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kModelWord, 4}});
    EXPECT_THROW(Call(routine, {12}), Unimplemented) << "no model: " << routine;
    EXPECT_EQ(before.Describe(), "") << routine;
  }
  // A single non-zero word, here the draw word, is enough for the slot to count as taken.
  PutSlotWords(12, 0, 0x00123456, 0);
  const MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kModelWord, 4}});
  EXPECT_THROW(Call(game::kMachineModel), Unimplemented) << "slot 12 taken";
  EXPECT_EQ(before.Describe(), "");
  // No allocation was made, so the slot is checked before any memory is asked for and the stop
  // leaves no block behind.
  EXPECT_TRUE(stand_ins.Calls(game::kAllocate).empty());
  EXPECT_TRUE(stand_ins.Calls(game::kHeapFree).empty());
}

}  // namespace
}  // namespace zo2zori::testing
