// The dialog of the fourth kind and the dialog choice cursor at their interface, frame by frame as
// the menu object passes call them: the records both constructors write, byte for byte from the
// layout tables (the real slot request and float-to-unsigned conversion, a stand-in heap), the
// elements on the first frame, the close and close-all, the cursor's moves, pulses and fade-out
// with fixture step floats, its draw calls and the decision through the answer routine.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/lifted/lifted_011/001e2c48_kit.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kOpen = 0x001E43D8, kUpdate = 0x001E4898, kClose = 0x001E4930, kCloseAll = 0x001E4998;
constexpr u32 kNew = 0x001E4A20, kCursorUpdate = 0x001E4CE8, kDraw = 0x001E5040, kCursorClose = 0x001E5098,
              kDecide = 0x001E5100;
constexpr u32 kSlotRequest = 0x001ED820, kAlloc = 0x001ED8E0, kFree = 0x001ED900, kToUnsigned = 0x0029D188, kUnpack = 0x0029C7F8;
constexpr u32 kBordered = 0x001B5E78, kSlice = 0x001B4D90, kNewBox = 0x001BACF8, kNewText = 0x001BBE50;
constexpr u32 kDestroyWindows = 0x001B5A18, kDestroyBox = 0x001BB240, kDestroyText = 0x001BD090;
constexpr u32 kSound = 0x00198770, kSprite = 0x001B9228, kSection = 0x001ED9D0, kClosePacket = 0x001EECA8;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kPad = 0x003F8630, kDecided = 0x003F88F0, kScreen = 0x003F8640;
constexpr u32 kAnswerRoutine = 0x00421970, kCleared = 0x00421974, kAnswer = 0x00421978, kMode = 0x00421979,
              kShown = 0x0042197A;
constexpr u32 kChoice = 0x0044153C, kBlockWord = 0x0044154C, kCursorWord = 0x00441550;
constexpr u32 kParams = 0x01C00000, kBlock = 0x01C10000, kCursor = 0x01C20000;
constexpr u32 kPulse = 0x0043FDD0, kFade = 0x0043FDD8;
constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000, kLeft = 0x00800000, kRight = 0x00200000;

// A byte image with little-endian stores.
struct Image {
  std::vector<u8> bytes;
  Image(u32 n, u8 fill) : bytes(n, fill) {}
  void W(u32 off, u32 v) {
    for (int i = 0; i < 4; ++i) bytes[off + i] = static_cast<u8>(v >> (8 * i));
  }
  void F(u32 off, float v) { W(off, Bits(v)); }
  void H(u32 off, u16 v) {
    bytes[off] = static_cast<u8>(v);
    bytes[off + 1] = static_cast<u8>(v >> 8);
  }
  void B(u32 off, u8 v) { bytes[off] = v; }
};

void ClearTable() {
  for (u32 s = 0; s < 512; ++s) {
    Put32(kUpdateWords + 4 * s, 0);
    Put32(kDrawWords + 4 * s, 0);
    Put32(kCloseWords + 4 * s, 0);
  }
}

// ---- the dialog of the fourth kind ----

void PutDialogParams(u8 mode) {
  Poison(kParams, 96, 0x77);
  PutVec(kParams, {130.0f, 180.0f, 510.0f, 268.0f, 138.9f, -3.5f, 502.5f, 260.0f, 146.0f, 192.0f, 250.0f,
                   220.0f, 220.0f, 244.0f, 340.0f, 244.0f});
  Put8(kParams + 68, mode);
  Put32(kParams + 80, 0x00440CF0);
  Put32(kParams + 84, 0x00404C64);
}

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

Image DialogBlock(u8 mode) {
  Image x(496, 0xCD);
  const float extra = mode == 2 ? 32.0f : 0.0f;
  ExpectWindow(x, 0, {130, 180, 510, 268 + extra}, {20, 20, 20, 64}, 1, -1, 461);
  ExpectWindow(x, 80, {138.9f, -3.5f, 502.5f, -3.5f + 16}, {23, 66, 109, 128}, 0, 0, 462);
  ExpectWindow(x, 160, {138.9f, -3.5f + 16, 502.5f, 260}, {17, 52, 85, 128}, 1, -1, 463);
  if (mode == 2) {
    const std::vector<float> q = {220, 244, 220 + 44, 244 + 20, 340, 244, 340 + 120, 244 + 20,
                                  32,  220, 76,       240,      76,  220, 196,       240};
    for (u32 i = 0; i < 16; ++i) x.F(240 + 4 * i, q[i]);
    x.W(240 + 64, 3);
    x.W(240 + 68, 464);
  }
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
  if (mode <= 2) x.F(464, extra);
  x.H(468, 0);
  x.B(470, mode);
  x.B(471, 0);
  x.B(472, 0);
  return x;
}

