// The menu image widget at its interface: the creator (table entry, slot, routine words, the
// record byte for byte, the full table and the refused slot), the update frame by frame through
// fade-in, hiding by either flag, showing again and closing, the two-stage removal by the close
// routine in the same frame, the draw's calls, and the operations by id as a table of cases,
// each acting on the first widget with the id. Stand-ins for the slot allocator, the heap, the
// section routines and the sprite primitive; the fade steps are laid at their game addresses.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kUpdate = 0x001BB9A0;

u32 Layout(FixtureHeap& heap, i32 request) {
  return heap.Record(96, {F32(0, 10.0f), F32(4, 20.0f), F32(16, 110.0f), F32(20, 70.0f), F32(32, 128.0f),
                          F32(36, 64.0f), F32(40, 32.0f), U64(48, 0xFFFFFFFFFFFFFF64ull), U32(52, 0xAAAAAA80),
                          U32(56, 1), U32(60, 2), U32(64, 65), U32(68, 34), U32(72, 5), U32(76, request),
                          U32(80, 0xBBBBBB01)});
}

TEST(ImageWidgetCreate, FillsTheRecordTheSlotAndTheFirstFreeEntry) {
  Rows rows({game::kImage});
  StandIns s;
  FixtureHeap heap;
  const u32 w = heap.Alloc(112);
  Poison(w, 112);
  Put64(w + 64, 0x0123456789ABCD5Bull);  // the selector byte over 0x5b: A 3, B 2, C 1, D 1
  s.Add(game::kSlotAllocate, StandIns::Returns(81));
  s.Add(game::kAllocate, StandIns::Returns(w));
  PutWords(game::kWidgetTable, {0x100, 0, 0x300, 0});
  Call(game::kImage, {Layout(heap, -80)});
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), static_cast<u64>(-80));
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kImage + 24);
  EXPECT_EQ(GetWords(game::kWidgetTable, 4), (std::vector<u32>{0x100, w, 0x300, 0}));
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 81), 0x1BB9A0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 81), 0x1BBAD8u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 81), 0x1BBB98u);
  const u32 P = 0xCDCDCDCD;
  EXPECT_EQ(GetWords(w, 16), (std::vector<u32>{1, 2, 65, 34, Bits(10.0f), Bits(20.0f), Bits(1.0f), P,
                                              Bits(110.0f), Bits(70.0f), Bits(1.0f), P, Bits(128.0f), Bits(64.0f),
                                              Bits(32.0f), 0}));
  EXPECT_EQ(Get64(w + 64), 0x0123458089ABCD64ull) << "the four fields and the FIX byte; the rest kept";
  EXPECT_EQ(GetBytes(w + 72, 24), (std::vector<u8>{1, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                                   0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                                   0xCD, 0xCD}));
  EXPECT_EQ(GetWords(w + 96, 3), (std::vector<u32>{0, 81, 5}));
  EXPECT_EQ(GetBytes(w + 108, 4), (std::vector<u8>{0, 0, 0, 0}));
}

TEST(ImageWidgetCreate, AFullTableOrARefusedSlotMakesNothing) {
  Rows rows({game::kImage});
  for (bool full : {true, false}) {
    SCOPED_TRACE(full);
    StandIns s;
    FixtureHeap heap;
    s.Add(game::kSlotAllocate, StandIns::Returns(0xFFFFFFFF));
    s.Add(game::kAllocate, StandIns::Returns(heap.Alloc(112)));
    for (u32 i = 0; i < 20; ++i) Put32(game::kWidgetTable + 4 * i, full ? 0x100 + i : 0);
    Poison(game::kUpdateWords - 16, 0x1820);
    const MemorySnapshot before({{game::kWidgetTable, 84}, {game::kUpdateWords - 16, 0x1820}});
    Call(game::kImage, {Layout(heap, -80)});
    EXPECT_EQ(s.Order().size(), full ? 0u : 1u);
    EXPECT_EQ(before.Describe(), "");
  }
}

