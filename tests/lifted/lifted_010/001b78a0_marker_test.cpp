// The marker object at its interface: the constructor with stand-ins for the slot allocator and
// the heap, the update's fades and pulse frame by frame, the draw with stand-ins for the section
// routines and the sprite primitive, toggle, scroll, the close routine and the close request.
// Expected values are worked examples (the mode-1 rows, the pulse and the closing sequences, the
// band edges) computed by hand.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kConstruct = 0x001B7B28, kUpdate = 0x001B7E70, kDraw = 0x001B80D8, kToggle = 0x001B8210,
              kScroll = 0x001B8290, kClose = 0x001B83C0, kCloseRequest = 0x001B8478;
constexpr u32 kSlotAllocate = 0x001ED820, kHeapAllocate = 0x001ED8E0, kHeapFree = 0x001ED900,
              kSectionOpen = 0x001ED9D0, kSectionClose = 0x001EECA8, kSprite = 0x001B9228;
constexpr u32 kTable = 0x01D1DC10;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kDecided = 0x003F88F0, kCloseAll = 0x003F8900, kFadeOut = 0x0043FAF4, kPulse = 0x0043FAF8;
constexpr u32 kSize = 6416;
constexpr u32 kOn = 6208, kRising = 6272, kFadedIn = 6336, kRestart = 6400, kRequest = 6401, kFinished = 6404,
              kClosing = 6405;

u32 Entry(u32 block, u32 i) { return block + 64 + 96 * i; }
float Alpha(u32 block, u32 i) { return GetF32(Entry(block, i) + 60); }

TEST(MarkerConstructor, LaysTheRowsOfMode1WithTheGapRowsAndTheFixedFields) {
  Rows rows({kConstruct});
  StandIns s;
  s.Add(kSlotAllocate, StandIns::Returns(166));
  FixtureHeap heap;
  const u32 block = heap.Alloc(kSize);
  Poison(block, kSize);
  s.Add(kHeapAllocate, StandIns::Returns(block));
  const u32 other = heap.Record(64, {U32(0, 3)});
  Put32(kTable, other);  // entry 0 taken: the marker goes into entry 1
  const u32 record = heap.Record(64, {F32(0, 20.0f), F32(4, 100.0f), F32(8, 36.0f), F32(12, 116.0f), F32(16, 16.0f),
                                      U32(32, 6), U32(36, 2), U32(40, 5), U32(44, 166), U8(48, 0x77), U8(49, 1)});
  const CallResult r = Call(kConstruct, {record}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(s, {kSlotAllocate, kHeapAllocate}));
  EXPECT_EQ(s.Calls(kSlotAllocate)[0].Arg(0), 166u);
  EXPECT_EQ(s.Calls(kHeapAllocate)[0].Arg(0), kSize);
  EXPECT_EQ(s.Calls(kHeapAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 166), 0x1b7e70u);
  EXPECT_EQ(Get32(kDrawWords + 4 * 166), 0x1b80d8u);
  EXPECT_EQ(Get32(kCloseWords + 4 * 166), 0x1b83c0u);
  EXPECT_EQ(GetWords(kTable, 4), (std::vector<u32>{other, block, 0, 0}));
  EXPECT_EQ(GetWords(block, 14), (std::vector<u32>{166, 0, 0xcdcdcdcd, Bits(32.0f), 0xcdcdcdcd, 0xcdcdcdcd,
                                                  0xcdcdcdcd, 0, 0, 0xcdcdcdcd, 6, 0xcdcdcdcd, 2, 5}));
  EXPECT_EQ(GetBytes(block + kRestart, 6), (std::vector<u8>{0, 0, 0x77, 1, 0, 0}));
  const float offsets[] = {0, 16, 48, 64, 80, 112};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const u32 e = Entry(block, i);
    EXPECT_EQ(GetWords(e, 4), (std::vector<u32>{0, 220, 32, 252}));
    EXPECT_EQ(GetVec(e + 16)[0], 20.0f);
    EXPECT_EQ(GetVec(e + 16)[1], 100.0f + offsets[i]);
    EXPECT_EQ(GetVec(e + 16)[2], 1.0f);
    EXPECT_EQ(Get32(e + 28), 0xcdcdcdcdu);
    EXPECT_EQ(GetVec(e + 32)[0], 36.0f);
    EXPECT_EQ(GetVec(e + 32)[1], 116.0f + offsets[i]);
    EXPECT_EQ(GetVec(e + 32)[2], 1.0f);
    EXPECT_EQ(GetVec(e + 48), (std::vector<float>{255.0f, 160.0f, 128.0f, 0.0f}));
    EXPECT_EQ(Get64(e + 64), 0xcdcdcd00cdcdcd48u) << "selectors in bits 0-7, FIX byte 0, other bits kept";
    EXPECT_EQ(Get8(e + 72), 1u);
    EXPECT_EQ(GetBytes(e + 73, 23), std::vector<u8>(23, 0xcd));
    EXPECT_EQ(Get8(block + kOn + i), 0u);
    EXPECT_EQ(Get8(block + kRising + i), 0u);
    EXPECT_EQ(Get8(block + kFadedIn + i), 0u);
  }
  EXPECT_EQ(Get32(Entry(block, 6)), 0xcdcdcdcdu) << "entry n is not touched";
  EXPECT_EQ(Get8(block + kOn + 6), 0xcdu);
}

