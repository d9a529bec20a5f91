// Tests of hub submenu 2's entry page run routine (generated/guest/lifted_017/0025a3e0.cpp), frame
// by frame: the phase timeline over the running-phase counter, the picture stream held until the
// box is at full alpha, the list taking the pad once the number element is open, confirm and
// cancel leaving the page, and the closing that waits for the stream and restores the screen's
// window layouts. The element, list, sound, window and upload routines are recording stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRun = 0x0025B500;
constexpr u32 kWork = 0x01000040, kTable = 0x00C00000, kScreenState = 0x00E00000;
constexpr u32 kBox = kWork + 13200, kTitle = kWork + 13360, kNumber = kWork + 13744, kList = kWork + 13888;

// Phase lengths 2, 3, 4, 1, 1, 100: phase 0 frames 0-1, 1: 2-4, 2: 5-8, 3: 9, 4: 10, 5: 11-110.
void LayPage(u32 counter, u8 timer = 0) {
  // The timer byte decides the path: at 0 the page runs by its phases, and the closing test passes
  // a non-zero one to enter the closing directly. The other fields are laid so that nothing is
  // left to wait for except the number element.
  Put32(game::kWorkAreaWord, kWork);
  Put32(game::kEntryTableWord, kTable);
  Put32(game::kScreenStateWord, kScreenState);
  Poison(kWork, 14000);
  Poison(kScreenState, 192);
  const u32 lengths[] = {2, 3, 4, 1, 1, 100};
  for (u32 i = 0; i < 6; ++i) Put32(0x00427FD0 + 4 * i, lengths[i]);
  Put8(kWork + 0, 2);
  Put8(kWork + 3, timer);
  Put32(kWork + 20, counter);
  // Byte +19 selects entry 4, whose number is at 528 * 4 + 48 = 2160 in the entry table. Byte +5
  // holds the same 9; a different value there means that the entry's stream is still awaited.
  Put8(kWork + 19, 4);
  Put8(kWork + 5, 9);
  Put8(kTable + 528 * 4 + 48, 9);  // the selected entry's stream is complete
  Put8(kWork + 13184, 0);
  Put32(kBox + 76, 128);
  Put8(kTitle + 65, 1);
  Put8(kNumber + 32, 0);
  Put8(kNumber + 33, 0);
  Put8(kList + 19, 0);
  // Both words start at 0 so that the values written at the end of the closing can be told from
  // what was there.
  Put32(game::kMenuWordE4, 0);
  Put32(game::kSignal, 0);
}

struct PageFrame {
  u32 v0;
  RecordList<u32> heads;
};

// The loop recorder is set up on the context before the call and its heads are copied out while it
// is still in scope. They show how many steps the phase search took, which the return value
// cannot.
PageFrame RunPage(u64 pad) {
  Put64(game::kMenuPadWord, pad);
  Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  PageFrame f;
  {
    LoopHeads loop(ctx);
    f.v0 = static_cast<u32>(CallGuest(ctx, kRun, Returns::kWord).v0);
    f.heads = loop.Heads();
  }
  // The routine's frame is 144 bytes, so this is the caller's f20 at offset 128 of it.
  EXPECT_EQ(Get32(sp - 144 + 128), FloatCanary(20)) << "f20 saved at sp+128";
  return f;
}

void AddStandIns(StandIns& s) {
  for (u32 a : {game::kAnimate, game::kPanelRun, game::kBoxAnimate, game::kListUpdate, game::kStreamUpload,
                game::kSound, game::kCloseWindows})
    s.Add(a);
}

