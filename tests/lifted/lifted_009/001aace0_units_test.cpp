// Tests of the mission hand-over, the motion advance and the empty commands, the unit placement,
// motion and movement commands, and the periodic table lookups
// (generated/guest/lifted_009/001aace0.cpp), run through the command handler table. The unit,
// motion and variable routines are stand-ins; the vector routines are real. Table entries are
// fixtures laid at the game's indexing, the periods powers of two.
#include <bit>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

// Guest addresses of the handlers under test. A test lists the ones it runs in Rows before
// starting them, and the return address check of the local move counts offsets from kLocalMove, so
// these must be the exact entry points.
constexpr u32 kHandOver = 0x001AB640, kEmpty1 = 0x001AB710, kAdvance = 0x001AB718, kEmpty2 = 0x001AB818;
constexpr u32 kEndNow = 0x001AB820;
constexpr u32 kRestart = 0x001ACE30, kWithDisplacement = 0x001ACE88, kPlayToEnd = 0x001ACEF0, kPlaceUnit = 0x001ACF70;
constexpr u32 kSecond = 0x001ACFD0, kTarget = 0x001AD008, kRecreate = 0x001AD040, kHold = 0x001AD0D0;
constexpr u32 kSlide = 0x001AD110, kLocalMove = 0x001AD190, kSlideIndexed = 0x001AD260;
constexpr u32 kLookup1 = 0x001AC9C8, kLookup2 = 0x001ACA68, kEmpty3 = 0x001ACDA0;
// The command block every test here works on. Its first word holds the command number while the
// command runs, which is what Running reads.
constexpr u32 kBlock = 0x01D00260 + 2444 * 3 + 12 + 192, kCommand = 210;
constexpr u32 kBody = 0x01300000;

void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0x00000011, handler, values);
}

void Frame() { FrameOf(kBlock); }
bool Running() { return Get32(kBlock) == kCommand; }
// Returns the number of frames taken, or 0 if nothing was running. The limit turns a command that
// never ends into a wrong count of 10 instead of a hang.
int RunToEnd(int limit = 10) {
  int frames = 0;
  while (Running() && frames < limit) {
    Frame();
    ++frames;
  }
  return frames;
}

// Unit 3 of the table at 0x324d80 with the body at kBody; 5 units.
void Unit() {
  Put32(game::kCountWord, 5);
  Put32(game::kUnitRecords + 384 * 3, kBody);
  // The poison must come before the writes below, which it would otherwise wipe out.
  Poison(kBody, 384);
  // The 7 marks the fourth word of the position. The commands that move the body must leave it
  // alone, and the tests look for it afterwards.
  PutBytes(kBody + 16, Vec({1, 2, 3, 7}));
  PutBytes(kBody + 32, Vec({0.5f, 1, 1.5f}));
}

TEST(HandOver, FillsTheRecordAndRequestsTheEnd) {
  Rows rows({kHandOver});
  Poison(0x002B8F50, 48);
  // Cleared first, so that the 1 found later can only have come from the handler.
  Put8(game::kLeaveFlag, 0);
  MemorySnapshot snap({{0x002B8F40, 64}});
  StartCommand(kHandOver, {9, Bits(1), Bits(2), Bits(3), Bits(4), Bits(5), 0x1234});
  Frame();
  EXPECT_EQ(Get32(game::kNextMode), 9u);
  // Only the low byte of the operand is kept: 0x1234 is stored as 0x34.
  EXPECT_EQ(Get8(0x002B8F74), 0x34u);
  EXPECT_EQ(GetBytes(0x002B8F50, 12), Vec({1, 2, 3}));
  EXPECT_EQ(GetF32(0x002B8F60), 4.0f);
  EXPECT_EQ(GetF32(0x002B8F64), 5.0f);
  EXPECT_EQ(Get8(game::kLeaveFlag), 1u);
  // The two vector ranges leave a gap at 0x002B8F5C, so the fourth word after the three floats
  // must stay untouched.
  EXPECT_EQ(snap.ChangesOutside({{0x002B8F50, 12}, {0x002B8F60, 8}, {game::kNextMode, 5}}), "");
  EXPECT_FALSE(Running());
}

