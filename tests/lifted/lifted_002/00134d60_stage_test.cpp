// The stage-box weight (per-instruction form, through a fixture of the jump table at 0x433a00
// filled with the blocks its table names), the side mask without margin and the centre-return
// update. Ramps are the real ones; expected weights from an EE single-precision model.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kStage = 0x00300000, kTable = 0x00433A00;

// Masks 1 to 10 to their blocks; masks 3 and 7 (no box gives them) to the low-x block.
void PutBoxTable() {
  // The index is the mask less 1. The mask bits are 1 for low x, 2 for high x, 4 for low z and 8
  // for high z, so the corners are 5, 6, 9 and 10.
  PutJumpTable(kTable, {0x00134EDC, 0x00134EFC, 0x00134EDC, 0x00134F24, 0x00134F88, 0x00135000, 0x00134EDC,
                        0x00134F54, 0x00134FC4, 0x0013503C});
}

void Lay(float px, float pz, u16 state = 0) {
  Poison(kStage, 512);
  // The inner box spans -100 to 100 on both axes. The outer one lies 50 further out at low x, 100
  // at high x, 120 at low z and 80 at high z, so a ramp taken from the wrong side gives a
  // different weight.
  PutRecord(kStage, {F32(368, 100.0f), F32(372, 5.0f), F32(376, 100.0f), F32(384, -100.0f), F32(388, 6.0f),
                     F32(392, -100.0f), F32(400, 200.0f), F32(408, 180.0f), F32(416, -150.0f), F32(424, -220.0f)});
  Put32(game::kStageData, kStage);
  Put32(game::kDriven, game::kOwn);
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  PutRecord(game::kOwn, {U16(12, state), F32(80, px), F32(84, 0.0f), F32(88, pz)});
  PutBoxTable();
}

class StageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kBoxStart, game::kSidesNoMargin, game::kReturn, game::kSides, game::kRising, game::kFalling,
                  game::kCopyQuadword})
      AddGameRow(table_, a);
    table_.Register();
  }
  GuestTable table_;
};

