// The panel menu's per-frame update at its interface, frame by frame, with recording stand-ins for
// the sound, the descent and back steps, the window close, the value box animation, the list input
// and the row step: cursor steps, wraps and scrolls as a table of cases, confirm, the cancel's
// timing and the top-level cancel, the value list, the highlight pass, the scroll markers and their
// pulse over frames, and the closing phase with its settled test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kW = 0x00620000, kBox = kW + 11392, kList = kW + 11536;
constexpr u64 kUp = 0x10, kDown = 0x40, kConfirm = 0x20000000, kCancel = 0x40000000;

constexpr u32 Slot(u32 p, u32 k) { return kW + 10304 + p * 544 + 16 * k; }  // k = 0..33
constexpr u32 Element(u32 p, u32 j) { return kW + 64 + p * 5120 + j * 160; }
constexpr u32 NodeOf(u32 k) { return 0x00700000 + 0x40 * k; }

// An interactive record on page p with rows 0..n-1 in use (slot k names node NodeOf(k) and row
// k-1's element), the cursor at (index, row), input open, the value box closed.
void LayPanel(u32 p, u32 n, i16 index, i16 row) {
  Poison(kW, 11616, 0);
  Put32(game::kWorkPointer, kW);
  Put8(kW + 0, 1);
  Put32(kW + 20, 100);
  Put8(kW + 36, 100);
  Put8(kW + 41, 0);
  Put8(kW + 46, 9);
  Put8(kW + 47, 9);
  Put32(kW + 60, p);
  Put16(kW + 32, static_cast<u16>(row));
  Put16(kW + 34, static_cast<u16>(index));
  Put8(kBox + 32, 2);
  for (u32 k = 1; k <= n; ++k) {
    Put8(Slot(p, k), 1);
    Put32(Slot(p, k) + 4, NodeOf(k));
    Put32(Slot(p, k) + 8, Element(p, k - 1));
  }
  Put32(game::kRowCount441648, n);
  Put64(game::kMenuPadWord, 0);
  PutF32(0x004403BC, 30.0f);
  PutF32(0x004403C0, 25.0f);
}

struct Panel {
  StandIns s;
  i32 back_result = 0;
  u32 settled = 1;
  Panel() {
    s.Add(game::kSound);
    s.Add(game::kDescend);
    s.Add(game::kBack, [this](Context& c) { c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(back_result)); });
    s.Add(game::kCloseWindows, StandIns::Returns(1));
    s.Add(game::kBoxAnimate);
    s.Add(game::kListUpdate);
    s.Add(game::kRowStep, [this](Context& c) { c.gpr[lifted::kV0] = settled; });
  }
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s.Calls(game::kSound)) {
      out.push_back(static_cast<u32>(call.Arg(0)));
      EXPECT_EQ(call.Arg(1), 127u);
    }
    return out;
  }
};

GuestResult Frame() {
  Context ctx = NewGuestContext();
  return CallGuest(ctx, game::kUpdate267B20, Returns::kWordPair);
}

TEST(PanelUpdate, CursorStepsWrapsAndScrolls) {
  Rows rows({game::kUpdate267B20});
  struct Case {
    const char* name;
    u32 rows;
    i16 index, row;
    u64 pad;
    u8 lock, list_open;
    i16 index_after, row_after;
    u8 pulse_state, focus;  // 9: left as laid
    std::vector<u32> sounds;
  };
  const std::vector<Case> cases = {
      {"up on row 0 of 3 wraps to row 2", 3, 1, 0, kUp, 0, 0, 3, 2, 9, 9, {1001}},
      {"down on row 2 of 3 wraps to row 0", 3, 3, 2, kDown, 0, 0, 1, 0, 9, 9, {1001}},
      {"up on row 0 of 10 stays", 10, 1, 0, kUp, 0, 0, 1, 0, 9, 9, {1001}},
      {"down on the last of 10 stays", 10, 10, 7, kDown, 0, 0, 10, 7, 9, 9, {1001}},
      {"down on line 7 scrolls", 10, 8, 7, kDown, 0, 0, 9, 7, 2, 2, {1001}},
      {"up on line 0 scrolls", 10, 3, 0, kUp, 0, 0, 2, 0, 2, 1, {1001}},
      {"up within the panel", 10, 4, 3, kUp, 0, 0, 3, 2, 2, 1, {1001}},
      {"up then down in one frame", 10, 4, 3, kUp | kDown, 0, 0, 4, 3, 2, 2, {1001, 1001}},
      {"down into a free slot of a long list stops", 12, 5, 4, kDown, 0, 0, 5, 4, 9, 9, {1001}},
      {"input locked", 10, 4, 3, kUp | kDown | kConfirm, 1, 0, 4, 3, 9, 9, {}},
      {"value list open", 10, 4, 3, kUp | kDown | kConfirm, 0, 1, 4, 3, 9, 9, {}},
      {"no input", 10, 4, 3, 0, 0, 0, 4, 3, 9, 9, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Panel panel;
    LayPanel(0, k.rows, k.index, k.row);
    if (k.rows == 12) Put8(Slot(0, 6), 0);
    Put32(kW + 56, 0x11111111);
    Put8(kW + 41, k.lock);
    Put8(kW + 42, k.list_open);
    Put64(game::kMenuPadWord, k.pad);
    const GuestResult r = Frame();
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, kW);
    EXPECT_EQ(Get16(kW + 34), static_cast<u16>(k.index_after));
    EXPECT_EQ(Get16(kW + 32), static_cast<u16>(k.row_after));
    EXPECT_EQ(Get8(kW + 46), k.pulse_state);
    // A step (not a wrap) restarts the pulse, which a shown marker takes to 128.0 in the same frame.
    if (k.pulse_state == 2) {
      EXPECT_EQ(GetF32(kW + 48), 128.0f);
    }
    EXPECT_EQ(Get8(kW + 47), k.focus);
    EXPECT_EQ(panel.Sounds(), k.sounds);
    EXPECT_EQ(Get32(kW + 56), k.sounds.empty() ? 0x11111111u : NodeOf(static_cast<u32>(k.index_after)));
    EXPECT_TRUE(panel.s.Calls(game::kDescend).empty());
  }
}