TEST(MotionAdvance, StepsKFramesOrToTheEndInOneCall) {
  struct Case {
    i32 k;
    int at_end_after;  // the end test answers 1 from this test on (K = -1)
    size_t steps, tests;
  };
  // A count of 0 still makes one step. With -1 each step is followed by an end test, so an end
  // reported on the third test gives three steps and three tests. Counts of 0 and above must never
  // ask the end test.
  for (const Case& k : {Case{1, 0, 1, 0}, Case{3, 0, 3, 0}, Case{-1, 1, 1, 1}, Case{-1, 3, 3, 3}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(k.k * 10 + k.at_end_after);
    Rows rows({kAdvance});
    StandIns s;
    s.Add(game::kOperand, StandIns::Returns(kBody));
    s.Add(game::kMotionStepFrame);
    int tests = 0;
    // The lambda counts its own calls across the whole command, so the answer turns to 1 at the
    // chosen test and stays there.
    s.Add(game::kSlotAtEnd, [&](Context& c) { c.gpr[lifted::kV0] = ++tests >= k.at_end_after ? 1 : 0; });
    StartCommand(kAdvance, {2, 6, static_cast<u32>(k.k)});
    Frame();
    EXPECT_FALSE(Running());
    EXPECT_EQ(s.Calls(game::kMotionStepFrame).size(), k.steps);
    EXPECT_EQ(s.Calls(game::kSlotAtEnd).size(), k.tests);
    for (const RecordedCall& r : s.Calls(game::kMotionStepFrame)) EXPECT_EQ(r.Arg(0), kBody);
    if (k.k >= 1) {
      EXPECT_EQ(Get32(kBlock + 24), 0u);
    }
  }
}

TEST(EmptyCommands, TwoNeverEndTwoEndAtOnceAndNoneTouchesARegister) {
  for (const u32 handler : {kEmpty1, kEmpty2, kEndNow, kEmpty3}) {
    SCOPED_TRACE(handler);
    Rows rows({handler});
    StartCommand(handler, {});
    // The handler is called directly rather than through Frame, so the marker values put in the
    // two result registers can be compared after it returns.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kBlock)});
    ctx.gpr[lifted::kV0] = 0x77;
    ctx.gpr[lifted::kV1] = 0x88;
    CallGuest(ctx, handler);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x77u);
    EXPECT_EQ(ctx.gpr[lifted::kV1], 0x88u);
    // The first two leave the command number in the block and so run on; the other two end in this
    // single call.
    EXPECT_EQ(Running(), handler == kEmpty1 || handler == kEmpty2);
  }
}

TEST(UnitCommands, TheRestartResetsThePartsAndStartsTheMotionRepeating) {
  // The second value plays a unit that the lookup does not find. The command must then end without
  // resetting parts or starting a motion.
  for (const u64 found : {0x00324D80ull + 384 * 3, 0ull}) {
    Rows rows({kRestart});
    StandIns s;
    s.Add(game::kUnitLookup, StandIns::Returns(found));
    s.Add(game::kPartsReset);
    s.Add(game::kStartMotion);
    Unit();
    StartCommand(kRestart, {3, 6});
    Frame();
    EXPECT_FALSE(Running());
    EXPECT_EQ(s.Calls(game::kUnitLookup)[0].Arg(0), 3u);
    if (found == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kUnitLookup}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kUnitLookup, game::kPartsReset, game::kStartMotion}));
    EXPECT_EQ(s.Calls(game::kPartsReset)[0].Arg(0), kBody);
    const RecordedCall& r = s.Calls(game::kStartMotion)[0];
    // The final 1 is the repeat argument; the 6 is the command's second operand passed through.
    EXPECT_EQ(std::vector<u64>({r.Arg(0), r.Arg(1), r.Arg(2)}), std::vector<u64>({kBody, 6, 1}));
  }
}

