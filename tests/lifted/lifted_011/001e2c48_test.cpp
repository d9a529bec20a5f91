// Tests of the dialog of the first kind (generated/guest/lifted_011/001e2c48.cpp): the opener's
// record, globals and calls against records written out from the dialog's layout tables, and
// the update and close routine frame by frame, as the menu frame's update and close passes call
// them, with recording stand-ins of the window, box, text, cursor, sound and answer routines.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kOpen = 0x001E2C48, kUpdate = 0x001E3198, kClose = 0x001E3388;
constexpr u32 kSlotAlloc = 0x001ED820, kHeapAlloc = 0x001ED8E0, kHeapFree = 0x001ED900;
constexpr u32 kSound = 0x00198770, kBordered = 0x001B5E78, kSlice = 0x001B4D90, kCloseWindows = 0x001B5998;
constexpr u32 kNewBox = 0x001BACF8, kCloseBox = 0x001BB1D0, kNewText = 0x001BBE50, kCloseText = 0x001BD020;
constexpr u32 kNewCursor = 0x001E4A20, kDeliver = 0x001E5100;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0, kVignette = 0x00423CBC;
constexpr u32 kPad = 0x003F8630, kScreen = 0x003F8640;
constexpr u32 kResult = 0x00421970, kCleared = 0x00421974, kAnswer = 0x00421978, kMode = 0x00421979, kShown = 0x0042197A;
constexpr u32 kRect = 0x00421990, kChoice = 0x0044153C, kRecordWord = 0x00441540;
constexpr u32 kParams = 0x01C00000, kRecord = 0x01C10000;
constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000;

// The parameter record of the machine assembly error dialog, with mode and scheme as given.
void PutParams(u32 mode, u8 scheme, float inner_left = 138.0f) {
  Poison(kParams, 96, 0x77);
  PutVec(kParams, {130.0f, 180.0f, 510.0f, 268.0f, inner_left, 188.0f, 502.0f, 260.0f, 146.0f, 192.0f, 250.0f,
                   220.0f, 220.0f, 244.0f, 340.0f, 244.0f, 104.0f});
  Put32(kParams + 68, mode);
  Put32(kParams + 72, 100);
  Put8(kParams + 76, scheme);
  Put32(kParams + 80, 0x00440CF0);
  Put32(kParams + 84, 0x00404C64 + 76 * 8);
  Put8(kParams + 88, 2);
}

// The words and bytes the opener writes into the record (Part tables), the rest left poisoned.
struct Expected {
  std::vector<u8> bytes = std::vector<u8>(496, 0xCD);
  void W(u32 off, u32 v) {
    for (int i = 0; i < 4; ++i) bytes[off + i] = static_cast<u8>(v >> (8 * i));
  }
  void F(u32 off, float v) { W(off, Bits(v)); }
  void B(u32 off, u8 v) { bytes[off] = v; }
  void Window(u32 at, std::vector<float> rect, std::vector<float> colour, float f48, float f52, u32 id) {
    for (u32 i = 0; i < 4; ++i) F(at + 4 * i, rect[i]);
    F(at + 16, 16.0f), F(at + 20, 16.0f), F(at + 24, 5.0f), F(at + 28, 50.0f);
    for (u32 i = 0; i < 4; ++i) F(at + 32 + 4 * i, colour[i]);
    F(at + 48, f48), F(at + 52, f52);
    W(at + 56, 0xFFFFFFFF), W(at + 60, 0xFFFFFFFF), W(at + 64, id), W(at + 68, 1), W(at + 72, 0xFFFFFFFF);
    B(at + 76, 2), B(at + 77, 0xFF);
  }
};

Expected ExpectedRecord(int mode, bool scheme, float inner_left = 138.0f) {
  Expected e;
  const float extra = mode == 2 ? 32.0f : 0.0f;
  const std::vector<float> a = scheme ? std::vector<float>{23, 66, 109, 128} : std::vector<float>{159, 68, 10, 128};
  const std::vector<float> b = scheme ? std::vector<float>{17, 52, 85, 128} : std::vector<float>{128, 54, 8, 128};
  e.Window(0, {130, 180, 510, 268 + extra}, {20, 20, 20, 64}, 1.0f, -1.0f, 461);
  e.Window(80, {inner_left, 188, 502, 204}, a, 0.0f, 0.0f, 462);
  e.Window(160, {inner_left, 204, 502, 260}, b, 1.0f, -1.0f, 463);
  if (mode == 2) {
    const float c[16] = {inner_left + 40, 244, inner_left + 84, 264, 342, 244, 462, 264,
                         32, 220, 76, 240, 76, 220, 196, 240};
    for (u32 i = 0; i < 16; ++i) e.F(240 + 4 * i, c[i]);
    e.W(304, 3), e.W(308, 464);
  }
  e.F(320, 210), e.F(324, 210), e.F(328, 210), e.F(336, 146), e.F(340, 192), e.F(344, 10);
  e.W(348, 466), e.W(352, 0x00440CF0), e.B(358, 0);
  e.F(368, 128), e.F(372, 128), e.F(376, 128), e.W(392, 467), e.W(396, 10), e.F(400, 250), e.F(404, 220);
  e.W(408, 0x00404C64 + 76 * 8);
  e.W(448, 0), e.W(452, 460);
  if (mode >= 0 && mode <= 2) e.F(464, extra);
  e.B(468, 0), e.B(469, 0), e.B(470, static_cast<u8>(mode)), e.B(471, 0), e.B(472, 0);
  return e;
}

