// Submenu A's three pages at their interface: the prepare routines (picture take-over, element
// set-ups with their arguments, window layout records byte for byte, flags, input reset), the
// every-frame window schedules, the run routines frame by frame over pad sequences (cursor moves
// and wraps, ticks in the settings record, the chosen item, cancel, the closing counter and the
// hand-over), and the draw routines (boxes, labels with their colour quadword, help texts
// faded by their levels, frames). The element routines, the sound, the windows, the input reset and
// the text drawers are recording stand-ins; the element animator's stand-in does what the routine
// does. Last, the submenu run frame by frame as its nested loop runs it, through the real driver,
// set-up, draw step and pages: page 1 read and prepared, to page 2 and a tick, back to page 1, and
// the cancel that sets the leave request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Entry addresses of two small routines that are called directly with junk arguments and must
// answer 1 regardless.
constexpr u32 kOne1 = 0x00266028;
constexpr u32 kOne2 = 0x00266BC0;
// Guest addresses of the blocks the tests lay by hand: kW is the submenu's 5568-byte work area, kP
// the pair of 80-byte window layout records, kS the settings record, and kBuffer the load buffer
// holding the pictures. They lie far enough apart that the poisoned tail after kW does not reach
// the next block.
constexpr u32 kW = 0x00600000, kP = 0x00630000, kS = 0x00640000, kBuffer = 0x00680000;
// Single bits of the 64-bit menu pad word, so a test can OR several presses into one frame and see
// in which order a run routine handles them.
constexpr u64 kUp = 0x10, kDown = 0x40, kConfirm = 0x20000000, kCancel = 0x40000000;

// Elements are 160 bytes each, and the groups fill the work area without overlapping. The two
// entries end at 208 + 320 = 528, where page 2's cursor pair starts. The eleven rows run from 544
// to 2304, where the twelve ticks start. The ticks end at 4224, which is kExtra. Page 3's seven
// items end at 4448 + 1120 = 5568, the size of the area.
constexpr u32 Entry(u32 k) { return kW + 208 + 160 * k; }
constexpr u32 Row(u32 i) { return kW + 544 + 160 * i; }
constexpr u32 Tick(u32 k) { return kW + 2304 + 160 * k; }
// kExtra is page 2's box for the help texts; the eleven float levels follow it at 4224 + 160 =
// 4384. The panel belongs to the whole submenu, and its phase byte, kPanel + 32, is the kW + 64
// that some tests read directly.
constexpr u32 kExtra = kW + 4224, kPanel = kW + 32;
constexpr u32 Item(u32 i) { return kW + 4448 + 160 * i; }

// A fresh work area on poisoned memory (and poison after it), page p current, the layout pair and
// the settings record laid.
void LayWork(u8 page) {
  // The 256 bytes past the area stay poisoned so that a write beyond its end shows up. The layout
  // pair gets a different poison, 0xEE, which ExpectLayout relies on for the two bytes a record
  // must leave alone. The settings start at zero, so no row is ticked.
  Poison(kW, 5568 + 256, 0xCD);
  Poison(kP, 160, 0xEE);
  Poison(kS, 32, 0);
  Put32(game::kAWork, kW);
  Put32(game::kALayouts, kP);
  Put32(game::kSettings, kS);
  Put8(kW + 0, page);
  Put8(kW + 3, 0);
  // A run count of 100 is past the limit of 15 below which cancel is ignored, so only tests about
  // that limit need to set it.
  Put32(kW + 20, 100);
  Put64(game::kMenuPadWord, 0);
}
// An element in a phase with its done counter and start delay.
void LayElement(u32 e, u8 phase, u8 done, u8 delay = 0, u8 highlight = 0) {
  // Only these four bytes are laid; the rest of the element keeps its poison. Byte 34 holds the
  // highlight pulse: 0 means none is running, and the run routines start one by writing 1.
  Put8(e + 32, phase);
  Put8(e + 33, done);
  Put8(e + 34, highlight);
  Put8(e + 35, delay);
}

// A model of the animator, as far as the pages rely on it: phase 0 goes to 1 with the done
// counter 0; in phases 1 and 2 a start delay is counted down, else the movement counts as
// ended at once and the done counter rises (up to 255). Elements listed in `stuck` never
// finish moving.
void AddAnimator(StandIns& s, std::vector<u32> stuck = {}) {
  s.Add(game::kAnimate, [stuck](Context& c) {
    const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
    u8 phase = Get8(e + 32);
    if (phase == 0) {
      Put8(e + 32, 1);
      Put8(e + 33, 0);
      Put8(e + 34, 0);
      // A new element falls through to the delay in the same call. A delay of 6 is therefore used
      // up by calls 1 to 6, and the done counter first rises in call 7, which is what the frame
      // counts in the tests are built on.
      phase = 1;
    }
    if (phase != 1 && phase != 2) return;
    if (Get8(e + 35) != 0) {
      Put8(e + 35, static_cast<u8>(Get8(e + 35) - 1));
      return;
    }
    for (u32 x : stuck)
      if (x == e) {
        // The counter is forced back to 0 rather than left as it was, because tests lay elements
        // with a nonzero done counter, which would otherwise already count as arrived.
        Put8(e + 33, 0);
        return;
      }
    // Holding the counter at 255 matters because wrapping to 0 would make an element that finished
    // long ago look as if it were still moving.
    Put8(e + 33, static_cast<u8>(std::min(Get8(e + 33) + 1, 255)));
  });
}
void AddCallees(StandIns& s, std::vector<u32> stuck = {}) {
  AddAnimator(s, std::move(stuck));
  for (u32 a : {game::kSound, game::kCloseWindows, game::kSubmenuAPanelStep, game::kMoveToward, game::kWindow,
                game::kElementInit, game::kInputReset, game::kPictureUpload})
    s.Add(a);
}
// Reduces the recorded sound calls to their ids in call order, and checks on the way that each one
// passes 127 as its second argument.
std::vector<u32> Sounds(const StandIns& s) {
  std::vector<u32> v;
  for (const RecordedCall& c : s.Calls(game::kSound)) {
    EXPECT_EQ(c.Arg(1), 127u);
    v.push_back(static_cast<u32>(c.Arg(0)));
  }
  return v;
}
// Runs one frame of a page's run routine and returns the page number it answers with: its own
// while it stays, another one at the hand-over. The argument is junk on purpose, since the routine
// has to find the work area through the pointer word that LayWork sets.
u32 RunPage(u32 run) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0xBAD0BAD0});
  return static_cast<u32>(CallGuest(ctx, run, Returns::kWord).v0);
}

