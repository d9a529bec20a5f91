// Tests of the area-map overlay's per-frame driver (generated/guest/lifted_007/0019b800.cpp): the
// order of its calls, the pad's camera moves and angle wraps (the map constants laid here with
// values that tell each one apart), the move sound's start and stop, the zoom clamp through the
// real vector add, the matrix calls and the SELECT close. Expected values from the game's rules.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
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
// Stack pointer inside the driver's own frame, 448 (0x1C0) bytes below the caller's. The movement
// delta sits at kSp, and the third argument of kAdd points to it, so the tests can still read it
// after the call.
constexpr u32 kSp = kTestSp - 448;

// One frame of input with the state before and after it. Fields left of the expected block are
// laid into guest registers and the state record; the others are compared after a single call of
// the driver.
struct Frame {
  const char* name;
  // previous_not is the complement of the last frame's buttons, so held & previous_not gives the
  // new presses: SELECT (bit 0) with 1 closes, with 0xFFFE it counts as still held.
  u32 held, previous_not;
  float pitch, yaw, z;
  i32 voice;
  // expected
  float dx, dy, dz, pitch_after, yaw_after, z_after;
  bool starts, stops;
  i32 voice_after, result;
  // Kept apart from stops because both reach kVoiceStop, but from different places: a plain stop
  // resets the stored voice to -1, while closing leaves it as it was (4 in the last row).
  bool closes_voice;
};

// The four steps and four wrap amounts all differ, so a load from the wrong address gives a wrong
// angle. All are exact in binary, which lets the tests compare floats with EXPECT_EQ.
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

