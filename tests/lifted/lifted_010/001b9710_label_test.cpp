// The menu text label at its interface: the constructor's record, calls and slot words; frames of
// the menu's object passes (the real passes, slot allocator and display-list section opener, a
// recording string drawer and heap) for the fade in, the fade out on the decided word, the
// latched request and the close request, the age counter and the destruction; the draw's
// MenuStringParams word by word; the six id routines over hand-laid tables; and the cases whose
// behaviour is not known. Expected values are worked by hand from the routines' numbers and
// rules.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kChain = 0x00980000, kPacket = 0x00990000;
constexpr u32 kString = 0x00401000;

u32 Layout(FixtureHeap& heap, i32 slot, float fade_time, float x = 24, float y = 62) {
  return heap.Record(48, {F32(0, 210), F32(4, 211), F32(8, 212), U32(12, 0xEEEEEEEE), F32(16, x), F32(20, y),
                          F32(24, fade_time), U32(28, static_cast<u32>(slot)), U32(32, kString), U8(36, 0x77),
                          U8(37, 0x77), U8(38, 1), U8(39, 0x77)});
}

// A recording heap: 64-byte blocks one after another, poisoned, and a recording free.
struct Heap {
  FixtureHeap fixtures;
  u32 next = 0x01D00000;
  void Add(StandIns& s) {
    s.Add(game::kAllocate, [this](lifted::Context& ctx) {
      Poison(next, 64);
      ctx.gpr[lifted::kV0] = next;
      next += 64;
    });
    s.Add(game::kHeapFree);
  }
};

// The world of a menu frame: the real passes and object routines, the recording heap and drawer.
struct Menu {
  Rows rows{{game::kBox, game::kMenuBoxUpdate, game::kMenuBoxDraw, game::kMenuBoxClose, game::kBoxClose,
             game::kDestroyBox, game::kBoxShowOn, game::kBoxShowOff, game::kBoxStyle, game::kBoxX, game::kSlotAllocate,
             game::kOpenSection, game::kCloseSection, game::kUpdatePass, game::kDrawPass, game::kClosePass}};
  StandIns s;
  Heap heap;
  Menu() {
    heap.Add(s);
    s.Add(game::kDrawText);
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 52)});
    Put32(game::kChainPointer, kChain);
    Put32(game::kPacketPointer, kPacket);
    PutF32(game::kFadeOutStep, 2.0f);
  }
  u32 Make(i32 slot, float fade_time) {
    return static_cast<u32>(Call(game::kBox, {Layout(heap.fixtures, slot, fade_time)}, Returns::kWordPair).v0);
  }
  void Frame() {
    Call(game::kUpdatePass);
    Call(game::kDrawPass);
    Call(game::kClosePass);
  }
  float Alpha(u32 box) const { return GetF32(box + 28); }
};

TEST(MenuLabel, TheConstructorFillsItsRecordAndSlot) {
  struct Case {
    const char* name;
    i32 request;
    u32 taken;        // a slot whose draw word is laid non-zero first
    u32 slot;         // the slot the label takes
    bool replaced;    // the fixed slot was taken: the free of the entry's word
    float fade_time;
    u32 step;
  };
  const Case cases[] = {
      {"fixed 42", 42, 0, 42, false, 10.0f, 0x414CCCCC},  // 12.8 rounded toward zero
      {"first free from 5", -5, 5, 6, false, 8.0f, Bits(16.0f)},
      {"fixed slot taken", 466, 466, 466, true, 0.0f, 0x7F7FFFFF},
      {"negative zero time", 7, 0, 7, false, -0.0f, 0xFF7FFFFF},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    PutBytes(game::kBoxTable, std::vector<u8>(160, 0));
    PutBytes(game::kUpdateWords, std::vector<u8>(0x1800, 0));
    FixtureHeap other;
    const u32 older = other.Record(64, {U32(44, 300)});
    Put32(game::kBoxTable + 0, older);  // entry 0 in use, entry 1 free
    if (t.taken != 0) Put32(game::kDrawWords + 4 * t.taken, 0x00123450);
    const u32 layout = Layout(m.heap.fixtures, t.request, t.fade_time);
    MemorySnapshot snapshot({{0x01D1DD00, 0xA0}, {game::kUpdateWords, 0x1800}});
    const CallResult r = Call(game::kBox, {layout}, Returns::kWordPair);
    const u32 box = 0x01D00000;
    EXPECT_EQ(r.v0, box);
    EXPECT_EQ(r.v1, box);
    if (t.replaced) {
      ASSERT_TRUE(CallsAre(m.s, {game::kHeapFree, game::kAllocate}));
      EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), 0u);  // the word of the free entry 1
      EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Ra(), 0x001BAD80u);
    } else {
      ASSERT_TRUE(CallsAre(m.s, {game::kAllocate}));
    }
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 64u);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001BADDCu);
    EXPECT_EQ(Get32(game::kBoxTable + 4), box);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * t.slot), game::kMenuBoxUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * t.slot), game::kMenuBoxDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * t.slot), game::kMenuBoxClose);
    EXPECT_EQ(snapshot.ChangesOutside({{game::kBoxTable + 4, 4}, {game::kUpdateWords + 4 * t.slot, 4},
                                       {game::kDrawWords + 4 * t.slot, 4}, {game::kCloseWords + 4 * t.slot, 4}}),
              "");
    const std::vector<u32> w = GetWords(box, 16);
    const std::vector<u32> expected = {Bits(24), Bits(62), 0xCDCDCDCD, 0xCDCDCDCD, Bits(210), Bits(211), Bits(212),
                                       0, 0, kString, 0xCDCDCD01, t.slot, t.step, 0x00000100,
                                       0xCDCDCD00, 0xCDCDCDCD};
    EXPECT_EQ(w, expected);
  }
}

