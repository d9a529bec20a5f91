// The short text page panel of the machine setup screen at its interface: the create's record
// byte for byte over a poisoned heap block, its calls and slot words; frames of the real menu
// object passes for the start step, the change request from the pad, the taken change, the
// cross-fade, the leaving fade and the close; the draw's calls with the record as the string
// drawer sees it. Expected values are the panel's own numbers (slot 55, x 48, y 280 + 16 per
// line, colour 210, pages of 200 bytes with 32-byte lines from 0x3f8964).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Runs the panel's create, update, draw and close over one 112-byte record at a fixed address and
// checks both the record and the calls it causes. A page number travels from offset 84 of a block
// into the record: at the start step from kFirstBlock into both page words, and on a taken change
// from kBlock into the incoming word at +80, which the end of the cross-fade moves to +76. The
// draw then turns page words and alphas into text calls. Frame keeps the order update, draw,
// close, so a finished panel is freed in the frame that finishes it.
constexpr u32 kRecord = 0x01C80000, kFirstBlock = 0x01C90000, kBlock = 0x01CA0000;

// The menu of one setup screen frame: the real object passes and slot allocator, the panel's
// rows, recording stand-ins for the heap and the display-list routines.
struct Menu {
  Rows rows{{game::kSetupPanel112, game::kShortUpdate, game::kShortDraw, game::kShortClose, game::kSlotAllocate,
             game::kUpdatePass, game::kDrawPass, game::kClosePass}};
  StandIns s;
  Menu() {
    PutBytes(game::kUpdateWords, std::vector<u8>(0x1800, 0));
    Poison(kRecord, 112);
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCallTag, game::kCloseSection}) s.Add(a);
    s.Add(game::kDrawText);
    // The draw passes the same record for each line and changes it in between, so its 112 bytes
    // must be copied at the moment of the call. Read afterwards, all lines would look like the
    // last one.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 112)});
    // Different steps for leaving, fading out and fading in, so that the alphas show which of them
    // was applied.
    PutF32(game::kShortLeaveStep, 24.0f);
    PutF32(game::kShortOutStep, 40.0f);
    PutF32(game::kShortInStep, 48.0f);
    Put32(game::kCurrentBlock, kFirstBlock);
    Put32(game::kNewBlock, kBlock);
    // The two blocks carry different page numbers, 7 and 12, so a page word in the record tells
    // which block it was read from.
    Put32(kFirstBlock + 84, 7);
    Put32(kBlock + 84, 12);
    // The selected part's list word is at offset 4 * 3 = 12. Tests put -1 there to make the slot
    // empty.
    Put32(game::kPartSlot, 3);
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 100 + k);
    Put8(game::kLoadState, 0);
    Put8(game::kPartDataState, 0);
    Put32(game::kReadDone, 0);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, 0);
  }
  void Make() { Call(game::kSetupPanel112); }
  // An update that sets the done byte is followed by the close in the same frame, which is what
  // the leaving test relies on. The draw still runs in between.
  void Frame() {
    Call(game::kUpdatePass);
    Call(game::kDrawPass);
    Call(game::kClosePass);
  }
  // A panel showing page 7 at full alpha, no fade running.
  void Showing() {
    // The create leaves the page words at +76 and +80 as heap poison, so both must be set here
    // before a frame draws them.
    Make();
    PutRecord(kRecord, {U32(76, 7), U32(80, 7), F32(96, 128), F32(100, 0), U8(107, 0)});
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
};

TEST(ShortTextPanel, TheCreateFillsItsRecordAndSlot) {
  Menu m;
  // Stands in for the real allocator in this test only, to record its argument and call site.
  m.s.Add(game::kSlotAllocate, StandIns::Returns(55));
  MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kShortPanel, 4}});
  Call(game::kSetupPanel112);
  ASSERT_TRUE(CallsAre(m.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Arg(0), 55u);
  // The return address is the call's address plus 8, since the guest's jump has a delay slot. It
  // ties the call to one place in the create.
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001C6DD0u + 8);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001C6DD8u + 8);
  EXPECT_EQ(Get32(game::kShortPanel), kRecord);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 55), game::kShortUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 55), game::kShortDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 55), game::kShortClose);
  // 220 is 4 * 55, the slot's offset in each of the three word tables.
  EXPECT_EQ(snapshot.ChangesOutside({{game::kUpdateWords + 220, 4},
                                     {game::kDrawWords + 220, 4},
                                     {game::kCloseWords + 220, 4},
                                     {game::kShortPanel, 4}}),
            "");
  // Offsets not set below must keep the poison. Among them are the page words at +76 and +80,
  // which get their values in the start step, and the byte at +105.
  std::vector<u8> expected(112, 0xCD);
  auto word = [&](u32 o, u32 v) {
    for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
  };
  word(0, Bits(48.0f));
  word(4, Bits(280.0f));
  word(8, Bits(1.0f));
  word(16, Bits(210.0f));
  word(20, Bits(210.0f));
  word(24, Bits(210.0f));
  word(28, 0);
  expected[32] = 0x48;  // the rest of the doubleword kept, but for +36
  expected[36] = 0;
  word(40, 0);
  expected[48] = 0;
  expected[49] = 1;
  word(68, 55);
  word(92, Bits(280.0f));
  word(96, 0);
  word(100, 0);
  expected[104] = 0;
  expected[106] = 0;
  expected[107] = 1;
  EXPECT_EQ(GetBytes(kRecord, 112), expected);
}

