// The nested submenu frame loop (generated/guest/lifted_015/0022e930.cpp) as a chain under the
// scheduler: the arena from the real heap 1, the real arena reset and pointer state, the real menu
// passes over empty slot tables, the real flip through the GS library's vertical-blank wait, both
// menu chains sent on the runtime's DMA channel 1 and the GS path waits. The routines of slices
// not built yet (the alpha fix, the pad reader, the 2D layer, the direct GS writes and uploads),
// the root cell, the sound tick and the pointer device's RPC clients are recording stand-ins.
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

constexpr u32 kRegion0 = 0x01000000, kRegion1 = 0x01200000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030;
constexpr u32 kChainArea = 0x01980000, kPacketArea = 0x01990000;
constexpr u32 kRecord = 0x01B00000, kRoot = 0x01B10000;

TEST(NestedLoopChain, RunsItsFramesOnTheVerticalBlankAndSendsBothMenuChains) {
  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutSettings({});
  Put32(game::kHeap0RegionStart, kRegion0);
  Put32(game::kHeap1RegionStart, kRegion1);
  LayMenuDisplayLists(kChainArea, kPacketArea);
  std::vector<u8> record(17440);
  for (u32 i = 0; i < record.size(); ++i) record[i] = static_cast<u8>(i * 5 + 1);
  PutBytes(kRecord, record);
  Poison(kRoot, 256, 0);
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  s.Add(game::kAlphaFix);
  s.Add(game::kRootMake, StandIns::Returns(kRoot));
  s.Add(game::kPadInput);
  s.Add(game::kSoundTick);
  s.Add(game::kImageUpload);
  s.Add(game::kGsRegister);
  s.Add(game::kAsk0, StandIns::Returns(static_cast<u64>(-1)));
  s.Add(game::kRpcWait);
  std::vector<u64> frames_at_layer;
  int passes = 0;
  s.Add(game::kLayer, [&](Context& c) {
    if (c.gpr[lifted::kA0] == 0) return;
    frames_at_layer.push_back(S().frame);
    if (++passes == 3) Put8(kRoot + 45, 1);
  });
  i32 result = 99;
  u32 arena = 0, again = 0;
  std::vector<u32> tadr;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kHeapReset, {});
    result = GuestCall(c, game::kRecordSubmenu, {kRecord});
    arena = Get32(0x004415F4);
    again = static_cast<u32>(GuestCall(c, game::kHeapAlloc, {0x80000, 1}));
    tadr.push_back(Get32(kD1Tadr));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(result, 0);
  EXPECT_NE(arena, 0u);
  EXPECT_EQ(again, arena) << "the arena went back to heap 1";
  ASSERT_EQ(frames_at_layer.size(), 3u);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(frames_at_layer[i], frames_at_layer[i - 1] + 1) << "one blank a frame";
  EXPECT_EQ(Get32(game::kFlipIndex), 1u) << "three flips";
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
  EXPECT_EQ(Get32(game::kBufferHalf), 1u) << "three main chains sent, the half flipped each time";
  ASSERT_EQ(tadr.size(), 1u);
  EXPECT_TRUE(tadr[0] > kChainArea && tadr[0] < kChainArea + 0x10000) << "the last main chain walked by channel 1, "
                                                                      << std::hex << tadr[0];
  EXPECT_EQ(s.Calls(game::kImageUpload).size(), 2u);
  EXPECT_EQ(GetBytes(kRecord, 17440), record);
  EXPECT_EQ(Get8(kRoot + 2), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
