// Tests of the vertical stage probe (generated/guest/lifted_003/0014b1d8.cpp), with the game's own
// matrix load and stand-ins for the circle pre-test and the vertical-line triangle test: the
// smallest hit and its attribute in walk order, the strips and blocks it skips, the batches of
// three with their loop heads, and H kept in f20 during the triangle tests.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kProbe = 0x0014E1E0;
constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kMesh = 0x00740000, kVerts = 0x00750000;
// Strip entries point into kBuffer, where the moved vertices are expected. It starts above the two
// words through which the triangle test answers, the y at 0x70000004 and the hit flag at
// 0x70000050.
constexpr u32 kStrips = 0x00760000, kQuery = 0x00770000, kOut = 0x00770020, kBuffer = 0x70000100;

// A strip of n entries yields n - 2 triangles, so {3, 4, 5, 0} is tested twice. A triangle reports
// the attribute of its first entry: 3 for the first, 4 for the second.
struct Strip {
  // Stored in the first entry only. The cases expect 255 to be walked and 254 to be skipped.
  u16 ground;
  std::vector<u16> attrs;  // +0x0C per entry; the strip has as many entries
};

// Every block points at the same mesh, so a second block repeats the same triangle tests, and the
// hits list simply runs on from one block to the next.
void PutStage(u32 blocks, const std::vector<Strip>& strips, u32 vertices = 4, u16 flags = 0) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(blocks));
  for (u32 i = 0; i < blocks; ++i) {
    const u32 b = kBlocks + 384 * i;
    Put16(b + 2, flags);
    // Identity rotation with the translation (5, 6, 7) in the last row, so a vertex that was
    // really transformed differs from its source in x, y and z.
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    for (u32 k = 0; k < 16; ++k) PutF32(b + 0x40 + 4 * k, m[k]);
    Put32(b + 0xB8, kMesh);
  }
  PutRecord(kMesh, {U32(0, static_cast<u32>(strips.size())), U32(4, kStrips), U32(8, kVerts), U32(12, vertices),
                    F32(0x18, 2.5f)});
  for (u32 k = 0; k < vertices; ++k) {
    PutF32(kVerts + 16 * k, static_cast<float>(k));
    PutF32(kVerts + 16 * k + 4, 0);
    PutF32(kVerts + 16 * k + 8, 0);
    PutF32(kVerts + 16 * k + 12, 1);
  }
  u32 s = kStrips;
  for (const Strip& st : strips) {
    const u32 n = static_cast<u32>(st.attrs.size());
    Put16(s, static_cast<u16>(n));
    for (u32 e = 0; e < n; ++e) {
      Put32(s + 32 + 16 * e, kBuffer + 16 * (e % 4));
      Put16(s + 32 + 16 * e + 8, 0);
      Put16(s + 32 + 16 * e + 10, e == 0 ? st.ground : 0);
      Put16(s + 32 + 16 * e + 12, st.attrs[e]);
    }
    // Strips are packed end to end, a 32-byte header plus 16 bytes per entry: three entries take
    // 80 bytes.
    s += 32 + 16 * n;
  }
}

struct ProbeRun {
  u64 v0, v1;
  u32 y;
  size_t tests;
  std::vector<u32> f20;
  RecordList<u32> heads;
};

// hits: per triangle test in walk order, the hit y (below -1e8: no hit).
ProbeRun Probe(const std::vector<float>& hits, u64 circle = 0) {
  GuestTable table;
  AddGameRow(table, kProbe);
  AddGameRow(table, game::kLoadMatrixRegisters);
  table.Register();
  StandIns s;
  s.Add(game::kCircle, StandIns::Returns(circle));
  ProbeRun r{};
  size_t n = 0;
  s.Add(game::kVerticalTest, [&](Context& c) {
    // Sampled on entry, before this test's answer can change the smallest hit.
    r.f20.push_back(c.fpr[20]);
    const float y = n < hits.size() ? hits[n] : -1e9f;
    ++n;
    // The flag is written on a miss too, clearing that of an earlier hit, while the y word keeps
    // its old value. A probe that read y without checking the flag would see a stale hit.
    Put32(0x70000050, y > -1e8f ? 1 : 0);
    if (y > -1e8f) PutF32(0x70000004, y);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kQuery, kOut});
  LoopHeads heads(ctx);
  CallGuest(ctx, kProbe, Returns::kWordPair);
  // f20 holds H during the walk, yet the caller's value must be back on return.
  EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
  for (const auto& call : s.Calls(game::kCircle)) {
    EXPECT_EQ(call.fpr[0], Bits(2.5f));
    EXPECT_EQ(call.Arg(1), Arg32(kQuery));
    EXPECT_EQ(call.Ra(), 0x14E280u);
  }
  for (const auto& call : s.Calls(game::kVerticalTest)) {
    EXPECT_EQ(call.Arg(3), Arg32(kQuery));
    EXPECT_EQ(call.Ra(), 0x14E3DCu);
  }
  r.v0 = ctx.gpr[lifted::kV0];
  r.v1 = ctx.gpr[lifted::kV1];
  r.y = Get32(kOut);
  r.tests = s.Calls(game::kVerticalTest).size();
  r.heads = heads.Heads();
  return r;
}

