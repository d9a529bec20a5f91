// The menu text field's update and close at their interface, on a fixture `MenuTextField` with
// a recording stand-in for the text conversion: the list move as a table of cases, the reload
// held until the screen state byte is 100, the cross-fade with its swap and glyph copy, the
// fade-out with its close request at alphas below 1.0, and the close. Expected values are the
// field's own rules and fixture numbers.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Drives the field's update frame by frame and then its close, with pad, dialog, screen state and
// decision laid in guest memory as inputs. A list move only raises the reload byte at +722; a
// later step converts the text into the incoming list at +116 and starts the cross-fade, whose end
// copies that list to the shown one at +404. A decision fades both layers out instead and raises
// the byte at +725. The close routine does nothing until that byte is set, so an update must reach
// it first.
constexpr u32 kField = 0x01C80000;
// The held bits sit in the upper half of the pad word and the newly pressed bit in the lower half,
// so one 64-bit value can carry both.
constexpr u64 kUpHeld = 0x1000000000ull, kDownHeld = 0x4000000000ull, kConfirmNew = 0x20000000;

struct Fixture {
  Rows rows{{game::kFieldUpdate, game::kCaptionClose}};
  StandIns s;
  Fixture() {
    Poison(kField, 736);
    // As the creator leaves it: both alphas 0, cross-fade running, both flags 1, a 10-entry list.
    PutRecord(kField, {U32(108, 146), U32(692, 0), U32(696, 10), U32(712, 0), U32(716, 0), U16(720, 14),
                       U8(722, 0), U8(723, 1), U8(724, 1), U8(725, 0), U8(728, 1)});
    // The two lists differ in every word but the terminator, so the copy at the end of the
    // cross-fade can be told from an untouched list.
    for (u32 k = 0; k < 72; ++k) {
      Put32(kField + 116 + 4 * k, k == 71 ? 0xFFFFFFFF : 0x100 + k);
      Put32(kField + 404 + 4 * k, k == 71 ? 0xFFFFFFFF : 0x200 + k);
    }
    Put32(game::kCaptionPtr, kField);
    Put32(game::kUpdateWords + 4 * 146, game::kFieldUpdate);
    Put32(game::kDrawWords + 4 * 146, game::kFieldDraw);
    Put32(game::kCloseWords + 4 * 146, game::kCaptionClose);
    // Writes a marker through the destination argument, which shows that the conversion's output
    // lands in the incoming list.
    s.Add(game::kCountedAscii, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x777); });
    s.Add(game::kHeapFree);
    // The three steps differ so that a resulting alpha tells which one was applied.
    PutF32(game::kFieldLeaveStep, 24.0f);
    PutF32(game::kFieldOutStep, 40.0f);
    PutF32(game::kFieldInStep, 48.0f);
    // Any state but 100 keeps a reload pending, so a test can still see the request after the
    // update.
    Put8(game::kLoadState, 2);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, 0);
  }
  void Update() { Call(game::kFieldUpdate, {146}); }
  float Shown() const { return GetF32(kField + 712); }
  float Incoming() const { return GetF32(kField + 716); }
};

