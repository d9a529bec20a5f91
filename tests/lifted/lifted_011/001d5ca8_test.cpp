// The preview-panel screen's pass-B routine and its two dialog answer routines at their
// interface: the removal with the real auto-repeat routine on the pad records, the value tables
// copied word by word into and out of the stored slot (signed slot byte, spare bytes left alone),
// the calls with their registers and return addresses, the loop heads, the answers that do
// nothing, and both answer routines run by the real dialog answer step through the word 0x421970.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kState = 0x01C10000, kStore = 0x01B00000;
// Records are 448 bytes apart and four of them lie between the two ports, so the offset is 4 * 448
// = 0x700 and this record starts at 0x01D69040.
constexpr u32 kPad1 = 0x01D68940 + 4 * 448;  // port 0 and port 1, slot 0

// The slot may be negative: -1 gives 0x300 * -1, which as a u32 wraps, and the sum lands 0x300
// bytes below slot 0, at kStore + 0x8AE0. The tests use that to tell a signed read of the slot
// byte from an unsigned one.
u32 StoredTable(int slot) { return kStore + 0x8DE0 + static_cast<u32>(0x300 * slot); }

// Distinct words in the 60 used bytes of every block of a table at base, a marker in the spare
// bytes +60..+63.
void PutTable(u32 base, u32 seed) {
  // Blocks take seeds 16 apart and use only 15 words, so no value repeats within a table. With
  // seed 0x1000, block 0 holds 0x1000 to 0x100E and block 3 holds 0x1030 to 0x103E.
  for (u32 b = 0; b < 4; ++b) {
    for (u32 w = 0; w < 15; ++w) Put32(base + 64 * b + 4 * w, seed + 16 * b + w);
    // The marker carries the seed, so a spare word shows which table it came from: 0xEEEE1000 for
    // seed 0x1000. The seed has to stay below 0x10000 or it would run into the marker's upper
    // half.
    Put32(base + 64 * b + 60, 0xEEEE0000u | seed);
  }
}

// Checks only the 15 used words of each block. Callers compare the spare words themselves, because
// after a copy those keep the destination's own marker.
void ExpectUsedBytes(u32 table, u32 seed) {
  for (u32 b = 0; b < 4; ++b)
    for (u32 w = 0; w < 15; ++w) EXPECT_EQ(Get32(table + 64 * b + 4 * w), seed + 16 * b + w) << b << " " << w;
}

TEST(PreviewPassB, DoesNothingWhileTheCloseFlagIsClear) {
  Rows rows({game::kScreenClose});
  StandIns s;
  s.Add(game::kRepeatOff);
  s.Add(game::kHeapFree);
  // The fill covers the whole 0xAB0-byte state, the close flag at 0xAAC included, so the flag has
  // to be written after it.
  Poison(kState, 0xAB0);
  Put8(kState + 0xAAC, 0);
  Put32(game::kScreenWord, kState);
  Poison(game::kMenuScreenPassA, 0x60);
  const std::vector<u8> before = GetBytes(game::kMenuScreenPassA, 0x60);
  Call(game::kScreenClose, {2});
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(Get32(game::kScreenWord), kState);
  EXPECT_EQ(GetBytes(game::kMenuScreenPassA, 0x60), before);
}

TEST(PreviewPassB, TurnsUpAndDownRepeatOffClearsItsSlotAndFreesTheState) {
  Rows rows({game::kScreenClose, game::kRepeatOff});
  StandIns s;
  s.Add(game::kHeapFree);
  Poison(kState, 0xAB0);
  Put8(kState + 0xAAC, 0x80);  // read signed: non-zero
  // This index in the state picks the word to clear in the pass tables. The call's argument is 7,
  // so a routine that took its index from the argument would clear the wrong word and fail the
  // loop below.
  Put32(kState + 0xA90, 3);
  Put32(game::kScreenWord, kState);
  Poison(game::kMenuScreenPassA, 0x60);
  // 0x00F5 without 0x10 and 0x40 is 0x00A5, so the bits that must survive are present as well as
  // the two that must go.
  Put16(game::kPadRecord + 0x164, 0x00F5);
  Put16(kPad1 + 0x164, 0x0050);
  Call(game::kScreenClose, {7});
  EXPECT_EQ(Get16(game::kPadRecord + 0x164), 0x00A5) << "up 0x10 and down 0x40 cleared";
  EXPECT_EQ(Get16(kPad1 + 0x164), 0x0000);
  // Each pass table is 0x30 bytes, or 12 words. The 24-word loop therefore covers both, and word
  // 12 + 3 is entry 3 of the second one.
  static_assert(game::kMenuScreenPassB == game::kMenuScreenPassA + 0x30);
  for (u32 i = 0; i < 24; ++i) {
    const u32 want = (i == 3 || i == 12 + 3) ? 0u : 0xCDCDCDCDu;  // pass-A word 3, pass-B word 3
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * i), want) << i;
  }
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kState);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), 0x001D6D8Cu);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
  EXPECT_EQ(Get32(game::kScreenWord), 0u);
}

