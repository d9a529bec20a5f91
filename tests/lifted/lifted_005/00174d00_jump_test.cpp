// Tests of the engaging kind's jump take-off and climb and the target-choosing kind's randomised
// initial state (generated/guest/lifted_005/00174d00.cpp). Float expectations that are not exact
// come from a small model of the EE FPU (numpy float32: each operation done in double, then
// truncated toward zero to single precision).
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

constexpr u32 kClimb = 0x00177238, kChooserInit = 0x00177790;
constexpr u32 kGlide = 0x00177520, kDescent = 0x001775F0;
constexpr u32 kRandom = 0x0029E1B8, kSetState = 0x0015FC30, kSine = 0x002973C0, kCosine = 0x002972B8;
constexpr u32 kAtan2 = 0x002977B0, kAngleDifference = 0x0024C6B8, kWrap = 0x0024C630, kMove = 0x0015FC50;
constexpr u32 kVoiceRelease = 0x00198708, kTargetDistance = 0x00160980;
constexpr u32 kMotionStart = 0x00128148, kMotionKeep = 0x00128208, kMotionDone = 0x00128310;
constexpr u32 kGameMode = 0x00440654;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;

u32 Bits(float f) { return std::bit_cast<u32>(f); }
void PutF(u32 at, float f) { Put32(at, Bits(f)); }
struct Rows {
  GuestTable table;
  Rows(std::initializer_list<u32> addresses) {
    for (u32 a : addresses) AddGameRow(table, a);
    table.Register();
  }
};
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}
void LinkUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
}

