// Record list screen 5's set-up and pass-B routine at their interface, with recording stand-ins
// for the screen slot, heap, name lookup and pad auto-repeat routines: the slot words, every byte
// of the 688-byte state record on a poisoned heap block against the layout tables (the bytes no
// step writes left alone), the menu globals, the calls in order with their registers and return
// addresses, the loop head, the update frame by frame over pad words (build-up timeline, cursor,
// confirm and cancel hand-overs, frame counter), and the release with the close request byte clear and set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSetUp = 0x0021E4F8, kPassB = 0x0021EE98;
constexpr u32 kTakeSlot = 0x001ED8A8, kAllocate = 0x001ED8E0, kFree = 0x001ED900, kFindName = 0x001EEB20;
constexpr u32 kRepeatOn = 0x00277C28, kRepeatOff = 0x00277CB0;
constexpr u32 kS = 0x01C00000, kStateWord = 0x00440D60, kLeftBlock = 0x00421984, kLeftBlockAddress = 0x01C40000;
constexpr u32 kSlotA = 0x004244C0, kSlotB = 0x004244F0;

struct Recorder {
  Rows rows{{kSetUp, kPassB}};
  StandIns s;
  Recorder(u32 slot, u32 name) {
    s.Add(kTakeSlot, StandIns::Returns(slot));
    s.Add(kAllocate, StandIns::Returns(kS));
    s.Add(kFindName, StandIns::Returns(name));
    s.Add(kFree);
    s.Add(kRepeatOn);
    s.Add(kRepeatOff);
  }
};

void LayWorld(u32 shown, u32 left_block) {
  Poison(kS, 688);
  Put32(kStateWord, 0x11111111);
  for (u32 k = 0; k < 10; ++k) {
    Put32(kSlotA + 4 * k, 0xAAAA0000 + k);
    Put32(kSlotB + 4 * k, 0xBBBB0000 + k);
  }
  Put8(0x003F8654, shown);
  Put32(0x003F88EC, 0x22222222);
  Put32(0x0041EAD0, 0x33333333);
  Put8(0x004415E0, 0x44);
  Put8(0x004415E1, 0x55);
  Put32(kLeftBlock, left_block);
  Put32(0x0043FFF0, 0x42AB1234);  // a float of the game's data, copied unchanged
}

// The state record as the layout tables give it, on a 0xCD background.
std::vector<u8> ExpectedState(u32 slot, u32 name, u32 a1, u32 shown) {
  std::vector<u8> m(688, 0xCD);
  auto w = [&](u32 off, u32 v) {
    for (u32 b = 0; b < 4; ++b) m[off + b] = static_cast<u8>(v >> (8 * b));
  };
  auto f = [&](u32 off, float v) { w(off, Bits(v)); };
  // Columns W0..W4 of the window table.
  const float left[] = {116, 16, 16, 16, 472}, top[] = {24, 56, 88, 408, 400}, right[] = {460, 196, 196, 464, 624};
  const float bottom[] = {40, 80, 112, 424, 424};
  const u32 w56[] = {~0u, 0, 1, ~0u, ~0u}, w60[] = {~0u, 16, 16, ~0u, ~0u}, id[] = {15, 16, 17, 18, 170};
  const u32 w72[] = {~0u, 0, 0, ~0u, ~0u}, b76[] = {0, 1, 1, 0, 1};
  for (u32 r = 0; r < 5; ++r) {
    const u32 a = 80 * r;
    f(a + 0, left[r]);
    f(a + 4, top[r]);
    f(a + 8, right[r]);
    f(a + 12, bottom[r]);
    const float style[] = {16, 16, 5, 50, 5, 125, 150, 128, 0, 0};
    for (u32 k = 0; k < 10; ++k) f(a + 16 + 4 * k, style[k]);
    w(a + 56, w56[r]);
    w(a + 60, w60[r]);
    w(a + 64, id[r]);
    w(a + 68, 1);
    w(a + 72, w72[r]);
    m[a + 76] = static_cast<u8>(b76[r]);
    m[a + 77] = 255;
  }
  f(400, 12);
  f(404, 52);
  f(408, 200);
  f(412, 84);
  f(416, 32);
  w(432, 2);
  w(436, ~0u);
  w(440, ~0u);
  w(444, 20);
  m[448] = 0;
  m[449] = 1;
  const u32 x[] = {Bits(24), Bits(24), Bits(476), Bits(604)}, y[] = {Bits(61), Bits(93), 0x42AB1234, Bits(410)};
  const u32 box[] = {85, 86, 172, 173}, b38[] = {1, 1, 1, 0};
  for (u32 b = 0; b < 4; ++b) {
    const u32 a = 464 + 48 * b;
    f(a + 0, 210);
    f(a + 4, 210);
    f(a + 8, 210);
    w(a + 16, x[b]);
    w(a + 20, y[b]);
    f(a + 24, 10);
    w(a + 28, box[b]);
    w(a + 32, 0x3FF464 + 44 * (name + b));
    m[a + 38] = static_cast<u8>(b38[b]);
  }
  w(656, slot);
  w(660, 0);
  w(664, 0);
  w(668, shown);
  w(672, a1);
  m[676] = 0;
  m[677] = 0;
  m[678] = 0;
  return m;
}

