// The long text page panel of the machine setup screen at its interface: the create's record byte
// for byte over a poisoned heap block and its calls; frames of the real menu object passes for
// the first load, the reload request and its taking, the triangle presses, the close request of
// list screen 6, the cross-fade, the fade-out and the close; the draw's calls with the record as
// the string drawer sees it. Expected values are the panel's own numbers (slot 53, x 328, y 60 +
// 16 per line, twenty lines of 32 bytes in pages of 656 bytes from 0x3fa264).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x01C80000, kBlock = 0x01CA0000;
constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000;

struct Menu {
  Rows rows{{game::kListPanel1, game::kLongUpdate, game::kLongDraw, game::kLongClose, game::kCloseRequest,
             game::kSlotAllocate, game::kUpdatePass, game::kDrawPass, game::kClosePass}};
  StandIns s;
  Menu() {
    // The create needs slot 53 free, and a nonzero draw word counts as taken, so the tables start
    // at zero.
    PutBytes(game::kUpdateWords, std::vector<u8>(0x1800, 0));
    Poison(kRecord, 112);
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection}) s.Add(a);
    s.Add(game::kDrawText);
    // Copies the record at the moment of each text call, since the draw reuses the one record for
    // every line and would overwrite earlier values.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 112)});
    // Alpha change per frame: 24 when the panel leaves, 40 for the old page and 48 for the new
    // page in a cross-fade.
    PutF32(game::kLongLeaveStep, 24.0f);
    PutF32(game::kLongOutStep, 40.0f);
    PutF32(game::kLongInStep, 48.0f);
    Put32(game::kNewBlock, kBlock);
    // The word at offset 88 of the new block is the page number the panel takes when it loads.
    Put32(kBlock + 88, 17);
    // Slot 6 selects the list word at kPartListA + 24, here 206. Only the value -1 there would
    // turn the page into -1.
    Put32(game::kPartSlot, 6);
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 200 + k);
    Put8(game::kPartDataState, 0);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, 0);
  }
  // The order matters: a panel that finishes in the update is still drawn once before the close
  // pass frees it in the same frame.
  void Frame() {
    Call(game::kUpdatePass);
    Call(game::kDrawPass);
    Call(game::kClosePass);
  }
  // A panel showing page 4 at full alpha.
  void Steady() {
    Call(game::kListPanel1);
    // Overwrites the create's first-load state (2 at 104, 1 at 107), so the next update neither
    // loads a page nor starts a fade.
    PutRecord(kRecord, {U32(76, 4), U32(80, 4), F32(96, 128), F32(100, 0), U8(104, 0), U8(107, 0)});
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
};

