// Tests of the menu text panel's per-frame handler F_0024ED78 (generated/guest/lifted_017/
// 0024e498.cpp): the opening and closing motion frame by frame against the independent model
// 0024e498_handler_model.py, the layout, the delay and the opening sound, the player's answers
// from the menu pad word with their sounds, the easing home while open, and the loop head of the
// layout. The move-toward routine and the sound effect routine are recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/float.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_017/0024e498_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

// Drives the text panel's handler one call a frame on a 384-byte record in guest memory and checks
// the record, the calls it makes and their return addresses. The phase byte at +64 selects the
// branch: 0 lays the panel out and goes on to opening, 1 opens it and then takes answers, 2 closes
// it. Tests either start from a freshly laid record and step through the opening, or lay a panel
// that is already open. The tuning constants and the pad word are game globals, so they have to be
// written before the step that reads them.
constexpr u32 kRecord = 0x00500000, kRecordSize = 384;
constexpr u64 kRight = 0x20, kLeft = 0x80, kConfirm = 0x20000000, kCancel = 0x40000000;

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/0024e498_handler_model.py";

// The callees: a model of the move-toward routine (the float at a0 moved toward f12 by f13,
// stopping at f12), the sound effect routine recording only.
struct Callees {
  StandIns s;
  Callees() {
    s.Add(game::kMoveToward, panel::MoveToward);
    s.Add(game::kSound);
    s.Strict({game::kPanelRun});
  }
  // Each sound is one call with its number in a0; the second argument is checked here as well, so
  // every test that asks for the sounds also checks that it is 127.
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s.Calls(game::kSound)) {
      EXPECT_EQ(call.Arg(1), 127u);
      out.push_back(static_cast<u32>(call.Arg(0)));
    }
    return out;
  }
  // The return address tells which call in the handler played the sound, which the number alone
  // cannot: 1003 comes from two different places.
  std::vector<u32> SoundSites() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s.Calls(game::kSound)) out.push_back(call.Ra());
    return out;
  }
};

// The open rectangle, the backdrop rectangle around it, and the closing acceleration, the closing
// fall and the closing fade step, in the order the model reads them.
struct Panel {
  float home[4];
  float outer[4];
  float k[3];
};

// A freshly set-up record (as the initialiser leaves it) with the given kind, no delay.
void LayPanel(const Panel& p, u8 kind = 0) {
  // Fields not written below keep 0x5A, among them the current position, the backdrop at +32 and
  // the fade words +124 and +140, so the handler has to set these itself during the layout.
  Poison(kRecord, kRecordSize, 0x5A);
  PutVec(kRecord + 16, {p.home[0], p.home[1], p.home[2], p.home[3]});
  PutVec(kRecord + 48, {p.outer[0], p.outer[1], p.outer[2], p.outer[3]});
  Put32(kRecord + 8, 0);
  Put32(kRecord + 12, 0);
  // In order: phase, frame counter, delay, choice, result and the flag that asks for the opening
  // sound.
  for (u32 off : {64u, 65u, 66u, 68u, 69u, 91u}) Put8(kRecord + off, 0);
  Put8(kRecord + 67, kind);
  // Input is enabled; with 0 here the handler ignores the pad word and leaves the counter at +88
  // alone.
  Put8(kRecord + 89, 1);
  PutF32(game::kCloseAccel, p.k[0]);
  PutF32(game::kCloseFall, p.k[1]);
  PutF32(game::kK3, p.k[2]);
  Put64(game::kMenuPadWord, 0);
}

// A new context each time, so nothing but guest memory links one frame to the next.
void Step() {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kPanelRun);
}

// Builds the ten words in the order of a model row: rectangle, backdrop, fade, counter. The second
// fade word has no place in the row, so it is checked here to follow the first.
std::vector<u32> Observed() {
  std::vector<u32> w = GetWords(kRecord, 4);
  for (u32 b : GetWords(kRecord + 32, 4)) w.push_back(b);
  w.push_back(Get32(kRecord + 124));
  w.push_back(Get8(kRecord + 65));
  EXPECT_EQ(Get32(kRecord + 140), Get32(kRecord + 124));
  return w;
}

std::string Hex(const std::vector<u32>& w) {
  std::string s;
  char b[12];
  for (u32 v : w) {
    std::snprintf(b, sizeof b, "%08x ", v);
    s += b;
  }
  return s;
}