TEST(RecordListScreenFiveSetUp, FillsTheSlotWordsStateRecordAndMenuGlobals) {
  // {slot, name index k, a0, a1, shown byte before, left block word}
  struct Case {
    u32 slot, name, a0, a1, shown, left_block;
  };
  for (const Case& k : {Case{3, 40, 1, 1, 1, kLeftBlockAddress}, Case{0, 0, 0, 0, 0, 0},
                        Case{9, 511, 1, 0xFFFFFFF0, 0, kLeftBlockAddress}}) {
    SCOPED_TRACE("slot " + std::to_string(k.slot));
    Recorder rec(k.slot, k.name);
    LayWorld(k.shown, k.left_block);
    const CallResult r = Call(kSetUp, {k.a0, k.a1});
    EXPECT_EQ(GetBytes(kS, 688), ExpectedState(k.slot, k.name, k.a1, k.shown));
    for (u32 n = 0; n < 10; ++n) {
      EXPECT_EQ(Get32(kSlotA + 4 * n), n == k.slot ? 0x21EA70u : 0xAAAA0000 + n) << n;
      EXPECT_EQ(Get32(kSlotB + 4 * n), n == k.slot ? 0x21EE98u : 0xBBBB0000 + n) << n;
    }
    EXPECT_EQ(Get32(kStateWord), kS);
    EXPECT_EQ(Get8(0x003F8654), 1);
    EXPECT_EQ(Get32(0x003F88EC), k.a0);
    EXPECT_EQ(Get32(0x0041EAD0), 0u);
    EXPECT_EQ(Get8(0x004415E1), 11);
    EXPECT_EQ(Get8(0x004415E0), 0);
    EXPECT_EQ(Get32(kLeftBlock), 0u);
    EXPECT_EQ(r.ctx.gpr[lifted::kV0], 0x3F8650u);
    if (k.left_block != 0) {
      ASSERT_EQ(rec.s.Calls(kFree).size(), 1u);
      EXPECT_EQ(rec.s.Calls(kFree)[0].Arg(0), k.left_block);
    } else {
      EXPECT_TRUE(rec.s.Calls(kFree).empty());
    }
  }
}

TEST(RecordListScreenFiveSetUp, MakesItsCallsInOrderWithTheirRegisters) {
  Recorder rec(2, 7);
  LayWorld(0, kLeftBlockAddress);
  Call(kSetUp, {1, 1});
  ASSERT_TRUE(CallsAre(rec.s, {kTakeSlot, kAllocate, kFree, kFindName, kRepeatOn, kRepeatOn}));
  EXPECT_EQ(rec.s.Calls(kTakeSlot)[0].Ra(), 0x21E508u);
  const RecordedCall& alloc = rec.s.Calls(kAllocate)[0];
  EXPECT_EQ(alloc.Ra(), 0x21E510u);
  EXPECT_EQ(alloc.Arg(0), 688u);
  EXPECT_EQ(alloc.Arg(1), 0u);
  EXPECT_EQ(rec.s.Calls(kFree)[0].Ra(), 0x21E518u);
  EXPECT_EQ(rec.s.Calls(kFree)[0].Arg(0), kLeftBlockAddress);
  EXPECT_EQ(rec.s.Calls(kFindName)[0].Ra(), 0x21E520u);
  EXPECT_EQ(rec.s.Calls(kFindName)[0].Arg(0), 19u);
  const u32 buttons[] = {16, 64}, sites[] = {0x21E528, 0x21E530};
  for (u32 n = 0; n < 2; ++n) {
    const RecordedCall& on = rec.s.Calls(kRepeatOn)[n];
    EXPECT_EQ(on.Ra(), sites[n]) << n;
    EXPECT_EQ(on.Arg(0), 0u) << n;
    EXPECT_EQ(on.Arg(1), 0u) << n;
    EXPECT_EQ(on.Arg(2), buttons[n]) << n;
    EXPECT_EQ(on.Arg(3), 20u) << n;
    EXPECT_EQ(on.gpr[lifted::kT0], 10u) << n;
  }
  // The shown byte is set only after the auto-repeat calls.
  EXPECT_EQ(Get8(0x003F8654), 1);
}

