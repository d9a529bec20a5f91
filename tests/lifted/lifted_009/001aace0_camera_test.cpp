// Tests of the scripted camera commands (generated/guest/lifted_009/001aace0.cpp), run through the
// command handler table as the task walker runs them: the camera services and the object operand
// routine are stand-ins; the object move also runs with the real vector add.
#include <bit>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kBlock = 0x01D00260 + 12 + 192 * 2, kCommand = 77;

// A started command: the handler in the table at the command number, the operands' value words.
void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0, handler, values);
}

// One frame's call of the command, as the walker makes it.
void Frame() { FrameOf(kBlock); }

void ExpectFloats(const RecordedCall& call, const std::vector<u32>& bits) {
  for (u32 i = 0; i < bits.size(); ++i) EXPECT_EQ(call.fpr[i], bits[i]) << "f" << 12 + i;
}

const std::vector<u32> kSix = {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(-4.0f), Bits(5.5f), Bits(6.0f)};

TEST(ScriptCamera, TheCutSetsTheStartPointsInScriptedModeAndEnds) {
  Rows rows({game::kScriptCameraCut});
  StandIns s;
  s.Add(game::kSetMode);
  s.Add(game::kCameraStart);
  StartCommand(game::kScriptCameraCut, kSix);
  MemorySnapshot snap({{kBlock - 64, 320}});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kSetMode, game::kCameraStart}));
  EXPECT_EQ(s.Calls(game::kSetMode)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kSetMode)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(game::kCameraStart)[0].Arg(0), 0u);
  ExpectFloats(s.Calls(game::kCameraStart)[0], kSix);
  EXPECT_EQ(Get32(kBlock), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kBlock, 4}}), "");
}

TEST(ScriptCamera, TheTimedMovesSetUpOnTheirFirstCallAndStepUntilTheLastStep) {
  struct Case {
    u32 handler;
    int ease;  // a1 of the easing call, -1 none
  };
  for (const Case& k : {Case{game::kLinearMove, 0}, Case{game::kEasedMove, 1}, Case{game::kMannerMove, -1}}) {
    SCOPED_TRACE(k.handler);
    Rows rows({k.handler});
    StandIns s;
    for (u32 a : {game::kSetMode, game::kCameraTarget, game::kCameraSteps, game::kCameraEase}) s.Add(a);
    // A move of 5 frames: the steps answer 0, 0, 0, then 1.
    s.Add(game::kMoveStep, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(0),
                                   StandIns::Returns(1)}));
    std::vector<u32> values = kSix;
    values.push_back(5);
    StartCommand(k.handler, values);
    MemorySnapshot snap({{kBlock - 64, 320}});
    Frame();
    if (k.ease >= 0) {
      ASSERT_TRUE(CallsAre(s, {game::kCameraEase, game::kSetMode, game::kCameraTarget, game::kCameraSteps}));
      EXPECT_EQ(s.Calls(game::kCameraEase)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kCameraEase)[0].Arg(1), static_cast<u32>(k.ease));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kSetMode, game::kCameraTarget, game::kCameraSteps}));
    }
    EXPECT_EQ(s.Calls(game::kSetMode)[0].Arg(1), 3u);
    EXPECT_EQ(s.Calls(game::kCameraTarget)[0].Arg(0), 0u);
    ExpectFloats(s.Calls(game::kCameraTarget)[0], kSix);
    EXPECT_EQ(s.Calls(game::kCameraSteps)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kCameraSteps)[0].Arg(1), 5u);
    // The easing, mode, target and steps calls and the step each return to a place of their own,
    // the same with or without the easing call.
    const u32 h = k.handler;
    if (k.ease >= 0) {
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{h + 16, h + 24, h + 32, h + 40}));
    } else {
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{h + 24, h + 32, h + 40}));
    }
    EXPECT_EQ(Get32(kBlock + 132), 1u);
    EXPECT_EQ(Get32(kBlock), kCommand);
    EXPECT_EQ(snap.ChangesOutside({{kBlock + 132, 4}}), "");
    for (int frame = 2; frame <= 5; ++frame) {
      SCOPED_TRACE(frame);
      Frame();
      ASSERT_EQ(s.Calls(game::kMoveStep).size(), static_cast<size_t>(frame - 1));
      EXPECT_EQ(s.Calls(game::kMoveStep).back().Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kMoveStep).back().Arg(1), 0u);
      EXPECT_EQ(s.Calls(game::kMoveStep).back().Ra(), h + 48);
      EXPECT_EQ(Get32(kBlock), frame == 5 ? 0u : kCommand);
    }
    EXPECT_EQ(s.Calls(game::kCameraTarget).size(), 1u);
  }
}

