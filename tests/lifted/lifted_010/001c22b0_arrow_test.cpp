// The direction arrow indicator at its interface: the create with the real slot allocator and a
// stand-in heap, the update's pulse, lighting, hiding, hold, dialog freeze and exit fade frame by
// frame, the draw with stand-ins for the chain section, the sprite and the return tag, the close
// and the setters. Steps: rise 20, fall 25, hide fade 32, exit fade 40; the expected alphas are
// those steps applied by hand between 28 and 128.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

class Arrows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected alphas in the tests are worked out from these four steps, so changing one means
    // recalculating them.
    PutF32(0x0043FB18, 20);
    PutF32(0x0043FB1C, 25);
    PutF32(0x0043FB20, 32);
    PutF32(0x0043FB24, 40);
    s_.Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 r = heap_.Alloc(128);
      // Poisoning each new record lets the create test see which fields are left unwritten.
      Poison(r, 128);
      c.gpr[lifted::kV0] = r;
    });
    s_.Add(game::kHeapFree);
    s_.Add(game::kOpenSection);
    s_.Add(game::kSprite);
    s_.Add(game::kCloseSection);
  }
  // The setup screen's layout of the arrow of direction d in slot 414 + d.
  u32 Layout(u8 direction, u32 slot) {
    // The texture columns follow the direction, 24 pixels each, so direction 2 covers 48 to 72.
    // The value at +48 has a bit set above its low byte, to show that the create does not carry it
    // over.
    return heap_.Record(96, {F32(0, 16), F32(4, 88), F32(16, 40), F32(20, 112), F32(32, 255), F32(36, 160),
                             F32(40, 128), U64(48, 0x00000077000001C8ull), U32(56, 24u * direction), U32(60, 176),
                             U32(64, 24u * direction + 24), U32(68, 200), U32(72, 3), U32(76, slot), U8(80, 1),
                             U8(81, direction)});
  }
  u32 Create(u8 direction, u32 slot) {
    Call(game::kIndicator, {Layout(direction, slot)});
    // Finds the record by the slot number at +100, whichever of the five entries it went into. A
    // result of 0 means that the create refused.
    for (u32 e = 0; e < 5; ++e) {
      const u32 r = Get32(game::kIndicatorTable + 4 * e);
      if (r != 0 && Get32(r + 100) == slot) return r;
    }
    return 0;
  }
  void Frame(std::initializer_list<u32> slots) {
    // Runs updates only, in the order given; drawing and closing are left to the tests that need
    // them.
    for (u32 slot : slots) Call(game::kArrowUpdate, {slot});
  }
  Rows rows_{game::kIndicator,      game::kArrowUpdate,   game::kArrowDraw,   game::kArrowClose,
             game::kIndicatorOff,   game::kMarkHide2,     game::kIndicatorOn, game::kMarkShow2,
             game::kIndicatorClose, game::kIndicatorKeep, game::kSlotAllocate};
  StandIns s_;
  FixtureHeap heap_;
};

float Alpha(u32 r) { return GetF32(r + 60); }

TEST_F(Arrows, TheCreateFillsTheRecordInTheLowestFreeEntry) {
  // Entry 0 is taken by a dummy record whose slot, 7, cannot match the search in Create, so the
  // new arrow has to go into entry 1.
  Put32(game::kIndicatorTable, 0x00123400);
  Put32(0x00123400 + 100, 7);
  const u32 r = Create(2, 417);
  ASSERT_NE(r, 0u);
  EXPECT_EQ(GetWords(game::kIndicatorTable, 5), (std::vector<u32>{0x00123400, r, 0, 0, 0}));
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 417), 0x1C2F60u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 417), 0x1C3288u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 417), 0x1C3328u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 128u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(GetWords(r, 4), (std::vector<u32>{48, 176, 72, 200}));
  // The two corners are stored as x, y and 1, followed by the colour. Alpha starts at 0 and not at
  // the lower bound of the pulse.
  EXPECT_EQ((std::vector<float>{GetF32(r + 16), GetF32(r + 20), GetF32(r + 24), GetF32(r + 32), GetF32(r + 36),
                                GetF32(r + 40), GetF32(r + 48), GetF32(r + 52), GetF32(r + 56), GetF32(r + 60)}),
            (std::vector<float>{16, 88, 1, 40, 112, 1, 255, 160, 128, 0}));
  // Only 0xC8 of the layout's 0x1C8 arrives, and 0x77 is a single byte; the 0xCD bytes around them
  // show that their neighbours are not overwritten.
  EXPECT_EQ(Get64(r + 64), 0xCDCDCD77CDCDCDC8ull) << "the four fields of the low byte, FIX at +68, the rest kept";
  EXPECT_EQ(Get8(r + 72), 1u);
  EXPECT_EQ(GetWords(r + 96, 4), (std::vector<u32>{0, 417, 3, 0}));
  // Direction 2 at +112 and zeros behind it, among them the byte at +113 that is set while lit and
  // the rising flag at +115.
  EXPECT_EQ(GetBytes(r + 112, 8), (std::vector<u8>{2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Get32(r + 28), 0xCDCDCDCDu);
  EXPECT_EQ(GetBytes(r + 120, 8), std::vector<u8>(8, 0xCD));
}

TEST_F(Arrows, TheCreateRefusesAFullTableOrATakenSlot) {
  // Any nonzero entry counts as taken, so one dummy address is enough to fill the table.
  for (u32 e = 0; e < 5; ++e) Put32(game::kIndicatorTable + 4 * e, 0x00123400);
  Call(game::kIndicator, {Layout(0, 414)});
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 414), 0u);
  // Now there is room in the table, but the slot already has a draw routine, which alone must be
  // enough to refuse.
  Put32(game::kIndicatorTable + 8, 0);
  Put32(game::kDrawWords + 4 * 414, 0x1B80D8);
  Call(game::kIndicator, {Layout(0, 414)});
  EXPECT_EQ(Get32(game::kIndicatorTable + 8), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 414), 0u);
  // Covers both refusals: they are decided before any memory is requested, so there is nothing to
  // give back.
  EXPECT_TRUE(s_.Calls(game::kAllocate).empty());
}

