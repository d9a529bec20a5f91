// Tests of the textured-model packet builder of the slice generated/guest/lifted_000/00109918.cpp
// on a hand-built model: the VU0 service routines and the light set-up stand in doing the
// routines' work (a small host model of the projection, the light rows and the register
// loads), with matrices and colours chosen so that every expected value is exact. The packets
// sent are compared word for word with ones built here from the strip layout; the screen test's
// flags, clamps and the drawn-or-dropped decision come from a table of the edge cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kColourLoad = 0x00276488, kLightRows = 0x00111740, kRowsLoad = 0x00276478;

constexpr u32 kObject = 0x00200000, kParts = 0x00201000, kHeader = 0x00203000, kList = 0x00203400,
              kMeshes = 0x00204000, kBindings = 0x00204400, kPositions = 0x00205000, kNormals = 0x00206000,
              kStrips = 0x00210000, kStage = 0x00220000;
constexpr u32 kBuffer0 = 0x70002000, kBuffer1 = 0x70003000;

// ---- the service routines, as the game's do their work ----

// x * vf1 + y * vf2 + z * vf3 + w * vf4, divided by w; fog vf12.w + vf13.w * Q; 12.4 fixed point.
void ProjectOne(Context& c, u32 out, u32 in) {
  double p[4] = {0, 0, 0, 0};
  for (int r = 0; r < 4; ++r) {
    for (int l = 0; l < 4; ++l) p[l] += GetF32(in + 4 * r) * c.vf[1 + r].f[l];
  }
  const double q = 1.0 / p[3];
  const double v[4] = {p[0] * q, p[1] * q, p[2] * q, c.vf[12].f[3] + c.vf[13].f[3] * q};
  for (int l = 0; l < 4; ++l) Put32(out + 4 * l, static_cast<u32>(static_cast<i32>(std::trunc(v[l] * 16))));
}
void LoadRows(Context& c, unsigned first, u32 a, u32 rows) {
  for (u32 r = 0; r < rows; ++r) {
    for (int l = 0; l < 4; ++l) c.vf[first + r].u[l] = Get32(a + 16 * r + 4 * l);
  }
}

struct Model {
  u32 fog_flag = 0;
  float scale[4] = {1, 1, 1, 1};
  float light_dir[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  float light_col[4][4] = {{100, 0, 0, 0}, {0, 50, 0, 0}, {0, 0, 25, 0}, {10, 20, 30, 128}};
};

void AddServices(StandIns& s, const Model& m, bool real_sends = false) {
  s.Add(game::kLoadFog, [](Context& c) {
    LoadRows(c, 12, static_cast<u32>(c.gpr[lifted::kA0]), 1);
    LoadRows(c, 13, static_cast<u32>(c.gpr[lifted::kA1]), 1);
  });
  s.Add(game::kHeaderMatrices, [m](Context& c) {
    for (u32 r = 0; r < 4; ++r) {
      for (u32 l = 0; l < 4; ++l) {
        PutF32(static_cast<u32>(c.gpr[lifted::kA1]) + 16 * r + 4 * l, m.light_dir[r][l]);
        PutF32(static_cast<u32>(c.gpr[lifted::kA2]) + 16 * r + 4 * l, m.light_col[r][l]);
      }
    }
  });
  s.Add(game::kProject1, [](Context& c) {
    ProjectOne(c, static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]));
    c.vf[16].u[0] = 0xDEAD;  // overwritten by the service
  });
  s.Add(game::kProjectFog3, [](Context& c) {
    ProjectOne(c, static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA3]));
    ProjectOne(c, static_cast<u32>(c.gpr[lifted::kA1]), static_cast<u32>(c.gpr[lifted::kT0]));
    ProjectOne(c, static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(c.gpr[lifted::kT1]));
  });
  s.Add(kColourLoad, [](Context& c) { LoadRows(c, 8, static_cast<u32>(c.gpr[lifted::kA0]), 4); });
  s.Add(kRowsLoad, [](Context& c) { LoadRows(c, 5, static_cast<u32>(c.gpr[lifted::kA0]), 3); });
  s.Add(kLightRows, [](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]), l = static_cast<u32>(c.gpr[lifted::kA1]),
              n = static_cast<u32>(c.gpr[lifted::kA2]);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 k = 0; k < 3; ++k) {
        PutF32(out + 16 * i + 4 * k, GetF32(n + 16 * i) * GetF32(l + 4 * k) +
                                         GetF32(n + 16 * i + 4) * GetF32(l + 16 + 4 * k) +
                                         GetF32(n + 16 * i + 8) * GetF32(l + 32 + 4 * k));
      }
      Put32(out + 16 * i + 12, Get32(n + 16 * i + 12));
    }
  });
  if (real_sends) return;
  s.Add(game::kSync);
  s.Add(game::kGifSend);
  s.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 1024)});
}

