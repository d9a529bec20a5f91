// Tests of the side-stepping gun unit's set-up and its two secondary states
// (generated/guest/lifted_005/00171f70.cpp): the set-up through the dispatcher, the movement law
// of each state and case, the wall contacts, the frame count and the motion restart.
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

constexpr u32 kSetUp = 0x00174268;

// Expected step as raw bytes. Bytes 4 to 7 stay 0xEE, the same filler that is put in the stack
// slot before the call, so a write to y breaks the comparison.
std::vector<u8> XZ(float x, float z) {
  std::vector<u8> out(12, 0xEE);
  std::memcpy(out.data(), &x, 4);
  std::memcpy(out.data() + 8, &z, 4);
  return out;
}

void PutUnit(u8 base) {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put8(kParams + 178, base);
}

TEST(SideStepSetUp, GroundContactCountdownMainStateAndSound) {
  struct Case {
    u8 base;
    u32 d1, d2;
    u32 countdown;
  };
  // The second draw picks the reload, base + 5 x (d2 x 5 >> 16), and the first scales it, d1 x
  // reload >> 16. With base 10, 0xFFFF gives 10 + 5 x 4 = 30 and 0x8000 halves it to 15; 0x3333 x
  // 5 is 65535, so the reload and the countdown are both 0.
  const std::vector<Case> cases = {{0, 0xFFFF, 0x3333, 0}, {0, 0xFFFF, 0xFFFF, 19}, {10, 0x8000, 0xFFFF, 15}};
  Rows rows({kSetUp});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.d1 << " " << k.d2);
    StandIns s;
    s.Add(game::kRandom, Draws({k.d1, k.d2}));
    s.Add(game::kSetState);
    s.Add(game::kSoundRecord, StandIns::Returns(0x1FE));
    PutUnit(k.base);
    // All ones, so that the single bit the set-up clears, bit 54, stands out in the comparison.
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    PutF32(kBody + 36, 0.5f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kSetUp);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kSoundRecord}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kSideMain);
    EXPECT_EQ(s.Calls(game::kSoundRecord)[0].Arg(0), kParams + 112);
    EXPECT_EQ(s.Calls(game::kSoundRecord)[0].Arg(1), kBody + 16);
    EXPECT_EQ(s.Calls(game::kSoundRecord)[0].Arg(2), 1u);
    EXPECT_EQ(s.Calls(game::kSoundRecord)[0].fpr[0], Bits(1.0f));
    EXPECT_EQ(Get32(kUnit + 192), game::kBodyRoutine);
    EXPECT_EQ(Get64(kUnit + 112), 0xFFBFFFFFFFFFFFFFull);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    // The field is one byte wide and keeps the low byte of the sound result 0x1FE.
    EXPECT_EQ(Get8(kUnit + 121), 0xFEu);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 192, 4}, {kUnit + 112, 8}, {kUnit + 16, 4}, {kUnit + 121, 1}}), "");
  }
}

// Fixture: heading 0.5, speed 2, turn rate 0.25; sinf 0.5, cosf 0.25 (the stand-ins), the wrap
// stand-in passes its argument on.
struct StateCase {
  const char* name;
  u32 entry;
  i32 side;
  // Motion restarts only in the rows that combine type 26, burst 0 and motion 3; a change to one
  // of the three suppresses it.
  u16 type;
  i32 burst;
  u8 motion;
  u64 moved;  // v0 of the mover
  i32 countdown, frames;
  float heading_after;
  // The walk moves by -speed x (sin, cos) = (-1, -0.5). A side step moves by side x speed x (-cos,
  // sin), so +1 gives (-0.5, 1), and side 0 backs off by speed x (sin, cos) = (1, 0.5).
  std::vector<u8> step;
  std::vector<u32> order;
  // The countdown falls by one but stops at 0. The frame count falls on free frames, and reaching
  // 0 hands over to kSideMain; a wall contact leaves it as it was. A side step that hits a wall
  // also negates the side.
  i32 countdown_after, frames_after, side_after;
  u32 next_state;  // 0: none installed
};

