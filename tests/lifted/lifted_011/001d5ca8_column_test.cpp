// List panel A, the column highlight markers, at its interface: the state block the create
// routine lays (with the real 73-byte block copy) on poisoned memory, the update's pulse, the
// restart on the pad bit and the fades frame by frame (values from the game's numbers and steps
// chosen exact in single precision), the draw's sprite calls with the blocks they are given, and
// the close.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Follows the panel's four routines over one 1232-byte block at a fixed address. Create lays a
// sprite block for each column's icon and tag plus one shared pair of highlights. Update moves the
// alphas and flags behind them, and draw places the highlights and tags from the icons before
// sending each sprite. Close removes the panel once update has set the done byte at +0x4C9. The
// Panel fixture must be created before its other routines run, unless a test lays the panel word
// itself.
constexpr u32 kBlock = 0x01C10000;

u32 Icon(u32 j) { return kBlock + 0x60 * j; }
u32 Tag(u32 j) { return kBlock + 0x1E0 + 0x60 * j; }
// One pair serves all five columns, so draw has to rewrite it for each visible column.
constexpr u32 kIconHighlight = kBlock + 0x3C0, kTagHighlight = kBlock + 0x420;
// The fourth float of the colour at +0x30.
u32 IconAlpha(u32 j) { return Icon(j) + 0x3C; }
// Three arrays of five floats follow each other from +0x488: highlight alphas, icon steps and
// highlight steps, ending where the visible bytes start.
u32 HighlightAlpha(u32 j) { return kBlock + 0x488 + 4 * j; }
u32 IconStep(u32 j) { return kBlock + 0x49C + 4 * j; }
u32 HighlightStep(u32 j) { return kBlock + 0x4B0 + 4 * j; }
// After these five bytes come four more: done at +0x4C9, the leave latch at +0x4CA, the current
// column at +0x4CB and the rising flag at +0x4CC.
u32 Visible(u32 j) { return kBlock + 0x4C4 + j; }

struct Panel {
  Rows rows{game::kColumnCreate, game::kColumnUpdate, game::kColumnDraw, game::kColumnClose, game::kCopyBlock};
  StandIns s;
  Panel() {
    s.Add(game::kSlotAllocate, StandIns::Returns(46));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection, game::kSprite}) s.Add(a);
    // The 16 bytes past the block show an overrun.
    Poison(kBlock, 0x4D0 + 0x10);
    // Three words in each table, for slots 45 to 47, so that a write beside slot 46 is noticed.
    Poison(game::kUpdateWords + 4 * 45, 12);
    Poison(game::kDrawWords + 4 * 45, 12);
    Poison(game::kCloseWords + 4 * 45, 12);
    Put32(game::kColumnPanel, 0);
    Put32(game::kColumnWord, 0);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kDecided, 0);
    Put32(game::kLeave, 0);
    // These replace the game's own steps with whole numbers, which keeps every sum in the tests
    // exact.
    PutF32(game::kFadeOutStep43FC88, 32.0f);
    PutF32(game::kRisingStep, 24.0f);
    PutF32(game::kFallingStep, 8.0f);
  }
  void Create() { Call(game::kColumnCreate, {}, Returns::kWord); }
  void Update() { Call(game::kColumnUpdate, {46}); }
};

// The fields of a sprite parameter block, in the block's order.
struct Block {
  u32 u0, v0, u1, v1;
  float x0, y0, x1, y1, r, g, b, a;
  u8 selector;
};

