// The menu machine model's draw (generated/guest/lifted_011/001dcf78.cpp) with the real body part
// draw, matrix product, VU1 upload packets, display-list section and tags, its chain sent through
// the real DMA channel 1 and VIF1: baseMatrixB, the last part's camera and lighting matrices, the
// colour and each piece's mesh packet (a stand-in that unpacks a marker quadword for its mesh
// part) land in VU1 data memory.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::LayTree;
using model::PutMatrix;
using model::kVu1Data;
using model::StandInMeshPacket;
using model::Vu1;

constexpr u32 kChain = 0x01000000, kPackets = 0x01100000;
constexpr u32 kBody = model::kBodyData, kMeshPack = 0x01900000, kPartList = 0x01370000;

TEST(MachineModelDrawOnTheDevices, MatricesColourAndPiecesReachVu1Memory) {
  gslib::UseEveryRow();
  InstallDevices();
  StandIns stand_ins;
  StandInMeshPacket(stand_ins);
  LayWork();
  LayModel();
  Poison(kPartList, 56, 0xFF);  // no extra tree is drawn
  Put32(game::kPartListWord, kPartList);
  Put32(kWork + 0xA364, kBody);
  Put8(kWork + 0xA43B, 3);
  Put32(kWork + 0xA2F0 + 8 * 5, kMeshPack);
  // Row 3 of MenuPieceTable: kind 5 for parts 0 and 1, at mesh parts 4 and 5.
  Poison(game::kPieceMap + 48 * 3, 48, 0xFF);
  PutBytes(game::kPieceMap + 48 * 3, {0, 1, 4, 5});
  // The chain starts with the cycle setting the menu frame code leaves (STCYCL 1, 1).
  PutWords(kChain, {0x10000001, 0, 0, 0, 0x01000101, 0, 0, 0});
  Put32(game::kChainPointer, kChain + 32);
  Put32(game::kPacketPointer, kPackets);
  PutMatrix(kModel + 0x10, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});          // baseMatrixA
  PutMatrix(kModel + 0x50, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});   // baseMatrixB
  PutMatrix(game::kWorldToScreen, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});          // the camera
  PutVec(kModel + 0x2390, {128.0f, 64.0f, 32.0f, 16.0f});
  PutMatrix(kModel + 0x90, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
  PutMatrix(kModel + 0x90 + 64, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1});
  LayTree(kBody, {{0, 0, 0}, {0, 0, 1}});
  Call(game::kFirstDraw, {12});
  EXPECT_EQ(Get32(kModel + 0x23AC), 2u);
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 2 * 64) << "one packet and its RET a piece";
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});
  Poison(kVu1Data, 16 * 20, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009020, 0);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "channel 1 has run the chain";
  EXPECT_EQ(Vu1(8, 4), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})) << "baseMatrixB";
  // Part 1's matrices (the last part sent): its world matrix followed by the camera, and rows 0-2
  // of it followed by baseMatrixA.
  EXPECT_EQ(Vu1(0, 4), (std::vector<float>{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 14, 25, 36, 1}));
  EXPECT_EQ(Vu1(4, 3), (std::vector<float>{0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(Vu1(7, 1), (std::vector<float>{128.0f, 64.0f, 32.0f, 16.0f}));
  // Both pieces, at mesh parts n + 4, from kind 5's pack with the model's ALPHA_1 value.
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(GetWords(kVu1Data + 16 * (12 + 4 + n), 4), (std::vector<u32>{n + 4, 0xABCD, kMeshPack, kModel + 0x23A0}))
        << n;
    EXPECT_EQ(stand_ins.Calls(game::kMeshPacket)[n].Arg(2), 1u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
