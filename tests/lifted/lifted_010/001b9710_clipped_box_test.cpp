// The clipped box creator at its interface: the record byte for byte from a BoxLayoutRecord, the
// first free entry of the box table, the slot's routine words, the fade-in step by the EE's
// divide, and the full table and the refused slot, which make nothing. Stand-ins for the slot
// allocator and the heap.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Lays a 48-byte layout record; the 0xEEEEEEEE at offset 12 is a marker that must not turn up
// anywhere in the finished box.
u32 Layout(FixtureHeap& heap, float frames, i32 request) {
  return heap.Record(48, {F32(0, 128.0f), F32(4, 96.0f), F32(8, 32.0f), U32(12, 0xEEEEEEEE), F32(16, 60.0f),
                          F32(20, 120.0f), F32(24, frames), U32(28, request), U32(32, 0x00612340),
                          U32(36, 0x77066666)});
}

TEST(ClippedBoxCreate, FillsTheBoxFromItsLayoutRecord) {
  Rows rows({game::kBoxB3});
  struct Case {
    float frames;
    u32 step;
  };
  // The step is 128 / frames, compared as bits: 128 / 8 = 16. A zero divisor gives the largest
  // finite float with the divisor's sign, not infinity, and 128 / 3 is cut to 0x422AAAAA where
  // rounding to nearest would end in B.
  const Case cases[] = {{8.0f, Bits(16.0f)}, {0.0f, 0x7F7FFFFF}, {-0.0f, 0xFF7FFFFF}, {3.0f, 0x422AAAAA}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.frames);
    StandIns s;
    FixtureHeap heap;
    const u32 box = heap.Alloc(64);
    // Bytes the creator leaves alone stay 0xCD, so the word comparison below also proves what it
    // does not write.
    Poison(box, 64);
    s.Add(game::kSlotAllocate, StandIns::Returns(140));
    s.Add(game::kAllocate, StandIns::Returns(box));
    // Entries 0 to 4 are taken, so the box must land in entry 5, at byte 20, and entry 6 must stay
    // empty.
    for (u32 i = 0; i < 40; ++i) Put32(game::kBoxTable + 4 * i, i < 5 ? 0x100 + i : 0);
    const CallResult r = Call(game::kBoxB3, {Layout(heap, t.frames, 140)}, Returns::kWord);
    EXPECT_EQ(r.v0, box);
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 140u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 64u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kBoxB3 + 24);
    EXPECT_EQ(Get32(game::kBoxTable + 20), box);
    EXPECT_EQ(Get32(game::kBoxTable + 24), 0u);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 140), 0x1BAE98u);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 140), 0x1BB5A8u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 140), 0x1BB118u);
    const u32 P = 0xCDCDCDCD;
    // Word 10 gets only its low byte, 6, and word 14 only a zero low byte; the P words are never
    // written.
    EXPECT_EQ(GetWords(box, 16),
              (std::vector<u32>{Bits(60.0f), Bits(120.0f), P, P, Bits(128.0f), Bits(96.0f), Bits(32.0f), 0, 0,
                                0x00612340, 0xCDCDCD06, 140, t.step, 0x00000100, 0xCDCDCD00, P}));
  }
}

TEST(ClippedBoxCreate, AFullTableOrARefusedSlotMakesNothing) {
  Rows rows({game::kBoxB3});
  for (bool full : {true, false}) {
    SCOPED_TRACE(full);
    StandIns s;
    FixtureHeap heap;
    s.Add(game::kSlotAllocate, StandIns::Returns(0xFFFFFFFF));
    s.Add(game::kAllocate, StandIns::Returns(heap.Alloc(64)));
    // When not full, the table is wholly empty, so only the slot's refusal (-1) can stop the
    // creation.
    for (u32 i = 0; i < 40; ++i) Put32(game::kBoxTable + 4 * i, full ? 0x100 + i : 0);
    Poison(game::kUpdateWords - 16, 0x1820);
    // 164 bytes take in the 40 entries and one word past them.
    const MemorySnapshot before({{game::kBoxTable, 164}, {game::kUpdateWords - 16, 0x1820}});
    EXPECT_EQ(Call(game::kBoxB3, {Layout(heap, 8.0f, 12)}, Returns::kWord).v0, 0u);
    // A full table is found before a slot is asked for; a refused slot ends the work before the
    // heap is called.
    EXPECT_EQ(s.Order().size(), full ? 0u : 1u);
    EXPECT_EQ(before.Describe(), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
