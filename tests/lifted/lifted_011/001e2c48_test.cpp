// Tests of the dialog of the first kind (generated/guest/lifted_011/001e2c48.cpp): the opener's
// record, globals and calls against records written out from the dialog's layout tables, and
// the update and close routine frame by frame, as the menu frame's update and close passes call
// them, with recording stand-ins of the window, box, text, cursor, sound and answer routines.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e2c48_kit.h"

namespace {

using namespace menu_dialogs;

// The record is opened once per case from fresh poison, and each case is checked in full. Scheme
// 0x80 shows that a non-zero byte other than 1 picks the same colours as 1, and mode 2 is run with
// both schemes.
TEST(FirstDialogOpen, FillsTheRecordAndPublishesTheDialog) {
  struct Case {
    u32 mode;
    u8 scheme;
  } cases[] = {{0, 1}, {1, 0}, {2, 1}, {2, 0}, {0, 0x80}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " scheme " << int(k.scheme));
    Rows rows({game::kOpenDialog});
    StandIns s;
    AddOpenStandIns(s);
    Prepare(k.mode, k.scheme);
    MemorySnapshot params({{kParams, 96}});
    MemorySnapshot globals({{0x00421960, 0x60}, {game::kPreviousAssembly, 0x30}, {game::kUpdateWords, 0x1800}});
    const CallResult r = Call(game::kOpenDialog, {kParams}, Returns::kWord);
    EXPECT_EQ(r.v0, kRecord);
    // The registers left behind on return are checked as well as the result: v1 holds the text
    // address that went to +408, and the two float registers hold 220 and 192 from the parameter
    // record.
    EXPECT_EQ(static_cast<u32>(r.v1), 0x00404C64 + 76 * 8);
    EXPECT_EQ(r.ctx.fpr[0], Bits(220.0f));
    EXPECT_EQ(r.ctx.fpr[1], Bits(192.0f));
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    const RecordedCall& slot = s.Calls(game::kSlotAllocate)[0];
    EXPECT_EQ(slot.Arg(0), 460u);
    EXPECT_EQ(slot.Ra(), 0x001E2C64u);
    const RecordedCall& heap = s.Calls(game::kAllocate)[0];
    EXPECT_EQ(heap.Arg(0), 496u);
    EXPECT_EQ(heap.Arg(1), 0u);
    EXPECT_EQ(heap.Ra(), 0x001E2CA8u);
    // These are the registers as they stood on entry to the allocator: the address of slot 460's
    // update word, the update routine meant for it, and the address of the slot's close word.
    // Words are four bytes, so slot 460 lies 1840 bytes into each table.
    EXPECT_EQ(heap.gpr[lifted::kV0], game::kUpdateWords + 4 * 460);
    EXPECT_EQ(heap.gpr[lifted::kV1], game::kFirstUpdate);
    EXPECT_EQ(heap.gpr[lifted::kA2], game::kCloseWords + 4 * 460);
    EXPECT_EQ(heap.Sp(), kTestSp - 144);

    // The expected bytes and the prepared record both start as 0xCD, so comparing all 496 bytes
    // also catches a write where none belongs, such as in the cursor part at +240 to +311 in modes
    // 0 and 1.
    EXPECT_EQ(Bytes(kRecord, 496), ExpectedRecord(static_cast<int>(k.mode), k.scheme != 0).bytes);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), game::kFirstUpdate);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), game::kFirstClose);
    EXPECT_EQ(Get32(game::kFirstRecord), kRecord);
    EXPECT_EQ(Get8(game::kDialogLevel), k.mode);
    EXPECT_EQ(Get32(game::kCleared), 0u);
    EXPECT_EQ(Get32(game::kDialogChoice), 0u);
    EXPECT_EQ(Get32(game::kInnerLeft + 0), 138u);
    EXPECT_EQ(Get32(game::kInnerLeft + 4), 502u);
    EXPECT_EQ(Get32(game::kInnerLeft + 8), 188u);
    EXPECT_EQ(Get32(game::kInnerLeft + 12), 260u);
    EXPECT_EQ(params.Describe(), "");
    EXPECT_EQ(globals.ChangesOutside({{game::kDialogLevel, 1},
                                      {game::kCleared, 4},
                                      {game::kInnerLeft, 16},
                                      {game::kDialogChoice, 8},
                                      {game::kUpdateWords + 4 * 460, 4},
                                      {game::kCloseWords + 4 * 460, 4}}),
              "");
  }
}

