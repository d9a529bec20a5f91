// The text page panel at its interface: the 144-byte record over poison from a layout, the
// release of a live panel at creation, the refusals (page counts outside 1 to 20, a failed claim),
// the update as a table of single frames (page moves with wrap-around, the input gate, the
// close-all word, the fades) and the draw's text block on the stack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Copies four bytes in host order and does no bounds check, so offset + 4 must stay within the
// vector.
void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

// Fills the block with 0x77 first, so a byte that creation copies from outside the set fields
// shows up in the record. The twenty page words run from 36 to 115, right up to the three bytes at
// 116 to 118, so a 21st entry would overlap them.
u32 LayLayout(FixtureHeap& heap, i32 count, float length, i32 slot_request) {
  const u32 l = heap.Alloc(128);
  Poison(l, 128, 0x77);
  // The fourth component is 9 on purpose: the record must hold 0 at offset 12, which shows that it
  // is not taken from the layout.
  PutVec(l, 100, 150, 200, 9);
  PutF32(l + 16, 30);
  PutF32(l + 20, 40);
  PutF32(l + 24, length);
  Put32(l + 28, static_cast<u32>(count));
  Put32(l + 32, static_cast<u32>(slot_request));
  for (u32 j = 0; j < 20; ++j) Put32(l + 36 + 4 * j, 0x00A00000 + 0x10 * j);
  Put8(l + 116, 3);
  Put8(l + 117, 2);
  Put8(l + 118, 5);
  return l;
}

TEST(TextPage, CreationFillsTheRecordByteForByte) {
  Rows rows({game::kTextList});
  StandIns s;
  FixtureHeap heap;
  // A length of 16 must become 8 at record offset 36. That is the amount the cross-fade moves per
  // frame in the update table, and 128 / 8 = 16 frames.
  const u32 l = LayLayout(heap, 3, 16, -60);
  const u32 r = heap.Alloc(144);
  Poison(r, 144, 0xCD);
  Put32(game::kTextPageWord, 0);
  s.Add(game::kSlotAllocate, StandIns::Returns(61));
  s.Add(game::kAllocate, StandIns::Returns(r));
  Call(game::kTextList, {l});
  // The expected image starts as poison, so bytes not set below must stay untouched: 16 to 19, 49,
  // 55, 140 to 143, and the page words from 68 on, since only three of twenty pages are in use.
  std::vector<u8> b(144, 0xCD);
  const float f[][2] = {{0, 100}, {4, 150}, {8, 200}, {12, 0}, {28, 0}, {32, 0}, {36, 8}, {40, 30}, {44, 40}};
  for (const auto& t : f) Word(b, static_cast<u32>(t[0]), Bits(t[1]));
  // The record keeps the slot that the claim returned, 61, and not the requested -60. The three
  // handler words are indexed by the same number.
  Word(b, 20, 61);
  Word(b, 24, 3);
  b[48] = 0;
  b[50] = 2;
  b[51] = 5;
  b[52] = 0;
  b[53] = 0;
  b[54] = 0;
  for (u32 j = 0; j < 3; ++j) Word(b, 56 + 4 * j, 0x00A00000 + 0x10 * j);
  b[136] = 3;
  b[137] = 1;
  b[138] = 0;
  b[139] = 0;
  EXPECT_EQ(GetBytes(r, 144), b);
  EXPECT_EQ(Get32(game::kTextPageWord), r);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 61), game::kPageUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 61), game::kPageDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 61), 0x001CAF80u);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(static_cast<i64>(s.Calls(game::kSlotAllocate)[0].Arg(0)), -60) << "sign-extended";
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 144u);
}

