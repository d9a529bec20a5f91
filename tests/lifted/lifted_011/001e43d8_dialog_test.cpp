// The dialog of the fourth kind and the dialog choice cursor at their interface, frame by frame as
// the menu object passes call them: the records both constructors write, byte for byte from the
// layout tables (the real slot request and float-to-unsigned conversion, a stand-in heap), the
// elements on the first frame, the close and close-all, the cursor's moves, pulses and fade-out
// with fixture step floats, its draw calls and the decision through the answer routine.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/lifted/lifted_011/001e2c48_kit.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Guest addresses for the parameter record, the dialog block and the cursor record. They lie 64
// KiB apart and the largest record is 496 bytes, so a stray write past one record's end does not
// land in the next.
constexpr u32 kParams = 0x01C00000, kBlock = 0x01C10000, kCursor = 0x01C20000;
// Masks for kMenuPadWord. The tests combine them with | to press two buttons in one frame.
constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000, kLeft = 0x00800000, kRight = 0x00200000;

// A byte image with little-endian stores.
struct Image {
  std::vector<u8> bytes;
  // The fill has to equal the byte that Poison leaves in guest memory (0xCD here). A byte the
  // model does not store then compares equal only if the game code left it alone too.
  Image(u32 n, u8 fill) : bytes(n, fill) {}
  // Low byte first: W(452, 460) stores CC 01 00 00. The index is not checked, so off + 4 must stay
  // within the size given to the constructor.
  void W(u32 off, u32 v) {
    for (int i = 0; i < 4; ++i) bytes[off + i] = static_cast<u8>(v >> (8 * i));
  }
  // Stores the float's bit pattern, not its converted value: 1.0f becomes 0x3F800000, in memory 00
  // 00 80 3F.
  void F(u32 off, float v) { W(off, Bits(v)); }
  void H(u32 off, u16 v) {
    bytes[off] = static_cast<u8>(v);
    bytes[off + 1] = static_cast<u8>(v >> 8);
  }
  void B(u32 off, u8 v) { bytes[off] = v; }
};

// Slot s has one word in each of three parallel tables, at base + 4 * s, and zero means no
// handler. Clearing all 512 slots keeps handlers from an earlier test or loop pass out of the next
// one.
void ClearTable() {
  for (u32 s = 0; s < 512; ++s) {
    Put32(game::kUpdateWords + 4 * s, 0);
    Put32(game::kDrawWords + 4 * s, 0);
    Put32(game::kCloseWords + 4 * s, 0);
  }
}

// ---- the dialog of the fourth kind ----

void PutDialogParams(u8 mode) {
  // The fill differs from the 0xCD of the block, so a parameter byte copied by mistake shows up in
  // the comparison as 0x77.
  Poison(kParams, 96, 0x77);
  // In order: the main window's corners, the inner area's corners, the box position, the text
  // position and the upper left corners of the two choice labels. The fractions and the negative
  // top show how the conversion to whole numbers rounds.
  PutVec(kParams, {130.0f, 180.0f, 510.0f, 268.0f, 138.9f, -3.5f, 502.5f, 260.0f, 146.0f, 192.0f, 250.0f,
                   220.0f, 220.0f, 244.0f, 340.0f, 244.0f});
  Put8(kParams + 68, mode);
  Put32(kParams + 80, 0x00440CF0);
  Put32(kParams + 84, 0x00404C64);
}

// Models one 80-byte window record. The stores cover bytes 0 to 77; bytes 78 and 79 keep the fill,
// which requires the opener to leave them unwritten. corners and colour must hold at least four
// values.
void ExpectWindow(Image& x, u32 w, std::vector<float> corners, std::vector<float> colour, float e48, float e52,
                  u32 id) {
  for (u32 i = 0; i < 4; ++i) x.F(w + 4 * i, corners[i]);
  for (u32 i = 0; i < 4; ++i) x.F(w + 16 + 4 * i, std::vector<float>{16, 16, 5, 50}[i]);
  for (u32 i = 0; i < 4; ++i) x.F(w + 32 + 4 * i, colour[i]);
  x.F(w + 48, e48);
  x.F(w + 52, e52);
  x.W(w + 56, 0xffffffff);
  x.W(w + 60, 0xffffffff);
  x.W(w + 64, id);
  x.W(w + 68, 1);
  x.W(w + 72, 0xffffffff);
  x.B(w + 76, 2);
  x.B(w + 77, 0xff);
}