// Angles wrap at most once per direction, the upper bound being tested first. In the row above the
// bound, pitch goes 2.75 + 0.5 = 3.25, over 3, minus 6 = -2.75. Yaw goes 2.9375 + 0.125 = 3.0625,
// minus 6.25 = -3.1875, which is now below -3, plus 6.75 = 3.5625. That ends above the upper bound
// again and must stay there.
TEST(AreaMapDriver, ButtonsMoveTheCameraWrapTheAnglesOnceAndRunTheMoveSound) {
  // Circle is a modifier: with it held the direction buttons pan by 6 and leave the angles alone,
  // without it they turn the camera. Circle by itself counts as no movement, so a playing voice is
  // stopped.
  constexpr u32 L1 = 0x400, R1 = 0x800, O = 0x2000, UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, SEL = 1;
  // clang-format off
  const Frame frames[] = {
      {"nothing held", 0, 0xFFFF, 0.5f, 1.0f, 100, -1, 0, 0, 0, 0.5f, 1.0f, 100, false, false, -1, 0, false},
      {"L1 zooms and starts the sound", L1, 0, 0, 0, 100, -1, 0, 0, 2, 0, 0, 102, true, false, 7, 0, false},
      {"L1 and R1: no zoom but moved", L1 | R1, 0, 0, 0, 100, -1, 0, 0, 0, 0, 0, 100, true, false, 7, 0, false},
      {"circle pans", O | UP | RIGHT, 0, 0, 0, 100, 3, 6, -6, 0, 0, 0, 100, false, false, 3, 0, false},
      {"circle pans the other way", O | DOWN | LEFT, 0, 0, 0, 100, 3, -6, 6, 0, 0, 0, 100, false, false, 3, 0, false},
      {"circle alone stops the sound", O, 0, 0, 0, 100, 5, 0, 0, 0, 0, 0, 100, false, true, -1, 0, false},
      {"right and up turn", RIGHT | UP, 0, 0.25f, 1.0f, 100, 2, 0, 0, 0, 0.75f, 1.125f, 100, false, false, 2, 0, false},
      {"left and down turn", LEFT | DOWN, 0, 0.25f, 1.0f, 100, 2, 0, 0, 0, -0.75f, 0.75f, 100, false, false, 2, 0,
       false},
      {"above the bound: one wrap down, the yaw then up", RIGHT | UP, 0, 2.75f, 2.9375f, 100, 2, 0, 0, 0, -2.75f,
       3.5625f, 100, false, false, 2, 0, false},
      {"below the bound: one wrap up", LEFT | DOWN, 0, -2.5f, -3.0f, 100, 2, 0, 0, 0, 3.0f, 3.5f, 100, false, false, 2,
       0, false},
      {"zoom clamped at 600", L1, 0, 0, 0, 599, 2, 0, 0, 2, 0, 0, 600, false, false, 2, 0, false},
      {"zoom clamped at 20", R1, 0, 0, 0, 21, 2, 0, 0, -2, 0, 0, 20, false, false, 2, 0, false},
      {"SELECT newly pressed closes", SEL, 1, 0, 0, 100, -1, 0, 0, 0, 0, 0, 100, false, false, -1, -1, false},
      {"SELECT still held does not close", SEL, 0xFFFE, 0, 0, 100, -1, 0, 0, 0, 0, 0, 100, false, false, -1, 0, false},
      {"SELECT while moving stops the voice and releases the entry", SEL | L1, 1, 0, 0, 100, 4, 0, 0, 2, 0, 0, 102,
       false, false, 4, -1, true},
  };
  // clang-format on
  for (const Frame& k : frames) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kDriver);
    // The vector add runs for real because the zoom clamp acts on its sum and not on the delta:
    // 599 + 2 = 601 becomes 600 while dz stays 2, and 21 - 2 = 19 becomes 20.
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kFill, [](Context& c) { Poison(static_cast<u32>(c.gpr[lifted::kA0]), 16, 0); });
    for (u32 a : {game::kModeSwitch, game::kSync, game::kKick, game::kSoundRefresh, game::kVoiceStop, game::kEffectFree,
                  game::kRotateX, game::kRotateY, game::kTranslate, game::kProduct, game::kTransform, game::kMatrixCopy,
                  game::kMapLayer}) {
      stand_ins.Add(a);
    }
    // The 7 returned here is what the driver must store as the voice at +244.
    stand_ins.Add(game::kPlayOther, StandIns::Returns(7));
    LayConstants();
    Put32(0x004413E4, game::kAreaMapState);
    // A nonzero head makes the driver call kKick, which the expected order below relies on.
    Put32(game::kChainHead, 0x00700000);
    // +208 to +220 is the camera position, whose fourth word 9 must survive the add; +240 is a
    // counter that goes from 41 to 42; +248 is the entry handed to kEffectFree on closing.
    PutRecord(game::kAreaMapState, {F32(208, 1), F32(212, 2), F32(216, k.z), F32(220, 9), F32(224, k.pitch),
                                    F32(228, k.yaw), U32(240, 41), U32(244, static_cast<u32>(k.voice)), U32(248, 2)});
    Poison(kSp, 16);
    ScriptedRegister chcr(0x10009000);
    // Bit 0x100 reads as busy twice and then clear, so the wait loop at 0x19BE20 is entered
    // exactly three times.
    chcr.Reads({0x100, 0x100, 0});
    // Taken after the record is laid, so only the driver's own writes count as changes.
    MemorySnapshot snap({{game::kAreaMapState, 0x100}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.held, k.previous_not});
    const GuestResult r = CallGuest(ctx, kDriver, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.result);
    // The second result register carries the advanced counter, the same 42 that is stored at +240.
    EXPECT_EQ(static_cast<u32>(r.v1), 42u);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kA0]), game::kAreaMapState);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x19BE20));
    // The delta as the vector add read it, and the record after the frame.
    EXPECT_EQ(GetF32(kSp), k.dx);
    EXPECT_EQ(GetF32(kSp + 4), k.dy);
    EXPECT_EQ(GetF32(kSp + 8), k.dz);
    EXPECT_EQ(GetF32(game::kAreaMapState + 208), 1 + k.dx);
    EXPECT_EQ(GetF32(game::kAreaMapState + 212), 2 + k.dy);
    EXPECT_EQ(GetF32(game::kAreaMapState + 216), k.z_after);
    EXPECT_EQ(GetF32(game::kAreaMapState + 220), 9.0f);
    EXPECT_EQ(GetF32(game::kAreaMapState + 224), k.pitch_after);
    EXPECT_EQ(GetF32(game::kAreaMapState + 228), k.yaw_after);
    EXPECT_EQ(Get32(game::kAreaMapState + 240), 42u);
    EXPECT_EQ(static_cast<i32>(Get32(game::kAreaMapState + 244)), k.voice_after);
    // Only the position and the two angles (24 bytes from +208) and the counter and voice (8 bytes
    // from +240) may change; the entry at +248 stays even when it is released.
    EXPECT_EQ(snap.ChangesOutside({{game::kAreaMapState + 208, 24}, {game::kAreaMapState + 240, 8}}), "");
    // The calls in order.
    std::vector<u32> want = {game::kFill, game::kModeSwitch, game::kSync, game::kKick,
                             game::kSync, game::kModeSwitch, game::kSync, game::kSoundRefresh};
    if (k.starts) want.push_back(game::kPlayOther);
    if (k.stops) want.push_back(game::kVoiceStop);
    want.insert(want.end(), {game::kRotateX, game::kRotateY, game::kTranslate, game::kProduct, game::kProduct,
                             game::kTransform, game::kTranslate, game::kProduct, game::kMatrixCopy});
    // Closing comes after the matrix work and before kMapLayer, so the layer call is still made in
    // the frame that closes.
    if (k.closes_voice) want.insert(want.end(), {game::kVoiceStop, game::kEffectFree});
    want.push_back(game::kMapLayer);
    // Fatal on mismatch, since the checks below index the recorded calls directly.
    ASSERT_EQ(stand_ins.Order(), want);
    // The rotations must receive the angles after step and wrap, compared as raw float bits.
    EXPECT_EQ(stand_ins.Calls(game::kRotateX)[0].fpr[0], Bits(k.pitch_after));
    EXPECT_EQ(stand_ins.Calls(game::kRotateY)[0].fpr[0], Bits(k.yaw_after));
    if (k.starts) {
      EXPECT_EQ(stand_ins.Calls(game::kPlayOther)[0].Arg(0), 42u);
      EXPECT_EQ(stand_ins.Calls(game::kPlayOther)[0].Arg(1), 50u);
      EXPECT_EQ(stand_ins.Calls(game::kPlayOther)[0].Ra(), 0x19BF8Cu);
    }
    if (k.stops) {
      EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(0), static_cast<u32>(k.voice));
      EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(1), 0u);
      EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Ra(), 0x19BFB0u);
    }
    if (k.closes_voice) {
      EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(0), static_cast<u32>(k.voice));
      // The return address tells this call of kVoiceStop from the one that ends a movement at
      // 0x19BFB0.
      EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Ra(), 0x19C188u);
      EXPECT_EQ(stand_ins.Calls(game::kEffectFree)[0].Arg(0), 2u);
      EXPECT_EQ(stand_ins.Calls(game::kEffectFree)[0].Ra(), 0x19C194u);
    }
  }
}