// F_0024C8A0's arguments at one recorded call.
void ExpectInit(const RecordedCall& c, u32 e, float x, float y, float w, float h, std::vector<u32> ints) {
  // The first integer argument is the element and seven more follow it. The floats are compared
  // bit for bit, starting at register f12, and the fifth is 4.0 in all the set-ups checked here.
  EXPECT_EQ(c.Arg(0), e);
  for (int a = 0; a < 7; ++a) EXPECT_EQ(c.Arg(a + 1), ints[static_cast<size_t>(a)]) << "arg " << a + 1;
  const float f[5] = {x, y, w, h, 4.0f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(c.fpr[k], Bits(f[k])) << "f" << 12 + k;
}

// A window layout record as the pages write it, against guest memory at r (bytes 78, 79 kept).
void ExpectLayout(u32 r, float x, float y, float w, float h, u32 id) {
  // The 19 words cover bytes 0 to 75 and the two single bytes 76 and 77. The halfword at 78 must
  // still hold the 0xEE poison, so this check only works on records that were poisoned beforehand.
  // The id, 10 or 11, is the number the run routines later pass to close the window.
  const std::vector<u32> words = {Bits(x), Bits(y), Bits(w), Bits(h), Bits(16.0f), Bits(16.0f), Bits(5.0f),
                                  Bits(50.0f), Bits(5.0f), Bits(125.0f), Bits(150.0f), Bits(128.0f), 0, 0,
                                  0xFFFFFFFF, 0xFFFFFFFF, id, 1, 0xFFFFFFFF};
  EXPECT_EQ(GetWords(r, 19), words);
  EXPECT_EQ(Get8(r + 76), 0);
  EXPECT_EQ(Get8(r + 77), 255);
  EXPECT_EQ(Get16(r + 78), 0xEEEE);
}

// ---- prepare routines ----

TEST(SubmenuAPage1, PrepareTakesThePicturesOverOnceAndSetsTheEntriesUp) {
  Rows rows({game::kSubmenuAPage1Prepare});
  // Byte 18 says that freshly read pictures are waiting. With 1 both are uploaded and the byte is
  // cleared; with 0 the same set-up must happen without any upload.
  for (u8 pending : {1, 0}) {
    SCOPED_TRACE(pending);
    LayWork(1);
    Put8(kW + 18, pending);
    Put32(game::kLoadBufferWord, kBuffer);
    Put16(kW + 192, 1);
    Put16(kW + 194, 2);
    StandIns s;
    AddCallees(s);
    // The snapshot is taken after the laying, so the check at the end sees only what the routine
    // itself wrote.
    MemorySnapshot snap({{kW, 5568 + 256}, {kP, 160}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kSubmenuAPage1Prepare, Returns::kWord).v0, 1u);
    EXPECT_EQ(heads.Count(game::kSubmenuAPage1Prepare), 2u);
    // The uploads, when due, come before the element set-ups, and the input reset comes last.
    std::vector<u32> order = {game::kElementInit, game::kElementInit, game::kInputReset};
    if (pending != 0) order.insert(order.begin(), {game::kPictureUpload, game::kPictureUpload});
    ASSERT_EQ(s.Order(), order);
    if (pending != 0) {
      EXPECT_EQ(s.Calls(game::kPictureUpload)[0].Arg(0), kBuffer);
      // The second picture starts 66592 bytes into the same load buffer.
      EXPECT_EQ(s.Calls(game::kPictureUpload)[1].Arg(0), kBuffer + 66592);
      // The return address tells which call site made a call. Here it separates the two uploads,
      // the set-up inside the loop and the final input reset.
      EXPECT_EQ(s.Calls(game::kPictureUpload)[0].Ra(), game::kSubmenuAPage1Prepare + 16);
      EXPECT_EQ(s.Calls(game::kPictureUpload)[1].Ra(), game::kSubmenuAPage1Prepare + 24);
    }
    ExpectInit(s.Calls(game::kElementInit)[0], Entry(0), 16, 56, 180, 24, {5, 125, 150, 255, 134, 45, 3});
    ExpectInit(s.Calls(game::kElementInit)[1], Entry(1), 16, 86, 180, 24, {5, 125, 150, 255, 134, 45, 6});
    EXPECT_EQ(s.Calls(game::kElementInit)[1].Ra(), game::kSubmenuAPage1Prepare + 32);
    EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kInputReset)[0].Ra(), game::kSubmenuAPage1Prepare + 40);
    EXPECT_EQ(Get8(kW + 18), 0);
    EXPECT_EQ(Get8(kW + 5), 0);
    // Byte 200 says that input is open and byte 201 that it is locked. The page starts locked, and
    // its run routine opens it once the entries have arrived.
    EXPECT_EQ(Get8(kW + 200), 0);
    EXPECT_EQ(Get8(kW + 201), 1);
    // Cursors are stored as a pair, zero-based and then one-based, so 0 and 1 mean the first row.
    // Page 1 resets the pairs of pages 2 and 3, which makes those pages start at the top each time
    // they are entered from here.
    EXPECT_EQ(Get16(kW + 528), 0);
    EXPECT_EQ(Get16(kW + 530), 1);
    EXPECT_EQ(Get16(kW + 4432), 0);
    EXPECT_EQ(Get16(kW + 4434), 1);
    EXPECT_EQ(Get16(kW + 194), 2);  // page 1's own cursor kept
    // The layout pair is in the snapshot but not among the allowed ranges, so page 1's prepare
    // must not touch it. Page 1 depends on pages 2 and 3 rewriting both records before they hand
    // back to it.
    EXPECT_EQ(snap.ChangesOutside({{kW + 5, 1}, {kW + 18, 1}, {kW + 200, 2}, {kW + 528, 4}, {kW + 4432, 4}}), "");
  }
}

// The loop heads add up as 11 rows plus 12 ticks, and the help box is set up once after them. The
// last integer argument grows by 3 per element from 3, which gives 36 for the twelfth tick and 39
// for the help box.
TEST(SubmenuAPage2, PrepareWritesWindowRecordZeroAndTheTwentyFourElements) {
  Rows rows({game::kSubmenuAPage2Prepare});
  LayWork(2);
  Put16(kW + 528, 4);
  Put16(kW + 530, 5);
  StandIns s;
  AddCallees(s);
  MemorySnapshot snap({{kW, 5568 + 256}, {kP, 160}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kSubmenuAPage2Prepare, Returns::kWord).v0, 1u);
  EXPECT_EQ(heads.Count(game::kSubmenuAPage2Prepare), 23u);
  ExpectLayout(kP, 164, 24, 464, 40, 10);
  ASSERT_EQ(s.Calls(game::kElementInit).size(), 24u);
  for (u32 i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    ExpectInit(s.Calls(game::kElementInit)[i], Row(i), 16, 56.0f + 30.0f * static_cast<float>(i), 180, 24,
               {5, 125, 150, 255, 134, 45, 3 + 3 * i});
    EXPECT_EQ(s.Calls(game::kElementInit)[i].Ra(), game::kSubmenuAPage2Prepare + 16);
  }
  for (u32 k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    ExpectInit(s.Calls(game::kElementInit)[11 + k], Tick(k), 200, 56.0f + 30.0f * static_cast<float>(k), 24, 24,
               {2, 99, 119, 255, 134, 45, 3 + 3 * k});
  }
  ExpectInit(s.Calls(game::kElementInit)[23], kExtra, 16, 396, 608, 32, {5, 125, 150, 255, 134, 45, 39});
  EXPECT_EQ(s.Order().back(), game::kInputReset);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 0u);
  // Eleven zero words are eleven floats of 0.0, so all help texts start fully faded out.
  EXPECT_EQ(GetWords(kW + 4384, 11), std::vector<u32>(11, 0));
  EXPECT_EQ(Get8(kW + 5), 0);
  EXPECT_EQ(Get8(kW + 536), 0);
  EXPECT_EQ(Get8(kW + 537), 1);
  EXPECT_EQ(Get16(kW + 528), 4);
  EXPECT_EQ(Get16(kW + 530), 5);
  // Page 2 shows just one window, so the second layout record must stay untouched. The cursor laid
  // as 4 and 5 is kept too, because resetting it is the work of page 1's prepare.
  EXPECT_EQ(snap.ChangesOutside({{kW + 5, 1}, {kW + 536, 2}, {kW + 4384, 44}, {kP, 78}}), "");
}

// Page 3 opens two windows, so unlike page 2 it writes both records, each with its own id. Of the
// work area it may change only the chosen-item byte and its two input flags; its cursor pair is
// not among the allowed ranges.
TEST(SubmenuAPage3, PrepareWritesBothWindowRecordsAndTheSevenItems) {
  Rows rows({game::kSubmenuAPage3Prepare});
  LayWork(3);
  StandIns s;
  AddCallees(s);
  MemorySnapshot snap({{kW, 5568 + 256}, {kP, 160}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kSubmenuAPage3Prepare, Returns::kWord).v0, 1u);
  EXPECT_EQ(heads.Count(game::kSubmenuAPage3Prepare), 7u);
  ExpectLayout(kP, 164, 24, 464, 40, 10);
  ExpectLayout(kP + 80, 16, 408, 624, 424, 11);
  ASSERT_EQ(s.Calls(game::kElementInit).size(), 7u);
  for (u32 i = 0; i < 7; ++i)
    ExpectInit(s.Calls(game::kElementInit)[i], Item(i), 16, 56.0f + 30.0f * static_cast<float>(i), 180, 24,
               {5, 125, 150, 255, 134, 45, 3 + 3 * i});
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(1), 1u);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Ra(), game::kSubmenuAPage3Prepare + 24);
  EXPECT_EQ(Get8(kW + 5), 0);
  EXPECT_EQ(Get8(kW + 4440), 0);
  EXPECT_EQ(Get8(kW + 4441), 1);
  EXPECT_EQ(snap.ChangesOutside({{kW + 5, 1}, {kW + 4440, 2}, {kP, 78}, {kP + 80, 78}}), "");
}

