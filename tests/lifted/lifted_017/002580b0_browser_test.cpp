// The picture browser's reset and item step: the fields of PictureBrowserState they write (and
// those they leave), the read they start and the close request, the offered-item search with its
// wrap in both directions, and a mask that offers nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00600000, kB = kWork + 0x7580, kList = 0x00180000;

TEST(PictureBrowser, ResetWritesTheStateThenReadsItemZeroAndClosesWindow10) {
  Rows rows({game::kBrowserReset});
  StandIns s;
  // The two menu words must still be untouched when the calls are made.
  auto untouched = [](lifted::Context&) {
    EXPECT_EQ(Get32(game::kMenuWordE4), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(game::kSignal), 0xCDCDCDCDu);
  };
  s.Add(game::kReadBrowserPicture, untouched);
  s.Add(game::kCloseWindows, untouched);
  s.Strict({game::kBrowserReset});
  Put32(game::kHubPreviewWork, kWork);
  // The fill comes before the snapshot, so a byte the reset leaves alone still reads 0xCD, while a
  // zero in the result proves a write.
  Poison(kB, 0xC0);
  Poison(game::kMenuWordE4, 8);
  MemorySnapshot before({{kB, 0xC0}, {game::kMenuWordE4, 8}});
  Call(game::kBrowserReset);
  const std::vector<u8> head = GetBytes(kB, 0x18);
  const std::vector<u8> expected = {0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xCD,
                                    0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(head, expected);
  EXPECT_EQ(Get32(kB + 0x70), 0x43480000u) << "item 0's X = 200.0";
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  // Byte +0x0F falls between the first two ranges, so a clear that ran one byte too far would be
  // reported here.
  EXPECT_EQ(before.ChangesOutside({{kB, 0x0F}, {kB + 0x10, 8}, {kB + 0x70, 4}, {game::kMenuWordE4, 8}}), "");
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kReadBrowserPicture, game::kCloseWindows}));
  EXPECT_EQ(s.Calls(game::kReadBrowserPicture)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kReadBrowserPicture)[0].Ra(), game::kBrowserReset + 16);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 10u);
  EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Ra(), game::kBrowserReset + 24);
}

// The search tries one neighbour per pass and wraps within 20 items: from 0 backward it tries 19,
// which is not offered, then 18, hence 2 passes. The shown item is tried last, so a mask with bit
// 9 alone and item 9 shown takes 20 passes and lands on 9 again. From 0xFF backward the first
// candidate is 18 and not 19, as -1 - 1 + 20 = 18.
TEST(PictureBrowser, StepSearchesTheNextOfferedItem) {
  struct Case {
    const char* name;
    u32 direction;
    u8 shown, slot;
    u32 mask;
    u8 target, new_slot;
    size_t passes;
  };
  const Case cases[] = {
      {"forward from 19 wraps to 0", 1, 19, 0, (1u << 0) | (1u << 5), 0, 1, 1},
      {"backward from 0 wraps past 19 to 18", 0, 0, 1, (1u << 18) | (1u << 3), 18, 0, 2},
      {"forward skips an item not offered", 7, 4, 0, (1u << 4) | (1u << 6), 6, 1, 2},
      {"the only offered item is the shown one", 1, 9, 1, 1u << 9, 9, 0, 20},
      {"from no item forward", 1, 0xFF, 0, 1u << 0, 0, 1, 1},
      {"from no item backward", 0, 0xFF, 0, 1u << 18, 18, 1, 1},
      {"a slot byte other than 0 or 1 gives slot 0", 1, 2, 5, 1u << 3, 3, 0, 1},
      {"bits above 19 offer nothing", 1, 0, 0, 0xFFF00000u | (1u << 10), 10, 1, 10},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kBrowserItem});
    StandIns s;
    s.Add(game::kReadBrowserPicture, StandIns::Returns(1));
    s.Strict({game::kBrowserItem});
    Put32(game::kHubPreviewWork, kWork);
    Put32(game::kEntriesWord, kList);
    Put32(kList + 0x34, t.mask);
    // The poison must precede the two puts below, which would otherwise be overwritten.
    Poison(kB, 0xC0);
    Put8(kB + 0x01, t.shown);
    Put8(kB + 0x0C, t.slot);
    MemorySnapshot before({{kB, 0xC0}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {t.direction});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBrowserItem);
    EXPECT_EQ(Get8(kB + 0x00), 0);
    EXPECT_EQ(Get8(kB + 0x01), t.shown) << "the shown item is left";
    EXPECT_EQ(Get8(kB + 0x02), t.target);
    EXPECT_EQ(Get8(kB + 0x06), 0);
    // A direction other than zero counts as forward, as the case with 7 shows, and leaves selector
    // 2; zero leaves 1.
    EXPECT_EQ(Get8(kB + 0x07), t.direction ? 2 : 1);
    EXPECT_EQ(Get8(kB + 0x0C), t.new_slot);
    EXPECT_EQ(Get8(kB + 0x0D + t.new_slot), 0) << "the target slot is not ready";
    EXPECT_EQ(Get8(kB + 0x0D + (1 - t.new_slot)), 0xCD) << "the other slot's ready byte is left";
    EXPECT_EQ(Get32(kB + 0x10), 0u);
    EXPECT_EQ(Get32(kB + 0x14), 0u);
    EXPECT_EQ(before.ChangesOutside({{kB, 3}, {kB + 0x06, 2}, {kB + 0x0C, 3}, {kB + 0x10, 8}}), "");
    ASSERT_EQ(s.Calls(game::kReadBrowserPicture).size(), 1u);
    EXPECT_EQ(s.Calls(game::kReadBrowserPicture)[0].Arg(0), t.target);
    EXPECT_EQ(s.Calls(game::kReadBrowserPicture)[0].Ra(), kReturnSentinel) << "a tail call";
    // Equal counts for this one head and for all heads mean that the search is the routine's only
    // recorded loop.
    EXPECT_EQ(heads.Count(game::kBrowserItem), t.passes);
    EXPECT_EQ(heads.Heads().size(), t.passes);
  }
}

