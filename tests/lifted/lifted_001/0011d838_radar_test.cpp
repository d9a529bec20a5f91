// The radar of generated/guest/lifted_001/0011d838.cpp: the model update (candidates, filters,
// range, the 127 limit, the heading-frame offsets), the range test, the blip colour and placement,
// the outline clips and the mapping of a clipped edge. The math callees (copies, vector routines,
// the flat distance, the rotation) are the game's own in the chain tests; the expected values are
// small exact numbers worked from the routines' rules, so float rounding cannot hide in
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kMachine1 = 0x2BB8F0 + 14560;

// The base matrix: rows (0,0,1,0), (0,2,0,0), (-1,0,0,0), (0,0,0,1), and the heading wrap
// literals a = 0, b = 8, so that a yaw of 0 gives a rotation of 0 and R is the base itself.
void LayBase() {
  PutVec(game::kBaseMatrix, 0, 0, 1, 0);
  PutVec(game::kBaseMatrix + 16, 0, 2, 0, 0);
  PutVec(game::kBaseMatrix + 32, -1, 0, 0, 0);
  PutVec(game::kBaseMatrix + 48, 0, 0, 0, 1);
  PutF32(0x43D6C4, 0.0f);
  PutF32(0x43D6C8, 8.0f);
}

// The machine of player 0 at (10, 5, 20, 1), yaw 0.
void LayPlayer(u8 filter) {
  PutVec(game::kMachine0 + 0x50, 10, 5, 20, 1);
  PutF32(game::kMachine0 + 0x64, 0.0f);
  Put8(game::kMachine0 + 0x7A8, filter);
}

// The rotation stood in for: a rotation by 0, the matrix at a1 copied to a0 (the game's rotation
// takes its sine from game data that these tests do not lay).
void RotateByZero(StandIns& stand_ins) {
  stand_ins.Add(game::kRotateY, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 n = 0; n < 64; n += 4) Put32(to + n, Get32(from + n));
  });
}

struct Expected {
  u32 kind;
  float distance;
  float x, y, z, w;
};

// The offset D × R with R the base above: (-D.z, 2 D.y, D.x, D.w).
void ExpectList(const std::vector<Expected>& want) {
  ASSERT_EQ(static_cast<i32>(Get32(game::kBlipCounts)), static_cast<i32>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const u32 b = game::kBlipLists + 48 * static_cast<u32>(i);
    const Expected& e = want[i];
    EXPECT_EQ(Get32(b + 16), e.kind);
    EXPECT_EQ(GetF32(b + 20), e.distance);
    EXPECT_EQ(GetF32(b), e.x);
    EXPECT_EQ(GetF32(b + 4), e.y);
    EXPECT_EQ(GetF32(b + 8), e.z);
    EXPECT_EQ(GetF32(b + 12), e.w);
    const float dx = e.x - 10, dy = e.y - 5, dz = e.z - 20;
    EXPECT_EQ(GetF32(b + 32), -dz);
    EXPECT_EQ(GetF32(b + 36), 2 * dy);
    EXPECT_EQ(GetF32(b + 40), dx);
    EXPECT_EQ(GetF32(b + 44), e.w);
  }
}

u32 Body(FixtureHeap& heap, u16 flags2, u16 flags140, float x, float y, float z) {
  const u32 b = heap.Record(160, {U16(2, flags2), U16(140, flags140)});
  PutVec(b + 16, x, y, z, 1);
  return b;
}

// Candidates of every kind around the machine, range 10 (3-4-5 distances).
struct ModelScene {
  FixtureHeap heap;
  void Lay(u8 filter) {
    LayBase();
    LayPlayer(filter);
    Put32(game::kMachineCount, 2);
    const u32 other_body = Body(heap, 0x0001, 0, 0, 0, 0);  // flag word +2 is not tested for machines
    Put32(kMachine1 + 0xC44, other_body);
    PutVec(kMachine1 + 0x50, 13, 100, 24, 1);  // distance 5
    Put32(game::kMachine0 + 0xC44, Body(heap, 0, 0, 0, 0, 0));
    struct Unit {
      u8 b90;
      u16 f2, f140;
      float x, y, z;
    };
    // clang-format off
    const Unit units[] = {
        {0x80, 0, 0, 13, 0, 24},        // 0: hidden unit
        {0, 0x0001, 0, 13, 0, 24},      // 1: body flag 0x0001
        {0, 0x0004, 0, 13, 0, 24},      // 2: body flag 0x0004
        {0, 0, 0x4000, 13, 0, 24},      // 3: flag 0x4000
        {0, 0, 0x0400, 7, 0, 16},       // 4: needs filter 0x08, distance 5
        {0, 0, 0x0200, 16, 0, 28},      // 5: needs filter 0x04, distance 10 (= range)
        {0, 0, 0, 21, 0, 20},           // 6: distance 11, out of range
        {0, 0, 0, 10, -300, 20},        // 7: straight below, distance 0
    };
    // clang-format on
    const u32 stage = heap.Record(0x200, {U16(4, 8)});
    Put32(game::kStageData, stage);
    for (u32 k = 0; k < 8; ++k) {
      const Unit& u = units[k];
      PutRecord(game::kUnitRecords + 384 * k, {U8(90, u.b90), U32(0, Body(heap, u.f2, u.f140, u.x, u.y, u.z))});
    }
    struct Model {
      u8 cls;
      i8 owner;
      float x, z;
    };
    // clang-format off
    const Model models[] = {
        {0x20, 1, 4, 12},    // class 0x20: needs filter 0x01, distance 10
        {0x80, 0, 13, 24},   // owned by the player: never
        {0x80, 1, 7, 24},    // another owner's: distance 5
        {0x01, 1, 13, 24},   // neither class bit
    };
    // clang-format on
    Put32(game::kDrawCount, 4);
    for (u32 j = 0; j < 4; ++j) {
      const u32 e = heap.Record(160, {U8(2, models[j].cls), U8(45, static_cast<u8>(models[j].owner))});
      PutVec(e + 128, models[j].x, 7, models[j].z, 1);
      Put32(game::kDrawList + 4 * j, e);
    }
  }
};