// ---- every-frame window schedules ----

TEST(SubmenuAPages, WindowSchedulesOpenOnTheirFrameCounts) {
  Rows rows({game::kSubmenuAPage1Windows, game::kSubmenuAPage2Windows, game::kSubmenuAPage3Windows});
  struct Page {
    u32 every, second;  // the count of record 1's window (0: none)
  };
  for (const Page& pg : {Page{game::kSubmenuAPage1Windows, 11}, Page{game::kSubmenuAPage2Windows, 0},
                         Page{game::kSubmenuAPage3Windows, 26}}) {
    for (u32 count : {0u, 4u, 5u, 6u, 8u, 11u, 14u, 26u, 98u, 99u, 0xFFFFFFFFu}) {
      for (u8 closing : {0, 1}) {
        SCOPED_TRACE(std::to_string(pg.every) + " " + std::to_string(count) + " " + std::to_string(closing));
        LayWork(1);
        Put32(kW + 24, count);
        Put8(kW + 3, closing);
        StandIns s;
        s.Add(game::kWindow);
        MemorySnapshot snap({{kW, 5568}, {kP, 160}});
        Context ctx = NewGuestContext();
        LoopHeads heads(ctx);
        const GuestResult r = CallGuest(ctx, pg.every, Returns::kWord);
        std::vector<u64> windows;
        if (closing == 0 && count == 5) windows.push_back(kP);
        if (closing == 0 && pg.second != 0 && count == pg.second) windows.push_back(kP + 80);
        ASSERT_EQ(s.Calls(game::kWindow).size(), windows.size());
        for (size_t k = 0; k < windows.size(); ++k) {
          EXPECT_EQ(s.Calls(game::kWindow)[k].Arg(0), windows[k]);
          EXPECT_EQ(s.Calls(game::kWindow)[k].Ra(), pg.every + (windows[k] == kP ? 16u : 24u));
        }
        // Once closing has started the routine leaves before its loop, with the work area's
        // address still in the result register. Otherwise the loop makes its 32 passes whatever
        // the count is, and the answer is 0.
        EXPECT_EQ(static_cast<u32>(r.v0), closing != 0 ? kW : 0u);
        EXPECT_EQ(heads.Count(pg.every), closing != 0 ? 0u : 32u);
        // Nothing in the area or the layouts may change. In particular the routine must not
        // advance the frame count at kW + 24 itself.
        EXPECT_EQ(snap.Describe(), "");
      }
    }
  }
}

TEST(SubmenuAPages, OneRoutinesAnswerOne) {
  Rows rows({kOne1, kOne2});
  for (u32 r : {kOne1, kOne2}) EXPECT_EQ(Call(r, {7, 8, 9}, Returns::kWord).v0, 1u);
}

// ---- page 1's run routine ----

// Page 1 active: both entries arrived, input open, cursor c.
void LayPage1(i16 cursor, u8 lock = 0) {
  // The done counters of 5 mark both entries as arrived, so a lock passed as 1 holds for the first
  // run call only: that call refuses input and reopens it for the next. Tests rely on this to
  // check locked input without elements that are still moving.
  LayWork(1);
  Put16(kW + 192, static_cast<u16>(cursor - 1));
  Put16(kW + 194, static_cast<u16>(cursor));
  Put8(kW + 5, 0);
  Put8(kW + 200, 1);
  Put8(kW + 201, lock);
  Put8(kW + 4, 0);
  for (u32 k = 0; k < 2; ++k) LayElement(Entry(k), 1, 5);
  LayElement(kPanel, 1, 5, 0);
}

TEST(SubmenuAPage1, PadInputMovesConfirmsAndCancels) {
  Rows rows({game::kSubmenuAPage1Run});
  struct Case {
    const char* name;
    i16 cursor;
    u64 pad;
    u32 runs;
    u8 lock;
    i16 cursor_after;
    std::vector<u32> sounds;
    u8 chosen;     // byte +5 after
    bool closing;  // the closing started (byte +3 = 1)
    bool panel_leaves;
  };
  // The rows fix the order up, down, confirm, cancel within one frame. Up and down together move
  // twice and end where they began. Down with confirm from 1 moves to 2 first and then chooses
  // page 3, as the choice is the cursor plus 1. Confirm beats cancel, and a cursor outside 1 and 2
  // closes with choice 0. Cancel needs a run count above 15 but ignores the lock.
  const Case cases[] = {
      {"up at 2", 2, kUp, 100, 0, 1, {1001}, 0, false, false},
      {"up at 1", 1, kUp, 100, 0, 2, {1001}, 0, false, false},
      {"down at 1", 1, kDown, 100, 0, 2, {1001}, 0, false, false},
      {"up and down", 1, kUp | kDown, 100, 0, 1, {1001, 1001}, 0, false, false},
      {"down and confirm", 1, kDown | kConfirm, 100, 0, 2, {1001, 1002}, 3, true, false},
      {"confirm at 1", 1, kConfirm, 100, 0, 1, {1002}, 2, true, false},
      {"confirm at 5", 5, kConfirm, 100, 0, 5, {1002}, 0, true, false},
      {"confirm and cancel", 2, kConfirm | kCancel, 100, 0, 2, {1002}, 3, true, false},
      {"cancel at 15 runs", 1, kCancel, 15, 0, 1, {}, 0, false, false},
      {"cancel at 16 runs", 1, kCancel, 16, 0, 1, {1003}, 0, true, true},
      {"locked", 1, kUp | kDown | kConfirm, 100, 1, 1, {}, 0, false, false},
      {"locked cancel", 1, kUp | kCancel, 100, 1, 1, {1003}, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayPage1(k.cursor, k.lock);
    Put32(kW + 20, k.runs);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddCallees(s);
    EXPECT_EQ(RunPage(game::kSubmenuAPage1Run), 1u);
    EXPECT_EQ(static_cast<i16>(Get16(kW + 194)), k.cursor_after);
    if ((k.pad & (kUp | kDown)) != 0 && k.lock == 0) {
      EXPECT_EQ(Get16(kW + 192), static_cast<u16>(k.cursor_after - 1));
    }
    EXPECT_EQ(Sounds(s), k.sounds);
    EXPECT_EQ(Get8(kW + 5), k.chosen);
    EXPECT_EQ(Get8(kW + 3), k.closing ? 1 : 0);
    // This is the panel's phase byte. Only a cancel sends the panel away with the entries; after a
    // confirm it stays up for the next page.
    EXPECT_EQ(Get8(kW + 64), k.panel_leaves ? 2 : 1);
    if (k.closing) {
      // Phase 2 makes an entry leave, and the zero delay lets it start at once instead of waiting
      // out what was left of its arrival.
      for (u32 e = 0; e < 2; ++e) {
        EXPECT_EQ(Get8(Entry(e) + 32), 2);
        EXPECT_EQ(Get8(Entry(e) + 35), 0);
      }
      // One call closes both windows, by the ids written into the layout records. The frame that
      // starts the closing animates nothing; movement begins with the next call.
      ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
      EXPECT_TRUE(s.Calls(game::kAnimate).empty());
      EXPECT_TRUE(s.Calls(game::kSubmenuAPanelStep).empty());
    } else {
      // Highlight: only the entry under the cursor has its pulse started.
      for (u32 e = 0; e < 2; ++e) EXPECT_EQ(Get8(Entry(e) + 34), k.cursor_after == static_cast<i16>(e + 1) ? 1 : 0);
      EXPECT_EQ(s.Calls(game::kAnimate).size(), 2u);
      EXPECT_EQ(s.Calls(game::kSubmenuAPanelStep).size(), 1u);
    }
  }
}

TEST(SubmenuAPage1, EntriesComeInThenTheClosingHandsOver) {
  Rows rows({game::kSubmenuAPage1Run});
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "confirm");
    LayPage1(2, 1);
    Put32(kW + 20, 0);
    LayElement(Entry(0), 0, 0, 3);
    LayElement(Entry(1), 0, 0, 6);
    Put8(Entry(0) + 34, 2);  // a running pulse on the cursor's entry is kept
    Put8(Entry(1) + 34, 3);
    StandIns s;
    AddCallees(s);
    // Coming in: the lock opens in the call after the one in which the second entry has arrived.
    u32 frame = 0;
    while (Get8(kW + 201) != 0) {
      ASSERT_LT(++frame, 20u);
      EXPECT_EQ(RunPage(game::kSubmenuAPage1Run), 1u);
      EXPECT_EQ(Get8(kW + 200), Get8(kW + 201) == 0 ? 1 : 0);
      Put32(kW + 20, Get32(kW + 20) + 1);
    }
    EXPECT_EQ(frame, 8u);  // entry 2 counts down its 6 frames of delay, arrives in the 7th, is seen in the 8th
    EXPECT_EQ(Get8(kW + 200), 1);
    EXPECT_EQ(Get8(Entry(0) + 34), 0);
    Put32(kW + 20, 16);
    // The cursor stands at 2, so down wraps it to 1 and the confirm in the same frame chooses page
    // 2. The cancel run leaves the choice at 0, and that is how the end of the closing tells
    // leaving from changing page.
    Put64(game::kMenuPadWord, cancel ? kCancel : kDown | kConfirm);
    EXPECT_EQ(RunPage(game::kSubmenuAPage1Run), 1u);
    EXPECT_EQ(Get8(kW + 5), cancel ? 0 : 2);
    Put64(game::kMenuPadWord, 0);
    // Closing: the 15th call after the closing start finishes it.
    for (u32 n = 1; n <= 15; ++n) {
      SCOPED_TRACE(n);
      const u32 v0 = RunPage(game::kSubmenuAPage1Run);
      EXPECT_EQ(Get8(kW + 3), n + 1);
      if (n < 15) {
        EXPECT_EQ(v0, 1u);
        EXPECT_EQ(Get8(kW + 4), 0);
      } else {
        EXPECT_EQ(v0, cancel ? 1u : 2u);
        EXPECT_EQ(Get8(kW + 4), cancel ? 1 : 0);
      }
    }
    // Closing animates the entries, then the panel directly (not the panel step).
    EXPECT_EQ(s.Calls(game::kAnimate).back().Arg(0), kPanel);
    EXPECT_EQ(s.Calls(game::kAnimate).back().Ra(), game::kSubmenuAPage1Run + 72);
    EXPECT_EQ(s.Calls(game::kSubmenuAPanelStep).size(), frame);
  }
}

