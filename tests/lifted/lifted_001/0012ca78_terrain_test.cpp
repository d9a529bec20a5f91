// Tests of the per-frame terrain chain build of the slice generated/guest/lifted_001/0012ca78.cpp:
// static stage objects, bodies and machines taken or passed over by their flags, the chain linked
// in pass order and walked tag by tag, the stage object bitmap kept by scripted zone tests, the
// angle normalisation seen in the rotation call, the machines' render index and further objects,
// and the chain sent through DMA channel 1 and VIF1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kStageData = 0x01C00000, kObjects = 0x01C01000, kBodies = 0x01C04000, kRecord = 384;
constexpr u32 kSegments = 0x01D00000, kParams = 0x01C08000, kPairs = 0x01C0A000, kParts = 0x01C10000;

// Every object of the fixture: a segment of header + closing quadword, its RenderParamBlock
// with a FogBlock whose red is the object's number, and a matrix pair.
u32 next_segment = kSegments;
u32 next_number = 0;
void LayObject(u32 rec, u16 flags2, u16 flags170, u16 parts) {
  const u32 n = next_number++;
  const u32 rpb = kParams + 0x80 * n, fog = rpb + 0x40;
  Poison(rec, kRecord);
  Put16(rec + 2, flags2);
  Put16(rec + 4, parts);
  Put16(rec + 170, flags170);
  for (u32 k = 0; k < 3; ++k) PutF32(rec + 0x30 + 4 * k, 1.0f);
  Put32(rec + 0xA0, kParts + 0x800 * n);
  for (u32 p = 0; p < parts; ++p)
    for (u32 e = 0; e < 16; ++e) Put32(kParts + 0x800 * n + 256 * p + 64 + 4 * e, n << 16 | p << 8 | e);
  Put32(rec + 0xC0, rpb);
  Put32(rec + 0x11C, next_segment);
  Put32(rec + 0x120, next_segment + 0x1F0);
  Poison(next_segment, 0x200);
  next_segment += 0x200;
  Put32(rec + 0x128, 0);
  Put32(rec + 0x12C, 0);
  Put32(rpb + 0x2C, fog);
  Put32(rpb + 0x30, kPairs + 0x80 * n);
  Put32(fog, n);
  Put32(fog + 4, 0);
  Put32(fog + 8, 0);
}

struct Stage {
  std::vector<u16> object_flags2, object_flags170, body_flags2, machine_flags2;
};

void LayStage(const Stage& s) {
  next_segment = kSegments;
  next_number = 0;
  Put32(game::kStageData, kStageData);
  Put32(game::kObjectTableWord, kObjects);
  Put32(game::kBodyTableWord, kBodies);
  Put16(kStageData + 0, static_cast<u16>(s.object_flags2.size()));
  Put16(kStageData + 4, static_cast<u16>(s.body_flags2.size()));
  Put32(game::kMachineCount, static_cast<u32>(s.machine_flags2.size()));
  Put32(game::kChainHead, 0xCDCDCDCD);
  for (u32 i = 0; i < s.object_flags2.size(); ++i)
    LayObject(kObjects + kRecord * i, s.object_flags2[i], s.object_flags170[i], 1);
  for (u32 i = 0; i < s.body_flags2.size(); ++i) {
    LayObject(kBodies + kRecord * i, s.body_flags2[i], 0, 0);
    Put16(kBodies + kRecord * i + 0x118, 1);  // render index: stage object 1
  }
  for (u32 k = 0; k < s.machine_flags2.size(); ++k) {
    LayObject(game::kMachines + kRecord * k, s.machine_flags2[k], 0, 0);
    Put16(game::kMachines + kRecord * k + 0x118, static_cast<u16>(k));
    for (u32 m = 0; m < 6; ++m) {
      const u32 a = game::kFurtherMachines + 768 * m + kRecord * k;
      Poison(a, kRecord);
      Put16(a + 4, static_cast<u16>(m % 2));  // odd groups have one part
      Put32(a + 0xA0, kParts + 0x10000 + 0x1000 * k + 0x100 * m);
      for (u32 e = 0; e < 16; ++e)
        Put32(kParts + 0x10000 + 0x1000 * k + 0x100 * m + 64 + 4 * e, 0xF0000000 | k << 12 | m << 8 | e);
    }
  }
}

struct TerrainRun {
  GuestTable table;
  StandIns stand_ins;
};

void Register(TerrainRun& run, std::vector<StandIns::Behaviour> zone = {StandIns::Returns(0)}) {
  for (u32 r : {game::kTerrain, game::kMatrixCopy, game::kDivideRow}) AddGameRow(run.table, r);
  run.table.Register();
  for (u32 r : {game::kCopyQuadword, game::kRotateY, game::kTransform, game::kScale, game::kAdd, game::kHeaderMatrices})
    run.stand_ins.Add(r);
  run.stand_ins.Add(game::kZoneTest, StandIns::Script(zone));
}