void OpenDialog(StandIns& s, u8 mode) {
  ClearTable();
  PutDialogParams(mode);
  Poison(kBlock, 496);
  Poison(0x00421970, 0x30);
  s.Add(kAlloc, StandIns::Returns(kBlock));
  Call(kOpen, {kParams});
}

TEST(DialogFourthKind, OpenerWritesTheBlockByMode) {
  Rows rows({kOpen, kSlotRequest});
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
    EXPECT_EQ(Get32(kUpdateWords + 4 * 460), kUpdate);
    EXPECT_EQ(Get32(kCloseWords + 4 * 460), kClose);
    EXPECT_EQ(Get32(kDrawWords + 4 * 460), 0u);
    EXPECT_EQ(Get32(kBlockWord), kBlock);
    EXPECT_EQ(Get8(kMode), mode);
    EXPECT_EQ(Get32(kCleared), 0u);
    EXPECT_EQ(Get32(0x00421990), 138u);
    EXPECT_EQ(Get32(0x00421994), 502u);
    EXPECT_EQ(Get32(0x00421998), static_cast<u32>(-3));
    EXPECT_EQ(Get32(0x0042199C), 260u);
    EXPECT_EQ(Get8(kShown), 0xCDu);  // not shown before the first update
    ASSERT_EQ(s.Calls(kAlloc).size(), 1u);
    EXPECT_EQ(s.Calls(kAlloc)[0].Arg(0), 496u);
    EXPECT_EQ(s.Calls(kAlloc)[0].Arg(1), 0u);
  }
}

TEST(DialogFourthKind, ElementsAppearOnTheFirstFrameOnly) {
  Rows rows({kOpen, kSlotRequest, kUpdate, kClose});
  StandIns s;
  for (u32 a : {kBordered, kSlice, kNewBox, kNewText}) s.Add(a);
  OpenDialog(s, 2);
  Put32(kDrawWords + 4 * 511, 0);
  EXPECT_TRUE(s.Calls(kBordered).empty());
  for (int frame = 0; frame < 3; ++frame) {
    Call(kUpdate, {460});
    Call(kClose, {460});
  }
  ASSERT_TRUE(CallsAre(s, {kAlloc, kBordered, kSlice, kSlice, kNewBox, kNewText}));
  EXPECT_EQ(s.Calls(kBordered)[0].Arg(0), kBlock);
  EXPECT_EQ(s.Calls(kSlice)[0].Arg(0), kBlock + 80);
  EXPECT_EQ(s.Calls(kSlice)[1].Arg(0), kBlock + 160);
  EXPECT_EQ(s.Calls(kNewBox)[0].Arg(0), kBlock + 320);
  EXPECT_EQ(s.Calls(kNewText)[0].Arg(0), kBlock + 368);
  EXPECT_EQ(Get8(kShown), 1u);
  EXPECT_EQ(Get32(kDrawWords + 4 * 511), 0x001FECA0u);
  EXPECT_EQ(Get32(kBlock + 448), 3u);
  EXPECT_EQ(Get8(kBlock + 472), 0u);  // never set by this kind
  EXPECT_EQ(Get32(kBlockWord), kBlock);
  // The counter stops at 1000000.
  for (u32 n : {999999u, 1000000u}) {
    Put32(kBlock + 448, n);
    Call(kUpdate, {460});
    EXPECT_EQ(Get32(kBlock + 448), 1000000u);
  }
}

TEST(DialogFourthKind, CloseFreesOnlyOnTheDestroyRequest) {
  Rows rows({kOpen, kSlotRequest, kClose});
  StandIns s;
  s.Add(kFree);
  OpenDialog(s, 1);
  Call(kClose, {460});
  EXPECT_TRUE(s.Calls(kFree).empty());
  Put8(kBlock + 472, 1);
  Call(kClose, {460});
  ASSERT_EQ(s.Calls(kFree).size(), 1u);
  EXPECT_EQ(s.Calls(kFree)[0].Arg(0), kBlock);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(kCloseWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(kBlockWord), 0u);
}