TEST(TextPanelHandler, OpensAndClosesFrameByFrameAsTheModel) {
  const Panel panels[] = {
      {{100, 200, 120, 80}, {90, 190, 140, 100}, {0.25f, 1.5f, 20}},
      {{156, 96, 328, 244}, {144, 84, 352, 268}, {0.3f, 2.25f, 12.5f}},
      {{72, 128, 304, 56}, {0, 0, 0, 0}, {1.1f, 0.7f, 3.3f}},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.home[2]);
    ResetRuntime();
    Rows rows({game::kPanelRun});
    Callees k;
    LayPanel(p);
    constexpr int kOpening = 9, kClosing = 14;
    char line[256];
    // Nine significant digits carry a float over exactly, so the rows can be compared bit for bit.
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %d\\n",
                  p.home[0], p.home[1], p.home[2], p.home[3], p.outer[0], p.outer[1], p.outer[2], p.outer[3],
                  p.k[0], p.k[1], p.k[2], kOpening, kClosing);
    const auto expected = ModelRows(kModel, line);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kOpening + kClosing));
    for (int f = 0; f < kOpening + kClosing; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f + 1));
      // A panel of kind 0 takes no answer and so does not start closing by itself; the test asks
      // for it by writing phase 2, which the handler then keeps.
      if (f == kOpening) Put8(kRecord + 64, 2);
      Step();
      EXPECT_EQ(Hex(Observed()), Hex(expected[f]));
      EXPECT_EQ(Get8(kRecord + 64), f < kOpening ? 1 : 2);
    }
    // Fade calls: five in the opening (the sixth frame reaches 128, later ones make none), then
    // one a closing frame until the fade is 0.
    const auto& moves = k.s.Calls(game::kMoveToward);
    ASSERT_GE(moves.size(), 6u);
    // Six calls, not five: the step 0x41CCCCCC is a little less than 25.6, so five steps from 0
    // stay below 128 and the sixth is stopped at 128.
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(moves[i].Ra(), 0x0024F01Cu);
      EXPECT_EQ(moves[i].Arg(0), kTestSp - 80);
      EXPECT_EQ(moves[i].fpr[0], Bits(128.0f));
      EXPECT_EQ(moves[i].fpr[1], 0x41CCCCCCu);
    }
    // Closing moves the fade toward 0 by the panel's own step, from another call site than opening
    // does.
    for (size_t i = 6; i < moves.size(); ++i) {
      EXPECT_EQ(moves[i].Ra(), 0x0024F428u);
      EXPECT_EQ(moves[i].fpr[0], 0u);
      EXPECT_EQ(moves[i].fpr[1], Bits(p.k[2]));
    }
    EXPECT_TRUE(k.s.Calls(game::kSound).empty());
  }
}

TEST(TextPanelHandler, LayoutAndFirstStepsStoreTheirWorkWords) {
  Rows rows({game::kPanelRun});
  Callees k;
  LayPanel({{100, 200, 120, 80}, {90, 190, 140, 100}, {0.25f, 1.5f, 20}});
  // Values other than 0, so that the zeros found after the call prove that the layout resets both
  // the choice counter and the closing step number.
  Put8(kRecord + 88, 77);
  Put32(kRecord + 360, 9);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kPanelRun);
  EXPECT_EQ(heads.Heads(), std::vector<u32>({0x0024EE58}));
  EXPECT_EQ(Get8(kRecord + 88), 0);
  EXPECT_EQ(Get32(kRecord + 360), 0u);
  EXPECT_EQ(GetF32(kRecord + 364), 10.0f);
  // The width of 50 per cent cannot be read from this: the number is only 500 divided by the 10 at
  // +364.
  EXPECT_EQ(GetF32(kRecord + 380), 500.0f);
  EXPECT_EQ(GetF32(kRecord + 372), 10.0f);
  EXPECT_EQ(GetF32(kRecord + 368), 50.0f);
  // Untouched by the handler.
  for (u32 off : {70u, 92u, 96u, 100u, 112u, 128u, 144u}) EXPECT_EQ(Get8(kRecord + off), 0x5A) << off;
  // First closing step: n = 1 from 0, speeds from rest: 4 K1 and K2.
  Put8(kRecord + 64, 2);
  // Wrong speeds are planted so that the first closing step has to start from rest; otherwise the
  // results would be near 100 instead of 1 and 1.5.
  Put32(kRecord + 372, Bits(99.0f));
  Put32(kRecord + 376, Bits(99.0f));
  Step();
  EXPECT_EQ(Get32(kRecord + 360), 1u);
  EXPECT_EQ(GetF32(kRecord + 372), 1.0f);
  EXPECT_EQ(GetF32(kRecord + 376), 1.5f);
  Step();
  EXPECT_EQ(Get32(kRecord + 360), 2u);
  // The first speed grows by (n + 1) squared times the acceleration: 4 x 0.25 = 1 at n = 1, then 9
  // x 0.25 more, 3.25 in all. The second grows by the same 1.5 each step.
  EXPECT_EQ(GetF32(kRecord + 372), 1.0f + 9 * 0.25f);
  EXPECT_EQ(GetF32(kRecord + 376), 3.0f);
}

