// Tests of the stage wall sweep and its shifted variant (generated/guest/lifted_003/0014b1d8.cpp),
// in a chain with the game's own vector routines (sum, matrix load, copy, normalise, scale) and
// stand-ins for the circle pre-test and the two triangle tests of the subsystem's other pieces:
// the gates with their edges, the vertex transform of a six-vertex mesh, the strip walk with a
// skipped strip, the push-outs of two contacts in two blocks, the result's y and the work area.
// Push-out values come from an independent model of the EE and VU0 arithmetic (exact result
// truncated toward zero to float32, numpy): d = (3, 0, 4) normalised with Q = 1 / 5 =
// 0x3E4CCCCC gives (0x3F199999, 0, 0x3F4CCCCC), scaled by 2 (0x3F999999, 0x3FCCCCCC), and the
// contact point (7, 16) plus it is (0x41033333, 0x418CCCCC).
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

constexpr u32 kShifted = 0x0014D2C0;
constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kBounds = 0x00730000, kMesh = 0x00740000;
constexpr u32 kVerts = 0x00750000, kStrips = 0x00760000;
constexpr u32 kStart = 0x00770000, kMove = 0x00770010, kOut = 0x00770020;
constexpr u32 kBuffer = 0x70000100;

struct Block {
  u16 flags = 0;
  float min_y = -100.0f, max_y = 100.0f;
};

// The stage: blocks sharing one bounds record (circle radius 4.25) and one mesh of six vertices
// (vertex k = (k, 10k, -k, 1)) under the matrix 2x plus (1, 2, 3); strips: 3 entries marked 254
// (skipped), 4 entries marked 255 (two triangles), 3 entries marked 255 (one triangle).
void PutStage(const std::vector<Block>& blocks, u32 vertices = 6, i16 wall_mark = 1) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(blocks.size()));
  for (size_t i = 0; i < blocks.size(); ++i) {
    const u32 b = kBlocks + 384 * static_cast<u32>(i);
    Put16(b + 2, blocks[i].flags);
    PutVec(b + 0x40, 2, 0, 0, 0);
    PutVec(b + 0x50, 0, 2, 0, 0);
    PutVec(b + 0x60, 0, 0, 2, 0);
    PutVec(b + 0x70, 1, 2, 3, 1);
    Put32(b + 0xB8, kMesh);
    Put32(b + 0xC0, kBounds);
    PutF32(b + 0x148, blocks[i].min_y);
    PutF32(b + 0x14C, blocks[i].max_y);
  }
  PutF32(kBounds + 0x34, 4.25f);
  PutRecord(kMesh,
            {U32(0, 3), U32(4, kStrips), U32(8, kVerts), U32(12, vertices), U16(0x1C, static_cast<u16>(wall_mark))});
  for (u32 k = 0; k < vertices; ++k)
    PutVec(kVerts + 16 * k, static_cast<float>(k), 10.0f * k, -static_cast<float>(k), 1.0f);
  const u16 counts[] = {3, 4, 3};
  const u16 marks[] = {254, 255, 255};
  const u32 first[] = {0, 1, 2};
  u32 s = kStrips;
  for (int i = 0; i < 3; ++i) {
    Poison(s, 32, 0x11);
    Put16(s, counts[i]);
    for (u32 e = 0; e < counts[i]; ++e) {
      Put32(s + 32 + 16 * e, kBuffer + 16 * (first[i] + e));
      Put16(s + 32 + 16 * e + 8, e == 0 ? marks[i] : 0);
    }
    s += 32 + 16 * counts[i];
  }
}

void UseVectorRoutines(GuestTable& table, u32 sweep) {
  for (u32 a : {sweep, game::kAdd, game::kLoadMatrixRegisters, game::kCopyQuadword, game::kNorm, game::kScale})
    AddGameRow(table, a);
  table.Register();
}