TEST(DialogFourthKind, CloseAllRemovesTheElementsAndTheDialogAtOnce) {
  Rows rows({kOpen, kSlotRequest, kCloseAll});
  StandIns s;
  for (u32 a : {kDestroyWindows, kDestroyBox, kDestroyText, kFree}) s.Add(a);
  OpenDialog(s, 2);
  Put8(kShown, 1);
  Put32(kDrawWords + 4 * 511, 0x001FECA0);
  Put32(kScreen, 5);
  Call(kCloseAll);
  ASSERT_TRUE(CallsAre(s, {kAlloc, kDestroyWindows, kDestroyBox, kDestroyText, kFree}));
  EXPECT_EQ(s.Calls(kDestroyWindows)[0].Arg(0), 461u);
  EXPECT_EQ(s.Calls(kDestroyWindows)[0].Arg(1), 463u);
  EXPECT_EQ(s.Calls(kDestroyBox)[0].Arg(0), 466u);
  EXPECT_EQ(s.Calls(kDestroyText)[0].Arg(0), 467u);
  EXPECT_EQ(s.Calls(kFree)[0].Arg(0), kBlock);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(kCloseWords + 4 * 460), 0u);
  EXPECT_EQ(Get8(kShown), 0u);
  EXPECT_EQ(Get32(kScreen), 2u);
  EXPECT_EQ(Get32(kBlockWord), 0u);
  EXPECT_EQ(Get32(kDrawWords + 4 * 511), 0x001FECA0u);
  EXPECT_EQ(Get8(kMode), 2u);
}

// ---- the choice cursor ----

void PutChoiceParams() {
  Poison(kParams, 72, 0x77);
  PutVec(kParams, {220, 244, 264, 264, 340, 244, 460, 264, 32.9f, -4.0f, 76, 240, 76, 220, 196, 5e9f});
  Put32(kParams + 64, 3);
  Put32(kParams + 68, 464);
}

constexpr float kLit1[4] = {255, 160, 144, 255}, kDim1[4] = {64, 48, 40, 128};
constexpr float kLit2[4] = {128, 180, 200, 255}, kDim2[4] = {48, 64, 64, 128};

void NewCursor(StandIns& s) {
  ClearTable();
  PutChoiceParams();
  Poison(kCursor, 224);
  Poison(0x00421970, 0x30);
  Poison(0x00441530, 0x30);
  PutF32(kPulse, 8.0f);
  PutF32(kFade, 40.0f);
  Put32(kDecided, 0);
  Put32(kPad, 0);
  s.Add(kAlloc, StandIns::Returns(kCursor));
  s.Add(kSound);
  Call(kNew, {kParams});
}

std::vector<float> Colour(u32 label) { return GetVec(kCursor + label + 48); }

TEST(DialogChoiceCursor, ConstructorFillsTheRecord) {
  Rows rows({kNew, kSlotRequest, kToUnsigned, kUnpack});
  StandIns s;
  NewCursor(s);
  Image x(224, 0xCD);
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
  x.B(213, 1);
  x.B(216, 0);
  x.B(217, 0);
  EXPECT_EQ(GetBytes(kCursor, 224), x.bytes);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 464), kCursorUpdate);
  EXPECT_EQ(Get32(kDrawWords + 4 * 464), kDraw);
  EXPECT_EQ(Get32(kCloseWords + 4 * 464), kCursorClose);
  EXPECT_EQ(Get32(kCursorWord), kCursor);
  EXPECT_EQ(Get8(kAnswer), 1u);
  EXPECT_EQ(Get32(kChoice), 0u);
  EXPECT_EQ(s.Calls(kAlloc)[0].Arg(0), 224u);
}

