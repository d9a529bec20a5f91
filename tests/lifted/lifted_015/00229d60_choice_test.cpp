// The choice window's closing step at its interface, run frame by frame as the cell pass runs it:
// the title refit every frame, the wait for the panel and the first item widget in either order,
// the status and the release of the panel, the strip and the window, and a close request taken
// back while closing. The title fit is a stand-in.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/00229d60_arena.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_arena;

struct Window {
  u32 w, panel, strip, label, widget, other;
};

Window Lay() {
  ResetArena();
  Window v{Take(1), Take(0), Take(0), Take(3), Take(1), Take(1)};
  PutWords(v.w + 16, {v.panel, v.strip, v.label});
  Put32(v.w + 52, v.widget);
  Put32(v.w + 56, v.other);
  Put32(v.w + 4, game::kClosing);
  Put8(v.w + 85, 1);
  Put8(v.w + 86, 2);
  Put8(v.panel + 112, 2);
  Put8(v.widget + 58, 2);
  return v;
}

TEST(ChoiceWindowClosing, WaitsForThePanelAndTheFirstWidgetInEitherOrderThenReleases) {
  Rows rows({game::kClosing});
  for (bool panel_first : {true, false}) {
    SCOPED_TRACE(panel_first);
    StandIns s;
    s.Add(game::kFitTitle);
    const Window v = Lay();
    Call(game::kClosing, {v.w});
    Put8(panel_first ? v.panel + 112 : v.widget + 58, 3);
    Call(game::kClosing, {v.w});
    EXPECT_EQ(Get32(v.w + 4), game::kClosing);
    EXPECT_EQ(Get8(v.w + 86), 2u);
    Put8(panel_first ? v.widget + 58 : v.panel + 112, 3);
    Put8(v.other + 58, 2);  // only the first widget is waited for
    const MemorySnapshot before({{kArena, 0x40000}});
    Call(game::kClosing, {v.w});
    EXPECT_EQ(before.ChangesOutside({{v.w + 2, 1}, {v.w + 4, 4}, {v.w + 16, 8}, {v.w + 86, 1}, {v.panel + 2, 1},
                                     {v.strip + 2, 1}}),
              "");
    EXPECT_EQ(Get32(v.w + 4), 0u);
    EXPECT_EQ(Get8(v.w + 86), 3u);
    EXPECT_EQ((std::vector<u32>{Get8(v.w + 2), Get8(v.panel + 2), Get8(v.strip + 2), Get8(v.label + 2)}),
              (std::vector<u32>{1, 1, 1, 0}));
    EXPECT_EQ(GetWords(v.w + 16, 3), (std::vector<u32>{0, 0, v.label}));
    ASSERT_EQ(s.Calls(game::kFitTitle).size(), 3u) << "the title refit every frame";
    EXPECT_EQ(s.Calls(game::kFitTitle)[2].Arg(0), v.w);
    EXPECT_EQ(s.Calls(game::kFitTitle)[2].Ra(), game::kClosing + 16);
  }
}

TEST(ChoiceWindowClosing, ARequestTakenBackStopsTheWindowWithoutReleasingIt) {
  Rows rows({game::kClosing});
  StandIns s;
  s.Add(game::kFitTitle);
  const Window v = Lay();
  Put8(v.w + 85, 0);
  Put8(v.panel + 112, 3);
  Put8(v.widget + 58, 3);
  Call(game::kClosing, {v.w});
  EXPECT_EQ(Get32(v.w + 4), 0u);
  EXPECT_EQ(Get8(v.w + 86), 3u);
  EXPECT_EQ((std::vector<u32>{Get8(v.w + 2), Get8(v.panel + 2), Get8(v.strip + 2)}), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(GetWords(v.w + 16, 2), (std::vector<u32>{v.panel, v.strip}));
}

}  // namespace
}  // namespace zo2zori::testing
