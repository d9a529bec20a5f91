// The marker object at its interface: the constructor with stand-ins for the slot allocator and
// the heap, the update's fades and pulse frame by frame, the draw with stand-ins for the section
// routines and the sprite primitive, toggle, scroll, the close routine and the close request.
// Expected values are small cases (the mode-1 rows, the pulse and the closing sequences, the
// band edges) computed by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCloseRequest = 0x001B8478;
constexpr u32 kSize = 6416;
// The offsets follow from room for 64 entries: 64 + 96 * 64 = 6208, then three arrays of 64 bytes,
// one byte per entry, at 6208, 6272 and 6336. The single bytes for the whole marker start at 6400.
constexpr u32 kOn = 6208, kRising = 6272, kFadedIn = 6336, kRestart = 6400, kRequest = 6401, kFinished = 6404,
              kClosing = 6405;

// Entries are 96 bytes each after a 64-byte head, so entry 1 starts at block + 160. The index is
// not checked against the marker's entry count.
u32 Entry(u32 block, u32 i) { return block + 64 + 96 * i; }
// The alpha is the fourth float of the colour vector at entry + 48, the value that the update
// fades and pulses.
float Alpha(u32 block, u32 i) { return GetF32(Entry(block, i) + 60); }

TEST(MarkerConstructor, LaysTheRowsOfMode1WithTheGapRowsAndTheFixedFields) {
  Rows rows({game::kConstruct});
  StandIns s;
  s.Add(game::kSlotAllocate, StandIns::Returns(166));
  FixtureHeap heap;
  const u32 block = heap.Alloc(kSize);
  // The whole block is filled with 0xcd, so a field the constructor leaves alone shows up as
  // 0xcdcdcdcd in the checks below.
  Poison(block, kSize);
  s.Add(game::kAllocate, StandIns::Returns(block));
  const u32 other = heap.Record(64, {U32(0, 3)});
  Put32(game::kMarkerTable, other);  // entry 0 taken: the marker goes into entry 1
  // The rectangle runs from (20, 100) to (36, 116) with a row step of 16. The words at +32, +36
  // and +40 are the entry count 6 and the two indexes, 2 and 5, before which an extra row is left
  // free.
  const u32 record = heap.Record(64, {F32(0, 20.0f), F32(4, 100.0f), F32(8, 36.0f), F32(12, 116.0f), F32(16, 16.0f),
                                      U32(32, 6), U32(36, 2), U32(40, 5), U32(44, 166), U8(48, 0x77), U8(49, 1)});
  const CallResult r = Call(game::kConstruct, {record}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 166u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kSize);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 166), 0x1b7e70u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 166), 0x1b80d8u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 166), 0x1b83c0u);
  EXPECT_EQ(GetWords(game::kMarkerTable, 4), (std::vector<u32>{other, block, 0, 0}));
  // Word 0 is the id, word 1 the frame counter, word 10 the entry count, and words 12 and 13 the
  // two gap indexes. The poisoned words are ones the constructor must not write.
  EXPECT_EQ(GetWords(block, 14), (std::vector<u32>{166, 0, 0xcdcdcdcd, Bits(32.0f), 0xcdcdcdcd, 0xcdcdcdcd,
                                                  0xcdcdcdcd, 0, 0, 0xcdcdcdcd, 6, 0xcdcdcdcd, 2, 5}));
  EXPECT_EQ(GetBytes(block + kRestart, 6), (std::vector<u8>{0, 0, 0x77, 1, 0, 0}));
  // Each entry goes 16 further down, plus 16 for each gap index reached: entry 2 stands at 2 * 16
  // + 16 = 48 and entry 5 at 5 * 16 + 32 = 112.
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
  // The block has room for more entries than the record asks for, and setup must stop at the count
  // of 6, both in the entries and in the flag arrays.
  EXPECT_EQ(Get32(Entry(block, 6)), 0xcdcdcdcdu) << "entry n is not touched";
  EXPECT_EQ(Get8(block + kOn + 6), 0xcdu);
}

