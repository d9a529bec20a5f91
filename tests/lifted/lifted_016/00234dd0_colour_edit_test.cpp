// Tests of the colour edit sub-screen (generated/guest/lifted_016/00234dd0.cpp), run frame by
// frame through the cell's handler word with scripted pad counts and aux input: the settling
// waits, the grid's Cross and Circle, the editor's component choice and value steps (presses,
// holds, the aux amount and its dead zone), keeping and putting back a change, closing the
// editor and leaving, the revert request, and the colour entries addressed by the index with
// bits 3 and 4 exchanged; recording stand-ins for the widget, text and sound routines.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Blocks lie at least 0x1000 bytes apart, so the 256-byte fills stay separate. The colours at
// kTable + 0x4020 end at 0x01D04420, well below kCopy.
constexpr u32 kCell = 0x01C00000, kOwner = 0x01C01000, kText = 0x01C02000, kEntry = 0x01C03000, kCompanion = 0x01C04000,
              kGrid = 0x01C05000, kEditor = 0x01C06000, kIndex = 0x01C07000, kAux = 0x01C08000, kTable = 0x01D00000,
              kCopy = 0x01D10000;

// Entry i of a colour table at t by the game's rule: t + 4 i, plus 32 for bit 3, minus 32 for
// bit 4.
u32 Entry(u32 t, u32 i) { return t + 4 * i + ((i & 8) != 0 ? 32 : 0) - ((i & 16) != 0 ? 32 : 0); }
// The picture block holds 32 bytes of header and 16384 pixel bytes before its colours, and 32 +
// 16384 = 0x4020. The copy table has no such lead, so its entries are addressed from kCopy itself.
u32 Colour(u32 i) { return Entry(kTable + 0x4020, i); }

// One sub-screen cell with its neighbours and recorders. Step (+34) chooses the grid (1) or the
// editor (2), and phase (+36) is 0 while waiting, 1 while taking input and 2 while closing.
struct Edit {
  StandIns s;
  // The default index 40 has bit 3 set, so even tests that don't name an index go through the
  // exchange: 4 * 40 + 32 = 192, not 160.
  Edit(i8 phase, u16 step, u32 index = 40) {
    // The fill comes before the record, as it would otherwise overwrite the fields just placed.
    Poison(kCell, 256, 0);
    PutRecord(kCell, {U8(1, 1), U32(4, game::kEdit), U32(16, kOwner), U32(20, kText), U16(32, 0xFFFB), U16(34, step),
                      U8(36, static_cast<u8>(phase)), U32(88, kEntry), U32(92, kCompanion), U32(96, kGrid),
                      U32(100, kEditor), U32(112, kIndex)});
    Poison(kGrid, 256, 0);
    Poison(kEditor, 256, 0);
    Poison(kAux, 128, 0);
    Put32(game::kAuxWord, kAux);
    // The cell's word +112 holds the address of the index, not the index, so a pick in the grid
    // shows up here.
    Put32(kIndex, index);
    Put32(game::kGridWord, kTable);
    Put32(game::kPaletteWord, kCopy);
    // The two tables differ by 100 in each byte, which lets a test tell a colour taken from the
    // copy from one left in the picture.
    for (u32 k = 0; k < 1024; ++k) Put8(kTable + 0x4020 + k, static_cast<u8>(k));
    for (u32 k = 0; k < 1024; ++k) Put8(kCopy + k, static_cast<u8>(k + 100));
    for (u32 a : {game::kUp, game::kDown, game::kLeft, game::kRight, game::kPadCross, game::kPadCircle}) Put8(a, 0);
    for (u32 a : {game::kGridStart, game::kItemSlots, game::kLabelText, game::kEntryWidgetRestart, game::kSound,
                  game::kGridMove, game::kCompanionMove})
      s.Add(a);
    // The returned address is what the cell should store at +100 as its open editor.
    s.Add(game::kColourEditor, StandIns::Returns(kEditor));
  }
  // Runs one frame. A pad count is the number of frames a button has been held, so 1 is a fresh
  // press; buttons not named count as released. Aux input isn't reset here and stays as the test
  // set it.
  void Frame(std::initializer_list<std::pair<u32, u8>> counts = {}) {
    for (u32 a : {game::kUp, game::kDown, game::kLeft, game::kRight, game::kPadCross, game::kPadCircle}) Put8(a, 0);
    for (const auto& [a, n] : counts) Put8(a, n);
    // A cell that has moved on to another handler is no longer run, as the game would call the new
    // handler instead.
    if (Get32(kCell + 4) == game::kEdit) Call(game::kEdit, {kCell});
  }
  // Counts the sound calls whose first argument is the given number, so other sounds in the same
  // frame don't disturb the check.
  size_t Sounds(u32 number) const {
    size_t n = 0;
    for (const RecordedCall& call : s.Calls(game::kSound)) n += call.Arg(0) == number ? 1 : 0;
    return n;
  }
};