TEST(TextPanelHandler, PhasesThreeAndAboveOnlyClearTheResult) {
  for (u8 phase : {u8{3}, u8{200}, u8{255}}) {
    ResetRuntime();
    Rows rows({game::kPanelRun});
    Callees k;
    Poison(kRecord, kRecordSize, 0x5A);
    Put8(kRecord + 64, phase);
    MemorySnapshot memory({{kRecord, kRecordSize}});
    Step();
    // The address is +69, the result byte: it is cleared even in a phase the handler does not
    // otherwise act on, so an old answer cannot be read twice.
    EXPECT_EQ(memory.Describe(), "0x00500045: 5A -> 00\n");
    EXPECT_TRUE(k.s.Order().empty());
  }
}

TEST(TextPanelHandler, DelayAndOpeningSound) {
  Rows rows({game::kPanelRun});
  Callees k;
  LayPanel({{100, 200, 120, 80}, {90, 190, 140, 100}, {0.25f, 1.5f, 20}});
  Put8(kRecord + 66, 3);
  Put8(kRecord + 91, 1);
  // The first call lays the panel out and counts the delay down; two more count it down.
  for (u8 left : {u8{2}, u8{1}, u8{0}}) {
    Step();
    EXPECT_EQ(Get8(kRecord + 64), 1);
    EXPECT_EQ(Get8(kRecord + 66), left);
    EXPECT_EQ(Get32(kRecord + 8), 0u);
    EXPECT_TRUE(k.Sounds().empty());
  }
  Step();
  EXPECT_EQ(k.Sounds(), std::vector<u32>({1017}));
  // The sound waits for the delay: it is played in the first call that moves the panel, and its
  // flag is cleared there, so the next call is silent.
  EXPECT_EQ(k.SoundSites(), std::vector<u32>({0x0024EE78}));
  EXPECT_EQ(Get8(kRecord + 91), 0);
  EXPECT_EQ(GetF32(kRecord + 8), 20.0f);
  Step();
  EXPECT_EQ(k.Sounds().size(), 1u);
  // A delay in the closing phase only counts down.
  Put8(kRecord + 64, 2);
  Put8(kRecord + 66, 2);
  MemorySnapshot memory({{kRecord, kRecordSize}});
  Step();
  Step();
  // The address is +66. While the delay runs the frame counter at +65 and the closing step number
  // stand still; the third call makes the first step.
  EXPECT_EQ(memory.Describe(), "0x00500042: 02 -> 00\n");
  Step();
  EXPECT_EQ(Get32(kRecord + 360), 1u);
}

// An open panel (home (100, 200), full size (120, 80)) of the kind, its counter +88 and choice.
void LayOpen(u8 kind, u8 choice, u8 counter, u8 finished = 1) {
  // This has to come first, since it poisons the whole record; the lines after it turn the fresh
  // panel into an open one.
  LayPanel({{100, 200, 120, 80}, {90, 190, 140, 100}, {0.25f, 1.5f, 20}}, kind);
  PutVec(kRecord + 0, {100, 200, 120, 80});
  Put8(kRecord + 64, 1);
  // A counter other than 0 marks the panel as fully open, which is when the handler looks at the
  // pad.
  Put8(kRecord + 65, finished);
  Put8(kRecord + 68, choice);
  Put8(kRecord + 88, counter);
  Put32(kRecord + 124, 128);
  Put32(kRecord + 140, 128);
}

