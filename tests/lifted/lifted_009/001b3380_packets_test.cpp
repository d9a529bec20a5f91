// The menu 3D scene's draw packets at their interface: the GS register packet, the five VU1
// uploads (a table of routine, quadword count, VU1 address, tag ID and link) and the mesh packets
// of a fixture MenuSceneMesh laid after the mesh, group, strip and vertex layouts; every word of
// every packet against the published DMA tag, VIF code and GIF tag values spelled out here, both
// pointers, and nothing written past the packets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kChain = 0x00900000, kPackets = 0x00A00000, kSource = 0x00B00000, kM = 0x00C00000;

void PointersAt(u32 chain, u32 packets) {
  Put32(game::kSecondChain3F8940, chain);
  Put32(game::kSecondPacket, packets);
  Poison(chain, 0x400, 0xEE);
  Poison(packets, 0x1000, 0xEE);
}

TEST(ScenePackets, GsRegisterPacketCarriesTheValueWholeAndTheAddressZeroExtended) {
  Rows rows({game::kRegister});
  for (const u64 link : {0ull, 7ull}) {
    PointersAt(kChain, kPackets);
    Call(game::kRegister, {0xFFFFFFFF00000047ull, 0x0123456789ABCDEFull, 5, link});
    const u32 addr = link != 0 ? kPackets : 0;
    EXPECT_EQ(GetWords(kChain, 16),
              (std::vector<u32>{0x50000003, addr, 0, 0, 0, 0, 0x11000000, 0x51000002, 0x00008001, 0x10000000, 0xE, 0,
                                0x89ABCDEF, 0x01234567, 0x47, 0}));
    EXPECT_EQ(Get32(game::kSecondChain3F8940), kChain + 64);
    EXPECT_EQ(Get32(game::kSecondPacket), kPackets) << "the packet pointer stays";
    EXPECT_EQ(Get32(kChain + 64), 0xEEEEEEEEu);
  }
}

TEST(ScenePackets, VuUploadsTagFlushUnpackAndTheSourceQuadwords) {
  Rows rows({game::kMatrixS80, game::kUploadColour, game::kView, game::kUploadScene, game::kZerosUpload});
  struct Case {
    u32 routine, k;
    u32 unpack;
  };
  const Case cases[] = {{game::kView, 4, 0x6C040000},
                        {game::kUploadScene, 3, 0x6C030004},
                        {game::kUploadColour, 1, 0x6C010007},
                        {game::kMatrixS80, 4, 0x6C040008}};
  std::vector<u32> source;
  for (u32 i = 0; i < 16; ++i) source.push_back(0xA0000000 + i);
  PutWords(kSource, source);
  for (const Case& k : cases) {
    for (const u32 id : {1u, 5u}) {
      for (const u64 link : {0ull, 1ull}) {
        SCOPED_TRACE(std::to_string(k.routine) + " id " + std::to_string(id) + " link " + std::to_string(link));
        PointersAt(kChain + 0x10, kPackets + 0x30);
        Call(k.routine, {kSource + 8, id, link});  // the source taken from its aligned quadword
        std::vector<u32> want = {
            id << 28 | (k.k + 1), link != 0 ? kPackets + 0x30 : 0u, 0, 0, 0, 0, 0x11000000, k.unpack};
        want.insert(want.end(), source.begin(), source.begin() + 4 * k.k);
        EXPECT_EQ(GetWords(kChain + 0x10, 8 + 4 * k.k), want);
        EXPECT_EQ(Get32(game::kSecondChain3F8940), kChain + 0x10 + 32 + 16 * k.k);
        EXPECT_EQ(Get32(kChain + 0x10 + 32 + 16 * k.k), 0xEEEEEEEEu);
        EXPECT_EQ(Get32(game::kSecondPacket), kPackets + 0x30);
      }
    }
  }
  // The two-vector upload: always CNT, QWC 3, ADDR 0, whatever a1 and a2 hold.
  PointersAt(kChain, kPackets);
  Call(game::kZerosUpload, {kSource + 20, 5, 1});
  std::vector<u32> want = {0x10000003, 0, 0, 0, 0, 0, 0x11000000, 0x6C02000C};
  want.insert(want.end(), source.begin() + 4, source.begin() + 12);
  EXPECT_EQ(GetWords(kChain, 16), want);
  EXPECT_EQ(Get32(game::kSecondChain3F8940), kChain + 64);
}