TEST(MarkerConstructor, Mode0PutsEveryEntryOnTheRectangleAndOtherModesLeaveThePositions) {
  Rows rows({game::kConstruct});
  for (u8 mode : {0, 2}) {
    SCOPED_TRACE(int{mode});
    StandIns s;
    s.Add(game::kSlotAllocate, StandIns::Returns(9));
    FixtureHeap heap;
    const u32 block = heap.Alloc(kSize);
    Poison(block, kSize);
    s.Add(game::kAllocate, StandIns::Returns(block));
    // The pass before left its marker in entry 0. Freeing the word makes the new block go there
    // again, as checked after the call.
    Put32(game::kMarkerTable, 0);
    const u32 record = heap.Record(64, {F32(0, 1.0f), F32(4, 2.0f), F32(8, 3.0f), F32(12, 4.0f), F32(16, 16.0f),
                                        U32(32, 3), U32(36, 0), U32(40, 0), U32(44, 9), U8(49, mode)});
    Call(game::kConstruct, {record});
    EXPECT_EQ(Get32(game::kMarkerTable), block);
    for (u32 i = 0; i < 3; ++i) {
      const u32 e = Entry(block, i);
      if (mode == 0) {
        EXPECT_EQ((std::vector<float>{GetF32(e + 16), GetF32(e + 20), GetF32(e + 32), GetF32(e + 36)}),
                  (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
      } else {
        // For mode 2 the four corner floats still hold the poison, so whoever uses such a marker
        // has to set the positions before drawing it.
        EXPECT_EQ((std::vector<u32>{Get32(e + 16), Get32(e + 20), Get32(e + 32), Get32(e + 36)}),
                  std::vector<u32>(4, 0xcdcdcdcd));
      }
    }
  }
}

// A marker block laid by hand in entry 0 of the table: n entries, all off, alpha 0.
class MarkerFrames : public ::testing::Test {
 protected:
  // Each call takes a new block and puts it over entry 0, so one test can lay several markers in
  // turn. The two step globals are set here too, because the expected alphas depend on them: 32
  // per frame for a fade and 8 for the pulse.
  u32 Lay(u32 n, u32 id = 411) {
    block_ = heap_.Record(kSize, {U32(0, id), U32(40, n), F32(12, 32.0f)});
    Put32(game::kMarkerTable, block_);
    PutF32(game::kFadeOutStep43FAF4, 32.0f);
    PutF32(game::kPulseStep43FAF8, 8.0f);
    return block_;
  }
  // Runs one update for the marker laid last, taking its id from the block's first word.
  void Frame() { Call(game::kMarkerUpdate, {Get32(block_)}); }
  Rows rows_{game::kMarkerUpdate, game::kMarkerFlag,  game::kMarkerDraw,
             game::kMarkerMove,   game::kMarkerClose, kCloseRequest};
  FixtureHeap heap_;
  u32 block_ = 0;
};

TEST_F(MarkerFrames, AnEntryTurnedOnShowsAtFullStrengthThenPulses) {
  Lay(2);
  Call(game::kMarkerFlag, {411, 1});
  EXPECT_EQ(Get8(block_ + kOn + 1), 1u);
  EXPECT_EQ(Get8(block_ + kRestart), 1u);
  std::vector<float> seen;
  for (int f = 0; f < 13; ++f) {
    Frame();
    seen.push_back(Alpha(block_, 1));
  }
  // The pulse holds 128 for two frames, falls by 8 a frame to 64 in the tenth, then turns and
  // climbs again. Frame 13 gives 64 + 3 * 8 = 88.
  EXPECT_EQ(seen, (std::vector<float>{128, 128, 120, 112, 104, 96, 88, 80, 72, 64, 72, 80, 88}));
  EXPECT_EQ(Alpha(block_, 0), 0.0f) << "an entry that is off stays at 0";
  EXPECT_EQ(Get8(block_ + kRestart), 0u);
  EXPECT_EQ(Get32(block_ + 4), 13u);
}

TEST_F(MarkerFrames, TurningAnEntryOnRestartsEveryLitEntryAndTogglingTwiceLeavesItOff) {
  Lay(3);
  Call(game::kMarkerFlag, {411, 0});
  for (int f = 0; f < 4; ++f) Frame();
  // Four frames into the pulse: 128, 128, 120, 112.
  EXPECT_EQ(Alpha(block_, 0), 112.0f);
  Call(game::kMarkerFlag, {411, 2});
  Call(game::kMarkerFlag, {411, 2});
  EXPECT_EQ(Get8(block_ + kOn + 2), 0u);
  // Turning entry 2 on raised the restart byte and turning it off again does not lower it. The
  // next update therefore still restarts entry 0, which would otherwise go on from 112 to 104.
  EXPECT_EQ(Get8(block_ + kRestart), 1u);
  Frame();
  EXPECT_EQ(Alpha(block_, 0), 128.0f) << "back to the top of the pulse";
  EXPECT_EQ(Get8(block_ + kRising + 0), 1u);
  EXPECT_EQ(Get8(block_ + kFadedIn + 0), 1u);
  EXPECT_EQ(Alpha(block_, 2), 0.0f);
  // An entry turned off fades by the fade step.
  Call(game::kMarkerFlag, {411, 0});
  Frame();
  // One fade step from the top of the pulse: 128 - 32 = 96.
  EXPECT_EQ(Alpha(block_, 0), 96.0f);
}

TEST_F(MarkerFrames, ClosingFadesEveryEntryAndFinishesInTheFourthFrame) {
  for (int cause = 0; cause < 3; ++cause) {
    SCOPED_TRACE(cause);
    Lay(3);
    // Both globals go back to 0 in every pass, so that exactly one of the three causes is at work:
    // the decided word, the marker's own request byte or the leave word.
    Put32(game::kDecided, 0);
    Put32(game::kLeave, 0);
    // All entries are on, which shows that closing overrides the pulse: the alphas fall although
    // no entry was turned off.
    for (u32 i = 0; i < 3; ++i) Put8(block_ + kOn + i, 1);
    PutF32(Entry(block_, 0) + 60, 128.0f);
    PutF32(Entry(block_, 1) + 60, 64.0f);
    PutF32(Entry(block_, 2) + 60, 0.0f);
    if (cause == 0) Put32(game::kDecided, 1);
    if (cause == 1) Put8(block_ + kRequest, 1);
    if (cause == 2) Put32(game::kLeave, 7);
    // Each frame takes 32 off and stops at 0. The entry that starts at 128 needs 128 / 32 = 4
    // frames, and the marker counts as finished only when this slowest entry is at 0 too.
    const std::vector<std::vector<float>> expected = {{96, 32, 0}, {64, 0, 0}, {32, 0, 0}, {0, 0, 0}};
    for (u32 f = 0; f < 4; ++f) {
      Frame();
      EXPECT_EQ((std::vector<float>{Alpha(block_, 0), Alpha(block_, 1), Alpha(block_, 2)}), expected[f]);
      EXPECT_EQ(Get8(block_ + kFinished), f == 3 ? 1u : 0u) << f;
    }
    // The closing byte records the leave word alone; the other two causes fade the marker without
    // setting it.
    EXPECT_EQ(Get8(block_ + kClosing), cause == 2 ? 1u : 0u);
  }
  // Lay does not touch these two words, so a value left here could make the next marker close.
  Put32(game::kDecided, 0);
  Put32(game::kLeave, 0);
}

TEST_F(MarkerFrames, AnEmptyMarkerOnlyCountsFramesAndTheCounterStopsAt100000) {
  Lay(0);
  Put8(block_ + kRestart, 1);
  Put32(game::kLeave, 1);
  // The first frame takes the counter from 99999 to 100000 and the second must leave it there.
  Put32(block_ + 4, 99999);
  MemorySnapshot snapshot({{block_, kSize}});
  Frame();
  Frame();
  EXPECT_EQ(Get32(block_ + 4), 100000u);
  EXPECT_EQ(snapshot.ChangesOutside({{block_ + 4, 4}, {block_ + kRestart, 1}, {block_ + kClosing, 1}}), "");
  EXPECT_EQ(Get8(block_ + kRestart), 0u);
  EXPECT_EQ(Get8(block_ + kClosing), 1u);
  // With no entries there is no fade to complete, so the marker is closing but does not become
  // finished in these frames.
  EXPECT_EQ(Get8(block_ + kFinished), 0u);
  Put32(game::kLeave, 0);
}

TEST_F(MarkerFrames, TheUpdateChargesEachPassOfItsLoopsAtItsEntry) {
  Lay(5);
  Put8(block_ + kRestart, 1);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {411});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kMarkerUpdate);
  // Five entries with the restart byte set give 10 loop passes, two for each entry. The total
  // below is also 10, so no pass was recorded at another address.
  EXPECT_EQ(heads.Count(game::kMarkerUpdate), 10u);
  EXPECT_EQ(heads.Heads().size(), 10u);
}

