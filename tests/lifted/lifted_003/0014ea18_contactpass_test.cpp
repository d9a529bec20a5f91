// Tests of the per-frame contact pass (generated/guest/lifted_003/0014ea18.cpp), a chain with the
// game's own record tests (segment and sphere against an upright cylinder, point against an
// effect segment), block pre-tests, segment-triangle test and vector routines, and recording
// stand-ins for the effects' contact handlers. Effect records start filled with 0x5A so that
// every byte the pass writes shows; the records' upright cylinders have r = 1 and h = 2 (y from
// 0 up to -2), and the segments run through their axes at mid-height or stay tens of units
// away, so each contact and miss follows from the geometry by hand. Sphere distances use radii
// and coordinates exact in binary (0.75 + 0.5 = 1.25, 1.25^2 = 1.5625).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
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

constexpr u32 kPass = 0x0014F260;
constexpr u32 kHeader = 0x00710000, kBodies = 0x00720000, kEffects = 0x00790000, kDesc = 0x007A0000;
constexpr u32 kBlocks = 0x00730000, kBounds = 0x00740000, kMeshes = 0x00750000, kVerts = 0x00760000;
constexpr u32 kStrips = 0x00770000, kBuffer = 0x70000100;
constexpr u32 kHandler[4] = {0x00500000, 0x00500100, 0x00500200, 0x00500300};

struct Effect {
  u8 flags;
  float s[3], d[3];
  float len = 10;
  i8 owner_kind = 0, owner_index = 0;
  float scale = 0;
  bool descriptor = false;
  u32 handler = 0;
};

u32 EffectAt(int i) { return kEffects + 256 * static_cast<u32>(i); }

void PutEffects(const std::vector<Effect>& effects) {
  Put32(game::kDrawCount, static_cast<u32>(effects.size()));
  PutF32(kDesc + 152, 1.0f);
  for (size_t i = 0; i < effects.size(); ++i) {
    const Effect& e = effects[i];
    const u32 a = EffectAt(static_cast<int>(i));
    Poison(a, 256, 0x5A);
    Put32(game::kDrawList + 4 * static_cast<u32>(i), a);
    PutRecord(a, {F32(20, e.len), U8(40, e.flags), U8(44, static_cast<u8>(e.owner_kind)),
                  U8(45, static_cast<u8>(e.owner_index)), U32(68, e.descriptor ? kDesc : 0), F32(96, e.d[0]),
                  F32(100, e.d[1]), F32(104, e.d[2]), F32(108, 0), F32(128, e.s[0]), F32(132, e.s[1]),
                  F32(136, e.s[2]), F32(140, 1), F32(160, e.scale), U32(252, e.handler)});
  }
}

struct Cylinder {
  float x, y, z;
  u16 flags = 0;
};

void PutRecords(const std::vector<Cylinder>& objects, const std::vector<Cylinder>& bodies, u16 blocks = 0) {
  Put32(game::kMachineCount, static_cast<u32>(objects.size()));
  for (size_t i = 0; i < objects.size(); ++i) {
    const u32 o = game::kMachines + 384 * static_cast<u32>(i);
    PutRecord(o, {F32(16, objects[i].x), F32(20, objects[i].y), F32(24, objects[i].z), F32(28, 1), F32(212, 1),
                  F32(216, 2)});
  }
  Put32(game::kStageData, kHeader);
  Put32(game::kBodyTableWord, kBodies);
  Put16(kHeader + 0, blocks);
  Put16(kHeader + 4, static_cast<u16>(bodies.size()));
  for (size_t i = 0; i < bodies.size(); ++i) {
    const u32 b = kBodies + 384 * static_cast<u32>(i);
    PutRecord(b, {U16(2, bodies[i].flags), F32(16, bodies[i].x), F32(20, bodies[i].y), F32(24, bodies[i].z),
                  F32(28, 1), F32(212, 1), F32(216, 2)});
  }
}

// The game's data words the record, block and triangle tests read.
void PutData() {
  PutF32(0x0043DCE4, -0.001f);
  PutF32(0x0043DCE8, 0.001f);
  PutF32(0x004408BC, 0.0f);
  PutF32(game::kSphereEndBound, 0.0f);
  PutF32(game::kBandLow, -0.001f);
  PutF32(game::kBandHigh, 0.001f);
  PutF32(game::kRayLowerBound, 0.0f);
}

