// Record list screen 4's close pass (pictures by data-set index, buffers, release and tail call),
// record list screen 5's set-up, update and pass-B routine at their interface, with recording stand-ins
// for the screen slot, heap, name lookup and pad auto-repeat routines: the slot words, every byte
// of the 688-byte state record on a poisoned heap block against the layout tables (the bytes no
// step writes left alone), the menu globals, the calls in order with their registers and return
// addresses, the loop head, the update frame by frame over pad words (build-up timeline, cursor,
// confirm and cancel hand-overs, frame counter), the release, and screen 5b's set-up (its whole
// 2608-byte state record, calls, f20 save and loop heads) with the close request byte clear and set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kS = 0x01C00000, kLeftBlockAddress = 0x01C40000;

struct Recorder {
  Rows rows{{game::kScreen5SetUp, game::kListScreen5PassB}};
  StandIns s;
  Recorder(u32 slot, u32 name) {
    s.Add(game::kScreenSlot, StandIns::Returns(slot));
    s.Add(game::kAllocate, StandIns::Returns(kS));
    s.Add(game::kFindName, StandIns::Returns(name));
    s.Add(game::kHeapFree);
    s.Add(game::kRepeatOn);
    s.Add(game::kRepeatOff);
  }
};

// Fills the record and the globals with distinct non-zero patterns before the call. A write that
// is missed, lands on a neighbouring slot or spills past its field then shows up as a wrong
// pattern instead of passing on memory that was already zero.
void LayWorld(u32 shown, u32 left_block) {
  Poison(kS, 688);
  Put32(game::kStateWord440D60, 0x11111111);
  for (u32 k = 0; k < 10; ++k) {
    // Each of the ten entries carries its own index in the low bits, so an entry moved from
    // another slot would not match either.
    Put32(game::kMenuScreenPassA + 4 * k, 0xAAAA0000 + k);
    Put32(game::kMenuScreenPassB + 4 * k, 0xBBBB0000 + k);
  }
  Put8(game::kStarted, shown);
  Put32(game::kMenuCursorWord, 0x22222222);
  Put32(game::kCursorCopy, 0x33333333);
  Put8(game::kListBaseByte, 0x44);
  Put8(game::kListEndByte, 0x55);
  Put32(game::kDataFileWord, left_block);
  Put32(0x0043FFF0, 0x42AB1234);  // a float of the game's data, copied unchanged
}

// The state record as the layout tables give it, on a 0xCD background.
std::vector<u8> ExpectedState(u32 slot, u32 name, u32 a1, u32 shown) {
  std::vector<u8> m(688, 0xCD);
  // Stores a word byte by byte in little-endian order: 0x42AB1234 becomes 34 12 AB 42. The
  // expected image is compared with guest memory as raw bytes, so the order matters.
  auto w = [&](u32 off, u32 v) {
    for (u32 b = 0; b < 4; ++b) m[off + b] = static_cast<u8>(v >> (8 * b));
  };
  auto f = [&](u32 off, float v) { w(off, Bits(v)); };
  // Columns W0..W4 of the window table.
  const float left[] = {116, 16, 16, 16, 472}, top[] = {24, 56, 88, 408, 400}, right[] = {460, 196, 196, 464, 624};
  const float bottom[] = {40, 80, 112, 424, 424};
  // Rows 1 and 2 are the selectable lines and carry 0 and 1 in word 56. The other three windows
  // carry all ones there and in words 60 and 72.
  const u32 w56[] = {~0u, 0, 1, ~0u, ~0u}, w60[] = {~0u, 16, 16, ~0u, ~0u}, id[] = {15, 16, 17, 18, 170};
  const u32 w72[] = {~0u, 0, 0, ~0u, ~0u}, b76[] = {0, 1, 1, 0, 1};
  // Windows are 80 bytes apart, but the last byte written is at 77. Bytes 78 and 79 of each one
  // keep the 0xCD background, so a set-up that clears or copies whole records fails the
  // comparison.
  for (u32 r = 0; r < 5; ++r) {
    const u32 a = 80 * r;
    f(a + 0, left[r]);
    f(a + 4, top[r]);
    f(a + 8, right[r]);
    f(a + 12, bottom[r]);
    const float style[] = {16, 16, 5, 50, 5, 125, 150, 128, 0, 0};
    for (u32 k = 0; k < 10; ++k) f(a + 16 + 4 * k, style[k]);
    w(a + 56, w56[r]);
    w(a + 60, w60[r]);
    w(a + 64, id[r]);
    w(a + 68, 1);
    w(a + 72, w72[r]);
    m[a + 76] = static_cast<u8>(b76[r]);
    m[a + 77] = 255;
  }
  // This block starts right after the five windows (5 * 80 = 400). Bytes 420 to 431 and 450 to 463
  // are not written. The 32 at offset 416 equals the distance between the two line windows, whose
  // tops are 56 and 88.
  f(400, 12);
  f(404, 52);
  f(408, 200);
  f(412, 84);
  f(416, 32);
  w(432, 2);
  w(436, ~0u);
  w(440, ~0u);
  w(444, 20);
  m[448] = 0;
  m[449] = 1;
  // The third y is given as raw bits because the set-up copies it from the word that LayWorld puts
  // at 0x0043FFF0. Using a bit pattern unlike its neighbours proves that it was read from there
  // and not built in code.
  const u32 x[] = {Bits(24), Bits(24), Bits(476), Bits(604)}, y[] = {Bits(61), Bits(93), 0x42AB1234, Bits(410)};
  const u32 box[] = {85, 86, 172, 173}, b38[] = {1, 1, 1, 0};
  // Four boxes of 48 bytes fill 464 to 655. Within a box, bytes 12 to 15, 36, 37 and 39 to 47 stay
  // at the background value.
  for (u32 b = 0; b < 4; ++b) {
    const u32 a = 464 + 48 * b;
    f(a + 0, 210);
    f(a + 4, 210);
    f(a + 8, 210);
    w(a + 16, x[b]);
    w(a + 20, y[b]);
    f(a + 24, 10);
    w(a + 28, box[b]);
    // Text entries are 44 bytes apart and the four boxes take consecutive ones from the looked-up
    // index. With name 40, box 3 points at entry 43: 0x3FF464 + 44 * 43 = 0x3FFBC8.
    w(a + 32, 0x3FF464 + 44 * (name + b));
    m[a + 38] = static_cast<u8>(b38[b]);
  }
  // The tail holds the fields the other routines work on: the slot that pass B clears, the frame
  // counter at 660, the hand-over counter at 664, the shown flag at 668, a1 at 672, the leaving
  // byte at 676 and the close request byte at 678. Bytes 679 to 687 are left alone.
  w(656, slot);
  w(660, 0);
  w(664, 0);
  // The old value of the shown byte is kept as a whole word. It has to be read before the set-up
  // sets that byte to 1, otherwise the update would treat a first visit as a revisit.
  w(668, shown);
  w(672, a1);
  m[676] = 0;
  m[677] = 0;
  m[678] = 0;
  return m;
}