void RunModel(u32 p, float range) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {p});
  SetFloatArg(ctx, 0, range);
  CallGuest(ctx, 0x0011EAE0);
}

TEST(RadarModel, FiltersRangeAndHeadingFrame) {
  struct Case {
    u8 filter;
    std::vector<Expected> want;
  };
  const Expected machine{2, 5, 13, 100, 24, 1};
  const Expected unit4{1, 5, 7, 0, 16, 1}, unit5{1, 10, 16, 0, 28, 1}, unit7{1, 0, 10, -300, 20, 1};
  const Expected model0{1, 10, 4, 7, 12, 1}, model2{1, 5, 7, 7, 24, 1};
  const Case cases[] = {
      {0x00, {machine, unit7, model2}},
      {0x04, {machine, unit5, unit7, model2}},
      {0x08, {machine, unit4, unit7, model2}},
      {0x0D, {machine, unit4, unit5, unit7, model0, model2}},
  };
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  ModelScene scene;
  scene.Lay(0);
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.filter));
    Put8(game::kMachine0 + 0x7A8, k.filter);
    Put32(game::kBlipCounts, 99);
    RunModel(0, 10.0f);
    ExpectList(k.want);
  }
}

// A machine whose byte +0x1e is set stays off, and the player's own machine never shows: from
// player 1's side the list holds machine 0 (kind 2) only when its byte is clear.
TEST(RadarModel, OwnAndHiddenMachinesStayOff) {
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  FixtureHeap heap;
  LayBase();
  Put32(game::kMachineCount, 2);
  Put32(game::kMachine0 + 0xC44, Body(heap, 0, 0, 0, 0, 0));
  Put32(kMachine1 + 0xC44, Body(heap, 0, 0, 0, 0, 0));
  PutVec(game::kMachine0 + 0x50, 3, 0, 4, 1);
  PutVec(kMachine1 + 0x50, 0, 0, 0, 1);
  Put32(game::kStageData, heap.Record(16));
  Put32(game::kDrawCount, 0);
  for (u8 hidden : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(hidden));
    Put8(game::kMachine0 + 0x1E, hidden);
    RunModel(1, 10.0f);
    const u32 b1 = game::kBlipLists + 6144;
    ASSERT_EQ(Get32(game::kBlipCounts + 4), hidden != 0 ? 0u : 1u);
    if (hidden == 0) {
      EXPECT_EQ(Get32(b1 + 16), 2u);
      EXPECT_EQ(GetF32(b1 + 20), 5.0f);
      EXPECT_EQ(GetF32(b1 + 32), -4.0f);  // (-D.z, 2 D.y, D.x) of D = (3, 0, 4)
      EXPECT_EQ(GetF32(b1 + 40), 3.0f);
    }
  }
}

// 130 units in range: the list stops at 127, slot 127 keeps its poison, and the model in range
// after them is not added.
TEST(RadarModel, ListStopsAt127) {
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  FixtureHeap heap;
  LayBase();
  LayPlayer(0x0D);
  Put32(game::kMachineCount, 1);
  const u32 stage = heap.Record(16, {U16(4, 130)});
  Put32(game::kStageData, stage);
  const u32 body = Body(heap, 0, 0, 11, 0, 20);
  for (u32 k = 0; k < 130; ++k) PutRecord(game::kUnitRecords + 384 * k, {U8(90, 0), U32(0, body)});
  const u32 model = heap.Record(160, {U8(2, 0x80), U8(45, 1)});
  PutVec(model + 128, 10, 0, 21, 1);
  Put32(game::kDrawCount, 1);
  Put32(game::kDrawList, model);
  Poison(game::kBlipLists + 48 * 127, 48);
  RunModel(0, 10.0f);
  EXPECT_EQ(Get32(game::kBlipCounts), 127u);
  for (u32 i = 0; i < 127; i += 42) EXPECT_EQ(GetF32(game::kBlipLists + 48 * i), 11.0f);
  EXPECT_EQ(GetF32(game::kBlipLists + 48 * 126 + 20), 1.0f);
  for (u32 b = 0; b < 48; ++b) EXPECT_EQ(Get8(game::kBlipLists + 48 * 127 + b), 0xCD);
}

