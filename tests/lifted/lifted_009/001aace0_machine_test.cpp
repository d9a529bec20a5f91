// Tests of the commands on player 1's machine (placement, scripted buttons, equipment, hits,
// gauges and read-outs) and of the random-number and plane-geometry commands
// (generated/guest/lifted_009/001aace0.cpp), run through the command handler table. The machine
// routines, the trigonometry and the variable stores are stand-ins; vector routines are real.
// Values are worked out by hand (Pythagorean triples, powers of two).
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "zo2zori/errors.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

// Entry addresses of the handlers under test. StartCommand writes one of them into the handler
// table under the command number, and Frame then reaches it through that table.
constexpr u32 kPlace3 = 0x001AB828, kPlaceYaw = 0x001AB878, kButtons = 0x001AB908;
constexpr u32 kResupply = 0x001AB9C0, kSlot = 0x001ABA40, kCountdown = 0x001ABA78, kLinked = 0x001ABAB0;
constexpr u32 kDamage = 0x001ABB08, kPartPoint = 0x001ABB90, kCounter = 0x001ABC80;
constexpr u32 kRandomInt = 0x001AB698, kCircle = 0x001ABCB8, kWithin = 0x001ABD48, kBeyond = 0x001ABE70;
// The block is the eighth of a row with a 192-byte stride. Operand j has its tag at +4 + 8j and
// its value at +8 + 8j, so the offsets expected below name operands: +12 is operand 1's tag, +16
// its value and +36 operand 4's tag.
constexpr u32 kBlock = 0x01D00260 + 12 + 192 * 7, kCommand = 140;

// With kind 0x13 the tag of operand j is 0x13 | j << 8, so operand 2 carries 0x0213.
void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0x00000013, handler, values);
}

void Frame() { FrameOf(kBlock); }
// A handler ends its command by changing the block's command word. Frame looks the handler up by
// that same word, so each test starts a new command before it calls Frame again after an end.
bool Running() { return Get32(kBlock) == kCommand; }

// The vectors are captured at the moment of the call, 12 bytes from the pointer in a1, because the
// checks run only after the handler has returned.
TEST(MachineScripted, ThePlacementsPutTheMachineAndTheYawOneStandsItStill) {
  Rows rows({kPlace3, kPlaceYaw});
  StandIns s;
  s.Add(game::kPlace);
  s.Capture(game::kPlace, {StandIns::AtRegister(lifted::kA1, 12)});
  s.Add(game::kTurn140910);
  s.Capture(game::kTurn140910, {StandIns::AtRegister(lifted::kA1, 12)});
  StartCommand(kPlace3, {Bits(1), Bits(2), Bits(3)});
  Frame();
  EXPECT_FALSE(Running());
  ASSERT_TRUE(CallsAre(s, {game::kPlace}));
  EXPECT_EQ(s.Calls(game::kPlace)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kPlace)[0].windows.at(0), Vec({1, 2, 3}));
  // Nonzero values first, so that the later (0, 0, 0, 1) and the zero at +168 can only come from
  // the yaw placement's own writes.
  PutBytes(game::kMachine0 + 144, Vec({5, 6, 7, 8}));
  Put32(game::kMachine0 + 168, 0x12345678);
  StartCommand(kPlaceYaw, {Bits(4), Bits(5), Bits(6), Bits(0.75f)});
  Frame();
  EXPECT_FALSE(Running());
  // The recorded calls accumulate over both commands, so the first kPlace here belongs to the
  // placement without a yaw.
  ASSERT_TRUE(CallsAre(s, {game::kPlace, game::kPlace, game::kTurn140910}));
  EXPECT_EQ(s.Calls(game::kPlace)[1].windows.at(0), Vec({4, 5, 6}));
  EXPECT_EQ(s.Calls(game::kTurn140910)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kTurn140910)[0].windows.at(0), Vec({0, 0.75f, 0}));
  EXPECT_EQ(GetBytes(game::kMachine0 + 144, 16), Vec({0, 0, 0, 1}));
  EXPECT_EQ(Get32(game::kMachine0 + 168), 0u);
}

