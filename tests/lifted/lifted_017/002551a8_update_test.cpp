// Tests of the preview screen's frame handler F_002567C0 (generated/guest/lifted_017/002551a8.cpp):
// the fade and turn of the 3D preview, the pad over the input gate (picture copy, view swap,
// prompt, cancel), the prompt's answers with the text window's placement, the picture window,
// the opening timeline with the record handlers and the gate it rebuilds, the leave sequence and
// the closing frames up to the result or the return to state 1, frame by frame over pad
// sequences with the records' handlers as recording stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

const std::vector<u32> kAll = {game::kSound,        game::kCloseWindows, game::kMoveToward,    game::kWrap,
                               game::kFlushCache,   game::kCopyWords,    game::kPictureUpload, game::kPanelRun,
                               game::kAdvancePanel, game::kHub,          game::kBoxAnimate,    game::kListUpdate,
                               game::kFollowUp,     game::kMeasure,      game::kWindowInit,    game::kBrowserReset,
                               game::kBrowserItem,  game::kBrowserStep};
// Base of the work block that the offsets below count from. The records at 27728 (prompt), 28112
// (text window) and 28496 (picture window) lie 384 bytes apart, with a state byte at +64 and a
// finished flag at +65, so 28176 is the text window's state and 27793 the prompt's flag. The list
// box at 29856 has the same pair at +32 and +33, hence 29888 and 29889.
constexpr u32 kWork = 0x00600000;
// Lay stores the phase lengths 5, 10 and 1000000 here. They add up: phase 1 begins at frame 5 and
// phase 2 at frame 5 + 10 = 15.
constexpr u32 kDurations = 0x00427CA0;
// kSelectStart is two bits together, 0x80000 and 0x10000. The picture copy needs both, and one
// test case presses 0x10000 alone to show that it is refused.
constexpr u64 kSelectStart = 0x90000, kTriangle = 0x10000000, kCircle = 0x20000000, kCross = 0x40000000,
              kLeft = 0x80, kRight = 0x20;

// The defaults are a settled list view, and a test changes just the fields it is about. In the
// records' state bytes 0 is opening, 1 open and 2 closing, and the byte after is nonzero once the
// movement has finished: 1 with 1 is fully open, 2 with 1 is closed.
struct Screen {
  u8 state = 6, view = 0, gate = 1, ready = 1;
  // 20 is past frame 15, so the timeline is in phase 2, and past the 16 frames that cross has to
  // wait for.
  u32 count = 20;
  u8 list_state = 1, list_done = 1;
};

// The block is zeroed first, up to offset 30099, so a test must make its own writes after this
// call or they are lost.
void Lay(const Screen& s) {
  Put32(game::kHubPreviewWork, kWork);
  Poison(kWork, 30100, 0x00);
  Put8(kWork + 0, s.state);
  Put32(kWork + 8, s.count);
  Put8(kWork + 19, 4);
  Put16(kWork + 34, 2);
  Put8(kWork + 26432 + 8, 1);  // kind of entry 2
  Put8(kWork + 26768, s.gate);
  Put8(kWork + 26770, s.view);
  Put8(kWork + 26771, s.ready);
  Put8(kWork + 29888, s.list_state);
  Put8(kWork + 29889, s.list_done);
  PutWords(kDurations, {5, 10, 1000000});
  PutF32(game::kFade, 64.0f);
  // The handler adds the step 0.25 to the turn 1.0 each frame, which is where the 1.25 passed to
  // kWrap comes from.
  PutF32(game::kTurnD269B4, 1.0f);
  PutF32(0x004402A0, 0.25f);
  Put32(game::kChosen, 0xFFFFFFFF);
  Put64(game::kMenuPadWord, 0);
  Put16(game::kPlayerRank, 10);
  // The bound equals the value 10 written just above. For the kind 1 entry laid here that means
  // circle does not open the prompt, since the value has to be below the bound.
  Put8(game::kRankTable + 4, 10);
}

using Seq = std::vector<std::pair<u32, u32>>;  // target, ra

struct Outcome {
  u64 v0;
  Seq calls;
};