TEST(MarkerConstructor, Mode0PutsEveryEntryOnTheRectangleAndOtherModesLeaveThePositions) {
  Rows rows({kConstruct});
  for (u8 mode : {0, 2}) {
    SCOPED_TRACE(int{mode});
    StandIns s;
    s.Add(kSlotAllocate, StandIns::Returns(9));
    FixtureHeap heap;
    const u32 block = heap.Alloc(kSize);
    Poison(block, kSize);
    s.Add(kHeapAllocate, StandIns::Returns(block));
    Put32(kTable, 0);
    const u32 record = heap.Record(64, {F32(0, 1.0f), F32(4, 2.0f), F32(8, 3.0f), F32(12, 4.0f), F32(16, 16.0f),
                                        U32(32, 3), U32(36, 0), U32(40, 0), U32(44, 9), U8(49, mode)});
    Call(kConstruct, {record});
    EXPECT_EQ(Get32(kTable), block);
    for (u32 i = 0; i < 3; ++i) {
      const u32 e = Entry(block, i);
      if (mode == 0) {
        EXPECT_EQ((std::vector<float>{GetF32(e + 16), GetF32(e + 20), GetF32(e + 32), GetF32(e + 36)}),
                  (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
      } else {
        EXPECT_EQ((std::vector<u32>{Get32(e + 16), Get32(e + 20), Get32(e + 32), Get32(e + 36)}),
                  std::vector<u32>(4, 0xcdcdcdcd));
      }
    }
  }
}

// A marker block laid by hand in entry 0 of the table: n entries, all off, alpha 0.
class MarkerFrames : public ::testing::Test {
 protected:
  u32 Lay(u32 n, u32 id = 411) {
    block_ = heap_.Record(kSize, {U32(0, id), U32(40, n), F32(12, 32.0f)});
    Put32(kTable, block_);
    PutF32(kFadeOut, 32.0f);
    PutF32(kPulse, 8.0f);
    return block_;
  }
  void Frame() { Call(kUpdate, {Get32(block_)}); }
  Rows rows_{kUpdate, kToggle, kDraw, kScroll, kClose, kCloseRequest};
  FixtureHeap heap_;
  u32 block_ = 0;
};

TEST_F(MarkerFrames, AnEntryTurnedOnShowsAtFullStrengthThenPulses) {
  Lay(2);
  Call(kToggle, {411, 1});
  EXPECT_EQ(Get8(block_ + kOn + 1), 1u);
  EXPECT_EQ(Get8(block_ + kRestart), 1u);
  std::vector<float> seen;
  for (int f = 0; f < 13; ++f) {
    Frame();
    seen.push_back(Alpha(block_, 1));
  }
  EXPECT_EQ(seen, (std::vector<float>{128, 128, 120, 112, 104, 96, 88, 80, 72, 64, 72, 80, 88}));
  EXPECT_EQ(Alpha(block_, 0), 0.0f) << "an entry that is off stays at 0";
  EXPECT_EQ(Get8(block_ + kRestart), 0u);
  EXPECT_EQ(Get32(block_ + 4), 13u);
}

TEST_F(MarkerFrames, TurningAnEntryOnRestartsEveryLitEntryAndTogglingTwiceLeavesItOff) {
  Lay(3);
  Call(kToggle, {411, 0});
  for (int f = 0; f < 4; ++f) Frame();
  EXPECT_EQ(Alpha(block_, 0), 112.0f);
  Call(kToggle, {411, 2});
  Call(kToggle, {411, 2});
  EXPECT_EQ(Get8(block_ + kOn + 2), 0u);
  EXPECT_EQ(Get8(block_ + kRestart), 1u);
  Frame();
  EXPECT_EQ(Alpha(block_, 0), 128.0f) << "back to the top of the pulse";
  EXPECT_EQ(Get8(block_ + kRising + 0), 1u);
  EXPECT_EQ(Get8(block_ + kFadedIn + 0), 1u);
  EXPECT_EQ(Alpha(block_, 2), 0.0f);
  // An entry turned off fades by the fade step.
  Call(kToggle, {411, 0});
  Frame();
  EXPECT_EQ(Alpha(block_, 0), 96.0f);
}

TEST_F(MarkerFrames, ClosingFadesEveryEntryAndFinishesInTheFourthFrame) {
  for (int cause = 0; cause < 3; ++cause) {
    SCOPED_TRACE(cause);
    Lay(3);
    Put32(kDecided, 0);
    Put32(kCloseAll, 0);
    for (u32 i = 0; i < 3; ++i) Put8(block_ + kOn + i, 1);
    PutF32(Entry(block_, 0) + 60, 128.0f);
    PutF32(Entry(block_, 1) + 60, 64.0f);
    PutF32(Entry(block_, 2) + 60, 0.0f);
    if (cause == 0) Put32(kDecided, 1);
    if (cause == 1) Put8(block_ + kRequest, 1);
    if (cause == 2) Put32(kCloseAll, 7);
    const std::vector<std::vector<float>> expected = {{96, 32, 0}, {64, 0, 0}, {32, 0, 0}, {0, 0, 0}};
    for (u32 f = 0; f < 4; ++f) {
      Frame();
      EXPECT_EQ((std::vector<float>{Alpha(block_, 0), Alpha(block_, 1), Alpha(block_, 2)}), expected[f]);
      EXPECT_EQ(Get8(block_ + kFinished), f == 3 ? 1u : 0u) << f;
    }
    EXPECT_EQ(Get8(block_ + kClosing), cause == 2 ? 1u : 0u);
  }
  Put32(kDecided, 0);
  Put32(kCloseAll, 0);
}

TEST_F(MarkerFrames, AnEmptyMarkerOnlyCountsFramesAndTheCounterStopsAt100000) {
  Lay(0);
  Put8(block_ + kRestart, 1);
  Put32(kCloseAll, 1);
  Put32(block_ + 4, 99999);
  MemorySnapshot snapshot({{block_, kSize}});
  Frame();
  Frame();
  EXPECT_EQ(Get32(block_ + 4), 100000u);
  EXPECT_EQ(snapshot.ChangesOutside({{block_ + 4, 4}, {block_ + kRestart, 1}, {block_ + kClosing, 1}}), "");
  EXPECT_EQ(Get8(block_ + kRestart), 0u);
  EXPECT_EQ(Get8(block_ + kClosing), 1u);
  EXPECT_EQ(Get8(block_ + kFinished), 0u);
  Put32(kCloseAll, 0);
}

TEST_F(MarkerFrames, TheUpdateChargesEachPassOfItsLoopsAtItsEntry) {
  Lay(5);
  Put8(block_ + kRestart, 1);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {411});
  LoopHeads heads(ctx);
  CallGuest(ctx, kUpdate);
  EXPECT_EQ(heads.Count(kUpdate), 10u);
  EXPECT_EQ(heads.Heads().size(), 10u);
}

TEST_F(MarkerFrames, TheDrawCallsTheSpriteForLitEntriesInsideTheBand) {
  StandIns s;
  s.Add(kSectionOpen);
  s.Add(kSectionClose);
  s.Add(kSprite);
  Lay(6);
  const float y0[] = {43.9f, 44.0f, 100.0f, 200.0f, 380.0f, 50.0f};
  const float y1[] = {60.0f, 60.0f, 392.0f, 392.5f, 380.0f, 60.0f};
  const u8 on[] = {1, 1, 1, 1, 1, 0};
  for (u32 i = 0; i < 6; ++i) {
    PutF32(Entry(block_, i) + 20, y0[i]);
    PutF32(Entry(block_, i) + 36, y1[i]);
    Put8(block_ + kOn + i, on[i]);
  }
  Call(kDraw, {411});
  ASSERT_TRUE(CallsAre(s, {kSectionOpen, kSprite, kSprite, kSprite, kSectionClose}));
  const RecordedCall& open = s.Calls(kSectionOpen)[0];
  EXPECT_EQ(open.Arg(0), 0x47u);
  EXPECT_EQ(open.Arg(1), 0x30000u);
  EXPECT_EQ(open.Arg(2), 5u);
  EXPECT_EQ(open.Arg(3), 1u);
  const u32 drawn[] = {1, 2, 4};
  for (u32 k = 0; k < 3; ++k) {
    const RecordedCall& call = s.Calls(kSprite)[k];
    EXPECT_EQ(call.Arg(0), 3u);
    EXPECT_EQ(call.Arg(1), Entry(block_, drawn[k]));
    EXPECT_EQ(call.Arg(2), 1u);
  }
  // An empty marker still opens and closes its section.
  Lay(0, 412);
  Call(kDraw, {412});
  EXPECT_TRUE(CallsAre(s, {kSectionOpen, kSprite, kSprite, kSprite, kSectionClose, kSectionOpen, kSectionClose}));
}

TEST_F(MarkerFrames, ScrollMovesEveryEntryByTwoInTheDirectionGiven) {
  Lay(2);
  for (u32 i = 0; i < 3; ++i) {
    PutF32(Entry(block_, i) + 20, 100.0f);
    PutF32(Entry(block_, i) + 36, 116.0f);
  }
  Call(kScroll, {411, 2});
  Call(kScroll, {411, 2});
  Call(kScroll, {411, 1});
  Call(kScroll, {411, 3});
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(GetF32(Entry(block_, i) + 20), 102.0f);
    EXPECT_EQ(GetF32(Entry(block_, i) + 36), 118.0f);
  }
  EXPECT_EQ(GetF32(Entry(block_, 2) + 20), 100.0f) << "entry n is not moved";
}

