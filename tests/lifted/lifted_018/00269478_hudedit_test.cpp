// Tests of the HUD element debug editor (generated/guest/lifted_018/00269478.cpp): the element
// selection, the newly pressed buttons, the element step and the float step, frame by frame over
// scripted pad-1 words, with the edited records checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Entry of the selection routine, which turns the edit index into an element address.
constexpr u32 kSelect = 0x0026D420;
// Pad buttons as bits of the low half word: directions in bits 4 to 7, shoulder buttons in 8 to
// 11, face buttons in 12 to 15.
constexpr u32 kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80, kL2 = 0x100, kR2 = 0x200, kL1 = 0x400,
              kR1 = 0x800, kTriangle = 0x1000, kCircle = 0x2000, kCross = 0x4000, kSquare = 0x8000;

// One frame of the frame loop's pad words: held now, and held at the end of the previous frame.
void Pad(u32 now, u32 before) {
  Put32(game::kPadDown, now);
  // The previous word is kept inverted, so a set bit means the button was up. With nothing held
  // before, bits 16 and up are set here too, and only the routine's own masking keeps them out of
  // its result.
  Put32(game::kPadPrevious, ~before);
}

// The parts of a 64-byte element record that the editor changes: the byte at 0, the position words
// at 16 and 20, and four value words at 32 to 44.
struct Element {
  u8 shown;
  i32 x, y, v32, v36, v40, v44;
};
// Writes only those parts, so the remaining bytes of the record keep whatever fill the test gave
// them.
void PutElement(u32 at, const Element& e) {
  Put8(at, e.shown);
  PutWords(at + 16, {static_cast<u32>(e.x), static_cast<u32>(e.y)});
  PutWords(at + 32, {static_cast<u32>(e.v32), static_cast<u32>(e.v36), static_cast<u32>(e.v40),
                     static_cast<u32>(e.v44)});
}
// Lists the fields in the order GetElement reads them, so that the two vectors compare directly.
std::vector<i32> Values(const Element& e) { return {e.shown, e.x, e.y, e.v32, e.v36, e.v40, e.v44}; }
std::vector<i32> GetElement(u32 at) {
  std::vector<i32> out{static_cast<i32>(Get8(at))};
  for (u32 off : {16u, 20u, 32u, 36u, 40u, 44u}) out.push_back(static_cast<i32>(Get32(at + off)));
  return out;
}

TEST(HudEditor, SelectionStoresTheElementAddress) {
  Rows rows({kSelect});
  // The first, a middle and the last of the 33 records. Index 5 gives an offset of 320 bytes and
  // index 32 gives 2048.
  for (u32 index : {0u, 5u, 32u}) {
    Put32(game::kHudEditIndex, index);
    const CallResult r = Call(kSelect, {}, Returns::kWordPair);
    EXPECT_EQ(r.v0, game::kHudElementRecords);
    EXPECT_EQ(r.v1, game::kHudElementRecords + 64 * index);
    EXPECT_EQ(Get32(game::kHudEditElement), game::kHudElementRecords + 64 * index);
  }
}

TEST(HudEditor, PressedIsHeldNowAndNotHeldBefore) {
  Rows rows({game::kHudPressed});
  struct Case {
    u32 now, before, v0;
  };
  // clang-format off
  const Case cases[] = {
      {kR1, 0, kR1},                      // newly pressed
      {kR1, kR1, 0},                      // already held the frame before
      {kR1 | kUp, kUp, kR1},              // only the new one
      {0x000F0000 | kL2, 0, kL2},         // bits 16 and up never count
      {0, kCross, 0},                     // released
  };
  // clang-format on
  for (const Case& k : cases) {
    Pad(k.now, k.before);
    EXPECT_EQ(Call(game::kHudPressed, {}, Returns::kWord).v0, k.v0) << std::hex << k.now << " " << k.before;
  }
}