TEST(RecordListScreenFiveSetUp, ChargesItsRowWindowLoopHead) {
  Recorder rec(2, 7);
  LayWorld(0, 0);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0, 0});
  CallGuest(ctx, kSetUp);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x21E6D8, 0x21E6D8}));
}

// ---- the per-frame update ----

constexpr u32 kUpdate = 0x0021EA70, kSound = 0x00198770, kWindow = 0x001B4D90, kWindowStyle = 0x001B5D18;
constexpr u32 kBar = 0x001B6FD8, kBox = 0x001BACF8, kBoxStyle = 0x001BB398, kFramed = 0x001E0648;
constexpr u32 kFreeTask = 0x001EDAD0, kPanel = 0x00224AB8, kPanelClose = 0x00224F30;
constexpr u32 kPad = 0x003F8630, kScreenState = 0x003F8640, kDecided = 0x003F88F0, kCursor = 0x003F88EC;
constexpr u32 kMirror = 0x0041EAD0, kTaskRoutine = 0x00424520, kTaskArg = 0x0041E810, kTaskSlot = 7;
constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kUp = 0x10, kDown = 0x40;

struct UpdateWorld {
  Rows rows{{kUpdate}};
  StandIns s;
  UpdateWorld(u32 revisit, u32 bar_timing, u32 counter = 0) {
    for (u32 a : {kSound, kWindow, kWindowStyle, kBar, kBox, kBoxStyle, kFramed, kPanel, kPanelClose}) s.Add(a);
    s.Add(kFreeTask, StandIns::Returns(kTaskSlot));
    Poison(kS, 688);
    Put32(kStateWord, kS);
    Put32(kS + 660, counter);
    Put32(kS + 664, 0);
    Put32(kS + 668, revisit);
    Put32(kS + 672, bar_timing);
    Put8(kS + 676, 0);
    Put8(kS + 678, 0);
    Put64(kPad, 0);
    Put32(kScreenState, 0);
    Put32(kDecided, 0);
    Put32(kCursor, 0);
    Put32(kMirror, 0x77777777);
    Put8(0x003F8654, 1);
    Put32(0x003F8664, 0x1234);
    Put32(0x003F866C, 0x99999999);
    Put32(0x0041EAD4, 0x88888888);
    Poison(kTaskRoutine, 640);
    Poison(kTaskArg, 640);
  }
  // One frame with this pad word; the stand-in calls the frame made.
  std::vector<u32> Frame(u64 pad = 0) {
    Put64(kPad, pad);
    const size_t before = s.Order().size();
    Call(kUpdate, {2});
    return {s.Order().begin() + static_cast<long>(before), s.Order().end()};
  }
};

