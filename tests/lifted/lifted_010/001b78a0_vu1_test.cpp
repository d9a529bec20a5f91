// The menu VU1 upload and mesh packets at their interface: the five constant loaders' chain
// packets, the object-matrix loader as a chain through the real matrix translate, matrix
// product and position loader (stand-ins for the identity and rotation of another slice), and the
// three mesh packet writers over fixture MenuMeshes, whose packets then go over DMA channel 1 and
// VIF1 into VU1's double buffer, starting a stand-in microprogram. Expected values are packet
// tables and cases worked out by hand, with matrices of small exact values computed by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_010/menu_mesh_kit.h"
#include "tests/support/vu1_run_counter.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kChain = 0x00980040, kPackets = 0x00990080, kSource = 0x00400000;

TEST(MenuVu1Upload, EachLoaderWritesItsTagUnpackAndQuadwords) {
  Rows rows({game::kVuPart, game::kVuRows, game::kVuColour, game::kVu1DataRecord, game::kVuBase});
  struct Case {
    u32 fn, a0, tag, link, n;
    u32 word0, word1, unpack;
  };
  const Case cases[] = {
      {game::kVuPart, kSource, 1, 0, 4, 0x10000005, 0, 0x6c040000},
      {game::kVuRows, kSource, 5, 1, 3, 0x50000004, 0x00123400, 0x6c030004},
      {game::kVuColour, kSource + 8, 1, 0, 1, 0x10000002, 0, 0x6c010007},
      {game::kVu1DataRecord, kSource, 5, 1, 2, 0x10000003, 0, 0x6c02000c},
      {game::kVuBase, kSource + 15, 0x16, 7, 4, 0x60000005, 0x00123400, 0x6c040008},
  };
  for (u32 i = 0; i < 16; ++i) Put32(kSource + 4 * i, 0xa0000000 + i);
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.fn);
    Poison(kChain - 16, 128);
    Put32(game::kChainPointer, kChain);
    Put32(game::kPacketPointer, 0x00123400);
    Call(t.fn, {t.a0, t.tag, t.link});
    std::vector<u32> expected = {t.word0, t.word1, 0, 0, 0, 0, 0x11000000, t.unpack};
    for (u32 i = 0; i < 4 * t.n; ++i) expected.push_back(0xa0000000 + i);
    EXPECT_EQ(GetWords(kChain, 8 + 4 * t.n), expected);
    EXPECT_EQ(Get32(game::kChainPointer), kChain + 32 + 16 * t.n);
    EXPECT_EQ(Get32(game::kPacketPointer), 0x00123400u);
    EXPECT_EQ(GetWords(kChain + 32 + 16 * t.n, 4), std::vector<u32>(4, 0xcdcdcdcd));
    EXPECT_EQ(GetWords(kChain - 16, 4), std::vector<u32>(4, 0xcdcdcdcd));
  }
}

TEST(MenuVu1Upload, TheObjectMatrixIsTheScreenMatrixMovedByTheTranslation) {
  Rows rows({game::kMenuObjectMatrix, game::kTranslate, game::kProduct, game::kVuPart});
  StandIns s;
  s.Add(game::kIdentity, [](lifted::Context& c) {
    const u32 m = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 i = 0; i < 16; ++i) PutF32(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  });
  s.Add(game::kRotate1B3C40);  // zero angles: M stays the identity
  const float screen[16] = {2, 0.5f, 0, 0.25f, 0, 3, 1, 0, -1, 0, 4, 1, 8, 16, -2, 1};
  for (u32 i = 0; i < 16; ++i) PutF32(game::kWorldToScreen + 4 * i, screen[i]);
  FixtureHeap heap;
  const u32 angles = heap.Record(16), translation = heap.Record(16, {F32(0, 10.0f)});
  const u32 other = heap.Record(64);
  Put32(game::kChainPointer, kChain);
  Call(game::kMenuObjectMatrix, {angles, translation, other, 1, 0});
  // Row 3 of M is (10, 0, 0, 1): S's row 3 is 10 * row 0 + row 3 of the screen matrix.
  std::vector<float> expected(screen, screen + 16);
  for (u32 k = 0; k < 4; ++k) expected[12 + k] = 10 * screen[k] + screen[12 + k];
  std::vector<float> loaded;
  for (u32 i = 0; i < 16; ++i) loaded.push_back(GetF32(kChain + 32 + 4 * i));
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(GetWords(kChain, 8), (std::vector<u32>{0x10000005, 0, 0, 0, 0, 0, 0x11000000, 0x6c040000}));
  ASSERT_TRUE(CallsAre(s, {game::kIdentity, game::kRotate1B3C40}));
  const RecordedCall& id = s.Calls(game::kIdentity)[0];
  const RecordedCall& rot = s.Calls(game::kRotate1B3C40)[0];
  EXPECT_EQ(id.Arg(0), kTestSp - 0x120);
  EXPECT_EQ(id.Ra(), game::kMenuObjectMatrix + 16);
  EXPECT_EQ(rot.Arg(0), kTestSp - 0x120);
  EXPECT_EQ(rot.Arg(1), kTestSp - 0x120);
  EXPECT_EQ(rot.Arg(2), angles);
  EXPECT_EQ(rot.Ra(), game::kMenuObjectMatrix + 24);
}