// ---- the model ----

struct Vertex {
  u16 p, c;
  float s, t;
};
struct Strip {
  u16 prim;
  u64 tex0, tex1;
  std::vector<Vertex> vertices;
};

// One object of `parts` parts, each showing mesh 0: the node matrix of part j is the identity
// with the translation (16 j, 0, 0); the world-to-screen matrix adds (2048, 2048, 100).
void PutModel(u32 parts, const std::vector<std::array<float, 4>>& positions,
              const std::vector<std::array<float, 4>>& normals, const std::vector<Strip>& strips,
              std::array<i32, 3> binding = {0, 0, 0}) {
  Put16(kObject + 4, static_cast<u16>(parts));
  Put32(kObject + 8, kMeshes);
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kHeader);
  Put32(kObject + 180, kBindings);
  for (u32 j = 0; j < parts; ++j) {
    const u32 node = kParts + 256 * j + 64;
    for (u32 r = 0; r < 4; ++r) {
      for (u32 l = 0; l < 4; ++l) PutF32(node + 16 * r + 4 * l, r == l ? 1.0f : 0.0f);
    }
    PutF32(node + 48, 16.0f * j);
    Put8(kParts + 256 * j + 168, 0);
    Put8(kList + 48 * j + 2, 0);
  }
  Put8(kHeader + 753, 1);
  Put32(kHeader + 376 + 4, kList);
  const float g[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {2048, 2048, 100, 1}};
  for (u32 r = 0; r < 4; ++r) {
    for (u32 l = 0; l < 4; ++l) PutF32(game::kViewProjectionMatrix + 16 * r + 4 * l, g[r][l]);
  }
  Put16(kMeshes + 48, static_cast<u16>(strips.size()));
  Put32(kMeshes + 52, kStrips);
  Put16(kMeshes + 56, static_cast<u16>(positions.size()));
  Put32(kMeshes + 60, kPositions);
  Put16(kMeshes + 64, static_cast<u16>(normals.size()));
  Put32(kMeshes + 68, kNormals);
  for (size_t i = 0; i < positions.size(); ++i) {
    for (u32 l = 0; l < 4; ++l) PutF32(kPositions + 16 * i + 4 * l, positions[i][l]);
  }
  for (size_t i = 0; i < normals.size(); ++i) {
    for (u32 l = 0; l < 4; ++l) PutF32(kNormals + 16 * i + 4 * l, normals[i][l]);
  }
  Put32(kBindings + 0, static_cast<u32>(binding[0]));
  Put32(kBindings + 4, static_cast<u32>(binding[1]));
  Put32(kBindings + 8, static_cast<u32>(binding[2]));
  u32 at = kStrips;
  for (const Strip& s : strips) {
    Poison(at, 32 + 32 * static_cast<u32>(s.vertices.size()), 0x77);
    Put16(at, static_cast<u16>(s.vertices.size()));
    Put16(at + 6, s.prim);
    Put64(at + 8, s.tex0);
    Put64(at + 24, s.tex1);
    for (size_t v = 0; v < s.vertices.size(); ++v) {
      const u32 e = at + 32 + 32 * static_cast<u32>(v);
      Put16(e, s.vertices[v].p);
      Put16(e + 2, s.vertices[v].c);
      PutF32(e + 8, s.vertices[v].s);
      PutF32(e + 12, s.vertices[v].t);
    }
    at += 32 + 32 * static_cast<u32>(s.vertices.size());
  }
  Put32(game::kStageData, kStage);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(0x4407a4, kBuffer1);
  Put32(game::kBufferIndex, 0);
  PutF32(0x2b6078, 255.0f);
  PutF32(0x2b607c, -2.0f);
}

void PutModelData(const Model& m) {
  Put8(kStage + 225, static_cast<u8>(m.fog_flag));
  for (u32 l = 0; l < 4; ++l) PutF32(0x433730 + 4 * l, m.scale[l]);
}

