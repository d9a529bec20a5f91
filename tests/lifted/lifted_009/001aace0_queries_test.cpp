// Tests of the distance, unit-frame point and heading queries and of the commands on player 1's
// machine (generated/guest/lifted_009/001aace0.cpp), run through the command handler table. The
// vector routines are the real ones; the variable store, the object operand routine and the
// machine routines are stand-ins. Distances are Pythagorean triples, matrices hold powers of two
// and small integers, so every expected value is exact.
#include <bit>
#include <cstring>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kPoints = 0x001AC570;
constexpr u32 kEmpty = 0x001AC9C0;
// Operand i of a command takes eight bytes from kBlock + 4 + 8 * i, with its value in the second
// word. The fifth operand of the unit point command therefore starts at 4 + 32 = 36, the address
// its first store must get, and a first operand's value sits at kBlock + 8, where the state wait
// counts down.
constexpr u32 kBlock = 0x01D00260 + 2444 + 12, kCommand = 60;
constexpr u32 kBody = 0x01300000;

void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0x00000012, handler, values);
}

Context Frame() { return FrameOf(kBlock); }
// A command runs for as long as the block's first word holds its number; a handler that ends
// changes that word.
bool Running() { return Get32(kBlock) == kCommand; }

// A body whose matrix is 2 x identity with the translation (10, 20, 30), heading h.
void Body(float h) {
  // The poison makes a read of a field not set below show in the results. The position at +16 also
  // differs from the matrix translation, so taking one for the other gives wrong numbers.
  Poison(kBody, 384);
  PutWords(kBody + 16, {Bits(7), Bits(8), Bits(9), Bits(1)});
  PutF32(kBody + 36, h);
  // The translation is the last row, so a point p comes out as 2 * p + (10, 20, 30).
  const float m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
  for (u32 i = 0; i < 16; ++i) PutF32(kBody + 64 + 4 * i, m[i]);
}

TEST(UnitQueries, TheUnitRecordAndTheFramePoint) {
  Rows rows({game::kUnitRecord, game::kFramePoint, game::kTransform, game::kCopyQuadword});
  // There are 128 records of 384 bytes, so 127 is the last valid number. 128 and 0xFFFFFFFF, which
  // is -1 when read as signed, must give 0 rather than an address outside the table.
  for (const auto& [n, want] : std::vector<std::pair<u32, u32>>{
           // clang-format off
           {0, 0x00324D80}, {127, 0x00324D80 + 384 * 127}, {128, 0}, {0xFFFFFFFF, 0}}) {
           // clang-format on
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(n)});
    EXPECT_EQ(CallGuest(ctx, game::kUnitRecord, Returns::kWord).Word(), static_cast<i32>(want)) << n;
  }
  Body(0);
  const u32 in = 0x01310000, out = 0x01310020;
  PutBytes(in, Vec({1, 2, 3, 99}));
  // With a body the fourth component comes out as 1 whatever went in. Without one the routine
  // answers 0 and copies the input whole, the 99 included.
  for (const u32 object : {kBody, 0u}) {
    Poison(out, 16);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(out), Arg32(object), Arg32(in)});
    EXPECT_EQ(CallGuest(ctx, game::kFramePoint, Returns::kWord).Word(), object ? 1 : 0);
    EXPECT_EQ(GetBytes(out, 16), object ? Vec({12, 24, 36, 1}) : Vec({1, 2, 3, 99}));
  }
}

TEST(UnitQueries, TheUnitFramePointStoresThreeCoordinatesOnlyForABody) {
  struct Case {
    u32 unit;
    u32 body;
    std::vector<float> point;
    std::vector<float> stored;
  };
  // The second case works out as 2 * 1 + 10 = 12, 2 * -2 + 20 = 16 and 2 * 0.5 + 30 = 31. An empty
  // stored list means no store call at all, which holds for a unit without a body and for a number
  // past the last record.
  const std::vector<Case> cases = {
      {4, kBody, {0, 0, 0}, {10, 20, 30}},
      {4, kBody, {1, -2, 0.5f}, {12, 16, 31}},
      {4, 0, {1, 2, 3}, {}},
      {128, kBody, {1, 2, 3}, {}},
  };
  for (const Case& k : cases) {
    Rows rows({game::kUnitPoint, game::kUnitRecord, game::kFramePoint, game::kTransform, game::kCopyQuadword});
    StandIns s;
    s.Add(game::kStoreFloat);
    Body(0);
    // A record's first word points to its body. Unit 4 has one even while unit 128 is asked for,
    // so that case fails by its number and not for want of a body.
    Put32(game::kUnitRecords + 384 * 4, k.body);
    StartCommand(game::kUnitPoint, {k.unit, Bits(k.point[0]), Bits(k.point[1]), Bits(k.point[2]), 0, 0, 0});
    Frame();
    EXPECT_FALSE(Running());
    ASSERT_EQ(s.Calls(game::kStoreFloat).size(), k.stored.size());
    for (u32 i = 0; i < k.stored.size(); ++i) {
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].Arg(0), kBlock + 36 + 8 * i);
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].fpr[0], Bits(k.stored[i]));
      // After the record and point calls, the three stores from places of their own.
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].Ra(), game::kUnitPoint + 32 + 8 * i);
    }
  }
}