TEST(WallSweep, NoBlocksGivesStartPlusMovementWithTheStartsY) {
  for (bool same : {false, true}) {
    GuestTable table;
    UseVectorRoutines(table, game::kStageSweep);
    PutStage({});
    PutVec(kStart, 1, 2, 3, 4);
    PutVec(kMove, 10, 20, 30, 40);
    StandIns s;
    const u32 out = same ? kStart : kOut;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kStart, kMove, out});
    SetFloatArg(ctx, 0, 0.5f);
    SetFloatArg(ctx, 1, 3.0f);
    CallGuest(ctx, game::kStageSweep, Returns::kWordPair);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
    EXPECT_EQ(ctx.gpr[lifted::kV1], out);
    // y: the start's, or start + movement when the result overwrote the start.
    const float y = same ? 22.0f : 2.0f;
    EXPECT_EQ(Get32(out), Bits(11));
    EXPECT_EQ(Get32(out + 4), Bits(y));
    EXPECT_EQ(Get32(out + 8), Bits(33));
    EXPECT_EQ(Get32(out + 12), Bits(4)) << "w is the start's";
    EXPECT_EQ(ctx.fpr[0], Bits(y));
    EXPECT_EQ(Get32(0x70000014), Bits(22)) << "the end keeps start + movement in y";
    EXPECT_EQ(Get32(0x70000058), Bits(0.5f));
    EXPECT_EQ(Get32(0x7000005C), Bits(3.0f));
  }
}

TEST(WallSweep, GatesSkipBlocksAtTheirEdges) {
  // E = (1, 10.5, 2), height 3: the span 7.5 .. 10.5.
  struct Case {
    const char* what;
    Block block;
    u32 vertices;
    i16 mark;
    u64 circle;
    bool tested;
    bool height_only;  // skipped only by the height gate, which the shifted sweep lacks
  } cases[] = {
      {"all pass at both height edges", {0, 10.5f, 7.5f}, 4, 1, 0, true, false},
      {"other flag bits", {0xFFFD, -100, 100}, 4, -1, 0, true, false},
      {"flag 0x0002", {0x0002, -100, 100}, 4, 1, 0, false, false},
      {"three vertices", {0, -100, 100}, 3, 1, 0, false, false},
      {"zero wall mark", {0, -100, 100}, 4, 0, 0, false, false},
      {"outside the circle", {0, -100, 100}, 4, 1, 1, false, false},
      {"above the span", {0, 10.500001f, 100}, 4, 1, 0, false, true},
      {"below the span", {0, -100, 7.4999995f}, 4, 1, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 sweep : {game::kStageSweep, kShifted}) {
      GuestTable table;
      UseVectorRoutines(table, sweep);
      PutStage({k.block}, k.vertices, k.mark);
      Poison(kBuffer, 16 * 8);
      PutVec(kStart, 0, 10, 0, 1);
      PutVec(kMove, 1, 0.5f, 2, 0);
      StandIns s;
      s.Add(game::kCircle, StandIns::Returns(k.circle));
      s.Add(game::kReject, StandIns::Returns(1));
      s.Add(game::kContact);
      Context ctx = NewGuestContext();
      if (sweep == game::kStageSweep) {
        SetArgs(ctx, {kStart, kMove, kOut});
      } else {
        SetArgs(ctx, {0xBAD, kStart, kMove, kOut});
      }
      SetFloatArg(ctx, 0, 0.5f);
      SetFloatArg(ctx, 1, 3.0f);
      CallGuest(ctx, sweep, Returns::kWord);
      const bool tested = k.tested || (sweep == kShifted && k.height_only);
      EXPECT_EQ(Get32(kBuffer) != 0xCDCDCDCDu, tested) << std::hex << sweep;
      EXPECT_EQ(s.Calls(game::kReject).size(), tested ? 3u : 0u) << std::hex << sweep;
      const bool circled = k.block.flags != 2 && k.vertices == 4 && k.mark != 0;
      ASSERT_EQ(s.Calls(game::kCircle).size(), circled ? 1u : 0u);
      if (circled) {
        EXPECT_EQ(s.Calls(game::kCircle)[0].fpr[0], Bits(4.75f)) << "radius + bounds radius";
        EXPECT_EQ(s.Calls(game::kCircle)[0].Arg(0), Arg32(kBlocks));
        EXPECT_EQ(s.Calls(game::kCircle)[0].Arg(1), Arg32(0x70000010));
      }
      EXPECT_TRUE(s.Calls(game::kContact).empty());
      EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
    }
  }
}