// The counter starts at 250, well past 15, so only the stuck entry holds the closing back. Eight
// calls would take it to 258, which shows that it stops at 255 and does not wrap. The choice is 0,
// so a closing that finished would have set the leave request.
TEST(SubmenuAPage1, ClosingWaitsForEveryElementAndTheCounterStopsAt255) {
  Rows rows({game::kSubmenuAPage1Run});
  LayPage1(1);
  Put8(kW + 3, 250);
  LayElement(Entry(0), 2, 1);
  LayElement(Entry(1), 2, 1);
  LayElement(kPanel, 2, 1);
  StandIns s;
  AddCallees(s, {Entry(1)});
  for (int f = 0; f < 8; ++f) EXPECT_EQ(RunPage(game::kSubmenuAPage1Run), 1u);
  EXPECT_EQ(Get8(kW + 3), 255);
  EXPECT_EQ(Get8(kW + 4), 0);
}

// ---- page 2's run routine ----

void LayPage2(i16 cursor, u8 lock = 0) {
  LayWork(2);
  Put16(kW + 528, static_cast<u16>(cursor - 1));
  Put16(kW + 530, static_cast<u16>(cursor));
  Put8(kW + 536, 1);
  Put8(kW + 537, lock);
  // 4098 is 2304 + 11 * 160 + 34, the pulse byte of the twelfth tick. No row belongs to that
  // element; the page uses it as the source of the ticked boxes' pulse.
  Put8(kW + 4098, 0);
  for (u32 i = 0; i < 11; ++i) {
    LayElement(Row(i), 1, 5);
    LayElement(Tick(i), 1, 5);
    PutF32(kW + 4384 + 4 * i, 0.0f);
  }
  LayElement(Tick(11), 1, 5);
  LayElement(kExtra, 1, 5);
}

TEST(SubmenuAPage2, CursorWrapsAndConfirmTogglesTheTick) {
  Rows rows({game::kSubmenuAPage2Run});
  struct Case {
    const char* name;
    i16 cursor;
    u64 pad;
    u8 lock;
    i16 cursor_after;
    std::vector<u32> sounds;
    u32 ticks_before, ticks_after;
  };
  // The moves match (cursor + 9) % 11 + 1 for up and cursor % 11 + 1 for down: 1 goes up to 11, 11
  // goes down to 1, and the out-of-range 0 goes up to 10. Confirm flips bit cursor - 1 of the mask
  // and keeps the others, so 0x7FF at row 11 becomes 0x3FF. At cursor 0 the shift of -1 acts as 31
  // and flips the top bit.
  const Case cases[] = {
      {"up at 1", 1, kUp, 0, 11, {1001}, 0, 0},
      {"up at 5", 5, kUp, 0, 4, {1001}, 0, 0},
      {"down at 11", 11, kDown, 0, 1, {1001}, 0, 0},
      {"down at 3", 3, kDown, 0, 4, {1001}, 0, 0},
      {"up at 0", 0, kUp, 0, 10, {1001}, 0, 0},
      {"down at 0", 0, kDown, 0, 1, {1001}, 0, 0},
      {"up and down", 7, kUp | kDown, 0, 7, {1001, 1001}, 0, 0},
      {"confirm at 1", 1, kConfirm, 0, 1, {1002}, 0xF0000000, 0xF0000001},
      {"confirm at 11 clears", 11, kConfirm, 0, 11, {1002}, 0x7FF, 0x3FF},
      {"confirm at 0", 0, kConfirm, 0, 0, {1002}, 0, 0x80000000},
      {"down and confirm", 3, kDown | kConfirm, 0, 4, {1001, 1002}, 0, 0x8},
      {"locked", 3, kUp | kDown | kConfirm, 1, 3, {}, 0x5, 0x5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayPage2(k.cursor, k.lock);
    Put32(kS + 28, k.ticks_before);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddCallees(s);
    // Confirm on this page toggles a tick and nothing else: the page keeps answering 2 and no
    // closing starts.
    EXPECT_EQ(RunPage(game::kSubmenuAPage2Run), 2u);
    EXPECT_EQ(static_cast<i16>(Get16(kW + 530)), k.cursor_after);
    if (k.lock == 0 && (k.pad & (kUp | kDown)) != 0) {
      EXPECT_EQ(static_cast<i16>(Get16(kW + 528)), k.cursor_after - 1);
    }
    EXPECT_EQ(Sounds(s), k.sounds);
    EXPECT_EQ(Get32(kS + 28), k.ticks_after);
    // The cursor row's label box gets its pulse started, every other row none.
    for (u32 i = 0; i < 11; ++i) EXPECT_EQ(Get8(Row(i) + 34), k.cursor_after == static_cast<i16>(i + 1) ? 1 : 0) << i;
  }
}

// The help box decides whether input opens, as it is the element that arrives last. While it is on
// its way the lock stays on and the highlight levels are not moved at all, so both variants are
// run.
TEST(SubmenuAPage2, FrameAnimatesTicksAndMovesTheHighlightLevels) {
  Rows rows({game::kSubmenuAPage2Run});
  for (bool extra_arrived : {true, false}) {
    SCOPED_TRACE(extra_arrived);
    LayPage2(4, 1);
    Put32(kS + 28, 0x405);  // rows 0, 2 and 10 ticked
    if (!extra_arrived) LayElement(kExtra, 1, 0, 5);
    // Row 3 is not ticked, so this leftover pulse has to be cleared by the frame.
    Put8(Tick(3) + 34, 1);
    StandIns s;
    AddCallees(s);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kSubmenuAPage2Run, Returns::kWord).v0, 2u);
    EXPECT_EQ(Get8(kW + 4098), 1);
    for (u32 k = 0; k < 11; ++k) {
      SCOPED_TRACE(k);
      const bool ticked = (0x405 >> k & 1) != 0;
      // A ticked box turns white and takes the pulse of 1 that the twelfth element shows, while an
      // unticked one goes back to the colour it was set up with. The mask 0x405 has bits 0, 2 and
      // 10 set.
      EXPECT_EQ(GetWords(Tick(k) + 80, 3), (ticked ? std::vector<u32>{255, 255, 255} : std::vector<u32>{2, 99, 119}));
      EXPECT_EQ(Get8(Tick(k) + 34), ticked ? 1 : 0);
    }
    // The colour words of the twelfth element are still poison, so the recolouring must stop after
    // the eleven rows.
    EXPECT_EQ(Get32(Tick(11) + 80), 0xCDCDCDCDu);
    // Animated: 11 rows, 12 second-column elements, the extra element, in that order.
    ASSERT_EQ(s.Calls(game::kAnimate).size(), 24u);
    EXPECT_EQ(s.Calls(game::kAnimate)[11].Arg(0), Tick(0));
    EXPECT_EQ(s.Calls(game::kAnimate)[22].Arg(0), Tick(11));
    EXPECT_EQ(s.Calls(game::kAnimate)[23].Arg(0), kExtra);
    ASSERT_EQ(s.Calls(game::kMoveToward).size(), extra_arrived ? 11u : 0u);
    for (u32 i = 0; i < s.Calls(game::kMoveToward).size(); ++i) {
      const RecordedCall& a = s.Calls(game::kMoveToward)[i];
      EXPECT_EQ(a.Arg(0), kW + 4384 + 4 * i);
      // The cursor's row, index 3 for cursor 4, heads for 128 and the others for 0, in steps of
      // 16. A full fade therefore takes 128 / 16 = 8 frames.
      EXPECT_EQ(a.fpr[0], Bits(i == 3 ? 128.0f : 0.0f));
      EXPECT_EQ(a.fpr[1], Bits(16.0f));
    }
    EXPECT_EQ(Get8(kW + 537), extra_arrived ? 0 : 1);
    EXPECT_EQ(Get8(kW + 536), extra_arrived ? 1 : 0);
    EXPECT_EQ(s.Order().back(), game::kSubmenuAPanelStep);
    // The passes are two loops over the 11 rows, one over the 12 elements of the second column,
    // and the level loop, which runs only when the help box has arrived.
    EXPECT_EQ(heads.Count(game::kSubmenuAPage2Run), 11u + 11u + 12u + (extra_arrived ? 11u : 0u));
  }
}