TEST_F(MarkerFrames, TheDrawCallsTheSpriteForLitEntriesInsideTheBand) {
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Add(game::kSprite);
  Lay(6);
  // The band runs from 44 to 392 with both edges included. Entry 0 starts too high at 43.9 and
  // entry 3 ends too low at 392.5. Entry 4 has no height but still counts as inside, and entry 5
  // fits but is off.
  const float y0[] = {43.9f, 44.0f, 100.0f, 200.0f, 380.0f, 50.0f};
  const float y1[] = {60.0f, 60.0f, 392.0f, 392.5f, 380.0f, 60.0f};
  const u8 on[] = {1, 1, 1, 1, 1, 0};
  for (u32 i = 0; i < 6; ++i) {
    PutF32(Entry(block_, i) + 20, y0[i]);
    PutF32(Entry(block_, i) + 36, y1[i]);
    Put8(block_ + kOn + i, on[i]);
  }
  Call(game::kMarkerDraw, {411});
  ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kCloseSection}));
  const RecordedCall& open = s.Calls(game::kOpenSection)[0];
  EXPECT_EQ(open.Arg(0), 0x47u);
  EXPECT_EQ(open.Arg(1), 0x30000u);
  EXPECT_EQ(open.Arg(2), 5u);
  EXPECT_EQ(open.Arg(3), 1u);
  const u32 drawn[] = {1, 2, 4};
  for (u32 k = 0; k < 3; ++k) {
    const RecordedCall& call = s.Calls(game::kSprite)[k];
    EXPECT_EQ(call.Arg(0), 3u);
    EXPECT_EQ(call.Arg(1), Entry(block_, drawn[k]));
    EXPECT_EQ(call.Arg(2), 1u);
  }
  // An empty marker still opens and closes its section.
  Lay(0, 412);
  Call(game::kMarkerDraw, {412});
  EXPECT_TRUE(CallsAre(s, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kCloseSection,
                           game::kOpenSection, game::kCloseSection}));
}

