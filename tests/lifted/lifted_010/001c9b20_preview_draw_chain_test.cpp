// The machine preview panel's draw for real: the palettes built by the real ramp routine from a
// colour set, then the draw of the taken-over slot's call with every routine beneath it real
// (GS register writes, VU1 uploads, matrix products, palette transfers, the machine tree's walk)
// but the mesh packet builder, a stand-in that unpacks a marker quadword. The chain goes through
// DMA channel 1 and VIF1 into VU1 data memory and the software GS: the TEST_1 and SCISSOR_1
// values, the second base matrix at VU1 8-11, the selected item's matrices, colour and mesh at
// 0-7 and 12, and the palette tables of the three groups other than S read back from GS memory
// against the EE model of 001ce6e8_ramp_model.py, group S's destination left as it was. The
// chain's words are also walked by the independent walker of tests/support/vif1_chain_walker.py and its
// events (GS register writes, VU1 unpacks, image transfers) compared with the draw's display
// chain order, for the taken-over slot's call and for the own slot's call with the fifth group's
// transfers before the trees and the groups' own after them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/model_rows.h"
#include "tests/support/vif1_chain_walk.h"

namespace zo2zori::testing {
namespace {

// A colour word as the ramp model reads it.
std::string Hex(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(v));
  return text;
}

using lifted::Context;

constexpr u32 kChain = 0x01000000, kPackets = 0x01100000, kVu1Data = 0x1100C000;
constexpr u32 kPanel = 0x01200000, kData = 0x01300000, kMachineBlock = 0x01400000, kItemFile = 0x01500000;
constexpr u32 kTaken = 37, kOwn = 260;
constexpr u16 kBase[4] = {0x2000, 0x2010, 0x2020, 0x2030}, kSmall[4] = {0x2004, 0x2014, 0x2024, 0x2034};

void PutMatrix(u32 at, std::vector<float> m) {
  for (u32 k = 0; k < 16; ++k) PutF32(at + 4 * k, m[k]);
}

std::vector<float> Vu1(u32 quadword, u32 count) {
  std::vector<float> out;
  for (u32 k = 0; k < 4 * count; ++k) out.push_back(GetF32(kVu1Data + 16 * quadword + 4 * k));
  return out;
}

int Component(u32 g, u32 c, u32 k) { return static_cast<int>(37 * g + 61 * c + 13 * k) % 250 - 20; }

// Every routine real but the mesh packet builder; the colour set, the palettes built, the panel
// and the selected item (K = 6) laid; the chain opened.
gs::Gs& Lay(StandIns& stand_ins) {
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutUploadTable();  // the GS library's jump table of pixel sizes (game data)
  gs::Gs& gs = gs::TheGs();
  stand_ins.Add(game::kMeshPacket, [](Context& c) {
    const u32 p = Get32(game::kPacketPointer);
    PutWords(p, {0x10000002, 0, 0, 0, 0, 0, 0, 0x6C01000Cu});
    PutWords(p + 32, {static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]), 0xABCD, 0});
    Put32(game::kPacketPointer, p + 48);
  });

  // The colour set and the data block; the machine tree is one node without geometry.
  Poison(kData, 0xA500, 0);
  Put32(game::kDataWord, kData);
  Put8(kData + 0xA43A, 1);
  for (u32 g = 0; g < 4; ++g)
    for (u32 c = 0; c < 5; ++c)
      for (u32 k = 0; k < 3; ++k)
        Put32(kData + 0x8DE0 + 768 + 64 * g + 12 * c + 4 * k, static_cast<u32>(Component(g, c, k)));
  Put32(kData + 0xA364, kMachineBlock);
  Put16(kMachineBlock + 16 + 4, 0xFFFF);
  Put32(kData + 0xA2F4 + 8 * 6, kItemFile);

  Poison(kPanel, 15808, 0);
  Put32(game::kPanelWord, kPanel);
  Call(game::kRamps, {kPanel});
  Put32(kPanel + 0x1900, kTaken);
  Put32(kPanel + 0x1904, kOwn);
  PutMatrix(kPanel + 0x1910, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
  PutMatrix(kPanel + 0x1950, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  PutMatrix(kPanel + 0x3C90, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
  PutMatrix(game::kWorldToScreen, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
  PutVec(kPanel + 0x3D00, {255.0f, 0.0f, 0.0f, 128.0f});
  Put32(kPanel + 0x3D28, 19);
  for (u32 c = 0; c < 14; ++c) Put32(kPanel + 0x3D38 + 4 * c, 0xFFFFFFFFu);
  Put32(kPanel + 0x3D38 + 4 * 6, 2);
  Put8(kPanel + 0x3DAE, 0);
  Put32(game::kPartSlot, 2);
  Put32(game::kTreeSlot, 6);
  for (u32 g = 0; g < 4; ++g) {
    Put16(game::kClutTable + 4 * g, kBase[g]);
    Put16(game::kClutTable + 4 * g + 2, kSmall[g]);
  }
  // Group 2's destinations hold a pattern the draw must leave alone.
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) gs.memory.Write(kBase[2], 1, x, y, 0, 0x5A5A5A5A);
  }

  PutWords(kChain, {0x10000001, 0, 0, 0, 0x01000101, 0, 0, 0});  // STCYCL 1, 1
  Put32(game::kChainPointer, kChain + 32);
  Put32(game::kPacketPointer, kPackets);
  return gs;
}

// The chain closed with an END tag and walked by the independent walker: its events.
std::vector<std::vector<u32>> WalkChain() {
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});  // END
  return WalkVif1Chain(kChain, {{kChain, Get32(game::kChainPointer) + 16}, {kPackets, Get32(game::kPacketPointer)}});
}