// The contact stand-in: at the n-th call (0-based) a contact at (x, 0, z), else none.
struct ContactScript {
  std::vector<std::pair<size_t, std::pair<float, float>>> hits;
  size_t calls = 0;
  void operator()(Context&) {
    Put32(0x70000050, 0);
    for (const auto& h : hits) {
      if (h.first == calls) {
        Put32(0x70000050, 1);
        PutF32(0x70000000, h.second.first);
        PutF32(0x70000004, -1.0f);
        PutF32(0x70000008, h.second.second);
      }
    }
    ++calls;
  }
};

TEST(WallSweep, TransformsWalksAndPushesOutInWalkOrder) {
  for (u32 sweep : {game::kStageSweep, kShifted}) {
    SCOPED_TRACE(testing::Message() << std::hex << sweep);
    GuestTable table;
    UseVectorRoutines(table, sweep);
    PutStage({{}, {}});
    Poison(kBuffer, 16 * 8);
    PutVec(kStart, 10, 5, 20, 1);
    PutVec(kMove, 0, 0, 0, 0);
    StandIns s;
    s.Add(game::kCircle, StandIns::Returns(0));
    // Per block: the strip of four (triangles 0 and 1), then the strip of three (triangle 2);
    // triangle 1 of each block is rejected.
    s.Add(game::kReject, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(0),
                                     StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(0)}));
    // Contact calls: block 0 triangles 0 and 2, block 1 triangles 0 and 2. A contact at (7, 16)
    // on the first; on the fourth one at the end's own x and z (zero direction).
    ContactScript script{
        {{0, {7.0f, 16.0f}}, {3, {std::bit_cast<float>(0x41033333u), std::bit_cast<float>(0x418CCCCCu)}}}};
    s.Add(game::kContact, [&](Context& c) { script(c); });
    s.Capture(game::kContact, {StandIns::At(0x70000010, 16)});
    Context ctx = NewGuestContext();
    if (sweep == game::kStageSweep) {
      SetArgs(ctx, {kStart, kMove, kOut});
    } else {
      SetArgs(ctx, {0xBAD, kStart, kMove, kOut});
    }
    SetFloatArg(ctx, 0, 2.0f);
    SetFloatArg(ctx, 1, 3.0f);
    CallGuest(ctx, sweep, Returns::kWord);
    // Vertex k = (k, 10k, -k, 1) becomes (2k + 1, 20k + 2, 3 - 2k, 1); slot 6 stays.
    for (u32 k = 0; k < 6; ++k) {
      EXPECT_EQ(Get32(kBuffer + 16 * k + 0), Bits(2.0f * k + 1)) << k;
      EXPECT_EQ(Get32(kBuffer + 16 * k + 4), Bits(20.0f * k + 2)) << k;
      EXPECT_EQ(Get32(kBuffer + 16 * k + 8), Bits(3.0f - 2.0f * k)) << k;
      EXPECT_EQ(Get32(kBuffer + 16 * k + 12), Bits(1.0f)) << k;
    }
    EXPECT_EQ(Get32(kBuffer + 96), 0xCDCDCDCDu);
    // The rejection calls: triangles (1, 2, 3), (2, 3, 4), (2, 3, 4) of the buffer, per block.
    ASSERT_EQ(s.Calls(game::kReject).size(), 6u);
    const u32 firsts[] = {1, 2, 2, 1, 2, 2};
    for (size_t i = 0; i < 6; ++i) {
      for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(s.Calls(game::kReject)[i].Arg(v), Arg32(kBuffer + 16 * (firsts[i] + static_cast<u32>(v)))) << i;
      }
    }
    ASSERT_EQ(s.Calls(game::kContact).size(), 4u);
    const auto& first = s.Calls(game::kContact)[0];
    EXPECT_EQ(first.Arg(3), Arg32(0x70000010));
    EXPECT_EQ(first.fpr[0], Bits(2.0f));
    EXPECT_EQ(first.fpr[1], Bits(3.0f));
    const float y = sweep == game::kStageSweep ? 5.0f : 4.0f;  // the shifted sweep lowers the end by 1.0
    auto end_at = [&](size_t i, u32 lane) {
      const auto& w = s.Calls(game::kContact)[i].windows[0];
      return u32{w[4 * lane]} | u32{w[4 * lane + 1]} << 8 | u32{w[4 * lane + 2]} << 16 | u32{w[4 * lane + 3]} << 24;
    };
    EXPECT_EQ(end_at(0, 0), Bits(10.0f));
    EXPECT_EQ(end_at(0, 1), Bits(y));
    EXPECT_EQ(end_at(0, 2), Bits(20.0f));
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(end_at(i, 0), 0x41033333u) << i;
      EXPECT_EQ(end_at(i, 1), Bits(y)) << i;
      EXPECT_EQ(end_at(i, 2), 0x418CCCCCu) << i;
    }
    EXPECT_EQ(Get32(kOut + 0), 0x41033333u);
    EXPECT_EQ(Get32(kOut + 4), Bits(5.0f)) << "the start's y";
    EXPECT_EQ(Get32(kOut + 8), 0x418CCCCCu);
    EXPECT_EQ(Get32(kOut + 12), Bits(1.0f));
    EXPECT_EQ(ctx.gpr[lifted::kV0], sweep == game::kStageSweep ? u64{kBlocks} : 0u) << "the first block touched";
  }
}