std::vector<u8> Bytes(u32 at, u32 n) {
  std::vector<u8> v;
  for (u32 i = 0; i < n; ++i) v.push_back(Get8(at + i));
  return v;
}

void AddOpenStandIns(StandIns& s) {
  s.Add(kSlotAlloc, StandIns::Returns(460));
  s.Add(kHeapAlloc, StandIns::Returns(kRecord));
}

void Prepare(u32 mode, u8 scheme, float inner_left = 138.0f) {
  PutParams(mode, scheme, inner_left);
  Poison(kRecord, 496);
  Put8(kMode, 0xFF);
  Put32(kCleared, 0x11111111);
  Put32(kChoice, 1);
}

CallResult Open(u32 mode, u8 scheme, float inner_left = 138.0f) {
  Prepare(mode, scheme, inner_left);
  return Call(kOpen, {kParams}, Returns::kWord);
}

TEST(FirstDialogOpen, FillsTheRecordAndPublishesTheDialog) {
  struct Case {
    u32 mode;
    u8 scheme;
  } cases[] = {{0, 1}, {1, 0}, {2, 1}, {2, 0}, {0, 0x80}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " scheme " << int(k.scheme));
    Rows rows({kOpen});
    StandIns s;
    AddOpenStandIns(s);
    Prepare(k.mode, k.scheme);
    MemorySnapshot params({{kParams, 96}});
    MemorySnapshot globals({{0x00421960, 0x60}, {0x00441530, 0x30}, {0x00422CC0, 0x1800}});
    const CallResult r = Call(kOpen, {kParams}, Returns::kWord);
    EXPECT_EQ(r.v0, kRecord);
    EXPECT_EQ(static_cast<u32>(r.v1), 0x00404C64 + 76 * 8);
    EXPECT_EQ(r.ctx.fpr[0], Bits(220.0f));
    EXPECT_EQ(r.ctx.fpr[1], Bits(192.0f));
    EXPECT_TRUE(CallsAre(s, {kSlotAlloc, kHeapAlloc}));
    const RecordedCall& slot = s.Calls(kSlotAlloc)[0];
    EXPECT_EQ(slot.Arg(0), 460u);
    EXPECT_EQ(slot.Ra(), 0x001E2C64u);
    const RecordedCall& heap = s.Calls(kHeapAlloc)[0];
    EXPECT_EQ(heap.Arg(0), 496u);
    EXPECT_EQ(heap.Arg(1), 0u);
    EXPECT_EQ(heap.Ra(), 0x001E2CA8u);
    EXPECT_EQ(heap.gpr[lifted::kV0], kUpdateWords + 4 * 460);
    EXPECT_EQ(heap.gpr[lifted::kV1], kUpdate);
    EXPECT_EQ(heap.gpr[lifted::kA2], kCloseWords + 4 * 460);
    EXPECT_EQ(heap.Sp(), kTestSp - 144);

    EXPECT_EQ(Bytes(kRecord, 496), ExpectedRecord(static_cast<int>(k.mode), k.scheme != 0).bytes);
    EXPECT_EQ(Get32(kUpdateWords + 4 * 460), kUpdate);
    EXPECT_EQ(Get32(kCloseWords + 4 * 460), kClose);
    EXPECT_EQ(Get32(kRecordWord), kRecord);
    EXPECT_EQ(Get8(kMode), k.mode);
    EXPECT_EQ(Get32(kCleared), 0u);
    EXPECT_EQ(Get32(kChoice), 0u);
    EXPECT_EQ(Get32(kRect + 0), 138u);
    EXPECT_EQ(Get32(kRect + 4), 502u);
    EXPECT_EQ(Get32(kRect + 8), 188u);
    EXPECT_EQ(Get32(kRect + 12), 260u);
    EXPECT_EQ(params.Describe(), "");
    EXPECT_EQ(globals.ChangesOutside({{kMode, 1},
                                      {kCleared, 4},
                                      {kRect, 16},
                                      {kChoice, 8},
                                      {kUpdateWords + 4 * 460, 4},
                                      {kCloseWords + 4 * 460, 4}}),
              "");
  }
}

