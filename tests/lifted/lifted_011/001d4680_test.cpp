// The two-choice prompt at its interfaces, with stand-ins for the slot, heap, name, auto-repeat,
// window, box, bar, sound and task slot routines: the set-up's 512-byte block byte for byte over
// poison against the game's tables, the slot words and menu globals, the calls and the tail
// call; the update frame by frame (the build-up schedule, the pad cases, the 20-frame decision
// wait and the set-up queued by row or by cancel, the frame counter limit); and the close.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Tests the prompt's three routines one at a time, then runs them together through a whole life.
// They share a 512-byte block found through kPromptWord: +488 counts updates, +492 counts the wait
// after a decision, +496 asks for the close and +497 tells the close to clear the data words. The
// set-up fills the block and installs the other two routines in the slot words, the update raises
// the request, and the close acts on it. LayPrompt lays a block directly, so the update and close
// tests do not depend on the set-up.
void Word(std::vector<u8>& b, u32 o, u32 v) { std::memcpy(&b[o], &v, 4); }
void F(std::vector<u8>& b, u32 o, float v) { Word(b, o, Bits(v)); }

// A window record from the game's table.
void Window(std::vector<u8>& b, u32 o, float left, float top, float right, float bottom, i32 item, i32 highlight,
            i32 slot, i32 group) {
  // Only the four edges differ between this prompt's windows; the other ten floats are the same in
  // all of them.
  const float fields[] = {left, top, right, bottom, 16, 16, 5, 50, 5, 125, 150, 128, 0, 0};
  for (u32 i = 0; i < 14; ++i) F(b, o + 4 * i, fields[i]);
  Word(b, o + 56, static_cast<u32>(item));
  Word(b, o + 60, static_cast<u32>(highlight));
  Word(b, o + 64, static_cast<u32>(slot));
  Word(b, o + 68, 1);
  Word(b, o + 72, static_cast<u32>(group));
  b[o + 76] = 0;
  b[o + 77] = 0xFF;
}

// The left edge comes in as raw bits so that the comparison is exact.
std::vector<u8> ExpectedBlock(u8 poison, u32 slot, u32 variant, u32 left_bits, u32 idx) {
  std::vector<u8> b(512, poison);
  Window(b, 0, 0, 24, 464, 40, -1, -1, 15, -1);
  // Replaces the 0 that Window just laid, because the first window's left edge is the one value
  // here taken from the per-variant table.
  Word(b, 0, left_bits);
  Window(b, 80, 16, 56, 196, 80, 0, 16, 16, 0);
  Window(b, 160, 16, 88, 196, 112, 1, 16, 17, 0);
  Window(b, 240, 16, 408, 624, 424, -1, -1, 18, -1);
  // The boxes sit 5 below the tops of the two row windows, at 61 and 93 for tops of 56 and 88, and
  // take two consecutive names.
  for (u32 k = 0; k < 2; ++k) {
    const u32 o = 320 + 48 * k;
    F(b, o + 0, 210);
    F(b, o + 4, 210);
    F(b, o + 8, 210);
    F(b, o + 16, 24);
    F(b, o + 20, k == 0 ? 61 : 93);
    F(b, o + 24, 10);
    Word(b, o + 28, 19 + k);
    Word(b, o + 32, 0x3FF460 + 44 * (idx + k) + 4);
    b[o + 38] = 1;
  }
  F(b, 416, 12);
  F(b, 420, 52);
  F(b, 424, 200);
  F(b, 428, 84);
  F(b, 432, 32);
  Word(b, 448, 2);
  Word(b, 452, 0xFFFFFFFFu);
  Word(b, 456, 0xFFFFFFFFu);
  Word(b, 460, 410);
  b[464] = 0;
  b[465] = 1;
  // The slot and variant are kept for the later routines: the variant decides which screen follows
  // a cancel.
  Word(b, 480, slot);
  Word(b, 484, variant);
  Word(b, 488, 0);
  Word(b, 492, 0);
  // Byte +497 is not laid, so it must stay poison here; the update writes it when it raises the
  // close request.
  b[496] = 0;
  return b;
}