TEST(MenuLabel, TheConstructorsSlotCall) {
  Menu m;
  m.s.Add(game::kSlotAllocate, StandIns::Returns(9));
  Call(game::kBox, {Layout(m.heap.fixtures, -3, 1.0f)}, Returns::kWordPair);
  ASSERT_EQ(m.s.Calls(game::kSlotAllocate).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Arg(0), static_cast<u64>(-3));
  EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001BAD5Cu);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 9), game::kMenuBoxDraw);
}

TEST(MenuLabel, FadesInFrameByFrameAndCountsItsAge) {
  Menu m;
  const u32 box = m.Make(42, 8.0f);
  for (int frame = 1; frame <= 10; ++frame) {
    m.Frame();
    EXPECT_EQ(m.Alpha(box), frame <= 8 ? 16.0f * frame : 128.0f) << frame;
    EXPECT_EQ(Get32(box + 32), static_cast<u32>(frame));
  }
  // The drawer got the label's alpha of each frame.
  ASSERT_EQ(m.s.Calls(game::kDrawText).size(), 10u);
  EXPECT_EQ(Float(WordsOf(m.s.Calls(game::kDrawText)[0].windows[0])[7]), 16.0f);
  // The age stops at 1000000.
  Put32(box + 32, 999999);
  m.Frame();
  EXPECT_EQ(Get32(box + 32), 1000000u);
  m.Frame();
  EXPECT_EQ(Get32(box + 32), 1000000u);
}

TEST(MenuLabel, AZeroFadeTimeShowsAtOnce) {
  Menu m;
  const u32 box = m.Make(3, 0.0f);
  m.Frame();
  EXPECT_EQ(m.Alpha(box), 128.0f);
}

TEST(MenuLabel, FadeOutEndsInTheFramesClosePass) {
  Menu m;
  const u32 box = m.Make(42, 1.0f);  // alpha 128 after one frame
  m.Frame();
  PutF32(box + 28, 1.0f);
  Call(game::kBoxClose, {42}, Returns::kWordPair);
  m.Frame();
  // Drawn once more with alpha 0, then destroyed by the close pass.
  ASSERT_EQ(m.s.Calls(game::kDrawText).size(), 2u);
  EXPECT_EQ(Float(WordsOf(m.s.Calls(game::kDrawText)[1].windows[0])[7]), 0.0f);
  EXPECT_EQ(Get8(box + 55), 1u);
  EXPECT_EQ(Get32(game::kBoxTable), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 42), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 42), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 42), 0u);
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), box);
  m.Frame();
  EXPECT_EQ(m.s.Calls(game::kDrawText).size(), 2u);
}

TEST(MenuLabel, TheClosingConditions) {
  struct Case {
    const char* name;
    bool request_one_frame;  // the fade-out request word for the first frame only
    bool decided_one_frame;  // the decided word for the first frame only
    std::vector<float> alphas;
  };
  // Step 2.0 from 100.0.
  const Case cases[] = {
      {"request latched", true, false, {98, 96, 94, 92}},
      {"decided not latched", false, true, {98, 128, 128, 128}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    const u32 box = m.Make(11, 0.5f);  // step 256: back to 128 in one frame
    PutF32(box + 28, 100.0f);
    for (size_t f = 0; f < t.alphas.size(); ++f) {
      Put32(game::kLeave, t.request_one_frame && f == 0 ? 1 : 0);
      Put32(game::kDecided, t.decided_one_frame && f == 0 ? 7 : 0);
      m.Frame();
      EXPECT_EQ(m.Alpha(box), t.alphas[f]) << f;
    }
    EXPECT_EQ(Get8(box + 56), t.request_one_frame ? 1u : 0u);
  }
}

TEST(MenuLabel, ALabelBuiltDuringTheRequestIsDestroyedInItsFirstFrame) {
  Menu m;
  Put32(game::kLeave, 1);
  const u32 box = m.Make(20, 10.0f);
  m.Frame();
  EXPECT_EQ(m.Alpha(box), 0.0f);
  EXPECT_EQ(Get8(box + 55), 1u);
  EXPECT_EQ(Get32(game::kBoxTable), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 20), 0u);
}