TEST(RecordListScreenFiveUpdate, BuildsItsElementsOnTheirFrames) {
  // {revisit word, bar timing word}: the calls of each frame, by frame counter, from the timeline.
  struct Case {
    u32 revisit, timing;
  };
  for (const Case& k : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE("revisit " + std::to_string(k.revisit) + " timing " + std::to_string(k.timing));
    UpdateWorld w(k.revisit, k.timing);
    for (u32 n = 0; n < 60; ++n) {
      SCOPED_TRACE("counter " + std::to_string(n));
      std::vector<u32> expected;
      if (n == 5) expected = {kWindow};
      if (n == 11 || n == 17) expected = {kWindow, kBox};
      if (n == 23) {
        expected = {kWindow};
        if (k.revisit == 0)
          expected = {kWindow, kWindow, kBox, kBox, kWindowStyle, kBoxStyle, kBoxStyle, kPanel};
      }
      if (n == 25 && k.revisit == 0) expected = {kFramed};
      if (n == (k.timing != 0 ? 15u : 45u)) expected = {kBar};
      EXPECT_EQ(w.Frame(), expected);
      EXPECT_EQ(Get32(kS + 660), n + 1);
      EXPECT_EQ(Get32(kScreenState), n >= (k.timing != 0 ? 15u : 45u) ? 2u : 0u);
    }
    const std::vector<u32> windows = {kS, kS + 80, kS + 160, kS + 240, kS + 320};
    const auto& wc = w.s.Calls(kWindow);
    ASSERT_EQ(wc.size(), k.revisit == 0 ? 5u : 4u);
    const std::vector<u32> window_ra = {0x21EAFC, 0x21EB0C, 0x21EB28, 0x21EB44, 0x21EB5C};
    for (u32 i = 0; i < wc.size(); ++i) {
      EXPECT_EQ(wc[i].Arg(0), windows[i]) << i;
      EXPECT_EQ(wc[i].Ra(), window_ra[i]) << i;
    }
    const auto& bc = w.s.Calls(kBox);
    const std::vector<u32> box_ra = {0x21EB18, 0x21EB34, 0x21EB68, 0x21EB74};
    for (u32 i = 0; i < bc.size(); ++i) {
      EXPECT_EQ(bc[i].Arg(0), kS + 464 + 48 * i) << i;
      EXPECT_EQ(bc[i].Ra(), box_ra[i]) << i;
    }
    EXPECT_EQ(w.s.Calls(kBar)[0].Arg(0), kS + 400);
    EXPECT_EQ(w.s.Calls(kBar)[0].Ra(), 0x21EC10u);
    if (k.revisit == 0) {
      EXPECT_EQ(w.s.Calls(kWindowStyle)[0].Arg(0), 170u);
      EXPECT_EQ(w.s.Calls(kWindowStyle)[0].Arg(1), 0u);
      EXPECT_EQ(w.s.Calls(kWindowStyle)[0].Ra(), 0x21EB80u);
      EXPECT_EQ(w.s.Calls(kBoxStyle)[0].Arg(0), 172u);
      EXPECT_EQ(w.s.Calls(kBoxStyle)[1].Arg(0), 173u);
      EXPECT_EQ(w.s.Calls(kBoxStyle)[1].Arg(1), 0u);
      EXPECT_EQ(w.s.Calls(kBoxStyle)[0].Ra(), 0x21EB8Cu);
      EXPECT_EQ(w.s.Calls(kBoxStyle)[1].Ra(), 0x21EB98u);
      EXPECT_EQ(w.s.Calls(kPanel)[0].Ra(), 0x21EBA0u);
      EXPECT_EQ(w.s.Calls(kFramed)[0].Arg(0), 2u);
      EXPECT_EQ(w.s.Calls(kFramed)[0].Ra(), 0x21EBD4u);
    }
  }
}

TEST(RecordListScreenFiveUpdate, ChargesElevenBuildUpPassesAFrame) {
  UpdateWorld w(0, 0, 30);
  for (const u8 leaving : {u8{0}, u8{1}}) {  // leaving: the build-up is skipped
    Put8(kS + 676, leaving);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {2});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(leaving == 0 ? 11 : 0, 0x21EAA8)) << int{leaving};
  }
}

TEST(RecordListScreenFiveUpdate, TheCursorTogglesOnUpAndDownPulsesWithInputOn) {
  // {cursor before, pad word, screen state, cursor after, sounds, mirror written}
  struct Case {
    u32 cursor;
    u64 pad;
    u32 state, after, sounds;
    bool mirror;
  };
  for (const Case& k : {Case{0, kUp, 2, 1, 1, true}, Case{1, kDown, 2, 0, 1, true}, Case{0, kUp | kDown, 2, 1, 1, true},
                        Case{2, kUp, 2, 1, 1, true}, Case{0, kUp, 1, 0, 0, false}, Case{0, 0, 2, 0, 0, true},
                        Case{0, kUp | 0xFFFFFFFF00000000ull, 2, 1, 1, true}}) {
    SCOPED_TRACE(std::to_string(k.pad) + " state " + std::to_string(k.state));
    UpdateWorld w(1, 0, 50);
    Put32(kScreenState, k.state);
    Put32(kCursor, k.cursor);
    w.Frame(k.pad);
    EXPECT_EQ(Get32(kCursor), k.after);
    EXPECT_EQ(Get32(kMirror), k.mirror ? k.after : 0x77777777u);
    ASSERT_EQ(w.s.Calls(kSound).size(), k.sounds);
    if (k.sounds != 0) {
      EXPECT_EQ(w.s.Calls(kSound)[0].Arg(0), 1001u);
      EXPECT_EQ(w.s.Calls(kSound)[0].Arg(1), 127u);
      EXPECT_EQ(w.s.Calls(kSound)[0].Ra(), (k.pad & kUp) != 0 ? 0x21EC84u : 0x21ECB4u);
    }
    EXPECT_EQ(Get32(kScreenState), k.state);
  }
}

