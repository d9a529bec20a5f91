// The second parameter list panel's creation, update, close request and the close routines of
// the fading panels at their interface: the 112-byte record over poison byte for byte, the
// handler words, the refusals of a failed slot claim and an empty heap, the update frame by frame
// as a table of states (triangle, Up and Down, the refresh on list state 100, the fade-out, the
// cross-fade and its end, the dialog hold, the frame count's stop), a whole fade-in and close
// run, and every member of the close-routine family. Stand-ins for the heap and slot services.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Follows one 112-byte panel record from creation through its updates to its release, then checks
// the close routines of related panels against one shared rule. Creation claims a slot, allocates
// the record, publishes it through a global pointer and installs three handlers. Each update then
// reads the pad, dialog, list state and decision, and moves two layer alphas against each other or
// both down. When both reach 0 the record is marked finished, and only then does the close routine
// free it and clear the pointer and handlers.
constexpr u32 kSize = 112;
constexpr u32 kSlot = 176;

// Triangle and confirm are tested in the lower half of the pad word, Up and Down in the upper
// half.
constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000, kUpHeld = 0x1000000000, kDownHeld = 0x4000000000;

// Writes a word into the expected image in host byte order; the image is later compared with raw
// guest bytes.
void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

// The steps of the game's data image, chosen here: fade-out 16, cross-fade down 8 and up 8.
void PutSteps() {
  // 8 and 16 divide 128 exactly, so the alphas reach 0 and 128 without rounding and can be
  // compared bit for bit.
  PutF32(0x0043FBD0, 16.0f);
  PutF32(0x0043FBD4, 8.0f);
  PutF32(0x0043FBD8, 8.0f);
}

TEST(ParamListPanel, CreationFillsTheRecordByteForByte) {
  Rows rows({game::kRowParamPanel});
  // Two fills are needed: a field that creation fails to clear would pass over 0x00 but fail over
  // 0xCD, and bytes it does not write must keep either fill.
  for (u8 poison : {u8{0xCD}, u8{0x00}}) {
    SCOPED_TRACE(int{poison});
    StandIns s;
    FixtureHeap heap;
    const u32 r = heap.Alloc(kSize);
    Poison(r, kSize, poison);
    Poison(game::kUpdateWords, 0x1800, 0xEE);
    const MemorySnapshot before({{game::kUpdateWords, 0x1800}});
    s.Add(game::kSlotAllocate, StandIns::Returns(kSlot));
    s.Add(game::kAllocate, StandIns::Returns(r));
    Call(game::kRowParamPanel, {kSlot, 11});
    // The expected image starts as the fill, so any offset not set below is one that creation must
    // leave alone.
    std::vector<u8> b(kSize, poison);
    const u32 floats[][2] = {{0, Bits(0.0f)},   {4, Bits(60.0f)},  {8, Bits(1.0f)},   {16, Bits(210.0f)},
                             {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, Bits(0.0f)},  {92, Bits(60.0f)},
                             {96, Bits(0.0f)},  {100, Bits(0.0f)}};
    for (const auto& f : floats) Word(b, f[0], f[1]);
    b[32] = 0x48;
    b[36] = 0;
    Word(b, 40, 0);
    b[48] = 0;
    b[49] = 1;
    Word(b, 64, 0);
    // The record remembers its own slot. The second argument, 11, goes into both layers at +84 and
    // +88, so the two start out alike.
    Word(b, 68, kSlot);
    Word(b, 76, 1);
    Word(b, 80, 1);
    Word(b, 84, 11);
    Word(b, 88, 11);
    b[105] = 0;
    b[106] = 0;
    // The panel starts with the cross-fade running and both alphas 0, which makes the first
    // cross-fade its fade-in.
    b[107] = 1;
    EXPECT_EQ(GetBytes(r, kSize), b);
    EXPECT_EQ(Get32(game::kListWord), r);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * kSlot), game::kListUpdate1C9C78);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * kSlot), 0x001C9F00u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * kSlot), game::kSecondListClose);
    // Only this slot's word in each of the three handler arrays may change; all the other poisoned
    // words must survive.
    EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 4 * kSlot, 4}, {game::kDrawWords + 4 * kSlot, 4},
                                     {game::kCloseWords + 4 * kSlot, 4}}),
              "");
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), kSlot);
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), 0x001C9B30u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kSize);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x001C9B38u);
  }
}