// An empty result: count 0, and the heading transform writes nothing.
TEST(RadarModel, EmptyListTransformsNothing) {
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  FixtureHeap heap;
  LayBase();
  LayPlayer(0);
  Put32(game::kMachineCount, 1);
  Put32(game::kStageData, heap.Record(16));
  Put32(game::kDrawCount, 0);
  Put32(game::kBlipCounts, 5);
  Poison(game::kBlipLists, 48 * 4);
  MemorySnapshot snap({{game::kBlipLists, 6144}, {game::kBlipCounts, 8}});
  RunModel(0, 10.0f);
  EXPECT_EQ(Get32(game::kBlipCounts), 0u);
  EXPECT_EQ(snap.ChangesOutside({{game::kBlipCounts, 4}}), "");
}

// The heading wrap ((yaw + a) - b × trunc((yaw + a) / b)) - a reaches the rotation as f12, for
// the model's literals and for the outline's.
TEST(RadarModel, HeadingWrapReachesTheRotation) {
  struct Case {
    float yaw, a, b, theta;
  };
  const Case cases[] = {{7, 1, 4, -1}, {-7, 1, 4, -3}, {0.5f, 2, 8, 0.5f}, {2, 1, 4, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.yaw);
    GuestTable table;
    AddGameRow(table, 0x0011EE78);
    AddGameRow(table, 0x0011F468);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kRotateY, game::kLoadMatrixRegisters, game::kVectorSub, game::kTransform, 0x00114460u})
      stand_ins.Add(a);
    PutF32(game::kMachine0 + 0x64, k.yaw);
    PutF32(0x43D6C4, k.a);
    PutF32(0x43D6C8, k.b);
    PutF32(0x43D6E8, k.a);
    PutF32(0x43D6EC, k.b);
    Put32(game::kBlipCounts, 0);
    Put32(game::kCurrentPlayer, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    CallGuest(ctx, 0x0011EE78);
    FixtureHeap heap;
    const u32 p = heap.Record(16), q = heap.Record(16), colour = heap.Record(16);
    Context ctx2 = NewGuestContext();
    SetArgs(ctx2, {colour, p, q});
    SetFloatArg(ctx2, 0, 10.0f);
    CallGuest(ctx2, 0x0011F468);
    const auto& rotations = stand_ins.Calls(game::kRotateY);
    ASSERT_EQ(rotations.size(), 2u);
    for (const RecordedCall& r : rotations) {
      EXPECT_EQ(static_cast<u32>(r.Arg(1)), game::kBaseMatrix);
      float theta;
      std::memcpy(&theta, &r.fpr[0], 4);
      EXPECT_EQ(theta, k.theta);
    }
    EXPECT_TRUE(CallsAre(stand_ins, {game::kRotateY, game::kLoadMatrixRegisters, game::kRotateY, game::kVectorSub,
                                     game::kVectorSub, game::kTransform, game::kTransform, 0x00114460}));
  }
}

TEST(RadarRangeTest, StrictComparisonAndStoredDistance) {
  struct Case {
    float x, z, range;
    u32 result;
    float distance;
  };
  const Case cases[] = {
      {13, 24, 10, 0, 5}, {16, 28, 10, 0, 10}, {16, 28, 9.5f, 1, 10}, {10, 20, 0, 0, 0}, {21, 20, 10, 1, 11},
  };
  UseGameFunctions();
  FixtureHeap heap;
  LayPlayer(0);
  PutVec(kMachine1 + 0x50, 0, 0, 0, 1);
  const u32 point = heap.Record(16), out = heap.Record(16);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    PutVec(point, k.x, -50, k.z, 1);
    Put32(out, 0xDEADBEEF);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {point, out, 0});
    SetFloatArg(ctx, 0, k.range);
    EXPECT_EQ(CallGuest(ctx, 0x0011EE20, Returns::kWord).Word(), static_cast<i32>(k.result));
    EXPECT_EQ(GetF32(out), k.distance);
  }
}

// ---- blips ----

// Level (100, 50, 200, 10), above (200, 150, 0, 128), below (0, 30, 60, 64), span 8.
void LayBlipColours() {
  PutVec(0x3C3520, 100, 50, 200, 10);
  PutVec(0x3C3510, 200, 150, 0, 128);
  PutVec(0x3C3500, 0, 30, 60, 64);
  Put32(game::kCurrentPlayer, 1);
  PutF32(game::kRadarBlips + 32 + 8, 8.0f);
}

TEST(RadarBlips, ColourByHeight) {
  struct Case {
    float y;
    u32 r, g, b, a;
  };
  // clang-format off
  const Case cases[] = {
      {0, 100, 50, 200, 64},   {8, 200, 150, 0, 128},  {20, 200, 150, 0, 128}, {-16, 0, 30, 60, 64},
      {4, 150, 100, 100, 128}, {-4, 50, 40, 130, 64},  {2, 125, 75, 150, 128}, {-8, 0, 30, 60, 64},
  };
  // clang-format on
  UseGameFunctions();
  LayBlipColours();
  FixtureHeap heap;
  const u32 out = heap.Record(16);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.y);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {out});
    SetFloatArg(ctx, 0, k.y);
    CallGuest(ctx, 0x0011F128);
    EXPECT_EQ(Get32(out), k.r);
    EXPECT_EQ(Get32(out + 4), k.g);
    EXPECT_EQ(Get32(out + 8), k.b);
    EXPECT_EQ(Get32(out + 12), k.a);
  }
}