// The packet of one strip as the layout gives it, with projected vertices xyzf[p] and lit
// colours rgba[c].
std::vector<u32> ExpectedStrip(const Strip& s, u32 extra, const std::vector<std::array<u32, 4>>& xyzf,
                               const std::vector<std::array<u32, 4>>& rgba, u32 st_word3) {
  const u32 n = static_cast<u32>(s.vertices.size());
  std::vector<u32> w = {0x00008003, 0x10004000, 0xE, 0,
                        static_cast<u32>(s.tex1), static_cast<u32>(s.tex1 >> 32), 0x14, 0,
                        static_cast<u32>(s.tex0), static_cast<u32>(s.tex0 >> 32), 0x06, 0,
                        0, 0, 0x08, 0,
                        n | 0x8000, 0x30004000u | (s.prim & 0x7ffu) << 15 | extra, 0x412, 0};
  u32 window = 0;
  for (const Vertex& v : s.vertices) {
    w.insert(w.end(), {Bits(v.s), Bits(v.t), 0x3f800000, st_word3});
    w.insert(w.end(), rgba[v.c].begin(), rgba[v.c].end());
    window = (window & 3) << 1 | (xyzf[v.p][3] >> 15 & 1);
    std::array<u32, 4> x = xyzf[v.p];
    if (window != 0) x[3] |= 0x8000;
    w.insert(w.end(), x.begin(), x.end());
  }
  return w;
}

std::vector<u32> Words(const std::vector<u8>& b, size_t count) {
  std::vector<u32> out;
  for (size_t i = 0; i < count && 4 * i + 3 < b.size(); ++i) {
    out.push_back(b[4 * i] | b[4 * i + 1] << 8 | b[4 * i + 2] << 16 | u32{b[4 * i + 3]} << 24);
  }
  return out;
}

// Four positions: 0, 1 and 3 inside the window, 2 off the GS's coordinate range; two normals.
const std::vector<std::array<float, 4>> kPositionsIn = {
    {0, 0, 0, 1}, {10, -5, 20, 1}, {-3000, 0, 0, 1}, {-100, 60.5f, 0, 1}};
const std::vector<std::array<float, 4>> kNormalsIn = {{0.5f, -1, 2, 99}, {-1, -1, -1, 0}};
// Strip 0 has the clipped position 2 second and last: the two vertices after the first carry the
// ADC bit through the window, the one after them not; strip 1's only vertex starts a new window.
// clang-format off
const std::vector<Strip> kStripsIn = {
    {0xf80c | 0x10, 0x1122334455667788ull, 0x0000006000000000ull,
     {{0, 0, 0.25f, 0.5f}, {2, 0, 1, 1}, {1, 1, 0.75f, 0.5f}, {3, 0, 0, 1}, {0, 1, 0.5f, 0}, {2, 1, 0, 0}}},
    {0x0003, 0xAABBCCDD00000001ull, 0x42ull, {{3, 1, 0, 0}}},
};
// clang-format on

// 12.4 words of position i through part j's node: (x + 16 j + 2048, y + 2048, z + 100) x 16 and
// the fog 255 - 2 / 1 = 253 x 16.
std::array<u32, 4> Projected(const std::array<float, 4>& p, u32 j) {
  return {static_cast<u32>(static_cast<i32>((p[0] + 16 * j + 2048) * 16)),
          static_cast<u32>(static_cast<i32>((p[1] + 2048) * 16)), static_cast<u32>(static_cast<i32>((p[2] + 100) * 16)),
          253 * 16};
}

