// Tests of the mesh packet attribute and program patchers of the slice
// generated/guest/lifted_001/00128350.cpp: a two-mesh object of three packets (lengths from their
// quadword counts, the mesh headers skipped and never touched), the attribute bits set and
// cleared in the GIF tag word, the MSCAL and MSCNT codes at each packet's end, the object
// without meshes, and the two length formulas on counts below the format's least.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kObject = 0x01C00000, kMeshTable = 0x01C00200, kData = 0x01C01000, kDataBytes = 0x400;

// Mesh 0: packets of 7 and 15 quadwords (128 and 256 bytes) after its 48-byte header at +0;
// mesh 1: one packet of 11 quadwords (192 bytes) after its header at +432.
constexpr u32 kP0 = kData + 48, kP1 = kData + 176, kP2 = kData + 480;

void TwoMeshObject(u16 meshes = 2) {
  Poison(kData, kDataBytes, 0xA5);
  Poison(kMeshTable, 32, 0x5A);
  PutRecord(kObject, {U16(6, meshes), U32(176, kMeshTable)});
  PutRecord(kMeshTable, {U16(10, 2), U16(26, 1)});
  Put32(kP0, 0x10000007);
  Put32(kP1, 0x1000000F);
  Put32(kP2, 0x1000000B);
}

void Patch(u32 routine, u32 a2, u32 data = kData) {
  GuestTable table;
  AddGameRow(table, routine);
  table.Register();
  StandIns stand_ins;
  stand_ins.Strict({routine});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, data, a2});
  CallGuest(ctx, routine);
}

TEST(MeshPatchers, TheAttributeBitsReplaceBits20To25OfEveryPacketsTagWord) {
  struct Case {
    u32 a2, before, after;
  };
  const std::vector<Case> cases = {
      {0x00380000, 0xA5A5A5A5, 0xA43DA5A5},  // TME, FGE, ABE set; AA1, FST, CTXT, FIX cleared
      {0x00100000, 0xFFFFFFFF, 0xFC1FFFFF},
      {0x00080000, 0x00000000, 0x00080000},  // TME only added
      {0x00300000, 0x03FFFFFF, 0x003FFFFF},  // TME kept as it was
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "a2 0x" << k.a2);
    TwoMeshObject();
    for (u32 p : {kP0, kP1, kP2}) Put32(p + 100, k.before);
    MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
    Patch(game::kAttributes, k.a2);
    for (u32 p : {kP0, kP1, kP2}) EXPECT_EQ(Get32(p + 100), k.after) << std::hex << "packet at 0x" << p;
    EXPECT_EQ(snap.ChangesOutside({{kP0 + 100, 4}, {kP1 + 100, 4}, {kP2 + 100, 4}}), "");
  }
}

TEST(MeshPatchers, EachMeshStartsWithMscalAndContinuesWithMscnt) {
  for (u32 program : {0u, 0x1F8u}) {
    TwoMeshObject();
    MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
    Patch(game::kProgramCodes, program);
    EXPECT_EQ(Get32(kP0 + 124), 0x14000000u | program);
    EXPECT_EQ(Get32(kP1 + 252), 0x17000000u);
    EXPECT_EQ(Get32(kP2 + 188), 0x14000000u | program);
    EXPECT_EQ(snap.ChangesOutside({{kP0 + 124, 4}, {kP1 + 252, 4}, {kP2 + 188, 4}}), "");
  }
}

TEST(MeshPatchers, AnObjectWithoutMeshesIsLeftUntouched) {
  for (u32 routine : {game::kAttributes, game::kProgramCodes}) {
    TwoMeshObject(0);
    MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
    Patch(routine, 0x00380000);
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(MeshPatchers, ShortQuadwordCountsGiveEachFormulasOwnLength) {
  // One mesh of two packets: where the second packet is patched shows the first one's length.
  struct Case {
    u32 tag;
    u32 attribute_length, program_length;
  };
  const std::vector<Case> cases = {
      {0x10000003, 64, 64}, {0x10000005, 64, 128}, {0x00000006, 64, 128}, {0x10000013, 320, 320}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "tag 0x" << k.tag);
    for (u32 routine : {game::kAttributes, game::kProgramCodes}) {
      Poison(kData, kDataBytes, 0);
      PutRecord(kObject, {U16(6, 1), U32(176, kMeshTable)});
      PutRecord(kMeshTable, {U16(10, 2)});
      Put32(kP0, k.tag);
      const u32 second = kP0 + (routine == game::kAttributes ? k.attribute_length : k.program_length);
      Put32(second, 0x10000007);
      Patch(routine, 0x00100000);
      if (routine == game::kAttributes) {
        EXPECT_EQ(Get32(second + 100), 0x00100000u);
      } else {
        EXPECT_EQ(Get32(second + 124), 0x17000000u);
      }
    }
  }
}

}  // namespace
