// Tests of the weapon-carrier kind's sideways run and sideways-and-backing states
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for every callee. All
// float inputs and results are exact binary fractions; products follow IEEE sign rules (0 times a
// negative value is -0).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kSideRun = 0x00179E20, kBacking = 0x0017A138;
constexpr u32 kMotionMove = 0x00160120, kSine = 0x002973C0, kCosine = 0x002972B8, kMove = 0x0015FC50;
constexpr u32 kVecSub = 0x00276940, kAtan2 = 0x002977B0, kWrap = 0x0024C630, kTurnToward = 0x0024B7E0;
constexpr u32 kSetState = 0x0015FC30, kMotionStart = 0x00128148, kVoiceRelease = 0x00198708;
constexpr u32 kGun = 0x0017A360, kSecond = 0x0017A4C0;
constexpr u32 kGameMode = 0x00440654;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kObject = 0x01002000, kGoalBase = 0x01003000;

void PutF(u32 at, float f) { Put32(at, Bits(f)); }
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

TEST(SideRuns, MoveSwitchCountFireAndLimit) {
  GuestTable table;
  AddGameRow(table, kSideRun);
  AddGameRow(table, kBacking);
  table.Register();
  struct Case {
    const char* name;
    u32 routine;
    u8 motion;
    i32 side;
    u32 mode;
    i32 countdown;
    u8 voice;
    float distance, y, dx, dz;
    std::vector<u32> order;
    std::vector<u32> ras;  // return addresses of the calls in order
    u32 x, z;              // the move vector (when the mover is called)
    std::vector<u32> heads;
    u64 v0;
    float y_after;
  };
  const u32 none = 0;
  const std::vector<Case> cases = {
      {"M 5: motion displacement", kSideRun, 5, 1, 3, 5, 3, 100.0f, 9.0f, 0, 0, {kMotionMove, kGun},
       {0x00179FB0, 0x0017A0D8}, none, none, {}, 0, 9.0f},
      {"M 10: motion displacement, budget point", kSideRun, 10, 1, 3, 5, 3, 200.0f, 9.0f, 0, 0,
       {kMotionMove, kSecond}, {0x00179FB0, 0x0017A0E8}, none, none, {0x00179F94}, 0, 9.0f},
      {"M 7, side 0: straight, last call, mode 26", kSideRun, 7, 0, 26, 1, 3, 199.5f, 4.5f, 0, 0,
       {kSine, kCosine, kMove, kSetState, kVoiceRelease, kGun},
       {0x00179F48, 0x00179F64, 0x00179F8C, 0x0017A084, 0x0017A0AC, 0x0017A0D8}, Bits(-1.0f), Bits(-0.5f), {}, 1,
       4.0f},
      {"M 6, side 2, mode 27 y 4.0", kSideRun, 6, 2, 27, 3, 3, 300.0f, 4.0f, 0, 0,
       {kCosine, kSine, kMove, kSecond}, {0x00179EFC, 0x00179F1C, 0x00179F8C, 0x0017A0E8}, Bits(-1.0f),
       Bits(2.0f), {}, 1, 4.0f},
      {"M 9, side -1", kSideRun, 9, -1, 3, 3, 3, 0.0f, 9.0f, 0, 0, {kCosine, kSine, kMove, kGun},
       {0x00179E84, 0x00179EA4, 0x00179EDC, 0x0017A0D8}, Bits(0.5f), Bits(-1.0f), {}, 0, 9.0f},
      {"M 8, side 0: zero vector", kSideRun, 8, 0, 27, 3, 3, 0.0f, -3.0f, 0, 0, {kCosine, kSine, kMove, kGun},
       {0x00179E84, 0x00179EA4, 0x00179EDC, 0x0017A0D8}, 0x80000000u, 0u, {}, 1, -3.0f},
      {"mode 28, goal far", kSideRun, 6, 2, 28, 5, 3, 0.0f, 9.0f, 80.0f, 0.5f,
       {kCosine, kSine, kMove, kVecSub, kAtan2, kWrap, kTurnToward, kSetState, kMotionStart},
       {0x00179EFC, 0x00179F1C, 0x00179F8C, 0x00179FD4, 0x0017A008, 0x0017A018, 0x0017A030, 0x0017A04C,
        0x0017A060},
       Bits(-1.0f), Bits(2.0f), {}, 0x77, 9.0f},
      {"mode 28, q exactly 6400", kSideRun, 6, 1, 28, 5, 3, 0.0f, 9.0f, 80.0f, 0.0f,
       {kCosine, kSine, kMove, kVecSub, kGun}, {0x00179EFC, 0x00179F1C, 0x00179F8C, 0x00179FD4, 0x0017A0D8},
       Bits(-0.5f), Bits(1.0f), {0x0017A068}, 0, 9.0f},
      {"backing, last call keeps the voice, mode 26", kBacking, 0, 0, 26, 1, 5, 0.0f, 7.5f, 0, 0,
       {kSine, kCosine, kMove, kSetState, kGun}, {0x0017A1B8, 0x0017A1D0, 0x0017A1FC, 0x0017A2D0, 0x0017A300},
       Bits(1.0f), Bits(0.5f), {}, 1, 4.0f},
      {"backing state, side 1", kBacking, 0, 1, 3, 4, 5, 200.0f, 9.0f, 0, 0, {kCosine, kSine, kMove, kSecond},
       {0x0017A174, 0x0017A194, 0x0017A1FC, 0x0017A310}, Bits(-0.5f), Bits(1.0f), {}, 0, 9.0f},
      {"backing state, side -2, goal far", kBacking, 0, -2, 28, 4, 5, 0.0f, 9.0f, 0.5f, 80.0f,
       {kCosine, kSine, kMove, kVecSub, kAtan2, kWrap, kTurnToward, kSetState, kMotionStart},
       {0x0017A174, 0x0017A194, 0x0017A1FC, 0x0017A220, 0x0017A254, 0x0017A264, 0x0017A27C, 0x0017A298,
        0x0017A2AC},
       Bits(1.0f), Bits(-2.0f), {}, 0x77, 9.0f},
      {"backing state, side -2, goal near", kBacking, 0, -2, 28, 4, 5, 0.0f, 9.0f, -80.0f, 0.0f,
       {kCosine, kSine, kMove, kVecSub, kGun}, {0x0017A174, 0x0017A194, 0x0017A1FC, 0x0017A220, 0x0017A300},
       Bits(1.0f), Bits(-2.0f), {0x0017A2B4}, 0, 9.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const bool far = k.order.back() == kMotionStart;
    StandIns s;
    std::vector<u32> ras;
    auto rec = [&](StandIns::Behaviour then = {}) {
      return [&ras, then](Context& c) {
        ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
        if (then) then(c);
      };
    };
    s.Add(kMotionMove, rec());
    s.Add(kSine, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(kCosine, rec(StandIns::ReturnsFloat(0.25f)));
    s.Add(kMove, rec());
    s.Capture(kMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(kVecSub, rec([&k](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF(v + 0, k.dx);
      PutF(v + 4, 1.0f);
      PutF(v + 8, k.dz);
      PutF(v + 12, 1.0f);
    }));
    s.Add(kAtan2, rec(StandIns::ReturnsFloat(1.0f)));
    s.Add(kWrap, rec(StandIns::ReturnsFloat(1.5f)));
    s.Add(kTurnToward, rec());
    s.Add(kSetState, rec(StandIns::Returns(1)));
    s.Add(kMotionStart, rec(StandIns::Returns(0x77)));
    s.Add(kVoiceRelease, rec());
    s.Add(kGun, rec());
    s.Add(kSecond, rec());
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, k.motion);
    Put32(kGameMode, k.mode);
    Put32(0x00440730, kGoalBase);
    PutF(0x0043EC20, 0.25f);
    PutF(0x0043EC24, 0.25f);
    PutF(kBody + 20, k.y);
    PutF(kBody + 36, 0.5f);
    PutF(kBody + 216, 3.0f);
    PutF(kParams + 76, 0.125f);
    PutF(kParams + 84, 2.0f);
    Put32(kUnit + 32, static_cast<u32>(k.countdown));
    Put32(kUnit + 36, static_cast<u32>(k.side));
    Put32(kUnit + 40, kObject);
    PutF(kUnit + 48, 3.0f);
    PutF(kUnit + 56, k.distance);
    Put8(kUnit + 121, k.voice);
    Put32(kObject + 200, 1);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kObject, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(ras, k.ras);
    EXPECT_EQ(heads.Heads(), k.heads);
    const u32 sp = kTestSp - 112;
    EXPECT_EQ(Get32(sp + 96), FloatCanary(20));
    if (k.routine == kSideRun) {
      EXPECT_EQ(Get32(sp + 104), FloatCanary(21));
    }
    for (const RecordedCall& t : s.Calls(kSine)) EXPECT_EQ(t.fpr[0], Bits(0.5f));
    for (const RecordedCall& t : s.Calls(kCosine)) EXPECT_EQ(t.fpr[0], Bits(0.5f));
    for (const RecordedCall& m : s.Calls(kMotionMove)) {
      EXPECT_EQ(m.Arg(0), kUnit);
      EXPECT_EQ(m.Arg(1), kBody);
      EXPECT_EQ(m.fpr[0], Bits(1.5f));
      EXPECT_EQ(m.fpr[1], Bits(1.0f));
    }
    for (const RecordedCall& m : s.Calls(kMove)) {
      EXPECT_EQ(m.Arg(0), kUnit);
      EXPECT_EQ(m.Arg(1), kBody);
      EXPECT_EQ(m.Arg(2), sp);
      EXPECT_EQ(m.fpr[0], Bits(1.5f));
      EXPECT_EQ(Word(m.windows[0], 0), k.x);
      EXPECT_EQ(Word(m.windows[0], 8), k.z);
    }
    for (const RecordedCall& d : s.Calls(kVecSub)) {
      EXPECT_EQ(d.Arg(0), sp + 16);
      EXPECT_EQ(d.Arg(1), kGoalBase + 10000);
      EXPECT_EQ(d.Arg(2), kBody + 16);
    }
    for (u32 w : {kGun, kSecond}) {
      for (const RecordedCall& call : s.Calls(w)) {
        EXPECT_EQ(call.Arg(0), kUnit);
        EXPECT_EQ(call.Arg(1), kBody);
      }
    }
    const bool ended = !far && k.countdown == 1;
    if (far) {
      EXPECT_EQ(s.Calls(kAtan2)[0].fpr[0], Bits(k.dx));
      EXPECT_EQ(s.Calls(kAtan2)[0].fpr[1], Bits(k.dz));
      EXPECT_EQ(s.Calls(kWrap)[0].fpr[0], Bits(1.25f));
      const RecordedCall& turn = s.Calls(kTurnToward)[0];
      EXPECT_EQ(turn.Arg(0), kBody + 36);
      EXPECT_EQ(turn.fpr[0], Bits(1.5f));
      EXPECT_EQ(turn.fpr[1], Bits(0.125f));
      EXPECT_EQ(s.Calls(kSetState)[0].Arg(1), 0x00179CE8u);
      const RecordedCall& m = s.Calls(kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 6u);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      EXPECT_EQ(Get32(kUnit + 48), Bits(1.5f));
      EXPECT_EQ(Get32(kUnit + 36), 0u);
      EXPECT_EQ(Get32(kUnit + 32), 60u);
    } else {
      EXPECT_EQ(Get32(kUnit + 48), Bits(3.0f));
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown - 1);
    }
    if (ended) {
      EXPECT_EQ(s.Calls(kSetState)[0].Arg(1), 0x00179138u);
    }
    const bool released = ended && k.routine == kSideRun;
    if (released) {
      EXPECT_EQ(s.Calls(kVoiceRelease)[0].Arg(0), k.voice);
      EXPECT_EQ(s.Calls(kVoiceRelease)[0].Arg(1), 1u);
    }
    EXPECT_EQ(Get8(kUnit + 121), released ? 80u : k.voice);
    EXPECT_EQ(Get32(kObject + 200), ended ? 0u : 1u);
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 8}, {kUnit + 48, 4}, {kUnit + 121, 1}, {kBody + 20, 4},
                                   {kObject + 200, 4}}),
              "");
  }
}

}  // namespace