struct Pass {
  u32 frame;                 // the pass's sp
  std::vector<u32> heads;    // the pass's own loop heads, in order
  std::vector<RecordedCall> handlers;
  std::map<u32, std::vector<u32>> ras;  // return addresses of the calls to each recorded routine
};

Pass RunPass(std::initializer_list<u32> recorded = {}) {
  GuestTable table;
  for (u32 a : {kPass, game::kCopyQuadword, game::kLoadMatrixRegisters, game::kAdd, game::kVectorSub, game::kScale,
                game::kNorm, game::kSegmentTest, game::kCylinderSphere, game::kPointSegment, game::kCircle,
                game::kSphere, game::kCrossing}) {
    AddGameRow(table, a);
  }
  table.Register();
  PutData();
  StandIns s;
  for (u32 h : kHandler) s.Add(h);
  for (u32 a : recorded) s.Add(a, [a](Context& c) { GameFunction(a)(c); });
  Context ctx = NewGuestContext();
  ctx.fpr[22] = Bits(1.0f);  // the end threshold the point against segment test reads
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  LoopHeads heads(ctx);
  CallGuest(ctx, kPass);
  Pass p{sp - 2880, {}, {}, {}};
  for (u32 h : heads.Heads()) {
    if (h >= 0x14F260 && h < 0x14FD38) p.heads.push_back(h);
  }
  // Handler calls in the order they were made.
  std::map<u32, size_t> next;
  for (u32 a : s.Order()) {
    if (a >= kHandler[0] && a <= kHandler[3]) p.handlers.push_back(s.Calls(a)[next[a]++]);
  }
  for (u32 a : recorded) {
    for (const RecordedCall& c : s.Calls(a)) p.ras[a].push_back(c.Ra());
  }
  return p;
}

// The bytes of effect i with the given bytes changed.
std::vector<u8> Edited(const std::vector<u8>& before, std::initializer_list<std::pair<u32, u8>> edits) {
  std::vector<u8> v = before;
  for (const auto& [offset, value] : edits) v[offset] = value;
  return v;
}

std::vector<u8> WithFloat(std::vector<u8> v, u32 offset, float f) {
  const u32 b = Bits(f);
  for (u32 k = 0; k < 4; ++k) v[offset + k] = static_cast<u8>(b >> (8 * k));
  return v;
}