// The opener writes the extra height at +464 for modes 0 to 2 and then adds that word to the
// bottom edge. For another mode it adds whatever the heap block already held, so the test plants
// 8.0 there, after the poison, to get a sum that can be checked.
TEST(FirstDialogOpen, OtherModesLeaveTheExtraHeightAndCursorAlone) {
  for (u32 mode : {3u, 0xFFu}) {
    Rows rows({game::kOpenDialog});
    StandIns s;
    AddOpenStandIns(s);
    PutParams(mode, 1);
    Poison(kRecord, 496);
    Put32(kRecord + 464, Bits(8.0f));  // what the heap gave
    Call(game::kOpenDialog, {kParams}, Returns::kWord);
    EXPECT_EQ(Get32(kRecord + 464), Bits(8.0f));
    EXPECT_EQ(Get32(kRecord + 12), Bits(276.0f));  // 268 + 8
    // The 72 bytes are the sixteen floats and two words, +240 to +311, that mode 2 fills for the
    // cursor.
    EXPECT_EQ(Bytes(kRecord + 240, 72), std::vector<u8>(72, 0xCD));
    EXPECT_EQ(Get8(kRecord + 470), mode);
  }
}

// The conversion drops the fraction towards zero, so -0.5 gives 0 and not -1. Values outside the
// signed 32-bit range stop at its ends, so 3.0e9 gives 0x7FFFFFFF instead of wrapping.
TEST(FirstDialogOpen, InnerRectangleWordsTruncateAndSaturate) {
  struct Case {
    float left;
    u32 word;
  } cases[] = {{138.75f, 138}, {137.9f, 137}, {-0.5f, 0}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}};
  for (const Case& k : cases) {
    Rows rows({game::kOpenDialog});
    StandIns s;
    AddOpenStandIns(s);
    Open(0, 1, k.left);
    EXPECT_EQ(Get32(game::kInnerLeft), k.word) << k.left;
    EXPECT_EQ(Get32(kRecord + 80), Bits(k.left));  // the window records keep the float
    EXPECT_EQ(Get32(kRecord + 160), Bits(k.left));
  }
}