TEST(SubmenuAPage2, CancelClosesAndTheFifteenthClosingFrameHandsOver) {
  Rows rows({game::kSubmenuAPage2Run});
  LayPage2(2, 1);
  // With a run count of 15 the cancel is ignored without a sound, and 16 is the first count that
  // lets it through. The page is laid locked, which must not stop a cancel.
  Put32(kW + 20, 15);
  Put64(game::kMenuPadWord, kCancel);
  StandIns s;
  AddCallees(s);
  EXPECT_EQ(RunPage(game::kSubmenuAPage2Run), 2u);
  EXPECT_TRUE(s.Calls(game::kSound).empty());
  Put32(kW + 20, 16);
  // A delay that any animation call would count down. It shows that neither the start of the
  // closing nor its later frames touch the twelfth tick.
  Put8(Tick(11) + 35, 9);
  EXPECT_EQ(RunPage(game::kSubmenuAPage2Run), 2u);
  EXPECT_EQ(Sounds(s), std::vector<u32>{1003});
  EXPECT_EQ(Get8(kW + 3), 1);
  for (u32 i = 0; i < 11; ++i) {
    EXPECT_EQ(Get8(Row(i) + 32), 2);
    EXPECT_EQ(Get8(Row(i) + 35), 0);
    EXPECT_EQ(Get8(Tick(i) + 32), 2);
    EXPECT_EQ(Get8(Tick(i) + 35), 0);
  }
  EXPECT_EQ(Get8(Tick(11) + 32), 1);
  EXPECT_EQ(Get8(Tick(11) + 35), 9);
  EXPECT_EQ(Get8(kExtra + 32), 2);
  EXPECT_EQ(Get8(kExtra + 35), 0);
  EXPECT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
  const size_t animated = s.Calls(game::kAnimate).size();
  for (u32 n = 1; n <= 15; ++n) {
    SCOPED_TRACE(n);
    const size_t approaches = s.Calls(game::kMoveToward).size();
    // At the hand-over page 2 answers 1 and writes both window layouts, because page 1's prepare
    // does not write them. Until then record 0 must still be poison, since changing it earlier
    // would alter a window that is still closing.
    EXPECT_EQ(RunPage(game::kSubmenuAPage2Run), n < 15 ? 2u : 1u);
    ASSERT_EQ(s.Calls(game::kMoveToward).size(), approaches + 11);
    EXPECT_EQ(s.Calls(game::kMoveToward).back().fpr[0], Bits(0.0f));
    if (n < 15) {
      EXPECT_EQ(Get32(kP), 0xEEEEEEEEu);
    }
  }
  // Each closing frame animates 23 elements: 11 rows, 11 ticks and the help box.
  ASSERT_EQ(s.Calls(game::kAnimate).size(), animated + 15 * 23);
  EXPECT_EQ(s.Calls(game::kAnimate).back().Arg(0), kExtra);
  ExpectLayout(kP, 164, 24, 464, 40, 10);
  ExpectLayout(kP + 80, 16, 408, 624, 424, 11);
  EXPECT_EQ(Get8(Tick(11) + 35), 9);  // the pulse source is not animated while closing
}

TEST(SubmenuAPage2, ClosingWaitsForAllTwentyTwoRowElements) {
  Rows rows({game::kSubmenuAPage2Run});
  LayPage2(2);
  // A counter of 20 is already past the limit, and the stuck element is the last of the 22. A wait
  // that checked only the rows, or stopped one tick short, would hand over here and overwrite the
  // poisoned layout.
  Put8(kW + 3, 20);
  for (u32 i = 0; i < 11; ++i) {
    LayElement(Row(i), 2, 1);
    LayElement(Tick(i), 2, 1);
  }
  StandIns s;
  AddCallees(s, {Tick(10)});
  EXPECT_EQ(RunPage(game::kSubmenuAPage2Run), 2u);
  EXPECT_EQ(Get8(kW + 3), 21);
  EXPECT_EQ(Get16(kP + 78), 0xEEEE);
  EXPECT_EQ(Get32(kP), 0xEEEEEEEEu);
}

// ---- page 3's run routine ----

void LayPage3(i16 cursor, u8 lock = 0) {
  LayWork(3);
  Put16(kW + 4432, static_cast<u16>(cursor - 1));
  Put16(kW + 4434, static_cast<u16>(cursor));
  Put8(kW + 4440, 1);
  Put8(kW + 4441, lock);
  // 0x77 is no item number, so the byte shows whether a confirm has stored anything.
  Put8(kS + 23, 0x77);
  for (u32 i = 0; i < 7; ++i) LayElement(Item(i), 1, 5);
}