TEST(RecordListScreenFiveSetUp, FillsTheSlotWordsStateRecordAndMenuGlobals) {
  // {slot, name index k, a0, a1, shown byte before, left block word}
  struct Case {
    u32 slot, name, a0, a1, shown, left_block;
  };
  // The cases cover the first and last of the ten slots, both values of the shown byte, and a left
  // block that is present or absent. The a1 of 0xFFFFFFF0 shows that the full word is stored, not
  // a byte or a 0/1 flag.
  for (const Case& k : {Case{3, 40, 1, 1, 1, kLeftBlockAddress}, Case{0, 0, 0, 0, 0, 0},
                        Case{9, 511, 1, 0xFFFFFFF0, 0, kLeftBlockAddress}}) {
    SCOPED_TRACE("slot " + std::to_string(k.slot));
    Recorder rec(k.slot, k.name);
    LayWorld(k.shown, k.left_block);
    const CallResult r = Call(game::kScreen5SetUp, {k.a0, k.a1});
    EXPECT_EQ(GetBytes(kS, 688), ExpectedState(k.slot, k.name, k.a1, k.shown));
    for (u32 n = 0; n < 10; ++n) {
      // Exactly one entry per table changes: the one at the returned slot receives the address of
      // the update or of pass B, and the other nine keep their patterns.
      EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * n), n == k.slot ? 0x21EA70u : 0xAAAA0000 + n) << n;
      EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * n), n == k.slot ? 0x21EE98u : 0xBBBB0000 + n) << n;
    }
    EXPECT_EQ(Get32(game::kStateWord440D60), kS);
    EXPECT_EQ(Get8(game::kStarted), 1);
    // The cursor starts at the value passed in a0, while its copy starts at 0 whatever a0 is.
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.a0);
    EXPECT_EQ(Get32(game::kCursorCopy), 0u);
    EXPECT_EQ(Get8(game::kListEndByte), 11);
    EXPECT_EQ(Get8(game::kListBaseByte), 0);
    EXPECT_EQ(Get32(game::kDataFileWord), 0u);
    EXPECT_EQ(r.ctx.gpr[lifted::kV0], 0x3F8650u);
    // A zero data file word means there is nothing to free, so the heap must not be called at all
    // in that case. The word reads zero afterwards either way.
    if (k.left_block != 0) {
      ASSERT_EQ(rec.s.Calls(game::kHeapFree).size(), 1u);
      EXPECT_EQ(rec.s.Calls(game::kHeapFree)[0].Arg(0), k.left_block);
    } else {
      EXPECT_TRUE(rec.s.Calls(game::kHeapFree).empty());
    }
  }
}

// Pins the call order as well as the arguments. The new record is allocated before the left block
// is freed, so the two blocks exist side by side for a moment. The fatal assertion on the order
// also guards the indexed lookups below it.
TEST(RecordListScreenFiveSetUp, MakesItsCallsInOrderWithTheirRegisters) {
  Recorder rec(2, 7);
  LayWorld(0, kLeftBlockAddress);
  Call(game::kScreen5SetUp, {1, 1});
  ASSERT_TRUE(CallsAre(rec.s, {game::kScreenSlot, game::kAllocate, game::kHeapFree, game::kFindName, game::kRepeatOn,
                               game::kRepeatOn}));
  EXPECT_EQ(rec.s.Calls(game::kScreenSlot)[0].Ra(), 0x21E508u);
  const RecordedCall& alloc = rec.s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Ra(), 0x21E510u);
  EXPECT_EQ(alloc.Arg(0), 688u);
  EXPECT_EQ(alloc.Arg(1), 0u);
  EXPECT_EQ(rec.s.Calls(game::kHeapFree)[0].Ra(), 0x21E518u);
  EXPECT_EQ(rec.s.Calls(game::kHeapFree)[0].Arg(0), kLeftBlockAddress);
  EXPECT_EQ(rec.s.Calls(game::kFindName)[0].Ra(), 0x21E520u);
  // Index 19 is the lookup key for this screen's texts. Screen 5b looks up the same key for its
  // two lower boxes.
  EXPECT_EQ(rec.s.Calls(game::kFindName)[0].Arg(0), 19u);
  const u32 buttons[] = {16, 64}, sites[] = {0x21E528, 0x21E530};
  for (u32 n = 0; n < 2; ++n) {
    const RecordedCall& on = rec.s.Calls(game::kRepeatOn)[n];
    EXPECT_EQ(on.Ra(), sites[n]) << n;
    EXPECT_EQ(on.Arg(0), 0u) << n;
    EXPECT_EQ(on.Arg(1), 0u) << n;
    EXPECT_EQ(on.Arg(2), buttons[n]) << n;
    EXPECT_EQ(on.Arg(3), 20u) << n;
    EXPECT_EQ(on.gpr[lifted::kT0], 10u) << n;
  }
  // The shown byte is set only after the auto-repeat calls.
  EXPECT_EQ(Get8(game::kStarted), 1);
}

// Two visits to one loop head, one for each of the two line windows. The count is part of the
// contract, so unrolling the loop without charging its passes would fail here.
TEST(RecordListScreenFiveSetUp, ChargesItsRowWindowLoopHead) {
  Recorder rec(2, 7);
  LayWorld(0, 0);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0, 0});
  CallGuest(ctx, game::kScreen5SetUp);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x21E6D8, 0x21E6D8}));
}

// ---- the per-frame update ----

constexpr u32 kTaskSlot = 7;
// Pad masks are 64 bits wide because the menu pad word is a doubleword. kUp and kDown have the
// values 16 and 64 that the set-up hands to the auto-repeat routine.
constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kUp = 0x10, kDown = 0x40;

struct UpdateWorld {
  Rows rows{{game::kListScreen5Update}};
  StandIns s;
  UpdateWorld(u32 revisit, u32 bar_timing, u32 counter = 0) {
    for (u32 a : {game::kSound, game::kWindow, game::kWindowStyle, game::kBar, game::kBox, game::kBoxStyle,
                  game::kFramedWindow, game::kBalanceCreate, game::kPanelClose})
      s.Add(a);
    // The task lookup gives entry 7, so a queued hand-over must appear at word 7 of both the
    // routine table and the argument table.
    s.Add(game::kFreeTask, StandIns::Returns(kTaskSlot));
    Poison(kS, 688);
    Put32(game::kStateWord440D60, kS);
    Put32(kS + 660, counter);
    Put32(kS + 664, 0);
    Put32(kS + 668, revisit);
    Put32(kS + 672, bar_timing);
    Put8(kS + 676, 0);
    Put8(kS + 678, 0);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kScreenState, 0);
    Put32(game::kDecided, 0);
    Put32(game::kMenuCursorWord, 0);
    // The copy, the last choice and option A start with odd patterns so that a test can tell "not
    // written" from "written as 0".
    Put32(game::kCursorCopy, 0x77777777);
    Put8(game::kStarted, 1);
    Put32(game::kEntryChoice, 0x1234);
    Put32(game::kLastChoice, 0x99999999);
    Put32(game::kOptionA, 0x88888888);
    // Poison in the task tables lets a test recognise an entry that was never queued: it still
    // reads 0xCDCDCDCD.
    Poison(game::kTaskRoutines, 640);
    Poison(game::kTaskArguments, 640);
  }
  // One frame with this pad word; the stand-in calls the frame made.
  std::vector<u32> Frame(u64 pad = 0) {
    Put64(game::kMenuPadWord, pad);
    const size_t before = s.Order().size();
    Call(game::kListScreen5Update, {2});
    return {s.Order().begin() + static_cast<long>(before), s.Order().end()};
  }
};