// Arguments are compared as whole 64-bit registers, so a negative number must arrive
// sign-extended: -5 is ~u64{4}, not 0xFFFFFFFB.
std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int k = 0; k < n; ++k) out.push_back(c.Arg(k));
  return out;
}

TEST(ColourEdit, SettlingThenTheGrid) {
  Rows rows({game::kEdit});
  Edit e(0, 1);
  // 6 and 1 must both keep the cell waiting and only 7 lets it go on. Between them they hold the
  // three bits of 7, so a check of any single bit would start too early.
  Put8(kGrid + 83, 6);
  e.Frame();
  Put8(kGrid + 83, 1);
  e.Frame();
  EXPECT_TRUE(e.s.Order().empty());
  Put8(kGrid + 83, 7);
  e.Frame();
  ASSERT_TRUE(CallsAre(e.s, {game::kGridStart, game::kLabelText}));
  EXPECT_EQ(Args(e.s.Calls(game::kGridStart)[0], 5), (std::vector<u64>{kGrid, ~u64{4}, 1, 1, 0}));  // s16 -5
  EXPECT_EQ(Args(e.s.Calls(game::kLabelText)[0], 3), (std::vector<u64>{kText, 0, 3}));
  EXPECT_EQ(e.s.Calls(game::kLabelText)[0].Ra(), kReturnSentinel);  // the last act
  EXPECT_EQ(e.s.Calls(game::kLabelText)[0].Sp(), kTestSp);
  EXPECT_EQ(Get8(kCell + 36), 1u);
}