TEST(SubmenuAPage3, CursorWrapsAndConfirmStoresTheItem) {
  Rows rows({game::kSubmenuAPage3Run});
  struct Case {
    const char* name;
    i16 cursor;
    u64 pad;
    u8 lock;
    i16 cursor_after;
    std::vector<u32> sounds;
    u8 choice;
  };
  // The moves match (cursor + 5) % 7 + 1 for up and cursor % 7 + 1 for down. Confirm stores cursor
  // - 1 in one byte, so item 4 gives 3 and cursor 0 gives 255. Up with confirm from 1 wraps to 7
  // first and then stores 6.
  const Case cases[] = {
      {"up at 1", 1, kUp, 0, 7, {1001}, 0x77},
      {"down at 7", 7, kDown, 0, 1, {1001}, 0x77},
      {"down at 2", 2, kDown, 0, 3, {1001}, 0x77},
      {"up at 0", 0, kUp, 0, 6, {1001}, 0x77},
      {"down at 0", 0, kDown, 0, 1, {1001}, 0x77},
      {"up and down", 4, kUp | kDown, 0, 4, {1001, 1001}, 0x77},
      {"confirm at 4", 4, kConfirm, 0, 4, {1002}, 3},
      {"confirm at 0", 0, kConfirm, 0, 0, {1002}, 255},
      {"up and confirm", 1, kUp | kConfirm, 0, 7, {1001, 1002}, 6},
      {"locked", 4, kUp | kDown | kConfirm, 1, 4, {}, 0x77},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayPage3(k.cursor, k.lock);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddCallees(s);
    MemorySnapshot settings({{kS, 32}});
    EXPECT_EQ(RunPage(game::kSubmenuAPage3Run), 3u);
    EXPECT_EQ(static_cast<i16>(Get16(kW + 4434)), k.cursor_after);
    if (k.lock == 0 && (k.pad & (kUp | kDown)) != 0) {
      EXPECT_EQ(static_cast<i16>(Get16(kW + 4432)), k.cursor_after - 1);
    }
    EXPECT_EQ(Sounds(s), k.sounds);
    EXPECT_EQ(Get8(kS + 23), k.choice);
    EXPECT_EQ(settings.ChangesOutside({{kS + 23, 1}}), "");
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(Get8(Item(i) + 34), k.cursor_after == static_cast<i16>(i + 1) ? 1 : 0) << i;
    EXPECT_EQ(s.Calls(game::kAnimate).size(), 7u);
    ASSERT_EQ(s.Calls(game::kSubmenuAPanelStep).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSubmenuAPanelStep)[0].Arg(0), kW);
    // This holds for the locked case too: input is judged by the lock as it was on entry, and the
    // lock is worked out anew later in the same call.
    EXPECT_EQ(Get8(kW + 4441), 0);
    EXPECT_EQ(Get8(kW + 4440), 1);
  }
}

TEST(SubmenuAPage3, CancelThenHandOverOnTheFifteenthClosingCall) {
  Rows rows({game::kSubmenuAPage3Run});
  LayPage3(3, 1);
  // The largest count proves that the comparison with 15 is unsigned; read as signed it would be
  // -1 and the cancel would be refused.
  Put32(kW + 20, 0xFFFFFFFF);
  Put64(game::kMenuPadWord, kConfirm | kCancel);
  LayElement(Item(6), 1, 0, 4);  // still arriving: cancel is not locked
  StandIns s;
  AddCallees(s);
  EXPECT_EQ(RunPage(game::kSubmenuAPage3Run), 3u);
  EXPECT_EQ(Sounds(s), std::vector<u32>{1003});
  EXPECT_EQ(Get8(kS + 23), 0x77);
  EXPECT_EQ(Get8(kW + 3), 1);
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_EQ(Get8(Item(i) + 32), 2);
    EXPECT_EQ(Get8(Item(i) + 35), 0);
  }
  EXPECT_TRUE(s.Calls(game::kAnimate).empty());
  EXPECT_TRUE(s.Calls(game::kSubmenuAPanelStep).empty());
  EXPECT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
  // The sixteenth call shows that the answer stays 1 if the routine is run again after the
  // hand-over. The pad word still holds confirm and cancel throughout, and the single sound at the
  // end shows that input is not read while closing.
  for (u32 n = 1; n <= 16; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(RunPage(game::kSubmenuAPage3Run), n < 15 ? 3u : 1u);
    if (n < 15) {
      EXPECT_EQ(Get32(kP), 0xEEEEEEEEu);
    }
  }
  ExpectLayout(kP, 164, 24, 464, 40, 10);
  ExpectLayout(kP + 80, 16, 408, 624, 424, 11);
  EXPECT_EQ(s.Calls(game::kAnimate).size(), 16u * 7u);
  EXPECT_TRUE(s.Calls(game::kSubmenuAPanelStep).empty());
  EXPECT_TRUE(s.Calls(game::kSound).size() == 1);
}

TEST(SubmenuAPage3, ArrivingItemsKeepTheInputLocked) {
  Rows rows({game::kSubmenuAPage3Run});
  // The page is laid unlocked with one item still waiting, so the lock has to come back on: it
  // follows the state of the items each frame and is not just released once.
  LayPage3(1, 0);
  LayElement(Item(3), 1, 0, 2);
  Put8(Item(0) + 34, 3);
  StandIns s;
  AddCallees(s);
  EXPECT_EQ(RunPage(game::kSubmenuAPage3Run), 3u);
  EXPECT_EQ(Get8(kW + 4441), 1);
  EXPECT_EQ(Get8(kW + 4440), 0);
  EXPECT_EQ(Get8(Item(0) + 34), 3);  // a running pulse on the current item is kept
  EXPECT_EQ(Get8(Item(3) + 35), 1);
}

// ---- draw routines ----

TEST(SubmenuAPages, BoxDrawsLabelEachBoxInItsAlpha) {
  Rows rows({game::kSubmenuAPage1Draw, game::kSubmenuAPage3Draw});
  // Pages 1 and 3 share one drawing pattern and differ in the number of elements, the table of
  // text pointers, the word holding the depth, and where their elements lie. Page 2 also draws
  // ticks and help texts and has its own test.
  struct Page {
    u32 draw, count, texts, depth;
    u32 (*element)(u32);
  };
  for (const Page& pg : {Page{game::kSubmenuAPage1Draw, 2, 0x00428710, 0x004403AC, Entry},
                         Page{game::kSubmenuAPage3Draw, 7, 0x00428748, 0x004403B8, Item}}) {
    SCOPED_TRACE(pg.draw);
    LayWork(1);
    PutWords(game::kTextColour, {11, 22, 33});
    PutF32(pg.depth, 0.25f);
    for (u32 k = 0; k < pg.count; ++k) {
      Put32(pg.texts + 4 * k, 0x00650000 + 0x100 * k);
      PutF32(pg.element(k) + 16, 16.0f + static_cast<float>(k));
      PutF32(pg.element(k) + 20, 56.5f + 30.0f * static_cast<float>(k));
      Put32(pg.element(k) + 76, 0);
    }
    StandIns s;
    // The box drawer of element k sets its alpha to 10 + k, so the label shows the alpha as drawn.
    s.Add(game::kBoxDrawer, [](Context& c) {
      const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
      // The items lie above the entries in the area, so the comparison picks the array to count
      // from. Entry(1), for example, gives index 160 / 160 = 1 and alpha 11.
      Put32(e + 76, 10 + (e - (e >= Item(0) ? Item(0) : Entry(0))) / 160);
    });
    s.Add(game::kSmallText);
    // The colour is captured at the time of the call because the routine builds it in one stack
    // slot, which the next label overwrites.
    s.Capture(game::kSmallText, {StandIns::AtRegister(lifted::kA2, 16)});
    Call(pg.draw);
    ASSERT_EQ(s.Calls(game::kSmallText).size(), pg.count);
    ASSERT_EQ(s.Order().size(), 2 * pg.count);
    for (u32 k = 0; k < pg.count; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(s.Order()[2 * k], game::kBoxDrawer);
      EXPECT_EQ(s.Calls(game::kBoxDrawer)[k].Arg(0), pg.element(k));
      EXPECT_EQ(s.Calls(game::kBoxDrawer)[k].Ra(), pg.draw + 16);
      const RecordedCall& t = s.Calls(game::kSmallText)[k];
      EXPECT_EQ(t.Arg(0), 0x00650000 + 0x100 * k);
      EXPECT_EQ(t.Arg(1), 255u);
      EXPECT_EQ(t.Arg(2) % 16, 0u);
      EXPECT_EQ(t.Arg(2), kTestSp - 16);
      EXPECT_EQ(WordsOf(t.windows[0]), (std::vector<u32>{11, 22, 33, 10 + k}));
      // A label sits 8 to the right of its box's corner and 5 below it: 16 + 8 = 24 and 56.5 + 5 =
      // 61.5.
      EXPECT_EQ(t.fpr[0], Bits(24.0f + static_cast<float>(k)));
      EXPECT_EQ(t.fpr[1], Bits(61.5f + 30.0f * static_cast<float>(k)));
      EXPECT_EQ(t.fpr[2], Bits(0.25f));
      EXPECT_EQ(t.Ra(), pg.draw + 24);
    }
  }
}