TEST(DialogChoiceCursor, RightMovesTheHighlightThenItPulses) {
  Rows rows({kNew, kSlotRequest, kToUnsigned, kUnpack, kCursorUpdate});
  StandIns s;
  NewCursor(s);
  Put32(kPad, kRight);
  Call(kCursorUpdate, {464});
  ASSERT_EQ(s.Calls(kSound).size(), 2u);  // both passes move
  EXPECT_EQ(s.Calls(kSound)[0].Arg(0), 1001u);
  EXPECT_EQ(s.Calls(kSound)[0].Arg(1), 127u);
  EXPECT_EQ(Get32(kChoice), 1u);
  EXPECT_EQ(Get8(kCursor + 209), 1u);
  EXPECT_EQ(Colour(96), std::vector<float>(kLit2, kLit2 + 4));
  EXPECT_EQ(Colour(0), std::vector<float>(kDim1, kDim1 + 4));
  EXPECT_EQ(Get8(kCursor + 214), 1u);
  EXPECT_EQ(Get8(kCursor + 213), 0u);
  // Next frame: 255 + 8 clamps at 255 and turns falling; then it falls by the step.
  Put32(kPad, 0);
  Call(kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 255.0f);
  EXPECT_EQ(Get8(kCursor + 214), 0u);
  Call(kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 247.0f);
  EXPECT_EQ(GetF32(kCursor + 60), 128.0f);  // the other label keeps its alpha
  EXPECT_EQ(Get32(kCursor + 192), 3u);
  EXPECT_EQ(s.Calls(kSound).size(), 2u);
  // Falling clamps at 96 and turns rising.
  PutF32(kCursor + 156, 100.0f);
  Call(kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 96.0f);
  EXPECT_EQ(Get8(kCursor + 214), 1u);
  Call(kCursorUpdate, {464});
  EXPECT_EQ(GetF32(kCursor + 156), 104.0f);
}

TEST(DialogChoiceCursor, PadCasesOfOneFrame) {
  Rows rows({kNew, kSlotRequest, kToUnsigned, kUnpack, kCursorUpdate});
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
    PutF32(kCursor + 60, 250.0f);
    Put32(kCursor + 192, x.counter);
    Put32(kPad, x.pad);
    Call(kCursorUpdate, {464});
    EXPECT_EQ(s.Calls(kSound).size(), x.sounds);
    EXPECT_EQ(GetF32(kCursor + 60), x.alpha);
    EXPECT_EQ(Get32(kChoice), x.choice);
    EXPECT_EQ(Get32(kCursor + 192), x.counter + 1);
  }
}

TEST(DialogChoiceCursor, FadeOutFinishesAndTheCloseRemovesTheCursor) {
  Rows rows({kNew, kSlotRequest, kToUnsigned, kUnpack, kCursorUpdate, kDraw, kCursorClose});
  StandIns s;
  for (u32 a : {kSection, kSprite, kClosePacket, kFree}) s.Add(a);
  NewCursor(s);
  Put32(kDecided, 1);
  // 255 and 128 fall by 40: the second label reaches 0 on the fourth frame.
  const std::vector<std::pair<float, float>> alphas = {{215, 88}, {175, 48}, {135, 8}, {95, 0}};
  for (size_t f = 0; f < alphas.size(); ++f) {
    SCOPED_TRACE(f);
    Call(kCursorUpdate, {464});
    Call(kDraw, {464});
    EXPECT_EQ(GetF32(kCursor + 60), alphas[f].first);
    EXPECT_EQ(GetF32(kCursor + 156), alphas[f].second);
    EXPECT_EQ(Get8(kCursor + 217), f == 3 ? 1u : 0u);
    Call(kCursorClose, {464});
    ASSERT_EQ(s.Calls(kFree).size(), f == 3 ? 1u : 0u);
  }
  EXPECT_EQ(s.Calls(kFree)[0].Arg(0), kCursor);
  EXPECT_EQ(Get32(kCursorWord), 0u);
  for (u32 w : {kUpdateWords, kDrawWords, kCloseWords}) EXPECT_EQ(Get32(w + 4 * 464), 0u);
  // The draws: one section, both labels at alpha 0 too, the packet closed.
  ASSERT_EQ(s.Calls(kSprite).size(), 8u);
  const RecordedCall& sec = s.Calls(kSection)[0];
  EXPECT_EQ(std::vector<u64>({sec.Arg(0), sec.Arg(1), sec.Arg(2), sec.Arg(3)}), std::vector<u64>({0x47, 0x30000, 5, 1}));
  EXPECT_EQ(s.Calls(kSprite)[6].Arg(0), 3u);
  EXPECT_EQ(s.Calls(kSprite)[6].Arg(1), kCursor);
  EXPECT_EQ(s.Calls(kSprite)[7].Arg(1), kCursor + 96);
  EXPECT_EQ(s.Calls(kSprite)[7].Arg(2), 1u);
  EXPECT_EQ(s.Calls(kClosePacket).size(), 4u);
}

