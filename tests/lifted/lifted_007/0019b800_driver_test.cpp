// Tests of the area-map overlay's per-frame driver (generated/guest/lifted_007/0019b800.cpp): the
// order of its calls, the pad's camera moves and angle wraps (the map constants laid here with
// values that tell each one apart), the move sound's start and stop, the zoom clamp through the
// real vector add, the matrix calls and the SELECT close. Expected values from the stated rules.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kDriver = 0x0019BD58;
constexpr u32 kFill = 0x0029E048, kModes = 0x0019B910, kWait = 0x00281C38, kKick = 0x0010E1B0;
constexpr u32 kRefresh = 0x00196F90, kStart = 0x001988A8, kStop = 0x00198708, kRelease = 0x0027A8A0;
constexpr u32 kRotX = 0x0028A9A8, kRotY = 0x0028AA50, kAdd = 0x00276910, kTranslate = 0x0028A7B8;
constexpr u32 kProduct = 0x00276810, kTransform = 0x00276888, kCopy = 0x0028A7F8, kLayer = 0x0019C438;
constexpr u32 kRec = 0x01CFFD20, kSp = kTestSp - 448;

struct Frame {
  const char* name;
  u32 held, previous_not;
  float pitch, yaw, z;
  i32 voice;
  // expected
  float dx, dy, dz, pitch_after, yaw_after, z_after;
  bool starts, stops;
  i32 voice_after, result;
  bool closes_voice;
};

void LayConstants() {
  PutF32(0x0043F7F8, 0.125f);   // yaw step RIGHT
  PutF32(0x0043F7FC, 0.25f);    // yaw step LEFT
  PutF32(0x0043F800, 0.5f);     // pitch step UP
  PutF32(0x0043F804, 1.0f);     // pitch step DOWN
  PutF32(0x0043F808, 3.0f);     // upper bound
  PutF32(0x0043F80C, 6.0f);     // pitch wrap down
  PutF32(0x0043F810, -3.0f);    // lower bound
  PutF32(0x0043F814, 6.5f);     // pitch wrap up
  PutF32(0x0043F818, 6.25f);    // yaw wrap down
  PutF32(0x0043F81C, 6.75f);    // yaw wrap up
}