// The segment starts in chain order, walking the NEXT tags from the head to END.
std::vector<u32> Walk() {
  std::vector<u32> order;
  u32 at = Get32(game::kChainHead);
  while (at != 0 && order.size() < 32) {
    order.push_back(at);
    const u32 q = at + 0x1F0;
    if (Get32(q) == 0x70000000) break;
    EXPECT_EQ(Get32(q), 0x20000000u);
    EXPECT_EQ(Get64(q + 8), 0u);
    at = Get32(q + 4);
  }
  return order;
}

u32 Seg(u32 rec) { return Get32(rec + 0x11C); }

TEST(TerrainChain, LinksTakenStaticObjectsThenBodiesThenMachines) {
  ResetRuntime();
  TerrainRun run;
  Register(run);
  // Static: 0 taken, 1 dynamic, 2 hidden 0x400, 3 taken. Bodies: 0 hidden 0x04, 1 taken.
  // Machines: 0 hidden, 1 taken.
  LayStage({{0x0000, 0x0000, 0x0400, 0x0002}, {0x00, 0x40, 0x00, 0x80}, {0x0004, 0x0040}, {0x0001, 0x0000}});
  const u32 hidden_machine_further = game::kFurtherMachines + 768 * 1;  // machine 0, group 1 (one part)
  MemorySnapshot untouched({{Seg(kObjects + kRecord), 0x200},
                            {Seg(kObjects + 2 * kRecord), 0x200},
                            {Seg(kBodies), 0x200},
                            {Seg(game::kMachines), 0x200},
                            {Get32(hidden_machine_further + 0xA0), 0x40}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  CallGuest(ctx, game::kTerrain);
  EXPECT_EQ(Walk(), (std::vector<u32>{Seg(kObjects), Seg(kObjects + 3 * kRecord), Seg(kBodies + kRecord),
                                      Seg(game::kMachines + kRecord)}));
  EXPECT_EQ(untouched.Describe(), "");
  // The body and machine take their fog from the stage object of their render index.
  EXPECT_EQ(Get32(Seg(kBodies + kRecord) + 0x130), 1u);
  EXPECT_EQ(Get32(Seg(game::kMachines + kRecord) + 0x130), 1u);
  EXPECT_EQ(Get32(Seg(kObjects + 3 * kRecord) + 0x130), 3u);
  // Machine 1's further objects with a part got it refreshed; those without are left alone.
  for (u32 m = 0; m < 6; ++m) {
    const u32 part = kParts + 0x10000 + 0x1000 + 0x100 * m;
    if (m % 2) {
      EXPECT_EQ(GetWords(part, 16), GetWords(part + 64, 16)) << m;
    } else {
      EXPECT_EQ(Get32(part), 0u) << m;
    }
  }
  const auto& matrices = run.stand_ins.Calls(game::kHeaderMatrices);
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_EQ(matrices[0].Arg(0), kBodies + kRecord);
  EXPECT_EQ(matrices[0].Ra(), 0x12D314u);
  EXPECT_EQ(matrices[1].Arg(0), game::kMachines + kRecord);
  EXPECT_EQ(matrices[1].Ra(), 0x12D790u);
  EXPECT_EQ(matrices[1].Arg(1) + 0x40, matrices[1].Arg(2));
  EXPECT_EQ(heads.Count(0x12CB98), 4u);
  EXPECT_EQ(heads.Count(0x12D1D8), 2u);
  EXPECT_EQ(heads.Count(0x12D720), 2u);
  EXPECT_EQ(heads.Count(0x12CCE0), 2u);
  EXPECT_EQ(heads.Count(0x12DC98), 1u);
  EXPECT_EQ(heads.Count(0x12DC50), 0u);
}

TEST(TerrainChain, KeepsTheStageObjectBitmapByTheZoneTest) {
  struct Case {
    u8 keep, before, after;
  };
  // Objects 0-3 taken with zone results 0, 1, 0, 1; object 4 hidden keeps its bit.
  for (const Case& t : {Case{0, 0xFA, 0xF5}, Case{1, 0xFA, 0xFF}, Case{0, 0x00, 0x05}, Case{0x02, 0x1A, 0x15}}) {
    SCOPED_TRACE(int(t.before) * 10 + t.keep);
    ResetRuntime();
    TerrainRun run;
    Register(run, {StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(0), StandIns::Returns(1)});
    LayStage({{0, 0, 0, 0, 0x0020}, {0, 0, 0, 0, 0}, {}, {}});
    Put8(game::kFlagByte, t.keep);
    Put8(game::kBitmap, t.before);
    Put8(game::kBitmap + 1, 0x5A);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kTerrain);
    EXPECT_EQ(Get8(game::kBitmap), t.after);
    EXPECT_EQ(Get8(game::kBitmap + 1), 0x5A);
    EXPECT_EQ(Walk().size(), 4u) << "the zone test decides only the bit";
  }
}

TEST(TerrainChain, NormalisesTheHeadingStrictlyBeforeTheRotation) {
  struct Case {
    float heading, angle;  // C0 = 4, C1 = 8, C2 = -4, C3 = 8; the rotation gets -a
  };
  for (const Case& t : {Case{-1.0f, 3.0f}, Case{0.0f, -4.0f}, Case{9.0f, -3.0f}, Case{8.0f, 4.0f}, Case{2.5f, -1.5f}}) {
    SCOPED_TRACE(t.heading);
    ResetRuntime();
    TerrainRun run;
    Register(run);
    LayStage({{}, {}, {}, {}});
    PutF32(game::kHeadings, t.heading);
    for (u32 k = 0; k < 4; ++k) PutF32(game::kC0 + 4 * k, std::vector<float>{4, 8, -4, 8}[k]);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kTerrain);
    ASSERT_EQ(run.stand_ins.Calls(game::kRotateY).size(), 1u);
    EXPECT_EQ(run.stand_ins.Calls(game::kRotateY)[0].fpr[0], Bits(t.angle));
    EXPECT_EQ(Get32(game::kChainHead), 0u) << "nothing taken: the head stays 0";
    ASSERT_TRUE(
        CallsAre(run.stand_ins, {game::kCopyQuadword, game::kRotateY, game::kTransform, game::kScale, game::kAdd}));
    EXPECT_EQ(run.stand_ins.Calls(game::kScale)[0].fpr[0], Bits(35.0f));
    const u32 sp = run.stand_ins.Calls(game::kRotateY)[0].Arg(0);
    EXPECT_EQ(run.stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), sp + 0x90);
    EXPECT_EQ(run.stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), 0x2C2B10u);
    EXPECT_EQ(run.stand_ins.Calls(game::kRotateY)[0].Arg(1), 0x2AC180u);
    EXPECT_EQ(run.stand_ins.Calls(game::kTransform)[0].Arg(0), sp + 0xC0);
    EXPECT_EQ(run.stand_ins.Calls(game::kAdd)[0].Arg(2), sp + 0xC0);
  }
}