TEST(PanelUpdate, ConfirmPutsTheCursorOnTheFirstRowAndDescends) {
  Rows rows({game::kUpdate267B20});
  Panel panel;
  LayPanel(1, 10, 5, 4);
  Put64(game::kMenuPadWord, kDown | kConfirm | 0xFFFF0000'00000000ull);
  Frame();
  EXPECT_EQ(panel.Sounds(), (std::vector<u32>{1001, 1002}));
  ASSERT_TRUE(CallsInclude(panel.s, {game::kSound, game::kSound, game::kDescend, game::kBoxAnimate, game::kRowStep}));
  EXPECT_EQ(Get16(kW + 34), 1);
  EXPECT_EQ(Get16(kW + 32), 0);
  EXPECT_EQ(Get32(kW + 56), NodeOf(6));  // the down step's node; the descent takes it from here
  EXPECT_EQ(Get8(kW + 36), 0);
  EXPECT_EQ(panel.s.Calls(game::kDescend)[0].Ra(), game::kUpdate267B20 + 48);
  EXPECT_EQ(panel.s.Calls(game::kSound)[1].Ra(), game::kUpdate267B20 + 40);
}

TEST(PanelUpdate, CancelNeedsTheTimersAndOnTheTopLevelStartsClosing) {
  Rows rows({game::kUpdate267B20});
  struct Case {
    u8 input_timer;
    u32 frame_count;
    i32 back;
    bool taken, closes;
  };
  const Case cases[] = {{19, 100, 0, false, false}, {20, 100, 0, true, false}, {20, 15, 0, false, false},
                        {20, 16, 0, true, false},   {255, 0xFFFFFFFF, 0, true, false}, {50, 16, -1, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.input_timer) << " " << k.frame_count << " " << k.back);
    Panel panel;
    panel.back_result = k.back;
    LayPanel(0, 3, 1, 0);
    Put8(kW + 36, k.input_timer);
    Put32(kW + 20, k.frame_count);
    Put8(kW + 41, 1);
    Put64(game::kMenuPadWord, kCancel);
    const GuestResult r = Frame();
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, kW);
    EXPECT_EQ(panel.Sounds(), k.taken ? std::vector<u32>{1003} : std::vector<u32>{});
    ASSERT_EQ(panel.s.Calls(game::kBack).size(), k.taken ? 1u : 0u);
    if (k.closes) {
      ASSERT_TRUE(CallsAre(panel.s, {game::kSound, game::kBack, game::kCloseWindows}));
      EXPECT_EQ(panel.s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
      EXPECT_EQ(panel.s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
      EXPECT_EQ(panel.s.Calls(game::kCloseWindows)[0].Ra(), game::kUpdate267B20 + 72);
      EXPECT_EQ(Get8(kW + 3), 1);
      EXPECT_EQ(Get8(kW + 36), k.input_timer + 1);
    } else {
      EXPECT_EQ(Get8(kW + 36), k.taken ? 0 : std::min(k.input_timer + 1, 255));
      EXPECT_EQ(Get8(kW + 3), 0);
      EXPECT_EQ(panel.s.Calls(game::kRowStep).size(), 1u);
    }
    if (k.taken) {
      EXPECT_EQ(panel.s.Calls(game::kBack)[0].Ra(), game::kUpdate267B20 + 64);
    }
  }
}

TEST(PanelUpdate, ValueListTakesInputOnceTheBoxIsAtRest) {
  Rows rows({game::kUpdate267B20});
  struct Case {
    u8 state, rest, confirmed;
    bool list_called;
    u8 list_ready;
  };
  const Case cases[] = {{1, 1, 0, true, 1}, {1, 3, 1, true, 1}, {1, 0, 0, false, 0}, {0, 5, 0, false, 1},
                        {2, 0, 0, false, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.state) << " " << int(k.rest) << " " << int(k.confirmed));
    Panel panel;
    panel.s.Add(game::kListUpdate, [&k](Context&) { Put8(kList + 19, k.confirmed); });
    LayPanel(0, 3, 1, 0);
    Put8(kW + 42, 1);
    Put8(kBox + 32, k.state);
    Put8(kBox + 33, k.rest);
    Frame();
    EXPECT_EQ(panel.s.Calls(game::kBoxAnimate)[0].Arg(0), kBox);
    EXPECT_EQ(panel.s.Calls(game::kBoxAnimate)[0].Ra(), game::kUpdate267B20 + 80);
    ASSERT_EQ(panel.s.Calls(game::kListUpdate).size(), k.list_called ? 1u : 0u);
    if (k.list_called) {
      EXPECT_EQ(panel.s.Calls(game::kListUpdate)[0].Arg(0), kList);
      EXPECT_EQ(panel.s.Calls(game::kListUpdate)[0].Arg(1), kBox);
    }
    EXPECT_EQ(panel.Sounds(), k.confirmed ? std::vector<u32>{1002} : std::vector<u32>{});
    EXPECT_EQ(panel.s.Calls(game::kBack).size(), k.confirmed ? 1u : 0u);
    EXPECT_EQ(Get8(kW + 40), k.list_ready);
    EXPECT_EQ(Get8(kW + 41), 1 - k.list_ready);
  }
}