TEST(ContactPassTest, ObjectsAndBodies) {
  // Objects: 0 at the origin, 1 at x = 50. Bodies: 0 at the origin (object 0's namesake), 1 at
  // z = 10 left out by its flags, 2 at z = 20.
  PutRecords({{0, 0, 0}, {50, 0, 0}}, {{0, 0, 0}, {0, 0, 10, 0x0020}, {0, 0, 20}});
  PutEffects({
      // e0: plain, along z through object 0, bodies 0, (1) and 2: the last contact is body 2.
      {0x01, {0, -1, -5}, {0, 0, 1}, 30},
      // e1: plain, owned by object 0, along x through object 0 and body 0: only body 0 counts.
      {0x01, {-5, -1, 0}, {1, 0, 0}, 10, 2, 0},
      // e2: sphere mode, Rc = 0.5, 1.2 from object 1's axis (< r + Rc): its handler is told.
      {0x05, {50, -1, 1.2f}, {1, 0, 0}, 10, 0, 0, 0.5f, true, kHandler[0]},
      // e3: sphere mode but not taking part (no 0x01): never tested.
      {0x04, {0, -1, 0}, {1, 0, 0}, 10, 0, 0, 0.5f, true, kHandler[1]},
      // e4: sphere mode without a handler, inside object 0: skipped.
      {0x05, {0, -1, 0}, {1, 0, 0}, 10, 0, 0, 0.5f, true, 0},
      // e5: plain, along x at z = 10: only the left-out body 1 lies there.
      {0x01, {-5, -1, 10}, {1, 0, 0}, 10},
  });
  std::vector<std::vector<u8>> before;
  for (int i = 0; i < 6; ++i) before.push_back(GetBytes(EffectAt(i), 256));
  const Pass p = RunPass({game::kSegmentTest, game::kCylinderSphere});
  // Plain hits: HitIndex, HitState 1, ContactFlags 0, HitKind.
  EXPECT_EQ(GetBytes(EffectAt(0), 256), Edited(before[0], {{40, 0}, {41, 1}, {46, 1}, {47, 2}}));
  EXPECT_EQ(GetBytes(EffectAt(1), 256), Edited(before[1], {{40, 0}, {41, 1}, {46, 1}, {47, 0}}));
  for (int i = 2; i < 6; ++i) EXPECT_EQ(GetBytes(EffectAt(i), 256), before[i]) << "effect " << i;
  ASSERT_EQ(p.handlers.size(), 1u);
  EXPECT_EQ(p.handlers[0].address, kHandler[0]);
  EXPECT_EQ(p.handlers[0].Arg(0), EffectAt(2));
  EXPECT_EQ(p.handlers[0].Arg(1), 2u);
  EXPECT_EQ(p.handlers[0].Arg(2), 1u);
  EXPECT_EQ(p.handlers[0].Ra(), 0x14F3D0u);
  // Segment tests: objects 0, 1 for e0, e5 and object 1 for e1 (owner); bodies 0, 2 for e0, e1, e5.
  EXPECT_EQ(p.ras.at(game::kSegmentTest), (std::vector<u32>{0x14F3F0, 0x14F3F0, 0x14F3F0, 0x14F3F0, 0x14F3F0, 0x14F560,
                                                 0x14F560, 0x14F560, 0x14F560, 0x14F560, 0x14F560}));
  // Sphere tests: e2 against objects 0 and 1 and bodies 0 and 2.
  EXPECT_EQ(p.ras.at(game::kCylinderSphere), (std::vector<u32>{0x14F3B0, 0x14F3B0, 0x14F520, 0x14F520}));
  EXPECT_EQ(GetF32(0x70000058), 0.5f) << "e4's Rc, the last stored (phase D)";
  // Loop heads: 6 listed; 2 objects x 5 listed; 3 bodies, 2 tested x 5; e2 against the other 4.
  std::vector<u32> heads(6, 0x14F2B8);
  for (int i = 0; i < 2; ++i) {
    heads.push_back(0x14F300);
    heads.insert(heads.end(), 5, 0x14F340);
  }
  for (int i = 0; i < 3; ++i) {
    heads.push_back(0x14F448);
    if (i != 1) heads.insert(heads.end(), 5, 0x14F4B0);
  }
  for (int i = 0; i < 5; ++i) {
    heads.push_back(0x14F5B8);
    if (i == 2) heads.insert(heads.end(), 5, 0x14F620);
  }
  heads.insert(heads.end(), 6, 0x14F730);
  EXPECT_EQ(p.heads, heads);
}

TEST(ContactPassTest, EffectAgainstEffect) {
  PutRecords({}, {});
  PutEffects({
      // clang-format off
      {0x05, {0, 0, 0}, {1, 0, 0}, 10, 0, 0, 0.75f, true, kHandler[0]},      // A, Re = 0.75
      {0x05, {1, 0, 0}, {1, 0, 0}, 10, 0, 0, 0.5f, true, kHandler[1]},       // B: 1 from A < 1.25
      {0x05, {0, 0, 1.25f}, {1, 0, 0}, 10, 0, 0, 0.5f, true, kHandler[2]},   // C: exactly 1.25 from A
      {0x01, {0, -5, -0.5f}, {0, 1, 0}, 10},                                  // P: plain, 0.25 (squared) from A
      {0x05, {0, 0, 0}, {1, 0, 0}, 10, 0, 0, 1.0f, false, kHandler[3]},      // D: no descriptor
      // clang-format on
  });
  std::vector<std::vector<u8>> before;
  for (int i = 0; i < 5; ++i) before.push_back(GetBytes(EffectAt(i), 256));
  const Pass p = RunPass({game::kPointSegment, game::kVectorSub});
  struct Call {
    u32 handler;
    int e, g;
  } const expected[] = {{kHandler[0], 0, 1}, {kHandler[0], 0, 3}, {kHandler[1], 1, 0}};
  ASSERT_EQ(p.handlers.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.handlers[i].address, expected[i].handler);
    EXPECT_EQ(p.handlers[i].Arg(0), EffectAt(expected[i].e));
    EXPECT_EQ(p.handlers[i].Arg(1), 3u);
    EXPECT_EQ(p.handlers[i].Arg(2), EffectAt(expected[i].g));
    EXPECT_EQ(p.handlers[i].Ra(), 0x14F6ACu);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetBytes(EffectAt(i), 256), before[i]) << "effect " << i;
  // A, B and C each meet the plain P once and the other two spheres through the difference.
  EXPECT_EQ(p.ras.at(game::kPointSegment), (std::vector<u32>(3, 0x14F6C8)));
  const std::vector<u32>& subs = p.ras.at(game::kVectorSub);  // also the point against segment test's own
  EXPECT_EQ(std::count(subs.begin(), subs.end(), 0x14F668u), 6);
  EXPECT_EQ(GetF32(0x70000058), 0.5f) << "B's Rg, the last stored";
  std::vector<u32> heads(5, 0x14F2B8);
  for (int i = 0; i < 5; ++i) {
    heads.push_back(0x14F5B8);
    if (i < 3) heads.insert(heads.end(), 5, 0x14F620);
  }
  heads.insert(heads.end(), 5, 0x14F730);
  EXPECT_EQ(p.heads, heads);
}