// The chain sent on DMA channel 1 as the menu frame code does.
void SendChain(gs::Gs& gs) {
  Poison(kVu1Data, 16 * 16, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009020, 0);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u);
  gs.Finish();
  gs.FinishJobs();
}

// The walker's events of one palette table transfer of record address `from` to GS block `dbp`.
void Transfer(std::vector<std::vector<u32>>& e, u32 from, u32 dbp, u32 rows) {
  e.push_back({1, 0x50, 0, dbp | 1u << 16});  // BITBLTBUF: DBP, DBW 1, PSMCT32
  e.push_back({1, 0x51, 0, 0});               // TRXPOS 0, 0
  e.push_back({1, 0x52, 16, rows});           // TRXREG 16 x rows
  e.push_back({1, 0x53, 0, 0});               // TRXDIR host to local
  e.push_back({3, 4 * rows, from});
}

std::vector<u32> Unpack(u32 address, std::vector<float> values) {
  std::vector<u32> e = {2, address, static_cast<u32>(values.size() / 4)};
  for (float v : values) e.push_back(Bits(v));
  return e;
}

// The selected item's events: matrices to VU1 0-3 and 4-6, colour to 7, the mesh marker to 12.
void Item(std::vector<std::vector<u32>>& e) {
  e.push_back(Unpack(0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 11, 22, 33, 1}));
  e.push_back(Unpack(4, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0}));
  e.push_back(Unpack(7, {255.0f, 0.0f, 0.0f, 128.0f}));
  e.push_back({2, 12, 1, kItemFile, 0, 0xABCD, 0});
}

void ExpectEvents(const std::vector<std::vector<u32>>& got, const std::vector<std::vector<u32>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "event " << i;
}