TEST(ShortTextPanel, ATakenSlotMakesNoPanel) {
  Menu m;
  // A draw word alone marks the slot as taken. The create must then return before it allocates,
  // and leave the panel word and the poisoned record as they are.
  Put32(game::kDrawWords + 4 * 55, 0x00123450);
  MemorySnapshot snapshot({{game::kUpdateWords - 16, 0x1820}, {game::kShortPanel, 4}, {kRecord, 112}});
  Call(game::kSetupPanel112);
  EXPECT_TRUE(CallsAre(m.s, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(ShortTextPanel, TheStartStepMovesTheScreenStateOnce) {
  // The step runs only in screen state 10 and once the read word is nonzero; 3201 serves as well
  // as 1. It moves the state to 15 and writes the page to both words, 7 from the first block or -1
  // for an empty slot.
  struct Case {
    const char* name;
    i8 state;
    u32 disc;
    u32 part;   // the part list word of the selected slot
    i8 state_after;
    u32 page;   // +76 and +80 after the frame; kPoison: not written
  };
  constexpr u32 kPoison = 0xCDCDCDCD;
  const Case cases[] = {
      {"read ended", 10, 3201, 103, 15, 7},
      {"read not ended", 10, 0, 103, 10, kPoison},
      {"other state", 5, 1, 103, 5, kPoison},
      {"empty slot", 10, 1, 0xFFFFFFFF, 15, 0xFFFFFFFF},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Make();
    Put8(game::kLoadState, static_cast<u8>(t.state));
    Put32(game::kReadDone, t.disc);
    Put32(game::kPartListA + 12, t.part);
    // The update is called alone, so that the page words are checked before any draw or close
    // could act on the record.
    Call(game::kShortUpdate, {55});
    EXPECT_EQ(static_cast<i8>(Get8(game::kLoadState)), t.state_after);
    EXPECT_EQ(Get32(kRecord + 76), t.page);
    EXPECT_EQ(Get32(kRecord + 80), t.page);
  }
}

TEST(ShortTextPanel, TheChangeRequestFromThePad) {
  // Bits 0x10 to 0x80 are the directions; their neighbours 0x0F and 0x100 ask for nothing. A new
  // triangle press or an open dialog suppresses the request, and the upper 32 bits of the pad word
  // have no effect.
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    u8 request;
  };
  const Case cases[] = {
      {"up", 0x10, 0, 1},
      {"right", 0x20, 0, 1},
      {"down", 0x40, 0, 1},
      {"left", 0x80, 0, 1},
      {"no direction", 0x0F | 0x100, 0, 0},
      {"with a new triangle press", 0x10000040, 0, 0},
      {"dialog open", 0x40, 1, 0},
      {"other high bits", 0xFFFFFFFF00000020ull, 0, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Showing();
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    // State 3 keeps the request pending. In state 1 the same update would take it and the byte
    // would already be 0 again.
    Put8(game::kPartDataState, 3);
    Call(game::kShortUpdate, {55});
    EXPECT_EQ(Get8(kRecord + 104), t.request);
    EXPECT_EQ(Get32(kRecord + 80), 7u);  // not taken while the part data is loading
  }
}

TEST(ShortTextPanel, AChangeIsTakenWhenThePartDataIsReady) {
  Menu m;
  m.Showing();
  Put64(game::kMenuPadWord, 0x40);
  Put8(game::kPartDataState, 3);
  m.Frame();
  Put64(game::kMenuPadWord, 0);
  Put32(kBlock + 84, 12);
  // Only state 1 releases the request. It has to survive these frames with the pad word at 0, so
  // it is remembered in the record and not read again from the pad.
  for (i8 state : {3, 2, 0}) {
    Put8(game::kPartDataState, static_cast<u8>(state));
    m.Frame();
    EXPECT_EQ(Get8(kRecord + 104), 1u) << int{state};
  }
  // The page is read from the block at the moment the change is taken; a dialog open then
  // still takes it but holds the fade.
  Put32(kBlock + 84, 13);
  Put8(game::kPartDataState, 1);
  // The dialog blocks new requests but not the taking of one already made. The fade byte is set,
  // yet the alphas stay at 128 and 0 until the dialog closes.
  Put8(game::kDialog, 1);
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 104), 0u);
  EXPECT_EQ(Get8(kRecord + 107), 1u);
  EXPECT_EQ(Get32(kRecord + 80), 13u);
  EXPECT_EQ(Get32(kRecord + 76), 7u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  // An empty slot gives -1.
  Put8(game::kDialog, 0);
  Put32(game::kPartListA + 12, 0xFFFFFFFF);
  Put64(game::kMenuPadWord, 0x10);
  // The state is still 1, so the new press is requested and taken within this frame, although the
  // fade from the last change is still running.
  m.Frame();
  EXPECT_EQ(Get32(kRecord + 80), 0xFFFFFFFFu);
}

TEST(ShortTextPanel, TheCrossFadeEndsOnlyWithBothAlphasAtTheirEnds) {
  Menu m;
  m.Showing();
  Put64(game::kMenuPadWord, 0x40);
  Put8(game::kPartDataState, 1);
  m.Frame();  // taken and the first step: 128 - 40, 0 + 48
  Put64(game::kMenuPadWord, 0);
  // Nothing is left to take, and the fade must run on without the part data state being 1.
  Put8(game::kPartDataState, 0);
  EXPECT_EQ(Get32(kRecord + 80), 12u);
  struct Step {
    float shown, incoming;
  };
  // On the third step 96 + 48 is clamped to 128 while the shown alpha is 8. One alpha at its end
  // isn't enough, so the pages aren't swapped yet.
  const Step steps[] = {{88, 48}, {48, 96}, {8, 128}};
  EXPECT_EQ(m.Shown(), steps[0].shown);
  EXPECT_EQ(m.Incoming(), steps[0].incoming);
  for (u32 k = 1; k < 3; ++k) {
    m.Frame();
    EXPECT_EQ(m.Shown(), steps[k].shown) << k;
    EXPECT_EQ(m.Incoming(), steps[k].incoming) << k;
    EXPECT_EQ(Get32(kRecord + 76), 7u);
    EXPECT_EQ(Get8(kRecord + 107), 1u);
  }
  // 8 - 40 is clamped to 0, so both alphas are at their ends. The incoming page becomes the
  // current one and takes over at 128, which leaves the picture unchanged by the swap.
  m.Frame();  // 0.0 and 128.0: the swap
  EXPECT_EQ(Get32(kRecord + 76), 12u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_EQ(Get8(kRecord + 107), 0u);
  // With the fade byte clear, a further frame must not move the alphas.
  m.Frame();
  EXPECT_EQ(m.Shown(), 128.0f);
  // A dialog pauses a running cross-fade.
  PutRecord(kRecord, {U8(107, 1), F32(96, 100), F32(100, 20)});
  Put8(game::kDialog, 1);
  m.Frame();
  EXPECT_EQ(m.Shown(), 100.0f);
  EXPECT_EQ(m.Incoming(), 20.0f);
}

TEST(ShortTextPanel, TheLeavingFadeEndsInTheFramesClosePass) {
  Menu m;
  m.Showing();
  // The fade byte is set to show that leaving replaces a running cross-fade: both alphas fall by
  // 24, to 36 and 6, and the incoming one doesn't rise.
  PutRecord(kRecord, {U8(107, 1), F32(96, 60), F32(100, 30)});
  Put32(game::kDecided, 5);
  Put8(game::kDialog, 1);  // does not hold the leaving fade
  m.Frame();
  EXPECT_EQ(m.Shown(), 36.0f);
  EXPECT_EQ(m.Incoming(), 6.0f);
  // 6 - 24 stops at 0 while the shown alpha is 12. The panel isn't done until both are 0, so
  // nothing is freed yet.
  m.Frame();
  EXPECT_EQ(m.Shown(), 12.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_EQ(Get8(kRecord + 106), 0u);
  EXPECT_TRUE(m.s.Calls(game::kHeapFree).empty());
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 55), game::kShortDraw);
  // 12 - 24 stops at 0 as well. The update sets the done byte and the close pass frees the record,
  // then the panel word and the slot's three words read 0.
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Ra(), 0x001C72E8u + 8);
  EXPECT_EQ(Get32(game::kShortPanel), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 55), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 55), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 55), 0u);
  // One more frame on the emptied slot must neither draw nor free again, as the record no longer
  // belongs to the panel.
  const size_t drawn = m.s.Calls(game::kOpenSection).size();
  m.Frame();
  EXPECT_EQ(m.s.Calls(game::kOpenSection).size(), drawn);
  EXPECT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
}