// A failed claim makes no panel; an empty heap gives the slot back.
TEST(ParamListPanel, CreationRefusesAFailedClaimAndAnEmptyHeap) {
  Rows rows({game::kRowParamPanel});
  struct Case {
    const char* what;
    // For the failed claim the block is a usable address, yet it must never be asked for: creation
    // stops before the allocation.
    u32 claim, block;
    bool allocates;
  };
  const Case cases[] = {
      {"slot taken", 0xFFFFFFFF, 0x100000, false},
      {"heap empty", kSlot, 0, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    StandIns s;
    // From just below the update array: a slot of -1 would write the word before each array.
    Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
    // The slot's words start at 0, so clearing them on the way out shows as no change, while a
    // handler left behind would show up.
    Put32(game::kUpdateWords + 4 * kSlot, 0);
    Put32(game::kDrawWords + 4 * kSlot, 0);
    Put32(game::kCloseWords + 4 * kSlot, 0);
    // The pointer to an earlier panel must also survive a refused creation.
    Put32(game::kListWord, 0x00ABCDE0);
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}, {game::kListWord, 4}});
    s.Add(game::kSlotAllocate, StandIns::Returns(t.claim));
    s.Add(game::kAllocate, StandIns::Returns(t.block));
    Call(game::kRowParamPanel, {kSlot, 3});
    if (t.allocates) {
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate}));
    }
    EXPECT_EQ(before.ChangesOutside({}), "");
  }
}

// ---- the update, one frame at a time ----

struct Panel {
  // Initialisers follow this order, not the order in memory, where the refresh byte at +104 comes
  // before closeState at +105, and finished at +106 before crossFading at +107.
  u8 close_state, refresh, cross_fading, finished;
  u32 content0, content1;
  float alpha0, alpha1;
  u32 frames;
};

void PutPanel(u32 r, const Panel& p) {
  Put8(r + 105, p.close_state);
  Put8(r + 104, p.refresh);
  Put8(r + 107, p.cross_fading);
  Put8(r + 106, p.finished);
  Put32(r + 76, p.content0);
  Put32(r + 80, p.content1);
  PutF32(r + 96, p.alpha0);
  PutF32(r + 100, p.alpha1);
  Put32(r + 64, p.frames);
}

void ExpectPanel(u32 r, const Panel& p) {
  EXPECT_EQ(Get8(r + 105), p.close_state) << "closeState";
  EXPECT_EQ(Get8(r + 104), p.refresh) << "refreshRequest";
  EXPECT_EQ(Get8(r + 107), p.cross_fading) << "crossFading";
  EXPECT_EQ(Get8(r + 106), p.finished) << "finished";
  EXPECT_EQ(Get32(r + 76), p.content0) << "layer 0 content";
  EXPECT_EQ(Get32(r + 80), p.content1) << "layer 1 content";
  // Alphas are compared as bits, so even a negative zero left by a clamp would fail.
  EXPECT_EQ(Get32(r + 96), Bits(p.alpha0)) << "layer 0 alpha";
  EXPECT_EQ(Get32(r + 100), Bits(p.alpha1)) << "layer 1 alpha";
  EXPECT_EQ(Get32(r + 64), p.frames) << "frameCount";
}

