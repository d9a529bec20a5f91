// The nested submenu frame loop (generated/guest/lifted_015/0022e930.cpp) as a chain under the
// scheduler: the arena from the real heap 1, the real arena reset and pointer state, the real menu
// passes over empty slot tables, the real flip through the GS library's vertical-blank wait, both
// menu chains sent on the runtime's DMA channel 1 and the GS path waits. The routines of slices
// not built yet (the alpha fix, the pad reader, the 2D layer, the direct GS writes and uploads),
// the root cell, the sound tick and the pointer device's RPC clients are recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

constexpr u32 kLoop = 0x00230660, kHeapReset = 0x001B3508, kHeapAlloc = 0x001B3520;
constexpr u32 kAlphaFix = 0x00227F90, kRootMake = 0x00230048, kPadRead = 0x00235D00, kLayer = 0x00232178;
constexpr u32 kUpload = 0x00232510, kGsRegister = 0x00232440, kSoundTick = 0x00196F38;
constexpr u32 kProbe = 0x00280E80, kRpcWait = 0x00280FD0;
constexpr u32 kStart0 = 0x00440B74, kStart1 = 0x00440B78, kRegion0 = 0x01000000, kRegion1 = 0x01200000;
constexpr u32 kBufferIndex = 0x003EFCF0, kD1Chcr = 0x10009000, kD1Tadr = 0x10009030;
constexpr u32 kChainArea = 0x01980000, kPacketArea = 0x01990000;
constexpr u32 kRecord = 0x01B00000, kRoot = 0x01B10000;

TEST(NestedLoopChain, RunsItsFramesOnTheVerticalBlankAndSendsBothMenuChains) {
  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutSettings({});
  Put32(kStart0, kRegion0);
  Put32(kStart1, kRegion1);
  LayMenuDisplayLists(kChainArea, kPacketArea);
  std::vector<u8> record(17440);
  for (u32 i = 0; i < record.size(); ++i) record[i] = static_cast<u8>(i * 5 + 1);
  PutBytes(kRecord, record);
  Poison(kRoot, 256, 0);
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  s.Add(kAlphaFix);
  s.Add(kRootMake, StandIns::Returns(kRoot));
  s.Add(kPadRead);
  s.Add(kSoundTick);
  s.Add(kUpload);
  s.Add(kGsRegister);
  s.Add(kProbe, StandIns::Returns(static_cast<u64>(-1)));
  s.Add(kRpcWait);
  std::vector<u64> frames_at_layer;
  int passes = 0;
  s.Add(kLayer, [&](Context& c) {
    if (c.gpr[lifted::kA0] == 0) return;
    frames_at_layer.push_back(S().frame);
    if (++passes == 3) Put8(kRoot + 45, 1);
  });
  i32 result = 99;
  u32 arena = 0, again = 0;
  std::vector<u32> tadr;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, kHeapReset, {});
    result = GuestCall(c, kLoop, {kRecord});
    arena = Get32(0x004415F4);
    again = static_cast<u32>(GuestCall(c, kHeapAlloc, {0x80000, 1}));
    tadr.push_back(Get32(kD1Tadr));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(result, 0);
  EXPECT_NE(arena, 0u);
  EXPECT_EQ(again, arena) << "the arena went back to heap 1";
  ASSERT_EQ(frames_at_layer.size(), 3u);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(frames_at_layer[i], frames_at_layer[i - 1] + 1) << "one blank a frame";
  EXPECT_EQ(Get32(kBufferIndex), 1u) << "three flips";
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
  EXPECT_EQ(Get32(0x003F88FC), 1u) << "three main chains sent, the half flipped each time";
  ASSERT_EQ(tadr.size(), 1u);
  EXPECT_TRUE(tadr[0] > kChainArea && tadr[0] < kChainArea + 0x10000) << "the last main chain walked by channel 1, "
                                                                      << std::hex << tadr[0];
  EXPECT_EQ(s.Calls(kUpload).size(), 2u);
  EXPECT_EQ(GetBytes(kRecord, 17440), record);
  EXPECT_EQ(Get8(kRoot + 2), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
