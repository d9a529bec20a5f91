// Tests of the versus frame loop of the slice generated/guest/lifted_000/00104230.cpp, run frame
// by frame with its own pause check, per-player update and frozen-state updates for real and
// scripted pads: the record written live and fed back in a replay, the record limit and the end
// of a replay, the input block, a frame after the pause menu, the leave flag during player 1's
// update, one normal frame's calls in order with their arguments, and the DMA waits on leaving.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kInput = 0x00138AB8, kCameraRebuild = 0x0015A390;
// Every routine of other slices the loop and its own routines call.
constexpr u32 kServices[] = {0x00111D70, 0x00197440,       0x00281BA0,     game::kPadPoll,      game::kPadEdge,
                             kInput,     0x0015A198,       game::kSwap,    game::kUpdateCamera, 0x0028A7F8,
                             0x00110978, 0x0012CA78,       0x00281C38,     0x0010E1B0,          game::kSoundTick,
                             0x00197748, 0x0012B5D0,       0x001A1A88,     0x00187A40,          0x00130320,
                             0x00130940, 0x0014F260,       0x001308B8,     0x0015B198,          game::kSetPixelTest,
                             game::kHud, 0x00110AE0,       0x001A82A0,     0x001153F0,          0x001AE008,
                             0x0012C458, 0x001A7DE8,       kCameraRebuild, 0x00124BB8,          0x0015A778,
                             0x001A7CC0, game::kPauseMenu, 0x00115758};

constexpr u32 kBuffer = 0x00300000;

// One match: the pads give pads[f] in frame f (frame 0: before the first frame), and the frame
// boundary of frame `frames + 1` sets the leave flag, so `frames` frames run in full.
struct Match {
  std::vector<std::pair<u16, u16>> pads;
  u32 frames = 3;
  u32 replay = 0;
  i32 count = 0;
  std::function<void(u32 frame)> at_frame = {};  // run at each frame boundary, after the leave decision
  std::function<void(StandIns&)> setup = {};     // more stand-in behaviours
};

struct MatchRun {
  StandIns stand_ins;
  GuestTable table;
  u32 frame = 0;
  GuestResult result;
  // (player, word fed, record flag) per input call.
  std::vector<std::tuple<u32, u32, u32>> fed;
};

void Play(MatchRun& run, const Match& m) {
  for (u32 r : {game::kVersusFrameLoop, game::kPauseCheck, game::kFrozen, game::kVersusPlayerFrame})
    AddGameRow(run.table, r);
  run.table.Register();
  for (u32 a : kServices) run.stand_ins.Add(a);
  auto pads = [&run, &m] {
    const auto& p = m.pads[std::min<size_t>(run.frame, m.pads.size() - 1)];
    Put16(game::kPadHeld, p.first);
    Put16(0x2ad132, p.second);
  };
  run.stand_ins.Add(game::kPadEdge, [pads](Context&) { pads(); });
  run.stand_ins.Add(game::kSwap, [&run, &m](Context&) {
    ++run.frame;
    if (run.frame == m.frames + 1) Put8(game::kLeaveFlag, 1);
    if (m.at_frame) m.at_frame(run.frame);
  });
  run.stand_ins.Add(kInput, [&run](Context& c) {
    run.fed.emplace_back(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]),
                         static_cast<u32>(c.gpr[lifted::kA2]));
  });
  if (m.setup) m.setup(run.stand_ins);
  Put32(game::kLoadBufferWord, kBuffer);
  Put32(game::kRecordCount, static_cast<u32>(m.count));
  Put8(game::kReplayByte, static_cast<u8>(m.replay));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m.replay});
  run.result = CallGuest(ctx, game::kVersusFrameLoop, m.replay == 0 ? Returns::kWord : Returns::kNothing);
}

