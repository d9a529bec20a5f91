// Tests of the vertex effect handlers of the slice generated/guest/lifted_001/00128350.cpp on a
// two-mesh packet fixture (target and source copies with the same tag words): the sine wave and
// the ripple against a numpy model under the EE float rules (products and sums rounded toward
// zero), with their phases from the frame counter, the division trap and the no-mesh results; the
// sphere falloff's calls, weights and restores; the loop heads each charges.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kWave = 0x00128FF0, kRipple = 0x00129120, kSphere = 0x00128DE0;
constexpr u32 kObject = 0x01C00000, kMeshTable = 0x01C00200, kParts = 0x01C00400;
constexpr u32 kTarget = 0x01C01000, kSource = 0x01C01800, kDataBytes = 0x300;

// Mesh 0: packets of 7 and 19 quadwords (no record; three records) after its 48-byte header;
// mesh 1: one packet of 11 quadwords (one record) after its header. Offsets from either copy.
constexpr u32 kP1 = 176, kP2 = 544;
const std::vector<u32> kRecords = {kP1 + 112, kP1 + 176, kP1 + 240, kP2 + 112};

void PutMeshes(u16 meshes = 2) {
  for (u32 data : {kTarget, kSource}) {
    Poison(data, kDataBytes, data == kTarget ? 0xA5 : 0x3C);
    Put32(data + 48, 0x10000007);
    Put32(data + kP1, 0x00000013);
    Put32(data + kP2, 0x1000000B);
  }
  PutRecord(kObject, {U16(6, meshes), U32(160, kParts), U32(176, kMeshTable), U32(244, kSource)});
  PutRecord(kMeshTable, {U16(10, 2), U16(26, 1)});
}

std::string ChangesBesideWord(const MemorySnapshot& snap, u32 word) {
  return snap.ChangesOutside({{kTarget + kRecords[0] + word, 4}, {kTarget + kRecords[1] + word, 4},
                              {kTarget + kRecords[2] + word, 4}, {kTarget + kRecords[3] + word, 4}});
}

Context Handler(u32 routine, u64 a2, float amplitude) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, kTarget, a2});
  SetFloatArg(ctx, 0, amplitude);
  return ctx;
}

TEST(VertexEffects, TheWaveAddsTheSineAtThePhaseAndAnEighthTurnPerRecord) {
  ResetRuntime();
  GuestTable table;
  AddGameRow(table, kWave);
  table.Register();
  PutMeshes();
  // Period 60 at frame 61: q = 68, p = 68; the packet of three records reads entries p, p + 1024
  // and p + 512 (m = 3, 2, 1), the one-record packet p + 512. Table entries: float32 of
  // sin(2 pi i / 4096); results from the numpy model, each product and sum rounded toward zero.
  Put32(game::kProbeLength, 61);
  for (const auto& [i, bits] : {std::pair{68u, 0x3dd53db9u}, {580u, 0x3f46e22au}, {1092u, 0x3f7e9bc9u}}) {
    Put32(game::kSineTable + 4 * i, bits);
  }
  const std::vector<float> source = {1.5f, -2.25f, 100.0f, 0.3f};
  const std::vector<u32> expected = {0x3fc9544c, 0xbfc6e313, 0x42c9166f, 0x3f5804b7};
  for (size_t i = 0; i < kRecords.size(); ++i) PutF32(kSource + kRecords[i] + 40, source[i]);
  MemorySnapshot snap({{kTarget, kDataBytes}, {kSource, kDataBytes}, {kObject, 384}});
  Context ctx = Handler(kWave, 60, 0.7f);
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kWave, Returns::kWordPair);
  for (size_t i = 0; i < kRecords.size(); ++i) EXPECT_EQ(Get32(kTarget + kRecords[i] + 40), expected[i]) << i;
  EXPECT_EQ(ChangesBesideWord(snap, 40), "");
  EXPECT_EQ(r.v0, 32u);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x129070, 0x129088, 0x129088, 0x1290B0, 0x1290B0, 0x1290B0, 0x129070,
                                             0x129088, 0x1290B0}));
}