// The phase is found by taking each length off the counter until the rest is smaller than the next
// one. Counter 5 gives 5 - 2 = 3, then 3 - 3 = 0, which is below 4: phase 2, after three search
// steps. A case in phase n therefore expects n + 1 search heads.
TEST(Hub2EntryRun, PhaseTimeline) {
  struct Case {
    const char* name;
    u32 counter;
    u32 alpha;
    u8 title_finished;
    std::vector<u32> order;
    std::vector<u32> heads;
    u64 upload_hold;
  };
  // The second address is expected as a head in phases 2 and 3 only. Phase 1 makes the same box,
  // title and number calls after its upload, but without that head being recorded.
  const u32 search = 0x0025B750, block = 0x0025B814;
  // clang-format off
  const std::vector<Case> cases = {
      {"phase 0", 0, 128, 1, {}, {search}, 0},
      {"phase 0, last frame", 1, 128, 1, {}, {search}, 0},
      {"phase 1 at full alpha", 2, 128, 1,
       {game::kAnimate, game::kStreamUpload, game::kAnimate, game::kPanelRun, game::kBoxAnimate}, {search, search}, 0},
      {"phase 1 fading in holds the picture", 4, 100, 1,
       {game::kAnimate, game::kStreamUpload, game::kAnimate, game::kPanelRun, game::kBoxAnimate}, {search, search}, 1},
      {"phase 1, title not finished", 3, 128, 0, {game::kAnimate, game::kStreamUpload, game::kAnimate, game::kPanelRun},
       {search, search}, 0},
      {"phase 2", 5, 128, 1, {game::kAnimate, game::kPanelRun, game::kBoxAnimate}, {search, search, search, block}, 0},
      {"phase 3", 9, 128, 1, {game::kAnimate, game::kPanelRun, game::kBoxAnimate},
       {search, search, search, search, block}, 0},
      {"phase 4", 10, 128, 1, {}, {search, search, search, search, search}, 0},
      {"phase 5", 50, 128, 1, {}, std::vector<u32>(6, search), 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    LayPage(k.counter);
    Put32(kBox + 76, k.alpha);
    Put8(kTitle + 65, k.title_finished);
    const PageFrame f = RunPage(0);
    EXPECT_EQ(f.v0, 2u);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(f.heads, k.heads);
    if (!s.Calls(game::kStreamUpload).empty()) {
      // The hold argument is 1 while the box's alpha is short of 128 (100 in the fading case) and
      // 0 once it is reached.
      EXPECT_EQ(s.Calls(game::kStreamUpload)[0].Arg(0), k.upload_hold);
      EXPECT_EQ(s.Calls(game::kStreamUpload)[0].Ra(), 0x0025B7E0u);
      EXPECT_EQ(s.Calls(game::kAnimate)[0].Ra(), 0x0025B7B4u);
      // The box's integer alpha is stored as a float for the picture in the same frame.
      EXPECT_EQ(GetF32(kWork + 13992), static_cast<float>(k.alpha));
    }
    if (!s.Calls(game::kPanelRun).empty()) {
      // Phase 1 calls this routine twice, once before the upload and once for the box, so the
      // box's call is taken from the back of the list.
      EXPECT_EQ(s.Calls(game::kAnimate).back().Arg(0), kBox);
      EXPECT_EQ(s.Calls(game::kAnimate).back().Ra(), 0x0025B81Cu);
      EXPECT_EQ(s.Calls(game::kPanelRun)[0].Arg(0), kTitle);
      EXPECT_EQ(s.Calls(game::kPanelRun)[0].Ra(), 0x0025B824u);
    }
    // The number element runs only when the title's finished byte is set; the case with it at 0
    // ends its order at the title.
    if (!s.Calls(game::kBoxAnimate).empty()) {
      EXPECT_EQ(s.Calls(game::kBoxAnimate)[0].Arg(0), kNumber);
      EXPECT_EQ(s.Calls(game::kBoxAnimate)[0].Ra(), 0x0025B838u);
    }
    EXPECT_EQ(Get8(kWork + 13184), 0u) << "the list is not entered";
  }
}

TEST(Hub2EntryRun, ListConfirmAndCancel) {
  struct Case {
    const char* name;
    u8 number_state, number_finished, entered;
    u32 counter;
    u64 pad;
    bool decided;      // the list stand-in sets its decided flag
    bool list_update;  // F_00252D00 called
    u32 sound;         // 0: the page is not left
  };
  const u64 kCancel = 0x40000000, kConfirm = 0x20000000;
  // The list needs the number element in state 1 and finished. Cancel needs the list entered
  // before this frame and a counter above 15: 15 is ignored, 16 is taken. When cancel is taken the
  // list is not updated, so it wins over a confirm in the same frame.
  const std::vector<Case> cases = {
      {"number opening: no list", 0, 1, 0, 20, 0, true, false, 0},
      {"number not finished: no list", 1, 0, 0, 20, 0, true, false, 0},
      {"list updated", 1, 1, 0, 20, 0, false, true, 0},
      {"list confirms", 1, 1, 0, 20, kConfirm, true, true, 1002},
      {"cancel before the list was entered", 1, 1, 0, 20, kCancel, false, true, 0},
      {"cancel in frame 15", 1, 1, 1, 15, kCancel, false, true, 0},
      {"cancel taken", 1, 1, 1, 16, kCancel, false, false, 1003},
      {"cancel wins over a confirm", 1, 1, 1, 40, kCancel | kConfirm, true, false, 1003},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    if (k.decided) s.Add(game::kListUpdate, [](Context&) { Put8(kList + 19, 1); });
    LayPage(k.counter);
    Put8(kNumber + 32, k.number_state);
    Put8(kNumber + 33, k.number_finished);
    Put8(kWork + 13184, k.entered);
    const PageFrame f = RunPage(k.pad);
    EXPECT_EQ(f.v0, 2u) << "the state holds";
    ASSERT_EQ(s.Calls(game::kListUpdate).size(), k.list_update ? 1u : 0u);
    if (k.list_update) {
      EXPECT_EQ(s.Calls(game::kListUpdate)[0].Arg(0), kList);
      EXPECT_EQ(s.Calls(game::kListUpdate)[0].Arg(1), kNumber);
      EXPECT_EQ(s.Calls(game::kListUpdate)[0].Ra(), 0x0025B868u);
      // The entered flag is set in the frame that first updates the list, so a cancel pressed in
      // that very frame is not taken.
      EXPECT_EQ(Get8(kWork + 13184), 1u);
    }
    if (k.sound == 0) {
      EXPECT_TRUE(s.Calls(game::kSound).empty());
      // A timer still at 0 means that the closing has not begun.
      EXPECT_EQ(Get8(kWork + 3), 0u);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kSound).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), k.sound);
    EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 127u);
    // Confirm and cancel share one sound call, so both expect the same return address and differ
    // in the sound number alone.
    EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), 0x0025B8A0u);
    ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
    EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
    EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 10u);
    EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Ra(), 0x0025B8BCu);
    // Leaving puts the box, the title and the number element in state 2 together, and the timer at
    // 1 sends the next call down the closing path.
    EXPECT_EQ(Get8(kBox + 32), 2u);
    EXPECT_EQ(Get8(kTitle + 64), 2u);
    EXPECT_EQ(Get8(kNumber + 32), 2u);
    EXPECT_EQ(Get8(kWork + 3), 1u);
    // This head is recorded on the cancel path only, which tells the two ways of leaving apart.
    const u32 cancel_heads = static_cast<u32>(std::count(f.heads.begin(), f.heads.end(), 0x0025B898u));
    EXPECT_EQ(cancel_heads, k.sound == 1003 ? 1u : 0u);
  }
}

