// Tests of the dialog of the second kind (generated/guest/lifted_011/001e2c48.cpp): its opener's
// record with the fixed colours and its result and confirmed flags, and its update and close
// routine frame by frame, with the screen-state word left as the confirmed flag decides.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e2c48_kit.h"

namespace {

using namespace menu_dialogs;

// The first kind's record with the second kind's own bytes +470..+474.
std::vector<u8> SecondRecord(int mode, u8 result) {
  // The scheme argument is held at true because this opener gives one set of colours whatever the
  // parameter byte at +76 holds; it stores that byte at +470 as the result. The confirmed flag at
  // +471 starts from it: result 0 gives 1, results 1 and 0x80 give 0. These writes must come after
  // ExpectedRecord, which put the first kind's mode and flags at +470 to +472.
  Expected e = ExpectedRecord(mode, true);
  e.B(470, result), e.B(471, result == 0 ? 1 : 0), e.B(472, static_cast<u8>(mode)), e.B(473, 0), e.B(474, 0);
  return e.bytes;
}

// The opener is called directly, without Dialog, so that the recorded calls and changed globals
// belong to it alone. Result 0x80 shows that the byte is kept whole and that a non-zero value
// other than 1 also leaves the confirmed flag clear.
TEST(SecondDialogOpen, FillsTheRecordWithTheFixedColours) {
  struct Case {
    u32 mode;
    u8 result;
  } cases[] = {{2, 1}, {0, 0}, {1, 0x80}, {2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " result " << int(k.result));
    Rows rows({kSecondKind.open});
    StandIns s;
    AddOpenStandIns(s);
    // Prepare's scheme argument lands in the parameter byte at +76, which this kind takes as its
    // result.
    Prepare(k.mode, k.result);
    Put32(game::kFirstRecord, 0x12345678);
    MemorySnapshot params({{kParams, 96}});
    MemorySnapshot globals({{0x00421960, 0x60}, {game::kPreviousAssembly, 0x30}, {game::kUpdateWords, 0x1800}});
    const CallResult r = Call(kSecondKind.open, {kParams}, Returns::kWord);
    EXPECT_EQ(r.v0, kRecord);
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 460u);
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), 0x001E340Cu);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 496u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x001E3450u);
    // The stack pointer at the call shows an opener frame of 112 bytes, against 144 in the first
    // and third kinds.
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Sp(), kTestSp - 112);
    EXPECT_EQ(Bytes(kRecord, 496), SecondRecord(static_cast<int>(k.mode), k.result));
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0x001E38F0u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0x001E3B00u);
    EXPECT_EQ(Get32(game::kSecondRecord), kRecord);
    EXPECT_EQ(Get32(game::kFirstRecord), 0x12345678u);  // the first kind's word is not touched
    // Prepare left 0xFF, 0x11111111 and 1 in these three globals, so the mode and the two zeros
    // must come from the opener.
    EXPECT_EQ(Get8(game::kDialogLevel), k.mode);
    EXPECT_EQ(Get32(game::kCleared), 0u);
    EXPECT_EQ(Get32(game::kDialogChoice), 0u);
    EXPECT_EQ(params.Describe(), "");
    EXPECT_EQ(globals.ChangesOutside({{game::kDialogLevel, 1},
                                      {game::kCleared, 4},
                                      {game::kInnerLeft, 16},
                                      {game::kDialogChoice, 4},
                                      {game::kSecondRecord, 4},
                                      {game::kUpdateWords + 4 * 460, 4},
                                      {game::kCloseWords + 4 * 460, 4}}),
              "");
  }
}