TEST_F(Arrows, ANewArrowPulsesBetween28And128) {
  const u32 r = Create(0, 414);
  std::vector<float> seen;
  for (int f = 0; f < 12; ++f) {
    Frame({414});
    seen.push_back(Alpha(r));
  }
  // The first frame brings alpha from 0 to the lower bound of 28. Five rises of 20 then reach 128
  // and four falls of 25 return to 28, so the cycle repeats every nine frames.
  EXPECT_EQ(seen, (std::vector<float>{28, 48, 68, 88, 108, 128, 103, 78, 53, 28, 48, 68}));
}

TEST_F(Arrows, AHeldDirectionLightsItsArrowAndDimsTheOthers) {
  const u32 up = Create(0, 414), down = Create(1, 415);
  Frame({414, 415});
  Frame({414, 415});  // both at 48, rising
  std::vector<float> ups, downs;
  Put64(game::kMenuPadWord, 0x0000001000000000ull);  // up held
  for (int f = 0; f < 4; ++f) {
    Frame({414, 415});
    ups.push_back(Alpha(up));
    downs.push_back(Alpha(down));
  }
  // Releases up without lighting either arrow, since neither has the right direction.
  Put64(game::kMenuPadWord, 0x0000000000000020ull);  // right repeat: no right arrow
  for (int f = 0; f < 6; ++f) {
    Frame({414, 415});
    ups.push_back(Alpha(up));
    downs.push_back(Alpha(down));
  }
  // Lighting jumps straight to 128, but going dark takes four frames: 103, 78, 53, 28. The up
  // arrow spends one more frame at 28 before it rises again.
  EXPECT_EQ(ups, (std::vector<float>{128, 128, 128, 128, 103, 78, 53, 28, 28, 48}));
  // The down arrow drops from 48 to 28 at once and waits there while the up arrow fades. It
  // resumes rising one frame before the up arrow does.
  EXPECT_EQ(downs, (std::vector<float>{28, 28, 28, 28, 28, 28, 28, 28, 48, 68}));
  EXPECT_EQ(Get8(up + 113), 0u);
}