// The blip list of player 1 drawn with range 88 around the centre (408, 376): each blip's sprite
// corners from its heading-frame x and z (X = trunc(-44 x / s), Z = trunc(44 z / s)), its kind's
// texture rectangle and its height's colour, in list order after the one ALPHA_1 preset.
TEST(RadarBlips, PlacementKindsAndOrder) {
  struct Blip {
    float x, y, z;
    u32 kind;
    i32 X, Z;
  };
  // clang-format off
  const Blip blips[] = {
      {88, 0, -88, 2, -44, -44}, {-44, 8, 22, 1, 22, 11}, {0.5f, -8, -1.5f, 0, 0, 0}, {-87.9f, 0, 87.9f, 1, 43, 43},
  };
  // clang-format on
  UseGameFunctions();
  LayBlipColours();
  StandIns stand_ins;
  stand_ins.Add(game::kAlphaPreset);
  stand_ins.Add(game::kSpriteNear);
  stand_ins.Capture(game::kSpriteNear, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                                 StandIns::AtRegister(lifted::kA3, 16)});
  Put32(game::kRadarCentreX, 408);
  Put32(game::kRadarCentreY, 376);
  Put64(game::kHudSheet0, 0x0123456789ABCDEFull);
  for (u32 a = 0x43D6CC; a < 0x43D6E8; a += 4) Put32(a, 0x3E000000 + a);
  const u32 list = game::kBlipLists + 6144;
  for (u32 i = 0; i < 4; ++i) {
    const u32 b = list + 48 * i;
    PutVec(b + 32, blips[i].x, blips[i].y, blips[i].z, 1);
    Put32(b + 16, blips[i].kind);
  }
  Put32(game::kBlipCounts + 4, 4);
  Context ctx = NewGuestContext();
  SetFloatArg(ctx, 0, 88.0f);
  CallGuest(ctx, 0x0011EFD8);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kAlphaPreset, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                   game::kSpriteNear}));
  const RecordedCall& preset = stand_ins.Calls(game::kAlphaPreset)[0];
  for (int n = 0; n < 6; ++n) EXPECT_EQ(preset.Arg(n), (n == 1 || n == 3 || n == 5) ? 1u : 0u);
  const u32 kind0[4] = {0x3E000000 + 0x43D6D0, 0x3E000000 + 0x43D6CC, 0x3E000000 + 0x43D6CC, 0x3E000000 + 0x43D6D4};
  const u32 others[4] = {0x3E000000 + 0x43D6D8, 0x3E000000 + 0x43D6DC, 0x3E000000 + 0x43D6E0, 0x3E000000 + 0x43D6E4};
  const u32 alphas[4] = {64, 128, 64, 64};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& call = stand_ins.Calls(game::kSpriteNear)[i];
    EXPECT_EQ(call.Arg(2), 0x0123456789ABCDEFull);
    auto word = [&](int w, u32 off) {
      const auto& bytes = call.windows[w];
      return static_cast<u32>(bytes[off] | bytes[off + 1] << 8 | bytes[off + 2] << 16 | bytes[off + 3] << 24);
    };
    EXPECT_EQ(word(0, 12), alphas[i]);
    const u32 x = 408 + static_cast<u32>(blips[i].X - 4), y = 376 + static_cast<u32>(blips[i].Z - 4);
    EXPECT_EQ(word(1, 0), (x + 1) * 16 + 0x6C00);
    EXPECT_EQ(word(1, 4), (y + 1) * 8 + 0x7900);
    EXPECT_EQ(word(1, 16), (x + 9) * 16 + 0x6C00);
    EXPECT_EQ(word(1, 20), (y + 9) * 8 + 0x7900);
    const u32* rect = blips[i].kind == 0 ? kind0 : others;
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(word(2, 4 * n), rect[n]);
  }
}

// An empty list sends only the preset.
TEST(RadarBlips, EmptyListSendsOnlyThePreset) {
  GuestTable table;
  AddGameRow(table, 0x0011EFD8);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kAlphaPreset, 0x0011F128u, 0x0011F230u}) stand_ins.Add(a);
  Put32(game::kCurrentPlayer, 0);
  for (u32 count : {0u, 0xFFFFFFFFu}) {
    Put32(game::kBlipCounts, count);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, 88.0f);
    CallGuest(ctx, 0x0011EFD8);
  }
  EXPECT_TRUE(CallsAre(stand_ins, {game::kAlphaPreset, game::kAlphaPreset}));
}