// The record of the screen with the two-choice prompt and the preview panels.
TEST(SecondDialogOpen, ThePromptScreensRecord) {
  Rows rows({kSecondKind.open});
  StandIns s;
  AddOpenStandIns(s);
  Prepare(2, 1);
  // Ten floats replace +0 to +36, and the three puts below replace +44, +52 and +60. The rest,
  // such as 250 at +40, stays as PutParams wrote it, so this must follow Prepare.
  PutVec(kParams, {130.0f, 158.0f, 510.0f, 246.0f, 138.0f, 166.0f, 502.0f, 238.0f, 146.0f, 170.0f});
  PutF32(kParams + 44, 198.0f);
  PutF32(kParams + 52, 246.0f);
  PutF32(kParams + 60, 246.0f);
  Call(kSecondKind.open, {kParams}, Returns::kWord);
  // The four words hold left, right, top and bottom as whole numbers, while the parameter record
  // keeps left, top, right and bottom as floats: 138, 166, 502, 238 becomes 138, 502, 166, 238.
  EXPECT_EQ(Get32(game::kInnerLeft + 0), 138u);
  EXPECT_EQ(Get32(game::kInnerLeft + 4), 502u);
  EXPECT_EQ(Get32(game::kInnerLeft + 8), 166u);
  EXPECT_EQ(Get32(game::kInnerLeft + 12), 238u);
  EXPECT_EQ(GetVec(kRecord + 240), (std::vector<float>{178.0f, 246.0f, 222.0f, 266.0f}));
  EXPECT_EQ(GetVec(kRecord + 256), (std::vector<float>{342.0f, 246.0f, 462.0f, 266.0f}));
  // Mode 2 adds 32 to the outer bottom edge: 246 + 32 = 278.
  EXPECT_EQ(Get32(kRecord + 12), Bits(278.0f));
  EXPECT_EQ(Get32(kRecord + 308), 464u);
}

TEST(SecondDialogRun, FirstUpdateCreatesTheElementsAndTheCursor) {
  Dialog d(2, kSecondKind);
  // Confirm is down in the very update that creates the elements; the closing flag at +473,
  // checked last, must still be 0.
  d.Frame(kConfirm);
  ASSERT_TRUE(CallsAre(d.s, {game::kSlotAllocate, game::kAllocate, game::kBorderedWindow, game::kWindow, game::kWindow,
                             game::kBox, game::kNewText, game::kNewCursor}));
  const struct {
    // The index n picks one of the recorded calls of fn, since kWindow is called twice, and ra
    // tells which call in the routine made it.
    u32 fn;
    size_t n;
    u32 a0, ra;
  } calls[] = {{game::kBorderedWindow, 0, kRecord, 0x001E3A20}, {game::kWindow, 0, kRecord + 80, 0x001E3A2C},
               {game::kWindow, 1, kRecord + 160, 0x001E3A38}, {game::kBox, 0, kRecord + 320, 0x001E3A44},
               {game::kNewText, 0, kRecord + 368, 0x001E3A50}, {game::kNewCursor, 0, kRecord + 240, 0x001E3A78}};
  for (const auto& k : calls) {
    EXPECT_EQ(d.s.Calls(k.fn)[k.n].Arg(0), k.a0);
    EXPECT_EQ(d.s.Calls(k.fn)[k.n].Ra(), k.ra);
  }
  EXPECT_EQ(d.s.Calls(game::kNewCursor)[0].Arg(1), 2u);
  EXPECT_EQ(Get8(game::kDialog), 1u);
  EXPECT_EQ(Get32(game::kVignetteWord), 0x001FECA0u);
  EXPECT_EQ(Get8(kRecord + 473), 0u);
}