TEST(TextPage, CreationReleasesALivePanelFirst) {
  Rows rows({game::kTextList});
  StandIns s;
  FixtureHeap heap;
  const u32 l = LayLayout(heap, 1, 16, 70);
  const u32 old = heap.Alloc(144);
  Put32(old + 20, 70);
  // Non-zero values mark slot 70 as occupied, so the zero seen during the claim can only come from
  // the release.
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 4 * 70, 0x1234);
  Put32(game::kTextPageWord, old);
  const u32 r = heap.Alloc(144);
  s.Add(game::kHeapFree);
  // The checks run inside the claim because the new panel gets slot 70 again. After the call its
  // own handlers and record pointer are in place, and the cleared state in between could no longer
  // be seen.
  s.Add(game::kSlotAllocate, [](lifted::Context& c) {
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 70), 0u) << "the old slot is free before the claim";
    EXPECT_EQ(Get32(game::kTextPageWord), 0u);
    c.gpr[lifted::kV0] = 70;
  });
  s.Add(game::kAllocate, StandIns::Returns(r));
  Call(game::kTextList, {l});
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kTextList + 16);
  EXPECT_EQ(Get32(game::kTextPageWord), r);
}

TEST(TextPage, CreationRefusesBadLayoutsAndAFailedClaim) {
  Rows rows({game::kTextList});
  struct Case {
    const char* what;
    i32 count;
    // The claim result is a usable slot in the three count cases, so there the refusal must come
    // from the count alone. 0xFFFFFFFF is the failed claim, tried with a valid count of 2.
    u32 claim, block;
  };
  const Case cases[] = {{"no pages", 0, 61, 0x100000},
                        {"21 pages", 21, 61, 0x100000},
                        {"negative count", -1, 61, 0x100000},
                        {"slot taken", 2, 0xFFFFFFFF, 0x100000}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    StandIns s;
    FixtureHeap heap;
    const u32 l = LayLayout(heap, t.count, 16, 61);
    Put32(game::kTextPageWord, 0);
    Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
    // Taken after the poison, so a handler word written before the refusal counts as a change, as
    // does a new value in the page word.
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}, {game::kTextPageWord, 4}});
    s.Add(game::kSlotAllocate, StandIns::Returns(t.claim));
    s.Add(game::kAllocate, StandIns::Returns(t.block));
    Call(game::kTextList, {l});
    EXPECT_EQ(before.ChangesOutside({}), "");
    // The slot is claimed before memory is requested, so a failed claim leaves no block to give
    // back.
    EXPECT_TRUE(s.Calls(game::kAllocate).empty());
  }
}

// State before and after one frame. A move of 1 goes to the next page and 2 to the previous one; 0
// means none is pending. During a cross-fade the shown page loses alpha while the selected page
// gains it, and at the end the selected page becomes the shown one with alpha 128.
struct Page {
  u8 move, cross_fading, shown, selected, close_request, finished;
  float shown_alpha, selected_alpha;
};