// The stage: block 0 left out by its flags, block 1 with 3 vertices, blocks 2 and 3 a square
// (-2 .. 2 in x and y, one strip of 4 entries: triangles (v0, v1, v2) and (v1, v2, v3)) at z = 5
// and z = 3, the first with a fifth vertex (9, 9) that only the transform sees.
void PutStage() {
  Put32(game::kObjectTableWord, kBlocks);
  const float z[4] = {5, 5, 5, 3};
  const u32 vertices[4] = {5, 3, 5, 4};
  const u8 attribute[4][2] = {{0x11, 0x12}, {0x11, 0x12}, {0x21, 0x22}, {0x31, 0x32}};
  const float v[5][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}, {9, 9}};
  for (u32 k = 0; k < 5; ++k) PutRecord(kVerts + 16 * k, {F32(0, v[k][0]), F32(4, v[k][1]), F32(8, 0), F32(12, 1)});
  for (u32 i = 0; i < 4; ++i) {
    const u32 b = kBlocks + 384 * i, bounds = kBounds + 64 * i, mesh = kMeshes + 16 * i, strip = kStrips + 0x100 * i;
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, z[i], 1};
    Put16(b + 2, i == 0 ? 0x0002 : 0);
    for (u32 k = 0; k < 16; ++k) PutF32(b + 64 + 4 * k, m[k]);
    Put32(b + 184, mesh);
    Put32(b + 192, bounds);
    PutF32(b + 328, -2);
    PutF32(b + 332, 2);
    PutRecord(bounds, {F32(16, 0), F32(20, 0), F32(24, z[i]), F32(28, 3), F32(52, 3)});
    PutRecord(mesh, {U32(0, 1), U32(4, strip), U32(8, kVerts), U32(12, vertices[i])});
    Put16(strip, 4);
    for (u32 e = 0; e < 4; ++e) {
      Put32(strip + 32 + 16 * e, kBuffer + 16 * e);
      Put16(strip + 32 + 16 * e + 12, e < 2 ? attribute[i][e] : 0);
    }
  }
}