TEST(ScriptCamera, TheObjectMoveLooksAtTheObjectsPointPlusTheOffsetOnEveryCall) {
  struct Case {
    const char* what;
    u32 object;  // what the object operand routine returns
    u32 manner;
  };
  constexpr u32 kBody = 0x01300000;
  for (const Case& k : {Case{"object, eased", kBody, 1}, Case{"no object, kept manner", 0, 2}}) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kObjectMove, game::kAdd});
    StandIns s;
    for (u32 a : {game::kSetMode, game::kCameraTarget, game::kCameraSteps, game::kCameraEase}) s.Add(a);
    s.Add(game::kOperand, StandIns::Returns(k.object));
    s.Add(game::kMoveStep, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Capture(game::kMoveStep, {StandIns::AtRegister(lifted::kA1, 16)});
    PutWords(kBody + 16, {Bits(10.0f), Bits(20.0f), Bits(30.0f), Bits(9.0f)});
    PutWords(game::kDefaultVector, {Bits(-1.0f), Bits(-2.0f), Bits(-3.0f), Bits(7.0f)});
    // Eye (1, 2, 3); object kind 2, number 4; offset (0.5, 0.25, 4); 3 frames; manner.
    StartCommand(game::kObjectMove,
                 {Bits(1.0f), Bits(2.0f), Bits(3.0f), 2, 4, Bits(0.5f), Bits(0.25f), Bits(4.0f), 3, k.manner});
    const u32 base = k.object ? kBody + 16 : game::kDefaultVector;
    const float px = GetF32(base) + 0.5f, py = GetF32(base + 4) + 0.25f, pz = GetF32(base + 8) + 4.0f;
    Frame();
    ASSERT_TRUE(
        CallsAre(s, {game::kOperand, game::kCameraEase, game::kSetMode, game::kCameraTarget, game::kCameraSteps}));
    EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(0), 2u);
    EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(1), 4u);
    EXPECT_EQ(s.Calls(game::kCameraEase)[0].Arg(1), k.manner);
    ExpectFloats(s.Calls(game::kCameraTarget)[0], {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(px), Bits(py), Bits(pz)});
    EXPECT_EQ(s.Calls(game::kCameraSteps)[0].Arg(1), 3u);
    // The operand, easing, mode, target and steps calls from their own places; the add (run, not a
    // stand-in) and the step stand between the operand and the easing.
    const u32 h = game::kObjectMove;
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{h + 16, h + 40, h + 48, h + 56, h + 64}));
    EXPECT_EQ(Get32(kBlock + 132), 1u);
    // The object moves; the next calls hand the new point (w = 1.0) to the step.
    PutWords(kBody + 16, {Bits(100.0f), Bits(200.0f), Bits(300.0f), Bits(9.0f)});
    PutWords(game::kDefaultVector, {Bits(-10.0f), Bits(-20.0f), Bits(-30.0f), Bits(7.0f)});
    const float qx = GetF32(base) + 0.5f, qy = GetF32(base + 4) + 0.25f, qz = GetF32(base + 8) + 4.0f;
    for (int frame = 2; frame <= 3; ++frame) {
      SCOPED_TRACE(frame);
      Frame();
      const RecordedCall& step = s.Calls(game::kMoveStep).back();
      EXPECT_EQ(step.Arg(0), 0u);
      EXPECT_EQ(step.Ra(), h + 32);
      std::vector<u8> want(16);
      const u32 words[4] = {Bits(qx), Bits(qy), Bits(qz), Bits(1.0f)};
      std::memcpy(want.data(), words, 16);
      EXPECT_EQ(step.windows.at(0), want);
      EXPECT_EQ(Get32(kBlock), frame == 3 ? 0u : kCommand);
    }
    EXPECT_EQ(s.Calls(game::kCameraTarget).size(), 1u);
  }
}

TEST(ScriptCamera, TheReleaseGoesBackToNormalModeAndSetsTheFlagOnRequest) {
  for (const u32 flag : {0u, 1u}) {
    SCOPED_TRACE(flag);
    Rows rows({game::kScriptCameraRelease});
    StandIns s;
    s.Add(game::kSetMode);
    s.Add(game::kCameraFlag);
    StartCommand(game::kScriptCameraRelease, {flag});
    Frame();
    if (flag) {
      ASSERT_TRUE(CallsAre(s, {game::kSetMode, game::kCameraFlag}));
      EXPECT_EQ(s.Calls(game::kCameraFlag)[0].Arg(0), 0u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kSetMode}));
    }
    EXPECT_EQ(s.Calls(game::kSetMode)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kSetMode)[0].Arg(1), 0u);
    EXPECT_EQ(Get32(kBlock), 0u);
  }
}

}  // namespace