TEST(PromptSetUp, FillsTheBlockByteForByteAndInstallsTheScreen) {
  struct Case {
    u8 poison;
    u32 start, variant, slot, idx;
  };
  // The start row 5 is past the two rows and must be stored as given. Record 510 puts the first
  // text at 0x404C0C, so the address must carry into its upper half.
  for (const Case& k : {Case{0xCD, 1, 0, 3, 7}, Case{0x00, 0, 2, 9, 0}, Case{0xFF, 5, 1, 0, 510}}) {
    SCOPED_TRACE(::testing::Message() << "variant " << k.variant << " idx " << k.idx);
    Rows rows({game::kPromptInit});
    StandIns s;
    FixtureHeap heap;
    const u32 block = heap.Alloc(512 + 32);
    Poison(block, 512 + 32, k.poison);
    for (u32 v = 0; v < 3; ++v) Put32(game::kLeftEdges + 4 * v, Bits(8.0f + v));
    s.Add(game::kScreenSlot, StandIns::Returns(k.slot));
    s.Add(game::kAllocate, StandIns::Returns(block));
    s.Add(game::kFindName, StandIns::Returns(k.idx));
    // An arbitrary result that the set-up must hand through, since its last call is a tail call.
    s.Add(game::kRepeatOn, StandIns::Returns(0x4321));
    // A non-zero value, so that the clearing of this word can be seen.
    Put32(game::kLeave, 9);
    const MemorySnapshot around({{game::kMenuScreenPassA, 80}});
    const CallResult r = Call(game::kPromptInit, {k.start, k.variant});
    const std::vector<u8> expected = ExpectedBlock(k.poison, k.slot, k.variant, Bits(8.0f + k.variant), k.idx);
    const std::vector<u8> got = GetBytes(block, 512);
    for (u32 o = 0; o < 512; ++o) {
      ASSERT_EQ(got[o], expected[o]) << "block +" << o;
    }
    for (u32 o = 512; o < 544; ++o) {
      EXPECT_EQ(Get8(block + o), k.poison);
    }
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * k.slot), game::kPromptUpdate);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * k.slot), game::kPromptClose);
    EXPECT_EQ(around.ChangesOutside(
                  {{game::kMenuScreenPassA + 4 * k.slot, 4}, {game::kMenuScreenPassB + 4 * k.slot, 4}}),
              "");
    EXPECT_EQ(Get32(game::kPromptWord), block);
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.start);
    EXPECT_EQ(Get32(game::kLeave), 0u);
    EXPECT_EQ(Get8(game::kShownBefore), 1);
    ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kRepeatOn, game::kRepeatOn,
                             game::kRepeatOn, game::kRepeatOn}));
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 512u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kFindName)[0].Arg(0), 1u);
    const u32 repeats[4][3] = {{0, 0, 0x10}, {0, 0, 0x40}, {1, 0, 0x10}, {1, 0, 0x40}};
    for (int i = 0; i < 4; ++i) {
      const RecordedCall& c = s.Calls(game::kRepeatOn)[i];
      for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(c.Arg(a), repeats[i][a]);
      }
      EXPECT_EQ(c.Arg(3), 20u);
      EXPECT_EQ(c.Arg(4), 10u);
    }
    EXPECT_EQ(s.Calls(game::kRepeatOn)[3].Ra(), r.ctx.gpr[lifted::kRa]);  // the tail call returns to our caller
    EXPECT_EQ(r.ctx.gpr[lifted::kV0], 0x4321u);
  }
}

// ---- update and close ----

struct Prompt {
  u32 block = 0;
};