// Expects the poison to be 0xCD, both in the word at +0x1C and in the gaps between the last three
// bytes. The byte at +0x48 is the last of the 73 that the copy moves.
void ExpectBlock(u32 at, const Block& w) {
  EXPECT_EQ(Get32(at + 0x00), w.u0);
  EXPECT_EQ(Get32(at + 0x04), w.v0);
  EXPECT_EQ(Get32(at + 0x08), w.u1);
  EXPECT_EQ(Get32(at + 0x0C), w.v1);
  EXPECT_EQ(GetF32(at + 0x10), w.x0);
  EXPECT_EQ(GetF32(at + 0x14), w.y0);
  EXPECT_EQ(GetF32(at + 0x18), 1.0f);
  EXPECT_EQ(Get32(at + 0x1C), 0xCDCDCDCDu) << "a word no one writes";
  EXPECT_EQ(GetF32(at + 0x20), w.x1);
  EXPECT_EQ(GetF32(at + 0x24), w.y1);
  EXPECT_EQ(GetF32(at + 0x28), 1.0f);
  EXPECT_EQ(GetVec(at + 0x30), (std::vector<float>{w.r, w.g, w.b, w.a}));
  EXPECT_EQ(GetBytes(at + 0x40, 9), (std::vector<u8>{w.selector, 0xCD, 0xCD, 0xCD, 0, 0xCD, 0xCD, 0xCD, 1}));
}

TEST(ColumnHighlightCreate, LaysTheBlocksOfTheFiveColumnsAndTheTwoHighlights) {
  Panel f;
  const CallResult r = Call(game::kColumnCreate, {}, Returns::kWord);
  EXPECT_EQ(r.v0, kBlock);
  EXPECT_EQ(Get32(game::kColumnPanel), kBlock);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 46), game::kColumnUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 46), game::kColumnDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 46), game::kColumnClose);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 45), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 47), 0xCDCDCDCDu);
  for (u32 j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    // Columns are 56 apart. Column 1 has x = 96, so its icon runs from 92 to 112 and its tag from
    // 136 to 148.
    const float x = 40.0f + 56.0f * static_cast<float>(j);
    ExpectBlock(Icon(j), {0, 200, 20, 220, x - 4, 348, x + 16, 368, 128, 128, 128, 0, 0x48});
    ExpectBlock(Tag(j), {20, 200, 40, 220, x + 40, 380, x + 52, 392, 128, 128, 128, 0, 0x48});
    EXPECT_EQ(GetBytes(Icon(j) + 0x49, 0x17), std::vector<u8>(0x17, 0xCD)) << "the rest of the 96-byte slot";
    EXPECT_EQ(GetF32(HighlightAlpha(j)), 0.0f);
    EXPECT_EQ(GetF32(IconStep(j)), 51.0f);
    EXPECT_EQ(GetF32(HighlightStep(j)), 51.0f);
    EXPECT_EQ(Get8(Visible(j)), j == 0 ? 1u : 0u);
  }
  // The shared highlights start out at column 0's position, with the icon's 4 pixel margin already
  // taken off.
  ExpectBlock(kIconHighlight, {64, 144, 76, 156, 40, 352, 52, 364, 255, 134, 45, 128, 0x44});
  ExpectBlock(kTagHighlight, {76, 144, 88, 156, 80, 380, 92, 392, 255, 134, 45, 128, 0x44});
  EXPECT_EQ(Get32(kBlock + 0x480), 46u);
  EXPECT_EQ(Get32(kBlock + 0x484), 0xCDCDCDCDu);
  EXPECT_EQ(GetBytes(kBlock + 0x4C9, 7), (std::vector<u8>{0, 0, 0, 0, 0xCD, 0xCD, 0xCD}));
  EXPECT_EQ(GetBytes(kBlock + 0x4D0, 0x10), std::vector<u8>(0x10, 0xCD)) << "nothing past the block";
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Arg(0), 46u);
  EXPECT_EQ(f.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001D7028u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 1232u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Ra(), 0x001D7098u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Sp(), kTestSp - 240);
  // Create uses the callee-saved registers f20 to f28, so its frame must hold the caller's values,
  // one every 8 bytes.
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(Get32(kTestSp - 240 + 0xA0 + 8 * k), FloatCanary(20 + k)) << "f" << 20 + k;
}

