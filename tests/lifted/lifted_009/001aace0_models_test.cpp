// Tests of the object model and motion commands and of the camera view commands
// (generated/guest/lifted_009/001aace0.cpp), run through the command handler table; the model
// routines and the object operand routine are stand-ins. The projection scale also runs as the
// game layer runs it, through its widescreen override at the 4:3 picture.
#include <bit>
#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kStartMotion = 0x001AB3D0, kPlayFrames = 0x001AB410, kPlayToEnd = 0x001AB458;
constexpr u32 kPartByte = 0x001AB4A8, kBlend = 0x001AB530, kTriples = 0x001AAF18;
constexpr u32 kScale = 0x001AB6E0, kCameraPoints = 0x001AB7B8;
// Block 11, counted from 0, in a row of 192-byte blocks: 192 * 11 = 0x840, which puts it at
// 0x01D00AAC.
constexpr u32 kBlock = 0x01D00260 + 12 + 192 * 11, kCommand = 91;
constexpr u32 kBody = 0x01300000, kParts = 0x01310000;

void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0, handler, values);
}

void Frame() { FrameOf(kBlock); }
// The first word of the block holds the command number while the command runs and stops matching
// once it has ended.
bool Running() { return Get32(kBlock) == kCommand; }

TEST(ModelCommands, StartAndPlayForFramesAndToTheEnd) {
  Rows rows({kStartMotion, kPlayFrames, kPlayToEnd});
  StandIns s;
  s.Add(game::kOperand, StandIns::Returns(kBody));
  s.Add(game::kStartSlot);
  s.Add(game::kMotionStepFrame);
  // The motion reaches its end at the third step.
  s.Add(game::kSlotAtEnd, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  StartCommand(kStartMotion, {2, 5, 7});
  Frame();
  EXPECT_FALSE(Running());
  ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kStartSlot}));
  EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(0), 2u);
  EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(1), 5u);
  EXPECT_EQ(s.Calls(game::kStartSlot)[0].Arg(0), kBody);
  EXPECT_EQ(s.Calls(game::kStartSlot)[0].Arg(1), 7u);
  // Pairs of frame operand and expected steps. An operand of 0 still gives one step, the same as
  // 1, because the handler steps before it can end.
  for (const auto& [n, frames] : std::vector<std::pair<i32, size_t>>{{3, 3}, {0, 1}, {1, 1}}) {
    SCOPED_TRACE(n);
    const size_t before = s.Calls(game::kMotionStepFrame).size();
    StartCommand(kPlayFrames, {2, 5, static_cast<u32>(n)});
    // The limit of 5 lies above the largest expected count, so a command that fails to end shows
    // up as a wrong count and not as a hang.
    for (size_t f = 0; f < 5 && Running(); ++f) Frame();
    ASSERT_EQ(s.Calls(game::kMotionStepFrame).size() - before, frames);
    EXPECT_EQ(s.Calls(game::kMotionStepFrame).back().Arg(0), kBody);
  }
  const size_t before = s.Calls(game::kMotionStepFrame).size();
  StartCommand(kPlayToEnd, {2, 5});
  for (int f = 0; f < 5 && Running(); ++f) Frame();
  EXPECT_EQ(s.Calls(game::kMotionStepFrame).size() - before, 3u);
  // Three end tests in the whole test also prove that the play-for-frames runs above did not ask
  // for the end.
  ASSERT_EQ(s.Calls(game::kSlotAtEnd).size(), 3u);
  EXPECT_EQ(s.Calls(game::kSlotAtEnd).back().Arg(0), kBody);
  // The frame is stepped before the end test, in every frame.
  const std::vector<u32> tail(s.Order().end() - 3, s.Order().end());
  EXPECT_EQ(tail, (std::vector<u32>{game::kOperand, game::kMotionStepFrame, game::kSlotAtEnd}));
}

TEST(ModelCommands, ThePartByteGoesToThePartTheLookupNames) {
  // The name operand stays 5 while the lookup answers 5, 2 or 0. With 2 the byte must land at
  // kParts + 256 * 2 + 168, so using the operand itself as the index would fail.
  for (const u32 found : {5u, 2u, 0u}) {
    SCOPED_TRACE(found);
    Rows rows({kPartByte});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(kBody));
    s.Add(game::kPartIndex, StandIns::Returns(found));
    Poison(kBody, 384);
    Put32(kBody + 160, kParts);
    Poison(kParts, 256 * 6);
    MemorySnapshot snap({{kParts, 256 * 6}, {kBody, 384}});
    // The value 0x1AB does not fit a byte: 0xAB is stored, and the snapshot check below shows that
    // the 1 does not spill into the next byte.
    StartCommand(kPartByte, {1, 4, 5, 0x1AB});
    Frame();
    EXPECT_EQ(s.Calls(game::kPartIndex)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kPartIndex)[0].Arg(1), 5u);
    EXPECT_EQ(Get8(kParts + 256 * found + 168), 0xABu);
    EXPECT_EQ(snap.ChangesOutside({{kParts + 256 * found + 168, 1}}), "");
    EXPECT_FALSE(Running());
  }
}

