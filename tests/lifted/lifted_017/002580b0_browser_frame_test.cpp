// The picture browser's per-frame step, run frame by frame: the window on the 16th call after a
// reset, the wait for the target's picture, its copy and the 12-frame cross-fade, the shown item
// following the window element, the arrow flags and the pulse's phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00600000, kB = kWork + 0x7580, kE = kWork + 0x6F50;
constexpr u32 kLayout = 0x00190000, kBuffer = 0x00300000;

struct Browser {
  StandIns s;
  std::vector<u32> completion;  // the completion word each poll leaves, in order (then the last)
  Browser() {
    s.Add(game::kWindow);
    s.Add(game::kPoll, [this](lifted::Context&) {
      Put32(game::kReadDone, completion.empty() ? 0 : completion.front());
      if (completion.size() > 1) completion.erase(completion.begin());
    });
    s.Add(game::kPrintf);
    s.Add(game::kCopyWords);
    s.Strict({game::kBrowserStep});
    Put32(game::kHubPreviewWork, kWork);
    Put32(game::kScreenRecord, kLayout);
    Put32(game::kLoadBufferWord, kBuffer);
    Put32(0x004402CC, Bits(30.0f));
    Put32(0x004402D0, Bits(40.0f));
  }
};

TEST(PictureBrowserFrame, WindowIsBuiltWhenTheCounterIs15) {
  for (u32 counter : {0u, 14u, 15u, 16u, 255u}) {
    SCOPED_TRACE(counter);
    ResetRuntime();
    Rows rows({game::kBrowserStep});
    Browser br;
    Poison(kLayout, 80);
    Put8(kB + 0x03, static_cast<u8>(counter));
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBrowserStep);
    EXPECT_EQ(Get8(kB + 0x03), counter < 255 ? counter + 1 : 255);
    EXPECT_EQ(heads.Count(game::kBrowserStep), 11u);
    const auto& calls = br.s.Calls(game::kWindow);
    if (counter != 15) {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(GetBytes(kLayout, 80), std::vector<u8>(80, 0xCD));
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Arg(0), kLayout);
    EXPECT_EQ(calls[0].Ra(), game::kBrowserStep + 16);
    const std::vector<float> floats = {140, 24, 464, 40, 16, 16, 5, 50, 5, 125, 150, 128};
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(GetF32(kLayout + 4 * k), floats[k]) << k;
    EXPECT_EQ(GetWords(kLayout + 48, 7), (std::vector<u32>{0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 10, 1, 0xFFFFFFFF}));
    EXPECT_EQ(GetBytes(kLayout + 76, 4), (std::vector<u8>{0, 0xFF, 0xCD, 0xCD}));
  }
}

TEST(PictureBrowserFrame, AChangeWaitsForItsPictureThenCrossFadesOver12Frames) {
  Rows rows({game::kBrowserStep});
  Browser br;
  // After a step from item 3 (slot 0 ready) to item 7 (slot 1, not ready yet).
  Put8(kB + 0x01, 3);
  Put8(kB + 0x02, 7);
  Put8(kB + 0x0C, 1);
  Put8(kB + 0x0D, 1);
  Put8(kB + 0x03, 100);
  br.completion = {0, 0, 2458};
  // Frames 1 and 2: only the poll and the print; the outgoing fade runs. The alphas
  // (-128 c / 12 + 128 with the EE rules, from tests/oracle/ee_float_oracle.py).
  const u32 outgoing[] = {0x42EAAAAA, 0x42D55555};
  for (int frame = 1; frame <= 2; ++frame) {
    SCOPED_TRACE(frame);
    Call(game::kBrowserStep);
    EXPECT_EQ(Get32(kB + 0x14), 0u);
    EXPECT_EQ(Get32(kB + 0x10), static_cast<u32>(frame));
    EXPECT_EQ(Get32(kB + 0x20 + 4 * 3), outgoing[frame - 1]);
  }
  EXPECT_TRUE(br.s.Calls(game::kCopyWords).empty());
  ASSERT_EQ(br.s.Calls(game::kPrintf).size(), 2u);
  EXPECT_EQ(br.s.Calls(game::kPrintf)[0].Arg(0), 0x00437208u);
  EXPECT_EQ(br.s.Calls(game::kPrintf)[0].Arg(1), 0u);
  EXPECT_EQ(br.s.Calls(game::kPoll)[0].Arg(0), 0u);
  // Frame 3: the read is done: copied and counted 1 in the same call.
  Call(game::kBrowserStep);
  ASSERT_EQ(br.s.Calls(game::kCopyWords).size(), 1u);
  EXPECT_EQ(br.s.Calls(game::kCopyWords)[0].Arg(0), kB + 0xC0 + 0x10420);
  EXPECT_EQ(br.s.Calls(game::kCopyWords)[0].Arg(1), kBuffer);
  EXPECT_EQ(br.s.Calls(game::kCopyWords)[0].Arg(2), 0x4108u);
  EXPECT_EQ(br.s.Calls(game::kPrintf)[2].Arg(1), 2458u);
  EXPECT_EQ(Get8(kB + 0x0E), 1);
  EXPECT_EQ(Get32(kB + 0x14), 1u);
  // The alphas from the EE rules: c * 128 / 12 rounded toward zero (c = 1: 10.666666 = 0x412AAAAA).
  EXPECT_EQ(Get32(kB + 0x20 + 4 * 7), 0x412AAAAAu);
  EXPECT_EQ(GetF32(kB + 0x70 + 4 * 7), 200.0f);
  EXPECT_EQ(GetF32(kB + 0x70 + 4 * 3), 200.0f);
  // Frames 4 to 13: the change completes on the 12th call counting the copying call.
  for (int frame = 4; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    Call(game::kBrowserStep);
    const u32 c = std::min(frame - 2, 12);
    EXPECT_EQ(Get32(kB + 0x14), c);
    EXPECT_EQ(Get8(kB + 0x00), c == 12 ? 1 : 0);
    EXPECT_EQ(Get8(kB + 0x01), c == 12 ? 7 : 3);
  }
  EXPECT_EQ(GetF32(kB + 0x20 + 4 * 7), 128.0f);
  EXPECT_EQ(GetF32(kB + 0x20 + 4 * 3), 0.0f);
  EXPECT_EQ(br.s.Calls(game::kCopyWords).size(), 1u);
  EXPECT_EQ(br.s.Calls(game::kPoll).size(), 3u) << "no poll once the slot is ready";
}