TEST(SubmenuAPages, FrameDrawsFrameEveryElement) {
  Rows rows({game::kSubmenuAPage1Frames, game::kSubmenuAPage2Frames, game::kSubmenuAPage3Frames});
  std::vector<u64> page1 = {Entry(0), Entry(1)}, page2, page3;
  // Page 2 frames a row and its tick in the same pass, which is why 22 frames come from only 11
  // loop passes. The twelfth tick and the help box get no frame.
  for (u32 i = 0; i < 11; ++i) {
    page2.push_back(Row(i));
    page2.push_back(Tick(i));
  }
  for (u32 i = 0; i < 7; ++i) page3.push_back(Item(i));
  struct Page {
    u32 frames;
    std::vector<u64> elements;
  };
  for (const Page& pg : {Page{game::kSubmenuAPage1Frames, page1}, Page{game::kSubmenuAPage2Frames, page2},
                         Page{game::kSubmenuAPage3Frames, page3}}) {
    LayWork(1);
    StandIns s;
    s.Add(game::kFrameDrawer, StandIns::Returns(0x4242));
    MemorySnapshot snap({{kW, 5568}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, pg.frames);
    ASSERT_EQ(heads.Count(pg.frames), pg.frames == game::kSubmenuAPage2Frames ? 11u : pg.elements.size());
    ASSERT_EQ(s.Calls(game::kFrameDrawer).size(), pg.elements.size());
    for (size_t k = 0; k < pg.elements.size(); ++k) EXPECT_EQ(s.Calls(game::kFrameDrawer)[k].Arg(0), pg.elements[k]);
    // The routine sets no result of its own, so the last frame drawer's answer is still in the
    // register.
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x4242u);
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(SubmenuAPage2, DrawShowsLabelsTicksAndFadedHelpTexts) {
  Rows rows({game::kSubmenuAPage2Draw});
  LayWork(2);
  PutWords(game::kTextColour, {1, 2, 3});
  PutWords(game::kListColours, {7, 8, 9});
  PutF32(0x004403B0, 0.5f);
  PutF32(0x004403B4, 0.75f);
  // Levels and the help box's alpha give the help texts' alphas: the smaller
  // one, the level truncated toward zero and saturated.
  const float levels[11] = {127.9f, 128.0f, 0.0f, -5.5f, 3.0e9f, -3.0e9f, 16.0f, 64.0f, 1.0f, 0.9f, 100.0f};
  const i32 box_alpha = 60;
  // Worked through with a box alpha of 60: 127.9 becomes 127 and is cut to 60, -5.5 becomes -5 and
  // wins as the smaller, 0.9 becomes 0, and 3.0e9 saturates at the largest integer and is cut to
  // 60. Negative results go to the drawer as they are.
  const i32 alphas[11] = {60, 60, 0, -5, 60, static_cast<i32>(0x80000000), 16, 60, 1, 0, 60};
  for (u32 i = 0; i < 11; ++i) {
    PutF32(kW + 4384 + 4 * i, levels[i]);
    Put32(0x00428718 + 4 * i, 0x00650000 + 0x10 * i);
    Put32(0x00428768 + 4 * i, 0x00660000 + 0x10 * i);
    PutF32(Row(i) + 16, 16.0f);
    PutF32(Row(i) + 20, 56.0f + 30.0f * static_cast<float>(i));
    Put32(Row(i) + 76, 100 + i);
  }
  PutF32(kExtra + 16, 16.0f);
  PutF32(kExtra + 20, 396.0f);
  Put32(kExtra + 76, static_cast<u32>(box_alpha));
  StandIns s;
  s.Add(game::kBoxDrawer);
  s.Add(game::kSmallText);
  s.Add(game::kTextPicture);
  s.Capture(game::kSmallText, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  MemorySnapshot snap({{kW, 5568}});
  EXPECT_EQ(Call(game::kSubmenuAPage2Draw, {}, Returns::kWord).v0, 0u);
  std::vector<u32> order;
  // Each row draws its box, its label and its tick box, then comes the help box, then all eleven
  // help texts. Texts with an alpha of zero or less are still drawn, so visibility rests on the
  // alpha alone.
  for (u32 i = 0; i < 11; ++i) order.insert(order.end(), {game::kBoxDrawer, game::kSmallText, game::kBoxDrawer});
  order.push_back(game::kBoxDrawer);
  for (u32 i = 0; i < 11; ++i) order.push_back(game::kTextPicture);
  ASSERT_EQ(s.Order(), order);
  for (u32 i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Calls(game::kBoxDrawer)[2 * i].Arg(0), Row(i));
    EXPECT_EQ(s.Calls(game::kBoxDrawer)[2 * i + 1].Arg(0), Tick(i));
    const RecordedCall& t = s.Calls(game::kSmallText)[i];
    EXPECT_EQ(t.Arg(0), 0x00650000 + 0x10 * i);
    EXPECT_EQ(WordsOf(t.windows[0]), (std::vector<u32>{1, 2, 3, 100 + i}));
    EXPECT_EQ(t.fpr[0], Bits(24.0f));
    EXPECT_EQ(t.fpr[1], Bits(61.0f + 30.0f * static_cast<float>(i)));
    EXPECT_EQ(t.fpr[2], Bits(0.5f));
    const RecordedCall& p = s.Calls(game::kTextPicture)[i];
    EXPECT_EQ(p.Arg(0), 0x00660000 + 0x10 * i);
    EXPECT_EQ(p.Arg(1), 255u);
    EXPECT_EQ(p.Arg(2), 1u);
    EXPECT_EQ(p.Arg(3), kTestSp - 16);
    EXPECT_EQ(WordsOf(p.windows[0]), (std::vector<u32>{7, 8, 9, static_cast<u32>(alphas[i])}));
    // All help texts share one place, 16 right of and 4 below the help box's corner, so the fading
    // levels let one text cross over into the next.
    EXPECT_EQ(p.fpr[0], Bits(32.0f));
    EXPECT_EQ(p.fpr[1], Bits(400.0f));
    EXPECT_EQ(p.fpr[2], Bits(0.75f));
    EXPECT_EQ(p.Ra(), game::kSubmenuAPage2Draw + 48);
  }
  EXPECT_EQ(s.Calls(game::kBoxDrawer)[22].Arg(0), kExtra);
  EXPECT_EQ(s.Calls(game::kBoxDrawer)[22].Ra(), game::kSubmenuAPage2Draw + 40);
  EXPECT_EQ(snap.Describe(), "");
}

// ---- the submenu run as its frame loop runs it ----

// Submenu A's pages laid into its page table at their real routines; the load-step counts 1.
void LayPageTable() {
  // A table row is six words: load step, prepare, windows, run, draw and frames. Rows are 24 bytes
  // apart, and only page 1 has a load step; the other two hold 0 there.
  PutWords(0x004287B0, {0x00265978, game::kSubmenuAPage1Prepare, game::kSubmenuAPage1Windows, game::kSubmenuAPage1Run,
                        game::kSubmenuAPage1Draw, game::kSubmenuAPage1Frames});
  PutWords(0x004287C8, {0, game::kSubmenuAPage2Prepare, game::kSubmenuAPage2Windows, game::kSubmenuAPage2Run,
                        game::kSubmenuAPage2Draw, game::kSubmenuAPage2Frames});
  PutWords(0x004287E0, {0, game::kSubmenuAPage3Prepare, game::kSubmenuAPage3Windows, game::kSubmenuAPage3Run,
                        game::kSubmenuAPage3Draw, game::kSubmenuAPage3Frames});
  PutWords(0x00428704, {1, 1, 1});
}

TEST(SubmenuAChain, PageOneToPageTwoAndBackFrameByFrame) {
  Rows rows({game::kSubmenuADriver,
             game::kSubmenuASetUp,
             game::kSubmenuADraw,
             0x00265978,
             game::kSubmenuAPage1Prepare,
             game::kSubmenuAPage1Windows,
             game::kSubmenuAPage1Run,
             game::kSubmenuAPage1Draw,
             game::kSubmenuAPage1Frames,
             game::kSubmenuAPage2Prepare,
             game::kSubmenuAPage2Windows,
             game::kSubmenuAPage2Run,
             game::kSubmenuAPage2Draw,
             game::kSubmenuAPage2Frames,
             game::kSubmenuAPanelStep,
             game::kSubmenuAPanelDraw,
             game::kZeroFill,
             game::kElementInit,
             game::kSetKeyRepeat,
             game::kInputPort});
  // LayWork is not used here: the area is left as poison so that the submenu's own set-up, run by
  // the first driver frame, has to fill in what the pages need.
  Poison(kW, 5568 + 256, 0xCD);
  Poison(kP, 160, 0xEE);
  Poison(kS, 32, 0);
  Put32(0x00440B9C, kW);
  Put32(0x00441160, 0);
  Put32(game::kALayouts, kP);
  Put32(game::kSettings, kS);
  Put32(game::kLoadBufferWord, kBuffer);
  Put32(game::kReadDone, 0);
  Put64(game::kMenuPadWord, 0);
  LayPageTable();
  StandIns s;
  AddAnimator(s);
  for (u32 a :
       {game::kSound, game::kCloseWindows, game::kMoveToward, game::kWindow, game::kInputReset, game::kPictureUpload,
        game::kReadFile, game::kBoxDrawer, game::kFrameDrawer, game::kSmallText, game::kTextPicture, game::kHudText})
    s.Add(a);
  // Polling ends the read at once by making the done word nonzero, so the second frame can already
  // go on to the prepare routine.
  s.Add(game::kPoll, [](Context&) { Put32(game::kReadDone, 1997); });
  u32 frames = 0;
  // One frame of the loop: the driver, then the draw step's two passes.
  const auto frame = [&frames](u64 pad = 0) {
    ++frames;
    Put64(game::kMenuPadWord, pad);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kSubmenuADriver);
    for (u32 pass = 0; pass < 2; ++pass) {
      Context draw = NewGuestContext();
      SetArgs(draw, {pass, 1});
      CallGuest(draw, game::kSubmenuADraw);
    }
  };
  // Frame 1: set-up, page 1, its file's read started; frame 2: the read has ended, prepared and run.
  frame();
  EXPECT_EQ(Get32(0x00441160), 1u);
  EXPECT_EQ(s.Calls(game::kReadFile).size(), 1u);
  EXPECT_TRUE(s.Calls(game::kBoxDrawer).empty());  // no page drawn yet, the panel not started
  EXPECT_TRUE(s.Calls(game::kHudText).empty());
  frame();
  EXPECT_EQ(Get8(kW + 2), 1);
  EXPECT_EQ(Get8(kW + 18), 0);
  EXPECT_EQ(s.Calls(game::kPictureUpload).size(), 2u);
  EXPECT_EQ(Get8(kW + 16), 1);  // the panel has opened: the text screen is drawn
  EXPECT_EQ(s.Calls(game::kHudText).size(), 2u);
  // Entries arrive; the windows open on page 1's 6th and 12th frames.
  while (Get8(kW + 201) != 0) {
    // The bound turns a lock that never opens into a failure instead of an endless loop.
    ASSERT_LT(frames, 40u);
    frame();
  }
  while (Get32(kW + 24) < 12) frame();
  ASSERT_EQ(s.Calls(game::kWindow).size(), 2u);
  EXPECT_EQ(s.Calls(game::kWindow)[0].Arg(0), kP);
  EXPECT_EQ(s.Calls(game::kWindow)[1].Arg(0), kP + 80);
  // Confirm on entry 1: the closing runs 15 frames, then page 2 starts.
  frame(kConfirm);
  EXPECT_EQ(Get8(kW + 5), 2);
  for (int n = 0; n < 15; ++n) frame();
  // The next page is only requested at this point, in byte 1. The current page in byte 0 changes
  // in the following frame, which also clears the prepared flag in byte 2.
  EXPECT_EQ(Get8(kW + 1), 2);
  EXPECT_EQ(Get8(kW + 0), 1);
  frame();  // the page change and page 2's every-frame routine; no load step
  EXPECT_EQ(Get8(kW + 0), 2);
  EXPECT_EQ(Get8(kW + 2), 0);
  frame();  // prepared and run
  EXPECT_EQ(Get8(kW + 2), 1);
  ExpectLayout(kP, 164, 24, 464, 40, 10);
  while (Get8(kW + 537) != 0) {
    ASSERT_LT(frames, 200u);
    frame();
  }
  // Down twice, then confirm ticks row 3.
  frame(kDown);
  frame(kDown);
  frame(kConfirm);
  EXPECT_EQ(Get16(kW + 530), 3);
  // Two downs take the cursor from 1 to 3, and row 3 is bit 2 of the mask, so 0x4.
  EXPECT_EQ(Get32(kS + 28), 0x4u);
  // No extra wait is needed before this cancel: the frames spent waiting for the lock have already
  // taken the run count past 15.
  frame(kCancel);
  EXPECT_EQ(Get8(kW + 3), 1);
  for (int n = 0; n < 15; ++n) frame();
  EXPECT_EQ(Get8(kW + 1), 1);
  frame();  // back on page 1: its load step reads nothing now
  frame();
  EXPECT_EQ(Get8(kW + 0), 1);
  EXPECT_EQ(Get8(kW + 2), 1);
  EXPECT_EQ(s.Calls(game::kReadFile).size(), 1u);
  EXPECT_EQ(s.Calls(game::kPictureUpload).size(), 2u);
  EXPECT_EQ(Get16(kW + 530), 1);  // page 1's prepare reset page 2's cursor
  EXPECT_EQ(Get16(kW + 194), 1);  // page 1's own cursor kept
  // In order: the confirm on page 1, two moves and the tick on page 2, and the cancel there.
  EXPECT_EQ(Sounds(s), (std::vector<u32>{1002, 1001, 1001, 1002, 1003}));
  EXPECT_EQ(s.Calls(game::kCloseWindows).size(), 2u);
  // Cancel on page 1 once its run count is above 15: the panel leaves with the entries, and the
  // leave request for the submenu's screen handler is set 15 frames later; page 1 stays current.
  while (Get32(kW + 20) <= 15) frame();
  frame(kCancel);
  EXPECT_EQ(Get8(kW + 64), 2);
  // Fourteen closing frames must not be enough, and the next one sets the request, the same count
  // of 15 as for a page change.
  for (int n = 0; n < 14; ++n) frame();
  EXPECT_EQ(Get8(kW + 4), 0);
  frame();
  EXPECT_EQ(Get8(kW + 4), 1);
  EXPECT_EQ(Get8(kW + 1), 1);
  EXPECT_EQ(Sounds(s).back(), 1003u);
  // This word ends up just past the 5568-byte area, and the poison beyond it is intact, so nothing
  // in the whole run wrote outside the area at its end.
  EXPECT_EQ(Get32(0x00441640), kW + 5568);
  EXPECT_EQ(GetBytes(kW + 5568, 256), std::vector<u8>(256, 0xCD));
}

}  // namespace
}  // namespace zo2zori::testing
