// Tests of the scripted object motion and the object matrix refresh
// (generated/guest/lifted_009/001aace0.cpp): the motion command runs through the command handler
// table frame by frame with the object operand routine, the sine and the refresh as stand-ins;
// the refresh runs with stand-ins for the matrix and motion routines. Values are powers of two
// and small integers, so every expected component is exact.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kBlock = 0x01D00260 + 12, kCommand = 120;
constexpr u32 kBody = 0x01300000, kParts = 0x01310000;

void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0, handler, values);
}

void Frame() { FrameOf(kBlock); }

// The body: position (1, 2, 3), angles (0, 4, 8), scale (1, 1, 1).
void Body() {
  Poison(kBody, 384);
  PutWords(kBody + 16, {Bits(1), Bits(2), Bits(3), Bits(1), Bits(0), Bits(4), Bits(8), 0, Bits(1), Bits(1), Bits(1)});
}

std::vector<float> Components() {
  std::vector<float> v;
  for (u32 a : {16u, 20u, 24u, 32u, 36u, 40u, 48u, 52u, 56u}) v.push_back(GetF32(kBody + a));
  return v;
}

// Operands: kind, number, N, curve, masks (write | relative << 16), nine targets, motion flag.
std::vector<u32> Operands(i32 n, u32 curve, u32 write, u32 relative, const std::vector<float>& targets, u32 flag) {
  std::vector<u32> v = {1, 7, static_cast<u32>(n), curve, write | relative << 16};
  for (float f : targets) v.push_back(Bits(f));
  v.push_back(flag);
  return v;
}

TEST(ScriptObjectMotion, ALinearMoveReachesItsTargetsInNFramesAndEnds) {
  Rows rows({game::kObjectMotion});
  StandIns s;
  s.Add(game::kOperand, StandIns::Returns(kBody));
  s.Add(game::kObjectRefresh);
  Body();
  // Position x to 5 (absolute), y by +4 (relative), z to 7 but not written; angle y to 8; scale z
  // by +2 (relative).
  StartCommand(game::kObjectMotion,
               Operands(4, 1, 0x1 | 0x2 | 0x10 | 0x100, 0x2 | 0x100, {5, 4, 7, 0, 8, 0, 0, 0, 2}, 9));
  const std::vector<std::vector<float>> frames = {
      {2, 3, 3, 0, 5, 8, 1, 1, 1.5f},
      {3, 4, 3, 0, 6, 8, 1, 1, 2},
      {4, 5, 3, 0, 7, 8, 1, 1, 2.5f},
      {5, 6, 3, 0, 8, 8, 1, 1, 3},
  };
  for (u32 f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(f + 1);
    Frame();
    EXPECT_EQ(Components(), frames[f]);
    EXPECT_EQ(Get32(kBlock + 132), f + 1);
    EXPECT_EQ(Get32(kBlock), f + 1 == 4 ? 0u : kCommand);
    const RecordedCall& r = s.Calls(game::kObjectRefresh).back();
    EXPECT_EQ(r.Arg(0), 1u);
    EXPECT_EQ(r.Arg(1), kBody);
    EXPECT_EQ(r.Arg(2), 9u);
  }
  // The first frame turned the absolute targets into changes and kept the start values.
  EXPECT_EQ(GetF32(kBlock + 48), 4.0f);
  EXPECT_EQ(GetF32(kBlock + 56), 4.0f);
  EXPECT_EQ(GetF32(kBlock + 64), 4.0f);  // 7 - 3, computed though not written
  EXPECT_EQ(GetF32(kBlock + 80), 4.0f);
  EXPECT_EQ(GetF32(kBlock + 112), 2.0f);
  EXPECT_EQ(GetF32(kBlock + 160), 1.0f);
  EXPECT_EQ(GetF32(kBlock + 176), 4.0f);
  EXPECT_EQ(GetF32(kBlock + 144), 1.0f);
  ASSERT_EQ(s.Calls(game::kOperand).size(), 4u);
  EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(1), 7u);
}

TEST(ScriptObjectMotion, TheEasedCurveSquaresTheSineOfTheScaledFrame) {
  struct Case {
    i32 n;
    float x;      // f12 of the sine: w * C / N in the first frame
    float sine;
    float x_after;  // position x after frame 1 (start 1, change 4)
    u32 count_word;
  };
  // C = 2.0; N = 4: x = 0.5; N = 0 and N = -3 are taken as 1 (written back): x = 2.
  for (const Case& k :
       {Case{4, 0.5f, 0.5f, 2.0f, 4}, Case{0, 2.0f, 0.25f, 1.25f, 1}, Case{-3, 2.0f, 0.25f, 1.25f, 1}}) {
    SCOPED_TRACE(k.n);
    Rows rows({game::kObjectMotion});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(kBody));
    s.Add(game::kObjectRefresh);
    s.Add(game::kSine, StandIns::ReturnsFloat(k.sine));
    PutF32(0x0043FA50, 2.0f);
    Body();
    StartCommand(game::kObjectMotion, Operands(k.n, 0, 0x1, 0, {5, 0, 0, 0, 0, 0, 0, 0, 0}, 0));
    Frame();
    ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kSine, game::kObjectRefresh}));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(k.x));
    EXPECT_EQ(GetF32(kBody + 16), k.x_after);
    EXPECT_EQ(Get32(kBlock + 24), k.count_word);
    EXPECT_EQ(Get32(kBlock), k.n > 1 ? kCommand : 0u);
  }
}