TEST(AreaMapDriver, ButtonsMoveTheCameraWrapTheAnglesOnceAndRunTheMoveSound) {
  constexpr u32 L1 = 0x400, R1 = 0x800, O = 0x2000, UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, SEL = 1;
  const Frame frames[] = {
      {"nothing held", 0, 0xFFFF, 0.5f, 1.0f, 100, -1, 0, 0, 0, 0.5f, 1.0f, 100, false, false, -1, 0, false},
      {"L1 zooms and starts the sound", L1, 0, 0, 0, 100, -1, 0, 0, 2, 0, 0, 102, true, false, 7, 0, false},
      {"L1 and R1: no zoom but moved", L1 | R1, 0, 0, 0, 100, -1, 0, 0, 0, 0, 0, 100, true, false, 7, 0, false},
      {"circle pans", O | UP | RIGHT, 0, 0, 0, 100, 3, 6, -6, 0, 0, 0, 100, false, false, 3, 0, false},
      {"circle pans the other way", O | DOWN | LEFT, 0, 0, 0, 100, 3, -6, 6, 0, 0, 0, 100, false, false, 3, 0, false},
      {"circle alone stops the sound", O, 0, 0, 0, 100, 5, 0, 0, 0, 0, 0, 100, false, true, -1, 0, false},
      {"right and up turn", RIGHT | UP, 0, 0.25f, 1.0f, 100, 2, 0, 0, 0, 0.75f, 1.125f, 100, false, false, 2, 0, false},
      {"left and down turn", LEFT | DOWN, 0, 0.25f, 1.0f, 100, 2, 0, 0, 0, -0.75f, 0.75f, 100, false, false, 2, 0, false},
      {"above the bound: one wrap down, the yaw then up", RIGHT | UP, 0, 2.75f, 2.9375f, 100, 2, 0, 0, 0, -2.75f, 3.5625f, 100, false, false, 2, 0, false},
      {"below the bound: one wrap up", LEFT | DOWN, 0, -2.5f, -3.0f, 100, 2, 0, 0, 0, 3.0f, 3.5f, 100, false, false, 2, 0, false},
      {"zoom clamped at 600", L1, 0, 0, 0, 599, 2, 0, 0, 2, 0, 0, 600, false, false, 2, 0, false},
      {"zoom clamped at 20", R1, 0, 0, 0, 21, 2, 0, 0, -2, 0, 0, 20, false, false, 2, 0, false},
      {"SELECT newly pressed closes", SEL, 1, 0, 0, 100, -1, 0, 0, 0, 0, 0, 100, false, false, -1, -1, false},
      {"SELECT still held does not close", SEL, 0xFFFE, 0, 0, 100, -1, 0, 0, 0, 0, 0, 100, false, false, -1, 0, false},
      {"SELECT while moving stops the voice and releases the entry", SEL | L1, 1, 0, 0, 100, 4, 0, 0, 2, 0, 0, 102, false, false, 4, -1, true},
  };
  for (const Frame& k : frames) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kDriver);
    AddGameRow(table, kAdd);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(kFill, [](Context& c) { Poison(static_cast<u32>(c.gpr[lifted::kA0]), 16, 0); });
    for (u32 a : {kModes, kWait, kKick, kRefresh, kStop, kRelease, kRotX, kRotY, kTranslate, kProduct, kTransform, kCopy, kLayer}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(kStart, StandIns::Returns(7));
    LayConstants();
    Put32(0x004413E4, kRec);
    Put32(0x004406EC, 0x00700000);
    PutRecord(kRec, {F32(208, 1), F32(212, 2), F32(216, k.z), F32(220, 9), F32(224, k.pitch), F32(228, k.yaw),
                     U32(240, 41), U32(244, static_cast<u32>(k.voice)), U32(248, 2)});
    Poison(kSp, 16);
    ScriptedRegister chcr(0x10009000);
    chcr.Reads({0x100, 0x100, 0});
    MemorySnapshot snap({{kRec, 0x100}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.held, k.previous_not});
    const GuestResult r = CallGuest(ctx, kDriver, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.result);
    EXPECT_EQ(static_cast<u32>(r.v1), 42u);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kA0]), kRec);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x19BE20));
    // The delta as the vector add read it, and the record after the frame.
    EXPECT_EQ(GetF32(kSp), k.dx);
    EXPECT_EQ(GetF32(kSp + 4), k.dy);
    EXPECT_EQ(GetF32(kSp + 8), k.dz);
    EXPECT_EQ(GetF32(kRec + 208), 1 + k.dx);
    EXPECT_EQ(GetF32(kRec + 212), 2 + k.dy);
    EXPECT_EQ(GetF32(kRec + 216), k.z_after);
    EXPECT_EQ(GetF32(kRec + 220), 9.0f);
    EXPECT_EQ(GetF32(kRec + 224), k.pitch_after);
    EXPECT_EQ(GetF32(kRec + 228), k.yaw_after);
    EXPECT_EQ(Get32(kRec + 240), 42u);
    EXPECT_EQ(static_cast<i32>(Get32(kRec + 244)), k.voice_after);
    EXPECT_EQ(snap.ChangesOutside({{kRec + 208, 24}, {kRec + 240, 8}}), "");
    // The calls in order.
    std::vector<u32> want = {kFill, kModes, kWait, kKick, kWait, kModes, kWait, kRefresh};
    if (k.starts) want.push_back(kStart);
    if (k.stops) want.push_back(kStop);
    want.insert(want.end(), {kRotX, kRotY, kTranslate, kProduct, kProduct, kTransform, kTranslate, kProduct, kCopy});
    if (k.closes_voice) want.insert(want.end(), {kStop, kRelease});
    want.push_back(kLayer);
    ASSERT_EQ(stand_ins.Order(), want);
    EXPECT_EQ(stand_ins.Calls(kRotX)[0].fpr[0], Bits(k.pitch_after));
    EXPECT_EQ(stand_ins.Calls(kRotY)[0].fpr[0], Bits(k.yaw_after));
    if (k.starts) {
      EXPECT_EQ(stand_ins.Calls(kStart)[0].Arg(0), 42u);
      EXPECT_EQ(stand_ins.Calls(kStart)[0].Arg(1), 50u);
      EXPECT_EQ(stand_ins.Calls(kStart)[0].Ra(), 0x19BF8Cu);
    }
    if (k.stops) {
      EXPECT_EQ(stand_ins.Calls(kStop)[0].Arg(0), static_cast<u32>(k.voice));
      EXPECT_EQ(stand_ins.Calls(kStop)[0].Arg(1), 0u);
      EXPECT_EQ(stand_ins.Calls(kStop)[0].Ra(), 0x19BFB0u);
    }
    if (k.closes_voice) {
      EXPECT_EQ(stand_ins.Calls(kStop)[0].Arg(0), static_cast<u32>(k.voice));
      EXPECT_EQ(stand_ins.Calls(kStop)[0].Ra(), 0x19C188u);
      EXPECT_EQ(stand_ins.Calls(kRelease)[0].Arg(0), 2u);
      EXPECT_EQ(stand_ins.Calls(kRelease)[0].Ra(), 0x19C194u);
    }
  }
}