TEST(MenuLabel, TheFadeOutFlagHoldsACloseRequest) {
  Menu m;
  const u32 box = m.Make(172, 0.5f);
  EXPECT_EQ(Call(game::kBoxStyle, {172, 0x100}, Returns::kWordPair).Word(), 1);  // low byte 0
  EXPECT_EQ(Get8(box + 53), 0u);
  Call(game::kBoxClose, {172}, Returns::kWordPair);
  m.Frame();
  m.Frame();
  EXPECT_EQ(m.Alpha(box), 128.0f);
  Call(game::kBoxStyle, {172, 0x201}, Returns::kWordPair);
  m.Frame();
  EXPECT_EQ(m.Alpha(box), 126.0f);
}

TEST(MenuLabel, TheDrawsSectionAndStringRecord) {
  Menu m;
  m.Make(42, 1.0f);
  Put64(game::kLabelParams + 32, 0x1122334455667788ull);
  Put32(game::kLabelParams + 12, 0xABABABAB);
  Call(game::kMenuBoxUpdate, {42});
  MemorySnapshot snapshot({{game::kLabelParams, 64}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {42});
  CallGuest(ctx, game::kMenuBoxDraw);
  ASSERT_EQ(m.s.Calls(game::kDrawText).size(), 1u);
  const RecordedCall& call = m.s.Calls(game::kDrawText)[0];
  EXPECT_EQ(call.Arg(0), game::kLabelParams);
  EXPECT_EQ(call.Ra(), 0x001BB0FCu);
  const std::vector<u32> w = WordsOf(call.windows[0]);
  const std::vector<u32> expected = {Bits(24), Bits(62), Bits(1.0f), 0xABABABAB, Bits(210), Bits(211), Bits(212),
                                     Bits(128), 0x55667748, 0x11223300, 0, kString, 0x0101};
  EXPECT_EQ(std::vector<u32>(w.begin(), w.begin() + 12), std::vector<u32>(expected.begin(), expected.begin() + 12));
  EXPECT_EQ(w[12] & 0xFFFF, 0x0101u);
  EXPECT_EQ(snapshot.ChangesOutside({{game::kLabelParams, 12}, {game::kLabelParams + 16, 36}}), "");
  // The section: a CALL tag with QWC 3 into the packet, TEST_1 = 0x30000; then the RET tag.
  EXPECT_EQ(GetWords(kChain, 2), (std::vector<u32>{0x50000003, kPacket}));
  EXPECT_EQ(Get64(kChain + 48), 0x30000u);
  EXPECT_EQ(Get64(kChain + 56), 0x47u);
  EXPECT_EQ(Get32(kPacket), 0x60000000u);
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 16);
}

TEST(MenuLabel, AHiddenLabelDrawsNothingAndKeepsFading) {
  Menu m;
  const u32 box = m.Make(42, 8.0f);
  EXPECT_EQ(Call(game::kBoxShowOn, {42}, Returns::kWordPair).v1, box);
  m.Frame();
  EXPECT_TRUE(m.s.Calls(game::kDrawText).empty());
  EXPECT_EQ(Get32(game::kChainPointer), kChain);
  EXPECT_EQ(m.Alpha(box), 16.0f);
  Call(game::kBoxShowOff, {42}, Returns::kWordPair);
  m.Frame();
  EXPECT_EQ(m.s.Calls(game::kDrawText).size(), 1u);
}