// Lays a prompt in slot 4 as it stands before its first update, with no decision and both counters
// at 0. Every byte not laid here stays 0xCD, which lets a test see whether +497 was written.
Prompt LayPrompt(FixtureHeap& heap, StandIns& s, u32 variant) {
  Prompt p;
  p.block = heap.Alloc(512);
  Poison(p.block, 512, 0xCD);
  Put32(game::kPromptWord, p.block);
  Put32(p.block + 480, 4);
  Put32(p.block + 484, variant);
  Put32(p.block + 488, 0);
  Put32(p.block + 492, 0);
  Put8(p.block + 496, 0);
  Put32(game::kScreenState, 0);
  Put32(game::kDecided, 0);
  Put32(game::kMenuCursorWord, 0);
  // The argument that a cancel passes on to the next routine; the cases below expect 0x66.
  Put32(game::kMachineArg, 0x66);
  for (u32 a : {game::kWindow, game::kBox, game::kBar, game::kSound, game::kRepeatOff, game::kHeapFree}) s.Add(a);
  // Task slot 12, so the queued routine and argument are looked for 4 * 12 = 48 bytes into their
  // tables.
  s.Add(game::kFreeTask, StandIns::Returns(12));
  return p;
}

TEST(PromptUpdate, BuildsUpOnItsSchedule) {
  Rows rows({game::kPromptUpdate});
  StandIns s;
  FixtureHeap heap;
  const Prompt p = LayPrompt(heap, s, 0);
  // A value the cursor never has, to show on which frame the update starts copying the cursor.
  Put32(game::kCursorCopy, 0x77);
  std::vector<std::vector<u32>> per_frame;
  for (u32 frame = 0; frame < 17; ++frame) {
    // Calls pile up in one list over all frames, so the length before the update marks where this
    // frame's calls begin.
    const size_t before = s.Order().size();
    Call(game::kPromptUpdate, {4});
    per_frame.emplace_back(s.Order().begin() + static_cast<long>(before), s.Order().end());
    EXPECT_EQ(Get32(p.block + 488), frame + 1);
    EXPECT_EQ(Get32(game::kCursorCopy), frame >= 15 ? 0u : 0x77u) << frame;
    EXPECT_EQ(Get32(game::kScreenState), frame >= 15 ? 2u : 0u) << frame;
  }
  // The schedule goes by the counter before it is incremented: windows on 5, 8, 11 and 14, a box
  // with the second and third, and the bar on 15. That last frame also moves the state to 2, and
  // no further calls come after it.
  for (u32 frame = 0; frame < 17; ++frame) {
    std::vector<u32> expected;
    if (frame == 5 || frame == 14) expected = {game::kWindow};
    if (frame == 8 || frame == 11) expected = {game::kWindow, game::kBox};
    if (frame == 15) expected = {game::kBar};
    EXPECT_EQ(per_frame[frame], expected) << frame;
  }
  const u32 windows[4] = {0, 80, 160, 240};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Calls(game::kWindow)[i].Arg(0), p.block + windows[i]);
  }
  EXPECT_EQ(s.Calls(game::kBox)[0].Arg(0), p.block + 320);
  EXPECT_EQ(s.Calls(game::kBox)[1].Arg(0), p.block + 368);
  EXPECT_EQ(s.Calls(game::kBar)[0].Arg(0), p.block + 416);
}