// A widget laid by hand in a table entry, driven frame by frame by its slot's routine words.
class WidgetFrames : public ::testing::Test {
 protected:
  WidgetFrames() {
    s_.Add(game::kHeapFree);
    s_.Add(game::kOpenSection);
    s_.Add(game::kSprite);
    s_.Add(game::kCloseSection);
    PutF32(game::kClosingStep, 40.0f);
    PutF32(game::kHidingStep, 50.0f);
    PutF32(game::kShowingStep, 30.0f);
  }
  u32 Lay(u32 entry, u32 slot, float alpha = 0.0f) {
    const u32 w = heap_.Record(112, {F32(60, alpha), U32(100, slot), U32(104, 3)});
    Put32(game::kWidgetTable + 4 * entry, w);
    Put32(game::kUpdateWords + 4 * slot, kUpdate);
    Put32(game::kDrawWords + 4 * slot, game::kImageWidgetDraw);
    Put32(game::kCloseWords + 4 * slot, game::kImageWidgetClose);
    return w;
  }
  // The update, draw and close passes of one frame for slot.
  void Frame(u32 slot) {
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
      if (const u32 r = Get32(words + 4 * slot); r != 0) Call(r, {slot});
    }
  }
  Rows rows_{kUpdate,           game::kImageWidgetDraw, game::kImageWidgetClose, game::kImageRemove,
             game::kImageClose, game::kImageHide2,      game::kImageFadeIn,      game::kImageShow2};
  StandIns s_;
  FixtureHeap heap_;
};

TEST_F(WidgetFrames, FadesInHidesShowsAgainAndClosesFrameByFrame) {
  const u32 w = Lay(1, 75);
  struct Step {
    u32 call;  // an operation before the frame (0: none)
    float alpha;
  };
  // clang-format off
  const Step steps[] = {
      {0, 30.0f},      {0, 60.0f},     {0, 90.0f},       {0, 120.0f}, {0, 128.0f}, {0, 128.0f},
      {game::kImageClose, 78.0f}, {0, 28.0f},     {0, 0.0f},        {0, 0.0f},   {game::kImageHide2, 0.0f},
      {game::kImageFadeIn, 0.0f},  {0, 0.0f},      {game::kImageShow2, 30.0f},  {0, 60.0f},  {0, 90.0f},
  };
  // clang-format on
  for (const Step& st : steps) {
    if (st.call != 0) {
      const CallResult r = Call(st.call, {75}, Returns::kWord);
      EXPECT_EQ(r.v0, st.call == game::kImageFadeIn || st.call == game::kImageShow2 ? w : 1u);
      if (st.call == game::kImageFadeIn || st.call == game::kImageShow2) {
        EXPECT_EQ(GetF32(w + 60), 0.0f);
      }
    }
    Frame(75);
    EXPECT_EQ(GetF32(w + 60), st.alpha);
  }
  // Every frame drew the widget, hidden or not.
  EXPECT_EQ(s_.Calls(game::kSprite).size(), 16u);
  // A close request while hidden fades by the closing step and removes it in the frame that
  // reaches 0.
  Call(game::kImageClose, {75});
  EXPECT_EQ(Call(game::kImageRemove, {75, 75}, Returns::kWord).v0, 1u);
  Frame(75);
  EXPECT_EQ(GetF32(w + 60), 50.0f);
  Frame(75);
  EXPECT_EQ(GetF32(w + 60), 10.0f);
  EXPECT_EQ(Get32(game::kWidgetTable + 4), w);
  Frame(75);
  EXPECT_EQ(GetF32(w + 60), 0.0f);
  EXPECT_EQ(Get8(w + 111), 1u);
  EXPECT_EQ(Get32(game::kWidgetTable + 4), 0u);
  EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 4 * 75), Get32(game::kDrawWords + 4 * 75),
                              Get32(game::kCloseWords + 4 * 75)}),
            (std::vector<u32>{0, 0, 0}));
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), w);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), game::kImageWidgetClose + 16);
  EXPECT_EQ(s_.Calls(game::kSprite).size(), 19u) << "drawn in the frame it closed";
}