// Runs 60 frames from counter 0, past the last event at 45, and demands an exact call list for
// each frame, empty ones included. An element that appears a frame early, late or twice fails at
// that counter.
TEST(RecordListScreenFiveUpdate, BuildsItsElementsOnTheirFrames) {
  // {revisit word, bar timing word}: the calls of each frame, by frame counter, from the timeline.
  struct Case {
    u32 revisit, timing;
  };
  for (const Case& k : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE("revisit " + std::to_string(k.revisit) + " timing " + std::to_string(k.timing));
    UpdateWorld w(k.revisit, k.timing);
    for (u32 n = 0; n < 60; ++n) {
      SCOPED_TRACE("counter " + std::to_string(n));
      std::vector<u32> expected;
      if (n == 5) expected = {game::kWindow};
      if (n == 11 || n == 17) expected = {game::kWindow, game::kBox};
      // Counter 23 always opens the fourth window. On a first visit the same frame also opens the
      // lower right window and its two boxes, applies their styles and creates the balance panel.
      // On a revisit those calls are absent.
      if (n == 23) {
        expected = {game::kWindow};
        if (k.revisit == 0)
          expected = {game::kWindow,      game::kWindow,   game::kBox,      game::kBox,
                      game::kWindowStyle, game::kBoxStyle, game::kBoxStyle, game::kBalanceCreate};
      }
      if (n == 25 && k.revisit == 0) expected = {game::kFramedWindow};
      // The bar comes at counter 15 or 45 depending on the timing word. Neither value coincides
      // with another event, so replacing the whole expected list is correct.
      if (n == (k.timing != 0 ? 15u : 45u)) expected = {game::kBar};
      EXPECT_EQ(w.Frame(), expected);
      EXPECT_EQ(Get32(kS + 660), n + 1);
      // The screen state turns to 2 in the same frame as the bar call. This is the value the
      // cursor needs, so moving the bar also moves the moment at which the cursor can respond.
      EXPECT_EQ(Get32(game::kScreenState), n >= (k.timing != 0 ? 15u : 45u) ? 2u : 0u);
    }
    const std::vector<u32> windows = {kS, kS + 80, kS + 160, kS + 240, kS + 320};
    const auto& wc = w.s.Calls(game::kWindow);
    // On a revisit the fifth window is not opened. The four remaining calls still match the front
    // of the address list, because the windows open in record order.
    ASSERT_EQ(wc.size(), k.revisit == 0 ? 5u : 4u);
    const std::vector<u32> window_ra = {0x21EAFC, 0x21EB0C, 0x21EB28, 0x21EB44, 0x21EB5C};
    for (u32 i = 0; i < wc.size(); ++i) {
      EXPECT_EQ(wc[i].Arg(0), windows[i]) << i;
      EXPECT_EQ(wc[i].Ra(), window_ra[i]) << i;
    }
    const auto& bc = w.s.Calls(game::kBox);
    const std::vector<u32> box_ra = {0x21EB18, 0x21EB34, 0x21EB68, 0x21EB74};
    for (u32 i = 0; i < bc.size(); ++i) {
      EXPECT_EQ(bc[i].Arg(0), kS + 464 + 48 * i) << i;
      EXPECT_EQ(bc[i].Ra(), box_ra[i]) << i;
    }
    EXPECT_EQ(w.s.Calls(game::kBar)[0].Arg(0), kS + 400);
    EXPECT_EQ(w.s.Calls(game::kBar)[0].Ra(), 0x21EC10u);
    if (k.revisit == 0) {
      // 170, 172 and 173 are the ids the set-up wrote into the fifth window and the last two
      // boxes. The second argument is 0 when they are built and 1 when a cancel dismisses them.
      EXPECT_EQ(w.s.Calls(game::kWindowStyle)[0].Arg(0), 170u);
      EXPECT_EQ(w.s.Calls(game::kWindowStyle)[0].Arg(1), 0u);
      EXPECT_EQ(w.s.Calls(game::kWindowStyle)[0].Ra(), 0x21EB80u);
      EXPECT_EQ(w.s.Calls(game::kBoxStyle)[0].Arg(0), 172u);
      EXPECT_EQ(w.s.Calls(game::kBoxStyle)[1].Arg(0), 173u);
      EXPECT_EQ(w.s.Calls(game::kBoxStyle)[1].Arg(1), 0u);
      EXPECT_EQ(w.s.Calls(game::kBoxStyle)[0].Ra(), 0x21EB8Cu);
      EXPECT_EQ(w.s.Calls(game::kBoxStyle)[1].Ra(), 0x21EB98u);
      EXPECT_EQ(w.s.Calls(game::kBalanceCreate)[0].Ra(), 0x21EBA0u);
      EXPECT_EQ(w.s.Calls(game::kFramedWindow)[0].Arg(0), 2u);
      EXPECT_EQ(w.s.Calls(game::kFramedWindow)[0].Ra(), 0x21EBD4u);
    }
  }
}

// Counters 30 and 31 lie on no build-up event, yet the loop still makes eleven passes: the
// timeline is scanned every time, not just when something is due. With the leaving byte set, the
// loop is not entered.
TEST(RecordListScreenFiveUpdate, ChargesElevenBuildUpPassesAFrame) {
  UpdateWorld w(0, 0, 30);
  for (const u8 leaving : {u8{0}, u8{1}}) {  // leaving: the build-up is skipped
    Put8(kS + 676, leaving);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {2});
    CallGuest(ctx, game::kListScreen5Update);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(leaving == 0 ? 11 : 0, 0x21EAA8)) << int{leaving};
  }
}