// The loaders' packets as the chain sends them: DMA channel 1 in chain mode through VIF1's FLUSH
// and UNPACK into VU1 data memory (guest 0x1100c000), where the constants must land unchanged.
TEST(MenuVu1Upload, TheChainUnpacksTheConstantsIntoVu1DataMemory) {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  constexpr u32 kVu1Data = 0x1100C000;
  for (u32 q = 0; q < 16; ++q) Put128(kVu1Data + 16 * q, 0xdeaddeaddeaddeadull, 0xdeaddeaddeaddeadull);
  FixtureHeap heap;
  const u32 matrix = heap.Alloc(64), colours = heap.Alloc(64), bounds = heap.Alloc(32);
  for (u32 i = 0; i < 16; ++i) {
    PutF32(matrix + 4 * i, 0.5f * i - 3.0f);
    PutF32(colours + 4 * i, 100.0f + i);
  }
  PutVec(bounds, {-1.0f, -2.0f, 0.0f, 0.5f, 640.0f, 448.0f, 0.0f, 9.0f});
  Put32(game::kChainPointer, kChain);
  Call(game::kVuPart, {matrix, 1, 0});
  Call(game::kVuBase, {colours, 1, 0});
  Call(game::kVu1DataRecord, {bounds});
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});  // END
  Put32(0x10009020, 0);
  Put32(0x10009030, kChain);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(GetWords(kVu1Data, 16), GetWords(matrix, 16));
  EXPECT_EQ(GetWords(kVu1Data + 16 * 8, 16), GetWords(colours, 16));
  EXPECT_EQ(GetWords(kVu1Data + 16 * 12, 8), GetWords(bounds, 8));
  EXPECT_EQ(GetWords(kVu1Data + 16 * 4, 4), std::vector<u32>(4, 0xdeaddead)) << "4-7 not loaded";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 14, 4), std::vector<u32>(4, 0xdeaddead));
}

// The packet of strip s (part i, number j).
std::vector<u32> StripWords(const Mesh& mesh, u32 s, u32 j, u64 prim, u64 tex0, u64 alpha, u64 descriptors) {
  const u32 n = Get16(s);
  auto push64 = [](std::vector<u32>& w, u64 v) {
    w.push_back(static_cast<u32>(v));
    w.push_back(static_cast<u32>(v >> 32));
  };
  std::vector<u32> w = {0x10000000 + 3 * n + 8, 0, 0, 0, 0, 0, 0x11000000, 0x6c00c000 + ((3 * n + 6) << 16)};
  push64(w, 0x1000400000000004ull + (prim << 47));
  push64(w, 0xe);
  for (u64 v : {tex0, u64{6}, Get64(s + 24), u64{0x14}, alpha, u64{0x42}, u64{0}, u64{0x49}}) push64(w, v);
  push64(w, 0x3000000000008000ull + n);
  push64(w, descriptors);
  for (u32 k = 0; k < n; ++k) {
    const u32 v = s + 32 + 32 * k;
    for (u32 x : GetWords(mesh.base + kPositions + 16 * Get16(v), 4)) w.push_back(x);
    for (u32 x : GetWords(mesh.base + kNormals + 16 * Get16(v + 2), 4)) w.push_back(x);
    for (u32 x : {Get32(v + 8), Get32(v + 12), 0x3f800000u, 0u}) w.push_back(x);
  }
  for (u32 x : {j == 0 ? 0x15000000u : 0x17000000u, 0u, 0u, 0u}) w.push_back(x);
  return w;
}

u64 OwnAlpha(u32 s) { return Get8(s + 4) | u64{Get8(s + 5)} << 32; }