TEST(FirstDialogOpen, OtherModesLeaveTheExtraHeightAndCursorAlone) {
  for (u32 mode : {3u, 0xFFu}) {
    Rows rows({kOpen});
    StandIns s;
    AddOpenStandIns(s);
    PutParams(mode, 1);
    Poison(kRecord, 496);
    Put32(kRecord + 464, Bits(8.0f));  // what the heap gave
    Call(kOpen, {kParams}, Returns::kWord);
    EXPECT_EQ(Get32(kRecord + 464), Bits(8.0f));
    EXPECT_EQ(Get32(kRecord + 12), Bits(276.0f));  // 268 + 8
    EXPECT_EQ(Bytes(kRecord + 240, 72), std::vector<u8>(72, 0xCD));
    EXPECT_EQ(Get8(kRecord + 470), mode);
  }
}

TEST(FirstDialogOpen, InnerRectangleWordsTruncateAndSaturate) {
  struct Case {
    float left;
    u32 word;
  } cases[] = {{138.75f, 138}, {137.9f, 137}, {-0.5f, 0}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}};
  for (const Case& k : cases) {
    Rows rows({kOpen});
    StandIns s;
    AddOpenStandIns(s);
    Open(0, 1, k.left);
    EXPECT_EQ(Get32(kRect), k.word) << k.left;
    EXPECT_EQ(Get32(kRecord + 80), Bits(k.left));  // the window records keep the float
    EXPECT_EQ(Get32(kRecord + 160), Bits(k.left));
  }
}

// ---- the update and the close routine, frame by frame ----

struct Dialog {
  Rows rows{{kOpen, kUpdate, kClose}};
  StandIns s;
  explicit Dialog(u32 mode) {
    AddOpenStandIns(s);
    for (u32 a : {kSound, kBordered, kSlice, kCloseWindows, kNewBox, kCloseBox, kNewText, kCloseText, kNewCursor,
                  kDeliver, kHeapFree})
      s.Add(a);
    Put8(kShown, 0);
    Put32(kVignette, 0);
    Put32(kScreen, 2);
    Put32(kPad, 0);
    Open(mode, 1);
    Put32(kResult, 0x00123450);
    Put32(kDrawWords + 4 * 460, 0);
  }
  // One menu frame: the update pass reaches slot 460, then the close pass.
  void Frame(u32 pad = 0, i64 budget = kTestBudget) {
    Put32(kPad, pad);
    Put32(kPad + 4, 0xFFFFFFFF);
    if (Get32(kUpdateWords + 4 * 460) != 0) {
      lifted::Context ctx = NewGuestContext();
      ctx.budget = budget;
      SetArgs(ctx, {460});
      CallGuest(ctx, Get32(kUpdateWords + 4 * 460));
    }
    if (Get32(kCloseWords + 4 * 460) != 0) Call(Get32(kCloseWords + 4 * 460), {460});
  }
  size_t Count(u32 a) const { return s.Calls(a).size(); }
};

TEST(FirstDialogRun, FirstUpdateCreatesTheElements) {
  Dialog d(2);
  d.Frame(kConfirm);  // a press in the first update has no effect
  EXPECT_TRUE(CallsAre(d.s, {kSlotAlloc, kHeapAlloc, kBordered, kSlice, kSlice, kNewBox, kNewText, kNewCursor}));
  const struct {
    u32 fn;
    size_t n;
    u32 a0, ra;
  } calls[] = {{kBordered, 0, kRecord, 0x001E32B8}, {kSlice, 0, kRecord + 80, 0x001E32C4},
               {kSlice, 1, kRecord + 160, 0x001E32D0}, {kNewBox, 0, kRecord + 320, 0x001E32DC},
               {kNewText, 0, kRecord + 368, 0x001E32E8}, {kNewCursor, 0, kRecord + 240, 0x001E3310}};
  for (const auto& k : calls) {
    EXPECT_EQ(d.s.Calls(k.fn)[k.n].Arg(0), k.a0);
    EXPECT_EQ(d.s.Calls(k.fn)[k.n].Ra(), k.ra);
  }
  EXPECT_EQ(Get8(kShown), 1u);
  EXPECT_EQ(Get32(kVignette), 0x001FECA0u);
  EXPECT_EQ(Get32(kRecord + 448), 1u);
  EXPECT_EQ(Get8(kRecord + 471), 0u);
  EXPECT_EQ(Get32(kScreen), 2u);
}