// The entry: blips with the player's range, then the warning box and the limit box in their
// colours with the stage block's corners.
TEST(RadarBlips, EntryDrawsBlipsThenBothBoxes) {
  GuestTable table;
  AddGameRow(table, game::kBlips);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(0x0011EFD8);
  stand_ins.Add(0x0011F2E8);
  stand_ins.Capture(0x0011F2E8, {StandIns::AtRegister(lifted::kA0, 16)});
  FixtureHeap heap;
  const u32 stage = heap.Record(0x200);
  Put32(game::kStageData, stage);
  Put32(game::kCurrentPlayer, 1);
  PutF32(game::kRadarBlips + 32, 300.0f);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kBlips);
  ASSERT_TRUE(CallsAre(stand_ins, {0x0011EFD8, 0x0011F2E8, 0x0011F2E8}));
  const u32 s = 0x43960000;  // 300.0f
  EXPECT_EQ(stand_ins.Calls(0x0011EFD8)[0].fpr[0], s);
  const u32 colours[2][4] = {{255, 255, 128, 96}, {255, 128, 128, 96}};
  for (u32 n = 0; n < 2; ++n) {
    const RecordedCall& call = stand_ins.Calls(0x0011F2E8)[n];
    EXPECT_EQ(call.fpr[0], s);
    EXPECT_EQ(static_cast<u32>(call.Arg(1)), stage + 0x170 + 0x20 * n);
    EXPECT_EQ(static_cast<u32>(call.Arg(2)), stage + 0x180 + 0x20 * n);
    for (u32 w = 0; w < 4; ++w) {
      u32 v;
      std::memcpy(&v, call.windows[0].data() + 4 * w, 4);
      EXPECT_EQ(v, colours[n][w]);
    }
  }
}

// ---- the outlines ----

struct ClipCase {
  float fixed;      // the edge's fixed coordinate, from the machine's
  float p, q;       // the ends' running coordinate, from the machine's
  u32 result;
  float p_out, q_out;
};

// Machine at (1, 0, -2), range 5: the band holds the fixed coordinates within 5 of the machine's;
// the half chord at distance 3 is 4, at 5 it is 0.
void RunClips(u32 routine, bool along_x) {
  // clang-format off
  const ClipCase cases[] = {
      {6, -10, 10, 1, -10, 10},    // outside the band: untouched
      {-5.5f, 10, -10, 1, 10, -10},  // outside below: not swapped either
      {5, -10, 10, 0, 0, 0},       // on the band's edge: h = 0, a line of zero length
      {-3, 10, -10, 0, -4, 4},     // swapped, then clipped to the chord
      {3, 0, 2, 0, 0, 2},          // inside the chord: kept
      {3, -4, 4, 0, -4, 4},        // on the chord's ends: stored again
      {3, 7, 9, 0, 7, 4},          // both beyond one end: only Q moves
  };
  // clang-format on
  const float run_centre = along_x ? 1 : -2, fixed_centre = along_x ? -2 : 1;
  UseGameFunctions();
  FixtureHeap heap;
  Put32(game::kCurrentPlayer, 1);
  PutVec(kMachine1 + 0x50, 1, 0, -2, 1);
  const u32 p = heap.Record(16), q = heap.Record(16);
  const u32 run = along_x ? 0 : 8, fixed = along_x ? 8 : 0;
  for (const ClipCase& k : cases) {
    SCOPED_TRACE(k.fixed);
    SCOPED_TRACE(k.p);
    PutVec(p, 0, 11, 0, 12);
    PutVec(q, 0, 21, 0, 22);
    PutF32(p + fixed, fixed_centre + k.fixed);
    PutF32(q + fixed, fixed_centre + k.fixed);
    PutF32(p + run, run_centre + k.p);
    PutF32(q + run, run_centre + k.q);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {p, q});
    SetFloatArg(ctx, 0, 5.0f);
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), static_cast<i32>(k.result));
    const bool swapped = k.result == 0 && k.p > k.q;
    EXPECT_EQ(GetF32(p + run), run_centre + k.p_out);
    EXPECT_EQ(GetF32(q + run), run_centre + k.q_out);
    EXPECT_EQ(GetF32(p + fixed), fixed_centre + k.fixed);
    EXPECT_EQ(GetF32(p + 4), swapped ? 21.0f : 11.0f);
    EXPECT_EQ(GetF32(q + 12), swapped ? 12.0f : 22.0f);
  }
}

TEST(RadarOutlines, ClipAlongX) { RunClips(0x0011F678, true); }
TEST(RadarOutlines, ClipAlongZ) { RunClips(0x0011F7B8, false); }

// The swap's three copies are calls of their own after the square root's site, on either clip.
TEST(RadarOutlines, TheSwapCallsFromItsOwnSites) {
  for (const u32 routine : {0x0011F678u, 0x0011F7B8u}) {
    SCOPED_TRACE(routine);
    Rows rows({routine});
    StandIns s;
    s.Add(game::kCopyQuadword, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 n = 0; n < 16; n += 4) Put32(to + n, Get32(from + n));
    });
    FixtureHeap heap;
    Put32(game::kCurrentPlayer, 1);
    PutVec(kMachine1 + 0x50, 0, 0, 0, 1);
    const u32 p = heap.Record(16), q = heap.Record(16);
    PutVec(p, 4, 0, 4, 1);  // the ends reversed along both coordinates, inside the band
    PutVec(q, 2, 0, 2, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {p, q});
    SetFloatArg(ctx, 0, 5.0f);
    CallGuest(ctx, routine);
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{routine + 24, routine + 32, routine + 40}));
  }
}

