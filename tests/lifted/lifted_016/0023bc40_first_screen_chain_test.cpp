// The first screen (generated/guest/lifted_016/0023bc40.cpp) as a chain under the scheduler: the
// launcher entered with a0 = 0 takes a real screen slot, its record from the real menu heap 0 and
// turns on the real pad auto-repeat; the nested frame loop runs the real menu passes (which call
// the screen's pass-A and pass-B routines from its slot), sends both menu chains on the runtime's
// DMA channel 1, waits for the GS paths and the vertical blank through the GS library, flips the
// double buffer, and ends when pass B has removed the screen. The routines of slices not built yet
// (the menu input step, the first-screen submenu's driver and draw step), the framed window and
// the sound tick are recording stand-ins; the driver's stand-in sets the submenu up and takes the
// decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/kernel/threads.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/lifted/lifted_015/menu_lists_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kPadRepeatMask = 0x01D68940 + 0x164;
constexpr u32 kRegion0 = 0x01000000, kRegion1 = 0x01200000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030;
constexpr u32 kChainArea = 0x01980000, kPacketArea = 0x01990000, kDriverState = 0x01B20000;

TEST(FirstScreenChain, ADecisionClosesTheScreenTwentyFramesLaterAndTheLoopReturns) {
  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutSettings({});
  Put32(game::kHeap0RegionStart, kRegion0);
  Put32(game::kHeap1RegionStart, kRegion1);
  LayMenuDisplayLists(kChainArea, kPacketArea);
  Put32(game::kModeWord, 0);
  Poison(kDriverState, 32, 0);
  Put8(game::kMenuFlagByte, 0x40);
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  s.Add(game::kInput);
  s.Add(game::kSoundTick);
  s.Add(game::kFramedWindow);
  std::vector<u64> frames_at_draw;
  s.Add(game::kDrawStep, [&](Context& c) {
    if (c.gpr[lifted::kA0] == 0) frames_at_draw.push_back(S().frame);
  });
  int driver_calls = 0;
  u32 repeat_mask_running = 0, block = 0, screen_count_at_decision = 0;
  s.Add(game::kFirstScreenDriver, [&](Context&) {
    ++driver_calls;
    if (driver_calls == 1) {
      Put32(game::kWorkWord, kDriverState);
      Put32(game::kSetupWord, 1);
      block = Get32(game::kLayoutWord);
    }
    if (driver_calls == 30) {
      repeat_mask_running = Get16(kPadRepeatMask);
      screen_count_at_decision = Get32(block + 164);
      Put32(game::kDecided, 1);
    }
  });
  i32 launched = 99, result = 99;
  u32 again = 0;
  std::vector<u32> tadr;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kHeapReset, {});
    launched = GuestCall(c, game::kFirstScreen, {});
    result = GuestCall(c, game::kSubmenuLoop, {});
    again = static_cast<u32>(GuestCall(c, game::kHeapAlloc, {192, 0}));
    tadr.push_back(Get32(kD1Tadr));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(launched, 1);
  EXPECT_EQ(result, 0);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(again, block) << "the screen's record went back to heap 0";
  EXPECT_EQ(repeat_mask_running, 0x0CF0u) << "up, down, left, right, L1 and R1 repeat while the screen runs";
  EXPECT_EQ(Get16(kPadRepeatMask), 0u);
  EXPECT_EQ(Get8(game::kPadRecord + 0x124 + 4 * 4), 20u) << "first delay of the up button";
  EXPECT_EQ(Get8(game::kPadRecord + 0x124 + 4 * 4 + 1), 10u) << "interval of the up button";
  EXPECT_EQ(screen_count_at_decision, 29u);
  // The decision is seen from frame 30 on; the 20th pass A (frame 49) asks to close, pass B of
  // that frame removes the screen, and the next loop head runs the driver once more.
  EXPECT_EQ(driver_calls, 50);
  EXPECT_EQ(s.Calls(game::kInput).size(), 50u);
  ASSERT_EQ(frames_at_draw.size(), 49u);
  for (size_t i = 1; i < frames_at_draw.size(); ++i) {
    EXPECT_EQ(frames_at_draw[i], frames_at_draw[i - 1] + 1) << "one blank a frame";
  }
  EXPECT_EQ(s.Calls(game::kDrawStep).size(), 98u);
  ASSERT_EQ(s.Calls(game::kFramedWindow).size(), 1u) << "the framed window on the frame that starts at counter 25";
  EXPECT_EQ(s.Calls(game::kFramedWindow)[0].Arg(0), 3u);
  EXPECT_EQ(Get32(game::kLayoutWord), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0u);
  EXPECT_EQ(Get8(game::kMenuFlagByte), 1u) << "a decision leaves the flag byte at the launcher's 1";
  EXPECT_EQ(Get32(block + 172), 0x40u);
  EXPECT_EQ(Get32(game::kFlipIndex), 1u) << "49 flips";
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
  EXPECT_EQ(Get32(game::kBufferHalf), 1u) << "49 main chains sent, the half flipped each time";
  ASSERT_EQ(tadr.size(), 1u);
  EXPECT_TRUE(tadr[0] > kChainArea && tadr[0] < kChainArea + 0x10000)
      << "the last main chain walked by channel 1, " << std::hex << tadr[0];
}

}  // namespace
}  // namespace zo2zori::testing