TEST(ColumnHighlightCreate, CopiesTheBlocksFromTheirCallSites) {
  Rows rows({game::kColumnCreate});
  StandIns s;
  s.Add(game::kSlotAllocate, StandIns::Returns(46));
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  s.Add(game::kCopyBlock);
  Call(game::kColumnCreate, {}, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kCopyBlock).size(), 7u);
  // All five tags are copied from their own icon at one call site, inside the loop; the two
  // highlights follow from column 0's icon and tag.
  for (u32 j = 0; j < 5; ++j) {
    EXPECT_EQ(s.Calls(game::kCopyBlock)[j].Arg(0), Tag(j));
    EXPECT_EQ(s.Calls(game::kCopyBlock)[j].Arg(1), Icon(j));
    EXPECT_EQ(s.Calls(game::kCopyBlock)[j].Ra(), 0x001D71DCu);
  }
  EXPECT_EQ(s.Calls(game::kCopyBlock)[5].Arg(0), kIconHighlight);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[5].Arg(1), kBlock);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[5].Ra(), 0x001D723Cu);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[6].Arg(0), kTagHighlight);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[6].Arg(1), Tag(0));
  EXPECT_EQ(s.Calls(game::kCopyBlock)[6].Ra(), 0x001D72E8u);
}

TEST(ColumnHighlightUpdate, TheSelectedColumnPulsesBetween32And128) {
  Panel f;
  f.Create();
  // Falling first (rising flag 0): 0 - 8 is not above 32, so 32 and rising.
  struct Frame {
    float icon, highlight;
    u8 rising;
  };
  // The highlight rises along with the icon, 24 a frame. When the icon reaches 128 the highlight
  // jumps from 72 to 128 as well instead of going to 96. It then stays there while the icon falls
  // by 8 a frame.
  const Frame frames[] = {{32, 0, 1},   {56, 24, 1},  {80, 48, 1},   {104, 72, 1}, {128, 128, 0},
                          {120, 128, 0}, {112, 128, 0}, {104, 128, 0}};
  for (const Frame& w : frames) {
    f.Update();
    EXPECT_EQ(GetF32(IconAlpha(0)), w.icon);
    EXPECT_EQ(GetF32(HighlightAlpha(0)), w.highlight);
    EXPECT_EQ(Get8(kBlock + 0x4CC), w.rising);
    EXPECT_EQ(Get8(Visible(0)), 1u);
  }
  for (u32 j = 1; j < 5; ++j) {
    EXPECT_EQ(GetF32(IconAlpha(j)), 0.0f);
    EXPECT_EQ(Get8(Visible(j)), 0u);
  }
}

TEST(ColumnHighlightUpdate, ExactLimitsTurnThePulse) {
  // Rising by 32 from 96 gives exactly 128: both alphas 128, falling. Falling by 8 from 40 gives
  // exactly 32: 32, rising. A highlight pushed over 128 is held at 128.
  Panel f;
  f.Create();
  PutF32(game::kRisingStep, 32.0f);
  PutF32(IconAlpha(0), 96.0f);
  PutF32(HighlightAlpha(0), 10.0f);
  Put8(kBlock + 0x4CC, 1);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 128.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 128.0f);
  EXPECT_EQ(Get8(kBlock + 0x4CC), 0u);
  PutF32(IconAlpha(0), 40.0f);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 32.0f);
  EXPECT_EQ(Get8(kBlock + 0x4CC), 1u);
  // The highlight would come to 100 + 32 = 132 and is cut to 128, although the icon is only at 64.
  PutF32(HighlightAlpha(0), 100.0f);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 64.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 128.0f);
}