// Both buttons toggle between two lines, so Up from 0 gives 1 and Down from 1 gives 0. Up and Down
// together count as a single move with one sound, made at the Up call site. A cursor of 2 moves to
// 1, and set bits in the upper half of the pad doubleword change nothing.
TEST(RecordListScreenFiveUpdate, TheCursorTogglesOnUpAndDownPulsesWithInputOn) {
  // {cursor before, pad word, screen state, cursor after, sounds, mirror written}
  struct Case {
    u32 cursor;
    u64 pad;
    u32 state, after, sounds;
    bool mirror;
  };
  for (const Case& k : {Case{0, kUp, 2, 1, 1, true}, Case{1, kDown, 2, 0, 1, true}, Case{0, kUp | kDown, 2, 1, 1, true},
                        Case{2, kUp, 2, 1, 1, true}, Case{0, kUp, 1, 0, 0, false}, Case{0, 0, 2, 0, 0, true},
                        Case{0, kUp | 0xFFFFFFFF00000000ull, 2, 1, 1, true}}) {
    SCOPED_TRACE(std::to_string(k.pad) + " state " + std::to_string(k.state));
    // Counter 50 is past both bar frames and revisit is 1, so no build-up call mixes with the
    // sound calls being counted.
    UpdateWorld w(1, 0, 50);
    Put32(game::kScreenState, k.state);
    Put32(game::kMenuCursorWord, k.cursor);
    w.Frame(k.pad);
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.after);
    // The copy is refreshed in each frame with state 2, even with no button down. With state 1
    // neither the cursor nor the copy is touched.
    EXPECT_EQ(Get32(game::kCursorCopy), k.mirror ? k.after : 0x77777777u);
    ASSERT_EQ(w.s.Calls(game::kSound).size(), k.sounds);
    if (k.sounds != 0) {
      EXPECT_EQ(w.s.Calls(game::kSound)[0].Arg(0), 1001u);
      EXPECT_EQ(w.s.Calls(game::kSound)[0].Arg(1), 127u);
      EXPECT_EQ(w.s.Calls(game::kSound)[0].Ra(), (k.pad & kUp) != 0 ? 0x21EC84u : 0x21ECB4u);
    }
    EXPECT_EQ(Get32(game::kScreenState), k.state);
  }
}

// A confirm is accepted in one frame and acted on nineteen frames later. The hand-over counter at
// 664 goes from 1 on the confirm frame to 20 on the frame that queues the task.
TEST(RecordListScreenFiveUpdate, AConfirmHandsOverToScreenFiveBTwentyFramesLater) {
  // {cursor, confirm pad (with cancel too), task queued}
  struct Case {
    u32 cursor;
    u64 pad;
    bool queued;
  };
  // The second case holds confirm and cancel together and expects the confirm path, so confirm is
  // tested first. The third uses cursor 3, which belongs to neither line: the screen still closes,
  // but no task is queued.
  for (const Case& k : {Case{1, kConfirm, true}, Case{0, kConfirm | kCancel, true}, Case{3, kConfirm, false}}) {
    SCOPED_TRACE(std::to_string(k.cursor));
    UpdateWorld w(1, 0, 50);
    Put32(game::kScreenState, 2);
    Put32(game::kMenuCursorWord, k.cursor);
    EXPECT_EQ(w.Frame(k.pad), (std::vector<u32>{game::kSound}));
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Arg(0), 1002u);
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Ra(), 0x21EC50u);
    EXPECT_EQ(Get32(game::kDecided), 1u);
    // State 0 shuts off further input, which is why the confirm button held during the following
    // frames gives no second sound and does not restart the count.
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(kS + 676), 0);
    for (u32 n = 2; n < 20; ++n) {
      EXPECT_TRUE(w.Frame(k.pad).empty()) << n;
      EXPECT_EQ(Get32(kS + 664), n);
    }
    EXPECT_EQ(Get8(kS + 678), 0);
    // The task entry is looked up even for cursor 3, where nothing is stored in it afterwards. The
    // close request byte is raised in this same frame, and pass B waits for it before releasing
    // the record.
    EXPECT_EQ(w.Frame(), (std::vector<u32>{game::kFreeTask}));
    EXPECT_EQ(w.s.Calls(game::kFreeTask)[0].Ra(), 0x21ED98u);
    EXPECT_EQ(Get32(kS + 664), 20u);
    EXPECT_EQ(Get8(kS + 678), 1);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kLastChoice), k.cursor);
    // The queued routine is screen 5b's set-up, with the cursor as its argument. That set-up
    // receives it in a0 and keeps its low byte at offset 2594.
    EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), k.queued ? 0x21EF10u : 0xCDCDCDCDu);
    EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), k.queued ? k.cursor : 0xCDCDCDCDu);
    EXPECT_EQ(Get32(game::kOptionA), k.queued ? 0u : 0x88888888u);
    // The confirm frame first copies the cursor, since its state was still 2 on entry. Queuing the
    // task then resets the copy to 0, so screen 5b starts on its first line. Without a task the
    // copied value remains.
    EXPECT_EQ(Get32(game::kCursorCopy), k.queued ? 0u : k.cursor);
    // The shown byte stays set on this path, so the next set-up records a revisit. The cancel path
    // clears it instead.
    EXPECT_EQ(Get8(game::kStarted), 1);
  }
}

// A cancel works in state 1 as well as state 2, unlike the cursor. With revisit 0 it closes the
// balance panel and dismisses the three first-visit elements at once, although at counter 20 they
// have not been built yet.
TEST(RecordListScreenFiveUpdate, ACancelDismissesTheFirstVisitElementsAndHandsOverLater) {
  for (const u32 state : {2u, 1u}) {
    SCOPED_TRACE(std::to_string(state));
    UpdateWorld w(0, 1, 20);  // before the lower window of frame 23
    Put32(game::kScreenState, state);
    Put32(game::kMenuCursorWord, 1);
    EXPECT_EQ(w.Frame(kCancel | kUp), (std::vector<u32>{game::kSound, game::kPanelClose, game::kWindowStyle,
                                                        game::kBoxStyle, game::kBoxStyle}));
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Arg(0), 1003u);
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Arg(1), 127u);
    EXPECT_EQ(w.s.Calls(game::kSound)[0].Ra(), 0x21ED04u);
    EXPECT_EQ(w.s.Calls(game::kPanelClose)[0].Ra(), 0x21ED34u);
    const u32 ids[] = {170, 172, 173}, ras[] = {0x21ED40, 0x21ED4C, 0x21ED58};
    const RecordedCall* calls[] = {&w.s.Calls(game::kWindowStyle)[0], &w.s.Calls(game::kBoxStyle)[0],
                                   &w.s.Calls(game::kBoxStyle)[1]};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[i]->Arg(0), ids[i]);
      EXPECT_EQ(calls[i]->Arg(1), 1u);
      EXPECT_EQ(calls[i]->Ra(), ras[i]);
    }
    EXPECT_EQ(Get32(game::kMenuCursorWord), 1u);  // the cancel bit blocks the Up pulse
    EXPECT_EQ(Get32(game::kCursorCopy), state == 2 ? 1u : 0x77777777u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(kS + 676), 1);
    EXPECT_EQ(Get32(game::kDecided), 5u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
    // Clearing the shown byte means the next set-up stores 0 at offset 668, so the first-visit
    // elements will be built again.
    EXPECT_EQ(Get8(game::kStarted), 0);
    EXPECT_EQ(Get32(kS + 664), 1u);
    // Nothing more is built (frame 23 passes), and 19 frames later the screen initialiser is queued.
    for (u32 n = 2; n < 20; ++n) EXPECT_TRUE(w.Frame(kCancel).empty()) << n;
    // The twentieth frame queues a different routine from the confirm path. Its argument is the
    // entry choice word, which the world sets to 0x1234, and the cursor word becomes 2.
    EXPECT_EQ(w.Frame(), (std::vector<u32>{game::kFreeTask}));
    EXPECT_EQ(w.s.Calls(game::kFreeTask)[0].Ra(), 0x21EE2Cu);
    EXPECT_EQ(Get8(kS + 678), 1);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 2u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0x200AC8u);
    EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 0x1234u);
  }
}