TEST(VersusLoop, ALiveMatchRecordsPlayerZeroOneStepAheadAndReturnsTheCount) {
  MatchRun run;
  Poison(kBuffer, 64, 0xEE);
  Play(run, {.pads = {{0x10, 0x20}, {0x11, 0x21}, {0x12, 0x22}, {0x13, 0x23}}, .frames = 3, .count = 0});
  // Entry k holds player 0's word of step k and player 1's of step k + 1.
  const std::vector<u16> expected = {0x10, 0x21, 0x11, 0x22, 0x12, 0x23, 0x13};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Get16(kBuffer + 2 * i), expected[i]) << i;
  EXPECT_EQ(Get16(kBuffer + 14), 0xEEEEu) << "nothing past the last step";
  EXPECT_EQ(Get32(game::kRecordCount), 14u);
  EXPECT_EQ(run.result.v0, 14u);
  EXPECT_EQ(Get32(game::kSavedSize), 14u);
  // The first input at start: (0, held, held); then per frame player 1 and then player 0 live.
  using Fed = std::tuple<u32, u32, u32>;
  EXPECT_EQ(run.fed, (std::vector<Fed>{{0, 0x10, 0x10}, {1, 0x21, 1}, {0, 0x11, 1}, {1, 0x22, 1}, {0, 0x12, 1},
                                       {1, 0x23, 1}, {0, 0x13, 1}}));
  EXPECT_EQ(run.stand_ins.Calls(kInput)[0].Ra(), 0x00109418u) << "the return address the game layer acts at";
  EXPECT_EQ(Get32(game::kFrameCounter2B68FC), 3u);
  EXPECT_EQ(Get32(game::kFrameCounter), 3u);
  EXPECT_EQ(Get32(game::kFrameLoopButtons), 0x13u);
  EXPECT_EQ(Get32(game::kPadDown), 0x23u);
  EXPECT_EQ(Get32(game::kNotHeld0), ~0x13u) << "written at the end of the last full frame";
}

TEST(VersusLoop, AReplayFeedsTheRecordAndStartsTheEndFadeWhenItIsUsedUp) {
  MatchRun run;
  for (u32 i = 0; i < 16; ++i) Put16(kBuffer + 2 * i, static_cast<u16>(0x100 + i));
  // 10 bytes: 2 at start, 4 per frame, used up after two frames.
  Play(run, {.pads = {{0x8, 0x8}}, .frames = 4, .replay = 1, .count = 10});
  using Fed = std::tuple<u32, u32, u32>;
  EXPECT_EQ(run.fed, (std::vector<Fed>{{0, 0x100, 0x8},  // start: the record's word, the held word
                                       {1, 0x101, 1}, {0, 0x102, 1},
                                       {1, 0x103, 1}, {0, 0x104, 1},
                                       {1, 0x105, 0}, {0, 0x106, 0},  // used up: fed, not moved
                                       {1, 0x105, 0}, {0, 0x106, 0}}));
  EXPECT_EQ(Get8(game::kFadeState), 5u) << "the end fade";
  EXPECT_EQ(static_cast<i32>(Get32(game::kRecordCount)), 0);
  EXPECT_EQ(Get32(game::kSavedSize), 0u) << "a replay keeps the saved size";
  EXPECT_TRUE(run.stand_ins.Calls(game::kPauseMenu).empty()) << "no pause while watching";
}

TEST(VersusLoop, RecordingStopsForGoodAtTheLimit) {
  MatchRun run;
  Play(run, {.pads = {{1, 2}}, .frames = 3, .count = 819198});
  // 819200 after the start; the first frame still records (K is 1), then K stays 0.
  EXPECT_EQ(Get32(game::kRecordCount), 819204u);
  ASSERT_EQ(run.fed.size(), 7u);
  for (size_t i = 3; i < run.fed.size(); ++i) EXPECT_EQ(std::get<2>(run.fed[i]), 0u) << i;
}

TEST(VersusLoop, TheInputBlockZeroesThePairButNotThePadWords) {
  MatchRun run;
  Put8(game::kInputBlock, 1);
  Play(run, {.pads = {{0x30, 0x40}}, .frames = 1, .count = 0});
  using Fed = std::tuple<u32, u32, u32>;
  EXPECT_EQ(run.fed, (std::vector<Fed>{{0, 0x30, 0x30}, {1, 0, 1}, {0, 0, 1}}));
  EXPECT_EQ(Get16(kBuffer + 2), 0u) << "a blocked frame records 0";
  EXPECT_EQ(Get32(game::kFrameLoopButtons), 0x30u);
  EXPECT_EQ(Get32(game::kPadDown), 0x40u);
  EXPECT_EQ(Get32(game::kCombined), 0u) << "the combined word after the block";
}

TEST(VersusLoop, AFrameAfterThePauseMenuDrawsNothingMore) {
  MatchRun run;
  Put8(game::kReticleBlock, 2);
  Play(run, {.pads = {{0, 0}}, .frames = 2, .count = 0});
  EXPECT_EQ(run.stand_ins.Calls(game::kPauseMenu).size(), 1u);
  EXPECT_EQ(run.stand_ins.Calls(game::kUpdateCamera).size(), 2u) << "one frame of two was drawn";
  EXPECT_EQ(Get32(game::kFrameCounter2B68FC), 1u);
  EXPECT_EQ(run.fed.size(), 3u);
}