TEST(ColumnHighlightUpdate, ThePadBitRestartsTheNewColumnAndFadesTheOldOneInFifths) {
  Panel f;
  f.Create();
  PutF32(IconAlpha(0), 80.0f);
  PutF32(HighlightAlpha(0), 120.0f);
  // The selection moves from column 0 to column 1, and the pad bit makes the update act on the
  // change.
  Put32(game::kColumnWord, 1);
  Put64(game::kMenuPadWord, 0x10000000);
  f.Update();
  // The steps are a fifth of the alphas the old column had: 80 / 5 = 16 and 120 / 5 = 24.
  EXPECT_EQ(GetF32(IconStep(0)), 16.0f);
  EXPECT_EQ(GetF32(HighlightStep(0)), 24.0f);
  EXPECT_EQ(GetF32(IconAlpha(1)), 40.0f) << "16 and one rising step";
  EXPECT_EQ(GetF32(HighlightAlpha(1)), 40.0f);
  EXPECT_EQ(Get8(Visible(1)), 1u);
  EXPECT_EQ(Get8(kBlock + 0x4CB), 1u);
  Put64(game::kMenuPadWord, 0);
  // The first fade step already happens in the update that saw the pad bit, so the loop makes no
  // call for k = 0.
  const float icon[] = {64, 48, 32, 16}, highlight[] = {96, 72, 48, 24};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    if (k > 0) f.Update();
    EXPECT_EQ(GetF32(IconAlpha(0)), icon[k]);
    EXPECT_EQ(GetF32(HighlightAlpha(0)), highlight[k]);
    EXPECT_EQ(Get8(Visible(0)), 1u);
  }
  // The icon reaches 0 on the fifth step and the column is hidden at once, before its highlight is
  // lowered again.
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 0.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 24.0f) << "the hidden column keeps its highlight alpha";
  EXPECT_EQ(Get8(Visible(0)), 0u);
}

TEST(ColumnHighlightUpdate, ThePadBitOnTheSameColumnSetsItsStepsToAFifthOf16) {
  Panel f;
  f.Create();
  Put64(game::kMenuPadWord, 0x10000000);
  f.Update();
  constexpr u32 kFifthOf16 = 0x404CCCCC;  // 3.2 rounded toward zero
  // The step is taken after the alpha has been reset to 16, so it is 16 / 5. Rounding to nearest
  // would give 0x404CCCCD; the guest's division cuts the value off.
  EXPECT_EQ(Get32(IconStep(0)), kFifthOf16);
  EXPECT_EQ(Get32(HighlightStep(0)), kFifthOf16);
  EXPECT_EQ(GetF32(IconAlpha(0)), 40.0f);
}

TEST(ColumnHighlightUpdate, DecidedWordFadesEveryColumnOutAndBackIn) {
  Panel f;
  f.Create();
  PutF32(IconAlpha(0), 40.0f);
  PutF32(HighlightAlpha(0), 100.0f);
  Put8(kBlock + 0x4CC, 1);
  // While this word is set the pulse stops and every alpha drops by the fade-out step of 32, never
  // below 0.
  Put32(game::kDecided, 1);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 8.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 68.0f);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 0.0f) << "held at 0";
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 36.0f);
  // Reaching 0 this way does not mark the panel as done; that needs the leave latch.
  EXPECT_EQ(Get8(kBlock + 0x4C9), 0u);
  Put32(game::kDecided, 0);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 24.0f) << "the pulse rises again from the faded values";
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 60.0f);
  EXPECT_EQ(Get8(kBlock + 0x4C9), 0u);
}

TEST(ColumnHighlightUpdate, TheLatchedLeaveFadesOutForGoodAndSetsDone) {
  Panel f;
  f.Create();
  PutF32(HighlightAlpha(0), 70.0f);
  PutF32(IconAlpha(0), 50.0f);
  PutF32(HighlightAlpha(3), 20.0f);
  Put32(game::kLeave, 1);
  lifted::Context ctx = NewGuestContext();
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kColumnUpdate);
    // The outer loop runs over the five columns and the update passes two loop heads for each,
    // which gives ten entries.
    const std::vector<u32> want = {0x1D7498, 0x1D74B4, 0x1D7498, 0x1D74B4, 0x1D7498, 0x1D74B4,
                                   0x1D7498, 0x1D74B4, 0x1D7498, 0x1D74B4};
    EXPECT_EQ(heads.Heads(), want);
  }
  EXPECT_EQ(Get8(kBlock + 0x4CA), 1u);
  EXPECT_EQ(GetF32(IconAlpha(0)), 18.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 38.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(3)), 0.0f);
  // Taking the word away changes nothing, because the update goes by its own latch at +0x4CA.
  Put32(game::kLeave, 0);
  f.Update();
  EXPECT_EQ(GetF32(IconAlpha(0)), 0.0f);
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 6.0f);
  EXPECT_EQ(Get8(kBlock + 0x4C9), 0u) << "four columns out, one still above the step";
  f.Update();
  EXPECT_EQ(GetF32(HighlightAlpha(0)), 0.0f);
  // Done is set in the same update that brings the last alpha from 6 to 0.
  EXPECT_EQ(Get8(kBlock + 0x4C9), 1u);
}