TEST(TextPanelHandler, AnswersFromThePadWord) {
  // Sounds and sites are listed in call order; the last five fields are the bytes expected after
  // one step that starts with the counter at 10.
  struct Case {
    const char* name;
    u8 kind, choice, enable;
    u64 pad;
    std::vector<u32> sounds, sites;
    u8 result, new_choice, phase, finished, counter;
  };
  // The handler tests the buttons in turn, switch, confirm, cancel, and each sees what the one
  // before left. Left with confirm from choice 0 switches to 1 first, so the confirm answers 2
  // with sound 1003; confirm with cancel plays both sounds and the later answer, 2, stays. A
  // switch sets the counter to 50, any other frame of kind 1 adds one. Kinds 3 to 5 answer without
  // sound or counter, and an answer moves the panel to phase 2 with its frame counter at 0.
  const Case cases[] = {
      {"right switches", 1, 0, 1, kRight, {1001}, {0x0024F108}, 0, 1, 1, 2, 50},
      {"left switches back", 1, 1, 1, kLeft, {1001}, {0x0024F108}, 0, 0, 1, 2, 50},
      {"confirm choice 0", 1, 0, 1, kConfirm, {1002}, {0x0024F14C}, 1, 0, 2, 0, 11},
      {"confirm choice 1", 1, 1, 1, kConfirm, {1003}, {0x0024F164}, 2, 1, 2, 0, 11},
      {"confirm choice 7", 1, 7, 1, kConfirm, {1003}, {0x0024F164}, 2, 7, 2, 0, 11},
      {"cancel", 1, 0, 1, kCancel, {1003}, {0x0024F194}, 2, 0, 2, 0, 11},
      {"left and confirm", 1, 0, 1, kLeft | kConfirm, {1001, 1003}, {0x0024F108, 0x0024F164}, 2, 1, 2, 0, 50},
      {"confirm and cancel", 1, 0, 1, kConfirm | kCancel, {1002, 1003}, {0x0024F14C, 0x0024F194}, 2, 0, 2, 0, 11},
      {"no button", 1, 0, 1, 0, {}, {}, 0, 0, 1, 2, 11},
      {"input disabled", 1, 0, 0, kConfirm | kRight, {}, {}, 0, 0, 1, 2, 10},
      {"message confirm", 4, 0, 1, kConfirm, {}, {}, 1, 0, 2, 0, 10},
      {"message cancel", 3, 0, 1, kCancel, {}, {}, 2, 0, 2, 0, 10},
      {"message confirm and cancel", 5, 0, 1, kConfirm | kCancel, {}, {}, 2, 0, 2, 0, 10},
      {"kind 0", 0, 0, 1, kConfirm | kCancel | kRight, {}, {}, 0, 0, 1, 2, 10},
      {"kind 2", 2, 0, 1, kConfirm | kCancel | kRight, {}, {}, 0, 0, 1, 2, 10},
      {"kind 6", 6, 0, 1, kConfirm | kCancel | kRight, {}, {}, 0, 0, 1, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRuntime();
    Rows rows({game::kPanelRun});
    Callees k;
    LayOpen(c.kind, c.choice, 10);
    Put8(kRecord + 89, c.enable);
    // The top 16 bits are set in every case, so the test fails if the handler lets them count as
    // buttons.
    Put64(game::kMenuPadWord, c.pad | 0xFFFF000000000000ull);
    Step();
    EXPECT_EQ(k.Sounds(), c.sounds);
    EXPECT_EQ(k.SoundSites(), c.sites);
    EXPECT_EQ(Get8(kRecord + 69), c.result);
    EXPECT_EQ(Get8(kRecord + 68), c.new_choice);
    EXPECT_EQ(Get8(kRecord + 64), c.phase);
    EXPECT_EQ(Get8(kRecord + 65), c.finished);
    EXPECT_EQ(Get8(kRecord + 88), c.counter);
    // The panel already stands at home with its fade at 128, so neither the glide nor the fade has
    // anything to move.
    EXPECT_TRUE(k.s.Calls(game::kMoveToward).empty());
    // The result lives for one call.
    Put64(game::kMenuPadWord, 0);
    Step();
    EXPECT_EQ(Get8(kRecord + 69), 0);
  }
}

TEST(TextPanelHandler, NoInputWhileTheQuestionIsStillOpening) {
  Rows rows({game::kPanelRun});
  Callees k;
  LayPanel({{100, 200, 120, 80}, {90, 190, 140, 100}, {0.25f, 1.5f, 20}}, 1);
  // The buttons are down from the first frame and stay down: the handler takes the word as it
  // stands and needs no new press once the panel is open.
  Put64(game::kMenuPadWord, kConfirm | kRight);
  for (int f = 0; f < 5; ++f) Step();
  EXPECT_TRUE(k.Sounds().empty());
  EXPECT_EQ(Get8(kRecord + 88), 0);
  EXPECT_EQ(Get8(kRecord + 64), 1);
  Step();  // fully open: the answer is taken in the same call
  // Right changes the choice from 0 to 1, and the confirm in the same call then answers for choice
  // 1: sound 1003 and result 2.
  EXPECT_EQ(k.Sounds(), std::vector<u32>({1001, 1003}));
  EXPECT_EQ(Get8(kRecord + 69), 2);
}

TEST(TextPanelHandler, ChoiceCounterRunsFromNinetyNineBackToZero) {
  Rows rows({game::kPanelRun});
  Callees k;
  // The counter is taken modulo 100, so 99 + 1 gives 0.
  LayOpen(1, 0, 97);
  std::vector<u32> seen;
  for (int f = 0; f < 4; ++f) {
    Step();
    seen.push_back(Get8(kRecord + 88));
  }
  EXPECT_EQ(seen, std::vector<u32>({98, 99, 0, 1}));
  // A counter byte above 127 reads as negative: (-56 + 1) % 100 = -55, stored 0xc9.
  Put8(kRecord + 88, 200);
  Step();
  EXPECT_EQ(Get8(kRecord + 88), 0xC9);
}

TEST(TextPanelHandler, OpenPanelGlidesToAMovedHome) {
  Rows rows({game::kPanelRun});
  Callees k;
  LayOpen(0, 0, 0, 3);
  // Home is moved by 10 to the right and 10 up, more than one step of 4, so the panel must end
  // between the two places.
  PutF32(kRecord + 16, 110.0f);
  PutF32(kRecord + 20, 190.0f);
  PutF32(kRecord + 32, 55.0f);
  Step();
  const auto& moves = k.s.Calls(game::kMoveToward);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].Arg(0), kRecord);
  EXPECT_EQ(moves[0].fpr[0], Bits(110.0f));
  EXPECT_EQ(moves[0].fpr[1], Bits(4.0f));
  EXPECT_EQ(moves[0].Ra(), 0x0024F094u);
  EXPECT_EQ(moves[1].Arg(0), kRecord + 4);
  EXPECT_EQ(moves[1].fpr[0], Bits(190.0f));
  EXPECT_EQ(moves[1].Ra(), 0x0024F0BCu);
  // One step of 4 on each axis: 100 to 104 and 200 to 196. The size is not touched, and the check
  // below shows that the backdrop's left edge is not pulled along.
  EXPECT_EQ(GetVec(kRecord + 0), (std::vector<float>{104, 196, 120, 80}));
  EXPECT_EQ(GetF32(kRecord + 32), 55.0f);
  EXPECT_EQ(Get8(kRecord + 65), 4);
  // Saturation of the counter.
  Put8(kRecord + 65, 255);
  // The frame counter holds at 255; a wrap to 0 would make an open panel look as if it were still
  // opening.
  Step();
  EXPECT_EQ(Get8(kRecord + 65), 255);
}

TEST(TextPanelHandler, ClosingAPanelWithNoHeightOnlyCounts) {
  Rows rows({game::kPanelRun});
  Callees k;
  LayPanel({{100, 200, 120, 80}, {90, 190, 140, 100}, {0.25f, 1.5f, 20}});
  Put8(kRecord + 64, 2);
  MemorySnapshot memory({{kRecord, kRecordSize}});
  Step();
  Step();
  // The address is +65. With width and height 0 there is nothing to close, so two calls only raise
  // the counter by 2, with no fade and no sound.
  EXPECT_EQ(memory.Describe(), "0x00500041: 00 -> 02\n");
  EXPECT_TRUE(k.s.Order().empty());
}

}  // namespace