// The counter stops at 100000 so that it cannot run round to 0 and replay the build-up. The limit
// test is unsigned: 0xFFFFFFFF is above the limit and stays, where a signed test would see -1 and
// step it to 0.
TEST(RecordListScreenFiveUpdate, TheFrameCounterStopsAtOneHundredThousand) {
  // {counter before, after, v0}
  struct Case {
    u32 before, after, v0;
  };
  for (const Case& k : {Case{99998, 99999, 99999}, Case{99999, 100000, 100000}, Case{100000, 100000, 1},
                        Case{0xFFFFFFFF, 0xFFFFFFFF, 1}}) {
    UpdateWorld w(1, 0, k.before);
    const CallResult r = Call(game::kListScreen5Update, {2});
    EXPECT_EQ(Get32(kS + 660), k.after) << k.before;
    // v0 is left holding the new counter when it was stepped, and 1 when the limit held it back.
    EXPECT_EQ(r.ctx.gpr[lifted::kV0], k.v0) << k.before;
    // v1 keeps the counter as loaded, sign-extended to 64 bits the way a MIPS word load does it:
    // 0xFFFFFFFF becomes 0xFFFFFFFFFFFFFFFF.
    EXPECT_EQ(r.ctx.gpr[lifted::kV1], static_cast<u64>(static_cast<i64>(static_cast<i32>(k.before)))) << k.before;
  }
}

