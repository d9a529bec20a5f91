// The recursive part draw of generated/guest/lifted_011/001e04b8.cpp with the real matrix product,
// VU1 upload packets and display-list tags, its chain sent through the real DMA channel 1 and
// VIF1: the part's screen and normal matrices, the draw vector and each mesh's packet (a stand-in
// that unpacks a marker quadword for its mesh number) land in VU1 data memory.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

constexpr u32 kChain = 0x01000000, kPackets = 0x01100000;
constexpr u32 kTreeData = 0x01420000, kBlock = 0x01310000, kMeshBlock = 0x01900000;

TEST(PartDrawOnTheDevices, UploadsAndMeshesReachVu1Memory) {
  gslib::UseEveryRow();
  InstallDevices();
  StandIns stand_ins;
  StandInMeshPacket(stand_ins);
  LayMachineData();
  // The chain starts with the cycle setting the menu frame code leaves (STCYCL 1, 1).
  PutWords(kChain, {0x10000001, 0, 0, 0, 0x01000101, 0, 0, 0});
  Put32(game::kChainPointer, kChain + 32);
  Put32(game::kPacketPointer, kPackets);
  Put32(game::kMenuDataBlock0 + 0xA2F0 + 8 * 11, kMeshBlock);
  PutMatrix(kRecord + 0x10, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});        // base matrix A
  PutMatrix(game::kWorldToScreen, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});         // world to screen
  PutVec(kRecord + 0x2390, {128.0f, 64.0f, 32.0f, 16.0f});
  PutMatrix(kBlock, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
  PutMatrix(kBlock + 64, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1});
  LayTree(kTreeData, {{0, 0, 0}, {0, 0, 1}});
  Call(game::kTreeDraw1E2650, {kTreeData, kTreeData + 16, kBlock, 11, 0});
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 32 + 2 * 240) << "240 bytes of chain a part";
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 2 * 64);
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});
  Poison(kVu1Data, 16 * 16, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009020, 0);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u);
  // Part 1's matrices (the last part sent): its screen matrix W x S and the rows 0-2 of W x A.
  EXPECT_EQ(Vu1(0, 4), (std::vector<float>{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 14, 25, 36, 1}));
  EXPECT_EQ(Vu1(4, 3), (std::vector<float>{0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(Vu1(7, 1), (std::vector<float>{128.0f, 64.0f, 32.0f, 16.0f}));
  // Both meshes, numbered by part index, with the block, alpha blending and the record's ALPHA_1.
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(GetWords(kVu1Data + 16 * (12 + n), 4), (std::vector<u32>{n, 0xABCD, kMeshBlock, kRecord + 0x23E0})) << n;
    EXPECT_EQ(stand_ins.Calls(game::kMeshPacket)[n].Arg(2), 1u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