TEST(ScriptObjectMotion, NoObjectEndsTheCommandWithoutTouchingMemory) {
  Rows rows({game::kObjectMotion});
  StandIns s;
  s.Add(game::kOperand, StandIns::Returns(0));
  s.Add(game::kObjectRefresh);
  StartCommand(game::kObjectMotion, Operands(4, 1, 0x1FF, 0, {5, 5, 5, 5, 5, 5, 5, 5, 5}, 0));
  Poison(0, 64);
  MemorySnapshot snap({{0, 64}, {kBlock, 192}});
  Frame();
  EXPECT_TRUE(CallsAre(s, {game::kOperand}));
  EXPECT_EQ(snap.ChangesOutside({{kBlock, 4}}), "");
  EXPECT_EQ(Get32(kBlock), 0u);
}

TEST(ObjectRefresh, EachKindGetsItsRefresh) {
  struct Case {
    i32 kind;
    u32 flag;
    bool matrices, step;
  };
  for (const Case& k :
       {Case{0, 0, true, false}, Case{1, 5, true, false}, Case{3, 0, true, false}, Case{2, 1, false, true},
        Case{2, 0, false, false}, Case{-1, 1, false, false}, Case{4, 1, false, false}}) {
    SCOPED_TRACE(k.kind * 10 + static_cast<i32>(k.flag));
    Rows rows({game::kObjectRefresh});
    StandIns s;
    for (u32 a : {game::kObjectMatrix, game::kPartMatrix, game::kProduct, game::kMotion}) s.Add(a);
    Poison(kBody, 384);
    Put16(kBody + 4, 1);
    Put32(kBody + 160, kParts);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.kind)), Arg32(kBody), Arg32(k.flag)});
    CallGuest(ctx, game::kObjectRefresh);
    if (k.matrices) {
      ASSERT_TRUE(CallsAre(s, {game::kObjectMatrix, game::kPartMatrix, game::kProduct}));
    } else if (k.step) {
      ASSERT_TRUE(CallsAre(s, {game::kMotion}));
      EXPECT_EQ(s.Calls(game::kMotion)[0].Arg(0), kBody);
      EXPECT_EQ(s.Calls(game::kMotion)[0].Arg(1), kBody);
    } else {
      EXPECT_TRUE(CallsAre(s, {}));
    }
  }
}

TEST(ObjectRefresh, TheMatricesAreRebuiltPartByPartWithCountAndArrayReadAgain) {
  for (const u32 fn : {game::kObjectRefresh, game::kObjectMatrices}) {
    SCOPED_TRACE(fn);
    Rows rows({fn});
    StandIns s;
    s.Add(game::kObjectMatrix);
    // The first part's matrix routine raises the count to 3 and moves the part array.
    s.Add(game::kPartMatrix, StandIns::Script({[](Context&) {
                                           Put16(kBody + 4, 3);
                                           Put32(kBody + 160, kParts + 0x1000);
                                         },
                                         [](Context&) {}}));
    s.Add(game::kProduct);
    Poison(kBody, 384);
    Put16(kBody + 4, 2);
    Put32(kBody + 160, kParts);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {fn == game::kObjectRefresh ? 3u : Arg32(kBody), Arg32(kBody), 0});
    CallGuest(ctx, fn);
    ASSERT_TRUE(CallsAre(s, {game::kObjectMatrix, game::kPartMatrix, game::kProduct, game::kPartMatrix, game::kProduct,
                             game::kPartMatrix, game::kProduct}));
    const RecordedCall& m = s.Calls(game::kObjectMatrix)[0];
    EXPECT_EQ(std::vector<u64>({m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3)}),
              std::vector<u64>({kBody, kBody + 16, kBody + 32, kBody + 48}));
    const std::vector<u32> parts = {kParts, kParts + 0x1000 + 256, kParts + 0x1000 + 512};
    for (u32 i = 0; i < 3; ++i) {
      const RecordedCall& p = s.Calls(game::kPartMatrix)[i];
      EXPECT_EQ(p.Arg(0), kBody);
      EXPECT_EQ(p.Arg(1), parts[i]);
      EXPECT_EQ(p.Arg(2), parts[i] + 64);
      const RecordedCall& x = s.Calls(game::kProduct)[i];
      EXPECT_EQ(x.Arg(0), parts[i] + 64);
      EXPECT_EQ(x.Arg(1), kBody + 64);
      EXPECT_EQ(x.Arg(2), parts[i] + 64);
    }
  }
  // A part count of 0 rebuilds the object matrix only.
  Rows rows({game::kObjectMatrices});
  StandIns s;
  for (u32 a : {game::kObjectMatrix, game::kPartMatrix, game::kProduct}) s.Add(a);
  Put16(kBody + 4, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kBody)});
  CallGuest(ctx, game::kObjectMatrices);
  EXPECT_TRUE(CallsAre(s, {game::kObjectMatrix}));
}

}  // namespace