// A MenuSceneMesh at kM with three groups: group 0 two strips (n = 2, then n = 0), group 1 no
// strip, group 2 one strip (n = 1). Vertex tables A at kM + 0x800 and B at kM + 0x900.
void PutMesh() {
  Poison(kM, 0x1000, 0x99);
  Put32(kM + 8, 3);
  const u32 groups[3][2] = {{2, 0x400}, {0, 0x600}, {1, 0x600}};  // strip count, first strip
  for (u32 i = 0; i < 3; ++i) {
    const u32 g = kM + 16 + 80 * i;
    Put16(g + 48, static_cast<u16>(groups[i][0]));
    Put32(g + 52, groups[i][1]);
    Put32(g + 60, 0x800);
    Put32(g + 68, 0x900);
  }
  for (u32 e = 0; e < 8; ++e) {
    PutWords(kM + 0x800 + 16 * e, {0xA0 + e, 0xA1 + e, 0xA2 + e, 0xA3 + e});
    PutWords(kM + 0x900 + 16 * e, {0xB0 + e, 0xB1 + e, 0xB2 + e, 0xB3 + e});
  }
  // Strip at +0x400, n = 2, PRIM 0xF004 (bits above 10 dropped), ALPHA 0x44, FIX 0x80.
  u32 st = kM + 0x400;
  Put16(st + 0, 2);
  Put8(st + 4, 0x44);
  Put8(st + 5, 0x80);
  Put16(st + 6, 0xF004);
  Put64(st + 8, 0x1111222233334444ull);
  Put64(st + 24, 0x5555666677778888ull);
  const u32 vertices[2][4] = {{3, 5, 0x3E000000, 0x3E800000}, {7, 1, 0x3F000000, 0x3F400000}};
  for (u32 v = 0; v < 2; ++v) {
    const u32 r = st + 32 + 32 * v;
    Put16(r + 0, static_cast<u16>(vertices[v][0]));
    Put16(r + 2, static_cast<u16>(vertices[v][1]));
    Put32(r + 8, vertices[v][2]);
    Put32(r + 12, vertices[v][3]);
  }
  // The next strip right after: n = 0, PRIM 5, no alpha.
  st += 32 + 64;
  Put16(st + 0, 0);
  Put8(st + 4, 0);
  Put8(st + 5, 0);
  Put16(st + 6, 5);
  Put64(st + 8, 0xAAAAull);
  Put64(st + 24, 0xBBBBull);
  // Group 2's strip at +0x600: n = 1, PRIM 6.
  st = kM + 0x600;
  Put16(st + 0, 1);
  Put8(st + 4, 0x1);
  Put8(st + 5, 0x2);
  Put16(st + 6, 6);
  Put64(st + 8, 0xCCCCull);
  Put64(st + 24, 0xDDDDull);
  Put16(st + 32, 0);
  Put16(st + 34, 2);
  Put32(st + 40, 0x40000000);
  Put32(st + 44, 0x40400000);
}

// The eight leading quadwords of a strip batch as the published formats spell them.
std::vector<u32> Lead(u32 qwc, u32 unpack, u32 gif_prim_low, u32 gif_prim_high, u32 tex0_lo, u32 tex0_hi,
                      u32 tex1_lo, u32 tex1_hi, u32 alpha_lo, u32 alpha_hi, u32 n) {
  return {qwc,      0,        0,          0,          0, 0, 0x11000000, unpack,  // tag, FLUSH + UNPACK
          gif_prim_low, gif_prim_high, 0xE, 0,                               // register GIF tag
          tex0_lo,  tex0_hi,  0x06,       0,                                 // TEX0_1
          tex1_lo,  tex1_hi,  0x14,       0,                                 // TEX1_1
          alpha_lo, alpha_hi, 0x42,       0,                                 // ALPHA_1
          0,        0,        0x49,       0,                                 // PABE
          0x8000 | n, 0x30000000, 0x412, 0};                                 // vertex GIF tag
}

