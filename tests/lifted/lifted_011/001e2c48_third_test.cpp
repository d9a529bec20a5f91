// Tests of the dialog of the third kind (generated/guest/lifted_011/001e2c48.cpp): its opener's
// record with one to three body lines and the fixed title, and its update and close routine
// frame by frame, creating and closing as many body lines as the record counts, without sound.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e2c48_kit.h"

namespace {

using namespace menu_dialogs;

// The last three numbers are record offsets of the mode, closing and done bytes. They lie beyond
// +496 because this kind's record is 608 bytes long, with room for two more lines. Dialog can run
// this kind unchanged, as it works through the routine addresses and slot 460.
constexpr Kind kThirdKind = {0x001E3B68, 0x001E4168, 0x001E4370, 0x00441548, 599, 600, 601};
constexpr u32 kLine1 = 0x00404C64 + 76 * 3, kLine2 = 0x00404C64 + 76 * 4, kLine3 = 0x00404C64 + 76 * 5;

// A zero pointer stands for a missing line, so the opener's line count follows from these three
// words. Call this after Prepare or Dialog, since PutParams writes other values to +80, +84 and
// +88.
void PutLines(u32 lines) {
  Put32(kParams + 80, kLine1);
  Put32(kParams + 84, lines > 1 ? kLine2 : 0);
  Put32(kParams + 88, lines > 2 ? kLine3 : 0);
}

// The first kind's records up to +411 (title text fixed, line 1 from +80), then the third
// kind's own lines and fields.
std::vector<u8> ThirdRecord(int mode, bool scheme, u32 lines) {
  // The first kind's counter, slot number, extra height and flags sit at +448 to +472, where this
  // kind has part of its second line or nothing. That stretch goes back to poison before the lines
  // are written.
  Expected e = ExpectedRecord(mode, scheme);
  e.bytes.resize(608, 0xCD);
  for (u32 i = 448; i < 496; ++i) e.bytes[i] = 0xCD;
  e.W(352, 0x00440C50);
  e.W(408, kLine1);
  // The line records are 64 bytes apart: 368, 432 and 496. ExpectedRecord has already filled the
  // first.
  const u32 at[] = {432, 496};
  const u32 text[] = {kLine2, kLine3};
  for (u32 n = 1; n < lines; ++n) {
    const u32 t = at[n - 1];
    e.F(t, 128), e.F(t + 4, 128), e.F(t + 8, 128), e.W(t + 24, 467 + n), e.W(t + 28, 10), e.F(t + 32, 250);
    e.F(t + 36, 220.0f + 32.0f * static_cast<float>(n)), e.W(t + 40, text[n - 1]);
  }
  // From here come the frame counter and slot number, then the extra height at +592, the closing
  // bytes, the line count at +598, the mode and the closing and done flags.
  e.W(576, 0), e.W(580, 460);
  if (mode >= 0 && mode <= 2) e.F(592, mode == 2 ? 32.0f : 0.0f);
  e.B(596, 0), e.B(597, 0), e.B(598, static_cast<u8>(lines)), e.B(599, static_cast<u8>(mode)), e.B(600, 0);
  e.B(601, 0);
  return e.bytes;
}

TEST(ThirdDialogOpen, FillsTheRecordWithItsBodyLines) {
  struct Case {
    u32 mode;
    u8 scheme;
    u32 lines;
  } cases[] = {{0, 0, 2}, {0, 1, 1}, {1, 1, 3}, {2, 0, 3}, {2, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " scheme " << int(k.scheme) << " lines " << k.lines);
    Rows rows({kThirdKind.open});
    StandIns s;
    AddOpenStandIns(s);
    Prepare(k.mode, k.scheme);
    PutLines(k.lines);
    // Prepare poisons 496 bytes; the whole 608 must be poisoned for the comparison with
    // ThirdRecord to hold.
    Poison(kRecord, 608);
    MemorySnapshot params({{kParams, 96}});
    MemorySnapshot globals({{0x00421960, 0x60}, {game::kPreviousAssembly, 0x30}, {game::kUpdateWords, 0x1800}});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {kParams});
    const GuestResult r = CallGuest(ctx, kThirdKind.open, Returns::kWord);
    // The loop makes three passes whatever the number of lines, so a one-line case lists the same
    // three heads as a three-line case.
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001E3CA8, 0x001E3CA8, 0x001E3CA8}));
    EXPECT_EQ(r.v0, kRecord);
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 460u);
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), 0x001E3B84u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 608u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x001E3BC8u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Sp(), kTestSp - 144);
    EXPECT_EQ(Bytes(kRecord, 608), ThirdRecord(static_cast<int>(k.mode), k.scheme != 0, k.lines));
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0x001E4168u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0x001E4370u);
    EXPECT_EQ(Get32(kThirdKind.pointer), kRecord);
    EXPECT_EQ(Get8(game::kDialogLevel), k.mode);
    EXPECT_EQ(Get32(game::kCleared), 0u);
    // Prepare's 1 is still there, whereas the other two openers clear this word.
    EXPECT_EQ(Get32(game::kDialogChoice), 1u);  // the cursor's choice is not touched
    EXPECT_EQ(params.Describe(), "");
    EXPECT_EQ(globals.ChangesOutside({{game::kDialogLevel, 1},
                                      {game::kCleared, 4},
                                      {game::kInnerLeft, 16},
                                      {kThirdKind.pointer, 4},
                                      {game::kUpdateWords + 4 * 460, 4},
                                      {game::kCloseWords + 4 * 460, 4}}),
              "");
  }
}