struct Harness {
  Rows rows{game::kPreviewScreenFrame};
  StandIns s;
  Harness() {
    for (u32 a : kAll) s.Add(a);
    s.Add(game::kWrap, [](lifted::Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Strict({game::kPreviewScreenFrame});
  }
  // Number of recorded calls that earlier frames have already reported. Run skips that many and
  // then moves it to the end of the record.
  size_t seen = 0;
  // One call, the calls it made since the last.
  Outcome Run() {
    // Each frame gets a new register context, so guest memory alone carries state from one frame
    // to the next.
    lifted::Context ctx = NewGuestContext();
    Outcome f;
    f.v0 = CallGuest(ctx, game::kPreviewScreenFrame, Returns::kWord).v0;
    // Order() lists targets in call order, while Calls(a) lists the calls of one target. Counting
    // how often each target has appeared pairs the two. The count has to start at the first call
    // ever recorded: if two frames each call kWrap once, the second frame's call is
    // Calls(kWrap)[1], not [0].
    std::map<u32, size_t> next;
    for (size_t k = 0; k < s.Order().size(); ++k) {
      const u32 a = s.Order()[k];
      const size_t n = next[a]++;
      if (k >= seen) f.calls.push_back({a, s.Calls(a)[n].Ra()});
    }
    seen = s.Order().size();
    return f;
  }
  // Covers every frame run so far, not just the last. The frame-by-frame test relies on this to
  // show that a single sound was played in the whole sequence.
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const auto& c : s.Calls(game::kSound)) out.push_back(static_cast<u32>(c.Arg(0)));
    return out;
  }
};

bool Has(const Seq& calls, u32 target) {
  for (const auto& c : calls) {
    if (c.first == target) return true;
  }
  return false;
}