TEST(VersusLoop, TheLeaveFlagInPlayerOnesUpdateEndsTheFrameAndTheLoopWaitsForTheChannels) {
  MatchRun run;
  ScriptedRegister d1(0x10009000), d2(0x1000A000);
  d1.Reads({0x100, 0});
  d2.Reads({0x100, 0x100, 0});
  Play(run, {.pads = {{0, 0}}, .frames = 5, .count = 0, .setup = [](StandIns& s) {
               s.Add(kCameraRebuild, [](Context& c) {
                 if (c.gpr[lifted::kA0] == 1) Put8(game::kLeaveFlag, 1);
               });
             }});
  EXPECT_TRUE(run.stand_ins.Calls(game::kSoundTick).empty());
  EXPECT_EQ(run.stand_ins.Calls(game::kUpdateCamera).size(), 1u);
  EXPECT_EQ(d1.ReadCount(), 2u);
  EXPECT_EQ(d2.ReadCount(), 3u);
  const auto& order = run.stand_ins.Order();
  EXPECT_EQ(order.back(), 0x00281C38u) << "the path wait last";
  EXPECT_EQ(run.stand_ins.Calls(0x00281C38).back().Ra(), game::kVersusFrameLoop + 0x40)
      << "after the start's six calls, at a place of its own";
  EXPECT_EQ(run.result.v0, 4u);
}