TEST(VerticalProbe, SmallestHitAndItsAttribute) {
  struct Case {
    const char* what;
    u32 blocks;
    std::vector<Strip> strips;
    std::vector<float> hits;
    u32 y;
    i64 attribute;
    size_t tests;
  } cases[] = {
      // clang-format off
      {"no blocks", 0, {}, {}, 0x47800000, -1, 0},
      {"smallest across blocks", 2, {{255, {3, 4, 0}}}, {9.0f, 2.0f}, Bits(2.0f), 3, 2},
      {"equal y keeps the first", 1, {{255, {3, 4, 5, 0}}}, {7.0f, 7.0f}, Bits(7.0f), 3, 2},
      {"65536 never kept", 1, {{255, {3, 0, 0}}}, {65536.0f}, 0x47800000, -1, 1},
      {"attribute -1", 1, {{255, {0xFFFF, 0, 0}}}, {1.5f}, Bits(1.5f), -1, 1},
      {"first entry 1 skips, 2 walks", 1, {{255, {1, 9, 9}}, {254, {2, 9, 9}}, {255, {2, 1, 9, 0}}}, {8.0f, 6.0f},
       Bits(6.0f), 1, 2},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutStage(k.blocks, k.strips);
    Poison(kOut, 8);
    const ProbeRun r = Probe(k.hits);
    EXPECT_EQ(r.y, k.y);
    EXPECT_EQ(r.v1, static_cast<u64>(k.attribute));
    // v0 is the attribute plus one, sign-extended from 32 bits: 3 gives 4, and -1 gives 0. A hit
    // whose attribute is 0xFFFF therefore returns the same v0 and v1 as no hit, and only y tells
    // them apart.
    EXPECT_EQ(r.v0, static_cast<u64>(static_cast<i64>(static_cast<i32>(k.attribute + 1))));
    EXPECT_EQ(r.tests, k.tests);
    // The result is a single word; the one after it keeps its poison.
    EXPECT_EQ(Get32(kOut + 4), 0xCDCDCDCDu);
    // Replays the running minimum beside the recorded f20 values. Hits 9 and 2 must show 65536 at
    // the first test and 9 at the second. The strict comparison matches the cases where an equal
    // y, or 65536 itself, is not kept.
    float h = 65536.0f;
    for (size_t i = 0; i < r.f20.size(); ++i) {
      EXPECT_EQ(r.f20[i], Bits(h)) << i;
      if (i < k.hits.size() && k.hits[i] < h) h = k.hits[i];
    }
  }
}

TEST(VerticalProbe, GatesBatchesOfThreeAndLoopHeads) {
  struct Case {
    const char* what;
    u32 vertices;
    u16 flags;
    u64 circle;
    std::vector<u32> heads;
  } cases[] = {
      {"three vertices", 3, 0, 0, {0x14E248}},
      {"flag 0x0002", 4, 2, 0, {0x14E248}},
      {"outside the circle", 4, 0, 1, {0x14E248}},
      {"four: a batch and a single", 4, 0, 0, {0x14E248, 0x14E2B8, 0x14E348, 0x14E3A8, 0x14E3C8}},
      {"nine: three batches", 9, 0, 0, {0x14E248, 0x14E2B8, 0x14E2B8, 0x14E2B8, 0x14E3A8, 0x14E3C8}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutStage(1, {{255, {0, 0, 0}}}, k.vertices, k.flags);
    // Ten slots: up to nine vertices and one guard slot behind them.
    Poison(kBuffer, 16 * 10);
    const ProbeRun r = Probe({}, k.circle);
    EXPECT_EQ(r.heads, k.heads);
    // A block that fails a gate shows only the outer loop head, and its vertices must not be
    // transformed.
    const bool moved = k.heads.size() > 1;
    // Vertex k = (k, 0, 0, 1) moves to (k + 5, 6, 7, 1); the slot after the last stays.
    for (u32 v = 0; v < (moved ? k.vertices : 0); ++v) {
      EXPECT_EQ(Get32(kBuffer + 16 * v), Bits(static_cast<float>(v) + 5)) << v;
      EXPECT_EQ(Get32(kBuffer + 16 * v + 4), Bits(6)) << v;
      EXPECT_EQ(Get32(kBuffer + 16 * v + 8), Bits(7)) << v;
    }
    // With nothing moved this checks slot 0, otherwise the slot just past the last vertex. It
    // would catch a batch of three that wrote too far, such as slot 4 with four vertices.
    EXPECT_EQ(Get32(kBuffer + 16 * (moved ? k.vertices : 0)), 0xCDCDCDCDu);
  }
}

}  // namespace