TEST(ColumnHighlightUpdate, KeepsTheLowByteOfTheColumnWord) {
  Panel f;
  f.Create();
  Put32(game::kColumnWord, 0x00000304);
  Call(game::kColumnUpdate, {46});
  // Only one byte is kept, so 0x304 becomes column 4.
  EXPECT_EQ(Get8(kBlock + 0x4CB), 4u);
}

TEST(ColumnHighlightDraw, DrawsEachVisibleColumnWithItsHighlightsInOneSection) {
  Panel f;
  f.Create();
  Put8(Visible(0), 0);
  Put8(Visible(2), 1);
  Put8(Visible(4), 0xFF);  // read signed: non-zero
  PutF32(IconAlpha(2), 64.0f);
  PutF32(HighlightAlpha(2), 96.0f);
  PutF32(IconAlpha(4), 8.0f);
  PutF32(HighlightAlpha(4), 12.0f);
  PutF32(Icon(4) + 0x14, 340.0f);  // a moved icon: the tag follows it
  // The bytes are captured at each call because draw reuses the highlight blocks; afterwards they
  // would show only the last column.
  f.s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 0x40)});
  Call(game::kColumnDraw, {46});
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kOpenSection, game::kSprite, game::kSprite,
                             game::kSprite, game::kSprite, game::kSprite, game::kSprite, game::kSprite, game::kSprite,
                             game::kCloseSection}));
  const RecordedCall& open = f.s.Calls(game::kOpenSection)[0];
  EXPECT_EQ(open.Arg(0), 0x47u);
  EXPECT_EQ(open.Arg(1), 0x30000u);
  EXPECT_EQ(open.Arg(2), 5u);
  EXPECT_EQ(open.Arg(3), 1u);
  EXPECT_EQ(open.Ra(), 0x001D76D0u);
  EXPECT_EQ(open.Sp(), kTestSp - 112);
  EXPECT_EQ(f.s.Calls(game::kCloseSection)[0].Ra(), 0x001D77ECu);
  const u32 ras[] = {0x1D7738, 0x1D774C, 0x1D77BC, 0x1D77D4};
  const u32 columns[] = {2, 4};
  for (int n = 0; n < 2; ++n) {
    const u32 j = columns[n];
    const float x = 40.0f + 56.0f * static_cast<float>(j);
    const float y0 = j == 4 ? 340.0f : 348.0f;
    SCOPED_TRACE(j);
    // Each highlight is sent before the sprite it belongs to, the icon pair before the tag pair.
    const u32 blocks[] = {kIconHighlight, Icon(j), kTagHighlight, Tag(j)};
    for (int k = 0; k < 4; ++k) {
      const RecordedCall& r = f.s.Calls(game::kSprite)[4 * n + k];
      EXPECT_EQ(r.Arg(0), k % 2 == 0 ? 1u : 3u);
      EXPECT_EQ(r.Arg(1), blocks[k]);
      EXPECT_EQ(r.Arg(2), 1u);
      EXPECT_EQ(r.Ra(), ras[k]);
    }
    const float icon_alpha = j == 2 ? 64.0f : 8.0f, highlight_alpha = j == 2 ? 96.0f : 12.0f;
    // The icon highlight as drawn: 4 inside the icon, the highlight alpha, its own Y range.
    const std::vector<u8>& ih = f.s.Calls(game::kSprite)[4 * n].windows[0];
    EXPECT_EQ(Float(WordsOf(ih)[4]), x);
    // The Y range is fixed: column 4's icon was moved to 340, but its highlight still starts at
    // 352.
    EXPECT_EQ(Float(WordsOf(ih)[5]), 352.0f);
    EXPECT_EQ(Float(WordsOf(ih)[8]), x + 12);
    EXPECT_EQ(Float(WordsOf(ih)[15]), highlight_alpha);
    // The tag block as drawn: the icon's size 40 right and 28 below it, the icon's alpha.
    const std::vector<u8>& tag = f.s.Calls(game::kSprite)[4 * n + 3].windows[0];
    // Draw replaces the place create gave the tag: the icon's left edge x - 4 plus 40 is x + 36,
    // and its right edge x + 16 plus 40 is x + 56.
    EXPECT_EQ(Float(WordsOf(tag)[4]), x + 36);
    EXPECT_EQ(Float(WordsOf(tag)[5]), y0 + 28);
    EXPECT_EQ(Float(WordsOf(tag)[8]), x + 56);
    // Only the icon's top was moved, so the bottom is 368 + 28 = 396 for both columns.
    EXPECT_EQ(Float(WordsOf(tag)[9]), 396.0f);
    EXPECT_EQ(Float(WordsOf(tag)[15]), icon_alpha);
    const std::vector<u8>& th = f.s.Calls(game::kSprite)[4 * n + 2].windows[0];
    EXPECT_EQ(Float(WordsOf(th)[4]), x + 40);
    EXPECT_EQ(Float(WordsOf(th)[5]), 380.0f);
    EXPECT_EQ(Float(WordsOf(th)[8]), x + 52);
    EXPECT_EQ(Float(WordsOf(th)[15]), highlight_alpha);
  }
  // The caller's f20, f22, s0 and return address must be in the frame for draw to restore them.
  EXPECT_EQ(Get32(kTestSp - 112 + 0x50), FloatCanary(20));
  EXPECT_EQ(Get32(kTestSp - 112 + 0x60), FloatCanary(22));
  EXPECT_EQ(Get64(kTestSp - 112 + 0x10), Canary(lifted::kS0));
  EXPECT_EQ(static_cast<u32>(Get64(kTestSp - 112 + 0x40)), kReturnSentinel);
}