TEST(PreviewPassB, MakesTheFourRepeatCallsInOrderFromTheirSites) {
  Rows rows({game::kScreenClose});
  StandIns s;
  s.Add(game::kRepeatOff);
  s.Add(game::kHeapFree);
  Put8(kState + 0xAAC, 1);
  Put32(game::kScreenWord, kState);
  Call(game::kScreenClose, {0});
  ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  const u32 want[4][4] = {{0, 0x10, 0x1D6D2C}, {0, 0x40, 0x1D6D3C}, {1, 0x10, 0x1D6D4C}, {1, 0x40, 0x1D6D5C}};
  for (int i = 0; i < 4; ++i) {
    const RecordedCall& r = s.Calls(game::kRepeatOff)[i];
    EXPECT_EQ(r.Arg(0), want[i][0]);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), want[i][1]);
    EXPECT_EQ(r.Ra(), want[i][2]);
  }
}

// Common start for the answer routines: the working table is seeded 0x1000, the second colour
// table 0x3000 and the selected stored slot 0x2000, so the source of any copied word can be read
// from its value. The slot must lie in -1 to 3, the range that is filled.
struct Tables {
  StandIns s;
  explicit Tables(int slot) {
    for (u32 a : {game::kPanelPictures, game::kCloseWindows, game::kRepeatOff}) s.Add(a);
    Put32(game::kDataWord, kStore);
    Put8(kStore + 0xA43A, static_cast<u8>(slot));
    Put32(game::kScreenWord, kState);
    Poison(kState, 0xAB0);
    PutTable(game::kColourTableA, 0x1000);
    PutTable(game::kColourTableB, 0x3000);
    // Every candidate slot is filled with 0x5A first and the selected one is laid over it
    // afterwards. A copy into a neighbouring slot then shows up as changed filler.
    for (int k = -1; k <= 3; ++k) Poison(StoredTable(k), 0x100, 0x5A);
    PutTable(StoredTable(slot), 0x2000);
    Put32(game::kLeave, 0);
  }
};

TEST(PreviewConfirmAnswer, AnswerZeroRebuildsThePicturesFromTheSecondTableAndStoresTheWorkingOne) {
  for (int slot : {0, 2, -1}) {
    SCOPED_TRACE(slot);
    Rows rows({game::kConfirmAnswerRoutine});
    Tables f(slot);
    Put8(game::kAnswer, 0);
    lifted::Context ctx = NewGuestContext();
    // The recorder is attached to the context before the call, so it sees the copy loop from its
    // first pass.
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kConfirmAnswerRoutine);
    ASSERT_TRUE(CallsAre(f.s, {game::kPanelPictures}));
    EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(0), game::kColourTableB);
    EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Ra(), 0x001D6DC8u);
    EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Sp(), kTestSp - 32);
    ExpectUsedBytes(StoredTable(slot), 0x1000);
    // The stored slot keeps its own marker, which shows that the copy moves 60 bytes of each
    // 64-byte block and not the whole block.
    for (u32 b = 0; b < 4; ++b) EXPECT_EQ(Get32(StoredTable(slot) + 64 * b + 60), 0xEEEE2000u) << "spare bytes";
    ExpectUsedBytes(game::kColourTableA, 0x1000);
    EXPECT_EQ(Get8(kStore + 0xA43A), static_cast<u8>(slot));
    if (slot == 2) {
      EXPECT_EQ(GetBytes(StoredTable(1), 0x100), std::vector<u8>(0x100, 0x5A));
    }
    EXPECT_EQ(Get64(kTestSp - 32), Canary(lifted::kS0)) << "s0 in its slot";
    EXPECT_EQ(static_cast<u32>(Get64(kTestSp - 16)), kReturnSentinel) << "ra in its slot";
    std::vector<u32> want;
    // The copy is two nested loops: an outer head for each of four blocks, then five inner heads,
    // each moving three words. That makes 4 * 6 = 24 heads in all, and 5 * 3 = 15 words a block.
    for (int b = 0; b < 4; ++b) {
      want.push_back(0x001D6DF0);
      for (int c = 0; c < 5; ++c) want.push_back(0x001D6E00);
    }
    EXPECT_EQ(heads.Heads(), want);
  }
}

