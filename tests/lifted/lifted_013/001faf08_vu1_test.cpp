// The hub scene, hub menu and hub ring draws as the menu chain carries them: every routine they
// call is the game's own translation but the pack lookup and the mesh writer (stand-ins: the
// mesh is a bare return tag at the packet pointer), and the chain they build runs through the real
// DMA channel 1 and VIF1 into VU1 data memory, where the last model's matrix (0-3), direction
// rows (4-6), colour (7) and the object's preset matrix (8-11) must land unchanged.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kChain = 0x00980040, kPackets = 0x00990080, kVu1Data = 0x1100C000;

// The chain mode world with the two stand-ins, the chain and packet pointers and a poisoned VU1
// data memory.
struct FreshRuntime {
  FreshRuntime() {
    ResetRuntime();
    UseGameFunctions();
    InstallDevices();
  }
};
struct ChainWorld : FreshRuntime {
  StandIns s;
  u32 meshes = 0;

  ChainWorld() {
    s.Add(game::kPackEntry, StandIns::Returns(0x00AB0000));
    s.Add(game::kMesh, [this](lifted::Context&) {
      const u32 p = Get32(game::kPacketPointer);
      PutWords(p, {0x60000000, 0, 0, 0});  // RET
      Put32(game::kPacketPointer, p + 16);
      ++meshes;
    });
    for (u32 q = 0; q < 16; ++q) Put128(kVu1Data + 16 * q, 0xdeaddeaddeaddeadull, 0xdeaddeaddeaddeadull);
    Put32(game::kChainPointer, kChain);
    Put32(game::kPacketPointer, kPackets);
    const float screen[16] = {2, 0.5f, 0, 0.25f, 0, 3, 1, 0, -1, 0, 4, 1, 8, 16, -2, 1};
    for (u32 i = 0; i < 16; ++i) PutF32(game::kWorldToScreen + 4 * i, screen[i]);
  }

  // Ends the chain and runs it through DMA channel 1.
  void Send() {
    PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});  // END
    Put32(0x10009020, 0);
    Put32(0x10009030, kChain);
    Put32(0x10009000, 0x105);
  }
};

void ExpectUploads(u32 m, u32 n, u32 colour, u32 preset) {
  EXPECT_EQ(GetWords(kVu1Data, 16), GetWords(m, 16)) << "model matrix at 0-3";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 4, 12), GetWords(n, 12)) << "direction rows 0-2 at 4-6";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 7, 4), GetWords(colour, 4)) << "colour at 7";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 8, 16), GetWords(preset, 16)) << "preset at 8-11";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 12, 4), std::vector<u32>(4, 0xdeaddead)) << "12 not loaded";
}

TEST(HubDrawChain, TheSceneLoadsTheLastVisiblePieceAndItsPresetIntoVu1) {
  ChainWorld w;
  FixtureHeap heap;
  const u32 r = heap.Record(0x2170, {F32(0x2164, 0.25f)});
  for (u32 c = 0; c < 3; ++c) {
    for (u32 i = 0; i < 35; ++i) {
      const u32 p = r + 0xAF0 * c + 16 * i;
      const bool shown = (c == 0 && i == 3) || (c == 2 && i == 7);
      PutVec(p + 0x240, 5.0f * static_cast<float>(i), -3.0f, shown ? 40.0f : -1.0f, 1.0f);
      PutVec(p + 0x10, 0.125f * static_cast<float>(c), 0.0f, 0.5f, 1.0f);
      PutVec(p + 0x470, static_cast<float>(c), static_cast<float>(i), 64.0f, 128.0f);
    }
  }
  for (u32 i = 0; i < 16; ++i) PutF32(r + 0x20E0 + 4 * i, i == 8 ? -1.0f : (i == 5 ? 1.0f : 0.0f));
  for (u32 i = 0; i < 16; ++i) PutF32(r + 0x2120 + 4 * i, 1000.0f + static_cast<float>(i));
  Put32(game::kSceneWord, r);
  Call(game::kSceneDraw, {322});
  EXPECT_EQ(w.meshes, 2u);
  w.Send();
  const u32 sp = kTestSp - 304;
  ExpectUploads(sp, sp + 0x40, r + 0xAF0 * 2 + 16 * 7 + 0x470, r + 0x2120);
  EXPECT_NE(GetWords(sp, 16), GetWords(game::kWorldToScreen, 16)) << "the piece's own matrix";
}

TEST(HubDrawChain, TheHubMenuLoadsItsLastCopyAndTheRingItsLastElement) {
  {
    ChainWorld w;
    FixtureHeap heap;
    const u32 r = heap.Record(496, {U32(0xB4, 60), F32(0xC0, 0.5f), F32(0xC4, 1.0f)});
    PutVec(r + 0x80, 20.0f, 20.0f, 20.0f, 128.0f);
    PutVec(r + 0x90, 0.0f, 0.0f, 10.0f, 1.0f);
    PutVec(r + 0xA0, 0.0f, 0.0f, 0.5f, 1.0f);
    for (u32 i = 0; i < 3; ++i) {
      const u32 e = r + 0xD0 + 48 * i;
      PutVec(e, 1.0f, 2.0f, -100.0f - 50.0f * static_cast<float>(i), 1.0f);
      PutVec(e + 0x10, 90.0f - 25.0f * static_cast<float>(i), 1.0f, 2.0f, 128.0f);
      PutVec(e + 0x20, 0.0f, 0.0f, 0.25f * static_cast<float>(i), 1.0f);
    }
    for (u32 i = 0; i < 16; ++i) PutF32(r + 4 * i, i == 8 ? -1.0f : 0.0f);
    for (u32 i = 0; i < 16; ++i) PutF32(r + 0x40 + 4 * i, 2000.0f + static_cast<float>(i));
    Put32(game::kHubWord, r);
    Put32(game::kOutro, 0);
    Call(game::kHubDraw, {3});
    EXPECT_EQ(w.meshes, 3u) << "the model and copies 1 and 2 at frame count 60";
    w.Send();
    const u32 sp = kTestSp - 240;
    ExpectUploads(sp + 16, sp + 80, r + 0xD0 + 48 * 2 + 0x10, r + 0x40);
  }
  {
    ChainWorld w;
    FixtureHeap heap;
    const u32 r = heap.Record(384, {U32(0x170, 10)});
    PutVec(r + 0x150, 76.0f, 76.0f, 76.0f, 128.0f);
    PutVec(r + 0x160, 0.75f, 0.0f, 0.0f, 1.0f);
    for (u32 j = 0; j < 6; ++j) PutVec(r + 0x10 + 32 * j, 10.0f * static_cast<float>(j), 163.0f, 150.0f, 1.0f);
    for (u32 i = 0; i < 16; ++i) PutF32(r + 0xD0 + 4 * i, i == 8 ? -1.0f : 0.0f);
    for (u32 i = 0; i < 16; ++i) PutF32(r + 0x110 + 4 * i, 3000.0f + static_cast<float>(i));
    Put32(game::kRingWord, r);
    Call(game::kRingDraw, {4});
    EXPECT_EQ(w.meshes, 6u);
    w.Send();
    const u32 sp = kTestSp - 224;
    ExpectUploads(sp, sp + 0x40, r + 0x150, r + 0x110);
  }
}

}  // namespace
}  // namespace zo2zori::testing