TEST(ContactPassTest, EffectSegmentsAgainstTheStage) {
  PutRecords({}, {}, 4);
  PutStage();
  PutEffects({
      {0x0A, {-0.5f, -0.5f, 0}, {0, 0, 1}, 10},  // S: stage test, shortened: block 2 at 5, block 3 at 3
      {0x02, {0.5f, 0.5f, 0}, {0, 0, 1}, 10},    // N: stage test: block 2 (second triangle), then out
      {0x01, {0, 0, 0}, {0, 0, 1}, 10},          // X: no stage test
      {0x02, {100, 0, 0}, {0, 0, 1}, 10},        // F: far from every block
  });
  Poison(kBuffer, 0x60);
  std::vector<std::vector<u8>> before;
  for (int i = 0; i < 4; ++i) before.push_back(GetBytes(EffectAt(i), 256));
  const Pass p = RunPass({game::kCircle, game::kSphere, game::kCrossing, game::kLoadMatrixRegisters});
  // S: HitState 2, the attribute of block 3's first triangle, block 3, the length cut to 3.
  std::vector<u8> s = WithFloat(Edited(before[0], {{41, 2}, {42, 0x31}, {62, 3}, {63, 0}}), 20, 3.0f);
  EXPECT_EQ(GetBytes(EffectAt(0), 256), s);
  EXPECT_EQ(GetBytes(EffectAt(1), 256), Edited(before[1], {{40, 0}, {41, 2}, {42, 0x22}, {62, 2}, {63, 0}}));
  EXPECT_EQ(GetBytes(EffectAt(2), 256), before[2]);
  EXPECT_EQ(GetBytes(EffectAt(3), 256), before[3]);
  // Blocks 0 and 1 reach no test; block 2 culls S, N and F, block 3 S and F (N is out).
  EXPECT_EQ(p.ras.at(game::kCircle), (std::vector<u32>(5, 0x14F888)));
  EXPECT_EQ(p.ras.at(game::kSphere), (std::vector<u32>(3, 0x14F954)));
  EXPECT_EQ(p.ras.at(game::kLoadMatrixRegisters), (std::vector<u32>(2, 0x14F998)));
  EXPECT_EQ(p.ras.at(game::kCrossing), (std::vector<u32>(4, 0x14FC78)));
  // The work area: the candidates, their count, the block count, the clear flags of block 3.
  EXPECT_EQ(Get32(p.frame + 624), EffectAt(0));
  EXPECT_EQ(Get32(p.frame + 628), EffectAt(1));
  EXPECT_EQ(Get32(p.frame + 632), EffectAt(3));
  EXPECT_EQ(Get32(p.frame + 2680), 3u);
  EXPECT_EQ(Get32(p.frame + 2676), 4u);
  EXPECT_EQ(GetBytes(p.frame + 112, 3), (std::vector<u8>{0, 1, 1}));
  // The scratchpad: S's start, the length and half-length it was tested with in block 3, block
  // 3's four vertices over block 2's five.
  EXPECT_EQ(GetF32(0x70000010), -0.5f);
  EXPECT_EQ(GetF32(0x70000018), 0.0f);
  EXPECT_EQ(GetF32(0x70000058), 5.0f);
  EXPECT_EQ(GetF32(0x70000060), 2.5f);
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(GetF32(kBuffer + 16 * k + 8), k < 4 ? 3.0f : 5.0f) << "vertex " << k;
  }
  // clang-format off
  const std::vector<u32> heads = {
      0x14F2B8, 0x14F2B8, 0x14F2B8, 0x14F2B8, 0x14F5B8, 0x14F730, 0x14F730, 0x14F730, 0x14F730,
      0x14F798, 0x14F798,                                               // blocks 0 and 1
      0x14F798, 0x14F7F0, 0x14F7F0, 0x14F7F0, 0x14F9B0, 0x14FA48,       // block 2: cull, transform
      0x14FAB0, 0x14FB50, 0x14FB60, 0x14FAB0, 0x14FB50, 0x14FB60, 0x14FB60, 0x14FAB0,
      0x14F798, 0x14F7F0, 0x14F7F0, 0x14F7F0, 0x14F9B0,                 // block 3
      0x14FAB0, 0x14FB50, 0x14FB60, 0x14FAB0, 0x14FAB0,
  };
  // clang-format on
  EXPECT_EQ(p.heads, heads);
}

TEST(ContactPassTest, EmptyListStillWalksTheRecords) {
  PutRecords({{0, 0, 0}, {3, 4, 5}}, {{7, 8, 9}, {0, 0, 0, 0x0002}});
  Put32(game::kDrawCount, 0);
  GuestTable table;
  for (u32 a : {kPass, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kCopyQuadword, [](Context& c) { GameFunction(game::kCopyQuadword)(c); });
  s.Strict({kPass});
  Context ctx = NewGuestContext();
  const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 2880;
  LoopHeads heads(ctx);
  CallGuest(ctx, kPass);
  const auto& copies = s.Calls(game::kCopyQuadword);
  ASSERT_EQ(copies.size(), 3u);
  const u32 from[3] = {game::kMachines + 16, game::kMachines + 384 + 16, kBodies + 16};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(copies[i].Arg(0), frame + 16);
    EXPECT_EQ(copies[i].Arg(1), from[i]);
    EXPECT_EQ(copies[i].Ra(), i < 2 ? 0x14F31Cu : 0x14F488u);
  }
  EXPECT_EQ(GetF32(frame + 16), 7.0f) << "ProbePosition: body 0's";
  EXPECT_EQ(Get32(frame + 2680), 0u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x14F300, 0x14F300, 0x14F448, 0x14F448}));
}

}  // namespace