TEST(TexturedModel, ProjectsLightsAndSendsBothStripsInOnePacketOnTheScratchpadPlacement) {
  for (const u32 fog : {0u, 1u}) {
    SCOPED_TRACE(fog);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kBuilder);
    table.Register();
    StandIns stand_ins;
    Model m;
    m.fog_flag = fog;
    m.scale[0] = 2;
    m.scale[3] = 0.5f;
    AddServices(stand_ins, m);
    PutModel(1, kPositionsIn, kNormalsIn, kStripsIn);
    PutModelData(m);
    Poison(kBuffer0, 1024, 0x5C);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    EXPECT_EQ(CallGuest(ctx, game::kBuilder, Returns::kWord).v0, 0u);
    // The projected-vertex array: position 2 flagged with its fog word unclamped.
    std::vector<std::array<u32, 4>> xyzf;
    for (const auto& p : kPositionsIn) xyzf.push_back(Projected(p, 0));
    xyzf[2][3] |= 0x8000;
    for (u32 i = 0; i < 4; ++i) {
      for (u32 l = 0; l < 4; ++l) EXPECT_EQ(Get32(0x70000000 + 16 * i + 4 * l), xyzf[i][l]) << i << " " << l;
    }
    // Lit colours from 0x70000000 + 16 N: d = max(n, 0); c = d.x L1 + d.y L2 + d.z L3 + ambient, times S.
    const std::vector<std::array<u32, 4>> rgba = {{120, 20, 80, 64}, {20, 20, 30, 64}};
    for (u32 i = 0; i < 2; ++i) {
      for (u32 l = 0; l < 4; ++l) EXPECT_EQ(Get32(0x70000040 + 16 * i + 4 * l), rgba[i][l]) << i << " " << l;
    }
    ASSERT_EQ(stand_ins.Calls(game::kGifSend).size(), 1u) << "both strips fit one buffer";
    const RecordedCall& send = stand_ins.Calls(game::kGifSend)[0];
    EXPECT_EQ(send.Arg(0), kBuffer0);
    EXPECT_EQ(send.Arg(1), 31u) << "5 + 3 x 6 and 5 + 3 x 1 quadwords";
    const u32 extra = fog ? 0x300000 : 0x200000;
    std::vector<u32> expected = ExpectedStrip(kStripsIn[0], extra, xyzf, rgba, 0x5C5C5C5C);
    const std::vector<u32> second = ExpectedStrip(kStripsIn[1], extra, xyzf, rgba, 0x5C5C5C5C);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Words(send.windows[0], expected.size()), expected);
    // Word 3 of each XYZF2 quadword: the ADC bit on vertices 1, 2, 3 and 5 of strip 0 only.
    const std::vector<u32> words = Words(send.windows[0], expected.size());
    const std::vector<bool> adc = {false, true, true, true, false, true, false};
    for (size_t v = 0; v < adc.size(); ++v) {
      const size_t at = (v < 6 ? 20 + 12 * v : 20 + 12 * 6 + 20) + 8 + 3;
      EXPECT_EQ((words[at] & 0x8000) != 0, adc[v]) << "vertex " << v;
    }
    EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "the index flipped once";
    ASSERT_EQ(stand_ins.Calls(game::kSync).size(), 1u);
    ASSERT_TRUE(CallsInclude(stand_ins, {game::kLoadFog, game::kHeaderMatrices, game::kProjectFog3, game::kProject1,
                                         kColourLoad, kLightRows, kRowsLoad, game::kSync, game::kGifSend}));
    EXPECT_EQ(stand_ins.Calls(game::kHeaderMatrices)[0].Arg(0), kObject);
    EXPECT_EQ(stand_ins.Calls(game::kProject1).size(), 1u) << "rest 4: one triple, one single";
    EXPECT_EQ(stand_ins.Calls(game::kProjectFog3).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kLoadFog)[0].Sp(), kTestSp - 592);
  }
}

TEST(TexturedModel, TheMainMemoryPlacementSendsEveryStripAloneAndWaitsOnlyOnce) {
  GuestTable table;
  AddGameRow(table, game::kBuilder);
  table.Register();
  StandIns stand_ins;
  Model m;
  AddServices(stand_ins, m);
  // 4 positions and 508 normals: 512 in all, worked in main memory.
  std::vector<std::array<float, 4>> normals(508, {0, 0, 0, 0});
  normals[0] = kNormalsIn[0];
  normals[1] = kNormalsIn[1];
  PutModel(2, kPositionsIn, normals, kStripsIn);
  PutModelData(m);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject});
  CallGuest(ctx, game::kBuilder);
  // Two parts, two strips each: four sends, alternating buffers; one path wait before the first.
  const auto& sends = stand_ins.Calls(game::kGifSend);
  ASSERT_EQ(sends.size(), 4u);
  const std::vector<u64> starts = {kBuffer0, kBuffer1, kBuffer0, kBuffer1};
  const std::vector<u64> counts = {23, 8, 23, 8};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sends[i].Arg(0), starts[i]) << i;
    EXPECT_EQ(sends[i].Arg(1), counts[i]) << i;
  }
  EXPECT_EQ(stand_ins.Calls(game::kSync).size(), 1u);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  // Part 1's positions went through its own node: 16 pixels to the right.
  EXPECT_EQ(Get32(game::kScreenLarge), Projected(kPositionsIn[0], 1)[0]);
  EXPECT_EQ(Get32(0x378580), 60u) << "normal 0: 0.5 x 100 + the ambient 10";
  EXPECT_EQ(Get32(0x378580 + 16), 10u) << "normal 1 faces away: the ambient";
}

// ---- the screen test ----