TEST(UnitQueries, TheHeadingIsWrappedStepByStep) {
  struct Case {
    // 10 + 0.5 goes 10.5, 8.5, 6.5, 4.5, 2.5, and -2 - 7 goes -9, -7, -5, -3. The sums 3 and -3
    // stay as they are because the bounds themselves are inside the range.
    float heading, offset, want;
  };
  // Bounds: above 3 take off 2; below -3 add 2.
  for (const Case& k :
       {Case{3, 0, 3}, Case{10, 0.5f, 2.5f}, Case{-2, -7, -3}, Case{1, 0.25f, 1.25f}, Case{-3, -0.5f, -1.5f}}) {
    SCOPED_TRACE(k.heading + k.offset);
    Rows rows({game::kUnitHeading, game::kUnitRecord});
    StandIns s;
    s.Add(game::kStoreFloat);
    // Upper bound, step down, lower bound, step up. Small whole numbers replace the game's
    // constants so that repeated steps stay exact; the placement command reads its own four words
    // at another address.
    PutWords(0x0043FA54, {Bits(3), Bits(2), Bits(-3), Bits(2)});
    Body(k.heading);
    Put32(game::kUnitRecords + 384 * 2, kBody);
    StartCommand(game::kUnitHeading, {2, Bits(k.offset), 0});
    Frame();
    ASSERT_EQ(s.Calls(game::kStoreFloat).size(), 1u);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 20);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(k.want));
    EXPECT_FALSE(Running());
  }
  // No unit or no body: nothing stored.
  for (const u32 unit : {2u, 300u}) {
    // Unit 2 has a null body pointer and 300 is past the last record. The command must still end
    // in its first frame, or a script would hang on a missing unit.
    Rows rows({game::kUnitHeading, game::kUnitRecord});
    StandIns s;
    s.Add(game::kStoreFloat);
    Put32(game::kUnitRecords + 384 * 2, 0);
    StartCommand(game::kUnitHeading, {unit, 0, 0});
    Frame();
    EXPECT_TRUE(s.Calls(game::kStoreFloat).empty());
    EXPECT_FALSE(Running());
  }
}

TEST(DistanceQueries, TheMachineToObjectDistancesAndThePointDistance) {
  struct Case {
    u32 handler;
    std::vector<float> machine, object;
    float want;
  };
  // The differences (2, 3, 6) and (-2, -3, -6) both give the root of 49. The flat distance leaves
  // out the second component: 99 against 5 adds nothing to 9 + 16 = 25, and 2 against 50 still
  // gives 0.
  const std::vector<Case> cases = {
      {game::kScriptDistance, {2, 3, 6}, {0, 0, 0}, 7},
      {game::kScriptDistance, {1, 1, 1}, {3, 4, 7}, 7},
      {game::kScriptFlatDistance, {3, 99, 4}, {0, 5, 0}, 5},
      {game::kScriptFlatDistance, {1, 2, 3}, {1, 50, 3}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.want);
    Rows rows({k.handler, game::kVectorSub});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(kBody));
    s.Add(game::kStoreFloat);
    s.Add(game::kSqrt);
    Poison(kBody, 384);
    PutBytes(kBody + 16, Vec({k.object[0], k.object[1], k.object[2], 1}));
    PutBytes(game::kMachinePosition, Vec({k.machine[0], k.machine[1], k.machine[2], 1}));
    StartCommand(k.handler, {2, 9, 0});
    Frame();
    ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kStoreFloat}));
    EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(0), 2u);
    EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(1), 9u);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 20);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(k.want));
    EXPECT_FALSE(Running());
  }
  for (const auto& [a, b, want] : std::vector<std::tuple<std::vector<float>, std::vector<float>, float>>{
           {{1, 2, 3}, {3, 5, 9}, 7}, {{4, 4, 4}, {4, 4, 4}, 0}}) {
    // Both points come from the operands, so neither the object routine nor the vector subtraction
    // is in the table here.
    Rows rows({kPoints});
    StandIns s;
    s.Add(game::kStoreFloat);
    StartCommand(kPoints, {Bits(a[0]), Bits(a[1]), Bits(a[2]), Bits(b[0]), Bits(b[1]), Bits(b[2]), 0});
    Frame();
    ASSERT_EQ(s.Calls(game::kStoreFloat).size(), 1u);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 52);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(want));
  }
}

