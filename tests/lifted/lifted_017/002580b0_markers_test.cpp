// The picture browser's arrow markers: which markers are drawn, in order, with their sprite
// numbers, positions, depths and alphas over the selector values, every float passed bit for bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00600000;
// Patterns no arithmetic would keep: a NaN, a denormal and a value outside 28.0-128.0.
constexpr u32 kAlpha = 0x7FC00123, kLeftZ = 0x00000007, kRightZ = 0xC4000000;
constexpr u32 k28 = 0x41E00000;

TEST(BrowserArrowMarkers, DrawsTheShownMarkersWithTheSelectedAlpha) {
  struct Case {
    u8 left, right, selector;
    std::vector<std::pair<u32, u32>> draws;  // sprite, alpha
  };
  const Case cases[] = {
      {0, 0, 0, {}},
      {0, 1, 0, {{3, kAlpha}}},
      {1, 0, 2, {{2, k28}}},
      {1, 1, 0, {{2, kAlpha}, {3, kAlpha}}},
      {1, 1, 1, {{2, kAlpha}, {3, k28}}},
      {1, 1, 2, {{2, k28}, {3, kAlpha}}},
      {1, 1, 3, {{2, k28}, {3, k28}}},
      {0xFF, 0x80, 255, {{2, k28}, {3, k28}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.left) + " " + std::to_string(t.right) + " " + std::to_string(t.selector));
    ResetRuntime();
    Rows rows({game::kBrowserMarkers});
    StandIns s;
    s.Add(game::kMarker);
    s.Strict({game::kBrowserMarkers});
    Put32(game::kHubPreviewWork, kWork);
    Put8(kWork + 0x7584, t.left);
    Put8(kWork + 0x7585, t.right);
    Put8(kWork + 0x7587, t.selector);
    Put32(kWork + 0x7588, kAlpha);
    Put32(game::kLeftDepth4402E8, kLeftZ);
    Put32(game::kRightDepth4402EC, kRightZ);
    MemorySnapshot before({{kWork + 0x7580, 0x20}});
    Call(game::kBrowserMarkers);
    EXPECT_EQ(before.Describe(), "");
    const auto& calls = s.Calls(game::kMarker);
    ASSERT_EQ(calls.size(), t.draws.size());
    for (size_t k = 0; k < calls.size(); ++k) {
      const bool left = t.draws[k].first == 2;
      EXPECT_EQ(calls[k].Arg(0), t.draws[k].first);
      EXPECT_EQ(calls[k].fpr[0], left ? Bits(148.0f) : Bits(476.0f));
      EXPECT_EQ(calls[k].fpr[1], Bits(208.0f));
      EXPECT_EQ(calls[k].fpr[2], left ? kLeftZ : kRightZ);
      EXPECT_EQ(calls[k].fpr[3], t.draws[k].second);
      EXPECT_EQ(calls[k].Ra(), game::kBrowserMarkers + (left ? 16 : 24));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