// One rectangle: the four edges as copies of the corners with one word patched, each clipped and
// drawn only when the clip returns 0.
TEST(RadarOutlines, RectangleEdges) {
  GuestTable table;
  AddGameRow(table, 0x0011F2E8);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  StandIns stand_ins;
  const std::vector<StandIns::Window> ends = {StandIns::AtRegister(lifted::kA0, 16),
                                              StandIns::AtRegister(lifted::kA1, 16)};
  stand_ins.Add(0x0011F678, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  stand_ins.Add(0x0011F7B8, StandIns::Script({StandIns::Returns(1), StandIns::Returns(0)}));
  stand_ins.Add(0x0011F468);
  stand_ins.Capture(0x0011F678, ends);
  stand_ins.Capture(0x0011F7B8, ends);
  FixtureHeap heap;
  const u32 a = heap.Record(16), b = heap.Record(16), colour = heap.Record(16);
  PutVec(a, 1, 2, 3, 4);
  PutVec(b, 5, 6, 7, 8);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {colour, a, b});
  SetFloatArg(ctx, 0, 50.0f);
  CallGuest(ctx, 0x0011F2E8);
  ASSERT_TRUE(CallsAre(stand_ins, {0x0011F678, 0x0011F468, 0x0011F678, 0x0011F7B8, 0x0011F7B8, 0x0011F468}));
  // The clip and the draw are one call each in the loop over the edges, after the two copies'.
  constexpr u32 e = 0x0011F2E8;
  EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{e + 32, e + 40, e + 32, e + 32, e + 32, e + 40}));
  auto vec = [](const std::vector<u8>& bytes) {
    std::vector<float> v(4);
    std::memcpy(v.data(), bytes.data(), 16);
    return v;
  };
  using V = std::vector<float>;
  const auto& x = stand_ins.Calls(0x0011F678);
  const auto& z = stand_ins.Calls(0x0011F7B8);
  EXPECT_EQ(vec(x[0].windows[0]), (V{1, 2, 3, 4}));
  EXPECT_EQ(vec(x[0].windows[1]), (V{5, 2, 3, 4}));
  EXPECT_EQ(vec(x[1].windows[0]), (V{1, 6, 7, 8}));
  EXPECT_EQ(vec(x[1].windows[1]), (V{5, 6, 7, 8}));
  EXPECT_EQ(vec(z[0].windows[0]), (V{1, 2, 3, 4}));
  EXPECT_EQ(vec(z[0].windows[1]), (V{1, 2, 7, 4}));
  EXPECT_EQ(vec(z[1].windows[0]), (V{5, 6, 3, 8}));
  EXPECT_EQ(vec(z[1].windows[1]), (V{5, 6, 7, 8}));
  for (const RecordedCall& d : stand_ins.Calls(0x0011F468)) {
    EXPECT_EQ(static_cast<u32>(d.Arg(0)), colour);
    EXPECT_EQ(d.fpr[0], 0x42480000u);
  }
  EXPECT_EQ(GetF32(a), 1.0f);
  EXPECT_EQ(GetF32(b + 8), 7.0f);
}

// A clipped edge mapped to the radar: with a zero rotation of the identity base the ends' offsets
// stay as they are; ex = (x / s) × 44 − K3, ez = (z / s) × 44 + K3, truncated toward zero.
TEST(RadarOutlines, EdgeToRadarLine) {
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  stand_ins.Add(0x00114460);
  stand_ins.Capture(0x00114460, {StandIns::AtRegister(lifted::kA1, 32)});
  PutVec(game::kBaseMatrix, 1, 0, 0, 0);
  PutVec(game::kBaseMatrix + 16, 0, 1, 0, 0);
  PutVec(game::kBaseMatrix + 32, 0, 0, 1, 0);
  PutVec(game::kBaseMatrix + 48, 0, 0, 0, 1);
  PutF32(0x43D6E8, 0.0f);
  PutF32(0x43D6EC, 8.0f);
  PutF32(0x43D6F0, 0.5f);
  Put32(game::kCurrentPlayer, 0);
  LayPlayer(0);
  PutF32(game::kMachine0 + 0x64, 0.0f);
  Put32(game::kRadarCentreX, 567);
  Put32(game::kRadarCentreY, 71);
  FixtureHeap heap;
  const u32 p = heap.Record(16), q = heap.Record(16), colour = heap.Record(16);
  struct Case {
    float px, pz, qx, qz;
    i32 nx0, nz0, nx1, nz1;
  };
  // (x, z) offsets with s = 10: 5 -> 22 - 0.5 = 21.5 -> 21; -10 -> -44 + 0.5 = -43.5 -> -43;
  // 0.1 -> 0.44 - 0.5 = -0.06 -> 0; -0.1 -> -0.44 + 0.5 = 0.06 -> 0.
  const Case cases[] = {{5, -10, -10, 5, 21, -43, -44, 22}, {0.1f, -0.1f, 10, 10, 0, 0, 43, 44}};
  for (const Case& k : cases) {
    PutVec(p, 10 + k.px, 9, 20 + k.pz, 1);
    PutVec(q, 10 + k.qx, 9, 20 + k.qz, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {colour, p, q});
    SetFloatArg(ctx, 0, 10.0f);
    CallGuest(ctx, 0x0011F468);
    const RecordedCall& call = stand_ins.Calls(0x00114460).back();
    EXPECT_EQ(static_cast<u32>(call.Arg(0)), colour);
    u32 w[8];
    std::memcpy(w, call.windows[0].data(), 32);
    EXPECT_EQ(w[0], static_cast<u32>((567 + k.nx0 + 2) * 16 + 0x6C00));
    EXPECT_EQ(w[1], static_cast<u32>((71 + k.nz0 - 1) * 8 + 0x7900));
    EXPECT_EQ(w[4], static_cast<u32>((567 + k.nx1 + 2) * 16 + 0x6C00));
    EXPECT_EQ(w[5], static_cast<u32>((71 + k.nz1 - 1) * 8 + 0x7900));
    EXPECT_EQ(w[2] | w[3] | w[6] | w[7], 0u);
    EXPECT_EQ(GetF32(p), (10 + k.px) - 10);  // P became its offset from the machine
    EXPECT_EQ(GetF32(p + 4), 4.0f);
  }
}