TEST(ColourEdit, GridCrossOpensTheEditorAndCirclePicks) {
  Rows rows({game::kEdit});
  {
    Edit e(1, 1);
    // The aux request stands in for Cross here: the pad counts are all 0, yet the editor step
    // begins.
    Put8(kAux + 80, 1);  // the decide request
    e.Frame();
    EXPECT_EQ(Get8(kCell + 36), 0u);
    EXPECT_EQ(Get16(kCell + 34), 2u);
    // The grid and its companion move by -30 on opening; closing the editor moves them by +30
    // again.
    EXPECT_EQ(Args(e.s.Calls(game::kGridMove)[0], 3), (std::vector<u64>{kGrid, 0, static_cast<u64>(-30)}));
    EXPECT_EQ(Args(e.s.Calls(game::kCompanionMove)[0], 3), (std::vector<u64>{kCompanion, 0, static_cast<u64>(-30)}));
    EXPECT_EQ(e.s.Calls(game::kSound)[0].Arg(0), 1002u);
    EXPECT_EQ(e.s.Calls(game::kSound)[0].Ra(), kReturnSentinel);
  }
  // 0xFFFFFFFF at grid +52 means no entry was picked: the index keeps its 40, while the phase and
  // the sound are the same as for a real pick.
  for (u32 picked : {17u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(picked);
    Edit e(1, 1);
    Put32(kGrid + 52, picked);
    e.Frame({{game::kPadCircle, 1}});
    EXPECT_EQ(Get32(kIndex), picked == 17 ? 17u : 40u);
    EXPECT_EQ(Get8(kCell + 36), 2u);
    ASSERT_TRUE(CallsAre(e.s, {game::kSound}));
    EXPECT_EQ(e.s.Calls(game::kSound)[0].Arg(0), 1003u);
  }
}

TEST(ColourEdit, EditorOpensAndWaitsUntilReady) {
  Rows rows({game::kEdit});
  Edit e(0, 2);
  // The constructor put an editor here. Creation depends on this word being 0, so it is cleared
  // first.
  Put32(kCell + 100, 0);
  e.Frame();
  ASSERT_TRUE(CallsAre(e.s, {game::kColourEditor, game::kItemSlots, game::kLabelText}));
  EXPECT_EQ(Args(e.s.Calls(game::kColourEditor)[0], 2), (std::vector<u64>{kCell + 128, kIndex}));
  EXPECT_EQ(Get32(kCell + 100), kEditor);
  const u64 m1 = ~u64{0};
  EXPECT_EQ(Args(e.s.Calls(game::kItemSlots)[0], 6), (std::vector<u64>{kOwner, 6, 0, 3, m1, m1}));
  EXPECT_EQ(Args(e.s.Calls(game::kLabelText)[0], 3), (std::vector<u64>{kText, 0, 4}));
  // The editor now exists but has not reported ready, so the phase stays 0.
  e.Frame();
  EXPECT_EQ(Get8(kCell + 36), 0u);
  Put8(kEditor + 86, 1);
  e.Frame();
  EXPECT_EQ(Get8(kCell + 39), 1u);
  EXPECT_EQ(Get8(kCell + 36), 1u);
  // Three frames, one creation: once +100 is set, the waiting frames don't make another editor.
  EXPECT_EQ(e.s.Calls(game::kColourEditor).size(), 1u);
}

TEST(ColourEdit, ComponentChoice) {
  Rows rows({game::kEdit});
  struct Case {
    u32 from;
    u32 button;
    i16 aux;
    u32 to;
  };
  // The choice runs through 0 to 2 and wraps at both ends. Aux 1 acts as Up and -1 as Down, while
  // 2 is no direction and leaves the choice and the sound alone.
  for (const Case& k : {Case{0, game::kUp, 0, 2}, Case{2, game::kDown, 0, 0}, Case{1, game::kDown, 0, 2},
                        Case{1, 0, -1, 2}, Case{1, 0, 1, 0}, Case{1, 0, 2, 1}}) {
    SCOPED_TRACE(k.from * 100 + k.to);
    Edit e(1, 2);
    Put32(kCell + 128, k.from);
    Put16(kAux + 76, static_cast<u16>(k.aux));
    if (k.button != 0) {
      e.Frame({{k.button, 1}});
    } else {
      e.Frame();
    }
    EXPECT_EQ(Get32(kCell + 128), k.to);
    EXPECT_EQ(e.Sounds(1001), k.from != k.to ? 1u : 0u);
  }
  // Held Down: the 1st, 24th, 30th and 36th frame.
  Edit e(1, 2);
  std::vector<u32> changes;
  // After the first press the repeat starts at frame 24 and comes every 6 frames, so the next
  // change would be at 42, past the end of this loop.
  for (u32 n = 1; n <= 40; ++n) {
    const u32 before = Get32(kCell + 128);
    e.Frame({{game::kDown, static_cast<u8>(n)}});
    if (Get32(kCell + 128) != before) changes.push_back(n);
  }
  EXPECT_EQ(changes, (std::vector<u32>{1, 24, 30, 36}));
}

TEST(ColourEdit, DigitalValueSteps) {
  Rows rows({game::kEdit});
  {
    // Right held: the 1st frame, then every frame from the 24th.
    Edit e(1, 2, 40);
    Put32(kCell + 128, 1);  // green
    const u32 p = Colour(40) + 1;
    Put8(p, 10);
    for (u32 n = 1; n <= 30; ++n) e.Frame({{game::kRight, static_cast<u8>(n)}});
    // One step for the press and seven for frames 24 to 30: 10 + 1 + 7 = 18, with a sound for each
    // of the eight steps.
    EXPECT_EQ(Get8(p), 10u + 1 + 7);
    EXPECT_EQ(e.Sounds(1012), 8u);
    EXPECT_EQ(Get8(kCell + 137), 1u);
  }
  struct Case {
    u8 right, left, value, after;
  };
  // At 255 and 0 the value stays, with neither mark nor sound. Right wins when both buttons are
  // fresh (9 to 10), but a count of 5 lies between press and repeat, so Left's fresh press acts (9
  // to 8).
  for (const Case& k :
       {Case{1, 0, 255, 255}, Case{0, 1, 0, 0}, Case{1, 1, 9, 10}, Case{5, 1, 9, 8}, Case{0, 30, 9, 8}}) {
    SCOPED_TRACE(k.right * 100 + k.left);
    Edit e(1, 2, 200);
    const u32 p = Colour(200);
    Put8(p, k.value);
    e.Frame({{game::kRight, k.right}, {game::kLeft, k.left}});
    EXPECT_EQ(Get8(p), k.after);
    EXPECT_EQ(Get8(kCell + 137), k.after != k.value ? 1u : 0u);
    EXPECT_EQ(e.Sounds(1012), k.after != k.value ? 1u : 0u);
  }
}

TEST(ColourEdit, AmountSteps) {
  Rows rows({game::kEdit});
  struct Case {
    i16 x;
    u8 value, after, mark;
    size_t sounds;
  };
  // The rule "value + step at most 255" decides: 250 + 2 is allowed, 254 + 2 is not.
  for (const Case& k : {Case{9, 254, 254, 0, 0}, Case{9, 250, 252, 1, 1}, Case{9, 200, 202, 1, 1}, Case{1, 7, 7, 1, 0},
                        Case{-2, 7, 7, 1, 0}, Case{3, 7, 8, 1, 1}, Case{15, 7, 9, 1, 1}, Case{16, 7, 10, 1, 1},
                        Case{-9, 1, 1, 0, 0}, Case{-9, 10, 8, 1, 1}, Case{-7, 1, 0, 1, 1}, Case{0, 7, 7, 0, 0}}) {
    SCOPED_TRACE(k.x);
    Edit e(1, 2, 3);
    Put32(kCell + 128, 2);  // blue
    const u32 p = Colour(3) + 2;
    Put8(p, k.value);
    Put16(kAux + 72, static_cast<u16>(k.x));
    e.Frame();
    EXPECT_EQ(Get8(p), k.after);
    EXPECT_EQ(Get8(kCell + 137), k.mark);
    EXPECT_EQ(e.Sounds(1012), k.sounds);
  }
}

TEST(ColourEdit, EntriesByTheExchangedIndexBits) {
  Rows rows({game::kEdit});
  // The indices sit on both sides of the 8-entry groups. By the rule, 8 lands at byte 64 and 16 at
  // byte 32, while 0 and 24 keep their plain places, 0 and 96.
  for (u32 index : {0u, 7u, 8u, 15u, 16u, 24u, 31u, 32u, 41u, 200u, 255u}) {
    SCOPED_TRACE(index);
    Edit e(1, 2, index);
    const MemorySnapshot table({{kTable + 0x4020, 1024}});
    const u32 before = Get8(Colour(index));
    e.Frame({{game::kRight, 1}});
    // Entries start at multiples of 4, so the first byte is at most 252 and the step never meets
    // the upper limit.
    EXPECT_EQ(Get8(Colour(index)), (before + 1) & 0xFF);
    EXPECT_EQ(table.ChangesOutside({{Colour(index), 1}}), "");
    // The saved colour follows the copy table's entry of the same index.
    EXPECT_EQ(Get32(kCell + 132), Get32(Entry(kCopy, index)));
  }
}

TEST(ColourEdit, CircleRestoresAndCrossKeeps) {
  Rows rows({game::kEdit});
  {
    Edit e(1, 2, 9);
    const u32 entry = Colour(9);
    // Circle puts back the copy table's colour, not what the picture held before the edit. For
    // index 9, at byte 68, that is 0xABAAA9A8, where the picture began with 0x47464544.
    const u32 saved = Get32(Entry(kCopy, 9));
    e.Frame({{game::kRight, 1}});
    Put32(Entry(kCopy, 9), 0x12345678);  // the copy moves on: the saved colour no longer follows it
    e.Frame({{game::kRight, 1}});
    EXPECT_NE(Get32(entry), saved);
    e.Frame({{game::kPadCircle, 1}});
    EXPECT_EQ(Get32(entry), saved);  // all four bytes
    EXPECT_EQ(Get8(kCell + 137), 0u);
    // Byte +38 tells how the editor was left: 0 after Circle, 1 after Cross.
    EXPECT_EQ(Get8(kCell + 38), 0u);
    EXPECT_EQ(Get8(kCell + 36), 2u);
    EXPECT_EQ(e.Sounds(1003), 1u);
  }
  {
    // A change and Cross in the same frame: made, then kept.
    Edit e(1, 2, 9);
    const u32 entry = Colour(9);
    const u32 before = Get32(entry);
    e.Frame({{game::kRight, 1}, {game::kPadCross, 1}});
    // Adding 1 to the whole word is exact here, because the low byte is 0x44 and can't carry into
    // the next one.
    EXPECT_EQ(Get32(entry), before + 1);
    EXPECT_EQ(Get8(kCell + 38), 1u);
    EXPECT_EQ(Get8(kCell + 137), 0u);
    EXPECT_EQ(Get8(kCell + 36), 2u);
    EXPECT_EQ(e.Sounds(1002), 1u);
  }
}

TEST(ColourEdit, ClosingTheEditorAndLeaving) {
  Rows rows({game::kEdit});
  {
    Edit e(2, 2);
    Put8(kCell + 39, 1);
    e.Frame();
    EXPECT_EQ(Get16(kCell + 34), 1u);
    // The cell flags the editor at +85 and drops its own pointer in the same frame, so a later
    // opening finds +100 empty and creates a new one.
    EXPECT_EQ(Get8(kEditor + 85), 1u);
    EXPECT_EQ(Get32(kCell + 100), 0u);
    EXPECT_EQ(Get8(kCell + 36), 0u);
    EXPECT_EQ(Get8(kCell + 39), 0u);
    ASSERT_TRUE(CallsAre(e.s, {game::kGridMove, game::kCompanionMove, game::kItemSlots}));
    EXPECT_EQ(e.s.Calls(game::kGridMove)[0].Arg(2), 30u);
    EXPECT_EQ(e.s.Calls(game::kCompanionMove)[0].Arg(2), 30u);
    const u64 m1 = ~u64{0};
    EXPECT_EQ(Args(e.s.Calls(game::kItemSlots)[0], 6), (std::vector<u64>{kOwner, m1, 0, 3, m1, m1}));
  }
  {
    Edit e(2, 1);
    e.Frame();
    EXPECT_EQ(Get16(kCell + 34), 0u);
    EXPECT_EQ(Get8(kCell + 36), 0u);
    // Leaving replaces the handler word, after which Frame would no longer call this sub-screen.
    EXPECT_EQ(Get32(kCell + 4), 0x00236E18u);
    ASSERT_TRUE(CallsAre(e.s, {game::kGridMove, game::kCompanionMove, game::kEntryWidgetRestart}));
    EXPECT_EQ(e.s.Calls(game::kGridMove)[0].Arg(2), 96u);
    EXPECT_EQ(e.s.Calls(game::kEntryWidgetRestart)[0].Arg(0), kEntry);
  }
}

TEST(ColourEdit, RevertRequestAndOtherPhases) {
  Rows rows({game::kEdit});
  // Phase 7 stands outside the usual 0 to 2. With the mark set, the saved colour goes back to the
  // entry even so, and Cross is ignored.
  Edit e(7, 2, 5);
  Put8(kCell + 137, 1);
  Put32(kCell + 132, 0xA1B2C3D4);
  e.Frame({{game::kPadCross, 1}});
  EXPECT_EQ(Get32(Colour(5)), 0xA1B2C3D4u);
  EXPECT_EQ(Get8(kCell + 137), 0u);
  EXPECT_EQ(Get8(kCell + 36), 7u);
  EXPECT_TRUE(e.s.Order().empty());
  // The mark was cleared by the frame before, so this phase has nothing to put back and must leave
  // the cell and the colours as they are.
  Put8(kCell + 36, 3);
  const MemorySnapshot all({{kCell, 256}, {kTable + 0x4020, 1024}});
  e.Frame({{game::kPadCross, 1}});
  EXPECT_EQ(all.Describe(), "");
}

TEST(ColourEdit, FrameSavesAndJoins) {
  Rows rows({game::kEdit});
  Edit e(1, 2, 3);
  // The context is kept here instead of using Frame, so that s2 is known before the call and the
  // loop heads can be recorded.
  Context ctx = NewGuestContext();
  const u64 s2 = ctx.gpr[lifted::kS2];
  LoopHeads heads(ctx);
  Put8(game::kRight, 1);
  SetArgs(ctx, {kCell});
  CallGuest(ctx, game::kEdit);  // s0-s2 and ra given back
  // The routine's 64-byte frame lies below the restored stack pointer but still holds its saves,
  // s2 at +32 and ra at +48.
  EXPECT_EQ(Get64(kTestSp - 64 + 32), s2);
  EXPECT_EQ(Get64(kTestSp - 64 + 48), u64{kReturnSentinel});
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002376DC, 0x00237754, 0x002377F4}));
}

}  // namespace