TEST(PromptUpdate, PadCases) {
  struct Case {
    const char* what;
    u64 pad;
    u32 cursor_before;
    u32 sound;  // 0 = none
    u32 cursor_after, decision, state;
    u8 shown;
  };
  // The pad word holds 16-bit groups. Confirm and cancel count only as new presses, in bits 16 to
  // 31, and the directions only in the low 16 bits, where the repeats are. Confirm beats cancel,
  // and cancel beats a direction. Up from 0 wraps to 1, Up from 5 just subtracts, and Down past
  // the last row gives 0. With Up and Down together the cursor moves once, since two moves from 1
  // would end on 1 again.
  const std::vector<Case> cases = {
      {"confirm", 0x20000000u, 1, 1002, 1, 1, 0, 1},
      {"confirm and cancel", 0x60000000u, 1, 1002, 1, 1, 0, 1},
      {"cancel and Up", 0x40000010u, 1, 1003, 1, 5, 0, 0},
      {"Up from 0", 0x10u, 0, 1001, 1, 0, 2, 1},
      {"Up from 1", 0x10u, 1, 1001, 0, 0, 2, 1},
      {"Down from 1", 0x40u, 1, 1001, 0, 0, 2, 1},
      {"Up and Down", 0x50u, 1, 1001, 0, 0, 2, 1},
      {"Up from 5", 0x10u, 5, 1001, 4, 0, 2, 1},
      {"Down from 5", 0x40u, 5, 1001, 0, 0, 2, 1},
      {"confirm in the repeat half", 0x2000u, 1, 0, 1, 0, 2, 1},
      {"cancel in the held half", 0x400000000000ull, 1, 0, 1, 0, 2, 1},
      {"Up in the new-press half", 0x100000u, 1, 0, 1, 0, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kPromptUpdate});
    StandIns s;
    FixtureHeap heap;
    const Prompt p = LayPrompt(heap, s, 0);
    // Past frame 15, so the build-up makes no calls and the pad is read; state 2 is what the
    // build-up leaves.
    Put32(p.block + 488, 40);
    Put32(game::kScreenState, 2);
    Put8(game::kShownBefore, 1);
    Put32(game::kMenuCursorWord, k.cursor_before);
    Put64(game::kMenuPadWord, k.pad);
    Call(game::kPromptUpdate, {4});
    if (k.sound == 0) {
      EXPECT_TRUE(s.Calls(game::kSound).empty());
    } else {
      ASSERT_EQ(s.Calls(game::kSound).size(), 1u);
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), k.sound);
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 127u);
    }
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.cursor_after);
    // The copy follows the cursor within the same update, also on a confirm or cancel.
    EXPECT_EQ(Get32(game::kCursorCopy), k.cursor_after);
    EXPECT_EQ(Get32(game::kDecided), k.decision);
    EXPECT_EQ(Get32(game::kScreenState), k.state);
    EXPECT_EQ(Get8(game::kShownBefore), k.shown);
    // The wait starts on the deciding frame itself, so the count is already 1 here.
    EXPECT_EQ(Get32(p.block + 492), k.decision != 0 ? 1u : 0u);
  }
}

// The decision waits 20 updates, then queues the next set-up and raises the close request.
TEST(PromptUpdate, DecisionWaitsTwentyFramesAndQueuesTheNextSetUp) {
  struct Case {
    const char* what;
    u32 decision, cursor, variant;
    u32 routine, arg;  // routine 0 = nothing queued
    u8 reset;
  };
  // A confirm queues by row and passes the variant; a cancel queues by variant and passes the
  // machine argument. The two unknown choices differ: row 3 leaves the argument at 0xABCD, while a
  // cancel with variant 7 still writes 0x66 although no routine is set.
  const std::vector<Case> cases = {
      {"row 0", 1, 0, 2, 0x001DACB8, 2, 0},
      {"row 1", 1, 1, 1, 0x001D5008, 1, 0},
      {"row 3", 1, 3, 1, 0, 0xABCD, 0},
      {"cancel, variant 0", 5, 1, 0, 0x001DB8D0, 0x66, 1},
      {"cancel, variant 1", 5, 0, 1, 0x00202B98, 0x66, 1},
      {"cancel, variant 2", 5, 0, 2, 0x00208D90, 0x66, 1},
      {"cancel, variant 7", 5, 0, 7, 0, 0x66, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kPromptUpdate});
    StandIns s;
    FixtureHeap heap;
    const Prompt p = LayPrompt(heap, s, k.variant);
    Put32(p.block + 488, 50);
    Put32(game::kDecided, k.decision);
    Put32(game::kMenuCursorWord, k.cursor);
    // A marker that only a confirm may replace.
    Put32(game::kLastChoice, 0x5555);
    Put32(game::kTaskRoutines + 48, 0);
    Put32(game::kTaskArguments + 48, 0xABCD);
    for (u32 frame = 1; frame < 20; ++frame) {
      Call(game::kPromptUpdate, {4});
      EXPECT_EQ(Get32(p.block + 492), frame);
      EXPECT_EQ(Get8(p.block + 496), 0);
    }
    EXPECT_TRUE(s.Calls(game::kFreeTask).empty());
    // The twentieth update does the whole hand-over at once and clears both the decision and the
    // cursor.
    Call(game::kPromptUpdate, {4});
    EXPECT_EQ(Get32(p.block + 492), 20u);
    EXPECT_EQ(Get8(p.block + 496), 1);
    EXPECT_EQ(Get8(p.block + 497), k.reset);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(s.Calls(game::kFreeTask).size(), 1u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 48), k.routine);
    EXPECT_EQ(Get32(game::kTaskArguments + 48), k.arg);
    // The chosen row has to be saved before the cursor is cleared: in the row 1 case the cursor
    // reads 0 by now but the last choice is 1.
    if (k.decision == 1) {
      EXPECT_EQ(Get32(game::kLastChoice), k.cursor);
    } else {
      EXPECT_EQ(Get32(game::kLastChoice), 0x5555u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
      EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    }
    EXPECT_EQ(Get32(p.block + 488), 70u);
    // Found at 20 with the decision still recorded: raised again, nothing else.
    Put32(game::kDecided, k.decision);
    Call(game::kPromptUpdate, {4});
    // The hand-over belongs to the count reaching 20 and not to any count above it, so no second
    // task slot is taken.
    EXPECT_EQ(Get32(p.block + 492), 21u);
    EXPECT_EQ(s.Calls(game::kFreeTask).size(), 1u);
  }
}