// Builds the expected block: three windows at 0, 80 and 160, the choice parameters at 240, the box
// at 320, the text at 368 and the dialog's own state from 448 on. The dialog has slot 460 and its
// elements take ids 461 to 467. Gaps between the stores stay 0xCD and are compared as well.
Image DialogBlock(u8 mode) {
  Image x(496, 0xCD);
  // Mode 2 makes room for the choice labels: the main window's bottom moves from 268 to 300.
  const float extra = mode == 2 ? 32.0f : 0.0f;
  ExpectWindow(x, 0, {130, 180, 510, 268 + extra}, {20, 20, 20, 64}, 1, -1, 461);
  // A strip 16 units high at the top of the inner area, from -3.5 to 12.5. The next window starts
  // at that same 12.5, so the two meet without a gap.
  ExpectWindow(x, 80, {138.9f, -3.5f, 502.5f, -3.5f + 16}, {23, 66, 109, 128}, 0, 0, 462);
  ExpectWindow(x, 160, {138.9f, -3.5f + 16, 502.5f, 260}, {17, 52, 85, 128}, 1, -1, 463);
  // The same 72-byte form that PutChoiceParams writes for the cursor: two rectangles, two texel
  // rectangles, a word and the slot 464. In the other modes this range must stay poisoned.
  if (mode == 2) {
    // Each label's far corner is its position plus its size, 44 by 20 and 120 by 20. The texel
    // rectangles have the same sizes: 76 - 32 = 44 and 196 - 76 = 120.
    const std::vector<float> q = {220, 244, 220 + 44, 244 + 20, 340, 244, 340 + 120, 244 + 20,
                                  32,  220, 76,       240,      76,  220, 196,       240};
    for (u32 i = 0; i < 16; ++i) x.F(240 + 4 * i, q[i]);
    x.W(240 + 64, 3);
    x.W(240 + 68, 464);
  }
  // Three floats, not four: bytes 332 to 335 keep the fill. The text record at 368 has the same
  // gap after its third float.
  for (u32 i = 0; i < 3; ++i) x.F(320 + 4 * i, 210);
  x.F(320 + 16, 146);
  x.F(320 + 20, 192);
  x.F(320 + 24, 10);
  x.W(320 + 28, 466);
  x.W(320 + 32, 0x00440CF0);
  x.B(320 + 38, 0);
  for (u32 i = 0; i < 3; ++i) x.F(368 + 4 * i, 128);
  x.W(368 + 24, 467);
  x.W(368 + 28, 10);
  x.F(368 + 32, 250);
  x.F(368 + 36, 220);
  x.W(368 + 40, 0x00404C64);
  x.W(448, 0);
  x.W(452, 460);
  // Mode 3 stores no extra height, so this float keeps the poison there.
  if (mode <= 2) x.F(464, extra);
  x.H(468, 0);
  x.B(470, mode);
  x.B(471, 0);
  x.B(472, 0);
  return x;
}

// Opens a dialog of the given mode in kBlock. The poison has to go in before the call, since the
// tests read from it what the opener left unwritten. The caller sets up Rows first and keeps s
// alive for as long as it calls game code.
void OpenDialog(StandIns& s, u8 mode) {
  ClearTable();
  PutDialogParams(mode);
  Poison(kBlock, 496);
  Poison(game::kAnswerRoutine, 0x30);
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  Call(game::kDialogOpen, {kParams});
}