class MenuMeshPackets : public ::testing::Test {
 protected:
  void SetUp() override {
    Poison(kPackets - 16, 0x2000);
    Put32(game::kPacketPointer, kPackets);
  }
  std::vector<u32> Written() { return GetWords(kPackets, (Get32(game::kPacketPointer) - kPackets) / 4); }
  Rows rows_{game::kMesh, game::kMeshSet, game::kMeshPacket};
  FixtureHeap heap_;
};

TEST_F(MenuMeshPackets, AStripOfFourVerticesWordByWord) {
  const Mesh mesh = LayMesh(heap_, {{{0x1c, 4}}});
  Call(game::kMesh, {mesh.base});
  const u32 s = mesh.strips[0][0];
  std::vector<u32> expected = StripWords(mesh, s, 0, 0x1c, Get64(s + 8), OwnAlpha(s), 0x412);
  ASSERT_EQ(expected.size(), 320u / 4 + 4);
  EXPECT_EQ(expected[0], 0x10000014u);
  EXPECT_EQ(expected[7], 0x6c12c000u);
  EXPECT_EQ(expected[80], 0x15000000u) << "the tail word at p + 320";
  for (u32 x : {0x60000000u, 0u, 0u, 0u}) expected.push_back(x);
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 336 + 16);
  EXPECT_EQ(Get32(kPackets + 352), 0xcdcdcdcdu);
  // Vertex 1 reads position 1 and normal 3 as whole quadwords.
  EXPECT_EQ(GetVec(kPackets + 128 + 48), (std::vector<float>{1, 11, 21, 1}));
  EXPECT_EQ(GetVec(kPackets + 144 + 48), (std::vector<float>{1.5f, -1, 2, 7}));
}

TEST_F(MenuMeshPackets, TwoPartsOfThreeStripsAndEmptyPartsAndMeshes) {
  const Mesh mesh = LayMesh(heap_, {{{0x1c, 2}, {0x0c, 1}, {0x881c, 3}}, {}, {{0x1c, 1}, {0x1c, 2}, {0x5c, 1}}});
  for (u32 fn : {game::kMesh, game::kMeshSet}) {
    SCOPED_TRACE(fn);
    SetUp();
    FixtureHeap alpha_heap(0x01D00000, 0x1000);
    const u32 alpha = alpha_heap.Record(16, {U64(0, 0x000000aa00000048ull)});
    Call(fn, {mesh.base, alpha});
    std::vector<u32> expected;
    for (u32 i : {0u, 2u}) {
      for (u32 j = 0; j < 3; ++j) {
        const u32 s = mesh.strips[i][j];
        const u16 prim = Get16(s + 6);
        const std::vector<u32> w =
            fn == game::kMesh
                ? StripWords(mesh, s, j, prim & 0x7ff, Get64(s + 8), OwnAlpha(s), 0x412)
                : StripWords(mesh, s, j, (prim & 0x7bf) | 0x40, Get64(s + 8) | (u64{1} << 34), 0x000000aa00000048ull,
                             0x412);
        expected.insert(expected.end(), w.begin(), w.end());
      }
    }
    for (u32 x : {0x60000000u, 0u, 0u, 0u}) expected.push_back(x);
    EXPECT_EQ(Written(), expected);
  }
  const Mesh empty = LayMesh(heap_, {});
  for (u32 fn : {game::kMesh, game::kMeshSet}) {
    SetUp();
    Call(fn, {empty.base, 0x01D00000});
    EXPECT_EQ(Written(), (std::vector<u32>{0x60000000, 0, 0, 0}));
  }
}

TEST_F(MenuMeshPackets, TheBlendedWritersSendAStripMarked254WithoutDrawing) {
  const Mesh mesh = LayMesh(heap_, {{{0x1c, 1, 253.5f}, {0x1c, 1, 254.0f}, {0x1c, 1, 300.0f}}});
  FixtureHeap alpha_heap(0x01D00000, 0x1000);
  const u32 alpha = alpha_heap.Record(16, {U64(0, 0x44)});
  Call(game::kMeshSet, {mesh.base, alpha});
  const u32 strip_words = (144 + 48) / 4;
  EXPECT_EQ(Get32(kPackets + 120), 0x412u);
  EXPECT_EQ(Get32(kPackets + 4 * strip_words + 120), 0xc12u);
  EXPECT_EQ(Get32(kPackets + 8 * strip_words + 120), 0xc12u);
  SetUp();
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {mesh.base, 0, 1, 0, alpha});
  CallGuest(ctx, game::kMeshPacket);
  EXPECT_EQ(Get32(kPackets + 4 * strip_words + 120), 0xc12u);
}

