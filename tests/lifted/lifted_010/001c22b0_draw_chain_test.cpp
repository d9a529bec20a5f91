// The setup model object's draw (generated/guest/lifted_010/001c22b0.cpp) as a chain on the
// devices: the handler, its part-tree draw and every routine below them real (the menu's VU1
// uploads, display-list sections, CALL and RET tags, mesh packets, the menu projection and the
// matrix product), over a 13-part tree and a fixture MenuMesh. The menu display list it leaves is
// sent on DMA channel 1 through VIF1 into VU1, and VU1's data memory and microprogram starts are
// compared with what the independent VIF walker (tests/support/vif1_chain_walker.py) makes of the
// same words; the microprogram is a stand-in that counts its runs.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_010/menu_mesh_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/vif1_chain_walk.h"
#include "tests/support/vu1_run_counter.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kMenu = 0x00800000, kTable = kMenu + 0xA2F0, kBlock = 0x00A00000;
constexpr u32 kChain = 0x01000000, kPackets = 0x01100000;
constexpr u32 kCounterQuad = 1000, kBlocks = 16;

// The tree of the part-tree draw's tests: 13 parts at kBlock + 0x100, the root with one child
// whose siblings are the rest, part 3 without a mesh.
void LayTree() {
  const u32 file = kBlock + 0x100;
  Put32(file, 13);
  for (u32 p = 0; p < 13; ++p) {
    const u32 part = file + 16 + 64 * p;
    Put16(part + 4, p == 3 ? 0xFFFF : 0);
    Put32(part + 56, p == 0 ? 16 + 64 : 0);
    Put32(part + 60, p >= 1 && p < 12 ? 16 + 64 * (p + 1) : 0);
  }
}

TEST(ModelDrawChain, TheTreesUploadsAndMeshPacketsReachVu1AsTheWalkerSays) {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  for (u32 q = 0; q < 1024; ++q) Put128(kVu1DataWindow + 16 * q, 0xDEADDEADDEADDEADull, 0xDEADDEADDEADDEADull);
  PutVu1RunCounter(kBlocks, kCounterQuad);
  FixtureHeap heap;
  const u32 record = heap.Record(1680, {F32(1568, 142), F32(1572, 95), F32(1580, -3), F32(1584, 5), U8(1662, 4),
                                        U32(1628, kBlock + 0x100), U32(1632, kBlock + 0x400),
                                        U32(1624, kBlock + 0x800), U32(1620, 0)});
  // The model's base matrix, the part matrices, the colours and the alpha words: small exact values.
  for (u32 i = 0; i < 16; ++i) PutF32(record + 16 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  for (u32 i = 0; i < 16; ++i) PutF32(record + 80 + 4 * i, 0.25f * i);
  for (u32 p = 0; p < 13; ++p) {
    for (u32 i = 0; i < 16; ++i) PutF32(record + 144 + 64 * p + 4 * i, i % 5 == 0 ? 1.0f : (i == 12 ? 1.0f * p : 0.0f));
  }
  for (u32 i = 0; i < 16; ++i) PutF32(record + 1488 + 4 * i, 100.0f + i);
  Put64(record + 1552, 0x0000004400000048ull);
  Put32(game::kRecordPtr, record);
  Put8(game::kLoadState, 10);
  Put32(game::kCurrentBlock, kBlock);
  Put32(game::kDataWord, kMenu);
  PutF32(game::kModelZMax, 4000);
  PutF32(game::kDefaultZMax, 8000);
  Put32(game::kPartSlot, 4);
  Put32(game::kTreeSlot, 4);
  for (u32 w = 0; w < 15; ++w) Put32(game::kPartListB + 4 * w, 0);
  LayTree();
  // The mesh the tree's parts draw: 13 parts of one or two textured strips.
  std::vector<std::vector<StripSpec>> parts;
  for (u32 p = 0; p < 13; ++p)
    parts.push_back(p % 2 == 0 ? std::vector<StripSpec>{{0x1c, 2}} : std::vector<StripSpec>{{0x1c, 1}, {0x1c, 3}});
  const Mesh mesh = LayMesh(heap, parts);
  for (u32 w = 0; w < 28; ++w) Put32(kTable + 4 * w, mesh.base);
  Put32(kBlock + 0x800, 1);

  Poison(kChain, 0x4000, 0xEE);
  Poison(kPackets, 0x8000, 0xEE);
  // The frame's set-up before the model: unpacks one to one, the strips' buffers at 0x40 and 0x140.
  PutWords(kChain, {0x10000001, 0, 0, 0, 0x01000101, 0x03000040, 0x02000100, 0});
  Put32(game::kChainPointer, kChain + 32);
  Put32(game::kPacketPointer, kPackets);
  Call(game::kModelDraw, {11});
  const u32 end = Get32(game::kChainPointer);
  ASSERT_GT(end, kChain + 32);
  PutWords(end, {0x70000000, 0, 0, 0});  // END
  const std::vector<std::vector<u32>> events =
      WalkVif1Chain(kChain, {{kChain, end + 16}, {kPackets, Get32(game::kPacketPointer)}}, true);

  // What VU1 must hold: the walker's unpacks landed on the poisoned memory, and the run counts its
  // microprogram starts give the stand-in program.
  std::vector<u32> want(4096, 0xDEADDEAD), counts(kBlocks, 0xDEADDEAD);
  u32 runs = 0, block = 0, strips = 0;
  std::vector<u32> strip_buffers;  // where each strip's data went (the constants lie below 0x40)
  for (const std::vector<u32>& ev : events) {
    if (ev[0] == 2 && ev[1] >= 0x40) strip_buffers.push_back(ev[1]);
    if (ev[0] == 2) {
      for (u32 k = 0; k < 4 * ev[2]; ++k) want[(4 * ev[1] + k) % 4096] = ev[3 + k];
    }
    if (ev[0] == 4) {
      block = ev[1] == 0x17 ? block + 1 : ev[2] / 32;
      ASSERT_LT(block, kBlocks);
      counts[block] = ++runs;
      ++strips;
    }
  }
  for (u32 b = 0; b < kBlocks; ++b) {
    for (u32 k = 0; k < 4; ++k) want[4 * (kCounterQuad + b) + k] = k == 0 ? counts[b] : 0xDEADDEAD;
  }
  // Twelve parts with a mesh (part 3 has none), of one or two strips each.
  u32 laid = 0;
  for (u32 p = 0; p < 13; ++p) laid += p == 3 ? 0 : static_cast<u32>(parts[p].size());
  EXPECT_EQ(strips, laid) << "one microprogram start a strip";
  ASSERT_EQ(strip_buffers.size(), laid);
  for (u32 n = 0; n < laid; ++n) EXPECT_EQ(strip_buffers[n], n % 2 == 0 ? 0x40u : 0x140u) << "strip " << n;

  Put32(0x10009020, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "the chain has ended";
  EXPECT_EQ(GetWords(kVu1DataWindow, 4096), want);
  EXPECT_EQ(Vu1RunCounts(kBlocks, kCounterQuad), counts);
}

}  // namespace
}  // namespace zo2zori::testing