// Confirm on choice 0 sets the confirmed flag; cancel, or confirm on choice 1, leaves it as the
// opener set it. So cancel ends with 0 for result 1 but with 1 for result 0. Once the dialog is
// done, flag 1 leaves the screen state at 0 and flag 0 gives 2. With both buttons down, confirm
// wins.
TEST(SecondDialogRun, TheConfirmedFlagDecidesTheScreenState) {
  struct Case {
    u8 result;
    u32 pad, choice, sound, ra;
    u8 confirmed;
    u32 screen_at_end;
  } cases[] = {{1, kConfirm, 0, 1002, 0x001E398C, 1, 0},         {1, kConfirm, 1, 1003, 0x001E39B0, 0, 2},
               {1, kCancel, 0, 1003, 0x001E39B0, 0, 2},          {1, kConfirm | kCancel, 0, 1002, 0x001E398C, 1, 0},
               {0, kCancel, 0, 1003, 0x001E39B0, 1, 0},          {0, kConfirm, 0, 1002, 0x001E398C, 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "result " << int(k.result) << " pad " << k.pad << " choice " << k.choice);
    Dialog d(2, kSecondKind, k.result);
    d.Frame();
    d.Frame();
    // The choice is set after the opening because the opener clears it.
    Put32(game::kDialogChoice, k.choice);
    d.Frame(k.pad);
    ASSERT_EQ(d.Count(game::kSound), 1u);
    EXPECT_EQ(d.s.Calls(game::kSound)[0].Arg(0), k.sound);
    EXPECT_EQ(d.s.Calls(game::kSound)[0].Arg(1), 127u);
    EXPECT_EQ(d.s.Calls(game::kSound)[0].Ra(), k.ra);
    EXPECT_EQ(Get8(kRecord + 471), k.confirmed);
    // Starting to close zeroes the screen state for either answer; the flag shows its effect when
    // the dialog is done.
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get32(game::kVignetteWord), 0u);
    const struct {
      u32 fn, ra;
    } closes[] = {{game::kCloseWindows, 0x001E39BC},
                  {game::kBoxClose, 0x001E39C4},
                  {game::kCloseText, 0x001E39CC},
                  {game::kDeliver, 0x001E39E8}};
    for (const auto& c : closes) {
      ASSERT_EQ(d.Count(c.fn), 1u);
      EXPECT_EQ(d.s.Calls(c.fn)[0].Ra(), c.ra);
    }
    EXPECT_EQ(d.s.Calls(game::kDeliver)[0].Arg(0), 2u);
    ASSERT_TRUE(
        CallsInclude(d.s, {game::kSound, game::kCloseWindows, game::kBoxClose, game::kCloseText, game::kDeliver}));
    // The frame with the press was the first of sixteen closing updates. Fourteen more make
    // fifteen and the record still stands; the next one frees it.
    for (int n = 0; n < 14; ++n) d.Frame();
    EXPECT_EQ(Get32(game::kSecondRecord), kRecord);
    EXPECT_EQ(Get8(game::kDialog), 1u);
    d.Frame();
    EXPECT_EQ(Get32(game::kSecondRecord), 0u);
    EXPECT_EQ(Get8(game::kDialog), 0u);
    EXPECT_EQ(Get32(game::kScreenState), k.screen_at_end);
    ASSERT_EQ(d.Count(game::kHeapFree), 1u);
    EXPECT_EQ(d.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
    EXPECT_EQ(d.s.Calls(game::kHeapFree)[0].Ra(), 0x001E3B54u);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0u);
  }
}

TEST(SecondDialogRun, ModeZeroTimesOutThroughItsBudgetCheck) {
  Dialog d(0, kSecondKind);
  for (int k = 1; k <= 180; ++k) d.Frame();
  EXPECT_EQ(Get8(kRecord + 473), 0u);
  // Update 181 is run by hand, because Frame makes its own context and the loop heads are recorded
  // on this one.
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {460});
  CallGuest(ctx, kSecondKind.update);
  EXPECT_EQ(heads.Heads(), std::vector<u32>{0x001E3948});
  EXPECT_EQ(Get8(kRecord + 473), 1u);
  EXPECT_EQ(d.Count(game::kSound), 0u);
  EXPECT_EQ(d.Count(game::kDeliver), 0u);
  // This is the close pass that belongs to the update above. The done flag is still clear, so the
  // record stays until fifteen more frames complete the sixteen closing updates.
  Call(kSecondKind.close, {460});
  for (int k = 0; k < 15; ++k) d.Frame();
  EXPECT_EQ(Get32(game::kSecondRecord), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);  // result flag 1 and no confirmed choice
}

TEST(SecondDialogRun, ModesOneAndTwoWaitAndTheCounterStops) {
  for (u32 mode : {1u, 2u}) {
    Dialog d(mode, kSecondKind);
    for (int k = 0; k < 200; ++k) d.Frame();
    EXPECT_EQ(Get8(kRecord + 473), 0u);
    // The counter is put just below its limit instead of being run there: one frame takes 999999
    // to 1000000 and the next leaves it.
    Put32(kRecord + 448, 999999);
    d.Frame();
    d.Frame();
    EXPECT_EQ(Get32(kRecord + 448), 1000000u);
    EXPECT_EQ(d.Count(game::kCloseWindows), 0u);
  }
}

}  // namespace