TEST(PictureBrowserFrame, FirstChangeAfterAResetFadesNothingOut) {
  Rows rows({game::kBrowserStep});
  Browser br;
  Put8(kB + 0x01, 0xFF);
  Put8(kB + 0x02, 0);
  Put8(kB + 0x03, 1);
  Poison(kB + 0x1C, 4);  // the alpha at index -1
  Poison(kB + 0x6C, 4);  // the X position at index -1
  br.completion = {2451};
  Call(game::kBrowserStep);
  EXPECT_EQ(Get32(kB + 0x1C), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kB + 0x6C), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kB + 0x10), 1u);
  EXPECT_EQ(Get32(kB + 0x14), 0u);
}

TEST(PictureBrowserFrame, ShownItemFollowsTheWindowElement) {
  struct Case {
    u8 e41;
    u8 ready_before, ready_after;
  };
  for (const Case& t : {Case{0, 0, 0}, Case{0, 1, 1}, Case{3, 0, 1}}) {
    ResetRuntime();
    Rows rows({game::kBrowserStep});
    Browser br;
    Put8(kB + 0x01, 5);
    Put8(kB + 0x02, 5);
    Put8(kB + 0x00, t.ready_before);
    Put8(kE + 0x41, t.e41);
    Put32(kE + 0x7C, static_cast<u32>(-7));
    Call(game::kBrowserStep);
    EXPECT_EQ(Get8(kB + 0x00), t.ready_after);
    EXPECT_EQ(GetF32(kB + 0x20 + 4 * 5), -7.0f);
    EXPECT_TRUE(br.s.Calls(game::kPoll).empty());
  }
}

TEST(PictureBrowserFrame, ArrowFlagsAndPulse) {
  struct Case {
    const char* name;
    u8 e40, e41;
    u8 left, right;      // arrow bytes before
    u8 phase, selector;
    float level;
    u8 left_after, right_after, phase_after, selector_after;
    float level_after;
  };
  const Case cases[] = {
      {"state 1 with +0x41 shows both; phase 0 jumps to 128", 1, 1, 0, 0, 0, 2, 50.0f, 1, 1, 2, 2, 128.0f},
      {"state 1 without +0x41 changes nothing; no arrow, no pulse", 1, 0, 0, 0, 0, 2, 50.0f, 0, 0, 0, 2, 50.0f},
      {"state 2 clears both and the pulse stands", 2, 1, 1, 1, 1, 0, 50.0f, 0, 0, 1, 0, 50.0f},
      {"rise", 0, 0, 1, 0, 1, 0, 50.0f, 1, 0, 1, 0, 80.0f},
      {"rise reaching 128 exactly", 0, 0, 0, 1, 1, 1, 98.0f, 0, 1, 2, 1, 128.0f},
      {"fall", 0, 0, 1, 1, 2, 1, 100.0f, 1, 1, 2, 1, 60.0f},
      {"fall reaching 28 exactly ends the selector", 0, 0, 1, 1, 2, 2, 68.0f, 1, 1, 1, 0, 28.0f},
      {"fall below 28", 0, 0, 1, 1, 2, 2, 50.0f, 1, 1, 1, 0, 28.0f},
      {"phase 3 stands", 0, 0, 1, 1, 3, 2, 50.0f, 1, 1, 3, 2, 50.0f},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kBrowserStep});
    Browser br;
    Put8(kE + 0x40, t.e40);
    Put8(kE + 0x41, t.e41);
    Put8(kB + 0x04, t.left);
    Put8(kB + 0x05, t.right);
    Put8(kB + 0x06, t.phase);
    Put8(kB + 0x07, t.selector);
    PutF32(kB + 0x08, t.level);
    Call(game::kBrowserStep);
    EXPECT_EQ(Get8(kB + 0x04), t.left_after);
    EXPECT_EQ(Get8(kB + 0x05), t.right_after);
    EXPECT_EQ(Get8(kB + 0x06), t.phase_after);
    EXPECT_EQ(Get8(kB + 0x07), t.selector_after);
    EXPECT_EQ(GetF32(kB + 0x08), t.level_after);
  }
}

}  // namespace
}  // namespace zo2zori::testing
