// The clipped menu box's draw and the box scroll at their interface: the list band as a table of
// y values, the hidden box's empty section, the BoxDrawBlock byte for byte; the scroll's steps,
// its result and the first of two boxes with one id. Stand-ins for the section routines and the
// text drawer.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Lays a 64-byte box record and stores its address in the given 4-byte slot of the box table. The
// routines under test find a box by the id at offset 44; y sits at offset 4, where the scroll test
// reads it back.
u32 LayBox(FixtureHeap& heap, u32 entry, u32 id, float y, u8 hidden = 0) {
  const u32 box = heap.Record(64, {F32(0, 30.0f), F32(4, y), F32(16, 128.0f), F32(20, 100.0f), F32(24, 50.0f),
                                   F32(28, 77.0f), U32(36, 0x00612340), U8(40, 3), U32(44, id), U8(52, hidden)});
  Put32(game::kBoxTable + 4 * entry, box);
  return box;
}

TEST(ClippedBoxDraw, DrawsOnlyInsideTheListBandAndFillsItsBlock) {
  Rows rows({game::kClippedBoxDraw});
  struct Case {
    float y;
    u8 hidden;
    bool drawn;
  };
  // Both edges of the band are exclusive: 44 and 380 draw nothing, while 44.5 and 379 do. The last
  // row has a y inside the band, so only the hidden byte can suppress its text.
  const Case cases[] = {{44.0f, 0, false}, {44.5f, 0, true}, {200.0f, 0, true}, {379.0f, 0, true},
                        {380.0f, 0, false}, {-10.0f, 0, false}, {200.0f, 1, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.y << " hidden " << int{t.hidden});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Add(game::kDrawText, StandIns::Returns(99));
    s.Capture(game::kDrawText, {StandIns::At(game::kClipBlock, 64)});
    FixtureHeap heap;
    Put32(game::kBoxTable, 0);
    // The y is 100 off, so picking this box by mistake would show up in the second word of the
    // block.
    LayBox(heap, 7, 300, t.y + 100.0f);  // another id
    LayBox(heap, 9, 301, t.y, t.hidden);
    Poison(game::kClipBlock, 64);
    Call(game::kClippedBoxDraw, {301});
    if (t.drawn) {
      ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kDrawText, game::kCloseSection}));
      EXPECT_EQ(s.Calls(game::kDrawText)[0].Arg(0), game::kClipBlock);
      EXPECT_EQ(s.Calls(game::kDrawText)[0].Ra(), game::kClippedBoxDraw + 24);
    } else {
      // The section is opened and closed even when no text is drawn.
      ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection}));
    }
    const RecordedCall& open = s.Calls(game::kOpenSection)[0];
    EXPECT_EQ((std::vector<u64>{open.Arg(0), open.Arg(1), open.Arg(2), open.Arg(3), open.Ra()}),
              (std::vector<u64>{0x47, 0x30000, 5, 1, game::kClippedBoxDraw + 16}));
    EXPECT_EQ(s.Calls(game::kCloseSection)[0].Ra(), game::kClippedBoxDraw + 32);
    const u32 P = 0xCDCDCDCD;
    // Checked for undrawn boxes too, since the block is filled either way. Poisoned bytes must
    // survive around single-byte writes: 0xCDCD0103 is the record's byte 3, then a 1, then two
    // untouched bytes.
    EXPECT_EQ(GetWords(game::kClipBlock, 16),
              (std::vector<u32>{Bits(30.0f), Bits(t.y), Bits(1.0f), P, Bits(128.0f), Bits(100.0f), Bits(50.0f),
                                Bits(77.0f), 0xCDCDCD48, 0xCDCDCD00, 0, 0x00612340, 0xCDCD0103, P, P, P}));
  }
}

TEST(BoxScroll, StepsOfTwoUpOrDownOnTheFirstBoxWithTheId) {
  Rows rows({game::kBoxMove});
  FixtureHeap heap;
  const u32 first = LayBox(heap, 3, 320, 46.0f);
  const u32 second = LayBox(heap, 12, 320, 46.0f);
  struct Step {
    u32 direction;
    float y;
  };
  // Each y is the running total, so the order matters: only direction 1 subtracts 2, and the other
  // values here, 0xFFFFFFFF included, add 2.
  const Step steps[] = {{1, 44.0f}, {0, 46.0f}, {2, 48.0f}, {1, 46.0f}, {0xFFFFFFFF, 48.0f}};
  for (const Step& st : steps) {
    EXPECT_EQ(Call(game::kBoxMove, {320, st.direction}, Returns::kWord).v0, 320u);
    EXPECT_EQ(GetF32(first + 4), st.y);
  }
  // The first box ended at 48, so 46 here shows that the search stopped at entry 3.
  EXPECT_EQ(GetF32(second + 4), 46.0f);
  // Covers all 40 table slots and both records: an unknown id returns 0 and must change none of
  // them.
  const MemorySnapshot before({{game::kBoxTable, 160}, {first, 64}, {second, 64}});
  EXPECT_EQ(Call(game::kBoxMove, {321, 1}, Returns::kWord).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
}

}  // namespace
}  // namespace zo2zori::testing