// The fade heads for 128.0 when the first view shows a list box that is open and finished and the
// screen is not leaving; breaking one of these conditions turns the target to 0.0. With the
// preview not ready the fade call is skipped, but the turn still advances.
TEST(PreviewUpdate, FadeTargetAndTurn) {
  const struct {
    const char* name;
    Screen screen;
    u8 leaving;
    bool call;
    float target;
  } cases[] = {
      {"open list view", {}, 0, true, 128.0f},
      {"second view", {.view = 1}, 0, true, 0.0f},
      {"list box opening", {.list_state = 0}, 0, true, 0.0f},
      {"list box not finished", {.list_done = 0}, 0, true, 0.0f},
      {"leaving", {}, 1, true, 0.0f},
      {"preview not ready", {.ready = 0}, 0, false, 0.0f},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Harness h;
    Lay(t.screen);
    Put8(kWork + 3, t.leaving);
    h.Run();
    const auto& move = h.s.Calls(game::kMoveToward);
    ASSERT_EQ(move.size(), t.call ? 1u : 0u);
    if (t.call) {
      EXPECT_EQ(move[0].Arg(0), game::kFade);
      EXPECT_EQ(move[0].fpr[0], Bits(t.target));
      EXPECT_EQ(move[0].fpr[1], Bits(8.0f));
      EXPECT_EQ(move[0].Ra(), game::kPreviewScreenFrame + 16);
    }
    const auto& wrap = h.s.Calls(game::kWrap);
    ASSERT_EQ(wrap.size(), 1u);
    EXPECT_EQ(wrap[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(wrap[0].Ra(), game::kPreviewScreenFrame + 24);
    EXPECT_EQ(GetF32(game::kTurnD269B4), 1.25f);
  }
}

// Gate 0 or an open window: the pad is not read.
TEST(PreviewUpdate, PadIgnoredWithoutTheGateOrWithAWindowOpen) {
  // 26768 is the gate and blocks when it is 0, while the three window flags block when they are 1,
  // hence the two branches below. At count 20 triangle would swap the views and cross would leave,
  // so unchanged bytes at 26770 and 3 show that neither was acted on.
  for (u32 blocker : {26768u, 26772u, 26774u, 26775u}) {
    ResetRuntime();
    Harness h;
    Lay({});
    if (blocker == 26768) {
      Put8(kWork + 26768, 0);
    } else {
      Put8(kWork + blocker, 1);
    }
    Put64(game::kMenuPadWord, kCross | kTriangle);
    h.Run();
    EXPECT_EQ(h.Sounds(), std::vector<u32>{}) << blocker;
    EXPECT_EQ(Get8(kWork + 3), 0u) << blocker;
    EXPECT_EQ(Get8(kWork + 26770), 0u) << blocker;
  }
}

TEST(PreviewUpdate, TriangleSwapsTheViews) {
  {
    Harness h;
    Lay({});
    // Cross alone would leave at this count. Pressing it together with triangle shows that a swap
    // ends the pad handling, because +3 stays 0.
    Put64(game::kMenuPadWord, kTriangle | kCross);
    h.Run();
    EXPECT_EQ(h.Sounds(), std::vector<u32>{1002});
    EXPECT_EQ(h.s.Calls(game::kSound)[0].Arg(1), 127u);
    EXPECT_EQ(h.s.Calls(game::kSound)[0].Ra(), game::kPreviewScreenFrame + 64);
    // A swap closes the old view's records and reopens the new view's: closing writes state 2 and
    // 0 two bytes further on, reopening writes state 0 and 5 there. The first view owns 27408 and
    // the list box at 29888. The second owns 28912 and the six rows of 144 bytes, whose state byte
    // is at +32.
    EXPECT_EQ(Get8(kWork + 26770), 1u);
    EXPECT_EQ(Get8(kWork + 27408), 2u);
    EXPECT_EQ(Get8(kWork + 27410), 0u);
    EXPECT_EQ(Get8(kWork + 29888), 2u);
    EXPECT_EQ(Get8(kWork + 29890), 0u);
    EXPECT_EQ(Get8(kWork + 28912), 0u);
    EXPECT_EQ(Get8(kWork + 28914), 5u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get8(kWork + 28992 + 144 * i + 32), 0u);
    EXPECT_EQ(Get8(kWork + 3), 0u);  // cross is not examined
  }
  ResetRuntime();
  {
    Harness h;
    Lay({.view = 1});
    // Marks the second view's window as open and finished before the swap back, since Lay leaves
    // both bytes at 0.
    Put8(kWork + 28912, 1);
    Put8(kWork + 28913, 1);
    Put64(game::kMenuPadWord, kTriangle);
    h.Run();
    EXPECT_EQ(h.Sounds(), std::vector<u32>{1002});
    EXPECT_EQ(Get8(kWork + 26770), 0u);
    EXPECT_EQ(Get8(kWork + 27408), 0u);
    EXPECT_EQ(Get8(kWork + 27410), 5u);
    EXPECT_EQ(Get8(kWork + 29888), 0u);
    EXPECT_EQ(Get8(kWork + 29890), 5u);
    EXPECT_EQ(Get8(kWork + 28912), 2u);
    EXPECT_EQ(Get8(kWork + 28914), 0u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get8(kWork + 28992 + 144 * i + 32), 2u);
  }
  ResetRuntime();
  {
    // The list box still opening: no swap, no sound, and circle is not examined.
    Harness h;
    Lay({.list_done = 0});
    Put64(game::kMenuPadWord, kTriangle | kCircle);
    h.Run();
    EXPECT_EQ(h.Sounds(), std::vector<u32>{});
    EXPECT_EQ(Get8(kWork + 26770), 0u);
    EXPECT_EQ(Get8(kWork + 26772), 0u);
  }
}

TEST(PreviewUpdate, CircleOpensThePrompt) {
  // A kind 1 entry opens the prompt when value < bound, compared as signed numbers of full width.
  // -1 against 0 opens, though as unsigned it would be 65535. 300 against 255 does not, though its
  // low byte 44 would pass. Kind 2 skips the comparison and opens with 100 against 0.
  const struct {
    u8 kind;
    i16 value;
    u8 bound;
    bool opens;
  } cases[] = {{2, 100, 0, true}, {1, 9, 10, true}, {1, 10, 10, false}, {1, -1, 0, true},
               {3, 200, 255, true}, {1, 300, 255, false}};
  for (const auto& t : cases) {
    ResetRuntime();
    Harness h;
    Lay({});
    Put8(kWork + 26432 + 8, t.kind);
    Put16(game::kPlayerRank, static_cast<u16>(t.value));
    Put8(game::kRankTable + 4, t.bound);
    Put64(game::kMenuPadWord, kCircle | kCross);
    h.Run();
    EXPECT_EQ(h.Sounds(), t.opens ? std::vector<u32>{1002} : std::vector<u32>{}) << int(t.kind) << " " << t.value;
    EXPECT_EQ(Get8(kWork + 26772), t.opens ? 1u : 0u);
    // Cross was held too and could leave at count 20, yet +3 stays 0 even in the cases where the
    // prompt is refused: a pressed circle ends the pad handling either way.
    EXPECT_EQ(Get8(kWork + 3), 0u);
  }
}

// Cross below frame 16 is ignored; at 16 it leaves: the records asked to close by view, the bar
// windows closed, +3 = 1.
TEST(PreviewUpdate, CrossLeavesFromFrameSixteen) {
  const struct {
    u32 count;
    u8 view;
    bool leaves;
  } cases[] = {{15, 0, false}, {16, 0, true}, {0xFFFFFFFF, 1, true}};
  // The frame count is compared as unsigned: 0xFFFFFFFF leaves, whereas read as -1 it would fall
  // below 16.
  for (const auto& t : cases) {
    ResetRuntime();
    Harness h;
    Lay({.view = t.view, .count = t.count});
    Put8(kWork + 28912, 1);
    Put8(kWork + 28913, 1);
    Put64(game::kMenuPadWord, kCross);
    const Outcome f = h.Run();
    EXPECT_EQ(f.v0, 6u);
    if (!t.leaves) {
      EXPECT_EQ(h.Sounds(), std::vector<u32>{});
      EXPECT_EQ(Get8(kWork + 3), 0u);
      continue;
    }
    EXPECT_EQ(h.Sounds(), std::vector<u32>{1003});
    EXPECT_EQ(f.calls.back(), (std::pair<u32, u32>{game::kCloseWindows, game::kPreviewScreenFrame + 288}));
    EXPECT_EQ(h.s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
    EXPECT_EQ(h.s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
    EXPECT_EQ(Get8(kWork + 3), 1u);
    // 26832 and 27024 are asked to close in both views. The records after them depend on the view:
    // 28912 was laid as 1 and turns to 2 in the second view alone, and the list box turns to 2 in
    // the first view alone. The hidden view's records keep their bytes.
    EXPECT_EQ(Get8(kWork + 26832), 2u);
    EXPECT_EQ(Get8(kWork + 27024), 2u);
    EXPECT_EQ(Get8(kWork + 28912), t.view ? 2u : 1u);
    EXPECT_EQ(Get8(kWork + 27408), t.view ? 0u : 2u);
    EXPECT_EQ(Get8(kWork + 29888), t.view ? 1u : 2u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get8(kWork + 28992 + 144 * i + 32), t.view ? 2u : 0u);
    EXPECT_FALSE(Has(f.calls, game::kHub));  // the leave ends the call
  }
}

TEST(PreviewUpdate, SelectAndStartCopyThePicture) {
  const struct {
    u64 pad;
    i8 n;
    u8 kind;
    u32 saved;
    bool copies;
  } cases[] = {{kSelectStart, 4, 3, 1, true}, {kSelectStart, 4, 3, 0, true}, {0x10000, 4, 3, 1, false},
               {kSelectStart, 0, 3, 1, false}, {kSelectStart, 4, 2, 1, false}};
  // The copy needs both buttons, a nonzero byte at +19 and an entry of kind 3; the last three
  // cases each break one of these. The saved word does not decide the copy, just whether an upload
  // follows it.
  for (const auto& t : cases) {
    ResetRuntime();
    Harness h;
    Lay({});
    Put8(kWork + 19, static_cast<u8>(t.n));
    Put8(kWork + 26432 + 8, t.kind);
    Put32(kWork + 28, 0x00A00000);
    Put32(game::kMenuDataBlock0, t.saved);
    Put64(game::kMenuPadWord, t.pad);
    const Outcome f = h.Run();
    if (!t.copies) {
      EXPECT_FALSE(Has(f.calls, game::kCopyWords));
      continue;
    }
    EXPECT_EQ(h.Sounds(), std::vector<u32>{1009});
    const RecordedCall& copy = h.s.Calls(game::kCopyWords)[0];
    // The second argument is the pointer stored at +28 plus 0x20. The first is also 0x20 past a
    // block start, because the upload further down is given 0x00409F10, the start itself.
    EXPECT_EQ(std::vector<u64>({copy.Arg(0), copy.Arg(1), copy.Arg(2)}),
              (std::vector<u64>{0x00409F30, 0x00A00020, 4352}));
    EXPECT_EQ(h.s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    ASSERT_EQ(h.s.Calls(game::kPictureUpload).size(), t.saved ? 1u : 0u);
    if (t.saved) {
      EXPECT_EQ(h.s.Calls(game::kPictureUpload)[0].Arg(0), 0x00409F10u);
    }
    Seq want = {{game::kSound, game::kPreviewScreenFrame + 32},
                {game::kCopyWords, game::kPreviewScreenFrame + 40},
                {game::kFlushCache, game::kPreviewScreenFrame + 48}};
    if (t.saved) want.push_back({game::kPictureUpload, game::kPreviewScreenFrame + 56});
    // The first two calls of the frame are skipped: kMoveToward and kWrap run before the pad is
    // read.
    EXPECT_EQ(Seq(f.calls.begin() + 2, f.calls.begin() + 2 + static_cast<long>(want.size())), want);
  }
}

// Answer 1 with a text: the text window centred on 320.0, at least 304.0 wide.
TEST(PreviewUpdate, PromptAnswerOneWithAText) {
  const struct {
    // The width is the text width plus 48, but not below 304, and x is 320 minus half of it. For
    // 100.0 the sum 148 is raised to 304 and x = 320 - 152 = 168. For 300.0 the width is 348 and x
    // = 320 - 174 = 146.
    float text_width, w, x;
  } cases[] = {{100.0f, 304.0f, 168.0f}, {256.0f, 304.0f, 168.0f}, {300.0f, 348.0f, 146.0f}};
  for (const auto& t : cases) {
    ResetRuntime();
    Harness h;
    h.s.Add(game::kFollowUp, StandIns::Returns(0x00450000));
    const float width = t.text_width;
    // The measured width comes back through the pointer in a1, not in a register. It points into
    // the handler's own 192-byte stack frame, at +16, as the argument check below confirms.
    h.s.Add(game::kMeasure, [width](lifted::Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), width); });
    Lay({});
    Put8(kWork + 26772, 1);
    Put8(kWork + 27728 + 69, 1);
    h.Run();
    EXPECT_EQ(Get32(kWork + 26784), 0x00450000u);
    EXPECT_EQ(Get8(kWork + 26774), 1u);
    EXPECT_EQ(Get8(kWork + 28112 + 66), 15u);
    EXPECT_EQ(Get8(kWork + 27728 + 69), 0u);
    const RecordedCall& m = h.s.Calls(game::kMeasure)[0];
    EXPECT_EQ(std::vector<u64>({m.Arg(0), m.Arg(1), m.Arg(2)}),
              (std::vector<u64>{0x00450000, kTestSp - 192 + 16, kTestSp - 192 + 20}));
    const RecordedCall& w = h.s.Calls(game::kWindowInit)[0];
    EXPECT_EQ(std::vector<u64>({w.Arg(0), w.Arg(1), w.Arg(2), w.Arg(3)}),
              (std::vector<u64>{kWork + 28112, 4, 0x00440EC0, 0x00450000}));
    // The second rectangle surrounds the first by 8 on each side: x - 8, 158 - 8 = 150, width + 16
    // and 72 + 16 = 88. That is nine floats, and eight fill the registers, so the 88.0 is looked
    // for on the stack.
    EXPECT_EQ(std::vector<u32>(w.fpr.begin(), w.fpr.end()),
              (std::vector<u32>{Bits(t.x), Bits(158.0f), Bits(t.w), Bits(72.0f), Bits(0.0f), Bits(t.x - 8.0f),
                                Bits(150.0f), Bits(t.w + 16.0f)}));
    EXPECT_EQ(w.Word(0), Bits(88.0f));
    EXPECT_EQ(w.Ra(), game::kPreviewScreenFrame + 128);
    // The prompt's handler ran first, then the text window's is not yet run (its flag was 0).
    EXPECT_EQ(h.s.Calls(game::kPanelRun)[0].Arg(0), kWork + 27728);
  }
}

TEST(PreviewUpdate, PromptAnswerOneWithoutTextAndAnswerTwo) {
  {
    Harness h;
    // The result of kFollowUp chooses the window: a nonzero address opens the text window, 0 opens
    // the picture window and resets the browser.
    h.s.Add(game::kFollowUp, StandIns::Returns(0));  // no parameter text
    Lay({});
    Put8(kWork + 26772, 1);
    Put8(kWork + 27728 + 69, 1);
    h.Run();
    EXPECT_EQ(Get32(kWork + 26784), 0u);
    EXPECT_EQ(Get8(kWork + 26775), 1u);
    EXPECT_EQ(Get8(kWork + 26774), 0u);
    EXPECT_EQ(Get8(kWork + 28496 + 66), 20u);
    ASSERT_EQ(h.s.Calls(game::kBrowserReset).size(), 1u);
    EXPECT_EQ(h.s.Calls(game::kBrowserReset)[0].Ra(), game::kPreviewScreenFrame + 136);
    EXPECT_EQ(Get8(kWork + 27728 + 69), 0u);
  }
  ResetRuntime();
  {
    Harness h;
    Lay({});
    // Any value other than -1 would do here. It makes visible that answer 2 clears the choice
    // before leaving, because Lay already stores -1.
    Put32(game::kChosen, 4);
    Put8(kWork + 26772, 1);
    Put8(kWork + 27728 + 69, 2);
    h.Run();
    EXPECT_EQ(Get32(game::kChosen), 0xFFFFFFFFu);
    EXPECT_EQ(Get8(kWork + 3), 1u);
    EXPECT_EQ(Get8(kWork + 27728 + 69), 2u);
  }
  ResetRuntime();
  {
    Harness h;
    Lay({});
    Put8(kWork + 26772, 1);
    // An answer that is neither 1 nor 2 is cleared and has no other effect on the leave byte.
    Put8(kWork + 27728 + 69, 7);
    h.Run();
    EXPECT_EQ(Get8(kWork + 27728 + 69), 0u);
    EXPECT_EQ(Get8(kWork + 3), 0u);
  }
}

TEST(PreviewUpdate, TextWindowClosedLeaves) {
  Harness h;
  Lay({});
  Put8(kWork + 26774, 1);
  // State 2 with the finished flag set means the text window has closed, and that starts the
  // leave. The choice is kept, unlike with answer 2 of the prompt.
  Put8(kWork + 28176, 2);
  Put8(kWork + 28177, 1);
  Put32(game::kChosen, 3);
  h.Run();
  EXPECT_EQ(Get8(kWork + 3), 1u);
  EXPECT_EQ(Get32(game::kChosen), 3u);  // left as it was
  EXPECT_EQ(h.s.Calls(game::kPanelRun)[0].Arg(0), kWork + 28112);
}

TEST(PreviewUpdate, PictureWindow) {
  const struct {
    const char* name;
    u8 ready;
    u64 pad;
    u32 count;
    std::vector<u32> sounds;
    // Left steps with 0 and right with 1, and left is handled first when both are pressed. In the
    // choice case the step also comes before the selection, as the sounds 1001 then 1002 show.
    std::vector<u64> steps;  // a0 of each item step
    size_t browser_steps;
    bool leaves;
    u32 result;
  } cases[] = {
      {"not ready", 0, kCircle | kLeft, 20, {}, {}, 1, false, 0xFFFFFFFF},
      {"left and right", 1, kLeft | kRight, 20, {1001, 1001}, {0, 1}, 1, false, 0xFFFFFFFF},
      {"choice", 1, kCircle | kRight, 20, {1001, 1002}, {1}, 0, true, 4},
      {"cancel", 1, kCross, 16, {1003}, {}, 0, true, 0xFFFFFFFF},
      {"cancel too early", 1, kCross, 15, {}, {}, 1, false, 0xFFFFFFFF},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Harness h;
    Lay({.count = t.count});
    Put8(kWork + 26775, 1);
    Put8(kWork + 30080, t.ready);
    Put8(kWork + 30081, 3);
    Put32(0x00427B50 + 12, 0x5151);
    Put32(game::kSubValue, 0);
    Put64(game::kMenuPadWord, t.pad);
    h.Run();
    EXPECT_EQ(h.Sounds(), t.sounds);
    std::vector<u64> steps;
    for (const auto& c : h.s.Calls(game::kBrowserItem)) steps.push_back(c.Arg(0));
    EXPECT_EQ(steps, t.steps);
    // The browser is stepped in a frame that keeps the window open, even when it is not ready or
    // cross comes too early. A choice or a cancel starts the leave and skips the step.
    EXPECT_EQ(h.s.Calls(game::kBrowserStep).size(), t.browser_steps);
    EXPECT_EQ(Get8(kWork + 3), t.leaves ? 1u : 0u);
    EXPECT_EQ(Get32(game::kChosen), t.result);
    EXPECT_EQ(Get8(kWork + 28560), t.leaves ? 2u : 0u);
    EXPECT_EQ(Get32(game::kSubValue), t.result == 4 ? 0x5151u : 0u);
  }
}

// The phase by the frame counter over durations 5, 10, ...: no record handler in phase 0; the
// view's records, the rows, the gate and the list in later phases.
TEST(PreviewUpdate, OpeningTimelineAndGate) {
  const struct {
    const char* name;
    Screen screen;
    u8 first_open;
    u8 phase;
    Seq handlers;
    u8 gate;
  } cases[] = {
      // clang-format off
      {"phase 0", {.count = 4}, 1, 0, {}, 1},
      {"phase 1, list view, first window open", {.count = 5}, 1, 1,
       {{game::kPanelRun, 0x2567C0 + 240}, {game::kAdvancePanel, 0x2567C0 + 248}, {game::kPanelRun, 0x2567C0 + 256},
        {game::kBoxAnimate, 0x2567C0 + 264}}, 1},
      {"phase 1, list view, first window opening", {.count = 14, .list_state = 0}, 0, 1,
       {{game::kPanelRun, 0x2567C0 + 240}, {game::kAdvancePanel, 0x2567C0 + 248}}, 0},
      {"phase 2, second view", {.view = 1, .count = 15}, 0, 2,
       {{game::kPanelRun, 0x2567C0 + 208}, {game::kAdvancePanel, 0x2567C0 + 216}, {game::kPanelRun, 0x2567C0 + 224},
        {game::kBoxAnimate, 0x2567C0 + 232}}, 0},
      // clang-format on
  };
  // Counts 4, 5, 14 and 15 sit on both sides of the limits 5 and 15. In the list view the box's
  // own two handlers wait until the record at 27024 is open. In phase 0 the gate keeps the 1 laid
  // down; later phases rebuild it, and it is 0 while the view's records are still opening.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Harness h;
    Lay(t.screen);
    Put8(kWork + 27024, t.first_open);
    Put8(kWork + 27025, 1);
    const Outcome f = h.Run();
    EXPECT_EQ(f.v0, 6u);
    Seq got;
    for (const auto& c : f.calls) {
      if (c.first == game::kPanelRun || c.first == game::kAdvancePanel || c.first == game::kBoxAnimate ||
          c.first == game::kHub)
        got.push_back(c);
    }
    Seq want = t.handlers;
    // From phase 1 on, the six rows are run after the view's records in either view. They share
    // one call site, so the return address repeats.
    if (t.phase != 0) {
      for (int i = 0; i < 6; ++i) want.push_back({game::kHub, game::kPreviewScreenFrame + 272});
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(Get8(kWork + 26769), t.phase);
    EXPECT_EQ(Get8(kWork + 26768), t.gate);
    // The list updater depends on the list box alone, not on the phase or the view: it also runs
    // in phase 0 and behind the second view.
    const bool list = t.screen.list_state == 1 && t.screen.list_done != 0;
    ASSERT_EQ(h.s.Calls(game::kListUpdate).size(), list ? 1u : 0u);
    if (list) {
      EXPECT_EQ(h.s.Calls(game::kListUpdate)[0].Arg(0), kWork + 30000);
      EXPECT_EQ(h.s.Calls(game::kListUpdate)[0].Arg(1), kWork + 29856);
      EXPECT_EQ(f.calls.back(), (std::pair<u32, u32>{game::kListUpdate, game::kPreviewScreenFrame + 280}));
    }
  }
}

// Frames as the driver runs them: the frame counter raised after each call, the pad pressed in
// given frames; the list box's animator opens it two frames into phase 1, a cross on frame 17
// leaves, and the closing frames end with the return to state 1 once every record has closed,
// the fade is 0.0 and +3 reaches 16.
TEST(PreviewUpdate, FrameByFrameToTheReturnToStateOne) {
  Harness h;
  Lay({.count = 0, .list_state = 0, .list_done = 0});
  Put32(game::kScreenRecord, 0x00650000);
  Poison(0x00650000, 176, 0xAB);
  Put8(kWork + 27024, 1);
  Put8(kWork + 27025, 1);
  int list_calls = 0;
  // The animator is first called at frame 5, so the second call, at frame 6, marks the list box
  // open and finished. That is well before cross is pressed at frame 17.
  h.s.Add(game::kBoxAnimate, [&](lifted::Context&) {
    if (++list_calls == 2) {
      Put8(kWork + 29888, 1);
      Put8(kWork + 29889, 1);
    }
  });
  // While closing, the records report closed and the fade reaches 0.0 at once.
  h.s.Add(game::kMoveToward, [](lifted::Context&) { PutF32(game::kFade, 0.0f); });
  std::vector<u64> v0;
  for (u32 frame = 0; frame < 40; ++frame) {
    Put64(game::kMenuPadWord, frame == 17 ? kCross : 0);
    // Nothing animates the records here, so the test marks them closed before each closing frame.
    // These are the ones waited for in the first view with no window open.
    if (Get8(kWork + 3) != 0) {
      for (u32 off : {27024u, 27408u, 29888u}) {
        Put8(kWork + off, 2);
        Put8(kWork + off + 1, 1);
      }
    }
    v0.push_back(h.Run().v0);
    if (v0.back() == 1) break;
    // Does the driver's part of raising the frame counter. The loop limit of 40 makes a handler
    // that does not return 1 fail the size check instead of running on.
    Put32(kWork + 8, Get32(kWork + 8) + 1);
  }
  // Frame 17 leaves (+3 = 1); closing frames 18 ... raise +3 to 16 at frame 32, which returns 1.
  ASSERT_EQ(v0.size(), 33u);
  for (size_t k = 0; k + 1 < v0.size(); ++k) EXPECT_EQ(v0[k], 6u) << k;
  EXPECT_EQ(v0.back(), 1u);
  EXPECT_EQ(Get8(kWork + 3), 16u);
  EXPECT_EQ(Get8(kWork + 4), 0u);
  EXPECT_EQ(h.Sounds(), std::vector<u32>{1003});
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  // The return to state 1 fills two entries of 80 bytes in the screen record, numbered 10 and 11
  // at their +64, the same numbers kCloseWindows was given. Byte 78 still holds the 0xAB laid
  // before the run, so the gaps are not overwritten.
  EXPECT_EQ(GetF32(0x00650000 + 8), 464.0f);
  EXPECT_EQ(Get32(0x00650000 + 64), 10u);
  EXPECT_EQ(GetF32(0x00650000 + 80 + 4), 408.0f);
  EXPECT_EQ(Get32(0x00650000 + 80 + 64), 11u);
  EXPECT_EQ(Get8(0x00650000 + 78), 0xABu);
}

TEST(PreviewUpdate, ClosingFrames) {
  const struct {
    const char* name;
    u8 leaving;
    u32 result;
    bool all_closed;
    float fade;
    u64 v0;
    u8 chosen;
  } cases[] = {
      {"not closed", 20, 0xFFFFFFFF, false, 0.0f, 6, 0},
      {"fade not 0", 20, 0xFFFFFFFF, true, 0.5f, 6, 0},
      {"cancelled, too early", 14, 0xFFFFFFFF, true, 0.0f, 6, 0},
      {"cancelled, 16", 15, 0xFFFFFFFF, true, 0.0f, 1, 0},
      {"chosen, 15", 14, 4, true, 0.0f, 6, 0},
      {"chosen, 16", 15, 4, true, 0.0f, 6, 1},
  };
  // The byte at +3 is raised first and then tested, so 15 becomes 16 and passes while 14 becomes
  // 15 and does not. The fade must also be exactly 0.0 and the records closed. Without a choice
  // the handler then returns 1; with one it stays in state 6 and sets +4 to 1.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Harness h;
    Lay({.ready = 0});
    Put32(game::kScreenRecord, 0x00650000);
    Put8(kWork + 3, t.leaving);
    Put32(game::kChosen, t.result);
    PutF32(game::kFade, t.fade);
    // With the prompt's flag set its record must be closed as well. The "not closed" case clears
    // that record's finished flag and nothing else, and this is enough to hold the screen.
    Put8(kWork + 26772, 1);
    for (u32 off : {27024u, 27408u, 29888u, 27792u}) {
      Put8(kWork + off, 2);
      Put8(kWork + off + 1, 1);
    }
    if (!t.all_closed) Put8(kWork + 27793, 0);
    const Outcome f = h.Run();
    EXPECT_EQ(f.v0, t.v0);
    EXPECT_EQ(Get8(kWork + 3), t.leaving + 1u);
    EXPECT_EQ(Get8(kWork + 4), t.chosen);
    const u32 e = game::kPreviewScreenFrame;
    // The same calls are expected in each case: the closing records are run whether or not the
    // frame ends the screen. kMoveToward is absent because the preview is not ready, which also
    // keeps the fade at the value written above.
    EXPECT_EQ(f.calls, (Seq{{game::kWrap, e + 24},
                            {game::kPanelRun, e + 320},
                            {game::kPanelRun, e + 328},
                            {game::kBoxAnimate, e + 336},
                            {game::kPanelRun, e + 344}}));
  }
}

TEST(PreviewUpdate, ClosingFramesOfTheSecondViewAndThePictureWindow) {
  Harness h;
  Lay({.view = 1, .ready = 0});
  Put8(kWork + 3, 1);
  Put8(kWork + 26774, 1);
  Put8(kWork + 26775, 1);
  const Outcome f = h.Run();
  const u32 e = game::kPreviewScreenFrame;
  // Closing in the second view runs its window and six rows instead of the first view's records.
  // The text and picture windows follow because their flags are set, and the browser step comes
  // last.
  Seq want = {{game::kWrap, e + 24}, {game::kPanelRun, e + 296}, {game::kAdvancePanel, e + 304}};
  for (int i = 0; i < 6; ++i) want.push_back({game::kHub, e + 312});
  want.insert(want.end(), {{game::kPanelRun, e + 352}, {game::kPanelRun, e + 360}, {game::kBrowserStep, e + 368}});
  EXPECT_EQ(f.calls, want);
  EXPECT_EQ(h.s.Calls(game::kPanelRun)[1].Arg(0), kWork + 28112);
  EXPECT_EQ(h.s.Calls(game::kPanelRun)[2].Arg(0), kWork + 28496);
  EXPECT_EQ(Get8(kWork + 3), 2u);
}

}  // namespace