TEST(ParamListPanel, UpdateFrameTable) {
  Rows rows({game::kListUpdate1C9C78});
  // Each row is one update. Several steps can fall in a single frame: a second triangle sets
  // closeState 2 and already lowers 128 to 112, and Up on list state 100 marks, copies content 0
  // to layer 1 and moves the alphas to 120 and 8. The cross-fade ends only when both layers have
  // arrived: from 4 and 124 they reach 0 and 128 and swap at once, but from 12 and 124 layer 0 is
  // still at 4, so the swap waits.
  struct Case {
    const char* what;
    u64 pad;
    u8 dialog, list_state;
    u32 decided;
    Panel before, after;
  };
  // The starting state for most input cases: layer 0 full, layer 1 dark, nothing pending and 5
  // frames counted. A row that differs from it only in the count shows input that did nothing
  // else.
  const Panel shown{0, 0, 0, 0, 1, 1, 128, 0, 5};
  // clang-format off
  const Case cases[] = {
      {"first triangle only marks", kTriangle, 0, 0, 0, shown, {1, 0, 0, 0, 1, 1, 128, 0, 6}},
      {"second triangle fades out at once", kTriangle, 0, 0, 0, {1, 0, 0, 0, 1, 1, 128, 0, 5},
       {2, 0, 0, 0, 1, 1, 112, 0, 6}},
      {"triangle with confirm: nothing, Up held still marks", kTriangle | kConfirm | kUpHeld, 0, 0, 0, shown,
       {0, 1, 0, 0, 1, 1, 128, 0, 6}},
      {"triangle acts: Down held ignored", kTriangle | kDownHeld, 0, 0, 0, shown, {1, 0, 0, 0, 1, 1, 128, 0, 6}},
      {"Down held, list state not 100: marked only", kDownHeld, 0, 99, 0, shown, {0, 1, 0, 0, 1, 1, 128, 0, 6}},
      {"Up held on list state 100: the cross-fade starts", kUpHeld, 0, 100, 0, {0, 0, 0, 0, 1, 7, 128, 0, 5},
       {0, 0, 1, 0, 1, 1, 120, 8, 6}},
      {"a held mark starts on list state 100", 0, 0, 100, 0, {0, 1, 0, 0, 1, 1, 128, 0, 5},
       {0, 0, 1, 0, 1, 1, 120, 8, 6}},
      {"dialog open: input, cross-fade and count stand", kTriangle | kUpHeld, 1, 100, 0,
       {0, 0, 1, 0, 1, 1, 64, 64, 5}, {0, 0, 1, 0, 1, 1, 64, 64, 5}},
      {"decided under a dialog: fades out to finished", 0, 1, 0, 5, {0, 0, 1, 0, 1, 1, 10, 5, 5},
       {0, 0, 1, 1, 1, 1, 0, 0, 5}},
      {"fade-out beats the cross-fade", 0, 0, 0, 1, {0, 0, 1, 0, 1, 1, 100, 40, 5}, {0, 0, 1, 0, 1, 1, 84, 24, 6}},
      {"close request during the fade-in", 0, 0, 0, 0, {2, 0, 1, 0, 1, 1, 0, 40, 5}, {2, 0, 1, 0, 1, 1, 0, 24, 6}},
      {"end of the cross-fade: contents and alphas swap in one frame", 0, 0, 0, 0, {0, 0, 1, 0, 3, 9, 4, 124, 5},
       {0, 0, 0, 0, 9, 9, 128, 0, 6}},
      {"layer 1 at 128 while layer 0 still falls", 0, 0, 0, 0, {0, 0, 1, 0, 3, 9, 12, 124, 5},
       {0, 0, 1, 0, 3, 9, 4, 128, 6}},
      {"count stops at 1000000", 0, 0, 0, 0, {0, 0, 0, 0, 1, 1, 128, 0, 999999}, {0, 0, 0, 0, 1, 1, 128, 0, 1000000}},
      {"count at 1000000 stays", 0, 0, 0, 0, {0, 0, 0, 0, 1, 1, 128, 0, 1000000},
       {0, 0, 0, 0, 1, 1, 128, 0, 1000000}},
      {"count taken unsigned", 0, 0, 0, 0, {0, 0, 0, 0, 1, 1, 128, 0, 0x80000000u},
       {0, 0, 0, 0, 1, 1, 128, 0, 0x80000000u}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    FixtureHeap heap;
    PutSteps();
    const u32 r = heap.Alloc(kSize);
    Poison(r, kSize, 0xCD);
    PutPanel(r, t.before);
    Put32(game::kListWord, r);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Put8(game::kLoadState, t.list_state);
    // Any decision starts the fade-out without closeState being changed, and a dialog does not
    // hold it, though it does hold the frame count.
    Put32(game::kDecided, t.decided);
    const MemorySnapshot before({{r, kSize}});
    Call(game::kListUpdate1C9C78, {kSlot});
    ExpectPanel(r, t.after);
    // The last range covers both alphas and the four state bytes from +104 to +107; the first two
    // are the frame count and the two contents.
    EXPECT_EQ(before.ChangesOutside({{r + 64, 4}, {r + 76, 8}, {r + 96, 12}}), "");
  }
}

// From creation: the fade-in takes 16 frames of 8.0, two triangles fade it out in 8 frames of
// 16.0, and the next close pass releases it.
TEST(ParamListPanel, FadesInClosesAndIsReleased) {
  Rows rows({game::kRowParamPanel, game::kListUpdate1C9C78, game::kSecondListClose});
  StandIns s;
  FixtureHeap heap;
  PutSteps();
  const u32 r = heap.Alloc(kSize);
  // Creation does not write the refresh byte at +104, so the zero fill supplies the 0 expected of
  // it after the fade-in.
  Poison(r, kSize, 0x00);
  s.Add(game::kSlotAllocate, StandIns::Returns(kSlot));
  s.Add(game::kAllocate, StandIns::Returns(r));
  s.Add(game::kHeapFree);
  Call(game::kRowParamPanel, {kSlot, 4});
  for (u32 frame = 1; frame <= 16; ++frame) {
    SCOPED_TRACE(frame);
    Call(game::kListUpdate1C9C78, {kSlot});
    // The close routine runs after each update, as a pass over an unfinished panel, and must not
    // release it.
    Call(game::kSecondListClose, {kSlot});
    // Frame 16 is left out because 16 * 8 reaches 128 and the layers swap: layer 1 is back at 0
    // and layer 0 holds 128.
    if (frame < 16) {
      EXPECT_EQ(GetF32(r + 100), 8.0f * frame);
      EXPECT_EQ(Get8(r + 107), 1u);
    }
  }
  ExpectPanel(r, {0, 0, 0, 0, 1, 1, 128, 0, 16});
  Put64(game::kMenuPadWord, kTriangle);
  // The first update only marks the triangle; the second one fades, which is why one step, 128 to
  // 112, is seen below.
  Call(game::kListUpdate1C9C78, {kSlot});
  Call(game::kListUpdate1C9C78, {kSlot});
  Put64(game::kMenuPadWord, 0);
  EXPECT_EQ(GetF32(r + 96), 112.0f);
  // Seven more steps of 16 take 112 to 0. Each pass closes before it updates, so finished is still
  // 0 whenever the close routine looks.
  for (u32 frame = 0; frame < 7; ++frame) {
    EXPECT_EQ(Get8(r + 106), 0u);
    Call(game::kSecondListClose, {kSlot});
    EXPECT_EQ(Get32(game::kListWord), r) << "not released before the fade-out ends";
    Call(game::kListUpdate1C9C78, {kSlot});
  }
  EXPECT_EQ(Get8(r + 106), 1u);
  // No free has been recorded although the panel is now finished; the release belongs to the next
  // close call.
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
  Call(game::kSecondListClose, {kSlot});
  EXPECT_EQ(Get32(game::kListWord), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * kSlot), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * kSlot), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * kSlot), 0u);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kHeapFree}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), r);
}