TEST(RecordListScreenFiveUpdate, AConfirmHandsOverToScreenFiveBTwentyFramesLater) {
  // {cursor, confirm pad (with cancel too), task queued}
  struct Case {
    u32 cursor;
    u64 pad;
    bool queued;
  };
  for (const Case& k : {Case{1, kConfirm, true}, Case{0, kConfirm | kCancel, true}, Case{3, kConfirm, false}}) {
    SCOPED_TRACE(std::to_string(k.cursor));
    UpdateWorld w(1, 0, 50);
    Put32(kScreenState, 2);
    Put32(kCursor, k.cursor);
    EXPECT_EQ(w.Frame(k.pad), (std::vector<u32>{kSound}));
    EXPECT_EQ(w.s.Calls(kSound)[0].Arg(0), 1002u);
    EXPECT_EQ(w.s.Calls(kSound)[0].Ra(), 0x21EC50u);
    EXPECT_EQ(Get32(kDecided), 1u);
    EXPECT_EQ(Get32(kScreenState), 0u);
    EXPECT_EQ(Get8(kS + 676), 0);
    for (u32 n = 2; n < 20; ++n) {
      EXPECT_TRUE(w.Frame(k.pad).empty()) << n;
      EXPECT_EQ(Get32(kS + 664), n);
    }
    EXPECT_EQ(Get8(kS + 678), 0);
    EXPECT_EQ(w.Frame(), (std::vector<u32>{kFreeTask}));
    EXPECT_EQ(w.s.Calls(kFreeTask)[0].Ra(), 0x21ED98u);
    EXPECT_EQ(Get32(kS + 664), 20u);
    EXPECT_EQ(Get8(kS + 678), 1);
    EXPECT_EQ(Get32(kDecided), 0u);
    EXPECT_EQ(Get32(0x003F866C), k.cursor);
    EXPECT_EQ(Get32(kTaskRoutine + 4 * kTaskSlot), k.queued ? 0x21EF10u : 0xCDCDCDCDu);
    EXPECT_EQ(Get32(kTaskArg + 4 * kTaskSlot), k.queued ? k.cursor : 0xCDCDCDCDu);
    EXPECT_EQ(Get32(0x0041EAD4), k.queued ? 0u : 0x88888888u);
    EXPECT_EQ(Get32(kMirror), k.queued ? 0u : k.cursor);
    EXPECT_EQ(Get8(0x003F8654), 1);
  }
}

TEST(RecordListScreenFiveUpdate, ACancelDismissesTheFirstVisitElementsAndHandsOverLater) {
  for (const u32 state : {2u, 1u}) {
    SCOPED_TRACE(std::to_string(state));
    UpdateWorld w(0, 1, 20);  // before the lower window of frame 23
    Put32(kScreenState, state);
    Put32(kCursor, 1);
    EXPECT_EQ(w.Frame(kCancel | kUp), (std::vector<u32>{kSound, kPanelClose, kWindowStyle, kBoxStyle, kBoxStyle}));
    EXPECT_EQ(w.s.Calls(kSound)[0].Arg(0), 1003u);
    EXPECT_EQ(w.s.Calls(kSound)[0].Arg(1), 127u);
    EXPECT_EQ(w.s.Calls(kSound)[0].Ra(), 0x21ED04u);
    EXPECT_EQ(w.s.Calls(kPanelClose)[0].Ra(), 0x21ED34u);
    const u32 ids[] = {170, 172, 173}, ras[] = {0x21ED40, 0x21ED4C, 0x21ED58};
    const RecordedCall* calls[] = {&w.s.Calls(kWindowStyle)[0], &w.s.Calls(kBoxStyle)[0], &w.s.Calls(kBoxStyle)[1]};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[i]->Arg(0), ids[i]);
      EXPECT_EQ(calls[i]->Arg(1), 1u);
      EXPECT_EQ(calls[i]->Ra(), ras[i]);
    }
    EXPECT_EQ(Get32(kCursor), 1u);  // the cancel bit blocks the Up pulse
    EXPECT_EQ(Get32(kMirror), state == 2 ? 1u : 0x77777777u);
    EXPECT_EQ(Get32(kScreenState), 0u);
    EXPECT_EQ(Get8(kS + 676), 1);
    EXPECT_EQ(Get32(kDecided), 5u);
    EXPECT_EQ(Get32(0x003F88E8), 1u);
    EXPECT_EQ(Get32(0x003F88E4), 0u);
    EXPECT_EQ(Get8(0x003F8654), 0);
    EXPECT_EQ(Get32(kS + 664), 1u);
    // Nothing more is built (frame 23 passes), and 19 frames later the screen initialiser is queued.
    for (u32 n = 2; n < 20; ++n) EXPECT_TRUE(w.Frame(kCancel).empty()) << n;
    EXPECT_EQ(w.Frame(), (std::vector<u32>{kFreeTask}));
    EXPECT_EQ(w.s.Calls(kFreeTask)[0].Ra(), 0x21EE2Cu);
    EXPECT_EQ(Get8(kS + 678), 1);
    EXPECT_EQ(Get32(kDecided), 0u);
    EXPECT_EQ(Get32(kCursor), 2u);
    EXPECT_EQ(Get32(kTaskRoutine + 4 * kTaskSlot), 0x200AC8u);
    EXPECT_EQ(Get32(kTaskArg + 4 * kTaskSlot), 0x1234u);
  }
}