TEST(VersusLoop, EachCallOfTheFrameReturnsToItsOwnPlaceWhicheverBranchesRun) {
  // The frame's calls count from entry + 0x120: the n-th written (from 0) returns to entry +
  // 0x128 + 8 n, also when a call before it is left out. One match of one frame; the frame
  // boundary is called once more, by the frame that meets the leave flag.
  struct Case {
    const char* what;
    u32 chain;                                            // the terrain chain's head word
    u8 hud_off;                                           // the HUD-hide byte
    u32 freeze;                                           // the freeze countdown before the frame
    std::vector<std::pair<u32, std::vector<u32>>> calls;  // routine, written calls of its calls
  };
  // clang-format off
  const Case cases[] = {
      {"every branch taken", 0x00400000, 0, 0,
       {{game::kSwap, {0, 0}}, {game::kKick, {9, 26}}, {game::kSoundTick, {11}}, {0x00187A40, {15}},
        {0x00130320, {16, 31}}, {0x00130940, {25}}, {0x0014F260, {27}}, {game::kSetPixelTest, {35, 38}},
        {game::kHud, {36, 39}}, {0x00110AE0, {40}}, {0x001A82A0, {41}}, {0x001153F0, {42}}, {0x001AE008, {43}}}},
      {"no chain, the HUD hidden, frozen", 0, 1, 3,
       {{game::kSwap, {0, 0}}, {game::kKick, {}}, {game::kSoundTick, {11}}, {0x00187A40, {}},
        {0x00130320, {16, 31}}, {0x00130940, {25}}, {0x0014F260, {27}}, {game::kSetPixelTest, {35, 38}},
        {game::kHud, {}}, {0x00110AE0, {40}}, {0x001A82A0, {}}, {0x001153F0, {42}}, {0x001AE008, {43}}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();  // fresh guest memory for each match
    MatchRun run;
    Put32(game::kChainHead, k.chain);
    Put8(game::kHudHide, k.hud_off);
    Put32(game::kFreeze, k.freeze);
    Play(run, {.pads = {{0, 0}}, .frames = 1, .count = 0});
    for (const auto& [routine, written] : k.calls) {
      std::vector<u32> want, got;
      for (u32 n : written) want.push_back(game::kVersusFrameLoop + 0x128 + 8 * n);
      for (const RecordedCall& c : run.stand_ins.Calls(routine)) got.push_back(c.Ra());
      EXPECT_EQ(got, want) << std::hex << routine;
    }
  }
}

TEST(VersusLoop, OneNormalFrameMakesItsCallsInOrder) {
  MatchRun run;
  Put32(game::kChainHead, 0x00400000);  // a terrain chain to start
  Put32(game::kMissionNumber, 53);          // mode index: (53 mod 50) & 15 = 3
  Put32(0x3b8c40 + 12, 0xABCD);
  Play(run, {.pads = {{0, 0}}, .frames = 1, .count = 0});
  const std::vector<u32> frame = {
      // clang-format off
      game::kSwap, game::kPadPoll, game::kPadEdge, game::kUpdateCamera, 0x0028A7F8, 0x00110978, 0x0012CA78, 0x00281C38,
      0x0010E1B0,
      kInput, 0x0015A198, 0x0012C458, 0x001A7DE8, kCameraRebuild,                     // player 1
      game::kSoundTick, 0x00197748, 0x0012B5D0, 0x001A1A88, 0x00187A40, 0x00130320,
      0x0028A7F8, 0x0028A7F8, 0x0028A7F8, game::kUpdateCamera, 0x0028A7F8, 0x00110978, 0x0012CA78, 0x00281C38,
      0x00130940,
      0x0010E1B0, 0x0014F260, 0x00124BB8, 0x0015A778, 0x001A7CC0, 0x0012B5D0,
      kInput, 0x0015A198, 0x0012C458, 0x001A7DE8, kCameraRebuild,                     // player 0
      0x00130320, 0x001308B8, 0x0015B198, 0x00281C38, game::kSetPixelTest, game::kHud, 0x00110978, game::kSetPixelTest,
      game::kHud, 0x00110AE0,
      0x001A82A0, 0x001153F0, 0x001AE008, game::kSwap};
      // clang-format on
  const auto& order = run.stand_ins.Order();
  const std::vector<u32> start = {0x00111D70,     0x00197440, 0x00281BA0, game::kPadPoll,
                                  game::kPadEdge, kInput,     0x0015A198};
  ASSERT_GE(order.size(), start.size() + frame.size());
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + start.size()), start);
  EXPECT_EQ(std::vector<u32>(order.begin() + start.size(), order.begin() + start.size() + frame.size()), frame);
  EXPECT_EQ(run.stand_ins.Calls(game::kMusicStart)[0].Arg(0), 0xABCDu);
  EXPECT_EQ(run.stand_ins.Calls(game::kScreenFill)[0].Arg(3), 128u);
  const auto& copies = run.stand_ins.Calls(game::kMatrixCopy);
  const std::vector<std::pair<u64, u64>> pairs = {{0x2b5d80, 0x2b5c00}, {0x2b5e00, 0x2b5d80}, {0x2b5c80, 0x2b5c00},
                                                  {0x2b5b00, 0x2b5a80}, {0x2b5d80, 0x2b5c00}};
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(copies[i].Arg(0), pairs[i].first) << i;
    EXPECT_EQ(copies[i].Arg(1), pairs[i].second) << i;
  }
  for (const RecordedCall& t : run.stand_ins.Calls(game::kSetPixelTest)) {
    std::vector<u64> args;
    for (int n = 0; n < 8; ++n) args.push_back(t.Arg(n));
    EXPECT_EQ(args, (std::vector<u64>{1, 2, 255, 1, 0, 0, 1, 1}));
    EXPECT_EQ(t.StackSlot(0), 1u) << "TEST_1";
  }
  const auto& cams = run.stand_ins.Calls(game::kUpdateCamera);
  EXPECT_EQ(cams[0].Arg(0), 0u);
  EXPECT_EQ(cams[1].Arg(0), 1u);
  EXPECT_EQ(cams[0].Arg(1), 0x2b5c00u);
  const auto& players = run.stand_ins.Calls(kCameraRebuild);
  EXPECT_EQ(players[0].Arg(0), 1u);
  EXPECT_EQ(players[1].Arg(0), 0u);
  EXPECT_EQ(run.stand_ins.Calls(game::kKick)[0].Arg(0), 0x00400000u);
  EXPECT_EQ(Get8(game::kFreshInputByte), 1u);
  // Every call from a site inside the loop's code.
  for (u32 a : kServices) {
    for (const RecordedCall& r : run.stand_ins.Calls(a)) {
      if (a == kCameraRebuild || a == 0x0012C458 || a == 0x001A7DE8 || a == 0x0015A198 || a == kInput ||
          a == 0x00124BB8 || a == 0x0015A778 || a == 0x001A7CC0 || a == game::kPauseMenu || a == 0x00115758 ||
          (a == 0x00281C38 && r.Ra() < game::kVersusFrameLoop))
        continue;  // made by the per-player, frozen-state and pause routines
      EXPECT_GT(r.Ra(), game::kVersusFrameLoop) << std::hex << a;
      EXPECT_LT(r.Ra(), game::kVersusFrameLoop + 1560 + 8) << std::hex << a;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