TEST(DialogChoiceCursor, DecisionAnswersAndStartsTheFadeOut) {
  Rows rows({kNew, kSlotRequest, kToUnsigned, kUnpack, kDecide});
  constexpr u32 kRoutine = 0x00230000;
  // {pad, choice, answer}.
  for (auto [pad, choice, answer] : std::vector<std::tuple<u32, u8, u8>>{
           {kConfirm, 0, 0}, {kConfirm, 1, 1}, {kCancel, 0, 1}, {kConfirm | kCancel, 0, 1}, {0, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << pad << " " << int(choice));
    StandIns s;
    u32 seen = 0;
    s.Add(kRoutine, [&seen](lifted::Context&) { seen = Get8(kAnswer); });
    NewCursor(s);
    Put32(kAnswerRoutine, kRoutine);
    Put8(kCursor + 209, choice);
    Put32(kPad, pad);
    const CallResult r = Call(kDecide, {}, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(seen, answer);
    EXPECT_EQ(Get8(kAnswer), answer);
    EXPECT_EQ(Get8(kCursor + 216), 1u);
    EXPECT_EQ(s.Calls(kRoutine)[0].Ra(), kDecide + 16);
  }
}

TEST(DialogChoiceCursor, CounterStopsAtAMillion) {
  Rows rows({kNew, kSlotRequest, kToUnsigned, kUnpack, kCursorUpdate});
  StandIns s;
  NewCursor(s);
  for (u32 n : {999999u, 1000000u}) {
    Put32(kCursor + 192, n);
    Call(kCursorUpdate, {464});
    EXPECT_EQ(Get32(kCursor + 192), 1000000u);
  }
}

// With a dialog of the first kind and the game's own slot request: the dialog's first update
// creates the cursor, right moves it, confirm decides through the cursor's decision (answer 1 to
// the answer routine), and the cursor fades out and removes itself in the close pass.
TEST(DialogChoiceCursor, ChainWithTheFirstDialogKind) {
  constexpr u32 kFirstOpen = 0x001E2C48, kFirstUpdate = 0x001E3198, kFirstClose = 0x001E3388;
  constexpr u32 kRoutine = 0x00123450;
  Rows rows({kFirstOpen, kFirstUpdate, kFirstClose, kNew, kCursorUpdate, kCursorClose, kDecide, kSlotRequest,
             kToUnsigned, kUnpack});
  StandIns s;
  s.Add(kAlloc, StandIns::Script({StandIns::Returns(kBlock), StandIns::Returns(kCursor)}));
  for (u32 a : {kSound, kBordered, kSlice, 0x001B5998u, kNewBox, 0x001BB1D0u, kNewText, 0x001BD020u, kFree}) s.Add(a);
  u32 answered = 0xff;
  s.Add(kRoutine, [&answered](lifted::Context&) { answered = Get8(kAnswer); });
  ClearTable();
  Poison(kBlock, 496);
  Poison(kCursor, 224);
  PutF32(kPulse, 8.0f);
  PutF32(kFade, 40.0f);
  Put32(kDecided, 0);
  menu_dialogs::PutParams(2, 1);
  Call(kFirstOpen, {kParams}, Returns::kWord);
  Put32(kAnswerRoutine, kRoutine);
  // One menu frame: the update pass, then the close pass, lower slots first.
  auto frame = [](u32 pad) {
    Put32(kPad, pad);
    for (u32 words : {kUpdateWords, kCloseWords}) {
      for (u32 slot : {460u, 464u}) {
        if (Get32(words + 4 * slot) != 0) Call(Get32(words + 4 * slot), {slot});
      }
    }
  };
  frame(0);
  EXPECT_EQ(Get32(kCursorWord), kCursor);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 464), kCursorUpdate);
  frame(0);
  frame(kRight);
  EXPECT_EQ(Get32(kChoice), 1u);
  frame(kConfirm);
  EXPECT_EQ(answered, 1u);
  EXPECT_EQ(Get8(kCursor + 216), 1u);
  for (int n = 0; n < 4 && Get32(kCursorWord) != 0; ++n) frame(0);
  EXPECT_EQ(Get32(kCursorWord), 0u);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 464), 0u);
  ASSERT_FALSE(s.Calls(kFree).empty());
  EXPECT_EQ(s.Calls(kFree)[0].Arg(0), kCursor);
}

}  // namespace
}  // namespace zo2zori::testing