TEST(Hub2EntryRun, ClosingWaitsForTheStreamAndFifteenFrames) {
  struct Case {
    const char* name;
    u8 timer;
    u8 complete;  // byte +5 (the entry's number is 9)
    u32 v0;
    u8 timer_after;
  };
  // The page ends when the timer comes in at 15 or more and byte +5 equals the entry's number.
  // Timer 14 goes out as 15 and still holds; timer 40 with no stream complete holds as well, so
  // the wait has no time limit. At 255 the byte stays put, as a wrap to 0 would look like a page
  // not closing.
  const std::vector<Case> cases = {
      {"timer 14", 14, 9, 2, 15},
      {"timer 15 and the stream complete", 15, 9, 1, 16},
      {"stream of another file", 15, 8, 2, 16},
      {"nothing complete", 40, 0xFF, 2, 41},
      {"timer stops at 255", 255, 9, 1, 255},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kRun});
    StandIns s;
    AddStandIns(s);
    LayPage(30, k.timer);
    Put8(kWork + 5, k.complete);
    // This word is -10 as a signed number, and the float checked below must be -10.0; an unsigned
    // conversion would give about 4.29 billion.
    Put32(kBox + 76, 0xFFFFFFF6);
    MemorySnapshot snap({{kScreenState, 192}});
    // The cancel bit is held down throughout, and the calls expected below contain no second sound
    // or window closing.
    const PageFrame f = RunPage(0x40000000);
    EXPECT_EQ(f.v0, k.v0);
    EXPECT_EQ(Get8(kWork + 3), k.timer_after);
    // The elements and the stream keep running in every closing frame, the last one included.
    ASSERT_TRUE(CallsAre(s, {game::kAnimate, game::kPanelRun, game::kBoxAnimate, game::kStreamUpload}));
    EXPECT_EQ(s.Calls(game::kAnimate)[0].Arg(0), kBox);
    EXPECT_EQ(s.Calls(game::kAnimate)[0].Ra(), 0x0025B550u);
    EXPECT_EQ(s.Calls(game::kPanelRun)[0].Ra(), 0x0025B558u);
    EXPECT_EQ(s.Calls(game::kBoxAnimate)[0].Ra(), 0x0025B560u);
    EXPECT_EQ(s.Calls(game::kStreamUpload)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kStreamUpload)[0].Ra(), 0x0025B588u);
    EXPECT_EQ(GetF32(kWork + 13992), -10.0f);
    EXPECT_TRUE(f.heads.empty());
    if (k.v0 != 1) {
      // While the closing waits, the window layouts must not change at all.
      EXPECT_EQ(snap.ChangesOutside({}), "");
      EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
      continue;
    }
    // Each record is 4 words of its own, these 12 shared ones and 3 more, 19 words or 76 bytes,
    // followed by two single bytes.
    const std::vector<u32> common = {Bits(16.0f), Bits(16.0f), Bits(5.0f),   Bits(50.0f), Bits(5.0f),
                                     Bits(125.0f), Bits(150.0f), Bits(128.0f), 0,           0,
                                     0xFFFFFFFF,   0xFFFFFFFF};
    std::vector<u32> record0 = {Bits(100.0f), Bits(24.0f), Bits(464.0f), Bits(40.0f)};
    std::vector<u32> record1 = {Bits(16.0f), Bits(408.0f), Bits(624.0f), Bits(424.0f)};
    for (std::vector<u32>* r : {&record0, &record1}) r->insert(r->end(), common.begin(), common.end());
    record0.insert(record0.end(), {10, 1, 0xFFFFFFFF});
    record1.insert(record1.end(), {11, 1, 0xFFFFFFFF});
    EXPECT_EQ(GetWords(kScreenState, 19), record0);
    EXPECT_EQ(GetWords(kScreenState + 80, 19), record1);
    for (u32 base : {kScreenState, kScreenState + 80}) {
      EXPECT_EQ(Get8(base + 76), 0u);
      EXPECT_EQ(Get8(base + 77), 0xFFu);
    }
    // Records are 80 bytes apart but only 78 are written, so the last two bytes of each keep their
    // poison.
    EXPECT_EQ(snap.ChangesOutside({{kScreenState, 78}, {kScreenState + 80, 78}}), "");
    EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
  }
}

}  // namespace