TEST(JumpClimb, SteersCountsClimbsAndHandsOver) {
  Rows rows({kClimb});
  struct Case {
    const char* name;
    i32 mode;
    u8 motion;
    u64 motion_done;
    i32 count, side;
    u8 voice;
    std::vector<u32> order;
    i32 count_after;
    u32 speed_after, y_after, x_after, z_after;
    u8 voice_after;
    u32 next_state;  // 0: none
  };
  // Position (260, 100, 470); mode 3 gives dx 10, dz 20, other modes 260 and 470. atan2 0.5,
  // difference 0.2; rate 0.1 with K1 0.5, K2 0.25 gives 0x3DCCCCCD, heading 1.0 + rate =
  // 0x3F8CCCCC (model). K3 0.5, K4 0.125, K5 0.25, K6 3.0, K7 2.0; speed 1.0; p 3.0, sine 0.8,
  // cosine 0.6. Model: y 100 - 1.125 * 2 = 0x42C38000, 100 - 0.75 * 2 = 0x42C50000, 100 - 1.5 * 2 =
  // 97 (0x42C20000); drift side 1: x 0x43811999, z 0x43EC3333.
  const u32 x = Bits(260.0f), z = Bits(470.0f);
  const std::vector<Case> cases = {
      {"airborne below 30", 3, 12, 0, 28, 0, 79, {kAtan2, kAngleDifference, kWrap, kVoiceRelease, kMove}, 30,
       Bits(1.125f), 0x42C38000, x, z, 80, 0},
      {"airborne at 30 steps forward", 0, 12, 0, 29, 0, 80,
       {kAtan2, kAngleDifference, kWrap, kSine, kCosine, kMove, kMove}, 31, Bits(0.75f), 0x42C50000, x, z, 80, 0},
      {"airborne switch with drift", 0, 12, 0, 38, 1, 79,
       {kAtan2, kAngleDifference, kWrap, kSine, kCosine, kMove, kVoiceRelease, kCosine, kSine, kMove, kTargetDistance,
        kMotionStart, kSetState},
       40, Bits(0.5f), 0x42C50000, 0x43811999, 0x43EC3333, 80, kDescent},
      {"take-off finished", 0, 10, 1, 17, 0, 79, {kAtan2, kAngleDifference, kWrap, kMotionDone, kMotionStart, kMove}, 1,
       Bits(1.5f), 0x42C20000, x, z, 79, 0},
      {"take-off playing, switch to the glide", 0, 10, 0, 39, 0, 79,
       {kAtan2, kAngleDifference, kWrap, kMotionDone, kMove, kTargetDistance, kSetState, kVoiceRelease}, 40, Bits(0.5f),
       0x42C20000, x, z, 80, kGlide},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(kAngleDifference, StandIns::ReturnsFloat(0.2f));
    s.Add(kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(kMotionDone, StandIns::Returns(k.motion_done));
    s.Add(kMotionStart);
    s.Add(kSine, StandIns::ReturnsFloat(0.8f));
    s.Add(kCosine, StandIns::ReturnsFloat(0.6f));
    s.Add(kMove);
    s.Add(kVoiceRelease);
    s.Add(kTargetDistance, StandIns::ReturnsFloat(55.0f));
    s.Add(kSetState, StandIns::Returns(1));
    s.Capture(kMove, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    Put32(kGameMode, static_cast<u32>(k.mode));
    PutF(kBody + 16, 260.0f);
    PutF(kBody + 20, 100.0f);
    PutF(kBody + 24, 470.0f);
    PutF(kBody + 36, 1.0f);
    Put8(kParts + 185, k.motion);
    PutF(kParams + 84, 3.0f);
    PutF(kUnit + 68, 0.1f);
    PutF(kUnit + 72, 1.0f);
    Put32(kUnit + 32, static_cast<u32>(k.count));
    Put32(kUnit + 36, static_cast<u32>(k.side));
    Put8(kUnit + 121, k.voice);
    PutF(0x0043EB00, 0.5f);
    PutF(0x0043EB04, 0.25f);
    PutF(0x0043EB08, 0.5f);
    PutF(0x0043EB0C, 0.125f);
    PutF(0x0043EB10, 0.25f);
    PutF(0x0043EB14, 3.0f);
    PutF(0x0043EB18, 2.0f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kClimb);
    EXPECT_EQ(s.Order(), k.order);
    const RecordedCall& atan = s.Calls(kAtan2)[0];
    EXPECT_EQ(atan.fpr[0], k.mode == 3 ? Bits(10.0f) : Bits(260.0f));
    EXPECT_EQ(atan.fpr[1], k.mode == 3 ? Bits(20.0f) : Bits(470.0f));
    EXPECT_EQ(s.Calls(kAngleDifference)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(kAngleDifference)[0].fpr[1], Bits(1.0f)) << "the heading before the turn";
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.5f));
    EXPECT_EQ(Get32(kUnit + 68), 0x3DCCCCCDu);
    EXPECT_EQ(Get32(kBody + 36), 0x3F8CCCCCu);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    EXPECT_EQ(Get32(kUnit + 72), k.speed_after);
    EXPECT_EQ(Get32(kBody + 20), k.y_after);
    EXPECT_EQ(Get32(kBody + 16), k.x_after);
    EXPECT_EQ(Get32(kBody + 24), k.z_after);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_after);
    for (const RecordedCall& call : s.Calls(kSine)) {
      EXPECT_EQ(call.fpr[0], 0x3F8CCCCCu) << "the turned heading";
    }
    const auto& moves = s.Calls(kMove);
    // The last move is the zero step; a forward step before it is K6 * (sine, cosine) (model).
    EXPECT_EQ(Word(moves.back().windows[0], 0), 0u);
    EXPECT_EQ(Word(moves.back().windows[0], 8), 0u);
    if (moves.size() == 2) {
      EXPECT_EQ(Word(moves[0].windows[0], 0), 0x40199999u);
      EXPECT_EQ(Word(moves[0].windows[0], 8), 0x3FE66667u);
    }
    for (const RecordedCall& call : s.Calls(kMotionStart)) {
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), k.motion == 10 ? 12u : 13u);
      EXPECT_EQ(call.Arg(2), 300u);
      EXPECT_EQ(call.Arg(3), 0u);
    }
    ASSERT_EQ(s.Calls(kSetState).size(), k.next_state != 0 ? 1u : 0u);
    if (k.next_state != 0) {
      EXPECT_EQ(s.Calls(kSetState)[0].Arg(1), k.next_state);
      EXPECT_EQ(Get32(kUnit + 56), Bits(55.0f));
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4}, {kUnit + 48, 4}, {kUnit + 56, 4}, {kUnit + 68, 8}, {kUnit + 121, 1},
                                   {kBody + 16, 12}, {kBody + 36, 4}}),
              "");
  }
}

