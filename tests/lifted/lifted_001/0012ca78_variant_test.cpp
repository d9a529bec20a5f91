// Tests of the terrain chain variant of the slice generated/guest/lifted_001/0012ca78.cpp: static
// objects marked by scripted on-screen tests, machines, the blend and test state packet and the
// dynamic objects behind it, the chain walked tag by tag from the head word and the packet sent
// through DMA channel 1 and VIF1 into VU1 data memory.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kStageData = 0x01C00000, kObjects = 0x01C01000, kRecord = 384;
constexpr u32 kSegments = 0x01D00000, kParams = 0x01C08000, kPairs = 0x01C0A000, kParts = 0x01C10000;

void LayObject(u32 rec, u32 n, u16 flags2, u16 flags170) {
  const u32 rpb = kParams + 0x80 * n, fog = rpb + 0x40;
  Poison(rec, kRecord);
  Put16(rec + 2, flags2);
  Put16(rec + 4, 0);
  Put16(rec + 170, flags170);
  Put16(rec + 0x118, 0);
  for (u32 k = 0; k < 3; ++k) PutF32(rec + 0x30 + 4 * k, 1.0f);
  Put32(rec + 0xC0, rpb);
  Put32(rec + 0x11C, kSegments + 0x200 * n);
  Put32(rec + 0x120, kSegments + 0x200 * n + 0x1F0);
  Poison(kSegments + 0x200 * n, 0x200);
  Put32(rec + 0x128, 0);
  Put32(rec + 0x12C, 0);
  Put32(rpb + 0x2C, fog);
  Put32(rpb + 0x30, kPairs + 0x80 * n);
  Put32(fog, n);
}

struct Stage {
  std::vector<u16> flags2, flags170, machine_flags2;
};

void Lay(const Stage& s) {
  Put32(game::kStageData, kStageData);
  Put32(game::kObjectTableWord, kObjects);
  Put16(kStageData, static_cast<u16>(s.flags2.size()));
  Put32(game::kMachineCount, static_cast<u32>(s.machine_flags2.size()));
  Put32(game::kChainHead, 0xCDCDCDCD);
  Poison(game::kBlendTestStatePacket, 0x70);
  for (u32 i = 0; i < s.flags2.size(); ++i) LayObject(kObjects + kRecord * i, i, s.flags2[i], s.flags170[i]);
  for (u32 k = 0; k < s.machine_flags2.size(); ++k) {
    LayObject(game::kMachines + kRecord * k, 20 + k, s.machine_flags2[k], 0);
    for (u32 m = 0; m < 6; ++m) Put16(game::kFurtherMachines + 768 * m + kRecord * k + 4, 0);
  }
}

u32 Seg(u32 n) { return kSegments + 0x200 * n; }

// Walks the chain from the head word: segment starts and the packet, in order.
std::vector<u32> Walk() {
  std::vector<u32> order;
  u32 at = Get32(game::kChainHead);
  while (at != 0 && order.size() < 32) {
    order.push_back(at);
    const u32 q = at == game::kBlendTestStatePacket ? game::kBlendTestStatePacket + 0x60 : at + 0x1F0;
    if (Get32(q) == 0x70000000) break;
    EXPECT_EQ(Get32(q), 0x20000000u) << std::hex << q;
    at = Get32(q + 4);
  }
  return order;
}

struct VariantRun {
  GuestTable table;
  StandIns stand_ins;
};

void Register(VariantRun& run, std::vector<StandIns::Behaviour> on_screen) {
  for (u32 r : {game::kVariant12EFA0, game::kMatrixCopy, game::kDivideRow}) AddGameRow(run.table, r);
  run.table.Register();
  run.stand_ins.Add(game::kHeaderMatrices);
  run.stand_ins.Add(game::kOnScreen, StandIns::Script(on_screen));
}

const std::vector<u32> kPacketWords = {0x10000005, 0, 0, 0, 0, 0, 0, 0x6C030000, 0x00008002, 0x10004000, 0x0000000E, 0,
                                       0x44, 0, 0x42, 0, 0x51001, 0, 0x47, 0, 0, 0, 0, 0x15000500};