// Each round first calls pass B with the request byte clear, where nothing may change, and then
// with it set. The values 1 and 255 show that any non-zero byte is meant, not just 1.
TEST(RecordListScreenFivePassB, WaitsForTheCloseRequestThenReleasesTheScreen) {
  for (const u8 request : {u8{1}, u8{255}}) {
    SCOPED_TRACE(std::to_string(request));
    Recorder rec(0, 0);
    Poison(kS, 688);
    Put32(game::kStateWord440D60, kS);
    // Slot 4 puts the screen's table words at byte offset 16. Offsets 12 and 20 hold neighbours
    // that must survive.
    Put32(kS + 656, 4);
    Put32(game::kMenuScreenPassA + 16, 0x21EA70);
    Put32(game::kMenuScreenPassB + 16, 0x21EE98);
    Put32(game::kMenuScreenPassA + 12, 0xAAAA0003);
    Put32(game::kMenuScreenPassB + 20, 0xBBBB0005);
    Put8(kS + 678, 0);
    Call(game::kListScreen5PassB, {4});
    ASSERT_TRUE(CallsAre(rec.s, {}));
    EXPECT_EQ(Get32(game::kStateWord440D60), kS);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0x21EA70u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0x21EE98u);

    Put8(kS + 678, request);
    Call(game::kListScreen5PassB, {7});  // the slot comes from the state, not from a0
    ASSERT_TRUE(CallsAre(rec.s, {game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
    const u32 buttons[] = {16, 64}, sites[] = {0x21EEA8, 0x21EEB0};
    for (u32 n = 0; n < 2; ++n) {
      const RecordedCall& off = rec.s.Calls(game::kRepeatOff)[n];
      EXPECT_EQ(off.Ra(), sites[n]) << n;
      EXPECT_EQ(off.Arg(0), 0u) << n;
      EXPECT_EQ(off.Arg(1), 0u) << n;
      EXPECT_EQ(off.Arg(2), buttons[n]) << n;
    }
    EXPECT_EQ(rec.s.Calls(game::kHeapFree)[0].Arg(0), kS);
    EXPECT_EQ(rec.s.Calls(game::kHeapFree)[0].Ra(), 0x21EEB8u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0xAAAA0003u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 20), 0xBBBB0005u);
    EXPECT_EQ(Get32(game::kStateWord440D60), 0u);
    // The bytes before the slot field are still poison after the release, so the record is handed
    // to the heap without being wiped first.
    EXPECT_EQ(GetBytes(kS, 656), std::vector<u8>(656, 0xCD));
  }
}

// ---- screen 5b's set-up ----

// The 5b state record as the layout tables give it, on a 0xCD background.
std::vector<u8> ExpectedState5b(u32 slot, u32 k20, u32 k19, u32 mode, u32 cursor, u32 shown) {
  // The record is laid out without overlap: a header window at 0, fourteen row windows from 80,
  // two lower windows at 1200 and 1280, the cursor block at 1360, four sprites of 96 bytes from
  // 1424, fourteen row boxes from 1808, two lower boxes at 2480 and 2528, and the tail from 2576.
  std::vector<u8> m(2608, 0xCD);
  auto w = [&](u32 off, u32 v) {
    for (u32 b = 0; b < 4; ++b) m[off + b] = static_cast<u8>(v >> (8 * b));
  };
  auto f = [&](u32 off, float v) { w(off, Bits(v)); };
  // Writes one window in the same 80-byte layout as screen 5. The ten style values are identical
  // for all windows, so just the rectangle, the four words and the byte at 76 are parameters.
  auto window = [&](u32 a, float l, float t, float r, float b, u32 w56, u32 w60, u32 id, u32 w72, u8 b76) {
    f(a + 0, l);
    f(a + 4, t);
    f(a + 8, r);
    f(a + 12, b);
    const float style[] = {16, 16, 5, 50, 5, 125, 150, 128, 0, 0};
    for (u32 k = 0; k < 10; ++k) f(a + 16 + 4 * k, style[k]);
    w(a + 56, w56);
    w(a + 60, w60);
    w(a + 64, id);
    w(a + 68, 1);
    w(a + 72, w72);
    m[a + 76] = b76;
    m[a + 77] = 255;
  };
  window(0, 116, 24, 460, 40, ~0u, ~0u, 15, ~0u, 0);
  for (u32 r = 0; r < 14; ++r) {
    // Rows are 28 apart and 24 high. Row 13 has its top at 56 + 28 * 13 = 420 and its bottom at
    // 444, and its id is 16 + 13 = 29, just below the 30 of the next window.
    const float top = 56.0f + 28.0f * static_cast<float>(r);
    window(80 + 80 * r, 16, top, 196, top + 24, r, 0, 16 + r, 0, 1);
  }
  window(1200, 16, 408, 464, 424, ~0u, ~0u, 30, ~0u, 0);
  window(1280, 472, 400, 624, 424, ~0u, ~0u, 31, ~0u, 1);
  // Same field order as the block at 400 in screen 5's record. The fifth float is again the row
  // distance, here 28.
  f(1360, 12);
  f(1364, 52);
  f(1368, 200);
  f(1372, 84);
  f(1376, 28);
  w(1392, 12);
  w(1396, ~0u);
  w(1400, ~0u);
  w(1404, 32);
  m[1408] = 1;
  m[1409] = 1;
  // One sprite of the expected image. The field at holds its offset in the record. A b81 of -1
  // means the set-up does not write byte 81, so the 0xCD background is expected there.
  struct Sprite {
    u32 at;
    float l, t, r, b, red, green, blue;
    u8 blend;
    u32 u0, v0, u1, v1, w72, id;
    int b81;
  };
  // The sprites come as two upper and lower pairs, the lower one 300 further down (64 and 364, 60
  // and 360). The drawn size equals the texture area: 200 to 216 is 16 wide, and so is u from 0 to
  // 16.
  for (const Sprite& p : {Sprite{1424, 200, 64, 216, 80, 255, 134, 45, 0x44, 0, 144, 16, 160, 1, 155, -1},
                          Sprite{1520, 200, 364, 216, 380, 255, 134, 45, 0x44, 16, 144, 32, 160, 1, 156, -1},
                          Sprite{1616, 196, 60, 220, 84, 255, 160, 128, 0x48, 0, 176, 24, 200, 3, 157, 0},
                          Sprite{1712, 196, 360, 220, 384, 255, 160, 128, 0x48, 24, 176, 48, 200, 3, 158, 1}}) {
    f(p.at + 0, p.l);
    f(p.at + 4, p.t);
    f(p.at + 16, p.r);
    f(p.at + 20, p.b);
    f(p.at + 32, p.red);
    f(p.at + 36, p.green);
    f(p.at + 40, p.blue);
    m[p.at + 48] = p.blend;
    m[p.at + 52] = 0;
    w(p.at + 56, p.u0);
    w(p.at + 60, p.v0);
    w(p.at + 64, p.u1);
    w(p.at + 68, p.v1);
    w(p.at + 72, p.w72);
    w(p.at + 76, p.id);
    m[p.at + 80] = 1;
    if (p.b81 >= 0) m[p.at + 81] = static_cast<u8>(p.b81);
  }
  // x and y are passed as bits, not floats, so that the y word copied from the game's data can be
  // given unchanged.
  auto box = [&](u32 a, u32 x, u32 y, u32 id, u32 text, u8 b38) {
    f(a + 0, 210);
    f(a + 4, 210);
    f(a + 8, 210);
    w(a + 16, x);
    w(a + 20, y);
    f(a + 24, 10);
    w(a + 28, id);
    w(a + 32, text);
    m[a + 38] = b38;
  };
  // Row boxes follow the windows at the same distance. Row 13 has y = 61 + 364 = 425, id 98 and
  // text entry k20 + 13.
  for (u32 r = 0; r < 14; ++r)
    box(1808 + 48 * r, Bits(24), Bits(61.0f + 28.0f * static_cast<float>(r)), 85 + r, 0x3FF464 + 44 * (k20 + r), 1);
  // The two lower boxes use the other lookup result, k19, with offsets 2 and 3. These are the same
  // text entries that screen 5 gives its third and fourth boxes.
  box(2480, Bits(476), 0x43C81234, 99, 0x3FF464 + 44 * (k19 + 2), 1);
  box(2528, Bits(604), Bits(410), 100, 0x3FF464 + 44 * (k19 + 3), 0);
  w(2576, slot);
  w(2580, 0);
  w(2584, 0);
  w(2588, shown);
  m[2592] = 0;
  m[2593] = 0;
  // Just the low bytes of a0 and of the cursor copy are stored. In the second case 257 gives 1 and
  // 0x0105 gives 5, which would differ if more of the word were kept or tested.
  m[2594] = static_cast<u8>(mode);
  m[2595] = 0;
  m[2596] = static_cast<u8>(cursor);
  m[2597] = 0;
  m[2598] = 0;
  return m;
}

TEST(RecordListScreenFiveBSetUp, FillsTheSlotWordsAndStateRecord) {
  // {slot, k20, k19, a0, cursor mirror word, shown byte before}
  struct Case {
    u32 slot, k20, k19, a0, mirror, shown;
  };
  for (const Case& k : {Case{5, 60, 40, 1, 0, 1}, Case{0, 0, 0, 257, 0x0105, 0}, Case{9, 400, 7, 0, 3, 1}}) {
    SCOPED_TRACE("slot " + std::to_string(k.slot));
    Rows rows{{game::kNextScreen}};
    StandIns s;
    s.Add(game::kScreenSlot, StandIns::Returns(k.slot));
    s.Add(game::kAllocate, StandIns::Returns(kS));
    std::vector<u32> f20;
    s.Add(game::kFindName, StandIns::Script({[&](lifted::Context& c) {
                                         f20.push_back(c.fpr[20]);
                                         c.gpr[lifted::kV0] = k.k20;
                                       },
                                       [&](lifted::Context& c) {
                                         f20.push_back(c.fpr[20]);
                                         c.gpr[lifted::kV0] = k.k19;
                                       }}));
    s.Add(game::kRepeatOn);
    Poison(kS, 2608);
    Put32(game::kState5bWord, 0x11111111);
    for (u32 n = 0; n < 10; ++n) {
      Put32(game::kMenuScreenPassA + 4 * n, 0xAAAA0000 + n);
      Put32(game::kMenuScreenPassB + 4 * n, 0xBBBB0000 + n);
    }
    Put32(game::kCursorCopy, k.mirror);
    Put8(game::kStarted, k.shown);
    Put32(game::kMenuCursorWord, 0x22222222);
    Put8(game::kListBaseByte, 0x44);
    Put8(game::kListEndByte, 0x55);
    Put32(0x0043FFF4, 0x43C81234);
    lifted::Context ctx = NewGuestContext();
    // f20 must be preserved for the caller under the MIPS convention, so it gets a recognisable
    // value here. The checks below want it back afterwards and also find it saved at offset 160 of
    // the 176-byte frame.
    ctx.fpr[20] = 0x3F8CCCCD;
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The second argument is a marker: it appears nowhere in the expected record, so the routine
    // must not use a1.
    SetArgs(ctx, {k.a0, 0x5555});
    CallGuest(ctx, game::kNextScreen);
    EXPECT_EQ(GetBytes(kS, 2608), ExpectedState5b(k.slot, k.k20, k.k19, k.a0 & 0xFF, k.mirror & 0xFF, k.shown));
    for (u32 n = 0; n < 10; ++n) {
      EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * n), n == k.slot ? 0x21F700u : 0xAAAA0000 + n) << n;
      EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * n), n == k.slot ? 0x220CB0u : 0xBBBB0000 + n) << n;
    }
    EXPECT_EQ(Get32(game::kState5bWord), kS);
    EXPECT_EQ(Get8(game::kStarted), 1);
    // Unlike screen 5's set-up, this one resets the cursor word to 0 instead of taking a0, and it
    // leaves the two list bytes as they were.
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get8(game::kListBaseByte), 0x44);
    EXPECT_EQ(Get8(game::kListEndByte), 0x55);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x3F8650u);
    EXPECT_EQ(ctx.fpr[20], 0x3F8CCCCDu);
    EXPECT_EQ(Get32(sp - 176 + 160), 0x3F8CCCCDu);
    // During both lookups f20 already holds 28.0, the row distance. It is therefore loaded before
    // the calls and carried across them in the preserved register.
    EXPECT_EQ(f20, (std::vector<u32>{Bits(28), Bits(28)}));

    ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kFindName, game::kRepeatOn,
                             game::kRepeatOn}));
    EXPECT_EQ(s.Calls(game::kScreenSlot)[0].Ra(), 0x21EF20u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x21EF28u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 2608u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kFindName)[0].Ra(), 0x21EF30u);
    EXPECT_EQ(s.Calls(game::kFindName)[0].Arg(0), 20u);
    EXPECT_EQ(s.Calls(game::kFindName)[1].Ra(), 0x21EF38u);
    EXPECT_EQ(s.Calls(game::kFindName)[1].Arg(0), 19u);
    const u32 buttons[] = {16, 64}, sites[] = {0x21EF40, 0x21EF48};
    for (u32 n = 0; n < 2; ++n) {
      const RecordedCall& on = s.Calls(game::kRepeatOn)[n];
      EXPECT_EQ(on.Ra(), sites[n]) << n;
      EXPECT_EQ(on.Sp(), sp - 176) << n;
      EXPECT_EQ(on.Arg(0), 0u) << n;
      EXPECT_EQ(on.Arg(1), 0u) << n;
      EXPECT_EQ(on.Arg(2), buttons[n]) << n;
      EXPECT_EQ(on.Arg(3), 20u) << n;
      EXPECT_EQ(on.gpr[lifted::kT0], 10u) << n;
    }
  }
}