TEST_F(MarkerFrames, TheCloseRoutineFreesAFinishedMarkerEvenFromTheOverflowWord) {
  StandIns s;
  s.Add(kHeapFree);
  Lay(1, 166);
  const u32 first = block_;
  for (u32 a : {kUpdateWords, kDrawWords, kCloseWords}) Put32(a + 4 * 166, 0x1b8000);
  Call(kClose, {166});
  EXPECT_TRUE(s.Order().empty());
  Put8(first + kFinished, 1);
  Call(kClose, {166});
  EXPECT_EQ(Get32(kTable), 0u);
  for (u32 a : {kUpdateWords, kDrawWords, kCloseWords}) EXPECT_EQ(Get32(a + 4 * 166), 0u);
  ASSERT_EQ(s.Calls(kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(kHeapFree)[0].Arg(0), first);
  EXPECT_EQ(s.Calls(kHeapFree)[0].Ra(), kClose + 16);

  // Only in the overflow word: the close request does not see it, its close routine does.
  const u32 a = heap_.Record(64, {U32(0, 1)}), b = heap_.Record(64, {U32(0, 2)}), c = heap_.Record(64, {U32(0, 3)});
  const u32 fourth = heap_.Record(kSize, {U32(0, 411), U8(kFinished, 1)});
  Put32(kTable + 0, a);
  Put32(kTable + 4, b);
  Put32(kTable + 8, c);
  Put32(kTable + 12, fourth);
  EXPECT_EQ(Call(kCloseRequest, {411}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get8(fourth + kRequest), 0u);
  EXPECT_EQ(Call(kCloseRequest, {2}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get8(b + kRequest), 1u);
  Call(kClose, {411});
  EXPECT_EQ(GetWords(kTable, 4), (std::vector<u32>{a, b, c, 0}));
}

}  // namespace
}  // namespace zo2zori::testing