TEST(PanelUpdate, HighlightsTheRowUnderTheCursorOfThePageShownAfterTheCalls) {
  Rows rows({game::kUpdate267B20});
  for (bool list_open : {false, true}) {
    Panel panel;
    LayPanel(0, 4, 2, 1);
    // The back step of the value list flips to page 1, whose rows are highlighted then.
    for (u32 k = 1; k <= 4; ++k) {
      Put8(Slot(1, k), 1);
      Put32(Slot(1, k) + 8, Element(1, k - 1));
      Put8(Element(1, k - 1) + 34, static_cast<u8>(k == 3 ? 7 : 5));
      Put8(Element(0, k - 1) + 34, 5);
    }
    Put32(Slot(1, 4) + 8, 0);  // in use without an element: skipped
    Put8(Element(1, 1) + 34, 0);
    if (list_open) {
      Put8(kW + 42, 1);
      Put8(kBox + 32, 1);
      Put8(kBox + 33, 1);
      panel.s.Add(game::kListUpdate, [](Context&) { Put8(kList + 19, 1); });
      panel.s.Add(game::kBack, [](Context&) {
        Put32(kW + 60, 1);
        Put16(kW + 34, 3);
      });
    } else {
      Put32(kW + 60, 1);
    }
    Frame();
    SCOPED_TRACE(list_open);
    if (list_open) {
      // Value list still open and the box in state 1: no highlight pass.
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(Get8(Element(1, j) + 34), j == 2 ? 7 : j == 1 ? 0 : 5) << j;
    } else {
      EXPECT_EQ(Get8(Element(1, 0) + 34), 0);
      EXPECT_EQ(Get8(Element(1, 1) + 34), 1);  // under the cursor (index 2), was 0
      EXPECT_EQ(Get8(Element(1, 2) + 34), 0);
      EXPECT_EQ(Get8(Element(1, 3) + 34), 5);
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(Get8(Element(0, j) + 34), 5) << j;
    }
  }
  // A row already highlighted keeps its value; the value box closed (state 2) lets the pass run
  // with the value list open.
  Panel panel;
  LayPanel(0, 3, 2, 1);
  Put8(Element(0, 1) + 34, 3);
  Put8(Element(0, 0) + 34, 4);
  Put8(kW + 42, 1);
  Frame();
  EXPECT_EQ(Get8(Element(0, 1) + 34), 3);
  EXPECT_EQ(Get8(Element(0, 0) + 34), 0);
}