// The windows and the boxes are built by two separate loops of fourteen passes each, and the
// window loop finishes before the box loop begins. The expected list fixes both the counts and
// that order.
TEST(RecordListScreenFiveBSetUp, ChargesItsTwoLoopHeads) {
  Rows rows{{game::kNextScreen}};
  StandIns s;
  s.Add(game::kScreenSlot, StandIns::Returns(1));
  s.Add(game::kAllocate, StandIns::Returns(kS));
  s.Add(game::kFindName, StandIns::Returns(3));
  s.Add(game::kRepeatOn);
  Poison(kS, 2608);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kNextScreen);
  std::vector<u32> expected(14, 0x21F0E8);
  expected.insert(expected.end(), 14, 0x21F590);
  EXPECT_EQ(heads.Heads(), expected);
}

// ---- record list screen 4's close pass ----

constexpr u32 kClose4 = 0x0021E300, kS4 = 0x01C80000;

// World for screen 4's close pass. It writes just the fields the routine reads into an otherwise
// poisoned record of 11120 bytes, with the close request already raised. The caller must supply
// eight picture words, since the constructor reads indices 0 to 7 without checking the length.
struct Close4World {
  Rows rows{{kClose4}};
  StandIns s;
  Close4World(u32 k, std::vector<u32> pictures, u32 buffer0, u32 buffer1) {
    for (u32 a : {game::kUpload, game::kMenuRecordStore, game::kHeapFree, game::kRepeatOff, game::kPassObject})
      s.Add(a);
    Poison(kS4, 11120);
    Put32(game::kState4Word, kS4);
    // Slot 6, so the table words to be cleared are at byte offset 24 of both pass tables.
    Put32(kS4 + 0x2B0C, 6);
    Put32(kS4 + 0x2B20, k);
    // The eight picture words end at 0x2B2C + 32 = 0x2B4C, exactly where the two buffer words
    // begin.
    for (u32 i = 0; i < 8; ++i) Put32(kS4 + 0x2B2C + 4 * i, pictures[i]);
    Put32(kS4 + 0x2B4C, buffer0);
    Put32(kS4 + 0x2B50, buffer1);
    Put8(kS4 + 0x2B60, 1);
    for (u32 n = 0; n < 10; ++n) {
      Put32(game::kMenuScreenPassA + 4 * n, 0xAAAA0000 + n);
      Put32(game::kMenuScreenPassB + 4 * n, 0xBBBB0000 + n);
    }
  }
};

std::vector<u32> AllPictures() {
  std::vector<u32> p;
  for (u32 i = 0; i < 8; ++i) p.push_back(0x01D00000 + 0x1000 * i);
  return p;
}