TEST(MenuLabel, TheIdRoutinesActOnTheFirstMatchingEntry) {
  Rows rows({game::kBoxClose, game::kBoxShowOn, game::kBoxShowOff, game::kBoxStyle, game::kBoxX, game::kDestroyBox});
  StandIns s;
  s.Add(game::kHeapFree);
  FixtureHeap heap;
  const u32 other = heap.Record(64, {U32(44, 5)});
  const u32 first = heap.Record(64, {U32(44, 466), U8(53, 1), U8(52, 1)});
  const u32 twin = heap.Record(64, {U32(44, 466)});
  Put32(game::kBoxTable + 0, 0);
  Put32(game::kBoxTable + 4, other);
  Put32(game::kBoxTable + 8, first);
  Put32(game::kBoxTable + 12, twin);
  MemorySnapshot snapshot({{FixtureHeap::kDefaultBase, 3 * 64}, {game::kBoxTable, 0xA0}});
  // Not found: nothing stored, v0 = 0.
  for (u32 routine : {game::kBoxClose, game::kBoxShowOn, game::kBoxShowOff, game::kBoxStyle, game::kBoxX}) {
    EXPECT_EQ(Call(routine, {467, 1}, Returns::kWord, {1.0f}).Word(), 0);
  }
  Call(game::kDestroyBox, {467});
  EXPECT_EQ(snapshot.Describe(), "");
  struct Case {
    u32 routine;
    u64 a1;
    u32 offset, width, value;
  };
  const Case cases[] = {{game::kBoxClose, 0, 54, 1, 1},        {game::kBoxShowOff, 0, 52, 1, 0},
                        {game::kBoxShowOn, 0, 52, 1, 1},       {game::kBoxStyle, 0x100, 53, 1, 0},
                        {game::kBoxStyle, 0x2FF, 53, 1, 0xFF}, {game::kBoxX, 0, 0, 4, Bits(-37.5f)}};
  for (const Case& t : cases) {
    const CallResult r = Call(t.routine, {466, t.a1}, Returns::kWordPair, {-37.5f});
    EXPECT_EQ(r.Word(), 1) << t.routine;
    EXPECT_EQ(r.v1, first);
    EXPECT_EQ(t.width == 1 ? Get8(first + t.offset) : Get32(first + t.offset), t.value) << t.routine;
  }
  EXPECT_EQ(Get8(twin + 54), 0u);
  EXPECT_EQ(Get32(twin + 0), 0u);
  // Destroy now: the slot's words, the free of the first, its entry.
  Put32(game::kUpdateWords + 4 * 466, 1);
  Put32(game::kDrawWords + 4 * 466, 2);
  Put32(game::kCloseWords + 4 * 466, 3);
  Call(game::kDestroyBox, {466});
  EXPECT_EQ(Get32(game::kBoxTable + 8), 0u);
  EXPECT_EQ(Get32(game::kBoxTable + 12), twin);
  EXPECT_EQ(
      Get32(game::kUpdateWords + 4 * 466) | Get32(game::kDrawWords + 4 * 466) | Get32(game::kCloseWords + 4 * 466), 0u);
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), first);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), 0x001BB2B0u);
}

TEST(MenuLabel, TheIdSearchChargesItsTwoPoints) {
  Rows rows({game::kBoxClose});
  FixtureHeap heap;
  const u32 other = heap.Record(64, {U32(44, 5)});
  const u32 label = heap.Record(64, {U32(44, 9)});
  Put32(game::kBoxTable + 4, other);
  Put32(game::kBoxTable + 8, label);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {9});
  CallGuest(ctx, game::kBoxClose, Returns::kWordPair);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001BB204, 0x001BB208, 0x001BB204, 0x001BB208, 0x001BB204}));
}

TEST(MenuLabel, UnknownCasesStop) {
  Menu m;
  // Each stop comes before the routine writes anything: the object tables and the label table
  // stay as they were.
  const auto stops = [&](u32 routine, u64 a0) {
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1800 + 32}, {game::kBoxTable, 4 * 41}});
    EXPECT_THROW(Call(routine, {a0}), Unimplemented) << routine;
    EXPECT_EQ(before.Describe(), "") << routine;
  };
  // A slot without a label for the update, draw and close routines.
  for (u32 routine : {game::kMenuBoxUpdate, game::kMenuBoxDraw, game::kMenuBoxClose}) stops(routine, 77);
  // A request above 511, and a negative request with no free slot from n up.
  stops(game::kBox, Layout(m.heap.fixtures, 512, 1.0f));
  for (u32 slot = 500; slot < 512; ++slot) Put32(game::kDrawWords + 4 * slot, 1);
  stops(game::kBox, Layout(m.heap.fixtures, -500, 1.0f));
  // A 41st label.
  for (u32 i = 0; i < 40; ++i) Put32(game::kBoxTable + 4 * i, 0x01C00000 + 64 * i);
  stops(game::kBox, Layout(m.heap.fixtures, 3, 1.0f));
  EXPECT_TRUE(m.s.Calls(game::kAllocate).empty());
  EXPECT_TRUE(m.s.Calls(game::kHeapFree).empty());
}

}  // namespace
}  // namespace zo2zori::testing