TEST(MachineCommands, ThePlacementCarriesThePointOutOfTheObjectsFrameAndTurnsTheMachine) {
  Rows rows({game::kScriptPlaceMachine, game::kFramePoint, game::kTransform, game::kCopyQuadword});
  StandIns s;
  s.Add(game::kOperand, StandIns::Returns(kBody));
  s.Add(game::kPlace);
  // The window copies the 16 bytes behind the second argument at the moment of the call, since the
  // argument itself is just an address.
  s.Capture(game::kPlace, {StandIns::AtRegister(lifted::kA1, 16)});
  s.Add(game::kTurn140910);
  s.Capture(game::kTurn140910, {StandIns::AtRegister(lifted::kA1, 16)});
  PutWords(0x0043FA40, {Bits(3), Bits(2), Bits(-3), Bits(2)});
  Body(2.5f);
  // The second component, 9, must be replaced by the wrapped heading while the other three pass
  // through to the turn routine.
  PutBytes(0x002BB950, Vec({0.25f, 9, -0.5f, 4}));
  // Point (1, -2, 0.5) -> (12, 16, 31); lowered by 0.5; heading 2.5 + 1 = 3.5 -> 1.5.
  StartCommand(game::kScriptPlaceMachine, {1, 3, Bits(1), Bits(-2), Bits(0.5f), Bits(0.5f), Bits(1)});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kOperand, game::kPlace, game::kTurn140910}));
  EXPECT_EQ(s.Calls(game::kPlace)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kPlace)[0].windows.at(0), Vec({12, 15.5f, 31, 1}));
  EXPECT_EQ(s.Calls(game::kTurn140910)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kTurn140910)[0].windows.at(0), Vec({0.25f, 1.5f, -0.5f, 4}));
  EXPECT_FALSE(Running());
}

TEST(MachineCommands, TheStateWaitEndsOnAMatchOrWhenItsLimitRunsOut) {
  struct Case {
    const char* what;
    i32 limit;
    u32 mask, want;
    int frames;  // frames until it ends; 0: still running after 5
    u32 limit_after;
  };
  // The flag halfword is 0x00F5.
  // clang-format off
  const std::vector<Case> cases = {
      {"match at once", 3, 0x0F, 0x05, 1, 3},
      {"limit 1", 1, 0x0F, 0x06, 1, 0},
      {"limit 0", 0, 0x0F, 0x06, 1, 0xFFFFFFFF},
      {"limit 3", 3, 0x0F, 0x06, 3, 0},
      {"no limit", -1, 0x0F, 0x06, 0, 0xFFFFFFFF},
      {"value beyond 16 bits", -1, 0xFFFFFFFF, 0x100F5, 0, 0xFFFFFFFF},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kStateWait, game::kMachineState});
    // 0x00F5 & 0x0F is 5, so wanting 5 matches and wanting 6 does not. With a full mask the
    // halfword gives 0x000000F5, which differs from 0x100F5 because the comparison keeps the upper
    // bits.
    Put16(game::kMachine0 + 0x0E, 0x00F5);
    StartCommand(game::kStateWait, {static_cast<u32>(k.limit), 0x77, k.mask, k.want});
    int ended = 0;
    for (int f = 1; f <= 5 && Running(); ++f) {
      Frame();
      if (!Running()) ended = f;
    }
    EXPECT_EQ(ended, k.frames);
    // The limit is counted down in the operand itself. A match leaves it at 3, since the state is
    // tested first; a limit of 0 drops to -1 and still ends, while a limit that starts at -1 is
    // not counted and waits on.
    EXPECT_EQ(Get32(kBlock + 8), k.limit_after);
  }
}

TEST(MachineCommands, TheControlSwitchTurnsControlOffAndOn) {
  Rows rows({game::kControlSwitch});
  StandIns s;
  s.Add(game::kClearInput);
  s.Add(game::kActionReset);
  Put16(game::kMachine0 + 0x10, 0x0101);
  Put8(game::kInputBlock, 0);
  StartCommand(game::kControlSwitch, {0});
  Frame();
  EXPECT_EQ(Get16(game::kMachine0 + 0x10), 0x4101u);
  EXPECT_EQ(Get8(game::kInputBlock), 1u);
  // The second command works on the state the first one left. Any change must be confined to bit
  // 0x4000 and the input byte: 0x0101 becomes 0x4101 and then 0x0101 again.
  StartCommand(game::kControlSwitch, {5});
  Frame();
  EXPECT_EQ(Get16(game::kMachine0 + 0x10), 0x0101u);
  EXPECT_EQ(Get8(game::kInputBlock), 0u);
  ASSERT_TRUE(CallsAre(s, {game::kClearInput, game::kActionReset, game::kClearInput, game::kActionReset}));
  for (const RecordedCall& r : s.Calls(game::kClearInput)) EXPECT_EQ(r.Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kActionReset)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kActionReset)[0].Arg(1), 0u);
  // The operand itself goes on to the reset routine, 5 and not a plain 1.
  EXPECT_EQ(s.Calls(game::kActionReset)[1].Arg(1), 5u);
  EXPECT_FALSE(Running());
}

TEST(MachineCommands, TheEmptyCommandEndsLeavingV0AndV1) {
  Rows rows({kEmpty});
  StartCommand(kEmpty, {});
  // The handler is called directly rather than through a frame, so that the two registers can be
  // seeded before the call and read after it.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kBlock)});
  ctx.gpr[lifted::kV0] = 0x1234;
  ctx.gpr[lifted::kV1] = 0x5678;
  CallGuest(ctx, kEmpty);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0x1234u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0x5678u);
  EXPECT_FALSE(Running());
}

}  // namespace