TEST(DialogFourthKind, OpenerWritesTheBlockByMode) {
  Rows rows({game::kDialogOpen, game::kSlotAllocate});
  for (u8 mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(static_cast<int>(mode));
    StandIns s;
    OpenDialog(s, mode);
    const std::vector<u8> got = GetBytes(kBlock, 496);
    std::vector<u8> want = DialogBlock(mode).bytes;
    if (mode == 3) {
      // The extra height is left unwritten: the main window's bottom adds what the block held.
      for (u32 i = 12; i < 16; ++i) want[i] = got[i];
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), game::kDialogUpdate);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), game::kDialogClose);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 460), 0u);
    EXPECT_EQ(Get32(game::kDialogBlock), kBlock);
    EXPECT_EQ(Get8(game::kDialogLevel), mode);
    EXPECT_EQ(Get32(game::kCleared), 0u);
    // The bounds are cut toward zero: 138.9 gives 138 and 502.5 gives 502.
    EXPECT_EQ(Get32(game::kInnerLeft), 138u);
    EXPECT_EQ(Get32(game::kInnerRight), 502u);
    // The negative top tells cutting from rounding down: -3.5 gives -3, where a floor would give
    // -4.
    EXPECT_EQ(Get32(game::kInnerTop), static_cast<u32>(-3));
    EXPECT_EQ(Get32(game::kInnerBottom), 260u);
    EXPECT_EQ(Get8(game::kDialog), 0xCDu);  // not shown before the first update
    ASSERT_EQ(s.Calls(game::kAllocate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 496u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  }
}

TEST(DialogFourthKind, ElementsAppearOnTheFirstFrameOnly) {
  Rows rows({game::kDialogOpen, game::kSlotAllocate, game::kDialogUpdate, game::kDialogClose});
  StandIns s;
  for (u32 a : {game::kBorderedWindow, game::kWindow, game::kBox, game::kNewText}) s.Add(a);
  OpenDialog(s, 2);
  Put32(game::kDrawWords + 4 * 511, 0);
  EXPECT_TRUE(s.Calls(game::kBorderedWindow).empty());
  // Three frames, although the elements are due on the first: a second creation would lengthen the
  // call list checked below.
  for (int frame = 0; frame < 3; ++frame) {
    Call(game::kDialogUpdate, {460});
    Call(game::kDialogClose, {460});
  }
  ASSERT_TRUE(
      CallsAre(s, {game::kAllocate, game::kBorderedWindow, game::kWindow, game::kWindow, game::kBox, game::kNewText}));
  // Each creator receives a pointer into the block itself, at the offset DialogBlock gives that
  // element.
  EXPECT_EQ(s.Calls(game::kBorderedWindow)[0].Arg(0), kBlock);
  EXPECT_EQ(s.Calls(game::kWindow)[0].Arg(0), kBlock + 80);
  EXPECT_EQ(s.Calls(game::kWindow)[1].Arg(0), kBlock + 160);
  EXPECT_EQ(s.Calls(game::kBox)[0].Arg(0), kBlock + 320);
  EXPECT_EQ(s.Calls(game::kNewText)[0].Arg(0), kBlock + 368);
  EXPECT_EQ(Get8(game::kDialog), 1u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 511), 0x001FECA0u);
  EXPECT_EQ(Get32(kBlock + 448), 3u);
  EXPECT_EQ(Get8(kBlock + 472), 0u);  // never set by this kind
  EXPECT_EQ(Get32(game::kDialogBlock), kBlock);
  // The counter stops at 1000000.
  for (u32 n : {999999u, 1000000u}) {
    Put32(kBlock + 448, n);
    Call(game::kDialogUpdate, {460});
    EXPECT_EQ(Get32(kBlock + 448), 1000000u);
  }
}

TEST(DialogFourthKind, CloseFreesOnlyOnTheDestroyRequest) {
  Rows rows({game::kDialogOpen, game::kSlotAllocate, game::kDialogClose});
  StandIns s;
  s.Add(game::kHeapFree);
  OpenDialog(s, 1);
  Call(game::kDialogClose, {460});
  EXPECT_TRUE(s.Calls(game::kHeapFree).empty());
  // The request byte is set by hand because this kind's update leaves it at 0.
  Put8(kBlock + 472, 1);
  Call(game::kDialogClose, {460});
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  // Both table words and the block pointer must go with the block, or the next pass would call a
  // handler on freed memory.
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(game::kDialogBlock), 0u);
}