// The copy runs the opposite way to the confirm answer's: from the stored slot into the working
// table, whose pictures are then rebuilt.
TEST(PreviewDiscardAnswer, AnswerZeroRestoresTheStoredTableAndLeavesTheItemPage) {
  for (int slot : {1, -1}) {
    SCOPED_TRACE(slot);
    Rows rows({game::kDiscardAnswerRoutine});
    Tables f(slot);
    Put8(game::kAnswer, 0);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kDiscardAnswerRoutine);
    EXPECT_EQ(Get8(kState + 0xAA9), 3u);
    EXPECT_EQ(Get32(game::kLeave), 1u);
    ExpectUsedBytes(game::kColourTableA, 0x2000);
    for (u32 b = 0; b < 4; ++b) EXPECT_EQ(Get32(game::kColourTableA + 64 * b + 60), 0xEEEE1000u) << "spare bytes";
    ExpectUsedBytes(StoredTable(slot), 0x2000);
    // Together with the check on the six bytes after it, this shows that the byte at 0xAA9 is the
    // only one of the state that changes.
    EXPECT_EQ(GetBytes(kState, 0xAA9), std::vector<u8>(0xAA9, 0xCD));
    EXPECT_EQ(GetBytes(kState + 0xAAA, 6), std::vector<u8>(6, 0xCD));
    ASSERT_TRUE(CallsAre(f.s, {game::kPanelPictures, game::kCloseWindows, game::kRepeatOff, game::kRepeatOff,
                               game::kRepeatOff, game::kRepeatOff}));
    EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(0), game::kColourTableA);
    EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Ra(), 0x001D6F5Cu);
    EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Arg(0), 23u);
    EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Arg(1), 34u);
    EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Ra(), 0x001D6F68u);
    // The last row returns to the test's own sentinel: the routine has already given its 16-byte
    // frame back and jumps to the callee, so the stack pointer is kTestSp there as well.
    const u32 want[4][3] = {{0, 0x80, 0x1D6F78}, {0, 0x20, 0x1D6F88}, {1, 0x80, 0x1D6F98}, {1, 0x20, kReturnSentinel}};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const RecordedCall& r = f.s.Calls(game::kRepeatOff)[i];
      EXPECT_EQ(r.Arg(0), want[i][0]);
      EXPECT_EQ(r.Arg(1), 0u);
      EXPECT_EQ(r.Arg(2), want[i][1]);
      EXPECT_EQ(r.Ra(), want[i][2]);
      EXPECT_EQ(r.Sp(), i < 3 ? kTestSp - 16 : kTestSp) << "the last call is a tail call";
    }
    EXPECT_EQ(static_cast<u32>(Get64(kTestSp - 16)), kReturnSentinel) << "ra in its slot";
    std::vector<u32> heads_want;
    for (int b = 0; b < 4; ++b) {
      heads_want.push_back(0x001D6ED8);
      for (int c = 0; c < 5; ++c) heads_want.push_back(0x001D6EE8);
    }
    EXPECT_EQ(heads.Heads(), heads_want);
  }
}