TEST(TerrainVariant, ChainsStaticObjectsMachinesThePacketAndTheDynamicObjects) {
  ResetRuntime();
  InstallDevices();
  VariantRun run;
  Register(run, {StandIns::Returns(1), StandIns::Returns(0)});
  // 0 static (0x420 flags: taken here), 1 dynamic, 2 static hidden by bit 0, 3 static, 4 dynamic
  // hidden, 5 dynamic.
  Lay({{0x0420, 0, 0x0001, 0, 0x0001, 0x0400}, {0, 0x40, 0, 0, 0x40, 0x7F}, {0}});
  Put8(game::kBitmap, 0x02);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  CallGuest(ctx, game::kVariant12EFA0);
  EXPECT_EQ(Walk(), (std::vector<u32>{Seg(0), Seg(3), Seg(20), game::kBlendTestStatePacket, Seg(1), Seg(5)}));
  EXPECT_EQ(GetWords(game::kBlendTestStatePacket, 24), kPacketWords);
  EXPECT_EQ(Get32(game::kPacketLink), Seg(1));
  EXPECT_EQ(Get8(game::kBitmap), 0x02 | 0x08) << "object 0 off screen keeps its bit; object 3 on screen is set";
  EXPECT_EQ(run.stand_ins.Calls(game::kOnScreen).size(), 2u);
  EXPECT_EQ(run.stand_ins.Calls(game::kHeaderMatrices)[0].Ra(), 0x12F628u);
  EXPECT_EQ(heads.Count(0x12F000), 6u);
  EXPECT_EQ(heads.Count(0x12F5B8), 1u);
  EXPECT_EQ(heads.Count(0x12FD90), 6u);
  // The packet sent alone reaches VU1 data 0-2 and starts the microprogram at 0x500 (here one
  // that ends at once: NOP with the E bit, then the NOP of its delay slot).
  PutWords(0x11008000 + 8 * 0x500, {0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF});
  Put32(game::kBlendTestStatePacket + 0x60, 0x70000000);
  Put32(0x10009030, game::kBlendTestStatePacket);
  Put32(0x10009020, 0);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(GetWords(0x1100C000, 12), std::vector<u32>(kPacketWords.begin() + 8, kPacketWords.begin() + 20));
}

TEST(TerrainVariant, WithoutDynamicObjectsTheEndOverwritesTheLinkToThePacket) {
  ResetRuntime();
  VariantRun run;
  Register(run, {StandIns::Returns(0)});
  Lay({{0, 0x0001}, {0, 0x40}, {}});
  Put32(game::kPacketLink, 0x12345670);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kVariant12EFA0);
  EXPECT_EQ(Walk(), std::vector<u32>{Seg(0)});
  EXPECT_EQ(GetWords(Seg(0) + 0x1F0, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
  EXPECT_EQ(Get32(game::kPacketLink), 0x12345670u);
  EXPECT_EQ(GetWords(game::kBlendTestStatePacket, 24), kPacketWords);
}

TEST(TerrainVariant, WithNothingBeforeThePacketTheDynamicObjectsHangOnlyBehindIt) {
  ResetRuntime();
  VariantRun run;
  Register(run, {StandIns::Returns(0)});
  Lay({{0x0001, 0, 0}, {0, 0x40, 0x40}, {0x0001}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kVariant12EFA0);
  EXPECT_EQ(Get32(game::kChainHead), 0u);
  EXPECT_EQ(Get32(game::kPacketLink), Seg(1));
  EXPECT_EQ(GetWords(Seg(1) + 0x1F0, 4), (std::vector<u32>{0x20000000, Seg(2), 0, 0}));
  EXPECT_EQ(GetWords(Seg(2) + 0x1F0, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
  EXPECT_TRUE(run.stand_ins.Calls(game::kOnScreen).empty());
}

}  // namespace
}  // namespace zo2zori::testing