// The assembly dialog's record.
TEST(ThirdDialogOpen, TheAssemblyDialogsRecord) {
  Rows rows({kThirdKind.open});
  StandIns s;
  AddOpenStandIns(s);
  Prepare(0, 0);
  PutVec(kParams, {100.0f, 164.0f, 540.0f, 284.0f, 108.0f, 172.0f, 532.0f, 276.0f, 116.0f, 176.0f, 116.0f, 204.0f});
  PutLines(2);
  Call(kThirdKind.open, {kParams}, Returns::kWord);
  EXPECT_EQ(Get32(game::kInnerLeft + 0), 108u);
  EXPECT_EQ(Get32(game::kInnerLeft + 4), 532u);
  EXPECT_EQ(Get32(game::kInnerLeft + 8), 172u);
  EXPECT_EQ(Get32(game::kInnerLeft + 12), 276u);
  // The first line's top is the parameter at +44, and the second is 204 + 32 = 236. Mode 0 adds no
  // height, so the bottom edge stays 284.
  EXPECT_EQ(Get32(kRecord + 368 + 36), Bits(204.0f));
  EXPECT_EQ(Get32(kRecord + 432 + 36), Bits(236.0f));
  EXPECT_EQ(Get32(kRecord + 12), Bits(284.0f));
  EXPECT_EQ(Get8(kRecord + 598), 2u);
}