struct ScreenCase {
  const char* what;
  std::array<i32, 4> entry;  // X, Y, Z, F as the projection writes them
  bool binding;              // projected in the binding group
  bool scratch;
  u32 f_after;
  bool drawn;
};

TEST(TexturedModel, TheScreenTestFlagsClampsAndCounts) {
  const ScreenCase cases[] = {
      {"window corner inside", {27168, 35168, 0, 100}, false, true, 100, true},
      {"one left of the window: counted, not flagged", {27167, 32768, 0, 100}, false, true, 100, false},
      {"X = 65536 flagged, F unclamped", {65536, 32768, 0, 5000}, false, true, 5000 | 0x8000, false},
      {"X = -16 flagged", {-16, 32768, 0, -5}, false, true, static_cast<u32>(-5) | 0x8000, false},
      {"Z = 0x1000000 flagged", {32768, 32768, 0x1000000, 0}, false, false, 0x8000, false},
      {"Z = 0xfffff8 accepted in main memory", {32768, 32768, 0xfffff8, 0}, false, false, 0, true},
      {"Z = 0xfffff8 flagged in the scratchpad's own group", {32768, 32768, 0xfffff8, 0}, false, true, 0x8000, false},
      {"Z = 0xfffff8 accepted in the binding group", {32768, 32768, 0xfffff8, 0}, true, true, 0, true},
      {"Z = -1 flagged", {32768, 32768, -1, 0}, false, false, 0x8000, false},
      {"F = -5 becomes 0", {32768, 32768, 0, -5}, false, true, 0, true},
      {"F = 4080 stays", {32768, 32768, 0, 4080}, false, true, 4080, true},
      {"F = 4081 becomes 4080", {32768, 32768, 0, 4081}, false, true, 4080, true},
      {"Y above the window", {32768, 35169, 0, 1}, false, true, 1, false},
      {"Y below the window", {32768, 30367, 0, 1}, false, true, 1, false},
  };
  for (const ScreenCase& t : cases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kBuilder);
    table.Register();
    StandIns stand_ins;
    Model m;
    AddServices(stand_ins, m);
    stand_ins.Add(game::kProject1, [t](Context& c) {
      for (u32 l = 0; l < 4; ++l) Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * l, static_cast<u32>(t.entry[l]));
    });
    std::vector<std::array<float, 4>> normals(t.scratch ? 1 : 511, {0, 0, 0, 0});
    PutModel(1, {{0, 0, 0, 1}}, normals, {{0, 0, 0, {{0, 0, 0, 0}}}}, {t.binding ? 1 : 0, 0, 0});
    PutModelData(m);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, game::kBuilder);
    const u32 work = t.scratch ? 0x70000000 : 0x358580;
    EXPECT_EQ(Get32(work + 12), t.f_after);
    for (u32 l = 0; l < 3; ++l) EXPECT_EQ(Get32(work + 4 * l), static_cast<u32>(t.entry[l])) << "X, Y, Z kept";
    EXPECT_EQ(stand_ins.Calls(kColourLoad).size(), t.drawn ? 1u : 0u);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend).size(), t.drawn ? 1u : 0u);
  }
}

TEST(TexturedModel, HiddenPartsNoPartsAndEmptyMeshesSendNothing) {
  struct Case {
    const char* what;
    u32 parts;
    bool hide;
    bool empty;
  };
  for (const Case& t : {Case{"no parts", 0, false, false}, Case{"a hidden part", 1, true, false},
                        Case{"a mesh of 0 positions", 1, false, true}}) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kBuilder);
    table.Register();
    StandIns stand_ins;
    Model m;
    AddServices(stand_ins, m);
    PutModel(1, t.empty ? std::vector<std::array<float, 4>>{} : kPositionsIn, kNormalsIn, kStripsIn);
    Put16(kObject + 4, static_cast<u16>(t.parts));
    if (t.hide) {
      Put8(kParts + 168, 1);
      Put32(kHeader + 376 + 4, 0xFFFFFFF0);  // a hidden part's mesh selection is not read
    }
    PutModelData(m);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    EXPECT_EQ(CallGuest(ctx, game::kBuilder, Returns::kWord).v0, 0u);
    EXPECT_TRUE(CallsAre(stand_ins, {game::kLoadFog, game::kHeaderMatrices}))
        << "nothing projected, lit, waited for or sent";
  }
}