TEST_F(MarkerFrames, ScrollMovesEveryEntryByTwoInTheDirectionGiven) {
  Lay(2);
  for (u32 i = 0; i < 3; ++i) {
    PutF32(Entry(block_, i) + 20, 100.0f);
    PutF32(Entry(block_, i) + 36, 116.0f);
  }
  // Direction 2 adds 2, direction 1 takes 2 away and 3 does nothing, so the top edge goes 100,
  // 102, 104, 102 and stays there. The bottom edge moves along, which keeps the height at 16.
  Call(game::kMarkerMove, {411, 2});
  Call(game::kMarkerMove, {411, 2});
  Call(game::kMarkerMove, {411, 1});
  Call(game::kMarkerMove, {411, 3});
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(GetF32(Entry(block_, i) + 20), 102.0f);
    EXPECT_EQ(GetF32(Entry(block_, i) + 36), 118.0f);
  }
  EXPECT_EQ(GetF32(Entry(block_, 2) + 20), 100.0f) << "entry n is not moved";
}

TEST_F(MarkerFrames, TheCloseRoutineFreesAFinishedMarkerEvenFromTheOverflowWord) {
  StandIns s;
  s.Add(game::kHeapFree);
  Lay(1, 166);
  const u32 first = block_;
  for (u32 a : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(a + 4 * 166, 0x1b8000);
  // The finished byte is still 0, so this first call must not free anything. The second call,
  // after the byte is set, does the removal.
  Call(game::kMarkerClose, {166});
  EXPECT_TRUE(s.Order().empty());
  Put8(first + kFinished, 1);
  Call(game::kMarkerClose, {166});
  EXPECT_EQ(Get32(game::kMarkerTable), 0u);
  for (u32 a : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(a + 4 * 166), 0u);
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), first);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kMarkerClose + 16);

  // Only in the overflow word: the close request does not see it, its close routine does.
  const u32 a = heap_.Record(64, {U32(0, 1)}), b = heap_.Record(64, {U32(0, 2)}), c = heap_.Record(64, {U32(0, 3)});
  const u32 fourth = heap_.Record(kSize, {U32(0, 411), U8(kFinished, 1)});
  Put32(game::kMarkerTable + 0, a);
  Put32(game::kMarkerTable + 4, b);
  Put32(game::kMarkerTable + 8, c);
  Put32(game::kMarkerTable + 12, fourth);
  EXPECT_EQ(Call(kCloseRequest, {411}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get8(fourth + kRequest), 0u);
  EXPECT_EQ(Call(kCloseRequest, {2}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get8(b + kRequest), 1u);
  Call(game::kMarkerClose, {411});
  // The overflow word is cleared and the markers in the first three entries keep their places.
  EXPECT_EQ(GetWords(game::kMarkerTable, 4), (std::vector<u32>{a, b, c, 0}));
}

}  // namespace
}  // namespace zo2zori::testing