// ---- against the independent EE float model ----

std::string Hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// Runs the model beside this test on the given lines; one line of hex words per input line.
std::vector<std::vector<u32>> Model(const std::string& input) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/0011d838_radar_model.py";
  return ModelRows(script, input);
}

// A turned, uneven base matrix and a machine at an uneven place and heading: the heading frame
// offsets of every blip, the wrapped heading handed to the rotation and each blip sprite's place
// as the EE model computes them.
TEST(RadarModel, OffsetsHeadingAndPlacementAgainstTheEeModel) {
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  stand_ins.Add(game::kSpriteNear);
  stand_ins.Capture(game::kSpriteNear, {StandIns::AtRegister(lifted::kA1, 32)});
  const float rows[16] = {0.8660254f, 0.1f, -0.5f, 0.0f, 0.013f, 1.0000001f, 0.2f, 0.0f,
                          0.5f, -0.3f, 0.8660254f, 0.0f, 0.7f, 1.3f, -2.9f, 1.0f};
  for (u32 i = 0; i < 16; ++i) PutF32(game::kBaseMatrix + 4 * i, rows[i]);
  PutVec(game::kMachine0 + 0x50, 12.345f, -3.21f, 98.765f, 1.0f);
  PutF32(game::kMachine0 + 0x64, 5.4321f);
  PutF32(0x43D6C4, 3.1415927f);
  PutF32(0x43D6C8, 6.2831855f);
  Put32(game::kMachineCount, 1);
  FixtureHeap heap;
  const float units[][4] = {{40.1f, 7.7f, 120.3f, 1.0f},      {-61.9f, -0.25f, 33.3f, 0.5f},
                            {12.345f, 500.0f, 98.765f, 1.0f}, {111.11f, 2.0f, 160.06f, 1.0f},
                            {-20.0f, -9.5f, 200.5f, 2.0f},    {90.9f, 1.0f, 10.1f, 1.0f}};
  const u32 n = sizeof units / sizeof units[0];
  const u32 stage = heap.Record(16, {U16(4, static_cast<u16>(n))});
  Put32(game::kStageData, stage);
  for (u32 k = 0; k < n; ++k) {
    const u32 b = Body(heap, 0, 0, 0, 0, 0);
    PutVec(b + 16, units[k][0], units[k][1], units[k][2], units[k][3]);
    PutRecord(game::kUnitRecords + 384 * k, {U8(90, 0), U32(0, b)});
  }
  Put32(game::kDrawCount, 0);
  const float range = 150.0f;
  RunModel(0, range);
  ASSERT_EQ(Get32(game::kBlipCounts), n);
  std::string input;
  for (u32 k = 0; k < n; ++k) {
    input += "offset";
    for (u32 i = 0; i < 4; ++i) input += " " + Hex(Bits(units[k][i]));
    for (u32 i = 0; i < 3; ++i) input += " " + Hex(Get32(game::kMachine0 + 0x50 + 4 * i));
    for (u32 i = 0; i < 16; ++i) input += " " + Hex(Bits(rows[i]));
    input += "\\n";
  }
  input += "fold " + Hex(Bits(5.4321f)) + " " + Hex(Bits(3.1415927f)) + " " + Hex(Bits(6.2831855f)) + "\\n";
  const auto offsets = Model(input);
  ASSERT_EQ(offsets.size(), n + 1);
  std::string blips;
  for (u32 k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    const u32 b = game::kBlipLists + 48 * k;
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(b + 32 + 4 * i), offsets[k][i]) << "lane " << i;
    blips += "blip " + Hex(Get32(b + 32)) + " " + Hex(Get32(b + 40)) + " " + Hex(Bits(range)) + "\\n";
  }
  EXPECT_EQ(stand_ins.Calls(game::kRotateY).at(0).fpr[0], offsets[n][0]);
  const auto places = Model(blips);
  ASSERT_EQ(places.size(), n);
  Put32(game::kCurrentPlayer, 0);
  Put32(game::kRadarCentreX, 408);
  Put32(game::kRadarCentreY, 376);
  PutF32(game::kRadarBlips + 8, 8.0f);
  Context ctx = NewGuestContext();
  SetFloatArg(ctx, 0, range);
  CallGuest(ctx, 0x0011EFD8);
  ASSERT_EQ(stand_ins.Calls(game::kSpriteNear).size(), n);
  for (u32 k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    u32 w[8];
    std::memcpy(w, stand_ins.Calls(game::kSpriteNear)[k].windows[0].data(), 32);
    EXPECT_EQ(w[0], (408 + places[k][0] - 4 + 1) * 16 + 0x6C00);
    EXPECT_EQ(w[1], (376 + places[k][1] - 4 + 1) * 8 + 0x7900);
  }
}