TEST(PreviewDrawOnTheDevices, PalettesMatricesAndRegistersReachVu1AndTheGs) {
  StandIns stand_ins;
  gs::Gs& gs = Lay(stand_ins);
  Call(game::kPreviewDraw, {kTaken});
  const std::vector<std::vector<u32>> events = WalkChain();
  SendChain(gs);

  // The display chain order: TEST_1, VU1 8-11, the narrow scissor, the transfers of groups 0, 1
  // and 3, the selected item, the full scissor.
  std::vector<std::vector<u32>> want = {{1, 0x47, 0x7100F, 0},
                                        Unpack(8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
                                        {1, 0x40, 0x027F0130, 0x00DF0000}};
  for (u32 g : {0u, 1u, 3u}) {
    Transfer(want, kPanel + 1280 * g, kBase[g], 16);
    Transfer(want, kPanel + 1280 * g + 1024, kSmall[g], 4);
  }
  Item(want);
  want.push_back({1, 0x40, 0x027F0000, 0x00DF0000});
  ExpectEvents(events, want);

  EXPECT_EQ(gs.contexts[0].test, 0x7100Fu);
  EXPECT_EQ(gs.contexts[0].scissor & 0x07FF07FF07FF07FFull, 0x00DF0000027F0000ull);  // the full scissor last
  EXPECT_EQ(Vu1(8, 4), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(Vu1(0, 4), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 11, 22, 33, 1}));
  EXPECT_EQ(Vu1(4, 3), (std::vector<float>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(Vu1(7, 1), (std::vector<float>{255.0f, 0.0f, 0.0f, 128.0f}));
  EXPECT_EQ(GetWords(kVu1Data + 16 * 12, 4), (std::vector<u32>{kItemFile, 0, 0xABCD, 0}));

  std::vector<std::string> commands;
  for (u32 g = 0; g < 4; ++g)
    for (u32 c = 0; c < 5; ++c)
      commands.push_back(Hex(Component(g, c, 0)) + " " + Hex(Component(g, c, 1)) + " " + Hex(Component(g, c, 2)));
  const std::vector<std::vector<u32>> model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001ce6e8_ramp_model.py", commands);
  for (u32 g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    for (u32 entry = 0; entry < 256; ++entry) {
      const u32 got = gs.memory.Read(kBase[g], 1, entry % 16, entry / 16, 0);
      const u32 want = g == 2 ? 0x5A5A5A5Au : model[5 * g + entry / 64][entry % 64];
      ASSERT_EQ(got, want) << "entry " << entry;
    }
    if (g == 2) continue;
    for (u32 entry = 0; entry < 64; ++entry) {
      ASSERT_EQ(gs.memory.Read(kSmall[g], 1, entry % 16, entry / 16, 0), model[5 * g + 4][entry]) << "small " << entry;
    }
  }
}

// The own slot's call with S = 1 and B = 3 and a frame counter of 18 (no scissor): the fifth
// group to the GS addresses of S, then of B, before the trees; the groups' own tables after the
// selected item, S first. The GS ends with each group's own tables at its addresses.
TEST(PreviewDrawOnTheDevices, OwnSlotPutsTheFifthGroupInPlaceAndBack) {
  StandIns stand_ins;
  gs::Gs& gs = Lay(stand_ins);
  Put32(game::kPartSlot, 1);
  Put8(kPanel + 0x3DAE, 3);
  Put32(kPanel + 0x3D28, 18);
  for (u32 i = 0; i < 1280; ++i) Put8(kPanel + 0x1400 + i, static_cast<u8>(i * 7));
  Call(game::kPreviewDraw, {kOwn});
  const std::vector<std::vector<u32>> events = WalkChain();
  SendChain(gs);

  std::vector<std::vector<u32>> want = {{1, 0x47, 0x7100F, 0},
                                        Unpack(8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})};
  for (u32 g : {1u, 3u}) {
    Transfer(want, kPanel + 0x1400, kBase[g], 16);
    Transfer(want, kPanel + 0x1800, kSmall[g], 4);
  }
  Item(want);
  for (u32 g : {1u, 3u}) {
    Transfer(want, kPanel + 1280 * g, kBase[g], 16);
    Transfer(want, kPanel + 1280 * g + 1024, kSmall[g], 4);
  }
  ExpectEvents(events, want);
  for (u32 g : {1u, 3u}) {
    for (u32 entry = 0; entry < 256; ++entry) {
      ASSERT_EQ(gs.memory.Read(kBase[g], 1, entry % 16, entry / 16, 0), Get32(kPanel + 1280 * g + 4 * entry))
          << "group " << g << " entry " << entry;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
