// The menu 3D scene's packets sent for real (generated/guest/lifted_009/001b3380.cpp): the GS
// register packet, the VU1 uploads (the last one calling the mesh packets) and the mesh packets of
// a fixture MenuSceneMesh go over DMA channel 1 into VIF1, VU1's data memory and its microprogram
// starts. What VU1's memory must hold afterwards, and which programs must have started, come from
// the independent walker of the VIF codes (tests/support/vif1_chain_walker.py) over the same
// words; the microprogram is a stand-in that counts its runs, since the game's own one is no part
// of the menu code.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/vif1_chain_walk.h"
#include "tests/support/vu1_run_counter.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kChain = 0x00900000, kPackets = 0x00A00000, kSource = 0x00B00000, kM = 0x00C00000;
constexpr u32 kCounterQuad = 1000, kBlocks = 6;

// A MenuSceneMesh of two groups: group 0 with strips of 2 and 1 vertices, group 1 with one of 3.
void PutSceneMesh() {
  Poison(kM, 0x1000, 0x99);
  Put32(kM + 8, 2);
  const u32 groups[2][2] = {{2, 0x400}, {1, 0x600}};  // strip count, first strip
  for (u32 i = 0; i < 2; ++i) {
    const u32 g = kM + 16 + 80 * i;
    Put16(g + 48, static_cast<u16>(groups[i][0]));
    Put32(g + 52, groups[i][1]);
    Put32(g + 60, 0x800);
    Put32(g + 68, 0x900);
  }
  for (u32 e = 0; e < 8; ++e) {
    PutVec(kM + 0x800 + 16 * e, static_cast<float>(e), 2.0f * e, -1.0f, 1.0f);
    PutVec(kM + 0x900 + 16 * e, 0.0f, 1.0f, 0.25f * e, 0.0f);
  }
  auto strip = [](u32 at, u16 n, u16 prim, u64 tex0, u64 tex1) {
    Put16(at, n);
    Put8(at + 4, static_cast<u8>(0x40 + n));
    Put8(at + 5, 0x80);
    Put16(at + 6, prim);
    Put64(at + 8, tex0);
    Put64(at + 24, tex1);
    for (u32 v = 0; v < n; ++v) {
      const u32 r = at + 32 + 32 * v;
      Put16(r, static_cast<u16>((v + n) % 8));
      Put16(r + 2, static_cast<u16>((3 * v) % 8));
      PutF32(r + 8, 0.125f * v);
      PutF32(r + 12, 1.0f - 0.25f * v);
    }
    return at + 32 + 32 * n;
  };
  const u32 second = strip(kM + 0x400, 2, 0x0004, 0x1111222233334444ull, 0x5555666677778888ull);
  strip(second, 1, 0x0005, 0xAAAAull, 0xBBBBull);
  strip(kM + 0x600, 3, 0x0006, 0xCCCCull, 0xDDDDull);
}

// What VU1's data memory holds after the walker's UNPACK events land on a poisoned one, and the run
// counts the stand-in program leaves for the walker's microprogram starts (a start at 0 runs block
// 0, a continue the block after the last one run).
struct Expected {
  std::vector<u32> data = std::vector<u32>(4096, 0xDEADDEAD);
  std::vector<u32> counts = std::vector<u32>(kBlocks, 0xDEADDEAD);
  u32 registers = 0;
  std::vector<u32> unpacked_at;  // the VU1 address of each UNPACK in turn
};

Expected FromWalker(const std::vector<std::vector<u32>>& events) {
  Expected e;
  u32 runs = 0, block = 0;
  for (const std::vector<u32>& ev : events) {
    if (ev[0] == 1) ++e.registers;
    if (ev[0] == 2) {
      e.unpacked_at.push_back(ev[1]);
      for (u32 k = 0; k < 4 * ev[2]; ++k) e.data[(4 * ev[1] + k) % 4096] = ev[3 + k];
    }
    if (ev[0] == 4) {
      block = ev[1] == 0x17 ? block + 1 : ev[2] / 32;
      e.counts[block] = ++runs;
    }
  }
  for (u32 b = 0; b < kBlocks; ++b) {
    for (u32 k = 0; k < 4; ++k) e.data[4 * (kCounterQuad + b) + k] = k == 0 ? e.counts[b] : 0xDEADDEAD;
  }
  return e;
}

TEST(SceneChain, TheUploadsAndMeshReachVu1AndStartItsProgramAsTheWalkerSays) {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  for (u32 q = 0; q < 1024; ++q) Put128(kVu1DataWindow + 16 * q, 0xDEADDEADDEADDEADull, 0xDEADDEADDEADDEADull);
  PutVu1RunCounter(kBlocks, kCounterQuad);
  for (u32 i = 0; i < 64; ++i) PutF32(kSource + 4 * i, 0.5f * i - 7.0f);
  PutSceneMesh();
  Poison(kChain, 0x1000, 0xEE);
  Poison(kPackets, 0x1000, 0xEE);
  // The frame's set-up: unpacks one to one, the strips' double buffer at 0x20 and 0x120.
  PutWords(kChain, {0x10000001, 0, 0, 0, 0x01000101, 0x03000020, 0x02000100, 0});
  Put32(game::kSecondChain3F8940, kChain + 32);
  Put32(game::kSecondPacket, kPackets);
  Call(game::kRegister, {0x47, 0x0000000300030001ull, 1, 0});
  Call(game::kView, {kSource, 1, 0});
  Call(game::kUploadScene, {kSource + 64, 1, 0});
  Call(game::kUploadColour, {kSource + 112, 1, 0});
  Call(game::kZerosUpload, {kSource + 128, 1, 0});
  Call(game::kMatrixS80, {kSource + 160, 5, 1});  // CALL: the mesh packets, then back to the chain
  Call(game::kMeshPackets, {kM});
  const u32 end = Get32(game::kSecondChain3F8940);
  PutWords(end, {0x70000000, 0, 0, 0});  // END
  const Expected want =
      FromWalker(WalkVif1Chain(kChain, {{kChain, end + 16}, {kPackets, Get32(game::kSecondPacket)}}, true));
  ASSERT_EQ(want.registers, 1u) << "the register packet's one A+D write";
  EXPECT_EQ(want.unpacked_at, (std::vector<u32>{0, 4, 7, 12, 8, 0x20, 0x120, 0x20}))
      << "the constants at their fixed places, the strips in turn in the two buffers";
  EXPECT_EQ(want.counts, (std::vector<u32>{3, 2, 0xDEADDEAD, 0xDEADDEAD, 0xDEADDEAD, 0xDEADDEAD}))
      << "the walker's starts: group 0 starts and continues, group 1 starts";

  Put32(0x10009020, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "the chain has ended";
  EXPECT_EQ(GetWords(kVu1DataWindow, 4096), want.data);
  EXPECT_EQ(Vu1RunCounts(kBlocks, kCounterQuad), want.counts);
}

}  // namespace
}  // namespace zo2zori::testing