// The first step goes back from 4 to 2 and takes slot 0, the second goes from 4 past 5 to 6 and
// takes slot 1. Each clears the flag of the slot it takes, so both flags end at 0.
TEST(PictureBrowser, TwoStepsInOneFrameLeaveNeitherSlotReady) {
  Rows rows({game::kBrowserItem});
  StandIns s;
  s.Add(game::kReadBrowserPicture);
  s.Strict({game::kBrowserItem});
  Put32(game::kHubPreviewWork, kWork);
  Put32(game::kEntriesWord, kList);
  Put32(kList + 0x34, (1u << 2) | (1u << 4) | (1u << 6));
  Put8(kB + 0x01, 4);
  Put8(kB + 0x0C, 1);
  Put8(kB + 0x0D, 1);
  Put8(kB + 0x0E, 1);
  Call(game::kBrowserItem, {0});
  Call(game::kBrowserItem, {1});
  EXPECT_EQ(Get8(kB + 0x02), 6) << "the second search starts at the shown item";
  EXPECT_EQ(Get8(kB + 0x0C), 1);
  EXPECT_EQ(Get8(kB + 0x0D), 0);
  EXPECT_EQ(Get8(kB + 0x0E), 0);
  ASSERT_EQ(s.Calls(game::kReadBrowserPicture).size(), 2u);
  EXPECT_EQ(s.Calls(game::kReadBrowserPicture)[0].Arg(0), 2u);
  EXPECT_EQ(s.Calls(game::kReadBrowserPicture)[1].Arg(0), 6u);
}

TEST(PictureBrowser, AMaskThatOffersNothingStopsTheStep) {
  Rows rows({game::kBrowserItem});
  StandIns s;
  s.Add(game::kReadBrowserPicture);
  s.Strict({game::kBrowserItem});
  Put32(game::kHubPreviewWork, kWork);
  Put32(game::kEntriesWord, kList);
  // Bits 20 to 31 alone are set, so none of the items 0 to 19 could ever end the search.
  Put32(kList + 0x34, 0xFFF00000u);
  EXPECT_THROW(Call(game::kBrowserItem, {1}), Unimplemented);
  EXPECT_TRUE(s.Calls(game::kReadBrowserPicture).empty());
}

}  // namespace
}  // namespace zo2zori::testing