// The strips drawn by the software GS, sent over the real GIF channel: a flat quad of two
// triangles, and a strip whose last vertex is clipped, so that only its first triangle is drawn.
TEST(TexturedModel, TheStripsAreDrawnOnTheGsAndATriangleTouchingAClippedVertexIsNot) {
  gslib::UseEveryRow();
  InstallDevices();
  StandIns stand_ins;
  Model m;
  m.light_col[3][0] = 200;
  m.light_col[3][1] = 100;
  m.light_col[3][2] = 50;
  AddServices(stand_ins, m, true);
  const std::vector<std::array<float, 4>> positions = {
      // clang-format off
      {-20, -20, 0, 1}, {20, -20, 0, 1}, {-20, 20, 0, 1}, {20, 20, 0, 1},
      {100, -20, 0, 1}, {-5000, -20, 0, 1}, {100, 20, 0, 1}, {140, 20, 0, 1}, {140, -20, 0, 1}};
      // clang-format on
  // The second strip's vertex 1 is clipped: its triangles 0 and 1 are not drawn, triangle 2 is.
  const std::vector<Strip> strips = {
      {0x0004, 0, 0, {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}},
      {0x0004, 0, 0, {{4, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}, {7, 0, 0, 0}, {8, 0, 0, 0}}}};
  PutModel(1, positions, {{-1, -1, -1, 0}}, strips);
  PutModelData(m);
  gs::Gs& gs = gs::TheGs();
  gs.WriteRegister(0x4c, u64{10} << 16);                                     // FRAME_1: page 0, 640 wide
  gs.WriteRegister(0x4e, u64{1} << 32 | 100);                                // ZBUF_1: no Z writes
  gs.WriteRegister(0x18, (u64{2048 - 112} * 16) << 32 | (2048 - 320) * 16);  // XYOFFSET_1
  gs.WriteRegister(0x40, u64{223} << 48 | u64{639} << 16);                   // SCISSOR_1
  gs.WriteRegister(0x47, 0x30000);                                           // TEST_1: Z always
  gs.WriteRegister(0x1a, 1);                                                 // PRMODECONT
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject});
  CallGuest(ctx, game::kBuilder);
  gs.Finish();
  const u32 colour = 0x803264C8;  // the ambient (200, 100, 50, 128)
  struct Pixel {
    u32 x, y, want;
  };
  for (const Pixel& p : {Pixel{320, 112, colour}, Pixel{302, 94, colour}, Pixel{338, 130, colour},
                         Pixel{455, 128, colour}, Pixel{380, 100, 0}, Pixel{250, 95, 0}, Pixel{290, 112, 0}}) {
    EXPECT_EQ(gs.memory.Read(0, 10, p.x, p.y, 0), p.want) << p.x << "," << p.y;
  }
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

// The mesh's first position and normal bound to a hidden part 0 whose node swaps x and y; the
// rest go through the drawing part 1's own node (the identity moved 16 to the right).
TEST(TexturedModel, TheBindingGroupUsesTheBoundPartsNodeForItsPositionsAndNormals) {
  GuestTable table;
  AddGameRow(table, game::kBuilder);
  table.Register();
  StandIns stand_ins;
  Model m;
  AddServices(stand_ins, m);
  PutModel(2, {{10, -5, 20, 1}, {10, -5, 20, 1}}, {{1, 0, 0, 0}, {1, 0, 0, 0}},
           {{0x0004, 0, 0, {{0, 0, 0, 0}, {1, 1, 0, 0}}}}, {1, 1, 0});
  PutModelData(m);
  Put8(kParts + 168, 1);  // part 0 hidden: drawn only through the binding
  const u32 node0 = kParts + 64;
  for (u32 l = 0; l < 4; ++l) {
    PutF32(node0 + 4 * l, l == 1 ? 1.0f : 0.0f);
    PutF32(node0 + 16 + 4 * l, l == 0 ? 1.0f : 0.0f);
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject});
  CallGuest(ctx, game::kBuilder);
  // Position 0 through node 0: (-5, 10, 20); position 1 through node 1: (26, -5, 20).
  EXPECT_EQ(Get32(0x70000000), (2048u - 5) * 16);
  EXPECT_EQ(Get32(0x70000004), (2048u + 10) * 16);
  EXPECT_EQ(Get32(0x70000010), (2048u + 26) * 16);
  EXPECT_EQ(Get32(0x70000014), (2048u - 5) * 16);
  // Normal 0 lit through node 0 (light 2: 50 green), normal 1 through node 1 (light 1: 100 red).
  const std::vector<u32> c0 = {10, 70, 30, 128}, c1 = {110, 20, 30, 128};
  for (u32 l = 0; l < 4; ++l) {
    EXPECT_EQ(Get32(0x70000020 + 4 * l), c0[l]) << l;
    EXPECT_EQ(Get32(0x70000030 + 4 * l), c1[l]) << l;
  }
  const auto& rows = stand_ins.Calls(kLightRows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Arg(2), node0);
  EXPECT_EQ(rows[1].Arg(2), kParts + 256 + 64);
  EXPECT_EQ(stand_ins.Calls(game::kProject1).size(), 2u) << "one in the binding group, one left over";
  EXPECT_TRUE(stand_ins.Calls(game::kProjectFog3).empty());
}