TEST_F(MenuMeshPackets, OnePartWritesOnlyItsTexturedStrips) {
  const Mesh mesh = LayMesh(heap_, {{{0x1c, 1}}, {{0x0c, 2}, {0x1c, 1}, {0x881c, 2}, {0x0c, 1}}});
  FixtureHeap alpha_heap(0x01D00000, 0x1000);
  const u32 alpha = alpha_heap.Record(16, {U64(0, 0x000000bb00000055ull)});
  struct Case {
    u32 blend, alpha;
  };
  for (const Case& t : {Case{0, 0}, Case{1, 0}, Case{0, alpha}, Case{7, alpha}}) {
    SCOPED_TRACE(::testing::Message() << t.blend << " " << t.alpha);
    SetUp();
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {mesh.base, 1, t.blend, 0, t.alpha});
    CallGuest(ctx, game::kMeshPacket);
    std::vector<u32> expected;
    for (u32 j : {1u, 2u}) {
      const u32 s = mesh.strips[1][j];
      const u16 prim = Get16(s + 6);
      const std::vector<u32> w =
          StripWords(mesh, s, j, t.blend != 0 ? (prim & 0x7bf) | 0x40 : prim & 0x7ff, Get64(s + 8) | (u64{1} << 34),
                     t.alpha != 0 ? 0x000000bb00000055ull : OwnAlpha(s), 0x412);
      expected.insert(expected.end(), w.begin(), w.end());
    }
    EXPECT_EQ(Written(), expected) << "no RET; strip 0 passed over, so the first packet carries MSCNT";
  }
  // No textured strip: nothing written, the pointer stays.
  SetUp();
  const Mesh plain = LayMesh(heap_, {{{0x0c, 2}, {0x4c, 1}}, {}});
  Call(game::kMeshPacket, {plain.base, 0, 1});
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets);
  Call(game::kMeshPacket, {plain.base, 1, 1});
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets);
}

// The writers' packets sent for real: a chain on DMA channel 1 into VIF1, after a quadword that sets
// the double buffer (BASE 0x100, OFFSET 0x80), as the frame's set-up leaves it. Each strip's data
// lands at TOPS, which each microprogram start moves to the other buffer, and each strip starts or
// continues VU1's microprogram: here a stand-in program that counts its runs in VU1 memory, since
// the game's own microprogram is not part of the menu code.
TEST_F(MenuMeshPackets, TheStripsGoThroughVif1IntoBothVu1BuffersAndStartTheProgram) {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  SetUp();
  constexpr u32 kVu1Data = kVu1DataWindow;
  for (u32 q = 0; q < 1024; ++q) Put128(kVu1Data + 16 * q, 0xdeaddeaddeaddeadull, 0xdeaddeaddeaddeadull);
  PutVu1RunCounter(3, 1000);  // a start runs block 0, a continue the next block
  const Mesh mesh = LayMesh(heap_, {{{0x1c, 2}, {0x0c, 3}}, {{0x1c, 1}}});
  Call(game::kMesh, {mesh.base});
  PutWords(kPackets - 32, {0x10000001, 0, 0, 0, 0x01000101, 0x03000100, 0x02000080, 0});  // STCYCL BASE OFFSET
  Put32(0x10009020, 0);
  Put32(0x10009030, kPackets - 32);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "the chain has ended";
  // Strip (0, 0) went to 0x100, strip (0, 1) to 0x180, strip (1, 0) to 0x100 again.
  struct Seen {
    u32 part, strip, quad;
  };
  for (const Seen& k : {Seen{0, 1, 0x180}, Seen{1, 0, 0x100}}) {
    SCOPED_TRACE(k.quad);
    const u32 s = mesh.strips[k.part][k.strip];
    const std::vector<u32> w =
        StripWords(mesh, s, k.strip, Get16(s + 6) & 0x7ff, Get64(s + 8), OwnAlpha(s), 0x412);
    const u32 n = Get16(s);
    EXPECT_EQ(GetWords(kVu1Data + 16 * k.quad, 4 * (3 * n + 6)),
              std::vector<u32>(w.begin() + 8, w.begin() + 8 + 4 * (3 * n + 6)));
  }
  const u32 n1 = Get16(mesh.strips[0][1]);
  EXPECT_EQ(GetWords(kVu1Data + 16 * (0x180 + 3 * n1 + 6), 4), std::vector<u32>(4, 0xdeaddead))
      << "nothing past the strip";
  EXPECT_EQ(Vu1RunCounts(3, 1000), (std::vector<u32>{3, 2, 0xDEADDEAD}))
      << "runs 1 and 3 started at 0, run 2 continued after block 0";
}

}  // namespace
}  // namespace zo2zori::testing