TEST(ShortTextPanel, TheCloseWaitsForTheDoneByte) {
  Menu m;
  m.Showing();
  MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kShortPanel, 4}, {kRecord, 112}});
  // Called with the done byte still 0. The only recorded call is the create's allocation, so
  // nothing was freed.
  Call(game::kShortClose, {55});
  EXPECT_TRUE(CallsAre(m.s, {game::kAllocate}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(ShortTextPanel, TheDrawPrintsBothPagesLineByLine) {
  // Alphas are given as bit patterns, so that denormals can be written exactly. `layers` lists the
  // pages that must be drawn: a page is left out if its alpha is zero or its number is -1.
  struct Case {
    const char* name;
    u32 shown_alpha, incoming_alpha;
    u32 shown, incoming;
    struct Layer {
      u32 page;
      float alpha;
      u32 site;  // the string drawer's call site of the layer
    };
    std::vector<Layer> layers;  // each page drawn, in order
  };
  constexpr u32 kCurrent = 0x001C7198, kNext = 0x001C71A0;
  // The current page comes before the next one. Page 0 is a real page, unlike -1. The patterns 1
  // and 0x80000001 are denormals, which the guest's floating-point unit treats as zero, so a plain
  // host comparison with 0 would wrongly draw them.
  const Case cases[] = {
      {"both", Bits(100.0f), Bits(28.0f), 3, 31, {{3, 100.0f, kCurrent}, {31, 28.0f, kNext}}},
      {"current only", Bits(128.0f), 0, 3, 31, {{3, 128.0f, kCurrent}}},
      {"next only", 0, Bits(64.0f), 3, 0, {{0, 64.0f, kNext}}},
      {"a page of -1", Bits(128.0f), Bits(8.0f), 0xFFFFFFFF, 5, {{5, 8.0f, kNext}}},
      {"denormal alpha", 1, 0x80000001, 3, 31, {}},
      {"both alphas zero", 0, 0, 3, 31, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Make();
    PutRecord(kRecord, {U32(76, t.shown), U32(80, t.incoming), U32(96, t.shown_alpha), U32(100, t.incoming_alpha),
                        F32(92, 280.0f)});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {55});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kShortDraw);
    // The list begins with the create's allocation. The section is opened and closed even when no
    // page is drawn; each page adds six text calls in between.
    std::vector<u32> order = {game::kAllocate, game::kOpenSection, game::kCallTag};
    for (size_t k = 0; k < 6 * t.layers.size(); ++k) order.push_back(game::kDrawText);
    order.push_back(game::kCloseSection);
    ASSERT_EQ(m.s.Order(), order);
    const RecordedCall& open = m.s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(open.Arg(0), 0x47u);
    EXPECT_EQ(open.Arg(1), 0x30000u);
    EXPECT_EQ(open.Arg(2), 1u);
    EXPECT_EQ(open.Arg(3), 0u);
    EXPECT_EQ(open.Ra(), 0x001C7188u + 8);
    EXPECT_EQ(m.s.Calls(game::kCallTag)[0].Ra(), 0x001C7190u + 8);
    EXPECT_EQ(m.s.Calls(game::kCloseSection)[0].Ra(), 0x001C71A8u + 8);
    // The loop head is passed once per line, so two pages give 12 and none gives 0.
    ASSERT_EQ(heads.Count(game::kShortDraw), 6 * t.layers.size());
    const auto& lines = m.s.Calls(game::kDrawText);
    for (size_t l = 0; l < t.layers.size(); ++l) {
      for (u32 i = 0; i < 6; ++i) {
        const RecordedCall& call = lines[6 * l + i];
        SCOPED_TRACE(6 * l + i);
        EXPECT_EQ(call.Arg(0), kRecord);
        EXPECT_EQ(call.Ra(), t.layers[l].site + 8);
        const std::vector<u32> w = WordsOf(call.windows[0]);
        EXPECT_EQ(w[0], Bits(48.0f));
        // The second page starts at 280 again rather than at 376, so the y position is reset for
        // each page and moves 16 per line within it.
        EXPECT_EQ(Float(w[1]), 280.0f + 16.0f * i);
        EXPECT_EQ(Float(w[7]), t.layers[l].alpha);
        EXPECT_EQ(w[11], game::kMenuTexts + 200 * t.layers[l].page + 32 * i);
        EXPECT_EQ(w[4], Bits(210.0f));
      }
    }
    if (!t.layers.empty()) {
      // Read from the record after the draw, not from a captured copy: y has also been advanced
      // past the last line.
      EXPECT_EQ(GetF32(kRecord + 4), 376.0f);  // 280 + 6 x 16
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