// ---- against the independent model of the VU0 arithmetic ----

std::vector<u32> HexWords(std::istringstream& in, size_t n) {
  std::vector<u32> out(n);
  for (u32& w : out) in >> std::hex >> w;
  return out;
}

// The projection matrix built from the node and world-to-screen matrices, and every normal's
// colour, each operation rounded as VU0 rounds it, from textured_model.py.
TEST(TexturedModel, ProjectionMatrixAndColoursMatchTheModelOfTheVu0Arithmetic) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_000/textured_model.py";
  int status = -1;
  const std::string text = CommandOutput("python3 " + script + " 103 60 2>&1", &status);
  ASSERT_EQ(status, 0) << text;
  std::istringstream lines(text);
  std::string line;
  int cases = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("case ", 0) != 0) continue;
    const int count = std::stoi(line.substr(5));
    std::map<std::string, std::vector<u32>> v;
    std::vector<std::pair<std::vector<u32>, std::vector<u32>>> normals;
    while (std::getline(lines, line) && line != "end") {
      std::istringstream in(line);
      std::string name;
      in >> name;
      if (name == "n") {
        const std::vector<u32> n = HexWords(in, 4);
        normals.emplace_back(n, HexWords(in, 4));
      } else {
        const size_t words = name == "rows" ? 12 : name == "s" ? 4 : 16;
        v[name] = HexWords(in, words);
      }
    }
    SCOPED_TRACE(cases);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kBuilder);
    table.Register();
    StandIns stand_ins;
    Model m;
    AddServices(stand_ins, m);
    std::vector<std::array<float, 4>> ns;
    for (const auto& [n, c] : normals) {
      std::array<float, 4> f;
      for (u32 l = 0; l < 4; ++l) std::memcpy(&f[l], &n[l], 4);
      ns.push_back(f);
    }
    PutModel(1, {{0, 0, 0, 1}}, ns, {{0x0004, 0, 0, {{0, 0, 0, 0}}}});
    PutModelData(m);
    for (u32 i = 0; i < 16; ++i) {
      Put32(game::kViewProjectionMatrix + 4 * i, v["g"][i]);
      Put32(kParts + 64 + 4 * i, v["m"][i]);
      Put32(0x433730 + 4 * (i % 4), v["s"][i % 4]);
    }
    const std::vector<u32> rows = v["rows"], cols = v["cols"];
    stand_ins.Add(game::kHeaderMatrices, [cols](Context& c) {
      for (u32 i = 0; i < 16; ++i) Put32(static_cast<u32>(c.gpr[lifted::kA2]) + 4 * i, cols[i]);
    });
    stand_ins.Add(kLightRows, [rows](Context& c) {
      for (u32 i = 0; i < 12; ++i) Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * i, rows[i]);
    });
    std::vector<u32> projection;
    stand_ins.Add(game::kProject1, [&projection](Context& c) {
      for (u32 r = 1; r <= 4; ++r) projection.insert(projection.end(), c.vf[r].u, c.vf[r].u + 4);
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
      for (u32 l = 0; l < 4; ++l) Put32(out + 4 * l, l < 2 ? 32768 : 0);  // drawable, inside the window
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, game::kBuilder);
    EXPECT_EQ(projection, v["p"]);
    for (int j = 0; j < count; ++j) {
      for (u32 l = 0; l < 4; ++l) {
        EXPECT_EQ(Get32(0x70000010 + 16 * j + 4 * l), normals[j].second[l]) << "normal " << j << " lane " << l;
      }
    }
    ++cases;
  }
  EXPECT_EQ(cases, 60);
}

// ---- placement, buffer fit and the part count ----

// A projection that leaves every vertex drawable and inside the window.
void ProjectInside(StandIns& s) {
  auto inside = [](u32 out) {
    for (u32 l = 0; l < 4; ++l) Put32(out + 4 * l, l < 2 ? 32768 : 0);
  };
  s.Add(game::kProject1, [inside](Context& c) { inside(static_cast<u32>(c.gpr[lifted::kA0])); });
  s.Add(game::kProjectFog3, [inside](Context& c) {
    for (unsigned r : {lifted::kA0, lifted::kA1, lifted::kA2}) inside(static_cast<u32>(c.gpr[r]));
  });
}

