// Tests of the frame-buffer page viewer of the slice generated/guest/lifted_000/00109918.cpp, run
// frame by frame with a scripted pad and stand-ins for the GS library, the pads, the print and
// the frame boundaries: the page moved by new presses only and clamped at 0, the page shown in
// both of set A's display records, the extra swap that puts set A's index back, and the display
// set-up restored on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u64 kHighA0 = 0xABCD000000001400ull, kHighA1 = 0x1234000000001400ull, kAllB = 0xFFFFFFFFFFFFFE00ull;

struct ViewerRun {
  std::vector<u32> prints;   // the page printed each frame (a1 / 32)
  std::vector<u32> shown;    // set A's buffer-0 FBP field seen by each swap
  std::vector<u32> shown1;   // and its buffer-1 field
  u32 swaps = 0;
  StandIns stand_ins;
  GuestTable table;
};

// pads[f] held in frame f; the last entry repeats.
void View(ViewerRun& run, i32 page, const std::vector<u16>& pads) {
  AddGameRow(run.table, game::kViewer);
  run.table.Register();
  for (u32 a : {game::kDoubleBufferSetUp, game::kPrintf, game::kSwapA, game::kPadPoll, game::kPadEdge, game::kSync,
                game::kSwap})
    run.stand_ins.Add(a);
  run.stand_ins.Add(game::kPrintf, [&run](Context& c) {
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), 0x4407b0u);
    run.prints.push_back(static_cast<u32>(c.gpr[lifted::kA1]));
  });
  run.stand_ins.Add(game::kSwapA, [&run](Context&) {
    run.shown.push_back(Get32(game::kDispfb0) & 0x1ff);
    run.shown1.push_back(Get32(game::kDispfb1) & 0x1ff);
  });
  u32 frame = 0;
  run.stand_ins.Add(game::kPadEdge, [&frame, pads](Context&) {
    Put16(game::kPadHeld, pads[std::min<size_t>(frame, pads.size() - 1)]);
    ++frame;
  });
  Put32(game::kShownFramePage, static_cast<u32>(page));
  Put64(game::kDispfb0, kHighA0 | 0);
  Put64(game::kDispfb1, kHighA1 | 70);
  Put64(game::kDispFbB0, kAllB | 0x1ff);
  Put64(game::kDispFbB1, kAllB | 0x1ff);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kViewer);
}

TEST(PageViewer, NewPressesMoveThePageByEightAndTheFloorIsZero) {
  struct Case {
    const char* what;
    i32 page;
    std::vector<u16> pads;
    std::vector<u32> prints;  // pages printed
    std::vector<u32> shown;   // FBP fields seen at each swap
    u32 page_after;
  };
  // clang-format off
  const Case cases[] = {
      {"4 down is 0", 4, {0x10, 0, 0x2000}, {4 * 32, 0, 0}, {0, 0, 0}, 0},
      {"508 up is 516, shown as 4", 508, {0x40, 0, 0x2000}, {508 * 32, 516 * 32, 516 * 32}, {0, 4, 4}, 516},
      {"a held button moves once", 40, {0x10, 0x10, 0x10, 0x10, 0x2000}, {40 * 32, 32 * 32, 32 * 32, 32 * 32, 32 * 32},
       {0, 32, 32, 32, 32}, 32},
      {"release and press again", 40, {0x40, 0, 0x40, 0x2000}, {40 * 32, 48 * 32, 48 * 32, 56 * 32}, {0, 48, 48, 56},
       56},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    ViewerRun run;
    View(run, t.page, t.pads);
    EXPECT_EQ(run.prints, t.prints);
    // The last swap is the extra one after the loop, when the loop made an odd number.
    std::vector<u32> loop_shown(run.shown.begin(), run.shown.begin() + t.prints.size());
    EXPECT_EQ(loop_shown, t.shown);
    for (size_t i = 1; i < loop_shown.size(); ++i) EXPECT_EQ(run.shown1[i], loop_shown[i]) << "both buffers";
    EXPECT_EQ(Get32(game::kShownFramePage), t.page_after);
  }
}

TEST(PageViewer, LeavingPutsSetAsIndexAndDisplaySetUpBack) {
  for (const u32 frames : {1u, 2u, 3u}) {
    SCOPED_TRACE(frames);
    ResetRuntime();
    ViewerRun run;
    std::vector<u16> pads(frames - 1, 0);
    pads.push_back(0x2000);
    View(run, 8, pads);
    const size_t swaps = run.stand_ins.Calls(game::kSwapA).size();
    EXPECT_EQ(swaps % 2, 0u) << "set A's index ends as it began";
    EXPECT_EQ(swaps, frames + (frames % 2));
    const auto& builds = run.stand_ins.Calls(game::kDoubleBufferSetUp);
    ASSERT_EQ(builds.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      std::vector<u64> args;
      for (int n = 0; n < 7; ++n) args.push_back(builds[i].Arg(n));
      EXPECT_EQ(args, (std::vector<u64>{0x2b8f90, 0, i == 0 ? 512u : 640u, 224, 3, 49, 1}));
    }
    // The saved fields back in both sets, every other bit kept.
    EXPECT_EQ(Get64(game::kDispfb0), kHighA0 | 0);
    EXPECT_EQ(Get64(game::kDispfb1), kHighA1 | 70);
    EXPECT_EQ(Get64(game::kDispFbB0), kAllB | 0);
    EXPECT_EQ(Get64(game::kDispFbB1), kAllB | 70);
    const auto& order = run.stand_ins.Order();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<u32>(order.end() - 3, order.end()),
              (std::vector<u32>{game::kDoubleBufferSetUp, game::kSync, game::kSwap}));
    EXPECT_EQ(run.stand_ins.Calls(game::kSync)[0].Arg(0), 0u);
    EXPECT_EQ(run.stand_ins.Calls(game::kPrintf)[0].Sp(), kTestSp - 0x10110);
  }
}

}  // namespace
}  // namespace zo2zori::testing