TEST(UnitCommands, TheDisplacementAndPlayToTheEndStepTheMotionAfterTheMove) {
  Rows rows({kWithDisplacement, kPlayToEnd});
  StandIns s;
  for (u32 a : {game::kRootMove, game::kMotion, game::kRepeatOff15FBD0}) s.Add(a);
  // The end test answers 0 and then 1, so the play-to-end command needs exactly two frames.
  s.Add(game::kMotionEnded, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  Unit();
  const u32 unit = 0x00324D80 + 384 * 3;
  StartCommand(kWithDisplacement, {3, 2});
  EXPECT_EQ(RunToEnd(), 2);
  ASSERT_TRUE(CallsAre(s, {game::kRootMove, game::kMotion, game::kRootMove, game::kMotion}));
  EXPECT_EQ(s.Calls(game::kRootMove)[0].Arg(0), unit);
  EXPECT_EQ(s.Calls(game::kMotion)[0].Arg(0), kBody);
  StartCommand(kPlayToEnd, {3});
  EXPECT_EQ(RunToEnd(), 2);
  const std::vector<u32> tail(s.Order().begin() + 4, s.Order().end());
  EXPECT_EQ(tail, (std::vector<u32>{game::kRepeatOff15FBD0, game::kRootMove, game::kMotion, game::kMotionEnded,
                                    game::kRepeatOff15FBD0, game::kRootMove, game::kMotion, game::kMotionEnded}));
  EXPECT_EQ(s.Calls(game::kRepeatOff15FBD0)[0].Arg(0), unit);
  EXPECT_EQ(s.Calls(game::kRepeatOff15FBD0)[0].Arg(1), kBody);
  EXPECT_EQ(s.Calls(game::kMotionEnded)[0].Arg(1), kBody);
}

TEST(UnitCommands, ThePlacementAndTheSlidesMoveTheBody) {
  Rows rows({kPlaceUnit, kSlide, kSlideIndexed});
  StandIns s;
  s.Add(game::kMotion);
  // Answers like a table of five units: 0 to 4 give a record address, anything else gives 0.
  s.Add(game::kUnitLookup, [](Context& c) {
    const i32 n = static_cast<i32>(c.gpr[lifted::kA0]);
    c.gpr[lifted::kV0] = n >= 0 && n < 5 ? 0x00324D80 + 384 * static_cast<u32>(n) : 0;
  });
  Unit();
  StartCommand(kPlaceUnit, {3, Bits(10), Bits(20), Bits(30)});
  Frame();
  EXPECT_FALSE(Running());
  // The placement writes three floats only; the 7 set by Unit survives.
  EXPECT_EQ(GetBytes(kBody + 16, 16), Vec({10, 20, 30, 7}));
  struct Case {
    u32 handler;
    u32 unit;
    i32 n;
    int frames;
    float x;
  };
  // Starting from x = 10 and moving 1 a frame, three frames end at 13. A count of 0 acts like 1
  // and gives 11. Units 5 and 7 are out of range: x stays 10, yet the command still lasts its full
  // number of frames.
  for (const Case& k :
       {Case{kSlide, 3, 3, 3, 13}, Case{kSlide, 3, 0, 1, 11}, Case{kSlide, 3, 1, 1, 11}, Case{kSlide, 5, 3, 3, 10},
        Case{kSlideIndexed, 3, 3, 3, 13}, Case{kSlideIndexed, 7, 2, 2, 10}}) {
    SCOPED_TRACE(k.handler + k.unit * 100 + static_cast<u32>(k.n));
    // Only x is put back for each case. The y of 20 is left from the placement above, and a slide
    // with no y part must keep it.
    PutF32(kBody + 16, 10);
    StartCommand(k.handler, {k.unit, Bits(1), Bits(0), Bits(0), static_cast<u32>(k.n)});
    EXPECT_EQ(RunToEnd(), k.frames);
    EXPECT_EQ(GetF32(kBody + 16), k.x);
    EXPECT_EQ(GetF32(kBody + 20), 20.0f);
  }
}

TEST(UnitCommands, TheReferencesAndTheCommandWordPassTheirOperandsOn) {
  Rows rows({kSecond, kTarget, kHold});
  StandIns s;
  for (u32 a : {game::kSecondReference, game::kAssignTarget, game::kUnitCommand}) s.Add(a);
  StartCommand(kSecond, {3, 1, 9});
  Frame();
  EXPECT_FALSE(Running());
  StartCommand(kTarget, {4, 2, 8});
  Frame();
  EXPECT_FALSE(Running());
  StartCommand(kHold, {3, 0x12345, 2});
  // The hold repeats its call on each of the two frames, which is why index 1 is examined below.
  EXPECT_EQ(RunToEnd(), 2);
  ASSERT_TRUE(CallsAre(s, {game::kSecondReference, game::kAssignTarget, game::kUnitCommand, game::kUnitCommand}));
  const RecordedCall& a = s.Calls(game::kSecondReference)[0];
  const RecordedCall& b = s.Calls(game::kAssignTarget)[0];
  EXPECT_EQ(std::vector<u64>({a.Arg(0), a.Arg(1), a.Arg(2)}), std::vector<u64>({3, 1, 9}));
  EXPECT_EQ(std::vector<u64>({b.Arg(0), b.Arg(1), b.Arg(2)}), std::vector<u64>({4, 2, 8}));
  EXPECT_EQ(s.Calls(game::kUnitCommand)[1].Arg(0), 3u);
  // The command word is cut to 16 bits, 0x12345 becoming 0x2345.
  EXPECT_EQ(s.Calls(game::kUnitCommand)[1].Arg(1), 0x2345u);
}

TEST(UnitCommands, TheRecreationSetsTheAngleAfterTheRebuild) {
  Rows rows({kRecreate});
  StandIns s;
  s.Add(game::kRebuild, [](Context&) { PutF32(kBody + 36, 99.0f); });
  // Copies the 16 bytes behind the second argument at the moment of the call, so later changes to
  // that memory do not matter.
  s.Capture(game::kRebuild, {StandIns::AtRegister(lifted::kA1, 16)});
  s.Add(game::kMotion);
  Unit();
  PutF32(0x0043FA6C, 0.5f);
  StartCommand(kRecreate, {3, Bits(4), Bits(5), Bits(6), Bits(3)});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kRebuild, game::kMotion}));
  EXPECT_EQ(s.Calls(game::kRebuild)[0].Arg(0), 0x00324D80u + 384 * 3);
  // The handler supplies the fourth component, 1, itself.
  EXPECT_EQ(s.Calls(game::kRebuild)[0].windows.at(0), Vec({4, 5, 6, 1}));
  // The operand 3 is scaled by the 0.5 stored above, giving 1.5.
  EXPECT_EQ(GetF32(kBody + 36), 1.5f);
  EXPECT_FALSE(Running());
}