TEST(DialogFourthKind, CloseAllRemovesTheElementsAndTheDialogAtOnce) {
  Rows rows({game::kDialogOpen, game::kSlotAllocate, game::kCloseAll});
  StandIns s;
  for (u32 a : {game::kDestroyWindows, game::kDestroyBox, game::kDestroyText, game::kHeapFree}) s.Add(a);
  OpenDialog(s, 2);
  // No update runs in this test, so these stores put in place what the first update would have
  // left. The screen state starts at 5 so that the 2 expected later must come from the call.
  Put8(game::kDialog, 1);
  Put32(game::kDrawWords + 4 * 511, 0x001FECA0);
  Put32(game::kScreenState, 5);
  Call(game::kCloseAll);
  ASSERT_TRUE(
      CallsAre(s, {game::kAllocate, game::kDestroyWindows, game::kDestroyBox, game::kDestroyText, game::kHeapFree}));
  // The arguments are the first and last of the three window ids, 461 to 463.
  EXPECT_EQ(s.Calls(game::kDestroyWindows)[0].Arg(0), 461u);
  EXPECT_EQ(s.Calls(game::kDestroyWindows)[0].Arg(1), 463u);
  EXPECT_EQ(s.Calls(game::kDestroyBox)[0].Arg(0), 466u);
  EXPECT_EQ(s.Calls(game::kDestroyText)[0].Arg(0), 467u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0u);
  EXPECT_EQ(Get8(game::kDialog), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get32(game::kDialogBlock), 0u);
  // The draw word of slot 511 and the dialog level are not reset by the close-all.
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 511), 0x001FECA0u);
  EXPECT_EQ(Get8(game::kDialogLevel), 2u);
}

// ---- the choice cursor ----

void PutChoiceParams() {
  Poison(kParams, 72, 0x77);
  // Three texel values sit at the edges of the float-to-unsigned conversion: 32.9 is cut to 32,
  // -4.0 becomes 0, and 5e9, above 4294967295, becomes 0xffffffff. ConstructorFillsTheRecord
  // expects these results.
  PutVec(kParams, {220, 244, 264, 264, 340, 244, 460, 264, 32.9f, -4.0f, 76, 240, 76, 220, 196, 5e9f});
  Put32(kParams + 64, 3);
  Put32(kParams + 68, 464);
}

// Colours of the first and second label when chosen and when not. The fourth value is the alpha,
// which the pulse and the fade-out change.
constexpr float kLit1[4] = {255, 160, 144, 255}, kDim1[4] = {64, 48, 40, 128};
constexpr float kLit2[4] = {128, 180, 200, 255}, kDim2[4] = {48, 64, 64, 128};

// Builds a cursor in kCursor through the game's constructor. The poison comes before the single
// values, so none of them can be overwritten by it. Steps of 8 and 40 are exact in a float, which
// lets the tests compare alphas for equality.
void NewCursor(StandIns& s) {
  ClearTable();
  PutChoiceParams();
  Poison(kCursor, 224);
  Poison(game::kAnswerRoutine, 0x30);
  Poison(game::kPreviousAssembly, 0x30);
  PutF32(game::kPulseStep43FDD0, 8.0f);
  PutF32(game::kFadeStep43FDD8, 40.0f);
  Put32(game::kDecided, 0);
  Put32(game::kMenuPadWord, 0);
  s.Add(game::kAllocate, StandIns::Returns(kCursor));
  s.Add(game::kSound);
  Call(game::kNewCursor, {kParams});
}

// label is the byte offset of the label, 0 or 96, not its index. The alpha is the fourth float, so
// the two alphas lie at kCursor + 60 and kCursor + 156.
std::vector<float> Colour(u32 label) { return GetVec(kCursor + label + 48); }

TEST(DialogChoiceCursor, ConstructorFillsTheRecord) {
  Rows rows({game::kNewCursor, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack});
  StandIns s;
  NewCursor(s);
  Image x(224, 0xCD);
  // Models one 96-byte label. The third float of each corner is 1, and the words at 28 and 44
  // after them stay unwritten.
  auto label = [&](u32 l, std::vector<float> c, std::vector<u32> texels, const float (&colour)[4]) {
    for (u32 i = 0; i < 4; ++i) x.W(l + 4 * i, texels[i]);
    x.F(l + 16, c[0]);
    x.F(l + 20, c[1]);
    x.F(l + 24, 1);
    x.F(l + 32, c[2]);
    x.F(l + 36, c[3]);
    x.F(l + 40, 1);
    for (u32 i = 0; i < 4; ++i) x.F(l + 48 + 4 * i, colour[i]);
    x.B(l + 64, 0x48);
    x.B(l + 68, 0);
    x.B(l + 72, 1);
  };
  label(0, {220, 244, 264, 264}, {32, 0, 76, 240}, kLit1);
  label(96, {340, 244, 460, 264}, {76, 220, 196, 0xffffffff}, kDim2);
  x.W(192, 0);
  x.W(196, 464);
  x.W(200, 3);
  x.B(209, 0);
  // The first label's pulse direction, 1 for rising. The second label's byte at 214 is not written
  // until the highlight moves there, so it stays 0xCD.
  x.B(213, 1);
  x.B(216, 0);
  x.B(217, 0);
  EXPECT_EQ(GetBytes(kCursor, 224), x.bytes);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 464), game::kCursorUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 464), game::kCursorDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 464), game::kCursorClose);
  EXPECT_EQ(Get32(game::kCursorRecord), kCursor);
  EXPECT_EQ(Get8(game::kAnswer), 1u);
  EXPECT_EQ(Get32(game::kDialogChoice), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 224u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kNewCursor + 24);
}