TEST(SideStepStates, MovementWallsFrameCountAndMotion) {
  // clang-format off
  const std::vector<StateCase> cases = {
      {"walk, side +1 turns by the rate", game::kTurningWalkState, 1, 26, 0, 3, 0, 2, 5, 0.75f, XZ(-1.0f, -0.5f),
       {game::kMotionStart, game::kWrap, game::kSine, game::kCos, game::kStageMove, game::kBurstStep}, 1, 4, 1, 0},
      {"walk, side -1, burst under way: no motion", game::kTurningWalkState, -1, 26, 4, 3, 0, 0, 1, 0.25f, XZ(-1.0f, -0.5f),
       {game::kWrap, game::kSine, game::kCos, game::kStageMove, game::kBurstStep, game::kSetState}, 0, 0, -1,
       game::kSideMain},
      {"walk meets a wall", game::kTurningWalkState, 0, 25, 0, 3, 3, 2, 5, 0.5f, XZ(-1.0f, -0.5f),
       {game::kWrap, game::kSine, game::kCos, game::kStageMove, game::kSetState}, 1, 5, 0,
       game::kSideMain},
      {"side step +1", game::kSideStepState, 1, 26, 0, 0, 0, 1, 7, 0.5f, XZ(-0.5f, 1.0f),
       {game::kCos, game::kSine, game::kStageMove, game::kBurstStep}, 0, 6, 1, 0},
      {"side step -1", game::kSideStepState, -1, 7, 0, 3, 2, 0, 1, 0.5f, XZ(0.5f, -1.0f),
       {game::kCos, game::kSine, game::kStageMove, game::kBurstStep, game::kSetState}, 0, 0, -1,
       game::kSideMain},
      {"step back", game::kSideStepState, 0, 26, 0, 3, 0, 5, 3, 0.5f, XZ(1.0f, 0.5f),
       {game::kMotionStart, game::kSine, game::kCos, game::kStageMove, game::kBurstStep}, 4, 2, 0, 0},
      {"side step meets a wall: turning walk the other way", game::kSideStepState, 1, 26, 0, 0, 1, 3, 9, 0.5f,
       XZ(-0.5f, 1.0f),
       {game::kCos, game::kSine, game::kStageMove, game::kSetState}, 2, 9, -1, game::kTurningWalkState},
      {"step back meets a wall: side stays 0", game::kSideStepState, 0, 26, 0, 0, 1, 0, 9, 0.5f, XZ(1.0f, 0.5f),
       {game::kSine, game::kCos, game::kStageMove, game::kSetState},
       0, 9, 0, game::kTurningWalkState},
  };
  // clang-format on
  Rows rows({game::kTurningWalkState, game::kSideStepState});
  for (const StateCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionStart);
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kStageMove, StandIns::Returns(k.moved));
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    s.Add(game::kBurstStep);
    s.Add(game::kSetState);
    PutUnit(0);
    PutF32(kParams + 76, 0.25f);
    PutF32(kParams + 84, 2.0f);
    PutF32(kBody + 36, 0.5f);
    Put16(kUnit + 4, k.type);
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    Put8(kParts + 185, k.motion);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    Put32(kUnit + 32, static_cast<u32>(k.frames));
    Put32(kUnit + 36, static_cast<u32>(k.side));
    Context ctx = NewGuestContext();
    // Both entries keep the step at the base of their stack frame, but the frames differ in size:
    // 80 and 96 bytes. The filler needs the context's stack pointer, so it goes in after the
    // context is made and before the call.
    const u32 v = static_cast<u32>(ctx.gpr[lifted::kSp]) - (k.entry == game::kTurningWalkState ? 80 : 96);
    for (u32 i = 0; i < 12; ++i) Put8(v + i, 0xEE);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, k.entry);
    // The exact order also proves absences: no kSetState in rows with next_state 0, and no
    // kBurstStep after a wall contact.
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(GetF32(kBody + 36), k.heading_after);
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), v);
    EXPECT_EQ(move.windows.at(0), k.step) << "only x and z written";
    if (!s.Calls(game::kMotionStart).empty()) {
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 0u);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    if (k.entry == game::kTurningWalkState) {
      EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(k.heading_after)) << "side x rate + heading";
    }
    if (!s.Calls(game::kBurstStep).empty()) {
      EXPECT_EQ(s.Calls(game::kBurstStep)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kBurstStep)[0].Arg(1), kBody);
    }
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.countdown_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.frames_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side_after);
    if (k.next_state != 0) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), k.next_state);
    }
  }
}

}  // namespace