TEST(TerrainChain, WithOnlyMachinesTheFirstShownMachineIsTheHeadAndTheChainRunsOnVif1) {
  ResetRuntime();
  InstallDevices();
  TerrainRun run;
  Register(run);
  LayStage({{}, {}, {}, {0x0000}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kTerrain);
  EXPECT_EQ(Walk(), std::vector<u32>{Seg(game::kMachines)});
  Put32(0x10009030, Get32(game::kChainHead));
  Put32(0x10009020, 0);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u);
  EXPECT_EQ(GetWords(0x1100C150, 8), GetWords(Seg(game::kMachines) + 0x120, 8)) << "the fog colour packet at VU1 0x015";
}

// The built chain walked by the independent walker beside this test from a dump of the segment
// area: every tag and UNPACK in order, every segment ending in its closing quadword.
TEST(TerrainChain, TheIndependentWalkerFollowsTheBuiltChainTagByTag) {
  ResetRuntime();
  TerrainRun run;
  Register(run);
  LayStage({{0x0000, 0x0000}, {0x00, 0x00}, {0x0000}, {0x0000}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kTerrain);
  const std::string dump = ::testing::TempDir() + "terrain_chain.bin";
  {
    const std::vector<u8> bytes = GetBytes(kSegments, 0x1000);
    FILE* f = std::fopen(dump.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  int status = -1;
  const std::string text =
      CommandOutput("python3 " + std::string(ZO2ZORI_SOURCE_DIR) +
                        "/tests/lifted/lifted_001/0012ca78_chain_walker.py " + dump + " " + std::to_string(kSegments) +
                        " " + std::to_string(Get32(game::kChainHead)) + " 2>&1",
                    &status);
  ASSERT_EQ(status, 0) << text;
  std::string expected;
  char line[96];
  const u32 starts[] = {Seg(kObjects), Seg(kObjects + kRecord), Seg(kBodies), Seg(game::kMachines)};
  for (size_t n = 0; n < 4; ++n) {
    const u32 p = starts[n];
    for (const auto& [at, id, qwc, addr] : std::vector<std::tuple<u32, const char*, u32, u32>>{
             // clang-format off
             {p, "cnt", 1, 0}, {p + 0x20, "ref", 4, 0x2B5D80}, {p + 0x30, "cnt", 9, 0}, {p + 0xD0, "cnt", 2, 0},
             {p + 0x100, "cnt", 3, 0}, {p + 0x140, "cnt", 10, 0}}) {
             // clang-format on
      std::snprintf(line, sizeof line, "tag 0x%x %s %u 0x%x\n", at, id, qwc, addr);
      expected += line;
    }
    std::snprintf(line, sizeof line, "tag 0x%x %s 0 0x%x\n", p + 0x1F0, n < 3 ? "next" : "end",
                  n < 3 ? starts[n + 1] : 0);
    expected += line;
  }
  for (size_t n = 0; n < 4; ++n)
    expected += "unpack 0x0 4\nunpack 0xc 8\nunpack 0x14 1\nunpack 0x15 2\nunpack 0x40 9\n";
  expected += "end\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace zo2zori::testing