TEST(MachineScripted, TheButtonCommandGivesTheMappedBitsForNFrames) {
  struct Case {
    u8 scene;
    i32 n;
    int frames;
  };
  for (const Case& k : {Case{0, 3, 3}, Case{1, 3, 3}, Case{0, 0, 1}, Case{0, -4, 1}}) {
    SCOPED_TRACE(k.n * 10 + k.scene);
    Rows rows({kButtons, game::kButtonMask});
    StandIns s;
    s.Add(game::kClearInput);
    // Each action word has a bit of its own plus the shared 0x8000. Mask 0x6009 picks words 0, 3
    // and 13: 0x0001 | 0x0008 | 0x2000 | 0x8000 = 0xA009, with nothing added for bit 14.
    for (u32 j = 0; j < 14; ++j) Put16(game::kMachine0 + 0x730 + 2 * j, static_cast<u16>(1u << j | 0x8000));
    Put8(game::kInputBlock, k.scene);
    Put16(game::kMachine0 + 186, 0);
    // Buttons 0, 3 and 13, and bit 14, which lies outside the buttons.
    StartCommand(kButtons, {0x6009, static_cast<u32>(k.n)});
    std::vector<u32> counts;
    int frames = 0;
    // The limit of ten turns a command that fails to end into a wrong frame count instead of an
    // endless loop.
    while (Running() && frames < 10) {
      // Cleared before every frame, so the bits must be given anew each time and cannot linger
      // from the frame before.
      Put16(game::kMachine0 + 186, 0);
      Frame();
      ++frames;
      // The remaining count is kept in the block itself, in operand 1's value word.
      counts.push_back(Get32(kBlock + 16));
      EXPECT_EQ(Get16(game::kMachine0 + 186), 0xA009u);
    }
    EXPECT_EQ(frames, k.frames);
    if (k.n == 3) {
      EXPECT_EQ(counts, (std::vector<u32>{2, 1, 0}));
    }
    // A zero byte causes one clearing and becomes 1, so the later frames of the same command do
    // not clear again. A byte that starts at 1 causes none.
    EXPECT_EQ(s.Calls(game::kClearInput).size(), k.scene ? 0u : 1u);
    EXPECT_EQ(Get8(game::kInputBlock), 1u);
  }
}

TEST(MachineScripted, TheButtonMaskRoutineOrsTheActionWords) {
  Rows rows({game::kButtonMask});
  for (u32 j = 0; j < 14; ++j) Put16(0x01300000 + 0x730 + 2 * j, static_cast<u16>(0x10 * (j + 1)));
  // If bit 14 of the mask were honoured, this word would turn the result for 0x4001 from 0x10 into
  // 0xFFFF.
  Put16(0x01300000 + 0x730 + 28, 0xFFFF);  // beyond the fourteen
  for (const auto& [mask, want] :
       std::vector<std::pair<u32, u32>>{{0x4001, 0x10}, {0, 0}, {0x3, 0x30}, {0xFFFFFFFF, 0xF0}}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(0x01300000), Arg32(mask)});
    const GuestResult r = CallGuest(ctx, game::kButtonMask, Returns::kWordPair);
    u32 expect = want;
    // The full mask's answer is built from the same fourteen words, 0x10 to 0xE0, which OR
    // together to 0xF0.
    if (mask == 0xFFFFFFFF) {
      expect = 0;
      for (u32 j = 0; j < 14; ++j) expect |= 0x10 * (j + 1);
    }
    EXPECT_EQ(r.v0, expect) << mask;
    // The second result register is 14 whatever the mask, even for 0.
    EXPECT_EQ(r.v1, 14u);
  }
}

