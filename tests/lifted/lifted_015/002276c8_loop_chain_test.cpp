// The fourth nested submenu (generated/guest/lifted_015/002276c8.cpp) as a chain under the
// scheduler: the real launcher and set-up on the real heap and screen slots, the real frame loop
// with the real menu passes, the real screen handlers, the real pad auto-repeat switch, the flip
// through the GS library's vertical-blank wait and both menu chains sent on the runtime's DMA
// channel 1. The submenu's own driver and draw step, the input step, the camera and the sound
// tick are recording stand-ins; the driver raises the submenu's close request at once, so the
// submenu ends twenty frames later.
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

constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030;
constexpr u32 kChainArea = 0x01980000, kPacketArea = 0x01990000, kWork = 0x01B00000;
constexpr u32 kRepeatMask = 0x01D68940 + 0x164;

TEST(FourthSubmenuChain, EndsTwentyFramesAfterTheCloseRequestAndTearsItselfDown) {
  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutSettings({});
  LayMenuDisplayLists(kChainArea, kPacketArea);
  Put16(kRepeatMask, 0xFFFF);
  Put32(game::kDecided, 0);
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  s.Add(game::kInput);
  s.Add(game::kCamera);
  s.Add(game::kSoundTick);
  int driver_calls = 0;
  s.Add(game::kSubmenuBDriver, [&](Context& c) {
    if (Get32(0x0044116C) == 0) {
      Put32(game::kWorkPointer, kWork);
      Put32(0x0044116C, 1);
      Put8(kWork + 4, 1);  // the submenu's close request
    }
    c.gpr[lifted::kV0] = static_cast<u64>(++driver_calls);
  });
  std::vector<u64> frames_at_draw;
  std::vector<u32> half_flags;
  s.Add(game::kSubmenuBDraw, [&](Context& c) {
    if (c.gpr[lifted::kA0] == 0) frames_at_draw.push_back(S().frame);
    half_flags.push_back(static_cast<u32>(c.gpr[lifted::kA1]));
  });
  u32 record = 0, slot_a = 1, slot_b = 1, again = 0;
  i32 result = 0;
  std::vector<u32> tadr;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kHeapReset, {});
    GuestCall(c, game::kSubmenu2Setup, {});
    record = Get32(game::kBLayouts);
    slot_a = Get32(game::kMenuScreenPassA);
    slot_b = Get32(game::kMenuScreenPassB);
    result = GuestCall(c, game::kSubmenu2Run, {});
    again = static_cast<u32>(GuestCall(c, game::kHeapAlloc, {192, 0}));
    tadr.push_back(Get32(kD1Tadr));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  ASSERT_NE(record, 0u);
  EXPECT_EQ(slot_a, 0x00227C58u);
  EXPECT_EQ(slot_b, 0x00227D30u);
  EXPECT_EQ(driver_calls, 21) << "twenty frames, then the driver once more";
  EXPECT_EQ(result, 21);
  ASSERT_EQ(frames_at_draw.size(), 20u);
  for (size_t i = 1; i < frames_at_draw.size(); ++i)
    EXPECT_EQ(frames_at_draw[i], frames_at_draw[i - 1] + 1) << "one blank a frame";
  ASSERT_EQ(half_flags.size(), 40u);
  for (size_t i = 0; i < 40; i += 2) EXPECT_EQ(half_flags[i], half_flags[i + 1]) << "one flag for both passes";
  EXPECT_EQ(Get32(game::kBLayouts), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0u);
  EXPECT_EQ(Get16(kRepeatMask), 0xFFFFu & ~0xCF0u) << "up, down, left, right, L1 and R1 without auto-repeat";
  EXPECT_EQ(Get32(game::kDecided), 0u) << "the value-5 close sets the decision back";
  EXPECT_EQ(Get32(game::kFlipIndex), 0u) << "twenty flips";
  EXPECT_EQ(Get32(game::kBufferHalf), 0u) << "twenty main chains sent, the half flipped each time";
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
  ASSERT_EQ(tadr.size(), 1u);
  EXPECT_TRUE(tadr[0] >= kChainArea && tadr[0] < kChainArea + 0x10000) << std::hex << tadr[0];
  EXPECT_EQ(again, record) << "the record went back to heap 0";
  EXPECT_EQ(Get32(0x0044116C), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