TEST(FirstDialogRun, FirstUpdateCreatesTheElements) {
  Dialog d(2);
  d.Frame(kConfirm);  // a press in the first update has no effect
  // The first two calls are the opener's, made in Dialog's constructor; the other six come from
  // this one update.
  ASSERT_TRUE(CallsAre(d.s, {game::kSlotAllocate, game::kAllocate, game::kBorderedWindow, game::kWindow, game::kWindow,
                             game::kBox, game::kNewText, game::kNewCursor}));
  const struct {
    u32 fn;
    size_t n;
    u32 a0, ra;
  } calls[] = {{game::kBorderedWindow, 0, kRecord, 0x001E32B8}, {game::kWindow, 0, kRecord + 80, 0x001E32C4},
               {game::kWindow, 1, kRecord + 160, 0x001E32D0}, {game::kBox, 0, kRecord + 320, 0x001E32DC},
               {game::kNewText, 0, kRecord + 368, 0x001E32E8}, {game::kNewCursor, 0, kRecord + 240, 0x001E3310}};
  for (const auto& k : calls) {
    EXPECT_EQ(d.s.Calls(k.fn)[k.n].Arg(0), k.a0);
    EXPECT_EQ(d.s.Calls(k.fn)[k.n].Ra(), k.ra);
  }
  EXPECT_EQ(Get8(game::kDialog), 1u);
  EXPECT_EQ(Get32(game::kVignetteWord), 0x001FECA0u);
  // The counter goes from 0 to 1 here, so update k reads k - 1. The timeout test below depends on
  // this.
  EXPECT_EQ(Get32(kRecord + 448), 1u);
  EXPECT_EQ(Get8(kRecord + 471), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
}

TEST(FirstDialogRun, ModeZeroTimesOutAndFreesItself) {
  Dialog d(0);
  for (int k = 1; k <= 180; ++k) d.Frame();
  EXPECT_EQ(Get8(kRecord + 471), 0u);
  EXPECT_EQ(d.Count(game::kCloseWindows), 0u);
  // Update 181 reads 180 and closes, through the budget check at the close sequence.
  lifted::Context ctx = NewGuestContext();
  // The loop heads are recorded on this context, so the update is called directly; Frame would
  // make a context of its own.
  LoopHeads heads(ctx);
  SetArgs(ctx, {460});
  CallGuest(ctx, game::kFirstUpdate);
  EXPECT_EQ(heads.Heads(), std::vector<u32>{0x001E31F0});
  // The close pass runs while the done flag is still clear, and so leaves the record in place.
  Call(game::kFirstClose, {460});
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(game::kVignetteWord), 0u);
  EXPECT_EQ(Get8(kRecord + 471), 1u);
  EXPECT_EQ(Get16(kRecord + 468), 1u);
  EXPECT_EQ(d.Count(game::kSound), 0u);
  EXPECT_EQ(d.Count(game::kDeliver), 0u);
  const RecordedCall& w = d.s.Calls(game::kCloseWindows)[0];
  // The arguments 461 and 463 are the ids of the first and last of the three windows; 466 and 467
  // below are those of the box and the text.
  EXPECT_EQ(w.Arg(0), 461u);
  EXPECT_EQ(w.Arg(1), 463u);
  EXPECT_EQ(w.Ra(), 0x001E3254u);
  EXPECT_EQ(d.s.Calls(game::kBoxClose)[0].Arg(0), 466u);
  EXPECT_EQ(d.s.Calls(game::kBoxClose)[0].Ra(), 0x001E325Cu);
  EXPECT_EQ(d.s.Calls(game::kCloseText)[0].Arg(0), 467u);
  EXPECT_EQ(d.s.Calls(game::kCloseText)[0].Ra(), 0x001E3264u);
  // Updates 182 to 195 are the second to the fifteenth closing updates. Confirm is held through
  // all fourteen.
  for (int k = 182; k <= 195; ++k) d.Frame(kConfirm);
  EXPECT_EQ(Get8(kRecord + 472), 0u);
  EXPECT_EQ(Get8(game::kDialog), 1u);
  EXPECT_EQ(Get32(game::kFirstRecord), kRecord);
  EXPECT_EQ(d.Count(game::kCloseWindows), 1u);  // the press does not close it again
  // Update 196: the sixteenth closing update; the close pass of the frame frees the record.
  Put32(game::kMenuPadWord, 0);
  Call(game::kFirstUpdate, {460});
  // The last update sets the done flag, clears the dialog byte and puts the screen state back to
  // 2, but frees nothing. The order matters: the close pass acts on the done flag, so it has to
  // run after the update.
  EXPECT_EQ(Get8(kRecord + 472), 1u);
  EXPECT_EQ(Get8(game::kDialog), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(d.Count(game::kHeapFree), 0u);
  Call(game::kFirstClose, {460});
  ASSERT_EQ(d.Count(game::kHeapFree), 1u);
  EXPECT_EQ(d.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(d.s.Calls(game::kHeapFree)[0].Ra(), 0x001E33DCu);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(game::kFirstRecord), 0u);
  EXPECT_EQ(Get8(game::kDialogLevel), 0u);  // the mode stays
}

// Sound 1002 goes with confirm on choice 0; confirm on choice 1 sounds like cancel, 1003. With
// both buttons down, confirm is the one that counts. The two return addresses tell the two sound
// calls apart.
TEST(FirstDialogRun, TwoChoiceAnswersPickTheirSound) {
  struct Case {
    u32 pad, choice, sound, ra;
  } cases[] = {{kConfirm, 0, 1002, 0x001E3234},
               {kConfirm, 1, 1003, 0x001E3248},
               {kCancel, 0, 1003, 0x001E3248},
               {kConfirm | kCancel, 0, 1002, 0x001E3234}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pad);
    Dialog d(2);
    d.Frame();
    d.Frame();
    // This has to follow the opening, which sets the choice to 0.
    Put32(game::kDialogChoice, k.choice);
    d.Frame(k.pad);
    ASSERT_EQ(d.Count(game::kSound), 1u);
    EXPECT_EQ(d.s.Calls(game::kSound)[0].Arg(0), k.sound);
    EXPECT_EQ(d.s.Calls(game::kSound)[0].Arg(1), 127u);
    EXPECT_EQ(d.s.Calls(game::kSound)[0].Ra(), k.ra);
    ASSERT_EQ(d.Count(game::kDeliver), 1u);
    EXPECT_EQ(d.s.Calls(game::kDeliver)[0].Ra(), 0x001E3280u);
    EXPECT_EQ(d.s.Calls(game::kDeliver)[0].Arg(0), 2u);
    EXPECT_TRUE(
        CallsInclude(d.s, {game::kSound, game::kCloseWindows, game::kBoxClose, game::kCloseText, game::kDeliver}));
    for (int n = 0; n < 14; ++n) d.Frame();
    EXPECT_EQ(Get32(game::kFirstRecord), kRecord);
    d.Frame();  // the request's update was the first of sixteen
    EXPECT_EQ(Get32(game::kFirstRecord), 0u);
    // Both counts are still 1 after the whole closing run, so the answer is sounded and delivered
    // once, not on each closing update.
    EXPECT_EQ(d.Count(game::kSound), 1u);
    EXPECT_EQ(d.Count(game::kDeliver), 1u);
  }
}

// Three hundred updates go well past the 180 that close mode 0, and the counter follows them one
// by one.
TEST(FirstDialogRun, ModeOneHasNoTimeoutAndTheCounterStops) {
  Dialog d(1);
  for (int k = 0; k < 300; ++k) d.Frame();
  EXPECT_EQ(Get8(kRecord + 471), 0u);
  EXPECT_EQ(Get32(kRecord + 448), 300u);
  Put32(kRecord + 448, 999999);
  d.Frame();
  EXPECT_EQ(Get32(kRecord + 448), 1000000u);
  d.Frame();
  EXPECT_EQ(Get32(kRecord + 448), 1000000u);
  // A press still closes the dialog with the counter at its limit. Mode 1 has no cursor, makes no
  // sound and delivers no answer.
  d.Frame(kCancel);
  EXPECT_EQ(Get8(kRecord + 471), 1u);
  EXPECT_EQ(d.Count(game::kSound), 0u);
  EXPECT_EQ(d.Count(game::kDeliver), 0u);
  EXPECT_EQ(d.Count(game::kNewCursor), 0u);
}

}  // namespace