TEST_F(Arrows, HidingHoldADialogAndTheSetters) {
  const u32 r = Create(3, 416);
  Frame({416});
  Frame({416});  // 48
  // Hides the arrow for both reasons at once, so that lifting one of them can be tested while the
  // other still holds.
  Call(game::kIndicatorOff, {416});
  Call(game::kMarkHide2, {416});
  Frame({416});
  // The hide fade takes 32 from 48 and leaves 16; the next step would go to -16 and is held at 0.
  EXPECT_EQ(Alpha(r), 16.0f);
  Frame({416});
  EXPECT_EQ(Alpha(r), 0.0f);
  Call(game::kIndicatorOn, {416});
  // 0x80 is the button for direction 3 and would light this arrow if it were not still hidden.
  Put64(game::kMenuPadWord, 0x80);
  Frame({416});
  EXPECT_EQ(Alpha(r), 0.0f) << "still hidden for reason B";
  Put64(game::kMenuPadWord, 0);
  // Set by hand to an alpha and a rising flag that the call would have to alter, so the next
  // checks tell which of the two it touches.
  PutF32(r + 60, 50);
  Put8(r + 115, 0);
  Call(game::kMarkShow2, {416});
  EXPECT_EQ(Alpha(r), 0.0f);
  EXPECT_EQ(Get8(r + 115), 0u) << "lifting B keeps the rising flag";
  Frame({416});
  // Starting from 0 and not rising, the frame still ends at the lower bound of 28.
  EXPECT_EQ(Alpha(r), 28.0f);
  // Held: the pad does not light it; released, the next frame does.
  EXPECT_EQ(Call(game::kIndicatorClose, {416}, Returns::kWord).v0, 1u);
  Put64(game::kMenuPadWord, 0x80);
  Frame({416});
  // The pulse goes on while the arrow is held, 28 + 20 = 48; only the lighting is suppressed.
  EXPECT_EQ(Alpha(r), 48.0f);
  Call(game::kIndicatorKeep, {416});
  Frame({416});
  EXPECT_EQ(Alpha(r), 128.0f);
  // A dialog: alpha kept, rising set.
  Put8(game::kDialog, 1);
  Frame({416});
  EXPECT_EQ(Alpha(r), 128.0f);
  EXPECT_EQ(Get8(r + 115), 1u);
  EXPECT_EQ(Get8(r + 113), 1u);
  Put8(game::kDialog, 0);
  Put64(game::kMenuPadWord, 0);
  // Lifting A of an arrow never hidden restarts the pulse from 0.
  Call(game::kIndicatorOn, {416});
  // Unlike lifting B, this call also sets the rising flag.
  EXPECT_EQ(Alpha(r), 0.0f);
  EXPECT_EQ(Get8(r + 115), 1u);
  // Setters of an unknown slot change nothing.
  MemorySnapshot before({{r, 128}});
  for (u32 setter : {game::kIndicatorOff, game::kMarkHide2, game::kIndicatorOn, game::kMarkShow2, game::kIndicatorKeep})
    Call(setter, {417});
  EXPECT_EQ(Call(game::kIndicatorClose, {417}, Returns::kWord).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
}

TEST_F(Arrows, TheExitFadeDestroysTheArrowAfterItsLastDraw) {
  const u32 r = Create(0, 414);
  Create(1, 415);
  Frame({414});
  Frame({414});
  Frame({414});  // 68
  // The dialog alone would freeze the alpha; with the decision set as well, the exit fade takes
  // precedence.
  Put8(game::kDialog, 1);
  Put32(game::kDecided, 5);
  std::vector<float> seen;
  for (int f = 0; f < 2; ++f) {
    // Update, draw and close follow the order within a frame. The close must come after the draw,
    // since it frees the record once the fade has ended.
    Frame({414});
    seen.push_back(Alpha(r));
    Call(game::kArrowDraw, {414});
    Call(game::kArrowClose, {414});
  }
  // With steps of 40, 68 becomes 28, and the next step is held at 0 instead of going to -12.
  EXPECT_EQ(seen, (std::vector<float>{28, 0}));
  ASSERT_EQ(s_.Calls(game::kSprite).size(), 2u) << "drawn in the frame it reaches 0";
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), r);
  EXPECT_EQ(Get32(game::kIndicatorTable), 0u);
  // Joined with OR, the three words give zero only if each of them has been cleared.
  EXPECT_EQ(
      Get32(game::kUpdateWords + 4 * 414) | Get32(game::kDrawWords + 4 * 414) | Get32(game::kCloseWords + 4 * 414), 0u);
  const RecordedCall& section = s_.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{section.Arg(0), section.Arg(1), section.Arg(2), section.Arg(3)}),
            (std::vector<u64>{0x47, 0x30000, 5, 1}));
  const RecordedCall& sprite = s_.Calls(game::kSprite)[0];
  // The picture number 3 comes from the layout, and the record itself is passed as the sprite.
  EXPECT_EQ((std::vector<u64>{sprite.Arg(0), sprite.Arg(1), sprite.Arg(2)}), (std::vector<u64>{3, r, 1}));
  // The single free stands at the very end, so the first close, at alpha 28, left the arrow alive.
  EXPECT_TRUE(CallsAre(s_, {game::kAllocate, game::kAllocate, game::kOpenSection, game::kSprite, game::kCloseSection,
                            game::kOpenSection, game::kSprite, game::kCloseSection, game::kHeapFree}));
  // The freed entry is the lowest free one again.
  Put32(game::kDecided, 0);
  // Works only because the routine words of slot 414 were cleared too; a leftover draw word would
  // make the create refuse.
  const u32 again = Create(0, 414);
  EXPECT_EQ(Get32(game::kIndicatorTable), again);
}

}  // namespace
}  // namespace zo2zori::testing