TEST_F(StageBox, WeightBySideAndCorner) {
  // clang-format off
  const std::tuple<float, float, u16, u32> cases[] = {
      {0.0f, 0.0f, 0, 0},                  // inside
      {100.0f, 0.0f, 0, 0},                // on the high-x edge
      {-117.3f, 0.0f, 0, 0x3F3126EC},      // low x
      {163.1f, 50.0f, 0, 0x3FA18938},      // high x
      {250.0f, 0.0f, 0, Bits(2.0f)},       // beyond the outer box
      {0.0f, -151.9f, 0, 0x3F5D70A4},      // low z
      {-20.0f, 121.7f, 0, 0x3F0AE146},     // high z
      {80.0f, 0.0f, 16, 0x3E4CCCCC},       // action state 16 shrinks the boxes
      {80.0f, 0.0f, 15, 0},
      {-130.0f, -140.0f, 0, 0x3F2AAAAC},   // corner low x / low z: further beyond in z
      {140.0f, 130.0f, 0, 0x3F4CCCCC},     // corner high x / high z: further in x
      {-130.0f, 130.0f, 0, Bits(0.75f)},   // corner low x / high z, equal: z
      {150.0f, -120.0f, 0, Bits(1.0f)},    // corner high x / low z: x
  };
  // clang-format on
  for (auto [px, pz, state, want] : cases) {
    Lay(px, pz, state);
    MemorySnapshot snap({{kStage, 512}, {game::kOwn, 256}});
    Context ctx = NewGuestContext();
    // The routine must hand f20 back unchanged, so it gets a pattern that is checked after the
    // call.
    ctx.fpr[20] = 0x24681357;
    EXPECT_EQ(CallGuest(ctx, game::kBoxStart, Returns::kFloat).f0, want) << px << " " << pz << " " << state;
    EXPECT_EQ(ctx.fpr[20], 0x24681357u);
    // The shrink for state 16 works on copies in the stack frame; writing to the stage itself
    // would make the boxes smaller with each call.
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST_F(StageBox, CopiesMaskCallAndFrame) {
  StandIns s;
  s.Add(game::kCopyQuadword, [](Context& c) {
    for (u32 i = 0; i < 16; i += 4)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + i, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + i));
  });
  // Mask 12 has no word in the ten-word table.
  s.Add(game::kSides, StandIns::Returns(12));
  s.Capture(game::kSides, {StandIns::AtRegister(lifted::kA1, 64)});
  // State 16 moves each face 30 toward the centre, such as 100 to 70 and -220 to -190, and leaves
  // y alone.
  Lay(0.0f, 0.0f, 16);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kBoxStart, Returns::kFloat);
  ASSERT_EQ(s.Calls(game::kCopyQuadword).size(), 4u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[k].Arg(0), kTestSp - 96 + 16 * k);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[k].Arg(1), kStage + 368 + 16 * k);
  }
  const auto& m = s.Calls(game::kSides)[0];
  EXPECT_EQ(m.Arg(0), game::kOwn + 80);
  EXPECT_EQ(m.Arg(1), kTestSp - 96);
  EXPECT_EQ(m.fpr[0], 0u);
  // The shrunk copies: B0 (70, 5, 70), B1 (-70, 6, -70), B2 (170, _, 150), B3 (-120, _, -190).
  const std::vector<u8>& b = m.windows[0];
  auto at = [&](u32 off) {
    return std::bit_cast<float>(u32(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | u32(b[off + 3]) << 24));
  };
  EXPECT_EQ(at(0), 70.0f);
  EXPECT_EQ(at(4), 5.0f);
  EXPECT_EQ(at(8), 70.0f);
  EXPECT_EQ(at(16), -70.0f);
  EXPECT_EQ(at(24), -70.0f);
  EXPECT_EQ(at(32), 170.0f);
  EXPECT_EQ(at(40), 150.0f);
  EXPECT_EQ(at(48), -120.0f);
  EXPECT_EQ(at(56), -190.0f);
  EXPECT_TRUE(
      CallsAre(s, {game::kCopyQuadword, game::kCopyQuadword, game::kCopyQuadword, game::kCopyQuadword, game::kSides}));
}

TEST_F(StageBox, ChargesItsStretchesAndLeavesThroughOutsideWords) {
  {
    Lay(163.1f, 50.0f);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBoxStart, Returns::kFloat);
    std::vector<u32> want;
    for (u32 a = game::kBoxStart; a < 0x00134EDC; a += 4) want.push_back(a);
    // The point gives mask 2, so after the common stretch just the high-x block may be charged.
    for (u32 a = 0x00134EFC; a < 0x00134F24; a += 4) want.push_back(a);
    EXPECT_EQ(heads.Heads(), want);
  }
  {
    // A word inside the low-z block enters it at that instruction.
    Lay(0.0f, -151.9f);
    // Index 3 is mask 4. Entering three instructions into the block must still give 0.865.
    Put32(kTable + 4 * 3, 0x00134F30);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kBoxStart, Returns::kFloat).f0, 0x3F5D70A4u);
    EXPECT_EQ(heads.Count(0x00134F24), 0u);
    EXPECT_EQ(heads.Count(0x00134F30), 1u);
  }
  Lay(250.0f, 0.0f);
  Put32(kTable + 4, 0x00250000);
  StandIns s;
  s.Add(0x00250000, StandIns::ReturnsFloat(3.0f));
  Context ctx = NewGuestContext();
  ctx.fpr[20] = 0x11223344;
  EXPECT_EQ(CallGuest(ctx, game::kBoxStart, Returns::kFloat).f0, Bits(3.0f));
  ASSERT_EQ(s.Calls(0x00250000).size(), 1u);
  // By the time of the jump the stack frame is released and the return address is the caller's, so
  // the target's 3.0 goes straight back as the weight.
  EXPECT_EQ(s.Calls(0x00250000)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(0x00250000)[0].Ra(), kReturnSentinel);
}