TEST(LongTextPanel, TheCreateFillsItsRecordAndSlot) {
  Menu m;
  // Replaces the real slot allocator so that its argument and call site are recorded.
  m.s.Add(game::kSlotAllocate, StandIns::Returns(53));
  MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kLongPanel, 4}});
  Call(game::kListPanel1);
  ASSERT_TRUE(CallsAre(m.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Arg(0), 53u);
  // The return address is the call's own address plus 8, because a MIPS call is followed by a
  // delay slot.
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001C7350u + 8);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001C7358u + 8);
  EXPECT_EQ(Get32(game::kLongPanel), kRecord);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 53), game::kLongUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 53), game::kLongDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 53), game::kLongClose);
  EXPECT_EQ(snapshot.ChangesOutside({{game::kUpdateWords + 212, 4},
                                     {game::kDrawWords + 212, 4},
                                     {game::kCloseWords + 212, 4},
                                     {game::kLongPanel, 4}}),
            "");
  // Bytes left at 0xCD are ones the create must not write, so the comparison covers untouched
  // fields too.
  std::vector<u8> expected(112, 0xCD);
  // Stores a word low byte first, as the guest does: 53 at offset 68 becomes 0x35, 0, 0, 0.
  auto word = [&](u32 o, u32 v) {
    for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
  };
  const std::pair<u32, u32> words[] = {{0, Bits(328.0f)}, {4, Bits(60.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                       {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {68, 53},
                                       {92, Bits(60.0f)}, {96, 0}, {100, 0}};
  for (const auto& [o, v] : words) word(o, v);
  expected[32] = 0x48;
  expected[36] = 0;
  expected[48] = 0;
  expected[49] = 1;
  expected[104] = 2;
  expected[105] = 0;
  expected[106] = 0;
  expected[107] = 1;
  EXPECT_EQ(GetBytes(kRecord, 112), expected);
}

TEST(LongTextPanel, ATakenSlotMakesNoPanel) {
  Menu m;
  Put32(game::kDrawWords + 4 * 53, 0x00123450);
  // The range begins 16 bytes before the tables, so a store through slot index -1 would show as a
  // change.
  MemorySnapshot snapshot({{game::kUpdateWords - 16, 0x1820}, {game::kLongPanel, 4}, {kRecord, 112}});
  Call(game::kListPanel1);
  EXPECT_TRUE(CallsAre(m.s, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(LongTextPanel, TheFirstUpdateTakesThePageWhateverThePartDataState) {
  for (u32 part : {210u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(game::kPartListA + 24, part);
    // State 3 would keep an ordinary reload waiting; the create's 2 at offset 104 takes the page
    // anyway.
    Put8(game::kPartDataState, 3);
    Call(game::kListPanel1);
    m.Frame();
    const u32 page = part == 0xFFFFFFFF ? 0xFFFFFFFF : 17;
    EXPECT_EQ(Get32(kRecord + 80), page);
    EXPECT_EQ(Get8(kRecord + 104), 0u);
    EXPECT_EQ(Get8(kRecord + 107), 1u);
    EXPECT_EQ(m.Shown(), 0.0f);
    // The first step happens in the frame that takes the page: 0 + 48. The old page is already at
    // 0, so only the incoming alpha decides when the fade ends.
    EXPECT_EQ(m.Incoming(), 48.0f);
    m.Frame();
    m.Frame();  // 144 clamped to 128: the end
    EXPECT_EQ(Get32(kRecord + 76), page);
    EXPECT_EQ(m.Shown(), 128.0f);
    EXPECT_EQ(m.Incoming(), 0.0f);
    EXPECT_EQ(Get8(kRecord + 107), 0u);
  }
}

TEST(LongTextPanel, TheButtons) {
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    u8 close_before;
    u8 close_after;
    u8 request;
  };
  // Triangle outranks a direction, confirm cancels the triangle but lets a direction through, and
  // an open dialog blocks both.
  const Case cases[] = {
      {"first triangle", kTriangle, 0, 0, 1, 0},
      {"second triangle", kTriangle, 0, 1, 2, 0},
      {"triangle with a direction", kTriangle | 0x40, 0, 0, 1, 0},
      {"triangle with confirm and a direction", kTriangle | kConfirm | 0x40, 0, 0, 0, 1},
      {"triangle, dialog open", kTriangle | 0x40, 1, 0, 0, 0},
      {"direction", 0x80, 0, 0, 0, 1},
      {"direction, dialog open", 0x20, 1, 0, 0, 0},
      {"confirm alone", kConfirm, 0, 1, 1, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Steady();
    Put8(kRecord + 105, t.close_before);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    // Keeps a new request pending at offset 104; with state 1 the update could take it before the
    // check.
    Put8(game::kPartDataState, 3);
    Call(game::kLongUpdate, {53});
    EXPECT_EQ(Get8(kRecord + 105), t.close_after);
    EXPECT_EQ(Get8(kRecord + 104), t.request);
  }
}

TEST(LongTextPanel, AReloadWaitsForThePartDataAndCrossFades) {
  Menu m;
  m.Steady();
  Put64(game::kMenuPadWord, 0x10);
  Put8(game::kPartDataState, 2);
  m.Frame();
  Put64(game::kMenuPadWord, 0);
  EXPECT_EQ(Get8(kRecord + 104), 1u);
  EXPECT_EQ(m.Shown(), 128.0f);
  Put32(kBlock + 88, 23);
  Put8(game::kPartDataState, 1);
  Put8(game::kDialog, 1);  // taken, but the fade waits
  m.Frame();
  EXPECT_EQ(Get32(kRecord + 80), 23u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  Put8(game::kDialog, 0);
  // Old alpha falls 128, 88, 48, 8 while the new one rises 48, 96, then 144 cut to 128. The new
  // page is full after three frames, but the swap waits for the old one to reach 0 in the fourth.
  const float steps[][2] = {{88, 48}, {48, 96}, {8, 128}};
  for (const auto& step : steps) {
    m.Frame();
    EXPECT_EQ(m.Shown(), step[0]);
    EXPECT_EQ(m.Incoming(), step[1]);
    EXPECT_EQ(Get32(kRecord + 76), 4u);
  }
  m.Frame();
  EXPECT_EQ(Get32(kRecord + 76), 23u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
}

TEST(LongTextPanel, TwoTrianglePressesCloseThePanel) {
  Menu m;
  m.Steady();
  Put64(game::kMenuPadWord, kTriangle);
  m.Frame();
  Put64(game::kMenuPadWord, 0);
  m.Frame();
  EXPECT_EQ(m.Shown(), 128.0f);  // one press changes nothing else
  Put64(game::kMenuPadWord, kTriangle);
  Put8(game::kDialog, 0);
  m.Frame();  // 2: fading out from this frame on
  Put64(game::kMenuPadWord, 0);
  EXPECT_EQ(m.Shown(), 104.0f);
  Put8(game::kDialog, 1);  // does not hold the fade-out
  // 104 - 4 x 24 = 8. The next step would go below zero, so that frame ends the fade, sets the
  // done byte and frees the record.
  for (int k = 0; k < 4; ++k) m.Frame();
  EXPECT_EQ(m.Shown(), 8.0f);
  EXPECT_EQ(Get32(game::kLongPanel), kRecord);
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Ra(), 0x001C7C00u + 8);
  EXPECT_EQ(Get32(game::kLongPanel), 0u);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 4 * 53), 0u);
  // A close request with no panel left writes nothing.
  MemorySnapshot low({{0, 0x200}, {kRecord, 112}});
  // Without a null check the request would store its 2 at address 105, inside the watched low
  // range.
  Call(game::kCloseRequest);
  EXPECT_EQ(low.Describe(), "");
}

TEST(LongTextPanel, TheCloseRequestOfListScreen6) {
  Menu m;
  m.Steady();
  Call(game::kCloseRequest);
  // The request writes 2 directly, skipping the first-press stage, and the next frame fades by the
  // same 24.
  EXPECT_EQ(Get8(kRecord + 105), 2u);
  m.Frame();
  EXPECT_EQ(m.Shown(), 104.0f);
}

TEST(LongTextPanel, AFadeOutOnTheDecidedFlagAloneStopsWithIt) {
  Menu n;
  n.Steady();
  Put32(game::kDecided, 5);
  n.Frame();
  Put32(game::kDecided, 0);
  n.Frame();
  // One step was taken, 128 - 24, and the alpha then holds. A close count of 2 keeps the fade
  // going, while this flag counts only in frames where it is set.
  EXPECT_EQ(n.Shown(), 104.0f);
  EXPECT_EQ(Get8(kRecord + 106), 0u);
}

TEST(LongTextPanel, MadeWhileDecidedItIsGoneAfterOneFrame) {
  Menu m;
  Put32(game::kDecided, 1);
  Call(game::kListPanel1);
  m.Frame();
  // The create leaves the shown alpha at 0, so the first fade-out step already finishes.
  EXPECT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(Get32(game::kLongPanel), 0u);
  // The draw of that frame opened and closed its section with no line.
  EXPECT_TRUE(m.s.Calls(game::kDrawText).empty());
  EXPECT_EQ(m.s.Calls(game::kOpenSection).size(), 1u);
}

TEST(LongTextPanel, TheDrawPrintsTwentyLinesAPage) {
  struct Case {
    const char* name;
    // Alphas are raw bits so that negative zero and a denormal reach the draw unchanged; both
    // count as zero and skip the layer.
    u32 shown_alpha, incoming_alpha;
    u32 shown, incoming;
    struct Layer {
      u32 page;
      float alpha;
      u32 site;
    };
    std::vector<Layer> layers;
  };
  constexpr u32 kCurrent = 0x001C7AA0, kNext = 0x001C7AA8;
  const Case cases[] = {
      {"both", Bits(100.0f), Bits(28.0f), 3, 9, {{3, 100.0f, kCurrent}, {9, 28.0f, kNext}}},
      {"current only", Bits(128.0f), 0, 3, 9, {{3, 128.0f, kCurrent}}},
      {"a page of -1", Bits(128.0f), Bits(8.0f), 0xFFFFFFFF, 0, {{0, 8.0f, kNext}}},
      {"negative zero and denormal", 0x80000000, 0x00000001, 3, 9, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    Call(game::kListPanel1);
    // The 999 at offset 4 is a stale y that the draw must replace with the start value from offset
    // 92.
    PutRecord(kRecord, {U32(76, t.shown), U32(80, t.incoming), U32(96, t.shown_alpha), U32(100, t.incoming_alpha),
                        F32(92, 60.0f), F32(4, 999.0f)});
    m.s.Capture(game::kOpenSection, {StandIns::At(kRecord, 8)});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {53});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kLongDraw);
    // The allocation comes from the create call above, not from the draw.
    std::vector<u32> order = {game::kAllocate, game::kOpenSection};
    for (size_t k = 0; k < 20 * t.layers.size(); ++k) order.push_back(game::kDrawText);
    order.push_back(game::kCloseSection);
    ASSERT_EQ(m.s.Order(), order);
    const RecordedCall& open = m.s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(open.Arg(0), 0x47u);
    EXPECT_EQ(open.Arg(1), 0x30000u);
    EXPECT_EQ(open.Arg(2), 5u);
    EXPECT_EQ(open.Arg(3), 1u);
    EXPECT_EQ(open.Ra(), 0x001C7A98u + 8);
    EXPECT_EQ(Float(WordsOf(open.windows[0])[1]), 60.0f);  // y reset before the section
    EXPECT_EQ(m.s.Calls(game::kCloseSection)[0].Ra(), 0x001C7AB0u + 8);
    // Expects twenty loop passes for each drawn layer and none for a skipped one.
    ASSERT_EQ(heads.Count(game::kLongDraw), 20 * t.layers.size());
    const auto& lines = m.s.Calls(game::kDrawText);
    for (size_t l = 0; l < t.layers.size(); ++l) {
      for (u32 i = 0; i < 20; ++i) {
        const RecordedCall& call = lines[20 * l + i];
        SCOPED_TRACE(20 * l + i);
        EXPECT_EQ(call.Arg(0), kRecord);
        EXPECT_EQ(call.Ra(), t.layers[l].site + 8);
        const std::vector<u32> w = WordsOf(call.windows[0]);
        EXPECT_EQ(w[0], Bits(328.0f));
        EXPECT_EQ(Float(w[1]), 60.0f + 16.0f * i);
        EXPECT_EQ(Float(w[7]), t.layers[l].alpha);
        EXPECT_EQ(w[11], game::kLongTextPages + 656 * t.layers[l].page + 32 * i);
      }
    }
    // Both layers start at 60, so two layers also end at 380, not 700; with no layer drawn only
    // the reset remains.
    EXPECT_EQ(GetF32(kRecord + 4), t.layers.empty() ? 60.0f : 380.0f);  // 60 + 20 x 16
  }
}

}  // namespace
}  // namespace zo2zori::testing