TEST(ColumnHighlightDraw, HoldsTheOffsetsInF20ToF22DuringItsCalls) {
  Rows rows({game::kColumnDraw});
  StandIns s;
  std::vector<u32> seen;
  // The registers are read from inside the first call, while draw is still running.
  s.Add(game::kOpenSection, [&seen](lifted::Context& c) { seen = {c.fpr[20], c.fpr[21], c.fpr[22]}; });
  s.Add(game::kCloseSection);
  Put32(game::kColumnPanel, kBlock);
  PutBytes(Visible(0), {0, 0, 0, 0, 0});
  Call(game::kColumnDraw, {46});
  // These are the highlight's inset of 4 and the tag's offsets of 28 down and 40 right.
  EXPECT_EQ(seen, (std::vector<u32>{Bits(4.0f), Bits(28.0f), Bits(40.0f)}));
  EXPECT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection})) << "no column visible: no sprite";
}

TEST(ColumnHighlightClose, RemovesThePanelOnlyOnceDone) {
  Panel f;
  f.Create();
  // The done byte is still 0, so this call must leave the panel word, the slot words and the heap
  // as they are.
  Call(game::kColumnClose, {46});
  EXPECT_EQ(Get32(game::kColumnPanel), kBlock);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 46), game::kColumnDraw);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate}));
  Put8(kBlock + 0x4C9, 1);
  Put32(kBlock + 0x480, 45);  // the slot is the one the block holds
  Call(game::kColumnClose, {46});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 45), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 45), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 45), 0u);
  // Slot 46 was passed as the argument but keeps its routine, because the close goes by the
  // block's own slot number.
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 46), game::kColumnDraw);
  ASSERT_TRUE(CallsAre(f.s, {game::kSlotAllocate, game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001D7864u);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
  EXPECT_EQ(Get32(game::kColumnPanel), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