// Each row runs exactly one update on a new record. Both fades clamp: in the last row 4 - 8 stops
// at 0 and 124 + 8 stops at 128, which ends the cross-fade; in the finishing row 10 - 16 stops at
// 0 and sets the finished byte.
TEST(TextPage, UpdateFrameTable) {
  Rows rows({game::kPageUpdate});
  struct Case {
    const char* what;
    u64 pad;
    u8 dialog, state;
    i32 focus_group, focus_value;
    u32 close_all, decided;
    i32 count;
    Page before, after;
  };
  constexpr u64 kDown = 0x40, kUp = 0x10, kTriangle = 0x10000000, kConfirm = 0x20000000;
  // A settled panel on page 2. With four pages Down selects 3; with three it wraps to 0. In both
  // rows the first fade step happens in the same frame, hence 120 and 8.
  const Page shown2{0, 0, 2, 2, 0, 0, 128, 0};
  // clang-format off
  const Case cases[] = {
      {"Down moves on", kDown, 0, 1, 2, 5, 0, 0, 4, shown2, {0, 1, 2, 3, 0, 0, 120, 8}},
      {"Down on the last page wraps", kDown, 0, 1, 2, 5, 0, 0, 3, shown2, {0, 1, 2, 0, 0, 0, 120, 8}},
      {"Up on page 0 wraps", kUp, 0, 1, 2, 5, 0, 0, 3, {0, 0, 0, 0, 0, 0, 128, 0}, {0, 1, 0, 2, 0, 0, 120, 8}},
      {"one page: Up stays on 0 and cross-fades", kUp, 0, 1, 2, 5, 0, 0, 1, {0, 0, 0, 0, 0, 0, 128, 0},
       {0, 1, 0, 0, 0, 0, 120, 8}},
      {"Down waits for the state byte", kDown, 0, 0, 2, 5, 0, 0, 4, shown2, {1, 0, 2, 2, 0, 0, 128, 0}},
      {"triangle with Down: no move", kDown | kTriangle, 0, 1, 2, 5, 0, 0, 4, shown2, shown2},
      {"confirm with Up: no move", kUp | kConfirm, 0, 1, 2, 5, 0, 0, 4, shown2, shown2},
      {"without the focus: no move", kDown, 0, 1, 2, 4, 0, 0, 4, shown2, shown2},
      {"focus group -1: no focus test", kDown, 0, 1, -1, 0, 0, 0, 4, shown2, {0, 1, 2, 3, 0, 0, 120, 8}},
      {"dialog: a pending move is carried out, the fade stands", kDown, 1, 1, 2, 5, 0, 0, 4,
       {2, 0, 2, 2, 0, 0, 128, 0}, {0, 1, 2, 1, 0, 0, 128, 0}},
      {"close-all sets the close request and fades out", 0, 0, 0, 2, 5, 1, 0, 4, shown2,
       {0, 0, 2, 2, 1, 0, 112, 0}},
      {"the close request stays and finishes", 0, 0, 0, 2, 5, 0, 0, 4, {0, 1, 2, 2, 1, 0, 10, 0},
       {0, 1, 2, 2, 1, 1, 0, 0}},
      {"decided under a dialog fades out", 0, 1, 0, 2, 5, 0, 7, 4, {0, 1, 2, 2, 0, 0, 64, 64},
       {0, 1, 2, 2, 0, 0, 48, 48}},
      {"end of the cross-fade", 0, 0, 0, 2, 5, 0, 0, 4, {0, 1, 1, 3, 0, 0, 4, 124}, {0, 0, 3, 3, 0, 0, 128, 0}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    FixtureHeap heap;
    // The closing rows fall by this 16 per frame, 128 to 112 or 64 to 48 on both alphas, while the
    // cross-fade uses the 8 at r + 36.
    PutF32(0x0043FBE0, 16.0f);
    const u32 r = heap.Alloc(144);
    Poison(r, 144, 0xCD);
    Put32(r + 24, static_cast<u32>(t.count));
    PutF32(r + 36, 8.0f);
    // A group of -1 is stored as 0xFF, so the update has to treat the byte as signed or compare it
    // with 0xFF to skip the focus test.
    Put8(r + 50, static_cast<u8>(t.focus_group));
    Put8(r + 51, 5);
    Put8(r + 52, 0);
    // The panel has the focus when this word equals the 5 in byte 51; the row with 4 must ignore
    // Down.
    Put32(game::kCursorCopy + 8, static_cast<u32>(t.focus_value));
    Put8(r + 48, t.before.move);
    Put8(r + 137, t.before.cross_fading);
    Put8(r + 138, t.before.shown);
    Put8(r + 139, t.before.selected);
    Put8(r + 53, t.before.close_request);
    Put8(r + 54, t.before.finished);
    PutF32(r + 28, t.before.shown_alpha);
    PutF32(r + 32, t.before.selected_alpha);
    Put32(game::kTextPageWord, r);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Put8(game::kPartDataState, t.state);
    Put32(game::kLeave, t.close_all);
    Put32(game::kDecided, t.decided);
    const MemorySnapshot before({{r, 144}});
    Call(game::kPageUpdate, {61});
    EXPECT_EQ(Get8(r + 48), t.after.move) << "moveRequest";
    EXPECT_EQ(Get8(r + 137), t.after.cross_fading) << "crossFading";
    EXPECT_EQ(Get8(r + 138), t.after.shown) << "shownPage";
    EXPECT_EQ(Get8(r + 139), t.after.selected) << "selectedPage";
    EXPECT_EQ(Get8(r + 53), t.after.close_request) << "closeRequest";
    EXPECT_EQ(Get8(r + 54), t.after.finished) << "finished";
    EXPECT_EQ(GetF32(r + 28), t.after.shown_alpha);
    EXPECT_EQ(GetF32(r + 32), t.after.selected_alpha);
    // Only the two alphas, the move, close and finished bytes and the three page state bytes may
    // change. Page count, step and focus bytes must survive the frame.
    EXPECT_EQ(before.ChangesOutside({{r + 28, 8}, {r + 48, 1}, {r + 53, 2}, {r + 137, 3}}), "");
  }
}

TEST(TextPage, DrawBuildsItsTextBlockOnTheStack) {
  Rows rows({game::kPageDraw});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  // The 50 bytes are captured at each call because both calls pass the same stack address, and the
  // second text overwrites the first.
  s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 50)});
  s.Add(game::kDrawText);
  FixtureHeap heap;
  const u32 r = heap.Alloc(144);
  Poison(r, 144, 0xCD);
  PutVec(r, 100, 150, 200, 0);
  PutF32(r + 40, 30);
  PutF32(r + 44, 40);
  PutF32(r + 28, 96);
  PutF32(r + 32, 32);
  Put8(r + 136, 3);
  Put8(r + 138, 1);
  Put8(r + 139, 2);
  for (u32 j = 0; j < 3; ++j) Put32(r + 56 + 4 * j, 0x00A00000 + 0x10 * j);
  Put32(game::kTextPageWord, r);
  // Poisons the stack below the test's stack pointer, so fields that the draw leaves unset read
  // back as 0xAB.
  Poison(kTestSp - 0x100, 0x100, 0xAB);
  const CallResult res = Call(game::kPageDraw, {61});
  ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kDrawText, game::kDrawText, game::kCloseSection}));
  const u32 sp = static_cast<u32>(res.ctx.gpr[lifted::kSp]);
  // The shown page is drawn first, page 1 at alpha 96, then the selected page 2 at alpha 32.
  // Position and size are the same in both blocks.
  for (u32 k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const RecordedCall& d = s.Calls(game::kDrawText)[k];
    // The block lies below the stack pointer as it stands after the return, so it belongs to the
    // draw's own frame and is valid only during the call.
    EXPECT_EQ(d.Arg(0), sp - 80);
    EXPECT_EQ(d.Ra(), game::kPageDraw + 24 + 8 * k);
    const std::vector<u8>& w = d.windows[0];
    auto word = [&w](u32 o) { return u32{w[o]} | u32{w[o + 1]} << 8 | u32{w[o + 2]} << 16 | u32{w[o + 3]} << 24; };
    EXPECT_EQ(Float(word(0)), 30.0f);
    EXPECT_EQ(Float(word(4)), 40.0f);
    EXPECT_EQ(Float(word(8)), 1.0f);
    EXPECT_EQ(word(12), 0xABABABABu) << "not written";
    EXPECT_EQ(Float(word(16)), 100.0f);
    EXPECT_EQ(Float(word(20)), 150.0f);
    EXPECT_EQ(Float(word(24)), 200.0f);
    EXPECT_EQ(Float(word(28)), k == 0 ? 96.0f : 32.0f);
    // Only the low byte is checked here, since a read of the whole word would include the poison
    // above it.
    EXPECT_EQ(w[32], 0x48);
    EXPECT_EQ(w[33], 0xAB) << "the rest of the blend word not written";
    EXPECT_EQ(w[36], 0);
    EXPECT_EQ(word(40), 0u);
    EXPECT_EQ(word(44), k == 0 ? 0x00A00010u : 0x00A00020u);
    EXPECT_EQ(w[48], 3);
    EXPECT_EQ(w[49], 1);
  }
}

}  // namespace
}  // namespace zo2zori::testing