TEST(PromptUpdate, FrameCounterStopsAtItsLimit) {
  struct Case {
    u32 before, after;
  };
  // The third case shows an unsigned comparison: read as signed, 0xFFFFFFFF would be -1, below the
  // limit, and would be counted up to 0.
  for (const Case& k : {Case{99999, 100000}, Case{100000, 100000}, Case{0xFFFFFFFFu, 0xFFFFFFFFu}}) {
    Rows rows({game::kPromptUpdate});
    StandIns s;
    FixtureHeap heap;
    const Prompt p = LayPrompt(heap, s, 0);
    Put32(p.block + 488, k.before);
    Call(game::kPromptUpdate, {4});
    EXPECT_EQ(Get32(p.block + 488), k.after);
  }
}

TEST(PromptClose, ActsOnTheRequestAndClearsTheDataWordsAfterACancel) {
  // Request 0 is none, 1 is the close after a confirm, and 2 is the close after a cancel, with the
  // clear flag set.
  for (int request = 0; request < 3; ++request) {
    SCOPED_TRACE(request);
    Rows rows({game::kPromptClose});
    StandIns s;
    FixtureHeap heap;
    const Prompt p = LayPrompt(heap, s, 0);
    Put8(p.block + 496, request == 0 ? 0 : 1);
    Put8(p.block + 497, request == 2 ? 1 : 0);
    for (u32 i = 0; i < 4; ++i) Put32(game::kScreenData + 4 * i, 0x10 + i);
    Put32(game::kMenuScreenPassA + 16, game::kPromptUpdate);
    Put32(game::kMenuScreenPassB + 16, game::kPromptClose);
    const MemorySnapshot before(
        {{game::kScreenData, 16}, {game::kMenuScreenPassA, 80}, {game::kPromptWord, 4}, {p.block, 512}});
    Call(game::kPromptClose, {4});
    if (request == 0) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_TRUE(before.Changes().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
    // The same argument triples the set-up used to switch the repeats on, so that every repeat is
    // switched off again.
    const u32 masks[4][3] = {{0, 0, 0x10}, {0, 0, 0x40}, {1, 0, 0x10}, {1, 0, 0x40}};
    for (int i = 0; i < 4; ++i)
      for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(s.Calls(game::kRepeatOff)[i].Arg(a), masks[i][a]);
      }
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), p.block);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0u);
    EXPECT_EQ(Get32(game::kPromptWord), 0u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(Get32(game::kScreenData + 4 * i), request == 2 ? 0u : 0x10 + i);
    }
    // The block is in the snapshot but not in this list, so the close must not write to it before
    // giving it back.
    EXPECT_EQ(before.ChangesOutside({{game::kScreenData, 16},
                                     {game::kMenuScreenPassA + 16, 4},
                                     {game::kMenuScreenPassB + 16, 4},
                                     {game::kPromptWord, 4}}),
              "");
  }
}