TEST(AreaMapDriver, TheFrameCallsCarryTheirArgumentsAndReturnAddresses) {
  GuestTable table;
  AddGameRow(table, kDriver);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {kFill, kModes, kWait, kKick, kRefresh, kStart, kStop, kRelease, kRotX, kRotY, kAdd, kTranslate, kProduct,
                kTransform, kCopy, kLayer}) {
    stand_ins.Add(a);
  }
  LayConstants();
  Put32(0x004413E4, kRec);
  PutRecord(kRec, {U32(244, 0xFFFFFFFF)});
  Put32(0x004406EC, 0);  // no chain: no kick
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0});
  CallGuest(ctx, kDriver, Returns::kWordPair);
  struct Want {
    u32 address;
    size_t n;
    std::vector<u64> args;
    u32 ra;
  };
  const u32 p = kSp + 0x40, y = kSp + 0x80, m = kSp + 0xC0, v = kSp + 0x100;
  const Want wants[] = {
      {kFill, 0, {kSp, 0, 16}, 0x19BDA4},
      {kModes, 0, {0}, 0x19BDB4},
      {kWait, 0, {0}, 0x19BDC4},
      {kWait, 1, {0}, 0x19BE48},
      {kModes, 1, {1}, 0x19BE50},
      {kWait, 2, {0}, 0x19BE5C},
      {kRefresh, 0, {}, 0x19BE64},
      {kRotX, 0, {p, 0x2AC180}, 0x19C06C},
      {kRotY, 0, {y, 0x2AC180}, 0x19C080},
      {kAdd, 0, {kRec + 208, kRec + 208, kSp}, 0x19C094},
      {kTranslate, 0, {m, kRec + 64, kRec + 208}, 0x19C0E8},
      {kProduct, 0, {m, m, p}, 0x19C0F8},
      {kProduct, 1, {m, m, y}, 0x19C108},
      {kTransform, 0, {v, m, kRec + 192}, 0x19C11C},
      {kTranslate, 1, {kRec + 128, m, v}, 0x19C130},
      {kProduct, 2, {kRec, 0x2B5880, kRec + 128}, 0x19C144},
      {kCopy, 0, {0x2B5D80, kRec}, 0x19C154},
      {kLayer, 0, {}, 0x19C19C},
  };
  EXPECT_EQ(stand_ins.Calls(kKick).size(), 0u);
  for (const Want& w : wants) {
    SCOPED_TRACE(testing::Message() << std::hex << w.address << " #" << w.n);
    ASSERT_GT(stand_ins.Calls(w.address).size(), w.n);
    const RecordedCall& call = stand_ins.Calls(w.address)[w.n];
    for (size_t a = 0; a < w.args.size(); ++a) EXPECT_EQ(call.Arg(static_cast<int>(a)), w.args[a]) << a;
    EXPECT_EQ(call.Ra(), w.ra);
  }
}

TEST(AreaMapDriver, AChainHeadIsKickedBeforeTheChannelWait) {
  GuestTable table;
  AddGameRow(table, kDriver);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {kFill, kModes, kWait, kKick, kRefresh, kStart, kStop, kRelease, kRotX, kRotY, kAdd, kTranslate, kProduct,
                kTransform, kCopy, kLayer}) {
    stand_ins.Add(a);
  }
  Put32(0x004413E4, kRec);
  PutRecord(kRec, {U32(244, 0xFFFFFFFF)});
  Put32(0x004406EC, 0x00712340);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0});
  CallGuest(ctx, kDriver, Returns::kWordPair);
  ASSERT_EQ(stand_ins.Calls(kKick).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(kKick)[0].Arg(0), 0x00712340u);
  EXPECT_EQ(stand_ins.Calls(kKick)[0].Ra(), 0x19BDD8u);
}

}  // namespace