TEST(RecordListScreenFiveUpdate, TheFrameCounterStopsAtOneHundredThousand) {
  // {counter before, after, v0}
  struct Case {
    u32 before, after, v0;
  };
  for (const Case& k : {Case{99998, 99999, 99999}, Case{99999, 100000, 100000}, Case{100000, 100000, 1},
                        Case{0xFFFFFFFF, 0xFFFFFFFF, 1}}) {
    UpdateWorld w(1, 0, k.before);
    const CallResult r = Call(kUpdate, {2});
    EXPECT_EQ(Get32(kS + 660), k.after) << k.before;
    EXPECT_EQ(r.ctx.gpr[lifted::kV0], k.v0) << k.before;
    EXPECT_EQ(r.ctx.gpr[lifted::kV1], static_cast<u64>(static_cast<i64>(static_cast<i32>(k.before)))) << k.before;
  }
}

TEST(RecordListScreenFivePassB, WaitsForTheCloseRequestThenReleasesTheScreen) {
  for (const u8 request : {u8{1}, u8{255}}) {
    SCOPED_TRACE(std::to_string(request));
    Recorder rec(0, 0);
    Poison(kS, 688);
    Put32(kStateWord, kS);
    Put32(kS + 656, 4);
    Put32(kSlotA + 16, 0x21EA70);
    Put32(kSlotB + 16, 0x21EE98);
    Put32(kSlotA + 12, 0xAAAA0003);
    Put32(kSlotB + 20, 0xBBBB0005);
    Put8(kS + 678, 0);
    Call(kPassB, {4});
    EXPECT_TRUE(CallsAre(rec.s, {}));
    EXPECT_EQ(Get32(kStateWord), kS);
    EXPECT_EQ(Get32(kSlotA + 16), 0x21EA70u);
    EXPECT_EQ(Get32(kSlotB + 16), 0x21EE98u);

    Put8(kS + 678, request);
    Call(kPassB, {7});  // the slot comes from the state, not from a0
    ASSERT_TRUE(CallsAre(rec.s, {kRepeatOff, kRepeatOff, kFree}));
    const u32 buttons[] = {16, 64}, sites[] = {0x21EEA8, 0x21EEB0};
    for (u32 n = 0; n < 2; ++n) {
      const RecordedCall& off = rec.s.Calls(kRepeatOff)[n];
      EXPECT_EQ(off.Ra(), sites[n]) << n;
      EXPECT_EQ(off.Arg(0), 0u) << n;
      EXPECT_EQ(off.Arg(1), 0u) << n;
      EXPECT_EQ(off.Arg(2), buttons[n]) << n;
    }
    EXPECT_EQ(rec.s.Calls(kFree)[0].Arg(0), kS);
    EXPECT_EQ(rec.s.Calls(kFree)[0].Ra(), 0x21EEB8u);
    EXPECT_EQ(Get32(kSlotA + 16), 0u);
    EXPECT_EQ(Get32(kSlotB + 16), 0u);
    EXPECT_EQ(Get32(kSlotA + 12), 0xAAAA0003u);
    EXPECT_EQ(Get32(kSlotB + 20), 0xBBBB0005u);
    EXPECT_EQ(Get32(kStateWord), 0u);
    EXPECT_EQ(GetBytes(kS, 656), std::vector<u8>(656, 0xCD));
  }
}

}  // namespace
}  // namespace zo2zori::testing