TEST(MenuTextField, TheListMove) {
  // A move that is stopped at an end asks for no reload, even if the clamp changes the position:
  // with count 0, down takes 0 to -1, which is count - 1, and up takes -1 back to 0.
  struct Case {
    const char* name;
    i32 position, count;
    u64 pad;
    u8 dialog;
    i32 after;
    u8 reload;
  };
  const Case cases[] = {
      {"down", 2, 5, kDownHeld, 0, 3, 1},
      {"down at the end", 4, 5, kDownHeld, 0, 4, 0},
      {"up", 3, 5, kUpHeld, 0, 2, 1},
      {"up at 0", 0, 5, kUpHeld, 0, 0, 0},
      {"both: down", 1, 5, kUpHeld | kDownHeld, 0, 2, 1},
      {"with confirm newly pressed", 1, 5, kDownHeld | kConfirmNew, 0, 1, 0},
      {"dialog open", 1, 5, kUpHeld, 1, 1, 0},
      {"repeating but not held", 1, 5, 0x50, 0, 1, 0},
      {"count 0, down", 0, 0, kDownHeld, 0, -1, 0},
      {"count 0, up after", -1, 0, kUpHeld, 0, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Fixture f;
    PutRecord(kField, {U32(692, static_cast<u32>(t.position)), U32(696, static_cast<u32>(t.count))});
    // The case with 0x50 sets the Up and Down bits in the low half only, and these must not move
    // the list.
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    f.Update();
    EXPECT_EQ(static_cast<i32>(Get32(kField + 692)), t.after);
    EXPECT_EQ(Get8(kField + 722), t.reload);
    EXPECT_TRUE(f.s.Calls(game::kCountedAscii).empty());
  }
}

TEST(MenuTextField, AReloadWaitsForScreenState100) {
  Fixture f;
  // The cross-fade is off here, so the alphas 100 and 20 must stay put until the reload, and both
  // bytes it should raise start at 0.
  PutRecord(kField, {U16(720, 0xFFFF), F32(712, 100), F32(716, 20), U8(724, 0), U8(728, 0)});
  Put32(game::kEntryTable - 4, 0x01C90000);  // index -1, sign-extended
  Put64(game::kMenuPadWord, kDownHeld);
  f.Update();
  Put64(game::kMenuPadWord, 0);
  f.Update();
  EXPECT_EQ(Get8(kField + 722), 1u);
  EXPECT_TRUE(f.s.Calls(game::kCountedAscii).empty());
  Put8(game::kLoadState, 100);
  Put8(game::kDialog, 1);  // the reload still runs; the cross-fade waits
  f.Update();
  ASSERT_EQ(f.s.Calls(game::kCountedAscii).size(), 1u);
  const RecordedCall& call = f.s.Calls(game::kCountedAscii)[0];
  // The text starts 41 bytes into the entry, and the same address is kept at +700.
  EXPECT_EQ(call.Arg(0), 0x01C90000u + 41);
  EXPECT_EQ(call.Arg(1), kField + 116);
  EXPECT_EQ(call.Arg(2), 72u);
  EXPECT_EQ(call.Ra(), 0x001C62C8u + 8);
  EXPECT_EQ(Get32(kField + 700), 0x01C90000u + 41);
  EXPECT_EQ(Get8(kField + 722), 0u);
  EXPECT_EQ(Get8(kField + 724), 1u);
  EXPECT_EQ(Get8(kField + 728), 1u);
  EXPECT_EQ(f.Shown(), 100.0f);
  EXPECT_EQ(f.Incoming(), 20.0f);
  EXPECT_EQ(Get32(kField + 116), 0x777u);
}

TEST(MenuTextField, TheCrossFadeSwapsTheLayersAtItsEnd) {
  Fixture f;
  PutRecord(kField, {U8(724, 0)});
  // The shown alpha is already 0 and stays there rather than going to -40, while the incoming one
  // climbs by 48. A shown alpha of 0 does not end the fade by itself.
  for (float up : {48.0f, 96.0f}) {
    f.Update();
    EXPECT_EQ(f.Shown(), 0.0f);
    EXPECT_EQ(f.Incoming(), up);
    EXPECT_EQ(Get32(kField + 404), 0x200u);
  }
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kFieldUpdate);  // 144 capped at 128: the swap
  // The copy takes one pass for each of the 72 words, the terminator included.
  EXPECT_EQ(heads.Count(game::kFieldUpdate), 72u);
  EXPECT_EQ(f.Shown(), 128.0f);
  EXPECT_EQ(f.Incoming(), 0.0f);
  EXPECT_EQ(Get8(kField + 728), 0u);
  EXPECT_EQ(Get8(kField + 723), 0u);  // the incoming layer's flag
  EXPECT_EQ(GetWords(kField + 404, 72), GetWords(kField + 116, 72));
  EXPECT_EQ(Get32(kField + 404), 0x100u);
}

TEST(MenuTextField, AShownAlphaBelowOneEndsTheCrossFade) {
  Fixture f;
  PutF32(game::kFieldOutStep, 0.25f);
  // The incoming alpha is already full, so the shown one decides: 1.0 - 0.25 leaves 0.75, which
  // counts as 0 once converted to an integer, and the layers swap in this frame.
  PutRecord(kField, {F32(712, 1.0f), F32(716, 128.0f)});
  f.Update();  // 0.75 converts to 0
  EXPECT_EQ(f.Shown(), 128.0f);
  EXPECT_EQ(Get8(kField + 728), 0u);
  // A dialog holds the cross-fade.
  PutRecord(kField, {F32(712, 60.0f), F32(716, 30.0f), U8(728, 1)});
  Put8(game::kDialog, 1);
  f.Update();
  EXPECT_EQ(f.Shown(), 60.0f);
  EXPECT_EQ(f.Incoming(), 30.0f);
}

TEST(MenuTextField, TheFadeOutAndTheClose) {
  Fixture f;
  // With the leave step of 24, 48.5 falls to 24.5 and then 0.5, while the incoming 10 is held at
  // 0.
  PutRecord(kField, {F32(712, 48.5f), F32(716, 10.0f), U8(728, 0)});
  Put32(game::kDecided, 5);
  Put8(game::kDialog, 1);  // does not hold the fade-out
  f.Update();
  EXPECT_EQ(f.Shown(), 24.5f);
  EXPECT_EQ(f.Incoming(), 0.0f);
  EXPECT_EQ(Get8(kField + 725), 0u);
  MemorySnapshot quiet({{game::kUpdateWords, 0x1800}, {game::kCaptionPtr, 4}, {kField, 736}});
  // The close runs before the request byte is set and must leave the handlers, the pointer and the
  // field alone.
  Call(game::kCaptionClose, {146});
  EXPECT_EQ(quiet.Describe(), "");
  EXPECT_TRUE(f.s.Calls(game::kHeapFree).empty());
  f.Update();  // 0.5 converts to 0: the close request
  EXPECT_EQ(f.Shown(), 0.5f);
  EXPECT_EQ(Get8(kField + 725), 1u);
  MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kCaptionPtr, 4}, {kField, 736}});
  Call(game::kCaptionClose, {146});
  ASSERT_EQ(f.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kField);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001C6D68u + 8);
  EXPECT_EQ(Get32(game::kCaptionPtr), 0u);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 4 * 146), 0u);
  // 584 is 4 * 146, the offset of this slot's word in each handler array. The field's own bytes
  // are not touched by the close.
  EXPECT_EQ(snapshot.ChangesOutside({{game::kCaptionPtr, 4}, {game::kUpdateWords + 584, 4}, {game::kDrawWords + 584, 4},
                                     {game::kCloseWords + 584, 4}}),
            "");
}

}  // namespace
}  // namespace zo2zori::testing