TEST(VertexEffects, ThePhaseRunsWithTheFrameCounterModuloThePeriod) {
  // No meshes: v0 and v1 carry the phase's reduction. Period 60: p = 68 (c mod 60); period -7:
  // q = 4096 / -7 = -585, c mod 0xfffffff9 = c, phase = -585 c; v0 = phase + 4095 when negative,
  // v1 = 4096 trunc(phase / 4096). The ripple's the same with 2048 and 2047.
  struct Case {
    u32 routine, counter;
    u64 a2;
    i32 v0, v1;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {kWave, 59, 60, 4012, 0},          {kWave, 60, 60, 0, 0},          {kWave, 61, 60, 68, 0},
      {kWave, 61, Arg32(0xFFFFFFF9), -35685 + 4095, -32768},             {kRipple, 23, 10, 612, 0},
      {kRipple, 61, Arg32(0xFFFFFFF9), -292 * 61 + 2047, -16384},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << std::dec << " frame " << k.counter);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Strict({k.routine});
    PutMeshes(0);
    Put32(game::kProbeLength, k.counter);
    MemorySnapshot snap({{kTarget, kDataBytes}, {kSource, kDataBytes}});
    Context ctx = Handler(k.routine, k.a2, 1.0f);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWordPair);
    EXPECT_EQ(r.v0, Arg32(static_cast<u32>(k.v0)));
    EXPECT_EQ(r.v1, Arg32(static_cast<u32>(k.v1)));
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(VertexEffects, APeriodOfZeroTrapsBeforeAnythingIsWritten) {
  for (const auto& [routine, trap] : {std::pair{kWave, 0x00128FF8u}, std::pair{kRipple, 0x00129174u}}) {
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    PutMeshes();
    MemorySnapshot snap({{kTarget, kDataBytes}, {kSource, kDataBytes}});
    Context ctx = Handler(routine, 0, 1.0f);
    try {
      CallGuest(ctx, routine);
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& a) {
      EXPECT_EQ(a.address, trap);
      EXPECT_EQ(a.reason, 1u) << "the trap kind";
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(VertexEffects, TheRippleScalesQ1YBySineOfPhasePlusTheRecordsRadiusTerm) {
  ResetRuntime();
  GuestTable table;
  AddGameRow(table, kRipple);
  table.Register();
  StandIns stand_ins;
  // The lane-wise product as the routine forms it (the squares of the fixture's small values
  // are exact).
  stand_ins.Add(game::kVectorMul, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), a = static_cast<u32>(c.gpr[lifted::kA1]),
              b = static_cast<u32>(c.gpr[lifted::kA2]);
    for (u32 i = 0; i < 4; ++i) PutF32(to + 4 * i, GetF32(a + 4 * i) * GetF32(b + 4 * i));
  });
  stand_ins.Strict({kRipple});
  PutMeshes();
  // Period 10 at frame 23: q = 204, p = 612; C = 3.0, amplitude 0.7. The records' (x, z) give
  // m = 0, 4266, 341 and 6826 (numpy, rounded toward zero), so entries 612, 4878, 953 and 7438,
  // the last one past the table's end as the guest reads it.
  Put32(game::kProbeLength, 23);
  PutF32(game::kRippleDivisor, 3.0f);
  for (const auto& [i, bits] :
       {std::pair{612u, 0x3f4e8d90u}, {4878u, 0x3f6e8ff8u}, {953u, 0x3f7e7bb1u}, {7438u, 0x3ec00000u}}) {
    Put32(game::kSineTable + 4 * i, bits);
  }
  struct Rec {
    float x, z, source_y;
    u32 expected;
  };
  const std::vector<Rec> recs = {
      // clang-format off
      {0.0f, 0.0f, 2.0f, 0x3f90964b}, {1.5f, 2.0f, -1.25f, 0xbf50bdf8}, {0.5f, 0.5f, 4.0f, 0x40322362},
      {3.0f, 1.0f, 0.5f, 0x3e066666}};
      // clang-format on
  for (size_t i = 0; i < recs.size(); ++i) {
    PutRecord(kTarget + kRecords[i], {F32(0, recs[i].x), F32(4, 9.0f), F32(8, recs[i].z), F32(12, 1.0f)});
    PutF32(kSource + kRecords[i] + 20, recs[i].source_y);
  }
  MemorySnapshot snap({{kTarget, kDataBytes}, {kSource, kDataBytes}, {kObject, 384}});
  Context ctx = Handler(kRipple, 10, 0.7f);
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kRipple, Returns::kWordPair);
  for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(Get32(kTarget + kRecords[i] + 20), recs[i].expected) << i;
  EXPECT_EQ(ChangesBesideWord(snap, 20), "");
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(heads.Count(0x1291D0), 2u);
  EXPECT_EQ(heads.Count(0x1291E8), 3u);
  EXPECT_EQ(heads.Count(0x129218), 4u);
  const auto& calls = stand_ins.Calls(game::kVectorMul);
  ASSERT_EQ(calls.size(), 4u);
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].Arg(0), calls[i].Sp());
    EXPECT_EQ(calls[i].Arg(1), kTarget + kRecords[i]);
    EXPECT_EQ(calls[i].Arg(2), kTarget + kRecords[i]);
    EXPECT_EQ(calls[i].Ra(), 0x00129230u);
  }
  EXPECT_EQ(calls[0].Sp(), kTestSp - 208);
}