TEST(FirstDialogRun, ModeZeroTimesOutAndFreesItself) {
  Dialog d(0);
  for (int k = 1; k <= 180; ++k) d.Frame();
  EXPECT_EQ(Get8(kRecord + 471), 0u);
  EXPECT_EQ(d.Count(kCloseWindows), 0u);
  // Update 181 reads 180 and closes, through the budget check at the close sequence.
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {460});
  CallGuest(ctx, kUpdate);
  EXPECT_EQ(heads.Heads(), std::vector<u32>{0x001E31F0});
  Call(kClose, {460});
  EXPECT_EQ(Get32(kScreen), 0u);
  EXPECT_EQ(Get32(kVignette), 0u);
  EXPECT_EQ(Get8(kRecord + 471), 1u);
  EXPECT_EQ(Get16(kRecord + 468), 1u);
  EXPECT_EQ(d.Count(kSound), 0u);
  EXPECT_EQ(d.Count(kDeliver), 0u);
  const RecordedCall& w = d.s.Calls(kCloseWindows)[0];
  EXPECT_EQ(w.Arg(0), 461u);
  EXPECT_EQ(w.Arg(1), 463u);
  EXPECT_EQ(w.Ra(), 0x001E3254u);
  EXPECT_EQ(d.s.Calls(kCloseBox)[0].Arg(0), 466u);
  EXPECT_EQ(d.s.Calls(kCloseBox)[0].Ra(), 0x001E325Cu);
  EXPECT_EQ(d.s.Calls(kCloseText)[0].Arg(0), 467u);
  EXPECT_EQ(d.s.Calls(kCloseText)[0].Ra(), 0x001E3264u);
  for (int k = 182; k <= 195; ++k) d.Frame(kConfirm);
  EXPECT_EQ(Get8(kRecord + 472), 0u);
  EXPECT_EQ(Get8(kShown), 1u);
  EXPECT_EQ(Get32(kRecordWord), kRecord);
  EXPECT_EQ(d.Count(kCloseWindows), 1u);  // the press does not close it again
  // Update 196: the sixteenth closing update; the close pass of the frame frees the record.
  Put32(kPad, 0);
  Call(kUpdate, {460});
  EXPECT_EQ(Get8(kRecord + 472), 1u);
  EXPECT_EQ(Get8(kShown), 0u);
  EXPECT_EQ(Get32(kScreen), 2u);
  EXPECT_EQ(d.Count(kHeapFree), 0u);
  Call(kClose, {460});
  ASSERT_EQ(d.Count(kHeapFree), 1u);
  EXPECT_EQ(d.s.Calls(kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(d.s.Calls(kHeapFree)[0].Ra(), 0x001E33DCu);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(kDrawWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(kCloseWords + 4 * 460), 0u);
  EXPECT_EQ(Get32(kRecordWord), 0u);
  EXPECT_EQ(Get8(kMode), 0u);  // the mode stays
}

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
    Put32(kChoice, k.choice);
    d.Frame(k.pad);
    ASSERT_EQ(d.Count(kSound), 1u);
    EXPECT_EQ(d.s.Calls(kSound)[0].Arg(0), k.sound);
    EXPECT_EQ(d.s.Calls(kSound)[0].Arg(1), 127u);
    EXPECT_EQ(d.s.Calls(kSound)[0].Ra(), k.ra);
    ASSERT_EQ(d.Count(kDeliver), 1u);
    EXPECT_EQ(d.s.Calls(kDeliver)[0].Ra(), 0x001E3280u);
    EXPECT_EQ(d.s.Calls(kDeliver)[0].Arg(0), 2u);
    EXPECT_TRUE(CallsInclude(d.s, {kSound, kCloseWindows, kCloseBox, kCloseText, kDeliver}));
    for (int n = 0; n < 14; ++n) d.Frame();
    EXPECT_EQ(Get32(kRecordWord), kRecord);
    d.Frame();  // the request's update was the first of sixteen
    EXPECT_EQ(Get32(kRecordWord), 0u);
    EXPECT_EQ(d.Count(kSound), 1u);
    EXPECT_EQ(d.Count(kDeliver), 1u);
  }
}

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
  d.Frame(kCancel);
  EXPECT_EQ(Get8(kRecord + 471), 1u);
  EXPECT_EQ(d.Count(kSound), 0u);
  EXPECT_EQ(d.Count(kDeliver), 0u);
  EXPECT_EQ(d.Count(kNewCursor), 0u);
}

}  // namespace