TEST(MachineScripted, TheResupplyRefillsTheEntriesAndTheResourceUnlessItIsAbsent) {
  for (const u8 kind : {0, 5}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Rows rows({kResupply});
    StandIns s;
    s.Add(game::kSettleCosts);
    Put8(game::kSlotCount, 3);
    // Four entries are prepared but the slot count is 3, so the fourth must keep its 1. In the
    // others the halfword at +26 is copied over the one at +24.
    for (u32 i = 0; i < 4; ++i) {
      Put16(game::kEquipment + 128 * i + 24, 1);
      Put16(game::kEquipment + 128 * i + 26, static_cast<u16>(10 + i));
    }
    Put16(0x002BC3B8, 2);
    Put16(0x002BC3BA, 50);
    Put8(game::kSlot4Kind, kind);
    StartCommand(kResupply, {});
    Frame();
    EXPECT_TRUE(CallsAre(s, {game::kSettleCosts}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get16(game::kEquipment + 128 * i + 24), i < 3 ? 10 + i : 1u) << i;
    // Kind 5 leaves the resource at 2; kind 0 refills it to 50 from the halfword after it.
    EXPECT_EQ(Get16(0x002BC3B8), kind == 5 ? 2u : 50u);
    EXPECT_FALSE(Running());
  }
}

TEST(MachineScripted, TheSlotSelectAndTheCountdownPassTheirValuesOn) {
  Rows rows({kSlot, kCountdown});
  StandIns s;
  s.Add(game::kSelect);
  s.Add(game::kSetCountdown);
  // The slot command has no operands: its value comes from this byte, whereas the countdown takes
  // operand 0.
  Put8(0x002BB90D, 4);
  StartCommand(kSlot, {});
  Frame();
  EXPECT_FALSE(Running());
  StartCommand(kCountdown, {50});
  Frame();
  EXPECT_FALSE(Running());
  ASSERT_TRUE(CallsAre(s, {game::kSelect, game::kSetCountdown}));
  EXPECT_EQ(s.Calls(game::kSelect)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kSelect)[0].Arg(1), 4u);
  EXPECT_EQ(s.Calls(game::kSetCountdown)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kSetCountdown)[0].Arg(1), 50u);
}

TEST(MachineHits, TheDamageBuildsTheHitRecordAndPosition) {
  Rows rows({kDamage});
  StandIns s;
  s.Add(game::kHit);
  s.Capture(game::kHit, {StandIns::AtRegister(lifted::kA1, 7), StandIns::AtRegister(lifted::kA2, 16)});
  // The wide operands carry extra high bits to show the narrowing: 0x00120034 is passed as 0x34,
  // 0xABCD0777 is stored as the halfword 0x0777 and 0x1FE as the byte 0xFE. The 25 arrives as 100,
  // four times as much, both in the record and as argument 4. The position gains a fourth
  // component of 1.
  StartCommand(kDamage, {0x99, Bits(1), Bits(2), Bits(3), 0x00120034, 25, 0xABCD0777, 0x1FE});
  Frame();
  ASSERT_EQ(s.Calls(game::kHit).size(), 1u);
  const RecordedCall& r = s.Calls(game::kHit)[0];
  EXPECT_EQ(r.Arg(0), game::kMachine0);
  EXPECT_EQ(r.Arg(3), 0x002BB940u);
  EXPECT_EQ(r.Arg(4), 100u);
  EXPECT_EQ(r.Arg(5), 0x34u);
  EXPECT_EQ(r.windows.at(0), (std::vector<u8>{0x34, 0x00, 100, 0, 0x77, 0x07, 0xFE}));
  EXPECT_EQ(r.windows.at(1), Vec({1, 2, 3, 1}));
  EXPECT_FALSE(Running());
}

TEST(MachineHits, TheCounterIsHalvedOnRequestAndCappedAt1800) {
  struct Case {
    i32 n;
    u8 byte;
    u16 want;
  };
  // Only byte value 2 halves; 1 does not. Halving rounds down, so -3 becomes -2 (0xFFFE), and it
  // comes before the cap: 3601 gives 1800, where capping first would give 900. Negative counts
  // have no lower limit, as -7 stays 0xFFF9.
  Rows rows({kCounter});
  for (const Case& k : {Case{5000, 0, 1800}, Case{3, 2, 1}, Case{-3, 2, 0xFFFE}, Case{1800, 0, 1800},
                        Case{1801, 0, 1800}, Case{3601, 2, 1800}, Case{-7, 0, 0xFFF9}, Case{3, 1, 3}}) {
    SCOPED_TRACE(k.n);
    Put8(0x002BC09A, k.byte);
    StartCommand(kCounter, {static_cast<u32>(k.n)});
    Frame();
    EXPECT_EQ(Get16(0x002BC57C), k.want);
    EXPECT_FALSE(Running());
  }
}