TEST(AreaMapDriver, TheFrameCallsCarryTheirArgumentsAndReturnAddresses) {
  GuestTable table;
  AddGameRow(table, kDriver);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kFill, game::kModeSwitch, game::kSync, game::kKick, game::kSoundRefresh, game::kPlayOther,
                game::kVoiceStop, game::kEffectFree, game::kRotateX, game::kRotateY, game::kAdd, game::kTranslate,
                game::kProduct, game::kTransform, game::kMatrixCopy, game::kMapLayer}) {
    stand_ins.Add(a);
  }
  LayConstants();
  Put32(0x004413E4, game::kAreaMapState);
  PutRecord(game::kAreaMapState, {U32(244, 0xFFFFFFFF)});
  Put32(game::kChainHead, 0);  // no chain: no kick
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0});
  CallGuest(ctx, kDriver, Returns::kWordPair);
  struct Want {
    u32 address;
    // Which call to the same address is meant, counted from 0.
    size_t n;
    std::vector<u64> args;
    u32 ra;
  };
  // Scratch areas above the delta, 0x40 bytes apart, the size of a 4 x 4 float matrix: p and y go
  // to the two rotations, m is carried through both products, and v goes from kTransform into the
  // second kTranslate.
  const u32 p = kSp + 0x40, y = kSp + 0x80, m = kSp + 0xC0, v = kSp + 0x100;
  const Want wants[] = {
      {game::kFill, 0, {kSp, 0, 16}, 0x19BDA4},
      {game::kModeSwitch, 0, {0}, 0x19BDB4},
      {game::kSync, 0, {0}, 0x19BDC4},
      {game::kSync, 1, {0}, 0x19BE48},
      {game::kModeSwitch, 1, {1}, 0x19BE50},
      {game::kSync, 2, {0}, 0x19BE5C},
      {game::kSoundRefresh, 0, {}, 0x19BE64},
      {game::kRotateX, 0, {p, 0x2AC180}, 0x19C06C},
      {game::kRotateY, 0, {y, 0x2AC180}, 0x19C080},
      {game::kAdd, 0, {game::kAreaMapState + 208, game::kAreaMapState + 208, kSp}, 0x19C094},
      {game::kTranslate, 0, {m, game::kAreaMapState + 64, game::kAreaMapState + 208}, 0x19C0E8},
      {game::kProduct, 0, {m, m, p}, 0x19C0F8},
      {game::kProduct, 1, {m, m, y}, 0x19C108},
      {game::kTransform, 0, {v, m, game::kAreaMapState + 192}, 0x19C11C},
      {game::kTranslate, 1, {game::kAreaMapState + 128, m, v}, 0x19C130},
      {game::kProduct, 2, {game::kAreaMapState, 0x2B5880, game::kAreaMapState + 128}, 0x19C144},
      {game::kMatrixCopy, 0, {0x2B5D80, game::kAreaMapState}, 0x19C154},
      {game::kMapLayer, 0, {}, 0x19C19C},
  };
  EXPECT_EQ(stand_ins.Calls(game::kKick).size(), 0u);
  for (const Want& w : wants) {
    SCOPED_TRACE(testing::Message() << std::hex << w.address << " #" << w.n);
    ASSERT_GT(stand_ins.Calls(w.address).size(), w.n);
    const RecordedCall& call = stand_ins.Calls(w.address)[w.n];
    // Only the listed arguments are compared; an empty list checks the return address alone.
    for (size_t a = 0; a < w.args.size(); ++a) EXPECT_EQ(call.Arg(static_cast<int>(a)), w.args[a]) << a;
    EXPECT_EQ(call.Ra(), w.ra);
  }
}

// The counterpart of the zero head above: the head word itself is passed to kKick, once. The
// return address 0x19BDD8 lies ahead of the wait loop at 0x19BE20.
TEST(AreaMapDriver, AChainHeadIsKickedBeforeTheChannelWait) {
  GuestTable table;
  AddGameRow(table, kDriver);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kFill, game::kModeSwitch, game::kSync, game::kKick, game::kSoundRefresh, game::kPlayOther,
                game::kVoiceStop, game::kEffectFree, game::kRotateX, game::kRotateY, game::kAdd, game::kTranslate,
                game::kProduct, game::kTransform, game::kMatrixCopy, game::kMapLayer}) {
    stand_ins.Add(a);
  }
  Put32(0x004413E4, game::kAreaMapState);
  PutRecord(game::kAreaMapState, {U32(244, 0xFFFFFFFF)});
  Put32(game::kChainHead, 0x00712340);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0});
  CallGuest(ctx, kDriver, Returns::kWordPair);
  ASSERT_EQ(stand_ins.Calls(game::kKick).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kKick)[0].Arg(0), 0x00712340u);
  EXPECT_EQ(stand_ins.Calls(game::kKick)[0].Ra(), 0x19BDD8u);
}

}  // namespace