TEST(DialogChoiceCursor, EachLabelsFourConversionsReturnToPlacesOfTheirOwn) {
  Rows rows({game::kNewCursor, game::kSlotAllocate});
  StandIns s;
  s.Add(game::kToUnsigned);
  NewCursor(s);
  std::vector<u32> want;
  // The eight return addresses run from kNewCursor + 32 to kNewCursor + 88 in steps of 8, the size
  // of a call and its delay slot.
  for (u32 n = 2; n < 10; ++n) want.push_back(game::kNewCursor + 16 + 8 * n);
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kToUnsigned)), want);
}

TEST(DialogChoiceCursor, RightMovesTheHighlightThenItPulses) {
  Rows rows({game::kNewCursor, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack, game::kCursorUpdate});
  StandIns s;
  NewCursor(s);
  Put32(game::kMenuPadWord, kRight);
  Call(game::kCursorUpdate, {464});
  ASSERT_EQ(s.Calls(game::kSound).size(), 2u);  // both passes move
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 1001u);
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 127u);
  EXPECT_EQ(Get32(game::kDialogChoice), 1u);
  EXPECT_EQ(Get8(kCursor + 209), 1u);
  EXPECT_EQ(Colour(96), std::vector<float>(kLit2, kLit2 + 4));
  EXPECT_EQ(Colour(0), std::vector<float>(kDim1, kDim1 + 4));
  EXPECT_EQ(Get8(kCursor + 214), 1u);
  EXPECT_EQ(Get8(kCursor + 213), 0u);
  // Next frame: 255 + 8 clamps at 255 and turns falling; then it falls by the step.
  Put32(game::kMenuPadWord, 0);
  Call(game::kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 255.0f);
  EXPECT_EQ(Get8(kCursor + 214), 0u);
  Call(game::kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 247.0f);
  EXPECT_EQ(GetF32(kCursor + 60), 128.0f);  // the other label keeps its alpha
  EXPECT_EQ(Get32(kCursor + 192), 3u);
  EXPECT_EQ(s.Calls(game::kSound).size(), 2u);
  // Falling clamps at 96 and turns rising.
  PutF32(kCursor + 156, 100.0f);
  Call(game::kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 96.0f);
  EXPECT_EQ(Get8(kCursor + 214), 1u);
  Call(game::kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 104.0f);
}

TEST(DialogChoiceCursor, PadCasesOfOneFrame) {
  Rows rows({game::kNewCursor, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack, game::kCursorUpdate});
  // {pad bits, frame counter before, sound requests, first label alpha after (start 250), choice}.
  struct Case {
    u32 pad, counter;
    size_t sounds;
    float alpha;
    u32 choice;
  };
  for (const Case& x : std::vector<Case>{
           {kConfirm, 0, 0, 255.0f, 0},           // the first update's confirm does not stop the passes
           {kConfirm, 1, 0, 250.0f, 0},           // from the second update on it does
           {kCancel | kLeft, 1, 0, 255.0f, 0},    // cancel with left: no move, the pulse goes on
           {kCancel | kRight, 1, 0, 255.0f, 0},   // cancel with right: the same
           {kLeft, 1, 2, 255.0f, 0},              // left on the first choice: the sound and the lit colour
           {kLeft | kRight, 1, 2, 255.0f, 0},     // left wins over right
           {kConfirm | kRight, 0, 0, 255.0f, 0},  // confirm excludes the move, the pulse goes on
       }) {
    SCOPED_TRACE(::testing::Message() << std::hex << x.pad << " " << x.counter);
    StandIns s;
    NewCursor(s);
    // From 250 a pulse step gives 258, clamped to 255, and a move sets the lit alpha 255. An alpha
    // still at 250 means that neither ran; the sound count tells a move from a pulse.
    PutF32(kCursor + 60, 250.0f);
    Put32(kCursor + 192, x.counter);
    Put32(game::kMenuPadWord, x.pad);
    Call(game::kCursorUpdate, {464});
    EXPECT_EQ(s.Calls(game::kSound).size(), x.sounds);
    EXPECT_EQ(GetF32(kCursor + 60), x.alpha);
    EXPECT_EQ(Get32(game::kDialogChoice), x.choice);
    // The counter advances even in the case where confirm stops the passes.
    EXPECT_EQ(Get32(kCursor + 192), x.counter + 1);
  }
}