TEST(ShiftedWallSweep, ResultOverTheStartKeepsTheLoweredY) {
  GuestTable table;
  UseVectorRoutines(table, kShifted);
  PutStage({});
  PutVec(kStart, 1, 2, 3, 4);
  PutVec(kMove, 10, 20, 30, 40);
  StandIns s;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0xBAD, kStart, kMove, kStart});
  SetFloatArg(ctx, 0, 0.5f);
  SetFloatArg(ctx, 1, 3.0f);
  CallGuest(ctx, kShifted, Returns::kWordPair);
  EXPECT_EQ(Get32(kStart + 4), Bits(21.0f));
  EXPECT_EQ(Get32(kStart + 0), Bits(11.0f));
  EXPECT_EQ(Get32(kStart + 12), Bits(4.0f));
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], kStart);
}

// The chain with the real block pre-test and hanging-body box pre-test: the buffer holds
// v1 = (3, 22, 1), v2 = (5, 42, -1), v3 = (7, 62, -3), v4 = (9, 82, -5); the end (4, 30, 0) with
// radius 2 and height 3 (column 27..30) lies in the widened box of (v1, v2, v3) but below the box
// of (v2, v3, v4), whose lowest y is 42, so only the first triangle reaches the contact test.
// The block's circle, centred (4, 0) with radius 4.25 + 2, holds the end; centred (4, 7) it does not.
TEST(WallSweep, ChainWithTheRealPreTests) {
  for (float centre_z : {0.0f, 7.0f}) {
    SCOPED_TRACE(centre_z);
    GuestTable table;
    for (u32 a : {game::kStageSweep, game::kAdd, game::kLoadMatrixRegisters, game::kCopyQuadword, game::kNorm,
                  game::kScale, game::kCircle, game::kReject})
      AddGameRow(table, a);
    table.Register();
    PutStage({{}});
    PutVec(kBounds + 16, 4, 0, centre_z, 0);
    Poison(kBuffer, 16 * 8);
    PutVec(kStart, 4, 30, 0, 1);
    PutVec(kMove, 0, 0, 0, 0);
    StandIns s;
    s.Add(game::kContact, [](Context&) { Put32(0x70000050, 0); });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kStart, kMove, kOut});
    SetFloatArg(ctx, 0, 2.0f);
    SetFloatArg(ctx, 1, 3.0f);
    CallGuest(ctx, game::kStageSweep, Returns::kWord);
    if (centre_z == 0.0f) {
      ASSERT_EQ(s.Calls(game::kContact).size(), 1u);
      for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(s.Calls(game::kContact)[0].Arg(v), Arg32(kBuffer + 16 * (1 + static_cast<u32>(v))));
      }
    } else {
      EXPECT_TRUE(s.Calls(game::kContact).empty());
    }
  }
}

}  // namespace