TEST(MachineHits, TheLinkedHalfwordOrTheMark) {
  struct Case {
    u32 f;
    u16 flags;
    u32 want;
  };
  // The mark 0xFFFF needs both a nonzero operand and the flag; any other pairing stores the
  // halfword at +280 of the body that kPlayerBody points to.
  for (const Case& k : {Case{0, 1, 0x4321}, Case{1, 1, 0xFFFF}, Case{1, 0, 0x4321}, Case{0, 0, 0x4321}}) {
    Rows rows({kLinked});
    StandIns s;
    s.Add(game::kStoreInt);
    Put32(game::kPlayerBody, 0x01300000);
    Put16(0x01300000 + 280, 0x4321);
    Put16(0x002BB8FE, k.flags);
    StartCommand(kLinked, {k.f, 0});
    Frame();
    ASSERT_EQ(s.Calls(game::kStoreInt).size(), 1u);
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(0), kBlock + 12);
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(1), k.want);
  }
}

TEST(MachineHits, ThePartPointOrTheMachinesPosition) {
  struct Case {
    i32 part;
    std::vector<float> point, want;
  };
  // Each matrix doubles the point and then adds (10 + part, 20, 30), so part 22 takes (1, 2, 3) to
  // (34, 24, 36). Part 23 is the first to fall back to the machine's position, which ignores the
  // point.
  const std::vector<Case> cases = {
      {0, {0, 0, 0}, {10, 20, 30}},
      {22, {1, 2, 3}, {12 + 22, 24, 36}},
      {23, {1, 2, 3}, {-1, -2, -3}},
      {100, {1, 2, 3}, {-1, -2, -3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.part);
    Rows rows({kPartPoint, game::kTransform, game::kCopyQuadword});
    StandIns s;
    s.Add(game::kStoreFloat);
    const u32 parts = 0x01400000;
    Put32(0x002BC538, parts);
    // Only the lowest and the highest valid part get a matrix, at +64 of their 256-byte records.
    for (u32 a : {0u, 22u}) {
      const float m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10.0f + static_cast<float>(a), 20, 30, 1};
      for (u32 i = 0; i < 16; ++i) PutF32(parts + 256 * a + 64 + 4 * i, m[i]);
    }
    PutBytes(game::kMachinePosition, Vec({-1, -2, -3, 1}));
    StartCommand(kPartPoint, {static_cast<u32>(k.part), Bits(k.point[0]), Bits(k.point[1]), Bits(k.point[2]), 0, 0, 0});
    Frame();
    ASSERT_EQ(s.Calls(game::kStoreFloat).size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].Arg(0), kBlock + 36 + 8 * i);
      EXPECT_EQ(s.Calls(game::kStoreFloat)[i].fpr[0], Bits(k.want[i]));
    }
    EXPECT_FALSE(Running());
  }
}

// The exact list of four return addresses also shows that the turn and the copy exclude each other
// and that either one precedes all three stores.
TEST(MachineHits, ThePartPointsTurnAndCopyReturnToPlacesOfTheirOwnBeforeTheStores) {
  for (const i32 part : {0, 23}) {
    SCOPED_TRACE(part);
    Rows rows({kPartPoint});
    StandIns s;
    s.Add(game::kTransform);
    s.Add(game::kCopyQuadword);
    s.Add(game::kStoreFloat);
    Put32(0x002BC538, 0x01400000);
    StartCommand(kPartPoint, {static_cast<u32>(part), 0, 0, 0, 0, 0, 0});
    Frame();
    const u32 h = kPartPoint;
    const u32 first = part == 0 ? h + 16 : h + 24;  // the turn by the part's matrix, or the position's copy
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{first, h + 32, h + 40, h + 48}));
  }
}

TEST(PlaneGeometry, TheRandomNumberIsTheDrawModuloTheBound) {
  struct Case {
    i32 n;
    u32 draw, want;
  };
  // 0x7FFFFFFF is 6 * 357913941 + 1, so the remainder is 1. A bound of -6 gives 1 as well, since
  // the remainder takes the sign of the draw and not of the bound.
  for (const Case& k : {Case{1, 12345, 0}, Case{6, 0x7FFFFFFF, 0x7FFFFFFF % 6}, Case{-6, 0x7FFFFFFF, 0x7FFFFFFF % 6},
                        Case{6, 17, 5}, Case{-1, 99, 0}}) {
    SCOPED_TRACE(k.n);
    Rows rows({kRandomInt});
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    s.Add(game::kStoreInt);
    StartCommand(kRandomInt, {static_cast<u32>(k.n), 0});
    Frame();
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kStoreInt}));
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(0), kBlock + 12);
    EXPECT_EQ(s.Calls(game::kStoreInt)[0].Arg(1), k.want);
    EXPECT_FALSE(Running());
  }
}