TEST(DialogChoiceCursor, FadeOutFinishesAndTheCloseRemovesTheCursor) {
  Rows rows({game::kNewCursor, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack, game::kCursorUpdate,
             game::kCursorDraw, game::kCursorClose});
  StandIns s;
  for (u32 a : {game::kOpenSection, game::kSprite, game::kCloseSection, game::kHeapFree}) s.Add(a);
  NewCursor(s);
  Put32(game::kDecided, 1);
  // 255 and 128 fall by 40: the second label reaches 0 on the fourth frame.
  const std::vector<std::pair<float, float>> alphas = {{215, 88}, {175, 48}, {135, 8}, {95, 0}};
  for (size_t f = 0; f < alphas.size(); ++f) {
    SCOPED_TRACE(f);
    // The draw has to run before the close, because on the fourth frame the close frees the record
    // that the draw reads.
    Call(game::kCursorUpdate, {464});
    Call(game::kCursorDraw, {464});
    EXPECT_EQ(GetF32(kCursor + 60), alphas[f].first);
    EXPECT_EQ(GetF32(kCursor + 156), alphas[f].second);
    EXPECT_EQ(Get8(kCursor + 217), f == 3 ? 1u : 0u);
    Call(game::kCursorClose, {464});
    ASSERT_EQ(s.Calls(game::kHeapFree).size(), f == 3 ? 1u : 0u);
  }
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kCursor);
  EXPECT_EQ(Get32(game::kCursorRecord), 0u);
  for (u32 w : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(w + 4 * 464), 0u);
  // The draws: one section, both labels at alpha 0 too, the packet closed.
  ASSERT_EQ(s.Calls(game::kSprite).size(), 8u);
  const RecordedCall& sec = s.Calls(game::kOpenSection)[0];
  EXPECT_EQ(std::vector<u64>({sec.Arg(0), sec.Arg(1), sec.Arg(2), sec.Arg(3)}),
            std::vector<u64>({0x47, 0x30000, 5, 1}));
  EXPECT_EQ(s.Calls(game::kSprite)[6].Arg(0), 3u);
  EXPECT_EQ(s.Calls(game::kSprite)[6].Arg(1), kCursor);
  EXPECT_EQ(s.Calls(game::kSprite)[7].Arg(1), kCursor + 96);
  EXPECT_EQ(s.Calls(game::kSprite)[7].Arg(2), 1u);
  EXPECT_EQ(s.Calls(game::kCloseSection).size(), 4u);
}