TEST(ThirdDialogRun, CreatesAndClosesItsLinesAndFreesItself) {
  struct Case {
    u32 mode, lines;
  } cases[] = {{0, 1}, {0, 3}, {2, 2}, {1, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " lines " << k.lines);
    Dialog d(k.mode, kThirdKind);
    PutLines(k.lines);
    // Dialog's constructor has already opened once with PutParams' own words at +80 to +91. This
    // second opening writes the record again at the same address, which is why the slot and heap
    // calls appear twice in the expected order.
    Call(kThirdKind.open, {kParams}, Returns::kWord);  // again, with the lines
    d.Frame(kConfirm);
    // The routine's calls are expected eight bytes apart from here, and a MIPS call returns eight
    // bytes after itself. The bordered window, at offset 48, thus returns to 0x001E4170 + 48 + 8 =
    // 0x001E41A8.
    const u32 site = kThirdKind.update + 8;
    std::vector<std::pair<u32, u32>> created = {{game::kBorderedWindow, kRecord}, {game::kWindow, kRecord + 80},
                                                {game::kWindow, kRecord + 160}, {game::kBox, kRecord + 320},
                                                {game::kNewText, kRecord + 368}};
    std::vector<u32> ras = {site + 48 + 8, site + 56 + 8, site + 64 + 8, site + 72 + 8, site + 80 + 8};
    if (k.lines > 1) created.push_back({game::kNewText, kRecord + 432}), ras.push_back(site + 88 + 8);
    if (k.lines > 2) created.push_back({game::kNewText, kRecord + 496}), ras.push_back(site + 96 + 8);
    if (k.mode == 2) created.push_back({game::kNewCursor, kRecord + 240}), ras.push_back(site + 104 + 8);
    std::vector<u32> order = {game::kSlotAllocate, game::kAllocate, game::kSlotAllocate, game::kAllocate};
    for (const auto& [fn, a0] : created) order.push_back(fn);
    ASSERT_EQ(d.s.Order(), order);
    size_t texts = 0, slices = 0;
    for (size_t i = 0; i < created.size(); ++i) {
      const u32 fn = created[i].first;
      // Calls are recorded per routine, so texts and windows need a running index: the second
      // kWindow entry is looked up as call 1. The other routines are called once and use 0.
      const size_t n = fn == game::kNewText ? texts++ : fn == game::kWindow ? slices++ : 0;
      EXPECT_EQ(d.s.Calls(fn)[n].Arg(0), created[i].second);
      EXPECT_EQ(d.s.Calls(fn)[n].Ra(), ras[i]);
    }
    if (k.mode == 2) {
      EXPECT_EQ(d.s.Calls(game::kNewCursor)[0].Arg(1), 2u);
    }
    EXPECT_EQ(Get8(game::kDialog), 1u);
    EXPECT_EQ(Get32(game::kVignetteWord), 0x001FECA0u);

    d.Frame();
    if (k.mode == 0) {
      // Two frames have run, so this loop brings the total to 180 and the counter to 180. The
      // update called by hand below is number 181, which closes the dialog.
      for (int n = 3; n <= 180; ++n) d.Frame();
      EXPECT_EQ(Get8(kRecord + 600), 0u);
      lifted::Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      SetArgs(ctx, {460});
      CallGuest(ctx, kThirdKind.update);
      EXPECT_EQ(heads.Heads(), std::vector<u32>{0x001E41C0});
      Call(kThirdKind.close, {460});
    } else {
      // Modes 1 and 2 stay open past the 180 updates that end mode 0, and close on the press.
      for (int n = 0; n < 200; ++n) d.Frame();
      EXPECT_EQ(Get8(kRecord + 600), 0u);
      d.Frame(kCancel);
    }
    // Both branches arrive here after the first closing update and its close pass, so the checks
    // below serve the timeout and the press alike.
    EXPECT_EQ(Get8(kRecord + 600), 1u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get32(game::kVignetteWord), 0u);
    EXPECT_EQ(d.Count(game::kSound), 0u);
    // Mode 2 alone delivers an answer; mode 1 closes on the press without one.
    EXPECT_EQ(d.Count(game::kDeliver), k.mode == 2 ? 1u : 0u);
    if (k.mode == 2) {
      EXPECT_EQ(d.s.Calls(game::kDeliver)[0].Ra(), site + 40 + 8);
    }
    EXPECT_EQ(d.s.Calls(game::kCloseWindows)[0].Ra(), site + 8);
    EXPECT_EQ(d.s.Calls(game::kBoxClose)[0].Ra(), site + 8 + 8);
    // One close call is made for each line in the record, with ids from 467 up, so three lines
    // give 467, 468 and 469.
    ASSERT_EQ(d.Count(game::kCloseText), k.lines);
    for (u32 n = 0; n < k.lines; ++n) {
      EXPECT_EQ(d.s.Calls(game::kCloseText)[n].Arg(0), 467 + n);
      EXPECT_EQ(d.s.Calls(game::kCloseText)[n].Ra(), site + 16 + 8 * n + 8);
    }
    for (int n = 0; n < 14; ++n) d.Frame(kConfirm);  // presses while closing change nothing
    EXPECT_EQ(Get32(kThirdKind.pointer), kRecord);
    EXPECT_EQ(d.Count(game::kCloseWindows), 1u);
    // This is the sixteenth closing update, and the close pass of the same frame frees the record.
    d.Frame();
    EXPECT_EQ(Get32(kThirdKind.pointer), 0u);
    EXPECT_EQ(Get8(game::kDialog), 0u);
    EXPECT_EQ(Get32(game::kScreenState), 2u);
    ASSERT_EQ(d.Count(game::kHeapFree), 1u);
    EXPECT_EQ(d.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
    EXPECT_EQ(d.s.Calls(game::kHeapFree)[0].Ra(), kThirdKind.close + 16);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 460), 0u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 460), 0u);
  }
}

// This kind's counter is at +576, not +448, but stops at the same limit: the first frame after the
// put reaches 1000000 and the second leaves it. Mode 1 is used because it has no timeout, so the
// large count does not start the closing.
TEST(ThirdDialogRun, TheFrameCounterStops) {
  Dialog d(1, kThirdKind);
  d.Frame();
  Put32(kRecord + 576, 999999);
  d.Frame();
  d.Frame();
  EXPECT_EQ(Get32(kRecord + 576), 1000000u);
  EXPECT_EQ(Get8(kRecord + 600), 0u);
}

}  // namespace