TEST(ChooserInitial, RandomCountdownsSideFirstStateAndMotion) {
  Rows rows({kChooserInit});
  struct Case {
    const char* name;
    i32 mode;
    std::vector<u32> draws;
    u32 fire, move;
    i32 side;
    u32 motion_routine, motion;  // 0: no motion start
    u32 state;
  };
  // Base delay 10. E = 300 + 36q.
  const std::vector<Case> cases = {
      {"bit 15 clear", 0, {0xFFFF, 0, 0xFFFF, 0xFFFF, 0x0000, 0x7FFF}, 9, 443, 2, kMotionStart, 1, 0x00177D98},
      {"mode 4, bit 15 clear", 4, {0, 0xFFFF, 0, 0, 0xC000, 0}, 0, 0, -1, kMotionStart, 1, 0x00177D98},
      {"mode 4, bit 15 set", 4, {0x8000, 0x3334, 0x8000, 0x3334, 0x4000, 0x8000}, 7, 168, 1, kMotionStart, 1, 0x00177F28},
      {"side 0 keeps motion 3", 0, {0, 0, 0, 0, 0x8000, 0x8000}, 0, 0, 0, kMotionKeep, 3, 0x001783D0},
      {"side -1 keeps motion 4", 0, {0, 0, 0, 0, 0xFFFFC000, 0x18000}, 0, 0, -1, kMotionKeep, 4, 0x001783D0},
      {"side 1 keeps motion 5", 2, {0, 0, 0, 0, 0x4000, 0x8000}, 0, 0, 1, kMotionKeep, 5, 0x001783D0},
      {"side 2 starts no motion", 0, {0, 0, 0, 0, 0x30000, 0x8000}, 0, 0, 2, 0, 0, 0x001783D0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(kRandom, Draws(k.draws));
    s.Add(kMotionStart);
    s.Add(kMotionKeep);
    u32 masks_at_change = 0;
    s.Add(kSetState, [&](Context&) { masks_at_change = Get8(kParts + 3258) << 8 | Get8(kParts + 3514); });
    LinkUnit();
    Put32(kGameMode, static_cast<u32>(k.mode));
    Put8(kParams + 178, 10);
    PutF(kBody + 36, -2.5f);
    Put16(kBody + 140, 0x8000);
    Put64(kUnit + 112, 0x0060000012345678ull);
    Put32(kUnit + 28, 99);
    Put32(kUnit + 76, 0);
    Put8(kParts + 3258, 0xFF);
    Put8(kParts + 3514, 0xFF);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kChooserInit);
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    EXPECT_EQ(Get64(kUnit + 112), k.mode == 4 ? 0x0010000012345678ull : 0x0020000012345678ull);
    EXPECT_EQ(Get16(kBody + 140), k.mode == 4 ? 0x8001u : 0x8000u);
    EXPECT_EQ(Get32(kUnit + 16), k.fire);
    EXPECT_EQ(Get32(kUnit + 32), k.move);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
    const bool keeps_heading = k.state == 0x00177F28;
    EXPECT_EQ(Get32(kUnit + 76), keeps_heading ? Bits(-2.5f) : 0u);
    std::vector<u32> order(6, kRandom);
    if (k.motion_routine != 0) order.push_back(k.motion_routine);
    order.push_back(kSetState);
    EXPECT_EQ(s.Order(), order);
    if (k.motion_routine != 0) {
      const RecordedCall& m = s.Calls(k.motion_routine)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.motion);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    EXPECT_EQ(s.Calls(kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(kSetState)[0].Arg(1), k.state);
    EXPECT_EQ(masks_at_change, 0xFFFFu) << "masks cleared after the state change";
    EXPECT_EQ(Get8(kParts + 3258), 0u);
    EXPECT_EQ(Get8(kParts + 3514), 0u);
    EXPECT_EQ(Get32(kUnit + 28), 0u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 28, 12}, {kUnit + 76, 4}, {kUnit + 112, 8},
                                   {kUnit + 192, 4}, {kBody + 140, 2}, {kParts + 3258, 1}, {kParts + 3514, 1}}),
              "");
  }
}

}  // namespace