TEST_F(WidgetFrames, TheLeaveWordClosesEveryWidgetWhateverItsFlags) {
  const u32 a = Lay(0, 60, 128.0f);
  const u32 b = Lay(1, 61, 100.0f);
  Put8(b + 110, 1);
  Put32(game::kDecided, 1);
  Frame(60);
  Frame(61);
  EXPECT_EQ(GetF32(a + 60), 88.0f);
  EXPECT_EQ(GetF32(b + 60), 60.0f);
  Put32(game::kDecided, 0);  // back to 0: the fade follows the flags again
  Frame(60);
  Frame(61);
  EXPECT_EQ(GetF32(a + 60), 118.0f);
  EXPECT_EQ(GetF32(b + 60), 10.0f);
}

TEST_F(WidgetFrames, TheDrawsCalls) {
  const u32 w = Lay(0, 76, 12.0f);
  Call(game::kImageWidgetDraw, {76});
  ASSERT_TRUE(CallsAre(s_, {game::kOpenSection, game::kSprite, game::kCloseSection}));
  const RecordedCall& open = s_.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3), open.Ra()}),
            (std::vector<u64>{0x47, 0x30000, 5, 1, game::kImageWidgetDraw + 16}));
  const RecordedCall& sprite = s_.Calls(game::kSprite)[0];
  EXPECT_EQ((std::vector<u64>{sprite.Arg(0), sprite.Arg(1), sprite.Arg(2), sprite.Ra()}),
            (std::vector<u64>{3, w, 1, game::kImageWidgetDraw + 24}));
  EXPECT_EQ(s_.Calls(game::kCloseSection)[0].Ra(), game::kImageWidgetDraw + 32);
}

TEST_F(WidgetFrames, OperationsByIdOnTheFirstWidgetWithTheId) {
  const u32 first = Lay(2, 90, 64.0f);
  const u32 second = Lay(4, 90, 64.0f);
  const u32 other = Lay(0, 91, 64.0f);
  struct Case {
    u32 routine;
    u32 id;
    u32 v0;
    u32 offset;  // the byte set or cleared in the first widget (0: none)
    u8 value;
  };
  // clang-format off
  const Case cases[] = {
      {game::kImageClose, 90, 1, 109, 1}, {game::kImageHide2, 90, 1, 110, 1},
      {game::kImageFadeIn, 90, first, 109, 0},
      {game::kImageShow2, 90, first, 110, 0}, {game::kImageClose, 92, 0, 0, 0},   {game::kImageHide2, 92, 0, 0, 0},
      {game::kImageFadeIn, 92, 0, 0, 0},   {game::kImageShow2, 92, 0, 0, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine << " " << t.id);
    Put8(first + 109, 0x7);
    Put8(first + 110, 0x7);
    PutF32(first + 60, 64.0f);
    const MemorySnapshot before(
        {{game::kWidgetTable, 80}, {second, 112}, {other, 112}, {first, 108}, {first + 111, 1}});
    EXPECT_EQ(Call(t.routine, {t.id}, Returns::kWord).v0, t.v0);
    EXPECT_EQ(before.ChangesOutside(
                  {{first + 60, t.routine == game::kImageFadeIn || t.routine == game::kImageShow2 ? 4u : 0u}}),
              "");
    if (t.offset != 0) {
      EXPECT_EQ(Get8(first + t.offset), t.value);
      EXPECT_EQ(Get8(first + (t.offset == 109 ? 110 : 109)), 0x7u);
    } else {
      EXPECT_EQ(Get8(first + 109), 0x7u);
      EXPECT_EQ(Get8(first + 110), 0x7u);
    }
  }
  // The close range: the first widget of each id from a0 to a1; an empty range changes nothing.
  EXPECT_EQ(Call(game::kImageRemove, {91, 90}, Returns::kWord).v0, 1u);
  EXPECT_EQ((std::vector<u32>{Get8(first + 108), Get8(second + 108), Get8(other + 108)}),
            (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(Call(game::kImageRemove, {89, 93}, Returns::kWord).v0, 1u);
  EXPECT_EQ((std::vector<u32>{Get8(first + 108), Get8(second + 108), Get8(other + 108)}),
            (std::vector<u32>{1, 0, 1}));
}

}  // namespace
}  // namespace zo2zori::testing