TEST(TexturedModel, PositionsPlusNormalsBelow512AreWorkedInTheScratchpad) {
  struct Case {
    u32 n, nn;
    u32 colours;
  };
  for (const Case& t : {Case{300, 211, 0x70000000 + 16 * 300}, Case{300, 212, 0x378580}, Case{100, 1, 0x70000640}}) {
    SCOPED_TRACE(std::to_string(t.n) + " + " + std::to_string(t.nn));
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kBuilder);
    table.Register();
    StandIns stand_ins;
    Model m;
    AddServices(stand_ins, m);
    ProjectInside(stand_ins);
    std::vector<std::array<float, 4>> normals(t.nn, {-1, -1, -1, 0});
    PutModel(1, std::vector<std::array<float, 4>>(t.n, {0, 0, 0, 1}), normals, {{0x0004, 0, 0, {{0, 0, 0, 0}}}});
    PutModelData(m);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, game::kBuilder);
    const std::vector<u32> ambient = {10, 20, 30, 128};
    for (u32 l = 0; l < 4; ++l) {
      EXPECT_EQ(Get32(t.colours + 16 * (t.nn - 1) + 4 * l), ambient[l]) << "the last colour, lane " << l;
    }
    const bool scratch = t.n + t.nn < 512;
    ASSERT_FALSE(stand_ins.Calls(game::kProjectFog3).empty());
    EXPECT_EQ(stand_ins.Calls(game::kProjectFog3)[0].Arg(0), scratch ? 0x70000000u : 0x358580u);
  }
}

TEST(TexturedModel, AStripIsAppendedOnlyWhileItsPacketFits4096Bytes) {
  // A first strip of 19 vertices fills 992 bytes; a next one of 63 (992 + 3024 = 4016 < 4017)
  // is appended, one of 64 (4064) makes the first be sent alone.
  for (const u32 next : {63u, 64u}) {
    SCOPED_TRACE(next);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kBuilder);
    table.Register();
    StandIns stand_ins;
    Model m;
    AddServices(stand_ins, m);
    ProjectInside(stand_ins);
    std::vector<Vertex> a(19, {0, 0, 0, 0}), b(next, {0, 0, 0, 0});
    PutModel(1, {{0, 0, 0, 1}}, {{0, 0, 0, 0}}, {{0x0004, 0, 0, a}, {0x0004, 0, 0, b}});
    PutModelData(m);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, game::kBuilder);
    const auto& sends = stand_ins.Calls(game::kGifSend);
    if (next == 63) {
      ASSERT_EQ(sends.size(), 1u);
      EXPECT_EQ(sends[0].Arg(1), (992u + 80 + 48 * 63) / 16);
      EXPECT_EQ(Get32(game::kBufferIndex), 1u);
    } else {
      ASSERT_EQ(sends.size(), 2u);
      EXPECT_EQ(sends[0].Arg(0), kBuffer0);
      EXPECT_EQ(sends[0].Arg(1), 992u / 16);
      EXPECT_EQ(sends[1].Arg(0), kBuffer1);
      EXPECT_EQ(sends[1].Arg(1), (80u + 48 * 64) / 16);
      EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    }
    EXPECT_EQ(stand_ins.Calls(game::kSync).size(), 1u);
  }
}

TEST(TexturedModel, ThePartCountIsReadAgainAfterEveryPart) {
  GuestTable table;
  AddGameRow(table, game::kBuilder);
  table.Register();
  StandIns stand_ins;
  Model m;
  AddServices(stand_ins, m);
  ProjectInside(stand_ins);
  PutModel(2, {{0, 0, 0, 1}}, {{0, 0, 0, 0}}, {{0x0004, 0, 0, {{0, 0, 0, 0}}}});
  Put16(kObject + 4, 1);
  PutModelData(m);
  // While the first part is lit, the object grows a second part.
  stand_ins.Add(kColourLoad, [](Context& c) {
    LoadRows(c, 8, static_cast<u32>(c.gpr[lifted::kA0]), 4);
    Put16(kObject + 4, 2);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject});
  CallGuest(ctx, game::kBuilder);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend).size(), 2u) << "both parts drawn";
  EXPECT_EQ(stand_ins.Calls(game::kHeaderMatrices).size(), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