// The prompt's life frame by frame, in the menu's pass order (update in pass A, close in pass B):
// the set-up over a poisoned block, the build-up, Down on frame 16, a confirm on frame 18, the
// 20-frame wait, and on frame 37 the task slot queued with the preview-panel screen's set-up and
// the prompt closed in the same frame; nothing runs after that.
TEST(PromptLife, FrameByFrameFromSetUpToTheQueuedScreen) {
  Rows rows({game::kPromptInit, game::kPromptUpdate, game::kPromptClose});
  StandIns s;
  FixtureHeap heap;
  const u32 block = heap.Alloc(512);
  Poison(block, 512, 0xA5);
  s.Add(game::kScreenSlot, StandIns::Returns(6));
  s.Add(game::kAllocate, StandIns::Returns(block));
  s.Add(game::kFindName, StandIns::Returns(3));
  for (u32 a :
       {game::kRepeatOn, game::kRepeatOff, game::kHeapFree, game::kWindow, game::kBox, game::kBar, game::kSound})
    s.Add(a);
  s.Add(game::kFreeTask, StandIns::Returns(2));
  // The set-up is not relied on to clear these two words, so they are laid before it runs.
  Put32(game::kScreenState, 0);
  Put32(game::kDecided, 0);
  Call(game::kPromptInit, {0, 1});
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), game::kPromptUpdate);
  u32 closed_on = 0;
  for (u32 frame = 0; frame < 45; ++frame) {
    SCOPED_TRACE(frame);
    // Each press lasts one frame. Down moves the cursor from 0 to 1, and the confirm then takes
    // row 1.
    Put64(game::kMenuPadWord, frame == 16 ? 0x40 : frame == 18 ? 0x20000000 : 0);
    // The slot words are read again on every frame and in this order. The close therefore sees a
    // request raised by the update just before it, and once it has cleared the words the remaining
    // frames call nothing.
    if (Get32(game::kMenuScreenPassA + 24) != 0) Call(Get32(game::kMenuScreenPassA + 24), {6});
    if (Get32(game::kMenuScreenPassB + 24) != 0) Call(Get32(game::kMenuScreenPassB + 24), {6});
    if (closed_on == 0 && Get32(game::kPromptWord) == 0) closed_on = frame;
  }
  // The confirm on frame 18 counts as 1, so the count reaches 20 on frame 18 + 19 = 37.
  EXPECT_EQ(closed_on, 37u);
  EXPECT_EQ(s.Calls(game::kWindow).size(), 4u);
  EXPECT_EQ(s.Calls(game::kBar).size(), 1u);
  ASSERT_EQ(s.Calls(game::kSound).size(), 2u);
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 1001u);
  EXPECT_EQ(s.Calls(game::kSound)[1].Arg(0), 1002u);
  EXPECT_EQ(Get32(game::kLastChoice), 1u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 8), 0x001D5008u);
  EXPECT_EQ(Get32(game::kTaskArguments + 8), 1u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  // The hand-over cleared the cursor but not its copy, which still holds the chosen row.
  EXPECT_EQ(Get32(game::kCursorCopy), 1u);
  EXPECT_EQ(s.Calls(game::kRepeatOff).size(), 4u);
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), block);
  EXPECT_EQ(Get32(block + 488), 38u);  // counted on every update, 0 to 37
  EXPECT_EQ(Get32(block + 492), 20u);
}

}  // namespace
}  // namespace zo2zori::testing