TEST(UnitCommands, TheLocalMoveTurnsTheOffsetByTheBodyAndAddsTheRates) {
  // Listing the transform and the add here makes the real routines run, so the result depends on
  // the actual vector arithmetic.
  Rows rows({kLocalMove, game::kTransform, game::kAdd});
  StandIns s;
  s.Add(game::kUnitLookup, StandIns::Returns(0x00324D80 + 384 * 3));
  s.Add(game::kMotion);
  Unit();
  // The matrix turns z into x (row 2 = (1, 0, 0)); its position row must not count.
  const float m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 100, 100, 1};
  for (u32 i = 0; i < 16; ++i) PutF32(kBody + 64 + 4 * i, m[i]);
  PutF32(0x0043FA70, 0.25f);
  StartCommand(kLocalMove, {3, Bits(0), Bits(0), Bits(1), Bits(2), Bits(-4), Bits(1), 2});
  EXPECT_EQ(RunToEnd(), 2);
  // The offset (0, 0, 1) turns into (1, 0, 0), so two frames take x from 1 to 3. Counting the
  // position row would add 100 to each axis every frame.
  EXPECT_EQ(GetBytes(kBody + 16, 16), Vec({3, 2, 3, 7}));
  // Each rate is scaled by 0.25 and added twice: 0.5 + 2 * 0.5 = 1.5, 1 - 2 * 1 = -1 and 1.5 + 2 *
  // 0.25 = 2.
  EXPECT_EQ(GetBytes(kBody + 32, 12), Vec({1.5f, -1, 2}));
  EXPECT_EQ(s.Calls(game::kMotion).size(), 2u);
  // Each frame: the lookup, then past the turn and the add (run, not stand-ins) the motion.
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kLocalMove + 16, kLocalMove + 40, kLocalMove + 16, kLocalMove + 40}));
}

// The 4096 entries span one period. An input of 4 is half of 8 and picks 2048; 9 wraps to 1 and
// picks 512; -2 wraps to 6 and picks 3072. An input just short of one step still picks entry 0, so
// the index is cut off, not rounded.
TEST(PeriodicTables, TheInputPicksTheEntryOfItsStepInThePeriod) {
  struct Case {
    float v;
    u32 entry;
  };
  // Period 8.0: one step = 1/512.
  for (const auto& [handler, table, period] : std::vector<std::tuple<u32, u32, u32>>{
           // clang-format off
           {kLookup1, 0x002A6D80, 0x0043FA64}, {kLookup2, 0x002A7D80, 0x0043FA68}}) {
           // clang-format on
    for (const Case& k : {Case{0, 0}, Case{8, 0}, Case{4, 2048}, Case{-2, 3072}, Case{8 + 1, 512},
                          Case{0.9999f / 512, 0}, Case{3.0f / 512, 3}}) {
      SCOPED_TRACE(k.v);
      Rows rows({handler});
      StandIns s;
      s.Add(game::kStoreFloat);
      PutF32(period, 8.0f);
      // Only the entries the cases expect are laid, each carrying its own index in the low bits,
      // so a wrong pick shows which entry was read.
      for (u32 i : {0u, 3u, 512u, 2048u, 3072u}) Put32(table + 4 * i, 0x11110000 + i);
      StartCommand(handler, {Bits(k.v), 0});
      Frame();
      ASSERT_EQ(s.Calls(game::kStoreFloat).size(), 1u);
      EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 12);
      // Compared as raw bits, since the entry is a marker pattern and not a meaningful float.
      EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], 0x11110000 + k.entry);
      EXPECT_FALSE(Running());
    }
  }
}

}  // namespace