// Element steps from a fixed record, one frame each, against the steps' rules.
TEST(HudEditor, ElementStepMovesAndWrapsTheValues) {
  // Every case starts at index 3, so index_after is 4 or 2 after one step and 3 when the steps
  // cancel or none is made.
  struct Case {
    const char* name;
    u32 now, before;
    Element start, expected;
    i32 index_after;
  };
  // Each field has a different value, so a step applied to the wrong field shows up.
  const Element base{1, 100, 200, 10, 20, 30, 40};
  // L1 with a direction moves the position, wrapping x in 0 to 639 and y in 0 to 447. Circle,
  // triangle, cross and square each choose one of the four value words, and up or down steps the
  // chosen ones. Every value is then reduced as (value + 256) rem 256 even with no button held:
  // 300 becomes 556 rem 256 = 44, and -1 becomes 255.
  const Case cases[] = {
      {"nothing", 0, 0, base, base, 3},
      {"L1 up at y 0", kL1 | kUp, 0, {1, 5, 0, 0, 0, 0, 0}, {1, 5, 447, 0, 0, 0, 0}, 3},
      {"L1 down at 447", kL1 | kDown, 0, {1, 5, 447, 0, 0, 0, 0}, {1, 5, 0, 0, 0, 0, 0}, 3},
      {"L1 right at 639", kL1 | kRight, 0, {1, 639, 9, 0, 0, 0, 0}, {1, 0, 9, 0, 0, 0, 0}, 3},
      {"L1 left at 0", kL1 | kLeft, 0, {1, 0, 9, 0, 0, 0, 0}, {1, 639, 9, 0, 0, 0, 0}, 3},
      {"L1 up and down", kL1 | kUp | kDown, 0, base, base, 3},
      {"L1 right and left", kL1 | kRight | kLeft, 0, base, base, 3},
      {"up without L1", kUp, 0, base, base, 3},
      {"circle up at 255", kCircle | kUp, 0, {0, 1, 1, 255, 7, 7, 7}, {0, 1, 1, 0, 7, 7, 7}, 3},
      {"circle down at 0", kCircle | kDown, 0, {0, 1, 1, 0, 7, 7, 7}, {0, 1, 1, 255, 7, 7, 7}, 3},
      {"circle and triangle up", kCircle | kTriangle | kUp, 0, base, {1, 100, 200, 11, 21, 30, 40}, 3},
      {"cross down", kCross | kDown, 0, base, {1, 100, 200, 10, 20, 29, 40}, 3},
      {"square up", kSquare | kUp, 0, base, {1, 100, 200, 10, 20, 30, 41}, 3},
      // (-257 + 256) rem 256 keeps the dividend's sign.
      {"values out of range", 0, 0, {1, 1, 1, 300, -1, 256, -257}, {1, 1, 1, 44, 255, 0, -1}, 3},
      {"L2 on a shown element", kL2, 0, {7, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1}, 3},
      {"L2 on a hidden element", kL2, 0, {0, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, 3},
      {"L2 held from before", kL2, kL2, {0, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1}, 3},
      {"R1", kR1, 0, base, base, 4},
      {"R2", kR2, 0, base, base, 2},
      {"R1 and R2", kR1 | kR2, 0, base, base, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kHudEditStep, game::kHudPressed});
    const u32 e = game::kHudElementRecords + 3 * 64;
    // All 33 records get a known fill first, so a write into a neighbouring record is seen.
    Poison(game::kHudElementRecords, 33 * 64, 0x5A);
    PutElement(e, k.start);
    Put32(game::kHudEditIndex, 3);
    // The step edits the record this word names and does not work it out from the index, so both
    // have to be set.
    Put32(game::kHudEditElement, e);
    Pad(k.now, k.before);
    // Taken after the whole set-up, so the differences are the step's own.
    MemorySnapshot snap({{game::kHudElementRecords, 33 * 64}, {0x00440000, 0x2000}});
    Call(game::kHudEditStep);
    EXPECT_EQ(GetElement(e), Values(k.expected));
    EXPECT_EQ(static_cast<i32>(Get32(game::kHudEditIndex)), k.index_after);
    // Within the record, bytes 1 to 15, 24 to 31 and 48 to 63 must stay as they were.
    EXPECT_EQ(snap.ChangesOutside({{e, 1}, {e + 16, 8}, {e + 32, 16}, {game::kHudEditIndex, 4}}), "");
  }
}

TEST(HudEditor, IndexWrapsAndTheStepKeepsTheOldElementUntilReselected) {
  Rows rows({kSelect, game::kHudEditStep, game::kHudPressed});
  // A zero fill makes every element start hidden, so the first toggle must give 1.
  Poison(game::kHudElementRecords, 33 * 64, 0);
  Put32(game::kHudEditIndex, 32);
  Call(kSelect);
  // Frame 1: R1 from 32 wraps to 0; the element word still names element 32.
  Pad(kR1, 0);
  Call(game::kHudEditStep);
  EXPECT_EQ(Get32(game::kHudEditIndex), 0u);
  EXPECT_EQ(Get32(game::kHudEditElement), game::kHudElementRecords + 32 * 64);
  // Frame 2: L2 (new) toggles element 32, not element 0; R1 held from before does nothing.
  Pad(kR1 | kL2, kR1);
  Call(game::kHudEditStep);
  EXPECT_EQ(Get8(game::kHudElementRecords + 32 * 64), 1);
  EXPECT_EQ(Get8(game::kHudElementRecords), 0);
  EXPECT_EQ(Get32(game::kHudEditIndex), 0u);
  // Frame 3: R2 from 0 wraps to 32; then the selection follows the index.
  Pad(kR2, 0);
  Call(game::kHudEditStep);
  EXPECT_EQ(Get32(game::kHudEditIndex), 32u);
  // Frame 4: select, L2 again on element 32 hides it.
  Call(kSelect);
  Pad(kL2, 0);
  Call(game::kHudEditStep);
  // Hiding works on the 1 left by frame 2, which also shows that the selection came back to
  // element 32.
  EXPECT_EQ(Get8(game::kHudElementRecords + 32 * 64), 0);
}