// The upload mode depends on the data-set index, which is k for pictures 0 to 3 and k + 1 for 4 to
// 7. An index of 4 or more gives mode 1, so k = 3 switches from 0 to 1 halfway. Picture 3 with k =
// 2 is a special case that also gets 1.
TEST(RecordListScreenFourClose, UploadsEachPictureWithTheModeOfItsDataSet) {
  // {k, a2 of pictures 0..7}, from the routine's edge cases.
  struct Case {
    u32 k;
    std::vector<u64> modes;
  };
  // The comparison is unsigned and the step wraps: with k = 0xFFFFFFFF the first four pictures
  // count as 4 or more and get 1, then k + 1 becomes 0 and the rest get 0.
  for (const Case& c : {Case{3, {0, 0, 0, 0, 1, 1, 1, 1}}, Case{2, {0, 0, 0, 1, 0, 0, 0, 0}},
                        Case{1, {0, 0, 0, 0, 0, 0, 0, 0}}, Case{0xFFFFFFFF, {1, 1, 1, 1, 0, 0, 0, 0}},
                        Case{7, {1, 1, 1, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE("k " + std::to_string(c.k));
    Close4World w(c.k, AllPictures(), 0, 0);
    Call(kClose4, {6});
    const auto& up = w.s.Calls(game::kUpload);
    const auto& fr = w.s.Calls(game::kHeapFree);
    ASSERT_EQ(up.size(), 8u);
    // Eight pictures plus the state record itself. Both buffers are 0 in this test, so they add no
    // frees.
    ASSERT_EQ(fr.size(), 9u);
    const u32 k_at = c.k;
    for (u32 i = 0; i < 8; ++i) {
      const u32 k_here = i < 4 ? k_at : k_at + 1;
      EXPECT_EQ(up[i].Arg(0), 0x01D00000 + 0x1000 * i) << i;
      EXPECT_EQ(up[i].Arg(1), 0u) << i;
      EXPECT_EQ(up[i].Arg(2), c.modes[i]) << i;
      EXPECT_EQ(up[i].Arg(3), 0u) << i;
      EXPECT_EQ(up[i].Arg(4), 0u) << i;
      // The return address tells which of two upload call sites ran. The special case of picture 3
      // with k = 2 uses the lower site although its mode is 1.
      EXPECT_EQ(up[i].Ra(), k_here >= 4 ? 0x21E3B0u : 0x21E398u) << i;
      EXPECT_EQ(fr[i].Arg(0), 0x01D00000 + 0x1000 * i) << i;
      EXPECT_EQ(fr[i].Ra(), 0x21E3CCu) << i;
      EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * i), 0u) << i;
    }
  }
}

// Follows one complete close: pictures, then buffers, then auto-repeat off, then the state record,
// then the tail call. Pictures 1 and 4 are empty, so there are six uploads, each followed directly
// by its free.
TEST(RecordListScreenFourClose, ReleasesTheScreenInOrderAndTailCallsTheModelBack) {
  std::vector<u32> pictures = AllPictures();
  pictures[1] = 0;
  pictures[4] = 0;  // an empty slot 4 still raises k: picture 5 is uploaded with k = 4
  Close4World w(3, pictures, 0x01E00000, 0x01E10000);
  lifted::Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  const u64 ra = ctx.gpr[lifted::kRa];
  // Marks the five saved registers, so the test can check both their copies in the stack frame and
  // their values at the tail call.
  for (u32 r = 0; r < 5; ++r) ctx.gpr[lifted::kS0 + r] = 0x5000 + r;
  SetArgs(ctx, {6});
  CallGuest(ctx, kClose4);
  ASSERT_TRUE(
      CallsAre(w.s, {game::kUpload,   game::kHeapFree,  game::kUpload,          game::kHeapFree, game::kUpload,
                     game::kHeapFree, game::kUpload,    game::kHeapFree,        game::kUpload,   game::kHeapFree,
                     game::kUpload,   game::kHeapFree,  game::kMenuRecordStore, game::kHeapFree, game::kMenuRecordStore,
                     game::kHeapFree, game::kRepeatOff, game::kRepeatOff,       game::kHeapFree, game::kPassObject}));
  EXPECT_EQ(w.s.Calls(game::kUpload)[3].Arg(0), 0x01D05000u);
  EXPECT_EQ(w.s.Calls(game::kUpload)[3].Arg(2), 1u);
  for (u32 i = 0; i < 2; ++i) {
    const RecordedCall& copy = w.s.Calls(game::kMenuRecordStore)[i];
    EXPECT_EQ(copy.Arg(0), 3 + i) << i;  // the stored index, not the picture pass's k + 1
    EXPECT_EQ(copy.Arg(1), 0x01E00000 + 0x10000 * i) << i;
    EXPECT_EQ(copy.Ra(), 0x21E414u) << i;
    // Frees 0 to 5 belong to the six pictures, 6 and 7 to the two buffers, and 8 to the state
    // record. Each buffer is freed after it has been copied out.
    EXPECT_EQ(w.s.Calls(game::kHeapFree)[6 + i].Arg(0), 0x01E00000 + 0x10000 * i) << i;
    EXPECT_EQ(w.s.Calls(game::kHeapFree)[6 + i].Ra(), 0x21E430u) << i;
  }
  const u32 buttons[] = {0x10, 0x40}, sites[] = {0x21E46C, 0x21E47C};
  for (u32 n = 0; n < 2; ++n) {
    const RecordedCall& off = w.s.Calls(game::kRepeatOff)[n];
    EXPECT_EQ(off.Ra(), sites[n]);
    EXPECT_EQ(off.Arg(0), 0u);
    EXPECT_EQ(off.Arg(1), 0u);
    EXPECT_EQ(off.Arg(2), buttons[n]);
  }
  const RecordedCall& free_state = w.s.Calls(game::kHeapFree)[8];
  EXPECT_EQ(free_state.Arg(0), kS4);
  EXPECT_EQ(free_state.Arg(1), game::kMenuScreenPassA);
  EXPECT_EQ(free_state.Ra(), 0x21E4ACu);
  EXPECT_EQ(free_state.Sp(), sp - 96);
  // A tail call is a jump, not a call: the stack pointer must already be back at the caller's
  // value, and ra must still be the caller's return address. A normal call would show a lower
  // stack pointer and an address inside this routine.
  const RecordedCall& tail = w.s.Calls(game::kPassObject)[0];
  EXPECT_EQ(tail.Arg(0), 1u);
  EXPECT_EQ(tail.Ra(), static_cast<u32>(ra));
  EXPECT_EQ(tail.Sp(), sp);
  for (u32 r = 0; r < 5; ++r) EXPECT_EQ(tail.gpr[lifted::kS0 + r], 0x5000u + r) << r;
  EXPECT_EQ(Get32(game::kState4Word), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 20), 0xAAAA0005u);
  EXPECT_EQ(Get32(kS4 + 0x2B4C), 0u);
  EXPECT_EQ(Get32(kS4 + 0x2B50), 0u);
  // The six doublewords of the frame.
  for (u32 r = 0; r < 5; ++r) EXPECT_EQ(Get64(sp - 96 + 16 * r), 0x5000u + r) << r;
  EXPECT_EQ(Get64(sp - 96 + 80), ra);
}

// The first empty buffer ends the pass, so buffer 1 is ignored when buffer 0 is empty. Buffer i is
// stored under index k + i: with k = 5 the copies go to 5 and 6.
TEST(RecordListScreenFourClose, TheBufferPassStopsAtTheFirstEmptyBuffer) {
  // {buffer 0, buffer 1, expected copy calls (a0, a1)}
  struct Case {
    u32 b0, b1;
    std::vector<std::pair<u64, u64>> copies;
  };
  for (const Case& c : {Case{0, 0x01E10000, {}}, Case{0x01E00000, 0, {{5, 0x01E00000}}},
                        Case{0x01E00000, 0x01E10000, {{5, 0x01E00000}, {6, 0x01E10000}}}}) {
    Close4World w(5, std::vector<u32>(8, 0), c.b0, c.b1);
    Call(kClose4, {6});
    const auto& cp = w.s.Calls(game::kMenuRecordStore);
    ASSERT_EQ(cp.size(), c.copies.size()) << c.b0 << " " << c.b1;
    for (u32 i = 0; i < cp.size(); ++i) {
      EXPECT_EQ(cp[i].Arg(0), c.copies[i].first);
      EXPECT_EQ(cp[i].Arg(1), c.copies[i].second);
    }
    EXPECT_EQ(Get32(kS4 + 0x2B50), c.b0 == 0 ? c.b1 : 0u);  // not examined when buffer 0 is empty
    EXPECT_EQ(w.s.Calls(game::kUpload).size(), 0u);
  }
}

// With the byte clear the routine must return without a call and without changing a single byte of
// the record. v0 is then the byte just read and v1 the record's address. The second half raises
// the byte to 255 in the same world and expects the release to run.
TEST(RecordListScreenFourClose, WaitsForTheCloseRequestByte) {
  Close4World w(3, AllPictures(), 0x01E00000, 0x01E10000);
  Put8(kS4 + 0x2B60, 0);
  const std::vector<u8> before = GetBytes(kS4, 11120);
  const CallResult r = Call(kClose4, {6});
  EXPECT_TRUE(CallsAre(w.s, {}));
  EXPECT_EQ(r.ctx.gpr[lifted::kV0], 0u);
  EXPECT_EQ(r.ctx.gpr[lifted::kV1], kS4);
  EXPECT_EQ(GetBytes(kS4, 11120), before);
  EXPECT_EQ(Get32(game::kState4Word), kS4);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0xAAAA0006u);

  Put8(kS4 + 0x2B60, 255);
  Call(kClose4, {6});
  EXPECT_EQ(w.s.Calls(game::kPassObject).size(), 1u);
  EXPECT_EQ(Get32(game::kState4Word), 0u);
}

// The picture loop always makes eight passes. The buffer loop makes two here because both buffers
// are filled.
TEST(RecordListScreenFourClose, ChargesItsTwoLoopHeads) {
  Close4World w(3, AllPictures(), 0x01E00000, 0x01E10000);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {6});
  CallGuest(ctx, kClose4);
  std::vector<u32> expected(8, 0x21E340);
  expected.insert(expected.end(), 2, 0x21E400);
  EXPECT_EQ(heads.Heads(), expected);
}

}  // namespace
}  // namespace zo2zori::testing