TEST(VertexEffects, TheSphereWeightsTheOffsetInsideAndRestoresTheSourceOutside) {
  constexpr u32 kSphereAt = 0x01C03000, kOffset = 0x01C03010;
  struct Case {
    const char* what;
    float radius;
    std::vector<float> dx;      // the records' q0.x, centre at 0 (y, z per record below)
    std::vector<u32> weights;   // f12 for the weighted records; 0 marks a restored one
  };
  // Radius 2: r2 = 4, 1 / r2 = 0.25; distances squared 0, 4 (on the surface), 3 and 9 (outside).
  // Radius 0: 1 / r2 = 3.4028235e38, so only the centre itself gets the whole offset.
  const std::vector<Case> cases = {
      {"radius 2", 2.0f, {0.0f, 2.0f, 1.0f, 3.0f}, {0x3F800000, 0x00000000, 0x3E800000, 0}},
      {"radius 0", 0.0f, {0.0f, 2.0f, 1.0f, 3.0f}, {0x3F800000, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, kSphere);
    table.Register();
    StandIns stand_ins;
    // The centre in part space: the sphere's centre as it stands (the transform is recorded).
    stand_ins.Add(game::kTransform, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA2]), 16));
    });
    stand_ins.Add(game::kVectorSub, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), a = static_cast<u32>(c.gpr[lifted::kA1]),
                b = static_cast<u32>(c.gpr[lifted::kA2]);
      for (u32 i = 0; i < 3; ++i) PutF32(to + 4 * i, GetF32(a + 4 * i) - GetF32(b + 4 * i));
    });
    for (u32 a : {game::kFill, game::kRigidInverse, game::kCopyQuadword, game::kScale, game::kAdd}) stand_ins.Add(a);
    stand_ins.Strict({kSphere});
    PutMeshes();
    const float yz[4][2] = {{0, 0}, {0, 0}, {1, 1}, {0, 0}};
    for (size_t i = 0; i < kRecords.size(); ++i) {
      PutRecord(kTarget + kRecords[i], {F32(0, k.dx[i]), F32(4, yz[i][0]), F32(8, yz[i][1]), F32(12, 1.0f)});
    }
    PutRecord(kSphereAt, {F32(0, 0.0f), F32(4, 0.0f), F32(8, 0.0f), F32(12, k.radius)});
    MemorySnapshot snap({{kTarget, kDataBytes}, {kSource, kDataBytes}, {kObject, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, kTarget, kSphereAt, kOffset});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kSphere, Returns::kWordPair);
    EXPECT_EQ(Get32(kSphereAt + 12), 0x3F800000u) << "the sphere's w is left at 1.0";
    EXPECT_EQ(snap.Describe(), "") << "the handler writes through its callees only";
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, 0u);
    // Each mesh inverts its own part's node matrix and carries the sphere into it.
    const auto& inv = stand_ins.Calls(game::kRigidInverse);
    ASSERT_EQ(inv.size(), 2u);
    const u32 sp = inv[0].Sp();
    EXPECT_EQ(sp, kTestSp - 336);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(inv[i].Arg(0), sp + 64);
      EXPECT_EQ(inv[i].Arg(1), kParts + 256 * i + 64);
      EXPECT_EQ(inv[i].Ra(), 0x00128EB0u);
      EXPECT_EQ(stand_ins.Calls(game::kTransform)[i].Arg(2), kSphereAt);
    }
    const auto& copies = stand_ins.Calls(game::kCopyQuadword);
    const auto& scales = stand_ins.Calls(game::kScale);
    const auto& adds = stand_ins.Calls(game::kAdd);
    size_t c = 0, s = 0;
    for (size_t i = 0; i < kRecords.size(); ++i) {
      SCOPED_TRACE(i);
      const bool weighted = k.weights[i] != 0 || (k.radius == 2.0f && i == 1);
      if (!weighted) {
        ASSERT_LT(c, copies.size());
        EXPECT_EQ(copies[c].Arg(0), kTarget + kRecords[i] + 48);
        EXPECT_EQ(copies[c].Arg(1), kSource + kRecords[i] + 48);
        EXPECT_EQ(copies[c++].Ra(), 0x00128F50u);
        continue;
      }
      ASSERT_LT(s, scales.size());
      EXPECT_EQ(scales[s].fpr[0], k.weights[i]) << "f12, the weight";
      EXPECT_EQ(scales[s].Arg(0), sp + 32);
      EXPECT_EQ(scales[s].Arg(1), kOffset);
      EXPECT_EQ(adds[s].Arg(0), kTarget + kRecords[i] + 48);
      EXPECT_EQ(adds[s].Arg(1), kSource + kRecords[i] + 48);
      EXPECT_EQ(adds[s].Arg(2), sp + 32);
      EXPECT_EQ(adds[s++].Ra(), 0x00128F80u);
    }
    EXPECT_EQ(c, copies.size());
    EXPECT_EQ(s, scales.size());
    EXPECT_EQ(heads.Count(0x128E90), 2u);
    EXPECT_EQ(heads.Count(0x128ED8), 3u);
    EXPECT_EQ(heads.Count(0x128F08), 4u);
  }
}

}  // namespace