TEST(HudEditor, ElementStepAsksForPressedButtonsThreeTimes) {
  Rows rows({game::kHudEditStep});
  StandIns s;
  // R1, R2, L2 answers in turn: +1, -1, toggle.
  s.Add(game::kHudPressed, StandIns::Script({StandIns::Returns(kR1), StandIns::Returns(0), StandIns::Returns(kL2)}));
  const u32 e = game::kHudElementRecords + 64;
  Put32(game::kHudEditIndex, 1);
  Put32(game::kHudEditElement, e);
  Put8(e, 0);
  // The pad words are empty, so the changes checked below can come only from the scripted answers.
  Pad(0, 0);
  Call(game::kHudEditStep);
  ASSERT_EQ(s.Calls(game::kHudPressed).size(), 3u);
  // A MIPS call returns past its delay slot, 8 bytes after the call itself, so these values place
  // three calls one after another. They fix which answer belongs to which button.
  EXPECT_EQ(s.Calls(game::kHudPressed)[0].Ra(), game::kHudEditStep + 16);
  EXPECT_EQ(s.Calls(game::kHudPressed)[1].Ra(), game::kHudEditStep + 24);
  EXPECT_EQ(s.Calls(game::kHudPressed)[2].Ra(), game::kHudEditStep + 32);
  // The first answer moves the index from 1 to 2, the second is 0 and takes nothing off, and the
  // third toggles the hidden element.
  EXPECT_EQ(Get32(game::kHudEditIndex), 2u);
  EXPECT_EQ(Get8(e), 1);
}

// R1 and R2 move the scale by 2.5 within 100 to 500, and L1 and L2 move the fade by 0.5 within 50
// to 200. The clamp follows the step: 498 + 2.5 = 500.5 gives 500, and 199.75 + 0.5 = 200.25 gives
// 200. It also runs with nothing pressed, so 3 becomes 100.
TEST(HudEditor, FloatStepAddsAndClamps) {
  struct Case {
    const char* name;
    u32 pressed;
    float scale, fade, scale_after, fade_after;
  };
  const Case cases[] = {
      {"R1 at 498 clamps", kR1, 498.0f, 120.0f, 500.0f, 120.0f},
      {"R2", kR2, 300.0f, 120.0f, 297.5f, 120.0f},
      {"L1", kL1, 300.0f, 120.0f, 300.0f, 120.5f},
      {"L2 at 50 clamps", kL2, 300.0f, 50.0f, 300.0f, 50.0f},
      {"R1 and R2", kR1 | kR2, 300.0f, 120.0f, 300.0f, 120.0f},
      {"nothing below the range", 0, 3.0f, 900.0f, 100.0f, 200.0f},
      {"at the limits", 0, 100.0f, 200.0f, 100.0f, 200.0f},
      {"L1 at 199.75", kL1, 300.0f, 199.75f, 300.0f, 200.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kFloatStep, game::kHudPressed});
    PutF32(game::kHudScale, k.scale);
    PutF32(game::kHudFade, k.fade);
    // A marker in the word right after the scale, which the step must leave alone.
    Put32(game::kHudScale + 4, 0x11111111);
    Pad(k.pressed, 0);
    Call(game::kFloatStep);
    // Exact comparison is sound here because the inputs, the steps and the limits are all exact in
    // binary floating point.
    EXPECT_EQ(GetF32(game::kHudScale), k.scale_after);
    EXPECT_EQ(GetF32(game::kHudFade), k.fade_after);
    EXPECT_EQ(Get32(game::kHudScale + 4), 0x11111111u);
  }
}

TEST(HudEditor, FloatStepCallsFromItsFourSites) {
  Rows rows({game::kFloatStep});
  StandIns s;
  s.Add(game::kHudPressed, StandIns::Returns(0));
  // Both values lie inside their ranges.
  PutF32(game::kHudScale, 200.0f);
  PutF32(game::kHudFade, 100.0f);
  Call(game::kFloatStep);
  ASSERT_EQ(s.Calls(game::kHudPressed).size(), 4u);
  // The four calls follow each other 8 bytes apart, giving return addresses at +16, +24, +32 and
  // +40.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(s.Calls(game::kHudPressed)[i].Ra(), game::kFloatStep + 16 + 8 * i);
}

}  // namespace