TEST(PreviewDialogAnswers, AnyOtherAnswerDoesNothing) {
  for (u32 fn : {game::kConfirmAnswerRoutine, game::kDiscardAnswerRoutine}) {
    // 0xFF stands beside 1 and 2 so that a routine testing only for small or positive answers
    // would be caught.
    for (u8 answer : {1, 2, 0xFF}) {
      SCOPED_TRACE(answer);
      Rows rows({fn});
      Tables f(1);
      Put8(game::kAnswer, answer);
      Call(fn);
      EXPECT_TRUE(CallsAre(f.s, {}));
      ExpectUsedBytes(game::kColourTableA, 0x1000);
      ExpectUsedBytes(StoredTable(1), 0x2000);
      EXPECT_EQ(GetBytes(kState, 0xAB0), std::vector<u8>(0xAB0, 0xCD));
      EXPECT_EQ(Get32(game::kLeave), 0u);
    }
  }
}

TEST(PreviewDialogAnswers, ReadTheSlotByteAgainAsTheCopyGoesOn) {
  // A slot byte changed at the head of block 2 (by a loop-head callback) takes the rest of the
  // copy from the new slot.
  Rows rows({game::kDiscardAnswerRoutine});
  Tables f(0);
  PutTable(StoredTable(3), 0x4000);
  Put8(game::kAnswer, 0);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // Heads are counted from 1 here and from 0 in Heads(). Each block has six, so blocks 0 and 1 use
  // heads 1 to 12, and head 13, entry [12], opens block 2.
  heads.At(13, [](lifted::Context&) { Put8(kStore + 0xA43A, 3); });  // the head of block 2
  CallGuest(ctx, game::kDiscardAnswerRoutine);
  ASSERT_EQ(heads.Heads()[12], 0x001D6ED8u);
  for (u32 b = 0; b < 4; ++b) {
    const u32 seed = b < 2 ? 0x2000 : 0x4000;
    for (u32 w = 0; w < 15; ++w)
      EXPECT_EQ(Get32(game::kColourTableA + 64 * b + 4 * w), seed + 16 * b + w) << b << " " << w;
  }
}

TEST(PreviewDialogAnswers, RunFromTheDialogsAnswerStepThroughTheAnswerRoutineWord) {
  // The real answer step: the answer byte is 1 for a cancel press, else the cursor's choice.
  constexpr u32 kCursor = 0x01C40000;
  struct Case {
    u32 routine;
    u64 pad;
    u8 choice;
    bool acts;
  };
  // The discard row with a cancel press and choice 0 is the telling one: the cursor stands on the
  // acting choice, yet the press makes the answer 1 and nothing happens.
  const Case cases[] = {{game::kDiscardAnswerRoutine, 0, 0, true},
                        {game::kDiscardAnswerRoutine, 0, 1, false},
                        {game::kDiscardAnswerRoutine, 0x40000000, 0, false},
                        {game::kConfirmAnswerRoutine, 0x20000000, 0, true},
                        {game::kConfirmAnswerRoutine, 0x40000000, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " " << k.pad << " " << int{k.choice});
    Rows rows({game::kDeliver, k.routine});
    Tables f(2);
    Put64(game::kMenuPadWord, k.pad);
    Put32(game::kCursorRecord, kCursor);
    Put8(kCursor + 209, k.choice);
    Put32(game::kAnswerRoutine, k.routine);
    // 0x55 is neither answer, so an acting case passes only if the step has written the answer
    // byte before it calls the routine.
    Put8(game::kAnswer, 0x55);
    Call(game::kDeliver, {}, Returns::kWord);
    EXPECT_EQ(Get8(kCursor + 216), 1u) << "the dialog is marked done";
    // The two routines write different tables, so each is judged by its own target: the working
    // table for discard, stored slot 2 for confirm.
    if (k.routine == game::kDiscardAnswerRoutine) {
      EXPECT_EQ(Get8(kState + 0xAA9), k.acts ? 3u : 0xCDu);
      ExpectUsedBytes(game::kColourTableA, k.acts ? 0x2000 : 0x1000);
    } else {
      ExpectUsedBytes(StoredTable(2), k.acts ? 0x1000 : 0x2000);
    }
    EXPECT_EQ(f.s.Calls(game::kPanelPictures).size(), k.acts ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