// Confirm answers with the current choice and cancel answers 1, also when both are pressed. With
// neither pressed the answer here is 1 and the fade-out still starts.
TEST(DialogChoiceCursor, DecisionAnswersAndStartsTheFadeOut) {
  Rows rows({game::kNewCursor, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack, game::kDeliver});
  constexpr u32 kRoutine = 0x00230000;
  // {pad, choice, answer}.
  for (auto [pad, choice, answer] : std::vector<std::tuple<u32, u8, u8>>{
           {kConfirm, 0, 0}, {kConfirm, 1, 1}, {kCancel, 0, 1}, {kConfirm | kCancel, 0, 1}, {0, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << pad << " " << int(choice));
    StandIns s;
    u32 seen = 0;
    // Reads the answer while the routine runs, which shows that it is stored before the call and
    // not after it.
    s.Add(kRoutine, [&seen](lifted::Context&) { seen = Get8(game::kAnswer); });
    NewCursor(s);
    // Must follow NewCursor, which poisons this word.
    Put32(game::kAnswerRoutine, kRoutine);
    Put8(kCursor + 209, choice);
    Put32(game::kMenuPadWord, pad);
    const CallResult r = Call(game::kDeliver, {}, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(seen, answer);
    EXPECT_EQ(Get8(game::kAnswer), answer);
    EXPECT_EQ(Get8(kCursor + 216), 1u);
    EXPECT_EQ(s.Calls(kRoutine)[0].Ra(), game::kDeliver + 16);
  }
}

TEST(DialogChoiceCursor, CounterStopsAtAMillion) {
  Rows rows({game::kNewCursor, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack, game::kCursorUpdate});
  StandIns s;
  NewCursor(s);
  for (u32 n : {999999u, 1000000u}) {
    Put32(kCursor + 192, n);
    Call(game::kCursorUpdate, {464});
    EXPECT_EQ(Get32(kCursor + 192), 1000000u);
  }
}

// With a dialog of the first kind and the game's own slot request: the dialog's first update
// creates the cursor, right moves it, confirm decides through the cursor's decision (answer 1 to
// the answer routine), and the cursor fades out and removes itself in the close pass.
TEST(DialogChoiceCursor, ChainWithTheFirstDialogKind) {
  constexpr u32 kRoutine = 0x00123450;
  Rows rows({game::kOpenDialog, game::kFirstUpdate, game::kFirstClose, game::kNewCursor, game::kCursorUpdate,
             game::kCursorClose, game::kDeliver, game::kSlotAllocate, game::kToUnsigned, game::kSUnpack});
  StandIns s;
  // The order matters: the dialog is allocated first, and the cursor during the dialog's first
  // update.
  s.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kBlock), StandIns::Returns(kCursor)}));
  for (u32 a : {game::kSound, game::kBorderedWindow, game::kWindow, game::kCloseWindows, game::kBox, game::kBoxClose,
                game::kNewText, game::kCloseText, game::kHeapFree})
    s.Add(a);
  // Neither possible answer, so a routine that was not called cannot pass for one that was.
  u32 answered = 0xff;
  s.Add(kRoutine, [&answered](lifted::Context&) { answered = Get8(game::kAnswer); });
  ClearTable();
  Poison(kBlock, 496);
  Poison(kCursor, 224);
  PutF32(game::kPulseStep43FDD0, 8.0f);
  PutF32(game::kFadeStep43FDD8, 40.0f);
  Put32(game::kDecided, 0);
  menu_dialogs::PutParams(2, 1);
  Call(game::kOpenDialog, {kParams}, Returns::kWord);
  Put32(game::kAnswerRoutine, kRoutine);
  // One menu frame: the update pass, then the close pass, lower slots first.
  auto frame = [](u32 pad) {
    Put32(game::kMenuPadWord, pad);
    for (u32 words : {game::kUpdateWords, game::kCloseWords}) {
      for (u32 slot : {460u, 464u}) {
        // The word is read again just before each call. A cursor installed by slot 460's update
        // therefore already gets its own update in the same pass, and a slot that has removed
        // itself is skipped.
        if (Get32(words + 4 * slot) != 0) Call(Get32(words + 4 * slot), {slot});
      }
    }
  };
  frame(0);
  EXPECT_EQ(Get32(game::kCursorRecord), kCursor);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 464), game::kCursorUpdate);
  frame(0);
  frame(kRight);
  EXPECT_EQ(Get32(game::kDialogChoice), 1u);
  frame(kConfirm);
  EXPECT_EQ(answered, 1u);
  EXPECT_EQ(Get8(kCursor + 216), 1u);
  // Four frames are enough: the dimmed label starts at 128 and reaches 0 after four steps of 40.
  // The loop ends early once the record pointer is cleared.
  for (int n = 0; n < 4 && Get32(game::kCursorRecord) != 0; ++n) frame(0);
  EXPECT_EQ(Get32(game::kCursorRecord), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 464), 0u);
  ASSERT_FALSE(s.Calls(game::kHeapFree).empty());
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kCursor);
}

}  // namespace
}  // namespace zo2zori::testing