TEST_F(StageBox, StoppedAtAnyUnitLeavesWhatOneRunLeaves) {
  const auto run = [](Context& ctx) {
    Lay(-130.0f, -140.0f);
    return std::to_string(CallGuest(ctx, game::kBoxStart, Returns::kFloat).f0);
  };
  // The common stretch before the blocks is 69 instructions, and the low-x, low-z corner block
  // from 0x00134F88 up to 0x00134FC4 is 15.
  EXPECT_EQ(BudgetSweep(run, game::kBoxStart, game::kSidesNoMargin).size(), 69u + 15u);
}

TEST_F(StageBox, SideMaskWithoutMargin) {
  const u32 pt = 0x00310000, rect = 0x00310040;
  // The upper corner comes first and the lower one 16 bytes on. A point exactly on an edge sets no
  // bit, and two sides add up: (-11, 21) gives 1 + 8 = 9.
  PutRecord(rect, {F32(0, 10.0f), F32(8, 20.0f), F32(16, -10.0f), F32(24, -20.0f)});
  const std::tuple<float, float, u32> cases[] = {
      // clang-format off
      {0.0f, 0.0f, 0}, {-11.0f, 0.0f, 1}, {11.0f, 0.0f, 2}, {0.0f, -21.0f, 4}, {0.0f, 21.0f, 8},
      {-11.0f, 21.0f, 9}, {10.0f, -20.0f, 0}, {-10.0f, 20.0f, 0}};
      // clang-format on
  for (auto [x, z, want] : cases) {
    PutRecord(pt, {F32(0, x), F32(8, z)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {pt, rect});
    EXPECT_EQ(CallGuest(ctx, game::kSidesNoMargin, Returns::kWord).Word(), static_cast<i32>(want)) << x << " " << z;
    // The registers left behind are checked too: f0 keeps the rectangle's upper z and f1 the
    // point's z, whatever the mask.
    EXPECT_EQ(ctx.fpr[0], Bits(20.0f));
    EXPECT_EQ(ctx.fpr[1], Bits(z));
  }
}

TEST_F(StageBox, CentreReturnAimsMovesToTheMiddleAndActs) {
  Lay(0.0f, 0.0f);
  // This is the fourth word of the point the routine builds in its frame; it writes x, y and z,
  // and the pattern must still be there when the point is passed on.
  Put32(kTestSp - 48 + 12, 0xA5A5A5A5);
  StandIns s;
  s.Add(game::kAim);
  s.Add(game::kMoveToPoint);
  s.Capture(game::kMoveToPoint, {StandIns::AtRegister(lifted::kA0, 16)});
  s.Add(game::kActionChoice);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kCpuPilotRecords + 304, game::kCpuPilotRecords + 384});
  CallGuest(ctx, game::kReturn);
  ASSERT_TRUE(CallsAre(s, {game::kAim, game::kMoveToPoint, game::kActionChoice}));
  EXPECT_EQ(s.Calls(game::kAim)[0].Arg(0), game::kCpuPilotRecords + 304);
  EXPECT_EQ(s.Calls(game::kAim)[0].Arg(1), game::kCpuPilotRecords + 384);
  const auto& mv = s.Calls(game::kMoveToPoint)[0];
  EXPECT_EQ(mv.Arg(0), kTestSp - 48);
  const std::vector<u8> point = mv.windows[0];
  auto word = [&](u32 off) {
    return u32(point[off] | point[off + 1] << 8 | point[off + 2] << 16 | u32(point[off + 3]) << 24);
  };
  EXPECT_EQ(word(0), Bits(0.0f));
  // The target is halfway between the inner box's two corners: y is (5 + 6) / 2 = 5.5, while 100
  // and -100 cancel out in x and z.
  EXPECT_EQ(word(4), Bits(5.5f));
  EXPECT_EQ(word(8), Bits(0.0f));
  EXPECT_EQ(word(12), 0xA5A5A5A5u);
  EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(0), game::kCpuPilotRecords + 304);
  EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(1), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