TEST(PanelUpdate, ScrollMarkersAndTheirPulseOverFrames) {
  Rows rows({game::kUpdate267B20});
  Panel panel;
  LayPanel(0, 20, 5, 2);  // top line shows slot 3: rows above (slot 2) and below (slot 11)
  Put8(kW + 46, 0);
  Put8(kW + 47, 2);
  struct Step {
    float pulse;
    u8 state, focus;
  };
  const Step steps[] = {{128.0f, 2, 2}, {103.0f, 2, 2}, {78.0f, 2, 2}, {53.0f, 2, 2}, {28.0f, 1, 0},
                        {58.0f, 1, 0},  {88.0f, 1, 0},  {118.0f, 1, 0}, {128.0f, 2, 0}, {103.0f, 2, 0}};
  for (size_t f = 0; f < std::size(steps); ++f) {
    SCOPED_TRACE(f);
    Frame();
    EXPECT_EQ(Get8(kW + 44), 1);
    EXPECT_EQ(Get8(kW + 45), 1);
    EXPECT_EQ(GetF32(kW + 48), steps[f].pulse);
    EXPECT_EQ(Get8(kW + 46), steps[f].state);
    EXPECT_EQ(Get8(kW + 47), steps[f].focus);
  }
  // Rows not at rest: no markers, the pulse stands still.
  panel.settled = 0;
  Frame();
  EXPECT_EQ(Get8(kW + 44), 0);
  EXPECT_EQ(Get8(kW + 45), 0);
  EXPECT_EQ(GetF32(kW + 48), 103.0f);
  EXPECT_EQ(Get8(kW + 41), 1);
  // A list that fits on the panel, cursor on row 0: neither marker, the pulse stands still.
  panel.settled = 1;
  LayPanel(0, 5, 1, 0);
  Put8(kW + 46, 0);
  PutF32(kW + 48, 40.0f);
  Frame();
  EXPECT_EQ(Get8(kW + 44), 0);
  EXPECT_EQ(Get8(kW + 45), 0);
  EXPECT_EQ(GetF32(kW + 48), 40.0f);
  EXPECT_EQ(Get8(kW + 46), 0);
  // Only a row below: the lower marker alone; state 3 stands still.
  LayPanel(0, 9, 1, 0);
  Put8(kW + 46, 3);
  PutF32(kW + 48, 40.0f);
  Frame();
  EXPECT_EQ(Get8(kW + 44), 0);
  EXPECT_EQ(Get8(kW + 45), 1);
  EXPECT_EQ(GetF32(kW + 48), 40.0f);
}

TEST(PanelUpdate, ClosingPhaseEndsOnceLongEnoughAndEveryRowIsClosed) {
  Rows rows({game::kUpdate267B20});
  struct Case {
    u8 timer;
    u8 state, rest;  // of the one row in use on page 1
    u8 done, timer_after;
  };
  const Case cases[] = {{14, 2, 1, 0, 15}, {15, 2, 1, 1, 16}, {15, 1, 1, 0, 16}, {15, 2, 0, 0, 16},
                        {255, 2, 9, 1, 255}, {1, 2, 1, 0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.timer) << " " << int(k.state) << " " << int(k.rest));
    Panel panel;
    LayPanel(0, 0, 1, 0);
    Put8(kW + 3, k.timer);
    Put8(kW + 36, 254);
    Put8(Slot(1, 6), 1);
    Put8(Element(1, 5) + 32, k.state);
    Put8(Element(1, 5) + 33, k.rest);
    Put8(Element(0, 9) + 32, 1);  // a row not in use does not count
    Put64(game::kMenuPadWord, kUp | kDown | kConfirm | kCancel);
    MemorySnapshot snap({{kW, 11616}});
    Context ctx = NewGuestContext();
    GuestResult r;
    {
      LoopHeads heads(ctx);
      r = CallGuest(ctx, game::kUpdate267B20, Returns::kWordPair);
      EXPECT_EQ(heads.Count(game::kUpdate267B20), 66u);
    }
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(Get8(kW + 4), k.done);
    EXPECT_EQ(Get8(kW + 3), k.timer_after);
    EXPECT_EQ(Get8(kW + 36), 255);
    ASSERT_TRUE(CallsAre(panel.s, {game::kRowStep}));
    EXPECT_EQ(panel.s.Calls(game::kRowStep)[0].Arg(0), 0u);
    EXPECT_EQ(panel.s.Calls(game::kRowStep)[0].Ra(), game::kUpdate267B20 + 16);
    EXPECT_EQ(snap.ChangesOutside({{kW + 3, 2}, {kW + 36, 1}}), "");
  }
}

TEST(PanelUpdate, AnUpWrapOnALevelWithoutRowsStops) {
  Rows rows({game::kUpdate267B20});
  Panel panel;
  LayPanel(0, 0, 1, 0);
  Put64(game::kMenuPadWord, kUp);
  std::string text;
  try {
    Frame();
  } catch (const Unimplemented& stop) {
    text = stop.text;
  }
  EXPECT_NE(text.find("0x00267B20"), std::string::npos) << text;
}

}  // namespace
}  // namespace zo2zori::testing