// With the list at 127 the unit pass still tests the next candidates out of range and stops at
// the first in range; the model pass stops at its first in range, and reads its count again after
// every entry (its first range test raises the count from 1 to 3).
TEST(RadarModel, LimitStopsAndCountsReadAgain) {
  GuestTable table;
  AddGameRow(table, 0x0011EAE0);
  table.Register();
  StandIns stand_ins;
  FixtureHeap heap;
  const u32 stage = heap.Record(16, {U16(4, 130)});
  // Range replies: 127 units in range, one out, one in (the stop); then the first model in range
  // (the stop), after a first model out of range whose test raises the model count.
  std::vector<StandIns::Behaviour> replies(127, StandIns::Returns(0));
  replies.push_back(StandIns::Returns(1));
  replies.push_back(StandIns::Returns(0));
  replies.push_back([](Context& c) {
    Put32(game::kDrawCount, 3);
    c.gpr[lifted::kV0] = 1;
  });
  replies.push_back(StandIns::Returns(0));
  stand_ins.Add(0x0011EE20, StandIns::Script(replies));
  stand_ins.Add(game::kCopyQuadword);
  stand_ins.Add(0x0011EE78);
  LayPlayer(0);
  Put32(game::kMachineCount, 1);
  Put32(game::kStageData, stage);
  const u32 body = Body(heap, 0, 0, 0, 0, 0);
  for (u32 k = 0; k < 130; ++k) PutRecord(game::kUnitRecords + 384 * k, {U8(90, 0), U32(0, body)});
  const u32 model = heap.Record(160, {U8(2, 0x80), U8(45, 1)});
  Put32(game::kDrawCount, 1);
  for (u32 j = 0; j < 3; ++j) Put32(game::kDrawList + 4 * j, model);
  RunModel(0, 10.0f);
  EXPECT_EQ(Get32(game::kBlipCounts), 127u);
  EXPECT_EQ(stand_ins.Calls(0x0011EE20).size(), 131u);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword).size(), 127u);
  ASSERT_EQ(stand_ins.Calls(0x0011EE78).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(0x0011EE78)[0].Arg(0), 0u);
}

// A rectangle's lines do not depend on the order its corners come in; edges farther than the
// range are left out.
TEST(RadarOutlines, CornerOrderAndRangeDecideTheLines) {
  UseGameFunctions();
  StandIns stand_ins;
  RotateByZero(stand_ins);
  stand_ins.Add(0x00114460);
  stand_ins.Capture(0x00114460, {StandIns::AtRegister(lifted::kA1, 32)});
  PutVec(game::kBaseMatrix, 1, 0, 0, 0);
  PutVec(game::kBaseMatrix + 16, 0, 1, 0, 0);
  PutVec(game::kBaseMatrix + 32, 0, 0, 1, 0);
  PutVec(game::kBaseMatrix + 48, 0, 0, 0, 1);
  PutF32(0x43D6E8, 0.0f);
  PutF32(0x43D6EC, 8.0f);
  PutF32(0x43D6F0, 0.0f);
  Put32(game::kCurrentPlayer, 0);
  PutVec(game::kMachine0 + 0x50, 0, 0, 0, 1);
  Put32(game::kRadarCentreX, 300);
  Put32(game::kRadarCentreY, 200);
  FixtureHeap heap;
  const u32 a = heap.Record(16), b = heap.Record(16), colour = heap.Record(16);
  auto lines = [&](float ax, float az, float bx, float bz) {
    PutVec(a, ax, 0, az, 1);
    PutVec(b, bx, 0, bz, 1);
    const size_t before = stand_ins.Calls(0x00114460).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {colour, a, b});
    SetFloatArg(ctx, 0, 10.0f);
    CallGuest(ctx, 0x0011F2E8);
    std::vector<std::vector<u32>> out;
    const auto& calls = stand_ins.Calls(0x00114460);
    for (size_t n = before; n < calls.size(); ++n) {
      u32 w[8];
      std::memcpy(w, calls[n].windows[0].data(), 32);
      out.push_back({w[0], w[1], w[4], w[5]});
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  // Corners at ±5: every edge lies 5 from the machine, inside the chord of half length 8.66;
  // each end maps to 44 × 5 / 10 = 22 pixels and lines from the centre.
  const auto forward = lines(-5, -5, 5, 5);
  ASSERT_EQ(forward.size(), 4u);
  EXPECT_EQ(forward, lines(5, 5, -5, -5));
  const u32 near_x = (300 - 22 + 2) * 16 + 0x6C00, far_x = (300 + 22 + 2) * 16 + 0x6C00;
  const u32 near_y = (200 - 22 - 1) * 8 + 0x7900, far_y = (200 + 22 - 1) * 8 + 0x7900;
  std::vector<std::vector<u32>> want = {{near_x, near_y, far_x, near_y}, {near_x, far_y, far_x, far_y},
                                        {near_x, near_y, near_x, far_y}, {far_x, near_y, far_x, far_y}};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(forward, want);
  EXPECT_EQ(lines(-5, -5, 5, 20).size(), 3u);   // the edge at z = 20 lies beyond the range
  EXPECT_EQ(lines(100, 100, 200, 200).size(), 0u);
}

}  // namespace