// ---- the close routines of the panel family ----

TEST(PanelClose, EveryMemberReleasesOnlyAFinishedPanel) {
  struct Member {
    // The routines differ only in these addresses and offsets: the global pointer, the finished
    // byte and the word that holds the slot.
    u32 routine, pointer, finished, slot_word;
  };
  // clang-format off
  const Member members[] = {
      {0x001CA968, 0x004414E8, 106, 68}, {0x001CAF80, 0x00440AE4, 54, 20},  {0x001CB460, 0x004414EC, 124, 84},
      {0x001CB938, 0x004414F0, 160, 148}, {0x001CC380, 0x004414F4, 181, 156},
  };
  // clang-format on
  constexpr u32 slot = 300;
  for (const Member& m : members) {
    for (u32 state : {0u, 1u, 2u}) {  // 0: no panel, 1: not finished, 2: finished
      SCOPED_TRACE(::testing::Message() << std::hex << m.routine << " state " << state);
      Rows rows({m.routine});
      StandIns s;
      s.Add(game::kHeapFree);
      FixtureHeap heap;
      // 192 bytes cover the largest offsets in the table, the finished byte at 181 and the slot
      // word at 156.
      const u32 r = heap.Alloc(192);
      Poison(r, 192, 0x00);
      Put32(r + m.slot_word, slot);
      Put8(r + m.finished, state == 2 ? 1 : 0);
      // In state 0 the pointer is null, so the routine must return without reading the record's
      // finished byte or freeing anything.
      Put32(m.pointer, state == 0 ? 0 : r);
      Poison(game::kUpdateWords, 0x1800, 0xEE);
      const MemorySnapshot before({{game::kUpdateWords, 0x1800}, {m.pointer, 4}, {r, 192}});
      Call(m.routine, {slot});
      if (state != 2) {
        ASSERT_TRUE(CallsAre(s, {}));
        EXPECT_EQ(before.ChangesOutside({}), "");
        continue;
      }
      ASSERT_TRUE(CallsAre(s, {game::kHeapFree}));
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), r);
      // The return address is 16 past the routine's start in every member, so the call to free
      // sits 8 bytes in, followed by its delay slot.
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), m.routine + 16);
      EXPECT_EQ(Get32(m.pointer), 0u);
      for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords})
        EXPECT_EQ(Get32(words + 4 * slot), 0u);
      // The record itself is not among the allowed changes: it is handed to free with its contents
      // as they were.
      EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 4 * slot, 4}, {game::kDrawWords + 4 * slot, 4},
                                       {game::kCloseWords + 4 * slot, 4}, {m.pointer, 4}}),
                "");
    }
  }
}

// The request goes straight to closeState 2, skipping the mark that a first triangle leaves, so
// the next update fades out.
TEST(ParamListPanel, CloseRequestSetsCloseState2) {
  Rows rows({game::kListPanel21CA9D0});
  FixtureHeap heap;
  const u32 r = heap.Alloc(kSize);
  Poison(r, kSize, 0xCD);
  Put32(game::kListWord, r);
  const MemorySnapshot before({{r, kSize}});
  Call(game::kListPanel21CA9D0, {});
  EXPECT_EQ(Get8(r + 105), 2u);
  EXPECT_EQ(before.ChangesOutside({{r + 105, 1}}), "");
  Put32(game::kListWord, 0);
  // A write through a null pointer would land at address 105, inside this range, and be caught.
  const MemorySnapshot low({{0, 0x200}});
  Call(game::kListPanel21CA9D0, {});
  EXPECT_EQ(low.ChangesOutside({}), "") << "no panel: nothing written";
}

}  // namespace
}  // namespace zo2zori::testing