TEST(PlaneGeometry, ABoundOfZeroTrapsAfterTheDrawAndStoresNothing) {
  Rows rows({kRandomInt});
  StandIns s;
  s.Add(game::kRandom, StandIns::Returns(77));
  s.Add(game::kStoreInt);
  StartCommand(kRandomInt, {0, 0});
  // The trap surfaces as an exception thrown out of Frame. The draw has been made by then, but the
  // command word is untouched, so the command still counts as running.
  try {
    Frame();
    ADD_FAILURE() << "no trap";
  } catch (const lifted::Abort& a) {
    EXPECT_EQ(a.address, kRandomInt);
    EXPECT_EQ(a.reason, 1u);
  }
  EXPECT_TRUE(CallsAre(s, {game::kRandom}));
  EXPECT_TRUE(Running());
}

TEST(PlaneGeometry, ThePointOnACircleTakesTheCosineThenTheSine) {
  Rows rows({kCircle});
  StandIns s;
  s.Add(game::kCos, StandIns::ReturnsFloat(1.0f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kStoreFloat);
  // Operand 0 is the angle and operand 1 the radius; the two zeros are the output operands, at +20
  // and +28. The scripted cosine 1 and sine 0 give 2 * 1 = 2 and 2 * 0 = 0.
  StartCommand(kCircle, {Bits(0), Bits(2), 0, 0});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kCos, game::kStoreFloat, game::kSine, game::kStoreFloat}));
  EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0));
  EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0));
  EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 20);
  EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(2));
  EXPECT_EQ(s.Calls(game::kStoreFloat)[1].Arg(0), kBlock + 28);
  EXPECT_EQ(s.Calls(game::kStoreFloat)[1].fpr[0], Bits(0));
  EXPECT_FALSE(Running());
}

// The within cases scale an offset down to the radius: (3, 4) has length 5, so 10 leaves it alone
// and 2.5 halves it to (1.5, 2). The beyond cases keep what exceeds the radius: (6, 8) has length
// 10, so 5 leaves (3, 4), 10 or more leaves zero, and -5 stretches it by 15 / 10 to (9, 12). A
// zero offset must give zeros, not the result of 0 / 0.
TEST(PlaneGeometry, TheOffsetWithinARadiusAndThePartBeyondIt) {
  struct Case {
    u32 handler;
    std::vector<float> ops;
    float x, z;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {kWithin, {3, 0, 0, 4, 10}, 3, 4},
      {kWithin, {3, 0, 0, 4, 2.5f}, 1.5f, 2},
      {kWithin, {0, 0, 0, 0, 1}, 0, 0},
      {kWithin, {1, 1, -1, -1, 0}, 0, 0},
      {kBeyond, {6, 8, 5}, 3, 4},
      {kBeyond, {6, 8, 10}, 0, 0},
      {kBeyond, {6, 8, 20}, 0, 0},
      {kBeyond, {6, 8, -5}, 9, 12},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ops.back());
    Rows rows({k.handler});
    StandIns s;
    s.Add(game::kStoreFloat);
    s.Add(game::kSqrt);
    std::vector<u32> ops;
    for (float f : k.ops) ops.push_back(Bits(f));
    // Two output operands follow the inputs. After five inputs the first output is operand 5 at
    // +44, and after three it is operand 3 at +28.
    ops.push_back(0);
    ops.push_back(0);
    StartCommand(k.handler, ops);
    Frame();
    const u32 first = k.handler == kWithin ? 44 : 28;
    // kSqrt is registered but absent from this list, so the length must be found without calling
    // it.
    ASSERT_TRUE(CallsAre(s, {game::kStoreFloat, game::kStoreFloat}));
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + first);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(k.x));
    EXPECT_EQ(s.Calls(game::kStoreFloat)[1].Arg(0), kBlock + first + 8);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[1].fpr[0], Bits(k.z));
    EXPECT_FALSE(Running());
  }
}

}  // namespace