TEST(ModelCommands, TheBlendRunsUntilTheModelStandsInThePose) {
  Rows rows({kBlend});
  StandIns s;
  s.Add(game::kOperand, StandIns::Returns(kBody));
  s.Add(game::kMotionBlend, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  StartCommand(kBlend, {0, 3, 0x1204, Bits(0.25f)});
  int frames = 0;
  // The third scripted answer is 1, so the loop should stop after 3 frames; 10 is just a guard
  // against a command that never ends.
  while (Running() && frames < 10) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  for (const RecordedCall& r : s.Calls(game::kMotionBlend)) {
    EXPECT_EQ(r.Arg(0), kBody);
    EXPECT_EQ(r.Arg(1), 4u);  // the low byte of the motion operand
    EXPECT_EQ(r.fpr[0], Bits(0.25f));
  }
}

TEST(ModelCommands, TheTriplePatchTakesTheRecordOfTheFirstTableAndSignedHalves) {
  Rows rows({kTriples});
  StandIns s;
  s.Add(game::kTriplePatch);
  Put32(game::kObjectTableWord, 0x01400000);
  // Operands 1, 3 and 5 are cut to their low 16 bits and sign-extended: 0x0001FFFF becomes -1,
  // 0x8000 becomes -32768, and 0x00057FFF stays positive as 0x7FFF. Operand 3 picks the record at
  // 0x01400000 + 384 * 3 = 0x01400480.
  StartCommand(kTriples, {3, 0x0001FFFF, 2, 0x8000, 4, 0x00057FFF, 6});
  Frame();
  ASSERT_EQ(s.Calls(game::kTriplePatch).size(), 1u);
  const RecordedCall& r = s.Calls(game::kTriplePatch)[0];
  const std::vector<u64> args = {r.Arg(0), r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(4), r.Arg(5), r.Arg(6)};
  EXPECT_EQ(args, (std::vector<u64>{0x01400000 + 384 * 3, 0xFFFFFFFFFFFFFFFFull, 2, 0xFFFFFFFFFFFF8000ull, 4,
                                    0x7FFF, 6}));
  EXPECT_FALSE(Running());
}

TEST(ViewCommands, TheProjectionScaleSetsBothMatrixEntries) {
  for (const bool layer : {false, true}) {
    // The second entry is half the first, also for zero and negative scales: -3 gives -1.5. It
    // lies 20 bytes in, the sixth float, so it is the second diagonal entry of a 4 by 4 matrix.
    for (const auto& [scale, half] : std::vector<std::pair<float, float>>{{2.0f, 1.0f}, {0.0f, 0.0f}, {-3.0f, -1.5f}}) {
      SCOPED_TRACE(scale + (layer ? 100 : 0));
      Rows rows({kScale});
      if (layer) kv2::RegisterWidescreenOverrides();
      Poison(game::kViewToScreen, 64);
      MemorySnapshot snap({{0x002B5880, 64}});
      StartCommand(kScale, {Bits(scale)});
      Frame();
      EXPECT_EQ(GetF32(game::kViewToScreen), scale);
      EXPECT_EQ(GetF32(0x002B5894), half);
      EXPECT_EQ(snap.ChangesOutside({{0x002B5880, 4}, {0x002B5894, 4}}), "");
      EXPECT_FALSE(Running());
    }
  }
}

TEST(ViewCommands, TheScriptedCameraPointsAreCopiedAsWords) {
  Rows rows({kCameraPoints});
  const u32 cam = 0x002B6380;
  Poison(cam, 256);
  MemorySnapshot snap({{cam - 16, 288}});
  // The last operand is a NaN pattern. A float comparison with NaN fails even when the bits are
  // equal, so the results are read back as words.
  StartCommand(kCameraPoints, {Bits(1), Bits(2), Bits(3), Bits(4), Bits(5), 0x7FC00000});
  Frame();
  EXPECT_EQ(Get8(cam + 0x52), 1u);
  EXPECT_EQ(Get8(cam + 0x53), 0u);
  EXPECT_EQ(Get32(cam + 0x5C), Bits(4));
  EXPECT_EQ(Get32(cam + 0x70), Bits(1));
  EXPECT_EQ(Get32(cam + 0x74), Bits(2));
  EXPECT_EQ(Get32(cam + 0x78), Bits(3));
  EXPECT_EQ(Get32(cam + 0x7C), Bits(1));
  EXPECT_EQ(Get32(cam + 0x80), Bits(4));
  EXPECT_EQ(Get32(cam + 0x84), Bits(5));
  EXPECT_EQ(Get32(cam + 0x88), 0x7FC00000u);
  // The 28 bytes from 0x70 are seven words, 1, 2, 3, 1 and then 4, 5 and the NaN; the word at 0x8C
  // has to keep its old content.
  EXPECT_EQ(snap.ChangesOutside({{cam + 0x52, 2}, {cam + 0x5C, 4}, {cam + 0x70, 28}}), "");
  EXPECT_FALSE(Running());
}

}  // namespace