TEST(ScenePackets, MeshPacketsOneBatchPerStripThenTheReturn) {
  Rows rows({game::kMeshPackets});
  PutMesh();
  PointersAt(kChain, kPackets + 0x10);
  Poison(kPackets, 0x10, 0xEE);
  Call(game::kMeshPackets, {kM});
  std::vector<u32> want;
  auto add = [&want](const std::vector<u32>& w) { want.insert(want.end(), w.begin(), w.end()); };
  // Group 0, strip 0: n = 2, QWC 14, NUM 12; PRIM 4 in bits 47-57: high word 4 << 15 | 0x1000_0000 >> 0.
  add(Lead(0x1000000E, 0x6C0CC000, 0x00000004, 0x10000000 | 4u << 15 | 0x4000, 0x33334444, 0x11112222, 0x77778888,
           0x55556666, 0x44, 0x80, 2));
  add({0xA3, 0xA4, 0xA5, 0xA6, 0xB5, 0xB6, 0xB7, 0xB8, 0x3E000000, 0x3E800000, 0x3F800000, 0});
  add({0xA7, 0xA8, 0xA9, 0xAA, 0xB1, 0xB2, 0xB3, 0xB4, 0x3F000000, 0x3F400000, 0x3F800000, 0});
  add({0x15000000, 0, 0, 0});  // MSCALF: the group's first strip
  // Group 0, strip 1: n = 0, QWC 8, NUM 6, NLOOP 0.
  add(Lead(0x10000008, 0x6C06C000, 0x00000004, 0x10000000 | 5u << 15 | 0x4000, 0xAAAA, 0, 0xBBBB, 0, 0, 0, 0));
  add({0x17000000, 0, 0, 0});  // MSCNT
  // Group 2, strip 0: n = 1, QWC 11, NUM 9.
  add(Lead(0x1000000B, 0x6C09C000, 0x00000004, 0x10000000 | 6u << 15 | 0x4000, 0xCCCC, 0, 0xDDDD, 0, 0x1, 0x2, 1));
  add({0xA0, 0xA1, 0xA2, 0xA3, 0xB2, 0xB3, 0xB4, 0xB5, 0x40000000, 0x40400000, 0x3F800000, 0});
  add({0x15000000, 0, 0, 0});  // MSCALF again: a new group
  add({0x60000000, 0, 0, 0});  // RET
  EXPECT_EQ(GetWords(kPackets + 0x10, static_cast<u32>(want.size())), want);
  const u32 bytes = static_cast<u32>(want.size()) * 4;
  EXPECT_EQ(bytes, (48 * 2 + 144) + 144 + (48 + 144) + 16);
  EXPECT_EQ(Get32(game::kSecondPacket), kPackets + 0x10 + bytes);
  EXPECT_EQ(Get32(kPackets + 0x10 + bytes), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(kPackets + 0x0C), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(game::kSecondChain3F8940), kChain) << "the chain pointer stays";
}

TEST(ScenePackets, AMeshWithoutGroupsIsTheReturnAlone) {
  Rows rows({game::kMeshPackets});
  PointersAt(kChain, kPackets);
  Poison(kM, 64, 0x99);
  Put32(kM + 8, 0);
  Call(game::kMeshPackets, {kM});
  EXPECT_EQ(GetWords(kPackets, 5), (std::vector<u32>{0x60000000, 0, 0, 0, 0xEEEEEEEE}));
  EXPECT_EQ(Get32(game::kSecondPacket), kPackets + 16);
}

}  // namespace
}  // namespace zo2zori::testing
